// Copies from the framebuffer into textures, and definitions by internal
// format, through Zorvel on Mesa's strict ES 2.0 driver and on Mesa's
// desktop GL: copies the layer makes by reading the framebuffer back
// (intensity, red and red-green textures, and formats with alpha from a
// framebuffer without it) with the application's pack and unpack buffers
// bound, which a copy never uses; copies GL refuses for their size or
// internal format; definitions of internal formats GL does not define, and
// of those it does that the layer takes; definitions and copies in the
// formats the layer holds in the bytes of their base formats, and S3TC
// blocks given as sub-images of such textures, which it decodes. Each scene
// gives the same errors, answers and picture on both.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "GuardedPages.h"
#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

using Bytes = std::vector<unsigned char>;

// `count` pixels of one value, each of the channels given. (Sized first and
// filled: GCC 12 at -O3 takes inserts of a list into a vector that starts
// empty for writes past its end.)
template <typename T>
std::vector<T> repeated(std::initializer_list<T> pixel, std::size_t count) {
  std::vector<T> out(pixel.size() * count);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = pixel.begin()[i % pixel.size()];
  return out;
}

constexpr int kSize = 32;

// Four quadrants of different colours and alphas in the 4 x 4 pixels at the
// origin of the framebuffer bound: what the copies read.
void drawSource(const SceneGL& gl) {
  const GLfloat colours[4][4] = {
      {0.8f, 0.2f, 0.4f, 0.6f}, {0.1f, 0.7f, 0.3f, 0.2f}, {0.5f, 0.5f, 0.9f, 0.9f}, {0.3f, 0.9f, 0.1f, 0.4f}};
  for (int q = 0; q < 4; ++q) {
    gl.Color4f(colours[q][0], colours[q][1], colours[q][2], colours[q][3]);
    const GLfloat x = GLfloat(q % 2 * 2), y = GLfloat(q / 2 * 2);
    gl.Rectf(x, y, x + 2, y + 2);
  }
  gl.Color4f(1, 1, 1, 1);
}

// A texture with nearest filters and no image yet: what a copy defines.
GLuint newTexture(const SceneGL& gl) { return nearestTexture(gl, GL_RGBA, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); }

// A 4 x 4 texture of that internal format from RGBA bytes of one colour.
GLuint definedTexture(const SceneGL& gl, GLint internal) {
  const Bytes grey = repeated<unsigned char>({90, 160, 220, 128}, 16);
  return nearestTexture(gl, GLenum(internal), 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, grey.data());
}

// The texture over a rectangle of the picture, its colour and alpha
// replacing the fragment's and blended over the picture by its alpha, so
// that every channel it holds shows.
void drawImage(const SceneGL& gl, GLuint texture, GLfloat x, GLfloat y, GLfloat width, GLfloat height) {
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.Enable(GL_TEXTURE_2D);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  texturedRectangle(gl, x, y, x + width, y + height);
  gl.Disable(GL_BLEND);
  gl.Disable(GL_TEXTURE_2D);
}

// The same over a square (of 4 x 4 pixels: a texel a pixel of a 4 x 4
// texture).
void drawTexture(const SceneGL& gl, GLuint texture, GLfloat x, GLfloat y, GLfloat side = 4) {
  drawImage(gl, texture, x, y, side, side);
}

auto copyTexImage(const SceneGL& gl) { return function(gl, &zglCopyTexImage2D, "glCopyTexImage2D"); }
auto copyTexSubImage(const SceneGL& gl) { return function(gl, &zglCopyTexSubImage2D, "glCopyTexSubImage2D"); }

// The internal formats the layer copies into by reading the framebuffer back.
const GLint kReadBackFormats[] = {GL_INTENSITY, GL_INTENSITY8, GL_RED, GL_R8, GL_RG, GL_RG8};

// Each read-back format copied whole into a new texture and as a 2 x 2
// region into the middle of one defined before `bind` runs, each drawn in a
// row of its own.
void copyIntoEachReadBackFormat(const SceneGL& gl, Answers& out, void (*bind)(const SceneGL& gl) = nullptr) {
  std::vector<GLuint> regions;
  for (GLint internal : kReadBackFormats) regions.push_back(definedTexture(gl, internal));
  if (bind) bind(gl);
  GLfloat y = 4;
  for (std::size_t i = 0; i < regions.size(); ++i, y += 4) {
    const GLuint whole = newTexture(gl);
    copyTexImage(gl)(GL_TEXTURE_2D, 0, GLenum(kReadBackFormats[i]), 0, 0, 4, 4, 0);
    pushError(gl, out);
    gl.BindTexture(GL_TEXTURE_2D, regions[i]);
    copyTexSubImage(gl)(GL_TEXTURE_2D, 0, 1, 1, 1, 0, 2, 2);
    pushError(gl, out);
    drawTexture(gl, whole, 8, y);
    drawTexture(gl, regions[i], 16, y);
  }
}

// A pixel buffer bound to `target`, of room for a few pixels, so that an
// address taken as an offset into it lies past its end.
template <GLenum target>
void bindBuffer(const SceneGL& gl) {
  GLuint buffer = 0;
  gl.GenBuffers(1, &buffer);
  gl.BindBuffer(target, buffer);
  const Bytes pattern(64, 0x5A);
  gl.BufferData(target, GLsizeiptr(pattern.size()), pattern.data(), GL_STREAM_DRAW);
}

// A copy never reads or writes a pixel buffer: with one bound for packing
// or unpacking, the copies take the framebuffer's texels, and it stays
// bound.
template <GLenum target, GLenum binding>
void copiesWithABufferBound(const SceneGL& gl, Answers& out) {
  drawSource(gl);
  copyIntoEachReadBackFormat(gl, out, bindBuffer<target>);
  const GLuint buffer = GLuint(integer(gl, binding));
  out.push_back(buffer != 0);
  gl.BindBuffer(target, 0);
  gl.DeleteBuffers(1, &buffer);
}

