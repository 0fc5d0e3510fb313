// Answers and errors around the vertex arrays, through Zorvel on Mesa's
// strict ES 2.0 driver and on Mesa's desktop GL: the array pointers as the
// application gave them, binds of vertex array objects this context never
// made, the buffer bindings of an object whose buffer was deleted while
// another object was bound, and attribute enables past the last attribute.
// Each scene leaves the error desktop GL leaves, answers as it answers and
// draws what it draws.
#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

struct ArrayCase {
  const char* name;
  GLenum error;  // what desktop GL leaves
  void (*scene)(const SceneGL& gl, Answers& answers);
};

// Client memory the pointers of the scenes point into.
unsigned char clientBytes[256];

const void* client(std::size_t offset) { return clientBytes + offset; }
const void* offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// A pointer answer as a number both runs share: 1000 plus the offset into
// the client memory above, the number itself for a buffer offset (0 for
// null), -7 where the query wrote nothing.
void* const kUnwritten = &clientBytes[255];
GLint pointerAnswer(const void* p) {
  if (p == kUnwritten) return -7;
  const auto* bytes = static_cast<const unsigned char*>(p);
  if (bytes >= clientBytes && bytes < clientBytes + sizeof clientBytes) return GLint(1000 + (bytes - clientBytes));
  return GLint(reinterpret_cast<std::intptr_t>(p));
}

GLint pointerOf(const SceneGL& gl, GLenum pname) {
  void* p = kUnwritten;
  function(gl, &zglGetPointerv, "glGetPointerv")(pname, &p);
  return pointerAnswer(p);
}

const GLenum kArrayPointers[] = {GL_VERTEX_ARRAY_POINTER,    GL_NORMAL_ARRAY_POINTER,
                                 GL_COLOR_ARRAY_POINTER,     GL_SECONDARY_COLOR_ARRAY_POINTER,
                                 GL_FOG_COORD_ARRAY_POINTER, GL_TEXTURE_COORD_ARRAY_POINTER,
                                 GL_EDGE_FLAG_ARRAY_POINTER, GL_INDEX_ARRAY_POINTER};

// Every array kind pointed at its own place: a pointer into client memory,
// or an offset into the bound array buffer. The texture coordinates are
// those of client unit 1.
void pointEveryArray(const SceneGL& gl, const void* (*at)(std::size_t)) {
  gl.VertexPointer(3, GL_FLOAT, 0, at(8));
  function(gl, &zglNormalPointer, "glNormalPointer")(GL_FLOAT, 0, at(16));
  gl.ColorPointer(4, GL_UNSIGNED_BYTE, 0, at(24));
  function(gl, &zglSecondaryColorPointer, "glSecondaryColorPointer")(3, GL_FLOAT, 0, at(32));
  function(gl, &zglFogCoordPointer, "glFogCoordPointer")(GL_FLOAT, 0, at(40));
  gl.ClientActiveTexture(GL_TEXTURE1);
  function(gl, &zglTexCoordPointer, "glTexCoordPointer")(2, GL_FLOAT, 0, at(48));
  function(gl, &zglEdgeFlagPointer, "glEdgeFlagPointer")(0, at(56));
  function(gl, &zglIndexPointer, "glIndexPointer")(GL_FLOAT, 0, at(64));
}

void everyPointer(const SceneGL& gl, Answers& answers) {
  for (GLenum pname : kArrayPointers) answers.push_back(pointerOf(gl, pname));
}

GLuint arrayBuffer(const SceneGL& gl) {
  GLuint buffer = 0;
  gl.GenBuffers(1, &buffer);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
  gl.BufferData(GL_ARRAY_BUFFER, 256, nullptr, GL_STATIC_DRAW);
  return buffer;
}

GLuint vertexArray(const SceneGL& gl) {
  GLuint name = 0;
  gl.GenVertexArrays(1, &name);
  return name;
}

// Two triangles in pixel space, and their element indices.
const GLfloat kTriangles[12] = {4, 4, 28, 4, 4, 28, 36, 36, 60, 36, 60, 60};
const GLushort kIndices[6] = {0, 1, 2, 3, 4, 5};

