#pragma once
// What the typed no-ops at the end of the chain share. A call that reaches
// one reads the warning switch and its function's warned flag in place, so
// that with warnings off, or once the function was warned of, it ends there;
// only a function not warned of yet looks for the context.
#include <atomic>

#include "core/context.h"
#include "core/thread.h"
#include "generated/end_of_chain.gen.h"
#include "log/logging.h"

namespace Zorvel {
namespace EndOfChain {

// Whether the process warned of each function (hand-written in
// dispatcher.cpp); hidden, so that a stub reads its flag directly.
extern __attribute__((visibility("hidden"))) std::atomic<bool> warnedOf[Slot::Count];

// The process's first such call of the function: the one warning, away from
// the stubs (dispatcher.cpp).
[[gnu::noinline, gnu::cold]] void warnOfFirst(unsigned slot);

// Whether a call that ends here is one to warn of: its thread's context is
// in use, its driver layer on (with the driver layer off every call ends
// here by request) and the call the application's own, not one an emulator
// re-issues to put state back (a pop); such a call leaves the warning for
// the application's first.
inline bool warnsOnThisContext() {
  const ZorvelContext* ctx = Thread::ContextOfThread();
  return ctx && ctx->initialized && Dispatcher::isEnabled(ctx->dispatcher.driver) && !ctx->restoringState;
}

template <unsigned S>
inline void reach() {
  if (!Logging::enableWarning || warnedOf[S].load(std::memory_order_relaxed) || !warnsOnThisContext()) return;
  warnOfFirst(S);
}

}  // namespace EndOfChain
}  // namespace Zorvel
