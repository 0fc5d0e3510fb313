#pragma once
// The emulator's parts as a test sets them up or looks into them: the
// emulator itself shows them only for reading.
#include <memory>

#include "emu/iff/iff.h"

namespace Zorvel {
namespace Emu {

struct IffTestAccess {
  Iff& iff;
  Iff::State& state() { return iff.state_; }
  Iff::Version& version() { return iff.version_; }
  MatrixStacks& matrices() { return iff.matrices_; }
  TextureUnits& textures() { return iff.textures_; }
  ProgramCache& programCache() { return iff.programs_; }
  ApplicationPrograms& applicationPrograms() { return iff.applications_; }
  ImmediateMode& immediate() { return iff.immediate_; }
  ClientArrays& clientArrays() { return iff.arrays_; }
};

inline IffTestAccess parts(Iff& iff) { return {iff}; }
inline IffTestAccess parts(Iff* iff) { return {*iff}; }
inline IffTestAccess parts(const std::unique_ptr<Iff>& iff) { return {*iff}; }

}  // namespace Emu
}  // namespace Zorvel
