#pragma once
// What the fixed-function emulator's sources share: its messages, the two
// ways it issues GL calls, and the limits it reads from the descriptions.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/context.h"
#include "emu/checks.h"
#include "emu/engine.h"
#include "emu/iff/diagnostics.h"
#include "emu/iff/iff.h"
#include "emu/iff/parameter_values.h"
#include "emu/iff/routing.h"
#include "emu/iff/shaders.h"
#include "info/context_info.h"
#include "info/emu_info.h"
#include "log/logging.h"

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

// What the generators are given of the emulator: its program key, the
// driver's language, the attribute map and the number of the program the
// cache builds last.
inline GeneratorInput generatorInput(const Iff& iff) {
  ShaderDialect dialect;
  dialect.gles = iff.gles();
  dialect.legacy = iff.legacy();
  return {iff.state().processed, dialect, iff.clientArrays().attributeMap(), iff.programCache().count()};
}

}  // namespace IffDetail


}  // namespace Emu
}  // namespace Zorvel
