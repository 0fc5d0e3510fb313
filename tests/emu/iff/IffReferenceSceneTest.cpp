// Fixed-function scenes drawn twice: through Zorvel on Mesa's strict ES 2.0
// driver, where the emulator generates the programs, and through Mesa's own
// desktop GL compatibility context, whose fixed-function pipeline is the
// reference. The pictures agree within a small tolerance, and the emulated
// path leaves no GL error behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>
#include <zorvel/zorvel.h>

#include "DriverLineCapture.h"
#include "EglFixture.h"
#include "ScenePictures.h"
#include "log/logging.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

// ---- Geometry ------------------------------------------------------------------------

// A quad of corners (x0, y0) to (x1, y1) at depth z, corner colours given.
void quad(const SceneGL& gl, float x0, float y0, float x1, float y1, float z = 0.0f) {
  gl.Begin(GL_QUADS);
  gl.Vertex3f(x0, y0, z);
  gl.Vertex3f(x1, y0, z);
  gl.Vertex3f(x1, y1, z);
  gl.Vertex3f(x0, y1, z);
  gl.End();
}

void texturedQuad(const SceneGL& gl, float extent) {
  gl.Begin(GL_QUADS);
  gl.Color4f(1.0f, 0.9f, 0.2f, 1.0f);
  gl.TexCoord2f(0, 0);
  gl.Vertex2f(-extent, -extent);
  gl.Color4f(0.2f, 1.0f, 0.6f, 0.5f);
  gl.TexCoord2f(1, 0);
  gl.Vertex2f(extent, -extent);
  gl.Color4f(0.9f, 0.3f, 1.0f, 1.0f);
  gl.TexCoord2f(1, 1);
  gl.Vertex2f(extent, extent);
  gl.Color4f(0.5f, 0.5f, 0.5f, 0.25f);
  gl.TexCoord2f(0, 1);
  gl.Vertex2f(-extent, extent);
  gl.End();
}

// A grid of quads whose normals lean away from the middle, so that lighting
// varies over the picture.
void bumpyGrid(const SceneGL& gl) {
  const int n = 6;
  auto vertex = [&](int i, int j) {
    const float x = -0.9f + 1.8f * float(i) / n, y = -0.9f + 1.8f * float(j) / n;
    const float length = std::sqrt(x * x + y * y + 1.0f);
    gl.Normal3f(x / length, y / length, 1.0f / length);
    gl.Vertex2f(x, y);
  };
  gl.Begin(GL_QUADS);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      vertex(i, j);
      vertex(i + 1, j);
      vertex(i + 1, j + 1);
      vertex(i, j + 1);
    }
  gl.End();
}

void light(const SceneGL& gl, GLenum light, GLenum pname, float x, float y, float z, float w) {
  const float v[4] = {x, y, z, w};
  gl.Lightfv(light, pname, v);
}

void material(const SceneGL& gl, GLenum face, GLenum pname, float x, float y, float z, float w) {
  const float v[4] = {x, y, z, w};
  gl.Materialfv(face, pname, v);
}

// ---- Scenes ---------------------------------------------------------------------------

void smoothColour(const SceneGL& gl) {
  gl.Begin(GL_TRIANGLES);
  gl.Color3f(1, 0, 0);
  gl.Vertex2f(-0.8f, -0.8f);
  gl.Color3f(0, 1, 0);
  gl.Vertex2f(0.8f, -0.6f);
  gl.Color3f(0, 0, 1);
  gl.Vertex2f(0.1f, 0.9f);
  gl.End();
}

// GLSL ES has no flat qualifier: the scene gives each primitive one colour,
// which both pipelines draw alike.
void flatColour(const SceneGL& gl) {
  gl.ShadeModel(GL_FLAT);
  gl.Begin(GL_TRIANGLES);
  gl.Color3f(0.9f, 0.5f, 0.1f);
  gl.Vertex2f(-0.9f, -0.9f);
  gl.Vertex2f(0.0f, -0.9f);
  gl.Vertex2f(-0.5f, 0.8f);
  gl.Color3f(0.2f, 0.7f, 0.9f);
  gl.Vertex2f(0.1f, -0.8f);
  gl.Vertex2f(0.9f, -0.2f);
  gl.Vertex2f(0.3f, 0.9f);
  gl.End();
}

void oneLight(const SceneGL& gl) {
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  light(gl, GL_LIGHT0, GL_POSITION, 1, 1, 1, 0);
  light(gl, GL_LIGHT0, GL_DIFFUSE, 1.0f, 0.8f, 0.6f, 1);
  bumpyGrid(gl);
}

void twoLights(const SceneGL& gl) {
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  gl.Enable(GL_LIGHT1);
  light(gl, GL_LIGHT0, GL_POSITION, -1, 0.5f, 1, 0);
  light(gl, GL_LIGHT0, GL_DIFFUSE, 0.8f, 0.2f, 0.1f, 1);
  light(gl, GL_LIGHT1, GL_POSITION, 0.3f, -0.2f, 1.2f, 1);
  light(gl, GL_LIGHT1, GL_DIFFUSE, 0.1f, 0.3f, 0.9f, 1);
  light(gl, GL_LIGHT1, GL_SPECULAR, 1, 1, 1, 1);
  gl.Lightf(GL_LIGHT1, GL_LINEAR_ATTENUATION, 0.4f);
  material(gl, GL_FRONT, GL_SPECULAR, 0.8f, 0.8f, 0.8f, 1);
  gl.Materialf(GL_FRONT, GL_SHININESS, 20.0f);
  bumpyGrid(gl);
}

void spotLight(const SceneGL& gl) {
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  light(gl, GL_LIGHT0, GL_POSITION, 0, 0, 1.5f, 1);
  light(gl, GL_LIGHT0, GL_SPOT_DIRECTION, 0.2f, 0.1f, -1, 0);
  gl.Lightf(GL_LIGHT0, GL_SPOT_CUTOFF, 35.0f);
  gl.Lightf(GL_LIGHT0, GL_SPOT_EXPONENT, 4.0f);
  bumpyGrid(gl);
}

