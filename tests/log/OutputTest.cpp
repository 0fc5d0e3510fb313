// Messages as they reach the log: header, numbering, line cut, indentation,
// de-duplication, and the destinations in their order.
#include <gtest/gtest.h>

#include <cstring>

#include <boost/print/core.hpp>

#include "LogTestSupport.h"
#include "log/break.h"
#include "log/marker.h"

namespace Zorvel {
namespace {

using namespace TestSupport;

struct HeaderCase {
  const char* what;
  Logging::Mode mode;
  const char* name;
  std::string text;
  bool process;
  bool thread;
  int maxLines;
  std::string expected;
};

// Failures name the case.
void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.what; }

// The text has no newline at its end, so a count of 3 gives "0\n1\n2", which is exactly three
// lines.
std::string numberedLines(unsigned count) {
  std::string text;
  for (unsigned i = 0; i < count; ++i) text += (i ? "\n" : "") + std::to_string(i);
  return text;
}

std::string expectedNumberedLines(unsigned count) {
  std::string text;
  for (unsigned i = 0; i < count; ++i) {
    char number[8] = "";
    if (i < 1000) std::snprintf(number, sizeof number, "%03u ", i);
    text += std::string("info     | ") + number + std::to_string(i) + "\n";
  }
  return text;
}

// A text is numbered once it holds more than one header, and a final newline opens another, empty
// line. The row with a header inside its text shows that numbering goes by the headers found: one
// line gets both 000 and 001. A cut appends " ..." to the last line kept, and a message cut to one
// line has no number. A limit of 0 or below means no limit.
const HeaderCase headerCases[] = {
    {"a single line with a name", Logging::internal, "Logging::Cleanup", "()", false, false, -1,
     "internal | Logging::Cleanup ()\n"},
    {"two lines are numbered", Logging::info, nullptr, "first\nsecond", false, false, -1,
     "info     | 000 first\ninfo     | 001 second\n"},
    {"the number stands before the process id", Logging::info, nullptr, "first\nsecond", true, false, -1,
     "info     | 000 00000000 | first\ninfo     | 001 00000000 | second\n"},
    {"process and thread ids", Logging::warning, "f", "x", true, true, -1,
     "warning  | 00000000 | 00000000 | f x\n"},
    {"an empty name still gives its blank", Logging::app, "", "x", false, false, -1, "app      |  x\n"},
    {"a final newline leaves a header alone", Logging::info, nullptr, "a\n", false, false, -1,
     "info     | 000 a\ninfo     | 001 \n"},
    {"a limit of one line", Logging::info, nullptr, "a\nb", false, false, 1, "info     | a ...\n"},
    {"a limit of two lines", Logging::info, nullptr, "a\nb\nc", false, false, 2,
     "info     | 000 a\ninfo     | 001 b ...\n"},
    {"the limit's newline at the very end still cuts", Logging::info, nullptr, "a\nb\n", false, false, 2,
     "info     | 000 a\ninfo     | 001 b ...\n"},
    {"exactly the limit's lines", Logging::info, nullptr, "a\nb", false, false, 2,
     "info     | 000 a\ninfo     | 001 b\n"},
    {"no limit at 0", Logging::info, nullptr, "a\nb\nc", false, false, 0,
     "info     | 000 a\ninfo     | 001 b\ninfo     | 002 c\n"},
    {"a header inside the text is numbered too", Logging::info, nullptr, "x info     | y", false, false, -1,
     "info     | 000 x info     | 001 y\n"},
    {"1001 lines: the last one has no number", Logging::info, nullptr, numberedLines(1001), false, false, -1,
     expectedNumberedLines(1001)},
};

class Header : public ::testing::TestWithParam<HeaderCase> {};

// The expectation covers blanks and newlines too, so a change to the header's layout breaks these
// cases together.
TEST_P(Header, IsWrittenExactly) {
  const HeaderCase& c = GetParam();
  SettingsSnapshot settings;
  Logging::process = c.process;
  Logging::thread = c.thread;
  Logging::maxLines = c.maxLines;
  LogSession session;
  logAt(c.mode, c.name, c.text);
  EXPECT_EQ(session.text(), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Messages, Header, ::testing::ValuesIn(headerCases));

TEST(Indentation, ComesFromTheCurrentContextsCountersAndGroups) {
  LogSession session;
  ZorvelContext context;
  CurrentContext current(context);
  // The context is current here, but its counters are zero and it has no marker yet.
  EXPECT_EQ(Logging::indent(), 0u);

  context.beginEndDepth = 1;
  logAt(Logging::app, "glVertex2f", "(1, 2)");
  // One open level is worth two blanks, which stand after the header and before the name.
  EXPECT_EQ(session.text(), "app      |   glVertex2f (1, 2)\n");

  context.marker = new Marker;
  context.marker->PushGroupMarker(context, "outer");
  // Two blanks from the counter and two from the marker's group.
  EXPECT_EQ(Logging::indent(), 4u);

  // Each source adds at most 128 blanks; a counter gone below zero adds 128.
  context.beginEndDepth = 70;
  // The largest unsigned value, which is what a counter holds after going one below zero.
  context.pushMatrixDepth = static_cast<unsigned>(-1);
  context.pushAttribDepth = 64;
  context.newListDepth = 63;
  // In the order of the sum: 70 levels would be 140 blanks but stop at 128, the wrapped counter
  // stops at 128, 64 levels reach 128 exactly, 63 levels give 126, and the one open group gives 2.
  EXPECT_EQ(Logging::indent(), 128u + 128u + 128u + 126u + 2u);
  // With the first group this makes 71, so the marker reaches its cap as well.
  for (int i = 0; i < 70; ++i) context.marker->PushGroupMarker(context, "g");
  context.newListDepth = 64;
  // Five sources at their cap of 128 each.
  EXPECT_EQ(Logging::indent(), 640u);
}

TEST(Indentation, IsZeroWithoutACurrentContext) {
  LogSession session;
  logAt(Logging::info, "f", "x");
  EXPECT_EQ(session.text(), "info     | f x\n");
}

TEST(Deduplication, DropsRepeatedErrorsAndWarningsButCallsTheHooks) {
  LogSession session;
  // The counters run on across tests, so the test checks their growth and not their values.
  const unsigned long errors = Break::logErrorCount(), warnings = Break::logWarningCount();
  logAt(Logging::error, nullptr, "dedup error");
  logAt(Logging::error, nullptr, "dedup error");
  logAt(Logging::warning, nullptr, "dedup warning");
  logAt(Logging::warning, nullptr, "dedup warning");
  logAt(Logging::info, nullptr, "info repeats");
  logAt(Logging::info, nullptr, "info repeats");
  // The second error and the second warning are missing, while the info line stands twice: repeats
  // are dropped at the first two levels but not at info.
  EXPECT_EQ(session.text(),
            "error    | dedup error\n"
            "warning  | dedup warning\n"
            "info     | info repeats\n"
            "info     | info repeats\n");
  // Both calls count, although the log shows one line: the hook runs for a dropped repeat too.
  EXPECT_EQ(Break::logErrorCount() - errors, 2u);
  EXPECT_EQ(Break::logWarningCount() - warnings, 2u);
}

TEST(Deduplication, TakesTheIndentationAsPartOfTheMessage) {
  LogSession session;
  ZorvelContext context;
  CurrentContext current(context);
  logAt(Logging::warning, nullptr, "indented warning");
  // The same words two blanks further in make a different message, so the second one is not a
  // repeat.
  context.beginEndDepth = 1;
  logAt(Logging::warning, nullptr, "indented warning");
  EXPECT_EQ(session.text(), "warning  | indented warning\nwarning  |   indented warning\n");
}

TEST(Deduplication, IsOffWithOnceOff) {
  SettingsSnapshot settings;
  // Set before the session opens, so both calls run without the check for repeats.
  Logging::once = false;
  LogSession session;
  logAt(Logging::error, nullptr, "repeat without once");
  logAt(Logging::error, nullptr, "repeat without once");
  EXPECT_EQ(session.text(), "error    | repeat without once\nerror    | repeat without once\n");
}

TEST(Delivery, NothingBeforeInitNorAfterCleanupButCleanupsOwnLine) {
  SettingsSnapshot settings;
  TempDir dir;
  Logging::logFilename = dir.path("log.txt");
  // Keeps the report of the settings out of the file, so that the one line expected at the end
  // stands alone.
  Logging::enableInfo = false;
  Logging::enableInternal = true;
  const unsigned long errors = Break::logErrorCount();
  logAt(Logging::error, nullptr, "before init");
  // A message sent before the start is dropped whole: it neither reaches the file opened later nor
  // runs the error hook.
  EXPECT_EQ(Break::logErrorCount(), errors);
  Logging::Init();
  Logging::Cleanup();
  logAt(Logging::error, nullptr, "after cleanup");
  EXPECT_EQ(Break::logErrorCount(), errors);
  // Read after the log has closed. Cleanup() logs its own line while the log still runs, and the
  // error sent afterwards is not there.
  EXPECT_EQ(readWholeFile(dir.path("log.txt")), "internal | Logging::Cleanup ()\n");
}

TEST(Delivery, EmptyTextReachesNothing) {
  LogSession session;
  const unsigned long errors = Break::logErrorCount();
  logAt(Logging::error, nullptr, "");
  // An empty text is dropped ahead of the hooks, unlike a repeated message, which still counts.
  EXPECT_EQ(Break::logErrorCount(), errors);
  EXPECT_EQ(session.text(), "");
}

// What the callback saw of the other destinations when it was called.
struct Seen {
  int calls = 0;
  GLenum stream = 0;
  std::string message;
  GLsizei length = 0;
  void* handle = nullptr;
  // The byte positions are -1 when the file in question is not open, which sets that apart from an
  // open file with nothing in it, at 0.
  long logFileBytes = -1;
  long traceBytes = -1;
  std::uint32_t buffered = 0;
};
// Global because the callback is a plain function. It keeps its values between tests, so a test
// resets it before it counts calls.
Seen seen;

void recordingCallback(GLenum stream, GLsizei length, const GLchar* message, GLvoid* handle) {
  ++seen.calls;
  seen.stream = stream;
  seen.length = length;
  seen.message = message;
  seen.handle = handle;
  // The file's position at this moment shows whether the message had already been written there.
  seen.logFileBytes = Logging::logOutput ? std::ftell(Logging::logOutput) : -1;
  seen.traceBytes = Logging::jsonOutput ? std::ftell(Logging::jsonOutput) : -1;
  seen.buffered = Logging::bufferSize;
}

TEST(Destinations, CallbackFirstThenTraceThenLogFileThenBuffer) {
  SettingsSnapshot settings;
  Logging::json = true;
  LogSession session(true);
  ZorvelContext context;
  // The callback receives this pointer as its handle; pointing it at the context itself lets the
  // test tell which context was used.
  context.sysCtx = &context;
  context.logCallback = &recordingCallback;
  CurrentContext current(context);
  seen = Seen();

  // The trace file already has its opening text, so the test compares with this position and not
  // with 0.
  const long traceBefore = std::ftell(Logging::jsonOutput);
  logAt(Logging::driver, "glFlush", "()");

  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.stream, static_cast<GLenum>(GL_LOG_INFO_ZORVEL));
  // The callback gets the finished line, with header and newline, the same text as the log file.
  EXPECT_EQ(seen.message, "driver   | glFlush ()\n");
  // The length does not count the terminating NUL.
  EXPECT_EQ(seen.length, static_cast<GLsizei>(seen.message.size()));
  EXPECT_EQ(seen.handle, &context);
  // Nothing else had the message yet when the callback ran.
  EXPECT_EQ(seen.logFileBytes, 0);
  EXPECT_EQ(seen.traceBytes, traceBefore);
  EXPECT_EQ(seen.buffered, 0u);
  EXPECT_EQ(session.text(), seen.message);
  std::string buffered;
  Logging::getLogMessagesHTML(buffered);
  // The listing adds "<br/>" and a newline after a message and keeps the message's own newline
  // before it.
  EXPECT_EQ(buffered, seen.message + "<br/>\n");

  // The trace event was queued before the log line was written, and reaches
  // the trace file with the next block of whole events.
  EXPECT_EQ(std::ftell(Logging::jsonOutput), traceBefore);
  // Without this the event would still wait in memory, and the two checks below would fail.
  Logging::flushTrace();
  EXPECT_GT(std::ftell(Logging::jsonOutput), traceBefore);
  EXPECT_NE(session.trace().find("\"name\" : \"glFlush\""), std::string::npos);
}

TEST(Destinations, EachHasItsSwitch) {
  SettingsSnapshot settings;
  Logging::json = false;
  Logging::log = false;
  Logging::callback = false;
  LogSession session(true);
  ZorvelContext context;
  context.logCallback = &recordingCallback;
  CurrentContext current(context);
  seen = Seen();
  logAt(Logging::info, nullptr, "switched off");
  // The context is current and has a callback, so the switch alone explains the missing call.
  EXPECT_EQ(seen.calls, 0);
  EXPECT_EQ(session.text(), "");
  EXPECT_EQ(Logging::bufferSize, 1u);  // the buffer has no switch but its limit
  // The trace's closing text is written at the end of the log, so the file is complete only after
  // this.
  session.cleanup();
  // The trace is open but holds no event of the message: an empty object closes the list and keeps
  // the text valid JSON.
  EXPECT_EQ(session.trace(), "{ \"traceEvents\" : [\n{} ] }\n");
}

TEST(Destinations, OnlyTheCallingThreadsContextGetsTheMessage) {
  LogSession session;
  // Both contexts share one callback, so the handle has to tell which of them was called. The
  // second never becomes current and must get nothing.
  ZorvelContext mine, other;
  mine.logCallback = &recordingCallback;
  other.logCallback = &recordingCallback;
  seen = Seen();
  logAt(Logging::info, nullptr, "no current context");
  EXPECT_EQ(seen.calls, 0);
  {
    // Current for this block only; the message before it finds no context and calls nobody.
    CurrentContext current(mine);
    mine.sysCtx = &mine;
    logAt(Logging::info, nullptr, "to mine");
  }
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.handle, &mine);
}

