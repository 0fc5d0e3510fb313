// The viewport arrays through Zorvel on Mesa's ES 2.0 driver and on Mesa's
// desktop GL: the indexed, vector and array forms of viewport 0 (its
// viewport, scissor box and depth range, the driver's own) draw as the plain
// calls do; the arrays are judged rectangle by rectangle and refused whole;
// the values are clamped as GL keeps them; and the indexed queries past the
// last index are refused. Each case draws and answers as desktop GL does,
// with the call logs off and on.
#include <gtest/gtest.h>

#include <cmath>

#include "DriverLineCapture.h"
#include "ScenePictures.h"
#include "log/logging.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

// A value as an answer: floats and doubles in thousandths.
template <class T>
void push(Answers& answers, const T* values, int count) {
  for (int k = 0; k < count; ++k) answers.push_back(GLint(std::lround(double(values[k]) * 1000)));
}

void viewportAnswer(const SceneGL& gl, GLuint index, Answers& answers) {
  GLfloat v[4] = {-7, -7, -7, -7};
  function(gl, &zglGetFloati_v, "glGetFloati_v")(GL_VIEWPORT, index, v);
  push(answers, v, 4);
}

void scissorAnswer(const SceneGL& gl, GLuint index, Answers& answers) {
  GLint v[4] = {-7, -7, -7, -7};
  function(gl, &zglGetIntegeri_v, "glGetIntegeri_v")(GL_SCISSOR_BOX, index, v);
  answers.insert(answers.end(), v, v + 4);
}

void depthRangeAnswer(const SceneGL& gl, GLuint index, Answers& answers) {
  GLdouble v[2] = {-7, -7};
  function(gl, &zglGetDoublei_v, "glGetDoublei_v")(GL_DEPTH_RANGE, index, v);
  push(answers, v, 2);
}

// What the plain queries answer of viewport 0.
void plainAnswers(const SceneGL& gl, Answers& answers) {
  GLint box[4] = {-7, -7, -7, -7};
  gl.GetIntegerv(GL_VIEWPORT, box);
  answers.insert(answers.end(), box, box + 4);
  gl.GetIntegerv(GL_SCISSOR_BOX, box);
  answers.insert(answers.end(), box, box + 4);
  GLfloat range[2] = {-7, -7};
  gl.GetFloatv(GL_DEPTH_RANGE, range);
  push(answers, range, 2);
}

// Every error the context holds, until none (a driver may hold one of each).
void pushErrors(const SceneGL& gl, Answers& answers) {
  for (int k = 0; k < 4; ++k) {
    const GLenum error = gl.GetError();
    answers.push_back(GLint(error));
    if (error == GL_NO_ERROR) return;
  }
}

// A quad over the whole clip volume at depth z, in one colour.
void clipQuad(const SceneGL& gl, GLfloat r, GLfloat g, GLfloat b, GLfloat z = 0.0f) {
  gl.MatrixMode(GL_PROJECTION);
  gl.LoadIdentity();
  gl.MatrixMode(GL_MODELVIEW);
  gl.LoadIdentity();
  gl.Color3f(r, g, b);
  gl.Begin(GL_QUADS);
  gl.Vertex3f(-1, -1, z);
  gl.Vertex3f(1, -1, z);
  gl.Vertex3f(1, 1, z);
  gl.Vertex3f(-1, 1, z);
  gl.End();
}

struct ViewportCase {
  const char* name;
  void (*scene)(const SceneGL& gl, Answers& answers);
};

const GLfloat kBox[4] = {4, 20, 40, 28};
const GLint kScissor[4] = {6, 10, 30, 44};

