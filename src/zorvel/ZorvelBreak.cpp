#include "ZorvelBreak.h"

namespace Zorvel {
namespace Break {

// Out of line, so that each keeps an address a debugger can stop at.
void logError() {}
void logWarning() {}
void Filter() {}

}  // namespace Break
}  // namespace Zorvel
