// Two contexts of one share group (three where a program has more holders)
// on Mesa's strict ES 2.0 driver: GL shares their buffers and programs,
// never their vertex array objects, so each context draws its own client
// arrays (compared with Mesa's desktop GL drawing the same calls in one
// context), both read the buffers either made, and a program linked in
// one draws in the other with that context's own fixed-function state. Sampler objects stay each context's own, a known
// limit. Two threads drawing through them at once, and a
// loader thread linking the programs another draws with: scripts/sanitize.sh
// runs ThreadRaceOnMesa.* alone under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <zorvel/zorvel.h>

#include "EglFixture.h"
#include "ScenePictures.h"
#include "WarningCapture.h"
#include "ZorvelEGL.h"
#include "core/context.h"
#include "core/thread.h"
#include "emu/quads/quads.h"
#include "generated/entry_points.gen.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

// Three driver contexts of one EGL share group, each with its own pbuffer,
// joined in one Zorvel share group and made once each, so that all exist
// before any is used; most scenes use the first two.
struct SharedContexts {
  Platform::EGLTarget first, second, third;
  bool made = false;

  SharedContexts() {
    const Platform::ES2Interface* es2 = realES2();
    if (!es2 || !Platform::createHeadless(first, kSize, kSize)) return;
    if (!Platform::createHeadless(second, kSize, kSize, Platform::Api::ES2, first.context)) {
      Platform::destroy(first);
      return;
    }
    if (!Platform::createHeadless(third, kSize, kSize, Platform::Api::ES2, first.context)) {
      Platform::destroy(second);
      Platform::destroy(first);
      return;
    }
    Platform::publishES2(es2);
    ZorvelShareContext(first.context, second.context);
    ZorvelShareContext(first.context, third.context);
    use(first);
    use(second);
    use(third);
    release();
    made = true;
  }
  ~SharedContexts() {
    if (!made) return;
    for (Platform::EGLTarget* t : {&third, &second, &first}) {
      use(*t);
      ZorvelDestroyContext(t->context);
    }
    release();
    Platform::publishES2(nullptr);
    Platform::destroy(third);
    Platform::destroy(second);
    Platform::destroy(first);
  }
  static void use(const Platform::EGLTarget& t) {
    eglMakeCurrent(t.display, t.surface, t.surface, t.context);
    ZorvelMakeCurrent(t.context);
  }
  void release() {
    ZorvelMakeCurrent(nullptr);
    eglMakeCurrent(first.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }
};

struct Point {
  GLfloat x, y;
};
const Point kLower[] = {{4, 4}, {28, 4}, {4, 28}};
const Point kUpper[] = {{36, 36}, {60, 36}, {60, 60}};
const GLfloat kRed[] = {1, 0, 0, 1, 0, 0, 1, 0, 0};
const GLfloat kBlue[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};

// The client arrays of a context: positions and colours, enabled.
void clientArrays(const SceneGL& gl, const Point* points, const GLfloat* colours) {
  gl.VertexPointer(2, GL_FLOAT, 0, points);
  gl.ColorPointer(3, GL_FLOAT, 0, colours);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_COLOR_ARRAY);
}

// A buffer of green positions for the upper-left corner.
GLuint greenBuffer(const SceneGL& gl) {
  static const Point upperLeft[] = {{4, 36}, {28, 36}, {4, 60}};
  return filledArrayBuffer(gl, sizeof upperLeft, upperLeft);
}

// A white triangle in immediate mode, which binds the layer's own array
// object and then the context's again; the arrays drawn; a green triangle
// from the buffer: what each context draws once both have set their arrays.
void drawArraysAndBuffer(const SceneGL& gl, GLuint buffer) {
  pixelSpace(gl, kSize);
  gl.Color3f(1, 1, 1);
  gl.Begin(GL_TRIANGLES);
  gl.Vertex2f(36, 4);
  gl.Vertex2f(60, 4);
  gl.Vertex2f(60, 28);
  gl.End();
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.DisableClientState(GL_COLOR_ARRAY);
  gl.Color3f(0, 1, 0);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
  gl.VertexPointer(2, GL_FLOAT, 0, nullptr);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.DisableClientState(GL_VERTEX_ARRAY);
}

std::vector<unsigned char> desktopOf(const Point* points, const GLfloat* colours) {
  GLenum error = GL_NO_ERROR;
  return desktopPicture(
      kSize,
      [&](const SceneGL& gl) {
        const GLuint buffer = greenBuffer(gl);
        clientArrays(gl, points, colours);
        drawArraysAndBuffer(gl, buffer);
        gl.DeleteBuffers(1, &buffer);
      },
      error);
}

