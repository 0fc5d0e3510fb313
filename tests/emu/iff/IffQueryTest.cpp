// The fixed-function enables and the state queries the emulator answers
// from its own state; what it does not answer goes on below it.
#include <gtest/gtest.h>

#include "IffSupport.h"
#include "info/token.h"

namespace Zorvel {
namespace {

using namespace TestSupport;
using Emu::Iff;

class IffQuery : public IffTest {
 public:
  GLboolean isEnabled(GLenum cap) { return gl<Slot::glIsEnabled>()(cap); }
  GLint integer(GLenum pname) {
    GLint value = -1;
    gl<Slot::glGetIntegerv>()(pname, &value);
    return value;
  }
  GLboolean boolean(GLenum pname) {
    GLboolean value = 2;
    gl<Slot::glGetBooleanv>()(pname, &value);
    return value;
  }
};

struct EnableCase {
  GLenum cap;
  bool (*field)(const Iff::State::Store&);
};

// Each capability the emulator implements: recorded, answered, and never
// passed to the ES 2.0 driver, which would refuse it.
TEST_F(IffQuery, TheEmulatedCapabilitiesAreRecordedAndAnswered) {
  const EnableCase cases[] = {
      {GL_LIGHTING, [](const Iff::State::Store& s) { return s.lighting; }},
      {GL_COLOR_MATERIAL, [](const Iff::State::Store& s) { return s.colorMaterial; }},
      {GL_FOG, [](const Iff::State::Store& s) { return s.fog.enabled; }},
      {GL_NORMALIZE, [](const Iff::State::Store& s) { return s.normalize; }},
      {GL_RESCALE_NORMAL, [](const Iff::State::Store& s) { return s.rescaleNormal; }},
      {GL_COLOR_SUM, [](const Iff::State::Store& s) { return s.colorSum; }},
      {GL_ALPHA_TEST, [](const Iff::State::Store& s) { return s.alphaTest.enabled; }},
      {GL_CLIP_PLANE0 + 5, [](const Iff::State::Store& s) { return s.clipEnabled[5]; }},
      {GL_LIGHT0 + 7, [](const Iff::State::Store& s) { return s.lights[7].enabled; }},
      {GL_TEXTURE_GEN_R, [](const Iff::State::Store& s) { return s.textures[0].texgen[2].enabled; }},
      {GL_TEXTURE_2D, [](const Iff::State::Store& s) { return s.textures[0].enables == Iff::target2D; }},
      {GL_TEXTURE_CUBE_MAP, [](const Iff::State::Store& s) { return (s.textures[0].enables & Iff::targetCubeMap) != 0; }},
  };
  for (const EnableCase& c : cases) {
    SCOPED_TRACE(Token::GLenumToString(c.cap));
    iff().version.Reset();
    gl<Slot::glEnable>()(c.cap);
    EXPECT_TRUE(c.field(state().raw));
    EXPECT_EQ(state().raw.version, iff().version.Current());
    EXPECT_EQ(isEnabled(c.cap), GL_TRUE);
    EXPECT_EQ(boolean(c.cap), GL_TRUE);
    gl<Slot::glDisable>()(c.cap);
    EXPECT_FALSE(c.field(state().raw));
    EXPECT_EQ(isEnabled(c.cap), GL_FALSE);
    EXPECT_EQ(integer(c.cap), 0);
  }
  EXPECT_TRUE(sequence().empty());
}

TEST_F(IffQuery, TheAlphaTestEnableIsAlsoAUniform) {
  iff().version.Reset();
  gl<Slot::glEnable>()(GL_ALPHA_TEST);
  EXPECT_EQ(state().uniform.alphaTest.enabled, 1.0f);
  EXPECT_EQ(state().uniform.alphaTest.version, state().raw.version);
  EXPECT_EQ(state().uniform.version, state().raw.version);
}

// Every enable names the current texture unit, whatever its capability.
TEST_F(IffQuery, OtherCapabilitiesGoOnAndStillNameTheCurrentUnit) {
  gl<Slot::glActiveTexture>()(GL_TEXTURE2);
  const Iff::State::Store before = state().raw;
  gl<Slot::glEnable>()(GL_DEPTH_TEST);
  EXPECT_EQ(iff().currentTextureUnit, 2u);
  EXPECT_TRUE(state().raw == before);
  EXPECT_EQ(sequence(), (std::vector<std::string>{"glActiveTexture", "glEnable"}));
  gl<Slot::glEnable>()(GL_TEXTURE_2D);
  EXPECT_EQ(state().raw.textures[2].enables, Iff::target2D);
  EXPECT_EQ(isEnabled(GL_TEXTURE_2D), GL_TRUE);
  EXPECT_EQ(state().raw.textures[0].enables, 0u);
}

// Units from 4 on have no record: their enables change nothing, and while
// one is current no query is answered here.
TEST_F(IffQuery, AUnitWithoutARecordChangesAndAnswersNothing) {
  const Iff::State::Store before = state().raw;
  gl<Slot::glEnablei>()(GL_TEXTURE_GEN_S, 4);
  gl<Slot::glEnableIndexedEXT>()(GL_TEXTURE_2D, 5);
  EXPECT_EQ(iff().currentTextureUnit, 5u);
  EXPECT_TRUE(state().raw == before);
  callLog().clear();
  ctx->contextInfo = describedAs(Profile::compatibility);  // whose driver takes the query
  EXPECT_EQ(isEnabled(GL_LIGHTING), GL_FALSE);
  EXPECT_EQ(sequence(), std::vector<std::string>{"glIsEnabled"});
  EXPECT_FALSE(iff().EnableIndexed(GL_BLEND, 7));
  GLboolean answer = GL_TRUE;
  EXPECT_FALSE(iff().IsEnabled(ctx.get(), GL_LIGHTING, answer));
}

struct ValueCase {
  GLenum pname;
  GLint expected;
};

TEST_F(IffQuery, LimitsAndStateValues) {
  iff().applicationProgram = 4000000001u;
  const ValueCase cases[] = {
      {GL_MAX_LIGHTS, 8},
      {GL_MAX_CLIP_PLANES, 8},
      {GL_MAX_MODELVIEW_STACK_DEPTH, 128},
      {GL_MAX_PROJECTION_STACK_DEPTH, 128},
      {GL_MAX_TEXTURE_STACK_DEPTH, 128},
      {GL_MAX_TEXTURE_UNITS, 4},
      {GL_MAX_TEXTURE_COORDS, 8},
      {GL_MATRIX_MODE, GL_MODELVIEW},
      {GL_MODELVIEW_STACK_DEPTH, 1},
  };
  for (const ValueCase& c : cases) EXPECT_EQ(integer(c.pname), c.expected) << Token::GLenumToString(c.pname);
  GLdouble program = 0;
  gl<Slot::glGetDoublev>()(GL_CURRENT_PROGRAM, &program);
  EXPECT_EQ(program, 4000000001.0);  // every name exactly
  GLfloat color[4] = {};
  const GLfloat fog[4] = {0.25f, 0.5f, 0.75f, 1};
  gl<Slot::glFogfv>()(GL_FOG_COLOR, fog);
  gl<Slot::glGetFloatv>()(GL_FOG_COLOR, color);
  EXPECT_EQ(std::vector<float>(color, color + 4), floats({0.25f, 0.5f, 0.75f, 1}));
}

TEST_F(IffQuery, BooleanQueriesOfSeveralValuesAreTrueForAnyNonZeroOne) {
  EXPECT_EQ(boolean(GL_MODELVIEW_MATRIX), GL_TRUE);
  const GLfloat zero[16] = {};
  gl<Slot::glLoadMatrixf>()(zero);
  EXPECT_EQ(boolean(GL_MODELVIEW_MATRIX), GL_FALSE);
  EXPECT_EQ(boolean(GL_FOG_COLOR), GL_FALSE);
  EXPECT_EQ(boolean(GL_MAX_LIGHTS), GL_TRUE);
  EXPECT_EQ(boolean(GL_CURRENT_PROGRAM), GL_FALSE);
  EXPECT_TRUE(sequence().empty());
}

TEST_F(IffQuery, MatricesAreReadInGLsOrder) {
  gl<Slot::glTranslatef>()(1, 2, 3);
  GLfloat m[16];
  gl<Slot::glGetFloatv>()(GL_MODELVIEW_MATRIX, m);
  EXPECT_EQ(std::vector<float>(m + 12, m + 16), floats({1, 2, 3, 1}));
  GLint mi[16];
  gl<Slot::glGetIntegerv>()(GL_MODELVIEW_MATRIX, mi);
  EXPECT_EQ(mi[13], 2);
  GLdouble md[16];
  gl<Slot::glGetDoublev>()(GL_PROJECTION_MATRIX, md);
  EXPECT_EQ(md[0], 1.0);
  EXPECT_EQ(md[12], 0.0);
}

TEST_F(IffQuery, QueriesItDoesNotKnowGoOn) {
  integer(GL_VIEWPORT);
  boolean(GL_DEPTH_WRITEMASK);
  EXPECT_EQ(sequence(), (std::vector<std::string>{"glGetIntegerv", "glGetBooleanv"}));
}

}  // namespace
}  // namespace Zorvel
