// The driver description: its record, and its initialisation against a
// scripted fake driver.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DriverLineCapture.h"
#include "FakeES2.h"
#include "core/context.h"
#include "info/context_info.h"
#include "log/config.h"
#include "log/logging.h"

namespace Zorvel {
namespace {

// What the fake driver answers, and what it was asked.
struct DriverScript {
  // The start values describe a plain ES 2.0 driver without extensions. Assigning a fresh
  // DriverScript brings them back and also empties the records of what was asked.
  const char* vendor = "Fake Vendor";
  const char* renderer = "Fake Renderer";
  const char* version = "OpenGL ES 2.0 Fake 1.0";
  const char* extensions = "";
  // A null entry plays an index for which the driver returns no name.
  std::vector<const char*> indexedExtensions;  // glGetStringi, where a test installs it
  std::map<GLenum, GLint> integers;            // every other integer query is rejected
  GLboolean quadsFollowProvokingVertex = GL_FALSE;
  // Oldest first: scriptedGetError takes from the front, and rejected integer queries add at the
  // back.
  std::deque<GLenum> pendingErrors;

  // The queries are kept in the order they came, repeats included, so tests can check the sequence
  // as well as whether something was asked.
  std::vector<GLenum> integerQueries;
  std::vector<GLenum> booleanQueries;
  std::vector<GLenum> stringQueries;
  int getErrorCalls = 0;
  int getStringiCalls = 0;
};

// GL entry points are plain functions with no user pointer, so the scripted ones find their test's
// data here. It is set only between SetUp and TearDown, and calling one of them outside that span
// would dereference null.
DriverScript* script = nullptr;

// Null passes through as null, which lets a test script a driver that returns no string.
const GLubyte* text(const char* s) { return reinterpret_cast<const GLubyte*>(s); }

const GLubyte* scriptedGetString(GLenum name) {
  // Recorded before the switch, so names that have no answer are seen too; those give null but
  // queue no error.
  script->stringQueries.push_back(name);
  switch (name) {
    case GL_VENDOR: return text(script->vendor);
    case GL_RENDERER: return text(script->renderer);
    case GL_VERSION: return text(script->version);
    case GL_EXTENSIONS: return text(script->extensions);
  }
  return nullptr;
}

void scriptedGetIntegerv(GLenum pname, GLint* value) {
  script->integerQueries.push_back(pname);
  // Uses find because operator[] would insert a 0 for an unknown name and so turn a rejection into
  // an answer. A rejected query leaves *value untouched, as GL does, and queues GL_INVALID_ENUM;
  // that is how tests can see init's start values survive.
  auto answer = script->integers.find(pname);
  if (answer == script->integers.end())
    script->pendingErrors.push_back(GL_INVALID_ENUM);
  else
    *value = answer->second;
}

void scriptedGetBooleanv(GLenum pname, GLboolean* value) {
  // Answers whatever name is asked with the one scripted flag, so only the record shows which
  // query was made.
  script->booleanQueries.push_back(pname);
  *value = script->quadsFollowProvokingVertex;
}

GLenum scriptedGetError() {
  // Counts calls, not errors: a read that finds the queue empty counts as well.
  ++script->getErrorCalls;
  if (script->pendingErrors.empty()) return GL_NO_ERROR;
  GLenum error = script->pendingErrors.front();
  script->pendingErrors.pop_front();
  return error;
}

const GLubyte* scriptedGetStringi(GLenum, GLuint index) {
  // Counted before the range check, so calls with a null entry or an index past the end are
  // included.
  ++script->getStringiCalls;
  return index < script->indexedExtensions.size() ? text(script->indexedExtensions[index]) : nullptr;
}

// Sets a process-wide switch for the scope of a test.
class ScopedFlag {
 public:
  // The old value is copied in the initialiser list, before the body overwrites the flag.
  ScopedFlag(Flag& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
  // Runs on every way out of the scope, also when a failed ASSERT returns early, so the switch
  // does not leak into the next test or the next row of a table.
  ~ScopedFlag() { flag_ = saved_; }

 private:
  // Held by reference, so the flag must outlive this object; the process-wide switches do.
  Flag& flag_;
  bool saved_;
};

// Runs ContextInfo::init against the scripted functions. A test edits driver, calls describe, then
// checks both the resulting record and the questions noted in driver. SetUp runs anew for each
// test, so neither answers nor records carry over.
class ContextInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the functions are installed and the context is made, so that no scripted function
    // can run without its script.
    script = &driver;
    fake.es2.glGetString = &scriptedGetString;
    fake.es2.glGetIntegerv = &scriptedGetIntegerv;
    fake.es2.glGetBooleanv = &scriptedGetBooleanv;
    fake.es2.glGetError = &scriptedGetError;
    ctx = std::make_unique<ZorvelContext>();
  }
  // The members outlive this call and are destroyed with the fixture, ctx first, then fake, then
  // driver. Nothing run from then on may call a scripted function, as script is already null.
  void TearDown() override { script = nullptr; }

