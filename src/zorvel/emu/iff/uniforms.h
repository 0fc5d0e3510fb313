#pragma once
// The fixed-function uniforms: one table of names that the generated shaders
// declare, the program build locates and the upload fills, row by row.
#include "emu/iff/iff.h"

namespace Zorvel {
namespace Emu {

struct ZorvelFFUniformInfo {
  ZorvelFFUniformEnum e;
  const char* name;
};

constexpr int zorvelFFUniformRows = 149;
extern const ZorvelFFUniformInfo zorvelFFUniformInfo[zorvelFFUniformRows];

// The rows that the rules name; the others lie between them.
enum : int {
  ffuNormalMatrix = 1,
  ffuModelViewMatrix = 2,
  ffuProjectionMatrix = 3,
  ffuModelViewProjectionMatrix = 4,
  ffuTextureMatrix0 = 5,
  ffuInverseFirst = 21,    // rows 21 to 39: the inverses of rows 2 to 20
  ffuTransposeFirst = 40,  // rows 40 to 58: the transposes
  ffuInverseTransposeFirst = 59,  // rows 59 to 77: the inverse transposes
  ffuTexEnvColor0 = 78,
  ffuTexGenFirst = 94,  // rows 94 to 125: unit v / 8, object (v mod 8 < 4) or eye plane, coordinate v mod 4
  ffuLight0 = 126,
  ffuMaterialFront = 134,
  ffuMaterialBack = 135,
  ffuLightModelAmbient = 136,
  ffuClipPlane0 = 137,
  ffuFog = 145,
  ffuConstantColor = 146,
  ffuAttrib = 147,
  ffuAlphaRef = 148,
};

// A matrix row split into its base matrix row (2 to 20) and its form.
struct MatrixRow {
  int base;
  bool inverse;
  bool transpose;
};
MatrixRow matrixRow(int row);

// Whether a row belongs to an emulated texture unit, or to no unit at all:
// the rows of units 4 to 15 have no source and are never located.
bool rowHasSource(int row);

// In the bound program: zglSampler0 to zglSampler3 sample units 0 to 3.
void SetSamplerUnits(DispatchTableGL& table, GLuint program);
// The rows of the table that the program has, with their locations, each
// as never uploaded (the rows it lacks are left as they are in the map).
void LocateFixedFunctionUniforms(DispatchTableGL& table, GLuint program,
                                 std::map<ZorvelFFUniformEnum, Iff::UniformInfo>& uniforms);

}  // namespace Emu
}  // namespace Zorvel
