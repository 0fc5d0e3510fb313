// The colour checksum of a frame through Zorvel on Mesa's ES 2.0 driver:
// its read-back takes the pixels tightly packed into its own memory whatever
// the application's pack state (a pack buffer bound, an alignment, a row
// length and skips), and leaves that state as it was, with no error; it
// reads no framebuffer that is not complete, and says so.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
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

// A framebuffer object the frame's read-back cannot read: its status, for
// the scene to bind and answer.
struct IncompleteFramebuffer {
  const char* what;
  void (*attach)(const SceneGL& gl, GLuint texture);
};

// Failures name the case.
void PrintTo(const IncompleteFramebuffer& c, std::ostream* out) { *out << c.what; }

const IncompleteFramebuffer kIncompleteFramebuffers[] = {
    {"without attachments", [](const SceneGL&, GLuint) {}},
    {"of a colour texture without an image",
     [](const SceneGL& gl, GLuint texture) {
       function(gl, &zglFramebufferTexture2D, "glFramebufferTexture2D")(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                                                         GL_TEXTURE_2D, texture, 0);
     }},
};

// Frames ended while the framebuffer object is bound, then with the window
// bound again: the status, and the error after each glFinish.
void endFramesWith(const IncompleteFramebuffer& c, const SceneGL& gl, Answers& answers) {
  GLuint framebuffer = 0, texture = 0;
  gl.GenTextures(1, &texture);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  function(gl, &zglGenFramebuffers, "glGenFramebuffers")(1, &framebuffer);
  function(gl, &zglBindFramebuffer, "glBindFramebuffer")(GL_FRAMEBUFFER, framebuffer);
  c.attach(gl, texture);
  answers.push_back(GLint(function(gl, &zglCheckFramebufferStatus, "glCheckFramebufferStatus")(GL_FRAMEBUFFER)));
  gl.Finish();
  pushError(gl, answers);
  function(gl, &zglBindFramebuffer, "glBindFramebuffer")(GL_FRAMEBUFFER, 0);
  gl.Finish();
  pushError(gl, answers);
  function(gl, &zglDeleteFramebuffers, "glDeleteFramebuffers")(1, &framebuffer);
  gl.DeleteTextures(1, &texture);
}

class FrameChecksumOfAnIncompleteFramebufferOnMesa : public ::testing::TestWithParam<IncompleteFramebuffer> {};

// Desktop GL reads no framebuffer at glFinish; the checksum asks the
// status first and reads only a complete one: the application gets no
// error from a frame it ended, and the frame's line says why it has no
// checksum.
TEST_P(FrameChecksumOfAnIncompleteFramebufferOnMesa, LeavesNoErrorAndSaysWhyTheFrameHasNoChecksum) {
  const IncompleteFramebuffer& c = GetParam();
  Answers reference, emulated;
  ASSERT_TRUE(inDesktopContext(kSize, [&](const SceneGL& gl) { endFramesWith(c, gl, reference); }))
      << "no desktop GL context on this machine";
  LogSession session;
  Logging::enableInfo = true;
  Config::frameMd5Color = true;
  ASSERT_TRUE(inZorvelContext(kSize, [&](const SceneGL& gl) { endFramesWith(c, gl, emulated); }))
      << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(emulated, reference);
  ASSERT_EQ(reference.size(), 3u);
  EXPECT_NE(reference[0], GLint(GL_FRAMEBUFFER_COMPLETE));
  EXPECT_EQ(reference[1], GLint(GL_NO_ERROR));
  char status[64];
  std::snprintf(status, sizeof status, "(status 0x%08x)", unsigned(reference[0]));
  const std::vector<std::string> lines = checksums(session);
  ASSERT_EQ(lines.size(), 2u) << session.text();
  EXPECT_EQ(lines[0], std::string("info     | Color md5sum none: the framebuffer read is not complete ") + status);
  EXPECT_EQ(lines[1].size(), std::string("info     | Color md5sum ").size() + 32) << "the window's frame: " << lines[1];
}

INSTANTIATE_TEST_SUITE_P(Framebuffers, FrameChecksumOfAnIncompleteFramebufferOnMesa,
                         ::testing::ValuesIn(kIncompleteFramebuffers));

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
