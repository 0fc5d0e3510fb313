// Uploads the layer converts before the driver takes them, through Zorvel on
// Mesa's strict ES 2.0 driver and on Mesa's desktop GL: half-float pixels
// (which ES 2.0 takes only under its own enum) in definitions, sub-images
// and storage, plain, named and by unit; floats and half floats into
// fixed-point formats, which GL clamps to 0…1 and 8 bits and floating-point
// formats keep. Each scene gives the same errors, answers and picture on
// both.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

using Halves = std::vector<std::uint16_t>;

constexpr int kSize = 32;

// Half floats of 0, 0.25, 0.5, 0.75, 1, 2 and -1.
constexpr std::uint16_t kZero = 0x0000, kQuarter = 0x3400, kHalf = 0x3800, kThreeQuarters = 0x3A00, kOne = 0x3C00,
                        kTwo = 0x4000, kMinusOne = 0xBC00;

// `count` pixels of one value, each of the channels given.
template <typename T>
std::vector<T> repeated(std::initializer_list<T> pixel, std::size_t count) {
  std::vector<T> out(pixel.size() * count);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = pixel.begin()[i % pixel.size()];
  return out;
}

GLuint newTexture(const SceneGL& gl) { return nearestTexture(gl, GL_RGBA, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); }

// The texture over a 4 x 4 square of the picture, replacing the fragment's
// colour.
void drawTexture(const SceneGL& gl, GLuint texture, GLfloat x, GLfloat y) {
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  texturedRectangle(gl, x, y, x + 4, y + 4);
  gl.Disable(GL_TEXTURE_2D);
}

auto textureImage(const SceneGL& gl) { return function(gl, &zglTextureImage2DEXT, "glTextureImage2DEXT"); }
auto multiTexImage(const SceneGL& gl) { return function(gl, &zglMultiTexImage2DEXT, "glMultiTexImage2DEXT"); }
auto textureSubImage(const SceneGL& gl) { return function(gl, &zglTextureSubImage2DEXT, "glTextureSubImage2DEXT"); }
auto multiTexSubImage(const SceneGL& gl) {
  return function(gl, &zglMultiTexSubImage2DEXT, "glMultiTexSubImage2DEXT");
}
void storage(const SceneGL& gl, GLenum internal, GLsizei width, GLsizei height) {
  function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, 1, internal, width, height);
}

// ---- half floats ----

