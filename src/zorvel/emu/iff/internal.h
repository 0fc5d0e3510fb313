#pragma once
// What the fixed-function emulator's sources share: its messages, the way
// it issues GL calls, and what its generators are given of it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/context.h"
#include "emu/checks.h"
#include "emu/engine.h"
#include "emu/iff/diagnostics.h"
#include "emu/iff/driver_calls.h"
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
