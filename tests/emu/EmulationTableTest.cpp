// The emulation table's set-up: which slots hold an emulation function, and
// that each holds the one of its own GL function.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "FakeEmulators.h"
#include "core/context.h"
#include "log/config.h"

namespace Zorvel {
namespace {

std::unique_ptr<DispatchTableGL> emulationTable() {
  auto table = std::make_unique<DispatchTableGL>();
  std::memset(static_cast<void*>(table.get()), 0, sizeof *table);
  InitDispatchTableEmu(*table);
  return table;
}

// The GL 1.0 functions no emulator ever intercepts.
const std::set<std::string> kUnroutedGL10 = {
    "glCallLists",     "glClear",          "glEdgeFlagv",      "glFeedbackBuffer", "glFinish",
    "glFlush",         "glGetClipPlane",   "glGetError",       "glGetMapdv",       "glGetMapfv",
    "glGetMapiv",      "glGetPixelMapfv",  "glGetPixelMapuiv", "glGetPixelMapusv", "glGetString",
    "glIndexd",        "glIndexdv",        "glIndexf",         "glIndexfv",        "glIndexi",
    "glIndexiv",       "glIndexs",         "glIndexsv",        "glInitNames",      "glIsList",
    "glLoadName",      "glPassThrough",    "glPixelMapfv",     "glPixelMapuiv",    "glPixelMapusv",
    "glPopName",       "glPushName",       "glReadPixels",     "glSelectBuffer"};

// The later functions the vertex-array-object, quads and filter emulators take
// (gen/data/emu_routes_feat.txt).
const std::set<std::string> kFeatureRoutes = {
    "glBindBuffer", "glBindBufferARB", "glBindFramebuffer", "glBindFramebufferOES", "glBindTexture",
    "glClientActiveTexture", "glClientActiveTextureARB", "glColorPointer", "glColorPointerEXT",
    "glDeleteVertexArrays", "glDisableClientState", "glDisableVertexAttribArray", "glDisableVertexAttribArrayARB",
    "glDrawArraysEXT", "glDrawBuffers", "glEnableClientState", "glEnableVertexAttribArray",
    "glEnableVertexAttribArrayARB", "glFogCoordPointer", "glFogCoordPointerEXT", "glFramebufferRenderbuffer",
    "glFramebufferTexture1D", "glFramebufferTexture2D", "glFramebufferTexture3D", "glGenVertexArrays",
    "glGenerateMipmap", "glGetFramebufferAttachmentParameteriv", "glGetInteger64v", "glGetVertexAttribPointerv",
    "glGetVertexAttribPointervARB", "glGetVertexAttribdv", "glGetVertexAttribdvARB", "glGetVertexAttribfv",
    "glGetVertexAttribfvARB", "glGetVertexAttribiv", "glGetVertexAttribivARB", "glInterleavedArrays",
    "glIsVertexArray", "glNormalPointer", "glNormalPointerEXT", "glProvokingVertex", "glProvokingVertexEXT",
    "glSecondaryColorPointer", "glSecondaryColorPointerEXT", "glTexCoordPointer", "glTexCoordPointerEXT",
    "glVertexAttribIPointer", "glVertexAttribIPointerEXT", "glVertexAttribPointer", "glVertexAttribPointerARB",
    "glVertexPointer", "glVertexPointerEXT",
    // The filter's blocks and rewrites (glTexSubImage2D's ES 2.0 check is a
    // row of a function the texture routes have already).
    "glGetBufferPointerv", "glMapBuffer", "glUnmapBuffer", "glWindowPos2dv", "glWindowPos2fv",
    "glWindowPos2iv", "glWindowPos2sv", "glWindowPos3dv", "glWindowPos3fv", "glWindowPos3iv", "glWindowPos3sv"};

// The later functions only the attribute stacks route
// (gen/data/emu_routes_state.txt).
const std::set<std::string> kStateRoutes = {
    "glBlendColor", "glBlendEquation", "glBlendEquationSeparate", "glBlendEquationSeparatei", "glBlendFuncSeparate",
    "glBlendFuncSeparatei", "glClampColor", "glClearDepthf", "glClientAttribDefaultEXT", "glColorMaski",
    "glDeleteBuffersARB", "glDepthRangeArrayv", "glDepthRangef", "glIndexPointer", "glIsEnabledIndexedEXT",
    "glIsEnabledi", "glPolygonOffset", "glPopClientAttrib", "glPushClientAttrib", "glPushClientAttribDefaultEXT",
    "glScissorIndexedv", "glStencilFuncSeparate", "glStencilMaskSeparate", "glStencilOpSeparate",
    "glViewportIndexedfv"};

// The later functions only the pixel-transfer, texture-storage and
// sampler-object emulators take or record (gen/data/emu_routes_textures.txt).
const std::set<std::string> kTextureRoutes = {
    "glBindSampler", "glCompressedTexImage2D", "glCompressedTexImage2DARB", "glCompressedTexSubImage2D",
    "glCompressedTexSubImage2DARB", "glDeleteSamplers", "glDeleteTextures", "glDrawArraysIndirect",
    "glDrawArraysInstancedARB", "glDrawArraysInstancedEXT", "glDrawElementArrayAPPLE", "glDrawElementArrayATI",
    "glDrawElementsBaseVertex", "glDrawElementsIndirect", "glDrawElementsInstancedARB",
    "glDrawElementsInstancedBaseVertex", "glDrawElementsInstancedEXT", "glDrawRangeElementArrayAPPLE",
    "glDrawRangeElementArrayATI", "glDrawRangeElementsBaseVertex", "glDrawRangeElementsEXT", "glGenSamplers",
    "glGenTextures", "glGetSamplerParameterIiv", "glGetSamplerParameterIuiv", "glGetSamplerParameterfv",
    "glGetSamplerParameteriv", "glGetTexParameterIiv", "glGetTexParameterIuiv", "glIsSampler",
    "glMultiDrawArraysEXT", "glMultiDrawArraysIndirect", "glMultiDrawArraysIndirectAMD",
    "glMultiDrawElementArrayAPPLE", "glMultiDrawElementsBaseVertex", "glMultiDrawElementsEXT",
    "glMultiDrawElementsIndirect", "glMultiDrawElementsIndirectAMD", "glMultiDrawRangeElementArrayAPPLE",
    "glSamplerParameterIiv", "glSamplerParameterIuiv", "glSamplerParameterf", "glSamplerParameterfv",
    "glSamplerParameteri", "glSamplerParameteriv", "glTexParameterIiv", "glTexParameterIuiv", "glTexStorage1D",
    "glTexStorage1DEXT", "glTexStorage2D", "glTexStorage2DEXT", "glTexStorage3D", "glTexStorage3DEXT",
    "glTexSubImage2D", "glTexSubImage2DEXT"};

TEST(EmulationTable, FillsTheRoutedGL10FunctionsTheDrawPathAndTheFeatureRoutes) {
  auto table = emulationTable();
  unsigned filled = 0;
  for (unsigned s = 0; s < Slot::Count; ++s) filled += table->slots[s] != nullptr;
  // GL 1.0, the draw path, the feature emulators' later calls, and the
  // fixed-function emulator's later calls that no feature emulator takes
  // (gen/data/emu_routes_iff.txt), the application's programs: shader
  // sources, links, bindings, deletions and 83 uniform commands
  // (gen/data/emu_routes_iffprogram.txt), the texture emulators' calls and
  // the attribute stacks' own.
  EXPECT_EQ(filled, 272u + 3u + kFeatureRoutes.size() + 160u + 92u + kTextureRoutes.size() + kStateRoutes.size());
  for (unsigned s = Slot::glViewport + 1; s < Slot::Count; ++s) {
    EXPECT_TRUE(!kFeatureRoutes.count(slotName[s]) || table->slots[s] != nullptr) << slotName[s];
    EXPECT_TRUE(!kTextureRoutes.count(slotName[s]) || table->slots[s] != nullptr) << slotName[s];
    EXPECT_TRUE(!kStateRoutes.count(slotName[s]) || table->slots[s] != nullptr) << slotName[s];
  }
  for (unsigned s = 0; s <= Slot::glViewport; ++s)
    EXPECT_EQ(table->slots[s] == nullptr, kUnroutedGL10.count(slotName[s]) == 1) << slotName[s];
  // The fixed-function emulator calls these three slots directly.
  EXPECT_NE(table->slots[Slot::glBindVertexArray], nullptr);
  EXPECT_NE(table->slots[Slot::glBufferData], nullptr);
  EXPECT_NE(table->slots[Slot::glDrawArrays], nullptr);
}

TEST(EmulationTable, LeavesTheHeaderAlone) {
  auto table = std::make_unique<DispatchTableGL>();
  std::memset(static_cast<void*>(table.get()), 0, sizeof *table);
  DispatchTable marker{true, reinterpret_cast<DispatchTable*>(0x10), reinterpret_cast<DispatchTable*>(0x20)};
  static_cast<DispatchTable&>(*table) = marker;
  InitDispatchTableEmu(*table);
  EXPECT_TRUE(table->enabled);
  EXPECT_EQ(table->prevTable, marker.prevTable);
  EXPECT_EQ(table->nextTable, marker.nextTable);
}

// Each filled slot, called with nothing to intercept, passes on through its
// own slot: so it holds its own GL function's emulation function.
TEST(EmulationTable, EachSlotHoldsTheEmulationFunctionOfItsOwnGLFunction) {
  auto context = std::make_unique<ZorvelContext>();
  TestSupport::CurrentContext current(context.get());
  TestSupport::fillRecordingLayer(context->dispatcher.driver);
  std::set<unsigned> sampled;
  for (const TestSupport::SampleCall& call : TestSupport::sampleCalls()) {
    sampled.insert(call.slot);
    TestSupport::callLog().clear();
    const std::string expected = call.issue(context->dispatcher.emulation);
    ASSERT_EQ(TestSupport::callLog().size(), 1u) << slotName[call.slot];
    EXPECT_EQ(TestSupport::callLog()[0], expected);
  }
  for (unsigned s = 0; s < Slot::Count; ++s)
    EXPECT_EQ(sampled.count(s) == 1, context->dispatcher.emulation.slots[s] != nullptr) << slotName[s];
}

TEST(EmulationTable, IsFilledTheSameWhenTheLayerIsOff) {
  const bool emulation = Config::enableEmulation, force = Config::forceEmulation;
  Config::enableEmulation = false;
  Config::forceEmulation = false;
  auto off = std::make_unique<DispatcherGL>();
  Config::enableEmulation = emulation;
  Config::forceEmulation = force;
  auto on = std::make_unique<DispatcherGL>();
  EXPECT_FALSE(off->emulation.enabled);
  EXPECT_EQ(std::memcmp(off->emulation.slots, on->emulation.slots, sizeof on->emulation.slots), 0);
}

}  // namespace
}  // namespace Zorvel
