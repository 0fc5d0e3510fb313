#pragma once
// What the level queries (glGetTexLevelParameter* and their named and unit
// forms) answer of the levels the pixel-transfer emulator records, which an
// ES 2.0 driver cannot be asked, and the proxy definitions, which it lacks:
// a proxy is judged here, by the driver's largest sizes and the formats the
// layer holds, and its level kept for the queries of this context.
#include "emu/xfer/xfer.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {

// The level a definition of that size defines, as the queries answer it:
// the internal format the application gave (a generic compressed one as
// its base format, the layer holding it uncompressed), and the components
// and compression of what the definition holds it in (`held`, which the
// level keeps). `compressedSize`: the bytes of its blocks, where the
// driver holds them.
Xfer::Size levelOf(const Xfer::Held& held, GLenum asked, GLsizei width, GLsizei height, GLsizei compressedSize);

// The bytes of the blocks of a level of its own size and internal format, as
// the queries answer them of one the layer holds decoded (0 for a format of
// no blocks).
GLsizei blocksSizeOf(const Xfer::Size& level);

// A proxy definition of an image held as `held` says: GL's errors for what
// no definition takes (a border past 1, a negative size, a level past the
// chain), else the proxy's level as it would be defined, or none where the
// texture would not fit. No driver call.
void DefineProxy(ZorvelContext* ctx, GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                 GLint border, const Xfer::Held& held, GLsizei compressedSize);

}  // namespace Emu
}  // namespace Zorvel