// And with the application's pack alignment, row length and skips, which
// the read-back honours and leaves as they were.
void copiesWithThePackStateSet(const SceneGL& gl, Answers& out) {
  drawSource(gl);
  gl.PixelStorei(GL_PACK_ALIGNMENT, 8);
  gl.PixelStorei(GL_PACK_ROW_LENGTH, 7);
  gl.PixelStorei(GL_PACK_SKIP_ROWS, 2);
  gl.PixelStorei(GL_PACK_SKIP_PIXELS, 3);
  copyIntoEachReadBackFormat(gl, out);
  for (GLenum pname : {GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS})
    out.push_back(integer(gl, pname));
  gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
  gl.PixelStorei(GL_PACK_ROW_LENGTH, 0);
  gl.PixelStorei(GL_PACK_SKIP_ROWS, 0);
  gl.PixelStorei(GL_PACK_SKIP_PIXELS, 0);
}

// ---- from a framebuffer without alpha ----

// The internal formats with alpha an ES 2.0 driver copies only from a
// framebuffer that has it, and two without alpha it always copies.
const GLint kAlphaFormats[] = {GL_RGBA,   GL_ALPHA,  GL_LUMINANCE_ALPHA, GL_RGBA8,
                               GL_ALPHA8, GL_LUMINANCE8_ALPHA8, GL_RGB, GL_LUMINANCE};

// A framebuffer object of an RGB texture as large as the picture, bound.
GLuint rgbFramebuffer(const SceneGL& gl) {
  newTexture(gl);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kSize, kSize, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  GLint colour = 0;
  gl.GetIntegerv(GL_TEXTURE_BINDING_2D, &colour);
  GLuint framebuffer = 0;
  function(gl, &zglGenFramebuffers, "glGenFramebuffers")(1, &framebuffer);
  function(gl, &zglBindFramebuffer, "glBindFramebuffer")(GL_FRAMEBUFFER, framebuffer);
  function(gl, &zglFramebufferTexture2D, "glFramebufferTexture2D")(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                                                   GL_TEXTURE_2D, GLuint(colour), 0);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  return framebuffer;
}

// Each format copied whole from the RGB framebuffer, and as a region into
// the middle of a texture defined with alpha 128: GL gives alpha 1 to
// every texel copied.
void copiesFromAFramebufferWithoutAlpha(const SceneGL& gl, Answers& out) {
  std::vector<GLuint> regions;
  for (GLint internal : kAlphaFormats) regions.push_back(definedTexture(gl, internal));
  GLuint framebuffer = rgbFramebuffer(gl);
  drawSource(gl);
  std::vector<GLuint> wholes;
  for (std::size_t i = 0; i < regions.size(); ++i) {
    wholes.push_back(newTexture(gl));
    copyTexImage(gl)(GL_TEXTURE_2D, 0, GLenum(kAlphaFormats[i]), 0, 0, 4, 4, 0);
    pushError(gl, out);
    gl.BindTexture(GL_TEXTURE_2D, regions[i]);
    copyTexSubImage(gl)(GL_TEXTURE_2D, 0, 1, 1, 1, 0, 2, 2);
    pushError(gl, out);
  }
  // The named forms copy the same way.
  const GLuint named = newTexture(gl);
  function(gl, &zglCopyTextureImage2DEXT, "glCopyTextureImage2DEXT")(named, GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, 0, 0,
                                                                     4, 4, 0);
  pushError(gl, out);
  const GLuint unit = newTexture(gl);
  function(gl, &zglCopyMultiTexImage2DEXT, "glCopyMultiTexImage2DEXT")(GL_TEXTURE0, GL_TEXTURE_2D, 0, GL_RGBA8, 0, 0,
                                                                       4, 4, 0);
  pushError(gl, out);
  function(gl, &zglBindFramebuffer, "glBindFramebuffer")(GL_FRAMEBUFFER, 0);
  function(gl, &zglDeleteFramebuffers, "glDeleteFramebuffers")(1, &framebuffer);
  for (std::size_t i = 0; i < regions.size(); ++i) {
    drawTexture(gl, wholes[i], 8, GLfloat(4 * i));
    drawTexture(gl, regions[i], 16, GLfloat(4 * i));
  }
  drawTexture(gl, named, 24, 0);
  drawTexture(gl, unit, 24, 4);
}

// ---- copies GL refuses ----

// A read-back texture given a copy of a negative size or one past the
// largest texture: GL's GL_INVALID_VALUE, and the texture as it was.
void copiesOfRefusedSizes(const SceneGL& gl, Answers& out) {
  drawSource(gl);
  GLfloat y = 4;
  for (GLint internal : kReadBackFormats) {
    const GLuint texture = definedTexture(gl, internal);
    copyTexSubImage(gl)(GL_TEXTURE_2D, 0, 0, 0, 0, 0, -1, 2);
    pushError(gl, out);
    copyTexSubImage(gl)(GL_TEXTURE_2D, 0, 0, 0, 0, 0, 2, -2);
    pushError(gl, out);
    function(gl, &zglCopyTextureSubImage2DEXT, "glCopyTextureSubImage2DEXT")(texture, GL_TEXTURE_2D, 0, 0, 0, 0, 0,
                                                                             -1, 2);
    pushError(gl, out);
    copyTexImage(gl)(GL_TEXTURE_2D, 0, GLenum(internal), 0, 0, -1, 4, 0);
    pushError(gl, out);
    copyTexImage(gl)(GL_TEXTURE_2D, 0, GLenum(internal), 0, 0, 4, 1 << 20, 0);
    pushError(gl, out);
    function(gl, &zglCopyTextureImage2DEXT, "glCopyTextureImage2DEXT")(texture, GL_TEXTURE_2D, 0, GLenum(internal), 0,
                                                                       0, 1 << 20, 4, 0);
    pushError(gl, out);
    drawTexture(gl, texture, 16, y);
    y += 4;
  }
}

