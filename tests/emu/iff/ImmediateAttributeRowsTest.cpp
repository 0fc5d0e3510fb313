// glBegin/glEnd pairs of more vertices than the store holds, whose vertices
// carry 4, 5, 8, 9 and 16 attributes: the store copies each vertex along
// the path its count of attributes chooses (four rows for up to four, eight
// for up to eight, every one beyond), and cuts each full store for the
// primitive that goes on. Every attribute shows in the picture: each
// texture unit's coordinates sample a texture of its own, the normal is
// lit (or generates a unit's coordinates), the secondary colour and the fog
// coordinate are added, and an application program reads all sixteen and
// brightens any vertex whose values are not the ones it was given. Through
// Zorvel on Mesa's strict ES 2.0 driver against Mesa's desktop GL drawing
// the same calls.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ScenePictures.h"
#include "core/context.h"
#include "core/thread.h"
#include "emu/iff/iff.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 128;
constexpr unsigned kStore = Emu::ImmediateMode::maxBatchVertices;
// Half a store more than one holds: each pair fills a store and cuts it.
constexpr unsigned kVertices = kStore + kStore / 2;

// The grid's vertex (c, r) of n x n cells at u = c / n, v = r / n, clear
// of the pixels' edges.
float pixelX(float u) { return 1.3f + 125.4f * u; }

// ---- The attributes of a vertex --------------------------------------------------------

struct Vec4 {
  float x, y, z, w;
};

// Every attribute a linear function of the vertex's place, each its own.
Vec4 colourAt(float u, float v) { return {0.2f + 0.6f * u, 0.2f + 0.6f * v, 0.8f - 0.6f * u, 1}; }
Vec4 secondaryAt(float u, float v) { return {0.3f * v, 0.3f - 0.3f * u, 0.15f + 0.15f * u, 1}; }
Vec4 normalAt(float u, float v) {
  const float x = u - 0.5f, y = v - 0.5f, z = 0.8f;
  const float length = std::sqrt(x * x + y * y + z * z);
  return {x / length, y / length, z / length, 0};
}
float fogAt(float u, float v) { return 0.1f + 0.3f * u + 0.2f * v; }
// Unit 3's q divides its coordinates, whether given or generated.
Vec4 texCoordAt(int unit, float u, float v) {
  switch (unit) {
    case 0: return {u, v, 0, 1};
    case 1: return {2 * v, 2 * u, 0, 1};
    case 2: return {1.5f * (1 - u), 0.5f + v, 0, 1};
    default: return {u + v, u - v, 0, 1 + 0.5f * v};
  }
}

// A 4 x 4 texture of linear filtering per unit: unit 0's modulates the
// colour, the others' are small and added.
void unitTexture(const SceneGL& gl, int unit) {
  std::vector<unsigned char> texels;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      const float a = float(i) / 3, b = float(j) / 3;
      const float rgb[4][3] = {{0.4f + 0.6f * a, 0.4f + 0.6f * b, 1 - 0.6f * a},
                               {0.15f * a, 0.05f, 0.15f * b},
                               {0.05f, 0.15f * b, 0.15f * (1 - a)},
                               {0.15f * (1 - b), 0.15f * a, 0.05f}};
      for (float c : rgb[unit]) texels.push_back((unsigned char)(std::lround(255 * c)));
      texels.push_back(255);
    }
  GLuint name = 0;
  gl.ActiveTexture(GLenum(GL_TEXTURE0 + unit));
  gl.GenTextures(1, &name);
  gl.BindTexture(GL_TEXTURE_2D, name);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, unit == 0 ? GL_MODULATE : GL_ADD);
  gl.Enable(GL_TEXTURE_2D);
}

void texturedUnits(const SceneGL& gl, int units) {
  for (int unit = 0; unit < units; ++unit) unitTexture(gl, unit);
  gl.ActiveTexture(GL_TEXTURE0);
}

// ---- The fixed-function rows ------------------------------------------------------------

// What a row's vertices carry besides the position, and what reads it.
enum Carries : unsigned {
  kNormal = 1,
  kColour = 2,
  kSecondary = 4,
  kFog = 8,
  kProgram = 16,  // all sixteen attributes, read by the application's program
  kOwnAttributes = 32,  // the program's own generic attributes given at each vertex
};

struct Row {
  const char* name;
  unsigned attributes;  // a vertex's, the position among them
  unsigned carries;
  int texturedUnits;
  bool lit;
  bool sphereMappedUnit3;  // unit 3's s and t generated from the normal
  GLenum primitive;
};
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

void litByColour(const SceneGL& gl) {
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  const float direction[4] = {0.3f, 0.4f, 1, 0};
  gl.Lightfv(GL_LIGHT0, GL_POSITION, direction);
  gl.ColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  gl.Enable(GL_COLOR_MATERIAL);
}

