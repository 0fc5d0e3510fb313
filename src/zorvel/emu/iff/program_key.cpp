// The program key, built from the state record, the units and the matrices.
#include "emu/iff/program_key.h"

#include "emu/iff/diagnostics.h"

namespace Zorvel {
namespace Emu {

using namespace IffDetail;

namespace {

// Each unit's record as it is now, the one target it draws with (none where
// that target's texture is incomplete), whether its matrix applies, and the combiners put back to their defaults where the mode
// does not combine.
void processTextures(const IffState::Store& raw, const TextureUnits& units, const MatrixStacks& matrices,
                     IffState::Store& processed) {
  const r3::Matrix4<float> identity;
  for (unsigned i = 0; i < IffLimits::textureUnitCount; ++i) {
    IffState::Texture& t = processed.textures[i];
    t.enables = IffState::HighestPriorityTextureEnable(raw.textures[i].enables);
    if (units.sampledIncomplete(i, t.enables)) t.enables = 0;
    t.unit = units.unit(i);
    t.useMatrix = t.enables != 0 && matrices.texture(i).Top() != identity;
    if (t.unit.env.mode != IffCodes::texenvCombine) {
      t.unit.env.rgb = TexenvCombineState(true);
      t.unit.env.alpha = TexenvCombineState(false);
    }
  }
}

// Whether a light is a spot light and attenuated decides its code; the
// values themselves are uniforms.
void processLights(const IffState::StoreUniform& uniform, IffState::Store& processed) {
  if (processed.lighting) {
    for (unsigned i = 0; i < 8; ++i) {
      IffState::Light& light = processed.lights[i];
      if (!light.enabled) continue;
      const IffState::LightUniform& values = uniform.lights[i];
      light.spot = values.spotDirection.w != 180.0f;
      light.attenuated =
          values.attenuation.x != 1.0f || values.attenuation.y != 0.0f || values.attenuation.z != 0.0f;
    }
  } else {
    processed.rescaleNormal = false;
    processed.normalize = false;
    for (IffState::Light& light : processed.lights) light.attenuated = light.spot = light.enabled = false;
  }
}

// A sprite's coordinates replace only those of sampled units, and only
// while points are drawn: every other state keeps the key (and the program)
// it has without sprites.
void processPointSprites(IffState::Store& processed) {
  std::uint8_t replaced = 0;
  if (processed.drawsPoints && processed.pointSprite)
    for (unsigned u = 0; u < IffLimits::textureUnitCount; ++u)
      if (processed.textures[u].enables != 0 && (processed.spriteCoords >> u & 1u) != 0)
        replaced = std::uint8_t(replaced | 1u << u);
  processed.pointSprite = replaced != 0;
  processed.spriteCoords = replaced;
  processed.spriteLowerLeft = replaced != 0 && processed.spriteLowerLeft;
}

}  // namespace

void BuildProgramKey(const IffState::Store& raw, const IffState::StoreUniform& uniform, const TextureUnits& units,
                     const MatrixStacks& matrices, ProgramCache& cache, IffState::Store& processed) {
  trace(ZORVEL_HERE, "Zorvel::Emu::BuildProgramKey");
  // A key of version 0 was never built.
  if (raw.version != 0 && KeyIsCurrent(raw, processed.version, processed.arrayEnables)) return;
  processed = raw;
  if (!processed.fog.enabled) {
    processed.fog.mode = IffCodes::fogExp;
    processed.fog.depthSource = true;
  }
  processTextures(raw, units, matrices, processed);
  processPointSprites(processed);
  processLights(uniform, processed);
  cache.Hash(processed);
}

}  // namespace Emu
}  // namespace Zorvel
