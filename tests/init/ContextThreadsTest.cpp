// Contexts made and used on several threads at once: what one context's
// creation shares with every other must not change under another thread's
// calls. scripts/sanitize.sh runs ThreadRace.* alone in a fresh process
// under ThreadSanitizer, so that its first calls are the process's first.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "DriverLineCapture.h"
#include "FakeES2.h"
#include "core/context.h"
#include "generated/emu_operations.gen.h"
#include "generated/entry_points.gen.h"
#include "init/init.h"
#include "log/logging.h"

namespace Zorvel {
namespace {

// The logging switches a test changes, put back at its end.
struct Settings {
  Settings() : app(Logging::enableApp), driver(Logging::enableDriver) {}
  ~Settings() {
    Logging::enableApp = app;
    Logging::enableDriver = driver;
  }
  bool app, driver;
};

// The recording fake as an ES 2.0 driver, for which a context creates the
// filter, vertex-array-object, quads and fixed-function emulators.
const GLubyte* es2Strings(GLenum name) {
  return reinterpret_cast<const GLubyte*>(name == GL_VERSION ? "OpenGL ES 2.0 fake" : "fake");
}

struct FakeES2Driver : TestSupport::ScopedFakeDriver {
  FakeES2Driver() { es2.glGetString = &es2Strings; }
};

ZorvelContext* makeEmulatingContext(void* handle) {
  ZorvelMakeCurrent(handle);
  return Thread::CurrentContext();
}

// The emulators' tables are shared by all contexts and read by every thread
// that dispatches: they are filled while the program starts, and a context's
// creation must not write them again.
TEST(OperationTables, AreFilledOnceAndNotRewrittenByALaterContext) {
  FakeES2Driver fake;
  int first = 0, second = 0;
  ZorvelContext* ctx = makeEmulatingContext(&first);
  ASSERT_NE(ctx, nullptr);
  ASSERT_TRUE(ctx->emuFilt && ctx->emuVao && ctx->emuQuads && ctx->emuIff && ctx->emuSo && ctx->emuTexSto &&
              ctx->emuXfer && ctx->emuPpa && ctx->emuPpca);
  ZorvelMakeCurrent(nullptr);

  // One entry of each table is cleared: a later creation must leave it so.
  const Emu::FiltOps filt = Emu::filtOps;
  const Emu::VaoOps vao = Emu::vaoOps;
  const Emu::QuadsOps quads = Emu::quadsOps;
  const Emu::IffOps iff = Emu::iffOps;
  const Emu::SoOps so = Emu::soOps;
  const Emu::TexStoOps texSto = Emu::texStoOps;
  const Emu::XferOps xfer = Emu::xferOps;
  const Emu::PpaOps ppa = Emu::ppaOps;
  const Emu::PpcaOps ppca = Emu::ppcaOps;
  ASSERT_TRUE(filt.BindTexture && vao.BindVertexArray && quads.Enable && iff.Begin && so.PreDraw &&
              texSto.DeleteTextures && xfer.TexImage2D && ppa.Enable && ppca.BindVertexArray);
  Emu::filtOps.BindTexture = nullptr;
  Emu::vaoOps.BindVertexArray = nullptr;
  Emu::quadsOps.Enable = nullptr;
  Emu::iffOps.Begin = nullptr;
  Emu::soOps.PreDraw = nullptr;
  Emu::texStoOps.DeleteTextures = nullptr;
  Emu::xferOps.TexImage2D = nullptr;
  Emu::ppaOps.Enable = nullptr;
  Emu::ppcaOps.BindVertexArray = nullptr;

  ctx = makeEmulatingContext(&second);
  ASSERT_TRUE(ctx && ctx->emuFilt && ctx->emuVao && ctx->emuQuads && ctx->emuIff && ctx->emuSo);
  EXPECT_EQ(Emu::filtOps.BindTexture, nullptr);
  EXPECT_EQ(Emu::vaoOps.BindVertexArray, nullptr);
  EXPECT_EQ(Emu::quadsOps.Enable, nullptr);
  EXPECT_EQ(Emu::iffOps.Begin, nullptr);
  EXPECT_EQ(Emu::soOps.PreDraw, nullptr);
  EXPECT_EQ(Emu::texStoOps.DeleteTextures, nullptr);
  EXPECT_EQ(Emu::xferOps.TexImage2D, nullptr);
  EXPECT_EQ(Emu::ppaOps.Enable, nullptr);
  EXPECT_EQ(Emu::ppcaOps.BindVertexArray, nullptr);

  Emu::filtOps = filt;
  Emu::vaoOps = vao;
  Emu::quadsOps = quads;
  Emu::iffOps = iff;
  Emu::soOps = so;
  Emu::texStoOps = texSto;
  Emu::xferOps = xfer;
  Emu::ppaOps = ppa;
  Emu::ppcaOps = ppca;
  ZorvelMakeCurrent(nullptr);
  ZorvelDestroyContext(&first);
  ZorvelDestroyContext(&second);
}

// Two threads make their first calls together, each on a context of its own
// with the emulators of an ES 2.0 driver, and draw in immediate mode with
// application and driver logging on.
TEST(ThreadRace, TwoContextsMakeTheirFirstCallsTogether) {
  Settings settings;
  FakeES2Driver fake;
  Logging::enableApp = true;
  Logging::enableDriver = true;
  TestSupport::LogCapture capture;

  std::atomic<int> waiting{2};
  int handles[2] = {};
  std::atomic<int> drawn{0};
  auto work = [&](int i) {
    waiting.fetch_sub(1);
    while (waiting.load() > 0) {
    }
    ZorvelMakeCurrent(&handles[i]);
    for (int frame = 0; frame < 20; ++frame) {
      zglClearColor(0.1f * static_cast<GLfloat>(i), 0.2f, 0.3f, 1.0f);
      zglClear(GL_COLOR_BUFFER_BIT);
      zglBegin(GL_QUADS);
      zglColor3f(0.7f, 0.8f, 0.3f);
      zglVertex2f(-0.5f, -0.5f);
      zglVertex2f(0.5f, -0.5f);
      zglVertex2f(0.5f, 0.5f);
      zglVertex2f(-0.5f, 0.5f);
      zglEnd();
      GLint viewport[4] = {};
      zglGetIntegerv(GL_VIEWPORT, viewport);
      zglFinish();
    }
    if (Thread::CurrentContext()) drawn.fetch_add(1);
    ZorvelMakeCurrent(nullptr);
    ZorvelDestroyContext(&handles[i]);
  };
  std::thread a(work, 0), b(work, 1);
  a.join();
  b.join();
  EXPECT_EQ(drawn.load(), 2);
  std::size_t begins = 0;
  for (const std::string& message : capture.messages())
    if (message.find("app      | glBegin (GL_QUADS)") == 0) ++begins;
  EXPECT_EQ(begins, 40u);
}

}  // namespace
}  // namespace Zorvel
