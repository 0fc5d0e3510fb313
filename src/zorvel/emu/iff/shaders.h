#pragma once
// The texts of the fixed-function emulator's generated programs: a vertex
// and a fragment shader that do, for exactly the features the processed
// state switches on, the work of the fixed-function stages. Used by the
// program cache on a miss, and by the tests that keep the texts stable.
#include <cstdint>
#include <string>

#include "boost/print/string_list.hpp"
#include "emu/iff/iff.h"

namespace Zorvel {
namespace Emu {

typedef boost::print::string_list<std::string> ShaderText;

// The vertex shader for the processed record of `state`.
void GenerateVertexShaderSource(const Iff* iff, const Iff::State& state, ShaderText& out);
// The fragment shader for the emulator's processed record.
void GenerateFragmentShaderSource(const Iff* iff, ShaderText& out);
// The fixed-function fragment stage of an application program that has
// only a vertex shader, for the fragment features of its instance key. It
// reads the primary colour, and the secondary colour and the fog coordinate
// where the key has colour sum and fog: those the vertex shader writes.
void GenerateFragmentStageSource(const Iff* iff, const Iff::UserProgramInstanceKey& key, ShaderText& out);

// The lines of one unit's texture environment, working on the running colour
// `p` and the unit's sample `s`: the classic modes by base format, and the
// combine mode from its two combiners.
void AddTexEnv(unsigned int unit, Iff::TexenvMode mode, unsigned int format, ShaderText& out);
void AddTexEnvCombine(const Iff::TextureEnv& env, ShaderText& out);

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
