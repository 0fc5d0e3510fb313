#pragma once
// Bob Jenkins' lookup3 hash, its little-endian byte-order function. The
// fixed-function program cache finds its entries with it; any platform gives
// the same value for the same bytes.
#include <cstddef>
#include <cstdint>

namespace Zorvel {

std::uint32_t hashlittle(const void* key, std::size_t length, std::uint32_t initval);

}  // namespace Zorvel
