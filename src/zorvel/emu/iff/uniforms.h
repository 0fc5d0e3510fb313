#pragma once
// The fixed-function uniforms, declared once: the list below expands to the
// table that the program build locates by, the row numbers the upload keys
// its cases on and the names the generated shaders declare and read.
#include <cstddef>
#include <cstdint>
#include <map>

#include "emu/iff/basics.h"
#include "emu/iff/state_record.h"
#include "generated/gl_types.gen.h"

namespace Zorvel {
struct DispatchTableGL;

namespace Emu {

// The row number of a fixed-function uniform in the program build's table.
typedef int ZorvelFFUniformEnum;

struct IffUniformInfo {
  std::uint64_t ver;  // of the value last uploaded; all ones: never
  GLint location;
  IffUniformInfo(std::uint64_t v, GLint l) : ver(v), location(l) {}
};

// One row per uniform, in row order:
//   X(row, name after "zgl", kind, index, form, GLSL type, located suffix,
//     elements, field, element macros)
// The kind and the index within the kind say where the upload takes the value
// (a matrix's index is the row of its plain form, its form whether it is
// inverted and transposed; a texture-generation index v is unit v / 8, the
// object (v mod 8 < 4) or eye plane, coordinate v mod 4). An array is located
// by its element 0 when the suffix is "[0]"; the upload writes the following
// elements with it. The shape: an array of `elements` values (1: no array),
// sent from `field` of the kind's record (FFUniformRecord below) to that
// record's end; the shaders index an array whose element macros are named
// ("LE": LE_AMBIENT, …, LE_ELEMENTS) by those names and declare it with
// its _ELEMENTS macro, another array with its count. Row 0 ("foo") stands
// before the list and is never located.
#define ZORVEL_FF_UNIFORMS(X) \
  X(1, NormalMatrix, NormalMatrix, 0, Plain, mat3, "", 1, none, "") \
  X(2, ModelViewMatrix, Matrix, 2, Plain, mat4, "", 1, none, "") \
  X(3, ProjectionMatrix, Matrix, 3, Plain, mat4, "", 1, none, "") \
  X(4, ModelViewProjectionMatrix, Matrix, 4, Plain, mat4, "", 1, none, "") \
  X(5, TextureMatrix0, Matrix, 5, Plain, mat4, "", 1, none, "") \
  X(6, TextureMatrix1, Matrix, 6, Plain, mat4, "", 1, none, "") \
  X(7, TextureMatrix2, Matrix, 7, Plain, mat4, "", 1, none, "") \
  X(8, TextureMatrix3, Matrix, 8, Plain, mat4, "", 1, none, "") \
  X(9, TextureMatrix4, Matrix, 9, Plain, mat4, "", 1, none, "") \
  X(10, TextureMatrix5, Matrix, 10, Plain, mat4, "", 1, none, "") \
  X(11, TextureMatrix6, Matrix, 11, Plain, mat4, "", 1, none, "") \
  X(12, TextureMatrix7, Matrix, 12, Plain, mat4, "", 1, none, "") \
  X(13, TextureMatrix8, Matrix, 13, Plain, mat4, "", 1, none, "") \
  X(14, TextureMatrix9, Matrix, 14, Plain, mat4, "", 1, none, "") \
  X(15, TextureMatrix10, Matrix, 15, Plain, mat4, "", 1, none, "") \
  X(16, TextureMatrix11, Matrix, 16, Plain, mat4, "", 1, none, "") \
  X(17, TextureMatrix12, Matrix, 17, Plain, mat4, "", 1, none, "") \
  X(18, TextureMatrix13, Matrix, 18, Plain, mat4, "", 1, none, "") \
  X(19, TextureMatrix14, Matrix, 19, Plain, mat4, "", 1, none, "") \
  X(20, TextureMatrix15, Matrix, 20, Plain, mat4, "", 1, none, "") \
  X(21, ModelViewMatrixInverse, Matrix, 2, Inverse, mat4, "", 1, none, "") \
  X(22, ProjectionMatrixInverse, Matrix, 3, Inverse, mat4, "", 1, none, "") \
  X(23, ModelViewProjectionMatrixInverse, Matrix, 4, Inverse, mat4, "", 1, none, "") \
  X(24, TextureMatrix0Inverse, Matrix, 5, Inverse, mat4, "", 1, none, "") \
  X(25, TextureMatrix1Inverse, Matrix, 6, Inverse, mat4, "", 1, none, "") \
  X(26, TextureMatrix2Inverse, Matrix, 7, Inverse, mat4, "", 1, none, "") \
  X(27, TextureMatrix3Inverse, Matrix, 8, Inverse, mat4, "", 1, none, "") \
  X(28, TextureMatrix4Inverse, Matrix, 9, Inverse, mat4, "", 1, none, "") \
  X(29, TextureMatrix5Inverse, Matrix, 10, Inverse, mat4, "", 1, none, "") \
  X(30, TextureMatrix6Inverse, Matrix, 11, Inverse, mat4, "", 1, none, "") \
  X(31, TextureMatrix7Inverse, Matrix, 12, Inverse, mat4, "", 1, none, "") \
  X(32, TextureMatrix8Inverse, Matrix, 13, Inverse, mat4, "", 1, none, "") \
  X(33, TextureMatrix9Inverse, Matrix, 14, Inverse, mat4, "", 1, none, "") \
  X(34, TextureMatrix10Inverse, Matrix, 15, Inverse, mat4, "", 1, none, "") \
  X(35, TextureMatrix11Inverse, Matrix, 16, Inverse, mat4, "", 1, none, "") \
  X(36, TextureMatrix12Inverse, Matrix, 17, Inverse, mat4, "", 1, none, "") \
  X(37, TextureMatrix13Inverse, Matrix, 18, Inverse, mat4, "", 1, none, "") \
  X(38, TextureMatrix14Inverse, Matrix, 19, Inverse, mat4, "", 1, none, "") \
  X(39, TextureMatrix15Inverse, Matrix, 20, Inverse, mat4, "", 1, none, "") \
  X(40, ModelViewMatrixTranspose, Matrix, 2, Transpose, mat4, "", 1, none, "") \
  X(41, ProjectionMatrixTranspose, Matrix, 3, Transpose, mat4, "", 1, none, "") \
  X(42, ModelViewProjectionMatrixTranspose, Matrix, 4, Transpose, mat4, "", 1, none, "") \
  X(43, TextureMatrix0Transpose, Matrix, 5, Transpose, mat4, "", 1, none, "") \
  X(44, TextureMatrix1Transpose, Matrix, 6, Transpose, mat4, "", 1, none, "") \
  X(45, TextureMatrix2Transpose, Matrix, 7, Transpose, mat4, "", 1, none, "") \
  X(46, TextureMatrix3Transpose, Matrix, 8, Transpose, mat4, "", 1, none, "") \
  X(47, TextureMatrix4Transpose, Matrix, 9, Transpose, mat4, "", 1, none, "") \
  X(48, TextureMatrix5Transpose, Matrix, 10, Transpose, mat4, "", 1, none, "") \
  X(49, TextureMatrix6Transpose, Matrix, 11, Transpose, mat4, "", 1, none, "") \
  X(50, TextureMatrix7Transpose, Matrix, 12, Transpose, mat4, "", 1, none, "") \
  X(51, TextureMatrix8Transpose, Matrix, 13, Transpose, mat4, "", 1, none, "") \
  X(52, TextureMatrix9Transpose, Matrix, 14, Transpose, mat4, "", 1, none, "") \
  X(53, TextureMatrix10Transpose, Matrix, 15, Transpose, mat4, "", 1, none, "") \
  X(54, TextureMatrix11Transpose, Matrix, 16, Transpose, mat4, "", 1, none, "") \
  X(55, TextureMatrix12Transpose, Matrix, 17, Transpose, mat4, "", 1, none, "") \
  X(56, TextureMatrix13Transpose, Matrix, 18, Transpose, mat4, "", 1, none, "") \
  X(57, TextureMatrix14Transpose, Matrix, 19, Transpose, mat4, "", 1, none, "") \
  X(58, TextureMatrix15Transpose, Matrix, 20, Transpose, mat4, "", 1, none, "") \
  X(59, ModelViewMatrixInverseTranspose, Matrix, 2, InverseTranspose, mat4, "", 1, none, "") \
  X(60, ProjectionMatrixInverseTranspose, Matrix, 3, InverseTranspose, mat4, "", 1, none, "") \
  X(61, ModelViewProjectionMatrixInverseTranspose, Matrix, 4, InverseTranspose, mat4, "", 1, none, "") \
  X(62, TextureMatrix0InverseTranspose, Matrix, 5, InverseTranspose, mat4, "", 1, none, "") \
  X(63, TextureMatrix1InverseTranspose, Matrix, 6, InverseTranspose, mat4, "", 1, none, "") \
  X(64, TextureMatrix2InverseTranspose, Matrix, 7, InverseTranspose, mat4, "", 1, none, "") \
  X(65, TextureMatrix3InverseTranspose, Matrix, 8, InverseTranspose, mat4, "", 1, none, "") \
  X(66, TextureMatrix4InverseTranspose, Matrix, 9, InverseTranspose, mat4, "", 1, none, "") \
  X(67, TextureMatrix5InverseTranspose, Matrix, 10, InverseTranspose, mat4, "", 1, none, "") \
  X(68, TextureMatrix6InverseTranspose, Matrix, 11, InverseTranspose, mat4, "", 1, none, "") \
  X(69, TextureMatrix7InverseTranspose, Matrix, 12, InverseTranspose, mat4, "", 1, none, "") \
  X(70, TextureMatrix8InverseTranspose, Matrix, 13, InverseTranspose, mat4, "", 1, none, "") \
  X(71, TextureMatrix9InverseTranspose, Matrix, 14, InverseTranspose, mat4, "", 1, none, "") \
  X(72, TextureMatrix10InverseTranspose, Matrix, 15, InverseTranspose, mat4, "", 1, none, "") \
  X(73, TextureMatrix11InverseTranspose, Matrix, 16, InverseTranspose, mat4, "", 1, none, "") \
  X(74, TextureMatrix12InverseTranspose, Matrix, 17, InverseTranspose, mat4, "", 1, none, "") \
  X(75, TextureMatrix13InverseTranspose, Matrix, 18, InverseTranspose, mat4, "", 1, none, "") \
  X(76, TextureMatrix14InverseTranspose, Matrix, 19, InverseTranspose, mat4, "", 1, none, "") \
  X(77, TextureMatrix15InverseTranspose, Matrix, 20, InverseTranspose, mat4, "", 1, none, "") \
  X(78, TexEnvColor0, TexEnvColor, 0, Plain, vec4, "", 1, none, "") \
  X(79, TexEnvColor1, TexEnvColor, 1, Plain, vec4, "", 1, none, "") \
  X(80, TexEnvColor2, TexEnvColor, 2, Plain, vec4, "", 1, none, "") \
  X(81, TexEnvColor3, TexEnvColor, 3, Plain, vec4, "", 1, none, "") \
  X(82, TexEnvColor4, TexEnvColor, 4, Plain, vec4, "", 1, none, "") \
  X(83, TexEnvColor5, TexEnvColor, 5, Plain, vec4, "", 1, none, "") \
  X(84, TexEnvColor6, TexEnvColor, 6, Plain, vec4, "", 1, none, "") \
  X(85, TexEnvColor7, TexEnvColor, 7, Plain, vec4, "", 1, none, "") \
  X(86, TexEnvColor8, TexEnvColor, 8, Plain, vec4, "", 1, none, "") \
  X(87, TexEnvColor9, TexEnvColor, 9, Plain, vec4, "", 1, none, "") \
  X(88, TexEnvColor10, TexEnvColor, 10, Plain, vec4, "", 1, none, "") \
  X(89, TexEnvColor11, TexEnvColor, 11, Plain, vec4, "", 1, none, "") \
  X(90, TexEnvColor12, TexEnvColor, 12, Plain, vec4, "", 1, none, "") \
  X(91, TexEnvColor13, TexEnvColor, 13, Plain, vec4, "", 1, none, "") \
  X(92, TexEnvColor14, TexEnvColor, 14, Plain, vec4, "", 1, none, "") \
  X(93, TexEnvColor15, TexEnvColor, 15, Plain, vec4, "", 1, none, "") \
  X(94, TexGen0ObjS, TexGen, 0, Plain, vec4, "", 1, none, "") \
  X(95, TexGen0ObjT, TexGen, 1, Plain, vec4, "", 1, none, "") \
  X(96, TexGen0ObjR, TexGen, 2, Plain, vec4, "", 1, none, "") \
  X(97, TexGen0ObjQ, TexGen, 3, Plain, vec4, "", 1, none, "") \
  X(98, TexGen0EyeS, TexGen, 4, Plain, vec4, "", 1, none, "") \
  X(99, TexGen0EyeT, TexGen, 5, Plain, vec4, "", 1, none, "") \
  X(100, TexGen0EyeR, TexGen, 6, Plain, vec4, "", 1, none, "") \
  X(101, TexGen0EyeQ, TexGen, 7, Plain, vec4, "", 1, none, "") \
  X(102, TexGen1ObjS, TexGen, 8, Plain, vec4, "", 1, none, "") \
  X(103, TexGen1ObjT, TexGen, 9, Plain, vec4, "", 1, none, "") \
  X(104, TexGen1ObjR, TexGen, 10, Plain, vec4, "", 1, none, "") \
  X(105, TexGen1ObjQ, TexGen, 11, Plain, vec4, "", 1, none, "") \
  X(106, TexGen1EyeS, TexGen, 12, Plain, vec4, "", 1, none, "") \
  X(107, TexGen1EyeT, TexGen, 13, Plain, vec4, "", 1, none, "") \
  X(108, TexGen1EyeR, TexGen, 14, Plain, vec4, "", 1, none, "") \
  X(109, TexGen1EyeQ, TexGen, 15, Plain, vec4, "", 1, none, "") \
  X(110, TexGen2ObjS, TexGen, 16, Plain, vec4, "", 1, none, "") \
  X(111, TexGen2ObjT, TexGen, 17, Plain, vec4, "", 1, none, "") \
  X(112, TexGen2ObjR, TexGen, 18, Plain, vec4, "", 1, none, "") \
  X(113, TexGen2ObjQ, TexGen, 19, Plain, vec4, "", 1, none, "") \
  X(114, TexGen2EyeS, TexGen, 20, Plain, vec4, "", 1, none, "") \
  X(115, TexGen2EyeT, TexGen, 21, Plain, vec4, "", 1, none, "") \
  X(116, TexGen2EyeR, TexGen, 22, Plain, vec4, "", 1, none, "") \
  X(117, TexGen2EyeQ, TexGen, 23, Plain, vec4, "", 1, none, "") \
  X(118, TexGen3ObjS, TexGen, 24, Plain, vec4, "", 1, none, "") \
  X(119, TexGen3ObjT, TexGen, 25, Plain, vec4, "", 1, none, "") \
  X(120, TexGen3ObjR, TexGen, 26, Plain, vec4, "", 1, none, "") \
  X(121, TexGen3ObjQ, TexGen, 27, Plain, vec4, "", 1, none, "") \
  X(122, TexGen3EyeS, TexGen, 28, Plain, vec4, "", 1, none, "") \
  X(123, TexGen3EyeT, TexGen, 29, Plain, vec4, "", 1, none, "") \
  X(124, TexGen3EyeR, TexGen, 30, Plain, vec4, "", 1, none, "") \
  X(125, TexGen3EyeQ, TexGen, 31, Plain, vec4, "", 1, none, "") \
  X(126, Light0, Light, 0, Plain, vec4, "[0]", 6, ambient, "LE") \
  X(127, Light1, Light, 1, Plain, vec4, "[0]", 6, ambient, "LE") \
  X(128, Light2, Light, 2, Plain, vec4, "[0]", 6, ambient, "LE") \
  X(129, Light3, Light, 3, Plain, vec4, "[0]", 6, ambient, "LE") \
  X(130, Light4, Light, 4, Plain, vec4, "[0]", 6, ambient, "LE") \
  X(131, Light5, Light, 5, Plain, vec4, "[0]", 6, ambient, "LE") \
  X(132, Light6, Light, 6, Plain, vec4, "[0]", 6, ambient, "LE") \
  X(133, Light7, Light, 7, Plain, vec4, "[0]", 6, ambient, "LE") \
  X(134, MaterialFront, Material, 0, Plain, vec4, "", 5, ambient, "ME") \
  X(135, MaterialBack, Material, 1, Plain, vec4, "", 5, ambient, "ME") \
  X(136, LightModelAmbient, LightModelAmbient, 0, Plain, vec4, "", 1, none, "") \
  X(137, ClipPlane0, ClipPlane, 0, Plain, vec4, "", 1, none, "") \
  X(138, ClipPlane1, ClipPlane, 1, Plain, vec4, "", 1, none, "") \
  X(139, ClipPlane2, ClipPlane, 2, Plain, vec4, "", 1, none, "") \
  X(140, ClipPlane3, ClipPlane, 3, Plain, vec4, "", 1, none, "") \
  X(141, ClipPlane4, ClipPlane, 4, Plain, vec4, "", 1, none, "") \
  X(142, ClipPlane5, ClipPlane, 5, Plain, vec4, "", 1, none, "") \
  X(143, ClipPlane6, ClipPlane, 6, Plain, vec4, "", 1, none, "") \
  X(144, ClipPlane7, ClipPlane, 7, Plain, vec4, "", 1, none, "") \
  X(145, Fog, Fog, 0, Plain, vec4, "", 2, params, "") \
  X(146, ConstantColor, ConstantColor, 0, Plain, vec4, "", 1, none, "") \
  X(147, Attrib, Attrib, 0, Plain, vec4, "[0]", 16, values, "") \
  X(148, AlphaRef, AlphaRef, 0, Plain, vec2, "", 1, none, "") \
  X(149, PointSize, PointSize, 0, Plain, float, "", 1, none, "") \
  X(150, ClampVertexColor, ClampVertexColor, 0, Plain, float, "", 1, none, "")

enum class FFUniformKind : std::uint8_t {
  None,
  NormalMatrix,
  Matrix,
  TexEnvColor,
  TexGen,
  Light,
  Material,
  LightModelAmbient,
  ClipPlane,
  Fog,
  ConstantColor,
  Attrib,
  AlphaRef,
  PointSize,
  ClampVertexColor,
};

// How a matrix row derives from its plain matrix.
enum class FFMatrixForm : std::uint8_t { Plain = 0, Inverse = 1, Transpose = 2, InverseTranspose = 3 };

// The record an array row is sent from: its elements are the Float4 fields
// from the row's field to the record's end (checked in uniforms.cpp).
// The other rows name `none` of FFNoRecord.
struct FFNoRecord {
  Float4 none;
};
// The current attribute values, which immediate mode keeps.
struct FFCurrentAttributes {
  Float4 values[IffLimits::maxAttributes];
};
template <FFUniformKind kind>
struct FFUniformRecord {
  using type = FFNoRecord;
};
template <>
struct FFUniformRecord<FFUniformKind::Light> {
  using type = IffState::LightUniform;
};
template <>
struct FFUniformRecord<FFUniformKind::Material> {
  using type = IffState::MaterialUniform;
};
template <>
struct FFUniformRecord<FFUniformKind::Fog> {
  using type = IffState::FogUniform;
};
template <>
struct FFUniformRecord<FFUniformKind::Attrib> {
  using type = FFCurrentAttributes;
};

struct ZorvelFFUniformInfo {
  ZorvelFFUniformEnum e;
  const char* name;      // as located
  const char* glslName;  // as the shaders declare and read it
  const char* glslType;
  FFUniformKind kind;
  int index;
  FFMatrixForm form;
  int elements;               // 1: not an array
  std::size_t fieldOffset;    // of the first element in the kind's record
  const char* elementMacros;  // the prefix of the element macros, or ""
};

// The rows by name: ffuNormalMatrix is row 1, ffuClampVertexColor row 150.
enum : int {
  ffuUnused,
#define ZORVEL_FF_UNIFORM_ENUM(row, id, kind, index, form, glsl, located, elements, field, macros) ffu##id,
  ZORVEL_FF_UNIFORMS(ZORVEL_FF_UNIFORM_ENUM)
#undef ZORVEL_FF_UNIFORM_ENUM
  zorvelFFUniformCount
};

// Each row's number is its place in the list.
#define ZORVEL_FF_UNIFORM_CHECK(row, id, kind, index, form, glsl, located, elements, field, macros) \
  static_assert(ffu##id == (row), "the uniform list is out of order at zgl" #id);
ZORVEL_FF_UNIFORMS(ZORVEL_FF_UNIFORM_CHECK)
#undef ZORVEL_FF_UNIFORM_CHECK

constexpr int zorvelFFUniformRows = 151;
static_assert(zorvelFFUniformCount == zorvelFFUniformRows, "the uniform list has 151 rows");

inline constexpr ZorvelFFUniformInfo zorvelFFUniformInfo[zorvelFFUniformRows] = {
    {0, "foo", "foo", "", FFUniformKind::None, 0, FFMatrixForm::Plain, 1, 0, ""},
#define ZORVEL_FF_UNIFORM_ROW(row, id, kind, index, form, glsl, located, elements, field, macros)               \
  {row,      "zgl" #id located, "zgl" #id, #glsl, FFUniformKind::kind, index, FFMatrixForm::form, elements, \
   offsetof(FFUniformRecord<FFUniformKind::kind>::type, field), macros},
    ZORVEL_FF_UNIFORMS(ZORVEL_FF_UNIFORM_ROW)
#undef ZORVEL_FF_UNIFORM_ROW
};

// A shader's name of a row.
constexpr const char* ffUniformName(int row) { return zorvelFFUniformInfo[row].glslName; }

// The row of a matrix in one of its forms, given the row of its plain form
// (ffuTextureMatrix0 + unit, for instance); 0 where the list has none.
constexpr int ffMatrixRow(int plainRow, FFMatrixForm form) {
  for (int row = 1; row < zorvelFFUniformRows; ++row) {
    const ZorvelFFUniformInfo& info = zorvelFFUniformInfo[row];
    if (info.kind == FFUniformKind::Matrix && info.index == plainRow && info.form == form) return row;
  }
  return 0;
}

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
                                 std::map<ZorvelFFUniformEnum, IffUniformInfo>& uniforms);

}  // namespace Emu
}  // namespace Zorvel
