// Uploads GL refuses for their pixel-unpack buffer, through Zorvel on Mesa's
// strict ES 2.0 driver and on Mesa's desktop GL: from a buffer the
// application has mapped, and pixels at an offset that is no multiple of
// their type's datum. Each is GL_INVALID_OPERATION and changes nothing, on
// every path an upload takes (passed on, converted, blocks kept or decoded,
// storage, cube faces, the named and unit forms, GL_GENERATE_MIPMAP on):
// the texture keeps its size, format and texels, and its other levels are
// not generated again. Offsets of whole data, and blocks at any offset, are
// taken.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kSize = 16;
constexpr GLsizei kSide = 4;
constexpr GLsizeiptr kBufferBytes = 256;
constexpr GLenum kDxt1 = GL_COMPRESSED_RGB_S3TC_DXT1_EXT;

const unsigned char kKept[4] = {0x5a, 0x64, 0x6e, 255};
const unsigned char kLevelOne[4] = {40, 200, 40, 255};
const unsigned char kLater[4] = {230, 120, 20, 255};
// Solid DXT1 blocks, red and blue: the kept level 0 and level 1 of the
// textures of blocks.
const unsigned char kRedBlock[8] = {0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};
const unsigned char kBlueBlock[8] = {0x1F, 0x00, 0x1F, 0x00, 0, 0, 0, 0};

Bytes texels(int count, const unsigned char (&rgba)[4]) {
  Bytes bytes(std::size_t(count) * 4);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = rgba[i % 4];
  return bytes;
}

const void* offset(std::uintptr_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The texture an upload finds.
enum class Start {
  plain,         // 4 x 4 RGBA, one level
  generating,    // the same under GL_GENERATE_MIPMAP, level 1 then defined green
  storage,       // storage of GL_RGBA8, its level given by a sub-image
  cube,          // six 4 x 4 RGBA faces
  blocks,        // 4 x 4 red DXT1 blocks
  blocksHeldDecoded,  // the same under GL_GENERATE_MIPMAP, level 1 then blue blocks
};

bool cubeMap(Start s) { return s == Start::cube; }
bool ofBlocks(Start s) { return s == Start::blocks || s == Start::blocksHeldDecoded; }

// A new texture of the start, bound on unit 0, filtered nearest from the
// nearest level.
GLuint startTexture(const SceneGL& gl, Start start) {
  const GLenum target = cubeMap(start) ? GLenum(GL_TEXTURE_CUBE_MAP) : GLenum(GL_TEXTURE_2D);
  GLuint name = 0;
  gl.GenTextures(1, &name);
  gl.BindTexture(target, name);
  gl.TexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  const bool generates = start == Start::generating || start == Start::blocksHeldDecoded;
  gl.TexParameteri(target, GL_TEXTURE_MIN_FILTER, generates ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
  if (generates) gl.TexParameteri(target, GL_GENERATE_MIPMAP, GL_TRUE);
  const Bytes kept = texels(kSide * kSide, kKept);
  auto compressed = function(gl, &zglCompressedTexImage2D, "glCompressedTexImage2D");
  switch (start) {
    case Start::plain:
    case Start::generating:
      gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, kept.data());
      break;
    case Start::storage:
      function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, 1, GL_RGBA8, kSide, kSide);
      gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, kept.data());
      break;
    case Start::cube:
      for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++face)
        gl.TexImage2D(face, 0, GL_RGBA, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, kept.data());
      break;
    case Start::blocks:
    case Start::blocksHeldDecoded: compressed(GL_TEXTURE_2D, 0, kDxt1, kSide, kSide, 0, 8, kRedBlock); break;
  }
  // A level 1 of its own, which a change of level 0 would generate anew.
  if (start == Start::generating) {
    const Bytes green = texels(4, kLevelOne);
    gl.TexImage2D(GL_TEXTURE_2D, 1, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, green.data());
  }
  if (start == Start::blocksHeldDecoded) compressed(GL_TEXTURE_2D, 1, kDxt1, 2, 2, 0, 8, kBlueBlock);
  return name;
}

