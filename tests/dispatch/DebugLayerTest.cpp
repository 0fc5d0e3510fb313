// The debug layer: its table set-up, its switch, the calls it passes on
// unchanged and the debug state its five recording forwarders keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <tuple>
#include <type_traits>

#include "FakeES2.h"
#include "SlotCalls.h"
#include "dispatch/debug.h"
#include "generated/debug_layer.gen.h"
#include "log/config.h"

namespace Zorvel {
namespace {

// Zeroes the whole object after construction, header and slots alike, so a test starts from null
// slots, null links and a table that is off, whatever the constructor put there. The cast to void
// pointer tells the compiler that overwriting a class object bytewise is intended.
std::unique_ptr<DispatchTableGL> clearedTable() {
  auto table = std::make_unique<DispatchTableGL>();
  std::memset(static_cast<void*>(table.get()), 0, sizeof *table);
  return table;
}

TEST(DebugTableSetUp, ReplacesEverySlotWithADistinctForwarderAndLeavesTheHeader) {
  // A table another layer has partly filled, already linked and switched on.
  auto table = clearedTable();
  // Fills part of the slots with driver functions first, so the test covers the replacement of a
  // filled slot as well as of an empty one.
  InitDispatchTableStaticES2(*table);
  // A second table with the same driver functions serves as the reference, since the set-up under
  // test overwrites those in the first.
  auto driver = clearedTable();
  InitDispatchTableStaticES2(*driver);
  // Made-up addresses that the test compares and does not follow; they show whether the set-up
  // touches the links of the header.
  DispatchTable* const prev = reinterpret_cast<DispatchTable*>(0x10);
  DispatchTable* const next = reinterpret_cast<DispatchTable*>(0x20);
  table->enabled = true;
  table->prevTable = prev;
  table->nextTable = next;

  InitDispatchTableDebug(*table);

  EXPECT_TRUE(table->enabled);
  EXPECT_EQ(table->prevTable, prev);
  EXPECT_EQ(table->nextTable, next);
  std::set<GenericProc> distinct;
  for (unsigned s = 0; s < Slot::Count; ++s) {
    ASSERT_NE(table->slots[s], nullptr) << slotName[s];
    // A slot still holding the function at the end of the chain would swallow its call instead of
    // passing it on.
    EXPECT_NE(table->slots[s], endOfChain[s]) << slotName[s];
    // Slots the ES 2.0 set-up left null have no driver function to differ from, so they are passed
    // over.
    if (driver->slots[s]) {
      EXPECT_NE(table->slots[s], driver->slots[s]) << slotName[s];
    }
    distinct.insert(table->slots[s]);
  }
  // If two slots shared a forwarder the set would be smaller than the number of slots. The number
  // is written out, so adding or removing a slot means changing it here too.
  EXPECT_EQ(distinct.size(), 2800u);

  // The distinctness check would still pass if forwarders were swapped between slots, so a few
  // slots are compared with the function of their own name, the five recording ones among them.
  EXPECT_EQ(table->get<Slot::glAccum>(), &debug_glAccum);
  EXPECT_EQ(table->get<Slot::glMatrixMode>(), &debug_glMatrixMode);
  EXPECT_EQ(table->get<Slot::glActiveTexture>(), &debug_glActiveTexture);
  EXPECT_EQ(table->get<Slot::glClientActiveTexture>(), &debug_glClientActiveTexture);
  EXPECT_EQ(table->get<Slot::glActiveTextureARB>(), &debug_glActiveTextureARB);
  EXPECT_EQ(table->get<Slot::glClientActiveTextureARB>(), &debug_glClientActiveTextureARB);
  EXPECT_EQ(table->get<Slot::glLogMessageCallbackZORVEL>(), &debug_glLogMessageCallbackZORVEL);
  EXPECT_EQ(table->get<Slot::glAddSwapHintRectWIN>(), &debug_glAddSwapHintRectWIN);

  // A second set-up changes nothing at all.
  auto before = std::make_unique<DispatchTableGL>(*table);
  // Compared bytewise with the copy, which covers the header as well as the slots.
  InitDispatchTableDebug(*table);
  EXPECT_EQ(std::memcmp(static_cast<void*>(before.get()), static_cast<void*>(table.get()), sizeof *table), 0);
}

// Makes a context the calling thread's current one for a scope.
class ScopedCurrent {
 public:
  // The previous context is saved in the initialiser, before the body replaces it. Scopes can
  // therefore nest, each restoring what it found.
  explicit ScopedCurrent(ZorvelContext* ctx) : saved_(Thread::CurrentContext()) {
    Thread::SetCurrentContext(ctx);
  }
  ~ScopedCurrent() { Thread::SetCurrentContext(saved_); }
  // A copy would restore the saved context a second time, possibly after another one had been made
  // current.
  ScopedCurrent(const ScopedCurrent&) = delete;
  ScopedCurrent& operator=(const ScopedCurrent&) = delete;

