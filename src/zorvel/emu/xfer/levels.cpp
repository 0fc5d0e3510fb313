#include "emu/xfer/levels.h"

#include <initializer_list>

#include "core/context.h"
#include "emu/engine.h"
#include "emu/internal_formats.h"
#include "emu/xfer/s3tc.h"
#include "info/context_info.h"

namespace Zorvel {
namespace Emu {
namespace XferLevels {

namespace {

bool hasExtension(const ZorvelContext& ctx, const char* name) {
  return ContextInfo::stringSetFind(ctx.contextInfo->extensionSet, name);
}

void setBits(Size& level, std::initializer_list<Component> components, unsigned char bits) {
  for (Component c : components) level.bits[c] = bits;
}

// The bits of each channel of a pixel of that type, as the driver holds it.
unsigned char channelBits(GLenum type) {
  switch (type) {
    case GL_FLOAT: return 32;
    case GL_HALF_FLOAT:
    case GL_HALF_FLOAT_OES: return 16;
    default: return 8;
  }
}

// The colours of S3TC blocks are 5-6-5 pairs of which each texel takes a
// mixture; desktop GL answers 4 bits of each, and of the alpha of DXT3 and
// DXT5 (DXT1's is one bit).
void blockBits(GLenum format, Size& level) {
  if (!isS3TC(format)) return;
  setBits(level, {redBits, greenBits, blueBits}, 4);
  const bool dxt1 = format == GL_COMPRESSED_RGB_S3TC_DXT1_EXT || format == GL_COMPRESSED_SRGB_S3TC_DXT1_EXT;
  const bool dxt1Alpha =
      format == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT || format == GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT;
  if (!dxt1) level.bits[alphaBits] = dxt1Alpha ? 1 : 4;
}

// The component sizes of what the driver holds a level in, named by the
// channels the texture has: an intensity one held as luminance-alpha has
// intensity, a red-green one held so red and green.
void heldBits(const Held& t, Size& level) {
  if (t.compressed && !t.sentFormat) return blockBits(t.internalFormat, level);
  const GLenum type = t.sentType;
  const unsigned char bits = channelBits(type);
  level.floats = bits > 8;
  switch (t.sentFormat) {
    case GL_RGBA:
    case GL_SRGB_ALPHA:
      if (t.sized || type == GL_UNSIGNED_SHORT_5_5_5_1) {
        setBits(level, {redBits, greenBits, blueBits}, 5);
        level.bits[alphaBits] = 1;
      } else {
        setBits(level, {redBits, greenBits, blueBits, alphaBits},
                type == GL_UNSIGNED_SHORT_4_4_4_4 ? 4 : bits);
      }
      return;
    case GL_RGB:
    case GL_SRGB:
      if (type == GL_UNSIGNED_SHORT_5_6_5) {
        setBits(level, {redBits, blueBits}, 5);
        level.bits[greenBits] = 6;
      } else {
        setBits(level, {redBits, greenBits, blueBits}, bits);
      }
      return;
    case GL_LUMINANCE: return setBits(level, {luminanceBits}, bits);
    case GL_LUMINANCE_ALPHA:
      if (t.intensity) return setBits(level, {intensityBits}, bits);
      if (t.redGreen) return setBits(level, {redBits, greenBits}, bits);
      return setBits(level, {luminanceBits, alphaBits}, bits);
    case GL_ALPHA: return setBits(level, {alphaBits}, bits);
    case GL_RED: return setBits(level, {redBits}, bits);
    case GL_RG: return setBits(level, {redBits, greenBits}, bits);
    case GL_DEPTH_COMPONENT: return setBits(level, {depthBits}, type == GL_UNSIGNED_SHORT ? 16 : 32);
    case GL_DEPTH_STENCIL:
      level.bits[stencilBits] = 8;
      return setBits(level, {depthBits}, 24);
    default: return;
  }
}

// The generic compressed formats, which GL lets an implementation hold
// uncompressed, as the layer holds them: GL then answers their base format.
bool genericCompressed(GLenum format) {
  switch (format) {
    case GL_COMPRESSED_ALPHA:
    case GL_COMPRESSED_LUMINANCE:
    case GL_COMPRESSED_LUMINANCE_ALPHA:
    case GL_COMPRESSED_INTENSITY:
    case GL_COMPRESSED_RGB:
    case GL_COMPRESSED_RGBA:
    case GL_COMPRESSED_RED:
    case GL_COMPRESSED_RG:
    case GL_COMPRESSED_SRGB:
    case GL_COMPRESSED_SRGB_ALPHA:
    case GL_COMPRESSED_SLUMINANCE:
    case GL_COMPRESSED_SLUMINANCE_ALPHA: return true;
    default: return false;
  }
}

// Whether the driver holds a texture as the record says it is held: in a
// format an ES 2.0 driver takes (depth ones with its depth textures), or
// as S3TC blocks, decoded or not.
bool heldByDriver(const ZorvelContext& ctx, const Held& t) {
  if (t.compressed) return isS3TC(t.internalFormat);
  switch (t.sentFormat) {
    case GL_RGBA:
    case GL_RGB:
    case GL_LUMINANCE:
    case GL_LUMINANCE_ALPHA:
    case GL_ALPHA:
    case GL_SRGB:
    case GL_SRGB_ALPHA:
    case GL_RED:
    case GL_RG: return true;
    case GL_DEPTH_COMPONENT: return hasExtension(ctx, "GL_OES_depth_texture");
    case GL_DEPTH_STENCIL: return ctx.contextInfo->gl_oes_packed_depth_stencil;
    default: return false;
  }
}

// The pnames of the component sizes and types, by component.
bool sizeOf(GLenum pname, Component& c) {
  switch (pname) {
    case GL_TEXTURE_RED_SIZE: c = redBits; return true;
    case GL_TEXTURE_GREEN_SIZE: c = greenBits; return true;
    case GL_TEXTURE_BLUE_SIZE: c = blueBits; return true;
    case GL_TEXTURE_ALPHA_SIZE: c = alphaBits; return true;
    case GL_TEXTURE_LUMINANCE_SIZE: c = luminanceBits; return true;
    case GL_TEXTURE_INTENSITY_SIZE: c = intensityBits; return true;
    case GL_TEXTURE_DEPTH_SIZE: c = depthBits; return true;
    case GL_TEXTURE_STENCIL_SIZE: c = stencilBits; return true;
    default: return false;
  }
}

bool typeOf(GLenum pname, Component& c) {
  switch (pname) {
    case GL_TEXTURE_RED_TYPE: c = redBits; return true;
    case GL_TEXTURE_GREEN_TYPE: c = greenBits; return true;
    case GL_TEXTURE_BLUE_TYPE: c = blueBits; return true;
    case GL_TEXTURE_ALPHA_TYPE: c = alphaBits; return true;
    case GL_TEXTURE_LUMINANCE_TYPE: c = luminanceBits; return true;
    case GL_TEXTURE_INTENSITY_TYPE: c = intensityBits; return true;
    case GL_TEXTURE_DEPTH_TYPE: c = depthBits; return true;
    default: return false;
  }
}

}  // namespace

GLsizei blocksSizeOf(const Size& level) {
  return blocksImageSize(blocksOf(level.internalFormat), level.width, level.height);
}

Size levelOf(const Held& held, GLenum asked, GLsizei width, GLsizei height, GLsizei compressedSize) {
  Size level;
  level.width = width;
  level.height = height;
  level.internalFormat = genericCompressed(asked) ? driverFormatOf(asked) : asked;
  level.held = held;
  level.answersCompressed = level.heldAsBlocks() || isS3TC(asked);
  if (level.answersCompressed) level.compressedSize = level.heldAsBlocks() ? compressedSize : blocksSizeOf(level);
  heldBits(held, level);
  return level;
}

// Whether a texture would fit: a 2D texture or cube map (of square faces;
// the layer holds no 1D, 3D, array or rectangle textures) without a border
// (ES 2.0 has none), of a format the driver holds, whose level lies within
// the driver's largest size for the target.
bool proxyFits(const ZorvelContext& ctx, GLint largest, GLenum target, GLint level, const Held& held, GLsizei width,
               GLsizei height, GLint border) {
  const bool cubeMap = target == GL_PROXY_TEXTURE_CUBE_MAP;
  if ((target != GL_PROXY_TEXTURE_2D && !cubeMap) || border != 0 || !heldByDriver(ctx, held)) return false;
  if (cubeMap && width != height) return false;
  return !largest || (width <= (largest >> level) && height <= (largest >> level));
}

// What a query answers of a level (null: none defined, which answers as
// GL's initial state of an image: 0, the internal format GL_RGBA). The
// compressed image size of a level not held compressed, or of a proxy, is
// GL's GL_INVALID_OPERATION, writing nothing.
template <class T>
void answer(ZorvelContext* ctx, const Size* level, bool proxy, GLenum pname, T* params) {
  static const Size kNone = [] {
    Size none;
    none.internalFormat = GL_RGBA;
    return none;
  }();
  const Size& l = level ? *level : kNone;
  Component c = redBits;
  GLint value = 0;
  if (sizeOf(pname, c)) {
    value = l.bits[c];
  } else if (typeOf(pname, c)) {
    const bool floats = l.floats && c != depthBits;
    value = !l.bits[c] ? GL_NONE : floats ? GL_FLOAT : GL_UNSIGNED_NORMALIZED;
  } else {
    switch (pname) {
      case GL_TEXTURE_WIDTH: value = l.width; break;
      case GL_TEXTURE_HEIGHT: value = l.height; break;
      case GL_TEXTURE_DEPTH: value = level ? 1 : 0; break;
      case GL_TEXTURE_INTERNAL_FORMAT: value = GLint(l.internalFormat); break;
      case GL_TEXTURE_COMPRESSED: value = l.answersCompressed ? 1 : 0; break;
      case GL_TEXTURE_FIXED_SAMPLE_LOCATIONS: value = 1; break;
      case GL_TEXTURE_COMPRESSED_IMAGE_SIZE:
        if (!level || !l.answersCompressed || proxy) return leaveTextureError(ctx, GL_INVALID_OPERATION);
        value = l.compressedSize;
        break;
      default: break;  // no border, samples, shared exponent or buffer
    }
  }
  if (params) params[0] = T(value);
}

template void answer<GLint>(ZorvelContext*, const Size*, bool, GLenum, GLint*);
template void answer<GLfloat>(ZorvelContext*, const Size*, bool, GLenum, GLfloat*);

}  // namespace XferLevels
}  // namespace Emu
}  // namespace Zorvel
