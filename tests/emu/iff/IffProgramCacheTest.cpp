// The fixed-function programs on a recording driver: the processed state and
// its hash, the cache of 256 programs with its victim rule, the
// build of a program (attribute bindings, samplers, uniform locations, the
// compile and link checks), the upload of changed uniforms only, and the
// application's program binding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "FeatureSupport.h"
#include "IffShaderSupport.h"
#include "emu/iff/iff.h"
#include "emu/iff/uniforms.h"
#include "generated/emulator_create.gen.h"
#include "util/hash.h"

namespace Zorvel {
namespace TestSupport {
namespace {

// ---- The processed state (no context needed) --------------------------------------

using ProcessedState = IffShaderTest;

TEST_F(ProcessedState, SettingsThatCannotChangeTheProgramDoNotChangeTheHash) {
  const std::uint32_t base = iff->GetFixedFunctionStateHash();
  parts(iff).version().Reset();
  // Fog off: its mode and coordinate source do not matter.
  iff->Fog<int>(GL_FOG_MODE, GL_LINEAR);
  iff->Fog<int>(GL_FOG_COORD_SRC, GL_FOG_COORD);
  EXPECT_EQ(iff->GetFixedFunctionStateHash(), base);
  parts(iff).version().Reset();
  // Lighting off: lights, spots, attenuation and normal scaling do not matter.
  enable(GL_LIGHT3);
  enable(GL_NORMALIZE);
  enable(GL_RESCALE_NORMAL);
  iff->Light<float>(GL_LIGHT3, GL_SPOT_CUTOFF, 20.0f);
  EXPECT_EQ(iff->GetFixedFunctionStateHash(), base);
  parts(iff).version().Reset();
  // A unit not in combine mode: its combiners do not matter.
  texEnv(0, GL_COMBINE_RGB, GL_ADD);
  texEnv(0, GL_RGB_SCALE, 4);
  EXPECT_EQ(iff->GetFixedFunctionStateHash(), base);
  parts(iff).version().Reset();
  // A unit without an enabled target: its texture matrix does not matter.
  iff->ShadowActiveTexture(GL_TEXTURE0);
  iff->MatrixScale<float>(GL_TEXTURE, 3.0f, 1.0f, 1.0f);
  EXPECT_EQ(iff->GetFixedFunctionStateHash(), base);
  parts(iff).version().Reset();
  enable(GL_FOG);
  EXPECT_NE(iff->GetFixedFunctionStateHash(), base);
}

TEST_F(ProcessedState, LightFlagsFollowTheLightsValues) {
  enable(GL_LIGHTING);
  enable(GL_LIGHT0);
  enable(GL_LIGHT1);
  iff->Light<float>(GL_LIGHT1, GL_SPOT_CUTOFF, 45.0f);
  iff->Light<float>(GL_LIGHT1, GL_QUADRATIC_ATTENUATION, 0.1f);
  iff->UpdateProgramKey();
  const Emu::Iff::State::Store& p = iff->state().processed;
  EXPECT_FALSE(p.lights[0].spot);
  EXPECT_FALSE(p.lights[0].attenuated);
  EXPECT_TRUE(p.lights[1].spot);
  EXPECT_TRUE(p.lights[1].attenuated);
  EXPECT_EQ(p.hash, iff->GetFixedFunctionStateHash());
}

TEST_F(ProcessedState, TheAlphaReferenceIsRoundedToTheColourPrecision) {
  const struct {
    float in, out;
  } cases[] = {{0.5f, 128.0f / 255.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.1f, 26.0f / 255.0f}};
  for (const auto& c : cases) {
    iff->AlphaFunc(GL_GREATER, c.in);
    EXPECT_FLOAT_EQ(iff->state().uniform.alphaTest.reference, c.out) << c.in;
  }
}

TEST_F(ProcessedState, TheHighestPriorityTargetIsTheOneInUse) {
  enableOnUnit(1, GL_TEXTURE_2D);
  enableOnUnit(1, GL_TEXTURE_CUBE_MAP);
  iff->UpdateProgramKey();
  EXPECT_EQ(iff->state().processed.textures[1].enables, std::uint32_t(Emu::Iff::targetCubeMap));
  EXPECT_EQ(iff->state().raw.textures[1].enables, std::uint32_t(Emu::Iff::target2D | Emu::Iff::targetCubeMap));
}

// ---- A driver that builds programs ------------------------------------------------------

struct FakePrograms {
  GLuint nextName = 100;
  bool compiles = true, links = true;
  std::map<std::string, GLint> locations;  // names the linked program uses
  std::vector<std::string> lookedUp;
  std::vector<std::string> sources;
};
FakePrograms& fakes() {
  static FakePrograms f;
  return f;
}

GLuint fakeCreateShader(GLenum) {
  recordCall("glCreateShader");
  return fakes().nextName++;
}
GLuint fakeCreateProgram() {
  recordCall("glCreateProgram");
  return fakes().nextName++;
}
void fakeShaderSource(GLuint, GLsizei count, const GLchar* const* text, const GLint* length) {
  recordCall("glShaderSource");
  for (GLsizei i = 0; i < count; ++i) fakes().sources.emplace_back(text[i], std::size_t(length[i]));
}
void fakeGetShaderiv(GLuint, GLenum pname, GLint* out) {
  *out = pname == GL_COMPILE_STATUS ? GLint(fakes().compiles) : pname == GL_INFO_LOG_LENGTH ? 12 : 0;
}
void fakeGetProgramiv(GLuint, GLenum pname, GLint* out) {
  *out = pname == GL_LINK_STATUS ? GLint(fakes().links) : pname == GL_INFO_LOG_LENGTH ? 12 : 0;
}
void fakeInfoLog(GLuint, GLsizei size, GLsizei* length, GLchar* text) {
  const char log[] = "no varyings";
  std::strncpy(text, log, std::size_t(size));
  *length = GLsizei(std::min<std::size_t>(std::size_t(size), sizeof log - 1));
}
GLint fakeGetUniformLocation(GLuint, const GLchar* name) {
  fakes().lookedUp.push_back(name);
  auto it = fakes().locations.find(name);
  return it == fakes().locations.end() ? -1 : it->second;
}

class ProgramCache : public FeatureTest {
 protected:
  ProgramCache() {
    fakes() = FakePrograms();
    DispatchTableGL& d = ctx->dispatcher.driver;
    d.set<Slot::glCreateShader>(&fakeCreateShader);
    d.set<Slot::glCreateProgram>(&fakeCreateProgram);
    d.set<Slot::glShaderSource>(&fakeShaderSource);
    d.set<Slot::glGetShaderiv>(&fakeGetShaderiv);
    d.set<Slot::glGetProgramiv>(&fakeGetProgramiv);
    d.set<Slot::glGetShaderInfoLog>(&fakeInfoLog);
    d.set<Slot::glGetProgramInfoLog>(&fakeInfoLog);
    d.set<Slot::glGetUniformLocation>(&fakeGetUniformLocation);
    int location = 0;
    for (const char* name : {"zglModelViewProjectionMatrix", "zglModelViewMatrix", "zglProjectionMatrix",
                             "zglNormalMatrix", "zglLight0[0]", "zglLight1[0]", "zglMaterialFront",
                             "zglLightModelAmbient", "zglAlphaRef", "zglSampler0", "zglFog",
                             "zglModelViewMatrixInverse", "zglConstantColor", "zglTexEnvColor0"})
      fakes().locations[name] = location++;
    Emu::createIff(*ctx);
    iff = ctx->emuIff;
    forget();
  }
  ~ProgramCache() override { Emu::destroyIff(*ctx); }

