#pragma once
// The fixture of the driver-line tests: a context made current with the
// recording fake as its driver, driver logging on and pointer printing off
// unless a test says otherwise, and the members of its logging table.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "DriverLineCapture.h"
#include "FakeES2.h"
#include "core/context.h"
#include "core/thread.h"
#include "log/logging.h"

namespace Zorvel {
namespace TestSupport {

// A pointer as a line prints it: at full width, in lower case.
inline std::string address(const void* p) {
  char text[32];
  std::snprintf(text, sizeof text, "%016lx", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(p)));
  return text;
}

inline const std::string kNull = "0000000000000000";

class DriverLines : public testing::Test {
 protected:
  DriverLines() {
    Thread::SetCurrentContext(&context);
    Logging::enableDriver = true;
    Logging::pointers = false;
  }
  ~DriverLines() override {
    Thread::SetCurrentContext(nullptr);
    Logging::enableDriver = false;
    Logging::pointers = true;
    Logging::maxBytes = -1;
  }

  // Calls the logging member of slot S, as the chain would find it.
  template <unsigned S, class... A>
  auto member(A... args) {
    return context.dispatcher.logging.get<S>()(args...);
  }

  // Makes the driver layer answer slot S with f, for functions the
  // recording fake of the ES 2.0 driver does not have.
  template <unsigned S, class F>
  void answer(F f) {
    context.dispatcher.driver.set<S>(f);
  }

  struct LineCase {
    const char* name;
    std::function<void()> call;
    std::string text;
  };

  // Each call writes exactly one line, with the name and the text given.
  void expectLines(const std::vector<LineCase>& cases) {
    for (const LineCase& c : cases) {
      capture.clear();
      c.call();
      EXPECT_EQ(capture.messages(), std::vector<std::string>{driverMessage(c.name, c.text)}) << c.name;
    }
  }

  ScopedFakeDriver fake;
  ZorvelContext context;
  LogCapture capture;
};

}  // namespace TestSupport
}  // namespace Zorvel