// GL 2.1 takes the component counts 1 to 4 in definitions only: a copy of
// one, or of no internal format at all, is GL_INVALID_ENUM in every form,
// and the texture stays as it was.
void copiesOfRefusedInternalFormats(const SceneGL& gl, Answers& out) {
  drawSource(gl);
  const GLuint texture = definedTexture(gl, GL_RGBA);
  for (GLint internal : {1, 2, 3, 4, 0, 0xBEEF, GL_BGRA, GL_RGB2_EXT}) {
    copyTexImage(gl)(GL_TEXTURE_2D, 0, GLenum(internal), 0, 0, 4, 4, 0);
    pushError(gl, out);
  }
  function(gl, &zglCopyTextureImage2DEXT, "glCopyTextureImage2DEXT")(texture, GL_TEXTURE_2D, 0, 3, 0, 0, 4, 4, 0);
  pushError(gl, out);
  function(gl, &zglCopyMultiTexImage2DEXT, "glCopyMultiTexImage2DEXT")(GL_TEXTURE0, GL_TEXTURE_2D, 0, 4, 0, 0, 4, 4,
                                                                       0);
  pushError(gl, out);
  function(gl, &zglCopyTexImage1D, "glCopyTexImage1D")(GL_TEXTURE_1D, 0, 1, 0, 0, 4, 0);
  pushError(gl, out);
  drawTexture(gl, texture, 16, 4);
}

// ---- definitions by internal format ----

GuardedPages guardedPages;

// The bound 2 x 2 texture keeps its size (a texel past its edge is refused,
// nothing behind it read), and its texels, drawn.
void keepsItsTexelsAndSize(const SceneGL& gl, GLuint texture, Answers& out) {
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 2, 0, 1, 1, GL_BGR, GL_UNSIGNED_BYTE, guardedPages.unreadable<unsigned char>());
  pushError(gl, out);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  drawTexture(gl, texture, 16, 4);
}

// A 2 x 2 texture, then definitions of 4 x 4 of internal formats GL does not
// define, in every form: GL_INVALID_VALUE, and the texture keeps its texels
// and its size (a texel past its edge is refused, nothing behind it read).
void definitionsOfRefusedInternalFormats(const SceneGL& gl, Answers& out) {
  const GLuint texture = newTexture(gl);
  const unsigned char red[4] = {200, 40, 40, 255};
  Bytes texels(4 * 4);
  for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = red[i % 4];
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  const Bytes other(64, 120);
  // The pixel format GL_BGRA, ES's compressed formats and GL_RGB2_EXT,
  // which only GL_EXT_texture defines, are no internal formats of GL's.
  for (GLint internal : {0, 5, 0xBEEF, GL_BGRA, GL_ETC1_RGB8_OES, GL_3DC_X_AMD, GL_3DC_XY_AMD, GL_RGB2_EXT}) {
    gl.TexImage2D(GL_TEXTURE_2D, 0, internal, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, other.data());
    pushError(gl, out);
  }
  function(gl, &zglTextureImage2DEXT, "glTextureImage2DEXT")(texture, GL_TEXTURE_2D, 0, 0, 4, 4, 0, GL_RGBA,
                                                             GL_UNSIGNED_BYTE, other.data());
  pushError(gl, out);
  function(gl, &zglMultiTexImage2DEXT, "glMultiTexImage2DEXT")(GL_TEXTURE0, GL_TEXTURE_2D, 0, 0xBEEF, 4, 4, 0,
                                                               GL_RGBA, GL_UNSIGNED_BYTE, other.data());
  pushError(gl, out);
  function(gl, &zglTexImage1D, "glTexImage1D")(GL_TEXTURE_1D, 0, 0, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, other.data());
  pushError(gl, out);
  function(gl, &zglTexImage3D, "glTexImage3D")(GL_TEXTURE_3D, 0, 5, 2, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                                               other.data());
  pushError(gl, out);
  keepsItsTexelsAndSize(gl, texture, out);
}

