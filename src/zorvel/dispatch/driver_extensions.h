#pragma once
// The driver table's two extensions beyond the ES 2.0 command set: the three
// functions of GL_OES_mapbuffer and the two of GL_EXT_map_buffer_range, taken
// from the driver where it reports the extension, so that the filter's
// mapping of glMapBuffer maps for real, for reading too.
#include "core/dispatcher.h"

namespace Zorvel {
namespace Driver {

// Puts the three functions, as the driver's eglGetProcAddress (or a
// published resolver) gives them, into their slots of `table`; false, with
// no slot changed, when one of them is missing.
bool addMapBufferOES(DispatchTableGL& table);
// The same for the two functions of GL_EXT_map_buffer_range.
bool addMapBufferRangeEXT(DispatchTableGL& table);

}  // namespace Driver
}  // namespace Zorvel
