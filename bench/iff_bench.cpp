// Fixed-function frames drawn through Zorvel on Mesa's ES 2.0 driver (the
// fixed-function emulator's buffer, programs and draws) and, in the same
// run, through Mesa's own desktop GL compatibility context, the reference:
//   a    10,000 small triangles, a colour per vertex, one glBegin/glEnd;
//   b    the same lit (one light, colour material) and textured, with a
//        normal and a texture coordinate per vertex;
//   c    2,000 glBegin/glEnd pairs of two triangles, each after a change of
//        lighting, GL_TEXTURE_2D, the texture-environment mode or fog;
//   c24  the same pairs, each drawn with the next of 24 combinations of
//        those states (the three environment modes);
//   c128 the same pairs over two textured units, each drawn with the next
//        of 128 combinations of lighting, fog, the environments of both
//        units and the texture generation of each;
//   d    100 glDrawArrays of 1,000 client-array vertices, fogged;
//   p    the pairs of c lit and textured, with no state change between them
//        and a colour, a normal and a texture coordinate per vertex.
// a and b at 256 x 256 pixels (the driver's rasterisation counts) and at
// 1 x 1 (the calls and uploads do), c, c24, c128, d and p at 1 x 1. Frame p has a
// third path, its floor ("…/floor"): a plain ES 2.0 program on the same
// driver that issues what the layer issues for p (its generated programs,
// vertex layout, uniforms, and per pair one buffer update and one draw),
// the cost the layer could at best reach. The benchmarks of a frame share
// their name up to the last part ("…/zorvel", "…/mesa", "…/floor"), so
// that a run with --benchmark_repetitions and
// --benchmark_enable_random_interleaving gives the medians of one run
// (scripts/bench-iff.sh). Before a pair is timed, the two pictures of its
// frame are compared once a run (at 1 x 1 and at 64 x 64 for the frames timed
// at 1 x 1); a pair whose pictures differ (see
// Frame::exact), or whose frame leaves a GL error, is not timed (nor is a
// floor whose picture is blank). Each
// iteration waits for the frame with glFinish, so the driver's rendering is
// part of every figure. With --frame the program instead draws one frame a
// given number of times for an instruction count (see countedRunOf;
// scripts/callgrind-iff.sh).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ScenePictures.h"
#include "core/context.h"
#include "core/thread.h"
#include "emu/iff/iff.h"
#include "log/logging.h"

