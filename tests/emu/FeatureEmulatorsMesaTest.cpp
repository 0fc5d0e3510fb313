// The vertex-array-object, quads and filter emulators drawing on Mesa's ES 2.0
// driver: vertex array objects keep their own colour arrays, and quads and
// quad strips cover exactly the pixels Mesa's own desktop GL covers for the
// same scene, filled and as lines, without leaving a GL error behind.
#include <EGL/egl.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EglFixture.h"
#include "FakeEmulators.h"
#include "core/context.h"
#include "emu/engine.h"
#include "emu/filter/filter.h"
#include "emu/quads/quads.h"
#include "emu/vao/vao.h"
#include "generated/emulator_create.gen.h"
#include "info/context_info.h"
#include "info/emu_info.h"
#include "log/logging.h"

namespace Zorvel {
namespace {

// Runs small scenes through a real context's dispatch chain, with the filter, vertex array and
// quads emulators installed, and checks the pixels read back. A table of function pointers lets
// the same drawing code run on the driver's own desktop GL or on the front of the layer's chain.
// The fixture builds the context, its info objects and the emulators in that order, and takes the
// layer's pointers last. For a reference picture it switches to a desktop context for a while and
// then makes its ES context current again. Coverage is compared pixel by pixel.
constexpr int kSize = 64;  // the fixture's surface

// The test's own program: a position and a colour attribute, no fixed
// function. It compiles as GLSL ES 1.00 and as desktop GLSL 1.10.
const char* const kVertexShader =
    "attribute vec2 position;\n"
    "attribute vec4 colour;\n"
    "varying vec4 v_colour;\n"
    "void main() { v_colour = colour; gl_Position = vec4(position, 0.0, 1.0); }\n";
// ES fragment shaders have no default float precision and must state one, while GLSL 1.10 does not
// know the statement. GL_ES is defined only by ES compilers, which lets one source serve both.
const char* const kFragmentShader =
    "#ifdef GL_ES\n"
    "precision mediump float;\n"
    "#endif\n"
    "varying vec4 v_colour;\n"
    "void main() { gl_FragColor = v_colour; }\n";

// The GL functions both the test's program set-up and the reference scene
// need, from whichever driver is current.
struct Functions {
  void(*glAttachShader)(GLuint, GLuint);
  void(*glBindAttribLocation)(GLuint, GLuint, const GLchar*);
  void(*glBindBuffer)(GLenum, GLuint);
  void(*glBufferData)(GLenum, GLsizeiptr, const void*, GLenum);
  void(*glClear)(GLbitfield);
  void(*glClearColor)(GLfloat, GLfloat, GLfloat, GLfloat);
  void(*glCompileShader)(GLuint);
  GLuint(*glCreateProgram)();
  GLuint(*glCreateShader)(GLenum);
  void(*glDeleteProgram)(GLuint);
  void(*glDeleteShader)(GLuint);
  void(*glDisableVertexAttribArray)(GLuint);
  void(*glDrawArrays)(GLenum, GLint, GLsizei);
  void(*glEnableVertexAttribArray)(GLuint);
  void(*glGenBuffers)(GLsizei, GLuint*);
  GLenum(*glGetError)();
  void(*glGetProgramiv)(GLuint, GLenum, GLint*);
  void(*glLinkProgram)(GLuint);
  // ES 2.0 itself has neither this call nor GL_QUADS, so on the layer's side both must be handled
  // above the driver.
  void(*glPolygonMode)(GLenum, GLenum);
  void(*glReadPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
  void(*glShaderSource)(GLuint, GLsizei, const GLchar* const*, const GLint*);
  void(*glUseProgram)(GLuint);
  void(*glVertexAttrib4f)(GLuint, GLfloat, GLfloat, GLfloat, GLfloat);
  void(*glVertexAttribPointer)(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*);
  void(*glViewport)(GLint, GLint, GLsizei, GLsizei);
};

// The result goes out through a reference because ASSERT_NE can only be used in a function
// returning void. F is deduced from the member, so the cast always fits it.
template <class F>
void resolve(F& function, const char* name) {
  function = reinterpret_cast<F>(eglGetProcAddress(name));
  ASSERT_NE(function, nullptr) << name;
}

// Call with the wanted context current. The macro makes the looked-up string from the member's own
// name, so a pointer cannot land under another function's name.
Functions currentDriverFunctions() {
  Functions f{};
#define ZORVEL_RESOLVE(name) resolve(f.name, #name)
  ZORVEL_RESOLVE(glAttachShader);
  ZORVEL_RESOLVE(glBindAttribLocation);
  ZORVEL_RESOLVE(glBindBuffer);
  ZORVEL_RESOLVE(glBufferData);
  ZORVEL_RESOLVE(glClear);
  ZORVEL_RESOLVE(glClearColor);
  ZORVEL_RESOLVE(glCompileShader);
  ZORVEL_RESOLVE(glCreateProgram);
  ZORVEL_RESOLVE(glCreateShader);
  ZORVEL_RESOLVE(glDeleteProgram);
  ZORVEL_RESOLVE(glDeleteShader);
  ZORVEL_RESOLVE(glDisableVertexAttribArray);
  ZORVEL_RESOLVE(glDrawArrays);
  ZORVEL_RESOLVE(glEnableVertexAttribArray);
  ZORVEL_RESOLVE(glGenBuffers);
  ZORVEL_RESOLVE(glGetError);
  ZORVEL_RESOLVE(glGetProgramiv);
  ZORVEL_RESOLVE(glLinkProgram);
  ZORVEL_RESOLVE(glPolygonMode);
  ZORVEL_RESOLVE(glReadPixels);
  ZORVEL_RESOLVE(glShaderSource);
  ZORVEL_RESOLVE(glUseProgram);
  ZORVEL_RESOLVE(glVertexAttrib4f);
  ZORVEL_RESOLVE(glVertexAttribPointer);
  ZORVEL_RESOLVE(glViewport);
#undef ZORVEL_RESOLVE
  return f;
}

// Compile status is not queried here; a shader that failed to compile makes the link fail, which
// makeProgram checks.
GLuint shader(const Functions& gl, GLenum stage, const char* source) {
  const GLuint s = gl.glCreateShader(stage);
  gl.glShaderSource(s, 1, &source, nullptr);
  gl.glCompileShader(s);
  return s;
}

// The program with position at attribute 0 and colour at attribute 1.
GLuint makeProgram(const Functions& gl) {
  const GLuint program = gl.glCreateProgram();
  const GLuint vs = shader(gl, GL_VERTEX_SHADER, kVertexShader), fs = shader(gl, GL_FRAGMENT_SHADER, kFragmentShader);
  gl.glAttachShader(program, vs);
  gl.glAttachShader(program, fs);
  // Must come before the link to take effect. The drawing code uses the numbers 0 and 1 directly
  // instead of asking for locations.
  gl.glBindAttribLocation(program, 0, "position");
  gl.glBindAttribLocation(program, 1, "colour");
  gl.glLinkProgram(program);
  gl.glDeleteShader(vs);
  gl.glDeleteShader(fs);
  GLint linked = 0;
  gl.glGetProgramiv(program, GL_LINK_STATUS, &linked);
  // An EXPECT, because ASSERT macros cannot be used in a function that returns a value.
  EXPECT_EQ(linked, GL_TRUE);
  return program;
}

typedef std::vector<unsigned char> Pixels;

// Returns 64 * 64 * 4 = 16384 bytes, bottom row first, from the framebuffer currently bound.
Pixels readPixels(const Functions& gl) {
  Pixels pixels(kSize * kSize * 4);
  gl.glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// The scene: hand-placed quads (one on pixel edges), a strip, and a spray of
// small quads of every slant and both windings from a fixed sequence, so
// that edges and corners fall on and beside pixel centres.
struct Vertices {
  // Both lists hold x, y pairs in clip coordinates; the viewport maps x to pixel (x + 1) * 32, so
  // 0 lands at 32.
  std::vector<GLfloat> quads;
  std::vector<GLfloat> strip;
};

// Built once and kept for the whole run: every draw sees identical coordinates, and the client
// pointers given to GL stay valid.
const Vertices& sceneVertices() {
  static const Vertices v = [] {
    Vertices s;
    s.quads = {
        -0.93f, -0.81f, -0.21f, -0.94f, -0.07f, -0.13f, -0.86f, -0.24f,  // a slanted quad
        0.12f,  -0.9f,  0.88f,  -0.55f, 0.61f,  -0.07f, 0.05f,  -0.31f,  // another
        -0.5f,  0.1f,   -0.1f,  0.1f,   -0.1f,  0.5f,   -0.5f,  0.5f,    // axis-aligned on pixel edges
    };
    unsigned seed = 12345;
    // Unsigned arithmetic wraps, so the sequence is the same on each run with 32-bit unsigned.
    // Bits 8 to 23 are scaled to 0 through 1, both ends included. An extra call anywhere shifts
    // all later values, the strip's too.
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return GLfloat((seed >> 8) & 0xffff) / 65535.0f;
    };
    for (int q = 0; q < 24; ++q) {
      // Centres stay within 0.9 of the middle and the radius runs from 0.03 to 0.18, so a corner
      // can reach 1.08 and some quads may be cut by the viewport's edge.
      const GLfloat cx = next() * 1.8f - 0.9f, cy = next() * 1.8f - 0.9f, r = 0.03f + next() * 0.15f;
      const GLfloat turn = next() * 6.2832f, sense = q % 2 ? -1.0f : 1.0f;  // odd quads wind clockwise
      for (int k = 0; k < 4; ++k) {
        // Corners sit a quarter turn apart, each moved by at most 0.3 radians. Neighbours
        // therefore keep at least 1.57 - 0.6 = 0.97 radians between them, and the outline never
        // crosses itself.
        const GLfloat angle = turn + sense * (k * 1.5708f + (next() - 0.5f) * 0.6f);
        const GLfloat radius = r * (0.7f + 0.3f * next());
        s.quads.push_back(cx + radius * std::cos(angle));
        s.quads.push_back(cy + radius * std::sin(angle));
      }
    }
    // Ten pairs of a low and a high vertex make nine quads. Pairs are 0.085 apart and x moves by
    // at most 0.015 either way, so they stay in order from left to right.
    for (int k = 0; k < 10; ++k) {
      const GLfloat x = 0.1f + k * 0.085f;
      s.strip.push_back(x + (next() - 0.5f) * 0.03f);
      s.strip.push_back(0.15f + (next() - 0.5f) * 0.1f);
      s.strip.push_back(x + (next() - 0.5f) * 0.03f);
      s.strip.push_back(0.85f + (next() - 0.5f) * 0.1f);
    }
    return s;
  }();
  return v;
}

struct Scene {
  // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
  const char* title;
  GLenum polygonMode;
};

// Draws the scene in white on black through `gl` (the driver's own functions
// for the reference, the layer's entry for the emulation) and reads it back.
Pixels drawScene(const Functions& gl, GLenum polygonMode) {
  gl.glViewport(0, 0, kSize, kSize);
  gl.glClearColor(0, 0, 0, 1);
  gl.glClear(GL_COLOR_BUFFER_BIT);
  gl.glPolygonMode(GL_FRONT_AND_BACK, polygonMode);
  // With its array off, attribute 1 takes the current value set next, which makes every vertex
  // white. The coverage helpers depend on that.
  gl.glDisableVertexAttribArray(1);
  gl.glVertexAttrib4f(1, 1, 1, 1, 1);
  gl.glEnableVertexAttribArray(0);
  const Vertices& v = sceneVertices();
  // The data is client memory, so no buffer may be bound to GL_ARRAY_BUFFER here; otherwise the
  // address would be taken as an offset into it.
  gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, v.quads.data());
  // The count is in vertices: 27 quads are 216 floats, hence 108.
  gl.glDrawArrays(GL_QUADS, 0, GLsizei(v.quads.size() / 2));
  gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, v.strip.data());
  gl.glDrawArrays(GL_QUAD_STRIP, 0, GLsizei(v.strip.size() / 2));
  // Back to filled, so that a line-mode scene does not affect what is drawn after it in the same
  // context.
  gl.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  return readPixels(gl);
}

// Looking at red alone is enough for white on black.
unsigned litPixels(const Pixels& p) {
  unsigned lit = 0;
  for (std::size_t i = 0; i < p.size(); i += 4) lit += p[i] != 0;
  return lit;
}

// The coverage differences, as "x,y" texts, for a readable failure.
std::vector<std::string> differences(const Pixels& a, const Pixels& b) {
  std::vector<std::string> out;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const std::size_t i = std::size_t(y * kSize + x) * 4;
      if ((a[i] != 0) != (b[i] != 0)) out.push_back(std::to_string(x) + "," + std::to_string(y));
    }
  return out;
}

