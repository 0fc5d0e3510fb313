/*
 * Records driver calls by name in one log shared by the process, and layers scripted answers over
 * whichever driver table is published. Each scoped object saves the published pointer, publishes a
 * table it owns and puts the pointer back when destroyed, so scopes must end in reverse order. The
 * two answering fakes copy the current table, replace a few entries and hand queries they don't
 * answer to the table below, which needs one to be published already.
 */
#include "FakeES2.h"

#include <atomic>
#include <cstdio>
#include <cstring>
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
  // Allocated once and never freed, so a thread still calling during static destruction finds a
  // usable mutex. It guards appends only: read or clear the log when no other thread is recording.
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
// The replacement entries are plain function pointers with no object to reach, so their answers
// live here, shared by every instance: keep one FakeBoundBuffer alive at a time.
GLint boundBufferSize = 0;
const Platform::ES2Interface* answeredBefore = nullptr;

void boundBufferInteger(GLenum pname, GLint* data) {
  if (pname == GL_ARRAY_BUFFER_BINDING || pname == GL_ELEMENT_ARRAY_BUFFER_BINDING) {
    recordCall("glGetIntegerv");
    *data = 1;
    return;
  }
  // The table below does its own recording, so a forwarded query is logged once, not twice.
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

namespace {
GLenum uniformType = GL_FLOAT;
GLint uniformSize = 0;
const Platform::ES2Interface* shadersAnsweredBefore = nullptr;

bool held(GLuint name) { return name != 0 && name < 0x100; }

GLboolean shaderNamed(GLuint name) {
  recordCall("glIsShader");
  return held(name);
}

GLboolean programNamed(GLuint name) {
  recordCall("glIsProgram");
  return held(name);
}

void currentProgram(GLenum pname, GLint* data) {
  if (pname != GL_CURRENT_PROGRAM) return shadersAnsweredBefore->glGetIntegerv(pname, data);
  recordCall("glGetIntegerv");
  *data = 1;
}

void programParameter(GLuint program, GLenum pname, GLint* params) {
  recordCall("glGetProgramiv");
  switch (pname) {
    case GL_LINK_STATUS:
    case GL_ACTIVE_UNIFORMS: *params = 1; return;
    // Room for "u[0]" and its terminating NUL: 4 + 1 = 5.
    case GL_ACTIVE_UNIFORM_MAX_LENGTH: *params = 5; return;
    default: shadersAnsweredBefore->glGetProgramiv(program, pname, params);
  }
}

void activeUniform(GLuint, GLuint, GLsizei bufSize, GLsizei* length, GLint* size, GLenum* type, GLchar* name) {
  recordCall("glGetActiveUniform");
  // A uniform of one element is no array.
  *length = std::snprintf(name, std::size_t(bufSize), uniformSize > 1 ? "u[0]" : "u");
  *size = uniformSize;
  *type = uniformType;
}

// Each array element has its own location, equal to its index. With size 64, "u" and "u[0]" give
// 0, "u[63]" gives 63, and "u[64]" or another name gives -1.
GLint uniformLocation(GLuint, const GLchar* name) {
  recordCall("glGetUniformLocation");
  int element = 0;
  if (std::strcmp(name, "u") == 0) return 0;
  return std::sscanf(name, "u[%d]", &element) == 1 && element >= 0 && element < uniformSize ? element : -1;
}
}  // namespace

FakeShaderObjects::FakeShaderObjects(GLenum type, GLint size)
    : es2_(*Platform::IOGLES2), previous_(Platform::IOGLES2) {
  uniformType = type;
  uniformSize = size;
  shadersAnsweredBefore = previous_;
  es2_.glIsShader = &shaderNamed;
  es2_.glIsProgram = &programNamed;
  es2_.glGetIntegerv = &currentProgram;
  es2_.glGetProgramiv = &programParameter;
  es2_.glGetActiveUniform = &activeUniform;
  es2_.glGetUniformLocation = &uniformLocation;
  Platform::publishES2(&es2_);
}

FakeShaderObjects::~FakeShaderObjects() { Platform::publishES2(previous_); }

}  // namespace TestSupport
}  // namespace Zorvel
