// The colour checksum of a frame through Zorvel on Mesa's ES 2.0 driver:
// its read-back takes the pixels tightly packed into its own memory whatever
// the application's pack state (a pack buffer bound, an alignment, a row
// length and skips), and leaves that state as it was, with no error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogTestSupport.h"
#include "ScenePictures.h"
#include "log/config.h"
#include "log/logging.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 16;

// The checksum lines of the log so far.
std::vector<std::string> checksums(const LogSession& session) {
  std::vector<std::string> found;
  for (const std::string& line : splitLines(session.text()))
    if (line.find("Color md5sum") != std::string::npos) found.push_back(line);
  return found;
}

const GLenum kPackState[] = {GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS};

TEST(FrameChecksumOnMesa, IsTheSameWhateverThePackStateAndLeavesIt) {
  LogSession session;
  Logging::enableInfo = true;
  Config::frameMd5Color = true;
  Answers before, after;
  GLenum error = GL_NO_ERROR;
  const bool made = inZorvelContext(kSize, [&](const SceneGL& gl) {
    pixelSpace(gl, kSize);
    gl.Color4f(0.8f, 0.3f, 0.1f, 0.6f);
    gl.Rectf(1, 1, 4, 3);
    // Five pixels a row: an alignment of 8 would pad each row.
    gl.Viewport(0, 0, 5, 3);
    zglFinish();
    GLuint buffer = 0;
    gl.GenBuffers(1, &buffer);
    gl.BindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
    const std::vector<unsigned char> room(16, 0x5A);
    gl.BufferData(GL_PIXEL_PACK_BUFFER, GLsizeiptr(room.size()), room.data(), GL_STREAM_DRAW);
    const GLint values[] = {8, 7, 2, 3};
    for (std::size_t i = 0; i < 4; ++i) gl.PixelStorei(kPackState[i], values[i]);
    for (GLenum pname : kPackState) before.push_back(integer(gl, pname));
    before.push_back(integer(gl, GL_PIXEL_PACK_BUFFER_BINDING));
    zglFinish();
    for (GLenum pname : kPackState) after.push_back(integer(gl, pname));
    after.push_back(integer(gl, GL_PIXEL_PACK_BUFFER_BINDING));
    error = gl.GetError();
    gl.BindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    gl.DeleteBuffers(1, &buffer);
  });
  ASSERT_TRUE(made) << "no EGL ES 2.0 context on this machine";
  const std::vector<std::string> lines = checksums(session);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], lines[0]);
  EXPECT_EQ(after, before);
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
}

// With the emulation layer off the driver alone answers the pack state the
// checksum of a frame asks for (Mesa's has the row length and skips, by
// GL_NV_pack_subimage): it leaves the application no error either.
TEST(FrameChecksumOnMesa, LeavesNoErrorWithoutTheEmulationLayer) {
  LogSession session;
  Logging::enableInfo = true;
  const bool emulation = Config::enableEmulation, md5 = Config::frameMd5Color;
  Config::enableEmulation = false;
  Config::frameMd5Color = true;
  GLenum error = GL_NO_ERROR;
  const bool made = inZorvelContext(kSize, [&](const SceneGL& gl) {
    gl.Viewport(0, 0, kSize, kSize);
    gl.ClearColor(0.8f, 0.3f, 0.1f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    zglFinish();
    error = gl.GetError();
  });
  Config::enableEmulation = emulation;
  Config::frameMd5Color = md5;
  ASSERT_TRUE(made) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(checksums(session).size(), 1u);
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
