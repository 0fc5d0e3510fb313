/* A program written with plain gl... names: <zorvel/gl_names.h> first, then
   the desktop GL headers with their extension prototypes, whose
   declarations it renames to the zgl... functions. They must agree with
   <zorvel/zgl.h>'s in every C from C89 on and in C++ (PortedInCxx.cpp); the
   program made of it (PortedProgram.c) links with Zorvel alone, so no call
   is left to the system's GL. */
#include <zorvel/gl_names.h>
#include <zorvel/zorvel.h>
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#ifndef glBegin
#error "gl_names.h does not rename glBegin"
#endif

void zorvelHeadersPorted(void) {
  static const GLfloat corners[] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f};
  GLuint buffer = 0;
  GLint64 when = 0;
  /* A function-pointer type of glext.h keeps its name and takes the renamed function. */
  PFNGLBINDBUFFERPROC bindBuffer = glBindBuffer;
  glGenBuffers(1, &buffer);
  bindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)sizeof corners, corners, GL_STATIC_DRAW);
  glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
  glGetInteger64v(GL_TIMESTAMP, &when);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, corners);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBegin(GL_QUADS);
  glVertex2f(0.0f, 0.0f);
  glEnd();
  glUseProgram(0);
  glFogf(GL_FOG_DENSITY, 0.5f);
  (void)glGetProcAddressZORVEL("glBegin");
  glFinish();
}
