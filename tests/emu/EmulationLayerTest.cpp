// The emulation layer as a whole: what passes through untouched, what the
// emulators receive, what holds for every routed function, and the guard.
#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>

#include "EmulationSupport.h"
#include "FakeES2.h"
#include "info/token.h"

namespace Zorvel {
namespace {

using TestSupport::argumentText;
using TestSupport::callLog;
using TestSupport::FakeReply;

constexpr auto kCompat = TestSupport::Profile::compatibility;
constexpr auto kCore = TestSupport::Profile::core;
constexpr auto kES2 = TestSupport::Profile::es2;

class EmulationLayer : public TestSupport::EmulationTest {};

TEST_F(EmulationLayer, WithoutEmulatorsEveryRoutedCallPassesOnUnchanged) {
  for (int level : {Emu::topLevel, 0}) {
    ctx->interceptLevel = level;
    for (const TestSupport::SampleCall& call : TestSupport::sampleCalls()) {
      callLog().clear();
      const std::string expected = call.issue(front());
      EXPECT_EQ(callLog(), std::vector<std::string>{expected}) << "level " << level;
      EXPECT_EQ(ctx->interceptLevel, level);
    }
  }
  EXPECT_TRUE(TestSupport::capturedWarnings().empty());
}

TEST_F(EmulationLayer, WithoutEmulatorsAnES2DriverGetsTheSingleFormsAndNoUnknownCapability) {
  profile(kES2);
  // The sample arguments: 0.5 and 1.5 for doubles, 10 for the first integer.
  const std::map<std::string, std::vector<std::string>> differing = {
      {"glClearDepth", {"glClearDepthf(0.5)"}},
      {"glDepthRange", {"glDepthRangef(0.5, 1.5)"}},
      {"glEnable", {}},
      {"glDisable", {}},
      {"glIsEnabled", {}},
      {"glBindTexture", {}},
      {"glBindTextureEXT", {}},
      {"glTexSubImage2D", {}},
      {"glDrawArraysEXT", {"glDrawArrays(10, 11, 12)"}},
  };
  // The generic attribute setters the driver lacks go on as the float form
  // (their converted vectors live elsewhere, so only the names are compared).
  const std::regex lacking("glVertexAttrib([1-4])N?(d|s|b|i|ub|us)(v?)");
  for (int level : {Emu::topLevel, 0}) {
    ctx->interceptLevel = level;
    for (const TestSupport::SampleCall& call : TestSupport::sampleCalls()) {
      callLog().clear();
      const std::string expected = call.issue(front());
      std::smatch form;
      const std::string name = slotName[call.slot];
      if (std::regex_match(name, form, lacking)) {
        EXPECT_EQ(TestSupport::withoutArguments(callLog()),
                  std::vector<std::string>{"glVertexAttrib" + form[1].str() + "f" + form[3].str()})
            << name;
        continue;
      }
      auto it = differing.find(name);
      EXPECT_EQ(callLog(), it == differing.end() ? std::vector<std::string>{expected} : it->second)
          << name << " at level " << level;
    }
  }
  std::vector<std::string> refused;
  for (int pass = 0; pass < 2; ++pass)
    for (const char* name :
         {"glDisable", "glEnable", "glIsEnabled", "glBindTexture", "glTexSubImage2D", "glBindTextureEXT"})
      refused.push_back(std::string(name) + " does not support " + Token::GLenumToString(10) + " for ES 2.0.");
  EXPECT_EQ(TestSupport::capturedWarnings(), refused);
}

// With every emulator present and every operation declining, each call walks
// the longest road: each operation runs at most once, at most one call goes on
// (the ARB queries of a handle ask glIsProgram first), and the level is back
// where it was.
TEST_F(EmulationLayer, EveryOperationRunsAtMostOnceAndOneCallAtMostGoesOn) {
  present(TestSupport::allKinds());
  for (auto p : {kCompat, kCore, kES2}) {
    profile(p);
    for (const TestSupport::SampleCall& call : TestSupport::sampleCalls()) {
      callLog().clear();
      call.issue(front());
      const std::vector<std::string> lines = callLog();
      std::set<std::string> distinct(lines.begin(), lines.end());
      EXPECT_EQ(distinct.size(), lines.size()) << slotName[call.slot];
      const auto passed = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.substr(0, line.find('(')).find('.') == std::string::npos;
      });
      const bool asksFirst = call.slot == Slot::glGetInfoLogARB || call.slot == Slot::glGetObjectParameterivARB;
      EXPECT_LE(passed, asksFirst ? 2 : 1) << slotName[call.slot];
      EXPECT_EQ(ctx->interceptLevel, Emu::topLevel) << slotName[call.slot];
    }
  }
}