// Textures from half-float pixels of 0 to 1: defined in floating-point and
// fixed-point formats of the pixels' channels and of others, by the plain,
// named and unit forms; sub-images of them into textures defined from
// bytes and from halves; storage given them, by each form. Each draws its
// texels.
void halfFloatUploads(const SceneGL& gl, Answers& out) {
  const Halves rgb = repeated<std::uint16_t>({kOne, kHalf, kQuarter}, 16);
  const Halves rgba = repeated<std::uint16_t>({kQuarter, kThreeQuarters, kOne, kOne}, 16);
  const Halves luminance = repeated<std::uint16_t>({kThreeQuarters}, 16);
  const Halves corner = repeated<std::uint16_t>({kZero, kOne, kHalf, kOne}, 4);
  const std::vector<unsigned char> grey(4 * 4 * 4, 90);
  struct Defined {
    int form;  // plain, named, by unit
    GLint internal;
    GLenum format;
    const Halves* pixels;
  } definitions[] = {{0, GL_RGB16F, GL_RGB, &rgb},          {1, GL_RGBA16F, GL_RGBA, &rgba},
                     {2, GL_RGBA32F, GL_RGB, &rgb},         {0, GL_RGBA8, GL_RGBA, &rgba},
                     {1, GL_RGB, GL_RGB, &rgb},             {2, GL_LUMINANCE16F_ARB, GL_LUMINANCE, &luminance},
                     {0, GL_RGBA16F, GL_LUMINANCE, &luminance}};
  GLfloat x = 0;
  for (const Defined& d : definitions) {
    const GLuint texture = newTexture(gl);
    switch (d.form) {
      case 0:
        gl.TexImage2D(GL_TEXTURE_2D, 0, d.internal, 4, 4, 0, d.format, GL_HALF_FLOAT, d.pixels->data());
        break;
      case 1:
        textureImage(gl)(texture, GL_TEXTURE_2D, 0, d.internal, 4, 4, 0, d.format, GL_HALF_FLOAT, d.pixels->data());
        break;
      default:
        multiTexImage(gl)(GL_TEXTURE0, GL_TEXTURE_2D, 0, d.internal, 4, 4, 0, d.format, GL_HALF_FLOAT,
                          d.pixels->data());
    }
    pushError(gl, out);
    drawTexture(gl, texture, x, 0);
    x += 4;
  }
  // Sub-images of halves: into textures defined from bytes and from halves,
  // and into storage, by each form.
  int cell = 0;
  for (int form = 0; form < 3; ++form)
    for (int kind = 0; kind < 3; ++kind) {
      const GLuint texture = newTexture(gl);
      if (kind == 0) gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, grey.data());
      if (kind == 1) gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, 4, 4, 0, GL_RGBA, GL_HALF_FLOAT, rgba.data());
      if (kind == 2) storage(gl, GL_RGBA16F, 4, 4);
      switch (form) {
        case 0: gl.TexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 2, 2, GL_RGBA, GL_HALF_FLOAT, corner.data()); break;
        case 1:
          textureSubImage(gl)(texture, GL_TEXTURE_2D, 0, 1, 1, 2, 2, GL_RGBA, GL_HALF_FLOAT, corner.data());
          break;
        default:
          multiTexSubImage(gl)(GL_TEXTURE0, GL_TEXTURE_2D, 0, 1, 1, 2, 2, GL_RGBA, GL_HALF_FLOAT, corner.data());
      }
      pushError(gl, out);
      drawTexture(gl, texture, GLfloat(cell % 8 * 4), GLfloat(4 + cell / 8 * 4));
      ++cell;
    }
}

// Half floats under ES 2.0's enum (GL_HALF_FLOAT_OES, which desktop GL
// takes too): definitions in floating-point formats of the pixels' channels
// and of others (RGBA into luminance takes red), and in a fixed-point one;
// then sub-images of RGBA into a luminance texture, into storage and into a
// texture of bytes. Each draws its texels as from GL_HALF_FLOAT.
void halfFloatsUnderESEnum(const SceneGL& gl, Answers& out) {
  const GLenum halfFloat = GL_HALF_FLOAT_OES;
  const Halves luminance = repeated<std::uint16_t>({kHalf}, 16);
  const Halves rgb = repeated<std::uint16_t>({kHalf, kOne, kZero}, 16);
  const Halves rgba = repeated<std::uint16_t>({kHalf, kOne, kZero, kOne}, 16);
  const Halves corner = repeated<std::uint16_t>({kQuarter, kOne, kHalf, kOne}, 4);
  const std::vector<unsigned char> grey(4 * 4 * 4, 90);
  const struct {
    GLint internal;
    GLenum format;
    const Halves* pixels;
  } definitions[] = {{GL_LUMINANCE16F_ARB, GL_LUMINANCE, &luminance}, {GL_LUMINANCE16F_ARB, GL_RGBA, &rgba},
                     {GL_LUMINANCE16F_ARB, GL_RGB, &rgb},          {GL_LUMINANCE_ALPHA16F_ARB, GL_RGBA, &rgba},
                     {GL_RGBA16F, GL_RGBA, &rgba},                 {GL_RGBA16F, GL_LUMINANCE, &luminance},
                     {GL_RGB16F, GL_RGBA, &rgba},                  {GL_RGBA8, GL_RGB, &rgb}};
  GLfloat x = 0;
  for (const auto& d : definitions) {
    const GLuint texture = newTexture(gl);
    gl.TexImage2D(GL_TEXTURE_2D, 0, d.internal, 4, 4, 0, d.format, halfFloat, d.pixels->data());
    pushError(gl, out);
    drawTexture(gl, texture, x, 0);
    x += 4;
  }
  x = 0;
  for (int kind = 0; kind < 3; ++kind) {
    const GLuint texture = newTexture(gl);
    if (kind == 0)
      gl.TexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE16F_ARB, 4, 4, 0, GL_LUMINANCE, GL_HALF_FLOAT, luminance.data());
    if (kind == 1) storage(gl, GL_RGBA16F, 4, 4);
    if (kind == 2) gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, grey.data());
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 2, 2, GL_RGBA, halfFloat, corner.data());
    pushError(gl, out);
    drawTexture(gl, texture, x, 4);
    x += 4;
  }
}