// How the upload is made.
enum class Call {
  image,
  textureImage,
  multiTexImage,
  subImage,
  textureSubImage,
  multiTexSubImage,
  blocks,
  textureBlocks,
  multiTexBlocks,
  subBlocks,
  textureSubBlocks,
};

// How the buffer is held meanwhile.
enum class Buffer { mapped, mappedRange, unmapped };

struct UploadCase {
  const char* name;
  Start start;
  Call call;
  Buffer buffer;
  GLint internal;  // of a definition from pixels
  GLenum format, type;
  std::uintptr_t at;  // the offset into the buffer
};

// A 2 x 2 definition or sub-image at (1, 1) of level 0 (of the +X face of a
// cube map), or 4 x 4 blocks, from the buffer.
void upload(const SceneGL& gl, GLuint texture, const UploadCase& c) {
  const GLenum target = cubeMap(c.start) ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X) : GLenum(GL_TEXTURE_2D);
  const void* at = offset(c.at);
  switch (c.call) {
    case Call::image: return gl.TexImage2D(target, 0, c.internal, 2, 2, 0, c.format, c.type, at);
    case Call::textureImage:
      return function(gl, &zglTextureImage2DEXT, "glTextureImage2DEXT")(texture, target, 0, c.internal, 2, 2, 0,
                                                                        c.format, c.type, at);
    case Call::multiTexImage:
      return function(gl, &zglMultiTexImage2DEXT, "glMultiTexImage2DEXT")(GL_TEXTURE0, target, 0, c.internal, 2, 2,
                                                                          0, c.format, c.type, at);
    case Call::subImage: return gl.TexSubImage2D(target, 0, 1, 1, 2, 2, c.format, c.type, at);
    case Call::textureSubImage:
      return function(gl, &zglTextureSubImage2DEXT, "glTextureSubImage2DEXT")(texture, target, 0, 1, 1, 2, 2,
                                                                              c.format, c.type, at);
    case Call::multiTexSubImage:
      return function(gl, &zglMultiTexSubImage2DEXT, "glMultiTexSubImage2DEXT")(GL_TEXTURE0, target, 0, 1, 1, 2, 2,
                                                                                c.format, c.type, at);
    case Call::blocks:
      return function(gl, &zglCompressedTexImage2D, "glCompressedTexImage2D")(target, 0, kDxt1, kSide, kSide, 0, 8,
                                                                              at);
    case Call::textureBlocks:
      return function(gl, &zglCompressedTextureImage2DEXT, "glCompressedTextureImage2DEXT")(
          texture, target, 0, kDxt1, kSide, kSide, 0, 8, at);
    case Call::multiTexBlocks:
      return function(gl, &zglCompressedMultiTexImage2DEXT, "glCompressedMultiTexImage2DEXT")(
          GL_TEXTURE0, target, 0, kDxt1, kSide, kSide, 0, 8, at);
    case Call::subBlocks:
      return function(gl, &zglCompressedTexSubImage2D, "glCompressedTexSubImage2D")(target, 0, 0, 0, kSide, kSide,
                                                                                    kDxt1, 8, at);
    case Call::textureSubBlocks:
      return function(gl, &zglCompressedTextureSubImage2DEXT, "glCompressedTextureSubImage2DEXT")(
          texture, target, 0, 0, 0, kSide, kSide, kDxt1, 8, at);
  }
}

