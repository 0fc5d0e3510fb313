#include "emu/xfer/xfer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "boost/print/core.hpp"
#include "core/context.h"
#include "emu/accepted.h"
#include "emu/checks.h"
#include "emu/engine.h"
#include "emu/internal_formats.h"
#include "emu/xfer/levels.h"
#include "emu/xfer/s3tc.h"
#include "emu/xfer/unpack.h"
#include "info/context_info.h"
#include "info/emu_info.h"
#include "info/helper.h"
#include "info/token.h"
#include "log/logging.h"
#include "util/pixel_conversion.h"
#include "util/query_value.h"

namespace Zorvel {
namespace Emu {

namespace {

const char* name(GLenum value) { return Token::GLenumToString(value); }

void trace(const char* file, int line, const char* function, const std::string& text) {
  Logging::Output(Logging::internal, file, line, "internal", " | ", function, text);
}

Xfer::BindingTarget bindingOf(GLenum target) {
  if (target == GL_TEXTURE_CUBE_MAP || Accepted::cubeMapFace(target)) return Xfer::bindingCubeMap;
  if (target == GL_TEXTURE_RECTANGLE) return Xfer::bindingRectangle;
  return Xfer::binding2D;
}

// Whether a bind of the target changes one of the bindings the emulator keeps.
bool keptBinding(GLenum target) {
  return target == GL_TEXTURE_2D || target == GL_TEXTURE_CUBE_MAP || target == GL_TEXTURE_RECTANGLE;
}

// The sRGB and sLuminance internal formats, whose colours (luminance) are
// stored encoded, and sampled decoded to linear values.
bool isSRGB(GLenum internalFormat) {
  switch (internalFormat) {
    case GL_SRGB:
    case GL_SRGB8:
    case GL_SRGB_ALPHA:
    case GL_SRGB8_ALPHA8:
    case GL_SLUMINANCE:
    case GL_SLUMINANCE8:
    case GL_SLUMINANCE_ALPHA:
    case GL_SLUMINANCE8_ALPHA8:
    case GL_COMPRESSED_SLUMINANCE:
    case GL_COMPRESSED_SLUMINANCE_ALPHA:
    case GL_COMPRESSED_SRGB:
    case GL_COMPRESSED_SRGB_ALPHA:
    case GL_COMPRESSED_SRGB_S3TC_DXT1_EXT:
    case GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT:
    case GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT:
    case GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT:
    case GL_COMPRESSED_SRGB_ALPHA_BPTC_UNORM: return true;
    default: return false;
  }
}

// Whether the driver reads rows by the application's unpack row length and
// skips (on ES 2.0 only with GL_EXT_unpack_subimage; the filter drops them
// otherwise, so the driver never saw them).
bool driverTakesUnpackSubimage(const ZorvelContext& ctx) {
  return !ctx.isES2() || ctx.contextInfo->gl_ext_unpack_subimage;
}

// ---- row conversions ----

// The channels R, G, B, A by index, and what stands where a client pixel
// lacks one: GL reads a missing colour as 0 and a missing alpha as 1.
enum Channel : unsigned { red, green, blue, alpha, kChannels };
constexpr unsigned kNoColour = 4, kOpaque = 5;

// A client layout whose channels are bytes: the byte of a pixel that holds
// each of R, G, B and A (a luminance byte serves as all three colours), and
// whether an ES 2.0 driver takes it as it is. The packed 8-8-8-8 types are
// 32-bit values in the machine's byte order, so where a channel lies in
// memory follows from its bit position and the machine's endianness.
struct ByteLayout {
  GLenum format, type;
  unsigned bytes;
  unsigned byteOf[kChannels];
  bool driverTakes;
  bool hasAlpha() const { return byteOf[alpha] < bytes; }
};

constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// The memory byte holding bits shift to shift + 7 of a 32-bit value.
constexpr unsigned byteOfBits(unsigned shift) { return kLittleEndian ? shift / 8 : 3 - shift / 8; }

// A packed 8-8-8-8 layout: `reversed` puts the first component in the low
// bits; `bgra` names B, G, R, A as the components in order.
constexpr ByteLayout packed8888(GLenum format, GLenum type, bool reversed, bool bgra) {
  ByteLayout l{format, type, 4, {0, 0, 0, 0}, false};
  const unsigned positionOf[2][kChannels] = {{0, 1, 2, 3}, {2, 1, 0, 3}};
  for (unsigned c = 0; c < kChannels; ++c) {
    const unsigned position = positionOf[bgra][c];
    l.byteOf[c] = byteOfBits(reversed ? 8 * position : 24 - 8 * position);
  }
  return l;
}

const ByteLayout kByteLayouts[] = {
    {GL_RGBA, GL_UNSIGNED_BYTE, 4, {0, 1, 2, 3}, true},
    // Not an ES 2.0 pair, but what a driver with GL_EXT_texture_format_BGRA8888 takes.
    {GL_BGRA, GL_UNSIGNED_BYTE, 4, {2, 1, 0, 3}, true},
    {GL_RGB, GL_UNSIGNED_BYTE, 3, {0, 1, 2, kOpaque}, true},
    {GL_BGR, GL_UNSIGNED_BYTE, 3, {2, 1, 0, kOpaque}, false},
    {GL_LUMINANCE, GL_UNSIGNED_BYTE, 1, {0, 0, 0, kOpaque}, true},
    {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 2, {0, 0, 0, 1}, true},
    {GL_ALPHA, GL_UNSIGNED_BYTE, 1, {kNoColour, kNoColour, kNoColour, 0}, true},
    packed8888(GL_RGBA, GL_UNSIGNED_INT_8_8_8_8_REV, true, false),
    packed8888(GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, true, true),
    packed8888(GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, false, false),
    packed8888(GL_BGRA, GL_UNSIGNED_INT_8_8_8_8, false, true),
    // One or two colour channels: a texture of them lacks the others (0) and
    // alpha (1). Passed on as they are where no texture format is known, as
    // a driver with GL_EXT_texture_rg takes GL_RED and GL_RG.
    {GL_RED, GL_UNSIGNED_BYTE, 1, {0, kNoColour, kNoColour, kOpaque}, true},
    {GL_RG, GL_UNSIGNED_BYTE, 2, {0, 1, kNoColour, kOpaque}, true},
    {GL_GREEN, GL_UNSIGNED_BYTE, 1, {kNoColour, 0, kNoColour, kOpaque}, true},
    {GL_BLUE, GL_UNSIGNED_BYTE, 1, {kNoColour, kNoColour, 0, kOpaque}, true},
};

const ByteLayout* byteLayoutOf(GLenum format, GLenum type) {
  for (const ByteLayout& l : kByteLayouts)
    if (l.format == format && l.type == type) return &l;
  return nullptr;
}

// The channels of a pixel of an ES 2.0 texture format, in the order its
// bytes hold them; none for a format of other channels.
struct PixelChannels {
  unsigned count = 0;
  unsigned of[kChannels] = {};
};

PixelChannels channelsOf(GLenum format) {
  switch (format) {
    case GL_RGBA: return {4, {red, green, blue, alpha}};
    case GL_RGB: return {3, {red, green, blue}};
    case GL_LUMINANCE: return {1, {red}};
    case GL_LUMINANCE_ALPHA: return {2, {red, alpha}};
    case GL_ALPHA: return {1, {alpha}};
    // A driver with GL_EXT_texture_rg.
    case GL_RED: return {1, {red}};
    case GL_RG: return {2, {red, green}};
    default: return {};
  }
}

// The channels an intensity texture holds: its one value, red's, as both
// luminance and alpha; and those of a red-green one held as
// luminance-alpha.
constexpr PixelChannels kIntensity = {2, {red, red}};
constexpr PixelChannels kRedGreen = {2, {red, green}};

// The channels of the bytes an upload into the texture is sent in.
PixelChannels channelsInto(const Xfer::Held& t, GLenum format) {
  if (t.intensity) return kIntensity;
  return t.redGreen ? kRedGreen : channelsOf(format);
}

// How a row of client pixels of 8-bit channels becomes a row of bytes of
// another format: output byte k of a pixel is source byte `order[k]`, or 0
// or 255 where the source lacks the channel (kNoColour, kOpaque). Channels
// the output format lacks are dropped. The loop that converts a row is
// chosen with the conversion, by its shape, so that no byte of a row asks
// what it is.
struct RowConversion;
using ConvertRow = void (*)(const RowConversion& c, const std::uint8_t* src, std::uint8_t* dst, std::size_t width);

struct RowConversion {
  unsigned sourceBytes = 0, sentBytes = 0;
  unsigned order[4] = {};
  ConvertRow loop = nullptr;
  bool identity() const {
    if (sourceBytes != sentBytes) return false;
    for (unsigned k = 0; k < sentBytes; ++k)
      if (order[k] != k) return false;
    return true;
  }
};

// Four bytes to four in another order (BGRA and the packed 8-8-8-8 types
// to RGBA).
void swizzledRow(const RowConversion& c, const std::uint8_t* src, std::uint8_t* dst, std::size_t width) {
  const unsigned o0 = c.order[0], o1 = c.order[1], o2 = c.order[2], o3 = c.order[3];
  for (std::size_t x = 0; x < width; ++x, src += 4, dst += 4) {
    dst[0] = src[o0];
    dst[1] = src[o1];
    dst[2] = src[o2];
    dst[3] = src[o3];
  }
}

// Three bytes to four, the fourth opaque alpha (BGR or RGB to RGBA).
void opaqueRow(const RowConversion& c, const std::uint8_t* src, std::uint8_t* dst, std::size_t width) {
  const unsigned o0 = c.order[0], o1 = c.order[1], o2 = c.order[2];
  for (std::size_t x = 0; x < width; ++x, src += 3, dst += 4) {
    dst[0] = src[o0];
    dst[1] = src[o1];
    dst[2] = src[o2];
    dst[3] = 0xFF;
  }
}

// Any other shape: each source pixel beside the two values a missing
// channel reads as, at the indices kNoColour and kOpaque, so that every
// output byte is one look-up.
void anyShapeRow(const RowConversion& c, const std::uint8_t* src, std::uint8_t* dst, std::size_t width) {
  static_assert(kNoColour == 4 && kOpaque == 5, "a pixel's bytes, then 0 and 255");
  std::uint8_t pixel[6] = {0, 0, 0, 0, 0, 0xFF};
  for (std::size_t x = 0; x < width; ++x, src += c.sourceBytes, dst += c.sentBytes) {
    std::memcpy(pixel, src, c.sourceBytes);
    for (unsigned k = 0; k < c.sentBytes; ++k) dst[k] = pixel[c.order[k]];
  }
}

ConvertRow loopOf(const RowConversion& c) {
  bool fromSource[4] = {};
  for (unsigned k = 0; k < c.sentBytes; ++k) fromSource[k] = c.order[k] < c.sourceBytes;
  if (c.sourceBytes == 4 && c.sentBytes == 4 && fromSource[0] && fromSource[1] && fromSource[2] && fromSource[3])
    return &swizzledRow;
  if (c.sourceBytes == 3 && c.sentBytes == 4 && fromSource[0] && fromSource[1] && fromSource[2] &&
      c.order[3] == kOpaque)
    return &opaqueRow;
  return &anyShapeRow;
}

// The conversion of a client layout to bytes of those channels.
RowConversion conversionTo(const ByteLayout& from, const PixelChannels& channels) {
  RowConversion c;
  c.sourceBytes = from.bytes;
  c.sentBytes = channels.count;
  for (unsigned k = 0; k < c.sentBytes; ++k) c.order[k] = from.byteOf[channels.of[k]];
  c.loop = loopOf(c);
  return c;
}

void convertRow(const RowConversion& c, const std::uint8_t* src, std::uint8_t* dst, std::size_t width) {
  c.loop(c, src, dst, width);
}

RowConversion conversionTo(const ByteLayout& from, GLenum format) { return conversionTo(from, channelsOf(format)); }

// Client components wider than a byte, or signed, or floating: GL takes
// each as a value in [0, 1] (negative ones as 0) and an 8-bit texture keeps
// it rounded to the nearest of its 256 steps. 0 for a type of other pixels.
std::size_t componentBytes(GLenum type) {
  switch (type) {
    case GL_BYTE: return 1;
    case GL_UNSIGNED_SHORT:
    case GL_SHORT:
    case GL_HALF_FLOAT: return 2;
    case GL_UNSIGNED_INT:
    case GL_INT:
    case GL_FLOAT: return 4;
    default: return 0;
  }
}

template <class T>
T readAs(const std::uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// A half float's value: sign, 5 bits of exponent, 10 of fraction.
double halfValue(std::uint16_t half) {
  const int exponent = (half >> 10) & 0x1F;
  const int fraction = half & 0x3FF;
  const double magnitude = exponent == 0x1F ? (fraction ? std::nan("") : HUGE_VAL)
                           : exponent == 0  ? std::ldexp(fraction, -24)
                                            : std::ldexp(fraction + 1024, exponent - 25);
  return half & 0x8000 ? -magnitude : magnitude;
}

// A value of [0, 1] (beyond it clamped, NaN as 0) as the nearest byte,
// half away from zero. Adding a half and truncating gives std::lround's
// byte for every value the component types give: none of them times 255
// lies so close below a half step that the addition carries.
std::uint8_t toByte(double value) {
  const double clamped = value > 0.0 ? (value < 1.0 ? value : 1.0) : 0.0;
  return std::uint8_t(int(clamped * 255.0 + 0.5));
}

// Narrows a row of components of one type to bytes, `count` of them.
using NarrowRow = void (*)(const std::uint8_t* src, std::uint8_t* dst, std::size_t count);

template <class T, std::uint8_t (*kToByte)(T)>
void narrowedRow(const std::uint8_t* src, std::uint8_t* dst, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k, src += sizeof(T)) dst[k] = kToByte(readAs<T>(src));
}

std::uint8_t signedByteToByte(std::int8_t v) { return toByte(v / 127.0); }
std::uint8_t unsignedShortToByte(std::uint16_t v) { return toByte(v / 65535.0); }
std::uint8_t shortToByte(std::int16_t v) { return toByte(v / 32767.0); }
std::uint8_t unsignedIntToByte(std::uint32_t v) { return toByte(v / 4294967295.0); }
std::uint8_t intToByte(std::int32_t v) { return toByte(v / 2147483647.0); }
std::uint8_t floatToByte(float v) { return toByte(double(v)); }

#if defined(__SSE2__)
// Two values as toByte makes their bytes, as 32-bit integers: maxpd gives
// its second operand, 0, for NaN, as toByte does, and the doubles are
// toByte's own, so every float gives toByte's byte (checked over all of
// them).
__m128i narrowedPair(__m128d values) {
  const __m128d clamped = _mm_min_pd(_mm_max_pd(values, _mm_setzero_pd()), _mm_set1_pd(1.0));
  return _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(clamped, _mm_set1_pd(255.0)), _mm_set1_pd(0.5)));
}
#endif

// Floats narrowed to bytes, four at a time where the machine has SSE2 (the
// scalar loop's compares may not be made branch-free for it, as they could
// raise the exceptions of NaN).
void floatRow(const std::uint8_t* src, std::uint8_t* dst, std::size_t count) {
  std::size_t k = 0;
#if defined(__SSE2__)
  for (; k + 4 <= count; k += 4, src += 4 * sizeof(float)) {
    const __m128 four = _mm_loadu_ps(reinterpret_cast<const float*>(src));
    const __m128i words = _mm_unpacklo_epi64(narrowedPair(_mm_cvtps_pd(four)),
                                             narrowedPair(_mm_cvtps_pd(_mm_movehl_ps(four, four))));
    const __m128i halves = _mm_packs_epi32(words, words);
    const int bytes = _mm_cvtsi128_si32(_mm_packus_epi16(halves, halves));
    std::memcpy(dst + k, &bytes, sizeof bytes);
  }
#endif
  for (; k < count; ++k, src += sizeof(float)) dst[k] = floatToByte(readAs<float>(src));
}

// Every half float's byte, made once: a look-up in place of the half's
// value.
std::uint8_t halfToByte(std::uint16_t half) {
  static const struct Table {
    std::uint8_t byte[65536];
    Table() {
      for (unsigned h = 0; h < 65536; ++h) byte[h] = toByte(halfValue(std::uint16_t(h)));
    }
  } table;
  return table.byte[half];
}

// The loop that narrows components of the type; null for a type of other
// pixels.
NarrowRow narrowRowOf(GLenum type) {
  switch (type) {
    case GL_BYTE: return &narrowedRow<std::int8_t, &signedByteToByte>;
    case GL_UNSIGNED_SHORT: return &narrowedRow<std::uint16_t, &unsignedShortToByte>;
    case GL_SHORT: return &narrowedRow<std::int16_t, &shortToByte>;
    case GL_UNSIGNED_INT: return &narrowedRow<std::uint32_t, &unsignedIntToByte>;
    case GL_INT: return &narrowedRow<std::int32_t, &intToByte>;
    case GL_FLOAT: return &floatRow;
    case GL_HALF_FLOAT: return &narrowedRow<std::uint16_t, &halfToByte>;
    default: return nullptr;
  }
}

bool floatType(GLenum type) { return type == GL_FLOAT || type == GL_HALF_FLOAT; }

// The type an ES 2.0 driver takes pixels of the type under: half floats
// only as GL_OES_texture_half_float names them.
GLenum driverPixelType(const ZorvelContext& ctx, GLenum type) {
  return ctx.isES2() && type == GL_HALF_FLOAT ? GLenum(GL_HALF_FLOAT_OES) : type;
}

// The type an ES 2.0 driver holds floats of the type in; 0 for other types.
GLenum driverFloats(GLenum type) {
  return type == GL_FLOAT ? GLenum(GL_FLOAT) : type == GL_HALF_FLOAT ? GLenum(GL_HALF_FLOAT_OES) : 0;
}

// Whether the image is held in floats (or half floats): defined from
// them, of its own channels, in a floating-point format.
bool heldInFloats(const Xfer::Held& t) { return t.sentType == GL_FLOAT || t.sentType == GL_HALF_FLOAT_OES; }

// A packed 16-bit client layout, and the ES 2.0 pair of the same channel
// widths that it goes to the driver as. Desktop GL's BGRA and reversed
// orders are converted to it; ES 2.0's own three go as they are, and are
// converted only for a texture of other channels.
struct PackedLayout {
  GLenum format, type;
  GLenum sentFormat, sentType;
};

const PackedLayout kPackedLayouts[] = {
    {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
    {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4_REV, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
    {GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
    {GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
    {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
    {GL_RGBA, GL_UNSIGNED_SHORT_1_5_5_5_REV, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
    {GL_BGRA, GL_UNSIGNED_SHORT_5_5_5_1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
    {GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
    {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {GL_RGB, GL_UNSIGNED_SHORT_5_6_5_REV, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
};

const PackedLayout* packedLayoutOf(GLenum format, GLenum type) {
  for (const PackedLayout& l : kPackedLayouts)
    if (l.format == format && l.type == type) return &l;
  return nullptr;
}

// The definitions and uploads of a call, as the plain calls on the bound
// texture or as the named calls on the destination a named call gave.
void defineImage(ZorvelContext* ctx, GLenum target, GLint level, GLint internal, GLsizei width, GLsizei height,
                 GLint border, GLenum format, GLenum type, const void* pixels) {
  const Xfer::Destination& to = ctx->emuXfer->destination;
  switch (to.kind) {
    case Xfer::Destination::texture:
      return ownFunction<Slot::glTextureImage2DEXT>(ctx)(to.name, target, level, internal, width, height, border,
                                                         format, type, pixels);
    case Xfer::Destination::unit:
      return ownFunction<Slot::glMultiTexImage2DEXT>(ctx)(GL_TEXTURE0 + to.name, target, level, internal, width, height,
                                                          border, format, type, pixels);
    case Xfer::Destination::bound: break;
  }
  ownFunction<Slot::glTexImage2D>(ctx)(target, level, internal, width, height, border, format, type, pixels);
}

void uploadImage(ZorvelContext* ctx, GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                 GLsizei height, GLenum format, GLenum type, const void* pixels) {
  const Xfer::Destination& to = ctx->emuXfer->destination;
  switch (to.kind) {
    case Xfer::Destination::texture:
      return ownFunction<Slot::glTextureSubImage2DEXT>(ctx)(to.name, target, level, xoffset, yoffset, width, height,
                                                            format, type, pixels);
    case Xfer::Destination::unit:
      return ownFunction<Slot::glMultiTexSubImage2DEXT>(ctx)(GL_TEXTURE0 + to.name, target, level, xoffset, yoffset,
                                                             width, height, format, type, pixels);
    case Xfer::Destination::bound: break;
  }
  ownFunction<Slot::glTexSubImage2D>(ctx)(target, level, xoffset, yoffset, width, height, format, type, pixels);
}

void defineCompressedImage(ZorvelContext* ctx, GLenum target, GLint level, GLenum internal, GLsizei width,
                           GLsizei height, GLint border, GLsizei imageSize, const void* data) {
  const Xfer::Destination& to = ctx->emuXfer->destination;
  switch (to.kind) {
    case Xfer::Destination::texture:
      return ownFunction<Slot::glCompressedTextureImage2DEXT>(ctx)(to.name, target, level, internal, width, height,
                                                                   border, imageSize, data);
    case Xfer::Destination::unit:
      return ownFunction<Slot::glCompressedMultiTexImage2DEXT>(ctx)(GL_TEXTURE0 + to.name, target, level, internal,
                                                                    width, height, border, imageSize, data);
    case Xfer::Destination::bound: break;
  }
  ownFunction<Slot::glCompressedTexImage2D>(ctx)(target, level, internal, width, height, border, imageSize, data);
}

void uploadCompressedImage(ZorvelContext* ctx, GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                           GLsizei height, GLenum format, GLsizei imageSize, const void* data) {
  const Xfer::Destination& to = ctx->emuXfer->destination;
  switch (to.kind) {
    case Xfer::Destination::texture:
      return ownFunction<Slot::glCompressedTextureSubImage2DEXT>(ctx)(to.name, target, level, xoffset, yoffset, width,
                                                                      height, format, imageSize, data);
    case Xfer::Destination::unit:
      return ownFunction<Slot::glCompressedMultiTexSubImage2DEXT>(ctx)(GL_TEXTURE0 + to.name, target, level, xoffset,
                                                                       yoffset, width, height, format, imageSize, data);
    case Xfer::Destination::bound: break;
  }
  ownFunction<Slot::glCompressedTexSubImage2D>(ctx)(target, level, xoffset, yoffset, width, height, format, imageSize,
                                                    data);
}

void generateMipmaps(ZorvelContext* ctx, GLenum target) {
  const Xfer::Destination& to = ctx->emuXfer->destination;
  switch (to.kind) {
    case Xfer::Destination::texture: return ownFunction<Slot::glGenerateTextureMipmapEXT>(ctx)(to.name, target);
    case Xfer::Destination::unit:
      return ownFunction<Slot::glGenerateMultiTexMipmapEXT>(ctx)(GL_TEXTURE0 + to.name, target);
    case Xfer::Destination::bound: break;
  }
  ownFunction<Slot::glGenerateMipmap>(ctx)(target);
}

// The destination of one named call, for the time it runs.
class Toward {
 public:
  Toward(Xfer& x, Xfer::Destination::Kind kind, GLuint name) : saved_(x.destination) {
    x.destination = Xfer::Destination{kind, name};
  }
  Toward(const Toward&) = delete;
  Toward& operator=(const Toward&) = delete;

 private:
  Push<Xfer::Destination> saved_;
};

void warnTooLarge(GLsizei width, GLsizei height) {
  if (Logging::enableWarning)
    warn(ZORVEL_HERE,
         boost::print::print_string("Zorvel does not support a ", width, " x ", height,
                                    " texture upload whose rows lie beyond the address space - skipping."));
}

// How the rows of one upload reach the driver.
struct RowPlan {
  bool converts = false;     // false: the bytes as they are
  RowConversion conversion;  // while it converts bytes
  // Components of this type are first narrowed to bytes, `components` a
  // pixel, by the type's own loop.
  GLenum narrowFrom = 0;
  NarrowRow narrow = nullptr;
  std::size_t components = 0;
  // Packed pixels are unpacked into RGBA words, alpha 255 in each where the
  // source has none; then packed again, or converted as RGBA bytes.
  const IConversion* unpack = nullptr;
  const IConversion* pack = nullptr;
  bool opaque = false;
  // The colour bytes that lead each pixel sent (luminance, or red, green
  // and blue), decoded from sRGB to linear; 0: none.
  std::size_t decodedBytes = 0;
  // RGBA bytes whose alpha keeps one bit, as a DXT1 texture with alpha
  // keeps it: below a half transparent black, else opaque.
  bool oneBitAlpha = false;
  // A texture held in floats takes rows only of its own type (GL_FLOAT or
  // GL_HALF_FLOAT_OES): the bytes above are sent as values of it, but where
  // the source's components are floats, which are sent as they are.
  GLenum floats = 0;
  GLenum sentFormat = 0, sentType = 0;
  std::size_t pixelBytes = 0;  // of the application's pixels
  std::size_t sentBytes = 0;   // of the pixels sent, one a channel
};

// The value of a component of a float type.
double floatValue(GLenum type, const std::uint8_t* p) {
  return type == GL_FLOAT ? double(readAs<float>(p)) : halfValue(readAs<std::uint16_t>(p));
}

// The half float nearest a value (rounded half away from zero).
std::uint16_t halfOf(double value) {
  const std::uint16_t sign = std::signbit(value) ? 0x8000 : 0;
  if (std::isnan(value)) return 0x7E00;
  const double magnitude = std::fabs(value);
  if (magnitude >= 65520.0) return sign | 0x7C00;
  int exponent = 0;
  const double mantissa = std::frexp(magnitude, &exponent);  // in [0.5, 1)
  const int biased = exponent + 14;
  // Below the smallest normal half: steps of 2^-24 (the last rounds up to it).
  if (biased <= 0) return std::uint16_t(sign | std::lround(std::ldexp(magnitude, 24)));
  const long fraction = std::lround((mantissa * 2 - 1) * 1024);
  const long bits = (long(biased) << 10) + fraction;  // a fraction of 1024 carries into the exponent
  return bits >= 0x7C00 ? std::uint16_t(sign | 0x7C00) : std::uint16_t(sign | bits);
}

std::size_t floatBytes(GLenum type) { return type == GL_FLOAT ? 4 : 2; }

// A row of a texture held in floats, from the row of bytes (`bytes`, one a
// channel) or from the source's own floats.
void widenRow(const RowPlan& plan, const std::uint8_t* src, const std::uint8_t* bytes, std::uint8_t* dst,
              std::size_t width) {
  const bool fromFloats = floatType(plan.narrowFrom);
  const std::size_t step = componentBytes(plan.narrowFrom), out = floatBytes(plan.floats);
  const std::size_t channels = plan.sentBytes;
  for (std::size_t x = 0; x < width; ++x)
    for (std::size_t k = 0; k < channels; ++k, dst += out) {
      double value = bytes[x * channels + k] / 255.0;
      const unsigned from = plan.conversion.order[k];
      if (fromFloats)
        value = from == kOpaque     ? 1.0
                : from == kNoColour ? 0.0
                                    : floatValue(plan.narrowFrom, src + (x * plan.components + from) * step);
      if (plan.floats == GL_FLOAT) {
        const float f = float(value);
        std::memcpy(dst, &f, sizeof f);
      } else {
        const std::uint16_t h = halfOf(value);
        std::memcpy(dst, &h, sizeof h);
      }
    }
}

// An 8-bit sRGB value as the 8-bit linear value a driver with sRGB textures
// samples from it.
const std::uint8_t* srgbToLinear() {
  static const struct Table {
    std::uint8_t value[256];
    Table() {
      for (int s = 0; s < 256; ++s) {
        const double c = s / 255.0;
        const double linear = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        value[s] = std::uint8_t(std::lround(linear * 255.0));
      }
    }
  } table;
  return table.value;
}

// Alpha of one bit in a row of RGBA bytes: a pixel of alpha below 128
// transparent black, any other opaque.
void keepOneBitOfAlpha(std::uint8_t* row, std::size_t width) {
  for (std::size_t x = 0; x < width; ++x, row += 4) {
    if (row[3] < 0x80) row[0] = row[1] = row[2] = 0;
    row[3] = row[3] < 0x80 ? 0 : 0xFF;
  }
}

// Decodes the leading colour bytes of each pixel of a row; alpha, which
// follows them, is linear already.
void decodeRow(std::uint8_t* row, std::size_t width, std::size_t pixelBytes, std::size_t colourBytes) {
  const std::uint8_t* linear = srgbToLinear();
  for (std::size_t x = 0; x < width; ++x, row += pixelBytes)
    for (std::size_t k = 0; k < colourBytes; ++k) row[k] = linear[row[k]];
}

void convertPackedRow(const RowPlan& plan, const std::uint8_t* src, std::vector<std::uint32_t>& words,
                      std::uint8_t* dst) {
  const unsigned count = unsigned(words.size());
  plan.unpack->Unpack32(src, words.data(), count);
  if (plan.opaque)
    for (std::uint32_t& w : words) w |= 0xFF000000u;
  if (plan.pack) return plan.pack->Pack32(words.data(), dst, count);
  // An RGBA word lies in memory as R, G, B and A bytes on this machine.
  convertRow(plan.conversion, reinterpret_cast<const std::uint8_t*>(words.data()), dst, count);
}

// The bytes of one pixel as the plan sends it.
std::size_t sentPixelBytes(const RowPlan& plan) {
  return plan.floats ? plan.sentBytes * floatBytes(plan.floats) : plan.sentBytes;
}

// The rows one call converts through, made once a call, as wide as its
// rows.
struct RowScratch {
  std::vector<std::uint32_t> words;     // packed pixels unpacked
  std::vector<std::uint8_t> narrowed;   // components narrowed, before their channels are converted
  std::vector<std::uint8_t> bytes;      // bytes that a texture held in floats takes as floats
  RowScratch(const RowPlan& plan, std::size_t width)
      : words(plan.unpack ? width : 0),
        narrowed(plan.narrow && !plan.conversion.identity() ? width * plan.components : 0),
        bytes(plan.floats ? width * plan.sentBytes : 0) {}
};

// Converts one row of the application's pixels at `src` into the pixels
// sent at `dst`: narrowed straight into the row where its channels are the
// texture's as they lie, converted in the loop of its shape otherwise.
void convertRow(const RowPlan& plan, const std::uint8_t* src, std::uint8_t* dst, std::size_t width,
                RowScratch& scratch) {
  std::uint8_t* row = plan.floats ? scratch.bytes.data() : dst;
  if (plan.unpack) {
    convertPackedRow(plan, src, scratch.words, row);
  } else if (plan.narrow && plan.conversion.identity()) {
    plan.narrow(src, row, width * plan.components);
  } else if (plan.narrow) {
    plan.narrow(src, scratch.narrowed.data(), scratch.narrowed.size());
    convertRow(plan.conversion, scratch.narrowed.data(), row, width);
  } else if (plan.converts) {
    convertRow(plan.conversion, src, row, width);
  } else {
    std::memcpy(row, src, width * plan.sentBytes);
  }
  if (plan.decodedBytes) decodeRow(row, width, plan.sentBytes, plan.decodedBytes);
  if (plan.oneBitAlpha) keepOneBitOfAlpha(row, width);
  if (plan.floats) widenRow(plan, src, row, dst, width);
}

// The bytes of a band of converted rows the emulator sends in one call:
// as many rows as fit, and a few where a row is larger.
constexpr std::size_t kBandBytes = 64 * 1024;
constexpr std::size_t kFewRows = 4;

// Where the rows of an upload go: a region of a level, its rows sent as
// pixels of one format and type.
struct Region {
  GLenum target;
  GLint level, xoffset, yoffset;
  GLsizei width, height;
  GLenum format, type;
};

// One of the driver's unpack values, set for the rows the emulator sends
// where the application's differs: the driver then reads them as given.
// Set only where the driver takes it at all.
class DriverUnpack {
 public:
  DriverUnpack(ZorvelContext* ctx, GLenum pname, GLint application, bool set)
      : ctx_(ctx), pname_(pname), application_(application), set_(set && application != 0) {
    if (set_) ownFunction<Slot::glPixelStorei>(ctx_)(pname_, 0);
  }
  ~DriverUnpack() {
    if (set_) ownFunction<Slot::glPixelStorei>(ctx_)(pname_, application_);
  }
  DriverUnpack(const DriverUnpack&) = delete;
  DriverUnpack& operator=(const DriverUnpack&) = delete;

 private:
  ZorvelContext* ctx_;
  GLenum pname_;
  GLint application_;
  bool set_;
};

// The rows of a band: as many as the band holds, but one where the row
// length the driver would have to be told of costs more calls than the
// bands save.
GLsizei rowsABand(const Xfer& x, bool driverTakesRows, std::size_t bandStride, GLsizei height) {
  const std::size_t fit = std::max(kBandBytes / bandStride, kFewRows);
  const GLsizei rows = GLsizei(std::min(fit, std::size_t(height)));
  const GLsizei bands = (height + rows - 1) / rows;
  const bool rowLengthSet = driverTakesRows && x.unpack.rowLength != 0;
  return rowLengthSet && height - bands < 2 ? 1 : rows;
}

// Sends the region's rows in bands of them, one driver call a band, each
// row made by convert(row, dst) (rows counted from 0) at the band's place
// for it. The band's rows lie as the driver's unpack alignment (the
// application's) reads them; its row length and skips are 0 meanwhile,
// set once a call and only where the application's are not, so that it
// reads each band as given. The band is the one buffer of the call.
template <class Convert>
void sendInBands(ZorvelContext* ctx, const Region& to, std::size_t pixelBytes, Convert convert) {
  const Xfer& x = *ctx->emuXfer;
  if (to.height <= 0) return;
  if (to.width <= 0) {
    // Rows of nothing to read: the driver judges the region.
    return uploadImage(ctx, to.target, to.level, to.xoffset, to.yoffset, to.width, to.height, to.format, to.type,
                       nullptr);
  }
  const std::size_t bandStride = roundedUp(std::size_t(to.width) * pixelBytes, std::size_t(x.unpack.alignment));
  const bool driverTakesRows = driverTakesUnpackSubimage(*ctx);
  const GLsizei bandRows = rowsABand(x, driverTakesRows, bandStride, to.height);
  std::vector<std::uint8_t> band(bandStride * std::size_t(bandRows));
  const DriverUnpack rowLength(ctx, GL_UNPACK_ROW_LENGTH, x.unpack.rowLength, driverTakesRows && bandRows > 1);
  const DriverUnpack skipRows(ctx, GL_UNPACK_SKIP_ROWS, x.unpack.skipRows, driverTakesRows);
  const DriverUnpack skipPixels(ctx, GL_UNPACK_SKIP_PIXELS, x.unpack.skipPixels, driverTakesRows);
  // The refusal of sub-images past the largest texture keeps every band's
  // yoffset + first within the integers.
  for (GLsizei first = 0; first < to.height; first += bandRows) {
    const GLsizei rows = std::min(bandRows, to.height - first);
    for (GLsizei i = 0; i < rows; ++i) convert(first + i, band.data() + std::size_t(i) * bandStride);
    uploadImage(ctx, to.target, to.level, to.xoffset, to.yoffset + first, to.width, rows, to.format, to.type,
                band.data());
  }
}

// Uploads the rows from `src` on, `stride` bytes apart, converted by the
// plan.
void sendRows(ZorvelContext* ctx, const RowPlan& plan, GLenum target, GLint level, GLint xoffset, GLint yoffset,
              GLsizei width, GLsizei height, const std::uint8_t* src, std::size_t stride) {
  const std::size_t w = width > 0 ? std::size_t(width) : 0;
  RowScratch scratch(plan, w);
  const Region to{target, level, xoffset, yoffset, width, height, plan.sentFormat, plan.sentType};
  sendInBands(ctx, to, sentPixelBytes(plan), [&](GLsizei row, std::uint8_t* dst) {
    convertRow(plan, src + std::size_t(row) * stride, dst, w, scratch);
  });
}

// Uploads the rows as the application's unpack state lays them out.
void uploadRows(ZorvelContext* ctx, const RowPlan& plan, GLenum target, GLint level, GLint xoffset, GLint yoffset,
                GLsizei width, GLsizei height, const void* pixels) {
  SourceRows rows;
  if (!locateRows(ctx->emuXfer->unpack, std::size_t(width), std::size_t(height), plan.pixelBytes, rows))
    return warnTooLarge(width, height);
  sendRows(ctx, plan, target, level, xoffset, yoffset, width, height,
           static_cast<const std::uint8_t*>(pixels) + rows.first, rows.stride);
}

// Whether the driver holds a texture of that internal format as a plain
// one, so that the emulator decodes the pixels of it from sRGB as it
// uploads them: an sLuminance texture on every ES 2.0 driver (ES has no
// such format), an sRGB one on a driver without GL_EXT_sRGB.
bool decodesSRGB(const ZorvelContext& ctx, GLenum internalFormat) {
  return ctx.isES2() && isSRGB(internalFormat) && srgbHeldFormat(ctx, internalFormat, 0) == 0;
}

// How many bytes of each pixel sent so the emulator decodes from sRGB for a
// texture of that internal format: the colours that lead RGB(A) and
// luminance(-alpha) bytes, never alpha; 0 where it decodes none.
std::size_t decodedBytes(const ZorvelContext& ctx, GLenum internalFormat, GLenum sentFormat, GLenum sentType) {
  if (sentType != GL_UNSIGNED_BYTE || !decodesSRGB(ctx, internalFormat)) return 0;
  switch (sentFormat) {
    case GL_RGB:
    case GL_RGBA:
    case GL_BGRA: return 3;
    case GL_LUMINANCE:
    case GL_LUMINANCE_ALPHA: return 1;
    default: return 0;
  }
}

// Whether a texture of that internal format keeps one bit of alpha where
// an ES 2.0 driver holds it uncompressed: DXT1 with alpha.
bool oneBitAlpha(const ZorvelContext& ctx, GLenum internalFormat) {
  return ctx.isES2() &&
         (internalFormat == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT || internalFormat == GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT);
}

// Whether the emulator rewrites the bytes of every upload into a texture of
// that internal format (which then come in bytes whatever their data):
// decoded from sRGB, or of one bit of alpha.
bool rewritesBytes(const ZorvelContext& ctx, GLenum internalFormat) {
  return decodesSRGB(ctx, internalFormat) || oneBitAlpha(ctx, internalFormat);
}

// Whether the plan's pixels sent are RGBA bytes of a texture of one bit of
// alpha.
bool keepsOneBitOfAlpha(const ZorvelContext& ctx, GLenum internalFormat, const RowPlan& plan) {
  return oneBitAlpha(ctx, internalFormat) && plan.sentType == GL_UNSIGNED_BYTE && plan.sentBytes == 4;
}

// A plan of bytes of the image's channels, into an image held in floats:
// sent as its floats.
void holdInFloats(RowPlan& plan, const Xfer::Held& t) {
  if (!heldInFloats(t)) return;
  plan.floats = plan.sentType = t.sentType;
}

bool unpackStateSet(const Xfer& x) { return x.unpack.rowLength || x.unpack.skipRows || x.unpack.skipPixels; }

// The plan of RGBA bytes the emulator holds itself (read back from the
// framebuffer, or decoded from compressed blocks) into an image whose
// format it knows: converted to the image's channels, and decoded from
// sRGB, as an upload of such bytes is.
RowPlan rgbaPlanOf(const ZorvelContext& ctx, const Xfer::Held& t) {
  RowPlan plan;
  plan.converts = true;
  plan.conversion = conversionTo(*byteLayoutOf(GL_RGBA, GL_UNSIGNED_BYTE), channelsInto(t, t.sentFormat));
  plan.sentFormat = t.sentFormat;
  plan.sentType = GL_UNSIGNED_BYTE;
  plan.pixelBytes = 4;
  plan.sentBytes = plan.conversion.sentBytes;
  plan.decodedBytes = decodedBytes(ctx, t.internalFormat, t.sentFormat, GL_UNSIGNED_BYTE);
  plan.oneBitAlpha = keepsOneBitOfAlpha(ctx, t.internalFormat, plan);
  holdInFloats(plan, t);
  return plan;
}

}  // namespace

// ---- the emulator's state ----

void Xfer::Init(ZorvelContext& ctx) {
  if (ctx.emuInfo) ctx.emuInfo->maxCombinedTextureImageUnits = kUnits;
  GLint largest = 0, largestCubeMap = 0;
  throughEmulation<Slot::glGetIntegerv>(&ctx)(GL_MAX_TEXTURE_SIZE, &largest);
  throughEmulation<Slot::glGetIntegerv>(&ctx)(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &largestCubeMap);
  maxTextureSize = largest > 0 ? largest : 0;
  maxCubeMapTextureSize = largestCubeMap > 0 ? largestCubeMap : 0;
  proxyLevels.clear();
  activeTextureUnit = 0;
  records = Records();
  unpack = UnpackState();
  packBuffer = 0;
  driverBlockFormats.clear();
  driverBlockFormatsAsked = false;
  // The textures are the share group's: a context that joins a group keeps
  // the records of the group's first context.
  ZorvelContext* first = ctx.shareGroup->empty() ? nullptr : ctx.shareGroup->front();
  if (first && first != &ctx && first->emuXfer) records.share(first->emuXfer->records);
}

void Xfer::PixelStore(ZorvelContext*, GLenum pname, GLint value) {
  switch (pname) {
    case GL_UNPACK_ROW_LENGTH:
      if (value >= 0) unpack.rowLength = value;
      break;
    case GL_UNPACK_SKIP_ROWS:
      if (value >= 0) unpack.skipRows = value;
      break;
    case GL_UNPACK_SKIP_PIXELS:
      if (value >= 0) unpack.skipPixels = value;
      break;
    case GL_UNPACK_ALIGNMENT:
      if (value == 1 || value == 2 || value == 4 || value == 8) unpack.alignment = value;
      break;
    default: break;
  }
}

void Xfer::PixelStore(ZorvelContext* ctx, GLenum pname, GLfloat value) {
  PixelStore(ctx, pname, roundedInteger<GLint>(value));
}

void Xfer::ShadowActiveTexture(GLenum texture) {
  if (validTextureEnum(texture)) activeTextureUnit = texture - GL_TEXTURE0;
}

void Xfer::ShadowBindTexture(GLenum target, GLuint texture) {
  if (keptBinding(target)) records.bind(activeTextureUnit, bindingOf(target), texture);
}

void Xfer::ShadowBindMultiTexture(GLenum texunit, GLenum target, GLuint texture) {
  if (keptBinding(target) && validTextureEnum(texunit)) records.bind(texunit - GL_TEXTURE0, bindingOf(target), texture);
}

void Xfer::DeleteTextures(GLsizei n, const GLuint* textures) {
  if (!textures) return;
  const std::lock_guard<std::mutex> held(lock());
  for (GLsizei i = 0; i < n; ++i) records.forget(textures[i]);
}

void Xfer::BindBuffer(const ZorvelContext& ctx, GLenum target, GLuint buffer) {
  followBind(ctx, unpack.buffer, GL_PIXEL_UNPACK_BUFFER, target, buffer);
  followBind(ctx, packBuffer, GL_PIXEL_PACK_BUFFER, target, buffer);
}

void Xfer::DeleteBuffers(GLsizei n, const GLuint* buffers) {
  followDelete(unpack.buffer, n, buffers);
  followDelete(packBuffer, n, buffers);
}

GLuint Xfer::boundTexture(GLenum target) const { return records.names[activeTextureUnit][bindingOf(target)]; }

GLuint Xfer::destinationTexture(GLenum target) const {
  switch (destination.kind) {
    case Destination::texture: return destination.name;
    case Destination::unit: return records.names[destination.name][bindingOf(target)];
    case Destination::bound: break;
  }
  return boundTexture(target);
}

Xfer::Texture& Xfer::record(GLenum target) {
  // A proxy image belongs to no texture: what it records is kept nowhere.
  if (Accepted::proxyTarget(target)) return proxyRecord = Texture();
  const BindingTarget binding = bindingOf(target);
  Texture* texture = nullptr;
  switch (destination.kind) {
    case Destination::texture: texture = records.named(destination.name); break;
    case Destination::unit: texture = records.bound(destination.name, binding); break;
    case Destination::bound: texture = records.bound(activeTextureUnit, binding); break;
  }
  return texture ? *texture : records.zero(binding);
}

// ---- the free functions ----

GLenum TargetFormat(const ZorvelContext& ctx, GLenum internalFormat, GLenum format) {
  return srgbHeldFormat(ctx, internalFormat, format);
}

bool ShouldDecompress(ZorvelContext* ctx, GLenum format) {
  return !ctx->contextInfo->gl_ext_texture_compression_s3tc && isS3TC(format);
}

namespace {

// The format of bytes that an upload into a texture whose levels were sent
// in `sentFormat` must come in: its channels, in RGBA order; 0 where no
// channel conversion applies (a format of other channels, or not known).
GLenum layoutOf(GLenum sentFormat) {
  switch (sentFormat) {
    case GL_SRGB_ALPHA: return GL_RGBA;
    case GL_SRGB: return GL_RGB;
    default: return channelsOf(sentFormat).count ? sentFormat : 0;
  }
}

// Whether a texture the driver holds in the sized format the emulator
// keeps (GL_RGB5_A1) takes pixels of that format and type.
bool sizedTakes(GLenum format, GLenum type) {
  return format == GL_RGBA && (type == GL_UNSIGNED_BYTE || type == GL_UNSIGNED_SHORT_5_5_5_1);
}

// The plan of a packed 16-bit layout into a texture of no known format: as
// ES 2.0's pair of its widths.
RowPlan packedPlanOf(const ZorvelContext& ctx, const Xfer::Held& texture, const PackedLayout& packed) {
  RowPlan plan;
  plan.pixelBytes = 2;
  plan.sentBytes = 2;
  if (packed.sentFormat != packed.format || packed.sentType != packed.type) {
    plan.unpack = GetConversionInterface(packed.format, packed.type);
    plan.pack = GetConversionInterface(packed.sentFormat, packed.sentType);
    plan.opaque = packed.sentFormat == GL_RGB;
    plan.converts = true;
  }
  plan.sentFormat = TargetFormat(ctx, texture.internalFormat, packed.sentFormat);
  plan.sentType = packed.sentType;
  plan.decodedBytes = decodedBytes(ctx, texture.internalFormat, plan.sentFormat, plan.sentType);
  return plan;
}

// The plan into a texture of no known format (one defined where the
// emulator did not see it, or on another profile): pairs ES 2.0 lacks
// become the nearest it has, the others go as they are.
RowPlan plainPlanOf(const ZorvelContext& ctx, const Xfer::Held& texture, GLenum format, GLenum type) {
  if (const PackedLayout* packed = packedLayoutOf(format, type)) return packedPlanOf(ctx, texture, *packed);
  RowPlan plan;
  const ByteLayout* bytes = byteLayoutOf(format, type);
  // Rewritten bytes go as GL_UNSIGNED_BYTE; a packed layout that is already
  // those bytes in memory goes as it lies.
  const bool rewritten = bytes && !bytes->driverTakes;
  const GLenum sent = rewritten ? (bytes->hasAlpha() ? GL_RGBA : GL_RGB) : format;
  if (rewritten) {
    plan.conversion = conversionTo(*bytes, sent);
    plan.converts = !plan.conversion.identity();
  }
  plan.sentFormat = TargetFormat(ctx, texture.internalFormat, sent);
  plan.sentType = rewritten ? GLenum(GL_UNSIGNED_BYTE) : driverPixelType(ctx, type);
  plan.decodedBytes = decodedBytes(ctx, texture.internalFormat, plan.sentFormat, plan.sentType);
  plan.pixelBytes = bytes ? bytes->bytes : std::size_t(PixelSize(format, type));
  plan.sentBytes = plan.converts ? plan.conversion.sentBytes : plan.pixelBytes;
  return plan;
}

// Whether the driver takes pixels of that format and type into the texture
// as they are: of its format (or BGRA bytes into a plain RGBA one, as the
// driver's BGRA extension takes them), of a pair ES 2.0 has, and of one its
// sized format takes. Packed components are the driver's to take, but for
// a texture whose bytes the emulator rewrites (decoded from sRGB, or of one
// bit of alpha), which takes bytes; wider, signed and floating-point ones
// are narrowed to bytes; and a texture held in floats takes only floats of
// its own type.
bool takenAsTheyAre(const Xfer::Held& t, GLenum layout, GLenum format, GLenum type, const ByteLayout* bytes,
                    const PackedLayout* packed, bool rewritten) {
  if (t.intensity || t.redGreen) return false;
  const bool bgra = format == GL_BGRA && type == GL_UNSIGNED_BYTE && t.sentFormat == GL_RGBA && !t.sized;
  if (format != layout && !bgra) return false;
  if (heldInFloats(t)) return driverFloats(type) == t.sentType;
  if (t.sized) return sizedTakes(format, type);
  if (packed) return !rewritten && packed->format == packed->sentFormat && packed->type == packed->sentType;
  if (bytes) return bytes->driverTakes;
  return !componentBytes(type);
}

// The plan into a texture whose format the emulator knows (`layout`, its
// channels in RGBA order). On ES 2.0 a texture takes uploads only in its
// own format, so pixels of other channels, or of a type the driver lacks,
// are converted as desktop GL converts them into a texture of that format:
// 16-bit pixels into a texture sent 16-bit ones to the texture's own pair,
// the others to its bytes (the driver rounds them to its own precision, as
// desktop GL rounds the pixels, and every texture the emulator defines
// takes bytes).
RowPlan convertingPlanOf(const ZorvelContext& ctx, const Xfer::Held& texture, GLenum layout, GLenum format,
                         GLenum type) {
  RowPlan plan;
  const PackedLayout* packed = packedLayoutOf(format, type);
  const GLenum narrow = !packed && componentBytes(type) ? type : 0;
  const ByteLayout* bytes = packed ? nullptr : byteLayoutOf(format, narrow ? GLenum(GL_UNSIGNED_BYTE) : type);
  const bool rewritten = rewritesBytes(ctx, texture.internalFormat);
  if ((!packed && !bytes) ||
      takenAsTheyAre(texture, layout, format, type, narrow ? nullptr : bytes, packed, rewritten)) {
    plan.sentFormat = TargetFormat(ctx, texture.internalFormat, format);
    plan.sentType = driverPixelType(ctx, type);
    plan.pixelBytes = std::size_t(PixelSize(format, type));
    plan.sentBytes = plan.pixelBytes;
  } else {
    const PixelChannels channels = channelsInto(texture, layout);
    plan.sentFormat = TargetFormat(ctx, texture.internalFormat, layout);
    plan.sentType = GL_UNSIGNED_BYTE;
    plan.sentBytes = channels.count;
    const IConversion* ownPair = packed && !texture.intensity && !texture.redGreen &&
                                         texture.sentType != GL_UNSIGNED_BYTE && !heldInFloats(texture)
                                     ? GetConversionInterface(layout, texture.sentType)
                                     : nullptr;
    if (packed) {
      plan.unpack = GetConversionInterface(format, type);
      plan.opaque = packed->sentFormat == GL_RGB;
      plan.conversion = conversionTo(*byteLayoutOf(GL_RGBA, GL_UNSIGNED_BYTE), channels);
      plan.converts = true;
      plan.pixelBytes = 2;
    }
    if (ownPair) {
      plan.pack = ownPair;
      plan.sentType = texture.sentType;
      plan.sentBytes = ownPair->GetPackedPixelByteSize();
    } else if (!packed) {
      plan.narrowFrom = narrow;
      plan.narrow = narrowRowOf(narrow);
      plan.components = bytes->bytes;
      plan.conversion = conversionTo(*bytes, channels);
      plan.converts = narrow || !plan.conversion.identity();
      plan.pixelBytes = bytes->bytes * (narrow ? componentBytes(narrow) : 1);
      if (!plan.converts) plan.sentBytes = plan.pixelBytes;
    }
    holdInFloats(plan, texture);
  }
  plan.decodedBytes = decodedBytes(ctx, texture.internalFormat, plan.sentFormat, plan.sentType);
  plan.oneBitAlpha = keepsOneBitOfAlpha(ctx, texture.internalFormat, plan);
  return plan;
}

// How the rows of an upload of the application's format and type reach the
// driver, for the image held so.
RowPlan planOf(const ZorvelContext& ctx, const Xfer::Held& texture, GLenum format, GLenum type) {
  const GLenum layout = layoutOf(texture.sentFormat);
  return layout ? convertingPlanOf(ctx, texture, layout, format, type) : plainPlanOf(ctx, texture, format, type);
}

// Whether the driver takes BGRA bytes: an ES 2.0 one with
// GL_EXT_texture_format_BGRA8888.
bool driverTakesBGRA(const ZorvelContext& ctx) {
  if (!ctx.isES2()) return true;
  return ctx.contextInfo && ContextInfo::stringSetFind(ctx.contextInfo->extensionSet, "GL_EXT_texture_format_BGRA8888");
}

// Whether two byte layouts lay every channel in the same byte.
bool sameBytes(const ByteLayout& a, const ByteLayout& b) {
  return a.bytes == b.bytes && std::equal(a.byteOf, a.byteOf + kChannels, b.byteOf);
}

// The pair of bytes the driver takes that a layout it does not take is byte
// for byte, in this machine's memory: reversed 8-8-8-8 BGRA is B, G, R, A
// bytes on a little-endian machine (8-8-8-8 on a big-endian one), and so
// goes to the driver as its own, unread. Any other pair as it is.
struct Pair {
  GLenum format, type;
};

Pair asBytesTheDriverTakes(const ZorvelContext& ctx, GLenum format, GLenum type) {
  const ByteLayout* layout = byteLayoutOf(format, type);
  if (!layout || layout->driverTakes) return {format, type};
  for (const ByteLayout& bytes : kByteLayouts)
    if (bytes.driverTakes && bytes.type == GL_UNSIGNED_BYTE && sameBytes(bytes, *layout) &&
        (bytes.format != GL_BGRA || driverTakesBGRA(ctx)))
      return {bytes.format, bytes.type};
  return {format, type};
}

// The plan of an upload of the application's pixels: of the pair the
// driver takes where they are its bytes.
RowPlan uploadPlanOf(const ZorvelContext& ctx, const Xfer::Held& texture, GLenum format, GLenum type) {
  const Pair bytes = asBytesTheDriverTakes(ctx, format, type);
  return planOf(ctx, texture, bytes.format, bytes.type);
}

// Whether GL refuses an upload of that place and size whole: a negative
// size, or an image wider or higher than the largest texture or ending past
// it (past the integers where the driver did not say its largest), where no
// level can lie.
bool refusedWhole(const Xfer& x, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height) {
  if (width < 0 || height < 0) return true;
  const std::int64_t limit = x.maxTextureSize ? x.maxTextureSize : std::numeric_limits<GLint>::max();
  return width > limit || height > limit || std::int64_t(xoffset) + width > limit ||
         std::int64_t(yoffset) + height > limit;
}

// The size of the level a region goes into; null for a level the emulator
// did not see defined.
const Xfer::Size* levelSize(const Xfer::Texture& t, GLenum target, GLint level) {
  const auto found = t.levels.find({target, level});
  return found == t.levels.end() ? nullptr : &found->second;
}

// How the image a level lies in is held; of no known format for a level
// the emulator did not see defined.
const Xfer::Held& heldOf(const Xfer::Size* size) {
  static const Xfer::Held kUnknown;
  return size ? size->held : kUnknown;
}

const Xfer::Held& heldOf(const Xfer::Texture& t, GLenum target, GLint level) {
  return heldOf(levelSize(t, target, level));
}

// Whether GL refuses the region for lying past the level it goes into: an
// offset below 0, or an end past the level's width or height.
bool pastLevel(const Xfer::Size& size, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height) {
  return xoffset < 0 || yoffset < 0 || std::int64_t(xoffset) + width > size.width ||
         std::int64_t(yoffset) + height > size.height;
}

// Whether the emulator holds an image of a compressed internal format
// uncompressed, in a format it knows (its storage, or a definition from
// pixels or a copy): the driver has no blocks to take compressed data into,
// and GL judges the regions of both kinds of sub-image by the blocks the
// format holds.
bool heldUncompressed(const ZorvelContext& ctx, const Xfer::Held& t) {
  return ctx.isES2() && !t.compressed && t.sentFormat && heldBlocksOf(t.internalFormat).width;
}

// Whether the driver is an ES 2.0 one that holds S3TC blocks
// (GL_EXT_texture_compression_s3tc), so that an S3TC texture's levels may be
// held as blocks or decoded.
bool driverHoldsS3TC(const ZorvelContext& ctx) {
  return ctx.isES2() && ctx.contextInfo && ctx.contextInfo->gl_ext_texture_compression_s3tc;
}

// The same for one level: an S3TC level is held as its record says (on ES
// 2.0 every S3TC level of a texture is held one way), any other as its
// definition holds it.
bool heldUncompressed(const ZorvelContext& ctx, const Xfer::Texture& t, GLenum target, GLint level) {
  const Xfer::Size* size = levelSize(t, target, level);
  if (driverHoldsS3TC(ctx) && size && isS3TC(size->internalFormat)) return !size->heldAsBlocks();
  return heldUncompressed(ctx, heldOf(size));
}

// Whether a region of a level of that size keeps to the edges of the blocks
// (or ends at the level's own edge).
bool onBlockEdges(const Blocks& blocks, const Xfer::Size& size, GLint xoffset, GLint yoffset, GLsizei width,
                  GLsizei height) {
  if (!blocks.width) return true;
  return xoffset % blocks.width == 0 && yoffset % blocks.height == 0 &&
         (width % blocks.width == 0 || std::int64_t(xoffset) + width == size.width) &&
         (height % blocks.height == 0 || std::int64_t(yoffset) + height == size.height);
}

// Whether GL refuses a compressed region of a level whose size it knows: of
// another format than the level's (GL_INVALID_OPERATION), of a format that
// names no blocks (a generic one: GL_INVALID_ENUM), a size below 0 or past
// the level (GL_INVALID_VALUE), an edge inside a block but at the level's
// own edge (GL_INVALID_OPERATION), or data of another size than its blocks
// (GL_INVALID_VALUE). Nothing of the data is read for it.
GLenum compressedRegionError(const Xfer::Size& size, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,
                             GLenum format, GLsizei imageSize) {
  if (format != size.held.internalFormat) return GL_INVALID_OPERATION;
  const Blocks blocks = blocksOf(format);
  if (!blocks.bytes) return GL_INVALID_ENUM;
  if (imageSize < 0 || width < 0 || height < 0 || pastLevel(size, xoffset, yoffset, width, height))
    return GL_INVALID_VALUE;
  if (!onBlockEdges(blocks, size, xoffset, yoffset, width, height)) return GL_INVALID_OPERATION;
  return imageSize == blocksImageSize(blocks, width, height) ? GL_NO_ERROR : GLenum(GL_INVALID_VALUE);
}

// Whether the emulator reads the rows itself, rather than hand the driver
// the application's pointer in one call. Data the driver takes as it lies
// goes in one call; so does a call GL refuses whole, which then reads
// nothing and leaves the error of the layers below, and one of a type the
// emulator does not know.
bool readsRows(const ZorvelContext& ctx, const RowPlan& plan, GLint xoffset, GLint yoffset, GLsizei width,
               GLsizei height) {
  const Xfer& x = *ctx.emuXfer;
  const bool driverReadsRows = !unpackStateSet(x) || driverTakesUnpackSubimage(ctx);
  const bool asItLies = !plan.converts && !plan.decodedBytes && !plan.oneBitAlpha && !plan.floats;
  return !(asItLies && driverReadsRows) && !refusedWhole(x, xoffset, yoffset, width, height) && plan.pixelBytes;
}

// While a pixel-unpack buffer is bound the pixel argument is an offset into
// it, which an ES 2.0 driver reads back only through a map for reading: on
// one without (no GL_EXT_map_buffer_range) an upload the emulator would
// read row by row is refused whole, as GL refuses an upload it cannot take.
void refuseFromBuffer(ZorvelContext* ctx, GLenum format, GLenum type) {
  if (Logging::enableWarning)
    warn(ZORVEL_HERE, boost::print::print_string("Zorvel does not support a ", name(format), ", ", name(type),
                                                 " texture upload from a pixel-unpack buffer - skipping."));
  leaveTextureError(ctx, GL_INVALID_OPERATION);
}

// The same for S3TC blocks the emulator would decode.
void refuseBlocksFromBuffer(ZorvelContext* ctx, GLenum format) {
  if (Logging::enableWarning)
    warn(ZORVEL_HERE, boost::print::print_string("Zorvel does not support ", name(format),
                                                 " data from a pixel-unpack buffer into a texture it holds "
                                                 "uncompressed - skipping."));
  leaveTextureError(ctx, GL_INVALID_OPERATION);
}

// Depth given as floats, which an ES 2.0 driver's depth textures
// (GL_OES_depth_texture) take only as 16- or 32-bit integers: it goes as
// GL_UNSIGNED_INT, each value clamped to [0, 1] as GL clamps it.
bool depthFromFloats(const ZorvelContext& ctx, GLenum format, GLenum type) {
  return ctx.isES2() && format == GL_DEPTH_COMPONENT && type == GL_FLOAT;
}

GLuint depthAsInteger(GLfloat depth) {
  if (!(depth > 0.0f)) return 0;  // NaN too
  if (depth >= 1.0f) return std::numeric_limits<GLuint>::max();
  return GLuint(std::llround(double(depth) * double(std::numeric_limits<GLuint>::max())));
}

// A region of a level the emulator did not see defined (the levels of a
// texture defined before the emulator was there, or by a call it does not
// see): how much of it GL reads is unknown here, so none of it is read, and
// the driver judges the region as it came, reading only what it takes.
void passUnread(ZorvelContext* ctx, GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                GLsizei height, GLenum format, GLenum type, const void* pixels) {
  uploadImage(ctx, target, level, xoffset, yoffset, width, height, format, type, pixels);
}

// Uploads float depth rows as integers, in bands, read by the
// application's unpack state, into a level the emulator knows.
void uploadDepthRows(ZorvelContext* ctx, bool knownLevel, GLenum target, GLint level, GLint xoffset, GLint yoffset,
                     GLsizei width, GLsizei height, const void* pixels) {
  Xfer& x = *ctx->emuXfer;
  if (x.unpack.buffer && knownLevel && !refusedWhole(x, xoffset, yoffset, width, height)) {
    return uploadFromUnpackBuffer(
        ctx, x.unpack, pixels, imageBytes(x.unpack, width, height, GL_DEPTH_COMPONENT, GL_FLOAT),
        [&] { refuseFromBuffer(ctx, GL_DEPTH_COMPONENT, GL_FLOAT); },
        [&](const void* copy) {
          uploadDepthRows(ctx, knownLevel, target, level, xoffset, yoffset, width, height, copy);
        });
  }
  if (x.unpack.buffer) return refuseFromBuffer(ctx, GL_DEPTH_COMPONENT, GL_FLOAT);
  // Nothing to read, or a call GL refuses whole: the layers below answer it.
  if (!pixels || refusedWhole(x, xoffset, yoffset, width, height))
    return uploadImage(ctx, target, level, xoffset, yoffset, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                       pixels);
  if (!knownLevel)
    return passUnread(ctx, target, level, xoffset, yoffset, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, pixels);
  SourceRows rows;
  if (!locateRows(x.unpack, std::size_t(width), std::size_t(height), sizeof(GLfloat), rows))
    return warnTooLarge(width, height);
  const std::uint8_t* src = static_cast<const std::uint8_t*>(pixels) + rows.first;
  const Region to{target, level, xoffset, yoffset, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT};
  sendInBands(ctx, to, sizeof(GLuint), [&](GLsizei row, std::uint8_t* dst) {
    const std::uint8_t* depths = src + std::size_t(row) * rows.stride;
    for (GLsizei k = 0; k < width; ++k, depths += sizeof(GLfloat), dst += sizeof(GLuint)) {
      const GLuint value = depthAsInteger(readAs<GLfloat>(depths));
      std::memcpy(dst, &value, sizeof value);
    }
  });
}

}  // namespace

void SubImage2D(ZorvelContext* ctx, GLenum target, const Xfer::Texture& texture, GLint level, GLint xoffset,
                GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLenum type, const void* pixels) {
  // The region comes as the level it goes into is held.
  const Xfer::Size* size = levelSize(texture, target, level);
  const Xfer::Held& held = heldOf(size);
  if (Logging::enableInternal)
    trace(ZORVEL_HERE, "Zorvel::Xfer::SubImage2D",
          boost::print::print_string("ctx=", static_cast<const void*>(ctx), " target=", name(target),
                                     " internalFormat=", name(held.internalFormat), " level=", level,
                                     " format=", name(format), " type=", name(type)));
  // Refused before a row is read: the application's memory need hold
  // nothing of a region GL refuses.
  if (size && pastLevel(*size, xoffset, yoffset, width, height)) return leaveTextureError(ctx, GL_INVALID_VALUE);
  if (size && heldUncompressed(*ctx, texture, target, level) &&
      !onBlockEdges(heldBlocksOf(held.internalFormat), *size, xoffset, yoffset, width, height))
    return leaveTextureError(ctx, GL_INVALID_OPERATION);
  const bool known = size != nullptr;
  if (depthFromFloats(*ctx, format, type))
    return uploadDepthRows(ctx, known, target, level, xoffset, yoffset, width, height, pixels);
  const GLenum appFormat = format;
  format = readFormat(format);
  const RowPlan plan = uploadPlanOf(*ctx, held, format, type);
  const bool rows = readsRows(*ctx, plan, xoffset, yoffset, width, height);
  // Offset 0 into a buffer is a null pointer that still names data: the
  // rows of a level the emulator knows are read from the buffer's bytes.
  Xfer& x = *ctx->emuXfer;
  if (rows && x.unpack.buffer && known) {
    return uploadFromUnpackBuffer(
        ctx, x.unpack, pixels, imageBytes(x.unpack, width, height, format, type),
        [&] { refuseFromBuffer(ctx, appFormat, type); },
        [&](const void* copy) { uploadRows(ctx, plan, target, level, xoffset, yoffset, width, height, copy); });
  }
  if (rows && x.unpack.buffer) return refuseFromBuffer(ctx, appFormat, type);
  if (!rows || !pixels) {
    uploadImage(ctx, target, level, xoffset, yoffset, width, height, plan.sentFormat, plan.sentType, pixels);
    return;
  }
  if (!known) return passUnread(ctx, target, level, xoffset, yoffset, width, height, appFormat, type, pixels);
  uploadRows(ctx, plan, target, level, xoffset, yoffset, width, height, pixels);
}

void CompressedSubImage2D(ZorvelContext* ctx, GLenum target, GLint level, GLint internalFormat, GLint xoffset,
                          GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLsizei imageSize,
                          const void* data) {
  if (Logging::enableInternal)
    trace(ZORVEL_HERE, "Zorvel::Xfer::CompressedSubImage2D",
          boost::print::print_string("target=", name(target), " level=", level, " format=", name(format)));
  // Compressed blocks go only to a driver that has their format, and always
  // under their own compressed format: the pixel format an uncompressed
  // texture of the same kind would take is not a compressed format.
  if (ShouldDecompress(ctx, format) || ShouldDecompress(ctx, GLenum(internalFormat))) {
    if (Logging::enableWarning)
      warn(ZORVEL_HERE,
           boost::print::print_string("Zorvel does not support ", name(isS3TC(format) ? format : GLenum(internalFormat)),
                                      " without GL_EXT_texture_compression_s3tc - skipping."));
    return;
  }
  uploadCompressedImage(ctx, target, level, xoffset, yoffset, width, height, format, imageSize, data);
}

// ---- the uploads ----

namespace {

// Whether GL defines the level by a definition of that size: a level from 0
// to the last of the largest texture's chain, no border, sizes from 0 to the
// largest texture, and square faces of a cube map. Where GL refuses it, the
// level keeps the size it had.
bool definesLevel(const Xfer& x, GLenum target, GLint level, GLsizei width, GLsizei height, GLint border) {
  if (level < 0 || level > 30 || border != 0 || width < 0 || height < 0) return false;
  const GLsizei largest = x.maxTextureSize;
  if (largest && (width > largest || height > largest || (GLsizei(1) << level) > largest)) return false;
  return !Accepted::cubeMapFace(target) || width == height;
}

// Records the level a definition of the internal format `asked` defines,
// held as `held` says.
void recordLevel(const Xfer& x, Xfer::Texture& t, GLenum target, GLint level, GLsizei width, GLsizei height,
                 GLint border, const Xfer::Held& held, GLenum asked, GLsizei compressedSize = 0) {
  if (definesLevel(x, target, level, width, height, border))
    t.levels[{target, level}] = XferLevels::levelOf(held, asked, width, height, compressedSize);
}

// How a definition from compressed data is held: as its blocks (sent in no
// pixel format), or in the bytes of `sentFormat`.
Xfer::Held compressedHeld(GLenum internalFormat, GLenum sentFormat) {
  Xfer::Held held;
  held.internalFormat = internalFormat;
  held.sentFormat = sentFormat;
  held.sentType = sentFormat ? GLenum(GL_UNSIGNED_BYTE) : 0;
  held.compressed = true;
  return held;
}

// Whether another S3TC level of the texture (of any of its images) is held
// as blocks, or decoded: on ES 2.0 a new level of it is held the same way,
// so that the driver has them all in one format.
bool otherS3TCLevel(const ZorvelContext& ctx, const Xfer::Texture& t, GLenum target, GLint level, bool blocks) {
  if (!driverHoldsS3TC(ctx)) return false;
  for (const auto& [image, size] : t.levels)
    if (image != std::make_pair(target, level) && isS3TC(size.internalFormat) && size.heldAsBlocks() == blocks)
      return true;
  return false;
}

// The images of a texture of that target: its own, or a cube map's faces.
template <class Use>
void forEachImage(GLenum target, Use use) {
  if (target != GL_TEXTURE_CUBE_MAP && !Accepted::cubeMapFace(target)) return use(target);
  for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++face) use(face);
}

// The next level of a chain: half the size, held as the one before, and
// answering its own blocks' bytes.
Xfer::Size halved(Xfer::Size s) {
  s.width = s.width > 1 ? s.width / 2 : 1;
  s.height = s.height > 1 ? s.height / 2 : 1;
  if (s.answersCompressed) s.compressedSize = XferLevels::blocksSizeOf(s);
  return s;
}

// The levels a generation of mipmaps defines from level 0 of each image the
// emulator knows: each half the one before, down to 1 x 1.
void recordGeneratedLevels(Xfer::Texture& t, GLenum target) {
  forEachImage(target, [&](GLenum image) {
    const auto base = t.levels.find({image, 0});
    if (base == t.levels.end()) return;
    Xfer::Size size = base->second;
    for (GLint level = 1; size.width > 1 || size.height > 1; ++level) {
      size = halved(size);
      t.levels[{image, level}] = size;
    }
  });
}

bool isPowerOfTwo(GLsizei size) { return size > 0 && (size & (size - 1)) == 0; }

// Level 0 of the texture the levels are generated from: for a cube map, of
// its faces, only while all six have a level 0 of one size held in one
// format and type, as an ES 2.0 driver needs them (each face's record says
// so, whatever sizes a face had meanwhile); null while it has none.
const Xfer::Size* generationBase(const Xfer::Texture& t, GLenum target) {
  if (target != GL_TEXTURE_CUBE_MAP && !Accepted::cubeMapFace(target)) return levelSize(t, target, 0);
  const Xfer::Size* first = levelSize(t, GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0);
  if (!first) return nullptr;
  for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X + 1; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++face) {
    const Xfer::Size* other = levelSize(t, face, 0);
    if (!other || other->width != first->width || other->height != first->height ||
        other->held.sentFormat != first->held.sentFormat || other->held.sentType != first->held.sentType)
      return nullptr;
  }
  return first;
}

// Whether an ES 2.0 driver generates the levels of a texture from its level
// 0 (`base`): not from compressed or depth data, nor from a size that is no
// power of two unless it has GL_OES_texture_npot.
bool driverGenerates(const ZorvelContext& ctx, const Xfer::Size& base) {
  const Xfer::Held& held = base.held;
  if (held.compressed || held.sentFormat == GL_DEPTH_COMPONENT || held.sentFormat == GL_DEPTH_STENCIL) return false;
  if (isPowerOfTwo(base.width) && isPowerOfTwo(base.height)) return true;
  const bool npot = ContextInfo::stringSetFind(ctx.contextInfo->extensionSet, "GL_OES_texture_npot");
  return npot && base.width > 0 && base.height > 0;
}

// After a change of level 0: while GL_GENERATE_MIPMAP is on, the other
// levels are generated from it, as desktop GL does. A cube map waits until
// its faces can be generated from, as the driver would refuse it before;
// where the driver refuses the texture itself, only the warning.
void levelZeroChanged(ZorvelContext* ctx, GLenum target, Xfer::Texture& t) {
  if (!t.generateMipmap) return;
  const bool cubeMap = Accepted::cubeMapFace(target);
  if (!cubeMap && target != GL_TEXTURE_2D) return;
  const Xfer::Size* base = generationBase(t, target);
  if (!base) return;
  if (!driverGenerates(*ctx, *base)) {
    if (Logging::enableWarning) warn(ZORVEL_HERE, "glTexParameter GL_GENERATE_MIPMAP not supported for ES 2.0.");
    return;
  }
  generateMipmaps(ctx, cubeMap ? GLenum(GL_TEXTURE_CUBE_MAP) : target);
  recordGeneratedLevels(t, target);
}

// Whether an ES 2.0 driver takes the sized internal format for a definition
// of that format and type. Only GL_RGB5_A1 is kept, where the driver has
// GL_OES_required_internalformat; every other internal format becomes the
// format the pixels are sent in, as ES 2.0 wants it.
bool keepsSizedFormat(const ZorvelContext& ctx, GLenum internal, GLenum format, GLenum type) {
  return internal == GL_RGB5_A1 && ctx.contextInfo->gl_oes_required_internalformat && sizedTakes(format, type);
}

// Whether a texture of the internal format defined from pixels of the type
// keeps them as they are: floats or half floats into a floating-point
// format, on a driver that has textures of them.
bool keepsFloats(const ZorvelContext& ctx, GLint internal, GLenum type) {
  if (!floatType(type) || !floatingPointFormat(internal)) return false;
  const char* extension = type == GL_FLOAT ? "GL_OES_texture_float" : "GL_OES_texture_half_float";
  return !ctx.isES2() || ContextInfo::stringSetFind(ctx.contextInfo->extensionSet, extension);
}

// Whether the emulator converts pixels of that format and type to bytes of
// a texture's format.
bool convertible(GLenum format, GLenum type) {
  format = readFormat(format);
  if (packedLayoutOf(format, type) || byteLayoutOf(format, type)) return true;
  return componentBytes(type) && byteLayoutOf(format, GL_UNSIGNED_BYTE);
}

// The internal format as the emulator reads it: the component counts as
// the formats they stand for where the driver has no such counts, and the
// sized formats it keeps as their unsized ones.
GLint normalizedInternal(const ZorvelContext& ctx, GLint internal) {
  if ((ctx.isCore() || ctx.isES2()) && (internal == 3 || internal == 4)) return internal == 3 ? GL_RGB : GL_RGBA;
  switch (internal) {
    case GL_DEPTH_COMPONENT24: return GL_DEPTH_COMPONENT;
    case GL_SRGB8: return GL_SRGB;
    case GL_SRGB8_ALPHA8: return GL_SRGB_ALPHA;
    case GL_SLUMINANCE8: return GL_SLUMINANCE;
    default: return internal;
  }
}

// The internal format a definition on ES 2.0 goes on with: the format its
// texture is held in, but for an intensity texture GL_INTENSITY, so that the
// fixed-function emulator below draws it as one (the filter hands the
// driver luminance-alpha).
GLint sentInternal(const Xfer::Held& defined, GLint held) {
  return defined.intensity ? GLint(GL_INTENSITY) : held;
}

// Storage fixed the texture's levels: GL refuses every definition of one
// (of any level, face, format or source), before anything is recorded or
// read, and leaves the texture as it was; sub-images and generated mipmaps
// stay allowed.
bool refusedForStorage(ZorvelContext* ctx, const Xfer::Texture& texture) {
  if (!texture.storage) return false;
  leaveTextureError(ctx, GL_INVALID_OPERATION);
  return true;
}

// A copy into the destination of the call in progress.
void copyImage(ZorvelContext* ctx, GLenum target, GLint level, GLenum internal, GLint x, GLint y, GLsizei width,
               GLsizei height, GLint border) {
  const Xfer::Destination& to = ctx->emuXfer->destination;
  switch (to.kind) {
    case Xfer::Destination::texture:
      return ownFunction<Slot::glCopyTextureImage2DEXT>(ctx)(to.name, target, level, internal, x, y, width, height,
                                                             border);
    case Xfer::Destination::unit:
      return ownFunction<Slot::glCopyMultiTexImage2DEXT>(ctx)(GL_TEXTURE0 + to.name, target, level, internal, x, y,
                                                              width, height, border);
    case Xfer::Destination::bound: break;
  }
  ownFunction<Slot::glCopyTexImage2D>(ctx)(target, level, internal, x, y, width, height, border);
}

}  // namespace

namespace {

// A proxy definition of an image held as `held` says: GL's errors for what
// no definition takes (a border past 1, a negative size, a level past the
// chain), else the proxy's level as it would be defined, or none where the
// texture would not fit. No driver call.
void DefineProxy(ZorvelContext* ctx, GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                 GLint border, const Xfer::Held& held, GLsizei compressedSize) {
  if (border < 0 || border > 1 || width < 0 || height < 0 || !Accepted::textureLevel(*ctx, target, level))
    return leaveTextureError(ctx, GL_INVALID_VALUE);
  Xfer& x = *ctx->emuXfer;
  const std::pair<GLenum, GLint> key{target, level};
  const GLint largest = target == GL_PROXY_TEXTURE_CUBE_MAP ? x.maxCubeMapTextureSize : x.maxTextureSize;
  if (!XferLevels::proxyFits(*ctx, largest, target, level, held, width, height, border)) {
    x.proxyLevels.erase(key);
    return;
  }
  x.proxyLevels[key] = XferLevels::levelOf(held, GLenum(internalformat), width, height, compressedSize);
}

// The internal format a definition's record keeps: the format the driver
// holds the texture in, but the application's where later uploads depend on
// it: an sRGB one the emulator decodes (every upload into it is decoded),
// and on ES 2.0 a compressed one held uncompressed (sub-images into it keep
// to its blocks; a compressed one is decoded from them, and must be of that
// format).
GLenum recordedInternal(const ZorvelContext& ctx, GLenum internal, GLenum held) {
  return decodesSRGB(ctx, internal) || (ctx.isES2() && heldBlocksOf(internal).width) ? internal : held;
}

// How a definition from pixels of a format and type goes to the driver (the
// internal format, format and type it is sent in), and what its record says.
struct Definition {
  Xfer::Held defined;
  GLint internal;
  GLenum format, type;
};

Definition definitionOf(const ZorvelContext& ctx, GLint internalformat, GLenum format, GLenum type) {
  const GLenum appFormat = format, appType = type;
  GLint internal = normalizedInternal(ctx, internalformat);
  if (type == GL_UNSIGNED_INT_8_8_8_8_REV || type == GL_UNSIGNED_INT_8_8_8_8) type = GL_UNSIGNED_BYTE;
  if (const PackedLayout* packed = packedLayoutOf(format, type)) format = packed->sentFormat, type = packed->sentType;
  if (format == GL_BGR) format = GL_RGB;
  format = readFormat(format);
  if (format == GL_BGRA) format = GL_RGBA;
  // On ES 2.0 the texture is defined in the format of its base internal
  // format, in bytes where the data is of other channels or of a type the
  // driver lacks, and the data converted to it; data of that format goes as
  // it is. A type the emulator cannot convert leaves the data's format.
  const GLenum base = ctx.isES2() ? driverFormatOf(GLenum(internal)) : 0;
  const bool intensity = base == GL_INTENSITY;
  const bool redGreen = base == GL_RG && !ctx.contextInfo->gl_ext_texture_rg;
  const GLenum driverFormat = base ? heldFormat(ctx, base) : 0;
  if (driverFormat && convertible(appFormat, appType)) {
    // Bytes the emulator rewrites come in bytes whatever their data, and
    // floats are kept only by a floating-point format (GL clamps them to
    // 0…1 in the others, as their conversion to bytes does).
    const bool takesType =
        (!componentBytes(type) || keepsFloats(ctx, internal, type)) && !rewritesBytes(ctx, GLenum(internal));
    if (intensity || driverFormat != format || !takesType) type = GL_UNSIGNED_BYTE;
    format = driverFormat;
  }
  type = driverPixelType(ctx, type);
  format = TargetFormat(ctx, GLenum(internal), format);
  if (depthFromFloats(ctx, format, type)) type = GL_UNSIGNED_INT;
  // A driver without sRGB textures gets a plain one, and the record keeps
  // the sRGB format, so that every upload into it is decoded (and an S3TC
  // one, whose blocks a sub-image into it is decoded from).
  const GLenum named = GLenum(internal);
  const bool sized = ctx.isES2() && keepsSizedFormat(ctx, GLenum(internal), format, type);
  if (ctx.isES2() && !sized) internal = GLint(format);
  Definition d{Xfer::Held(), internal, format, type};
  d.defined.internalFormat = recordedInternal(ctx, named, GLenum(internal));
  d.defined.sentFormat = ctx.isES2() ? format : 0;
  d.defined.sentType = ctx.isES2() ? type : 0;
  d.defined.sized = sized;
  d.defined.intensity = intensity && format == GL_LUMINANCE_ALPHA;
  d.defined.redGreen = redGreen && format == GL_LUMINANCE_ALPHA;
  return d;
}

// Defines the level without data, as the definition is sent, and records it
// as a definition of the internal format `asked`. No data is no offset into
// the application's unpack buffer: it is set aside meanwhile.
void defineLevel(ZorvelContext* ctx, const Definition& d, Xfer::Texture& texture, GLenum target, GLint level,
                 GLsizei width, GLsizei height, GLint border, GLenum asked) {
  {
    const BufferAside aside(ctx, GL_PIXEL_UNPACK_BUFFER, ctx->emuXfer->unpack.buffer);
    defineImage(ctx, target, level, sentInternal(d.defined, d.internal), width, height, border, d.format, d.type,
                nullptr);
  }
  recordLevel(*ctx->emuXfer, texture, target, level, width, height, border, d.defined, asked);
}

// The plan of pixels of that format and type as RGBA bytes, which the
// emulator encodes blocks from; false where it has none.
bool rgbaBytesPlan(const ZorvelContext& ctx, GLenum format, GLenum type, RowPlan& plan) {
  Xfer::Held rgba;
  rgba.internalFormat = rgba.sentFormat = GL_RGBA;
  rgba.sentType = GL_UNSIGNED_BYTE;
  plan = planOf(ctx, rgba, readFormat(format), type);
  return plan.sentFormat == GL_RGBA && plan.sentType == GL_UNSIGNED_BYTE && plan.sentBytes == 4 && plan.pixelBytes;
}

// Whether a definition from pixels of an S3TC format is held as blocks,
// which the emulator encodes: where the texture's other S3TC levels are
// held as blocks, so that the driver has them all in one format; only a
// level GL defines.
bool definedEncoded(const ZorvelContext& ctx, const Xfer::Texture& t, GLenum target, GLint level, GLint internal,
                    GLsizei width, GLsizei height, GLint border) {
  return ctx.isES2() && isS3TC(GLenum(internal)) && otherS3TCLevel(ctx, t, target, level, true) &&
         definesLevel(*ctx.emuXfer, target, level, width, height, border);
}

// Defines the level from the blocks of the pixels (none without them) and
// records it.
void defineEncoded(ZorvelContext* ctx, const RowPlan& plan, Xfer::Texture& texture, GLenum target, GLint level,
                   GLenum internal, GLsizei width, GLsizei height, GLint border, const void* pixels) {
  std::vector<std::uint8_t> blocks(s3tcImageBytes(internal, width, height));
  if (pixels && width > 0 && height > 0) {
    SourceRows rows;
    const std::size_t w = std::size_t(width);
    if (!locateRows(ctx->emuXfer->unpack, w, std::size_t(height), plan.pixelBytes, rows))
      return warnTooLarge(width, height);
    std::vector<std::uint8_t> texels(w * std::size_t(height) * 4);
    RowScratch scratch(plan, w);
    const std::uint8_t* src = static_cast<const std::uint8_t*>(pixels) + rows.first;
    for (std::size_t i = 0; i < std::size_t(height); ++i, src += rows.stride)
      convertRow(plan, src, &texels[i * w * 4], w, scratch);
    encodeS3TC(internal, texels.data(), width, height, blocks.data());
  }
  defineCompressedImage(ctx, target, level, internal, width, height, border, GLsizei(blocks.size()),
                        pixels ? blocks.data() : nullptr);
  recordLevel(*ctx->emuXfer, texture, target, level, width, height, border, compressedHeld(internal, 0), internal,
              GLsizei(blocks.size()));
}

// Defines the level from the pixels (the application's, or the emulator's
// copy of a buffer's), as the definition is held: encoded into blocks
// (`encoding`: how the pixels become RGBA bytes), or defined and given the
// pixels as its sub-image. The other levels follow a change of level 0.
void defineFromPixels(ZorvelContext* ctx, const Definition& d, const RowPlan* encoding, Xfer::Texture& texture,
                      GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,
                      GLenum format, GLenum type, const void* pixels) {
  const Xfer& x = *ctx->emuXfer;
  if (encoding) {
    defineEncoded(ctx, *encoding, texture, target, level, GLenum(internalformat), width, height, border, pixels);
  } else {
    defineLevel(ctx, d, texture, target, level, width, height, border, GLenum(internalformat));
    // A definition beyond the largest texture was refused whole.
    const bool beyondLargest = x.maxTextureSize && (width > x.maxTextureSize || height > x.maxTextureSize);
    if (width < 0 || height < 0 || beyondLargest) return;
    if (pixels || x.unpack.buffer) SubImage2D(ctx, target, texture, level, 0, 0, width, height, format, type, pixels);
  }
  if (level == 0) levelZeroChanged(ctx, target, texture);
}

}  // namespace

void Xfer::TexImage2D(ZorvelContext* ctx, GLenum target, GLint level, GLint internalformat, GLsizei width,
                      GLsizei height, GLint border, GLenum format, GLenum type, const void* pixels) {
  if (Logging::enableInternal)
    trace(ZORVEL_HERE, "Zorvel::Xfer::TexImage2D",
          boost::print::print_string("ctx=", static_cast<const void*>(ctx), " target=", name(target), " level=", level,
                                     " internalFormat=", name(GLenum(internalformat))));
  type = readType(type);
  const Definition d = definitionOf(*ctx, internalformat, format, type);
  // A proxy is judged here: the driver has none.
  if (ctx->isES2() && Accepted::proxyTarget(target))
    return DefineProxy(ctx, target, level, internalformat, width, height, border, d.defined, 0);
  const std::lock_guard<std::mutex> held(lock());
  Texture& texture = record(target);
  if (refusedForStorage(ctx, texture)) return;
  // With an unpack buffer bound, a definition GL refuses for it is refused
  // before anything is defined, and one whose pixels the emulator converts
  // (or encodes) is given the buffer's bytes it reads.
  if (pixelsRefusedByUnpackBuffer(ctx, unpack, pixels, width, height, format, type)) return;
  const bool fromBuffer = unpack.buffer != 0;
  RowPlan encoding;
  const bool encodes = definedEncoded(*ctx, texture, target, level, internalformat, width, height, border) &&
                       rgbaBytesPlan(*ctx, format, type, encoding);
  const GLenum plainFormat = readFormat(format);
  if (fromBuffer && (encodes || depthFromFloats(*ctx, format, type) ||
                     readsRows(*ctx, uploadPlanOf(*ctx, d.defined, plainFormat, type), 0, 0, width, height))) {
    return uploadFromUnpackBuffer(
        ctx, unpack, pixels, imageBytes(unpack, width, height, plainFormat, type),
        [&] { refuseFromBuffer(ctx, format, type); },
        [&](const void* copy) {
          defineFromPixels(ctx, d, encodes ? &encoding : nullptr, texture, target, level, internalformat, width,
                           height, border, format, type, copy);
        });
  }
  defineFromPixels(ctx, d, encodes ? &encoding : nullptr, texture, target, level, internalformat, width, height,
                   border, format, type, pixels);
}

void Xfer::TexSubImage2D(ZorvelContext* ctx, GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                         GLsizei height, GLenum format, GLenum type, const void* pixels) {
  type = readType(type);
  const std::lock_guard<std::mutex> held(lock());
  Texture& texture = record(target);
  if (Logging::enableInternal)
    trace(ZORVEL_HERE, "Zorvel::Xfer::TexSubImage2D",
          boost::print::print_string("target=", name(target), " level=", level, " internalFormat=",
                                     name(heldOf(texture, target, level).internalFormat), " format=", name(format)));
  if (pixelsRefusedByUnpackBuffer(ctx, unpack, pixels, width, height, format, type)) return;
  SubImage2D(ctx, target, texture, level, xoffset, yoffset, width, height, format, type, pixels);
  if (level == 0) levelZeroChanged(ctx, target, texture);
}

namespace {

// Decodes the blocks of a region of an S3TC format and uploads its texels at
// the offset into the level of a texture the emulator holds uncompressed, as
// RGBA bytes are uploaded into it.
void uploadDecoded(ZorvelContext* ctx, const Xfer::Held& t, GLenum target, GLint level, GLint xoffset,
                   GLint yoffset, GLsizei width, GLsizei height, GLenum format, const void* data) {
  std::vector<std::uint8_t> texels(std::size_t(width) * std::size_t(height) * 4);
  decodeS3TC(format, static_cast<const std::uint8_t*>(data), width, height, texels.data());
  sendRows(ctx, rgbaPlanOf(*ctx, t), target, level, xoffset, yoffset, width, height, texels.data(),
           std::size_t(width) * 4);
}

// Whether a compressed definition is held decoded, in the bytes of its base
// format, as a definition from pixels is: an S3TC level 0 of a 2D texture
// or cube-map face while GL_GENERATE_MIPMAP is on, since the driver
// generates no levels from blocks, and an S3TC level of a texture whose
// other S3TC levels are held decoded, so that the driver has them all in
// one format. Only a level GL defines, from all of its blocks (in the
// application's memory, or in a bound unpack buffer, which is read); any
// other goes on as blocks.
bool definedDecoded(const ZorvelContext& ctx, const Xfer::Texture& t, GLenum target, GLint level,
                    GLenum internalformat, GLsizei width, GLsizei height, GLint border, GLsizei imageSize,
                    const void* data) {
  if (!ctx.isES2() || (!data && !ctx.emuXfer->unpack.buffer) || !isS3TC(internalformat)) return false;
  const bool generates = t.generateMipmap && level == 0 && (target == GL_TEXTURE_2D || Accepted::cubeMapFace(target));
  if (!generates && !otherS3TCLevel(ctx, t, target, level, false)) return false;
  return definesLevel(*ctx.emuXfer, target, level, width, height, border) && imageSize >= 0 &&
         std::size_t(imageSize) == s3tcImageBytes(internalformat, width, height);
}

// Defines the level as a definition from pixels of its format, its blocks
// decoded into it (those of a bound unpack buffer read from it first).
void defineDecoded(ZorvelContext* ctx, Xfer::Texture& texture, GLenum target, GLint level, GLenum internalformat,
                   GLsizei width, GLsizei height, GLint border, GLsizei imageSize, const void* data) {
  Xfer& x = *ctx->emuXfer;
  if (x.unpack.buffer) {
    return uploadFromUnpackBuffer(ctx, x.unpack, data, std::size_t(imageSize), [] {}, [&](const void* copy) {
      defineDecoded(ctx, texture, target, level, internalformat, width, height, border, imageSize, copy);
    });
  }
  defineLevel(ctx, definitionOf(*ctx, GLint(internalformat), GL_RGBA, GL_UNSIGNED_BYTE), texture, target, level,
              width, height, border, internalformat);
  uploadDecoded(ctx, heldOf(texture, target, level), target, level, 0, 0, width, height, internalformat, data);
  if (level == 0) levelZeroChanged(ctx, target, texture);
}

// Four opaque white RGBA pixels: the smaller levels of a 4 × 4 image whose
// compressed data the driver cannot take.
const std::uint8_t kWhite[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

}  // namespace

namespace {

// Whether an ES 2.0 driver takes blocks of the format, by the list of
// compressed formats it gives; S3TC, which the emulator decodes where the
// driver lacks it, is judged apart. ETC2 and EAC are ES 3.0's: an ES 2.0
// context takes none of them, though Mesa's lists them.
bool driverTakesBlocks(ZorvelContext* ctx, GLenum format) {
  if (!ctx->isES2() || isS3TC(format)) return true;
  if (format >= GL_COMPRESSED_R11_EAC && format <= GL_COMPRESSED_SRGB8_ALPHA8_ETC2_EAC) return false;
  Xfer& x = *ctx->emuXfer;
  if (!x.driverBlockFormatsAsked) {
    GLint count = 0;
    ownFunction<Slot::glGetIntegerv>(ctx)(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &count);
    x.driverBlockFormats.assign(std::size_t(count > 0 ? count : 0), 0);
    if (count > 0) ownFunction<Slot::glGetIntegerv>(ctx)(GL_COMPRESSED_TEXTURE_FORMATS, x.driverBlockFormats.data());
    x.driverBlockFormatsAsked = true;
  }
  for (GLint taken : x.driverBlockFormats)
    if (GLenum(taken) == format) return true;
  return false;
}

// Blocks of a format GL takes and the driver lacks (RGTC, BPTC, … on an ES
// 2.0 driver): refused as the driver refuses them, before anything is
// recorded, so that the texture keeps the levels the driver holds.
void refuseBlocksTheDriverLacks(ZorvelContext* ctx, GLenum format) {
  if (Logging::enableWarning)
    warn(ZORVEL_HERE, boost::print::print_string("Zorvel does not support ", name(format),
                                                 " blocks, which the driver lacks - skipping."));
  leaveError(ctx, GL_INVALID_ENUM);
}

}  // namespace

void Xfer::CompressedTexImage2D(ZorvelContext* ctx, GLenum target, GLint level, GLenum internalformat, GLsizei width,
                                GLsizei height, GLint border, GLsizei imageSize, const void* data) {
  if (Logging::enableInternal)
    trace(ZORVEL_HERE, "Zorvel::Xfer::CompressedTexImage2D",
          boost::print::print_string("target=", name(target), " level=", level, " format=", name(internalformat)));
  if (ctx->isES2() && Accepted::proxyTarget(target)) {
    // Held as its blocks, or decoded into RGBA bytes where the driver lacks them.
    const Held blocks = compressedHeld(internalformat, ShouldDecompress(ctx, internalformat) ? GL_RGBA : 0);
    return DefineProxy(ctx, target, level, GLint(internalformat), width, height, border, blocks, imageSize);
  }
  const std::lock_guard<std::mutex> held(lock());
  Texture& texture = record(target);
  if (refusedForStorage(ctx, texture)) return;
  if (blocksRefusedByUnpackBuffer(ctx, unpack, data, imageSize)) return;
  if (!driverTakesBlocks(ctx, internalformat)) return refuseBlocksTheDriverLacks(ctx, internalformat);
  if (definedDecoded(*ctx, texture, target, level, internalformat, width, height, border, imageSize, data)) {
    // Blocks in a buffer the driver cannot read back go on as blocks, as
    // the warning says.
    if (!unpack.buffer || readsBuffersBack(*ctx))
      return defineDecoded(ctx, texture, target, level, internalformat, width, height, border, imageSize, data);
    if (Logging::enableWarning)
      warn(ZORVEL_HERE, boost::print::print_string("Zorvel does not support ", name(internalformat),
                                                   " data from a pixel-unpack buffer held uncompressed without "
                                                   "GL_EXT_map_buffer_range - defining it as blocks."));
  }
  if (!ShouldDecompress(ctx, internalformat)) {
    recordLevel(*this, texture, target, level, width, height, border, compressedHeld(internalformat, 0),
                internalformat, imageSize);
    defineCompressedImage(ctx, target, level, internalformat, width, height, border, imageSize, data);
    if (level == 0) levelZeroChanged(ctx, target, texture);
    return;
  }
  if (Logging::enableInternal) trace(ZORVEL_HERE, "Zorvel::Xfer::CompressedTexImage2D", "decompressing texture data");
  // The level is defined uncompressed, so that the texture is complete; its
  // blocks cannot be decoded here and are refused.
  const bool srgb = isSRGB(internalformat);
  const GLenum sentFormat = TargetFormat(*ctx, srgb ? GL_SRGB_ALPHA : GL_RGBA, GL_RGBA);
  const GLint internal = ctx->isES2() ? GLint(sentFormat) : GLint(srgb ? GL_SRGB_ALPHA : GL_RGBA);
  {
    // The levels come from no data and from the emulator's own pixels, never
    // from an offset into the application's unpack buffer.
    const BufferAside aside(ctx, GL_PIXEL_UNPACK_BUFFER, unpack.buffer);
    defineImage(ctx, target, level, internal, width, height, border, sentFormat, GL_UNSIGNED_BYTE, nullptr);
    if (width == 4 && height == 4) {
      defineImage(ctx, target, level + 1, internal, 2, 2, border, sentFormat, GL_UNSIGNED_BYTE, kWhite);
      defineImage(ctx, target, level + 2, internal, 1, 1, border, sentFormat, GL_UNSIGNED_BYTE, kWhite);
    }
  }
  const Held decoded = compressedHeld(internalformat, ctx->isES2() ? sentFormat : 0);
  recordLevel(*this, texture, target, level, width, height, border, decoded, internalformat);
  if (width == 4 && height == 4) {
    recordLevel(*this, texture, target, level + 1, 2, 2, border, decoded, internalformat);
    recordLevel(*this, texture, target, level + 2, 1, 1, border, decoded, internalformat);
  }
  // Without data (and no buffer to read it from) the level stays undefined.
  if (imageSize != 0 && (data || unpack.buffer))
    CompressedSubImage2D(ctx, target, level, GLint(internalformat), 0, 0, width, height, internalformat, imageSize,
                         data);
  if (level == 0) levelZeroChanged(ctx, target, texture);
}

namespace {

// A compressed region of a level of a texture held uncompressed: judged as
// GL judges it, then its blocks decoded and uploaded as the texels they
// hold, converted to the texture's channels as an upload of them is. Blocks
// in a pixel-unpack buffer, which the driver cannot read back, and blocks of
// a format the emulator cannot decode (any but S3TC) are refused. A level
// the emulator did not see defined goes to the driver as it came.
void decodedSubImage(ZorvelContext* ctx, const Xfer::Texture& t, GLenum target, GLint level, GLint xoffset,
                     GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLsizei imageSize,
                     const void* data) {
  const Xfer::Size* size = levelSize(t, target, level);
  if (!size) return uploadCompressedImage(ctx, target, level, xoffset, yoffset, width, height, format, imageSize, data);
  const GLenum error = compressedRegionError(*size, xoffset, yoffset, width, height, format, imageSize);
  if (error) return leaveError(ctx, error);
  if (!isS3TC(format)) {
    if (Logging::enableWarning)
      warn(ZORVEL_HERE, boost::print::print_string("Zorvel does not support ", name(format),
                                                   " blocks into a texture it holds uncompressed - skipping."));
    return leaveTextureError(ctx, GL_INVALID_OPERATION);
  }
  Xfer& x = *ctx->emuXfer;
  if (x.unpack.buffer) {
    return uploadFromUnpackBuffer(
        ctx, x.unpack, data, std::size_t(imageSize), [&] { refuseBlocksFromBuffer(ctx, format); },
        [&](const void* copy) {
          decodedSubImage(ctx, t, target, level, xoffset, yoffset, width, height, format, imageSize, copy);
        });
  }
  if (data && width > 0 && height > 0)
    uploadDecoded(ctx, size->held, target, level, xoffset, yoffset, width, height, format, data);
}

}  // namespace

void Xfer::CompressedTexSubImage2D(ZorvelContext* ctx, GLenum target, GLint level, GLint xoffset, GLint yoffset,
                                   GLsizei width, GLsizei height, GLenum format, GLsizei imageSize, const void* data) {
  const std::lock_guard<std::mutex> held(lock());
  Texture& texture = record(target);
  if (blocksRefusedByUnpackBuffer(ctx, unpack, data, imageSize)) return;
  if (heldUncompressed(*ctx, texture, target, level)) {
    decodedSubImage(ctx, texture, target, level, xoffset, yoffset, width, height, format, imageSize, data);
    if (level == 0) levelZeroChanged(ctx, target, texture);
    return;
  }
  const GLenum recorded = heldOf(texture, target, level).internalFormat;
  if (Logging::enableInternal)
    trace(ZORVEL_HERE, "Zorvel::Xfer::CompressedTexSubImage2D",
          boost::print::print_string("target=", name(target), " level=", level, " format=", name(format),
                                     " iformat=", name(recorded)));
  // The recorded internal format stands in for the application's, except
  // for a level defined where the emulator did not see it.
  const GLenum sent = recorded ? recorded : format;
  CompressedSubImage2D(ctx, target, level, GLint(sent), xoffset, yoffset, width, height, sent, imageSize, data);
  if (level == 0) levelZeroChanged(ctx, target, texture);
}

namespace {

// What a copy of that internal format defines, as a definition of it
// records it: on ES 2.0 a texture held in the format of its base internal
// format (an internal format the table does not know goes on as it came,
// known only where it names its channels).
Xfer::Held copyDefinition(const ZorvelContext& ctx, GLenum internalformat) {
  Xfer::Held t;
  t.internalFormat = internalformat;
  if (!ctx.isES2()) return t;
  const GLenum internal = GLenum(normalizedInternal(ctx, GLint(internalformat)));
  const GLenum base = driverFormatOf(internal);
  t.sentFormat = base ? TargetFormat(ctx, internal, heldFormat(ctx, base))
                      : channelsOf(internalformat).count ? internalformat : 0;
  // Bytes, which the driver's copies and the emulator's read-backs hold.
  t.sentType = t.sentFormat ? GLenum(GL_UNSIGNED_BYTE) : 0;
  if (!base) return t;
  t.internalFormat = recordedInternal(ctx, internal, t.sentFormat);
  t.intensity = base == GL_INTENSITY;
  t.redGreen = base == GL_RG && !ctx.contextInfo->gl_ext_texture_rg;
  return t;
}

// Whether the driver cannot copy into the texture as GL copies: an
// intensity one takes red as its alpha, a red-green one held as
// luminance-alpha green, an ES 2.0 driver copies into none of red or
// red-green format, and one whose bytes the emulator rewrites (decoded from
// sRGB, or of one bit of alpha) would keep the framebuffer's values as they
// are.
bool copiedByReadingBack(const ZorvelContext& ctx, const Xfer::Held& t) {
  return t.intensity || t.redGreen || t.sentFormat == GL_RED || t.sentFormat == GL_RG ||
         rewritesBytes(ctx, t.internalFormat);
}

// Whether the copy asks for alpha the read framebuffer lacks: ES 2.0 copies
// only the channels the framebuffer has, where GL gives alpha 1.
bool alphaFromNone(ZorvelContext* ctx, const Xfer::Held& t) {
  const GLenum f = t.sentFormat;
  if (!ctx->isES2() || t.intensity || t.redGreen || (f != GL_RGBA && f != GL_ALPHA && f != GL_LUMINANCE_ALPHA))
    return false;
  GLint alphaBits = 0;
  ownFunction<Slot::glGetIntegerv>(ctx)(GL_ALPHA_BITS, &alphaBits);
  return alphaBits == 0;
}

// Whether a copy of a size GL takes defines its level, judged by GL's rules
// before the call: on ES 2.0 from a framebuffer not known incomplete (a
// driver that cannot tell answers 0), into a format a texture is held in
// (the driver copies into none of the others); a copy that defines nothing
// is passed on unrecorded, for the driver's error.
bool copyDefinesLevel(ZorvelContext* ctx, const Xfer::Held& defined) {
  if (!ctx->isES2()) return true;
  if (!defined.sentFormat) return false;
  const GLenum status = ownFunction<Slot::glCheckFramebufferStatus>(ctx)(GL_FRAMEBUFFER);
  return status == 0 || status == GL_FRAMEBUFFER_COMPLETE;
}

void copySubImage(ZorvelContext* ctx, GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,
                  GLsizei width, GLsizei height) {
  const Xfer::Destination& to = ctx->emuXfer->destination;
  switch (to.kind) {
    case Xfer::Destination::texture:
      return ownFunction<Slot::glCopyTextureSubImage2DEXT>(ctx)(to.name, target, level, xoffset, yoffset, x, y, width,
                                                                height);
    case Xfer::Destination::unit:
      return ownFunction<Slot::glCopyMultiTexSubImage2DEXT>(ctx)(GL_TEXTURE0 + to.name, target, level, xoffset,
                                                                 yoffset, x, y, width, height);
    case Xfer::Destination::bound: break;
  }
  ownFunction<Slot::glCopyTexSubImage2D>(ctx)(target, level, xoffset, yoffset, x, y, width, height);
}

GLint driverInteger(ZorvelContext* ctx, GLenum pname, GLint fallback) {
  GLint value = fallback;
  ownFunction<Slot::glGetIntegerv>(ctx)(pname, &value);
  return value;
}

// Reads a region of the framebuffer back as RGBA bytes, where the driver's
// pack state (the application's, left as it is) puts them in `bytes`. A copy
// never writes the pack buffer: one the application has bound is unbound
// meanwhile.
void readRegion(ZorvelContext* ctx, GLint x, GLint y, GLsizei width, GLsizei height, std::vector<std::uint8_t>& bytes,
                SourceRows& rows) {
  const std::size_t alignment = std::size_t(driverInteger(ctx, GL_PACK_ALIGNMENT, 4));
  std::size_t rowPixels = std::size_t(width), skipRows = 0, skipPixels = 0;
  if (ctx->contextInfo->gl_nv_pack_subimage) {
    const GLint rowLength = driverInteger(ctx, GL_PACK_ROW_LENGTH, 0);
    if (rowLength > 0) rowPixels = std::size_t(rowLength);
    skipRows = std::size_t(driverInteger(ctx, GL_PACK_SKIP_ROWS, 0));
    skipPixels = std::size_t(driverInteger(ctx, GL_PACK_SKIP_PIXELS, 0));
  }
  rows.stride = roundedUp(rowPixels * 4, alignment ? alignment : 1);
  rows.first = skipRows * rows.stride + skipPixels * 4;
  bytes.assign(rows.first + std::size_t(height - 1) * rows.stride + std::size_t(width) * 4, 0);
  const BufferAside aside(ctx, GL_PIXEL_PACK_BUFFER, ctx->emuXfer->packBuffer);
  ownFunction<Slot::glReadPixels>(ctx)(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
}

// A copy of a region of the framebuffer the driver cannot make in the
// texture's channels: read back and sent converted to them (and decoded
// from sRGB), as a converted upload is, at the offset into the level (while
// the caller keeps the application's unpack buffer aside: a copy reads
// none).
void copyByReadingBack(ZorvelContext* ctx, const Xfer::Held& t, GLenum target, GLint level, GLint xoffset,
                       GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height) {
  if (width <= 0 || height <= 0) return;
  std::vector<std::uint8_t> bytes;
  SourceRows rows;
  readRegion(ctx, x, y, width, height, bytes, rows);
  sendRows(ctx, rgbaPlanOf(*ctx, t), target, level, xoffset, yoffset, width, height, bytes.data() + rows.first,
           rows.stride);
}

}  // namespace

// A copy is recorded as a definition of its internal format is, where GL
// defines the level by it. On ES 2.0 it goes to the driver in the format the
// texture is held in; one the driver would fill from other channels than GL
// does, or leave undecoded from sRGB, or would refuse for lacking alpha, is
// read back and uploaded instead.
// The other levels are generated after a change of level 0.
void Xfer::CopyTexImage2D(ZorvelContext* ctx, GLenum target, GLint level, GLenum internalformat, GLint x, GLint y,
                          GLsizei width, GLsizei height, GLint border) {
  const std::lock_guard<std::mutex> held(lock());
  Texture& texture = record(target);
  if (refusedForStorage(ctx, texture)) return;
  const Held defined = copyDefinition(*ctx, internalformat);
  const GLenum sent = defined.sentFormat ? defined.sentFormat : internalformat;
  const bool readBack = copiedByReadingBack(*ctx, defined) || alphaFromNone(ctx, defined);
  // A level no copy defines (too large, a border, a face that is not
  // square) is GL's GL_INVALID_VALUE, and the level stays as it was; a
  // driver handed a format it lacks would judge the format first.
  if (!definesLevel(*this, target, level, width, height, border)) {
    if (readBack) return leaveTextureError(ctx, GL_INVALID_VALUE);
    return copyImage(ctx, target, level, sent, x, y, width, height, border);
  }
  if (!copyDefinesLevel(ctx, defined)) return copyImage(ctx, target, level, sent, x, y, width, height, border);
  if (readBack) {
    const BufferAside aside(ctx, GL_PIXEL_UNPACK_BUFFER, unpack.buffer);
    defineImage(ctx, target, level, sentInternal(defined, GLint(sent)), width, height, border, sent, GL_UNSIGNED_BYTE,
                nullptr);
    copyByReadingBack(ctx, defined, target, level, 0, 0, x, y, width, height);
  } else {
    copyImage(ctx, target, level, sent, x, y, width, height, border);
  }
  recordLevel(*this, texture, target, level, width, height, border, defined, internalformat);
  if (level == 0) levelZeroChanged(ctx, target, texture);
}

void Xfer::CopyTexSubImage2D(ZorvelContext* ctx, GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x,
                             GLint y, GLsizei width, GLsizei height) {
  const std::lock_guard<std::mutex> held(lock());
  Texture& texture = record(target);
  // A region GL refuses goes to the driver, which refuses it.
  const Size* size = levelSize(texture, target, level);
  if (size && copiedByReadingBack(*ctx, size->held) && !pastLevel(*size, xoffset, yoffset, width, height)) {
    const BufferAside aside(ctx, GL_PIXEL_UNPACK_BUFFER, unpack.buffer);
    copyByReadingBack(ctx, size->held, target, level, xoffset, yoffset, x, y, width, height);
  } else {
    copySubImage(ctx, target, level, xoffset, yoffset, x, y, width, height);
  }
  if (level == 0) levelZeroChanged(ctx, target, texture);
}

// ---- GL_GENERATE_MIPMAP ----

namespace {

// The targets whose textures have mipmaps an ES 2.0 driver generates.
bool mipmapTarget(GLenum target) { return target == GL_TEXTURE_2D || target == GL_TEXTURE_CUBE_MAP; }

// Whether the emulator keeps the parameter: whether a texture generates its
// mipmaps, on ES 2.0.
bool keptParameter(const ZorvelContext& ctx, GLenum target, GLenum pname) {
  return ctx.isES2() && pname == GL_GENERATE_MIPMAP && mipmapTarget(target);
}

}  // namespace

template <class T>
bool Xfer::TexParameter(ZorvelContext* ctx, GLenum target, GLenum pname, T param) {
  if (!keptParameter(*ctx, target, pname)) return false;
  const std::lock_guard<std::mutex> held(lock());
  record(target).generateMipmap = param != T(0);
  return true;
}

// Only the value of the parameter kept is read: GL reads none of a target
// or a pname it refuses.
template <class T>
bool Xfer::TexParameterv(ZorvelContext* ctx, GLenum target, GLenum pname, const T* params) {
  return params && keptParameter(*ctx, target, pname) && TexParameter(ctx, target, pname, params[0]);
}

template <class T>
bool Xfer::GetTexParameterv(ZorvelContext* ctx, GLenum target, GLenum pname, T* params) {
  if (!keptParameter(*ctx, target, pname)) return false;
  const std::lock_guard<std::mutex> held(lock());
  if (params) params[0] = record(target).generateMipmap ? T(1) : T(0);
  return true;
}

namespace {

// A unit a named call gives, as an index; false for one the unit check refuses.
bool unitIndex(GLenum texunit, GLuint& index) {
  if (!validTextureEnum(texunit)) return false;
  index = texunit - GL_TEXTURE0;
  return true;
}

}  // namespace

template <class T>
bool Xfer::TextureParameter(ZorvelContext* ctx, GLuint texture, GLenum target, GLenum pname, T param) {
  Toward to(*this, Destination::texture, texture);
  return TexParameter(ctx, target, pname, param);
}

template <class T>
bool Xfer::TextureParameterv(ZorvelContext* ctx, GLuint texture, GLenum target, GLenum pname, const T* params) {
  Toward to(*this, Destination::texture, texture);
  return TexParameterv(ctx, target, pname, params);
}

template <class T>
bool Xfer::GetTextureParameterv(ZorvelContext* ctx, GLuint texture, GLenum target, GLenum pname, T* params) {
  Toward to(*this, Destination::texture, texture);
  return GetTexParameterv(ctx, target, pname, params);
}

// A unit the check refuses goes on, for the layers below to report.
template <class T>
bool Xfer::MultiTexParameter(ZorvelContext* ctx, GLenum texunit, GLenum target, GLenum pname, T param) {
  GLuint unit = 0;
  if (!unitIndex(texunit, unit)) return false;
  Toward to(*this, Destination::unit, unit);
  return TexParameter(ctx, target, pname, param);
}

template <class T>
bool Xfer::MultiTexParameterv(ZorvelContext* ctx, GLenum texunit, GLenum target, GLenum pname, const T* params) {
  GLuint unit = 0;
  if (!unitIndex(texunit, unit)) return false;
  Toward to(*this, Destination::unit, unit);
  return TexParameterv(ctx, target, pname, params);
}

template <class T>
bool Xfer::GetMultiTexParameterv(ZorvelContext* ctx, GLenum texunit, GLenum target, GLenum pname, T* params) {
  GLuint unit = 0;
  if (!unitIndex(texunit, unit)) return false;
  Toward to(*this, Destination::unit, unit);
  return GetTexParameterv(ctx, target, pname, params);
}

// On ES 2.0 every level query is answered here: a proxy's from this
// context's proxies, a level of a 2D texture or a cube-map face from the
// texture's record (of the destination: the active unit's binding, or the
// texture or unit a named call gives); the layer holds no other image.
template <class T>
bool Xfer::GetTexLevelParameterv(ZorvelContext* ctx, GLenum target, GLint level, GLenum pname, T* params) {
  if (!ctx->isES2()) return false;
  if (Accepted::proxyTarget(target)) {
    const auto found = proxyLevels.find({target, level});
    XferLevels::answer(ctx, found == proxyLevels.end() ? nullptr : &found->second, true, pname, params);
    return true;
  }
  const std::lock_guard<std::mutex> held(lock());
  const Size* defined = nullptr;
  if (target == GL_TEXTURE_2D || Accepted::cubeMapFace(target)) {
    const Texture& t = record(target);
    const auto found = t.levels.find({target, level});
    if (found != t.levels.end()) defined = &found->second;
  }
  XferLevels::answer(ctx, defined, false, pname, params);
  return true;
}

template bool Xfer::GetTexLevelParameterv<GLint>(ZorvelContext*, GLenum, GLint, GLenum, GLint*);
template bool Xfer::GetTexLevelParameterv<GLfloat>(ZorvelContext*, GLenum, GLint, GLenum, GLfloat*);

template <class T>
bool Xfer::GetTextureLevelParameterv(ZorvelContext* ctx, GLuint texture, GLenum target, GLint level, GLenum pname,
                                     T* params) {
  Toward to(*this, Destination::texture, texture);
  return GetTexLevelParameterv(ctx, target, level, pname, params);
}

template <class T>
bool Xfer::GetMultiTexLevelParameterv(ZorvelContext* ctx, GLenum texunit, GLenum target, GLint level, GLenum pname,
                                      T* params) {
  GLuint unit = 0;
  if (!unitIndex(texunit, unit)) return false;
  Toward to(*this, Destination::unit, unit);
  return GetTexLevelParameterv(ctx, target, level, pname, params);
}

template bool Xfer::GetTextureLevelParameterv<GLint>(ZorvelContext*, GLuint, GLenum, GLint, GLenum, GLint*);
template bool Xfer::GetTextureLevelParameterv<GLfloat>(ZorvelContext*, GLuint, GLenum, GLint, GLenum, GLfloat*);
template bool Xfer::GetMultiTexLevelParameterv<GLint>(ZorvelContext*, GLenum, GLenum, GLint, GLenum, GLint*);
template bool Xfer::GetMultiTexLevelParameterv<GLfloat>(ZorvelContext*, GLenum, GLenum, GLint, GLenum, GLfloat*);
template bool Xfer::TexParameter<GLint>(ZorvelContext*, GLenum, GLenum, GLint);
template bool Xfer::TexParameter<GLfloat>(ZorvelContext*, GLenum, GLenum, GLfloat);
template bool Xfer::TexParameterv<GLint>(ZorvelContext*, GLenum, GLenum, const GLint*);
template bool Xfer::TexParameterv<GLfloat>(ZorvelContext*, GLenum, GLenum, const GLfloat*);
template bool Xfer::GetTexParameterv<GLint>(ZorvelContext*, GLenum, GLenum, GLint*);
template bool Xfer::GetTexParameterv<GLfloat>(ZorvelContext*, GLenum, GLenum, GLfloat*);
template bool Xfer::TextureParameter<GLint>(ZorvelContext*, GLuint, GLenum, GLenum, GLint);
template bool Xfer::TextureParameter<GLfloat>(ZorvelContext*, GLuint, GLenum, GLenum, GLfloat);
template bool Xfer::TextureParameterv<GLint>(ZorvelContext*, GLuint, GLenum, GLenum, const GLint*);
template bool Xfer::TextureParameterv<GLfloat>(ZorvelContext*, GLuint, GLenum, GLenum, const GLfloat*);
template bool Xfer::GetTextureParameterv<GLint>(ZorvelContext*, GLuint, GLenum, GLenum, GLint*);
template bool Xfer::GetTextureParameterv<GLfloat>(ZorvelContext*, GLuint, GLenum, GLenum, GLfloat*);
template bool Xfer::MultiTexParameter<GLint>(ZorvelContext*, GLenum, GLenum, GLenum, GLint);
template bool Xfer::MultiTexParameter<GLfloat>(ZorvelContext*, GLenum, GLenum, GLenum, GLfloat);
template bool Xfer::MultiTexParameterv<GLint>(ZorvelContext*, GLenum, GLenum, GLenum, const GLint*);
template bool Xfer::MultiTexParameterv<GLfloat>(ZorvelContext*, GLenum, GLenum, GLenum, const GLfloat*);
template bool Xfer::GetMultiTexParameterv<GLint>(ZorvelContext*, GLenum, GLenum, GLenum, GLint*);
template bool Xfer::GetMultiTexParameterv<GLfloat>(ZorvelContext*, GLenum, GLenum, GLenum, GLfloat*);

// ---- levels the emulator does not define ----

namespace {

GLsizei fullChain(GLsizei size) {
  GLsizei levels = 1;
  for (; size > 1; size /= 2) ++levels;
  return levels;
}

// Whether GL gives the texture that storage: a 2D texture or cube map (of
// square faces) other than the default one and without storage yet, a sized
// format, sizes from 1 to the largest texture and from one level to the
// full chain.
bool storageDefines(const Xfer& x, GLuint texture, const Xfer::Texture& t, GLenum target, GLsizei levels,
                    GLenum internalformat, GLsizei width, GLsizei height) {
  if (texture == 0 || t.storage || unsizedFormat(internalformat)) return false;
  if (width < 1 || height < 1 || (target == GL_TEXTURE_CUBE_MAP && width != height)) return false;
  const GLsizei largest = x.maxTextureSize;
  if (largest && (width > largest || height > largest)) return false;
  return levels >= 1 && levels <= fullChain(width > height ? width : height);
}

}  // namespace

// The levels storage defines are recorded as the definitions the storage
// emulator makes of them (in the format and type the table gives), with the
// internal format the uploads are converted for.
void Xfer::TexStorage2D(ZorvelContext* ctx, GLenum target, GLsizei levels, GLenum internalformat, GLsizei width,
                        GLsizei height) {
  if (!mipmapTarget(target)) return;
  const std::lock_guard<std::mutex> held(lock());
  Texture& t = record(target);
  if (!storageDefines(*this, destinationTexture(target), t, target, levels, internalformat, width, height)) return;
  const StorageLevels defined = storageLevelsOf(*ctx, internalformat);
  const bool es2 = ctx->isES2();
  Held stored;
  stored.internalFormat = internalformat;
  stored.sentFormat = es2 ? defined.format : 0;
  stored.sentType = es2 ? defined.type : 0;
  stored.intensity = defined.intensity;
  stored.redGreen = defined.redGreen;
  t.storage = true;
  forEachImage(target, [&](GLenum image) {
    Size size = XferLevels::levelOf(stored, internalformat, width, height, 0);
    for (GLint level = 0; level < levels; ++level, size = halved(size)) t.levels[{image, level}] = size;
  });
}

// What the driver generates: the levels below level 0 of a texture it
// generates them for, a cube map only with all six faces of one size and format.
void Xfer::GenerateMipmap(ZorvelContext* ctx, GLenum target) {
  if (!mipmapTarget(target)) return;
  const std::lock_guard<std::mutex> held(lock());
  Texture& t = record(target);
  const Xfer::Size* base = generationBase(t, target);
  if (!base || !driverGenerates(*ctx, *base)) return;
  recordGeneratedLevels(t, target);
}

// ---- the named forms ----

void Xfer::TextureImage2D(ZorvelContext* ctx, GLuint texture, GLenum target, GLint level, GLint internalformat,
                          GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type, const void* pixels) {
  Toward to(*this, Destination::texture, texture);
  TexImage2D(ctx, target, level, internalformat, width, height, border, format, type, pixels);
}

void Xfer::TextureSubImage2D(ZorvelContext* ctx, GLuint texture, GLenum target, GLint level, GLint xoffset,
                             GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLenum type,
                             const void* pixels) {
  Toward to(*this, Destination::texture, texture);
  TexSubImage2D(ctx, target, level, xoffset, yoffset, width, height, format, type, pixels);
}

void Xfer::CompressedTextureImage2D(ZorvelContext* ctx, GLuint texture, GLenum target, GLint level,
                                    GLenum internalformat, GLsizei width, GLsizei height, GLint border,
                                    GLsizei imageSize, const void* data) {
  Toward to(*this, Destination::texture, texture);
  CompressedTexImage2D(ctx, target, level, internalformat, width, height, border, imageSize, data);
}

void Xfer::CompressedTextureSubImage2D(ZorvelContext* ctx, GLuint texture, GLenum target, GLint level, GLint xoffset,
                                       GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLsizei imageSize,
                                       const void* data) {
  Toward to(*this, Destination::texture, texture);
  CompressedTexSubImage2D(ctx, target, level, xoffset, yoffset, width, height, format, imageSize, data);
}

void Xfer::CopyTextureImage2D(ZorvelContext* ctx, GLuint texture, GLenum target, GLint level, GLenum internalformat,
                              GLint x, GLint y, GLsizei width, GLsizei height, GLint border) {
  Toward to(*this, Destination::texture, texture);
  CopyTexImage2D(ctx, target, level, internalformat, x, y, width, height, border);
}

void Xfer::CopyTextureSubImage2D(ZorvelContext* ctx, GLuint texture, GLenum target, GLint level, GLint xoffset,
                                 GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height) {
  Toward to(*this, Destination::texture, texture);
  CopyTexSubImage2D(ctx, target, level, xoffset, yoffset, x, y, width, height);
}

void Xfer::TextureStorage2D(ZorvelContext* ctx, GLuint texture, GLenum target, GLsizei levels, GLenum internalformat,
                            GLsizei width, GLsizei height) {
  Toward to(*this, Destination::texture, texture);
  TexStorage2D(ctx, target, levels, internalformat, width, height);
}

void Xfer::GenerateTextureMipmap(ZorvelContext* ctx, GLuint texture, GLenum target) {
  Toward to(*this, Destination::texture, texture);
  GenerateMipmap(ctx, target);
}

void Xfer::GenerateMultiTexMipmap(ZorvelContext* ctx, GLenum texunit, GLenum target) {
  GLuint unit = 0;
  if (!unitIndex(texunit, unit)) return;
  Toward to(*this, Destination::unit, unit);
  GenerateMipmap(ctx, target);
}

// A unit the check refuses is passed on as it came: the layers below report it.
void Xfer::MultiTexImage2D(ZorvelContext* ctx, GLenum texunit, GLenum target, GLint level, GLint internalformat,
                           GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type,
                           const void* pixels) {
  GLuint unit = 0;
  if (!unitIndex(texunit, unit))
    return ownFunction<Slot::glMultiTexImage2DEXT>(ctx)(texunit, target, level, internalformat, width, height, border,
                                                        format, type, pixels);
  Toward to(*this, Destination::unit, unit);
  TexImage2D(ctx, target, level, internalformat, width, height, border, format, type, pixels);
}

void Xfer::CopyMultiTexImage2D(ZorvelContext* ctx, GLenum texunit, GLenum target, GLint level, GLenum internalformat,
                               GLint x, GLint y, GLsizei width, GLsizei height, GLint border) {
  GLuint unit = 0;
  if (!unitIndex(texunit, unit))
    return ownFunction<Slot::glCopyMultiTexImage2DEXT>(ctx)(texunit, target, level, internalformat, x, y, width,
                                                            height, border);
  Toward to(*this, Destination::unit, unit);
  CopyTexImage2D(ctx, target, level, internalformat, x, y, width, height, border);
}

void Xfer::CopyMultiTexSubImage2D(ZorvelContext* ctx, GLenum texunit, GLenum target, GLint level, GLint xoffset,
                                  GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height) {
  GLuint unit = 0;
  if (!unitIndex(texunit, unit))
    return ownFunction<Slot::glCopyMultiTexSubImage2DEXT>(ctx)(texunit, target, level, xoffset, yoffset, x, y, width,
                                                               height);
  Toward to(*this, Destination::unit, unit);
  CopyTexSubImage2D(ctx, target, level, xoffset, yoffset, x, y, width, height);
}

void Xfer::MultiTexSubImage2D(ZorvelContext* ctx, GLenum texunit, GLenum target, GLint level, GLint xoffset,
                              GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLenum type,
                              const void* pixels) {
  GLuint unit = 0;
  if (!unitIndex(texunit, unit))
    return ownFunction<Slot::glMultiTexSubImage2DEXT>(ctx)(texunit, target, level, xoffset, yoffset, width, height,
                                                           format, type, pixels);
  Toward to(*this, Destination::unit, unit);
  TexSubImage2D(ctx, target, level, xoffset, yoffset, width, height, format, type, pixels);
}

void Xfer::CompressedMultiTexImage2D(ZorvelContext* ctx, GLenum texunit, GLenum target, GLint level,
                                     GLenum internalformat, GLsizei width, GLsizei height, GLint border,
                                     GLsizei imageSize, const void* data) {
  GLuint unit = 0;
  if (!unitIndex(texunit, unit))
    return ownFunction<Slot::glCompressedMultiTexImage2DEXT>(ctx)(texunit, target, level, internalformat, width, height,
                                                                  border, imageSize, data);
  Toward to(*this, Destination::unit, unit);
  CompressedTexImage2D(ctx, target, level, internalformat, width, height, border, imageSize, data);
}

void Xfer::CompressedMultiTexSubImage2D(ZorvelContext* ctx, GLenum texunit, GLenum target, GLint level, GLint xoffset,
                                        GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLsizei imageSize,
                                        const void* data) {
  GLuint unit = 0;
  if (!unitIndex(texunit, unit))
    return ownFunction<Slot::glCompressedMultiTexSubImage2DEXT>(ctx)(texunit, target, level, xoffset, yoffset, width,
                                                                     height, format, imageSize, data);
  Toward to(*this, Destination::unit, unit);
  CompressedTexSubImage2D(ctx, target, level, xoffset, yoffset, width, height, format, imageSize, data);
}

}  // namespace Emu
}  // namespace Zorvel
