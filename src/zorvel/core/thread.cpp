#include "core/thread.h"

namespace Zorvel {
namespace Thread {

pthread_key_t ThreadLocal::_instanceKey;
thread_local ThreadLocal* ThreadLocal::cached = nullptr;
bool ThreadLocal::_instanceKeyCreated = false;

static pthread_once_t keyOnce = PTHREAD_ONCE_INIT;

static void createKey() {
  // No destructor function: records live until the process ends.
  ThreadLocal::_instanceKeyCreated = pthread_key_create(&ThreadLocal::_instanceKey, nullptr) == 0;
}

ThreadLocalInit::ThreadLocalInit() { pthread_once(&keyOnce, createKey); }

ThreadLocalInit threadLocalInit;

ThreadLocal* ThreadLocal::createInstance() {
  // Another translation unit's static initialiser may ask before ours ran.
  if (!_instanceKeyCreated) pthread_once(&keyOnce, createKey);
  if (void* record = pthread_getspecific(_instanceKey)) return cached = static_cast<ThreadLocal*>(record);
  ThreadLocal* created = new ThreadLocal;
  cached = created;
  pthread_setspecific(_instanceKey, created);
  return created;
}

Mutex::Mutex(MutexType type) {
  pthread_mutexattr_init(&attr_);
  if (type == MutexRecursive) pthread_mutexattr_settype(&attr_, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&mutex_, &attr_);
}

Mutex::~Mutex() {
  pthread_mutex_destroy(&mutex_);
  pthread_mutexattr_destroy(&attr_);
}

}  // namespace Thread
}  // namespace Zorvel
