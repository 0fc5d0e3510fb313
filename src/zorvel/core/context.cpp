#include "core/context.h"

#include "log/logging.h"

namespace Zorvel {

static const char* const kSource = "src/zorvel/ZorvelContext";

bool ZorvelContext::groupInitialized() const {
  if (Logging::enableInternal)
    Logging::Output(Logging::internal, kSource, __LINE__, "internal", " | ", "ZorvelContext::groupInitialized", "()");
  return shareGroup->front()->initialized;
}

void ZorvelContext::numExtensions(GLboolean* value) const {
  *value = extensionSet.empty() ? GL_FALSE : GL_TRUE;
}

}  // namespace Zorvel
