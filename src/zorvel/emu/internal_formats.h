#pragma once
// What the emulators share of texture internal formats: which ones GL
// defines, how a texture of each is held, and how storage defines the
// levels of each, which the storage emulator defines and the pixel-transfer
// emulator records, from one table so that the definitions, the storage and
// the records agree.
#include "generated/gl_types.gen.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {

// Whether GL defines a texture image of the internal format
// (glTexImage1D/2D/3D and their named forms; GL_INVALID_VALUE otherwise):
// GL 1.1's component counts 1 to 4 and every base, sized, sRGB,
// floating-point, integer, signed, depth and compressed format of GL 4.0
// and of the desktop extensions the layer takes, as desktop GL defines
// them. A name only ES or an extension the layer does not advertise
// defines is refused, as desktop GL refuses it, though the driver below
// might take it.
bool imageInternalFormat(GLint internalformat);
// The same for a copy from the framebuffer (glCopyTexImage1D/2D and their
// named forms; GL_INVALID_ENUM otherwise), which takes no component count.
bool copyInternalFormat(GLint internalformat);
// Whether GL takes images of the internal format only as compressed blocks
// (or storage): the ETC2, EAC and ASTC formats, into which GL compresses no
// pixels, so that a definition from pixels or a copy is GL_INVALID_OPERATION.
bool blocksOnlyFormat(GLint internalformat);
// Whether the internal format is a floating-point one, which keeps the
// values of float data as they are; GL clamps them to 0…1 in every other.
bool floatingPointFormat(GLint internalformat);

// The blocks a compressed format holds its texels in: texels across and
// down each block, and its bytes; all 0 for a format of none.
struct Blocks {
  GLsizei width = 0, height = 0, bytes = 0;
};
// The blocks of a specific compressed format GL defines (S3TC, RGTC, LATC,
// BPTC, FXT1, ETC2, EAC, ASTC): those a definition or sub-image from blocks
// names, and the only formats it takes (a generic compressed format names
// no blocks: GL_INVALID_ENUM).
Blocks blocksOf(GLenum internalformat);
// The blocks a texture of the internal format is held in, whose edges a
// sub-image from pixels keeps to: a specific format's, and those of the
// generic formats desktop GL compresses (Mesa's: red, red-green, RGB, RGBA,
// luminance, luminance-alpha and their sRGB forms, in blocks of 4 x 4; not
// alpha, intensity or sLuminance, which it holds uncompressed).
Blocks heldBlocksOf(GLenum internalformat);
// The bytes of the blocks of a width x height image; 0 for a negative size.
GLsizei blocksImageSize(const Blocks& blocks, GLsizei width, GLsizei height);

// How a texture of a colour internal format is held, from one table for
// every emulator that defines or records one. Its base format (alpha,
// luminance, luminance-alpha, intensity, RGB, RGBA, red, red-green), for the
// legacy component counts and every base, sized, sRGB, sLuminance, generic
// compressed, S3TC, FXT1, RGTC, LATC, BPTC, floating-point and signed colour
// format; 0 for one of other channels (depth and integer ones, which an ES
// 2.0 definition takes in its data's format) and for ETC2, EAC and ASTC,
// which GL defines only from blocks.
GLenum driverFormatOf(GLenum internalformat);
// The base format of an ASTC format (RGBA, of every block size, sRGB or
// not), which a texture holds as the driver takes its blocks; 0 for any
// other format.
GLenum astcBaseFormat(GLenum internalformat);
// The format the driver holds a texture of that base format in: its own, an
// intensity one's luminance-alpha, and on ES 2.0 without GL_EXT_texture_rg a
// red one's luminance and a red-green one's luminance-alpha (whose channels
// the pixel-transfer emulator's record names).
GLenum heldFormat(const ZorvelContext& ctx, GLenum base);
// The format a texture of an sRGB internal format is held in on an ES 2.0
// driver with GL_EXT_sRGB (GL_SRGB or GL_SRGB_ALPHA); `format`, the format
// it would have as a plain one, for every other internal format or driver,
// and for the sLuminance formats on every driver (ES has none).
GLenum srgbHeldFormat(const ZorvelContext& ctx, GLenum internalformat, GLenum format);

// How storage defines every level of a texture of an internal format, by an
// ordinary definition without data: the pixel format and type (GL refuses
// a format that does not fit the internal format: a colour one's held
// format, as above, in bytes; depth in a type of its own; any other format
// RGBA bytes), the internal format the
// definition names (on ES 2.0, which takes only unsized formats, the pixel
// format; GL_INTENSITY for an intensity texture held as luminance-alpha),
// and what the pixel-transfer emulator's record of such a texture says of
// its channels: an intensity one held as luminance-alpha, or a red-green one
// held so by a driver without GL_EXT_texture_rg.
struct StorageLevels {
  GLint internal;
  GLenum format, type;
  bool intensity, redGreen;
};
StorageLevels storageLevelsOf(const ZorvelContext& ctx, GLenum internalformat);

}  // namespace Emu
}  // namespace Zorvel
