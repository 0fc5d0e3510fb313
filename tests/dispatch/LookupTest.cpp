// Procedure look-up: every entry point by its GL name.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "dispatch/lookup.h"
#include "generated/entry_points.gen.h"
#include "generated/slots.gen.h"

namespace Zorvel {
namespace {

// Walks the look-up tables from end to end: names in strictly rising order, a null entry after the
// last, and slots that lead back to the same name. Four names have no slot of their own and hold
// 0, so they are left out of the slot count. The other test looks up single names, found and not
// found.
TEST(Lookup, HoldsEveryEntryPointSortedWithItsSlot) {
  EXPECT_STREQ(Lookup::gl_Name[0], "glAccum");
  EXPECT_STREQ(Lookup::gl_Name[Lookup::EntryPointCount - 1], "glWriteMaskEXT");
  EXPECT_EQ(Lookup::gl_Name[Lookup::EntryPointCount], nullptr);
  EXPECT_EQ(Lookup::gl_Value[Lookup::EntryPointCount], nullptr);
  for (unsigned i = 1; i < Lookup::EntryPointCount; ++i)
    ASSERT_LT(std::strcmp(Lookup::gl_Name[i - 1], Lookup::gl_Name[i]), 0) << Lookup::gl_Name[i];

  std::set<int> slots;
  for (unsigned i = 0; i < Lookup::EntryPointCount; ++i) {
    const char* name = Lookup::gl_Name[i];
    int slot = Lookup::gl_Offset[i];
    bool slotless = !std::strcmp(name, "glErrorStringZORVEL") || !std::strcmp(name, "glGetExtensionZORVEL") ||
                    !std::strcmp(name, "glIsSupportedZORVEL") || !std::strcmp(name, "glGetProcAddressZORVEL");
    if (slotless) {
      EXPECT_EQ(slot, 0) << name;
      continue;
    }
    ASSERT_STREQ(slotName[slot], name);
    slots.insert(slot);
    ASSERT_EQ(Lookup::gl_Lookup<void*>(name, nullptr), Lookup::gl_Value[i]) << name;
  }
  EXPECT_EQ(slots.size(), 2800u);
}

TEST(Lookup, FindsExactNamesOnly) {
  EXPECT_EQ(Lookup::gl_Lookup<void*>("glAccum", nullptr), reinterpret_cast<void*>(&zglAccum));
  EXPECT_EQ(Lookup::gl_Lookup<void*>("glWriteMaskEXT", nullptr), reinterpret_cast<void*>(&zglWriteMaskEXT));
  EXPECT_EQ(Lookup::gl_Lookup<void*>("glGetProcAddressZORVEL", nullptr),
            reinterpret_cast<void*>(&zglGetProcAddressZORVEL));
  // Only compared, never dereferenced; being non-null, it tells a returned fallback from a null
  // result.
  void* fallback = reinterpret_cast<void*>(0x1);
  // The misses differ from real names by prefix, case or a trailing space, or sort before the
  // first entry ("AAA", "gl") or after the last ("glZzz", "zzz").
  for (const char* name : {"zglAccum", "glaccum", "glAccum ", "", "gl", "glZzz", "AAA", "zzz"})
    EXPECT_EQ(Lookup::gl_Lookup<void*>(name, fallback), fallback) << name;
  EXPECT_EQ(Lookup::gl_Lookup<void*>(nullptr, fallback), fallback);
}

}  // namespace
}  // namespace Zorvel