void twoSidedLighting(const SceneGL& gl) {
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  gl.LightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
  light(gl, GL_LIGHT0, GL_POSITION, 0.3f, 0.2f, 1, 0);
  material(gl, GL_FRONT, GL_DIFFUSE, 0.9f, 0.2f, 0.2f, 1);
  material(gl, GL_BACK, GL_DIFFUSE, 0.2f, 0.9f, 0.3f, 1);
  material(gl, GL_BACK, GL_AMBIENT, 0.1f, 0.6f, 0.2f, 1);
  gl.Normal3f(0.2f, 0.1f, 1);
  gl.Begin(GL_TRIANGLES);  // counter-clockwise: the front
  gl.Vertex2f(-0.9f, -0.9f);
  gl.Vertex2f(0.0f, -0.9f);
  gl.Vertex2f(-0.5f, 0.8f);
  gl.Vertex2f(0.1f, -0.8f);  // clockwise: the back
  gl.Vertex2f(0.3f, 0.9f);
  gl.Vertex2f(0.9f, -0.2f);
  gl.End();
}

void materials(const SceneGL& gl) {
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  light(gl, GL_LIGHT0, GL_POSITION, 0.5f, 0.5f, 1, 0);
  material(gl, GL_FRONT_AND_BACK, GL_EMISSION, 0.15f, 0.0f, 0.2f, 1);
  gl.Enable(GL_COLOR_MATERIAL);
  gl.ColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  gl.Normal3f(0, 0, 1);
  gl.Begin(GL_TRIANGLES);
  gl.Color3f(1, 0.5f, 0);
  gl.Vertex2f(-0.9f, -0.9f);
  gl.Color3f(0, 0.8f, 0.4f);
  gl.Vertex2f(0.9f, -0.7f);
  gl.Color3f(0.3f, 0.3f, 1);
  gl.Vertex2f(0, 0.9f);
  gl.End();
}

// The material keeps the colour it tracked: after the disable (the left
// quad stays green, whatever colour follows), and where glColorMaterial
// moves the tracking on to another property (the right quad keeps the blue
// emission and takes the orange diffuse colour). Each colour is given
// before a call that makes Mesa's desktop GL take it into the material
// (the enable, the disable): a colour followed by glColorMaterial alone
// it takes late.
void colourMaterialAfterItsDisable(const SceneGL& gl) {
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  light(gl, GL_LIGHT0, GL_POSITION, 0.3f, 0.4f, 1, 0);
  gl.Normal3f(0, 0, 1);
  gl.Enable(GL_COLOR_MATERIAL);
  gl.Color3f(0.1f, 0.9f, 0.2f);
  gl.Disable(GL_COLOR_MATERIAL);
  gl.Color3f(0.9f, 0.1f, 0.1f);
  quad(gl, -0.9f, -0.9f, -0.1f, 0.9f);
  gl.ColorMaterial(GL_FRONT, GL_EMISSION);
  gl.Color3f(0.1f, 0.2f, 0.5f);
  gl.Enable(GL_COLOR_MATERIAL);
  gl.ColorMaterial(GL_FRONT, GL_DIFFUSE);
  gl.Color3f(0.8f, 0.5f, 0.1f);
  gl.Disable(GL_COLOR_MATERIAL);
  gl.Color3f(0.0f, 0.0f, 0.0f);
  quad(gl, 0.1f, -0.9f, 0.9f, 0.9f);
}

void fogScene(const SceneGL& gl, GLenum mode) {
  gl.MatrixMode(GL_PROJECTION);
  gl.Frustum(-1, 1, -1, 1, 1, 10);
  gl.MatrixMode(GL_MODELVIEW);
  gl.Enable(GL_FOG);
  gl.Fogi(GL_FOG_MODE, GLint(mode));
  const float colour[4] = {0.6f, 0.6f, 0.7f, 1};
  gl.Fogfv(GL_FOG_COLOR, colour);
  gl.Fogf(GL_FOG_START, 1.0f);
  gl.Fogf(GL_FOG_END, 8.0f);
  gl.Fogf(GL_FOG_DENSITY, mode == GL_EXP2 ? 0.3f : 0.25f);
  gl.Color3f(0.9f, 0.1f, 0.1f);
  quad(gl, -1.4f, -1.4f, -0.1f, 1.4f, -1.5f);
  gl.Color3f(0.1f, 0.9f, 0.1f);
  quad(gl, 0.0f, -3.0f, 3.0f, 0.0f, -3.5f);
  gl.Color3f(0.1f, 0.1f, 0.9f);
  quad(gl, 0.0f, 0.5f, 7.0f, 7.0f, -7.0f);
}
void fogLinear(const SceneGL& gl) { fogScene(gl, GL_LINEAR); }
void fogExp(const SceneGL& gl) { fogScene(gl, GL_EXP); }
void fogExp2(const SceneGL& gl) { fogScene(gl, GL_EXP2); }

void alphaTest(const SceneGL& gl) {
  gl.Enable(GL_ALPHA_TEST);
  gl.AlphaFunc(GL_GREATER, 0.5f);
  gl.Begin(GL_QUADS);
  gl.Color4f(1, 1, 0, 0);
  gl.Vertex2f(-0.8f, -0.8f);
  gl.Color4f(1, 0, 1, 1);
  gl.Vertex2f(0.8f, -0.8f);
  gl.Color4f(0, 1, 1, 1);
  gl.Vertex2f(0.8f, 0.8f);
  gl.Color4f(1, 1, 1, 0);
  gl.Vertex2f(-0.8f, 0.8f);
  gl.End();
}