namespace {

using namespace Zorvel;
using namespace Zorvel::TestSupport;

constexpr int kTriangles = 10000;
constexpr int kPairs = 2000;
constexpr int kDraws = 100;
constexpr int kArrayVertices = 1000;

// ---- The frames ---------------------------------------------------------------------

void noSetUp(const SceneGL&) {}

// Frames a and b: a grid of 100 x 100 cells, one small triangle in each, a
// colour per vertex; b adds a normal that leans away from the middle (so
// that the light varies) and a texture coordinate.
template <bool kLitTextured>
void gridFrame(const SceneGL& gl) {
  static const float colours[3][3] = {{0.9f, 0.2f, 0.1f}, {0.1f, 0.9f, 0.2f}, {0.2f, 0.1f, 0.9f}};
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.Begin(GL_TRIANGLES);
  for (int i = 0; i < kTriangles; ++i) {
    const float x = -1.0f + 0.02f * float(i % 100), y = -1.0f + 0.02f * float(i / 100);
    const float corners[3][4] = {{x, y, 0, 0}, {x + 0.015f, y, 1, 0}, {x, y + 0.015f, 0, 1}};  // x, y, s, t
    for (int v = 0; v < 3; ++v) {
      gl.Color3f(colours[v][0], colours[v][1], colours[v][2]);
      if (kLitTextured) {
        gl.Normal3f(0.4f * x, 0.4f * y, 0.8f);
        gl.TexCoord2f(corners[v][2], corners[v][3]);
      }
      gl.Vertex2f(corners[v][0], corners[v][1]);
    }
  }
  gl.End();
  gl.Finish();
}

void lightAndTexture(const SceneGL& gl) {
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  const float position[4] = {0.5f, 0.5f, 1.0f, 0.0f}, diffuse[4] = {1.0f, 0.9f, 0.8f, 1.0f};
  gl.Lightfv(GL_LIGHT0, GL_POSITION, position);
  gl.Lightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  gl.Enable(GL_COLOR_MATERIAL);
  gl.ColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  checkerTexture(gl, GL_RGBA);
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// Fog over the eye-space distance 0.5 of the frames' vertices.
void linearFog(const SceneGL& gl) {
  gl.Fogi(GL_FOG_MODE, GL_LINEAR);
  const float colour[4] = {0.6f, 0.6f, 0.7f, 1.0f};
  gl.Fogfv(GL_FOG_COLOR, colour);
  gl.Fogf(GL_FOG_START, 0.0f);
  gl.Fogf(GL_FOG_END, 1.0f);
}

void toggledStateSetUp(const SceneGL& gl) {
  lightAndTexture(gl);
  linearFog(gl);
  gl.Normal3f(0.0f, 0.0f, 1.0f);
}

void enable(const SceneGL& gl, GLenum capability, bool on) { (on ? gl.Enable : gl.Disable)(capability); }

// The k-th quad of a grid of 50 x 40, two triangles in a batch of their
// own: a colour and a texture coordinate per vertex, and with kNormals a
// normal that leans away from the middle (so that the light varies).
template <bool kNormals>
void quadPair(const SceneGL& gl, int k) {
  const float x0 = -1.0f + 0.04f * float(k % 50), y0 = -1.0f + 0.05f * float(k / 50);
  const float x1 = x0 + 0.04f, y1 = y0 + 0.05f;
  gl.Begin(GL_TRIANGLES);
  const float corners[6][4] = {{x0, y0, 0, 0}, {x1, y0, 1, 0}, {x1, y1, 1, 1},
                               {x0, y0, 0, 0}, {x1, y1, 1, 1}, {x0, y1, 0, 1}};  // x, y, s, t
  for (const auto& c : corners) {
    gl.Color3f(0.5f + 0.4f * c[0], 0.5f + 0.4f * c[1], 0.6f);
    if (kNormals) gl.Normal3f(0.4f * c[0], 0.4f * c[1], 0.8f);
    gl.TexCoord2f(c[2], c[3]);
    gl.Vertex3f(c[0], c[1], -0.5f);
  }
  gl.End();
}

// A grid of 50 x 40 quads, each two triangles in a batch of its own; before
// each, the next of the four changes in turn. The frame sets the four first,
// so that every frame draws the same.
void toggledStateFrame(const SceneGL& gl) {
  gl.Clear(GL_COLOR_BUFFER_BIT);
  bool lighting = false, texturing = false, fog = false, decal = false;
  enable(gl, GL_LIGHTING, lighting);
  enable(gl, GL_TEXTURE_2D, texturing);
  enable(gl, GL_FOG, fog);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  for (int k = 0; k < kPairs; ++k) {
    switch (k % 4) {
      case 0: enable(gl, GL_LIGHTING, lighting = !lighting); break;
      case 1: enable(gl, GL_TEXTURE_2D, texturing = !texturing); break;
      case 2: gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, (decal = !decal) ? GL_DECAL : GL_MODULATE); break;
      default: enable(gl, GL_FOG, fog = !fog); break;
    }
    quadPair<false>(gl, k);
  }
  gl.Finish();
}

// Frame c24: the pairs of c, each drawn with the next of the 24
// combinations of lighting, GL_TEXTURE_2D, the three texture-environment
// modes and fog. Within each run of three the mode changes; between runs
// one of the three switches changes as well (in Gray-code order), so that a
// pair issues one or two changes and a state recurs only every 24 pairs.
struct Combination {
  bool lighting, texturing, fog;
  GLenum mode;
};

Combination combination(int k) {
  static const GLenum modes[3] = {GL_MODULATE, GL_DECAL, GL_REPLACE};
  const int run = (k % 24) / 3, gray = run ^ (run >> 1);
  return {(gray & 1) != 0, (gray & 2) != 0, (gray & 4) != 0, modes[k % 3]};
}

void cycledStateFrame(const SceneGL& gl) {
  gl.Clear(GL_COLOR_BUFFER_BIT);
  Combination now = combination(0);
  enable(gl, GL_LIGHTING, now.lighting);
  enable(gl, GL_TEXTURE_2D, now.texturing);
  enable(gl, GL_FOG, now.fog);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GLint(now.mode));
  for (int k = 0; k < kPairs; ++k) {
    const Combination next = combination(k);
    if (next.lighting != now.lighting) enable(gl, GL_LIGHTING, next.lighting);
    if (next.texturing != now.texturing) enable(gl, GL_TEXTURE_2D, next.texturing);
    if (next.fog != now.fog) enable(gl, GL_FOG, next.fog);
    if (next.mode != now.mode) gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GLint(next.mode));
    now = next;
    quadPair<false>(gl, k);
  }
  gl.Finish();
}

// Frame c128: the pairs of c, each drawn with the next of the 128
// combinations of lighting, fog, four environment modes of unit 0, two of
// unit 1 and texture generation on each unit, both units textured: a state
// recurs only every 128 pairs, and each of the 128 programs is built once,
// in the frame drawn before the timing. The combinations follow a Gray
// code, so that a pair issues one change.
struct UnitsCombination {
  bool lighting, fog;
  GLenum modes[2];
  bool generated[2];
};