class FeatureEmulatorsOnMesa : public TestSupport::EglTest {
 protected:
  void SetUp() override {
    TestSupport::EglTest::SetUp();
    // A fatal failure in the base set-up returns only from that function, so it is checked here
    // before anything uses the GL context.
    if (HasFatalFailure()) return;
    ctx = std::make_unique<ZorvelContext>();
    // Comes before the info objects and the emulators, so that the context is already the current
    // one while they are set up.
    current = std::make_unique<TestSupport::CurrentContext>(ctx.get());
    ctx->contextInfo = new ContextInfo;
    ctx->contextInfo->init(*ctx);
    ctx->emuInfo = new EmuInfo;
    // Takes the context info, which therefore has to be initialised first.
    ctx->emuInfo->init(*ctx->contextInfo);
    ctx->interceptLevel = Emu::topLevel;
    Emu::createFilt(*ctx);
    Emu::createVao(*ctx);
    Emu::createQuads(*ctx);
    layer = layerFunctions();
  }
  void TearDown() override {
    // Null when SetUp returned early, and then there are no emulators to destroy.
    if (ctx) {
      // The reverse of the order of creation, while the layer's context and the EGL context
      // beneath it both still exist.
      Emu::destroyQuads(*ctx);
      Emu::destroyVao(*ctx);
      Emu::destroyFilt(*ctx);
    }
    // Released before the context, because it was built on a pointer to it.
    current.reset();
    ctx.reset();
    TestSupport::EglTest::TearDown();
  }