void textureScene(const SceneGL& gl, GLenum format, GLint mode) {
  checkerTexture(gl, format);
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
  const float colour[4] = {0.1f, 0.8f, 0.3f, 1};
  gl.TexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
  texturedQuad(gl, 0.75f);
}
void textureModulate(const SceneGL& gl) { textureScene(gl, GL_RGBA, GL_MODULATE); }
void textureReplace(const SceneGL& gl) { textureScene(gl, GL_RGB, GL_REPLACE); }
void textureDecal(const SceneGL& gl) { textureScene(gl, GL_RGBA, GL_DECAL); }
void textureBlend(const SceneGL& gl) { textureScene(gl, GL_LUMINANCE, GL_BLEND); }
// glTexCoord sets unit 0's coordinates whichever client unit is active.
void texCoordWithAnotherClientUnit(const SceneGL& gl) {
  gl.ClientActiveTexture(GL_TEXTURE1);
  textureScene(gl, GL_RGBA, GL_MODULATE);
}

// The constant colour doubled times the texture; the alpha from the
// primary colour.
void textureCombine(const SceneGL& gl) {
  checkerTexture(gl, GL_RGBA);
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_TEXTURE);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_CONSTANT);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_RGB_SCALE, 2);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_PRIMARY_COLOR);
  const float colour[4] = {0.5f, 0.25f, 0.75f, 1};
  gl.TexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
  texturedQuad(gl, 0.75f);
}

// The crossbar: unit 0 modulates the primary colour by unit 1's texture,
// and unit 1 mixes unit 0's texture into that by the primary alpha.
void textureCrossbar(const SceneGL& gl) {
  gl.ActiveTexture(GL_TEXTURE1);
  checkerTexture(gl, GL_LUMINANCE_ALPHA);
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_INTERPOLATE);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_TEXTURE0);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_PREVIOUS);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_RGB, GL_PRIMARY_COLOR);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, GL_SRC_ALPHA);
  gl.ActiveTexture(GL_TEXTURE0);
  checkerTexture(gl, GL_RGBA);
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_TEXTURE1);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_PRIMARY_COLOR);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE1);
  // Unit 1's coordinates run the other way, so that the two checkers differ.
  const float corners[4][2] = {{-0.75f, -0.75f}, {0.75f, -0.75f}, {0.75f, 0.75f}, {-0.75f, 0.75f}};
  const float colours[4][4] = {{1.0f, 0.9f, 0.2f, 1.0f}, {0.2f, 1.0f, 0.6f, 0.5f}, {0.9f, 0.3f, 1.0f, 1.0f},
                               {0.5f, 0.5f, 0.5f, 0.25f}};
  gl.Begin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    const float s = i == 1 || i == 2 ? 1.0f : 0.0f, t = i >= 2 ? 1.0f : 0.0f;
    gl.Color4f(colours[i][0], colours[i][1], colours[i][2], colours[i][3]);
    gl.TexCoord2f(s, t);
    gl.MultiTexCoord4f(GL_TEXTURE1, 2.0f * t, 1.5f * s, 0, 1);
    gl.Vertex2f(corners[i][0], corners[i][1]);
  }
  gl.End();
}

void texgen(const SceneGL& gl) {
  checkerTexture(gl, GL_RGB);
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  const float s[4] = {0.6f, 0.1f, 0, 0.5f}, t[4] = {-0.1f, 0.6f, 0, 0.5f};
  objectLinearCoordinates(gl, s, t);
  gl.Color3f(1, 1, 1);
  quad(gl, -0.8f, -0.8f, 0.8f, 0.8f);
}

void clipPlane(const SceneGL& gl) {
  gl.Rotatef(20, 0, 0, 1);  // the plane is taken in the eye space of the moment
  const double plane[4] = {1, 1, 0, 0.2};
  gl.ClipPlane(GL_CLIP_PLANE0, plane);
  gl.Enable(GL_CLIP_PLANE0);
  gl.LoadIdentity();
  gl.Color3f(0.9f, 0.8f, 0.2f);
  quad(gl, -0.9f, -0.9f, 0.9f, 0.9f);
}

void matrices(const SceneGL& gl) {
  gl.MatrixMode(GL_PROJECTION);
  gl.Ortho(-2, 2, -2, 2, -1, 1);
  gl.MatrixMode(GL_MODELVIEW);
  gl.PushMatrix();
  gl.Translatef(-0.8f, 0.6f, 0);
  gl.Rotatef(30, 0, 0, 1);
  gl.Scalef(1.5f, 0.5f, 1);
  gl.Color3f(0.9f, 0.4f, 0.1f);
  quad(gl, -0.5f, -0.5f, 0.5f, 0.5f);
  gl.PopMatrix();
  gl.PushMatrix();
  gl.Translatef(0.7f, -0.7f, 0);
  gl.Rotatef(-50, 0, 0, 1);
  gl.Color3f(0.2f, 0.6f, 0.9f);
  quad(gl, -0.6f, -0.3f, 0.6f, 0.3f);
  gl.PopMatrix();
}

// GL_RESCALE_NORMAL scales the transformed normals by one factor, the
// inverse of the length of the third row of the modelview's inverse: a
// normal that scale leaves long stays long. A quad of normal (0, 0.6, 0.8)
// lit from above under a scale of y by 0.5 is lit by 0.4 * 1.2; the bumpy
// grid under a scale that keeps z is rescaled by 1 (its normals stay as the
// inverse leaves them), and under a uniform one to unit length.
void rescaledNormalsLitFromAbove(const SceneGL& gl) {
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  gl.Enable(GL_RESCALE_NORMAL);
  light(gl, GL_LIGHT0, GL_POSITION, 0, 1, 0, 0);
  material(gl, GL_FRONT_AND_BACK, GL_DIFFUSE, 0.4f, 0.4f, 0.4f, 1);
}

void rescaledNormalUnderAnUnevenScale(const SceneGL& gl) {
  rescaledNormalsLitFromAbove(gl);
  gl.Scalef(1, 0.5f, 1);
  gl.Normal3f(0, 0.6f, 0.8f);
  quad(gl, -0.9f, -0.9f, 0.9f, 0.9f);
}

