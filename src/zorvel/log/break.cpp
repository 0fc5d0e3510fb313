#include "log/break.h"

#include <atomic>

namespace Zorvel {
namespace Break {

static std::atomic<unsigned long> errors{0};
static std::atomic<unsigned long> warnings{0};
static std::atomic<unsigned long> filtered{0};

// Kept out of line so that a breakpoint always has a place to stop.
__attribute__((noinline)) void logError() { errors.fetch_add(1, std::memory_order_relaxed); }
__attribute__((noinline)) void logWarning() { warnings.fetch_add(1, std::memory_order_relaxed); }
__attribute__((noinline)) void Filter() { filtered.fetch_add(1, std::memory_order_relaxed); }
__attribute__((noinline)) void ErrorCB(unsigned) { asm volatile(""); }

unsigned long logErrorCount() { return errors.load(std::memory_order_relaxed); }
unsigned long logWarningCount() { return warnings.load(std::memory_order_relaxed); }
unsigned long filterCount() { return filtered.load(std::memory_order_relaxed); }

}  // namespace Break
}  // namespace Zorvel
