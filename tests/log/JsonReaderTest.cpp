// The JSON configuration reader: documents of every kind applied to the
// settings, the key tree, the lexer's errors and the order of application.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "LogTestSupport.h"
#include "log/config.h"
#include "log/json.h"
#include "log/json_lexer.h"
#include "util/system.h"

namespace Zorvel {
namespace {

using namespace TestSupport;

// Every line of the configuration document that differs between two texts,
// but the log file name the test's log session sets.
std::vector<std::string> changedLines(const std::string& before, const std::string& after) {
  // Lines are compared by position: a changed value stays on its own line of the document, so
  // index i means the same member in both texts. Lines past the end of the first text count as
  // changed, while lines that only the first text has go unreported. As lines with "filename" are
  // skipped, no case can prove a changed file name through this list.
  std::vector<std::string> a = splitLines(before), b = splitLines(after), changed;
  for (std::size_t i = 0; i < b.size(); ++i)
    if ((i >= a.size() || a[i] != b[i]) && b[i].find("\"filename\"") == std::string::npos) changed.push_back(b[i]);
  return changed;
}

// The expectation is exact: a setting that changes without being listed fails the case just as a
// listed one that stays. The entries of changed are whole lines with their indentation and comma,
// as Config::documentJSON() writes them.
struct DocumentCase {
  const char* what;
  std::string json;
  std::vector<std::string> changed;   // document lines that change, in document order
  // Empty means that the log must stay empty, not that its text is ignored.
  std::string warnings;               // what the log shows
};

// Failures name the case.
void PrintTo(const DocumentCase& c, std::ostream* out) { *out << c.what; }

// Short forms of the document paths used below.
std::string config(const std::string& inner) { return "{\"zorvel\":{\"config\":{" + inner + "}}}"; }
// The prefix {"zorvel":{"logging":{ is 22 characters long, so the inner text starts at column 23,
// and the columns in the error cases rest on that: in "maxLines":7,"once":tru the first name takes
// columns 23 to 32 and the bad literal begins at column 43. Changing the prefix moves these
// columns.
std::string logging(const std::string& inner) { return "{\"zorvel\":{\"logging\":{" + inner + "}}}"; }

// A listed change needs a value other than the one in force: maxLines -1 and the depth mask
// 4294967295 are accepted yet list no line. A list at a leaf stores one element after another, so
// limit [3,4] ends as 4. Settings are applied while the text is read, hence maxLines 7 stays
// although the literal after it is wrong, and thread, which comes later, is not set. The C++
// compiler takes one layer of escapes before the reader sees the text.
const DocumentCase documentCases[] = {
    {"one bool", config("\"dispatch\":{\"enable\":{\"debug\":true}}"), {"     \"debug\" : true,"}, ""},
    {"warnings off, errors stay on", logging("\"enable\":{\"warning\":false}"), {"    \"warning\" : false,"}, ""},
    {"keys are case-sensitive", "{\"Zorvel\":{\"config\":{\"system\":{\"ES2\":false}}},"
                                "\"zorvel\":{\"Config\":{\"system\":{\"ES2\":false}},"
                                "\"config\":{\"system\":{\"es2\":false,\"GL\":false}}}}",
     {"    \"GL\" : false,"},
     "warning  | Ignoring JSON value of Zorvel.config.system.ES2: false\n"
     "warning  | Ignoring JSON value of zorvel.Config.system.ES2: false\n"
     "warning  | Ignoring JSON value of zorvel.config.system.es2: false\n"},
    {"a number where a bool belongs", config("\"frame\":{\"limit\":true},\"configFile\":7"), {},
     "warning  | Ignoring JSON value of zorvel.config.frame.limit: true\n"
     "warning  | Ignoring JSON value of zorvel.config.configFile: 7\n"},
    {"a fraction is no whole number", config("\"frame\":{\"limit\":2.9}"), {},
     "warning  | Ignoring JSON value of zorvel.config.frame.limit: 2.9\n"},
    {"an exponent is no whole number", config("\"frame\":{\"limit\":1e3}"), {},
     "warning  | Ignoring JSON value of zorvel.config.frame.limit: 1e3\n"},
    {"numbers must fit their setting",
     config("\"frame\":{\"md5\":{\"mask\":{\"color\":256,\"stencil\":-1,\"depth\":4294967295}}}"), {},
     "warning  | Ignoring JSON value of zorvel.config.frame.md5.mask.color: 256\n"
     "warning  | Ignoring JSON value of zorvel.config.frame.md5.mask.stencil: -1\n"},
    {"the widest numbers that fit",
     config("\"frame\":{\"limit\":-2147483648,\"md5\":{\"mask\":{\"color\":0,\"depth\":0}}}"),
     {"    \"limit\" : -2147483648,", "      \"color\" : 0,", "      \"depth\" : 0"}, ""},
    {"a negative int", logging("\"maxLines\":-1,\"maxBytes\":-7"), {"   \"maxBytes\" : -7,"}, ""},
    {"a too large number keeps the setting", logging("\"bufferLimit\":99999999999,\"maxLines\":1e400"), {},
     "warning  | Ignoring JSON value of zorvel.logging.bufferLimit: 99999999999\n"
     "warning  | Ignoring JSON value of zorvel.logging.maxLines: 1e400\n"},
    {"a negative buffer limit keeps the cap", logging("\"bufferLimit\":-1"), {},
     "warning  | Ignoring JSON value of zorvel.logging.bufferLimit: -1\n"},
    {"an unknown member is passed over", config("\"comment\":\"hello\",\"trace\":{\"file\":\"t.json\"}"),
     {"    \"file\" : \"t.json\""}, "warning  | Ignoring JSON value of zorvel.config.comment: \"hello\"\n"},
    {"null changes nothing and says nothing", config("\"frame\":{\"limit\":null},\"load\":{\"GL\":null}"), {}, ""},
    {"escapes are decoded", config("\"load\":{\"GL\":\"a\\\\nb\\n \\\"q\\\" \\u00e9 \\ud83d\\ude00\"}"),
     {"    \"GL\" : \"a\\\\nb\\n \\\"q\\\" \xc3\xa9 \xf0\x9f\x98\x80\","}, ""},
    {"an object given to a leaf", config("\"dispatch\":{\"enable\":{\"log\":{\"x\":false}}}"),
     {"     \"log\" : false,"}, ""},
    {"a document outside zorvel", "{\"other\":true}", {}, "warning  | Ignoring JSON value of other: true\n"},
    {"a value without a key", "[false]", {}, "warning  | Ignoring JSON value of the document: false\n"},
    {"a list under an unknown key does not shift the keys after it",
     config("\"unknown\":[1,[2,3],{\"a\":4}],\"dispatch\":{\"enable\":{\"debug\":true,\"log\":false}}"),
     {"     \"debug\" : true,", "     \"log\" : false,"},
     "warning  | Ignoring JSON value of zorvel.config.unknown: 1\n"
     "warning  | Ignoring JSON value of zorvel.config.unknown: 2\n"
     "warning  | Ignoring JSON value of zorvel.config.unknown: 3\n"
     "warning  | Ignoring JSON value of zorvel.config.unknown.a: 4\n"},
    {"a list at a leaf stores its elements and leaves the leaf once",
     config("\"frame\":{\"limit\":[3,4],\"md5\":{\"color\":true}}"),
     {"    \"limit\" : 4,", "     \"color\" : true,"}, ""},
    {"a known key inside an unknown one is recognised and left again",
     logging("\"x\":{\"pointers\":false},\"thread\":true"), {"   \"pointers\" : false,", "   \"thread\" : true,"}, ""},
    {"a syntax error keeps what came before",
     logging("\"maxLines\":7,\"once\":tru,\"thread\":true"), {"   \"maxLines\" : 7,"},
     "warning  | JSON parsing error in the ZorvelConfigure text at line 1, column 43: INVALID_LITERAL\n"},
    {"a document cut short keeps what came before", "{\"zorvel\":{\"logging\":{\"maxLines\":8,\"log\":", {"   \"maxLines\" : 8,"},
     "warning  | JSON parsing error in the ZorvelConfigure text at line 1, column 42: INCOMPLETE_DOCUMENT\n"},
    {"a stray character", "{\"zorvel\":{\"logging\":{\"maxLines\":6}},}", {"   \"maxLines\" : 6,"},
     "warning  | JSON parsing error in the ZorvelConfigure text at line 1, column 38: UNEXPECTED_CHARACTER\n"},
    {"a control character in a string", logging("\"filename\":\"a\tb\""), {},
     "warning  | JSON parsing error in the ZorvelConfigure text at line 1, column 36: CONTROL_CHARACTER_IN_STRING\n"},
    {"an unknown escape", logging("\"filename\":\"a\\qb\""), {},
     "warning  | JSON parsing error in the ZorvelConfigure text at line 1, column 37: INVALID_ESCAPE\n"},
    {"a string that is not UTF-8", logging("\"maxLines\":5,\"filename\":\"caf\xe9\""), {"   \"maxLines\" : 5,"},
     "warning  | JSON parsing error in the ZorvelConfigure text at line 1, column 47: INVALID_UTF8\n"},
    {"a key that is not UTF-8", logging("\"\xc0\xafx\":1"), {},
     "warning  | JSON parsing error in the ZorvelConfigure text at line 1, column 23: INVALID_UTF8\n"},
    {"valid UTF-8 of every length", config("\"load\":{\"GL\":\"\x7f\xc2\x80\xe0\xa0\x80\xef\xbf\xbf\xf4\x8f\xbf\xbf\"}"),
     {"    \"GL\" : \"\x7f\xc2\x80\xe0\xa0\x80\xef\xbf\xbf\xf4\x8f\xbf\xbf\","}, ""},
    {"something after the document", logging("\"maxBytes\":3") + " 4", {"   \"maxBytes\" : 3,"},
     "warning  | JSON parsing error in the ZorvelConfigure text at line 1, column 39: TRAILING_CHARACTERS\n"},
};

class Document : public ::testing::TestWithParam<DocumentCase> {};

// The settings are compared before and after and the log is compared whole, so a case fails on an
// extra effect as well as on a missing one.
TEST_P(Document, ChangesExactlyItsSettings) {
  const DocumentCase& c = GetParam();
  // Built first and so destroyed last, after the session has gone; it is taken before the next
  // line changes a setting.
  SettingsSnapshot settings;
  Logging::once = false;  // every warning counts, whatever other tests logged
  // This has to come ahead of the parse. It also precedes the session, so the log file name
  // differs between the two texts, and changedLines() leaves that line out.
  const std::string before = Config::documentJSON();
  LogSession session;
  // True also for the cases with a syntax error: the return value does not tell a broken document
  // from a good one, the log does.
  EXPECT_TRUE(Json::Parser::parseString(c.json.c_str()));
  EXPECT_EQ(session.text(), c.warnings) << c.what;
  EXPECT_EQ(changedLines(before, Config::documentJSON()), c.changed) << c.what;
}

// Cases are numbered in table order, as in Reader/Document.ChangesExactlyItsSettings/0, so a case
// put in the middle shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Reader, Document, ::testing::ValuesIn(documentCases));

// The writer writes this member too; reading it back must not warn.
TEST(Reader, ReadsTheHttpMemberItWrites) {
  SettingsSnapshot settings;
  // With this on, a repeat of a warning that an earlier test logged would be dropped, and the
  // empty log below would prove nothing.
  Logging::once = false;
  LogSession session;
  Json::Parser::parseString(config("\"dispatch\":{\"enable\":{\"http\":true}}").c_str());
  // An empty log shows that the key was recognised; the check after it shows that the value was
  // stored.
  EXPECT_EQ(session.text(), "");
  EXPECT_TRUE(Config::enableHttp);
}

TEST(Reader, TracesItsEventsAtTheInternalLevel) {
  SettingsSnapshot settings;
  Logging::enableInternal = true;
  LogSession session;
  Json::Parser::parseString("{\"zorvel\":{\"logging\":{\"maxLines\":3}}}");
  // The outermost braces have no key and give no line. Three keys push, the value arrives at the
  // deepest of them, and three pops undo the pushes.
  EXPECT_EQ(session.text(),
            "internal | Zorvel::Json::Parser::onPush name=zorvel\n"
            "internal | Zorvel::Json::Parser::onPush name=logging\n"
            "internal | Zorvel::Json::Parser::onPush name=maxLines\n"
            "internal | Zorvel::Json::Parser::onValue value=3\n"
            "internal | Zorvel::Json::Parser::onPop ()\n"
            "internal | Zorvel::Json::Parser::onPop ()\n"
            "internal | Zorvel::Json::Parser::onPop ()\n");
}

TEST(Reader, ANullTextAppliesNothing) {
  SettingsSnapshot settings;
  const std::string before = Config::documentJSON();
  // A null text counts as success, and the comparison below shows that it leaves the settings
  // alone.
  EXPECT_TRUE(Json::Parser::parseString(nullptr));
  EXPECT_EQ(Config::documentJSON(), before);
}

// Pre-order gives a node's subtree one unbroken range right after it: config is 2 and its range
// ends at 98 with config.trace.file, so its sibling logging is 99. A key added to the tree moves
// the numbers of the nodes after it, and the rows here with them.
TEST(KeyTree, NumbersItsNodesInPreOrder) {
  // The nodes run from 0 to 121, so the last row, logging.thread, is also the last node.
  EXPECT_EQ(Json::stateCount(), 122u);
  struct Case {
    std::uint32_t state;
    // From state 2 on, the paths here leave out the leading zorvel; state 1 is zorvel itself and
    // the root's path is empty.
    const char* path;
    // The root is its own parent. In the other rows the parent has the lower number, as pre-order
    // demands.
    std::uint32_t parent;
  } cases[] = {
      {0, "", 0},
      {1, "zorvel", 0},
      {2, "config", 1},
      {4, "config.cache.directory", 3},
      {12, "config.configFile", 2},
      {17, "config.dispatch.emulation.enable.bv", 15},
      {53, "config.dispatch.enable.debug", 51},
      {57, "config.dispatch.enable.http", 51},
      {61, "config.dispatch.enable.trace", 51},
      {65, "config.force.Core", 64},
      {76, "config.frame.md5.mask.stencil", 73},
      {90, "config.load.GL", 87},
      {98, "config.trace.file", 97},
      {99, "logging", 1},
      {100, "logging.bufferLimit", 99},
      {109, "logging.enable.warning", 102},
      {121, "logging.thread", 99},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Json::statePath(c.state), c.path) << c.state;
    EXPECT_EQ(Json::parent(c.state), c.parent) << c.state;
  }
}

// Blanks around the number, a plus sign and an empty text, read as 0, are accepted; a fraction, an
// exponent, a hex prefix or letters after the digits refuse the whole text. Both limits belong to
// the range: 255 fits 0 to 255, 256 does not. The twenty-digit row is beyond long long too, so it
// must be refused and not wrapped into the range.
TEST(Numbers, AreWholeDecimalNumbersWithinTheirRange) {
  struct Case {
    const char* text;
    long long min, max;
    bool read;
    // For a refused text this is 0, the value the loop starts from, so a reader that stored a
    // partial result, such as 12 for 12abc, would fail.
    long long value;
  } cases[] = {
      {"0", 0, 255, true, 0},          {"255", 0, 255, true, 255},      {"256", 0, 255, false, 0},
      {"-1", 0, 255, false, 0},        {" 12 ", -5, 20, true, 12},      {"+7", 0, 9, true, 7},
      {"-0", 0, 0, true, 0},           {"", 0, 1, true, 0},             {"2.9", 0, 9, false, 0},
      {"1e3", 0, 5000, false, 0},      {"0x10", 0, 99, false, 0},       {"12abc", 0, 99, false, 0},
      {"abc", 0, 99, false, 0},        {"-", -9, 9, false, 0},          {"1 2", 0, 99, false, 0},
      {"-2147483648", INT32_MIN, INT32_MAX, true, INT32_MIN},         {"2147483648", INT32_MIN, INT32_MAX, false, 0},
      {"4294967295", 0, UINT32_MAX, true, 4294967295ll},              {"99999999999999999999", 0, UINT32_MAX, false, 0},
      {"-9223372036854775808", LLONG_MIN, LLONG_MAX, true, LLONG_MIN}, {"9223372036854775808", LLONG_MIN, LLONG_MAX, false, 0},
  };
  for (const Case& c : cases) {
    // Fresh in each round, or a refused text could show the result of the row before.
    long long value = 0;
    EXPECT_EQ(readWholeNumber(c.text, c.min, c.max, value), c.read) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

// The lexer's events for a document, one text per event.
std::vector<std::string> lexEvents(const std::string& json, std::size_t chunk) {
  // An event becomes its kind, then a colon if it is the value of a key or a slash if not, then
  // its text: {"b":null} gives key/b, special:null and object/. The chunk is the size of the
  // pieces fed and must be above 0, or the loop below would not advance.
  std::vector<std::string> events;
  Json::LexerCallbacks callbacks{&events,
                           [](void* user, const Json::Event& e) {
                             // Indexed by the element's numeric value, so the names must stand in
                             // the order of that enumeration.
                             static const char* const kinds[] = {"object", "list", "key", "string", "special"};
                             // The event's text is copied into a string of the vector's own, so it
                             // need not outlive the callback.
                             static_cast<std::vector<std::string>*>(user)->push_back(
                                 std::string(kinds[static_cast<int>(e.element)]) + (e.valueOfKey ? ":" : "/") + e.text);
                           },
                           [](void* user, Json::LexError error, Json::Position at) {
                             // Errors go into the same list as the elements, which lets a test see
                             // whether something came after them. The line stands before the
                             // column, as in "error INVALID_LITERAL 2:8".
                             static_cast<std::vector<std::string>*>(user)->push_back(
                                 std::string("error ") + Json::errorName(error) + " " + std::to_string(at.line) + ":" +
                                 std::to_string(at.column));
                           }};
  Json::Lexer lexer(4096, callbacks);
  // The last piece is what is left: 7 characters in pieces of 3 go in as 3, 3 and 1. An empty
  // document is not fed at all.
  for (std::size_t at = 0; at < json.size(); at += chunk) lexer.feed(json.data() + at, std::min(chunk, json.size() - at));
  // Unclosed brackets are an error only once the input is known to have ended, so [[[[ gets its
  // INCOMPLETE_DOCUMENT here.
  lexer.finish();
  return events;
}

TEST(Lexer, ReportsTheEndOfEveryElementWhereverTheInputIsCut) {
  const std::string json = "{ \"a\" : [ 1, \"s\\\"t\", { \"b\" : null } ], \"c\" : -2.5e+3 }";
  // Containers report when they close, after what they hold, so the outer object comes last. The
  // list is the value of a, hence its colon; the object inside the list has no key, hence its
  // slash. String texts come undecoded, with the backslash still in place.
  const std::vector<std::string> expected = {"key/a",     "special/1", "string/s\\\"t", "key/b", "special:null",
                                             "object/",   "list:",     "key/c",         "special:-2.5e+3",
                                             "object/"};
  // Pieces of one character cut inside the longer tokens, and the other sizes cut elsewhere; the
  // events must not depend on it. The casts give the list a single element type, without which the
  // loop would not compile.
  for (std::size_t chunk : {json.size(), std::size_t(1), std::size_t(2), std::size_t(7)})
    EXPECT_EQ(lexEvents(json, chunk), expected) << chunk;
}

// Each error with the line and column where the reader should look: a
// literal's and a text's first character, the end of a text cut short, the
// offending character otherwise; a column counts characters, not bytes.
TEST(Lexer, NamesItsErrorsWhereTheyStandAndStopsAtTheFirst) {
  // In the row with a two-byte and a three-byte character, x is the eighth character but the
  // eleventh byte, and column 8 is expected. A tab counts as one column, so the second comma after
  // the 2 stands at 4:4, and \r\n is one line break.
  struct Case {
    const char* json;
    // The last event expected; null means no event at all, which is what an empty or blank
    // document gives.
    const char* last;
  } cases[] = {
      {"", nullptr},
      {"   ", nullptr},
      {"[1 2]", "error UNEXPECTED_CHARACTER 1:4"},
      {"[01]", "error INVALID_LITERAL 1:2"},
      {"[1.]", "error INVALID_LITERAL 1:2"},
      {"{\"a\" 1}", "error UNEXPECTED_CHARACTER 1:6"},
      {"[\"\\x\"]", "error INVALID_ESCAPE 1:4"},
      {"[\"\\u12g4\"]", "error INVALID_ESCAPE 1:7"},
      {"{", "error INCOMPLETE_DOCUMENT 1:2"},
      {"true false", "error TRAILING_CHARACTERS 1:6"},
      {"[[[[", "error INCOMPLETE_DOCUMENT 1:5"},
      {"{\n  \"a\": tru\n}", "error INVALID_LITERAL 2:8"},
      {"[\n\n\t1,\n\t2,,\n]", "error UNEXPECTED_CHARACTER 4:4"},
      {"[\"\xc3\xa9\xe2\x82\xac\", x]", "error INVALID_LITERAL 1:8"},
      {"[1,\n \"caf\xe9\"]", "error INVALID_UTF8 2:2"},
      {"[\r\n\"a\tb\"]", "error CONTROL_CHARACTER_IN_STRING 2:3"},
      {"{\"a\":\n", "error INCOMPLETE_DOCUMENT 2:1"},
  };
  for (const Case& c : cases) {
    // Pieces of 3 bytes cut through some literals and multi-byte characters, so positions are
    // checked across pieces too.
    std::vector<std::string> events = lexEvents(c.json, 3);
    if (!c.last) {
      EXPECT_TRUE(events.empty()) << c.json;
    } else {
      // This must end the test on failure, since back() on an empty vector is undefined.
      ASSERT_FALSE(events.empty()) << c.json;
      EXPECT_EQ(events.back(), c.last) << c.json;
      // One error in the whole list, and it is the last entry: the lexer falls silent after it,
      // although lexEvents() goes on feeding and then calls finish(). Matching at position 0 alone
      // keeps an event that merely contains the word from counting.
      EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("error", 0) == 0; }), 1)
          << c.json;
    }
  }
}

TEST(Lexer, LimitsTheNesting) {
  std::string deep(5000, '[');
  std::vector<std::string> events;
  // The element callback is null here, so the lexer has to open thousands of lists without one.
  Json::LexerCallbacks callbacks{&events, nullptr, [](void* user, Json::LexError error, Json::Position) {
                             static_cast<std::vector<std::string>*>(user)->push_back(Json::errorName(error));
                           }};
  Json::Lexer lexer(4096, callbacks);
  lexer.feed(deep.data(), deep.size());
  // A single report for all 5000 brackets, and it comes out of feed(), as finish() is not called.
  EXPECT_EQ(events, std::vector<std::string>{"LEVELS_EXCEEDED"});
}

}  // namespace
}  // namespace Zorvel
