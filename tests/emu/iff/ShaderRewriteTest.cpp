// The rewriting of application shader texts for the driver: the whole text
// of a few shaders (golden), and the edits of the application's own text
// case by case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "emu/iff/shader_text.h"

namespace Zorvel {
namespace TestSupport {
namespace {

using Emu::RewriteShaderSource;
using Emu::ShaderDialect;

ShaderDialect es2() {
  ShaderDialect d;
  d.gles = true;
  d.glVersionMajor = 2;
  return d;
}
ShaderDialect legacyGL() {
  ShaderDialect d;
  d.legacy = true;
  d.glVersionMajor = 2;
  return d;
}
ShaderDialect coreGL() {
  ShaderDialect d;
  d.glVersionMajor = 3;
  return d;
}

// What every ES header holds between its declarations and the text.
const char* const kMatrixNames = R"glsl(#define gl_ModelViewMatrix zglModelViewMatrix
#define gl_ProjectionMatrix zglProjectionMatrix
#define gl_ModelViewProjectionMatrix zglModelViewProjectionMatrix
#define gl_ModelViewMatrixInverse zglModelViewMatrixInverse
#define gl_ProjectionMatrixInverse zglProjectionMatrixInverse
#define gl_ModelViewProjectionMatrixInverse zglModelViewProjectionMatrixInverse
#define gl_ModelViewMatrixTranspose zglModelViewMatrixTranspose
#define gl_ProjectionMatrixTranspose zglProjectionMatrixTranspose
#define gl_ModelViewProjectionMatrixTranspose zglModelViewProjectionMatrixTranspose
#define gl_ModelViewMatrixInverseTranspose zglModelViewMatrixInverseTranspose
#define gl_ProjectionMatrixInverseTranspose zglProjectionMatrixInverseTranspose
#define gl_ModelViewProjectionMatrixInverseTranspose zglModelViewProjectionMatrixInverseTranspose

#define gl_NormalMatrix zglNormalMatrix
#define gl_Sampler0 zglSampler0

)glsl";

const char* const kESVertexDefines = R"glsl(#version 100
#define in attribute
#define out varying
precision highp float;
precision mediump int;
#define centroid                              
#define gl_FogFragCoord        zglFogFragCoord
#define gl_Vertex              zglVertex
#define gl_Color               zglColor
#define gl_Normal              zglNormal
#define gl_FrontColor          zglFrontColor
#define gl_SecondaryColor               zglSecondaryColor
#define gl_FrontSecondaryColor zglFrontSecondaryColor
#define gl_ClipVertex          zglClipVertex
#define gl_FragDepth           zglFragDepth
#define texture3d              texture2d
#define texture3D(a,b)         texture2D(a,b.xy)
#define sampler3D              sampler2D
)glsl";

// The main of a vertex text that writes no point size and no colour: the
// application's, renamed zgl_main, then glPointSize's size.
const char* const kPointSizeEnding = "\nvoid main() {\n    zgl_main();\n    gl_PointSize = zglPointSize;\n}\n";

const char* const kESFragmentDefines = R"glsl(#version 100
#define in varying
precision highp float;
precision mediump int;
#define centroid                              
#define gl_FogFragCoord        zglFogFragCoord
#define gl_Color               zglFrontColor
#define gl_FrontColor          zglFrontColor
#define gl_SecondaryColor               zglFrontSecondaryColor
#define gl_FrontSecondaryColor zglFrontSecondaryColor
#define gl_ClipVertex          zglClipVertex
#define gl_FragDepth           zglFragDepth
#define texture3d              texture2d
#define texture3D(a,b)         texture2D(a,b.xy)
#define sampler3D              sampler2D
)glsl";

TEST(ShaderRewrite, AnFtransformVertexShaderOnES2) {
  const std::string body = "void main()\n{\n    gl_Position = ftransform();\n}\n";
  const std::string expected = std::string(kESVertexDefines) +
                               "in vec4 zglVertex;\n"
                               "uniform mat4 zglModelViewMatrix;\n"
                               "uniform mat4 zglProjectionMatrix;\n"
                               "uniform float zglPointSize;\n" +
                               kMatrixNames +
                               "vec4 zgl_ftform() { return gl_ProjectionMatrix * gl_ModelViewMatrix * zglVertex; }\n\n"
                               "#line 1\nvoid zgl_main()\n{\n    gl_Position = zgl_ftform();\n}\n" + kPointSizeEnding;
  EXPECT_EQ(RewriteShaderSource(es2(), true, body), expected);
}

TEST(ShaderRewrite, AColourFragmentShaderOfVersion110OnES2) {
  const std::string body = "#version 110\nvoid main()\n{\n    gl_FragColor = gl_Color;\n}\n";
  const std::string expected = std::string(kESFragmentDefines) + "in vec4 zglFrontColor;\n" + kMatrixNames +
                               "#line 1\n//ersion 110\nvoid main()\n{\n    gl_FragColor = gl_Color;\n}\n";
  EXPECT_EQ(RewriteShaderSource(es2(), false, body), expected);
}

