// Scenes that push attribute groups, change them, draw, pop and draw again,
// drawn through Zorvel on Mesa's strict ES 2.0 driver and by Mesa's own
// desktop GL compatibility context: what the scene draws after each pop
// shows whether the groups came back. The pictures agree and the emulated
// path leaves no GL error behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

void quad(const SceneGL& gl, float x0, float y0, float x1, float y1, float z = 0.0f) {
  gl.Begin(GL_QUADS);
  gl.Vertex3f(x0, y0, z);
  gl.Vertex3f(x1, y0, z);
  gl.Vertex3f(x1, y1, z);
  gl.Vertex3f(x0, y1, z);
  gl.End();
}

void triangle(const SceneGL& gl, float x, float y, bool counterClockwise) {
  gl.Begin(GL_TRIANGLES);
  gl.Vertex2f(x - 0.3f, y - 0.25f);
  if (counterClockwise) {
    gl.Vertex2f(x + 0.3f, y - 0.25f);
    gl.Vertex2f(x, y + 0.3f);
  } else {
    gl.Vertex2f(x, y + 0.3f);
    gl.Vertex2f(x + 0.3f, y - 0.25f);
  }
  gl.End();
}

// A grid whose normals lean away from its middle, so that lighting varies.
void bumpyGrid(const SceneGL& gl) {
  const int n = 4;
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

void vec4(void (*set)(GLenum, GLenum, const GLfloat*), GLenum target, GLenum pname, float x, float y, float z,
          float w) {
  const GLfloat v[4] = {x, y, z, w};
  set(target, pname, v);
}

void begin(const SceneGL& gl) {
  gl.Viewport(0, 0, kSize, kSize);
  gl.ClearColor(0.1f, 0.15f, 0.2f, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// ---- Scenes ---------------------------------------------------------------------------------

// Blending, its function and the clear colour.
void enableAndColorBuffer(const SceneGL& gl) {
  begin(gl);
  gl.Color4f(0.9f, 0.3f, 0.1f, 0.5f);
  quad(gl, -0.9f, -0.9f, -0.1f, 0.9f);
  gl.PushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.ClearColor(0.8f, 0.8f, 0.2f, 1);
  gl.Color4f(0.2f, 0.4f, 0.9f, 0.5f);
  quad(gl, -0.5f, -0.5f, 0.5f, 0.5f);
  gl.PopAttrib();
  gl.Color4f(0.2f, 0.9f, 0.4f, 0.3f);  // opaque again
  quad(gl, 0.1f, -0.9f, 0.9f, -0.1f);
  // The clear colour came back.
  gl.Enable(GL_SCISSOR_TEST);
  gl.Scissor(52, 52, 12, 12);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.Disable(GL_SCISSOR_TEST);
  // The blend function comes back under blending left on.
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_ONE, GL_ONE);
  gl.PushAttrib(GL_COLOR_BUFFER_BIT);
  gl.BlendFunc(GL_ZERO, GL_SRC_COLOR);
  gl.PopAttrib();
  gl.Color4f(0.3f, 0.2f, 0.1f, 1);
  quad(gl, 0.1f, 0.1f, 0.9f, 0.9f);
  gl.Disable(GL_BLEND);
}

// Lights and materials, lit then unlit; a light placed inside the push
// under another modelview comes back where it was.
void lightingAndEnable(const SceneGL& gl) {
  begin(gl);
  gl.Enable(GL_LIGHT0);
  vec4(gl.Lightfv, GL_LIGHT0, GL_POSITION, 1, 1, 1, 0);
  vec4(gl.Lightfv, GL_LIGHT0, GL_DIFFUSE, 1, 0.4f, 0.2f, 1);
  gl.Enable(GL_LIGHTING);
  gl.Viewport(0, 0, 16, kSize);
  bumpyGrid(gl);
  gl.PushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT);
  vec4(gl.Lightfv, GL_LIGHT0, GL_DIFFUSE, 0.2f, 1, 0.3f, 1);
  gl.PushMatrix();
  gl.Rotatef(70, 0, 1, 0);
  vec4(gl.Lightfv, GL_LIGHT0, GL_POSITION, 1, 1, 1, 0);
  gl.PopMatrix();
  vec4(gl.Materialfv, GL_FRONT_AND_BACK, GL_DIFFUSE, 0.5f, 0.5f, 1, 1);
  gl.Enable(GL_LIGHT1);
  vec4(gl.Lightfv, GL_LIGHT1, GL_POSITION, -1, 0, 1, 0);
  vec4(gl.Lightfv, GL_LIGHT1, GL_DIFFUSE, 0, 0, 1, 1);
  gl.Viewport(16, 0, 16, kSize);
  bumpyGrid(gl);
  // Popped under another modelview: the light comes back where it was.
  gl.PushMatrix();
  gl.Rotatef(50, 1, 0, 0);
  gl.PopAttrib();
  gl.PopMatrix();
  gl.Viewport(32, 0, 16, kSize);
  bumpyGrid(gl);
  gl.PushAttrib(GL_ENABLE_BIT);
  gl.Disable(GL_LIGHTING);
  gl.Color3f(0.9f, 0.9f, 0.2f);
  gl.Viewport(48, 0, 16, kSize / 2);
  bumpyGrid(gl);
  gl.PopAttrib();
  gl.Viewport(48, kSize / 2, 16, kSize / 2);
  bumpyGrid(gl);
  gl.Disable(GL_LIGHTING);
}

// Viewport and scissor box pushed before the application ever set them.
void viewportAndScissorNeverSet(const SceneGL& gl) {
  gl.ClearColor(0.1f, 0.15f, 0.2f, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.PushAttrib(GL_VIEWPORT_BIT | GL_SCISSOR_BIT);
  gl.Viewport(0, 0, kSize / 2, kSize / 2);
  gl.Enable(GL_SCISSOR_TEST);
  gl.Scissor(4, 4, 20, 20);
  gl.Color3f(0.9f, 0.2f, 0.1f);
  quad(gl, -1, -1, 1, 1);
  gl.PopAttrib();
  gl.Color3f(0.2f, 0.3f, 0.9f);
  quad(gl, -0.25f, -0.25f, 0.25f, 0.25f);
  gl.Color3f(0.3f, 0.9f, 0.3f);
  quad(gl, 0.5f, 0.5f, 1, 1);  // outside the pushed scissor box
}

// The same once the application has set them.
void viewportAndScissorSet(const SceneGL& gl) {
  gl.ClearColor(0.1f, 0.15f, 0.2f, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.Viewport(8, 8, 48, 48);
  gl.Scissor(0, 0, 40, 64);
  gl.Enable(GL_SCISSOR_TEST);
  gl.PushAttrib(GL_VIEWPORT_BIT | GL_SCISSOR_BIT);
  gl.Viewport(0, 0, 20, 20);
  gl.Scissor(30, 30, 30, 30);
  gl.Disable(GL_SCISSOR_TEST);
  gl.Color3f(0.9f, 0.2f, 0.1f);
  quad(gl, -1, -1, 1, 1);
  gl.PopAttrib();
  gl.Color3f(0.2f, 0.3f, 0.9f);
  quad(gl, -0.8f, -0.8f, 0.8f, 0.8f);
  gl.Disable(GL_SCISSOR_TEST);
}

// Depth function, write mask and test.
void depthBuffer(const SceneGL& gl) {
  gl.ClearDepth(1);
  begin(gl);
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LESS);
  gl.Color3f(0.9f, 0.2f, 0.1f);
  quad(gl, -0.9f, -0.9f, 0.3f, 0.3f, 0.0f);
  gl.PushAttrib(GL_DEPTH_BUFFER_BIT);
  gl.DepthFunc(GL_GREATER);
  gl.DepthMask(GL_FALSE);
  gl.Color3f(0.2f, 0.9f, 0.3f);
  quad(gl, -0.6f, -0.6f, 0.6f, 0.6f, 0.5f);  // passes only where it is farther
  gl.Disable(GL_DEPTH_TEST);
  gl.PopAttrib();
  gl.Color3f(0.2f, 0.3f, 0.9f);
  quad(gl, -0.3f, -0.3f, 0.9f, 0.9f, 0.2f);  // hidden behind the first quad
  gl.Color3f(0.9f, 0.9f, 0.2f);
  quad(gl, 0.4f, -0.9f, 0.9f, -0.4f, -0.5f);  // writes its depth again
  gl.Color3f(0.9f, 0.2f, 0.9f);
  quad(gl, 0.5f, -0.8f, 0.8f, -0.5f, -0.2f);  // so this one is hidden
  gl.Disable(GL_DEPTH_TEST);
}

// Fog: mode, range, colour and its enable.
void fog(const SceneGL& gl) {
  begin(gl);
  gl.Enable(GL_FOG);
  gl.Fogi(GL_FOG_MODE, GL_LINEAR);
  gl.Fogf(GL_FOG_START, 0);
  gl.Fogf(GL_FOG_END, 1);
  const GLfloat grey[4] = {0.6f, 0.6f, 0.6f, 1}, red[4] = {0.9f, 0.1f, 0.1f, 1};
  gl.Fogfv(GL_FOG_COLOR, grey);
  gl.Color3f(0.1f, 0.3f, 0.9f);
  quad(gl, -0.9f, -0.9f, -0.1f, 0.9f, -0.3f);
  gl.PushAttrib(GL_FOG_BIT);
  gl.Fogfv(GL_FOG_COLOR, red);
  gl.Fogi(GL_FOG_MODE, GL_EXP);
  gl.Fogf(GL_FOG_DENSITY, 2);
  gl.Color3f(0.1f, 0.9f, 0.3f);
  quad(gl, 0.1f, 0.1f, 0.9f, 0.9f, -0.5f);
  gl.Disable(GL_FOG);
  gl.PopAttrib();
  gl.Color3f(0.1f, 0.9f, 0.3f);
  quad(gl, 0.1f, -0.9f, 0.9f, -0.1f, -0.6f);
  gl.Disable(GL_FOG);
}

// Matrix mode and clip planes; the plane restored is the one in eye
// coordinates, whatever modelview is in force at the pop.
void transform(const SceneGL& gl) {
  begin(gl);
  gl.MatrixMode(GL_PROJECTION);
  gl.Ortho(-1.5, 1.5, -1.5, 1.5, -1, 1);
  gl.MatrixMode(GL_MODELVIEW);
  gl.PushMatrix();
  gl.Rotatef(30, 0, 0, 1);
  const GLdouble diagonal[4] = {1, 0, 0, 0.2};
  gl.ClipPlane(GL_CLIP_PLANE0, diagonal);
  gl.PopMatrix();
  gl.Enable(GL_CLIP_PLANE0);
  gl.Color3f(0.9f, 0.3f, 0.1f);
  quad(gl, -1, -1, 0, 0);
  gl.PushAttrib(GL_TRANSFORM_BIT);
  const GLdouble upper[4] = {0, 1, 0, 0};
  gl.ClipPlane(GL_CLIP_PLANE0, upper);
  gl.Enable(GL_CLIP_PLANE1);
  const GLdouble left[4] = {-1, 0, 0, 0.5};
  gl.ClipPlane(GL_CLIP_PLANE1, left);
  // The modelview is not in the group: the pop restores the planes under it.
  gl.Translatef(0.2f, 0, 0);
  gl.MatrixMode(GL_PROJECTION);
  gl.Color3f(0.2f, 0.9f, 0.3f);
  quad(gl, -1, 0, 1, 1);
  gl.PopAttrib();
  // The reference draws with a popped plane only once the plane's enable
  // changes (Mesa's desktop GL keeps the plane it had derived); toggling it
  // changes nothing else.
  gl.Disable(GL_CLIP_PLANE0);
  gl.Enable(GL_CLIP_PLANE0);
  // Back in the modelview mode: this moves the quad, not the projection.
  gl.Translatef(0, -0.1f, 0);
  gl.Color3f(0.2f, 0.3f, 0.9f);
  quad(gl, -1.2f, -0.2f, 1, 1);
  gl.LoadIdentity();
  gl.Disable(GL_CLIP_PLANE0);
  gl.Disable(GL_CLIP_PLANE1);
}

// Cull face, front face and polygon offset fill.
void polygon(const SceneGL& gl) {
  begin(gl);
  gl.Enable(GL_CULL_FACE);
  gl.CullFace(GL_BACK);
  gl.FrontFace(GL_CCW);
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LESS);
  gl.Color3f(0.9f, 0.3f, 0.1f);
  triangle(gl, -0.6f, 0.55f, true);
  triangle(gl, 0.0f, 0.55f, false);
  quad(gl, -0.9f, -0.9f, -0.1f, -0.1f, 0.1f);
  gl.PushAttrib(GL_POLYGON_BIT);
  gl.CullFace(GL_FRONT);
  gl.FrontFace(GL_CW);
  gl.Enable(GL_POLYGON_OFFSET_FILL);
  gl.PolygonOffset(-1, -4);
  gl.Color3f(0.2f, 0.9f, 0.3f);
  triangle(gl, 0.6f, 0.55f, true);
  quad(gl, -0.9f, -0.9f, -0.5f, -0.5f, 0.1f);  // pulled in front of the coplanar quad
  gl.Disable(GL_CULL_FACE);
  gl.PopAttrib();
  gl.Color3f(0.2f, 0.3f, 0.9f);
  triangle(gl, -0.6f, 0.1f, true);
  triangle(gl, 0.0f, 0.1f, false);
  quad(gl, -0.5f, -0.5f, -0.1f, -0.1f, 0.1f);  // coplanar, no longer pulled: hidden
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
}

// Fixed-function client arrays re-pointed inside a client push, from
// client memory and from a buffer object.
const GLfloat kLeft[] = {-0.9f, -0.9f, -0.3f, -0.9f, -0.3f, -0.3f, -0.9f, -0.9f, -0.3f, -0.3f, -0.9f, -0.3f};
const GLfloat kRight[] = {0.3f, -0.9f, 0.9f, -0.9f, 0.9f, -0.3f, 0.3f, -0.9f, 0.9f, -0.3f, 0.3f, -0.3f};
const GLfloat kWarm[] = {0.9f, 0.2f, 0.1f, 0.9f, 0.6f, 0.1f, 0.8f, 0.8f, 0.2f,
                         0.9f, 0.2f, 0.1f, 0.8f, 0.8f, 0.2f, 0.7f, 0.3f, 0.6f};
const GLubyte kCool[] = {20, 60, 230, 255, 40, 200, 220, 255, 30, 220, 90, 255,
                         20, 60, 230, 255, 30, 220, 90, 255, 120, 40, 200, 255};

void rePointedArrays(const SceneGL& gl, bool fromBuffer) {
  begin(gl);
  GLuint buffer = 0;
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_COLOR_ARRAY);
  if (fromBuffer) {
    std::vector<GLfloat> data(kLeft, kLeft + 12);
    data.insert(data.end(), kWarm, kWarm + 18);
    gl.GenBuffers(1, &buffer);
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(GLfloat)), data.data(), GL_STATIC_DRAW);
    gl.VertexPointer(2, GL_FLOAT, 0, nullptr);
    gl.ColorPointer(3, GL_FLOAT, 0, reinterpret_cast<const void*>(12 * sizeof(GLfloat)));
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  } else {
    gl.VertexPointer(2, GL_FLOAT, 0, kLeft);
    gl.ColorPointer(3, GL_FLOAT, 0, kWarm);
  }
  gl.DrawArrays(GL_TRIANGLES, 0, 6);
  gl.PushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  gl.VertexPointer(2, GL_FLOAT, 0, kRight);
  gl.ColorPointer(4, GL_UNSIGNED_BYTE, 0, kCool);
  gl.DrawArrays(GL_TRIANGLES, 0, 6);
  gl.PopClientAttrib();
  gl.Translatef(0.6f, 1.2f, 0);
  gl.DrawArrays(GL_TRIANGLES, 0, 6);
  gl.PushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  gl.DisableClientState(GL_COLOR_ARRAY);
  gl.PopClientAttrib();
  gl.Translatef(-0.6f, 0, 0);
  gl.DrawArrays(GL_TRIANGLES, 0, 6);  // colours on again
  gl.LoadIdentity();
  gl.DisableClientState(GL_VERTEX_ARRAY);
  gl.DisableClientState(GL_COLOR_ARRAY);
  if (buffer) gl.DeleteBuffers(1, &buffer);
}

