/*
 * Records the fixed-function arrays, generic attributes and buffer bind points of vertex array
 * object 0, with the related bindings and restart state, and brings a driver to that record.
 * Pointer setters note the buffer bound to GL_ARRAY_BUFFER along with the layout, because GL
 * captures it at that moment. Calls aimed at another object are left out of the arrays' record.
 * `set` issues everything and `transition` only the differences; both work with object 0 bound,
 * let the arrays' calls move GL_ARRAY_BUFFER about, and put that binding and the object binding
 * back last.
 */
#include "state/vertex_array.h"

#include <cstdint>

#include "log/logging.h"
#include "state/issue.h"
#include "util/interleaved.h"

namespace Zorvel {
namespace ClientState {

// One row for each kind of array, in the order of the slot constants below: the enable cap, then
// the enums that query pointer, buffer binding, size, type and stride. A 0 marks a value GL has no
// query for. The last row serves every texture unit, so a slot number above 7 must not be used as
// a row.
const GLenum vaEnum[8][6] = {
    {GL_VERTEX_ARRAY, GL_VERTEX_ARRAY_POINTER, GL_VERTEX_ARRAY_BUFFER_BINDING, GL_VERTEX_ARRAY_SIZE,
     GL_VERTEX_ARRAY_TYPE, GL_VERTEX_ARRAY_STRIDE},
    {GL_NORMAL_ARRAY, GL_NORMAL_ARRAY_POINTER, GL_NORMAL_ARRAY_BUFFER_BINDING, 0, GL_NORMAL_ARRAY_TYPE,
     GL_NORMAL_ARRAY_STRIDE},
    {GL_FOG_COORD_ARRAY, GL_FOG_COORD_ARRAY_POINTER, GL_FOG_COORD_ARRAY_BUFFER_BINDING, 0, GL_FOG_COORD_ARRAY_TYPE,
     GL_FOG_COORD_ARRAY_STRIDE},
    {GL_COLOR_ARRAY, GL_COLOR_ARRAY_POINTER, GL_COLOR_ARRAY_BUFFER_BINDING, GL_COLOR_ARRAY_SIZE, GL_COLOR_ARRAY_TYPE,
     GL_COLOR_ARRAY_STRIDE},
    {GL_SECONDARY_COLOR_ARRAY, GL_SECONDARY_COLOR_ARRAY_POINTER, GL_SECONDARY_COLOR_ARRAY_BUFFER_BINDING,
     GL_SECONDARY_COLOR_ARRAY_SIZE, GL_SECONDARY_COLOR_ARRAY_TYPE, GL_SECONDARY_COLOR_ARRAY_STRIDE},
    {GL_INDEX_ARRAY, GL_INDEX_ARRAY_POINTER, GL_INDEX_ARRAY_BUFFER_BINDING, 0, GL_INDEX_ARRAY_TYPE,
     GL_INDEX_ARRAY_STRIDE},
    {GL_EDGE_FLAG_ARRAY, GL_EDGE_FLAG_ARRAY_POINTER, GL_EDGE_FLAG_ARRAY_BUFFER_BINDING, 0, 0,
     GL_EDGE_FLAG_ARRAY_STRIDE},
    {GL_TEXTURE_COORD_ARRAY, GL_TEXTURE_COORD_ARRAY_POINTER, GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING,
     GL_TEXTURE_COORD_ARRAY_SIZE, GL_TEXTURE_COORD_ARRAY_TYPE, GL_TEXTURE_COORD_ARRAY_STRIDE},
};

namespace {

using State::callText;
using State::TextList;

// Slots in `named`, and up to 7 also rows of `vaEnum`. Texture coordinates come last so that the
// units can follow on: unit n is slot 7 + n, which puts units 0 to 15 in slots 7 to 22.
constexpr _vaName kVertex = 0, kNormal = 1, kFogCoord = 2, kColor = 3, kSecondaryColor = 4, kIndex = 5,
                  kEdgeFlag = 6, kTexCoord = 7;
constexpr GLuint kTextureUnits = 16;

// For GL_TEXTURE_COORD_ARRAY this would act on the client active texture unit, so the texture
// slots go through `enablei` instead.
void enable(DispatchTableGL& table, GLenum cap, GLboolean on) {
  if (on)
    table.call<Slot::glEnableClientState>()(cap);
  else
    table.call<Slot::glDisableClientState>()(cap);
}

// Names the texture unit in the call itself, which leaves the driver's client active texture
// alone.
void enablei(DispatchTableGL& table, GLenum cap, GLuint index, GLboolean on) {
  if (on)
    table.call<Slot::glEnableClientStateiEXT>()(cap, index);
  else
    table.call<Slot::glDisableClientStateiEXT>()(cap, index);
}

void enableToString(TextList& list, GLboolean on, const char* capName, const char* delim) {
  callText(list, delim, on ? "glEnableClientState(" : "glDisableClientState(", capName);
}

void enableiToString(TextList& list, GLboolean on, const char* capName, GLuint index, const char* delim) {
  callText(list, delim, on ? "glEnableClientStateiEXT(" : "glDisableClientStateiEXT(", capName, ",", index);
}

// Primitive restart is switched by glEnable and glDisable, not by the client-state calls used for
// the arrays.
void serverEnable(DispatchTableGL& table, GLenum cap, GLboolean on) {
  if (on)
    table.call<Slot::glEnable>()(cap);
  else
    table.call<Slot::glDisable>()(cap);
}

// Also turns away the -1 that `namedIndex` returns for an unknown cap.
bool validIndex(_vaName index) { return index >= 0 && index < nNamedArrays; }

// The named array of an enable cap, -1 for a cap that names none.
_vaName namedIndex(GLenum cap, GLuint unit) {
  switch (cap) {
    case GL_VERTEX_ARRAY: return kVertex;
    case GL_NORMAL_ARRAY: return kNormal;
    case GL_FOG_COORD_ARRAY: return kFogCoord;
    case GL_COLOR_ARRAY: return kColor;
    case GL_SECONDARY_COLOR_ARRAY: return kSecondaryColor;
    case GL_INDEX_ARRAY: return kIndex;
    case GL_EDGE_FLAG_ARRAY: return kEdgeFlag;
    // The unit matters for this cap alone. Unit 3 gives slot 10; unit 16 gives -1, as its slot
    // would lie past the last texture array.
    case GL_TEXTURE_COORD_ARRAY: return unit < kTextureUnits ? kTexCoord + _vaName(unit) : -1;
    default: return -1;
  }
}

// GL passes both meanings through the one pointer argument: a byte offset when a buffer is bound
// to GL_ARRAY_BUFFER, a client address when none is. These two casts move the value between the
// forms without changing it.
const void* asPointer(GLintptr offset) { return reinterpret_cast<const void*>(offset); }
GLintptr asOffset(const void* pointer) { return reinterpret_cast<GLintptr>(pointer); }

// Emits without testing the log level; callers test `enableWarning` first, which also saves them
// building the text.
void warn(const std::string& text) { Logging::Emit(Logging::warning, ZORVEL_HERE, nullptr, text); }

// The pointer call of a named array, as `set` issues it.
void pointerCall(DispatchTableGL& table, const NamedVertexArray& a, _vaName index) {
  // The driver ties the pointer to whatever GL_ARRAY_BUFFER holds at the time of the call, so the
  // caller must bind the array's own buffer first. Arrays whose element size GL fixes pass no
  // size, and the edge flag passes no type either.
  switch (index) {
    case kVertex: table.call<Slot::glVertexPointer>()(a.size, a.type, a.stride, a.pointer); break;
    case kNormal: table.call<Slot::glNormalPointer>()(a.type, a.stride, a.pointer); break;
    case kFogCoord: table.call<Slot::glFogCoordPointer>()(a.type, a.stride, a.pointer); break;
    case kColor: table.call<Slot::glColorPointer>()(a.size, a.type, a.stride, a.pointer); break;
    case kSecondaryColor: table.call<Slot::glSecondaryColorPointer>()(a.size, a.type, a.stride, a.pointer); break;
    case kIndex: table.call<Slot::glIndexPointer>()(a.type, a.stride, a.pointer); break;
    case kEdgeFlag: table.call<Slot::glEdgeFlagPointer>()(a.stride, a.pointer); break;
    default:
      // Slot 9 becomes GL_TEXTURE2. As with the enables, the unit is an argument, so the client
      // active texture need not be switched for each unit.
      table.call<Slot::glMultiTexCoordPointerEXT>()(GL_TEXTURE0 + GLenum(index - kTexCoord), a.size, a.type,
                                                     a.stride, a.pointer);
      break;
  }
}

void enableCall(DispatchTableGL& table, const NamedVertexArray& a, _vaName index) {
  // Only slots below 7 have a `vaEnum` row of their own; every later one is a texture unit counted
  // from `kTexCoord`.
  if (index < kTexCoord)
    enable(table, vaEnum[index][0], a.enabled);
  else
    enablei(table, GL_TEXTURE_COORD_ARRAY, GLuint(index - kTexCoord), a.enabled);
}

void bindArrayBuffer(DispatchTableGL& table, GLuint buffer) { table.call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, buffer); }

}  // namespace

// ---- NamedVertexArray -------------------------------------------------------------------

void NamedVertexArray::Reset() {
  enabled = 0;
  pointer = nullptr;
  buffer = 0;
  // Four floats are right for the vertex, color and texture coordinate arrays.
  // `VertexArray::Reset` corrects the other kinds afterwards.
  size = 4;
  type = GL_FLOAT;
  stride = 0;
}

void NamedVertexArray::set(DispatchTableGL& table, _vaName index, bool clientArraysAllowed) const {
  // An array in client memory is skipped whole, its enable included, when the driver may not read
  // such memory.
  if ((buffer == 0 && !clientArraysAllowed) || !validIndex(index)) return;
  enableCall(table, *this, index);
  // The bind must come before the pointer call, which captures it. It is left in place afterwards,
  // and `VertexArray::set` puts the recorded binding back once all arrays are done.
  bindArrayBuffer(table, buffer);
  pointerCall(table, *this, index);
}

// This record stands for what the driver has and is changed step by step into `target`.
// `arrayBuffer` is the caller's note of what GL_ARRAY_BUFFER really holds, kept up to date across
// all the arrays so that needless binds can be left out. For a skipped array neither the driver
// nor this record changes, so the two still agree.
void NamedVertexArray::transition(DispatchTableGL& table, NamedVertexArray& target, _vaName index,
                                  bool clientArraysAllowed, GLuint& arrayBuffer) {
  // An array the driver may not read from client memory is not restored;
  // what decides is where the restored array lives.
  if ((target.buffer == 0 && !clientArraysAllowed) || !validIndex(index)) return;
  if (enabled != target.enabled) {
    enabled = target.enabled;
    enableCall(table, *this, index);
  }
  // Taken before `buffer` is overwritten, because the pointer test further down needs the answer
  // too.
  const bool bufferChanged = buffer != target.buffer;
  if (bufferChanged) {
    buffer = target.buffer;
    bindArrayBuffer(table, buffer);
    arrayBuffer = buffer;
  }
  // A pointer call takes the buffer bound at the time, so a changed buffer
  // alone needs one too, with the array's own buffer bound.
  if (bufferChanged || size != target.size || type != target.type || stride != target.stride ||
      pointer != target.pointer) {
    size = target.size;
    type = target.type;
    stride = target.stride;
    pointer = target.pointer;
    // An earlier array may have left another buffer bound. If only the stride differs, this array
    // uses buffer 5 and buffer 7 is bound, then 5 is bound before the pointer call. After a buffer
    // change just above, the two already match and no second bind goes out.
    if (arrayBuffer != buffer) {
      bindArrayBuffer(table, buffer);
      arrayBuffer = buffer;
    }
    pointerCall(table, *this, index);
  }
}

// Prints the enable, the buffer and the pointer call in the order in which `set` issues them; an
// index outside the named arrays gives an empty string.
std::string NamedVertexArray::toString(_vaName index, const char* delim) const {
  if (!validIndex(index)) return {};
  TextList out;
  if (index < kTexCoord)
    enableToString(out, enabled, State::name(vaEnum[index][0]), delim);
  else
    enableiToString(out, enabled, State::name(GL_TEXTURE_COORD_ARRAY), GLuint(index - kTexCoord), delim);
  callText(out, delim, "glBindBuffer(GL_ARRAY_BUFFER,", buffer);
  // Size and type appear only for the arrays whose GL call takes them, matching `pointerCall`.
  switch (index) {
    case kVertex: callText(out, delim, "glVertexPointer(", size, ",", type, ",", stride, ",0x", pointer); break;
    case kNormal: callText(out, delim, "glNormalPointer(", type, ",", stride, ",0x", pointer); break;
    case kFogCoord: callText(out, delim, "glFogCoordPointer(", type, ",", stride, ",0x", pointer); break;
    case kColor: callText(out, delim, "glColorPointer(", size, ",", type, ",", stride, ",0x", pointer); break;
    case kSecondaryColor:
      callText(out, delim, "glSecondaryColorPointer(", size, ",", type, ",", stride, ",0x", pointer);
      break;
    case kIndex: callText(out, delim, "glIndexPointer(", type, ",", stride, ",0x", pointer); break;
    case kEdgeFlag: callText(out, delim, "glEdgeFlagPointer(", stride, ",0x", pointer); break;
    default:
      callText(out, delim, "glMultiTexCoordPointerEXT(", State::name(GL_TEXTURE0 + GLenum(index - kTexCoord)), ",",
               size, ",", type, ",", stride, ",0x", pointer);
      break;
  }
  return out.str();
}

// ---- VertexBufferBindPoint --------------------------------------------------------------

void VertexBufferBindPoint::Reset() {
  buffer = 0;
  offset = 0;
  // GL's initial stride for a bind point is 16 bytes, the size of four floats; it is not 0.
  stride = 16;
  divisor = 0;
}

void VertexBufferBindPoint::set(DispatchTableGL& table, GLuint index) const {
  if (index >= kBindings) return;
  table.call<Slot::glBindVertexBuffer>()(index, buffer, offset, stride);
  table.call<Slot::glVertexBindingDivisor>()(index, divisor);
}

void VertexBufferBindPoint::transition(DispatchTableGL& table, VertexBufferBindPoint& target, GLuint index) {
  if (index >= kBindings) return;
  // One GL call carries buffer, offset and stride, so a difference in any of them sends all three.
  // The divisor has a call of its own and is compared separately.
  if (buffer != target.buffer || offset != target.offset || stride != target.stride) {
    buffer = target.buffer;
    offset = target.offset;
    stride = target.stride;
    table.call<Slot::glBindVertexBuffer>()(index, buffer, offset, stride);
  }
  if (divisor != target.divisor) {
    divisor = target.divisor;
    table.call<Slot::glVertexBindingDivisor>()(index, divisor);
  }
}

std::string VertexBufferBindPoint::toString(GLuint index, const char* delim) const {
  if (index >= kBindings) return {};
  TextList out;
  callText(out, delim, "glBindVertexBuffer(", index, ",", buffer, ",", offset, ",", stride);
  callText(out, delim, "glVertexBindingDivisor(", index, ",", divisor);
  return out.str();
}

// ---- GenericVertexArray -----------------------------------------------------------------

void GenericVertexArray::Reset(GLuint index) {
  // Needs the attribute's own number because GL starts attribute i on bind point i, so no single
  // set of defaults fits all of them.
  enabled = false;
  size = 4;
  type = GL_FLOAT;
  relativeOffset = 0;
  normalized = 0;
  isInteger = false;
  isLong = false;
  bindingIndex = index;
}

namespace {

void attribEnable(DispatchTableGL& table, const GenericVertexArray& a, GLuint index) {
  if (a.enabled)
    table.call<Slot::glEnableVertexAttribArray>()(index);
  else
    table.call<Slot::glDisableVertexAttribArray>()(index);
}

void attribFormat(DispatchTableGL& table, const GenericVertexArray& a, GLuint index) {
  // The integer and long forms take no `normalized` argument. The format setters raise at most one
  // of the two flags, and with neither raised the attribute is read as floating point.
  if (a.isInteger)
    table.call<Slot::glVertexAttribIFormat>()(index, a.size, a.type, a.relativeOffset);
  else if (a.isLong)
    table.call<Slot::glVertexAttribLFormat>()(index, a.size, a.type, a.relativeOffset);
  else
    table.call<Slot::glVertexAttribFormat>()(index, a.size, a.type, a.normalized, a.relativeOffset);
}

}  // namespace

// Goes to the vertex array object bound in the driver, so `VertexArray::set` binds object 0 before
// it gets here.
void GenericVertexArray::set(DispatchTableGL& table, GLuint index) const {
  if (index >= kGenerics) return;
  attribEnable(table, *this, index);
  attribFormat(table, *this, index);
  table.call<Slot::glVertexAttribBinding>()(index, bindingIndex);
}

void GenericVertexArray::transition(DispatchTableGL& table, GenericVertexArray& target, GLuint index) {
  if (index >= kGenerics) return;
  if (enabled != target.enabled) {
    enabled = target.enabled;
    attribEnable(table, *this, index);
  }
  // The flags decide which of the three format calls is made, so a change of kind alone, such as
  // integer to float with the same size and type, must send the format again.
  if (isInteger != target.isInteger || isLong != target.isLong || normalized != target.normalized ||
      size != target.size || type != target.type || relativeOffset != target.relativeOffset) {
    isInteger = target.isInteger;
    isLong = target.isLong;
    normalized = target.normalized;
    size = target.size;
    type = target.type;
    relativeOffset = target.relativeOffset;
    attribFormat(table, *this, index);
  }
  // The bind point is not part of the format call, so it can change without the format being sent
  // again.
  if (bindingIndex != target.bindingIndex) {
    bindingIndex = target.bindingIndex;
    table.call<Slot::glVertexAttribBinding>()(index, bindingIndex);
  }
}

std::string GenericVertexArray::toString(GLuint index, const char* delim) const {
  if (index >= kGenerics) return {};
  TextList out;
  callText(out, delim, enabled ? "glEnableVertexAttribArray(" : "glDisableVertexAttribArray(", index);
  // Chooses the same call as `attribFormat`, so `normalized` is printed for the floating-point
  // form only.
  if (isInteger || isLong)
    callText(out, delim, isInteger ? "glVertexAttribIFormat(" : "glVertexAttribLFormat(", index, ",", GLuint(size),
             ",", type, ",", relativeOffset);
  else
    callText(out, delim, "glVertexAttribFormat(", index, ",", GLuint(size), ",", type, ",", normalized, ",",
             relativeOffset);
  callText(out, delim, "glVertexAttribBinding(", index, ",", bindingIndex);
  return out.str();
}

// ---- VertexArray ------------------------------------------------------------------------

void VertexArray::Reset() {
  elementArrayBufferBinding = 0;
  clientActiveTexture = GL_TEXTURE0;
  primitiveRestartFixedIndex = 0;
  primitiveRestart = 0;
  primitiveRestartIndex = 0;
  arrayBufferBinding = 0;
  vertexArrayBinding = 0;
  for (NamedVertexArray& a : named) a.Reset();
  // These follow the common reset, which gave every array size 4. They are GL's own component
  // counts: 3 for normals and secondary colors, 1 for fog coordinates, color indices and edge
  // flags.
  named[kNormal].size = 3;
  named[kSecondaryColor].size = 3;
  named[kFogCoord].size = 1;
  named[kIndex].size = 1;
  named[kEdgeFlag].size = 1;
  // Kept in the record only: neither the edge flag's pointer call nor its printed form has a type.
  named[kEdgeFlag].type = GL_BOOL;
  for (VertexBufferBindPoint& b : bindings) b.Reset();
  for (GLuint i = 0; i < kGenerics; ++i) generic[i].Reset(i);
}

void VertexArray::set(DispatchTableGL& table, bool clientArraysAllowed) const {
  // The array, attribute and bind-point calls below change whichever object is bound, so object 0
  // has to be bound first or another object would be overwritten.
  table.call<Slot::glBindVertexArray>()(0);
  // Counts down to slot 0, so the vertex array is issued last; the index is signed, which lets the
  // loop end at -1.
  for (_vaName i = nNamedArrays - 1; i >= 0; --i) named[i].set(table, i, clientArraysAllowed);
  for (GLuint i = 0; i < kBindings; ++i) bindings[i].set(table, i);
  // The index is unsigned, so it is tested before it is decremented. The loop body runs from
  // kGenerics - 1 down to 0, whereas a test of `i >= 0` would never fail.
  for (GLuint i = kGenerics; i-- > 0;) generic[i].set(table, i);
  // The element buffer binding belongs to the vertex array object, so it must go out while object
  // 0 is still bound.
  table.call<Slot::glBindBuffer>()(GL_ELEMENT_ARRAY_BUFFER, elementArrayBufferBinding);
  table.call<Slot::glClientActiveTexture>()(clientActiveTexture);
  serverEnable(table, GL_PRIMITIVE_RESTART_FIXED_INDEX, primitiveRestartFixedIndex);
  serverEnable(table, GL_PRIMITIVE_RESTART, primitiveRestart);
  table.call<Slot::glPrimitiveRestartIndex>()(primitiveRestartIndex);
  // Has to follow the named arrays, each of which may have bound its own buffer to
  // GL_ARRAY_BUFFER.
  bindArrayBuffer(table, arrayBufferBinding);
  // Comes last: once the application's object is bound, the calls above would change that object
  // instead.
  table.call<Slot::glBindVertexArray>()(vertexArrayBinding);
}

// This record is taken as the driver's present state and ends up equal to `target`, except for
// named arrays skipped because they live in client memory. `target` is only read.
void VertexArray::transition(DispatchTableGL& table, VertexArray& target, bool clientArraysAllowed) {
  const GLuint targetObject = target.vertexArrayBinding;
  // Object 0 is bound for the work below even when both records name the same object. Going from 5
  // to 5 binds 0 here and 5 again at the end; going from 0 to 0 issues no object bind at all.
  if (vertexArrayBinding != 0) {
    vertexArrayBinding = 0;
    table.call<Slot::glBindVertexArray>()(0);
  }
  // The arrays' calls rebind GL_ARRAY_BUFFER; follow what is bound, so that
  // the binding is put back by what the driver has, not by the record.
  GLuint boundArrayBuffer = arrayBufferBinding;
  for (_vaName i = nNamedArrays - 1; i >= 0; --i)
    named[i].transition(table, target.named[i], i, clientArraysAllowed, boundArrayBuffer);
  for (GLuint i = 0; i < kBindings; ++i) bindings[i].transition(table, target.bindings[i], i);
  for (GLuint i = kGenerics; i-- > 0;) generic[i].transition(table, target.generic[i], i);
  // As in `set`, this must stay ahead of the final object bind, since the binding is stored in the
  // bound object.
  if (elementArrayBufferBinding != target.elementArrayBufferBinding) {
    elementArrayBufferBinding = target.elementArrayBufferBinding;
    table.call<Slot::glBindBuffer>()(GL_ELEMENT_ARRAY_BUFFER, elementArrayBufferBinding);
  }
  if (clientActiveTexture != target.clientActiveTexture) {
    clientActiveTexture = target.clientActiveTexture;
    table.call<Slot::glClientActiveTexture>()(clientActiveTexture);
  }
  if (primitiveRestartFixedIndex != target.primitiveRestartFixedIndex) {
    primitiveRestartFixedIndex = target.primitiveRestartFixedIndex;
    serverEnable(table, GL_PRIMITIVE_RESTART_FIXED_INDEX, primitiveRestartFixedIndex);
  }
  if (primitiveRestart != target.primitiveRestart) {
    primitiveRestart = target.primitiveRestart;
    serverEnable(table, GL_PRIMITIVE_RESTART, primitiveRestart);
  }
  if (primitiveRestartIndex != target.primitiveRestartIndex) {
    primitiveRestartIndex = target.primitiveRestartIndex;
    table.call<Slot::glPrimitiveRestartIndex>()(primitiveRestartIndex);
  }
  // The record takes the target's value whether or not a call is needed, and the test after it
  // looks at the driver's real binding. If both records say 3 but the last array left 8 bound, 3
  // is bound again.
  arrayBufferBinding = target.arrayBufferBinding;
  if (boundArrayBuffer != arrayBufferBinding) bindArrayBuffer(table, arrayBufferBinding);
  // The record's binding is 0 at this point, so a bind goes out only when the target uses an
  // object other than 0.
  if (targetObject != vertexArrayBinding) {
    vertexArrayBinding = targetObject;
    table.call<Slot::glBindVertexArray>()(vertexArrayBinding);
  }
}

std::string VertexArray::toString(const char* delim) const {
  std::string text;
  // Lists the slots upwards, while `set` issues the named arrays and the attributes downwards.
  for (_vaName i = 0; i < nNamedArrays; ++i) text += named[i].toString(i, delim);
  for (GLuint i = 0; i < kBindings; ++i) text += bindings[i].toString(i, delim);
  for (GLuint i = 0; i < kGenerics; ++i) text += generic[i].toString(i, delim);
  TextList out;
  out.push_back_swap(text);
  callText(out, delim, "glBindBuffer(GL_ELEMENT_ARRAY_BUFFER", elementArrayBufferBinding);
  callText(out, delim, "glClientActiveTexture(", Token::GLtextureToString(clientActiveTexture));
  callText(out, delim, primitiveRestartFixedIndex ? "glEnable(" : "glDisable(", "GL_PRIMITIVE_RESTART_FIXED_INDEX");
  callText(out, delim, primitiveRestart ? "glEnable(" : "glDisable(", "GL_PRIMITIVE_RESTART");
  callText(out, delim, "glPrimitiveRestartIndex(", primitiveRestartIndex);
  callText(out, delim, "glBindBuffer(GL_ARRAY_BUFFER,", arrayBufferBinding);
  callText(out, delim, "glBindVertexArray(", vertexArrayBinding);
  return out.str();
}

// Turns the stride of a pointer call into a bind point's stride. A pointer call's 0 means tightly
// packed, but on a bind point 0 means that every vertex reads the same data. So 0 with 3 GL_FLOAT
// becomes 12, and 0 with 4 GL_UNSIGNED_BYTE becomes 4; a nonzero stride is returned as it is.
GLsizei VertexArray::computeEffectiveStride(GLsizei stride, GLint size, GLenum type) {
  if (stride != 0) return stride;
  // GL_BGRA arrives in place of a component count, and its enum value is far above 4, so it must
  // be caught before the range test. It means four components in four bytes.
  if (size == GL_BGRA) return 4;
  // GL refuses any other size past four components; it steps by nothing.
  if (size < 1 || size > 4) return 0;
  switch (type) {
    // The packed types hold all four components in one 32-bit word; with size 4 the result is that
    // word's 4 bytes.
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
    case GL_UNSIGNED_INT_2_10_10_10_REV:
    case GL_INT_2_10_10_10_REV: return size;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
    case GL_HALF_FLOAT: return 2 * size;
    case GL_INT:
    case GL_UNSIGNED_INT:
    case GL_FLOAT:
    case GL_FIXED: return 4 * size;
    case GL_DOUBLE: return 8 * size;
    // An unknown type has no known element size, so the stride becomes 0.
    default: return 0;
  }
}

// ---- Enables ----------------------------------------------------------------------------

void VertexArray::SetEnablei(GLenum cap, GLuint, GLboolean value) {
  // The unnamed index parameter is ignored, since neither restart enable is kept per index. Other
  // caps leave the record unchanged.
  if (cap == GL_PRIMITIVE_RESTART_FIXED_INDEX) primitiveRestartFixedIndex = value;
  if (cap == GL_PRIMITIVE_RESTART) primitiveRestart = value;
}

// All client-state enables of the named arrays end here. `index` is the texture unit and matters
// for GL_TEXTURE_COORD_ARRAY only; a cap that names no array, or a unit past the last, changes
// nothing.
void VertexArray::SetEnableClientStatei(GLuint vaobj, GLenum cap, GLuint index, GLboolean value) {
  if (vaobj != 0) return;
  const _vaName i = namedIndex(cap, index);
  if (i >= 0) named[i].enabled = value;
}

namespace {
// Only the texture coordinate array depends on the client active texture. With GL_TEXTURE2 active
// the result is 2 for that cap and 0 for all others.
GLuint clientUnit(GLenum cap, GLenum clientActiveTexture) {
  return cap == GL_TEXTURE_COORD_ARRAY ? clientActiveTexture - GL_TEXTURE0 : 0;
}
}  // namespace

void VertexArray::zglEnableClientState(GLenum cap) {
  // Passes the bound object on, so the enable is dropped by the callee when that is not object 0.
  SetEnableClientStatei(vertexArrayBinding, cap, clientUnit(cap, clientActiveTexture), 1);
}

void VertexArray::zglDisableClientState(GLenum cap) {
  SetEnableClientStatei(vertexArrayBinding, cap, clientUnit(cap, clientActiveTexture), 0);
}

void VertexArray::zglEnableVertexArrayEXT(GLuint vaobj, GLenum array) {
  // The object is named by the argument, so the enable is recorded for object 0 even while another
  // object is bound.
  if (vaobj == 0) SetEnableClientStatei(0, array, clientUnit(array, clientActiveTexture), 1);
}

void VertexArray::zglDisableVertexArrayEXT(GLuint vaobj, GLenum array) {
  if (vaobj == 0) SetEnableClientStatei(0, array, clientUnit(array, clientActiveTexture), 0);
}

// ---- Buffers ----------------------------------------------------------------------------

void VertexArray::zglBindBuffer(GLenum target, GLuint buffer) {
  // GL_ARRAY_BUFFER is context state and is recorded whatever object is bound. The element buffer
  // is part of the object, so it is recorded only while object 0 is bound.
  if (target == GL_ARRAY_BUFFER) arrayBufferBinding = buffer;
  if (target == GL_ELEMENT_ARRAY_BUFFER && objectZero()) elementArrayBufferBinding = buffer;
}

void VertexArray::zglDeleteBuffers(GLsizei n, const GLuint* buffers) {
  if (n <= 0 || !buffers) return;
  for (GLsizei k = 0; k < n; ++k) {
    const GLuint name = buffers[k];
    if (name == arrayBufferBinding) arrayBufferBinding = 0;
    if (name == elementArrayBufferBinding) elementArrayBufferBinding = 0;
    // Several bind points can share one buffer, so all of them are searched. Only the buffer name
    // is cleared; offset, stride and divisor stay.
    for (VertexBufferBindPoint& b : bindings)
      if (b.buffer == name) b.buffer = 0;
  }
}

// ---- Named arrays -----------------------------------------------------------------------

void VertexArray::offsetArray(GLuint vaobj, _vaName index, GLuint buffer, GLint size, GLenum type, GLsizei stride,
                              GLintptr offset) {
  // Every pointer and offset setter of the named arrays stores its values here, after filling in
  // whatever its GL call leaves out. The enable is not touched, as GL keeps it apart from the
  // pointer.
  if (vaobj != 0 || !validIndex(index)) return;
  NamedVertexArray& a = named[index];
  a.buffer = buffer;
  a.size = size;
  a.type = type;
  a.stride = stride;
  // Stored in pointer form because `pointerCall` hands it back to the driver that way.
  a.pointer = asPointer(offset);
}

// The classic pointer calls are recorded as their offset forms on object 0, with the
// GL_ARRAY_BUFFER binding of this moment as the buffer. A later glBindBuffer therefore does not
// alter an array already recorded, which is GL's own behavior.
void VertexArray::zglVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  if (objectZero()) zglVertexArrayVertexOffsetEXT(0, arrayBufferBinding, size, type, stride, asOffset(pointer));
}
void VertexArray::zglNormalPointer(GLenum type, GLsizei stride, const void* pointer) {
  if (objectZero()) zglVertexArrayNormalOffsetEXT(0, arrayBufferBinding, type, stride, asOffset(pointer));
}
void VertexArray::zglColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  if (objectZero()) zglVertexArrayColorOffsetEXT(0, arrayBufferBinding, size, type, stride, asOffset(pointer));
}
void VertexArray::zglSecondaryColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  if (objectZero())
    zglVertexArraySecondaryColorOffsetEXT(0, arrayBufferBinding, size, type, stride, asOffset(pointer));
}
void VertexArray::zglIndexPointer(GLenum type, GLsizei stride, const void* pointer) {
  if (objectZero()) zglVertexArrayIndexOffsetEXT(0, arrayBufferBinding, type, stride, asOffset(pointer));
}
void VertexArray::zglEdgeFlagPointer(GLsizei stride, const void* pointer) {
  if (objectZero()) zglVertexArrayEdgeFlagOffsetEXT(0, arrayBufferBinding, stride, asOffset(pointer));
}
void VertexArray::zglFogCoordPointer(GLenum type, GLsizei stride, const void* pointer) {
  if (objectZero()) zglVertexArrayFogCoordOffsetEXT(0, arrayBufferBinding, type, stride, asOffset(pointer));
}
void VertexArray::zglMultiTexCoordPointerEXT(GLenum texunit, GLint size, GLenum type, GLsizei stride,
                                             const void* pointer) {
  if (objectZero())
    zglVertexArrayMultiTexCoordOffsetEXT(0, arrayBufferBinding, texunit, size, type, stride, asOffset(pointer));
}
void VertexArray::zglTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  // The active unit is looked up now, so a later change of the client active texture does not move
  // the array to another unit.
  zglMultiTexCoordPointerEXT(clientActiveTexture, size, type, stride, pointer);
}

