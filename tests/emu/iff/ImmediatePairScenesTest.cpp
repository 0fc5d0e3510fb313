// glBegin/glEnd pairs whose contents interleave: glArrayElement calls among
// glVertex calls, drawn as the one primitive they make in the order called,
// and glMaterial calls between primitives, each drawn with the material
// given before it. Through Zorvel on Mesa's strict ES 2.0 driver against
// Mesa's desktop GL drawing the same scene.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ClientArrayScene.h"
#include "ScenePictures.h"
#include "emu/checks.h"
#include "emu/iff/basics.h"
#include "log/logging.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

const Point kPoints[] = {{4, 4}, {30, 4}, {4, 30}, {34, 34}, {60, 34}, {34, 60}, {60, 60}, {60, 4}};
const Colour kColours[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}, {1, 0.5f, 0}, {0.5f, 0, 1}};

// ---- glArrayElement among glVertex calls -------------------------------------------------

// Triangles whose corners come from both: a vertex after an element takes
// the element's colour (the current colour the element set) unless a
// glColor comes between; a glColor before an element is replaced by the
// element's own.
void elementsAndVerticesInTriangles(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  clientArrays(gl, kPoints, kColours);
  gl.Begin(GL_TRIANGLES);
  gl.ArrayElement(0);
  gl.Vertex2f(30, 4);  // red, from element 0
  gl.ArrayElement(2);
  gl.Color3f(0.2f, 0.9f, 0.3f);
  gl.Vertex2f(34, 4);
  gl.ArrayElement(7);
  gl.Color3f(0.9f, 0.9f, 0.9f);
  gl.Vertex2f(34, 30);
  gl.ArrayElement(3);
  gl.ArrayElement(4);
  gl.Vertex2f(4, 60);  // cyan, from element 4
  gl.End();
  noArrays(gl);
}

// Two strips of two elements and two vertices each: elements first, and
// vertices first.
void elementsAndVerticesInAStrip(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  clientArrays(gl, kPoints, kColours);
  gl.Begin(GL_TRIANGLE_STRIP);
  gl.ArrayElement(0);
  gl.ArrayElement(1);
  gl.Vertex2f(4, 28);
  gl.Color3f(1, 1, 1);
  gl.Vertex2f(30, 28);
  gl.End();
  gl.Begin(GL_TRIANGLE_STRIP);
  gl.Color3f(0.3f, 0.3f, 0.9f);
  gl.Vertex2f(34, 60);
  gl.Vertex2f(60, 60);
  gl.ArrayElement(3);
  gl.ArrayElement(4);
  gl.End();
  noArrays(gl);
}

// Without a colour array, each element's vertex takes the colour current
// when it was called, not one given after it.
void elementsBetweenColours(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  gl.VertexPointer(2, GL_FLOAT, 0, kPoints);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.Begin(GL_TRIANGLE_FAN);
  gl.Color3f(1, 0, 0);
  gl.ArrayElement(0);
  gl.Color3f(0, 1, 0);
  gl.ArrayElement(7);
  gl.Color3f(0, 0, 1);
  gl.Vertex2f(60, 60);
  gl.Color3f(1, 1, 0);
  gl.ArrayElement(2);
  gl.End();
  gl.DisableClientState(GL_VERTEX_ARRAY);
}

// ---- glMaterial inside a pair ---------------------------------------------------------

void light(const SceneGL& gl, GLenum pname, float x, float y, float z, float w) {
  const float v[4] = {x, y, z, w};
  gl.Lightfv(GL_LIGHT0, pname, v);
}

void material(const SceneGL& gl, GLenum pname, float x, float y, float z, float w) {
  const float v[4] = {x, y, z, w};
  gl.Materialfv(GL_FRONT_AND_BACK, pname, v);
}

void litFromTheFront(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  light(gl, GL_POSITION, 0.2f, 0.3f, 1, 0);
  light(gl, GL_SPECULAR, 1, 1, 1, 1);
  gl.Normal3f(0, 0, 1);
}

// ---- Values repeated after elements ----------------------------------------------------

