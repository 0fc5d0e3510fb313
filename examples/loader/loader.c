/* loader: a program with a loader thread, as desktop programs have one. The
   loader thread, in a second context that shares with the main one, uploads
   a texture, links a program and fills a buffer (assets.c); the main thread
   draws with them. Drawn through Zorvel on Mesa's OpenGL ES 2.0 driver,
   headless.

     loader [--compare] [--unshared]

   --compare draws the same with Mesa's desktop GL (two sharing contexts and
   the loader thread again) and exits with 1 unless the two pictures agree
   (a few steps of colour). --unshared leaves ZorvelShareContext out, as a
   program that forgets it does: Zorvel then keeps apart what the two EGL
   contexts share, the squares are not drawn, and the main context's first
   use of the loader's objects warns, naming the call. */
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zorvel/zorvel.h>

#include "assets.h"

enum { SIZE = PICTURE_SIZE };

/* The GL work, through Zorvel or through the system's desktop GL. */
typedef struct {
  void (*load)(Assets*);
  void (*draw)(const Assets*);
  int (*read)(unsigned char*);
} Work;

static const Work zorvelWork = {loadAssets, drawWithAssets, readPicture};
static const Work desktopWork = {desktopLoadAssets, desktopDrawWithAssets, desktopReadPicture};

/* The two contexts of one EGL share group, of one API. */
typedef struct {
  EGLDisplay display;
  EGLContext main, loader;
  EGLSurface surface;
  int zorvel, share;
  const Work* work;
  Assets assets;
} Program;

static int makeContexts(Program* p, EGLenum api) {
  const EGLint renderable = api == EGL_OPENGL_ES_API ? EGL_OPENGL_ES2_BIT : EGL_OPENGL_BIT;
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, renderable,
                                  EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                  EGL_NONE};
  const EGLint es2Attribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  const EGLint* attribs = api == EGL_OPENGL_ES_API ? es2Attribs : NULL;
  const EGLint surfaceAttribs[] = {EGL_WIDTH, SIZE, EGL_HEIGHT, SIZE, EGL_NONE};
  PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplay =
      (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
  EGLConfig config;
  EGLint count = 0;
  if (!getPlatformDisplay) return 0;
  p->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, NULL);
  if (p->display == EGL_NO_DISPLAY || !eglInitialize(p->display, NULL, NULL)) return 0;
  if (!eglChooseConfig(p->display, configAttribs, &config, 1, &count) || count < 1) return 0;
  eglBindAPI(api);
  p->main = eglCreateContext(p->display, config, EGL_NO_CONTEXT, attribs);
  /* The loader's context shares the main one's objects in the driver. */
  p->loader = eglCreateContext(p->display, config, p->main, attribs);
  p->surface = eglCreatePbufferSurface(p->display, config, surfaceAttribs);
  return p->main != EGL_NO_CONTEXT && p->loader != EGL_NO_CONTEXT && p->surface != EGL_NO_SURFACE;
}

static void destroyContexts(Program* p) {
  eglMakeCurrent(p->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroySurface(p->display, p->surface);
  eglDestroyContext(p->display, p->loader);
  eglDestroyContext(p->display, p->main);
}

/* The loader thread: its context current (it draws nothing, so it needs no
   surface), the assets made, its context done with. */
static void* loaderThread(void* argument) {
  Program* p = argument;
  eglMakeCurrent(p->display, EGL_NO_SURFACE, EGL_NO_SURFACE, p->loader);
  if (p->zorvel) ZorvelMakeCurrent(p->loader);
  p->work->load(&p->assets);
  if (p->zorvel) ZorvelDestroyContext(p->loader);
  eglMakeCurrent(p->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  return NULL;
}

/* The picture of the program: the main context current, the loader thread
   started and waited for, and the main thread's drawing. */
static int draw(Program* p, unsigned char* pixels) {
  pthread_t loader;
  int ok;
  eglMakeCurrent(p->display, p->surface, p->surface, p->main);
  if (p->zorvel) {
    ZorvelMakeCurrent(p->main);
    /* Before the loader's context is first made current. */
    if (p->share) ZorvelShareContext(p->main, p->loader);
  }
  if (pthread_create(&loader, NULL, loaderThread, p) != 0) return 0;
  pthread_join(loader, NULL);
  p->work->draw(&p->assets);
  ok = p->work->read(pixels);
  /* Zorvel's context goes first: its clean-up still calls the driver. */
  if (p->zorvel) {
    ZorvelDestroyContext(p->main);
    ZorvelMakeCurrent(NULL);
  }
  return ok;
}

/* Agreeing: at most 1 in 100 pixels more than 3 steps apart in a channel,
   none more than 64; and the squares cover part of the reference (pixels
   away from the background). */
static int agree(const unsigned char* reference, const unsigned char* drawn) {
  int beyond = 0, largest = 0, covered = 0, p, c;
  for (p = 0; p < SIZE * SIZE; ++p) {
    int worst = 0;
    for (c = 0; c < 3; ++c) {
      int d = abs(reference[p * 4 + c] - drawn[p * 4 + c]);
      if (d > worst) worst = d;
    }
    if (worst > 3) ++beyond;
    if (worst > largest) largest = worst;
    if (abs(reference[p * 4] - 26) > 3 || abs(reference[p * 4 + 2] - 51) > 3) ++covered;
  }
  printf("loader: %d of %d pixels beyond 3 steps (%d %%), largest difference %d, %d pixels of the squares\n",
         beyond, SIZE * SIZE, 100 * beyond / (SIZE * SIZE), largest, covered);
  return beyond <= SIZE * SIZE / 100 && largest <= 64 && covered > SIZE * SIZE / 4;
}

int main(int argc, char** argv) {
  static unsigned char pixels[SIZE * SIZE * 4], reference[SIZE * SIZE * 4];
  int compare = 0, i, ok;
  Program zorvel = {0}, desktop = {0};
  zorvel.zorvel = zorvel.share = 1;
  zorvel.work = &zorvelWork;
  desktop.work = &desktopWork;

  for (i = 1; i < argc; ++i) {
    if (!strcmp(argv[i], "--compare")) compare = 1;
    else if (!strcmp(argv[i], "--unshared")) zorvel.share = 0;
    else {
      fprintf(stderr, "usage: loader [--compare] [--unshared]\n");
      return 2;
    }
  }

  ZorvelForceES2();
  if (!ZorvelLoadES2(NULL)) {
    fprintf(stderr, "loader: libGLESv2.so.2 could not be loaded\n");
    return 1;
  }
  if (!makeContexts(&zorvel, EGL_OPENGL_ES_API)) {
    fprintf(stderr, "loader: no two sharing EGL contexts for OpenGL ES 2.0\n");
    return 1;
  }
  ok = draw(&zorvel, pixels);
  destroyContexts(&zorvel);
  ZorvelUnpublishES2();
  if (!ok) {
    fprintf(stderr, "loader: a GL error\n");
    return 1;
  }

  if (compare) {
    if (!makeContexts(&desktop, EGL_OPENGL_API) || !draw(&desktop, reference)) {
      fprintf(stderr, "loader: no desktop GL reference on this machine\n");
      return 1;
    }
    destroyContexts(&desktop);
    if (!agree(reference, pixels)) {
      fprintf(stderr, "loader: the picture differs from Mesa's desktop GL\n");
      return 1;
    }
  }
  return 0;
}
