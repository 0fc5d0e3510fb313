// The lines of glBufferSubData and glBufferSubDataARB with both call logs on,
// on Mesa's ES 2.0 driver: the application's line and the driver's show the
// bytes GL reads of the application's memory and no more, which for a range
// GL refuses is none. The application's data ends at an unreadable page, so
// a line that reads one byte past what GL takes faults. The errors are
// desktop GL's for the same calls, and asking what GL reads leaves none.
// Where an emulator holds another buffer bound in the driver for later (a
// vertex array object not yet sent, immediate mode's own, a direct-state
// buffer), the lines still show what GL reads of the application's.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DriverLineCapture.h"
#include "GuardedPages.h"
#include "ScenePictures.h"
#include "log/logging.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr GLsizeiptr kBufferSize = 24;

// What the layer may hold bound in the driver in place of the application's
// buffer when the call comes: nothing, the element buffer of the vertex
// array object bound before, immediate mode's array buffer, or the buffer
// of a direct-state call.
enum class Held { nothing, otherVertexArray, immediateMode, namedBuffer };

struct Range {
  const char* name;
  bool arb;          // glBufferSubDataARB, else glBufferSubData
  GLenum target;
  bool bound;        // a buffer of kBufferSize bytes is bound to the target, else none
  Held held;
  bool afterAnError;  // an error the application caused is pending before the call
  GLintptr offset;
  GLsizeiptr size;
  bool taken;        // GL takes the range, and reads its bytes
  GLenum error;      // what glGetError answers next, on desktop GL and through the layer
};

std::ostream& operator<<(std::ostream& out, const Range& c) { return out << c.name; }

std::string appMessage(const std::string& name, const std::string& text) { return "app      | " + name + " " + text + "\n"; }

// Raw bytes as the lines show them: two digits a byte, four bytes a group.
std::string rawText(const unsigned char* bytes, std::size_t count) {
  std::string text = "[ ";
  for (std::size_t i = 0; i < count; ++i) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
    text += (i && i % 4 == 0 ? " " : "") + std::string(digits);
  }
  return text + " ]";
}

void subData(const SceneGL& gl, const Range& c, const void* data) {
  if (c.arb)
    function(gl, &zglBufferSubDataARB, "glBufferSubDataARB")(c.target, c.offset, c.size, data);
  else
    gl.BufferSubData(c.target, c.offset, c.size, data);
}

class BufferRangeLinesOnMesa : public ::testing::TestWithParam<Range> {};

TEST_P(BufferRangeLinesOnMesa, ShowTheBytesGLReadsAndNoMore) {
  const Range& c = GetParam();
  // What the application holds: the range's bytes where GL takes it, else as
  // many bytes as the buffer has (the application thinks it larger).
  const std::size_t held = c.taken ? std::size_t(c.size) : std::size_t(kBufferSize);
  GuardedPages pages;
  unsigned char* src = pages.last<unsigned char>(held);
  for (std::size_t i = 0; i < held; ++i) src[i] = static_cast<unsigned char>(0x90 + i);

  GLenum error = GL_NO_ERROR, after = GL_NO_ERROR;
  std::vector<std::string> lines;
  auto scene = [&](const SceneGL& gl) {
    // The other buffer disagrees with the application's where it would show
    // a fault: larger for a range GL refuses, smaller for one it takes.
    const GLsizeiptr otherSize = c.taken ? 8 : 256;
    const std::vector<unsigned char> zeros(256);
    GLuint buffers[2] = {}, arrays[2] = {};
    gl.GenBuffers(2, buffers);
    if (c.held == Held::otherVertexArray) {
      gl.GenVertexArrays(2, arrays);
      gl.BindVertexArray(arrays[0]);
    }
    gl.BindBuffer(c.target, buffers[1]);
    gl.BufferData(c.target, otherSize, zeros.data(), GL_STATIC_DRAW);
    if (c.held == Held::otherVertexArray) {
      gl.DrawArrays(GL_POINTS, 0, 1);  // the object goes to the driver
      gl.BindVertexArray(arrays[1]);
    }
    gl.BindBuffer(c.target, buffers[0]);
    gl.BufferData(c.target, kBufferSize, zeros.data(), GL_STATIC_DRAW);
    if (c.held == Held::otherVertexArray) {
      gl.BindVertexArray(arrays[0]);
      gl.DrawArrays(GL_POINTS, 0, 1);
      gl.BindVertexArray(arrays[1]);
    }
    if (c.held == Held::immediateMode) {
      gl.Begin(GL_TRIANGLES);
      for (int i = 0; i < 9; ++i) gl.Vertex2f(float(i % 2), float(i % 3));
      gl.End();
    }
    if (c.held == Held::namedBuffer)
      function(gl, &zglNamedBufferSubDataEXT, "glNamedBufferSubDataEXT")(buffers[1], 0, 4, zeros.data());
    if (!c.bound) gl.BindBuffer(c.target, 0);
    if (c.afterAnError) gl.DepthFunc(0xBEEF);
    if (throughZorvel(gl)) {
      CallLinesCaptured logs;
      subData(gl, c, src);
      lines = logs.lines();
    } else {
      subData(gl, c, src);
    }
    error = gl.GetError();
    after = gl.GetError();
    gl.BindVertexArray(0);
    gl.DeleteVertexArrays(2, arrays);
    gl.DeleteBuffers(2, buffers);
  };
  ASSERT_TRUE(inDesktopContext(16, scene)) << "no desktop GL context on this machine";
  ASSERT_EQ(error, c.error) << "desktop GL's error";
  ASSERT_EQ(after, GLenum(GL_NO_ERROR));
  ASSERT_TRUE(inZorvelContext(16, scene)) << "no EGL ES 2.0 context on this machine";
  EXPECT_EQ(error, c.error);
  EXPECT_EQ(after, GLenum(GL_NO_ERROR));

  const std::string target = c.target == GL_ARRAY_BUFFER ? "GL_ARRAY_BUFFER" : "GL_ELEMENT_ARRAY_BUFFER";
  const std::string text = "(" + target + ", " + std::to_string(c.offset) + ", " + std::to_string(c.size) + ", " +
                           rawText(src, c.taken ? std::size_t(c.size) : 0) + ")";
  // The bindings sent ahead of the call have lines of their own.
  std::vector<std::string> subDataLines;
  for (const std::string& line : lines)
    if (line.find("glBufferSubData") != std::string::npos) subDataLines.push_back(line);
  EXPECT_EQ(subDataLines,
            (std::vector<std::string>{appMessage(c.arb ? "glBufferSubDataARB" : "glBufferSubData", text),
                                      driverMessage("glBufferSubData", text)}));
}