// The one test of the present emulators only saves work: for every routed
// call, with each emulator alone and with none, the road (the operations and
// levels, the calls passed on) is the one the function takes when that test
// lets everything through to the emulators' own presence tests. Arguments
// are left out: the converted vectors of a call live on its own stack.
TEST_F(EmulationLayer, ThePresenceTestPassesOverOnlyAbsentEmulators) {
  auto road = [&](const TestSupport::SampleCall& call, bool everyBit) {
    const std::uint32_t kept = ctx->emulatorsPresent;
    if (everyBit) ctx->emulatorsPresent = ~0u;
    callLog().clear();
    call.issue(front());
    ctx->emulatorsPresent = kept;
    return TestSupport::withoutArguments(callLog());
  };
  std::vector<std::string> alone = {""};
  alone.insert(alone.end(), TestSupport::allKinds().begin(), TestSupport::allKinds().end());
  for (auto p : {kCompat, kES2}) {
    profile(p);
    for (const std::string& kind : alone) {
      if (!kind.empty()) present({kind});
      for (const TestSupport::SampleCall& call : TestSupport::sampleCalls())
        EXPECT_EQ(road(call, false), road(call, true)) << slotName[call.slot] << " with " << kind;
      if (!kind.empty()) TestSupport::makeAbsent(*ctx, kind);
      EXPECT_EQ(ctx->emulatorsPresent, 0u) << kind;
    }
  }
}

// What the emulators receive: the arguments as the call gave them, and the
// values the routing adds.
struct ArgumentCase {
  const char* title;
  std::vector<std::string> present;
  TestSupport::Profile profile;
  std::vector<std::pair<std::string, FakeReply>> replies;
  std::vector<std::string> (*call)(DispatchTableGL& front);
};

// An attribute call's operation runs at the caller's level (16): it raises
// the level only to draw a full batch. It cannot forget to: the token it gets
// gives the context only as constant, through which no GL call of the layer
// can be issued; the Enter it opens from the token gives the context that can.
template <class Context, class = void>
struct CallsOwnFunction : std::false_type {};
template <class Context>
struct CallsOwnFunction<Context, std::void_t<decltype(Emu::ownFunction<Slot::glDrawArrays>(std::declval<Context>()))>>
    : std::true_type {};
template <class Context, class = void>
struct CallsThroughEmulation : std::false_type {};
template <class Context>
struct CallsThroughEmulation<
    Context, std::void_t<decltype(Emu::throughEmulation<Slot::glDrawArrays>(std::declval<Context>()))>>
    : std::true_type {};
template <class Context, class = void>
struct PassesOn : std::false_type {};
template <class Context>
struct PassesOn<Context, std::void_t<decltype(Emu::nextLayer<Slot::glDrawArrays>(std::declval<Context>()))>>
    : std::true_type {};
using TokenContext = decltype(std::declval<const Emu::Unentered&>().context());
using EnteredContext = decltype(std::declval<const Emu::Enter&>().context());
static_assert(!CallsOwnFunction<TokenContext>::value && !CallsThroughEmulation<TokenContext>::value &&
                  !PassesOn<TokenContext>::value,
              "an operation entered unraised issues no GL call before it enters");
static_assert(CallsOwnFunction<EnteredContext>::value && CallsThroughEmulation<EnteredContext>::value &&
                  PassesOn<EnteredContext>::value,
              "the entered context issues calls");

