// Desktop programs' own GLSL drawn twice: through Zorvel on Mesa's strict
// ES 2.0 driver, where the fixed-function emulator rewrites the texts, binds
// its attributes, feeds the fixed-function uniforms and adds the alpha test,
// and through Mesa's own desktop GL compatibility context running the same
// texts. The pictures agree within a small tolerance, and the emulated path
// leaves no GL error behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <zorvel/zorvel.h>

#include "DriverLineCapture.h"
#include "EglFixture.h"
#include "GuardedPages.h"
#include "ScenePictures.h"
#include "log/logging.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

// The scene's functions, program functions among them.
typedef SceneGL GL;

std::string shaderLog(const GL& gl, GLuint shader) {
  char text[2048] = {};
  GLsizei length = 0;
  gl.GetShaderInfoLog(shader, sizeof text, &length, text);
  return std::string(text, std::size_t(length > 0 ? length : 0));
}

// A compiled shader of `text`, handed with its length where one is given.
GLuint compile(const GL& gl, GLenum type, const char* text, GLint length = -1) {
  const GLuint shader = gl.CreateShader(type);
  gl.ShaderSource(shader, 1, &text, length < 0 ? nullptr : &length);
  gl.CompileShader(shader);
  GLint compiled = 0;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  EXPECT_TRUE(compiled) << shaderLog(gl, shader) << "\n" << text;
  return shader;
}

// A linked and bound program of the two texts; `bind` runs before the link.
template <class Bind>
GLuint program(const GL& gl, const char* vertex, const char* fragment, Bind bind) {
  const GLuint p = gl.CreateProgram();
  gl.AttachShader(p, compile(gl, GL_VERTEX_SHADER, vertex));
  gl.AttachShader(p, compile(gl, GL_FRAGMENT_SHADER, fragment));
  bind(p);
  gl.LinkProgram(p);
  GLint linked = 0;
  gl.GetProgramiv(p, GL_LINK_STATUS, &linked);
  char text[2048] = {};
  GLsizei length = 0;
  gl.GetProgramInfoLog(p, sizeof text, &length, text);
  EXPECT_TRUE(linked) << text;
  gl.UseProgram(p);
  return p;
}
GLuint program(const GL& gl, const char* vertex, const char* fragment) {
  return program(gl, vertex, fragment, [](GLuint) {});
}

// A linked and bound program of one shader, or of none where `text` is
// null: desktop GL draws it with the fixed-function stages it lacks.
GLuint partialProgram(const GL& gl, GLenum type, const char* shader) {
  const GLuint p = gl.CreateProgram();
  if (shader) gl.AttachShader(p, compile(gl, type, shader));
  gl.LinkProgram(p);
  GLint linked = 0;
  gl.GetProgramiv(p, GL_LINK_STATUS, &linked);
  char text[2048] = {};
  GLsizei length = 0;
  gl.GetProgramInfoLog(p, sizeof text, &length, text);
  EXPECT_TRUE(linked) << text;
  gl.UseProgram(p);
  return p;
}
GLuint vertexOnlyProgram(const GL& gl, const char* vertex) { return partialProgram(gl, GL_VERTEX_SHADER, vertex); }

// ---- Geometry ------------------------------------------------------------------------------

void quad(const GL& gl, float x0, float y0, float x1, float y1) {
  gl.Begin(GL_QUADS);
  gl.TexCoord2f(0, 0);
  gl.Vertex2f(x0, y0);
  gl.TexCoord2f(1, 0);
  gl.Vertex2f(x1, y0);
  gl.TexCoord2f(1, 1);
  gl.Vertex2f(x1, y1);
  gl.TexCoord2f(0, 1);
  gl.Vertex2f(x0, y1);
  gl.End();
}

void colouredTriangle(const GL& gl) {
  gl.Begin(GL_TRIANGLES);
  gl.Color3f(1, 0.2f, 0.1f);
  gl.Vertex2f(-0.8f, -0.7f);
  gl.Color3f(0.1f, 0.9f, 0.2f);
  gl.Vertex2f(0.8f, -0.6f);
  gl.Color3f(0.2f, 0.3f, 1);
  gl.Vertex2f(0.0f, 0.9f);
  gl.End();
}

// ---- Scenes ------------------------------------------------------------------------------------

const char* const kFtransformVertex = R"glsl(#version 110
void main()
{
    gl_FrontColor = gl_Color;
    gl_Position = ftransform();
}
)glsl";
const char* const kColourFragment = R"glsl(#version 110
void main()
{
    gl_FragColor = gl_Color;
}
)glsl";

void ftransformColours(const GL& gl) {
  program(gl, kFtransformVertex, kColourFragment);
  gl.Rotatef(30, 0, 0, 1);
  colouredTriangle(gl);
}

void version120Texture(const GL& gl) {
  const char* vertex = R"glsl(#version 120
varying vec2 uv;
void main()
{
    uv = gl_MultiTexCoord0.xy;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
)glsl";
  const char* fragment = R"glsl(#version 120
uniform sampler2D image;
uniform vec4 tint;
varying vec2 uv;
void main()
{
    gl_FragColor = texture2D(image, uv) * tint;
}
)glsl";
  checkerTexture(gl, GL_RGBA);
  const GLuint p = program(gl, vertex, fragment);
  gl.Uniform1i(gl.GetUniformLocation(p, "image"), 0);
  gl.Uniform4f(gl.GetUniformLocation(p, "tint"), 1.0f, 0.8f, 0.6f, 1.0f);
  gl.MatrixMode(GL_PROJECTION);
  gl.Ortho(-2, 2, -2, 2, -1, 1);
  gl.MatrixMode(GL_MODELVIEW);
  gl.Translatef(0.3f, -0.2f, 0);
  quad(gl, -1.5f, -1.5f, 1.2f, 1.4f);
}

// Alpha 0 left of the middle, 1 right of it, decided by the shader.
const char* const kHalvesVertex = R"glsl(#version 110
varying vec2 pos;
void main()
{
    pos = gl_Vertex.xy;
    gl_FrontColor = gl_Color;
    gl_Position = ftransform();
}
)glsl";
const char* const kHalvesFragment = R"glsl(#version 110
varying vec2 pos;
void main()
{
    gl_FragColor = vec4(gl_Color.rgb, step(0.0, pos.x));
}
)glsl";

template <GLenum func>
void alphaHalves(const GL& gl) {
  program(gl, kHalvesVertex, kHalvesFragment);
  gl.Enable(GL_ALPHA_TEST);
  gl.AlphaFunc(func, func == GL_EQUAL || func == GL_NOTEQUAL ? 1.0f : 0.5f);
  gl.Color3f(0.9f, 0.8f, 0.2f);
  quad(gl, -0.9f, -0.9f, 0.9f, 0.9f);
}

// An early return in main: its fragments are tested as well.
void alphaAfterEarlyReturn(const GL& gl) {
  const char* fragment = R"glsl(#version 110
varying vec2 pos;
void main()
{
    if (pos.y > 0.0) {
        gl_FragColor = vec4(1.0, 0.3, 0.2, step(0.0, pos.x));
        return;
    }
    gl_FragColor = vec4(gl_Color.rgb, step(0.0, pos.x));
}
)glsl";
  program(gl, kHalvesVertex, fragment);
  gl.Enable(GL_ALPHA_TEST);
  gl.AlphaFunc(GL_GREATER, 0.5f);
  gl.Color3f(0.2f, 0.8f, 0.9f);
  quad(gl, -0.9f, -0.9f, 0.9f, 0.9f);
}

// A text whose last line a backslash continues, with no newline after it:
// the test added after the text still stands on its own lines.
void alphaAfterContinuedLastLine(const GL& gl) {
  const char* fragment =
      "#version 110\nvarying vec2 pos;\nvoid main()\n{\n    gl_FragColor = vec4(gl_Color.rgb, step(0.0, pos.x));\n}\n"
      "#define UNUSED \\";
  program(gl, kHalvesVertex, fragment);
  gl.Enable(GL_ALPHA_TEST);
  gl.AlphaFunc(GL_GREATER, 0.5f);
  gl.Color3f(0.4f, 0.9f, 0.5f);
  quad(gl, -0.9f, -0.9f, 0.9f, 0.9f);
}

// Uniforms set while the program is drawn through its alpha-test instance
// reach the draws that follow; switching the test off draws the program
// itself with the same values.
void uniformsWhileTested(const GL& gl) {
  const char* fragment = R"glsl(#version 110
uniform vec4 tint;
varying vec2 pos;
void main()
{
    gl_FragColor = vec4(tint.rgb, step(0.0, pos.x));
}
)glsl";
  const GLuint p = program(gl, kHalvesVertex, fragment);
  const GLint tint = gl.GetUniformLocation(p, "tint");
  gl.Uniform4f(tint, 0.9f, 0.1f, 0.1f, 1);
  gl.Enable(GL_ALPHA_TEST);
  gl.AlphaFunc(GL_GREATER, 0.5f);
  quad(gl, -0.9f, 0.1f, 0.9f, 0.9f);
  const float green[4] = {0.1f, 0.9f, 0.3f, 1};
  gl.Uniform4fv(tint, 1, green);
  quad(gl, -0.9f, -0.4f, 0.9f, 0.0f);
  gl.AlphaFunc(GL_LESS, 0.5f);
  gl.Uniform4f(tint, 0.2f, 0.3f, 1.0f, 1);
  quad(gl, -0.9f, -0.9f, 0.9f, -0.5f);
  gl.Disable(GL_ALPHA_TEST);
  quad(gl, -0.3f, -0.3f, 0.3f, 0.3f);
}

void normals(const GL& gl) {
  const char* vertex = R"glsl(#version 110
varying vec3 normal;
varying vec4 eye;
void main()
{
    normal = normalize(gl_NormalMatrix * gl_Normal);
    eye = gl_ModelViewMatrix * gl_Vertex;
    gl_Position = gl_ProjectionMatrix * eye;
}
)glsl";
  const char* fragment = R"glsl(#version 110
