// Texture definitions and sub-images GL refuses for their data, through
// Zorvel on Mesa's strict ES 2.0 driver and on Mesa's desktop GL: pixels
// or blocks that run past a bound pixel-unpack buffer, blocks of another
// size than their image's, pixel formats and compressed formats GL does not
// define, pixel regions off the blocks of a compressed texture, and storage
// of integer formats. Each leaves GL's error and changes nothing: the
// texture draws as before it, in the plain, named and unit forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kSize = 16;
constexpr GLenum kBad = 0xBEEF;

const unsigned char kRed[4] = {200, 0, 0, 255};
const unsigned char kGreen[4] = {40, 200, 40, 255};

Bytes texels(int count, const unsigned char (&rgba)[4]) {
  Bytes bytes(std::size_t(count) * 4);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = rgba[i % 4];
  return bytes;
}

const void* offset(std::uintptr_t bytes) { return reinterpret_cast<const void*>(bytes); }

// A new 2D texture bound on the active unit, `side` texels of red square
// (and a level 1 of half that, sampled nearest from the nearest level).
GLuint redTexture(const SceneGL& gl, int side) {
  GLuint name = 0;
  gl.GenTextures(1, &name);
  gl.BindTexture(GL_TEXTURE_2D, name);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels(side * side, kRed).data());
  const int half = side > 1 ? side / 2 : 1;
  gl.TexImage2D(GL_TEXTURE_2D, 1, GL_RGBA, half, half, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels(half * half, kRed).data());
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, side > 1 ? 1 : 0);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return name;
}

// A pixel-unpack buffer of `bytes` green bytes, bound.
GLuint unpackBuffer(const SceneGL& gl, int bytes) {
  GLuint buffer = 0;
  gl.GenBuffers(1, &buffer);
  gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
  gl.BufferData(GL_PIXEL_UNPACK_BUFFER, bytes, texels(bytes / 4, kGreen).data(), GL_STATIC_DRAW);
  return buffer;
}

// The bound 2D texture over squares of 8 and 2 pixels, minified from a
// larger texture in the small one.
void drawTexture(const SceneGL& gl, GLfloat y = 0) {
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  gl.Color4f(1, 1, 0, 1);
  texturedSquare(gl, 0, y, 8);
  texturedSquare(gl, 10, y, 2);
  gl.Disable(GL_TEXTURE_2D);
}

// The three forms of a definition from pixels, on the texture bound on unit 0.
void defineInEachForm(const SceneGL& gl, GLuint texture, GLint internal, GLsizei side, GLenum format, GLenum type,
                      const void* pixels, Answers& out) {
  gl.TexImage2D(GL_TEXTURE_2D, 0, internal, side, side, 0, format, type, pixels);
  pushError(gl, out);
  function(gl, &zglTextureImage2DEXT, "glTextureImage2DEXT")(texture, GL_TEXTURE_2D, 0, internal, side, side, 0,
                                                             format, type, pixels);
  pushError(gl, out);
  function(gl, &zglMultiTexImage2DEXT, "glMultiTexImage2DEXT")(GL_TEXTURE0, GL_TEXTURE_2D, 0, internal, side, side, 0,
                                                               format, type, pixels);
  pushError(gl, out);
}

// The same for a definition from blocks.
void defineBlocksInEachForm(const SceneGL& gl, GLuint texture, GLenum internal, GLsizei side, GLsizei imageSize,
                            const void* data, Answers& out) {
  function(gl, &zglCompressedTexImage2D, "glCompressedTexImage2D")(GL_TEXTURE_2D, 0, internal, side, side, 0,
                                                                   imageSize, data);
  pushError(gl, out);
  function(gl, &zglCompressedTextureImage2DEXT, "glCompressedTextureImage2DEXT")(texture, GL_TEXTURE_2D, 0, internal,
                                                                                 side, side, 0, imageSize, data);
  pushError(gl, out);
  function(gl, &zglCompressedMultiTexImage2DEXT, "glCompressedMultiTexImage2DEXT")(
      GL_TEXTURE0, GL_TEXTURE_2D, 0, internal, side, side, 0, imageSize, data);
  pushError(gl, out);
}

// ---- data past a pixel-unpack buffer ----

