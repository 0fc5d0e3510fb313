// Buffers defined with each of GL's nine usages, through Zorvel on Mesa's
// strict ES 2.0 driver against Mesa's desktop GL making the same calls. The
// driver takes only the three _DRAW usages, yet every buffer holds its data,
// draws it and answers the usage it was given, in the core, ARB and named
// forms, also after definitions GL refuses, and in the other context of a
// share group.
#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <zorvel/zorvel.h>

#include "EglFixture.h"
#include "ScenePictures.h"
#include "ZorvelEGL.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 48;
constexpr int kCell = kSize / 3;

const GLenum kUsages[] = {GL_STREAM_DRAW,  GL_STREAM_READ,  GL_STREAM_COPY,  GL_STATIC_DRAW, GL_STATIC_READ,
                          GL_STATIC_COPY, GL_DYNAMIC_DRAW, GL_DYNAMIC_READ, GL_DYNAMIC_COPY};

// How a scene defines a buffer and asks its parameters: through a binding
// of GL_ARRAY_BUFFER by the core or the ARB calls, or by name.
struct BufferCalls {
  void (*define)(const SceneGL& gl, GLuint buffer, GLsizeiptr size, const void* data, GLenum usage);
  GLint (*parameter)(const SceneGL& gl, GLuint buffer, GLenum pname);
};

const BufferCalls kCore = {
    [](const SceneGL& gl, GLuint buffer, GLsizeiptr size, const void* data, GLenum usage) {
      gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
      gl.BufferData(GL_ARRAY_BUFFER, size, data, usage);
    },
    [](const SceneGL& gl, GLuint buffer, GLenum pname) {
      GLint value = -7;
      gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
      function(gl, &zglGetBufferParameteriv, "glGetBufferParameteriv")(GL_ARRAY_BUFFER, pname, &value);
      return value;
    }};

const BufferCalls kArb = {
    [](const SceneGL& gl, GLuint buffer, GLsizeiptr size, const void* data, GLenum usage) {
      function(gl, &zglBindBufferARB, "glBindBufferARB")(GL_ARRAY_BUFFER, buffer);
      function(gl, &zglBufferDataARB, "glBufferDataARB")(GL_ARRAY_BUFFER, size, data, usage);
    },
    [](const SceneGL& gl, GLuint buffer, GLenum pname) {
      GLint value = -7;
      function(gl, &zglBindBufferARB, "glBindBufferARB")(GL_ARRAY_BUFFER, buffer);
      function(gl, &zglGetBufferParameterivARB, "glGetBufferParameterivARB")(GL_ARRAY_BUFFER, pname, &value);
      return value;
    }};

const BufferCalls kNamed = {
    [](const SceneGL& gl, GLuint buffer, GLsizeiptr size, const void* data, GLenum usage) {
      function(gl, &zglNamedBufferDataEXT, "glNamedBufferDataEXT")(buffer, size, data, usage);
    },
    [](const SceneGL& gl, GLuint buffer, GLenum pname) {
      GLint value = -7;
      function(gl, &zglGetNamedBufferParameterivEXT, "glGetNamedBufferParameterivEXT")(buffer, pname, &value);
      return value;
    }};

// The triangle of a cell of the 3 x 3 grid, in pixels.
struct Triangle {
  GLfloat xy[6];
};
Triangle cellTriangle(int cell) {
  const GLfloat x = GLfloat(cell % 3 * kCell + 2), y = GLfloat(cell / 3 * kCell + 2), side = GLfloat(kCell - 4);
  return Triangle{{x, y, x + side, y, x, y + side}};
}

void drawTriangleOf(const SceneGL& gl, GLuint buffer) {
  gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
  gl.VertexPointer(2, GL_FLOAT, 0, nullptr);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.DisableClientState(GL_VERTEX_ARRAY);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
}

// One buffer of each usage, its triangle in a cell of its own, each drawn
// from its buffer; each answers its usage and size.
template <const BufferCalls& calls>
void everyUsage(const SceneGL& gl, Answers& out) {
  GLuint buffers[std::size(kUsages)] = {};
  gl.GenBuffers(GLsizei(std::size(buffers)), buffers);
  for (std::size_t i = 0; i < std::size(kUsages); ++i) {
    const Triangle t = cellTriangle(int(i));
    calls.define(gl, buffers[i], sizeof t.xy, t.xy, kUsages[i]);
  }
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.Color3f(0.9f, 0.6f, 0.3f);
  for (GLuint buffer : buffers) drawTriangleOf(gl, buffer);
  for (GLuint buffer : buffers) {
    out.push_back(calls.parameter(gl, buffer, GL_BUFFER_USAGE));
    out.push_back(calls.parameter(gl, buffer, GL_BUFFER_SIZE));
  }
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.DeleteBuffers(GLsizei(std::size(buffers)), buffers);
  pushError(gl, out);
}

