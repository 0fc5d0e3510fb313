#include "emu/vao/vao.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "boost/print/core.hpp"
#include "core/context.h"
#include "emu/engine.h"
#include "util/interleaved.h"
#include "info/context_info.h"
#include "info/emu_info.h"
#include "info/token.h"
#include "log/logging.h"

namespace Zorvel {
namespace Emu {

const int RFF2AMap8[8] = {0, 99, 2, 1, 99, 7, 99, 3};
const int RFF2ATexBegin8 = 3;
const int RFF2ATexEnd8 = 6;
const int RFF2AMap16[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
const int RFF2ATexBegin16 = 8;
const int RFF2ATexEnd16 = 16;

namespace {

// Fixed-function array indices of the attribute map.
enum FixedArray { kPosition = 0, kNormal = 2, kColor = 3, kSecondaryColor = 4, kFogCoord = 5, kEdgeFlag = 6 };

void bindBuffer(ZorvelContext& ctx, GLenum target, GLuint name) {
  throughEmulation<Slot::glBindBuffer>(&ctx)(target, name);
}

bool driverTakes(const ZorvelContext& ctx, const Vao::Array& a) { return driverArrayType(ctx, a.size, a.type) != 0; }

// Every buffer deletion of the process, counted: the driver unbinds a deleted
// buffer from the deleting context's attributes, and a name that names
// another buffer since then must be bound again wherever it was held.
std::atomic<std::uint64_t> bufferDeletions{0};

bool sameArray(const Vao::Held& h, const Vao::Array& a, GLenum type) {
  return h.pointerKnown && h.buffer == a.buffer && h.size == a.size && h.type == type &&
         h.normalized == a.normalized && h.stride == a.stride && h.pointer == a.pointer;
}

void warnRefused(GLuint index, GLint size, GLenum type) {
  if (!Logging::enableWarning) return;
  const std::string what = size == GL_BGRA ? "GL_BGRA" : Token::GLenumToString(type);
  dropWithWarning(ZORVEL_HERE, boost::print::print_string("glVertexAttribPointer does not support ", what,
                                                          " arrays for ES 2.0 - attribute ", index, " disabled.")
                                   .c_str());
}

// Immediate mode lays out its own arrays before its glBegin counts as open.
bool insideBeginEnd(const ZorvelContext& ctx) { return ctx.beginEndOpen; }

GLuint advertisedAttributes(const ZorvelContext& ctx) {
  if (ctx.emuInfo) return ctx.emuInfo->maxVertexAttribs;
  return ctx.contextInfo ? ctx.contextInfo->maxVertexAttribs : Vao::kAttributes;
}

bool isPackedType(GLenum type) {
  return type == GL_UNSIGNED_INT_2_10_10_10_REV || type == GL_INT_2_10_10_10_REV;
}

bool isAttributeType(GLenum type) {
  switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
    case GL_INT:
    case GL_UNSIGNED_INT:
    case GL_FLOAT:
    case GL_DOUBLE:
    case GL_HALF_FLOAT:
    case GL_UNSIGNED_INT_2_10_10_10_REV:
    case GL_INT_2_10_10_10_REV: return true;
    default: return false;
  }
}

// The error desktop GL gives a generic attribute pointer it refuses, in the
// order it checks, or GL_NO_ERROR.
GLenum attributeError(GLuint index, GLuint advertised, GLint size, GLenum type, GLboolean normalized, GLsizei stride) {
  const bool bgra = size == GL_BGRA;
  if (index >= advertised || stride < 0) return GL_INVALID_VALUE;
  if (!isAttributeType(type)) return GL_INVALID_ENUM;
  if (bgra && ((type != GL_UNSIGNED_BYTE && !isPackedType(type)) || !normalized)) return GL_INVALID_OPERATION;
  if (!bgra && (size < 1 || size > 4)) return GL_INVALID_VALUE;
  if (isPackedType(type) && size != 4 && !bgra) return GL_INVALID_OPERATION;
  return GL_NO_ERROR;
}

bool oneOf(GLenum value, std::initializer_list<GLenum> accepted) {
  for (GLenum a : accepted)
    if (value == a) return true;
  return false;
}

bool isColorType(GLenum type) {
  return oneOf(type, {GL_BYTE, GL_UNSIGNED_BYTE, GL_SHORT, GL_UNSIGNED_SHORT, GL_INT, GL_UNSIGNED_INT, GL_FLOAT,
                      GL_DOUBLE});
}
bool isCoordinateType(GLenum type) { return oneOf(type, {GL_SHORT, GL_INT, GL_FLOAT, GL_DOUBLE}); }

// Integer normals and colours are fixed-point fractions; integer positions
// and texture coordinates are plain numbers and must not be scaled.
bool normalizedArray(GLenum array) {
  return array == GL_NORMAL_ARRAY || array == GL_COLOR_ARRAY || array == GL_SECONDARY_COLOR_ARRAY;
}

template <class T>
T converted(double value) {
  return static_cast<T>(value);
}
template <>
GLboolean converted<GLboolean>(double value) {
  return value != 0 ? GL_TRUE : GL_FALSE;
}

}  // namespace

Vao::Vao() {
  for (int& entry : attribMap) entry = -1;
}

void Vao::Init(ZorvelContext& ctx) {
  clientActiveTexture = GL_TEXTURE0;
  highestName = 0;
  arrayBuffer = 0;
  const GLuint advertised = advertisedAttributes(ctx);
  attribCount = advertised < kAttributes ? advertised : kAttributes;

  // Array objects are the context's own, the buffers they read the share
  // group's: its contexts count the uses of buffers together.
  ZorvelContext* first = ctx.shareGroup->empty() ? nullptr : ctx.shareGroup->front();
  if (first && first != &ctx && first->emuVao) bufferUses = first->emuVao->bufferUses;

  if (attribCount == kAttributes) {
    for (unsigned i = 0; i < kAttributes; ++i) attribMap[i] = RFF2AMap16[i];
    texCoordBase = RFF2ATexBegin16;
    texUnitCount = RFF2ATexEnd16 - RFF2ATexBegin16;
  } else {
    for (unsigned i = 0; i < kAttributes; ++i) attribMap[i] = i < 8 ? RFF2AMap8[i] : -1;
    texCoordBase = RFF2ATexBegin8;
    texUnitCount = RFF2ATexEnd8 - RFF2ATexBegin8;
    if (attribCount > 8) attribCount = 8;
  }

  // A core driver draws only with a vertex array object bound: one of its
  // own stands behind all of the application's.
  driverObject = 0;
  if (ctx.isCore()) {
    highestName = 1;
    ctx.dispatcher.driver.call<Slot::glGenVertexArrays>()(1, &driverObject);
    ctx.dispatcher.driver.call<Slot::glBindVertexArray>()(driverObject);
  }

  currentName = kNoName;
  BindVertexArray(ctx, 0);
  Flush(ctx);

  if (ctx.contextInfo) ctx.contextInfo->gl_arb_vertex_array_object = true;
  if (ctx.emuInfo) ctx.emuInfo->extensionSet.insert("GL_ARB_vertex_array_object");
}

// The context's objects go with it; a deleted buffer that only they still
// read from is deleted in the driver now.
void Vao::Cleanup(ZorvelContext& ctx) {
  for (const auto& entry : objects) ReleaseObject(ctx, entry.second);
  objects.clear();
}

void Vao::BufferUses::Use(GLuint buffer) {
  if (buffer == 0) return;
  std::lock_guard<std::mutex> held(lock_);
  ++uses_[buffer];
}

bool Vao::BufferUses::Release(GLuint buffer) {
  if (buffer == 0) return false;
  std::lock_guard<std::mutex> held(lock_);
  auto found = uses_.find(buffer);
  if (found == uses_.end() || --found->second > 0) return false;
  uses_.erase(found);
  return deleted_.erase(buffer) != 0;
}

bool Vao::BufferUses::Delete(GLuint buffer) {
  std::lock_guard<std::mutex> held(lock_);
  if (!uses_.count(buffer)) return true;
  deleted_.insert(buffer);
  return false;
}

// A bind makes no object: a name never generated here, or deleted, is GL's
// GL_INVALID_OPERATION and the binding stays.
void Vao::BindVertexArray(ZorvelContext& ctx, GLuint name) {
  if (name == currentName) return;
  if (name != 0 && !objects.count(name)) return leaveError(&ctx, GL_INVALID_OPERATION);
  currentName = name;
  if (name > highestName) highestName = name;
  current().bound = true;
  // Immediate mode binds its own object at glBegin and the application's at
  // glEnd: sent only when the driver's arrays matter, binding back an object
  // never sent costs nothing.
  unsent = true;
}

std::uint64_t Vao::NewVersion() {
  static std::atomic<std::uint64_t> versions{0};
  return versions.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Vao::Changed(Object& object) {
  object.version = NewVersion();
  heldName = kNoName;
}

void Vao::Flush(ZorvelContext& ctx) {
  if (!unsent) return;
  unsent = false;
  Object& object = current();
  ForgetDeletedBuffers();
  // Binding back the object the driver holds, unchanged since, has nothing
  // to send: immediate mode's own object is bound again at every glBegin.
  if (heldName == currentName && heldVersion == object.version) return;
  // The driver's attributes keep what the last object left there; only what
  // differs is issued. A disabled array's pointer waits for its enable, once
  // the driver's attribute has had one.
  SendElementBuffer(ctx, object.elementBuffer);
  for (GLuint j = 0; j < attribCount; ++j) {
    const Array& a = object.arrays[j];
    const bool on = a.enabled && driverTakes(ctx, a);
    SendEnabled(ctx, j, on);
    if (on || !held[j].pointerKnown) SendPointer(ctx, j, a);
  }
  SendArrayBuffer(ctx, arrayBuffer);
  heldName = currentName;
  heldVersion = object.version;
}

void Vao::FlushBufferTarget(ZorvelContext& ctx, GLenum target) {
  if (target == GL_ARRAY_BUFFER || target == GL_ELEMENT_ARRAY_BUFFER) Flush(ctx);
}

void Vao::FlushBufferTargets(ZorvelContext& ctx, GLenum readTarget, GLenum writeTarget) {
  FlushBufferTarget(ctx, readTarget);
  FlushBufferTarget(ctx, writeTarget);
}

void Vao::SendEnabled(ZorvelContext& ctx, GLuint index, bool enabled) {
  const Held& h = held[index];
  if (h.enabledKnown && h.enabled == enabled) return;
  IssueEnabled(ctx, index, enabled);
}

void Vao::IssueEnabled(ZorvelContext& ctx, GLuint index, bool enabled) {
  Held& h = held[index];
  h.enabledKnown = true;
  h.enabled = enabled;
  if (enabled)
    throughEmulation<Slot::glEnableVertexAttribArray>(&ctx)(index);
  else
    throughEmulation<Slot::glDisableVertexAttribArray>(&ctx)(index);
}

// An array the driver cannot take is never sent; its attribute is kept
// disabled in the driver instead, so that no draw reads the array the
// driver's attribute held before (perhaps an offset into a deleted buffer).
// The pointer is taken relative to the array's own buffer, bound for it.
void Vao::SendPointer(ZorvelContext& ctx, GLuint index, const Array& a) {
  const GLenum type = driverArrayType(ctx, a.size, a.type);
  if (!type) return;
  Held& h = held[index];
  if (sameArray(h, a, type)) return;
  SendArrayBuffer(ctx, a.buffer);
  throughEmulation<Slot::glVertexAttribPointer>(&ctx)(index, a.size, type, a.normalized ? GL_TRUE : GL_FALSE,
                                                       a.stride, a.pointer);
  h.pointerKnown = true;
  h.buffer = a.buffer;
  h.size = a.size;
  h.type = type;
  h.normalized = a.normalized;
  h.stride = a.stride;
  h.pointer = a.pointer;
}

void Vao::SendArrayBuffer(ZorvelContext& ctx, GLuint name) {
  if (heldArrayBufferKnown && heldArrayBuffer == name) return;
  bindBuffer(ctx, GL_ARRAY_BUFFER, name);
  heldArrayBufferKnown = true;
  heldArrayBuffer = name;
}

void Vao::SendElementBuffer(ZorvelContext& ctx, GLuint name) {
  if (heldElementBufferKnown && heldElementBuffer == name) return;
  bindBuffer(ctx, GL_ELEMENT_ARRAY_BUFFER, name);
  heldElementBufferKnown = true;
  heldElementBuffer = name;
}

// The bindings the application's glBindBuffer gives the driver: the array
// buffer is the context's, the element buffer the bound object's.
void Vao::ShadowBufferBinding(ZorvelContext& ctx, GLenum target, GLuint name) {
  if (target == GL_ARRAY_BUFFER) {
    arrayBuffer = name;
    heldArrayBufferKnown = true;
    heldArrayBuffer = name;
    return;
  }
  if (target != GL_ELEMENT_ARRAY_BUFFER) return;
  Object& object = current();
  if (object.elementBuffer != name) {
    Attach(ctx, object.elementBuffer, name);
    Changed(object);
  } else if (unsent) {
    // The driver holds another object's bindings, which this bind changes;
    // binding again what the bound object has changes nothing it holds.
    heldName = kNoName;
  }
  heldElementBufferKnown = true;
  heldElementBuffer = name;
}

void Vao::Attach(ZorvelContext& ctx, GLuint& binding, GLuint buffer) {
  if (binding == buffer) return;
  bufferUses->Use(buffer);
  const GLuint released = binding;
  binding = buffer;
  Release(ctx, released);
}

void Vao::Release(ZorvelContext& ctx, GLuint buffer) {
  if (!bufferUses->Release(buffer)) return;
  bufferDeletions.fetch_add(1, std::memory_order_acq_rel);
  throughEmulation<Slot::glDeleteBuffers>(&ctx)(1, &buffer);
}

void Vao::ReleaseObject(ZorvelContext& ctx, const Object& object) {
  Release(ctx, object.elementBuffer);
  for (const Array& a : object.arrays) Release(ctx, a.buffer);
}

// GL resets the deleting context's bindings of a deleted buffer and the
// bound object's; other objects keep reading it.
void Vao::Detach(ZorvelContext& ctx, GLuint buffer) {
  if (arrayBuffer == buffer) arrayBuffer = 0;
  Object& object = current();
  bool changed = false;
  if (object.elementBuffer == buffer) {
    Attach(ctx, object.elementBuffer, 0);
    changed = true;
  }
  for (Array& a : object.arrays) {
    if (a.buffer != buffer) continue;
    Attach(ctx, a.buffer, 0);
    changed = true;
  }
  if (changed) Changed(object);
}

void Vao::DeleteBuffers(ZorvelContext& ctx, GLsizei n, const GLuint* names) {
  if (n <= 0 || !names) return;
  std::vector<GLuint> deleted;
  for (GLsizei i = 0; i < n; ++i) {
    const GLuint name = names[i];
    if (name == 0) continue;
    Detach(ctx, name);
    if (bufferUses->Delete(name)) {
      deleted.push_back(name);
      continue;
    }
    // Kept for the objects that read it: the driver's bindings of it in this
    // context go, as the deletion would have taken them.
    if (heldArrayBufferKnown && heldArrayBuffer == name) SendArrayBuffer(ctx, 0);
    if (heldElementBufferKnown && heldElementBuffer == name) SendElementBuffer(ctx, 0);
  }
  if (deleted.empty()) return;
  bufferDeletions.fetch_add(1, std::memory_order_acq_rel);
  throughEmulation<Slot::glDeleteBuffers>(&ctx)(GLsizei(deleted.size()), deleted.data());
}

// After a deletion anywhere in the process nothing that names a buffer is
// taken as held: the next bind issues every pointer and binding again.
void Vao::ForgetDeletedBuffers() {
  const std::uint64_t deletions = bufferDeletions.load(std::memory_order_acquire);
  if (deletions == deletionsSeen) return;
  deletionsSeen = deletions;
  for (Held& h : held) h.pointerKnown = false;
  heldArrayBufferKnown = heldElementBufferKnown = false;
  heldName = kNoName;
}

void Vao::GenVertexArrays(GLsizei n, GLuint* names) {
  if (n <= 0 || !names) return;
  if (static_cast<std::int32_t>(highestName) >= 0) {
    for (GLsizei i = 0; i < n; ++i) {
      // A name bound without being generated may already be the next one.
      GLuint name = highestName + 1;
      while (objects.count(name)) ++name;
      highestName = name;
      names[i] = name;
      objects[name];
    }
    return;
  }
  // Past the signed range the names are searched from 1 up.
  GLuint candidate = 1;
  for (GLsizei i = 0; i < n; ++i, ++candidate) {
    while (objects.count(candidate)) ++candidate;
    names[i] = candidate;
    objects[candidate];
  }
}

void Vao::DeleteVertexArrays(ZorvelContext& ctx, GLsizei n, const GLuint* names) {
  if (n <= 0 || !names) return;
  for (GLsizei i = 0; i < n; ++i) {
    const GLuint name = names[i];
    // Name 0 is ignored as GL ignores it, and the driver's own object stays.
    auto found = objects.find(name);
    if (name == 0 || name == driverObject || found == objects.end()) continue;
    ReleaseObject(ctx, found->second);
    objects.erase(found);
    // GL binds object 0 in place of a deleted bound object.
    if (name == currentName) {
      currentName = kNoName;
      BindVertexArray(ctx, 0);
    }
  }
}

// GL answers GL_FALSE for a name generated but never bound.
GLboolean Vao::IsVertexArray(GLuint name) {
  auto found = objects.find(name);
  return name != 0 && found != objects.end() && found->second.bound ? GL_TRUE : GL_FALSE;
}

// An attribute past those the application is told of is GL's
// GL_INVALID_VALUE; the client-state calls, which share the enable, name
// their own attributes and leave no error.
void Vao::EnableVertexAttribArray(ZorvelContext& ctx, GLuint index) {
  if (index >= advertisedAttributes(ctx)) return leaveError(&ctx, GL_INVALID_VALUE);
  EnableDisableVertexAttribArray(ctx, true, index);
}

void Vao::DisableVertexAttribArray(ZorvelContext& ctx, GLuint index) {
  if (index >= advertisedAttributes(ctx)) return leaveError(&ctx, GL_INVALID_VALUE);
  EnableDisableVertexAttribArray(ctx, false, index);
}

void Vao::EnableDisableVertexAttribArray(ZorvelContext& ctx, bool enable, GLuint index) {
  if (index >= attribCount || index >= kAttributes) return;
  Flush(ctx);
  Object& object = current();
  Changed(object);
  Array& a = object.arrays[index];
  a.enabled = enable;
  const bool on = enable && driverTakes(ctx, a);
  ForgetDeletedBuffers();
  if (on) {
    SendPointer(ctx, index, a);
    SendArrayBuffer(ctx, arrayBuffer);
  }
  IssueEnabled(ctx, index, on);
}

void Vao::AttribPointer(ZorvelContext& ctx, GLuint index, GLint size, GLenum type, GLboolean normalized,
                        GLsizei stride, const void* pointer) {
  if (insideBeginEnd(ctx)) return;
  // Refused as GL refuses it: nothing recorded or issued, and GL's error.
  if (const GLenum error = attributeError(index, advertisedAttributes(ctx), size, type, normalized, stride))
    return leaveError(&ctx, error);
  if (index >= attribCount || index >= kAttributes) return;
  Flush(ctx);
  Object& object = current();
  if (arrayBuffer == 0 && !pointer) return;
  // Without an array buffer the pointer addresses client memory. The driver's
  // array binding is 0 then as well, so the driver keeps the pointer and reads
  // the vertices from that memory at draw time, as ES 2.0 allows.
  Changed(object);
  Array& a = object.arrays[index];
  const bool wasTaken = driverTakes(ctx, a);
  a.size = size;
  a.type = type;
  a.normalized = normalized != GL_FALSE;
  a.stride = stride;
  Attach(ctx, a.buffer, arrayBuffer);
  a.pointer = pointer;
  // The record keeps the application's array for its queries; the driver
  // gets it only in a type it takes.
  const bool taken = driverTakes(ctx, a);
  if (!taken) warnRefused(index, size, type);
  ForgetDeletedBuffers();
  SendArrayBuffer(ctx, arrayBuffer);
  held[index].pointerKnown = false;  // the application's call goes on as it came
  SendPointer(ctx, index, a);
  if (taken != wasTaken && a.enabled) IssueEnabled(ctx, index, taken);
}

void Vao::VertexPointer(ZorvelContext& ctx, GLint size, GLenum type, GLsizei stride, const void* pointer) {
  if (insideBeginEnd(ctx) || stride < 0) return;
  if (size >= 2 && size <= 4 && isCoordinateType(type))
    ShadowVertexArrayPointer(ctx, GL_VERTEX_ARRAY, size, type, stride, pointer);
}

void Vao::NormalPointer(ZorvelContext& ctx, GLenum type, GLsizei stride, const void* pointer) {
  if (insideBeginEnd(ctx) || stride < 0) return;
  if (oneOf(type, {GL_BYTE, GL_SHORT, GL_INT, GL_FLOAT, GL_DOUBLE}))
    ShadowVertexArrayPointer(ctx, GL_NORMAL_ARRAY, 3, type, stride, pointer);
}

void Vao::ColorPointer(ZorvelContext& ctx, GLint size, GLenum type, GLsizei stride, const void* pointer) {
  if (insideBeginEnd(ctx) || stride < 0) return;
  if ((size == 3 || size == 4) && isColorType(type))
    ShadowVertexArrayPointer(ctx, GL_COLOR_ARRAY, size, type, stride, pointer);
}

void Vao::SecondaryColorPointer(ZorvelContext& ctx, GLint size, GLenum type, GLsizei stride,
                                const void* pointer) {
  if (insideBeginEnd(ctx) || stride < 0) return;
  if (size == 3 && isColorType(type))
    ShadowVertexArrayPointer(ctx, GL_SECONDARY_COLOR_ARRAY, size, type, stride, pointer);
}

void Vao::TexCoordPointer(ZorvelContext& ctx, GLint size, GLenum type, GLsizei stride, const void* pointer) {
  if (insideBeginEnd(ctx) || stride < 0) return;
  if (size >= 1 && size <= 4 && isCoordinateType(type))
    ShadowVertexArrayPointer(ctx, GL_TEXTURE_COORD_ARRAY, size, type, stride, pointer);
}

void Vao::FogCoordPointer(ZorvelContext& ctx, GLenum type, GLsizei stride, const void* pointer) {
  if (insideBeginEnd(ctx) || stride < 0) return;
  if (type == GL_FLOAT || type == GL_DOUBLE)
    ShadowVertexArrayPointer(ctx, GL_FOG_COORD_ARRAY, 1, type, stride, pointer);
}

void Vao::ShadowVertexArrayPointer(ZorvelContext& ctx, GLenum array, GLint size, GLenum type, GLsizei stride,
                                   const void* pointer) {
  const int index = ClientStateToAttribIndex(array);
  // An array without an attribute in this layout is no error of the application's.
  if (index < 0 || GLuint(index) >= attribCount) return;
  AttribPointer(ctx, static_cast<GLuint>(index), size, type, normalizedArray(array) ? GL_TRUE : GL_FALSE, stride,
                pointer);
}

int Vao::ClientStateToAttribIndex(GLenum array) const {
  switch (array) {
    case GL_VERTEX_ARRAY: return attribMap[kPosition];
    case GL_NORMAL_ARRAY: return attribMap[kNormal];
    case GL_COLOR_ARRAY: return attribMap[kColor];
    case GL_SECONDARY_COLOR_ARRAY: return attribMap[kSecondaryColor];
    case GL_FOG_COORD_ARRAY: return attribMap[kFogCoord];
    case GL_TEXTURE_COORD_ARRAY: break;
    default: return -1;
  }
  int unit = static_cast<int>(clientActiveTexture - GL_TEXTURE0);
  if (unit >= texUnitCount) {
    if (Logging::enableWarning)
      Logging::Output(Logging::warning, ZORVEL_HERE, "warning ", " | ", nullptr,
                      boost::print::print_string("Texture unit out of range: ", unit, " >= ", texUnitCount,
                                                 ". Clamping to supported maximum."));
    unit = texUnitCount - 1;
  }
  return texCoordBase + unit;
}

void Vao::ClientActiveTexture(ZorvelContext& ctx, GLenum texture) {
  if (insideBeginEnd(ctx) || texture < GL_TEXTURE0 || texture > GL_TEXTURE15) return;
  clientActiveTexture = texture;
}

void Vao::EnableClientState(ZorvelContext& ctx, GLenum array) {
  if (!insideBeginEnd(ctx)) ShadowEnableDisableClientState(ctx, array, true);
}

void Vao::DisableClientState(ZorvelContext& ctx, GLenum array) {
  if (!insideBeginEnd(ctx)) ShadowEnableDisableClientState(ctx, array, false);
}

void Vao::ShadowEnableDisableClientState(ZorvelContext& ctx, GLenum array, bool enable) {
  const int index = ClientStateToAttribIndex(array);
  if (index >= 0) EnableDisableVertexAttribArray(ctx, enable, static_cast<GLuint>(index));
}

void Vao::InterleavedArrays(ZorvelContext& ctx, GLenum format, GLsizei stride, const void* pointer) {
  const InterleavedLayout* layout = interleavedLayout(format);
  // A negative stride is an error that changes nothing, enables included.
  if (insideBeginEnd(ctx) || !layout || stride < 0) return;
  const InterleavedLayout& f = *layout;
  if (stride == 0) stride = f.stride;

  ShadowEnableDisableClientState(ctx, GL_SECONDARY_COLOR_ARRAY, false);
  ShadowEnableDisableClientState(ctx, GL_FOG_COORD_ARRAY, false);
  ShadowEnableDisableClientState(ctx, GL_TEXTURE_COORD_ARRAY, f.texSize != 0);
  if (f.texSize) TexCoordPointer(ctx, f.texSize, GL_FLOAT, stride, pointer);
  ShadowEnableDisableClientState(ctx, GL_COLOR_ARRAY, f.colorSize != 0);
  if (f.colorSize) ColorPointer(ctx, f.colorSize, f.colorType, stride, advancedBy(pointer, f.colorOffset));
  ShadowEnableDisableClientState(ctx, GL_NORMAL_ARRAY, f.normal);
  if (f.normal) NormalPointer(ctx, GL_FLOAT, stride, advancedBy(pointer, f.normalOffset));
  ShadowEnableDisableClientState(ctx, GL_VERTEX_ARRAY, true);
  VertexPointer(ctx, f.vertexSize, GL_FLOAT, stride, advancedBy(pointer, f.vertexOffset));
}

void Vao::IndexPointer(ZorvelContext& ctx, GLenum type, GLsizei stride, const void* pointer) {
  // GL refuses other types and a negative stride, and ignores the call
  // between glBegin and glEnd.
  if (insideBeginEnd(ctx) || stride < 0) return;
  if (oneOf(type, {GL_UNSIGNED_BYTE, GL_SHORT, GL_INT, GL_FLOAT, GL_DOUBLE})) current().indexPointer = pointer;
}

const void* Vao::AttribPointerOf(int index) {
  return index >= 0 && GLuint(index) < attribCount ? current().arrays[index].pointer : nullptr;
}

// The fixed-function arrays live on the generic attributes of the map (the
// edge flag on its own where the fixed-function emulator lays it there).
bool Vao::GetPointerv(GLenum pname, void** out) {
  const void* pointer = nullptr;
  switch (pname) {
    case GL_VERTEX_ARRAY_POINTER: pointer = AttribPointerOf(attribMap[kPosition]); break;
    case GL_NORMAL_ARRAY_POINTER: pointer = AttribPointerOf(attribMap[kNormal]); break;
    case GL_COLOR_ARRAY_POINTER: pointer = AttribPointerOf(attribMap[kColor]); break;
    case GL_SECONDARY_COLOR_ARRAY_POINTER: pointer = AttribPointerOf(attribMap[kSecondaryColor]); break;
    case GL_FOG_COORD_ARRAY_POINTER: pointer = AttribPointerOf(attribMap[kFogCoord]); break;
    case GL_EDGE_FLAG_ARRAY_POINTER: pointer = AttribPointerOf(attribMap[kEdgeFlag]); break;
    case GL_INDEX_ARRAY_POINTER: pointer = current().indexPointer; break;
    case GL_TEXTURE_COORD_ARRAY_POINTER: {
      const int unit = int(clientActiveTexture - GL_TEXTURE0);
      if (unit < texUnitCount) pointer = AttribPointerOf(texCoordBase + unit);
      break;
    }
    default: return false;
  }
  if (out) out[0] = const_cast<void*>(pointer);
  return true;
}

template <class T>
bool Vao::Get(GLenum pname, T* out) {
  double value = 0;
  switch (pname) {
    case GL_ARRAY_BUFFER_BINDING: value = arrayBuffer; break;
    case GL_ELEMENT_ARRAY_BUFFER_BINDING: value = current().elementBuffer; break;
    case GL_VERTEX_ARRAY_BINDING: value = currentName; break;
    default: return false;
  }
  if (out) out[0] = converted<T>(value);
  return true;
}

template <class T>
bool Vao::GetAttrib(ZorvelContext& ctx, GLuint index, GLenum pname, T* out) {
  if (index >= kAttributes) {
    Flush(ctx);
    return false;
  }
  const Array& a = current().arrays[index];
  double value = 0;
  switch (pname) {
    case GL_VERTEX_ATTRIB_ARRAY_ENABLED: value = a.enabled; break;
    case GL_VERTEX_ATTRIB_ARRAY_SIZE: value = a.size; break;
    case GL_VERTEX_ATTRIB_ARRAY_STRIDE: value = a.stride; break;
    case GL_VERTEX_ATTRIB_ARRAY_TYPE: value = a.type; break;
    case GL_VERTEX_ATTRIB_ARRAY_NORMALIZED: value = a.normalized; break;
    case GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING: value = a.buffer; break;
    case GL_VERTEX_ATTRIB_ARRAY_DIVISOR: value = 0; break;
    default: Flush(ctx); return false;
  }
  if (out) out[0] = converted<T>(value);
  return true;
}

bool Vao::GetAttribPointer(GLuint index, GLenum pname, void** out) {
  if (index >= kAttributes || pname != GL_VERTEX_ATTRIB_ARRAY_POINTER) return false;
  if (out) out[0] = const_cast<void*>(current().arrays[index].pointer);
  return true;
}

template bool Vao::Get<GLboolean>(GLenum, GLboolean*);
template bool Vao::Get<GLdouble>(GLenum, GLdouble*);
template bool Vao::Get<GLfloat>(GLenum, GLfloat*);
template bool Vao::Get<GLint>(GLenum, GLint*);
template bool Vao::Get<GLint64>(GLenum, GLint64*);
template bool Vao::GetAttrib<GLint>(ZorvelContext&, GLuint, GLenum, GLint*);
template bool Vao::GetAttrib<GLfloat>(ZorvelContext&, GLuint, GLenum, GLfloat*);
template bool Vao::GetAttrib<GLdouble>(ZorvelContext&, GLuint, GLenum, GLdouble*);

}  // namespace Emu
}  // namespace Zorvel
