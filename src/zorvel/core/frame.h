#pragma once
// The per-context frame counter: whichever of glFinish and
// glFrameTerminatorGREMEDY a context sees first marks its frames; each marked
// frame is counted, timed and checksummed on request, and the process ends
// once the configured number of frames was marked.
#include <cstdint>
#include <string>

#include "util/system.h"

namespace Zorvel {

class ZorvelContext;

class Frame {
 public:
  // Which call marks the frames of this context.
  enum FrameMarker : std::uint32_t { notChosen = 0, frameTerminator = 1, finish = 3 };

  // What the driver has of the pack state a checksum's read-back sets
  // aside: the pack row length and skips (desktop GL does; ES 2.0 only with
  // GL_NV_pack_subimage), and pixel-pack buffers; and whether it binds a
  // framebuffer for reading apart from the one it draws to, the one the
  // read-back reads.
  struct DriverPacking {
    bool rows = true;
    bool buffers = false;
    bool readFramebuffer = false;
  };
  Frame();
  explicit Frame(DriverPacking driver);
  ~Frame();

  void zglFinish(ZorvelContext& context);
  void zglFrameTerminatorGREMEDY(ZorvelContext& context);
  // The work of one hook; `end` says whether the call ends a frame (counted,
  // timed and tested against the frame limit).
  void capture(ZorvelContext& context, bool end);

  std::uint32_t count() const { return count_; }
  FrameMarker marker() const { return marker_; }

 private:
  void checksum(ZorvelContext& context);

  std::uint32_t count_;
  Timer timer_;
  FrameMarker marker_;
  DriverPacking driver_;
};

// The MD5 digest (RFC 1321) of `size` bytes as 32 lower-case hexadecimal digits.
std::string md5Hex(const unsigned char* data, std::size_t size);

}  // namespace Zorvel
