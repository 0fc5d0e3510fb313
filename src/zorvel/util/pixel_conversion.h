#pragma once
// Pixel-format converters: client pixel data of one (format, type) pair to
// 32-bit RGBA words and back. An RGBA word holds R in bits 0 to 7, G in 8 to
// 15, B in 16 to 23 and A in 24 to 31. Each converter is registered under its
// pair before the program's entry runs; GetConversionInterface finds it.
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>

#include "generated/gl_types.gen.h"

namespace Zorvel {

// One converter. The only interface of the layer with virtual functions
// besides the shader visitors: the pixel layouts are reached through it by
// (format, type).
class IConversion {
 public:
  // Reads `count` packed pixels at `src` (any address) and writes `count`
  // RGBA words.
  virtual void Unpack32(const void* src, std::uint32_t* dst, unsigned count) const = 0;
  // Reads `count` RGBA words and writes `count` packed pixels at `dst`.
  virtual void Pack32(const std::uint32_t* src, void* dst, unsigned count) const = 0;
  virtual unsigned GetPackedPixelByteSize() const = 0;
  // The alignment of a row of packed pixels, in bytes.
  virtual unsigned GetPackedPixelAlignmentSize() const = 0;
  virtual unsigned GetPackedPixelComponents() const = 0;
  virtual ~IConversion() {}
};

// The converter registered under exactly (format, type), or null.
const IConversion* GetConversionInterface(GLenum format, GLenum type);

namespace Conversion {

// Three consecutive bytes without alignment.
struct uint24_t {
  std::uint8_t bytes[3];
};

// Assembles a value from the storage's bytes, the first byte least
// significant; Write stores the low bytes of v in the same order.
template <class S>
std::uint32_t Read(const std::uint8_t* p) {
  std::uint32_t v = 0;
  for (unsigned i = 0; i < sizeof(S); ++i) v |= std::uint32_t(p[i]) << (8 * i);
  return v;
}
template <class S>
void Write(std::uint8_t* p, std::uint32_t v) {
  for (unsigned i = 0; i < sizeof(S); ++i) p[i] = std::uint8_t(v >> (8 * i));
}

// One channel field of a packed value: `mask` is a run of contiguous bits, or
// 0 for a channel the layout lacks (which unpacks to 0 and packs nothing).
template <std::uint32_t mask>
struct Component {
  static constexpr unsigned shift() {
    unsigned s = 0;
    while (mask && !((mask >> s) & 1u)) ++s;
    return s;
  }
  static constexpr unsigned width() {
    unsigned n = 0;
    while (mask && shift() + n < 32 && ((mask >> (shift() + n)) & 1u)) ++n;
    return n;
  }
  // Widens a field of n bits, already moved to the top of a byte, by
  // repeating its bits, so that 0 stays 0 and the field's maximum becomes 255.
  template <unsigned bits>
  static constexpr std::uint32_t expand_(std::uint32_t top) {
    if (width() == 0) return 0;
    std::uint32_t v = top;
    for (unsigned have = width(); have < bits; have += width()) v |= top >> have;
    return v & 0xFFu;
  }
  static constexpr std::uint32_t u8(std::uint32_t packed) {
    if (mask == 0) return 0;
    const std::uint32_t field = (packed & mask) >> shift();
    return expand_<8>(field << (8 - width()));
  }
  // Keeps the value's top n bits, without rounding.
  static constexpr std::uint32_t p8(std::uint32_t value) {
    if (mask == 0) return 0;
    return ((value & 0xFFu) >> (8 - width())) << shift();
  }
};

// The common part of a layout: one packed value to an RGBA word and back.
template <std::uint32_t rMask, std::uint32_t gMask, std::uint32_t bMask, std::uint32_t aMask>
struct Channels {
  static constexpr std::uint32_t ur8(std::uint32_t v) { return Component<rMask>::u8(v); }
  static constexpr std::uint32_t ug8(std::uint32_t v) { return Component<gMask>::u8(v); }
  static constexpr std::uint32_t ub8(std::uint32_t v) { return Component<bMask>::u8(v); }
  static constexpr std::uint32_t ua8(std::uint32_t v) { return Component<aMask>::u8(v); }
  static constexpr std::uint32_t pr8(std::uint32_t c) { return Component<rMask>::p8(c); }
  static constexpr std::uint32_t pg8(std::uint32_t c) { return Component<gMask>::p8(c); }
  static constexpr std::uint32_t pb8(std::uint32_t c) { return Component<bMask>::p8(c); }
  static constexpr std::uint32_t pa8(std::uint32_t c) { return Component<aMask>::p8(c); }

