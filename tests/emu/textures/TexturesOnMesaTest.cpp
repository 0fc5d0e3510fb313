// Desktop texture uploads a real program makes, drawn through Zorvel on
// Mesa's strict ES 2.0 driver and through Mesa's own desktop GL: each
// texture drawn texel for texel (nearest filtering, one pixel a texel,
// GL_REPLACE, or blended so that its alpha shows) gives the same pixels on
// both, and those are the texels the test put in. No GL error is left
// behind on either.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>
#include <zorvel/zorvel.h>

#include "EglFixture.h"
#include "SceneGL.h"
#include "generated/entry_points.gen.h"

namespace Zorvel {
namespace TestSupport {
namespace {

using Bytes = std::vector<std::uint8_t>;

#define ZORVEL_TEXTURE_FUNCTIONS(X)                                                                            \
  X(Begin) X(BindSampler) X(BlendFunc) X(BindTexture) X(Clear) X(ClearColor) X(Color4f) X(CopyTexImage2D)       \
  X(CopyTexSubImage2D) X(DeleteSamplers) X(DeleteTextures)                                                     \
  X(Enable) X(End) X(Finish) X(GenSamplers) X(GenTextures) X(GetError) X(GetTexParameteriv) X(PixelStorei)     \
  X(ReadPixels) X(SamplerParameteri) X(TexCoord2f) X(TexEnvfv) X(TexEnvi) X(TexImage2D) X(TexParameteri)       \
  X(TexStorage2D)                                                                                              \
  X(TexSubImage2D) X(Vertex2f) X(Viewport)

// The GL functions a texture case uses: Zorvel's entry points, or Mesa's
// desktop GL.
struct TextureGL {
#define ZORVEL_TEXTURE_MEMBER(name) decltype(&zgl##name) name = nullptr;
  ZORVEL_TEXTURE_FUNCTIONS(ZORVEL_TEXTURE_MEMBER)
#undef ZORVEL_TEXTURE_MEMBER
};

TextureGL zorvelGL() {
  TextureGL gl;
#define ZORVEL_TEXTURE_ENTRY(name) gl.name = &zgl##name;
  ZORVEL_TEXTURE_FUNCTIONS(ZORVEL_TEXTURE_ENTRY)
#undef ZORVEL_TEXTURE_ENTRY
  return gl;
}

bool desktopGL(TextureGL& gl) {
  bool complete = true;
#define ZORVEL_TEXTURE_DESKTOP(name)                                                \
  gl.name = reinterpret_cast<decltype(&zgl##name)>(eglGetProcAddress("gl" #name)); \
  complete = complete && gl.name != nullptr;
  ZORVEL_TEXTURE_FUNCTIONS(ZORVEL_TEXTURE_DESKTOP)
#undef ZORVEL_TEXTURE_DESKTOP
  return complete;
}

// ---- What a case uploads, and the texels it expects ----

// A pixel value that differs in every channel and from every other pixel.
std::uint8_t sample(int x, int y, int channel) { return std::uint8_t(17 + 40 * x + 71 * y + 53 * channel); }

// How the texture is drawn: by GL_REPLACE; or blended over the clear colour
// by its alpha, through GL_COMBINE replacing colour and alpha with the
// texture's (which shows the channels the texture holds, whatever its base
// format), or through GL_MODULATE, GL_REPLACE, GL_BLEND (with the
// environment colour kEnvColour), GL_ADD or GL_DECAL.
enum Drawing { replaced, combinedBlended, modulatedBlended, replacedBlended, blendedBlended, addedBlended, decalBlended };

const GLfloat kEnvColour[4] = {0.2f, 0.4f, 0.8f, 0.7f};

GLint envModeOf(Drawing drawing) {
  switch (drawing) {
    case combinedBlended: return GL_COMBINE;
    case modulatedBlended: return GL_MODULATE;
    case blendedBlended: return GL_BLEND;
    case addedBlended: return GL_ADD;
    case decalBlended: return GL_DECAL;
    default: return GL_REPLACE;
  }
}

struct Picture {
  int width = 0, height = 0;
  Bytes rgba;  // bottom row first, as glReadPixels gives it; empty: no expectation of its own
  GLint immutable = -1;  // GL_TEXTURE_IMMUTABLE_FORMAT after the upload, -1 when not asked
  Drawing drawing = replaced;
  std::array<GLfloat, 4> colour{{1, 1, 1, 1}};  // the fragment's, which the environment combines
};

// The RGBA texels of a w × h image of sample() values, alpha 255 without alpha.
Bytes texels(int w, int h, bool alpha, int x0 = 0, int y0 = 0) {
  Bytes out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 3; ++c) out.push_back(sample(x0 + x, y0 + y, c));
      out.push_back(alpha ? sample(x0 + x, y0 + y, 3) : 255);
    }
  return out;
}

// Client pixels of sample() values from (x0, y0) on, each pixel's channels
// in `order` (indices into R, G, B, A), rows padded to `alignment`.
Bytes image(int w, int h, const std::vector<int>& order, int alignment, int x0 = 0, int y0 = 0) {
  const std::size_t row = (std::size_t(w) * order.size() + std::size_t(alignment) - 1) / std::size_t(alignment) *
                          std::size_t(alignment);
  Bytes out(row * std::size_t(h), 0xEE);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (std::size_t k = 0; k < order.size(); ++k)
        out[std::size_t(y) * row + std::size_t(x) * order.size() + k] = sample(x0 + x, y0 + y, order[k]);
  return out;
}

const std::vector<int> kRGB = {0, 1, 2}, kBGR = {2, 1, 0}, kRGBA = {0, 1, 2, 3}, kBGRA = {2, 1, 0, 3}, kRed = {0},
                       kRG = {0, 1};

// The channels of client bytes of a colour format.
const std::vector<int>& orderOf(GLenum format) {
  switch (format) {
    case GL_RGB: return kRGB;
    case GL_BGR: return kBGR;
    case GL_BGRA: return kBGRA;
    case GL_RG: return kRG;
    case GL_RED:
    case GL_LUMINANCE: return kRed;
    default: return kRGBA;
  }
}

GLuint newTexture(const TextureGL& gl) {
  GLuint name = 0;
  gl.GenTextures(1, &name);
  gl.BindTexture(GL_TEXTURE_2D, name);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return name;
}

Picture bgrAlignment4(const TextureGL& gl) {
  newTexture(gl);
  const Bytes data = image(3, 2, kBGR, 4);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 3, 2, 0, GL_BGR, GL_UNSIGNED_BYTE, data.data());
  return {3, 2, texels(3, 2, false)};
}

Picture rgbAlignment1(const TextureGL& gl) {
  newTexture(gl);
  const Bytes data = image(5, 3, kRGB, 1);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 5, 3, 0, GL_RGB, GL_UNSIGNED_BYTE, data.data());
  return {5, 3, texels(5, 3, false)};
}

