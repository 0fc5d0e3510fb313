// The exported entry points: dispatch from the front of the current
// context's chain, the layer's own tokens, its own answers and counters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "DriverLineCapture.h"
#include "FakeES2.h"
#include "core/context.h"
#include "emu/iff/iff.h"
#include "emu/ppa/ppa.h"
#include "generated/emu_operations.gen.h"
#include "generated/end_of_chain.gen.h"
#include "generated/entry_points.gen.h"
#include "info/context_info.h"
#include "info/emu_info.h"
#include "init/init.h"
#include "log/logging.h"

namespace Zorvel {
namespace {

GLint viewport[4];
void captureViewport(GLint x, GLint y, GLsizei w, GLsizei h) {
  viewport[0] = x, viewport[1] = y, viewport[2] = w, viewport[3] = h;
}
GLenum pendingError() { return GL_INVALID_VALUE; }
const GLubyte* driverString(GLenum name) {
  return reinterpret_cast<const GLubyte*>(name == GL_SHADING_LANGUAGE_VERSION ? "driver GLSL" : "driver");
}

// A context of the layer on the recording fake driver, current on this thread.
class EntryPoints : public ::testing::Test {
 protected:
  void SetUp() override {
    fake.es2.glViewport = &captureViewport;
    fake.es2.glGetString = &driverString;
    ZorvelMakeCurrent(handle());
    ctx = Thread::CurrentContext();
    ASSERT_NE(ctx, nullptr);
    TestSupport::callLog().clear();
  }
  void TearDown() override { ZorvelDestroyContext(handle()); }
  void* handle() { return &handleStorage; }

