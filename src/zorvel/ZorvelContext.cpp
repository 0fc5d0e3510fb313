#include "ZorvelContext.h"

#include "ZorvelFrame.h"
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

bool ZorvelContext::groupInitialized() const {
  logInternal(__LINE__, "ZorvelContext::groupInitialized");
  return shareGroup->front()->initialized;
}

void ZorvelContext::numExtensions(GLboolean* value) const {
  *value = extensionSet.empty() ? GL_FALSE : GL_TRUE;
}

}  // namespace Zorvel