  // A desktop driver, whose driver layer has glGetStringi.
  void giveGetStringi() { ctx->dispatcher.driver.set<Slot::glGetStringi>(&scriptedGetStringi); }

  // Fills a new record each time, so a test can change the script and describe again without
  // values left from the round before.
  std::unique_ptr<ContextInfo> describe() {
    auto info = std::make_unique<ContextInfo>();
    info->init(*ctx);
    return info;
  }

  DriverScript driver;
  TestSupport::ScopedFakeDriver fake;
  std::unique_ptr<ZorvelContext> ctx;
};

// The set GL version flags, which must form a run from 1.0 up.
int versionFlagCount(const ContextInfo& i) {
  // Ordered from the lowest version to the highest, since the count below is the length of the
  // unbroken run from the start. With only 1.0, 1.1 and 1.3 set, the count is 2, and the flag at
  // index 3 is reported as set after a clear one. A new version flag needs a place here and a
  // change of both 18s.
  const bool flags[] = {i.gl_version_1_0, i.gl_version_1_1, i.gl_version_1_2, i.gl_version_1_3, i.gl_version_1_4,
                        i.gl_version_1_5, i.gl_version_2_0, i.gl_version_2_1, i.gl_version_3_0, i.gl_version_3_1,
                        i.gl_version_3_2, i.gl_version_3_3, i.gl_version_4_0, i.gl_version_4_1, i.gl_version_4_2,
                        i.gl_version_4_3, i.gl_version_4_4, i.gl_version_4_5};
  int count = 0;
  while (count < 18 && flags[count]) ++count;
  for (int rest = count; rest < 18; ++rest) EXPECT_FALSE(flags[rest]) << "flag " << rest << " after a clear one";
  return count;
}

bool asked(const std::vector<GLenum>& queries, GLenum pname) {
  for (GLenum q : queries)
    if (q == pname) return true;
  return false;
}

TEST(ContextInfoRecord, StartsEmptyAndUninitialised) {
  ContextInfo info;
  EXPECT_TRUE(info.vendor.empty() && info.renderer.empty() && info.version.empty() && info.extensions.empty());
  EXPECT_TRUE(info.extensionSet.empty());
  EXPECT_FALSE(info.compat || info.core || info.es1 || info.es2 || info.limitedProfile);
  // -1 tells a record that was never filled from one where init found no version of that family,
  // which gives 0.
  for (int v : {info.glVersionMajor, info.glVersionMinor, info.esVersionMajor, info.esVersionMinor, info.versionAMajor,
                info.versionAMinor, info.versionBMajor, info.versionBMinor, info.versionCMajor, info.versionCMinor})
    EXPECT_EQ(v, -1);
  EXPECT_EQ(versionFlagCount(info), 0);
  EXPECT_FALSE(info.version_b_1_0 || info.version_b_1_4 || info.version_c_1_0 || info.version_c_1_2);
  for (unsigned int i = 0; i < ZORVEL_KNOWN_EXTENSION_COUNT; ++i) EXPECT_FALSE(info.extensionFlag(i)) << i;
  for (std::uint32_t limit :
       {info.maxAttribStackDepth, info.maxClientAttribStackDepth, info.maxCombinedTextureImageUnits,
        info.maxDebugMessageLength, info.maxDrawBuffers, info.maxTextureCoords, info.maxTextureUnits,
        info.maxVertexAttribBindings, info.maxVertexAttribs, info.maxViewports, info.maxVaryings})
    EXPECT_EQ(limit, 0u);
  EXPECT_EQ(info.quadsFollowProvokingVertex, GL_FALSE);
  EXPECT_FALSE(info.getExtension("GL_3DFX_multisample"));
}

TEST(ContextInfoRecord, LooksUpFlagsByExactName) {
  ContextInfo info;
  // Only the flags are set here, not the names in extensionSet, so the lookups below can succeed
  // through the flags alone.
  info.gl_3dfx_multisample = true;
  info.gl_win_swap_hint = true;
  info.gl_zorvel_es1_0_compatibility = true;
  info.gl_rend_screen_coordinates = true;
  info.gl_arb_vertex_array_object = true;
  // In the set but without a flag of its own; the table below expects false for it, so
  // getExtension must not consult the set.
  info.extensionSet.insert("GL_MESA_not_known");
  // These are positions in the table of known extensions, so an entry added or removed ahead of
  // one of them shifts it and the number here has to follow.
  EXPECT_TRUE(info.extensionFlag(0));
  EXPECT_TRUE(info.extensionFlag(474));
  EXPECT_TRUE(info.extensionFlag(481));
  EXPECT_TRUE(info.extensionFlag(541));
  EXPECT_FALSE(info.extensionFlag(542));

  // The false rows try what a loose comparison would let through: other letter case, a trailing
  // blank, a name one letter short, a near neighbour, a name that is only in the set, and a null
  // pointer.
  const struct {
    const char* name;
    bool expected;
  } cases[] = {
      {"GL_3DFX_multisample", true},
      {"GL_WIN_swap_hint", true},
      {"GL_ZORVEL_ES1_0_compatibility", true},
      {"GL_REND_screen_coordinates", true},
      {"GL_ARB_vertex_array_object", true},
      {"gl_arb_vertex_array_object", false},
      {"GL_ARB_vertex_array_object ", false},
      {"GL_ARB_vertex_array_objec", false},
      {"", false},
      {"GL_ZORVEL_ES1_1_compatibility", false},
      {"GL_MESA_not_known", false},
      {nullptr, false},
  };
  for (const auto& c : cases) EXPECT_EQ(info.getExtension(c.name), c.expected) << (c.name ? c.name : "NULL");
}

TEST(ContextInfoRecord, StringSetFindMatchesWholeNames) {
  std::set<std::string> set;
  EXPECT_FALSE(ContextInfo::stringSetFind(set, "GL_A"));
  // The two names sort directly around GL_A, one a prefix of it and the other an extension of it,
  // so a lookup that stopped at the nearest entry or compared only prefixes would find a false
  // match.
  set = {"GL_AB", "GL_"};
  EXPECT_FALSE(ContextInfo::stringSetFind(set, "GL_A"));
  EXPECT_TRUE(ContextInfo::stringSetFind(set, "GL_AB"));
}

TEST(ContextInfoRecord, StartsWith) {
  EXPECT_TRUE(starts_with("OpenGL ES 2.0", "OpenGL ES "));
  EXPECT_TRUE(starts_with("anything", ""));
  // The text is one character shorter than the prefix, so a comparison over the common length
  // alone would wrongly say true.
  EXPECT_FALSE(starts_with("OpenGL ES", "OpenGL ES "));
  EXPECT_FALSE(starts_with("opengl es 2.0", "OpenGL ES "));
}

// One version text with the switches in force and the description expected from it. The version
// numbers are 0 where the text gives none for that family, and versionFlags is the length of the
// run versionFlagCount returns.
struct VersionCase {
  const char* version;
  bool forceCore;
  bool forceES2;
  GLint profileMask;  // -1: the driver rejects the query
  bool compat, core, es1, es2;
  int glMajor, glMinor, esMajor, esMinor;
  int versionFlags;
  // Whether init should have asked for the profile mask at all; of these rows, the desktop
  // versions from 3.2 up expect it and 3.1 does not.
  bool maskAsked;
};

TEST_F(ContextInfoTest, VersionTextsGiveProfileAndVersions) {
  // A minor version with no flag of its own counts as its major's .0: 2.2 gives 7 flags (1.0 to
  // 1.5 and 2.0), one fewer than 2.1, and 3.4 gives 9, up to 3.0. 4.6 is the exception and gets
  // all 18, up to 4.5. A mask that is rejected or 0 means compatibility. Forcing ES 2.0 keeps the
  // parsed desktop numbers but clears the flags.
  const VersionCase cases[] = {
      // version                             forced        mask  compat core  es1    es2    GL    ES  flags mask?
      {"OpenGL ES 2.0 Mesa 22.3.6", false, false, -1, false, false, false, true, 0, 0, 2, 0, 0, false},
      {"OpenGL ES-CM 1.1", false, false, -1, false, false, true, false, 0, 0, 1, 1, 0, false},
      {"OpenGL ES 1.1 vendor", false, false, -1, false, false, true, false, 0, 0, 1, 1, 0, false},
      {"OpenGL ES-CM 2.0", false, false, -1, false, false, false, true, 0, 0, 2, 0, 0, false},
      // ES 3 stays an ES 2 profile, at the version the driver table serves.
      {"OpenGL ES 3.2 Mesa 22.3.6", false, false, -1, false, false, false, true, 0, 0, 2, 0, 0, false},
      {"OpenGL ES 3.1", false, false, -1, false, false, false, true, 0, 0, 2, 0, 0, false},
      {"OpenGL ES 3.0 V@", false, false, -1, false, false, false, true, 0, 0, 2, 0, 0, false},
      {"OpenGL ES", false, false, -1, true, false, false, false, 0, 0, 0, 0, 0, false},
      {"OpenGL ES-CL 1.1", false, false, -1, true, false, false, false, 0, 0, 0, 0, 0, false},
      {"OpenGL ES abc", false, false, -1, false, false, false, true, 0, 0, 0, 0, 0, false},
      {"4.6.0 NVIDIA 535.54", false, false, 0x1, false, true, false, false, 4, 6, 0, 0, 18, true},
      {"4.6 (Compatibility Profile) Mesa 22.3.6", false, false, 0x2, true, false, false, false, 4, 6, 0, 0, 18, true},
      {"4.5", false, false, 0x1, false, true, false, false, 4, 5, 0, 0, 18, true},
      {"4.4", false, false, 0x2, true, false, false, false, 4, 4, 0, 0, 17, true},
      {"3.3", false, false, 0x1, false, true, false, false, 3, 3, 0, 0, 12, true},
      {"3.2", false, false, -1, true, false, false, false, 3, 2, 0, 0, 11, true},
      {"3.4", false, false, 0x0, true, false, false, false, 3, 4, 0, 0, 9, true},
      {"3.1 Mesa", false, false, -1, true, false, false, false, 3, 1, 0, 0, 10, false},
      {"2.2", false, false, -1, true, false, false, false, 2, 2, 0, 0, 7, false},
      {"2.1", false, false, -1, true, false, false, false, 2, 1, 0, 0, 8, false},
      {"1.5", false, false, -1, true, false, false, false, 1, 5, 0, 0, 6, false},
      {"1.0", false, false, -1, true, false, false, false, 1, 0, 0, 0, 1, false},
      {"", false, false, -1, true, false, false, false, 0, 0, 0, 0, 0, false},
      {nullptr, false, false, -1, true, false, false, false, 0, 0, 0, 0, 0, false},
      // Forcing changes the profile only; ES 2.0 wins over core.
      {"4.6.0", true, true, 0x1, false, false, false, true, 4, 6, 0, 0, 0, true},
      {"3.3", false, true, 0x2, false, false, false, true, 3, 3, 0, 0, 0, true},
      {"3.0", true, false, -1, false, true, false, false, 3, 0, 0, 0, 9, false},
      {"OpenGL ES 2.0 Mesa", true, false, -1, false, true, false, false, 0, 0, 2, 0, 0, false},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(c.version ? c.version : "(null)");
    // Assigned in place, so script still points at it; the previous row's answers and recorded
    // queries are gone, which the check of maskAsked relies on.
    driver = DriverScript();
    driver.version = c.version;
    // A row with -1 adds no answer, so scriptedGetIntegerv rejects the query.
    if (c.profileMask >= 0) driver.integers[GL_CONTEXT_PROFILE_MASK] = c.profileMask;
    // Made inside the loop, so each row's switches are back to their old values before the next
    // row sets its own.
    ScopedFlag core(Config::forceCoreProfile, c.forceCore);
    ScopedFlag es2(Config::forceES2Profile, c.forceES2);
    auto info = describe();
    EXPECT_EQ(info->version, c.version ? c.version : "");
    EXPECT_EQ(info->compat, c.compat);
    EXPECT_EQ(info->core, c.core);
    EXPECT_EQ(info->es1, c.es1);
    EXPECT_EQ(info->es2, c.es2);
    EXPECT_FALSE(info->limitedProfile);
    EXPECT_EQ(info->glVersionMajor, c.glMajor);
    EXPECT_EQ(info->glVersionMinor, c.glMinor);
    EXPECT_EQ(info->esVersionMajor, c.esMajor);
    EXPECT_EQ(info->esVersionMinor, c.esMinor);
    EXPECT_EQ(versionFlagCount(*info), c.versionFlags);
    EXPECT_EQ(asked(driver.integerQueries, GL_CONTEXT_PROFILE_MASK), c.maskAsked);
    // init leaves these other version numbers at their start value, whatever the driver's text.
    EXPECT_EQ(info->versionAMajor, -1);
    EXPECT_EQ(info->versionCMinor, -1);
  }
}

// A driver above ES 2.0 is used as ES 2.0 all the same, and the user is told
// which version it reports: Mesa gives ES 3.2 unless asked for ES 2.0.
TEST_F(ContextInfoTest, AnESDriverAbove2_0IsToldOnce) {
  const struct {
    const char* version;
    bool told;
  } cases[] = {
      {"OpenGL ES 3.2 Mesa 22.3.6", true}, {"OpenGL ES 3.0 V@", true},     {"OpenGL ES 2.0 Mesa 22.3.6", false},
      {"OpenGL ES-CM 1.1", false},          {"4.6 (Compatibility Profile) Mesa", false}, {"", false},
  };
  // Repeated messages must come through, or a warning given before by another test in this process
  // could be dropped here.
  ScopedFlag everyTime(Logging::once, false);
  ScopedFlag warnings(Logging::enableWarning, true);
  ScopedFlag info(Logging::enableInfo, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    driver = DriverScript();
    driver.version = c.version;
    // Made anew for each row, so a row sees only the messages of its own describe call.
    TestSupport::LogCapture capture;
    describe();
    std::vector<std::string> versionLines;  // the scripted driver's rejected queries warn too
    for (const std::string& message : capture.messages())
      if (message.find("The driver reports") != std::string::npos) versionLines.push_back(message);
    // The wording for a process without MESA_GLES_VERSION_OVERRIDE in its environment; with it set
    // the advice names that variable instead, as the test on Mesa's ES 3 context expects.
    // Comparing whole vectors also shows that the line comes exactly once.
    const std::vector<std::string> told = {std::string("warning  | The driver reports ") + c.version +
                                           ": Zorvel uses it as OpenGL ES 2.0 (ZorvelForceES2() before eglInitialize "
                                           "asks Mesa for ES 2.0).\n"};
    EXPECT_EQ(versionLines, c.told ? told : std::vector<std::string>());
  }
}

TEST_F(ContextInfoTest, ExtensionTextSplitsAtBlanksOnly) {
  // Holds a double blank, a repeated name, a trailing blank and a tab within a name. The five
  // pieces give four names: the repeat collapses, the extra blanks give no empty name, and the tab
  // stays part of its name.
  driver.extensions = "GL_OES_element_index_uint  GL_EXT_texture_format_BGRA8888 GL_OES_element_index_uint "
                      "gl_oes_depth_texture GL_MESA_made\tup ";
  auto info = describe();
  EXPECT_EQ(info->extensions, driver.extensions);
  const std::set<std::string> expected = {"GL_OES_element_index_uint", "GL_EXT_texture_format_BGRA8888",
                                          "gl_oes_depth_texture", "GL_MESA_made\tup"};
  EXPECT_EQ(info->extensionSet, expected);
  EXPECT_TRUE(info->gl_oes_element_index_uint);
  EXPECT_TRUE(info->gl_ext_texture_format_bgra8888);
  EXPECT_FALSE(info->gl_oes_depth_texture);  // letter case matters
}

TEST_F(ContextInfoTest, ExtensionsWhoseCommandsTheDriverTableLacksCountAsAbsent) {
  // The first six names bring commands the driver table has no place for and are dropped; the last
  // four stay. The final one is no known extension, and it stays because only names known to need
  // such commands are removed.
  driver.extensions =
      "GL_OES_vertex_array_object GL_OES_mapbuffer GL_OES_texture_3D GL_OES_get_program_binary GL_EXT_draw_buffers "
      "GL_KHR_debug GL_OES_element_index_uint GL_OES_depth24 GL_OES_texture_npot GL_MESA_unknown_to_the_registry";
  auto info = describe();
  const std::set<std::string> kept = {"GL_OES_element_index_uint", "GL_OES_depth24", "GL_OES_texture_npot",
                                      "GL_MESA_unknown_to_the_registry"};
  EXPECT_EQ(info->extensionSet, kept);
  EXPECT_EQ(info->extensions, driver.extensions);  // the driver's own text, for its info line
  EXPECT_FALSE(info->gl_oes_vertex_array_object);
  EXPECT_FALSE(info->gl_oes_mapbuffer);
  EXPECT_FALSE(info->gl_oes_texture_3d);
  EXPECT_FALSE(info->gl_oes_get_program_binary);
  EXPECT_FALSE(info->gl_khr_debug);
  EXPECT_TRUE(info->gl_oes_element_index_uint);
  EXPECT_FALSE(info->getExtension("GL_OES_vertex_array_object"));
  // No debug extension is usable, so its limit is not asked.
  EXPECT_EQ(info->maxDebugMessageLength, 1024u);
  EXPECT_FALSE(asked(driver.integerQueries, GL_MAX_DEBUG_MESSAGE_LENGTH));
}

TEST_F(ContextInfoTest, CoreProfileReadsNamesOneByOne) {
  // Must come before describe: the core path reads names by index only where the driver layer has
  // this function.
  giveGetStringi();
  driver.version = "4.6.0 core";
  driver.integers[GL_CONTEXT_PROFILE_MASK] = 0x1;
  driver.integers[GL_NUM_EXTENSIONS] = 4;
  // The null at index 1 must be passed over without leaving a double blank in the joined text. The
  // repeated last name stays in that text but appears once in the set.
  driver.indexedExtensions = {"GL_ARB_texture_rg", nullptr, "GL_EXT_texture_sRGB_decode", "GL_ARB_texture_rg"};
  // A decoy: if the core path read the whole text, this name would show in extensions and
  // GL_EXTENSIONS in stringQueries.
  driver.extensions = "GL_NOT_ASKED";
  auto info = describe();
  EXPECT_TRUE(info->core);
  EXPECT_EQ(driver.getStringiCalls, 4);
  EXPECT_EQ(info->extensions, "GL_ARB_texture_rg GL_EXT_texture_sRGB_decode GL_ARB_texture_rg");
  EXPECT_EQ(info->extensionSet, (std::set<std::string>{"GL_ARB_texture_rg", "GL_EXT_texture_sRGB_decode"}));
  EXPECT_TRUE(info->gl_arb_texture_rg);
  EXPECT_FALSE(asked(driver.stringQueries, GL_EXTENSIONS));
}

TEST_F(ContextInfoTest, ForcedCoreOnAnES2DriverReadsTheExtensionTextAndNeverTheEmptyGetStringi) {
  ScopedFlag core(Config::forceCoreProfile, true);
  driver.extensions = "GL_OES_element_index_uint";
  driver.pendingErrors = {};
  auto info = describe();
  EXPECT_TRUE(info->core);
  // Keeps the fact that the driver is really ES, which core and es2 no longer tell once the
  // profile is forced.
  EXPECT_TRUE(info->coreForcedOnES);
  EXPECT_EQ(info->esVersionMajor, 2);
  // An ES 2.0 driver has no count to ask, which it would refuse.
  EXPECT_FALSE(asked(driver.integerQueries, GL_NUM_EXTENSIONS));
  EXPECT_EQ(driver.getStringiCalls, 0);
  EXPECT_EQ(info->extensions, driver.extensions);
  EXPECT_TRUE(info->gl_oes_element_index_uint);
  // One read before the queries and one after them; the extension path adds none of its own.
  EXPECT_EQ(driver.getErrorCalls, 2);
}

TEST_F(ContextInfoTest, ForcedCoreOnAnES3DriverFallsBackToTheExtensionText) {
  ScopedFlag core(Config::forceCoreProfile, true);
  driver.version = "OpenGL ES 3.2 Mesa";
  // The driver would answer a count of two, but no glGetStringi was installed in its layer, so
  // both names have to come from the text.
  driver.integers[GL_NUM_EXTENSIONS] = 2;
  driver.extensions = "GL_OES_element_index_uint GL_OES_depth24";
  auto info = describe();
  EXPECT_EQ(driver.getStringiCalls, 0);
  EXPECT_EQ(info->extensions, driver.extensions);
  EXPECT_EQ(info->extensionSet.size(), 2u);
  EXPECT_TRUE(info->gl_oes_element_index_uint);
}

// One driver version and the limits it should be asked for. A profileMask of -1 leaves that query
// unanswered, as in VersionCase.
struct LimitCase {
  const char* version;
  GLint profileMask;
  std::vector<GLenum> queries;  // integer queries in order, after the profile mask and extension count
  bool booleanAsked;
};

TEST_F(ContextInfoTest, LimitsAskedPerProfile) {
  const GLenum ATTRIB = 0x0D35, CLIENT = 0x0D3B, COMBINED = 0x8B4D, DRAW = 0x8824, COORDS = 0x8871,
               UNITS = 0x84E2, VECTORS = 0x8DFC, FLOATS = 0x8B4B, ATTRIBS = 0x8869, BINDINGS = 0x82DA,
               VIEWPORTS = 0x825B, SIZE = 0x0D33, VERTEX_UNIFORMS = 0x8DFB, FRAGMENT_UNIFORMS = 0x8DFD;
  // Compared in order, so moving a query in init fails a row even if the set of queries stays the
  // same. The stack depths and texture coordinates belong to compatibility only; viewports appear
  // at 4.1, bindings only in the 4.6 rows. Core 4.6 asks for varying vectors where compatibility
  // asks for floats.
  const LimitCase cases[] = {
      {"OpenGL ES 2.0", -1, {COMBINED, SIZE, VECTORS, VERTEX_UNIFORMS, FRAGMENT_UNIFORMS, ATTRIBS}, false},
      {"OpenGL ES-CM 1.1", -1, {UNITS, SIZE}, false},
      {"3.1", -1, {ATTRIB, CLIENT, COMBINED, DRAW, COORDS, UNITS, SIZE, FLOATS, ATTRIBS}, false},
      {"3.2", 0x2, {ATTRIB, CLIENT, COMBINED, DRAW, COORDS, UNITS, SIZE, FLOATS, ATTRIBS}, true},
      {"4.1", 0x2, {ATTRIB, CLIENT, COMBINED, DRAW, COORDS, UNITS, SIZE, FLOATS, ATTRIBS, VIEWPORTS}, true},
      {"4.6", 0x2, {ATTRIB, CLIENT, COMBINED, DRAW, COORDS, UNITS, SIZE, FLOATS, ATTRIBS, BINDINGS, VIEWPORTS}, true},
      {"4.6", 0x1, {COMBINED, DRAW, SIZE, VECTORS, ATTRIBS, BINDINGS, VIEWPORTS}, false},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " mask " + std::to_string(c.profileMask));
    driver = DriverScript();
    driver.version = c.version;
    if (c.profileMask >= 0) driver.integers[GL_CONTEXT_PROFILE_MASK] = c.profileMask;
    // The limits have no scripted answers, so each of these queries is rejected; only what was
    // asked matters here.
    auto info = describe();
    // The profile mask and extension count are left out because other tests cover them and they
    // are asked for only by some profiles.
    std::vector<GLenum> limits;
    for (GLenum q : driver.integerQueries)
      if (q != GL_CONTEXT_PROFILE_MASK && q != GL_NUM_EXTENSIONS) limits.push_back(q);
    EXPECT_EQ(limits, c.queries);
    EXPECT_EQ(!driver.booleanQueries.empty(), c.booleanAsked);
  }
}