// A call after the elements that sets the value the attribute had before
// them is a call all the same: the vertex after it takes that value, not
// the last element's. Triangles of two elements and a vertex, the value
// current before the pair given again between them and the vertex
// (`set(t)`, t the triangle).
template <class Set>
void trianglesOfTwoElementsAndAVertex(const SceneGL& gl, Set set) {
  gl.Begin(GL_TRIANGLES);
  gl.ArrayElement(0);
  gl.ArrayElement(2);
  set(0);
  gl.Vertex2f(30, 30);
  gl.ArrayElement(3);
  gl.ArrayElement(4);
  set(1);
  gl.Vertex2f(60, 60);
  gl.End();
}

// The second triangle's colour is another, which is kept too.
void repeatedColourAfterElements(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  clientArrays(gl, kPoints, kColours);
  gl.Color3f(1, 1, 1);
  trianglesOfTwoElementsAndAVertex(gl, [&](int t) { t ? gl.Color3f(0.2f, 0.3f, 0.9f) : gl.Color3f(1, 1, 1); });
  noArrays(gl);
}

// Unit normals leaning three ways, lit by a light from the front.
const GLfloat kNormals[][3] = {{0.8f, 0, 0.6f}, {0, 0.8f, 0.6f}, {-0.6f, 0, 0.8f}, {0, -0.6f, 0.8f},
                               {0.6f, 0.6f, 0.53f}, {0, 0, 1}, {0.8f, 0, 0.6f}, {0, 0.8f, 0.6f}};

void repeatedNormalAfterElements(const SceneGL& gl) {
  litFromTheFront(gl);
  gl.VertexPointer(2, GL_FLOAT, 0, kPoints);
  function(gl, &zglNormalPointer, "glNormalPointer")(GL_FLOAT, 0, kNormals);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_NORMAL_ARRAY);
  trianglesOfTwoElementsAndAVertex(gl, [&](int) { gl.Normal3f(0, 0, 1); });
  gl.DisableClientState(GL_NORMAL_ARRAY);
  gl.DisableClientState(GL_VERTEX_ARRAY);
  gl.Disable(GL_LIGHTING);
}

// The checker across each triangle, its corners' coordinates from the
// elements' array but for the vertex's.
const GLfloat kTexCoords[][2] = {{0, 0}, {1, 0}, {0, 1}, {0.2f, 0.1f}, {0.9f, 0.3f},
                                 {0.4f, 1}, {1, 1}, {0.5f, 0}};

// Unit 0's through glTexCoord, another unit's through glMultiTexCoord.
void coordinates(const SceneGL& gl, GLenum unit) {
  if (unit == GL_TEXTURE0)
    gl.TexCoord2f(0.75f, 0.6f);
  else
    gl.MultiTexCoord4f(unit, 0.75f, 0.6f, 0, 1);
}

template <GLenum kUnit>
void repeatedTexCoordAfterElements(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  gl.ActiveTexture(kUnit);
  checkerTexture(gl, GL_RGB);
  gl.Enable(GL_TEXTURE_2D);
  gl.ClientActiveTexture(kUnit);
  gl.VertexPointer(2, GL_FLOAT, 0, kPoints);
  function(gl, &zglTexCoordPointer, "glTexCoordPointer")(2, GL_FLOAT, 0, kTexCoords);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.Color3f(1, 1, 1);
  coordinates(gl, kUnit);
  trianglesOfTwoElementsAndAVertex(gl, [&](int) { coordinates(gl, kUnit); });
  gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.DisableClientState(GL_VERTEX_ARRAY);
  gl.ClientActiveTexture(GL_TEXTURE0);
  gl.Disable(GL_TEXTURE_2D);
  gl.ActiveTexture(GL_TEXTURE0);
}

// The same with a material given between the colour and the vertex, which
// draws the primitives the pair holds so far: the colour, tracked by the
// diffuse material, is still the call's. (The shininess shows nothing
// without a specular material, so that the picture does not depend on the
// vertices it applies to.)
void repeatedColourBeforeAMaterial(const SceneGL& gl) {
  litFromTheFront(gl);
  clientArrays(gl, kPoints, kColours);
  gl.Enable(GL_COLOR_MATERIAL);
  gl.Color3f(1, 1, 1);
  gl.Begin(GL_TRIANGLES);
  gl.ArrayElement(0);
  gl.ArrayElement(2);
  gl.Color3f(1, 1, 1);
  gl.Materialf(GL_FRONT_AND_BACK, GL_SHININESS, 32);
  gl.Vertex2f(30, 30);
  gl.End();
  gl.Disable(GL_COLOR_MATERIAL);
  gl.Disable(GL_LIGHTING);
  noArrays(gl);
}

