// The value rules of the accepts stage that read the driver description or
// the records' rules.
#include "emu/accepted.h"

#include <cstdint>

#include "core/context.h"
#include "emu/checks.h"
#include "info/context_info.h"
#include "state/scissor_viewport.h"
#include "util/interleaved.h"

namespace Zorvel {
namespace Emu {
namespace Accepted {

// Both sides are compared as 64-bit signed values, so a negative size stays below the limit and is
// left to the other rules. A limit of 0, where the driver description is absent or does not say,
// puts no size past it.
bool pastLargest(const ZorvelContext& ctx, GLsizei width, GLsizei height) {
  const GLint64 largest = ctx.contextInfo ? GLint64(ctx.contextInfo->maxTextureSize) : 0;
  return largest > 0 && (width > largest || height > largest);
}

bool drawBufferCount(const ZorvelContext& ctx, GLsizei n) {
  // A count of 0 passes, and the cast to unsigned is reached only by a count that is not negative.
  return n >= 0 && std::uint32_t(n) <= advertisedDrawBuffers(ctx);
}

bool framebufferParameterEXT(const ZorvelContext& ctx, GLenum pname) {
  // The subtraction is unsigned, so one comparison tests both ends: with 8 draw buffers,
  // GL_DRAW_BUFFER0 + 7 gives 7 and passes, + 8 fails, and a pname below GL_DRAW_BUFFER0 wraps to
  // a huge value and fails.
  return pname == GL_DRAW_BUFFER || pname == GL_READ_BUFFER || pname - GL_DRAW_BUFFER0 < advertisedDrawBuffers(ctx);
}

bool textureLevel(const ZorvelContext& ctx, GLenum target, GLint level) {
  if (level < 0) return false;
  switch (target) {
    case GL_TEXTURE_RECTANGLE:
    case GL_PROXY_TEXTURE_RECTANGLE:
    case GL_TEXTURE_BUFFER:
    case GL_TEXTURE_2D_MULTISAMPLE:
    case GL_PROXY_TEXTURE_2D_MULTISAMPLE:
    case GL_TEXTURE_2D_MULTISAMPLE_ARRAY:
    case GL_PROXY_TEXTURE_2D_MULTISAMPLE_ARRAY: return level == 0;
    default: break;
  }
  const std::uint32_t largest = ctx.contextInfo ? ctx.contextInfo->maxTextureSize : 0;
  // With a largest size of 16384 (2 to the 14th), level 14 shifts it to 1 and passes, level 15
  // shifts it to 0 and fails. Shifting a 32-bit value by 32 or more is undefined in C++, so the
  // bound on the level is tested first.
  return !largest || (level < 32 && (largest >> level) != 0);
}

namespace {

bool packedType(GLenum type) { return type == GL_INT_2_10_10_10_REV || type == GL_UNSIGNED_INT_2_10_10_10_REV; }

bool takenType(Array array, GLenum type) {
  switch (type) {
    case GL_SHORT:
    case GL_INT: return array != Array::fogCoord;
    case GL_FLOAT:
    case GL_DOUBLE: return array != Array::attribI;
    case GL_HALF_FLOAT: return array != Array::index && array != Array::attribI;
    case GL_BYTE: return array == Array::color || array == Array::normal || array == Array::attribI;
    case GL_UNSIGNED_BYTE: return array == Array::color || array == Array::index || array == Array::attribI;
    case GL_UNSIGNED_SHORT:
    case GL_UNSIGNED_INT: return array == Array::color || array == Array::attribI;
    // Normals pass here although they have no size: taken as one component, they then fail in
    // takenFormat, so the error is that of the combination and not of the type.
    case GL_INT_2_10_10_10_REV:
    case GL_UNSIGNED_INT_2_10_10_10_REV:
      return array == Array::vertex || array == Array::color || array == Array::texCoord || array == Array::normal;
    default: return false;
  }
}

bool takenSize(Array array, GLint size) {
  switch (array) {
    case Array::vertex: return size >= 2 && size <= 4;
    // GL_BGRA arrives in the size argument as an enum, far outside the range of component counts,
    // so it is matched by name.
    case Array::color: return size == 3 || size == 4 || size == GL_BGRA;
    case Array::texCoord:
    case Array::attribI: return size >= 1 && size <= 4;
    default: return true;
  }
}

bool takenFormat(GLint size, GLenum type) {
  // GL_BGRA with GL_FLOAT fails here; size 3 with a packed type passes this line and fails the
  // next.
  if (size == GL_BGRA && type != GL_UNSIGNED_BYTE && !packedType(type)) return false;
  return !packedType(type) || size == 4 || size == GL_BGRA;
}

}  // namespace

bool arrayAttribute(const ZorvelContext& ctx, GLuint index) {
  return layersOwn(ctx) || index < advertisedGenericAttributes(ctx);
}

bool arrayStride(const ZorvelContext& ctx, GLsizei stride) { return layersOwn(ctx) || stride >= 0; }

bool arrayType(const ZorvelContext& ctx, Array array, GLenum type) { return layersOwn(ctx) || takenType(array, type); }

bool arraySize(const ZorvelContext& ctx, Array array, GLint size) { return layersOwn(ctx) || takenSize(array, size); }

bool arrayFormat(const ZorvelContext& ctx, GLint size, GLenum type) { return layersOwn(ctx) || takenFormat(size, type); }

bool interleavedFormat(const ZorvelContext& ctx, GLenum format) {
  // Accepts just the formats interleavedLayout has a layout for, so the rule needs no list of its
  // own.
  return layersOwn(ctx) || interleavedLayout(format) != nullptr;
}

bool viewportRange(GLuint first, GLsizei count) { return State::rangeFits(first, count); }

bool proxyTarget(GLenum target) {
  switch (target) {
    case GL_PROXY_TEXTURE_1D:
    case GL_PROXY_TEXTURE_2D:
    case GL_PROXY_TEXTURE_3D:
    case GL_PROXY_TEXTURE_1D_ARRAY:
    case GL_PROXY_TEXTURE_2D_ARRAY:
    case GL_PROXY_TEXTURE_RECTANGLE:
    case GL_PROXY_TEXTURE_CUBE_MAP:
    case GL_PROXY_TEXTURE_CUBE_MAP_ARRAY:
    case GL_PROXY_TEXTURE_2D_MULTISAMPLE:
    case GL_PROXY_TEXTURE_2D_MULTISAMPLE_ARRAY: return true;
    default: return false;
  }
}

namespace {

// Whether the emulator that keeps the textures' targets is consulted, by the
// names it keeps them by: the object-name emulator, whichever others run,
// keeps the application's, which only its level sees; without it the
// sampler-object emulator keeps the driver's, which are then the
// application's.
bool targetsKept(const ZorvelContext& ctx) {
  // Where the object-name emulator is present its level alone decides: a call from below it gets
  // false even if the sampler-object emulator is there too.
  if (ctx.emulatorsPresent & presentObj) return consulted(&ctx) >= levelObj;
  return (ctx.emulatorsPresent & presentSo) && consulted(&ctx) >= levelSo;
}

}  // namespace

// A target that names no texture target is the other rules' (or the
// driver's) to refuse, with GL_INVALID_ENUM.
bool namedTextureTarget(ZorvelContext& ctx, GLuint texture, GLenum target) {
  // Texture 0 has to pass before the proxy test, or a proxy named in GL's own way would be
  // refused.
  if (!texture) return true;
  if (proxyTarget(target)) return false;
  const GLenum binding = textureBindingOf(target);
  if (!binding || !targetsKept(ctx)) return true;
  // Stays 0 if the query writes nothing, which the return below takes as a texture without a
  // target yet.
  GLint kept = 0;
  throughEmulation<Slot::glGetTextureParameteriv>(&ctx)(texture, GL_TEXTURE_TARGET, &kept);
  // Bindings are compared, not targets, so GL_TEXTURE_CUBE_MAP_POSITIVE_X matches a texture kept
  // as GL_TEXTURE_CUBE_MAP, while GL_TEXTURE_2D does not.
  return kept == 0 || textureBindingOf(GLenum(kept)) == binding;
}

}  // namespace Accepted
}  // namespace Emu
}  // namespace Zorvel