TEST(ShareGroupOnMesa, EachContextDrawsItsOwnClientArraysAndBothReadTheSharedBuffer) {
  const std::vector<unsigned char> lowerReference = desktopOf(kLower, kRed);
  const std::vector<unsigned char> upperReference = desktopOf(kUpper, kBlue);
  ASSERT_FALSE(lowerReference.empty()) << "no desktop GL context on this machine";
  SharedContexts contexts;
  ASSERT_TRUE(contexts.made) << "no EGL ES 2.0 share group on this machine";
  const SceneGL gl = zorvelSceneGL();

  SharedContexts::use(contexts.first);
  const GLuint buffer = greenBuffer(gl);
  clientArrays(gl, kLower, kRed);
  SharedContexts::use(contexts.second);
  clientArrays(gl, kUpper, kBlue);

  std::vector<unsigned char> pictures[2];
  int i = 0;
  for (const Platform::EGLTarget* t : {&contexts.first, &contexts.second}) {
    SharedContexts::use(*t);
    void* pointer = nullptr;
    zglGetVertexAttribPointerv(0, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);  // the position's
    EXPECT_EQ(pointer, i == 0 ? static_cast<const void*>(kLower) : static_cast<const void*>(kUpper));
    drawArraysAndBuffer(gl, buffer);
    pictures[i++] = readPixels(gl, kSize, kSize);
    EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));
  }
  expectSame("FirstContext", lowerReference, pictures[0], kSize);
  expectSame("SecondContext", upperReference, pictures[1], kSize);
  SharedContexts::use(contexts.first);
  gl.DeleteBuffers(1, &buffer);
  contexts.release();
}

// Sampler objects stay each context's own, a known limit (GL shares them):
// a sampler made in one context of the group is unknown in the other, which
// answers that it is none, warns at its bind and keeps the unit's binding.
TEST(ShareGroupOnMesa, ASamplerMadeInOneContextIsUnknownInTheOther) {
  SharedContexts contexts;
  ASSERT_TRUE(contexts.made) << "no EGL ES 2.0 share group on this machine";
  const SceneGL gl = zorvelSceneGL();
  SharedContexts::use(contexts.first);
  GLuint sampler = 0;
  zglGenSamplers(1, &sampler);
  zglBindSampler(0, sampler);
  EXPECT_EQ(zglIsSampler(sampler), GLboolean(GL_TRUE));

  SharedContexts::use(contexts.second);
  EXPECT_EQ(zglIsSampler(sampler), GLboolean(GL_FALSE));
  const std::vector<std::string> warnings = warningsOf([&] { zglBindSampler(0, sampler); });
  EXPECT_EQ(warnings, std::vector<std::string>{"warning  | Unrecognized sampler object: so = " +
                                               std::to_string(sampler) + "\n"});
  EXPECT_EQ(integer(gl, GL_SAMPLER_BINDING), 0);
  EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));

  SharedContexts::use(contexts.first);
  EXPECT_EQ(integer(gl, GL_SAMPLER_BINDING), GLint(sampler)) << "the first context's binding stays";
  zglDeleteSamplers(1, &sampler);
  contexts.release();
}

// ---- Contexts that come and go --------------------------------------------------------

// 1,024 quads of 1 x 1 pixels in one glBegin/glEnd pair, every other pixel
// of the lower half: the quads emulator draws them from an element buffer of
// its own, filled with their triangles' indices.
void quadsPair(const SceneGL& gl) {
  pixelSpace(gl, kSize);
  gl.Color3f(1, 0.5f, 0);
  gl.Begin(GL_QUADS);
  for (int q = 0; q < 1024; ++q) {
    const GLfloat x = GLfloat(q % 32 * 2), y = GLfloat(q / 32);
    gl.Vertex2f(x, y);
    gl.Vertex2f(x + 1, y);
    gl.Vertex2f(x + 1, y + 1);
    gl.Vertex2f(x, y + 1);
  }
  gl.End();
}

GLuint currentQuadsBuffer() { return Thread::CurrentContext()->emuQuads->ownElementBuffer; }

// How many of the names 1 to 512 are buffers, asked of the driver: more
// names than the rounds below make, whatever each context makes.
int driverBuffers(const Platform::ES2Interface& es2) {
  int buffers = 0;
  for (GLuint name = 1; name <= 512; ++name) buffers += es2.glIsBuffer(name) == GL_TRUE;
  return buffers;
}

