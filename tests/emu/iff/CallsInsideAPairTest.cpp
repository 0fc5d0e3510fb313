// Calls GL refuses between glBegin and glEnd with GL_INVALID_OPERATION and
// ignores: the enables, disables and pointers of the arrays, the binding of a
// vertex array object, the pushes and pops of the client attribute stack,
// the deletion of an object or a buffer the arrays are read from, a change,
// map or copy of that buffer's data, the use or link of a program, a
// pipeline's binding. The pair draws, and its elements leave the current
// values, from the arrays, their data and with the program of its glBegin,
// and every record of the arrays (the client attribute stack's among them)
// stays what GL keeps. Through Zorvel on Mesa's strict ES 2.0 driver against
// Mesa's desktop GL drawing the same scene.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "ClientArrayScene.h"
#include "GuardedPages.h"
#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

const Point kPoints[] = {{4, 4}, {30, 4}, {4, 30}};
const Colour kColours[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const Point kElsewhere[] = {{34, 34}, {60, 34}, {34, 60}};
const GLfloat kCoordinates[][2] = {{0, 0}, {1, 0}, {0, 1}};
const GLfloat kGeneric[][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
// Beside every fixed-function attribute in the layer's layout.
constexpr GLuint kOnAttribute = 7;
constexpr GLuint kOffAttribute = 1;

// The arrays of one element that the pair must not read, each at the end of
// its pages: a read of the pair's second element faults.
struct OneElementArrays {
  GuardedPages normal, generic, coordinates;
};

// What the refused call names: a vertex array object whose arrays are a
// position and a normal of one element.
struct Arguments {
  GLuint object;
};

struct RefusedCall {
  const char* name;
  void (*call)(const SceneGL& gl, const Arguments& a);
};
void PrintTo(const RefusedCall& c, std::ostream* os) { *os << c.name; }

const RefusedCall kRefusedCalls[] = {
    {"EnableClientState", [](const SceneGL& gl, const Arguments&) { gl.EnableClientState(GL_NORMAL_ARRAY); }},
    {"EnableVertexAttribArray",
     [](const SceneGL& gl, const Arguments&) { gl.EnableVertexAttribArray(kOffAttribute); }},
    {"EnableVertexAttribArrayARB",
     [](const SceneGL& gl, const Arguments&) {
       function(gl, &zglEnableVertexAttribArrayARB, "glEnableVertexAttribArrayARB")(kOffAttribute);
     }},
    {"EnableClientStateIndexedEXT",
     [](const SceneGL& gl, const Arguments&) {
       function(gl, &zglEnableClientStateIndexedEXT, "glEnableClientStateIndexedEXT")(GL_TEXTURE_COORD_ARRAY, 1);
     }},
    {"EnableClientStateiEXT",
     [](const SceneGL& gl, const Arguments&) {
       function(gl, &zglEnableClientStateiEXT, "glEnableClientStateiEXT")(GL_TEXTURE_COORD_ARRAY, 1);
     }},
    {"EnableVertexArrayEXT",
     [](const SceneGL& gl, const Arguments&) {
       function(gl, &zglEnableVertexArrayEXT, "glEnableVertexArrayEXT")(0, GL_NORMAL_ARRAY);
     }},
    {"EnableVertexArrayAttribEXT",
     [](const SceneGL& gl, const Arguments&) {
       function(gl, &zglEnableVertexArrayAttribEXT, "glEnableVertexArrayAttribEXT")(0, kOffAttribute);
     }},
    {"DisableClientState", [](const SceneGL& gl, const Arguments&) { gl.DisableClientState(GL_COLOR_ARRAY); }},
    {"DisableVertexAttribArray",
     [](const SceneGL& gl, const Arguments&) { gl.DisableVertexAttribArray(kOnAttribute); }},
    {"DisableVertexAttribArrayARB",
     [](const SceneGL& gl, const Arguments&) {
       function(gl, &zglDisableVertexAttribArrayARB, "glDisableVertexAttribArrayARB")(kOnAttribute);
     }},
    {"DisableClientStateIndexedEXT",
     [](const SceneGL& gl, const Arguments&) {
       function(gl, &zglDisableClientStateIndexedEXT, "glDisableClientStateIndexedEXT")(GL_TEXTURE_COORD_ARRAY, 0);
     }},
    {"DisableClientStateiEXT",
     [](const SceneGL& gl, const Arguments&) {
       function(gl, &zglDisableClientStateiEXT, "glDisableClientStateiEXT")(GL_TEXTURE_COORD_ARRAY, 0);
     }},
    {"DisableVertexArrayEXT",
     [](const SceneGL& gl, const Arguments&) {
       function(gl, &zglDisableVertexArrayEXT, "glDisableVertexArrayEXT")(0, GL_COLOR_ARRAY);
     }},
    {"DisableVertexArrayAttribEXT",
     [](const SceneGL& gl, const Arguments&) {
       function(gl, &zglDisableVertexArrayAttribEXT, "glDisableVertexArrayAttribEXT")(0, kOnAttribute);
     }},
    {"BindVertexArray", [](const SceneGL& gl, const Arguments& a) { gl.BindVertexArray(a.object); }},
    {"VertexPointer", [](const SceneGL& gl, const Arguments&) { gl.VertexPointer(2, GL_FLOAT, 0, kElsewhere); }},
    {"VertexPointerEXT",
     [](const SceneGL& gl, const Arguments&) {
       function(gl, &zglVertexPointerEXT, "glVertexPointerEXT")(2, GL_FLOAT, 0, 3, kElsewhere);
     }},
    {"InterleavedArrays",
     [](const SceneGL& gl, const Arguments&) { gl.InterleavedArrays(GL_V2F, 0, kElsewhere); }},
};

// The arrays on at glBegin: positions, colours, unit 0's coordinates and a
// generic attribute, three elements each. Off: a normal, unit 1's
// coordinates and another generic attribute, of one element each; and the
// object's arrays.
Arguments pointArrays(const SceneGL& gl, OneElementArrays& one) {
  static const GLfloat normal[1][3] = {{0, 0, 1}};
  static const GLfloat coordinates[1][2] = {{0.5f, 0.5f}};
  static const GLfloat generic[1][3] = {{-1, -2, -3}};
  clientArrays(gl, kPoints, kColours);
  auto normalPointer = function(gl, &zglNormalPointer, "glNormalPointer");
  auto texCoordPointer = function(gl, &zglTexCoordPointer, "glTexCoordPointer");
  normalPointer(GL_FLOAT, 0, one.normal.copied(normal));
  texCoordPointer(2, GL_FLOAT, 0, kCoordinates);
  gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.ClientActiveTexture(GL_TEXTURE1);
  texCoordPointer(2, GL_FLOAT, 0, one.coordinates.copied(coordinates));
  gl.ClientActiveTexture(GL_TEXTURE0);
  gl.VertexAttribPointer(kOnAttribute, 3, GL_FLOAT, GL_FALSE, 0, kGeneric);
  gl.EnableVertexAttribArray(kOnAttribute);
  gl.VertexAttribPointer(kOffAttribute, 3, GL_FLOAT, GL_FALSE, 0, one.generic.copied(generic));
  Arguments a{};
  gl.GenVertexArrays(1, &a.object);
  gl.BindVertexArray(a.object);
  gl.VertexPointer(2, GL_FLOAT, 0, kPoints);
  normalPointer(GL_FLOAT, 0, one.normal.copied(normal));
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_NORMAL_ARRAY);
  gl.BindVertexArray(0);
  return a;
}

GLint enabled(const SceneGL& gl, GLenum cap) { return gl.IsEnabled(cap); }

GLint attributeEnabled(const SceneGL& gl, GLuint index) {
  GLint on = -7;
  gl.GetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &on);
  return on;
}

