// The program a draw uses. Until the program cache and the application
// programs' path are part of the emulator, a draw keeps whatever program the
// driver has bound.
#include "ZorvelIff.h"

namespace Zorvel {
namespace Emu {

void Iff::UseFixedFunctionProgram(ZorvelContext*) {}

void Iff::UseShaderProgram(ZorvelContext*) {}

}  // namespace Emu
}  // namespace Zorvel
