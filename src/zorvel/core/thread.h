#pragma once
// Each thread's current context; the thread's identity and the locks are
// util/lock.h's, included here for every user of the current context.
#include <pthread.h>

#include "util/lock.h"

namespace Zorvel {
class ZorvelContext;

namespace Thread {

// The per-thread record, kept under one process-wide thread-specific key.
struct ThreadLocal {
  ZorvelContext* currentContext = nullptr;

  // The calling thread's record, created on its first use and never freed.
  // Every GL call asks, often several times per layer, so the record kept
  // under the key is also cached in a thread-local pointer: one load.
  static ThreadLocal* instance() {
    if (ThreadLocal* record = cached) return record;
    return createInstance();
  }
  static ThreadLocal* createInstance();
  static thread_local ThreadLocal* cached;

  static pthread_key_t _instanceKey;
  // A key value of 0 is valid on Linux, so whether the key exists is its own flag.
  static bool _instanceKeyCreated;
};

// Creates the key during static initialisation, before any thread can ask,
// and gives the log its hooks into the current context.
struct ThreadLocalInit {
  ThreadLocalInit();
};
extern ThreadLocalInit threadLocalInit;

inline ZorvelContext* CurrentContext() { return ThreadLocal::instance()->currentContext; }
}  // namespace Thread
}  // namespace Zorvel
