/*
 * Stores the modes set for desktop-only hint targets in one array, which the queries then read.
 * Setter and query both find their entry through slotOf, whose -1 makes them return false. For
 * example, GL_FOG_HINT set to GL_NICEST lands in modes[6], and a GLfloat query then reads 4354.0.
 */
#include "emu/hint/hint.h"

#include <string>
#include <type_traits>

#include "core/context.h"
#include "emu/checks.h"
#include "info/token.h"
#include "log/logging.h"

namespace Zorvel {
namespace Emu {

namespace {

bool onES(const ZorvelContext& ctx) { return ctx.isES1() || ctx.isES2(); }

bool validMode(GLenum mode) { return mode == GL_DONT_CARE || mode == GL_FASTEST || mode == GL_NICEST; }

}  // namespace

void Hint::Reset() {
  for (GLenum& m : modes) m = GL_DONT_CARE;
}

// Results index modes unchecked, so a new slot must stay below kSlots.
int Hint::slotOf(GLenum target) {
  switch (target) {
    case GL_LINE_SMOOTH_HINT: return 0;
    case GL_POLYGON_SMOOTH_HINT: return 1;
    case GL_TEXTURE_COMPRESSION_HINT: return 2;
    case GL_PERSPECTIVE_CORRECTION_HINT: return 4;
    case GL_POINT_SMOOTH_HINT: return 5;
    case GL_FOG_HINT: return 6;
    default: return -1;
  }
}

const GLenum* Hint::mode(GLenum target) const {
  const int slot = slotOf(target);
  return slot < 0 ? nullptr : &modes[slot];
}

bool Hint::zglHint(ZorvelContext& ctx, GLenum target, GLenum mode) {
  // An invalid mode returns before the store, so the kept one survives.
  if (!onES(ctx) || !validMode(mode)) return false;
  const int slot = slotOf(target);
  if (slot < 0) return false;
  // Stored ahead of the warning test, so a restore updates the slot silently.
  modes[slot] = mode;
  // A pop puts back what the application set, or never set: it was warned
  // at its own call.
  if (Logging::enableWarning && !ctx.restoringState)
    warn(ZORVEL_HERE,
         std::string("glHint does not support ") + Token::GLenumToString(target) + " on ES 2.0");
  return true;
}

template <class T>
bool Hint::glGetv(ZorvelContext& ctx, GLenum pname, T* out) {
  if (!onES(ctx)) return false;
  const GLenum* kept = mode(pname);
  if (!kept) return false;
  // A null out still counts as answered, with nothing written.
  if (out) {
    // Every mode is non-zero, so a boolean query reads GL_TRUE.
    if constexpr (std::is_same_v<T, GLboolean>)
      out[0] = *kept != 0 ? GL_TRUE : GL_FALSE;
    else
      out[0] = static_cast<T>(*kept);
  }
  return true;
}

// The template body is visible only here, so another T needs its own instantiation to link.
template bool Hint::glGetv<GLboolean>(ZorvelContext&, GLenum, GLboolean*);
template bool Hint::glGetv<GLint>(ZorvelContext&, GLenum, GLint*);
template bool Hint::glGetv<GLfloat>(ZorvelContext&, GLenum, GLfloat*);
template bool Hint::glGetv<GLdouble>(ZorvelContext&, GLenum, GLdouble*);

}  // namespace Emu
}  // namespace Zorvel
