// The texture units of the fixed-function emulator on Mesa: the plain calls
// address the glActiveTexture unit from the moment it is selected, before
// any binding or enable on it, and the direct-state-access forms name their
// own unit (or client unit) without moving it. Drawn and asked alike through
// Zorvel on Mesa's strict ES 2.0 driver and on Mesa's own desktop GL
// compatibility context.
#include <gtest/gtest.h>

#include <EGL/egl.h>

#include <string>
#include <vector>

#include "ScenePictures.h"
#include "WarningCapture.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

// The named-unit calls the scenes use besides SceneGL's.
#define ZORVEL_UNIT_FUNCTIONS(X)                                                                              \
  X(MultiTexEnviEXT) X(MultiTexGeniEXT) X(MatrixTranslatefEXT) X(EnableIndexedEXT)                          \
  X(EnableClientStateIndexedEXT) X(GetMultiTexEnvivEXT) X(GetMultiTexEnvfvEXT) X(GetMultiTexGenivEXT)       \
  X(GetBooleanIndexedvEXT) X(GetIntegerIndexedvEXT) X(GetFloatIndexedvEXT) X(GetDoubleIndexedvEXT)          \
  X(IsEnabledIndexedEXT) X(GetTexEnviv) X(GetTexGeniv) X(GetTexGenfv)

struct UnitGL {
#define ZORVEL_UNIT_MEMBER(name) decltype(&zgl##name) name = nullptr;
  ZORVEL_UNIT_FUNCTIONS(ZORVEL_UNIT_MEMBER)
#undef ZORVEL_UNIT_MEMBER
};

// The functions of the context `gl` draws with: Zorvel's entry points, or
// those of Mesa's desktop GL.
UnitGL unitGL(const SceneGL& gl) {
  const bool zorvel = gl.GetError == &zglGetError;
  UnitGL u;
#define ZORVEL_UNIT_FILL(name) \
  u.name = zorvel ? &zgl##name : reinterpret_cast<decltype(&zgl##name)>(eglGetProcAddress("gl" #name));
  ZORVEL_UNIT_FUNCTIONS(ZORVEL_UNIT_FILL)
#undef ZORVEL_UNIT_FILL
  return u;
}

bool complete(const UnitGL& u) {
  bool all = true;
#define ZORVEL_UNIT_PRESENT(name) all = all && u.name != nullptr;
  ZORVEL_UNIT_FUNCTIONS(ZORVEL_UNIT_PRESENT)
#undef ZORVEL_UNIT_PRESENT
  return all;
}

