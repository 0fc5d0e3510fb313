// A sampler object on a unit decides how its texture is sampled, texture 0
// as a named texture: through Zorvel on Mesa's strict ES 2.0 driver (which
// has no samplers) as on Mesa's desktop GL. A 2 × 2 texture magnified
// four times shows the filter it is sampled with; the texture's own
// parameters, set while a sampler's are applied, are answered at once and
// drawn with once the sampler goes.
#include <gtest/gtest.h>

#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 32;

// A 2 × 2 texture of four colours, clamped, with the filters given (the
// magnification filter the minification filter's without mipmaps); a new
// named one, or texture 0, bound on unit 0.
void defineTexture(const SceneGL& gl, bool textureZero, GLint filter) {
  GLuint name = 0;
  if (!textureZero) gl.GenTextures(1, &name);
  gl.BindTexture(GL_TEXTURE_2D, name);
  const unsigned char texels[16] = {230, 40, 40, 255, 40, 230, 40, 255, 40, 40, 230, 255, 230, 230, 40, 255};
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == GL_NEAREST ? GL_NEAREST : GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// A sampler of the filters given, clamped, bound to unit 0.
GLuint bindSampler(const SceneGL& gl, GLint filter) {
  GLuint sampler = 0;
  function(gl, &zglGenSamplers, "glGenSamplers")(1, &sampler);
  auto parameter = function(gl, &zglSamplerParameteri, "glSamplerParameteri");
  parameter(sampler, GL_TEXTURE_MIN_FILTER, filter);
  parameter(sampler, GL_TEXTURE_MAG_FILTER, filter);
  parameter(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  parameter(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  function(gl, &zglBindSampler, "glBindSampler")(0, sampler);
  return sampler;
}

void unbindSampler(const SceneGL& gl) { function(gl, &zglBindSampler, "glBindSampler")(0, 0); }

// The texture of unit 0 replacing the colour of a 10 × 10 square at x.
void drawSquare(const SceneGL& gl, float x) {
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  texturedRectangle(gl, x, 11, x + 10, 21);
  gl.Disable(GL_TEXTURE_2D);
}

void answerMagFilter(const SceneGL& gl, Answers& out) {
  GLint filter = -7;
  function(gl, &zglGetTexParameteriv, "glGetTexParameteriv")(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
  out.push_back(filter);
}

struct SamplerScene {
  const char* name;
  void (*draw)(const SceneGL& gl, bool textureZero, Answers& out);
};

const SamplerScene kScenes[] = {
    {"a nearest sampler over the texture's own mipmapping filter",
     [](const SceneGL& gl, bool textureZero, Answers& out) {
       defineTexture(gl, textureZero, GL_LINEAR_MIPMAP_LINEAR);
       bindSampler(gl, GL_NEAREST);
       drawSquare(gl, 1);
       answerMagFilter(gl, out);
       unbindSampler(gl);
     }},
    {"a nearest sampler, then the texture's own linear filter once it goes",
     [](const SceneGL& gl, bool textureZero, Answers& out) {
       defineTexture(gl, textureZero, GL_LINEAR);
       const GLuint sampler = bindSampler(gl, GL_NEAREST);
       drawSquare(gl, 1);
       unbindSampler(gl);
       drawSquare(gl, 11);
       answerMagFilter(gl, out);
       function(gl, &zglDeleteSamplers, "glDeleteSamplers")(1, &sampler);
     }},
    {"the texture's own filter set while a sampler's is applied",
     [](const SceneGL& gl, bool textureZero, Answers& out) {
       defineTexture(gl, textureZero, GL_NEAREST);
       bindSampler(gl, GL_NEAREST);
       drawSquare(gl, 1);
       gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
       answerMagFilter(gl, out);
       drawSquare(gl, 11);
       unbindSampler(gl);
       drawSquare(gl, 21);
       answerMagFilter(gl, out);
     }},
    {"a linear sampler deleted while applied",
     [](const SceneGL& gl, bool textureZero, Answers&) {
       defineTexture(gl, textureZero, GL_NEAREST);
       const GLuint sampler = bindSampler(gl, GL_LINEAR);
       drawSquare(gl, 1);
       function(gl, &zglDeleteSamplers, "glDeleteSamplers")(1, &sampler);
       drawSquare(gl, 11);
     }},
};

// Each scene on a named texture and on texture 0.
TEST(SamplersOnMesa, DecideHowTheTextureOfTheirUnitIsSampledAsOnDesktop) {
  for (const bool textureZero : {false, true})
    for (const SamplerScene& s : kScenes) {
      SCOPED_TRACE(s.name);
      SCOPED_TRACE(textureZero ? "texture 0" : "a named texture");
      expectDesktopAnswers(s.name, kSize, GL_NO_ERROR,
                           [&](const SceneGL& gl, Answers& out) { s.draw(gl, textureZero, out); });
    }
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