Picture bgraReversed(const TextureGL& gl) {
  newTexture(gl);
  std::vector<std::uint32_t> words;  // B in the low bits, A in the high ones
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      words.push_back(std::uint32_t(sample(x, y, 2)) | std::uint32_t(sample(x, y, 1)) << 8 |
                      std::uint32_t(sample(x, y, 0)) << 16 | std::uint32_t(sample(x, y, 3)) << 24);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 3, 2, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, words.data());
  return {3, 2, texels(3, 2, true)};
}

Picture rgbaReversed(const TextureGL& gl) {
  newTexture(gl);
  std::vector<std::uint32_t> words;  // R in the low bits
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      words.push_back(std::uint32_t(sample(x, y, 0)) | std::uint32_t(sample(x, y, 1)) << 8 |
                      std::uint32_t(sample(x, y, 2)) << 16 | std::uint32_t(sample(x, y, 3)) << 24);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 3, 3, 0, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8_REV, words.data());
  return {3, 3, texels(3, 3, true)};
}

// A 3 × 2 window of a 7 × 4 image: from its second row and third pixel.
template <GLenum format>
Picture rowLengthAndSkips(const TextureGL& gl) {
  newTexture(gl);
  const bool bgr = format == GL_BGR;
  const Bytes data = image(7, 4, bgr ? kBGR : kRGBA, bgr ? 1 : 4);
  if (bgr) gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 7);
  gl.PixelStorei(GL_UNPACK_SKIP_ROWS, 1);
  gl.PixelStorei(GL_UNPACK_SKIP_PIXELS, 2);
  gl.TexImage2D(GL_TEXTURE_2D, 0, bgr ? GL_RGB : GL_RGBA, 3, 2, 0, format, GL_UNSIGNED_BYTE, data.data());
  gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  gl.PixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  gl.PixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  return {3, 2, texels(3, 2, !bgr, 2, 1)};
}

// One texture defined, then another as sRGB, then a sub-image into the first.
Picture subImageAfterSRGB(const TextureGL& gl) {
  const GLuint plain = newTexture(gl);
  const Bytes zeros(4 * 4 * 4, 0);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
  newTexture(gl);
  const Bytes grey(4 * 4 * 4, 128);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, grey.data());
  gl.BindTexture(GL_TEXTURE_2D, plain);
  const Bytes data = image(4, 4, kRGBA, 4);
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
  return {4, 4, texels(4, 4, true)};
}