// The arrays' enables and bindings as the program asks them.
void askArrays(const SceneGL& gl, Answers& out) {
  for (GLenum cap : {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY})
    out.push_back(enabled(gl, cap));
  gl.ClientActiveTexture(GL_TEXTURE1);
  out.push_back(enabled(gl, GL_TEXTURE_COORD_ARRAY));
  gl.ClientActiveTexture(GL_TEXTURE0);
  out.push_back(attributeEnabled(gl, kOnAttribute));
  out.push_back(attributeEnabled(gl, kOffAttribute));
  out.push_back(integer(gl, GL_VERTEX_ARRAY_BINDING));
  void* pointer = nullptr;
  function(gl, &zglGetPointerv, "glGetPointerv")(GL_VERTEX_ARRAY_POINTER, &pointer);
  out.push_back(pointer == kPoints);
}

// Elements 0 to 2, the refused call after them; then a triangle of glVertex
// calls in the colour the elements left current; then the arrays drawn
// once more, moved aside, after a client attribute push and pop that puts
// back what the stack recorded of them.
void elementsAndARefusedCall(const SceneGL& gl, const RefusedCall& c, OneElementArrays& one, Answers& out) {
  pixelSpace(gl, kSize);
  const Arguments a = pointArrays(gl, one);
  gl.Begin(GL_TRIANGLES);
  for (int e = 0; e < 3; ++e) gl.ArrayElement(e);
  c.call(gl, a);
  gl.End();
  out.push_back(GLint(gl.GetError()));
  askArrays(gl, out);
  gl.PushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  gl.VertexPointer(2, GL_FLOAT, 0, kElsewhere);
  gl.PopClientAttrib();
  askArrays(gl, out);
  gl.DisableClientState(GL_COLOR_ARRAY);
  gl.Begin(GL_TRIANGLES);
  for (const Point& p : kElsewhere) gl.Vertex2f(p.x, p.y);
  gl.End();
  gl.EnableClientState(GL_COLOR_ARRAY);
  gl.Translatef(30, 0, 0);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  out.push_back(GLint(gl.GetError()));
  noArrays(gl);
  gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.DisableVertexAttribArray(kOnAttribute);
  gl.DeleteVertexArrays(1, &a.object);
}