// ---- floats into fixed-point formats ----

// Draws the texture through a program that shows values past 0…1: each
// channel a quarter of the texel's and a quarter more.
void drawScaled(const SceneGL& gl, GLuint texture, GLfloat x, GLfloat y) {
  static const char* const vertex = R"glsl(#version 110
varying vec2 uv;
void main()
{
    uv = gl_MultiTexCoord0.xy;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
)glsl";
  static const char* const fragment = R"glsl(#version 110
uniform sampler2D image;
varying vec2 uv;
void main()
{
    gl_FragColor = texture2D(image, uv) * 0.25 + 0.25;
}
)glsl";
  const GLuint program = usedProgram(gl, vertex, fragment, {});
  gl.Uniform1i(gl.GetUniformLocation(program, "image"), 0);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  texturedRectangle(gl, x, y, x + 4, y + 4);
  gl.UseProgram(0);
  gl.DeleteProgram(program);
}

// Texels of (2, -1, 0.5, 1) as floats and as half floats, defined in
// fixed-point formats (sized, unsized, a component count) and in
// floating-point ones, and given as sub-images (with a texel of bytes) of
// textures defined from bytes, from the other float type and by storage:
// GL clamps them to 0…1 and 8 bits in the fixed-point ones and keeps them
// in the others.
void floatsIntoFixedPointFormats(const SceneGL& gl, Answers& out) {
  const std::vector<GLfloat> floats = repeated<GLfloat>({2.0f, -1.0f, 0.5f, 1.0f}, 16);
  const Halves halves = repeated<std::uint16_t>({kTwo, kMinusOne, kHalf, kOne}, 16);
  const std::vector<unsigned char> grey(4 * 4 * 4, 90);
  const GLint internals[] = {GL_RGBA8, GL_RGBA, 4, GL_RGB8, GL_RGBA32F, GL_RGBA16F};
  GLfloat y = 0;
  for (GLenum type : {GLenum(GL_FLOAT), GLenum(GL_HALF_FLOAT)}) {
    const void* data = type == GL_FLOAT ? static_cast<const void*>(floats.data()) : halves.data();
    const GLenum otherType = type == GL_FLOAT ? GL_HALF_FLOAT : GL_FLOAT;
    const void* otherData = type == GL_FLOAT ? static_cast<const void*>(halves.data()) : floats.data();
    GLfloat x = 0;
    for (GLint internal : internals) {
      const GLuint texture = newTexture(gl);
      gl.TexImage2D(GL_TEXTURE_2D, 0, internal, 4, 4, 0, GL_RGBA, type, data);
      pushError(gl, out);
      drawScaled(gl, texture, x, y);
      x += 4;
    }
    y += 4;
    x = 0;
    for (GLint internal : {GL_RGBA8, GL_RGBA32F}) {
      for (int kind = 0; kind < 3; ++kind) {
        // A floating-point texture the layer holds in bytes (defined from
        // them, or by storage) is a limit of its own.
        if (internal == GL_RGBA32F && kind != 1) continue;
        const GLuint texture = newTexture(gl);
        if (kind == 0) gl.TexImage2D(GL_TEXTURE_2D, 0, internal, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, grey.data());
        if (kind == 1) gl.TexImage2D(GL_TEXTURE_2D, 0, internal, 4, 4, 0, GL_RGBA, otherType, otherData);
        if (kind == 2) storage(gl, GLenum(internal), 4, 4);
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 2, 2, GL_RGBA, type, data);
        pushError(gl, out);
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, grey.data());
        pushError(gl, out);
        drawScaled(gl, texture, x, y);
        x += 4;
      }
    }
    y += 4;
  }
}

// ---- S3TC levels from blocks and from pixels ----

