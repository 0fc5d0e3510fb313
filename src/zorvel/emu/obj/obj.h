#pragma once
// Object names (level 16): the application's buffers, vertex array objects
// and textures have names of their own, each mapped to a driver name; a
// buffer or texture name the application uses without generating it gets a
// driver object on first use, as desktop GL allows (a vertex array object's
// bind refuses it, as GL does). Everything below this emulator sees driver
// names only. The buffer and texture names are shared by the contexts of a
// share group, as GL shares those objects; vertex array objects are each
// context's own.
#include <cstddef>
#include <memory>
#include <mutex>

#include "generated/gl_types.gen.h"
#include "util/ownership.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {

struct Name {
  GLuint app = 0;
  GLuint driver = 0;
  // A generated name names an object only once it is first bound (or used
  // by a direct-state-access call, which creates the object as a bind does).
  bool bound = false;
  // A texture's target, taken at that first bind or named use (a cube map's
  // face names the cube map) and kept; 0 until then.
  GLenum target = 0;
};

// The names of one kind of object. Entries never move: the driver map points
// into the application map. The contexts that share the maps may use them on
// several threads: every member takes the maps' lock.
//
// GL frees a deleted name at once but keeps a texture while any context of
// the share group has it bound: the units of the group's contexts that have
// each driver texture bound are counted, and a deleted texture that is still
// bound keeps answering its name until the last of them lets go of it.
class NameTranslator {
 public:
  typedef void (*Generate)(GLsizei n, GLuint* names);
  typedef void (*Delete_)(GLsizei n, const GLuint* names);
  typedef GLboolean (*IsObject_)(GLuint name);

  NameTranslator();

  // Whether the application name is held (0 always is).
  bool IsObject(GLuint name) const;
  // Whether the name is held and names an object: bound or used since it
  // was generated.
  bool IsBound(GLuint name) const;
  // A new application name: the driver's name when it is free, otherwise the
  // next free one above it; 0 when none was found.
  GLuint Gen();
  // The driver name of an application name, made on first use (`made`, when
  // given, tells which); the name names an object from then on, of
  // `target` (a texture binding; 0 for none) unless it has one already.
  GLuint ToDriverName(GLuint name, bool* made = nullptr, GLenum target = 0);
  // The same for a bind on a unit that had the driver object in `slot`
  // bound: the unit has the new one bound from then on, and is counted.
  GLuint ToBoundDriverName(GLuint name, GLuint& slot, bool* made = nullptr, GLenum target = 0);
  // The target of a name held (Name::target); 0 for another name.
  GLenum TargetOf(GLuint name) const;
  // A unit that lets go of what it has bound (`slot` is 0 afterwards).
  void Unbind(GLuint& slot);
  // The application name of a driver name, 0 when it is not held: the
  // deleted name of a driver object that lives on (below) as well.
  GLuint ToAppName(GLuint driverName);
  // Forgets an application name and deletes its driver object; 0 and names
  // not held are ignored. The units among `slots` (the deleting context's)
  // that have it bound let go of it first, as GL unbinds it there. A driver
  // object that lives on after the deletion keeps answering the deleted
  // name, as GL answers it: while a unit of another context has it bound,
  // and, where the kind has `alive`, while that says it lives (a buffer a
  // vertex array object not bound still reads), until its driver name names
  // another object.
  void Delete(GLuint name, GLuint* slots = nullptr, std::size_t slotCount = 0);

  // Makes this translator use the maps (and the lock) of `other`.
  void share(const NameTranslator& other);

  shared_map<GLuint, Name> appMap;
  shared_map<GLuint, Name*> driverMap;
  // The deleted application names of driver objects that live on, by driver name.
  shared_map<GLuint, GLuint> deletedNames;
  // How many units of the group's contexts have each driver object bound.
  shared_map<GLuint, unsigned> boundUnits;
  std::shared_ptr<std::mutex> lock = std::make_shared<std::mutex>();
  // The emulation layer's functions of the kind; set by Obj::Init (`alive`,
  // whether a driver name still names an object, for buffers only;
  // `driverKnows`, whether the driver has an object of the name, for buffers
  // and textures).
  Generate generate = nullptr;
  Delete_ remove = nullptr;
  IsObject_ alive = nullptr;
  IsObject_ driverKnows = nullptr;

 private:
  GLuint driverName();
  GLuint toDriverName(GLuint name, bool* made, GLenum target);
  void map(GLuint app, GLuint driver);
  void hold(GLuint& slot, GLuint driver);
  void release(GLuint& slot);
  void keepWhileAlive(GLuint app, GLuint driver);
  // The deleted names kept when their objects were last looked at again:
  // the ones whose objects went since are forgotten there.
  std::size_t prunedAt = 0;
};

class Obj {
 public:
  Obj();
  ~Obj();
  Obj(const Obj&) = delete;
  Obj& operator=(const Obj&) = delete;

  // The texture units and targets whose bindings are followed.
  static constexpr unsigned kTextureUnits = 96;
  static constexpr unsigned kTextureTargets = 12;