void clientArrays(const SceneGL& gl) { rePointedArrays(gl, false); }
void bufferArrays(const SceneGL& gl) { rePointedArrays(gl, true); }

// Generic attributes of an application program, re-pointed inside a
// client push: on ES 2.0 the pop gives them back as pointer calls.
void genericAttributes(const SceneGL& gl) {
  begin(gl);
  const char* vertex = R"glsl(#version 110
attribute vec2 position;
attribute vec3 colour;
uniform vec4 shift;
varying vec3 tint;
void main()
{
    tint = colour;
    gl_Position = vec4(position + shift.xy, 0.0, 1.0);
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
  const GLint shift = gl.GetUniformLocation(program, "shift");
  gl.EnableVertexAttribArray(10);
  gl.EnableVertexAttribArray(11);
  gl.VertexAttribPointer(10, 2, GL_FLOAT, GL_FALSE, 0, kLeft);
  gl.VertexAttribPointer(11, 3, GL_FLOAT, GL_FALSE, 0, kWarm);
  gl.Uniform4f(shift, 0, 0, 0, 0);
  gl.DrawArrays(GL_TRIANGLES, 0, 6);
  gl.PushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  gl.VertexAttribPointer(10, 2, GL_FLOAT, GL_FALSE, 0, kRight);
  gl.VertexAttribPointer(11, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, kCool);
  gl.DrawArrays(GL_TRIANGLES, 0, 6);
  gl.PopClientAttrib();
  gl.Uniform4f(shift, 0.6f, 1.2f, 0, 0);
  gl.DrawArrays(GL_TRIANGLES, 0, 6);
  gl.DisableVertexAttribArray(10);
  gl.DisableVertexAttribArray(11);
  gl.UseProgram(0);
  gl.DeleteProgram(program);
}

// Sub-images of a texture: one read from the middle of a wider image inside
// a client push of the pixel store, then, after the pop, tight 2 x 2 ones,
// which must be read without the row length and skips again: RGBA bytes
// the driver reads, reversed BGRA words the emulator converts row by row.
void subImagesAfterAPixelStorePop(const SceneGL& gl) {
  begin(gl);
  const GLuint texture = checkerTexture(gl, GL_RGBA);
  // Each source holds its own texels first, then other bytes: rows read
  // with a stale row length and skips take those.
  std::vector<GLubyte> wide(5 * 3 * 4, 200);
  for (std::size_t p = 0; p < wide.size(); p += 4) wide[p] = 250, wide[p + 1] = 210, wide[p + 2] = 20;
  std::vector<GLubyte> tightRGBA(8 * 8 * 4, 255), tightBGRA(8 * 8 * 4, 255);
  const GLubyte rgba[16] = {20, 200, 60, 255, 200, 30, 200, 255, 40, 40, 240, 255, 240, 140, 20, 255};
  std::copy(rgba, rgba + 16, tightRGBA.begin());
  const GLubyte bgra[16] = {220, 30, 30, 255, 30, 220, 30, 255, 30, 30, 220, 255, 120, 120, 10, 255};
  std::copy(bgra, bgra + 16, tightBGRA.begin());

  gl.PushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 5);
  gl.PixelStorei(GL_UNPACK_SKIP_ROWS, 1);
  gl.PixelStorei(GL_UNPACK_SKIP_PIXELS, 2);
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 3, 2, GL_RGBA, GL_UNSIGNED_BYTE, wide.data());
  gl.PopClientAttrib();
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 5, 5, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, tightRGBA.data());
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 1, 5, 2, 2, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, tightBGRA.data());

  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  texturedSquare(gl);
  gl.Disable(GL_TEXTURE_2D);
  gl.DeleteTextures(1, &texture);
}

