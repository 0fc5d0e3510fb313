#include "dispatch/line_args.h"

#include "core/context.h"
#include "core/dispatcher.h"
#include "core/thread.h"

namespace Zorvel {
namespace LineArg {

namespace {
// The query of the buffer bound to each target an ES 2.0 driver has; 0 for
// another target, which such a driver refuses without reading.
GLenum bindingOf(unsigned target) {
  switch (target) {
    case GL_ARRAY_BUFFER: return GL_ARRAY_BUFFER_BINDING;
    case GL_ELEMENT_ARRAY_BUFFER: return GL_ELEMENT_ARRAY_BUFFER_BINDING;
    default: return 0;
  }
}

// Whether the driver has a buffer bound to `target` (false for a target it
// lacks).
bool bufferBound(const DispatchTableGL& driver, unsigned target) {
  const Proc::glGetIntegerv getIntegerv = driver.get<Slot::glGetIntegerv>();
  const GLenum binding = bindingOf(target);
  if (!binding || !getIntegerv) return false;
  GLint bound = 0;
  getIntegerv(binding, &bound);
  return bound != 0;
}

bool isUsage(unsigned usage) {
  switch (usage) {
    case GL_STREAM_DRAW: case GL_STREAM_READ: case GL_STREAM_COPY:
    case GL_STATIC_DRAW: case GL_STATIC_READ: case GL_STATIC_COPY:
    case GL_DYNAMIC_DRAW: case GL_DYNAMIC_READ: case GL_DYNAMIC_COPY: return true;
    default: return false;
  }
}
}  // namespace

long long bufferDataRead(unsigned target, long long size, unsigned usage) {
  if (size <= 0 || !isUsage(usage)) return 0;
  const ZorvelContext* ctx = Thread::ContextOfThread();
  if (!ctx || !Dispatcher::isEnabled(ctx->dispatcher.driver)) return 0;
  return bufferBound(ctx->dispatcher.driver, target) ? size : 0;
}

long long bufferRangeRead(unsigned target, long long offset, long long size) {
  if (offset < 0 || size <= 0) return 0;
  const ZorvelContext* ctx = Thread::ContextOfThread();
  if (!ctx || !Dispatcher::isEnabled(ctx->dispatcher.driver)) return 0;
  const DispatchTableGL& driver = ctx->dispatcher.driver;
  const Proc::glGetBufferParameteriv getBufferParameteriv = driver.get<Slot::glGetBufferParameteriv>();
  // A target with no buffer bound would make the size query fail.
  if (!getBufferParameteriv || !bufferBound(driver, target)) return 0;
  GLint bufferSize = 0;
  getBufferParameteriv(target, GL_BUFFER_SIZE, &bufferSize);
  return size <= bufferSize && offset <= bufferSize - size ? size : 0;
}

}  // namespace LineArg
}  // namespace Zorvel
