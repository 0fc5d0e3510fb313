#pragma once
// A context for emulation-layer tests: current on the thread, its driver
// layer a recorder of every slot, recording fakes in place of every emulator
// kind's operations, the layer's warnings and filter drops captured.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "FakeEmulators.h"
#include "emu/engine.h"
#include "emu/filter/filter.h"
#include "emu/iff/iff.h"
#include "emu/quads/quads.h"
#include "emu/vao/vao.h"
#include "info/context_info.h"
#include "generated/emulator_classes.gen.h"
#include "log/logging.h"

namespace Zorvel {
namespace TestSupport {

inline std::vector<std::string>& capturedWarnings() {
  static std::vector<std::string> warnings;
  return warnings;
}
inline int& filterDrops() {
  static int drops = 0;
  return drops;
}

enum class Profile { compatibility, core, es2 };

// A driver description that says only the profile.
inline ContextInfo* describedAs(Profile profile) {
  ContextInfo* info = new ContextInfo;
  info->compat = profile == Profile::compatibility;
  info->core = profile == Profile::core;
  info->es2 = profile == Profile::es2;
  return info;
}

class EmulationTest : public ::testing::Test {
 protected:
  EmulationTest() : ctx(std::make_unique<ZorvelContext>()), current(ctx.get()), savedReporting(Emu::reporting) {
    fillRecordingLayer(ctx->dispatcher.driver);
    fillEmulationTableWithEveryCase(ctx->dispatcher.emulation);
    ctx->interceptLevel = Emu::topLevel;
    Emu::reporting.warning = [](const char*, int, const std::string& text) { capturedWarnings().push_back(text); };
    Emu::reporting.filtered = [] { ++filterDrops(); };
    capturedWarnings().clear();
    filterDrops() = 0;
    clearReplies();
    callLog().clear();
  }
  ~EmulationTest() override {
    Emu::reporting = savedReporting;
    Logging::enableWarning = warningsWereOn;
    clearReplies();
  }

  void present(const std::vector<std::string>& kinds) {
    for (const std::string& kind : kinds)
      if (!makePresent(*ctx, kind)) ADD_FAILURE() << "no emulator kind " << kind;
  }
  void profile(Profile p) { ctx->contextInfo = describedAs(p); }
  // Where an application's call enters the chain.
  DispatchTableGL& front() { return *ctx->dispatcher.front(); }
  std::vector<std::string> sequence() const { return withoutArguments(callLog()); }

  std::unique_ptr<ZorvelContext> ctx;
  CurrentContext current;
  RecordingEmulators emulators;
  Emu::Reporting savedReporting;
  bool warningsWereOn = Logging::enableWarning;
};

// One case of a routing table: the emulators present, the level and profile of
// the call, what the recording emulators answer, and what must happen.
struct RouteCase {
  const char* title;
  std::vector<std::string> present;
  int level;
  Profile profile;
  long (*call)(DispatchTableGL& front);
  std::vector<std::pair<std::string, FakeReply>> replies;
  // Operations as "<kind>.<operation>@<level it ran at>", calls passed on by GL name.
  std::vector<std::string> sequence;
  std::vector<std::string> warnings;
  int drops;
  long result;
  // When given: the GL calls that went on, with their arguments.
  std::vector<std::string> passed = {};
};

inline void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.title; }

inline const FakeReply kTrue{1};
inline FakeReply writes(double value) { return FakeReply{1, true, value}; }

// The GL calls of the call log, without the emulators' operations.
inline std::vector<std::string> glCalls(const std::vector<std::string>& lines) {
  std::vector<std::string> calls;
  for (const std::string& line : lines)
    if (line.substr(0, line.find('(')).find('.') == std::string::npos) calls.push_back(line);
  return calls;
}

class RouteTable : public EmulationTest, public ::testing::WithParamInterface<RouteCase> {
 protected:
  void run(const RouteCase& c) {
    present(c.present);
    profile(c.profile);
    ctx->interceptLevel = c.level;
    for (const auto& [op, reply] : c.replies) setReply(op, reply);

    const long result = c.call(front());

    EXPECT_EQ(sequence(), c.sequence);
    if (!c.passed.empty()) {
      EXPECT_EQ(glCalls(callLog()), c.passed);
    }
    EXPECT_EQ(capturedWarnings(), c.warnings);
    EXPECT_EQ(filterDrops(), c.drops);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(ctx->interceptLevel, c.level);
  }
};

}  // namespace TestSupport
}  // namespace Zorvel