// A diffuse colour per triangle, one triangle a row.
void diffusePerTriangle(const SceneGL& gl) {
  litFromTheFront(gl);
  const Colour diffuse[] = {{0.9f, 0.1f, 0.1f}, {0.1f, 0.9f, 0.2f}, {0.2f, 0.3f, 1.0f}, {0.9f, 0.8f, 0.1f}};
  gl.Begin(GL_TRIANGLES);
  for (int i = 0; i < 4; ++i) {
    material(gl, GL_DIFFUSE, diffuse[i].r, diffuse[i].g, diffuse[i].b, 1);
    const float y = 2.0f + 15.0f * float(i);
    gl.Vertex2f(2, y);
    gl.Vertex2f(62, y);
    gl.Vertex2f(32, y + 13);
  }
  gl.End();
}

// Quad i of a row of three, its lower edge at y, inside an open glBegin.
void quadOfARow(const SceneGL& gl, int i, float y) {
  const float x = 2.0f + 20.0f * float(i);
  gl.Vertex2f(x, y);
  gl.Vertex2f(x + 18, y);
  gl.Vertex2f(x + 18, y + 28);
  gl.Vertex2f(x, y + 28);
}

// An emission per quad, then a shininess per quad under a specular light.
void emissionAndShininessPerQuad(const SceneGL& gl) {
  litFromTheFront(gl);
  material(gl, GL_DIFFUSE, 0.3f, 0.3f, 0.3f, 1);
  gl.Begin(GL_QUADS);
  const Colour emission[] = {{0.6f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.1f}, {0.1f, 0.1f, 0.6f}};
  for (int i = 0; i < 3; ++i) {
    material(gl, GL_EMISSION, emission[i].r, emission[i].g, emission[i].b, 1);
    quadOfARow(gl, i, 34);
  }
  gl.End();
  material(gl, GL_EMISSION, 0, 0, 0, 1);
  material(gl, GL_SPECULAR, 1, 1, 1, 1);
  gl.Begin(GL_QUADS);
  const float shininess[] = {1, 8, 64};
  for (int i = 0; i < 3; ++i) {
    gl.Materialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess[i]);
    quadOfARow(gl, i, 2);
  }
  gl.End();
}

// ---- The current values after a pair of elements alone ---------------------------------

// A triangle of glVertex calls with the colour array off, in the colour the
// pair before it left current.
void triangleAfterThePair(const SceneGL& gl) {
  gl.DisableClientState(GL_COLOR_ARRAY);
  gl.Begin(GL_TRIANGLES);
  gl.Vertex2f(34, 34);
  gl.Vertex2f(60, 34);
  gl.Vertex2f(34, 60);
  gl.End();
  noArrays(gl);
}

// Elements 0, 1, 2: the current colour is element 2's.
void triangleAfterElementsAlone(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  clientArrays(gl, kPoints, kColours);
  gl.Color3f(1, 1, 1);
  gl.Begin(GL_TRIANGLES);
  gl.ArrayElement(0);
  gl.ArrayElement(1);
  gl.ArrayElement(2);
  gl.End();
  triangleAfterThePair(gl);
}

// A glColor after the last element is the call's, not the element's.
void triangleAfterAColourAfterTheElements(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  clientArrays(gl, kPoints, kColours);
  gl.Begin(GL_TRIANGLE_STRIP);
  gl.ArrayElement(0);
  gl.ArrayElement(1);
  gl.Color3f(0.9f, 0.8f, 0.2f);
  gl.ArrayElement(2);
  gl.ArrayElement(7);
  gl.Color3f(0.3f, 0.9f, 0.8f);
  gl.End();
  triangleAfterThePair(gl);
}

