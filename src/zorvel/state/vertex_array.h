/*
 * Keeps a plain-value record of vertex-array state that the zgl methods update from the arguments
 * of the matching GL calls, and that set and transition replay through a dispatch table passed in
 * by the caller. The inline enable and disable forms reduce to SetEnablei or SetEnableClientStatei
 * with a value of 1 or 0. State carries over between calls: the bound array object, the
 * GL_ARRAY_BUFFER binding and the client active texture unit are fields, so in GL terms a pointer
 * call means something different depending on the binds before it. Calls must therefore be
 * recorded in the order they are made.
 */
#pragma once
// The client vertex-array state of vertex array object 0: the 23
// fixed-function arrays, 16 binding points and 16 generic attributes of the
// separate attribute-format model, the buffer bindings, the client active
// texture unit and primitive restart. A transition is called on the record
// of the current state: it issues only what differs from a target and copies
// the target's values in.
#include <string>

#include "generated/gl_types.gen.h"

namespace Zorvel {
struct DispatchTableGL;

namespace ClientState {

// Named-array indices: 0 vertex, 1 normal, 2 fog coordinate, 3 colour,
// 4 secondary colour, 5 index, 6 edge flag, 7 + n texture coordinates of unit n.
typedef int _vaName;
// Seven single arrays plus 16 texture units: unit 0 is index 7 and unit 15 is index 22, the last
// valid one.
constexpr int nNamedArrays = 23;
constexpr GLuint kBindings = 16;
constexpr GLuint kGenerics = 16;

// Per kind of named array (rows 0 to 6, row 7 for every texture-coordinate
// array): the enable cap and the pointer, buffer-binding, size, type and
// stride query names (0 where GL has none).
extern const GLenum vaEnum[8][6];

// The record does not hold its own index, so the caller must pass the one matching its slot in
// VertexArray::named.
struct NamedVertexArray {
  GLboolean enabled;
  const void* pointer;  // client address, or the offset into buffer
  GLuint buffer;        // 0: client memory
  GLint size;
  GLenum type;
  // In the pointer calls GL reads stride 0 as tightly packed: three GL_FLOAT components then lie
  // 12 bytes apart. A binding point's stride is literal instead, and 0 there makes each vertex
  // read the same element.
  GLsizei stride;

  NamedVertexArray() { Reset(); }
  void Reset();
  void set(DispatchTableGL& table, _vaName index, bool clientArraysAllowed) const;
  // `arrayBuffer` is the GL_ARRAY_BUFFER binding as the calls issued so far
  // left it; a pointer call is issued with the array's own buffer bound.
  void transition(DispatchTableGL& table, NamedVertexArray& target, _vaName index, bool clientArraysAllowed,
                  GLuint& arrayBuffer);
  std::string toString(_vaName index, const char* delim) const;
};

struct VertexBufferBindPoint {
  GLuint buffer;
  GLintptr offset;
  GLsizei stride;
  // 0 advances the data once per vertex, n once per n instances. With 3, instances 0 to 2 read
  // element 0 and instance 3 reads element 1.
  GLuint divisor;

  VertexBufferBindPoint() { Reset(); }
  void Reset();
  void set(DispatchTableGL& table, GLuint index) const;
  void transition(DispatchTableGL& table, VertexBufferBindPoint& target, GLuint index);
  std::string toString(GLuint index, const char* delim) const;
};

struct GenericVertexArray {
  bool enabled;
  GLint size;
  GLenum type;
  // Added to the binding point's offset when fetching. With binding offset 64, stride 32 and
  // relative offset 12, vertex 2 is read at 64 + 2 * 32 + 12 = 140.
  GLuint relativeOffset;
  GLboolean normalized;
  // Selects the integer form, whose values reach the shader unconverted; isLong selects the 64-bit
  // form. With both false the attribute is the ordinary float form, the one where GL applies
  // normalized.
  bool isInteger;
  bool isLong;
  // Several attributes may name the same binding point, so a change to that point affects all of
  // them.
  GLuint bindingIndex;

