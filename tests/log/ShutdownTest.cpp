// Closing the log while other threads are logging, as when one thread ends
// the process at the frame limit: nothing a message in flight uses may be
// closed or freed under it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "FakeES2.h"
#include "LogTestSupport.h"
#include "core/frame.h"
#include "log/config.h"

namespace Zorvel {
namespace {

using namespace TestSupport;

std::atomic<bool> inCallback{false};

// Holds its message in flight until the log has begun to close.
void waitForCleanup(GLenum, GLsizei, const GLchar*, GLvoid*) {
  inCallback = true;
  while (Logging::initialized.load()) std::this_thread::yield();
}

TEST(Shutdown, WaitsForAMessageInFlight) {
  SettingsSnapshot settings;
  LogSession session;
  Logging::createLocks();
  inCallback = false;

  std::thread logger([] {
    ZorvelContext context;
    context.logCallback = &waitForCleanup;
    StackThreadRecord current(&context);
    logAt(Logging::info, nullptr, "in flight while the log closes");
  });
  while (!inCallback) std::this_thread::yield();
  session.cleanup();  // returns only once the message has been delivered
  logger.join();

  // The message reached the log file after the closing had begun.
  EXPECT_EQ(session.text(), "info     | in flight while the log closes\n");
  EXPECT_EQ(Logging::logOutput, nullptr);
  EXPECT_EQ(Logging::buffer, nullptr);
  EXPECT_EQ(Logging::bufferMutex, nullptr);
}

TEST(Shutdown, AMessageLoggedDuringItsOwnCallbackCanEndTheProcess) {
  LogSession session;
  ZorvelContext context;
  context.logCallback = [](GLenum, GLsizei, const GLchar*, GLvoid*) {
    std::atexit([] { Logging::Cleanup(); });
    std::exit(0);  // the exit's clean-up must not wait for this very message
  };
  CurrentContext current(context);
  EXPECT_EXIT(logAt(Logging::info, nullptr, "exit from the callback"), ::testing::ExitedWithCode(0), "");
}

// Another thread keeps logging to every destination while this one reaches
// the frame limit and exits; the exit's handlers close the log as the
// start-up singleton does.
void exitAtTheFrameLimitWhileLogging() {
  std::atexit([] { Logging::Cleanup(); });
  Logging::createLocks();
  std::atomic<bool> started{false};
  std::thread([&started] {
    StackThreadRecord record(nullptr);
    for (unsigned i = 0;; ++i) {
      logAt(Logging::warning, "busy", "message " + std::to_string(i % 64));
      logAt(Logging::info, "busy", "message " + std::to_string(i));
      started = true;
    }
  }).detach();
  while (!started) std::this_thread::yield();
  ZorvelContext context;
  Frame frame;
  Config::frameLimit = 1;
  frame.zglFinish(context);
}

const char* const kCheckTrace = R"(
import json, sys
events = json.load(open(sys.argv[1]))['traceEvents']
print('closed' if events and events[-1] == {} else 'open')
)";

TEST(Shutdown, ExitAtTheFrameLimitWhileAnotherThreadLogs) {
  SettingsSnapshot settings;
  Logging::json = true;
  Logging::once = false;
  ScopedFakeDriver fake;
  LogSession session(true);
  std::fflush(Logging::jsonOutput);  // the child writes on from here
  EXPECT_EXIT(exitAtTheFrameLimitWhileLogging(), ::testing::ExitedWithCode(0), "");
  // The child closed the trace it inherited; its document is complete.
  EXPECT_EQ(runPython(kCheckTrace, {session.tracePath()}), "closed\n");
}

}  // namespace
}  // namespace Zorvel
