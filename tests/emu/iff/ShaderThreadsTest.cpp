// Contexts on several threads adapting application shaders at once: the
// alpha test of a fragment shader that names both outputs asks glslang's
// preprocessor, whose process-wide state one thread at a time may use.
// scripts/sanitize.sh runs ThreadRace.* under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "FakeES2.h"
#include "IffParts.h"
#include "core/context.h"
#include "core/thread.h"
#include "emu/iff/iff.h"
#include "generated/entry_points.gen.h"
#include "init/init.h"

namespace Zorvel {
namespace TestSupport {
namespace {

// A driver of shader objects for each thread: the texts it was given, read
// back; every shader compiles and every program links.
struct ThreadDriver {
  GLuint next = 1;
  std::map<GLuint, GLenum> types;
  std::map<GLuint, std::string> texts;
  std::map<GLuint, std::vector<GLuint>> attached;
};
thread_local ThreadDriver driver;

const GLubyte* es2Strings(GLenum name) {
  return reinterpret_cast<const GLubyte*>(name == GL_VERSION ? "OpenGL ES 2.0 fake" : "fake");
}
GLuint createShader(GLenum type) {
  driver.types[driver.next] = type;
  return driver.next++;
}
GLuint createProgram() { return driver.next++; }
void shaderSource(GLuint shader, GLsizei count, const GLchar* const* strings, const GLint* lengths) {
  std::string& text = driver.texts[shader];
  text.clear();
  for (GLsizei i = 0; i < count; ++i)
    text += lengths && lengths[i] >= 0 ? std::string(strings[i], std::size_t(lengths[i])) : std::string(strings[i]);
}
void getShaderiv(GLuint shader, GLenum pname, GLint* params) {
  switch (pname) {
    case GL_SHADER_TYPE: *params = GLint(driver.types[shader]); break;
    case GL_SHADER_SOURCE_LENGTH: *params = GLint(driver.texts[shader].size() + 1); break;
    case GL_COMPILE_STATUS: *params = GL_TRUE; break;
    default: *params = 0; break;
  }
}
void getShaderSource(GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* source) {
  const std::string& text = driver.texts[shader];
  const std::size_t n = bufSize > 0 ? std::min(text.size(), std::size_t(bufSize) - 1) : 0;
  if (bufSize > 0) {
    std::memcpy(source, text.data(), n);
    source[n] = '\0';
  }
  if (length) *length = GLsizei(n);
}
void attachShader(GLuint program, GLuint shader) { driver.attached[program].push_back(shader); }
void getAttachedShaders(GLuint program, GLsizei maxCount, GLsizei* count, GLuint* shaders) {
  const std::vector<GLuint>& list = driver.attached[program];
  GLsizei n = 0;
  for (; n < maxCount && std::size_t(n) < list.size(); ++n) shaders[n] = list[std::size_t(n)];
  if (count) *count = n;
}
void getProgramiv(GLuint, GLenum pname, GLint* params) { *params = pname == GL_LINK_STATUS ? GL_TRUE : 0; }

struct ShaderObjectsDriver : ScopedFakeDriver {
  ShaderObjectsDriver() {
    es2.glGetString = &es2Strings;
    es2.glCreateShader = &createShader;
    es2.glCreateProgram = &createProgram;
    es2.glShaderSource = &shaderSource;
    es2.glGetShaderiv = &getShaderiv;
    es2.glGetShaderSource = &getShaderSource;
    es2.glAttachShader = &attachShader;
    es2.glGetAttachedShaders = &getAttachedShaders;
    es2.glGetProgramiv = &getProgramiv;
  }
};

// Names both outputs, so that the preprocessor decides which one it writes;
// long, so that the two threads' preprocessing overlaps.
std::string bothOutputs() {
  std::string text = "#define USE_DATA 0\n";
  for (int i = 0; i < 400; ++i) text += "#define VALUE" + std::to_string(i) + " (USE_DATA + " + std::to_string(i) + ")\n";
  text += "void main() {\n#if USE_DATA\n  gl_FragData[0] = vec4(1.0);\n#else\n  gl_FragColor = vec4(0.5);\n#endif\n}\n";
  return text;
}

// Two threads, each with a context of its own, draw one program with the
// alpha test again and again, relinking it each time so that every draw
// builds a new instance: the two adaptations run together.
TEST(ThreadRace, TwoContextsAdaptShadersTogether) {
  constexpr int kFrames = 50;
  ShaderObjectsDriver fake;
  int handles[2] = {};
  std::atomic<int> waiting{2};
  std::atomic<int> adapted{0};
  auto work = [&](int i) {
    ZorvelMakeCurrent(&handles[i]);
    const GLuint shader = zglCreateShader(GL_FRAGMENT_SHADER);
    const std::string text = bothOutputs();
    const char* strings[1] = {text.c_str()};
    zglShaderSource(shader, 1, strings, nullptr);
    zglCompileShader(shader);
    const GLuint program = zglCreateProgram();
    zglAttachShader(program, shader);
    zglEnable(GL_ALPHA_TEST);
    zglAlphaFunc(GL_GREATER, 0.5f);
    zglLinkProgram(program);
    zglUseProgram(program);
    Emu::Iff* iff = Thread::CurrentContext()->emuIff;
    // Both threads' first draws, which build their first instances, start together.
    waiting.fetch_sub(1);
    while (waiting.load() > 0) {
    }
    for (int frame = 0; frame < kFrames; ++frame) {
      zglBegin(GL_TRIANGLES);
      zglVertex2f(-0.5f, -0.5f);
      zglVertex2f(0.5f, -0.5f);
      zglVertex2f(0.0f, 0.5f);
      zglEnd();
      // The program itself and the instance with the test.
      const auto info = parts(iff).applicationPrograms().userProgramInstanceInfos().find(program);
      if (info != parts(iff).applicationPrograms().userProgramInstanceInfos().end() &&
          info->second.instances.size() == 2)
        adapted.fetch_add(1);
      zglLinkProgram(program);
      zglUseProgram(program);
    }
    ZorvelMakeCurrent(nullptr);
    ZorvelDestroyContext(&handles[i]);
  };
  std::thread a(work, 0), b(work, 1);
  a.join();
  b.join();
  EXPECT_EQ(adapted.load(), 2 * kFrames);
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
