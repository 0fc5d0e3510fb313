#pragma once
// What the emulators share of texture internal formats: which ones GL
// defines, and how storage defines the levels of each, which the storage
// emulator defines and the pixel-transfer emulator records, from one table
// so that the two agree.
#include "generated/gl_types.gen.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {

// Whether GL defines a texture image of the internal format
// (glTexImage1D/2D/3D and their named forms; GL_INVALID_VALUE otherwise):
// GL 1.1's component counts 1 to 4 and every base, sized, sRGB,
// floating-point, integer, signed, depth and compressed format of GL 4.0
// and of the extensions the layer takes, so that nothing that draws is
// refused.
bool imageInternalFormat(GLint internalformat);
// The same for a copy from the framebuffer (glCopyTexImage1D/2D and their
// named forms; GL_INVALID_ENUM otherwise), which takes no component count.
bool copyInternalFormat(GLint internalformat);

// How storage defines every level of a texture of an internal format, by an
// ordinary definition without data: the pixel format and type (GL refuses
// a format that does not fit the internal format), the internal format the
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
