#include "core/dispatcher.h"

#include <algorithm>

namespace Zorvel {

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
  return true;
}

}  // namespace Zorvel
