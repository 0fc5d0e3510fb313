#pragma once
// The bytes the program holds on the heap, to show that something made and
// let go again leaves nothing behind: from the C library's allocator in an
// ordinary build, from the sanitizer's where a sanitizer replaces it (the C
// library's then counts nothing).
#include <malloc.h>

#include <cstddef>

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

}  // namespace TestSupport
}  // namespace Zorvel
