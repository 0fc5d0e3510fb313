// The entry points that do more than dispatch: debug messages and groups
// handed to the context's debug-group marker, the matrix push and pop of
// direct state access, the frame terminator and the extension count of
// glGetInteger64v.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <zorvel/zorvel.h>

#include "FakeES2.h"
#include "GuardedPages.h"
#include "LayerContext.h"
#include "core/context.h"
#include "core/frame.h"
#include "generated/entry_points.gen.h"
#include "info/context_info.h"
#include "info/emu_info.h"
#include "log/config.h"
#include "log/logging.h"
#include "log/marker.h"

namespace Zorvel {
namespace {

// A context of the layer on the recording fake driver, current on this
// thread, with application, driver and internal logging on.
class EntryMarkers : public TestSupport::LayerContext {
 protected:
  void SetUp() override {
    TestSupport::LayerContext::SetUp();
    ASSERT_TRUE(ctx->marker);
    Logging::enableApp = true;
    Logging::enableDriver = true;
    Logging::enableInternal = true;
    Logging::enableWarning = false;  // the fake driver lacks these functions
    Logging::pointers = false;
  }
};

std::string app(const std::string& text, unsigned indent = 0) { return "app      | " + std::string(indent, ' ') + text + "\n"; }
std::string driver(const std::string& text, unsigned indent = 0) {
  return "driver   | " + std::string(indent, ' ') + text + "\n";
}
std::string event(const std::string& text, unsigned indent = 0) {
  return "internal | " + std::string(indent, ' ') + "Zorvel::Marker::InsertEventMarker marker=" + text + "\n";
}

TEST_F(EntryMarkers, DebugMessagesBecomeEventMarkersBeforeAnyLayerSeesThem) {
  zglDebugMessageInsertAMD(GL_DEBUG_CATEGORY_OTHER_AMD, GL_DEBUG_SEVERITY_LOW_AMD, 7, 3, "abcdef");
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            app("glDebugMessageInsertAMD (GL_DEBUG_CATEGORY_OTHER_AMD, GL_DEBUG_SEVERITY_LOW, 7, 3, \"abc\")"),
                            event("abc"),
                            driver("glDebugMessageInsertAMD (GL_DEBUG_CATEGORY_OTHER_AMD, GL_DEBUG_SEVERITY_LOW, 7, 3, \"abc\")"),
                        }));
  zglDebugMessageInsertARB(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 1, GL_DEBUG_SEVERITY_LOW, -1, "whole");
  EXPECT_EQ(messages()[1], event("whole"));
  zglDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 1, GL_DEBUG_SEVERITY_LOW, -1, "khr");
  EXPECT_EQ(messages()[1], event("khr"));
  zglInsertEventMarkerEXT(-5, "ext");
  EXPECT_EQ(messages()[1], event("ext"));
  zglStringMarkerGREMEDY(4, "gremedy");
  EXPECT_EQ(messages(), (std::vector<std::string>{app("glStringMarkerGREMEDY (4, )"), event("grem"),
                                                  driver("glStringMarkerGREMEDY (4, )")}));
}

// GL refuses a KHR (or ARB) message of a length at or past the limit, and
// one it measures past it: no marker is made of it.
TEST_F(EntryMarkers, TheLengthBoundsTheMarkerAsEachExtensionSays) {
  ctx->emuInfo->maxDebugMessageLength = 8;
  struct Case {
    int length;
    const char* text;
    const char* ext;  // what the EXT, GREMEDY and AMD calls record
    const char* khr;  // what the KHR and ARB calls record, null for none
  } cases[] = {
      {-1, "0123456789", "0123456789", nullptr}, {-1, "0123456", "0123456", "0123456"},
      {0, "0123456789", "0123456789", ""},       {7, "0123456789", "0123456", "0123456"},
      {8, "0123456789", "", nullptr},            {9, "0123456789", "", nullptr},
  };
  Logging::enableApp = false;
  Logging::enableDriver = false;
  for (const Case& c : cases) {
    zglInsertEventMarkerEXT(c.length, c.text);
    zglDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 1, GL_DEBUG_SEVERITY_LOW, c.length, c.text);
    zglDebugMessageInsertARB(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 1, GL_DEBUG_SEVERITY_LOW, c.length,
                             c.text);
    std::vector<std::string> expected{event(c.ext)};
    if (c.khr) expected.insert(expected.end(), 2, event(c.khr));
    EXPECT_EQ(messages(), expected) << c.length << " " << c.text;
  }
  // A null text records nothing, and the call still goes on.
  zglInsertEventMarkerEXT(3, nullptr);
  EXPECT_EQ(messages(), std::vector<std::string>{event("")});
}

