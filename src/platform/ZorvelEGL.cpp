/*
 * Builds an offscreen driver context through EGL and takes it down again. createHeadless sets the
 * Mesa override, opens the surfaceless display, picks a config, then creates context and pbuffer
 * and makes both current on the calling thread. Each step needs the result of the one before it,
 * and destroy undoes the work from the handles kept in the EGLTarget.
 */
#include "ZorvelEGL.h"

#include <EGL/eglext.h>
#include <zorvel/zorvel.h>

#include <cstdlib>

namespace Zorvel {
namespace Platform {

// The last argument 0 keeps a value already in the environment, so the user's own choice wins.
void forceES2Driver() { setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0); }

static EGLDisplay surfacelessDisplay() {
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return EGL_NO_DISPLAY;
  return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

bool createHeadless(EGLTarget& target, int width, int height, Api api, EGLContext share) {
  // Mesa reads the override when EGL is first initialised, also for a
  // desktop context: an ES context made after a desktop reference would
  // otherwise be ES 3.2. The override changes nothing of desktop contexts.
  forceES2Driver();
  // Work goes into a local target, so the caller's is written only once everything succeeded.
  EGLTarget t;
  t.width = width;
  t.height = height;
  t.display = surfacelessDisplay();
  if (t.display == EGL_NO_DISPLAY || !eglInitialize(t.display, nullptr, nullptr)) return false;

  const EGLint renderable = api == Api::ES2 ? EGL_OPENGL_ES2_BIT : api == Api::ES1 ? EGL_OPENGL_ES_BIT : EGL_OPENGL_BIT;
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, renderable,
                                  EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                  EGL_DEPTH_SIZE, 16, EGL_STENCIL_SIZE, 8, EGL_NONE};
  EGLint count = 0;
  // eglChooseConfig also succeeds when nothing matches, so the count has to be tested too.
  if (!eglChooseConfig(t.display, configAttribs, &t.config, 1, &count) || count < 1) return false;

  // The bound API is state of the thread that eglCreateContext reads, so it must be set first.
  eglBindAPI(api == Api::DesktopGL ? EGL_OPENGL_API : EGL_OPENGL_ES_API);
  const EGLint es2Attribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  const EGLint glAttribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                              EGL_NONE};
  const EGLint es1Attribs[] = {EGL_NONE};
  const EGLint* attribs = api == Api::ES2 ? es2Attribs : api == Api::ES1 ? es1Attribs : glAttribs;
  t.context = eglCreateContext(t.display, t.config, share, attribs);
  if (t.context == EGL_NO_CONTEXT) return false;

  const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  t.surface = eglCreatePbufferSurface(t.display, t.config, surfaceAttribs);
  if (t.surface == EGL_NO_SURFACE || !eglMakeCurrent(t.display, t.surface, t.surface, t.context)) {
    destroy(t);
    return false;
  }
  target = t;
  return true;
}

void destroy(EGLTarget& target) {
  if (target.display == EGL_NO_DISPLAY) return;
  // A current surface or context is only marked for deletion, so it is released before being
  // destroyed.
  eglMakeCurrent(target.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (target.surface != EGL_NO_SURFACE) eglDestroySurface(target.display, target.surface);
  if (target.context != EGL_NO_CONTEXT) eglDestroyContext(target.display, target.context);
  // The reset target has no display, so a second destroy returns at once.
  target = EGLTarget();
}

}  // namespace Platform
}  // namespace Zorvel

extern "C" __attribute__((visibility("default"))) void ZorvelForceES2(void) { Zorvel::Platform::forceES2Driver(); }
