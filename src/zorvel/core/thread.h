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
  // The thread's current context, null while it has none.
  ZorvelContext* currentContext() const { return currentContext_; }

  // The calling thread's record, created on its first use and freed when
  // the thread ends (the main thread's lives until the process ends). The
  // record kept under the key is also cached in a thread-local pointer, with
  // the initial-exec model (the layer is linked into the program), so that
  // asking again is one load and no call.
  static ThreadLocal* instance() {
    if (ThreadLocal* record = cached) return record;
    return createInstance();
  }
  static ThreadLocal* createInstance();
  static __thread ThreadLocal* cached __attribute__((tls_model("initial-exec")));

  static pthread_key_t _instanceKey;
  // A key value of 0 is valid on Linux, so whether the key exists is its own flag.
  static bool _instanceKeyCreated;

 private:
  friend void SetCurrentContext(ZorvelContext* ctx);
  ZorvelContext* currentContext_ = nullptr;
};

// The calling thread's current context as its record holds it, cached in a
// thread-local variable of its own. Every GL call asks, once in each layer
// it passes, so the answer is one load with nothing before it: read through
// the cached record it would be two loads in a chain, and a colour call
// inside glBegin/glEnd, which does little else, measurably waits for them.
// Null on a thread without a record, which has no context either.
extern __thread ZorvelContext* contextOfThread __attribute__((tls_model("initial-exec")));

// Makes ctx (or none) the calling thread's current context: its record's
// and the cache's, which only this writes.
inline void SetCurrentContext(ZorvelContext* ctx) {
  ThreadLocal::instance()->currentContext_ = ctx;
  contextOfThread = ctx;
}

// Creates the key during static initialisation, before any thread can ask,
// and gives the log its hooks into the current context.
struct ThreadLocalInit {
  ThreadLocalInit();
};
extern ThreadLocalInit threadLocalInit;

inline ZorvelContext* CurrentContext() { return ThreadLocal::instance()->currentContext(); }

// The same, without making a record for a thread that has none: the GL
// calls only read it, and so keep neither a call nor a test on their way.
inline ZorvelContext* ContextOfThread() { return contextOfThread; }
}  // namespace Thread
}  // namespace Zorvel