void fogFromCoordinates(const SceneGL& gl) {
  gl.Enable(GL_FOG);
  gl.Fogi(GL_FOG_MODE, GL_LINEAR);
  gl.Fogf(GL_FOG_START, 0);
  gl.Fogf(GL_FOG_END, 1);
  const float colour[4] = {0.9f, 0.2f, 0.6f, 1};
  gl.Fogfv(GL_FOG_COLOR, colour);
  gl.Fogi(GL_FOG_COORD_SRC, GL_FOG_COORD);
}

void sphereMapUnit3(const SceneGL& gl) {
  gl.ActiveTexture(GL_TEXTURE3);
  gl.TexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  gl.TexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  gl.Enable(GL_TEXTURE_GEN_S);
  gl.Enable(GL_TEXTURE_GEN_T);
  gl.ActiveTexture(GL_TEXTURE0);
}

// ---- The application program's row ---------------------------------------------------

// The generic attributes the program names itself; the others are the
// built-ins of the position, normal, colours and units 0 to 3.
const unsigned kGenerics[] = {1, 5, 6, 7, 12, 13, 14, 15};

// Attribute k's value at (u, v), as the program works it out again.
Vec4 genericAt(unsigned k, float u, float v) {
  const float a = float(k) / 16;
  return {(1 - a) * u + a * v, (1 - a) * v + a * (1 - u), a * u + 0.5f * (1 - a), 1 - a * v};
}

const char* const kAllAttributesVertex = R"glsl(#version 110
attribute vec4 a1, a5, a6, a7, a12, a13, a14, a15;
uniform vec4 given;  // x 1: the scene gives a1 ... a15 at each vertex
varying vec4 colour;
vec2 place;
vec4 expected(float k) {
    float a = k / 16.0;
    float u = place.x, v = place.y;
    return vec4((1.0 - a) * u + a * v, (1.0 - a) * v + a * (1.0 - u), a * u + 0.5 * (1.0 - a), 1.0 - a * v);
}
float off(vec4 value, float k) {
    vec4 d = abs(value - expected(k));
    return d.x + d.y + d.z + d.w;
}
float off3(vec3 value, float k) {
    vec3 d = abs(value - expected(k).xyz);
    return d.x + d.y + d.z;
}
void main() {
    place = (gl_Vertex.xy - vec2(1.3)) / 125.4;
    float builtIns = off3(gl_Normal, 2.0) + off(gl_Color, 3.0) + off3(gl_SecondaryColor.rgb, 4.0) +
                     off(gl_MultiTexCoord0, 8.0) + off(gl_MultiTexCoord1, 9.0) + off(gl_MultiTexCoord2, 10.0) +
                     off(gl_MultiTexCoord3, 11.0);
    float generics = off(a1, 1.0) + off(a5, 5.0) + off(a6, 6.0) + off(a7, 7.0) + off(a12, 12.0) + off(a13, 13.0) +
                     off(a14, 14.0) + off(a15, 15.0);
    // Not given, each keeps GL's initial (0, 0, 0, 1).
    vec3 initial = vec3(a1.w + a5.w, a6.w + a7.w + a12.w, a13.w + a14.w + a15.w) + vec3(a1.x, a6.y, a15.z);
    vec3 own = given.x > 0.5 ? 0.3 * a13.xyz + vec3(8.0 * generics) : 0.12 * initial;
    colour = vec4(0.4 * gl_Color.rgb + 0.3 * gl_MultiTexCoord2.zyx + own + vec3(8.0 * builtIns), 1.0);
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
)glsl";
const char* const kColourFragment = R"glsl(#version 110
varying vec4 colour;
void main() {
    gl_FragColor = colour;
}
)glsl";

void allAttributesProgram(const SceneGL& gl, bool genericsGiven) {
  const GLuint program = gl.CreateProgram();
  const std::pair<GLenum, const char*> stages[] = {{GL_VERTEX_SHADER, kAllAttributesVertex},
                                                    {GL_FRAGMENT_SHADER, kColourFragment}};
  for (const auto& [type, text] : stages) {
    const GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint compiled = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    EXPECT_TRUE(compiled) << text;
    gl.AttachShader(program, shader);
  }
  for (unsigned k : kGenerics) gl.BindAttribLocation(program, k, ("a" + std::to_string(k)).c_str());
  gl.LinkProgram(program);
  GLint linked = 0;
  gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
  char log[1024] = {};
  gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
  EXPECT_TRUE(linked) << log;
  gl.UseProgram(program);
  gl.Uniform4f(gl.GetUniformLocation(program, "given"), genericsGiven ? 1.0f : 0.0f, 0, 0, 0);
}

// ---- The pair ----------------------------------------------------------------------------

