// The per-thread current context and the locks.
#include <gtest/gtest.h>

#include <thread>

#include "core/thread.h"

namespace Zorvel {
namespace {

TEST(Thread, ANewThreadGetsARecordWithoutAContext) {
  bool hadRecordBefore = true;
  ZorvelContext* seen = reinterpret_cast<ZorvelContext*>(0x1);
  std::thread([&] {
    hadRecordBefore = pthread_getspecific(Thread::ThreadLocal::_instanceKey) != nullptr;
    seen = Thread::CurrentContext();
    EXPECT_NE(pthread_getspecific(Thread::ThreadLocal::_instanceKey), nullptr);
  }).join();
  EXPECT_FALSE(hadRecordBefore);
  EXPECT_EQ(seen, nullptr);
  EXPECT_TRUE(Thread::ThreadLocal::_instanceKeyCreated);
}

TEST(Thread, EachThreadSeesOnlyItsOwnContext) {
  auto* mine = reinterpret_cast<ZorvelContext*>(0x1234);
  Thread::ThreadLocal::instance()->currentContext = mine;
  ZorvelContext* other = mine;
  std::thread([&] { other = Thread::CurrentContext(); }).join();
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(Thread::CurrentContext(), mine);
  Thread::ThreadLocal::instance()->currentContext = nullptr;
}

TEST(Thread, IdentitiesAreFullWidthAndTheLogNumbersZero) {
  EXPECT_EQ(Thread::Self(), static_cast<unsigned long>(pthread_self()));
  EXPECT_EQ(Thread::procId(), 0u);
  EXPECT_EQ(Thread::threadId(), 0u);
}

TEST(Thread, RecursiveMutexCanBeTakenTwiceAndIsFreeAfterBothScopes) {
  Thread::Mutex mutex(Thread::MutexRecursive);
  {
    Thread::ScopedLock outer(&mutex);
    Thread::ScopedLock inner(&mutex);  // would deadlock if the lock were not recursive
  }
  // Another thread gets the lock only once both scopes released it.
  bool acquired = false;
  std::thread([&] {
    Thread::ScopedLock lock(&mutex);
    acquired = true;
  }).join();
  EXPECT_TRUE(acquired);
}

TEST(Thread, NullLockDoesNothing) {
  Thread::ScopedLock lock(nullptr);
  SUCCEED();
}

}  // namespace
}  // namespace Zorvel