varying vec3 normal;
varying vec4 eye;
void main()
{
    gl_FragColor = vec4(normal * 0.5 + 0.5, 1.0) * (0.7 + 0.3 * eye.x);
}
)glsl";
  program(gl, vertex, fragment);
  gl.Rotatef(25, 0.3f, 0.2f, 1);
  gl.Scalef(1.2f, 0.7f, 1.5f);
  const int n = 6;
  gl.Begin(GL_QUADS);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const int corners[4][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
      for (const auto& c : corners) {
        const float x = -0.8f + 1.6f * float(c[0]) / n, y = -0.8f + 1.6f * float(c[1]) / n;
        const float length = std::sqrt(x * x + y * y + 1.0f);
        gl.Normal3f(x / length, y / length, 1.0f / length);
        gl.Vertex2f(x, y);
      }
    }
  gl.End();
}

void textureMatrix(const GL& gl) {
  const char* vertex = R"glsl(#version 110
varying vec2 uv;
void main()
{
    uv = (gl_TextureMatrix[0] * gl_MultiTexCoord0).xy;
    gl_Position = ftransform();
}
)glsl";
  const char* fragment = R"glsl(#version 110
uniform sampler2D image;
varying vec2 uv;
void main()
{
    gl_FragColor = texture2D(image, uv);
}
)glsl";
  checkerTexture(gl, GL_RGBA);
  const GLuint p = program(gl, vertex, fragment);
  gl.Uniform1i(gl.GetUniformLocation(p, "image"), 0);
  gl.MatrixMode(GL_TEXTURE);
  gl.Rotatef(20, 0, 0, 1);
  gl.Scalef(2.0f, 1.5f, 1);
  gl.MatrixMode(GL_MODELVIEW);
  quad(gl, -0.8f, -0.8f, 0.8f, 0.8f);
}

// An attribute of the application's own, on an index the emulator leaves
// free, beside the built-in position and colour.
void genericAttribute(const GL& gl) {
  const char* vertex = R"glsl(#version 110
attribute vec4 tint;
varying vec4 colour;
void main()
{
    colour = tint * gl_Color;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
)glsl";
  const char* fragment = R"glsl(#version 110
varying vec4 colour;
void main()
{
    gl_FragColor = colour;
}
)glsl";
  program(gl, vertex, fragment, [&](GLuint p) { gl.BindAttribLocation(p, 7, "tint"); });
  gl.Begin(GL_TRIANGLES);
  gl.VertexAttrib4f(7, 1, 1, 0.2f, 1);
  gl.Color3f(0.9f, 0.4f, 1);
  gl.Vertex2f(-0.9f, -0.8f);
  gl.VertexAttrib4f(7, 0.2f, 1, 1, 1);
  gl.Vertex2f(0.9f, -0.8f);
  gl.VertexAttrib4f(7, 1, 0.3f, 1, 1);
  gl.Color3f(1, 1, 0.5f);
  gl.Vertex2f(0.1f, 0.9f);
  gl.End();
}

// A coloured triangle through a fragment text of `directives` and a main
// that tints the colour.
void tintedAfterDirectives(const GL& gl, const char* directives) {
  const std::string fragment =
      std::string(directives) + "void main()\n{\n    gl_FragColor = gl_Color * vec4(0.5, 1.0, 0.8, 1.0);\n}\n";
  program(gl, kFtransformVertex, fragment.c_str());
  colouredTriangle(gl);
}

void extensionLine(const GL& gl) {
  tintedAfterDirectives(gl, R"glsl(#version 110
// The extension is only named: the line must stand before any declaration.
#extension GL_OES_standard_derivatives : enable
)glsl");
}

// The version line and an extension line, which the rewriting takes out of
// the text (and the extension into the header), each with a comment that
// runs on over the next line: a comment, in the header and in the text.
void directivesWithCommentsOverLines(const GL& gl) {
  tintedAfterDirectives(gl, R"glsl(#version 110 /* the version, with a comment
that goes on */
#ifndef GL_FRAGMENT_PRECISION_HIGH /* and the group's,
over two lines */
#extension GL_OES_standard_derivatives : enable
#endif
)glsl");
}

// Directives whose lines begin with a comment, on the line or over lines
// before it: extension lines, and a group whose condition leaves out a
// line that requires an extension no driver has, which must move whole.
void directivesAfterComments(const GL& gl) {
  tintedAfterDirectives(gl, R"glsl(#version 110
/* the derivatives */ #extension GL_OES_standard_derivatives : enable
/* rectangles,
   named only */ #extension GL_ARB_texture_rectangle : enable
/* no driver has it */ #ifdef GL_ZORVEL_no_such_extension
#extension GL_ZORVEL_no_such_extension : require
#endif
)glsl");
}

// A text handed with its length that holds a NUL: GL's compilers read a
// text to its first NUL, so what follows (here an extension no driver has,
// required) is no part of it.
void textToItsFirstNul(const GL& gl) {
  static const char fragment[] =
      "#version 110\nvoid main()\n{\n    gl_FragColor = gl_Color;\n}\n\0\n"
      "#extension GL_ZORVEL_no_such_extension : require\n";
  const GLuint p = gl.CreateProgram();
  gl.AttachShader(p, compile(gl, GL_VERTEX_SHADER, kFtransformVertex));
  gl.AttachShader(p, compile(gl, GL_FRAGMENT_SHADER, fragment, GLint(sizeof fragment - 1)));
  gl.LinkProgram(p);
  gl.UseProgram(p);
  colouredTriangle(gl);
}

// Client arrays drawn with the fixed function, with the application's
// program, and with the fixed function again, nothing changed in between:
// the last draw is the fixed function's.
void fixedFunctionAfterProgram(const GL& gl) {
  static const float positions[] = {-0.9f, -0.9f, 0.9f, -0.9f, 0.0f, 0.9f};
  static const float colours[] = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1};
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_COLOR_ARRAY);
  gl.VertexPointer(2, GL_FLOAT, 0, positions);
  gl.ColorPointer(4, GL_FLOAT, 0, colours);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  const char* fragment = "#version 110\nvoid main() { gl_FragColor = vec4(1.0) - gl_Color; }\n";
  program(gl, kFtransformVertex, fragment);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.UseProgram(0);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.DisableClientState(GL_VERTEX_ARRAY);
  gl.DisableClientState(GL_COLOR_ARRAY);
}

// Positions from an array, every other input from the current values: the
// colour given by glColor4f, the normal by glNormal3f, each changed between
// two draws.
void currentValuesWithArrays(const GL& gl) {
  const char* vertex = R"glsl(#version 110
varying vec4 colour;
void main()
{
    colour = gl_Color * vec4(gl_Normal * 0.5 + 0.5, 1.0);
    gl_Position = ftransform();
}
)glsl";
  const char* fragment = R"glsl(#version 110
varying vec4 colour;
void main()
{
    gl_FragColor = colour;
}
)glsl";
  static const float left[] = {-0.9f, -0.9f, -0.1f, -0.9f, -0.1f, 0.9f, -0.9f, 0.9f};
  static const float right[] = {0.1f, -0.9f, 0.9f, -0.9f, 0.9f, 0.9f, 0.1f, 0.9f};
  program(gl, vertex, fragment);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.VertexPointer(2, GL_FLOAT, 0, left);
  gl.Color4f(0.9f, 0.6f, 0.3f, 1);
  gl.Normal3f(0, 0, 1);
  gl.DrawArrays(GL_TRIANGLE_FAN, 0, 4);
  gl.VertexPointer(2, GL_FLOAT, 0, right);
  gl.Color4f(0.3f, 0.8f, 1.0f, 1);
  gl.Normal3f(0.6f, -0.8f, 0);
  gl.DrawArrays(GL_TRIANGLE_FAN, 0, 4);
  gl.DisableClientState(GL_VERTEX_ARRAY);
}

// One uniform int of both stages: ES gives ints another default precision
// in each stage, and a uniform must have the same in both.
void intUniformInBothStages(const GL& gl) {
  const char* vertex = R"glsl(#version 110
uniform int bands;
varying vec2 pos;
void main()
{
    pos = gl_Vertex.xy * float(bands);
    gl_FrontColor = gl_Color;
    gl_Position = ftransform();
}
)glsl";
  const char* fragment = R"glsl(#version 110
uniform int bands;
varying vec2 pos;
void main()
{
    float band = floor(pos.x + float(bands)) / float(2 * bands);
    gl_FragColor = vec4(gl_Color.rgb * band, 1.0);
}
)glsl";
  const GLuint p = program(gl, vertex, fragment);
  gl.Uniform1i(gl.GetUniformLocation(p, "bands"), 3);
  colouredTriangle(gl);
}

// The derivatives, which GLSL ES has only by an extension.
void derivatives(const GL& gl) {
  const char* fragment = R"glsl(#version 110
varying vec2 pos;
void main()
{
    float slope = abs(dFdx(pos.x * pos.x)) + fwidth(pos.y);
    gl_FragColor = vec4(gl_Color.rgb, 1.0) * clamp(slope * 12.0, 0.0, 1.0);
}
)glsl";
  program(gl, kHalvesVertex, fragment);
  gl.Color3f(0.9f, 0.8f, 0.4f);
  quad(gl, -0.9f, -0.9f, 0.9f, 0.9f);
}

// A fragment shader that names the colours its vertex shader does not
// write, where it does not read them: their value is undefined, but the
// program links and draws.
void unwrittenColoursRead(const GL& gl) {
  const char* vertex = R"glsl(#version 110
varying vec2 pos;
void main()
{
    pos = gl_Vertex.xy;
    gl_Position = ftransform();
}
)glsl";
  const char* fragment = R"glsl(#version 110