// A pixel-unpack buffer of a byte pattern every type reads as some texels,
// bound, and mapped as the case asks.
void bindBuffer(const SceneGL& gl, Buffer held) {
  Bytes bytes(kBufferBytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(0x30 + i % 5 * 0x10);
  GLuint buffer = 0;
  gl.GenBuffers(1, &buffer);
  gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
  gl.BufferData(GL_PIXEL_UNPACK_BUFFER, kBufferBytes, bytes.data(), GL_STATIC_DRAW);
  if (held == Buffer::mapped) gl.MapBuffer(GL_PIXEL_UNPACK_BUFFER, GL_READ_ONLY);
  if (held == Buffer::mappedRange)
    function(gl, &zglMapBufferRange, "glMapBufferRange")(GL_PIXEL_UNPACK_BUFFER, 0, kBufferBytes, GL_MAP_READ_BIT);
}

// The texture drawn over squares of 8 and 2 pixels (its level 1 in the small
// one where it has levels); a cube map by coordinates that point at +X.
void drawTexture(const SceneGL& gl, Start start, GLfloat y) {
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  gl.Color4f(1, 1, 0, 1);
  if (!cubeMap(start)) {
    gl.Enable(GL_TEXTURE_2D);
    texturedSquare(gl, 0, y, 8);
    texturedSquare(gl, 10, y, 2);
    gl.Disable(GL_TEXTURE_2D);
    return;
  }
  auto texCoord = function(gl, &zglTexCoord3f, "glTexCoord3f");
  gl.Enable(GL_TEXTURE_CUBE_MAP);
  gl.Begin(GL_QUADS);
  texCoord(1, -1, -1);
  gl.Vertex2f(0, y);
  texCoord(1, -1, 1);
  gl.Vertex2f(8, y);
  texCoord(1, 1, 1);
  gl.Vertex2f(8, y + 8);
  texCoord(1, 1, -1);
  gl.Vertex2f(0, y + 8);
  gl.End();
  gl.Disable(GL_TEXTURE_CUBE_MAP);
}

// Level 0's size and internal format, as the level queries answer them.
void pushLevelZero(const SceneGL& gl, GLenum target, Answers& out) {
  auto query = function(gl, &zglGetTexLevelParameteriv, "glGetTexLevelParameteriv");
  for (GLenum pname : {GL_TEXTURE_WIDTH, GL_TEXTURE_HEIGHT, GL_TEXTURE_INTERNAL_FORMAT}) {
    GLint value = -7;
    query(target, 0, pname, &value);
    out.push_back(value);
  }
}

// The case's upload into its start texture: its error, the buffer's
// mapping after it, the texture drawn, its level 0's record; then a sub-image
// from client memory at (2, 2) of a level 0 that kept its size, and the
// texture drawn again.
void uploadScene(const SceneGL& gl, const UploadCase& c, Answers& out) {
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const GLuint texture = startTexture(gl, c.start);
  pushError(gl, out);
  bindBuffer(gl, c.buffer);
  pushError(gl, out);
  upload(gl, texture, c);
  pushError(gl, out);
  if (c.buffer != Buffer::unmapped) gl.UnmapBuffer(GL_PIXEL_UNPACK_BUFFER);
  gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  pushError(gl, out);
  drawTexture(gl, c.start, 0);
  const GLenum image = cubeMap(c.start) ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X) : GLenum(GL_TEXTURE_2D);
  pushLevelZero(gl, image, out);
  if (ofBlocks(c.start)) return;
  const Bytes later = texels(4, kLater);
  gl.TexSubImage2D(image, 0, 2, 2, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, later.data());
  pushError(gl, out);
  drawTexture(gl, c.start, 8);
}

constexpr GLenum kRGBA = GL_RGBA, kBytes = GL_UNSIGNED_BYTE;