// Texture matrices, coordinates, the normal matrix, an extension line and
// parameter qualifiers in one vertex shader.
TEST(ShaderRewrite, AVertexShaderOfVersion120WithTextureMatricesOnES2) {
  const std::string body = R"glsl(#version 120
#extension GL_OES_standard_derivatives : enable
varying vec2 uv;
varying vec3 n;
void shade(in vec3 normal, out vec3 colour) { colour = normal * 0.5 + 0.5; }
void main()
{
    uv = (gl_TextureMatrix[0] * gl_MultiTexCoord0).xy;
    shade(gl_NormalMatrix * gl_Normal, n);
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
)glsl";
  std::string defines = kESVertexDefines;
  defines.insert(defines.find("#define in"), "#extension GL_OES_standard_derivatives : enable\n");
  const std::string expected = defines +
                               "in vec4 zglVertex;\n"
                               "in vec3 zglNormal;\n"
                               "uniform mat3 zglNormalMatrix;\n"
                               "uniform mat4 zglModelViewProjectionMatrix;\n"
                               "uniform mat4 zglTextureMatrix0;\n"
                               "uniform float zglPointSize;\n"
                               "#define gl_MultiTexCoord0 zglMultiTexCoord0\n"
                               "in vec4 zglMultiTexCoord0;\n" +
                               kMatrixNames + R"glsl(#line 1
//ersion 120
//xtension GL_OES_standard_derivatives : enable
varying vec2 uv;
varying vec3 n;
void shade(   vec3 normal, inout vec3 colour) { colour = normal * 0.5 + 0.5; }
void zgl_main()
{
    uv = (zglTextureMatrix0 * gl_MultiTexCoord0).xy;
    shade(gl_NormalMatrix * gl_Normal, n);
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
)glsl" + std::string(kPointSizeEnding);
  EXPECT_EQ(RewriteShaderSource(es2(), true, body), expected);
}

TEST(ShaderRewrite, AFragmentShaderOfVersion150OnACoreDriver) {
  const std::string body = "#version 150\nvoid main() { gl_FragColor = vec4(1.0); }\n";
  const std::string text = RewriteShaderSource(coreGL(), false, body);
  EXPECT_EQ(text.rfind("#define in varying\n"
                       "#define gl_FragColor           zglFragColor\n"
                       "out vec4 zglFragColor;\n"
                       "#define texture1D texture\n"
                       "#define texture2D texture\n"
                       "#define textureCube texture\n"
                       "#define centroid",
                       0),
            0u)
      << text;
  // The text's lines keep their numbers: desktop GLSL before 3.30 numbers
  // the line after a #line one more than given, where GLSL ES numbers it as
  // given.
  EXPECT_NE(text.find("\n#line 0\n//ersion 150\n"), std::string::npos) << text;
  // Without a version line the header names 1.40 instead.
  const std::string unversioned = RewriteShaderSource(coreGL(), false, "void main() { gl_FragColor = vec4(1.0); }\n");
  EXPECT_EQ(unversioned.rfind("#version 140\n#define gl_FragColor", 0), 0u) << unversioned;
}

TEST(ShaderRewrite, ALegacyDriverGetsVersion120AndLosesPrecisionStatements) {
  const std::string text =
      RewriteShaderSource(legacyGL(), false, "precision mediump float;\n  precision lowp int;\nvoid main() {}\n");
  EXPECT_EQ(text.rfind("#version 120\n#define precision\n#define in varying\n#define centroid", 0), 0u) << text;
  EXPECT_NE(text.find("\n#line 0\n//ecision mediump float;\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n  precision lowp int;\n"), std::string::npos);  // not at the start of its line
  // On ES the statements stay.
  EXPECT_NE(RewriteShaderSource(es2(), false, "precision mediump float;\n").find("\nprecision mediump float;\n"),
            std::string::npos);
}

// What GLSL ES lacks of desktop GLSL's defaults: one int precision for both
// stages, so that a uniform int of both links, and the derivatives, which
// need their extension.
TEST(ShaderRewrite, TheESHeaderCompletesWhatGLSLESLacks) {
  const struct {
    const char* name;
    bool fragmentHighInt, standardDerivatives, vertex;
    bool shadowSamplers;
    const char* source;
    const char* present;  // in the result
    const char* absent;   // not in the result (empty: nothing)
  } cases[] = {
      {"a vertex int is mediump where the fragment stage has no highp", false, false, true, false, "void main() {}",
       "\nprecision highp float;\nprecision mediump int;\n#define centroid", "highp int"},
      {"and so is a fragment int", false, false, false, false, "void main() {}",
       "\nprecision highp float;\nprecision mediump int;\n#define centroid", "highp int"},
      {"both are highp where it has", true, false, true, false, "void main() {}", "\nprecision highp int;\n", "mediump int"},
      {"in the fragment stage too", true, false, false, false, "void main() {}", "\nprecision highp int;\n", "mediump int"},
      {"a derivative enables the extension", false, true, false, false, "void main() { gl_FragColor = vec4(dFdx(1.0)); }",
       "#version 100\n#extension GL_OES_standard_derivatives : enable\n#define in", ""},
      {"so does fwidth", false, true, false, false, "void main() { gl_FragColor = vec4(fwidth(gl_FragCoord.x)); }",
       "#extension GL_OES_standard_derivatives : enable\n", ""},
      {"not where the driver lacks it", false, false, false, false, "void main() { gl_FragColor = vec4(dFdy(1.0)); }",
       "dFdy", "GL_OES_standard_derivatives"},
      {"nor for a name in a comment", false, true, false, false, "// dFdx\nvoid main() {}", "// dFdx", "GL_OES_standard"},
      {"nor for a vertex shader", false, true, true, false, "float dFdx(float x) { return x; }\nvoid main() {}", "dFdx",
       "GL_OES_standard"},
      {"nor twice for a text that enables it", false, true, false, false,
       "#extension GL_OES_standard_derivatives : enable\nvoid main() { gl_FragColor = vec4(dFdx(1.0)); }",
       "#extension GL_OES_standard_derivatives : enable\n#define in",
       "#extension GL_OES_standard_derivatives : enable\n#extension GL_OES_standard_derivatives"},
      // Only an extension the driver names is asked for: the driver warns of
      // any other, at a line the log gives as the application's.
      {"shadow2D where the driver names the extension", false, true, false, true,
       "void main() { gl_FragColor = vec4(dFdx(1.0)); }",
       "#version 100\n#extension GL_EXT_shadow_samplers : enable\n#extension GL_OES_standard_derivatives : "
       "enable\n#define shadow2D(a,b) vec4(shadow2DEXT(a,b))\n#define in",
       ""},
      {"and only there", false, true, false, false, "void main() {}", "#version 100\n#define in", "shadow"},
  };
  for (const auto& c : cases) {
    ShaderDialect d = es2();
    d.fragmentHighInt = c.fragmentHighInt;
    d.standardDerivatives = c.standardDerivatives;
    d.shadowSamplers = c.shadowSamplers;
    const std::string text = RewriteShaderSource(d, c.vertex, c.source);
    EXPECT_NE(text.find(c.present), std::string::npos) << c.name << "\n" << text;
    if (*c.absent) {
      EXPECT_EQ(text.find(c.absent), std::string::npos) << c.name << "\n" << text;
    }
  }
  // The desktop dialects have both already.
  ShaderDialect legacy = legacyGL();
  legacy.fragmentHighInt = legacy.standardDerivatives = true;
  const std::string desktop = RewriteShaderSource(legacy, false, "void main() { gl_FragColor = vec4(dFdx(1.0)); }");
  EXPECT_EQ(desktop.find("precision"), desktop.find("precision\n")) << desktop;  // only "#define precision"
  EXPECT_EQ(desktop.find("GL_OES_standard_derivatives"), std::string::npos) << desktop;
}

