#include "emu/internal_formats.h"

#include "core/context.h"
#include "info/context_info.h"

namespace Zorvel {
namespace Emu {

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
