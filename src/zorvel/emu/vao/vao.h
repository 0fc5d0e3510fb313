#pragma once
// Vertex array objects for a driver without them (level 3). Every object
// keeps its element buffer binding and sixteen generic attribute arrays, each
// with the buffer it was specified from; the array-buffer binding is the
// context's, as in GL. Binding an object issues that state as plain buffer,
// enable and attribute-pointer calls. Each context has objects of its own;
// the buffers they read are the share group's. The fixed-function array calls (glVertexPointer,
// glEnableClientState, glInterleavedArrays, ...) become generic attributes.
// On a core profile one driver object stands behind all of them.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "generated/gl_types.gen.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {

// Fixed-function array index (0 position, 2 normal, 3 primary colour,
// 4 secondary colour, 5 fog coordinate, 7 texture coordinates) to generic
// attribute, for drivers with fewer than 16 attributes and for 16. 99 marks
// an array without an attribute. Shared with the fixed-function emulator.
extern const int RFF2AMap8[8];
extern const int RFF2ATexBegin8;
extern const int RFF2ATexEnd8;
extern const int RFF2AMap16[16];
extern const int RFF2ATexBegin16;
extern const int RFF2ATexEnd16;

class Vao {
 public:
  static constexpr unsigned kAttributes = 16;
  // The name bound before Init binds object 0, so that the first bind issues.
  static constexpr GLuint kNoName = 9999999;

  // One generic attribute array. An array specified from client memory (no
  // array buffer bound) keeps buffer 0 and the application's pointer, which
  // is what an ES 2.0 driver reads client vertex data from.
  struct Array {
    bool enabled = false;
    GLuint buffer = 0;
    GLint size = 4;
    GLenum type = GL_FLOAT;
    bool normalized = false;
    GLsizei stride = 0;
    const void* pointer = nullptr;
  };

  struct Object {
    GLuint elementBuffer = 0;
    Array arrays[kAttributes];
    // The colour-index array's pointer (a client address or a buffer
    // offset), which no attribute carries: kept for glGetPointerv.
    const void* indexPointer = nullptr;
    // A generated name is an object only once it has been bound.
    bool bound = false;
    // Unique in the process, renewed at every change of the arrays or
    // buffers: a context whose driver attributes were last sent this version
    // of this object has nothing to send for it again.
    std::uint64_t version = NewVersion();
  };
  static std::uint64_t NewVersion();

  // What the driver's attribute holds, as last issued: binding an object
  // issues only what differs from it. An array the driver keeps disabled
  // gets its pointer only when it is enabled.
  struct Held {
    bool enabledKnown = false;
    bool enabled = false;
    bool pointerKnown = false;
    GLuint buffer = 0;
    GLint size = 0;
    GLenum type = 0;
    bool normalized = false;
    GLsizei stride = 0;
    const void* pointer = nullptr;
  };

  // The buffers the share group's objects read from, counted across its
  // contexts: a buffer the application deleted stays in the driver while an
  // object still reads from it, as GL keeps it, and is deleted there with
  // its last use.
  class BufferUses {
   public:
    void Use(GLuint buffer);
    // True when that was the last use of a buffer the application deleted.
    bool Release(GLuint buffer);
    // True when no object reads from the buffer: the driver may delete it
    // now; otherwise it waits for its last use.
    bool Delete(GLuint buffer);

   private:
    std::mutex lock_;
    std::map<GLuint, unsigned> uses_;
    std::set<GLuint> deleted_;
  };

  Vao();

  void Init(ZorvelContext& ctx);
  void Cleanup(ZorvelContext& ctx);