template <bool kUneven>
void rescaledGrid(const SceneGL& gl) {
  rescaledNormalsLitFromAbove(gl);
  light(gl, GL_LIGHT0, GL_POSITION, 0.3f, 0.5f, 1, 0);
  if (kUneven)
    gl.Scalef(0.9f, 0.5f, 0.9f);
  else
    gl.Scalef(0.6f, 0.6f, 0.6f);
  bumpyGrid(gl);
}

// Geometry from a vertex array alone takes every other input from the
// current values: two lit quads, each with the one normal given before its
// draw, and a textured quad with one texture coordinate and a secondary
// colour added.
const float kArrayQuad[] = {-0.9f, -0.9f, -0.1f, -0.9f, -0.1f, 0.9f, -0.9f, 0.9f};
const float kArrayQuadRight[] = {0.1f, -0.9f, 0.9f, -0.9f, 0.9f, 0.9f, 0.1f, 0.9f};

void arrayQuads(const SceneGL& gl) {
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.VertexPointer(2, GL_FLOAT, 0, kArrayQuad);
  gl.DrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

// The second quad, from the array left enabled, which it then turns off.
void arrayQuadRight(const SceneGL& gl) {
  gl.VertexPointer(2, GL_FLOAT, 0, kArrayQuadRight);
  gl.DrawArrays(GL_TRIANGLE_FAN, 0, 4);
  gl.DisableClientState(GL_VERTEX_ARRAY);
}

void litArrayOneNormal(const SceneGL& gl) {
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  light(gl, GL_LIGHT0, GL_POSITION, 0.5f, 0.3f, 1, 0);
  light(gl, GL_LIGHT0, GL_DIFFUSE, 1.0f, 0.8f, 0.6f, 1);
  gl.Normal3f(0, 0, 1);
  arrayQuads(gl);
  gl.Normal3f(0.6f, 0, 0.8f);
  arrayQuadRight(gl);
}

// Unlit and untextured, the program reads the current colour as a uniform:
// each draw takes the colour set before it.
void arrayDrawsEachInItsColour(const SceneGL& gl) {
  gl.Color3f(0.9f, 0.2f, 0.1f);
  arrayQuads(gl);
  gl.Color3f(0.1f, 0.8f, 0.3f);
  arrayQuadRight(gl);
}

void arrayCurrentTexCoordAndSecondaryColour(const SceneGL& gl) {
  checkerTexture(gl, GL_RGBA);
  gl.Enable(GL_TEXTURE_2D);
  gl.Enable(GL_COLOR_SUM);
  gl.Color3f(0.6f, 0.6f, 0.6f);
  gl.SecondaryColor3f(0.0f, 0.3f, 0.1f);
  gl.TexCoord2f(0.2f, 0.2f);
  arrayQuads(gl);
  gl.TexCoord2f(0.7f, 0.2f);
  arrayQuadRight(gl);
}

// A draw from arrays of 2D positions and RGB colours, switched off after it.
void colouredArrays(const SceneGL& gl, GLenum mode, const GLfloat* vertices, const GLfloat* colours, GLsizei count) {
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_COLOR_ARRAY);
  gl.VertexPointer(2, GL_FLOAT, 0, vertices);
  gl.ColorPointer(3, GL_FLOAT, 0, colours);
  gl.DrawArrays(mode, 0, count);
  gl.DisableClientState(GL_COLOR_ARRAY);
  gl.DisableClientState(GL_VERTEX_ARRAY);
}

// Points of size 8: a row in immediate mode, a row from arrays, and between
// them a row of the default size 1 (each point's program writes the size
// of its draw, which ES 2.0 leaves undefined otherwise).
void pointsOfSizeEight(const SceneGL& gl) {
  gl.PointSize(8);
  gl.Begin(GL_POINTS);
  for (int i = 0; i < 4; ++i) {
    gl.Color3f(0.2f * float(i), 0.9f, 1.0f - 0.2f * float(i));
    gl.Vertex2f(-0.75f + 0.5f * float(i), 0.5f);
  }
  gl.End();
  const GLfloat vertices[] = {-0.75f, -0.5f, -0.25f, -0.5f, 0.25f, -0.5f, 0.75f, -0.5f};
  const GLfloat colours[] = {1, 0.2f, 0.1f, 0.9f, 0.6f, 0.1f, 0.5f, 0.9f, 0.3f, 0.2f, 0.4f, 1};
  colouredArrays(gl, GL_POINTS, vertices, colours, 4);
  gl.PointSize(1);
  gl.Color3f(1, 1, 1);
  gl.Begin(GL_POINTS);
  for (int i = 0; i < 8; ++i) gl.Vertex2f(-0.859375f + 0.25f * float(i), 0.015625f);  // pixel centres
  gl.End();
}

