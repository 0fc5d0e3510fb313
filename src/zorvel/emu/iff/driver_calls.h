#pragma once
// How the fixed-function emulator's parts issue GL calls, and the limits they
// read from the context's description.
#include <cstdint>

#include "core/context.h"
#include "emu/engine.h"
#include "info/emu_info.h"

namespace Zorvel {
namespace Emu {
namespace IffDetail {

// The emulation layer's own function of a command, called directly so that
// the lower emulators see the call. Where the layer has no function for the
// command, the call goes on to the layers behind it, as such a function
// would pass it.
template <unsigned S>
Function<S> own(ZorvelContext* ctx) {
  if (ctx->dispatcher.emulation.slots[S]) return ownFunction<S>(ctx);
  return nextLayer<S>(ctx);
}

// The advertised limits; a context not yet described advertises none.
inline std::uint32_t advertisedTextureUnits(const ZorvelContext* ctx) {
  return ctx->emuInfo ? ctx->emuInfo->maxTextureUnits : 0;
}
inline std::uint32_t advertisedTextureCoords(const ZorvelContext* ctx) {
  return ctx->emuInfo ? ctx->emuInfo->maxTextureCoords : 0;
}
inline std::uint32_t advertisedVertexAttribs(const ZorvelContext* ctx) {
  return ctx->emuInfo ? ctx->emuInfo->maxVertexAttribs : 0;
}

// Coordinate generation belongs to a coordinate set: for a unit without one
// (GL_MAX_TEXTURE_COORDS), GL refuses its calls and queries with
// GL_INVALID_OPERATION and changes and writes nothing.
inline bool refusedTexgenUnit(ZorvelContext* ctx, std::uint32_t unit) {
  if (unit < advertisedTextureCoords(ctx)) return false;
  leaveError(ctx, GL_INVALID_OPERATION);
  return true;
}

}  // namespace IffDetail
}  // namespace Emu
}  // namespace Zorvel