// Points of a whole batch of indices, which the full batch draws and none
// of which it keeps: the last is element 7. (Outside the picture: a point
// on a pixel's corner may light either pixel.)
void triangleAfterAFullBatchOfElements(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  const Point outside[8] = {{-8, -8}, {-8, -8}, {-8, -8}, {-8, -8}, {-8, -8}, {-8, -8}, {-8, -8}, {-8, -8}};
  clientArrays(gl, outside, kColours);
  gl.Begin(GL_POINTS);
  for (int i = 0; i < int(Emu::IffLimits::maxBatchIndices); ++i) gl.ArrayElement(i % 8);
  gl.End();
  triangleAfterThePair(gl);
}

// Lit, the colour tracked by the diffuse and ambient materials: the
// triangle has element 4's.
void litTriangleAfterElementsAlone(const SceneGL& gl) {
  litFromTheFront(gl);
  clientArrays(gl, kPoints, kColours);
  gl.Enable(GL_COLOR_MATERIAL);
  gl.Begin(GL_LINES);
  gl.ArrayElement(3);
  gl.ArrayElement(4);
  gl.End();
  triangleAfterThePair(gl);
  gl.Disable(GL_COLOR_MATERIAL);
  gl.Disable(GL_LIGHTING);
}

struct Scene {
  const char* name;
  void (*draw)(const SceneGL&);
};
void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

const Scene kScenes[] = {
    {"ElementsAndVerticesInTriangles", &elementsAndVerticesInTriangles},
    {"ElementsAndVerticesInAStrip", &elementsAndVerticesInAStrip},
    {"ElementsBetweenColours", &elementsBetweenColours},
    {"RepeatedColourAfterElements", &repeatedColourAfterElements},
    {"RepeatedNormalAfterElements", &repeatedNormalAfterElements},
    {"RepeatedTexCoordAfterElements", &repeatedTexCoordAfterElements<GL_TEXTURE0>},
    {"RepeatedMultiTexCoordAfterElements", &repeatedTexCoordAfterElements<GL_TEXTURE1>},
    {"RepeatedColourBeforeAMaterial", &repeatedColourBeforeAMaterial},
    {"DiffusePerTriangle", &diffusePerTriangle},
    {"EmissionAndShininessPerQuad", &emissionAndShininessPerQuad},
    {"TriangleAfterElementsAlone", &triangleAfterElementsAlone},
    {"TriangleAfterAColourAfterTheElements", &triangleAfterAColourAfterTheElements},
    {"TriangleAfterAFullBatchOfElements", &triangleAfterAFullBatchOfElements},
    {"LitTriangleAfterElementsAlone", &litTriangleAfterElementsAlone},
};

class ImmediatePairScenesOnMesa : public ::testing::TestWithParam<Scene> {};

TEST_P(ImmediatePairScenesOnMesa, DrawTheDesktopPicture) {
  expectDesktopPicture(GetParam().name, kSize, GetParam().draw, GL_NO_ERROR, Match::alike);
}