void VertexArray::zglVertexArrayVertexOffsetEXT(GLuint vaobj, GLuint buffer, GLint size, GLenum type, GLsizei stride,
                                                GLintptr offset) {
  offsetArray(vaobj, kVertex, buffer, size, type, stride, offset);
}
void VertexArray::zglVertexArrayNormalOffsetEXT(GLuint vaobj, GLuint buffer, GLenum type, GLsizei stride,
                                                GLintptr offset) {
  // The normal call has no size argument, and 3 is the component count GL defines for it. This
  // matches `Reset`, so a call with the default layout leaves no difference in size for
  // `transition` to find.
  offsetArray(vaobj, kNormal, buffer, 3, type, stride, offset);
}
void VertexArray::zglVertexArrayFogCoordOffsetEXT(GLuint vaobj, GLuint buffer, GLenum type, GLsizei stride,
                                                  GLintptr offset) {
  offsetArray(vaobj, kFogCoord, buffer, 1, type, stride, offset);
}
void VertexArray::zglVertexArrayColorOffsetEXT(GLuint vaobj, GLuint buffer, GLint size, GLenum type, GLsizei stride,
                                               GLintptr offset) {
  offsetArray(vaobj, kColor, buffer, size, type, stride, offset);
}
void VertexArray::zglVertexArraySecondaryColorOffsetEXT(GLuint vaobj, GLuint buffer, GLint size, GLenum type,
                                                        GLsizei stride, GLintptr offset) {
  offsetArray(vaobj, kSecondaryColor, buffer, size, type, stride, offset);
}
void VertexArray::zglVertexArrayIndexOffsetEXT(GLuint vaobj, GLuint buffer, GLenum type, GLsizei stride,
                                               GLintptr offset) {
  offsetArray(vaobj, kIndex, buffer, 1, type, stride, offset);
}
void VertexArray::zglVertexArrayEdgeFlagOffsetEXT(GLuint vaobj, GLuint buffer, GLsizei stride, GLintptr offset) {
  // Size and type are fixed to the values `Reset` gives this array, because the GL call passes
  // neither.
  offsetArray(vaobj, kEdgeFlag, buffer, 1, GL_BOOL, stride, offset);
}
void VertexArray::zglVertexArrayMultiTexCoordOffsetEXT(GLuint vaobj, GLuint buffer, GLenum texunit, GLint size,
                                                       GLenum type, GLsizei stride, GLintptr offset) {
  // The subtraction is unsigned, so an enum below GL_TEXTURE0 wraps to a large number and fails
  // the same test as one above the last unit. GL_TEXTURE2 gives unit 2, stored in slot 9.
  const GLuint unit = texunit - GL_TEXTURE0;
  if (unit < kTextureUnits) offsetArray(vaobj, kTexCoord + _vaName(unit), buffer, size, type, stride, offset);
}
void VertexArray::zglVertexArrayTexCoordOffsetEXT(GLuint vaobj, GLuint buffer, GLint size, GLenum type,
                                                  GLsizei stride, GLintptr offset) {
  zglVertexArrayMultiTexCoordOffsetEXT(vaobj, buffer, clientActiveTexture, size, type, stride, offset);
}

