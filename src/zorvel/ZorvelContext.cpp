#include "ZorvelContext.h"

#include <boost/print/string_list.hpp>

#include "ZorvelContextInfo.h"
#include "ZorvelDebug.h"
#include "ZorvelEmuInfo.h"
#include "ZorvelEmulators.h"
#include "ZorvelFilt.h"
#include "ZorvelFrame.h"
#include "ZorvelIff.h"
#include "ZorvelInit.h"
#include "ZorvelLogging.h"
#include "ZorvelMarker.h"
#include "ZorvelQuads.h"
#include "ZorvelStandIns.h"
#include "ZorvelVao.h"

namespace Zorvel {

static const char* const kSource = "src/zorvel/ZorvelContext";

static void logInternal(int line, const char* name) {
  if (Logging::enableInternal)
    Logging::Output(Logging::internal, kSource, line, "internal", " | ", name, "()");
}

ZorvelContext::ZorvelContext() {
  logInternal(__LINE__, "ZorvelContext::ZorvelContext");
  // The dispatcher enabled its debug table from the debug switch; the state
  // follows the table's flag rather than a second read of the switch, which
  // another thread may have changed in between.
  if (Dispatcher::isEnabled(dispatcher.debug)) Debug::enableLayer(this);
  shareGroup.push_back(this);
}

ZorvelContext::~ZorvelContext() {
  logInternal(__LINE__, "ZorvelContext::~ZorvelContext");
  shareGroup->remove(this);
}

void ZorvelContext::Init() {
  logInternal(__LINE__, "ZorvelContext::Init");
  if (!contextInfo) {
    contextInfo = new ContextInfo;
    contextInfo->init(*this);
    contextInfo->addMapBufferOES(*this);
  }
  if (!emuInfo) {
    emuInfo = new EmuInfo;
    emuInfo->init(*contextInfo);
  }
  if (!marker) marker = new Marker;
  if (!frame) frame = new Frame;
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
  interceptLevel = 16;
  for (const EmulatorKind& kind : emulatorKinds) {
    Emu::LayerInfo info;
    bool active = emulatorWanted(*this, kind, info) && kind.create;
    if (active) {
      if (Logging::enableInfo)
        Logging::Output(Logging::info, kSource, __LINE__, "info    ", " | ", nullptr,
                        std::string("Activating emulation layer ") + kind.variable);
      interceptLevel = kind.level - 1;
      kind.create(*this);
    }
    kind.record(active, emuInfo, info);
  }
  interceptLevel = 16;
}

void ZorvelContext::Cleanup() {
  logInternal(__LINE__, "ZorvelContext::Cleanup");
  // Falling level: object names first, the filter last.
  for (int i = 15; i >= 0; --i) {
    const EmulatorKind& kind = emulatorKinds[i];
    if (!kind.destroy || !kind.present(*this)) continue;
    interceptLevel = kind.level - 1;
    kind.destroy(*this);
  }
  initialized = false;
}

// A context whose driver was not described yet has no profile.
bool ZorvelContext::isES2() const { return contextInfo && contextInfo->es2; }
bool ZorvelContext::isCore() const { return contextInfo && contextInfo->core; }
bool ZorvelContext::isCompat() const { return contextInfo && contextInfo->compat; }

void ZorvelContext::parkContext(DispatchTableGlobal&) { Init::makeCurrent(nullptr); }
void ZorvelContext::unparkContext(DispatchTableGlobal&) { Init::makeCurrent(sysCtx); }

bool ZorvelContext::groupInitialized() const {
  logInternal(__LINE__, "ZorvelContext::groupInitialized");
  return shareGroup->front()->initialized;
}

void ZorvelContext::numExtensions(GLboolean* value) const {
  *value = extensionSet.empty() ? GL_FALSE : GL_TRUE;
}

}  // namespace Zorvel