  // An array element cannot know its position here, so each starts with the defaults of attribute
  // 0. The owner has to call Reset with the real index afterwards, as GL starts attribute i on
  // binding point i.
  GenericVertexArray() { Reset(0); }
  void Reset(GLuint index);
  void set(DispatchTableGL& table, GLuint index) const;
  void transition(DispatchTableGL& table, GenericVertexArray& target, GLuint index);
  std::string toString(GLuint index, const char* delim) const;
};

struct VertexArray {
  NamedVertexArray named[nNamedArrays];
  VertexBufferBindPoint bindings[kBindings];
  GenericVertexArray generic[kGenerics];
  GLuint elementArrayBufferBinding;
  // Holds the enum, not the unit number: GL_TEXTURE2 corresponds to named array 7 + 2 = 9.
  GLenum clientActiveTexture;
  // When this is enabled GL ignores primitiveRestartIndex and restarts at the largest value of the
  // index type, such as 65535 for GL_UNSIGNED_SHORT.
  GLboolean primitiveRestartFixedIndex;
  GLboolean primitiveRestart;
  GLuint primitiveRestartIndex;
  // Context state in GL, unlike the element array binding, which belongs to the array object.
  // Pointer calls capture it, so a later bind leaves arrays already specified unchanged.
  GLuint arrayBufferBinding;
  GLuint vertexArrayBinding;

  // Runs after the element constructors, so this Reset has the final say on the starting values.
  VertexArray() { Reset(); }
  void Reset();
  void set(DispatchTableGL& table, bool clientArraysAllowed) const;
  void transition(DispatchTableGL& table, VertexArray& target, bool clientArraysAllowed);
  std::string toString(const char* delim) const;

  static GLsizei computeEffectiveStride(GLsizei stride, GLint size, GLenum type);

  void SetEnablei(GLenum cap, GLuint index, GLboolean value);
  void SetEnableClientStatei(GLuint vaobj, GLenum cap, GLuint index, GLboolean value);

  // The unindexed forms pass index 0, so SetEnablei cannot tell them from an indexed call on index
  // 0.
  void zglEnable(GLenum cap) { SetEnablei(cap, 0, 1); }
  void zglDisable(GLenum cap) { SetEnablei(cap, 0, 0); }
  void zglEnablei(GLenum cap, GLuint index) { SetEnablei(cap, index, 1); }
  void zglDisablei(GLenum cap, GLuint index) { SetEnablei(cap, index, 0); }
  void zglEnableIndexedEXT(GLenum cap, GLuint index) { SetEnablei(cap, index, 1); }
  void zglDisableIndexedEXT(GLenum cap, GLuint index) { SetEnablei(cap, index, 0); }
  void zglEnableClientState(GLenum cap);
  void zglDisableClientState(GLenum cap);
  // Names the currently bound object explicitly, and so shares one path with calls that carry
  // their own vaobj.
  void zglEnableClientStateiEXT(GLenum cap, GLuint index) { SetEnableClientStatei(vertexArrayBinding, cap, index, 1); }
  void zglDisableClientStateiEXT(GLenum cap, GLuint index) { SetEnableClientStatei(vertexArrayBinding, cap, index, 0); }
  void zglEnableClientStateIndexedEXT(GLenum cap, GLuint index) { zglEnableClientStateiEXT(cap, index); }
  void zglDisableClientStateIndexedEXT(GLenum cap, GLuint index) { zglDisableClientStateiEXT(cap, index); }
  void zglEnableVertexArrayEXT(GLuint vaobj, GLenum array);
  void zglDisableVertexArrayEXT(GLuint vaobj, GLenum array);
  void zglBindBuffer(GLenum target, GLuint buffer);
  void zglDeleteBuffers(GLsizei n, const GLuint* buffers);

  void zglVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
  void zglNormalPointer(GLenum type, GLsizei stride, const void* pointer);
  void zglColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
  void zglSecondaryColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
  void zglIndexPointer(GLenum type, GLsizei stride, const void* pointer);
  void zglEdgeFlagPointer(GLsizei stride, const void* pointer);
  void zglFogCoordPointer(GLenum type, GLsizei stride, const void* pointer);
  void zglMultiTexCoordPointerEXT(GLenum texunit, GLint size, GLenum type, GLsizei stride, const void* pointer);
  void zglTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);