// Textured point sprites of size 16 at pixel corners, so that each covers
// 16 x 16 pixels and each of the checker's texels 2 x 2: the coordinates of
// the replaced unit run over the sprite from its origin (t turned over for
// GL_LOWER_LEFT, where the checker's rows come out the other way round).
// With `secondUnit` unit 1 is the replaced one, added to unit 0, which keeps
// its single coordinate (one texel).
template <GLenum origin, bool secondUnit>
void pointSprites(const SceneGL& gl) {
  const GLenum replaced = secondUnit ? GL_TEXTURE1 : GL_TEXTURE0;
  if (secondUnit) {
    checkerTexture(gl, GL_RGB);
    gl.Enable(GL_TEXTURE_2D);
    gl.MultiTexCoord4f(GL_TEXTURE0, 0.3f, 0.2f, 0, 1);
  }
  gl.ActiveTexture(replaced);
  checkerTexture(gl, GL_RGBA);
  gl.Enable(GL_TEXTURE_2D);
  if (secondUnit) gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
  gl.TexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.Enable(GL_POINT_SPRITE);
  // The origin set twice, the second time through the float-vector form.
  const GLenum other = origin == GL_LOWER_LEFT ? GL_UPPER_LEFT : GL_LOWER_LEFT;
  function(gl, &zglPointParameteri, "glPointParameteri")(GL_POINT_SPRITE_COORD_ORIGIN, GLint(other));
  const GLfloat originAsFloat = GLfloat(origin);
  function(gl, &zglPointParameterfv, "glPointParameterfv")(GL_POINT_SPRITE_COORD_ORIGIN, &originAsFloat);
  gl.PointSize(16);
  gl.Color3f(1, 1, 1);
  gl.Begin(GL_POINTS);
  for (int i = 0; i < 3; ++i) gl.Vertex2f(-0.5f + 0.5f * float(i), 0.5f);
  gl.End();
  const GLfloat vertices[] = {-0.5f, -0.5f, 0.0f, -0.5f, 0.5f, -0.5f};
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.VertexPointer(2, GL_FLOAT, 0, vertices);
  gl.DrawArrays(GL_POINTS, 0, 3);
  gl.DisableClientState(GL_VERTEX_ARRAY);
  // Drawn without sprites, the same points take the current coordinate.
  gl.Disable(GL_POINT_SPRITE);
  gl.MultiTexCoord4f(replaced, 0.9f, 0.1f, 0, 1);
  gl.Begin(GL_POINTS);
  gl.Vertex2f(0.0f, 0.0f);
  gl.End();
  gl.PointSize(1);
}

// Colours past [0, 1], as given and as lit, that a texture then scales, a
// negative one it adds to, alpha past 1 under blending, and a fogged one:
// GL hands them on clamped unless glClampColor turned the vertex clamp off
// (GL_FIXED_ONLY clamps, the framebuffer being of fixed point). The clamp
// is set, then changed inside a push and a pop, which set it back.
template <GLenum kClamp>
void overBrightColours(const SceneGL& gl) {
  const auto clampColor = function(gl, &zglClampColor, "glClampColor");
  clampColor(GL_CLAMP_VERTEX_COLOR, kClamp);
  gl.PushAttrib(GL_LIGHTING_BIT);
  clampColor(GL_CLAMP_VERTEX_COLOR, kClamp == GL_FALSE ? GL_TRUE : GL_FALSE);
  gl.PopAttrib();
  checkerTexture(gl, GL_RGBA);
  gl.Enable(GL_TEXTURE_2D);
  const float s[4] = {0.5f, 0, 0, 0.5f}, t[4] = {0, 0.5f, 0, 0.5f};
  objectLinearCoordinates(gl, s, t);  // the picture's square over the texture
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.Color4f(1.8f, 2.5f, 0.6f, 1.6f);
  quad(gl, -0.9f, 0.1f, -0.1f, 0.9f);
  gl.Disable(GL_BLEND);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
  gl.Color4f(-0.5f, 1.5f, -0.2f, 1.0f);
  quad(gl, 0.1f, 0.1f, 0.9f, 0.9f);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  light(gl, GL_LIGHT0, GL_DIFFUSE, 2.5f, 2.0f, 1.5f, 1);
  material(gl, GL_FRONT_AND_BACK, GL_DIFFUSE, 0.9f, 0.8f, 0.2f, 1.5f);
  gl.Normal3f(0, 0, 1);
  gl.Enable(GL_BLEND);
  quad(gl, -0.9f, -0.9f, -0.1f, -0.1f);
  gl.Disable(GL_BLEND);
  gl.Disable(GL_LIGHTING);
  gl.Disable(GL_TEXTURE_2D);
  gl.Enable(GL_FOG);
  gl.Fogi(GL_FOG_MODE, GL_LINEAR);
  gl.Fogi(GL_FOG_COORD_SRC, GL_FOG_COORD);
  gl.Fogf(GL_FOG_START, 0);
  gl.Fogf(GL_FOG_END, 2);
  const float fogColour[4] = {0.1f, 0.2f, 0.9f, 1};
  gl.Fogfv(GL_FOG_COLOR, fogColour);
  gl.FogCoordf(1);
  gl.Color4f(1.7f, 1.2f, -0.8f, 1);
  quad(gl, 0.1f, -0.9f, 0.9f, -0.1f);
  gl.Disable(GL_FOG);
}

// Quads and a quad strip in GL_POINT polygon mode, from immediate mode and
// from arrays: the quads emulator draws their corners as points, of the
// size set (6). With culling on, a face in GL_POINT mode is drawn so while
// the other is culled.
void quadsAsPointsOfSizeSix(const SceneGL& gl) {
  gl.PointSize(6);
  gl.PolygonMode(GL_FRONT_AND_BACK, GL_POINT);
  gl.Color3f(0.9f, 0.7f, 0.2f);
  quad(gl, -0.8125f, 0.3125f, -0.3125f, 0.8125f);
  const GLfloat strip[] = {0.1875f, 0.3125f, 0.1875f, 0.8125f, 0.5f, 0.3125f, 0.5f, 0.8125f, 0.8125f, 0.3125f,
                           0.8125f, 0.8125f};
  const GLfloat colours[] = {1, 0.2f, 0.1f, 0.2f, 1, 0.3f, 0.3f, 0.2f, 1, 1, 1, 0.2f, 0.2f, 1, 1, 1, 0.3f, 1};
  colouredArrays(gl, GL_QUAD_STRIP, strip, colours, 6);
  gl.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  gl.PolygonMode(GL_FRONT, GL_POINT);
  gl.Enable(GL_CULL_FACE);
  gl.CullFace(GL_BACK);
  gl.Color3f(0.3f, 0.9f, 0.9f);
  quad(gl, -0.8125f, -0.8125f, -0.3125f, -0.3125f);
  gl.Disable(GL_CULL_FACE);
  gl.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  gl.PointSize(1);
  // Filled again, with the program of quads.
  quad(gl, 0.1875f, -0.8125f, 0.8125f, -0.3125f);
}