// Unit 1's texture matrix and coordinate generation are set right after
// glActiveTexture, before its texture is bound or enabled; unit 0 carries a
// second checker on the quad's own coordinates.
void unitOneSetBeforeItsBinding(const SceneGL& gl) {
  gl.Viewport(0, 0, kSize, kSize);
  gl.ClearColor(0.1f, 0.15f, 0.2f, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.ActiveTexture(GL_TEXTURE1);
  gl.MatrixMode(GL_TEXTURE);
  gl.Translatef(0.13f, 0.07f, 0);
  gl.Scalef(1.7f, 1.3f, 1);
  gl.MatrixMode(GL_MODELVIEW);
  const float s[4] = {0.55f, 0.1f, 0, 0.5f}, t[4] = {-0.1f, 0.6f, 0, 0.45f};
  gl.TexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
  gl.TexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
  gl.TexGenfv(GL_S, GL_OBJECT_PLANE, s);
  gl.TexGenfv(GL_T, GL_OBJECT_PLANE, t);
  checkerTexture(gl, GL_RGB);
  gl.Enable(GL_TEXTURE_2D);
  gl.Enable(GL_TEXTURE_GEN_S);
  gl.Enable(GL_TEXTURE_GEN_T);
  gl.ActiveTexture(GL_TEXTURE0);
  checkerTexture(gl, GL_RGBA);
  gl.Enable(GL_TEXTURE_2D);
  gl.Begin(GL_QUADS);
  gl.Color3f(1, 1, 1);
  gl.TexCoord2f(0, 0);
  gl.Vertex2f(-0.8f, -0.8f);
  gl.TexCoord2f(0.5f, 0);
  gl.Vertex2f(0.8f, -0.8f);
  gl.TexCoord2f(0.5f, 0.5f);
  gl.Vertex2f(0.8f, 0.8f);
  gl.TexCoord2f(0, 0.5f);
  gl.Vertex2f(-0.8f, 0.8f);
  gl.End();
}

TEST(TextureUnitsOnMesa, AUnitsMatrixAndGenerationSetBeforeItsBindingDrawAsDesktopGL) {
  expectDesktopPicture("UnitOneSetBeforeItsBinding", kSize, &unitOneSetBeforeItsBinding, GL_NO_ERROR,
                       Match::alike);
}

// Unit 1 is set through the plain calls, unit 2 through the named ones,
// with the active unit 1 and the client active unit 0 all along.
void setUnits(const SceneGL& gl, const UnitGL& u) {
  gl.ActiveTexture(GL_TEXTURE1);
  gl.MatrixMode(GL_TEXTURE);
  gl.Translatef(0.5f, 0.25f, 0);
  gl.PushMatrix();
  gl.Scalef(2, 2, 1);
  gl.MatrixMode(GL_MODELVIEW);
  gl.TexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
  const float plane[4] = {0.5f, 0, 0, 0.25f};
  gl.TexGenfv(GL_S, GL_OBJECT_PLANE, plane);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  u.MultiTexEnviEXT(GL_TEXTURE2, GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
  u.MultiTexGeniEXT(GL_TEXTURE2, GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  u.MatrixTranslatefEXT(GL_TEXTURE2, 0, 0, 3);
  u.EnableIndexedEXT(GL_TEXTURE_2D, 2);
  u.EnableClientStateIndexedEXT(GL_TEXTURE_COORD_ARRAY, 2);
  gl.Enable(GL_TEXTURE_GEN_S);
}

// Every answer as a number, the plain queries first, then each unit's
// through the named forms, then the client unit 2's array once it is the
// client active one. (Desktop GL refuses the indexed stack depth and the
// indexed glIsEnabledIndexedEXT of the coordinate array, which the layer
// answers.)
std::vector<double> askUnits(const SceneGL& gl, const UnitGL& u) {
  std::vector<double> out;
  auto floats = [&](const GLfloat* v, int n) { out.insert(out.end(), v, v + n); };
  GLfloat m[16];
  GLdouble d[16];
  GLint i[4];
  GLboolean b = 2;
  gl.GetFloatv(GL_TEXTURE_MATRIX, m);
  floats(m, 16);
  gl.GetIntegerv(GL_TEXTURE_STACK_DEPTH, i);
  out.push_back(i[0]);
  gl.GetIntegerv(GL_ACTIVE_TEXTURE, i);
  out.push_back(i[0]);
  u.GetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, i);
  out.push_back(i[0]);
  u.GetTexGenfv(GL_S, GL_OBJECT_PLANE, m);
  floats(m, 4);
  u.GetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, i);
  out.push_back(i[0]);
  for (GLenum cap : {GL_TEXTURE_2D, GL_TEXTURE_GEN_S, GL_TEXTURE_COORD_ARRAY}) out.push_back(gl.IsEnabled(cap));
  for (GLuint unit : {1u, 2u}) {
    u.GetMultiTexEnvivEXT(GL_TEXTURE0 + unit, GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, i);
    out.push_back(i[0]);
    u.GetMultiTexEnvfvEXT(GL_TEXTURE0 + unit, GL_TEXTURE_ENV, GL_RGB_SCALE, m);
    out.push_back(m[0]);
    u.GetMultiTexGenivEXT(GL_TEXTURE0 + unit, GL_T, GL_TEXTURE_GEN_MODE, i);
    out.push_back(i[0]);
    u.GetFloatIndexedvEXT(GL_TEXTURE_MATRIX, unit, m);
    floats(m, 16);
    u.GetDoubleIndexedvEXT(GL_TEXTURE_MATRIX, unit, d);
    out.insert(out.end(), d, d + 16);
    for (GLenum cap : {GL_TEXTURE_2D, GL_TEXTURE_GEN_S}) out.push_back(u.IsEnabledIndexedEXT(cap, unit));
    for (GLenum cap : {GL_TEXTURE_2D, GL_TEXTURE_GEN_S, GL_TEXTURE_COORD_ARRAY}) {
      u.GetBooleanIndexedvEXT(cap, unit, &b);
      out.push_back(b);
      u.GetIntegerIndexedvEXT(cap, unit, i);
      out.push_back(i[0]);
    }
  }
  gl.ClientActiveTexture(GL_TEXTURE2);
  out.push_back(gl.IsEnabled(GL_TEXTURE_COORD_ARRAY));
  gl.GetBooleanv(GL_TEXTURE_COORD_ARRAY, &b);
  out.push_back(b);
  return out;
}

TEST(TextureUnitQueriesOnMesa, PlainAndNamedUnitsAnswerAsDesktopGLAnswers) {
  auto scene = [&](std::vector<double>& out) {
    return [&](const SceneGL& gl) {
      const UnitGL u = unitGL(gl);
      if (!complete(u)) return;
      setUnits(gl, u);
      out = askUnits(gl, u);
    };
  };
  std::vector<double> reference, emulated;
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  ASSERT_FALSE(desktopPicture(4, scene(reference), referenceError).empty()) << "no desktop GL context";
  ASSERT_FALSE(reference.empty()) << "the desktop context lacks direct state access";
  ASSERT_EQ(referenceError, GLenum(GL_NO_ERROR)) << "the reference itself is faulty";
  ASSERT_FALSE(zorvelPicture(4, scene(emulated), error).empty()) << "no EGL ES 2.0 context";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(emulated, reference);
}

// ---- Coordinate generation past the coordinate sets ------------------------------------

// Each call made with the active unit the first past GL_MAX_TEXTURE_COORDS
// (of each context: desktop GL has more), and what it leaves: glGetError
// and, for the queries, what they wrote over the -7s; then unit 0 active,
// whose generation none of them may change.
struct PastTheSets {
  const char* name;
  std::vector<double> (*call)(const SceneGL& gl, const UnitGL& u, GLenum unit);  // its answers
};

// Unit 0's generation of s, its mode and enable, and the error left.
void pushUnitZeroGeneration(const SceneGL& gl, const UnitGL& u, std::vector<double>& out) {
  GLint mode = -7;
  u.GetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &mode);
  out.push_back(mode);
  out.push_back(gl.IsEnabled(GL_TEXTURE_GEN_S));
  out.push_back(gl.GetError());
}