constexpr GLenum kArray = GL_ARRAY_BUFFER;
constexpr GLenum kElement = GL_ELEMENT_ARRAY_BUFFER;
constexpr Held kNothing = Held::nothing;

const Range kRanges[] = {
    // Refused: GL reads nothing of them, and the lines show nothing.
    {"ArbSizeFarPastTheBuffer", true, kArray, true, kNothing, false, 8, 0x7FFFFFFF, false, GL_INVALID_VALUE},
    {"SixtyFourBytesIntoTwentyFour", false, kArray, true, kNothing, false, 0, 64, false, GL_INVALID_VALUE},
    {"OneBytePastTheEnd", false, kArray, true, kNothing, false, 20, 5, false, GL_INVALID_VALUE},
    {"ArbNegativeOffset", true, kArray, true, kNothing, false, -4, 8, false, GL_INVALID_VALUE},
    {"NegativeSize", false, kArray, true, kNothing, false, 0, -1, false, GL_INVALID_VALUE},
    {"PastTheElementBuffer", false, kElement, true, kNothing, false, 16, 16, false, GL_INVALID_VALUE},
    {"NoBufferBound", false, kArray, false, kNothing, false, 0, 8, false, GL_INVALID_OPERATION},
    // Taken: every byte GL reads shows, to the last.
    {"TheWholeBuffer", false, kArray, true, kNothing, false, 0, 24, true, GL_NO_ERROR},
    {"ArbTheLastBytes", true, kArray, true, kNothing, false, 16, 8, true, GL_NO_ERROR},
    {"WithinTheElementBuffer", false, kElement, true, kNothing, false, 4, 20, true, GL_NO_ERROR},
    {"NothingAtTheEnd", false, kArray, true, kNothing, false, 24, 0, true, GL_NO_ERROR},
    // The application's pending error is the one glGetError answers.
    {"AfterAnError", false, kArray, true, kNothing, true, 0, 16, true, GL_INVALID_ENUM},
    {"RefusedAfterAnError", false, kArray, true, kNothing, true, 8, 24, false, GL_INVALID_ENUM},
    // Another buffer held bound in the driver: the application's decides.
    {"PastTheElementBufferOfTheBoundObject", false, kElement, true, Held::otherVertexArray, false, 0, 64, false,
     GL_INVALID_VALUE},
    {"WithinTheElementBufferOfTheBoundObject", false, kElement, true, Held::otherVertexArray, false, 0, 24, true,
     GL_NO_ERROR},
    {"PastTheBufferAfterImmediateMode", false, kArray, true, Held::immediateMode, false, 0, 64, false,
     GL_INVALID_VALUE},
    {"PastTheBufferAfterANamedBufferCall", true, kArray, true, Held::namedBuffer, false, 0, 64, false,
     GL_INVALID_VALUE},
    {"WithinTheBufferAfterANamedBufferCall", false, kArray, true, Held::namedBuffer, false, 0, 24, true,
     GL_NO_ERROR},
};

INSTANTIATE_TEST_SUITE_P(Ranges, BufferRangeLinesOnMesa, ::testing::ValuesIn(kRanges),
                         [](const ::testing::TestParamInfo<Range>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
