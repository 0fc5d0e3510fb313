// The chain of layers: linking, and the look-up every GL call makes.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "core/dispatcher.h"
#include "generated/emu_operations.gen.h"
#include "generated/emulator_members.gen.h"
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
  // The logging layer fills every slot, so with it on the walk stops there
  // (glFlush, which no emulator takes, passes over the emulation layer).
  EXPECT_EQ(front.doCall(&front.slots[Slot::glFlush]), chain->logging.slots[Slot::glFlush]);
  EXPECT_EQ(front.doCall(&front.slots[Slot::glCallLists]), chain->logging.slots[Slot::glCallLists]);
  Dispatcher::disable(chain->logging);
  EXPECT_EQ(front.doCall(&front.slots[Slot::glFlush]), chain->driver.slots[Slot::glFlush]);
  EXPECT_EQ(front.doCall(&front.slots[Slot::glCallLists]), endOfChain[Slot::glCallLists]);
  Dispatcher::disable(chain->driver);
  EXPECT_EQ(front.doCall(&front.slots[Slot::glFlush]), endOfChain[Slot::glFlush]);
}

// The walk from `start` on, as every look-up makes it; past the last table
// it ends at once.
GenericProc walkFrom(DispatchTableGL* start, unsigned slot) {
  return start ? start->doCall(&start->slots[slot]) : endOfChain[slot];
}

// The slots whose kept functions differ from the walks they stand for (the
// walk from the front, from behind the emulation layer and from behind the
// logging layer), at most a few of them.
std::string keptWalksThatDiffer(DispatcherGL& chain) {
  std::ostringstream differing;
  int shown = 0;
  for (unsigned s = 0; s < Slot::Count && shown < 5; ++s) {
    const struct {
      DispatcherGL::Start start;
      DispatchTableGL* from;
      const char* name;
    } walks[] = {{DispatcherGL::fromFront, chain.front(), "front"},
                 {DispatcherGL::behindEmulation, chain.emulation.next(), "behind emulation"},
                 {DispatcherGL::behindLogging, chain.logging.next(), "behind logging"}};
    for (const auto& walk : walks) {
      if (chain.reached(walk.start, s) == walkFrom(walk.from, s)) continue;
      differing << slotName[s] << " from " << walk.name << "; ";
      ++shown;
    }
  }
  return differing.str();
}

void recordingClear(GLbitfield) {}
void recordingCallLists(GLsizei, GLenum, const void*) {}

// Every combination of the four layers' flags, switched in turn, with the
// layers' own slots (the emulation layer fills only some, the driver layer
// only the ES 2.0 functions): what the chain keeps for every slot is what the
// walks reach, also after a slot of a layer is filled or emptied and after a
// table leaves the chain or joins it again.
TEST(DispatcherGL, KeepsWhatTheWalksReachForEveryCombinationOfLayers) {
  auto chain = std::make_unique<DispatcherGL>();
  DispatchTableGL* layers[4] = {&chain->debug, &chain->emulation, &chain->logging, &chain->driver};
  auto switchTo = [&](unsigned flags) {
    for (unsigned i = 0; i < 4; ++i) {
      if (flags & (1u << i))
        Dispatcher::enable(*layers[i]);
      else
        Dispatcher::disable(*layers[i]);
    }
  };
  for (unsigned order : {0u, 1u}) {
    for (unsigned step = 0; step < 16; ++step) {
      const unsigned flags = order ? 15u - step : step;
      switchTo(flags);
      EXPECT_EQ(keptWalksThatDiffer(*chain), "") << "flags " << flags;
    }
  }
  for (unsigned flags = 0; flags < 16; ++flags) {
    switchTo(flags);
    chain->emulation.set<Slot::glClear>(&recordingClear);
    chain->driver.set<Slot::glCallLists>(&recordingCallLists);
    EXPECT_EQ(keptWalksThatDiffer(*chain), "") << "filled, flags " << flags;
    chain->emulation.set<Slot::glClear>(nullptr);
    chain->driver.set<Slot::glCallLists>(nullptr);
    EXPECT_EQ(keptWalksThatDiffer(*chain), "") << "emptied, flags " << flags;
  }
  switchTo(15);
  ASSERT_TRUE(chain->erase(chain->logging));
  EXPECT_EQ(chain->afterEmulation<Slot::glClear>(), chain->driver.get<Slot::glClear>());
  EXPECT_EQ(keptWalksThatDiffer(*chain), "");
  ASSERT_TRUE(chain->erase(chain->debug));
  EXPECT_EQ(keptWalksThatDiffer(*chain), "");
  ASSERT_TRUE(chain->insert(chain->emulation, chain->debug));
  ASSERT_TRUE(chain->insert(chain->driver, chain->logging));
  EXPECT_EQ(chain->resolved<Slot::glClear>(), chain->debug.get<Slot::glClear>());
  EXPECT_EQ(keptWalksThatDiffer(*chain), "");
}

