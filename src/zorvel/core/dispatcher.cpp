#include "core/dispatcher.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "core/chain_end.h"
#include "core/context.h"
#include "core/thread.h"
#include "generated/end_of_chain.gen.h"
#include "log/logging.h"

namespace Zorvel {

// A call that reaches the typed end of the chain of a context in use is a
// desktop function the driver lacks and no emulator takes: it is dropped,
// and the user is told once per function, as the filter tells of what it
// drops. Not when the user switched the driver layer off, where every call
// ends so by request.
std::atomic<bool> EndOfChain::warnedOf[Slot::Count];

// Away from the stubs, so that the calls after it only read the flag.
void EndOfChain::warnOfFirst(unsigned slot) {
  if (warnedOf[slot].exchange(true)) return;
  Logging::Output(Logging::warning, ZORVEL_HERE, "warning ", " | ", nullptr,
                  std::string("Zorvel does not support ") + slotName[slot] + " - skipping.");
}

void EndOfChain::forgetWarnings() {
  for (std::atomic<bool>& warned : warnedOf) warned.store(false);
}

GenericProc Dispatch::callBehind(DispatchTableGL& table, unsigned position) {
  // The walk stops at the last table; a call no enabled layer fills ends at
  // its typed no-op rather than at a null pointer.
  for (DispatchTableGL* t = table.next(); t; t = t->next()) {
    if (t->enabled && t->slots[position]) return t->slots[position];
  }
  return endOfChain[position];
}

void Dispatcher::push_back(DispatchTable& table, bool enable) {
  table.enabled = enable;
  table.prevTable = nullptr;
  table.nextTable = nullptr;
  if (!tables.empty()) {
    table.prevTable = tables.back();
    tables.back()->nextTable = &table;
  }
  tables.push_back(&table);
  if (tableCount++ == 0) frontTable = &table;
  table.chain = this;
  changed(everySlot);
}

bool Dispatcher::erase(DispatchTable& table) {
  auto it = std::find(tables.begin(), tables.end(), &table);
  if (it == tables.end()) return false;
  if (table.nextTable) table.nextTable->prevTable = table.prevTable;
  if (table.prevTable) table.prevTable->nextTable = table.nextTable;
  table.prevTable = nullptr;
  table.nextTable = nullptr;
  tables.erase(it);
  --tableCount;
  frontTable = tableCount ? tables.front() : nullptr;
  table.chain = nullptr;
  changed(everySlot);
  return true;
}

bool Dispatcher::insert(DispatchTable& existing, DispatchTable& table) {
  auto it = std::find(tables.begin(), tables.end(), &existing);
  if (it == tables.end()) return false;
  table.nextTable = &existing;
  table.prevTable = existing.prevTable;
  existing.prevTable = &table;
  if (table.prevTable) table.prevTable->nextTable = &table;
  tables.insert(it, &table);
  ++tableCount;
  frontTable = tables.front();
  table.chain = this;
  changed(everySlot);
  return true;
}

namespace {
// The walk from `start` on; a walk that starts past the last table ends at
// once.
GenericProc walkFrom(DispatchTableGL* start, unsigned position) {
  return start ? Dispatch::call(*start, &start->slots[position]) : endOfChain[position];
}

// The layer's set-up's entry for the function `f` of the table's slot; null
// when it has none for that function (a slot set to another has none).
const PassOver* passOverOf(const DispatchTableGL& table, unsigned position, GenericProc f) {
  if (!table.passOver || table.passOver[position].function != f) return nullptr;
  return &table.passOver[position];
}

// The walk from `start` on with driver logging off: the first enabled table
// that fills the slot with a function that does more than hand the call on
// (a function that only hands it on while none of its emulators is present
// is passed over).
GenericProc walkQuietlyFrom(DispatchTableGL* start, unsigned position, std::uint32_t present) {
  for (DispatchTableGL* t = start; t; t = t->next()) {
    GenericProc f = t->enabled ? t->slots[position] : nullptr;
    if (!f) continue;
    const PassOver* over = passOverOf(*t, position, f);
    if (!over || (over->unlessPresent & present)) return f;
  }
  return endOfChain[position];
}

// Whether a change of the bits `changed` may change what a quiet walk of the
// slot passes over.
bool dependsOn(const DispatchTableGL& table, unsigned position, std::uint32_t changed) {
  return table.passOver && table.passOver[position].function && (table.passOver[position].unlessPresent & changed);
}
}  // namespace

void DispatcherGL::resolveAt(unsigned position) {
  const std::memory_order publish = std::memory_order_release;
  outsidePair.walk[position].store(walkFrom(front(), position), publish);
  walkBehindEmulation[position].store(walkFrom(emulation.next(), position), publish);
  walkBehindLogging[position].store(walkFrom(logging.next(), position), publish);
  resolveQuietlyAt(position);
}

void DispatcherGL::resolveQuietlyAt(unsigned position) {
  const std::memory_order publish = std::memory_order_release;
  outsidePair.quiet[position].store(walkQuietlyFrom(front(), position, emulatorsPresent), publish);
  quietBehindEmulation[position].store(walkQuietlyFrom(emulation.next(), position, emulatorsPresent), publish);
  keepInsidePair(position);
}

// Inside a pair a slot GL refuses there ends at its refusal on both walks;
// the others reach what they reach outside one.
void DispatcherGL::keepInsidePair(unsigned position) {
  const std::memory_order publish = std::memory_order_release;
  const GenericProc refused = refusals ? refusals[position] : nullptr;
  insidePair.walk[position].store(refused ? refused : outsidePair.walk[position].load(), publish);
  insidePair.quiet[position].store(refused ? refused : outsidePair.quiet[position].load(), publish);
}

void DispatcherGL::resolve(Dispatcher& chain, int position) {
  DispatcherGL& gl = static_cast<DispatcherGL&>(chain);
  if (position >= 0) {
    if (static_cast<unsigned>(position) < Slot::Count) gl.resolveAt(static_cast<unsigned>(position));
    return;
  }
  for (unsigned p = 0; p < Slot::Count; ++p) gl.resolveAt(p);
}

void DispatcherGL::emulatorsChanged(std::uint32_t present) {
  const std::uint32_t changed = present ^ emulatorsPresent;
  emulatorsPresent = present;
  if (!changed || !onChange) return;
  for (unsigned p = 0; p < Slot::Count; ++p) {
    for (const DispatchTableGL* table : {&debug, &emulation, &logging, &driver}) {
      if (!dependsOn(*table, p, changed)) continue;
      resolveQuietlyAt(p);
      break;
    }
  }
}

}  // namespace Zorvel
