// The five debug forwarders that note a value in the context's debug state
// before they pass the call on; the generator writes the other 2,795.
#include "dispatch/debug.h"
#include "generated/debug_layer.gen.h"

namespace Zorvel {

// The table is normally enabled only together with the state, but the
// dispatcher's switch is open to any caller, so a missing state skips the
// note rather than the call.
typedef void (DebugInfo::*Recorder)(ZorvelContext*, GLenum);

template <unsigned S, Recorder record>
static void recordAndForward(GLenum value) {
  ZorvelContext* ctx = Thread::CurrentContext();
  DispatchTableGL& next = Debug::nextLayer(ctx);
  if (DebugInfo* info = ctx->debugInfo) (info->*record)(ctx, value);
  next.call<S>()(value);
}

void debug_glMatrixMode(GLenum mode) { recordAndForward<Slot::glMatrixMode, &DebugInfo::MatrixMode>(mode); }

void debug_glActiveTexture(GLenum texture) {
  recordAndForward<Slot::glActiveTexture, &DebugInfo::ActiveTexture>(texture);
}

void debug_glClientActiveTexture(GLenum texture) {
  recordAndForward<Slot::glClientActiveTexture, &DebugInfo::ClientActiveTexture>(texture);
}

void debug_glActiveTextureARB(GLenum texture) {
  recordAndForward<Slot::glActiveTextureARB, &DebugInfo::ActiveTexture>(texture);
}

void debug_glClientActiveTextureARB(GLenum texture) {
  recordAndForward<Slot::glClientActiveTextureARB, &DebugInfo::ClientActiveTexture>(texture);
}

}  // namespace Zorvel
