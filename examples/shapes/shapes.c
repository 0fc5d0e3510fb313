/* shapes: a program written for desktop GL with plain gl... names (scene.c,
   a terrain in fog from vertex arrays), ported to Zorvel by including
   <zorvel/gl_names.h> before its GL headers, drawn on Mesa's OpenGL ES 2.0
   driver, headless.

     shapes [--frames N] [--png FILE] [--compare]

   It draws N frames (30 by default), turning the terrain a little each
   frame, and saves the last one as a PNG when asked. --compare draws that
   last frame again with the copy of scene.c built without the header, which
   the system's desktop GL (Mesa's) draws, and exits with 1 unless the two
   pictures agree (a few steps of colour, a few pixels at edges). */
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zorvel/zorvel.h>

#include "scene.h"

enum { SIZE = SCENE_SIZE };

/* A headless EGL context of the given API on a pbuffer, current. */
typedef struct {
  EGLDisplay display;
  EGLContext context;
  EGLSurface surface;
} Target;

static int makeTarget(Target* t, EGLenum api) {
  const EGLint renderable = api == EGL_OPENGL_ES_API ? EGL_OPENGL_ES2_BIT : EGL_OPENGL_BIT;
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, renderable,
                                  EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                  EGL_DEPTH_SIZE, 16, EGL_NONE};
  const EGLint es2Attribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  const EGLint surfaceAttribs[] = {EGL_WIDTH, SIZE, EGL_HEIGHT, SIZE, EGL_NONE};
  PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplay =
      (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
  EGLConfig config;
  EGLint count = 0;
  if (!getPlatformDisplay) return 0;
  /* Headless: Mesa's surfaceless platform needs no display server. */
  t->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, NULL);
  if (t->display == EGL_NO_DISPLAY || !eglInitialize(t->display, NULL, NULL)) return 0;
  if (!eglChooseConfig(t->display, configAttribs, &config, 1, &count) || count < 1) return 0;
  eglBindAPI(api);
  t->context = eglCreateContext(t->display, config, EGL_NO_CONTEXT, api == EGL_OPENGL_ES_API ? es2Attribs : NULL);
  if (t->context == EGL_NO_CONTEXT) return 0;
  t->surface = eglCreatePbufferSurface(t->display, config, surfaceAttribs);
  return t->surface != EGL_NO_SURFACE && eglMakeCurrent(t->display, t->surface, t->surface, t->context);
}

static void destroyTarget(Target* t) {
  eglMakeCurrent(t->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroySurface(t->display, t->surface);
  eglDestroyContext(t->display, t->context);
}

static int savePNG(const char* name, const unsigned char* pixels) {
  FILE* file = fopen(name, "wb");
  png_structp png;
  png_infop info;
  int y;
  if (!file) return 0;
  png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
  info = png ? png_create_info_struct(png) : NULL;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    fclose(file);
    return 0;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, SIZE, SIZE, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (y = SIZE - 1; y >= 0; --y) png_write_row(png, (png_bytep)&pixels[y * SIZE * 4]); /* top row first */
  png_write_end(png, NULL);
  png_destroy_write_struct(&png, &info);
  fclose(file);
  return 1;
}

/* The reference picture of the last frame, drawn by the system's desktop GL. */
static int desktopPicture(float angle, unsigned char* pixels) {
  Target t;
  int ok = makeTarget(&t, EGL_OPENGL_API);
  if (ok) {
    desktopSetUpScene();
    desktopDrawScene(angle);
    ok = desktopReadScene(pixels);
  }
  destroyTarget(&t);
  return ok;
}

/* Agreeing: at most 1 in 100 pixels more than 3 steps apart in a channel,
   none more than 64; and the terrain covers part of the picture (pixels
   away from the haze of the background). */
static int agree(const unsigned char* a, const unsigned char* b) {
  int beyond = 0, largest = 0, covered = 0, p, c;
  for (p = 0; p < SIZE * SIZE; ++p) {
    int worst = 0;
    for (c = 0; c < 3; ++c) {
      int d = abs(a[p * 4 + c] - b[p * 4 + c]);
      if (d > worst) worst = d;
    }
    if (worst > 3) ++beyond;
    if (worst > largest) largest = worst;
    if (abs(a[p * 4] - 179) > 12 || abs(a[p * 4 + 2] - 204) > 12) ++covered;
  }
  printf("shapes: %d pixels beyond 3 steps, largest difference %d, %d pixels of the terrain\n", beyond, largest,
         covered);
  return beyond <= SIZE * SIZE / 100 && largest <= 64 && covered > SIZE * SIZE / 8;
}

int main(int argc, char** argv) {
  static unsigned char pixels[SIZE * SIZE * 4], reference[SIZE * SIZE * 4];
  const char* pngName = NULL;
  long frames = 30, frame;
  int compare = 0, i, ok = 1;
  float angle = 0.0f;
  Target target;

  for (i = 1; i < argc; ++i) {
    if (!strcmp(argv[i], "--frames") && i + 1 < argc) frames = atol(argv[++i]);
    else if (!strcmp(argv[i], "--png") && i + 1 < argc) pngName = argv[++i];
    else if (!strcmp(argv[i], "--compare")) compare = 1;
    else {
      fprintf(stderr, "usage: shapes [--frames N] [--png FILE] [--compare]\n");
      return 2;
    }
  }
  if (frames < 1) frames = 1;

  /* The start-up order: ES 2.0 forced before EGL starts, the driver's
     interface published, the EGL context current, then Zorvel's. */
  ZorvelForceES2();
  if (!ZorvelLoadES2(NULL)) {
    fprintf(stderr, "shapes: libGLESv2.so.2 could not be loaded\n");
    return 1;
  }
  if (!makeTarget(&target, EGL_OPENGL_ES_API)) {
    fprintf(stderr, "shapes: no headless EGL context for OpenGL ES 2.0\n");
    return 1;
  }
  ZorvelMakeCurrent(target.context);

  setUpScene();
  for (frame = 0; frame < frames; ++frame) {
    angle = 10.0f + 3.0f * (float)frame;
    drawScene(angle);
  }
  if (!readScene(pixels)) {
    fprintf(stderr, "shapes: a GL error\n");
    ok = 0;
  }
  /* Zorvel's context goes first: its clean-up still calls the driver. */
  ZorvelDestroyContext(target.context);
  ZorvelMakeCurrent(NULL);
  destroyTarget(&target);
  ZorvelUnpublishES2();

  if (pngName && !savePNG(pngName, pixels)) {
    fprintf(stderr, "shapes: could not write %s\n", pngName);
    ok = 0;
  }
  if (compare) {
    if (!desktopPicture(angle, reference)) {
      fprintf(stderr, "shapes: no desktop GL reference on this machine\n");
      ok = 0;
    } else if (!agree(reference, pixels)) {
      fprintf(stderr, "shapes: the picture differs from Mesa's desktop GL\n");
      ok = 0;
    }
  }
  return ok ? 0 : 1;
}
