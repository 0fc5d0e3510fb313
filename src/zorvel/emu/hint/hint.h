#pragma once
// Hints (level 15) on an ES context: the desktop glHint targets ES 2.0 does
// not know are kept here, with a warning, and their queries answered from
// what was kept, so the application reads back its own setting.
#include "generated/gl_types.gen.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {

class Hint {
 public:
  Hint() { Reset(); }
  Hint(const Hint&) = delete;
  Hint& operator=(const Hint&) = delete;

  void Init(ZorvelContext&) { Reset(); }
  void Cleanup(ZorvelContext&) {}

  // True when the hint was kept (an ES context, a desktop-only target and a
  // valid mode); false lets the call go on.
  bool zglHint(ZorvelContext& ctx, GLenum target, GLenum mode);
  // Answers the kept targets on an ES context; false lets the query go on.
  template <class T>
  bool glGetv(ZorvelContext& ctx, GLenum pname, T* out);

  // The kept mode of a target, or null for a target not kept here.
  const GLenum* mode(GLenum target) const;

  // Slots 3 and 7 belong to no target and stay GL_DONT_CARE.
  static constexpr unsigned kSlots = 8;
  GLenum modes[kSlots];

 private:
  void Reset();
  static int slotOf(GLenum target);
};

}  // namespace Emu
}  // namespace Zorvel
