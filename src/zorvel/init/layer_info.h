#pragma once
// Which emulators a context creates: per emulator, whether the driver lacks
// what it provides and whether it can work on this driver, and what becomes
// available for the emulators created after it.
#include "generated/emulator_rules.gen.h"

namespace Zorvel {

class ZorvelContext;
struct EmuInfo;

namespace Emu {

struct LayerInfo {
  bool emulationNeeded = false;
  bool emulationSupported = false;
};

// The creation rule: switched on, supported, and needed or forced.
inline bool shouldCreate(bool enabled, bool forced, const LayerInfo& info) {
  return enabled && info.emulationSupported && (info.emulationNeeded || forced);
}

}  // namespace Emu
}  // namespace Zorvel