// DXT5 blocks of one opaque 5-6-5 colour, as many as given.
std::vector<unsigned char> solidBlocks(unsigned colour, std::size_t count) {
  std::vector<unsigned char> blocks;
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char block[16] = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, std::uint8_t(colour), std::uint8_t(colour >> 8),
                                     std::uint8_t(colour), std::uint8_t(colour >> 8), 0, 0, 0, 0};
    blocks.insert(blocks.end(), block, block + 16);
  }
  return blocks;
}

auto compressedTexImage(const SceneGL& gl) {
  return function(gl, &zglCompressedTexImage2D, "glCompressedTexImage2D");
}
auto compressedTexSubImage(const SceneGL& gl) {
  return function(gl, &zglCompressedTexSubImage2D, "glCompressedTexSubImage2D");
}

// An 8 x 8 DXT5 texture of four levels, each of one colour 5-6-5 holds,
// level 0 from blocks and the others from RGBA bytes, or the other way
// round; then a block of white into level 0 and one of blue into level 1:
// the texture is complete, and each level draws its colour and the region
// given it, drawn in the size that samples it.
void s3tcLevelsFromBlocksAndPixels(const SceneGL& gl, Answers& out) {
  const GLenum dxt5 = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
  const unsigned colours[4] = {0xF800, 0x07E0, 0x001F, 0xFFE0};  // red, green, blue, yellow
  const unsigned char rgba[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
  GLfloat x = 0;
  for (bool blocksFirst : {true, false}) {
    const GLuint texture = newTexture(gl);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    for (GLint level = 0; level < 4; ++level) {
      const GLsizei side = 8 >> level;
      if ((level == 0) == blocksFirst) {
        const std::vector<unsigned char> blocks = solidBlocks(colours[level], side == 8 ? 4 : 1);
        compressedTexImage(gl)(GL_TEXTURE_2D, level, dxt5, side, side, 0, GLsizei(blocks.size()), blocks.data());
      } else {
        const std::vector<unsigned char> pixels = repeated<unsigned char>(
            {rgba[level][0], rgba[level][1], rgba[level][2], rgba[level][3]}, std::size_t(side * side));
        gl.TexImage2D(GL_TEXTURE_2D, level, GLint(dxt5), side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
      }
      pushError(gl, out);
    }
    const std::vector<unsigned char> white = solidBlocks(0xFFFF, 1), blue = solidBlocks(0x001F, 1);
    compressedTexSubImage(gl)(GL_TEXTURE_2D, 0, 0, 0, 4, 4, dxt5, 16, white.data());
    pushError(gl, out);
    compressedTexSubImage(gl)(GL_TEXTURE_2D, 1, 0, 0, 4, 4, dxt5, 16, blue.data());
    pushError(gl, out);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.Enable(GL_TEXTURE_2D);
    gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    for (GLfloat side = 8, y = 0; side >= 1; y += side + 1, side /= 2) texturedRectangle(gl, x, y, x + side, y + side);
    gl.Disable(GL_TEXTURE_2D);
    x += 12;
  }
}

// ---- from a pixel-unpack buffer ----

// A pixel-unpack buffer holding the bytes from offset 8 on (8 bytes of 77
// before them), bound; the offset of the data in it.
const void* const kAtEight = reinterpret_cast<const void*>(8);
GLuint unpackBuffer(const SceneGL& gl, const void* data, std::size_t bytes) {
  std::vector<unsigned char> held(8, 77);
  held.insert(held.end(), static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + bytes);
  GLuint buffer = 0;
  gl.GenBuffers(1, &buffer);
  gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
  gl.BufferData(GL_PIXEL_UNPACK_BUFFER, GLsizeiptr(held.size()), held.data(), GL_STATIC_DRAW);
  return buffer;
}

template <class T>
GLuint unpackBuffer(const SceneGL& gl, const std::vector<T>& data) {
  return unpackBuffer(gl, data.data(), data.size() * sizeof(T));
}

auto getBufferParameter(const SceneGL& gl) {
  return function(gl, &zglGetBufferParameteriv, "glGetBufferParameteriv");
}

// Uploads the layer converts, from a pixel-unpack buffer at an offset:
// definitions (plain, named and by unit) of BGR bytes, of floats into a fixed-point format, of signed
// bytes, of luminance into sLuminance, of RGBA into DXT1 with alpha and of
// RGBA half floats under ES 2.0's enum into luminance; a
// converted sub-image, blocks into a texture held uncompressed, an S3TC level
// 0 while GL_GENERATE_MIPMAP is on (drawn minified from its generated
// levels), and a level from pixels into a texture of blocks. Each draws as
// from client memory; the application's binding and its buffer's mapping
// stay as they were, and a buffer it has mapped is refused.
void uploadsFromAnUnpackBuffer(const SceneGL& gl, Answers& out) {
  const std::vector<unsigned char> bgr = repeated<unsigned char>({40, 120, 220}, 16);
  const std::vector<GLfloat> floats = repeated<GLfloat>({0.2f, 1.5f, -0.5f, 0.8f}, 16);
  const std::vector<GLbyte> signedBytes = repeated<GLbyte>({100, -20, 60, 127}, 16);
  const std::vector<unsigned char> luminance = repeated<unsigned char>({150}, 16);
  const std::vector<unsigned char> rgba =
      repeated<unsigned char>({206, 60, 24, 255, 206, 60, 24, 40}, 8);  // alpha on both sides of a half
  const Halves halves = repeated<std::uint16_t>({kHalf, kOne, kZero, kOne}, 16);
  struct Definition {
    GLint internal;
    GLenum format, type;
    const void* data;
    std::size_t bytes;
  } definitions[] = {
      {GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE, bgr.data(), bgr.size()},
      {GL_RGBA8, GL_RGBA, GL_FLOAT, floats.data(), floats.size() * sizeof(GLfloat)},
      {GL_RGBA8_SNORM, GL_RGBA, GL_BYTE, signedBytes.data(), signedBytes.size()},
      {GL_SLUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE, luminance.data(), luminance.size()},
      {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data(), rgba.size()},
      {GL_LUMINANCE16F_ARB, GL_RGBA, GL_HALF_FLOAT_OES, halves.data(), halves.size() * sizeof(std::uint16_t)},
  };
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLfloat x = 0;
  int form = 0;
  for (const Definition& d : definitions) {
    const GLuint texture = newTexture(gl);
    const GLuint buffer = unpackBuffer(gl, d.data, d.bytes);
    switch (form++ % 3) {
      case 0: gl.TexImage2D(GL_TEXTURE_2D, 0, d.internal, 4, 4, 0, d.format, d.type, kAtEight); break;
      case 1: textureImage(gl)(texture, GL_TEXTURE_2D, 0, d.internal, 4, 4, 0, d.format, d.type, kAtEight); break;
      default: multiTexImage(gl)(GL_TEXTURE0, GL_TEXTURE_2D, 0, d.internal, 4, 4, 0, d.format, d.type, kAtEight);
    }
    pushError(gl, out);
    out.push_back(integer(gl, GL_PIXEL_UNPACK_BUFFER_BINDING) == GLint(buffer));
    gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    drawTexture(gl, texture, x, 0);
    x += 4;
  }
  // A converted sub-image, and S3TC blocks into a texture held uncompressed.
  const GLenum dxt5 = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
  const std::vector<unsigned char> grey(4 * 4 * 4, 90);
  GLuint texture = newTexture(gl);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, grey.data());
  unpackBuffer(gl, bgr);
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 2, 2, GL_BGR, GL_UNSIGNED_BYTE, kAtEight);
  pushError(gl, out);
  gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  drawTexture(gl, texture, 0, 4);
  texture = newTexture(gl);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GLint(dxt5), 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, grey.data());
  unpackBuffer(gl, solidBlocks(0x07E0, 1));
  compressedTexSubImage(gl)(GL_TEXTURE_2D, 0, 0, 0, 4, 4, dxt5, 16, kAtEight);
  pushError(gl, out);
  gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  drawTexture(gl, texture, 4, 4);
  // An S3TC level 0 while GL_GENERATE_MIPMAP is on, drawn minified.
  texture = newTexture(gl);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
  unpackBuffer(gl, solidBlocks(0xF81F, 4));
  compressedTexImage(gl)(GL_TEXTURE_2D, 0, dxt5, 8, 8, 0, 64, kAtEight);
  pushError(gl, out);
  gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.Enable(GL_TEXTURE_2D);
  texturedRectangle(gl, 8, 4, 10, 6);
  gl.Disable(GL_TEXTURE_2D);
  // A level from pixels into a texture of blocks, encoded.
  texture = newTexture(gl);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
  const std::vector<unsigned char> blue = repeated<unsigned char>({0, 0, 255, 255}, 4);
  for (GLint level = 0; level < 3; ++level) {
    const GLsizei side = 4 >> level;
    if (level == 1) {
      unpackBuffer(gl, blue);
      gl.TexImage2D(GL_TEXTURE_2D, 1, GLint(dxt5), 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, kAtEight);
      pushError(gl, out);
      gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    } else {
      const std::vector<unsigned char> red = solidBlocks(0xF800, 1);
      compressedTexImage(gl)(GL_TEXTURE_2D, level, dxt5, side, side, 0, 16, red.data());
    }
  }
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.Enable(GL_TEXTURE_2D);
  texturedRectangle(gl, 12, 4, 14, 6);
  gl.Disable(GL_TEXTURE_2D);
  // A buffer the application has mapped is refused, and stays mapped.
  texture = newTexture(gl);
  unpackBuffer(gl, bgr);
  gl.MapBuffer(GL_PIXEL_UNPACK_BUFFER, GL_READ_ONLY);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 4, 4, 0, GL_BGR, GL_UNSIGNED_BYTE, kAtEight);
  pushError(gl, out);
  GLint mapped = -1;
  getBufferParameter(gl)(GL_PIXEL_UNPACK_BUFFER, GL_BUFFER_MAPPED, &mapped);
  out.push_back(mapped);
  gl.UnmapBuffer(GL_PIXEL_UNPACK_BUFFER);
  // Unmapped by the layer's own reading: after a converted upload the
  // buffer is not mapped.
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 4, 4, 0, GL_BGR, GL_UNSIGNED_BYTE, kAtEight);
  pushError(gl, out);
  getBufferParameter(gl)(GL_PIXEL_UNPACK_BUFFER, GL_BUFFER_MAPPED, &mapped);
  out.push_back(mapped);
  gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
  drawTexture(gl, texture, 16, 4);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// glGetBufferSubData reads the buffer's bytes, of a range at an offset, and
