// Two contexts of one share group on Mesa's strict ES 2.0 driver: GL shares
// their buffers, never their vertex array objects, so each draws its own
// client arrays (compared with Mesa's desktop GL drawing the same calls in
// one context) and both read the buffers either made. Two threads drawing
// through them at once: scripts/sanitize.sh runs ThreadRaceOnMesa.* alone
// under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <zorvel/zorvel.h>

#include "EglFixture.h"
#include "ScenePictures.h"
#include "ZorvelEGL.h"
#include "generated/entry_points.gen.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

// Two driver contexts of one EGL share group, each with its own pbuffer,
// joined in one Zorvel share group and made once each, so that both exist
// before either is used.
struct SharedContexts {
  Platform::EGLTarget first, second;
  bool made = false;

  SharedContexts() {
    const Platform::ES2Interface* es2 = realES2();
    if (!es2 || !Platform::createHeadless(first, kSize, kSize)) return;
    if (!Platform::createHeadless(second, kSize, kSize, Platform::Api::ES2, first.context)) {
      Platform::destroy(first);
      return;
    }
    Platform::publishES2(es2);
    ZorvelShareContext(first.context, second.context);
    use(first);
    use(second);
    release();
    made = true;
  }
  ~SharedContexts() {
    if (!made) return;
    for (Platform::EGLTarget* t : {&second, &first}) {
      use(*t);
      ZorvelDestroyContext(t->context);
    }
    release();
    Platform::publishES2(nullptr);
    Platform::destroy(second);
    Platform::destroy(first);
  }
  static void use(const Platform::EGLTarget& t) {
    eglMakeCurrent(t.display, t.surface, t.surface, t.context);
    ZorvelMakeCurrent(t.context);
  }
  void release() {
    ZorvelMakeCurrent(nullptr);
    eglMakeCurrent(first.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }
};

struct Point {
  GLfloat x, y;
};
const Point kLower[] = {{4, 4}, {28, 4}, {4, 28}};
const Point kUpper[] = {{36, 36}, {60, 36}, {60, 60}};
const GLfloat kRed[] = {1, 0, 0, 1, 0, 0, 1, 0, 0};
const GLfloat kBlue[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};

// The client arrays of a context: positions and colours, enabled.
void clientArrays(const SceneGL& gl, const Point* points, const GLfloat* colours) {
  gl.VertexPointer(2, GL_FLOAT, 0, points);
  gl.ColorPointer(3, GL_FLOAT, 0, colours);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_COLOR_ARRAY);
}

// A buffer of green positions for the upper-left corner.
GLuint greenBuffer(const SceneGL& gl) {
  static const Point upperLeft[] = {{4, 36}, {28, 36}, {4, 60}};
  GLuint buffer = 0;
  gl.GenBuffers(1, &buffer);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
  gl.BufferData(GL_ARRAY_BUFFER, sizeof upperLeft, upperLeft, GL_STATIC_DRAW);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  return buffer;
}

// A white triangle in immediate mode, which binds the layer's own array
// object and then the context's again; the arrays drawn; a green triangle
// from the buffer: what each context draws once both have set their arrays.
void drawArraysAndBuffer(const SceneGL& gl, GLuint buffer) {
  pixelSpace(gl, kSize);
  gl.Color3f(1, 1, 1);
  gl.Begin(GL_TRIANGLES);
  gl.Vertex2f(36, 4);
  gl.Vertex2f(60, 4);
  gl.Vertex2f(60, 28);
  gl.End();
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.DisableClientState(GL_COLOR_ARRAY);
  gl.Color3f(0, 1, 0);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
  gl.VertexPointer(2, GL_FLOAT, 0, nullptr);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.DisableClientState(GL_VERTEX_ARRAY);
}

