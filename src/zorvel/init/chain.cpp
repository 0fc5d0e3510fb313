// A context's chain: its four tables, each set up by the layer it belongs
// to and linked in the order of the chain. The table types belong to the
// core; their set-ups to the layers above it, hence this file above them all.
#include <cstring>

#include "core/dispatcher.h"
#include "emu/inside_pair.h"
#include "log/config.h"

namespace Zorvel {

static void clear(DispatchTableGL& table) { std::memset(static_cast<void*>(&table), 0, sizeof table); }

DispatcherGL::DispatcherGL() {
  // Every table starts cleared, so a layer whose set-up leaves slots empty
  // never holds stale pointers.
  clear(debug);
  InitDispatchTableDebug(debug);
  push_back(debug, Config::enableDebug);

  clear(emulation);
  InitDispatchTableEmu(emulation);
  push_back(emulation, Config::enableEmulation || Config::forceEmulation);

  clear(logging);
  InitDispatchTableLog(logging);
  push_back(logging, Config::enableLog);

  clear(driver);
  InitDispatchTableStaticES2(driver);
  push_back(driver, Config::enableDriver);

  // The application's calls inside a pair meet GL's rule for them.
  refusals = Emu::refusedInsidePair;

  // From here on every change of the chain works out its functions again.
  onChange = &resolve;
  resolve(*this, everySlot);
}

}  // namespace Zorvel
