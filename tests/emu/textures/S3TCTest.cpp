// The S3TC blocks the pixel-transfer emulator encodes from pixels, for a
// level of a texture whose other levels the driver holds as blocks: blocks
// of one or two colours 5-6-5 holds (and, with alpha, of the alphas each
// format keeps) decode to the very texels they were encoded from, in images
// of whole blocks and of blocks past the edge.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "emu/xfer/s3tc.h"

namespace Zorvel {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Case {
  GLenum format;
  // The alphas of the two texels a block takes turns with: what the format
  // keeps of them (DXT1 with alpha keeps transparent black, DXT3 steps of
  // 17, DXT5 any two).
  std::uint8_t alphas[2];
  bool transparentBlack;
};

const Case kCases[] = {
    {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, {255, 255}, false},
    {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, {255, 0}, true},
    {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, {34, 221}, false},
    {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, {200, 40}, false},
    {GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, {255, 0}, false},
};

// Texels of two colours 5-6-5 holds in every block, another pair in each
// block, taking turns along rows and columns.
Bytes twoColourTexels(const Case& c, GLsizei width, GLsizei height) {
  const std::uint8_t colours[3][3] = {{255, 0, 132}, {0, 130, 255}, {66, 255, 8}};
  Bytes texels;
  for (GLsizei y = 0; y < height; ++y)
    for (GLsizei x = 0; x < width; ++x) {
      const int block = x / 4 + y / 4, second = (x + y) % 2;
      const std::uint8_t* colour = colours[(block + second) % 3];
      const std::uint8_t alpha = c.alphas[second];
      const bool black = c.transparentBlack && alpha == 0;
      texels.insert(texels.end(), {black ? std::uint8_t(0) : colour[0], black ? std::uint8_t(0) : colour[1],
                                   black ? std::uint8_t(0) : colour[2], alpha});
    }
  return texels;
}

TEST(S3TCEncoding, KeepsBlocksOfTwoColoursAndTheirAlphas) {
  for (const Case& c : kCases)
    for (const auto& [width, height] : {std::pair{8, 4}, std::pair{6, 5}, std::pair{1, 2}}) {
      SCOPED_TRACE(testing::Message() << std::hex << c.format << std::dec << " " << width << " x " << height);
      const Bytes texels = twoColourTexels(c, width, height);
      Bytes blocks(Emu::s3tcImageBytes(c.format, width, height));
      Emu::encodeS3TC(c.format, texels.data(), width, height, blocks.data());
      Bytes decoded(texels.size());
      Emu::decodeS3TC(c.format, blocks.data(), width, height, decoded.data());
      EXPECT_EQ(decoded, texels);
    }
}

}  // namespace
}  // namespace Zorvel
