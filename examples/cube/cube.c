/* cube: a lit, textured cube turning in desktop-GL immediate mode, drawn
   through Zorvel on Mesa's OpenGL ES 2.0 driver, headless.

     cube [--frames N] [--png FILE] [--compare]

   It draws N frames (30 by default), turning the cube a little each frame,
   and saves the last one as a PNG when asked. --compare draws that last frame
   again with Mesa's own desktop GL and exits with 1 unless the two pictures
   agree (a few steps of colour, a few pixels at edges). */
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zorvel/zgl.h>
#include <zorvel/zorvel.h>

/* Draws a scene through a table of GL function pointers, so the same set-up and frame code runs on
   Zorvel and, for comparison, on the desktop driver. main fills the table, makes a pbuffer context
   current, sets the scene up once, draws the frames and reads the last one into memory before
   tearing the context down. The PNG and the comparison work from that memory. The reference run
   makes its own context and repeats the set-up with only the last angle. Both runs rely on GL
   state that setUp leaves behind for drawFrame, such as the matrix mode and the bound texture. */
enum { SIZE = 256 };

/* The GL functions the scene uses: Zorvel's zgl... ones, or the desktop
   driver's for the reference picture. */
typedef struct {
  void (*Enable)(GLenum);
  void (*ClearColor)(GLfloat, GLfloat, GLfloat, GLfloat);
  void (*Clear)(GLbitfield);
  void (*Viewport)(GLint, GLint, GLsizei, GLsizei);
  void (*MatrixMode)(GLenum);
  void (*LoadIdentity)(void);
  void (*Frustum)(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble);
  void (*Translatef)(GLfloat, GLfloat, GLfloat);
  void (*Rotatef)(GLfloat, GLfloat, GLfloat, GLfloat);
  void (*Lightfv)(GLenum, GLenum, const GLfloat*);
  void (*GenTextures)(GLsizei, GLuint*);
  void (*BindTexture)(GLenum, GLuint);
  void (*TexParameteri)(GLenum, GLenum, GLint);
  void (*TexImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
  void (*Begin)(GLenum);
  void (*End)(void);
  void (*Normal3f)(GLfloat, GLfloat, GLfloat);
  void (*TexCoord2f)(GLfloat, GLfloat);
  void (*Vertex3f)(GLfloat, GLfloat, GLfloat);
  void (*Finish)(void);
  void (*ReadPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
  GLenum (*GetError)(void);
} Gl;

static Gl zorvelGl(void) {
  /* Filled by position, so the order must follow the fields of Gl. Enable, MatrixMode and Begin
     have the same signature, and the compiler would accept them swapped. */
  Gl gl = {zglEnable, zglClearColor, zglClear, zglViewport, zglMatrixMode, zglLoadIdentity, zglFrustum,
           zglTranslatef, zglRotatef, zglLightfv, zglGenTextures, zglBindTexture, zglTexParameteri,
           zglTexImage2D, zglBegin, zglEnd, zglNormal3f, zglTexCoord2f, zglVertex3f, zglFinish,
           zglReadPixels, zglGetError};
  return gl;
}

/* Looks one function up and yields whether it was found: DESKTOP(Enable) asks for "glEnable" and
   stores it in gl.Enable. It needs a local variable named gl. The store goes through a void**
   because ISO C defines no conversion from void* to a function pointer. */
#define DESKTOP(name) (*(void**)&gl.name = (void*)eglGetProcAddress("gl" #name)) != NULL
/* The chain stops at the first name that is not found, so the table is complete only when this
   returns 1. */
static int desktopGl(Gl* out) {
  Gl gl;
  int ok = DESKTOP(Enable) && DESKTOP(ClearColor) && DESKTOP(Clear) && DESKTOP(Viewport) && DESKTOP(MatrixMode) &&
           DESKTOP(LoadIdentity) && DESKTOP(Frustum) && DESKTOP(Translatef) && DESKTOP(Rotatef) &&
           DESKTOP(Lightfv) && DESKTOP(GenTextures) && DESKTOP(BindTexture) && DESKTOP(TexParameteri) &&
           DESKTOP(TexImage2D) && DESKTOP(Begin) && DESKTOP(End) && DESKTOP(Normal3f) && DESKTOP(TexCoord2f) &&
           DESKTOP(Vertex3f) && DESKTOP(Finish) && DESKTOP(ReadPixels) && DESKTOP(GetError);
  *out = gl;
  return ok;
}

/* An 8 x 8 checkerboard of two warm colours. */
static void makeTexture(const Gl* gl) {
  unsigned char texels[8 * 8 * 4];
  GLuint texture = 0;
  int x, y;
  for (y = 0; y < 8; ++y)
    for (x = 0; x < 8; ++x) {
      unsigned char* t = &texels[(y * 8 + x) * 4];
      /* Neighbours differ: x = 3, y = 2 gives 5 % 2 = 1, the light colour, and x = 4, y = 2 gives
         0, the dark one. */
      int light = (x + y) % 2;
      t[0] = light ? 250 : 200, t[1] = light ? 220 : 60, t[2] = light ? 120 : 40, t[3] = 255;
    }
  gl->GenTextures(1, &texture);
  gl->BindTexture(GL_TEXTURE_2D, texture);
  /* The default minifying filter reads mipmaps. With level 0 alone the texture would be incomplete
     and texturing would have no effect. */
  gl->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
}

/* Expects a fresh context, made current, and runs once before the first drawFrame. */
static void setUp(const Gl* gl) {
  const GLfloat direction[4] = {0.3f, 0.5f, 1.0f, 0.0f};
  const GLfloat diffuse[4] = {0.9f, 0.9f, 0.9f, 1.0f};
  const GLfloat ambient[4] = {0.15f, 0.15f, 0.15f, 1.0f};
  gl->Viewport(0, 0, SIZE, SIZE);
  gl->MatrixMode(GL_PROJECTION);
  gl->LoadIdentity();
  /* At the cube's distance of 5 the view reaches 2.5 to each side. The corners lie about 1.73 from
     the centre, so depths run from about 3.27 to 6.73, inside 2 to 10. */
  gl->Frustum(-1.0, 1.0, -1.0, 1.0, 2.0, 10.0);
  /* Stays selected: the LoadIdentity in drawFrame must reset this matrix and not the projection. */
  gl->MatrixMode(GL_MODELVIEW);
  gl->Enable(GL_DEPTH_TEST);
  gl->Enable(GL_LIGHTING);
  gl->Enable(GL_LIGHT0);
  /* The fourth component 0 makes this a direction, not a place. GL transforms it by the modelview
     matrix of this moment, still the identity, so the light stays fixed to the viewer while the
     cube turns. */
  gl->Lightfv(GL_LIGHT0, GL_POSITION, direction);
  gl->Lightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  gl->Lightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  gl->Enable(GL_TEXTURE_2D);
  makeTexture(gl);
}

/* One frame: the cube turned by `angle` degrees about a slanted axis. */
static void drawFrame(const Gl* gl, float angle) {
  static const GLfloat normals[6][3] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  /* One row per normal above, corners counter-clockwise seen from outside and in the order of st. */
  static const GLfloat corners[6][4][3] = {
      {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},     {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}},
      {{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}},     {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}},
      {{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}},     {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}};
  static const GLfloat st[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  int face, corner;
  gl->ClearColor(0.1f, 0.15f, 0.2f, 1.0f);
  gl->Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl->LoadIdentity();
  /* The later call acts on the vertices first: the cube turns about its own centre and is then
     moved 5 away from the eye. */
  gl->Translatef(0.0f, 0.0f, -5.0f);
  gl->Rotatef(angle, 1.0f, 1.0f, 0.3f);
  gl->Begin(GL_QUADS);
  for (face = 0; face < 6; ++face) {
    gl->Normal3f(normals[face][0], normals[face][1], normals[face][2]);
    for (corner = 0; corner < 4; ++corner) {
      /* Vertex3f takes the current normal and texture coordinate with it, so both must be set
         before it. */
      gl->TexCoord2f(st[corner][0], st[corner][1]);
      gl->Vertex3f(corners[face][corner][0], corners[face][corner][1], corners[face][corner][2]);
    }
  }
  gl->End();
  gl->Finish();
}

/* A headless EGL context of the given API on a pbuffer, current. */
typedef struct {
  EGLDisplay display;
  EGLContext context;
  EGLSurface surface;
} Target;

/* Returns nonzero only once the context is current on its surface. */
static int makeTarget(Target* t, EGLenum api) {
  const EGLint renderable = api == EGL_OPENGL_ES_API ? EGL_OPENGL_ES2_BIT : EGL_OPENGL_BIT;
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, renderable,
                                  EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                  EGL_DEPTH_SIZE, 16, EGL_NONE};
  /* Without this attribute EGL would make an ES 1 context. */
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
  /* eglChooseConfig also succeeds when no configuration matches, hence the look at count. */
  if (!eglChooseConfig(t->display, configAttribs, &config, 1, &count) || count < 1) return 0;
  /* eglCreateContext makes a context of the API bound here, so this must come first. */
  eglBindAPI(api);
  t->context = eglCreateContext(t->display, config, EGL_NO_CONTEXT, api == EGL_OPENGL_ES_API ? es2Attribs : NULL);
  if (t->context == EGL_NO_CONTEXT) return 0;
  t->surface = eglCreatePbufferSurface(t->display, config, surfaceAttribs);
  return t->surface != EGL_NO_SURFACE && eglMakeCurrent(t->display, t->surface, t->surface, t->context);
}

