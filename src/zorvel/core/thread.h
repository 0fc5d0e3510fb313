#pragma once
// Each thread's current context, the thread's identity, and the locks.
#include <pthread.h>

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

// Creates the key during static initialisation, before any thread can ask.
struct ThreadLocalInit {
  ThreadLocalInit();
};
extern ThreadLocalInit threadLocalInit;

inline ZorvelContext* CurrentContext() { return ThreadLocal::instance()->currentContext; }

// The POSIX identity of the calling thread, at its full width.
inline unsigned long Self() { return static_cast<unsigned long>(pthread_self()); }

// The process and thread numbers log lines and trace events show.
inline unsigned procId() { return 0; }
inline unsigned threadId() { return 0; }

enum MutexType : int { MutexDefault = 0, MutexRecursive = 1 };

class Mutex {
 public:
  explicit Mutex(MutexType type);
  ~Mutex();
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;
  void acquire() { pthread_mutex_lock(&mutex_); }
  void release() { pthread_mutex_unlock(&mutex_); }

 private:
  pthread_mutexattr_t attr_;
  pthread_mutex_t mutex_;
};

// Holds a lock for its scope; a null mutex is how the layer runs unlocked.
class ScopedLock {
 public:
  explicit ScopedLock(Mutex* mutex) : mutex_(mutex) {
    if (mutex_) mutex_->acquire();
  }
  ~ScopedLock() {
    if (mutex_) mutex_->release();
  }
  ScopedLock(const ScopedLock&) = delete;
  ScopedLock& operator=(const ScopedLock&) = delete;

 private:
  Mutex* mutex_;
};

}  // namespace Thread
}  // namespace Zorvel