// From a buffer the application has mapped: every path and form of an
// upload. (Not a sub-image by unit: Mesa's desktop GL takes
// glMultiTexSubImage2DEXT from a mapped buffer, which GL refuses; the layer
// refuses it as the plain and named forms.)
const UploadCase kMapped[] = {
    {"RGBA bytes passed on", Start::plain, Call::image, Buffer::mapped, GL_RGBA, kRGBA, kBytes, 0},
    {"mapped by range", Start::plain, Call::image, Buffer::mappedRange, GL_RGBA, kRGBA, kBytes, 0},
    {"into GL_RGBA8", Start::plain, Call::image, Buffer::mapped, GL_RGBA8, kRGBA, kBytes, 0},
    {"floats into GL_RGBA32F", Start::plain, Call::image, Buffer::mapped, GL_RGBA32F, kRGBA, GL_FLOAT, 0},
    {"half floats into GL_RGBA16F", Start::plain, Call::image, Buffer::mappedRange, GL_RGBA16F, kRGBA, GL_HALF_FLOAT,
     0},
    {"BGRA bytes", Start::plain, Call::image, Buffer::mapped, GL_RGBA, GL_BGRA, kBytes, 0},
    {"luminance", Start::plain, Call::image, Buffer::mapped, GL_LUMINANCE, GL_LUMINANCE, kBytes, 0},
    {"5-6-5", Start::plain, Call::image, Buffer::mapped, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0},
    {"RGB rows padded to 4", Start::plain, Call::image, Buffer::mapped, GL_RGB, GL_RGB, kBytes, 0},
    {"at an offset of 16", Start::plain, Call::image, Buffer::mappedRange, GL_RGBA, kRGBA, kBytes, 16},
    {"under GL_GENERATE_MIPMAP", Start::generating, Call::image, Buffer::mapped, GL_RGBA, kRGBA, kBytes, 0},
    {"named", Start::plain, Call::textureImage, Buffer::mapped, GL_RGBA, kRGBA, kBytes, 0},
    {"by unit", Start::plain, Call::multiTexImage, Buffer::mapped, GL_RGBA, kRGBA, kBytes, 0},
    {"a cube map's +X face", Start::cube, Call::image, Buffer::mapped, GL_RGBA, kRGBA, kBytes, 0},
    {"sRGB, converted", Start::plain, Call::image, Buffer::mapped, GL_SRGB8_ALPHA8, kRGBA, kBytes, 0},
    {"floats into GL_RGBA8, converted", Start::plain, Call::image, Buffer::mapped, GL_RGBA8, kRGBA, GL_FLOAT, 0},
    {"S3TC from pixels", Start::plain, Call::image, Buffer::mapped, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, kRGBA, kBytes,
     0},
    {"blocks", Start::plain, Call::blocks, Buffer::mapped, 0, 0, 0, 0},
    {"blocks, named", Start::plain, Call::textureBlocks, Buffer::mappedRange, 0, 0, 0, 0},
    {"blocks by unit", Start::plain, Call::multiTexBlocks, Buffer::mapped, 0, 0, 0, 0},
    {"blocks into a cube map's +X face", Start::cube, Call::blocks, Buffer::mapped, 0, 0, 0, 0},
    {"blocks held decoded", Start::generating, Call::blocks, Buffer::mapped, 0, 0, 0, 0},
    {"a sub-image passed on", Start::plain, Call::subImage, Buffer::mapped, 0, kRGBA, kBytes, 0},
    {"a BGRA sub-image", Start::plain, Call::subImage, Buffer::mapped, 0, GL_BGRA, kBytes, 0},
    {"a sub-image of floats, converted", Start::plain, Call::subImage, Buffer::mappedRange, 0, kRGBA, GL_FLOAT, 0},
    {"a named sub-image", Start::plain, Call::textureSubImage, Buffer::mapped, 0, kRGBA, kBytes, 0},
    {"a named BGRA sub-image", Start::plain, Call::textureSubImage, Buffer::mappedRange, 0, GL_BGRA, kBytes, 0},
    {"a sub-image into storage", Start::storage, Call::subImage, Buffer::mapped, 0, kRGBA, kBytes, 0},
    {"a sub-image into a cube map's +X face", Start::cube, Call::subImage, Buffer::mapped, 0, kRGBA, kBytes, 0},
    {"a sub-image under GL_GENERATE_MIPMAP", Start::generating, Call::subImage, Buffer::mapped, 0, kRGBA, kBytes, 0},
    {"sub-blocks kept", Start::blocks, Call::subBlocks, Buffer::mapped, 0, 0, 0, 0},
    {"sub-blocks held decoded", Start::blocksHeldDecoded, Call::textureSubBlocks, Buffer::mapped, 0, 0, 0, 0},
};