INSTANTIATE_TEST_SUITE_P(Pairs, ImmediatePairScenesOnMesa, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

// A change inside a primitive applies to the whole of it, and to every
// primitive after it: a fan and a strip whose materials change between
// vertices, and a triangle whose material changes after its first vertex,
// draw what desktop GL draws of the same primitives apart, each in its own
// pair after its own material. The strip faces the front throughout (the
// back is culled), the store cut after odd counts of it as after even ones.
const Point kFan[] = {{16, 16}, {30, 2}, {30, 30}, {2, 30}, {2, 2}};
const Colour kFanDiffuse[] = {{0.9f, 0.2f, 0.1f}, {0.1f, 0.8f, 0.3f}, {0.2f, 0.2f, 0.9f}};
Point stripVertex(int i) { return {34.0f + 4.0f * float(i), i % 2 ? 34.0f : 62.0f}; }
Colour stripDiffuse(int i) { return {0.1f * float(i), 0.9f - 0.1f * float(i), 0.5f}; }
constexpr int kStripVertices = 8;
const Point kTriangle[] = {{4, 34}, {30, 34}, {16, 60}};

void diffuse(const SceneGL& gl, const Colour& c) { material(gl, GL_DIFFUSE, c.r, c.g, c.b, 1); }

void materialsInsidePrimitives(const SceneGL& gl) {
  litFromTheFront(gl);
  gl.Enable(GL_CULL_FACE);
  gl.Begin(GL_TRIANGLE_FAN);
  for (int i = 0; i < 5; ++i) {
    if (i == 0 || i >= 3) diffuse(gl, kFanDiffuse[i == 0 ? 0 : i - 2]);
    gl.Vertex2f(kFan[i].x, kFan[i].y);
  }
  gl.End();
  gl.Begin(GL_TRIANGLE_STRIP);
  for (int i = 0; i < kStripVertices; ++i) {
    if (i >= 3) diffuse(gl, stripDiffuse(i));
    gl.Vertex2f(stripVertex(i).x, stripVertex(i).y);
  }
  gl.End();
  gl.Begin(GL_TRIANGLES);
  gl.Vertex2f(kTriangle[0].x, kTriangle[0].y);
  diffuse(gl, {0.9f, 0.9f, 0.2f});
  gl.Vertex2f(kTriangle[1].x, kTriangle[1].y);
  gl.Vertex2f(kTriangle[2].x, kTriangle[2].y);
  gl.End();
  gl.Disable(GL_CULL_FACE);
}

void triangle(const SceneGL& gl, const Point& a, const Point& b, const Point& c) {
  gl.Begin(GL_TRIANGLES);
  gl.Vertex2f(a.x, a.y);
  gl.Vertex2f(b.x, b.y);
  gl.Vertex2f(c.x, c.y);
  gl.End();
}

void theSamePrimitivesApart(const SceneGL& gl) {
  litFromTheFront(gl);
  gl.Enable(GL_CULL_FACE);
  for (int t = 0; t < 3; ++t) {
    diffuse(gl, kFanDiffuse[t]);
    triangle(gl, kFan[0], kFan[t + 1], kFan[t + 2]);
  }
  // Triangle t of the strip ends at vertex t + 2, after that vertex's
  // material (the first has the fan's last); every other one turns.
  for (int t = 0; t + 2 < kStripVertices; ++t) {
    if (t > 0) diffuse(gl, stripDiffuse(t + 2));
    const Point a = stripVertex(t), b = stripVertex(t + 1), c = stripVertex(t + 2);
    if (t % 2)
      triangle(gl, b, a, c);
    else
      triangle(gl, a, b, c);
  }
  diffuse(gl, {0.9f, 0.9f, 0.2f});
  triangle(gl, kTriangle[0], kTriangle[1], kTriangle[2]);
  gl.Disable(GL_CULL_FACE);
}

TEST(ImmediatePairsOnMesa, AMaterialChangeInsideAPrimitiveAppliesToAllOfIt) {
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  const std::vector<unsigned char> reference = desktopPicture(kSize, &theSamePrimitivesApart, referenceError);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  ASSERT_EQ(referenceError, GLenum(GL_NO_ERROR));
  const std::vector<unsigned char> emulated = zorvelPicture(kSize, &materialsInsidePrimitives, error);
  ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  expectAlike("MaterialsInsidePrimitives", reference, emulated, kSize);
}

// Every enabled array's value at the last element is current after the
// pair (a fog coordinate given before that element included), but for the
// normal a call gave after it; the diffuse material tracks the colour.
// Asked as floats, the arrays off.
const GLfloat kSecondaryColours[][3] = {{0.1f, 0.2f, 0.3f}, {0.3f, 0.2f, 0.1f}, {0.5f, 0.5f, 0.5f}, {0, 0, 1},
                                        {0, 1, 0}, {0.9f, 0.7f, 0.4f}, {1, 0, 0}, {0.2f, 0.2f, 0.2f}};
const GLfloat kFogCoordinates[] = {0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.25f, 6.5f, 7.5f};
const GLboolean kEdgeFlags[] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE};
const GLfloat kGeneric[][3] = {{1, 2, 3}, {4, 5, 6},    {7, 8, 9}, {1, 0, 1},
                               {0, 1, 0}, {-2, 0.5f, 8}, {3, 3, 3}, {4, 4, 4}};
constexpr GLuint kGenericAttribute = 7;  // beside every fixed-function attribute in the layer's layout

