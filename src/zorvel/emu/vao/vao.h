#pragma once
// Vertex array objects for a driver without them (level 3). Every object
// keeps its array and element buffer bindings and sixteen generic attribute
// arrays; binding an object issues that state as plain buffer, enable and
// attribute-pointer calls. The fixed-function array calls (glVertexPointer,
// glEnableClientState, glInterleavedArrays, ...) become generic attributes.
// On a core profile one driver object stands behind all of them.
#include <cstdint>

#include "generated/gl_types.gen.h"
#include "util/ownership.h"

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
    GLuint arrayBuffer = 0;
    GLuint elementBuffer = 0;
    Array arrays[kAttributes];
    // A generated name is an object only once it has been bound.
    bool bound = false;
    // Unique in the process, renewed at every change of the arrays or
    // buffers by any context of the share group: a context whose driver
    // attributes were last sent this version of this object has nothing to
    // send for it again.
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

  Vao();

  void Init(ZorvelContext& ctx);
  void Cleanup(ZorvelContext&) {}

  // A bind records the object at once; the driver gets its differences at
  // Flush, before anything reads or writes the driver's arrays or the
  // buffers bound to their targets.
  void BindVertexArray(ZorvelContext& ctx, GLuint name);
  void Flush(ZorvelContext& ctx);
  // Flush for a buffer call on `target`: only the array and element targets
  // depend on the bound object.
  void FlushBufferTarget(ZorvelContext& ctx, GLenum target);
  void FlushBufferTargets(ZorvelContext& ctx, GLenum readTarget, GLenum writeTarget);
  void ShadowBufferBinding(GLenum target, GLuint name);
  // The driver unbinds a deleted buffer wherever it was bound.
  void ForgetBuffers(GLsizei n, const GLuint* names);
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
  // True when it answered the pname (the bound object's buffers and name).
  template <class T>
  bool Get(GLenum pname, T* out);
  // True when it answered from the bound object's attribute; other pnames
  // and indices go on to the driver, which is sent the bound object first.
  template <class T>
  bool GetAttrib(ZorvelContext& ctx, GLuint index, GLenum pname, T* out);
  bool GetAttribPointer(GLuint index, GLenum pname, void** out);

  void EnableDisableVertexAttribArray(ZorvelContext& ctx, bool enable, GLuint index);
  // Issue the bound object's array `index` where the driver holds another.
  void SendEnabled(ZorvelContext& ctx, GLuint index, bool enabled);
  void IssueEnabled(ZorvelContext& ctx, GLuint index, bool enabled);
  void SendPointer(ZorvelContext& ctx, GLuint index, const Array& a);
  void SendArrayBuffer(ZorvelContext& ctx, GLuint name);
  void SendElementBuffer(ZorvelContext& ctx, GLuint name);
  void ForgetDeletedBuffers();
  // The bound object changed here: its version is renewed, and the driver's
  // attributes no longer count as a sent version of any object.
  void Changed(Object& object);
  // The generic attribute of a fixed-function array; -1 for none.
  int ClientStateToAttribIndex(GLenum array) const;
  void ShadowVertexArrayPointer(ZorvelContext& ctx, GLenum array, GLint size, GLenum type, GLsizei stride,
                                const void* pointer);
  void ShadowEnableDisableClientState(ZorvelContext& ctx, GLenum array, bool enable);

  // The bound object. Looked up by name, so that an object another context
  // of the share group deleted is never read through a stale pointer.
  Object& current() { return objects[currentName]; }

  shared_map<GLuint, Object> objects;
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
