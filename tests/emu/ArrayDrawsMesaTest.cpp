// Array draws that an ES 2.0 driver cannot take as they are, through Zorvel on
// Mesa's strict ES 2.0 driver against Mesa's desktop GL drawing the same
// scene: interleaved arrays, multi-draws, polygons, quads drawn from
// indices, and positions of half floats. Each must draw the desktop picture
// and leave no GL error.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ClientArrayScene.h"
#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

// An RGB colour and a position per vertex, as GL_C3F_V3F lays them out.
struct ColouredVertex {
  GLfloat r, g, b, x, y, z;
};

// Two triangles of their own colours, from one interleaved client array: the
// colour array it turns on must reach the fixed-function program.
void interleavedColours(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  static const ColouredVertex v[] = {
      {1, 0, 0, 4, 4, 0},   {1, 0, 0, 40, 4, 0},  {1, 0, 0, 4, 40, 0},
      {0, 1, 0, 60, 24, 0}, {0, 0, 1, 60, 60, 0}, {1, 1, 0, 24, 60, 0},
  };
  gl.InterleavedArrays(GL_C3F_V3F, 0, v);
  gl.DrawArrays(GL_TRIANGLES, 0, 6);
  gl.DisableClientState(GL_COLOR_ARRAY);
  gl.DisableClientState(GL_VERTEX_ARRAY);
}

// Two triangles of one multi-draw, with an unused vertex between them.
void multiDrawTriangles(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  static const Point p[] = {{4, 4}, {40, 4}, {4, 40}, {0, 0}, {60, 24}, {60, 60}, {24, 60}};
  static const Colour c[] = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
  clientArrays(gl, p, c);
  const GLint first[] = {0, 4};
  const GLsizei count[] = {3, 3};
  gl.MultiDrawArrays(GL_TRIANGLES, first, count, 2);
  noArrays(gl);
}

// A multi-draw of quads from client indices: each draw goes through the
// quads emulation.
void multiDrawQuadElements(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  static const Point p[] = {{4, 4}, {28, 4}, {28, 28}, {4, 28}, {36, 36}, {60, 36}, {60, 60}, {36, 60}};
  static const Colour c[] = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  clientArrays(gl, p, c);
  static const GLubyte lower[] = {0, 1, 2, 3}, upper[] = {4, 5, 6, 7};
  const GLsizei count[] = {4, 4};
  const void* const indices[] = {lower, upper};
  gl.MultiDrawElements(GL_QUADS, count, GL_UNSIGNED_BYTE, indices, 2);
  noArrays(gl);
}

// A convex hexagon with a colour per corner, drawn as a polygon from arrays
// and from indices.
void polygonArrays(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  static const Point p[] = {{20, 4}, {44, 4}, {60, 32}, {44, 60}, {20, 60}, {4, 32}};
  static const Colour c[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}};
  clientArrays(gl, p, c);
  gl.DrawArrays(GL_POLYGON, 0, 6);
  noArrays(gl);
}

void polygonElements(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  static const Point p[] = {{0, 0}, {20, 4}, {44, 4}, {60, 32}, {44, 60}, {20, 60}, {4, 32}};
  static const Colour c[] = {{1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}};
  clientArrays(gl, p, c);
  static const GLushort indices[] = {1, 2, 3, 4, 5, 6};
  gl.DrawRangeElements(GL_POLYGON, 1, 6, 6, GL_UNSIGNED_SHORT, indices);
  noArrays(gl);
}

