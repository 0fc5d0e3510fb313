// The upload of the fixed-function uniforms: each located copy of a
// program is sent again only when the value it is sent from changed since.
#include "emu/iff/uniform_upload.h"

#include <algorithm>

#include "emu/iff/diagnostics.h"
#include "emu/iff/driver_calls.h"

namespace Zorvel {
namespace Emu {

using namespace IffDetail;

namespace {

// The elements of a row, in its record.
template <class Record>
const Float4* rowElements(const Record& record, const ZorvelFFUniformInfo& info) {
  // The offset comes from offsetof on the record type of the row's kind, so `record` must be of
  // that same type: a Light row read from a material record would yield wrong values without any
  // error.
  return reinterpret_cast<const Float4*>(reinterpret_cast<const unsigned char*>(&record) + info.fieldOffset);
}

// Runs `send` when the uniform's source changed since it was last sent.
template <class Send>
void sendIfChanged(IffUniformInfo& u, std::uint64_t sourceVersion, Send send) {
  // The test is for inequality, not for older. A freshly located copy holds all ones, which
  // differs from any version counted up from zero, so its first pass sends.
  if (u.ver == sourceVersion) return;
  u.ver = sourceVersion;
  send();
}

// The unit whose texture-environment colour a program's combiner constant
// reads: the first sampled unit in combine mode that names the constant.
int constantColorUnit(const IffState::Store& store) {
  // The lowest matching unit wins, and both its RGB and alpha sources are looked at before the
  // next unit. If unit 1 names the constant only in alpha and unit 2 in RGB, the result is 1.
  for (unsigned u = 0; u < IffLimits::textureUnitCount; ++u) {
    const IffState::Texture& t = store.textures[u];
    if (!t.enables || t.unit.env.mode != IffCodes::texenvCombine) continue;
    for (const TexenvCombineState* c : {&t.unit.env.rgb, &t.unit.env.alpha})
      if (c->src0 == IffCodes::srcConstant || c->src1 == IffCodes::srcConstant || c->src2 == IffCodes::srcConstant)
        return int(u);
  }
  return -1;
}

// Row 64, for instance, splits into base 7, inverse and transpose: base 7 less ffuTextureMatrix0
// (5) is texture unit 2, whose top matrix is inverted, then transposed.
void sendMatrix(ZorvelContext* ctx, const MatrixStacks& matrices, int row, IffUniformInfo& u) {
  const MatrixRow m = matrixRow(row);
  const MatrixStack* stack = nullptr;
  std::uint64_t source = 0;
  switch (m.base) {
    case ffuModelViewMatrix: stack = &matrices.modelView(); break;
    case ffuProjectionMatrix: stack = &matrices.projection(); break;
    case ffuModelViewProjectionMatrix:
      // One number stands for both stacks, which relies on a changed stack getting a version above
      // both earlier ones. With versions 5 and 9, a model-view change to 10 is noticed; one to 7
      // would not be.
      source = std::max(matrices.modelView().Ver(), matrices.projection().Ver());
      break;
    default: {
      // As unsigned, a base below the first texture row wraps to a huge value, so the single
      // comparison rejects both ends of the range.
      const unsigned unit = unsigned(m.base - ffuTextureMatrix0);
      if (unit >= IffLimits::textureUnitCount) return;
      stack = &matrices.texture(unit);
      break;
    }
  }
  if (stack) source = stack->Ver();
  // The matrix is built only when it is sent: most draws send none.
  sendIfChanged(u, source, [&] {
    // A null stack means the product, which is formed before any inversion, so the inverse form is
    // that of the whole product.
    r3::Matrix4<float> M = stack ? stack->Top() : matrices.projection().Top() * matrices.modelView().Top();
    if (m.inverse) M = M.Inverse();
    if (m.transpose) M = M.Transpose();
    // The transposition has already been done in M, so GL is told not to transpose again.
    own<Slot::glUniformMatrix4fv>(ctx)(u.location, 1, GL_FALSE, M.Ptr());
  });
}

// The inverse transpose keeps normals perpendicular to their surfaces under non-uniform scaling.
void sendNormalMatrix(ZorvelContext* ctx, const UniformSources& from, IffUniformInfo& u) {
  const MatrixStacks& matrices = from.matrices;
  sendIfChanged(u, matrices.modelView().Ver(), [&] {
    r3::Matrix4<float> inverseTranspose = matrices.modelView().Top().Inverse().Transpose();
    if (from.state.processed.rescaleNormal) inverseTranspose = RescaleNormal(inverseTranspose);
    const r3::Matrix3<float> N = r3::ToMatrix3(inverseTranspose).Transpose();
    own<Slot::glUniformMatrix3fv>(ctx)(u.location, 1, GL_FALSE, N.Ptr());
  });
}

void sendVectors(ZorvelContext* ctx, const UniformSources& from, int row, IffUniformInfo& u,
                 const IffState::Store& store) {
  const IffState::StoreUniform& s = from.state.uniform;
  const TextureUnits& textures = from.textures;
  // The count is in vec4s, not floats, so `values` must point to that many consecutive Float4s.
  auto vec4 = [&](std::uint64_t source, const Float4* values, GLsizei count) {
    sendIfChanged(u, source, [&] { own<Slot::glUniform4fv>(ctx)(u.location, count, &values->x); });
  };
  const ZorvelFFUniformInfo& info = zorvelFFUniformInfo[row];
  const int index = info.index;
  switch (info.kind) {
    case FFUniformKind::TexEnvColor:
      if (unsigned(index) < IffLimits::textureUnitCount)
        vec4(textures.envColorVersion(unsigned(index)), &textures.envColor(unsigned(index)), 1);
      break;
    case FFUniformKind::TexGen: {
      // Index 22 gives unit 2 (22 / 8) and coordinate 2, which is R; 22 % 8 is 6, so the eye plane
      // is sent. The two planes have separate versions, so changing one does not resend the other.
      const IffState::TexgenUniform& g = s.textures[index / 8].texgen[index % 4];
      if (index % 8 >= 4)
        vec4(g.eyeVersion, &g.eyePlane, 1);
      else
        vec4(g.objectVersion, &g.objectPlane, 1);
      break;
    }
    case FFUniformKind::Light: {
      const IffState::LightUniform& l = s.lights[index];
      // A light has one version for its whole record, so a change to any of its fields resends all
      // six elements.
      vec4(l.version, rowElements(l, info), info.elements);
      break;
    }
    case FFUniformKind::Material: {
      const IffState::MaterialUniform& m = s.materials[index];
      vec4(m.version, rowElements(m, info), info.elements);
      break;
    }
    case FFUniformKind::LightModelAmbient: vec4(s.lightModelVersion, &s.lightModelAmbient, 1); break;
    case FFUniformKind::ClipPlane: {
      const IffState::ClipUniform& c = s.clip[index];
      vec4(c.version, &c.plane, 1);
      break;
    }
    case FFUniformKind::Fog: vec4(s.fog.version, rowElements(s.fog, info), info.elements); break;
    case FFUniformKind::ConstantColor: {
      const int unit = constantColorUnit(store);
      // With no such unit nothing is sent and the copy's version stays as it was.
      if (unit >= 0) vec4(textures.envColorVersion(unsigned(unit)), &textures.envColor(unsigned(unit)), 1);
      break;
    }
    // The version stored here is the one UniformsUpToDate compares with attributeVersion, so it
    // must be that number and not the record's.
    case FFUniformKind::Attrib: vec4(s.attributeVersion, from.currentAttributes, info.elements); break;
    case FFUniformKind::AlphaRef:
      sendIfChanged(u, s.alphaTest.version, [&] {
        own<Slot::glUniform2f>(ctx)(u.location, s.alphaTest.reference, s.alphaTest.enabled);
      });
      break;
    case FFUniformKind::PointSize:
      sendIfChanged(u, s.point.version, [&] { own<Slot::glUniform1f>(ctx)(u.location, s.point.size); });
      break;
    case FFUniformKind::ClampVertexColor:
      sendIfChanged(u, s.colourClamp.version,
                    [&] { own<Slot::glUniform1f>(ctx)(u.location, s.colourClamp.vertex); });
      break;
    // These kinds never need sending here: the caller routes both matrix kinds elsewhere, and the
    // None row is never located.
    case FFUniformKind::None:
    case FFUniformKind::NormalMatrix:
    case FFUniformKind::Matrix: break;
  }
}

}  // namespace

// The glUniform calls write to the program currently in use, so the one that `uniforms` was
// located in must be bound. When only the current attributes changed, the loop still visits every
// row, but the other rows stop at their own version test.
void SendChangedUniforms(ZorvelContext* ctx, const UniformSources& from, std::uint64_t& ver,
                         std::map<ZorvelFFUniformEnum, IffUniformInfo>& uniforms, const IffState::Store& store) {
  const IffState::StoreUniform& s = from.state.uniform;
  ver = s.version;
  for (auto& entry : uniforms) {
    const int row = entry.first;
    IffUniformInfo& u = entry.second;
    switch (zorvelFFUniformInfo[row].kind) {
      case FFUniformKind::NormalMatrix: sendNormalMatrix(ctx, from, u); break;
      case FFUniformKind::Matrix: sendMatrix(ctx, from.matrices, row, u); break;
      default: sendVectors(ctx, from, row, u, store); break;
    }
  }
}

}  // namespace Emu
}  // namespace Zorvel