TEST(Buffer, KeepsTheNewestMessagesUpToItsLimit) {
  LogSession session;
  // One message more than the default limit of 500, so "message 0" is pushed out and "message 1"
  // becomes the oldest.
  for (int i = 0; i < 501; ++i) logAt(Logging::info, nullptr, "message " + std::to_string(i));
  // Must end the test on failure, as the lines below read through the pointer.
  ASSERT_NE(Logging::buffer, nullptr);
  EXPECT_EQ(Logging::bufferSize, 500u);
  EXPECT_EQ(Logging::buffer->front(), "info     | message 1\n");
  EXPECT_EQ(Logging::buffer->back(), "info     | message 500\n");

  // A lowered limit trims the buffer at the next message.
  Logging::bufferLimit = 2;
  logAt(Logging::info, nullptr, "after lowering");
  // One message was added, yet the count falls from 500 to 2: the trim drops as many old messages
  // as the new limit needs, not just one.
  EXPECT_EQ(Logging::bufferSize, 2u);
  std::string listing;
  Logging::getLogMessagesHTML(listing);
  EXPECT_EQ(listing, "info     | message 500\n<br/>\ninfo     | after lowering\n<br/>\n");
}

TEST(Buffer, NoneWhenTheLimitIsZeroAtStart) {
  SettingsSnapshot settings;
  // Zero has to be in place before the session starts the log, which then makes no buffer.
  Logging::bufferLimit = 0;
  LogSession session;
  Logging::bufferLimit = 10;  // too late: the buffer is made at start-up only
  logAt(Logging::info, nullptr, "unbuffered");
  EXPECT_EQ(Logging::buffer, nullptr);
  // Filled beforehand to show that, without a buffer, the listing call leaves the caller's string
  // as it is.
  std::string listing = "kept";
  Logging::getLogMessagesHTML(listing);
  EXPECT_EQ(listing, "kept");
}