// ---- Generic attributes -----------------------------------------------------------------

void VertexArray::zglVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                         const void* pointer) {
  // The index is tested here because the call splits into separate steps, and its last step checks
  // against the number of bind points, not of attributes.
  if (objectZero() && index < kGenerics)
    zglVertexArrayVertexAttribOffsetEXT(0, arrayBufferBinding, index, size, type, normalized, stride,
                                        asOffset(pointer));
}

void VertexArray::zglVertexAttribIPointer(GLuint index, GLint size, GLenum type, GLsizei stride,
                                          const void* pointer) {
  if (objectZero() && index < kGenerics)
    zglVertexArrayVertexAttribIOffsetEXT(0, arrayBufferBinding, index, size, type, stride, asOffset(pointer));
}

void VertexArray::zglVertexAttribLPointer(GLuint index, GLint size, GLenum type, GLsizei stride,
                                          const void* pointer) {
  // Takes the same three steps as the offset forms, but needs no change of the object binding,
  // since object 0 is already known to be bound. With stride 0, three GL_DOUBLE components give a
  // bind-point stride of 24.
  if (!objectZero() || index >= kGenerics) return;
  zglVertexAttribLFormat(index, size, type, 0);
  zglVertexAttribBinding(index, index);
  zglBindVertexBuffer(index, arrayBufferBinding, asOffset(pointer), computeEffectiveStride(stride, size, type));
}