// A 2 x 2 RGBA definition from offset 4 of a buffer of 16 bytes runs 4
// bytes past it; so does one of an RGB texture from the same RGBA pixels
// (the data's format says what is read), and one from offset 0 with a row
// skipped. Each is GL_INVALID_OPERATION, in every form, and the 4 x 4
// texture stays red.
void pixelsPastAnUnpackBuffer(const SceneGL& gl, Answers& out) {
  const GLuint texture = redTexture(gl, 4);
  unpackBuffer(gl, 16);
  pushError(gl, out);
  defineInEachForm(gl, texture, GL_RGBA, 2, GL_RGBA, GL_UNSIGNED_BYTE, offset(4), out);
  defineInEachForm(gl, texture, GL_RGB, 2, GL_RGBA, GL_UNSIGNED_BYTE, offset(4), out);
  gl.PixelStorei(GL_UNPACK_SKIP_ROWS, 1);
  defineInEachForm(gl, texture, GL_RGBA, 2, GL_RGBA, GL_UNSIGNED_BYTE, offset(0), out);
  gl.PixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  // Data that fits is taken: level 1, minified into the small square, from
  // all of the buffer.
  gl.TexImage2D(GL_TEXTURE_2D, 1, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, offset(0));
  pushError(gl, out);
  gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  drawTexture(gl);
  pushError(gl, out);
}

// ---- definitions from blocks GL refuses ----

// DXT5 blocks of an 8 x 8 image are 64 bytes: 10 bytes of them (or none,
// without data) are GL_INVALID_VALUE, as are 16 of RGTC1's 32, an unknown compressed format GL_INVALID_ENUM, a generic
// one too (it names no blocks), and 64 bytes from a buffer of 16
// GL_INVALID_OPERATION. The texture, complete before, stays so.
void refusedBlockDefinitions(const SceneGL& gl, Answers& out) {
  const GLuint texture = redTexture(gl, 2);
  const Bytes blocks(64, 0x55);
  pushError(gl, out);
  defineBlocksInEachForm(gl, texture, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 8, 10, blocks.data(), out);
  defineBlocksInEachForm(gl, texture, GL_COMPRESSED_RED_RGTC1, 8, 16, blocks.data(), out);
  defineBlocksInEachForm(gl, texture, kBad, 8, 64, blocks.data(), out);
  defineBlocksInEachForm(gl, texture, GL_COMPRESSED_RGBA, 8, 64, blocks.data(), out);
  defineBlocksInEachForm(gl, texture, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 8, 0, nullptr, out);
  const GLuint buffer = unpackBuffer(gl, 16);
  defineBlocksInEachForm(gl, texture, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 8, 64, offset(0), out);
  gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  gl.DeleteBuffers(1, &buffer);
  drawTexture(gl);
  pushError(gl, out);
}

// ---- pixel formats GL does not define ----

// A definition of an unknown pixel format is GL_INVALID_ENUM, whatever its
// internal format and data (none too), and changes nothing.
void unknownPixelFormats(const SceneGL& gl, Answers& out) {
  const GLuint texture = redTexture(gl, 2);
  const Bytes green = texels(16, kGreen);
  pushError(gl, out);
  defineInEachForm(gl, texture, GL_RGBA, 4, kBad, GL_UNSIGNED_BYTE, green.data(), out);
  defineInEachForm(gl, texture, GL_RGB8, 4, kBad, GL_UNSIGNED_BYTE, green.data(), out);
  defineInEachForm(gl, texture, GL_RGBA, 4, kBad, GL_UNSIGNED_BYTE, nullptr, out);
  drawTexture(gl);
  pushError(gl, out);
}

// ---- pixel regions of compressed textures ----

