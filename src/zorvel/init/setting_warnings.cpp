#include "init/setting_warnings.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <string>

#include "info/context_info.h"
#include "init/emulators.h"
#include "log/config.h"
#include "log/logging.h"
#include "util/system.h"

namespace Zorvel {
namespace {

void warn(const std::string& text) {
  Logging::Output(Logging::warning, ZORVEL_HERE, "warning ", " | ", nullptr, text);
}

// The setting as the user gave it: the variable with its value
// ("ZORVEL_NO_EMULATION=1") where the environment sets it to a number that
// is 0 or not as `nonZero` says, the configuration's key with its value
// otherwise (the file or a ZorvelConfigure text gave it).
std::string settingGiven(const char* variable, bool nonZero, const std::string& key) {
  const char* text = std::getenv(variable);
  long long number = 0;
  if (text && readWholeNumber(text, INT_MIN, INT_MAX, number) && (number != 0) == nonZero)
    return std::string(variable) + "=" + text;
  return key;
}

// ZORVEL_NO_EMULATION, when it reads as a number, decides instead of
// ZORVEL_EMULATION; a value that does not is ignored at start-up.
std::string emulationOffBy() {
  const char* key = "config.dispatch.enable.emulation false";
  long long number = 0;
  if (readWholeNumber(std::getenv("ZORVEL_NO_EMULATION"), INT_MIN, INT_MAX, number))
    return settingGiven("ZORVEL_NO_EMULATION", true, key);
  return settingGiven("ZORVEL_EMULATION", false, key);
}

}  // namespace

void warnOfSettings(const ContextInfo& info) {
  static std::atomic<bool> told{false};
  if (told.exchange(true) || !Logging::enableWarning) return;
  if (!Config::enableDriver)
    warn("The driver layer is off (" + settingGiven("ZORVEL_DRIVER", false, "config.dispatch.enable.driver false") +
         "): no call reaches the driver, so nothing is drawn and queries answer 0.");
  if (!Config::enableEmulation && !Config::forceEmulation)
    warn("The emulation layer is off (" + emulationOffBy() +
         "): what the driver lacks (immediate mode, the fixed-function pipeline, quads, the attribute stacks) is "
         "skipped, each call with a warning.");
  if (info.coreForcedOnES)
    warn("The core profile is forced on an OpenGL ES driver (" +
         settingGiven("ZORVEL_FORCE_CORE_PROFILE", true, "config.force.Core true") +
         "): the shaders Zorvel generates for it do not compile there, so the fixed-function pipeline draws "
         "nothing.");
}

void warnOfEmulatorOff(const EmulatorKind& kind) {
  static std::atomic<bool> told[emulatorKindCount];
  if (told[&kind - emulatorKinds].exchange(true) || !Logging::enableWarning) return;
  const std::string given = settingGiven(kind.variable, false, std::string(kind.enablePath) + " false");
  warn(std::string("The ") + kind.off + " emulator is off (" + given + ") on a driver that needs it: " + kind.stopped +
       ".");
}

}  // namespace Zorvel
