// Texture uploads through Zorvel on Mesa's ES 2.0 driver and, in the same
// run, through Mesa's own desktop GL compatibility context, the reference.
// Each upload defines a size x size texture once and then replaces its
// whole level with glTexSubImage2D, glFinish after each, so that the
// driver's work is part of every figure: the formats the driver takes as
// they are (RGBA, BGRA and RGB bytes, 5-6-5, luminance, half floats into
// GL_RGBA16F, RGBA bytes from a pixel-unpack buffer and as a sub-rectangle
// of a wider image by GL_UNPACK_ROW_LENGTH), the ones the layer converts
// (GL_BGRA / GL_UNSIGNED_INT_8_8_8_8_REV from client memory and from an
// unpack buffer, RGBA floats into an 8-bit texture), and glReadPixels of
// the framebuffer as RGBA bytes. The benchmarks of an upload share their
// name up to the last part ("…/zorvel", "…/mesa"), so that a run with
// --benchmark_repetitions and --benchmark_enable_random_interleaving gives
// the medians of one run (scripts/bench-xfer.sh). Before a pair is timed,
// its two textures are drawn once a run, texel for texel, and compared: a
// pair whose texels differ, or whose upload leaves a GL error, is not
// timed. Each reports the application's bytes it hands over a second
// ("MB/s").
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ScenePictures.h"
#include "log/logging.h"

namespace {

using namespace Zorvel;
using namespace Zorvel::TestSupport;

using Bytes = std::vector<unsigned char>;

// Where an upload's pixels come from: client memory, tightly packed; a
// pixel-unpack buffer holding them; a sub-rectangle of an image twice as
// wide and high, by the unpack row length and skips; or no upload, the
// framebuffer read back.
enum class Source { client, unpackBuffer, rowLength, readBack };

struct Upload {
  const char* name;
  GLint internalFormat;
  GLenum format, type;
  int pixelBytes;  // of the application's pixels
  GLint alignment;
  Source source;
};

const Upload kUploads[] = {
    {"rgba_bytes", GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, 4, Source::client},
    {"bgra_bytes", GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, 4, Source::client},
    {"rgb_bytes_align4", GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE, 3, 4, Source::client},
    {"rgb_bytes_align1", GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE, 3, 1, Source::client},
    {"rgb_565", GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2, 4, Source::client},
    {"luminance_bytes", GL_LUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE, 1, 4, Source::client},
    {"rgba_halves_into_rgba16f", GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8, 4, Source::client},
    {"rgba_bytes_from_unpack_buffer", GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, 4, Source::unpackBuffer},
    {"rgba_bytes_row_length", GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, 4, Source::rowLength},
    {"read_pixels_rgba_bytes", GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, 4, Source::readBack},
    {"bgra_8888_rev", GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4, 4, Source::client},
    {"rgba_floats_into_rgba8", GL_RGBA8, GL_RGBA, GL_FLOAT, 16, 4, Source::client},
    {"bgra_8888_rev_from_unpack_buffer", GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4, 4, Source::unpackBuffer},
};

const int kSizes[] = {256, 1024};

// ---- The pixels ---------------------------------------------------------------------

// A half float of a value in [0, 1] (truncated: any half will do as data).
std::uint16_t halfOf(float value) {
  if (value <= 0.0f) return 0;
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int exponent = int(bits >> 23) - 127 + 15;
  return exponent <= 0 ? 0 : std::uint16_t((exponent << 10) | ((bits >> 13) & 0x3FF));
}

// The k-th component of the picture, as a byte: no two neighbours alike,
// and every value of a byte somewhere.
unsigned char componentByte(std::size_t k) { return static_cast<unsigned char>((k * 37 + (k >> 9) * 11) & 0xFF); }

// The application's image of the upload, `pixels` pixels of it: bytes as
// they come; floats from a little below 0 to a little above 1 (which GL
// clamps), each a whole step of 1/255 so that no rounding is a tie; halves
// from 0 to 1.
Bytes imageOf(const Upload& u, std::size_t pixels) {
  Bytes image(pixels * std::size_t(u.pixelBytes));
  if (u.type == GL_FLOAT) {
    for (std::size_t k = 0; k < pixels * 4; ++k) {
      const float value = float(int(componentByte(k) % 241) * 11 % 275 - 10) / 255.0f;
      std::memcpy(&image[k * 4], &value, sizeof value);
    }
  } else if (u.type == GL_HALF_FLOAT) {
    for (std::size_t k = 0; k < pixels * 4; ++k) {
      const std::uint16_t half = halfOf(float(componentByte(k)) / 255.0f);
      std::memcpy(&image[k * 2], &half, sizeof half);
    }
  } else {
    for (std::size_t k = 0; k < image.size(); ++k) image[k] = componentByte(k);
  }
  return image;
}

// The sub-rectangle upload reads a size x size region of an image twice as
// wide and high, from (size / 4, size / 4).
int imageSide(const Upload& u, int size) { return u.source == Source::rowLength ? 2 * size : size; }

std::size_t imageBytesOf(const Upload& u, int size) {
  return std::size_t(size) * std::size_t(size) * std::size_t(u.pixelBytes);
}

// ---- One upload in one context ------------------------------------------------------

struct Uploader {
  const SceneGL& gl;
  const Upload& u;
  int size;
  Bytes image;
  Bytes read;  // where glReadPixels writes

