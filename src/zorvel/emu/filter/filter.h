#pragma once
// The filter: the last emulator a call meets (level 1). It keeps an ES 2.0 or
// core-profile driver from receiving calls and parameter values that its
// profile and extensions cannot take. Each rule answers whether the layer is
// to drop, pass, rewrite or answer the call, and warns of everything it
// rejects or changes; the emulation layer acts on the answer. The rules
// issue no GL call of their own; the buffer calls below make their own
// (the binding and size queries, a map for reading). On a compatibility
// driver everything passes.
#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>

#include "generated/gl_types.gen.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {

// The usages the application gave buffers where the driver holds another
// (an ES 2.0 driver takes only the three _DRAW usages), by driver buffer
// name. A buffer is the share group's, and so is this record; its contexts
// may use it on several threads.
class BufferUsages {
 public:
  // A definition of `buffer` with the application's `usage`: kept where the
  // driver was given `held` in its place, forgotten otherwise.
  void Define(GLuint buffer, GLenum usage, GLenum held);
  // The application's usage of `buffer` where the driver answers `held` for it.
  GLenum Usage(GLuint buffer, GLenum held);
  void Forget(GLsizei n, const GLuint* buffers);
  // Whether no usage is kept: what every definition with a _DRAW usage and
  // every query asks first.
  bool Empty() const { return kept_.load(std::memory_order_relaxed) == 0; }

 private:
  std::mutex lock_;
  std::map<GLuint, GLenum> usages_;
  std::atomic<std::size_t> kept_{0};
};

class Filt {
 public:
  // Shares the buffer usages of the share group's first context's filter.
  void Init(ZorvelContext& ctx);
  void Cleanup(ZorvelContext&) {}

  // True: drop the call.
  bool BindTexture(const ZorvelContext& ctx, GLenum target, GLuint texture) const;
  // Records the framebuffer for the draw-buffer queries; never drops.
  bool BindFramebuffer(const ZorvelContext& ctx, GLenum target, GLuint framebuffer);
  bool DrawBuffers(const ZorvelContext& ctx, GLsizei n, const GLenum* bufs) const;
  // True: drop the call silently (the warning is the filter's own).
  bool TexParameter(const ZorvelContext& ctx, GLenum target, GLenum pname) const;
  // True: send glTexParameterf(target, pname, newParam) in place of the call.
  bool FilterTexParameter(const ZorvelContext& ctx, GLenum target, GLenum pname, GLfloat param,
                          GLfloat& newParam) const;
  // Only warns; the query always goes on.
  bool GetTexParameteriv(const ZorvelContext& ctx, GLenum target, GLenum pname, GLint* params) const;
  bool FramebufferTexture2D(const ZorvelContext& ctx, GLenum target, GLenum attachment, GLenum textarget,
                            GLuint texture, GLint level) const;
  bool GenerateMipmap(const ZorvelContext& ctx, GLenum target) const;
  // Without glReadBufferNV an ES 2.0 driver reads GL_BACK of the default
  // framebuffer and GL_COLOR_ATTACHMENT0 of a framebuffer object, whatever
  // is asked: a read buffer that asks for that (or GL_NONE where the object
  // has no colour image) is dropped without a word, another one with a
  // warning naming it. `framebufferObject` and `colourImage` are the
  // driver's answers, asked by the route only there.
  bool ReadBuffer(const ZorvelContext& ctx, GLenum mode, bool framebufferObject, bool colourImage) const;
  bool RenderMode(const ZorvelContext& ctx, GLenum mode) const;
  // The inverse sense: true lets the call pass, false drops it.
  bool FramebufferAttachmentSupported(const ZorvelContext& ctx, GLenum attachment) const;
  bool PixelStorei(const ZorvelContext& ctx, GLenum pname, GLint param) const;
  // The integer glPixelStoref's value stands for: GL rounds it to the nearest.
  GLint RoundedParameter(GLfloat param) const;
  bool PolygonMode(const ZorvelContext& ctx, GLenum face, GLenum mode) const;
  bool TexImage2D(const ZorvelContext& ctx, GLenum target, GLint level, GLint internalformat, GLsizei width,
                  GLsizei height, GLint border, GLenum format, GLenum type, const void* data) const;
  // The renderbuffer format to send for the one the application asked for:
  // the nearest an ES 2.0 driver has, after a warning, where it lacks it.
  GLenum RenderbufferFormat(const ZorvelContext& ctx, GLenum internalformat) const;
  // Sizes the driver crashes on instead of refusing them: an image wider or
  // higher than its largest texture, a sub-image whose end overflows or lies
  // past it. True after the warning and after leaving GL_INVALID_VALUE (a
  // proxy image is answered as one too large, with no error); the call then
  // goes no further.
  bool TexImageBeyondLargest(ZorvelContext* ctx, GLenum target, GLint level, GLint internalformat, GLsizei width,
                             GLsizei height, GLenum format, GLenum type) const;
  bool TexSubImageBeyondLargest(ZorvelContext* ctx, GLint xoffset, GLint yoffset, GLsizei width,
                                GLsizei height) const;
  // An intensity definition the pixel-transfer emulator sends as
  // luminance-alpha under GL_INTENSITY, which the emulators above the
  // filter read: on ES 2.0 it goes on as the luminance-alpha one the driver
  // takes (true), with its data.
  bool IntensityAsLuminanceAlpha(ZorvelContext* ctx, GLenum target, GLint level, GLint internalformat, GLsizei width,
                                 GLsizei height, GLint border, GLenum format, GLenum type, const void* pixels) const;
  // True after writing a substitute answer into params[0]; false lets the
  // query go on.
  template <class T>
  bool Get(const ZorvelContext& ctx, GLenum pname, T* params) const;
  // True after writing a substitute answer into value.
  bool FilterGet(const ZorvelContext& ctx, GLenum pname, GLint& value) const;

  // glBufferData on ES 2.0, which takes only the _DRAW usages: a desktop
  // usage (_READ, _COPY) goes on as the _DRAW usage of its frequency (a
  // usage is a hint), and the buffer keeps the application's for its query;
  // any other usage goes on as it is, for the driver to judge.
  void BufferData(ZorvelContext* ctx, GLenum target, GLsizeiptr size, const void* data, GLenum usage);
  // glGetBufferParameteriv on ES 2.0: GL_BUFFER_USAGE answers the usage the
  // application gave, and GL_BUFFER_ACCESS GL's GL_READ_WRITE for a buffer
  // not mapped, where GL_OES_mapbuffer answers GL_WRITE_ONLY, the one access
  // it maps with; the other pnames are the driver's.
  void GetBufferParameteriv(ZorvelContext* ctx, GLenum target, GLenum pname, GLint* params);
  // glMapBuffer on ES 2.0: GL_OES_mapbuffer maps for writing only, so a
  // buffer mapped for reading (GL_READ_ONLY, GL_READ_WRITE) is mapped whole
  // through GL_EXT_map_buffer_range with the access's bits, where the driver
  // has it; any other access goes on as glMapBufferOES's, for the driver to
  // judge.
  void* MapBuffer(ZorvelContext* ctx, GLenum target, GLenum access);
  // A deleted driver buffer keeps no usage: its name may name another.
  void DeleteBuffers(GLsizei n, const GLuint* buffers);

  // The framebuffer of the last glBindFramebuffer that reached the filter,
  // whatever its target and profile.
  GLuint boundFramebuffer = 0;
  std::shared_ptr<BufferUsages> bufferUsages = std::make_shared<BufferUsages>();
};

}  // namespace Emu
}  // namespace Zorvel
