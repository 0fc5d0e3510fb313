#pragma once
// A table test of application-call lines: each case makes one call on a
// context of the layer over the recording fake driver and names the line
// the entry point writes. Test files instantiate the suite AppLine with
// their own tables; the test itself stands in tests/dispatch/AppLineTest.cpp.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "FakeES2.h"
#include "core/context.h"

namespace Zorvel {
namespace TestSupport {

struct AppCase {
  const char* what;
  std::function<void()> call;
  const char* line;  // without the label and delimiter
  bool pointers = true;
};

// A case is listed and reported by what it shows, not by its bytes.
inline void PrintTo(const AppCase& c, std::ostream* os) { *os << c.what; }

class AppLine : public ::testing::TestWithParam<AppCase> {
 protected:
  ScopedFakeDriver fake;
  ZorvelContext context;
};

}  // namespace TestSupport
}  // namespace Zorvel
