#include "dispatch/debug.h"

#include <new>

namespace Zorvel {
namespace Debug {

// Nothing is thrown to the application: without memory there is no state,
// and the caller keeps the layer off.
static bool createState(ZorvelContext& ctx) {
  DebugInfo* info = new (std::nothrow) DebugInfo;
  if (!info) return false;
  ctx.debugInfo = info;
  info->Init(&ctx);
  return true;
}

bool enableLayer(ZorvelContext* ctx) {
  if (!ctx) return false;
  // The recording forwarders rely on the state whenever the table is on, so
  // the state comes first.
  if (!ctx->debugInfo && !createState(*ctx)) {
    Dispatcher::disable(ctx->dispatcher.debug);
    return false;
  }
  Dispatcher::enable(ctx->dispatcher.debug);
  return true;
}

void disableLayer(ZorvelContext* ctx) {
  if (ctx) Dispatcher::disable(ctx->dispatcher.debug);
}

bool isLayerEnabled(const ZorvelContext* ctx) { return ctx && Dispatcher::isEnabled(ctx->dispatcher.debug); }

}  // namespace Debug
}  // namespace Zorvel
