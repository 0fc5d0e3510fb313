// The reported description: derived texts, extensions and limits, the
// environment overrides, and the extension queries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "info/context_info.h"
#include "info/emu_info.h"

namespace Zorvel {
namespace {

const char* const kOverrides[] = {"ZORVEL_GL_VENDOR", "ZORVEL_GL_RENDERER", "ZORVEL_GL_VERSION",
                                  "ZORVEL_GL_EXTENSIONS"};

// Each test starts with none of the overrides set and leaves none behind.
class EmuInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { clearOverrides(); }
  void TearDown() override { clearOverrides(); }
  static void clearOverrides() {
    for (const char* name : kOverrides) unsetenv(name);
  }

  // A driver description as an ES 2.0 driver leaves it.
  static void describeDriver(ContextInfo& info) {
    info.vendor = "Mesa";
    info.renderer = "llvmpipe";
    info.version = "OpenGL ES 2.0 Mesa 22.3.6";
    info.extensionSet = {"GL_OES_element_index_uint", "GL_EXT_debug_marker"};
    info.es2 = true;
    info.maxAttribStackDepth = 1;
    info.maxClientAttribStackDepth = 2;
    info.maxCombinedTextureImageUnits = 3;
    info.maxDebugMessageLength = 1024;
    info.maxDrawBuffers = 5;
    info.maxTextureCoords = 6;
    info.maxTextureUnits = 7;
    info.maxVertexAttribBindings = 8;
    info.maxVertexAttribs = 9;
    info.maxViewports = 10;
    info.maxVaryings = 11;
  }