// A texture of a compressed internal format defined from pixels takes pixel
// regions only on the edges of its blocks (or at its own edges), as
// compressed ones: a region at (1, 1) is GL_INVALID_OPERATION and changes no
// texel; one of whole blocks is taken (FXT1's blocks are 8 texels wide). A
// generic format desktop GL holds uncompressed (alpha, intensity) takes any.
void pixelRegionsOffTheBlocks(const SceneGL& gl, Answers& out) {
  const GLenum formats[] = {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_RGBA,
                            GL_COMPRESSED_RED_RGTC1,          GL_COMPRESSED_LUMINANCE_LATC1_EXT,
                            GL_COMPRESSED_RGBA_BPTC_UNORM,    GL_COMPRESSED_RGB_FXT1_3DFX,
                            GL_COMPRESSED_LUMINANCE,          GL_COMPRESSED_SRGB_ALPHA,
                            GL_COMPRESSED_RG_RGTC2,           GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT,
                            GL_COMPRESSED_ALPHA,              GL_COMPRESSED_INTENSITY};
  // Colours the blocks hold exactly.
  const unsigned char pureRed[4] = {255, 0, 0, 255}, pureGreen[4] = {0, 255, 0, 255};
  const Bytes red = texels(64, pureRed), green = texels(16, pureGreen);
  GLfloat y = 0;
  for (GLenum format : formats) {
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GLint(format), 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, red.data());
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    pushError(gl, out);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, green.data());
    pushError(gl, out);
    function(gl, &zglTextureSubImage2DEXT, "glTextureSubImage2DEXT")(texture, GL_TEXTURE_2D, 0, 4, 0, 2, 4, GL_RGBA,
                                                                     GL_UNSIGNED_BYTE, green.data());
    pushError(gl, out);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 4, 4, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, green.data());
    pushError(gl, out);
    if (format == GL_COMPRESSED_RGBA_S3TC_DXT5_EXT || format == GL_COMPRESSED_RED_RGTC1) {
      drawTexture(gl, y);
      y += 8;
    }
    gl.DeleteTextures(1, &texture);
  }
}

// Blocks into textures of compressed formats defined from pixels, which the
// layer holds uncompressed, as GL judges them: of a generic format
// GL_INVALID_ENUM, of another format or off the blocks' edges
// GL_INVALID_OPERATION, of another size than the region's blocks
// GL_INVALID_VALUE. Desktop GL takes whole blocks of the specific formats,
// which the layer cannot decode (it refuses them, as the limits say): only
// the answers are compared.
void blockRegionsRefused(const SceneGL& gl, Answers& out) {
  const unsigned char pureRed[4] = {255, 0, 0, 255};
  const Bytes red = texels(64, pureRed), blocks(64, 0x33);
  auto subImage = function(gl, &zglCompressedTexSubImage2D, "glCompressedTexSubImage2D");
  for (GLenum format : {GL_COMPRESSED_RGBA, GL_COMPRESSED_RED_RGTC1, GL_COMPRESSED_LUMINANCE_LATC1_EXT,
                        GL_COMPRESSED_RGBA_BPTC_UNORM}) {
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GLint(format), 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, red.data());
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    pushError(gl, out);
    const GLsizei block = format == GL_COMPRESSED_RGBA_BPTC_UNORM ? 16 : 8;
    subImage(GL_TEXTURE_2D, 0, 0, 0, 4, 4, format, block, blocks.data());
    if (format == GL_COMPRESSED_RGBA) pushError(gl, out);
    else gl.GetError();  // taken by desktop GL; the layer cannot decode them
    subImage(GL_TEXTURE_2D, 0, 2, 0, 4, 4, format, block, blocks.data());
    pushError(gl, out);
    subImage(GL_TEXTURE_2D, 0, 0, 0, 4, 4, format, block * 2, blocks.data());
    pushError(gl, out);
    subImage(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 16, blocks.data());
    pushError(gl, out);
    function(gl, &zglCompressedTextureSubImage2DEXT, "glCompressedTextureSubImage2DEXT")(
        texture, GL_TEXTURE_2D, 0, 4, 4, 3, 4, format, block, blocks.data());
    pushError(gl, out);
    gl.DeleteTextures(1, &texture);
  }
}

// ---- integer formats ----

