#pragma once
// Empty stand-ins for the parts of a context whose components are not in
// this build yet; each goes when its component lands. A context never
// creates an emulator whose class is only a stand-in.
#include "ZorvelContext.h"

namespace Zorvel {

// Only the profile word of the driver description, which the profile tests
// read; the description itself comes with the driver capabilities.
struct ContextInfo {
  enum Profile : unsigned { compatibility = 0x80000000u, core = 0x40000000u, es2 = 0x10000000u };
  unsigned profile = 0;
};
struct EmuInfo {};
class Marker {};
class Frame {};
struct DebugInfo {};

namespace Emu {
class Obj {};
class Hint {};
class Ppa {};
class Ppca {};
class Bin {};
class Xfer {};
class TexSto {};
class BaseVertex {};
class Rect {};
class Iff {};
class Quads {};
class So {};
class Dsa {};
class Vao {};
class TexC {};
class Filt {};
}  // namespace Emu

}  // namespace Zorvel