// The bound object's attribute 1 reads the triangles from a new array buffer
// and its indices from a new element buffer.
void trianglesInBuffers(const SceneGL& gl, GLuint& vertices, GLuint& indices) {
  gl.GenBuffers(1, &vertices);
  gl.BindBuffer(GL_ARRAY_BUFFER, vertices);
  gl.BufferData(GL_ARRAY_BUFFER, sizeof kTriangles, kTriangles, GL_STATIC_DRAW);
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, offset(0));
  gl.EnableVertexAttribArray(1);
  gl.GenBuffers(1, &indices);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof kIndices, kIndices, GL_STATIC_DRAW);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
}

// Attribute 1 as the position of a flat-coloured program.
GLuint positionOnOne(const SceneGL& gl) {
  static const char* const vertex =
      "attribute vec2 position;\n"
      "void main() { gl_Position = gl_ModelViewProjectionMatrix * vec4(position, 0.0, 1.0); }\n";
  static const char* const fragment = "void main() { gl_FragColor = vec4(0.9, 0.6, 0.2, 1.0); }\n";
  return usedProgram(gl, vertex, fragment, {{1, "position"}});
}

GLint attributeOneBuffer(const SceneGL& gl) {
  GLint value = -7;
  gl.GetVertexAttribiv(1, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &value);
  return value;
}

// Runs use() in a second context of the current context's share group and
// of its kind (a Zorvel context when the scene goes through Zorvel), which
// stays until done() has run back in the scene's context.
template <class Use, class Done>
void withAnotherContext(const SceneGL& gl, Use use, Done done) {
  const EGLDisplay display = eglGetCurrentDisplay();
  const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
  const EGLContext context = eglGetCurrentContext();
  const bool zorvel = throughZorvel(gl);
  Platform::EGLTarget other;
  if (!Platform::createHeadless(other, 8, 8, zorvel ? Platform::Api::ES2 : Platform::Api::DesktopGL, context)) {
    ADD_FAILURE() << "no second context on this machine";
    return;
  }
  if (zorvel) {
    ZorvelShareContext(context, other.context);
    ZorvelMakeCurrent(other.context);
  }
  use();
  eglMakeCurrent(display, surface, surface, context);
  if (zorvel) ZorvelMakeCurrent(context);
  done();
  if (zorvel) ZorvelDestroyContext(other.context);
  Platform::destroy(other);
  eglMakeCurrent(display, surface, surface, context);
  if (zorvel) ZorvelMakeCurrent(context);
}

