#include "FakeES2.h"

#include <atomic>
#include <mutex>

namespace Zorvel {
namespace TestSupport {

std::vector<std::string>& callLog() {
  static std::vector<std::string> log;
  return log;
}

namespace {
std::atomic<bool> recording{true};
}

void setCallRecording(bool on) { recording = on; }

// Threads of a test may call the fake at once.
void recordCall(const char* name) {
  if (!recording) return;
  static std::mutex* mutex = new std::mutex;
  std::lock_guard<std::mutex> lock(*mutex);
  callLog().push_back(name);
}

const GLubyte* fakeString(GLenum name) {
  static const GLubyte empty[] = "";
  return name == GL_VERSION ? empty : nullptr;
}

ScopedFakeDriver::ScopedFakeDriver() : es2(makeRecordingES2()), previous_(Platform::IOGLES2) {
  callLog().clear();
  setCallRecording(true);
  Platform::publishES2(&es2);
}

ScopedFakeDriver::~ScopedFakeDriver() { Platform::publishES2(previous_); }

}  // namespace TestSupport
}  // namespace Zorvel