  // A draw's program: what glBegin does before its vertices.
  void useProgram() {
    Emu::Enter entered(ctx.get(), Emu::levelIff);
    parts(iff).version().Reset();
    iff->UseFixedFunctionProgram(ctx.get());
  }
  // States told apart by their clip planes: bit p of `planes` enables plane p.
  void enableClipPlanes(unsigned planes) {
    for (unsigned p = 0; p < 8; ++p) {
      if (planes & (1u << p))
        iff->ShadowEnable(ctx.get(), GL_CLIP_PLANE0 + p);
      else
        iff->ShadowDisable(ctx.get(), GL_CLIP_PLANE0 + p);
    }
  }
  // The n-th of 257 states, each drawn after a change of the modelview
  // matrix: the 256 sets of clip planes, then fog.
  void drawState(unsigned n) {
    enableClipPlanes(n % 256);
    if (n >= 256)
      iff->ShadowEnable(ctx.get(), GL_FOG);
    else
      iff->ShadowDisable(ctx.get(), GL_FOG);
    iff->MatrixTranslate<float>(GL_MODELVIEW, 0.1f, 0, 0);
    useProgram();
  }
  std::vector<std::string> calls(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : callLog())
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
  }
  bool built() const { return !calls("glCreateProgram").empty(); }
  std::size_t uploads() const { return calls("glUniform").size(); }

