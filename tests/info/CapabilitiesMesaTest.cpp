// The driver and reported descriptions on Mesa's ES 2.0 context.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DriverLineCapture.h"
#include "EglFixture.h"
#include "core/context.h"
#include "info/context_info.h"
#include "info/emu_info.h"
#include "log/config.h"

namespace Zorvel {
namespace {

// Checks the driver description and the adjusted one built from it against a real EGL context,
// with the driver's own answers, asked directly through es2, as the expected values. The base
// fixture makes the EGL context first, SetUp adds a ZorvelContext, and each fixture test then
// fills its own ContextInfo from it. Tests that force the core profile flip a process-wide switch
// around init and put it back at once. The ES 3 fixture reuses all this but skips itself unless
// the driver reports an ES 3 version, and the two-context test makes its contexts itself.
class CapabilitiesOnMesa : public TestSupport::EglTest {
 protected:
  void SetUp() override {
    TestSupport::EglTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check a
    // ZorvelContext would be made with no usable EGL context.
    if (HasFatalFailure()) return;
    // Cleared before any description is made, so that the strings compared with the driver's do
    // not depend on the environment the tests are started from.
    for (const char* name : {"ZORVEL_GL_VENDOR", "ZORVEL_GL_RENDERER", "ZORVEL_GL_VERSION", "ZORVEL_GL_EXTENSIONS"})
      unsetenv(name);
    ctx = std::make_unique<ZorvelContext>();
  }
  void TearDown() override {
    // Released while the EGL context still exists, in the reverse of SetUp's order.
    ctx.reset();
    TestSupport::EglTest::TearDown();
  }

  std::string driverString(GLenum name) {
    // A null answer becomes an empty string, because building a std::string from a null pointer is
    // undefined.
    const GLubyte* text = es2->glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
  }
  GLint driverInteger(GLenum pname) {
    // GL leaves the value alone when it rejects a query, so -1 marks a failed one; cast to
    // uint32_t it is 4294967295, which fails a comparison with a sensible limit.
    GLint value = -1;
    es2->glGetIntegerv(pname, &value);
    return value;
  }

  std::unique_ptr<ZorvelContext> ctx;
};

TEST_F(CapabilitiesOnMesa, DescribesTheRealDriver) {
  ContextInfo info;
  info.init(*ctx);

  EXPECT_EQ(info.vendor, driverString(GL_VENDOR));
  EXPECT_EQ(info.renderer, driverString(GL_RENDERER));
  EXPECT_EQ(info.version, driverString(GL_VERSION));
  EXPECT_EQ(info.extensions, driverString(GL_EXTENSIONS));
  EXPECT_FALSE(info.vendor.empty());
  // The 14 characters include the blank after 2.0, so the text must go on after the version
  // number.
  EXPECT_EQ(info.version.compare(0, 14, "OpenGL ES 2.0 "), 0) << info.version;
  EXPECT_TRUE(info.es2);
  EXPECT_FALSE(info.compat || info.core || info.es1);
  EXPECT_EQ(info.esVersionMajor, 2);
  EXPECT_EQ(info.esVersionMinor, 0);
  // Zero, not the -1 of a fresh record: init ran and found no desktop version.
  EXPECT_EQ(info.glVersionMajor, 0);
  EXPECT_FALSE(info.gl_version_1_0);

  // Names the driver table can serve stay; those with other commands go.
  std::set<std::string> reported;
  std::istringstream names(info.extensions);
  for (std::string name; names >> name;) reported.insert(name);
  EXPECT_TRUE(reported.count("GL_OES_element_index_uint"));
  EXPECT_TRUE(info.extensionSet.count("GL_OES_element_index_uint"));
  EXPECT_TRUE(info.gl_oes_element_index_uint);
  for (const char* name : {"GL_OES_vertex_array_object", "GL_OES_mapbuffer", "GL_OES_texture_3D",
                           "GL_OES_get_program_binary", "GL_EXT_draw_buffers", "GL_KHR_debug"}) {
    EXPECT_EQ(info.extensionSet.count(name), 0u) << name;
    EXPECT_FALSE(info.getExtension(name)) << name;
  }
  EXPECT_FALSE(info.gl_oes_vertex_array_object);
  // Both sides are sets, so a name the driver lists twice counts once; filtering may only take
  // names away.
  EXPECT_LE(info.extensionSet.size(), reported.size());

  EXPECT_EQ(info.maxVertexAttribs, static_cast<std::uint32_t>(driverInteger(GL_MAX_VERTEX_ATTRIBS)));
  EXPECT_EQ(info.maxVertexAttribs, 16u);
  EXPECT_EQ(info.maxCombinedTextureImageUnits,
            static_cast<std::uint32_t>(driverInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS)));
  EXPECT_EQ(info.maxVaryings, static_cast<std::uint32_t>(driverInteger(GL_MAX_VARYING_VECTORS)));
  EXPECT_GT(info.maxCombinedTextureImageUnits, 0u);
  EXPECT_GT(info.maxVaryings, 0u);
  // ES 2.0 has no such limit, so it is not asked for and keeps its start value of 0.
  EXPECT_EQ(info.maxAttribStackDepth, 0u);
  EXPECT_EQ(info.maxTextureUnits, 0u);
  EXPECT_EQ(info.maxDebugMessageLength, 1024u);
  EXPECT_EQ(info.quadsFollowProvokingVertex, GL_FALSE);

