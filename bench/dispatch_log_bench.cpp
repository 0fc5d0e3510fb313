// The cost of the logging layer with driver logging off: a member is the
// context look-up, the forward and one flag test. Measured against the same
// driver call made without the member, through a context that is current.
#include <benchmark/benchmark.h>

#include "FakeES2.h"
#include "core/context.h"
#include "core/thread.h"
#include "log/logging.h"

namespace {

using namespace Zorvel;

int flushes;
__attribute__((noinline)) void driverFlush() { benchmark::DoNotOptimize(++flushes); }
GLint integers[4];
__attribute__((noinline)) void driverGetIntegerv(GLenum, GLint* data) { benchmark::DoNotOptimize(data[0] = 1); }

// A current context whose driver is the fake with the sinks above.
struct CurrentContext {
  TestSupport::ScopedFakeDriver fake;
  ZorvelContext context;
  explicit CurrentContext(bool driverLines) {
    fake.es2.glFlush = &driverFlush;
    fake.es2.glGetIntegerv = &driverGetIntegerv;
    Thread::SetCurrentContext(&context);
    Logging::enableDriver = driverLines;
  }
  ~CurrentContext() {
    Logging::enableDriver = false;
    Thread::SetCurrentContext(nullptr);
  }
};

// The driver layer's function, as the member forwards to it.
void BM_DriverTableOnly(benchmark::State& state) {
  CurrentContext current(false);
  DispatchTableGL* volatile driver = &current.context.dispatcher.driver;
  for (auto _ : state) driver->call<Slot::glFlush>()();
}
BENCHMARK(BM_DriverTableOnly);

// The logging member of glFlush, driver logging off.
void BM_LoggingMember(benchmark::State& state) {
  CurrentContext current(false);
  DispatchTableGL* volatile logging = &current.context.dispatcher.logging;
  for (auto _ : state) logging->call<Slot::glFlush>()();
}
BENCHMARK(BM_LoggingMember);

// A member whose line would read an output array: with driver logging off
// it reads nothing.
void BM_LoggingMemberWithOutput(benchmark::State& state) {
  CurrentContext current(false);
  DispatchTableGL* volatile logging = &current.context.dispatcher.logging;
  for (auto _ : state) logging->call<Slot::glGetIntegerv>()(GL_VIEWPORT, integers);
}
BENCHMARK(BM_LoggingMemberWithOutput);

// The whole chain from its front, with the logging layer on and off.
void BM_ChainLoggingLayerOn(benchmark::State& state) {
  CurrentContext current(false);
  DispatchTableGL* volatile front = current.context.dispatcher.front();
  for (auto _ : state) front->call<Slot::glFlush>()();
}
BENCHMARK(BM_ChainLoggingLayerOn);

void BM_ChainLoggingLayerOff(benchmark::State& state) {
  CurrentContext current(false);
  Dispatcher::disable(current.context.dispatcher.logging);
  DispatchTableGL* volatile front = current.context.dispatcher.front();
  for (auto _ : state) front->call<Slot::glFlush>()();
}
BENCHMARK(BM_ChainLoggingLayerOff);

// For comparison: driver logging on, the line built and handed to a log
// that is not started (so it is dropped without being written anywhere).
void BM_LoggingMemberBuildingItsLine(benchmark::State& state) {
  CurrentContext current(true);
  DispatchTableGL* volatile logging = &current.context.dispatcher.logging;
  for (auto _ : state) logging->call<Slot::glGetIntegerv>()(GL_VIEWPORT, integers);
}
BENCHMARK(BM_LoggingMemberBuildingItsLine);

}  // namespace

BENCHMARK_MAIN();