// An sRGB texture samples as linear values on both.
Picture srgbDecoded(const TextureGL& gl) {
  newTexture(gl);
  const Bytes data = image(4, 2, kRGBA, 4);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, 4, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
  return {4, 2, {}};
}

// A 2 × 2 sub-image of another format into the middle of a 4 × 4 RGBA
// texture: the texels it covers take its channels, alpha 255 where it has
// none, luminance in every colour.
template <GLenum format>
Picture subImageIntoRGBA(const TextureGL& gl) {
  newTexture(gl);
  const Bytes whole = image(4, 4, kRGBA, 4);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, whole.data());
  const bool luminance = format == GL_LUMINANCE;
  const Bytes part = image(2, 2, luminance ? kRed : format == GL_BGR ? kBGR : kRGB, 1, 1, 1);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 2, 2, format, GL_UNSIGNED_BYTE, part.data());
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  Picture p{4, 4, texels(4, 4, true)};
  for (int y = 1; y < 3; ++y)
    for (int x = 1; x < 3; ++x) {
      std::uint8_t* texel = &p.rgba[std::size_t(y * 4 + x) * 4];
      if (luminance) texel[1] = texel[2] = texel[0];
      texel[3] = 255;
    }
  return p;
}

// A 4 × 4 texture of a base format other than its data's, from RGBA bytes:
// it keeps only the channels of its own format, red as luminance or intensity.
template <GLint internal>
Picture fromRgbaData(const TextureGL& gl) {
  newTexture(gl);
  const Bytes data = image(4, 4, kRGBA, 4);
  gl.TexImage2D(GL_TEXTURE_2D, 0, internal, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
  Picture p{4, 4, {}};
  p.drawing = combinedBlended;
  return p;
}

// An intensity texture under a classic environment.
Picture intensityModulated(const TextureGL& gl) {
  Picture p = fromRgbaData<GL_INTENSITY8>(gl);
  p.drawing = modulatedBlended;
  return p;
}

// An intensity texture under each environment that defines it, over a
// fragment colour whose alpha is neither 0 nor 1, so that the alpha each
// environment makes of it shows.
template <GLint internal, Drawing drawing>
Picture intensityUnder(const TextureGL& gl) {
  Picture p = fromRgbaData<internal>(gl);
  p.drawing = drawing;
  p.colour = {{0.9f, 0.6f, 0.3f, 0.5f}};
  return p;
}

// A 4 × 4 texture of one or two colour channels, or of luminance, from
// bytes of other channels: it keeps red (and green), and samples 0 for the
// colours it lacks (luminance in all three) and 1 for alpha.
template <GLint internal, GLenum format>
Picture fewChannelsFrom(const TextureGL& gl) {
  newTexture(gl);
  const Bytes data = image(4, 4, orderOf(format), 4);
  gl.TexImage2D(GL_TEXTURE_2D, 0, internal, 4, 4, 0, format, GL_UNSIGNED_BYTE, data.data());
  return {4, 4, {}};
}

// The same over a colour under an environment that combines the two: red
// and red-green textures combine as RGB ones.
template <GLint internal, Drawing drawing>
Picture fewChannelsUnder(const TextureGL& gl) {
  Picture p = fewChannelsFrom<internal, GL_RGBA>(gl);
  p.drawing = drawing;
  p.colour = {{0.9f, 0.6f, 0.3f, 0.5f}};
  return p;
}

// The same texture defined from bytes of its own channels, with a 2 × 2
// sub-image of bytes of other channels in its middle.
template <GLint internal, GLenum own, GLenum format>
Picture subImageIntoFewChannels(const TextureGL& gl) {
  newTexture(gl);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const Bytes whole = image(4, 4, orderOf(own), 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, internal, 4, 4, 0, own, GL_UNSIGNED_BYTE, whole.data());
  const Bytes part = image(2, 2, orderOf(format), 1, 1, 1);
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 2, 2, format, GL_UNSIGNED_BYTE, part.data());
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  return {4, 4, {}};
}

// ---- Copies from the framebuffer ----

bool throughZorvel(const TextureGL& gl) { return gl.TexImage2D == &zglTexImage2D; }

// Draws a 4 × 4 image of sample() texels, whose alpha is never its red, in
// the framebuffer's corner, and leaves its texture bound: the source of a
// copy.
GLuint drawSource(const TextureGL& gl) {
  const GLuint source = newTexture(gl);
  const Bytes data = image(4, 4, kRGBA, 4);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
  gl.Viewport(0, 0, 4, 4);
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  texturedSquare(gl);
  return source;
}

// How a copy names its texture: bound, by name, or by its unit (through
// Zorvel's named calls; bound on desktop GL, which draws the same).
enum Naming { boundCopy, namedCopy, unitCopy };