// Internal formats the layer takes, of every kind (the component counts,
// generic compressed, floating-point, sRGB, signed), defined from bytes of
// their own channels and drawn as on desktop GL.
void definitionsOfTakenInternalFormats(const SceneGL& gl, Answers& out) {
  const struct {
    GLint internal;
    GLenum format;
  } formats[] = {{1, GL_LUMINANCE},
                 {2, GL_LUMINANCE_ALPHA},
                 {3, GL_RGB},
                 {4, GL_RGBA},
                 {GL_COMPRESSED_RGB, GL_RGB},
                 {GL_COMPRESSED_RGBA, GL_RGBA},
                 {GL_COMPRESSED_LUMINANCE, GL_LUMINANCE},
                 {GL_RGBA16F, GL_RGBA},
                 {GL_RGB32F, GL_RGB},
                 {GL_SRGB8_ALPHA8, GL_RGBA},
                 {GL_RGB565, GL_RGB}};
  const Bytes bytes(64, 150);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLfloat y = 0;
  for (const auto& f : formats) {
    const GLuint texture = newTexture(gl);
    gl.TexImage2D(GL_TEXTURE_2D, 0, f.internal, 4, 4, 0, f.format, GL_UNSIGNED_BYTE, bytes.data());
    pushError(gl, out);
    drawTexture(gl, texture, 16, y);
    y += 2;
  }
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// ---- the formats a texture is held in ----

// Internal formats the layer holds in the bytes of their base formats
// (generic compressed ones uncompressed), where their data or the
// framebuffer has other channels.
const GLint kDefinedFormats[] = {
    // generic compressed
    GL_COMPRESSED_RGB, GL_COMPRESSED_RGBA, GL_COMPRESSED_ALPHA, GL_COMPRESSED_LUMINANCE, GL_COMPRESSED_LUMINANCE_ALPHA,
    GL_COMPRESSED_INTENSITY, GL_COMPRESSED_RED, GL_COMPRESSED_RG, GL_COMPRESSED_SRGB, GL_COMPRESSED_SRGB_ALPHA,
    // floating-point
    GL_RGBA32F, GL_RGB32F, GL_RGBA16F, GL_RGB16F, GL_R11F_G11F_B10F, GL_RGB9_E5, GL_R16F, GL_R32F, GL_RG16F, GL_RG32F,
    GL_ALPHA16F_ARB, GL_ALPHA32F_ARB, GL_LUMINANCE16F_ARB, GL_LUMINANCE32F_ARB, GL_LUMINANCE_ALPHA16F_ARB,
    GL_LUMINANCE_ALPHA32F_ARB, GL_INTENSITY16F_ARB, GL_INTENSITY32F_ARB,
    // signed
    GL_RGBA_SNORM, GL_RGBA8_SNORM, GL_RGBA16_SNORM, GL_RGB_SNORM, GL_RGB8_SNORM, GL_RGB16_SNORM, GL_RED_SNORM,
    GL_R8_SNORM, GL_R16_SNORM, GL_RG_SNORM, GL_RG8_SNORM, GL_RG16_SNORM, GL_ALPHA_SNORM, GL_ALPHA8_SNORM,
    GL_ALPHA16_SNORM, GL_LUMINANCE_SNORM, GL_LUMINANCE8_SNORM, GL_LUMINANCE16_SNORM, GL_LUMINANCE_ALPHA_SNORM,
    GL_LUMINANCE8_ALPHA8_SNORM, GL_LUMINANCE16_ALPHA16_SNORM, GL_INTENSITY_SNORM, GL_INTENSITY8_SNORM,
    GL_INTENSITY16_SNORM,
    // sRGB and sLuminance, their colours decoded and their alpha not
    GL_SRGB8, GL_SRGB8_ALPHA8, GL_SLUMINANCE, GL_SLUMINANCE8, GL_SLUMINANCE_ALPHA, GL_SLUMINANCE8_ALPHA8,
    GL_COMPRESSED_SLUMINANCE, GL_COMPRESSED_SLUMINANCE_ALPHA,
    // S3TC (DXT1 with alpha keeps alpha below a half as transparent black)
    GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT,
    GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_SRGB_S3TC_DXT1_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT,
    GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT,
    // FXT1, RGTC, LATC and BPTC, which no ES 2.0 driver has, signed ones and
    // sRGB included
    GL_COMPRESSED_RGB_FXT1_3DFX, GL_COMPRESSED_RGBA_FXT1_3DFX, GL_COMPRESSED_RED_RGTC1,
    GL_COMPRESSED_SIGNED_RED_RGTC1, GL_COMPRESSED_RG_RGTC2, GL_COMPRESSED_SIGNED_RG_RGTC2,
    GL_COMPRESSED_LUMINANCE_LATC1_EXT, GL_COMPRESSED_SIGNED_LUMINANCE_LATC1_EXT,
    GL_COMPRESSED_LUMINANCE_ALPHA_LATC2_EXT, GL_COMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2_EXT,
    GL_COMPRESSED_RGBA_BPTC_UNORM, GL_COMPRESSED_SRGB_ALPHA_BPTC_UNORM, GL_COMPRESSED_RGB_BPTC_SIGNED_FLOAT,
    GL_COMPRESSED_RGB_BPTC_UNSIGNED_FLOAT,
};

struct CopiedFormat {
  GLint internal;
  bool opaque;  // copied from an opaque region
};
const CopiedFormat kCopiedFormats[] = {
    {GL_COMPRESSED_RGB, false},
    {GL_COMPRESSED_RGBA, false},
    {GL_COMPRESSED_ALPHA, false},
    {GL_COMPRESSED_LUMINANCE, false},
    {GL_COMPRESSED_LUMINANCE_ALPHA, false},
    {GL_COMPRESSED_INTENSITY, false},
    {GL_COMPRESSED_RED, false},
    {GL_COMPRESSED_RG, false},
    {GL_RGBA32F, false},
    {GL_RGB16F, false},
    {GL_R16F, false},
    {GL_RG32F, false},
    {GL_R11F_G11F_B10F, false},
    {GL_LUMINANCE_ALPHA16F_ARB, false},
    {GL_INTENSITY32F_ARB, false},
    {GL_RGBA8_SNORM, false},
    {GL_RGB16_SNORM, false},
    {GL_RG_SNORM, false},
    {GL_ALPHA_SNORM, false},
    {GL_LUMINANCE8_SNORM, false},
    {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, false},
    {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, true},
    {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, false},
    {GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT, false},
    {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, false},
    {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, false},
    {GL_SRGB8, false},
    {GL_SRGB8_ALPHA8, false},
    {GL_SLUMINANCE8, false},
    {GL_SLUMINANCE_ALPHA, false},
    {GL_COMPRESSED_SRGB_ALPHA, false},
    {GL_COMPRESSED_SLUMINANCE, false},
    {GL_COMPRESSED_SRGB_S3TC_DXT1_EXT, false},
    {GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, false},
    {GL_COMPRESSED_RGB_FXT1_3DFX, false},
    {GL_COMPRESSED_RED_RGTC1, false},
    {GL_COMPRESSED_SIGNED_RG_RGTC2, false},
    {GL_COMPRESSED_LUMINANCE_ALPHA_LATC2_EXT, false},
    {GL_COMPRESSED_RGBA_BPTC_UNORM, false},
    {GL_COMPRESSED_SRGB_ALPHA_BPTC_UNORM, false},
    {GL_COMPRESSED_RGB_BPTC_UNSIGNED_FLOAT, false},
};

// The texture over the 2 x 2 pixels of cell `i` of a grid right of the
// copies' sources.
void drawInCell(const SceneGL& gl, GLuint texture, std::size_t i) {
  drawTexture(gl, texture, GLfloat(8 + i % 12 * 2), GLfloat(i / 12 * 2), 2);
}

// A 2 x 2 texture of red texels, which a definition or copy GL refuses
// leaves as it is.
GLuint redTexture(const SceneGL& gl) {
  const Bytes red = repeated<unsigned char>({200, 40, 40, 255}, 4);
  return nearestTexture(gl, GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, red.data());
}

// A 2 x 2 red texture, then definitions from pixels (and without) and copies
// of 4 x 4 in the ETC2, EAC and ASTC formats, which GL takes only as
// compressed blocks, in every form: GL_INVALID_OPERATION, and the texture
// keeps its texels and its size. Storage in them is taken.
void definitionsAndCopiesOfFormatsTakenOnlyAsBlocks(const SceneGL& gl, Answers& out) {
  drawSource(gl);
  const GLuint texture = redTexture(gl);
  const Bytes other(64, 120);
  for (GLint internal : {GL_COMPRESSED_R11_EAC, GL_COMPRESSED_RGB8_ETC2, GL_COMPRESSED_SRGB8_ALPHA8_ETC2_EAC,
                         GL_COMPRESSED_RGBA_ASTC_4x4_KHR, GL_COMPRESSED_RGBA_ASTC_12x12_KHR,
                         GL_COMPRESSED_SRGB8_ALPHA8_ASTC_8x8_KHR}) {
    gl.TexImage2D(GL_TEXTURE_2D, 0, internal, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, other.data());
    pushError(gl, out);
    gl.TexImage2D(GL_TEXTURE_2D, 0, internal, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    pushError(gl, out);
    copyTexImage(gl)(GL_TEXTURE_2D, 0, GLenum(internal), 0, 0, 4, 4, 0);
    pushError(gl, out);
  }
  const GLenum etc2 = GL_COMPRESSED_RGBA8_ETC2_EAC;
  function(gl, &zglTextureImage2DEXT, "glTextureImage2DEXT")(texture, GL_TEXTURE_2D, 0, etc2, 4, 4, 0, GL_RGBA,
                                                             GL_UNSIGNED_BYTE, other.data());
  pushError(gl, out);
  function(gl, &zglMultiTexImage2DEXT, "glMultiTexImage2DEXT")(GL_TEXTURE0, GL_TEXTURE_2D, 0, etc2, 4, 4, 0, GL_RGBA,
                                                               GL_UNSIGNED_BYTE, other.data());
  pushError(gl, out);
  function(gl, &zglCopyTextureImage2DEXT, "glCopyTextureImage2DEXT")(texture, GL_TEXTURE_2D, 0, etc2, 0, 0, 4, 4, 0);
  pushError(gl, out);
  function(gl, &zglCopyMultiTexImage2DEXT, "glCopyMultiTexImage2DEXT")(GL_TEXTURE0, GL_TEXTURE_2D, 0, etc2, 0, 0, 4,
                                                                       4, 0);
  pushError(gl, out);
  keepsItsTexelsAndSize(gl, texture, out);
  newTexture(gl);
  function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, 1, etc2, 4, 4);
  pushError(gl, out);
}

// Each format defined over a 2 x 2 texture, 4 x 4 (a whole block of the
// formats desktop GL compresses) from RGBA bytes of four different
// channels: each samples the channels of its base format (a missing colour
// 0, a missing alpha 1, luminance and intensity red's).
void definitionsInHeldFormats(const SceneGL& gl, Answers& out) {
  const Bytes texels = repeated<unsigned char>({90, 100, 110, 120}, 16);
  std::size_t cell = 0;
  for (GLint internal : kDefinedFormats) {
    const GLuint texture = redTexture(gl);
    gl.TexImage2D(GL_TEXTURE_2D, 0, internal, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    pushError(gl, out);
    drawInCell(gl, texture, cell++);
  }
}

// Floating-point and signed formats defined from floats and signed bytes,
// a value of each below 0, within the range and, of the floats, above 1:
// each samples its channels from 0 to 1; and sRGB ones from floats, which
// sample them decoded.
void definitionsFromFloatsAndSignedBytes(const SceneGL& gl, Answers& out) {
  const struct {
    GLint internal;
    GLenum type;
  } formats[] = {{GL_RGBA32F, GL_FLOAT},
                 {GL_RGB16F, GL_FLOAT},
                 {GL_R32F, GL_FLOAT},
                 {GL_RG16F, GL_FLOAT},
                 {GL_ALPHA32F_ARB, GL_FLOAT},
                 {GL_LUMINANCE_ALPHA16F_ARB, GL_FLOAT},
                 {GL_INTENSITY16F_ARB, GL_FLOAT},
                 {GL_RGBA8_SNORM, GL_BYTE},
                 {GL_RGB_SNORM, GL_BYTE},
                 {GL_R8_SNORM, GL_BYTE},
                 {GL_LUMINANCE_ALPHA_SNORM, GL_BYTE},
                 {GL_ALPHA8_SNORM, GL_FLOAT},
                 {GL_SRGB8_ALPHA8, GL_FLOAT},
                 {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GL_FLOAT},
                 {GL_SLUMINANCE8_ALPHA8, GL_FLOAT}};
  const std::vector<GLfloat> floats = repeated<GLfloat>({0.35f, 1.5f, -0.5f, 0.47f}, 16);
  const std::vector<GLbyte> bytes = repeated<GLbyte>({45, -64, 127, 60}, 16);
  std::size_t cell = 0;
  for (const auto& f : formats) {
    const GLuint texture = redTexture(gl);
    const void* data = f.type == GL_FLOAT ? static_cast<const void*>(floats.data()) : bytes.data();
    gl.TexImage2D(GL_TEXTURE_2D, 0, f.internal, 4, 4, 0, GL_RGBA, f.type, data);
    pushError(gl, out);
    drawInCell(gl, texture, cell++);
  }
}

// A new 4 x 4 texture of that internal format from the pixels: by a
// definition, or by one level of storage and a sub-image.
GLuint filledTexture(const SceneGL& gl, GLint internal, bool storage, GLenum format, const Bytes& pixels) {
  const GLuint texture = newTexture(gl);
  if (storage) {
    function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, 1, GLenum(internal), 4, 4);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, format, GL_UNSIGNED_BYTE, pixels.data());
  } else {
    gl.TexImage2D(GL_TEXTURE_2D, 0, internal, 4, 4, 0, format, GL_UNSIGNED_BYTE, pixels.data());
  }
  return texture;
}

