/*
 * Answers a context's queries about its share group and its extensions.
 */
#include "core/context.h"

#include "log/logging.h"

namespace Zorvel {

bool ZorvelContext::groupInitialized() const {
  if (Logging::enableInternal)
    Logging::Output(Logging::internal, ZORVEL_HERE, "internal", " | ", "ZorvelContext::groupInitialized", "()");
  // Needs a non-empty group.
  return shareGroup->front()->initialized;
}

void ZorvelContext::numExtensions(GLboolean* value) const {
  // A plain cast to GLboolean would turn 256 extensions into 0.
  if (value) *value = extensionSet.empty() ? GL_FALSE : GL_TRUE;
}

}  // namespace Zorvel
