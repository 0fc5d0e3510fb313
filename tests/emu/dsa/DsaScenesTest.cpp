// Direct state access and object names on Mesa's strict ES 2.0 driver: a
// scene whose textures are changed only through their names and whose
// matrices are set only through the named-matrix calls draws what the same
// scene with bound state draws, through Zorvel and on Mesa's desktop GL; a
// texture name the application never generated binds and draws as on
// desktop GL; and no GL error is left behind.
#include <gtest/gtest.h>

#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

const unsigned char kRed[4] = {230, 60, 40, 255}, kBlue[4] = {30, 120, 220, 255};
const unsigned char kGreen[4] = {40, 200, 70, 255}, kYellow[4] = {240, 220, 30, 255};

// The texels of an 8 x 8 checker of two colours.
std::vector<unsigned char> checker(const unsigned char a[4], const unsigned char b[4]) {
  std::vector<unsigned char> texels;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      for (int k = 0; k < 4; ++k) texels.push_back((x + y) % 2 ? a[k] : b[k]);
  return texels;
}

// A texture defined by its image alone (it stays bound); its parameters are
// the scene's.
GLuint imageOnly(const SceneGL& gl, const unsigned char a[4], const unsigned char b[4]) {
  const std::vector<unsigned char> texels = checker(a, b);
  GLuint name = 0;
  gl.GenTextures(1, &name);
  gl.BindTexture(GL_TEXTURE_2D, name);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  return name;
}

void clear(const SceneGL& gl) {
  gl.Viewport(0, 0, kSize, kSize);
  gl.ClearColor(0.1f, 0.15f, 0.2f, 1.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT);
}

// How a scene changes a texture's parameters and the matrices: with bound
// state, or through the named calls (these only through Zorvel).
struct StateCalls {
  void (*parameter)(const SceneGL&, GLuint texture, GLenum pname, GLint value);
  void (*pixelSpace)(const SceneGL&);
  // The modelview matrix that puts the unit square at (x, y), turned and sized.
  void (*place)(const SceneGL&, float x, float y, float degrees, float size);
  void (*push)(const SceneGL&);
  void (*pop)(const SceneGL&);
};

const StateCalls kBound = {
    [](const SceneGL& gl, GLuint texture, GLenum pname, GLint value) {
      gl.BindTexture(GL_TEXTURE_2D, texture);
      gl.TexParameteri(GL_TEXTURE_2D, pname, value);
    },
    [](const SceneGL& gl) {
      gl.MatrixMode(GL_PROJECTION);
      gl.LoadIdentity();
      gl.Ortho(0, kSize, 0, kSize, -1, 1);
      gl.MatrixMode(GL_MODELVIEW);
      gl.LoadIdentity();
    },
    [](const SceneGL& gl, float x, float y, float degrees, float size) {
      gl.Translatef(x, y, 0);
      gl.Rotatef(degrees, 0, 0, 1);
      gl.Scalef(size, size, 1);
    },
    [](const SceneGL& gl) { gl.PushMatrix(); },
    [](const SceneGL& gl) { gl.PopMatrix(); },
};

const StateCalls kNamed = {
    [](const SceneGL&, GLuint texture, GLenum pname, GLint value) {
      zglTextureParameteriEXT(texture, GL_TEXTURE_2D, pname, value);
    },
    [](const SceneGL&) {
      zglMatrixLoadIdentityEXT(GL_PROJECTION);
      zglMatrixOrthoEXT(GL_PROJECTION, 0, kSize, 0, kSize, -1, 1);
      // A loaded identity, not a loaded-identity call, for the modelview.
      const GLfloat identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
      zglMatrixLoadfEXT(GL_MODELVIEW, identity);
    },
    [](const SceneGL&, float x, float y, float degrees, float size) {
      zglMatrixTranslatefEXT(GL_MODELVIEW, x, y, 0);
      zglMatrixRotatefEXT(GL_MODELVIEW, degrees, 0, 0, 1);
      zglMatrixScalefEXT(GL_MODELVIEW, size, size, 1);
    },
    [](const SceneGL&) { zglMatrixPushEXT(GL_MODELVIEW); },
    [](const SceneGL&) { zglMatrixPopEXT(GL_MODELVIEW); },
};

