#pragma once
// The calling thread's identity and the locks, for every layer.
#include <pthread.h>

namespace Zorvel {
namespace Thread {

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
