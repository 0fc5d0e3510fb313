// The texture units of the fixed-function emulator on Mesa: the plain calls
// address the glActiveTexture unit from the moment it is selected, before
// any binding or enable on it. Drawn alike through Zorvel on Mesa's strict
// ES 2.0 driver and on Mesa's own desktop GL compatibility context.
#include <gtest/gtest.h>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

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

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