TEST_F(ContextInfoTest, LimitsTakeTheDriversAnswers) {
  driver.version = "4.6 compatibility";
  // Each limit gets a number of its own, so an answer stored in the wrong field shows up as a
  // mismatch.
  driver.integers = {{GL_CONTEXT_PROFILE_MASK, 0x2},
                     {GL_MAX_ATTRIB_STACK_DEPTH, 16},
                     {GL_MAX_CLIENT_ATTRIB_STACK_DEPTH, 17},
                     {GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 18},
                     {GL_MAX_DRAW_BUFFERS, 19},
                     {GL_MAX_TEXTURE_COORDS, 20},
                     {GL_MAX_TEXTURE_UNITS, 21},
                     {GL_MAX_TEXTURE_SIZE, 4096},
                     {GL_MAX_VARYING_FLOATS, 22},
                     {GL_MAX_VERTEX_ATTRIBS, 23},
                     {GL_MAX_VERTEX_ATTRIB_BINDINGS, 24},
                     {GL_MAX_VIEWPORTS, 25}};
  driver.quadsFollowProvokingVertex = GL_TRUE;
  auto info = describe();
  EXPECT_EQ(info->maxAttribStackDepth, 16u);
  EXPECT_EQ(info->maxClientAttribStackDepth, 17u);
  EXPECT_EQ(info->maxCombinedTextureImageUnits, 18u);
  EXPECT_EQ(info->maxDrawBuffers, 19u);
  EXPECT_EQ(info->maxTextureCoords, 20u);
  EXPECT_EQ(info->maxTextureUnits, 21u);
  EXPECT_EQ(info->maxTextureSize, 4096u);
  EXPECT_EQ(info->maxVaryings, 22u);
  EXPECT_EQ(info->maxVertexAttribs, 23u);
  EXPECT_EQ(info->maxVertexAttribBindings, 24u);
  EXPECT_EQ(info->maxViewports, 25u);
  EXPECT_EQ(info->maxDebugMessageLength, 1024u);
  EXPECT_EQ(info->quadsFollowProvokingVertex, GL_TRUE);
  // An unanswered query would have left an error here, so the map above covers every integer init
  // asks of this driver.
  EXPECT_TRUE(driver.pendingErrors.empty());
}