std::vector<double> pastTheSets(const SceneGL& gl, const PastTheSets& c) {
  const UnitGL u = unitGL(gl);
  if (!complete(u)) return {};
  const GLenum past = GLenum(GL_TEXTURE0 + integer(gl, GL_MAX_TEXTURE_COORDS));
  gl.ActiveTexture(past);
  std::vector<double> out = c.call(gl, u, past);
  out.push_back(gl.GetError());
  gl.ActiveTexture(GL_TEXTURE0);
  pushUnitZeroGeneration(gl, u, out);
  return out;
}

const GLfloat kPlane[4] = {0.5f, 0.25f, 0, 1};
using Answers = std::vector<double>;
const PastTheSets kPastTheSets[] = {
    {"Enable", [](const SceneGL& gl, const UnitGL&, GLenum) { return gl.Enable(GL_TEXTURE_GEN_S), Answers{}; }},
    {"Disable", [](const SceneGL& gl, const UnitGL&, GLenum) { return gl.Disable(GL_TEXTURE_GEN_Q), Answers{}; }},
    {"IsEnabled",
     [](const SceneGL& gl, const UnitGL&, GLenum) { return Answers{double(gl.IsEnabled(GL_TEXTURE_GEN_T))}; }},
    {"GetBooleanv",
     [](const SceneGL& gl, const UnitGL&, GLenum) {
       GLboolean b = 7;
       gl.GetBooleanv(GL_TEXTURE_GEN_R, &b);
       return Answers{double(b)};
     }},
    {"GetIntegerv",
     [](const SceneGL& gl, const UnitGL&, GLenum) {
       GLint i = 7;
       gl.GetIntegerv(GL_TEXTURE_GEN_S, &i);
       return Answers{double(i)};
     }},
    {"TexGeni",
     [](const SceneGL& gl, const UnitGL&, GLenum) {
       return gl.TexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP), Answers{};
     }},
    {"TexGenfv",
     [](const SceneGL& gl, const UnitGL&, GLenum) { return gl.TexGenfv(GL_T, GL_OBJECT_PLANE, kPlane), Answers{}; }},
    {"GetTexGeniv",
     [](const SceneGL&, const UnitGL& u, GLenum) {
       GLint mode = -7;
       u.GetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &mode);
       return Answers{double(mode)};
     }},
    {"GetTexGenfv",
     [](const SceneGL&, const UnitGL& u, GLenum) {
       GLfloat plane[4] = {-7, -7, -7, -7};
       u.GetTexGenfv(GL_S, GL_EYE_PLANE, plane);
       return Answers(plane, plane + 4);
     }},
    {"MultiTexGeniEXT",
     [](const SceneGL&, const UnitGL& u, GLenum unit) {
       return u.MultiTexGeniEXT(unit, GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP), Answers{};
     }},
    {"GetMultiTexGenivEXT",
     [](const SceneGL&, const UnitGL& u, GLenum unit) {
       GLint mode = -7;
       u.GetMultiTexGenivEXT(unit, GL_S, GL_TEXTURE_GEN_MODE, &mode);
       return Answers{double(mode)};
     }},
    {"EnableIndexedEXT",
     [](const SceneGL&, const UnitGL& u, GLenum unit) {
       return u.EnableIndexedEXT(GL_TEXTURE_GEN_S, unit - GL_TEXTURE0), Answers{};
     }},
    {"DisableIndexedEXT",
     [](const SceneGL& gl, const UnitGL&, GLenum unit) {
       return function(gl, &zglDisableIndexedEXT, "glDisableIndexedEXT")(GL_TEXTURE_GEN_T, unit - GL_TEXTURE0),
              Answers{};
     }},
    {"Enablei",
     [](const SceneGL& gl, const UnitGL&, GLenum unit) {
       return function(gl, &zglEnablei, "glEnablei")(GL_TEXTURE_GEN_S, unit - GL_TEXTURE0), Answers{};
     }},
    {"Disablei",
     [](const SceneGL& gl, const UnitGL&, GLenum unit) {
       return function(gl, &zglDisablei, "glDisablei")(GL_TEXTURE_GEN_R, unit - GL_TEXTURE0), Answers{};
     }},
    {"IsEnabledIndexedEXT",
     [](const SceneGL&, const UnitGL& u, GLenum unit) {
       return Answers{double(u.IsEnabledIndexedEXT(GL_TEXTURE_GEN_S, unit - GL_TEXTURE0))};
     }},
    {"GetBooleanIndexedvEXT",
     [](const SceneGL&, const UnitGL& u, GLenum unit) {
       GLboolean b = 7;
       u.GetBooleanIndexedvEXT(GL_TEXTURE_GEN_Q, unit - GL_TEXTURE0, &b);
       return Answers{double(b)};
     }},
};