class RefusedInsideAPairOnMesa : public ::testing::TestWithParam<RefusedCall> {};

TEST_P(RefusedInsideAPairOnMesa, ChangesNothingTheElementsRead) {
  const RefusedCall& c = GetParam();
  Answers reference, answers;
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  OneElementArrays referenceArrays, arrays;
  const std::vector<unsigned char> desktop = desktopPicture(
      kSize, [&](const SceneGL& gl) { elementsAndARefusedCall(gl, c, referenceArrays, reference); }, referenceError);
  ASSERT_FALSE(desktop.empty()) << "no desktop GL context on this machine";
  ASSERT_EQ(reference.front(), GLint(GL_INVALID_OPERATION)) << "desktop GL takes the call";
  ASSERT_EQ(referenceError, GLenum(GL_NO_ERROR));
  const std::vector<unsigned char> emulated = zorvelPicture(
      kSize, [&](const SceneGL& gl) { elementsAndARefusedCall(gl, c, arrays, answers); }, error);
  ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(answers, reference);
  expectAlike(c.name, desktop, emulated, kSize);
}

INSTANTIATE_TEST_SUITE_P(Calls, RefusedInsideAPairOnMesa, ::testing::ValuesIn(kRefusedCalls),
                         [](const ::testing::TestParamInfo<RefusedCall>& info) {
                           return std::string(info.param.name);
                         });

// ---- The client attribute stack inside a pair ------------------------------------------