  static constexpr std::uint32_t urgba32(std::uint32_t packed) {
    return ur8(packed) | (ug8(packed) << 8) | (ub8(packed) << 16) | (ua8(packed) << 24);
  }
  static constexpr std::uint32_t prgba32(std::uint32_t rgba) {
    return pr8(rgba & 0xFFu) | pg8((rgba >> 8) & 0xFFu) | pb8((rgba >> 16) & 0xFFu) | pa8(rgba >> 24);
  }
};

// The layout with byte-wise access: usable at any address.
template <class S, unsigned bytes, std::uint32_t rMask, std::uint32_t gMask, std::uint32_t bMask,
          std::uint32_t aMask>
struct PixelAny : Channels<rMask, gMask, bMask, aMask> {
  typedef S storage;
  typedef Channels<rMask, gMask, bMask, aMask> channels;
  static_assert(sizeof(S) == bytes, "the storage holds one packed pixel");

  static void Unpack32(const void* src, std::uint32_t* dst, unsigned count) {
    const std::uint8_t* p = static_cast<const std::uint8_t*>(src);
    for (unsigned i = 0; i < count; ++i, p += bytes) dst[i] = channels::urgba32(Read<S>(p));
  }
  static void Pack32(const std::uint32_t* src, void* dst, unsigned count) {
    std::uint8_t* p = static_cast<std::uint8_t*>(dst);
    for (unsigned i = 0; i < count; ++i, p += bytes) Write<S>(p, channels::prgba32(src[i]));
  }
};

// The layout with one access of the storage type per pixel where the packed
// side is aligned for it, and the byte-wise loop where it is not. The two
// read the same value only on a little-endian machine, which is what this
// port runs on.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the aligned and the byte-wise converter paths agree only on a little-endian machine");

template <class S, unsigned bytes, std::uint32_t rMask, std::uint32_t gMask, std::uint32_t bMask,
          std::uint32_t aMask>
struct Pixel : Channels<rMask, gMask, bMask, aMask> {
  typedef S storage;
  typedef Channels<rMask, gMask, bMask, aMask> channels;
  typedef PixelAny<S, bytes, rMask, gMask, bMask, aMask> any;
  static_assert(sizeof(S) == bytes, "the storage holds one packed pixel");

  static bool aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % sizeof(S) == 0; }

  static void Unpack32(const void* src, std::uint32_t* dst, unsigned count) {
    if (!aligned(src)) return any::Unpack32(src, dst, count);
    const std::uint8_t* p = static_cast<const std::uint8_t*>(src);
    for (unsigned i = 0; i < count; ++i, p += bytes) {
      S v;
      std::memcpy(&v, p, sizeof v);  // one aligned load
      dst[i] = channels::urgba32(v);
    }
  }
  static void Pack32(const std::uint32_t* src, void* dst, unsigned count) {
    if (!aligned(dst)) return any::Pack32(src, dst, count);
    std::uint8_t* p = static_cast<std::uint8_t*>(dst);
    for (unsigned i = 0; i < count; ++i, p += bytes) {
      const S v = static_cast<S>(channels::prgba32(src[i]));
      std::memcpy(p, &v, sizeof v);
    }
  }
};

// The process-wide registry of converters by (format, type).
class RegistryBase {
 public:
  typedef std::map<std::pair<GLenum, GLenum>, const IConversion*> map_type;
  static map_type conversionMap;
  // The converter of exactly (format, type), or null; never adds an entry.
  static const IConversion* Lookup(GLenum format, GLenum type);
};

// A converter of the pair (F, T) in the given layout; constructing it
// registers it under the pair (replacing an earlier entry). It stays
// registered after its destruction at exit.
template <GLenum F, GLenum T, class Layout, unsigned alignment, unsigned components>
class Registry : public RegistryBase, public IConversion {
 public:
  Registry() { conversionMap[std::make_pair(F, T)] = this; }

  void Unpack32(const void* src, std::uint32_t* dst, unsigned count) const override {
    Layout::Unpack32(src, dst, count);
  }
  void Pack32(const std::uint32_t* src, void* dst, unsigned count) const override {
    Layout::Pack32(src, dst, count);
  }
  unsigned GetPackedPixelByteSize() const override { return sizeof(typename Layout::storage); }
  unsigned GetPackedPixelAlignmentSize() const override { return alignment; }
  unsigned GetPackedPixelComponents() const override { return components; }
};

}  // namespace Conversion
}  // namespace Zorvel
