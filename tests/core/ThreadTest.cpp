// The per-thread current context and the locks.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "core/context.h"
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

// The GL calls read the context without making a thread record, the rest
// making one: both must give the same answer on every thread, and the entry
// points enter by the walks of that context.
TEST(Thread, EachThreadSeesOnlyItsOwnContext) {
  const auto myContext = std::make_unique<ZorvelContext>(), theirContext = std::make_unique<ZorvelContext>();
  ZorvelContext* mine = myContext.get();
  ZorvelContext* theirs = theirContext.get();
  Thread::SetCurrentContext(mine);
  ZorvelContext* otherBefore = mine;
  ZorvelContext* otherCached = mine;
  ZorvelContext* otherAfter = nullptr;
  ZorvelContext* otherCachedAfter = nullptr;
  const EntryWalks* otherWalksBefore = mine->entryWalks();
  const EntryWalks* otherWalksAfter = nullptr;
  std::thread([&] {
    otherCached = Thread::ContextOfThread();
    otherBefore = Thread::CurrentContext();
    otherWalksBefore = Thread::WalksOfThread();
    Thread::SetCurrentContext(theirs);
    otherAfter = Thread::CurrentContext();
    otherCachedAfter = Thread::ContextOfThread();
    otherWalksAfter = Thread::WalksOfThread();
  }).join();
  EXPECT_EQ(otherWalksBefore, nullptr);
  EXPECT_EQ(otherWalksAfter, theirs->entryWalks());
  EXPECT_EQ(Thread::WalksOfThread(), mine->entryWalks());
  EXPECT_EQ(otherCached, nullptr);
  EXPECT_EQ(otherBefore, nullptr);
  EXPECT_EQ(otherAfter, theirs);
  EXPECT_EQ(otherCachedAfter, theirs);
  EXPECT_EQ(Thread::CurrentContext(), mine);
  EXPECT_EQ(Thread::ContextOfThread(), mine);
  Thread::SetCurrentContext(nullptr);
  EXPECT_EQ(Thread::ContextOfThread(), nullptr);
  EXPECT_EQ(Thread::WalksOfThread(), nullptr);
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

// The layer runs unlocked with null mutexes: a null lock never holds back
// another thread, so two threads can be inside one at the same time.
TEST(Thread, ANullLockHoldsNoThreadBack) {
  std::atomic<int> inside{0};
  std::atomic<int> sawBoth{0};
  auto enter = [&] {
    Thread::ScopedLock lock(nullptr);
    inside.fetch_add(1);
    // A lock that held the other thread out would keep this wait from ending
    // with both inside; it gives up after a while rather than hang.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (inside.load() < 2 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    if (inside.load() == 2) sawBoth.fetch_add(1);
  };
  std::thread first(enter), second(enter);
  first.join();
  second.join();
  EXPECT_EQ(sawBoth.load(), 2);
}

}  // namespace
}  // namespace Zorvel
