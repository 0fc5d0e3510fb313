#pragma once
// Rectangles (level 8) for a driver without glRect: each rectangle becomes
// an immediate-mode polygon, which the fixed-function emulator below draws.
#include "generated/gl_types.gen.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {

class Rect {
 public:
  Rect() = default;
  Rect(const Rect&) = delete;
  Rect& operator=(const Rect&) = delete;

  void Init(ZorvelContext&) {}
  void Cleanup(ZorvelContext&) {}

  // The polygon (x1, y1), (x2, y1), (x2, y2), (x1, y2), its corners in the
  // argument type; nothing between glBegin and glEnd. Consumes the call.
  template <class T>
  void glRect(ZorvelContext* ctx, T x1, T y1, T x2, T y2);
  // The same from two corner arrays; a missing array draws nothing.
  template <class T>
  void glRectv(ZorvelContext* ctx, const T* v1, const T* v2);
};

// glVertex2d, glVertex2f, glVertex2i or glVertex2s through the emulation table.
void glVertex2(ZorvelContext* ctx, GLdouble x, GLdouble y);
void glVertex2(ZorvelContext* ctx, GLfloat x, GLfloat y);
void glVertex2(ZorvelContext* ctx, GLint x, GLint y);
void glVertex2(ZorvelContext* ctx, GLshort x, GLshort y);

}  // namespace Emu
}  // namespace Zorvel
