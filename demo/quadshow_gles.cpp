// quadshow_gles: one coloured quad in desktop-GL immediate mode, drawn
// through Zorvel on an OpenGL ES 2.0 driver, as fast as frames go.
//
// Headless (the default without an X display) it stops after a number of
// frames and can save the last one:
//   quadshow_gles [--frames N] [--png FILE] [--headless] [--es2-library PATH]
// ZORVEL_DEMO_FRAMES and ZORVEL_DEMO_PNG set the same when no option does.
// Without the ES 2.0 library (libGLESv2.so.2, or PATH) it exits with 20.
#include <png.h>
#include <zorvel/zgl.h>
#include <zorvel/zorvel.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ZorvelES2Library.h"
#include "ZorvelWindow.h"
#include "util/system.h"

namespace {

using namespace Zorvel::Platform;

struct Options {
  long frames = -1;  // -1: until the window is closed (or 1 when headless)
  std::string png;
  bool headless = false;
  const char* es2Library = nullptr;
};

// A frame count is a whole number of at least 1; anything else is reported
// and leaves the count as it was.
void readFrames(const char* where, const char* text, long& frames) {
  long long value = 0;
  if (Zorvel::readWholeNumber(text, 1, LONG_MAX, value) && *text)
    frames = static_cast<long>(value);
  else
    std::fprintf(stderr, "quadshow_gles: ignoring %s \"%s\": not a whole number of frames\n", where, text);
}

Options readOptions(int argc, char** argv) {
  Options o;
  if (const char* frames = std::getenv("ZORVEL_DEMO_FRAMES")) readFrames("ZORVEL_DEMO_FRAMES", frames, o.frames);
  if (const char* png = std::getenv("ZORVEL_DEMO_PNG")) o.png = png;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) readFrames("--frames", argv[++i], o.frames);
    else if (!std::strcmp(argv[i], "--png") && i + 1 < argc) o.png = argv[++i];
    else if (!std::strcmp(argv[i], "--headless")) o.headless = true;
    else if (!std::strcmp(argv[i], "--es2-library") && i + 1 < argc) o.es2Library = argv[++i];
  }
  return o;
}

void display() {
  zglClearColor(0.4f, 0.3f, 0.3f, 255.0f);
  zglClear(GL_COLOR_BUFFER_BIT);
  zglBegin(GL_QUADS);
  zglColor3f(0.7f, 0.8f, 0.3f);
  zglVertex2f(-0.5f, 0.5f);
  zglVertex2f(0.5f, 0.5f);
  zglVertex2f(0.5f, -0.5f);
  zglVertex2f(-0.5f, -0.5f);
  zglEnd();
  zglFlush();
}

// Reads the frame back from the driver itself and writes it top row first.
bool savePNG(const std::string& name, int width, int height) {
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  IOGLES2->glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  FILE* file = std::fopen(name.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info && !setjmp(png_jmpbuf(png));
  if (ok) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = height - 1; y >= 0; --y) png_write_row(png, &pixels[static_cast<size_t>(y) * width * 4]);
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = readOptions(argc, argv);
  static ES2Interface es2;
  if (!loadES2(es2, options.es2Library)) return 20;
  publishES2(&es2);

  Window* window = openWindow("Hello OpenGLES2", 640, 480, options.headless);
  const std::uintptr_t tags[] = {TagWindow, reinterpret_cast<std::uintptr_t>(window), TagDepthBits, 16,
                                 TagStencilBits, 8, TagSwapInterval, 0, TagDoubleBuffer, 1, TagEnd};
  EGLContext context = createDriverContext(tags);
  // The driver context is current before the layer sees it: the layer
  // queries the driver while it initialises its own context.
  if (context != EGL_NO_CONTEXT) makeDriverCurrent(context);
  ZorvelMakeCurrent(context == EGL_NO_CONTEXT ? nullptr : context);

  if (context != EGL_NO_CONTEXT) {
    long frames = options.frames;
    if (frames < 0 && isHeadless(window)) frames = 1;
    bool running = closeMessagesOnly(window);
    for (long drawn = 0; running && (frames < 0 || drawn < frames); ++drawn) {
      display();
      // The picture is read before the swap, while the back buffer holds it.
      bool last = frames >= 0 && drawn + 1 == frames;
      if (last && !options.png.empty() && !savePNG(options.png, windowWidth(window), windowHeight(window)))
        std::fprintf(stderr, "quadshow_gles: could not write %s\n", options.png.c_str());
      swapDriverBuffers(context);
      for (WindowMessage m; (m = nextMessage(window)) != WindowMessage::Nothing;)
        if (m == WindowMessage::CloseRequest) running = false;
    }
    destroyDriverContext(context);
  }
  closeWindow(window);
  publishES2(nullptr);
  return 0;
}
