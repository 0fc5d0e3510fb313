#pragma once
// A context for tests of the attribute stacks on a fake ES 2.0 driver: its
// driver table holds exactly the ES 2.0 functions (what decides whether a
// call must be mapped), while every call that leaves the emulation layer is
// recorded with its arguments by the logging layer and ends there. The
// attribute stacks are real; the other emulators, when a test makes them
// present, are recording fakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FakeEmulators.h"
#include "core/context.h"
#include "emu/engine.h"
#include "emu/filter/filter.h"
#include "emu/iff/iff.h"
#include "emu/quads/quads.h"
#include "emu/vao/vao.h"
#include "generated/emulator_classes.gen.h"
#include "generated/emulator_create.gen.h"
#include "info/context_info.h"
#include "info/emu_info.h"
#include "log/logging.h"

namespace Zorvel {
namespace TestSupport {

enum class Profile { compatibility, core, es2 };

// A recorded GL call, as the logging layer's recorders write it.
template <class... A>
std::string line(const char* name, const A&... args) {
  return callText(name, args...);
}

class AttribStackTest : public ::testing::Test {
 protected:
  AttribStackTest() {
    // The driver table is built from the published fake when the context is.
    ctx = std::make_unique<ZorvelContext>();
    current = std::make_unique<CurrentContext>(ctx.get());
    fillRecordingLayer(ctx->dispatcher.logging);
    // Every case, those of the emulators not built yet included (the hint
    // emulator's, which these tests make present as a recorder).
    fillEmulationTableWithEveryCase(ctx->dispatcher.emulation);
    ctx->dispatcher.logging.enabled = true;
    ctx->dispatcher.emulation.enabled = true;
    ctx->interceptLevel = Emu::topLevel;
    callLog().clear();
    clearReplies();
  }
  ~AttribStackTest() override {
    ctx->emuPpa = nullptr;
    ctx->emuPpca = nullptr;
    clearReplies();
  }

  // Describes the driver, then creates the attribute stacks (and makes the
  // other named kinds present as recorders).
  void start(Profile profile, const std::vector<std::string>& others = {}) {
    ContextInfo* info = new ContextInfo;
    info->compat = profile == Profile::compatibility;
    info->core = profile == Profile::core;
    info->es2 = profile == Profile::es2;
    info->maxVertexAttribs = 16;
    info->maxAttribStackDepth = 16;
    info->maxClientAttribStackDepth = 16;
    ctx->contextInfo = info;
    const bool infoWasOn = Logging::enableInfo;
    Logging::enableInfo = false;
    ctx->emuInfo = new EmuInfo;
    ctx->emuInfo->init(*info);
    Logging::enableInfo = infoWasOn;
    for (const std::string& kind : others) present(kind);
    // The stacks' own tables in place of the recorders.
    Emu::installPpcaOperations();
    Emu::installPpaOperations();
    Emu::createPpca(*ctx);
    Emu::createPpa(*ctx);
    callLog().clear();
  }

  void present(const std::string& kind) {
    if (kind == "Hint") ctx->emuHint = new Emu::Hint;
    else if (kind == "Iff") ctx->emuIff = new Emu::Iff;
    else if (kind == "Quads") ctx->emuQuads = new Emu::Quads;
    else if (kind == "Vao") ctx->emuVao = new Emu::Vao;
    else if (kind == "Filt") ctx->emuFilt = new Emu::Filt;
    else ADD_FAILURE() << "no recording emulator " << kind;
  }

  // Where an application's call enters the chain.
  DispatchTableGL& app() { return ctx->dispatcher.emulation; }
  Emu::Ppa& ppa() { return *ctx->emuPpa; }
  Emu::Ppca& ppca() { return *ctx->emuPpca; }

  std::vector<std::string> calls() {
    std::vector<std::string> log = callLog();
    callLog().clear();
    return log;
  }
  static bool has(const std::vector<std::string>& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  static int count(const std::vector<std::string>& log, const std::string& prefix) {
    return int(std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }

  ScopedFakeDriver fake;
  RecordingEmulators emulators;
  std::unique_ptr<ZorvelContext> ctx;
  std::unique_ptr<CurrentContext> current;
};

}  // namespace TestSupport
}  // namespace Zorvel
