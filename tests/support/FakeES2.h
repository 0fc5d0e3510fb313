#pragma once
// A recording fake of the ES 2.0 driver: publish it in place of Mesa to see
// exactly which driver calls a piece of the layer makes.
#include <string>
#include <vector>

#include "ZorvelES2Library.h"

namespace Zorvel {
namespace TestSupport {

// Every function appends its GL name and returns zero of its type; tests
// replace single pointers to return values or capture arguments.
Platform::ES2Interface makeRecordingES2();

// What the fake's glGetString answers: an empty text for GL_VERSION, as a
// driver with a current context answers something (the layer refuses a
// context while none is current), so the description stays empty; null for
// the other names.
const GLubyte* fakeString(GLenum name);

void recordCall(const char* name);
std::vector<std::string>& callLog();
// Whether calls are appended to the log (on for every new fake). A benchmark
// turns it off: the log's growth would be counted as the layer's heap use.
void setCallRecording(bool on);

// Publishes a fresh recording fake for the scope and restores the previous
// interface afterwards.
class ScopedFakeDriver {
 public:
  ScopedFakeDriver();
  ~ScopedFakeDriver();
  Platform::ES2Interface es2;

 private:
  const Platform::ES2Interface* previous_;
};

// For its scope, the published fake answers a buffer of `size` bytes bound
// to the array and element targets: what the lines of glBufferSubData ask
// the driver before they show the bytes the call reads.
class FakeBoundBuffer {
 public:
  explicit FakeBoundBuffer(GLint size);
  ~FakeBoundBuffer();
  FakeBoundBuffer(const FakeBoundBuffer&) = delete;
  FakeBoundBuffer& operator=(const FakeBoundBuffer&) = delete;

 private:
  Platform::ES2Interface es2_;
  const Platform::ES2Interface* previous_;
};

// For its scope, the published fake answers as a driver that holds a shader
// and a program of every name from 1 to 255, program 1 current and linked, its one
// active uniform "u" of `type` at location 0, an array of `size` elements
// from there where size is more than 1:
// what the lines of the shader and uniform calls ask before they show the
// values GL reads.
class FakeShaderObjects {
 public:
  explicit FakeShaderObjects(GLenum type = GL_FLOAT, GLint size = 64);
  ~FakeShaderObjects();
  FakeShaderObjects(const FakeShaderObjects&) = delete;
  FakeShaderObjects& operator=(const FakeShaderObjects&) = delete;

 private:
  Platform::ES2Interface es2_;
  const Platform::ES2Interface* previous_;
};

}  // namespace TestSupport
}  // namespace Zorvel
