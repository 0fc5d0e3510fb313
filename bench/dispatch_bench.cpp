// The cost of one GL call through a context's four-layer chain, against the
// same call through a plain function pointer.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <memory>

#include "FakeES2.h"
#include "core/context.h"
#include "core/dispatcher.h"
#include "core/thread.h"
#include "emu/engine.h"
#include "generated/emulator_classes.gen.h"


namespace {

using namespace Zorvel;

GLbitfield sink;
int flushes;
__attribute__((noinline)) void driverFlush() { benchmark::DoNotOptimize(++flushes); }

void BM_PlainFunctionPointer(benchmark::State& state) {
  Proc::glFlush volatile direct = &driverFlush;
  for (auto _ : state) direct();
}
BENCHMARK(BM_PlainFunctionPointer);

// A context on the fake driver, its glFlush the sink above, current for the
// benchmark: the logging member needs its context current.
struct CurrentFlushContext {
  TestSupport::ScopedFakeDriver fake;
  std::unique_ptr<ZorvelContext> context = std::make_unique<ZorvelContext>();
  CurrentFlushContext() {
    fake.es2.glFlush = &driverFlush;
    Thread::SetCurrentContext(context.get());
  }
  ~CurrentFlushContext() { Thread::SetCurrentContext(nullptr); }
};

// Debug off, emulation on but without this slot, the logging layer's member
// with driver logging off, driver on: the chain an application call of a
// plain ES 2.0 function takes, entered at the function the chain keeps for
// the walk from its front (the logging member, which forwards).
void BM_FourLayerChain(benchmark::State& state) {
  CurrentFlushContext current;
  DispatcherGL* volatile chain = &current.context->dispatcher;
  long before = allocationCount();
  for (auto _ : state) chain->resolved<Slot::glFlush>()();
  state.counters["allocs"] = static_cast<double>(allocationCount() - before);
}
BENCHMARK(BM_FourLayerChain);

// The same chain as an entry point enters it with driver logging off: its
// quiet walk, which passes over the logging member and the emulation
// function of an absent emulator.
void BM_FourLayerChainQuiet(benchmark::State& state) {
  CurrentFlushContext current;
  DispatcherGL* volatile chain = &current.context->dispatcher;
  long before = allocationCount();
  for (auto _ : state) chain->entered<Slot::glFlush>(false)();
  state.counters["allocs"] = static_cast<double>(allocationCount() - before);
}
BENCHMARK(BM_FourLayerChainQuiet);

// The same chain entered by the look-up from its front table, as any caller
// that starts at a table of its own does.
void BM_FourLayerChainLookedUpFromTheFront(benchmark::State& state) {
  CurrentFlushContext current;
  DispatchTableGL* volatile front = current.context->dispatcher.front();
  long before = allocationCount();
  for (auto _ : state) front->call<Slot::glFlush>()();
  state.counters["allocs"] = static_cast<double>(allocationCount() - before);
}
BENCHMARK(BM_FourLayerChainLookedUpFromTheFront);

// All three front layers switched off: the walk passes disabled tables.
void BM_FourLayerChainFrontDisabled(benchmark::State& state) {
  TestSupport::ScopedFakeDriver fake;
  fake.es2.glFlush = &driverFlush;
  auto chain = std::make_unique<DispatcherGL>();
  Dispatcher::disable(chain->debug);
  Dispatcher::disable(chain->emulation);
  Dispatcher::disable(chain->logging);
  DispatchTableGL* volatile front = chain->front();
  long before = allocationCount();
  for (auto _ : state) front->call<Slot::glFlush>()();
  state.counters["allocs"] = static_cast<double>(allocationCount() - before);
}
BENCHMARK(BM_FourLayerChainFrontDisabled);

__attribute__((noinline)) void driverClearColor(GLfloat r, GLfloat, GLfloat, GLfloat) {
  benchmark::DoNotOptimize(sink = static_cast<GLbitfield>(r));
}
void recordClearColor(ZorvelContext*, GLfloat, GLfloat, GLfloat, GLfloat) {}

// A call with an emulation function, at rest: the emulators it names are
// tested and, when present, entered at their level; then it goes on.
void emulatedCall(benchmark::State& state, bool withAttributeStack) {
  TestSupport::ScopedFakeDriver fake;
  fake.es2.glClearColor = &driverClearColor;
  auto context = std::make_unique<ZorvelContext>();
  context->interceptLevel = Emu::topLevel;
  const Emu::PpaOps saved = Emu::ppaOps;
  if (withAttributeStack) {
    context->emuPpa = new Emu::Ppa;
    Emu::ppaOps.ClearColor = &recordClearColor;
  }
  Thread::SetCurrentContext(context.get());
  DispatchTableGL* volatile front = context->dispatcher.front();
  long before = allocationCount();
  for (auto _ : state) front->call<Slot::glClearColor>()(0.4f, 0.3f, 0.3f, 1.0f);
  state.counters["allocs"] = static_cast<double>(allocationCount() - before);
  Thread::SetCurrentContext(nullptr);
  Emu::ppaOps = saved;
}

void BM_EmulationFunctionNoEmulator(benchmark::State& state) { emulatedCall(state, false); }
BENCHMARK(BM_EmulationFunctionNoEmulator);

void BM_EmulationFunctionOneAction(benchmark::State& state) { emulatedCall(state, true); }
BENCHMARK(BM_EmulationFunctionOneAction);

}  // namespace

BENCHMARK_MAIN();
