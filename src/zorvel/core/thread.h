#pragma once
// Each thread's current context; the thread's identity and the locks are
// util/lock.h's, included here for every user of the current context.
#include <pthread.h>

#include "util/lock.h"

namespace Zorvel {
class ZorvelContext;
struct EntryWalks;

namespace Thread {

// The per-thread record, kept under one process-wide thread-specific key:
// the thread's identity among the threads a context is current on, and how
// the layer learns of the thread's end.
struct ThreadLocal {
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
};

// The calling thread's current context, null while it has none: a
// thread-local variable beside the record rather than a field of it. Every
// GL call asks, once in each layer it passes, so the answer is one load with
// nothing before it: through the cached record it would be two loads in a
// chain, and a colour call inside glBegin/glEnd, which does little else,
// measurably waits for them. Written by SetCurrentContext, and cleared when
// the thread's record goes.
extern __thread ZorvelContext* contextOfThread __attribute__((tls_model("initial-exec")));

// The walks of that context which the application's calls enter by (those
// outside a pair, or inside its open pair), null while the thread has no
// context: an entry point reads the function of its slot with one load
// after this one, as it would through the context. Written with the
// context, and by the context as its pair opens and closes.
extern __thread const EntryWalks* walksOfThread __attribute__((tls_model("initial-exec")));

// Told on an ending thread as its record goes, after its current context was
// cleared: the registry of contexts, which sits above the core, forgets the
// thread there, before the C library gives the record's address and the
// thread's identity to a later thread. Set while the program starts; null:
// nobody to tell.
extern void (*threadEnding)(ThreadLocal* record);

// Makes ctx (or none) the calling thread's current context. The thread has
// its record first, so that the thread's end clears the context.
void SetCurrentContext(ZorvelContext* ctx);

// Creates the key during static initialisation, before any thread can ask,
// and gives the log its hooks into the current context.
struct ThreadLocalInit {
  ThreadLocalInit();
};
extern ThreadLocalInit threadLocalInit;

// The calling thread's current context, its record made on its first ask.
inline ZorvelContext* CurrentContext() {
  ThreadLocal::instance();
  return contextOfThread;
}

// The same, without making a record for a thread that has none: the GL
// calls only read it, and so keep neither a call nor a test on their way.
inline ZorvelContext* ContextOfThread() { return contextOfThread; }
inline const EntryWalks* WalksOfThread() { return walksOfThread; }
}  // namespace Thread
}  // namespace Zorvel
