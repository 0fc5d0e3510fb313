// Vertex arrays of a format an ES 2.0 driver takes none of (a GL_BGRA size,
// the packed, integer and double types), through Zorvel on Mesa's ES 2.0
// driver: the layer disables the attribute, which then draws its current
// value, as the README says. The reference is Mesa's desktop GL drawing the
// same scene with that array off, which draws the current value too; the
// pictures must be the same, with the fixed-function program (plain, lit,
// with the colour sum, textured) and with an application's program, after
// a draw from an array the driver takes and within a vertex array object,
// with the call logs off and on.
#include <gtest/gtest.h>

#include <cstdint>

#include "DriverLineCapture.h"
#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

// Three triangles side by side in pixel space.
const GLfloat kTriangles[18] = {4, 8, 18, 8, 11, 56, 24, 8, 38, 8, 31, 56, 44, 8, 58, 8, 51, 56};
// A colour and a texture coordinate per vertex, of types the driver takes.
const GLfloat kColours[36] = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1,
                              1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1};
// Data behind the refused arrays: what desktop GL would draw from them is
// not the case's to compare, only that the layer reads none of it.
const std::uint32_t kRefusedData[36] = {0x80ff20ffu, 0x10204080u, 0x3fffffffu, 0x12345678u, 0xffffffffu,
                                        0x00ff00ffu, 0x80ff20ffu, 0x10204080u, 0x3fffffffu};
const GLint kIntegers[36] = {1, 2, 3, 4, 5, 6, 7, 8, 9};

// How an array is given a format the driver takes none of, and how the
// state reads the attribute; the reference turns the array off instead.
struct RefusedArray {
  const char* name;
  GLenum array;
  void (*pointer)(const SceneGL& gl);
  void (*state)(const SceneGL& gl);
  // The attribute's current value, set before each draw with `value` 0, 1 or 2.
  void (*current)(const SceneGL& gl, int value);
};

void noState(const SceneGL&) {}

void currentColour(const SceneGL& gl, int value) {
  const GLfloat colours[3][4] = {{1, 1, 0, 1}, {0.2f, 0.4f, 1, 1}, {0.9f, 0.5f, 0.7f, 1}};
  gl.Color4f(colours[value][0], colours[value][1], colours[value][2], colours[value][3]);
}

// Lit by one light, the material following the current colour.
void litByColour(const SceneGL& gl) {
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  gl.Enable(GL_COLOR_MATERIAL);
  gl.ColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  gl.Normal3f(0, 0, 1);
}

// Lit by one light from the side: the current normal decides the shade.
void litFromTheSide(const SceneGL& gl) {
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  const GLfloat position[4] = {1, 0, 1, 0};
  gl.Lightfv(GL_LIGHT0, GL_POSITION, position);
}

void currentNormal(const SceneGL& gl, int value) {
  const GLfloat normals[3][3] = {{0, 0, 1}, {1, 0, 0.2f}, {-0.5f, 0.3f, 1}};
  gl.Normal3f(normals[value][0], normals[value][1], normals[value][2]);
}

void colourSum(const SceneGL& gl) {
  gl.Enable(GL_COLOR_SUM);
  gl.Color3f(0.1f, 0.2f, 0.1f);
}

void currentSecondaryColour(const SceneGL& gl, int value) {
  const GLfloat colours[3][3] = {{0.8f, 0.1f, 0.1f}, {0.1f, 0.7f, 0.2f}, {0.3f, 0.1f, 0.8f}};
  gl.SecondaryColor3f(colours[value][0], colours[value][1], colours[value][2]);
}

// A 2 x 2 texture of four colours, nearest, replacing the fragment's.
void textured(const SceneGL& gl) {
  static const GLubyte texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
  nearestTexture(gl, GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  gl.Enable(GL_TEXTURE_2D);
}

void currentTexCoord(const SceneGL& gl, int value) {
  const GLfloat coordinates[3][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}};
  gl.TexCoord2f(coordinates[value][0], coordinates[value][1]);
}