const ArrayCase kCases[] = {
    // The array pointers, as the application gave them.
    {"PointersIntoClientMemory", GL_NO_ERROR,
     [](const SceneGL& gl, Answers& answers) {
       everyPointer(gl, answers);
       pointEveryArray(gl, &client);
       everyPointer(gl, answers);
       answers.push_back(integer(gl, GL_CLIENT_ACTIVE_TEXTURE));
     }},
    {"PointersAsOffsetsIntoABuffer", GL_NO_ERROR,
     [](const SceneGL& gl, Answers& answers) {
       arrayBuffer(gl);
       pointEveryArray(gl, &offset);
       everyPointer(gl, answers);
     }},
    // The coordinate arrays of each client unit, named by index; the client
    // active unit stays.
    {"TexCoordPointersOfNamedClientUnits", GL_NO_ERROR,
     [](const SceneGL& gl, Answers& answers) {
       const auto texCoordPointer = function(gl, &zglTexCoordPointer, "glTexCoordPointer");
       for (GLenum unit : {0u, 2u, 3u}) {
         gl.ClientActiveTexture(GL_TEXTURE0 + unit);
         texCoordPointer(2, GL_FLOAT, 0, client(8 * (unit + 1)));
       }
       gl.ClientActiveTexture(GL_TEXTURE2);
       for (GLuint unit : {0u, 3u, 1u}) {
         void* indexed = kUnwritten;
         function(gl, &zglGetPointerIndexedvEXT, "glGetPointerIndexedvEXT")(GL_TEXTURE_COORD_ARRAY_POINTER, unit,
                                                                            &indexed);
         answers.push_back(pointerAnswer(indexed));
         void* i_v = kUnwritten;
         function(gl, &zglGetPointeri_vEXT, "glGetPointeri_vEXT")(GL_TEXTURE_COORD_ARRAY_POINTER, unit, &i_v);
         answers.push_back(pointerAnswer(i_v));
       }
       answers.push_back(integer(gl, GL_CLIENT_ACTIVE_TEXTURE));
       answers.push_back(pointerOf(gl, GL_TEXTURE_COORD_ARRAY_POINTER));
     }},
    // The pointers of an object that is not bound, and of the bound one
    // (offsets: desktop GL refuses client memory to a named object).
    {"PointersOfANamedVertexArrayObject", GL_NO_ERROR,
     [](const SceneGL& gl, Answers& answers) {
       arrayBuffer(gl);
       const GLuint object = vertexArray(gl);
       gl.BindVertexArray(object);
       gl.VertexPointer(2, GL_FLOAT, 0, offset(8));
       gl.ColorPointer(4, GL_FLOAT, 0, offset(16));
       gl.BindVertexArray(0);
       gl.VertexPointer(2, GL_FLOAT, 0, offset(24));
       const auto get = function(gl, &zglGetVertexArrayPointervEXT, "glGetVertexArrayPointervEXT");
       for (GLenum pname : {GL_VERTEX_ARRAY_POINTER, GL_COLOR_ARRAY_POINTER}) {
         void* p = kUnwritten;
         get(object, pname, &p);
         answers.push_back(pointerAnswer(p));
       }
       answers.push_back(integer(gl, GL_VERTEX_ARRAY_BINDING));
       answers.push_back(pointerOf(gl, GL_VERTEX_ARRAY_POINTER));
       answers.push_back(pointerOf(gl, GL_COLOR_ARRAY_POINTER));
       gl.BindVertexArray(object);
       answers.push_back(pointerOf(gl, GL_VERTEX_ARRAY_POINTER));
     }},
    // Binds of names that name no object of this context leave the binding
    // as it was; a name generated and not bound yet is one.
    {"BindOfANameNeverGenerated", GL_INVALID_OPERATION,
     [](const SceneGL& gl, Answers& answers) {
       GLuint objects[2] = {};
       gl.GenVertexArrays(2, objects);
       gl.BindVertexArray(objects[1]);
       answers.push_back(GLint(gl.GetError()));
       gl.BindVertexArray(objects[1] + 40);
       answers.push_back(integer(gl, GL_VERTEX_ARRAY_BINDING) == GLint(objects[1]));
       answers.push_back(function(gl, &zglIsVertexArray, "glIsVertexArray")(objects[1] + 40));
     }},
    {"BindOfADeletedName", GL_INVALID_OPERATION,
     [](const SceneGL& gl, Answers& answers) {
       GLuint objects[2] = {};
       gl.GenVertexArrays(2, objects);
       gl.BindVertexArray(objects[0]);
       gl.DeleteVertexArrays(2, objects);
       answers.push_back(integer(gl, GL_VERTEX_ARRAY_BINDING));
       gl.BindVertexArray(objects[1]);
       answers.push_back(integer(gl, GL_VERTEX_ARRAY_BINDING));
     }},
    // Another context's object (its names are its own, in one share group
    // as well): refused, and the object bound before draws its triangles.
    {"BindOfAnotherContextsObject", GL_INVALID_OPERATION,
     [](const SceneGL& gl, Answers& answers) {
       positionOnOne(gl);
       GLuint others[3] = {};
       withAnotherContext(
           gl,
           [&] {
             gl.GenVertexArrays(3, others);
             gl.BindVertexArray(others[2]);
           },
           [&] {
             GLuint vertices = 0, indices = 0;
             trianglesInBuffers(gl, vertices, indices);
             gl.BindVertexArray(others[2]);
             answers.push_back(integer(gl, GL_VERTEX_ARRAY_BINDING));
             gl.DrawArrays(GL_TRIANGLES, 0, 6);
           });
     }},
    // A buffer deleted while the object that reads it is not bound: the
    // object keeps it, answers its name and draws from it. The bound object
    // lets go of its own deleted buffer at once.
    {"BuffersOfAnObjectDeletedWhileItWasNotBound", GL_NO_ERROR,
     [](const SceneGL& gl, Answers& answers) {
       positionOnOne(gl);
       GLuint objects[2] = {};
       gl.GenVertexArrays(2, objects);
       gl.BindVertexArray(objects[0]);
       GLuint vertices = 0, indices = 0;
       trianglesInBuffers(gl, vertices, indices);
       gl.BindVertexArray(objects[1]);
       GLuint ownVertices = 0, ownIndices = 0;
       trianglesInBuffers(gl, ownVertices, ownIndices);
       const GLuint deleted[4] = {vertices, indices, ownVertices, ownIndices};
       gl.DeleteBuffers(4, deleted);
       answers.push_back(attributeOneBuffer(gl));
       answers.push_back(integer(gl, GL_ELEMENT_ARRAY_BUFFER_BINDING));
       GLuint later = 0;
       gl.GenBuffers(1, &later);
       gl.BindVertexArray(objects[0]);
       answers.push_back(attributeOneBuffer(gl) == GLint(vertices));
       answers.push_back(integer(gl, GL_ELEMENT_ARRAY_BUFFER_BINDING) == GLint(indices));
       answers.push_back(function(gl, &zglIsBuffer, "glIsBuffer")(vertices));
       gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, offset(0));
     }},
    // Generic attribute enables past the last attribute.
    {"EnableVertexAttribArrayPastTheLast", GL_INVALID_VALUE,
     [](const SceneGL& gl, Answers& answers) {
       const GLint attributes = integer(gl, GL_MAX_VERTEX_ATTRIBS);
       answers.push_back(attributes);
       gl.EnableVertexAttribArray(GLuint(attributes));
     }},
    {"DisableVertexAttribArrayPastTheLast", GL_INVALID_VALUE,
     [](const SceneGL& gl, Answers&) { gl.DisableVertexAttribArray(GLuint(integer(gl, GL_MAX_VERTEX_ATTRIBS))); }},
};