varying vec2 pos;
void main()
{
    if (pos.x > 2.0)
        gl_FragColor = gl_Color + gl_SecondaryColor;
    else
        gl_FragColor = vec4(0.5 + 0.5 * pos, 0.3, 1.0);
}
)glsl";
  program(gl, vertex, fragment);
  quad(gl, -0.9f, -0.9f, 0.9f, 0.9f);
}

// A fragment shader that names built-in varyings its vertex shader does
// not write, where it does not read them: the coordinate sets and the fog
// coordinate, whose values are undefined, but the program links and draws.
void unwrittenBuiltInsRead(const GL& gl) {
  const char* vertex = R"glsl(#version 110
void main()
{
    gl_FrontColor = gl_Color;
    gl_Position = ftransform();
}
)glsl";
  const char* fragment = R"glsl(#version 110
void main()
{
    if (gl_Color.r > 2.0)
        gl_FragColor = gl_TexCoord[0] + gl_TexCoord[3] + vec4(gl_FogFragCoord);
    else
        gl_FragColor = gl_Color;
}
)glsl";
  program(gl, vertex, fragment);
  colouredTriangle(gl);
}

// A vertex shader alone: its colours through the fixed-function fragment
// stage.
void vertexShaderAlone(const GL& gl) {
  vertexOnlyProgram(gl, kFtransformVertex);
  gl.Rotatef(-20, 0, 0, 1);
  colouredTriangle(gl);
}

// The fragment stage's fog from the fog coordinate the shader writes, and
// its alpha test on the alpha the shader writes.
void vertexShaderAloneWithFogAndAlphaTest(const GL& gl) {
  const char* vertex = R"glsl(#version 110
void main()
{
    gl_FrontColor = vec4(gl_Color.rgb, 0.5 + 0.5 * gl_Vertex.y);
    gl_FogFragCoord = 2.0 + 2.0 * gl_Vertex.x;
    gl_Position = ftransform();
}
)glsl";
  vertexOnlyProgram(gl, vertex);
  gl.Enable(GL_FOG);
  gl.Fogi(GL_FOG_MODE, GL_LINEAR);
  gl.Fogf(GL_FOG_START, 0.5f);
  gl.Fogf(GL_FOG_END, 4.0f);
  const float fog[4] = {0.9f, 0.9f, 1.0f, 1.0f};
  gl.Fogfv(GL_FOG_COLOR, fog);
  gl.Enable(GL_ALPHA_TEST);
  gl.AlphaFunc(GL_GREATER, 0.4f);
  gl.Color3f(0.8f, 0.2f, 0.3f);
  quad(gl, -0.9f, -0.9f, 0.9f, 0.9f);
  gl.Disable(GL_ALPHA_TEST);
  gl.Disable(GL_FOG);
}

// The colour sum adds the secondary colour the shader writes.
void vertexShaderAloneWithColourSum(const GL& gl) {
  const char* vertex = R"glsl(#version 110
void main()
{
    gl_FrontColor = gl_Color;
    gl_FrontSecondaryColor = vec4(0.0, 0.4 + 0.3 * gl_Vertex.x, 0.0, 1.0);
    gl_Position = ftransform();
}
)glsl";
  vertexOnlyProgram(gl, vertex);
  gl.Color3f(0.5f, 0.1f, 0.3f);
  quad(gl, -0.9f, 0.1f, 0.9f, 0.9f);
  gl.Enable(GL_COLOR_SUM);
  quad(gl, -0.9f, -0.9f, 0.9f, -0.1f);
  gl.Disable(GL_COLOR_SUM);
}

// A vertex shader alone that hands on the fog coordinate it reads, under
// linear fog: a band of coordinates given by glFogCoordf between glBegin
// and glEnd, one from a client array and one from an array in a buffer
// object.
void vertexShaderAloneFoggedByItsCoordinate(const GL& gl) {
  const char* vertex = R"glsl(#version 110
void main()
{
    gl_FrontColor = gl_Color;
    gl_FogFragCoord = gl_FogCoord;
    gl_Position = ftransform();
}
)glsl";
  vertexOnlyProgram(gl, vertex);
  gl.Enable(GL_FOG);
  gl.Fogi(GL_FOG_MODE, GL_LINEAR);
  gl.Fogi(GL_FOG_COORDINATE_SOURCE, GL_FOG_COORDINATE);
  gl.Fogf(GL_FOG_START, 0.0f);
  gl.Fogf(GL_FOG_END, 1.0f);
  const float fog[4] = {0.9f, 0.9f, 1.0f, 1.0f};
  gl.Fogfv(GL_FOG_COLOR, fog);
  gl.Color3f(0.8f, 0.2f, 0.3f);
  static const float coordinates[] = {0.1f, 0.9f, 0.6f, 0.3f};
  gl.Begin(GL_TRIANGLE_FAN);
  static const float immediate[] = {-0.9f, 0.4f, 0.9f, 0.4f, 0.9f, 0.9f, -0.9f, 0.9f};
  for (int v = 0; v < 4; ++v) {
    gl.FogCoordf(coordinates[v]);
    gl.Vertex2f(immediate[2 * v], immediate[2 * v + 1]);
  }
  gl.End();
  const auto fogCoordPointer = function(gl, &zglFogCoordPointer, "glFogCoordPointer");
  static const float clientBand[] = {-0.9f, -0.25f, 0.9f, -0.25f, 0.9f, 0.25f, -0.9f, 0.25f};
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_FOG_COORD_ARRAY);
  gl.VertexPointer(2, GL_FLOAT, 0, clientBand);
  fogCoordPointer(GL_FLOAT, 0, coordinates);
  gl.DrawArrays(GL_TRIANGLE_FAN, 0, 4);
  static const float bufferBand[] = {-0.9f, -0.9f, 0.9f, -0.9f, 0.9f, -0.4f, -0.9f, -0.4f};
  GLuint buffer = 0;
  gl.GenBuffers(1, &buffer);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
  gl.BufferData(GL_ARRAY_BUFFER, sizeof coordinates, coordinates, GL_STATIC_DRAW);
  fogCoordPointer(GL_FLOAT, 0, nullptr);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.VertexPointer(2, GL_FLOAT, 0, bufferBand);
  gl.DrawArrays(GL_TRIANGLE_FAN, 0, 4);
  gl.DisableClientState(GL_FOG_COORD_ARRAY);
  gl.DisableClientState(GL_VERTEX_ARRAY);
  gl.DeleteBuffers(1, &buffer);
  gl.Disable(GL_FOG);
}

// A row of points of glPointSize's size 8 from a program that writes no
// gl_PointSize (desktop GL takes glPointSize while
// GL_VERTEX_PROGRAM_POINT_SIZE is off), and a row of a program that writes
// its own size, drawn with GL_VERTEX_PROGRAM_POINT_SIZE on.
void pointsOfTheirSize(const GL& gl) {
  const char* sized = R"glsl(#version 110
void main()
{
    gl_FrontColor = gl_Color;
    gl_PointSize = 4.0;
    gl_Position = ftransform();
}
)glsl";
  gl.PointSize(8);
  program(gl, kFtransformVertex, kColourFragment);
  gl.Begin(GL_POINTS);
  for (int i = 0; i < 4; ++i) {
    gl.Color3f(0.2f * float(i), 0.9f, 1.0f - 0.2f * float(i));
    gl.Vertex2f(-0.75f + 0.5f * float(i), 0.5f);
    gl.Vertex2f(-0.75f + 0.5f * float(i), 0.0f);
  }
  gl.End();
  program(gl, sized, kColourFragment);
  gl.Enable(GL_VERTEX_PROGRAM_POINT_SIZE);
  gl.Color3f(1, 0.5f, 0.2f);
  gl.Begin(GL_POINTS);
  for (int i = 0; i < 4; ++i) gl.Vertex2f(-0.75f + 0.5f * float(i), -0.5f);
  gl.End();
  gl.Disable(GL_VERTEX_PROGRAM_POINT_SIZE);
  gl.PointSize(1);
}

// Colours a vertex shader writes beyond [0, 1], which GL clamps before the
// fragment shader halves or raises them; where the application turned the
// clamping off (glClampColor), they reach it as written.
const char* const kOverBrightVertex = R"glsl(#version 110
void main()
{
    gl_FrontColor = vec4(2.5 * gl_Color.rgb - 0.6, 1.5);
    gl_Position = ftransform();
}
)glsl";
const char* const kOverBrightFragment = R"glsl(#version 110
void main()
{
    gl_FragColor = vec4(0.5 * gl_Color.rgb + 0.25, 0.5 * gl_Color.a);
}
)glsl";

void overBrightColours(const GL& gl) {
  program(gl, kOverBrightVertex, kOverBrightFragment);
  gl.Color3f(0.9f, 0.1f, 0.5f);
  quad(gl, -0.9f, 0.1f, 0.9f, 0.9f);
  const auto clampColor = function(gl, &zglClampColor, "glClampColor");
  clampColor(GL_CLAMP_VERTEX_COLOR, GL_FALSE);
  quad(gl, -0.9f, -0.9f, 0.9f, -0.1f);
  clampColor(GL_CLAMP_VERTEX_COLOR, GL_TRUE);
}

// The same colours through the fixed-function fragment stage of a vertex
// shader alone: the secondary colour's negative red, clamped to 0, takes
// nothing from the clamped primary's.
void overBrightColoursAlone(const GL& gl) {
  const char* vertex = R"glsl(#version 110
void main()
{
    gl_FrontColor = vec4(2.5 * gl_Color.rgb, 1.0);
    gl_FrontSecondaryColor = vec4(-0.6, 0.1, 0.2, 1.0);
    gl_Position = ftransform();
}
)glsl";
  vertexOnlyProgram(gl, vertex);
  gl.Enable(GL_COLOR_SUM);
  gl.Color3f(0.5f, 0.1f, 0.2f);
  quad(gl, -0.9f, -0.9f, 0.9f, 0.9f);
  gl.Disable(GL_COLOR_SUM);
}