// sRGB textures, defined and given storage, and sub-images of ES 2.0's own
// 16-bit pairs: their colours decoded as those of bytes are.
void packedSubImagesOfSRGBTextures(const SceneGL& gl, Answers& out) {
  const struct {
    GLint internal;
    bool storage;
    GLenum format, type;
    unsigned short pixel;
  } textures[] = {{GL_SRGB8_ALPHA8, false, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0xC63A},
                  {GL_SRGB8_ALPHA8, true, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 0xC631},
                  {GL_SRGB8, false, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0xC626},
                  {GL_SRGB8, true, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0x3186}};
  Bytes grey;
  for (int i = 0; i < 16; ++i) grey.insert(grey.end(), {90, 100, 110, 255});
  GLfloat x = 8;
  for (const auto& t : textures) {
    const GLuint texture = filledTexture(gl, t.internal, t.storage, GL_RGBA, grey);
    const std::vector<unsigned short> pixels(4, t.pixel);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 1, 1, 2, 2, t.format, t.type, pixels.data());
    pushError(gl, out);
    drawTexture(gl, texture, x, 0);
    x += 4;
  }
}

// DXT1 textures with alpha defined from alphas on both sides of a half, and
// given storage and sub-images of other layouts (whole blocks, as GL takes
// them): each texel of alpha below 128 transparent black, every other
// opaque, as desktop GL keeps them.
void oneBitOfAlpha(const SceneGL& gl, Answers& out) {
  const unsigned char alphas[16] = {0, 40, 90, 126, 127, 128, 129, 140, 160, 190, 200, 220, 240, 250, 254, 255};
  Bytes texels;
  for (unsigned char a : alphas) texels.insert(texels.end(), {90, 100, 110, a});
  // 4-4-4-4 pixels of a colour 5-6-5 holds, alpha 0x7 and 0x8 of 0xF.
  std::vector<unsigned short> packed;
  for (int i = 0; i < 16; ++i) packed.push_back(i % 3 ? 0xF0F7 : 0xF0F8);
  GLfloat x = 8;
  for (GLint internal : {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT}) {
    const GLuint texture = newTexture(gl);
    gl.TexImage2D(GL_TEXTURE_2D, 0, internal, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    pushError(gl, out);
    drawTexture(gl, texture, x, 0);
    const GLuint bgra = filledTexture(gl, internal, true, GL_RGBA, texels);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    pushError(gl, out);
    drawTexture(gl, bgra, x, 4);
    const GLuint sixteenBits = filledTexture(gl, internal, true, GL_RGBA, texels);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, packed.data());
    pushError(gl, out);
    drawTexture(gl, sixteenBits, x, 8);
    x += 4;
  }
}

