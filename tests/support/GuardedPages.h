#pragma once
// Two pages, the second unreadable: data placed at the end of the first page
// cannot be read past by a single byte without a fault. Tests of the call
// lines put the application's arrays and strings there.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace Zorvel {
namespace TestSupport {

class GuardedPages {
 public:
  GuardedPages() : size_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) {
    base_ = static_cast<char*>(mmap(nullptr, 2 * size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    mprotect(base_ + size_, size_, PROT_NONE);
  }
  ~GuardedPages() { munmap(base_, 2 * size_); }
  GuardedPages(const GuardedPages&) = delete;
  GuardedPages& operator=(const GuardedPages&) = delete;

  // The last n elements before the unreadable page.
  template <class T>
  T* last(std::size_t n) {
    return reinterpret_cast<T*>(base_ + size_) - n;
  }
  // Memory that faults on any read.
  template <class T>
  T* unreadable() {
    return reinterpret_cast<T*>(base_ + size_);
  }
  // A copy of `values`, ending at the unreadable page.
  template <class T, std::size_t N>
  const T* copied(const T (&values)[N]) {
    typedef typename std::remove_const<T>::type Element;
    Element* at = last<Element>(N);
    std::memcpy(at, values, sizeof values);
    return at;
  }
  // The characters of `text` without their NUL, ending at the unreadable page.
  const char* text(const char* text) {
    const std::size_t n = std::strlen(text);
    char* at = last<char>(n);
    std::memcpy(at, text, n);
    return at;
  }

 private:
  std::size_t size_;
  char* base_;
};

// A call's arrays, each at the end of pages of its own.
struct GuardedArrays {
  GuardedPages text, first, second;
};

}  // namespace TestSupport
}  // namespace Zorvel