// leaves the binding and the buffer's mapping as they were.
void buffersReadBack(const SceneGL& gl, Answers& out) {
  std::vector<unsigned char> bytes(64);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
  const GLuint buffer = filledArrayBuffer(gl, GLsizeiptr(bytes.size()), bytes.data());
  gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
  std::vector<unsigned char> read(20, 0);
  function(gl, &zglGetBufferSubData, "glGetBufferSubData")(GL_ARRAY_BUFFER, 12, 20, read.data());
  pushError(gl, out);
  out.insert(out.end(), read.begin(), read.end());
  out.push_back(integer(gl, GL_ARRAY_BUFFER_BINDING) == GLint(buffer));
  GLint mapped = -1;
  getBufferParameter(gl)(GL_ARRAY_BUFFER, GL_BUFFER_MAPPED, &mapped);
  out.push_back(mapped);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
}

struct UploadScene {
  const char* name;
  void (*scene)(const SceneGL& gl, Answers& out);
};

const UploadScene kScenes[] = {
    {"half-float uploads", halfFloatUploads},
    {"half floats under ES 2.0's enum", halfFloatsUnderESEnum},
    {"floats into fixed-point formats", floatsIntoFixedPointFormats},
    {"S3TC levels from blocks and from pixels", s3tcLevelsFromBlocksAndPixels},
    {"uploads from an unpack buffer", uploadsFromAnUnpackBuffer},
    {"buffers read back", buffersReadBack},
};

TEST(ConvertedUploadsOnMesa, GiveTheErrorsAnswersAndTexelsOfDesktopGL) {
  for (const UploadScene& s : kScenes) {
    SCOPED_TRACE(s.name);
    expectDesktopAnswers(s.name, kSize, GL_NO_ERROR, s.scene);
  }
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
