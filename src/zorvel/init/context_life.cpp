// A context's life: where every part it owns (the debug state, the driver
// and reported descriptions, markers, frames and the emulators) is created,
// initialised, cleaned up and deleted. Its class lives in the core, which
// everything uses; this file uses everything, so it sits above it all.
#include "core/context.h"

#include <boost/print/string_list.hpp>

#include "core/frame.h"
#include "dispatch/debug.h"
#include "dispatch/driver_extensions.h"
#include "emu/engine.h"
#include "generated/emulator_classes.gen.h"
#include "info/context_info.h"
#include "info/emu_info.h"
#include "init/emulators.h"
#include "init/init.h"
#include "init/setting_warnings.h"
#include "log/config.h"
#include "log/logging.h"
#include "log/marker.h"

namespace Zorvel {

static void logInternal(const char* file, int line, const char* name) {
  if (Logging::enableInternal)
    Logging::Output(Logging::internal, file, line, "internal", " | ", name, "()");
}

// The emulator members are initialised here rather than in the class: their
// destructors delete the emulators, and only here is every class complete.
ZorvelContext::ZorvelContext() : ZORVEL_EMULATOR_INITIALISERS {
  logInternal(ZORVEL_HERE, "ZorvelContext::ZorvelContext");
  // The dispatcher enabled its debug table from the debug switch; the state
  // follows the table's flag rather than a second read of the switch, which
  // another thread may have changed in between.
  if (Dispatcher::isEnabled(dispatcher.debug)) Debug::enableLayer(this);
  shareGroup.push_back(this);
}

ZorvelContext::~ZorvelContext() {
  logInternal(ZORVEL_HERE, "ZorvelContext::~ZorvelContext");
  shareGroup->remove(this);
}

void ZorvelContext::Init() {
  logInternal(ZORVEL_HERE, "ZorvelContext::Init");
  if (!contextInfo) {
    contextInfo = new ContextInfo;
    contextInfo->init(*this);
    if (contextInfo->mapBufferReported && Driver::addMapBufferOES(dispatcher.driver)) contextInfo->countMapBufferOES();
    if (contextInfo->mapBufferRangeReported && contextInfo->gl_oes_mapbuffer &&
        Driver::addMapBufferRangeEXT(dispatcher.driver))
      contextInfo->countMapBufferRangeEXT();
  }
  if (!emuInfo) {
    emuInfo = new EmuInfo;
    emuInfo->init(*contextInfo);
  }
  if (!marker) marker = new Marker;
  if (!frame)
    frame = new Frame({!contextInfo->es2 || contextInfo->gl_nv_pack_subimage, contextInfo->hasPixelBuffers(),
                       contextInfo->hasReadFramebuffer()});
  warnOfSettings(*contextInfo);
  if (Config::enableEmulation || Config::forceEmulation) createEmulators();
  extensionSet.insert(contextInfo->extensionSet.begin(), contextInfo->extensionSet.end());
  extensionSet.insert(emuInfo->extensionSet.begin(), emuInfo->extensionSet.end());
  extensionString = boost::print::detail::join(extensionSet, std::string(" "));
  initialized = true;
}

// Each emulator is created in order of rising level, its own initialisation
// one level below its own, so that the GL calls it issues reach only the
// emulators created before it; each records what it made available for the
// rules of the later ones.
void ZorvelContext::createEmulators() {
  interceptLevel = emulatorKindCount;
  for (const EmulatorKind& kind : emulatorKinds) {
    Emu::LayerInfo info;
    bool active = emulatorWanted(*this, kind, info) && kind.create;
    if (active) {
      if (Logging::enableInfo)
        Logging::Output(Logging::info, ZORVEL_HERE, "info    ", " | ", nullptr,
                        std::string("Activating emulation layer ") + kind.variable);
      interceptLevel = kind.level - 1;
      kind.create(*this);
    }
    if (!active && kind.enabled && !*kind.enabled && info.emulationNeeded && info.emulationSupported)
      warnOfEmulatorOff(kind);
    kind.record(active, emuInfo, info);
  }
  interceptLevel = emulatorKindCount;
  beforeEmulationOff = &Emu::settleBeforeSwitchOff;
  settleBufferTarget = &Emu::settleBufferTarget;
}

void ZorvelContext::Cleanup() {
  logInternal(ZORVEL_HERE, "ZorvelContext::Cleanup");
  // Falling level: object names first, the filter last.
  for (int i = emulatorKindCount - 1; i >= 0; --i) {
    const EmulatorKind& kind = emulatorKinds[i];
    if (!kind.destroy || !kind.present(*this)) continue;
    interceptLevel = kind.level - 1;
    kind.destroy(*this);
  }
  initialized = false;
}

void ZorvelContext::parkContext(DispatchTableGlobal&) { Init::makeCurrent(nullptr); }
void ZorvelContext::unparkContext(DispatchTableGlobal&) { Init::makeCurrent(sysCtx); }

}  // namespace Zorvel
