// Immediate mode on Mesa's ES 2.0 driver: the emulator's buffer, attribute
// layout and batches are valid for a real driver (no GL error), and a
// primitive split across batches covers what it should. A small program of
// the test's own, bound on the driver, reads the position (attribute 0) and
// the colour (attribute 3).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EglFixture.h"
#include "FakeEmulators.h"
#include "core/context.h"
#include "emu/engine.h"
#include "emu/filter/filter.h"
#include "emu/iff/iff.h"
#include "emu/quads/quads.h"
#include "emu/vao/vao.h"
#include "generated/emu_operations.gen.h"
#include "generated/emulator_create.gen.h"
#include "info/context_info.h"
#include "info/emu_info.h"

namespace Zorvel {
namespace {

const char* const kVertexShader =
    "attribute vec4 position;\n"
    "attribute vec4 colour;\n"
    "varying vec4 v;\n"
    "void main() { gl_Position = position; v = colour; }\n";
const char* const kFragmentShader =
    "precision mediump float;\n"
    "varying vec4 v;\n"
    "void main() { gl_FragColor = v; }\n";

class IffOnMesa : public TestSupport::EglTest {
 protected:
  void SetUp() override {
    TestSupport::EglTest::SetUp();
    if (HasFatalFailure()) return;
    savedOps = Emu::iffOps;
    ctx = std::make_unique<ZorvelContext>();
    current = std::make_unique<TestSupport::CurrentContext>(ctx.get());
    ctx->contextInfo = new ContextInfo;
    ctx->contextInfo->init(*ctx);
    ctx->emuInfo = new EmuInfo;
    ctx->emuInfo->init(*ctx->contextInfo);
    ctx->interceptLevel = Emu::topLevel;
    if (withFeatureEmulators) {
      Emu::createFilt(*ctx);
      Emu::createVao(*ctx);
      Emu::createQuads(*ctx);
    }
    Emu::createIff(*ctx);
    program = buildProgram();
    es2->glUseProgram(program);
  }
  void TearDown() override {
    if (ctx) {
      Emu::destroyIff(*ctx);
      if (withFeatureEmulators) {
        Emu::destroyQuads(*ctx);
        Emu::destroyVao(*ctx);
        Emu::destroyFilt(*ctx);
      }
      EXPECT_EQ(es2->glGetError(), GLenum(GL_NO_ERROR));
      es2->glUseProgram(0);
      es2->glDeleteProgram(program);
      current.reset();
      ctx.reset();
      Emu::iffOps = savedOps;
    }
    TestSupport::EglTest::TearDown();
  }

  GLuint shader(GLenum type, const char* source) {
    const GLuint s = es2->glCreateShader(type);
    es2->glShaderSource(s, 1, &source, nullptr);
    es2->glCompileShader(s);
    return s;
  }
  GLuint buildProgram() {
    const GLuint p = es2->glCreateProgram();
    const GLuint vs = shader(GL_VERTEX_SHADER, kVertexShader), fs = shader(GL_FRAGMENT_SHADER, kFragmentShader);
    es2->glAttachShader(p, vs);
    es2->glAttachShader(p, fs);
    es2->glBindAttribLocation(p, 0, "position");
    es2->glBindAttribLocation(p, 3, "colour");
    es2->glLinkProgram(p);
    es2->glDeleteShader(vs);
    es2->glDeleteShader(fs);
    GLint linked = 0;
    es2->glGetProgramiv(p, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    return p;
  }

  template <unsigned S>
  Emu::Function<S> gl() {
    return ctx->dispatcher.front()->call<S>();
  }
  void clear() {
    es2->glClearColor(0, 0, 0, 1);
    es2->glClear(GL_COLOR_BUFFER_BIT);
  }
  // The vertices go into the emulator's buffer, the application's keeps its
  // data and stays bound.
  void drawBesideTheApplicationsBuffer() {
  GLuint buffer = 0;
  gl<Slot::glGenBuffers>()(1, &buffer);
  gl<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, buffer);
  const GLfloat data[4] = {1, 2, 3, 4};
  gl<Slot::glBufferData>()(GL_ARRAY_BUFFER, sizeof data, data, GL_STATIC_DRAW);
  clear();
  gl<Slot::glBegin>()(GL_TRIANGLE_STRIP);
  gl<Slot::glColor3f>()(0, 1, 0);
  gl<Slot::glVertex2f>()(-1, -1);
  gl<Slot::glVertex2f>()(1, -1);
  gl<Slot::glVertex2f>()(-1, 1);
  gl<Slot::glVertex2f>()(1, 1);
  gl<Slot::glEnd>()();
  EXPECT_EQ(es2->glGetError(), GLenum(GL_NO_ERROR));
  expectNear(pixel(32, 32), {0, 255, 0, 255});
  // The driver gets the application's binding back once a call depends on
  // it, as the buffer query does.
  GLint bound = 0, size = 0;
  gl<Slot::glGetIntegerv>()(GL_ARRAY_BUFFER_BINDING, &bound);
  EXPECT_EQ(GLuint(bound), buffer);
  gl<Slot::glGetBufferParameteriv>()(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
  EXPECT_EQ(size, GLint(sizeof data));
  es2->glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
  EXPECT_EQ(GLuint(bound), buffer);
  gl<Slot::glDeleteBuffers>()(1, &buffer);
  }

  void expectNear(const std::vector<int>& actual, const std::vector<int>& expected) {
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 4) << "channel " << i;
  }
  std::vector<int> pixel(int x, int y) {
    unsigned char rgba[4] = {};
    es2->glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
  }

