#pragma once
// The upload of the fixed-function uniforms of the program in use: what it
// reads the values from, and the one call that sends those changed.
#include <cstdint>
#include <map>

#include "emu/iff/basics.h"
#include "emu/iff/matrix_stacks.h"
#include "emu/iff/state_record.h"
#include "emu/iff/texture_units.h"
#include "emu/iff/uniforms.h"
#include "generated/gl_types.gen.h"

namespace Zorvel {

class ZorvelContext;

namespace Emu {

// Where the uniforms' values are kept: the record's uniform part, the
// matrices, the texture environments' colours and the current attributes.
struct UniformSources {
  const IffState& state;
  const MatrixStacks& matrices;
  const TextureUnits& textures;
  const Float4* currentAttributes;
};

// Sends each located uniform whose source changed since it was last sent,
// unless nothing changed since `ver` (the uniform version it was brought up
// to, which it then is). `store` is the processed record the program was
// generated from, whose combiners say which unit's colour is the constant.
void UploadUniforms(ZorvelContext* ctx, const UniformSources& from, std::uint64_t& ver,
                    std::map<ZorvelFFUniformEnum, IffUniformInfo>& uniforms, const IffState::Store& store);

}  // namespace Emu
}  // namespace Zorvel
