// Answers and errors around the vertex arrays, through Zorvel on Mesa's
// strict ES 2.0 driver and on Mesa's desktop GL: the array pointers as the
// application gave them, binds of vertex array objects this context never
// made, the buffer bindings of an object whose buffer was deleted while
// another object was bound, and attribute enables past the last attribute.
// Each scene leaves the error desktop GL leaves, answers as it answers and
// draws what it draws.
#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

// The answers a scene's queries gave, in order.
using Answers = std::vector<GLint>;

struct ArrayCase {
  const char* name;
  GLenum error;  // what desktop GL leaves
  void (*scene)(const SceneGL& gl, Answers& answers);
};

const void* offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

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
           gl, [&] { gl.GenVertexArrays(3, others); gl.BindVertexArray(others[2]); },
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
  for (const ArrayCase& c : kCases) {
    GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
    Answers referenceAnswers, answers;
    const std::vector<unsigned char> reference = desktopPicture(
        kSize,
        [&](const SceneGL& gl) {
          pixelSpace(gl, kSize);
          c.scene(gl, referenceAnswers);
        },
        referenceError);
    ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
    EXPECT_EQ(referenceError, c.error) << c.name << ": desktop GL itself gives another error";
    const std::vector<unsigned char> emulated = zorvelPicture(
        kSize,
        [&](const SceneGL& gl) {
          pixelSpace(gl, kSize);
          c.scene(gl, answers);
        },
        error);
    ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_EQ(answers, referenceAnswers) << c.name;
    const PictureDifference d = compare(reference, emulated, kColourSteps);
    EXPECT_EQ(d.pixelsBeyond, 0) << c.name << ": the picture differs by up to " << d.largest;
  }
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
