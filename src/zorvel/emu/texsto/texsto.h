#pragma once
// Immutable texture storage (level 10) for a driver without it: every
// mipmap level is defined with an ordinary glTexImage call, and the textures
// made so are remembered, so that GL_TEXTURE_IMMUTABLE_FORMAT is answered
// and a second storage refused, in every context of the share group, also
// for a texture another context deleted while this one has it bound.
#include <initializer_list>
#include <mutex>

#include "emu/bound_textures.h"
#include "generated/gl_types.gen.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {

class TexSto {
 public:
  TexSto() = default;
  TexSto(const TexSto&) = delete;
  TexSto& operator=(const TexSto&) = delete;

  void Init(ZorvelContext& ctx);
  void Cleanup(ZorvelContext&) {}

  void TextureStorage(ZorvelContext* ctx, GLenum target, GLsizei levels, GLenum internalformat, GLsizei width);
  void TextureStorage(ZorvelContext* ctx, GLenum target, GLsizei levels, GLenum internalformat, GLsizei width,
                      GLsizei height);
  void TextureStorage(ZorvelContext* ctx, GLenum target, GLsizei levels, GLenum internalformat, GLsizei width,
                      GLsizei height, GLsizei depth);
  // The direct-state-access forms: every level defined with the named image
  // call on the texture the call names, which is remembered itself; the
  // application's binding is never touched here.
  void NamedTextureStorage(ZorvelContext* ctx, GLuint texture, GLenum target, GLsizei levels, GLenum internalformat,
                           GLsizei width);
  void NamedTextureStorage(ZorvelContext* ctx, GLuint texture, GLenum target, GLsizei levels, GLenum internalformat,
                           GLsizei width, GLsizei height);
  void NamedTextureStorage(ZorvelContext* ctx, GLuint texture, GLenum target, GLsizei levels, GLenum internalformat,
                           GLsizei width, GLsizei height, GLsizei depth);
  void DeleteTextures(ZorvelContext* ctx, GLsizei n, const GLuint* textures);
  // The bindings, which keep what is known of a texture another context
  // deletes.
  void ShadowActiveTexture(GLenum texture);
  void ShadowBindTexture(GLenum target, GLuint texture);
  void ShadowBindMultiTexture(GLenum texunit, GLenum target, GLuint texture);
  // The pixel-unpack buffer binding: a definition without data would read a
  // bound buffer at offset 0, so it is unbound while the levels are defined.
  void BindBuffer(const ZorvelContext& ctx, GLenum target, GLuint buffer);
  void DeleteBuffers(GLsizei n, const GLuint* buffers);
  // True, leaving GL_INVALID_OPERATION, for a definition of a level of a
  // texture with storage (the bound one, the named one, or the one the
  // named unit has bound), which GL refuses; false lets the call go on.
  bool RefuseDefinition(ZorvelContext* ctx, GLenum target);
  bool RefuseNamedDefinition(ZorvelContext* ctx, GLuint texture);
  bool RefuseUnitDefinition(ZorvelContext* ctx, GLenum texunit, GLenum target);
  // Answers GL_TEXTURE_IMMUTABLE_FORMAT; false lets the query go on.
  template <class T>
  bool GetTexParameterv(ZorvelContext* ctx, GLenum target, GLenum pname, T* out);
  // The same for the texture a named query names.
  template <class T>
  bool GetTextureParameterv(ZorvelContext* ctx, GLuint texture, GLenum target, GLenum pname, T* out);
  // The binding query of a texture target; 0, with a warning, for another target.
  static GLenum BindingFromTarget(GLenum target);

  // What is known of a texture: whether it has storage.
  struct Texture {
    bool immutable = false;
  };
  // The units and the targets with a binding query whose bindings are followed.
  static constexpr unsigned kUnits = 96;
  static constexpr unsigned kTargets = 8;
  // The share group's records, held locked for the whole of each call that
  // reads or changes one, and the texture each unit has bound.
  using Records = BoundTextures<Texture, kUnits, kTargets>;
  Records records;
  std::mutex& lock() { return records.group->lock; }
  GLuint activeTextureUnit = 0;
  // While a named form runs: the texture its levels are defined in and
  // remembered as, in place of the bound one.
  struct Destination {
    bool named = false;
    GLuint texture = 0;
  };
  Destination destination;
  GLuint unpackBuffer = 0;

 private:
  // What a storage call asks for, apart from its sizes, and the texture it
  // defines once `accepted` has found it: the named one, or the one bound to
  // the target (none for a target without a binding).
  struct Storage {
    int dimensions;
    GLenum target;
    GLsizei levels;
    GLenum internalformat;
    bool found = false;
    GLuint texture = 0;
  };
  void find(ZorvelContext* ctx, Storage& s);
  // The record of the texture a call of the target names (`name`, the
  // named one or the one bound to the target), while the records are
  // locked; null for none yet, and for the default texture.
  Texture* recordOf(GLenum target, GLuint name);
  bool immutableTexture(GLenum target, GLuint name);
  // Marks that texture immutable.
  void remember(const Storage& s);
  // Whether a storage whose mipmaps halve the sizes in `halving` (the others
  // are layers) can be defined: a target of its dimensions, a sized format,
  // no fewer than one level, none past the full mipmap chain, sizes from 1 to
  // the largest texture, and a texture other than the default one that has
  // no storage yet. Otherwise the warning and GL's error, and nothing is
  // defined.
  bool accepted(ZorvelContext* ctx, const char* function, Storage& s, std::initializer_list<GLsizei> halving,
                std::initializer_list<GLsizei> layers);
};

}  // namespace Emu
}  // namespace Zorvel
