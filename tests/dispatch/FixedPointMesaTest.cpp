// A lit, transformed scene drawn on Mesa's ES 2.0 driver twice through the
// layer's entry points: once with the ES 1.x fixed-point functions, once with
// the float ones they stand for. The pictures are the same.
#include <gtest/gtest.h>

#include <vector>

#include "EglFixture.h"
#include "core/context.h"
#include "generated/entry_points.gen.h"
#include "init/init.h"

namespace Zorvel {
namespace {

// Draws one scene with the float functions, then again in the same context with the fixed-point
// ones, and compares the pixels read back. The fixture makes the layer current on the base
// fixture's EGL context before a test, so drawScene and picture can call the entry points
// directly. A second test sets texture environment values as floats and queries them in both
// forms. Fixed values are built from kOne, which is 1.0 in 16.16.
constexpr GLfixed kOne = 65536;

class FixedPointOnMesa : public TestSupport::EglTest {
 protected:
  void SetUp() override {
    TestSupport::EglTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the lines below would go on after a failed set-up.
    if (HasFatalFailure()) return;
    ZorvelMakeCurrent(target.context);
    ASSERT_NE(Thread::CurrentContext(), nullptr);
  }
  void TearDown() override {
    // TearDown runs after a failed SetUp too, and then there may be no current context to ask or
    // destroy. The error is read while the context still exists.
    if (Thread::CurrentContext()) {
      EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
      ZorvelDestroyContext(target.context);
    }
    TestSupport::EglTest::TearDown();
  }

  // A lit triangle pair in a rotated, translated frame with a perspective.
  void drawScene(bool fixed) {
    zglClearColor(0, 0, 0, 1);
    zglClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Both matrices return to identity because the frustum, translation and rotation multiply the
    // current matrix: the second drawing would otherwise add its transforms to the first's.
    zglMatrixMode(GL_PROJECTION);
    zglLoadIdentity();
    zglMatrixMode(GL_MODELVIEW);
    zglLoadIdentity();
    zglEnable(GL_LIGHTING);
    zglEnable(GL_LIGHT0);
    if (fixed) {
      const GLfixed diffuse[] = {kOne, kOne / 2, kOne / 4, kOne};
      const GLfixed position[] = {0, 0, kOne, 0};
      const GLfixed material[] = {kOne, kOne, kOne / 2, kOne};
      zglMatrixMode(GL_PROJECTION);
      zglFrustumx(-kOne, kOne, -kOne, kOne, kOne, 10 * kOne);
      zglMatrixMode(GL_MODELVIEW);
      zglLightxv(GL_LIGHT0, GL_DIFFUSE, diffuse);
      // GL transforms a light position by the modelview matrix of the moment, so it is set while
      // that is still identity, in both branches.
      zglLightxv(GL_LIGHT0, GL_POSITION, position);
      zglMaterialxv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, material);
      // -3 * 65536 / 2 is -98304, exactly the -1.5 of the float branch.
      zglTranslatex(kOne / 4, 0, -3 * kOne / 2);
      zglRotatex(30 * kOne, 0, 0, kOne);
      zglColor4x(kOne, 0, 0, kOne);
    } else {
      const GLfloat diffuse[] = {1, 0.5f, 0.25f, 1};
      const GLfloat position[] = {0, 0, 1, 0};
      const GLfloat material[] = {1, 1, 0.5f, 1};
      zglMatrixMode(GL_PROJECTION);
      zglFrustum(-1, 1, -1, 1, 1, 10);
      zglMatrixMode(GL_MODELVIEW);
      zglLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
      zglLightfv(GL_LIGHT0, GL_POSITION, position);
      zglMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, material);
      zglTranslatef(0.25f, 0, -1.5f);
      zglRotatef(30, 0, 0, 1);
      zglColor4f(1, 0, 0, 1);
    }
    zglBegin(GL_TRIANGLES);
    zglNormal3f(0, 0, 1);
    zglVertex3f(-1, -1, 0);
    zglVertex3f(1, -1, 0);
    zglVertex3f(0, 1, 0);
    zglEnd();
    zglDisable(GL_LIGHTING);
    zglBegin(GL_TRIANGLES);  // unlit: the current colour
    zglVertex3f(-1.5f, 1, 0);
    zglVertex3f(-1, 1, 0);
    zglVertex3f(-1.5f, 1.5f, 0);
    zglEnd();
    zglFinish();
  }

  std::vector<unsigned char> picture() {
    std::vector<unsigned char> rgba(kWidth * kHeight * 4);
    zglReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  }
};

TEST_F(FixedPointOnMesa, DrawsWhatTheFloatFunctionsDraw) {
  drawScene(false);
  const std::vector<unsigned char> floats = picture();
  drawScene(true);
  const std::vector<unsigned char> fixed = picture();
  int lit = 0;
  // Steps by whole RGBA pixels and counts those with some red; two black pictures would also be
  // equal, so the scene has to show.
  for (std::size_t i = 0; i < floats.size(); i += 4) lit += floats[i] > 0;
  EXPECT_GT(lit, kWidth * kHeight / 8) << "the scene covers a part of the picture";
  int differing = 0;
  // Each byte may differ by one, which leaves room for rounding.
  for (std::size_t i = 0; i < floats.size(); ++i) differing += std::abs(int(floats[i]) - int(fixed[i])) > 1;
  EXPECT_EQ(differing, 0);
}

// The fixed-point query of a texture environment writes as many values as
// its float form answers, the point sprite's one parameter included.
TEST_F(FixedPointOnMesa, TextureEnvironmentQueriesAnswerAsTheFloatOnes) {
  const struct {
    GLenum target, pname;
    GLfloat set[4];
    unsigned values;
  } cases[] = {
      {GL_POINT_SPRITE, GL_COORD_REPLACE, {1}, 1},
      {GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, {1, 0.5f, 0.25f, 0}, 4},
      {GL_TEXTURE_ENV, GL_RGB_SCALE, {2}, 1},
  };
  for (const auto& c : cases) {
    zglTexEnvfv(c.target, c.pname, c.set);
    // The fillers -1 and 42 are none of the expected answers, so a value written past the query's
    // count shows up.
    GLfloat floats[4] = {-1, -1, -1, -1};
    zglGetTexEnvfv(c.target, c.pname, floats);
    GLfixed fixed[4] = {42, 42, 42, 42};
    zglGetTexEnvxv(c.target, c.pname, fixed);
    for (unsigned i = 0; i < 4; ++i) {
      EXPECT_EQ(floats[i], i < c.values ? c.set[i] : -1) << std::hex << c.target << " " << c.pname << " value " << i;
      // The set values are exact in 16.16, so the cast loses nothing: 0.25 gives 16384.
      const GLfixed expected = i < c.values ? static_cast<GLfixed>(c.set[i] * kOne) : 42;
      EXPECT_EQ(fixed[i], expected) << std::hex << c.target << " " << c.pname << " value " << i;
    }
  }
}

}  // namespace
}  // namespace Zorvel
