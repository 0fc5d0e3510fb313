// The user's page, docs/user-guide.md, against the code: its table of
// configuration keys holds exactly the keys the reader and the writer know,
// each with the type, the default and the environment variable the code
// gives it, and the page names every variable the start-up report prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include <zorvel/zgl.h>

#include "LogTestSupport.h"
#include "log/config.h"
#include "log/json.h"
#include "log/json_lexer.h"

namespace Zorvel {
namespace {

using namespace TestSupport;

struct KeyRow {
  std::string key, variable, type, defaultValue;  // variable empty: none
};

std::string guideText() { return readWholeFile(ZORVEL_USER_GUIDE); }

// The text between the backticks of a table cell, or the cell itself.
std::string cellText(std::string cell) {
  cell.erase(0, cell.find_first_not_of(' '));
  cell.erase(cell.find_last_not_of(' ') + 1);
  if (cell.size() >= 2 && cell.front() == '`' && cell.back() == '`') return cell.substr(1, cell.size() - 2);
  return cell;
}

// The rows of the key table: the lines "| `config.…` | …" and "| `logging.…` | …".
std::vector<KeyRow> keyRows() {
  std::vector<KeyRow> rows;
  for (const std::string& line : splitLines(guideText())) {
    if (line.rfind("| `config.", 0) != 0 && line.rfind("| `logging.", 0) != 0) continue;
    std::vector<std::string> cells;
    std::stringstream stream(line.substr(1));
    for (std::string cell; std::getline(stream, cell, '|');) cells.push_back(cellText(cell));
    if (cells.size() < 4) {
      ADD_FAILURE() << "a key row with fewer than four cells: " << line;
      continue;
    }
    rows.push_back({cells[0], cells[1] == "—" ? std::string() : cells[1], cells[2], cells[3]});
  }
  return rows;
}

struct Value {
  Json::Element element;
  std::string text;  // a string's raw text, a special value's text
};

// Every value of the document the writer writes, by its key path below "zorvel".
std::map<std::string, Value> writtenValues() {
  struct Walk {
    std::vector<std::string> keys;
    std::map<std::string, Value> values;
  } walk;
  Json::LexerCallbacks callbacks{&walk,
                                 [](void* user, const Json::Event& event) {
                                   Walk& w = *static_cast<Walk*>(user);
                                   if (event.element == Json::Element::key) return w.keys.push_back(event.text);
                                   if (!event.valueOfKey) return;
                                   if (event.element != Json::Element::object) {
                                     std::string path;
                                     for (std::size_t i = 1; i < w.keys.size(); ++i)
                                       path += (i > 1 ? "." : "") + w.keys[i];
                                     w.values[path] = Value{event.element, event.text};
                                   }
                                   w.keys.pop_back();
                                 },
                                 [](void*, Json::LexError error, Json::Position) { ADD_FAILURE() << Json::errorName(error); }};
  const std::string document = Config::documentJSON();
  Json::Lexer lexer(64, callbacks);
  lexer.feed(document.data(), document.size());
  lexer.finish();
  return walk.values;
}

// A value as the page writes it: true, 255, "stdout".
std::string pageForm(const Value& value) {
  return value.element == Json::Element::string ? "\"" + value.text + "\"" : value.text;
}

TEST(UserGuide, TheKeyTableHoldsExactlyTheKeysOfTheDocument) {
  std::vector<std::string> page;
  for (const KeyRow& row : keyRows()) page.push_back(row.key);
  std::vector<std::string> document = Json::documentPaths();
  std::sort(page.begin(), page.end());
  std::sort(document.begin(), document.end());
  EXPECT_EQ(page, document);
}

TEST(UserGuide, EachKeyHasTheTypeAndTheDefaultOfItsSetting) {
  SettingsSnapshot settings;
  const std::map<std::string, Value> values = writtenValues();
  for (const KeyRow& row : keyRows()) {
    auto found = values.find(row.key);
    ASSERT_NE(found, values.end()) << row.key;
    const Value& value = found->second;
    EXPECT_EQ(pageForm(value), row.defaultValue) << row.key;
    const bool flag = value.text == "true" || value.text == "false";
    if (row.type == "bool") {
      EXPECT_TRUE(value.element == Json::Element::special && flag) << row.key;
    } else if (row.type == "string") {
      EXPECT_EQ(value.element, Json::Element::string) << row.key;
    } else {
      EXPECT_TRUE(row.type == "int" || row.type == "uint8" || row.type == "uint32") << row.key << ": " << row.type;
      EXPECT_TRUE(value.element == Json::Element::special && !flag) << row.key;
    }
  }
}

// The variable of a row set to something other than the default reaches the
// row's key through the start-up that reads it.
TEST(UserGuide, EachVariableSetsTheSettingOfItsKey) {
  for (const KeyRow& row : keyRows()) {
    // The start-up reads ZORVEL_CONFIG_FILE to find the file itself; the
    // order tests of the configuration try it.
    if (row.variable.empty() || row.variable == "ZORVEL_CONFIG_FILE") continue;
    TempDir dir;
    std::string value = "7", expected = "7";
    if (row.type == "bool") {
      value = row.defaultValue == "true" ? "0" : "1";
      expected = row.defaultValue == "true" ? "false" : "true";
    } else if (row.type == "string") {
      value = dir.path("value");
      expected = "\"" + value + "\"";
    }
    std::map<std::string, std::string> variables = {{"ZORVEL_LOG_FILE", dir.path("log.txt")}, {"ZORVEL_LOG_INFO", "0"}};
    variables[row.variable] = value;
    SettingsSnapshot settings;
    ScopedEnv env(variables);
    if (row.key.rfind("logging.", 0) == 0) {
      Logging::Init();
      Logging::Cleanup();
    } else {
      Config::Init();
    }
    EXPECT_EQ(pageForm(writtenValues()[row.key]), expected) << row.key << " by " << row.variable;
  }
}

TEST(UserGuide, NamesEveryVariableTheStartUpReportPrints) {
  SettingsSnapshot settings;
  ScopedEnv env;
  LogSession session(false, true);
  Config::Init();
  const std::string page = guideText();
  const std::vector<std::string> lines = splitLines(session.text());
  ASSERT_EQ(lines.size(), 16u + 53u);
  for (const std::string& line : lines) {
    const std::string prefix = "info     | ";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    const std::string name = line.substr(prefix.size(), line.find(' ', prefix.size()) - prefix.size());
    EXPECT_NE(page.find("`" + name + "`"), std::string::npos) << name;
  }
}

// What the page says of a thread without a current context.
TEST(UserGuide, WithoutACurrentContextCallsAnswerZeroAndLoadersGetNothing) {
  ASSERT_EQ(Thread::CurrentContext(), nullptr);
  EXPECT_EQ(zglGetString(GL_VERSION), nullptr);
  EXPECT_EQ(zglIsEnabled(GL_DEPTH_TEST), GL_FALSE);
  EXPECT_EQ(zglGetProcAddressZORVEL("glBindBuffer"), nullptr);
}

}  // namespace
}  // namespace Zorvel
