#include "emu/filter/filter.h"

#include <algorithm>
#include <string>

#include "boost/print/core.hpp"
#include "core/context.h"
#include "emu/checks.h"
#include "emu/engine.h"
#include "info/context_info.h"
#include "info/emu_info.h"
#include "info/token.h"
#include "log/logging.h"
#include "util/query_value.h"

namespace Zorvel {
namespace Emu {

namespace {

void warn(const char* file, int line, const std::string& text) {
  Logging::Output(Logging::warning, file, line, "warning ", " | ", nullptr, text);
}

// Every warning is built only while warnings are on; the decision never
// depends on it.
void warnText(const char* file, int line, const char* text) {
  if (Logging::enableWarning) warn(file, line, text);
}

void warnNaming(const char* file, int line, const char* before, GLenum value, const char* after) {
  if (Logging::enableWarning) warn(file, line, boost::print::print_string(before, Token::GLenumToString(value), after));
}

bool inRange(GLenum value, GLenum lowest, GLenum highest) { return value >= lowest && value <= highest; }

bool isColorAttachment(GLenum value) { return inRange(value, GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT15); }
bool isHigherColorAttachment(GLenum value) { return inRange(value, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT15); }

bool esOrCore(const ZorvelContext& ctx) { return ctx.isES2() || ctx.isCore(); }

template <class T>
T answerAs(GLint value) {
  return static_cast<T>(value);
}
template <>
GLboolean answerAs<GLboolean>(GLint value) {
  return value ? GL_TRUE : GL_FALSE;
}

// The glGet answers of a core or ES 2.0 driver for state it does not have.
bool answerOfMissingState(const ZorvelContext& ctx, GLenum pname, GLint& value) {
  switch (pname) {
    case GL_MAX_LIST_NESTING: value = 64; return true;
    case GL_INDEX_MODE:
    case GL_UNPACK_SWAP_BYTES:
    case GL_UNPACK_LSB_FIRST:
    case GL_PACK_SWAP_BYTES:
    case GL_PACK_LSB_FIRST: value = 0; return true;
    case GL_MAX_EVAL_ORDER: value = 4; return true;
    case GL_MAX_PIXEL_MAP_TABLE: value = 256; return true;
    case GL_MAX_ATTRIB_STACK_DEPTH: value = ctx.emuInfo ? GLint(ctx.emuInfo->maxAttribStackDepth) : 0; return true;
    case GL_MAX_NAME_STACK_DEPTH: value = 128; return true;
    case GL_MAX_CLIENT_ATTRIB_STACK_DEPTH:
      value = ctx.emuInfo ? GLint(ctx.emuInfo->maxClientAttribStackDepth) : 0;
      return true;
    default: return false;
  }
}

// The framebuffer's bit depths, which a core profile cannot be asked: the
// answers of an 8-bit RGBA, 24-bit depth, 8-bit stencil framebuffer. An ES
// 2.0 driver answers these queries itself, for the framebuffer it has.
bool answerOfCoreBits(GLenum pname, GLint& value) {
  switch (pname) {
    case GL_RED_BITS:
    case GL_GREEN_BITS:
    case GL_BLUE_BITS:
    case GL_ALPHA_BITS: value = 8; return true;
    case GL_DEPTH_BITS: value = 24; return true;
    case GL_STENCIL_BITS: value = 8; return true;
    default: return false;
  }
}

// GL 2.0's shader limits, which ES 2.0 counts in vectors of four: what the
// driver has, less what the fixed-function emulator adds to an application's
// program of its own accord; the same in vectors under the ES names, which
// desktop GL 4.1 has too, so that both names promise what links. That is one fragment uniform vector, the
// alpha-test reference, and two vertex uniform vectors, the point size and
// whether the vertex colours are clamped, which the end of a vertex text's
// main reads (zglPointSize, zglClampVertexColor); every other uniform and
// varying it declares stands for a built-in that the application's text
// names.
constexpr GLint kOwnVertexUniformVectors = 2;
constexpr GLint kOwnFragmentUniformVectors = 1;

bool answerOfShaderLimit(const ContextInfo& info, GLenum pname, GLint& value) {
  auto left = [](std::uint32_t vectors, GLint own) { return std::max<GLint>(GLint(vectors) - own, 0); };
  auto components = [&](std::uint32_t vectors, GLint own) { return 4 * left(vectors, own); };
  switch (pname) {
    case GL_MAX_VERTEX_UNIFORM_VECTORS:
      value = left(info.maxVertexUniformVectors, kOwnVertexUniformVectors);
      return true;
    case GL_MAX_FRAGMENT_UNIFORM_VECTORS:
      value = left(info.maxFragmentUniformVectors, kOwnFragmentUniformVectors);
      return true;
    case GL_MAX_VARYING_FLOATS: value = components(info.maxVaryings, 0); return true;
    case GL_MAX_VERTEX_UNIFORM_COMPONENTS:
      value = components(info.maxVertexUniformVectors, kOwnVertexUniformVectors);
      return true;
    case GL_MAX_FRAGMENT_UNIFORM_COMPONENTS:
      value = components(info.maxFragmentUniformVectors, kOwnFragmentUniformVectors);
      return true;
    default: return false;
  }
}

// Whether an ES 2.0 driver has the state of the pname, by its extensions;
// `answer` is what the layer gives when it has not. Pnames outside the list
// are the driver's to judge.
bool es2LacksState(const ZorvelContext& ctx, const Filt& filt, GLenum pname, GLint& answer) {
  const ContextInfo& info = *ctx.contextInfo;
  answer = 0;
  switch (pname) {
    case GL_UNPACK_ROW_LENGTH:
    case GL_UNPACK_SKIP_ROWS:
    case GL_UNPACK_SKIP_PIXELS: return !info.gl_ext_unpack_subimage;
    case GL_PACK_ROW_LENGTH:
    case GL_PACK_SKIP_ROWS:
    case GL_PACK_SKIP_PIXELS: return !info.gl_nv_pack_subimage;
    case GL_PACK_SKIP_IMAGES:
    case GL_PACK_IMAGE_HEIGHT: return !(info.gl_nv_pack_subimage && info.gl_nv_texture_array);
    case GL_UNPACK_SKIP_IMAGES:
    case GL_UNPACK_IMAGE_HEIGHT: return !(info.gl_ext_unpack_subimage && info.gl_nv_texture_array);
    case GL_MAX_COLOR_ATTACHMENTS: answer = 1; return !info.gl_nv_fbo_color_attachments;
    case GL_CONTEXT_PROFILE_MASK: return true;
    default: break;
  }
  // The draw buffers of the default framebuffer are not the driver's to tell.
  if (inRange(pname, GL_DRAW_BUFFER0, GL_DRAW_BUFFER15))
    return !(info.gl_nv_draw_buffers && filt.boundFramebuffer != 0);
  return false;
}

// The suffix of a refused pixel-store pname on ES 2.0, or null when the
// driver takes it.
const char* pixelStoreRefusal(const ContextInfo& info, GLenum pname) {
  switch (pname) {
    case GL_UNPACK_ALIGNMENT:
    case GL_PACK_ALIGNMENT: return nullptr;
    case GL_UNPACK_ROW_LENGTH:
    case GL_UNPACK_SKIP_ROWS:
    case GL_UNPACK_SKIP_PIXELS:
      return info.gl_ext_unpack_subimage ? nullptr : " not supported for ES 2.0 without EXT_unpack_subimage.";
    case GL_UNPACK_SKIP_IMAGES:
    case GL_UNPACK_IMAGE_HEIGHT:
      return info.gl_ext_unpack_subimage && info.gl_nv_texture_array
                 ? nullptr
                 : " not supported for ES 2.0 without EXT_unpack_subimage and NV_texture_array.";
    case GL_PACK_ROW_LENGTH:
    case GL_PACK_SKIP_ROWS:
    case GL_PACK_SKIP_PIXELS:
      return info.gl_nv_pack_subimage ? nullptr : " not supported for ES 2.0 without NV_pack_subimage.";
    case GL_PACK_SKIP_IMAGES:
    case GL_PACK_IMAGE_HEIGHT:
      return info.gl_nv_pack_subimage && info.gl_nv_texture_array
                 ? nullptr
                 : " not supported for ES 2.0 without NV_pack_subimage and NV_texture_array.";
    default: return " not supported for ES 2.0.";
  }
}

// Whether an ES 2.0 driver takes the texture parameter, by its extensions.
bool es2TakesTexParameter(const ContextInfo& info, GLenum pname) {
  switch (pname) {
    case GL_TEXTURE_MAG_FILTER:
    case GL_TEXTURE_MIN_FILTER:
    case GL_TEXTURE_WRAP_S:
    case GL_TEXTURE_WRAP_T: return true;
    case GL_TEXTURE_COMPARE_MODE:
    case GL_TEXTURE_COMPARE_FUNC: return info.gl_ext_shadow_samplers;
    case GL_TEXTURE_SRGB_DECODE_EXT: return info.gl_ext_texture_srgb_decode;
    case GL_TEXTURE_MAX_ANISOTROPY_EXT: return info.gl_ext_texture_filter_anisotropic;
    // GL_TEXTURE_MAX_LEVEL_APPLE is the same token.
    case GL_TEXTURE_MAX_LEVEL: return info.gl_apple_texture_max_level;
    default: return false;
  }
}

bool isWrapParameter(GLenum pname) {
  return pname == GL_TEXTURE_WRAP_S || pname == GL_TEXTURE_WRAP_T || pname == GL_TEXTURE_WRAP_R;
}

bool isCubeMapFace(GLenum target) {
  return inRange(target, GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z);
}

}  // namespace

bool Filt::BindTexture(const ZorvelContext& ctx, GLenum target, GLuint) const {
  if (!ctx.isES2() || (target != GL_TEXTURE_1D && target != GL_TEXTURE_3D)) return false;
  warnNaming(ZORVEL_HERE, "Zorvel does not support ", target, " as target for glBindTexture for ES 2.0 profile - skipping.");
  return true;
}

bool Filt::BindFramebuffer(const ZorvelContext&, GLenum, GLuint framebuffer) {
  boundFramebuffer = framebuffer;
  return false;
}

bool Filt::DrawBuffers(const ZorvelContext& ctx, GLsizei n, const GLenum* bufs) const {
  if (!ctx.isES2() || !bufs) return false;
  for (GLsizei i = 0; i < n; ++i) {
    if (bufs[i] == GL_NONE || isColorAttachment(bufs[i])) continue;
    warnNaming(ZORVEL_HERE, "Zorvel does not support ", bufs[i], " as target for glDrawBuffers for ES 2.0 profile - skipping.");
    return true;
  }
  return false;
}

bool Filt::TexParameter(const ZorvelContext& ctx, GLenum, GLenum pname) const {
  if (!ctx.isES2() || es2TakesTexParameter(*ctx.contextInfo, pname)) return false;
  warnNaming(ZORVEL_HERE, "glTexParameter ", pname, " not supported for ES 2.0.");
  return true;
}

bool Filt::FilterTexParameter(const ZorvelContext& ctx, GLenum, GLenum pname, GLfloat param,
                              GLfloat& newParam) const {
  if (!esOrCore(ctx) || !isWrapParameter(pname) || truncatedInt(param) != GL_CLAMP) return false;
  warnText(ZORVEL_HERE,
           "Zorvel does not support GL_CLAMP wrap mode for core or ES 2.0 profiles - remapping to GL_CLAMP_TO_EDGE, "
           "which samples as GL_CLAMP does under GL_NEAREST filtering only (GL_LINEAR blends no border colour in at "
           "the edges)");
  newParam = static_cast<GLfloat>(GL_CLAMP_TO_EDGE);
  return true;
}

bool Filt::GetTexParameteriv(const ZorvelContext& ctx, GLenum target, GLenum, GLint*) const {
  if (ctx.isES2() && target == GL_PROXY_TEXTURE_CUBE_MAP)
    warnText(ZORVEL_HERE, "Zorvel does not support PROXY_TEXTURE_CUBE_MAP as target for ES 2.0 profile");
  return false;
}

bool Filt::FramebufferTexture2D(const ZorvelContext& ctx, GLenum, GLenum attachment, GLenum textarget,
                                GLuint texture, GLint level) const {
  if (!FramebufferAttachmentSupported(ctx, attachment)) return true;
  if (!ctx.isES2()) return false;
  if (level > 0 && !ctx.contextInfo->gl_oes_fbo_render_mipmap) {
    warnText(ZORVEL_HERE, "glFramebufferTexture2D with level > 0 not supported for ES 2.0 without OES_fbo_render_mipmap.");
    return true;
  }
  // A detach (texture 0) passes whatever its target.
  if (texture != 0 && textarget != GL_TEXTURE_2D && !isCubeMapFace(textarget)) {
    warnNaming(ZORVEL_HERE, "glFramebufferTexture2D with ", textarget, ") not supported for ES 2.0.");
    return true;
  }
  return false;
}

bool Filt::GenerateMipmap(const ZorvelContext& ctx, GLenum target) const {
  if (!ctx.isES2() || target == GL_TEXTURE_2D || target == GL_TEXTURE_CUBE_MAP) return false;
  if (target == GL_TEXTURE_2D_ARRAY) {
    if (ctx.contextInfo->gl_nv_texture_array) return false;
    warnText(ZORVEL_HERE, "glGenerateMipmap(GL_TEXTURE_2D_ARRAY) not supported for ES 2.0 without NV_texture_array.");
    return true;
  }
  warnNaming(ZORVEL_HERE, "glGenerateMipmap(", target, ") not supported for ES 2.0.");
  return true;
}

// Where the driver reads without glReadBufferNV, whatever is asked.
static bool readsAnyway(GLenum mode, bool framebufferObject, bool colourImage) {
  if (!framebufferObject) return mode == GL_BACK;
  return mode == GL_COLOR_ATTACHMENT0 || (mode == GL_NONE && !colourImage);
}

bool Filt::ReadBuffer(const ZorvelContext& ctx, GLenum mode, bool framebufferObject, bool colourImage) const {
  if (!ctx.isES2()) return false;
  const ContextInfo& info = *ctx.contextInfo;
  if (!info.gl_nv_read_buffer) {
    // A pop putting back what the application set was warned of then.
    if (readsAnyway(mode, framebufferObject, colourImage) || ctx.restoringState || !Logging::enableWarning)
      return true;
    const std::string text = boost::print::print_string(
        "Zorvel does not support glReadBuffer(", mode == GL_NONE ? "GL_NONE" : Token::GLenumToString(mode),
        ") for ES 2.0, which reads ", framebufferObject ? "GL_COLOR_ATTACHMENT0" : "GL_BACK", " - skipping.");
    warnText(ZORVEL_HERE, text.c_str());
    return true;
  }
  if (mode == GL_FRONT) {
    if (!info.gl_nv_read_buffer_front)
      warnText(ZORVEL_HERE,
               "glReadBuffer(GL_FRONT) may not work on ES 2 without NV_read_buffer_front, depending on context "
               "buffering.");
    return false;
  }
  if (mode == GL_BACK || mode == GL_COLOR_ATTACHMENT0) return false;
  if (isHigherColorAttachment(mode)) {
    if (info.gl_nv_draw_buffers) return false;
    warnText(ZORVEL_HERE, "glReadBuffer(GL_COLOR_ATTACHMENT1+) not supported for ES 2 without NV_draw_buffers.");
    return true;
  }
  warnNaming(ZORVEL_HERE, "glReadBuffer(", mode, ") not supported for ES 2.\n");
  return true;
}

bool Filt::RenderMode(const ZorvelContext& ctx, GLenum mode) const {
  if (!esOrCore(ctx) || mode == GL_RENDER) return false;
  warnNaming(ZORVEL_HERE, "Zorvel does not support ", mode,
             " render mode for core or ES 2.0 profiles, only GL_RENDER is supported in those profiles - skipping.");
  return true;
}

bool Filt::FramebufferAttachmentSupported(const ZorvelContext& ctx, GLenum attachment) const {
  if (!ctx.isES2() || !isHigherColorAttachment(attachment) || ctx.contextInfo->gl_nv_fbo_color_attachments)
    return true;
  warnText(ZORVEL_HERE,
           "GL_COLOR_ATTACHMENT1+ not supported for ES 2.0 without NV_fbo_color_attachments or EXT_draw_buffers.");
  return false;
}

bool Filt::PixelStorei(const ZorvelContext& ctx, GLenum pname, GLint) const {
  if (!ctx.isES2()) return false;
  const char* refusal = pixelStoreRefusal(*ctx.contextInfo, pname);
  if (!refusal) return false;
  // A client pop or the client defaults put back every field that differs;
  // what the driver lacks of it is dropped without a word: the application
  // was warned when it set such a field, and a driver without it never left
  // the default.
  if (!ctx.restoringState) warnNaming(ZORVEL_HERE, "glPixelStorei ", pname, refusal);
  return true;
}

GLint Filt::RoundedParameter(GLfloat param) const { return roundedInteger<GLint>(param); }

bool Filt::PolygonMode(const ZorvelContext& ctx, GLenum face, GLenum) const {
  if (ctx.isES2()) {
    // A pop's mode, which the quads emulator has taken, was warned of at the
    // application's own call.
    if (!ctx.restoringState) warnText(ZORVEL_HERE, "Zorvel does not support glPolygonMode for ES 2.0 - skipping.");
    return true;
  }
  if (!ctx.isCore() || face == GL_FRONT_AND_BACK) return false;
  warnNaming(ZORVEL_HERE, "Zorvel does not support ", face,
             " in glPolygonMode for core profile, only GL_FRONT_AND_BACK is supported - skipping.");
  return true;
}

bool Filt::TexImage2D(const ZorvelContext& ctx, GLenum target, GLint, GLint, GLsizei, GLsizei, GLint, GLenum,
                      GLenum, const void*) const {
  if (!ctx.isES2() || target != GL_PROXY_TEXTURE_CUBE_MAP) return false;
  warnText(ZORVEL_HERE, "Zorvel does not support PROXY_TEXTURE_CUBE_MAP as target for TexImage2D for ES 2.0 profile");
  return true;
}

namespace {

bool hasExtension(const ContextInfo& info, const char* name) {
  return ContextInfo::stringSetFind(info.extensionSet, name);
}

// The renderbuffer format an ES 2.0 driver has nearest to a desktop one:
// depth in 24 bits where it can (else 16), colour of 8 bits a channel or
// more in 8 bits where it can (else 4-4-4-4 and 5-6-5), colour of fewer in
// the 16-bit format every ES 2.0 driver has that holds each of its channels
// (5-6-5, 4-4-4-4), stencil in 8; a format it has (`GL_RGB5_A1`,
// `GL_RGBA4`, `GL_RGB565`, ...), and one of no kind above, stays.
GLenum nearestRenderbufferFormat(const ContextInfo& info, GLenum format) {
  const bool depth24 = hasExtension(info, "GL_OES_depth24"), rgb8 = info.gl_oes_rgb8_rgba8;
  switch (format) {
    case GL_DEPTH_COMPONENT32:
      if (hasExtension(info, "GL_OES_depth32")) return format;
      [[fallthrough]];
    case GL_DEPTH_COMPONENT:
    case GL_DEPTH_COMPONENT24:
    case GL_DEPTH_COMPONENT32F: return depth24 ? GL_DEPTH_COMPONENT24_OES : GL_DEPTH_COMPONENT16;
    case GL_RGBA:
    case GL_RGBA8:
    case GL_RGB10_A2:
    case GL_RGBA12:
    case GL_RGBA16: return rgb8 ? GL_RGBA8_OES : GL_RGBA4;
    case GL_RGB:
    case GL_RGB8:
    case GL_RGB10:
    case GL_RGB12:
    case GL_RGB16: return rgb8 ? GL_RGB8_OES : GL_RGB565;
    case GL_R3_G3_B2:
    case GL_RGB4:
    case GL_RGB5: return GL_RGB565;
    case GL_RGBA2: return GL_RGBA4;
    case GL_STENCIL_INDEX:
    case GL_STENCIL_INDEX1:
    case GL_STENCIL_INDEX4:
    case GL_STENCIL_INDEX16: return GL_STENCIL_INDEX8;
    case GL_DEPTH_STENCIL: return info.gl_oes_packed_depth_stencil ? GL_DEPTH24_STENCIL8_OES : format;
    default: return format;
  }
}

void warnOfRenderbuffer(const char* file, int line, GLenum format, GLenum nearest) {
  if (Logging::enableWarning)
    warn(file, line,
         boost::print::print_string("Zorvel does not support ", Token::GLenumToString(format),
                                    " renderbuffers for ES 2.0 - remapping to nearest ", Token::GLenumToString(nearest)));
}

// The driver's largest texture, or 0 when it did not say.
GLint64 largestTexture(const ZorvelContext& ctx) {
  return ctx.contextInfo ? GLint64(ctx.contextInfo->maxTextureSize) : 0;
}

bool isProxy2D(GLenum target) {
  return target == GL_PROXY_TEXTURE_2D || target == GL_PROXY_TEXTURE_CUBE_MAP || target == GL_PROXY_TEXTURE_1D_ARRAY;
}

// A rectangle texture has a largest size of its own.
bool isRectangle(GLenum target) { return target == GL_TEXTURE_RECTANGLE || target == GL_PROXY_TEXTURE_RECTANGLE; }

void warnOfSize(const char* file, int line, const char* what, GLint64 first, GLint64 second, GLint64 largest) {
  if (Logging::enableWarning)
    warn(file, line,
         boost::print::print_string("Zorvel does not support ", what, " ", first, " x ", second,
                                    " beyond the driver's largest texture of ", largest, " - skipping."));
}

}  // namespace

bool Filt::TexImageBeyondLargest(ZorvelContext* ctx, GLenum target, GLint level, GLint internalformat, GLsizei width,
                                 GLsizei height, GLenum format, GLenum type) const {
  const GLint64 largest = largestTexture(*ctx);
  if (!largest || isRectangle(target) || (width <= largest && height <= largest)) return false;
  warnOfSize(ZORVEL_HERE, "a texture image of", width, height, largest);
  // GL answers a proxy too large with an empty image, not with an error.
  if (isProxy2D(target))
    nextLayer<Slot::glTexImage2D>(ctx)(target, level, internalformat, 0, 0, 0, format, type, nullptr);
  else
    leaveTextureError(ctx, GL_INVALID_VALUE);
  return true;
}

bool Filt::IntensityAsLuminanceAlpha(ZorvelContext* ctx, GLenum target, GLint level, GLint internalformat,
                                     GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type,
                                     const void* pixels) const {
  if (internalformat != GL_INTENSITY || format != GL_LUMINANCE_ALPHA || !ctx->isES2()) return false;
  nextLayer<Slot::glTexImage2D>(ctx)(target, level, GL_LUMINANCE_ALPHA, width, height, border, format, type, pixels);
  return true;
}

bool Filt::TexSubImageBeyondLargest(ZorvelContext* ctx, GLint xoffset, GLint yoffset, GLsizei width,
                                    GLsizei height) const {
  // Every level lies within the largest texture, so a sub-image ending past
  // it is GL's GL_INVALID_VALUE anyway; an end past the integers is what the
  // driver's own check misses.
  const GLint64 largest = largestTexture(*ctx);
  const GLint64 limit = largest ? largest : GLint64(2147483647);
  const GLint64 right = GLint64(xoffset) + GLint64(width), top = GLint64(yoffset) + GLint64(height);
  if (right <= limit && top <= limit) return false;
  warnOfSize(ZORVEL_HERE, "a texture sub-image ending at", right, top, limit);
  leaveTextureError(ctx, GL_INVALID_VALUE);
  return true;
}

GLenum Filt::RenderbufferFormat(const ZorvelContext& ctx, GLenum internalformat) const {
  if (!ctx.isES2()) return internalformat;
  const GLenum nearest = nearestRenderbufferFormat(*ctx.contextInfo, internalformat);
  if (nearest != internalformat) warnOfRenderbuffer(ZORVEL_HERE, internalformat, nearest);
  return nearest;
}

bool Filt::FilterGet(const ZorvelContext& ctx, GLenum pname, GLint& value) const {
  // The layer's own question of which units sample an incomplete texture
  // reaches here only without the sampler-object emulator, which keeps the
  // levels: no record, so every texture counts as complete.
  if (pname == GL_INCOMPLETE_TEXTURE_UNITS_ZORVEL) {
    value = 0;
    return true;
  }
  // And without the quads emulator, quads reach the driver as they are
  // (a driver without GL_QUADS refuses them).
  if (pname == GL_QUADS_DRAWN_MODE_ZORVEL) {
    value = GL_FILL;
    return true;
  }
  if (!esOrCore(ctx)) return false;
  GLint answer = 0;
  if (answerOfMissingState(ctx, pname, answer) || (ctx.isCore() && answerOfCoreBits(pname, answer))) {
    warnNaming(ZORVEL_HERE, "Zorvel does not support ", pname, " as pname for glGet for core or ES 2.0 profiles - skipping.");
    value = answer;
    return true;
  }
  if (ctx.isES2() && answerOfShaderLimit(*ctx.contextInfo, pname, value)) return true;
  if (!ctx.isES2() || !es2LacksState(ctx, *this, pname, answer)) return false;
  warnNaming(ZORVEL_HERE, "Zorvel does not support ", pname, " as pname for glGet for ES 2.0 profile - skipping.");
  value = answer;
  return true;
}

template <class T>
bool Filt::Get(const ZorvelContext& ctx, GLenum pname, T* params) const {
  GLint value = 0;
  if (!FilterGet(ctx, pname, value)) return false;
  if (params) params[0] = answerAs<T>(value);
  return true;
}

template bool Filt::Get<GLboolean>(const ZorvelContext&, GLenum, GLboolean*) const;
template bool Filt::Get<GLdouble>(const ZorvelContext&, GLenum, GLdouble*) const;
template bool Filt::Get<GLfloat>(const ZorvelContext&, GLenum, GLfloat*) const;
template bool Filt::Get<GLint>(const ZorvelContext&, GLenum, GLint*) const;
template bool Filt::Get<GLint64>(const ZorvelContext&, GLenum, GLint64*) const;

}  // namespace Emu
}  // namespace Zorvel