// A context joins the group of a first one, draws quads and is destroyed
// while current, again and again: each takes its quads' element buffer with
// it (the driver, asked from the first context, knows its name as no buffer
// after it), so the group holds no more buffers than after the first
// context; the first context's own buffer stays, and its quads draw as
// desktop GL's.
TEST(ShareGroupOnMesa, AContextDestroyedInTheGroupLeavesNoBufferBehind) {
  constexpr int kRounds = 20;
  GLenum referenceError = GL_NO_ERROR;
  const std::vector<unsigned char> reference = desktopPicture(kSize, quadsPair, referenceError);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  const Platform::ES2Interface* es2 = realES2();
  Platform::EGLTarget first;
  ASSERT_TRUE(es2 && Platform::createHeadless(first, kSize, kSize)) << "no EGL ES 2.0 context on this machine";
  Platform::publishES2(es2);
  SharedContexts::use(first);
  const SceneGL gl = zorvelSceneGL();
  quadsPair(gl);
  const GLuint firstBuffer = currentQuadsBuffer();
  const int buffersOfTheFirst = driverBuffers(*es2);
  std::vector<GLuint> leftBehind;
  for (int round = 0; round < kRounds; ++round) {
    Platform::EGLTarget second;
    ASSERT_TRUE(Platform::createHeadless(second, kSize, kSize, Platform::Api::ES2, first.context));
    ZorvelShareContext(first.context, second.context);
    SharedContexts::use(second);
    quadsPair(gl);
    const GLuint buffer = currentQuadsBuffer();
    EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));
    ZorvelDestroyContext(second.context);
    Platform::destroy(second);
    SharedContexts::use(first);
    if (es2->glIsBuffer(buffer)) leftBehind.push_back(buffer);
  }
  EXPECT_EQ(leftBehind.size(), 0u) << "the first left behind: " << leftBehind.front();
  EXPECT_EQ(driverBuffers(*es2), buffersOfTheFirst);
  EXPECT_TRUE(es2->glIsBuffer(firstBuffer));
  quadsPair(gl);
  expectSame("FirstContextAfterwards", reference, readPixels(gl, kSize, kSize), kSize);
  EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));
  ZorvelDestroyContext(first.context);
  Platform::destroy(first);
  Platform::publishES2(nullptr);
}