  // The application's view: every call enters the context's chain at its front.
  Functions layerFunctions() {
    DispatchTableGL& f = *ctx->dispatcher.front();
    Functions l{};
    l.glAttachShader = f.call<Slot::glAttachShader>();
    l.glBindAttribLocation = f.call<Slot::glBindAttribLocation>();
    l.glBindBuffer = f.call<Slot::glBindBuffer>();
    l.glBufferData = f.call<Slot::glBufferData>();
    l.glClear = f.call<Slot::glClear>();
    l.glClearColor = f.call<Slot::glClearColor>();
    l.glCompileShader = f.call<Slot::glCompileShader>();
    l.glCreateProgram = f.call<Slot::glCreateProgram>();
    l.glCreateShader = f.call<Slot::glCreateShader>();
    l.glDeleteProgram = f.call<Slot::glDeleteProgram>();
    l.glDeleteShader = f.call<Slot::glDeleteShader>();
    l.glDisableVertexAttribArray = f.call<Slot::glDisableVertexAttribArray>();
    l.glDrawArrays = f.call<Slot::glDrawArrays>();
    l.glEnableVertexAttribArray = f.call<Slot::glEnableVertexAttribArray>();
    l.glGenBuffers = f.call<Slot::glGenBuffers>();
    l.glGetError = f.call<Slot::glGetError>();
    l.glGetProgramiv = f.call<Slot::glGetProgramiv>();
    l.glLinkProgram = f.call<Slot::glLinkProgram>();
    l.glPolygonMode = f.call<Slot::glPolygonMode>();
    l.glReadPixels = f.call<Slot::glReadPixels>();
    l.glShaderSource = f.call<Slot::glShaderSource>();
    l.glUseProgram = f.call<Slot::glUseProgram>();
    l.glVertexAttrib4f = f.call<Slot::glVertexAttrib4f>();
    l.glVertexAttribPointer = f.call<Slot::glVertexAttribPointer>();
    l.glViewport = f.call<Slot::glViewport>();
    return l;
  }

