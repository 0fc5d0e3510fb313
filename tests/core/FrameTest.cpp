// The frame counter: which call marks frames, the time line, the colour
// checksum read through the context's chain, and the exit at the limit.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include <zorvel/zgl.h>
#include <zorvel/zorvel.h>

#include "FakeES2.h"
#include "LogTestSupport.h"
#include "core/frame.h"
#include "core/thread.h"
#include "log/config.h"

#if defined(__SANITIZE_ADDRESS__)
// A request too large for the sanitizer's allocator gets a null, as the
// checksum's nothrow allocation expects of any allocator, instead of
// stopping the process: a viewport too large to read is tested sanitized too.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

namespace Zorvel {
namespace {

using namespace TestSupport;

// The RFC 1321 test message of 80 digits, read back as 5 x 4 RGBA pixels.
const char kRfcMessage[] = "12345678901234567890123456789012345678901234567890123456789012345678901234567890";

GLint viewport[4];
struct ReadPixels {
  GLint x, y;
  GLsizei width, height;
  GLenum format, type;
  int calls;
} readPixels;

void fakeGetIntegerv(GLenum name, GLint* data) {
  recordCall("glGetIntegerv");
  if (name == GL_VIEWPORT) std::memcpy(data, viewport, sizeof viewport);
}

// The status of the framebuffers bound for drawing (GL_FRAMEBUFFER too) and
// for reading.
GLenum drawStatus = GL_FRAMEBUFFER_COMPLETE, readStatus = GL_FRAMEBUFFER_COMPLETE;

GLenum fakeCheckFramebufferStatus(GLenum target) {
  recordCall("glCheckFramebufferStatus");
  return target == GL_READ_FRAMEBUFFER ? readStatus : drawStatus;
}

void fakeReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels) {
  recordCall("glReadPixels");
  readPixels = ReadPixels{x, y, width, height, format, type, readPixels.calls + 1};
  const std::size_t size = static_cast<std::size_t>(width) * height * 4;
  for (std::size_t i = 0; i < size; ++i) static_cast<unsigned char*>(pixels)[i] = kRfcMessage[i % 80];
}

struct FrameFixture : ::testing::Test {
  FrameFixture() {
    fake.es2.glGetIntegerv = &fakeGetIntegerv;
    fake.es2.glReadPixels = &fakeReadPixels;
    fake.es2.glCheckFramebufferStatus = &fakeCheckFramebufferStatus;
    drawStatus = readStatus = GL_FRAMEBUFFER_COMPLETE;
    const GLint rfcViewport[4] = {3, 2, 5, 4};
    std::memcpy(viewport, rfcViewport, sizeof viewport);
    readPixels = ReadPixels();
    // The frame hook runs for the current context: its layers read it.
    Thread::SetCurrentContext(&context);
  }
  ~FrameFixture() { Thread::SetCurrentContext(nullptr); }
  SettingsSnapshot settings;
  ScopedFakeDriver fake;
  ZorvelContext context;
  Frame frame;
};

TEST_F(FrameFixture, TheFirstHookChosenMarksTheFrames) {
  frame.zglFinish(context);
  EXPECT_EQ(frame.marker(), Frame::finish);
  EXPECT_EQ(frame.count(), 1u);
  frame.zglFrameTerminatorGREMEDY(context);
  EXPECT_EQ(frame.count(), 1u);
  frame.zglFinish(context);
  EXPECT_EQ(frame.count(), 2u);

  Frame other;
  other.zglFrameTerminatorGREMEDY(context);
  other.zglFrameTerminatorGREMEDY(context);
  other.zglFinish(context);
  EXPECT_EQ(other.marker(), Frame::frameTerminator);
  EXPECT_EQ(other.count(), 2u);
}

TEST_F(FrameFixture, LogsEachFramesTime) {
  Logging::frameTime = true;
  LogSession session;
  frame.zglFinish(context);
  frame.zglFinish(context);
  // "Frame N <milliseconds> msec, <frames per second> FPS."
  const std::vector<std::string> lines = splitLines(session.text());
  ASSERT_EQ(lines.size(), 2u) << session.text();
  for (unsigned n = 1; n <= 2; ++n) {
    std::istringstream line(lines[n - 1]);
    std::string label, bar, frameWord, msec, perSecond, fps;
    unsigned number = 0;
    unsigned long long milliseconds = 0;
    line >> label >> bar >> frameWord >> number >> milliseconds >> msec >> perSecond >> fps;
    EXPECT_EQ(label + bar + frameWord, "info|Frame") << lines[n - 1];
    EXPECT_EQ(number, n);
    EXPECT_EQ(msec, "msec,");
    EXPECT_GT(std::strtod(perSecond.c_str(), nullptr), 0.0) << lines[n - 1];  // "inf" for a frame of 0 us
    EXPECT_EQ(fps, "FPS.") << lines[n - 1];
  }
  EXPECT_TRUE(TestSupport::callLog().empty());  // no checksum asked for: no GL call
}

TEST_F(FrameFixture, NoTimeLineWithInfoOff) {
  Logging::frameTime = true;
  Logging::enableInfo = false;
  LogSession session;
  frame.zglFinish(context);
  EXPECT_EQ(session.text(), "");
}

struct ChecksumCase {
  const char* what;
  std::uint8_t mask;
  const char* md5;  // computed with another MD5 implementation
};

// Failures name the case.
void PrintTo(const ChecksumCase& c, std::ostream* out) { *out << c.what; }

class Checksum : public FrameFixture, public ::testing::WithParamInterface<ChecksumCase> {};

TEST_P(Checksum, IsTheMd5OfTheMaskedViewportPixels) {
  const ChecksumCase& c = GetParam();
  Config::frameMd5Color = true;
  Config::frameMd5ColorMask = c.mask;
  LogSession session;
  frame.capture(context, false);
  EXPECT_EQ(session.text(), std::string("info     | Color md5sum ") + c.md5 + "\n") << c.what;
  // The rectangle starts at the window origin whatever the viewport's x and y.
  EXPECT_EQ(readPixels.calls, 1);
  EXPECT_EQ(readPixels.x, 0);
  EXPECT_EQ(readPixels.y, 0);
  EXPECT_EQ(readPixels.width, 5);
  EXPECT_EQ(readPixels.height, 4);
  EXPECT_EQ(readPixels.format, static_cast<GLenum>(GL_RGBA));
  EXPECT_EQ(readPixels.type, static_cast<GLenum>(GL_UNSIGNED_BYTE));
  EXPECT_EQ(frame.count(), 0u);  // a capture without the end flag counts nothing
}

const ChecksumCase checksumCases[] = {
    {"all bits", 0xFF, "57edf4a22be3c955ac49da2e2107b67a"},
    {"no bits: an all-zero buffer", 0x00, "bbf7c6077962a7c28114dbd10be947cd"},
    {"the low nibbles", 0x0F, "0ba8dda0e0f6f0fa91cb0a4f2f11ef5e"},
};

INSTANTIATE_TEST_SUITE_P(Masks, Checksum, ::testing::ValuesIn(checksumCases));

TEST(Md5, MatchesTheRfcTestSuite) {
  struct Case {
    const char* text;
    const char* md5;
  } cases[] = {{"", "d41d8cd98f00b204e9800998ecf8427e"},
               {"abc", "900150983cd24fb0d6963f7d28e17f72"},
               {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"}};
  for (const Case& c : cases)
    EXPECT_EQ(md5Hex(reinterpret_cast<const unsigned char*>(c.text), std::strlen(c.text)), c.md5) << c.text;
}

struct SwitchCase {
  const char* what;
  Flag* setting;
  std::vector<std::string> calls;
};

TEST_F(FrameFixture, EachSwitchReadsOnlyWhatItNeeds) {
  const SwitchCase cases[] = {
      // The viewport, the framebuffer's status, then the pack state the
      // read-back sets to GL's default meanwhile.
      {"save colour reads the pixels",
       &Config::frameSaveColor,
       {"glGetIntegerv", "glCheckFramebufferStatus", "glGetIntegerv", "glGetIntegerv", "glGetIntegerv",
        "glGetIntegerv", "glReadPixels"}},
      {"stencil checksum asks for the viewport", &Config::frameMd5Stencil, {"glGetIntegerv"}},
      {"depth checksum asks for the viewport", &Config::frameMd5Depth, {"glGetIntegerv"}},
      {"save stencil asks for the viewport", &Config::frameSaveStencil, {"glGetIntegerv"}},
      {"save depth asks for the viewport", &Config::frameSaveDepth, {"glGetIntegerv"}},
  };
  LogSession session;
  for (const SwitchCase& c : cases) {
    TestSupport::callLog().clear();
    *c.setting = true;
    frame.capture(context, true);
    *c.setting = false;
    EXPECT_EQ(TestSupport::callLog(), c.calls) << c.what;
  }
  EXPECT_EQ(session.text(), "");
}

// An ES 2.0 driver without GL_NV_pack_subimage: no pack row length nor
// skips, whose queries and settings it refuses with GL_INVALID_ENUM.
GLenum es2DriverError = GL_NO_ERROR;

void refuse() {
  if (es2DriverError == GL_NO_ERROR) es2DriverError = GL_INVALID_ENUM;
}

bool lackedPackState(GLenum pname) {
  return pname == GL_PACK_ROW_LENGTH || pname == GL_PACK_SKIP_ROWS || pname == GL_PACK_SKIP_PIXELS;
}

void es2GetIntegerv(GLenum name, GLint* data) {
  recordCall("glGetIntegerv");
  if (name == GL_VIEWPORT) std::memcpy(data, viewport, sizeof viewport);
  if (name == GL_PACK_ALIGNMENT) *data = 4;
  if (lackedPackState(name)) refuse();
}

void es2PixelStorei(GLenum pname, GLint) {
  recordCall("glPixelStorei");
  if (lackedPackState(pname)) refuse();
}

GLenum es2GetError() {
  const GLenum error = es2DriverError;
  es2DriverError = GL_NO_ERROR;
  return error;
}

const GLubyte* es2String(GLenum name) {
  return reinterpret_cast<const GLubyte*>(name == GL_VERSION ? "OpenGL ES 2.0 fake"
                                          : name == GL_EXTENSIONS ? "GL_OES_rgb8_rgba8"
                                                                  : "fake");
}

// With the emulation layer off nothing but the driver answers the pack
// state: the checksum of a frame keeps to the alignment there, and leaves
// the application no error.
TEST(FrameOfAnES2Driver, ChecksumsWithoutThePackStateTheDriverLacks) {
  SettingsSnapshot settings;
  ScopedFakeDriver fake;
  fake.es2.glGetString = &es2String;
  fake.es2.glGetIntegerv = &es2GetIntegerv;
  fake.es2.glPixelStorei = &es2PixelStorei;
  fake.es2.glGetError = &es2GetError;
  fake.es2.glReadPixels = &fakeReadPixels;
  fake.es2.glCheckFramebufferStatus = &fakeCheckFramebufferStatus;
  drawStatus = readStatus = GL_FRAMEBUFFER_COMPLETE;
  const GLint rfcViewport[4] = {3, 2, 5, 4};
  std::memcpy(viewport, rfcViewport, sizeof viewport);
  readPixels = ReadPixels();
  es2DriverError = GL_NO_ERROR;
  LogSession session;
  Logging::enableInfo = true;
  Config::enableEmulation = false;
  Config::frameMd5Color = true;
  int handle = 0;
  ZorvelMakeCurrent(&handle);
  ASSERT_NE(Thread::CurrentContext(), nullptr);
  zglFinish();
  EXPECT_EQ(readPixels.calls, 1);
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
  std::vector<std::string> checksums;
  for (const std::string& line : splitLines(session.text()))
    if (line.find("Color md5sum") != std::string::npos) checksums.push_back(line);
  EXPECT_EQ(checksums, std::vector<std::string>{"info     | Color md5sum 57edf4a22be3c955ac49da2e2107b67a"});
  ZorvelMakeCurrent(nullptr);
  ZorvelDestroyContext(&handle);
}

struct FramebufferCase {
  const char* what;
  bool readApart;  // the driver binds a framebuffer for reading apart
  GLenum draw, read;
  const char* line;  // the checksum line
};

// The read-back reads only a complete framebuffer, the one glReadPixels
// reads: where the driver binds one for reading apart, that one.
TEST_F(FrameFixture, ReadsOnlyACompleteFramebufferTheReadBackReads) {
  const char* const digest = "info     | Color md5sum 57edf4a22be3c955ac49da2e2107b67a\n";
  const FramebufferCase cases[] = {
      {"one framebuffer, not complete", false, GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT, GL_FRAMEBUFFER_COMPLETE,
       "info     | Color md5sum none: the framebuffer read is not complete (status 0x00008cd7)\n"},
      {"a complete one to draw, to read one not complete", true, GL_FRAMEBUFFER_COMPLETE,
       GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT,
       "info     | Color md5sum none: the framebuffer read is not complete (status 0x00008cd6)\n"},
      {"a complete one to read, to draw one not complete", true, GL_FRAMEBUFFER_UNDEFINED, GL_FRAMEBUFFER_COMPLETE,
       digest},
      {"the window", false, GL_FRAMEBUFFER_COMPLETE, GL_FRAMEBUFFER_COMPLETE, digest},
  };
  Config::frameMd5Color = true;
  for (const FramebufferCase& c : cases) {
    Frame::DriverPacking driver;
    driver.readFramebuffer = c.readApart;
    Frame checked(driver);
    drawStatus = c.draw;
    readStatus = c.read;
    readPixels = ReadPixels();
    LogSession session;
    checked.capture(context, true);
    EXPECT_EQ(session.text(), c.line) << c.what;
    EXPECT_EQ(readPixels.calls, c.line == digest ? 1 : 0) << c.what;
  }
}

TEST_F(FrameFixture, AnEmptyViewportReadsNoPixels) {
  Config::frameMd5Color = true;
  viewport[2] = 0;
  LogSession session;
  frame.capture(context, true);
  EXPECT_EQ(TestSupport::callLog(), std::vector<std::string>{"glGetIntegerv"});
  EXPECT_EQ(session.text(), "");
}

// A size computed in 32 bits would wrap to a few bytes here, and the read
// would write far past them; computed in 64 bits it cannot be allocated.
TEST_F(FrameFixture, AViewportTooLargeToReadIsReportedNotRead) {
  Config::frameMd5Color = true;
  viewport[2] = viewport[3] = 0x7FFFFFFF;
  LogSession session;
  frame.capture(context, true);
  EXPECT_EQ(TestSupport::callLog(), std::vector<std::string>{"glGetIntegerv"});
  EXPECT_EQ(session.text(),
            "warning  | Zorvel could not allocate 18446744056529682436 bytes for the frame checksum\n");
}

TEST_F(FrameFixture, LogsTheContextAtTheInternalLevel) {
  Logging::enableInternal = true;
  LogSession session;
  frame.capture(context, false);
  char address[32];
  std::snprintf(address, sizeof address, "%016lx", reinterpret_cast<unsigned long>(&context));
  EXPECT_EQ(session.text(), std::string("internal | Zorvel::Frame::capture context= ") + address + "\n");
  Logging::pointers = false;
  frame.capture(context, false);
  EXPECT_EQ(splitLines(session.text()).size(), 1u);
}

using FrameDeathTest = FrameFixture;

TEST_F(FrameDeathTest, ExitsWithZeroAtTheLimit) {
  Config::frameLimit = 2;
  frame.zglFinish(context);  // frame 1
  EXPECT_EXIT(frame.zglFinish(context), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(frame.count(), 1u);  // the parent went on

  Config::frameLimit = 0;
  for (int i = 0; i < 3; ++i) frame.zglFinish(context);
  Config::frameLimit = -1;
  frame.zglFinish(context);
  EXPECT_EQ(frame.count(), 5u);
}

}  // namespace
}  // namespace Zorvel
