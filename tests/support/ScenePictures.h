#pragma once
// One scene drawn twice, for pictures to compare: by Mesa's own desktop GL
// compatibility context, the reference, and through Zorvel on Mesa's strict
// ES 2.0 driver. Each draw gets a context of its own.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "EglFixture.h"
#include "SceneGL.h"
#include "ZorvelEGL.h"
#include "init/init.h"

namespace Zorvel {
namespace TestSupport {

// Empty when the machine has no desktop GL context (or lacks a function);
// `error` is the reference's own glGetError after the scene.
template <class Draw>
std::vector<unsigned char> desktopPicture(int size, Draw draw, GLenum& error) {
  Platform::EGLTarget desktop;
  if (!Platform::createHeadless(desktop, size, size, Platform::Api::DesktopGL)) return {};
  SceneGL gl;
  std::vector<unsigned char> pixels;
  if (desktopSceneGL(gl)) {
    draw(gl);
    pixels = readPixels(gl, size, size);
    error = gl.GetError();
  }
  Platform::destroy(desktop);
  return pixels;
}

// Empty when the machine has no ES 2.0 context; `error` is what the
// application's glGetError sees after the scene.
template <class Draw>
std::vector<unsigned char> zorvelPicture(int size, Draw draw, GLenum& error) {
  Platform::EGLTarget es;
  const Platform::ES2Interface* es2 = realES2();
  if (!es2 || !Platform::createHeadless(es, size, size)) return {};
  Platform::publishES2(es2);
  ZorvelMakeCurrent(es.context);
  const SceneGL gl = zorvelSceneGL();
  draw(gl);
  std::vector<unsigned char> pixels = readPixels(gl, size, size);
  error = gl.GetError();
  ZorvelDestroyContext(es.context);
  Platform::publishES2(nullptr);
  Platform::destroy(es);
  return pixels;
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
  const PictureDifference d = compare(reference, emulated, 3);
  if (std::getenv("ZORVEL_SCENE_REPORT"))
    std::printf("%s: largest %d, %d pixels beyond\n", name, d.largest, d.pixelsBeyond);
  EXPECT_LE(d.pixelsBeyond, size * size / 100) << "largest difference " << d.largest;
  EXPECT_LE(d.largest, 64) << d.pixelsBeyond << " pixels beyond the tolerance";
}

// Alike as above, and equal on every pixel: for scenes whose emulation hands
// the driver exactly the drawing the reference does.
inline void expectSame(const char* name, const std::vector<unsigned char>& reference,
                       const std::vector<unsigned char>& emulated, int size) {
  expectAlike(name, reference, emulated, size);
  const PictureDifference d = compare(reference, emulated, 0);
  EXPECT_EQ(d.pixelsBeyond, 0) << name << ": largest difference " << d.largest;
}

}  // namespace TestSupport
}  // namespace Zorvel
