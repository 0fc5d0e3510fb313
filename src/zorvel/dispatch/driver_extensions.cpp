/*
 * Resolves one extension's entry points as a set and writes them into the caller's table only when
 * the set is whole.
 */
#include "dispatch/driver_extensions.h"

#include "ZorvelES2Library.h"

namespace Zorvel {
namespace Driver {

bool addMapBufferOES(DispatchTableGL& table) {
  const Platform::MapBufferOES found = Platform::resolveMapBufferOES();
  // Tested before the first set, so a partial answer never leaves a slot for mapping without its
  // unmap.
  if (!found.glMapBufferOES || !found.glUnmapBufferOES || !found.glGetBufferPointervOES) return false;
  table.set<Slot::glMapBufferOES>(found.glMapBufferOES);
  table.set<Slot::glUnmapBufferOES>(found.glUnmapBufferOES);
  table.set<Slot::glGetBufferPointervOES>(found.glGetBufferPointervOES);
  return true;
}

bool addMapBufferRangeEXT(DispatchTableGL& table) {
  const Platform::MapBufferRangeEXT found = Platform::resolveMapBufferRangeEXT();
  // The extension defines no unmap of its own: ranges are released through glUnmapBufferOES, whose
  // slot addMapBufferOES fills.
  if (!found.glMapBufferRangeEXT || !found.glFlushMappedBufferRangeEXT) return false;
  table.set<Slot::glMapBufferRangeEXT>(found.glMapBufferRangeEXT);
  table.set<Slot::glFlushMappedBufferRangeEXT>(found.glFlushMappedBufferRangeEXT);
  return true;
}

}  // namespace Driver
}  // namespace Zorvel