// The built-in varyings a program's fragment side reads are declared in a
// vertex text that does not write them, once; a fragment text declares no
// output.
TEST(ShaderRewrite, BuiltInsReadAreDeclaredAsVertexOutputs) {
  Emu::BuiltInVaryings all;
  all.color = all.secondaryColor = all.fogCoordinate = true;
  all.texCoords = 0x9;  // units 0 and 3
  const std::string body = "void main() { gl_Position = ftransform(); }\n";
  std::string expected = RewriteShaderSource(es2(), true, body);
  expected.insert(expected.find("uniform mat4 zglModelViewMatrix;"),
                  "out vec4 zglFrontColor;\nout vec4 zglFrontSecondaryColor;\n");
  expected.insert(expected.find("in vec4 zglVertex;"), "out float zglFogFragCoord;\n");
  expected.insert(expected.find("uniform float zglPointSize;"), "out vec4 zglTEXCOORD0;\nout vec4 zglTEXCOORD3;\n");
  EXPECT_EQ(RewriteShaderSource(es2(), true, body, all), expected);
  const std::string writing =
      "void main() { gl_FrontColor = vec4(1.0); gl_FogFragCoord = 1.0; gl_TexCoord[3] = vec4(0.0);\n"
      "  gl_Position = ftransform(); }\n";
  const std::string once = RewriteShaderSource(es2(), true, writing, all);
  EXPECT_EQ(once.find("out vec4 zglFrontColor;"), once.rfind("out vec4 zglFrontColor;")) << once;
  EXPECT_EQ(once.find("out float zglFogFragCoord;"), once.rfind("out float zglFogFragCoord;")) << once;
  EXPECT_EQ(once.find("out vec4 zglTEXCOORD3;"), once.rfind("out vec4 zglTEXCOORD3;")) << once;
  const std::string fragment = "void main() { gl_FragColor = vec4(1.0); }\n";
  EXPECT_EQ(RewriteShaderSource(es2(), false, fragment, all), RewriteShaderSource(es2(), false, fragment));

  const Emu::BuiltInVaryings read =
      Emu::BuiltInsReadBy("gl_FragColor = gl_Color + gl_TexCoord[1] + gl_TexCoord[i] + vec4(gl_FogFragCoord);");
  EXPECT_TRUE(read.color && read.fogCoordinate);
  EXPECT_FALSE(read.secondaryColor);
  EXPECT_EQ(read.texCoords, 0x2u);
  EXPECT_TRUE(Emu::BuiltInsReadBy("gl_FragColor = gl_SecondaryColor;").secondaryColor);
  // The coordinate sets a vertex text writes are those its rewriting
  // declares, also in a branch GL_ES leaves out.
  const Emu::BuiltInVaryings written = Emu::BuiltInsWrittenBy(
      "gl_FrontSecondaryColor = v;\n#ifndef GL_ES\ngl_TexCoord[0] = v;\n#endif\ngl_TexCoord[k] = v;\n");
  EXPECT_TRUE(written.secondaryColor);
  EXPECT_FALSE(written.color || written.fogCoordinate);
  EXPECT_EQ(written.texCoords, 0x1u);

  // What is missing: read and not written, of the coordinate sets on ES
  // only; desktop GL's fragment text reads gl_TexCoord itself.
  Emu::BuiltInVaryings some;
  some.color = some.fogCoordinate = true;
  some.texCoords = 0x1;
  const Emu::BuiltInVaryings missing = Emu::MissingOutputs(es2(), all, some);
  EXPECT_TRUE(missing.secondaryColor);
  EXPECT_FALSE(missing.color || missing.fogCoordinate);
  EXPECT_EQ(missing.texCoords, 0x8u);
  EXPECT_EQ(Emu::MissingOutputs(legacyGL(), all, some).texCoords, 0u);
  EXPECT_EQ(Emu::MissingOutputs(es2(), some, all).texCoords, 0u);
  EXPECT_FALSE(Emu::MissingOutputs(es2(), some, all).Any());
}