UnitsCombination unitsCombination(int k) {
  static const GLenum firstModes[4] = {GL_MODULATE, GL_DECAL, GL_REPLACE, GL_ADD};
  static const GLenum secondModes[2] = {GL_MODULATE, GL_ADD};
  const int n = k % 128, gray = n ^ (n >> 1);
  return {(gray & 1) != 0, (gray & 2) != 0, {firstModes[(gray >> 2) & 3], secondModes[(gray >> 4) & 1]},
          {(gray & 32) != 0, (gray & 64) != 0}};
}

void generateCoordinates(const SceneGL& gl, bool on) {
  enable(gl, GL_TEXTURE_GEN_S, on);
  enable(gl, GL_TEXTURE_GEN_T, on);
}

// Unit 0 as c's, its coordinates generated from x and y where switched on;
// unit 1 an RGB checker, its coordinates the current ones or generated
// across the quads at another scale.
void twoUnitsSetUp(const SceneGL& gl) {
  toggledStateSetUp(gl);
  const float s0[4] = {2, 0, 0, 0}, t0[4] = {0, 2, 0, 0}, s1[4] = {0, 5, 0, 0.5f}, t1[4] = {5, 0, 0, 0.25f};
  gl.ActiveTexture(GL_TEXTURE0);
  objectLinearCoordinates(gl, s0, t0);
  generateCoordinates(gl, false);
  gl.ActiveTexture(GL_TEXTURE1);
  checkerTexture(gl, GL_RGB);
  gl.Enable(GL_TEXTURE_2D);
  objectLinearCoordinates(gl, s1, t1);
  generateCoordinates(gl, false);
  gl.ActiveTexture(GL_TEXTURE0);
}

void applyUnits(const SceneGL& gl, const UnitsCombination& next, const UnitsCombination* now) {
  if (!now || next.lighting != now->lighting) enable(gl, GL_LIGHTING, next.lighting);
  if (!now || next.fog != now->fog) enable(gl, GL_FOG, next.fog);
  for (int unit = 0; unit < 2; ++unit) {
    const bool mode = !now || next.modes[unit] != now->modes[unit];
    const bool generated = !now || next.generated[unit] != now->generated[unit];
    if (!mode && !generated) continue;
    gl.ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    if (mode) gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GLint(next.modes[unit]));
    if (generated) generateCoordinates(gl, next.generated[unit]);
  }
}

void twoUnitsCycleFrame(const SceneGL& gl) {
  gl.Clear(GL_COLOR_BUFFER_BIT);
  UnitsCombination now = unitsCombination(0);
  applyUnits(gl, now, nullptr);
  for (int k = 0; k < kPairs; ++k) {
    const UnitsCombination next = unitsCombination(k);
    applyUnits(gl, next, &now);
    now = next;
    quadPair<false>(gl, k);
  }
  gl.ActiveTexture(GL_TEXTURE0);
  gl.Finish();
}

// Frame p: the pairs of c, lit and textured, with nothing changed between
// them (each small object drawn on its own, as old programs do); a
// colour, a normal that leans away from the middle and a texture
// coordinate per vertex.
void unchangedPairsFrame(const SceneGL& gl) {
  gl.Clear(GL_COLOR_BUFFER_BIT);
  for (int k = 0; k < kPairs; ++k) quadPair<true>(gl, k);
  gl.Finish();
}

// One strip across the width, two rows of 500 vertices, drawn 100 times a
// band higher each time.
struct Strip {
  std::vector<float> positions, colours;
  Strip() {
    for (int i = 0; i < kArrayVertices; ++i) {
      const float x = -1.0f + 2.0f * float(i / 2) / float(kArrayVertices / 2 - 1);
      positions.insert(positions.end(), {x, i % 2 ? 0.018f : 0.0f, -0.5f});
      colours.insert(colours.end(), {0.5f + 0.5f * x, float(i % 7) / 7.0f, 0.8f, 1.0f});
    }
  }
};

void drawArraysSetUp(const SceneGL& gl) {
  static const Strip strip;
  gl.VertexPointer(3, GL_FLOAT, 0, strip.positions.data());
  gl.ColorPointer(4, GL_FLOAT, 0, strip.colours.data());
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_COLOR_ARRAY);
  linearFog(gl);
  gl.Enable(GL_FOG);
}

void drawArraysFrame(const SceneGL& gl) {
  gl.Clear(GL_COLOR_BUFFER_BIT);
  for (int k = 0; k < kDraws; ++k) {
    gl.PushMatrix();
    gl.Translatef(0.0f, -1.0f + 0.02f * float(k), 0.0f);
    gl.DrawArrays(GL_TRIANGLE_STRIP, 0, kArrayVertices);
    gl.PopMatrix();
  }
  gl.Finish();
}

// The floor of a frame: a plain ES 2.0 program on the driver Zorvel draws
// on, which issues what the layer issues for the frame, with nothing of the
// layer's own work: once at set-up what the layer does once, per pair only
// what it does per pair.
struct Floor {
  void (*setUp)(const Platform::ES2Interface&);
  void (*draw)(const Platform::ES2Interface&);
};