// The source drawn, then the framebuffer copied whole into a new 4 × 4
// texture of that internal format: it keeps the channels of its own
// format, intensity from red, drawn so that they show (or under a classic
// environment over a colour, which combines them as the base format asks).
template <GLint internal, Naming naming = boundCopy, Drawing drawing = combinedBlended>
Picture copiedWhole(const TextureGL& gl) {
  const GLuint source = drawSource(gl);
  const GLuint copy = newTexture(gl);
  if (naming == boundCopy || !throughZorvel(gl)) {
    gl.CopyTexImage2D(GL_TEXTURE_2D, 0, internal, 0, 0, 4, 4, 0);
  } else {
    gl.BindTexture(GL_TEXTURE_2D, source);
    if (naming == namedCopy) zglCopyTextureImage2DEXT(copy, GL_TEXTURE_2D, 0, internal, 0, 0, 4, 4, 0);
    if (naming == unitCopy) {
      gl.BindTexture(GL_TEXTURE_2D, copy);
      zglCopyMultiTexImage2DEXT(GL_TEXTURE0, GL_TEXTURE_2D, 0, internal, 0, 0, 4, 4, 0);
    }
    gl.BindTexture(GL_TEXTURE_2D, copy);
  }
  Picture p{4, 4, {}};
  p.drawing = drawing;
  if (drawing != combinedBlended) p.colour = {{0.9f, 0.6f, 0.3f, 0.5f}};
  return p;
}

// The source drawn, then a 2 × 2 region of it copied into the middle of a
// 4 × 4 texture of that internal format defined from other RGBA bytes.
template <GLint internal, Naming naming = boundCopy>
Picture copiedRegion(const TextureGL& gl) {
  const GLuint source = drawSource(gl);
  const GLuint copy = newTexture(gl);
  const Bytes data = image(4, 4, kRGBA, 4, 3, 2);
  gl.TexImage2D(GL_TEXTURE_2D, 0, internal, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
  if (naming == boundCopy || !throughZorvel(gl)) {
    gl.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 2, 1, 2, 2);
  } else {
    gl.BindTexture(GL_TEXTURE_2D, source);
    if (naming == namedCopy) zglCopyTextureSubImage2DEXT(copy, GL_TEXTURE_2D, 0, 1, 1, 2, 1, 2, 2);
    if (naming == unitCopy) {
      gl.BindTexture(GL_TEXTURE_2D, copy);
      zglCopyMultiTexSubImage2DEXT(GL_TEXTURE0, GL_TEXTURE_2D, 0, 1, 1, 2, 1, 2, 2);
    }
    gl.BindTexture(GL_TEXTURE_2D, copy);
  }
  Picture p{4, 4, {}};
  p.drawing = combinedBlended;
  return p;
}

// A 2 × 2 sub-image of one colour channel, or of 16-bit components, into
// the middle of a 4 × 4 RGBA texture.
template <GLenum format, GLenum type>
Picture channelSubImageIntoRGBA(const TextureGL& gl) {
  newTexture(gl);
  const Bytes whole = image(4, 4, kRGBA, 4);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, whole.data());
  const Bytes part = image(2, 2, format == GL_RGB ? kRGB : std::vector<int>{format == GL_RED ? 0 : format == GL_GREEN ? 1 : 2}, 1, 1, 1);
  std::vector<std::uint16_t> wide;
  for (std::uint8_t b : part) wide.push_back(std::uint16_t(b * 257));
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 2, 2, format, type,
                   type == GL_UNSIGNED_SHORT ? static_cast<const void*>(wide.data()) : part.data());
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  Picture p{4, 4, {}};
  p.drawing = combinedBlended;
  return p;
}

// A w × h image of sample() values from (x0, y0) on, packed into 16-bit
// words: channel c (R, G, B, A) keeps its top bits[c] bits at bit shift[c].
struct Packing {
  GLenum format, type;
  int bits[4], shift[4];
};
const Packing kBGRA1555Rev{GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, {5, 5, 5, 1}, {10, 5, 0, 15}};
const Packing kBGRA4444Rev{GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, {4, 4, 4, 4}, {8, 4, 0, 12}};
const Packing kRGB565Rev{GL_RGB, GL_UNSIGNED_SHORT_5_6_5_REV, {5, 6, 5, 0}, {0, 5, 11, 0}};
const Packing kRGBA4444{GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, {4, 4, 4, 4}, {12, 8, 4, 0}};
const Packing kBGRA4444{GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4, {4, 4, 4, 4}, {4, 8, 12, 0}};
const Packing kRGBA4444Rev{GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4_REV, {4, 4, 4, 4}, {0, 4, 8, 12}};

