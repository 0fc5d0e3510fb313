#pragma once
// The one call through which every message of the layer leaves it.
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

// Until the log is initialised, messages reach no destination.
extern Flag initialized;

void Output(Mode mode, const char* file, int line, const char* prefix, const char* delimiter,
            const char* name, const std::string& text);

}  // namespace Logging
}  // namespace Zorvel