// A call of the client attribute stack inside a pair: GL refuses it, so the
// stack keeps the records it had, and the arrays stay those of glBegin.
const RefusedCall kStackCalls[] = {
    {"PushClientAttrib",
     [](const SceneGL& gl, const Arguments&) { gl.PushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT); }},
    {"PopClientAttrib", [](const SceneGL& gl, const Arguments&) { gl.PopClientAttrib(); }},
    {"PushClientAttribDefaultEXT",
     [](const SceneGL& gl, const Arguments&) {
       function(gl, &zglPushClientAttribDefaultEXT, "glPushClientAttribDefaultEXT")(GL_CLIENT_VERTEX_ARRAY_BIT);
     }},
};

// The stack's depth, where the positions are read from and whether the
// colours are.
void askStack(const SceneGL& gl, const Point* positions, Answers& out) {
  pushError(gl, out);
  out.push_back(integer(gl, GL_CLIENT_ATTRIB_STACK_DEPTH));
  void* pointer = nullptr;
  function(gl, &zglGetPointerv, "glGetPointerv")(GL_VERTEX_ARRAY_POINTER, &pointer);
  out.push_back(pointer == positions);
  out.push_back(enabled(gl, GL_COLOR_ARRAY));
}

// The stack holds the arrays of colours and positions; the pair reads
// positions moved aside, without colours, and the stack call comes after
// its elements. The arrays are drawn again after the pair, and once more
// after the pop that puts the recorded ones back.
void aStackCallAfterTheElements(const SceneGL& gl, const RefusedCall& c, Answers& out) {
  clientArrays(gl, kPoints, kColours);
  gl.PushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  gl.VertexPointer(2, GL_FLOAT, 0, kElsewhere);
  gl.DisableClientState(GL_COLOR_ARRAY);
  gl.Color3f(0.8f, 0.8f, 0.3f);
  gl.Begin(GL_TRIANGLES);
  for (int e = 0; e < 3; ++e) gl.ArrayElement(e);
  c.call(gl, Arguments{});
  gl.End();
  askStack(gl, kElsewhere, out);
  gl.Translatef(-30, 0, 0);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.LoadIdentity();
  gl.PopClientAttrib();
  askStack(gl, kPoints, out);
  gl.Translatef(30, 0, 0);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  noArrays(gl);
}

class StackCallInsideAPairOnMesa : public ::testing::TestWithParam<RefusedCall> {};

TEST_P(StackCallInsideAPairOnMesa, KeepsTheRecordsOfTheArraysTheDriverHas) {
  const RefusedCall& c = GetParam();
  expectDesktopAnswers(c.name, kSize, GL_NO_ERROR,
                       [&c](const SceneGL& gl, Answers& out) { aStackCallAfterTheElements(gl, c, out); });
}

INSTANTIATE_TEST_SUITE_P(Calls, StackCallInsideAPairOnMesa, ::testing::ValuesIn(kStackCalls),
                         [](const ::testing::TestParamInfo<RefusedCall>& info) {
                           return std::string(info.param.name);
                         });

// ---- The objects the elements are read from -------------------------------------------

// The bound vertex array object and the buffer its positions are in, at an
// offset: a pair of elements alone is drawn at glEnd from what they name
// then; and a buffer of the positions moved aside, to copy from.
struct ArrayObjects {
  GLuint object, buffer, moved;
};

struct ObjectCall {
  const char* name;
  void (*call)(const SceneGL& gl, const ArrayObjects& o);
};
void PrintTo(const ObjectCall& c, std::ostream* os) { *os << c.name; }

// Positions past two points of padding, at a byte offset a deleted buffer
// would leave as a client pointer.
const Point kPaddedPoints[] = {{0, 0}, {0, 0}, {4, 4}, {30, 4}, {4, 30}};
constexpr GLsizeiptr kPointsOffset = 2 * sizeof(Point);

// The same padding, the positions moved to the right: data that would move
// the pair's triangle, whole or in its three points.
const Point kMovedPoints[] = {{0, 0}, {0, 0}, {34, 4}, {60, 4}, {34, 30}};
constexpr GLsizeiptr kPointsSize = 3 * sizeof(Point);
const Point* const kMovedOnly = kMovedPoints + 2;

