/* The loader example's GL calls, in plain gl... names as a desktop program
   writes them. The loader thread makes a texture, a program and a buffer;
   the main thread's context draws with them, with its own vertex arrays
   and its own fixed-function state.

   Ported to Zorvel by one include before the GL headers. LOADER_DESKTOP
   leaves it out (and renames this file's functions, assets.h) for the
   reference copy that draws with the system's desktop GL. */
#ifdef LOADER_DESKTOP
#define loadAssets desktopLoadAssets
#define drawWithAssets desktopDrawWithAssets
#define readPicture desktopReadPicture
#else
#include <zorvel/gl_names.h>
#endif
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <stddef.h>

#include "assets.h"

/* The program: the square's texture with its red and blue exchanged. */
static const char* const vertexText =
    "#version 110\n"
    "varying vec2 st;\n"
    "void main() {\n"
    "  st = gl_MultiTexCoord0.st;\n"
    "  gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;\n"
    "}\n";
static const char* const fragmentText =
    "#version 110\n"
    "uniform sampler2D picture;\n"
    "varying vec2 st;\n"
    "void main() { gl_FragColor = texture2D(picture, st).bgra; }\n";

static GLuint shader(GLenum type, const char* text) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &text, NULL);
  glCompileShader(s);
  return s;
}

void loadAssets(Assets* assets) {
  /* A square of x, y, s, t rows, drawn as a fan. */
  static const GLfloat square[4][4] = {{-0.45f, -0.45f, 0, 0}, {0.45f, -0.45f, 1, 0}, {0.45f, 0.45f, 1, 1}, {-0.45f, 0.45f, 0, 1}};
  unsigned char texels[8 * 8 * 4];
  GLuint vertex = shader(GL_VERTEX_SHADER, vertexText), fragment = shader(GL_FRAGMENT_SHADER, fragmentText);
  int i;
  for (i = 0; i < 8 * 8; ++i) { /* a checkerboard of orange and dark green */
    int light = (i % 8 + i / 8) % 2;
    texels[i * 4] = light ? 250 : 30, texels[i * 4 + 1] = light ? 160 : 90, texels[i * 4 + 2] = 40,
    texels[i * 4 + 3] = 255;
  }
  glGenTextures(1, &assets->texture);
  glBindTexture(GL_TEXTURE_2D, assets->texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);

  assets->program = glCreateProgram();
  glAttachShader(assets->program, vertex);
  glAttachShader(assets->program, fragment);
  glLinkProgram(assets->program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);

  glGenBuffers(1, &assets->buffer);
  glBindBuffer(GL_ARRAY_BUFFER, assets->buffer);
  glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)sizeof square, square, GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  /* Complete before another context uses them. */
  glFinish();
}

void drawWithAssets(const Assets* assets) {
  const GLsizei stride = 4 * sizeof(GLfloat);
  glViewport(0, 0, PICTURE_SIZE, PICTURE_SIZE);
  glClearColor(0.1f, 0.15f, 0.2f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  /* The vertex arrays are this context's own; the buffer they read is the
     loader's. */
  glBindBuffer(GL_ARRAY_BUFFER, assets->buffer);
  glVertexPointer(2, GL_FLOAT, stride, (const void*)0);
  glTexCoordPointer(2, GL_FLOAT, stride, (const void*)(2 * sizeof(GLfloat)));
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glBindTexture(GL_TEXTURE_2D, assets->texture);
  glEnable(GL_TEXTURE_2D);

  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(-0.5f, 0.0f, 0.0f);
  glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
  glTranslatef(1.0f, 0.0f, 0.0f);
  glUseProgram(assets->program);
  glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
  glUseProgram(0);
  glFinish();
}

int readPicture(unsigned char* pixels) {
  glReadPixels(0, 0, PICTURE_SIZE, PICTURE_SIZE, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  return glGetError() == GL_NO_ERROR;
}
