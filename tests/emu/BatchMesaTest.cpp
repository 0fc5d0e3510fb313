// glBegin/glEnd batches under calls that GL forbids or ignores between them,
// beside the application's own client arrays, through Zorvel on Mesa's
// strict ES 2.0 driver against Mesa's desktop GL drawing the same calls.
// The application's arrays hold three vertices at the very end of readable
// memory, so that a batch drawn from them by mistake faults at once.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GuardedPages.h"
#include "ScenePictures.h"
#include "generated/entry_points.gen.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;
// More vertices than the application's arrays hold, before and after the
// call in the middle of the batch.
constexpr int kHalfBatch = 300;

// Three vertices of the application's: a triangle in the lower left.
const GLfloat* applicationTriangle(GuardedPages& pages) {
  static const GLfloat corners[] = {4, 4, 28, 4, 4, 28};
  GLfloat* at = pages.last<GLfloat>(6);
  for (int i = 0; i < 6; ++i) at[i] = corners[i];
  return at;
}

// The batch repeats one triangle in the upper right.
void batchVertices(const SceneGL& gl, int count) {
  for (int i = 0; i < count; i += 3) {
    gl.Vertex2f(36, 36);
    gl.Vertex2f(60, 36);
    gl.Vertex2f(60, 60);
  }
}

// What the application keeps bound around the batch: object 0, or an object
// of its own.
enum class Object { zero, own };

struct Arrays {
  GLuint object = 0;
  GLuint buffer = 0;
  const GLfloat* vertices = nullptr;
};

Arrays applicationArrays(const SceneGL& gl, Object object, const GLfloat* vertices) {
  Arrays a;
  if (object == Object::own) {
    gl.GenVertexArrays(1, &a.object);
    gl.BindVertexArray(a.object);
  }
  gl.GenBuffers(1, &a.buffer);
  a.vertices = vertices;
  gl.VertexPointer(2, GL_FLOAT, 0, vertices);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  return a;
}

// A call in the middle of the batch whose effect, carried out or ignored,
// leaves the picture as it was: each makes the layer put the application's
// array object back.
struct Inside {
  const char* name;
  void (*call)(const SceneGL& gl, const Arrays& a);
};

const Inside kInside[] = {
    {"Nothing", [](const SceneGL&, const Arrays&) {}},
    {"GetIntegerv", [](const SceneGL& gl, const Arrays&) {
       GLint value = 0;
       gl.GetIntegerv(GL_ARRAY_BUFFER_BINDING, &value);
     }},
    {"GetBooleanv", [](const SceneGL& gl, const Arrays&) {
       GLboolean value = GL_FALSE;
       gl.GetBooleanv(GL_VERTEX_ARRAY, &value);
     }},
    {"IsEnabled", [](const SceneGL& gl, const Arrays&) { gl.IsEnabled(GL_VERTEX_ARRAY); }},
    {"EnableClientState", [](const SceneGL& gl, const Arrays&) { gl.EnableClientState(GL_VERTEX_ARRAY); }},
    {"DisableClientState", [](const SceneGL& gl, const Arrays&) { gl.DisableClientState(GL_NORMAL_ARRAY); }},
    {"GetVertexAttribiv", [](const SceneGL& gl, const Arrays&) {
       GLint value = 0;
       gl.GetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &value);
     }},
    {"EnableVertexAttribArray", [](const SceneGL& gl, const Arrays&) { gl.EnableVertexAttribArray(0); }},
    {"BindBuffer", [](const SceneGL& gl, const Arrays&) { gl.BindBuffer(GL_ARRAY_BUFFER, 0); }},
    {"BufferData", [](const SceneGL& gl, const Arrays& a) {
       static const GLfloat data[8] = {};
       gl.BindBuffer(GL_ARRAY_BUFFER, a.buffer);
       gl.BufferData(GL_ARRAY_BUFFER, sizeof data, data, GL_STATIC_DRAW);
       gl.BindBuffer(GL_ARRAY_BUFFER, 0);
     }},
    {"BindVertexArray", [](const SceneGL& gl, const Arrays& a) { gl.BindVertexArray(a.object); }},
};

struct Case {
  Inside inside;
  Object object;
};
std::string nameOf(const Case& c) { return std::string(c.inside.name) + (c.object == Object::own ? "InOwnObject" : "InObjectZero"); }
void PrintTo(const Case& c, std::ostream* os) { *os << nameOf(c); }

std::vector<Case> cases() {
  std::vector<Case> all;
  for (const Inside& inside : kInside)
    for (Object object : {Object::zero, Object::own}) all.push_back({inside, object});
  return all;
}