  // The scene on Mesa's desktop GL, compatibility profile: the reference.
  Pixels referenceScene(GLenum polygonMode) {
    Platform::EGLTarget desktop;
    if (!Platform::createHeadless(desktop, kSize, kSize, Platform::Api::DesktopGL)) {
      ADD_FAILURE() << "no desktop GL context on this machine";
      return {};
    }
    const Functions gl = currentDriverFunctions();
    const GLuint program = makeProgram(gl);
    gl.glUseProgram(program);
    const Pixels pixels = drawScene(gl, polygonMode);
    EXPECT_EQ(gl.glGetError(), GLenum(GL_NO_ERROR));
    gl.glDeleteProgram(program);
    Platform::destroy(desktop);
    // The chosen EGL API and the current context are state of the thread. Both go back to the
    // fixture's ES target, or the layer's later calls would have no context to work on.
    eglBindAPI(EGL_OPENGL_ES_API);
    EXPECT_TRUE(eglMakeCurrent(target.display, target.surface, target.surface, target.context));
    return pixels;
  }

  // Returns the four RGBA bytes as a vector, so a test can compare them with a literal and see
  // both on failure.
  Pixels pixelAt(int x, int y) {
    Pixels p(4);
    layer.glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return p;
  }

  Functions layer{};
  std::unique_ptr<ZorvelContext> ctx;
  std::unique_ptr<TestSupport::CurrentContext> current;
};

