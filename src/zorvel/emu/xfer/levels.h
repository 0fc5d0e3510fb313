#pragma once
// The records the pixel-transfer emulator keeps of each image (a level, or a
// cube-map face's level): how the layer holds it, which every upload into it
// reads, its size, and what the level queries (glGetTexLevelParameter* and
// their named and unit forms) answer of it, which an ES 2.0 driver cannot be
// asked; and whether a proxy definition, which the driver lacks, would fit,
// judged by the driver's largest sizes and the formats the layer holds.
#include "generated/gl_types.gen.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {
namespace XferLevels {

// The components a level query answers the size in bits of.
enum Component {
  redBits,
  greenBits,
  blueBits,
  alphaBits,
  luminanceBits,
  intensityBits,
  depthBits,
  stencilBits,
  kComponents
};

// How the layer holds one image (a level, or a cube-map face's level), as
// its definition left it, which every upload into it reads.
struct Held {
  // The internal format as the uploads into it read it: the sRGB or
  // compressed format where the driver holds a plain one; 0 when unknown.
  GLenum internalFormat = 0;
  // On ES 2.0, the pixel format the definition was sent in, which the
  // driver made the image's internal format and which every later upload
  // must come in; 0 when unknown or on another profile.
  GLenum sentFormat = 0;
  // With it, the type the definition was sent in; whether the driver holds
  // the sized internal format, which takes only its own pairs; whether the
  // image is an intensity one, held as luminance-alpha with both channels
  // equal; and whether it is a red-green one a driver without
  // GL_EXT_texture_rg holds as luminance-alpha, green as alpha.
  GLenum sentType = 0;
  bool sized = false;
  bool intensity = false;
  bool redGreen = false;
  bool compressed = false;  // defined from compressed data
};

// One level of one image of a texture: its size, what a level query
// answers of it (the internal format as GL answers it, and the components
// and compression of what the layer holds it in), and how it is held.
struct Size {
  GLsizei width = 0, height = 0;
  GLenum internalFormat = 0;
  unsigned char bits[kComponents] = {};
  bool floats = false;  // its colours held as floating-point values
  // What the queries answer of its compression: compressed where the
  // driver holds blocks, and where the application gave an S3TC format
  // the layer holds decoded (as GL, it answers the format asked for); and
  // the bytes of the level's own blocks.
  bool answersCompressed = false;
  GLsizei compressedSize = 0;
  Held held;
  // Held as compressed blocks: defined from them, and sent in no pixel
  // format.
  bool heldAsBlocks() const { return held.compressed && !held.sentFormat; }
};

// The level a definition of that size defines, as the queries answer it:
// the internal format the application gave (a generic compressed one as
// its base format, the layer holding it uncompressed), and the components
// and compression of what the definition holds it in (`held`, which the
// level keeps). `compressedSize`: the bytes of its blocks, where the
// driver holds them.
Size levelOf(const Held& held, GLenum asked, GLsizei width, GLsizei height, GLsizei compressedSize);

// The bytes of the blocks of a level of its own size and internal format, as
// the queries answer them of one the layer holds decoded (0 for a format of
// no blocks).
GLsizei blocksSizeOf(const Size& level);

// Whether a proxy definition of an image held as `held` would fit, the
// driver's largest size for the target being `largest` (0: unknown, no
// limit). No driver call.
bool proxyFits(const ZorvelContext& ctx, GLint largest, GLenum target, GLint level, const Held& held, GLsizei width,
               GLsizei height, GLint border);

// What a level query answers of a level (null: none defined, which answers
// as GL's initial state of an image). The compressed image size of a level
// not held compressed, or of a proxy, is GL's GL_INVALID_OPERATION, writing
// nothing. For GLint and GLfloat.
template <class T>
void answer(ZorvelContext* ctx, const Size* level, bool proxy, GLenum pname, T* params);

}  // namespace XferLevels
}  // namespace Emu
}  // namespace Zorvel
