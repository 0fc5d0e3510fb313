/*
 * Opens X11 windows or headless records of a size, and makes ES 2.0 driver contexts that draw into
 * them. A program opens a window, passes it to createDriverContext in the tag list, and from then
 * on names the context by its EGL handle alone. One map of the process, used without a lock, leads
 * from that handle to the display and surface that the current, swap and destroy calls need. A
 * context on a real window draws through that window's X connection, so it has to be destroyed
 * before closeWindow.
 */
#include "ZorvelWindow.h"

#include <EGL/eglext.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <map>

#include "ZorvelEGL.h"

namespace Zorvel {
namespace Platform {

struct Window {
  int width = 0;
  int height = 0;
  Display* display = nullptr;  // null when headless
  ::Window xwindow = 0;
  Atom deleteWindow = 0;
  bool closeOnly = false;
};

namespace {

// EGL calls take a display and a surface, while the program holds just the context handle; this
// keeps the other two.
struct DriverContext {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLSurface surface = EGL_NO_SURFACE;
};

// The surface behind each context handle the program was given.
std::map<EGLContext, DriverContext>& driverContexts() {
  static std::map<EGLContext, DriverContext> contexts;
  return contexts;
}

EGLDisplay displayFor(Window* window) {
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return EGL_NO_DISPLAY;
  if (window->display) return getPlatformDisplay(EGL_PLATFORM_X11_KHR, window->display, nullptr);
  return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

// Walks the pairs two entries at a time; the first match wins, and a null list gives the fallback.
// With {TagDepthBits, 24, TagEnd} a search for TagDepthBits returns 24, and one for TagStencilBits
// stops at TagEnd and returns the fallback.
std::uintptr_t tagValue(const std::uintptr_t* tags, DriverTag tag, std::uintptr_t fallback) {
  for (const std::uintptr_t* t = tags; t && t[0] != TagEnd; t += 2)
    if (t[0] == tag) return t[1];
  return fallback;
}

}  // namespace

Window* openWindow(const char* title, int width, int height, bool forceHeadless) {
  Window* window = new Window;
  window->width = width;
  window->height = height;
  if (forceHeadless) return window;
  window->display = XOpenDisplay(nullptr);
  // Without a reachable X server the window stays valid but headless, since its display is null.
  if (!window->display) return window;
  Display* d = window->display;
  window->xwindow = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, static_cast<unsigned>(width),
                                        static_cast<unsigned>(height), 0, 0, 0);
  XStoreName(d, window->xwindow, title);
  XSizeHints hints{};
  // Equal minimum and maximum sizes ask the window manager for a fixed size, which the stored
  // width and height rely on.
  hints.flags = PMinSize | PMaxSize;
  hints.min_width = hints.max_width = width;
  hints.min_height = hints.max_height = height;
  XSetWMNormalHints(d, window->xwindow, &hints);
  window->deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
  // With this protocol registered, a click on the close button arrives as a ClientMessage instead
  // of the window manager cutting the connection.
  XSetWMProtocols(d, window->xwindow, &window->deleteWindow, 1);
  XSelectInput(d, window->xwindow, StructureNotifyMask | ExposureMask | KeyPressMask);
  XMapWindow(d, window->xwindow);
  // Xlib buffers requests; without the flush the window might not appear until some later call
  // sends them.
  XFlush(d);
  return window;
}

void closeWindow(Window* window) {
  if (!window) return;
  if (window->display) {
    XDestroyWindow(window->display, window->xwindow);
    XCloseDisplay(window->display);
  }
  delete window;
}

bool isHeadless(const Window* window) { return !window || !window->display; }
int windowWidth(const Window* window) { return window ? window->width : 0; }
int windowHeight(const Window* window) { return window ? window->height : 0; }

bool closeMessagesOnly(Window* window) {
  if (!window) return false;
  window->closeOnly = true;
  return true;
}

WindowMessage nextMessage(Window* window) {
  // XNextEvent blocks on an empty queue, so XPending is asked first.
  if (!window || !window->display || !XPending(window->display)) return WindowMessage::Nothing;
  XEvent event;
  XNextEvent(window->display, &event);
  bool close = event.type == ClientMessage &&
               static_cast<Atom>(event.xclient.data.l[0]) == window->deleteWindow;
  return close ? WindowMessage::CloseRequest : WindowMessage::Other;
}

EGLContext createDriverContext(const std::uintptr_t* tags) {
  Window* window = reinterpret_cast<Window*>(tagValue(tags, TagWindow, 0));
  if (!window) return EGL_NO_CONTEXT;
  forceES2Driver();
  DriverContext dc;
  dc.display = displayFor(window);
  if (dc.display == EGL_NO_DISPLAY || !eglInitialize(dc.display, nullptr, nullptr)) return EGL_NO_CONTEXT;

  // The config must support the kind of surface created below: a window surface for a real window,
  // a pbuffer for a headless one.
  const EGLint surfaceType = window->display ? EGL_WINDOW_BIT : EGL_PBUFFER_BIT;
  const EGLint attribs[] = {EGL_SURFACE_TYPE, surfaceType, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                            EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                            EGL_DEPTH_SIZE, static_cast<EGLint>(tagValue(tags, TagDepthBits, 16)),
                            EGL_STENCIL_SIZE, static_cast<EGLint>(tagValue(tags, TagStencilBits, 8)), EGL_NONE};
  EGLConfig config;
  EGLint count = 0;
  if (!eglChooseConfig(dc.display, attribs, &config, 1, &count) || count < 1) return EGL_NO_CONTEXT;
  eglBindAPI(EGL_OPENGL_ES_API);
  const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext context = eglCreateContext(dc.display, config, EGL_NO_CONTEXT, contextAttribs);
  if (context == EGL_NO_CONTEXT) return EGL_NO_CONTEXT;

  if (window->display) {
    dc.surface = eglCreateWindowSurface(dc.display, config, window->xwindow, nullptr);
  } else {
    const EGLint size[] = {EGL_WIDTH, window->width, EGL_HEIGHT, window->height, EGL_NONE};
    dc.surface = eglCreatePbufferSurface(dc.display, config, size);
  }
  if (dc.surface == EGL_NO_SURFACE) {
    // No handle reaches the caller on this path, so the context is destroyed here.
    eglDestroyContext(dc.display, context);
    return EGL_NO_CONTEXT;
  }
  // Recorded before it is made current: the handle is returned even if that fails, and
  // destroyDriverContext can still find it.
  driverContexts()[context] = dc;
  // The swap interval applies to the surface current on the thread, so it is set only after
  // success.
  if (eglMakeCurrent(dc.display, dc.surface, dc.surface, context))
    eglSwapInterval(dc.display, static_cast<EGLint>(tagValue(tags, TagSwapInterval, 0)));
  return context;
}

bool makeDriverCurrent(EGLContext context) {
  auto it = driverContexts().find(context);
  // A handle not in the map is refused, EGL_NO_CONTEXT included, so this call cannot release the
  // current context.
  if (it == driverContexts().end()) return false;
  return eglMakeCurrent(it->second.display, it->second.surface, it->second.surface, context);
}

void swapDriverBuffers(EGLContext context) {
  auto it = driverContexts().find(context);
  if (it != driverContexts().end()) eglSwapBuffers(it->second.display, it->second.surface);
}

void destroyDriverContext(EGLContext context) {
  auto it = driverContexts().find(context);
  if (it == driverContexts().end()) return;
  eglMakeCurrent(it->second.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroySurface(it->second.display, it->second.surface);
  eglDestroyContext(it->second.display, context);
  // The entry goes last, because the calls above still read the display and surface through the
  // iterator.
  driverContexts().erase(it);
}

}  // namespace Platform
}  // namespace Zorvel
