/*
 * Gives tests control over process-wide state and undoes it when a scope ends. The guard classes
 * take over the ZORVEL_ environment, the settings or the thread's record in their constructors and
 * put things back in their destructors, so nested guards must unwind in reverse order. A log
 * session stacks on two others: its directory and settings snapshot exist before its constructor
 * body runs, and on the way out the log closes first, then the settings return, then the directory
 * goes. No locks guard this shared state.
 */
#include "LogTestSupport.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/thread.h"
#include "log/config.h"
#include "log/json.h"

extern char** environ;

namespace Zorvel {
namespace TestSupport {

namespace {

// Returns copies of the names, so callers can call unsetenv while looping over them; doing that
// while walking environ itself would shift entries under the loop.
std::vector<std::string> zorvelVariables() {
  std::vector<std::string> names;
  for (char** entry = environ; entry && *entry; ++entry) {
    if (std::strncmp(*entry, "ZORVEL_", 7) != 0) continue;
    const char* equals = std::strchr(*entry, '=');
    // For "ZORVEL_LOG=1" the equals sign is at offset 10, which leaves "ZORVEL_LOG".
    names.emplace_back(*entry, equals ? static_cast<std::size_t>(equals - *entry) : std::strlen(*entry));
  }
  return names;
}

// No test depends on the environment the suite was started in.
struct CleanEnvironment : ::testing::Environment {
  void SetUp() override {
    for (const std::string& name : zorvelVariables()) unsetenv(name.c_str());
  }
};
// googletest takes ownership of the object; registration happens at static initialisation, ahead
// of the first test.
const auto* const cleanEnvironment = ::testing::AddGlobalTestEnvironment(new CleanEnvironment);

}  // namespace

// A file that cannot be opened reads as an empty string, just like an empty file; pathExists tells
// the two apart.
std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeWholeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

bool pathExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  // Only a non-empty tail counts as a line: "a\n" gives one line, while "a\n\nb" gives "a", "" and
  // "b".
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

TempDir::TempDir() {
  // A writable array, because mkdtemp replaces the X characters in place.
  char pattern[] = "/tmp/zorvel-test-XXXXXX";
  const char* made = mkdtemp(pattern);
  dir_ = made ? made : "/tmp";
}

TempDir::~TempDir() {
  if (DIR* dir = opendir(dir_.c_str())) {
    while (dirent* entry = readdir(dir)) {
      if (std::strcmp(entry->d_name, ".") && std::strcmp(entry->d_name, "..")) {
        const std::string file = path(entry->d_name);
        ::chmod(file.c_str(), 0700);
        // unlink refuses a directory, so rmdir gets its turn; it removes only empty ones.
        if (::unlink(file.c_str()) != 0) ::rmdir(file.c_str());
      }
    }
    closedir(dir);
  }
  ::chmod(dir_.c_str(), 0700);
  ::rmdir(dir_.c_str());
}

std::vector<std::string> TempDir::files() const {
  std::vector<std::string> names;
  if (DIR* dir = opendir(dir_.c_str())) {
    while (dirent* entry = readdir(dir))
      if (std::strcmp(entry->d_name, ".") && std::strcmp(entry->d_name, "..")) names.push_back(entry->d_name);
    closedir(dir);
  }
  // readdir promises no order, and sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

ScopedEnv::ScopedEnv(const std::map<std::string, std::string>& values) {
  for (const std::string& name : zorvelVariables()) {
    saved_[name] = std::getenv(name.c_str());
    unsetenv(name.c_str());
  }
  for (const auto& value : values) set(value.first, value.second);
}

ScopedEnv::~ScopedEnv() {
  // Clearing first also drops variables added through set() during the scope, which saved_ knows
  // nothing of.
  for (const std::string& name : zorvelVariables()) unsetenv(name.c_str());
  for (const auto& value : saved_) setenv(value.first.c_str(), value.second.c_str(), 1);
}

void ScopedEnv::set(const std::string& name, const std::string& value) { setenv(name.c_str(), value.c_str(), 1); }

SettingsSnapshot::SettingsSnapshot()
    : document_(Config::documentJSON()),
      threadLocking_(Config::enableThreadLocking),
      configHttp_(Config::enableHttp) {}

SettingsSnapshot::~SettingsSnapshot() {
  // The document itself turns these back to what they were.
  Logging::enableInternal = false;
  Logging::enableWarning = false;
  Json::Parser::parseString(document_.c_str());
  // Assigned after the parse, so the saved values win over anything it set.
  Config::enableThreadLocking = threadLocking_;
  Config::enableHttp = configHttp_;
}

LogSession::LogSession(bool withTrace, bool keepReports) {
  Logging::logFilename = logPath();
  Logging::jsonFilename = withTrace ? tracePath() : std::string();
  // Info messages are off only while Init runs; the caller's choice applies again afterwards.
  const bool info = Logging::enableInfo;
  if (!keepReports) Logging::enableInfo = false;
  Logging::Init();
  Logging::enableInfo = info;
  open_ = true;
}

LogSession::~LogSession() { cleanup(); }

void LogSession::cleanup() {
  if (!open_) return;
  // Lowered before the call, so an early cleanup() followed by the destructor closes the log once.
  open_ = false;
  Logging::Cleanup();
}

std::string LogSession::text() const { return readWholeFile(logPath()); }

std::string LogSession::trace() const { return readWholeFile(tracePath()); }

StackThreadRecord::StackThreadRecord(ZorvelContext* context) {
  pthread_setspecific(Thread::ThreadLocal::_instanceKey, &record_);
  Thread::ThreadLocal::cached = &record_;
  Thread::SetCurrentContext(context);
}

StackThreadRecord::~StackThreadRecord() {
  Thread::SetCurrentContext(nullptr);
  // A null value keeps any destructor of the key from receiving this stack address at thread exit.
  pthread_setspecific(Thread::ThreadLocal::_instanceKey, nullptr);
  Thread::ThreadLocal::cached = nullptr;
}

std::string runPython(const std::string& script, const std::vector<std::string>& arguments) {
  TempDir dir;
  const std::string scriptPath = dir.path("script.py");
  writeWholeFile(scriptPath, script);
  std::string command = std::string(ZORVEL_PYTHON) + " '" + scriptPath + "'";
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "cannot run python";
  std::string output;
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, got);
  const int status = pclose(pipe);
  // This is the wait status from pclose, not the bare exit code: on Linux, a script exiting with 1
  // yields 256.
  if (status != 0) return "exit status " + std::to_string(status) + ": " + output;
  return output;
}

}  // namespace TestSupport
}  // namespace Zorvel
