// An application call through an exported entry point with application
// logging off, against a direct call of the driver's function pointer.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "FakeES2.h"
#include "core/context.h"
#include "core/thread.h"
#include "generated/entry_points.gen.h"
#include "log/logging.h"
#include "zorvel/zorvel.h"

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
    Thread::SetCurrentContext(context.get());
  }
  ~CurrentFakeContext() { Thread::SetCurrentContext(nullptr); }
};

// Each benchmark reports the heap allocations of its timed loop.
struct CountedAllocations {
  benchmark::State& state;
  long before = allocationCount();
  explicit CountedAllocations(benchmark::State& s) : state(s) {}
  ~CountedAllocations() { state.counters["allocs"] = static_cast<double>(allocationCount() - before); }
};

void BM_DirectDriverPointer(benchmark::State& state) {
  void (*volatile direct)(GLfloat, GLfloat, GLfloat) = &driverColor;
  CountedAllocations counted(state);
  for (auto _ : state) direct(0.7f, 0.8f, 0.3f);
}
BENCHMARK(BM_DirectDriverPointer);

// The context above has no emulators: these end at the end of the chain.
void BM_zglColor3f(benchmark::State& state) {
  CurrentFakeContext current;
  CountedAllocations counted(state);
  for (auto _ : state) zglColor3f(0.7f, 0.8f, 0.3f);
}
BENCHMARK(BM_zglColor3f);

void BM_zglVertex3f(benchmark::State& state) {
  CurrentFakeContext current;
  CountedAllocations counted(state);
  for (auto _ : state) zglVertex3f(0.5f, -0.5f, 0.0f);
}
BENCHMARK(BM_zglVertex3f);

// A call the driver takes: entry point, then (emulation and logging layer
// passed over) the driver.
void BM_zglClearColor(benchmark::State& state) {
  CurrentFakeContext current;
  current.fake.es2.glClearColor = &driverClearColor;
  CountedAllocations counted(state);
  for (auto _ : state) zglClearColor(0.4f, 0.3f, 0.3f, 1.0f);
}
BENCHMARK(BM_zglClearColor);

// A context made as an application makes one, on the fake driver reporting
// ES 2.0, with the emulators an ES 2.0 driver needs.
const GLubyte* es2String(GLenum name) {
  return reinterpret_cast<const GLubyte*>(name == GL_VERSION ? "OpenGL ES 2.0 fake" : "fake");
}
// Every shader compiles and every program links, so that a batch is drawn.
void compiled(GLuint, GLenum, GLint* params) { *params = GL_TRUE; }
// As many generic attributes as a real driver has: with none, the
// fixed-function emulator would drop every attribute call unstored.
void sixteenAttributes(GLenum pname, GLint* value) {
  if (pname == GL_MAX_VERTEX_ATTRIBS) *value = 16;
}
struct MadeFakeContext {
  TestSupport::ScopedFakeDriver fake;
  int handle = 0;
  MadeFakeContext() {
    Logging::enableApp = false;
    Logging::enableInfo = false;
    fake.es2.glGetString = &es2String;
    fake.es2.glGetShaderiv = &compiled;
    fake.es2.glGetProgramiv = &compiled;
    fake.es2.glGetIntegerv = &sixteenAttributes;
    TestSupport::setCallRecording(false);
    ZorvelMakeCurrent(&handle);
  }
  ~MadeFakeContext() {
    ZorvelMakeCurrent(nullptr);
    ZorvelDestroyContext(&handle);
  }
};

// Immediate mode: each vertex through the emulation function to the
// fixed-function emulator's store (a batch goes to the fake driver when the
// store is full).
void BM_zglVertex3f_Immediate(benchmark::State& state) {
  MadeFakeContext made;
  zglBegin(GL_TRIANGLES);
  CountedAllocations counted(state);
  for (auto _ : state) zglVertex3f(0.5f, -0.5f, 0.0f);
  zglEnd();
}
BENCHMARK(BM_zglVertex3f_Immediate);

// A colour inside glBegin/glEnd: the store's current value only, no vertex.
void BM_zglColor3f_Immediate(benchmark::State& state) {
  MadeFakeContext made;
  zglBegin(GL_TRIANGLES);
  CountedAllocations counted(state);
  for (auto _ : state) zglColor3f(0.7f, 0.8f, 0.3f);
  zglEnd();
}
BENCHMARK(BM_zglColor3f_Immediate);

// glClearColor with the server attribute stack present, which records it.
void BM_zglClearColor_Emulators(benchmark::State& state) {
  MadeFakeContext made;
  made.fake.es2.glClearColor = &driverClearColor;
  CountedAllocations counted(state);
  for (auto _ : state) zglClearColor(0.4f, 0.3f, 0.3f, 1.0f);
}
BENCHMARK(BM_zglClearColor_Emulators);

}  // namespace

BENCHMARK_MAIN();