  // A bind records the object at once; the driver gets its differences at
  // Flush, before anything reads or writes the driver's arrays or the
  // buffers bound to their targets.
  void BindVertexArray(ZorvelContext& ctx, GLuint name);
  void Flush(ZorvelContext& ctx);
  // Flush for a buffer call on `target`: only the array and element targets
  // depend on the bound object.
  void FlushBufferTarget(ZorvelContext& ctx, GLenum target);
  void FlushBufferTargets(ZorvelContext& ctx, GLenum readTarget, GLenum writeTarget);
  void ShadowBufferBinding(ZorvelContext& ctx, GLenum target, GLuint name);
  // Takes glDeleteBuffers: a deleted buffer leaves the context's binding and
  // the bound object, and the driver deletes it once no object reads from it.
  void DeleteBuffers(ZorvelContext& ctx, GLsizei n, const GLuint* names);
  void GenVertexArrays(GLsizei n, GLuint* names);
  void DeleteVertexArrays(ZorvelContext& ctx, GLsizei n, const GLuint* names);
  GLboolean IsVertexArray(GLuint name);
  void EnableVertexAttribArray(ZorvelContext& ctx, GLuint index);
  void DisableVertexAttribArray(ZorvelContext& ctx, GLuint index);
  void AttribPointer(ZorvelContext& ctx, GLuint index, GLint size, GLenum type, GLboolean normalized,
                     GLsizei stride, const void* pointer);
  void VertexPointer(ZorvelContext& ctx, GLint size, GLenum type, GLsizei stride, const void* pointer);
  void NormalPointer(ZorvelContext& ctx, GLenum type, GLsizei stride, const void* pointer);
  void ColorPointer(ZorvelContext& ctx, GLint size, GLenum type, GLsizei stride, const void* pointer);
  void SecondaryColorPointer(ZorvelContext& ctx, GLint size, GLenum type, GLsizei stride, const void* pointer);
  void TexCoordPointer(ZorvelContext& ctx, GLint size, GLenum type, GLsizei stride, const void* pointer);
  void FogCoordPointer(ZorvelContext& ctx, GLenum type, GLsizei stride, const void* pointer);
  void ClientActiveTexture(ZorvelContext& ctx, GLenum texture);
  void EnableClientState(ZorvelContext& ctx, GLenum array);
  void DisableClientState(ZorvelContext& ctx, GLenum array);
  void InterleavedArrays(ZorvelContext& ctx, GLenum format, GLsizei stride, const void* pointer);
  void IndexPointer(ZorvelContext& ctx, GLenum type, GLsizei stride, const void* pointer);
  // True when it answered the pname (the bound object's buffers and name).
  template <class T>
  bool Get(GLenum pname, T* out);
  // True when it answered from the bound object's attribute; other pnames
  // and indices go on to the driver, which is sent the bound object first.
  template <class T>
  bool GetAttrib(ZorvelContext& ctx, GLuint index, GLenum pname, T* out);
  bool GetAttribPointer(GLuint index, GLenum pname, void** out);
  // True when it answered a client array's pointer (texture coordinates:
  // the client active unit's) as the application gave it; the feedback and
  // selection buffers go on to the driver.
  bool GetPointerv(GLenum pname, void** out);

  void EnableDisableVertexAttribArray(ZorvelContext& ctx, bool enable, GLuint index);
  // Issue the bound object's array `index` where the driver holds another.
  void SendEnabled(ZorvelContext& ctx, GLuint index, bool enabled);
  void IssueEnabled(ZorvelContext& ctx, GLuint index, bool enabled);
  void SendPointer(ZorvelContext& ctx, GLuint index, const Array& a);
  void SendArrayBuffer(ZorvelContext& ctx, GLuint name);
  void SendElementBuffer(ZorvelContext& ctx, GLuint name);
  void ForgetDeletedBuffers();
  // Points one of the bound object's buffer bindings at `buffer`, counting
  // the use, and lets go of the buffer it held.
  void Attach(ZorvelContext& ctx, GLuint& binding, GLuint buffer);
  void Release(ZorvelContext& ctx, GLuint buffer);
  void ReleaseObject(ZorvelContext& ctx, const Object& object);
  // Removes a deleted buffer from the context's binding and the bound object.
  void Detach(ZorvelContext& ctx, GLuint buffer);
  // The bound object changed here: its version is renewed, and the driver's
  // attributes no longer count as a sent version of any object.
  void Changed(Object& object);
  // The generic attribute of a fixed-function array; -1 for none.
  int ClientStateToAttribIndex(GLenum array) const;
  // The pointer of the bound object's attribute `index`; null for an array
  // without an attribute in this layout.
  const void* AttribPointerOf(int index);
  void ShadowVertexArrayPointer(ZorvelContext& ctx, GLenum array, GLint size, GLenum type, GLsizei stride,
                                const void* pointer);
  void ShadowEnableDisableClientState(ZorvelContext& ctx, GLenum array, bool enable);

  // The bound object, looked up by name: binding a name makes its object.
  Object& current() { return objects[currentName]; }

  std::map<GLuint, Object> objects;
  // The context's GL_ARRAY_BUFFER binding: an attribute array takes it when
  // it is specified, binding an object leaves it alone.
  GLuint arrayBuffer = 0;
  std::shared_ptr<BufferUses> bufferUses = std::make_shared<BufferUses>();
  GLenum clientActiveTexture = GL_TEXTURE0;
  GLuint currentName = kNoName;
  // The bound object differs from what the driver was last sent.
  bool unsent = false;
  GLuint driverObject = 0;
  GLuint highestName = 0;
  int attribMap[kAttributes];
  int texCoordBase = 0;
  int texUnitCount = 0;
  GLuint attribCount = 0;
  Held held[kAttributes];
  bool heldArrayBufferKnown = false;
  GLuint heldArrayBuffer = 0;
  bool heldElementBufferKnown = false;
  GLuint heldElementBuffer = 0;
  std::uint64_t deletionsSeen = 0;
  // The object, and its version, whose arrays and buffers the driver's
  // attributes and bindings hold as a whole Flush sent them (kNoName: none).
  GLuint heldName = kNoName;
  std::uint64_t heldVersion = 0;
};

}  // namespace Emu
}  // namespace Zorvel
