// The pixel-format converters: the registry, the channel arithmetic, and a
// byte-exact round trip of every converter from aligned and unaligned
// addresses over odd widths.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "util/pixel_conversion.h"

namespace Zorvel {
namespace {

// What a lookup must report for one format and type pair. The mask keeps generated pixels to bits
// that survive unpacking, without which a byte-exact round trip could not be expected.
struct Registered {
  GLenum format, type;
  unsigned bytes, alignment, components;
  // The bits of a packed pixel that the layout keeps.
  std::uint32_t usedBits;
};

// The registry, round-trip and zero-count tests all walk this table, so a new converter needs a
// row here and a new total in the registry test.
const Registered kRegistered[] = {
    {GL_ALPHA, GL_UNSIGNED_BYTE, 1, 1, 1, 0xFF},
    {GL_LUMINANCE, GL_UNSIGNED_BYTE, 1, 1, 1, 0xFF},
    {GL_RGBA, GL_RGB5, 2, 2, 3, 0x7FFF},  // bit 15 is dropped
    {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 2, 2, 2, 0xFFFF},
    {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2, 2, 3, 0xFFFF},
    {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2, 2, 4, 0xFFFF},
    {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2, 2, 4, 0xFFFF},
    {GL_RGB, GL_UNSIGNED_BYTE, 3, 1, 3, 0xFFFFFF},
    {GL_RGBA, GL_UNSIGNED_BYTE, 4, 4, 4, 0xFFFFFFFF},
    {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 2, 2, 4, 0xFFFF},
    {GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4, 2, 2, 4, 0xFFFF},
    {GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 2, 2, 4, 0xFFFF},
    {GL_RGBA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 2, 2, 4, 0xFFFF},
    {GL_BGRA, GL_UNSIGNED_SHORT_5_5_5_1, 2, 2, 4, 0xFFFF},
    {GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 2, 2, 4, 0xFFFF},
    {GL_RGB, GL_UNSIGNED_SHORT_5_6_5_REV, 2, 2, 3, 0xFFFF},
};

TEST(Conversion, RegistryHoldsTheSixteenPairsAndNothingElse) {
  for (const Registered& r : kRegistered) {
    SCOPED_TRACE(testing::Message() << std::hex << r.format << "/" << r.type);
    const IConversion* c = GetConversionInterface(r.format, r.type);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetPackedPixelByteSize(), r.bytes);
    EXPECT_EQ(c->GetPackedPixelAlignmentSize(), r.alignment);
    EXPECT_EQ(c->GetPackedPixelComponents(), r.components);
  }
  EXPECT_EQ(Conversion::RegistryBase::conversionMap.size(), 16u);
  // Pairs that are not registered give null. The size is checked again afterwards because a map's
  // operator[] would insert an entry on a miss.
  EXPECT_EQ(GetConversionInterface(GL_BGRA, GL_UNSIGNED_BYTE), nullptr);
  EXPECT_EQ(GetConversionInterface(GL_RGBA, GL_FLOAT), nullptr);
  EXPECT_EQ(Conversion::RegistryBase::conversionMap.size(), 16u) << "a look-up never adds an entry";
}

// Unpacks a single pixel. A layout narrower than four bytes reads just the first ones, which hold
// the low bits of the packed value, and the odd starting value exposes a converter that writes no
// result.
std::uint32_t unpackOne(GLenum format, GLenum type, std::uint32_t packed) {
  const IConversion* c = GetConversionInterface(format, type);
  std::uint8_t bytes[4];
  Conversion::Write<std::uint32_t>(bytes, packed);
  std::uint32_t rgba = 0xDEADBEEF;
  c->Unpack32(bytes, &rgba, 1);
  return rgba;
}

std::uint32_t packOne(GLenum format, GLenum type, std::uint32_t rgba) {
  const IConversion* c = GetConversionInterface(format, type);
  // Zeroed so that bytes a narrow layout leaves alone read back as zero and the whole word can be
  // compared.
  std::uint8_t bytes[4] = {0, 0, 0, 0};
  c->Pack32(&rgba, bytes, 1);
  return Conversion::Read<std::uint32_t>(bytes);
}

// A packed pixel and its unpacked form, with red in the lowest byte, then green, blue and alpha in
// the highest.
struct Channel {
  GLenum format, type;
  std::uint32_t packed, rgba;
};

// Fields widen by repeating their bits; a missing channel, alpha included, is 0.
const Channel kUnpacked[] = {
    {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0xFFFF, 0x00FFFFFF},
    {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0xF800, 0x000000FF},
    {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0x07E0, 0x0000FF00},
    {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0x0821, 0x00080408},  // the lowest bit of each field
    {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 0x0001, 0xFF000000},
    {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0x1234, 0x44332211},
    {GL_RGBA, GL_RGB5, 0x801F, 0x000000FF},  // bit 15 is ignored
    {GL_RGBA, GL_RGB5, 0x7C00, 0x00FF0000},
    {GL_LUMINANCE, GL_UNSIGNED_BYTE, 0x80, 0x00000080},
    {GL_ALPHA, GL_UNSIGNED_BYTE, 0x80, 0x80000000},
    {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 0x40C0, 0x400000C0},
    {GL_RGB, GL_UNSIGNED_BYTE, 0x563412, 0x00563412},
    {GL_RGBA, GL_UNSIGNED_BYTE, 0x78563412, 0x78563412},
    // The first channel of a reversed layout lies in the low bits.
    {GL_RGB, GL_UNSIGNED_SHORT_5_6_5_REV, 0x001F, 0x000000FF},
    {GL_RGB, GL_UNSIGNED_SHORT_5_6_5_REV, 0xF800, 0x00FF0000},
    {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 0x1234, 0x11223344},
    {GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4, 0x1234, 0x44112233},
    {GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 0x1234, 0x11443322},
    {GL_RGBA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 0x801F, 0xFF0000FF},
    {GL_BGRA, GL_UNSIGNED_SHORT_5_5_5_1, 0xF800, 0x00FF0000},
    {GL_BGRA, GL_UNSIGNED_SHORT_5_5_5_1, 0x003F, 0xFF0000FF},
    {GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 0x801F, 0xFFFF0000},
    {GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 0x7C00, 0x000000FF},
};

// The 5_6_5 value 0x0821 has 1 in each field. Five bits widen as (1 << 3) | (1 >> 2) = 8 and six
// as (1 << 2) | (1 >> 4) = 4, which gives 0x00080408. Repeating the bits also makes a full field
// exactly 0xFF.
TEST(Conversion, UnpackWidensEachFieldToAByte) {
  for (const Channel& c : kUnpacked) {
    SCOPED_TRACE(testing::Message() << std::hex << c.format << "/" << c.type << " " << c.packed);
    EXPECT_EQ(unpackOne(c.format, c.type, c.packed), c.rgba);
  }
}

// Each channel is shifted down, so one-bit alpha is set from 0x80 up and clear at 0x7F. Green 0x03
// becomes 0 in six bits, where rounding 0.74 would give 1.
TEST(Conversion, PackKeepsTheTopBitsWithoutRounding) {
  EXPECT_EQ(packOne(GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 0x80FFFFFF), 0xFFFFu);
  EXPECT_EQ(packOne(GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 0x7FFFFFFF), 0xFFFEu);
  EXPECT_EQ(packOne(GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0xFF0303FF), 0xF800u) << "alpha and low bits vanish";
  EXPECT_EQ(packOne(GL_RGBA, GL_RGB5, 0xFFFFFFFF), 0x7FFFu) << "bit 15 stays clear";
  EXPECT_EQ(packOne(GL_LUMINANCE, GL_UNSIGNED_BYTE, 0xFFFFFF80), 0x80u) << "only red reaches luminance";
}

TEST(Conversion, ACountOfZeroTouchesNothing) {
  std::uint8_t bytes[4] = {1, 2, 3, 4};
  std::uint32_t word = 7;
  // One pair of buffers serves every converter, so a stray write by one of them would still show
  // in the checks after the loop.
  for (const Registered& r : kRegistered) {
    const IConversion* c = GetConversionInterface(r.format, r.type);
    c->Unpack32(bytes, &word, 0);
    c->Pack32(&word, bytes, 0);
  }
  EXPECT_EQ(word, 7u);
  EXPECT_EQ(bytes[0] + bytes[1] + bytes[2] + bytes[3], 10);
}

// A deterministic spread of packed values over the bits the layout keeps.
std::vector<std::uint8_t> packedImage(const Registered& r, unsigned width) {
  std::vector<std::uint8_t> bytes(width * r.bytes);
  // Mixing in the pair gives each layout its own sequence, yet the same one on every run, so a
  // failure can be repeated. The unsigned arithmetic may wrap freely.
  std::uint32_t seed = 0x9E3779B9u ^ r.type ^ (r.format << 8);
  for (unsigned i = 0; i < width; ++i) {
    seed = seed * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, so higher bits are folded into
    // them before masking.
    std::uint32_t value = (seed ^ (seed >> 13)) & r.usedBits;
    // The first two pixels are pinned to all bits clear and all used bits set, so the extremes are
    // covered from width 3 up; width 1 holds just the zero pixel.
    if (i == 0) value = 0;
    if (i == 1) value = r.usedBits;
    // The low byte goes first, without padding between pixels, so three-byte pixels may start at
    // any address.
    for (unsigned b = 0; b < r.bytes; ++b) bytes[i * r.bytes + b] = std::uint8_t(value >> (8 * b));
  }
  return bytes;
}

// Packing undoes unpacking because the shift drops just the bits that widening repeated: a
// five-bit 1 becomes 8, and 8 >> 3 is 1 again. Odd widths leave a remainder for loops that take
// several pixels at once.
TEST(Conversion, EveryConverterRoundTripsByteExactAtAnyAddressAndOddWidth) {
  const unsigned kWidths[] = {1, 3, 5, 17};
  for (const Registered& r : kRegistered) {
    const IConversion* c = GetConversionInterface(r.format, r.type);
    for (unsigned width : kWidths) {
      const std::vector<std::uint8_t> source = packedImage(r, width);
      std::vector<std::uint32_t> reference(width);
      {
        // The reference is read from a 16-byte boundary. The buffers hold 17 pixels of 4 bytes, so
        // a larger width in the list needs larger buffers.
        alignas(16) std::uint8_t aligned[17 * 4];
        std::memcpy(aligned, source.data(), source.size());
        c->Unpack32(aligned, reference.data(), width);
      }
      // Offsets 1 and 3 misalign two-byte pixels, and offsets 1 to 3 misalign four-byte ones.
      for (unsigned offset = 0; offset < 4; ++offset) {
        SCOPED_TRACE(testing::Message() << std::hex << r.format << "/" << r.type << std::dec << " width " << width
                                        << " offset " << offset);
        alignas(16) std::uint8_t in[17 * 4 + 4];
        // The extra bytes leave room for the offset and for the guard byte after the last pixel:
        // at most 3 + 68 = 71, inside 76 bytes.
        alignas(16) std::uint8_t out[17 * 4 + 8];
        std::memcpy(in + offset, source.data(), source.size());
        std::memset(out, 0xA5, sizeof out);
        std::vector<std::uint32_t> rgba(width);
        c->Unpack32(in + offset, rgba.data(), width);
        EXPECT_EQ(rgba, reference) << "the unaligned path reads what the aligned one reads";
        c->Pack32(rgba.data(), out + offset, width);
        EXPECT_EQ(0, std::memcmp(out + offset, source.data(), source.size()));
        EXPECT_EQ(out[offset + source.size()], 0xA5) << "nothing written past the last pixel";
        // At offset 0 the pixels start at the buffer's first byte, so there is no guard byte
        // before them to look at.
        if (offset) {
          EXPECT_EQ(out[offset - 1], 0xA5) << "nothing written before the first pixel";
        }
      }
    }
  }
}

// Pixel k starts at byte 3 * k, and its fourth output byte is zero. A converter that stepped by
// four, or let the next pixel's first byte into the high bits, would fail here.
TEST(Conversion, ThreeBytePixelsFollowEachOtherWithoutPadding) {
  const std::uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::uint32_t rgba[3];
  GetConversionInterface(GL_RGB, GL_UNSIGNED_BYTE)->Unpack32(bytes, rgba, 3);
  EXPECT_EQ(rgba[0], 0x030201u);
  EXPECT_EQ(rgba[1], 0x060504u);
  EXPECT_EQ(rgba[2], 0x090807u);
}

}  // namespace
}  // namespace Zorvel
