#include "emu/rect/rect.h"

#include "core/context.h"
#include "emu/engine.h"

namespace Zorvel {
namespace Emu {

void glVertex2(ZorvelContext* ctx, GLdouble x, GLdouble y) {
  throughEmulation<Slot::glVertex2d>(ctx)(x, y);
}
void glVertex2(ZorvelContext* ctx, GLfloat x, GLfloat y) {
  throughEmulation<Slot::glVertex2f>(ctx)(x, y);
}
void glVertex2(ZorvelContext* ctx, GLint x, GLint y) {
  throughEmulation<Slot::glVertex2i>(ctx)(x, y);
}
void glVertex2(ZorvelContext* ctx, GLshort x, GLshort y) {
  throughEmulation<Slot::glVertex2s>(ctx)(x, y);
}

template <class T>
void Rect::glRect(ZorvelContext* ctx, T x1, T y1, T x2, T y2) {
  // The polygon's calls stand one level deeper in the log, as the
  // application's own glBegin and glEnd would put them; glEnd comes after
  // the counter is back, as the entry point of glEnd lowers it first.
  ++ctx->beginEndDepth;
  throughEmulation<Slot::glBegin>(ctx)(GL_POLYGON);
  glVertex2(ctx, x1, y1);
  glVertex2(ctx, x2, y1);
  glVertex2(ctx, x2, y2);
  glVertex2(ctx, x1, y2);
  --ctx->beginEndDepth;
  throughEmulation<Slot::glEnd>(ctx)();
}

template <class T>
void Rect::glRectv(ZorvelContext* ctx, const T* v1, const T* v2) {
  if (!v1 || !v2) return;
  glRect<T>(ctx, v1[0], v1[1], v2[0], v2[1]);
}

template void Rect::glRect<GLdouble>(ZorvelContext*, GLdouble, GLdouble, GLdouble, GLdouble);
template void Rect::glRect<GLfloat>(ZorvelContext*, GLfloat, GLfloat, GLfloat, GLfloat);
template void Rect::glRect<GLint>(ZorvelContext*, GLint, GLint, GLint, GLint);
template void Rect::glRect<GLshort>(ZorvelContext*, GLshort, GLshort, GLshort, GLshort);
template void Rect::glRectv<GLdouble>(ZorvelContext*, const GLdouble*, const GLdouble*);
template void Rect::glRectv<GLfloat>(ZorvelContext*, const GLfloat*, const GLfloat*);
template void Rect::glRectv<GLint>(ZorvelContext*, const GLint*, const GLint*);
template void Rect::glRectv<GLshort>(ZorvelContext*, const GLshort*, const GLshort*);

}  // namespace Emu
}  // namespace Zorvel