// ---- Immediate mode across programs, batches and the application's arrays ----

// A quad of corner colours, and texture coordinates and normals per corner
// where the program reads them.
void cornerQuad(const SceneGL& gl, float x0, float y0, float x1, float y1) {
  const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
  const float colours[4][3] = {{1, 0.2f, 0.1f}, {0.1f, 1, 0.3f}, {0.2f, 0.3f, 1}, {0.9f, 0.9f, 0.2f}};
  gl.Begin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    gl.Color3f(colours[i][0], colours[i][1], colours[i][2]);
    gl.TexCoord2f(i == 1 || i == 2 ? 1.0f : 0.0f, i >= 2 ? 1.0f : 0.0f);
    gl.Normal3f(0.3f * float(i - 1), 0.2f, 0.9f);
    gl.Vertex2f(xs[i], ys[i]);
  }
  gl.End();
}

// Each pair's program reads more than the last stored (the normal, then the
// texture coordinate), and the first program comes back to read its inputs
// from the grown layout.
void programsChangeBetweenPairs(const SceneGL& gl) {
  cornerQuad(gl, -0.9f, 0.1f, -0.1f, 0.9f);
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  light(gl, GL_LIGHT0, GL_POSITION, 0.2f, 0.4f, 1, 0);
  cornerQuad(gl, 0.1f, 0.1f, 0.9f, 0.9f);
  gl.Disable(GL_LIGHTING);
  checkerTexture(gl, GL_RGBA);
  gl.Enable(GL_TEXTURE_2D);
  cornerQuad(gl, -0.9f, -0.9f, -0.1f, -0.1f);
  gl.Disable(GL_TEXTURE_2D);
  cornerQuad(gl, 0.1f, -0.9f, 0.9f, -0.1f);
}

// More vertices than one batch holds: a loop along three sides of a square,
// closed by the fourth, which only the loop's first vertex draws; and a grid
// of coloured, textured triangles whose batch ends inside a triangle.
void pairsPastOneBatch(const SceneGL& gl) {
  gl.Begin(GL_LINE_LOOP);
  const int perSide = 3100;
  for (int side = 0; side < 3; ++side)
    for (int i = 0; i < perSide; ++i) {
      const float t = -0.8f + 1.6f * float(i) / perSide;
      gl.Color3f(float(side == 0), float(side == 1), 0.5f + 0.5f * float(side == 2));
      if (side == 0) gl.Vertex2f(t, -0.8f);
      if (side == 1) gl.Vertex2f(0.8f, t);
      if (side == 2) gl.Vertex2f(-t, 0.8f);
    }
  gl.End();
  checkerTexture(gl, GL_RGBA);
  gl.Enable(GL_TEXTURE_2D);
  gl.Begin(GL_TRIANGLES);
  const int n = 40;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const float x0 = -0.7f + 1.4f * float(i) / n, y0 = -0.7f + 1.4f * float(j) / n, d = 1.4f / n;
      const float corners[6][2] = {{x0, y0}, {x0 + d, y0}, {x0 + d, y0 + d}, {x0, y0}, {x0 + d, y0 + d}, {x0, y0 + d}};
      for (const auto& c : corners) {
        gl.Color3f(0.5f + 0.5f * c[0], 0.5f + 0.5f * c[1], 0.6f);
        gl.TexCoord2f(0.5f + 0.7f * c[0], 0.5f + 0.7f * c[1]);
        gl.Vertex2f(c[0], c[1]);
      }
    }
  gl.End();
  gl.Disable(GL_TEXTURE_2D);
}

// The application's arrays live in its own buffer, bound and enabled around
// immediate mode: its draws after glEnd read that buffer with its arrays,
// new data goes into it, and its binding is the one queried; a wrong answer
// paints a red band.
void applicationArraysAroundImmediateMode(const SceneGL& gl) {
  const GLfloat vertices[] = {-0.9f, -0.9f, 1, 0, 0, -0.4f, -0.9f, 0, 1, 0, -0.4f, 0.9f, 0, 0, 1, -0.9f, 0.9f, 1, 1, 0};
  GLuint buffer = 0;
  gl.GenBuffers(1, &buffer);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
  gl.BufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_COLOR_ARRAY);
  gl.VertexPointer(2, GL_FLOAT, 5 * sizeof(GLfloat), nullptr);
  gl.ColorPointer(3, GL_FLOAT, 5 * sizeof(GLfloat), reinterpret_cast<const void*>(2 * sizeof(GLfloat)));
  gl.DrawArrays(GL_TRIANGLE_FAN, 0, 4);
  cornerQuad(gl, -0.3f, -0.9f, 0.2f, 0.9f);
  GLint bound = -1;
  gl.GetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
  const bool bufferKept = GLuint(bound) == buffer;
  // The same arrays, with the buffer's data moved to the right.
  GLfloat moved[sizeof vertices / sizeof(GLfloat)];
  for (unsigned i = 0; i < sizeof vertices / sizeof(GLfloat); ++i) moved[i] = vertices[i] + (i % 5 == 0 ? 1.2f : 0.0f);
  gl.BufferData(GL_ARRAY_BUFFER, sizeof moved, moved, GL_STATIC_DRAW);
  gl.DrawArrays(GL_TRIANGLE_FAN, 0, 4);
  gl.DisableClientState(GL_COLOR_ARRAY);
  gl.DisableClientState(GL_VERTEX_ARRAY);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.DeleteBuffers(1, &buffer);
  if (!bufferKept) {
    gl.Color3f(1, 0, 0);
    quad(gl, -1, -0.2f, 1, 0.2f);
  }
}

