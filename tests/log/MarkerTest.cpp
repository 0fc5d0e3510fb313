// The debug-group marker: its texts, its internal lines and the indentation
// its open groups give every log line.
#include <gtest/gtest.h>

#include "LogTestSupport.h"
#include "log/marker.h"

namespace Zorvel {
namespace {

using namespace TestSupport;

struct TextCase {
  const char* what;
  int length;
  const char* text;
  int maxLength;
  std::string ext, khr;
};

// Failures name the case.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.what; }

// In these rows the two functions differ at length 0: toStringEXT() reads up to the NUL,
// toStringKHR() gives an empty text. A negative length reads up to the NUL in both. A positive
// length at or above the maximum, such as 3 with a maximum of 3, gives an empty text and not a
// shortened one. The last row passes the size 5 to std::string, as the literal alone would end at
// "ab".
const TextCase textCases[] = {
    {"a null text", 3, nullptr, 1024, "", ""},
    {"length 0", 0, "abcdef", 1024, "abcdef", ""},
    {"a negative length", -1, "abcdef", 1024, "abcdef", "abcdef"},
    {"a length below the maximum", 3, "abcdef", 1024, "abc", "abc"},
    {"a length at the maximum", 3, "abcdef", 3, "", ""},
    {"a maximum of 0", 3, "abcdef", 0, "", ""},
    {"a length past the NUL takes that many bytes", 5, "ab\0cd", 1024, std::string("ab\0cd", 5),
     std::string("ab\0cd", 5)},
};

class MarkerText : public ::testing::TestWithParam<TextCase> {};

TEST_P(MarkerText, FollowsItsExtension) {
  const TextCase& c = GetParam();
  EXPECT_EQ(Marker::toStringEXT(c.length, c.text, c.maxLength), c.ext) << c.what;
  EXPECT_EQ(Marker::toStringKHR(c.length, c.text, c.maxLength), c.khr) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Lengths, MarkerText, ::testing::ValuesIn(textCases));

TEST(MarkerGroups, IndentTheLinesBetweenPushAndPop) {
  SettingsSnapshot settings;
  ZorvelContext context;
  context.marker = new Marker;
  Logging::enableInternal = true;
  LogSession session;
  // The log finds its indentation through the current context; without this line the groups would
  // not show.
  CurrentContext current(context);

  context.marker->InsertEventMarker(context, "event");
  context.marker->PushGroupMarker(context, "outer");
  logAt(Logging::app, "glClear", "(GL_COLOR_BUFFER_BIT)");
  context.marker->PopGroupMarker(context);
  context.marker->PopGroupMarker(context);  // none open: logs, changes nothing
  logAt(Logging::app, "glFlush", "()");
  // Both calls log before they change the level, so a push line stands outside its group and the
  // matching pop line inside it.
  EXPECT_EQ(session.text(),
            "internal | Zorvel::Marker::InsertEventMarker marker=event\n"
            "internal | Zorvel::Marker::PushGroupMarker marker=outer\n"
            "app      |   glClear (GL_COLOR_BUFFER_BIT)\n"
            "internal |   Zorvel::Marker::PopGroupMarker ()\n"
            "internal | Zorvel::Marker::PopGroupMarker ()\n"
            "app      | glFlush ()\n");
  EXPECT_EQ(context.marker->indent(), 0u);
}

TEST(MarkerGroups, IndentAlsoWithInternalLoggingOff) {
  LogSession session;
  ZorvelContext context;
  context.marker = new Marker;
  CurrentContext current(context);
  for (int i = 0; i < 3; ++i) context.marker->PushGroupMarker(context, "g");
  // Three groups at two blanks each, counted although the pushes themselves log nothing here.
  EXPECT_EQ(context.marker->indent(), 6u);
  logAt(Logging::info, nullptr, "deep");
  EXPECT_EQ(session.text(), "info     |       deep\n");
}

}  // namespace
}  // namespace Zorvel
