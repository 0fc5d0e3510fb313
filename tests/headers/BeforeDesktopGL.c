/* The public headers before the desktop GL headers: those define their types
   and tokens again, the same way (C11 takes a repeated identical typedef). */
#include <zorvel/zgl.h>
#include <zorvel/zorvel.h>
#include <GL/gl.h>
#include <GL/glext.h>

void zorvelHeadersBeforeDesktopGL(void) {
  glBegin(GL_TRIANGLES);
  zglBegin(GL_TRIANGLES);
  zglEnd();
}
