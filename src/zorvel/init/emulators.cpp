#include "init/emulators.h"

namespace Zorvel {

// The kinds table itself is generated from the roster (emulator_kinds.gen.cpp).

bool emulatorWanted(ZorvelContext& ctx, const EmulatorKind& kind, Emu::LayerInfo& info) {
  kind.rule(ctx, info);
  // The texture-conversion emulator is never created and none of its settings is read.
  if (!kind.enabled) return false;
  return Emu::shouldCreate(*kind.enabled, *kind.forced, info);
}

}  // namespace Zorvel