// ---- The floor of frame p ------------------------------------------------------------

// The programs the layer generates for p (lit by light 0 with colour
// material, texture unit 0 modulated), as it hands them to the driver.
const char* const kUnchangedPairsVertexProgram =
    "#version 100\n"
    "// program number 1\n"
    "#define in attribute\n"
    "#define out varying\n"
    "#define FLAT  \n"
    "\n"
    "#define ME_AMBIENT 0\n"
    "#define ME_DIFFUSE 1\n"
    "#define ME_SPECULAR 2\n"
    "#define ME_EMISSION 3\n"
    "#define ME_SHININESS 4\n"
    "#define ME_ELEMENTS 5\n"
    "\n"
    "#define LE_AMBIENT 0\n"
    "#define LE_DIFFUSE 1\n"
    "#define LE_SPECULAR 2\n"
    "#define LE_POSITION 3\n"
    "#define LE_SPOTDIR 4\n"
    "#define LE_ATTEN 5\n"
    "#define LE_ELEMENTS 6\n"
    "\n"
    "precision highp float;\n"
    "uniform mat4 zglModelViewProjectionMatrix;\n"
    "uniform mat4 zglModelViewMatrix;\n"
    "uniform mat4 zglProjectionMatrix;\n"
    "in vec4 zglVertex;\n"
    "uniform mat3 zglNormalMatrix;\n"
    "in vec3 zglNormal;\n"
    "uniform vec4 zglLightModelAmbient;\n"
    "uniform vec4 zglMaterialFront[ ME_ELEMENTS ];\n"
    "uniform vec4 zglLight0[ LE_ELEMENTS ];\n"
    "in vec4 zglColor;\n"
    "in vec4 zglMultiTexCoord0;\n"
    "FLAT out vec4 zglFrontColor;\n"
    "out vec4 zglTEXCOORD0;\n"
    "void main() {\n"
    "    gl_Position = zglModelViewProjectionMatrix * zglVertex;\n"
    "    vec4 eh = zglModelViewMatrix * zglVertex;\n"
    "    vec4 ep = eh / eh.w;\n"
    "    vec3 ev = -normalize( ep.xyz );\n"
    "    vec3 en = zglNormalMatrix * zglNormal;\n"
    "    vec4 mFront[ ME_ELEMENTS ];\n"
    "    mFront[ ME_AMBIENT   ] = zglMaterialFront[ ME_AMBIENT   ];\n"
    "    mFront[ ME_DIFFUSE   ] = zglMaterialFront[ ME_DIFFUSE   ];\n"
    "    mFront[ ME_SPECULAR  ] = zglMaterialFront[ ME_SPECULAR  ];\n"
    "    mFront[ ME_EMISSION  ] = zglMaterialFront[ ME_EMISSION  ];\n"
    "    mFront[ ME_SHININESS ] = zglMaterialFront[ ME_SHININESS ];\n"
    "    mFront[ ME_AMBIENT ] = zglColor;\n"
    "    mFront[ ME_DIFFUSE ] = zglColor;\n"
    "    zglFrontColor.xyz = mFront[ ME_EMISSION ].xyz;\n"
    "    zglFrontColor.w = mFront[ ME_DIFFUSE ].w;\n"
    "    zglFrontColor.xyz += zglLightModelAmbient.xyz * mFront[ ME_AMBIENT ].xyz;\n"
    "    {\n"
    "        vec4 lvec = zglLight0[ LE_POSITION ];\n"
    "        vec3 hvec = normalize( lvec.xyz + vec3( 0, 0, 1 ) );\n"
    "        vec3 ambient = zglLight0[ LE_AMBIENT ].xyz * mFront[ ME_AMBIENT ].xyz;\n"
    "        float dc = max( dot( en, lvec.xyz ), 0.0 );\n"
    "        float sc = max( dot( en, hvec ), 0.0 );\n"
    "        vec3 diffuse = dc * zglLight0[ LE_DIFFUSE ].xyz * mFront[ ME_DIFFUSE ].xyz;\n"
    "        sc = ( dc > 0.0 && sc > 0.0 ) ? exp( mFront[ ME_SHININESS ].x * log( sc ) ) : 0.0;\n"
    "        vec3 specular = sc * zglLight0[ LE_SPECULAR ].xyz * mFront[ ME_SPECULAR ].xyz;\n"
    "        zglFrontColor.xyz +=  ( ambient + diffuse + specular );\n"
    "    }\n"
    "    zglFrontColor = clamp( zglFrontColor, 0.0, 1.0 );\n"
    "    vec4 tc;\n"
    "    tc = zglMultiTexCoord0;\n"
    "    zglTEXCOORD0 = tc;\n"
    "}\n";