  void zglVertexArrayVertexOffsetEXT(GLuint vaobj, GLuint buffer, GLint size, GLenum type, GLsizei stride,
                                     GLintptr offset);
  void zglVertexArrayNormalOffsetEXT(GLuint vaobj, GLuint buffer, GLenum type, GLsizei stride, GLintptr offset);
  void zglVertexArrayFogCoordOffsetEXT(GLuint vaobj, GLuint buffer, GLenum type, GLsizei stride, GLintptr offset);
  void zglVertexArrayColorOffsetEXT(GLuint vaobj, GLuint buffer, GLint size, GLenum type, GLsizei stride,
                                    GLintptr offset);
  void zglVertexArraySecondaryColorOffsetEXT(GLuint vaobj, GLuint buffer, GLint size, GLenum type, GLsizei stride,
                                             GLintptr offset);
  void zglVertexArrayIndexOffsetEXT(GLuint vaobj, GLuint buffer, GLenum type, GLsizei stride, GLintptr offset);
  void zglVertexArrayEdgeFlagOffsetEXT(GLuint vaobj, GLuint buffer, GLsizei stride, GLintptr offset);
  void zglVertexArrayMultiTexCoordOffsetEXT(GLuint vaobj, GLuint buffer, GLenum texunit, GLint size, GLenum type,
                                            GLsizei stride, GLintptr offset);
  void zglVertexArrayTexCoordOffsetEXT(GLuint vaobj, GLuint buffer, GLint size, GLenum type, GLsizei stride,
                                       GLintptr offset);

  // GL defines this as a format call, an attribute binding of index to itself and a buffer bind
  // with the effective stride. Four floats with stride 0 on attribute 3 give binding point 3 a
  // stride of 16.
  void zglVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                              const void* pointer);
  void zglVertexAttribIPointer(GLuint index, GLint size, GLenum type, GLsizei stride, const void* pointer);
  void zglVertexAttribLPointer(GLuint index, GLint size, GLenum type, GLsizei stride, const void* pointer);
  void zglVertexArrayVertexAttribOffsetEXT(GLuint vaobj, GLuint buffer, GLuint index, GLint size, GLenum type,
                                           GLboolean normalized, GLsizei stride, GLintptr offset);
  void zglVertexArrayVertexAttribIOffsetEXT(GLuint vaobj, GLuint buffer, GLuint index, GLint size, GLenum type,
                                            GLsizei stride, GLintptr offset);
  void zglBindVertexBuffers(GLuint first, GLsizei count, const GLuint* buffers, const GLintptr* offsets,
                            const GLsizei* strides);
  void zglBindVertexBuffer(GLuint bindingindex, GLuint buffer, GLintptr offset, GLsizei stride);
  // In GL this also points the attribute back at the binding point of the same number, which
  // zglVertexBindingDivisor does not do.
  void zglVertexAttribDivisor(GLuint index, GLuint divisor);
  void zglVertexBindingDivisor(GLuint bindingindex, GLuint divisor);
  void zglEnableVertexAttribArray(GLuint index);
  void zglDisableVertexAttribArray(GLuint index);
  void zglEnableVertexArrayAttribEXT(GLuint vaobj, GLuint index);
  void zglDisableVertexArrayAttribEXT(GLuint vaobj, GLuint index);
  void zglVertexAttribBinding(GLuint attribindex, GLuint bindingindex);
  void zglVertexAttribFormat(GLuint attribindex, GLint size, GLenum type, GLboolean normalized,
                             GLuint relativeoffset);
  void zglVertexAttribIFormat(GLuint attribindex, GLint size, GLenum type, GLuint relativeoffset);
  void zglVertexAttribLFormat(GLuint attribindex, GLint size, GLenum type, GLuint relativeoffset);
  void zglClientActiveTexture(GLenum texture);
  void zglPrimitiveRestartIndex(GLuint index) { primitiveRestartIndex = index; }
  void zglBindVertexArray(GLuint array) { vertexArrayBinding = array; }
  void zglDeleteVertexArrays(GLsizei n, const GLuint* arrays);
  // One pointer describes several arrays. GL_T2F_V3F with stride 0 puts texture coordinates at
  // byte 0 and vertices at byte 8, 20 bytes apart.
  void zglInterleavedArrays(GLenum format, GLsizei stride, const void* pointer);

 private:
  bool objectZero() const { return vertexArrayBinding == 0; }
  void offsetArray(GLuint vaobj, _vaName index, GLuint buffer, GLint size, GLenum type, GLsizei stride,
                   GLintptr offset);
  void genericFormat(GLuint index, GLint size, GLenum type, GLboolean normalized, bool isInteger, bool isLong,
                     GLuint relativeoffset);
};

}  // namespace ClientState
}  // namespace Zorvel
