// Named texture calls on Mesa's strict ES 2.0 driver leave the application's
// bound texture as it was: a copy after a named parameter lands in the
// application's texture, a named upload in a format ES 2.0 lacks (GL_BGR)
// and a named storage with a sub-image land in the named texture. Each scene
// draws the application's texture beside the named one, through Zorvel with
// the named calls and on Mesa's desktop GL with bound state, and the
// pictures are equal with no GL error left behind.
#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

const unsigned char kRed[3] = {230, 60, 40}, kBlue[3] = {30, 120, 220};
const unsigned char kGreen[3] = {40, 200, 70}, kYellow[3] = {240, 220, 30};

// An 8 x 8 checker of two colours, `bytes` bytes a texel (RGB or RGBA);
// `bgr` swaps red and blue in memory.
std::vector<unsigned char> checker(const unsigned char a[3], const unsigned char b[3], int bytes, bool bgr = false) {
  std::vector<unsigned char> texels;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const unsigned char* c = (x + y) % 2 ? a : b;
      texels.push_back(bgr ? c[2] : c[0]);
      texels.push_back(c[1]);
      texels.push_back(bgr ? c[0] : c[2]);
      if (bytes == 4) texels.push_back(255);
    }
  return texels;
}

void nearest(const SceneGL& gl) {
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// The application's texture: defined, given its parameters and left bound.
GLuint applicationTexture(const SceneGL& gl) {
  const std::vector<unsigned char> texels = checker(kGreen, kYellow, 3);
  GLuint name = 0;
  gl.GenTextures(1, &name);
  gl.BindTexture(GL_TEXTURE_2D, name);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 8, 8, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
  nearest(gl);
  return name;
}

// A parameter of another texture than the bound one: by name through
// Zorvel, bound and rebound on desktop GL.
void parameterOf(const SceneGL& gl, GLuint texture, GLuint bound, GLenum pname, GLint value) {
  if (throughZorvel(gl)) return zglTextureParameteriEXT(texture, GL_TEXTURE_2D, pname, value);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.TexParameteri(GL_TEXTURE_2D, pname, value);
  gl.BindTexture(GL_TEXTURE_2D, bound);
}

void clear(const SceneGL& gl) {
  gl.Viewport(0, 0, kSize, kSize);
  gl.ClearColor(0.1f, 0.15f, 0.2f, 1.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT);
}

void pixelSpace(const SceneGL& gl) {
  gl.MatrixMode(GL_PROJECTION);
  gl.LoadIdentity();
  gl.Ortho(0, kSize, 0, kSize, -1, 1);
  gl.MatrixMode(GL_MODELVIEW);
  gl.LoadIdentity();
}

// Three pixels a texel, so that no pixel centre falls on a texel's edge.
void texturedSquareAt(const SceneGL& gl, float x) {
  gl.PushMatrix();
  gl.Translatef(x, 32, 0);
  gl.Scalef(12, 12, 1);
  gl.Color4f(1, 1, 1, 1);
  texturedSquare(gl);
  gl.PopMatrix();
}

// The application's texture (bound) on the left, the other one on the right.
void drawBoth(const SceneGL& gl, GLuint other) {
  clear(gl);
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  texturedSquareAt(gl, 16);
  gl.BindTexture(GL_TEXTURE_2D, other);
  texturedSquareAt(gl, 48);
}

// A named parameter of another texture, then a copy of the framebuffer into
// the application's bound texture.
void copyAfterANamedParameter(const SceneGL& gl) {
  clear(gl);
  pixelSpace(gl);
  const std::vector<unsigned char> texels = checker(kRed, kBlue, 3);
  GLuint other = 0;
  gl.GenTextures(1, &other);
  gl.BindTexture(GL_TEXTURE_2D, other);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 8, 8, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
  nearest(gl);
  const GLuint own = applicationTexture(gl);
  // What the copy reads: a red and a blue half over the clear colour.
  gl.Color3f(0.9f, 0.2f, 0.1f);
  gl.Rectf(0, 0, 4, 6);
  gl.Color3f(0.1f, 0.3f, 0.9f);
  gl.Rectf(4, 0, 8, 6);
  parameterOf(gl, other, own, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  function(gl, &zglCopyTexSubImage2D, "glCopyTexSubImage2D")(GL_TEXTURE_2D, 0, 0, 0, 0, 0, 8, 8);
  drawBoth(gl, other);
}

// A named definition and sub-image in GL_BGR into a texture never bound.
void namedBGRUpload(const SceneGL& gl) {
  clear(gl);
  pixelSpace(gl);
  GLuint other = 0;
  gl.GenTextures(1, &other);
  const GLuint own = applicationTexture(gl);
  const std::vector<unsigned char> image = checker(kRed, kBlue, 3, true);
  std::vector<unsigned char> patch = checker(kYellow, kGreen, 3, true);
  patch.resize(4 * 4 * 3);
  if (throughZorvel(gl)) {
    zglTextureImage2DEXT(other, GL_TEXTURE_2D, 0, GL_RGB, 8, 8, 0, GL_BGR, GL_UNSIGNED_BYTE, image.data());
    zglTextureSubImage2DEXT(other, GL_TEXTURE_2D, 0, 2, 3, 4, 4, GL_BGR, GL_UNSIGNED_BYTE, patch.data());
  } else {
    gl.BindTexture(GL_TEXTURE_2D, other);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 8, 8, 0, GL_BGR, GL_UNSIGNED_BYTE, image.data());
    function(gl, &zglTexSubImage2D, "glTexSubImage2D")(GL_TEXTURE_2D, 0, 2, 3, 4, 4, GL_BGR, GL_UNSIGNED_BYTE,
                                                       patch.data());
    gl.BindTexture(GL_TEXTURE_2D, own);
  }
  parameterOf(gl, other, own, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  parameterOf(gl, other, own, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  drawBoth(gl, other);
}

// Named storage of one level, then its image as a named sub-image.
void namedStorageThenSubImage(const SceneGL& gl) {
  clear(gl);
  pixelSpace(gl);
  GLuint other = 0;
  gl.GenTextures(1, &other);
  const GLuint own = applicationTexture(gl);
  const std::vector<unsigned char> image = checker(kRed, kBlue, 4);
  if (throughZorvel(gl)) {
    zglTextureStorage2DEXT(other, GL_TEXTURE_2D, 1, GL_RGBA8, 8, 8);
    zglTextureSubImage2DEXT(other, GL_TEXTURE_2D, 0, 0, 0, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
  } else {
    gl.BindTexture(GL_TEXTURE_2D, other);
    function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, 1, GL_RGBA8, 8, 8);
    function(gl, &zglTexSubImage2D, "glTexSubImage2D")(GL_TEXTURE_2D, 0, 0, 0, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE,
                                                       image.data());
    gl.BindTexture(GL_TEXTURE_2D, own);
  }
  parameterOf(gl, other, own, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  parameterOf(gl, other, own, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  drawBoth(gl, other);
}

TEST(NamedTexturesOnMesa, NamedCallsLeaveTheApplicationsBoundTextureAsItWas) {
  const struct {
    const char* name;
    void (*scene)(const SceneGL&);
  } scenes[] = {
      {"CopyAfterANamedParameter", &copyAfterANamedParameter},
      {"NamedBGRUpload", &namedBGRUpload},
      {"NamedStorageThenSubImage", &namedStorageThenSubImage},
  };
  for (const auto& s : scenes) {
    GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
    const std::vector<unsigned char> reference = desktopPicture(kSize, s.scene, referenceError);
    ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
    ASSERT_EQ(referenceError, GLenum(GL_NO_ERROR)) << s.name << ": the reference scene itself is faulty";
    const std::vector<unsigned char> emulated = zorvelPicture(kSize, s.scene, error);
    ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
    EXPECT_EQ(error, GLenum(GL_NO_ERROR)) << s.name;
    expectSame(s.name, reference, emulated, kSize);
  }
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