// A fragment shader alone reads the colour and the texture coordinates of
// the fixed-function vertex stage.
const char* const kTexturedColourFragment = R"glsl(#version 110
uniform sampler2D image;
void main()
{
    gl_FragColor = texture2D(image, gl_TexCoord[0].st) * gl_Color;
}
)glsl";

// A rectangle of four colours, facing the viewer: a fan, which desktop GL
// and the layer split alike (quads are split by either diagonal).
void shadedQuad(const GL& gl, float x0, float y0, float x1, float y1) {
  struct Corner {
    float s, t;  // also which side: 0 left or bottom, 1 right or top
    float r, g, b;
  };
  static const Corner kCorners[4] = {
      {0, 0, 1, 0.3f, 0.2f}, {1, 0, 0.2f, 1, 0.3f}, {1, 1, 0.3f, 0.4f, 1}, {0, 1, 1, 1, 0.4f}};
  gl.Normal3f(0, 0, 1);
  gl.Begin(GL_TRIANGLE_FAN);
  for (const Corner& c : kCorners) {
    gl.Color3f(c.r, c.g, c.b);
    gl.TexCoord2f(c.s, c.t);
    gl.Vertex2f(c.s > 0 ? x1 : x0, c.t > 0 ? y1 : y0);
  }
  gl.End();
}

// A fragment shader alone (by default the one above) whose sampler `image`
// reads a checker texture.
GLuint texturedColourProgram(const GL& gl, const char* fragment = kTexturedColourFragment) {
  checkerTexture(gl, GL_RGBA);
  const GLuint p = partialProgram(gl, GL_FRAGMENT_SHADER, fragment);
  gl.Uniform1i(gl.GetUniformLocation(p, "image"), 0);
  return p;
}

// Transformed geometry: the stage's position, colour and coordinates.
void fragmentShaderAlone(const GL& gl) {
  texturedColourProgram(gl);
  gl.Rotatef(-15, 0, 0, 1);
  gl.Scalef(0.9f, 1.1f, 1);
  shadedQuad(gl, -0.8f, -0.8f, 0.8f, 0.8f);
}

// One program under four vertex states, each a band: the colours as given;
// lit by a light, the colour the lit one, through the alpha test (the
// texture's translucent squares fail it); the coordinates generated from the
// position and turned by the texture matrix; the colours as given again.
void fragmentShaderAloneFollowsState(const GL& gl) {
  texturedColourProgram(gl);
  shadedQuad(gl, -0.9f, 0.5f, 0.9f, 0.9f);
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  const float position[4] = {0.5f, 0.8f, 1.0f, 0.0f}, diffuse[4] = {0.9f, 0.6f, 0.3f, 1.0f};
  gl.Lightfv(GL_LIGHT0, GL_POSITION, position);
  gl.Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
  gl.Enable(GL_ALPHA_TEST);
  gl.AlphaFunc(GL_GREATER, 0.5f);
  shadedQuad(gl, -0.9f, 0.05f, 0.9f, 0.45f);
  gl.Disable(GL_ALPHA_TEST);
  gl.Disable(GL_LIGHTING);
  const float s[4] = {1.5f, 0, 0, 0.5f}, t[4] = {0, 1.5f, 0, 0.5f};
  objectLinearCoordinates(gl, s, t);
  gl.MatrixMode(GL_TEXTURE);
  gl.Rotatef(15, 0, 0, 1);
  gl.MatrixMode(GL_MODELVIEW);
  shadedQuad(gl, -0.9f, -0.4f, 0.9f, 0.0f);
  gl.Disable(GL_TEXTURE_GEN_S);
  gl.Disable(GL_TEXTURE_GEN_T);
  gl.MatrixMode(GL_TEXTURE);
  gl.LoadIdentity();
  gl.MatrixMode(GL_MODELVIEW);
  shadedQuad(gl, -0.9f, -0.9f, 0.9f, -0.5f);
}

// Point sprites of size 16 at pixel corners drawn with a fragment shader
// alone that reads two coordinate sets: each unit whose GL_COORD_REPLACE is
// on reads the sprite's coordinates (s, t, 0, 1) from its origin (t turned
// over for GL_LOWER_LEFT), whether its texturing is on or not; the other
// unit, and points drawn without sprites, read the vertex stage's
// coordinates (here the current ones), as does the quad drawn after them.
// (Mesa's desktop GL gives a replaced unit zero coordinates in a primitive
// that is no point while sprites are on, where GL replaces them in points
// only: the quad is drawn with sprites off.)
const char* const kTwoCoordinateSetsFragment = R"glsl(#version 110
uniform sampler2D image;
void main()
{
    vec4 second = gl_TexCoord[1];
    gl_FragColor = vec4(texture2D(image, gl_TexCoord[0].st).rgb * 0.6 + 0.4 * second.stp, second.q);
}
)glsl";

void spriteRow(const GL& gl, float y, int count) {
  gl.Begin(GL_POINTS);
  for (int i = 0; i < count; ++i) gl.Vertex2f(-0.5f + 0.5f * float(i), y);
  gl.End();
}

template <GLenum origin>
void spritesOfAFragmentShaderAlone(const GL& gl) {
  checkerTexture(gl, GL_RGBA);
  const GLuint p = partialProgram(gl, GL_FRAGMENT_SHADER, kTwoCoordinateSetsFragment);
  gl.Uniform1i(gl.GetUniformLocation(p, "image"), 0);
  gl.MultiTexCoord4f(GL_TEXTURE0, 0.3f, 0.2f, 0, 1);
  gl.MultiTexCoord4f(GL_TEXTURE1, 0.9f, 0.2f, 0.7f, 0.8f);
  gl.ActiveTexture(GL_TEXTURE1);
  gl.TexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.TexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE);
  gl.Enable(GL_POINT_SPRITE);
  function(gl, &zglPointParameteri, "glPointParameteri")(GL_POINT_SPRITE_COORD_ORIGIN, GLint(origin));
  gl.PointSize(16);
  spriteRow(gl, 0.5f, 3);
  gl.TexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_FALSE);
  spriteRow(gl, 0.0f, 3);
  gl.Disable(GL_POINT_SPRITE);
  spriteRow(gl, -0.5f, 2);
  shadedQuad(gl, -0.9f, -0.95f, 0.9f, -0.75f);
  gl.PointSize(1);
}

// A fragment shader alone that declares varyings of its own, which the
// fixed-function vertex stage does not write: desktop GL links it and leaves
// them undefined, so the text reads them only to add nothing. Drawn under
// three vertex states, each a band: as given, lit, and through the alpha
// test.
void fragmentShaderAloneWithOwnVaryings(const GL& gl) {
  const char* fragment = R"glsl(#version 120
uniform sampler2D image;
varying float level;
varying vec2 offsets[2];
varying vec3 direction;
invariant varying vec4 tint;
varying mat2 small, rotation[2];
varying mat3 basis;
varying mat4 large;
void main()
{
    vec4 unused = vec4(level, offsets[1], direction.x) + tint + vec4(basis[2], 0.0) +
                  vec4(small[0], rotation[1][1]) + large[3];
    gl_FragColor = texture2D(image, gl_TexCoord[0].st) * gl_Color + 0.0 * unused;
}
)glsl";
  checkerTexture(gl, GL_RGBA);
  const GLuint p = partialProgram(gl, GL_FRAGMENT_SHADER, fragment);
  gl.Uniform1i(gl.GetUniformLocation(p, "image"), 0);
  shadedQuad(gl, -0.9f, 0.4f, 0.9f, 0.9f);
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  shadedQuad(gl, -0.9f, -0.25f, 0.9f, 0.25f);
  gl.Disable(GL_LIGHTING);
  gl.Enable(GL_ALPHA_TEST);
  gl.AlphaFunc(GL_GREATER, 0.5f);
  shadedQuad(gl, -0.9f, -0.9f, 0.9f, -0.4f);
  gl.Disable(GL_ALPHA_TEST);
}

// The same with varyings whose type, name or size the text gives through
// its macros and constants, and a precision only GLSL ES gets.
void fragmentShaderAloneWithVaryingsThroughMacros(const GL& gl) {
  const char* fragment = R"glsl(#version 110
#define N 3
#define T vec4
#define NAME u
#ifdef GL_ES
#define MEDIUM mediump
#else
#define MEDIUM
#endif
const int M = 2;
const int TWICE = (M + 1) * 2;
varying vec3 v[N];
varying vec4 w[M];
varying T NAME;
varying MEDIUM vec2 shift;
varying float weights[TWICE - N], more[N * M + 1];
uniform sampler2D image;
void main()
{
    vec4 unused = vec4(v[2], weights[2]) + w[1] + u + vec4(shift, more[6], 0.0);
    gl_FragColor = texture2D(image, gl_TexCoord[0].st) * gl_Color;
    if (gl_Color.a > 2.0)
        gl_FragColor = unused;
}
)glsl";
  checkerTexture(gl, GL_RGBA);
  const GLuint p = partialProgram(gl, GL_FRAGMENT_SHADER, fragment);
  gl.Uniform1i(gl.GetUniformLocation(p, "image"), 0);
  shadedQuad(gl, -0.9f, -0.9f, 0.9f, 0.9f);
}

