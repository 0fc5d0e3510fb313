// The value rules of the accepts stage that read the driver description or
// the records' rules.
#include "emu/accepted.h"

#include "core/context.h"
#include "emu/checks.h"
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

// A target that names no texture target is the other rules' (or the
// driver's) to refuse, with GL_INVALID_ENUM.
bool namedTextureTarget(ZorvelContext& ctx, GLuint texture, GLenum target) {
  const GLenum binding = textureBindingOf(target);
  if (!texture || !binding || !(ctx.emulatorsPresent & presentSo) || consulted(&ctx) < levelSo) return true;
  GLint kept = 0;
  throughEmulation<Slot::glGetTextureParameteriv>(&ctx)(texture, GL_TEXTURE_TARGET, &kept);
  return kept == 0 || textureBindingOf(GLenum(kept)) == binding;
}

}  // namespace Accepted
}  // namespace Emu
}  // namespace Zorvel