  Emu::Iff* iff = nullptr;
};

TEST_F(ProgramCache, TheFirstDrawBuildsBindsAndUploadsEveryLocatedUniform) {
  useProgram();
  EXPECT_EQ(calls("glCreateShader").size(), 2u);
  EXPECT_EQ(calls("glCompileShader").size(), 2u);
  EXPECT_EQ(calls("glLinkProgram").size(), 1u);
  ASSERT_NE(iff->programCache().current(), nullptr);
  // An empty cache gives its first entry.
  EXPECT_EQ(parts(iff).programCache().current(), &parts(iff).programCache().entry(0));
  EXPECT_EQ(iff->programCache().current()->buildNumber, 1u);
  EXPECT_EQ(iff->programCache().count(), 1u);
  // The fake program uses four of the matrices; each is located and sent.
  EXPECT_EQ(calls("glUniformMatrix4fv").size(), 4u);
  // The build binds its program, then the application's (none), then the draw its program.
  const std::vector<std::string> binds = calls("glUseProgram");
  ASSERT_EQ(binds.size(), 3u);
  EXPECT_EQ(binds[1], "glUseProgram(0)");
  EXPECT_EQ(binds[0], binds[2]);
  // No build touches the advertised limits.
  EXPECT_EQ(ctx->emuInfo->maxTextureUnits, 4u);
}

TEST_F(ProgramCache, UnchangedStateMakesNoCallAndAnUnchangedProgramUploadsNothing) {
  useProgram();
  forget();
  useProgram();
  EXPECT_TRUE(callLog().empty()) << callLog().front();
  // A change that is no uniform: the whole path, the same entry, no upload.
  iff->ShadeModel(GL_FLAT);
  iff->ShadeModel(GL_SMOOTH);
  useProgram();
  EXPECT_FALSE(built());
  EXPECT_EQ(uploads(), 0u);
}

// With internal logging on, each step of a draw's program path says so with
// the context's address, also on the path that finds nothing to send.
TEST_F(ProgramCache, TheProgramStepsAreTracedWithTheContext) {
  useProgram();
  Logging::enableInternal = true;
  Logging::pointers = true;
  useProgram();
  Logging::enableInternal = false;
  const std::string address = boost::print::print_string(static_cast<const void*>(ctx.get()));
  EXPECT_EQ(caught().traces, (std::vector<std::string>{"Zorvel::Iff::UseFixedFunctionProgram " + address,
                                                        "Zorvel::Iff::UpdateUniforms " + address}));
}

TEST_F(ProgramCache, AMatrixChangeSendsOnlyWhatDependsOnIt) {
  iff->ShadowEnable(ctx.get(), GL_LIGHTING);
  iff->ShadowEnable(ctx.get(), GL_LIGHT0);
  useProgram();
  forget();
  iff->MatrixTranslate<float>(GL_MODELVIEW, 1, 0, 0);
  useProgram();
  EXPECT_FALSE(built());
  const std::vector<std::string> sent = calls("glUniform");
  // Normal matrix, modelview, modelview-projection and the modelview's inverse.
  EXPECT_EQ(calls("glUniformMatrix3fv").size(), 1u);
  EXPECT_EQ(calls("glUniformMatrix4fv").size(), 3u);
  EXPECT_EQ(sent.size(), 4u);
  forget();
  iff->MatrixOrtho<double>(GL_PROJECTION, -2, 2, -2, 2, -1, 1);
  useProgram();
  EXPECT_EQ(calls("glUniformMatrix4fv").size(), 2u);  // projection, modelview-projection
  EXPECT_EQ(uploads(), 2u);
  forget();
  const float red[4] = {1, 0, 0, 1};
  iff->Light<const float*>(GL_LIGHT0, GL_DIFFUSE, red);
  useProgram();
  // The light's six vectors, at its location, and nothing else.
  ASSERT_EQ(uploads(), 1u);
  EXPECT_EQ(calls("glUniform4fv(4, 6,").size(), 1u) << calls("glUniform")[0];
}

TEST_F(ProgramCache, TheAlphaTestPairCarriesTheRoundedReferenceAndTheSwitch) {
  iff->ShadowEnable(ctx.get(), GL_ALPHA_TEST);
  iff->AlphaFunc(GL_GREATER, 0.5f);
  useProgram();
  EXPECT_EQ(calls("glUniform2f"), std::vector<std::string>{"glUniform2f(8, 0.501961, 1)"});
}

// Scenes that draw their states in turn, round after round: any scene of
// up to 256 states builds each program once, whichever entries their hashes
// point at; one of 257 evicts at every draw the state it draws next.
TEST_F(ProgramCache, AScenesStatesDrawnInTurnAreBuiltOnceWhileTheyFit) {
  const struct {
    unsigned states, rounds, builds;
  } scenes[] = {{128, 2, 128}, {128, 3, 128}, {256, 3, 256}, {257, 2, 514}};
  for (const auto& scene : scenes) {
    Emu::destroyIff(*ctx);
    Emu::createIff(*ctx);
    iff = ctx->emuIff;
    for (unsigned round = 0; round < scene.rounds; ++round)
      for (unsigned n = 0; n < scene.states; ++n) drawState(n);
    EXPECT_EQ(iff->programCache().count(), scene.builds) << scene.states << " states, " << scene.rounds << " rounds";
  }
}

// 257 states drawn in turn: the first 256 fill the entries in order; the
// 257th takes the entry of the state chosen longest ago (not the first,
// drawn again since, but the second), after deleting its shaders and
// program, and every other state stays cached.
TEST_F(ProgramCache, AFullCacheGivesUpItsLeastRecentlyUsedEntry) {
  Emu::ProgramCache& cache = parts(iff).programCache();
  for (unsigned n = 0; n < 256; ++n) {
    drawState(n);
    ASSERT_EQ(cache.current(), &cache.entry(n)) << "state " << n;
  }
  drawState(0);
  EXPECT_EQ(cache.current(), &cache.entry(0));
  EXPECT_EQ(cache.count(), 256u);
  const GLuint evicted = cache.entry(1).pg;
  forget();
  drawState(256);
  EXPECT_EQ(cache.current(), &cache.entry(1));
  EXPECT_EQ(calls("glDeleteShader").size(), 2u);
  EXPECT_EQ(calls("glDeleteProgram"), std::vector<std::string>{"glDeleteProgram(" + std::to_string(evicted) + ")"});
  EXPECT_EQ(cache.count(), 257u);
  // The states still cached are bound again without a build.
  forget();
  for (unsigned n = 0; n < 256; ++n)
    if (n != 1) drawState(n);
  EXPECT_FALSE(built());
  EXPECT_EQ(calls("glUseProgram").size(), 255u);
  EXPECT_EQ(cache.count(), 257u);
  // Evicted again and again, the cache still finds each of the 256 states
  // drawn last.
  for (unsigned round = 0; round < 2; ++round)
    for (unsigned n = 0; n < 257; ++n) drawState(n);
  forget();
  for (unsigned n = 1; n < 257; ++n) drawState(n);
  EXPECT_FALSE(built());
}

// A state drawn again takes its hash from one of the last programs drawn
// with, by its bytes; the hash is the one its bytes give, whichever states
// came between, and an entry rebuilt for another state since is not taken
// for the state it held.
TEST_F(ProgramCache, AStateDrawnAgainHasTheHashItsBytesGive) {
  auto drawAndCheck = [&](unsigned planes) {
    enableClipPlanes(planes);
    useProgram();
    const Emu::IffState::Store& processed = iff->state().processed;
    EXPECT_EQ(processed.hash, hashlittle(processed.hashed(), Emu::IffState::Store::hashedSize(), 0))
        << "planes " << planes;
    ASSERT_NE(iff->programCache().current(), nullptr);
    EXPECT_TRUE(iff->programCache().current()->store == processed) << "planes " << planes;
  };
  // Forty states, more than the recent programs, drawn twice in turn and
  // then back and forth among the last three.
  for (int round = 0; round < 2; ++round)
    for (unsigned planes = 0; planes < 40; ++planes) drawAndCheck(planes);
  for (unsigned planes : {9u, 11u, 10u, 9u, 9u, 11u}) drawAndCheck(planes);
  EXPECT_EQ(iff->programCache().count(), 40u);
  // An entry of a recent program rebuilt for another state of its set.
  Emu::Iff::Program& entry = *iff->programCache().current();
  const Emu::IffState::Store held = entry.store;
  Emu::IffState::Store other = held;
  other.clipEnabled[7] = !other.clipEnabled[7];
  entry.store = other;
  entry.store.hash = hashlittle(other.hashed(), Emu::IffState::Store::hashedSize(), 0);
  forget();
  drawAndCheck(11);
  EXPECT_TRUE(built());
}

// A scene switching among its states in the same order each frame, in
// another order, or back and forth hashes each state once, when it is new.
TEST_F(ProgramCache, AStateDrawnLatelyIsNotHashedAgain) {
  auto draw = [&](unsigned planes) {
    enableClipPlanes(planes);
    useProgram();
  };
  for (int frame = 0; frame < 3; ++frame)
    for (unsigned planes = 0; planes < 24; ++planes) draw(planes);
  EXPECT_EQ(iff->programCache().keysHashed(), 24u);
  for (unsigned planes = 24; planes-- > 0;) draw(planes);
  for (unsigned planes : {3u, 17u, 3u, 17u, 0u, 23u}) draw(planes);
  EXPECT_EQ(iff->programCache().keysHashed(), 24u);
  EXPECT_EQ(iff->programCache().count(), 24u);
  // A new state is hashed.
  draw(24);
  EXPECT_EQ(iff->programCache().keysHashed(), 25u);
}

TEST_F(ProgramCache, AProgramThatDoesNotBuildIsReportedAndNotUsed) {
  fakes().links = false;
  useProgram();
  ASSERT_NE(iff->programCache().current(), nullptr);
  EXPECT_TRUE(iff->programCache().current()->failed);
  EXPECT_EQ(iff->programCache().current()->pg, 0u);
  EXPECT_EQ(calls("glDeleteProgram").size(), 1u);
  EXPECT_EQ(calls("glUseProgram").back(), "glUseProgram(0)");
  EXPECT_EQ(uploads(), 0u);
  // The same state is not built again at the next draw.
  forget();
  iff->MatrixTranslate<float>(GL_MODELVIEW, 1, 0, 0);
  useProgram();
  EXPECT_FALSE(built());
  // Another state builds, now successfully, and may take the failed entry's way.
  fakes().links = true;
  iff->ShadowEnable(ctx.get(), GL_FOG);
  useProgram();
  EXPECT_TRUE(built());
  EXPECT_FALSE(iff->programCache().current()->failed);
  EXPECT_NE(iff->programCache().current()->pg, 0u);
}

TEST_F(ProgramCache, ACompileFailureIsReportedWithTheDriversLog) {
  Logging::enableError = true;
  fakes().compiles = false;
  ctx->logCallback = [](GLenum, GLsizei length, const GLchar* message, GLvoid*) {
    const std::string text(message, std::size_t(length));
    if (text.find("error") == 0 && text.find("did not compile") != std::string::npos) caught().warnings.push_back(text);
  };
  useProgram();
  ASSERT_FALSE(caught().warnings.empty());
  EXPECT_NE(caught().warnings[0].find("no varyings"), std::string::npos);
  EXPECT_TRUE(iff->programCache().current()->failed);
}

TEST_F(ProgramCache, OnlyTheUniformsOfExistingUnitsAreLookedUp) {
  useProgram();
  const std::vector<std::string>& names = fakes().lookedUp;
  for (const char* absent : {"foo", "zglTextureMatrix4", "zglTextureMatrix15Inverse", "zglTexEnvColor4",
                             "zglTextureMatrix9InverseTranspose"})
    EXPECT_EQ(std::count(names.begin(), names.end(), absent), 0) << absent;
  for (const char* present : {"zglTextureMatrix3", "zglTextureMatrix0InverseTranspose", "zglTexEnvColor3",
                              "zglTexGen3EyeQ", "zglAlphaRef", "zglSampler3"})
    EXPECT_EQ(std::count(names.begin(), names.end(), present), 1) << present;
  // The sampler that the fake program uses gets its unit.
  EXPECT_EQ(calls("glUniform1i"), std::vector<std::string>{"glUniform1i(9, 0)"});
}

TEST_F(ProgramCache, AttributesAreBoundAsTheShaderDeclaresThem) {
  const struct {
    bool lighting, colorMaterial, colorArray;
    bool colorBound, normalBound;
  } cases[] = {
      {false, false, true, true, false},
      {false, false, false, false, false},
      {true, false, true, false, true},
      {true, true, true, true, true},
  };
  for (const auto& c : cases) {
    forget();
    (c.lighting ? iff->ShadowEnable(ctx.get(), GL_LIGHTING) : iff->ShadowDisable(ctx.get(), GL_LIGHTING));
    (c.colorMaterial ? iff->ShadowEnable(ctx.get(), GL_COLOR_MATERIAL) : iff->ShadowDisable(ctx.get(), GL_COLOR_MATERIAL));
    if (c.colorArray)
      iff->EnableArray(ctx.get(), 3);
    else
      iff->DisableArray(ctx.get(), 3);
    iff->ShadowEnable(ctx.get(), GL_CLIP_PLANE0 + (&c - cases));  // a new state each time
    useProgram();
    // The recorded line names the program, the generic index and the name's address.
    const std::string program = std::to_string(iff->programCache().current()->pg);
    auto bound = [&](int index) {
      const std::string prefix = "glBindAttribLocation(" + program + ", " + std::to_string(index) + ", ";
      return !calls(prefix).empty();
    };
    EXPECT_TRUE(bound(0));
    EXPECT_EQ(bound(3), c.colorBound) << (&c - cases);
    EXPECT_EQ(bound(2), c.normalBound) << (&c - cases);
  }
}

TEST_F(ProgramCache, ClearingTheVersionsSendsEverythingAgain) {
  useProgram();
  forget();
  iff->ClearVersionsForProgram(ctx.get());
  useProgram();
  EXPECT_FALSE(built());
  EXPECT_EQ(calls("glUniformMatrix4fv").size(), 4u);
}

// The application's program binding leaves the driver with another program:
// the next fixed-function draw binds its own again.
TEST_F(ProgramCache, TheFixedFunctionProgramIsBoundAgainAfterTheApplicationsBinding) {
  useProgram();
  const GLuint pg = iff->programCache().current()->pg;
  // A program the driver linked, which the layer saw no link of.
  ctx->dispatcher.driver.set<Slot::glIsProgram>([](GLuint) -> GLboolean { return GL_TRUE; });
  front().call<Slot::glUseProgram>()(42);
  EXPECT_EQ(iff->applicationPrograms().applicationProgram(), 42u);
  front().call<Slot::glUseProgram>()(0);
  forget();
  useProgram();
  EXPECT_EQ(calls("glUseProgram"), std::vector<std::string>{"glUseProgram(" + std::to_string(pg) + ")"});
  EXPECT_FALSE(built());
}

// ---- A static scene through the whole chain ---------------------------------------

void staticScene(DispatchTableGL& gl) {
  gl.call<Slot::glBegin>()(GL_TRIANGLES);
  gl.call<Slot::glNormal3f>()(0, 0, 1);
  gl.call<Slot::glColor3f>()(1, 0.5f, 0);
  gl.call<Slot::glVertex2f>()(-1, -1);
  gl.call<Slot::glVertex2f>()(1, -1);
  gl.call<Slot::glVertex2f>()(0, 1);
  gl.call<Slot::glEnd>()();
}

TEST_F(ProgramCache, AStaticSceneDrawnTwiceBuildsAndUploadsNothingTheSecondTime) {
  DispatchTableGL& gl = front();
  gl.call<Slot::glEnable>()(GL_LIGHTING);
  gl.call<Slot::glEnable>()(GL_LIGHT0);
  gl.call<Slot::glEnable>()(GL_COLOR_MATERIAL);
  gl.call<Slot::glEnable>()(GL_FOG);
  gl.call<Slot::glMatrixMode>()(GL_PROJECTION);
  gl.call<Slot::glOrtho>()(-2, 2, -2, 2, -1, 1);
  gl.call<Slot::glMatrixMode>()(GL_MODELVIEW);
  gl.call<Slot::glRotatef>()(30, 0, 0, 1);
  staticScene(gl);
  EXPECT_TRUE(built());
  EXPECT_GT(uploads(), 0u);
  EXPECT_FALSE(calls("glDrawArrays").empty());
  forget();
  staticScene(gl);
  EXPECT_FALSE(built());
  EXPECT_TRUE(calls("glCompileShader").empty());
  EXPECT_TRUE(calls("glLinkProgram").empty());
  EXPECT_EQ(uploads(), 0u) << calls("glUniform")[0];
  EXPECT_FALSE(calls("glDrawArrays").empty());
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