// A fragment shader alone that reads, besides the colour, what the
// fixed-function vertex stage writes only for a text that reads it: the
// secondary colour, the fog coordinate (given per vertex, its source
// GL_FOG_COORD) and the second coordinate set, turned by its texture matrix.
void fragmentShaderAloneReadingTheOtherVaryings(const GL& gl) {
  const char* fragment = R"glsl(#version 110
void main()
{
    vec3 second = gl_TexCoord[1].stp / gl_TexCoord[1].q;
    gl_FragColor = vec4(0.3 * gl_Color.rgb + 0.4 * gl_SecondaryColor.rgb + 0.3 * second, 1.0);
    gl_FragColor.b = 0.5 * gl_FragColor.b + 0.5 * gl_FogFragCoord;
}
)glsl";
  partialProgram(gl, GL_FRAGMENT_SHADER, fragment);
  gl.Fogi(GL_FOG_COORD_SRC, GL_FOG_COORD);
  gl.ActiveTexture(GL_TEXTURE1);
  gl.MatrixMode(GL_TEXTURE);
  gl.Translatef(0.1f, 0.2f, 0);
  gl.Rotatef(30, 0, 0, 1);
  gl.MatrixMode(GL_MODELVIEW);
  gl.ActiveTexture(GL_TEXTURE0);
  struct Corner {
    float x, y, fog;
    float secondary[3];
  };
  static const Corner kCorners[4] = {{-0.9f, -0.9f, 0.1f, {0.9f, 0.2f, 0.1f}},
                                     {0.9f, -0.9f, 0.8f, {0.1f, 0.9f, 0.3f}},
                                     {0.9f, 0.9f, 0.5f, {0.2f, 0.3f, 0.9f}},
                                     {-0.9f, 0.9f, 0.3f, {0.8f, 0.8f, 0.2f}}};
  gl.Color3f(0.6f, 0.3f, 0.9f);
  gl.Begin(GL_TRIANGLE_FAN);
  for (const Corner& c : kCorners) {
    gl.SecondaryColor3f(c.secondary[0], c.secondary[1], c.secondary[2]);
    gl.FogCoordf(c.fog);
    gl.MultiTexCoord4f(GL_TEXTURE1, 0.5f + 0.5f * c.x, 0.5f + 0.5f * c.y, c.fog, 1.0f);
    gl.Vertex2f(c.x, c.y);
  }
  gl.End();
  gl.ActiveTexture(GL_TEXTURE1);
  gl.MatrixMode(GL_TEXTURE);
  gl.LoadIdentity();
  gl.MatrixMode(GL_MODELVIEW);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.Fogi(GL_FOG_COORD_SRC, GL_FRAGMENT_DEPTH);
}

// Matrices given row by row (transpose GL_TRUE), which an ES 2.0 driver
// refuses: a pair of 2 x 2 turns that also stretch, a 3 x 3 mix of the
// colour channels and a 4 x 4 placement whose translation is its last row
// as given. Then the same drawn through the alpha test's copy.
void transposedMatrices(const GL& gl) {
  const char* vertex = R"glsl(#version 110
uniform mat2 turns[2];
uniform mat3 mixing;
uniform mat4 placement;
void main()
{
    gl_FrontColor = vec4(mixing * gl_Color.rgb, gl_Color.a);
    gl_Position = placement * vec4(turns[0] * turns[1] * gl_Vertex.xy, 0.0, 1.0);
}
)glsl";
  const GLuint p = program(gl, vertex, kColourFragment);
  const GLfloat turns[8] = {0.9f, -0.3f, 0.3f, 0.9f, 1.1f, 0.2f, 0.0f, 0.8f};
  const GLfloat mixing[9] = {0.2f, 0.7f, 0.1f, 0.6f, 0.3f, 0.1f, 0.1f, 0.1f, 0.8f};
  const GLfloat placement[16] = {0.8f, 0, 0, 0.15f, 0, 0.8f, 0, -0.1f, 0, 0, 1, 0, 0, 0, 0, 1};
  function(gl, &zglUniformMatrix2fv, "glUniformMatrix2fv")(gl.GetUniformLocation(p, "turns"), 2, GL_TRUE, turns);
  function(gl, &zglUniformMatrix3fv, "glUniformMatrix3fv")(gl.GetUniformLocation(p, "mixing"), 1, GL_TRUE, mixing);
  function(gl, &zglUniformMatrix4fv, "glUniformMatrix4fv")(gl.GetUniformLocation(p, "placement"), 1, GL_TRUE,
                                                            placement);
  colouredTriangle(gl);
  gl.Enable(GL_ALPHA_TEST);
  gl.AlphaFunc(GL_GREATER, 0.5f);
  gl.Translatef(0.1f, 0, 0);  // a change of state: the copy is drawn
  const GLfloat moved[16] = {0.5f, 0, 0, -0.4f, 0, 0.5f, 0, 0.4f, 0, 0, 1, 0, 0, 0, 0, 1};
  function(gl, &zglUniformMatrix4fv, "glUniformMatrix4fv")(gl.GetUniformLocation(p, "placement"), 1, GL_TRUE,
                                                            moved);
  colouredTriangle(gl);
  gl.Disable(GL_ALPHA_TEST);
}

// A fragment shader alone whose coordinate sets are subscripted through
// its macros, an object-like and a function-like one: each a set the
// fixed-function vertex stage writes.
void fragmentShaderAloneWithCoordinatesThroughMacros(const GL& gl) {
  const char* fragment = R"glsl(#version 110
#define SECOND 1
#define COORDINATES(i) gl_TexCoord[i]
uniform sampler2D image;
void main()
{
    vec4 second = gl_TexCoord[SECOND];
    gl_FragColor = vec4(texture2D(image, COORDINATES(0).st).rgb * 0.6 + 0.4 * second.stp, 1.0);
}
)glsl";
  texturedColourProgram(gl, fragment);
  gl.MultiTexCoord4f(GL_TEXTURE1, 0.9f, 0.2f, 0.7f, 1);
  shadedQuad(gl, -0.9f, -0.9f, 0.9f, 0.9f);
}

// A fragment shader alone whose varying is sized by its line: the size the
// layer's vertex stage declares is the one the driver compiles.
void fragmentShaderAloneWithAVaryingSizedByItsLine(const GL& gl) {
  const char* fragment = R"glsl(#version 110
uniform sampler2D image;

varying vec4 lines[__LINE__];
void main()
{
    gl_FragColor = texture2D(image, gl_TexCoord[0].st) * gl_Color;
    if (gl_Color.a > 2.0)
        gl_FragColor = lines[3];
}
)glsl";
  texturedColourProgram(gl, fragment);
  shadedQuad(gl, -0.9f, -0.9f, 0.9f, 0.9f);
}

// A vertex text that writes a coordinate set only where GL_ES is not
// defined, for a fragment text that names the set where it does not read
// it: the program links on either GL and draws the colours.
void coordinatesWrittenOnlyOnDesktopGL(const GL& gl) {
  const char* vertex = R"glsl(#version 110
void main()
{
    gl_FrontColor = gl_Color;
#ifndef GL_ES
    gl_TexCoord[0] = gl_MultiTexCoord0;
#endif
    gl_Position = ftransform();
}
)glsl";
  const char* fragment = R"glsl(#version 110
void main()
{
    if (gl_Color.r > 2.0)
        gl_FragColor = gl_TexCoord[0];
    else
        gl_FragColor = gl_Color;
}
)glsl";
  program(gl, vertex, fragment);
  colouredTriangle(gl);
}

// A vertex text that writes two coordinate sets, one of them the texture
// matrix's, for a fragment text that reads them: on ES both texts map the
// sets onto the same varyings.
const char* const kCoordinatesFragment = R"glsl(#version 110
uniform sampler2D image;
void main()
{
    gl_FragColor = vec4(texture2D(image, gl_TexCoord[0].st).rgb * 0.6 + 0.4 * gl_TexCoord[1].stp, 1.0);
}
)glsl";

void coordinatesWrittenByAVertexText(const GL& gl) {
  const char* vertex = R"glsl(#version 110
void main()
{
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_TexCoord[ 1 ] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
    gl_Position = ftransform();
}
)glsl";
  checkerTexture(gl, GL_RGBA);
  const GLuint p = program(gl, vertex, kCoordinatesFragment);
  gl.Uniform1i(gl.GetUniformLocation(p, "image"), 0);
  gl.MatrixMode(GL_TEXTURE);
  gl.Rotatef(40, 0, 0, 1);
  gl.MatrixMode(GL_MODELVIEW);
  shadedQuad(gl, -0.9f, -0.9f, 0.9f, 0.9f);
}

// The same sets written through the vertex text's macros, a function-like
// one and an object-like one continued over a line, and read through the
// fragment text's.
void coordinatesThroughMacrosOfBothTexts(const GL& gl) {
  const char* vertex = R"glsl(#version 110
#define TC(i) gl_TexCoord[i]
#define SECOND \
1
void main()
{
    TC(0) = gl_MultiTexCoord0;
    TC(SECOND) = gl_TextureMatrix[0] * gl_MultiTexCoord0;
    gl_Position = ftransform();
}
)glsl";
  const char* fragment = R"glsl(#version 110
#define SECOND \
1
#define COORDINATES(i) \
    gl_TexCoord[i]
uniform sampler2D image;
void main()
{
    gl_FragColor = vec4(texture2D(image, COORDINATES(0).st).rgb * 0.6 + 0.4 * gl_TexCoord[SECOND].stp, 1.0);
}
)glsl";
  checkerTexture(gl, GL_RGBA);
  const GLuint p = program(gl, vertex, fragment);
  gl.Uniform1i(gl.GetUniformLocation(p, "image"), 0);
  gl.MatrixMode(GL_TEXTURE);
  gl.Rotatef(40, 0, 0, 1);
  gl.MatrixMode(GL_MODELVIEW);
  shadedQuad(gl, -0.9f, -0.9f, 0.9f, 0.9f);
}

