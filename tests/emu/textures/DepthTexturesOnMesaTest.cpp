// Shadow-map-style depth textures defined from GL_FLOAT data, through
// Zorvel on Mesa's ES 2.0 driver (whose depth textures take only 16- and
// 32-bit integers) and on Mesa's desktop GL: the texture attached alone to
// a framebuffer makes it complete, depth drawn into it and float depth given
// as data (clamped to [0, 1]) sample as luminance on a fixed-function quad,
// as desktop GL's default depth texture mode gives.
#include <gtest/gtest.h>

#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;
constexpr int kMap = 32;

struct DepthCase {
  const char* name;
  GLint internalFormat;
};

const DepthCase kDepthCases[] = {
    {"DEPTH_COMPONENT", GL_DEPTH_COMPONENT},
    {"DEPTH_COMPONENT16", GL_DEPTH_COMPONENT16},
    {"DEPTH_COMPONENT24", GL_DEPTH_COMPONENT24},
    {"DEPTH_COMPONENT32", GL_DEPTH_COMPONENT32},
};

GLuint depthTexture(const SceneGL& gl, GLint internalFormat, const GLfloat* depths) {
  GLuint name = 0;
  gl.GenTextures(1, &name);
  gl.BindTexture(GL_TEXTURE_2D, name);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl.TexImage2D(GL_TEXTURE_2D, 0, internalFormat, kMap, kMap, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depths);
  return name;
}

// The projection of a square of `size` pixels, depth z drawn at (1 - z) / 2.
void space(const SceneGL& gl, int size) {
  gl.Viewport(0, 0, size, size);
  gl.MatrixMode(GL_PROJECTION);
  gl.LoadIdentity();
  gl.Ortho(0, size, 0, size, -1, 1);
  gl.MatrixMode(GL_MODELVIEW);
  gl.LoadIdentity();
}

void square(const SceneGL& gl, float x, float y, float side, float z, bool textured) {
  gl.Begin(GL_QUADS);
  if (textured) gl.TexCoord2f(0, 0);
  gl.Vertex3f(x, y, z);
  if (textured) gl.TexCoord2f(1, 0);
  gl.Vertex3f(x + side, y, z);
  if (textured) gl.TexCoord2f(1, 1);
  gl.Vertex3f(x + side, y + side, z);
  if (textured) gl.TexCoord2f(0, 1);
  gl.Vertex3f(x, y + side, z);
  gl.End();
}

// Depth drawn into the texture through a framebuffer of it alone: cleared
// to 1, two squares at depths 0.5 and 0.25. The framebuffer's status is kept.
void renderDepth(const SceneGL& gl, GLuint texture, GLenum& status) {
  GLuint framebuffer = 0;
  function(gl, &zglGenFramebuffers, "glGenFramebuffers")(1, &framebuffer);
  function(gl, &zglBindFramebuffer, "glBindFramebuffer")(GL_FRAMEBUFFER, framebuffer);
  function(gl, &zglFramebufferTexture2D, "glFramebufferTexture2D")(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                                                   GL_TEXTURE_2D, texture, 0);
  status = function(gl, &zglCheckFramebufferStatus, "glCheckFramebufferStatus")(GL_FRAMEBUFFER);
  space(gl, kMap);
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LESS);
  gl.ClearDepth(1);
  gl.Clear(GL_DEPTH_BUFFER_BIT);
  square(gl, 0, 0, 20, 0.0f, false);
  square(gl, 10, 10, 20, 0.5f, false);
  gl.Disable(GL_DEPTH_TEST);
  function(gl, &zglBindFramebuffer, "glBindFramebuffer")(GL_FRAMEBUFFER, 0);
  function(gl, &zglDeleteFramebuffers, "glDeleteFramebuffers")(1, &framebuffer);
}

// A ramp of depths from below 0 to above 1, which GL clamps.
std::vector<GLfloat> ramp() {
  std::vector<GLfloat> depths;
  for (int y = 0; y < kMap; ++y)
    for (int x = 0; x < kMap; ++x) depths.push_back(-0.25f + 1.5f * GLfloat(x + y) / GLfloat(2 * kMap - 2));
  return depths;
}

void drawTexture(const SceneGL& gl, GLuint texture, float x, float y) {
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  square(gl, x, y, kMap, 0.0f, true);
  gl.Disable(GL_TEXTURE_2D);
}

// On a driver of ES 2.0 itself, whose depth textures refuse floats.
class DepthTexturesOnMesa : public ::testing::Test {
 protected:
  void SetUp() override { ZorvelForceES2(); }
};

TEST_F(DepthTexturesOnMesa, FloatDepthTexturesRenderAndSampleAsOnDesktop) {
  for (const DepthCase& c : kDepthCases) {
    SCOPED_TRACE(c.name);
    GLenum statuses[2] = {0, 0};
    expectDesktopPicture(c.name, kSize, [&](const SceneGL& gl) {
      const std::vector<GLfloat> depths = ramp();
      const GLuint rendered = depthTexture(gl, c.internalFormat, nullptr);
      renderDepth(gl, rendered, statuses[throughZorvel(gl)]);
      const GLuint given = depthTexture(gl, c.internalFormat, depths.data());
      pixelSpace(gl, kSize);
      drawTexture(gl, rendered, 0, 0);
      drawTexture(gl, given, kMap, kMap);
    }, GL_NO_ERROR, Match::alike);  // depth of other precision: a step of colour apart
    EXPECT_EQ(statuses[0], GLenum(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_EQ(statuses[1], GLenum(GL_FRAMEBUFFER_COMPLETE));
  }
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