std::vector<unsigned char> desktopOf(const Point* points, const GLfloat* colours) {
  GLenum error = GL_NO_ERROR;
  return desktopPicture(
      kSize,
      [&](const SceneGL& gl) {
        const GLuint buffer = greenBuffer(gl);
        clientArrays(gl, points, colours);
        drawArraysAndBuffer(gl, buffer);
        gl.DeleteBuffers(1, &buffer);
      },
      error);
}

TEST(ShareGroupOnMesa, EachContextDrawsItsOwnClientArraysAndBothReadTheSharedBuffer) {
  const std::vector<unsigned char> lowerReference = desktopOf(kLower, kRed);
  const std::vector<unsigned char> upperReference = desktopOf(kUpper, kBlue);
  ASSERT_FALSE(lowerReference.empty()) << "no desktop GL context on this machine";
  SharedContexts contexts;
  ASSERT_TRUE(contexts.made) << "no EGL ES 2.0 share group on this machine";
  const SceneGL gl = zorvelSceneGL();

  SharedContexts::use(contexts.first);
  const GLuint buffer = greenBuffer(gl);
  clientArrays(gl, kLower, kRed);
  SharedContexts::use(contexts.second);
  clientArrays(gl, kUpper, kBlue);

  std::vector<unsigned char> pictures[2];
  int i = 0;
  for (const Platform::EGLTarget* t : {&contexts.first, &contexts.second}) {
    SharedContexts::use(*t);
    void* pointer = nullptr;
    zglGetVertexAttribPointerv(0, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);  // the position's
    EXPECT_EQ(pointer, i == 0 ? static_cast<const void*>(kLower) : static_cast<const void*>(kUpper));
    drawArraysAndBuffer(gl, buffer);
    pictures[i++] = readPixels(gl, kSize, kSize);
    EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));
  }
  expectSame("FirstContext", lowerReference, pictures[0], kSize);
  expectSame("SecondContext", upperReference, pictures[1], kSize);
  SharedContexts::use(contexts.first);
  gl.DeleteBuffers(1, &buffer);
  contexts.release();
}

// Each thread draws immediate mode and client arrays in its own context of
// the group, and makes and deletes buffers of the group, many times; every
// frame is checked for what it must show.
TEST(ThreadRaceOnMesa, TwoContextsOfAShareGroupDrawAtOnce) {
  constexpr int kFrames = 40;
  SharedContexts contexts;
  ASSERT_TRUE(contexts.made) << "no EGL ES 2.0 share group on this machine";
  std::atomic<int> waiting{2};
  std::atomic<int> rightFrames{0};
  auto work = [&](const Platform::EGLTarget* target, const Point* points, const GLfloat* colours) {
    SharedContexts::use(*target);
    const SceneGL gl = zorvelSceneGL();
    waiting.fetch_sub(1);
    while (waiting.load() > 0) {
    }
    for (int frame = 0; frame < kFrames; ++frame) {
      const GLuint buffer = greenBuffer(gl);
      clientArrays(gl, points, colours);
      drawArraysAndBuffer(gl, buffer);
      gl.DeleteBuffers(1, &buffer);
      const std::vector<unsigned char> pixels = readPixels(gl, kSize, kSize);
      auto at = [&](int x, int y) { return &pixels[std::size_t(y * kSize + x) * 4]; };
      const unsigned char* own = at(points[0].x + 4, points[0].y + 4);
      const unsigned char* green = at(8, 40);
      const unsigned char* white = at(56, 8);
      if (own[0] == colours[0] * 255 && own[2] == colours[2] * 255 && green[1] == 255 && white[0] == 255 &&
          white[1] == 255)
        rightFrames.fetch_add(1);
    }
    ZorvelMakeCurrent(nullptr);
    eglMakeCurrent(target->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  };
  std::thread a(work, &contexts.first, kLower, kRed), b(work, &contexts.second, kUpper, kBlue);
  a.join();
  b.join();
  EXPECT_EQ(rightFrames.load(), 2 * kFrames);
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
