#pragma once
// The client pixel-store state (GL_CLIENT_PIXEL_STORE_BIT): the eight unpack
// and eight pack parameters and the pixel unpack and pack buffer bindings.
#include <string>

#include "generated/gl_types.gen.h"
#include "state/convert.h"

namespace Zorvel {
struct DispatchTableGL;

namespace ClientState {

struct PixelStore {
  GLboolean unpackSwapBytes;
  GLboolean unpackLsbFirst;
  GLint unpackImageHeight;
  GLint unpackSkipImages;
  GLint unpackRowLength;
  GLint unpackSkipRows;
  GLint unpackSkipPixels;
  GLint unpackAlignment;
  GLboolean packSwapBytes;
  GLboolean packLsbFirst;
  GLint packImageHeight;
  GLint packSkipImages;
  GLint packRowLength;
  GLint packSkipRows;
  GLint packSkipPixels;
  GLint packAlignment;
  GLuint pixelUnpackBufferBinding;
  GLuint pixelPackBufferBinding;

  PixelStore() { Reset(); }
  void Reset();
  void set(DispatchTableGL& table) const;
  // Called on the record of the current state: issues and copies only the
  // fields that differ from `target`.
  void transition(DispatchTableGL& table, PixelStore& target);
  std::string toString(const char* delim) const;

  // A float is taken rounded to the nearest integer, a flag's too: the value
  // a core or ES 2.0 driver is sent, and the one Mesa's desktop GL keeps.
  template <class T>
  void glPixelStore(GLenum pname, T param) {
    const GLint rounded = State::roundedInt(param);
    if (GLboolean* flag = flagField(pname)) *flag = State::flagValue(rounded);
    if (GLint* value = intField(pname)) *value = rounded;
  }
  void zglBindBuffer(GLenum target, GLuint buffer);
  void zglDeleteBuffers(GLsizei n, const GLuint* buffers);

  GLboolean* flagField(GLenum pname);
  GLint* intField(GLenum pname);
};

}  // namespace ClientState
}  // namespace Zorvel
