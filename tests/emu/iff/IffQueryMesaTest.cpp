// The state the fixed-function emulator keeps, set alike through Zorvel on
// Mesa's strict ES 2.0 driver and on Mesa's own desktop GL compatibility
// context, answers alike in every getter form, and the emulated queries
// leave no GL error behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "StateQueries.h"
#include "info/token.h"

namespace Zorvel {
namespace TestSupport {
namespace {

const std::vector<StateQuery> kQueries = {
    {GL_CURRENT_COLOR, 4, true},
    {GL_CURRENT_SECONDARY_COLOR, 4, true},
    {GL_CURRENT_NORMAL, 3, true},
    {GL_CURRENT_FOG_COORD, 1, false},
    {GL_CURRENT_TEXTURE_COORDS, 4, false},
    {GL_EDGE_FLAG, 1, false},
    {GL_ALPHA_TEST_FUNC, 1, false},
    {GL_ALPHA_TEST_REF, 1, true},
    {GL_SHADE_MODEL, 1, false},
    {GL_LIGHT_MODEL_AMBIENT, 4, true},
    {GL_LIGHT_MODEL_LOCAL_VIEWER, 1, false},
    {GL_LIGHT_MODEL_TWO_SIDE, 1, false},
    {GL_LIGHT_MODEL_COLOR_CONTROL, 1, false},
    {GL_COLOR_MATERIAL_FACE, 1, false},
    {GL_COLOR_MATERIAL_PARAMETER, 1, false},
    {GL_FOG_COORD_SRC, 1, false},
    {GL_CLIENT_ACTIVE_TEXTURE, 1, false},
    {GL_FOG_COLOR, 4, true},
};

void setState(const SceneGL& gl) {
  gl.Color4f(0.9f, 0.5f, 0.25f, 0.75f);
  gl.SecondaryColor3f(0.25f, 0.6f, 1);
  gl.Normal3f(0.6f, -0.8f, 0);
  gl.FogCoordf(2.6f);
  gl.MultiTexCoord4f(GL_TEXTURE1, 1.5f, -2.5f, 0.25f, 1);
  gl.ActiveTexture(GL_TEXTURE1);
  gl.EdgeFlag(GL_FALSE);
  gl.AlphaFunc(GL_GEQUAL, 0.3f);
  gl.ShadeModel(GL_FLAT);
  const GLfloat ambient[4] = {0.25f, 0.5f, 0.75f, 1};
  gl.LightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  gl.LightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
  gl.LightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
  gl.LightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
  gl.ColorMaterial(GL_BACK, GL_SPECULAR);
  gl.Fogi(GL_FOG_COORD_SRC, GL_FOG_COORD);
  gl.ClientActiveTexture(GL_TEXTURE2);
  const GLfloat fog[4] = {0.1f, 0.2f, 0.3f, 0.4f};
  gl.Fogfv(GL_FOG_COLOR, fog);
}

struct Phase {
  const char* name;
  bool set;  // the state set first; otherwise GL's defaults
};

class StateQueriesOnMesa : public ::testing::TestWithParam<Phase> {};

TEST_P(StateQueriesOnMesa, ZorvelOnES2AnswersWhatDesktopGLAnswers) {
  const bool set = GetParam().set;
  expectDesktopAnswers([set](const SceneGL& gl) {
    if (set) setState(gl);
  }, kQueries);
}

const Phase kPhases[] = {{"Defaults", false}, {"Set", true}};

INSTANTIATE_TEST_SUITE_P(FixedFunctionState, StateQueriesOnMesa, ::testing::ValuesIn(kPhases),
                         [](const ::testing::TestParamInfo<Phase>& info) { return std::string(info.param.name); });

// While colour material is on, the tracked material takes the current
// colour, and keeps it: a query reads it while tracking, after the disable
// and after glColorMaterial moves the tracking on to another property, as
// desktop GL answers it, for both faces. (Each colour is given before a
// call that makes Mesa's desktop GL take it, an enable or a disable: a
// colour followed by glColorMaterial alone it takes late.)
TEST(ColourMaterialOnMesa, TheMaterialKeepsTheColourItTracked) {
  auto scene = [&](std::vector<GLfloat>& out) {
    return [&](const SceneGL& gl) {
      auto ask = [&] {
        for (GLenum face : {GL_FRONT, GL_BACK})
          for (GLenum pname : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION}) {
            GLfloat f[4] = {-7, -7, -7, -7};
            gl.GetMaterialfv(face, pname, f);
            out.insert(out.end(), f, f + 4);
          }
      };
      gl.Color4f(0.1f, 0.9f, 0.2f, 0.5f);
      gl.Enable(GL_COLOR_MATERIAL);
      ask();
      gl.Color4f(0.3f, 0.6f, 0.9f, 1.0f);
      gl.Disable(GL_COLOR_MATERIAL);
      gl.Color4f(0.9f, 0.1f, 0.1f, 1.0f);
      ask();
      gl.ColorMaterial(GL_BACK, GL_SPECULAR);
      gl.Color4f(0.25f, 0.5f, 0.75f, 1.0f);
      gl.Enable(GL_COLOR_MATERIAL);
      gl.ColorMaterial(GL_FRONT, GL_EMISSION);
      gl.Color4f(0.5f, 0.25f, 0.125f, 1.0f);
      gl.Disable(GL_COLOR_MATERIAL);
      ask();
    };
  };
  std::vector<GLfloat> reference, emulated;
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  ASSERT_FALSE(desktopPicture(4, scene(reference), referenceError).empty()) << "no desktop GL context";
  ASSERT_EQ(referenceError, GLenum(GL_NO_ERROR)) << "the reference itself is faulty";
  ASSERT_FALSE(zorvelPicture(4, scene(emulated), error).empty()) << "no EGL ES 2.0 context";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  ASSERT_EQ(emulated.size(), reference.size());
  for (std::size_t k = 0; k < reference.size(); ++k)
    EXPECT_EQ(emulated[k], reference[k]) << "query " << k / 4 << " value " << k % 4;
}

// The client arrays' enables, which an ES 2.0 driver does not know, answer
// in glIsEnabled and every getter form as desktop GL answers them: on and
// off, and the texture-coordinate array of the client active unit.
TEST(ClientArrayEnablesOnMesa, AnswerAsDesktopGLAnswers) {
  const GLenum caps[] = {GL_VERTEX_ARRAY,          GL_NORMAL_ARRAY,       GL_COLOR_ARRAY,
                         GL_SECONDARY_COLOR_ARRAY, GL_FOG_COORD_ARRAY,    GL_EDGE_FLAG_ARRAY,
                         GL_TEXTURE_COORD_ARRAY};
  auto scene = [&](std::vector<GLint>& out) {
    return [&](const SceneGL& gl) {
      gl.EnableClientState(GL_VERTEX_ARRAY);
      gl.EnableClientState(GL_COLOR_ARRAY);
      gl.EnableClientState(GL_FOG_COORD_ARRAY);
      gl.ClientActiveTexture(GL_TEXTURE1);
      gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
      for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
        gl.ClientActiveTexture(unit);
        for (GLenum cap : caps) {
          GLboolean b = 2;
          GLint i = -7;
          GLfloat f = -7;
          GLdouble d = -7;
          gl.GetBooleanv(cap, &b);
          gl.GetIntegerv(cap, &i);
          gl.GetFloatv(cap, &f);
          gl.GetDoublev(cap, &d);
          out.insert(out.end(), {GLint(gl.IsEnabled(cap)), GLint(b), i, GLint(f), GLint(d)});
        }
      }
    };
  };
  std::vector<GLint> reference, emulated;
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  ASSERT_FALSE(desktopPicture(4, scene(reference), referenceError).empty()) << "no desktop GL context";
  ASSERT_EQ(referenceError, GLenum(GL_NO_ERROR)) << "the reference itself is faulty";
  ASSERT_FALSE(zorvelPicture(4, scene(emulated), error).empty()) << "no EGL ES 2.0 context";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(emulated, reference);
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
