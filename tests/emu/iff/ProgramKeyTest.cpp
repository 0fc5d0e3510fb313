// The program cache's key: two processed states are one key exactly when
// their hashes and every field from the lights to the last flag are equal;
// the version is no part of it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "emu/iff/iff.h"
#include "emu/iff/program_key.h"
#include "util/hash.h"

namespace Zorvel {
namespace {

using Store = Emu::Iff::State::Store;

TEST(ProgramKey, EveryFieldOfTheRecordButTheVersionTellsTwoKeysApart) {
  Store a, b;
  b.version = 7;
  EXPECT_TRUE(a == b);
  const std::function<void(Store&)> changes[] = {
      [](Store& s) { s.lights[0].enabled = true; },
      [](Store& s) { s.lights[7].positional = true; },
      [](Store& s) { s.textures[0].texgen[0].enabled = true; },
      [](Store& s) { s.textures[3].texgen[3].mode = Emu::Iff::texgenSphereMap; },
      [](Store& s) { s.textures[2].unit.env.alpha.scale = 2.0f; },
      [](Store& s) { s.textures[1].unit.baseFormat = GL_ALPHA; },
      [](Store& s) { s.textures[3].useMatrix = true; },
      [](Store& s) { s.clipEnabled[7] = true; },
      [](Store& s) { s.arrayEnables = 1; },
      [](Store& s) { s.colorMaterialBack = Emu::Iff::materialSpecular; },
      [](Store& s) { s.alphaTest.func = Emu::Iff::compareLess; },
      [](Store& s) { s.fog.depthSource = false; },
      [](Store& s) { s.colorSum = true; },
      [](Store& s) { s.colorMaterial = true; },
  };
  for (std::size_t i = 0; i < sizeof changes / sizeof changes[0]; ++i) {
    Store c;
    changes[i](c);
    EXPECT_FALSE(a == c) << "change " << i;
    c.hash = 1;
    EXPECT_FALSE(a == c) << "change " << i;
  }
  Store d;
  d.hash = 1;
  EXPECT_FALSE(a == d) << "the hash is compared first";
}

// The key is built from the record, the units, the matrices and the cache
// alone, and only the key is written: the record's program state keeps
// what its setters wrote, whatever the units hold now.
TEST(ProgramKey, IsBuiltFromItsInputsAndWritesOnlyTheKey) {
  Emu::IffState state;
  Emu::TextureUnits units;
  Emu::MatrixStacks matrices;
  Emu::ProgramCache cache;
  state.raw.version = 3;
  state.raw.fog.mode = Emu::Iff::fogLinear;
  state.raw.textures[0].enables = Emu::Iff::target2D | Emu::Iff::targetCubeMap;
  units.unit(0).baseFormat = GL_ALPHA;
  units.unit(0).env.mode = Emu::Iff::texenvAdd;
  const Store raw = state.raw;
  const Emu::IffState::StoreUniform uniform = state.uniform;

  Emu::BuildProgramKey(state.raw, state.uniform, units, matrices, cache, state.processed);
  const Store& key = state.processed;
  EXPECT_EQ(key.version, 3u);
  EXPECT_EQ(key.fog.mode, Emu::Iff::fogExp) << "fog is off: its mode cannot change the program";
  EXPECT_EQ(key.textures[0].enables, std::uint32_t(Emu::Iff::targetCubeMap));
  EXPECT_EQ(key.textures[0].unit.baseFormat, GLenum(GL_ALPHA));
  EXPECT_EQ(key.textures[0].unit.env.mode, Emu::Iff::texenvAdd);
  EXPECT_FALSE(key.textures[0].useMatrix);
  EXPECT_EQ(key.hash, hashlittle(key.hashed(), Store::hashedSize(), 0));
  EXPECT_TRUE(Emu::sameBytes(state.raw, raw));
  EXPECT_TRUE(std::memcmp(&state.uniform, &uniform, sizeof uniform) == 0);

  // Nothing changed since: the key stays as it is.
  units.unit(0).baseFormat = GL_RGB;
  Emu::BuildProgramKey(state.raw, state.uniform, units, matrices, cache, state.processed);
  EXPECT_EQ(key.textures[0].unit.baseFormat, GLenum(GL_ALPHA));
}

}  // namespace
}  // namespace Zorvel