  // Shares the buffer and texture maps of the share group's first context,
  // when that context has an object-name emulator, and takes the generation
  // and deletion functions of this context's emulation table.
  void Init(ZorvelContext& ctx);
  // The context's units let go of their textures.
  void Cleanup(ZorvelContext& ctx);
  // Uses the buffer and texture maps of another context's emulator.
  void share(const Obj& first);
  // The driver name of an application buffer or texture that the context
  // binds or uses, made on first use. A first use of a name this context's
  // group never made, where another group holds the name and the driver
  // knows that group's object here, means the program forgot to share the
  // two contexts: it is told once. A name no group holds is a name GL 2.1
  // lets a program bind without generating it (or one of the layer's own
  // objects), and says nothing.
  GLuint DriverBuffer(ZorvelContext& ctx, GLuint name) { return DriverName(ctx, &Obj::buffers, name); }
  GLuint DriverTexture(ZorvelContext& ctx, GLuint name) { return DriverName(ctx, &Obj::textures, name); }
  // The same for a texture a direct-state-access call names by a target,
  // which a texture without one takes, as GL makes the texture of it.
  GLuint NamedTexture(ZorvelContext& ctx, GLuint name, GLenum target);
  // GL_TEXTURE_TARGET of a texture: the target it took (0 for none yet), by
  // which the layer refuses a named call of another target before any
  // emulator sees it; kept here, where the names are the application's,
  // whichever emulators run below.
  void TextureTarget(ZorvelContext& ctx, GLuint name, GLint* params) const;

  void GenBuffers(ZorvelContext& ctx, GLsizei n, GLuint* names);
  void GenVertexArrays(ZorvelContext& ctx, GLsizei n, GLuint* names);
  void GenTextures(ZorvelContext& ctx, GLsizei n, GLuint* names);
  void DeleteBuffers(ZorvelContext& ctx, GLsizei n, const GLuint* names);
  void DeleteVertexArrays(ZorvelContext& ctx, GLsizei n, const GLuint* names);
  void DeleteTextures(ZorvelContext& ctx, GLsizei n, const GLuint* names);
  // GL_TRUE for a non-zero name the application holds and has bound (or
  // used) since generating it: a name only generated names no object yet.
  GLboolean IsBuffer(ZorvelContext& ctx, GLuint name) const;
  GLboolean IsVertexArray(ZorvelContext& ctx, GLuint name) const;
  GLboolean IsTexture(ZorvelContext& ctx, GLuint name) const;
  // True, leaving GL_INVALID_OPERATION, for a vertex array object name this
  // context does not hold (never generated here, or deleted): a bind makes
  // no vertex array object.
  bool RefuseVertexArray(ZorvelContext& ctx, GLuint name);
  // Bind the driver name through the emulation layer's own functions (a
  // vertex array object only after the test above).
  void BindBuffer(ZorvelContext& ctx, GLenum target, GLuint name);
  void BindVertexArray(ZorvelContext& ctx, GLuint name);
  void BindTexture(ZorvelContext& ctx, GLenum target, GLuint name);
  void BindMultiTexture(ZorvelContext& ctx, GLenum texunit, GLenum target, GLuint name);
  // The active unit, which the plain binds bind on, where GL takes it.
  void ShadowActiveTexture(ZorvelContext& ctx, GLenum texture);
  // The attachment query asked below this emulator; a texture attachment's
  // name comes back as the application's (a renderbuffer's as the driver's).
  void GetFramebufferAttachmentParameteriv(ZorvelContext& ctx, GLenum target, GLenum attachment, GLenum pname,
                                           GLint* params);
  // The same for a named framebuffer.
  void GetNamedFramebufferAttachmentParameteriv(ZorvelContext& ctx, GLuint framebuffer, GLenum attachment,
                                                GLenum pname, GLint* params);

  // The binding queries. The emulators below and the driver answer driver
  // names (and the emulators that ask bindings themselves need those), so a
  // binding of a buffer, vertex array object or texture is asked below this
  // emulator and answered here as the application's name, in the getter's
  // type: a program that saves a binding and binds it back gets its own
  // object. What nothing below answered stays unwritten. Each is false for a
  // pname that is no such binding, which then goes on as it is.
  //
  // glGetBooleanv and the other plain getters, asked as glGetIntegerv: the
  // form that holds any name exactly.
  template <class T>
  bool GetName(ZorvelContext& ctx, GLenum pname, T* data);
  // An indexed getter's texture unit binding, asked through slot S (a
  // boolean getter's integer form). The indexed buffer bindings are bound by
  // calls that keep the application's names, and are left alone.
  template <unsigned S, class T>
  bool GetIndexedName(ZorvelContext& ctx, GLenum pname, GLuint index, T* data);
  // GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, asked as glGetVertexAttribiv.
  template <class T>
  bool GetAttribName(ZorvelContext& ctx, GLuint index, GLenum pname, T* params);

  NameTranslator buffers;
  NameTranslator vertexArrays;
  NameTranslator textures;
  GLuint activeTextureUnit = 0;
  // The driver texture each unit has bound to each target.
  GLuint boundTextures[kTextureUnits][kTextureTargets] = {};

 private:
  // The binding of a unit and target; null for one not followed.
  GLuint* textureSlot(GLuint unit, GLenum target);
  GLuint DriverName(ZorvelContext& ctx, NameTranslator Obj::*kind, GLuint name, GLenum target = 0);
  // The driver name of a texture bound on a unit, counted where followed.
  GLuint BoundDriverTexture(ZorvelContext& ctx, GLuint unit, GLenum target, GLuint name);
  // `made`: the driver name the first use gave the name.
  void TellIfAnotherGroups(ZorvelContext& ctx, NameTranslator Obj::*kind, GLuint name, GLuint made);
};

}  // namespace Emu
}  // namespace Zorvel