// A map GL gives is written with the moved positions from `offset` on and
// unmapped at once; GL gives none inside a pair.
void writeMapped(const SceneGL& gl, void* mapped, GLsizeiptr offset) {
  if (!mapped) return;
  std::memcpy(static_cast<char*>(mapped) + offset, kMovedOnly, kPointsSize);
  gl.UnmapBuffer(GL_ARRAY_BUFFER);
}

const ObjectCall kObjectCalls[] = {
    {"DeleteVertexArrays", [](const SceneGL& gl, const ArrayObjects& o) { gl.DeleteVertexArrays(1, &o.object); }},
    {"DeleteBuffers", [](const SceneGL& gl, const ArrayObjects& o) { gl.DeleteBuffers(1, &o.buffer); }},
    {"DeleteBuffersARB",
     [](const SceneGL& gl, const ArrayObjects& o) {
       function(gl, &zglDeleteBuffersARB, "glDeleteBuffersARB")(1, &o.buffer);
     }},
    // The data of the buffer the positions are in.
    {"BufferData",
     [](const SceneGL& gl, const ArrayObjects&) {
       gl.BufferData(GL_ARRAY_BUFFER, sizeof kMovedPoints, kMovedPoints, GL_STATIC_DRAW);
     }},
    {"BufferDataARB",
     [](const SceneGL& gl, const ArrayObjects&) {
       function(gl, &zglBufferDataARB, "glBufferDataARB")(GL_ARRAY_BUFFER, sizeof kMovedPoints, kMovedPoints,
                                                          GL_STATIC_DRAW);
     }},
    {"NamedBufferDataEXT",
     [](const SceneGL& gl, const ArrayObjects& o) {
       function(gl, &zglNamedBufferDataEXT, "glNamedBufferDataEXT")(o.buffer, sizeof kMovedPoints, kMovedPoints,
                                                                    GL_STATIC_DRAW);
     }},
    {"BufferStorage",
     [](const SceneGL& gl, const ArrayObjects&) {
       function(gl, &zglBufferStorage, "glBufferStorage")(GL_ARRAY_BUFFER, sizeof kMovedPoints, kMovedPoints, 0);
     }},
    {"BufferSubData",
     [](const SceneGL& gl, const ArrayObjects&) {
       gl.BufferSubData(GL_ARRAY_BUFFER, kPointsOffset, kPointsSize, kMovedOnly);
     }},
    {"BufferSubDataARB",
     [](const SceneGL& gl, const ArrayObjects&) {
       function(gl, &zglBufferSubDataARB, "glBufferSubDataARB")(GL_ARRAY_BUFFER, kPointsOffset, kPointsSize,
                                                                kMovedOnly);
     }},
    {"NamedBufferSubDataEXT",
     [](const SceneGL& gl, const ArrayObjects& o) {
       function(gl, &zglNamedBufferSubDataEXT, "glNamedBufferSubDataEXT")(o.buffer, kPointsOffset, kPointsSize,
                                                                          kMovedOnly);
     }},
    {"ClearBufferData",
     [](const SceneGL& gl, const ArrayObjects&) {
       function(gl, &zglClearBufferData, "glClearBufferData")(GL_ARRAY_BUFFER, GL_R32F, GL_RED, GL_FLOAT, nullptr);
     }},
    {"ClearBufferSubData",
     [](const SceneGL& gl, const ArrayObjects&) {
       function(gl, &zglClearBufferSubData, "glClearBufferSubData")(GL_ARRAY_BUFFER, GL_R32F, kPointsOffset,
                                                                    kPointsSize, GL_RED, GL_FLOAT, nullptr);
     }},
    // A map written and unmapped; one for reading, unmapped as it is.
    {"MapBuffer",
     [](const SceneGL& gl, const ArrayObjects&) {
       writeMapped(gl, gl.MapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY), kPointsOffset);
     }},
    {"MapBufferForReading",
     [](const SceneGL& gl, const ArrayObjects&) {
       if (gl.MapBuffer(GL_ARRAY_BUFFER, GL_READ_ONLY)) gl.UnmapBuffer(GL_ARRAY_BUFFER);
     }},
    {"MapBufferARB",
     [](const SceneGL& gl, const ArrayObjects&) {
       writeMapped(gl, function(gl, &zglMapBufferARB, "glMapBufferARB")(GL_ARRAY_BUFFER, GL_WRITE_ONLY),
                   kPointsOffset);
     }},
    {"MapNamedBufferEXT",
     [](const SceneGL& gl, const ArrayObjects& o) {
       writeMapped(gl, function(gl, &zglMapNamedBufferEXT, "glMapNamedBufferEXT")(o.buffer, GL_WRITE_ONLY),
                   kPointsOffset);
     }},
    {"MapBufferRange",
     [](const SceneGL& gl, const ArrayObjects&) {
       writeMapped(gl,
                   function(gl, &zglMapBufferRange, "glMapBufferRange")(GL_ARRAY_BUFFER, kPointsOffset, kPointsSize,
                                                                        GL_MAP_WRITE_BIT),
                   0);
     }},
    {"MapNamedBufferRangeEXT",
     [](const SceneGL& gl, const ArrayObjects& o) {
       writeMapped(gl,
                   function(gl, &zglMapNamedBufferRangeEXT, "glMapNamedBufferRangeEXT")(o.buffer, kPointsOffset,
                                                                                        kPointsSize, GL_MAP_WRITE_BIT),
                   0);
     }},
    // A copy over the positions: of the padding before them, which folds
    // two of them onto the corner, or of the positions moved aside.
    {"CopyBufferSubData",
     [](const SceneGL& gl, const ArrayObjects&) {
       function(gl, &zglCopyBufferSubData, "glCopyBufferSubData")(GL_ARRAY_BUFFER, GL_ARRAY_BUFFER, 0, kPointsOffset,
                                                                  kPointsOffset);
     }},
    {"NamedCopyBufferSubDataEXT",
     [](const SceneGL& gl, const ArrayObjects& o) {
       function(gl, &zglNamedCopyBufferSubDataEXT, "glNamedCopyBufferSubDataEXT")(o.moved, o.buffer, kPointsOffset,
                                                                                  kPointsOffset, kPointsSize);
     }},
};

