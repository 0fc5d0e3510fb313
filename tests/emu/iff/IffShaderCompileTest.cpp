// Every kind of generated shader compiles and links on Mesa's strict ES 2.0
// driver: the texts are valid GLSL ES 1.00 whatever the state asks for.
#include <gtest/gtest.h>

#include <string>

#include "EglFixture.h"
#include "IffShaderSupport.h"

namespace Zorvel {
namespace TestSupport {
namespace {

// Feeds a table of named emulator states through the shader generators and hands the results to a
// real ES 2.0 context. Each setter fills a new IffTextMaker, whose vertex() and fragment() bring
// the program key up to date and return source text. The test then compiles both texts and links
// them, so a mismatch between the two stages shows up as well as a syntax error.
struct State {
  const char* name;
  void (*set)(IffTextMaker& t, Emu::Iff& iff);
};

void lights(IffTextMaker& t, Emu::Iff& iff) {
  t.enable(GL_LIGHTING);
  t.enable(GL_NORMALIZE);
  // GL_LIGHT0 is 0x4000, which leaves 1 when divided by 3, so the spot cutoff goes to lights 2 and
  // 5 and the attenuation to lights 1 and 5. Odd lights get w = 1 and are positional, even ones
  // are directional; light 5 combines position, spot and attenuation.
  for (GLenum l = GL_LIGHT0; l < GL_LIGHT0 + 8; ++l) {
    t.enable(l);
    const float position[4] = {1, 2, 3, float(l % 2)};
    iff.Light<const float*>(l, GL_POSITION, position);
    if (l % 3 == 0) iff.Light<float>(l, GL_SPOT_CUTOFF, 40.0f);
    if (l % 4 == 1) iff.Light<float>(l, GL_LINEAR_ATTENUATION, 0.5f);
  }
  iff.LightModel<int>(GL_LIGHT_MODEL_TWO_SIDE, 1);
  iff.LightModel<int>(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
  iff.LightModel<int>(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
  t.enable(GL_COLOR_MATERIAL);
  iff.ColorMaterial(GL_BACK, GL_SPECULAR);
}

void colourSumAndFogCoordinate(IffTextMaker& t, Emu::Iff& iff) {
  t.enable(GL_COLOR_SUM);
  t.enable(GL_FOG);
  iff.Fog<int>(GL_FOG_MODE, GL_LINEAR);
  iff.Fog<int>(GL_FOG_COORD_SRC, GL_FOG_COORD);
  t.enable(GL_ALPHA_TEST);
  iff.AlphaFunc(GL_LEQUAL, 0.3f);
  // Enables planes 0, 3 and 6, so the enabled set has gaps.
  for (GLenum p = GL_CLIP_PLANE0; p < GL_CLIP_PLANE0 + 8; p += 3) t.enable(p);
}

void generatedCoordinates(IffTextMaker& t, Emu::Iff& iff) {
  const GLint modes[4] = {GL_SPHERE_MAP, GL_NORMAL_MAP, GL_REFLECTION_MAP, GL_OBJECT_LINEAR};
  for (unsigned u = 0; u < 4; ++u) {
    t.bindTexture(u, u == 1 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, u + 1, GL_RGBA);
    t.enableOnUnit(u, u == 1 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D);
    for (GLenum c = GL_S; c <= GL_Q; ++c) {
      iff.EnableIndexed(t.ctx.get(), GL_TEXTURE_GEN_S + (c - GL_S), u);
      // GL does not accept the sphere, normal and reflection modes for Q, so that coordinate uses
      // eye linear on every unit.
      iff.TexGen<int>(t.ctx.get(), c, GL_TEXTURE_GEN_MODE, c == GL_Q ? GL_EYE_LINEAR : modes[u]);
    }
    // GL_TEXTURE matrix calls act on the active unit, so the unit must be selected before the
    // scale.
    iff.ShadowActiveTexture(GL_TEXTURE0 + u);
    iff.MatrixScale<float>(GL_TEXTURE, 2.0f, 1.0f, 1.0f);
  }
}

void classicEnvironments(IffTextMaker& t, Emu::Iff&) {
  // Modes and formats pair up by index. GL defines decal only for RGB and RGBA textures, hence
  // GL_RGB in the third place.
  const GLint modes[4] = {GL_REPLACE, GL_ADD, GL_DECAL, GL_BLEND};
  const GLint formats[4] = {GL_ALPHA, GL_LUMINANCE_ALPHA, GL_RGB, GL_LUMINANCE};
  for (unsigned u = 0; u < 4; ++u) {
    t.bindTexture(u, GL_TEXTURE_2D, u + 1, formats[u]);
    t.enableOnUnit(u, GL_TEXTURE_2D);
    t.texEnv(u, GL_TEXTURE_ENV_MODE, modes[u]);
  }
}

void combiners(IffTextMaker& t, Emu::Iff&) {
  const GLint functions[4] = {GL_INTERPOLATE, GL_DOT3_RGBA, GL_ADD_SIGNED, GL_SUBTRACT};
  for (unsigned u = 0; u < 4; ++u) {
    t.bindTexture(u, GL_TEXTURE_2D, u + 1, GL_RGBA);
    t.enableOnUnit(u, GL_TEXTURE_2D);
    t.texEnv(u, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    t.texEnv(u, GL_COMBINE_RGB, functions[u]);
    t.texEnv(u, GL_COMBINE_ALPHA, u == 1 ? GL_ADD : GL_INTERPOLATE);
    t.texEnv(u, GL_SOURCE1_RGB, GL_PRIMARY_COLOR);
    t.texEnv(u, GL_OPERAND2_RGB, GL_ONE_MINUS_SRC_COLOR);
    t.texEnv(u, GL_OPERAND0_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    t.texEnv(u, GL_RGB_SCALE, 2);
    t.texEnv(u, GL_ALPHA_SCALE, 4);
  }
}

const State kStates[] = {
    {"EverythingOff", [](IffTextMaker&, Emu::Iff&) {}},
    {"EightLightsTwoSidedSeparateSpecular", &lights},
    {"ColourSumFogCoordinateAlphaClip", &colourSumAndFogCoordinate},
    {"GeneratedCoordinatesAndTextureMatrices", &generatedCoordinates},
    {"ClassicEnvironments", &classicEnvironments},
    {"Combiners", &combiners},
};

class GeneratedShadersOnMesa : public EglTest {};

bool compiles(const Platform::ES2Interface& gl, GLenum type, const std::string& text, GLuint& shader) {
  // Stored before the status is known, so the caller can delete the shader even when compiling
  // fails.
  shader = gl.glCreateShader(type);
  const char* source = text.c_str();
  gl.glShaderSource(shader, 1, &source, nullptr);
  gl.glCompileShader(shader);
  GLint status = 0;
  gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
  if (!status) {
    char log[2000] = "";
    gl.glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    ADD_FAILURE() << log << "\n" << text;
  }
  return status != 0;
}

TEST_F(GeneratedShadersOnMesa, CompileAndLink) {
  for (const State& state : kStates) {
    // A new maker per state keeps settings from leaking into the next row.
    IffTextMaker t;
    state.set(t, *t.iff);
    const std::string vs = t.vertex(), fs = t.fragment();
    // If the vertex shader fails, && skips the fragment one and f stays 0, which glDeleteShader
    // ignores.
    GLuint v = 0, f = 0;
    const bool ok = compiles(*es2, GL_VERTEX_SHADER, vs, v) && compiles(*es2, GL_FRAGMENT_SHADER, fs, f);
    // A compile failure is already recorded by compiles(), so linking is just skipped and the loop
    // goes on.
    if (ok) {
      const GLuint program = es2->glCreateProgram();
      es2->glAttachShader(program, v);
      es2->glAttachShader(program, f);
      es2->glLinkProgram(program);
      GLint linked = 0;
      es2->glGetProgramiv(program, GL_LINK_STATUS, &linked);
      EXPECT_TRUE(linked) << state.name;
      es2->glDeleteProgram(program);
    }
    es2->glDeleteShader(v);
    es2->glDeleteShader(f);
    EXPECT_EQ(es2->glGetError(), GLenum(GL_NO_ERROR)) << state.name;
  }
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
