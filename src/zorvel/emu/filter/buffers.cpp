// The filter's buffer calls on ES 2.0: the usages the driver refuses, and
// the answers of the buffer queries the driver gives otherwise than GL.
#include "core/context.h"
#include "emu/checks.h"
#include "emu/engine.h"
#include "emu/filter/filter.h"
#include "info/context_info.h"
#include "log/logging.h"

namespace Zorvel {
namespace Emu {

namespace {

// The usage an ES 2.0 driver takes for `usage`: the _DRAW usage of the same
// frequency for a desktop one; any other (the _DRAW usages, and a value GL
// refuses) stays, so that the driver's answer is GL's.
GLenum drawUsageOf(GLenum usage) {
  switch (usage) {
    case GL_STREAM_READ:
    case GL_STREAM_COPY: return GL_STREAM_DRAW;
    case GL_STATIC_READ:
    case GL_STATIC_COPY: return GL_STATIC_DRAW;
    case GL_DYNAMIC_READ:
    case GL_DYNAMIC_COPY: return GL_DYNAMIC_DRAW;
    default: return usage;
  }
}

// Whether `usage` is one of GL's nine, which a definition the driver takes
// gives its buffer; the driver refuses any other and keeps the buffer.
bool glUsage(GLenum usage) {
  switch (usage) {
    case GL_STREAM_DRAW:
    case GL_STATIC_DRAW:
    case GL_DYNAMIC_DRAW: return true;
    default: return drawUsageOf(usage) != usage;
  }
}

// The binding query of a target the driver has, 0 for one it lacks (whose
// calls it refuses anyway): asking it never leaves an error.
GLenum bindingOf(const ZorvelContext& ctx, GLenum target) {
  switch (target) {
    case GL_ARRAY_BUFFER: return GL_ARRAY_BUFFER_BINDING;
    case GL_ELEMENT_ARRAY_BUFFER: return GL_ELEMENT_ARRAY_BUFFER_BINDING;
    case GL_PIXEL_PACK_BUFFER:
    case GL_PIXEL_UNPACK_BUFFER: break;
    default: return 0;
  }
  if (!driverHasPixelBuffers(ctx)) return 0;
  return target == GL_PIXEL_PACK_BUFFER ? GL_PIXEL_PACK_BUFFER_BINDING : GL_PIXEL_UNPACK_BUFFER_BINDING;
}

// The driver buffer bound to `target`, 0 for none.
GLuint boundBuffer(ZorvelContext* ctx, GLenum target) {
  const GLenum binding = bindingOf(*ctx, target);
  if (!binding) return 0;
  GLint bound = 0;
  nextLayer<Slot::glGetIntegerv>(ctx)(binding, &bound);
  return GLuint(bound);
}

// What a query the driver refuses leaves in its output: nothing GL answers.
constexpr GLint kUnwritten = -2147483647 - 1;

// The map bits of an access GL_OES_mapbuffer does not map with; 0 for
// GL_WRITE_ONLY and for a value GL refuses.
GLbitfield readingBits(GLenum access) {
  switch (access) {
    case GL_READ_ONLY: return GL_MAP_READ_BIT;
    case GL_READ_WRITE: return GL_MAP_READ_BIT | GL_MAP_WRITE_BIT;
    default: return 0;
  }
}

bool driverMaps(const ZorvelContext& ctx) { return ctx.contextInfo && ctx.contextInfo->gl_oes_mapbuffer; }
bool driverMapsRanges(const ZorvelContext& ctx) { return ctx.contextInfo && ctx.contextInfo->gl_ext_map_buffer_range; }

// GL_BUFFER_ACCESS: the driver's while the buffer is mapped, GL_READ_WRITE
// otherwise. Its GL_BUFFER_MAPPED refuses a target and a missing buffer as
// the query does.
void answerAccess(ZorvelContext* ctx, GLenum target, GLint* params) {
  GLint mapped = kUnwritten;
  nextLayer<Slot::glGetBufferParameteriv>(ctx, Logging::enableDriver)(target, GL_BUFFER_MAPPED, &mapped);
  if (mapped == kUnwritten || !params) return;
  if (mapped) return nextLayer<Slot::glGetBufferParameteriv>(ctx, Logging::enableDriver)(target, GL_BUFFER_ACCESS, params);
  params[0] = GL_READ_WRITE;
}

}  // namespace

void BufferUsages::Define(GLuint buffer, GLenum usage, GLenum held) {
  const std::lock_guard<std::mutex> guard(lock_);
  if (usage != held)
    usages_[buffer] = usage;
  else
    usages_.erase(buffer);
  kept_.store(usages_.size(), std::memory_order_relaxed);
}

GLenum BufferUsages::Usage(GLuint buffer, GLenum held) {
  const std::lock_guard<std::mutex> guard(lock_);
  const auto kept = usages_.find(buffer);
  // A definition the driver refused left the buffer's usage as it was.
  return kept != usages_.end() && drawUsageOf(kept->second) == held ? kept->second : held;
}

void BufferUsages::Forget(GLsizei n, const GLuint* buffers) {
  const std::lock_guard<std::mutex> guard(lock_);
  for (GLsizei i = 0; i < n; ++i) usages_.erase(buffers[i]);
  kept_.store(usages_.size(), std::memory_order_relaxed);
}

void Filt::Init(ZorvelContext& ctx) {
  ZorvelContext* first = ctx.shareGroup->empty() ? nullptr : ctx.shareGroup->front();
  if (first && first != &ctx && first->emuFilt) bufferUsages = first->emuFilt->bufferUsages;
}

void Filt::BufferData(ZorvelContext* ctx, GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
  const GLenum held = drawUsageOf(usage);
  nextLayer<Slot::glBufferData>(ctx, Logging::enableDriver)(target, size, data, held);
  // GL refuses a negative size or another usage and keeps the buffer as it was.
  if ((held == usage && bufferUsages->Empty()) || size < 0 || !glUsage(usage)) return;
  const GLuint buffer = boundBuffer(ctx, target);
  if (buffer) bufferUsages->Define(buffer, usage, held);
}

void Filt::GetBufferParameteriv(ZorvelContext* ctx, GLenum target, GLenum pname, GLint* params) {
  if (pname == GL_BUFFER_ACCESS && driverMaps(*ctx)) return answerAccess(ctx, target, params);
  if (pname != GL_BUFFER_USAGE || bufferUsages->Empty())
    return nextLayer<Slot::glGetBufferParameteriv>(ctx, Logging::enableDriver)(target, pname, params);
  GLint held = kUnwritten;
  nextLayer<Slot::glGetBufferParameteriv>(ctx, Logging::enableDriver)(target, pname, &held);
  if (held == kUnwritten || !params) return;
  params[0] = GLint(bufferUsages->Usage(boundBuffer(ctx, target), GLenum(held)));
}

void* Filt::MapBuffer(ZorvelContext* ctx, GLenum target, GLenum access) {
  const GLbitfield bits = readingBits(access);
  if (!bits || !driverMapsRanges(*ctx))
    return nextLayer<Slot::glMapBufferOES>(ctx, Logging::enableDriver)(target, access);
  // The size query refuses a target and a missing buffer as glMapBuffer
  // does, leaving the same error.
  GLint size = -1;
  nextLayer<Slot::glGetBufferParameteriv>(ctx, Logging::enableDriver)(target, GL_BUFFER_SIZE, &size);
  if (size < 0) return nullptr;
  return nextLayer<Slot::glMapBufferRangeEXT>(ctx, Logging::enableDriver)(target, 0, size, bits);
}

void Filt::DeleteBuffers(GLsizei n, const GLuint* buffers) {
  if (n > 0 && buffers && !bufferUsages->Empty()) bufferUsages->Forget(n, buffers);
}

}  // namespace Emu
}  // namespace Zorvel