std::vector<std::uint16_t> packed16(int w, int h, const Packing& p, int x0 = 0, int y0 = 0) {
  std::vector<std::uint16_t> out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned word = 0;
      for (int c = 0; c < 4; ++c)
        if (p.bits[c]) word |= unsigned(sample(x0 + x, y0 + y, c) >> (8 - p.bits[c])) << p.shift[c];
      out.push_back(std::uint16_t(word));
    }
  return out;
}

// A 4 × 4 texture of a 16-bit layout ES 2.0 lacks, drawn as desktop GL draws it.
template <const Packing& layout>
Picture sixteenBitTexture(const TextureGL& gl) {
  newTexture(gl);
  const std::vector<std::uint16_t> whole = packed16(4, 4, layout);
  gl.TexImage2D(GL_TEXTURE_2D, 0, layout.format == GL_RGB ? GL_RGB : GL_RGBA, 4, 4, 0, layout.format, layout.type,
                whole.data());
  return {4, 4, {}};
}

// Sized internal formats an ES 2.0 texture cannot have (GL_RGB5) or has
// only for some pixel formats (GL_RGB5_A1, with GL_OES_required_internalformat).
Picture rgb5(const TextureGL& gl) {
  newTexture(gl);
  const Bytes data = image(4, 4, kBGR, 4);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB5, 4, 4, 0, GL_BGR, GL_UNSIGNED_BYTE, data.data());
  return {4, 4, {}};
}

Picture rgb5a1(const TextureGL& gl) {
  newTexture(gl);
  const std::vector<std::uint16_t> data = packed16(4, 4, kBGRA1555Rev);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB5_A1, 4, 4, 0, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, data.data());
  return {4, 4, {}};
}

// The same, with a 2 × 2 sub-image of another such layout in its middle.
template <const Packing& layout, const Packing& sub>
Picture sixteenBitSubImage(const TextureGL& gl) {
  const Picture p = sixteenBitTexture<layout>(gl);
  const std::vector<std::uint16_t> part = packed16(2, 2, sub, 1, 1);
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 2, 2, sub.format, sub.type, part.data());
  return p;
}

// A texture of a sized 16-bit format, from RGBA bytes (so that a driver
// with GL_OES_required_internalformat holds it sized), with a 2 × 2
// sub-image of a 16-bit layout in its middle.
template <GLint internal, const Packing& sub>
Picture sized16BitSubImage(const TextureGL& gl) {
  newTexture(gl);
  const Bytes whole = image(4, 4, kRGBA, 4);
  gl.TexImage2D(GL_TEXTURE_2D, 0, internal, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, whole.data());
  const std::vector<std::uint16_t> part = packed16(2, 2, sub, 1, 1);
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 2, 2, sub.format, sub.type, part.data());
  return {4, 4, {}};
}

Picture storageThenSubImage(const TextureGL& gl) {
  newTexture(gl);
  gl.TexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 4, 3);
  const Bytes data = image(4, 3, kBGRA, 4);
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 3, GL_BGRA, GL_UNSIGNED_BYTE, data.data());
  Picture p{4, 3, texels(4, 3, true)};
  gl.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT, &p.immutable);
  return p;
}

// A 2 × 2 texture magnified four times, filtered linearly by its own
// parameters, and drawn nearest through a sampler object.
GLuint magnified(const TextureGL& gl) {
  const GLuint name = newTexture(gl);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const Bytes data = image(2, 2, kRGBA, 4);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
  return name;
}

Picture magnifiedLinear(const TextureGL& gl) {
  magnified(gl);
  return {8, 8, {}};
}

// Each texel covers a 4 × 4 block of pixels.
Bytes blocks() {
  const Bytes t = texels(2, 2, true);
  Bytes out;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      for (int c = 0; c < 4; ++c) out.push_back(t[std::size_t((y / 4 * 2 + x / 4) * 4 + c)]);
  return out;
}

Picture magnifiedThroughANearestSampler(const TextureGL& gl) {
  magnified(gl);
  GLuint sampler = 0;
  gl.GenSamplers(1, &sampler);
  gl.SamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.SamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl.BindSampler(0, sampler);
  return {8, 8, blocks()};
}

// ---- Drawing ----