// Viewport 0 set by one of its forms, a quad drawn over it; then viewport 1,
// which no draw sees, set by the same form; the answers of both.
template <void (*set)(const SceneGL&, GLuint, const GLfloat*)>
void viewportZero(const SceneGL& gl, Answers& answers) {
  set(gl, 0, kBox);
  pushErrors(gl, answers);
  clipQuad(gl, 0.9f, 0.5f, 0.1f);
  const GLfloat other[4] = {30, 2, 20, 20};
  set(gl, 1, other);
  clipQuad(gl, 0.2f, 0.8f, 0.3f, 0.5f);
  plainAnswers(gl, answers);
  viewportAnswer(gl, 0, answers);
  viewportAnswer(gl, 1, answers);
  // A push keeps it, a pop puts it back after the window's box.
  gl.PushAttrib(GL_VIEWPORT_BIT);
  gl.Viewport(0, 0, kSize, kSize);
  gl.PopAttrib();
  clipQuad(gl, 0.1f, 0.3f, 0.9f, 0.5f);
  plainAnswers(gl, answers);
  pushErrors(gl, answers);
}

void viewportIndexedf(const SceneGL& gl, GLuint index, const GLfloat* v) {
  function(gl, &zglViewportIndexedf, "glViewportIndexedf")(index, v[0], v[1], v[2], v[3]);
}
void viewportIndexedfv(const SceneGL& gl, GLuint index, const GLfloat* v) {
  function(gl, &zglViewportIndexedfv, "glViewportIndexedfv")(index, v);
}
// An array of two from the index, the second of which is a box no draw sees.
void viewportArrayv(const SceneGL& gl, GLuint index, const GLfloat* v) {
  const GLfloat two[8] = {v[0], v[1], v[2], v[3], 1, 1, 9, 9};
  function(gl, &zglViewportArrayv, "glViewportArrayv")(index, 2, two);
}

// Scissor box 0 set by one of its forms, the test on, a clear and a quad
// inside it; box 1 set too, the answers of both, a push and pop.
template <void (*set)(const SceneGL&, GLuint, const GLint*)>
void scissorZero(const SceneGL& gl, Answers& answers) {
  gl.Enable(GL_SCISSOR_TEST);
  set(gl, 0, kScissor);
  pushErrors(gl, answers);
  gl.ClearColor(0.7f, 0.2f, 0.4f, 1.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  const GLint other[4] = {40, 40, 10, 10};
  set(gl, 1, other);
  clipQuad(gl, 0.9f, 0.5f, 0.1f, 0.5f);
  plainAnswers(gl, answers);
  scissorAnswer(gl, 0, answers);
  scissorAnswer(gl, 1, answers);
  gl.PushAttrib(GL_SCISSOR_BIT);
  gl.Scissor(0, 0, 8, 8);
  gl.PopAttrib();
  gl.Disable(GL_SCISSOR_TEST);
  gl.Scissor(0, 0, 4, 4);
  gl.Enable(GL_SCISSOR_TEST);
  gl.PushAttrib(GL_SCISSOR_BIT);
  set(gl, 0, kScissor);
  gl.PopAttrib();
  clipQuad(gl, 0.1f, 0.9f, 0.9f, 0.5f);
  plainAnswers(gl, answers);
  pushErrors(gl, answers);
}

void scissorIndexed(const SceneGL& gl, GLuint index, const GLint* v) {
  function(gl, &zglScissorIndexed, "glScissorIndexed")(index, v[0], v[1], v[2], v[3]);
}
void scissorIndexedv(const SceneGL& gl, GLuint index, const GLint* v) {
  function(gl, &zglScissorIndexedv, "glScissorIndexedv")(index, v);
}
void scissorArrayv(const SceneGL& gl, GLuint index, const GLint* v) {
  const GLint two[8] = {v[0], v[1], v[2], v[3], 1, 1, 9, 9};
  function(gl, &zglScissorArrayv, "glScissorArrayv")(index, 2, two);
}

// The depth range of viewport 0 set by one of its forms: a quad at depth 0
// lies at 0.75 in [0.5, 1], behind the cleared 0.7, and is not drawn; the
// range [0, 0.5] of the plain call draws the next one at 0.25. Range 1,
// which no draw sees, is set too; the answers; a push and pop.
template <void (*set)(const SceneGL&, GLuint, GLdouble, GLdouble)>
void depthRangeZero(const SceneGL& gl, Answers& answers) {
  gl.ClearDepth(0.7);
  gl.Clear(GL_DEPTH_BUFFER_BIT);
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LESS);
  set(gl, 0, 0.5, 1.0);
  pushErrors(gl, answers);
  set(gl, 1, 0.0, 0.1);
  gl.Viewport(0, 0, kSize / 2, kSize);
  clipQuad(gl, 0.9f, 0.5f, 0.1f);
  plainAnswers(gl, answers);
  depthRangeAnswer(gl, 0, answers);
  depthRangeAnswer(gl, 1, answers);
  gl.PushAttrib(GL_VIEWPORT_BIT);
  function(gl, &zglDepthRange, "glDepthRange")(0.0, 0.5);
  gl.PopAttrib();
  gl.Viewport(kSize / 2, 0, kSize / 2, kSize);
  clipQuad(gl, 0.2f, 0.8f, 0.3f);
  function(gl, &zglDepthRange, "glDepthRange")(0.0, 0.5);
  gl.Viewport(0, 0, kSize, kSize / 2);
  clipQuad(gl, 0.1f, 0.3f, 0.9f);
  plainAnswers(gl, answers);
  gl.Disable(GL_DEPTH_TEST);
  pushErrors(gl, answers);
}

