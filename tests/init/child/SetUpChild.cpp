// The program the set-up tests run as a child: each scenario starts Zorvel
// the way an application does, right or with one mistake, in a process of
// its own (nothing made before it, the log not started), so that the test
// can read what the process told on standard output and standard error.
//
//   zorvel_setup_child right-order          Mesa's ES 2.0 context, then a clear and a quad
//   zorvel_setup_child before-egl           ZorvelMakeCurrent before eglMakeCurrent, then
//                                           the right order with the same context
//   zorvel_setup_child no-context           GL calls, no context ever made
//   zorvel_setup_child other-thread         a context on the recording fake, GL calls
//                                           on a second thread
//   zorvel_setup_child after-destroy        GL calls after the context is destroyed
//   zorvel_setup_child load PATH            ZorvelLoadES2(PATH) that must fail
//   zorvel_setup_child start                ZorvelMakeCurrent(NULL) alone
//   zorvel_setup_child settings             Mesa's ES 2.0 context, then a textured quad and a
//                                           quad of an application's program, drawn or not
//                                           (the settings under test may keep it from drawing)
//   zorvel_setup_child settings JSON        the same after ZorvelConfigure(JSON)
//   zorvel_setup_child es1                  ZorvelMakeCurrent of an EGL context made without a
//                                           client version (OpenGL ES 1), then GL calls
//   zorvel_setup_child desktop              ZorvelMakeCurrent of a desktop GL context, then GL
//                                           calls
//   zorvel_setup_child another-current      ZorvelMakeCurrent of a context while another EGL
//                                           context is current, before and after it was made;
//                                           each time the right order afterwards
//   zorvel_setup_child current-elsewhere    ZorvelMakeCurrent on a second thread of a context
//                                           current in EGL on the first; then the context
//                                           moved to a third thread with eglMakeCurrent, and
//                                           back
//
// Exits with 0 when what the scenario does came out as it should, with 3
// when Zorvel kept a context it refused, 4 when the right order afterwards
// did not draw, 2 for an unknown scenario or a machine without EGL.
#include <EGL/egl.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include <zorvel/zgl.h>
#include <zorvel/zorvel.h>

#include "FakeES2.h"
#include "ZorvelEGL.h"
#include "core/thread.h"
#include "init/init.h"

