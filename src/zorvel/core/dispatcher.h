#pragma once
// The chain of dispatch layers every GL call walks: a table per layer, each
// with one slot per dispatchable GL function in the one order of functions.
#include <vector>

#include "generated/slots.gen.h"

namespace Zorvel {

// The header every kind of table shares; a chain sets it when the table joins.
struct DispatchTable {
  bool enabled;
  DispatchTable* prevTable;
  DispatchTable* nextTable;
};

struct DispatchTableGL;

namespace Dispatch {
// The function of the first enabled table, from `table` on, whose slot at the
// position of `slot` is filled; the typed no-op of that slot when none is.
GenericProc call(DispatchTableGL& table, GenericProc* slot);
GenericProc callBehind(DispatchTableGL& table, unsigned position);
}  // namespace Dispatch

struct DispatchTableGL : DispatchTable {
  GenericProc slots[Slot::Count];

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
  template <unsigned S>
  void set(typename SlotType<S>::type function) {
    slots[S] = reinterpret_cast<GenericProc>(function);
  }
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

  static void enable(DispatchTable& table) { table.enabled = true; }
  static void disable(DispatchTable& table) { table.enabled = false; }
  static bool isEnabled(const DispatchTable& table) { return table.enabled; }

 private:
  std::vector<DispatchTable*> tables;
  DispatchTable* frontTable;
  int tableCount;
};

// A context's chain: debug, emulation, logging, driver, linked in that order.
class DispatcherGL : public Dispatcher {
 public:
  DispatcherGL();
  DispatcherGL(const DispatcherGL&) = delete;
  DispatcherGL& operator=(const DispatcherGL&) = delete;

  DispatchTableGL* front() const { return static_cast<DispatchTableGL*>(Dispatcher::front()); }

  DispatchTableGL debug;
  DispatchTableGL emulation;
  DispatchTableGL logging;
  DispatchTableGL driver;
};

// Set-ups of the four layers, each storing its functions slot by slot.
void InitDispatchTableDebug(DispatchTableGL& table);
void InitDispatchTableEmu(DispatchTableGL& table);
void InitDispatchTableLog(DispatchTableGL& table);
void InitDispatchTableGlobalLog(DispatchTableGlobal& table);
void InitDispatchTableStaticES2(DispatchTableGL& table);

}  // namespace Zorvel