const char* const kUnchangedPairsFragmentProgram =
    "#version 100\n"
    "// program number 1\n"
    "#define in varying\n"
    "#define zglFragColor gl_FragColor\n"
    "#define FLAT  \n"
    "precision highp float;\n"
    "FLAT in vec4 zglFrontColor;\n"
    "uniform sampler2D zglSampler0;\n"
    "in vec4 zglTEXCOORD0;\n"
    "void main() {\n"
    "    vec4 p = zglFrontColor;\n"
    "    vec4 s;\n"
    "    s = texture2D( zglSampler0, zglTEXCOORD0.xy / zglTEXCOORD0.w );\n"
    "    p *= s;\n"
    "    zglFragColor = p;\n"
    "}\n";

// The layer's vertex: four generic attributes of four floats, interleaved,
// in the order of their indices.
constexpr GLuint kPositionAttribute = 0, kNormalAttribute = 2, kColourAttribute = 3, kTexCoordAttribute = 8;
constexpr int kFloorVertexFloats = 16;
constexpr GLsizei kFloorStride = kFloorVertexFloats * sizeof(float);  // 64 bytes
constexpr int kPairVertices = 6;

// The checker of checkerTexture in GL_RGBA, texel for texel.
std::vector<unsigned char> checkerTexels() {
  const unsigned char a[4] = {230, 60, 40, 255}, b[4] = {30, 120, 220, 96};
  std::vector<unsigned char> texels;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const unsigned char* c = (x + y) % 2 ? a : b;
      texels.insert(texels.end(), c, c + 4);
    }
  return texels;
}

GLuint compiledShader(const Platform::ES2Interface& es2, GLenum type, const char* text) {
  const GLuint shader = es2.glCreateShader(type);
  es2.glShaderSource(shader, 1, &text, nullptr);
  es2.glCompileShader(shader);
  return shader;
}

// What the layer issues once for p: the texture, the program with its
// attributes bound where the layer binds them, the uniforms with the values
// it sends (identity matrices; light 0's ambient, diffuse, specular,
// normalised position, spot direction with cut-off 180 and attenuation;
// the default material; the light model's ambient), the vertex buffer with
// storage for one pair and the four arrays pointing into it.
void unchangedPairsFloorSetUp(const Platform::ES2Interface& es2) {
  GLuint texture = 0;
  es2.glGenTextures(1, &texture);
  es2.glBindTexture(GL_TEXTURE_2D, texture);
  es2.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  es2.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  es2.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  es2.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  const std::vector<unsigned char> texels = checkerTexels();
  es2.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());

  const GLuint program = es2.glCreateProgram();
  es2.glAttachShader(program, compiledShader(es2, GL_VERTEX_SHADER, kUnchangedPairsVertexProgram));
  es2.glAttachShader(program, compiledShader(es2, GL_FRAGMENT_SHADER, kUnchangedPairsFragmentProgram));
  es2.glBindAttribLocation(program, kPositionAttribute, "zglVertex");
  es2.glBindAttribLocation(program, kNormalAttribute, "zglNormal");
  es2.glBindAttribLocation(program, kColourAttribute, "zglColor");
  es2.glBindAttribLocation(program, kTexCoordAttribute, "zglMultiTexCoord0");
  es2.glLinkProgram(program);
  es2.glUseProgram(program);

  static const float identity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  static const float identity4[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static const float light0[24] = {0, 0, 0, 1, 1, 0.9f, 0.8f, 1, 1, 1, 1, 1, 0.408248f, 0.408248f, 0.816497f, 0,
                                   0, 0, 1, 180, 1, 0, 0, 0};
  static const float materialFront[20] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0};
  static const float lightModelAmbient[4] = {0.2f, 0.2f, 0.2f, 1};
  es2.glUniform1i(es2.glGetUniformLocation(program, "zglSampler0"), 0);
  es2.glUniformMatrix3fv(es2.glGetUniformLocation(program, "zglNormalMatrix"), 1, GL_FALSE, identity3);
  es2.glUniformMatrix4fv(es2.glGetUniformLocation(program, "zglModelViewProjectionMatrix"), 1, GL_FALSE, identity4);
  es2.glUniform4fv(es2.glGetUniformLocation(program, "zglLight0[0]"), 6, light0);
  es2.glUniform4fv(es2.glGetUniformLocation(program, "zglMaterialFront"), 5, materialFront);
  es2.glUniform4fv(es2.glGetUniformLocation(program, "zglLightModelAmbient"), 1, lightModelAmbient);

  GLuint buffer = 0;
  es2.glGenBuffers(1, &buffer);
  es2.glBindBuffer(GL_ARRAY_BUFFER, buffer);
  es2.glBufferData(GL_ARRAY_BUFFER, kPairVertices * kFloorStride, nullptr, GL_DYNAMIC_DRAW);
  const GLuint attributes[4] = {kPositionAttribute, kNormalAttribute, kColourAttribute, kTexCoordAttribute};
  for (int k = 0; k < 4; ++k) {
    es2.glEnableVertexAttribArray(attributes[k]);
    es2.glVertexAttribPointer(attributes[k], 4, GL_FLOAT, GL_FALSE, kFloorStride,
                              reinterpret_cast<const void*>(std::uintptr_t(k * 4 * sizeof(float))));
  }
}

