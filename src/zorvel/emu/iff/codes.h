#pragma once
// The codes of the fixed-function state: the texture environments and
// combiners, the texture targets, coordinate generation, fog, colour
// material and the comparison functions, as the records store them. The
// emulator inherits them, so they read as Iff::texenvAdd,
// Iff::FogMode and so on; its components name them IffCodes::….
#include <cstdint>

namespace Zorvel {
namespace Emu {

struct IffCodes {
  enum TexenvMode : std::int32_t {
    texenvReplace = 1,
    texenvModulate = 2,
    texenvAdd = 3,
    texenvDecal = 4,
    texenvBlend = 5,
    texenvCombine = 6,
  };
  enum TexenvCombine : std::int32_t {
    combineReplace = 1,
    combineModulate = 2,
    combineAdd = 3,
    combineAddSigned = 4,
    combineInterpolate = 5,
    combineSubtract = 6,
    combineDot3Rgb = 7,
    combineDot3Rgba = 8,
  };
  enum TexenvCombineSrc : std::int32_t {
    srcConstant = 1,
    srcPrimaryColor = 2,
    srcPrevious = 3,
    srcTexture = 4,
    srcTexture0 = 5,
    srcTexture1 = 6,
    srcTexture2 = 7,
    srcTexture3 = 8,
  };
  enum TexenvCombineOp : std::int32_t {
    opSrcColor = 1,
    opOneMinusSrcColor = 2,
    opSrcAlpha = 3,
    opOneMinusSrcAlpha = 4,
  };
  enum TextureTargetBitfield : std::uint32_t {
    target1D = 1,
    target2D = 2,
    targetRectangle = 4,
    target3D = 8,
    targetCubeMap = 16,
  };
  enum TexgenMode : std::int32_t {
    texgenObjectLinear = 1,
    texgenEyeLinear = 2,
    texgenSphereMap = 3,
    texgenNormalMap = 4,
    texgenReflectionMap = 5,
  };
  enum FogMode : std::int32_t { fogLinear = 1, fogExp = 2, fogExp2 = 3 };
  enum ColorMaterialTarget : std::int32_t {
    materialNone = 0,
    materialEmission = 1,
    materialAmbient = 2,
    materialDiffuse = 3,
    materialSpecular = 4,
    materialAmbientAndDiffuse = 5,
  };
  enum CompareFunc : std::int32_t {
    compareNever = 1,
    compareLess = 2,
    compareEqual = 3,
    compareLequal = 4,
    compareGreater = 5,
    compareNotequal = 6,
    compareGequal = 7,
    compareAlways = 8,
  };
};

}  // namespace Emu
}  // namespace Zorvel