 private:
  // Not owned: whoever created the context must keep it alive until this scope has ended.
  ZorvelContext* saved_;
};

// A function of slot S for the layer behind the debug table (or the fake
// driver): keeps its arguments and returns a result the test chooses.
template <unsigned S, class F = typename SlotType<S>::type>
struct Probe;

// Splits the slot's function pointer type into its result and parameters, so the probe has the
// exact signature of the slot. Its record is static, as a plain function pointer carries no
// object. Each slot has a record of its own, but it outlasts a test, so tests reset the parts they
// check.
template <unsigned S, class R, class... A>
struct Probe<S, R (*)(A...)> {
  typedef std::tuple<A...> Args;
  // A variable cannot have type void, so int takes its place for slots without a result.
  typedef std::conditional_t<std::is_void_v<R>, int, R> Result;
  static inline Args args{};
  static inline Result result{};
  static inline int calls = 0;
  static R function(A... a) {
    args = Args(a...);
    ++calls;
    // Decided at compile time, so for a void slot the return statement is dropped and does not
    // have to compile.
    if constexpr (!std::is_void_v<R>) return result;
  }
};

// Restores the debug switch a test turns on.
struct DebugSwitchGuard {
  // Read when the guard is constructed, so the guard must be declared before the test changes the
  // switch.
  bool saved = Config::enableDebug;
  ~DebugSwitchGuard() { Config::enableDebug = saved; }
};

// A current context on the recording fake driver; the test decides whether
// its debug layer is on.
class DebugLayer : public testing::Test {
 protected:
  // The order of these three members matters. The context is built with the fake driver in place,
  // then made current. On destruction the thread gets its former context back first, then the
  // context goes, and the fake goes last.
  TestSupport::ScopedFakeDriver fake;
  std::unique_ptr<ZorvelContext> ctx = std::make_unique<ZorvelContext>();
  ScopedCurrent current{ctx.get()};

  DispatchTableGL& front() { return *ctx->dispatcher.front(); }
  DispatchTableGL& debugTable() { return ctx->dispatcher.debug; }

  // The two units are compared as indices counted from GL_TEXTURE0, not as enums. The assertion on
  // the state's pointer leaves this helper before it can be followed, but does not end the calling
  // test.
  void expectState(GLenum matrixMode, std::uint32_t active, std::uint32_t clientActive) {
    ASSERT_NE(ctx->debugInfo, nullptr);
    EXPECT_EQ(ctx->debugInfo->matrixMode.value, matrixMode);
    EXPECT_EQ(ctx->debugInfo->activeTextureIndex, active);
    EXPECT_EQ(ctx->debugInfo->clientActiveTextureIndex, clientActive);
  }

  // Counts calls that reached the fake's own functions. A function a test has replaced with a
  // probe keeps its own record instead.
  static int driverCalls(const char* name) {
    const auto& log = TestSupport::callLog();
    return static_cast<int>(std::count(log.begin(), log.end(), name));
  }

