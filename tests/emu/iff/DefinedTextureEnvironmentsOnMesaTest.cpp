// The four classic texture environments (GL_MODULATE, GL_DECAL, GL_BLEND,
// GL_ADD) over textures defined in each way a program defines one: from
// pixels, from S3TC blocks (DXT1, DXT1 with alpha, DXT3, DXT5, as programs
// that read DDS files give them), by storage and a sub-image, and by the
// named and unit forms. Each is drawn in a grey colour and lit, blended by
// its alpha, through Zorvel on Mesa's strict ES 2.0 driver and by Mesa's
// desktop GL: the environment combines the texture with the fragment's
// colour by the texture's base format, however the texture was defined.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "DriverLineCapture.h"
#include "ScenePictures.h"
#include "log/logging.h"

namespace Zorvel {
namespace TestSupport {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kSize = 32;
constexpr GLsizei kSide = 8;  // the texture's, of 2 x 2 blocks

// ---- the texels ------------------------------------------------------------------

// Colour blocks of four colours (the first colour above the second) and of
// three and black, which a DXT1 format with alpha keeps transparent (the
// first below the second); each is followed by its 2-bit codes, a row a byte.
const unsigned char kColourBlocks[4][8] = {
    {0x86, 0xD2, 0x18, 0x25, 0x1B, 0xE4, 0x4E, 0xB1},  // brown over teal
    {0x4A, 0x46, 0x14, 0xE7, 0xE4, 0x39, 0x93, 0xCC},  // green under pale yellow, black
    {0x20, 0xF9, 0x1F, 0x08, 0x4E, 0x1B, 0xB1, 0xE4},  // orange over blue
    {0x00, 0x30, 0xEF, 0x7B, 0x39, 0xCC, 0xE4, 0x93},  // dark red under light grey, black
};
// Alpha blocks: 4-bit alphas a texel (DXT3), and two alphas with 3-bit codes
// between them (DXT5: eight alphas, or six with 0 and 255).
const unsigned char kExplicitAlphas[8] = {0xF0, 0x8C, 0x4F, 0x21, 0xFF, 0x00, 0x7A, 0xC3};
const unsigned char kInterpolatedAlphas[2][8] = {{0xF0, 0x10, 0x88, 0xC6, 0xFA, 0x88, 0xC6, 0xFA},
                                                 {0x28, 0xDC, 0xD1, 0x58, 0x2B, 0x3E, 0x94, 0x07}};

// The four blocks of an 8 x 8 image of the S3TC format, alpha blocks first.
// (Sized first and filled: GCC 12 at -O3 takes inserts into a vector that
// starts empty for writes past its end.)
Bytes blocksOf(GLenum format) {
  const bool explicitAlphas = format == GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
  const bool interpolatedAlphas = format == GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
  const std::size_t blockBytes = explicitAlphas || interpolatedAlphas ? 16 : 8;
  Bytes blocks(4 * blockBytes);
  for (std::size_t b = 0; b < 4; ++b) {
    unsigned char* out = blocks.data() + b * blockBytes;
    const unsigned char* alphas = explicitAlphas ? kExplicitAlphas : kInterpolatedAlphas[b % 2];
    if (blockBytes == 16) out = std::copy(alphas, alphas + 8, out);
    std::copy(kColourBlocks[b], kColourBlocks[b] + 8, out);
  }
  return blocks;
}

// 8 x 8 pixels of the format (GL_RGB or GL_RGBA), in colours and alphas
// that differ from texel to texel.
Bytes pixelsOf(int channels) {
  Bytes pixels(std::size_t(kSide * kSide * channels));
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const unsigned char texel[4] = {static_cast<unsigned char>(40 + 26 * x), static_cast<unsigned char>(220 - 24 * y),
                                      static_cast<unsigned char>((x + y) % 2 ? 200 : 60),
                                      static_cast<unsigned char>(255 - 28 * ((x * 3 + y) % 8))};
      std::copy(texel, texel + channels, pixels.begin() + (y * kSide + x) * channels);
    }
  return pixels;
}

// ---- the definitions -------------------------------------------------------------

template <GLenum internal, GLenum format, int channels>
void fromPixels(const SceneGL& gl) {
  nearestName(gl);
  const Bytes pixels = pixelsOf(channels);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GLint(internal), kSide, kSide, 0, format, GL_UNSIGNED_BYTE, pixels.data());
}

