#pragma once
// The fixed-function emulator's trace and warnings, which every part of it
// may write.
#include <string>

#include "emu/checks.h"
#include "log/logging.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {
namespace IffDetail {

// The emulator's trace, when internal logging is on; `text` is built only then.
inline void trace(const char* file, int line, const char* name) {
  if (Logging::enableInternal) Logging::Output(Logging::internal, file, line, "internal", " | ", name, "()");
}
// The text is built out of line, so that a step the draws run keeps no
// string of it in its own frame.
template <class Text>
[[gnu::cold, gnu::noinline]] void writeTrace(const char* file, int line, const char* name, Text text) {
  Logging::Output(Logging::internal, file, line, "internal", " | ", name, text());
}
template <class Text>
void trace(const char* file, int line, const char* name, Text text) {
  if (Logging::enableInternal) writeTrace(file, line, name, text);
}

inline void warning(const char* file, int line, const std::string& text) { warn(file, line, text); }

// Whether a setting keeps every program the emulator generates from being
// built (the driver layer off, a core profile forced on an ES driver): the
// start-up warning named it, and each failure says nothing more.
bool failsBySetting(const ZorvelContext& ctx);

}  // namespace IffDetail
}  // namespace Emu
}  // namespace Zorvel