  TestSupport::ScopedFakeDriver fake;
  int handleStorage = 0;
  ZorvelContext* ctx = nullptr;
};

TEST(EntryPointsWithoutContext, DispatchNothingAndReturnZero) {
  TestSupport::ScopedFakeDriver fake;
  fake.es2.glGetError = &pendingError;
  ZorvelMakeCurrent(nullptr);
  EXPECT_EQ(zglGetError(), 0u);
  EXPECT_EQ(zglIsEnabled(GL_BLEND), GL_FALSE);
  EXPECT_EQ(zglIsList(1), GL_FALSE);
  EXPECT_EQ(zglGenLists(1), 0u);
  EXPECT_EQ(zglRenderMode(GL_SELECT), 0);
  EXPECT_EQ(zglGetString(GL_VENDOR), nullptr);
  GLint n = 42;
  zglGetIntegerv(GL_NUM_EXTENSIONS, &n);
  EXPECT_EQ(n, 42);
  bool app = Logging::enableDriver;
  zglEnable(GL_LOG_DRIVER_ZORVEL);
  EXPECT_EQ(static_cast<bool>(Logging::enableDriver), app);
  zglClear(GL_COLOR_BUFFER_BIT);
  zglBegin(GL_QUADS);
  EXPECT_TRUE(TestSupport::callLog().empty());
}

TEST_F(EntryPoints, PassArgumentsAndResultsThroughTheChain) {
  fake.es2.glGetError = &pendingError;
  zglViewport(-3, 7, 640, 480);
  EXPECT_EQ(viewport[0], -3);
  EXPECT_EQ(viewport[3], 480);
  EXPECT_EQ(zglGetError(), static_cast<GLenum>(GL_INVALID_VALUE));
  zglClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(TestSupport::callLog().back(), "glClear");
  // A desktop-only function ends at the typed no-op and reaches no driver call.
  TestSupport::callLog().clear();
  zglClearDepth(1.0);
  EXPECT_TRUE(TestSupport::callLog().empty());
}

// With driver logging off an entry point passes over the emulation function
// of an absent emulator: the context's emulator members tell its chain when
// one comes or goes, and the call goes on reaching the driver either way.
TEST_F(EntryPoints, PassOverTheEmulationFunctionOnlyWhileItsEmulatorIsAbsent) {
  ASSERT_NE(static_cast<Emu::Ppa*>(ctx->emuPpa), nullptr);
  ASSERT_FALSE(Logging::enableDriver);
  const GenericProc emulation = ctx->dispatcher.emulation.slots[Slot::glClearColor];
  const GenericProc driver = ctx->dispatcher.driver.slots[Slot::glClearColor];
  auto entered = [&] { return reinterpret_cast<GenericProc>(ctx->dispatcher.entered<Slot::glClearColor>(false)); };
  EXPECT_EQ(entered(), emulation);
  ctx->emuPpa.reset();
  EXPECT_EQ(entered(), driver);
  zglClearColor(0.25f, 0.5f, 0.75f, 1.0f);
  ASSERT_FALSE(TestSupport::callLog().empty());
  EXPECT_EQ(TestSupport::callLog().back(), "glClearColor");
}

const GLubyte* es2String(GLenum name) {
  return reinterpret_cast<const GLubyte*>(name == GL_VERSION ? "OpenGL ES 2.0 fake" : "fake");
}

// The fixed-function emulator keeps as many generic attributes as the driver has.
void sixteenAttributes(GLenum pname, GLint* value) {
  if (pname == GL_MAX_VERTEX_ATTRIBS) *value = 16;
}

// The levels at which draws reach the emulation layer, which then runs them.
std::vector<int>& drawLevels() {
  static std::vector<int> levels;
  return levels;
}
Proc::glDrawArrays emulatedDraw = nullptr;
void recordDrawLevel(GLenum mode, GLint first, GLsizei count) {
  drawLevels().push_back(Thread::CurrentContext()->interceptLevel);
  emulatedDraw(mode, first, count);
}

// An immediate-mode call whose emulation only enters the fixed-function
// emulator's operation has one road: its emulation function, which every walk
// reaches while the emulator is present, whatever the driver logging. Below
// the emulator's level (a call an emulator issues) it passes the emulator by.
// The operation runs at the caller's level; a vertex that fills the batch
// draws it at once, with the level raised by the operation for the draw, so
// no emulator at or above the fixed-function one sees it.
// A context of the layer on the fake driver as an ES 2.0 driver, with the
// fixed-function emulator, current on this thread.
class EntryPointsOnES2 : public ::testing::Test {
 protected:
  void SetUp() override {
    fake.es2.glGetString = &es2String;
    fake.es2.glGetIntegerv = &sixteenAttributes;
    ZorvelMakeCurrent(&handle);
    ctx = Thread::CurrentContext();
    ASSERT_NE(ctx, nullptr);
    ASSERT_NE(static_cast<Emu::Iff*>(ctx->emuIff), nullptr);
  }
  void TearDown() override {
    ZorvelMakeCurrent(nullptr);
    ZorvelDestroyContext(&handle);
  }

