// The matrix stacks: push and pop limits, which stack a call changes,
// transforms composed in GL's order (checked against matrices worked out by
// hand), the versions the uniform upload relies on, and raster positions.
#include <gtest/gtest.h>

#include "MatrixRows.h"

#include <cmath>

#include "IffSupport.h"

namespace Zorvel {
namespace {

using namespace TestSupport;
using Emu::Iff;
using M4 = r3::Matrix4<float>;

using TestSupport::rows;

void expectNear(const M4& actual, const M4& expected, float tolerance = 1e-6f) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual(r, c), expected(r, c), tolerance) << "at (" << r << ", " << c << ")";
}

class IffMatrix : public IffTest {
 public:
  M4 query(GLenum pname) {
    GLfloat m[16];
    gl<Slot::glGetFloatv>()(pname, m);
    return M4(m);
  }
  GLint integer(GLenum pname) {
    GLint value = -1;
    gl<Slot::glGetIntegerv>()(pname, &value);
    return value;
  }
  // The tops of all six stacks, to see which ones a call changed.
  std::vector<M4> tops() {
    std::vector<M4> all = {iff().matrices().modelView().Top(), iff().matrices().projection().Top()};
    for (const Emu::MatrixStack& s : iff().matrices().textures()) all.push_back(s.Top());
    return all;
  }
};

// Translate, then rotate, then scale: a vertex is scaled first. By hand:
// R(90 about z) * S(2) has columns (0, 2, 0), (-2, 0, 0), (0, 0, 2); the
// translation is the last column.
TEST_F(IffMatrix, TransformsComposeInGLsOrder) {
  gl<Slot::glTranslatef>()(1, 2, 3);
  gl<Slot::glRotatef>()(90, 0, 0, 1);
  gl<Slot::glScalef>()(2, 2, 2);
  expectNear(query(GL_MODELVIEW_MATRIX), rows({{0, -2, 0, 1}, {2, 0, 0, 2}, {0, 0, 2, 3}, {0, 0, 0, 1}}));

  gl<Slot::glLoadIdentity>()();
  const GLfloat m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};  // a translation, column-major
  gl<Slot::glMultMatrixf>()(m);
  gl<Slot::glScaled>()(1, 2, 4);
  EXPECT_TRUE(query(GL_MODELVIEW_MATRIX) == rows({{1, 0, 0, 5}, {0, 2, 0, 6}, {0, 0, 4, 7}, {0, 0, 0, 1}}));
  gl<Slot::glLoadTransposeMatrixf>()(m);
  EXPECT_TRUE(query(GL_MODELVIEW_MATRIX) == rows({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {5, 6, 7, 1}}));
  gl<Slot::glLoadIdentity>()();
  gl<Slot::glMultTransposeMatrixf>()(m);
  gl<Slot::glTranslated>()(1, 0, 0);
  EXPECT_TRUE(query(GL_MODELVIEW_MATRIX) == rows({{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}, {5, 6, 7, 6}}));
}

TEST_F(IffMatrix, ProjectionsMultiplyOntoTheSelectedStack) {
  gl<Slot::glMatrixMode>()(GL_PROJECTION);
  gl<Slot::glOrtho>()(0, 640, 0, 480, -1, 1);
  gl<Slot::glFrustum>()(-1, 1, -1, 1, 1, 3);
  const M4 ortho = rows({{2.0f / 640, 0, 0, -1}, {0, 2.0f / 480, 0, -1}, {0, 0, -1, 0}, {0, 0, 0, 1}});
  const M4 frustum = rows({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -2, -3}, {0, 0, -1, 0}});
  expectNear(query(GL_PROJECTION_MATRIX), ortho * frustum);
  EXPECT_TRUE(query(GL_MODELVIEW_MATRIX) == M4());
  EXPECT_EQ(integer(GL_MATRIX_MODE), GL_PROJECTION);
  // The matrix calls end in the emulator; only the queries' ES 2.0 path is left.
  EXPECT_TRUE(sequence().empty());
}

