#pragma once
// One scene drawn twice, for pictures to compare: by Mesa's own desktop GL
// compatibility context, the reference, and through Zorvel on Mesa's strict
// ES 2.0 driver. Each draw gets a context of its own.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>
#include <zorvel/zorvel.h>

#include "EglFixture.h"
#include "SceneGL.h"
#include "ZorvelEGL.h"

namespace Zorvel {
namespace TestSupport {

// Runs use(gl) in a context of its own of Mesa's desktop GL, size x size
// pixels; false when the machine has none (or lacks a function).
template <class Use>
bool inDesktopContext(int size, Use use) {
  Platform::EGLTarget desktop;
  if (!Platform::createHeadless(desktop, size, size, Platform::Api::DesktopGL)) return false;
  SceneGL gl;
  const bool complete = desktopSceneGL(gl);
  if (complete) use(static_cast<const SceneGL&>(gl));
  Platform::destroy(desktop);
  return complete;
}

// Runs use(gl) in a Zorvel context of its own on Mesa's ES 2.0 driver,
// size x size pixels; false when the machine has no ES 2.0 context.
template <class Use>
bool inZorvelContext(int size, Use use) {
  Platform::EGLTarget es;
  const Platform::ES2Interface* es2 = realES2();
  if (!es2 || !Platform::createHeadless(es, size, size)) return false;
  Platform::publishES2(es2);
  ZorvelMakeCurrent(es.context);
  use(zorvelSceneGL());
  ZorvelDestroyContext(es.context);
  Platform::publishES2(nullptr);
  Platform::destroy(es);
  return true;
}

// The scene's picture; `error` is what glGetError sees after the scene.
template <class Draw>
std::vector<unsigned char> pictureOf(const SceneGL& gl, int size, Draw& draw, GLenum& error) {
  draw(gl);
  std::vector<unsigned char> pixels = readPixels(gl, size, size);
  error = gl.GetError();
  return pixels;
}

// Whether a scene table reaches Zorvel rather than desktop GL.
inline bool throughZorvel(const SceneGL& gl) { return gl.Begin == &zglBegin; }

// A function the scene table lacks: Zorvel's entry point, or desktop GL's own.
template <class F>
F function(const SceneGL& gl, F zorvel, const char* name) {
  return throughZorvel(gl) ? zorvel : reinterpret_cast<F>(eglGetProcAddress(name));
}

// One integer answer of the current context; -7 where the query writes none.
inline GLint integer(const SceneGL& gl, GLenum pname) {
  GLint value = -7;
  gl.GetIntegerv(pname, &value);
  return value;
}

// A scene's start in pixel coordinates: the size × size viewport cleared to
// the scenes' background, an orthographic projection of it, no modelview.
inline void pixelSpace(const SceneGL& gl, int size) {
  gl.Viewport(0, 0, size, size);
  gl.ClearColor(0.1f, 0.15f, 0.2f, 1.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.MatrixMode(GL_PROJECTION);
  gl.LoadIdentity();
  gl.Ortho(0, size, 0, size, -1, 1);
  gl.MatrixMode(GL_MODELVIEW);
  gl.LoadIdentity();
}

// Empty when the machine has no desktop GL context (or lacks a function);
// `error` is the reference's own glGetError after the scene.
template <class Draw>
std::vector<unsigned char> desktopPicture(int size, Draw draw, GLenum& error) {
  std::vector<unsigned char> pixels;
  inDesktopContext(size, [&](const SceneGL& gl) { pixels = pictureOf(gl, size, draw, error); });
  return pixels;
}

// Empty when the machine has no ES 2.0 context; `error` is what the
// application's glGetError sees after the scene.
template <class Draw>
std::vector<unsigned char> zorvelPicture(int size, Draw draw, GLenum& error) {
  std::vector<unsigned char> pixels;
  inZorvelContext(size, [&](const SceneGL& gl) { pixels = pictureOf(gl, size, draw, error); });
  return pixels;
}

// How far an emulated picture may be from its reference: a few steps of
// colour anywhere, more at one pixel in a hundred (edges), never far.
constexpr int kColourSteps = 3;
constexpr int kLargestDifference = 64;
inline int pixelsAllowedBeyond(int size) { return size * size / 100; }

inline bool alike(const PictureDifference& d, int size) {
  return d.pixelsBeyond <= pixelsAllowedBeyond(size) && d.largest <= kLargestDifference;
}

// The two pictures of a scene drawn over the clear colour (0.1, 0.15, 0.2):
// the reference covers a good part of the picture (unless the scene is
// blank), so that agreeing means something, and the emulated one agrees
// with it but for a few pixels at edges and a few steps of colour.
// ZORVEL_SCENE_REPORT prints how far they are apart.
inline void expectAlike(const char* name, const std::vector<unsigned char>& reference,
                        const std::vector<unsigned char>& emulated, int size, bool blank = false) {
  std::vector<unsigned char> cleared(reference.size());
  for (std::size_t p = 0; p + 3 < cleared.size(); p += 4) {
    cleared[p] = 26, cleared[p + 1] = 38, cleared[p + 2] = 51, cleared[p + 3] = 255;
  }
  if (!blank) {
    EXPECT_GT(compare(reference, cleared, 4).pixelsBeyond, size * size / 16);
  }
  const PictureDifference d = compare(reference, emulated, kColourSteps);
  if (std::getenv("ZORVEL_SCENE_REPORT"))
    std::printf("%s: largest %d, %d pixels beyond\n", name, d.largest, d.pixelsBeyond);
  EXPECT_LE(d.pixelsBeyond, pixelsAllowedBeyond(size)) << "largest difference " << d.largest;
  EXPECT_LE(d.largest, kLargestDifference) << d.pixelsBeyond << " pixels beyond the tolerance";
}

// Alike as above, and equal on every pixel: for scenes whose emulation hands
// the driver exactly the drawing the reference does.
inline void expectSame(const char* name, const std::vector<unsigned char>& reference,
                       const std::vector<unsigned char>& emulated, int size) {
  expectAlike(name, reference, emulated, size);
  const PictureDifference d = compare(reference, emulated, 0);
  EXPECT_EQ(d.pixelsBeyond, 0) << name << ": largest difference " << d.largest;
}

// Every pixel within eight steps of colour of the reference: for scenes
// whose colours the emulation converts or reorders before the driver rounds
// them.
constexpr int kCloseSteps = 8;
inline void expectClose(const char* name, const std::vector<unsigned char>& reference,
                        const std::vector<unsigned char>& emulated) {
  const PictureDifference d = compare(reference, emulated, kCloseSteps);
  if (std::getenv("ZORVEL_SCENE_REPORT"))
    std::printf("%s: largest %d, %d pixels beyond\n", name, d.largest, d.pixelsBeyond);
  EXPECT_EQ(d.pixelsBeyond, 0) << name << ": largest difference " << d.largest;
}

// The scene drawn by Mesa's desktop GL and through Zorvel: both leave `error`
// for glGetError, and the pictures are the same (alike where the emulation
// draws differently by a few steps of colour, close where every pixel is
// within eight).
enum class Match { same, alike, close };
template <class Draw>
void expectDesktopPicture(const char* name, int size, Draw draw, GLenum error = GL_NO_ERROR,
                          Match match = Match::same) {
  GLenum referenceError = GL_NO_ERROR, emulatedError = GL_NO_ERROR;
  const std::vector<unsigned char> reference = desktopPicture(size, draw, referenceError);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  ASSERT_EQ(referenceError, error) << "the reference scene itself is faulty";
  const std::vector<unsigned char> emulated = zorvelPicture(size, draw, emulatedError);
  ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(emulatedError, error);
  if (match == Match::same)
    expectSame(name, reference, emulated, size);
  else if (match == Match::close)
    expectClose(name, reference, emulated);
  else
    expectAlike(name, reference, emulated, size);
}

// The rectangle of corners (x0, y0) and (x1, y1) in immediate mode, its
// coordinates pointing at a cube map's positive x face: at the face's
// middle square of `extent` (1 for the whole face).
inline void positiveXFace(const SceneGL& gl, GLfloat x0, GLfloat y0, GLfloat x1, GLfloat y1, GLfloat extent) {
  auto texCoord = function(gl, &zglTexCoord3f, "glTexCoord3f");
  gl.Begin(GL_QUADS);
  texCoord(1, -extent, -extent);
  gl.Vertex2f(x0, y0);
  texCoord(1, -extent, extent);
  gl.Vertex2f(x1, y0);
  texCoord(1, extent, extent);
  gl.Vertex2f(x1, y1);
  texCoord(1, extent, -extent);
  gl.Vertex2f(x0, y1);
  gl.End();
}

// The answers a scene's queries gave, in order.
using Answers = std::vector<GLint>;

// A square of `side` pixels from (x, y), the whole of the texture's
// coordinates over it.
inline void texturedSquare(const SceneGL& gl, GLfloat x, GLfloat y, GLfloat side) {
  gl.Begin(GL_QUADS);
  gl.TexCoord2f(0, 0);
  gl.Vertex2f(x, y);
  gl.TexCoord2f(1, 0);
  gl.Vertex2f(x + side, y);
  gl.TexCoord2f(1, 1);
  gl.Vertex2f(x + side, y + side);
  gl.TexCoord2f(0, 1);
  gl.Vertex2f(x, y + side);
  gl.End();
}

// The error glGetError gives now, as the scene's next answer.
inline void pushError(const SceneGL& gl, Answers& out) { out.push_back(GLint(gl.GetError())); }

// The same, and every error left after it read until none is: a driver may
// hold one flag per error, where desktop GL's next answer would be none.
inline void pushFirstError(const SceneGL& gl, Answers& out) {
  pushError(gl, out);
  for (int more = 0; more < 8 && gl.GetError() != GL_NO_ERROR; ++more) continue;
}

// A scene of calls (in pixel space) by Mesa's desktop GL and through Zorvel:
// desktop GL leaves `error`, and so does Zorvel; both give the same answers
// and draw the same picture (a few steps of colour apart at most, or the
// tolerance given).
template <class Scene>
void expectDesktopAnswers(const char* name, int size, GLenum error, Scene scene, int tolerance = kColourSteps) {
  GLenum referenceError = GL_NO_ERROR, emulatedError = GL_NO_ERROR;
  Answers referenceAnswers, answers;
  const std::vector<unsigned char> reference = desktopPicture(
      size,
      [&](const SceneGL& gl) {
        pixelSpace(gl, size);
        scene(gl, referenceAnswers);
      },
      referenceError);
  ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
  EXPECT_EQ(referenceError, error) << name << ": desktop GL itself gives another error";
  const std::vector<unsigned char> emulated = zorvelPicture(
      size,
      [&](const SceneGL& gl) {
        pixelSpace(gl, size);
        scene(gl, answers);
      },
      emulatedError);
  ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(emulatedError, error) << name;
  EXPECT_EQ(answers, referenceAnswers) << name;
  const PictureDifference d = compare(reference, emulated, tolerance);
  EXPECT_EQ(d.pixelsBeyond, 0) << name << ": the picture differs by up to " << d.largest;
}

}  // namespace TestSupport
}  // namespace Zorvel