void depthRangeIndexed(const SceneGL& gl, GLuint index, GLdouble n, GLdouble f) {
  function(gl, &zglDepthRangeIndexed, "glDepthRangeIndexed")(index, n, f);
}
void depthRangeArrayv(const SceneGL& gl, GLuint index, GLdouble n, GLdouble f) {
  const GLdouble two[4] = {n, f, 0.0, 0.1};
  function(gl, &zglDepthRangeArrayv, "glDepthRangeArrayv")(index, 2, two);
}

const ViewportCase kIndexZero[] = {
    {"ViewportIndexedfOfIndexZero", viewportZero<viewportIndexedf>},
    {"ViewportIndexedfvOfIndexZero", viewportZero<viewportIndexedfv>},
    {"ViewportArrayvFromIndexZero", viewportZero<viewportArrayv>},
    {"ScissorIndexedOfIndexZero", scissorZero<scissorIndexed>},
    {"ScissorIndexedvOfIndexZero", scissorZero<scissorIndexedv>},
    {"ScissorArrayvFromIndexZero", scissorZero<scissorArrayv>},
    {"DepthRangeIndexedOfIndexZero", depthRangeZero<depthRangeIndexed>},
    {"DepthRangeArrayvFromIndexZero", depthRangeZero<depthRangeArrayv>},
};

// Each case as desktop GL draws and answers it, with the call logs off, then on.
template <std::size_t N>
void expectDesktopAnswersLoggedOrNot(const ViewportCase (&cases)[N]) {
  for (const bool logged : {false, true}) {
    for (const ViewportCase& c : cases) {
      SCOPED_TRACE(logged ? "call logs on" : "call logs off");
      if (logged) {
        CallLinesCaptured on;
        expectDesktopAnswers(c.name, kSize, GL_NO_ERROR, c.scene);
      } else {
        expectDesktopAnswers(c.name, kSize, GL_NO_ERROR, c.scene);
      }
    }
  }
}

TEST(ViewportArraysOnMesa, TheIndexedFormsOfViewportZeroDrawAsThePlainCalls) {
  expectDesktopAnswersLoggedOrNot(kIndexZero);
}

// An array of two rectangles from index 14, one of them of a negative size:
// refused whole, neither viewport nor box changed, before and after a push
// and pop of its group.
template <class T, void (*set)(const SceneGL&, GLuint, GLsizei, const T*),
          void (*answer)(const SceneGL&, GLuint, Answers&), GLbitfield group>