TEST(ArrayAnswersOnMesa, AnswerAndRefuseAsDesktopGL) {
  for (const ArrayCase& c : kCases) expectDesktopAnswers(c.name, kSize, c.error, c.scene);
}

// A pointer call, made after every array was pointed at its own place
// (generic attribute 1 too).
struct PointerCall {
  const char* name;
  GLenum error;  // what desktop GL leaves
  void (*call)(const SceneGL& gl, const void* elsewhere);
};

// Those GL refuses: the arrays keep their pointers, sizes, types and
// strides, and the error is GL's.

const PointerCall kRefusedPointers[] = {
    {"VertexOfSizeFive", GL_INVALID_VALUE, [](const SceneGL& gl, const void* p) { gl.VertexPointer(5, GL_FLOAT, 0, p); }},
    {"VertexOfUnsignedBytes", GL_INVALID_ENUM,
     [](const SceneGL& gl, const void* p) { gl.VertexPointer(3, GL_UNSIGNED_BYTE, 0, p); }},
    {"ColorOfSizeOne", GL_INVALID_VALUE, [](const SceneGL& gl, const void* p) { gl.ColorPointer(1, GL_FLOAT, 0, p); }},
    {"ColorBGRAOfFloats", GL_INVALID_OPERATION,
     [](const SceneGL& gl, const void* p) { gl.ColorPointer(GL_BGRA, GL_FLOAT, 0, p); }},
    {"SecondaryColorOfSizeTwo", GL_INVALID_VALUE,
     [](const SceneGL& gl, const void* p) {
       function(gl, &zglSecondaryColorPointer, "glSecondaryColorPointer")(2, GL_FLOAT, 0, p);
     }},
    {"TexCoordOfSizeZero", GL_INVALID_VALUE,
     [](const SceneGL& gl, const void* p) { function(gl, &zglTexCoordPointer, "glTexCoordPointer")(0, GL_FLOAT, 0, p); }},
    {"NormalOfUnsignedBytes", GL_INVALID_ENUM,
     [](const SceneGL& gl, const void* p) {
       function(gl, &zglNormalPointer, "glNormalPointer")(GL_UNSIGNED_BYTE, 0, p);
     }},
    {"NormalOfAPackedType", GL_INVALID_OPERATION,
     [](const SceneGL& gl, const void* p) {
       function(gl, &zglNormalPointer, "glNormalPointer")(GL_INT_2_10_10_10_REV, 0, p);
     }},
    {"FogCoordOfInts", GL_INVALID_ENUM,
     [](const SceneGL& gl, const void* p) { function(gl, &zglFogCoordPointer, "glFogCoordPointer")(GL_INT, 0, p); }},
    {"IndexOfHalfFloats", GL_INVALID_ENUM,
     [](const SceneGL& gl, const void* p) { function(gl, &zglIndexPointer, "glIndexPointer")(GL_HALF_FLOAT, 0, p); }},
    {"InterleavedOfNoFormat", GL_INVALID_ENUM,
     [](const SceneGL& gl, const void* p) { function(gl, &zglInterleavedArrays, "glInterleavedArrays")(0xBEEF, 0, p); }},
    {"AttribOfSizeFive", GL_INVALID_VALUE,
     [](const SceneGL& gl, const void* p) { gl.VertexAttribPointer(1, 5, GL_FLOAT, GL_FALSE, 0, p); }},
    {"AttribOfNoType", GL_INVALID_ENUM,
     [](const SceneGL& gl, const void* p) { gl.VertexAttribPointer(1, 3, 0xBEEF, GL_FALSE, 0, p); }},
    {"AttribBGRANotNormalized", GL_INVALID_OPERATION,
     [](const SceneGL& gl, const void* p) { gl.VertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_FALSE, 0, p); }},
    {"AttribPackedOfThree", GL_INVALID_OPERATION,
     [](const SceneGL& gl, const void* p) { gl.VertexAttribPointer(1, 3, GL_INT_2_10_10_10_REV, GL_TRUE, 0, p); }},
    {"AttribPastTheLast", GL_INVALID_VALUE,
     [](const SceneGL& gl, const void* p) {
       gl.VertexAttribPointer(GLuint(integer(gl, GL_MAX_VERTEX_ATTRIBS)), 2, GL_FLOAT, GL_FALSE, 0, p);
     }},
    {"AttribIOfFloats", GL_INVALID_ENUM,
     [](const SceneGL& gl, const void* p) {
       function(gl, &zglVertexAttribIPointer, "glVertexAttribIPointer")(1, 2, GL_FLOAT, 0, p);
     }},
};

