// The one order of GL functions: every table of every layer relies on it.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "generated/slots.gen.h"

namespace Zorvel {
namespace {

// The set takes each string of slotName once, so a name that stood in two slots would leave it
// with 2799 entries. The second count pins the size itself, since the table and Slot::Count could
// shrink or grow together and still agree.
TEST(SlotOrder, HoldsDistinctNamesWithTheFixedPoints) {
  std::set<std::string> names(slotName, slotName + Slot::Count);
  EXPECT_EQ(names.size(), 2800u);
  EXPECT_EQ(Slot::Count, 2800u);

  // Besides the edges of groups, these hold neighbours where the order is easy to get wrong.
  // glColor4usv comes before glColorMask because '4' sorts before 'M', and glIndexMask before
  // glIndexd because capitals sort before small letters. At 626 the names fall back from G to B
  // because another extension starts there.
  const std::pair<unsigned, const char*> fixed[] = {
      {0, "glAccum"},
      {305, "glViewport"},
      {717, "glClearDepthf"},
      {721, "glShaderBinary"},
      {872, "glBindFramebuffer"},
      {891, "glRenderbufferStorageMultisample"},
      {1574, "glBindMultiTextureEXT"},
      {2660, "glTexParameterxv"},
      {2661, "glLogMessageCallbackZORVEL"},
      {2799, "glAddSwapHintRectWIN"},
      {45, "glColor4usv"},
      {46, "glColorMask"},
      {113, "glIndexMask"},
      {114, "glIndexd"},
      {625, "glGetDebugMessageLogAMD"},
      {626, "glBlendEquationIndexedAMD"},
  };
  for (const auto& [slot, name] : fixed) EXPECT_STREQ(slotName[slot], name) << "slot " << slot;

  // The loop above checked the strings; these check that the Slot constants count from the same
  // start, so that slotName[Slot::glViewport] is "glViewport".
  EXPECT_EQ(Slot::glAccum, 0u);
  EXPECT_EQ(Slot::glViewport, 305u);
  EXPECT_EQ(Slot::glAddSwapHintRectWIN, 2799u);
}

// The rows must tile the whole range: each starts where the one before ended, as 0 + 306 gives 306
// for GL 1.1, and the last ends at 2799 + 1 = 2800. A function added to a group changes its count
// and the first slot of every later row.
TEST(SlotOrder, GroupsStartWhereTheTableSays) {
  struct Group {
    const char* name;
    unsigned first;
    unsigned count;
    const char* firstFunction;
  };
  const Group groups[] = {
      {"GL 1.0", 0, 306, "glAccum"},
      {"GL 1.1", 306, 30, "glAreTexturesResident"},
      {"GL 1.2", 336, 4, "glCopyTexSubImage3D"},
      {"GL 1.3", 340, 46, "glActiveTexture"},
      {"GL 1.4", 386, 47, "glBlendColor"},
      {"GL 1.5", 433, 19, "glBeginQuery"},
      {"GL 2.0", 452, 93, "glAttachShader"},
      {"GL 2.1", 545, 6, "glUniformMatrix2x3fv"},
      {"GL 3.0", 551, 55, "glBeginConditionalRender"},
      {"GL 3.1", 606, 4, "glDrawArraysInstanced"},
      {"GL 3.2 and 3.3", 610, 4, "glFramebufferTexture"},
      {"GL 4.0", 614, 7, "glBlendEquationSeparatei"},
      {"3DFX", 621, 1, "glTbufferMask3DFX"},
      {"AMD", 622, 31, "glDebugMessageCallbackAMD"},
      {"ANGLE", 653, 17, "glBlitFramebufferANGLE"},
      {"APPLE", 670, 47, "glCopyTextureLevelsAPPLE"},
      {"ARB", 717, 710, "glClearDepthf"},
      {"ATI", 1427, 88, "glDrawBuffersATI"},
      {"EXT", 1515, 554, "glGetUniformBufferSizeEXT"},
      {"GREMEDY", 2069, 2, "glFrameTerminatorGREMEDY"},
      {"HP", 2071, 6, "glGetImageTransformParameterfvHP"},
      {"IBM", 2077, 10, "glMultiModeDrawArraysIBM"},
      {"IMG", 2087, 2, "glFramebufferTexture2DMultisampleIMG"},
      {"INGR", 2089, 1, "glBlendFuncSeparateINGR"},
      {"INTEL", 2090, 9, "glMapTexture2DINTEL"},
      {"KHR", 2099, 15, "glBlendBarrierKHR"},
      {"KTX", 2114, 5, "glBufferRegionEnabled"},
      {"MESA", 2119, 25, "glResizeBuffersMESA"},
      {"NVX", 2144, 2, "glBeginConditionalRenderNVX"},
      {"NV", 2146, 400, "glGetImageHandleNV"},
      {"OES", 2546, 51, "glBlendEquationSeparateOES"},
      {"PGI", 2597, 1, "glHintPGI"},
      {"QCOM", 2598, 19, "glAlphaFuncQCOM"},
      {"GL_ZORVEL_ES1_0_compatibility", 2617, 31, "glAlphaFuncx"},
      {"GL_ZORVEL_ES1_1_compatibility", 2648, 13, "glClipPlanef"},
      {"GL_ZORVEL_log", 2661, 1, "glLogMessageCallbackZORVEL"},
      {"SGIS", 2662, 21, "glDetailTexFuncSGIS"},
      {"SGIX", 2683, 51, "glAsyncMarkerSGIX"},
      {"SGI", 2734, 7, "glColorTableParameterfvSGI"},
      {"SUNX", 2741, 1, "glFinishTextureSUNX"},
      {"SUN", 2742, 57, "glGlobalAlphaFactorbSUN"},
      {"WIN", 2799, 1, "glAddSwapHintRectWIN"},
  };
  unsigned next = 0;
  for (const Group& g : groups) {
    SCOPED_TRACE(g.name);
    EXPECT_EQ(g.first, next);
    EXPECT_STREQ(slotName[g.first], g.firstFunction);
    // Asserted, not expected: a wrong count would otherwise report every slot it shifts.
    for (unsigned s = g.first; s < g.first + g.count; ++s) ASSERT_STREQ(slotGroup[s], g.name) << "slot " << s;
    next = g.first + g.count;
  }
  EXPECT_EQ(next, Slot::Count);
}

// Within a group, each extension's functions stand together in ASCII order
// and the extensions follow the ASCII order of their names.
TEST(SlotOrder, FollowsTheOrderRuleWithinEveryGroup) {
  for (unsigned s = 1; s < Slot::Count; ++s) {
    // Names start over at a group's edge: glAreTexturesResident at 306 follows glViewport at 305.
    if (std::strcmp(slotGroup[s - 1], slotGroup[s]) != 0) continue;
    int byExtension = std::strcmp(slotExtension[s - 1], slotExtension[s]);
    // As the extension names never step down, an extension once left cannot come back later in its
    // group, which keeps its functions together.
    ASSERT_LE(byExtension, 0) << "extension order breaks at slot " << s;
    if (byExtension == 0) {
      // Strictly below zero, so a name repeated in the next slot fails too.
      ASSERT_LT(std::strcmp(slotName[s - 1], slotName[s]), 0) << "name order breaks at slot " << s;
    }
  }
}

TEST(SlotOrder, LeavesTheSlotlessOwnFunctionsOut) {
  for (const char* name : {"glErrorStringZORVEL", "glGetExtensionZORVEL", "glIsSupportedZORVEL",
                           "glGetProcAddressZORVEL"}) {
    // Each name is looked for in all the slots, since names are sorted only within an extension
    // and no search by halves would work.
    for (unsigned s = 0; s < Slot::Count; ++s) {
      ASSERT_STRNE(slotName[s], name);
    }
  }
}

}  // namespace
}  // namespace Zorvel