// Quads and a quad strip whose corners client-memory indices name out of
// order, past an unused vertex. Each quad has one colour: GL leaves open
// along which diagonal a quad is split, and so how colours blend across it.
void quadElements(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  static const Point p[] = {{0, 0},   {4, 4},   {28, 4},  {28, 28}, {4, 28},
                            {36, 4},  {60, 4},  {36, 28}, {60, 28}, {36, 44}, {60, 44}};
  static const Colour c[] = {{1, 1, 1}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0},
                             {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
  clientArrays(gl, p, c);
  static const GLubyte quad[] = {3, 4, 1, 2};
  gl.DrawElements(GL_QUADS, 4, GL_UNSIGNED_BYTE, quad);
  static const GLuint strip[] = {5, 6, 7, 8, 9, 10};
  gl.DrawElements(GL_QUAD_STRIP, 6, GL_UNSIGNED_INT, strip);
  noArrays(gl);
}

// Quads in immediate mode from array elements: their indices reach the quads
// emulation in client memory.
void quadArrayElements(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  static const Point p[] = {{0, 0}, {4, 4}, {28, 4}, {28, 28}, {4, 28}, {36, 36}, {60, 36}, {60, 60}, {36, 60}};
  static const Colour c[] = {{1, 1, 1}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0},
                             {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  clientArrays(gl, p, c);
  gl.Begin(GL_QUADS);
  for (GLint i : {1, 2, 3, 4, 8, 5, 6, 7}) gl.ArrayElement(i);
  gl.End();
  noArrays(gl);
}

// Two triangles whose positions are half floats, which GL takes for a
// vertex array as for a generic attribute.
void halfFloatPositions(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  // 4, 40, 60 and 24 as half floats.
  constexpr GLushort f4 = 0x4400, f40 = 0x5100, f60 = 0x5380, f24 = 0x4E00;
  static const GLushort p[][2] = {{f4, f4}, {f40, f4}, {f4, f40}, {f60, f24}, {f60, f60}, {f24, f60}};
  static const Colour c[] = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
  gl.VertexPointer(2, GL_HALF_FLOAT, 0, p);
  gl.ColorPointer(3, GL_FLOAT, 0, c);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_COLOR_ARRAY);
  gl.DrawArrays(GL_TRIANGLES, 0, 6);
  noArrays(gl);
}

struct Scene {
  const char* name;
  void (*draw)(const SceneGL&);
};
void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

const Scene kScenes[] = {
    {"InterleavedColours", &interleavedColours},
    {"MultiDrawTriangles", &multiDrawTriangles},
    {"MultiDrawQuadElements", &multiDrawQuadElements},
    {"PolygonArrays", &polygonArrays},
    {"PolygonElements", &polygonElements},
    {"QuadElements", &quadElements},
    {"QuadArrayElements", &quadArrayElements},
    {"HalfFloatPositions", &halfFloatPositions},
};

class ArrayDrawsOnMesa : public ::testing::TestWithParam<Scene> {};

TEST_P(ArrayDrawsOnMesa, DrawTheDesktopPicture) {
  const Scene& scene = GetParam();
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  const std::vector<unsigned char> reference = desktopPicture(kSize, scene.draw, referenceError);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  ASSERT_EQ(referenceError, GLenum(GL_NO_ERROR)) << "the reference scene itself is faulty";
  const std::vector<unsigned char> emulated = zorvelPicture(kSize, scene.draw, error);
  ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  expectAlike(scene.name, reference, emulated, kSize);
}

INSTANTIATE_TEST_SUITE_P(Arrays, ArrayDrawsOnMesa, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

// An array of a type the ES 2.0 driver refuses, after an array in a buffer
// since deleted: the draw must not read the driver's earlier array (offset 2
// of the deleted buffer, which the driver then reads as address 2). Nothing
// is drawn from the refused array, and no error is left.
void refusedTypeAfterADeletedBuffer(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  static const GLfloat floats[] = {0, 4, 4, 40, 4, 4, 40};
  static const GLint integers[] = {4, 4, 40, 4, 4, 40};
  GLuint buffers[2] = {};
  gl.GenBuffers(2, buffers);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  gl.BufferData(GL_ARRAY_BUFFER, sizeof floats, floats, GL_STATIC_DRAW);
  gl.VertexPointer(2, GL_FLOAT, 8, reinterpret_cast<const void*>(4));
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.DeleteBuffers(1, &buffers[0]);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffers[1]);
  gl.BufferData(GL_ARRAY_BUFFER, sizeof integers, integers, GL_STATIC_DRAW);
  gl.VertexPointer(2, GL_INT, 8, nullptr);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.DisableClientState(GL_VERTEX_ARRAY);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.DeleteBuffers(1, &buffers[1]);
}

TEST(ArrayTypesOnMesa, ARefusedTypeNeverDrawsFromAStaleArray) {
  GLenum error = GL_NO_ERROR;
  const std::vector<unsigned char> emulated = zorvelPicture(kSize, &refusedTypeAfterADeletedBuffer, error);
  ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
}

// A base-vertex draw of an index type no draw takes reaches the driver as
// the plain draw, whose error the application reads.
TEST(BaseVertexOnMesaErrors, AnIndexTypeNoDrawTakesIsTheDriversError) {
  GLenum error = GL_NO_ERROR;
  const std::vector<unsigned char> emulated = zorvelPicture(
      kSize,
      [](const SceneGL& gl) {
        static const GLushort indices[] = {0, 1, 2};
        gl.DrawElementsBaseVertex(GL_TRIANGLES, 3, 0xBEEF, indices, 2);
      },
      error);
  ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, GLenum(GL_INVALID_ENUM));
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