// A fragment shader alone reads the colours of the fixed-function vertex
// stage past [0, 1] where the application turned the vertex clamp off: as
// given on the left, as lit on the right.
void fragmentShaderAloneUnclamped(const GL& gl) {
  const char* fragment = R"glsl(#version 110
void main()
{
    gl_FragColor = vec4(0.4 * gl_Color.rgb + 0.1, 0.5 * gl_Color.a);
}
)glsl";
  partialProgram(gl, GL_FRAGMENT_SHADER, fragment);
  function(gl, &zglClampColor, "glClampColor")(GL_CLAMP_VERTEX_COLOR, GL_FALSE);
  gl.Color4f(2.0f, -0.5f, 1.6f, 1.8f);
  quad(gl, -0.9f, -0.9f, -0.1f, 0.9f);
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  const float diffuse[4] = {2.0f, 1.5f, 0.5f, 1.0f};
  gl.Lightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  gl.Normal3f(0, 0, 1);
  quad(gl, 0.1f, -0.9f, 0.9f, 0.9f);
  gl.Disable(GL_LIGHTING);
}

// A program without shaders draws as the fixed function: textured and lit.
void programWithoutShaders(const GL& gl) {
  partialProgram(gl, 0, nullptr);
  checkerTexture(gl, GL_RGBA);
  gl.Enable(GL_TEXTURE_2D);
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  gl.Enable(GL_COLOR_MATERIAL);
  gl.Rotatef(20, 0, 0, 1);
  shadedQuad(gl, -0.8f, -0.8f, 0.8f, 0.8f);
  gl.Disable(GL_COLOR_MATERIAL);
  gl.Disable(GL_LIGHTING);
  gl.Disable(GL_TEXTURE_2D);
}

// A vertex shader that reads the fog coordinate, shown as a colour: per
// vertex by glFogCoordf between glBegin and glEnd on the left, from a
// glFogCoordPointer array on the right.
void fogCoordinateAsColour(const GL& gl) {
  const char* vertex = R"glsl(#version 110
void main()
{
    gl_FrontColor = vec4(gl_FogCoord, 1.0 - 0.5 * gl_FogCoord, 0.25 + 0.5 * gl_FogCoord, 1.0);
    gl_Position = ftransform();
}
)glsl";
  program(gl, vertex, kColourFragment);
  gl.Begin(GL_TRIANGLE_FAN);
  gl.FogCoordf(0.1f);
  gl.Vertex2f(-0.9f, -0.9f);
  gl.FogCoordf(0.9f);
  gl.Vertex2f(-0.1f, -0.9f);
  gl.FogCoordf(0.6f);
  gl.Vertex2f(-0.1f, 0.9f);
  gl.FogCoordf(0.3f);
  gl.Vertex2f(-0.9f, 0.9f);
  gl.End();
  static const float positions[] = {0.1f, -0.9f, 0.9f, -0.9f, 0.9f, 0.9f, 0.1f, 0.9f};
  static const float coordinates[] = {0.8f, 0.2f, 0.5f, 1.0f};
  const auto fogCoordPointer = function(gl, &zglFogCoordPointer, "glFogCoordPointer");
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_FOG_COORD_ARRAY);
  gl.VertexPointer(2, GL_FLOAT, 0, positions);
  fogCoordPointer(GL_FLOAT, 0, coordinates);
  gl.DrawArrays(GL_TRIANGLE_FAN, 0, 4);
  gl.DisableClientState(GL_FOG_COORD_ARRAY);
  gl.DisableClientState(GL_VERTEX_ARRAY);
}

struct Scene {
  const char* name;
  void (*draw)(const GL&);
  bool blank = false;  // the scene draws nothing (its alpha test passes nothing)
  bool preprocessed = false;  // the layer reads its texts through glslang's preprocessor
};

#ifdef ZORVEL_TEST_HAVE_GLSLANG
constexpr bool kPreprocessor = true;
#else
constexpr bool kPreprocessor = false;
#endif

const Scene kScenes[] = {
    {"FtransformColours", &ftransformColours},
    {"Version120Texture", &version120Texture},
    {"AlphaNever", &alphaHalves<GL_NEVER>, true},
    {"AlphaLess", &alphaHalves<GL_LESS>},
    {"AlphaEqual", &alphaHalves<GL_EQUAL>},
    {"AlphaLequal", &alphaHalves<GL_LEQUAL>},
    {"AlphaGreater", &alphaHalves<GL_GREATER>},
    {"AlphaNotequal", &alphaHalves<GL_NOTEQUAL>},
    {"AlphaGequal", &alphaHalves<GL_GEQUAL>},
    {"AlphaAlways", &alphaHalves<GL_ALWAYS>},
    {"AlphaAfterEarlyReturn", &alphaAfterEarlyReturn},
    {"AlphaAfterContinuedLastLine", &alphaAfterContinuedLastLine},
    {"UniformsWhileTested", &uniformsWhileTested},
    {"Normals", &normals},
    {"TextureMatrix", &textureMatrix},
    {"GenericAttribute", &genericAttribute},
    {"ExtensionLine", &extensionLine},
    {"DirectivesWithCommentsOverLines", &directivesWithCommentsOverLines},
    {"DirectivesAfterComments", &directivesAfterComments},
    {"TextToItsFirstNul", &textToItsFirstNul},
    {"FixedFunctionAfterProgram", &fixedFunctionAfterProgram},
    {"CurrentValuesWithArrays", &currentValuesWithArrays},
    {"IntUniformInBothStages", &intUniformInBothStages},
    {"Derivatives", &derivatives},
    {"UnwrittenColoursRead", &unwrittenColoursRead},
    {"UnwrittenBuiltInsRead", &unwrittenBuiltInsRead},
    {"VertexShaderAlone", &vertexShaderAlone},
    {"VertexShaderAloneWithFogAndAlphaTest", &vertexShaderAloneWithFogAndAlphaTest},
    {"VertexShaderAloneWithColourSum", &vertexShaderAloneWithColourSum},
    {"VertexShaderAloneFoggedByItsCoordinate", &vertexShaderAloneFoggedByItsCoordinate},
    {"PointsOfTheirSize", &pointsOfTheirSize},
    {"OverBrightColours", &overBrightColours},
    {"OverBrightColoursAlone", &overBrightColoursAlone},
    {"FragmentShaderAlone", &fragmentShaderAlone},
    {"FragmentShaderAloneFollowsState", &fragmentShaderAloneFollowsState},
    {"SpritesOfAFragmentShaderAloneUpperLeft", &spritesOfAFragmentShaderAlone<GL_UPPER_LEFT>},
    {"SpritesOfAFragmentShaderAloneLowerLeft", &spritesOfAFragmentShaderAlone<GL_LOWER_LEFT>},
    {"FragmentShaderAloneWithOwnVaryings", &fragmentShaderAloneWithOwnVaryings},
    {"FragmentShaderAloneReadingTheOtherVaryings", &fragmentShaderAloneReadingTheOtherVaryings},
    {"FragmentShaderAloneWithVaryingsThroughMacros", &fragmentShaderAloneWithVaryingsThroughMacros, false, true},
    {"FragmentShaderAloneUnclamped", &fragmentShaderAloneUnclamped},
    {"FragmentShaderAloneWithCoordinatesThroughMacros", &fragmentShaderAloneWithCoordinatesThroughMacros, false, true},
    {"FragmentShaderAloneWithAVaryingSizedByItsLine", &fragmentShaderAloneWithAVaryingSizedByItsLine, false, true},
    {"CoordinatesWrittenOnlyOnDesktopGL", &coordinatesWrittenOnlyOnDesktopGL},
    {"CoordinatesWrittenByAVertexText", &coordinatesWrittenByAVertexText},
    {"CoordinatesThroughMacrosOfBothTexts", &coordinatesThroughMacrosOfBothTexts, false, true},
    {"ProgramWithoutShaders", &programWithoutShaders},
    {"FogCoordinateAsColour", &fogCoordinateAsColour},
};