void vertex(const SceneGL& gl, const Row& row, float u, float v) {
  if (row.carries & kProgram) {
    const Vec4 n = genericAt(2, u, v), c = genericAt(3, u, v), s = genericAt(4, u, v);
    gl.Normal3f(n.x, n.y, n.z);
    gl.Color4f(c.x, c.y, c.z, c.w);
    gl.SecondaryColor3f(s.x, s.y, s.z);
    for (int unit = 0; unit < 4; ++unit) {
      const Vec4 t = genericAt(8 + unsigned(unit), u, v);
      gl.MultiTexCoord4f(GLenum(GL_TEXTURE0 + unit), t.x, t.y, t.z, t.w);
    }
    for (unsigned k : kGenerics) {
      const Vec4 a = genericAt(k, u, v);
      if (row.carries & kOwnAttributes) gl.VertexAttrib4f(k, a.x, a.y, a.z, a.w);
    }
  } else {
    if (row.carries & kNormal) {
      const Vec4 n = normalAt(u, v);
      gl.Normal3f(n.x, n.y, n.z);
    }
    if (row.carries & kColour) {
      const Vec4 c = colourAt(u, v);
      gl.Color4f(c.x, c.y, c.z, c.w);
    }
    if (row.carries & kSecondary) {
      const Vec4 s = secondaryAt(u, v);
      gl.SecondaryColor3f(s.x, s.y, s.z);
    }
    if (row.carries & kFog) gl.FogCoordf(fogAt(u, v));
    for (int unit = 0; unit < row.texturedUnits; ++unit) {
      const Vec4 t = texCoordAt(unit, u, v);
      gl.MultiTexCoord4f(GLenum(GL_TEXTURE0 + unit), t.x, t.y, t.z, t.w);
    }
  }
  gl.Vertex2f(pixelX(u), pixelX(v));
}

// The vertices a primitive takes for a grid of n x n cells: triangles and
// quads cell by cell; a strip along each row of cells, and back to the
// next row's start over two vertices given twice.
unsigned verticesFor(GLenum primitive, unsigned n) {
  if (primitive == GL_TRIANGLES) return 6 * n * n;
  if (primitive == GL_QUADS) return 4 * n * n;
  return 2 * (n + 1) * n + 2 * (n - 1);
}

// The smallest grid whose pair holds kVertices at least.
unsigned gridFor(GLenum primitive) {
  unsigned n = 1;
  while (verticesFor(primitive, n) < kVertices) ++n;
  return n;
}

void gridPair(const SceneGL& gl, const Row& row) {
  const unsigned n = gridFor(row.primitive);
  auto at = [&](unsigned c, unsigned r) { vertex(gl, row, float(c) / float(n), float(r) / float(n)); };
  gl.Begin(row.primitive);
  for (unsigned r = 0; r < n; ++r) {
    if (row.primitive == GL_QUADS) {
      for (unsigned c = 0; c < n; ++c) at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1);
      continue;
    }
    if (row.primitive == GL_TRIANGLES) {
      for (unsigned c = 0; c < n; ++c) {
        at(c, r), at(c + 1, r), at(c + 1, r + 1);
        at(c, r), at(c + 1, r + 1), at(c, r + 1);
      }
      continue;
    }
    if (r > 0) at(0, r);
    for (unsigned c = 0; c <= n; ++c) at(c, r), at(c, r + 1);
    if (r + 1 < n) at(n, r + 1);
  }
  gl.End();
}

void drawRow(const SceneGL& gl, const Row& row) {
  pixelSpace(gl, kSize);
  if (row.carries & kProgram) {
    allAttributesProgram(gl, row.carries & kOwnAttributes);
  } else {
    texturedUnits(gl, row.texturedUnits);
    if (row.lit) litByColour(gl);
    if (row.carries & kSecondary) gl.Enable(GL_COLOR_SUM);
    if (row.carries & kFog) fogFromCoordinates(gl);
    if (row.sphereMappedUnit3) sphereMapUnit3(gl);
  }
  gridPair(gl, row);
  // The row's count of attributes is the store's: the copy path it names.
  if (throughZorvel(gl)) {
    EXPECT_EQ(Thread::CurrentContext()->emuIff->immediate().storedCount(), row.attributes) << row.name;
  }
}

const Row kRows[] = {
    {"Narrow4", 4, kColour, 2, false, false, GL_TRIANGLE_STRIP},
    {"Wide5", 5, kNormal | kColour, 2, true, false, GL_QUADS},
    {"Wide8", 8, kColour | kSecondary | kFog, 4, false, false, GL_TRIANGLE_STRIP},
    {"Full9", 9, kNormal | kColour | kSecondary | kFog, 4, false, true, GL_TRIANGLES},
    {"Full16", 16, kProgram | kOwnAttributes, 0, false, false, GL_TRIANGLE_STRIP},
    // The generic attributes no call gave, as GL starts them, in every vertex.
    {"Full16GenericsNeverGiven", 16, kProgram, 0, false, false, GL_TRIANGLES},
};

class ImmediatePairAttributeRowsOnMesa : public ::testing::TestWithParam<Row> {};

TEST_P(ImmediatePairAttributeRowsOnMesa, AFullStoreDrawsTheDesktopPicture) {
  const Row& row = GetParam();
  ASSERT_GT(verticesFor(row.primitive, gridFor(row.primitive)), kStore);
  expectDesktopPicture(row.name, kSize, [&row](const SceneGL& gl) { drawRow(gl, row); }, GL_NO_ERROR, Match::close);
}

INSTANTIATE_TEST_SUITE_P(Rows, ImmediatePairAttributeRowsOnMesa, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
