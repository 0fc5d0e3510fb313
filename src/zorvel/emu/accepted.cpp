// The value rules of the accepts stage that read the driver description or
// the records' rules.
#include "emu/accepted.h"

#include "core/context.h"
#include "info/context_info.h"
#include "state/scissor_viewport.h"

namespace Zorvel {
namespace Emu {
namespace Accepted {

bool pastLargest(const ZorvelContext& ctx, GLsizei width, GLsizei height) {
  const GLint64 largest = ctx.contextInfo ? GLint64(ctx.contextInfo->maxTextureSize) : 0;
  return largest > 0 && (width > largest || height > largest);
}

bool viewportRange(GLuint first, GLsizei count) { return State::rangeFits(first, count); }

}  // namespace Accepted
}  // namespace Emu
}  // namespace Zorvel