// The varyings a fragment text declares itself, which the vertex stage of
// a fragment shader alone declares and writes: at the top level only, of
// each type and shape GLSL lets a varying have, with `invariant` as the
// text gives it; built-ins left.
std::vector<std::string> varyingsDeclared(const char* text) {
  std::vector<std::string> declared;  // "[invariant ]type name[[size]]"
  for (const Emu::DeclaredVarying& v : Emu::VaryingsReadBy(text).declared)
    declared.push_back(std::string(v.invariant ? "invariant " : "") + v.type + " " + v.name +
                       (v.arraySize ? "[" + std::to_string(v.arraySize) + "]" : ""));
  return declared;
}

TEST(ShaderRewrite, TheVaryingsAFragmentTextDeclares) {
  const struct {
    const char* text;
    std::vector<std::string> declared;  // "[invariant ]type name[[size]]"
  } kCases[] = {
      {"varying vec4 color;\nvoid main() { gl_FragColor = color; }", {"vec4 color"}},
      {"varying lowp float a, b[3];\nvarying mediump mat3 m;", {"float a", "float b[3]", "mat3 m"}},
      {"invariant varying vec2 uv;\ncentroid varying vec3 n;\ninvariant centroid varying mat2 r[2];",
       {"invariant vec2 uv", "vec3 n", "invariant mat2 r[2]"}},
      {"varying vec4 p, q;\ninvariant q;", {"vec4 p", "invariant vec4 q"}},
      {"in vec4 shade;\nvec4 f(in vec4 x) { return x; }\nvoid main() { gl_FragColor = f(shade); }",
       {"vec4 shade"}},
      {"varying vec4 gl_TexCoord[2];\nvarying vec3 kept;", {"vec3 kept"}},
      {"// varying vec4 comment;\nstruct S { float varying_; };\nvarying mat4 m4;", {"mat4 m4"}},
      {"#ifdef A\nvarying vec4 c;\n#else\nvarying vec4 c;\n#endif", {"vec4 c"}},
  };
  for (const auto& c : kCases) EXPECT_EQ(varyingsDeclared(c.text), c.declared) << c.text;
}

// Where the text as written leaves a type, a name or a size unread, the
// varyings as glslang's preprocessor leaves the text for GLSL ES (GL_ES
// defined), their sizes constant integer expressions of numbers and the
// text's top-level `const int` values; without glslang, as written.
TEST(ShaderRewrite, TheVaryingsAFragmentTextDeclaresThroughMacrosAndConstants) {
  const struct {
    const char* text;
    std::vector<std::string> preprocessed, asWritten;
  } kCases[] = {
      {"#define N 2\nvarying vec4 v[N];\nvarying vec3 kept;", {"vec4 v[2]", "vec3 kept"}, {"vec3 kept"}},
      {"const int M = 2;\nvarying vec4 w[M];", {"vec4 w[2]"}, {}},
      {"#define T vec4\n#define NAME u\nvarying T NAME;\nvarying mat2 NAME2;", {"vec4 u", "mat2 NAME2"},
       {"mat2 NAME2"}},
      {"#define NAME u\nvarying vec4 NAME, other;", {"vec4 u", "vec4 other"}, {}},
      {"const int A = 3, B = A * 2 - 1;\nconst highp int C = (B << 1) % 7;\nvarying float f[B], g[C + 0x2];",
       {"float f[5]", "float g[5]"}, {}},
      {"varying vec4 octal[010], hexadecimal[0x3];", {"vec4 octal[8]", "vec4 hexadecimal[3]"}, {}},
      // GLSL's precedence; comparisons and logical operators give no size.
      {"#define K 3\nvarying float e[1 + 2 * K], f[(1 + 2) * K], g[1 << 2 + 1], h[7 & 3 | 8], i[-2 + ~-5];\n"
       "varying float j[10 / K % 2], m[K ^ 6];\nvarying float k[2 < K];\nvarying float l[1 && 1];",
       {"float e[7]", "float f[9]", "float g[8]", "float h[11]", "float i[2]", "float j[1]", "float m[5]"}, {}},
      {"#define P mediump\nvarying P vec3 n;\ninvariant n;", {"invariant vec3 n"}, {}},
      {"#version 110\n#ifdef GL_ES\n#define K 2\n#else\n#define K 3\n#endif\nvarying vec4 a[K];", {"vec4 a[2]"}, {}},
      // No size: zero, too large, a division by zero, a float, a constant
      // of a function's scope.
      {"const int Z = 0;\nvarying vec4 none[Z];\nvarying vec4 big[1 << 20];\nvarying vec4 q[3 / (Z)];\n"
       "const float F = 2.0;\nvarying vec4 r[F];\nvoid f() { const int L = 4; }\nvarying vec4 s[L];\n"
       "varying vec4 t[99999999999999999999];\nvarying vec4 u[257];\n"
       "varying vec2 kept;",
       {"vec2 kept"}, {"vec2 kept"}},
  };
  for (const auto& c : kCases) {
#ifdef ZORVEL_TEST_HAVE_GLSLANG
    EXPECT_EQ(varyingsDeclared(c.text), c.preprocessed) << c.text;
#else
    EXPECT_EQ(varyingsDeclared(c.text), c.asWritten) << c.text;
#endif
  }
}

