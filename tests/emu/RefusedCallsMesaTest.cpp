// Calls desktop GL refuses, through Zorvel on Mesa's strict ES 2.0 driver
// and on Mesa's desktop GL: each leaves the error desktop GL leaves, draws
// nothing of what it refused, changes no state a later query or draw sees,
// and answers the queries that follow as desktop GL does.
#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <vector>

#include "GuardedPages.h"
#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

// Three triangles side by side in pixel space, from client memory, and the
// same as three quads.
const GLfloat kTriangles[18] = {4, 8, 18, 8, 11, 56, 24, 8, 38, 8, 31, 56, 44, 8, 58, 8, 51, 56};
const GLfloat kQuads[24] = {4, 8, 18, 8, 18, 56, 4, 56, 24, 8, 38, 8, 38, 56, 24, 56, 44, 8, 58, 8, 58, 56, 44, 56};
const GLushort kTriangleIndices[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
const GLushort kQuadIndices[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

void colouredArrays(const SceneGL& gl, const GLfloat* corners) {
  gl.Color4f(0.9f, 0.7f, 0.2f, 1.0f);
  gl.VertexPointer(2, GL_FLOAT, 0, corners);
  gl.EnableClientState(GL_VERTEX_ARRAY);
}

// A row of points in pixel space; of an even size, so that their corners lie
// on pixel edges.
void points(const SceneGL& gl) {
  gl.Color3f(0.3f, 0.8f, 0.9f);
  gl.Begin(GL_POINTS);
  for (int i = 0; i < 6; ++i) gl.Vertex2f(8.0f + 10.0f * float(i), 32.0f);
  gl.End();
}

// A value no GL names.
constexpr GLenum kUnknownCapability = 0x1234;

// Unit 0's GL_COORD_REPLACE, as glGetTexEnviv answers it.
void coordReplace(const SceneGL& gl, Answers& answers) {
  GLint value = -7;
  function(gl, &zglGetTexEnviv, "glGetTexEnviv")(GL_POINT_SPRITE, GL_COORD_REPLACE, &value);
  answers.push_back(value);
}

// A buffer of eight bytes mapped for writing, read back while mapped with
// `get`, and unmapped: the bytes the read would write.
template <class Get>
void readMappedBuffer(const SceneGL& gl, Get get, Answers& answers) {
  GLuint buffer = 0;
  gl.GenBuffers(1, &buffer);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
  const unsigned char data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  gl.BufferData(GL_ARRAY_BUFFER, sizeof data, data, GL_STATIC_DRAW);
  answers.push_back(gl.MapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY) != nullptr);
  unsigned char read[4] = {9, 9, 9, 9};
  get(GL_ARRAY_BUFFER, 0, sizeof read, read);
  answers.insert(answers.end(), read, read + sizeof read);
  gl.UnmapBuffer(GL_ARRAY_BUFFER);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.DeleteBuffers(1, &buffer);
}

struct RefusedCase {
  const char* name;
  GLenum error;  // what desktop GL leaves
  void (*scene)(const SceneGL& gl, Answers& answers);
};

GLint immutableFormat(const SceneGL& gl) {
  GLint value = -7;
  function(gl, &zglGetTexParameteriv, "glGetTexParameteriv")(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT, &value);
  return value;
}

// The size, type and stride of generic attribute 1, which a refused pointer
// leaves as they were.
void attributeOne(const SceneGL& gl, Answers& answers) {
  const auto get = function(gl, &zglGetVertexAttribiv, "glGetVertexAttribiv");
  for (GLenum pname : {GL_VERTEX_ATTRIB_ARRAY_SIZE, GL_VERTEX_ATTRIB_ARRAY_TYPE, GL_VERTEX_ATTRIB_ARRAY_STRIDE}) {
    GLint value = -7;
    get(1, pname, &value);
    answers.push_back(value);
  }
}

GLuint boundTexture(const SceneGL& gl) {
  GLuint name = 0;
  gl.GenTextures(1, &name);
  gl.BindTexture(GL_TEXTURE_2D, name);
  return name;
}

void storage2D(const SceneGL& gl, GLenum target, GLsizei levels, GLenum format, GLsizei size) {
  function(gl, &zglTexStorage2D, "glTexStorage2D")(target, levels, format, size, size);
}

// A count GL refuses or never reaches: through Zorvel the arrays hold one
// value each, and the memory behind them cannot be read. Mesa's desktop GL
// reads the counts of an element multi-draw before it judges its mode, so
// the reference is given every draw it may read.
constexpr GLsizei kPastTheData = 1000;
GuardedPages guardedFirsts, guardedCounts, guardedIndices, guardedBases;

// The first triangle as every draw of a multi-draw.
struct Draws {
  GLint* first;
  GLsizei* count;
  const void** indices;
  GLint* base;
  explicit Draws(const SceneGL& gl) {
    static GLint firsts[kPastTheData], bases[kPastTheData];
    static GLsizei counts[kPastTheData];
    static const void* indexArrays[kPastTheData];
    const bool guarded = throughZorvel(gl);
    const GLsizei n = guarded ? 1 : kPastTheData;
    first = guarded ? guardedFirsts.last<GLint>(1) : firsts;
    count = guarded ? guardedCounts.last<GLsizei>(1) : counts;
    indices = guarded ? guardedIndices.last<const void*>(1) : indexArrays;
    base = guarded ? guardedBases.last<GLint>(1) : bases;
    for (GLsizei j = 0; j < n; ++j) first[j] = 0, count[j] = 3, indices[j] = kTriangleIndices, base[j] = 0;
  }
};

GuardedPages guardedRanges;

// The depth range of viewports 0 and 15, in thousandths.
void depthRanges(const SceneGL& gl, Answers& answers) {
  const auto get = function(gl, &zglGetDoublei_v, "glGetDoublei_v");
  for (GLuint index : {0u, 15u}) {
    GLdouble range[2] = {-7, -7};
    get(GL_DEPTH_RANGE, index, range);
    answers.push_back(GLint(range[0] * 1000));
    answers.push_back(GLint(range[1] * 1000));
  }
}

// glDepthRangeArrayv of one pair, the memory behind it unreadable; its
// error and the ranges that follow.
void depthRangesOf(const SceneGL& gl, GLuint first, GLsizei count, Answers& answers) {
  GLdouble* v = guardedRanges.last<GLdouble>(2);
  v[0] = 0.25, v[1] = 0.75;
  function(gl, &zglDepthRangeArrayv, "glDepthRangeArrayv")(first, count, v);
  answers.push_back(GLint(gl.GetError()));
  depthRanges(gl, answers);
}

// Draw buffers past GL_MAX_DRAW_BUFFERS (one past it, and 2^20), of the
// default framebuffer and named, given no buffer before an unreadable page:
// each is refused before a buffer is read; their errors, and the draw
// buffer that stays.
void drawBuffersPastTheLimit(const SceneGL& gl, Answers& answers) {
  const GLsizei past = integer(gl, GL_MAX_DRAW_BUFFERS) + 1;
  const GLenum* none = guardedRanges.unreadable<GLenum>();
  for (const GLsizei n : {past, GLsizei(1 << 20)}) {
    function(gl, &zglDrawBuffers, "glDrawBuffers")(n, none);
    answers.push_back(GLint(gl.GetError()));
    function(gl, &zglDrawBuffersARB, "glDrawBuffersARB")(n, none);
    answers.push_back(GLint(gl.GetError()));
    function(gl, &zglFramebufferDrawBuffersEXT, "glFramebufferDrawBuffersEXT")(0, n, none);
    answers.push_back(GLint(gl.GetError()));
  }
  answers.push_back(integer(gl, GL_DRAW_BUFFER));
}

// A named framebuffer's parameters GL has not (its draw and read buffers
// alone, draw buffer i below GL_MAX_DRAW_BUFFERS): each refused, nothing
// written.
void framebufferParametersGLHasNot(const SceneGL& gl, Answers& answers) {
  const auto get = function(gl, &zglGetFramebufferParameterivEXT, "glGetFramebufferParameterivEXT");
  const GLenum past = GLenum(GL_DRAW_BUFFER0 + integer(gl, GL_MAX_DRAW_BUFFERS));
  for (const GLenum pname : {GLenum(GL_DOUBLEBUFFER), GLenum(GL_VIEWPORT), past, GLenum(0xBEEF)}) {
    GLint values[4] = {-7, -7, -7, -7};
    get(0, pname, values);
    answers.push_back(GLint(gl.GetError()));
    answers.insert(answers.end(), values, values + 4);
  }
}

// The viewport or the scissor box of viewports 0 and 15.
void rectangles(const SceneGL& gl, GLenum pname, Answers& answers) {
  const auto get = function(gl, &zglGetIntegeri_v, "glGetIntegeri_v");
  for (GLuint index : {0u, 15u}) {
    GLint box[4] = {-7, -7, -7, -7};
    get(pname, index, box);
    answers.insert(answers.end(), box, box + 4);
  }
}

// glViewportArrayv and glScissorArrayv of one rectangle, the memory behind
// it unreadable; their error and the rectangles that follow.
void viewportsOf(const SceneGL& gl, GLuint first, GLsizei count, Answers& answers) {
  GLfloat* v = guardedRanges.last<GLfloat>(4);
  v[0] = 2, v[1] = 3, v[2] = 20, v[3] = 30;
  function(gl, &zglViewportArrayv, "glViewportArrayv")(first, count, v);
  answers.push_back(GLint(gl.GetError()));
  rectangles(gl, GL_VIEWPORT, answers);
}

void scissorsOf(const SceneGL& gl, GLuint first, GLsizei count, Answers& answers) {
  GLint* v = guardedRanges.last<GLint>(4);
  v[0] = 2, v[1] = 3, v[2] = 20, v[3] = 30;
  function(gl, &zglScissorArrayv, "glScissorArrayv")(first, count, v);
  answers.push_back(GLint(gl.GetError()));
  rectangles(gl, GL_SCISSOR_BOX, answers);
}

// Arrays past the 16 viewports, or of a negative count; then the range that
// fits, which is taken.
template <void (*arrayOf)(const SceneGL&, GLuint, GLsizei, Answers&)>
void arraysPastTheViewports(const SceneGL& gl, Answers& answers) {
  arrayOf(gl, 0, kPastTheData, answers);
  arrayOf(gl, 1000, 1, answers);
  arrayOf(gl, 15, 2, answers);
  arrayOf(gl, 0, -1, answers);
  arrayOf(gl, 15, 1, answers);
}

// Every multi-draw of `mode` and `type` with a draw count of -1, each error
// answered but the last, the case's: GL reads none of the arrays, which hold
// nothing readable here.
void negativeDrawCounts(const SceneGL& gl, GLenum mode, GLenum type, const GLfloat* corners, Answers& answers) {
  colouredArrays(gl, corners);
  GLint* first = guardedFirsts.unreadable<GLint>();
  GLsizei* count = guardedCounts.unreadable<GLsizei>();
  const void** indices = guardedIndices.unreadable<const void*>();
  GLint* base = guardedBases.unreadable<GLint>();
  gl.MultiDrawArrays(mode, first, count, -1);
  pushError(gl, answers);
  function(gl, &zglMultiDrawArraysEXT, "glMultiDrawArraysEXT")(mode, first, count, -1);
  pushError(gl, answers);
  gl.MultiDrawElements(mode, count, type, indices, -1);
  pushError(gl, answers);
  function(gl, &zglMultiDrawElementsEXT, "glMultiDrawElementsEXT")(mode, count, type, indices, -1);
  pushError(gl, answers);
  gl.MultiDrawElementsBaseVertex(mode, count, type, indices, -1, base);
}

// The indexed viewport or scissor calls of an index past the 16 viewports,
// and of viewport 15 with a width or height GL refuses, each error
// answered; then the rectangles of viewports 0 and 15, and the call GL takes.
template <class T, class Four, class Vector>
void indexedRectangles(const SceneGL& gl, GLenum pname, Four four, Vector vector, Answers& answers) {
  T* v = guardedRanges.last<T>(4);
  v[0] = 2, v[1] = 3, v[2] = 20, v[3] = 30;
  four(16, 2, 3, 20, 30);
  pushError(gl, answers);
  vector(0xFFFFFFFFu, v);
  pushError(gl, answers);
  four(15, 2, 3, -1, 30);
  pushError(gl, answers);
  four(15, 2, 3, 20, -1);
  pushError(gl, answers);
  v[2] = -20;
  vector(15, v);
  pushError(gl, answers);
  v[2] = 20, v[3] = -30;
  vector(15, v);
  pushError(gl, answers);
  rectangles(gl, pname, answers);
  four(15, 2, 3, 20, 30);
  pushError(gl, answers);
  rectangles(gl, pname, answers);
}

const RefusedCase kCases[] = {
    // Multi-draws: one negative count refuses the whole call.
    {"MultiDrawArraysWithANegativeCount", GL_INVALID_VALUE,
     [](const SceneGL& gl, Answers&) {
       colouredArrays(gl, kTriangles);
       const GLint first[3] = {0, 3, 6};
       const GLsizei count[3] = {3, -1, 3};
       gl.MultiDrawArrays(GL_TRIANGLES, first, count, 3);
     }},
    {"MultiDrawArraysOfQuadsWithANegativeCount", GL_INVALID_VALUE,
     [](const SceneGL& gl, Answers&) {
       colouredArrays(gl, kQuads);
       const GLint first[3] = {0, 4, 8};
       const GLsizei count[3] = {4, -1, 4};
       gl.MultiDrawArrays(GL_QUADS, first, count, 3);
     }},
    {"MultiDrawElementsWithANegativeCount", GL_INVALID_VALUE,
     [](const SceneGL& gl, Answers&) {
       colouredArrays(gl, kTriangles);
       const GLsizei count[3] = {3, -1, 3};
       const void* indices[3] = {kTriangleIndices, kTriangleIndices + 3, kTriangleIndices + 6};
       gl.MultiDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, indices, 3);
     }},
    {"MultiDrawElementsOfQuadsWithANegativeCount", GL_INVALID_VALUE,
     [](const SceneGL& gl, Answers&) {
       colouredArrays(gl, kQuads);
       const GLsizei count[3] = {4, 4, -4};
       const void* indices[3] = {kQuadIndices, kQuadIndices + 4, kQuadIndices + 8};
       gl.MultiDrawElements(GL_QUADS, count, GL_UNSIGNED_SHORT, indices, 3);
     }},
    {"MultiDrawElementsBaseVertexWithANegativeCount", GL_INVALID_VALUE,
     [](const SceneGL& gl, Answers&) {
       colouredArrays(gl, kTriangles);
       const GLsizei count[3] = {3, -1, 3};
       const void* indices[3] = {kTriangleIndices, kTriangleIndices, kTriangleIndices};
       const GLint base[3] = {0, 3, 6};
       gl.MultiDrawElementsBaseVertex(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, indices, 3, base);
     }},
    // Multi-draws of a negative draw count, of a mode the driver draws, of
    // one only the layer draws, and of a mode and index type GL refuses,
    // which the draw count is judged before: refused before any count is
    // read.
    {"MultiDrawsOfANegativeDrawCount", GL_INVALID_VALUE,
     [](const SceneGL& gl, Answers& answers) {
       negativeDrawCounts(gl, GL_TRIANGLES, GL_UNSIGNED_SHORT, kTriangles, answers);
     }},
    {"MultiDrawsOfQuadsOfANegativeDrawCount", GL_INVALID_VALUE,
     [](const SceneGL& gl, Answers& answers) {
       negativeDrawCounts(gl, GL_QUADS, GL_UNSIGNED_SHORT, kQuads, answers);
     }},
    {"MultiDrawsOfARefusedModeAndANegativeDrawCount", GL_INVALID_VALUE,
     [](const SceneGL& gl, Answers& answers) { negativeDrawCounts(gl, 0xBEEF, GL_FLOAT, kTriangles, answers); }},
    // Multi-draws of a mode or index type GL refuses: refused before any
    // count is read.
    {"MultiDrawArraysOfARefusedMode", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers&) {
       colouredArrays(gl, kTriangles);
       const Draws d(gl);
       gl.MultiDrawArrays(0xBEEF, d.first, d.count, kPastTheData);
     }},
    {"MultiDrawArraysEXTOfARefusedMode", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers&) {
       colouredArrays(gl, kTriangles);
       const Draws d(gl);
       function(gl, &zglMultiDrawArraysEXT, "glMultiDrawArraysEXT")(0xBEEF, d.first, d.count, kPastTheData);
     }},
    {"MultiDrawElementsOfARefusedMode", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers&) {
       colouredArrays(gl, kTriangles);
       const Draws d(gl);
       gl.MultiDrawElements(0xBEEF, d.count, GL_UNSIGNED_SHORT, d.indices, kPastTheData);
     }},
    {"MultiDrawElementsOfARefusedType", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers&) {
       colouredArrays(gl, kTriangles);
       const Draws d(gl);
       gl.MultiDrawElements(GL_TRIANGLES, d.count, GL_FLOAT, d.indices, kPastTheData);
     }},
    {"MultiDrawElementsOfQuadsOfARefusedType", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers&) {
       colouredArrays(gl, kQuads);
       const Draws d(gl);
       gl.MultiDrawElements(GL_QUADS, d.count, GL_FLOAT, d.indices, kPastTheData);
     }},
    {"MultiDrawElementsBaseVertexOfARefusedMode", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers&) {
       colouredArrays(gl, kTriangles);
       const Draws d(gl);
       gl.MultiDrawElementsBaseVertex(0xBEEF, d.count, GL_UNSIGNED_SHORT, d.indices, kPastTheData, d.base);
     }},
    {"MultiDrawElementsBaseVertexOfARefusedType", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers&) {
       colouredArrays(gl, kTriangles);
       const Draws d(gl);
       gl.MultiDrawElementsBaseVertex(GL_TRIANGLES, d.count, GL_FLOAT, d.indices, kPastTheData, d.base);
     }},
    // Depth-range, viewport and scissor arrays past the 16 viewports, or of
    // a negative count: refused whole, whatever part of them would fit.
    {"DepthRangeArraysPastTheViewports", GL_NO_ERROR, arraysPastTheViewports<depthRangesOf>},
    {"ViewportArraysPastTheViewports", GL_NO_ERROR, arraysPastTheViewports<viewportsOf>},
    {"DrawBuffersPastTheLimit", GL_NO_ERROR, drawBuffersPastTheLimit},
    {"FramebufferParametersGLHasNot", GL_NO_ERROR, framebufferParametersGLHasNot},
    // (Every scissor box set first: an ES 2.0 driver tells only the first.)
    {"ScissorArraysPastTheViewports", GL_NO_ERROR,
     [](const SceneGL& gl, Answers& answers) {
       gl.Scissor(1, 1, kSize - 2, kSize - 2);
       arraysPastTheViewports<scissorsOf>(gl, answers);
     }},
    // The indexed forms past the 16 viewports, or of a negative width or
    // height, likewise.
    {"IndexedViewportsPastTheViewports", GL_NO_ERROR,
     [](const SceneGL& gl, Answers& answers) {
       indexedRectangles<GLfloat>(gl, GL_VIEWPORT, function(gl, &zglViewportIndexedf, "glViewportIndexedf"),
                                  function(gl, &zglViewportIndexedfv, "glViewportIndexedfv"), answers);
     }},
    {"IndexedScissorBoxesPastTheViewports", GL_NO_ERROR,
     [](const SceneGL& gl, Answers& answers) {
       gl.Scissor(1, 1, kSize - 2, kSize - 2);
       indexedRectangles<GLint>(gl, GL_SCISSOR_BOX, function(gl, &zglScissorIndexed, "glScissorIndexed"),
                                function(gl, &zglScissorIndexedv, "glScissorIndexedv"), answers);
     }},
    {"IndexedDepthRangePastTheViewports", GL_NO_ERROR,
     [](const SceneGL& gl, Answers& answers) {
       const auto indexed = function(gl, &zglDepthRangeIndexed, "glDepthRangeIndexed");
       indexed(16, 0.25, 0.75);
       pushError(gl, answers);
       indexed(0xFFFFFFFFu, 0.25, 0.75);
       pushError(gl, answers);
       depthRanges(gl, answers);
       indexed(15, 0.25, 0.75);
       pushError(gl, answers);
       depthRanges(gl, answers);
     }},
    // Generic attribute arrays: an index past the advertised ones, and
    // arguments no array takes.
    {"VertexAttribPointerPastTheLastAttribute", GL_INVALID_VALUE,
     [](const SceneGL& gl, Answers& answers) {
       const GLint attributes = integer(gl, GL_MAX_VERTEX_ATTRIBS);
       answers.push_back(attributes);
       gl.VertexAttribPointer(GLuint(attributes), 2, GL_FLOAT, GL_FALSE, 0, kTriangles);
     }},
    {"VertexAttribPointerOfFiveComponents", GL_INVALID_VALUE,
     [](const SceneGL& gl, Answers& answers) {
       gl.VertexAttribPointer(1, 5, GL_FLOAT, GL_FALSE, 0, kTriangles);
       attributeOne(gl, answers);
     }},
    // (Desktop Mesa records this pointer all the same, so its state is not compared.)
    {"VertexAttribPointerOfANegativeStride", GL_INVALID_VALUE,
     [](const SceneGL& gl, Answers&) { gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, -4, kTriangles); }},
    {"VertexAttribPointerOfAnUnknownType", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers& answers) {
       gl.VertexAttribPointer(1, 2, GL_RGBA, GL_FALSE, 0, kTriangles);
       attributeOne(gl, answers);
     }},
    {"VertexAttribPointerOfBgraNotNormalized", GL_INVALID_OPERATION,
     [](const SceneGL& gl, Answers& answers) {
       gl.VertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_FALSE, 0, kTriangles);
       attributeOne(gl, answers);
     }},
    {"VertexAttribPointerOfAPackedTypeInTwoComponents", GL_INVALID_OPERATION,
     [](const SceneGL& gl, Answers& answers) {
       gl.VertexAttribPointer(1, 2, GL_INT_2_10_10_10_REV, GL_FALSE, 0, kTriangles);
       attributeOne(gl, answers);
     }},
    // Client texture units: past the advertised coordinate sets none is
    // selected, and the unit selected before stays.
    {"ClientActiveTexturePastTheAdvertisedUnits", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers& answers) {
       const GLint sets = integer(gl, GL_MAX_TEXTURE_COORDS);
       answers.push_back(sets >= 2);
       gl.ClientActiveTexture(GL_TEXTURE1);
       gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
       gl.ClientActiveTexture(GL_TEXTURE0 + GLenum(sets));
       answers.push_back(integer(gl, GL_CLIENT_ACTIVE_TEXTURE));
       answers.push_back(gl.IsEnabled(GL_TEXTURE_COORD_ARRAY));
     }},
    {"ClientActiveTextureOfTheLastUnit", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers& answers) {
       gl.ClientActiveTexture(GL_TEXTURE15);
       answers.push_back(integer(gl, GL_CLIENT_ACTIVE_TEXTURE));
     }},
    // Client-array queries the layer answers itself.
    {"IndexAndSecondaryColorArrayQueries", GL_NO_ERROR,
     [](const SceneGL& gl, Answers& answers) {
       answers.push_back(integer(gl, GL_INDEX_ARRAY_TYPE));
       answers.push_back(integer(gl, GL_SECONDARY_COLOR_ARRAY_SIZE));
       GLfloat size = -7;
       gl.GetFloatv(GL_SECONDARY_COLOR_ARRAY_SIZE, &size);
       answers.push_back(GLint(size));
     }},
    // Texture storage that desktop GL refuses leaves the texture mutable.
    {"TexStorageOfAnUnsizedFormat", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers& answers) {
       boundTexture(gl);
       storage2D(gl, GL_TEXTURE_2D, 1, GL_RGBA, 8);
       answers.push_back(immutableFormat(gl));
     }},
    {"TexStorageOfTheDefaultTexture", GL_INVALID_OPERATION,
     [](const SceneGL& gl, Answers& answers) {
       storage2D(gl, GL_TEXTURE_2D, 1, GL_RGBA8, 8);
       answers.push_back(immutableFormat(gl));
     }},
    {"TexStorageOfAnImmutableTexture", GL_INVALID_OPERATION,
     [](const SceneGL& gl, Answers& answers) {
       boundTexture(gl);
       storage2D(gl, GL_TEXTURE_2D, 1, GL_RGBA8, 8);
       answers.push_back(gl.GetError());
       storage2D(gl, GL_TEXTURE_2D, 1, GL_RGBA8, 8);
       answers.push_back(immutableFormat(gl));
     }},
    {"TexStorage2DOfA3DTarget", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers& answers) {
       boundTexture(gl);
       storage2D(gl, GL_TEXTURE_3D, 1, GL_RGBA8, 8);
       answers.push_back(immutableFormat(gl));
       gl.BindTexture(GL_TEXTURE_2D, 0);
       answers.push_back(immutableFormat(gl));
     }},
    // A point size not above 0: the points keep the size set before.
    {"PointSizeOfZero", GL_INVALID_VALUE,
     [](const SceneGL& gl, Answers&) {
       gl.PointSize(6);
       gl.PointSize(0);
       points(gl);
     }},
    {"NegativePointSize", GL_INVALID_VALUE,
     [](const SceneGL& gl, Answers&) {
       gl.PointSize(6);
       gl.PointSize(-2);
       points(gl);
     }},
    // Clip planes past the eight advertised.
    {"EnableOfTheNinthClipPlane", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers& answers) {
       answers.push_back(integer(gl, GL_MAX_CLIP_PLANES));
       gl.Enable(GL_CLIP_PLANE0 + 8);
     }},
    {"DisableOfTheNinthClipPlane", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers&) { gl.Disable(GL_CLIP_PLANE0 + 8); }},
    {"IsEnabledOfTheNinthClipPlane", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers& answers) { answers.push_back(gl.IsEnabled(GL_CLIP_PLANE0 + 8)); }},
    {"GetOfTheNinthClipPlane", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers& answers) {
       answers.push_back(integer(gl, GL_CLIP_PLANE0 + 8));
       GLboolean b = 2;
       gl.GetBooleanv(GL_CLIP_PLANE0 + 8, &b);
       answers.push_back(b);
     }},
    // Capabilities that are no GL enum at all.
    {"EnableOfAnUnknownCapability", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers&) { gl.Enable(kUnknownCapability); }},
    {"DisableOfAnUnknownCapability", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers&) { gl.Disable(kUnknownCapability); }},
    {"IsEnabledOfAnUnknownCapability", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers& answers) { answers.push_back(gl.IsEnabled(kUnknownCapability)); }},
    // Point sprites: GL_COORD_REPLACE is the one parameter, true or false,
    // and a refused one changes nothing (it stays on where it was on).
    {"CoordReplaceOfFive", GL_INVALID_VALUE,
     [](const SceneGL& gl, Answers& answers) {
       gl.TexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, 5);
       coordReplace(gl, answers);
     }},
    {"CoordReplaceOfTwoAsAFloat", GL_INVALID_VALUE,
     [](const SceneGL& gl, Answers& answers) {
       gl.TexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE);
       const GLfloat two = 2.0f;
       gl.TexEnvfv(GL_POINT_SPRITE, GL_COORD_REPLACE, &two);
       coordReplace(gl, answers);
     }},
    {"PointSpriteParameterThereIsNone", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers& answers) {
       gl.TexEnvi(GL_POINT_SPRITE, kUnknownCapability, GL_TRUE);
       coordReplace(gl, answers);
     }},
    {"TexEnvOfATargetThereIsNone", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers& answers) {
       gl.TexEnvi(kUnknownCapability, GL_COORD_REPLACE, GL_TRUE);
       coordReplace(gl, answers);
     }},
    {"MultiTexEnvCoordReplaceOfFive", GL_INVALID_VALUE,
     [](const SceneGL& gl, Answers& answers) {
       function(gl, &zglMultiTexEnviEXT, "glMultiTexEnviEXT")(GL_TEXTURE1, GL_POINT_SPRITE, GL_COORD_REPLACE, 5);
       gl.ActiveTexture(GL_TEXTURE1);
       coordReplace(gl, answers);
       gl.ActiveTexture(GL_TEXTURE0);
     }},
    {"MultiTexEnvOfATargetThereIsNone", GL_INVALID_ENUM,
     [](const SceneGL& gl, Answers& answers) {
       function(gl, &zglMultiTexEnviEXT, "glMultiTexEnviEXT")(GL_TEXTURE1, kUnknownCapability, GL_COORD_REPLACE,
                                                               GL_TRUE);
       gl.ActiveTexture(GL_TEXTURE1);
       coordReplace(gl, answers);
       gl.ActiveTexture(GL_TEXTURE0);
     }},
    // A mapped buffer is not read back; the memory stays as it was.
    {"GetBufferSubDataOfAMappedBuffer", GL_INVALID_OPERATION,
     [](const SceneGL& gl, Answers& answers) {
       readMappedBuffer(gl, function(gl, &zglGetBufferSubData, "glGetBufferSubData"), answers);
     }},
    {"GetBufferSubDataARBOfAMappedBuffer", GL_INVALID_OPERATION,
     [](const SceneGL& gl, Answers& answers) {
       readMappedBuffer(gl, function(gl, &zglGetBufferSubDataARB, "glGetBufferSubDataARB"), answers);
     }},
};

