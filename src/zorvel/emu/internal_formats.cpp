#include "emu/internal_formats.h"

#include "core/context.h"
#include "info/context_info.h"

namespace Zorvel {
namespace Emu {

namespace {

// The internal formats GL defines, as ranges of enum values (most formats
// of one kind lie side by side).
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
    {GL_ALPHA4, GL_RGBA16},                                   // the sized formats of GL 1.1, intensity
    {GL_BGRA, GL_BGRA},                                       // GL_EXT_texture_format_BGRA8888
    {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT32},
    {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT},
    {GL_COMPRESSED_RED, GL_COMPRESSED_RG},
    {GL_R8, GL_RG32UI},                                       // red and red-green: normalized, float, integer
    {GL_COMPRESSED_ALPHA, GL_COMPRESSED_RGBA},                // generic compressed
    {GL_DEPTH_STENCIL, GL_DEPTH_STENCIL},
    {GL_COMPRESSED_RGB_FXT1_3DFX, GL_COMPRESSED_RGBA_FXT1_3DFX},
    {GL_3DC_X_AMD, GL_3DC_XY_AMD},
    {GL_RGBA32F, GL_LUMINANCE_ALPHA16F_ARB},                  // floating-point
    {GL_DEPTH24_STENCIL8, GL_DEPTH24_STENCIL8},
    {GL_R11F_G11F_B10F, GL_R11F_G11F_B10F},
    {GL_RGB9_E5, GL_RGB9_E5},
    {GL_SRGB, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT},        // sRGB, sLuminance, their compressed forms
    {GL_COMPRESSED_LUMINANCE_LATC1_EXT, GL_COMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2_EXT},
    {GL_DEPTH_COMPONENT32F, GL_DEPTH32F_STENCIL8},
    {GL_ETC1_RGB8_OES, GL_ETC1_RGB8_OES},
    {GL_RGB565, GL_RGB565},
    {GL_RGBA32UI, GL_LUMINANCE_ALPHA8I_EXT},                  // integer
    {GL_COMPRESSED_RED_RGTC1, GL_COMPRESSED_SIGNED_RG_RGTC2},
    {GL_COMPRESSED_RGBA_BPTC_UNORM, GL_COMPRESSED_RGB_BPTC_UNSIGNED_FLOAT},
    {GL_RED_SNORM, GL_RGBA16_SNORM},                          // signed normalized
    {GL_RGB10_A2UI, GL_RGB10_A2UI},
    {GL_ALPHA_SNORM, GL_INTENSITY16_SNORM},
    {GL_COMPRESSED_R11_EAC, GL_COMPRESSED_SRGB8_ALPHA8_ETC2_EAC},
    {GL_COMPRESSED_RGBA_ASTC_4x4_KHR, GL_COMPRESSED_RGBA_ASTC_12x12_KHR},
    {GL_COMPRESSED_SRGB8_ALPHA8_ASTC_4x4_KHR, GL_COMPRESSED_SRGB8_ALPHA8_ASTC_12x12_KHR},
};

}  // namespace

bool imageInternalFormat(GLint internalformat) {
  const GLenum format = GLenum(internalformat);
  for (const FormatRange& r : kImageFormats)
    if (format >= r.first && format <= r.last) return true;
  return false;
}

bool copyInternalFormat(GLint internalformat) { return internalformat > 4 && imageInternalFormat(internalformat); }

namespace {

// The kinds of level storage defines: the base formats and depth, each in
// its own pixel format and type.
enum Kind { rgba, rgb, srgb, srgbAlpha, alpha, luminance, luminanceAlpha, intensity, red, redGreen, depth16, depth24,
            depth32f, depthStencil, depth32fStencil };

struct StorageRow {
  Kind kind;
  GLenum internal[10];  // zero ends a row
};

// Every other internal format is defined as RGBA bytes.
const StorageRow kStorageRows[] = {
    {rgb, {GL_RGB, GL_R3_G3_B2, GL_RGB4, GL_RGB5, GL_RGB565, GL_RGB8, GL_RGB10, GL_RGB12, GL_RGB16}},
    {srgb, {GL_SRGB, GL_SRGB8}},
    {srgbAlpha, {GL_SRGB_ALPHA, GL_SRGB8_ALPHA8}},
    {alpha, {GL_ALPHA, GL_ALPHA4, GL_ALPHA8, GL_ALPHA12, GL_ALPHA16}},
    {luminance, {GL_LUMINANCE, GL_LUMINANCE4, GL_LUMINANCE8, GL_LUMINANCE12, GL_LUMINANCE16}},
    {luminanceAlpha,
     {GL_LUMINANCE_ALPHA, GL_LUMINANCE4_ALPHA4, GL_LUMINANCE6_ALPHA2, GL_LUMINANCE8_ALPHA8, GL_LUMINANCE12_ALPHA4,
      GL_LUMINANCE12_ALPHA12, GL_LUMINANCE16_ALPHA16}},
    {intensity, {GL_INTENSITY, GL_INTENSITY4, GL_INTENSITY8, GL_INTENSITY12, GL_INTENSITY16}},
    {red, {GL_RED, GL_R8, GL_R16}},
    {redGreen, {GL_RG, GL_RG8, GL_RG16}},
    {depth16, {GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT16}},
    {depth24, {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT32}},
    {depth32f, {GL_DEPTH_COMPONENT32F}},
    {depthStencil, {GL_DEPTH_STENCIL, GL_DEPTH24_STENCIL8}},
    {depth32fStencil, {GL_DEPTH32F_STENCIL8}},
};

Kind kindOf(GLenum internalformat) {
  for (const StorageRow& row : kStorageRows)
    for (GLenum format : row.internal)
      if (format && format == internalformat) return row.kind;
  return rgba;
}

}  // namespace

StorageLevels storageLevelsOf(const ZorvelContext& ctx, GLenum internalformat) {
  const bool es2 = ctx.isES2();
  const bool es2SRGB = es2 && ctx.contextInfo->gl_ext_srgb;
  const bool rg = !es2 || ctx.contextInfo->gl_ext_texture_rg;
  StorageLevels l{GLint(internalformat), GL_RGBA, GL_UNSIGNED_BYTE, false, false};
  switch (kindOf(internalformat)) {
    case rgba: break;
    case rgb: l.format = GL_RGB; break;
    case srgb: l.format = es2SRGB ? GL_SRGB : GL_RGB; break;
    case srgbAlpha: l.format = es2SRGB ? GL_SRGB_ALPHA : GL_RGBA; break;
    case alpha: l.format = GL_ALPHA; break;
    case luminance: l.format = GL_LUMINANCE; break;
    case luminanceAlpha: l.format = GL_LUMINANCE_ALPHA; break;
    case intensity: l.format = GL_LUMINANCE_ALPHA, l.intensity = es2; break;
    case red: l.format = rg ? GLenum(GL_RED) : GLenum(GL_LUMINANCE); break;
    case redGreen: l.format = rg ? GLenum(GL_RG) : GLenum(GL_LUMINANCE_ALPHA), l.redGreen = !rg; break;
    case depth16: l.format = GL_DEPTH_COMPONENT, l.type = GL_UNSIGNED_SHORT; break;
    case depth24: l.format = GL_DEPTH_COMPONENT, l.type = GL_UNSIGNED_INT; break;
    case depth32f: l.format = GL_DEPTH_COMPONENT, l.type = GL_FLOAT; break;
    case depthStencil: l.format = GL_DEPTH_STENCIL, l.type = GL_UNSIGNED_INT_24_8; break;
    case depth32fStencil: l.format = GL_DEPTH_STENCIL, l.type = GL_FLOAT_32_UNSIGNED_INT_24_8_REV; break;
  }
  // The fixed-function emulator below reads GL_INTENSITY as intensity; the
  // filter hands the driver the luminance-alpha it holds.
  if (es2) l.internal = l.intensity ? GLint(GL_INTENSITY) : GLint(l.format);
  return l;
}

}  // namespace Emu
}  // namespace Zorvel