struct Case {
  const char* name;
  Picture (*upload)(const TextureGL&);
  int tolerance;  // per channel, against the desktop picture
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

constexpr int kSurface = 16;

struct Drawn {
  Picture expected;
  Bytes pixels;
  GLenum error = GL_NO_ERROR;
};

Drawn draw(const TextureGL& gl, const Case& c) {
  Drawn d;
  d.expected = c.upload(gl);
  const int w = d.expected.width, h = d.expected.height;
  gl.Viewport(0, 0, w, h);
  gl.ClearColor(0.1f, 0.2f, 0.3f, 1.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.Enable(GL_TEXTURE_2D);
  const Drawing drawing = d.expected.drawing;
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envModeOf(drawing));
  gl.TexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, kEnvColour);
  if (drawing == combinedBlended) {
    gl.TexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    gl.TexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
  }
  if (drawing != replaced) {
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  const std::array<GLfloat, 4>& colour = d.expected.colour;
  gl.Color4f(colour[0], colour[1], colour[2], colour[3]);
  texturedSquare(gl);
  d.pixels.assign(std::size_t(w) * std::size_t(h) * 4, 0);
  gl.Finish();
  gl.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, d.pixels.data());
  d.error = gl.GetError();
  return d;
}

Drawn drawOnDesktop(const Case& c) {
  Platform::EGLTarget desktop;
  Drawn d;
  if (!Platform::createHeadless(desktop, kSurface, kSurface, Platform::Api::DesktopGL)) return d;
  TextureGL gl;
  if (desktopGL(gl)) d = draw(gl, c);
  Platform::destroy(desktop);
  return d;
}

Drawn drawThroughZorvel(const Case& c) {
  Platform::EGLTarget es;
  Drawn d;
  if (!Platform::createHeadless(es, kSurface, kSurface)) return d;
  const Platform::ES2Interface* es2 = realES2();
  if (es2) {
    Platform::publishES2(es2);
    ZorvelMakeCurrent(es.context);
    d = draw(zorvelGL(), c);
    ZorvelDestroyContext(es.context);
    Platform::publishES2(nullptr);
  }
  Platform::destroy(es);
  return d;
}

int largestDifference(const Bytes& a, const Bytes& b) {
  int largest = a.size() == b.size() ? 0 : 256;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
  return largest;
}

class TexturesOnMesa : public ::testing::TestWithParam<Case> {};

TEST_P(TexturesOnMesa, ZorvelOnES2DrawsTheTexelsDesktopGLDraws) {
  const Case& c = GetParam();
  const Drawn reference = drawOnDesktop(c);
  ASSERT_FALSE(reference.pixels.empty()) << "no desktop GL context on this machine";
  ASSERT_EQ(reference.error, GLenum(GL_NO_ERROR)) << "the reference scene itself is faulty";
  if (!reference.expected.rgba.empty()) {
    ASSERT_EQ(reference.pixels, reference.expected.rgba) << "the test's own texels";
  }

  const Drawn emulated = drawThroughZorvel(c);
  ASSERT_FALSE(emulated.pixels.empty()) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(emulated.error, GLenum(GL_NO_ERROR));
  EXPECT_LE(largestDifference(emulated.pixels, reference.pixels), c.tolerance);
  if (c.tolerance == 0) {
    EXPECT_EQ(emulated.pixels, reference.pixels);
  }
  EXPECT_EQ(emulated.expected.immutable, reference.expected.immutable);
  if (reference.expected.immutable != -1) {
    EXPECT_EQ(emulated.expected.immutable, 1) << "GL_TEXTURE_IMMUTABLE_FORMAT of a storage texture";
  }
}

