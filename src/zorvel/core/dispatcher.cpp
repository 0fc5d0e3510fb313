#include "core/dispatcher.h"

#include <algorithm>
#include <atomic>
#include <string>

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
namespace {
std::atomic<bool> warnedOf[Slot::Count];

// The process's first such call of the function: the one warning. Away from
// reached, so that the calls after it only read the flag.
[[gnu::noinline, gnu::cold]] void warnOfFirst(unsigned slot) {
  if (warnedOf[slot].exchange(true)) return;
  Logging::Output(Logging::warning, ZORVEL_HERE, "warning ", " | ", nullptr,
                  std::string("Zorvel does not support ") + slotName[slot] + " - skipping.");
}
}  // namespace

void EndOfChain::forgetWarnings() {
  for (std::atomic<bool>& warned : warnedOf) warned.store(false);
}

void EndOfChain::reached(unsigned slot) {
  if (!Logging::enableWarning || slot >= Slot::Count) return;
  const ZorvelContext* ctx = Thread::CurrentContext();
  if (!ctx || !ctx->initialized || !Dispatcher::isEnabled(ctx->dispatcher.driver)) return;
  if (!warnedOf[slot].load(std::memory_order_relaxed)) warnOfFirst(slot);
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
}  // namespace

void DispatcherGL::resolveAt(unsigned position) {
  const std::memory_order publish = std::memory_order_release;
  reachedFrom[fromFront][position].store(walkFrom(front(), position), publish);
  reachedFrom[behindEmulation][position].store(walkFrom(emulation.next(), position), publish);
  reachedFrom[behindLogging][position].store(walkFrom(logging.next(), position), publish);
}

void DispatcherGL::resolve(Dispatcher& chain, int position) {
  DispatcherGL& gl = static_cast<DispatcherGL&>(chain);
  if (position >= 0) {
    if (static_cast<unsigned>(position) < Slot::Count) gl.resolveAt(static_cast<unsigned>(position));
    return;
  }
  for (unsigned p = 0; p < Slot::Count; ++p) gl.resolveAt(p);
}

}  // namespace Zorvel