  // The five recording slots all take one GLenum.
  void callEnumSlot(unsigned slot, GLenum value) { front().call<Proc::glActiveTexture>(&front().slots[slot])(value); }
};

TEST_F(DebugLayer, IsOffByDefaultAndCallsPassItBy) {
  EXPECT_FALSE(Config::enableDebug);
  EXPECT_FALSE(Debug::isLayerEnabled(ctx.get()));
  // The state is absent until the layer is switched on, and the call further down must not create
  // it either.
  EXPECT_EQ(ctx->debugInfo, nullptr);
  // Filled all the same, ready to take effect when switched on.
  EXPECT_EQ(debugTable().get<Slot::glMatrixMode>(), &debug_glMatrixMode);

  EXPECT_NE(front().call<Slot::glActiveTexture>(), &debug_glActiveTexture);
  front().call<Slot::glActiveTexture>()(GL_TEXTURE2);
  EXPECT_EQ(driverCalls("glActiveTexture"), 1);
  EXPECT_EQ(ctx->debugInfo, nullptr);
}

// Does not use the fixture, whose context is already built when a test body starts, too late for a
// switch that is read during construction.
TEST(DebugSwitch, OnAtConstructionCreatesTheStateWithTheTable) {
  TestSupport::ScopedFakeDriver fake;
  DebugSwitchGuard guard;
  Config::enableDebug = true;
  auto ctx = std::make_unique<ZorvelContext>();
  EXPECT_TRUE(Debug::isLayerEnabled(ctx.get()));
  ASSERT_NE(ctx->debugInfo, nullptr);
  // The starting values match GL's own: the modelview matrix mode and texture unit 0.
  EXPECT_EQ(ctx->debugInfo->matrixMode.value, static_cast<GLenum>(GL_MODELVIEW));
  EXPECT_EQ(ctx->debugInfo->activeTextureIndex, 0u);
  EXPECT_EQ(ctx->debugInfo->clientActiveTextureIndex, 0u);
  EXPECT_TRUE(ctx->debugInfo->textureObjects.empty());
  EXPECT_TRUE(ctx->debugInfo->bufferObjects.empty());

  // The switch is read at construction only.
  Config::enableDebug = false;
  EXPECT_TRUE(Debug::isLayerEnabled(ctx.get()));
  // The temporary context lives until the end of the full expression, so it is still there while
  // the layer is queried.
  EXPECT_FALSE(Debug::isLayerEnabled(std::make_unique<ZorvelContext>().get()));
}

TEST(DebugSwitch, WithoutAContextChangesNothing) {
  EXPECT_FALSE(Debug::enableLayer(nullptr));
  Debug::disableLayer(nullptr);
  EXPECT_FALSE(Debug::isLayerEnabled(nullptr));
}

TEST_F(DebugLayer, EnablingCreatesTheStateAndRecordsTheActiveUnit) {
  typedef Probe<Slot::glActiveTexture> DriverActiveTexture;
  // The context was built before this assignment. The check on the arguments at the end holds only
  // if the driver path finds the function in the fake at the time of the call.
  fake.es2.glActiveTexture = &DriverActiveTexture::function;
  // Clears what an earlier test may have left, so the arguments compared below come from this
  // test's call.
  DriverActiveTexture::args = {};

  EXPECT_TRUE(Debug::enableLayer(ctx.get()));
  EXPECT_TRUE(Debug::isLayerEnabled(ctx.get()));
  expectState(GL_MODELVIEW, 0, 0);

  auto activeTexture = front().call<Slot::glActiveTexture>();
  EXPECT_EQ(activeTexture, &debug_glActiveTexture);
  activeTexture(GL_TEXTURE2);
  // GL_TEXTURE2 is recorded as index 2, while the driver must receive the enum itself.
  expectState(GL_MODELVIEW, 2, 0);
  EXPECT_EQ(DriverActiveTexture::args, std::make_tuple(GLenum(GL_TEXTURE2)));
}

TEST_F(DebugLayer, EnablingTwiceKeepsTheState) {
  ASSERT_TRUE(Debug::enableLayer(ctx.get()));
  // Kept to compare identity. A second enabling that made a new state would change the pointer and
  // put unit 7 back to 0.
  DebugInfo* first = ctx->debugInfo;
  callEnumSlot(Slot::glActiveTexture, GL_TEXTURE7);
  ASSERT_TRUE(Debug::enableLayer(ctx.get()));
  EXPECT_EQ(ctx->debugInfo, first);
  expectState(GL_MODELVIEW, 7, 0);
}

// Each recording forwarder writes its own field, unchecked and wrapping
// below GL_TEXTURE0, and passes its argument on to its own slot unchanged.
unsigned forwardedSlot;
// Variables of the file, since the functions placed in the table are plain pointers and cannot
// capture anything.
GLenum forwardedValue;
// One instance per slot, so a forwarder that passes its call to the core slot instead of the ARB
// one, or the reverse, leaves the wrong number behind.
template <unsigned S>
void noteForwarded(GLenum value) {
  forwardedSlot = S;
  forwardedValue = value;
}

TEST_F(DebugLayer, RecordingForwardersNoteTheirValueAndPassItOn) {
  DispatchTableGL& emulation = ctx->dispatcher.emulation;
  emulation.set<Slot::glMatrixMode>(&noteForwarded<Slot::glMatrixMode>);
  emulation.set<Slot::glActiveTexture>(&noteForwarded<Slot::glActiveTexture>);
  emulation.set<Slot::glClientActiveTexture>(&noteForwarded<Slot::glClientActiveTexture>);
  emulation.set<Slot::glActiveTextureARB>(&noteForwarded<Slot::glActiveTextureARB>);
  emulation.set<Slot::glClientActiveTextureARB>(&noteForwarded<Slot::glClientActiveTextureARB>);

  // Each row gives a slot, its argument and the full state expected afterwards, so a write to a
  // wrong field shows too. GL_TEXTURE0 is 0x84C0: 0x84E8 gives index 40, 0x84BF wraps to
  // 0xFFFFFFFF, and 0 gives 0xFFFF7B40.
  const struct {
    unsigned slot;
    GLenum value;
    GLenum matrixMode;
    std::uint32_t active, clientActive;
  } cases[] = {
      {Slot::glMatrixMode, GL_PROJECTION, GL_PROJECTION, 0, 0},
      {Slot::glMatrixMode, GL_TEXTURE, GL_TEXTURE, 0, 0},
      {Slot::glMatrixMode, 0xBEEF, 0xBEEF, 0, 0},
      {Slot::glActiveTexture, GL_TEXTURE0, GL_MODELVIEW, 0, 0},
      {Slot::glActiveTexture, GL_TEXTURE31, GL_MODELVIEW, 31, 0},
      {Slot::glActiveTexture, 0x84E8, GL_MODELVIEW, 40, 0},
      {Slot::glActiveTexture, 0x84BF, GL_MODELVIEW, 0xFFFFFFFFu, 0},
      {Slot::glActiveTextureARB, GL_TEXTURE3, GL_MODELVIEW, 3, 0},
      {Slot::glClientActiveTexture, GL_TEXTURE0 + 3, GL_MODELVIEW, 0, 3},
      {Slot::glClientActiveTexture, 0x84BF, GL_MODELVIEW, 0, 0xFFFFFFFFu},
      {Slot::glClientActiveTexture, 0, GL_MODELVIEW, 0, 0xFFFF7B40u},
      {Slot::glClientActiveTextureARB, GL_TEXTURE5, GL_MODELVIEW, 0, 5},
  };
  ASSERT_TRUE(Debug::enableLayer(ctx.get()));
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << slotName[c.slot] << "(0x" << std::hex << c.value << ")");
    // A fresh state for each row, so that a value recorded by the previous row can neither satisfy
    // nor spoil this one.
    ctx->debugInfo = new DebugInfo;
    ctx->debugInfo->Init(ctx.get());
    // No slot has this number, so a call that does not arrive is told apart from one that repeats
    // the previous row's slot.
    forwardedSlot = ~0u;
    callEnumSlot(c.slot, c.value);
    expectState(c.matrixMode, c.active, c.clientActive);
    EXPECT_EQ(forwardedSlot, c.slot);
    EXPECT_EQ(forwardedValue, c.value);
  }
}

