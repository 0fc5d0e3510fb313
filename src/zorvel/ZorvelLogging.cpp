#include "ZorvelLogging.h"

namespace Zorvel {
namespace Logging {

Flag enableError = true;
Flag enableWarning = true;
Flag enableInfo = true;
Flag enableApp = false;
Flag enableDriver = false;
Flag enableInternal = false;
Flag initialized = false;

void Output(Mode, const char*, int, const char*, const char*, const char*, const std::string&) {
  // The log's destinations open with the logging start-up; before it, and
  // in this build, a message reaches none of them.
}

}  // namespace Logging
}  // namespace Zorvel
