#pragma once
// The texts of the fixed-function emulator's generated programs: a vertex
// and a fragment shader that do, for exactly the features the processed
// state switches on, the work of the fixed-function stages. Used by the
// program cache on a miss, and by the tests that keep the texts stable.
#include <cstdint>
#include <string>

#include "boost/print/string_list.hpp"
#include "emu/iff/basics.h"
#include "emu/iff/shader_text.h"
#include "emu/iff/state_record.h"
#include "emu/iff/texture_units.h"

namespace Zorvel {
namespace Emu {

typedef boost::print::string_list<std::string> ShaderText;

struct IffUserProgramInstanceKey;

// What a generated program is made of, and all the generators read: the
// program key (the processed record), the driver's language (of the
// dialect, only whether it is GLSL ES or a legacy desktop one), the generic
// attribute of each fixed-function attribute, and the number of the
// program, which its first lines name.
struct GeneratorInput {
  const IffState::Store& key;
  ShaderDialect dialect;
  const std::int32_t (&attributeMap)[IffLimits::maxAttributes];
  std::uint32_t programNumber;
};

// The vertex shader of the key.
void GenerateVertexShaderSource(const GeneratorInput& in, ShaderText& out);
// The fragment shader of the key.
void GenerateFragmentShaderSource(const GeneratorInput& in, ShaderText& out);
// The fixed-function fragment stage of an application program that has
// only a vertex shader, for the fragment features of its instance key. It
// reads the primary colour, and the secondary colour and the fog coordinate
// where the key has colour sum and fog: those the vertex shader writes.
void GenerateFragmentStageSource(const GeneratorInput& in, const IffUserProgramInstanceKey& key, ShaderText& out);
// The fixed-function vertex stage of an application program that has only a
// fragment shader: the key of the stage for the processed state and what
// the fragment text reads (the fog coordinate's source taken from the state
// as set, `fogFromDepth`, which the processed one keeps only while fog is
// on), which holds only what the stage's text is made of; and the stage's
// text for such a key, which writes those varyings by the names the
// rewritten fragment text reads.
IffState::Store VertexStageKey(const IffState::Store& processed, bool fogFromDepth, const FragmentVaryings& reads,
                               const std::int32_t (&attributeMap)[IffLimits::maxAttributes]);
void GenerateVertexStageSource(const GeneratorInput& in, const FragmentVaryings& reads, ShaderText& out);

// The lines of one unit's texture environment, working on the running colour
// `p` and the unit's sample `s`: the classic modes by base format, and the
// combine mode from its two combiners.
void AddTexEnv(unsigned int unit, IffCodes::TexenvMode mode, unsigned int format, ShaderText& out);
void AddTexEnvCombine(const TextureEnv& env, ShaderText& out);

// The pieces of a unit's texture lookup by its target bits.
std::string TargetSuffix(std::uint32_t bits);
std::string TextureFetch(bool gles, bool legacy, std::uint32_t bits);
std::string TextureFetchSwizzle(bool gles, bool legacy, std::uint32_t bits);

// Whether GLSL ES can sample a unit of these target bits (2D and cube maps).
bool SamplerExistsInES(std::uint32_t bits);

// A float as a GLSL float literal: always with a point ("2.0", "0.5").
std::string FloatLiteral(float value);

}  // namespace Emu
}  // namespace Zorvel
