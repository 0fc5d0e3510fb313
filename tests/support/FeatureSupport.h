#pragma once
// A context for tests of the vertex-array-object, quads and filter
// emulators: current on the thread, described as a given driver, its driver
// layer a recorder of every slot, and the messages the emulators log caught
// as they leave the log (warnings and traces, without their header).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeEmulators.h"
#include "core/context.h"
#include "emu/engine.h"
#include "emu/filter/filter.h"
#include "emu/quads/quads.h"
#include "emu/vao/vao.h"
#include "generated/emulator_create.gen.h"
#include "info/context_info.h"
#include "info/emu_info.h"
#include "log/logging.h"

namespace Zorvel {
namespace TestSupport {

enum class Driver { compatibility, core, es2 };

struct CaughtMessages {
  std::vector<std::string> warnings;
  std::vector<std::string> traces;  // "<function name> <text>"
  int filterDrops = 0;              // calls of the debugger hook after a filter drop
};

inline CaughtMessages& caught() {
  static CaughtMessages messages;
  return messages;
}

// Takes the text back out of a built message: every line's header (and its
// line number, in a message of several lines) goes, and so does the final
// newline.
inline std::string withoutHeader(const std::string& message, const std::string& header) {
  const bool numbered = message.find("\n" + header) != std::string::npos;
  std::string text;
  std::size_t at = 0;
  while (at < message.size()) {
    std::size_t end = message.find('\n', at);
    if (end == std::string::npos) end = message.size();
    std::string line = message.substr(at, end - at);
    if (line.rfind(header, 0) == 0) line.erase(0, header.size() + (numbered ? 4 : 0));
    if (at) text += '\n';
    text += line;
    at = end + 1;
  }
  return text;
}

inline void catchMessage(GLenum, GLsizei length, const GLchar* message, GLvoid*) {
  const std::string built(message, static_cast<std::size_t>(length));
  if (built.rfind("warning  | ", 0) == 0) caught().warnings.push_back(withoutHeader(built, "warning  | "));
  if (built.rfind("internal | ", 0) == 0) caught().traces.push_back(withoutHeader(built, "internal | "));
}

class FeatureTest : public ::testing::Test {
 protected:
  FeatureTest() : ctx(std::make_unique<ZorvelContext>()), current(ctx.get()), savedReporting(Emu::reporting) {
    fillRecordingLayer(ctx->dispatcher.driver);
    ctx->interceptLevel = Emu::topLevel;
    ctx->logCallback = &catchMessage;
    Emu::reporting.warning = [](const char*, int, const std::string& text) { caught().warnings.push_back(text); };
    Emu::reporting.filtered = [] { ++caught().filterDrops; };
    Logging::initialized = true;
    Logging::once = false;
    Logging::log = false;
    Logging::json = false;
    Logging::callback = true;
    Logging::enableWarning = true;
    Logging::enableInternal = false;
    describe(Driver::es2);
    forget();
  }
  ~FeatureTest() override {
    Emu::reporting = savedReporting;
    Logging::initialized = saved.initialized;
    Logging::once = saved.once;
    Logging::log = saved.log;
    Logging::json = saved.json;
    Logging::callback = saved.callback;
    Logging::enableWarning = saved.warning;
    Logging::enableInternal = saved.internal;
  }

  // A driver description of the profile with 16 vertex attributes; `extend`
  // sets the extension flags a case needs.
  void describe(Driver driver, void (*extend)(ContextInfo&) = nullptr, unsigned attributes = 16) {
    ContextInfo* info = new ContextInfo;
    info->compat = driver == Driver::compatibility;
    info->core = driver == Driver::core;
    info->es2 = driver == Driver::es2;
    info->maxVertexAttribs = attributes;
    info->maxAttribStackDepth = 16;
    info->maxClientAttribStackDepth = 16;
    if (extend) extend(*info);
    ctx->contextInfo = info;
    const bool infoWasOn = Logging::enableInfo;
    Logging::enableInfo = false;
    ctx->emuInfo = new EmuInfo;
    ctx->emuInfo->init(*info);
    Logging::enableInfo = infoWasOn;
  }

  // Clears the call log and the caught messages.
  void forget() {
    callLog().clear();
    caught() = CaughtMessages();
  }

  // Where an application's call enters the chain.
  DispatchTableGL& front() { return *ctx->dispatcher.front(); }

  std::unique_ptr<ZorvelContext> ctx;
  CurrentContext current;
  Emu::Reporting savedReporting;
  struct {
    bool initialized = Logging::initialized;
    bool once = Logging::once, log = Logging::log, json = Logging::json, callback = Logging::callback;
    bool warning = Logging::enableWarning, internal = Logging::enableInternal;
  } saved;
};

}  // namespace TestSupport
}  // namespace Zorvel