void VertexArray::zglVertexArrayVertexAttribOffsetEXT(GLuint vaobj, GLuint buffer, GLuint index, GLint size,
                                                      GLenum type, GLboolean normalized, GLsizei stride,
                                                      GLintptr offset) {
  if (vaobj != 0) return;
  // The setters below record only while object 0 is bound; this form names
  // object 0 whatever the application has bound.
  const GLuint bound = vertexArrayBinding;
  // Set to 0 only for the length of this method. Each path after this point must reach the line
  // that restores it, or later calls would be recorded against the wrong object.
  vertexArrayBinding = 0;
  zglVertexAttribFormat(index, size, type, normalized, 0);
  // GL defines the pointer call as a format at relative offset 0, attribute i tied to bind point
  // i, and the buffer placed on that bind point. A tie made earlier with glVertexAttribBinding is
  // thereby undone.
  zglVertexAttribBinding(index, index);
  const GLsizei effective = computeEffectiveStride(stride, size, type);
  // The bind point receives the computed stride, not the argument, because a bind point does not
  // read 0 as tightly packed.
  zglBindVertexBuffers(index, 1, &buffer, &offset, &effective);
  vertexArrayBinding = bound;
}

void VertexArray::zglVertexArrayVertexAttribIOffsetEXT(GLuint vaobj, GLuint buffer, GLuint index, GLint size,
                                                       GLenum type, GLsizei stride, GLintptr offset) {
  if (vaobj != 0) return;
  // The same borrowing of object 0 as in the floating-point form above, with the integer format as
  // the only difference in the steps.
  const GLuint bound = vertexArrayBinding;
  vertexArrayBinding = 0;
  zglVertexAttribIFormat(index, size, type, 0);
  zglVertexAttribBinding(index, index);
  const GLsizei effective = computeEffectiveStride(stride, size, type);
  zglBindVertexBuffers(index, 1, &buffer, &offset, &effective);
  vertexArrayBinding = bound;
}

