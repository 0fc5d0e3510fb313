// The profile tests over the stand-in driver description; they go with it.
#include "ZorvelStandIns.h"

namespace Zorvel {

// A context whose driver was not described yet has no profile.
static bool hasProfile(const ZorvelContext& ctx, unsigned bit) {
  const ContextInfo* info = ctx.contextInfo;
  return info && (info->profile & bit);
}

bool ZorvelContext::isES2() const { return hasProfile(*this, ContextInfo::es2); }
bool ZorvelContext::isCore() const { return hasProfile(*this, ContextInfo::core); }
bool ZorvelContext::isCompat() const { return hasProfile(*this, ContextInfo::compatibility); }

}  // namespace Zorvel
