#pragma once
// The record of a texture unit as the state record and the program key keep
// it: its environment, the target kind of its last binding and the base
// format of the bound texture, with the GL values of the environment's
// codes.
#include "emu/iff/codes.h"
#include "generated/gl_types.gen.h"

namespace Zorvel {
namespace Emu {

// One combiner (RGB or alpha) in GL's defaults.
struct TexenvCombineState {
  IffCodes::TexenvCombine mode;
  IffCodes::TexenvCombineSrc src0, src1, src2;
  IffCodes::TexenvCombineOp op0, op1, op2;
  float scale;
  explicit TexenvCombineState(bool rgb);
};
struct TextureEnv {
  IffCodes::TexenvMode mode;
  TexenvCombineState rgb;
  TexenvCombineState alpha;
  TextureEnv();
};
struct TextureUnit {
  TextureEnv env;
  std::uint32_t boundTarget;  // TextureTargetBitfield of the last binding
  GLenum baseFormat;          // of the texture bound on the unit
  TextureUnit();
};

// The GL values of the texture-environment codes; index 0 reads back as 0.
extern const GLenum texenvModeGL[7];
extern const GLenum texenvCombineGL[9];
extern const GLenum texenvCombineSrcGL[9];
extern const GLenum texenvCombineOpGL[5];

bool operator==(const TexenvCombineState& a, const TexenvCombineState& b);
bool operator==(const TextureEnv& a, const TextureEnv& b);
bool operator==(const TextureUnit& a, const TextureUnit& b);

// The TextureTargetBitfield bit of a texture target, 0 for any other value:
// what a unit records of its binding, and what enabling the target as a
// capability sets.
std::uint32_t TargetToBitfield(GLenum target);

}  // namespace Emu
}  // namespace Zorvel
