#pragma once
// Procedure look-up: every entry point by its GL name, found by binary search.
#include <cstdlib>
#include <cstring>

namespace Zorvel {
namespace Lookup {

enum : unsigned { EntryPointCount = 2804 };

// Sorted by strcmp; one entry per entry point and a closing null entry.
extern const char* const gl_Name[EntryPointCount + 1];
extern void* const gl_Value[EntryPointCount + 1];
extern const int gl_Offset[EntryPointCount + 1];

int NameCmp(const void* a, const void* b);

template <class T>
T gl_Lookup(const char* name, T fallback) {
  if (!name) return fallback;
  const void* found = std::bsearch(&name, gl_Name, EntryPointCount, sizeof gl_Name[0], NameCmp);
  if (!found) return fallback;
  return reinterpret_cast<T>(gl_Value[static_cast<const char* const*>(found) - gl_Name]);
}

}  // namespace Lookup
}  // namespace Zorvel
