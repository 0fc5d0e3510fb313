// Only the entry points, the five context functions and the port layer's
// three start-up functions are exported C symbols of the layer's libraries.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

TEST(Exports, AreExactlyTheEntryPointsAndTheContextFunctions) {
  const std::string command = std::string("nm -g --defined-only ") + ZORVEL_LIBRARIES + " 2>/dev/null";
  FILE* nm = popen(command.c_str(), "r");
  ASSERT_NE(nm, nullptr);
  std::set<std::string> c_symbols;
  char line[4096];
  while (fgets(line, sizeof line, nm)) {
    char address[64], kind[8], name[4000];
    if (sscanf(line, "%63s %7s %3999s", address, kind, name) != 3) continue;
    std::string symbol = name;
    // C++ names of the layer's own functions are mangled; C names are not.
    if (symbol.rfind("_Z", 0) == 0 || std::string(kind) != "T") continue;
    c_symbols.insert(symbol);
  }
  pclose(nm);
  size_t zgl = 0;
  for (const std::string& s : c_symbols) zgl += s.rfind("zgl", 0) == 0;
  EXPECT_EQ(zgl, 2804u);
  for (const char* f : {"ZorvelMakeCurrent", "ZorvelDestroyContext", "ZorvelShareContext", "ZorvelSetErrorCallback",
                        "ZorvelConfigure", "ZorvelForceES2", "ZorvelLoadES2", "ZorvelUnpublishES2", "zglAccum", "zglBegin", "zglGetProcAddressZORVEL", "zglAddSwapHintRectWIN"})
    EXPECT_EQ(c_symbols.count(f), 1u) << f;
  EXPECT_EQ(c_symbols.size(), 2812u);
}

}  // namespace
