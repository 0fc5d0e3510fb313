#include "core/frame.h"

#include <md5.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <new>

#include <boost/print/core.hpp>

#include "core/context.h"
#include "log/config.h"
#include "log/logging.h"

namespace Zorvel {

std::string md5Hex(const unsigned char* data, std::size_t size) {
  MD5_CTX md5;
  MD5Init(&md5);
  MD5Update(&md5, data, size);
  unsigned char digest[MD5_DIGEST_LENGTH];
  MD5Final(digest, &md5);
  static const char digits[] = "0123456789abcdef";
  std::string text(2 * MD5_DIGEST_LENGTH, '0');
  for (int i = 0; i < MD5_DIGEST_LENGTH; ++i) {
    text[2 * i] = digits[digest[i] >> 4];
    text[2 * i + 1] = digits[digest[i] & 0x0F];
  }
  return text;
}

Frame::Frame() : Frame(DriverPacking()) {}

Frame::Frame(DriverPacking driver) : count_(0), marker_(notChosen), driver_(driver) { timer_.restart(); }

Frame::~Frame() {}

// The first hook a context calls chooses its marker and already marks a frame.
void Frame::zglFinish(ZorvelContext& context) {
  if (marker_ == notChosen) marker_ = finish;
  if (marker_ == finish) capture(context, true);
}

void Frame::zglFrameTerminatorGREMEDY(ZorvelContext& context) {
  if (marker_ == notChosen) marker_ = frameTerminator;
  if (marker_ == frameTerminator) capture(context, true);
}

static bool readsViewport() {
  return Config::frameMd5Color || Config::frameMd5Stencil || Config::frameMd5Depth || Config::frameSaveColor ||
         Config::frameSaveStencil || Config::frameSaveDepth;
}

void Frame::capture(ZorvelContext& context, bool end) {
  namespace bp = boost::print;
  if (Logging::enableInternal && Logging::pointers)
    Logging::Output(Logging::internal, ZORVEL_HERE, "internal", " | ", "Zorvel::Frame::capture context=",
                    bp::print_string(static_cast<const void*>(&context)));

  if (end) {
    ++count_;
    Logging::flushTrace();
    if (Logging::frameTime) {
      const std::uint64_t micros = timer_.restart();
      if (Logging::enableInfo)
        Logging::Output(Logging::info, ZORVEL_HERE, "info    ", " | ", nullptr,
                        bp::print_string("Frame ", count_, " ", micros / 1000, " msec, ",
                                         1000000.0 / static_cast<double>(micros), " FPS."));
    }
  }

  if (readsViewport()) checksum(context);

  const std::int32_t limit = Config::frameLimit;
  if (end && limit > 0 && count_ >= static_cast<std::uint32_t>(limit)) std::exit(0);
}

namespace {

// The read-back of the checksum puts tightly packed rows from the start of
// its own buffer: for its time the pack state is GL's default (no pack
// buffer, alignment 4, no row length, no skips), and the application's is
// put back after. Only what differs from the default is set, so that a
// driver without row lengths (whose query the layer answers 0) is never
// given one. Where the driver has none at all, they are always 0 (the
// layer refuses to set them), and only the alignment is asked: with the
// emulation layer off nothing would answer the others, and the driver would
// leave the application an error for each.
class DefaultPacking {
 public:
  DefaultPacking(DispatchTableGL& front, Frame::DriverPacking driver) : front_(front), count_(driver.rows ? 4 : 1) {
    kept_[0] = {GL_PACK_ALIGNMENT, 4, 4};
    kept_[1] = {GL_PACK_ROW_LENGTH, 0, 0};
    kept_[2] = {GL_PACK_SKIP_ROWS, 0, 0};
    kept_[3] = {GL_PACK_SKIP_PIXELS, 0, 0};
    for (unsigned i = 0; i < count_; ++i) {
      Kept& k = kept_[i];
      front_.call<Slot::glGetIntegerv>()(k.pname, &k.application);
      if (k.application != k.standard) front_.call<Slot::glPixelStorei>()(k.pname, k.standard);
    }
    if (driver.buffers) front_.call<Slot::glGetIntegerv>()(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer_);
    if (packBuffer_) front_.call<Slot::glBindBuffer>()(GL_PIXEL_PACK_BUFFER, 0);
  }
  ~DefaultPacking() {
    if (packBuffer_) front_.call<Slot::glBindBuffer>()(GL_PIXEL_PACK_BUFFER, GLuint(packBuffer_));
    for (unsigned i = 0; i < count_; ++i) {
      const Kept& k = kept_[i];
      if (k.application != k.standard) front_.call<Slot::glPixelStorei>()(k.pname, k.application);
    }
  }
  DefaultPacking(const DefaultPacking&) = delete;
  DefaultPacking& operator=(const DefaultPacking&) = delete;

 private:
  struct Kept {
    GLenum pname;
    GLint standard, application;
  };
  DispatchTableGL& front_;
  Kept kept_[4];
  unsigned count_;  // how many of them the driver has
  GLint packBuffer_ = 0;
};

// Whether the framebuffer the read-back reads is complete. A read of one
// that is not leaves the application GL_INVALID_FRAMEBUFFER_OPERATION;
// asking its status leaves nothing (and the application's errors are left
// as they are). The frame's checksum line then says why it has none.
bool readable(DispatchTableGL& front, Frame::DriverPacking driver) {
  namespace bp = boost::print;
  const GLenum target = driver.readFramebuffer ? GL_READ_FRAMEBUFFER : GL_FRAMEBUFFER;
  const GLenum status = front.call<Slot::glCheckFramebufferStatus>()(target);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  if (Config::frameMd5Color && Logging::enableInfo)
    Logging::Output(Logging::info, ZORVEL_HERE, "info    ", " | ", nullptr,
                    bp::print_string("Color md5sum none: the framebuffer read is not complete (status 0x",
                                     bp::hex(status, false), ")"));
  return false;
}

}  // namespace

void Frame::checksum(ZorvelContext& context) {
  namespace bp = boost::print;
  DispatchTableGL& front = *context.dispatcher.front();
  GLint viewport[4] = {0, 0, 0, 0};
  front.call<Slot::glGetIntegerv>()(GL_VIEWPORT, viewport);
  const GLsizei width = viewport[2], height = viewport[3];
  if (width <= 0 || height <= 0 || !(Config::frameMd5Color || Config::frameSaveColor)) return;

  // Sized in 64 bits: a large viewport must not wrap to a small buffer that
  // the driver then writes past.
  const std::uint64_t size = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4u;
  std::unique_ptr<unsigned char[]> pixels(size <= SIZE_MAX ? new (std::nothrow) unsigned char[size]() : nullptr);
  if (!pixels) {
    if (Logging::enableWarning)
      Logging::Output(Logging::warning, ZORVEL_HERE, "warning ", " | ", nullptr,
                      bp::print_string("Zorvel could not allocate ", size, " bytes for the frame checksum"));
    return;
  }
  if (!readable(front, driver_)) return;
  {
    const DefaultPacking packing(front, driver_);
    front.call<Slot::glReadPixels>()(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.get());
  }

  if (!Config::frameMd5Color) return;
  const std::uint8_t mask = Config::frameMd5ColorMask;
  for (std::uint64_t i = 0; i < size; ++i) pixels[i] &= mask;
  if (Logging::enableInfo)
    Logging::Output(Logging::info, ZORVEL_HERE, "info    ", " | ", nullptr,
                    bp::print_string("Color md5sum ", md5Hex(pixels.get(), static_cast<std::size_t>(size))));
}

}  // namespace Zorvel