const Case kCases[] = {
    {"BgrWithAlignment4", &bgrAlignment4, 0},
    {"RgbWithAlignment1AndWidth5", &rgbAlignment1, 0},
    {"BgraWithReversed8888", &bgraReversed, 0},
    {"RgbaWithReversed8888", &rgbaReversed, 0},
    {"BgrWithRowLengthAndSkips", &rowLengthAndSkips<GL_BGR>, 0},
    {"RgbaWithRowLengthAndSkips", &rowLengthAndSkips<GL_RGBA>, 0},
    {"SubImageAfterAnotherTextureWasDefinedSRGB", &subImageAfterSRGB, 0},
    // Decoded once on upload here, on every sample there: a step of 8-bit rounding apart at most.
    {"SRGBTexelsSampleAsLinearValues", &srgbDecoded, 1},
    {"StorageThenSubImageIsImmutable", &storageThenSubImage, 0},
    {"TwoByTwoMagnifiedLinearly", &magnifiedLinear, 0},
    {"TwoByTwoMagnifiedThroughANearestSampler", &magnifiedThroughANearestSampler, 0},
    {"BgrSubImageIntoRgba", &subImageIntoRGBA<GL_BGR>, 0},
    {"RgbSubImageIntoRgba", &subImageIntoRGBA<GL_RGB>, 0},
    {"LuminanceSubImageIntoRgba", &subImageIntoRGBA<GL_LUMINANCE>, 0},
    {"BgraWith1555Rev", &sixteenBitTexture<kBGRA1555Rev>, 0},
    {"BgraWith4444Rev", &sixteenBitTexture<kBGRA4444Rev>, 0},
    {"RgbWith565Rev", &sixteenBitTexture<kRGB565Rev>, 0},
    {"Bgra1555RevSubImageIntoBgra4444Rev", &sixteenBitSubImage<kBGRA4444Rev, kBGRA1555Rev>, 0},
    // Kept in five bits a channel there, in eight here.
    {"Rgb5FromBgrBytes", &rgb5, 8},
    {"Rgb5A1FromBgra1555Rev", &rgb5a1, 0},
    // The texture's own format, not its data's.
    {"RgbFromRgbaData", &fromRgbaData<GL_RGB>, 8},
    {"LuminanceFromRgbaData", &fromRgbaData<GL_LUMINANCE>, 8},
    {"Alpha8FromRgbaData", &fromRgbaData<GL_ALPHA8>, 8},
    {"IntensityFromRgbaData", &fromRgbaData<GL_INTENSITY>, 8},
    {"IntensityModulated", &intensityModulated, 8},
    {"RedSubImageIntoRgba", &channelSubImageIntoRGBA<GL_RED, GL_UNSIGNED_BYTE>, 8},
    {"GreenSubImageIntoRgba", &channelSubImageIntoRGBA<GL_GREEN, GL_UNSIGNED_BYTE>, 8},
    {"BlueSubImageIntoRgba", &channelSubImageIntoRGBA<GL_BLUE, GL_UNSIGNED_BYTE>, 8},
    {"Rgb16BitSubImageIntoRgba", &channelSubImageIntoRGBA<GL_RGB, GL_UNSIGNED_SHORT>, 8},
    // The 4-4-4-4 layouts into the sized 5-5-5-1 format the driver keeps.
    {"Rgb5A1GivenRgba4444", &sized16BitSubImage<GL_RGB5_A1, kRGBA4444>, 8},
    {"Rgb5A1GivenBgra4444", &sized16BitSubImage<GL_RGB5_A1, kBGRA4444>, 8},
    {"Rgb5A1GivenRgba4444Rev", &sized16BitSubImage<GL_RGB5_A1, kRGBA4444Rev>, 8},
    {"Rgb5A1GivenBgra4444Rev", &sized16BitSubImage<GL_RGB5_A1, kBGRA4444Rev>, 8},
    // Intensity under every environment that defines it: GL_BLEND and
    // GL_ADD make an alpha of their own.
    {"IntensityReplaced", &intensityUnder<GL_INTENSITY, replacedBlended>, 8},
    {"IntensityModulatedOverAColour", &intensityUnder<GL_INTENSITY, modulatedBlended>, 8},
    {"IntensityBlended", &intensityUnder<GL_INTENSITY, blendedBlended>, 8},
    {"IntensityAdded", &intensityUnder<GL_INTENSITY, addedBlended>, 8},
    {"IntensityCombined", &intensityUnder<GL_INTENSITY, combinedBlended>, 8},
    {"Intensity8Replaced", &intensityUnder<GL_INTENSITY8, replacedBlended>, 8},
    {"Intensity8Modulated", &intensityUnder<GL_INTENSITY8, modulatedBlended>, 8},
    {"Intensity8Blended", &intensityUnder<GL_INTENSITY8, blendedBlended>, 8},
    {"Intensity8Added", &intensityUnder<GL_INTENSITY8, addedBlended>, 8},
    {"Intensity8Combined", &intensityUnder<GL_INTENSITY8, combinedBlended>, 8},
    // Copies into the internal formats ES 2.0 lacks go in the format of
    // their base internal format; intensity takes red as its alpha.
    {"CopiedIntoRgb16", &copiedWhole<GL_RGB16>, 8},
    {"CopiedIntoRgba16", &copiedWhole<GL_RGBA16>, 8},
    {"CopiedIntoRgb12", &copiedWhole<GL_RGB12>, 8},
    // Kept in five bits a channel there, and in three (two for blue).
    {"CopiedIntoRgb5", &copiedWhole<GL_RGB5>, 8},
    {"CopiedIntoR3G3B2", &copiedWhole<GL_R3_G3_B2>, 43},
    {"CopiedIntoRgb8", &copiedWhole<GL_RGB8>, 8},
    {"CopiedIntoLuminance8", &copiedWhole<GL_LUMINANCE8>, 8},
    {"CopiedIntoRed", &copiedWhole<GL_RED>, 8},
    {"CopiedIntoRg8", &copiedWhole<GL_RG8>, 8},
    {"CopiedIntoIntensity", &copiedWhole<GL_INTENSITY>, 8},
    {"CopiedIntoIntensity8", &copiedWhole<GL_INTENSITY8>, 8},
    {"CopiedIntoRgb16ByName", &copiedWhole<GL_RGB16, namedCopy>, 8},
    {"CopiedIntoIntensityByName", &copiedWhole<GL_INTENSITY, namedCopy>, 8},
    {"CopiedIntoIntensity8ByUnit", &copiedWhole<GL_INTENSITY8, unitCopy>, 8},
    {"CopiedIntoAlphaModulated", &copiedWhole<GL_ALPHA, boundCopy, modulatedBlended>, 8},
    {"CopiedIntoAlphaModulatedByName", &copiedWhole<GL_ALPHA, namedCopy, modulatedBlended>, 8},
    {"CopiedIntoLuminanceAddedByUnit", &copiedWhole<GL_LUMINANCE, unitCopy, addedBlended>, 8},
    {"CopiedIntoIntensityBlendedByName", &copiedWhole<GL_INTENSITY, namedCopy, blendedBlended>, 8},
    {"CopiedIntoRgb16ModulatedByName", &copiedWhole<GL_RGB16, namedCopy, modulatedBlended>, 8},
    {"RegionCopiedIntoIntensity", &copiedRegion<GL_INTENSITY>, 8},
    {"RegionCopiedIntoIntensity8", &copiedRegion<GL_INTENSITY8>, 8},
    {"RegionCopiedIntoIntensityByName", &copiedRegion<GL_INTENSITY, namedCopy>, 8},
    {"RegionCopiedIntoIntensity8ByUnit", &copiedRegion<GL_INTENSITY8, unitCopy>, 8},
    {"RegionCopiedIntoRgba", &copiedRegion<GL_RGBA>, 8},
    // Red, red-green and luminance textures keep only their own channels,
    // of definitions and of sub-images.
    {"RedFromRgba", &fewChannelsFrom<GL_RED, GL_RGBA>, 0},
    {"RedFromBgra", &fewChannelsFrom<GL_RED, GL_BGRA>, 0},
    {"R8FromRgb", &fewChannelsFrom<GL_R8, GL_RGB>, 0},
    {"RgFromRgba", &fewChannelsFrom<GL_RG, GL_RGBA>, 0},
    {"Rg8FromBgra", &fewChannelsFrom<GL_RG8, GL_BGRA>, 0},
    {"RgFromRgb", &fewChannelsFrom<GL_RG, GL_RGB>, 0},
    {"LuminanceFromBgra", &fewChannelsFrom<GL_LUMINANCE, GL_BGRA>, 0},
    {"LuminanceFromRgb", &fewChannelsFrom<GL_LUMINANCE, GL_RGB>, 0},
    {"RedModulated", &fewChannelsUnder<GL_RED, modulatedBlended>, 8},
    {"RedAdded", &fewChannelsUnder<GL_RED, addedBlended>, 8},
    {"RgBlended", &fewChannelsUnder<GL_RG, blendedBlended>, 8},
    {"RgDecal", &fewChannelsUnder<GL_RG8, decalBlended>, 8},
    {"RgbaSubImageIntoRed", &subImageIntoFewChannels<GL_RED, GL_RED, GL_RGBA>, 0},
    {"BgraSubImageIntoR8", &subImageIntoFewChannels<GL_R8, GL_RED, GL_BGRA>, 0},
    {"RgbSubImageIntoRed", &subImageIntoFewChannels<GL_RED, GL_RED, GL_RGB>, 0},
    {"RgbaSubImageIntoRg8", &subImageIntoFewChannels<GL_RG8, GL_RG, GL_RGBA>, 0},
    {"BgraSubImageIntoRg", &subImageIntoFewChannels<GL_RG, GL_RG, GL_BGRA>, 0},
    {"RgbSubImageIntoRg", &subImageIntoFewChannels<GL_RG, GL_RG, GL_RGB>, 0},
    {"RgbaSubImageIntoLuminance", &subImageIntoFewChannels<GL_LUMINANCE, GL_LUMINANCE, GL_RGBA>, 0},
    {"BgraSubImageIntoLuminance", &subImageIntoFewChannels<GL_LUMINANCE, GL_LUMINANCE, GL_BGRA>, 0},
    {"RgbSubImageIntoLuminance", &subImageIntoFewChannels<GL_LUMINANCE, GL_LUMINANCE, GL_RGB>, 0},
};

INSTANTIATE_TEST_SUITE_P(Uploads, TexturesOnMesa, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(TexturesOnMesaSampler, ChangesWhatTheDrawShows) {
  const Drawn linear = drawThroughZorvel(kCases[9]);
  const Drawn nearest = drawThroughZorvel(kCases[10]);
  ASSERT_FALSE(linear.pixels.empty());
  EXPECT_NE(linear.pixels, nearest.pixels) << "the sampler's nearest filter replaces the texture's linear one";
  EXPECT_EQ(nearest.pixels, blocks());
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