// What GLSL ES leaves to the driver: the uniform vectors of each stage, and
// whether the fragment stage has highp integers (a range of 0 says not).
GLint highIntRange = 0;
// Shader and type alternate in one list, two entries for each call. It lives outside DriverScript,
// so SetUp does not reset it and the test clears it by hand.
std::vector<GLenum> precisionQueries;
void scriptedGetShaderPrecisionFormat(GLenum shader, GLenum type, GLint* range, GLint* precision) {
  precisionQueries.push_back(shader);
  precisionQueries.push_back(type);
  // Both ends of the range get the same number; the test needs only zero against non-zero.
  range[0] = range[1] = highIntRange;
  *precision = 0;
}

TEST_F(ContextInfoTest, ES2DriverTellsItsUniformVectorsAndHighIntegers) {
  // Installed here and not in SetUp, so the fixture's other tests do not run with this answer.
  fake.es2.glGetShaderPrecisionFormat = &scriptedGetShaderPrecisionFormat;
  driver.integers = {{GL_MAX_VERTEX_UNIFORM_VECTORS, 256}, {GL_MAX_FRAGMENT_UNIFORM_VECTORS, 64}};
  // 31 stands for a driver with highp integers and 0 for one without. Each round describes anew,
  // so the second also shows that the flag is not carried over.
  for (GLint range : {31, 0}) {
    highIntRange = range;
    precisionQueries.clear();
    auto info = describe();
    EXPECT_EQ(info->maxVertexUniformVectors, 256u);
    EXPECT_EQ(info->maxFragmentUniformVectors, 64u);
    EXPECT_EQ(info->fragmentHighInt, range != 0);
    EXPECT_EQ(precisionQueries, (std::vector<GLenum>{GL_FRAGMENT_SHADER, GL_HIGH_INT}));
  }
  // A desktop driver is not asked.
  driver.version = "2.1";
  // Set back to 31 after the loop left it at 0, so that a desktop path that did ask would turn
  // fragmentHighInt on and be noticed. The script likewise still offers 64 fragment vectors, yet
  // the expected value is 0.
  highIntRange = 31;
  precisionQueries.clear();
  auto desktop = describe();
  EXPECT_EQ(desktop->maxFragmentUniformVectors, 0u);
  EXPECT_FALSE(desktop->fragmentHighInt);
  EXPECT_TRUE(precisionQueries.empty());
}