TEST_F(DebugLayer, CoreAndArbFormsWriteTheSameField) {
  ASSERT_TRUE(Debug::enableLayer(ctx.get()));
  // The client unit becomes 6, and the active unit goes from 1 to 3 through the ARB form, giving 3
  // and 6. The last call then lowers the client unit to 2 and must leave the active unit at 3.
  callEnumSlot(Slot::glClientActiveTexture, GL_TEXTURE6);
  callEnumSlot(Slot::glActiveTexture, GL_TEXTURE1);
  callEnumSlot(Slot::glActiveTextureARB, GL_TEXTURE3);
  expectState(GL_MODELVIEW, 3, 6);
  callEnumSlot(Slot::glClientActiveTextureARB, GL_TEXTURE2);
  expectState(GL_MODELVIEW, 3, 2);
}

TEST_F(DebugLayer, ADisableEnableCycleKeepsTheStateAndRecordsNothingMeanwhile) {
  ASSERT_TRUE(Debug::enableLayer(ctx.get()));
  callEnumSlot(Slot::glActiveTexture, GL_TEXTURE4);
  callEnumSlot(Slot::glMatrixMode, GL_TEXTURE);
  DebugInfo* state = ctx->debugInfo;

  Debug::disableLayer(ctx.get());
  EXPECT_FALSE(Debug::isLayerEnabled(ctx.get()));
  EXPECT_EQ(ctx->debugInfo, state);
  // The call made while the layer was on also reached the driver; without this the count below
  // would be 2.
  TestSupport::callLog().clear();
  callEnumSlot(Slot::glActiveTexture, GL_TEXTURE5);
  callEnumSlot(Slot::glMatrixMode, GL_PROJECTION);
  EXPECT_EQ(driverCalls("glActiveTexture"), 1);
  // The driver has been given unit 5, but the record stays at 4 because the forwarder was
  // bypassed.
  expectState(GL_TEXTURE, 4, 0);

  ASSERT_TRUE(Debug::enableLayer(ctx.get()));
  EXPECT_EQ(ctx->debugInfo, state);
  // Switching on again does not catch up with what was missed; the record stays behind until the
  // next recorded call sets it.
  expectState(GL_TEXTURE, 4, 0);
  callEnumSlot(Slot::glActiveTexture, GL_TEXTURE5);
  expectState(GL_TEXTURE, 5, 0);
}