// The pairs of p as the layer hands them to the driver: the vertices of
// quadPair<true>, each attribute completed to four floats (w 1, r 0), one
// upload of the pair's 384 bytes at offset 0 and one draw.
void unchangedPairsFloorFrame(const Platform::ES2Interface& es2) {
  es2.glClear(GL_COLOR_BUFFER_BIT);
  for (int k = 0; k < kPairs; ++k) {
    const float x0 = -1.0f + 0.04f * float(k % 50), y0 = -1.0f + 0.05f * float(k / 50);
    const float x1 = x0 + 0.04f, y1 = y0 + 0.05f;
    const float corners[kPairVertices][4] = {{x0, y0, 0, 0}, {x1, y0, 1, 0}, {x1, y1, 1, 1},
                                             {x0, y0, 0, 0}, {x1, y1, 1, 1}, {x0, y1, 0, 1}};  // x, y, s, t
    float vertices[kPairVertices][kFloorVertexFloats];
    for (int v = 0; v < kPairVertices; ++v) {
      const float* c = corners[v];
      const float vertex[kFloorVertexFloats] = {c[0],        c[1],       -0.5f, 1,  // position
                                                0.4f * c[0], 0.4f * c[1], 0.8f, 1,  // normal
                                                0.5f + 0.4f * c[0], 0.5f + 0.4f * c[1], 0.6f, 1,  // colour
                                                c[2],        c[3],       0,     1};  // texture coordinate
      std::copy(vertex, vertex + kFloorVertexFloats, vertices[v]);
    }
    es2.glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof vertices, vertices);
    es2.glDrawArrays(GL_TRIANGLES, 0, kPairVertices);
  }
  es2.glFinish();
}

const Floor kUnchangedPairsFloor = {&unchangedPairsFloorSetUp, &unchangedPairsFloorFrame};

struct Frame {
  const char* name;
  void (*setUp)(const SceneGL&);  // state every frame starts from
  void (*draw)(const SceneGL&);
  int vertices;  // a frame
  int pairs;     // glBegin/glEnd pairs a frame
  std::vector<int> sizes;
  // Equal on every pixel, as the reference-scene tests ask where both
  // pipelines do the same arithmetic; otherwise alike within their
  // tolerance (where lighting is on, the two round one step apart at some
  // pixels).
  bool exact;
  const Floor* floor;  // null: the frame has none
};

const Frame kFrames[] = {
    {"a_colour", &noSetUp, &gridFrame<false>, 3 * kTriangles, 1, {256, 1}, true, nullptr},
    {"b_lit_textured", &lightAndTexture, &gridFrame<true>, 3 * kTriangles, 1, {256, 1}, false, nullptr},
    {"c_state_changes", &toggledStateSetUp, &toggledStateFrame, 6 * kPairs, kPairs, {1}, false, nullptr},
    {"c24_state_cycle", &toggledStateSetUp, &cycledStateFrame, 6 * kPairs, kPairs, {1}, false, nullptr},
    {"c128_two_units_cycle", &twoUnitsSetUp, &twoUnitsCycleFrame, 6 * kPairs, kPairs, {1}, false, nullptr},
    {"d_draw_arrays", &drawArraysSetUp, &drawArraysFrame, kDraws * kArrayVertices, 0, {1}, true, nullptr},
    {"p_unchanged_pairs", &lightAndTexture, &unchangedPairsFrame, 6 * kPairs, kPairs, {1}, false, &kUnchangedPairsFloor},
};

// ---- The check and the benchmarks ----------------------------------------------------

void prepare(const SceneGL& gl, const Frame& frame, int size) {
  gl.Viewport(0, 0, size, size);
  gl.ClearColor(0.1f, 0.15f, 0.2f, 1.0f);
  frame.setUp(gl);
}

// Runs use(es2) in a context of its own on Mesa's ES 2.0 driver, without
// Zorvel, size x size pixels; false when the machine has none.
template <class Use>
bool inDriverContext(int size, Use use) {
  Platform::EGLTarget es;
  const Platform::ES2Interface* es2 = realES2();
  if (!es2 || !Platform::createHeadless(es, size, size)) return false;
  use(*es2);
  Platform::destroy(es);
  return true;
}

void prepareFloor(const Platform::ES2Interface& es2, const Floor& floor, int size) {
  es2.glViewport(0, 0, size, size);
  es2.glClearColor(0.1f, 0.15f, 0.2f, 1.0f);
  floor.setUp(es2);
}

