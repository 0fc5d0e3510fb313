#pragma once
// The fixed-function emulator's trace and warnings, which every part of it
// may write.
#include <string>

#include "emu/checks.h"
#include "log/logging.h"

namespace Zorvel {
namespace Emu {
namespace IffDetail {

// The emulator's trace, when internal logging is on; `text` is built only then.
inline void trace(const char* file, int line, const char* name) {
  if (Logging::enableInternal) Logging::Output(Logging::internal, file, line, "internal", " | ", name, "()");
}
template <class Text>
void trace(const char* file, int line, const char* name, Text text) {
  if (Logging::enableInternal) Logging::Output(Logging::internal, file, line, "internal", " | ", name, text());
}

inline void warning(const char* file, int line, const std::string& text) { warn(file, line, text); }

}  // namespace IffDetail
}  // namespace Emu
}  // namespace Zorvel