TEST_F(DebugLayer, ATableSwitchedOnWithoutStateStillPassesCallsOn) {
  // The dispatcher's own switch bypasses the debug switch and its state.
  Dispatcher::enable(debugTable());
  ASSERT_EQ(ctx->debugInfo, nullptr);
  // Here the recording forwarders run with a null state, so they have to test for it before
  // writing and still pass the call on.
  callEnumSlot(Slot::glActiveTexture, GL_TEXTURE2);
  callEnumSlot(Slot::glMatrixMode, GL_TEXTURE);
  EXPECT_EQ(driverCalls("glActiveTexture"), 1);
  EXPECT_EQ(ctx->debugInfo, nullptr);
}

// Calls slot S through the front of the chain, checks that the debug
// forwarder answered and that the next layer saw exactly the arguments once,
// and returns the result.
template <unsigned S, class... A>
auto callThroughDebug(ZorvelContext& ctx, A... a) {
  // The probe sits in the emulation table, directly behind the debug one, so neither the logging
  // layer nor the driver sees the call. The result is left as set, because expectResult chooses it
  // before calling this.
  typedef Probe<S> P;
  ctx.dispatcher.emulation.set<S>(&P::function);
  P::calls = 0;
  P::args = typename P::Args();
  auto function = ctx.dispatcher.front()->call<S>();
  EXPECT_EQ(function, ctx.dispatcher.debug.get<S>()) << slotName[S];
  auto expectArrived = [&] {
    EXPECT_EQ(P::calls, 1) << slotName[S];
    // The expected tuple is built with the slot's own parameter types, so a plain literal in a
    // test is converted just as it is in the call.
    EXPECT_EQ(P::args, typename P::Args(a...)) << slotName[S];
  };
  // A void result cannot be held in a variable, so the two kinds of slot take separate branches.
  // In the other branch the checks must run before the return.
  if constexpr (std::is_void_v<decltype(function(a...))>) {
    function(a...);
    expectArrived();
  } else {
    auto result = function(a...);
    expectArrived();
    return result;
  }
}