class TexgenPastTheCoordinateSetsOnMesa : public ::testing::TestWithParam<PastTheSets> {};

TEST_P(TexgenPastTheCoordinateSetsOnMesa, IsRefusedAsDesktopGLRefusesIt) {
  std::vector<double> reference, emulated;
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  ASSERT_FALSE(desktopPicture(4, [&](const SceneGL& gl) { reference = pastTheSets(gl, GetParam()); }, referenceError)
                   .empty())
      << "no desktop GL context";
  ASSERT_FALSE(reference.empty()) << "the desktop context lacks direct state access";
  ASSERT_FALSE(zorvelPicture(4, [&](const SceneGL& gl) { emulated = pastTheSets(gl, GetParam()); }, error).empty())
      << "no EGL ES 2.0 context";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(emulated, reference);
}

INSTANTIATE_TEST_SUITE_P(Calls, TexgenPastTheCoordinateSetsOnMesa, ::testing::ValuesIn(kPastTheSets),
                         [](const ::testing::TestParamInfo<PastTheSets>& info) {
                           return std::string(info.param.name);
                         });

// The named forms of those calls with a unit past the image units
// (GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, of each context), and with the
// largest index: no unit at all, which GL refuses with GL_INVALID_VALUE
// before it judges the coordinate sets.
std::vector<double> pastTheImageUnits(const SceneGL& gl, const PastTheSets& c) {
  const UnitGL u = unitGL(gl);
  if (!complete(u)) return {};
  std::vector<double> out;
  const GLenum past = GLenum(GL_TEXTURE0 + integer(gl, GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS));
  for (GLenum unit : {past, GLenum(GL_TEXTURE0 + 0xFFFFFFFFu)}) {
    const std::vector<double> answers = c.call(gl, u, unit);
    out.insert(out.end(), answers.begin(), answers.end());
    out.push_back(gl.GetError());
  }
  pushUnitZeroGeneration(gl, u, out);
  return out;
}

std::vector<PastTheSets> namedUnitCalls() {
  std::vector<PastTheSets> named;
  for (const PastTheSets& c : kPastTheSets)
    for (const char* name : {"EnableIndexedEXT", "DisableIndexedEXT", "Enablei", "Disablei", "IsEnabledIndexedEXT"})
      if (std::string(c.name) == name) named.push_back(c);
  // A texture target's enable names its unit alike.
  named.push_back({"EnableIndexedEXTOfATarget", [](const SceneGL&, const UnitGL& u, GLenum unit) {
                     return u.EnableIndexedEXT(GL_TEXTURE_2D, unit - GL_TEXTURE0), Answers{};
                   }});
  named.push_back({"IsEnabledIndexedEXTOfATarget", [](const SceneGL&, const UnitGL& u, GLenum unit) {
                     return Answers{double(u.IsEnabledIndexedEXT(GL_TEXTURE_2D, unit - GL_TEXTURE0))};
                   }});
  return named;
}