// Each thread draws immediate mode and client arrays in its own context of
// the group, and makes and deletes buffers of the group, many times; every
// frame is checked for what it must show.
TEST(ThreadRaceOnMesa, TwoContextsOfAShareGroupDrawAtOnce) {
  constexpr int kFrames = 40;
  SharedContexts contexts;
  ASSERT_TRUE(contexts.made) << "no EGL ES 2.0 share group on this machine";
  std::atomic<int> waiting{2};
  std::atomic<int> rightFrames{0};
  auto work = [&](const Platform::EGLTarget* target, const Point* points, const GLfloat* colours) {
    SharedContexts::use(*target);
    const SceneGL gl = zorvelSceneGL();
    waiting.fetch_sub(1);
    while (waiting.load() > 0) {
    }
    for (int frame = 0; frame < kFrames; ++frame) {
      const GLuint buffer = greenBuffer(gl);
      clientArrays(gl, points, colours);
      drawArraysAndBuffer(gl, buffer);
      gl.DeleteBuffers(1, &buffer);
      const std::vector<unsigned char> pixels = readPixels(gl, kSize, kSize);
      auto at = [&](int x, int y) { return &pixels[std::size_t(y * kSize + x) * 4]; };
      const unsigned char* own = at(points[0].x + 4, points[0].y + 4);
      const unsigned char* green = at(8, 40);
      const unsigned char* white = at(56, 8);
      if (own[0] == colours[0] * 255 && own[2] == colours[2] * 255 && green[1] == 255 && white[0] == 255 &&
          white[1] == 255)
        rightFrames.fetch_add(1);
    }
    ZorvelMakeCurrent(nullptr);
    eglMakeCurrent(target->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  };
  std::thread a(work, &contexts.first, kLower, kRed), b(work, &contexts.second, kUpper, kBlue);
  a.join();
  b.join();
  EXPECT_EQ(rightFrames.load(), 2 * kFrames);
}

// ---- Programs of the group ------------------------------------------------------------

// A program that reads the fixed-function state the layer sends as
// uniforms: the transform and the current colour, whose alpha the alpha
// test reads.
const char* const kTransformVertex = R"glsl(#version 110
void main()
{
    gl_FrontColor = gl_Color;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
)glsl";
const char* const kColourFragment = "#version 110\nvoid main() { gl_FragColor = gl_Color; }\n";
const char* const kInvertedFragment =
    "#version 110\nvoid main() { gl_FragColor = vec4(vec3(1.0) - gl_Color.rgb, 1.0); }\n";

// The program linked, in use, and no longer in use, as a loader leaves it.
GLuint linkedProgram(const SceneGL& gl, const char* fragment) {
  const GLuint program = usedProgram(gl, kTransformVertex, fragment, {});
  gl.UseProgram(0);
  return program;
}

// A program the first context links, in use in the second.
GLuint linkedByFirstUsedBySecond(const SharedContexts& contexts, const SceneGL& gl, const char* fragment) {
  SharedContexts::use(contexts.first);
  const GLuint program = linkedProgram(gl, fragment);
  SharedContexts::use(contexts.second);
  gl.UseProgram(program);
  return program;
}

// One context's own state for the program: its projection of pixels and
// its modelview moved by `shift` pixels.
void shiftedSpace(const SceneGL& gl, GLfloat shift) {
  pixelSpace(gl, kSize);
  gl.Translatef(shift, shift, 0);
}

// A triangle of red, green and blue whose alpha falls from 1 to 0 across it.
void triangle(const SceneGL& gl) {
  gl.Begin(GL_TRIANGLES);
  gl.Color4f(1, 0, 0, 1);
  gl.Vertex2f(4, 4);
  gl.Color4f(0, 1, 0, 0.5f);
  gl.Vertex2f(40, 4);
  gl.Color4f(0, 0, 1, 0);
  gl.Vertex2f(4, 40);
  gl.End();
}

void shiftedTriangle(const SceneGL& gl, GLfloat shift) {
  shiftedSpace(gl, shift);
  triangle(gl);
}

// The picture of the triangle shifted.
std::vector<unsigned char> shownTriangle(const SceneGL& gl, GLfloat shift) {
  shiftedTriangle(gl, shift);
  return readPixels(gl, kSize, kSize);
}

// The picture again with nothing of the context's state changed: the
// triangle drawn by the fixed function and then by the program, bound again
// as a frame binds it after other drawing (from then on GL shows another
// context's changes of the program here).
std::vector<unsigned char> drawnAgain(const SceneGL& gl, GLuint program) {
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.UseProgram(0);
  triangle(gl);
  gl.UseProgram(program);
  triangle(gl);
  return readPixels(gl, kSize, kSize);
}

// Within 8 steps of colour of the reference on every pixel.
void expectPicture(const char* name, const std::vector<unsigned char>& reference,
                   const std::vector<unsigned char>& drawn) {
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  expectAlike(name, reference, drawn, kSize);
  EXPECT_EQ(compare(reference, drawn, 8).pixelsBeyond, 0) << name;
}

// The triangle drawn by Mesa's desktop GL in one context: through a program
// of the fragment text (null: the fixed function), shifted, with the alpha
// test or not.
std::vector<unsigned char> desktopTriangle(const char* fragment, GLfloat shift, bool alphaTest = false) {
  GLenum error = GL_NO_ERROR;
  return desktopPicture(
      kSize,
      [&](const SceneGL& gl) {
        const GLuint program = fragment ? linkedProgram(gl, fragment) : 0;
        gl.UseProgram(program);
        if (alphaTest) {
          gl.Enable(GL_ALPHA_TEST);
          gl.AlphaFunc(GL_GREATER, 0.4f);
        }
        shiftedTriangle(gl, shift);
        gl.UseProgram(0);
        if (program) gl.DeleteProgram(program);
      },
      error);
}

// A loader context links the program; the other draws with it and its own
// state, through the instance of the alpha test and without the test; the
// loader draws with its own state; each context's next draw, with nothing
// of its own changed, still shows its own (each sends its uniforms into the
// program the group shares).
TEST(ShareGroupOnMesa, AProgramLinkedInOneContextDrawsInTheOtherWithItsOwnState) {
  const std::vector<unsigned char> unshifted = desktopTriangle(kColourFragment, 0);
  const std::vector<unsigned char> shifted = desktopTriangle(kColourFragment, 20);
  const std::vector<unsigned char> tested = desktopTriangle(kColourFragment, 0, true);
  SharedContexts contexts;
  ASSERT_TRUE(contexts.made) << "no EGL ES 2.0 share group on this machine";
  const SceneGL gl = zorvelSceneGL();

  const GLuint program = linkedByFirstUsedBySecond(contexts, gl, kColourFragment);
  gl.Enable(GL_ALPHA_TEST);
  gl.AlphaFunc(GL_GREATER, 0.4f);
  expectPicture("SecondContextTested", tested, shownTriangle(gl, 0));
  gl.Disable(GL_ALPHA_TEST);
  expectPicture("SecondContext", unshifted, shownTriangle(gl, 0));
  EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));

  SharedContexts::use(contexts.first);
  gl.UseProgram(program);
  expectPicture("FirstContext", shifted, shownTriangle(gl, 20));
  SharedContexts::use(contexts.second);
  expectPicture("SecondContextAgain", unshifted, drawnAgain(gl, program));
  SharedContexts::use(contexts.first);
  expectPicture("FirstContextAgain", shifted, drawnAgain(gl, program));
  EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));

  gl.UseProgram(0);
  SharedContexts::use(contexts.second);
  EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));
  gl.UseProgram(0);
  gl.DeleteProgram(program);
  contexts.release();
}

