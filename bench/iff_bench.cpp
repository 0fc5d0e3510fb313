// One immediate-mode frame of 10,000 small triangles, each vertex with its
// own colour: through Zorvel on Mesa's ES 2.0 driver (the fixed-function
// emulator's buffer, program and draws) and, on the same machine, through
// Mesa's own desktop GL compatibility context. Each iteration waits for the
// frame with glFinish, so the driver's rendering is part of both figures.
#include <benchmark/benchmark.h>

#include "EglFixture.h"
#include "SceneGL.h"
#include "init/init.h"
#include "log/logging.h"

namespace {

using namespace Zorvel;
using namespace Zorvel::TestSupport;

constexpr int kSize = 256;
constexpr int kTriangles = 10000;

void frame(const SceneGL& gl) {
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.Begin(GL_TRIANGLES);
  for (int i = 0; i < kTriangles; ++i) {
    // A grid of 100 x 100 cells, one small triangle in each.
    const float x = -1.0f + 0.02f * float(i % 100), y = -1.0f + 0.02f * float(i / 100);
    gl.Color3f(0.9f, 0.2f, 0.1f);
    gl.Vertex2f(x, y);
    gl.Color3f(0.1f, 0.9f, 0.2f);
    gl.Vertex2f(x + 0.015f, y);
    gl.Color3f(0.2f, 0.1f, 0.9f);
    gl.Vertex2f(x, y + 0.015f);
  }
  gl.End();
  gl.Finish();
}

void BM_ImmediateFrameThroughZorvelOnES2(benchmark::State& state) {
  Logging::enableInfo = false;
  Platform::EGLTarget es;
  const Platform::ES2Interface* es2 = realES2();
  if (!es2 || !Platform::createHeadless(es, kSize, kSize)) {
    state.SkipWithError("no ES 2.0 context");
    return;
  }
  Platform::publishES2(es2);
  ZorvelMakeCurrent(es.context);
  const SceneGL gl = zorvelSceneGL();
  gl.Viewport(0, 0, kSize, kSize);
  frame(gl);  // the program is built before the measurement
  for (auto _ : state) frame(gl);
  state.counters["triangles/s"] = benchmark::Counter(double(kTriangles), benchmark::Counter::kIsIterationInvariantRate);
  ZorvelDestroyContext(es.context);
  Platform::publishES2(nullptr);
  Platform::destroy(es);
}
BENCHMARK(BM_ImmediateFrameThroughZorvelOnES2)->Unit(benchmark::kMillisecond);

void BM_ImmediateFrameThroughMesaDesktopGL(benchmark::State& state) {
  Platform::EGLTarget desktop;
  SceneGL gl;
  if (!Platform::createHeadless(desktop, kSize, kSize, Platform::Api::DesktopGL) || !desktopSceneGL(gl)) {
    state.SkipWithError("no desktop GL context");
    return;
  }
  gl.Viewport(0, 0, kSize, kSize);
  frame(gl);
  for (auto _ : state) frame(gl);
  state.counters["triangles/s"] = benchmark::Counter(double(kTriangles), benchmark::Counter::kIsIterationInvariantRate);
  Platform::destroy(desktop);
}
BENCHMARK(BM_ImmediateFrameThroughMesaDesktopGL)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