TEST_F(FeatureEmulatorsOnMesa, EachVertexArrayObjectDrawsWithItsOwnColours) {
  DispatchTableGL& f = *ctx->dispatcher.front();
  const GLuint program = makeProgram(layer);
  layer.glUseProgram(program);
  layer.glViewport(0, 0, kSize, kSize);

  // Spans 0.5 either side of the middle, pixels 16 to 48, so (32,32) lies inside and (2,2)
  // outside.
  static const GLfloat square[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  static const GLubyte red[] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
  static const GLfloat green[] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
  GLuint buffers[2] = {};
  layer.glGenBuffers(2, buffers);
  GLuint names[2] = {};
  f.call<Slot::glGenVertexArrays>()(2, names);

  // The first object: positions from a buffer, colours from client memory.
  f.call<Slot::glBindVertexArray>()(names[0]);
  layer.glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  layer.glBufferData(GL_ARRAY_BUFFER, sizeof square, square, GL_STATIC_DRAW);
  // The pointer call records the buffer bound at that moment; null here means offset 0 in
  // buffers[0].
  layer.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  layer.glEnableVertexAttribArray(0);
  // Without this the address of red would be read as an offset into buffers[0].
  layer.glBindBuffer(GL_ARRAY_BUFFER, 0);
  // Normalised, so byte 255 reaches the shader as 1.0.
  layer.glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, red);
  layer.glEnableVertexAttribArray(1);

  // The second: positions from client memory, colours from a buffer.
  f.call<Slot::glBindVertexArray>()(names[1]);
  // The array buffer binding is not part of a vertex array object, so it is still 0 from above and
  // square is taken as client memory.
  layer.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, square);
  layer.glEnableVertexAttribArray(0);
  layer.glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
  layer.glBufferData(GL_ARRAY_BUFFER, sizeof green, green, GL_STATIC_DRAW);
  layer.glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
  layer.glEnableVertexAttribArray(1);
  ASSERT_EQ(layer.glGetError(), GLenum(GL_NO_ERROR));

  const Pixels redPixel = {255, 0, 0, 255}, greenPixel = {0, 255, 0, 255}, black = {0, 0, 0, 255};
  // Going back to the first object shows that drawing with the second did not change the first
  // one's arrays.
  for (GLuint name : {names[0], names[1], names[0]}) {
    layer.glClearColor(0, 0, 0, 1);
    layer.glClear(GL_COLOR_BUFFER_BIT);
    f.call<Slot::glBindVertexArray>()(name);
    layer.glDrawArrays(GL_QUADS, 0, 4);
    EXPECT_EQ(pixelAt(kSize / 2, kSize / 2), name == names[0] ? redPixel : greenPixel) << "object " << name;
    EXPECT_EQ(pixelAt(2, 2), black);
    EXPECT_EQ(layer.glGetError(), GLenum(GL_NO_ERROR)) << "object " << name;
  }

  // Deleting the bound object leaves object 0 bound, which has no arrays.
  f.call<Slot::glBindVertexArray>()(names[1]);
  f.call<Slot::glDeleteVertexArrays>()(1, &names[1]);
  // Starts at -1 so that a query which writes nothing cannot pass for object 0.
  GLint bound = -1;
  f.call<Slot::glGetIntegerv>()(GL_VERTEX_ARRAY_BINDING, &bound);
  EXPECT_EQ(bound, 0);
  layer.glClear(GL_COLOR_BUFFER_BIT);
  // With no array enabled, all four vertices take this one position and the quad has no area. The
  // draw is there to show that it raises no error.
  layer.glVertexAttrib4f(0, 0, 0, 0, 1);
  layer.glDrawArrays(GL_QUADS, 0, 4);
  EXPECT_EQ(layer.glGetError(), GLenum(GL_NO_ERROR));
  f.call<Slot::glBindVertexArray>()(names[0]);
  layer.glDrawArrays(GL_QUADS, 0, 4);
  // The target was cleared after the loop, so red here can only come from this last draw and shows
  // that the first object outlived the second.
  EXPECT_EQ(pixelAt(kSize / 2, kSize / 2), redPixel);
  EXPECT_EQ(layer.glGetError(), GLenum(GL_NO_ERROR));
  layer.glDeleteProgram(program);
}

