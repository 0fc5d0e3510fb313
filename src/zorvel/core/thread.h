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

  // The calling thread's record, created on its first use and freed when
  // the thread ends (the main thread's lives until the process ends).
  // Every GL call asks, once in each layer it passes, so the record kept
  // under the key is also cached in a thread-local pointer. The pointer has
  // a constant initial value and the initial-exec model (the layer is linked
  // into the program), so reading it is one load: no call, which would make
  // every layer function save its arguments around it.
  static ThreadLocal* instance() {
    ThreadLocal* record = cached;
    if (record && record != &none) return record;
    return createInstance();
  }
  static ThreadLocal* createInstance();
  static __thread ThreadLocal* cached __attribute__((tls_model("initial-exec")));
  // What `cached` points to on a thread that has no record yet (and again
  // once its record went): a record without a context, never written, so
  // that a call reads its current context without testing the pointer.
  static ThreadLocal none;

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

// The same as the thread's record holds it, without making a record for a
// thread that has none (it has no context either): the GL calls only read
// it, and so keep neither a call nor a test of the record on their way.
inline ZorvelContext* ContextOfThread() { return ThreadLocal::cached->currentContext; }
}  // namespace Thread
}  // namespace Zorvel