void everyArray(const SceneGL& gl, bool on) {
  const GLenum caps[] = {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_SECONDARY_COLOR_ARRAY, GL_NORMAL_ARRAY,
                         GL_FOG_COORD_ARRAY, GL_EDGE_FLAG_ARRAY};
  for (GLenum cap : caps) on ? gl.EnableClientState(cap) : gl.DisableClientState(cap);
  for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE1}) {
    gl.ClientActiveTexture(unit);
    on ? gl.EnableClientState(GL_TEXTURE_COORD_ARRAY) : gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  gl.ClientActiveTexture(GL_TEXTURE0);
  on ? gl.EnableVertexAttribArray(kGenericAttribute) : gl.DisableVertexAttribArray(kGenericAttribute);
}

void pointEveryArray(const SceneGL& gl) {
  clientArrays(gl, kPoints, kColours);
  function(gl, &zglSecondaryColorPointer, "glSecondaryColorPointer")(3, GL_FLOAT, 0, kSecondaryColours);
  function(gl, &zglNormalPointer, "glNormalPointer")(GL_FLOAT, 0, kNormals);
  function(gl, &zglFogCoordPointer, "glFogCoordPointer")(GL_FLOAT, 0, kFogCoordinates);
  function(gl, &zglEdgeFlagPointer, "glEdgeFlagPointer")(0, kEdgeFlags);
  gl.ClientActiveTexture(GL_TEXTURE1);
  function(gl, &zglTexCoordPointer, "glTexCoordPointer")(2, GL_FLOAT, 0, kTexCoords);
  gl.ClientActiveTexture(GL_TEXTURE0);
  function(gl, &zglTexCoordPointer, "glTexCoordPointer")(2, GL_FLOAT, 0, kTexCoords + 1);
  gl.VertexAttribPointer(kGenericAttribute, 3, GL_FLOAT, GL_FALSE, 0, kGeneric);
  everyArray(gl, true);
}

std::vector<GLfloat> currentValuesAfterElementsAlone(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  pointEveryArray(gl);
  gl.Enable(GL_COLOR_MATERIAL);
  gl.Begin(GL_TRIANGLES);
  gl.ArrayElement(0);
  gl.ArrayElement(1);
  gl.FogCoordf(9);
  gl.ArrayElement(5);
  gl.Normal3f(0.6f, 0, 0.8f);
  gl.End();
  everyArray(gl, false);
  std::vector<GLfloat> out;
  auto ask = [&](GLenum pname, int count) {
    GLfloat v[4] = {-7, -7, -7, -7};
    gl.GetFloatv(pname, v);
    out.insert(out.end(), v, v + count);
  };
  ask(GL_CURRENT_COLOR, 4);
  ask(GL_CURRENT_SECONDARY_COLOR, 4);
  ask(GL_CURRENT_NORMAL, 3);
  ask(GL_CURRENT_FOG_COORD, 1);
  ask(GL_EDGE_FLAG, 1);
  ask(GL_CURRENT_TEXTURE_COORDS, 4);
  gl.ActiveTexture(GL_TEXTURE1);
  ask(GL_CURRENT_TEXTURE_COORDS, 4);
  gl.ActiveTexture(GL_TEXTURE0);
  GLfloat v[4] = {-7, -7, -7, -7};
  function(gl, &zglGetVertexAttribfv, "glGetVertexAttribfv")(kGenericAttribute, GL_CURRENT_VERTEX_ATTRIB, v);
  out.insert(out.end(), v, v + 4);
  gl.GetMaterialfv(GL_FRONT, GL_DIFFUSE, v);
  out.insert(out.end(), v, v + 4);
  gl.Disable(GL_COLOR_MATERIAL);
  return out;
}

TEST(ImmediatePairsOnMesa, ElementsAloneLeaveTheLastElementsValuesCurrent) {
  auto scene = [](std::vector<GLfloat>& out) {
    return [&out](const SceneGL& gl) { out = currentValuesAfterElementsAlone(gl); };
  };
  std::vector<GLfloat> reference, emulated;
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  ASSERT_FALSE(desktopPicture(kSize, scene(reference), referenceError).empty()) << "no desktop GL context";
  ASSERT_EQ(referenceError, GLenum(GL_NO_ERROR)) << "the reference itself is faulty";
  ASSERT_FALSE(zorvelPicture(kSize, scene(emulated), error).empty()) << "no EGL ES 2.0 context";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(emulated, reference);
}