  ContextInfo driver;
  EmuInfo reported;
};

TEST_F(EmuInfoTest, StartsEmpty) {
  EXPECT_TRUE(reported.vendor.empty() && reported.renderer.empty() && reported.version.empty());
  EXPECT_TRUE(reported.extensions.empty() && reported.extensionSet.empty());
  EXPECT_FALSE(reported.gl_arb_draw_buffers || reported.gl_arb_vertex_array_object || reported.gl_nv_path_rendering);
  EXPECT_EQ(reported.maxVertexAttribs, 0u);
  EXPECT_EQ(reported.maxViewports, 0u);
}

TEST_F(EmuInfoTest, CopiesTheDriverAndAddsTheLayersOwnExtensions) {
  describeDriver(driver);
  driver.extensions = "not used";
  reported.gl_ext_direct_state_access = true;  // a later init starts over
  reported.extensionSet.insert("GL_LEFT_OVER");
  reported.init(driver);

  EXPECT_EQ(reported.vendor, "Mesa");
  EXPECT_EQ(reported.renderer, "llvmpipe");
  EXPECT_EQ(reported.version, "OpenGL ES 2.0 Mesa 22.3.6");
  EXPECT_EQ(reported.extensions,
            "GL_EXT_debug_marker GL_GREMEDY_frame_terminator GL_GREMEDY_string_marker GL_OES_element_index_uint "
            "GL_ZORVEL_ES1_0_compatibility GL_ZORVEL_ES1_1_compatibility GL_ZORVEL_enable GL_ZORVEL_error_string "
            "GL_ZORVEL_extension_query GL_ZORVEL_log");
  EXPECT_EQ(reported.extensionSet.size(), 10u);
  EXPECT_FALSE(reported.gl_ext_direct_state_access);

  EXPECT_EQ(reported.maxAttribStackDepth, 1u);
  EXPECT_EQ(reported.maxClientAttribStackDepth, 2u);
  EXPECT_EQ(reported.maxCombinedTextureImageUnits, 3u);
  EXPECT_EQ(reported.maxDebugMessageLength, 1024u);
  EXPECT_EQ(reported.maxDrawBuffers, 5u);
  EXPECT_EQ(reported.maxTextureCoords, 6u);
  EXPECT_EQ(reported.maxTextureUnits, 7u);
  EXPECT_EQ(reported.maxVertexAttribBindings, 8u);
  EXPECT_EQ(reported.maxVertexAttribs, 9u);
  EXPECT_EQ(reported.maxViewports, 10u);
}

TEST_F(EmuInfoTest, EnvironmentReplacesTextsAndTheWholeExtensionList) {
  describeDriver(driver);
  setenv("ZORVEL_GL_VENDOR", "", 1);
  setenv("ZORVEL_GL_RENDERER", "Renderer X", 1);
  setenv("ZORVEL_GL_EXTENSIONS", "  GL_B GL_A  GL_A\tC GL_A ", 1);
  reported.init(driver);
  EXPECT_EQ(reported.vendor, "");
  EXPECT_EQ(reported.renderer, "Renderer X");
  EXPECT_EQ(reported.version, "OpenGL ES 2.0 Mesa 22.3.6");
  EXPECT_EQ(reported.extensionSet, (std::set<std::string>{"GL_A", "GL_A\tC", "GL_B"}));
  EXPECT_EQ(reported.extensions, "GL_A GL_A\tC GL_B");

  setenv("ZORVEL_GL_EXTENSIONS", "", 1);
  setenv("ZORVEL_GL_VERSION", "4.6 Zorvel", 1);
  reported.init(driver);
  EXPECT_TRUE(reported.extensionSet.empty());
  EXPECT_EQ(reported.extensions, "");
  EXPECT_EQ(reported.version, "4.6 Zorvel");
}

TEST_F(EmuInfoTest, VertexAttributesAreCapped) {
  const struct {
    const char* vendor;
    const char* vendorOverride;
    bool limitedProfile;
    std::uint32_t driverAttribs;
    std::uint32_t reportedAttribs;
  } cases[] = {
      {"Mesa", nullptr, false, 32, 16},     {"Mesa", nullptr, false, 16, 16},
      {"Mesa", nullptr, false, 12, 12},     {"Mesa", nullptr, false, 0, 0},
      {"Qualcomm", nullptr, false, 32, 8},  {"Qualcomm", nullptr, false, 6, 6},
      {"Chromium", nullptr, false, 16, 8},  {"Qualcomm Adreno", nullptr, false, 32, 16},
      {"qualcomm", nullptr, false, 32, 16}, {"Mesa", "Qualcomm", false, 32, 16},
      {"Mesa", nullptr, true, 32, 8},       {"Mesa", nullptr, false, 0xFFFFFFFFu, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.vendor) + " " + std::to_string(c.driverAttribs));
    ContextInfo info;
    info.vendor = c.vendor;
    info.limitedProfile = c.limitedProfile;
    info.maxVertexAttribs = c.driverAttribs;
    if (c.vendorOverride)
      setenv("ZORVEL_GL_VENDOR", c.vendorOverride, 1);
    else
      unsetenv("ZORVEL_GL_VENDOR");
    EmuInfo e;
    e.init(info);
    EXPECT_EQ(e.maxVertexAttribs, c.reportedAttribs);
  }
}

TEST_F(EmuInfoTest, InfoLines) {
  describeDriver(driver);
  driver.extensionSet.clear();
  setenv("ZORVEL_GL_EXTENSIONS", "GL_B GL_A", 1);
  driver.maxVertexAttribs = 32;
  reported.init(driver);
  EXPECT_EQ(infoLineText(reported, EmuInfoLine::vendor), "Zorvel vendor     : Mesa");
  EXPECT_EQ(infoLineText(reported, EmuInfoLine::renderer), "Zorvel renderer   : llvmpipe");
  EXPECT_EQ(infoLineText(reported, EmuInfoLine::version), "Zorvel version    : OpenGL ES 2.0 Mesa 22.3.6");
  EXPECT_EQ(infoLineText(reported, EmuInfoLine::extensions), "Zorvel extensions : GL_A GL_B");
  EXPECT_EQ(infoLineText(reported, EmuInfoLine::vertexAttribs), "Zorvel  v attribs : 16");
}

