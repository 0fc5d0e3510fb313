#pragma once
// A driver for tests of the texture emulators: it logs every call as the
// recording layer does, hands out texture names, answers the binding and
// size queries from what it was sent, and keeps the bytes of every
// sub-image upload, read as the driver would read them (rows of the given
// width, by the unpack alignment it was given, and the row length and
// skips where it takes them, kept tightly packed): from the application's memory, or nothing where a
// pixel-unpack buffer is bound, whose data the pointer then names.
#include <cstdint>
#include <map>
#include <vector>

#include "FeatureSupport.h"
#include "info/token.h"
#include "emu/xfer/xfer.h"

namespace Zorvel {
namespace TestSupport {

struct Upload {
  GLenum target;
  GLint level, x, y;
  GLsizei width, height;
  GLenum format, type;
  const void* pixels;
  std::vector<std::uint8_t> bytes;
  GLuint unpackBuffer = 0;  // the buffer bound to read from, 0 for the pointer's memory
};

struct TextureDriverState {
  GLuint nextName = 1;
  GLenum activeTexture = GL_TEXTURE0;
  GLuint unpackBuffer = 0;
  // The unpack state; row length and skips only a driver with
  // GL_EXT_unpack_subimage reads by.
  bool takesUnpackSubimage = false;
  GLint unpackAlignment = 4, unpackRowLength = 0, unpackSkipRows = 0, unpackSkipPixels = 0;
  std::map<std::pair<GLenum, GLenum>, GLuint> bound;  // (unit, target) to texture
  std::vector<Upload> uploads;
  std::vector<Upload> definitions;  // glTexImage2D
};

inline TextureDriverState& textureDriver() {
  static TextureDriverState state;
  return state;
}

// The largest texture the driver takes; it reads nothing of a larger upload.
constexpr GLsizei kLargestTexture = 2048;

inline bool readable(const void* pixels, GLsizei width, GLsizei height) {
  return pixels && width > 0 && height > 0 && width <= kLargestTexture && height <= kLargestTexture;
}

// The sRGB formats an ES 2.0 driver with GL_EXT_sRGB takes are laid out as RGBA and RGB.
inline std::size_t bytesOfPixel(GLenum format, GLenum type) {
  if (format == GL_SRGB_ALPHA) format = GL_RGBA;
  if (format == GL_SRGB) format = GL_RGB;
  return std::size_t(Emu::PixelSize(format, type));
}

inline void driverGenTextures(GLsizei n, GLuint* names) {
  callLog().push_back(callText("glGenTextures", n));
  for (GLsizei i = 0; i < n; ++i) names[i] = textureDriver().nextName++;
}
inline void driverActiveTexture(GLenum texture) {
  callLog().push_back(callText("glActiveTexture", texture));
  textureDriver().activeTexture = texture;
}
inline void driverBindTexture(GLenum target, GLuint texture) {
  callLog().push_back(callText("glBindTexture", target, texture));
  textureDriver().bound[{textureDriver().activeTexture, target}] = texture;
}
inline void driverGetIntegerv(GLenum pname, GLint* data) {
  callLog().push_back(callText("glGetIntegerv", pname));
  TextureDriverState& d = textureDriver();
  if (pname == GL_MAX_TEXTURE_SIZE) data[0] = kLargestTexture;
  const std::pair<GLenum, GLenum> bindings[] = {{GL_TEXTURE_BINDING_1D, GL_TEXTURE_1D},
                                                {GL_TEXTURE_BINDING_2D, GL_TEXTURE_2D},
                                                {GL_TEXTURE_BINDING_3D, GL_TEXTURE_3D},
                                                {GL_TEXTURE_BINDING_CUBE_MAP, GL_TEXTURE_CUBE_MAP},
                                                {GL_TEXTURE_BINDING_1D_ARRAY, GL_TEXTURE_1D_ARRAY},
                                                {GL_TEXTURE_BINDING_2D_ARRAY, GL_TEXTURE_2D_ARRAY}};
  for (const auto& [binding, target] : bindings)
    if (pname == binding) data[0] = GLint(d.bound[{d.activeTexture, target}]);
  if (pname == GL_PIXEL_UNPACK_BUFFER_BINDING) data[0] = GLint(d.unpackBuffer);
}
inline void driverBindBuffer(GLenum target, GLuint buffer) {
  callLog().push_back(callText("glBindBuffer", target, buffer));
  if (target == GL_PIXEL_UNPACK_BUFFER) textureDriver().unpackBuffer = buffer;
}
inline void driverPixelStorei(GLenum pname, GLint value) {
  callLog().push_back(callText("glPixelStorei", pname, value));
  TextureDriverState& d = textureDriver();
  if (pname == GL_UNPACK_ALIGNMENT) d.unpackAlignment = value;
  if (pname == GL_UNPACK_ROW_LENGTH) d.unpackRowLength = value;
  if (pname == GL_UNPACK_SKIP_ROWS) d.unpackSkipRows = value;
  if (pname == GL_UNPACK_SKIP_PIXELS) d.unpackSkipPixels = value;
}
// The upload's record, with the bytes the driver reads of the application's memory.
inline Upload upload(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                     GLenum type, const void* pixels) {
  const TextureDriverState& d = textureDriver();
  Upload u{target, level, x, y, width, height, format, type, pixels, {}, d.unpackBuffer};
  if (!u.unpackBuffer && readable(pixels, width, height)) {
    const std::size_t pixelBytes = bytesOfPixel(format, type), rowBytes = std::size_t(width) * pixelBytes;
    const bool subimage = d.takesUnpackSubimage;
    const std::size_t rowPixels = subimage && d.unpackRowLength ? std::size_t(d.unpackRowLength) : std::size_t(width);
    const std::size_t alignment = std::size_t(d.unpackAlignment);
    const std::size_t stride = (rowPixels * pixelBytes + alignment - 1) / alignment * alignment;
    const std::uint8_t* p = static_cast<const std::uint8_t*>(pixels);
    if (subimage) p += std::size_t(d.unpackSkipRows) * stride + std::size_t(d.unpackSkipPixels) * pixelBytes;
    for (GLsizei row = 0; row < height; ++row, p += stride) u.bytes.insert(u.bytes.end(), p, p + rowBytes);
  }
  return u;
}
inline void driverTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                                GLenum format, GLenum type, const void* pixels) {
  callLog().push_back(callText("glTexSubImage2D", target, level, x, y, width, height, format, type));
  textureDriver().uploads.push_back(upload(target, level, x, y, width, height, format, type, pixels));
}

inline void driverTexImage2D(GLenum target, GLint level, GLint internal, GLsizei width, GLsizei height, GLint border,
                             GLenum format, GLenum type, const void* pixels) {
  callLog().push_back(callText("glTexImage2D", target, level, internal, width, height, border, format, type, pixels));
  textureDriver().definitions.push_back(upload(target, level, 0, 0, width, height, format, type, pixels));
}

// A FeatureTest whose driver is the texture driver above.
class TextureTest : public FeatureTest {
 protected:
  TextureTest() {
    textureDriver() = TextureDriverState();
    DispatchTableGL& d = ctx->dispatcher.driver;
    d.set<Slot::glGenTextures>(&driverGenTextures);
    d.set<Slot::glActiveTexture>(&driverActiveTexture);
    d.set<Slot::glBindTexture>(&driverBindTexture);
    d.set<Slot::glGetIntegerv>(&driverGetIntegerv);
    d.set<Slot::glBindBuffer>(&driverBindBuffer);
    d.set<Slot::glPixelStorei>(&driverPixelStorei);
    d.set<Slot::glTexSubImage2D>(&driverTexSubImage2D);
    d.set<Slot::glTexImage2D>(&driverTexImage2D);
  }
  std::vector<Upload>& uploads() { return textureDriver().uploads; }
  std::vector<Upload>& definitions() { return textureDriver().definitions; }
};

}  // namespace TestSupport
}  // namespace Zorvel
