// The emulation table's set-up: which slots hold an emulation function, and
// that each holds the one of its own GL function.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "EmulationFunctions.h"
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

TEST(EmulationTable, FillsExactlyTheSlotsOfTheEmulationFunctions) {
  auto table = emulationTable();
  std::set<std::string> expected(std::begin(TestSupport::kEmulationFunctions), std::end(TestSupport::kEmulationFunctions));
  EXPECT_EQ(expected.size(), 1105u);
  expected.insert(std::begin(TestSupport::kEmulationFunctionsAdded), std::end(TestSupport::kEmulationFunctionsAdded));
  std::set<std::string> filled;
  for (unsigned s = 0; s < Slot::Count; ++s)
    if (table->slots[s]) filled.insert(slotName[s]);
  EXPECT_EQ(filled, expected);
  // The lowest filled slot is the first of all, the highest glTexImage4DSGIS.
  EXPECT_NE(table->slots[Slot::glAccum], nullptr);
  for (unsigned s = Slot::glTexImage4DSGIS + 1; s < Slot::Count; ++s) EXPECT_EQ(table->slots[s], nullptr) << slotName[s];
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
