// glReadBuffer on Mesa's strict ES 2.0 driver, which has no glReadBufferNV
// and reads GL_BACK of the default framebuffer and GL_COLOR_ATTACHMENT0 of a
// framebuffer object whatever is asked: a call that asks for that says
// nothing, and so does GL_NONE on an object without a colour image (what a
// shadow map's depth-only framebuffer is given); another buffer gets one
// warning naming it. glDrawBuffer says what it said before. The answers of
// GL_READ_BUFFER and GL_DRAW_BUFFER and the errors are desktop GL's for the
// same calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenePictures.h"
#include "WarningCapture.h"

namespace Zorvel {
namespace TestSupport {
namespace {

enum class Bound { defaultFramebuffer, depthOnly, colourImage };

struct ReadCase {
  const char* name;
  Bound bound;
  bool draw;          // glDrawBuffer, else glReadBuffer
  GLenum mode;
  const char* warning;  // the one warning, null for none
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) { return out << c.name; }

// A framebuffer object of a 4 x 4 depth renderbuffer alone, or of a colour
// texture, bound; nothing for the default framebuffer.
void bindFramebuffer(const SceneGL& gl, Bound bound, GLuint& framebuffer, GLuint& image) {
  if (bound == Bound::defaultFramebuffer) return;
  function(gl, &zglGenFramebuffers, "glGenFramebuffers")(1, &framebuffer);
  function(gl, &zglBindFramebuffer, "glBindFramebuffer")(GL_FRAMEBUFFER, framebuffer);
  if (bound == Bound::depthOnly) {
    function(gl, &zglGenRenderbuffers, "glGenRenderbuffers")(1, &image);
    function(gl, &zglBindRenderbuffer, "glBindRenderbuffer")(GL_RENDERBUFFER, image);
    function(gl, &zglRenderbufferStorage, "glRenderbufferStorage")(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 4, 4);
    function(gl, &zglFramebufferRenderbuffer, "glFramebufferRenderbuffer")(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                                                           GL_RENDERBUFFER, image);
    return;
  }
  gl.GenTextures(1, &image);
  gl.BindTexture(GL_TEXTURE_2D, image);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  function(gl, &zglFramebufferTexture2D, "glFramebufferTexture2D")(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                                                   GL_TEXTURE_2D, image, 0);
}

class ReadBufferMessagesOnMesa : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadBufferMessagesOnMesa, SayNothingOfWhatES2DoesAnywayAndNameAnyOtherBuffer) {
  const ReadCase& c = GetParam();
  std::vector<std::string> warnings;
  GLint answer = -1;
  GLenum error = GL_NO_ERROR;
  auto scene = [&](const SceneGL& gl) {
    GLuint framebuffer = 0, image = 0;
    bindFramebuffer(gl, c.bound, framebuffer, image);
    gl.GetError();
    auto call = [&] {
      if (c.draw)
        gl.DrawBuffer(c.mode);
      else
        function(gl, &zglReadBuffer, "glReadBuffer")(c.mode);
    };
    if (throughZorvel(gl))
      warnings = warningsOf(call);
    else
      call();
    error = gl.GetError();
    gl.GetIntegerv(c.draw ? GL_DRAW_BUFFER : GL_READ_BUFFER, &answer);
    function(gl, &zglBindFramebuffer, "glBindFramebuffer")(GL_FRAMEBUFFER, 0);
    function(gl, &zglDeleteFramebuffers, "glDeleteFramebuffers")(1, &framebuffer);
  };
  ASSERT_TRUE(inDesktopContext(16, scene)) << "no desktop GL context on this machine";
  const GLint desktopAnswer = answer;
  const GLenum desktopError = error;
  ASSERT_TRUE(inZorvelContext(16, scene)) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, desktopError);
  EXPECT_EQ(answer, desktopAnswer);
  const std::vector<std::string> expected =
      c.warning ? std::vector<std::string>{std::string("warning  | ") + c.warning + "\n"} : std::vector<std::string>{};
  EXPECT_EQ(warnings, expected);
}

const ReadCase kReads[] = {
    // What ES 2.0 reads anyway: no word.
    {"BackOfTheDefaultFramebuffer", Bound::defaultFramebuffer, false, GL_BACK, nullptr},
    {"NoneOfADepthOnlyFramebuffer", Bound::depthOnly, false, GL_NONE, nullptr},
    {"TheColourAttachmentOfAFramebuffer", Bound::colourImage, false, GL_COLOR_ATTACHMENT0, nullptr},
    {"TheColourAttachmentOfADepthOnlyFramebuffer", Bound::depthOnly, false, GL_COLOR_ATTACHMENT0, nullptr},
    // Another buffer: one warning that names it.
    {"FrontOfTheDefaultFramebuffer", Bound::defaultFramebuffer, false, GL_FRONT,
     "Zorvel does not support glReadBuffer(GL_FRONT) for ES 2.0, which reads GL_BACK - skipping."},
    {"NoneOfTheDefaultFramebuffer", Bound::defaultFramebuffer, false, GL_NONE,
     "Zorvel does not support glReadBuffer(GL_NONE) for ES 2.0, which reads GL_BACK - skipping."},
    {"NoneOfAFramebufferWithAColourImage", Bound::colourImage, false, GL_NONE,
     "Zorvel does not support glReadBuffer(GL_NONE) for ES 2.0, which reads GL_COLOR_ATTACHMENT0 - skipping."},
    // glDrawBuffer as it was: GL_NONE of a depth-only framebuffer says nothing.
    {"DrawBufferNoneOfADepthOnlyFramebuffer", Bound::depthOnly, true, GL_NONE, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Calls, ReadBufferMessagesOnMesa, ::testing::ValuesIn(kReads),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
