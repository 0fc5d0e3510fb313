#pragma once
// The one call through which every message of the layer leaves it.
#include <cstdint>
#include <list>
#include <string>

#include "ZorvelConfig.h"

namespace Zorvel {
namespace Logging {

enum Mode { error = 0, warning = 1, info = 2, app = 3, driver = 4, internal = 5 };

extern Flag enableError;
extern Flag enableWarning;
extern Flag enableInfo;
extern Flag enableApp;
extern Flag enableDriver;
extern Flag enableInternal;

// Whether pointer arguments show their address in the call lines.
extern Flag pointers;

// Until the log is initialised, messages reach no destination.
extern Flag initialized;

// Recent messages, oldest first, at most bufferLimit of them; null: none.
// The log files arrive with the logging start-up; until then this buffer
// is the only destination.
extern std::list<std::string>* buffer;
extern std::uint32_t bufferSize;
extern std::uint32_t bufferLimit;

void Output(Mode mode, const char* file, int line, const char* prefix, const char* delimiter,
            const char* name, const std::string& text);

// The blanks of indentation for the calling thread's current context.
unsigned indent();

}  // namespace Logging
}  // namespace Zorvel