void drawFrame(const GL& gl, const Scene& scene) {
  gl.Viewport(0, 0, kSize, kSize);
  gl.ClearColor(0.1f, 0.15f, 0.2f, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  scene.draw(gl);
}

void expectDesktopScene(const Scene& scene) {
  auto draw = [&](const GL& gl) { drawFrame(gl, scene); };
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  const std::vector<unsigned char> reference = desktopPicture(kSize, draw, referenceError);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  ASSERT_EQ(referenceError, GLenum(GL_NO_ERROR)) << "the reference scene itself is faulty";
  const std::vector<unsigned char> emulated = zorvelPicture(kSize, draw, error);
  ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";

  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  expectAlike(scene.name, reference, emulated, kSize, scene.blank);
}

class ApplicationShaderScenesOnMesa : public ::testing::TestWithParam<Scene> {};

TEST_P(ApplicationShaderScenesOnMesa, ZorvelOnES2DrawsWhatDesktopGLDraws) {
  if (GetParam().preprocessed && !kPreprocessor) GTEST_SKIP() << "the build has no glslang";
  expectDesktopScene(GetParam());
}

INSTANTIATE_TEST_SUITE_P(DesktopGLSL, ApplicationShaderScenesOnMesa, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

// What only a strict ES 2.0 driver refuses, asked for before EGL starts
// (the desktop reference would start it first).
TEST(ApplicationShaderScenesOnMesaES2, TransposedMatricesDrawAsOnDesktopGL) {
  ZorvelForceES2();
  expectDesktopScene({"TransposedMatrices", &transposedMatrices});
}

// ---- A glUseProgram GL refuses ---------------------------------------------------------

// A program whose fragment shader does not compile: its link fails on
// either driver. The compile log of the failure is no concern here.
GLuint failedProgram(const GL& gl) {
  const GLuint p = gl.CreateProgram();
  const char* broken = "void main() { gl_FragColor = notDeclared; }\n";
  const GLuint shader = gl.CreateShader(GL_FRAGMENT_SHADER);
  gl.ShaderSource(shader, 1, &broken, nullptr);
  gl.CompileShader(shader);
  gl.AttachShader(p, shader);
  gl.AttachShader(p, compile(gl, GL_VERTEX_SHADER, kFtransformVertex));
  gl.LinkProgram(p);
  return p;
}

const char* const kInvertingFragment = "void main() { gl_FragColor = vec4(vec3(1.0) - gl_Color.rgb, 1.0); }\n";

// The refused calls, each answered by its error and whether the current
// program is still `current`: the program that failed its link, and a name
// that is no program.
void refusedUses(const GL& gl, GLuint failed, GLuint current, Answers& answers) {
  for (GLuint refused : {failed, GLuint(4321)}) {
    gl.UseProgram(refused);
    answers.push_back(GLint(gl.GetError()));
    answers.push_back(integer(gl, GL_CURRENT_PROGRAM) == GLint(current));
  }
}

void pixelTriangle(const GL& gl, float shift) {
  gl.Begin(GL_TRIANGLES);
  gl.Color3f(1, 0.2f, 0.1f);
  gl.Vertex2f(4 + shift, 4);
  gl.Color3f(0.1f, 0.9f, 0.2f);
  gl.Vertex2f(40 + shift, 8);
  gl.Color3f(0.2f, 0.3f, 1);
  gl.Vertex2f(20 + shift, 60);
  gl.End();
}

// A refused glUseProgram changes nothing: with program 0 current the draws
// after it are the fixed function's, though another program linked last
// (and with generic attribute 0 enabled, as the current colour shows);
// with a program current, they are that program's.
TEST(ApplicationShaderQueriesOnMesaES2, ARefusedUseProgramChangesNothing) {
  ZorvelForceES2();
  expectDesktopAnswers("NoProgramCurrent", kSize, GL_NO_ERROR, [](const GL& gl, Answers& answers) {
    program(gl, kFtransformVertex, kInvertingFragment);
    gl.UseProgram(0);
    program(gl, kFtransformVertex, kColourFragment);  // linked last, and so bound in the driver
    gl.UseProgram(0);
    refusedUses(gl, failedProgram(gl), 0, answers);
    pixelTriangle(gl, 0);
    gl.EnableVertexAttribArray(0);
    gl.Color3f(0.3f, 0.6f, 0.9f);
    gl.Begin(GL_TRIANGLES);
    gl.Vertex2f(44, 4);
    gl.Vertex2f(60, 4);
    gl.Vertex2f(52, 30);
    gl.End();
    gl.DisableVertexAttribArray(0);
    answers.push_back(integer(gl, GL_CURRENT_PROGRAM) == 0);
  });
  // The direct-state-access call binds another program for its uniform and
  // the draw binds the current one back: the one GL kept current.
  expectDesktopAnswers("AProgramCurrent", kSize, GL_NO_ERROR, [](const GL& gl, Answers& answers) {
    const GLuint tinted = program(gl, kFtransformVertex, "uniform vec4 tint; void main() { gl_FragColor = tint; }\n");
    const GLuint inverting = program(gl, kFtransformVertex, kInvertingFragment);
    pixelTriangle(gl, 0);
    refusedUses(gl, failedProgram(gl), inverting, answers);
    pixelTriangle(gl, 10);
    function(gl, &zglProgramUniform4fEXT, "glProgramUniform4fEXT")(tinted, gl.GetUniformLocation(tinted, "tint"),
                                                                    0.9f, 0.8f, 0.1f, 1);
    pixelTriangle(gl, 20);
    answers.push_back(integer(gl, GL_CURRENT_PROGRAM) == GLint(inverting));
    gl.UseProgram(0);
  });
}

// What the application is told of programs without a vertex shader, without
// a fragment shader or without either, linked and bound: one line a
// program, and the error left after them.
std::vector<std::string> partialProgramAnswers(const GL& gl) {
  const auto getAttachedShaders = function(gl, &zglGetAttachedShaders, "glGetAttachedShaders");
  struct Case {
    const char* name;
    GLenum type;
    const char* text;
  };
  const Case cases[] = {{"fragment shader alone", GL_FRAGMENT_SHADER, kTexturedColourFragment},
                        {"vertex shader alone", GL_VERTEX_SHADER, kFtransformVertex},
                        {"no shader", 0, nullptr}};
  std::vector<std::string> answers;
  for (const Case& c : cases) {
    const GLuint p = gl.CreateProgram();
    const GLuint shader = c.text ? compile(gl, c.type, c.text) : 0;
    if (shader) gl.AttachShader(p, shader);
    gl.LinkProgram(p);
    GLint linked = -1, attached = -1;
    gl.GetProgramiv(p, GL_LINK_STATUS, &linked);
    gl.GetProgramiv(p, GL_ATTACHED_SHADERS, &attached);
    GLuint names[4] = {};
    GLsizei listed = -1;
    getAttachedShaders(p, 4, &listed, names);
    std::string line = std::string(c.name) + ": linked " + std::to_string(linked) + ", attached " +
                       std::to_string(attached) + ", listed " + std::to_string(listed);
    for (GLsizei i = 0; i < listed && i < 4; ++i) line += names[i] == shader ? " (its shader)" : " (another)";
    gl.UseProgram(p);
    line += ", error after binding " + std::to_string(gl.GetError());
    answers.push_back(line);
  }
  gl.UseProgram(0);
  return answers;
}

TEST(ApplicationShaderQueriesOnMesa, ProgramsWithoutAStageAnswerAsDesktopGL) {
  std::vector<std::string> reference, emulated;
  ASSERT_TRUE(inDesktopContext(kSize, [&](const GL& gl) { reference = partialProgramAnswers(gl); }))
      << "no desktop GL context on this machine";
  ASSERT_TRUE(inZorvelContext(kSize, [&](const GL& gl) { emulated = partialProgramAnswers(gl); }))
      << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(reference[0], "fragment shader alone: linked 1, attached 1, listed 1 (its shader), error after binding 0");
  EXPECT_EQ(emulated, reference);
}

// The vertex stage made for a fragment shader alone follows only what it
// is made of: state that only the fixed-function fragment side reads (fog,
// a clip plane, the texturing and generation of a unit the text does not
// read) compiles no other stage; lighting and the generation of the unit
// the text reads do, and the state turned back finds the stage made
// before. Counted in the driver lines of each draw.
class FragmentShaderAloneOnMesa : public EglTest {};

TEST_F(FragmentShaderAloneOnMesa, CompilesAVertexStageOnlyForWhatTheStageIsMadeOf) {
  ZorvelMakeCurrent(target.context);
  const GL gl = zorvelSceneGL();
  gl.Viewport(0, 0, kWidth, kHeight);
  const char* fragment = R"glsl(#version 110
void main()
{
    gl_FragColor = gl_Color + gl_SecondaryColor + gl_TexCoord[1];
}
)glsl";
  partialProgram(gl, GL_FRAGMENT_SHADER, fragment);
  LogCapture capture;
  const bool driverLines = Logging::enableDriver, logFile = Logging::log;
  Logging::enableDriver = true;
  Logging::log = false;
  const auto stagesOfADraw = [&] {
    capture.clear();
    quad(gl, -0.5f, -0.5f, 0.5f, 0.5f);
    int n = 0;
    for (const std::string& line : capture.messages())
      n += line.find(" glCreateShader (GL_VERTEX_SHADER)") != std::string::npos;
    return n;
  };
  EXPECT_EQ(stagesOfADraw(), 1);
  gl.Enable(GL_FOG);
  gl.Enable(GL_CLIP_PLANE0);
  checkerTexture(gl, GL_RGBA);
  gl.Enable(GL_TEXTURE_2D);
  gl.TexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
  gl.Enable(GL_TEXTURE_GEN_S);
  EXPECT_EQ(stagesOfADraw(), 0);
  gl.ActiveTexture(GL_TEXTURE1);
  gl.TexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
  gl.Enable(GL_TEXTURE_GEN_S);
  EXPECT_EQ(stagesOfADraw(), 1);
  gl.Disable(GL_TEXTURE_GEN_S);
  gl.ActiveTexture(GL_TEXTURE0);
  EXPECT_EQ(stagesOfADraw(), 0);
  gl.Enable(GL_LIGHTING);
  EXPECT_EQ(stagesOfADraw(), 1);
  Logging::enableDriver = driverLines;
  Logging::log = logFile;
  EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));
  ZorvelDestroyContext(target.context);
}

// ---- Uniform calls GL bounds or refuses ---------------------------------------------------

// A mat4[2] and a mat4 that place a triangle in pixel space.
const char* const kPlacedVertex = R"glsl(#version 110
uniform mat4 m[2];
uniform mat4 single;
void main()
{
    gl_FrontColor = gl_Color;
    gl_Position = gl_ModelViewProjectionMatrix * (m[0] * m[1] * single * gl_Vertex);
}
)glsl";

// A translation by (x, y) given row by row, at `out`.
void rowTranslation(GLfloat* out, GLfloat x, GLfloat y) {
  const GLfloat m[16] = {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, 0, 0, 0, 0, 1};
  std::copy(m, m + 16, out);
}

