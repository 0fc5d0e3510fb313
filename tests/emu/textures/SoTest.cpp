// The sampler-object emulator on a recording driver: names, bindings, the
// parameters it records and answers, and exactly what each draw sends.
#include <cmath>
#include <vector>

#include "TextureDriver.h"
#include "emu/so/so.h"
#include "generated/emulator_create.gen.h"

namespace Zorvel {
namespace {

using TestSupport::callLog;
using TestSupport::callText;
using TestSupport::caught;
using TestSupport::Driver;
using Lines = std::vector<std::string>;

// The text has to match the arguments that draw() passes, because the logs are compared line by
// line as strings.
const std::string kDraw = callText("glDrawArrays", GLenum(GL_TRIANGLES), 0, 3);

// Units are written as plain numbers, so active(3) is the text of glActiveTexture with
// GL_TEXTURE3.
std::string active(unsigned unit) { return callText("glActiveTexture", GLenum(GL_TEXTURE0 + unit)); }
// The value comes in as a GLenum and is cast to the GLint that glTexParameteri takes. The target
// defaults to GL_TEXTURE_2D because the tests expect no other target to receive sampler
// parameters.
std::string parameteri(GLenum pname, GLenum value, GLenum target = GL_TEXTURE_2D) {
  return callText("glTexParameteri", target, pname, GLint(value));
}

// The fixture puts the sampler-object emulator on a recording ES 2.0 driver. Tests go in through
// the front dispatch table, then compare what reached the driver (callLog), what was warned about
// (caught) and, in places, the emulator's own records through so(). Tests call forget() ahead of
// the step under test, so that the log holds nothing from the preparation.
class SoEmulator : public TestSupport::TextureTest {
 protected:
  void SetUp() override { use(nullptr); }
  // The context is described, with the changes extend makes to it, ahead of createSo, and the log
  // is cleared last so that calls made during creation do not count. A test may call this again to
  // start over with an extension turned on, as the anisotropy test does.
  void use(void (*extend)(ContextInfo&)) {
    describe(Driver::es2, extend);
    Emu::createSo(*ctx);
    forget();
  }
  Emu::So& so() { return *ctx->emuSo; }
  DispatchTableGL& gl() { return front(); }
  GLuint genSampler() {
    GLuint s = 0;
    gl().call<Slot::glGenSamplers>()(1, &s);
    return s;
  }
  // This only makes a name; the test still has to bind it to give it a target and a place on a
  // unit.
  GLuint genTexture() {
    GLuint t = 0;
    gl().call<Slot::glGenTextures>()(1, &t);
    return t;
  }
  void activeTexture(unsigned unit) { gl().call<Slot::glActiveTexture>()(GL_TEXTURE0 + unit); }
  void bind(GLenum target, GLuint texture) { gl().call<Slot::glBindTexture>()(target, texture); }
  void draw() { gl().call<Slot::glDrawArrays>()(GL_TRIANGLES, 0, 3); }
  void samplerParameteri(GLuint s, GLenum pname, GLint value) {
    gl().call<Slot::glSamplerParameteri>()(s, pname, value);
  }
  void texParameteri(GLenum pname, GLint value) { gl().call<Slot::glTexParameteri>()(GL_TEXTURE_2D, pname, value); }
  // The result starts at -1, so a query that writes nothing can be told apart from one that
  // answers 0. The test of parameters the driver lacks depends on this.
  GLint samplerValue(GLuint s, GLenum pname) {
    GLint v = -1;
    gl().call<Slot::glGetSamplerParameteriv>()(s, pname, &v);
    return v;
  }
  // As with samplerValue, -1 means that the query wrote nothing.
  GLint integer(GLenum pname) {
    GLint v = -1;
    gl().call<Slot::glGetIntegerv>()(pname, &v);
    return v;
  }
};

TEST_F(SoEmulator, SamplerNamesAreHandedOutOnceAndNeverReachTheDriver) {
  GLuint names[3] = {};
  gl().call<Slot::glGenSamplers>()(3, names);
  EXPECT_EQ(std::vector<GLuint>(names, names + 3), (std::vector<GLuint>{1, 2, 3}));
  EXPECT_EQ(gl().call<Slot::glIsSampler>()(2), GL_TRUE);
  gl().call<Slot::glDeleteSamplers>()(3, names);
  EXPECT_EQ(gl().call<Slot::glIsSampler>()(2), GL_FALSE);
  EXPECT_EQ(gl().call<Slot::glIsSampler>()(0), GL_FALSE);
  // The next name is 4 although 1 to 3 were just deleted: names count upwards and are not handed
  // out again here.
  EXPECT_EQ(genSampler(), 4u);
  gl().call<Slot::glGenSamplers>()(-1, names);
  // Getting 5 straight after 4 shows that the call with -1 used up no name.
  EXPECT_EQ(genSampler(), 5u) << "a negative count makes none";
  EXPECT_TRUE(callLog().empty());
  // The units run from 0 to 95, which is why other tests use 96 as the first unit out of range.
  EXPECT_EQ(ctx->emuInfo->maxCombinedTextureImageUnits, 96u);
}

TEST_F(SoEmulator, BindingRefusesUnitsOutOfRangeAndUnknownSamplers) {
  const GLuint s = genSampler();
  // Each call breaks one rule: 96 is one past the last unit, with a sampler that exists, and 9 is
  // a name never generated, on a unit that exists. Both are dropped with a warning and leave
  // noSamplerBound set.
  gl().call<Slot::glBindSampler>()(96, s);
  gl().call<Slot::glBindSampler>()(2, 9);
  EXPECT_EQ(caught().warnings, (Lines{"Texture unit out of range: 96 >= 96", "Unrecognized sampler object: so = 9"}));
  EXPECT_TRUE(callLog().empty());
  EXPECT_TRUE(so().textures->noSamplerBound);
  // Binding 0 means no sampler. It is accepted on a valid unit, but it must not clear the flag, or
  // draws would start comparing parameters with no sampler in use.
  gl().call<Slot::glBindSampler>()(2, 0);
  EXPECT_TRUE(so().textures->noSamplerBound) << "sampler 0 does not wake the transfer";
}

TEST_F(SoEmulator, UntilASamplerIsBoundDrawsSendNothingAndParametersGoOn) {
  const GLuint t = genTexture();
  bind(GL_TEXTURE_2D, t);
  forget();
  // With no sampler bound the parameter goes to the driver at once, so it stands before the draw
  // in the log, and the draw adds nothing of its own.
  texParameteri(GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  draw();
  EXPECT_EQ(callLog(), (Lines{parameteri(GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE), kDraw}));
}

TEST_F(SoEmulator, EachDrawSendsOnlyWhatChangedOnTheUnitOfTheSampler) {
  const GLuint s = genSampler();
  activeTexture(3);
  const GLuint t = genTexture();
  bind(GL_TEXTURE_2D, t);
  // The active unit goes back to 0 while the sampler sits on unit 3, so that a later draw has to
  // switch units and then restore the application's choice.
  activeTexture(0);
  gl().call<Slot::glBindSampler>()(3, s);
  forget();
  draw();
  EXPECT_EQ(callLog(), Lines{kDraw}) << "a fresh sampler over a fresh texture: nothing differs";

  // Setting sampler parameters only records them; the driver learns of them at the next draw.
  samplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  samplerParameteri(s, GL_TEXTURE_WRAP_T, GL_MIRRORED_REPEAT);
  forget();
  draw();
  // Only the two changed values are sent, between a switch to unit 3 and a switch back to 0. The
  // switch back comes before the draw, so the driver ends on the unit the application chose.
  EXPECT_EQ(callLog(), (Lines{active(3), parameteri(GL_TEXTURE_MIN_FILTER, GL_NEAREST),
                              parameteri(GL_TEXTURE_WRAP_T, GL_MIRRORED_REPEAT), active(0), kDraw}));
  // The second draw shows that the sent values are remembered: nothing has changed since, so
  // nothing is sent again.
  forget();
  draw();
  EXPECT_EQ(callLog(), Lines{kDraw});

  // Unbinding the sampler sends the texture's own parameters back.
  gl().call<Slot::glBindSampler>()(3, 0);
  forget();
  draw();
  // The texture never had parameters of its own set, so the two values the sampler replaced return
  // to GL's defaults. The others already agree and are not sent.
  EXPECT_EQ(callLog(), (Lines{active(3), parameteri(GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_LINEAR),
                              parameteri(GL_TEXTURE_WRAP_T, GL_REPEAT), active(0), kDraw}));
}

TEST_F(SoEmulator, ATextureParameterPassedStraightOnIsWhatTheDriverHolds) {
  const GLuint t = genTexture();
  bind(GL_TEXTURE_2D, t);
  texParameteri(GL_TEXTURE_MIN_FILTER, GL_LINEAR);  // reaches the driver at once
  const GLuint s = genSampler();                      // its minification filter is GL's default
  gl().call<Slot::glBindSampler>()(0, s);
  forget();
  draw();
  // No glActiveTexture surrounds the parameter, since the sampler is on unit 0, which is already
  // active.
  EXPECT_EQ(callLog(), (Lines{parameteri(GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_LINEAR), kDraw}))
      << "the driver holds GL_LINEAR, so the sampler's filter must be sent";
}

TEST_F(SoEmulator, WhileASamplerIsAppliedTextureParametersWaitForItsRelease) {
  const GLuint t = genTexture();
  bind(GL_TEXTURE_2D, t);
  const GLuint s = genSampler();
  gl().call<Slot::glBindSampler>()(0, s);
  // This draw puts the sampler in force before the texture parameter changes. Without a bound
  // sampler the same call would go straight to the driver, as an earlier test shows.
  draw();
  forget();
  texParameteri(GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  EXPECT_TRUE(callLog().empty()) << "consumed";
  // The value starts at 0, which is not GL_CLAMP_TO_EDGE, so the query must really answer. It
  // answers with what the application set, although the driver has not been given it.
  GLint wrap = 0;
  gl().call<Slot::glGetTexParameteriv>()(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
  EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE) << "the texture's own value";
  draw();
  // The log was last cleared before the parameter was set, so this also shows that neither the
  // parameter nor the query reached the driver.
  EXPECT_EQ(callLog(), Lines{kDraw});
  // Deleting a bound sampler releases it just as binding 0 does, and the next draw sends the wrap
  // mode that was held back.
  gl().call<Slot::glDeleteSamplers>()(1, &s);
  forget();
  draw();
  EXPECT_EQ(callLog(), (Lines{parameteri(GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE), kDraw}));
}

// A parameter set by name is the texture's own, as one set on the bound
// texture: the bound query answers it, and while a sampler is applied it
// waits for the sampler's release.
TEST_F(SoEmulator, ParametersSetByNameAreRecordedAsTheDriverHoldsThem) {
  const GLuint t = genTexture();
  bind(GL_TEXTURE_2D, t);
  const GLuint s = genSampler();
  gl().call<Slot::glBindSampler>()(0, s);
  draw();
  gl().call<Slot::glTextureParameteriEXT>()(t, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  // The vector form takes floats even for enum values. GL_CLAMP_TO_EDGE is 33071, which a float
  // holds exactly, so the integer query below gets the same value back.
  const GLfloat clamp = GLfloat(GL_CLAMP_TO_EDGE);
  gl().call<Slot::glTextureParameterfvEXT>()(t, GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &clamp);
  GLint answer = 0;
  gl().call<Slot::glGetTexParameteriv>()(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &answer);
  EXPECT_EQ(answer, GL_NEAREST);
  gl().call<Slot::glGetTexParameteriv>()(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &answer);
  EXPECT_EQ(answer, GL_CLAMP_TO_EDGE);
  forget();
  draw();
  EXPECT_EQ(callLog(), (Lines{kDraw})) << "the sampler's values stay in the driver; the named ones wait for its release";
  gl().call<Slot::glBindSampler>()(0, 0);
  forget();
  draw();
  EXPECT_EQ(callLog(), (Lines{parameteri(GL_TEXTURE_MIN_FILTER, GL_NEAREST),
                              parameteri(GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE), kDraw}))
      << "without the sampler the texture's own values, the named ones among them";

  // A named unit: its bind and its parameters reach the unit's record.
  const GLuint u = genTexture();
  // Both calls name unit 2 while unit 0 is active. Unit 2 is made active only afterwards, because
  // the queries that follow answer for the active unit.
  gl().call<Slot::glBindMultiTextureEXT>()(GL_TEXTURE2, GL_TEXTURE_2D, u);
  gl().call<Slot::glMultiTexParameteriEXT>()(GL_TEXTURE2, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  activeTexture(2);
  EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), GLint(u));
  gl().call<Slot::glGetTexParameteriv>()(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &answer);
  EXPECT_EQ(answer, GL_NEAREST);
}

TEST_F(SoEmulator, OnlyTwoDimensionalBindingsGetSamplerParameters) {
  const GLuint s = genSampler();
  samplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl().call<Slot::glBindSampler>()(0, s);
  // Nothing is bound to the unit's 2D target, so that binding is texture 0, while the cube map is
  // a real texture. The single parameter expected at the draw therefore goes to GL_TEXTURE_2D.
  bind(GL_TEXTURE_CUBE_MAP, genTexture());
  forget();
  draw();
  EXPECT_EQ(callLog(), (Lines{parameteri(GL_TEXTURE_MAG_FILTER, GL_NEAREST), kDraw}))
      << "texture 0 of the unit's 2D binding takes them, its cube map none";
}

TEST_F(SoEmulator, DeletingATextureUnbindsItOnEveryUnitFirst) {
  const GLuint t = genTexture();
  activeTexture(1);
  bind(GL_TEXTURE_2D, t);
  activeTexture(4);
  bind(GL_TEXTURE_2D, t);
  // The active unit is a third one that does not hold the texture, so the test can see it restored
  // after units 1 and 4 are visited.
  activeTexture(2);
  forget();
  gl().call<Slot::glDeleteTextures>()(1, &t);
  // The order matters: each unit is selected and unbound in turn, unit 2 is made active again, and
  // only then is the texture deleted.
  EXPECT_EQ(callLog(), (Lines{active(1), callText("glBindTexture", GLenum(GL_TEXTURE_2D), 0u), active(4),
                              callText("glBindTexture", GLenum(GL_TEXTURE_2D), 0u), active(2),
                              callText("glDeleteTextures", 1, &t)}));
  EXPECT_EQ(so().textures->states.count(t), 0u);
  EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), 0);
}

// The emulator declines a target it does not keep with its two warnings; the
// call goes on, where an ES 2.0 driver's check refuses it.
TEST_F(SoEmulator, UnknownTargetsGoOnWithTwoWarnings) {
  bind(GL_TEXTURE_BUFFER, 3);
  EXPECT_EQ(caught().warnings, (Lines{"Unhandled texture target enum: texture = GL_TEXTURE_BUFFER",
                                      "Invalid texture target: target = GL_TEXTURE_BUFFER",
                                      "glBindTexture does not support GL_TEXTURE_BUFFER for ES 2.0."}));
  EXPECT_TRUE(callLog().empty());
}

TEST_F(SoEmulator, ATextureKeepsTheTargetOfItsFirstBind) {
  // The name 6 was never generated; binding it is enough to create its record, with the target of
  // that bind. The later cube-map bind must not overwrite it.
  bind(GL_TEXTURE_2D, 6);
  bind(GL_TEXTURE_CUBE_MAP, 6);
  EXPECT_EQ(so().textures->states[6]->target, GLenum(GL_TEXTURE_2D));
}

TEST_F(SoEmulator, SamplerParametersAreRecordedAndAnsweredByValue) {
  const GLuint s = genSampler();
  // These are GL's initial values for a sampler object. The LOD limits and the bias are read
  // through the integer query too, so they come back as whole numbers.
  const std::vector<std::pair<GLenum, GLint>> defaults = {
      {GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_LINEAR}, {GL_TEXTURE_MAG_FILTER, GL_LINEAR},
      {GL_TEXTURE_WRAP_S, GL_REPEAT}, {GL_TEXTURE_WRAP_T, GL_REPEAT}, {GL_TEXTURE_WRAP_R, GL_REPEAT},
      {GL_TEXTURE_MIN_LOD, -1000}, {GL_TEXTURE_MAX_LOD, 1000}, {GL_TEXTURE_LOD_BIAS, 0},
      {GL_TEXTURE_COMPARE_MODE, GL_NONE}, {GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL}};
  for (const auto& d : defaults) EXPECT_EQ(samplerValue(s, d.first), d.second) << Token::GLenumToString(d.first);

  samplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  EXPECT_EQ(samplerValue(s, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
  gl().call<Slot::glSamplerParameterf>()(s, GL_TEXTURE_MIN_LOD, 2.7f);
  // The record keeps the float: the integer query cuts 2.7 down to 2, while the float query below
  // still gives 2.7.
  EXPECT_EQ(samplerValue(s, GL_TEXTURE_MIN_LOD), 2);
  GLfloat lod = 0;
  gl().call<Slot::glGetSamplerParameterfv>()(s, GL_TEXTURE_MIN_LOD, &lod);
  EXPECT_FLOAT_EQ(lod, 2.7f);
  // A NaN has no integer value, so turning it into an enum needs a defined result; the record ends
  // up with 0.
  gl().call<Slot::glSamplerParameterf>()(s, GL_TEXTURE_MAG_FILTER, std::nanf(""));
  EXPECT_EQ(samplerValue(s, GL_TEXTURE_MAG_FILTER), 0) << "NaN clamps to 0";

  // Integer colours are stored as the same numbers in float, so 255 stays 255.0 and does not
  // become 1.0.
  const GLint colour[4] = {255, 0, 7, 1};
  gl().call<Slot::glSamplerParameteriv>()(s, GL_TEXTURE_BORDER_COLOR, colour);
  GLfloat stored[4] = {};
  gl().call<Slot::glGetSamplerParameterfv>()(s, GL_TEXTURE_BORDER_COLOR, stored);
  EXPECT_EQ(std::vector<GLfloat>(stored, stored + 4), (std::vector<GLfloat>{255, 0, 7, 1})) << "never normalised";
  EXPECT_TRUE(callLog().empty());

  // The log was empty just above, so the three entries are these calls: a scalar call for a
  // parameter that has four components, sampler 0, and a name never generated. None of them causes
  // a warning.
  gl().call<Slot::glSamplerParameterf>()(s, GL_TEXTURE_BORDER_COLOR, 1.0f);
  samplerParameteri(0, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  samplerParameteri(77, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  EXPECT_EQ(callLog().size(), 3u) << "scalar border colours and unknown samplers go on";
  EXPECT_TRUE(caught().warnings.empty());
  samplerParameteri(s, GL_TEXTURE_SWIZZLE_R, GL_RED);
  EXPECT_EQ(caught().warnings, Lines{"Unhandled texture parameter enum: pname = GL_TEXTURE_SWIZZLE_R"});
}

TEST_F(SoEmulator, ParametersTheDriverLacksAreSkippedWithAWarning) {
  const GLuint s = genSampler();
  samplerParameteri(s, GL_TEXTURE_MAX_ANISOTROPY_EXT, 4);
  EXPECT_EQ(samplerValue(s, GL_TEXTURE_MAX_ANISOTROPY_EXT), -1) << "the output is left alone";
  const std::string warning =
      "Unsupported sampler parameter GL_TEXTURE_MAX_ANISOTROPY_EXT (GL_EXT_texture_filter_anisotropic extension "
      "not available), skipping.";
  // The setter and the query each give the warning, hence the same text twice.
  EXPECT_EQ(caught().warnings, (Lines{warning, warning}));
  EXPECT_TRUE(callLog().empty());
  // The record still holds the initial 1.0; the 4 was not stored.
  EXPECT_FLOAT_EQ(so().samplerStates[s]->maxAnisotropy, 1.0f);
}

TEST_F(SoEmulator, AnisotropyTheDriverHasIsSentAtDrawTime) {
  // The fixture is built again with the extension present, as SetUp describes a driver without it.
  use([](ContextInfo& i) { i.gl_ext_texture_filter_anisotropic = true; });
  bind(GL_TEXTURE_2D, genTexture());
  const GLuint s = genSampler();
  gl().call<Slot::glSamplerParameterf>()(s, GL_TEXTURE_MAX_ANISOTROPY_EXT, 8.0f);
  gl().call<Slot::glBindSampler>()(0, s);
  forget();
  draw();
  // Anisotropy is sent with the float call, unlike the enum parameters, which use glTexParameteri.
  // It is sent because 8 differs from the initial 1.
  EXPECT_EQ(callLog(),
            (Lines{callText("glTexParameterf", GLenum(GL_TEXTURE_2D), GLenum(GL_TEXTURE_MAX_ANISOTROPY_EXT), 8.0f),
                   kDraw}));
}

// The unit count is no texture parameter: the driver refuses that query
// with GL_INVALID_ENUM, and the state query answers it.
TEST_F(SoEmulator, TextureParameterQueriesAnswerFromTheTexturesOwnRecord) {
  GLint units = 0;
  gl().call<Slot::glGetTexParameteriv>()(GL_TEXTURE_2D, GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
  EXPECT_EQ(units, 0) << "no tracked texture bound: the driver's answer";
  bind(GL_TEXTURE_2D, genTexture());
  gl().call<Slot::glGetTexParameteriv>()(GL_TEXTURE_2D, GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
  EXPECT_EQ(units, 0) << "a bound texture's record: the driver's answer as well";
  gl().call<Slot::glGetIntegerv>()(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
  EXPECT_EQ(units, 96);
  GLfloat filter = 0;
  gl().call<Slot::glGetTexParameterfv>()(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
  EXPECT_EQ(filter, GLfloat(GL_LINEAR));
}

TEST_F(SoEmulator, TheBindingQueriesAreAnsweredFromTheActiveUnit) {
  activeTexture(5);
  EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE5);
  EXPECT_EQ(integer(GL_SAMPLER_BINDING), 0);
  const GLuint t = genTexture();
  bind(GL_TEXTURE_2D, t);
  GLfloat asFloat = 0;
  // The float and 64-bit queries give the same binding as the integer one, converted to their own
  // type.
  gl().call<Slot::glGetFloatv>()(GL_TEXTURE_BINDING_2D, &asFloat);
  EXPECT_EQ(asFloat, GLfloat(t));
  const GLuint s = genSampler();
  gl().call<Slot::glBindSampler>()(5, s);
  GLint64 wide = 0;
  gl().call<Slot::glGetInteger64v>()(GL_SAMPLER_BINDING, &wide);
  EXPECT_EQ(wide, GLint64(s));
  // The log is cleared so that the single entry counted below can only be the boolean query
  // passing through to the driver.
  forget();
  GLboolean b = 0;
  gl().call<Slot::glGetBooleanv>()(GL_SAMPLER_BINDING, &b);
  EXPECT_EQ(callLog().size(), 1u) << "glGetBooleanv is never answered here";
}

TEST_F(SoEmulator, AnActiveUnitOutOfRangeGoesOnUnrecorded) {
  // Unlike a sampler bound to unit 96, which is dropped, this call reaches the driver unchanged.
  // Only the emulator's record stays at 0, so it never points past its last unit.
  activeTexture(96);
  EXPECT_EQ(so().activeTextureUnit, 0u);
  EXPECT_EQ(callLog(), Lines{active(96)});
}

}  // namespace
}  // namespace Zorvel
