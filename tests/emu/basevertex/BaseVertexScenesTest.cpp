// Draws with a base vertex through Zorvel on Mesa's strict ES 2.0 driver,
// which has none, against Mesa's desktop GL drawing the same vertices with
// glDrawElements and indices that have the base added: the same pixels, and
// no GL error behind. Vertices below each base are a white triangle over the
// whole picture, so a base that is lost, or an index that wraps, shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

// x, y and an RGB colour per vertex, as one buffer or client array holds them.
struct Vertex {
  GLfloat x, y, r, g, b;
};
constexpr GLsizei kStride = sizeof(Vertex);

void junk(std::vector<Vertex>& v, std::size_t count) {
  const Vertex corners[] = {{-10, -10, 1, 1, 1}, {200, -10, 1, 1, 1}, {-10, 200, 1, 1, 1}};
  while (count--) v.push_back(corners[v.size() % 3]);
}

void square(std::vector<Vertex>& v, GLfloat x, GLfloat y, GLfloat r, GLfloat g, GLfloat b) {
  v.push_back({x, y, r, g, b});
  v.push_back({x + 20, y, r, g, b});
  v.push_back({x + 20, y + 20, r, g, b});
  v.push_back({x, y + 20, r, g, b});
}

// Junk (vertices 0 to 2), then four squares from vertex 3 on: red at 3,
// green at 7, blue at 11, yellow at 15.
std::vector<Vertex> squares() {
  std::vector<Vertex> v;
  junk(v, 3);
  square(v, 8, 8, 1, 0, 0);
  square(v, 36, 8, 0, 1, 0);
  square(v, 8, 36, 0, 0, 1);
  square(v, 36, 36, 1, 1, 0);
  return v;
}

// The two triangles of the square whose first vertex is `first`.
template <class T>
std::vector<T> squareIndices(unsigned first) {
  std::vector<T> i;
  for (unsigned k : {0u, 1u, 2u, 0u, 2u, 3u}) i.push_back(T(first + k));
  return i;
}

void clientArrays(const SceneGL& gl, const Vertex* v) {
  gl.VertexPointer(2, GL_FLOAT, kStride, &v->x);
  gl.ColorPointer(3, GL_FLOAT, kStride, &v->r);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_COLOR_ARRAY);
}

void noArrays(const SceneGL& gl) {
  gl.DisableClientState(GL_VERTEX_ARRAY);
  gl.DisableClientState(GL_COLOR_ARRAY);
}

// Client-memory indices of each type: the base vertex on the emulated side,
// the indices with the base added on the reference side.
void clientIndices(const SceneGL& gl, bool withBase) {
  pixelSpace(gl, kSize);
  const std::vector<Vertex> v = squares();
  clientArrays(gl, v.data());
  if (withBase) {
    gl.DrawElementsBaseVertex(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, squareIndices<GLushort>(0).data(), 3);
    gl.DrawElementsBaseVertex(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, squareIndices<GLubyte>(0).data(), 7);
    gl.DrawRangeElementsBaseVertex(GL_TRIANGLES, 0, 3, 6, GL_UNSIGNED_INT, squareIndices<GLuint>(0).data(), 11);
  } else {
    gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, squareIndices<GLushort>(3).data());
    gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, squareIndices<GLubyte>(7).data());
    gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, squareIndices<GLuint>(11).data());
  }
  noArrays(gl);
}

// Vertices in an array buffer, indices in an element buffer: the arrays move
// for each draw and come back, as the last draw, which has no base, shows.
void elementBuffer(const SceneGL& gl, bool withBase) {
  pixelSpace(gl, kSize);
  const std::vector<Vertex> v = squares();
  GLuint buffers[2] = {0, 0};
  gl.GenBuffers(2, buffers);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
  gl.VertexPointer(2, GL_FLOAT, kStride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
  gl.ColorPointer(3, GL_FLOAT, kStride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_COLOR_ARRAY);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  std::vector<GLushort> indices;
  for (unsigned first : {0u, 3u, 7u, 15u})
    for (GLushort i : squareIndices<GLushort>(first)) indices.push_back(i);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                GL_STATIC_DRAW);
  auto at = [](int square) { return reinterpret_cast<const void*>(std::uintptr_t(square * 6 * sizeof(GLushort))); };
  if (withBase) {
    gl.DrawElementsBaseVertex(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, at(0), 3);
    gl.DrawElementsBaseVertex(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, at(1), 4);  // 3 + 4: the green one
  } else {
    gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, at(1));
    gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, at(2));
  }
  gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, at(3));
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  noArrays(gl);
  gl.DeleteBuffers(2, buffers);
}

// Byte indices whose sums pass 255: drawn as the vertices they name, not
// the junk that a sum taken modulo 256 would name.
void bytesPastTheirType(const SceneGL& gl, bool withBase) {
  pixelSpace(gl, kSize);
  std::vector<Vertex> v;
  junk(v, 280);
  square(v, 20, 20, 0, 1, 1);
  clientArrays(gl, v.data());
  if (withBase)
    gl.DrawElementsBaseVertex(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, squareIndices<GLubyte>(250).data(), 30);
  else
    gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, squareIndices<GLushort>(280).data());
  noArrays(gl);
}

