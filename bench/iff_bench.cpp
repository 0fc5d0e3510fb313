// Fixed-function frames drawn through Zorvel on Mesa's ES 2.0 driver (the
// fixed-function emulator's buffer, programs and draws) and, in the same
// run, through Mesa's own desktop GL compatibility context, the reference:
//   a  10,000 small triangles, a colour per vertex, one glBegin/glEnd;
//   b  the same lit (one light, colour material) and textured, with a
//      normal and a texture coordinate per vertex;
//   c  2,000 glBegin/glEnd pairs of two triangles, each after a change of
//      lighting, GL_TEXTURE_2D, the texture-environment mode or fog;
//   d  100 glDrawArrays of 1,000 client-array vertices, fogged.
// a and b at 256 x 256 pixels (the driver's rasterisation counts) and at
// 1 x 1 (the calls and uploads do), c and d at 1 x 1. The two benchmarks of
// a pair share their name up to the last part ("…/zorvel", "…/mesa"), so
// that a run with --benchmark_repetitions and
// --benchmark_enable_random_interleaving gives both medians of one run
// (scripts/bench-iff.sh). Before a pair is timed, the two pictures of its
// frame are compared once a run (at 1 x 1 and at 64 x 64 for the frames timed
// at 1 x 1); a pair whose pictures differ (see
// Frame::exact), or whose frame leaves a GL error, is not timed. Each
// iteration waits for the frame with glFinish, so the driver's rendering is
// part of both figures.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "ScenePictures.h"
#include "log/logging.h"

