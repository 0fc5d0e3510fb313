/*
 * Carries out indexed draws with a base vertex through GL's indexed draws that have none. Each
 * entry point packs its arguments into an ElementsDraw, and draw picks the way: indices in client
 * memory are copied with the base added, while for indices in a bound element buffer the enabled
 * arrays are moved by the base, drawn from and set back. Both ways rest on the vertexArray record,
 * which must already hold the application's arrays and bindings when a draw comes. An entry point
 * returns true when the call has been dealt with, be it by a draw or by leaving a GL error, and
 * false when it was declined.
 */
#include "emu/basevertex/basevertex.h"

#include <cstdint>
#include <limits>
#include <new>
#include <string>

#include "boost/print/core.hpp"
#include "core/context.h"
#include "emu/checks.h"
#include "emu/engine.h"
#include "info/context_info.h"
#include "info/helper.h"
#include "info/token.h"
#include "log/logging.h"

namespace Zorvel {
namespace Emu {

namespace {

// The driver takes 32-bit indices: every desktop driver, an ES 2.0 one with
// GL_OES_element_index_uint.
bool wideIndices(const ZorvelContext& ctx) { return !ctx.isES2() || ctx.contextInfo->gl_oes_element_index_uint; }

// The default stands for GL_UNSIGNED_INT: adjust_indices turns other types away before it asks.
GLint64 largestIndex(GLenum type) {
  switch (type) {
    case GL_UNSIGNED_BYTE: return 0xff;
    case GL_UNSIGNED_SHORT: return 0xffff;
    default: return 0xffffffffll;
  }
}

// The index is widened to 64 bits so that adding a base cannot wrap: 0xffffffff + 1 stays
// 4294967296, and 0 - 1 stays -1, where the range checks can see them.
GLint64 indexAt(const void* indices, GLenum type, GLsizei i) {
  switch (type) {
    case GL_UNSIGNED_BYTE: return static_cast<const GLubyte*>(indices)[i];
    case GL_UNSIGNED_SHORT: return static_cast<const GLushort*>(indices)[i];
    default: return static_cast<const GLuint*>(indices)[i];
  }
}

// Narrows without a check: the caller must have made sure that the value fits the type, or 256
// stored as a byte would become 0.
void storeIndex(unsigned char* data, GLenum type, GLsizei i, GLint64 value) {
  switch (type) {
    case GL_UNSIGNED_BYTE: reinterpret_cast<GLubyte*>(data)[i] = GLubyte(value); break;
    case GL_UNSIGNED_SHORT: reinterpret_cast<GLushort*>(data)[i] = GLushort(value); break;
    default: reinterpret_cast<GLuint*>(data)[i] = GLuint(value); break;
  }
}

// An address or buffer offset moved by `bytes`, which may be negative.
const void* moved(const void* pointer, GLint64 bytes) {
  // Unsigned arithmetic wraps, so a negative distance subtracts: offset 100 moved by -12 gives 88.
  // Going through an integer also suits buffer offsets, which are no real addresses.
  return reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(pointer) + std::uintptr_t(bytes));
}

// Brings a moved end of a range back into GLuint: start 2 with base -5 gives -3, which becomes 0.
GLuint clampedIndex(GLint64 value) {
  if (value < 0) return 0;
  if (value > 0xffffffffll) return 0xffffffffu;
  return GLuint(value);
}

// Reads only the fields the form's own GL call takes, so start and end, instances or baseInstance
// must be set before a draw of that form gets here.
void issue(ZorvelContext* ctx, const ElementsDraw& d) {
  switch (d.form) {
    case ElementsDraw::elements:
      throughEmulation<Slot::glDrawElements>(ctx)(d.mode, d.count, d.type, d.indices);
      break;
    case ElementsDraw::range:
      throughEmulation<Slot::glDrawRangeElements>(ctx)(d.mode, d.start, d.end, d.count, d.type, d.indices);
      break;
    case ElementsDraw::instanced:
      throughEmulation<Slot::glDrawElementsInstanced>(ctx)(d.mode, d.count, d.type, d.indices, d.instances);
      break;
    case ElementsDraw::instancedBaseInstance:
      throughEmulation<Slot::glDrawElementsInstancedBaseInstance>(ctx)(d.mode, d.count, d.type, d.indices,
                                                                        d.instances, d.baseInstance);
      break;
  }
}

// A draw whose index type the layer cannot take goes on to the driver as
// the plain glDrawElements, unchanged, so that the driver reports its error
// and nothing else moves.
bool passedOnPlain(ZorvelContext& ctx, const ElementsDraw& d) {
  // drawIndex gives the bytes of one index, and 0 for what is no index type.
  if (helper::size::drawIndex(d.type)) return false;
  nextLayer<Slot::glDrawElements>(&ctx)(d.mode, d.count, d.type, d.indices);
  return true;
}

}  // namespace

// Works in two passes, first finding the lowest and highest sum, then writing the copy, so that
// nothing is allocated for indices that cannot be rebased. The result owns the copy; null data
// means that there is none, and the caller must test for it before using the type.
RebasedIndices BaseVertex::adjust_indices(GLsizei count, GLenum type, const void* indices, GLint base, bool widen) {
  RebasedIndices r;
  if (!helper::size::drawIndex(type) || !indices || count <= 0) return r;
  GLint64 lowest = std::numeric_limits<GLint64>::max(), highest = 0;
  for (GLsizei i = 0; i < count; ++i) {
    const GLint64 sum = indexAt(indices, type, i) + base;
    if (sum < lowest) lowest = sum;
    if (sum > highest) highest = sum;
  }
  // Index 3 with base -5 would name vertex -2, so one such index gives up the whole draw.
  if (lowest < 0) return r;  // no vertex below the first
  // A sum beyond the type would wrap onto another vertex: such indices are
  // drawn as 32-bit ones where the driver takes them.
  GLenum drawn = type;
  // Bytes 0 and 200 with base 100 give 100 and 300; 300 is above 255, so both are stored as 32-bit
  // indices, 8 bytes in all. Without widen, or with a sum above 0xffffffff, the result stays
  // empty.
  if (highest > largestIndex(type)) {
    if (!widen || highest > largestIndex(GL_UNSIGNED_INT)) return r;
    drawn = GL_UNSIGNED_INT;
  }
  // A failed allocation gives null here instead of throwing, and so ends like indices that cannot
  // be rebased.
  r.data.reset(new (std::nothrow) unsigned char[std::size_t(count) * helper::size::drawIndex(drawn)]);
  if (!r.data) return r;
  for (GLsizei i = 0; i < count; ++i) storeIndex(r.data.get(), drawn, i, indexAt(indices, type, i) + base);
  r.type = drawn;
  return r;
}

// Sets the enabled arrays again, each starting `base` vertices further on, so that unchanged
// indices fetch the vertices the base asks for. The record supplies the addresses, so a second
// call with base 0 undoes the first.
void BaseVertex::adjust(ZorvelContext& ctx, GLint base) {
  ZorvelContext* c = &ctx;
  const ClientState::VertexArray& va = vertexArray;
  GLuint bound = va.arrayBufferBinding;
  // GL's pointer calls take the buffer bound to GL_ARRAY_BUFFER at that moment, so each array's
  // buffer is bound before its pointer is set. `bound` follows the binding, which saves binding
  // the same buffer twice in a row.
  auto bind = [&](GLuint buffer) {
    if (buffer == bound) return;
    throughEmulation<Slot::glBindBuffer>(c)(GL_ARRAY_BUFFER, buffer);
    bound = buffer;
  };

  for (int i = 0; i < ClientState::nNamedArrays; ++i) {
    const ClientState::NamedVertexArray& a = va.named[i];
    if (!a.enabled) continue;
    bind(a.buffer);
    // A stride of 0 means tightly packed in GL, so the real distance is needed to move the
    // address: three floats are 12 bytes, and base 10 moves them by 120. The pointer call itself
    // still gets the recorded stride.
    const GLint64 stride = ClientState::VertexArray::computeEffectiveStride(a.stride, a.size, a.type);
    const void* p = moved(a.pointer, GLint64(base) * stride);
    // The cases follow the order of the record's named arrays, and must change with it.
    switch (i) {
      case 0: throughEmulation<Slot::glVertexPointer>(c)(a.size, a.type, a.stride, p); break;
      case 1: throughEmulation<Slot::glNormalPointer>(c)(a.type, a.stride, p); break;
      case 2: throughEmulation<Slot::glFogCoordPointer>(c)(a.type, a.stride, p); break;
      case 3: throughEmulation<Slot::glColorPointer>(c)(a.size, a.type, a.stride, p); break;
      case 4: throughEmulation<Slot::glSecondaryColorPointer>(c)(a.size, a.type, a.stride, p); break;
      case 5: throughEmulation<Slot::glIndexPointer>(c)(a.type, a.stride, p); break;
      case 6: throughEmulation<Slot::glEdgeFlagPointer>(c)(a.stride, p); break;
      default:
        // The texture coordinate arrays start at entry 7, so entry 9 is that of GL_TEXTURE2.
        // Naming the unit in the call leaves the client active texture alone.
        throughEmulation<Slot::glMultiTexCoordPointerEXT>(c)(GL_TEXTURE0 + GLenum(i - 7), a.size, a.type, a.stride,
                                                             p);
        break;
    }
  }

  for (GLuint j = 0; j < ClientState::kGenerics; ++j) {
    const ClientState::GenericVertexArray& g = va.generic[j];
    // The binding index is checked before it is used, as it selects an entry of va.bindings.
    if (!g.enabled || g.bindingIndex >= ClientState::kBindings) continue;
    const ClientState::VertexBufferBindPoint& b = va.bindings[g.bindingIndex];
    // An instanced array advances per instance, not per vertex: the base
    // vertex does not move it.
    const GLint64 step = b.divisor == 0 ? GLint64(base) * b.stride : 0;
    // The attribute's relative offset belongs to its address too, as the
    // pointer call that stands for the binding and format must say.
    const void* p = moved(reinterpret_cast<const void*>(b.offset), GLint64(g.relativeOffset) + step);
    bind(b.buffer);
    // The three kinds need their own calls: the plain one would have the driver turn integers and
    // doubles into floats.
    if (g.isInteger)
      throughEmulation<Slot::glVertexAttribIPointer>(c)(j, g.size, g.type, b.stride, p);
    else if (g.isLong)
      throughEmulation<Slot::glVertexAttribLPointer>(c)(j, g.size, g.type, b.stride, p);
    else
      throughEmulation<Slot::glVertexAttribPointer>(c)(j, g.size, g.type, g.normalized, b.stride, p);
  }

  // The application's own GL_ARRAY_BUFFER binding comes back last, after the loops have bound what
  // they needed.
  if (bound != va.arrayBufferBinding) throughEmulation<Slot::glBindBuffer>(c)(GL_ARRAY_BUFFER, va.arrayBufferBinding);
}

// Takes the draw by value, since the client-memory way replaces its type, indices and range.
BaseVertex::Outcome BaseVertex::draw(ZorvelContext& ctx, ElementsDraw d, GLint base) {
  if (passedOnPlain(ctx, d)) return Outcome::drawn;
  if (base == 0) {
    issue(&ctx, d);
    return Outcome::drawn;
  }
  // With an element buffer bound, `indices` is an offset and not an address, so the indices cannot
  // be read here and the arrays move instead. The range of the draw stays as given, because the
  // indices do.
  if (vertexArray.elementArrayBufferBinding != 0) {
    adjust(ctx, base);
    issue(&ctx, d);
    // Without this, later draws would still fetch from the moved arrays.
    adjust(ctx, 0);
    return Outcome::drawn;
  }
  // No index to copy: the draw goes on as it is, and a negative count meets
  // the driver's error.
  if (d.count <= 0 && helper::size::drawIndex(d.type)) {
    issue(&ctx, d);
    return Outcome::drawn;
  }
  RebasedIndices rebased = adjust_indices(d.count, d.type, d.indices, base, wideIndices(ctx));
  // Nothing has been issued at this point, so the caller may still decline or skip the draw.
  if (!rebased.data) return Outcome::notRebased;
  d.type = rebased.type;
  d.indices = rebased.data.get();
  // The range the application gave moves with its indices.
  d.start = clampedIndex(GLint64(d.start) + base);
  d.end = clampedIndex(GLint64(d.end) + base);
  // `rebased` owns the indices the draw points to and must live until this call returns.
  issue(&ctx, d);
  return Outcome::drawn;
}

// A unit the application is not told of is left out of the record, as GL refuses such a call and
// changes nothing.
void BaseVertex::ClientActiveTexture(ZorvelContext& ctx, GLenum texture) {
  if (advertisedClientUnit(ctx, texture)) vertexArray.zglClientActiveTexture(texture);
}

// An index at or past the advertised count is dropped, so the record does not enable an array that
// GL would have refused.
void BaseVertex::EnableVertexAttribArray(ZorvelContext& ctx, GLuint index) {
  if (index < advertisedGenericAttributes(ctx)) vertexArray.zglEnableVertexAttribArray(index);
}

void BaseVertex::DisableVertexAttribArray(ZorvelContext& ctx, GLuint index) {
  if (index < advertisedGenericAttributes(ctx)) vertexArray.zglDisableVertexAttribArray(index);
}

// The index type is looked at first, so a bad one reaches the driver even while a vertex array
// object is bound. With a good type, such an object makes the call return false before anything is
// issued.
bool BaseVertex::drawOne(ZorvelContext& ctx, const ElementsDraw& d, GLint base) {
  if (passedOnPlain(ctx, d)) return true;
  if (vertexArray.vertexArrayBinding != 0) return false;
  return draw(ctx, d, base) == Outcome::drawn;
}

bool BaseVertex::zglDrawElementsBaseVertex(ZorvelContext& ctx, GLenum mode, GLsizei count, GLenum type,
                                           const void* indices, GLint basevertex) {
  return drawOne(ctx, ElementsDraw(ElementsDraw::elements, mode, count, type, indices), basevertex);
}

bool BaseVertex::zglDrawRangeElementsBaseVertex(ZorvelContext& ctx, GLenum mode, GLuint start, GLuint end,
                                                GLsizei count, GLenum type, const void* indices, GLint basevertex) {
  ElementsDraw d(ElementsDraw::range, mode, count, type, indices);
  d.start = start;
  d.end = end;
  return drawOne(ctx, d, basevertex);
}

bool BaseVertex::zglDrawElementsInstancedBaseVertex(ZorvelContext& ctx, GLenum mode, GLsizei count, GLenum type,
                                                    const void* indices, GLsizei instancecount, GLint basevertex) {
  ElementsDraw d(ElementsDraw::instanced, mode, count, type, indices);
  d.instances = instancecount;
  return drawOne(ctx, d, basevertex);
}

// The base instance goes to the driver unchanged, and adjust leaves arrays with a divisor where
// they are, so the two bases do not mix.
bool BaseVertex::zglDrawElementsInstancedBaseVertexBaseInstance(ZorvelContext& ctx, GLenum mode, GLsizei count,
                                                                GLenum type, const void* indices,
                                                                GLsizei instancecount, GLint basevertex,
                                                                GLuint baseinstance) {
  ElementsDraw d(ElementsDraw::instancedBaseInstance, mode, count, type, indices);
  d.instances = instancecount;
  d.baseInstance = baseinstance;
  return drawOne(ctx, d, basevertex);
}

bool BaseVertex::zglMultiDrawElementsBaseVertex(ZorvelContext& ctx, GLenum mode, const GLsizei* count, GLenum type,
                                                const void* const* indices, GLsizei drawcount,
                                                const GLint* basevertex) {
  // A negative draw count, then a mode or index type GL refuses, is refused
  // before any count is read: GL reads none, and the call may hold none. No
  // driver below has the call to leave the error.
  if (drawcount < 0) {
    leaveError(&ctx, GL_INVALID_VALUE);
    // True here means that the call is finished, with its error left, and not that something was
    // drawn.
    return true;
  }
  if (!helper::drawMode(mode) || !helper::size::drawIndex(type)) {
    leaveError(&ctx, GL_INVALID_ENUM);
    return true;
  }
  // GL refuses the whole call for one negative count, before any draw.
  for (GLsizei j = 0; count && j < drawcount; ++j)
    if (count[j] < 0) {
      leaveError(&ctx, GL_INVALID_VALUE);
      return true;
    }
  if (vertexArray.vertexArrayBinding != 0) return false;
  // Null arrays matter only if there is something to draw: a draw count of 0 passes, skips the
  // loop and returns true.
  if (drawcount > 0 && (!count || !indices || !basevertex)) return false;
  for (GLsizei j = 0; j < drawcount; ++j) {
    const ElementsDraw d(ElementsDraw::elements, mode, count[j], type, indices[j]);
    // Each draw is rebased on its own with its own base vertex, so one that fails is skipped and
    // the others still go out; the call returns true all the same.
    if (draw(ctx, d, basevertex[j]) == Outcome::drawn) continue;
    if (Logging::enableWarning)
      warn(ZORVEL_HERE,
           boost::print::print_string("glMultiDrawElementsBaseVertex: draw ", j, " of ", drawcount, " with ",
                                      Token::GLenumToString(type), " indices and base vertex ", basevertex[j],
                                      " cannot be rebased - skipping."));
  }
  return true;
}

}  // namespace Emu
}  // namespace Zorvel