template <GLenum format>
void fromBlocks(const SceneGL& gl) {
  nearestName(gl);
  const Bytes blocks = blocksOf(format);
  function(gl, &zglCompressedTexImage2D, "glCompressedTexImage2D")(GL_TEXTURE_2D, 0, format, kSide, kSide, 0,
                                                                    GLsizei(blocks.size()), blocks.data());
}

void fromBlocksByTheARBForm(const SceneGL& gl) {
  nearestName(gl);
  const GLenum format = GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
  const Bytes blocks = blocksOf(format);
  function(gl, &zglCompressedTexImage2DARB, "glCompressedTexImage2DARB")(GL_TEXTURE_2D, 0, format, kSide, kSide, 0,
                                                                          GLsizei(blocks.size()), blocks.data());
}

// Named while it is bound: the unit samples the new image at once.
void fromBlocksByTheNamedForm(const SceneGL& gl) {
  const GLuint texture = nearestName(gl);
  const GLenum format = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
  const Bytes blocks = blocksOf(format);
  function(gl, &zglCompressedTextureImage2DEXT, "glCompressedTextureImage2DEXT")(
      texture, GL_TEXTURE_2D, 0, format, kSide, kSide, 0, GLsizei(blocks.size()), blocks.data());
}

// On unit 0 while unit 1 is the active one.
void fromBlocksByTheUnitForm(const SceneGL& gl) {
  nearestName(gl);
  gl.ActiveTexture(GL_TEXTURE1);
  const GLenum format = GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
  const Bytes blocks = blocksOf(format);
  function(gl, &zglCompressedMultiTexImage2DEXT, "glCompressedMultiTexImage2DEXT")(
      GL_TEXTURE0, GL_TEXTURE_2D, 0, format, kSide, kSide, 0, GLsizei(blocks.size()), blocks.data());
  gl.ActiveTexture(GL_TEXTURE0);
}

void storage(const SceneGL& gl, GLenum internal) {
  function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, 1, internal, kSide, kSide);
}

void storageAndPixels(const SceneGL& gl) {
  nearestName(gl);
  storage(gl, GL_RGBA8);
  const Bytes pixels = pixelsOf(4);
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

void storageAndBlocks(const SceneGL& gl) {
  nearestName(gl);
  const GLenum format = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
  storage(gl, format);
  const Bytes blocks = blocksOf(format);
  function(gl, &zglCompressedTexSubImage2D, "glCompressedTexSubImage2D")(GL_TEXTURE_2D, 0, 0, 0, kSide, kSide, format,
                                                                          GLsizei(blocks.size()), blocks.data());
}

// Named storage of a texture not bound, and its pixels by the named form;
// bound afterwards.
void namedStorageAndPixels(const SceneGL& gl) {
  const GLuint texture = nearestName(gl);
  gl.BindTexture(GL_TEXTURE_2D, 0);
  function(gl, &zglTextureStorage2DEXT, "glTextureStorage2DEXT")(texture, GL_TEXTURE_2D, 1, GL_RGB8, kSide, kSide);
  const Bytes pixels = pixelsOf(3);
  function(gl, &zglTextureSubImage2DEXT, "glTextureSubImage2DEXT")(texture, GL_TEXTURE_2D, 0, 0, 0, kSide, kSide,
                                                                    GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  gl.BindTexture(GL_TEXTURE_2D, texture);
}

// ---- the scene -------------------------------------------------------------------

const GLint kEnvironments[] = {GL_MODULATE, GL_DECAL, GL_BLEND, GL_ADD};

// The texture bound on unit 0 in a column of its own for each environment:
// in grey in the lower half, lit by one light in the upper half (its normals
// leaning, so that the light varies over it), blended over the background by
// its alpha.
void drawEnvironments(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  gl.Enable(GL_TEXTURE_2D);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const float envColour[4] = {0.2f, 0.6f, 0.9f, 0.5f};
  gl.TexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, envColour);
  const float lightAt[4] = {0.4f, 0.6f, 1.0f, 0.0f}, diffuse[4] = {1.0f, 0.85f, 0.7f, 1.0f};
  gl.Lightfv(GL_LIGHT0, GL_POSITION, lightAt);
  gl.Lightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  gl.Enable(GL_LIGHT0);
  const float width = float(kSize) / 4, height = float(kSize) / 2;
  for (int lit = 0; lit < 2; ++lit) {
    if (lit) gl.Enable(GL_LIGHTING);
    gl.Color3f(0.5f, 0.5f, 0.5f);
    for (int e = 0; e < 4; ++e) {
      gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, kEnvironments[e]);
      const float x0 = width * float(e), y0 = height * float(lit), x1 = x0 + width, y1 = y0 + height;
      gl.Begin(GL_QUADS);
      gl.Normal3f(-0.3f, -0.3f, 0.9f);
      gl.TexCoord2f(0, 0);
      gl.Vertex2f(x0, y0);
      gl.Normal3f(0.3f, -0.2f, 0.9f);
      gl.TexCoord2f(1, 0);
      gl.Vertex2f(x1, y0);
      gl.Normal3f(0.2f, 0.3f, 0.9f);
      gl.TexCoord2f(1, 1);
      gl.Vertex2f(x1, y1);
      gl.Normal3f(-0.2f, 0.2f, 0.9f);
      gl.TexCoord2f(0, 1);
      gl.Vertex2f(x0, y1);
      gl.End();
    }
  }
  gl.Disable(GL_LIGHTING);
  gl.Disable(GL_BLEND);
  gl.Disable(GL_TEXTURE_2D);
}