void arrayOfANegativeSize(const SceneGL& gl, Answers& answers) {
  // (Every box set first: an ES 2.0 driver tells only the first.)
  gl.Scissor(1, 1, kSize - 2, kSize - 2);
  for (int negative : {3, 6, 7}) {
    T two[8] = {0, 0, 8, 8, 2, 2, 8, 8};
    two[negative] = -8;
    set(gl, 14, 2, two);
    pushErrors(gl, answers);
    answer(gl, 14, answers);
    answer(gl, 15, answers);
  }
  gl.PushAttrib(group);
  const T taken[4] = {3, 4, 5, 6};
  set(gl, 15, 1, taken);
  answer(gl, 15, answers);
  gl.PopAttrib();
  answer(gl, 14, answers);
  answer(gl, 15, answers);
  pushErrors(gl, answers);
}

void viewports(const SceneGL& gl, GLuint first, GLsizei count, const GLfloat* v) {
  function(gl, &zglViewportArrayv, "glViewportArrayv")(first, count, v);
}
void scissors(const SceneGL& gl, GLuint first, GLsizei count, const GLint* v) {
  function(gl, &zglScissorArrayv, "glScissorArrayv")(first, count, v);
}

// Sizes past GL_MAX_VIEWPORT_DIMS and corners past GL_VIEWPORT_BOUNDS_RANGE
// in every form, and depth ranges outside 0 to 1: clamped as GL keeps them,
// in the records a pop restores as well.
void clampedViewports(const SceneGL& gl, Answers& answers) {
  const auto indexedf = function(gl, &zglViewportIndexedf, "glViewportIndexedf");
  gl.PushAttrib(GL_VIEWPORT_BIT);
  indexedf(3, 0, 0, 1e30f, 1e30f);
  indexedf(4, -1e30f, 1e30f, 8, 3e4f);
  const GLfloat vector[4] = {-40000, 40000.5f, 20000, 17};
  function(gl, &zglViewportIndexedfv, "glViewportIndexedfv")(5, vector);
  const GLfloat two[8] = {1.5f, 2.5f, 1e9f, 1e9f, -1e9f, -1e9f, 16384, 16385};
  viewports(gl, 6, 2, two);
  gl.Viewport(-100000, 7, 1 << 30, 1 << 20);
  for (GLuint index : {0u, 3u, 4u, 5u, 6u, 7u, 15u}) viewportAnswer(gl, index, answers);
  gl.PushAttrib(GL_VIEWPORT_BIT);
  gl.Viewport(0, 0, 1, 1);
  gl.PopAttrib();
  for (GLuint index : {0u, 3u, 7u}) viewportAnswer(gl, index, answers);
  GLint box[4] = {-7, -7, -7, -7};
  gl.GetIntegerv(GL_VIEWPORT, box);
  answers.insert(answers.end(), box, box + 4);
  function(gl, &zglDepthRangeIndexed, "glDepthRangeIndexed")(15, 2, -1);
  const GLdouble ranges[4] = {-1, 0.5, 0.25, 3};
  function(gl, &zglDepthRangeArrayv, "glDepthRangeArrayv")(13, 2, ranges);
  for (GLuint index : {13u, 14u, 15u}) depthRangeAnswer(gl, index, answers);
  function(gl, &zglDepthRange, "glDepthRange")(1.5, -0.5);
  for (GLuint index : {0u, 7u, 15u}) depthRangeAnswer(gl, index, answers);
  gl.PopAttrib();
  for (GLuint index : {0u, 3u, 15u}) viewportAnswer(gl, index, answers);
  for (GLuint index : {0u, 15u}) depthRangeAnswer(gl, index, answers);
  GLfloat bounds[2] = {-7, -7};
  gl.GetFloatv(GL_VIEWPORT_BOUNDS_RANGE, bounds);
  push(answers, bounds, 2);
  pushErrors(gl, answers);
}