// A program of the application's that draws the current colour.
void colourProgram(const SceneGL& gl) {
  usedProgram(gl,
              "void main() { gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex; gl_FrontColor = gl_Color; }",
              "void main() { gl_FragColor = gl_Color; }", {});
}

const RefusedArray kRefused[] = {
    {"ColoursOfGLBGRA", GL_COLOR_ARRAY,
     [](const SceneGL& gl) { gl.ColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, 0, kRefusedData); }, noState,
     currentColour},
    {"ColoursOfUnsignedPackedValues", GL_COLOR_ARRAY,
     [](const SceneGL& gl) { gl.ColorPointer(4, GL_UNSIGNED_INT_2_10_10_10_REV, 0, kRefusedData); }, noState,
     currentColour},
    {"ColoursOfSignedPackedValues", GL_COLOR_ARRAY,
     [](const SceneGL& gl) { gl.ColorPointer(4, GL_INT_2_10_10_10_REV, 0, kRefusedData); }, noState, currentColour},
    {"ColoursOfPackedValuesInGLBGRA", GL_COLOR_ARRAY,
     [](const SceneGL& gl) { gl.ColorPointer(GL_BGRA, GL_UNSIGNED_INT_2_10_10_10_REV, 0, kRefusedData); }, noState,
     currentColour},
    {"ColoursOfIntegers", GL_COLOR_ARRAY,
     [](const SceneGL& gl) { gl.ColorPointer(3, GL_UNSIGNED_INT, 0, kRefusedData); }, noState, currentColour},
    {"ColoursOfGLBGRALitByTheColourMaterial", GL_COLOR_ARRAY,
     [](const SceneGL& gl) { gl.ColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, 0, kRefusedData); }, litByColour,
     currentColour},
    {"ColoursOfGLBGRAInAnApplicationProgram", GL_COLOR_ARRAY,
     [](const SceneGL& gl) { gl.ColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, 0, kRefusedData); }, colourProgram,
     currentColour},
    {"ColoursOfPackedValuesInAnApplicationProgram", GL_COLOR_ARRAY,
     [](const SceneGL& gl) { gl.ColorPointer(4, GL_UNSIGNED_INT_2_10_10_10_REV, 0, kRefusedData); }, colourProgram,
     currentColour},
    {"SecondaryColoursOfGLBGRA", GL_SECONDARY_COLOR_ARRAY,
     [](const SceneGL& gl) {
       function(gl, &zglSecondaryColorPointer, "glSecondaryColorPointer")(GL_BGRA, GL_UNSIGNED_BYTE, 0,
                                                                          kRefusedData);
     },
     colourSum, currentSecondaryColour},
    {"NormalsOfIntegers", GL_NORMAL_ARRAY,
     [](const SceneGL& gl) { function(gl, &zglNormalPointer, "glNormalPointer")(GL_INT, 0, kIntegers); },
     litFromTheSide, currentNormal},
    {"TextureCoordinatesOfIntegers", GL_TEXTURE_COORD_ARRAY,
     [](const SceneGL& gl) { function(gl, &zglTexCoordPointer, "glTexCoordPointer")(2, GL_INT, 0, kIntegers); },
     textured, currentTexCoord},
};

// The three triangles, each drawn with the next current value. Through the
// layer the array is on in the refused format; in the reference it is off.
void refusedDraws(const SceneGL& gl, const RefusedArray& c) {
  const bool refused = throughZorvel(gl);
  if (refused) {
    c.pointer(gl);
    gl.EnableClientState(c.array);
  }
  for (int k = 0; k < 3; ++k) {
    c.current(gl, k);
    gl.DrawArrays(GL_TRIANGLES, 3 * k, 3);
  }
  if (refused) gl.DisableClientState(c.array);
}