// Arrays in a buffer object cannot be read back on ES 2.0: a pair that mixes
// their elements with vertices draws each kind apart, whole triangles of
// each here, and says so once.
void elementsFromABufferAmongVertices(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  GLuint buffers[2] = {};
  gl.GenBuffers(2, buffers);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  gl.BufferData(GL_ARRAY_BUFFER, sizeof kPoints, kPoints, GL_STATIC_DRAW);
  gl.VertexPointer(2, GL_FLOAT, 0, nullptr);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffers[1]);
  gl.BufferData(GL_ARRAY_BUFFER, sizeof kColours, kColours, GL_STATIC_DRAW);
  gl.ColorPointer(3, GL_FLOAT, 0, nullptr);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_COLOR_ARRAY);
  for (int pair = 0; pair < 2; ++pair) {
    gl.Begin(GL_TRIANGLES);
    gl.ArrayElement(0);
    gl.ArrayElement(1);
    gl.ArrayElement(2);
    gl.Color3f(0.8f, 0.8f, 0.2f);
    gl.Vertex2f(34, 34);
    gl.Vertex2f(60, 34);
    gl.Vertex2f(34, 60);
    gl.ArrayElement(4);
    gl.ArrayElement(7);
    gl.ArrayElement(6);
    gl.End();
  }
  noArrays(gl);
  gl.DeleteBuffers(2, buffers);
}

TEST(ImmediatePairsOnMesa, ElementsFromBuffersAmongVerticesAreDrawnApartWithOneWarning) {
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  const std::vector<unsigned char> reference = desktopPicture(kSize, &elementsFromABufferAmongVertices, referenceError);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  ASSERT_EQ(referenceError, GLenum(GL_NO_ERROR));
  static std::vector<std::string> warnings;
  warnings.clear();
  auto* const savedSink = Emu::warningSink;
  const bool savedWarnings = Logging::enableWarning;
  Emu::warningSink = [](const char*, int, const std::string& text) { warnings.push_back(text); };
  Logging::enableWarning = true;
  const std::vector<unsigned char> emulated = zorvelPicture(kSize, &elementsFromABufferAmongVertices, error);
  Emu::warningSink = savedSink;
  Logging::enableWarning = savedWarnings;
  ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  expectAlike("ElementsFromABufferAmongVertices", reference, emulated, kSize);
  std::vector<std::string> mixed;
  for (const std::string& w : warnings)
    if (w.find("glArrayElement") != std::string::npos) mixed.push_back(w);
  ASSERT_EQ(mixed.size(), 1u) << "one warning for both pairs";
  EXPECT_NE(mixed[0].find("buffer"), std::string::npos) << mixed[0];
}

// After a pair of elements alone, the colours of an array in a buffer
// object stay as before the pair, the values of arrays in client memory
// are taken all the same (the secondary colour), and the first such pair
// says so once.
TEST(ImmediatePairsOnMesa, ElementsAloneFromABufferKeepItsValueWithOneWarning) {
  static std::vector<std::string> warnings;
  warnings.clear();
  auto* const savedSink = Emu::warningSink;
  const bool savedWarnings = Logging::enableWarning;
  Emu::warningSink = [](const char*, int, const std::string& text) { warnings.push_back(text); };
  Logging::enableWarning = true;
  std::vector<GLfloat> current;
  GLenum error = GL_NO_ERROR;
  const bool drawn = !zorvelPicture(kSize, [&](const SceneGL& gl) {
    const GLuint buffer = filledArrayBuffer(gl, sizeof kColours, kColours);
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    gl.ColorPointer(3, GL_FLOAT, 0, nullptr);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.VertexPointer(2, GL_FLOAT, 0, kPoints);
    function(gl, &zglSecondaryColorPointer, "glSecondaryColorPointer")(3, GL_FLOAT, 0, kSecondaryColours);
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.EnableClientState(GL_COLOR_ARRAY);
    gl.EnableClientState(GL_SECONDARY_COLOR_ARRAY);
    gl.Color4f(0.25f, 0.5f, 0.75f, 1);
    for (int pair = 0; pair < 2; ++pair) {
      gl.Begin(GL_TRIANGLES);
      for (int e = 3; e < 6; ++e) gl.ArrayElement(e);
      gl.End();
    }
    gl.DisableClientState(GL_SECONDARY_COLOR_ARRAY);
    noArrays(gl);
    current.assign(8, -7);
    gl.GetFloatv(GL_CURRENT_COLOR, current.data());
    gl.GetFloatv(GL_CURRENT_SECONDARY_COLOR, current.data() + 4);
    gl.DeleteBuffers(1, &buffer);
  }, error).empty();
  Emu::warningSink = savedSink;
  Logging::enableWarning = savedWarnings;
  ASSERT_TRUE(drawn) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(current, (std::vector<GLfloat>{0.25f, 0.5f, 0.75f, 1, 0.9f, 0.7f, 0.4f, 1}));
  std::vector<std::string> unread;
  for (const std::string& w : warnings)
    if (w.find("glArrayElement") != std::string::npos) unread.push_back(w);
  ASSERT_EQ(unread.size(), 1u) << "one warning for both pairs";
  EXPECT_NE(unread[0].find("buffer"), std::string::npos) << unread[0];
}

