#pragma once
// The value rules of the arguments GL refuses, which the accepts stage of
// the routing rows tests (gen/data/emu_routes_accepted.txt) beside the enum
// lists of gen/data/emu_accepted_lists.txt. A call GL refuses changes
// nothing, so no emulator may record it: a record that kept the refused
// value would hand it back to the driver at the next pop, which would raise
// the error again there.
//
// Each rule is true for what GL accepts. A vector parameter is read at its
// first value; a null vector is accepted (no record reads it). A value that
// compares with nothing (NaN) passes, as it passes GL's own comparisons,
// but where GL rounds the value to an integer first (the level range).
#include "emu/engine.h"
#include "emu/internal_formats.h"
#include "generated/gl_types.gen.h"

namespace Zorvel {
namespace Emu {
namespace Accepted {

// The first value of a parameter call, widened: false when there is none.
template <class T>
bool firstValue(T param, double& out) {
  out = double(param);
  return true;
}
template <class T>
bool firstValue(const T* params, double& out) {
  if (!params) return false;
  out = double(params[0]);
  return true;
}

// An enum given as a parameter value, as GL reads it from a float: truncated.
inline GLenum enumValue(double value) {
  return value >= 0.0 && value < 4294967296.0 ? GLenum(value) : GLenum(0);
}

// GL_SPOT_EXPONENT in [0, 128], GL_SPOT_CUTOFF in [0, 90] or 180, the
// attenuations not negative (GL_INVALID_VALUE otherwise).
template <class T>
bool lightValue(GLenum pname, T param) {
  double v = 0;
  if (!firstValue(param, v)) return true;
  switch (pname) {
    case GL_SPOT_EXPONENT: return !(v < 0.0 || v > 128.0);
    case GL_SPOT_CUTOFF: return !((v < 0.0 || v > 90.0) && v != 180.0);
    case GL_CONSTANT_ATTENUATION:
    case GL_LINEAR_ATTENUATION:
    case GL_QUADRATIC_ATTENUATION: return !(v < 0.0);
    default: return true;
  }
}

// GL_LIGHT_MODEL_COLOR_CONTROL is one of its two enums (GL_INVALID_ENUM).
template <class T>
bool lightModelEnum(GLenum pname, T param) {
  double v = 0;
  if (pname != GL_LIGHT_MODEL_COLOR_CONTROL || !firstValue(param, v)) return true;
  const GLenum control = enumValue(v);
  return control == GL_SINGLE_COLOR || control == GL_SEPARATE_SPECULAR_COLOR;
}

// GL_SHININESS in [0, 128] (GL_INVALID_VALUE).
template <class T>
bool materialValue(GLenum pname, T param) {
  double v = 0;
  if (pname != GL_SHININESS || !firstValue(param, v)) return true;
  return !(v < 0.0 || v > 128.0);
}

// GL_FOG_MODE and GL_FOG_COORD_SRC are among their enums (GL_INVALID_ENUM).
template <class T>
bool fogEnum(GLenum pname, T param) {
  double v = 0;
  if (!firstValue(param, v)) return true;
  const GLenum e = enumValue(v);
  switch (pname) {
    case GL_FOG_MODE: return e == GL_LINEAR || e == GL_EXP || e == GL_EXP2;
    case GL_FOG_COORD_SRC: return e == GL_FOG_COORD || e == GL_FRAGMENT_DEPTH;
    default: return true;
  }
}

// GL_FOG_DENSITY not negative (GL_INVALID_VALUE).
template <class T>
bool fogValue(GLenum pname, T param) {
  double v = 0;
  if (pname != GL_FOG_DENSITY || !firstValue(param, v)) return true;
  return !(v < 0.0);
}

// The sizes not negative, GL_POINT_SPRITE_COORD_ORIGIN one of its two
// corners (GL_INVALID_VALUE, as for the sizes).
template <class T>
bool pointParameterValue(GLenum pname, T param) {
  double v = 0;
  if (!firstValue(param, v)) return true;
  switch (pname) {
    case GL_POINT_SIZE_MIN:
    case GL_POINT_SIZE_MAX:
    case GL_POINT_FADE_THRESHOLD_SIZE: return !(v < 0.0);
    case GL_POINT_SPRITE_COORD_ORIGIN: return enumValue(v) == GL_LOWER_LEFT || enumValue(v) == GL_UPPER_LEFT;
    default: return true;
  }
}

// A call the layer makes itself below the fixed-function emulator, which
// maps the arrays onto generic attributes and draws from them: GL's rules
// for the application's calls do not judge it. (Inside a glBegin/glEnd
// pair the application's calls GL refuses there never reach an emulator:
// the chain's walks inside a pair refuse them.)
inline bool layersOwn(const ZorvelContext& ctx) { return consulted(&ctx) < levelIff; }

// The arrays of the pointer calls, by the rules GL judges their formats by
// (the secondary colour's are the colour's; attribI is glVertexAttribIPointer's).
enum class Array { vertex, color, texCoord, normal, fogCoord, index, attribI };

// A pointer call of the application, as GL judges it after the index of a
// generic attribute (below the GL_MAX_VERTEX_ATTRIBS the layer answers,
// GL_INVALID_VALUE): the stride not negative (GL_INVALID_VALUE), the type
// one the array takes (GL_INVALID_ENUM), the size (GL_INVALID_VALUE), and
// the two together (GL_INVALID_OPERATION: a packed type takes four
// components or GL_BGRA, GL_BGRA unsigned bytes or a packed type). The
// arrays without a size are judged as of one component, so their packed
// types are refused, as Mesa's desktop GL refuses them. The layer's own
// calls below the fixed-function emulator, which maps the arrays onto
// generic attributes, pass.
bool arrayAttribute(const ZorvelContext& ctx, GLuint index);
bool arrayStride(const ZorvelContext& ctx, GLsizei stride);
bool arrayType(const ZorvelContext& ctx, Array array, GLenum type);
bool arraySize(const ZorvelContext& ctx, Array array, GLint size);
bool arrayFormat(const ZorvelContext& ctx, GLint size, GLenum type);
// One of the fourteen formats of glInterleavedArrays (GL_INVALID_ENUM).
bool interleavedFormat(const ZorvelContext& ctx, GLenum format);

// A texture image wider or higher than the driver's largest texture is
// the filter's to refuse: it leaves GL's error without the driver seeing
// the call (Mesa's driver crashes on some), so the rules of the other
// arguments leave it to the filter.
bool pastLargest(const ZorvelContext& ctx, GLsizei width, GLsizei height);

// The target a direct-state-access call names its texture by, the one the
// texture has (GL_INVALID_OPERATION): a texture takes its target at its
// first bind or named use and keeps it (a cube map's face names the cube
// map), and a proxy is none's (GL names a proxy by texture 0 alone). Asked,
// as GL_TEXTURE_TARGET, of the object-name emulator, which keeps the
// targets by the application's names, or without it of the sampler-object
// emulator, while it is consulted; otherwise (the layer's own calls below
// it), and for texture 0 or a texture without a target yet, the target is
// taken.
bool namedTextureTarget(ZorvelContext& ctx, GLuint texture, GLenum target);

// Whether a target is one of GL's proxy targets, which name no texture.
bool proxyTarget(GLenum target);

// A count of draw buffers GL takes: not negative and no more than the
// GL_MAX_DRAW_BUFFERS the layer answers (GL_INVALID_VALUE).
bool drawBufferCount(const ZorvelContext& ctx, GLsizei n);

// What glGetFramebufferParameterivEXT answers (GL_INVALID_ENUM): the draw
// and read buffers, and draw buffer i below GL_MAX_DRAW_BUFFERS.
bool framebufferParameterEXT(const ZorvelContext& ctx, GLenum pname);

// A level a texture of `target` may have (GL_INVALID_VALUE): level 0 alone
// for the targets without mipmaps (rectangle, buffer and multisample
// textures and their proxies), otherwise one of the levels of the largest
// texture the driver takes (GL_MAX_TEXTURE_SIZE), any level not negative
// where the driver did not say.
bool textureLevel(const ZorvelContext& ctx, GLenum target, GLint level);

// An array of viewport entries (depth ranges, viewports, scissor boxes)
// within the 16 viewports the records keep, the records' own rule
// (GL_INVALID_VALUE): GL refuses any other range whole, reading none of its
// values.
bool viewportRange(GLuint first, GLsizei count);

// The width and height of a viewport or scissor rectangle, its last two
// values, not negative (GL_INVALID_VALUE).
template <class T>
bool rectangleSize(const T* v) {
  return !v || (!(v[2] < 0) && !(v[3] < 0));
}

// Each of the `count` rectangles of an array so, which GL judges as it
// judges one: one it refuses refuses the whole call, no rectangle taken.
template <class T>
bool rectangleSizes(GLsizei count, const T* v) {
  for (GLsizei i = 0; v && i < count; ++i)
    if (!rectangleSize(v + 4 * i)) return false;
  return true;
}

// Whether a target names one of a cube map's six faces.
inline bool cubeMapFace(GLenum target) {
  return target >= GL_TEXTURE_CUBE_MAP_POSITIVE_X && target <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z;
}

// A texture image's level and sizes not negative, and a cube-map face
// square (GL_INVALID_VALUE).
inline bool imageSize(GLenum target, GLint level, GLsizei width, GLsizei height) {
  if (level < 0 || width < 0 || height < 0) return false;
  return !cubeMapFace(target) || width == height;
}

// Whether an internal format or a pixel format is one of depth, or of depth
// and stencil.
inline bool depthFormat(GLenum format) {
  switch (format) {
    case GL_DEPTH_COMPONENT:
    case GL_DEPTH_COMPONENT16:
    case GL_DEPTH_COMPONENT24:
    case GL_DEPTH_COMPONENT32:
    case GL_DEPTH_COMPONENT32F:
    case GL_DEPTH_STENCIL:
    case GL_DEPTH24_STENCIL8:
    case GL_DEPTH32F_STENCIL8: return true;
    default: return false;
  }
}

// Depth and colour kept apart: a texture of a depth (or depth-stencil)
// internal format takes depth or depth-stencil pixels only, one of another
// format no such pixels (GL_INVALID_OPERATION).
inline bool depthApart(GLint internalformat, GLenum format) {
  return depthFormat(GLenum(internalformat)) == (format == GL_DEPTH_COMPONENT || format == GL_DEPTH_STENCIL);
}

// Whether an internal format is one of integer channels (GL_RGBA8UI,
// GL_R32I, …, GL_RGB10_A2UI), and whether a pixel format is one of integer
// components (GL_RGBA_INTEGER, …).
inline bool integerInternalFormat(GLenum format) {
  return (format >= GL_R8I && format <= GL_RG32UI) || (format >= GL_RGBA32UI && format <= GL_LUMINANCE_ALPHA8I_EXT) ||
         format == GL_RGB10_A2UI;
}
inline bool integerPixelFormat(GLenum format) {
  return (format >= GL_RED_INTEGER && format <= GL_LUMINANCE_ALPHA_INTEGER_EXT) || format == GL_RG_INTEGER;
}

// Integer and normalized channels kept apart: a texture of an integer
// internal format takes integer pixels only, one of another format no such
// pixels (GL_INVALID_OPERATION).
inline bool integerApart(GLint internalformat, GLenum format) {
  return integerInternalFormat(GLenum(internalformat)) == integerPixelFormat(format);
}

// Whether the value of a texture parameter is an enum judged below: its
// filters, wrap modes and depth comparison.
inline bool enumTextureParameter(GLenum pname) {
  switch (pname) {
    case GL_TEXTURE_MIN_FILTER:
    case GL_TEXTURE_MAG_FILTER:
    case GL_TEXTURE_WRAP_S:
    case GL_TEXTURE_WRAP_T:
    case GL_TEXTURE_WRAP_R:
    case GL_TEXTURE_COMPARE_MODE:
    case GL_TEXTURE_COMPARE_FUNC: return true;
    default: return false;
  }
}

// The filters, wrap modes and depth comparison of a texture are among their
// enums (GL_INVALID_ENUM). The value of another pname is not read: GL reads
// none of a pname it refuses.
template <class T>
bool textureParameterEnum(GLenum pname, T param) {
  double v = 0;
  if (!enumTextureParameter(pname) || !firstValue(param, v)) return true;
  const GLenum e = enumValue(v);
  switch (pname) {
    case GL_TEXTURE_MIN_FILTER:
      return e == GL_NEAREST || e == GL_LINEAR || e == GL_NEAREST_MIPMAP_NEAREST || e == GL_LINEAR_MIPMAP_NEAREST ||
             e == GL_NEAREST_MIPMAP_LINEAR || e == GL_LINEAR_MIPMAP_LINEAR;
    case GL_TEXTURE_MAG_FILTER: return e == GL_NEAREST || e == GL_LINEAR;
    case GL_TEXTURE_WRAP_S:
    case GL_TEXTURE_WRAP_T:
    case GL_TEXTURE_WRAP_R:
      return e == GL_CLAMP || e == GL_CLAMP_TO_EDGE || e == GL_CLAMP_TO_BORDER || e == GL_REPEAT ||
             e == GL_MIRRORED_REPEAT || e == GL_MIRROR_CLAMP_TO_EDGE || e == GL_MIRROR_CLAMP_EXT ||
             e == GL_MIRROR_CLAMP_TO_BORDER_EXT;
    case GL_TEXTURE_COMPARE_MODE: return e == GL_NONE || e == GL_COMPARE_REF_TO_TEXTURE;
    case GL_TEXTURE_COMPARE_FUNC:
      return e == GL_NEVER || e == GL_LESS || e == GL_EQUAL || e == GL_LEQUAL || e == GL_GREATER ||
             e == GL_NOTEQUAL || e == GL_GEQUAL || e == GL_ALWAYS;
    default: return true;
  }
}

// The parameter of a texture environment's target: GL_COORD_REPLACE the
// point sprite's only one, GL_TEXTURE_LOD_BIAS the filter control's
// (GL_INVALID_ENUM); the environment's own are not judged here.
inline bool texEnvParameter(GLenum target, GLenum pname) {
  switch (target) {
    case GL_POINT_SPRITE: return pname == GL_COORD_REPLACE;
    case GL_TEXTURE_FILTER_CONTROL: return pname == GL_TEXTURE_LOD_BIAS;
    default: return true;
  }
}

// The base and maximum levels not negative, as GL reads them from a float
// (GL_INVALID_VALUE): the scalar forms round to the nearest integer, halves
// away from zero, so that -0.5 is -1; the vector forms truncate, as the
// drivers read them, so that there -0.5 is 0. NaN is no integer.
template <class T>
bool textureParameterValue(GLenum pname, T param) {
  double v = 0;
  if ((pname != GL_TEXTURE_BASE_LEVEL && pname != GL_TEXTURE_MAX_LEVEL) || !firstValue(param, v)) return true;
  return v > -0.5;
}
template <class T>
bool textureParameterValue(GLenum pname, const T* params) {
  double v = 0;
  if ((pname != GL_TEXTURE_BASE_LEVEL && pname != GL_TEXTURE_MAX_LEVEL) || !firstValue(params, v)) return true;
  return v > -1.0;
}

// GL_COORD_REPLACE is GL_TRUE or GL_FALSE (GL_INVALID_VALUE).
template <class T>
bool coordReplaceValue(GLenum target, GLenum pname, T param) {
  double v = 0;
  if (target != GL_POINT_SPRITE || pname != GL_COORD_REPLACE || !firstValue(param, v)) return true;
  return v == 0.0 || v == 1.0;
}

// The matrix of a direct-state-access matrix call: one of the three stacks,
// or the texture matrix of a unit the application is told of.
inline bool matrixModeEXT(const ZorvelContext& ctx, GLenum mode) {
  return mode == GL_MODELVIEW || mode == GL_PROJECTION || mode == GL_TEXTURE || advertisedClientUnit(ctx, mode);
}

}  // namespace Accepted
}  // namespace Emu
}  // namespace Zorvel