// The indexed queries of an index past the viewports or the draw buffers:
// GL_INVALID_VALUE, nothing written; then one of the last index, answered.
void indexedQueriesPastTheLast(const SceneGL& gl, Answers& answers) {
  const GLuint drawBuffers = GLuint(integer(gl, GL_MAX_DRAW_BUFFERS));
  for (const GLuint past : {16u, 17u, 0xFFFFFFFFu}) {
    viewportAnswer(gl, past, answers);
    pushErrors(gl, answers);
    scissorAnswer(gl, past, answers);
    pushErrors(gl, answers);
    depthRangeAnswer(gl, past, answers);
    pushErrors(gl, answers);
    answers.push_back(function(gl, &zglIsEnabledi, "glIsEnabledi")(GL_SCISSOR_TEST, past));
    pushErrors(gl, answers);
  }
  for (const GLuint past : {drawBuffers, 0xFFFFFFFFu}) {
    GLboolean mask[4] = {7, 7, 7, 7};
    function(gl, &zglGetBooleani_v, "glGetBooleani_v")(GL_COLOR_WRITEMASK, past, mask);
    answers.insert(answers.end(), mask, mask + 4);
    pushErrors(gl, answers);
    for (GLenum pname : {GL_BLEND_SRC_RGB, GL_BLEND_EQUATION_ALPHA}) {
      GLint value = -7;
      function(gl, &zglGetIntegeri_v, "glGetIntegeri_v")(pname, past, &value);
      answers.push_back(value);
      pushErrors(gl, answers);
    }
    answers.push_back(function(gl, &zglIsEnabledi, "glIsEnabledi")(GL_BLEND, past));
    pushErrors(gl, answers);
  }
  viewportAnswer(gl, 15, answers);
  depthRangeAnswer(gl, 15, answers);
  GLboolean mask[4] = {7, 7, 7, 7};
  function(gl, &zglGetBooleani_v, "glGetBooleani_v")(GL_COLOR_WRITEMASK, drawBuffers - 1, mask);
  answers.insert(answers.end(), mask, mask + 4);
  pushErrors(gl, answers);
}

// The number of viewports, by which a program sizes its arrays, and their
// subpixel precision, in each type of GL 2.1's getters; then the last
// viewport by that number, answered, and the one past it, refused.
void viewportLimits(const SceneGL& gl, Answers& answers) {
  for (const GLenum pname : {GL_MAX_VIEWPORTS, GL_VIEWPORT_SUBPIXEL_BITS}) {
    answers.push_back(integer(gl, pname));
    GLfloat f = -7;
    gl.GetFloatv(pname, &f);
    push(answers, &f, 1);
    GLdouble d = -7;
    gl.GetDoublev(pname, &d);
    push(answers, &d, 1);
    GLboolean b = 7;
    gl.GetBooleanv(pname, &b);
    answers.push_back(b);
    pushErrors(gl, answers);
  }
  const GLuint count = GLuint(integer(gl, GL_MAX_VIEWPORTS));
  viewportAnswer(gl, count - 1, answers);
  pushErrors(gl, answers);
  viewportAnswer(gl, count, answers);
  pushErrors(gl, answers);
}

const ViewportCase kJudged[] = {
    {"ViewportArrayOfANegativeSize",
     arrayOfANegativeSize<GLfloat, viewports, viewportAnswer, GL_VIEWPORT_BIT>},
    {"ScissorArrayOfANegativeSize", arrayOfANegativeSize<GLint, scissors, scissorAnswer, GL_SCISSOR_BIT>},
    {"ClampedViewportsAndDepthRanges", clampedViewports},
    {"IndexedQueriesPastTheLastIndex", indexedQueriesPastTheLast},
    {"ViewportLimits", viewportLimits},
};

TEST(ViewportArraysOnMesa, AreJudgedClampedAndAnsweredAsDesktopGL) { expectDesktopAnswersLoggedOrNot(kJudged); }

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
