// Array draws that an ES 2.0 driver cannot take as they are, through Zorvel on
// Mesa's strict ES 2.0 driver against Mesa's desktop GL drawing the same
// scene: interleaved arrays, multi-draws, polygons, and quads drawn from
// indices. Each must draw the desktop picture and leave no GL error.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

void pixelSpace(const SceneGL& gl) {
  gl.Viewport(0, 0, kSize, kSize);
  gl.ClearColor(0.1f, 0.15f, 0.2f, 1.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.MatrixMode(GL_PROJECTION);
  gl.LoadIdentity();
  gl.Ortho(0, kSize, 0, kSize, -1, 1);
  gl.MatrixMode(GL_MODELVIEW);
  gl.LoadIdentity();
}

// An RGB colour and a position per vertex, as GL_C3F_V3F lays them out.
struct ColouredVertex {
  GLfloat r, g, b, x, y, z;
};

// Two triangles of their own colours, from one interleaved client array: the
// colour array it turns on must reach the fixed-function program.
void interleavedColours(const SceneGL& gl) {
  pixelSpace(gl);
  static const ColouredVertex v[] = {
      {1, 0, 0, 4, 4, 0},   {1, 0, 0, 40, 4, 0},  {1, 0, 0, 4, 40, 0},
      {0, 1, 0, 60, 24, 0}, {0, 0, 1, 60, 60, 0}, {1, 1, 0, 24, 60, 0},
  };
  gl.InterleavedArrays(GL_C3F_V3F, 0, v);
  gl.DrawArrays(GL_TRIANGLES, 0, 6);
  gl.DisableClientState(GL_COLOR_ARRAY);
  gl.DisableClientState(GL_VERTEX_ARRAY);
}

struct Scene {
  const char* name;
  void (*draw)(const SceneGL&);
};
void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

const Scene kScenes[] = {
    {"InterleavedColours", &interleavedColours},
};

class ArrayDrawsOnMesa : public ::testing::TestWithParam<Scene> {};

TEST_P(ArrayDrawsOnMesa, DrawTheDesktopPicture) {
  const Scene& scene = GetParam();
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  const std::vector<unsigned char> reference = desktopPicture(kSize, scene.draw, referenceError);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  ASSERT_EQ(referenceError, GLenum(GL_NO_ERROR)) << "the reference scene itself is faulty";
  const std::vector<unsigned char> emulated = zorvelPicture(kSize, scene.draw, error);
  ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  expectAlike(scene.name, reference, emulated, kSize);
}

INSTANTIATE_TEST_SUITE_P(Arrays, ArrayDrawsOnMesa, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