TEST_F(IffMatrix, PushAndPopStayWithinOneAndAHundredAndTwentyEightEntries) {
  gl<Slot::glTranslatef>()(1, 0, 0);
  for (int i = 0; i < 200; ++i) gl<Slot::glPushMatrix>()();
  EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), 128);
  EXPECT_EQ(integer(GL_MAX_MODELVIEW_STACK_DEPTH), 128);
  EXPECT_TRUE(query(GL_MODELVIEW_MATRIX) == M4::Translate(r3::Vec3<float>(1.0f, 0.0f, 0.0f)));
  gl<Slot::glLoadIdentity>()();
  gl<Slot::glPopMatrix>()();
  EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), 127);
  EXPECT_TRUE(query(GL_MODELVIEW_MATRIX) == M4::Translate(r3::Vec3<float>(1.0f, 0.0f, 0.0f)));
  for (int i = 0; i < 200; ++i) gl<Slot::glPopMatrix>()();
  EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), 1);
  EXPECT_TRUE(query(GL_MODELVIEW_MATRIX) == M4::Translate(r3::Vec3<float>(1.0f, 0.0f, 0.0f)));
  EXPECT_EQ(integer(GL_PROJECTION_STACK_DEPTH), 1);
}

TEST_F(IffMatrix, APushCopiesTheTopWithItsVersion) {
  Emu::MatrixStack& mv = parts(iff()).matrices().modelView();
  gl<Slot::glTranslatef>()(1, 2, 3);
  const std::uint64_t v = mv.Ver();
  const std::uint64_t uniform = state().uniform.version;
  gl<Slot::glPushMatrix>()();
  EXPECT_EQ(mv.Ver(), v);
  EXPECT_EQ(state().uniform.version, uniform);
  parts(iff()).version().Reset();  // a draw
  gl<Slot::glLoadIdentity>()();
  EXPECT_EQ(mv.Ver(), v + 1);
  gl<Slot::glPopMatrix>()();
  EXPECT_EQ(mv.Ver(), v + 1);  // the entry below takes the new version
  EXPECT_TRUE(mv.Top() == M4::Translate(r3::Vec3<float>(1.0f, 2.0f, 3.0f)));
  parts(iff()).version().Reset();
  gl<Slot::glPopMatrix>()();  // the last entry stays but is stamped
  EXPECT_EQ(mv.size(), 1u);
  EXPECT_EQ(mv.Ver(), v + 2);
}

// Whether a texture matrix is the identity picks the program; the modelview
// and projection are only uniforms.
TEST_F(IffMatrix, OnlyTextureMatricesChangeTheProgramState) {
  const std::uint64_t raw = state().raw.version;
  parts(iff()).version().Reset();
  const std::uint64_t next = iff().version().Current() + 1;
  gl<Slot::glRotatef>()(30, 1, 0, 0);
  EXPECT_EQ(state().raw.version, raw);
  EXPECT_EQ(state().uniform.version, next);
  gl<Slot::glMatrixMode>()(GL_TEXTURE);
  gl<Slot::glScalef>()(2, 2, 2);
  EXPECT_EQ(state().raw.version, iff().version().Current());
}

// GL_TEXTURE follows the unit that the last unit-addressed call named, not
// glActiveTexture alone.
// The unit glActiveTexture names, before any binding or enable on it.
TEST_F(IffMatrix, TheTextureStackIsTheActiveUnits) {
  gl<Slot::glMatrixMode>()(GL_TEXTURE);
  gl<Slot::glActiveTexture>()(GL_TEXTURE1);
  gl<Slot::glTranslatef>()(0, 1, 0);
  gl<Slot::glPushMatrix>()();
  EXPECT_TRUE(iff().matrices().texture(0).Top() == M4());
  EXPECT_TRUE(iff().matrices().texture(1).Top() == M4::Translate(r3::Vec3<float>(0.0f, 1.0f, 0.0f)));
  EXPECT_TRUE(query(GL_TEXTURE_MATRIX) == iff().matrices().texture(1).Top());
  EXPECT_EQ(integer(GL_TEXTURE_STACK_DEPTH), 2);
  gl<Slot::glActiveTexture>()(GL_TEXTURE0);
  EXPECT_TRUE(query(GL_TEXTURE_MATRIX) == M4());
  EXPECT_EQ(integer(GL_TEXTURE_STACK_DEPTH), 1);
}

struct NamedStackCase {
  const char* what;
  GLenum mode;
  int changed;  // index into tops(): modelview, projection, texture 0..3; -1 none
};

void PrintTo(const NamedStackCase& c, std::ostream* out) { *out << c.what; }

class IffNamedMatrix : public IffMatrix, public ::testing::WithParamInterface<NamedStackCase> {};

