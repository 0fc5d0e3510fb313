#include "util/pixel_conversion.h"

namespace Zorvel {
namespace Conversion {

// The map is defined before the converters, so that static initialisation
// builds it first and the converters can enter themselves.
RegistryBase::map_type RegistryBase::conversionMap;

const IConversion* RegistryBase::Lookup(GLenum format, GLenum type) {
  const map_type::const_iterator found = conversionMap.find(std::make_pair(format, type));
  return found == conversionMap.end() ? nullptr : found->second;
}

namespace {

// The 16-bit layout with five bits per colour and bit 15 unused is
// registered under the value of GL_RGB5, which is not a pixel type.
constexpr GLenum rgb5Layout = GL_RGB5;

}  // namespace

// Each: format, type, layout (storage, bytes, R, G, B and A masks), row alignment, components.
Registry<GL_ALPHA, GL_UNSIGNED_BYTE,
         Pixel<std::uint8_t, 1, 0, 0, 0, 0xFF>, 1, 1> a_8_;
Registry<GL_LUMINANCE, GL_UNSIGNED_BYTE,
         Pixel<std::uint8_t, 1, 0xFF, 0, 0, 0>, 1, 1> l_8_;
Registry<GL_RGBA, rgb5Layout,
         Pixel<std::uint16_t, 2, 0x1F, 0x3E0, 0x7C00, 0>, 2, 3> rgb_555_;
Registry<GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
         Pixel<std::uint16_t, 2, 0xFF, 0, 0, 0xFF00>, 2, 2> la_88_;
Registry<GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
         Pixel<std::uint16_t, 2, 0xF800, 0x7E0, 0x1F, 0>, 2, 3> rgb_565_;
Registry<GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4,
         Pixel<std::uint16_t, 2, 0xF000, 0xF00, 0xF0, 0xF>, 2, 4> rgba_4444_;
Registry<GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1,
         Pixel<std::uint16_t, 2, 0xF800, 0x7C0, 0x3E, 0x1>, 2, 4> rgba_5551_;
Registry<GL_RGB, GL_UNSIGNED_BYTE,
         PixelAny<uint24_t, 3, 0xFF, 0xFF00, 0xFF0000, 0>, 1, 3> rgb_888_;
Registry<GL_RGBA, GL_UNSIGNED_BYTE,
         Pixel<std::uint32_t, 4, 0xFF, 0xFF00, 0xFF0000, 0xFF000000u>, 4, 4> rgba_8888_;
// The 16-bit layouts of desktop GL that ES 2.0 lacks: BGRA and reversed
// orders of the same channel widths as its own three.
Registry<GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4_REV,
         Pixel<std::uint16_t, 2, 0xF, 0xF0, 0xF00, 0xF000>, 2, 4> rgba_4444_rev_;
Registry<GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4,
         Pixel<std::uint16_t, 2, 0xF0, 0xF00, 0xF000, 0xF>, 2, 4> bgra_4444_;
Registry<GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV,
         Pixel<std::uint16_t, 2, 0xF00, 0xF0, 0xF, 0xF000>, 2, 4> bgra_4444_rev_;
Registry<GL_RGBA, GL_UNSIGNED_SHORT_1_5_5_5_REV,
         Pixel<std::uint16_t, 2, 0x1F, 0x3E0, 0x7C00, 0x8000>, 2, 4> rgba_1555_rev_;
Registry<GL_BGRA, GL_UNSIGNED_SHORT_5_5_5_1,
         Pixel<std::uint16_t, 2, 0x3E, 0x7C0, 0xF800, 0x1>, 2, 4> bgra_5551_;
Registry<GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV,
         Pixel<std::uint16_t, 2, 0x7C00, 0x3E0, 0x1F, 0x8000>, 2, 4> bgra_1555_rev_;
Registry<GL_RGB, GL_UNSIGNED_SHORT_5_6_5_REV,
         Pixel<std::uint16_t, 2, 0x1F, 0x7E0, 0xF800, 0>, 2, 3> rgb_565_rev_;

}  // namespace Conversion

const IConversion* GetConversionInterface(GLenum format, GLenum type) {
  return Conversion::RegistryBase::Lookup(format, type);
}

}  // namespace Zorvel