// The arrays the pair reads: positions in the buffer and colours in client
// memory, of the bound object; object 0 has positions of one element.
ArrayObjects bufferArrays(const SceneGL& gl, GuardedPages& one) {
  static const Point single[1] = {{40, 10}};
  gl.VertexPointer(2, GL_FLOAT, 0, one.copied(single));
  gl.EnableClientState(GL_VERTEX_ARRAY);
  ArrayObjects o{};
  gl.GenVertexArrays(1, &o.object);
  gl.BindVertexArray(o.object);
  o.buffer = filledArrayBuffer(gl, sizeof kPaddedPoints, kPaddedPoints);
  o.moved = filledArrayBuffer(gl, sizeof kMovedPoints, kMovedPoints);
  gl.BindBuffer(GL_ARRAY_BUFFER, o.buffer);
  gl.VertexPointer(2, GL_FLOAT, 0, reinterpret_cast<const void*>(kPointsOffset));
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.ColorPointer(3, GL_FLOAT, 0, kColours);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_COLOR_ARRAY);
  gl.BindBuffer(GL_ARRAY_BUFFER, o.buffer);
  return o;
}

// Elements 0 to 2, the call after them; the objects as the program asks
// them; the arrays drawn once more, moved aside.
void elementsAndAnObjectCall(const SceneGL& gl, const ObjectCall& c, GuardedPages& one, Answers& out) {
  const ArrayObjects o = bufferArrays(gl, one);
  gl.Begin(GL_TRIANGLES);
  for (int e = 0; e < 3; ++e) gl.ArrayElement(e);
  c.call(gl, o);
  gl.End();
  pushError(gl, out);
  out.push_back(integer(gl, GL_VERTEX_ARRAY_BINDING) == GLint(o.object));
  out.push_back(integer(gl, GL_ARRAY_BUFFER_BINDING) == GLint(o.buffer));
  out.push_back(function(gl, &zglIsBuffer, "glIsBuffer")(o.buffer));
  gl.Translatef(30, 30, 0);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  pushError(gl, out);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.BindVertexArray(0);
  gl.DeleteVertexArrays(1, &o.object);
  gl.DeleteBuffers(1, &o.buffer);
  gl.DeleteBuffers(1, &o.moved);
  gl.DisableClientState(GL_VERTEX_ARRAY);
}