  TestSupport::ScopedFakeDriver fake;
  int handle = 0;
  ZorvelContext* ctx = nullptr;
};

TEST_F(EntryPointsOnES2, AnImmediateModeCallHasOneRoadWhoseDrawRaisesTheLevel) {
  ASSERT_FALSE(Logging::enableDriver);
  const GenericProc emulation = ctx->dispatcher.emulation.slots[Slot::glColor4f];
  EXPECT_EQ(reinterpret_cast<GenericProc>(ctx->dispatcher.entered<Slot::glColor4f>(false)), emulation);
  EXPECT_EQ(reinterpret_cast<GenericProc>(ctx->dispatcher.entered<Slot::glColor4f>(true)), emulation);
  Emu::Iff& iff = *ctx->emuIff;
  auto currentColour = [&] {
    const Float4& c = iff.immediate().currentAttribute(unsigned(iff.AttrIndex(ffColor, -1)));
    return std::vector<GLfloat>{c.x, c.y, c.z, c.w};
  };
  zglColor4f(0.25f, 0.5f, 0.75f, 1.0f);
  EXPECT_EQ(currentColour(), (std::vector<GLfloat>{0.25f, 0.5f, 0.75f, 1.0f}));
  {
    const int level = ctx->interceptLevel;
    ctx->interceptLevel = Emu::levelIff - 1;
    zglColor4f(1.0f, 0.0f, 0.0f, 0.0f);
    ctx->interceptLevel = level;
  }
  EXPECT_EQ(currentColour(), (std::vector<GLfloat>{0.25f, 0.5f, 0.75f, 1.0f}));

  drawLevels().clear();
  emulatedDraw = ctx->dispatcher.emulation.get<Slot::glDrawArrays>();
  ctx->dispatcher.emulation.set<Slot::glDrawArrays>(&recordDrawLevel);
  const int applicationLevel = ctx->interceptLevel;
  zglBegin(GL_POINTS);
  for (unsigned i = 0; i < Emu::Iff::maxBatchVertices; ++i) zglVertex3f(0.0f, 0.0f, 0.0f);
  // The batch is drawn at its last vertex (and the draw issued again by the
  // emulators below); none of it at the fixed-function emulator's level.
  ASSERT_FALSE(drawLevels().empty());
  EXPECT_EQ(drawLevels()[0], Emu::levelIff - 1);
  for (int level : drawLevels()) EXPECT_LT(level, Emu::levelIff);
  zglEnd();
  EXPECT_EQ(ctx->interceptLevel, applicationLevel);
  ctx->dispatcher.emulation.set<Slot::glDrawArrays>(emulatedDraw);
}

int driverErrorAsks = 0;
GLenum countedError() {
  ++driverErrorAsks;
  return GL_NO_ERROR;
}

// Inside the application's pair its calls enter by the walks inside one:
// a command GL takes there reaches what it reaches outside, any other
// reaches no layer and leaves GL_INVALID_OPERATION (through one texture
// call every driver refuses), glGetError answering no error without asking
// the driver; with either call log on as with both off. The pair's glEnd,
// or the emulation layer switched off, puts the walks outside a pair back.
TEST_F(EntryPointsOnES2, InsideAPairOnlyTheCommandsGLTakesThereReachTheChain) {
  fake.es2.glGetError = &countedError;
  const EntryWalks* outside = ctx->dispatcher.entryWalks(false);
  const EntryWalks& inside = *ctx->dispatcher.entryWalks(true);
  EXPECT_EQ(outside->quiet[Slot::glColor4f].load(), inside.quiet[Slot::glColor4f].load());
  EXPECT_EQ(outside->walk[Slot::glArrayElement].load(), inside.walk[Slot::glArrayElement].load());
  EXPECT_NE(outside->quiet[Slot::glClear].load(), inside.quiet[Slot::glClear].load());
  EXPECT_NE(outside->walk[Slot::glGetError].load(), inside.walk[Slot::glGetError].load());

  const bool savedApp = Logging::enableApp, savedDriver = Logging::enableDriver;
  TestSupport::LogCapture capture;
  for (const auto& [app, driver] : {std::pair{false, false}, {true, false}, {false, true}}) {
    SCOPED_TRACE(std::string(app ? "application calls logged" : "") + (driver ? "driver calls logged" : ""));
    Logging::enableApp = app;
    Logging::enableDriver = driver;
    zglBegin(GL_TRIANGLES);
    EXPECT_EQ(Thread::WalksOfThread(), &inside);
    TestSupport::callLog().clear();
    driverErrorAsks = 0;
    zglClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(zglIsEnabled(GL_BLEND), GL_FALSE);
    EXPECT_EQ(TestSupport::callLog(), (std::vector<std::string>{"glTexSubImage2D", "glTexSubImage2D", "glTexSubImage2D"}));
    EXPECT_EQ(driverErrorAsks, 0);
    zglColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    zglEnd();
    EXPECT_EQ(Thread::WalksOfThread(), outside);
    TestSupport::callLog().clear();
    zglClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(TestSupport::callLog(), (std::vector<std::string>{"glClear"}));
  }
  Logging::enableApp = savedApp;
  Logging::enableDriver = savedDriver;

  zglBegin(GL_TRIANGLES);
  zglDisable(GL_EMULATION_ZORVEL);
  EXPECT_FALSE(ctx->beginEndOpen);
  EXPECT_EQ(Thread::WalksOfThread(), outside);
  zglEnable(GL_EMULATION_ZORVEL);
  ZorvelMakeCurrent(nullptr);
  EXPECT_EQ(Thread::WalksOfThread(), nullptr);
}

// The pair is the context's: another context of the share group made
// current in the middle of it takes every call, and the first one's calls
// are refused again once it is current again, until its glEnd.
TEST_F(EntryPointsOnES2, APairOpenInOneContextRefusesNothingInAnother) {
  int otherHandle = 0;
  ZorvelShareContext(&handle, &otherHandle);
  zglBegin(GL_TRIANGLES);
  ZorvelMakeCurrent(&otherHandle);
  ZorvelContext* other = Thread::CurrentContext();
  ASSERT_NE(other, ctx);
  TestSupport::callLog().clear();
  zglClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(TestSupport::callLog(), (std::vector<std::string>{"glClear"}));
  ZorvelMakeCurrent(&handle);
  TestSupport::callLog().clear();
  zglClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(TestSupport::callLog(), (std::vector<std::string>{"glTexSubImage2D"}));
  zglEnd();
  TestSupport::callLog().clear();
  zglClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(TestSupport::callLog(), (std::vector<std::string>{"glClear"}));
  ZorvelDestroyContext(&otherHandle);
}

TEST_F(EntryPoints, OwnLogTokensSwitchProcessWideFlags) {
  bool saved = Logging::enableInternal;
  zglEnable(GL_LOG_INTERNAL_ZORVEL);
  EXPECT_TRUE(Logging::enableInternal);
  EXPECT_EQ(zglIsEnabled(GL_LOG_INTERNAL_ZORVEL), GL_TRUE);
  zglDisable(GL_LOG_INTERNAL_ZORVEL);
  EXPECT_FALSE(Logging::enableInternal);
  EXPECT_EQ(zglIsEnabled(GL_LOG_INTERNAL_ZORVEL), GL_FALSE);
  Logging::enableInternal = saved;
  for (GLenum ignored : {GL_ERROR_ZORVEL, GL_TRACE_ZORVEL, GL_STATISTICS_ZORVEL}) {
    zglEnable(ignored);
    EXPECT_EQ(zglIsEnabled(ignored), GL_FALSE);
  }
  EXPECT_TRUE(TestSupport::callLog().empty());
}

TEST_F(EntryPoints, LayerTokensSwitchOnlyThisContextsTables) {
  zglDisable(GL_EMULATION_ZORVEL);
  EXPECT_FALSE(ctx->dispatcher.emulation.enabled);
  EXPECT_EQ(zglIsEnabled(GL_EMULATION_ZORVEL), GL_FALSE);
  zglEnable(GL_EMULATION_ZORVEL);
  EXPECT_EQ(zglIsEnabled(GL_EMULATION_ZORVEL), GL_TRUE);

  EXPECT_EQ(static_cast<DebugInfo*>(ctx->debugInfo), nullptr);
  zglEnable(GL_DEBUG_ZORVEL);
  DebugInfo* state = ctx->debugInfo;
  EXPECT_NE(state, nullptr);
  zglEnable(GL_DEBUG_ZORVEL);
  EXPECT_EQ(static_cast<DebugInfo*>(ctx->debugInfo), state);
  zglDisable(GL_DEBUG_ZORVEL);
  EXPECT_EQ(zglIsEnabled(GL_DEBUG_ZORVEL), GL_FALSE);

  zglDisable(GL_DRIVER_ZORVEL);
  zglClear(GL_COLOR_BUFFER_BIT);
  EXPECT_TRUE(TestSupport::callLog().empty());
  zglEnable(GL_DRIVER_ZORVEL);
}

TEST_F(EntryPoints, DispatchCapabilitiesThatAreNotTheLayers) {
  for (GLenum cap : {GLenum(GL_PRIMITIVE_RESTART), GLenum(GL_LOG_DEBUG_ZORVEL), GLenum(GL_LOG_STATUS_ZORVEL),
                     GLenum(0x9327), GLenum(0x935F)}) {
    TestSupport::callLog().clear();
    zglEnable(cap);
    zglIsEnabled(cap);
    EXPECT_EQ(TestSupport::callLog(), (std::vector<std::string>{"glEnable", "glIsEnabled"})) << cap;
  }
  // The attribute stack keeps blending, so the query is answered on the way.
  TestSupport::callLog().clear();
  zglEnable(GL_BLEND);
  EXPECT_EQ(zglIsEnabled(GL_BLEND), GL_TRUE);
  EXPECT_EQ(TestSupport::callLog(), std::vector<std::string>{"glEnable"});
}

TEST_F(EntryPoints, AnswerTheAdvertisedStringsAndTheExtensionCount) {
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(zglGetString(GL_VENDOR))), ctx->emuInfo->vendor);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(zglGetString(GL_EXTENSIONS))), ctx->extensionString);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(zglGetString(GL_SHADING_LANGUAGE_VERSION))), "driver GLSL");

  GLint count = -1;
  zglGetIntegerv(GL_NUM_EXTENSIONS, &count);
  EXPECT_EQ(count, static_cast<GLint>(ctx->extensionSet.size()));
  EXPECT_GT(count, 0);  // the layer's own extensions at least
  GLfloat asFloat = 0;
  zglGetFloatv(GL_NUM_EXTENSIONS, &asFloat);
  EXPECT_EQ(asFloat, static_cast<GLfloat>(count));
  GLdouble asDouble = 0;
  zglGetDoublev(GL_NUM_EXTENSIONS, &asDouble);
  EXPECT_EQ(asDouble, static_cast<GLdouble>(count));
  GLboolean any = GL_FALSE;
  zglGetBooleanv(GL_NUM_EXTENSIONS, &any);
  EXPECT_EQ(any, GL_TRUE);
  EXPECT_TRUE(TestSupport::callLog().empty());

  size_t blanks = 0;
  for (char c : ctx->extensionString) blanks += c == ' ';
  EXPECT_EQ(blanks + 1, static_cast<size_t>(count));
  EXPECT_NE(ctx->extensionString.front(), ' ');
  EXPECT_NE(ctx->extensionString.back(), ' ');
}