// sLuminance textures given sub-images, of their own channels and of
// others, over a definition and over levels of storage, each first filled
// with luminance 90: each upload's luminance decoded from sRGB, its alpha
// not.
void subImagesOfSLuminanceTextures(const SceneGL& gl, Answers& out) {
  const struct {
    GLint internal;
    bool storage;
    GLenum format;  // of the sub-image
  } textures[] = {{GL_SLUMINANCE8, false, GL_LUMINANCE},
                  {GL_SLUMINANCE_ALPHA, false, GL_RGBA},
                  {GL_SLUMINANCE8, true, GL_RGBA},
                  {GL_SLUMINANCE8_ALPHA8, true, GL_LUMINANCE_ALPHA}};
  const Bytes luminance(16, 90);
  const Bytes luminanceAlpha = repeated<unsigned char>({204, 120}, 4);
  const Bytes rgba = repeated<unsigned char>({204, 50, 20, 120}, 4);
  GLfloat x = 8;
  for (const auto& t : textures) {
    const GLuint texture = filledTexture(gl, t.internal, t.storage, GL_LUMINANCE, luminance);
    const Bytes& pixels = t.format == GL_RGBA ? rgba : t.format == GL_LUMINANCE_ALPHA ? luminanceAlpha : luminance;
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 2, 2, 2, 2, t.format, GL_UNSIGNED_BYTE, pixels.data());
    pushError(gl, out);
    drawTexture(gl, texture, x, 0);
    x += 4;
  }
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// Each format copied over a 2 x 2 texture, 4 x 4 from a region of the
// framebuffer of one colour, translucent or opaque: the texels of its base
// format.
void copiesIntoHeldFormats(const SceneGL& gl, Answers& out) {
  gl.Color4f(0.8f, 0.2f, 0.1f, 0.6f);
  gl.Rectf(0, 0, 4, 4);
  gl.Color4f(0.8f, 0.2f, 0.1f, 1);
  gl.Rectf(4, 0, 8, 4);
  gl.Color4f(1, 1, 1, 1);
  std::size_t cell = 0;
  for (const CopiedFormat& f : kCopiedFormats) {
    const GLuint texture = redTexture(gl);
    copyTexImage(gl)(GL_TEXTURE_2D, 0, GLenum(f.internal), f.opaque ? 4 : 0, 0, 4, 4, 0);
    pushError(gl, out);
    drawInCell(gl, texture, cell++);
  }
}