// The layer holds no integer texture: a definition of an integer format
// from integer pixels is refused, and so is storage of it, plain or named,
// with the same error (desktop GL takes all three); a normalized sub-image,
// which GL refuses into an integer texture, finds no level then and is
// GL_INVALID_OPERATION too, a normalized definition after it taken.
void integerStorage(const SceneGL& gl, Answers& out) {
  const unsigned char rgba[16] = {40, 200, 40, 255, 40, 200, 40, 255, 40, 200, 40, 255, 40, 200, 40, 255};
  for (GLenum internal : {GL_RGBA8UI, GL_R32I, GL_RGB10_A2UI}) {
    GLuint textures[3] = {};
    gl.GenTextures(3, textures);
    gl.BindTexture(GL_TEXTURE_2D, textures[0]);
    const GLenum format = internal == GL_R32I ? GL_RED_INTEGER : GL_RGBA_INTEGER;
    const GLenum type = internal == GL_R32I ? GL_INT : internal == GL_RGB10_A2UI ? GL_UNSIGNED_INT_2_10_10_10_REV
                                                                                  : GL_UNSIGNED_BYTE;
    gl.TexImage2D(GL_TEXTURE_2D, 0, GLint(internal), 2, 2, 0, format, type, rgba);
    const GLenum definition = gl.GetError();
    gl.BindTexture(GL_TEXTURE_2D, textures[1]);
    function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, 1, internal, 2, 2);
    out.push_back(gl.GetError() == definition);
    function(gl, &zglTextureStorage2DEXT, "glTextureStorage2DEXT")(textures[2], GL_TEXTURE_2D, 1, internal, 2, 2);
    out.push_back(gl.GetError() == definition);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    pushError(gl, out);
    gl.DeleteTextures(3, textures);
  }
  redTexture(gl, 2);
  drawTexture(gl);
  pushError(gl, out);
}

struct RefusedCase {
  const char* name;
  void (*scene)(const SceneGL& gl, Answers& out);
};

const RefusedCase kCases[] = {
    {"pixels past an unpack buffer", pixelsPastAnUnpackBuffer},
    {"refused block definitions", refusedBlockDefinitions},
    {"unknown pixel formats", unknownPixelFormats},
    {"pixel regions off the blocks", pixelRegionsOffTheBlocks},
    {"block regions refused", blockRegionsRefused},
    {"storage of integer formats", integerStorage},
};

TEST(RefusedDefinitionsOnMesa, LeaveTheirErrorAndTheTextureAsDesktopGL) {
  for (const RefusedCase& c : kCases) {
    SCOPED_TRACE(c.name);
    expectDesktopAnswers(c.name, kSize, GL_NO_ERROR, c.scene);
  }
}

// ---- blocks the driver lacks ----

// The red texture, complete, then blocks of formats GL takes and Mesa's ES
// 2.0 driver lacks defining its level 0 (or none): the driver's refusal
// records nothing, so the texture draws as the one desktop GL never gave
// them (a known limit: desktop GL takes them).
GLenum blocksTheDriverLacks(const SceneGL& gl, bool given) {
  pixelSpace(gl, kSize);
  redTexture(gl, 2);
  const Bytes blocks(64, 0x33);
  GLenum error = GL_NO_ERROR;
  for (GLenum format : {GL_COMPRESSED_RED_RGTC1, GL_COMPRESSED_RGBA_BPTC_UNORM, GL_COMPRESSED_RGB8_ETC2}) {
    if (!given) continue;
    function(gl, &zglCompressedTexImage2D, "glCompressedTexImage2D")(
        GL_TEXTURE_2D, 0, format, 8, 8, 0, format == GL_COMPRESSED_RGBA_BPTC_UNORM ? 64 : 32, blocks.data());
    const GLenum refused = gl.GetError();
    if (refused != GL_INVALID_ENUM) error = refused;
  }
  drawTexture(gl);
  return error;
}

TEST(RefusedDefinitionsOnMesa, BlocksTheDriverLacksRecordNothing) {
  GLenum error = GL_NO_ERROR, refused = GL_NO_ERROR;
  const auto kept = desktopPicture(kSize, [](const SceneGL& gl) { blocksTheDriverLacks(gl, false); }, error);
  ASSERT_FALSE(kept.empty()) << "no desktop GL context on this machine";
  const auto drawn = zorvelPicture(kSize, [&](const SceneGL& gl) { refused = blocksTheDriverLacks(gl, true); }, error);
  ASSERT_FALSE(drawn.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(refused, GLenum(GL_NO_ERROR)) << "each refused with GL_INVALID_ENUM";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(compare(kept, drawn, kColourSteps).pixelsBeyond, 0) << "the texture keeps its levels";
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