// The direct-state-access calls name their stack and leave the matrix mode
// alone; a mode that names no emulated stack changes none at all.
TEST_P(IffNamedMatrix, ChangeOnlyTheStackTheyName) {
  const NamedStackCase& c = GetParam();
  gl<Slot::glMatrixMode>()(GL_PROJECTION);
  gl<Slot::glLoadIdentity>()();  // the stack selected last is the projection's
  gl<Slot::glMatrixMode>()(GL_MODELVIEW);
  const std::vector<M4> before = tops();
  const GLfloat m[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
  gl<Slot::glMatrixLoadfEXT>()(c.mode, m);
  gl<Slot::glMatrixTranslatefEXT>()(c.mode, 1, 0, 0);
  gl<Slot::glMatrixPushEXT>()(c.mode);
  gl<Slot::glMatrixRotatedEXT>()(c.mode, 90, 0, 0, 1);
  gl<Slot::glMatrixPopEXT>()(c.mode);
  const std::vector<M4> after = tops();
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (int(i) == c.changed)
      EXPECT_TRUE(after[i] == rows({{2, 0, 0, 2}, {0, 2, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 1}})) << "stack " << i;
    else
      EXPECT_TRUE(after[i] == before[i]) << "stack " << i;
  }
  EXPECT_EQ(iff().matrices().mode(), GLenum(GL_MODELVIEW));
}

const NamedStackCase kNamedStacks[] = {
    {"the projection", GL_PROJECTION, 1},
    {"the modelview", GL_MODELVIEW, 0},
    {"texture unit 2", GL_TEXTURE2, 4},
    {"texture unit 4 has no stack", GL_TEXTURE4, -1},
    {"an unknown mode", GL_COLOR, -1},
};

INSTANTIATE_TEST_SUITE_P(Modes, IffNamedMatrix, ::testing::ValuesIn(kNamedStacks));

TEST_F(IffMatrix, ALoadedMatrixKeepsWhatFloatsHold) {
  const GLdouble m[16] = {1e300, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  gl<Slot::glLoadMatrixd>()(m);
  EXPECT_TRUE(std::isinf(query(GL_MODELVIEW_MATRIX)(0, 0)));
  gl<Slot::glLoadIdentity>()();
  gl<Slot::glRotatef>()(45, 0, 0, 0);
  EXPECT_TRUE(query(GL_MODELVIEW_MATRIX) == M4());
  gl<Slot::glRotatef>()(90, 0, 0, 1);
  r3::Vec4<float> x(1, 0, 0, 1);
  iff().matrices().modelView().Top().MultMatrixVec(x);
  EXPECT_NEAR(x.x, 0.0f, 1e-6f);
  EXPECT_NEAR(x.y, 1.0f, 1e-6f);
}

// ---- Raster positions --------------------------------------------------------------

TEST_F(IffMatrix, ARasterPositionBecomesAWindowPosition) {
  gl<Slot::glViewport>()(0, 0, 640, 480);
  callLog().clear();
  gl<Slot::glRasterPos2f>()(0, 0);
  gl<Slot::glRasterPos2i>()(1, 1);
  gl<Slot::glRasterPos3d>()(-1, -1, -1);
  gl<Slot::glWindowPos2i>()(10, 20);
  EXPECT_EQ(callLog(), (std::vector<std::string>{"glWindowPos3d(320, 240, 0.5)", "glWindowPos3d(640, 480, 0.5)",
                                                 "glWindowPos3d(0, 0, 0)", "glWindowPos3d(10, 20, 0)"}));
  gl<Slot::glMatrixMode>()(GL_PROJECTION);
  gl<Slot::glOrtho>()(0, 640, 0, 480, -1, 1);
  gl<Slot::glDepthRange>()(0.25, 0.75);
  callLog().clear();
  gl<Slot::glRasterPos2s>()(100, 50);
  EXPECT_EQ(callLog(), std::vector<std::string>{"glWindowPos3d(100, 50, 0.5)"});
}

TEST_F(IffMatrix, BeforeAnyViewportEveryRasterPositionIsTheOrigin) {
  gl<Slot::glRasterPos2f>()(0.5f, -0.5f);
  EXPECT_EQ(callLog(), std::vector<std::string>{"glWindowPos3d(0, 0, 0.5)"});
}

// A point at infinity has no window position.
TEST_F(IffMatrix, APointWithoutAWindowPositionIsDropped) {
  gl<Slot::glMatrixMode>()(GL_PROJECTION);
  gl<Slot::glFrustum>()(-1, 1, -1, 1, 1, 3);
  gl<Slot::glRasterPos3f>()(1, 1, 0);  // w = -z = 0
  EXPECT_TRUE(callLog().empty());
}

TEST_F(IffMatrix, ADesktopDriverTakesNoWindowPosition) {
  ctx->contextInfo = describedAs(Profile::core);
  gl<Slot::glRasterPos2f>()(0, 0);
  gl<Slot::glWindowPos3f>()(1, 2, 3);
  EXPECT_TRUE(callLog().empty());
}

}  // namespace
}  // namespace Zorvel