void VertexArray::zglBindVertexBuffers(GLuint first, GLsizei count, const GLuint* buffers, const GLintptr* offsets,
                                       const GLsizei* strides) {
  if (!objectZero() || count < 0) return;
  const GLuint end = first + GLuint(count);
  // The first test catches wrap-around: first 4294967295 with count 2 gives end 1, which is below
  // `first`. A range that does not fit is refused whole, so no bind point in it changes.
  if (end < first || end > kBindings) return;
  for (GLuint j = 0; j < GLuint(count); ++j) {
    VertexBufferBindPoint& b = bindings[first + j];
    // A null `buffers` returns each bind point in the range to GL's initial buffer, offset and
    // stride; its divisor is kept.
    if (!buffers) {
      b.buffer = 0;
      b.offset = 0;
      b.stride = 16;
    } else if (offsets && strides) {
      // Reached only when offsets and strides are both given; if either is null, the bind point
      // keeps its values.
      b.buffer = buffers[j];
      b.offset = offsets[j];
      b.stride = strides[j];
    }
  }
}

void VertexArray::zglBindVertexBuffer(GLuint bindingindex, GLuint buffer, GLintptr offset, GLsizei stride) {
  // Handled as a range of one, so the bound-object and range tests live in one place.
  zglBindVertexBuffers(bindingindex, 1, &buffer, &offset, &stride);
}

