#pragma once
// The program key: the processed copy of the state record, which the program
// cache looks its programs up by and the shader generators read. It is
// built from the record's program state, the few uniform values that decide
// the program's code, the texture units and the matrices, and nothing else.
#include "emu/iff/matrix_stacks.h"
#include "emu/iff/program_cache.h"
#include "emu/iff/state_record.h"
#include "emu/iff/texture_units.h"

namespace Zorvel {
namespace Emu {

// Brings `processed` up to date with `raw` (unchanged since the last build:
// nothing to do): settings that cannot change the generated program are put
// back to one value, so that states that draw alike share a program, and
// the cache gives the key its hash. Writes `processed` and the cache's
// record of recent programs only.
void BuildProgramKey(const IffState::Store& raw, const IffState::StoreUniform& uniform, const TextureUnits& units,
                     const MatrixStacks& matrices, ProgramCache& cache, IffState::Store& processed);

}  // namespace Emu
}  // namespace Zorvel
