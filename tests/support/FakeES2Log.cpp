#include "FakeES2.h"

namespace Zorvel {
namespace TestSupport {

std::vector<std::string>& callLog() {
  static std::vector<std::string> log;
  return log;
}

void recordCall(const char* name) { callLog().push_back(name); }

ScopedFakeDriver::ScopedFakeDriver() : es2(makeRecordingES2()), previous_(Platform::IOGLES2) {
  callLog().clear();
  Platform::publishES2(&es2);
}

ScopedFakeDriver::~ScopedFakeDriver() { Platform::publishES2(previous_); }

}  // namespace TestSupport
}  // namespace Zorvel