// Offsets that are no multiple of the type's datum, from a buffer that
// holds all the data (and, taken, offsets of whole data and blocks at any
// offset).
const UploadCase kAligned[] = {
    {"floats into GL_RGBA8 at 2", Start::plain, Call::image, Buffer::unmapped, GL_RGBA8, kRGBA, GL_FLOAT, 2},
    {"luminance shorts at 1", Start::plain, Call::image, Buffer::unmapped, GL_LUMINANCE, GL_LUMINANCE,
     GL_UNSIGNED_SHORT, 1},
    {"8-8-8-8 at 2", Start::plain, Call::image, Buffer::unmapped, GL_RGBA, kRGBA, GL_UNSIGNED_INT_8_8_8_8, 2},
    {"floats into GL_RGBA32F at 6", Start::plain, Call::image, Buffer::unmapped, GL_RGBA32F, kRGBA, GL_FLOAT, 6},
    {"half floats at 1", Start::plain, Call::image, Buffer::unmapped, GL_RGBA16F, kRGBA, GL_HALF_FLOAT, 1},
    {"5-6-5 at 1", Start::plain, Call::image, Buffer::unmapped, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 1},
    {"4-4-4-4 at 3", Start::plain, Call::image, Buffer::unmapped, GL_RGBA, kRGBA, GL_UNSIGNED_SHORT_4_4_4_4, 3},
    {"named, under GL_GENERATE_MIPMAP", Start::generating, Call::textureImage, Buffer::unmapped, GL_RGBA, kRGBA,
     GL_FLOAT, 2},
    {"a sub-image of floats at 2", Start::plain, Call::subImage, Buffer::unmapped, 0, kRGBA, GL_FLOAT, 2},
    {"a sub-image of half floats at 1", Start::plain, Call::subImage, Buffer::unmapped, 0, kRGBA, GL_HALF_FLOAT, 1},
    {"a 5-6-5 sub-image at 1", Start::plain, Call::subImage, Buffer::unmapped, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 1},
    {"a 4-4-4-4 sub-image at 1", Start::plain, Call::subImage, Buffer::unmapped, 0, kRGBA, GL_UNSIGNED_SHORT_4_4_4_4,
     1},
    {"a sub-image of shorts at 1", Start::plain, Call::multiTexSubImage, Buffer::unmapped, 0, kRGBA,
     GL_UNSIGNED_SHORT, 1},
    {"an 8-8-8-8 sub-image at 2", Start::plain, Call::subImage, Buffer::unmapped, 0, kRGBA,
     GL_UNSIGNED_INT_8_8_8_8_REV, 2},
    {"a sub-image into a cube map's face at 2", Start::cube, Call::subImage, Buffer::unmapped, 0, kRGBA, GL_FLOAT,
     2},
    {"a sub-image under GL_GENERATE_MIPMAP at 1", Start::generating, Call::subImage, Buffer::unmapped, 0, kRGBA,
     GL_UNSIGNED_SHORT_4_4_4_4, 1},
    {"taken: floats into GL_RGBA8 at 4", Start::plain, Call::image, Buffer::unmapped, GL_RGBA8, kRGBA, GL_FLOAT, 4},
    {"taken: bytes at 1", Start::plain, Call::image, Buffer::unmapped, GL_RGBA, kRGBA, kBytes, 1},
    {"taken: a 5-6-5 sub-image at 2", Start::plain, Call::subImage, Buffer::unmapped, 0, GL_RGB,
     GL_UNSIGNED_SHORT_5_6_5, 2},
    {"taken: blocks at 1", Start::plain, Call::blocks, Buffer::unmapped, 0, 0, 0, 1},
    {"taken: sub-blocks at 3", Start::blocks, Call::subBlocks, Buffer::unmapped, 0, 0, 0, 3},
};

template <std::size_t N>
void expectEachAsDesktopGL(const UploadCase (&cases)[N]) {
  for (const UploadCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectDesktopAnswers(c.name, kSize, GL_NO_ERROR, [&](const SceneGL& gl, Answers& out) { uploadScene(gl, c, out); });
  }
}

TEST(UnpackBufferJudgedOnMesa, AMappedBufferIsRefusedAndChangesNothing) { expectEachAsDesktopGL(kMapped); }

TEST(UnpackBufferJudgedOnMesa, AnOffsetOfNoWholeDatumIsRefusedAndChangesNothing) { expectEachAsDesktopGL(kAligned); }

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