// With driver logging off a call passes over the layer functions that would
// only hand it on: a plain logging member, an emulation function none of
// whose emulators is present. Never over a debug forwarder, a function that
// does more (a check, another call passed on, a member with its own steps)
// or a slot set to another function; a switched layer or a change of the
// present emulators is seen at once.
void spyClearColor(GLfloat, GLfloat, GLfloat, GLfloat) {}
void spyVertex3f(GLfloat, GLfloat, GLfloat) {}

TEST(DispatcherGL, QuietWalksPassOverOnlyFunctionsThatHandTheCallOn) {
  auto chain = std::make_unique<DispatcherGL>();
  auto quietFront = [&](unsigned slot) { return chain->reachedQuietly(DispatcherGL::fromFront, slot); };
  auto quietBehindEmulation = [&](unsigned slot) {
    return chain->reachedQuietly(DispatcherGL::behindEmulation, slot);
  };
  const GenericProc driverClearColor = chain->driver.slots[Slot::glClearColor];
  const GenericProc emuClearColor = chain->emulation.slots[Slot::glClearColor];
  ASSERT_NE(driverClearColor, nullptr);
  ASSERT_NE(emuClearColor, nullptr);

  // The default layers and no emulator: straight to the driver.
  EXPECT_EQ(chain->reached(DispatcherGL::fromFront, Slot::glClearColor), emuClearColor);
  EXPECT_EQ(quietFront(Slot::glClearColor), driverClearColor);
  EXPECT_EQ(quietBehindEmulation(Slot::glClearColor), driverClearColor);
  EXPECT_EQ(reinterpret_cast<GenericProc>(chain->entered<Slot::glClearColor>(false)), driverClearColor);
  EXPECT_EQ(reinterpret_cast<GenericProc>(chain->entered<Slot::glClearColor>(true)), emuClearColor);
  EXPECT_EQ(reinterpret_cast<GenericProc>(chain->passedOnByEmulation<Slot::glClearColor>(true)),
            chain->logging.slots[Slot::glClearColor]);
  // A function the driver lacks ends at its typed no-op.
  EXPECT_EQ(quietFront(Slot::glVertex3f), endOfChain[Slot::glVertex3f]);

  // The emulation function's emulator arrives and leaves.
  chain->emulatorsChanged(Emu::presentPpa);
  EXPECT_EQ(quietFront(Slot::glClearColor), emuClearColor);
  EXPECT_EQ(quietBehindEmulation(Slot::glClearColor), driverClearColor);
  chain->emulatorsChanged(Emu::presentIff);
  EXPECT_EQ(quietFront(Slot::glClearColor), driverClearColor);
  // An emulation function that only enters its emulator's operation is
  // reached on both walks while the emulator is present: it is the one road.
  EXPECT_EQ(quietFront(Slot::glVertex3f), chain->emulation.slots[Slot::glVertex3f]);
  EXPECT_EQ(chain->reached(DispatcherGL::fromFront, Slot::glVertex3f), chain->emulation.slots[Slot::glVertex3f]);
  {
    // Another function in the emulation layer's slot is that function's.
    const GenericProc emuVertex = chain->emulation.slots[Slot::glVertex3f];
    chain->emulation.set<Slot::glVertex3f>(&spyVertex3f);
    EXPECT_EQ(quietFront(Slot::glVertex3f), reinterpret_cast<GenericProc>(&spyVertex3f));
    chain->emulation.set<Slot::glVertex3f>(reinterpret_cast<Proc::glVertex3f>(emuVertex));
    EXPECT_EQ(quietFront(Slot::glVertex3f), emuVertex);
  }
  chain->emulatorsChanged(0);
  EXPECT_EQ(quietFront(Slot::glVertex3f), endOfChain[Slot::glVertex3f]);

  // Functions that do more than hand the call on, with every emulator absent:
  // the ES 2.0 form passed on, a logging member that lowers its counter.
  EXPECT_EQ(quietFront(Slot::glClearDepth), chain->emulation.slots[Slot::glClearDepth]);
  EXPECT_EQ(quietBehindEmulation(Slot::glBegin), chain->logging.slots[Slot::glBegin]);

  // A slot set to another function is that function's.
  chain->logging.set<Slot::glClearColor>(&spyClearColor);
  EXPECT_EQ(quietFront(Slot::glClearColor), reinterpret_cast<GenericProc>(&spyClearColor));
  Dispatcher::disable(chain->logging);
  EXPECT_EQ(quietFront(Slot::glClearColor), driverClearColor);
  Dispatcher::enable(chain->logging);
  EXPECT_EQ(quietBehindEmulation(Slot::glClearColor), reinterpret_cast<GenericProc>(&spyClearColor));

  // The debug layer's forwarders always run; a switched-off driver ends the walk.
  Dispatcher::enable(chain->debug);
  EXPECT_EQ(quietFront(Slot::glClearColor), chain->debug.slots[Slot::glClearColor]);
  Dispatcher::disable(chain->debug);
  chain->logging.set<Slot::glClearColor>(nullptr);
  Dispatcher::disable(chain->driver);
  EXPECT_EQ(quietFront(Slot::glClearColor), endOfChain[Slot::glClearColor]);
}