// Pairs of elements alone whose arrays in a buffer object give no current
// value at the end: the position's, which is none, or the colour's where a
// call after the last element set the colour. Nothing is kept from before
// the elements, so nothing is said; the pair draws, and leaves the current
// colour, as desktop GL does.
struct NothingKept {
  const char* name;
  bool positionInBuffer;  // else the colours
};

const NothingKept kNothingKept[] = {
    {"ThePositionFromABuffer", true},
    {"AColourFromABufferSetAgainByACall", false},
};

void elementsAloneKeepingNothing(const SceneGL& gl, const NothingKept& c, std::vector<GLfloat>& current) {
  pixelSpace(gl, kSize);
  const GLuint buffer = c.positionInBuffer ? filledArrayBuffer(gl, sizeof kPoints, kPoints)
                                           : filledArrayBuffer(gl, sizeof kColours, kColours);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
  c.positionInBuffer ? gl.VertexPointer(2, GL_FLOAT, 0, nullptr) : gl.ColorPointer(3, GL_FLOAT, 0, nullptr);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  c.positionInBuffer ? gl.ColorPointer(3, GL_FLOAT, 0, kColours) : gl.VertexPointer(2, GL_FLOAT, 0, kPoints);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_COLOR_ARRAY);
  gl.Begin(GL_TRIANGLES);
  for (int e = 3; e < 6; ++e) gl.ArrayElement(e);
  if (!c.positionInBuffer) gl.Color4f(0.25f, 0.5f, 0.75f, 1);
  gl.End();
  noArrays(gl);
  current.assign(4, -7);
  gl.GetFloatv(GL_CURRENT_COLOR, current.data());
  gl.DeleteBuffers(1, &buffer);
}

class ElementsAloneKeepingNothingOnMesa : public ::testing::TestWithParam<NothingKept> {};

TEST_P(ElementsAloneKeepingNothingOnMesa, WarnNothingAndLeaveTheDesktopColour) {
  std::vector<GLfloat> referenceColour, colour;
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  const std::vector<unsigned char> reference = desktopPicture(
      kSize, [&](const SceneGL& gl) { elementsAloneKeepingNothing(gl, GetParam(), referenceColour); },
      referenceError);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  ASSERT_EQ(referenceError, GLenum(GL_NO_ERROR));
  static std::vector<std::string> warnings;
  warnings.clear();
  auto* const savedSink = Emu::warningSink;
  const bool savedWarnings = Logging::enableWarning;
  Emu::warningSink = [](const char*, int, const std::string& text) { warnings.push_back(text); };
  Logging::enableWarning = true;
  const std::vector<unsigned char> emulated = zorvelPicture(
      kSize, [&](const SceneGL& gl) { elementsAloneKeepingNothing(gl, GetParam(), colour); }, error);
  Emu::warningSink = savedSink;
  Logging::enableWarning = savedWarnings;
  ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  expectAlike(GetParam().name, reference, emulated, kSize);
  EXPECT_EQ(colour, referenceColour);
  std::vector<std::string> unread;
  for (const std::string& w : warnings)
    if (w.find("glArrayElement") != std::string::npos) unread.push_back(w);
  EXPECT_EQ(unread, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Pairs, ElementsAloneKeepingNothingOnMesa, ::testing::ValuesIn(kNothingKept),
                         [](const ::testing::TestParamInfo<NothingKept>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