TEST(Locks, ExistOnlyWhenCreated) {
  LogSession session;
  EXPECT_EQ(Logging::bufferMutex, nullptr);
  EXPECT_EQ(Logging::uniqueMutex, nullptr);
  // Logging works with both mutexes null. The later warning has a different text, or it would be
  // dropped as a repeat.
  logAt(Logging::warning, nullptr, "without locks");
  Logging::createLocks();
  EXPECT_NE(Logging::bufferMutex, nullptr);
  EXPECT_NE(Logging::uniqueMutex, nullptr);
  logAt(Logging::warning, nullptr, "with locks");
  // Ends the log early so that the test can see both mutexes reset to null.
  session.cleanup();
  EXPECT_EQ(Logging::bufferMutex, nullptr);
  EXPECT_EQ(Logging::uniqueMutex, nullptr);
}

TEST(RawLimit, ShowsAtMostMaxBytes) {
  SettingsSnapshot settings;
  // A negative maxBytes means no limit; otherwise the smaller of the two numbers is shown, so 10
  // with a limit of 4 gives 4 and 3 gives 3. A limit of 0 shows nothing.
  struct Case {
    int maxBytes, n, shown;
  } cases[] = {{-1, 10, 10}, {4, 10, 4}, {0, 10, 0}, {4, 4, 4}, {4, 3, 3}};
  for (const Case& c : cases) {
    Logging::maxBytes = c.maxBytes;
    EXPECT_EQ(Logging::rawLimit<int>(c.n), c.shown) << c.maxBytes << " " << c.n;
  }
}

