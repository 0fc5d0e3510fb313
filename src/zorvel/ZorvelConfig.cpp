/*
 * Defines each process-wide setting once, with its starting value, so that all readers share the
 * same variables.
 */
#include "ZorvelConfig.h"

namespace Zorvel {
namespace Config {

Flag enableDebug = false;
Flag enableEmulation = true;
Flag forceEmulation = false;
Flag enableLog = true;
Flag enableDriver = true;
Flag forceCoreProfile = false;
Flag forceES2Profile = false;

std::string loadGL;
std::string loadES2;
std::string loadEGL;

}  // namespace Config
}  // namespace Zorvel