namespace {

using Zorvel::Platform::EGLTarget;

constexpr int kSize = 16;

bool noContextKept() { return !Zorvel::Thread::CurrentContext() && Zorvel::Init::getNumContexts() == 0; }

bool pixelIs(int x, int y, unsigned char r, unsigned char g, unsigned char b) {
  unsigned char pixel[4] = {0, 0, 0, 0};
  zglReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  return pixel[0] == r && pixel[1] == g && pixel[2] == b;
}

// A green clear and a red quad over the middle, in immediate mode: what a
// context made against no driver could not do.
bool drawsAQuad() {
  zglViewport(0, 0, kSize, kSize);
  zglClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  zglClear(GL_COLOR_BUFFER_BIT);
  zglColor3f(1.0f, 0.0f, 0.0f);
  zglBegin(GL_QUADS);
  zglVertex2f(-0.5f, -0.5f);
  zglVertex2f(0.5f, -0.5f);
  zglVertex2f(0.5f, 0.5f);
  zglVertex2f(-0.5f, 0.5f);
  zglEnd();
  const bool drawn = pixelIs(kSize / 2, kSize / 2, 255, 0, 0) && pixelIs(0, 0, 0, 255, 0);
  return drawn && zglGetError() == GL_NO_ERROR;
}

// A quad textured with a 2 x 2 texture in the fixed-function pipeline, then
// one drawn by a program of the application's own.
void texturedAndShadedQuads() {
  const unsigned char texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  GLuint texture = 0;
  zglGenTextures(1, &texture);
  zglBindTexture(GL_TEXTURE_2D, texture);
  zglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  zglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  zglEnable(GL_TEXTURE_2D);
  zglBegin(GL_QUADS);
  zglTexCoord2f(0, 0);
  zglVertex2f(-1, -1);
  zglTexCoord2f(1, 0);
  zglVertex2f(1, -1);
  zglTexCoord2f(1, 1);
  zglVertex2f(1, 1);
  zglTexCoord2f(0, 1);
  zglVertex2f(-1, 1);
  zglEnd();
  zglDisable(GL_TEXTURE_2D);
  const char* vertex = "void main() { gl_Position = gl_Vertex; }";
  const char* fragment = "void main() { gl_FragColor = vec4(0.0, 0.0, 1.0, 1.0); }";
  const GLuint program = zglCreateProgram();
  const GLenum types[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
  const char* sources[2] = {vertex, fragment};
  for (int i = 0; i < 2; ++i) {
    const GLuint shader = zglCreateShader(types[i]);
    zglShaderSource(shader, 1, &sources[i], nullptr);
    zglCompileShader(shader);
    zglAttachShader(program, shader);
  }
  zglLinkProgram(program);
  zglUseProgram(program);
  zglBegin(GL_TRIANGLES);
  zglVertex2f(-1, -1);
  zglVertex2f(1, -1);
  zglVertex2f(0, 1);
  zglEnd();
  zglUseProgram(0);
}

int endWith(EGLTarget& target, int status) {
  ZorvelDestroyContext(target.context);
  Zorvel::Platform::destroy(target);
  ZorvelUnpublishES2();
  return status;
}

// Mesa's ES 2.0 context (or one of another kind) made and current in EGL,
// and its driver published.
bool startES2(EGLTarget& target, Zorvel::Platform::Api api = Zorvel::Platform::Api::ES2) {
  ZorvelForceES2();
  return Zorvel::Platform::createHeadless(target, kSize, kSize, api) && ZorvelLoadES2(nullptr);
}

bool makeEGLCurrent(const EGLTarget& target) {
  return eglMakeCurrent(target.display, target.surface, target.surface, target.context) == EGL_TRUE;
}

bool releaseEGL(const EGLTarget& target) {
  return eglMakeCurrent(target.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) == EGL_TRUE;
}

int rightOrder() {
  EGLTarget target;
  if (!startES2(target)) return 2;
  ZorvelMakeCurrent(target.context);
  return endWith(target, drawsAQuad() ? 0 : 4);
}

int beforeEGL() {
  EGLTarget target;
  if (!startES2(target)) return 2;
  releaseEGL(target);
  ZorvelMakeCurrent(target.context);
  if (!noContextKept()) return 3;
  makeEGLCurrent(target);
  ZorvelMakeCurrent(target.context);
  return endWith(target, drawsAQuad() ? 0 : 4);
}

// The right order, and a program that draws as far as the settings (with
// the configuration text, where one is given) let it.
int settings(const char* configuration) {
  if (configuration) ZorvelConfigure(configuration);
  EGLTarget target;
  if (!startES2(target)) return 2;
  ZorvelMakeCurrent(target.context);
  drawsAQuad();
  texturedAndShadedQuads();
  return endWith(target, 0);
}

void someCalls() {
  zglClearColor(0.25f, 0.5f, 0.75f, 1.0f);
  zglClear(GL_COLOR_BUFFER_BIT);
  zglGetError();
}

int noContext() {
  someCalls();
  return 0;
}

int otherThread() {
  static Zorvel::TestSupport::ScopedFakeDriver fake;
  static int handle = 0;
  ZorvelMakeCurrent(&handle);
  std::thread other([] {
    zglClear(GL_COLOR_BUFFER_BIT);
    someCalls();
  });
  other.join();
  someCalls();
  ZorvelDestroyContext(&handle);
  return 0;
}

int afterDestroy() {
  static Zorvel::TestSupport::ScopedFakeDriver fake;
  static int handle = 0;
  ZorvelMakeCurrent(&handle);
  someCalls();
  ZorvelDestroyContext(&handle);
  zglIsEnabled(GL_BLEND);
  someCalls();
  return 0;
}

// A context of a kind Zorvel cannot drive is refused, and nothing is kept;
// the program's calls after it find no context.
int wrongKind(Zorvel::Platform::Api api) {
  EGLTarget target;
  if (!startES2(target, api)) return 2;
  ZorvelMakeCurrent(target.context);
  const int status = noContextKept() ? 0 : 3;
  drawsAQuad();
  Zorvel::Platform::destroy(target);
  ZorvelUnpublishES2();
  return status;
}

// The context named is refused while another EGL context is current, whether
// it was made before or not: it would draw into the other one.
int anotherCurrent() {
  EGLTarget named, other;
  if (!startES2(named) || !Zorvel::Platform::createHeadless(other, kSize, kSize)) return 2;
  ZorvelMakeCurrent(named.context);
  if (!noContextKept()) return 3;
  makeEGLCurrent(named);
  ZorvelMakeCurrent(named.context);
  if (!drawsAQuad()) return 4;
  makeEGLCurrent(other);
  ZorvelMakeCurrent(named.context);
  if (Zorvel::Thread::CurrentContext()) return 3;
  makeEGLCurrent(named);
  ZorvelMakeCurrent(named.context);
  const int status = endWith(named, drawsAQuad() ? 0 : 4);
  Zorvel::Platform::destroy(other);
  return status;
}

// A context current in EGL on one thread is refused on another, where no
// EGL context is current; moved there with eglMakeCurrent, it is taken.
int currentElsewhere() {
  EGLTarget target;
  if (!startES2(target)) return 2;
  ZorvelMakeCurrent(target.context);
  if (!drawsAQuad()) return 4;
  int status = 0;
  std::thread([&] {
    ZorvelMakeCurrent(target.context);
    if (Zorvel::Thread::CurrentContext()) status = 3;
  }).join();
  if (status) return endWith(target, status);
  releaseEGL(target);
  std::thread([&] {
    makeEGLCurrent(target);
    ZorvelMakeCurrent(target.context);
    if (!drawsAQuad()) status = 4;
    ZorvelMakeCurrent(nullptr);
    releaseEGL(target);
  }).join();
  makeEGLCurrent(target);
  ZorvelMakeCurrent(target.context);
  if (!drawsAQuad()) status = 4;
  return endWith(target, status);
}

int load(const char* path) { return ZorvelLoadES2(path) == 0 ? 0 : 3; }

int start() {
  ZorvelMakeCurrent(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* scenario = argc > 1 ? argv[1] : "";
  if (std::strcmp(scenario, "right-order") == 0) return rightOrder();
  if (std::strcmp(scenario, "before-egl") == 0) return beforeEGL();
  if (std::strcmp(scenario, "no-context") == 0) return noContext();
  if (std::strcmp(scenario, "other-thread") == 0) return otherThread();
  if (std::strcmp(scenario, "after-destroy") == 0) return afterDestroy();
  if (std::strcmp(scenario, "load") == 0 && argc > 2) return load(argv[2]);
  if (std::strcmp(scenario, "start") == 0) return start();
  if (std::strcmp(scenario, "settings") == 0) return settings(argc > 2 ? argv[2] : nullptr);
  if (std::strcmp(scenario, "es1") == 0) return wrongKind(Zorvel::Platform::Api::ES1);
  if (std::strcmp(scenario, "desktop") == 0) return wrongKind(Zorvel::Platform::Api::DesktopGL);
  if (std::strcmp(scenario, "another-current") == 0) return anotherCurrent();
  if (std::strcmp(scenario, "current-elsewhere") == 0) return currentElsewhere();
  return 2;
}