// A kind of text whose writer writes one character fewer or more than its
// measure says.
struct Miscounted {
  bool more;
};
// Claims 3 characters, while write() below puts out 2 or 4, one case on each side of the measure.
boost::print::length_t length(const Miscounted&) { return 3; }
template <class It>
void write(It& it, const Miscounted& m) {
  boost::print::extend::write(it, m.more ? "abcd" : "ab");
}

// In every build such a text is cut to what fits and the layer reports an
// internal error once, as any error (the formatter's check is no assertion).
TEST(FormatterMismatch, CutsTheTextAndReportsAnInternalError) {
  LogSession session;
  // The brackets and the claimed 3 make 5 characters. Written are 4, "<ab>", so the text shrinks
  // to those; in the next case "<abcd>" would be 6, and the closing bracket is lost.
  EXPECT_EQ(boost::print::print_string("<", Miscounted{false}, ">"), "<ab>");
  EXPECT_EQ(boost::print::print_string("<", Miscounted{true}, ">"), "<abcd");
  // The two reports differ in their numbers, so the second is not dropped as a repeat of the
  // first.
  EXPECT_EQ(session.text(),
            "error    | Internal error: a text was measured at 5 characters but 4 were written; it is cut to 4.\n"
            "error    | Internal error: a text was measured at 5 characters but 6 were written; it is cut to 5.\n");
}

TEST(PrintfLog, FormatsAnInfoLine) {
  LogSession session;
  // The format has no newline of its own; the log ends the line.
  os::log("%d frames, %s", 3, "done");
  EXPECT_EQ(session.text(), "info     | 3 frames, done\n");
}

}  // namespace
}  // namespace Zorvel
