// Every client layout the pixel-transfer emulator knows – channels of
// bytes (BGR, BGRA, the packed 8-8-8-8 types in both orders, luminance,
// alpha, red, green, blue, red-green), components wider than a byte,
// signed or floating (narrowed to bytes), and the packed 16-bit types –
// uploaded into textures of each base format it converts to, as a
// definition and as a sub-image, read by a row length and skips at
// alignment 4 and 1, from client memory and from a pixel-unpack buffer;
// through Zorvel on Mesa's ES 2.0 driver and through Mesa's desktop GL.
// Each texture drawn texel for texel gives the same picture on both, and
// no upload leaves an error.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

struct Layout {
  GLenum format, type;
};

const Layout kLayouts[] = {
    {GL_RGBA, GL_UNSIGNED_BYTE},
    {GL_BGRA, GL_UNSIGNED_BYTE},
    {GL_RGB, GL_UNSIGNED_BYTE},
    {GL_BGR, GL_UNSIGNED_BYTE},
    {GL_LUMINANCE, GL_UNSIGNED_BYTE},
    {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE},
    {GL_ALPHA, GL_UNSIGNED_BYTE},
    {GL_RGBA, GL_UNSIGNED_INT_8_8_8_8_REV},
    {GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV},
    {GL_RGBA, GL_UNSIGNED_INT_8_8_8_8},
    {GL_BGRA, GL_UNSIGNED_INT_8_8_8_8},
    {GL_RED, GL_UNSIGNED_BYTE},
    {GL_RG, GL_UNSIGNED_BYTE},
    {GL_GREEN, GL_UNSIGNED_BYTE},
    {GL_BLUE, GL_UNSIGNED_BYTE},
    {GL_RGBA, GL_BYTE},
    {GL_RGBA, GL_UNSIGNED_SHORT},
    {GL_RGBA, GL_SHORT},
    {GL_RGBA, GL_UNSIGNED_INT},
    {GL_RGBA, GL_INT},
    {GL_RGBA, GL_FLOAT},
    {GL_RGBA, GL_HALF_FLOAT},
    {GL_BGR, GL_FLOAT},
    {GL_LUMINANCE, GL_HALF_FLOAT},
    {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
    {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4_REV},
    {GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4},
    {GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV},
    {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
    {GL_RGBA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
    {GL_BGRA, GL_UNSIGNED_SHORT_5_5_5_1},
    {GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
    {GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {GL_RGB, GL_UNSIGNED_SHORT_5_6_5_REV},
};

// The base formats the emulator converts uploads to, as 8-bit internal formats.
const GLint kInternalFormats[] = {GL_RGBA8,   GL_RGB8,       GL_LUMINANCE8, GL_LUMINANCE8_ALPHA8,
                                  GL_ALPHA8,  GL_INTENSITY8, GL_R8,         GL_RG8};

int componentsOf(GLenum format) {
  switch (format) {
    case GL_RGBA:
    case GL_BGRA: return 4;
    case GL_RGB:
    case GL_BGR: return 3;
    case GL_LUMINANCE_ALPHA:
    case GL_RG: return 2;
    default: return 1;
  }
}

// Bytes of one component of a type of components.
int componentBytes(GLenum type) {
  switch (type) {
    case GL_UNSIGNED_BYTE:
    case GL_BYTE: return 1;
    case GL_UNSIGNED_SHORT:
    case GL_SHORT:
    case GL_HALF_FLOAT: return 2;
    default: return 4;
  }
}

bool packed32(GLenum type) { return type == GL_UNSIGNED_INT_8_8_8_8 || type == GL_UNSIGNED_INT_8_8_8_8_REV; }

int pixelBytes(const Layout& l) {
  if (packed32(l.type)) return 4;
  switch (l.type) {
    case GL_UNSIGNED_SHORT_4_4_4_4:
    case GL_UNSIGNED_SHORT_4_4_4_4_REV:
    case GL_UNSIGNED_SHORT_5_5_5_1:
    case GL_UNSIGNED_SHORT_1_5_5_5_REV:
    case GL_UNSIGNED_SHORT_5_6_5:
    case GL_UNSIGNED_SHORT_5_6_5_REV: return 2;
    default: return componentsOf(l.format) * componentBytes(l.type);
  }
}

// A half float of the value (truncated), for values of magnitude 2^-14 to 2.
std::uint16_t halfOf(float value) {
  const std::uint16_t sign = value < 0 ? 0x8000 : 0;
  const float magnitude = value < 0 ? -value : value;
  if (magnitude < 0.00006104f) return sign;
  std::uint32_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  return std::uint16_t(sign | ((int(bits >> 23) - 127 + 15) << 10) | ((bits >> 13) & 0x3FF));
}

// `bytes` bytes of pixels of the layout, no two neighbouring components
// alike: floats and halves from a little below 0 to a little above 1 (each
// a whole step of 1/255, so that no rounding is a tie), other types' bytes
// as they come.
std::vector<unsigned char> pixelsOf(const Layout& l, std::size_t bytes) {
  std::vector<unsigned char> data(bytes);
  for (std::size_t k = 0; k < bytes; ++k) data[k] = static_cast<unsigned char>(k * 73 + 29 + (k >> 4));
  if (l.type == GL_FLOAT)
    for (std::size_t k = 0; k + 4 <= bytes; k += 4) {
      const float value = float(int(k * 37 % 281) - 13) / 255.0f;
      std::memcpy(&data[k], &value, sizeof value);
    }
  if (l.type == GL_HALF_FLOAT)
    for (std::size_t k = 0; k + 2 <= bytes; k += 2) {
      const std::uint16_t half = halfOf(float(int(k * 37 % 281) - 13) / 255.0f);
      std::memcpy(&data[k], &half, sizeof half);
    }
  return data;
}

constexpr int kWidth = 5, kHeight = 3;              // of each texture
constexpr int kRowLength = 9, kSkipRows = 1, kSkipPixels = 2;
constexpr int kSubX = 1, kSubY = 1, kSubWidth = 3, kSubHeight = 2;
constexpr std::size_t kImageBytes = 9 * 5 * 16 + 64;  // enough for every layout's rows, skips and padding
constexpr std::size_t kBufferOffset = 16;           // a multiple of every type's size

void unpackRows(const SceneGL& gl, GLint alignment, GLint rowLength, GLint skipRows, GLint skipPixels) {
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  gl.PixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  gl.PixelStorei(GL_UNPACK_SKIP_ROWS, skipRows);
  gl.PixelStorei(GL_UNPACK_SKIP_PIXELS, skipPixels);
}

void drawTexel(const SceneGL& gl, GLuint texture, int cell) {
  const float x = float(cell % 21 * 6), y = float(cell / 21 * 4);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  texturedRectangle(gl, x, y, x + kWidth, y + kHeight);
  gl.Disable(GL_TEXTURE_2D);
}

// For each layout and internal format: a texture defined from the layout's
// pixels, and one defined from RGBA bytes and given a sub-image of them;
// from client memory or from a pixel-unpack buffer holding the pixels at
// an offset.
template <bool kFromBuffer>
void everyLayout(const SceneGL& gl, Answers& out) {
  std::vector<unsigned char> base(kWidth * kHeight * 4);
  for (std::size_t k = 0; k < base.size(); ++k) base[k] = static_cast<unsigned char>(k * 41 + 7);
  gl.Color4f(0.3f, 0.6f, 0.9f, 1.0f);
  int cell = 0;
  for (const Layout& l : kLayouts) {
    const std::vector<unsigned char> pixels = pixelsOf(l, kImageBytes);
    GLuint buffer = 0;
    const void* data = pixels.data();
    if (kFromBuffer) {
      std::vector<unsigned char> held(kBufferOffset, 77);
      held.insert(held.end(), pixels.begin(), pixels.end());
      gl.GenBuffers(1, &buffer);
      gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
      gl.BufferData(GL_PIXEL_UNPACK_BUFFER, GLsizeiptr(held.size()), held.data(), GL_STATIC_DRAW);
      data = reinterpret_cast<const void*>(kBufferOffset);
    }
    const GLint alignment = pixelBytes(l) % 2 ? 1 : 4;
    for (GLint internal : kInternalFormats) {
      const GLuint defined = nearestName(gl);
      unpackRows(gl, alignment, kRowLength, kSkipRows, kSkipPixels);
      gl.TexImage2D(GL_TEXTURE_2D, 0, internal, kWidth, kHeight, 0, l.format, l.type, data);
      pushError(gl, out);
      unpackRows(gl, 1, 0, 0, 0);
      if (kFromBuffer) gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
      const GLuint given =
          nearestTexture(gl, GLenum(internal), kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, base.data());
      if (kFromBuffer) gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
      unpackRows(gl, alignment == 1 ? 4 : 1, kRowLength - 1, kSkipRows + 1, kSkipPixels - 1);
      gl.TexSubImage2D(GL_TEXTURE_2D, 0, kSubX, kSubY, kSubWidth, kSubHeight, l.format, l.type, data);
      pushError(gl, out);
      unpackRows(gl, 4, 0, 0, 0);
      drawTexel(gl, defined, cell++);
      drawTexel(gl, given, cell++);
    }
    if (kFromBuffer) {
      gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
      gl.DeleteBuffers(1, &buffer);
    }
  }
}

TEST(ConvertedLayoutsOnMesa, DrawTheTexelsOfDesktopGL) {
  // Texel for texel: every layout here converts to bytes as desktop GL
  // does, not merely within a step.
  expectDesktopAnswers("from client memory", 128, GL_NO_ERROR, everyLayout<false>, 0);
  expectDesktopAnswers("from a pixel-unpack buffer", 128, GL_NO_ERROR, everyLayout<true>, 0);
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
