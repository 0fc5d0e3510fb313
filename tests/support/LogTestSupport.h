#pragma once
// Helpers for tests of the process-wide log and configuration: a scratch
// directory, environment variables for one test, a snapshot of every setting,
// and a log session that writes to a file the test reads back.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CurrentContext.h"
#include "core/context.h"
#include "core/thread.h"
#include "log/logging.h"

namespace Zorvel {
namespace TestSupport {

std::string readWholeFile(const std::string& path);
void writeWholeFile(const std::string& path, const std::string& text);
bool pathExists(const std::string& path);
std::vector<std::string> splitLines(const std::string& text);

// A fresh directory, removed with its files at the end of the scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  std::string path(const std::string& file) const { return dir_ + "/" + file; }
  const std::string& dir() const { return dir_; }
  // The names in the directory, sorted.
  std::vector<std::string> files() const;

 private:
  std::string dir_;
};

// Clears every ZORVEL_ variable, sets the given ones for the scope and puts
// the environment back afterwards.
class ScopedEnv {
 public:
  explicit ScopedEnv(const std::map<std::string, std::string>& values = {});
  ScopedEnv(std::initializer_list<std::pair<const std::string, std::string>> values)
      : ScopedEnv(std::map<std::string, std::string>(values)) {}
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv();
  void set(const std::string& name, const std::string& value);

 private:
  std::map<std::string, std::string> saved_;
};

// Every setting of the configuration document and thread locking, restored
// at the end of the scope.
class SettingsSnapshot {
 public:
  SettingsSnapshot();
  ~SettingsSnapshot();

 private:
  std::string document_;
  bool threadLocking_;
  bool configHttp_;
};

// A running log whose file the test reads back: the settings are those of
// the moment the session starts, with the log file and, when asked, the
// trace file in a scratch directory. Startup reports are left out unless
// `keepReports`. Cleanup runs at the end of the scope unless done earlier.
class LogSession {
 public:
  explicit LogSession(bool withTrace = false, bool keepReports = false);
  ~LogSession();

  // What the log file holds so far.
  std::string text() const;
  std::string trace() const;
  std::string tracePath() const { return dir_.path("trace.json"); }
  std::string logPath() const { return dir_.path("log.txt"); }
  void cleanup();

 private:
  TempDir dir_;
  SettingsSnapshot settings_;
  bool open_ = false;
};

// A thread record of the calling thread that lives on its stack, for
// threads a test starts: the layer keeps each thread's record for good,
// which a leak checker reports for a thread that has ended.
class StackThreadRecord {
 public:
  explicit StackThreadRecord(ZorvelContext* context);
  ~StackThreadRecord();

 private:
  Thread::ThreadLocal record_;
};

// Runs the Python interpreter on a script with arguments; its standard
// output, or "exit status N" when it failed.
std::string runPython(const std::string& script, const std::vector<std::string>& arguments);

inline void logAt(Logging::Mode mode, const char* name, const std::string& text) {
  static const char* const labels[] = {"error   ", "warning ", "info    ", "app     ", "driver  ", "internal"};
  Logging::Output(mode, ZORVEL_HERE, labels[mode], " | ", name, text);
}

}  // namespace TestSupport
}  // namespace Zorvel