// One buffer defined again and again: a definition GL refuses (a usage of no
// buffer, a negative size) keeps the usage it had, a _DRAW one replaces a
// desktop one, and a buffer made after its deletion answers GL's first usage.
template <const BufferCalls& calls>
void redefinitions(const SceneGL& gl, Answers& out) {
  const Triangle t = cellTriangle(4);
  GLuint buffer = 0;
  gl.GenBuffers(1, &buffer);
  const struct {
    GLsizeiptr size;
    GLenum usage;
  } kDefinitions[] = {{sizeof t.xy, GL_STATIC_READ}, {sizeof t.xy, 0xBEEF},          {sizeof t.xy, GL_STATIC_DRAW},
                      {sizeof t.xy, GL_DYNAMIC_COPY}, {-1, GL_STREAM_READ}, {sizeof t.xy, GL_STREAM_COPY}};
  for (const auto& d : kDefinitions) {
    calls.define(gl, buffer, d.size, t.xy, d.usage);
    pushError(gl, out);
    out.push_back(calls.parameter(gl, buffer, GL_BUFFER_USAGE));
  }
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.Color3f(0.3f, 0.9f, 0.6f);
  drawTriangleOf(gl, buffer);
  gl.DeleteBuffers(1, &buffer);
  gl.GenBuffers(1, &buffer);
  out.push_back(calls.parameter(gl, buffer, GL_BUFFER_USAGE));
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.DeleteBuffers(1, &buffer);
  pushError(gl, out);
}

struct UsageScene {
  const char* name;
  void (*scene)(const SceneGL& gl, Answers& out);
};

const UsageScene kScenes[] = {
    {"every usage, core calls", everyUsage<kCore>},
    {"every usage, ARB calls", everyUsage<kArb>},
    {"every usage, named calls", everyUsage<kNamed>},
    {"redefinitions, core calls", redefinitions<kCore>},
    {"redefinitions, ARB calls", redefinitions<kArb>},
    {"redefinitions, named calls", redefinitions<kNamed>},
};

TEST(BufferUsagesOnMesa, DrawTheirDataAndAnswerTheirUsageAsDesktopGL) {
  ZorvelForceES2();
  for (const UsageScene& s : kScenes) {
    SCOPED_TRACE(s.name);
    expectDesktopAnswers(s.name, kSize, GL_NO_ERROR, s.scene);
  }
}

// Two Zorvel contexts on Mesa's ES 2.0 driver, joined in one share group.
class SharingContexts {
 public:
  SharingContexts() {
    const Platform::ES2Interface* es2 = realES2();
    if (!es2 || !Platform::createHeadless(targets_[0], kSize, kSize)) return;
    if (!Platform::createHeadless(targets_[1], kSize, kSize, Platform::Api::ES2, targets_[0].context)) return;
    Platform::publishES2(es2);
    ZorvelShareContext(targets_[0].context, targets_[1].context);
    made_ = true;
  }
  ~SharingContexts() {
    for (int which : {1, 0}) {
      if (!made_) break;
      use(which);
      ZorvelDestroyContext(targets_[which].context);
    }
    ZorvelMakeCurrent(nullptr);
    eglMakeCurrent(targets_[0].display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (made_) Platform::publishES2(nullptr);
    for (Platform::EGLTarget& t : targets_) Platform::destroy(t);
  }
  SharingContexts(const SharingContexts&) = delete;
  SharingContexts& operator=(const SharingContexts&) = delete;

  bool made() const { return made_; }
  void use(int which) {
    const Platform::EGLTarget& t = targets_[which];
    eglMakeCurrent(t.display, t.surface, t.surface, t.context);
    ZorvelMakeCurrent(t.context);
  }

 private:
  Platform::EGLTarget targets_[2];
  bool made_ = false;
};

// A buffer is the share group's: the other context of the group draws it
// and answers the usage the first one gave it.
TEST(BufferUsagesOnMesa, AreTheShareGroupsAsTheBuffersAre) {
  ZorvelForceES2();
  SharingContexts contexts;
  ASSERT_TRUE(contexts.made()) << "no EGL ES 2.0 contexts on this machine";
  const SceneGL gl = zorvelSceneGL();
  contexts.use(0);
  GLuint buffers[2] = {};
  gl.GenBuffers(2, buffers);
  const Triangle t = cellTriangle(0);
  kCore.define(gl, buffers[0], sizeof t.xy, t.xy, GL_STATIC_COPY);
  kCore.define(gl, buffers[1], sizeof t.xy, t.xy, GL_DYNAMIC_READ);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.Finish();
  contexts.use(1);
  EXPECT_EQ(kCore.parameter(gl, buffers[0], GL_BUFFER_USAGE), GL_STATIC_COPY);
  EXPECT_EQ(kNamed.parameter(gl, buffers[1], GL_BUFFER_USAGE), GL_DYNAMIC_READ);
  // Defined again here, it answers so in the first context too.
  kCore.define(gl, buffers[0], sizeof t.xy, t.xy, GL_STREAM_READ);
  pixelSpace(gl, kSize);
  drawTriangleOf(gl, buffers[0]);
  const std::vector<unsigned char> picture = readPixels(gl, kSize, kSize);
  EXPECT_EQ(picture[(std::size_t(4) * kSize + 4) * 4], 255) << "the triangle is drawn from the shared buffer";
  EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));
  contexts.use(0);
  EXPECT_EQ(kArb.parameter(gl, buffers[0], GL_BUFFER_USAGE), GL_STREAM_READ);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.DeleteBuffers(2, buffers);
  EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
