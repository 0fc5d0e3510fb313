/*
 * Creates and destroys the pthread mutex that Mutex wraps.
 */
#include "util/lock.h"

namespace Zorvel {
namespace Thread {

Mutex::Mutex(MutexType type) {
  pthread_mutexattr_init(&attr_);
  // Must precede pthread_mutex_init, which reads the type; recursive lets the holding thread
  // acquire again.
  if (type == MutexRecursive) pthread_mutexattr_settype(&attr_, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&mutex_, &attr_);
}

Mutex::~Mutex() {
  pthread_mutex_destroy(&mutex_);
  pthread_mutexattr_destroy(&attr_);
}

}  // namespace Thread
}  // namespace Zorvel
