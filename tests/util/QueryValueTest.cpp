// GL's conversions of a state value to the type of the query that reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "util/query_value.h"

namespace Zorvel {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr GLint kMost = 2147483647;
constexpr GLint kLeast = -2147483647 - 1;

struct IntegerCase {
  double value;
  GLint plain;
  GLint normalized;
};

TEST(QueryValue, IntegersRoundAndColoursSpanTheWholeRange) {
  const IntegerCase cases[] = {
      {0.0, 0, 0},
      {1.0, 1, kMost},
      {-1.0, -1, kLeast},
      {0.5, 1, 1073741823},
      {-0.5, -1, -1073741824},
      {2.6, 3, kMost},
      {-2.5, -3, kLeast},
      {3e9, kMost, kMost},
      {-3e9, kLeast, kLeast},
      {kInfinity, kMost, kMost},
      {-kInfinity, kLeast, kLeast},
      {kNaN, 0, 0},
  };
  for (const IntegerCase& c : cases) {
    EXPECT_EQ(queryValueAs<GLint>(c.value), c.plain) << c.value;
    EXPECT_EQ(queryValueAs<GLint>(c.value, true), c.normalized) << c.value;
  }
}

TEST(QueryValue, BooleansAreTrueForEveryValueButZero) {
  for (double value : {1.0, -0.25, 1e-30, kInfinity, kNaN}) EXPECT_EQ(queryValueAs<GLboolean>(value), GL_TRUE) << value;
  EXPECT_EQ(queryValueAs<GLboolean>(0.0), GL_FALSE);
  EXPECT_EQ(queryValueAs<GLboolean>(-0.0, true), GL_FALSE);
}

TEST(QueryValue, FloatsAndDoublesKeepTheValue) {
  EXPECT_EQ(queryValueAs<GLfloat>(0.25, true), 0.25f);
  EXPECT_EQ(queryValueAs<GLdouble>(4000000001.0), 4000000001.0);
  EXPECT_EQ(queryValueAs<GLdouble>(-3.5, true), -3.5);
}

}  // namespace
}  // namespace Zorvel
