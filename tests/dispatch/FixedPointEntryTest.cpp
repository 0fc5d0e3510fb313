// The ES 1.x fixed-point entry points: each writes its own line, converts
// its 16.16 values and calls the float entry point, which writes its line
// and dispatches; the getters convert the float answer back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include <zorvel/zorvel.h>

#include "DriverLineCapture.h"
#include "FakeES2.h"
#include "GuardedPages.h"
#include "LayerContext.h"
#include "core/context.h"
#include "generated/entry_points.gen.h"
#include "log/logging.h"

namespace Zorvel {
namespace {

GLfloat clearColour[4];
void captureClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  clearColour[0] = r, clearColour[1] = g, clearColour[2] = b, clearColour[3] = a;
}
// An ES 2.0 driver, so that the fixed-function emulator keeps the lights
// and texture environments the getters read.
const GLubyte* driverString(GLenum name) {
  return reinterpret_cast<const GLubyte*>(name == GL_VERSION ? "OpenGL ES 2.0 fake" : "fake");
}
GLfloat lineWidth = 1.5f;
void answerFloats(GLenum pname, GLfloat* data) {
  if (pname == GL_LINE_WIDTH) data[0] = lineWidth;
  if (pname == GL_DEPTH_RANGE) data[0] = 0.25f, data[1] = 0.75f;
}

// A context of the layer on the recording fake driver, current on this
// thread, with application logging on and pointer logging off.
class FixedPoint : public TestSupport::LayerContext {
 protected:
  void SetUp() override {
    fake.es2.glClearColor = &captureClearColor;
    fake.es2.glGetFloatv = &answerFloats;
    fake.es2.glGetString = &driverString;
    TestSupport::LayerContext::SetUp();
    Logging::enableApp = true;
    Logging::pointers = false;
  }

  // The application lines since the last look, without label and newline.
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (const std::string& m : messages())
      if (m.rfind("app      | ", 0) == 0) out.push_back(m.substr(11, m.size() - 12));
    return out;
  }
};

TEST_F(FixedPoint, TheFloatCallWritesItsLineAndReachesTheDriver) {
  zglClearColorx(65536, 32768, 0, 65536);
  EXPECT_EQ(lines(), (std::vector<std::string>{"glClearColorx (65536, 32768, 0, 65536)", "glClearColor (1, 0.5, 0, 1)"}));
  EXPECT_EQ(clearColour[0], 1.0f);
  EXPECT_EQ(clearColour[1], 0.5f);
  EXPECT_EQ(clearColour[3], 1.0f);
}

// A pointer as the lines show it whatever pointer logging says.
std::string at(const void* p) {
  char text[32];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p)));
  return text;
}

struct FixedCase {
  const char* what;
  std::function<void()> call;
  std::vector<std::string> lines;
};

const GLfixed identity[16] = {65536, 0, 0, 0, 0, 65536, 0, 0, 0, 0, 65536, 0, 0, 0, 0, 65536};
const GLfixed plane[4] = {65536, 32768, 0, -65536};

TEST_F(FixedPoint, SettersConvertTheirValuesAsTheirPnamesSay) {
  TestSupport::GuardedPages pages;
  GLfixed* three = pages.last<GLfixed>(3);
  three[0] = 65536, three[1] = 32768, three[2] = 0;
  GLfixed* one = pages.last<GLfixed>(1);
  const FixedCase cases[] = {
      {"three lines through the float form", [] { zglFrustumx(-65536, 65536, -65536, 65536, 65536, 655360); },
       {"glFrustumx (-65536, 65536, -65536, 65536, 65536, 655360)", "glFrustumf (-1, 1, -1, 1, 1, 10)",
        "glFrustum (-1, 1, -1, 1, 1, 10)"}},
      {"a double entry point", [] { zglDepthRangex(16384, 49152); },
       {"glDepthRangex (16384, 49152)", "glDepthRange (0.25, 0.75)"}},
      {"an enum passed as it came", [] { zglTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE); },
       {"glTexEnvx (GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, 8448)", "glTexEnvf (GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, 8448)"}},
      {"a fog mode", [] { zglFogx(GL_FOG_MODE, GL_LINEAR); }, {"glFogx (GL_FOG_MODE, 9729)", "glFogf (GL_FOG_MODE, 9729)"}},
      {"a fog density", [] { zglFogx(GL_FOG_DENSITY, 32768); },
       {"glFogx (GL_FOG_DENSITY, 32768)", "glFogf (GL_FOG_DENSITY, 0.5)"}},
      {"a filter named", [] { zglTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR); },
       {"glTexParameterx (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, 9729)",
        "glTexParameterf (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR)"}},
      {"three values of a spot direction", [&] { zglLightxv(GL_LIGHT0, GL_SPOT_DIRECTION, three); },
       {"glLightxv (GL_LIGHT0, GL_SPOT_DIRECTION, " + at(three) + ")", "glLightfv (GL_LIGHT0, GL_SPOT_DIRECTION, [ 1, 0.5, 0 ])"}},
      {"one value of a shininess", [&] { zglMaterialxv(GL_FRONT, GL_SHININESS, one); },
       {"glMaterialxv (GL_FRONT, GL_SHININESS, " + at(one) + ")", "glMaterialfv (GL_FRONT, GL_SHININESS, [ 0 ])"}},
      {"a null vector is not read", [] { zglFogxv(GL_FOG_COLOR, nullptr); },
       {"glFogxv (GL_FOG_COLOR, 0000000000000000)", "glFogfv (GL_FOG_COLOR, NULL)"}},
      {"a matrix", [] { zglLoadMatrixx(identity); },
       {"glLoadMatrixx (" + at(identity) + ")", "glLoadMatrixf ([ 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 ])"}},
      {"a clip plane in doubles", [] { zglClipPlanex(GL_CLIP_PLANE0, plane); },
       {"glClipPlanex (GL_CLIP_PLANE0, " + at(plane) + ")", "glClipPlane (GL_CLIP_PLANE0, [ 1, 0.5, 0, -1 ])"}},
      {"a flag passed unchanged", [] { zglSampleCoveragex(32768, 2); },
       {"glSampleCoveragex (32768, GL_TRUE)", "glSampleCoverage (0.5, GL_TRUE)"}},
      {"a unit and four coordinates", [] { zglMultiTexCoord4x(GL_TEXTURE0, 65536, 32768, 0, 65536); },
       {"glMultiTexCoord4x (GL_TEXTURE0, 65536, 32768, 0, 65536)", "glMultiTexCoord4f (GL_TEXTURE0, 1, 0.5, 0, 1)"}},
      {"a fixed value beyond float precision", [] { zglLineWidthx(16777217); },
       {"glLineWidthx (16777217)", "glLineWidth (256)"}},
  };
  for (const FixedCase& c : cases) {
    c.call();
    EXPECT_EQ(lines(), c.lines) << c.what;
  }
}