// Whatever the layers' flags, the quiet walks reach a function the walks
// reach on the same road: from the front one of the three kept walks, from
// behind the emulation layer one of the two behind it.
TEST(DispatcherGL, QuietWalksStayOnTheRoadOfTheWalksForEveryCombinationOfLayers) {
  auto chain = std::make_unique<DispatcherGL>();
  DispatchTableGL* layers[4] = {&chain->debug, &chain->emulation, &chain->logging, &chain->driver};
  for (std::uint32_t present : {0u, ~0u}) {
    chain->emulatorsChanged(present);
    for (unsigned flags = 0; flags < 16; ++flags) {
      for (unsigned i = 0; i < 4; ++i) {
        if (flags & (1u << i))
          Dispatcher::enable(*layers[i]);
        else
          Dispatcher::disable(*layers[i]);
      }
      std::string differing;
      for (unsigned s = 0; s < Slot::Count; ++s) {
        const GenericProc front = chain->reachedQuietly(DispatcherGL::fromFront, s);
        const GenericProc behind = chain->reachedQuietly(DispatcherGL::behindEmulation, s);
        const GenericProc afterEmulation = chain->reached(DispatcherGL::behindEmulation, s);
        const GenericProc afterLogging = chain->reached(DispatcherGL::behindLogging, s);
        const GenericProc reachedFromFront = chain->reached(DispatcherGL::fromFront, s);
        const bool frontOnRoad = front == reachedFromFront || front == afterEmulation || front == afterLogging;
        const bool behindOnRoad = behind == afterEmulation || behind == afterLogging;
        if (!frontOnRoad || !behindOnRoad) differing += std::string(slotName[s]) + " ";
      }
      EXPECT_EQ(differing, "") << "flags " << flags << ", present " << present;
    }
  }
}

// A thread that calls while another switches a layer gets, each time, the
// function from before the switch or the one from after it.
TEST(DispatcherGL, ACallWhileAnotherThreadSwitchesALayerGetsTheOldOrTheNewFunction) {
  auto chain = std::make_unique<DispatcherGL>();
  // A call no emulator takes: its walks reach the logging or the driver layer.
  const GenericProc logged = chain->logging.slots[Slot::glFlush];
  const GenericProc driven = chain->driver.slots[Slot::glFlush];
  std::atomic<bool> done{false};
  std::thread switcher([&] {
    for (int i = 0; i < 200; ++i) {
      Dispatcher::disable(chain->logging);
      Dispatcher::enable(chain->logging);
    }
    done = true;
  });
  long others = 0, calls = 0;
  while (!done.load()) {
    for (GenericProc reached : {chain->reached(DispatcherGL::fromFront, Slot::glFlush),
                                chain->reached(DispatcherGL::behindEmulation, Slot::glFlush)}) {
      if (reached != logged && reached != driven) ++others;
      ++calls;
    }
  }
  switcher.join();
  EXPECT_EQ(others, 0) << "of " << calls;
  EXPECT_EQ(chain->resolved<Slot::glFlush>(), reinterpret_cast<Proc::glFlush>(logged));
}

}  // namespace
}  // namespace Zorvel
