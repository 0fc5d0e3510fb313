// Which emulators a context chooses for a driver and the settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/context.h"
#include "info/context_info.h"
#include "info/emu_info.h"
#include "init/emulators.h"
#include "log/config.h"

namespace Zorvel {
namespace {

// Fills a ContextInfo by hand for each made-up driver, runs the emulatorKinds table over it and
// compares the names picked with fixed lists. The result of each kind is recorded in the context
// before the next kind is judged, so the walk must keep the table's order. The Config flags are
// shared by all the tests, which change them only through FlagGuard.
enum class Driver { ES2, Compat42Dsa, Core42Dsa, Compat30NoVao };

void describe(ContextInfo& d, Driver driver) {
  d.glVersionMajor = d.esVersionMajor = 0;
  switch (driver) {
    case Driver::ES2:
      d.es2 = true;
      d.esVersionMajor = 2;
      break;
    // Both 4.2 drivers get the same version and extensions and differ only in the profile flag, so
    // any difference between their lists comes from the profile.
    case Driver::Compat42Dsa:
    case Driver::Core42Dsa:
      d.glVersionMajor = 4;
      d.glVersionMinor = 2;
      d.gl_version_3_2 = d.gl_version_3_3 = d.gl_version_4_2 = true;
      d.gl_ext_direct_state_access = d.gl_arb_vertex_array_object = true;
      (driver == Driver::Core42Dsa ? d.core : d.compat) = true;
      break;
    case Driver::Compat30NoVao:
      d.compat = true;
      d.glVersionMajor = 3;
      break;
  }
}

// The variables of the emulators the rules would create, in creation order.
std::vector<std::string> chosen(Driver driver) {
  ZorvelContext ctx;
  ctx.contextInfo = new ContextInfo;
  ctx.emuInfo = new EmuInfo;
  describe(*ctx.contextInfo, driver);
  std::vector<std::string> result;
  for (const EmulatorKind& kind : emulatorKinds) {
    Emu::LayerInfo info;
    bool active = emulatorWanted(ctx, kind, info);
    // The prefix is 11 characters long, so "ZORVEL_EMU_VAO" gives "VAO".
    if (active) result.push_back(kind.variable + 11);  // without "ZORVEL_EMU_"
    // Refused kinds are recorded too, with active false.
    kind.record(active, ctx.emuInfo, info);
  }
  return result;
}

// Saves the flag before overwriting it and restores it at the end of the scope, so guards must not
// outlive the block whose expectations need them.
struct FlagGuard {
  Flag& flag;
  bool saved;
  FlagGuard(Flag& f, bool value) : flag(f), saved(f) { flag = value; }
  ~FlagGuard() { flag = saved; }
};

typedef std::vector<std::string> Names;

TEST(EmulatorSelection, FollowsTheDriverInTheFixedOrder) {
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(chosen(Driver::ES2), (Names{"FILTER", "VAO", "DSA", "SO", "QUADS", "IFF", "RECT", "BASEVERTEX", "TEXSTO",
                                        "XFER", "PPCA", "PPA", "HINT", "OBJ"}));
  EXPECT_EQ(chosen(Driver::Compat42Dsa), (Names{"FILTER", "PPA", "OBJ"}));
  EXPECT_EQ(chosen(Driver::Core42Dsa), (Names{"FILTER", "VAO", "QUADS", "IFF", "RECT", "PPCA", "PPA", "OBJ"}));
  // GL 3.0 without the extension: vertex array objects are not needed and
  // count as available, so the fixed function is supported (though not needed).
  EXPECT_EQ(chosen(Driver::Compat30NoVao), (Names{"FILTER", "DSA", "SO", "BASEVERTEX", "TEXSTO", "PPA", "OBJ"}));
}

TEST(EmulatorSelection, SwitchesRemoveAndForcingAdds) {
  {
    FlagGuard off(Config::enableEmuVao, false);
    FlagGuard forced(Config::forceEmuIff, true);
    // IFF is missing although it is forced: forcing does not make up for the VAO emulator being
    // switched off.
    EXPECT_EQ(chosen(Driver::ES2), (Names{"FILTER", "DSA", "SO", "QUADS", "RECT", "BASEVERTEX", "TEXSTO", "XFER",
                                          "PPCA", "PPA", "HINT", "OBJ"}));
  }
  {
    FlagGuard forced(Config::forceEmuBin, true);
    Names es2 = chosen(Driver::ES2);
    // BIN comes right after XFER, at index 9, and pushes PPCA to 11.
    EXPECT_EQ(es2[10], "BIN");
    FlagGuard off(Config::enableEmuBin, false);
    // With both guards alive the off switch wins over forcing, which leaves the 14 default names.
    EXPECT_EQ(chosen(Driver::ES2).size(), 14u);
  }
  {
    FlagGuard forced(Config::forceEmuTexC, true);
    FlagGuard on(Config::enableEmuTexC, true);
    for (const std::string& name : chosen(Driver::ES2)) EXPECT_NE(name, "TEXC");
  }
  {
    FlagGuard forced(Config::forceEmuHint, true);
    Names compat = chosen(Driver::Compat42Dsa);
    // A forced kind keeps its place in the table, here before OBJ.
    EXPECT_EQ(compat, (Names{"FILTER", "PPA", "HINT", "OBJ"}));
  }
}

TEST(EmulatorSelection, RecordsWhatBecameAvailable) {
  ZorvelContext ctx;
  ctx.contextInfo = new ContextInfo;
  ctx.emuInfo = new EmuInfo;
  describe(*ctx.contextInfo, Driver::ES2);
  for (const EmulatorKind& kind : emulatorKinds) {
    Emu::LayerInfo info;
    kind.record(emulatorWanted(ctx, kind, info), ctx.emuInfo, info);
  }
  // These flags are read from emuInfo, while describe() wrote only to contextInfo.
  EXPECT_TRUE(ctx.emuInfo->gl_arb_vertex_array_object);
  EXPECT_TRUE(ctx.emuInfo->gl_ext_direct_state_access);
  EXPECT_TRUE(ctx.emuInfo->gl_arb_sampler_objects);
  EXPECT_TRUE(ctx.emuInfo->gl_arb_draw_elements_base_vertex);
}

}  // namespace
}  // namespace Zorvel