// The coordinate sets a fragment text reads, or a vertex text writes,
// where its subscripts come from its macros (also over continued lines):
// through glslang's preprocessor for GLSL ES, where the build has it, and
// then the rewritten text reads or writes each set's varying; without
// glslang, or where a subscript stays unread even so, the sets of the
// numbers as written.
TEST(ShaderRewrite, CoordinateSetsSubscriptedThroughMacros) {
  const struct {
    const char* text;
    std::uint32_t preprocessed, asWritten;
    bool mapped;  // through glslang, no gl_TexCoord is left for the driver
  } kCases[] = {
      {"#define N 3\nvoid main() { gl_FragColor = gl_TexCoord[N]; }\n", 0x8, 0, true},
      {"#define TC(i) gl_TexCoord[i]\nvoid main() { gl_FragColor = TC(0) + TC(2); }\n", 0x5, 0, true},
      {"#version 110\n#ifdef GL_ES\n#define N 1\n#else\n#define N 2\n#endif\n"
       "void main() { gl_FragColor = gl_TexCoord[N]; }\n",
       0x2, 0, true},
      {"#define N 3\nuniform int k;\nvoid main() { gl_FragColor = gl_TexCoord[1] + gl_TexCoord[N] + gl_TexCoord[k]; }\n",
       0x2, 0x2, false},
      {"#define N \\\n2\nvoid main() { gl_FragColor = gl_TexCoord[N]; }\n", 0x4, 0, true},
      {"#define TC(i) \\\r\n  gl_TexCoord[i]\r\nvoid main() { gl_FragColor = TC(\\\n3) + gl_TexCoord[\n1]; }\n", 0xa,
       0x2, true},
  };
  for (const auto& c : kCases) {
#ifdef ZORVEL_TEST_HAVE_GLSLANG
    const std::uint32_t expected = c.preprocessed;
    const bool mapped = c.mapped;
#else
    const std::uint32_t expected = c.asWritten;
    const bool mapped = false;
#endif
    EXPECT_EQ(Emu::BuiltInsReadBy(c.text).texCoords, expected) << c.text;
    EXPECT_EQ(Emu::BuiltInsWrittenBy(c.text).texCoords, expected) << c.text;
    for (bool vertex : {false, true}) {
      const std::string text = RewriteShaderSource(es2(), vertex, c.text);
      const std::string declaration = vertex ? "out vec4 zglTEXCOORD" : "in vec4 zglTEXCOORD";
      for (unsigned unit = 0; unit < 4; ++unit)
        EXPECT_EQ(text.find(declaration + std::to_string(unit) + ";\n") != std::string::npos,
                  (expected >> unit & 1u) != 0)
            << unit << "\n" << text;
      EXPECT_EQ(text.find("gl_TexCoord") == std::string::npos, mapped) << text;
    }
  }
}

// `depth` pairs of parentheses around 2, or as many unary operators before
// it.
std::string nested(int depth) { return std::string(std::size_t(depth), '(') + "2" + std::string(std::size_t(depth), ')'); }
std::string signed2(int depth, const char* sign) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += sign;
  return text + "2";
}

// A size nested as deep as any shader nests it is read; one nested past
// what the layer follows (as deep as the stack would not hold) is no size,
// and the declarations after it are still read.
TEST(ShaderRewrite, AVaryingSizedByANestedExpression) {
  const struct {
    const char* name;
    std::string size;
    int expected;  // through glslang; 0: no size
  } kCases[] = {
      {"parentheses", nested(40), 2},
      {"signs", signed2(40, "- "), 2},
      {"signs within parentheses", "(" + signed2(20, "~ ") + ") + 1", 3},
      {"parentheses past the deepest", nested(100000), 0},
      {"signs past the deepest", signed2(100000, "- "), 0},
      {"both past the deepest", signed2(100000, "~(") + std::string(100000, ')'), 0},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> expected;
#ifdef ZORVEL_TEST_HAVE_GLSLANG
    if (c.expected) expected.push_back("vec4 v[" + std::to_string(c.expected) + "]");
#endif
    expected.push_back("vec2 kept");
    const std::string byMacro = "#define SIZE " + c.size + "\nvarying vec4 v[SIZE];\nvarying vec2 kept;\n";
    const std::string byConstant = "const int deep = " + c.size + ";\nvarying vec4 v[deep];\nvarying vec2 kept;\n";
    EXPECT_EQ(varyingsDeclared(byMacro.c_str()), expected) << c.name << ", by a macro";
    EXPECT_EQ(varyingsDeclared(byConstant.c_str()), expected) << c.name << ", by a constant";
  }
}

// glslang's preprocessor recurses without bound in an #if expression and
// takes memory by the square of nested macro calls: a text nested as deep
// as any shader nests is read through it, one nested past that as written
// (where a size the macros give is unread, and so are coordinate sets).
TEST(ShaderRewrite, ATextNestedPastWhatAnyShaderNestsIsReadAsWritten) {
  const struct {
    const char* name;
    std::string condition;
    bool preprocessed;  // where the build has glslang
  } kCases[] = {
      {"parentheses", nested(100), true},
      {"signs", signed2(100, "! "), true},
      {"parentheses past the deepest", nested(100000), false},
      {"signs past the deepest", signed2(100000, "! "), false},
      {"both past the deepest", signed2(100000, "!(") + std::string(100000, ')'), false},
  };
  for (const auto& c : kCases) {
    const std::string text = "#if " + c.condition + "\n#define N 1\n#else\n#define N 3\n#endif\n" +
                             "varying vec4 v[N];\nvarying vec2 kept;\n" +
                             "void main() { gl_FragColor = gl_TexCoord[N]; }\n";
#ifdef ZORVEL_TEST_HAVE_GLSLANG
    const bool preprocessed = c.preprocessed;
#else
    const bool preprocessed = false;
#endif
    std::vector<std::string> declared{"vec2 kept"};
    if (preprocessed) declared.insert(declared.begin(), "vec4 v[1]");
    EXPECT_EQ(varyingsDeclared(text.c_str()), declared) << c.name;
    EXPECT_EQ(Emu::BuiltInsReadBy(text).texCoords, preprocessed ? 0x2u : 0u) << c.name;
  }
}

