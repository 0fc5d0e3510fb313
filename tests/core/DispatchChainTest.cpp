// The chain of layers: linking, and the look-up every GL call makes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/dispatcher.h"
#include "log/config.h"

namespace Zorvel {
namespace {

std::unique_ptr<DispatchTableGL> clearedTable() {
  auto table = std::make_unique<DispatchTableGL>();
  std::memset(static_cast<void*>(table.get()), 0, sizeof *table);
  return table;
}

TEST(Dispatcher, LinksTablesBothWays) {
  auto a = clearedTable(), b = clearedTable(), c = clearedTable();
  Dispatcher chain;
  EXPECT_EQ(chain.front(), nullptr);
  EXPECT_EQ(chain.size(), 0);

  chain.push_back(*a, true);
  EXPECT_EQ(chain.front(), a.get());
  EXPECT_EQ(a->prevTable, nullptr);
  EXPECT_EQ(a->nextTable, nullptr);

  chain.push_back(*b, false);
  EXPECT_EQ(a->nextTable, b.get());
  EXPECT_EQ(b->prevTable, a.get());
  EXPECT_FALSE(Dispatcher::isEnabled(*b));
  EXPECT_EQ(chain.back(), b.get());

  // Inserting in front of the front table makes a new front.
  EXPECT_TRUE(chain.insert(*a, *c));
  EXPECT_EQ(chain.front(), c.get());
  EXPECT_EQ(c->prevTable, nullptr);
  EXPECT_EQ(c->nextTable, a.get());
  EXPECT_EQ(a->prevTable, c.get());
  EXPECT_EQ(chain.size(), 3);

  // Erasing the front hands the front to the next table.
  EXPECT_TRUE(chain.erase(*c));
  EXPECT_EQ(chain.front(), a.get());
  EXPECT_EQ(a->prevTable, nullptr);
  EXPECT_EQ(c->prevTable, nullptr);
  EXPECT_EQ(c->nextTable, nullptr);

  EXPECT_TRUE(chain.erase(*b));
  EXPECT_TRUE(chain.erase(*a));
  EXPECT_EQ(chain.front(), nullptr);
  EXPECT_EQ(chain.size(), 0);
}

TEST(Dispatcher, RefusesTablesThatAreNotInTheChain) {
  auto a = clearedTable(), stranger = clearedTable(), fresh = clearedTable();
  Dispatcher chain;
  chain.push_back(*a, true);
  EXPECT_FALSE(chain.erase(*stranger));
  fresh->prevTable = fresh->nextTable = reinterpret_cast<DispatchTable*>(0x1);
  EXPECT_FALSE(chain.insert(*stranger, *fresh));
  EXPECT_EQ(fresh->prevTable, reinterpret_cast<DispatchTable*>(0x1));
  EXPECT_EQ(chain.size(), 1);
  EXPECT_EQ(a->nextTable, nullptr);
}

// Four layers, one marker function per layer and slot kind; the look-up must
// find the first enabled layer from the starting one whose slot is filled,
// and otherwise the typed no-op, for every combination.
template <int Layer>
GLenum markerError() {
  return 0x100 + Layer;
}
template <int Layer>
const GLubyte* markerString(GLenum) {
  static const GLubyte text[] = "layer";
  return text + Layer;
}
int voidCalls[4];
template <int Layer>
void markerClear(GLbitfield) {
  ++voidCalls[Layer];
}

struct FourLayers {
  std::unique_ptr<DispatchTableGL> tables[4];
  Dispatcher chain;
  FourLayers(unsigned enabledMask, unsigned filledMask) {
    for (auto& t : tables) t = clearedTable();
    fill<0>(filledMask);
    fill<1>(filledMask);
    fill<2>(filledMask);
    fill<3>(filledMask);
    for (int i = 0; i < 4; ++i) chain.push_back(*tables[i], enabledMask & (1u << i));
  }
  template <int L>
  void fill(unsigned filledMask) {
    if (!(filledMask & (1u << L))) return;
    tables[L]->set<Slot::glGetError>(&markerError<L>);
    tables[L]->set<Slot::glGetString>(&markerString<L>);
    tables[L]->set<Slot::glClear>(&markerClear<L>);
  }
};

TEST(DispatchLookup, FindsTheFirstEnabledFilledLayerOrTheTypedNoop) {
  for (unsigned enabled = 0; enabled < 16; ++enabled) {
    for (unsigned filled = 0; filled < 16; ++filled) {
      FourLayers layers(enabled, filled);
      for (int start = 0; start < 4; ++start) {
        SCOPED_TRACE(testing::Message() << "enabled " << enabled << " filled " << filled << " start " << start);
        int expected = -1;
        for (int i = start; i < 4; ++i) {
          if ((enabled & filled) & (1u << i)) {
            expected = i;
            break;
          }
        }
        DispatchTableGL& table = *layers.tables[start];
        auto getError = table.call<Slot::glGetError>();
        auto getString = table.call<Slot::glGetString>();
        auto clear = table.call<Slot::glClear>();
        ASSERT_NE(getError, nullptr);
        ASSERT_NE(getString, nullptr);
        ASSERT_NE(clear, nullptr);
        std::memset(voidCalls, 0, sizeof voidCalls);
        clear(GL_COLOR_BUFFER_BIT);
        if (expected < 0) {
          EXPECT_EQ(getError(), 0u);
          EXPECT_EQ(getString(GL_VENDOR), nullptr);
          EXPECT_EQ(voidCalls[0] + voidCalls[1] + voidCalls[2] + voidCalls[3], 0);
        } else {
          EXPECT_EQ(getError(), 0x100u + expected);
          EXPECT_EQ(getString(GL_VENDOR)[0], "layer"[expected]);
          EXPECT_EQ(voidCalls[expected], 1);
        }
      }
    }
  }
}

TEST(DispatchLookup, EveryEmptySlotEndsAtACallableNoop) {
  auto table = clearedTable();
  Dispatcher chain;
  chain.push_back(*table, true);
  for (unsigned s = 0; s < Slot::Count; ++s) {
    ASSERT_NE(table->doCall(&table->slots[s]), nullptr) << slotName[s];
    ASSERT_EQ(table->doCall(&table->slots[s]), endOfChain[s]);
  }
  // A few signatures with wide or many arguments, called for real.
  EXPECT_EQ(table->call<Slot::glClientWaitSync>()(nullptr, 0, ~0ull), 0u);
  EXPECT_EQ(table->call<Slot::glMapBufferRange>()(GL_ARRAY_BUFFER, 0, 1l << 40, 0), nullptr);
  EXPECT_EQ(table->call<Slot::glFenceSync>()(0, 0), nullptr);
  table->call<Slot::glReplacementCodeuiTexCoord2fColor4fNormal3fVertex3fSUN>()(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(table->call<Slot::glIsEnabled>()(GL_BLEND), GL_FALSE);
}

TEST(DispatchLookup, DisableThenEnableRestoresTheAnswer) {
  FourLayers layers(0xF, 0xF);
  DispatchTableGL& front = *layers.tables[0];
  EXPECT_EQ(front.call<Slot::glGetError>()(), 0x100u);
  Dispatcher::disable(front);
  EXPECT_EQ(front.call<Slot::glGetError>()(), 0x101u);
  Dispatcher::enable(front);
  EXPECT_EQ(front.call<Slot::glGetError>()(), 0x100u);
  EXPECT_EQ(layers.chain.front(), &front);
  EXPECT_EQ(front.nextTable, layers.tables[1].get());
}

// Restores the layer switches a test changes.
struct ConfigGuard {
  bool debug = Config::enableDebug, emulation = Config::enableEmulation, force = Config::forceEmulation,
       log = Config::enableLog, driver = Config::enableDriver;
  ~ConfigGuard() {
    Config::enableDebug = debug;
    Config::enableEmulation = emulation;
    Config::forceEmulation = force;
    Config::enableLog = log;
    Config::enableDriver = driver;
  }
};

TEST(DispatcherGL, LinksDebugEmulationLoggingDriverWithTheConfiguredFlags) {
  ConfigGuard guard;
  auto chain = std::make_unique<DispatcherGL>();
  EXPECT_EQ(chain->size(), 4);
  EXPECT_EQ(chain->front(), &chain->debug);
  EXPECT_EQ(chain->debug.next(), &chain->emulation);
  EXPECT_EQ(chain->emulation.next(), &chain->logging);
  EXPECT_EQ(chain->logging.next(), &chain->driver);
  EXPECT_EQ(chain->driver.next(), nullptr);
  EXPECT_FALSE(chain->debug.enabled);
  EXPECT_TRUE(chain->emulation.enabled);
  EXPECT_TRUE(chain->logging.enabled);
  EXPECT_TRUE(chain->driver.enabled);

  Config::enableEmulation = false;
  Config::forceEmulation = true;
  Config::enableDebug = true;
  Config::enableDriver = false;
  auto other = std::make_unique<DispatcherGL>();
  EXPECT_TRUE(other->debug.enabled);
  EXPECT_TRUE(other->emulation.enabled);
  EXPECT_FALSE(other->driver.enabled);
  // Existing chains keep the switches they were built with.
  EXPECT_FALSE(chain->debug.enabled);
}

TEST(DispatcherGL, StopsAtTheLoggingLayerThenTheDriverAndEndsAtTheNoop) {
  auto chain = std::make_unique<DispatcherGL>();
  DispatchTableGL& front = *chain->front();
  // The logging layer fills every slot, so with it on the walk stops there.
  EXPECT_EQ(front.doCall(&front.slots[Slot::glClear]), chain->logging.slots[Slot::glClear]);
  EXPECT_EQ(front.doCall(&front.slots[Slot::glCallLists]), chain->logging.slots[Slot::glCallLists]);
  Dispatcher::disable(chain->logging);
  EXPECT_EQ(front.doCall(&front.slots[Slot::glClear]), chain->driver.slots[Slot::glClear]);
  EXPECT_EQ(front.doCall(&front.slots[Slot::glCallLists]), endOfChain[Slot::glCallLists]);
  Dispatcher::disable(chain->driver);
  EXPECT_EQ(front.doCall(&front.slots[Slot::glClear]), endOfChain[Slot::glClear]);
}

}  // namespace
}  // namespace Zorvel