TEST_F(ContextInfoTest, ES1DriverReportsEightVertexAttributesWithoutAsking) {
  driver.version = "OpenGL ES-CM 1.1";
  driver.integers[GL_MAX_TEXTURE_UNITS] = 4;
  auto info = describe();
  // The script has no answer for this limit, so a query would have been rejected; the 8 can only
  // come from init itself.
  EXPECT_EQ(info->maxVertexAttribs, 8u);
  EXPECT_EQ(info->maxTextureUnits, 4u);
  EXPECT_EQ(info->maxCombinedTextureImageUnits, 0u);
  EXPECT_EQ(info->maxVaryings, 0u);
}

TEST_F(ContextInfoTest, RejectedQueriesLeaveTheStartValues) {
  driver.version = "4.6";
  // The mask is the only answer given, so the profile is settled and each limit asked for after it
  // is rejected.
  driver.integers[GL_CONTEXT_PROFILE_MASK] = 0x2;
  auto info = describe();
  EXPECT_EQ(info->maxVertexAttribs, 0u);
  EXPECT_EQ(info->maxViewports, 0u);
  EXPECT_EQ(info->maxDebugMessageLength, 1024u);
  // Only one of the errors the rejections left is read, at the end.
  EXPECT_EQ(driver.getErrorCalls, 2);
  EXPECT_FALSE(driver.pendingErrors.empty());
}

