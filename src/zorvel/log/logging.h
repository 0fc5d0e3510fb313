#pragma once
// The one call through which every message of the layer leaves it, and the
// settings of the log: levels, limits, destinations and their files.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <list>
#include <string>

#include "log/config.h"
#include "log/settings.h"
#include "util/lock.h"
#include "util/source_position.h"
#include "util/system.h"

// The layer's own log tokens for zglEnable, zglDisable and zglIsEnabled; the
// info token is also the stream every log callback receives.
#ifndef GL_LOG_ERROR_ZORVEL
#define GL_LOG_ERROR_ZORVEL 0x9319
#define GL_LOG_WARNING_ZORVEL 0x931A
#define GL_LOG_INFO_ZORVEL 0x931B
#define GL_LOG_APP_ZORVEL 0x931C
#define GL_LOG_DRIVER_ZORVEL 0x931D
#define GL_LOG_INTERNAL_ZORVEL 0x931E
#define GL_LOG_HTTP_ZORVEL 0x9321
#endif

namespace Zorvel {
namespace Json {
struct Output;
}

namespace Logging {

// The level of a message. Callers pass the level's eight-character label
// ("error   ", "warning ", "info    ", "app     ", "driver  ", "internal")
// and the delimiter " | " with every message. No message is issued at the
// http level, so it has a switch but no mode.
enum Mode { error = 0, warning = 1, info = 2, app = 3, driver = 4, internal = 5 };

// Level switches; every caller tests its level's switch before it formats.
// Every GL call tests some of them: they are the layer's own (hidden), so that
// the position-independent build reads each directly, not through the global
// offset table.
#define ZORVEL_LEVEL_SWITCH extern __attribute__((visibility("hidden"))) Flag
ZORVEL_LEVEL_SWITCH enableError;     // ZORVEL_LOG_ERROR, on
ZORVEL_LEVEL_SWITCH enableWarning;   // ZORVEL_LOG_WARNING, on
ZORVEL_LEVEL_SWITCH enableInfo;      // ZORVEL_LOG_INFO, on
ZORVEL_LEVEL_SWITCH enableInternal;  // ZORVEL_LOG_INTERNAL, off: the layer's own tracing
ZORVEL_LEVEL_SWITCH enableHttp;      // ZORVEL_LOG_HTTP, on: nothing is logged at it
#undef ZORVEL_LEVEL_SWITCH

// The two call logs' switches side by side in one object, so that the test
// every entry point makes of both is one load of their two bytes.
struct alignas(2) CallLogSwitches {
  Flag app;     // ZORVEL_LOG_APP, off: application calls
  Flag driver;  // ZORVEL_LOG_DRIVER, off: driver calls
};
extern __attribute__((visibility("hidden"))) CallLogSwitches callLogSwitches;
static constexpr Flag& enableApp = callLogSwitches.app;
static constexpr Flag& enableDriver = callLogSwitches.driver;

// Either call log on: the one test an entry point makes while both are off.
// A switch that is off is a zero byte, so both are off when the two bytes
// read as one are zero. On x86-64 the test compares the bytes in memory, one
// instruction that the compiler does not make of an atomic load; an aligned
// two-byte read there is as atomic as each switch's own relaxed load.
inline bool callsLogged() {
  typedef std::uint16_t __attribute__((may_alias)) BothSwitches;
  static_assert(sizeof(CallLogSwitches) == sizeof(BothSwitches), "the two switches fill two bytes");
  const BothSwitches& both = *reinterpret_cast<const BothSwitches*>(&callLogSwitches);
#if defined(__x86_64__)
  bool on;
  asm("cmpw $0, %1" : "=@ccne"(on) : "m"(both));
  return __builtin_expect(on, false);
#else
  return __builtin_expect(__atomic_load_n(&both, __ATOMIC_RELAXED) != 0, false);
#endif
}

extern Relaxed<std::int32_t> maxLines;  // lines kept per message; 0 or less: all
extern Relaxed<std::int32_t> maxBytes;  // data bytes the call logs show; negative: all
extern Flag once;             // drop an error or warning already output
extern Flag frameTime;        // the frame hook logs each frame's time
extern Flag frameStatistics;  // reported and stored only
extern Flag pointers;         // pointer arguments appear in the call logs
extern Flag thread;           // the thread id in every header
extern Flag process;          // the process id in every header
extern Flag callback;         // messages go to the current context's callback
extern Flag log;              // messages go to the log file
extern std::string logFilename;  // "stdout"; "stderr"; "/dev/null" or empty: none
extern Flag json;                // messages go to the trace file
extern std::string jsonFilename; // empty: no trace file
extern Relaxed<std::uint32_t> bufferLimit;  // messages kept in the buffer; 0 at start: none

// The state of the log. Output delivers messages only while `initialized`
// is set, from Init until Cleanup begins.
extern std::atomic<bool> initialized;
extern FILE* logOutput;
extern FILE* jsonOutput;
extern std::list<std::string>* buffer;  // recent messages, oldest first; null: no buffer
extern std::uint32_t bufferSize;        // messages in the buffer
// The log's two locks come after the context-map and thread-map locks: a
// message may be logged while either is held. They are taken last and never
// together (the de-duplication lock is released before the buffer's).
extern Thread::Mutex* bufferMutex;  // null: no locking
extern Thread::Mutex* uniqueMutex;  // null: no locking
extern Timer timer;                 // time source of the trace events

// What a message takes from the calling thread's current context, which the
// log does not know: the blanks that indent it, and the context's log
// callback, which receives the built message. The core fills both while the
// process starts; a hook left null gives no indentation and no callback.
struct ContextHooks {
  unsigned (*indent)();
  void (*callback)(const std::string& message);
};
extern ContextHooks contextHooks;

// From here until Init, errors and warnings are kept instead of dropped and
// delivered as soon as Init has started the log: the start-up calls it before
// it reads the configuration file. From then on a text the formatter had to
// cut (a writer that disagrees with its measure) is reported as an error.
void keepStartUpMessages();
// Start-up: reads the environment over the settings, creates the message
// buffer, opens the log and trace files, starts delivering messages (the
// errors and warnings kept until then first) and reports the settings.
void Init();
// Creates the buffer lock and the de-duplication lock (thread locking on).
void createLocks();
// Exit: stops delivering messages, waits for messages other threads have in
// flight, then closes the files (the trace gets its closing text) and frees
// the buffer and the locks.
void Cleanup();

// Writes the trace events collected so far to the trace file. Events are
// written in blocks of whole events and at the end of every frame, so that
// the file ends at an event boundary whenever the process stops.
void flushTrace();

// Appends the member "logging" with its whole subtree to the open object.
void writeJSON(Json::Output& out);

// The one output call. `prefix` is the level's label and `delimiter` " | ";
// `name` is the function name or null; `file` and `line` (ZORVEL_HERE) are
// not written.
void Output(Mode mode, const char* file, int line, const char* prefix, const char* delimiter,
            const char* name, const std::string& text);

// Output with the level's own eight-character label and the delimiter " | ",
// which is what every caller in the layer passes.
const char* label(Mode mode);
void Emit(Mode mode, const char* file, int line, const char* name, const std::string& text);

// The message before line numbering: the header before every line of the
// text, cut after maxLines lines with " ...", and a final newline.
std::string message(const char* prefix, const char* delimiter, const char* name, const std::string& text);
// Gives every line of a multi-line message its number after the header's
// label and delimiter ("000 ", "001 ", ...), at most 1000 of them.
void numberLines(std::string& message, const std::string& key);
// The blanks of indentation for the calling thread's current context.
unsigned indent();
// Moves the message into the buffer (leaving it empty) and trims the buffer.
void append(std::string& message);
// Appends every buffered message, oldest first, each followed by "<br/>\n".
void getLogMessagesHTML(std::string& text);
// The text of one trace event for a message.
std::string jsonObject(const char* prefix, const char* name, const std::string& text);

// The number of data bytes a call log shows of a block of `n` bytes.
template <class T>
T rawLimit(T n) {
  const std::int32_t limit = maxBytes;
  return (limit >= 0 && n >= static_cast<T>(limit)) ? static_cast<T>(limit) : n;
}

}  // namespace Logging
}  // namespace Zorvel

namespace os {
// Formats printf-style and logs the result as an info message.
void log(const char* format, ...);
}  // namespace os
