// The cost of the enabled debug layer per GL call: the same call through a
// context's chain with the debug layer off and on, against a plain function
// pointer.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <memory>

#include "FakeES2.h"
#include "dispatch/debug.h"


namespace {

using namespace Zorvel;

int flushes;
GLenum textureSink;
__attribute__((noinline)) void driverFlush() { benchmark::DoNotOptimize(++flushes); }
__attribute__((noinline)) void driverActiveTexture(GLenum texture) { benchmark::DoNotOptimize(textureSink = texture); }

// A current context on a fake driver whose two functions do nothing but
// keep their argument; emulation on but without these slots, the logging
// layer on with driver logging off.
struct CurrentContextOnFakeDriver {
  TestSupport::ScopedFakeDriver fake;
  std::unique_ptr<ZorvelContext> ctx;
  ZorvelContext* saved;
  explicit CurrentContextOnFakeDriver(bool debugOn) : ctx(), saved(Thread::CurrentContext()) {
    fake.es2.glFlush = &driverFlush;
    fake.es2.glActiveTexture = &driverActiveTexture;
    ctx = std::make_unique<ZorvelContext>();
    Thread::SetCurrentContext(ctx.get());
    if (debugOn) Debug::enableLayer(ctx.get());
  }
  ~CurrentContextOnFakeDriver() { Thread::SetCurrentContext(saved); }
};

template <unsigned S, class... A>
void callFromTheFront(benchmark::State& state, bool debugOn, A... args) {
  CurrentContextOnFakeDriver current(debugOn);
  DispatchTableGL* volatile front = current.ctx->dispatcher.front();
  long before = allocationCount();
  for (auto _ : state) front->call<S>()(args...);
  state.counters["allocs"] = static_cast<double>(allocationCount() - before);
}

void BM_PlainFunctionPointer(benchmark::State& state) {
  Proc::glFlush volatile direct = &driverFlush;
  for (auto _ : state) direct();
}
BENCHMARK(BM_PlainFunctionPointer);

// glFlush passes a plain forwarder, glActiveTexture one of the five that
// also record. The chain is entered at its front, as an entry point enters it.
void BM_FlushDebugOff(benchmark::State& state) { callFromTheFront<Slot::glFlush>(state, false); }
BENCHMARK(BM_FlushDebugOff);

void BM_FlushDebugOn(benchmark::State& state) { callFromTheFront<Slot::glFlush>(state, true); }
BENCHMARK(BM_FlushDebugOn);

void BM_ActiveTextureDebugOff(benchmark::State& state) {
  callFromTheFront<Slot::glActiveTexture>(state, false, GLenum(GL_TEXTURE2));
}
BENCHMARK(BM_ActiveTextureDebugOff);

void BM_ActiveTextureDebugOn(benchmark::State& state) {
  callFromTheFront<Slot::glActiveTexture>(state, true, GLenum(GL_TEXTURE2));
}
BENCHMARK(BM_ActiveTextureDebugOn);

}  // namespace

BENCHMARK_MAIN();