  bool withFeatureEmulators = false;
  Emu::IffOps savedOps;
  std::unique_ptr<ZorvelContext> ctx;
  std::unique_ptr<TestSupport::CurrentContext> current;
  GLuint program = 0;
};

TEST_F(IffOnMesa, AStripDrawsWithTheCurrentColour) {
  clear();
  gl<Slot::glBegin>()(GL_TRIANGLE_STRIP);
  gl<Slot::glColor3f>()(1, 0, 0);
  gl<Slot::glVertex2f>()(-1, -1);
  gl<Slot::glVertex2f>()(1, -1);
  gl<Slot::glColor3f>()(0, 0, 1);
  gl<Slot::glVertex2f>()(-1, 1);
  gl<Slot::glVertex2f>()(1, 1);
  gl<Slot::glEnd>()();
  EXPECT_EQ(es2->glGetError(), GLenum(GL_NO_ERROR));
  // Each row's colour is interpolated from the vertices of its edge.
  expectNear(pixel(32, 0), {255, 0, 0, 255});
  expectNear(pixel(32, kHeight - 1), {0, 0, 255, 255});
}

TEST_F(IffOnMesa, TheApplicationsArrayBufferKeepsItsData) { drawBesideTheApplicationsBuffer(); }

// The first batch sweeps the first quadrant; only the triangle that joins
// the batches covers the second; the second batch sweeps the lower half.
TEST_F(IffOnMesa, AFanSplitAcrossBatchesLosesNoTriangle) {
  clear();
  const double pi = std::acos(-1.0);
  auto vertexAt = [&](double degrees) {
    gl<Slot::glVertex2d>()(3 * std::cos(degrees * pi / 180), 3 * std::sin(degrees * pi / 180));
  };
  gl<Slot::glBegin>()(GL_TRIANGLE_FAN);
  gl<Slot::glColor3f>()(0, 1, 0);
  gl<Slot::glVertex2f>()(0, 0);
  const int n = int(Emu::Iff::maxBatchVertices);
  for (int i = 1; i <= n - 1; ++i) vertexAt(90.0 * (i - 1) / (n - 2));
  for (int i = n; i < n + 808; ++i) vertexAt(180.0 + 180.0 * (i - n) / 807);
  gl<Slot::glEnd>()();
  EXPECT_EQ(es2->glGetError(), GLenum(GL_NO_ERROR));
  for (const auto& at : {std::pair<int, int>{48, 48}, {16, 48}, {16, 16}, {48, 16}})
    EXPECT_EQ(pixel(at.first, at.second), (std::vector<int>{0, 255, 0, 255})) << at.first << ", " << at.second;
}

TEST_F(IffOnMesa, ALongStripCoversTheViewport) {
  clear();
  gl<Slot::glBegin>()(GL_TRIANGLE_STRIP);
  gl<Slot::glColor3f>()(1, 1, 0);
  const int n = 10000;
  for (int i = 0; i < n; ++i) gl<Slot::glVertex2f>()(-1 + 2.0f * float(i / 2) / float(n / 2 - 1), i % 2 ? 1.0f : -1.0f);
  gl<Slot::glEnd>()();
  EXPECT_EQ(es2->glGetError(), GLenum(GL_NO_ERROR));
  for (int x = 0; x < kWidth; x += 7) EXPECT_EQ(pixel(x, 32), (std::vector<int>{255, 255, 0, 255})) << x;
}

// As a context creates them: the filter, vertex array objects and quads
// below the fixed-function emulator. Its own vertex array object is an
// emulated one, and its quads become triangles.
class IffWithFeatureEmulatorsOnMesa : public IffOnMesa {
 protected:
  void SetUp() override {
    withFeatureEmulators = true;
    IffOnMesa::SetUp();
  }
};

TEST_F(IffWithFeatureEmulatorsOnMesa, AnImmediateModeQuadIsDrawn) {
  clear();
  gl<Slot::glBegin>()(GL_QUADS);
  gl<Slot::glColor3f>()(0.7f, 0.8f, 0.3f);
  gl<Slot::glVertex2f>()(-0.5f, -0.5f);
  gl<Slot::glVertex2f>()(0.5f, -0.5f);
  gl<Slot::glVertex2f>()(0.5f, 0.5f);
  gl<Slot::glVertex2f>()(-0.5f, 0.5f);
  gl<Slot::glEnd>()();
  EXPECT_EQ(es2->glGetError(), GLenum(GL_NO_ERROR));
  expectNear(pixel(32, 32), {178, 204, 77, 255});
  expectNear(pixel(4, 4), {0, 0, 0, 255});
  // The emulator's object stays bound until a call reads the application's.
  EXPECT_TRUE(ctx->emuIff->immediate().immediateVaoBound());
  GLint bound = -1;
  gl<Slot::glGetIntegerv>()(GL_VERTEX_ARRAY_BINDING, &bound);
  EXPECT_EQ(bound, 0);
  EXPECT_FALSE(ctx->emuIff->immediate().immediateVaoBound());
  EXPECT_EQ(ctx->emuIff->clientArrays().currentVao(), 0u);
}

TEST_F(IffWithFeatureEmulatorsOnMesa, TheApplicationsArrayBufferKeepsItsData) { drawBesideTheApplicationsBuffer(); }

}  // namespace
}  // namespace Zorvel
