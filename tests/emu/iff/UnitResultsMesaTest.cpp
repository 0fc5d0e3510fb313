// What one texture unit hands the next, drawn through Zorvel on Mesa's ES
// 2.0 driver and by Mesa's own desktop GL: the environments that can leave
// [0, 1] (adding, subtracting, dot products, scaling) hand on their result
// clamped, so that the next unit reads no value past it; the others hand an
// unclamped vertex colour on as it is. Each scene covers the viewport with
// unit 0's environment under test and unit 1's, which halves what unit 0
// handed on or adds a half to it, alpha included; alpha reaches the picture
// through blending.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 16;

// A 1 x 1 texture of the four bytes, bound to the active unit and enabled.
void solidTexture(const SceneGL& gl, GLenum internalFormat, GLenum format, const unsigned char (&texel)[4]) {
  nearestTexture(gl, internalFormat, 1, 1, format, GL_UNSIGNED_BYTE, texel);
  gl.Enable(GL_TEXTURE_2D);
}

// The active unit's combiner: `rgb` and `alpha` of the texture and the
// previous colour (and the constant colour for a third argument), both
// scaled by `scale`.
void combine(const SceneGL& gl, GLenum rgb, GLenum alpha, GLint scale) {
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GLint(rgb));
  gl.TexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GLint(alpha));
  gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_TEXTURE);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, GL_PREVIOUS);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_RGB, GL_CONSTANT);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_PREVIOUS);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_ALPHA, GL_CONSTANT);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_RGB_SCALE, scale);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_ALPHA_SCALE, scale);
  const float constant[4] = {0.3f, 0.5f, 0.7f, 0.4f};
  gl.TexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, constant);
}

struct UnitCase {
  const char* name;
  unsigned char texel[4];   // unit 0's texture
  GLenum internalFormat;    // and its internal format (its data is RGBA, luminance for intensity)
  GLenum rgb, alpha;        // unit 0's classic mode (alpha 0), or its combine functions
  GLint scale;              // the combiner's colour and alpha scale
  float colour[4];          // the vertex colour
  GLboolean vertexClamp;    // GL_CLAMP_VERTEX_COLOR
  GLint next;               // unit 1's classic mode over an intensity texture of 0.5
};

void PrintTo(const UnitCase& c, std::ostream* out) { *out << c.name; }

void unitScene(const SceneGL& gl, const UnitCase& c) {
  gl.Viewport(0, 0, kSize, kSize);
  gl.ClearColor(0.1f, 0.15f, 0.2f, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  function(gl, &zglClampColor, "glClampColor")(GL_CLAMP_VERTEX_COLOR, c.vertexClamp);
  const GLenum format = c.internalFormat == GL_INTENSITY ? GL_LUMINANCE : GL_RGBA;
  solidTexture(gl, c.internalFormat, format, c.texel);
  if (c.alpha == 0) {
    gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GLint(c.rgb));
    const float envColour[4] = {0.8f, 0.2f, 0.4f, 0.6f};
    gl.TexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, envColour);
  } else {
    combine(gl, c.rgb, c.alpha, c.scale);
  }
  gl.ActiveTexture(GL_TEXTURE1);
  solidTexture(gl, GL_INTENSITY, GL_LUMINANCE, {128, 0, 0, 0});
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, c.next);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ZERO);
  gl.Color4f(c.colour[0], c.colour[1], c.colour[2], c.colour[3]);
  texturedSquare(gl);
}

