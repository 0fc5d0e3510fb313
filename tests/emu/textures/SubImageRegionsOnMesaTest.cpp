// Sub-images whose region runs past the level they go into, in formats the
// layer converts row by row on Mesa's strict ES 2.0 driver, compared with
// Mesa's desktop GL making the same calls: GL refuses such a region with
// GL_INVALID_VALUE before it reads a byte, so the application's memory
// holds only what GL may read (nothing, for a refused region), ending at an
// unreadable page. The levels are known from definitions, copies, storage
// and generated mipmaps, each cube-map face apart; a region that fits is
// read, exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GuardedPages.h"
#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kSize = 8;  // the picture: levels 0, 1 and 2 of a 4 x 4 texture drawn texel for pixel

// A level of `size` x `size` texels of one colour per level, in RGBA or RGB
// bytes: what the definitions and the copy's framebuffer hold.
Bytes levelTexels(int size, GLint level, int channels) {
  const unsigned char colours[3][4] = {{200, 40, 40, 255}, {40, 200, 40, 255}, {40, 40, 200, 255}};
  Bytes texels;
  for (int i = 0; i < size * size; ++i)
    for (int c = 0; c < channels; ++c) texels.push_back(colours[level % 3][c]);
  return texels;
}

void defineLevel(const SceneGL& gl, GLenum target, GLint level, GLenum format, int size) {
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const Bytes texels = levelTexels(size, level, format == GL_RGB ? 3 : 4);
  gl.TexImage2D(target, level, GLint(format), size, size, 0, format, GL_UNSIGNED_BYTE, texels.data());
}

// The ways the bound texture gets its levels.
void rgbaLevelZero(const SceneGL& gl) { defineLevel(gl, GL_TEXTURE_2D, 0, GL_RGBA, 4); }
void rgbLevelZero(const SceneGL& gl) { defineLevel(gl, GL_TEXTURE_2D, 0, GL_RGB, 4); }
void threeLevels(const SceneGL& gl) {
  for (GLint level = 0; level < 3; ++level) defineLevel(gl, GL_TEXTURE_2D, level, GL_RGBA, 4 >> level);
}
void generateMipmapParameter(const SceneGL& gl) {
  gl.TexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
  rgbaLevelZero(gl);
}
void generateMipmapCall(const SceneGL& gl) {
  rgbaLevelZero(gl);
  function(gl, &zglGenerateMipmap, "glGenerateMipmap")(GL_TEXTURE_2D);
}
void storage(const SceneGL& gl) { function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, 3, GL_RGBA8, 4, 4); }
void copy(const SceneGL& gl) {
  gl.ClearColor(0.8f, 0.2f, 0.2f, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  function(gl, &zglCopyTexImage2D, "glCopyTexImage2D")(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 4, 4, 0);
}
// Every face 4 x 4, and level 1 of the positive Y face.
void cubeMap(const SceneGL& gl) {
  for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++face)
    defineLevel(gl, face, 0, GL_RGBA, 4);
  defineLevel(gl, GL_TEXTURE_CUBE_MAP_POSITIVE_Y, 1, GL_RGBA, 2);
}
// The positive Y face 2 x 2, then the positive X face 4 x 4.
void cubeFacesOfTwoSizes(const SceneGL& gl) {
  defineLevel(gl, GL_TEXTURE_CUBE_MAP_POSITIVE_Y, 0, GL_RGBA, 2);
  defineLevel(gl, GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, GL_RGBA, 4);
}

struct Region {
  const char* name;
  void (*define)(const SceneGL& gl);
  bool cubeMap;     // the texture is a cube map, else a 2D texture
  bool mipmapped;   // drawn with its mipmaps, else with level 0 only
  GLenum target;    // of the sub-image
  GLint level, x, y;
  GLsizei width, height;
  GLenum format, type;
  GLsizei pixelBytes;
  GLenum error;     // GL's, the same on desktop GL: GL_INVALID_VALUE, or none for a region that fits
};

