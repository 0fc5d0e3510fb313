#pragma once
// The S3TC formats, the sizes of their blocks, and the blocks decoded to the
// texels GL samples from them: for a texture of an S3TC format that the
// pixel-transfer emulator holds uncompressed (storage, a definition from
// pixels, a copy, or one whose levels it generates), whose driver holds no
// blocks to take compressed data into.
#include <cstddef>
#include <cstdint>

#include "generated/gl_types.gen.h"

namespace Zorvel {
namespace Emu {

// Whether the format is one of the S3TC ones (DXT1, with alpha or without,
// DXT3 and DXT5, sRGB or not).
bool isS3TC(GLenum format);

// Bytes of one 4 x 4 block of an S3TC format (8 for the DXT1 ones, 16 for
// DXT3 and DXT5, sRGB or not); 0 for any other format.
std::size_t s3tcBlockBytes(GLenum format);

// Bytes of the blocks of a width x height image of an S3TC format, a block
// for every 4 x 4 texels or part of them; 0 for another format or a size
// below 0.
std::size_t s3tcImageBytes(GLenum format, GLsizei width, GLsizei height);

// Decodes the blocks of a width x height image of an S3TC format (rows of
// blocks from the first, s3tcImageBytes of them) into `rgba`, width x height
// RGBA bytes, row after row. Colours come as encoded: the texels of an sRGB
// format are decoded from sRGB as any upload into such a texture is.
void decodeS3TC(GLenum format, const std::uint8_t* blocks, GLsizei width, GLsizei height, std::uint8_t* rgba);

// The reverse: width x height RGBA bytes encoded into the blocks of an S3TC
// format (s3tcImageBytes of them), for a level from pixels of a texture
// whose other levels the driver holds as blocks. Each block's end colours
// are two of its texels, so that a block of one or two colours 5-6-5 holds
// keeps them.
void encodeS3TC(GLenum format, const std::uint8_t* rgba, GLsizei width, GLsizei height, std::uint8_t* blocks);

}  // namespace Emu
}  // namespace Zorvel
