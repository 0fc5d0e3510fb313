#pragma once
// The warnings the layer logs while a piece of a test runs, each as the log
// writes it, every repeat included.
#include <string>
#include <vector>

#include "DriverLineCapture.h"
#include "generated/end_of_chain.gen.h"
#include "log/logging.h"

namespace Zorvel {
namespace TestSupport {

template <class Call>
std::vector<std::string> warningsOf(Call call) {
  const bool wasOn = Logging::enableWarning, once = Logging::once;
  Logging::enableWarning = true;
  Logging::once = false;
  // A function the driver lacks is warned of once in the process; other
  // tests of this process may have reached it.
  EndOfChain::forgetWarnings();
  std::vector<std::string> warnings;
  {
    LogCapture capture;
    call();
    for (const std::string& m : capture.messages())
      if (m.rfind("warning", 0) == 0) warnings.push_back(m);
  }
  Logging::enableWarning = wasOn;
  Logging::once = once;
  return warnings;
}

}  // namespace TestSupport
}  // namespace Zorvel