// The application's buffers stay bound across immediate mode; the calls
// right after glEnd that write them, specify arrays in them or draw from
// them must meet the application's bindings, not the emulator's.
void applicationBuffersWrittenAfterImmediateMode(const SceneGL& gl) {
  const GLfloat vertices[] = {-0.9f, -0.9f, 1, 0, 0, -0.4f, -0.9f, 0, 1, 0, -0.4f, 0.9f, 0, 0, 1, -0.9f, 0.9f, 1, 1, 0};
  const GLushort indices[] = {0, 1, 2, 0, 2, 3};
  GLuint buffers[2] = {};
  gl.GenBuffers(2, buffers);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_COLOR_ARRAY);
  // Data given after immediate mode, to the still bound buffers.
  cornerQuad(gl, -0.3f, -0.9f, 0.2f, 0.9f);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
  gl.BufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
  gl.VertexPointer(2, GL_FLOAT, 5 * sizeof(GLfloat), nullptr);
  gl.ColorPointer(3, GL_FLOAT, 5 * sizeof(GLfloat), reinterpret_cast<const void*>(2 * sizeof(GLfloat)));
  gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
  // Part of the data replaced after immediate mode, then drawn from the
  // element buffer at once.
  cornerQuad(gl, 0.3f, 0.5f, 0.5f, 0.9f);
  const GLfloat right[] = {0.3f, -0.9f, 0.9f, -0.9f};
  gl.BufferSubData(GL_ARRAY_BUFFER, 0, 2 * sizeof(GLfloat), &right[0]);
  gl.BufferSubData(GL_ARRAY_BUFFER, 5 * sizeof(GLfloat), 2 * sizeof(GLfloat), &right[2]);
  const GLushort lower[] = {0, 1, 2};
  gl.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, sizeof lower, lower);
  gl.DrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr);
  // A mapped write right after glEnd, then a draw of the written vertices.
  cornerQuad(gl, 0.6f, 0.5f, 0.8f, 0.9f);
  auto* mapped = static_cast<GLfloat*>(gl.MapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY));
  if (mapped) {
    for (unsigned i = 0; i < sizeof vertices / sizeof(GLfloat); ++i)
      mapped[i] = i % 5 < 2 ? 0.5f * vertices[i] + 0.45f : vertices[i];
    gl.UnmapBuffer(GL_ARRAY_BUFFER);
  }
  gl.DrawArrays(GL_TRIANGLE_FAN, 0, 4);
  gl.DisableClientState(GL_COLOR_ARRAY);
  gl.DisableClientState(GL_VERTEX_ARRAY);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  gl.DeleteBuffers(2, buffers);
}

// An array specified in the bound buffer right after glEnd, through the
// generic attribute of the position, and drawn.
void attribPointerAfterImmediateMode(const SceneGL& gl) {
  const GLfloat vertices[] = {0.1f, -0.9f, 0.9f, -0.9f, 0.9f, -0.1f, 0.1f, -0.1f};
  GLuint buffer = 0;
  gl.GenBuffers(1, &buffer);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
  gl.BufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.VertexPointer(2, GL_FLOAT, 0, nullptr);
  cornerQuad(gl, -0.9f, -0.9f, -0.1f, 0.9f);
  gl.VertexPointer(2, GL_FLOAT, 0, nullptr);
  gl.Color3f(0.2f, 0.9f, 0.4f);
  gl.DrawArrays(GL_TRIANGLE_FAN, 0, 4);
  gl.DisableClientState(GL_VERTEX_ARRAY);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.DeleteBuffers(1, &buffer);
}

// The application's own vertex array object, bound across immediate mode
// (whose pairs leave the emulator's object bound in the driver): after
// glEnd the object's element buffer is written and drawn from, an array is
// specified in it, and its bindings are the ones queried; a wrong answer
// paints a red band.
void applicationObjectAroundImmediateMode(const SceneGL& gl) {
  const GLfloat vertices[] = {-0.9f, -0.9f, 1, 0, 0, -0.4f, -0.9f, 0, 1, 0, -0.4f, 0.9f, 0, 0, 1, -0.9f, 0.9f, 1, 1, 0};
  const GLushort indices[] = {0, 1, 2, 0, 2, 3};
  GLuint object = 0, buffers[2] = {};
  gl.GenVertexArrays(1, &object);
  gl.BindVertexArray(object);
  gl.GenBuffers(2, buffers);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  gl.BufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.VertexPointer(2, GL_FLOAT, 5 * sizeof(GLfloat), nullptr);
  cornerQuad(gl, -0.3f, -0.9f, 0.2f, -0.1f);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
  gl.EnableClientState(GL_COLOR_ARRAY);
  gl.ColorPointer(3, GL_FLOAT, 5 * sizeof(GLfloat), reinterpret_cast<const void*>(2 * sizeof(GLfloat)));
  gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
  cornerQuad(gl, -0.3f, 0.1f, 0.2f, 0.9f);
  GLint bound = -1, elements = -1;
  gl.GetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
  gl.GetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elements);
  const bool kept = GLuint(bound) == object && GLuint(elements) == buffers[1];
  // Drawn again right after a pair, moved to the right.
  cornerQuad(gl, 0.3f, 0.1f, 0.5f, 0.9f);
  gl.PushMatrix();
  gl.Translatef(1.2f, 0, 0);
  gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
  gl.PopMatrix();
  gl.DisableClientState(GL_COLOR_ARRAY);
  gl.DisableClientState(GL_VERTEX_ARRAY);
  gl.BindVertexArray(0);
  gl.DeleteVertexArrays(1, &object);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.DeleteBuffers(2, buffers);
  if (!kept) {
    gl.Color3f(1, 0, 0);
    quad(gl, -1, -0.2f, 1, 0.2f);
  }
}

struct Scene {
  const char* name;
  void (*draw)(const SceneGL&);
};

