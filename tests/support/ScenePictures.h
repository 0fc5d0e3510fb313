#pragma once
// One scene drawn twice, for pictures to compare: by Mesa's own desktop GL
// compatibility context, the reference, and through Zorvel on Mesa's strict
// ES 2.0 driver. Each draw gets a context of its own.
#include <vector>

#include "EglFixture.h"
#include "SceneGL.h"
#include "ZorvelEGL.h"
#include "ZorvelInit.h"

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

}  // namespace TestSupport
}  // namespace Zorvel