std::ostream& operator<<(std::ostream& out, const Region& c) { return out << c.name; }

// The three levels of a 2D texture over the picture's lower half: level 0
// texel for pixel, level 1 at half that and level 2 at a quarter, so that a
// change to any of them shows.
void drawLevels(const SceneGL& gl, bool mipmapped) {
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  const GLfloat quads[3][3] = {{0, 0, 4}, {4, 0, 2}, {6, 0, 1}};  // x, y, size
  for (const auto& q : quads) {
    gl.Begin(GL_QUADS);
    gl.TexCoord2f(0, 0);
    gl.Vertex2f(q[0], q[1]);
    gl.TexCoord2f(1, 0);
    gl.Vertex2f(q[0] + q[2], q[1]);
    gl.TexCoord2f(1, 1);
    gl.Vertex2f(q[0] + q[2], q[1] + q[2]);
    gl.TexCoord2f(0, 1);
    gl.Vertex2f(q[0], q[1] + q[2]);
    gl.End();
  }
  gl.Disable(GL_TEXTURE_2D);
}

class SubImageRegionsOnMesa : public ::testing::TestWithParam<Region> {};

TEST_P(SubImageRegionsOnMesa, PastTheLevelAreRefusedUnreadAsDesktopGLRefusesThem) {
  const Region& c = GetParam();
  GuardedPages pages;
  // What GL reads of the region: one row of width pixels, none when refused.
  const std::size_t readable = c.error ? 0 : std::size_t(c.width) * std::size_t(c.pixelBytes);
  unsigned char* src = pages.last<unsigned char>(readable);
  for (std::size_t i = 0; i < readable; ++i) src[i] = static_cast<unsigned char>(0x90 + i);
  GLenum definitionError = 0, subImageError = 0;
  auto scene = [&](const SceneGL& gl) {
    pixelSpace(gl, kSize);
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(c.cubeMap ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, texture);
    c.define(gl);
    definitionError = gl.GetError();
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexSubImage2D(c.target, c.level, c.x, c.y, c.width, c.height, c.format, c.type, src);
    subImageError = gl.GetError();
    gl.ClearColor(0.1f, 0.15f, 0.2f, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    if (!c.cubeMap) drawLevels(gl, c.mipmapped);
    gl.DeleteTextures(1, &texture);
  };
  GLenum error = 0;
  const Bytes reference = desktopPicture(kSize, scene, error);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  ASSERT_EQ(definitionError, GLenum(GL_NO_ERROR)) << "the reference scene itself is faulty";
  ASSERT_EQ(subImageError, c.error) << "desktop GL's error";
  ASSERT_EQ(error, GLenum(GL_NO_ERROR));
  const Bytes emulated = zorvelPicture(kSize, scene, error);
  ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(definitionError, GLenum(GL_NO_ERROR));
  EXPECT_EQ(subImageError, c.error);
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  expectClose(c.name, reference, emulated);
}

constexpr GLenum kFace = GL_TEXTURE_CUBE_MAP_POSITIVE_Y;

const Region kRegions[] = {
    {"BgrIntoRgba", rgbaLevelZero, false, false, GL_TEXTURE_2D, 0, 3, 0, 2, 1, GL_BGR, GL_UNSIGNED_BYTE, 3,
     GL_INVALID_VALUE},
    {"RgbIntoRgba", rgbaLevelZero, false, false, GL_TEXTURE_2D, 0, 3, 0, 2, 1, GL_RGB, GL_UNSIGNED_BYTE, 3,
     GL_INVALID_VALUE},
    {"LuminanceIntoRgba", rgbaLevelZero, false, false, GL_TEXTURE_2D, 0, 3, 0, 2, 1, GL_LUMINANCE, GL_UNSIGNED_BYTE,
     1, GL_INVALID_VALUE},
    {"RgbaIntoRgb", rgbLevelZero, false, false, GL_TEXTURE_2D, 0, 3, 0, 2, 1, GL_RGBA, GL_UNSIGNED_BYTE, 4,
     GL_INVALID_VALUE},
    {"SixteenBitBgraIntoRgba", rgbaLevelZero, false, false, GL_TEXTURE_2D, 0, 3, 0, 2, 1, GL_BGRA,
     GL_UNSIGNED_SHORT_1_5_5_5_REV, 2, GL_INVALID_VALUE},
    {"NegativeOffset", rgbaLevelZero, false, false, GL_TEXTURE_2D, 0, -1, 0, 2, 1, GL_BGR, GL_UNSIGNED_BYTE, 3,
     GL_INVALID_VALUE},
    {"PastTheTopRow", rgbaLevelZero, false, false, GL_TEXTURE_2D, 0, 0, 3, 2, 2, GL_BGR, GL_UNSIGNED_BYTE, 3,
     GL_INVALID_VALUE},
    {"PastADefinedMipLevel", threeLevels, false, true, GL_TEXTURE_2D, 1, 1, 0, 2, 1, GL_BGR, GL_UNSIGNED_BYTE, 3,
     GL_INVALID_VALUE},
    {"PastALevelGeneratedByTheParameter", generateMipmapParameter, false, true, GL_TEXTURE_2D, 1, 1, 0, 2, 1, GL_BGR,
     GL_UNSIGNED_BYTE, 3, GL_INVALID_VALUE},
    {"PastALevelGeneratedByTheCall", generateMipmapCall, false, true, GL_TEXTURE_2D, 2, 0, 0, 2, 1, GL_BGR,
     GL_UNSIGNED_BYTE, 3, GL_INVALID_VALUE},
    {"PastAStorageLevel", storage, false, false, GL_TEXTURE_2D, 1, 1, 0, 2, 1, GL_RGB, GL_UNSIGNED_BYTE, 3,
     GL_INVALID_VALUE},
    {"PastACopy", copy, false, false, GL_TEXTURE_2D, 0, 3, 0, 2, 1, GL_BGR, GL_UNSIGNED_BYTE, 3, GL_INVALID_VALUE},
    {"PastLevelOneOfACubeFace", cubeMap, true, false, kFace, 1, 1, 0, 2, 1, GL_BGR, GL_UNSIGNED_BYTE, 3,
     GL_INVALID_VALUE},
    {"PastACubeFaceSmallerThanTheOthers", cubeFacesOfTwoSizes, true, false, kFace, 0, 1, 0, 2, 1, GL_BGR,
     GL_UNSIGNED_BYTE, 3, GL_INVALID_VALUE},
    // Regions that fit are read, to their last byte and no further.
    {"BgrThatFits", rgbaLevelZero, false, false, GL_TEXTURE_2D, 0, 2, 3, 2, 1, GL_BGR, GL_UNSIGNED_BYTE, 3,
     GL_NO_ERROR},
    {"SixteenBitBgraThatFits", rgbaLevelZero, false, false, GL_TEXTURE_2D, 0, 2, 0, 2, 1, GL_BGRA,
     GL_UNSIGNED_SHORT_1_5_5_5_REV, 2, GL_NO_ERROR},
    {"BgrThatFitsAGeneratedLevel", generateMipmapCall, false, true, GL_TEXTURE_2D, 1, 0, 1, 2, 1, GL_BGR,
     GL_UNSIGNED_BYTE, 3, GL_NO_ERROR},
    {"BgrThatFitsACubeFace", cubeMap, true, false, kFace, 1, 0, 1, 2, 1, GL_BGR, GL_UNSIGNED_BYTE, 3, GL_NO_ERROR},
};

INSTANTIATE_TEST_SUITE_P(Regions, SubImageRegionsOnMesa, ::testing::ValuesIn(kRegions),
                         [](const ::testing::TestParamInfo<Region>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