// Regions of the framebuffer copied into the middle of sRGB and sLuminance
// textures, defined and given storage: decoded, as an upload into them is.
void copiedRegionsOfSRGBTextures(const SceneGL& gl, Answers& out) {
  gl.Color4f(0.8f, 0.2f, 0.1f, 0.6f);
  gl.Rectf(0, 0, 4, 4);
  gl.Color4f(1, 1, 1, 1);
  const struct {
    GLint internal;
    bool storage;
  } textures[] = {{GL_SRGB8_ALPHA8, false}, {GL_SLUMINANCE8_ALPHA8, false}, {GL_SRGB8, true}, {GL_SLUMINANCE8, true}};
  const Bytes grey = repeated<unsigned char>({90, 100, 110, 120}, 16);
  GLfloat x = 8;
  for (const auto& t : textures) {
    const GLuint texture = filledTexture(gl, t.internal, t.storage, GL_RGBA, grey);
    copyTexSubImage(gl)(GL_TEXTURE_2D, 0, 1, 1, 0, 0, 2, 2);
    pushError(gl, out);
    drawTexture(gl, texture, x, 0);
    x += 4;
  }
}

// ---- compressed sub-images of textures held uncompressed ----

// S3TC data: colour blocks whose texels take codes 0 to 3 along each row,
// of four colours (red over blue) and of three colours and black (green
// under yellow), which a DXT1 format with alpha keeps transparent; alpha
// blocks of a 4-bit alpha a texel (DXT3) and of 3-bit codes 0 to 7 twice
// (DXT5), between two alphas, eight of them or six with 0 and 255.
const unsigned char kFourColours[8] = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4};
const unsigned char kThreeColours[8] = {0xE0, 0x07, 0xE0, 0xFF, 0xE4, 0xE4, 0xE4, 0xE4};
const unsigned char kFourBitAlphas[8] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};
const unsigned char kEightAlphas[8] = {0xF0, 0x10, 0x88, 0xC6, 0xFA, 0x88, 0xC6, 0xFA};
const unsigned char kSixAlphas[8] = {0x30, 0xD0, 0x88, 0xC6, 0xFA, 0x88, 0xC6, 0xFA};

const GLenum kS3TCFormats[] = {
    GL_COMPRESSED_RGB_S3TC_DXT1_EXT,        GL_COMPRESSED_RGBA_S3TC_DXT1_EXT,
    GL_COMPRESSED_RGBA_S3TC_DXT3_EXT,       GL_COMPRESSED_RGBA_S3TC_DXT5_EXT,
    GL_COMPRESSED_SRGB_S3TC_DXT1_EXT,       GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT,
    GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT,
};

bool dxt1(GLenum format) {
  return format == GL_COMPRESSED_RGB_S3TC_DXT1_EXT || format == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT ||
         format == GL_COMPRESSED_SRGB_S3TC_DXT1_EXT || format == GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT;
}
bool dxt3(GLenum format) {
  return format == GL_COMPRESSED_RGBA_S3TC_DXT3_EXT || format == GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT;
}

// The blocks of an 8 x 4 image of the format: one of four colours, then one
// of three (the alpha blocks, ahead of the colours, of eight alphas and of
// six in DXT5).
Bytes s3tcBlocks(GLenum format) {
  Bytes blocks;
  for (const unsigned char* colours : {kFourColours, kThreeColours}) {
    if (dxt3(format)) blocks.insert(blocks.end(), kFourBitAlphas, kFourBitAlphas + 8);
    if (!dxt1(format) && !dxt3(format)) {
      const unsigned char* alphas = colours == kFourColours ? kEightAlphas : kSixAlphas;
      blocks.insert(blocks.end(), alphas, alphas + 8);
    }
    blocks.insert(blocks.end(), colours, colours + 8);
  }
  return blocks;
}

auto compressedTexSubImage(const SceneGL& gl) {
  return function(gl, &zglCompressedTexSubImage2D, "glCompressedTexSubImage2D");
}

void storage(const SceneGL& gl, GLsizei levels, GLenum internal, GLsizei width, GLsizei height) {
  function(gl, &zglTexStorage2D, "glTexStorage2D")(GL_TEXTURE_2D, levels, internal, width, height);
}

// Each S3TC format given storage of 8 x 4 texels, then its two blocks as a
// compressed sub-image, by the plain and the named forms: the texels they
// hold (sRGB ones decoded), each in a row of its own.
void compressedSubImagesOfStorage(const SceneGL& gl, Answers& out) {
  GLfloat y = 0;
  int form = 0;
  for (GLenum format : kS3TCFormats) {
    const GLuint texture = newTexture(gl);
    storage(gl, 1, format, 8, 4);
    const Bytes blocks = s3tcBlocks(format);
    const GLsizei size = GLsizei(blocks.size());
    switch (form++ % 3) {
      case 0: compressedTexSubImage(gl)(GL_TEXTURE_2D, 0, 0, 0, 8, 4, format, size, blocks.data()); break;
      case 1:
        function(gl, &zglCompressedTextureSubImage2DEXT, "glCompressedTextureSubImage2DEXT")(
            texture, GL_TEXTURE_2D, 0, 0, 0, 8, 4, format, size, blocks.data());
        break;
      default:
        function(gl, &zglCompressedMultiTexSubImage2DEXT, "glCompressedMultiTexSubImage2DEXT")(
            GL_TEXTURE0, GL_TEXTURE_2D, 0, 0, 0, 8, 4, format, size, blocks.data());
    }
    pushError(gl, out);
    drawImage(gl, texture, 8, y, 8, 4);
    y += 4;
  }
}

