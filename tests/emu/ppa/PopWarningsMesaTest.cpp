// A pop re-issues the state of its groups, calls the application never made:
// on Mesa's ES 2.0 driver, where the layer keeps or answers that state
// itself (the hints, the provoking vertex, the fixed-function enables), a
// pop logs no warning of a function or value the driver lacks. The quads
// emulator still sees the restored provoking vertex.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenePictures.h"
#include "WarningCapture.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 32;

struct PopCase {
  const char* name;
  GLbitfield mask;
  bool client;
  // What the application changes between the push and the pop; null for
  // nothing (the pop re-issues the pushed state all the same).
  void (*change)(const SceneGL& gl);
};

void fixedFunctionEnables(const SceneGL& gl) {
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  gl.Enable(GL_FOG);
  gl.Enable(GL_ALPHA_TEST);
  gl.Enable(GL_NORMALIZE);
  gl.Enable(GL_COLOR_MATERIAL);
  gl.Enable(GL_TEXTURE_2D);
  gl.Enable(GL_CLIP_PLANE0);
}

void lighting(const SceneGL& gl) {
  gl.Enable(GL_LIGHTING);
  gl.ShadeModel(GL_FLAT);
}

void hints(const SceneGL&) {
  zglHint(GL_FOG_HINT, GL_NICEST);
  zglHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
}

void polygon(const SceneGL& gl) {
  gl.Enable(GL_CULL_FACE);
  gl.FrontFace(GL_CW);
  gl.PolygonMode(GL_FRONT_AND_BACK, GL_LINE);
}

void everything(const SceneGL& gl) {
  fixedFunctionEnables(gl);
  lighting(gl);
  hints(gl);
  polygon(gl);
  gl.PointSize(4);
}

void clientArrays(const SceneGL& gl) {
  static const GLfloat corners[] = {0, 0, 1, 0, 0, 1};
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.VertexPointer(2, GL_FLOAT, 0, corners);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

const PopCase kPops[] = {
    {"Current", GL_CURRENT_BIT, false, nullptr},
    {"Point", GL_POINT_BIT, false, nullptr},
    {"Line", GL_LINE_BIT, false, nullptr},
    {"Polygon", GL_POLYGON_BIT, false, nullptr},
    {"PolygonStipple", GL_POLYGON_STIPPLE_BIT, false, nullptr},
    {"PixelMode", GL_PIXEL_MODE_BIT, false, nullptr},
    {"Lighting", GL_LIGHTING_BIT, false, nullptr},
    {"Fog", GL_FOG_BIT, false, nullptr},
    {"DepthBuffer", GL_DEPTH_BUFFER_BIT, false, nullptr},
    {"AccumBuffer", GL_ACCUM_BUFFER_BIT, false, nullptr},
    {"StencilBuffer", GL_STENCIL_BUFFER_BIT, false, nullptr},
    {"Viewport", GL_VIEWPORT_BIT, false, nullptr},
    {"Transform", GL_TRANSFORM_BIT, false, nullptr},
    {"Enable", GL_ENABLE_BIT, false, nullptr},
    {"ColorBuffer", GL_COLOR_BUFFER_BIT, false, nullptr},
    {"Hint", GL_HINT_BIT, false, nullptr},
    {"Eval", GL_EVAL_BIT, false, nullptr},
    {"List", GL_LIST_BIT, false, nullptr},
    {"Texture", GL_TEXTURE_BIT, false, nullptr},
    {"Scissor", GL_SCISSOR_BIT, false, nullptr},
    {"Multisample", GL_MULTISAMPLE_BIT, false, nullptr},
    {"AllAttribBits", GL_ALL_ATTRIB_BITS, false, nullptr},
    {"EnableChanged", GL_ENABLE_BIT, false, &fixedFunctionEnables},
    {"LightingChanged", GL_LIGHTING_BIT, false, &lighting},
    {"HintChanged", GL_HINT_BIT, false, &hints},
    {"PolygonChanged", GL_POLYGON_BIT, false, &polygon},
    {"AllAttribBitsChanged", GL_ALL_ATTRIB_BITS, false, &everything},
    {"ClientPixelStore", GL_CLIENT_PIXEL_STORE_BIT, true, nullptr},
    {"ClientVertexArray", GL_CLIENT_VERTEX_ARRAY_BIT, true, nullptr},
    {"ClientAllAttribBits", GL_CLIENT_ALL_ATTRIB_BITS, true, nullptr},
    {"ClientAllAttribBitsChanged", GL_CLIENT_ALL_ATTRIB_BITS, true, &clientArrays},
};

// Failures name the case.
void PrintTo(const PopCase& c, std::ostream* out) { *out << c.name; }

// The warnings of the push and of the pop, not those of the change between.
std::vector<std::string> warningsOfThePushAndPop(const SceneGL& gl, const PopCase& c) {
  std::vector<std::string> warnings = warningsOf([&] {
    if (c.client)
      gl.PushClientAttrib(c.mask);
    else
      gl.PushAttrib(c.mask);
  });
  if (c.change) c.change(gl);
  for (const std::string& w : warningsOf([&] {
         if (c.client)
           gl.PopClientAttrib();
         else
           gl.PopAttrib();
       }))
    warnings.push_back(w);
  return warnings;
}

class PopWarningsOnMesa : public ::testing::TestWithParam<PopCase> {};

TEST_P(PopWarningsOnMesa, APopWarnsOfNothingTheLayerKeepsItself) {
  const PopCase& c = GetParam();
  std::vector<std::string> warnings;
  GLenum error = GL_NO_ERROR;
  const bool made = inZorvelContext(kSize, [&](const SceneGL& gl) {
    warnings = warningsOfThePushAndPop(gl, c);
    error = gl.GetError();
  });
  ASSERT_TRUE(made) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  std::string all;
  for (const std::string& w : warnings) all += w;
  EXPECT_TRUE(warnings.empty()) << all;
}

INSTANTIATE_TEST_SUITE_P(EveryGroup, PopWarningsOnMesa, ::testing::ValuesIn(kPops),
                         [](const ::testing::TestParamInfo<PopCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
