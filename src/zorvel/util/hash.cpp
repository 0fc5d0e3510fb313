// lookup3's hashlittle, written from the published algorithm: three 32-bit
// registers take the key twelve bytes at a time, least significant byte
// first; a reversible mix between blocks, a final avalanche after the last.
// Whole words are read with memcpy and partial ones byte by byte, which keeps
// it free of alignment and endianness concerns.
#include "util/hash.h"

#include <cstring>

namespace Zorvel {

namespace {

inline std::uint32_t rot(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

inline void mix(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c) {
  a -= c; a ^= rot(c, 4);  c += b;
  b -= a; b ^= rot(a, 6);  a += c;
  c -= b; c ^= rot(b, 8);  b += a;
  a -= c; a ^= rot(c, 16); c += b;
  b -= a; b ^= rot(a, 19); a += c;
  c -= b; c ^= rot(b, 4);  b += a;
}

inline void finalMix(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c) {
  c ^= b; c -= rot(b, 14);
  a ^= c; a -= rot(c, 11);
  b ^= a; b -= rot(a, 25);
  c ^= b; c -= rot(b, 16);
  a ^= c; a -= rot(c, 4);
  b ^= a; b -= rot(a, 14);
  c ^= b; c -= rot(b, 24);
}

// Up to four bytes as one little-endian word; missing bytes count as zero.
inline std::uint32_t word(const unsigned char* k, std::size_t available) {
  std::uint32_t w = 0;
  for (std::size_t i = 0; i < 4 && i < available; ++i) w |= std::uint32_t(k[i]) << (8 * i);
  return w;
}

// A whole little-endian word: one load where the host is little-endian (the
// cache hashes its key at every state change between draws).
inline std::uint32_t fullWord(const unsigned char* k) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  std::uint32_t w;
  std::memcpy(&w, k, sizeof w);
  return w;
#else
  return std::uint32_t(k[0]) | std::uint32_t(k[1]) << 8 | std::uint32_t(k[2]) << 16 | std::uint32_t(k[3]) << 24;
#endif
}

}  // namespace

std::uint32_t hashlittle(const void* key, std::size_t length, std::uint32_t initval) {
  const unsigned char* k = static_cast<const unsigned char*>(key);
  std::uint32_t a, b, c;
  a = b = c = 0xdeadbeefu + std::uint32_t(length) + initval;

  while (length > 12) {
    a += fullWord(k);
    b += fullWord(k + 4);
    c += fullWord(k + 8);
    mix(a, b, c);
    length -= 12;
    k += 12;
  }
  // The last block, 0 to 12 bytes: an empty key ends without the avalanche.
  if (length == 0) return c;
  a += word(k, length);
  if (length > 4) b += word(k + 4, length - 4);
  if (length > 8) c += word(k + 8, length - 8);
  finalMix(a, b, c);
  return c;
}

}  // namespace Zorvel
