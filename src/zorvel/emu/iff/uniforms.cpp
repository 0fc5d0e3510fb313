// The fixed-function uniforms: the shapes of the list's rows and how a
// program's copies are located.
#include "emu/iff/uniforms.h"

#include "boost/print/core.hpp"
#include "core/dispatcher.h"

namespace Zorvel {
namespace Emu {

// Each array row's elements are the Float4 fields from its field to the end
// of its record, so the upload sends `elements` values from the field; a
// row without a record is no array.
template <class Record>
constexpr bool fieldRunsToEnd(std::size_t offset, int elements) {
  if constexpr (std::is_same_v<Record, FFNoRecord>) {
    return offset == 0 && elements == 1;
  } else {
    return offset + std::size_t(elements) * sizeof(Float4) == sizeof(Record);
  }
}
#define ZORVEL_FF_UNIFORM_SHAPE(row, id, kind, index, form, glsl, located, elements, field, macros)    \
  static_assert(fieldRunsToEnd<FFUniformRecord<FFUniformKind::kind>::type>(                          \
                    offsetof(FFUniformRecord<FFUniformKind::kind>::type, field), elements),         \
                "the elements of zgl" #id " are not the fields of its record from " #field " on");
ZORVEL_FF_UNIFORMS(ZORVEL_FF_UNIFORM_SHAPE)
#undef ZORVEL_FF_UNIFORM_SHAPE
static_assert(sizeof(FFCurrentAttributes) == sizeof(Float4) * IffLimits::maxAttributes,
              "the current attributes are an array of Float4");


MatrixRow matrixRow(int row) {
  const ZorvelFFUniformInfo& info = zorvelFFUniformInfo[row];
  if (info.kind != FFUniformKind::Matrix) return {row, false, false};
  const int form = int(info.form);
  return {info.index, (form & int(FFMatrixForm::Inverse)) != 0, (form & int(FFMatrixForm::Transpose)) != 0};
}

bool rowHasSource(int row) {
  if (row <= 0 || row >= zorvelFFUniformRows) return false;
  const ZorvelFFUniformInfo& info = zorvelFFUniformInfo[row];
  switch (info.kind) {
    case FFUniformKind::Matrix:
      return info.index < ffuTextureMatrix0 || info.index - ffuTextureMatrix0 < int(IffLimits::textureUnitCount);
    case FFUniformKind::TexEnvColor: return info.index < int(IffLimits::textureUnitCount);
    default: return true;
  }
}

// ---- Locating ------------------------------------------------------------------------

void SetSamplerUnits(DispatchTableGL& table, GLuint program) {
  for (int i = 0; i < 4; ++i) {
    const std::string name = boost::print::print_string("zglSampler", i);
    const GLint location = table.call<Slot::glGetUniformLocation>()(program, name.c_str());
    if (location >= 0) table.call<Slot::glUniform1i>()(location, i);
  }
}

void LocateFixedFunctionUniforms(DispatchTableGL& table, GLuint program,
                                 std::map<ZorvelFFUniformEnum, IffUniformInfo>& uniforms) {
  for (int row = 1; row < zorvelFFUniformRows; ++row) {
    if (!rowHasSource(row)) continue;
    const GLint location = table.call<Slot::glGetUniformLocation>()(program, zorvelFFUniformInfo[row].name);
    if (location < 0) continue;
    uniforms.erase(row);
    uniforms.emplace(row, IffUniformInfo(~std::uint64_t(0), location));
  }
}

}  // namespace Emu
}  // namespace Zorvel