TEST_F(FixedPoint, GettersConvertTheFloatAnswerBack) {
  GLfixed value[16] = {};
  zglGetFixedv(GL_LINE_WIDTH, value);
  EXPECT_EQ(value[0], 98304);
  EXPECT_EQ(lines(), (std::vector<std::string>{"glGetFixedv (GL_LINE_WIDTH, " + at(value) + ")",
                                               "glGetFloatv (GL_LINE_WIDTH)"}));
  lineWidth = 0.1f;  // truncated, not rounded
  zglGetFixedv(GL_LINE_WIDTH, value);
  EXPECT_EQ(value[0], 6553);
  lineWidth = 40000.0f;  // beyond 16.16: the largest value
  zglGetFixedv(GL_LINE_WIDTH, value);
  EXPECT_EQ(value[0], 2147483647);
  lineWidth = 1.5f;
  zglGetFixedv(GL_NUM_EXTENSIONS, value);
  EXPECT_EQ(value[0], static_cast<GLfixed>(ctx->extensionSet.size() * 65536));
  zglGetFixedv(GL_DEPTH_RANGE, value);
  EXPECT_EQ(value[0], 16384);
  EXPECT_EQ(value[1], 49152);
  // An enum answered as the integer it is.
  zglGetTexEnvxv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, value);
  EXPECT_EQ(value[0], GL_MODULATE);
  lines();
  // A list whose length the layer cannot know is not asked for: nothing
  // is written into an area too small for it.
  value[0] = 42;
  zglGetFixedv(GL_COMPRESSED_TEXTURE_FORMATS, value);
  EXPECT_EQ(value[0], 42);
  EXPECT_EQ(lines(), std::vector<std::string>{"glGetFixedv (GL_COMPRESSED_TEXTURE_FORMATS, " + at(value) + ")"});
  // Only as many values as the query has are written.
  TestSupport::GuardedPages pages;
  GLfixed* three = pages.last<GLfixed>(3);
  zglGetLightxv(GL_LIGHT0, GL_SPOT_DIRECTION, three);
  EXPECT_EQ(three[2], -65536);
  GLfixed* four = pages.last<GLfixed>(4);
  zglGetClipPlanex(GL_CLIP_PLANE0, four);
  EXPECT_EQ(four[3], 0);
  // A null array is not written.
  zglGetFixedv(GL_LINE_WIDTH, nullptr);
}

TEST(FixedPointWithoutAContext, WritesOnlyItsOwnLine) {
  TestSupport::ScopedFakeDriver fake;
  ZorvelMakeCurrent(nullptr);  // the layer starts here: its report comes before the capture
  TestSupport::LogCapture capture;
  Logging::enableApp = true;
  Logging::enableWarning = false;  // the thread's one warning of a call without a context is tests/init's
  GLfixed value = 42;
  zglColor4x(65536, 0, 0, 65536);
  zglGetFixedv(GL_LINE_WIDTH, &value);
  Logging::enableWarning = true;
  Logging::enableApp = false;
  EXPECT_EQ(capture.messages(), (std::vector<std::string>{"app      | glColor4x (65536, 0, 0, 65536)\n",
                                                          "app      | glGetFixedv (GL_LINE_WIDTH, " + at(&value) + ")\n"}));
  EXPECT_EQ(value, 42);
  EXPECT_TRUE(TestSupport::callLog().empty());
}

}  // namespace
}  // namespace Zorvel
