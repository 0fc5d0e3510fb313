// Owning pointers, shared containers and scoped guards.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "util/ownership.h"

namespace Zorvel {
namespace {

std::vector<std::string> events;
struct Tracked {
  explicit Tracked(std::string n) : name(std::move(n)) { events.push_back("new " + name); }
  ~Tracked() { events.push_back("delete " + name); }
  std::string name;
};

TEST(ScopedPtr, DeletesTheOldObjectBeforeHoldingTheNew) {
  events.clear();
  {
    scoped_ptr<Tracked> holder(nullptr);
    EXPECT_EQ(static_cast<Tracked*>(holder), nullptr);
    holder = new Tracked("a");
    holder = new Tracked("b");
    EXPECT_EQ(holder->name, "b");
    holder = nullptr;
    EXPECT_EQ(static_cast<Tracked*>(holder), nullptr);
    holder.reset(new Tracked("c"));
  }
  EXPECT_EQ(events, (std::vector<std::string>{"new a", "new b", "delete a", "delete b", "new c", "delete c"}));
}

// Two holders share one mask; each keeps its own bit, also across the
// replacement of its object, and only the holder that is emptied clears it.
// An owner that keeps something derived from the mask hears of each change
// of it, with the new mask, and of nothing that leaves it as it was.
TEST(FlaggedPtr, TellsItsOwnerOfEveryChangeOfTheMask) {
  struct Owner {
    std::vector<std::uint32_t> heard;
    static void changed(void* owner, std::uint32_t mask) { static_cast<Owner*>(owner)->heard.push_back(mask); }
  } owner;
  std::uint32_t mask = 0;
  {
    flagged_ptr<Tracked> first(mask, 1u << 2, &Owner::changed, &owner);
    flagged_ptr<Tracked> second(mask, 1u << 5, &Owner::changed, &owner);
    first = new Tracked("a");
    first = new Tracked("b");  // still present: nothing to tell
    second.reset(new Tracked("c"));
    first.reset();
    first.reset();  // already absent
    second = nullptr;
  }
  EXPECT_EQ(owner.heard, (std::vector<std::uint32_t>{0x04u, 0x24u, 0x20u, 0x00u}));
}

TEST(FlaggedPtr, KeepsItsBitOfTheMaskWhileItHoldsAnObject) {
  events.clear();
  std::uint32_t mask = 0x100;  // a bit no holder owns stays as it is
  {
    flagged_ptr<Tracked> first(mask, 1u << 3);
    flagged_ptr<Tracked> second(mask, 1u << 7);
    EXPECT_EQ(mask, 0x100u);
    first = new Tracked("a");
    EXPECT_EQ(mask, 0x108u);
    second.reset(new Tracked("b"));
    first = new Tracked("c");
    EXPECT_EQ(mask, 0x188u);
    EXPECT_EQ(first->name, "c");
    first = nullptr;
    EXPECT_EQ(mask, 0x180u);
    EXPECT_EQ(static_cast<Tracked*>(first), nullptr);
    second.reset();
    EXPECT_EQ(mask, 0x100u);
    second = new Tracked("d");
  }
  EXPECT_EQ(events, (std::vector<std::string>{"new a", "new b", "new c", "delete a", "delete c", "delete b",
                                              "new d", "delete d"}));
}

TEST(SharedList, CopiesShareOneListThatOutlivesTheFirstHolder) {
  auto* second = new shared_list<int>;
  {
    shared_list<int> first;
    *second = first;
    first.push_back(1);
    second->push_back(2);
    EXPECT_EQ(first->size(), 2u);
  }
  EXPECT_EQ((*second)->front(), 1);
  EXPECT_EQ((*second)->back(), 2);
  delete second;
}

TEST(SharedMap, AssignmentDropsTheOwnMapAndDefaultsAreSeenBySharers) {
  shared_map<unsigned, std::string> a, b;
  b[7] = "seven";
  a = b;
  EXPECT_EQ(a.count(7), 1u);
  EXPECT_EQ(a[8], "");
  EXPECT_EQ(b.count(8), 1u);
  EXPECT_NE(b.find(7), b.end());
  b.erase(7);
  EXPECT_EQ(a.find(7), a.end());
}

void changeAndThrow(int& value) {
  Push<int> guard(value);
  value = 3;
  throw std::runtime_error("leaving");
}

TEST(Push, RestoresOnReturnExceptionAndInReverseOrder) {
  int level = 16;
  {
    Push<int> outer(level);
    level = 6;
    {
      Push<int> inner(level);
      level = 5;
    }
    EXPECT_EQ(level, 6);
  }
  EXPECT_EQ(level, 16);
  EXPECT_THROW(changeAndThrow(level), std::runtime_error);
  EXPECT_EQ(level, 16);
}

TEST(ArraySize, CountsElements) {
  int values[23];
  static_assert(array_size(values) == 23, "element count");
  EXPECT_EQ(array_size(values), 23u);
}

}  // namespace
}  // namespace Zorvel