TEST_F(EntryPoints, PairedCallsKeepTheNestingCounters) {
  zglBegin(GL_QUADS);
  EXPECT_EQ(ctx->beginEndDepth, 1u);
  zglEnd();
  EXPECT_EQ(ctx->beginEndDepth, 0u);
  zglPushMatrix();
  zglPushMatrix();
  zglPushAttrib(GL_ALL_ATTRIB_BITS);
  zglNewList(1, GL_COMPILE);
  EXPECT_EQ(ctx->pushMatrixDepth, 2u);
  EXPECT_EQ(ctx->pushAttribDepth, 1u);
  EXPECT_EQ(ctx->newListDepth, 1u);
  zglEndList();
  zglPopAttrib();
  zglPopMatrix();
  zglPopMatrix();
  EXPECT_EQ(ctx->pushMatrixDepth + ctx->pushAttribDepth + ctx->newListDepth, 0u);
  // An unbalanced close wraps, and the next open brings it back.
  zglEnd();
  EXPECT_EQ(ctx->beginEndDepth, 4294967295u);
  zglBegin(GL_POINTS);
  EXPECT_EQ(ctx->beginEndDepth, 0u);
}

TEST_F(EntryPoints, ProcedureAddressesAreTheLayersOwn) {
  EXPECT_EQ(zglGetProcAddressZORVEL("glBegin"), reinterpret_cast<void*>(&zglBegin));
  EXPECT_EQ(zglGetProcAddressZORVEL("glGetProcAddressZORVEL"), reinterpret_cast<void*>(&zglGetProcAddressZORVEL));
  EXPECT_EQ(zglGetProcAddressZORVEL("zglBegin"), nullptr);
  EXPECT_EQ(zglGetProcAddressZORVEL(nullptr), nullptr);
  EXPECT_STREQ(zglErrorStringZORVEL(GL_INVALID_ENUM), "invalid enumerant");
  EXPECT_EQ(zglErrorStringZORVEL(0x0507), nullptr);
  EXPECT_EQ(zglGetExtensionZORVEL("GL_ZORVEL_log"), GL_TRUE);
  EXPECT_EQ(zglIsSupportedZORVEL(""), GL_TRUE);
  EXPECT_EQ(zglIsSupportedZORVEL(nullptr), GL_TRUE);
  EXPECT_EQ(zglIsSupportedZORVEL("GL_ZORVEL_log  GL_NO_SUCH_thing"), GL_FALSE);
}

