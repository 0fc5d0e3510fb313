#include "util/interleaved.h"

#include <cstdint>

namespace Zorvel {

namespace {

// In enum order; floats take 4 bytes, and so do four unsigned-byte colours.
const InterleavedLayout kLayouts[] = {
    {0, 0, 0, false, 2, 0, 0, 0, 8},                   // GL_V2F
    {0, 0, 0, false, 3, 0, 0, 0, 12},                  // GL_V3F
    {0, 4, GL_UNSIGNED_BYTE, false, 2, 0, 0, 4, 12},   // GL_C4UB_V2F
    {0, 4, GL_UNSIGNED_BYTE, false, 3, 0, 0, 4, 16},   // GL_C4UB_V3F
    {0, 3, GL_FLOAT, false, 3, 0, 0, 12, 24},          // GL_C3F_V3F
    {0, 0, 0, true, 3, 0, 0, 12, 24},                  // GL_N3F_V3F
    {0, 4, GL_FLOAT, true, 3, 0, 16, 28, 40},          // GL_C4F_N3F_V3F
    {2, 0, 0, false, 3, 0, 0, 8, 20},                  // GL_T2F_V3F
    {4, 0, 0, false, 4, 0, 0, 16, 32},                 // GL_T4F_V4F
    {2, 4, GL_UNSIGNED_BYTE, false, 3, 8, 0, 12, 24},  // GL_T2F_C4UB_V3F
    {2, 3, GL_FLOAT, false, 3, 8, 0, 20, 32},          // GL_T2F_C3F_V3F
    {2, 0, 0, true, 3, 0, 8, 20, 32},                  // GL_T2F_N3F_V3F
    {2, 4, GL_FLOAT, true, 3, 8, 24, 36, 48},          // GL_T2F_C4F_N3F_V3F
    {4, 4, GL_FLOAT, true, 4, 16, 32, 44, 60},         // GL_T4F_C4F_N3F_V4F
};

}  // namespace

const InterleavedLayout* interleavedLayout(GLenum format) {
  const GLenum index = format - GL_V2F;  // wraps for values below GL_V2F
  return index < sizeof kLayouts / sizeof kLayouts[0] ? &kLayouts[index] : nullptr;
}

const void* advancedBy(const void* pointer, int bytes) {
  return reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(pointer) + static_cast<std::uintptr_t>(bytes));
}

}  // namespace Zorvel
