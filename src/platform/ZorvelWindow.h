#pragma once
// Windows and driver contexts for programs on the layer: a real X11 window
// when a display is reachable, otherwise a headless surface of the same size.
#include <EGL/egl.h>

#include <cstdint>

namespace Zorvel {
namespace Platform {

struct Window;

// Opens a window with a title and inner size; headless when no X display
// answers or when `forceHeadless` is set. Null only when nothing could be made.
Window* openWindow(const char* title, int width, int height, bool forceHeadless);
void closeWindow(Window* window);
bool isHeadless(const Window* window);
int windowWidth(const Window* window);
int windowHeight(const Window* window);

// Narrows the window's messages to the close request; false when it cannot.
bool closeMessagesOnly(Window* window);

enum class WindowMessage { Nothing, CloseRequest, Other };
// The next waiting message, without waiting.
WindowMessage nextMessage(Window* window);

// Driver-context tags, as pairs of tag and value ended by TagEnd.
enum DriverTag : std::uintptr_t {
  TagEnd = 0,
  TagWindow = 1,       // the Window* to draw into
  TagDepthBits = 3,
  TagStencilBits = 4,
  TagSwapInterval = 5, // 0: frames follow each other without waiting
  TagDoubleBuffer = 6,
};

// Creates an ES 2.0 driver context for the window; EGL_NO_CONTEXT on failure.
// The handle is what ZorvelMakeCurrent takes.
EGLContext createDriverContext(const std::uintptr_t* tags);
bool makeDriverCurrent(EGLContext context);
void swapDriverBuffers(EGLContext context);
void destroyDriverContext(EGLContext context);

}  // namespace Platform
}  // namespace Zorvel