template <unsigned S, class R, class... A>
void expectResult(ZorvelContext& ctx, R result, A... a) {
  Probe<S>::result = result;
  EXPECT_EQ(callThroughDebug<S>(ctx, a...), result) << slotName[S];
}

TEST_F(DebugLayer, ArgumentsOfEveryWidthArriveUnchanged) {
  // The values are picked so that a change in transit shows: the limits of narrow signed types,
  // 64-bit values with their upper half in use, and long lists of distinct numbers in which two
  // swapped arguments would differ.
  ASSERT_TRUE(Debug::enableLayer(ctx.get()));
  const double tiny = std::numeric_limits<double>::denorm_min();
  // The calls pass the address, and it is the address that is compared. Being static, it stays
  // valid in the probe's record after the test.
  static const GLdouble points[4] = {};
  callThroughDebug<Slot::glColor3b>(*ctx, GLbyte(-128), GLbyte(127), GLbyte(-1));
  callThroughDebug<Slot::glGlobalAlphaFactorbSUN>(*ctx, GLbyte(-128));
  callThroughDebug<Slot::glGlobalAlphaFactorusSUN>(*ctx, GLushort(65535));
  callThroughDebug<Slot::glVertexStream4sATI>(*ctx, GLenum(GL_VERTEX_STREAM1_ATI), GLshort(-32768), GLshort(32767),
                                              GLshort(-1), GLshort(1));
  // The value 0xFF is neither GL_TRUE nor GL_FALSE, so a forwarder that reduced booleans to 0 or 1
  // would be noticed.
  callThroughDebug<Slot::glTextureColorMaskSGIS>(*ctx, GLboolean(GL_TRUE), GLboolean(GL_FALSE), GLboolean(0xFF),
                                                 GLboolean(GL_TRUE));
  callThroughDebug<Slot::glWaitSync>(*ctx, reinterpret_cast<GLsync>(0x7FFF0000DEADBEEFull), GLbitfield(0),
                                     GLuint64(0xFEDCBA9876543210ull));
  callThroughDebug<Slot::glProgramUniform4ui64NV>(*ctx, 7u, -1, 0xFFFFFFFFFFFFFFFFull, 0x8000000000000000ull,
                                                  0x0000000100000000ull, 1ull);
  callThroughDebug<Slot::glFrustum>(*ctx, -1e300, 1e-300, tiny, -0.0, 3.141592653589793, 2.0);
  callThroughDebug<Slot::glVertexStream4dATI>(*ctx, GLenum(GL_VERTEX_STREAM2_ATI), 0.1, -0.2, 1e308, -tiny);
  callThroughDebug<Slot::glMap2d>(*ctx, GLenum(GL_MAP2_VERTEX_3), 0.25, 0.75, 3, 2, -0.5, 0.5, 6, 2, points);
  callThroughDebug<Slot::glColorFragmentOp3ATI>(*ctx, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u,
                                                0xFFFFFFFFu);
  callThroughDebug<Slot::glCopyImageSubDataNV>(*ctx, 1u, 2u, 3, 4, 5, 6, 7u, 8u, 9, 10, 11, 12, 13, 14, -15);
  // Fifteen floats are more than common calling conventions pass in registers, so the later ones
  // travel on the stack.
  callThroughDebug<Slot::glTexCoord4fColor4fNormal3fVertex4fSUN>(*ctx, 1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f,
                                                                 10.f, 11.f, 12.f, 13.f, 14.f, -15.5f);
  callThroughDebug<Slot::glDeformationMap3dSGIX>(*ctx, GLenum(GL_GEOMETRY_DEFORMATION_SGIX), 0.5, 1.5, 1, 2, 2.5,
                                                 3.5, 3, 4, 4.5, 5.5, 5, 6, points);
  callThroughDebug<Slot::glTexturePageCommitmentEXT>(*ctx, 1u, 2, 3, 4, 5, 6, 7, 8, GLboolean(GL_TRUE));
  callThroughDebug<Slot::glLogMessageCallbackZORVEL>(*ctx, GLLOGPROCZORVEL(nullptr));
}