// Two textures whose parameters are set while the other one is bound, each
// drawn on a square of its own; no sampler object is ever bound.
void twoTextures(const SceneGL& gl, const StateCalls& calls) {
  clear(gl);
  const GLuint first = imageOnly(gl, kRed, kBlue);
  const GLuint second = imageOnly(gl, kGreen, kYellow);
  gl.BindTexture(GL_TEXTURE_2D, first);
  calls.parameter(gl, second, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  calls.parameter(gl, second, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  calls.parameter(gl, second, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  calls.parameter(gl, second, GL_TEXTURE_WRAP_T, GL_MIRRORED_REPEAT);
  calls.parameter(gl, first, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  calls.parameter(gl, first, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl.BindTexture(GL_TEXTURE_2D, first);
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  calls.pixelSpace(gl);
  calls.push(gl);
  calls.place(gl, 18, 44, 20, 13);
  gl.Color4f(1, 1, 1, 1);
  texturedSquare(gl);
  calls.pop(gl);
  gl.BindTexture(GL_TEXTURE_2D, second);
  calls.place(gl, 42, 20, 0, 17);
  texturedSquare(gl, -0.5f, 1.5f);
}

TEST(DirectStateAccessOnMesa, NamedTextureParametersAndMatricesDrawWhatBoundStateDraws) {
  GLenum referenceError = GL_NO_ERROR, boundError = GL_NO_ERROR, namedError = GL_NO_ERROR;
  const std::vector<unsigned char> reference =
      desktopPicture(kSize, [](const SceneGL& gl) { twoTextures(gl, kBound); }, referenceError);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  ASSERT_EQ(referenceError, GLenum(GL_NO_ERROR)) << "the reference scene itself is faulty";
  const std::vector<unsigned char> bound =
      zorvelPicture(kSize, [](const SceneGL& gl) { twoTextures(gl, kBound); }, boundError);
  const std::vector<unsigned char> named =
      zorvelPicture(kSize, [](const SceneGL& gl) { twoTextures(gl, kNamed); }, namedError);
  ASSERT_FALSE(named.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(boundError, GLenum(GL_NO_ERROR));
  EXPECT_EQ(namedError, GLenum(GL_NO_ERROR));
  expectAlike("NamedState", reference, named, kSize);
  const PictureDifference d = compare(bound, named, 0);
  EXPECT_EQ(d.pixelsBeyond, 0) << "the bound-state picture through Zorvel differs by up to " << d.largest;
}

// Texture 42 is bound and defined without ever being generated, and a
// generated texture beside it keeps its own image; their parameters are set
// with bound state or by name. Three pixels a texel, so that no pixel centre
// falls on a texel's edge.
void unnamedTexture(const SceneGL& gl, const StateCalls& calls) {
  clear(gl);
  kBound.pixelSpace(gl);
  const std::vector<unsigned char> texels = checker(kRed, kBlue);
  gl.BindTexture(GL_TEXTURE_2D, 42);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  const GLuint generated = imageOnly(gl, kGreen, kYellow);
  for (GLuint texture : {GLuint(42), generated}) {
    calls.parameter(gl, texture, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    calls.parameter(gl, texture, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  gl.BindTexture(GL_TEXTURE_2D, 42);
  kBound.push(gl);
  kBound.place(gl, 16, 32, 0, 12);
  gl.Color4f(1, 1, 1, 1);
  texturedSquare(gl);
  kBound.pop(gl);
  gl.BindTexture(GL_TEXTURE_2D, generated);
  kBound.place(gl, 48, 32, 0, 12);
  gl.Color4f(1, 1, 1, 1);
  texturedSquare(gl);
}

TEST(ObjectNamesOnMesa, ATextureNameNeverGeneratedBindsAndDrawsAsOnDesktopGL) {
  GLenum referenceError = GL_NO_ERROR;
  const std::vector<unsigned char> reference =
      desktopPicture(kSize, [](const SceneGL& gl) { unnamedTexture(gl, kBound); }, referenceError);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  ASSERT_EQ(referenceError, GLenum(GL_NO_ERROR)) << "the reference scene itself is faulty";
  const struct {
    const char* name;
    const StateCalls* calls;
  } ways[] = {{"UnnamedTextureBoundState", &kBound}, {"UnnamedTextureNamedState", &kNamed}};
  for (const auto& way : ways) {
    GLenum error = GL_NO_ERROR;
    const std::vector<unsigned char> emulated =
        zorvelPicture(kSize, [&](const SceneGL& gl) { unnamedTexture(gl, *way.calls); }, error);
    ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
    EXPECT_EQ(error, GLenum(GL_NO_ERROR)) << way.name;
    expectSame(way.name, reference, emulated, kSize);
  }
}

class ObjectNameQueriesOnMesa : public EglTest {};

TEST_F(ObjectNameQueriesOnMesa, NameZeroIsNoObjectAndAUsedNameIsOne) {
  ZorvelMakeCurrent(target.context);
  EXPECT_EQ(zglIsBuffer(0), GLboolean(GL_FALSE));
  EXPECT_EQ(zglIsTexture(0), GLboolean(GL_FALSE));
  EXPECT_EQ(zglIsVertexArray(0), GLboolean(GL_FALSE));
  EXPECT_EQ(zglIsTexture(42), GLboolean(GL_FALSE));
  zglBindTexture(GL_TEXTURE_2D, 42);
  zglBindBuffer(GL_ARRAY_BUFFER, 42);
  EXPECT_EQ(zglIsTexture(42), GLboolean(GL_TRUE));
  EXPECT_EQ(zglIsBuffer(42), GLboolean(GL_TRUE));
  zglBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(zglIsTexture(0), GLboolean(GL_FALSE)) << "binding 0 does not make it an object";
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
  ZorvelDestroyContext(target.context);
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
