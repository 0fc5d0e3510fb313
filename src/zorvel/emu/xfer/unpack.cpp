/*
 * Works out which bytes an upload reads and whether GL would refuse to take them from the bound
 * pixel-unpack buffer. locateRows turns the unpack state into a first offset and a stride, and
 * imageBytes builds the whole span on it. The two refusal tests pass that span, or the size of the
 * compressed data, to one shared judgement, which leaves the GL error itself. The two classes
 * serve uploads that pass it but need converting: one maps the span, the other then hides the
 * buffer so the mapped bytes are read as client memory.
 */
#include "emu/xfer/unpack.h"

#include <limits>

#include "core/context.h"
#include "info/helper.h"

namespace Zorvel {
namespace Emu {

// The multiple must not be 0. With a multiple of 4, 9 bytes become 12 and 12 stay 12.
std::size_t roundedUp(std::size_t bytes, std::size_t multiple) { return (bytes + multiple - 1) / multiple * multiple; }

GLsizei PixelSize(GLenum format, GLenum type) {
  switch (type) {
    case GL_UNSIGNED_BYTE_3_3_2:
    case GL_UNSIGNED_BYTE_2_3_3_REV: return 1;
    case GL_UNSIGNED_SHORT_4_4_4_4:
    case GL_UNSIGNED_SHORT_5_5_5_1:
    case GL_UNSIGNED_SHORT_5_6_5:
    case GL_UNSIGNED_SHORT_5_6_5_REV:
    case GL_UNSIGNED_SHORT_4_4_4_4_REV:
    case GL_UNSIGNED_SHORT_1_5_5_5_REV: return 2;
    case GL_UNSIGNED_INT_8_8_8_8:
    case GL_UNSIGNED_INT_10_10_10_2:
    case GL_UNSIGNED_INT_8_8_8_8_REV:
    case GL_UNSIGNED_INT_2_10_10_10_REV: return 4;
    default: return GLsizei(helper::size::componentsPerPixel(format) * helper::size::bytesPerComponent(type));
  }
}

// Divides by pixelBytes, so callers must rule out 0 first. For 3 RGB byte pixels a row, alignment
// 4, skipRows 2 and skipPixels 1, the stride is 9 rounded up to 12 and the first offset 2 * 12 + 3
// = 27.
bool locateRows(const UnpackState& unpack, std::size_t width, std::size_t height, std::size_t pixelBytes,
                SourceRows& rows) {
  // A quarter of the range leaves room to round the stride up and to add the two products in
  // rows.first without wrapping.
  const std::size_t limit = std::numeric_limits<std::size_t>::max() / 4;
  const std::size_t rowPixels = unpack.rowLength > 0 ? std::size_t(unpack.rowLength) : width;
  if (rowPixels > limit / pixelBytes) return false;
  rows.stride = roundedUp(rowPixels * pixelBytes, std::size_t(unpack.alignment));
  const std::size_t skipRows = std::size_t(unpack.skipRows), skipPixels = std::size_t(unpack.skipPixels);
  const std::size_t rowsSpanned = skipRows + height;
  if (rows.stride && rowsSpanned > limit / rows.stride) return false;
  if (skipPixels > limit / pixelBytes) return false;
  rows.first = skipRows * rows.stride + skipPixels * pixelBytes;
  return true;
}

std::size_t imageBytes(const UnpackState& unpack, GLsizei width, GLsizei height, GLenum format, GLenum type) {
  const GLsizei pixelBytes = type == GL_BITMAP ? 0 : PixelSize(format, type);
  if (width <= 0 || height <= 0 || pixelBytes <= 0) return 0;
  SourceRows rows;
  // The largest value makes a later comparison with any buffer size fail, so an extent that does
  // not fit is refused rather than wrapped to a small one.
  if (!locateRows(unpack, std::size_t(width), std::size_t(height), std::size_t(pixelBytes), rows))
    return std::numeric_limits<std::size_t>::max();
  // The last row counts without its padding: two rows of the 12-byte stride above end at 27 + 12 +
  // 9 = 48, not 51.
  return rows.first + std::size_t(height - 1) * rows.stride + std::size_t(width) * std::size_t(pixelBytes);
}

std::size_t datumBytes(GLenum type) {
  switch (type) {
    case GL_HALF_FLOAT_OES: return 2;
    case GL_UNSIGNED_INT_24_8:
    case GL_UNSIGNED_INT_10F_11F_11F_REV:
    case GL_UNSIGNED_INT_5_9_9_9_REV: return 4;
    case GL_FLOAT_32_UNSIGNED_INT_24_8_REV: return 8;
    // The components' size, which is a packed type's own.
    default: return helper::size::bytesPerComponent(type);
  }
}

namespace {

// Whether data of `bytes` bytes at the offset `pixels` gives runs past the
// bound pixel-unpack buffer. The size is the next layer's; a buffer it does
// not answer for goes on unjudged.
bool pastUnpackBuffer(ZorvelContext* ctx, const void* pixels, std::size_t bytes) {
  // Stays -1 if the query writes nothing, which the next test takes as no answer.
  GLint bufferSize = -1;
  ownFunction<Slot::glGetBufferParameteriv>(ctx)(GL_PIXEL_UNPACK_BUFFER, GL_BUFFER_SIZE, &bufferSize);
  if (bufferSize < 0) return false;
  const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(pixels);
  // The offset is compared first so that the subtraction cannot wrap. In a buffer of 100 bytes,
  // offset 96 leaves 4: a read of 4 passes, one of 8 does not.
  return offset > std::uintptr_t(bufferSize) || bytes > std::uintptr_t(bufferSize) - offset;
}

// The judgement of an upload of `bytes` bytes of data of `datum` bytes each
// (1: no rule) from the bound unpack buffer, the test that needs no driver
// call first.
bool refusedByUnpackBuffer(ZorvelContext* ctx, const UnpackState& unpack, const void* pixels, std::size_t bytes,
                           std::size_t datum) {
  if (!unpack.buffer || !bytes) return false;
  const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(pixels);
  // Testing datum > 1 first also keeps a datum of 0, an unknown type, out of the modulo.
  const bool refused = (datum > 1 && offset % datum != 0) || pastUnpackBuffer(ctx, pixels, bytes) ||
                       mappedBuffer(ctx, GL_PIXEL_UNPACK_BUFFER, true);
  if (refused) leaveTextureError(ctx, GL_INVALID_OPERATION);
  return refused;
}

}  // namespace

bool pixelsRefusedByUnpackBuffer(ZorvelContext* ctx, const UnpackState& unpack, const void* pixels, GLsizei width,
                                 GLsizei height, GLenum format, GLenum type) {
  if (!unpack.buffer) return false;
  return refusedByUnpackBuffer(ctx, unpack, pixels, imageBytes(unpack, width, height, readFormat(format), type),
                               datumBytes(type));
}

bool blocksRefusedByUnpackBuffer(ZorvelContext* ctx, const UnpackState& unpack, const void* data,
                                 GLsizei imageSize) {
  // A size of 0 or below becomes 0 bytes, which is not judged here.
  return refusedByUnpackBuffer(ctx, unpack, data, imageSize > 0 ? std::size_t(imageSize) : 0, 1);
}

UnpackAside::UnpackAside(ZorvelContext* ctx, UnpackState& unpack)
    : aside_(ctx, GL_PIXEL_UNPACK_BUFFER, unpack.buffer), saved_(unpack.buffer) {
  // Cleared last, since both members are initialised from the buffer's name.
  unpack.buffer = 0;
}

MappedUnpackRange::MappedUnpackRange(ZorvelContext* ctx, const void* pixels, std::size_t bytes)
    : ctx_(ctx), bytes_(bytes) {
  // An empty range maps nothing and does not count as refused; data() is then null.
  if (!bytes_) return;
  const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(pixels);
  data_ = ownFunction<Slot::glMapBufferRangeEXT>(ctx_)(GL_PIXEL_UNPACK_BUFFER, GLintptr(offset), GLsizeiptr(bytes_),
                                                       GL_MAP_READ_BIT_EXT);
  if (!data_) leaveTextureError(ctx_, GL_INVALID_OPERATION);
}

MappedUnpackRange::~MappedUnpackRange() {
  // Unmapping goes by the target's binding, so the buffer must be bound again by now:
  // uploadFromUnpackBuffer declares the range before the aside, which is therefore destroyed
  // first.
  if (data_) ownFunction<Slot::glUnmapBufferOES>(ctx_)(GL_PIXEL_UNPACK_BUFFER);
}

}  // namespace Emu
}  // namespace Zorvel