namespace {

using namespace Zorvel;
using namespace Zorvel::TestSupport;

constexpr int kTriangles = 10000;
constexpr int kPairs = 2000;
constexpr int kDraws = 100;
constexpr int kArrayVertices = 1000;

// ---- The frames ---------------------------------------------------------------------

void noSetUp(const SceneGL&) {}

// Frames a and b: a grid of 100 x 100 cells, one small triangle in each, a
// colour per vertex; b adds a normal that leans away from the middle (so
// that the light varies) and a texture coordinate.
template <bool kLitTextured>
void gridFrame(const SceneGL& gl) {
  static const float colours[3][3] = {{0.9f, 0.2f, 0.1f}, {0.1f, 0.9f, 0.2f}, {0.2f, 0.1f, 0.9f}};
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.Begin(GL_TRIANGLES);
  for (int i = 0; i < kTriangles; ++i) {
    const float x = -1.0f + 0.02f * float(i % 100), y = -1.0f + 0.02f * float(i / 100);
    const float corners[3][4] = {{x, y, 0, 0}, {x + 0.015f, y, 1, 0}, {x, y + 0.015f, 0, 1}};  // x, y, s, t
    for (int v = 0; v < 3; ++v) {
      gl.Color3f(colours[v][0], colours[v][1], colours[v][2]);
      if (kLitTextured) {
        gl.Normal3f(0.4f * x, 0.4f * y, 0.8f);
        gl.TexCoord2f(corners[v][2], corners[v][3]);
      }
      gl.Vertex2f(corners[v][0], corners[v][1]);
    }
  }
  gl.End();
  gl.Finish();
}

void lightAndTexture(const SceneGL& gl) {
  gl.Enable(GL_LIGHTING);
  gl.Enable(GL_LIGHT0);
  const float position[4] = {0.5f, 0.5f, 1.0f, 0.0f}, diffuse[4] = {1.0f, 0.9f, 0.8f, 1.0f};
  gl.Lightfv(GL_LIGHT0, GL_POSITION, position);
  gl.Lightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  gl.Enable(GL_COLOR_MATERIAL);
  gl.ColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  checkerTexture(gl, GL_RGBA);
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// Fog over the eye-space distance 0.5 of the frames' vertices.
void linearFog(const SceneGL& gl) {
  gl.Fogi(GL_FOG_MODE, GL_LINEAR);
  const float colour[4] = {0.6f, 0.6f, 0.7f, 1.0f};
  gl.Fogfv(GL_FOG_COLOR, colour);
  gl.Fogf(GL_FOG_START, 0.0f);
  gl.Fogf(GL_FOG_END, 1.0f);
}

void toggledStateSetUp(const SceneGL& gl) {
  lightAndTexture(gl);
  linearFog(gl);
  gl.Normal3f(0.0f, 0.0f, 1.0f);
}

void enable(const SceneGL& gl, GLenum capability, bool on) { (on ? gl.Enable : gl.Disable)(capability); }

// A grid of 50 x 40 quads, each two triangles in a batch of its own; before
// each, the next of the four changes in turn. The frame sets the four first,
// so that every frame draws the same.
void toggledStateFrame(const SceneGL& gl) {
  gl.Clear(GL_COLOR_BUFFER_BIT);
  bool lighting = false, texturing = false, fog = false, decal = false;
  enable(gl, GL_LIGHTING, lighting);
  enable(gl, GL_TEXTURE_2D, texturing);
  enable(gl, GL_FOG, fog);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  for (int k = 0; k < kPairs; ++k) {
    switch (k % 4) {
      case 0: enable(gl, GL_LIGHTING, lighting = !lighting); break;
      case 1: enable(gl, GL_TEXTURE_2D, texturing = !texturing); break;
      case 2: gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, (decal = !decal) ? GL_DECAL : GL_MODULATE); break;
      default: enable(gl, GL_FOG, fog = !fog); break;
    }
    const float x0 = -1.0f + 0.04f * float(k % 50), y0 = -1.0f + 0.05f * float(k / 50);
    const float x1 = x0 + 0.04f, y1 = y0 + 0.05f;
    gl.Begin(GL_TRIANGLES);
    const float corners[6][4] = {{x0, y0, 0, 0}, {x1, y0, 1, 0}, {x1, y1, 1, 1},
                                 {x0, y0, 0, 0}, {x1, y1, 1, 1}, {x0, y1, 0, 1}};  // x, y, s, t
    for (const auto& c : corners) {
      gl.Color3f(0.5f + 0.4f * c[0], 0.5f + 0.4f * c[1], 0.6f);
      gl.TexCoord2f(c[2], c[3]);
      gl.Vertex3f(c[0], c[1], -0.5f);
    }
    gl.End();
  }
  gl.Finish();
}

// One strip across the width, two rows of 500 vertices, drawn 100 times a
// band higher each time.
struct Strip {
  std::vector<float> positions, colours;
  Strip() {
    for (int i = 0; i < kArrayVertices; ++i) {
      const float x = -1.0f + 2.0f * float(i / 2) / float(kArrayVertices / 2 - 1);
      positions.insert(positions.end(), {x, i % 2 ? 0.018f : 0.0f, -0.5f});
      colours.insert(colours.end(), {0.5f + 0.5f * x, float(i % 7) / 7.0f, 0.8f, 1.0f});
    }
  }
};

void drawArraysSetUp(const SceneGL& gl) {
  static const Strip strip;
  gl.VertexPointer(3, GL_FLOAT, 0, strip.positions.data());
  gl.ColorPointer(4, GL_FLOAT, 0, strip.colours.data());
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_COLOR_ARRAY);
  linearFog(gl);
  gl.Enable(GL_FOG);
}

void drawArraysFrame(const SceneGL& gl) {
  gl.Clear(GL_COLOR_BUFFER_BIT);
  for (int k = 0; k < kDraws; ++k) {
    gl.PushMatrix();
    gl.Translatef(0.0f, -1.0f + 0.02f * float(k), 0.0f);
    gl.DrawArrays(GL_TRIANGLE_STRIP, 0, kArrayVertices);
    gl.PopMatrix();
  }
  gl.Finish();
}

struct Frame {
  const char* name;
  void (*setUp)(const SceneGL&);  // state every frame starts from
  void (*draw)(const SceneGL&);
  int vertices;  // a frame
  std::vector<int> sizes;
  // Equal on every pixel, as the reference-scene tests ask where both
  // pipelines do the same arithmetic; otherwise alike within their
  // tolerance (where lighting is on, the two round one step apart at some
  // pixels).
  bool exact;
};