// The loader links the program again with another fragment shader while the
// other context draws it through the instance of the alpha test: that
// context's next draws, once it binds the program again as GL asks, show
// the new link, with the test and without.
TEST(ShareGroupOnMesa, AProgramRelinkedInOneContextDrawsItsNewLinkInTheOther) {
  const std::vector<unsigned char> tested = desktopTriangle(kColourFragment, 0, true);
  const std::vector<unsigned char> invertedTested = desktopTriangle(kInvertedFragment, 0, true);
  const std::vector<unsigned char> inverted = desktopTriangle(kInvertedFragment, 0);
  SharedContexts contexts;
  ASSERT_TRUE(contexts.made) << "no EGL ES 2.0 share group on this machine";
  const SceneGL gl = zorvelSceneGL();

  const GLuint program = linkedByFirstUsedBySecond(contexts, gl, kColourFragment);
  gl.Enable(GL_ALPHA_TEST);
  gl.AlphaFunc(GL_GREATER, 0.4f);
  expectPicture("FirstLink", tested, shownTriangle(gl, 0));

  SharedContexts::use(contexts.first);
  GLuint shaders[2] = {};
  GLsizei count = 0;
  zglGetAttachedShaders(program, 2, &count, shaders);
  for (GLsizei i = 0; i < count; ++i) {
    GLint type = 0;
    gl.GetShaderiv(shaders[i], GL_SHADER_TYPE, &type);
    if (type == GL_FRAGMENT_SHADER) zglDetachShader(program, shaders[i]);
  }
  const GLuint fragment = gl.CreateShader(GL_FRAGMENT_SHADER);
  gl.ShaderSource(fragment, 1, &kInvertedFragment, nullptr);
  gl.CompileShader(fragment);
  gl.AttachShader(program, fragment);
  gl.LinkProgram(program);
  gl.Finish();

  SharedContexts::use(contexts.second);
  gl.UseProgram(program);
  expectPicture("SecondLinkTested", invertedTested, shownTriangle(gl, 0));
  gl.Disable(GL_ALPHA_TEST);
  expectPicture("SecondLink", inverted, shownTriangle(gl, 0));
  EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));
  gl.UseProgram(0);
  gl.DeleteProgram(program);
  contexts.release();
}

// A program of a fragment shader alone, linked and no longer in use:
// desktop GL completes it with the fixed-function vertex stage.
GLuint fragmentAloneProgram(const SceneGL& gl, const char* fragment) {
  return linkedProgramOf(gl, nullptr, fragment);
}

void lighting(const SceneGL& gl, bool on) {
  for (GLenum cap : {GLenum(GL_LIGHTING), GLenum(GL_LIGHT0)}) on ? gl.Enable(cap) : gl.Disable(cap);
}

// The triangle through a fragment shader alone, shifted, lit or not.
std::vector<unsigned char> desktopFragmentAloneTriangle(GLfloat shift, bool lit) {
  GLenum error = GL_NO_ERROR;
  return desktopPicture(
      kSize,
      [&](const SceneGL& gl) {
        const GLuint program = fragmentAloneProgram(gl, kInvertedFragment);
        gl.UseProgram(program);
        lighting(gl, lit);
        shiftedTriangle(gl, shift);
        gl.UseProgram(0);
        gl.DeleteProgram(program);
      },
      error);
}

