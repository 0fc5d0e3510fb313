#pragma once
// The chain of dispatch layers every GL call walks: a table per layer, each
// with one slot per dispatchable GL function in the one order of functions.
#include <atomic>
#include <cstdint>
#include <vector>

#include "generated/slots.gen.h"

namespace Zorvel {

class Dispatcher;

// The header every kind of table shares; a chain sets it when the table joins.
struct DispatchTable {
  bool enabled;
  DispatchTable* prevTable;
  DispatchTable* nextTable;
  // The chain the table belongs to, told of every change of its flag and of
  // its slots; null while it belongs to none.
  Dispatcher* chain = nullptr;
};

struct DispatchTableGL;

// A layer function that only hands its call on to the layers behind it while
// driver logging is off and none of the emulators it consults is present:
// the function, as the layer's set-up stores it, and those emulators' bits
// of the context's mask.
struct PassOver {
  GenericProc function;
  std::uint32_t unlessPresent;
};

namespace Dispatch {
// The function of the first enabled table, from `table` on, whose slot at the
// position of `slot` is filled; the typed no-op of that slot when none is.
GenericProc call(DispatchTableGL& table, GenericProc* slot);
GenericProc callBehind(DispatchTableGL& table, unsigned position);
}  // namespace Dispatch

struct DispatchTableGL : DispatchTable {
  GenericProc slots[Slot::Count];
  // Per slot, the layer's function that a quiet walk may pass over (a null
  // function where none may); null for a layer that has no such functions.
  // A slot set to another function is not passed over.
  const PassOver* passOver = nullptr;

  DispatchTableGL* next() const { return static_cast<DispatchTableGL*>(nextTable); }

  GenericProc doCall(GenericProc* slot) { return Dispatch::call(*this, slot); }

  template <class F>
  F call(GenericProc* slot) {
    return reinterpret_cast<F>(doCall(slot));
  }

  // The type-checked forms every generated caller uses.
  template <unsigned S>
  typename SlotType<S>::type call() {
    return call<typename SlotType<S>::type>(&slots[S]);
  }
  // A change of one slot: the table's chain, if it has one, is told.
  template <unsigned S>
  void set(typename SlotType<S>::type function) {
    slots[S] = reinterpret_cast<GenericProc>(function);
    slotChanged(S);
  }
  // A layer's set-up: it fills the table before the table joins a chain,
  // whatever its header holds then, so the store reads nothing else.
  template <unsigned S>
  void store(typename SlotType<S>::type function) {
    slots[S] = reinterpret_cast<GenericProc>(function);
  }
  inline void slotChanged(unsigned position);
  template <unsigned S>
  typename SlotType<S>::type get() const {
    return reinterpret_cast<typename SlotType<S>::type>(slots[S]);
  }
};

// Never created or linked by the layer: it only types the argument of
// operations that ignore it.
struct DispatchTableGlobal : DispatchTable {
  DispatchTableGlobal* next() const { return static_cast<DispatchTableGlobal*>(nextTable); }
};

inline GenericProc Dispatch::call(DispatchTableGL& table, GenericProc* slot) {
  // The common case costs one flag test and one slot read.
  if (table.enabled && *slot) return *slot;
  return callBehind(table, static_cast<unsigned>(slot - table.slots));
}

// An ordered chain of tables that it does not own.
class Dispatcher {
 public:
  Dispatcher() : frontTable(nullptr), tableCount(0) {}

  void push_back(DispatchTable& table, bool enable);
  bool erase(DispatchTable& table);
  bool insert(DispatchTable& existing, DispatchTable& table);

  int size() const { return tableCount; }
  DispatchTable* back() const { return tables.back(); }
  DispatchTable* front() const { return frontTable; }

  static void enable(DispatchTable& table) {
    table.enabled = true;
    if (table.chain) table.chain->changed(everySlot);
  }
  static void disable(DispatchTable& table) {
    table.enabled = false;
    if (table.chain) table.chain->changed(everySlot);
  }
  static bool isEnabled(const DispatchTable& table) { return table.enabled; }

  // Tells the chain's owner that what a look-up finds may have changed: for
  // the slot at `position`, or for every slot.
  static constexpr int everySlot = -1;
  void changed(int position) {
    if (onChange) onChange(*this, position);
  }

 protected:
  void (*onChange)(Dispatcher& chain, int position) = nullptr;

 private:
  std::vector<DispatchTable*> tables;
  DispatchTable* frontTable;
  int tableCount;
};

inline void DispatchTableGL::slotChanged(unsigned position) {
  if (chain) chain->changed(static_cast<int>(position));
}

// The functions an application's call enters the chain by, per slot: those
// of the walk from the front, and those of the quiet walk (with driver
// logging off). The entry points reach them through the thread's pointer to
// the set of its context that is in force (Thread::walksOfThread), with no
// more loads than through the context.
struct EntryWalks {
  std::atomic<GenericProc> walk[Slot::Count];
  std::atomic<GenericProc> quiet[Slot::Count];