// Every group pushed and popped around changes of many of them: the pop
// re-issues all nineteen, and the driver sees nothing it cannot take.
void allGroups(const SceneGL& gl) {
  begin(gl);
  gl.Color3f(0.9f, 0.3f, 0.1f);
  quad(gl, -0.9f, -0.9f, -0.1f, -0.1f);
  gl.PushAttrib(GL_ALL_ATTRIB_BITS);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_ONE, GL_ONE);
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_NEVER);
  gl.Enable(GL_CULL_FACE);
  gl.CullFace(GL_FRONT_AND_BACK);
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_FOG);
  gl.Viewport(0, 0, 8, 8);
  gl.Enable(GL_SCISSOR_TEST);
  gl.Scissor(0, 0, 1, 1);
  gl.ClearColor(1, 1, 1, 1);
  gl.ShadeModel(GL_FLAT);
  gl.PopAttrib();
  gl.Color3f(0.2f, 0.9f, 0.3f);
  quad(gl, 0.1f, -0.9f, 0.9f, -0.1f);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.Color3f(0.2f, 0.3f, 0.9f);
  quad(gl, -0.5f, 0.1f, 0.5f, 0.9f);
}

struct Scene {
  const char* name;
  void (*draw)(const SceneGL&);
};

// The point size: a row of points of size 8 inside the push, one of the
// size set before it (6) after the pop.
void pointSize(const SceneGL& gl) {
  begin(gl);
  auto row = [&](float y) {
    gl.Begin(GL_POINTS);
    for (int i = 0; i < 6; ++i) gl.Vertex2f(-0.8125f + 0.3125f * float(i), y);
    gl.End();
  };
  gl.PointSize(6);
  gl.PushAttrib(GL_POINT_BIT);
  gl.PointSize(8);
  gl.Color3f(0.9f, 0.6f, 0.2f);
  row(0.5f);
  gl.PopAttrib();
  gl.Color3f(0.2f, 0.7f, 0.9f);
  row(-0.5f);
}