// The loader links a fragment shader alone in its state; the other context
// draws it lit, with the vertex stage of its own state, and the loader with
// that of its state.
TEST(ShareGroupOnMesa, AFragmentShaderAloneDrawsWithTheVertexStageOfEachContextsState) {
  const std::vector<unsigned char> lit = desktopFragmentAloneTriangle(0, true);
  const std::vector<unsigned char> shifted = desktopFragmentAloneTriangle(20, false);
  SharedContexts contexts;
  ASSERT_TRUE(contexts.made) << "no EGL ES 2.0 share group on this machine";
  const SceneGL gl = zorvelSceneGL();

  SharedContexts::use(contexts.first);
  const GLuint program = fragmentAloneProgram(gl, kInvertedFragment);
  SharedContexts::use(contexts.second);
  gl.UseProgram(program);
  lighting(gl, true);
  expectPicture("SecondContextLit", lit, shownTriangle(gl, 0));
  SharedContexts::use(contexts.first);
  gl.UseProgram(program);
  expectPicture("FirstContext", shifted, shownTriangle(gl, 20));
  EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));

  gl.UseProgram(0);
  SharedContexts::use(contexts.second);
  EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));
  lighting(gl, false);
  gl.UseProgram(0);
  gl.DeleteProgram(program);
  contexts.release();
}

// The loader deletes a program the other context draws with: GL keeps it
// while it is in use there, and the other context's records of it (its
// program cache points into them) stay its own until it binds another; a
// program the loader links next (perhaps under the same name) draws as its
// own texts say. scripts/sanitize.sh runs this under AddressSanitizer.
TEST(ShareGroupOnMesa, AProgramDeletedInOneContextLeavesTheOthersRecordsSound) {
  const std::vector<unsigned char> coloured = desktopTriangle(kColourFragment, 0);
  const std::vector<unsigned char> fixed = desktopTriangle(nullptr, 10);
  const std::vector<unsigned char> inverted = desktopTriangle(kInvertedFragment, 0);
  SharedContexts contexts;
  ASSERT_TRUE(contexts.made) << "no EGL ES 2.0 share group on this machine";
  const SceneGL gl = zorvelSceneGL();

  const GLuint program = linkedByFirstUsedBySecond(contexts, gl, kColourFragment);
  expectPicture("BeforeTheDeletion", coloured, shownTriangle(gl, 0));
  SharedContexts::use(contexts.first);
  gl.DeleteProgram(program);
  SharedContexts::use(contexts.second);
  expectPicture("StillInUse", coloured, shownTriangle(gl, 0));
  gl.UseProgram(0);
  expectPicture("FixedFunction", fixed, shownTriangle(gl, 10));
  EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));

  SharedContexts::use(contexts.first);
  const GLuint next = linkedProgram(gl, kInvertedFragment);
  // In use nowhere since the loader bound another.
  if (next != program) {
    EXPECT_FALSE(gl.IsProgram(program));
  }
  SharedContexts::use(contexts.second);
  gl.UseProgram(next);
  expectPicture("NextProgram", inverted, shownTriangle(gl, 0));
  EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));
  gl.UseProgram(0);
  SharedContexts::use(contexts.first);
  gl.DeleteProgram(next);
  contexts.release();
}

// Three contexts of one share group of Mesa's desktop GL, the reference of
// the scenes that switch between the contexts.
struct DesktopSharedContexts {
  Platform::EGLTarget first, second, third;
  bool made = false;

