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

// A float as an integer toward zero, clamped first: NaN gives 0.
inline int truncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return int(value);
}
inline unsigned truncateToUnsigned(double value) {
  if (std::isnan(value) || value <= 0.0) return 0;
  if (value >= 4294967295.0) return 4294967295u;
  return unsigned(value);
}

// A stored float as a query of type T gives it: integers truncate.
template <class T>
T queryValue(float value) {
  if constexpr (std::is_integral_v<T>) {
    return T(truncateToInt(value));
  } else {
    return T(value);
  }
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

// The TextureTargetBitfield bit of a texture target, 0 for any other value:
// what a unit records of its binding, and what enabling the target as a
// capability sets.
std::uint32_t TargetToBitfield(GLenum target);

}  // namespace Emu
}  // namespace Zorvel
