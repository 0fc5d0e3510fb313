#pragma once
// Empty stand-ins for the parts of a context whose components are not in
// this build yet; each goes when its component lands. A context never
// creates an emulator whose class is only a stand-in.
#include "core/context.h"
#include "emu/ppa/ppa.h"
#include "emu/ppca/ppca.h"
#include "emu/so/so.h"
#include "emu/texc/texc.h"
#include "emu/texsto/texsto.h"
#include "emu/xfer/xfer.h"

namespace Zorvel {

namespace Emu {
class Obj {};
class Hint {};
class Bin {};
class BaseVertex {};
class Rect {};
class Dsa {};
}  // namespace Emu

}  // namespace Zorvel