// The sprite origin: checkered sprites of size 16 at pixel corners (each
// texel 2 x 2 pixels), a row inside the push with the origin at the upper
// left, where the checker comes out the other way round, and one after the
// pop with the lower left set before it.
void pointSpriteOrigin(const SceneGL& gl) {
  begin(gl);
  const auto pointParameteri = function(gl, &zglPointParameteri, "glPointParameteri");
  checkerTexture(gl, GL_RGBA);
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE);
  gl.Enable(GL_POINT_SPRITE);
  gl.PointSize(16);
  gl.Color3f(1, 1, 1);
  auto row = [&](float y) {
    gl.Begin(GL_POINTS);
    for (int i = 0; i < 3; ++i) gl.Vertex2f(-0.5f + 0.5f * float(i), y);
    gl.End();
  };
  pointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, GL_LOWER_LEFT);
  gl.PushAttrib(GL_POINT_BIT);
  pointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, GL_UPPER_LEFT);
  row(0.5f);
  gl.PopAttrib();
  row(-0.5f);
}

const Scene kScenes[] = {
    {"EnableAndColorBuffer", &enableAndColorBuffer},
    {"LightingAndEnable", &lightingAndEnable},
    {"ViewportAndScissorNeverSet", &viewportAndScissorNeverSet},
    {"ViewportAndScissorSet", &viewportAndScissorSet},
    {"DepthBuffer", &depthBuffer},
    {"Fog", &fog},
    {"Transform", &transform},
    {"Polygon", &polygon},
    {"ClientArraysInClientMemory", &clientArrays},
    {"ClientArraysFromABuffer", &bufferArrays},
    {"GenericAttributes", &genericAttributes},
    {"SubImagesAfterAPixelStorePop", &subImagesAfterAPixelStorePop},
    {"AllGroups", &allGroups},
    {"PointSize", &pointSize},
    {"PointSpriteOrigin", &pointSpriteOrigin},
};