// First a draw from arrays the driver takes (the driver's attribute then
// came from an array), then the refused one.
void afterATakenArray(const SceneGL& gl, const RefusedArray& c) {
  pixelSpace(gl, kSize);
  gl.VertexPointer(2, GL_FLOAT, 0, kTriangles);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.ColorPointer(4, GL_FLOAT, 0, kColours);
  gl.EnableClientState(GL_COLOR_ARRAY);
  const GLfloat coordinates[18] = {0, 0, 1, 0, 0, 1, 1, 1, 0, 1, 1, 0, 0.5f, 0.5f, 0, 0, 1, 1};
  function(gl, &zglTexCoordPointer, "glTexCoordPointer")(2, GL_FLOAT, 0, coordinates);
  gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.DrawArrays(GL_TRIANGLES, 0, 9);
  gl.DisableClientState(GL_COLOR_ARRAY);
  gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
  c.state(gl);
  refusedDraws(gl, c);
}

// With the call logs off, then on.
TEST(RefusedArraysOnMesa, DrawTheCurrentValueWhereTheLayerDisablesThem) {
  for (const bool logged : {false, true}) {
    SCOPED_TRACE(logged ? "call logs on" : "call logs off");
    for (const RefusedArray& c : kRefused) {
      SCOPED_TRACE(c.name);
      const auto draw = [&](const SceneGL& gl) { afterATakenArray(gl, c); };
      if (logged) {
        CallLinesCaptured on;
        expectDesktopPicture(c.name, kSize, draw);
      } else {
        expectDesktopPicture(c.name, kSize, draw);
      }
    }
  }
}

// A vertex array object whose colour array the driver takes none of, drawn
// before and after object 0, whose colour array it takes: each object's own
// format decides, and each draw reads the current colour of its time.
TEST(RefusedArraysOnMesa, EachVertexArrayObjectKeepsWhichOfItsArraysAreRefused) {
  expectDesktopPicture("RefusedInAnObject", kSize, [](const SceneGL& gl) {
    pixelSpace(gl, kSize);
    const GLuint positions = filledArrayBuffer(gl, sizeof kTriangles, kTriangles);
    const GLuint colours = filledArrayBuffer(gl, sizeof kColours, kColours);
    const GLuint refusedColours = filledArrayBuffer(gl, sizeof kRefusedData, kRefusedData);
    GLuint object = 0;
    gl.GenVertexArrays(1, &object);
    gl.BindVertexArray(object);
    gl.BindBuffer(GL_ARRAY_BUFFER, positions);
    gl.VertexPointer(2, GL_FLOAT, 0, nullptr);
    gl.EnableClientState(GL_VERTEX_ARRAY);
    if (throughZorvel(gl)) {
      gl.BindBuffer(GL_ARRAY_BUFFER, refusedColours);
      gl.ColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, 0, nullptr);
      gl.EnableClientState(GL_COLOR_ARRAY);
    }
    gl.BindVertexArray(0);
    gl.BindBuffer(GL_ARRAY_BUFFER, positions);
    gl.VertexPointer(2, GL_FLOAT, 0, nullptr);
    gl.BindBuffer(GL_ARRAY_BUFFER, colours);
    gl.ColorPointer(4, GL_FLOAT, 0, nullptr);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.EnableClientState(GL_COLOR_ARRAY);
    gl.Color4f(1, 1, 0, 1);
    gl.BindVertexArray(object);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.BindVertexArray(0);
    gl.DrawArrays(GL_TRIANGLES, 3, 3);
    gl.Color4f(0.2f, 0.4f, 1, 1);
    gl.BindVertexArray(object);
    gl.DrawArrays(GL_TRIANGLES, 6, 3);
    gl.BindVertexArray(0);
    gl.DeleteVertexArrays(1, &object);
    const GLuint buffers[3] = {positions, colours, refusedColours};
    gl.DeleteBuffers(3, buffers);
  });
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
