// An application call through an exported entry point with application
// logging off, against a direct call of the driver's function pointer.
#include <benchmark/benchmark.h>

#include <memory>

#include "FakeES2.h"
#include "core/context.h"
#include "core/thread.h"
#include "generated/entry_points.gen.h"
#include "log/logging.h"

namespace {

using namespace Zorvel;

GLfloat sink;
__attribute__((noinline)) void driverColor(GLfloat r, GLfloat, GLfloat) { benchmark::DoNotOptimize(sink = r); }
__attribute__((noinline)) void driverClearColor(GLfloat r, GLfloat, GLfloat, GLfloat) {
  benchmark::DoNotOptimize(sink = r);
}

// A context of the layer on the fake driver, current for the benchmark.
struct CurrentFakeContext {
  TestSupport::ScopedFakeDriver fake;
  std::unique_ptr<ZorvelContext> context = std::make_unique<ZorvelContext>();
  CurrentFakeContext() {
    Logging::enableApp = false;
    Thread::ThreadLocal::instance()->currentContext = context.get();
  }
  ~CurrentFakeContext() { Thread::ThreadLocal::instance()->currentContext = nullptr; }
};

void BM_DirectDriverPointer(benchmark::State& state) {
  void (*volatile direct)(GLfloat, GLfloat, GLfloat) = &driverColor;
  for (auto _ : state) direct(0.7f, 0.8f, 0.3f);
}
BENCHMARK(BM_DirectDriverPointer);

void BM_zglColor3f(benchmark::State& state) {
  CurrentFakeContext current;
  for (auto _ : state) zglColor3f(0.7f, 0.8f, 0.3f);
}
BENCHMARK(BM_zglColor3f);

void BM_zglVertex3f(benchmark::State& state) {
  CurrentFakeContext current;
  for (auto _ : state) zglVertex3f(0.5f, -0.5f, 0.0f);
}
BENCHMARK(BM_zglVertex3f);

// A call the driver takes: entry point, emulation layer, logging layer, driver.
void BM_zglClearColor(benchmark::State& state) {
  CurrentFakeContext current;
  current.fake.es2.glClearColor = &driverClearColor;
  for (auto _ : state) zglClearColor(0.4f, 0.3f, 0.3f, 1.0f);
}
BENCHMARK(BM_zglClearColor);

}  // namespace

BENCHMARK_MAIN();
