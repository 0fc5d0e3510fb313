#pragma once
// GL's rule inside glBegin/glEnd: only the commands that give a vertex its
// attributes (gen/data/inside_pair.txt) are taken there; every other command
// is GL_INVALID_OPERATION and does nothing. The chain's walks inside a pair
// (DispatcherGL) hold the refusing function of each such slot, so that the
// call reaches no layer, emulator or driver, and calls outside a pair pay
// nothing for the rule.
#include "generated/slots.gen.h"

namespace Zorvel {
namespace Emu {

// Per slot, the function that refuses the application's call inside a pair
// (generated/inside_pair.gen.cpp); null for a command taken there.
extern const GenericProc refusedInsidePair[Slot::Count];

// What every refusing function does: leaves GL_INVALID_OPERATION for the
// current context's glGetError (which itself answers no error inside a pair).
[[gnu::cold]] void refuseInsidePair();

}  // namespace Emu
}  // namespace Zorvel