// A call that no layer takes ends at the chain's end with one warning per
// function, unless the user switched the driver layer off.
TEST_F(EntryPoints, ACallThatNoLayerTakesIsReportedOncePerFunction) {
  EndOfChain::forgetWarnings();  // other tests of this process may have called them
  TestSupport::LogCapture capture;
  const bool warnings = Logging::enableWarning;
  Logging::enableWarning = true;
  zglMinSampleShading(0.5f);
  zglMinSampleShading(0.25f);
  zglDisable(GL_DRIVER_ZORVEL);
  zglPatchParameteri(GL_PATCH_VERTICES, 3);
  zglEnable(GL_DRIVER_ZORVEL);
  Logging::enableWarning = false;
  zglBlendEquationi(1, GL_FUNC_ADD);
  Logging::enableWarning = true;
  zglBlendEquationi(1, GL_FUNC_ADD);
  Logging::enableWarning = warnings;
  EXPECT_EQ(capture.messages(), (std::vector<std::string>{
                                    "warning  | Zorvel does not support glMinSampleShading - skipping.\n",
                                    "warning  | Zorvel does not support glBlendEquationi - skipping.\n",
                                }));
}

// glGetStringi's extension names come from the context's own sorted set,
// one pointer per name for the context's life, and nothing is dispatched.
TEST_F(EntryPoints, ExtensionNamesByIndexAreTheWordsOfTheExtensionString) {
  GLint count = 0;
  zglGetIntegerv(GL_NUM_EXTENSIONS, &count);
  ASSERT_GT(count, 0);
  const std::string all = reinterpret_cast<const char*>(zglGetString(GL_EXTENSIONS));
  TestSupport::callLog().clear();
  std::string joined;
  for (GLint i = 0; i < count; ++i) {
    const GLubyte* name = zglGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
    ASSERT_NE(name, nullptr) << i;
    EXPECT_EQ(name, zglGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    joined += (i ? " " : "") + std::string(reinterpret_cast<const char*>(name));
  }
  EXPECT_EQ(joined, all);
  EXPECT_EQ(zglGetStringi(GL_EXTENSIONS, static_cast<GLuint>(count)), nullptr);
  EXPECT_EQ(zglGetStringi(GL_EXTENSIONS, 0xFFFFFFFFu), nullptr);
  EXPECT_TRUE(TestSupport::callLog().empty());
  // Other names go through the chain as any call does.
  EXPECT_EQ(zglGetStringi(GL_VENDOR, 0), nullptr);
}

void firstCallback(GLenum, GLsizei, const GLchar*, void*) {}
void secondCallback(GLenum, GLsizei, const GLchar*, void*) {}

TEST_F(EntryPoints, TheLogCallbackIsKeptInTheContext) {
  zglLogMessageCallbackZORVEL(&firstCallback);
  EXPECT_EQ(ctx->logCallback, &firstCallback);
  zglLogMessageCallbackZORVEL(&secondCallback);
  EXPECT_EQ(ctx->logCallback, &secondCallback);
  zglLogMessageCallbackZORVEL(nullptr);
  EXPECT_EQ(ctx->logCallback, nullptr);
  // A driver that offers GL_ZORVEL_log itself receives the call instead.
  ctx->contextInfo->gl_zorvel_log = true;
  zglLogMessageCallbackZORVEL(&firstCallback);
  EXPECT_EQ(ctx->logCallback, nullptr);
  ctx->contextInfo->gl_zorvel_log = false;
}

}  // namespace
}  // namespace Zorvel
