/*
 * Immutable storage is built here by defining every mipmap level with an ordinary image call that
 * carries no data, then marking the texture's record. A storage call takes the records' lock, lets
 * `accepted` validate the request and find the texture, puts the unpack buffer aside, loops over
 * the levels and ends in `remember`. The named forms run the same code with `destination` switched
 * to their texture. The shadow calls keep the unit bindings current, and `recordOf` prefers those
 * to a search by name. The refusals and the parameter queries read the mark that `remember`
 * leaves.
 */
#include "emu/texsto/texsto.h"

#include <algorithm>

#include "boost/print/core.hpp"
#include "core/context.h"
#include "emu/checks.h"
#include "emu/engine.h"
#include "emu/internal_formats.h"
#include "info/context_info.h"
#include "log/logging.h"

namespace Zorvel {
namespace Emu {

namespace {

// Stops at 1, so the short side of an uneven image stays valid while the long side goes on: 8×2
// gives 4×1, 2×1, 1×1.
GLsizei halved(GLsizei size) { return std::max<GLsizei>(1, size / 2); }

// One level without data, by the plain call on the bound texture or by the
// named call on the destination.
void defineLevel(ZorvelContext* ctx, const TexSto::Destination& destination, GLenum target, GLint level, GLsizei width,
                 const StorageLevels& l) {
  if (destination.named)
    return throughEmulation<Slot::glTextureImage1DEXT>(ctx)(destination.texture, target, level, l.internal, width, 0,
                                                            l.format, l.type, nullptr);
  throughEmulation<Slot::glTexImage1D>(ctx)(target, level, l.internal, width, 0, l.format, l.type, nullptr);
}

void defineLevel(ZorvelContext* ctx, const TexSto::Destination& destination, GLenum target, GLint level,
                 GLsizei width, GLsizei height, const StorageLevels& l) {
  if (destination.named)
    return throughEmulation<Slot::glTextureImage2DEXT>(ctx)(destination.texture, target, level, l.internal, width, height,
                                                            0, l.format, l.type, nullptr);
  throughEmulation<Slot::glTexImage2D>(ctx)(target, level, l.internal, width, height, 0, l.format, l.type, nullptr);
}

void defineLevel(ZorvelContext* ctx, const TexSto::Destination& destination, GLenum target, GLint level,
                 GLsizei width, GLsizei height, GLsizei depth, const StorageLevels& l) {
  if (destination.named)
    return throughEmulation<Slot::glTextureImage3DEXT>(ctx)(destination.texture, target, level, l.internal, width, height,
                                                            depth, 0, l.format, l.type, nullptr);
  throughEmulation<Slot::glTexImage3D>(ctx)(target, level, l.internal, width, height, depth, 0, l.format, l.type,
                                            nullptr);
}

// The levels of the full mipmap chain of a largest size: down to 1 by halving.
GLsizei fullChain(GLsizei size) {
  // A size of 5 passes through 5, 2, 1 and gives 3; a size of 8 gives 4. Sizes of 1 and below give
  // 1, the base level alone.
  GLsizei levels = 1;
  for (; size > 1; size /= 2) ++levels;
  return levels;
}

// The targets a storage call of that many dimensions takes.
bool storageTarget(int dimensions, GLenum target) {
  // An array counts its layers as a dimension, so a 1D array belongs to the two-dimensional call.
  // Single cube map faces fall to the default and are refused, because a storage call covers the
  // whole cube.
  switch (target) {
    case GL_TEXTURE_1D:
    case GL_PROXY_TEXTURE_1D: return dimensions == 1;
    case GL_TEXTURE_2D:
    case GL_TEXTURE_RECTANGLE:
    case GL_TEXTURE_CUBE_MAP:
    case GL_TEXTURE_1D_ARRAY:
    case GL_PROXY_TEXTURE_2D:
    case GL_PROXY_TEXTURE_RECTANGLE:
    case GL_PROXY_TEXTURE_CUBE_MAP:
    case GL_PROXY_TEXTURE_1D_ARRAY: return dimensions == 2;
    case GL_TEXTURE_3D:
    case GL_TEXTURE_2D_ARRAY:
    case GL_TEXTURE_CUBE_MAP_ARRAY:
    case GL_PROXY_TEXTURE_3D:
    case GL_PROXY_TEXTURE_2D_ARRAY:
    case GL_PROXY_TEXTURE_CUBE_MAP_ARRAY: return dimensions == 3;
    default: return false;
  }
}

void warnOfStorage(const char* file, int line, const char* function, GLsizei levels, const char* why) {
  // Tested before the text is put together, so a refused call builds no string while warnings are
  // off.
  if (Logging::enableWarning)
    warn(file, line, boost::print::print_string("Zorvel does not support ", function, " of ", levels, " levels ", why,
                                                " - skipping."));
}

}  // namespace

void TexSto::Init(ZorvelContext& ctx) {
  // A context that joins a share group keeps the set of the group's first
  // context.
  ZorvelContext* first = ctx.shareGroup->empty() ? nullptr : ctx.shareGroup->front();
  // The group's first context may be this one, or one without this emulator; in both cases the
  // context keeps the records it was constructed with.
  if (first && first != &ctx && first->emuTexSto) records.share(first->emuTexSto->records);
}

namespace {

// The index of a target among those with a binding query; kTargets for another.
unsigned targetIndex(GLenum target) {
  // The position in this table is the second index of `records.names`, so every lookup has to go
  // through the same table, and its length has to stay equal to `kTargets`.
  static const GLenum targets[TexSto::kTargets] = {GL_TEXTURE_1D,       GL_TEXTURE_2D,       GL_TEXTURE_3D,
                                                   GL_TEXTURE_RECTANGLE, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_1D_ARRAY,
                                                   GL_TEXTURE_2D_ARRAY, GL_TEXTURE_CUBE_MAP_ARRAY};
  unsigned i = 0;
  while (i < TexSto::kTargets && targets[i] != target) ++i;
  // Yields 8, one past the last valid index, when nothing matched. Whoever indexes an array with
  // the result has to test it first, as `recordOf` does.
  return i;
}

}  // namespace

// A unit GL refuses was refused above this emulator, which then never sees
// the call; the check only keeps the index in range (the warning is the
// pixel-transfer emulator's).
void TexSto::ShadowActiveTexture(GLenum texture) {
  // The subtraction is unsigned, so a value below GL_TEXTURE0 wraps to a huge number and the one
  // comparison covers both ends. GL_TEXTURE0 + 5 selects unit 5; GL_TEXTURE0 + 96 leaves the
  // previous unit selected.
  if (texture - GL_TEXTURE0 < kUnits) activeTextureUnit = texture - GL_TEXTURE0;
}

void TexSto::ShadowBindTexture(GLenum target, GLuint texture) {
  records.bind(activeTextureUnit, targetIndex(target), texture);
}

void TexSto::ShadowBindMultiTexture(GLenum texunit, GLenum target, GLuint texture) {
  // The unit comes from the call itself, and `activeTextureUnit` stays as it was.
  records.bind(texunit - GL_TEXTURE0, targetIndex(target), texture);
}

namespace {

bool refused(ZorvelContext* ctx, const TexSto::Texture* t) {
  // No record means no storage is known, so the definition may go on. The caller holds the lock,
  // since the record can be shared with other contexts.
  if (!t || !t->immutable) return false;
  leaveTextureError(ctx, GL_INVALID_OPERATION);
  return true;
}

}  // namespace

bool TexSto::RefuseDefinition(ZorvelContext* ctx, GLenum target) {
  // Takes no lock itself: the unit form locks, and locking a std::mutex twice on one thread is
  // undefined.
  return RefuseUnitDefinition(ctx, GL_TEXTURE0 + activeTextureUnit, target);
}

bool TexSto::RefuseNamedDefinition(ZorvelContext* ctx, GLuint texture) {
  const std::lock_guard<std::mutex> held(lock());
  // Name 0 is the default texture, which `accepted` lets have no storage, so it is not looked up.
  return refused(ctx, texture ? records.found(texture) : nullptr);
}

bool TexSto::RefuseUnitDefinition(ZorvelContext* ctx, GLenum texunit, GLenum target) {
  const std::lock_guard<std::mutex> held(lock());
  // A level definition may name a single cube map face, which the table of `targetIndex` lacks, so
  // the target is translated to its binding first.
  return refused(ctx, records.bound(texunit - GL_TEXTURE0, targetIndex(textureBindingOf(target))));
}

// A texture the active unit has bound may be one another context deleted,
// which only the unit still holds.
TexSto::Texture* TexSto::recordOf(GLenum target, GLuint name) {
  const unsigned i = targetIndex(target);
  // The unit is consulted before the names because a deleted name can be given to a new texture,
  // and a search by name would then return the wrong record. The comparison makes sure the
  // followed binding is the texture asked about. With a named destination the unit's binding plays
  // no part.
  if (!destination.named && i < kTargets && records.names[activeTextureUnit][i] == name)
    return records.bound(activeTextureUnit, i);
  return name ? records.found(name) : nullptr;
}

bool TexSto::immutableTexture(GLenum target, GLuint name) {
  const Texture* t = recordOf(target, name);
  return t && t->immutable;
}

GLenum TexSto::BindingFromTarget(GLenum target) {
  switch (target) {
    // A proxy target has no case here and yields 0, which callers read as no texture to query.
    case GL_TEXTURE_1D: return GL_TEXTURE_BINDING_1D;
    case GL_TEXTURE_2D: return GL_TEXTURE_BINDING_2D;
    case GL_TEXTURE_3D: return GL_TEXTURE_BINDING_3D;
    case GL_TEXTURE_RECTANGLE: return GL_TEXTURE_BINDING_RECTANGLE;
    case GL_TEXTURE_CUBE_MAP: return GL_TEXTURE_BINDING_CUBE_MAP;
    case GL_TEXTURE_1D_ARRAY: return GL_TEXTURE_BINDING_1D_ARRAY;
    case GL_TEXTURE_2D_ARRAY: return GL_TEXTURE_BINDING_2D_ARRAY;
    case GL_TEXTURE_CUBE_MAP_ARRAY: return GL_TEXTURE_BINDING_CUBE_MAP_ARRAY;
    default:
      if (Logging::enableWarning) warn(ZORVEL_HERE, "Unknown binding.");
      return 0;
  }
}

void TexSto::find(ZorvelContext* ctx, Storage& s) {
  if (destination.named) {
    // The call supplies the name, so GL is not asked. Name 0 counts as found too, which lets
    // `accepted` refuse it as the default texture.
    s.found = true;
    s.texture = destination.texture;
    return;
  }
  const GLenum binding = BindingFromTarget(s.target);
  if (!binding) return;  // no texture to name
  // Starts at 0, so a query that writes nothing ends as the default texture and the storage is
  // refused.
  GLint bound = 0;
  throughEmulation<Slot::glGetIntegerv>(ctx)(binding, &bound);
  s.found = true;
  s.texture = GLuint(bound);
}

void TexSto::remember(const Storage& s) {
  // A proxy storage has no texture to mark.
  if (!s.found) return;
  Texture* t = recordOf(s.target, s.texture);
  // Reached only when neither the unit nor the name gave a record, so a texture that only the unit
  // still holds is marked in its own record.
  if (!t) t = records.named(s.texture);
  if (t) t->immutable = true;
}

bool TexSto::accepted(ZorvelContext* ctx, const char* function, Storage& s, std::initializer_list<GLsizei> halving,
                      std::initializer_list<GLsizei> layers) {
  // Must run with the records locked and before any level is defined. The first failed check
  // leaves its error and ends the call, so the order decides which error is reported: target and
  // format, then sizes, then level count, then the texture. On success `s` carries the texture
  // that `remember` marks.
  const GLsizei levels = s.levels;
  const bool targetTaken = storageTarget(s.dimensions, s.target);
  if (!targetTaken || unsizedFormat(s.internalformat)) {
    warnOfStorage(ZORVEL_HERE, function, levels, targetTaken ? "of an unsized format" : "on a target it does not take");
    leaveError(ctx, GL_INVALID_ENUM);
    return false;
  }
  // 0 stands for an unknown limit and switches the upper bound off.
  const GLint64 largest = ctx->contextInfo ? GLint64(ctx->contextInfo->maxTextureSize) : 0;
  GLsizei longest = 0;
  bool sizesValid = levels >= 1;
  for (GLsizei size : halving) {
    // Only sizes that halve count towards the chain and the upper bound. A 64×16 array of 100
    // layers has a longest size of 64 and so takes at most 7 levels.
    longest = std::max(longest, size);
    sizesValid = sizesValid && size >= 1 && (!largest || size <= largest);
  }
  for (GLsizei size : layers) sizesValid = sizesValid && size >= 1;
  if (!sizesValid) {
    warnOfStorage(ZORVEL_HERE, function, levels, "with a size below 1 or beyond the largest texture");
    leaveTextureError(ctx, GL_INVALID_VALUE);
    return false;
  }
  // Checked before any level is issued: a count of 0x7FFFFFFF would
  // otherwise issue that many definitions.
  if (levels > fullChain(longest)) {
    warnOfStorage(ZORVEL_HERE, function, levels, "past the full mipmap chain of its size");
    leaveTextureError(ctx, GL_INVALID_OPERATION);
    return false;
  }
  // The texture itself: the default one takes no storage, and one that has
  // storage keeps it. A proxy target names none.
  find(ctx, s);
  if (s.found && (s.texture == 0 || immutableTexture(s.target, s.texture))) {
    warnOfStorage(ZORVEL_HERE, function, levels, s.texture ? "of a texture with storage" : "of the default texture");
    leaveTextureError(ctx, GL_INVALID_OPERATION);
    return false;
  }
  return true;
}

void TexSto::TextureStorage(ZorvelContext* ctx, GLenum target, GLsizei levels, GLenum internalformat, GLsizei width) {
  // Held until the return, so no other context of the group can give the same texture storage
  // between the check and the mark.
  const std::lock_guard<std::mutex> held(lock());
  Storage s{1, target, levels, internalformat};
  if (!accepted(ctx, "glTexStorage1D", s, {width}, {})) return;
  // Created after the checks, so a refused call leaves the buffer binding alone, and kept in scope
  // until every level is defined.
  const BufferAside aside(ctx, GL_PIXEL_UNPACK_BUFFER, unpackBuffer);
  const StorageLevels l = storageLevelsOf(*ctx, internalformat);
  // With a width of 5 and 3 levels, the defined widths are 5, 2 and 1.
  for (GLsizei level = 0; level < levels; ++level, width = halved(width))
    defineLevel(ctx, destination, target, level, width, l);
  if (levels > 0) remember(s);
}

void TexSto::TextureStorage(ZorvelContext* ctx, GLenum target, GLsizei levels, GLenum internalformat, GLsizei width,
                            GLsizei height) {
  // The height of a 1D array counts its layers.
  const bool layered = target == GL_TEXTURE_1D_ARRAY || target == GL_PROXY_TEXTURE_1D_ARRAY;
  const std::lock_guard<std::mutex> held(lock());
  Storage s{2, target, levels, internalformat};
  // For a layered target the 1 takes the height out of the chain and the upper bound, while the
  // second list still requires at least one layer. A 1D array of width 16 with 300 layers can have
  // 5 levels.
  if (!accepted(ctx, "glTexStorage2D", s, {width, layered ? 1 : height}, {height})) return;
  const BufferAside aside(ctx, GL_PIXEL_UNPACK_BUFFER, unpackBuffer);
  const StorageLevels l = storageLevelsOf(*ctx, internalformat);
  const bool cubeMap = target == GL_TEXTURE_CUBE_MAP;
  for (GLsizei level = 0; level < levels; ++level) {
    // The six face values are consecutive, so a cube map defines all of them at one size before
    // the sizes halve. Any other target passes once, with its own value, and leaves by the break.
    for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++face) {
      defineLevel(ctx, destination, cubeMap ? face : target, level, width, height, l);
      if (!cubeMap) break;
    }
    width = halved(width);
    if (target != GL_TEXTURE_1D_ARRAY) height = halved(height);
  }
  if (levels > 0) remember(s);
}

void TexSto::TextureStorage(ZorvelContext* ctx, GLenum target, GLsizei levels, GLenum internalformat, GLsizei width,
                            GLsizei height, GLsizei depth) {
  const bool layered = target == GL_TEXTURE_2D_ARRAY || target == GL_TEXTURE_CUBE_MAP_ARRAY;
  const std::lock_guard<std::mutex> held(lock());
  Storage s{3, target, levels, internalformat};
  if (!accepted(ctx, "glTexStorage3D", s, {width, height, layered ? 1 : depth}, {depth})) return;
  const BufferAside aside(ctx, GL_PIXEL_UNPACK_BUFFER, unpackBuffer);
  const StorageLevels l = storageLevelsOf(*ctx, internalformat);
  // A 2D array of 8×8 with 6 layers goes on as 4×4×6 and 2×2×6; a 3D texture of 8×8×6 goes on as
  // 4×4×3 and 2×2×1.
  for (GLsizei level = 0; level < levels; ++level) {
    defineLevel(ctx, destination, target, level, width, height, depth, l);
    width = halved(width);
    height = halved(height);
    if (!layered) depth = halved(depth);
  }
  if (levels > 0) remember(s);
}

// The named forms are the plain ones with the named texture as destination.
void TexSto::NamedTextureStorage(ZorvelContext* ctx, GLuint texture, GLenum target, GLsizei levels,
                                 GLenum internalformat, GLsizei width) {
  // The plain form reads `destination`, so it has to be set before that call. The saved value
  // returns when this scope ends; otherwise later plain calls would go on defining levels in the
  // named texture.
  Push<Destination> saved(destination);
  destination = Destination{true, texture};
  TextureStorage(ctx, target, levels, internalformat, width);
}

void TexSto::NamedTextureStorage(ZorvelContext* ctx, GLuint texture, GLenum target, GLsizei levels,
                                 GLenum internalformat, GLsizei width, GLsizei height) {
  Push<Destination> saved(destination);
  // A texture of 0 gets no special case here; the plain form refuses it as the default texture.
  destination = Destination{true, texture};
  TextureStorage(ctx, target, levels, internalformat, width, height);
}

void TexSto::NamedTextureStorage(ZorvelContext* ctx, GLuint texture, GLenum target, GLsizei levels,
                                 GLenum internalformat, GLsizei width, GLsizei height, GLsizei depth) {
  Push<Destination> saved(destination);
  destination = Destination{true, texture};
  TextureStorage(ctx, target, levels, internalformat, width, height, depth);
}

void TexSto::BindBuffer(const ZorvelContext& ctx, GLenum target, GLuint buffer) {
  // Keeps `unpackBuffer` current for the storage calls, which hand it to `BufferAside`.
  followBind(ctx, unpackBuffer, GL_PIXEL_UNPACK_BUFFER, target, buffer);
}

// GL drops a deleted buffer from the context's binding, so the followed value has to follow, or a
// later storage call would work with a dead name.
void TexSto::DeleteBuffers(GLsizei n, const GLuint* buffers) { followDelete(unpackBuffer, n, buffers); }

void TexSto::DeleteTextures(ZorvelContext*, GLsizei n, const GLuint* textures) {
  // A null list is ignored, and a count of zero or less runs no iteration.
  if (!textures) return;
  const std::lock_guard<std::mutex> held(lock());
  // Without this a new texture given the same name would inherit the immutable mark and have its
  // definitions refused.
  for (GLsizei i = 0; i < n; ++i) records.forget(textures[i]);
}

template <class T>
bool TexSto::GetTexParameterv(ZorvelContext* ctx, GLenum target, GLenum pname, T* out) {
  if (pname != GL_TEXTURE_IMMUTABLE_FORMAT) return false;
  const GLenum binding = BindingFromTarget(target);
  GLint name = 0;
  // GL is asked before the lock is taken, which then covers only the record lookup. A target
  // without a binding leaves the name at 0 and is answered with 0.
  if (binding) throughEmulation<Slot::glGetIntegerv>(ctx)(binding, &name);
  const std::lock_guard<std::mutex> held(lock());
  // A null `out` still counts as answered, so the query does not go on.
  if (out) out[0] = binding && immutableTexture(target, GLuint(name)) ? T(1) : T(0);
  return true;
}

template <class T>
bool TexSto::GetTextureParameterv(ZorvelContext*, GLuint texture, GLenum, GLenum pname, T* out) {
  if (pname != GL_TEXTURE_IMMUTABLE_FORMAT) return false;
  const std::lock_guard<std::mutex> held(lock());
  // The name comes with the call, so neither the target nor the unit's binding is consulted. A
  // texture without a record reads as not immutable.
  const Texture* t = records.found(texture);
  if (out) out[0] = t && t->immutable ? T(1) : T(0);
  return true;
}

// The template bodies exist only in this source file, so each type used elsewhere needs its
// instantiation here; a new one without it fails to link.
template bool TexSto::GetTextureParameterv<GLfloat>(ZorvelContext*, GLuint, GLenum, GLenum, GLfloat*);
template bool TexSto::GetTextureParameterv<GLint>(ZorvelContext*, GLuint, GLenum, GLenum, GLint*);
template bool TexSto::GetTextureParameterv<GLuint>(ZorvelContext*, GLuint, GLenum, GLenum, GLuint*);
template bool TexSto::GetTexParameterv<GLfloat>(ZorvelContext*, GLenum, GLenum, GLfloat*);
template bool TexSto::GetTexParameterv<GLint>(ZorvelContext*, GLenum, GLenum, GLint*);
template bool TexSto::GetTexParameterv<GLuint>(ZorvelContext*, GLenum, GLenum, GLuint*);

}  // namespace Emu
}  // namespace Zorvel