TEST_F(DebugLayer, ResultsComeBackUnchanged) {
  ASSERT_TRUE(Debug::enableLayer(ctx.get()));
  static const GLchar name[] = "colour";
  // The upper 32 bits are in use, so a result cut to an int on the way back would not compare
  // equal.
  expectResult<Slot::glGetTextureHandleARB>(*ctx, GLuint64(0xFEDCBA9876543210ull), 3u);
  expectResult<Slot::glGetTextureHandleNV>(*ctx, GLuint64(0x8000000000000001ull), 4u);
  expectResult<Slot::glClientWaitSync>(*ctx, GLenum(GL_CONDITION_SATISFIED),
                                       reinterpret_cast<GLsync>(0x1234567890ull), GLbitfield(1),
                                       GLuint64(0xFFFFFFFFFFFFFFFFull));
  expectResult<Slot::glFenceSync>(*ctx, reinterpret_cast<GLsync>(0x7FFFFFFFFFF0ull),
                                  GLenum(GL_SYNC_GPU_COMMANDS_COMPLETE), GLbitfield(0));
  // The lower half has its top bit clear, so a pointer cut to 32 bits and then sign-extended would
  // not give this address back.
  expectResult<Slot::glMapBufferARB>(*ctx, reinterpret_cast<void*>(0xFFFFFFFF00001000ull), GLenum(GL_ARRAY_BUFFER),
                                     GLenum(GL_READ_WRITE));
  expectResult<Slot::glGetUniformLocationARB>(*ctx, GLint(-1), GLhandleARB(9), name);
  expectResult<Slot::glIsSampler>(*ctx, GLboolean(GL_TRUE), 5u);
  expectResult<Slot::glGetPathLengthNV>(*ctx, GLfloat(1.5e-38f), 1u, 0, 8);
  expectResult<Slot::glPollAsyncSGIX>(*ctx, GLint(-7), static_cast<GLuint*>(nullptr));
  expectResult<Slot::glCheckFramebufferStatusOES>(*ctx, GLenum(GL_FRAMEBUFFER_COMPLETE), GLenum(GL_FRAMEBUFFER));
}