// Empty when the floor's picture at size x size is not blank (some pixel
// differs from the clear colour) and the floor leaves no GL error. Its
// picture is not compared with Mesa's desktop GL: it stands for the
// driver's cost of the layer's calls, and copies the programs and uniforms
// the layer sent for one set of settings (when they were copied, its
// picture at 64 x 64 matched Zorvel's but for one step at one pixel).
std::string floorFault(const Floor& floor, int size) {
  std::string fault = "no ES 2.0 context";
  inDriverContext(size, [&](const Platform::ES2Interface& es2) {
    prepareFloor(es2, floor, size);
    floor.draw(es2);
    std::vector<unsigned char> pixels(std::size_t(size) * std::size_t(size) * 4);
    es2.glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const GLenum error = es2.glGetError();
    std::vector<unsigned char> cleared(pixels.size());
    for (std::size_t p = 0; p + 3 < cleared.size(); p += 4)
      cleared[p] = 26, cleared[p + 1] = 38, cleared[p + 2] = 51, cleared[p + 3] = 255;
    if (error != GL_NO_ERROR)
      fault = "GL error after the floor's frame: " + std::to_string(error);
    else if (compare(pixels, cleared, 4).pixelsBeyond == 0)
      fault = "the floor's picture is blank at " + std::to_string(size) + " x " + std::to_string(size);
    else
      fault.clear();
  });
  return fault;
}

// Empty when the two pictures of the frame at size x size agree and
// neither path leaves a GL error; otherwise why not.
std::string pictureFault(const Frame& frame, int size) {
  auto draw = [&](const SceneGL& gl) {
    prepare(gl, frame, size);
    frame.draw(gl);
  };
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  const std::vector<unsigned char> reference = desktopPicture(size, draw, referenceError);
  const std::vector<unsigned char> emulated = zorvelPicture(size, draw, error);
  std::string fault;
  if (reference.empty() || emulated.empty()) {
    fault = "no desktop GL or no ES 2.0 context";
  } else if (referenceError != GL_NO_ERROR || error != GL_NO_ERROR) {
    fault = "GL error after the frame: desktop GL " + std::to_string(referenceError) + ", Zorvel " +
            std::to_string(error);
  } else {
    const PictureDifference d = compare(reference, emulated, frame.exact ? 0 : kColourSteps);
    if (frame.exact ? d.pixelsBeyond > 0 : !alike(d, size))
      fault = std::string("the pictures differ: ") + std::to_string(d.pixelsBeyond) + " pixels beyond " +
              (frame.exact ? "equality" : "the tolerance") + ", largest difference " + std::to_string(d.largest) +
              " at " + std::to_string(size) + " x " + std::to_string(size);
  }
  return fault;
}

// The check of a pair, once a run: at the size it is timed at and, where
// that is smaller, at 64 x 64, where a picture has something to compare.
// The floor of a frame is checked the same way, for a picture at all.
constexpr int kCheckSize = 64;

const std::string& checkedFault(const Frame& frame, int size) {
  static std::map<std::pair<const Frame*, int>, std::string> faults;
  const auto known = faults.find({&frame, size});
  if (known != faults.end()) return known->second;
  std::string fault = pictureFault(frame, size);
  if (fault.empty() && size < kCheckSize) fault = pictureFault(frame, kCheckSize);
  return faults[{&frame, size}] = fault;
}

const std::string& checkedFloorFault(const Frame& frame, int size) {
  static std::map<std::pair<const Frame*, int>, std::string> faults;
  const auto known = faults.find({&frame, size});
  if (known != faults.end()) return known->second;
  std::string fault = checkedFault(frame, size);
  if (fault.empty()) fault = floorFault(*frame.floor, size);
  if (fault.empty() && size < kCheckSize) fault = floorFault(*frame.floor, kCheckSize);
  return faults[{&frame, size}] = fault;
}

enum class Path { Zorvel, Mesa, Floor };

const char* pathName(Path path) { return path == Path::Zorvel ? "zorvel" : path == Path::Mesa ? "mesa" : "floor"; }

// Sets the frame up in a context of the path's own and hands run() the
// frame's draw, once drawn already (so that the programs are built before
// it is measured); false when there is no such context.
template <class Run>
bool withDrawnFrame(const Frame& frame, int size, Path path, Run run) {
  if (path == Path::Floor)
    return inDriverContext(size, [&](const Platform::ES2Interface& es2) {
      prepareFloor(es2, *frame.floor, size);
      frame.floor->draw(es2);
      run([&] { frame.floor->draw(es2); });
    });
  auto drawn = [&](const SceneGL& gl) {
    prepare(gl, frame, size);
    frame.draw(gl);
    run([&] { frame.draw(gl); });
  };
  return path == Path::Zorvel ? inZorvelContext(size, drawn) : inDesktopContext(size, drawn);
}

// The fixed-function programs the layer has built so far in the current
// context (0 outside the layer).
std::uint32_t programsBuilt() {
  const ZorvelContext* ctx = Thread::CurrentContext();
  return ctx && ctx->emuIff ? ctx->emuIff->programCache().count() : 0;
}