// After a vertex text's main: on ES the point size where the text writes
// none (ES leaves it undefined; desktop drivers take glPointSize), and
// wherever a text writes a vertex colour, its clamp to [0, 1] unless the
// application turned clamping off; at every exit of the application's
// main, which the new main calls.
TEST(ShaderRewrite, TheEndOfAVertexShadersMain) {
  const char* const clampedColours =
      "\nvoid main() {\n    zgl_main();\n    gl_PointSize = zglPointSize;\n"
      "    if ( zglClampVertexColor > 0.5 ) {\n"
      "        gl_FrontColor = clamp( gl_FrontColor, 0.0, 1.0 );\n"
      "        gl_FrontSecondaryColor = clamp( gl_FrontSecondaryColor, 0.0, 1.0 );\n"
      "    }\n}\n";
  const struct {
    const char* name;
    ShaderDialect dialect;
    bool vertex;
    const char* source;
    const char* present;  // in the result
    const char* absent;   // not in the result (empty: nothing)
  } cases[] = {
      {"a text without a size gets glPointSize's", es2(), true, "void main() { gl_Position = gl_Vertex; }",
       "uniform float zglPointSize;\n", "zglClampVertexColor"},
      {"at every return of its main", es2(), true,
       "void main() {\n    gl_Position = gl_Vertex;\n    if (gl_Vertex.x > 0.0) return;\n    gl_Position.y = 0.0;\n}\n",
       "void zgl_main() {\n    gl_Position = gl_Vertex;\n    if (gl_Vertex.x > 0.0) return;\n    gl_Position.y = 0.0;\n}"
       "\n\nvoid main() {\n    zgl_main();\n    gl_PointSize = zglPointSize;\n}\n",
       ""},
      {"a text that writes its size keeps it", es2(), true, "void main() { gl_PointSize = 3.0; gl_Position = gl_Vertex; }",
       "void main() { gl_PointSize = 3.0;", "zgl_main"},
      {"as does one whose macro writes it", es2(), true,
       "#define SIZE gl_PointSize = 3.0\nvoid main() { SIZE; gl_Position = gl_Vertex; }", "void main() { SIZE;",
       "zglPointSize"},
      {"a size named in a comment only is none", es2(), true, "// gl_PointSize\nvoid main() { gl_Position = gl_Vertex; }",
       "gl_PointSize = zglPointSize;", ""},
      {"the colours written are clamped", es2(), true,
       "void main() { gl_FrontColor = gl_Color * 2.0; gl_FrontSecondaryColor = -gl_Color; gl_Position = gl_Vertex; }",
       clampedColours, "gl_BackColor"},
      {"under the uniform the application's glClampColor sets", es2(), true,
       "void main() { gl_FrontColor = gl_Color * 2.0; gl_FrontSecondaryColor = -gl_Color; gl_Position = gl_Vertex; }",
       "uniform float zglPointSize;\nuniform float zglClampVertexColor;\n", ""},
      {"a desktop driver takes glPointSize itself", coreGL(), true, "void main() { gl_Position = gl_Vertex; }",
       "void main() { gl_Position", "zgl_main"},
      {"but no driver clamps the colours, which are varyings", coreGL(), true, "void main() { gl_FrontColor = vec4(2.0); gl_Position = gl_Vertex; }",
       "\nvoid main() {\n    zgl_main();\n    if ( zglClampVertexColor > 0.5 ) {\n"
       "        gl_FrontColor = clamp( gl_FrontColor, 0.0, 1.0 );\n    }\n}\n",
       "gl_PointSize"},
      {"the back colours too, which the desktop languages have", legacyGL(), true,
       "void main() { gl_BackColor = vec4(2.0); gl_BackSecondaryColor = vec4(-1.0); gl_Position = gl_Vertex; }",
       "        gl_BackColor = clamp( gl_BackColor, 0.0, 1.0 );\n"
       "        gl_BackSecondaryColor = clamp( gl_BackSecondaryColor, 0.0, 1.0 );\n",
       "gl_FrontColor = clamp"},
      {"a text without a main is left to the text that has it", es2(), true, "vec4 shade() { return gl_Color; }",
       "vec4 shade() { return gl_Color; }", "zgl_main"},
      {"the new main starts on a line of its own", es2(), true, "void main() { gl_Position = gl_Vertex; }\n#define X \\",
       "#define X \\\n\nvoid main() {\n", ""},
      {"a fragment text has no ending", es2(), false, "void main() { gl_FragColor = gl_Color; }",
       "void main() { gl_FragColor", "zgl_main"},
  };
  for (const auto& c : cases) {
    const std::string text = RewriteShaderSource(c.dialect, c.vertex, c.source);
    EXPECT_NE(text.find(c.present), std::string::npos) << c.name << "\n" << text;
    if (*c.absent) {
      EXPECT_EQ(text.find(c.absent), std::string::npos) << c.name << "\n" << text;
    }
  }
}

// ---- Edits of the application's text -------------------------------------------------------

struct Edit {
  const char* name;
  bool vertex;
  const char* source;
  const char* present;  // in the result
  const char* absent;   // not in the result (empty: nothing)
};

