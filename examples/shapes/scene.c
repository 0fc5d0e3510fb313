/* A rolling terrain in fog, written with plain gl... names as a program for
   desktop GL is: vertices in a buffer object, colours and texture
   coordinates in client arrays, drawn with glDrawElements; a mipmapped
   texture; linear fog; a camera set up with the few lines that replace
   gluPerspective and gluLookAt.

   Ported to Zorvel by one include before the GL headers: <zorvel/gl_names.h>
   makes every gl... name the zgl... one. SHAPES_DESKTOP leaves it out (and
   renames this file's functions, scene.h) for the reference copy that
   draws with the system's desktop GL. */
#ifdef SHAPES_DESKTOP
#define setUpScene desktopSetUpScene
#define drawScene desktopDrawScene
#define readScene desktopReadScene
#else
#include <zorvel/gl_names.h>
#endif
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <math.h>

#include "scene.h"

enum { GRID = 33, TEXTURE_SIZE = 64 };

static GLfloat colours[GRID * GRID][3];
static GLfloat texCoords[GRID * GRID][2];
static GLushort indices[(GRID - 1) * (GRID - 1) * 6];

/* gluPerspective: a symmetric frustum, `fovy` degrees high. */
static void perspective(double fovy, double aspect, double zNear, double zFar) {
  double top = zNear * tan(fovy * 3.14159265358979 / 360.0);
  glFrustum(-top * aspect, top * aspect, -top, top, zNear, zFar);
}

/* gluLookAt: the eye at `eye` looking at `centre`, `up` upwards. */
static void lookAt(const float eye[3], const float centre[3], const float up[3]) {
  float f[3], s[3], u[3], length;
  GLfloat m[16];
  int i;
  for (i = 0; i < 3; ++i) f[i] = centre[i] - eye[i];
  length = (float)sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
  for (i = 0; i < 3; ++i) f[i] /= length;
  s[0] = f[1] * up[2] - f[2] * up[1], s[1] = f[2] * up[0] - f[0] * up[2], s[2] = f[0] * up[1] - f[1] * up[0];
  length = (float)sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
  for (i = 0; i < 3; ++i) s[i] /= length;
  u[0] = s[1] * f[2] - s[2] * f[1], u[1] = s[2] * f[0] - s[0] * f[2], u[2] = s[0] * f[1] - s[1] * f[0];
  for (i = 0; i < 3; ++i) { /* the rows s, u, -f, column by column */
    m[i * 4 + 0] = s[i], m[i * 4 + 1] = u[i], m[i * 4 + 2] = -f[i], m[i * 4 + 3] = 0.0f;
  }
  m[12] = m[13] = m[14] = 0.0f, m[15] = 1.0f;
  glMultMatrixf(m);
  glTranslatef(-eye[0], -eye[1], -eye[2]);
}

/* gluBuild2DMipmaps, where the driver makes the levels: the texture's
   GL_GENERATE_MIPMAP parameter before its level 0. */
static void mipmappedTexture(GLsizei size, const unsigned char* rgba) {
  glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

static float height(int x, int z) {
  return (float)(0.35 * sin(x * 0.45) * cos(z * 0.3) + 0.15 * sin((x + z) * 0.8));
}

/* The grid's positions into a buffer object, its colours (green low, brown
   high) and texture coordinates into client arrays, and its triangles. */
static void makeTerrain(void) {
  static GLfloat positions[GRID * GRID][3];
  GLuint buffer = 0;
  int x, z, n = 0;
  for (z = 0; z < GRID; ++z)
    for (x = 0; x < GRID; ++x) {
      int v = z * GRID + x;
      float h = height(x, z), t = (h + 0.5f);
      positions[v][0] = -2.0f + 4.0f * (float)x / (GRID - 1);
      positions[v][1] = h;
      positions[v][2] = -2.0f + 4.0f * (float)z / (GRID - 1);
      colours[v][0] = 0.25f + 0.5f * t, colours[v][1] = 0.6f - 0.2f * t, colours[v][2] = 0.2f;
      texCoords[v][0] = (float)x / 4.0f, texCoords[v][1] = (float)z / 4.0f;
    }
  for (z = 0; z + 1 < GRID; ++z)
    for (x = 0; x + 1 < GRID; ++x) {
      GLushort corner = (GLushort)(z * GRID + x);
      indices[n++] = corner, indices[n++] = (GLushort)(corner + GRID), indices[n++] = (GLushort)(corner + 1);
      indices[n++] = (GLushort)(corner + 1), indices[n++] = (GLushort)(corner + GRID);
      indices[n++] = (GLushort)(corner + GRID + 1);
    }
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)sizeof positions, positions, GL_STATIC_DRAW);
  glVertexPointer(3, GL_FLOAT, 0, (const void*)0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glColorPointer(3, GL_FLOAT, 0, colours);
  glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

/* Soft grey speckles on white, so that the colours show through. */
static void makeTexture(void) {
  static unsigned char texels[TEXTURE_SIZE * TEXTURE_SIZE * 4];
  GLuint texture = 0;
  int i;
  for (i = 0; i < TEXTURE_SIZE * TEXTURE_SIZE; ++i) {
    unsigned char shade = (unsigned char)(((i * 7919) % 13 < 4) ? 170 : 255);
    texels[i * 4] = texels[i * 4 + 1] = texels[i * 4 + 2] = shade, texels[i * 4 + 3] = 255;
  }
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  mipmappedTexture(TEXTURE_SIZE, texels);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_TEXTURE_2D);
}

void setUpScene(void) {
  static const GLfloat haze[4] = {0.7f, 0.75f, 0.8f, 1.0f};
  glViewport(0, 0, SCENE_SIZE, SCENE_SIZE);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  perspective(50.0, 1.0, 0.5, 20.0);
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);
  glClearColor(haze[0], haze[1], haze[2], haze[3]);
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glFogf(GL_FOG_START, 2.5f);
  glFogf(GL_FOG_END, 7.0f);
  glFogfv(GL_FOG_COLOR, haze);
  glEnable(GL_FOG);
  makeTerrain();
  makeTexture();
}

void drawScene(float angle) {
  static const float eye[3] = {0.0f, 1.6f, 3.2f}, centre[3] = {0.0f, 0.0f, 0.0f}, up[3] = {0.0f, 1.0f, 0.0f};
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  lookAt(eye, centre, up);
  glRotatef(angle, 0.0f, 1.0f, 0.0f);
  glDrawElements(GL_TRIANGLES, (GLsizei)(sizeof indices / sizeof indices[0]), GL_UNSIGNED_SHORT, indices);
  glFinish();
}

int readScene(unsigned char* pixels) {
  glReadPixels(0, 0, SCENE_SIZE, SCENE_SIZE, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  return glGetError() == GL_NO_ERROR;
}
