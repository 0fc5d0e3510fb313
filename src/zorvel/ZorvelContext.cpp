#include "ZorvelContext.h"

#include "ZorvelContextInfo.h"
#include "ZorvelDebug.h"
#include "ZorvelEmuInfo.h"
#include "ZorvelFrame.h"
#include "ZorvelIff.h"
#include "ZorvelLogging.h"
#include "ZorvelMarker.h"
#include "ZorvelStandIns.h"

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
  initialized = true;
}

void ZorvelContext::Cleanup() {
  logInternal(__LINE__, "ZorvelContext::Cleanup");
  initialized = false;
}

// A context whose driver was not described yet has no profile.
bool ZorvelContext::isES2() const { return contextInfo && contextInfo->es2; }
bool ZorvelContext::isCore() const { return contextInfo && contextInfo->core; }
bool ZorvelContext::isCompat() const { return contextInfo && contextInfo->compat; }

bool ZorvelContext::groupInitialized() const {
  logInternal(__LINE__, "ZorvelContext::groupInitialized");
  return shareGroup->front()->initialized;
}

void ZorvelContext::numExtensions(GLboolean* value) const {
  *value = extensionSet.empty() ? GL_FALSE : GL_TRUE;
}

}  // namespace Zorvel
