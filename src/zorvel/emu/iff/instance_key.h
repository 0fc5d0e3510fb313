#pragma once
// Which instance of an application program a draw needs. The generator of
// the emulator's fragment stage reads it as well as the application
// programs, so it lies below both.
#include <cstdint>

#include "emu/iff/codes.h"

namespace Zorvel {
namespace Emu {

// The alpha function the instance tests, 8 (always) while the test is off;
// for a program drawn with the emulator's fragment stage also that stage's
// fog mode (0: off) and colour sum, where its vertex shader writes what they
// read; for a program drawn with the emulator's vertex stage, which stage
// the fixed-function state of the draw makes: 0 the one it was linked with,
// n the n-th other one its context met (the stages' keys are the program's),
// and the units whose gl_TexCoord[n] its fragment text reads that a point
// sprite replaces (bit n, only while points are drawn with sprites on), with
// the sprites' origin.
// The instance of the key made by default is the application's program.
struct IffUserProgramInstanceKey {
  std::int32_t alphaFunc;
  std::int32_t fogMode = 0;
  bool colorSum = false;
  std::int32_t vertexStage = 0;
  std::uint8_t spriteCoords = 0;
  bool spriteLowerLeft = false;
  explicit IffUserProgramInstanceKey(IffCodes::CompareFunc func = IffCodes::compareAlways) : alphaFunc(func) {}
  bool operator<(const IffUserProgramInstanceKey& o) const {
    if (alphaFunc != o.alphaFunc) return alphaFunc < o.alphaFunc;
    if (fogMode != o.fogMode) return fogMode < o.fogMode;
    if (colorSum != o.colorSum) return colorSum < o.colorSum;
    if (vertexStage != o.vertexStage) return vertexStage < o.vertexStage;
    if (spriteCoords != o.spriteCoords) return spriteCoords < o.spriteCoords;
    return spriteLowerLeft < o.spriteLowerLeft;
  }
  bool operator!=(const IffUserProgramInstanceKey& o) const { return *this < o || o < *this; }
};

}  // namespace Emu
}  // namespace Zorvel