// AMD messages GL refuses by their enums or their length (Mesa has no AMD
// form to compare with; the other forms are compared on Mesa): GL reads
// none of the text, which ends at an unreadable page here, no marker is
// made and the lines show no character.
TEST_F(EntryMarkers, AMDMessagesGLRefusesMakeNoMarkerAndReadNothing) {
  TestSupport::GuardedPages page;
  const GLchar* text = page.text("abcdefgh");
  const struct {
    const char* name;
    GLenum category, severity;
    GLsizei length;
  } cases[] = {
      {"an unknown category", 0xBEEF, GL_DEBUG_SEVERITY_LOW_AMD, 100},
      {"a severity of KHR's", GL_DEBUG_CATEGORY_OTHER_AMD, GL_DEBUG_SEVERITY_NOTIFICATION, 100},
      {"a length at the limit", GL_DEBUG_CATEGORY_OTHER_AMD, GL_DEBUG_SEVERITY_LOW_AMD,
       GLsizei(ctx->emuInfo->maxDebugMessageLength)},
  };
  for (bool logged : {false, true}) {
    Logging::enableApp = logged;
    Logging::enableDriver = logged;
    Logging::enableInternal = logged;
    for (const auto& c : cases) {
      zglDebugMessageInsertAMD(c.category, c.severity, 1, c.length, text);
      const std::vector<std::string> lines = messages();
      EXPECT_EQ(lines.size(), logged ? 2u : 0u) << c.name;
      for (const std::string& line : lines) EXPECT_NE(line.find(", \"\")"), std::string::npos) << c.name << ": " << line;
    }
  }
}

TEST_F(EntryMarkers, GroupsAndMatrixPushesIndentTheLinesBetweenThem) {
  Logging::enableInternal = false;
  const size_t before = TestSupport::callLog().size();
  zglPushDebugGroup(GL_DEBUG_SOURCE_APPLICATION, 1, -1, "frame");
  zglClear(GL_COLOR_BUFFER_BIT);
  zglMatrixPushEXT(GL_MODELVIEW);
  zglLoadIdentity();
  zglMatrixLoadIdentityEXT(GL_MODELVIEW);
  zglMatrixPopEXT(GL_MODELVIEW);
  zglPopDebugGroup();
  zglClear(GL_DEPTH_BUFFER_BIT);
  std::vector<std::string> appLines;
  for (const std::string& m : messages())
    if (m.rfind("app", 0) == 0 || m.find("glClear") != std::string::npos) appLines.push_back(m);
  EXPECT_EQ(appLines, (std::vector<std::string>{
                          app("glPushDebugGroup (GL_DEBUG_SOURCE_APPLICATION, 1, -1, \"frame\")"),
                          app("glClear (GL_COLOR_BUFFER_BIT)", 2),
                          driver("glClear (GL_COLOR_BUFFER_BIT)", 2),
                          app("glMatrixPushEXT (GL_MODELVIEW)", 2),
                          app("glLoadIdentity ()", 4),
                          app("glMatrixLoadIdentityEXT (GL_MODELVIEW)", 4),
                          app("glMatrixPopEXT (GL_MODELVIEW)", 2),
                          app("glPopDebugGroup ()"),
                          app("glClear (GL_DEPTH_BUFFER_BIT)"),
                          driver("glClear (GL_DEPTH_BUFFER_BIT)"),
                      }));
  EXPECT_EQ(ctx->pushMatrixDepth, 0u);
  EXPECT_EQ(ctx->marker->indent(), 0u);
  EXPECT_GT(TestSupport::callLog().size(), before);
  // The two interfaces share one counter; an unmatched pop wraps it.
  zglMatrixPushEXT(GL_PROJECTION);
  zglPopMatrix();
  EXPECT_EQ(ctx->pushMatrixDepth, 0u);
  zglMatrixPopEXT(GL_PROJECTION);
  EXPECT_EQ(ctx->pushMatrixDepth, 4294967295u);
  zglPushMatrix();
  EXPECT_EQ(ctx->pushMatrixDepth, 0u);
}

