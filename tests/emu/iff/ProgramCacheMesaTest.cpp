// A scene of many fixed-function states drawn in turn, round after round,
// through Zorvel on Mesa's ES 2.0 driver and through Mesa's desktop GL: the
// layer builds each state's program once, and its picture is desktop GL's.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ScenePictures.h"
#include "core/context.h"
#include "core/thread.h"
#include "emu/iff/iff.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;
constexpr int kStates = 128;
constexpr int kRounds = 3;

// The fixed-function programs the layer has built so far in the current
// context.
std::uint32_t programsBuilt() {
  const ZorvelContext* ctx = Thread::CurrentContext();
  return ctx && ctx->emuIff ? ctx->emuIff->programCache().count() : 0;
}

void switchTo(const SceneGL& gl, GLenum capability, bool on) { (on ? gl.Enable : gl.Disable)(capability); }

// State n of 128, one bit a setting: lighting, fog, two bits of unit 0's
// environment, unit 1's, and the texture generation of each unit.
void applyState(const SceneGL& gl, int n) {
  static const GLint firstModes[4] = {GL_MODULATE, GL_DECAL, GL_REPLACE, GL_ADD};
  switchTo(gl, GL_LIGHTING, n & 1);
  switchTo(gl, GL_FOG, n & 2);
  for (int unit = 0; unit < 2; ++unit) {
    gl.ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    const GLint mode = unit == 0 ? firstModes[(n >> 2) & 3] : n & 16 ? GL_ADD : GL_MODULATE;
    gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
    const bool generated = n & (32 << unit);
    switchTo(gl, GL_TEXTURE_GEN_S, generated);
    switchTo(gl, GL_TEXTURE_GEN_T, generated);
  }
  gl.ActiveTexture(GL_TEXTURE0);
}

// Two textured units (an RGBA checker on unit 0, an RGB one on unit 1, each
// with planes of its own for its generated coordinates, which put no
// texel's edge at a pixel's centre), light 0 and linear fog half way.
void setUp(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  const float planes[2][2][4] = {{{1 / 64.0f, 0, 0, 0}, {0, 1 / 64.0f, 0, 0}},
                                 {{0, 1 / 32.0f, 0, 0}, {1 / 32.0f, 0, 0, 0}}};
  for (int unit = 0; unit < 2; ++unit) {
    gl.ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    checkerTexture(gl, unit == 0 ? GL_RGBA : GL_RGB);
    gl.Enable(GL_TEXTURE_2D);
    objectLinearCoordinates(gl, planes[unit][0], planes[unit][1]);
  }
  gl.ActiveTexture(GL_TEXTURE0);
  gl.MultiTexCoord4f(GL_TEXTURE1, 0.3f, 0.3f, 0, 1);
  gl.Enable(GL_LIGHT0);
  gl.Fogi(GL_FOG_MODE, GL_LINEAR);
  gl.Fogf(GL_FOG_START, 0.0f);
  gl.Fogf(GL_FOG_END, 1.0f);
  gl.Normal3f(0, 0, 1);
}

// State n's cell of 8 x 4 pixels, unit 0's coordinates a texel a pixel.
void cell(const SceneGL& gl, int n) {
  const float x = float(n % 8 * 8), y = float(n / 8 * 4);
  const float corners[4][4] = {{0, 0, 0, 0}, {8, 0, 1, 0}, {8, 4, 1, 0.5f}, {0, 4, 0, 0.5f}};  // x, y, s, t
  gl.Begin(GL_QUADS);
  for (const auto& c : corners) {
    gl.Color3f(0.3f + c[2] * 0.5f, 0.8f - c[3], 0.6f);
    gl.TexCoord2f(c[2], c[3]);
    gl.Vertex3f(x + c[0], y + c[1], -0.5f);
  }
  gl.End();
}

// 128 states drawn in turn three times: the first round builds their 128
// programs, the later ones none, whichever entries the states' hashes
// point at.
TEST(ProgramCacheOnMesa, AStateCycleOf128BuildsEachProgramOnce) {
  std::vector<std::uint32_t> builtAfterRounds;
  expectDesktopPicture(
      "StateCycle", kSize,
      [&](const SceneGL& gl) {
        setUp(gl);
        for (int round = 0; round < kRounds; ++round) {
          for (int n = 0; n < kStates; ++n) {
            applyState(gl, n);
            cell(gl, n);
          }
          if (throughZorvel(gl)) builtAfterRounds.push_back(programsBuilt());
        }
      },
      GL_NO_ERROR, Match::alike);
  EXPECT_EQ(builtAfterRounds, (std::vector<std::uint32_t>(kRounds, kStates)));
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
