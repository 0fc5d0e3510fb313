// Set-ups of the layers whose functions are not part of this build yet: they
// store nothing, so every call passes on to the driver layer.
#include "ZorvelDispatch.h"

namespace Zorvel {

void InitDispatchTableEmu(DispatchTableGL&) {}

}  // namespace Zorvel
