// The value rules of the accepts stage that read the driver description.
#include "emu/accepted.h"

#include "core/context.h"
#include "info/context_info.h"

namespace Zorvel {
namespace Emu {
namespace Accepted {

bool pastLargest(const ZorvelContext& ctx, GLsizei width, GLsizei height) {
  const GLint64 largest = ctx.contextInfo ? GLint64(ctx.contextInfo->maxTextureSize) : 0;
  return largest > 0 && (width > largest || height > largest);
}

}  // namespace Accepted
}  // namespace Emu
}  // namespace Zorvel
