#include "emu/xfer/s3tc.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace Zorvel {
namespace Emu {

namespace {

enum class Kind { none, dxt1Opaque, dxt1, dxt3, dxt5 };

Kind kindOf(GLenum format) {
  switch (format) {
    case GL_COMPRESSED_RGB_S3TC_DXT1_EXT:
    case GL_COMPRESSED_SRGB_S3TC_DXT1_EXT: return Kind::dxt1Opaque;
    case GL_COMPRESSED_RGBA_S3TC_DXT1_EXT:
    case GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT: return Kind::dxt1;
    case GL_COMPRESSED_RGBA_S3TC_DXT3_EXT:
    case GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT: return Kind::dxt3;
    case GL_COMPRESSED_RGBA_S3TC_DXT5_EXT:
    case GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT: return Kind::dxt5;
    default: return Kind::none;
  }
}

constexpr unsigned kBlockTexels = 16;

// The weighted mean of two values, rounded to the nearest.
std::uint8_t mixed(unsigned a, unsigned weightA, unsigned b, unsigned weightB) {
  const unsigned total = weightA + weightB;
  return std::uint8_t((a * weightA + b * weightB + total / 2) / total);
}

std::uint64_t littleEndian(const std::uint8_t* bytes, unsigned count) {
  std::uint64_t value = 0;
  for (unsigned k = count; k-- > 0;) value = value << 8 | bytes[k];
  return value;
}

// A 5-6-5 colour as bytes, each field's high bits repeated in the low ones.
void expanded(unsigned colour, std::uint8_t* rgb) {
  const unsigned r = colour >> 11 & 0x1F, g = colour >> 5 & 0x3F, b = colour & 0x1F;
  rgb[0] = std::uint8_t(r << 3 | r >> 2);
  rgb[1] = std::uint8_t(g << 2 | g >> 4);
  rgb[2] = std::uint8_t(b << 3 | b >> 2);
}

// The colours of a block's 16 texels, RGBA each, from its 8 bytes of colour
// data: two end colours and a 2-bit code a texel. A DXT1 block whose first
// colour is not the greater has three colours and transparent black (opaque
// black without alpha); every other block four.
void decodeColours(const std::uint8_t* block, Kind kind, std::uint8_t (*texels)[4]) {
  const unsigned c0 = unsigned(littleEndian(block, 2)), c1 = unsigned(littleEndian(block + 2, 2));
  std::uint8_t palette[4][4];
  expanded(c0, palette[0]);
  expanded(c1, palette[1]);
  const bool threeColours = (kind == Kind::dxt1 || kind == Kind::dxt1Opaque) && c0 <= c1;
  for (unsigned c = 0; c < 3; ++c) {
    const unsigned a = palette[0][c], b = palette[1][c];
    palette[2][c] = threeColours ? mixed(a, 1, b, 1) : mixed(a, 2, b, 1);
    palette[3][c] = threeColours ? 0 : mixed(a, 1, b, 2);
  }
  for (auto& colour : palette) colour[3] = 0xFF;
  if (threeColours && kind == Kind::dxt1) palette[3][3] = 0;
  const std::uint64_t codes = littleEndian(block + 4, 4);
  for (unsigned i = 0; i < kBlockTexels; ++i)
    for (unsigned c = 0; c < 4; ++c) texels[i][c] = palette[codes >> 2 * i & 3][c];
}

// DXT3: a 4-bit alpha a texel, the first texel's in the low bits.
void decodeExplicitAlpha(const std::uint8_t* block, std::uint8_t (*texels)[4]) {
  for (unsigned i = 0; i < kBlockTexels; ++i) texels[i][3] = std::uint8_t((block[i / 2] >> 4 * (i % 2) & 0xF) * 17);
}

// DXT5: two end alphas and a 3-bit code a texel; eight alphas between them
// where the first is the greater, else six, 0 and 255.
void decodeInterpolatedAlpha(const std::uint8_t* block, std::uint8_t (*texels)[4]) {
  const unsigned a0 = block[0], a1 = block[1];
  std::uint8_t alphas[8] = {std::uint8_t(a0), std::uint8_t(a1)};
  if (a0 > a1) {
    for (unsigned k = 2; k < 8; ++k) alphas[k] = mixed(a0, 8 - k, a1, k - 1);
  } else {
    for (unsigned k = 2; k < 6; ++k) alphas[k] = mixed(a0, 6 - k, a1, k - 1);
    alphas[6] = 0;
    alphas[7] = 0xFF;
  }
  const std::uint64_t codes = littleEndian(block + 2, 6);
  for (unsigned i = 0; i < kBlockTexels; ++i) texels[i][3] = alphas[codes >> 3 * i & 7];
}

void decodeBlock(const std::uint8_t* block, Kind kind, std::uint8_t (*texels)[4]) {
  const bool alphaFirst = kind == Kind::dxt3 || kind == Kind::dxt5;
  decodeColours(alphaFirst ? block + 8 : block, kind, texels);
  if (kind == Kind::dxt3) decodeExplicitAlpha(block, texels);
  if (kind == Kind::dxt5) decodeInterpolatedAlpha(block, texels);
}

std::size_t blocksAcross(GLsizei size) { return (std::size_t(size) + 3) / 4; }

// ---- encoding ----

unsigned packed565(const std::uint8_t* rgb) {
  return unsigned(rgb[0] * 31 + 127) / 255 << 11 | unsigned(rgb[1] * 63 + 127) / 255 << 5 | unsigned(rgb[2] * 31 + 127) / 255;
}

unsigned distance(const std::uint8_t* a, const std::uint8_t* b, unsigned channels) {
  unsigned d = 0;
  for (unsigned c = 0; c < channels; ++c) d += unsigned((int(a[c]) - int(b[c])) * (int(a[c]) - int(b[c])));
  return d;
}

void putLittleEndian(std::uint8_t* bytes, unsigned count, std::uint64_t value) {
  for (unsigned k = 0; k < count; ++k, value >>= 8) bytes[k] = std::uint8_t(value);
}

// The colour data of a block: the two texels farthest apart as the end
// colours, and each texel the code of the colour nearest it, as the decoder
// above makes them. DXT1 with alpha keeps texels of alpha below a half as
// transparent black, in a block of three colours.
void encodeColours(const std::uint8_t (*texels)[4], Kind kind, std::uint8_t* block) {
  const bool transparent = kind == Kind::dxt1 && [&] {
    for (unsigned i = 0; i < kBlockTexels; ++i)
      if (texels[i][3] < 0x80) return true;
    return false;
  }();
  unsigned first = 0, second = 0, farthest = 0;
  for (unsigned i = 0; i < kBlockTexels; ++i)
    for (unsigned j = i + 1; j < kBlockTexels; ++j) {
      if (transparent && (texels[i][3] < 0x80 || texels[j][3] < 0x80)) continue;
      const unsigned d = distance(texels[i], texels[j], 3);
      if (d > farthest) farthest = d, first = i, second = j;
    }
  if (transparent && farthest == 0)
    for (unsigned i = 0; i < kBlockTexels; ++i)
      if (texels[i][3] >= 0x80) first = second = i;
  unsigned c0 = packed565(texels[first]), c1 = packed565(texels[second]);
  // Four colours where the first is the greater, three (and black) else.
  if ((c0 < c1) != transparent) std::swap(c0, c1);
  putLittleEndian(block, 2, c0);
  putLittleEndian(block + 2, 2, c1);
  // The colours of codes 0 to 3, as the decoder makes them: those of the
  // first four texels of a block whose first row takes codes 0, 1, 2, 3.
  putLittleEndian(block + 4, 4, 0xE4);
  std::uint8_t palette[kBlockTexels][4];
  decodeColours(block, kind, palette);
  const bool dxt1 = kind == Kind::dxt1 || kind == Kind::dxt1Opaque;
  const unsigned colours = dxt1 && c0 <= c1 ? 3 : 4;
  std::uint64_t codes = 0;
  for (unsigned i = 0; i < kBlockTexels; ++i) {
    unsigned code = 0, nearest = ~0u;
    if (transparent && texels[i][3] < 0x80) {
      code = 3;
    } else {
      for (unsigned k = 0; k < colours; ++k) {
        const unsigned d = distance(texels[i], palette[k], 3);
        if (d < nearest) nearest = d, code = k;
      }
    }
    codes |= std::uint64_t(code) << 2 * i;
  }
  putLittleEndian(block + 4, 4, codes);
}

void encodeExplicitAlpha(const std::uint8_t (*texels)[4], std::uint8_t* block) {
  std::uint64_t codes = 0;
  for (unsigned i = 0; i < kBlockTexels; ++i) codes |= std::uint64_t((texels[i][3] * 15u + 127) / 255) << 4 * i;
  putLittleEndian(block, 8, codes);
}

// DXT5: the greatest and least alpha as the ends (eight alphas between),
// each texel the code of the one nearest it.
void encodeInterpolatedAlpha(const std::uint8_t (*texels)[4], std::uint8_t* block) {
  unsigned a0 = 0, a1 = 0xFF;
  for (unsigned i = 0; i < kBlockTexels; ++i) a0 = std::max(a0, unsigned(texels[i][3])), a1 = std::min(a1, unsigned(texels[i][3]));
  block[0] = std::uint8_t(a0);
  block[1] = std::uint8_t(a1);
  std::uint8_t alphas[8] = {std::uint8_t(a0), std::uint8_t(a1)};
  for (unsigned k = 2; k < 8; ++k) alphas[k] = a0 > a1 ? mixed(a0, 8 - k, a1, k - 1) : std::uint8_t(a0);
  std::uint64_t codes = 0;
  for (unsigned i = 0; i < kBlockTexels; ++i) {
    unsigned code = 0, nearest = ~0u;
    for (unsigned k = 0; k < 8; ++k) {
      const unsigned d = unsigned(std::abs(int(texels[i][3]) - int(alphas[k])));
      if (d < nearest) nearest = d, code = k;
    }
    codes |= std::uint64_t(code) << 3 * i;
  }
  putLittleEndian(block + 2, 6, codes);
}

void encodeBlock(const std::uint8_t (*texels)[4], Kind kind, std::uint8_t* block) {
  const bool alphaFirst = kind == Kind::dxt3 || kind == Kind::dxt5;
  encodeColours(texels, kind, alphaFirst ? block + 8 : block);
  if (kind == Kind::dxt3) encodeExplicitAlpha(texels, block);
  if (kind == Kind::dxt5) encodeInterpolatedAlpha(texels, block);
}

}  // namespace

bool isS3TC(GLenum format) { return kindOf(format) != Kind::none; }

std::size_t s3tcBlockBytes(GLenum format) {
  switch (kindOf(format)) {
    case Kind::none: return 0;
    case Kind::dxt1Opaque:
    case Kind::dxt1: return 8;
    case Kind::dxt3:
    case Kind::dxt5: return 16;
  }
  return 0;
}

std::size_t s3tcImageBytes(GLenum format, GLsizei width, GLsizei height) {
  if (width < 0 || height < 0) return 0;
  return blocksAcross(width) * blocksAcross(height) * s3tcBlockBytes(format);
}

namespace {

// Visits the blocks of a width x height image of the format, rows of blocks
// from the first: visit(block, x, y) with the texel at its top-left corner.
template <class Block, class Visit>
void forEachBlock(GLenum format, Block* blocks, GLsizei width, GLsizei height, Visit visit) {
  const std::size_t blockBytes = s3tcBlockBytes(format);
  if (!blockBytes || width <= 0 || height <= 0) return;
  for (std::size_t by = 0; by < blocksAcross(height); ++by)
    for (std::size_t bx = 0; bx < blocksAcross(width); ++bx, blocks += blockBytes) visit(blocks, bx * 4, by * 4);
}

}  // namespace

void decodeS3TC(GLenum format, const std::uint8_t* blocks, GLsizei width, GLsizei height, std::uint8_t* rgba) {
  const Kind kind = kindOf(format);
  const std::size_t w = std::size_t(width), h = std::size_t(height);
  forEachBlock(format, blocks, width, height, [&](const std::uint8_t* block, std::size_t x0, std::size_t y0) {
    std::uint8_t texels[kBlockTexels][4];
    decodeBlock(block, kind, texels);
    // Texels of a block past the image's edge are dropped.
    for (std::size_t y = 0; y < 4 && y0 + y < h; ++y)
      for (std::size_t x = 0; x < 4 && x0 + x < w; ++x) {
        std::uint8_t* out = rgba + ((y0 + y) * w + x0 + x) * 4;
        for (unsigned c = 0; c < 4; ++c) out[c] = texels[y * 4 + x][c];
      }
  });
}

void encodeS3TC(GLenum format, const std::uint8_t* rgba, GLsizei width, GLsizei height, std::uint8_t* blocks) {
  const Kind kind = kindOf(format);
  const std::size_t w = std::size_t(width), h = std::size_t(height);
  forEachBlock(format, blocks, width, height, [&](std::uint8_t* block, std::size_t x0, std::size_t y0) {
    std::uint8_t texels[kBlockTexels][4];
    // Texels of a block past the image's edge repeat the edge's.
    for (std::size_t y = 0; y < 4; ++y)
      for (std::size_t x = 0; x < 4; ++x) {
        const std::size_t from = (std::min(y0 + y, h - 1) * w + std::min(x0 + x, w - 1)) * 4;
        for (unsigned c = 0; c < 4; ++c) texels[y * 4 + x][c] = rgba[from + c];
      }
    encodeBlock(texels, kind, block);
  });
}

}  // namespace Emu
}  // namespace Zorvel
