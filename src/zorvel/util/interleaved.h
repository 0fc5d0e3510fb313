#pragma once
// The fourteen formats of glInterleavedArrays, GL_V2F to GL_T4F_C4F_N3F_V4F:
// which arrays each one sets and where they lie in an element. Shared by the
// emulators that turn the call into the client-array calls it implies and by
// the attribute stack's client state, which records those calls.
#include "generated/gl_types.gen.h"

namespace Zorvel {

struct InterleavedLayout {
  int texSize;    // 0: no texture coordinates
  int colorSize;  // 0: no colour
  GLenum colorType;
  bool normal;
  int vertexSize;
  int colorOffset, normalOffset, vertexOffset;
  int stride;  // of tightly packed elements, used for a stride of 0
};

// The layout of `format`; null for a value that is no interleaved format.
const InterleavedLayout* interleavedLayout(GLenum format);

// An address or buffer offset `bytes` further.
const void* advancedBy(const void* pointer, int bytes);

}  // namespace Zorvel