// Compressed regions at an offset into textures of S3TC formats held
// uncompressed: defined from pixels, copied from the framebuffer, and a
// level of storage of 2 x 2 texels, which takes a block of which it keeps
// the first texels; and regions GL refuses, which leave their error and the
// texture as it was.
void compressedRegionsOfTexturesHeldUncompressed(const SceneGL& gl, Answers& out) {
  gl.Color4f(0.8f, 0.2f, 0.1f, 1);
  gl.Rectf(0, 0, 8, 8);
  gl.Color4f(1, 1, 1, 1);
  const Bytes grey(8 * 8 * 4, 150);
  const GLuint defined = newTexture(gl);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, grey.data());
  const Bytes dxt5 = s3tcBlocks(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT);
  compressedTexSubImage(gl)(GL_TEXTURE_2D, 0, 4, 4, 4, 4, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 16, dxt5.data() + 16);
  pushError(gl, out);
  const GLuint copied = newTexture(gl);
  copyTexImage(gl)(GL_TEXTURE_2D, 0, GL_COMPRESSED_SRGB_S3TC_DXT1_EXT, 0, 0, 8, 8, 0);
  compressedTexSubImage(gl)(GL_TEXTURE_2D, 0, 0, 4, 4, 4, GL_COMPRESSED_SRGB_S3TC_DXT1_EXT, 8,
                            guardedPages.copied(kThreeColours));
  pushError(gl, out);
  const GLuint level = newTexture(gl);
  storage(gl, 4, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 8, 8);
  const Bytes dxt3 = s3tcBlocks(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT);
  unsigned char* block = guardedPages.last<unsigned char>(16);
  std::copy(dxt3.begin(), dxt3.begin() + 16, block);
  compressedTexSubImage(gl)(GL_TEXTURE_2D, 2, 0, 0, 2, 2, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 16, block);
  pushError(gl, out);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
  // Refused, reading nothing: another format, an offset or an edge inside a
  // block, data of another size, a region past the level, a negative size;
  // and with no data or no texels, nothing to do.
  const GLuint refused = newTexture(gl);
  storage(gl, 1, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 8, 8);
  const GLenum dxt1 = GL_COMPRESSED_RGB_S3TC_DXT1_EXT;
  compressedTexSubImage(gl)(GL_TEXTURE_2D, 0, 4, 4, 4, 4, dxt1, 8, kFourColours);
  const struct {
    GLint x, y;
    GLsizei width, height;
    GLenum format;
    GLsizei size;
    bool data;
  } regions[] = {{0, 0, 4, 4, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 16, true}, {0, 0, 4, 4, GL_RGB, 8, true},
                 {2, 0, 4, 4, dxt1, 8, true},  {0, 0, 3, 4, dxt1, 8, true},  {0, 0, 4, 4, dxt1, 16, true},
                 {8, 0, 4, 4, dxt1, 8, true},  {0, 0, 4, 4, dxt1, -1, true}, {0, 0, -4, 4, dxt1, 8, true},
                 {0, 0, 4, 4, dxt1, 8, false}, {0, 0, 0, 0, dxt1, 0, true}};
  for (const auto& r : regions) {
    const unsigned char* data = r.data ? guardedPages.unreadable<unsigned char>() : nullptr;
    compressedTexSubImage(gl)(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, r.format, r.size, data);
    pushError(gl, out);
  }
  drawImage(gl, defined, 8, 0, 8, 8);
  drawImage(gl, copied, 16, 0, 8, 8);
  drawImage(gl, level, 24, 0, 2, 2);
  drawImage(gl, refused, 8, 8, 8, 8);
}

struct CopyScene {
  const char* name;
  void (*scene)(const SceneGL& gl, Answers& out);
};

const CopyScene kScenes[] = {
    {"copies with a pack buffer bound", copiesWithABufferBound<GL_PIXEL_PACK_BUFFER, GL_PIXEL_PACK_BUFFER_BINDING>},
    {"copies with an unpack buffer bound",
     copiesWithABufferBound<GL_PIXEL_UNPACK_BUFFER, GL_PIXEL_UNPACK_BUFFER_BINDING>},
    {"copies with the pack state set", copiesWithThePackStateSet},
    {"copies from a framebuffer without alpha", copiesFromAFramebufferWithoutAlpha},
    {"copies of refused sizes", copiesOfRefusedSizes},
    {"copies of refused internal formats", copiesOfRefusedInternalFormats},
    {"definitions of refused internal formats", definitionsOfRefusedInternalFormats},
    {"definitions and copies of formats taken only as blocks", definitionsAndCopiesOfFormatsTakenOnlyAsBlocks},
    {"definitions of taken internal formats", definitionsOfTakenInternalFormats},
    {"definitions in the formats a texture is held in", definitionsInHeldFormats},
    {"copies into the formats a texture is held in", copiesIntoHeldFormats},
    {"definitions from floats and signed bytes", definitionsFromFloatsAndSignedBytes},
    {"sub-images of sLuminance textures", subImagesOfSLuminanceTextures},
    {"copied regions of sRGB textures", copiedRegionsOfSRGBTextures},
    {"packed sub-images of sRGB textures", packedSubImagesOfSRGBTextures},
    {"one bit of alpha", oneBitOfAlpha},
    {"compressed sub-images of storage", compressedSubImagesOfStorage},
    {"compressed regions of textures held uncompressed", compressedRegionsOfTexturesHeldUncompressed},
};

TEST(CopiesAndInternalFormatsOnMesa, GiveTheErrorsAnswersAndTexelsOfDesktopGL) {
  for (const CopyScene& c : kScenes) {
    SCOPED_TRACE(c.name);
    expectDesktopAnswers(c.name, kSize, GL_NO_ERROR, c.scene);
  }
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
