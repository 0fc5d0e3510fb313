#pragma once
// The bytes the program holds on the heap, to show that something made and
// let go again leaves nothing behind: from the C library's allocator in an
// ordinary build, from the sanitizer's where a sanitizer replaces it (the C
// library's then counts nothing).
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' own count, which every sanitizer runtime exports (GCC ships
// no header that declares it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace Zorvel {
namespace TestSupport {

// Every arena's chunks in use and the blocks mapped on their own (large ones).
inline long long heapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}

// What the heap grew over each of a few windows of the same rounds, one
// after the other. The count is the whole process's: what the driver makes
// once, when its work or timing calls for it (a cache filled, another
// thread's block in flight at a count), grows one window or two; a leak grows
// every window alike. So the window that grew least tells a leak from such a
// one-off: a leak of a round is in it, a one-off is not.
struct HeapGrowth {
  int roundsPerWindow = 0;
  std::vector<long long> windows;  // the bytes each window left, in order
  long long least() const { return *std::min_element(windows.begin(), windows.end()); }
  long long leastPerRound() const { return least() / roundsPerWindow; }
};

inline std::ostream& operator<<(std::ostream& out, const HeapGrowth& growth) {
  out << growth.leastPerRound() << " bytes a round at the least; windows of " << growth.roundsPerWindow
      << " rounds grew";
  for (long long bytes : growth.windows) out << ' ' << bytes;
  return out;
}

// Runs `round` `windows` times `rounds` times (after whatever warm-up the
// caller ran), counting the heap before and after each window.
template <class Round>
HeapGrowth heapGrowthByWindow(int windows, int rounds, Round&& round) {
  HeapGrowth growth;
  growth.roundsPerWindow = rounds;
  long long start = heapBytesInUse();
  for (int w = 0; w < windows; ++w) {
    for (int i = 0; i < rounds; ++i) round();
    const long long end = heapBytesInUse();
    growth.windows.push_back(end - start);
    start = end;
  }
  return growth;
}

}  // namespace TestSupport
}  // namespace Zorvel
