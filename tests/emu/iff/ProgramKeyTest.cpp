// The program cache's key: two processed states are one key exactly when
// their hashes and every field from the lights to the last flag are equal;
// the version is no part of it.
#include <gtest/gtest.h>

#include <functional>

#include "emu/iff/iff.h"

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

}  // namespace
}  // namespace Zorvel
