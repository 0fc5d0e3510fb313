// Environment readers, files and the timer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "util/system.h"

namespace Zorvel {
namespace {

struct EnvCase {
  const char* text;  // null: the variable is not set
  bool present;
  bool taken;
  bool asBool;
  int asInt;
  unsigned asUnsigned;
  unsigned char asByte;
};

// A number is taken only when the whole text is one that fits the type;
// otherwise the value stays as it was (42 here, false for the switch).
TEST(GetEnv, TakesWholeNumbersThatFitAndHonoursThePresentFlag) {
  const EnvCase cases[] = {
      {"", true, true, false, 0, 0u, 0},
      {"2", true, true, true, 2, 2u, 2},
      {"  0", true, true, false, 0, 0u, 0},
      {"true", true, true, false, 42, 42u, 42},
      {"1abc", true, true, false, 42, 42u, 42},
      {"0xFF", true, true, false, 42, 42u, 42},
      {"255", true, true, true, 255, 255u, 255},
      {"511", true, true, true, 511, 511u, 42},
      {"256", true, true, true, 256, 256u, 42},
      {"-1", true, true, true, -1, 42u, 42},
      {"4294967295", true, true, false, 42, 4294967295u, 42},
      {"7", false, false, false, 42, 42u, 42},
      {nullptr, true, false, false, 42, 42u, 42},
  };
  const char* name = "ZORVEL_TEST_VARIABLE";
  for (const EnvCase& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(unset)");
    if (c.text)
      setenv(name, c.text, 1);
    else
      unsetenv(name);
    bool b = false;
    int i = 42;
    unsigned u = 42;
    unsigned char byte = 42;
    std::string s = "old";
    // A text that is set but does not fit is not taken: 42 stays.
    const bool tookBool = getEnv(name, b, c.present);
    const bool tookInt = getEnv(name, i, c.present);
    const bool tookUnsigned = getEnv(name, u, c.present);
    const bool tookByte = getEnv(name, byte, c.present);
    EXPECT_EQ(tookBool, tookInt);
    EXPECT_EQ(tookInt, c.taken && c.asInt != 42);
    EXPECT_EQ(tookUnsigned, c.taken && c.asUnsigned != 42u);
    EXPECT_EQ(tookByte, c.taken && c.asByte != 42);
    EXPECT_EQ(getEnv(name, s, c.present), c.taken);
    EXPECT_EQ(b, c.asBool);
    EXPECT_EQ(i, c.asInt);
    EXPECT_EQ(u, c.asUnsigned);
    EXPECT_EQ(byte, c.asByte);
    EXPECT_EQ(s, c.taken ? c.text : "old");
  }
  unsetenv(name);
  EXPECT_EQ(getEnv(name), nullptr);
}

TEST(Files, NamesSelectStandardStreamsOrNoFile) {
  EXPECT_EQ(fileOpen("stdout", "wt"), stdout);
  EXPECT_EQ(fileOpen("stderr", "wt"), stderr);
  EXPECT_EQ(fileOpen("", "wt"), nullptr);
  EXPECT_EQ(fileOpen(nullptr, "wt"), nullptr);
  EXPECT_EQ(fileOpen("/dev/null", "wt"), nullptr);
  EXPECT_EQ(fileOpen("/nonexistent-dir/log.txt", "wt"), nullptr);

  FILE* out = stdout;
  fileClose(&out);
  EXPECT_EQ(out, stdout);
  FILE* none = nullptr;
  fileClose(&none);
  fileClose(nullptr);
}

TEST(Files, ReadsWholeFilesAcrossChunkBoundaries) {
  for (size_t size : {size_t(0), size_t(1), size_t(4096), size_t(4097), size_t(10000)}) {
    std::string path = testing::TempDir() + "zorvel_read_" + std::to_string(size);
    std::string data(size, 'x');
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>('a' + i % 26);
    FILE* f = fileOpen(path.c_str(), "wt");
    ASSERT_NE(f, nullptr);
    fwrite(data.data(), 1, data.size(), f);
    fileClose(&f);
    EXPECT_EQ(f, nullptr);
    EXPECT_TRUE(fileExists(path.c_str()));
    f = fopen(path.c_str(), "r");
    EXPECT_EQ(fileRead(f), data) << size;
    fclose(f);
    remove(path.c_str());
  }
  EXPECT_FALSE(fileExists("/nonexistent-dir/file"));
}

TEST(Files, MakePathJoinsWithOneSeparator) {
  EXPECT_EQ(makePath("dir", "file"), "dir/file");
  EXPECT_EQ(makePath("dir/", "file"), "dir/file");
  EXPECT_EQ(makePath("dir\\", "file"), "dir\\file");
  EXPECT_EQ(makePath("", "file"), "file");
}

TEST(Timer, RestartReturnsTheTimeSinceTheLastRestart) {
  Timer timer;
  std::uint64_t first = timer.restart();
  EXPECT_GT(first, 1600000000ull * 1000000ull);  // the whole time of day
  std::uint64_t second = timer.restart();
  EXPECT_LT(second, first);
  EXPECT_LE(timer.now() - first, 60ull * 1000000ull);
}

}  // namespace
}  // namespace Zorvel
