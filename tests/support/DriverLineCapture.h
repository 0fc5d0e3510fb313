#pragma once
// Captures the messages the layer logs, through the log's buffer of recent
// messages, for tests of the driver lines.
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "core/dispatcher.h"
#include "log/logging.h"

namespace Zorvel {
namespace TestSupport {

// For its lifetime every message goes to its own buffer (and, the log
// not being started, nowhere else); the log's state is restored after.
class LogCapture {
 public:
  LogCapture()
      : savedBuffer_(Logging::buffer), savedSize_(Logging::bufferSize), savedLimit_(Logging::bufferLimit),
        savedInitialized_(Logging::initialized) {
    Logging::buffer = &messages_;
    Logging::bufferSize = 0;
    Logging::bufferLimit = 100000;
    Logging::initialized = true;
  }
  ~LogCapture() {
    Logging::buffer = savedBuffer_;
    Logging::bufferSize = savedSize_;
    Logging::bufferLimit = savedLimit_;
    Logging::initialized = savedInitialized_;
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> messages() const { return {messages_.begin(), messages_.end()}; }
  std::size_t count() const { return messages_.size(); }
  void clear() {
    messages_.clear();
    Logging::bufferSize = 0;
  }

 private:
  std::list<std::string> messages_;
  std::list<std::string>* savedBuffer_;
  std::uint32_t savedSize_;
  std::uint32_t savedLimit_;
  bool savedInitialized_;
};

// Both call logs on for the scope, as ZORVEL_LOG_APP=1 and ZORVEL_LOG_DRIVER=1
// set them, and their lines captured.
class CallLinesCaptured {
 public:
  CallLinesCaptured() {
    Logging::enableApp = true;
    Logging::enableDriver = true;
  }
  ~CallLinesCaptured() {
    Logging::enableApp = app_;
    Logging::enableDriver = driver_;
  }
  std::vector<std::string> lines() const { return capture_.messages(); }

 private:
  const bool app_ = Logging::enableApp, driver_ = Logging::enableDriver;
  LogCapture capture_;
};

// The message of a driver line at the given indentation.
inline std::string driverMessage(const std::string& name, const std::string& text, unsigned indent = 0) {
  return "driver   | " + std::string(indent, ' ') + name + " " + text + "\n";
}

// Calls each slot of the table once, in slot order, with zero for every
// value and null for every pointer.
void callEverySlotWithZeros(DispatchTableGL& table);

}  // namespace TestSupport
}  // namespace Zorvel