  template <unsigned S>
  typename SlotType<S>::type entered(bool driverLines) const {
    return reinterpret_cast<typename SlotType<S>::type>(__builtin_expect(driverLines, false)
                                                            ? walk[S].load(std::memory_order_acquire)
                                                            : quiet[S].load(std::memory_order_acquire));
  }
};

// A context's chain: debug, emulation, logging, driver, linked in that order.
//
// An application's call enters the chain at its front, and a layer passes a
// call on to the first enabled layer behind it that fills the slot. Rather
// than walk the tables on every call and every hop, the chain keeps, per
// slot, the function each of these walks reaches: from the front, and from
// behind the emulation and the logging layers (the hops of a call with the
// default layers). They are worked out again whenever a table's flag, a slot
// or the links change, so what a call reaches, and the order in which the
// layers run, are the walk's. Each is stored on its own, so that a thread
// calling while another switches a layer gets the function from before the
// switch or the one from after it.
//
// With driver logging off, a call need not stop at a layer function that
// would only hand it on: a plain logging member, or an emulation function
// none of whose emulators the context holds. The chain keeps, for the walks
// from the front and from behind the emulation layer, a second function that
// passes over those (the quiet walk); the generated callers take it while
// driver logging is off. It is worked out again at every change of the walk
// and whenever the context creates or drops an emulator.
//
// Inside the application's glBegin/glEnd pair its calls enter by a second
// set of walks: the same functions for the commands GL takes there, and for
// every other slot the function that refuses it (`refusals`), before any
// layer sees the call. The context switches the set its thread enters by at
// the pair's glBegin and glEnd; the walks outside a pair stay as they are.
class DispatcherGL : public Dispatcher {
 public:
  DispatcherGL();
  DispatcherGL(const DispatcherGL&) = delete;
  DispatcherGL& operator=(const DispatcherGL&) = delete;

  DispatchTableGL* front() const { return static_cast<DispatchTableGL*>(Dispatcher::front()); }

  // Where a kept walk starts: at the front, or at the table behind a layer.
  enum Start { fromFront, behindEmulation, behindLogging, startCount };

  // The function the walk from the front reaches for slot S.
  template <unsigned S>
  typename SlotType<S>::type resolved() const {
    return reinterpret_cast<typename SlotType<S>::type>(reached(fromFront, S));
  }
  // The function the walk from the table behind the emulation (logging)
  // layer reaches: that layer's pass-on.
  template <unsigned S>
  typename SlotType<S>::type afterEmulation() const {
    return reinterpret_cast<typename SlotType<S>::type>(reached(behindEmulation, S));
  }
  template <unsigned S>
  typename SlotType<S>::type afterLogging() const {
    return reinterpret_cast<typename SlotType<S>::type>(reached(behindLogging, S));
  }
  GenericProc reached(Start start, unsigned position) const {
    const std::atomic<GenericProc>& kept = start == fromFront         ? outsidePair.walk[position]
                                           : start == behindEmulation ? walkBehindEmulation[position]
                                                                      : walkBehindLogging[position];
    return kept.load(std::memory_order_acquire);
  }

  // The generated callers' forms: the walk's function while driver lines are
  // written, the quiet walk's otherwise.
  template <unsigned S>
  typename SlotType<S>::type entered(bool driverLines) const {
    return outsidePair.entered<S>(driverLines);
  }
  template <unsigned S>
  typename SlotType<S>::type passedOnByEmulation(bool driverLines) const {
    return reinterpret_cast<typename SlotType<S>::type>(__builtin_expect(driverLines, false)
                                                            ? reached(behindEmulation, S)
                                                            : reachedQuietly(behindEmulation, S));
  }
  // The function the quiet walk from `start` (fromFront or behindEmulation)
  // reaches.
  GenericProc reachedQuietly(Start start, unsigned position) const {
    const std::atomic<GenericProc>& kept =
        start == fromFront ? outsidePair.quiet[position] : quietBehindEmulation[position];
    return kept.load(std::memory_order_acquire);
  }

  // The walks the application's calls enter by: those outside a pair, or,
  // while its pair is open, those inside one.
  const EntryWalks* entryWalks(bool insideAPair) const { return insideAPair ? &insidePair : &outsidePair; }

  // The context's mask of present emulators changed to `present`: the quiet
  // walks of the slots whose pass-over depends on a changed bit are worked
  // out again.
  void emulatorsChanged(std::uint32_t present);

  DispatchTableGL debug;
  DispatchTableGL emulation;
  DispatchTableGL logging;
  DispatchTableGL driver;

 private:
  static void resolve(Dispatcher& chain, int position);
  void resolveAt(unsigned position);
  void resolveQuietlyAt(unsigned position);

  void keepInsidePair(unsigned position);

  EntryWalks outsidePair;
  EntryWalks insidePair;
  // The refusing function of each slot GL refuses inside a pair (null where
  // it takes the command), set with the tables.
  const GenericProc* refusals = nullptr;
  std::atomic<GenericProc> walkBehindEmulation[Slot::Count];
  std::atomic<GenericProc> walkBehindLogging[Slot::Count];
  std::atomic<GenericProc> quietBehindEmulation[Slot::Count];
  std::uint32_t emulatorsPresent = 0;
};

// Set-ups of the four layers, each storing its functions slot by slot.
void InitDispatchTableDebug(DispatchTableGL& table);
void InitDispatchTableEmu(DispatchTableGL& table);
void InitDispatchTableLog(DispatchTableGL& table);
void InitDispatchTableGlobalLog(DispatchTableGlobal& table);
void InitDispatchTableStaticES2(DispatchTableGL& table);

}  // namespace Zorvel