class ObjectCallInsideAPairOnMesa : public ::testing::TestWithParam<ObjectCall> {};

TEST_P(ObjectCallInsideAPairOnMesa, DrawsTheElementsFromTheObjectsOfTheirCalls) {
  const ObjectCall& c = GetParam();
  GuardedPages one;
  expectDesktopAnswers(c.name, kSize, GL_NO_ERROR,
                       [&](const SceneGL& gl, Answers& out) { elementsAndAnObjectCall(gl, c, one, out); });
}

INSTANTIATE_TEST_SUITE_P(Calls, ObjectCallInsideAPairOnMesa, ::testing::ValuesIn(kObjectCalls),
                         [](const ::testing::TestParamInfo<ObjectCall>& info) {
                           return std::string(info.param.name);
                         });

// ---- A program's use inside a pair ---------------------------------------------------

const char* const kVertexText = "void main() { gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex; }\n";
const char* const kOrangeText = "void main() { gl_FragColor = vec4(0.9, 0.5, 0.1, 1.0); }\n";
const char* const kTealText = "void main() { gl_FragColor = vec4(0.1, 0.7, 0.6, 1.0); }\n";

// Triangle t of four, one a quadrant: its lower left half, or its upper
// right one.
void quadrantTriangle(const SceneGL& gl, int t, bool upper = false) {
  const float x = t % 2 ? 34.0f : 4.0f, y = t / 2 ? 34.0f : 4.0f;
  gl.Vertex2f(x + (upper ? 26 : 0), y + (upper ? 26 : 0));
  gl.Vertex2f(x + 26, y);
  gl.Vertex2f(x, y + 26);
}

// A call inside a pair that would change the program the pair's later
// vertices are drawn with: to `program` (or to none), or a link of the
// program of its glBegin.
struct ProgramSwitch {
  const char* name;
  void (*call)(const SceneGL& gl, GLuint program, GLuint atBegin);
};
void PrintTo(const ProgramSwitch& s, std::ostream* os) { *os << s.name; }

// GL refuses the binding inside a pair before it looks at the name.
constexpr GLuint kPipeline = 1;

const ProgramSwitch kProgramSwitches[] = {
    {"UseProgram", [](const SceneGL& gl, GLuint program, GLuint) { gl.UseProgram(program); }},
    {"UseProgramObjectARB",
     [](const SceneGL& gl, GLuint program, GLuint) {
       function(gl, &zglUseProgramObjectARB, "glUseProgramObjectARB")(program);
     }},
    // A pipeline bound, whatever the program: it would draw once no program
    // is current.
    {"BindProgramPipeline",
     [](const SceneGL& gl, GLuint, GLuint) {
       function(gl, &zglBindProgramPipeline, "glBindProgramPipeline")(kPipeline);
     }},
    {"LinkProgram", [](const SceneGL& gl, GLuint, GLuint atBegin) { gl.LinkProgram(atBegin); }},
    {"LinkProgramARB",
     [](const SceneGL& gl, GLuint, GLuint atBegin) {
       function(gl, &zglLinkProgramARB, "glLinkProgramARB")(atBegin);
     }},
};