const ArgumentCase kArguments[] = {
    {"a signed byte colour keeps its value and gets the three-component fill", {"Iff"}, kES2, {},
     [](DispatchTableGL& f) {
       f.call<Slot::glColor3b>()(-128, 0, 127);
       return std::vector<std::string>{"Iff.FixedAttrN3b@16(3, -1, -128, 0, 127, 1)"};
     }},
    {"an unsigned short colour", {"Iff"}, kES2, {},
     [](DispatchTableGL& f) {
       f.call<Slot::glColor4us>()(65535, 0, 0, 32768);
       return std::vector<std::string>{"Iff.FixedAttrN4us@16(3, -1, 65535, 0, 0, 32768)"};
     }},
    {"a float colour", {"Iff"}, kES2, {},
     [](DispatchTableGL& f) {
       f.call<Slot::glColor3f>()(0.7f, 0.8f, 0.3f);
       return std::vector<std::string>{"Iff.FixedAttr3f@16(3, -1, 0.7, 0.8, 0.3, 1)"};
     }},
    {"a colour vector is handed on unread", {"Iff"}, kES2, {},
     [](DispatchTableGL& f) {
       static const GLfloat v[3] = {1, 2, 3};
       f.call<Slot::glColor3fv>()(v);
       return std::vector<std::string>{"Iff.FixedAttr3fv@16(3, -1, " + argumentText(&v[0]) + ")"};
     }},
    {"a short normal", {"Iff"}, kES2, {},
     [](DispatchTableGL& f) {
       f.call<Slot::glNormal3s>()(0, 0, 32767);
       return std::vector<std::string>{"Iff.FixedAttrN3s@16(2, -1, 0, 0, 32767, 1)"};
     }},
    {"a short vertex is not normalised", {"Iff"}, kES2, {},
     [](DispatchTableGL& f) {
       f.call<Slot::glVertex3s>()(1, 2, 3);
       return std::vector<std::string>{"Iff.FixedAttr3s@16(0, -1, 1, 2, 3, 1)"};
     }},
    {"a two-component vertex fills z and w", {"Iff"}, kES2, {},
     [](DispatchTableGL& f) {
       f.call<Slot::glVertex2f>()(0.5f, -0.5f);
       return std::vector<std::string>{"Iff.FixedAttr2f@16(0, -1, 0.5, -0.5, 0, 1)"};
     }},
    {"a one-component texture coordinate, of unit 0", {"Iff"}, kES2, {},
     [](DispatchTableGL& f) {
       f.call<Slot::glTexCoord1d>()(0.5);
       return std::vector<std::string>{"Iff.FixedAttr1d@16(7, 0, 0.5, 0, 0, 1)"};
     }},
    {"a two-coordinate raster position gets z = 0", {"Iff"}, kES2, {},
     [](DispatchTableGL& f) {
       f.call<Slot::glRasterPos2i>()(10, 20);
       return std::vector<std::string>{"Iff.RasterPositioni@6(10, 20, 0)"};
     }},
    {"a vector rectangle hands both corners on", {"Rect"}, kES2, {},
     [](DispatchTableGL& f) {
       static const GLshort a[2] = {1, 2}, b[2] = {3, 4};
       f.call<Slot::glRectsv>()(a, b);
       return std::vector<std::string>{"Rect.Rectsv@7(" + argumentText(&a[0]) + ", " + argumentText(&b[0]) + ")"};
     }},
    {"the depth range in single precision for the emulator and the ES 2.0 driver", {"Ppa", "Iff"}, kES2, {},
     [](DispatchTableGL& f) {
       f.call<Slot::glDepthRange>()(0.25, 1.0);
       return std::vector<std::string>{"Ppa.DepthRange@13(0.25, 1)", "Iff.DepthRange@6(0.25, 1)",
                                       "glDepthRangef(0.25, 1)"};
     }},
    {"a compatibility driver gets the double clear depth", {}, kCompat, {},
     [](DispatchTableGL& f) {
       f.call<Slot::glClearDepth>()(0.5);
       return std::vector<std::string>{"glClearDepth(0.5)"};
     }},
    {"GL_CLAMP replaced by the filter goes on as a float", {"Filt"}, kES2,
     {{"Filt.FilterTexParameter", FakeReply{1, true, GL_CLAMP_TO_EDGE}}},
     [](DispatchTableGL& f) {
       f.call<Slot::glTexParameteri>()(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
       return std::vector<std::string>{"Filt.TexParameter@0(3553, 10242)",
                                       "Filt.FilterTexParameter@0(3553, 10242, 10496, 0)", "glTexParameterf(3553, 10242, 33071)"};
     }},
    {"an array texture parameter is judged by its first value", {"Filt"}, kES2, {},
     [](DispatchTableGL& f) {
       static const GLint wrap[1] = {GL_REPEAT};
       f.call<Slot::glTexParameteriv>()(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
       return std::vector<std::string>{"Filt.TexParameter@0(3553, 10243)",
                                       "Filt.FilterTexParameter@0(3553, 10243, 10497, 0)",
                                       "glTexParameteriv(3553, 10243, " + argumentText(&wrap[0]) + ")"};
     }},
};

void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.title; }

class Arguments : public TestSupport::EmulationTest, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(Arguments, ReachTheEmulatorsAsTheRoutingGivesThem) {
  const ArgumentCase& c = GetParam();
  present(c.present);
  profile(c.profile);
  for (const auto& [op, reply] : c.replies) TestSupport::setReply(op, reply);
  const std::vector<std::string> expected = c.call(front());
  EXPECT_EQ(callLog(), expected);
}

INSTANTIATE_TEST_SUITE_P(EmulationLayer, Arguments, ::testing::ValuesIn(kArguments),
                         [](const ::testing::TestParamInfo<ArgumentCase>& info) {
                           return "case" + std::to_string(info.index);
                         });

void throwing(ZorvelContext*, GLenum) { throw std::runtime_error("emulator failed"); }

TEST_F(EmulationLayer, AnExceptionFromAnEmulatorLeavesTheLevelAsItWas) {
  present({"Ppa", "Iff"});
  Emu::iffOps.Begin = &throwing;
  EXPECT_THROW(front().call<Slot::glBegin>()(GL_QUADS), std::runtime_error);
  EXPECT_EQ(ctx->interceptLevel, Emu::topLevel);

  // Thrown from the inner pass of a re-issue.
  Emu::iffOps.ShadowEnable = [](ZorvelContext*, GLenum) -> bool { throw std::runtime_error("emulator failed"); };
  EXPECT_THROW(front().call<Slot::glEnable>()(GL_LIGHTING), std::runtime_error);
  EXPECT_EQ(ctx->interceptLevel, Emu::topLevel);
  EXPECT_EQ(TestSupport::withoutArguments(callLog()), std::vector<std::string>{"Ppa.Enable@13"});
}

TEST_F(EmulationLayer, AnEmulatorOperationLeftEmptyMakesTheEmulatorAbsentForIt) {
  present({"Ppa", "Ppca"});
  Emu::ppaOps.Enable = nullptr;
  front().call<Slot::glEnable>()(GL_BLEND);
  EXPECT_EQ(TestSupport::withoutArguments(callLog()),
            (std::vector<std::string>{"Ppca.VertexArrayEnable@12", "glEnable"}));
}

TEST_F(EmulationLayer, AReissueRunsTheEmulationFunctionEvenWithTheLayerSwitchedOff) {
  present({"Ppa"});
  Dispatcher::disable(ctx->dispatcher.emulation);
  Emu::ownFunction<Slot::glEnable>(ctx.get())(GL_BLEND);
  EXPECT_EQ(TestSupport::withoutArguments(callLog()), (std::vector<std::string>{"Ppa.Enable@13", "glEnable"}));
}

TEST_F(EmulationLayer, DirectSlotCallsNeverReachAnEmptySlot) {
  // glFlush has no emulation function.
  ASSERT_EQ(ctx->dispatcher.emulation.slots[Slot::glFlush], nullptr);
  auto flush = Emu::ownFunction<Slot::glFlush>(ctx.get());
  EXPECT_EQ(reinterpret_cast<GenericProc>(flush), endOfChain[Slot::glFlush]);
  flush();
  EXPECT_TRUE(callLog().empty());
  EXPECT_EQ(reinterpret_cast<GenericProc>(Emu::ownFunction<Slot::glDrawArrays>(ctx.get())),
            ctx->dispatcher.emulation.slots[Slot::glDrawArrays]);
  // Through the emulation table the call walks on to the next layer that has it.
  Emu::throughEmulation<Slot::glFlush>(ctx.get())();
  EXPECT_EQ(callLog(), std::vector<std::string>{"glFlush()"});
}

TEST_F(EmulationLayer, AReadBufferTheFilterAcceptsGoesOnAsGlReadBufferNVWhereTheDriverHasIt) {
  present({"Filt"});
  profile(kES2);
  ctx->contextInfo->gl_nv_read_buffer = true;
  front().call<Slot::glReadBuffer>()(GL_BACK);
  // Without the filter it goes on unchanged.
  ctx->emuFilt.reset();
  front().call<Slot::glReadBuffer>()(GL_BACK);
  EXPECT_EQ(TestSupport::withoutArguments(callLog()),
            (std::vector<std::string>{"Filt.ReadBuffer@0", "glReadBufferNV", "glReadBuffer"}));
}

TEST_F(EmulationLayer, WarningsOffDropsSilently) {
  present({"Filt"});
  profile(kES2);
  Logging::enableWarning = false;
  front().call<Slot::glAccum>()(GL_ACCUM, 1.0f);
  front().call<Slot::glEnable>()(GL_FOG);
  EXPECT_TRUE(callLog().empty());
  EXPECT_TRUE(TestSupport::capturedWarnings().empty());
  EXPECT_EQ(TestSupport::filterDrops(), 1);
}

// The real driver layer behind the emulation layer, with a recording fake
// published in place of Mesa.
TEST(EmulationOverTheDriver, PassesES2CallsToTheDriverAndRewritesForES2) {
  TestSupport::ScopedFakeDriver fake;
  auto context = std::make_unique<ZorvelContext>();
  TestSupport::CurrentContext current(context.get());
  context->contextInfo = TestSupport::describedAs(kES2);
  DispatchTableGL& front = *context->dispatcher.front();
  front.call<Slot::glEnable>()(GL_BLEND);
  front.call<Slot::glClearDepth>()(1.0);
  front.call<Slot::glDepthRange>()(0.0, 1.0);
  front.call<Slot::glBegin>()(GL_QUADS);  // no ES 2.0 function: ends at the no-op
  EXPECT_EQ(TestSupport::callLog(), (std::vector<std::string>{"glEnable", "glClearDepthf", "glDepthRangef"}));
}

}  // namespace
}  // namespace Zorvel