const Edit kEdits[] = {
    {"FtransformAfterAComment", true, "// uses ftransform for invariance\nvoid main() { gl_Position = ftransform(); }",
     "gl_Position = zgl_ftform();", "= ftransform"},
    {"FtransformWithBlanks", true, "void main() { gl_Position = ftransform  (); }", "zgl_ftform  ()", ""},
    {"FtransformAsAWordOnly", true, "// ftransform\nvoid main() {}", "// ftransform\n", "zgl_ftform"},
    {"VersionAfterBlanks", false, "  #version 110\nvoid main() {}", "\n  //ersion 110\n", ""},
    {"VersionInAComment", false, "/*\n#version 110\n*/\nvoid main() {}", "\n#version 110\n*/", "//ersion"},
    // A subscript replaced at the text's very end keeps its line break after
    // the name; the open last line is closed all the same, so that the text
    // keeps its two lines before the new main.
    {"TextureMatrixOverTheLastLineBreak", true, "void main() { gl_Position = gl_TextureMatrix\n[1]",
     "void zgl_main() { gl_Position = zglTextureMatrix1\n\n\nvoid main() {", ""},
    {"TextureMatrixForms", true,
     "void main() { gl_Position = gl_TextureMatrixInverseTranspose[ 3 ] * gl_TextureMatrixTranspose[1] * gl_Vertex; }",
     "uniform mat4 zglTextureMatrix1Transpose;\nuniform mat4 zglTextureMatrix3InverseTranspose;\n",
     "gl_TextureMatrix"},
    {"TextureMatrixOfUnitFourStays", true, "void main() { gl_Position = gl_TextureMatrix[4] * gl_Vertex; }",
     "gl_TextureMatrix[4] * gl_Vertex", "uniform mat4 zglTextureMatrix"},
    {"TextureMatrixByVariableStays", true, "uniform int u; void main() { gl_Position = gl_TextureMatrix[u] * gl_Vertex; }",
     "gl_TextureMatrix[u]", "uniform mat4 zglTextureMatrix"},
    {"NoDeadTextureMatrixDefine", true, "void main() {}", "#define gl_ModelViewMatrix ", "gl_TextureMatrix0"},
    {"InverseMatricesDeclared", true,
     "void main() { gl_Position = gl_ModelViewMatrixInverse * gl_ProjectionMatrixInverseTranspose * gl_Vertex; }",
     // A name occurs also inside a longer one: unused declarations do no harm.
     "uniform mat4 zglModelViewMatrixInverse;\nuniform mat4 zglProjectionMatrixInverse;\n"
     "uniform mat4 zglProjectionMatrixInverseTranspose;\n",
     "uniform mat4 zglModelViewMatrixTranspose;"},
    {"CoordinatesOfUnitsZeroToThree", true, "void main() { gl_Position = gl_MultiTexCoord3 + gl_MultiTexCoord5; }",
     "#define gl_MultiTexCoord3 zglMultiTexCoord3\nin vec4 zglMultiTexCoord3;\n", "zglMultiTexCoord5"},
    {"FogCoordinateAttribute", true, "void main() { gl_FrontColor = vec4(gl_FogCoord); }",
     "#define gl_FogCoord zglFogCoord\nin float zglFogCoord;\n", ""},
    {"FogCoordinateOfAFragmentTextStays", false, "void main() { gl_FragColor = vec4(gl_FogCoord); }",
     "vec4(gl_FogCoord)", "zglFogCoord"},
    {"FogCoordinateVaryingOut", true, "void main() { gl_FogFragCoord = 1.0; }", "out float zglFogFragCoord;\n", ""},
    {"FogCoordinateVaryingIn", false, "void main() { gl_FragColor = vec4(gl_FogFragCoord); }",
     "in float zglFogFragCoord;\n", "out float zglFogFragCoord;"},
    {"FragDepthIsAPlainVariable", false, "void main() { gl_FragDepth = 0.5; }", "\n  float zglFragDepth;\n", ""},
    {"ClipVertexIsAPlainVariable", true, "void main() { gl_ClipVertex = gl_Vertex; }", "\nvec4 zglClipVertex;\n", ""},
    {"SecondaryColours", false, "void main() { gl_FragColor = gl_SecondaryColor; }",
     "in vec4 zglFrontSecondaryColor;\n", ""},
    {"TexCoordsOfAFragmentTextAreVaryings", false,
     "void main() { gl_FragColor = gl_TexCoord[0] + gl_TexCoord[ 2 ].stpq; }",
     "in vec4 zglTEXCOORD0;\nin vec4 zglTEXCOORD2;\n", "gl_TexCoord"},
    {"TexCoordsOfAFragmentTextUsed", false, "void main() { gl_FragColor = gl_TexCoord[ 2 ].stpq; }",
     "gl_FragColor = zglTEXCOORD2.stpq;", "zglTEXCOORD0"},
    {"TexCoordOfUnitFourStays", false, "void main() { gl_FragColor = gl_TexCoord[4]; }", "gl_TexCoord[4]",
     "zglTEXCOORD"},
    {"TexCoordsOfAVertexTextAreVaryings", true,
     "void main() { gl_TexCoord[0] = gl_MultiTexCoord0; gl_TexCoord[ 3 ] = vec4(1.0); }",
     "out vec4 zglTEXCOORD0;\nout vec4 zglTEXCOORD3;\n", "gl_TexCoord"},
    {"TexCoordsOfAVertexTextWritten", true, "void main() { gl_TexCoord[ 2 ].st = vec2(1.0); }",
     "zglTEXCOORD2.st = vec2(1.0);", "zglTEXCOORD0"},
    {"TexCoordOfUnitFourOfAVertexTextStays", true, "void main() { gl_TexCoord[4] = vec4(1.0); }", "gl_TexCoord[4]",
     "zglTEXCOORD"},
    {"OutParametersOfAFragmentShaderStay", false, "void f(out vec4 c) { c = vec4(1.0); }",
     "void f(out vec4 c)", "inout"},
    {"QualifiersInDirectivesStay", true, "#define Q(x) (in x)\nvoid main() {}", "#define Q(x) (in x)", ""},
    {"ExtensionGroupMovesWhole", false,
     "#ifdef GL_ES\n#extension GL_OES_standard_derivatives : enable\n#endif\nvoid main() {}",
     "#version 100\n#ifdef GL_ES\n#extension GL_OES_standard_derivatives : enable\n#endif\n#define in",
     "\n#ifdef GL_ES\nvoid"},
    {"ExtensionWithoutItsCommentOverLines", false,
     "#extension GL_OES_standard_derivatives : enable /* a comment\nover lines */\nvoid main() {}",
     "\n#extension GL_OES_standard_derivatives : enable\n#define in", "over lines"},
    {"ExtensionAfterACommentMoves", false,
     "/* first */ #extension GL_OES_standard_derivatives : enable\nvoid main() {}",
     "\n#extension GL_OES_standard_derivatives : enable\n#define in", "*/ #extension"},
    {"ExtensionAfterACommentOverLinesMoves", false,
     "/* first\n over lines */ #extension GL_OES_standard_derivatives : enable\nvoid main() {}",
     "\n#extension GL_OES_standard_derivatives : enable\n#define in", "*/ #extension"},
    {"GroupAfterACommentMovesWhole", false,
     "/* a */ #ifdef GL_ES\n#extension GL_OES_standard_derivatives : enable\n#endif\nvoid main() {}",
     "#version 100\n#ifdef GL_ES\n#extension GL_OES_standard_derivatives : enable\n#endif\n#define in",
     "*/ #ifdef"},
    {"ExtensionAfterCodeAndACommentStays", false,
     "float f; /* a */ #extension GL_OES_standard_derivatives : enable\nvoid main() {}",
     "*/ #extension GL_OES_standard_derivatives", "//extension"},
    {"ExtensionInAGroupWithCodeStays", false,
     "#ifdef GL_ES\n#extension GL_OES_standard_derivatives : enable\nvarying vec4 v;\n#endif\nvoid main() {}",
     "\n#ifdef GL_ES\n#extension GL_OES_standard_derivatives", "//xtension"},
};