TEST(RefusedCallsOnMesa, LeaveTheErrorDesktopGLLeavesAndChangeNothing) {
  for (const RefusedCase& c : kCases) expectDesktopAnswers(c.name, kSize, c.error, c.scene);
}

// The texture matrix of a unit past the coordinate sets (the fixed-function
// emulator keeps four): with the matrix mode GL_TEXTURE its operations and
// its query are refused with GL_INVALID_OPERATION, as GL says, and no stack
// changes. (Mesa's desktop GL skips that check and keeps a matrix for every
// unit, so its answers are no reference here.)
TEST(RefusedCallsOnMesa, TheTextureMatrixOfAUnitPastTheCoordinateSets) {
  Answers answers;
  GLenum left = GL_NO_ERROR;
  GLint sets = 0;
  ASSERT_TRUE(inZorvelContext(kSize, [&](const SceneGL& gl) {
    sets = integer(gl, GL_MAX_TEXTURE_COORDS);
    gl.MatrixMode(GL_TEXTURE);
    gl.ActiveTexture(GLenum(GL_TEXTURE0 + sets));
    const auto refused = [&](void (*call)(const SceneGL&)) {
      call(gl);
      answers.push_back(GLint(gl.GetError()));
    };
    refused([](const SceneGL& g) { g.Translatef(1, 2, 3); });
    refused([](const SceneGL& g) { g.Rotatef(90, 0, 0, 1); });
    refused([](const SceneGL& g) { g.LoadIdentity(); });
    refused([](const SceneGL& g) { g.PushMatrix(); });
    refused([](const SceneGL& g) { g.PopMatrix(); });
    GLfloat m[16] = {-7};
    gl.GetFloatv(GL_TEXTURE_MATRIX, m);
    answers.push_back(GLint(gl.GetError()));
    answers.push_back(GLint(m[0]));
    // Every stack as it was: the modelview and each unit's texture matrix
    // the identity, at depth 1.
    gl.GetFloatv(GL_MODELVIEW_MATRIX, m);
    answers.push_back(GLint(m[0] * 10 + m[12]));
    for (GLint unit = 0; unit < sets; ++unit) {
      gl.ActiveTexture(GLenum(GL_TEXTURE0 + unit));
      gl.GetFloatv(GL_TEXTURE_MATRIX, m);
      answers.push_back(GLint(m[0] * 10 + m[12]));
      answers.push_back(integer(gl, GL_TEXTURE_STACK_DEPTH));
    }
    left = gl.GetError();
  })) << "no EGL ES 2.0 context on this machine";
  Answers expected(5, GL_INVALID_OPERATION);
  expected.insert(expected.end(), {GL_INVALID_OPERATION, -7, 10});
  for (GLint unit = 0; unit < sets; ++unit) expected.insert(expected.end(), {10, 1});
  EXPECT_EQ(answers, expected);
  EXPECT_EQ(left, GLenum(GL_NO_ERROR));
  EXPECT_GT(sets, 0);
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
