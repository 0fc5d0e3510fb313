#include "log/logging.h"

#include <sched.h>
#include <time.h>

#include <climits>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include <boost/print/core.hpp>
#include <boost/print/printf.hpp>

#include "log/break.h"
#include "log/json.h"

namespace Zorvel {
namespace Logging {

Flag enableError = true;
Flag enableWarning = true;
Flag enableInfo = true;
CallLogSwitches callLogSwitches = {false, false};
Flag enableInternal = false;
Flag enableHttp = true;

Relaxed<std::int32_t> maxLines = -1;
Relaxed<std::int32_t> maxBytes = -1;
Flag once = true;
Flag frameTime = false;
Flag frameStatistics = false;
Flag pointers = true;
Flag thread = false;
Flag process = false;
Flag callback = true;
Flag log = true;
std::string logFilename = "stdout";
Flag json = false;
std::string jsonFilename;
Relaxed<std::uint32_t> bufferLimit = 500;

std::atomic<bool> initialized{false};
FILE* logOutput = nullptr;
FILE* jsonOutput = nullptr;
std::list<std::string>* buffer = nullptr;
std::uint32_t bufferSize = 0;
Thread::Mutex* bufferMutex = nullptr;
Thread::Mutex* uniqueMutex = nullptr;
Timer timer;
ContextHooks contextHooks = {nullptr, nullptr};

namespace {

const char kTraceOpening[] = "{ \"traceEvents\" : [\n";
const char kTraceClosing[] = "{} ] }\n";
const char kCutSuffix[] = " ...";
constexpr unsigned kMaxNumberedLines = 1000;
constexpr std::size_t kTraceBlock = 64 * 1024;

// The built messages already output as errors and as warnings. Never
// destroyed: a thread still logging while the process exits may look here
// after static destruction has begun.
std::set<std::string>& uniqueErrors() {
  static std::set<std::string>* set = new std::set<std::string>;
  return *set;
}

std::set<std::string>& uniqueWarnings() {
  static std::set<std::string>* set = new std::set<std::string>;
  return *set;
}

// Messages being delivered right now, by all threads and by this one (a log
// callback may log, or even exit). Cleanup waits for the others to finish
// before it closes and frees what they use.
std::atomic<unsigned> messagesInFlight{0};
thread_local unsigned messagesInFlightHere = 0;

struct InFlight {
  InFlight() {
    messagesInFlight.fetch_add(1);
    ++messagesInFlightHere;
  }
  ~InFlight() {
    --messagesInFlightHere;
    messagesInFlight.fetch_sub(1);
  }
  InFlight(const InFlight&) = delete;
  InFlight& operator=(const InFlight&) = delete;
};

// Waits until only this thread's own messages are in flight. Bounded, so an
// application callback that never returns cannot hang the exit; false when
// messages are still in flight after the wait.
bool othersFinished() {
  const timespec pause = {0, 1000000};  // 1 ms
  for (int tries = 0; tries < 2000; ++tries) {
    if (messagesInFlight.load() <= messagesInFlightHere) return true;
    if (tries < 100) {
      sched_yield();
    } else {
      nanosleep(&pause, nullptr);
    }
  }
  return messagesInFlight.load() <= messagesInFlightHere;
}

// True when the same built message was output at this level before.
bool alreadyOutput(Mode mode, const std::string& message) {
  Thread::ScopedLock lock(uniqueMutex);
  std::set<std::string>& seen = mode == error ? uniqueErrors() : uniqueWarnings();
  return !seen.insert(message).second;
}

// Errors and warnings issued while the layer starts, before the log is open
// (the configuration file's reader, the environment's readers): kept, and
// delivered once logging runs, so that a bad start-up setting reaches the user.
struct EarlyMessage {
  Mode mode;
  std::string prefix, delimiter, name, text;
  bool named;
};

std::atomic<bool> keepingEarly{false};

std::mutex& earlyMutex() {
  static std::mutex* mutex = new std::mutex;
  return *mutex;
}

std::vector<EarlyMessage>& earlyMessages() {
  static std::vector<EarlyMessage>* messages = new std::vector<EarlyMessage>;
  return *messages;
}

void keepEarly(Mode mode, const char* prefix, const char* delimiter, const char* name, const std::string& text) {
  std::lock_guard<std::mutex> lock(earlyMutex());
  earlyMessages().push_back(
      EarlyMessage{mode, prefix ? prefix : "", delimiter ? delimiter : "", name ? name : "", text, name != nullptr});
}

void deliverEarly() {
  std::vector<EarlyMessage> kept;
  {
    std::lock_guard<std::mutex> lock(earlyMutex());
    keepingEarly.store(false);
    kept.swap(earlyMessages());
  }
  for (const EarlyMessage& m : kept)
    Output(m.mode, ZORVEL_HERE, m.prefix.c_str(), m.delimiter.c_str(), m.named ? m.name.c_str() : nullptr, m.text);
}

void toCallback(const std::string& message) {
  if (callback && contextHooks.callback) contextHooks.callback(message);
}

// Whole events not yet written to the trace file. The file is unbuffered and
// receives only whole events, so what is on disk ends at an event boundary
// even when the process dies without its clean-up; a trace viewer reads such
// a file without its closing text.
std::string& pendingEvents() {
  static std::string* events = new std::string;
  return *events;
}

// Writes the pending events out; the caller holds the buffer lock.
void writePendingEvents() {
  std::string& events = pendingEvents();
  if (jsonOutput && !events.empty()) std::fwrite(events.data(), 1, events.size(), jsonOutput);
  events.clear();
}

void toTrace(const char* prefix, const char* name, const std::string& text) {
  if (!json || !jsonOutput) return;
  std::string event = jsonObject(prefix, name, text);
  event += ",\n";
  Thread::ScopedLock lock(bufferMutex);
  std::string& events = pendingEvents();
  events += event;
  if (events.size() >= kTraceBlock) writePendingEvents();
}

void toLogFile(const std::string& message) {
  if (!log || !logOutput) return;
  std::fwrite(message.data(), 1, message.size(), logOutput);
  std::fflush(logOutput);
}

// The utilities below the log hand it their warnings.
void utilityWarning(const std::string& text) {
  if (enableWarning) Output(warning, ZORVEL_HERE, "warning ", " | ", nullptr, text);
}

struct UtilityWarnings {
  UtilityWarnings() { warningHook = &utilityWarning; }
} utilityWarnings;

void readEnvironment() {
  readEnv("ZORVEL_LOG_ERROR", enableError);
  readEnv("ZORVEL_LOG_WARNING", enableWarning);
  readEnv("ZORVEL_LOG_INFO", enableInfo);
  readEnv("ZORVEL_LOG_APP", enableApp);
  readEnv("ZORVEL_LOG_DRIVER", enableDriver);
  readEnv("ZORVEL_LOG_INTERNAL", enableInternal);
  readEnv("ZORVEL_LOG_HTTP", enableHttp);

  // The combined switches come after the single ones and only ever turn on.
  bool api = false;
  if (getEnv("ZORVEL_LOG_API", api, true) && api) {
    enableDriver = true;
    enableApp = true;
  }
  bool all = false;
  if (getEnv("ZORVEL_LOG_ALL", all, true) && all) {
    for (Flag* level : {&enableError, &enableWarning, &enableInfo, &enableApp, &enableDriver, &enableInternal, &enableHttp})
      *level = true;
  }

  readEnv("ZORVEL_LOG_MAX_LINES", maxLines);
  readEnv("ZORVEL_LOG_MAX_BYTES", maxBytes);
  readEnv("ZORVEL_LOG_ONCE", once);
  readEnv("ZORVEL_FRAME_TIME", frameTime);
  readEnv("ZORVEL_FRAME_STATISTICS", frameStatistics);
  readEnv("ZORVEL_LOG_POINTERS", pointers);
  readEnv("ZORVEL_LOG_THREAD", thread);
  readEnv("ZORVEL_LOG_PROCESS", process);
  readEnv("ZORVEL_LOG_CALLBACK", callback);
  readEnv("ZORVEL_LOG", log);
  readEnv("ZORVEL_LOG_FILE", logFilename);
  readEnv("ZORVEL_LOG_JSON", json);
  readEnv("ZORVEL_LOG_JSON_FILE", jsonFilename);
  readEnv("ZORVEL_HTTP_LOG_LIMIT", bufferLimit);
}

// The log file, or standard output when it cannot be opened. That failure
// is told on standard error: the file it would be logged to is the missing one.
FILE* openLogFile(const std::string& name) {
  std::string failure;
  FILE* file = fileOpen(name.c_str(), "wt", &failure);
  if (file || failure.empty()) return file;
  std::fprintf(stderr, "Zorvel: warning: %s - logging to standard output instead.\n", failure.c_str());
  return stdout;
}

void report(const char* name, bool on) {
  Output(info, ZORVEL_HERE, "info    ", " | ", nullptr, settingReport(name, on ? "enabled" : "disabled"));
}

void reportSettings() {
  struct Line {
    const char* name;
    const Flag& setting;
  };
  const Line lines[] = {
      {"ZORVEL_LOG", log},
      {"ZORVEL_LOG_ERROR", enableError},
      {"ZORVEL_LOG_WARNING", enableWarning},
      {"ZORVEL_LOG_INFO", enableInfo},
      {"ZORVEL_LOG_APP", enableApp},
      {"ZORVEL_LOG_DRIVER", enableDriver},
      {"ZORVEL_LOG_INTERNAL", enableInternal},
      {"ZORVEL_LOG_HTTP", enableHttp},
      {"ZORVEL_LOG_JSON", json},
      {"ZORVEL_LOG_CALLBACK", callback},
      {"ZORVEL_LOG_ONCE", once},
      {"ZORVEL_LOG_POINTERS", pointers},
      {"ZORVEL_LOG_THREAD", thread},
      {"ZORVEL_LOG_PROCESS", process},
      {"ZORVEL_FRAME_TIME", frameTime},
      {"ZORVEL_FRAME_STATISTICS", frameStatistics},
  };
  for (const Line& line : lines) report(line.name, static_cast<bool>(line.setting));
}

// The formatter's end check found a kind whose writer wrote other than its
// measure said: a defect of the layer, reported as an error. The report is
// itself formatted, so a defect in what every message uses would report
// again from inside the report: once per thread at a time is enough.
void reportFormatterMismatch(boost::print::length_t measured, boost::print::length_t written) {
  static thread_local bool reporting = false;
  if (reporting || !enableError) return;
  reporting = true;
  Output(error, ZORVEL_HERE, "error   ", " | ", nullptr,
         boost::print::print_string("Internal error: a text was measured at ", measured, " characters but ", written,
                                    " were written; it is cut to ", written < measured ? written : measured, "."));
  reporting = false;
}

}  // namespace

void keepStartUpMessages() {
  boost::print::set_mismatch_handler(&reportFormatterMismatch);
  keepingEarly.store(true);
}

void Init() {
  keepStartUpMessages();
  readEnvironment();
  if (bufferLimit != 0 && !buffer) {
    buffer = new std::list<std::string>;
    bufferSize = 0;
  }
  if (!logFilename.empty()) logOutput = openLogFile(logFilename);
  if (!jsonFilename.empty()) {
    jsonOutput = fileOpen(jsonFilename.c_str(), "wt");
    if (jsonOutput) {
      std::setvbuf(jsonOutput, nullptr, _IONBF, 0);
      std::fputs(kTraceOpening, jsonOutput);
    }
  }
  initialized.store(true);
  deliverEarly();
  if (enableInfo) reportSettings();
}

void createLocks() {
  if (!bufferMutex) bufferMutex = new Thread::Mutex(Thread::MutexRecursive);
  if (!uniqueMutex) uniqueMutex = new Thread::Mutex(Thread::MutexRecursive);
}

void Cleanup() {
  if (enableInternal) Output(internal, ZORVEL_HERE, "internal", " | ", "Logging::Cleanup", "()");
  initialized.store(false);
  if (!othersFinished()) {
    // A message on another thread is still being delivered: leave the files,
    // the buffer and the locks to the end of the process rather than pull
    // them from under it.
    if (logOutput) std::fflush(logOutput);
    Thread::ScopedLock lock(bufferMutex);
    writePendingEvents();
    return;
  }
  if (logOutput) {
    fileClose(&logOutput);
    logOutput = nullptr;
  }
  if (jsonOutput) {
    writePendingEvents();
    std::fputs(kTraceClosing, jsonOutput);
    fileClose(&jsonOutput);
    jsonOutput = nullptr;
  }
  delete uniqueMutex;
  uniqueMutex = nullptr;
  delete buffer;
  buffer = nullptr;
  bufferSize = 0;
  delete bufferMutex;
  bufferMutex = nullptr;
}

void flushTrace() {
  InFlight inFlight;  // keeps Cleanup from closing the file while it is written
  if (!initialized.load()) return;
  Thread::ScopedLock lock(bufferMutex);
  writePendingEvents();
}

void writeJSON(Json::Output& out) { Json::writeBranch(out, "logging"); }

const char* label(Mode mode) {
  static const char* const labels[] = {"error   ", "warning ", "info    ", "app     ", "driver  ", "internal"};
  return labels[mode];
}

void Emit(Mode mode, const char* file, int line, const char* name, const std::string& text) {
  Output(mode, file, line, label(mode), " | ", name, text);
}

void Output(Mode mode, const char*, int, const char* prefix, const char* delimiter, const char* name,
            const std::string& text) {
  if (text.empty()) return;
  InFlight inFlight;
  if (!initialized.load()) {
    if ((mode == error || mode == warning) && keepingEarly.load()) keepEarly(mode, prefix, delimiter, name, text);
    return;
  }

  std::string built = message(prefix, delimiter, name, text);
  numberLines(built, boost::print::print_string(prefix ? prefix : "", delimiter ? delimiter : ""));

  if (mode == error) Break::logError();
  if (mode == warning) Break::logWarning();
  if (once && (mode == error || mode == warning) && alreadyOutput(mode, built)) return;

  toCallback(built);
  toTrace(prefix, name, text);
  toLogFile(built);
  append(built);
}

std::string message(const char* prefix, const char* delimiter, const char* name, const std::string& text) {
  namespace bp = boost::print;
  const char* label = prefix ? prefix : "";
  const char* separator = delimiter ? delimiter : "";
  std::string header = bp::print_string(label, separator);
  if (process) header += bp::print_string(bp::hex(Thread::procId()), separator);
  if (thread) header += bp::print_string(bp::hex(Thread::threadId()), separator);
  header += bp::print_string(bp::pad(indent()));
  if (name) header += bp::print_string(name, " ");

  const std::int32_t limit = maxLines;
  const unsigned lines = limit > 0 ? static_cast<unsigned>(limit) : UINT_MAX;
  const char* body = text.c_str();
  const char* head = header.c_str();
  const char* cut = kCutSuffix;
  return bp::print_string(bp::trim(body, '\n', lines, head, cut), '\n');
}

void numberLines(std::string& message, const std::string& key) {
  // Only a message with a second header is numbered.
  if (key.empty() || message.find(key, key.size()) == std::string::npos) return;
  std::string numbered;
  numbered.reserve(message.size() + 4 * kMaxNumberedLines);
  std::size_t copied = 0;  // the bytes of `message` already in `numbered`
  unsigned number = 0;
  for (std::size_t at = message.find(key); at != std::string::npos && number < kMaxNumberedLines;
       at = message.find(key, copied), ++number) {
    const std::size_t afterKey = at + key.size();
    numbered.append(message, copied, afterKey - copied);
    numbered += static_cast<char>('0' + number / 100);
    numbered += static_cast<char>('0' + number / 10 % 10);
    numbered += static_cast<char>('0' + number % 10);
    numbered += ' ';
    copied = afterKey;
  }
  numbered.append(message, copied, std::string::npos);
  message.swap(numbered);
}

unsigned indent() { return contextHooks.indent ? contextHooks.indent() : 0; }

void append(std::string& message) {
  if (!buffer) return;
  Thread::ScopedLock lock(bufferMutex);
  buffer->emplace_back();
  buffer->back().swap(message);
  ++bufferSize;
  const std::uint32_t limit = bufferLimit;
  while (bufferSize > limit) {
    buffer->pop_front();
    --bufferSize;
  }
}

void getLogMessagesHTML(std::string& text) {
  InFlight inFlight;  // keeps Cleanup from freeing the buffer while it is read
  if (!initialized.load() || !buffer) return;
  Thread::ScopedLock lock(bufferMutex);
  for (const std::string& message : *buffer) {
    text += message;
    text += "<br/>\n";
  }
}

std::string jsonObject(const char* prefix, const char* name, const std::string& text) {
  struct Span {
    const char* call;
    const char* phase;
    const char* event;
    bool inputs;
  };
  static const Span spans[] = {
      {"glBegin", "B", "glBegin", true},
      {"glEnd", "E", "glBegin", false},
      {"glPushMatrix", "B", "glPushMatrix", true},
      {"glPopMatrix", "E", "glPushMatrix", false},
      {"glPushGroupMarkerEXT", "B", "glPushGroupMarkerExt", true},
      {"glPopGroupMarkerEXT", "E", "glPushGroupMarkerExt", false},
  };
  const char* phase = "I";
  bool inputs = name != nullptr;
  std::string eventName = name ? name : text;
  if (name) {
    for (const Span& span : spans) {
      if (std::strcmp(name, span.call) == 0) {
        phase = span.phase;
        eventName = span.event;
        inputs = span.inputs;
        break;
      }
    }
  }

  Json::Output out;
  out.object();
  out.member("cat", prefix ? prefix : "");
  out.member("pid", static_cast<unsigned>(Thread::procId()));
  out.member("tid", static_cast<unsigned>(Thread::threadId() & 0xFFFFu));
  out.member("ts", static_cast<unsigned long long>(timer.now()));
  out.member("ph", phase);
  out.member("name", eventName);
  out.object("args");
  if (inputs) out.member("inputs", text);
  out.end();
  out.end();
  return out.str();
}

}  // namespace Logging
}  // namespace Zorvel

void os::log(const char* format, ...) {
  if (!Zorvel::Logging::enableInfo) return;
  std::string text;
  va_list args;
  va_start(args, format);
  boost::print::vprintf(text, format, args);
  va_end(args);
  Zorvel::Logging::Output(Zorvel::Logging::info, ZORVEL_HERE, "info    ", " | ", nullptr, text);
}
