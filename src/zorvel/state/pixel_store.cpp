/*
 * Mirrors the client pixel-store state and brings a driver to it. One table, `kParameters`, ties
 * each parameter enum to its field, and resetting, issuing, comparing, printing and looking up all
 * loop over it; the two buffer bindings lie outside the table and are handled by hand beside each
 * loop. Application calls change the record only, through `glPixelStore` and the z-prefixed
 * setters. `set` sends the whole record to a driver, while `transition` sends just what differs
 * and updates the record it is called on to match.
 */
#include "state/pixel_store.h"

#include "state/issue.h"

namespace Zorvel {
namespace ClientState {

namespace {

using State::callText;
using State::TextList;

// The sixteen parameters in field order; a flag parameter's field is a
// GLboolean, every other one a GLint.
struct Parameter {
  GLenum pname;
  // The opening of the printed call, up to the comma after the enum name; `toString` appends the
  // value.
  const char* text;
  // Exactly one of `flag` and `value` is non-null in each row, and the code picks the field's type
  // by testing which.
  GLboolean PixelStore::*flag;
  GLint PixelStore::*value;
};

// `#pname` turns the argument into text before any macro expansion, so the printed call shows the
// enum's name, not its number.
#define ZORVEL_FLAG_PARAMETER(pname, field) {pname, "glPixelStorei(" #pname ",", &PixelStore::field, nullptr}
#define ZORVEL_INT_PARAMETER(pname, field) {pname, "glPixelStorei(" #pname ",", nullptr, &PixelStore::field}
const Parameter kParameters[16] = {
    ZORVEL_FLAG_PARAMETER(GL_UNPACK_SWAP_BYTES, unpackSwapBytes),
    ZORVEL_FLAG_PARAMETER(GL_UNPACK_LSB_FIRST, unpackLsbFirst),
    ZORVEL_INT_PARAMETER(GL_UNPACK_IMAGE_HEIGHT, unpackImageHeight),
    ZORVEL_INT_PARAMETER(GL_UNPACK_SKIP_IMAGES, unpackSkipImages),
    ZORVEL_INT_PARAMETER(GL_UNPACK_ROW_LENGTH, unpackRowLength),
    ZORVEL_INT_PARAMETER(GL_UNPACK_SKIP_ROWS, unpackSkipRows),
    ZORVEL_INT_PARAMETER(GL_UNPACK_SKIP_PIXELS, unpackSkipPixels),
    ZORVEL_INT_PARAMETER(GL_UNPACK_ALIGNMENT, unpackAlignment),
    ZORVEL_FLAG_PARAMETER(GL_PACK_SWAP_BYTES, packSwapBytes),
    ZORVEL_FLAG_PARAMETER(GL_PACK_LSB_FIRST, packLsbFirst),
    ZORVEL_INT_PARAMETER(GL_PACK_IMAGE_HEIGHT, packImageHeight),
    ZORVEL_INT_PARAMETER(GL_PACK_SKIP_IMAGES, packSkipImages),
    ZORVEL_INT_PARAMETER(GL_PACK_ROW_LENGTH, packRowLength),
    ZORVEL_INT_PARAMETER(GL_PACK_SKIP_ROWS, packSkipRows),
    ZORVEL_INT_PARAMETER(GL_PACK_SKIP_PIXELS, packSkipPixels),
    ZORVEL_INT_PARAMETER(GL_PACK_ALIGNMENT, packAlignment),
};
#undef ZORVEL_FLAG_PARAMETER
#undef ZORVEL_INT_PARAMETER

// Widens a flag to GLint, so that both kinds of field can be compared and passed to glPixelStorei
// in the same way.
GLint valueOf(const PixelStore& s, const Parameter& p) { return p.flag ? GLint(s.*p.flag) : s.*p.value; }

void copyOne(PixelStore& to, const PixelStore& from, const Parameter& p) {
  if (p.flag)
    to.*p.flag = from.*p.flag;
  else
    to.*p.value = from.*p.value;
}

}  // namespace

void PixelStore::Reset() {
  for (const Parameter& p : kParameters) {
    if (p.flag)
      this->*p.flag = 0;
    else
      this->*p.value = 0;
  }
  // GL's initial alignment is 4, not 0, so these two are set after the loop has cleared every
  // table field.
  unpackAlignment = 4;
  packAlignment = 4;
  pixelUnpackBufferBinding = 0;
  pixelPackBufferBinding = 0;
}

void PixelStore::set(DispatchTableGL& table) const {
  for (const Parameter& p : kParameters) table.call<Slot::glPixelStorei>()(p.pname, valueOf(*this, p));
  table.call<Slot::glBindBuffer>()(GL_PIXEL_UNPACK_BUFFER, pixelUnpackBufferBinding);
  table.call<Slot::glBindBuffer>()(GL_PIXEL_PACK_BUFFER, pixelPackBufferBinding);
}

void PixelStore::transition(DispatchTableGL& table, PixelStore& target) {
  for (const Parameter& p : kParameters) {
    if (valueOf(*this, p) == valueOf(target, p)) continue;
    // The copy comes before the call, which reads the new value back from this record; `target` is
    // only read.
    copyOne(*this, target, p);
    table.call<Slot::glPixelStorei>()(p.pname, valueOf(*this, p));
  }
  if (pixelUnpackBufferBinding != target.pixelUnpackBufferBinding) {
    pixelUnpackBufferBinding = target.pixelUnpackBufferBinding;
    table.call<Slot::glBindBuffer>()(GL_PIXEL_UNPACK_BUFFER, pixelUnpackBufferBinding);
  }
  if (pixelPackBufferBinding != target.pixelPackBufferBinding) {
    pixelPackBufferBinding = target.pixelPackBufferBinding;
    table.call<Slot::glBindBuffer>()(GL_PIXEL_PACK_BUFFER, pixelPackBufferBinding);
  }
}

std::string PixelStore::toString(const char* delim) const {
  TextList out;
  for (const Parameter& p : kParameters) callText(out, delim, p.text, valueOf(*this, p));
  callText(out, delim, "glBindBuffer(GL_PIXEL_UNPACK_BUFFER,", pixelUnpackBufferBinding);
  callText(out, delim, "glBindBuffer(GL_PIXEL_PACK_BUFFER,", pixelPackBufferBinding);
  return out.str();
}

// Gives null for an integer parameter as well as for an unknown enum, so `glPixelStore` can try
// both lookups and write through at most one.
GLboolean* PixelStore::flagField(GLenum pname) {
  for (const Parameter& p : kParameters)
    if (p.pname == pname && p.flag) return &(this->*p.flag);
  return nullptr;
}

GLint* PixelStore::intField(GLenum pname) {
  for (const Parameter& p : kParameters)
    if (p.pname == pname && p.value) return &(this->*p.value);
  return nullptr;
}

void PixelStore::zglBindBuffer(GLenum target, GLuint buffer) {
  if (target == GL_PIXEL_PACK_BUFFER) pixelPackBufferBinding = buffer;
  if (target == GL_PIXEL_UNPACK_BUFFER) pixelUnpackBufferBinding = buffer;
}

void PixelStore::zglDeleteBuffers(GLsizei n, const GLuint* buffers) {
  if (n <= 0 || !buffers) return;
  for (GLsizei k = 0; k < n; ++k) {
    // One buffer may be bound to both targets, so both are tested for each name. A 0 in the list
    // matches only a binding that is already 0 and changes nothing.
    if (buffers[k] == pixelUnpackBufferBinding) pixelUnpackBufferBinding = 0;
    if (buffers[k] == pixelPackBufferBinding) pixelPackBufferBinding = 0;
  }
}

}  // namespace ClientState
}  // namespace Zorvel
