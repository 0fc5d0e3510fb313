#pragma once
// The emulators a context may create, in the order of creation (rising
// level), with what deciding, creating and cleaning up each one takes.
#include "generated/emulator_members.gen.h"
#include "init/layer_info.h"
#include "log/config.h"

namespace Zorvel {

class ZorvelContext;

struct EmulatorKind {
  const char* variable;  // the enable variable the "Activating" line names
  int level;             // its interception level
  void (*rule)(ZorvelContext&, Emu::LayerInfo&);
  void (*record)(bool active, EmuInfo*, Emu::LayerInfo&);
  Flag* enabled;  // null for an emulator that is never created
  Flag* forced;
  // Stores a new emulator in the context's member and runs its Init; null
  // while the emulator is not part of this build.
  void (*create)(ZorvelContext&);
  // Runs the emulator's clean-up and deletes it; null when absent from the build.
  void (*destroy)(ZorvelContext&);
  bool (*present)(const ZorvelContext&);
  // Where a setting turned it off on a driver that needs it: its name in
  // the one warning that says so, and what then stops (null for a kind
  // that is never created), and the configuration key of that setting.
  const char* off;
  const char* stopped;
  const char* enablePath;
};

// Generated from the emulator roster (gen/data/emu_emulators.txt).
extern const EmulatorKind emulatorKinds[emulatorKindCount];

// Whether the selection rule makes kind k active for the context.
bool emulatorWanted(ZorvelContext& ctx, const EmulatorKind& kind, Emu::LayerInfo& info);

}  // namespace Zorvel