const Frame kFrames[] = {
    {"a_colour", &noSetUp, &gridFrame<false>, 3 * kTriangles, {256, 1}, true},
    {"b_lit_textured", &lightAndTexture, &gridFrame<true>, 3 * kTriangles, {256, 1}, false},
    {"c_state_changes", &toggledStateSetUp, &toggledStateFrame, 6 * kPairs, {1}, false},
    {"d_draw_arrays", &drawArraysSetUp, &drawArraysFrame, kDraws * kArrayVertices, {1}, true},
};

// ---- The check and the benchmarks ----------------------------------------------------

void prepare(const SceneGL& gl, const Frame& frame, int size) {
  gl.Viewport(0, 0, size, size);
  gl.ClearColor(0.1f, 0.15f, 0.2f, 1.0f);
  frame.setUp(gl);
}

// Empty when the two pictures of the frame at size x size agree and
// neither path leaves a GL error; otherwise why not.
std::string pictureFault(const Frame& frame, int size) {
  auto draw = [&](const SceneGL& gl) {
    prepare(gl, frame, size);
    frame.draw(gl);
  };
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  const std::vector<unsigned char> reference = desktopPicture(size, draw, referenceError);
  const std::vector<unsigned char> emulated = zorvelPicture(size, draw, error);
  std::string fault;
  if (reference.empty() || emulated.empty()) {
    fault = "no desktop GL or no ES 2.0 context";
  } else if (referenceError != GL_NO_ERROR || error != GL_NO_ERROR) {
    fault = "GL error after the frame: desktop GL " + std::to_string(referenceError) + ", Zorvel " +
            std::to_string(error);
  } else {
    const PictureDifference d = compare(reference, emulated, frame.exact ? 0 : kColourSteps);
    if (frame.exact ? d.pixelsBeyond > 0 : !alike(d, size))
      fault = std::string("the pictures differ: ") + std::to_string(d.pixelsBeyond) + " pixels beyond " +
              (frame.exact ? "equality" : "the tolerance") + ", largest difference " + std::to_string(d.largest) +
              " at " + std::to_string(size) + " x " + std::to_string(size);
  }
  return fault;
}

// The check of a pair, once a run: at the size it is timed at and, where
// that is smaller, at 64 x 64, where a picture has something to compare.
const std::string& checkedFault(const Frame& frame, int size) {
  constexpr int kCheckSize = 64;
  static std::map<std::pair<const Frame*, int>, std::string> faults;
  const auto known = faults.find({&frame, size});
  if (known != faults.end()) return known->second;
  std::string fault = pictureFault(frame, size);
  if (fault.empty() && size < kCheckSize) fault = pictureFault(frame, kCheckSize);
  return faults[{&frame, size}] = fault;
}

enum class Path { Zorvel, Mesa };

void timeFrame(benchmark::State& state, const Frame& frame, int size, Path path) {
  const std::string& fault = checkedFault(frame, size);
  if (!fault.empty()) {
    state.SkipWithError(fault.c_str());
    return;
  }
  auto timed = [&](const SceneGL& gl) {
    prepare(gl, frame, size);
    frame.draw(gl);  // the programs are built before the measurement
    for (auto _ : state) frame.draw(gl);
  };
  if (!(path == Path::Zorvel ? inZorvelContext(size, timed) : inDesktopContext(size, timed))) {
    state.SkipWithError("no context");
    return;
  }
  state.counters["vertices/s"] =
      benchmark::Counter(double(frame.vertices), benchmark::Counter::kIsIterationInvariantRate);
}

void registerFrames() {
  for (const Frame& frame : kFrames)
    for (int size : frame.sizes)
      for (Path path : {Path::Zorvel, Path::Mesa}) {
        const std::string name = std::string(frame.name) + "/" + std::to_string(size) + "x" + std::to_string(size) +
                                 (path == Path::Zorvel ? "/zorvel" : "/mesa");
        benchmark::RegisterBenchmark(name.c_str(), [&frame, size, path](benchmark::State& state) {
          timeFrame(state, frame, size, path);
        })->Unit(benchmark::kMillisecond)->UseRealTime();
      }
}

}  // namespace

int main(int argc, char** argv) {
  Zorvel::Logging::enableInfo = false;
  registerFrames();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