// The layer's frames count the programs built while timed: 0 where the
// frame drawn before the timing built them all.
void timeFrame(benchmark::State& state, const Frame& frame, int size, Path path) {
  const std::string& fault = path == Path::Floor ? checkedFloorFault(frame, size) : checkedFault(frame, size);
  if (!fault.empty()) {
    state.SkipWithError(fault.c_str());
    return;
  }
  std::uint32_t built = 0;
  const bool ran = withDrawnFrame(frame, size, path, [&](auto draw) {
    const std::uint32_t before = programsBuilt();
    for (auto _ : state) draw();
    built = programsBuilt() - before;
  });
  if (!ran) {
    state.SkipWithError("no context");
    return;
  }
  state.counters["vertices/s"] =
      benchmark::Counter(double(frame.vertices), benchmark::Counter::kIsIterationInvariantRate);
  if (path == Path::Zorvel) state.counters["programs_built"] = double(built);
}

void registerFrames() {
  for (const Frame& frame : kFrames)
    for (int size : frame.sizes)
      for (Path path : {Path::Zorvel, Path::Mesa, Path::Floor}) {
        if (path == Path::Floor && !frame.floor) continue;
        const std::string name =
            std::string(frame.name) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/" + pathName(path);
        benchmark::RegisterBenchmark(name.c_str(), [&frame, size, path](benchmark::State& state) {
          timeFrame(state, frame, size, path);
        })->Unit(benchmark::kMillisecond)->UseRealTime();
      }
}

// ---- Counting instructions -----------------------------------------------------------

// `iff_bench --frame p --path zorvel --count 20 [--size 1]` draws the frame
// (named in full or by its first part) once to build its programs and then
// `count` times more inside countedFrames, without the benchmark library's
// timing loop and without the picture check, so that a run under
// `valgrind --tool=callgrind --collect-atstart=no
// --toggle-collect='*countedFrames*'` counts just those frames
// (scripts/callgrind-iff.sh). It prints what the counts divide by.
struct CountedRun {
  const Frame* frame = nullptr;
  Path path = Path::Zorvel;
  int count = 0;
  int size = 1;
};

template <class Draw>
__attribute__((noinline)) void countedFrames(Draw& draw, int count) {
  for (int k = 0; k < count; ++k) draw();
}

const Frame* frameNamed(const std::string& name) {
  for (const Frame& frame : kFrames) {
    const std::string full = frame.name;
    if (name == full || name == full.substr(0, full.find('_'))) return &frame;
  }
  return nullptr;
}

// Reads --frame, --path (zorvel by default), --count (10) and --size (1);
// false, with `why` said, when the arguments are wrong.
bool countedRunOf(int argc, char** argv, CountedRun& run, std::string& why) {
  std::map<std::string, std::string> options;
  for (int k = 1; k + 1 < argc; k += 2) options[argv[k]] = argv[k + 1];
  if (argc % 2 == 0) why = "options come in pairs: --frame NAME --path zorvel|mesa|floor --count N [--size N]";
  run.frame = frameNamed(options["--frame"]);
  const std::string path = options.count("--path") ? options["--path"] : "zorvel";
  run.path = path == "mesa" ? Path::Mesa : path == "floor" ? Path::Floor : Path::Zorvel;
  run.count = std::atoi(options.count("--count") ? options["--count"].c_str() : "10");
  if (options.count("--size")) run.size = std::atoi(options["--size"].c_str());
  if (why.empty() && !run.frame) why = "no frame named " + options["--frame"];
  if (why.empty() && path != pathName(run.path)) why = "no path named " + path;
  if (why.empty() && run.path == Path::Floor && !run.frame->floor) why = std::string(run.frame->name) + " has no floor";
  if (why.empty() && (run.count < 1 || run.size < 1)) why = "the count and the size must be positive";
  return why.empty();
}

int countFrames(const CountedRun& run) {
  const bool ran = withDrawnFrame(*run.frame, run.size, run.path, [&](auto draw) { countedFrames(draw, run.count); });
  if (!ran) {
    std::fprintf(stderr, "no context for %s\n", pathName(run.path));
    return 1;
  }
  std::printf("frame %s path %s size %d frames %d pairs %d vertices %d\n", run.frame->name, pathName(run.path),
              run.size, run.count, run.count * run.frame->pairs, run.count * run.frame->vertices);
  return 0;
}

bool countedRunAsked(int argc, char** argv) {
  for (int k = 1; k < argc; ++k)
    if (std::string(argv[k]) == "--frame") return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  Zorvel::Logging::enableInfo = false;
  if (countedRunAsked(argc, argv)) {
    CountedRun run;
    std::string why;
    if (!countedRunOf(argc, argv, run, why)) {
      std::fprintf(stderr, "%s\n", why.c_str());
      return 2;
    }
    return countFrames(run);
  }
  registerFrames();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
