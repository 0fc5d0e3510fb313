// The application withdraws its driver. The interface of no-ops takes its
// place, so that a call made after it anyway crashes nothing; a context not
// destroyed yet stops its calls at its front, before any layer: an emulator
// that went on would ask the withdrawn driver for answers it cannot give (a
// fixed-function draw would report its generated shaders as failing, text
// and all). The application is told once, at the withdrawal.
#include <boost/print/core.hpp>

#include "dispatch/debug.h"
#include "init/init.h"
#include "log/logging.h"
#include "ZorvelES2Library.h"

namespace Zorvel {
namespace {

// Every layer off, the driver's too: a call then ends at the typed no-op of
// the chain's end, which says nothing while the driver layer is off.
void stopCalls(ZorvelContext& ctx) {
  Debug::disableLayer(&ctx);
  Dispatcher::disable(ctx.dispatcher.emulation);
  Dispatcher::disable(ctx.dispatcher.logging);
  Dispatcher::disable(ctx.dispatcher.driver);
}

// The contexts still made; each stops its calls.
unsigned stopContexts() {
  Thread::ScopedLock contexts(sc2rcMutex);
  unsigned stopped = 0;
  for (const auto& entry : sc2rc) {
    if (!entry.second->initialized) continue;
    stopCalls(*entry.second);
    ++stopped;
  }
  return stopped;
}

void tellStopped(unsigned contexts) {
  if (!contexts || !Logging::enableWarning) return;
  Logging::Output(Logging::warning, ZORVEL_HERE, "warning ", " | ", nullptr,
                  boost::print::print_string("ZorvelUnpublishES2 before ZorvelDestroyContext of ", contexts,
                                             contexts == 1 ? " context" : " contexts",
                                             ": the driver interface is withdrawn, and every call of ",
                                             contexts == 1 ? "it" : "them", " does nothing from now on."));
}

}  // namespace
}  // namespace Zorvel

extern "C" __attribute__((visibility("default"))) void ZorvelUnpublishES2(void) {
  const bool withdrawing = Zorvel::Platform::driverPublished();
  Zorvel::Platform::publishES2(&Zorvel::Platform::noOpES2Interface);
  if (withdrawing) Zorvel::tellStopped(Zorvel::stopContexts());
}
