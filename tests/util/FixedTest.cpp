// 16.16 fixed-point conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "util/fixed.h"

namespace Zorvel {
namespace {

// The stored integer is first rounded to a float, which holds 24 significant bits, and then scaled
// by 1/65536. So 16777217, which is 2^24 + 1, becomes 16777216 and gives exactly 256.
TEST(Fixed, ToFloatRoundsThroughSinglePrecision) {
  const struct {
    GLfixed in;
    float out;
  } cases[] = {{65536, 1.0f}, {1, 0.0000152587890625f}, {-32768, -0.5f}, {-2147483647 - 1, -32768.0f},
               {16777217, 256.0f}};
  for (const auto& c : cases) EXPECT_EQ(fixedToFloat(c.in), c.out) << c.in;
  double wide = 0;
  // The double form takes the same route through float. A direct division would give
  // 256.0000152587890625 here, and just under 32768 for the largest fixed value below.
  const GLfixed big = 16777217;
  fixedToDouble(&wide, &big, 1);
  EXPECT_EQ(wide, 256.0);
  const GLfixed max = 2147483647;
  fixedToDouble(&wide, &max, 1);
  EXPECT_EQ(wide, 32768.0);
}

// Scaling by 65536 drops the fraction towards zero: 0.1 gives 6553.6 and so 6553, and -0.1 gives
// -6553 where a floor would give -6554. Results out of range stop at the nearest end, and NaN
// gives the minimum.
TEST(Fixed, FromFloatingPointTruncatesAndSaturates) {
  const struct {
    double in;
    GLfixed asFloat;
    GLfixed asDouble;
  } cases[] = {
      {0.1, 6553, 6553},
      {-0.1, -6553, -6553},
      {0.99999, 65535, 65535},
      {32767.0, 2147418112, 2147418112},
      {32768.0, 2147483647, 2147483647},
      {-32768.0, -2147483647 - 1, -2147483647 - 1},
      {1e10, 2147483647, 2147483647},
      {-1e10, -2147483647 - 1, -2147483647 - 1},
      {2.5, 163840, 163840},
      {1.0 / 65536.0, 1, 1},
      {32767.99999, 2147483647, 2147483647},
      {std::numeric_limits<double>::quiet_NaN(), -2147483647 - 1, -2147483647 - 1},
      {std::numeric_limits<double>::infinity(), 2147483647, 2147483647},
  };
  for (const auto& c : cases) {
    // The cast may round before the conversion starts: 32767.99999 becomes 32768.0f and saturates,
    // while the double truncates 2147483647.34 to the same value.
    EXPECT_EQ(floatToFixed(static_cast<float>(c.in)), c.asFloat) << c.in;
    EXPECT_EQ(doubleToFixed(c.in), c.asDouble) << c.in;
  }
}

TEST(Fixed, WideningAndNarrowingAreExactOrNearest) {
  EXPECT_EQ(doubleToFloat(0.1), 0.1f);
  // Widening adds no error, so the double shows the value that 0.1f already had.
  EXPECT_EQ(floatToDouble(0.1f), 0.10000000149011612);
}

TEST(Fixed, ArrayFormsConvertEachElementAndWriteNothingForZero) {
  const GLfixed fixed[] = {65536, -32768, 1 << 20};
  // The sevens show whether a call with a count of zero wrote anything.
  float f[3] = {7, 7, 7};
  fixedToFloat(f, fixed, 0);
  EXPECT_EQ(f[0], 7.0f);
  fixedToFloat(f, fixed, 3);
  EXPECT_EQ(f[0], 1.0f);
  EXPECT_EQ(f[1], -0.5f);
  EXPECT_EQ(f[2], 16.0f);
  GLfixed back[3];
  floatToFixed(back, f, 3);
  EXPECT_EQ(back[2], 1 << 20);
  const double d[] = {2.5, -1.0};
  doubleToFixed(back, d, 2);
  EXPECT_EQ(back[0], 163840);
  EXPECT_EQ(back[1], -65536);
  double wide[2];
  floatToDouble(wide, f, 2);
  EXPECT_EQ(wide[1], -0.5);
  doubleToFloat(f, d, 2);
  EXPECT_EQ(f[0], 2.5f);
}

}  // namespace
}  // namespace Zorvel