TEST_F(ContextInfoTest, ReadsOnePendingErrorBeforeAndOneAfter) {
  // With warnings off init has nothing to print, but it must still read the error, or a stale one
  // would be left for later GL calls to find.
  ScopedFlag warnings(Logging::enableWarning, false);
  // Answers each of the six integers an ES 2.0 driver is asked for, so no rejection adds an error
  // to the three queued below.
  driver.integers = {{GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 8},
                     {GL_MAX_TEXTURE_SIZE, 8},
                     {GL_MAX_VARYING_VECTORS, 8},
                     {GL_MAX_VERTEX_UNIFORM_VECTORS, 8},
                     {GL_MAX_FRAGMENT_UNIFORM_VECTORS, 8},
                     {GL_MAX_VERTEX_ATTRIBS, 8}};
  // GL_INVALID_ENUM is taken by the read before the queries and GL_OUT_OF_MEMORY by the one after,
  // which leaves GL_INVALID_VALUE. Reading until the queue was empty would leave none.
  driver.pendingErrors = {GL_INVALID_ENUM, GL_OUT_OF_MEMORY, GL_INVALID_VALUE};
  describe();
  EXPECT_EQ(driver.getErrorCalls, 2);
  // Both reads consumed their error, warnings on or off.
  ASSERT_EQ(driver.pendingErrors.size(), 1u);
  EXPECT_EQ(driver.pendingErrors.front(), GLenum(GL_INVALID_VALUE));
}