class TexgenPastTheImageUnitsOnMesa : public ::testing::TestWithParam<PastTheSets> {};

TEST_P(TexgenPastTheImageUnitsOnMesa, IsRefusedAsNoUnit) {
  std::vector<double> reference, emulated;
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  ASSERT_FALSE(
      desktopPicture(4, [&](const SceneGL& gl) { reference = pastTheImageUnits(gl, GetParam()); }, referenceError)
          .empty())
      << "no desktop GL context";
  ASSERT_FALSE(reference.empty()) << "the desktop context lacks direct state access";
  ASSERT_FALSE(
      zorvelPicture(4, [&](const SceneGL& gl) { emulated = pastTheImageUnits(gl, GetParam()); }, error).empty())
      << "no EGL ES 2.0 context";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  EXPECT_EQ(emulated, reference);
}

INSTANTIATE_TEST_SUITE_P(Calls, TexgenPastTheImageUnitsOnMesa, ::testing::ValuesIn(namedUnitCalls()),
                         [](const ::testing::TestParamInfo<PastTheSets>& info) {
                           return std::string(info.param.name);
                         });

// The client unit is the fixed-function emulator's to record: a unit it
// takes ends there, with no line; one past the coordinate sets is refused.
TEST(TextureUnitsOnMesa, AClientUnitTakenWarnsNothing) {
  std::vector<std::string> warnings;
  GLint unit = -7;
  GLenum refused = GL_NO_ERROR, error = GL_NO_ERROR;
  ASSERT_FALSE(zorvelPicture(4, [&](const SceneGL& gl) {
    warnings = warningsOf([&] {
      gl.ClientActiveTexture(GL_TEXTURE2);
      zglClientActiveTextureARB(GL_TEXTURE1);
      gl.ClientActiveTexture(GL_TEXTURE0 + GLenum(integer(gl, GL_MAX_TEXTURE_COORDS)));
      refused = gl.GetError();
    });
    gl.GetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &unit);
  }, error).empty()) << "no EGL ES 2.0 context";
  EXPECT_EQ(warnings, std::vector<std::string>{});
  EXPECT_EQ(refused, GLenum(GL_INVALID_ENUM));
  EXPECT_EQ(unit, GL_TEXTURE1);
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
}

// ASTC blocks, which the driver takes as they are, of three block sizes
// (one of them sRGB), each a block of one colour, modulated by the
// fragment's colour: drawn as desktop GL draws them, with the base format
// the environments combine by known (RGBA), so with no warning.
TEST(TextureUnitsOnMesa, ASTCBlocksDrawWithNoWarning) {
  std::vector<std::string> warnings;
  const auto scene = [&](const SceneGL& gl) {
    pixelSpace(gl, 16);
    // A void-extent block: every texel the RGBA of its last eight bytes,
    // 16 bits a channel.
    const unsigned char block[16] = {0xFC, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                     0xCC, 0xCC, 0x66, 0x66, 0x33, 0x33, 0xFF, 0xFF};
    const struct {
      GLenum format;
      GLsizei side;
    } textures[] = {{GL_COMPRESSED_RGBA_ASTC_4x4_KHR, 4},
                    {GL_COMPRESSED_RGBA_ASTC_8x8_KHR, 8},
                    {GL_COMPRESSED_SRGB8_ALPHA8_ASTC_6x6_KHR, 6}};
    const auto compressedImage = function(gl, &zglCompressedTexImage2D, "glCompressedTexImage2D");
    const auto draw = [&] {
      GLfloat x = 0;
      for (const auto& t : textures) {
        nearestTexture(gl, GL_RGBA, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        compressedImage(GL_TEXTURE_2D, 0, t.format, t.side, t.side, 0, 16, block);
        gl.Enable(GL_TEXTURE_2D);
        gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        gl.Color4f(0.5f, 1.0f, 1.0f, 1.0f);
        texturedRectangle(gl, x, 0, x + 4, 16);
        gl.Disable(GL_TEXTURE_2D);
        x += 5;
      }
    };
    if (throughZorvel(gl))
      warnings = warningsOf(draw);
    else
      draw();
  };
  expectDesktopPicture("ASTC", 16, scene);
  EXPECT_EQ(warnings, std::vector<std::string>{});
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