const Scene kScenes[] = {
    {"SmoothColour", &smoothColour},   {"FlatColour", &flatColour},         {"OneLight", &oneLight},
    {"TwoLights", &twoLights},         {"SpotLight", &spotLight},           {"TwoSidedLighting", &twoSidedLighting},
    {"Materials", &materials},         {"ColourMaterialAfterItsDisable", &colourMaterialAfterItsDisable},
    {"FogLinear", &fogLinear},           {"FogExp", &fogExp},
    {"FogExp2", &fogExp2},             {"AlphaTest", &alphaTest},           {"TextureModulate", &textureModulate},
    {"TextureReplace", &textureReplace}, {"TextureDecal", &textureDecal},   {"TextureBlend", &textureBlend},
    {"TexCoordWithAnotherClientUnit", &texCoordWithAnotherClientUnit},
    {"TextureCombine", &textureCombine}, {"TexGen", &texgen},               {"ClipPlane", &clipPlane},
    {"TextureCrossbar", &textureCrossbar},
    {"Matrices", &matrices},           {"LitArrayOneNormal", &litArrayOneNormal},
    {"RescaledNormalUnderAnUnevenScale", &rescaledNormalUnderAnUnevenScale},
    {"RescaledGridUnderAnUnevenScale", &rescaledGrid<true>}, {"RescaledGridUnderAUniformScale", &rescaledGrid<false>},
    {"ArrayDrawsEachInItsColour", &arrayDrawsEachInItsColour},
    {"ArrayCurrentTexCoordAndSecondaryColour", &arrayCurrentTexCoordAndSecondaryColour},
    {"ProgramsChangeBetweenPairs", &programsChangeBetweenPairs}, {"PairsPastOneBatch", &pairsPastOneBatch},
    {"ApplicationArraysAroundImmediateMode", &applicationArraysAroundImmediateMode},
    {"ApplicationBuffersWrittenAfterImmediateMode", &applicationBuffersWrittenAfterImmediateMode},
    {"AttribPointerAfterImmediateMode", &attribPointerAfterImmediateMode},
    {"ApplicationObjectAroundImmediateMode", &applicationObjectAroundImmediateMode},
    {"PointsOfSizeEight", &pointsOfSizeEight},
    {"PointSpritesUpperLeft", &pointSprites<GL_UPPER_LEFT, false>},
    {"PointSpritesLowerLeftOnUnitOne", &pointSprites<GL_LOWER_LEFT, true>},
    {"QuadsAsPointsOfSizeSix", &quadsAsPointsOfSizeSix},
    {"OverBrightColoursUnclamped", &overBrightColours<GL_FALSE>},
    {"OverBrightColoursClampedForFixedPoint", &overBrightColours<GL_FIXED_ONLY>},
    {"OverBrightColoursClamped", &overBrightColours<GL_TRUE>},
};

void drawFrame(const SceneGL& gl, const Scene& scene) {
  gl.Viewport(0, 0, kSize, kSize);
  gl.ClearColor(0.1f, 0.15f, 0.2f, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  scene.draw(gl);
}

class ReferenceScenesOnMesa : public ::testing::TestWithParam<Scene> {};

TEST_P(ReferenceScenesOnMesa, ZorvelOnES2DrawsWhatDesktopGLDraws) {
  const Scene& scene = GetParam();
  auto draw = [&](const SceneGL& gl) { drawFrame(gl, scene); };
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  const std::vector<unsigned char> reference = desktopPicture(kSize, draw, referenceError);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  ASSERT_EQ(referenceError, GLenum(GL_NO_ERROR)) << "the reference scene itself is faulty";
  const std::vector<unsigned char> emulated = zorvelPicture(kSize, draw, error);
  ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  expectAlike(scene.name, reference, emulated, kSize);
}

// The driver lines of a lit, fogged, textured scene whose state is set once
// and whose geometry is drawn twice: the second frame builds no program and
// sends no uniform (the upload follows versions, so state set again with the
// same values would be sent again).
class StaticSceneOnMesa : public EglTest {};

TEST_F(StaticSceneOnMesa, DrawnTwiceBuildsAndUploadsNothingTheSecondTime) {
  ZorvelMakeCurrent(target.context);
  const SceneGL gl = zorvelSceneGL();
  gl.Viewport(0, 0, kSize, kSize);
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  gl.Enable(GL_LIGHT1);
  light(gl, GL_LIGHT1, GL_POSITION, 0.3f, -0.2f, 1.2f, 1);
  gl.Lightf(GL_LIGHT1, GL_LINEAR_ATTENUATION, 0.4f);
  gl.Enable(GL_FOG);
  checkerTexture(gl, GL_RGBA);
  auto frame = [&] {
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.Disable(GL_TEXTURE_2D);
    bumpyGrid(gl);
    gl.Enable(GL_TEXTURE_2D);
    texturedQuad(gl, 0.5f);
  };
  LogCapture capture;
  const bool driverLines = Logging::enableDriver, logFile = Logging::log;
  Logging::enableDriver = true;
  Logging::log = false;
  frame();
  const std::vector<std::string> first = capture.messages();
  capture.clear();
  frame();
  const std::vector<std::string> second = capture.messages();
  Logging::enableDriver = driverLines;
  Logging::log = logFile;
  const GLenum error = gl.GetError();
  ZorvelDestroyContext(target.context);

  auto count = [](const std::vector<std::string>& lines, const char* call) {
    int n = 0;
    for (const std::string& line : lines) n += line.find(std::string(" ") + call) != std::string::npos;
    return n;
  };
  EXPECT_EQ(count(first, "glLinkProgram"), 2);  // the lit grid, the textured quad
  EXPECT_GT(count(first, "glUniform"), 5);
  EXPECT_EQ(count(second, "glDrawElements"), 2);  // both drawn again
  EXPECT_EQ(count(second, "glUseProgram"), 2);    // each binds its program again
  for (const char* call : {"glCreateShader", "glCompileShader", "glCreateProgram", "glLinkProgram", "glUniform"})
    EXPECT_EQ(count(second, call), 0) << call;
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(FixedFunction, ReferenceScenesOnMesa, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