void attributeOne(const SceneGL& gl, Answers& answers) {
  void* p = kUnwritten;
  function(gl, &zglGetVertexAttribPointerv, "glGetVertexAttribPointerv")(1, GL_VERTEX_ATTRIB_ARRAY_POINTER, &p);
  answers.push_back(pointerAnswer(p));
  for (GLenum pname : {GL_VERTEX_ATTRIB_ARRAY_SIZE, GL_VERTEX_ATTRIB_ARRAY_STRIDE, GL_VERTEX_ATTRIB_ARRAY_TYPE,
                       GL_VERTEX_ATTRIB_ARRAY_NORMALIZED}) {
    GLint value = -7;
    gl.GetVertexAttribiv(1, pname, &value);
    answers.push_back(value);
  }
}

// Every array pointed at its own place, and what each answers.
void pointAllArrays(const SceneGL& gl) {
  pointEveryArray(gl, &client);
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 12, client(72));
}

void arrayState(const SceneGL& gl, Answers& answers) {
  everyPointer(gl, answers);
  attributeOne(gl, answers);
  for (GLenum pname : {GL_VERTEX_ARRAY_SIZE, GL_VERTEX_ARRAY_STRIDE, GL_VERTEX_ARRAY_TYPE, GL_COLOR_ARRAY_SIZE,
                       GL_COLOR_ARRAY_TYPE, GL_COLOR_ARRAY_STRIDE, GL_SECONDARY_COLOR_ARRAY_SIZE,
                       GL_TEXTURE_COORD_ARRAY_SIZE, GL_NORMAL_ARRAY_TYPE, GL_FOG_COORD_ARRAY_TYPE, GL_INDEX_ARRAY_TYPE,
                       GL_EDGE_FLAG_ARRAY_STRIDE})
    answers.push_back(integer(gl, pname));
}

