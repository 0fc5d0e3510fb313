#pragma once
// The fixed-function emulator's fixed sizes, which its components size their
// records by. The emulator repeats them under its own name (Iff::...).
#include <cstdint>

namespace Zorvel {
namespace Emu {
namespace IffLimits {

constexpr unsigned maxAttributes = 16;
constexpr unsigned textureUnitCount = 4;
constexpr unsigned clientTextureUnits = 16;
constexpr unsigned maxBatchVertices = 8192;
constexpr unsigned vertexStoreSize = maxBatchVertices * maxAttributes;
constexpr unsigned maxBatchIndices = 8192;
constexpr unsigned programCacheSize = 256;
constexpr std::int32_t noGenericAttribute = 99;

}  // namespace IffLimits
}  // namespace Emu
}  // namespace Zorvel