  Uploader(const SceneGL& gl, const Upload& u, int size)
      : gl(gl), u(u), size(size),
        image(imageOf(u, std::size_t(imageSide(u, size)) * std::size_t(imageSide(u, size)))),
        read(std::size_t(size) * std::size_t(size) * 4) {}

  // The texture, defined once, and the unpack state the uploads read by;
  // for the unpack buffer, the image in it (bound).
  void setUp() {
    pixelSpace(gl, size);
    nearestName(gl);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, u.alignment);
    const bool readBack = u.source == Source::readBack;
    gl.TexImage2D(GL_TEXTURE_2D, 0, u.internalFormat, size, size, 0, u.format, u.type,
                  readBack ? image.data() : nullptr);
    if (u.source == Source::rowLength) {
      gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 2 * size);
      gl.PixelStorei(GL_UNPACK_SKIP_ROWS, size / 4);
      gl.PixelStorei(GL_UNPACK_SKIP_PIXELS, size / 4);
    }
    if (u.source == Source::unpackBuffer) {
      GLuint buffer = 0;
      gl.GenBuffers(1, &buffer);
      gl.BindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
      gl.BufferData(GL_PIXEL_UNPACK_BUFFER, GLsizeiptr(image.size()), image.data(), GL_STATIC_DRAW);
    }
    if (readBack) draw();
  }

  // One timed step: the whole level replaced (or the framebuffer read),
  // and waited for.
  void step() {
    if (u.source == Source::readBack) {
      gl.ReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    } else {
      const void* pixels = u.source == Source::unpackBuffer ? nullptr : image.data();
      gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size, size, u.format, u.type, pixels);
    }
    gl.Finish();
  }

  // The texture over the whole picture, a pixel a texel.
  void draw() {
    gl.Enable(GL_TEXTURE_2D);
    gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    texturedRectangle(gl, 0, 0, float(size), float(size));
    gl.Disable(GL_TEXTURE_2D);
  }

  // What the check compares: the texels drawn after one step (for the
  // read-back, the bytes it read), and the GL error left.
  Bytes checked(GLenum& error) {
    step();
    if (u.source == Source::readBack) {
      error = gl.GetError();
      return read;
    }
    draw();
    Bytes picture = readPixels(gl, size, size);
    error = gl.GetError();
    return picture;
  }
};

template <class Use>
bool inContext(bool zorvel, int size, Use use) {
  return zorvel ? inZorvelContext(size, use) : inDesktopContext(size, use);
}

// Empty when both paths draw the same texels and leave no GL error;
// otherwise why not.
std::string checkFault(const Upload& u, int size) {
  Bytes texels[2];
  GLenum errors[2] = {GL_NO_ERROR, GL_NO_ERROR};
  for (int zorvel = 0; zorvel < 2; ++zorvel) {
    const bool ran = inContext(zorvel != 0, size, [&](const SceneGL& gl) {
      Uploader uploader(gl, u, size);
      uploader.setUp();
      texels[zorvel] = uploader.checked(errors[zorvel]);
    });
    if (!ran) return "no desktop GL or no ES 2.0 context";
  }
  if (errors[0] != GL_NO_ERROR || errors[1] != GL_NO_ERROR)
    return "GL error after the upload: desktop GL " + std::to_string(errors[0]) + ", Zorvel " +
           std::to_string(errors[1]);
  const PictureDifference d = compare(texels[0], texels[1], 0);
  if (d.pixelsBeyond > 0)
    return "the texels differ: " + std::to_string(d.pixelsBeyond) + " pixels, by up to " + std::to_string(d.largest);
  return {};
}

const std::string& checkedFault(const Upload& u, int size) {
  static std::map<std::pair<const Upload*, int>, std::string> faults;
  const auto known = faults.find({&u, size});
  if (known != faults.end()) return known->second;
  return faults[{&u, size}] = checkFault(u, size);
}

void timeUpload(benchmark::State& state, const Upload& u, int size, bool zorvel) {
  const std::string& fault = checkedFault(u, size);
  if (!fault.empty()) {
    state.SkipWithError(fault.c_str());
    return;
  }
  const bool ran = inContext(zorvel, size, [&](const SceneGL& gl) {
    Uploader uploader(gl, u, size);
    uploader.setUp();
    uploader.step();
    for (auto _ : state) uploader.step();
  });
  if (!ran) {
    state.SkipWithError("no context");
    return;
  }
  const double bytes = double(u.source == Source::readBack ? std::size_t(size) * std::size_t(size) * 4
                                                           : imageBytesOf(u, size));
  state.counters["MB/s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void registerUploads() {
  for (const Upload& u : kUploads)
    for (int size : kSizes)
      for (bool zorvel : {true, false}) {
        const std::string name = std::string(u.name) + "/" + std::to_string(size) + "/" + (zorvel ? "zorvel" : "mesa");
        benchmark::RegisterBenchmark(name.c_str(), [&u, size, zorvel](benchmark::State& state) {
          timeUpload(state, u, size, zorvel);
        })->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(0.3);
      }
}

}  // namespace

int main(int argc, char** argv) {
  Zorvel::Logging::enableInfo = false;
  registerUploads();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