TEST(ArrayAnswersOnMesa, PointerCallsGLRefusesChangeNoArray) {
  for (const PointerCall& c : kRefusedPointers) {
    expectDesktopAnswers(c.name, kSize, c.error, [&c](const SceneGL& gl, Answers& answers) {
      pointAllArrays(gl);
      c.call(gl, client(128));
      arrayState(gl, answers);
    });
  }
}

// Pointer calls of types GL takes for the vertex array beyond the four of
// GL 1.1: the array takes the pointer, size and type, and no error is left.
const PointerCall kTakenVertexTypes[] = {
    {"VertexOfHalfFloats", GL_NO_ERROR,
     [](const SceneGL& gl, const void* p) { gl.VertexPointer(4, GL_HALF_FLOAT, 0, p); }},
    {"VertexOfAPackedType", GL_NO_ERROR,
     [](const SceneGL& gl, const void* p) { gl.VertexPointer(4, GL_INT_2_10_10_10_REV, 0, p); }},
};

TEST(ArrayAnswersOnMesa, VertexPointersOfHalfFloatsAndPackedValuesTakeTheirArray) {
  for (const PointerCall& c : kTakenVertexTypes) {
    expectDesktopAnswers(c.name, kSize, c.error, [&c](const SceneGL& gl, Answers& answers) {
      pointAllArrays(gl);
      c.call(gl, client(128));
      arrayState(gl, answers);
    });
  }
}

// A negative stride: Mesa's desktop GL raises GL_INVALID_VALUE and yet
// takes the pointer, stride and size, where a call GL refuses changes
// nothing; the layer keeps the arrays as they were.
const PointerCall kNegativeStrides[] = {
    {"VertexOfNegativeStride", GL_INVALID_VALUE,
     [](const SceneGL& gl, const void* p) { gl.VertexPointer(3, GL_FLOAT, -4, p); }},
    {"EdgeFlagOfNegativeStride", GL_INVALID_VALUE,
     [](const SceneGL& gl, const void* p) { function(gl, &zglEdgeFlagPointer, "glEdgeFlagPointer")(-1, p); }},
    {"AttribOfNegativeStride", GL_INVALID_VALUE,
     [](const SceneGL& gl, const void* p) { gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, -4, p); }},
    {"InterleavedOfNegativeStride", GL_INVALID_VALUE,
     [](const SceneGL& gl, const void* p) {
       function(gl, &zglInterleavedArrays, "glInterleavedArrays")(GL_C4UB_V2F, -8, p);
     }},
};

TEST(ArrayAnswersOnMesa, PointerCallsOfANegativeStrideChangeNoArray) {
  for (const PointerCall& c : kNegativeStrides) {
    inZorvelContext(kSize, [&c](const SceneGL& gl) {
      pointAllArrays(gl);
      Answers before, after;
      arrayState(gl, before);
      c.call(gl, client(128));
      EXPECT_EQ(gl.GetError(), c.error) << c.name;
      arrayState(gl, after);
      EXPECT_EQ(after, before) << c.name;
    });
  }
}

// A refused pointer call between a good one and a draw: the draw reads the
// good one's triangles, through the fixed-function arrays and generic
// attribute 1 alike.
TEST(ArrayAnswersOnMesa, DrawsFromTheArraysARefusedPointerCallLeft) {
  static const GLfloat elsewhere[12] = {0, 0, 64, 0, 0, 64, 64, 0, 64, 64, 0, 64};
  expectDesktopAnswers("VertexArray", kSize, GL_INVALID_VALUE, [](const SceneGL& gl, Answers&) {
    gl.Color4f(0.2f, 0.8f, 0.4f, 1);
    gl.VertexPointer(2, GL_FLOAT, 0, kTriangles);
    gl.VertexPointer(5, GL_FLOAT, 0, elsewhere);
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.DrawArrays(GL_TRIANGLES, 0, 6);
  });
  expectDesktopAnswers("GenericAttribute", kSize, GL_INVALID_ENUM, [](const SceneGL& gl, Answers&) {
    positionOnOne(gl);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, kTriangles);
    gl.VertexAttribPointer(1, 2, 0xBEEF, GL_FALSE, 0, elsewhere);
    gl.EnableVertexAttribArray(1);
    gl.DrawArrays(GL_TRIANGLES, 0, 6);
  });
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
