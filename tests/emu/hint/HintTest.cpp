// The hint emulator: the desktop hints it keeps on an ES context, the
// warning, the queries it answers, and what it lets go on.
#include <vector>

#include "FeatureSupport.h"
#include "emu/hint/hint.h"

namespace Zorvel {
namespace {

using TestSupport::callLog;
using TestSupport::caught;
using TestSupport::Driver;
using Lines = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so no test sees a mode that another one stored.
// The tests call the emulator directly, not through the GL entry points.
class HintEmulator : public TestSupport::FeatureTest {
 protected:
  Emu::Hint hint;
};

TEST_F(HintEmulator, ADesktopHintIsKeptWithAWarningAndAnsweredInEveryType) {
  EXPECT_TRUE(hint.zglHint(*ctx, GL_FOG_HINT, GL_NICEST));
  // The whole list is compared, so a second warning would fail as well.
  EXPECT_EQ(caught().warnings, Lines{"glHint does not support GL_FOG_HINT on ES 2.0"});
  GLint i = 0;
  GLfloat f = 0;
  GLdouble d = 0;
  GLboolean b = GL_FALSE;
  EXPECT_TRUE(hint.glGetv<GLint>(*ctx, GL_FOG_HINT, &i));
  EXPECT_TRUE(hint.glGetv<GLfloat>(*ctx, GL_FOG_HINT, &f));
  EXPECT_TRUE(hint.glGetv<GLdouble>(*ctx, GL_FOG_HINT, &d));
  EXPECT_TRUE(hint.glGetv<GLboolean>(*ctx, GL_FOG_HINT, &b));
  EXPECT_EQ(i, GL_NICEST);
  EXPECT_EQ(f, GLfloat(GL_NICEST));
  EXPECT_EQ(d, GLdouble(GL_NICEST));
  // A non-zero mode reads as GL_TRUE. GL_NICEST is 0x1102, which cut down to a byte would give 2
  // instead.
  EXPECT_EQ(b, GL_TRUE);
  EXPECT_TRUE(callLog().empty()) << "no driver call";
}

TEST_F(HintEmulator, EveryKeptTargetStartsAsDontCare) {
  for (GLenum target : {GL_LINE_SMOOTH_HINT, GL_POLYGON_SMOOTH_HINT, GL_TEXTURE_COMPRESSION_HINT,
                        GL_PERSPECTIVE_CORRECTION_HINT, GL_POINT_SMOOTH_HINT, GL_FOG_HINT}) {
    // Each target is read before it is set. If two targets shared a slot, the later one would read
    // the earlier one's GL_FASTEST here.
    GLint mode = 0;
    EXPECT_TRUE(hint.glGetv<GLint>(*ctx, target, &mode));
    EXPECT_EQ(mode, GL_DONT_CARE);
    EXPECT_TRUE(hint.zglHint(*ctx, target, GL_FASTEST));
    EXPECT_EQ(*hint.mode(target), GLenum(GL_FASTEST));
  }
  // All six targets now hold GL_FASTEST, so these two slots belong to none of them.
  EXPECT_EQ(hint.modes[3], GLenum(GL_DONT_CARE));
  EXPECT_EQ(hint.modes[7], GLenum(GL_DONT_CARE));
}

TEST_F(HintEmulator, OtherTargetsInvalidModesAndDesktopContextsGoOn) {
  EXPECT_FALSE(hint.zglHint(*ctx, GL_GENERATE_MIPMAP_HINT, GL_NICEST)) << "ES 2.0 has it";
  EXPECT_FALSE(hint.zglHint(*ctx, GL_FOG_HINT, GL_LINEAR)) << "the driver reports the error";
  // No hint mode is -1, so the value shows that a declined query writes nothing.
  GLint mode = -1;
  EXPECT_FALSE(hint.glGetv<GLint>(*ctx, GL_GENERATE_MIPMAP_HINT, &mode));
  EXPECT_EQ(mode, -1);
  // From here the same target and mode that an ES context keeps are declined.
  describe(Driver::compatibility);
  EXPECT_FALSE(hint.zglHint(*ctx, GL_FOG_HINT, GL_NICEST));
  EXPECT_FALSE(hint.glGetv<GLint>(*ctx, GL_FOG_HINT, &mode));
  EXPECT_TRUE(caught().warnings.empty());
}

TEST_F(HintEmulator, RepeatingAHintWarnsAgain) {
  hint.zglHint(*ctx, GL_POINT_SMOOTH_HINT, GL_NICEST);
  hint.zglHint(*ctx, GL_POINT_SMOOTH_HINT, GL_NICEST);
  EXPECT_EQ(caught().warnings.size(), 2u);
}

}  // namespace
}  // namespace Zorvel