static void destroyTarget(Target* t) {
  /* Released first, because EGL puts off destroying a context or surface while it is current. */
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
  /* libpng reports an error by jumping back to this setjmp, which then returns nonzero, so a
     failure in the writing calls below also ends in this clean-up. */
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

/* The reference picture of the last frame, drawn by Mesa's desktop GL. */
static int desktopPicture(float angle, unsigned char* pixels) {
  Target t;
  Gl gl;
  int ok = makeTarget(&t, EGL_OPENGL_API) && desktopGl(&gl);
  if (ok) {
    setUp(&gl);
    drawFrame(&gl, angle);
    gl.ReadPixels(0, 0, SIZE, SIZE, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    /* GL keeps an error until it is asked for, so one check covers set-up, drawing and reading. */
    ok = gl.GetError() == GL_NO_ERROR;
  }
  destroyTarget(&t);
  return ok;
}

/* Agreeing: at most 1 in 100 pixels more than 3 steps apart in a channel,
   none more than 64; and the cube covers part of the picture. */
static int agree(const unsigned char* a, const unsigned char* b) {
  int beyond = 0, largest = 0, covered = 0, p, c;
  for (p = 0; p < SIZE * SIZE; ++p) {
    int worst = 0;
    /* Alpha is left out. A pixel counts by its worst channel: 200, 60, 40 against 203, 60, 45
       gives 5, beyond the 3 steps. */
    for (c = 0; c < 3; ++c) {
      int d = abs(a[p * 4 + c] - b[p * 4 + c]);
      if (d > worst) worst = d;
    }
    if (worst > 3) ++beyond;
    if (worst > largest) largest = worst;
    /* The background's red and green in bytes, from drawFrame's clear colour: 0.1 * 255 is about
       26 and 0.15 * 255 about 38. Change them together. */
    if (abs(a[p * 4] - 26) > 3 || abs(a[p * 4 + 1] - 38) > 3) ++covered;
  }
  printf("cube: %d pixels beyond 3 steps, largest difference %d, %d pixels of the cube\n", beyond, largest, covered);
  /* For 65536 pixels: at most 655 beyond, and more than 4096 covered, so that two empty pictures
     do not pass as agreeing. */
  return beyond <= SIZE * SIZE / 100 && largest <= 64 && covered > SIZE * SIZE / 16;
}

int main(int argc, char** argv) {
  static unsigned char pixels[SIZE * SIZE * 4], reference[SIZE * SIZE * 4];
  const char* pngName = NULL;
  long frames = 30, frame;
  int compare = 0, i, ok = 1;
  float angle = 0.0f;
  Target target;
  Gl gl = zorvelGl();

  for (i = 1; i < argc; ++i) {
    if (!strcmp(argv[i], "--frames") && i + 1 < argc) frames = atol(argv[++i]);
    else if (!strcmp(argv[i], "--png") && i + 1 < argc) pngName = argv[++i];
    else if (!strcmp(argv[i], "--compare")) compare = 1;
    else {
      fprintf(stderr, "usage: cube [--frames N] [--png FILE] [--compare]\n");
      return 2;
    }
  }
  /* Also catches text that is no number, which atol turns into 0. At least one frame is then drawn
     and angle is set. */
  if (frames < 1) frames = 1;

  /* The start-up order: ES 2.0 forced before EGL starts, the driver's
     interface published, the EGL context current, then Zorvel's. */
  ZorvelForceES2();
  if (!ZorvelLoadES2(NULL)) {
    fprintf(stderr, "cube: libGLESv2.so.2 could not be loaded\n");
    return 1;
  }
  if (!makeTarget(&target, EGL_OPENGL_ES_API)) {
    fprintf(stderr, "cube: no headless EGL context for OpenGL ES 2.0\n");
    return 1;
  }
  ZorvelMakeCurrent(target.context);

  setUp(&gl);
  for (frame = 0; frame < frames; ++frame) {
    /* With 30 frames this runs from 20 to 107 degrees. The last value outlives the loop, and the
       reference is drawn with it. */
    angle = 20.0f + 3.0f * (float)frame;
    drawFrame(&gl, angle);
  }
  /* Must happen while the context is still current; all that follows uses this copy. */
  gl.ReadPixels(0, 0, SIZE, SIZE, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  if (gl.GetError() != GL_NO_ERROR) {
    fprintf(stderr, "cube: a GL error\n");
    ok = 0;
  }
  /* Zorvel's context goes first: its clean-up still calls the driver. */
  ZorvelDestroyContext(target.context);
  ZorvelMakeCurrent(NULL);
  destroyTarget(&target);
  ZorvelUnpublishES2();

  /* A failure only clears ok, so the comparison below still runs and reports. */
  if (pngName && !savePNG(pngName, pixels)) {
    fprintf(stderr, "cube: could not write %s\n", pngName);
    ok = 0;
  }
  if (compare) {
    if (!desktopPicture(angle, reference)) {
      fprintf(stderr, "cube: no desktop GL reference on this machine\n");
      ok = 0;
    } else if (!agree(reference, pixels)) {
      fprintf(stderr, "cube: the picture differs from Mesa's desktop GL\n");
      ok = 0;
    }
  }
  return ok ? 0 : 1;
}