void VertexArray::zglVertexAttribDivisor(GLuint index, GLuint divisor) {
  if (!objectZero() || index >= kGenerics) return;
  // GL defines glVertexAttribDivisor as tying the attribute to the bind point of the same number
  // and then setting that point's divisor. `index` is used for both arrays, so `kBindings` must
  // not be smaller than `kGenerics`.
  generic[index].bindingIndex = index;
  bindings[index].divisor = divisor;
}

void VertexArray::zglVertexBindingDivisor(GLuint bindingindex, GLuint divisor) {
  // Sets the divisor alone; attributes keep their bind points, and each one tied to this point is
  // affected.
  if (objectZero() && bindingindex < kBindings) bindings[bindingindex].divisor = divisor;
}

void VertexArray::zglEnableVertexAttribArray(GLuint index) {
  if (objectZero() && index < kGenerics) generic[index].enabled = true;
}
void VertexArray::zglDisableVertexAttribArray(GLuint index) {
  if (objectZero() && index < kGenerics) generic[index].enabled = false;
}
void VertexArray::zglEnableVertexArrayAttribEXT(GLuint vaobj, GLuint index) {
  // Tests the object named in the call instead of the bound one, so it takes effect on object 0
  // even with another object bound.
  if (vaobj == 0 && index < kGenerics) generic[index].enabled = true;
}
void VertexArray::zglDisableVertexArrayAttribEXT(GLuint vaobj, GLuint index) {
  if (vaobj == 0 && index < kGenerics) generic[index].enabled = false;
}

