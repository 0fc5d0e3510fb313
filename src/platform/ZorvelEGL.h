#pragma once
// Driver contexts from EGL: a surfaceless pbuffer by default (headless), or
// a desktop GL context to draw reference images with.
#include <EGL/egl.h>

namespace Zorvel {
namespace Platform {

// ES1 is what EGL makes when no client version is asked for, a context the
// layer refuses.
enum class Api { ES2, DesktopGL, ES1 };

struct EGLTarget {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLConfig config = nullptr;
  EGLContext context = EGL_NO_CONTEXT;
  EGLSurface surface = EGL_NO_SURFACE;
  int width = 0;
  int height = 0;
};

// Asks Mesa for a strict ES 2.0 context unless the user chose otherwise;
// must run before EGL is initialised.
void forceES2Driver();

// Creates a context with depth 16 and stencil 8 on a pbuffer of the given
// size and makes it current; given the context of another target, in that
// context's share group (on its display). Returns false (and leaves nothing
// behind) on failure.
bool createHeadless(EGLTarget& target, int width, int height, Api api = Api::ES2,
                    EGLContext share = EGL_NO_CONTEXT);
void destroy(EGLTarget& target);

}  // namespace Platform
}  // namespace Zorvel