  DesktopSharedContexts() {
    if (!Platform::createHeadless(first, kSize, kSize, Platform::Api::DesktopGL)) return;
    if (!Platform::createHeadless(second, kSize, kSize, Platform::Api::DesktopGL, first.context)) {
      Platform::destroy(first);
      return;
    }
    if (!Platform::createHeadless(third, kSize, kSize, Platform::Api::DesktopGL, first.context)) {
      Platform::destroy(second);
      Platform::destroy(first);
      return;
    }
    made = true;
  }
  ~DesktopSharedContexts() {
    if (!made) return;
    eglMakeCurrent(first.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    Platform::destroy(third);
    Platform::destroy(second);
    Platform::destroy(first);
  }
};

// What a scene of two contexts shows: its pictures and its answers, in order.
struct SharedScene {
  std::vector<std::vector<unsigned char>> pictures;
  std::vector<GLint> answers;
};

// A scene on Mesa's desktop GL and through Zorvel; `use(i)` makes context
// i (0 to 2) current.
template <class Scene>
void expectSharedSceneAsDesktop(const char* name, Scene scene) {
  SharedScene reference, emulated;
  {
    DesktopSharedContexts desktop;
    ASSERT_TRUE(desktop.made) << "no desktop GL share group on this machine";
    SceneGL gl;
    ASSERT_TRUE(desktopSceneGL(gl));
    const Platform::EGLTarget* targets[3] = {&desktop.first, &desktop.second, &desktop.third};
    scene(gl, [&](int i) { eglMakeCurrent(targets[i]->display, targets[i]->surface, targets[i]->surface,
                                          targets[i]->context); },
          reference);
  }
  {
    SharedContexts contexts;
    ASSERT_TRUE(contexts.made) << "no EGL ES 2.0 share group on this machine";
    const Platform::EGLTarget* targets[3] = {&contexts.first, &contexts.second, &contexts.third};
    scene(zorvelSceneGL(), [&](int i) { SharedContexts::use(*targets[i]); }, emulated);
    contexts.release();
  }
  EXPECT_EQ(emulated.answers, reference.answers) << name;
  ASSERT_EQ(emulated.pictures.size(), reference.pictures.size());
  for (std::size_t i = 0; i < reference.pictures.size(); ++i)
    expectPicture((std::string(name) + std::to_string(i)).c_str(), reference.pictures[i], emulated.pictures[i]);
}

// Whether the program is one, and its deletion status, as the context
// answers them, and the error left.
void programAnswers(const SceneGL& gl, GLuint program, bool status, SharedScene& out) {
  out.answers.push_back(gl.IsProgram(program));
  if (status) {
    GLint deleted = -1;
    gl.GetProgramiv(program, GL_DELETE_STATUS, &deleted);
    out.answers.push_back(deleted);
  }
  out.answers.push_back(GLint(gl.GetError()));
}

// A program the context links and draws through the copy that tests the
// alpha, its picture taken.
GLuint drawnTested(const SceneGL& gl, SharedScene& out) {
  const GLuint program = linkedProgram(gl, kColourFragment);
  gl.UseProgram(program);
  gl.Enable(GL_ALPHA_TEST);
  gl.AlphaFunc(GL_GREATER, 0.4f);
  out.pictures.push_back(shownTriangle(gl, 0));
  return program;
}

// The first context draws a program through the copy that tests the alpha;
// the second deletes it: GL keeps the program while the first has it
// current, as one flagged for deletion, which draws on, with the test and
// without; once the first binds another program and draws, it is gone in
// both. The second context deletes a program it has current itself alike.
TEST(ShareGroupOnMesa, AProgramDeletedElsewhereWhileDrawnLivesUntilNoContextUsesIt) {
  expectSharedSceneAsDesktop("DeletedElsewhere", [](const SceneGL& gl, auto use, SharedScene& out) {
    use(0);
    const GLuint program = drawnTested(gl, out);
    use(1);
    gl.DeleteProgram(program);
    programAnswers(gl, program, true, out);
    use(0);
    out.pictures.push_back(shownTriangle(gl, 0));
    gl.Disable(GL_ALPHA_TEST);
    out.pictures.push_back(shownTriangle(gl, 0));
    programAnswers(gl, program, true, out);
    gl.UseProgram(0);
    out.pictures.push_back(shownTriangle(gl, 10));
    programAnswers(gl, program, false, out);
    use(1);
    programAnswers(gl, program, false, out);
  });
  expectSharedSceneAsDesktop("DeletedWhileCurrentInBoth", [](const SceneGL& gl, auto use, SharedScene& out) {
    use(0);
    const GLuint program = linkedProgram(gl, kColourFragment);
    gl.UseProgram(program);
    out.pictures.push_back(shownTriangle(gl, 0));
    use(1);
    gl.UseProgram(program);
    gl.DeleteProgram(program);
    programAnswers(gl, program, true, out);
    gl.UseProgram(0);
    out.pictures.push_back(shownTriangle(gl, 10));
    programAnswers(gl, program, true, out);
    use(0);
    out.pictures.push_back(shownTriangle(gl, 0));
    gl.UseProgram(0);
    out.pictures.push_back(shownTriangle(gl, 10));
    programAnswers(gl, program, false, out);
  });
}

// A program current in two contexts, drawn in the first through the copy
// that tests the alpha, and deleted in a third: once both let go of it, in
// either order, it is no program in any context, drawn after or not.
TEST(ShareGroupOnMesa, AProgramDeletedElsewhereGoesWhenItsLastHolderLetsGo) {
  for (const bool testedLast : {false, true}) {
    const auto scene = [testedLast](const SceneGL& gl, auto use, SharedScene& out) {
      use(0);
      const GLuint program = drawnTested(gl, out);
      use(2);
      gl.UseProgram(program);
      out.pictures.push_back(shownTriangle(gl, 10));
      use(1);
      gl.DeleteProgram(program);
      for (const int holder : testedLast ? std::vector<int>{2, 0} : std::vector<int>{0, 2}) {
        use(holder);
        gl.UseProgram(0);
        for (int context : {0, 1, 2}) {
          use(context);
          programAnswers(gl, program, true, out);
        }
      }
    };
    expectSharedSceneAsDesktop(testedLast ? "TestedLetsGoLast" : "TestedLetsGoFirst", scene);
  }
}

// The counts and longest names of a program's active uniforms and
// attributes, as a context answers them.
void activeCounts(const SceneGL& gl, GLuint program, SharedScene& out) {
  for (GLenum pname : {GL_ACTIVE_UNIFORMS, GL_ACTIVE_UNIFORM_MAX_LENGTH, GL_ACTIVE_ATTRIBUTES,
                       GL_ACTIVE_ATTRIBUTE_MAX_LENGTH}) {
    GLint value = -1;
    gl.GetProgramiv(program, pname, &value);
    out.answers.push_back(value);
  }
}

// A program linked in one context lists its active uniforms and attributes
// in the other as desktop GL does, the layer's names left out there too.
TEST(ShareGroupOnMesa, AProgramsActiveListsAnswerAlikeInEveryContext) {
  expectSharedSceneAsDesktop("ActiveLists", [](const SceneGL& gl, auto use, SharedScene& out) {
    use(0);
    const GLuint program = linkedProgram(gl, kColourFragment);
    activeCounts(gl, program, out);
    use(1);
    activeCounts(gl, program, out);
    gl.DeleteProgram(program);
  });
}

// A loader thread links programs in its context of the group and deletes
// those the drawing thread is done with, while that thread draws with each
// in its own context; every frame is checked for the program's colours in
// the drawing context's transform.
TEST(ThreadRaceOnMesa, ALoaderThreadLinksTheProgramsAnotherDraws) {
  constexpr int kFrames = 24;
  SharedContexts contexts;
  ASSERT_TRUE(contexts.made) << "no EGL ES 2.0 share group on this machine";
  std::mutex lock;
  std::deque<GLuint> linked, done;
  std::atomic<bool> drawn{false};
  std::atomic<int> rightFrames{0};
  auto load = [&] {
    SharedContexts::use(contexts.first);
    const SceneGL gl = zorvelSceneGL();
    for (int i = 0; i < kFrames; ++i) {
      const GLuint program = linkedProgram(gl, i % 2 ? kInvertedFragment : kColourFragment);
      gl.Finish();  // linked before the other context uses it
      std::lock_guard<std::mutex> held(lock);
      linked.push_back(program);
    }
    while (!drawn.load()) {
      std::vector<GLuint> used;
      {
        std::lock_guard<std::mutex> held(lock);
        used.assign(done.begin(), done.end());
        done.clear();
      }
      for (GLuint program : used) gl.DeleteProgram(program);
      std::this_thread::yield();
    }
    std::lock_guard<std::mutex> held(lock);
    for (GLuint program : done) gl.DeleteProgram(program);
    ZorvelMakeCurrent(nullptr);
    eglMakeCurrent(contexts.first.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  };
  auto draw = [&] {
    SharedContexts::use(contexts.second);
    const SceneGL gl = zorvelSceneGL();
    for (int frame = 0; frame < kFrames; ++frame) {
      GLuint program = 0;
      while (!program) {
        std::lock_guard<std::mutex> held(lock);
        if (linked.empty()) continue;
        program = linked.front();
        linked.pop_front();
      }
      gl.UseProgram(program);
      shiftedTriangle(gl, 10);
      const std::vector<unsigned char> pixels = readPixels(gl, kSize, kSize);
      gl.UseProgram(0);
      {
        std::lock_guard<std::mutex> held(lock);
        done.push_back(program);
      }
      // Near the red corner, moved by the context's own modelview: red, or
      // cyan where the program inverts the colour.
      const unsigned char* c = &pixels[std::size_t(16 * kSize + 16) * 4];
      const bool red = c[0] > 192 && c[1] < 64 && c[2] < 64;
      const bool cyan = c[0] < 64 && c[1] > 192 && c[2] > 192;
      if (frame % 2 ? cyan : red) rightFrames.fetch_add(1);
    }
    ZorvelMakeCurrent(nullptr);
    eglMakeCurrent(contexts.second.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    drawn.store(true);
  };
  std::thread a(load), b(draw);
  a.join();
  b.join();
  EXPECT_EQ(rightFrames.load(), kFrames);
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