void VertexArray::zglVertexAttribBinding(GLuint attribindex, GLuint bindingindex) {
  if (objectZero() && attribindex < kGenerics) generic[attribindex].bindingIndex = bindingindex;
}

// Shared by the three format setters. Both kind flags are written every time, so an attribute that
// was integer does not stay so after a later floating-point format.
void VertexArray::genericFormat(GLuint index, GLint size, GLenum type, GLboolean normalized, bool isInteger,
                                bool isLong, GLuint relativeoffset) {
  if (!objectZero() || index >= kGenerics) return;
  GenericVertexArray& g = generic[index];
  g.size = size;
  g.type = type;
  g.relativeOffset = relativeoffset;
  g.normalized = normalized;
  g.isInteger = isInteger;
  g.isLong = isLong;
}

void VertexArray::zglVertexAttribFormat(GLuint attribindex, GLint size, GLenum type, GLboolean normalized,
                                        GLuint relativeoffset) {
  genericFormat(attribindex, size, type, normalized, false, false, relativeoffset);
}
void VertexArray::zglVertexAttribIFormat(GLuint attribindex, GLint size, GLenum type, GLuint relativeoffset) {
  // The integer form has no `normalized` argument; storing 0 clears a value left by an earlier
  // floating-point format.
  genericFormat(attribindex, size, type, 0, true, false, relativeoffset);
}
void VertexArray::zglVertexAttribLFormat(GLuint attribindex, GLint size, GLenum type, GLuint relativeoffset) {
  genericFormat(attribindex, size, type, 0, false, true, relativeoffset);
}