class AttribStackScenesOnMesa : public ::testing::TestWithParam<Scene> {};

TEST_P(AttribStackScenesOnMesa, ZorvelOnES2DrawsWhatDesktopGLDraws) {
  const Scene& scene = GetParam();
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  const std::vector<unsigned char> reference = desktopPicture(kSize, scene.draw, referenceError);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  ASSERT_EQ(referenceError, GLenum(GL_NO_ERROR)) << "the reference scene itself is faulty";
  const std::vector<unsigned char> emulated = zorvelPicture(kSize, scene.draw, error);
  ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));

  // The scene covers a good part of the picture, so that agreeing means something.
  std::vector<unsigned char> cleared(reference.size());
  for (std::size_t p = 0; p < cleared.size(); p += 4)
    cleared[p] = 26, cleared[p + 1] = 38, cleared[p + 2] = 51, cleared[p + 3] = 255;
  EXPECT_GT(compare(reference, cleared, 4).pixelsBeyond, kSize * kSize / 16);
  const PictureDifference d = compare(reference, emulated, 3);
  if (std::getenv("ZORVEL_SCENE_REPORT"))
    std::printf("%s: largest %d, %d pixels beyond\n", scene.name, d.largest, d.pixelsBeyond);
  if (std::getenv("ZORVEL_SCENE_DUMP")) {
    for (int y = kSize - 2; y >= 0; y -= 2) {
      for (const std::vector<unsigned char>* pic : {&reference, &emulated}) {
        for (int x = 0; x < kSize; x += 2) {
          const unsigned char* p = &(*pic)[std::size_t((y * kSize + x) * 4)];
          const int r = p[0], g = p[1], b = p[2];
          std::putchar(r > 150 && g < 150 && b < 150 ? 'R' : g > 150 && r < 150 ? 'G' : b > 150 && r < 150 ? 'B' : r < 60 && g < 60 ? '.' : '?');
        }
        std::printf("   ");
      }
      std::printf("\n");
    }
  }
  EXPECT_LE(d.pixelsBeyond, kSize * kSize / 100) << "largest difference " << d.largest;
  EXPECT_LE(d.largest, 64) << d.pixelsBeyond << " pixels beyond the tolerance";
}

INSTANTIATE_TEST_SUITE_P(PushAndPop, AttribStackScenesOnMesa, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
