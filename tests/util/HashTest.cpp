// lookup3's hashlittle, against the values its author published for it and
// for the properties the program cache relies on.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "util/hash.h"

namespace Zorvel {
namespace {

TEST(Hashlittle, GivesThePublishedValues) {
  const char* text = "Four score and seven years ago";
  const struct {
    const char* key;
    std::size_t length;
    std::uint32_t initval;
    std::uint32_t hash;
  } cases[] = {
      {"", 0, 0, 0xdeadbeefu},
      {"", 0, 0xdeadbeefu, 0xbd5b7ddeu},
      {text, 30, 0, 0x17770551u},
      {text, 30, 1, 0xcd628161u},
  };
  for (const auto& c : cases) EXPECT_EQ(hashlittle(c.key, c.length, c.initval), c.hash) << c.length << " " << c.initval;
}

// Every tail length of the last block (0 to 12 bytes, and the step past a
// whole block) reads its own bytes and no others.
TEST(Hashlittle, EveryLengthReadsExactlyItsBytes) {
  std::vector<unsigned char> key(40);
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<unsigned char>(i * 37 + 11);
  std::set<std::uint32_t> seen;
  for (std::size_t length = 0; length <= 30; ++length) {
    const std::uint32_t h = hashlittle(key.data(), length, 0);
    EXPECT_TRUE(seen.insert(h).second) << "length " << length;
    // A byte after the key changes nothing; the key's last byte does.
    std::vector<unsigned char> changed = key;
    changed[length] ^= 0xff;
    EXPECT_EQ(hashlittle(changed.data(), length, 0), h) << "length " << length;
    if (length > 0) {
      changed = key;
      changed[length - 1] ^= 0x01;
      EXPECT_NE(hashlittle(changed.data(), length, 0), h) << "length " << length;
    }
  }
}

TEST(Hashlittle, DependsOnTheBytesNotOnTheirAddress) {
  const std::string text = "the processed fixed-function state record";
  std::vector<unsigned char> buffer(text.size() + 8);
  const std::uint32_t expected = hashlittle(text.data(), text.size(), 0);
  for (std::size_t offset = 0; offset < 8; ++offset) {
    std::memcpy(buffer.data() + offset, text.data(), text.size());
    EXPECT_EQ(hashlittle(buffer.data() + offset, text.size(), 0), expected) << "offset " << offset;
  }
}

// A one-bit difference anywhere in a record of the cache's size spreads over
// the low bits that choose the set.
TEST(Hashlittle, OneBitMovesTheSetAtRandom) {
  std::vector<unsigned char> record(460, 0);
  const std::uint32_t base = hashlittle(record.data(), record.size(), 0);
  std::set<std::uint32_t> sets;
  for (std::size_t byte = 0; byte < record.size(); byte += 23) {
    record[byte] = 1;
    const std::uint32_t h = hashlittle(record.data(), record.size(), 0);
    EXPECT_NE(h, base) << "byte " << byte;
    sets.insert(h % 64);
    record[byte] = 0;
  }
  EXPECT_GT(sets.size(), 10u);
}

}  // namespace
}  // namespace Zorvel
