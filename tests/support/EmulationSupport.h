#pragma once
// A context for emulation-layer tests: current on the thread, its driver
// layer a recorder of every slot, recording fakes in place of every emulator
// kind's operations, the layer's warnings and filter drops captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeEmulators.h"
#include "emu/engine.h"
#include "emu/filter/filter.h"
#include "emu/iff/iff.h"
#include "emu/quads/quads.h"
#include "emu/vao/vao.h"
#include "info/context_info.h"
#include "init/stand_ins.h"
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

// Makes the emulator of `kind` present in the context.
inline void makePresent(ZorvelContext& ctx, const std::string& kind) {
  if (kind == "Obj") ctx.emuObj = new Emu::Obj;
  else if (kind == "Hint") ctx.emuHint = new Emu::Hint;
  else if (kind == "Ppa") ctx.emuPpa = new Emu::Ppa;
  else if (kind == "Ppca") ctx.emuPpca = new Emu::Ppca;
  else if (kind == "Bin") ctx.emuBin = new Emu::Bin;
  else if (kind == "Xfer") ctx.emuXfer = new Emu::Xfer;
  else if (kind == "TexSto") ctx.emuTexSto = new Emu::TexSto;
  else if (kind == "BaseVertex") ctx.emuBaseVertex = new Emu::BaseVertex;
  else if (kind == "Rect") ctx.emuRect = new Emu::Rect;
  else if (kind == "Iff") ctx.emuIff = new Emu::Iff;
  else if (kind == "Quads") ctx.emuQuads = new Emu::Quads;
  else if (kind == "So") ctx.emuSo = new Emu::So;
  else if (kind == "Dsa") ctx.emuDsa = new Emu::Dsa;
  else if (kind == "Vao") ctx.emuVao = new Emu::Vao;
  else if (kind == "TexC") ctx.emuTexC = new Emu::TexC;
  else if (kind == "Filt") ctx.emuFilt = new Emu::Filt;
  else ADD_FAILURE() << "no emulator kind " << kind;
}

inline const std::vector<std::string>& allKinds() {
  static const std::vector<std::string> kinds = {"Obj", "Hint", "Ppa", "Ppca", "Bin", "Xfer",
                                                 "TexSto", "BaseVertex", "Rect", "Iff", "Quads", "So",
                                                 "Dsa", "Vao", "TexC", "Filt"};
  return kinds;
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
    ctx->interceptLevel = Emu::topLevel;
    Emu::reporting.warning = [](int, const std::string& text) { capturedWarnings().push_back(text); };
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
    for (const std::string& kind : kinds) makePresent(*ctx, kind);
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

}  // namespace TestSupport
}  // namespace Zorvel