  // The queries asked only what ES 2.0 knows: nothing is left pending.
  EXPECT_EQ(es2->glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(CapabilitiesOnMesa, ReportsTheAdjustedDescription) {
  ContextInfo info;
  info.init(*ctx);
  EmuInfo reported;
  reported.init(info);

  EXPECT_EQ(reported.vendor, info.vendor);
  EXPECT_EQ(reported.renderer, info.renderer);
  EXPECT_EQ(reported.version, info.version);
  // Checked in one direction only, since the reported set also holds names the driver does not
  // have, such as those below.
  for (const std::string& name : info.extensionSet) EXPECT_TRUE(reported.extensionSet.count(name)) << name;
  for (const char* own : {"GL_ZORVEL_log", "GL_ZORVEL_enable", "GL_EXT_debug_marker", "GL_GREMEDY_frame_terminator"})
    EXPECT_TRUE(reported.extensionSet.count(own)) << own;
  EXPECT_EQ(reported.extensionSet.count("GL_OES_vertex_array_object"), 0u);
  // The reported count is the driver's, capped at 16: 8 would stay 8, and 32 would become 16.
  EXPECT_EQ(reported.maxVertexAttribs, info.maxVertexAttribs < 16 ? info.maxVertexAttribs : 16u);
  EXPECT_EQ(reported.maxCombinedTextureImageUnits, info.maxCombinedTextureImageUnits);
  EXPECT_EQ(reported.maxDebugMessageLength, 1024u);

  EXPECT_TRUE(reported.getExtension(info, "GL_OES_element_index_uint"));
  EXPECT_TRUE(reported.isSupported(info, "GL_ZORVEL_log GL_OES_element_index_uint"));
  // The list is supported only as a whole: the first name is, the second is not, so the answer is
  // false.
  EXPECT_FALSE(reported.isSupported(info, "GL_ZORVEL_log GL_OES_vertex_array_object"));
}

TEST_F(CapabilitiesOnMesa, ForcedCoreProfileKeepsTheDriverUsable) {
  Config::forceCoreProfile = true;
  ContextInfo info;
  info.init(*ctx);
  // Put back before the first expectation, so the switch covers init alone and later tests start
  // without it.
  Config::forceCoreProfile = false;
  EXPECT_TRUE(info.core);
  EXPECT_FALSE(info.es2);
  EXPECT_TRUE(info.coreForcedOnES);
  // The names come from the extension text, without GL_NUM_EXTENSIONS,
  // which ES 2.0 rejects: no error is left.
  EXPECT_EQ(info.extensions, driverString(GL_EXTENSIONS));
  EXPECT_TRUE(info.gl_oes_element_index_uint);
  EXPECT_EQ(es2->glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
}  // namespace Zorvel

namespace Zorvel {
namespace {

// A program that draws its desktop reference first initialises EGL for it:
// the ES context made after it is strict ES 2.0 all the same.
TEST(DriverVersionOnMesa, AnES2ContextMadeAfterADesktopOneIsES2) {
  Platform::EGLTarget desktop, es;
  ASSERT_TRUE(Platform::createHeadless(desktop, 8, 8, Platform::Api::DesktopGL));
  Platform::destroy(desktop);
  ASSERT_TRUE(Platform::createHeadless(es, 8, 8));
  const GLubyte* version = TestSupport::realES2()->glGetString(GL_VERSION);
  // Must be fatal, because the next line builds a std::string from this pointer.
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(version)).compare(0, 14, "OpenGL ES 2.0 "), 0) << version;
  Platform::destroy(es);
}

// Run by its own test entry with Mesa's ES 3.2 context; skipped otherwise.
class CapabilitiesOnMesaES3 : public CapabilitiesOnMesa {
 protected:
  void SetUp() override {
    // Runs first because driverString needs the es2 table and a current context.
    CapabilitiesOnMesa::SetUp();
    if (HasFatalFailure()) return;
    // Twelve characters end just after the dot, so 3.0, 3.1 and 3.2 all run, while 2.0 is skipped.
    if (driverString(GL_VERSION).compare(0, 12, "OpenGL ES 3.") != 0)
      GTEST_SKIP() << "needs MESA_GLES_VERSION_OVERRIDE=3.2, driver reports " << driverString(GL_VERSION);
  }
};

TEST_F(CapabilitiesOnMesaES3, CountsAsAnES2Driver) {
  ContextInfo info;
  const bool once = Logging::once;
  // Off while the messages are captured, so an equal warning given earlier in the process cannot
  // suppress this one.
  Logging::once = false;
  {
    TestSupport::LogCapture capture;
    info.init(*ctx);
    // The entry runs with the version override in its environment, which
    // the advice names.
    const std::string told = "warning  | The driver reports " + driverString(GL_VERSION) +
                             ": Zorvel uses it as OpenGL ES 2.0 (MESA_GLES_VERSION_OVERRIDE=3.2 in the environment "
                             "asks Mesa for it, ZorvelForceES2() or not: unset it or set 2.0).\n";
    const std::vector<std::string> messages = capture.messages();
    // Counts the exact line instead of comparing the whole list, because init may log other
    // messages beside it.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), told), 1) << told;
  }
  Logging::once = once;
  EXPECT_TRUE(info.es2);
  EXPECT_FALSE(info.compat || info.core || info.es1);
  EXPECT_EQ(info.esVersionMajor, 2);
  EXPECT_EQ(info.esVersionMinor, 0);
  EXPECT_EQ(info.version, driverString(GL_VERSION));
  EXPECT_TRUE(info.gl_oes_element_index_uint);
  EXPECT_EQ(info.extensionSet.count("GL_OES_vertex_array_object"), 0u);
  EXPECT_EQ(es2->glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(CapabilitiesOnMesaES3, ForcedCoreProfileReadsTheExtensionText) {
  // Shows that this driver does answer the count, so reading the text below is a choice and not
  // the result of a rejected query; a rejection would give -1 and stop here.
  ASSERT_GT(driverInteger(GL_NUM_EXTENSIONS), 0);
  Config::forceCoreProfile = true;
  ContextInfo info;
  info.init(*ctx);
  Config::forceCoreProfile = false;
  EXPECT_TRUE(info.core);
  EXPECT_EQ(info.extensions, driverString(GL_EXTENSIONS));
  EXPECT_TRUE(info.gl_oes_element_index_uint);
  EXPECT_EQ(es2->glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
}  // namespace Zorvel
