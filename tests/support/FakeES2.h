#pragma once
// A recording fake of the ES 2.0 driver: publish it in place of Mesa to see
// exactly which driver calls a piece of the layer makes.
#include <string>
#include <vector>

#include "ZorvelES2Library.h"

namespace Zorvel {
namespace TestSupport {

// Every function appends its GL name and returns zero of its type; tests
// replace single pointers to return values or capture arguments.
Platform::ES2Interface makeRecordingES2();

void recordCall(const char* name);
std::vector<std::string>& callLog();

// Publishes a fresh recording fake for the scope and restores the previous
// interface afterwards.
class ScopedFakeDriver {
 public:
  ScopedFakeDriver();
  ~ScopedFakeDriver();
  Platform::ES2Interface es2;

 private:
  const Platform::ES2Interface* previous_;
};

}  // namespace TestSupport
}  // namespace Zorvel
