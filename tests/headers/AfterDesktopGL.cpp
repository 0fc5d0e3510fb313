// The public headers after the desktop GL headers in C++: no type is
// defined twice and no token differently.
#include <GL/gl.h>
#include <GL/glext.h>
#include <zorvel/zgl.h>
#include <zorvel/zorvel.h>

void zorvelHeadersAfterDesktopGL() {
  GLint64 when = 0;
  GLsync sync = nullptr;
  ZorvelMakeCurrent(nullptr);
  zglGetInteger64v(GL_TIMESTAMP, &when);
  zglDeleteSync(sync);
  zglBegin(GL_TRIANGLES);
  zglEnd();
}
