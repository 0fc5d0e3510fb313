#include "emu/internal_formats.h"

#include <cstddef>
#include <cstdint>
#include <limits>

#include "core/context.h"
#include "info/context_info.h"

namespace Zorvel {
namespace Emu {

namespace {

// The internal formats GL defines, as ranges of enum values (most formats
// of one kind lie side by side). ES's own names (GL_BGRA, GL_ETC1_RGB8_OES,
// GL_3DC_X_AMD, …), which a driver may take, are none of GL's.
struct FormatRange {
  GLenum first, last;
};

const FormatRange kImageFormats[] = {
    {1, 4},                                                   // component counts
    {GL_RED, GL_RED},                                         // base formats
    {GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT},
    {GL_ALPHA, GL_LUMINANCE_ALPHA},                           // alpha, RGB, RGBA, luminance, luminance-alpha
    {GL_RG, GL_RG},
    {GL_R3_G3_B2, GL_R3_G3_B2},
    {GL_ALPHA4, GL_INTENSITY16},                              // the sized formats of GL 1.1, intensity
    {GL_RGB4, GL_RGBA16},                                     // (GL_RGB2_EXT between is GL_EXT_texture's only)
    {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT32},
    {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT},
    {GL_COMPRESSED_RED, GL_COMPRESSED_RG},
    {GL_R8, GL_RG32UI},                                       // red and red-green: normalized, float, integer
    {GL_COMPRESSED_ALPHA, GL_COMPRESSED_RGBA},                // generic compressed
    {GL_DEPTH_STENCIL, GL_DEPTH_STENCIL},
    {GL_COMPRESSED_RGB_FXT1_3DFX, GL_COMPRESSED_RGBA_FXT1_3DFX},
    {GL_RGBA32F, GL_LUMINANCE_ALPHA16F_ARB},                  // floating-point
    {GL_DEPTH24_STENCIL8, GL_DEPTH24_STENCIL8},
    {GL_R11F_G11F_B10F, GL_R11F_G11F_B10F},
    {GL_RGB9_E5, GL_RGB9_E5},
    {GL_SRGB, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT},        // sRGB, sLuminance, their compressed forms
    {GL_COMPRESSED_LUMINANCE_LATC1_EXT, GL_COMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2_EXT},
    {GL_DEPTH_COMPONENT32F, GL_DEPTH32F_STENCIL8},
    {GL_RGB565, GL_RGB565},
    {GL_RGBA32UI, GL_LUMINANCE_ALPHA8I_EXT},                  // integer
    {GL_COMPRESSED_RED_RGTC1, GL_COMPRESSED_SIGNED_RG_RGTC2},
    {GL_COMPRESSED_RGBA_BPTC_UNORM, GL_COMPRESSED_RGB_BPTC_UNSIGNED_FLOAT},
    {GL_RED_SNORM, GL_RGBA16_SNORM},                          // signed normalized
    {GL_RGB10_A2UI, GL_RGB10_A2UI},
    {GL_ALPHA_SNORM, GL_INTENSITY16_SNORM},
};

// The compressed formats GL takes only as blocks, those too.
const FormatRange kBlocksOnlyFormats[] = {
    {GL_COMPRESSED_R11_EAC, GL_COMPRESSED_SRGB8_ALPHA8_ETC2_EAC},
    {GL_COMPRESSED_RGBA_ASTC_4x4_KHR, GL_COMPRESSED_RGBA_ASTC_12x12_KHR},
    {GL_COMPRESSED_SRGB8_ALPHA8_ASTC_4x4_KHR, GL_COMPRESSED_SRGB8_ALPHA8_ASTC_12x12_KHR},
};

// The floating-point formats, whose texels keep values past 0…1 (the
// unsigned ones, as BPTC's, too): every other colour format is fixed-point,
// and GL clamps floats given it to 0…1.
const FormatRange kFloatingPointFormats[] = {
    {GL_R16F, GL_RG32F},
    {GL_RGBA32F, GL_LUMINANCE_ALPHA16F_ARB},
    {GL_R11F_G11F_B10F, GL_R11F_G11F_B10F},
    {GL_RGB9_E5, GL_RGB9_E5},
    {GL_COMPRESSED_RGB_BPTC_SIGNED_FLOAT, GL_COMPRESSED_RGB_BPTC_UNSIGNED_FLOAT},
};

template <std::size_t N>
bool inRanges(const FormatRange (&ranges)[N], GLint internalformat) {
  const GLenum format = GLenum(internalformat);
  for (const FormatRange& r : ranges)
    if (format >= r.first && format <= r.last) return true;
  return false;
}

}  // namespace

bool imageInternalFormat(GLint internalformat) {
  return inRanges(kImageFormats, internalformat) || blocksOnlyFormat(internalformat);
}

bool copyInternalFormat(GLint internalformat) { return internalformat > 4 && imageInternalFormat(internalformat); }

bool blocksOnlyFormat(GLint internalformat) { return inRanges(kBlocksOnlyFormats, internalformat); }

bool floatingPointFormat(GLint internalformat) { return inRanges(kFloatingPointFormats, internalformat); }

namespace {

// The specific compressed formats by ranges of enum values whose blocks are
// alike.
struct BlocksRange {
  GLenum first, last;
  Blocks blocks;
};

const BlocksRange kBlocks[] = {
    {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, {4, 4, 8}},
    {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, {4, 4, 16}},
    {GL_COMPRESSED_SRGB_S3TC_DXT1_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT, {4, 4, 8}},
    {GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, {4, 4, 16}},
    {GL_COMPRESSED_RED_RGTC1, GL_COMPRESSED_SIGNED_RED_RGTC1, {4, 4, 8}},
    {GL_COMPRESSED_RG_RGTC2, GL_COMPRESSED_SIGNED_RG_RGTC2, {4, 4, 16}},
    {GL_COMPRESSED_LUMINANCE_LATC1_EXT, GL_COMPRESSED_SIGNED_LUMINANCE_LATC1_EXT, {4, 4, 8}},
    {GL_COMPRESSED_LUMINANCE_ALPHA_LATC2_EXT, GL_COMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2_EXT, {4, 4, 16}},
    {GL_COMPRESSED_RGBA_BPTC_UNORM, GL_COMPRESSED_RGB_BPTC_UNSIGNED_FLOAT, {4, 4, 16}},
    {GL_COMPRESSED_RGB_FXT1_3DFX, GL_COMPRESSED_RGBA_FXT1_3DFX, {8, 4, 16}},
    {GL_COMPRESSED_R11_EAC, GL_COMPRESSED_SIGNED_R11_EAC, {4, 4, 8}},
    {GL_COMPRESSED_RG11_EAC, GL_COMPRESSED_SIGNED_RG11_EAC, {4, 4, 16}},
    {GL_COMPRESSED_RGB8_ETC2, GL_COMPRESSED_SRGB8_PUNCHTHROUGH_ALPHA1_ETC2, {4, 4, 8}},
    {GL_COMPRESSED_RGBA8_ETC2_EAC, GL_COMPRESSED_SRGB8_ALPHA8_ETC2_EAC, {4, 4, 16}},
};

// The blocks of ASTC's fourteen sizes, in the order of their formats.
const Blocks kAstcBlocks[] = {{4, 4, 16},  {5, 4, 16},  {5, 5, 16},  {6, 5, 16},   {6, 6, 16},
                              {8, 5, 16},  {8, 6, 16},  {8, 8, 16},  {10, 5, 16},  {10, 6, 16},
                              {10, 8, 16}, {10, 10, 16}, {12, 10, 16}, {12, 12, 16}};

// The blocks of an ASTC format; null for any other format.
const Blocks* astcBlocksOf(GLenum internalformat) {
  for (GLenum first : {GLenum(GL_COMPRESSED_RGBA_ASTC_4x4_KHR), GLenum(GL_COMPRESSED_SRGB8_ALPHA8_ASTC_4x4_KHR)})
    if (internalformat >= first && internalformat - first < sizeof kAstcBlocks / sizeof kAstcBlocks[0])
      return &kAstcBlocks[internalformat - first];
  return nullptr;
}

}  // namespace

Blocks blocksOf(GLenum internalformat) {
  for (const BlocksRange& r : kBlocks)
    if (internalformat >= r.first && internalformat <= r.last) return r.blocks;
  const Blocks* astc = astcBlocksOf(internalformat);
  return astc ? *astc : Blocks();
}

GLenum astcBaseFormat(GLenum internalformat) { return astcBlocksOf(internalformat) ? GL_RGBA : 0; }

Blocks heldBlocksOf(GLenum internalformat) {
  switch (internalformat) {
    case GL_COMPRESSED_RED:
    case GL_COMPRESSED_RG:
    case GL_COMPRESSED_RGB:
    case GL_COMPRESSED_RGBA:
    case GL_COMPRESSED_LUMINANCE:
    case GL_COMPRESSED_LUMINANCE_ALPHA:
    case GL_COMPRESSED_SRGB:
    case GL_COMPRESSED_SRGB_ALPHA: return Blocks{4, 4, 16};
    default: return blocksOf(internalformat);
  }
}

GLsizei blocksImageSize(const Blocks& blocks, GLsizei width, GLsizei height) {
  if (width < 0 || height < 0 || !blocks.width) return 0;
  const std::int64_t across = (std::int64_t(width) + blocks.width - 1) / blocks.width;
  const std::int64_t down = (std::int64_t(height) + blocks.height - 1) / blocks.height;
  const std::int64_t bytes = across * down * blocks.bytes;
  return bytes > std::numeric_limits<GLsizei>::max() ? std::numeric_limits<GLsizei>::max() : GLsizei(bytes);
}

namespace {

struct HeldFormatRow {
  GLenum base;
  GLenum internal[10];  // zero ends a row
};

// The base format of each colour internal format, the legacy component
// counts too: what an ES 2.0 texture of it is defined in, and storage's
// levels on every driver. The sized sRGB and sLuminance formats have the
// rows of their base formats (a definition reads them as their unsized
// forms first, storage as they come), and so have the generic compressed
// formats, held uncompressed, as GL lets an implementation hold them (GL
// gives none of them storage), the S3TC ones, which an ES 2.0 driver takes
// only as compressed blocks (a definition from pixels, storage or a copy
// is held uncompressed), the FXT1, RGTC, LATC and BPTC ones, of which an
// ES 2.0 driver has none (held uncompressed, signed ones as the signed
// formats are), and the floating-point and signed ones, which an
// ES 2.0 driver holds as bytes of their channels (or, from floats of those
// channels, as floats where it has GL_OES_texture_float).
const HeldFormatRow kHeldFormats[] = {
    {GL_ALPHA, {GL_ALPHA, GL_ALPHA4, GL_ALPHA8, GL_ALPHA12, GL_ALPHA16, GL_COMPRESSED_ALPHA}},
    {GL_ALPHA, {GL_ALPHA16F_ARB, GL_ALPHA32F_ARB, GL_ALPHA_SNORM, GL_ALPHA8_SNORM, GL_ALPHA16_SNORM}},
    {GL_LUMINANCE,
     {1, GL_LUMINANCE, GL_LUMINANCE4, GL_LUMINANCE8, GL_LUMINANCE12, GL_LUMINANCE16, GL_SLUMINANCE, GL_SLUMINANCE8,
      GL_COMPRESSED_LUMINANCE, GL_COMPRESSED_SLUMINANCE}},
    {GL_LUMINANCE,
     {GL_LUMINANCE16F_ARB, GL_LUMINANCE32F_ARB, GL_LUMINANCE_SNORM, GL_LUMINANCE8_SNORM, GL_LUMINANCE16_SNORM}},
    {GL_LUMINANCE, {GL_COMPRESSED_LUMINANCE_LATC1_EXT, GL_COMPRESSED_SIGNED_LUMINANCE_LATC1_EXT}},
    {GL_LUMINANCE_ALPHA,
     {2, GL_LUMINANCE_ALPHA, GL_LUMINANCE4_ALPHA4, GL_LUMINANCE6_ALPHA2, GL_LUMINANCE8_ALPHA8, GL_LUMINANCE12_ALPHA4,
      GL_LUMINANCE12_ALPHA12, GL_LUMINANCE16_ALPHA16, GL_SLUMINANCE_ALPHA, GL_SLUMINANCE8_ALPHA8}},
    {GL_LUMINANCE_ALPHA,
     {GL_COMPRESSED_LUMINANCE_ALPHA, GL_COMPRESSED_SLUMINANCE_ALPHA, GL_COMPRESSED_LUMINANCE_ALPHA_LATC2_EXT,
      GL_COMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2_EXT}},
    {GL_LUMINANCE_ALPHA,
     {GL_LUMINANCE_ALPHA16F_ARB, GL_LUMINANCE_ALPHA32F_ARB, GL_LUMINANCE_ALPHA_SNORM, GL_LUMINANCE8_ALPHA8_SNORM,
      GL_LUMINANCE16_ALPHA16_SNORM}},
    {GL_INTENSITY,
     {GL_INTENSITY, GL_INTENSITY4, GL_INTENSITY8, GL_INTENSITY12, GL_INTENSITY16, GL_COMPRESSED_INTENSITY}},
    {GL_INTENSITY,
     {GL_INTENSITY16F_ARB, GL_INTENSITY32F_ARB, GL_INTENSITY_SNORM, GL_INTENSITY8_SNORM, GL_INTENSITY16_SNORM}},
    {GL_RGB, {3, GL_RGB, GL_R3_G3_B2, GL_RGB4, GL_RGB5, GL_RGB8, GL_RGB10, GL_RGB12, GL_RGB16, GL_RGB565}},
    {GL_RGB,
     {GL_COMPRESSED_RGB, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_RGB_FXT1_3DFX,
      GL_COMPRESSED_RGB_BPTC_SIGNED_FLOAT, GL_COMPRESSED_RGB_BPTC_UNSIGNED_FLOAT}},
    {GL_RGB, {GL_SRGB, GL_SRGB8, GL_COMPRESSED_SRGB, GL_COMPRESSED_SRGB_S3TC_DXT1_EXT}},
    {GL_RGB, {GL_RGB16F, GL_RGB32F, GL_R11F_G11F_B10F, GL_RGB9_E5, GL_RGB_SNORM, GL_RGB8_SNORM, GL_RGB16_SNORM}},
    {GL_RGBA,
     {4, GL_RGBA, GL_RGBA2, GL_RGBA4, GL_RGB5_A1, GL_RGBA8, GL_RGB10_A2, GL_RGBA12, GL_RGBA16, GL_COMPRESSED_RGBA}},
    {GL_RGBA,
     {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT,
      GL_COMPRESSED_RGBA_FXT1_3DFX, GL_COMPRESSED_RGBA_BPTC_UNORM}},
    {GL_RGBA,
     {GL_SRGB_ALPHA, GL_SRGB8_ALPHA8, GL_COMPRESSED_SRGB_ALPHA, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT,
      GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT,
      GL_COMPRESSED_SRGB_ALPHA_BPTC_UNORM}},
    {GL_RGBA, {GL_RGBA16F, GL_RGBA32F, GL_RGBA_SNORM, GL_RGBA8_SNORM, GL_RGBA16_SNORM}},
    {GL_RED, {GL_RED, GL_R8, GL_R16, GL_COMPRESSED_RED, GL_COMPRESSED_RED_RGTC1, GL_COMPRESSED_SIGNED_RED_RGTC1}},
    {GL_RED, {GL_R16F, GL_R32F, GL_RED_SNORM, GL_R8_SNORM, GL_R16_SNORM}},
    {GL_RG, {GL_RG, GL_RG8, GL_RG16, GL_COMPRESSED_RG, GL_COMPRESSED_RG_RGTC2, GL_COMPRESSED_SIGNED_RG_RGTC2}},
    {GL_RG, {GL_RG16F, GL_RG32F, GL_RG_SNORM, GL_RG8_SNORM, GL_RG16_SNORM}},
};

struct DepthRow {
  GLenum format, type;
  GLenum internal[2];  // zero ends a row
};

// The depth and depth-stencil levels storage defines, each in its own pixel
// format and type.
const DepthRow kDepthRows[] = {
    {GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, {GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT16}},
    {GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT32}},
    {GL_DEPTH_COMPONENT, GL_FLOAT, {GL_DEPTH_COMPONENT32F}},
    {GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, {GL_DEPTH_STENCIL, GL_DEPTH24_STENCIL8}},
    {GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV, {GL_DEPTH32F_STENCIL8}},
};

}  // namespace

GLenum driverFormatOf(GLenum internalformat) {
  for (const HeldFormatRow& row : kHeldFormats)
    for (GLenum format : row.internal)
      if (format && format == internalformat) return row.base;
  return 0;
}

GLenum heldFormat(const ZorvelContext& ctx, GLenum base) {
  const bool rg = !ctx.isES2() || ctx.contextInfo->gl_ext_texture_rg;
  switch (base) {
    case GL_INTENSITY: return GL_LUMINANCE_ALPHA;
    case GL_RED: return rg ? GLenum(GL_RED) : GLenum(GL_LUMINANCE);
    case GL_RG: return rg ? GLenum(GL_RG) : GLenum(GL_LUMINANCE_ALPHA);
    default: return base;
  }
}

GLenum srgbHeldFormat(const ZorvelContext& ctx, GLenum internalformat, GLenum format) {
  // Without GL_EXT_sRGB an ES 2.0 driver has no sRGB formats at all: such a
  // texture is kept as a plain one (its definition warns). ES has no
  // sLuminance format: such a texture is a plain one on every driver.
  if (!ctx.isES2() || !ctx.contextInfo->gl_ext_srgb) return format;
  switch (internalformat) {
    case GL_SRGB_ALPHA:
    case GL_SRGB8_ALPHA8:
    case GL_COMPRESSED_SRGB_ALPHA:
    case GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT:
    case GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT:
    case GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT:
    case GL_COMPRESSED_SRGB_ALPHA_BPTC_UNORM: return GL_SRGB_ALPHA;
    case GL_SRGB:
    case GL_SRGB8:
    case GL_COMPRESSED_SRGB:
    case GL_COMPRESSED_SRGB_S3TC_DXT1_EXT: return GL_SRGB;
    default: return format;
  }
}

StorageLevels storageLevelsOf(const ZorvelContext& ctx, GLenum internalformat) {
  const bool es2 = ctx.isES2();
  StorageLevels l{GLint(internalformat), GL_RGBA, GL_UNSIGNED_BYTE, false, false};
  if (const GLenum base = driverFormatOf(internalformat)) {
    l.format = srgbHeldFormat(ctx, internalformat, heldFormat(ctx, base));
    l.intensity = es2 && base == GL_INTENSITY;
    l.redGreen = base == GL_RG && l.format == GL_LUMINANCE_ALPHA;
  }
  for (const DepthRow& row : kDepthRows)
    for (GLenum format : row.internal)
      if (format && format == internalformat) l.format = row.format, l.type = row.type;
  // The fixed-function emulator below reads GL_INTENSITY as intensity; the
  // filter hands the driver the luminance-alpha it holds.
  if (es2) l.internal = l.intensity ? GLint(GL_INTENSITY) : GLint(l.format);
  return l;
}

}  // namespace Emu
}  // namespace Zorvel