TEST_F(DebugLayer, ReachesTheDriverWithTheArgumentsAndItsResult) {
  typedef Probe<Slot::glTexImage2D> TexImage;
  typedef Probe<Slot::glGetError> GetError;
  // Unlike the tests above, the probes stand in the fake driver itself, so the call has to pass
  // through the complete chain.
  fake.es2.glTexImage2D = &TexImage::function;
  fake.es2.glGetError = &GetError::function;
  GetError::result = GL_INVALID_ENUM;
  TexImage::calls = 0;
  ASSERT_TRUE(Debug::enableLayer(ctx.get()));
  static const GLubyte pixels[4] = {};

  auto texImage = front().call<Slot::glTexImage2D>();
  EXPECT_EQ(texImage, &debug_glTexImage2D);
  texImage(GL_TEXTURE_2D, 3, GL_RGBA, 640, 480, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  EXPECT_EQ(TexImage::calls, 1);
  EXPECT_EQ(TexImage::args, TexImage::Args(GL_TEXTURE_2D, 3, GL_RGBA, 640, 480, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels));
  EXPECT_EQ(front().call<Slot::glGetError>()(), static_cast<GLenum>(GL_INVALID_ENUM));
}

// Whichever of the emulation, logging and driver layers is the first that is
// both enabled and fills the slot answers the forwarder; without one the call
// ends at the slot's typed no-op.
template <int Layer>
GLuint64 layerHandle(GLuint) {
  // Above 32 bits and different for each layer, so the answer names the layer, and differs from
  // the 0 returned when no layer takes the call.
  return 0x100000000ull + Layer;
}

TEST_F(DebugLayer, ForwardersContinueAtTheFirstEnabledFilledLayerBehind) {
  ASSERT_TRUE(Debug::enableLayer(ctx.get()));
  DispatchTableGL* behind[3] = {&ctx->dispatcher.emulation, &ctx->dispatcher.logging, &ctx->dispatcher.driver};
  const Proc::glGetTextureHandleARB marks[3] = {&layerHandle<0>, &layerHandle<1>, &layerHandle<2>};
  // Both numbers are bit masks over the three layers, bit 0 for emulation, bit 1 for logging and
  // bit 2 for the driver, which gives 64 combinations.
  for (unsigned enabled = 0; enabled < 8; ++enabled) {
    for (unsigned filled = 0; filled < 8; ++filled) {
      SCOPED_TRACE(testing::Message() << "enabled " << enabled << " filled " << filled);
      GLuint64 expected = 0;
      // Goes from the back of the chain to the front, so the frontmost layer that qualifies is the
      // last to set the expected value. With enabled 6 and filled 5 the masks share just bit 2, so
      // the driver answers with 0x100000002.
      for (int i = 2; i >= 0; --i) {
        behind[i]->enabled = enabled & (1u << i);
        behind[i]->set<Slot::glGetTextureHandleARB>((filled & (1u << i)) ? marks[i] : nullptr);
        if (enabled & filled & (1u << i)) expected = 0x100000000ull + i;
      }
      EXPECT_EQ(front().call<Slot::glGetTextureHandleARB>()(1), expected);
    }
  }
}

// Every one of the 2,800 forwarders passes its call on to its own slot.
TEST_F(DebugLayer, EveryForwarderPassesItsCallToItsOwnSlot) {
  ASSERT_TRUE(Debug::enableLayer(ctx.get()));
  // Gives each slot behind the debug table a function that notes its slot number, so a forwarder
  // wired to a neighbouring slot is found whatever its signature.
  TestSupport::fillWithSlotNoters(ctx->dispatcher.emulation);
  for (unsigned s = 0; s < Slot::Count; ++s) {
    // Reset before each call, so a forwarder that drops its call fails instead of passing on an
    // old number.
    TestSupport::notedSlot() = ~0u;
    TestSupport::callWithZeros(front(), s);
    ASSERT_EQ(TestSupport::notedSlot(), s) << slotName[s];
  }
  // The emulation table answered the calls, so none may have gone on to the fake driver.
  EXPECT_TRUE(TestSupport::callLog().empty());
}

TEST(DebugEnum, HoldsOneValue) {
  Enum e;
  EXPECT_EQ(e.value, 0u);
  Enum f(GL_TEXTURE);
  EXPECT_EQ(f.value, static_cast<GLenum>(GL_TEXTURE));
  e = f;
  EXPECT_EQ(e.value, static_cast<GLenum>(GL_TEXTURE));
  // Assigning a plain number must return the object itself, which comparing the addresses shows; a
  // returned copy would have no such address.
  EXPECT_EQ(&(e = 0xFFFFFFFFu), &e);
  EXPECT_EQ(e.value, 0xFFFFFFFFu);
}

}  // namespace
}  // namespace Zorvel
