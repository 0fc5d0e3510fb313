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

namespace {
GLint boundBufferSize = 0;
const Platform::ES2Interface* answeredBefore = nullptr;

void boundBufferInteger(GLenum pname, GLint* data) {
  if (pname == GL_ARRAY_BUFFER_BINDING || pname == GL_ELEMENT_ARRAY_BUFFER_BINDING) {
    recordCall("glGetIntegerv");
    *data = 1;
    return;
  }
  answeredBefore->glGetIntegerv(pname, data);
}

void boundBufferParameter(GLenum target, GLenum pname, GLint* params) {
  if (pname != GL_BUFFER_SIZE) return answeredBefore->glGetBufferParameteriv(target, pname, params);
  recordCall("glGetBufferParameteriv");
  *params = boundBufferSize;
}
}  // namespace

FakeBoundBuffer::FakeBoundBuffer(GLint size) : es2_(*Platform::IOGLES2), previous_(Platform::IOGLES2) {
  boundBufferSize = size;
  answeredBefore = previous_;
  es2_.glGetIntegerv = &boundBufferInteger;
  es2_.glGetBufferParameteriv = &boundBufferParameter;
  Platform::publishES2(&es2_);
}

FakeBoundBuffer::~FakeBoundBuffer() { Platform::publishES2(previous_); }

}  // namespace TestSupport
}  // namespace Zorvel
