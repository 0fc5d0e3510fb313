// Desktop state an ES 2.0 driver lacks and the layer records (the attribute
// stack's records; the raster position the fixed-function emulator keeps),
// and the constants the driver has no name for: set alike through Zorvel on
// Mesa's strict ES 2.0 driver and on Mesa's own desktop GL compatibility
// context, they answer alike in every getter form, and the queries leave no
// GL error behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "StateQueries.h"
#include "info/token.h"

namespace Zorvel {
namespace TestSupport {
namespace {

const std::vector<StateQuery> kQueries = {
    {GL_CURRENT_RASTER_POSITION, 4, true},
    {GL_CURRENT_RASTER_COLOR, 4, true},
    {GL_CURRENT_RASTER_POSITION_VALID, 1, false},
    {GL_LINE_STIPPLE_PATTERN, 1, false},
    {GL_LINE_STIPPLE_REPEAT, 1, false},
    {GL_LIST_BASE, 1, false},
    {GL_POINT_SIZE, 1, false},
    {GL_POLYGON_MODE, 2, false},
    {GL_LINE_SMOOTH, 1, false},
    {GL_POLYGON_SMOOTH, 1, false},
    {GL_INDEX_LOGIC_OP, 1, false},
    {GL_COLOR_LOGIC_OP, 1, false},
    {GL_LOGIC_OP_MODE, 1, false},
    {GL_RGBA_MODE, 1, false},
    {GL_POINT_SIZE_RANGE, 2, false},
    {GL_LINE_WIDTH_RANGE, 2, false},
};

// Window coordinates that are exact in binary: a 4 x 4 viewport, a
// translation and a scale by one half.
void rasterMatrices(const SceneGL& gl) {
  gl.Viewport(0, 0, 4, 4);
  gl.MatrixMode(GL_PROJECTION);
  gl.Ortho(-2, 2, -2, 2, -1, 1);
  gl.MatrixMode(GL_MODELVIEW);
  gl.Translatef(0.25f, 0.25f, 0);
}

void setRecordedState(const SceneGL& gl) {
  gl.LineStipple(3, 0xF0F0);
  gl.ListBase(7);
  gl.PointSize(5);
  gl.PolygonMode(GL_FRONT, GL_LINE);
  gl.Enable(GL_LINE_SMOOTH);
  gl.Enable(GL_POLYGON_SMOOTH);
  gl.Enable(GL_INDEX_LOGIC_OP);
  gl.Enable(GL_COLOR_LOGIC_OP);
  gl.LogicOp(GL_XOR);
  gl.Color4f(0.9f, 0.5f, 0.25f, 0.75f);
}

struct Phase {
  const char* name;
  void (*set)(const SceneGL& gl);
};

const Phase kPhases[] = {
    {"Defaults", [](const SceneGL&) {}},
    {"RasterPosition",
     [](const SceneGL& gl) {
       setRecordedState(gl);
       rasterMatrices(gl);
       gl.RasterPos3f(0.5f, -0.5f, 0.25f);
     }},
    // Outside the clip volume the raster position is invalid, and the rest
    // stays as the last valid one left it.
    {"RasterPositionOutside",
     [](const SceneGL& gl) {
       rasterMatrices(gl);
       gl.RasterPos3f(0.5f, -0.5f, 0.25f);
       gl.Color4f(0.1f, 0.2f, 0.3f, 0.4f);
       gl.RasterPos3f(3.0f, 0.0f, 0.0f);
     }},
    {"WindowPosition",
     [](const SceneGL& gl) {
       rasterMatrices(gl);
       gl.RasterPos3f(3.0f, 0.0f, 0.0f);
       gl.Color4f(0.1f, 0.2f, 0.3f, 0.4f);
       gl.WindowPos2f(1.5f, 2.5f);
     }},
};

class RecordedStateQueriesOnMesa : public ::testing::TestWithParam<Phase> {};

TEST_P(RecordedStateQueriesOnMesa, ZorvelOnES2AnswersWhatDesktopGLAnswers) {
  expectDesktopAnswers(GetParam().set, kQueries);
}

INSTANTIATE_TEST_SUITE_P(DesktopState, RecordedStateQueriesOnMesa, ::testing::ValuesIn(kPhases),
                         [](const ::testing::TestParamInfo<Phase>& info) { return std::string(info.param.name); });

// The reference's headless surface has a front buffer only; an ES 2.0
// driver draws its default framebuffer through a back buffer, which the
// answers name until the application sets a draw buffer of its own.
TEST(DefaultFramebufferOnMesa, IsDrawnThroughItsBackBuffer) {
  std::vector<GLint> answers;
  GLenum error = GL_NO_ERROR;
  ASSERT_FALSE(zorvelPicture(4,
                             [&](const SceneGL& gl) {
                               GLboolean doubleBuffered = 2;
                               gl.GetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
                               GLint drawBuffer = -7;
                               gl.GetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
                               gl.DrawBuffer(GL_FRONT);
                               GLfloat front = -7;
                               gl.GetFloatv(GL_DRAW_BUFFER, &front);
                               answers = {GLint(doubleBuffered), drawBuffer, GLint(front)};
                             },
                             error)
                   .empty())
      << "no EGL ES 2.0 context";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(answers, (std::vector<GLint>{GL_TRUE, GL_BACK, GL_FRONT}));
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
