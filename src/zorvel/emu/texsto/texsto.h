#pragma once
// Immutable texture storage (level 10) for a driver without it: every
// mipmap level is defined with an ordinary glTexImage call, and the textures
// made so are remembered, so that GL_TEXTURE_IMMUTABLE_FORMAT is answered
// and a second storage refused, in every context of the share group.
#include <initializer_list>
#include <memory>
#include <mutex>
#include <set>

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
  // The pixel-unpack buffer binding: a definition without data would read a
  // bound buffer at offset 0, so it is unbound while the levels are defined.
  void BindBuffer(GLenum target, GLuint buffer);
  void DeleteBuffers(GLsizei n, const GLuint* buffers);
  // Answers GL_TEXTURE_IMMUTABLE_FORMAT; false lets the query go on.
  template <class T>
  bool GetTexParameterv(ZorvelContext* ctx, GLenum target, GLenum pname, T* out);
  // The same for the texture a named query names.
  template <class T>
  bool GetTextureParameterv(ZorvelContext* ctx, GLuint texture, GLenum target, GLenum pname, T* out);
  // The binding query of a texture target; 0, with a warning, for another target.
  static GLenum BindingFromTarget(GLenum target);

  // The textures with storage: the share group's, as GL shares the
  // textures, held locked for the whole of each call that reads or changes
  // the set.
  struct Immutable {
    std::mutex lock;
    std::set<GLuint> names;
  };
  std::shared_ptr<Immutable> immutable = std::make_shared<Immutable>();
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
  // Adds that texture to the immutable set.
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
