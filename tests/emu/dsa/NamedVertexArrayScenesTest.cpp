// The application's element buffer after a named vertex-array call, on
// Mesa's strict ES 2.0 driver: its indices written, rewritten, mapped or
// asked about after glEnableVertexArrayAttribEXT on another object land in
// the application's buffer, and the square they index draws as on Mesa's
// desktop GL with the same calls, with no GL error left behind.
#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

// The square's indices, and those of its first half, which the buffer holds
// before the named call.
const GLushort kIndices[6] = {0, 1, 2, 0, 2, 3};
const GLushort kHalf[6] = {0, 1, 2, 0, 1, 2};

// What the application does with its element buffer after the named call;
// `answer` is what a query of the buffer gave (0 when it asks nothing).
struct ElementCall {
  const char* name;
  void (*call)(const SceneGL& gl, GLint& answer);
};

const ElementCall kElementCalls[] = {
    {"BufferData",
     [](const SceneGL& gl, GLint&) {
       gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof kIndices, kIndices, GL_STATIC_DRAW);
     }},
    {"BufferSubData",
     [](const SceneGL& gl, GLint&) { gl.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, sizeof kIndices, kIndices); }},
    {"MapBuffer",
     [](const SceneGL& gl, GLint&) {
       if (void* mapped = gl.MapBuffer(GL_ELEMENT_ARRAY_BUFFER, GL_WRITE_ONLY))
         std::memcpy(mapped, kIndices, sizeof kIndices);
       gl.UnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
     }},
    {"GetBufferParameteriv",
     [](const SceneGL& gl, GLint& answer) {
       function(gl, &zglGetBufferParameteriv, "glGetBufferParameteriv")(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE,
                                                                        &answer);
     }},
};

// A square from client-memory corners, drawn through indices in the
// application's element buffer on object 0, which holds the first half's
// indices until the call after a named call on another object writes the
// whole square's.
void squareAfterNamedCall(const SceneGL& gl, const ElementCall& c, GLint& answer) {
  pixelSpace(gl, kSize);
  static const GLfloat kCorners[8] = {12, 12, 52, 12, 52, 52, 12, 52};
  const auto genVertexArrays = function(gl, &zglGenVertexArrays, "glGenVertexArrays");
  const auto bindVertexArray = function(gl, &zglBindVertexArray, "glBindVertexArray");
  const auto enableAttrib = function(gl, &zglEnableVertexArrayAttribEXT, "glEnableVertexArrayAttribEXT");
  GLuint other = 0;
  genVertexArrays(1, &other);
  bindVertexArray(other);
  bindVertexArray(0);
  GLuint elements = 0;
  gl.GenBuffers(1, &elements);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof kHalf, kHalf, GL_STATIC_DRAW);
  gl.VertexPointer(2, GL_FLOAT, 0, kCorners);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.Color4f(0.9f, 0.6f, 0.1f, 1.0f);
  enableAttrib(other, 1);
  c.call(gl, answer);
  gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
}

TEST(NamedVertexArraysOnMesa, TheApplicationsElementBufferAfterANamedCallDrawsAsOnDesktopGL) {
  for (const ElementCall& c : kElementCalls) {
    GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
    GLint referenceAnswer = 0, answer = 0;
    const std::vector<unsigned char> reference = desktopPicture(
        kSize, [&](const SceneGL& gl) { squareAfterNamedCall(gl, c, referenceAnswer); }, referenceError);
    ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
    ASSERT_EQ(referenceError, GLenum(GL_NO_ERROR)) << c.name << ": the reference scene itself is faulty";
    const std::vector<unsigned char> emulated =
        zorvelPicture(kSize, [&](const SceneGL& gl) { squareAfterNamedCall(gl, c, answer); }, error);
    ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
    EXPECT_EQ(error, GLenum(GL_NO_ERROR)) << c.name;
    EXPECT_EQ(answer, referenceAnswer) << c.name;
    expectSame(c.name, reference, emulated, kSize);
  }
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
