// The hint emulator in the chain of an ES 2.0 context, with the real
// attribute stacks: no driver call for a kept hint or its query, and a
// pushed hint that comes back through the hint emulator.
#include <vector>

#include "AttribStackSupport.h"
#include "emu/hint/hint.h"

namespace Zorvel {
namespace {

using TestSupport::callLog;
using TestSupport::line;
using TestSupport::Profile;

class HintInTheChain : public TestSupport::AttribStackTest {
 protected:
  void SetUp() override {
    start(Profile::es2);
    Emu::installHintOperations();
    Emu::createHint(*ctx);
    callLog().clear();
  }
  void TearDown() override { Emu::destroyHint(*ctx); }
  GLint integer(GLenum pname) {
    GLint value = -1;
    app().call<Slot::glGetIntegerv>()(pname, &value);
    return value;
  }
};

TEST_F(HintInTheChain, AKeptHintAndItsQueryMakeNoDriverCall) {
  app().call<Slot::glHint>()(GL_FOG_HINT, GL_NICEST);
  EXPECT_EQ(integer(GL_FOG_HINT), GL_NICEST);
  EXPECT_EQ(integer(GL_LINE_SMOOTH_HINT), GL_DONT_CARE);
  EXPECT_TRUE(calls().empty());
  app().call<Slot::glHint>()(GL_GENERATE_MIPMAP_HINT, GL_NICEST);
  EXPECT_EQ(calls(), std::vector<std::string>{line("glHint", GLenum(GL_GENERATE_MIPMAP_HINT), GLenum(GL_NICEST))})
      << "ES 2.0's own hint reaches the driver";
}

TEST_F(HintInTheChain, APoppedHintComesBackThroughTheHintEmulator) {
  app().call<Slot::glHint>()(GL_FOG_HINT, GL_NICEST);
  app().call<Slot::glHint>()(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
  app().call<Slot::glPushAttrib>()(GL_HINT_BIT);
  app().call<Slot::glHint>()(GL_FOG_HINT, GL_FASTEST);
  app().call<Slot::glHint>()(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  EXPECT_EQ(integer(GL_FOG_HINT), GL_FASTEST);
  calls();
  app().call<Slot::glPopAttrib>()();
  EXPECT_EQ(calls(), std::vector<std::string>{line("glHint", GLenum(GL_GENERATE_MIPMAP_HINT), GLenum(GL_DONT_CARE))})
      << "only ES 2.0's own hint goes to the driver";
  EXPECT_EQ(integer(GL_FOG_HINT), GL_NICEST);
  EXPECT_EQ(integer(GL_PERSPECTIVE_CORRECTION_HINT), GL_FASTEST);
  EXPECT_EQ(integer(GL_POINT_SMOOTH_HINT), GL_DONT_CARE);
}

}  // namespace
}  // namespace Zorvel
