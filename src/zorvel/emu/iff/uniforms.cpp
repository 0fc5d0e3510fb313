// The fixed-function uniforms: how a program's
// copies are located, and the upload of those whose values changed.
#include "emu/iff/uniforms.h"

#include "boost/print/core.hpp"
#include "boost/print/wrappers.hpp"
#include "emu/iff/internal.h"

namespace Zorvel {
namespace Emu {

using namespace IffDetail;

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

namespace {

// The elements of a row, in its record.
template <class Record>
const Float4* rowElements(const Record& record, const ZorvelFFUniformInfo& info) {
  return reinterpret_cast<const Float4*>(reinterpret_cast<const unsigned char*>(&record) + info.fieldOffset);
}

}  // namespace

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
      return info.index < ffuTextureMatrix0 || info.index - ffuTextureMatrix0 < int(Iff::textureUnitCount);
    case FFUniformKind::TexEnvColor: return info.index < int(Iff::textureUnitCount);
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
                                 std::map<ZorvelFFUniformEnum, Iff::UniformInfo>& uniforms) {
  for (int row = 1; row < zorvelFFUniformRows; ++row) {
    if (!rowHasSource(row)) continue;
    const GLint location = table.call<Slot::glGetUniformLocation>()(program, zorvelFFUniformInfo[row].name);
    if (location < 0) continue;
    uniforms.erase(row);
    uniforms.emplace(row, Iff::UniformInfo(~std::uint64_t(0), location));
  }
}

void Iff::Program::Samplers(ZorvelContext*, DispatchTableGL& table) {
  trace(ZORVEL_HERE, "Zorvel::Iff::Program::Samplers");
  SetSamplerUnits(table, pg);
}

void Iff::Program::Uniforms(ZorvelContext*, DispatchTableGL& table) {
  trace(ZORVEL_HERE, "Zorvel::Iff::Program::Uniforms");
  LocateFixedFunctionUniforms(table, pg, uniforms);
}

// ---- Upload -----------------------------------------------------------------------------

namespace {

// Runs `send` when the uniform's source changed since it was last sent.
template <class Send>
void sendIfChanged(Iff::UniformInfo& u, std::uint64_t sourceVersion, Send send) {
  if (u.ver == sourceVersion) return;
  u.ver = sourceVersion;
  send();
}

// The unit whose texture-environment colour a program's combiner constant
// reads: the first sampled unit in combine mode that names the constant.
int constantColorUnit(const Iff::State::Store& store) {
  for (unsigned u = 0; u < Iff::textureUnitCount; ++u) {
    const Iff::State::Texture& t = store.textures[u];
    if (!t.enables || t.unit.env.mode != Iff::texenvCombine) continue;
    for (const Iff::TexenvCombineState* c : {&t.unit.env.rgb, &t.unit.env.alpha})
      if (c->src0 == Iff::srcConstant || c->src1 == Iff::srcConstant || c->src2 == Iff::srcConstant) return int(u);
  }
  return -1;
}

}  // namespace

void Iff::SendMatrix(ZorvelContext* ctx, int row, UniformInfo& u) {
  const MatrixRow m = matrixRow(row);
  const MatrixStack* stack = nullptr;
  std::uint64_t source = 0;
  switch (m.base) {
    case ffuModelViewMatrix: stack = &matrices_.modelView(); break;
    case ffuProjectionMatrix: stack = &matrices_.projection(); break;
    case ffuModelViewProjectionMatrix:
      source = std::max(matrices_.modelView().Ver(), matrices_.projection().Ver());
      break;
    default: {
      const unsigned unit = unsigned(m.base - ffuTextureMatrix0);
      if (unit >= textureUnitCount) return;
      stack = &matrices_.texture(unit);
      break;
    }
  }
  if (stack) source = stack->Ver();
  // The matrix is built only when it is sent: most draws send none.
  sendIfChanged(u, source, [&] {
    r3::Matrix4<float> M = stack ? stack->Top() : matrices_.projection().Top() * matrices_.modelView().Top();
    if (m.inverse) M = M.Inverse();
    if (m.transpose) M = M.Transpose();
    own<Slot::glUniformMatrix4fv>(ctx)(u.location, 1, GL_FALSE, M.Ptr());
  });
}

void Iff::SendNormalMatrix(ZorvelContext* ctx, UniformInfo& u) {
  sendIfChanged(u, matrices_.modelView().Ver(), [&] {
    r3::Matrix4<float> inverseTranspose = matrices_.modelView().Top().Inverse().Transpose();
    if (state_.processed.rescaleNormal) inverseTranspose = RescaleNormal(inverseTranspose);
    const r3::Matrix3<float> N = r3::ToMatrix3(inverseTranspose).Transpose();
    own<Slot::glUniformMatrix3fv>(ctx)(u.location, 1, GL_FALSE, N.Ptr());
  });
}

void Iff::SendVectors(ZorvelContext* ctx, int row, UniformInfo& u, const State::Store& store) {
  State::StoreUniform& s = state_.uniform;
  auto vec4 = [&](std::uint64_t source, const Float4* values, GLsizei count) {
    sendIfChanged(u, source, [&] { own<Slot::glUniform4fv>(ctx)(u.location, count, &values->x); });
  };
  const ZorvelFFUniformInfo& info = zorvelFFUniformInfo[row];
  const int index = info.index;
  switch (info.kind) {
    case FFUniformKind::TexEnvColor:
      if (unsigned(index) < textureUnitCount)
        vec4(textures_.envColorVersion(unsigned(index)), &textures_.envColor(unsigned(index)), 1);
      break;
    case FFUniformKind::TexGen: {
      State::TexgenUniform& g = s.textures[index / 8].texgen[index % 4];
      if (index % 8 >= 4)
        vec4(g.eyeVersion, &g.eyePlane, 1);
      else
        vec4(g.objectVersion, &g.objectPlane, 1);
      break;
    }
    case FFUniformKind::Light: {
      const State::LightUniform& l = s.lights[index];
      vec4(l.version, rowElements(l, info), info.elements);
      break;
    }
    case FFUniformKind::Material: {
      const State::MaterialUniform& m = s.materials[index];
      vec4(m.version, rowElements(m, info), info.elements);
      break;
    }
    case FFUniformKind::LightModelAmbient: vec4(s.lightModelVersion, &s.lightModelAmbient, 1); break;
    case FFUniformKind::ClipPlane: {
      const State::ClipUniform& c = s.clip[index];
      vec4(c.version, &c.plane, 1);
      break;
    }
    case FFUniformKind::Fog: vec4(s.fog.version, rowElements(s.fog, info), info.elements); break;
    case FFUniformKind::ConstantColor: {
      const int unit = constantColorUnit(store);
      if (unit >= 0) vec4(textures_.envColorVersion(unsigned(unit)), &textures_.envColor(unsigned(unit)), 1);
      break;
    }
    case FFUniformKind::Attrib: vec4(s.attributeVersion, immediate_.currentAttributes(), info.elements); break;
    case FFUniformKind::AlphaRef:
      sendIfChanged(u, s.alphaTest.version, [&] {
        own<Slot::glUniform2f>(ctx)(u.location, s.alphaTest.reference, s.alphaTest.enabled);
      });
      break;
    case FFUniformKind::PointSize:
      sendIfChanged(u, s.point.version, [&] { own<Slot::glUniform1f>(ctx)(u.location, s.point.size); });
      break;
    case FFUniformKind::None:
    case FFUniformKind::NormalMatrix:
    case FFUniformKind::Matrix: break;
  }
}

void Iff::UpdateUniforms(ZorvelContext* ctx) {
  trace(ZORVEL_HERE, "Zorvel::Iff::UpdateUniforms", [&] {
    return boost::print::print_string(boost::print::optional(static_cast<const void*>(ctx), Logging::pointers));
  });
  // A program drawn through instances has them in the instance in use.
  if (applications_.currentInstanceInfo()) {
    UserProgramInstance* inst = applications_.currentInstanceInfo()->current;
    if (inst) UploadUniforms(ctx, inst->ffVersion, inst->ffUniforms, state_.processed);
    return;
  }
  Program* const currentProgram = programs_.current();
  if (!currentProgram) return;
  // An application program has no generated state of its own: the
  // combiners' constant follows the state of the draw.
  const bool cacheEntry = programs_.holds(currentProgram);
  UploadUniforms(ctx, currentProgram->ver, currentProgram->uniforms,
                 cacheEntry ? currentProgram->store : state_.processed);
}

void Iff::UploadUniforms(ZorvelContext* ctx, std::uint64_t& ver, std::map<ZorvelFFUniformEnum, UniformInfo>& uniforms,
                         const State::Store& store) {
  if (ver == state_.Ver()) return;
  ver = state_.Ver();
  for (auto& entry : uniforms) {
    const int row = entry.first;
    UniformInfo& u = entry.second;
    switch (zorvelFFUniformInfo[row].kind) {
      case FFUniformKind::NormalMatrix: SendNormalMatrix(ctx, u); break;
      case FFUniformKind::Matrix: SendMatrix(ctx, row, u); break;
      default: SendVectors(ctx, row, u, store); break;
    }
  }
}

}  // namespace Emu
}  // namespace Zorvel
