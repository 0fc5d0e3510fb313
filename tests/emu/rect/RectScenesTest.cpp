// Rectangles drawn through Zorvel on Mesa's strict ES 2.0 driver and by Mesa's
// own desktop GL: the same pixels, each in its one colour, whichever way
// round the corners are given, and no GL error behind.
#include <gtest/gtest.h>

#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

void integerAndFloatCorners(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  gl.Color3f(1, 0, 0);
  gl.Recti(4, 6, 28, 40);
  gl.Color3f(0, 1, 0);
  gl.Rectf(58.5f, 30.25f, 33.75f, 3.5f);  // the far corner first
  gl.Color3f(0, 0, 1);
  gl.Recti(60, 62, 36, 44);
  gl.Color3f(1, 1, 0);
  gl.Rectf(6.25f, 45.5f, 26.0f, 60.75f);
}

void otherTypesAndVectors(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  gl.Color3f(1, 0, 1);
  gl.Rects(2, 2, 30, 30);
  gl.Color3f(0, 1, 1);
  gl.Rectd(62.0, 2.0, 34.0, 30.0);
  const GLfloat a[] = {4.5f, 60.5f}, b[] = {60.25f, 36.75f};
  gl.Color3f(1, 0.5f, 0);
  gl.Rectfv(a, b);
}

struct Scene {
  const char* name;
  void (*draw)(const SceneGL&);
};

const Scene kScenes[] = {
    {"IntegerAndFloatCorners", &integerAndFloatCorners},
    {"OtherTypesAndVectors", &otherTypesAndVectors},
};

class RectanglesOnMesa : public ::testing::TestWithParam<Scene> {};

TEST_P(RectanglesOnMesa, FillExactlyThePixelsDesktopGLFills) {
  const Scene& scene = GetParam();
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  const std::vector<unsigned char> reference = desktopPicture(kSize, scene.draw, referenceError);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  const std::vector<unsigned char> emulated = zorvelPicture(kSize, scene.draw, error);
  ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
  ASSERT_EQ(referenceError, GLenum(GL_NO_ERROR)) << "the reference scene itself is faulty";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  expectSame(scene.name, reference, emulated, kSize);
}

INSTANTIATE_TEST_SUITE_P(Rectangles, RectanglesOnMesa, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
