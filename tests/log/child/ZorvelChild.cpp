// A small program the process tests run as a child: each scenario does what
// an application does at start-up or on its way out, so that the test can
// look at what is left on disk after the process has ended.
//
//   zorvel_child start                 the first exported call, then a normal exit
//   zorvel_child configure TEXT        ZorvelConfigure(TEXT), then a normal exit
//   zorvel_child race                  two threads make the first exported call at once
//   zorvel_child calls-then-die N      N application calls, then _exit without clean-up
//   zorvel_child frame-then-die        a context on the recording fake, three calls,
//                                      the end of a frame, then _exit
//   zorvel_child make-current DRIVER   ZorvelMakeCurrent with DRIVER published: none,
//                                      or the recording fake lacking glReadPixels
//                                      (lacking-one) or two functions (lacking-two);
//                                      exits with 0 when no context is current or
//                                      made afterwards, with 3 when one is
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <zorvel/zgl.h>
#include <zorvel/zorvel.h>

#include "FakeES2.h"
#include "core/thread.h"
#include "init/init.h"

namespace {

int race() {
  std::atomic<int> waiting{2};
  auto first = [&waiting] {
    waiting.fetch_sub(1);
    while (waiting.load() > 0) {
    }
    ZorvelMakeCurrent(nullptr);
  };
  std::thread a(first), b(first);
  a.join();
  b.join();
  return 0;
}

int callsThenDie(long count) {
  ZorvelMakeCurrent(nullptr);
  for (long i = 0; i < count; ++i) zglClearColor(0.25f, 0.5f, 0.75f, static_cast<GLfloat>(i));
  _exit(7);
}

int frameThenDie() {
  static Zorvel::TestSupport::ScopedFakeDriver fake;
  static int handle = 0;
  ZorvelMakeCurrent(&handle);
  for (int i = 0; i < 3; ++i) zglClearColor(0.25f, 0.5f, 0.75f, static_cast<GLfloat>(i));
  zglFinish();
  _exit(7);
}

// An application that makes its context current without a usable driver
// interface: after the refusal, its calls find no context and the layer
// holds none.
int makeCurrentWith(const char* driver) {
  static Zorvel::Platform::ES2Interface es2 = Zorvel::TestSupport::makeRecordingES2();
  if (std::strcmp(driver, "lacking-one") == 0 || std::strcmp(driver, "lacking-two") == 0) {
    es2.glReadPixels = nullptr;
    if (driver[8] == 't') es2.glViewport = nullptr;
    Zorvel::Platform::publishES2(&es2);
  } else if (std::strcmp(driver, "none") != 0) {
    return 2;
  }
  static int handle = 0;
  ZorvelMakeCurrent(&handle);
  zglClearColor(0.25f, 0.5f, 0.75f, 1.0f);
  const bool none = Zorvel::Thread::CurrentContext() == nullptr && Zorvel::Init::getNumContexts() == 0;
  return none ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
  const char* scenario = argc > 1 ? argv[1] : "";
  if (std::strcmp(scenario, "start") == 0) {
    ZorvelMakeCurrent(nullptr);
    return 0;
  }
  if (std::strcmp(scenario, "configure") == 0 && argc > 2) {
    ZorvelConfigure(argv[2]);
    return 0;
  }
  if (std::strcmp(scenario, "race") == 0) return race();
  if (std::strcmp(scenario, "calls-then-die") == 0 && argc > 2) return callsThenDie(std::atol(argv[2]));
  if (std::strcmp(scenario, "frame-then-die") == 0) return frameThenDie();
  if (std::strcmp(scenario, "make-current") == 0 && argc > 2) return makeCurrentWith(argv[2]);
  return 2;
}
