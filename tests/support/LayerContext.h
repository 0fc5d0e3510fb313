#pragma once
// A context of the layer made current on this thread over the recording fake
// driver (which a test may change before SetUp), the messages it logs
// captured, and the log levels and the pointer switch as they were before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverLineCapture.h"
#include "FakeES2.h"
#include "core/context.h"
#include "core/thread.h"
#include "init/init.h"
#include "log/logging.h"

namespace Zorvel {
namespace TestSupport {

class LayerContext : public ::testing::Test {
 protected:
  void SetUp() override {
    ZorvelMakeCurrent(handle());
    ctx = Thread::CurrentContext();
    ASSERT_NE(ctx, nullptr);
    callLog().clear();
    capture.clear();
  }
  void TearDown() override {
    Logging::enableApp = app_;
    Logging::enableDriver = driver_;
    Logging::enableInternal = internal_;
    Logging::enableWarning = warning_;
    Logging::pointers = pointers_;
    ZorvelDestroyContext(handle());
  }
  void* handle() { return &handleStorage; }

  // The messages since the last look, and none of them again.
  std::vector<std::string> messages() {
    std::vector<std::string> all = capture.messages();
    capture.clear();
    return all;
  }

  ScopedFakeDriver fake;
  LogCapture capture;
  const bool app_ = Logging::enableApp, driver_ = Logging::enableDriver, internal_ = Logging::enableInternal,
             warning_ = Logging::enableWarning, pointers_ = Logging::pointers;
  int handleStorage = 0;
  ZorvelContext* ctx = nullptr;
};

}  // namespace TestSupport
}  // namespace Zorvel
