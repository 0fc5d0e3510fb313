// The configuration's start-up: the environment over the settings and the
// 53 report lines.
#include <gtest/gtest.h>

#include <regex>

#include "LogTestSupport.h"
#include "log/config.h"

namespace Zorvel {
namespace {

using namespace TestSupport;

// The report as the defaults give it.
std::vector<std::string> defaultReport() {
  const std::vector<std::pair<const char*, const char*>> lines = {
      {"ZORVEL_FORCE_ES2_PROFILE", "disabled"}, {"ZORVEL_FORCE_CORE_PROFILE", "disabled"},
      {"ZORVEL_SYS_ES2", "enabled"},            {"ZORVEL_SYS_GL", "enabled"},
      {"ZORVEL_FORCE_EMULATION", "disabled"},   {"ZORVEL_DEBUG", "disabled"},
      {"ZORVEL_ERROR", "disabled"},             {"ZORVEL_EMULATION", "enabled"},
      {"ZORVEL_LOG", "enabled"},                {"ZORVEL_DRIVER", "enabled"},
      {"ZORVEL_MISSING", "disabled"},
  };
  const std::vector<std::pair<const char*, bool>> emulators = {
      {"HINT", true}, {"PPA", true},  {"PPCA", true},  {"OBJ", true},   {"BIN", true},   {"TEXSTO", true},
      {"XFER", true}, {"DSA", true},  {"PATH", false}, {"RECT", true},  {"BASEVERTEX", true},
      {"IFF", true},  {"QUADS", true}, {"SO", true},   {"VAO", true},   {"FILTER", true}, {"TEXC", false},
  };
  std::vector<std::string> report;
  auto add = [&](const std::string& name, const std::string& value) {
    report.push_back("info     | " + name + std::string(name.size() < 27 ? 27 - name.size() : 1, ' ') + value);
  };
  for (const auto& line : lines) add(line.first, line.second);
  for (const auto& emu : emulators) add(std::string("ZORVEL_EMU_") + emu.first, emu.second ? "enabled" : "disabled");
  for (const auto& emu : emulators) add(std::string("ZORVEL_FORCE_EMU_") + emu.first, "disabled");
  add("ZORVEL_FRAME_LIMIT", "0");
  for (const char* name : {"ZORVEL_MD5_COLOR", "ZORVEL_MD5_STENCIL", "ZORVEL_MD5_DEPTH", "ZORVEL_SAVE_COLOR",
                           "ZORVEL_SAVE_STENCIL", "ZORVEL_SAVE_DEPTH"})
    add(name, "disabled");
  add("ZORVEL_THREAD_LOCKING", "enabled");
  return report;
}

TEST(ConfigStartup, ReportsFiftyThreeLines) {
  SettingsSnapshot settings;
  ScopedEnv env;
  LogSession session;
  Config::Init();
  const std::vector<std::string> report = splitLines(session.text());
  EXPECT_EQ(report.size(), 53u);
  EXPECT_EQ(report, defaultReport());
  EXPECT_EQ(report.front(), "info     | ZORVEL_FORCE_ES2_PROFILE   disabled");
}

TEST(ConfigStartup, TheLongestNameKeepsABlankBeforeItsValue) {
  SettingsSnapshot settings;
  ScopedEnv env({{"ZORVEL_FORCE_EMU_BASEVERTEX", "1"}});
  LogSession session;
  Config::Init();
  EXPECT_NE(session.text().find("info     | ZORVEL_FORCE_EMU_BASEVERTEX enabled\n"), std::string::npos);
}

// Both reports, the log's and the configuration's, every line of them: a
// name, at least one blank, a value.
TEST(ConfigStartup, EveryReportLineSeparatesTheNameFromTheValue) {
  SettingsSnapshot settings;
  ScopedEnv env;
  LogSession session(false, true);
  Config::Init();
  const std::vector<std::string> lines = splitLines(session.text());
  EXPECT_EQ(lines.size(), 16u + 53u);
  const std::regex line("info     \\| ZORVEL_[A-Z0-9_]+ +(enabled|disabled|-?[0-9]+)");
  for (const std::string& text : lines) EXPECT_TRUE(std::regex_match(text, line)) << text;
}

TEST(ConfigStartup, InfoOffReportsNothingButReadsAll) {
  SettingsSnapshot settings;
  ScopedEnv env({{"ZORVEL_DEBUG", "1"}});
  Logging::enableInfo = false;
  LogSession session;
  Config::Init();
  EXPECT_EQ(session.text(), "");
  EXPECT_TRUE(Config::enableDebug);
}

struct EnvCase {
  const char* what;
  std::map<std::string, std::string> variables;
  bool emulation, debug, error;
  std::uint8_t colorMask;
  std::int32_t frameLimit;
};

// Failures name the case.
void PrintTo(const EnvCase& c, std::ostream* out) { *out << c.what; }

const EnvCase envCases[] = {
    {"defaults", {}, true, false, false, 255, 0},
    {"NO_EMULATION 0 decides over EMULATION 0", {{"ZORVEL_EMULATION", "0"}, {"ZORVEL_NO_EMULATION", "0"}}, true, false, false, 255, 0},
    {"NO_EMULATION 1 decides over EMULATION 1", {{"ZORVEL_EMULATION", "1"}, {"ZORVEL_NO_EMULATION", "1"}}, false, false, false, 255, 0},
    {"an empty NO_EMULATION reads as 0", {{"ZORVEL_EMULATION", "0"}, {"ZORVEL_NO_EMULATION", ""}}, true, false, false, 255, 0},
    {"a word keeps the setting", {{"ZORVEL_DEBUG", "yes"}}, true, false, false, 255, 0},
    {"2 is on", {{"ZORVEL_DEBUG", "2"}}, true, true, false, 255, 0},
    {"-1 is on", {{"ZORVEL_DEBUG", "-1"}}, true, true, false, 255, 0},
    {"a mask beyond 8 bits keeps the setting", {{"ZORVEL_MD5_COLOR_MASK", "256"}}, true, false, false, 255, 0},
    {"a negative mask keeps the setting", {{"ZORVEL_MD5_COLOR_MASK", "-1"}}, true, false, false, 255, 0},
    {"a mask of 15", {{"ZORVEL_MD5_COLOR_MASK", "15"}}, true, false, false, 15, 0},
    {"an unusable NO_EMULATION decides nothing", {{"ZORVEL_EMULATION", "0"}, {"ZORVEL_NO_EMULATION", "no"}}, false, false, false, 255, 0},
    {"a feature not in this build ignores its variable", {{"ZORVEL_ERROR", "1"}}, true, false, false, 255, 0},
    {"the frame limit", {{"ZORVEL_FRAME_LIMIT", "12"}}, true, false, false, 255, 12},
    {"a frame limit that is a word", {{"ZORVEL_FRAME_LIMIT", "abc"}}, true, false, false, 255, 0},
    {"a frame limit with an exponent", {{"ZORVEL_FRAME_LIMIT", "1e3"}}, true, false, false, 255, 0},
    {"a frame limit in hexadecimal", {{"ZORVEL_FRAME_LIMIT", "0x10"}}, true, false, false, 255, 0},
    {"a frame limit beyond 32 bits", {{"ZORVEL_FRAME_LIMIT", "99999999999999999999"}}, true, false, false, 255, 0},
};

class ConfigEnvironment : public ::testing::TestWithParam<EnvCase> {};

TEST_P(ConfigEnvironment, OverridesTheSettings) {
  const EnvCase& c = GetParam();
  SettingsSnapshot settings;
  ScopedEnv env(c.variables);
  Config::Init();
  EXPECT_EQ(Config::enableEmulation, c.emulation) << c.what;
  EXPECT_EQ(Config::enableDebug, c.debug) << c.what;
  EXPECT_EQ(Config::enableError, c.error) << c.what;
  EXPECT_EQ(Config::frameMd5ColorMask, c.colorMask) << c.what;
  EXPECT_EQ(Config::frameLimit, c.frameLimit) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Variables, ConfigEnvironment, ::testing::ValuesIn(envCases));

TEST(ConfigStartup, WarnsOfEveryNumberItCannotUse) {
  SettingsSnapshot settings;
  ScopedEnv env({{"ZORVEL_FRAME_LIMIT", "99999999999999999999"}, {"ZORVEL_MD5_DEPTH_MASK", "-1"}});
  Logging::enableInfo = false;
  LogSession session;
  Config::Init();
  EXPECT_EQ(session.text(),
            "warning  | Ignoring ZORVEL_FRAME_LIMIT value \"99999999999999999999\": not a whole number from "
            "-2147483648 to 2147483647\n"
            "warning  | Ignoring ZORVEL_MD5_DEPTH_MASK value \"-1\": not a whole number from 0 to 4294967295\n");
}

TEST(ConfigStartup, TheReportShowsValuesNotReadFromTheEnvironment) {
  SettingsSnapshot settings;
  ScopedEnv env({{"ZORVEL_ERROR", "0"}, {"ZORVEL_EMU_PATH", "1"}});
  Config::enableError = true;  // as a configuration file may set it
  LogSession session;
  Config::Init();
  EXPECT_NE(session.text().find("ZORVEL_ERROR               enabled\n"), std::string::npos);
  EXPECT_NE(session.text().find("ZORVEL_EMU_PATH            disabled\n"), std::string::npos);
}

TEST(ConfigStartup, StringsAndWideNumbersComeWhole) {
  SettingsSnapshot settings;
  ScopedEnv env({{"ZORVEL_LOAD_ES2", "/opt/lib/libGLESv2.so"},
                 {"ZORVEL_MD5_DEPTH_MASK", "4294967295"},
                 {"ZORVEL_THREAD_LOCKING", "0"},
                 {"ZORVEL_TRACE_FILE", "ignored.txt"}});
  Config::Init();
  EXPECT_EQ(Config::loadES2, "/opt/lib/libGLESv2.so");
  EXPECT_EQ(Config::frameMd5DepthMask, 4294967295u);
  EXPECT_FALSE(Config::enableThreadLocking);
  EXPECT_EQ(Config::traceFile, "");
}

}  // namespace
}  // namespace Zorvel