// Matrices given row by row where GL reads fewer than the count says: at
// location -1 none, into an array the elements it holds from the location;
// and none of the calls GL refuses (a count above 1 for a uniform that is
// no array, a matrix of another shape, a location the program does not
// have, a negative count). The values end at an unreadable page. Drawn by
// the program itself, and with the alpha test through its copy, whose
// store takes the matrices; the answers are the errors of the calls.
template <bool tested>
void matricesGLReads(const GL& gl, Answers& answers) {
  const auto uniformMatrix4fv = function(gl, &zglUniformMatrix4fv, "glUniformMatrix4fv");
  const auto uniformMatrix3fv = function(gl, &zglUniformMatrix3fv, "glUniformMatrix3fv");
  const GLuint p = program(gl, kPlacedVertex, kColourFragment);
  const GLint m = gl.GetUniformLocation(p, "m"), second = gl.GetUniformLocation(p, "m[1]");
  const GLint single = gl.GetUniformLocation(p, "single");
  GLfloat identities[32];
  rowTranslation(identities, 0, 0);
  rowTranslation(identities + 16, 0, 0);
  uniformMatrix4fv(m, 2, GL_FALSE, identities);
  uniformMatrix4fv(single, 1, GL_FALSE, identities);
  if (tested) {
    gl.Enable(GL_ALPHA_TEST);
    gl.AlphaFunc(GL_GREATER, 0.5f);
    pixelTriangle(gl, 0);  // the copy is made: the store takes the uniforms from here
  }
  GuardedPages guarded;
  GLfloat* const two = guarded.last<GLfloat>(32);
  rowTranslation(two, 10, 0);
  rowTranslation(two + 16, 0, 12);
  const GLfloat* const none = guarded.unreadable<GLfloat>();
  auto answer = [&] { answers.push_back(GLint(gl.GetError())); };
  uniformMatrix4fv(-1, 3, GL_TRUE, two);
  answer();
  uniformMatrix4fv(m, 3, GL_TRUE, two);
  answer();
  pixelTriangle(gl, 0);
  GLfloat* const one = guarded.last<GLfloat>(16);
  rowTranslation(one, 6, 30);
  uniformMatrix4fv(second, 2, GL_TRUE, one);
  answer();
  pixelTriangle(gl, 0);
  uniformMatrix4fv(single, 2, GL_TRUE, one);
  answer();
  uniformMatrix3fv(single, 1, GL_TRUE, none);
  answer();
  uniformMatrix4fv(1000, 1, GL_TRUE, none);
  answer();
  uniformMatrix4fv(m, -1, GL_TRUE, none);
  answer();
  uniformMatrix4fv(m, 0, GL_TRUE, none);
  answer();
  gl.Translatef(0, -24, 0);
  pixelTriangle(gl, 0);  // as the last one, lower: the refused calls changed nothing
  gl.LoadIdentity();
  gl.Disable(GL_ALPHA_TEST);
  gl.UseProgram(0);
  gl.DeleteProgram(p);
}

TEST(ApplicationShaderQueriesOnMesaES2, TransposedMatricesReadOnlyWhatGLReads) {
  ZorvelForceES2();
  expectDesktopAnswers("DrawnByTheProgram", kSize, GL_NO_ERROR, &matricesGLReads<false>);
  expectDesktopAnswers("DrawnThroughItsCopy", kSize, GL_NO_ERROR, &matricesGLReads<true>);
}

// A vec4[2] and a vec4 that move a triangle in pixel space.
const char* const kMovedVertex = R"glsl(#version 110
uniform vec4 moves[2];
uniform vec4 single;
void main()
{
    gl_FrontColor = gl_Color;
    gl_Position = gl_ModelViewProjectionMatrix * (gl_Vertex + moves[0] + moves[1] + single);
}
)glsl";

// The vector commands as the matrices' above: GL reads no more than it
// writes (none at location -1, the elements an array holds from the
// location), and refuses a count above 1 for a uniform that is no array, a
// command of another type, a location the program does not have and a
// negative count, each with its error, changing nothing. Drawn by the
// program itself, and with the alpha test through its copy, whose store
// takes the values; the answers are the errors of the calls.
template <bool tested>
void vectorsGLReads(const GL& gl, Answers& answers) {
  const GLuint p = program(gl, kMovedVertex, kColourFragment);
  const GLint moves = gl.GetUniformLocation(p, "moves"), second = gl.GetUniformLocation(p, "moves[1]");
  const GLint single = gl.GetUniformLocation(p, "single");
  const GLfloat zeros[8] = {};
  gl.Uniform4fv(moves, 2, zeros);
  gl.Uniform4fv(single, 1, zeros);
  if (tested) {
    gl.Enable(GL_ALPHA_TEST);
    gl.AlphaFunc(GL_GREATER, 0.5f);
    pixelTriangle(gl, 0);  // the copy is made: the store takes the uniforms from here
  }
  GuardedPages guarded;
  GLfloat* const two = guarded.last<GLfloat>(8);
  const GLfloat twoMoves[8] = {10, 0, 0, 0, 0, 4, 0, 0};
  std::copy(twoMoves, twoMoves + 8, two);
  const GLfloat* const none = guarded.unreadable<GLfloat>();
  auto answer = [&] { answers.push_back(GLint(gl.GetError())); };
  gl.Uniform4fv(-1, 3, two);
  answer();
  gl.Uniform4fv(moves, 3, two);
  answer();
  pixelTriangle(gl, 0);
  GLfloat* const one = guarded.last<GLfloat>(4);
  const GLfloat oneMove[4] = {6, 0, 0, 0};
  std::copy(oneMove, oneMove + 4, one);
  gl.Uniform4fv(second, 2, one);
  answer();
  pixelTriangle(gl, 0);
  gl.Uniform4fv(single, 2, one);
  answer();
  function(gl, &zglUniform3fv, "glUniform3fv")(single, 1, none);
  answer();
  gl.Uniform4fv(1000, 1, none);
  answer();
  gl.Uniform4fv(moves, -1, none);
  answer();
  gl.Uniform4fv(moves, 0, none);
  answer();
  gl.Uniform1i(single, 1);
  answer();
  gl.Uniform4f(1000, 0, 30, 0, 0);
  answer();
  gl.Translatef(0, 24, 0);
  pixelTriangle(gl, 0);  // as the last one, higher: the refused calls changed nothing
  gl.LoadIdentity();
  gl.Disable(GL_ALPHA_TEST);
  gl.UseProgram(0);
  gl.DeleteProgram(p);
}

TEST(ApplicationShaderQueriesOnMesaES2, VectorsReadOnlyWhatGLReads) {
  ZorvelForceES2();
  expectDesktopAnswers("DrawnByTheProgram", kSize, GL_NO_ERROR, &vectorsGLReads<false>);
  expectDesktopAnswers("DrawnThroughItsCopy", kSize, GL_NO_ERROR, &vectorsGLReads<true>);
}

// A turned triangle of one colour, both from uniforms.
const char* const kTurnedVertex = R"glsl(#version 110
uniform mat2 turn;
void main()
{
    gl_FrontColor = gl_Color;
    gl_Position = gl_ModelViewProjectionMatrix * vec4(turn * gl_Vertex.xy, 0.0, 1.0);
}
)glsl";
const char* const kTintFragment = "uniform vec4 tint; void main() { gl_FragColor = tint; }\n";

// Every form of uniform call with no program current, each answered by its
// error: GL refuses them all and reads nothing.
void uniformsWithoutAProgram(const GL& gl, GLint tint, GLint turn, Answers& answers) {
  const auto uniformMatrix2fv = function(gl, &zglUniformMatrix2fv, "glUniformMatrix2fv");
  GuardedPages guarded;
  const GLfloat* const none = guarded.unreadable<GLfloat>();
  gl.Uniform4f(tint, 0.1f, 0.9f, 0.2f, 1);
  answers.push_back(GLint(gl.GetError()));
  gl.Uniform4fv(-1, 1, none);
  answers.push_back(GLint(gl.GetError()));
  gl.Uniform1i(turn, 1);
  answers.push_back(GLint(gl.GetError()));
  for (GLboolean transpose : {GLboolean(GL_FALSE), GLboolean(GL_TRUE)}) {
    uniformMatrix2fv(turn, 1, transpose, none);
    answers.push_back(GLint(gl.GetError()));
  }
}

// A program drawn and let go of; the uniform calls without a program, and
// again once the fixed function drew, and after a program linked with none
// current; then both programs drawn, as their own calls left them.
void uniformsWithNoProgramCurrent(const GL& gl, Answers& answers) {
  const auto uniformMatrix2fv = function(gl, &zglUniformMatrix2fv, "glUniformMatrix2fv");
  const GLfloat identity[4] = {1, 0, 0, 1};
  const GLuint p = program(gl, kTurnedVertex, kTintFragment);
  const GLint tint = gl.GetUniformLocation(p, "tint"), turn = gl.GetUniformLocation(p, "turn");
  gl.Uniform4f(tint, 0.9f, 0.2f, 0.1f, 1);
  uniformMatrix2fv(turn, 1, GL_FALSE, identity);
  pixelTriangle(gl, 0);
  gl.UseProgram(0);
  uniformsWithoutAProgram(gl, tint, turn, answers);
  pixelTriangle(gl, 20);
  uniformsWithoutAProgram(gl, tint, turn, answers);
  const GLuint q = gl.CreateProgram();
  gl.AttachShader(q, compile(gl, GL_VERTEX_SHADER, kTurnedVertex));
  gl.AttachShader(q, compile(gl, GL_FRAGMENT_SHADER, kTintFragment));
  gl.LinkProgram(q);
  uniformsWithoutAProgram(gl, gl.GetUniformLocation(q, "tint"), gl.GetUniformLocation(q, "turn"), answers);
  gl.UseProgram(p);
  gl.Translatef(10, 0, 0);
  pixelTriangle(gl, 0);
  gl.UseProgram(q);
  uniformMatrix2fv(gl.GetUniformLocation(q, "turn"), 1, GL_FALSE, identity);
  gl.Translatef(10, 0, 0);
  pixelTriangle(gl, 0);  // in q's own tint, which no call changed: black
  gl.LoadIdentity();
  gl.UseProgram(0);
  gl.DeleteProgram(q);
  gl.DeleteProgram(p);
}

TEST(ApplicationShaderQueriesOnMesa, UniformCallsWithNoProgramCurrentAreRefused) {
  expectDesktopAnswers("NoProgramCurrent", kSize, GL_NO_ERROR, &uniformsWithNoProgramCurrent);
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