TEST_F(EntryMarkers, APopWithNoOpenGroupClosesNothingAndGoesOn) {
  Logging::enableInternal = false;
  zglPopDebugGroup();
  zglPopGroupMarkerEXT();
  EXPECT_EQ(ctx->marker->indent(), 0u);
  EXPECT_EQ(messages(), (std::vector<std::string>{app("glPopDebugGroup ()"), driver("glPopDebugGroup ()"),
                                                  app("glPopGroupMarkerEXT ()"), driver("glPopGroupMarkerEXT ()")}));
  zglPushGroupMarkerEXT(0, "ext group");
  EXPECT_EQ(ctx->marker->indent(), 2u);
}

TEST_F(EntryMarkers, TheFrameTerminatorEndsAFrameAndReachesOnlyADriverThatHasIt) {
  ASSERT_FALSE(ctx->contextInfo->gl_gremedy_frame_terminator);
  zglFrameTerminatorGREMEDY();
  EXPECT_EQ(ctx->frame->count(), 1u);
  EXPECT_EQ(ctx->frame->marker(), Frame::frameTerminator);
  EXPECT_EQ(messages(), std::vector<std::string>{app("glFrameTerminatorGREMEDY ()")});
  // The first frame hook chosen stays: glFinish ends no frame now.
  zglFinish();
  EXPECT_EQ(ctx->frame->count(), 1u);
  ctx->contextInfo->gl_gremedy_frame_terminator = true;
  zglFrameTerminatorGREMEDY();
  EXPECT_EQ(ctx->frame->count(), 2u);
  EXPECT_EQ(messages().back(), driver("glFrameTerminatorGREMEDY ()"));
}

// A process whose frame limit is 1 ends at its first frame terminator.
void runOneFrameWithTheFrameTerminator() {
  setenv("ZORVEL_FRAME_LIMIT", "1", 1);
  Config::Init();
  int handle = 0;
  ZorvelMakeCurrent(&handle);
  zglFrameTerminatorGREMEDY();
}

TEST(EntryFrameTerminator, EndsTheProcessAtTheFrameLimit) {
  TestSupport::ScopedFakeDriver fake;
  EXPECT_EXIT(runOneFrameWithTheFrameTerminator(), ::testing::ExitedWithCode(0), "");
}

TEST_F(EntryMarkers, TheExtensionCountOf64BitQueriesIsTheContexts) {
  GLint64 count = -1;
  zglGetInteger64v(GL_NUM_EXTENSIONS, &count);
  EXPECT_EQ(count, static_cast<GLint64>(ctx->extensionSet.size()));
  EXPECT_GT(count, 0);
  // Answered by the layer: no layer of the chain logs it.
  EXPECT_EQ(messages(), std::vector<std::string>{app("glGetInteger64v (GL_NUM_EXTENSIONS)")});
  zglGetInteger64v(GL_MAX_TEXTURE_SIZE, &count);
  EXPECT_EQ(messages().back(), driver("glGetInteger64v (GL_MAX_TEXTURE_SIZE, )"));
}

}  // namespace
}  // namespace Zorvel