TEST_F(ContextInfoTest, StringsOfTheDriverAndNullTexts) {
  driver.vendor = nullptr;
  driver.renderer = "llvmpipe";
  driver.version = nullptr;
  driver.extensions = nullptr;
  auto info = describe();
  EXPECT_EQ(info->vendor, "");
  EXPECT_EQ(info->renderer, "llvmpipe");
  EXPECT_EQ(info->version, "");
  EXPECT_EQ(info->extensions, "");
  EXPECT_TRUE(info->extensionSet.empty());
  // Each string is fetched exactly once and in this order; a second fetch of a null one would
  // lengthen the list.
  EXPECT_EQ(driver.stringQueries, (std::vector<GLenum>{GL_VENDOR, GL_RENDERER, GL_VERSION, GL_EXTENSIONS}));
}

TEST_F(ContextInfoTest, InfoLines) {
  driver.vendor = "Mesa";
  driver.renderer = "llvmpipe (LLVM 15.0.6, 256 bits)";
  driver.version = "OpenGL ES 2.0 Mesa 22.3.6";
  // The second name is removed from extensionSet, but its line below still shows it, since that
  // line prints the driver's own text and not the filtered set.
  driver.extensions = "GL_OES_depth24 GL_OES_vertex_array_object";
  driver.integers = {{GL_MAX_VERTEX_ATTRIBS, 16}, {GL_MAX_VARYING_VECTORS, 32}};
  auto info = describe();
  const struct {
    ContextInfoLine line;
    const char* text;
  } lines[] = {
      {ContextInfoLine::vendor, "OpenGL vendor    : Mesa"},
      {ContextInfoLine::renderer, "OpenGL renderer  : llvmpipe (LLVM 15.0.6, 256 bits)"},
      {ContextInfoLine::version, "OpenGL version   : OpenGL ES 2.0 Mesa 22.3.6"},
      {ContextInfoLine::extensions, "OpenGL extensions: GL_OES_depth24 GL_OES_vertex_array_object"},
      {ContextInfoLine::vertexAttribs, "OpenGL v attribs : 16"},
      {ContextInfoLine::varyings, "OpenGL varyings  : 32"},
  };
  for (const auto& l : lines) EXPECT_EQ(infoLineText(*info, l.line), l.text);

  // A record that was never filled gives the label with nothing after it, not an error or a
  // made-up version.
  ContextInfo empty;
  EXPECT_EQ(infoLineText(empty, ContextInfoLine::version), "OpenGL version   : ");
}

// The second argument is appended as it is, so the caller supplies the end of the sentence with
// its full stop. A code without a text is written in hexadecimal padded to eight digits: 0x0507
// becomes 0x00000507.
TEST(ContextInfoWarning, NamesTheErrorOrItsNumber) {
  EXPECT_EQ(glErrorWarningText(GL_INVALID_ENUM, "before Zorvel context initialization."),
            "glGetError returned invalid enumerant before Zorvel context initialization.");
  EXPECT_EQ(glErrorWarningText(GL_INVALID_FRAMEBUFFER_OPERATION, "querying context information."),
            "glGetError returned invalid framebuffer operation querying context information.");
  // GL_CONTEXT_LOST has no error text.
  EXPECT_EQ(glErrorWarningText(0x0507, "querying context information."),
            "glGetError returned 0x00000507 querying context information.");
}

}  // namespace
}  // namespace Zorvel
