/* The public headers in a C program of their own: the GL types and tokens
   come from <zorvel/zgl.h> alone, in every C from C89 on. */
#include <zorvel/zgl.h>
#include <zorvel/zorvel.h>

void zorvelHeadersAloneInC(void) {
  GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  GLsizeiptr size = 0;
  ZorvelMakeCurrent(NULL);
  zglLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  zglBufferData(GL_ARRAY_BUFFER, size, NULL, GL_STATIC_DRAW);
  zglBegin(GL_QUADS);
  zglEnd();
}