// A green batch with the call in its middle, then a red draw of the
// application's arrays: both as GL draws them.
void batchAroundACall(const SceneGL& gl, const Case& c) {
  GuardedPages pages;
  pixelSpace(gl, kSize);
  const Arrays a = applicationArrays(gl, c.object, applicationTriangle(pages));
  gl.Color3f(0, 1, 0);
  gl.Begin(GL_TRIANGLES);
  batchVertices(gl, kHalfBatch);
  c.inside.call(gl, a);
  batchVertices(gl, kHalfBatch);
  gl.End();
  gl.Color3f(1, 0, 0);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.Finish();
  gl.DisableClientState(GL_VERTEX_ARRAY);
  if (a.object) gl.DeleteVertexArrays(1, &a.object);
  gl.DeleteBuffers(1, &a.buffer);
}

class BatchOnMesa : public ::testing::TestWithParam<Case> {};

TEST_P(BatchOnMesa, ACallInsideTheBatchLeavesItsPicture) {
  const Case c = GetParam();
  auto draw = [&c](const SceneGL& gl) { batchAroundACall(gl, c); };
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  const std::vector<unsigned char> reference = desktopPicture(kSize, draw, referenceError);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  const std::vector<unsigned char> emulated = zorvelPicture(kSize, draw, error);
  ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
  // GL refuses most of these calls there; the layer carries them out or
  // ignores them, without an error of its own.
  EXPECT_TRUE(error == GL_NO_ERROR || error == referenceError) << std::hex << error;
  expectSame(nameOf(c).c_str(), reference, emulated, kSize);
}

INSTANTIATE_TEST_SUITE_P(Calls, BatchOnMesa, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return nameOf(info.param); });

// Calls around no batch or an unbalanced one, each followed by a green
// batch, the red draw of the application's arrays and a blue rectangle.
// Desktop GL draws nothing for a vertex outside glBegin/glEnd (GL leaves it
// undefined), refuses an unbalanced glBegin or glEnd and goes on.
struct Around {
  const char* name;
  void (*before)(const SceneGL& gl);
  GLenum error;  // what both leave for glGetError
};

// A yellow triangle in a pair opened twice.
void beginTwice(const SceneGL& gl) {
  gl.Color3f(1, 1, 0);
  gl.Begin(GL_TRIANGLES);
  gl.Begin(GL_POINTS);
  gl.Vertex2f(4, 36);
  gl.Vertex2f(28, 36);
  gl.Vertex2f(4, 60);
  gl.End();
}

const Around kAround[] = {
    {"VerticesOutsideABatch", [](const SceneGL& gl) { batchVertices(gl, 9000); }, GL_NO_ERROR},
    {"GenericVerticesOutsideABatch",
     [](const SceneGL& gl) {
       for (int i = 0; i < 9000; ++i) gl.VertexAttrib4f(0, 48, 48, 0, 1);
     },
     GL_NO_ERROR},
    {"EndWithoutBegin",
     [](const SceneGL& gl) {
       batchVertices(gl, 5);
       gl.End();
     },
     GL_INVALID_OPERATION},
    {"EndAfterADrawnPair",
     [](const SceneGL& gl) {
       gl.Color3f(1, 1, 0);
       gl.Begin(GL_TRIANGLES);
       gl.Vertex2f(4, 36);
       gl.Vertex2f(28, 36);
       gl.Vertex2f(4, 60);
       gl.End();
       gl.End();
     },
     GL_INVALID_OPERATION},
    {"BeginTwiceAfterAPair",
     [](const SceneGL& gl) {
       gl.Begin(GL_TRIANGLES);
       gl.End();
       beginTwice(gl);
     },
     GL_INVALID_OPERATION},
    {"BeginTwice", &beginTwice, GL_INVALID_OPERATION},
};
void PrintTo(const Around& a, std::ostream* os) { *os << a.name; }

// What ends these scenes: the red draw of the application's arrays and a
// blue rectangle.
void redTriangleAndBlueRectangle(const SceneGL& gl, const GLfloat* vertices) {
  gl.Color3f(1, 0, 0);
  gl.VertexPointer(2, GL_FLOAT, 0, vertices);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.DisableClientState(GL_VERTEX_ARRAY);
  gl.Color3f(0, 0, 1);
  gl.Rectf(36, 4, 60, 28);
  gl.Finish();
}

void afterCalls(const SceneGL& gl, void (*before)(const SceneGL&)) {
  GuardedPages pages;
  pixelSpace(gl, kSize);
  const Arrays a = applicationArrays(gl, Object::zero, applicationTriangle(pages));
  before(gl);
  gl.Color3f(0, 1, 0);
  gl.Begin(GL_TRIANGLES);
  batchVertices(gl, 3);
  gl.End();
  redTriangleAndBlueRectangle(gl, a.vertices);
  gl.DeleteBuffers(1, &a.buffer);
}

