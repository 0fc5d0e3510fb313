#pragma once
// What the fixed-function emulator's own sources share besides its header:
// its messages, the way it issues GL calls and the parameter conversions.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/context.h"
#include "emu/checks.h"
#include "emu/engine.h"
#include "emu/iff/diagnostics.h"
#include "emu/iff/driver_calls.h"
#include "emu/iff/parameter_values.h"
#include "emu/iff/shaders.h"
#include "info/context_info.h"
#include "info/emu_info.h"
#include "log/logging.h"
