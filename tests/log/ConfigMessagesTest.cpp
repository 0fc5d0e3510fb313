// What the start-up tells of the configuration file and of a configuration
// text: a file not there yet, one that cannot be opened or read, a syntax
// error by file (or ZorvelConfigure), line and column, and a value of the
// wrong kind as the document writes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogTestSupport.h"
#include "log/config.h"
#include "log/json.h"

namespace Zorvel {
namespace {

using namespace TestSupport;

struct MessageCase {
  const char* what;
  const char* fileText;       // null: no file at the name
  const char* configureText;  // null: none given
  const char* messages;       // what the log shows, FILE standing for the file's name
};

void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.what; }

const MessageCase kMessages[] = {
    {"a file not there yet", nullptr, nullptr,
     "warning  | Zorvel configuration file FILE does not exist yet: the settings keep their defaults, and the exit "
     "writes it with the settings in effect\n"},
    {"a file read without a word", "{\"zorvel\": {\"config\": {\"frame\": {\"limit\": 5}}}}", nullptr, ""},
    {"a value that is no literal, on the third line",
     "{\"zorvel\": {\n"
     "  \"config\": {\"frame\": {\"limit\": 5}},\n"
     "  \"logging\": {\"once\": maybe}\n"
     "}}\n",
     nullptr, "warning  | JSON parsing error in FILE at line 3, column 23: INVALID_LITERAL\n"},
    {"a comma before the end of an object", "{\"zorvel\": {\"logging\": {\"maxLines\": 4,}}}", nullptr,
     "warning  | JSON parsing error in FILE at line 1, column 39: UNEXPECTED_CHARACTER\n"},
    {"a file cut short", "{\"zorvel\": {\n  \"config\": {\n", nullptr,
     "warning  | JSON parsing error in FILE at line 3, column 1: INCOMPLETE_DOCUMENT\n"},
    {"a column counts characters", "{\"zorvel\": {\"config\": {\"load\": {\"GL\": \"\xc3\xa9t\xc3\xa9\" x}}}}",
     nullptr, "warning  | JSON parsing error in FILE at line 1, column 45: UNEXPECTED_CHARACTER\n"},
    {"a syntax error in the ZorvelConfigure text", nullptr, "{\"zorvel\":\n {\"logging\": {\"once\" true}}}",
     "warning  | Zorvel configuration file FILE does not exist yet: the settings keep their defaults, and the exit "
     "writes it with the settings in effect\n"
     "warning  | JSON parsing error in the ZorvelConfigure text at line 2, column 22: UNEXPECTED_CHARACTER\n"},
    {"a text where a switch belongs", "{\"zorvel\": {\"logging\": {\"enable\": {\"info\": \"false\"}}}}", nullptr,
     "warning  | Ignoring JSON value of zorvel.logging.enable.info: \"false\"\n"},
    {"a text where a number belongs, with its escape as written",
     "{\"zorvel\": {\"config\": {\"frame\": {\"limit\": \"1\\u0030\"}}}}", nullptr,
     "warning  | Ignoring JSON value of zorvel.config.frame.limit: \"1\\u0030\"\n"},
    {"the empty text where a number belongs", nullptr, "{\"zorvel\": {\"logging\": {\"maxLines\": \"\"}}}",
     "warning  | Zorvel configuration file FILE does not exist yet: the settings keep their defaults, and the exit "
     "writes it with the settings in effect\n"
     "warning  | Ignoring JSON value of zorvel.logging.maxLines: \"\"\n"},
    {"a switch where a text belongs", "{\"zorvel\": {\"config\": {\"trace\": {\"file\": false}}}}", nullptr,
     "warning  | Ignoring JSON value of zorvel.config.trace.file: false\n"},
    {"a number where a switch belongs", "{\"zorvel\": {\"logging\": {\"once\": 0}}}", nullptr,
     "warning  | Ignoring JSON value of zorvel.logging.once: 0\n"},
};

std::string withFileName(std::string text, const std::string& file) {
  for (std::size_t at = text.find("FILE"); at != std::string::npos; at = text.find("FILE", at + file.size()))
    text.replace(at, 4, file);
  return text;
}

// The start-up's read of ZORVEL_CONFIG_FILE, then a ZorvelConfigure text,
// with the log running to hear them (no information lines).
std::string messagesOf(const std::string& file, const char* configureText) {
  ScopedEnv env({{"ZORVEL_CONFIG_FILE", file}});
  Logging::enableInfo = false;
  Logging::enableWarning = true;
  Logging::once = false;
  LogSession session;
  Config::readConfigFile();
  if (configureText) Json::Parser::parseString(configureText);
  return session.text();
}

class ConfigMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ConfigMessages, SayWhatHappenedAndWhere) {
  const MessageCase& c = GetParam();
  SettingsSnapshot settings;
  TempDir dir;
  const std::string file = dir.path("z.json");
  if (c.fileText) writeWholeFile(file, c.fileText);
  EXPECT_EQ(messagesOf(file, c.configureText), withFileName(c.messages, file));
}

INSTANTIATE_TEST_SUITE_P(Startup, ConfigMessages, ::testing::ValuesIn(kMessages));

// A name that cannot be opened and one that opens but cannot be read: the
// exit leaves either alone, and the start-up says so.
TEST(ConfigMessages, AFileThatCannotBeOpenedOrReadIsNotWrittenAtExit) {
  SettingsSnapshot settings;
  TempDir dir;
  writeWholeFile(dir.path("z.json"), "{}");
  const std::string throughAFile = dir.path("z.json/inner.json");
  EXPECT_EQ(messagesOf(throughAFile, nullptr),
            "warning  | Zorvel configuration file " + throughAFile +
                " could not be opened (Not a directory): it is not written at exit\n");
  EXPECT_EQ(messagesOf(dir.dir(), nullptr), "warning  | Zorvel configuration file " + dir.dir() +
                                                " could not be read to its end: it is not written at exit\n");
}

// The configuration document as the exit writes it, well over a hundred
// lines, with one value broken far down: the warning names its line and
// the column where the value starts.
TEST(ConfigMessages, AnErrorFarDownALongFileNamesItsLineAndColumn) {
  SettingsSnapshot settings;
  std::vector<std::string> lines = splitLines(Config::documentJSON());
  ASSERT_GT(lines.size(), 100u);
  std::size_t row = 0, column = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t at = lines[i].find("\"frameStatistics\" : ");
    if (at == std::string::npos) continue;
    row = i;
    column = at + std::string("\"frameStatistics\" : ").size();
    lines[i].replace(column, std::string::npos, "flase,");
  }
  ASSERT_GT(row, 100u) << "the key is found far down the document";
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  TempDir dir;
  const std::string file = dir.path("z.json");
  writeWholeFile(file, text);
  EXPECT_EQ(messagesOf(file, nullptr), "warning  | JSON parsing error in " + file + " at line " +
                                           std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
                                           ": INVALID_LITERAL\n");
}

}  // namespace
}  // namespace Zorvel