TEST_F(EmuInfoTest, GetExtensionAsksTheDriverThenTheLayer) {
  describeDriver(driver);
  driver.gl_arb_texture_storage = false;
  reported.init(driver);
  reported.gl_ext_direct_state_access = true;
  const struct {
    const char* name;
    bool expected;
  } cases[] = {
      {"GL_ZORVEL_log", true},
      {"GL_EXT_debug_marker", true},
      {"GL_ZORVEL_proc_address", true},
      {"GL_ZORVEL_enable", true},
      {"GL_ZORVEL_ES1_1_compatibility", true},
      {"gl_zorvel_log", false},
      {"GL_ARB_texture_storage", false},
      {"GL_EXT_direct_state_access", true},
      {"GL_ARB_vertex_array_object", false},
      {"GL_GREMEDY_string_marker", false},  // advertised, but answered from the driver
      {"GL_OES_element_index_uint", false}, // in the set, but the driver's flag is clear
      {"GL_UNKNOWN_name", false},
      {"", false},
      {nullptr, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(reported.getExtension(driver, c.name), c.expected) << (c.name ? c.name : "NULL");

  driver.gl_arb_texture_storage = true;
  driver.gl_gremedy_string_marker = true;
  driver.gl_oes_element_index_uint = true;
  EXPECT_TRUE(reported.getExtension(driver, "GL_ARB_texture_storage"));
  EXPECT_TRUE(reported.getExtension(driver, "GL_GREMEDY_string_marker"));
  EXPECT_TRUE(reported.getExtension(driver, "GL_OES_element_index_uint"));
}

TEST_F(EmuInfoTest, EveryEmulatedExtensionAnswersItsFlag) {
  reported.init(driver);
  const char* names[] = {"GL_ARB_draw_buffers", "GL_ARB_draw_elements_base_vertex", "GL_ARB_multitexture",
                         "GL_ARB_sampler_objects", "GL_ARB_texture_cube_map", "GL_ARB_texture_env_combine",
                         "GL_ARB_texture_env_dot3", "GL_ARB_texture_storage", "GL_ARB_vertex_array_object",
                         "GL_ATI_draw_buffers", "GL_EXT_blend_color", "GL_EXT_blend_subtract",
                         "GL_EXT_direct_state_access", "GL_EXT_framebuffer_blit", "GL_EXT_framebuffer_object",
                         "GL_EXT_texture_cube_map", "GL_EXT_texture_edge_clamp", "GL_EXT_texture_env_combine",
                         "GL_EXT_texture_env_dot3", "GL_IBM_texture_mirrored_repeat", "GL_NV_blend_square",
                         "GL_NV_path_rendering"};
  for (const char* name : names) EXPECT_FALSE(reported.getExtension(driver, name)) << name;
  reported.gl_arb_draw_buffers = reported.gl_arb_draw_elements_base_vertex = reported.gl_arb_multitexture = true;
  reported.gl_arb_sampler_objects = reported.gl_arb_texture_cube_map = reported.gl_arb_texture_env_combine = true;
  reported.gl_arb_texture_env_dot3 = reported.gl_arb_texture_storage = reported.gl_arb_vertex_array_object = true;
  reported.gl_ati_draw_buffers = reported.gl_ext_blend_color = reported.gl_ext_blend_subtract = true;
  reported.gl_ext_direct_state_access = reported.gl_ext_framebuffer_blit = reported.gl_ext_framebuffer_object = true;
  reported.gl_ext_texture_cube_map = reported.gl_ext_texture_edge_clamp = reported.gl_ext_texture_env_combine = true;
  reported.gl_ext_texture_env_dot3 = reported.gl_ibm_texture_mirrored_repeat = reported.gl_nv_blend_square = true;
  reported.gl_nv_path_rendering = true;
  for (const char* name : names) EXPECT_TRUE(reported.getExtension(driver, name)) << name;
}

TEST_F(EmuInfoTest, IsSupportedNeedsEveryName) {
  reported.init(driver);
  const struct {
    const char* list;
    bool expected;
  } cases[] = {
      {"", true},
      {"   ", true},
      {nullptr, true},
      {"GL_ZORVEL_log", true},
      {"GL_ZORVEL_log  GL_EXT_debug_marker", true},
      {" GL_ZORVEL_log GL_EXT_debug_marker ", true},
      {"GL_ZORVEL_log GL_NOT_KNOWN GL_EXT_debug_marker", false},
      {"GL_ZORVEL_log\tGL_EXT_debug_marker", false},
  };
  for (const auto& c : cases) EXPECT_EQ(reported.isSupported(driver, c.list), c.expected) << (c.list ? c.list : "NULL");
}

}  // namespace
}  // namespace Zorvel