struct Definition {
  const char* name;
  void (*define)(const SceneGL& gl);
};

const Definition kDefinitions[] = {
    {"pixels of GL_RGBA8", fromPixels<GL_RGBA8, GL_RGBA, 4>},
    {"pixels of GL_RGB", fromPixels<GL_RGB, GL_RGB, 3>},
    {"DXT1 blocks", fromBlocks<GL_COMPRESSED_RGB_S3TC_DXT1_EXT>},
    {"DXT1 blocks with alpha", fromBlocks<GL_COMPRESSED_RGBA_S3TC_DXT1_EXT>},
    {"DXT3 blocks", fromBlocks<GL_COMPRESSED_RGBA_S3TC_DXT3_EXT>},
    {"DXT5 blocks", fromBlocks<GL_COMPRESSED_RGBA_S3TC_DXT5_EXT>},
    {"DXT1 blocks with alpha by the ARB form", fromBlocksByTheARBForm},
    {"DXT5 blocks by the named form", fromBlocksByTheNamedForm},
    {"DXT3 blocks by the unit form", fromBlocksByTheUnitForm},
    {"storage of GL_RGBA8 and pixels", storageAndPixels},
    {"storage of DXT5 and blocks", storageAndBlocks},
    {"named storage of GL_RGB8 and pixels", namedStorageAndPixels},
};

TEST(DefinedTextureEnvironmentsOnMesa, CombineTheFragmentsColourAsDesktopGL) {
  for (const Definition& d : kDefinitions) {
    SCOPED_TRACE(d.name);
    expectDesktopPicture(d.name, kSize, [&](const SceneGL& gl) {
      d.define(gl);
      drawEnvironments(gl);
    }, GL_NO_ERROR, Match::alike);
  }
}

// The same with both call logs on, which read the definitions' arguments.
TEST(DefinedTextureEnvironmentsLoggedOnMesa, CombineTheFragmentsColourAsDesktopGL) {
  LogCapture capture;
  const bool app = Logging::enableApp, driver = Logging::enableDriver;
  Logging::enableApp = true;
  Logging::enableDriver = true;
  for (const Definition& d : {kDefinitions[3], kDefinitions[7], kDefinitions[10]}) {
    SCOPED_TRACE(d.name);
    expectDesktopPicture(d.name, kSize, [&](const SceneGL& gl) {
      d.define(gl);
      drawEnvironments(gl);
    }, GL_NO_ERROR, Match::alike);
  }
  Logging::enableApp = app;
  Logging::enableDriver = driver;
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