class UnbalancedOnMesa : public ::testing::TestWithParam<Around> {};

TEST_P(UnbalancedOnMesa, LaterDrawsAreTheDesktops) {
  const Around& around = GetParam();
  expectDesktopPicture(around.name, kSize, [&around](const SceneGL& gl) { afterCalls(gl, around.before); },
                       around.error);
}

INSTANTIATE_TEST_SUITE_P(Calls, UnbalancedOnMesa, ::testing::ValuesIn(kAround),
                         [](const ::testing::TestParamInfo<Around>& info) { return std::string(info.param.name); });

// The emulation layer switched off around glBegin or glEnd: the batch the
// layer saw opened is drawn when the layer goes off, one it never saw opened
// draws nothing, and the application's arrays draw as they are.
void noBatch(const SceneGL&) {}

std::vector<unsigned char> desktopAfter(void (*before)(const SceneGL&)) {
  GLenum error = GL_NO_ERROR;
  return desktopPicture(kSize, [before](const SceneGL& gl) { afterCalls(gl, before); }, error);
}

TEST(LayerSwitchOnMesa, ABatchOpenedWhileTheLayerWasOffDrawsNothing) {
  const std::vector<unsigned char> reference = desktopAfter(&noBatch);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  GLenum error = GL_NO_ERROR;
  const std::vector<unsigned char> emulated = zorvelPicture(
      kSize,
      [](const SceneGL& gl) {
        afterCalls(gl, [](const SceneGL& g) {
          zglDisable(GL_EMULATION_ZORVEL);
          g.Begin(GL_TRIANGLES);
          zglEnable(GL_EMULATION_ZORVEL);
          g.Color3f(1, 1, 0);
          batchVertices(g, kHalfBatch);
          g.End();
          g.GetError();  // the glEnd without a glBegin the layer saw
        });
      },
      error);
  ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  expectSame("OpenedWhileOff", reference, emulated, kSize);
}

TEST(LayerSwitchOnMesa, ABatchEndedWhileTheLayerIsOffIsDrawnAndTheApplicationsArraysStayBound) {
  // The batch of the desktop picture, drawn when the layer goes off.
  const std::vector<unsigned char> reference = desktopAfter(&noBatch);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  GLenum error = GL_NO_ERROR;
  const std::vector<unsigned char> emulated = zorvelPicture(kSize, [](const SceneGL& gl) {
    GuardedPages pages;
    pixelSpace(gl, kSize);
    const Arrays a = applicationArrays(gl, Object::zero, applicationTriangle(pages));
    gl.Color3f(0, 1, 0);
    gl.Begin(GL_TRIANGLES);
    batchVertices(gl, kHalfBatch);
    zglDisable(GL_EMULATION_ZORVEL);
    gl.End();
    // Straight to the driver, from the application's three vertices.
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    zglEnable(GL_EMULATION_ZORVEL);
    redTriangleAndBlueRectangle(gl, a.vertices);
    gl.DeleteBuffers(1, &a.buffer);
  }, error);
  ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  expectSame("EndedWhileOff", reference, emulated, kSize);
}

// A pair ended before the layer goes off leaves the emulator's own vertex
// array object bound for the next pair; the layer going off binds the
// application's back, so that a draw that then passes the layer by reads
// the application's triangle (lower left), not the batch's (upper right).
// Its colour is the driver's own current value, which the layer never set:
// only where it is drawn is compared.
TEST(LayerSwitchOnMesa, APairEndedBeforeTheLayerGoesOffLeavesTheApplicationsArraysBound) {
  GLenum error = GL_NO_ERROR;
  const std::vector<unsigned char> emulated = zorvelPicture(kSize, [](const SceneGL& gl) {
    GuardedPages pages;
    pixelSpace(gl, kSize);
    const Arrays a = applicationArrays(gl, Object::zero, applicationTriangle(pages));
    gl.Color3f(0, 1, 0);
    gl.Begin(GL_TRIANGLES);
    batchVertices(gl, 3);
    gl.End();
    gl.Clear(GL_COLOR_BUFFER_BIT);
    zglDisable(GL_EMULATION_ZORVEL);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    zglEnable(GL_EMULATION_ZORVEL);
    gl.DisableClientState(GL_VERTEX_ARRAY);
    gl.Finish();
    gl.DeleteBuffers(1, &a.buffer);
  }, error);
  ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  const auto cleared = [&](int x, int y) {
    const unsigned char* p = &emulated[std::size_t((y * kSize + x) * 4)];
    return p[0] == 26 && p[1] == 38 && p[2] == 51;
  };
  EXPECT_FALSE(cleared(8, 8)) << "the application's triangle is not drawn";
  EXPECT_TRUE(cleared(56, 50)) << "the batch's triangle is drawn again";
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
