// The fixed-function uniforms: the table of their names, how a program's
// copies are located, and the upload of those whose values changed.
#include "emu/iff/uniforms.h"

#include "boost/print/core.hpp"
#include "boost/print/wrappers.hpp"
#include "emu/iff/internal.h"

namespace Zorvel {
namespace Emu {

using namespace IffDetail;

// An array uniform is named by its element 0: the upload writes the
// following elements with it.
const ZorvelFFUniformInfo zorvelFFUniformInfo[zorvelFFUniformRows] = {
    {0, "foo"},
    {1, "zglNormalMatrix"},
    {2, "zglModelViewMatrix"},
    {3, "zglProjectionMatrix"},
    {4, "zglModelViewProjectionMatrix"},
    {5, "zglTextureMatrix0"},
    {6, "zglTextureMatrix1"},
    {7, "zglTextureMatrix2"},
    {8, "zglTextureMatrix3"},
    {9, "zglTextureMatrix4"},
    {10, "zglTextureMatrix5"},
    {11, "zglTextureMatrix6"},
    {12, "zglTextureMatrix7"},
    {13, "zglTextureMatrix8"},
    {14, "zglTextureMatrix9"},
    {15, "zglTextureMatrix10"},
    {16, "zglTextureMatrix11"},
    {17, "zglTextureMatrix12"},
    {18, "zglTextureMatrix13"},
    {19, "zglTextureMatrix14"},
    {20, "zglTextureMatrix15"},
    {21, "zglModelViewMatrixInverse"},
    {22, "zglProjectionMatrixInverse"},
    {23, "zglModelViewProjectionMatrixInverse"},
    {24, "zglTextureMatrix0Inverse"},
    {25, "zglTextureMatrix1Inverse"},
    {26, "zglTextureMatrix2Inverse"},
    {27, "zglTextureMatrix3Inverse"},
    {28, "zglTextureMatrix4Inverse"},
    {29, "zglTextureMatrix5Inverse"},
    {30, "zglTextureMatrix6Inverse"},
    {31, "zglTextureMatrix7Inverse"},
    {32, "zglTextureMatrix8Inverse"},
    {33, "zglTextureMatrix9Inverse"},
    {34, "zglTextureMatrix10Inverse"},
    {35, "zglTextureMatrix11Inverse"},
    {36, "zglTextureMatrix12Inverse"},
    {37, "zglTextureMatrix13Inverse"},
    {38, "zglTextureMatrix14Inverse"},
    {39, "zglTextureMatrix15Inverse"},
    {40, "zglModelViewMatrixTranspose"},
    {41, "zglProjectionMatrixTranspose"},
    {42, "zglModelViewProjectionMatrixTranspose"},
    {43, "zglTextureMatrix0Transpose"},
    {44, "zglTextureMatrix1Transpose"},
    {45, "zglTextureMatrix2Transpose"},
    {46, "zglTextureMatrix3Transpose"},
    {47, "zglTextureMatrix4Transpose"},
    {48, "zglTextureMatrix5Transpose"},
    {49, "zglTextureMatrix6Transpose"},
    {50, "zglTextureMatrix7Transpose"},
    {51, "zglTextureMatrix8Transpose"},
    {52, "zglTextureMatrix9Transpose"},
    {53, "zglTextureMatrix10Transpose"},
    {54, "zglTextureMatrix11Transpose"},
    {55, "zglTextureMatrix12Transpose"},
    {56, "zglTextureMatrix13Transpose"},
    {57, "zglTextureMatrix14Transpose"},
    {58, "zglTextureMatrix15Transpose"},
    {59, "zglModelViewMatrixInverseTranspose"},
    {60, "zglProjectionMatrixInverseTranspose"},
    {61, "zglModelViewProjectionMatrixInverseTranspose"},
    {62, "zglTextureMatrix0InverseTranspose"},
    {63, "zglTextureMatrix1InverseTranspose"},
    {64, "zglTextureMatrix2InverseTranspose"},
    {65, "zglTextureMatrix3InverseTranspose"},
    {66, "zglTextureMatrix4InverseTranspose"},
    {67, "zglTextureMatrix5InverseTranspose"},
    {68, "zglTextureMatrix6InverseTranspose"},
    {69, "zglTextureMatrix7InverseTranspose"},
    {70, "zglTextureMatrix8InverseTranspose"},
    {71, "zglTextureMatrix9InverseTranspose"},
    {72, "zglTextureMatrix10InverseTranspose"},
    {73, "zglTextureMatrix11InverseTranspose"},
    {74, "zglTextureMatrix12InverseTranspose"},
    {75, "zglTextureMatrix13InverseTranspose"},
    {76, "zglTextureMatrix14InverseTranspose"},
    {77, "zglTextureMatrix15InverseTranspose"},
    {78, "zglTexEnvColor0"},
    {79, "zglTexEnvColor1"},
    {80, "zglTexEnvColor2"},
    {81, "zglTexEnvColor3"},
    {82, "zglTexEnvColor4"},
    {83, "zglTexEnvColor5"},
    {84, "zglTexEnvColor6"},
    {85, "zglTexEnvColor7"},
    {86, "zglTexEnvColor8"},
    {87, "zglTexEnvColor9"},
    {88, "zglTexEnvColor10"},
    {89, "zglTexEnvColor11"},
    {90, "zglTexEnvColor12"},
    {91, "zglTexEnvColor13"},
    {92, "zglTexEnvColor14"},
    {93, "zglTexEnvColor15"},
    {94, "zglTexGen0ObjS"},
    {95, "zglTexGen0ObjT"},
    {96, "zglTexGen0ObjR"},
    {97, "zglTexGen0ObjQ"},
    {98, "zglTexGen0EyeS"},
    {99, "zglTexGen0EyeT"},
    {100, "zglTexGen0EyeR"},
    {101, "zglTexGen0EyeQ"},
    {102, "zglTexGen1ObjS"},
    {103, "zglTexGen1ObjT"},
    {104, "zglTexGen1ObjR"},
    {105, "zglTexGen1ObjQ"},
    {106, "zglTexGen1EyeS"},
    {107, "zglTexGen1EyeT"},
    {108, "zglTexGen1EyeR"},
    {109, "zglTexGen1EyeQ"},
    {110, "zglTexGen2ObjS"},
    {111, "zglTexGen2ObjT"},
    {112, "zglTexGen2ObjR"},
    {113, "zglTexGen2ObjQ"},
    {114, "zglTexGen2EyeS"},
    {115, "zglTexGen2EyeT"},
    {116, "zglTexGen2EyeR"},
    {117, "zglTexGen2EyeQ"},
    {118, "zglTexGen3ObjS"},
    {119, "zglTexGen3ObjT"},
    {120, "zglTexGen3ObjR"},
    {121, "zglTexGen3ObjQ"},
    {122, "zglTexGen3EyeS"},
    {123, "zglTexGen3EyeT"},
    {124, "zglTexGen3EyeR"},
    {125, "zglTexGen3EyeQ"},
    {126, "zglLight0[0]"},
    {127, "zglLight1[0]"},
    {128, "zglLight2[0]"},
    {129, "zglLight3[0]"},
    {130, "zglLight4[0]"},
    {131, "zglLight5[0]"},
    {132, "zglLight6[0]"},
    {133, "zglLight7[0]"},
    {134, "zglMaterialFront"},
    {135, "zglMaterialBack"},
    {136, "zglLightModelAmbient"},
    {137, "zglClipPlane0"},
    {138, "zglClipPlane1"},
    {139, "zglClipPlane2"},
    {140, "zglClipPlane3"},
    {141, "zglClipPlane4"},
    {142, "zglClipPlane5"},
    {143, "zglClipPlane6"},
    {144, "zglClipPlane7"},
    {145, "zglFog"},
    {146, "zglConstantColor"},
    {147, "zglAttrib[0]"},
    {148, "zglAlphaRef"},
};

MatrixRow matrixRow(int row) {
  if (row >= ffuInverseTransposeFirst && row <= 77) return {row - 57, true, true};
  if (row >= ffuTransposeFirst) return {row - 38, false, true};
  if (row >= ffuInverseFirst) return {row - 19, true, false};
  return {row, false, false};
}

bool rowHasSource(int row) {
  if (row >= ffuModelViewMatrix && row <= 77) {
    const int base = matrixRow(row).base;
    return base < ffuTextureMatrix0 || base - ffuTextureMatrix0 < int(Iff::textureUnitCount);
  }
  if (row >= ffuTexEnvColor0 && row < ffuTexGenFirst) return row - ffuTexEnvColor0 < int(Iff::textureUnitCount);
  return row > 0 && row < zorvelFFUniformRows;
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
  r3::Matrix4<float> M;
  switch (m.base) {
    case ffuModelViewMatrix: stack = &modelViewStack; break;
    case ffuProjectionMatrix: stack = &projectionStack; break;
    case ffuModelViewProjectionMatrix:
      source = std::max(modelViewStack.Ver(), projectionStack.Ver());
      break;
    default: {
      const unsigned unit = unsigned(m.base - ffuTextureMatrix0);
      if (unit >= textureUnitCount) return;
      stack = &textureStacks[unit];
      break;
    }
  }
  if (stack) source = stack->Ver();
  sendIfChanged(u, source, [&] {
    M = stack ? stack->Top() : projectionStack.Top() * modelViewStack.Top();
    if (m.inverse) M = M.Inverse();
    if (m.transpose) M = M.Transpose();
    own<Slot::glUniformMatrix4fv>(ctx)(u.location, 1, GL_FALSE, M.Ptr());
  });
}

void Iff::SendNormalMatrix(ZorvelContext* ctx, UniformInfo& u) {
  sendIfChanged(u, modelViewStack.Ver(), [&] {
    r3::Matrix4<float> inverseTranspose = modelViewStack.Top().Inverse().Transpose();
    if (state.processed.rescaleNormal) inverseTranspose = RescaleNormal(inverseTranspose);
    const r3::Matrix3<float> N = r3::ToMatrix3(inverseTranspose).Transpose();
    own<Slot::glUniformMatrix3fv>(ctx)(u.location, 1, GL_FALSE, N.Ptr());
  });
}

void Iff::SendVectors(ZorvelContext* ctx, int row, UniformInfo& u, const State::Store& store) {
  State::StoreUniform& s = state.uniform;
  auto vec4 = [&](std::uint64_t source, const Float4* values, GLsizei count) {
    sendIfChanged(u, source, [&] { own<Slot::glUniform4fv>(ctx)(u.location, count, &values->x); });
  };
  if (row >= ffuTexEnvColor0 && row < ffuTexGenFirst) {
    const unsigned unit = unsigned(row - ffuTexEnvColor0);
    if (unit < textureUnitCount) vec4(texenvColorVersions[unit], &texenvColors[unit], 1);
  } else if (row >= ffuTexGenFirst && row < ffuLight0) {
    const int v = row - ffuTexGenFirst;
    State::TexgenUniform& g = s.textures[v / 8].texgen[v % 4];
    if (v % 8 >= 4)
      vec4(g.eyeVersion, &g.eyePlane, 1);
    else
      vec4(g.objectVersion, &g.objectPlane, 1);
  } else if (row >= ffuLight0 && row < ffuMaterialFront) {
    const State::LightUniform& l = s.lights[row - ffuLight0];
    vec4(l.version, &l.ambient, 6);
  } else if (row == ffuMaterialFront || row == ffuMaterialBack) {
    const State::MaterialUniform& m = s.materials[row - ffuMaterialFront];
    vec4(m.version, &m.ambient, 5);
  } else if (row == ffuLightModelAmbient) {
    vec4(s.lightModelVersion, &s.lightModelAmbient, 1);
  } else if (row >= ffuClipPlane0 && row < ffuFog) {
    const State::ClipUniform& c = s.clip[row - ffuClipPlane0];
    vec4(c.version, &c.plane, 1);
  } else if (row == ffuFog) {
    vec4(s.fog.version, &s.fog.params, 2);
  } else if (row == ffuConstantColor) {
    const int unit = constantColorUnit(store);
    if (unit >= 0) vec4(texenvColorVersions[unit], &texenvColors[unit], 1);
  } else if (row == ffuAttrib) {
    vec4(s.attributeVersion, currentAttributes, GLsizei(maxAttributes));
  } else if (row == ffuAlphaRef) {
    sendIfChanged(u, s.alphaTest.version, [&] {
      own<Slot::glUniform2f>(ctx)(u.location, s.alphaTest.reference, s.alphaTest.enabled);
    });
  }
}

void Iff::UpdateUniforms(ZorvelContext* ctx) {
  trace(ZORVEL_HERE, "Zorvel::Iff::UpdateUniforms", [&] {
    return boost::print::print_string(boost::print::optional(static_cast<const void*>(ctx), Logging::pointers));
  });
  // A program drawn through instances has them in the instance in use.
  if (currentInstanceInfo) {
    UserProgramInstance* inst = currentInstanceInfo->current;
    if (inst) UploadUniforms(ctx, inst->ffVersion, inst->ffUniforms, state.processed);
    return;
  }
  if (!currentProgram) return;
  // An application program has no generated state of its own: the
  // combiners' constant follows the state of the draw.
  const bool cacheEntry = currentProgram >= programs && currentProgram < programs + programCacheSize;
  UploadUniforms(ctx, currentProgram->ver, currentProgram->uniforms,
                 cacheEntry ? currentProgram->store : state.processed);
}

void Iff::UploadUniforms(ZorvelContext* ctx, std::uint64_t& ver, std::map<ZorvelFFUniformEnum, UniformInfo>& uniforms,
                         const State::Store& store) {
  if (ver == state.Ver()) return;
  ver = state.Ver();
  for (auto& entry : uniforms) {
    const int row = entry.first;
    UniformInfo& u = entry.second;
    if (row == ffuNormalMatrix)
      SendNormalMatrix(ctx, u);
    else if (row >= ffuModelViewMatrix && row < ffuTexEnvColor0)
      SendMatrix(ctx, row, u);
    else
      SendVectors(ctx, row, u, store);
  }
}

}  // namespace Emu
}  // namespace Zorvel
