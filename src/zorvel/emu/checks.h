#pragma once
// What the emulators share: the check of a texture-unit argument before an
// emulator records a glActiveTexture value, how a float parameter becomes an
// integer one, the binding a texture target names, the internal formats
// storage takes, a followed buffer binding, and where their warnings go.
#include <string>

#include "util/source_position.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {

// The number of texture units an emulator accepts as active unit.
constexpr unsigned acceptedTextureUnits = 96;

// Whether `texture` (GL_TEXTURE0 plus a unit) names an accepted unit; the
// subtraction wraps, so a value below GL_TEXTURE0 is refused too.
bool validTextureEnum(unsigned texture);
// Whether `unit` is below 96; otherwise false after the warning
// "Active texture out of range: " with the two unit names.
bool validTextureUnit(unsigned unit);

// A float parameter as GL reads an integer one: truncated toward zero, with
// NaN (as 0) and values beyond the range clamped instead of undefined.
inline int truncatedInt(float value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0f) return 2147483647;
  if (value <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<int>(value);
}
inline unsigned truncatedUnsigned(float value) {
  if (!(value == value) || value <= 0.0f) return 0;
  if (value >= 4294967295.0f) return 4294967295u;
  return static_cast<unsigned>(value);
}

// The target GL binds the texture of a target to (a cube map's face names
// the cube map); 0 for a target no texture is bound to.
unsigned textureBindingOf(unsigned target);

// Whether storage refuses the internal format as unsized: the base formats,
// the generic compressed ones and the unsized integer ones, which desktop GL
// refuses with GL_INVALID_ENUM.
bool unsizedFormat(unsigned internalformat);

// Whether the driver has pixel-pack and pixel-unpack buffers. One without
// refuses their bindings (GL_INVALID_ENUM) and keeps none bound: no emulator
// follows such a binding, nor binds one itself.
bool driverHasPixelBuffers(const ZorvelContext& ctx);

// A pixel-buffer binding an emulator follows through the glBindBuffer and
// glDeleteBuffers calls it sees: a binding of the followed target where the
// driver has pixel buffers; deleting the bound name unbinds it, as GL does.
void followBind(const ZorvelContext& ctx, unsigned& bound, unsigned followedTarget, unsigned target,
                unsigned buffer);
void followDelete(unsigned& bound, int n, const unsigned* buffers);

// Where an emulator's warning goes once warnings are known to be on: the log
// by default (mode warning, no function name). Tests replace it to read the
// texts. `file` is the emulator's source as the log names it.
extern void (*warningSink)(const char* file, int line, const std::string& text);

// The warning, when warnings are on.
void warn(const char* file, int line, const std::string& text);

// The warning of a context that uses an object (`kind` and `name`) another
// share group of the layer made, which the driver shares with it: its EGL
// context shares with the other, and the layer was never told. Once per
// context, whatever the kind: one forgotten share is one mistake.
void warnUnsharedObject(ZorvelContext& ctx, const char* kind, unsigned name);

}  // namespace Emu
}  // namespace Zorvel
