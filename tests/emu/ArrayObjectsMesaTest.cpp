// Vertex array objects, buffers and current values in the orders ordinary
// programs use them, through Zorvel on Mesa's strict ES 2.0 driver against
// Mesa's desktop GL drawing the same calls.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

// x, y and an RGB colour per vertex, interleaved.
struct ColouredPoint {
  GLfloat x, y, r, g, b;
};

// Two triangles, red in the lower left and blue in the upper right.
const ColouredPoint kTwoTriangles[] = {
    {4, 4, 1, 0, 0},    {28, 4, 1, 0, 0},   {4, 28, 1, 0, 0},
    {36, 36, 0, 0, 1},  {60, 36, 0, 0, 1},  {60, 60, 0, 0, 1},
};

const void* offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

GLuint bufferOf(const SceneGL& gl, const void* data, GLsizeiptr size) {
  GLuint buffer = 0;
  gl.GenBuffers(1, &buffer);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
  gl.BufferData(GL_ARRAY_BUFFER, size, data, GL_STATIC_DRAW);
  return buffer;
}

// The arrays of the bound object point into the bound array buffer.
void pointIntoTheBuffer(const SceneGL& gl) {
  gl.VertexPointer(2, GL_FLOAT, sizeof(ColouredPoint), offset(0));
  gl.ColorPointer(3, GL_FLOAT, sizeof(ColouredPoint), offset(2 * sizeof(GLfloat)));
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_COLOR_ARRAY);
}

struct Scene {
  const char* name;
  void (*draw)(const SceneGL&);
};
void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

// A program that reads the current colour as GLSL 1.10 does.
const char* const kColourVertex =
    "void main() { gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex; gl_FrontColor = gl_Color; }\n";
const char* const kColourFragment = "void main() { gl_FragColor = gl_Color; }\n";

const Scene kScenes[] = {
    // The buffer first, then the object: the object starts from the
    // context's array-buffer binding, and its arrays point into the buffer.
    {"ObjectMadeAfterItsBuffer",
     [](const SceneGL& gl) {
       pixelSpace(gl, kSize);
       const GLuint buffer = bufferOf(gl, kTwoTriangles, sizeof kTwoTriangles);
       GLuint object = 0;
       gl.GenVertexArrays(1, &object);
       gl.BindVertexArray(object);
       pointIntoTheBuffer(gl);
       gl.DrawArrays(GL_TRIANGLES, 0, 6);
       gl.BindVertexArray(0);
       gl.DeleteVertexArrays(1, &object);
       gl.BindBuffer(GL_ARRAY_BUFFER, 0);
       gl.DeleteBuffers(1, &buffer);
     }},
    // The array-buffer binding survives binds of objects.
    {"ArrayBufferOutlivesObjectBinds",
     [](const SceneGL& gl) {
       pixelSpace(gl, kSize);
       GLuint objects[2] = {};
       gl.GenVertexArrays(2, objects);
       gl.BindVertexArray(objects[0]);
       const GLuint buffer = bufferOf(gl, kTwoTriangles, sizeof kTwoTriangles);
       gl.BindVertexArray(objects[1]);
       pointIntoTheBuffer(gl);
       gl.DrawArrays(GL_TRIANGLES, 0, 6);
       gl.BindVertexArray(0);
       gl.DeleteVertexArrays(2, objects);
       gl.BindBuffer(GL_ARRAY_BUFFER, 0);
       gl.DeleteBuffers(1, &buffer);
     }},
    // The buffer deleted while another object is bound: the object that
    // reads it keeps it, and draws its data.
    {"ObjectDrawnAfterItsBufferWasDeletedElsewhere",
     [](const SceneGL& gl) {
       pixelSpace(gl, kSize);
       GLuint objects[2] = {};
       gl.GenVertexArrays(2, objects);
       gl.BindVertexArray(objects[0]);
       GLuint buffer = bufferOf(gl, kTwoTriangles, sizeof kTwoTriangles);
       pointIntoTheBuffer(gl);
       gl.BindVertexArray(objects[1]);
       gl.BindBuffer(GL_ARRAY_BUFFER, 0);
       gl.DeleteBuffers(1, &buffer);
       gl.BindVertexArray(objects[0]);
       gl.DrawArrays(GL_TRIANGLES, 0, 6);
       gl.BindVertexArray(0);
       gl.DeleteVertexArrays(2, objects);
     }},
    // The application's own generic attribute between two equal colours:
    // the second draw reads the colour, as the first.
    {"ColourAfterAGenericAttribute",
     [](const SceneGL& gl) {
       pixelSpace(gl, kSize);
       static const GLfloat lower[] = {4, 4, 28, 4, 4, 28}, upper[] = {36, 36, 60, 36, 60, 60};
       const GLuint program = usedProgram(gl, kColourVertex, kColourFragment, {});
       gl.EnableClientState(GL_VERTEX_ARRAY);
       gl.Color4f(0, 1, 0, 1);
       gl.VertexPointer(2, GL_FLOAT, 0, lower);
       gl.DrawArrays(GL_TRIANGLES, 0, 3);
       gl.VertexAttrib4f(3, 1, 0, 1, 1);
       gl.Color4f(0, 1, 0, 1);
       gl.VertexPointer(2, GL_FLOAT, 0, upper);
       gl.DrawArrays(GL_TRIANGLES, 0, 3);
       gl.DisableClientState(GL_VERTEX_ARRAY);
       gl.UseProgram(0);
       gl.DeleteProgram(program);
     }},
};

class ArrayObjectsOnMesa : public ::testing::TestWithParam<Scene> {};

TEST_P(ArrayObjectsOnMesa, DrawTheDesktopPicture) {
  expectDesktopPicture(GetParam().name, kSize, GetParam().draw);
}

INSTANTIATE_TEST_SUITE_P(Orders, ArrayObjectsOnMesa, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
