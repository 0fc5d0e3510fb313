// The hand-written parts of the emulation layer: its warnings, and the few
// routes that differ from the common form in more than data can say.
#include "emu/engine.h"

#include <cstring>
#include <initializer_list>

#include "emu/checks.h"
#include "emu/inside_pair.h"
#include "info/context_info.h"
#include "info/emu_info.h"
#include "info/token.h"
#include "log/break.h"
#include "log/logging.h"

namespace Zorvel {
namespace Emu {

static void logWarning(const char* file, int line, const std::string& text) {
  Logging::Output(Logging::warning, file, line, "warning ", " | ", nullptr, text);
}

Reporting reporting = {&logWarning, &Break::Filter};

void dropWhole(const char* file, int line, const char* text) {
  if (Logging::enableWarning) reporting.warning(file, line, text);
  filtered();
}

void dropWithWarning(const char* file, int line, const char* text) {
  if (Logging::enableWarning) reporting.warning(file, line, text);
}

void refuseForES2(ZorvelContext* ctx, const char* file, int line, const char* function, GLenum value) {
  // Not a feature ES 2.0 lacks but the application's error, which every GL
  // refuses.
  if (!Token::GLenumHasName(value)) return leaveError(ctx, GL_INVALID_ENUM);
  if (!Logging::enableWarning) return;
  reporting.warning(file, line, std::string(function) + " does not support " + Token::GLenumToString(value) +
                                    " for ES 2.0.");
}

// The driver description sets the flag only where the driver table can
// call glReadBufferNV.
static bool driverHasReadBufferNV(const ZorvelContext& ctx) {
  return ctx.contextInfo && ctx.contextInfo->gl_nv_read_buffer;
}

void leaveTextureError(ZorvelContext* ctx, GLenum error) {
  if (error == GL_INVALID_OPERATION) {
    // A packed type that does not fit its format: refused on every profile,
    // before the texture or any pixel is looked at.
    nextLayer<Slot::glTexSubImage2D>(ctx)(GL_TEXTURE_2D, 0, 0, 0, 0, 0, GL_RGB, GL_UNSIGNED_SHORT_4_4_4_4, nullptr);
    return;
  }
  nextLayer<Slot::glTexImage2D>(ctx)(GL_TEXTURE_2D, 0, GL_RGBA, -1, -1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

void settleBeforeSwitchOff(ZorvelContext& ctx) {
  if (ctx.beginEndOpen) ownFunction<Slot::glEnd>(&ctx)();
  // A pair leaves immediate mode's own vertex array object and array buffer
  // bound; the calls that pass the layer by read the application's.
  if (ctx.emuIff && iffOps.RestoreVao) {
    Enter entered(&ctx, levelIff);
    iffOps.RestoreVao(&ctx);
  }
  if (ctx.emuVao && vaoOps.Flush) {
    Enter entered(&ctx, levelVao);
    vaoOps.Flush(&ctx);
  }
}

void settleBufferTarget(ZorvelContext& ctx, GLenum target) {
  const int intercept = consulted(&ctx);
  if (intercept >= levelIff && ctx.emuIff && iffOps.RestoreVao) {
    Enter entered(&ctx, levelIff);
    iffOps.RestoreVao(&ctx);
  }
  if (intercept >= levelDsa && ctx.emuDsa && dsaOps.RestoreBufferTarget) {
    Enter entered(&ctx, levelDsa);
    dsaOps.RestoreBufferTarget(&ctx, target);
  }
  if (intercept >= levelVao && ctx.emuVao && vaoOps.FlushBufferTarget) {
    Enter entered(&ctx, levelVao);
    vaoOps.FlushBufferTarget(&ctx, target);
  }
}

void leaveError(ZorvelContext* ctx, GLenum error) {
  if (error == GL_INVALID_ENUM) return nextLayer<Slot::glEnable>(ctx)(0);
  leaveTextureError(ctx, error);
}

// The thread's context is the application's, whose pair is open: the call
// came through its entry point.
void refuseInsidePair() { leaveError(Thread::ContextOfThread(), GL_INVALID_OPERATION); }

bool advertisedClientUnit(const ZorvelContext& ctx, GLenum texture) {
  const std::uint32_t told = ctx.emuInfo ? ctx.emuInfo->maxTextureCoords : 0;
  return texture - GL_TEXTURE0 < (told ? told : 16u);
}

GLuint advertisedTextureImageUnits(const ZorvelContext& ctx) {
  GLuint units = acceptedTextureUnits;
  const std::uint32_t driver = ctx.contextInfo ? ctx.contextInfo->maxCombinedTextureImageUnits : 0;
  const std::uint32_t recorded = ctx.emuInfo ? ctx.emuInfo->maxCombinedTextureImageUnits : 0;
  for (std::uint32_t told : {driver, recorded})
    if (told && told < units) units = told;
  return units;
}

GLenum driverArrayType(const ZorvelContext& ctx, GLint size, GLenum type) {
  if (!ctx.isES2()) return type;
  if (size == GL_BGRA) return 0;
  switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
    case GL_FLOAT: return type;
    case GL_HALF_FLOAT:
      return ctx.contextInfo && ctx.contextInfo->gl_oes_vertex_half_float ? GLenum(GL_HALF_FLOAT_OES) : 0;
    default: return 0;
  }
}

GLuint advertisedGenericAttributes(const ZorvelContext& ctx) {
  const std::uint32_t told = ctx.emuInfo ? ctx.emuInfo->maxVertexAttribs : 16;
  return told < 16 ? told : 16;
}

GLuint advertisedDrawBuffers(const ZorvelContext& ctx) {
  const std::uint32_t told = ctx.emuInfo ? ctx.emuInfo->maxDrawBuffers : 0;
  return told ? told : 8u;
}

// Through the emulation layer (an emulator's own calls, which the emulators
// below it see) or past it (the filter's).
template <unsigned S>
static Function<S> bufferCall(ZorvelContext* ctx, bool fromEmulator) {
  return fromEmulator ? ownFunction<S>(ctx) : nextLayer<S>(ctx);
}

bool mappedBuffer(ZorvelContext* ctx, GLenum target, bool fromEmulator) {
  if (!ctx->contextInfo || !ctx->contextInfo->gl_oes_mapbuffer) return false;
  GLint mapped = GL_FALSE;
  bufferCall<Slot::glGetBufferParameteriv>(ctx, fromEmulator)(target, GL_BUFFER_MAPPED_OES, &mapped);
  return mapped != GL_FALSE;
}

bool readsBuffersBack(const ZorvelContext& ctx) {
  return ctx.contextInfo && ctx.contextInfo->gl_ext_map_buffer_range;
}

bool readBufferBack(ZorvelContext* ctx, GLenum target, std::size_t offset, std::size_t size, void* data,
                    bool fromEmulator) {
  if (!size) return true;
  const void* mapped = bufferCall<Slot::glMapBufferRangeEXT>(ctx, fromEmulator)(target, GLintptr(offset),
                                                                                 GLsizeiptr(size), GL_MAP_READ_BIT_EXT);
  if (!mapped) return false;
  std::memcpy(data, mapped, size);
  bufferCall<Slot::glUnmapBufferOES>(ctx, fromEmulator)(target);
  return true;
}

namespace Custom {

// Whether a framebuffer object is bound, and whether it has a colour image
// where an ES 2.0 driver reads, GL_COLOR_ATTACHMENT0 (asked for GL_NONE
// only, which reads nothing): queries that cannot fail.
static void readFramebuffer(ZorvelContext* ctx, GLenum src, bool& framebufferObject, bool& colourImage) {
  GLint framebuffer = 0;
  nextLayer<Slot::glGetIntegerv>(ctx)(GL_FRAMEBUFFER_BINDING, &framebuffer);
  framebufferObject = framebuffer != 0;
  if (!framebufferObject || src != GL_NONE) return;
  GLint type = GL_NONE;
  nextLayer<Slot::glGetFramebufferAttachmentParameteriv>(ctx)(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  colourImage = type != GL_NONE;
}

// The filter refuses the read buffers an ES 2.0 driver cannot take, and
// drops every one where the driver has no glReadBufferNV; the others go on,
// as glReadBufferNV where the driver has it.
void ReadBufferFilter(ZorvelContext* ctx, GLenum src) {
  bool framebufferObject = false, colourImage = false;
  if (ctx->isES2() && !driverHasReadBufferNV(*ctx)) readFramebuffer(ctx, src, framebufferObject, colourImage);
  if (filtOps.ReadBuffer && filtOps.ReadBuffer(ctx, src, framebufferObject, colourImage)) {
    filtered();
    return;
  }
  if (ctx->isES2() && driverHasReadBufferNV(*ctx)) return nextLayer<Slot::glReadBufferNV>(ctx)(src);
  nextLayer<Slot::glReadBuffer>(ctx)(src);
}

// The first value of a texture parameter call, as the filter judges it; an
// array form without values has none.
static bool firstValue(GLfloat param, GLfloat& value) {
  value = param;
  return true;
}
static bool firstValue(GLint param, GLfloat& value) {
  value = static_cast<GLfloat>(param);
  return true;
}
static bool firstValue(const GLfloat* params, GLfloat& value) {
  if (!params) return false;
  value = params[0];
  return true;
}
static bool firstValue(const GLint* params, GLfloat& value) {
  if (!params) return false;
  value = static_cast<GLfloat>(params[0]);
  return true;
}

// The filter drops the parameter names an ES 2.0 driver lacks (it warns
// itself) and may replace a value, which then goes on as glTexParameterf
// whatever form the application used.
template <unsigned S, class P>
static void filterTexParameter(ZorvelContext* ctx, GLenum target, GLenum pname, P param) {
  if (filtOps.TexParameter && filtOps.TexParameter(ctx, target, pname)) return;
  GLfloat value = 0, replaced = 0;
  if (filtOps.FilterTexParameter && firstValue(param, value) &&
      filtOps.FilterTexParameter(ctx, target, pname, value, replaced))
    return nextLayer<Slot::glTexParameterf>(ctx)(target, pname, replaced);
  nextLayer<S>(ctx)(target, pname, param);
}

void TexParameterFilter(ZorvelContext* ctx, GLenum target, GLenum pname, GLfloat param) {
  filterTexParameter<Slot::glTexParameterf>(ctx, target, pname, param);
}
void TexParameterFilter(ZorvelContext* ctx, GLenum target, GLenum pname, const GLfloat* params) {
  filterTexParameter<Slot::glTexParameterfv>(ctx, target, pname, params);
}
void TexParameterFilter(ZorvelContext* ctx, GLenum target, GLenum pname, GLint param) {
  filterTexParameter<Slot::glTexParameteri>(ctx, target, pname, param);
}
void TexParameterFilter(ZorvelContext* ctx, GLenum target, GLenum pname, const GLint* params) {
  filterTexParameter<Slot::glTexParameteriv>(ctx, target, pname, params);
}

// An ES 2.0 driver without the blit extensions binds one framebuffer for both
// reading and drawing: a read or draw target goes on as GL_FRAMEBUFFER. The
// filter records the binding; the call goes on with the target it left.
static GLenum framebufferTarget(const ZorvelContext& ctx, GLenum target) {
  const ContextInfo* d = ctx.contextInfo;
  if (!ctx.isES2() || (d && d->hasReadFramebuffer())) return target;
  return target == GL_DRAW_FRAMEBUFFER || target == GL_READ_FRAMEBUFFER ? GLenum(GL_FRAMEBUFFER) : target;
}

template <unsigned S>
static void filterBindFramebuffer(ZorvelContext* ctx, GLenum target, GLuint framebuffer) {
  const GLenum bound = framebufferTarget(*ctx, target);
  if (filtOps.BindFramebuffer && filtOps.BindFramebuffer(ctx, bound, framebuffer)) {
    filtered();
    return;
  }
  nextLayer<S>(ctx)(bound, framebuffer);
}

void BindFramebufferFilter(ZorvelContext* ctx, GLenum target, GLuint framebuffer) {
  filterBindFramebuffer<Slot::glBindFramebuffer>(ctx, target, framebuffer);
}
void BindFramebufferOESFilter(ZorvelContext* ctx, GLenum target, GLuint framebuffer) {
  filterBindFramebuffer<Slot::glBindFramebufferOES>(ctx, target, framebuffer);
}

// ES 2.0 reads no buffer back: GL refuses a negative offset or size, or a
// range past the buffer's end, with GL_INVALID_VALUE before anything is
// read, after its own refusal of the target and of no buffer bound, which
// the driver's size query leaves as it would, and then a mapped buffer. A
// range GL takes is read through a map where the driver maps ranges; on
// another it goes on to the chain's end, which says once that the call is
// not done.
template <unsigned S, class Offset, class Size>
static void refuseBufferRangeOrPassOn(ZorvelContext* ctx, GLenum target, Offset offset, Size size, void* data) {
  GLint bufferSize = -1;
  nextLayer<Slot::glGetBufferParameteriv>(ctx)(target, GL_BUFFER_SIZE, &bufferSize);
  if (bufferSize < 0) return;
  if (offset < 0 || size < 0 || size > bufferSize || offset > bufferSize - size)
    return leaveError(ctx, GL_INVALID_VALUE);
  if (mappedBuffer(ctx, target, false)) return leaveError(ctx, GL_INVALID_OPERATION);
  if (!readsBuffersBack(*ctx)) return nextLayer<S>(ctx)(target, offset, size, data);
  if (size > 0 && data) readBufferBack(ctx, target, std::size_t(offset), std::size_t(size), data, false);
}

void GetBufferSubDataFilter(ZorvelContext* ctx, GLenum target, GLintptr offset, GLsizeiptr size, void* data) {
  refuseBufferRangeOrPassOn<Slot::glGetBufferSubData>(ctx, target, offset, size, data);
}
void GetBufferSubDataARBFilter(ZorvelContext* ctx, GLenum target, GLintptrARB offset, GLsizeiptrARB size,
                               void* data) {
  refuseBufferRangeOrPassOn<Slot::glGetBufferSubDataARB>(ctx, target, offset, size, data);
}

}  // namespace Custom
}  // namespace Emu
}  // namespace Zorvel