// The first: an RGBA texture of 0.59 added to a colour of 0.9 hands on 1,
// which the next unit halves to 128 (unclamped, 1.49 would give 190).
const UnitCase kCases[] = {
    // Classic modes that add.
    {"AddedRgbaAboveOne", {150, 150, 150, 255}, GL_RGBA, GL_ADD, 0, 1, {0.9f, 0.9f, 0.9f, 1}, GL_TRUE, GL_MODULATE},
    {"AddedIntensityAlphaAboveOne", {150, 0, 0, 0}, GL_INTENSITY, GL_ADD, 0, 1, {0.2f, 0.1f, 0.3f, 0.9f}, GL_TRUE,
     GL_MODULATE},
    {"AddedToANegativeColour", {40, 40, 40, 255}, GL_RGBA, GL_ADD, 0, 1, {-0.6f, -0.5f, -0.9f, 1}, GL_FALSE, GL_ADD},
    // Combine functions past 1 and below 0, colour and alpha apart.
    {"CombinedAddAboveOne", {150, 150, 150, 255}, GL_RGBA, GL_ADD, GL_REPLACE, 1, {0.9f, 0.7f, 0.8f, 1}, GL_TRUE,
     GL_MODULATE},
    {"CombinedAddAlphaAboveOne", {200, 200, 200, 150}, GL_RGBA, GL_REPLACE, GL_ADD, 1, {0.9f, 0.7f, 0.8f, 0.9f}, GL_TRUE,
     GL_MODULATE},
    {"CombinedAddSignedAboveOne", {230, 230, 230, 230}, GL_RGBA, GL_ADD_SIGNED, GL_ADD_SIGNED, 1,
     {0.9f, 0.8f, 0.95f, 0.9f}, GL_TRUE, GL_MODULATE},
    {"CombinedAddSignedBelowZero", {20, 20, 20, 255}, GL_RGBA, GL_ADD_SIGNED, GL_REPLACE, 1, {0.1f, 0.2f, 0.05f, 1},
     GL_TRUE, GL_ADD},
    {"CombinedSubtractBelowZero", {30, 60, 20, 255}, GL_RGBA, GL_SUBTRACT, GL_REPLACE, 1, {0.7f, 0.8f, 0.9f, 1},
     GL_TRUE, GL_ADD},
    {"CombinedSubtractAlphaBelowZero", {200, 200, 200, 30}, GL_RGBA, GL_REPLACE, GL_SUBTRACT, 1,
     {0.7f, 0.8f, 0.9f, 0.8f}, GL_TRUE, GL_ADD},
    {"CombinedDot3RgbAboveOne", {255, 255, 255, 255}, GL_RGBA, GL_DOT3_RGB, GL_REPLACE, 1, {1, 1, 1, 1}, GL_TRUE,
     GL_MODULATE},
    {"CombinedDot3RgbBelowZero", {255, 255, 255, 255}, GL_RGBA, GL_DOT3_RGB, GL_REPLACE, 1, {0, 0, 0, 1}, GL_TRUE,
     GL_ADD},
    {"CombinedDot3RgbaAboveOne", {255, 255, 255, 255}, GL_RGBA, GL_DOT3_RGBA, GL_REPLACE, 1, {1, 1, 1, 1}, GL_TRUE,
     GL_MODULATE},
    {"CombinedDot3RgbaBelowZero", {255, 255, 255, 255}, GL_RGBA, GL_DOT3_RGBA, GL_REPLACE, 1, {0, 0, 0, 1}, GL_TRUE,
     GL_ADD},
    // A scaled result clamps whatever the function.
    {"CombinedModulateScaled", {200, 200, 200, 200}, GL_RGBA, GL_MODULATE, GL_MODULATE, 4, {0.9f, 0.8f, 0.7f, 0.9f},
     GL_TRUE, GL_MODULATE},
    // An unclamped vertex colour goes through the other environments as it is.
    {"UnclampedModulated", {200, 200, 200, 255}, GL_RGBA, GL_MODULATE, 0, 1, {1.8f, 1.5f, 1.2f, 1}, GL_FALSE,
     GL_MODULATE},
    {"UnclampedDecal", {40, 80, 120, 128}, GL_RGBA, GL_DECAL, 0, 1, {1.6f, 1.4f, 1.9f, 1}, GL_FALSE, GL_MODULATE},
    {"UnclampedBlended", {100, 150, 200, 255}, GL_RGBA, GL_BLEND, 0, 1, {1.6f, 1.9f, 1.4f, 1}, GL_FALSE, GL_MODULATE},
    {"UnclampedInterpolated", {100, 150, 200, 255}, GL_RGBA, GL_INTERPOLATE, GL_INTERPOLATE, 1,
     {1.8f, 1.6f, 1.9f, 1.7f}, GL_FALSE, GL_MODULATE},
    {"UnclampedCombinedModulate", {200, 150, 100, 180}, GL_RGBA, GL_MODULATE, GL_MODULATE, 1,
     {1.8f, 1.6f, 1.9f, 1.7f}, GL_FALSE, GL_MODULATE},
};

class UnitResultsOnMesa : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitResultsOnMesa, TheNextUnitReadsWhatDesktopGLHandsOn) {
  const UnitCase& c = GetParam();
  expectDesktopPicture(c.name, kSize, [&](const SceneGL& gl) { unitScene(gl, c); });
}

INSTANTIATE_TEST_SUITE_P(Environments, UnitResultsOnMesa, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<UnitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
