// The sampler-object emulator's record of texture levels: the size of each
// level of each 2D texture and cube-map face, seen as the definitions pass,
// and the completeness GL judges from them and the filter a unit samples
// with. A unit whose texture is incomplete draws as if its texturing were
// off in fixed function; the driver would sample it black.
#include <algorithm>
#include <mutex>

#include "core/context.h"
#include "emu/accepted.h"
#include "emu/checks.h"
#include "emu/engine.h"
#include "emu/so/so.h"

namespace Zorvel {
namespace Emu {

namespace {

using Levels = So::TextureLevels;

constexpr GLuint index2D = So::index2DBinding;
constexpr GLuint indexCube = So::indexCubeBinding;

// The binding an image target defines a level of, and the face it defines
// (0 for a 2D texture); false for a target whose levels are not kept.
bool imageBinding(GLenum target, GLuint& binding, unsigned& face) {
  if (target == GL_TEXTURE_2D) {
    binding = index2D;
    face = 0;
    return true;
  }
  if (target >= GL_TEXTURE_CUBE_MAP_POSITIVE_X && target <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z) {
    binding = indexCube;
    face = target - GL_TEXTURE_CUBE_MAP_POSITIVE_X;
    return true;
  }
  return false;
}

void define(So::TextureState* t, unsigned face, GLint level, GLsizei width, GLsizei height) {
  if (!t || level < 0 || unsigned(level) >= Levels::kLevels || width < 0 || height < 0) return;
  t->levels.sizes[face][level] = {width, height};
  t->levels.seen = true;
}

// The faces a call of `target` covers: one image target's, or all six of a
// cube map's (storage and mipmap generation name the cube map).
template <class F>
void eachFace(GLenum target, F f) {
  if (target == GL_TEXTURE_CUBE_MAP) {
    for (unsigned face = 0; face < Levels::kFaces; ++face) f(face);
    return;
  }
  GLuint binding = 0;
  unsigned face = 0;
  if (imageBinding(target, binding, face)) f(face);
}

GLuint bindingOf(GLenum target) {
  GLuint binding = 0;
  unsigned face = 0;
  if (target == GL_TEXTURE_CUBE_MAP) return indexCube;
  return imageBinding(target, binding, face) ? binding : ~GLuint(0);
}

// The size of a level below the base, as GL derives it.
GLsizei below(GLsizei size, int steps) { return std::max<GLsizei>(1, size >> steps); }

// The levels from the base level down to 1 × 1, from the base level's size.
void generate(So::TextureState* t, GLenum target) {
  if (!t) return;
  const GLint base = t->levels.baseLevel;
  if (base < 0 || unsigned(base) >= Levels::kLevels) return;
  eachFace(target, [&](unsigned face) {
    const Levels::Size b = t->levels.sizes[face][base];
    if (b.width <= 0 || b.height <= 0) return;
    for (unsigned level = unsigned(base) + 1, step = 1; level < Levels::kLevels; ++level, ++step) {
      define(t, face, GLint(level), below(b.width, int(step)), below(b.height, int(step)));
      if (below(b.width, int(step)) == 1 && below(b.height, int(step)) == 1) break;
    }
  });
}

bool mipmaps(GLenum minFilter) { return minFilter != GL_NEAREST && minFilter != GL_LINEAR; }

// GL's completeness of a 2D texture (faces 1) or a cube map (faces 6): the
// base level defined on every face in one size (square for a cube map), and
// for a mipmapping filter every level from it to 1 × 1, or to the maximum
// level, in the sizes halving gives. A texture none of whose levels was
// seen has no image, and a base level past those kept none that GL takes:
// both are incomplete. Levels of a mipmap past those kept count as
// defined. The internal formats of the levels are not compared.
bool complete(const Levels& levels, unsigned faces, GLenum minFilter) {
  if (!levels.seen) return false;
  const GLint base = levels.baseLevel;
  if (base < 0 || unsigned(base) >= Levels::kLevels) return false;
  const Levels::Size b = levels.sizes[0][base];
  if (b.width <= 0 || b.height <= 0) return false;
  if (faces > 1 && b.width != b.height) return false;
  for (unsigned face = 1; face < faces; ++face)
    if (levels.sizes[face][base].width != b.width || levels.sizes[face][base].height != b.height) return false;
  if (!mipmaps(minFilter)) return true;
  if (levels.maxLevel < base) return false;
  int steps = 0;
  while ((b.width >> steps) > 1 || (b.height >> steps) > 1) ++steps;
  const GLint last = std::min<GLint>(base + steps, levels.maxLevel);
  for (GLint level = base + 1; level <= last && unsigned(level) < Levels::kLevels; ++level)
    for (unsigned face = 0; face < faces; ++face) {
      const Levels::Size& s = levels.sizes[face][level];
      if (s.width != below(b.width, level - base) || s.height != below(b.height, level - base)) return false;
    }
  return true;
}

}  // namespace

So::TextureState* So::imageTexture(GLuint unit, GLenum target) {
  const GLuint binding = bindingOf(target);
  if (unit >= kUnits || binding >= kTargets) return nullptr;
  return textureUnits[unit].boundTextures[binding].get();
}

// A name the direct-state-access calls give that has no record gets one,
// as GL makes the texture; texture 0 names the group's.
So::TextureState* So::namedImageTexture(GLuint texture, GLenum target) {
  const GLuint binding = bindingOf(target);
  return binding < kTargets ? recordOf(texture, index2Enum[binding]).get() : nullptr;
}

// GL copies from no framebuffer that is not complete; asked of an ES 2.0
// driver only, where the framebuffer bound is the one read and the query is
// always there. A status the driver does not give counts as complete.
bool So::copies(ZorvelContext& ctx) {
  if (!ctx.isES2()) return true;
  const GLenum status = throughEmulation<Slot::glCheckFramebufferStatus>(&ctx)(GL_FRAMEBUFFER);
  return status == 0 || status == GL_FRAMEBUFFER_COMPLETE;
}

namespace {

// Whether GL takes the size and border of a definition here: an ES 2.0
// driver takes no border, desktop GL one of 1, outside the size of the
// image; no driver an image past its largest texture.
bool definable(const ZorvelContext& ctx, GLsizei width, GLsizei height, GLint border) {
  if (border != 0 && (ctx.isES2() || border != 1)) return false;
  return !Accepted::pastLargest(ctx, width, height);
}

// One level of one image target (a 2D texture, a cube-map face).
void defineImage(So::TextureState* t, GLenum target, GLint level, GLsizei width, GLsizei height, GLint border) {
  GLuint binding = 0;
  unsigned face = 0;
  if (imageBinding(target, binding, face)) define(t, face, level, width - 2 * border, height - 2 * border);
}

}  // namespace

void So::DefineLevel(const ZorvelContext& ctx, GLenum target, GLint level, GLsizei width, GLsizei height,
                     GLint border) {
  if (!definable(ctx, width, height, border)) return;
  const std::lock_guard<std::mutex> held(textures->lock);
  defineImage(imageTexture(activeTextureUnit, target), target, level, width, height, border);
}

void So::DefineTextureLevel(const ZorvelContext& ctx, GLuint texture, GLenum target, GLint level, GLsizei width,
                            GLsizei height, GLint border) {
  if (!definable(ctx, width, height, border)) return;
  const std::lock_guard<std::mutex> held(textures->lock);
  defineImage(namedImageTexture(texture, target), target, level, width, height, border);
}

void So::DefineMultiTexLevel(const ZorvelContext& ctx, GLenum texunit, GLenum target, GLint level, GLsizei width,
                             GLsizei height, GLint border) {
  if (!validTextureEnum(texunit) || !definable(ctx, width, height, border)) return;
  const std::lock_guard<std::mutex> held(textures->lock);
  defineImage(imageTexture(texunit - GL_TEXTURE0, target), target, level, width, height, border);
}

void So::DefineCopiedLevel(ZorvelContext& ctx, GLenum target, GLint level, GLsizei width, GLsizei height,
                           GLint border) {
  if (copies(ctx)) DefineLevel(ctx, target, level, width, height, border);
}

void So::DefineCopiedTextureLevel(ZorvelContext& ctx, GLuint texture, GLenum target, GLint level, GLsizei width,
                                  GLsizei height, GLint border) {
  if (copies(ctx)) DefineTextureLevel(ctx, texture, target, level, width, height, border);
}

void So::DefineCopiedMultiTexLevel(ZorvelContext& ctx, GLenum texunit, GLenum target, GLint level, GLsizei width,
                                   GLsizei height, GLint border) {
  if (copies(ctx)) DefineMultiTexLevel(ctx, texunit, target, level, width, height, border);
}

namespace {

void defineLevels(So::TextureState* t, GLenum target, GLsizei levels, GLsizei width, GLsizei height) {
  eachFace(target, [&](unsigned face) {
    for (GLsizei level = 0; level < levels; ++level)
      define(t, face, level, below(width, int(level)), below(height, int(level)));
  });
}

}  // namespace

void So::DefineLevels(GLenum target, GLsizei levels, GLsizei width, GLsizei height) {
  const std::lock_guard<std::mutex> held(textures->lock);
  defineLevels(imageTexture(activeTextureUnit, target), target, levels, width, height);
}

void So::DefineTextureLevels(GLuint texture, GLenum target, GLsizei levels, GLsizei width, GLsizei height) {
  const std::lock_guard<std::mutex> held(textures->lock);
  defineLevels(namedImageTexture(texture, target), target, levels, width, height);
}

void So::GenerateLevels(GLenum target) {
  const std::lock_guard<std::mutex> held(textures->lock);
  generate(imageTexture(activeTextureUnit, target), target);
}

void So::GenerateTextureLevels(GLuint texture, GLenum target) {
  const std::lock_guard<std::mutex> held(textures->lock);
  generate(namedImageTexture(texture, target), target);
}

void So::GenerateMultiTexLevels(GLenum texunit, GLenum target) {
  if (!validTextureEnum(texunit)) return;
  const std::lock_guard<std::mutex> held(textures->lock);
  generate(imageTexture(texunit - GL_TEXTURE0, target), target);
}

std::uint32_t So::IncompleteUnits() {
  const std::lock_guard<std::mutex> held(textures->lock);
  std::uint32_t incomplete = 0;
  for (unsigned u = 0; u < 16; ++u) {
    const TextureUnit& unit = textureUnits[u];
    const TextureState* flat = unit.boundTextures[index2D].get();
    const TextureState* cube = unit.boundTextures[indexCube].get();
    if (flat && !complete(flat->levels, 1, unit.sampler ? unit.sampler->minFilter : flat->state.minFilter))
      incomplete |= 1u << u;
    if (cube && !complete(cube->levels, 6, unit.sampler ? unit.sampler->minFilter : cube->state.minFilter))
      incomplete |= 1u << (16 + u);
  }
  return incomplete;
}

}  // namespace Emu
}  // namespace Zorvel
