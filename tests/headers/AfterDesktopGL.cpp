// The public headers after the desktop GL headers in C++ (98 and 17): no
// type is defined twice and no token differently.
#include <GL/gl.h>
#include <GL/glext.h>
#include <zorvel/zgl.h>
#include <zorvel/zorvel.h>

void zorvelHeadersAfterDesktopGL() {
  GLint64 when = 0;
  GLsync sync = 0;
  ZorvelMakeCurrent(0);
  zglGetInteger64v(GL_TIMESTAMP, &when);
  zglDeleteSync(sync);
  zglBegin(GL_TRIANGLES);
  zglEnd();
}