class ShaderRewriteEdits : public ::testing::TestWithParam<Edit> {};

TEST_P(ShaderRewriteEdits, OnES2) {
  const Edit& e = GetParam();
  const std::string text = RewriteShaderSource(es2(), e.vertex, e.source);
  EXPECT_NE(text.find(e.present), std::string::npos) << text;
  if (*e.absent) {
    EXPECT_EQ(text.find(e.absent), std::string::npos) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShaderRewriteEdits, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

TEST(ShaderRewrite, StringsJoinWithinTheirLengths) {
  const char* strings[3] = {"void main()XXXX", " {", "}\nGARBAGE"};
  const int lengths[3] = {11, -1, 2};
  EXPECT_EQ(Emu::JoinShaderStrings(3, strings, lengths), "void main() {}\n");
  EXPECT_EQ(Emu::JoinShaderStrings(2, strings, nullptr), "void main()XXXX {");
  EXPECT_EQ(Emu::JoinShaderStrings(-1, strings, lengths), "");
  EXPECT_EQ(Emu::JoinShaderStrings(3, nullptr, lengths), "");
  const char* withNull[2] = {nullptr, "x"};
  EXPECT_EQ(Emu::JoinShaderStrings(2, withNull, nullptr), "x");
}

// Version lines the driver could not refuse behind the header's own: the
// text becomes an #error line that names the line and the fault.
struct VersionCase {
  const char* name;
  bool core;           // a core driver; else ES 2.0
  const char* source;
  const char* fault;   // what the #error says; empty: the text compiles
};

const VersionCase kVersions[] = {
    {"GLSLOneTwentyOnES", false, "#version 120\nvoid main() {}", ""},
    {"GLSLESOnES", false, "#version 100\nvoid main() {}", ""},
    {"CommentsAndBlanksFirst", false, "// a\n\n/* b\n */  #version 110\nvoid main() {}", ""},
    {"NoVersion", false, "void main() {}", ""},
    {"OneFiftyOnCore", true, "#version 150\nvoid main() {}", ""},
    {"OneThirtyOnES", false, "#version 130\nvoid main() {}", "line 1: version 130 is not supported"},
    {"NineNineNineOnCore", true, "#version 999\nvoid main() {}", "line 1: version 999 is not supported"},
    {"NoNumber", false, "#version\nvoid main() {}", "line 1: version 0 is not supported"},
    {"AfterADefine", false, "#define X 1\n#version 110\nvoid main() {}", "line 2: the version directive must come"},
    {"ASecondOne", false, "#version 110\n\n#version 110\nvoid main() {}", "line 3: the version directive must come"},
};

TEST(ShaderRewrite, AVersionTheLayerDoesNotCompileFailsTheCompile) {
  for (const VersionCase& c : kVersions) {
    const ShaderDialect dialect = c.core ? coreGL() : es2();
    const std::string text = RewriteShaderSource(dialect, true, c.source);
    EXPECT_EQ(Emu::VersionFault(dialect, c.source).rfind(c.fault, 0), 0u) << c.name;
    if (*c.fault) {
      EXPECT_EQ(text.rfind(std::string("#error ") + c.fault, 0), 0u) << c.name << ": " << text;
      EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << c.name << ": " << text;
    } else {
      EXPECT_EQ(text.find("#error"), std::string::npos) << c.name << ": " << text;
    }
  }
}

TEST(ShaderRewrite, TheVersionNumberAndItsAbsence) {
  std::string text = "#version 120\nvoid main() {}";
  EXPECT_EQ(Emu::remove_version(text), 120);
  EXPECT_EQ(text, "//ersion 120\nvoid main() {}");
  text = "void main() {}";
  EXPECT_EQ(Emu::remove_version(text), -1);
  text.clear();
  EXPECT_EQ(Emu::remove_version(text), -1);
  text = "#version\n";
  EXPECT_EQ(Emu::remove_version(text), 0);
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