class QuadsOnMesa : public FeatureEmulatorsOnMesa, public ::testing::WithParamInterface<Scene> {};

TEST_P(QuadsOnMesa, CoverExactlyThePixelsOfDesktopGL) {
  // Taken first, since it switches contexts and back. Programs belong to their context, so the
  // layer needs one of its own afterwards.
  const Pixels reference = referenceScene(GetParam().polygonMode);
  ASSERT_FALSE(reference.empty());

  const GLuint program = makeProgram(layer);
  layer.glUseProgram(program);
  const Pixels emulated = drawScene(layer, GetParam().polygonMode);
  EXPECT_EQ(layer.glGetError(), GLenum(GL_NO_ERROR));
  layer.glDeleteProgram(program);

  // Two blank pictures would agree, so the reference must show something.
  EXPECT_GT(litPixels(reference), 100u);
  // Equal counts can still hide misplaced pixels, which the next check finds and lists by
  // position.
  EXPECT_EQ(litPixels(emulated), litPixels(reference));
  EXPECT_EQ(differences(emulated, reference), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(PolygonModes, QuadsOnMesa,
                         ::testing::Values(Scene{"filled", GL_FILL}, Scene{"lines", GL_LINE}),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.title); });

// The same draws with 16-bit indices, as on a driver without
// GL_OES_element_index_uint, and from an element buffer the application
// keeps bound: the same pixels, no error.
TEST_F(FeatureEmulatorsOnMesa, SixteenBitIndicesAndABoundElementBufferDrawTheSame) {
  const GLuint program = makeProgram(layer);
  layer.glUseProgram(program);
  // Baselines from the same layer, drawn before the index width and the element binding are
  // changed.
  const Pixels filled = drawScene(layer, GL_FILL), lines = drawScene(layer, GL_LINE);

  ctx->emuQuads->wideIndices = false;
  GLuint elements = 0;
  layer.glGenBuffers(1, &elements);
  // Eight sevens, then zeros. Triangles indexed from this buffer would use only vertices 7 and 0
  // and have no area, so drawing from it by mistake would show up as missing pixels.
  static const GLushort junk[64] = {7, 7, 7, 7, 7, 7, 7, 7};
  layer.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
  layer.glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof junk, junk, GL_STATIC_DRAW);
  EXPECT_EQ(differences(drawScene(layer, GL_FILL), filled), std::vector<std::string>{});
  EXPECT_EQ(differences(drawScene(layer, GL_LINE), lines), std::vector<std::string>{});
  EXPECT_EQ(layer.glGetError(), GLenum(GL_NO_ERROR));
  // Starts at 0, which cannot equal a generated buffer name. The emulator's draws have to leave
  // the application's element buffer bound.
  GLint bound = 0;
  ctx->dispatcher.front()->call<Slot::glGetIntegerv>()(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
  EXPECT_EQ(GLuint(bound), elements);
  layer.glDeleteProgram(program);
}

}  // namespace
}  // namespace Zorvel