// A multi-draw whose second draw names a vertex below the first: that draw
// is skipped, the others draw.
void multiDraw(const SceneGL& gl, bool withBase) {
  pixelSpace(gl, kSize);
  const std::vector<Vertex> v = squares();
  clientArrays(gl, v.data());
  const std::vector<GLushort> square = squareIndices<GLushort>(0);
  if (withBase) {
    const GLsizei counts[] = {6, 6, 6};
    const void* lists[] = {square.data(), square.data(), square.data()};
    const GLint bases[] = {3, -10, 15};
    gl.MultiDrawElementsBaseVertex(GL_TRIANGLES, counts, GL_UNSIGNED_SHORT, lists, 3, bases);
  } else {
    gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, squareIndices<GLushort>(3).data());
    gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, squareIndices<GLushort>(15).data());
  }
  noArrays(gl);
}

// The generic attributes of an application program, from client memory,
// with the indices in an element buffer: re-pointed for the draw and back.
void programAttributes(const SceneGL& gl, bool withBase) {
  pixelSpace(gl, kSize);
  const char* vertex = R"glsl(#version 110
attribute vec2 position;
attribute vec3 colour;
varying vec3 tint;
void main()
{
    tint = colour;
    gl_Position = vec4(position / 32.0 - 1.0, 0.0, 1.0);
}
)glsl";
  const char* fragment = R"glsl(#version 110
varying vec3 tint;
void main()
{
    gl_FragColor = vec4(tint, 1.0);
}
)glsl";
  const GLuint program = usedProgram(gl, vertex, fragment, {{10, "position"}, {11, "colour"}});
  const std::vector<Vertex> v = squares();
  gl.VertexAttribPointer(10, 2, GL_FLOAT, GL_FALSE, kStride, &v[0].x);
  gl.VertexAttribPointer(11, 3, GL_FLOAT, GL_FALSE, kStride, &v[0].r);
  gl.EnableVertexAttribArray(10);
  gl.EnableVertexAttribArray(11);
  GLuint elements = 0;
  gl.GenBuffers(1, &elements);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
  const std::vector<GLushort> first = squareIndices<GLushort>(0), rebased = squareIndices<GLushort>(11);
  const std::vector<GLushort>& indices = withBase ? first : rebased;
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                GL_STATIC_DRAW);
  if (withBase)
    gl.DrawElementsBaseVertex(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, 11);
  else
    gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  gl.DrawArrays(GL_TRIANGLE_FAN, 7, 4);  // the arrays as the application gave them
  gl.DisableVertexAttribArray(10);
  gl.DisableVertexAttribArray(11);
  gl.UseProgram(0);
  gl.DeleteProgram(program);
  gl.DeleteBuffers(1, &elements);
}

struct Scene {
  const char* name;
  void (*draw)(const SceneGL&, bool withBase);
  // Whether desktop GL's own base-vertex draw is the reference as well (not
  // where a draw names a vertex below the first).
  bool desktopDrawsTheBase;
};

const Scene kScenes[] = {
    {"ClientIndicesOfEachType", &clientIndices, true},
    {"ElementBuffer", &elementBuffer, true},
    {"ByteIndicesPastTheirType", &bytesPastTheirType, true},
    {"MultiDrawSkipsADrawBelowTheFirstVertex", &multiDraw, false},
    {"ProgramAttributesAndElementBuffer", &programAttributes, true},
};

class BaseVertexOnMesa : public ::testing::TestWithParam<Scene> {};

TEST_P(BaseVertexOnMesa, DrawsLikeTheRebasedIndices) {
  const Scene& scene = GetParam();
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  const std::vector<unsigned char> reference =
      desktopPicture(kSize, [&](const SceneGL& gl) { scene.draw(gl, false); }, referenceError);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  ASSERT_EQ(referenceError, GLenum(GL_NO_ERROR)) << "the reference scene itself is faulty";
  if (scene.desktopDrawsTheBase) {
    GLenum desktopError = GL_NO_ERROR;
    const std::vector<unsigned char> desktop =
        desktopPicture(kSize, [&](const SceneGL& gl) { scene.draw(gl, true); }, desktopError);
    EXPECT_EQ(desktopError, GLenum(GL_NO_ERROR));
    EXPECT_EQ(compare(reference, desktop, 0).pixelsBeyond, 0) << "desktop GL's base vertex draws otherwise";
  }
  const std::vector<unsigned char> emulated =
      zorvelPicture(kSize, [&](const SceneGL& gl) { scene.draw(gl, true); }, error);
  ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  expectSame(scene.name, reference, emulated, kSize);
}

INSTANTIATE_TEST_SUITE_P(BaseVertex, BaseVertexOnMesa, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
