// The JSON trace file: its opening and closing, one event per message, and a
// finished document that a JSON parser other than ours accepts.
#include <gtest/gtest.h>


#include "LogTestSupport.h"

namespace Zorvel {
namespace {

using namespace TestSupport;

// An array rather than a pointer, so that sizeof gives the text's length plus its terminator: 8 -
// 1 = 7 characters to skip to reach the digits.
const char kTimestamp[] = "\"ts\" : ";

// The event's timestamp, and the event with the timestamp's digits as "T".
std::string timestampDigits(const std::string& event) {
  const std::size_t at = event.find(kTimestamp);
  if (at == std::string::npos) return "";
  const std::size_t from = at + sizeof kTimestamp - 1;
  // When the digits run to the end of the event, the search gives npos and the huge count is cut
  // to what is left. With no digit at all the result is empty.
  return event.substr(from, event.find_first_not_of("0123456789", from) - from);
}

std::string withoutTimestamp(std::string event) {
  const std::string digits = timestampDigits(event);
  // For example, "ts" : 1234, becomes "ts" : T, so the rest can be compared exactly. An event
  // without a timestamp comes back unchanged and fails the comparison with its full text shown.
  if (!digits.empty()) event.replace(event.find(kTimestamp) + sizeof kTimestamp - 1, digits.size(), "T");
  return event;
}

TEST(TraceEvent, IsWrittenInTheWritersLayout) {
  EXPECT_EQ(withoutTimestamp(Logging::jsonObject("app     ", "glClear", "(GL_COLOR_BUFFER_BIT)")),
            "{\n"
            " \"cat\" : \"app     \",\n"
            " \"pid\" : 0,\n"
            " \"tid\" : 0,\n"
            " \"ts\" : T,\n"
            " \"ph\" : \"I\",\n"
            " \"name\" : \"glClear\",\n"
            " \"args\" : {\n"
            "  \"inputs\" : \"(GL_COLOR_BUFFER_BIT)\"\n"
            " }\n"
            "}");
  // An end call is written as phase E under the name of the call that opened the pair, glBegin
  // here, and its inputs are dropped, leaving "args" empty.
  EXPECT_EQ(withoutTimestamp(Logging::jsonObject("app     ", "glEnd", "()")),
            "{\n \"cat\" : \"app     \",\n \"pid\" : 0,\n \"tid\" : 0,\n \"ts\" : T,\n \"ph\" : \"E\",\n"
            " \"name\" : \"glBegin\",\n \"args\" : {\n }\n}");
}

TEST(TraceEvent, TimestampIsTheLogTimersMicroseconds) {
  const std::uint64_t before = Logging::timer.now();
  const std::string digits = timestampDigits(Logging::jsonObject("info    ", nullptr, "x"));
  // Must stop the test here, since std::stoull throws on an empty string.
  ASSERT_FALSE(digits.empty());
  const std::uint64_t ts = std::stoull(digits);
  // The event was made between two readings of the same timer, so its timestamp must lie between
  // them, ends included.
  EXPECT_GE(ts, before);
  EXPECT_LE(ts, Logging::timer.now());
}

// Prints one line per event: category, phase, name and the inputs (or "-"
// for an empty "args"), so the test can compare what a real parser read.
const char* const kSummarise = R"(
import json, sys
document = json.load(open(sys.argv[1], encoding='utf-8'))
events = document['traceEvents']
assert events[-1] == {}, 'the document ends with an empty object'
for e in events[:-1]:
    assert list(e.keys()) == ['cat', 'pid', 'tid', 'ts', 'ph', 'name', 'args'], list(e.keys())
    assert isinstance(e['ts'], int) and e['pid'] == 0 and e['tid'] == 0
    inputs = e['args']['inputs'] if e['args'] else '-'
    sys.stdout.write(json.dumps([e['cat'], e['ph'], e['name'], inputs]) + '\n')
)";

TEST(TraceFile, HoldsOneEventPerDeliveredMessageAndParses) {
  SettingsSnapshot settings;
  Logging::json = true;
  LogSession session(true);
  ASSERT_NE(Logging::jsonOutput, nullptr);

  logAt(Logging::app, "glBegin", "(GL_QUADS)");
  logAt(Logging::app, "glEnd", "()");
  logAt(Logging::app, "glPushMatrix", "()");
  logAt(Logging::app, "glPopMatrix", "()");
  // Both events of this pair carry the name glPushGroupMarkerExt in the trace, though the calls
  // are logged with EXT in capitals.
  logAt(Logging::app, "glPushGroupMarkerEXT", "(5, \"group\")");
  logAt(Logging::app, "glPopGroupMarkerEXT", "()");
  // Names are matched by case, so this one opens no pair and becomes an instant event, phase I.
  logAt(Logging::app, "glbegin", "(case differs)");
  // Without a function name the message itself becomes the event's name, and "args" stays empty.
  logAt(Logging::info, nullptr, "no name");
  logAt(Logging::error, nullptr, "traced once");
  logAt(Logging::error, nullptr, "traced once");  // dropped as a repeat: no event
  logAt(Logging::warning, "f", "quote \" backslash \\ newline \n tab \t bell \a end");
  // The lone byte e9 is not valid UTF-8 and must come out as U+FFFD, while the three bytes of the
  // euro sign pass through. A raw e9 in the file would make the strict UTF-8 read in the Python
  // script fail.
  logAt(Logging::app, "glObjectLabel", "(\"caf\xe9 \xe2\x82\xac\")");
  // The closing text is written here, so the trace parses as a whole document only after this
  // call.
  session.cleanup();

  const std::string trace = session.trace();
  EXPECT_EQ(trace.substr(0, 20), "{ \"traceEvents\" : [\n");
  // Guards the next line: with fewer than 7 characters the unsigned subtraction would wrap and
  // substr would throw.
  ASSERT_GE(trace.size(), 7u);
  EXPECT_EQ(trace.substr(trace.size() - 7), "{} ] }\n");

  // Twelve messages give eleven events, as the repeated error leaves none.
  EXPECT_EQ(runPython(kSummarise, {session.tracePath()}),
            "[\"app     \", \"B\", \"glBegin\", \"(GL_QUADS)\"]\n"
            "[\"app     \", \"E\", \"glBegin\", \"-\"]\n"
            "[\"app     \", \"B\", \"glPushMatrix\", \"()\"]\n"
            "[\"app     \", \"E\", \"glPushMatrix\", \"-\"]\n"
            "[\"app     \", \"B\", \"glPushGroupMarkerExt\", \"(5, \\\"group\\\")\"]\n"
            "[\"app     \", \"E\", \"glPushGroupMarkerExt\", \"-\"]\n"
            "[\"app     \", \"I\", \"glbegin\", \"(case differs)\"]\n"
            "[\"info    \", \"I\", \"no name\", \"-\"]\n"
            "[\"error   \", \"I\", \"traced once\", \"-\"]\n"
            "[\"warning \", \"I\", \"f\", \"quote \\\" backslash \\\\ newline \\n tab \\t bell \\u0007 end\"]\n"
            "[\"app     \", \"I\", \"glObjectLabel\", \"(\\\"caf\\ufffd \\u20ac\\\")\"]\n");
}

TEST(TraceFile, WithoutEventsIsTheOpeningAndTheClosing) {
  LogSession session(true);  // the trace switch is off by default
  logAt(Logging::info, nullptr, "not traced");
  session.cleanup();
  // The closing's empty object is the only element, so the list is valid with no events before it.
  EXPECT_EQ(session.trace(), "{ \"traceEvents\" : [\n{} ] }\n");
  EXPECT_EQ(runPython(kSummarise, {session.tracePath()}), "");
}

TEST(TraceFile, TheSwitchWithoutAFileWritesNoTrace) {
  SettingsSnapshot settings;
  Logging::json = true;
  LogSession session(false);
  EXPECT_EQ(Logging::jsonOutput, nullptr);
  logAt(Logging::info, nullptr, "goes to the log only");
  EXPECT_EQ(session.text(), "info     | goes to the log only\n");
}

}  // namespace
}  // namespace Zorvel