// Three triangles of one pair, the call before the second and the third; a
// fourth after the pair, and a fifth without a program. GL draws the first
// four with the program of the pair's glBegin, which stays current, and the
// fifth as the fixed-function pipeline.
void programsSwitchedInsideAPair(const SceneGL& gl, const ProgramSwitch& s, GLuint atBegin, Answers& out) {
  const GLuint teal = linkedProgramOf(gl, kVertexText, kTealText);
  gl.Color3f(0.8f, 0.8f, 0.3f);
  gl.UseProgram(atBegin);
  gl.Begin(GL_TRIANGLES);
  quadrantTriangle(gl, 0);
  s.call(gl, teal, atBegin);
  quadrantTriangle(gl, 1);
  s.call(gl, 0, atBegin);
  quadrantTriangle(gl, 2);
  gl.End();
  pushError(gl, out);
  out.push_back(integer(gl, GL_CURRENT_PROGRAM) == GLint(atBegin));
  gl.Begin(GL_TRIANGLES);
  quadrantTriangle(gl, 3);
  gl.End();
  gl.UseProgram(0);
  gl.Begin(GL_TRIANGLES);
  quadrantTriangle(gl, 0, true);
  gl.End();
  pushError(gl, out);
  gl.DeleteProgram(teal);
}

class ProgramUsedInsideAPairOnMesa : public ::testing::TestWithParam<ProgramSwitch> {};

TEST_P(ProgramUsedInsideAPairOnMesa, DrawsThePairWithTheProgramOfItsBegin) {
  const ProgramSwitch& s = GetParam();
  expectDesktopAnswers("AProgramAtBegin", kSize, GL_NO_ERROR, [&s](const SceneGL& gl, Answers& out) {
    const GLuint orange = linkedProgramOf(gl, kVertexText, kOrangeText);
    programsSwitchedInsideAPair(gl, s, orange, out);
    gl.DeleteProgram(orange);
  });
  expectDesktopAnswers("TheFixedFunctionAtBegin", kSize, GL_NO_ERROR,
                       [&s](const SceneGL& gl, Answers& out) { programsSwitchedInsideAPair(gl, s, 0, out); });
}

INSTANTIATE_TEST_SUITE_P(Switches, ProgramUsedInsideAPairOnMesa, ::testing::ValuesIn(kProgramSwitches),
                         [](const ::testing::TestParamInfo<ProgramSwitch>& info) {
                           return std::string(info.param.name);
                         });

// ---- A glBegin GL refuses ----------------------------------------------------------------

// A mode no primitive has: GL refuses the glBegin with GL_INVALID_ENUM and
// opens no pair, so the array calls and the program's use after it are
// taken, the glEnd is refused, and the arrays draw with the program.
constexpr GLenum kNoMode = 0xBEEF;

void aRefusedBeginThenArrays(const SceneGL& gl, Answers& out) {
  const GLuint orange = linkedProgramOf(gl, kVertexText, kOrangeText);
  gl.Color3f(0.8f, 0.8f, 0.3f);
  gl.Begin(kNoMode);
  pushFirstError(gl, out);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.VertexPointer(2, GL_FLOAT, 0, kPoints);
  gl.UseProgram(orange);
  pushFirstError(gl, out);
  gl.End();
  pushFirstError(gl, out);
  out.push_back(integer(gl, GL_CURRENT_PROGRAM) == GLint(orange));
  out.push_back(enabled(gl, GL_VERTEX_ARRAY));
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  pushFirstError(gl, out);
  gl.UseProgram(0);
  gl.DisableClientState(GL_VERTEX_ARRAY);
  gl.DeleteProgram(orange);
}

TEST(RefusedBeginOnMesa, OpensNoPairAndTheCallsAfterItAreTaken) {
  expectDesktopAnswers("ARefusedBegin", kSize, GL_NO_ERROR, aRefusedBeginThenArrays);
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
