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

// The current values' row, if the program has it: one of the last rows, so
// looked for from the end, which every draw does.
inline const IffUniformInfo* currentValuesRow(const std::map<ZorvelFFUniformEnum, IffUniformInfo>& uniforms) {
  static_assert(zorvelFFUniformRows - ffuAttrib <= 4, "the current values' row is one of the last");
  for (auto it = uniforms.rbegin(); it != uniforms.rend() && it->first >= ffuAttrib; ++it)
    if (it->first == ffuAttrib) return &it->second;
  return nullptr;
}

// Nothing that the located uniforms read changed since `ver`, the uniform
// version they were brought up to. The current values change at every
// attribute call and have a version of their own: they count only for a
// program that reads them as a uniform, whose row tells which of them it
// was last sent. Inline: nearly every draw stops here.
inline bool UniformsUpToDate(const IffState::StoreUniform& s, std::uint64_t ver,
                             const std::map<ZorvelFFUniformEnum, IffUniformInfo>& uniforms) {
  if (ver != s.version) return false;
  const IffUniformInfo* currentValues = currentValuesRow(uniforms);
  return !currentValues || currentValues->ver == s.attributeVersion;
}

// Sends each located uniform whose source changed since it was last sent;
// the uniforms are then up to date at the record's version, which `ver`
// becomes. `store` is the processed record the program was generated from,
// whose combiners say which unit's colour is the constant.
void SendChangedUniforms(ZorvelContext* ctx, const UniformSources& from, std::uint64_t& ver,
                         std::map<ZorvelFFUniformEnum, IffUniformInfo>& uniforms, const IffState::Store& store);

// The located uniforms `uniforms`, brought up to `ver`: sent only when
// something they read changed. Only then are their sources built (`sources`
// returns them): nearly every draw stops at the test.
template <class Sources>
inline void UploadUniforms(ZorvelContext* ctx, const IffState& state, Sources sources, std::uint64_t& ver,
                           std::map<ZorvelFFUniformEnum, IffUniformInfo>& uniforms, const IffState::Store& store) {
  if (UniformsUpToDate(state.uniform, ver, uniforms)) return;
  SendChangedUniforms(ctx, sources(), ver, uniforms, store);
}

}  // namespace Emu
}  // namespace Zorvel