// ---- The rest ---------------------------------------------------------------------------

void VertexArray::zglClientActiveTexture(GLenum texture) {
  // Unsigned again, so enums below GL_TEXTURE0 fail as well. A refused unit leaves the previous
  // one active, which keeps `clientActiveTexture - GL_TEXTURE0` within 0 to 15 for the methods
  // that rely on it.
  if (texture - GL_TEXTURE0 < kTextureUnits) {
    clientActiveTexture = texture;
    return;
  }
  if (Logging::enableWarning)
    warn(boost::print::print_string("Client active texture out of range: ", Token::GLtextureToString(texture), " > ",
                                    Token::GLtextureToString(GL_TEXTURE15)));
}

void VertexArray::zglDeleteVertexArrays(GLsizei n, const GLuint* arrays) {
  if (n <= 0 || !arrays) return;
  // Deleting the bound object makes GL fall back to object 0, after which the setters record
  // again. A 0 in the list changes nothing.
  for (GLsizei k = 0; k < n; ++k)
    if (arrays[k] == vertexArrayBinding) vertexArrayBinding = 0;
}

void VertexArray::zglInterleavedArrays(GLenum format, GLsizei stride, const void* pointer) {
  // The call sets up arrays of the bound object, so with any object but 0 bound nothing is
  // recorded. It is split into the ordinary enable and pointer setters, which pick up the current
  // GL_ARRAY_BUFFER binding for each array.
  if (!objectZero()) return;
  const InterleavedLayout* found = interleavedLayout(format);
  if (!found) {
    if (Logging::enableWarning)
      warn(boost::print::print_string("Unhandled format value. format = 0x", boost::print::hex(format), " (",
                                      Token::GLenumToString(format), ")"));
    return;
  }
  const InterleavedLayout& layout = *found;
  // Must be settled before the pointer setters, which store the stride as given. For GL_T2F_V3F a
  // whole vertex takes 8 + 12 = 20 bytes, while a stride of 0 on the texture coordinate array
  // alone would mean 8.
  if (stride == 0) stride = layout.stride;
  // No interleaved format carries these four arrays, so GL turns them off for every format.
  zglDisableClientState(GL_EDGE_FLAG_ARRAY);
  zglDisableClientState(GL_INDEX_ARRAY);
  zglDisableClientState(GL_SECONDARY_COLOR_ARRAY);
  zglDisableClientState(GL_FOG_COORD_ARRAY);
  // Affects the client active texture unit only; the texture coordinate arrays of other units keep
  // their state. Texture coordinates come first in a vertex, so `pointer` is passed on without an
  // offset.
  if (layout.texSize) {
    zglEnableClientState(GL_TEXTURE_COORD_ARRAY);
    zglTexCoordPointer(layout.texSize, GL_FLOAT, stride, pointer);
  } else {
    zglDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  // A part missing from the format has its array disabled, or an array enabled earlier would still
  // be read. Its old pointer and layout stay in the record.
  if (layout.colorSize) {
    zglEnableClientState(GL_COLOR_ARRAY);
    zglColorPointer(layout.colorSize, layout.colorType, stride, advancedBy(pointer, layout.colorOffset));
  } else {
    zglDisableClientState(GL_COLOR_ARRAY);
  }
  if (layout.normal) {
    zglEnableClientState(GL_NORMAL_ARRAY);
    zglNormalPointer(GL_FLOAT, stride, advancedBy(pointer, layout.normalOffset));
  } else {
    zglDisableClientState(GL_NORMAL_ARRAY);
  }
  // Every interleaved format includes a position, so this array has no disabling branch.
  zglEnableClientState(GL_VERTEX_ARRAY);
  zglVertexPointer(layout.vertexSize, GL_FLOAT, stride, advancedBy(pointer, layout.vertexOffset));
}

}  // namespace ClientState
}  // namespace Zorvel
