#pragma once
// Where the pixel-transfer emulator's uploads read their data: the rows of
// an image in the application's memory, as its unpack state lays them out,
// and, while a pixel-unpack buffer is bound (the pixel argument is then an
// offset into it), GL's one judgement of the buffer. GL refuses an upload
// from a buffer before it changes anything, so every upload asks first,
// before it records, defines, converts, generates mipmaps or calls the
// driver; after it, only a converted upload reads the buffer, through a
// map of the range it reads.
#include <cstddef>
#include <cstdint>

#include "emu/engine.h"
#include "generated/gl_types.gen.h"
#include "util/ownership.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {

// The application's unpack state as the emulator follows it: how the rows
// of an upload lie in its memory, and the pixel-unpack buffer bound (0:
// none), whose offsets the pixel arguments then are.
struct UnpackState {
  GLint rowLength = 0;
  GLint skipRows = 0;
  GLint skipPixels = 0;
  GLint alignment = 4;
  GLuint buffer = 0;
};

std::size_t roundedUp(std::size_t bytes, std::size_t multiple);

// The format and the type of an upload's pixels as the emulator reads them:
// GL_RGBA8 given as a format as the GL_RGBA it stands for, and half floats
// under ES's name (GL_HALF_FLOAT_OES, which desktop GL takes too) as
// GL_HALF_FLOAT. The type is read so once as the call comes, for every
// judgement, plan and definition; the format where the rows are read, the
// application's own naming it in the messages.
inline GLenum readFormat(GLenum format) { return format == GL_RGBA8 ? GLenum(GL_RGBA) : format; }
inline GLenum readType(GLenum type) { return type == GL_HALF_FLOAT_OES ? GLenum(GL_HALF_FLOAT) : type; }

// Bytes of one pixel of client data; 0 for a type it does not know.
GLsizei PixelSize(GLenum format, GLenum type);

// Where the rows of an upload lie in the application's memory, by its unpack
// state. False when the extent does not fit the address space.
struct SourceRows {
  std::size_t first = 0;   // offset of the first pixel read
  std::size_t stride = 0;  // bytes from one row to the next
};
bool locateRows(const UnpackState& unpack, std::size_t width, std::size_t height, std::size_t pixelBytes,
                SourceRows& rows);

// The bytes GL reads of an image of pixels by the application's unpack
// state: from the first pixel read to the end of the last row's; 0 for an
// empty image or a type of no known size (bitmaps, whose pixels are bits,
// among them). Past the address space: the most.
std::size_t imageBytes(const UnpackState& unpack, GLsizei width, GLsizei height, GLenum format, GLenum type);

// The bytes of one datum of the type, which an offset into an unpack buffer
// must be a multiple of: a component's, or a packed type's own size; 1 for
// bitmaps; 0 for a type it does not know (the driver judges it).
std::size_t datumBytes(GLenum type);

// Whether GL refuses an upload for the bound pixel-unpack buffer: data that
// runs past it from the offset the pointer gives, a buffer the application
// has mapped, or pixels at an offset that is no multiple of their datum
// (blocks have no such rule). Each is GL_INVALID_OPERATION, left here, and
// the upload must change nothing. Without a buffer, or for an upload that
// reads nothing, no judgement and no driver call.
bool pixelsRefusedByUnpackBuffer(ZorvelContext* ctx, const UnpackState& unpack, const void* pixels, GLsizei width,
                                 GLsizei height, GLenum format, GLenum type);
bool blocksRefusedByUnpackBuffer(ZorvelContext* ctx, const UnpackState& unpack, const void* data,
                                 GLsizei imageSize);

// The application's unpack buffer set aside while the emulator uploads its
// own copy of the buffer's bytes: unbound below, and not followed here, so
// that the copy is read as client memory.
class UnpackAside {
 public:
  UnpackAside(ZorvelContext* ctx, UnpackState& unpack);
  UnpackAside(const UnpackAside&) = delete;
  UnpackAside& operator=(const UnpackAside&) = delete;

 private:
  BufferAside aside_;
  Push<GLuint> saved_;
};

// The `bytes` bytes of the bound unpack buffer from the offset `pixels`
// gives, mapped for reading while it lives (as far as GL reads, no
// further), so that a converted upload reads them where they are; null
// (and GL_INVALID_OPERATION left) where the driver refuses the map. Made
// while the buffer is bound, and ended once it is bound again.
class MappedUnpackRange {
 public:
  MappedUnpackRange(ZorvelContext* ctx, const void* pixels, std::size_t bytes);
  ~MappedUnpackRange();
  MappedUnpackRange(const MappedUnpackRange&) = delete;
  MappedUnpackRange& operator=(const MappedUnpackRange&) = delete;
  bool refused() const { return bytes_ && !data_; }
  const void* data() const { return data_; }

 private:
  ZorvelContext* ctx_;
  std::size_t bytes_;
  const void* data_ = nullptr;
};

// For an upload the emulator converts, after the judgement above took it:
// the bytes GL reads of the bound unpack buffer, mapped and handed to
// upload() as client memory, the buffer set aside meanwhile. Nothing is
// uploaded where they cannot be had: a driver that reads no buffer back,
// where refuse() leaves its warning and error. The application's binding
// and mapping stay as they were.
template <class Refuse, class Upload>
void uploadFromUnpackBuffer(ZorvelContext* ctx, UnpackState& unpack, const void* pixels, std::size_t bytes,
                            Refuse refuse, Upload upload) {
  if (!readsBuffersBack(*ctx)) return refuse();
  const MappedUnpackRange range(ctx, pixels, bytes);
  if (range.refused()) return;
  const UnpackAside aside(ctx, unpack);
  upload(range.data());
}

}  // namespace Emu
}  // namespace Zorvel
