// The log's start-up: the environment over the settings, the files by name,
// the report of the settings, and the warning for a file that cannot be opened.
#include <gtest/gtest.h>

#include "LogTestSupport.h"

namespace Zorvel {
namespace {

using namespace TestSupport;

// Reads the settings as they stand, with no snapshot and no start-up, so in a shared process it
// holds only if the tests before it put back what they changed.
TEST(LoggingDefaults, AreTheCompiledInOnes) {
  EXPECT_TRUE(Logging::enableError);
  EXPECT_TRUE(Logging::enableWarning);
  EXPECT_TRUE(Logging::enableInfo);
  EXPECT_FALSE(Logging::enableApp);
  EXPECT_FALSE(Logging::enableDriver);
  EXPECT_FALSE(Logging::enableInternal);
  EXPECT_TRUE(Logging::enableHttp);
  EXPECT_EQ(Logging::maxLines, -1);
  EXPECT_EQ(Logging::maxBytes, -1);
  EXPECT_TRUE(Logging::once);
  EXPECT_TRUE(Logging::pointers);
  EXPECT_TRUE(Logging::callback);
  EXPECT_TRUE(Logging::log);
  EXPECT_FALSE(Logging::json);
  EXPECT_EQ(Logging::logFilename, "stdout");
  EXPECT_EQ(Logging::jsonFilename, "");
  EXPECT_EQ(Logging::bufferLimit, 500u);
  // A log left running by an earlier test would show here.
  EXPECT_FALSE(Logging::initialized);
}

// Runs the start-up with the given environment, the log in a scratch file.
struct Startup {
  explicit Startup(std::map<std::string, std::string> variables) {
    // emplace() adds the name only if the caller gave none, so a test can send the log elsewhere;
    // text() then does not read that file.
    variables.emplace("ZORVEL_LOG_FILE", dir.path("log.txt"));
    // Created here and not in an initialiser because the variables are complete only now. It must
    // precede Init(), which reads them.
    env.reset(new ScopedEnv(variables));
    Logging::Init();
  }
  // A destructor's body runs before the members go, so the log closes while its directory still
  // exists.
  ~Startup() { Logging::Cleanup(); }
  // Reads the file while the log is still open, so it counts on lines reaching the file without a
  // Cleanup().
  std::string text() const { return readWholeFile(dir.path("log.txt")); }

  // The order of the members matters: the snapshot is taken first and goes last, after the
  // environment and the directory.
  SettingsSnapshot settings;
  TempDir dir;
  std::unique_ptr<ScopedEnv> env;
};

// The report goes out at the info level and covers switches. Numbers and file names, such as
// ZORVEL_LOG_MAX_LINES, are not part of it.
TEST(LoggingStartup, ReportsSixteenSettings) {
  Startup startup({});
  EXPECT_EQ(startup.text(),
            "info     | ZORVEL_LOG                 enabled\n"
            "info     | ZORVEL_LOG_ERROR           enabled\n"
            "info     | ZORVEL_LOG_WARNING         enabled\n"
            "info     | ZORVEL_LOG_INFO            enabled\n"
            "info     | ZORVEL_LOG_APP             disabled\n"
            "info     | ZORVEL_LOG_DRIVER          disabled\n"
            "info     | ZORVEL_LOG_INTERNAL        disabled\n"
            "info     | ZORVEL_LOG_HTTP            enabled\n"
            "info     | ZORVEL_LOG_JSON            disabled\n"
            "info     | ZORVEL_LOG_CALLBACK        enabled\n"
            "info     | ZORVEL_LOG_ONCE            enabled\n"
            "info     | ZORVEL_LOG_POINTERS        enabled\n"
            "info     | ZORVEL_LOG_THREAD          disabled\n"
            "info     | ZORVEL_LOG_PROCESS         disabled\n"
            "info     | ZORVEL_FRAME_TIME          disabled\n"
            "info     | ZORVEL_FRAME_STATISTICS    disabled\n");
}

TEST(LoggingStartup, InfoOffReportsNothing) {
  Startup startup({{"ZORVEL_LOG_INFO", "0"}, {"ZORVEL_LOG_APP", "1"}});
  // Empty only if the variable takes effect before the report is written.
  EXPECT_EQ(startup.text(), "");
  // Shows that the environment was read, which the empty log alone would not.
  EXPECT_TRUE(Logging::enableApp);
}

struct EnvCase {
  const char* what;
  std::map<std::string, std::string> variables;
  bool app, driver, internal, error;
  std::int32_t maxLines;
  std::uint32_t bufferLimit;
};

// Failures name the case.
void PrintTo(const EnvCase& c, std::ostream* out) { *out << c.what; }

// A switch takes a whole number: 0 turns it off and, as -1 shows, a number other than 1 can turn
// it on. ZORVEL_LOG_API turns on app and driver, ZORVEL_LOG_ALL internal as well, and both win
// over a single 0, while a 0 for them leaves the switches alone. A value that is unreadable or out
// of range keeps the setting: " 12abc" is not read as 12, and -1 lies below the limit's range.
const EnvCase envCases[] = {
    {"defaults", {}, false, false, false, true, -1, 500},
    {"the API switch wins over a single 0", {{"ZORVEL_LOG_APP", "0"}, {"ZORVEL_LOG_API", "1"}}, true, true, false, true, -1, 500},
    {"the combined switches never turn off", {{"ZORVEL_LOG_ALL", "0"}, {"ZORVEL_LOG_API", "0"}}, false, false, false, true, -1, 500},
    {"all levels on", {{"ZORVEL_LOG_ALL", "1"}, {"ZORVEL_LOG_ERROR", "0"}}, true, true, true, true, -1, 500},
    {"words keep the setting", {{"ZORVEL_LOG_ERROR", "yes"}, {"ZORVEL_LOG_MAX_LINES", "many"}}, false, false, false, true, -1, 500},
    {"only whole numbers are read", {{"ZORVEL_LOG_MAX_LINES", " 12abc"}, {"ZORVEL_LOG_INTERNAL", "-1"}}, false, false, true, true, -1, 500},
    {"numbers with blanks around them", {{"ZORVEL_LOG_MAX_LINES", " 12 "}}, false, false, false, true, 12, 500},
    {"a negative limit keeps the cap", {{"ZORVEL_HTTP_LOG_LIMIT", "-1"}}, false, false, false, true, -1, 500},
    {"the largest limit", {{"ZORVEL_HTTP_LOG_LIMIT", "4294967295"}}, false, false, false, true, -1, 4294967295u},
};

class LoggingEnvironment : public ::testing::TestWithParam<EnvCase> {};

TEST_P(LoggingEnvironment, OverridesTheSettings) {
  const EnvCase& c = GetParam();
  // Warnings about refused values go to the scratch log, which these cases do not check.
  Startup startup(c.variables);
  EXPECT_EQ(Logging::enableApp, c.app) << c.what;
  EXPECT_EQ(Logging::enableDriver, c.driver) << c.what;
  EXPECT_EQ(Logging::enableInternal, c.internal) << c.what;
  EXPECT_EQ(Logging::enableError, c.error) << c.what;
  EXPECT_EQ(Logging::maxLines, c.maxLines) << c.what;
  EXPECT_EQ(Logging::bufferLimit, c.bufferLimit) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Variables, LoggingEnvironment, ::testing::ValuesIn(envCases));

TEST(LoggingStartup, AnUnsetVariableKeepsWhatTheConfigurationSet) {
  // Taken before the two changes below; the snapshot inside Startup comes later and already sees 9
  // and true.
  SettingsSnapshot settings;
  Logging::maxLines = 9;
  Logging::enableApp = true;
  Startup startup({});
  EXPECT_EQ(Logging::maxLines, 9);
  EXPECT_TRUE(Logging::enableApp);
}

TEST(LogFileNames, SelectTheStreams) {
  struct Case {
    const char* name;
    // Null means that no stream is opened, which both /dev/null and an empty name ask for.
    FILE* expected;
  } cases[] = {{"stdout", stdout}, {"stderr", stderr}, {"/dev/null", nullptr}, {"", nullptr}};
  for (const Case& c : cases) {
    SettingsSnapshot settings;
    // Info is off so that the report of the settings does not land in the test program's own
    // output.
    ScopedEnv env({{"ZORVEL_LOG_FILE", c.name}, {"ZORVEL_LOG_INFO", "0"}});
    Logging::Init();
    EXPECT_EQ(Logging::logOutput, c.expected) << c.name;
    // Ends this round's log, so that the next Init() starts anew with its own name.
    Logging::Cleanup();
  }
  // Closing the log leaves the standard streams open.
  EXPECT_EQ(std::fflush(stdout), 0);
  EXPECT_EQ(std::fflush(stderr), 0);
}

TEST(LogFileNames, AFileIsCreatedOrTruncated) {
  TempDir dir;
  writeWholeFile(dir.path("log.txt"), "old content\n");
  {
    // The block closes the log before the file is read. With info off nothing is written, so an
    // empty file means that the old content went when the file was opened.
    Startup startup({{"ZORVEL_LOG_FILE", dir.path("log.txt")}, {"ZORVEL_LOG_INFO", "0"}});
  }
  EXPECT_EQ(readWholeFile(dir.path("log.txt")), "");
}

TEST(UnopenableFiles, AreReportedOnceTheLogRuns) {
  TempDir dir;
  // The directory does not exist, so opening the file for writing fails with errno 2 and cannot
  // create it.
  const std::string missing = dir.path("no-such-dir/trace.json");
  Startup startup({{"ZORVEL_LOG_JSON_FILE", missing}, {"ZORVEL_LOG_JSON", "1"}, {"ZORVEL_LOG_INFO", "0"}});
  // A trace file that cannot be opened leaves its stream null, and the start-up goes on with the
  // log.
  EXPECT_EQ(Logging::jsonOutput, nullptr);
  logAt(Logging::info, nullptr, "still logged");
  // The warning came before the log started: it was kept, and written first.
  EXPECT_EQ(startup.text(), "warning  | Failed to open " + missing +
                                " due to errno 2 : No such file or directory\ninfo     | still logged\n");
}

// Values the start-up cannot use are reported in the log it starts, in the
// order they were read, before the report of the settings.
TEST(LoggingStartup, ReportsEveryValueItCannotUse) {
  // The warnings follow the order in which Init() reads the variables, not the map's sorted order,
  // which would put ZORVEL_HTTP_LOG_LIMIT first.
  Startup startup({{"ZORVEL_LOG_MAX_BYTES", "1e3"}, {"ZORVEL_LOG_ONCE", "true"}, {"ZORVEL_HTTP_LOG_LIMIT", "0x10"},
                   {"ZORVEL_LOG_INFO", "0"}});
  // The switch ZORVEL_LOG_ONCE is read with the same signed 32-bit range as a number, so "true" is
  // refused. Turning info off removes the report but not the warnings.
  EXPECT_EQ(startup.text(),
            "warning  | Ignoring ZORVEL_LOG_MAX_BYTES value \"1e3\": not a whole number from -2147483648 to 2147483647\n"
            "warning  | Ignoring ZORVEL_LOG_ONCE value \"true\": not a whole number from -2147483648 to 2147483647\n"
            "warning  | Ignoring ZORVEL_HTTP_LOG_LIMIT value \"0x10\": not a whole number from 0 to 4294967295\n");
  EXPECT_EQ(Logging::maxBytes, -1);
  EXPECT_TRUE(Logging::once);
  EXPECT_EQ(Logging::bufferLimit, 500u);
}

TEST(UnopenableFiles, WarnOnceTheLogRuns) {
  LogSession session;
  TempDir dir;
  const std::string missing = dir.path("no-such-dir/file.txt");
  // With the log already running, the warning goes straight to it, and the caller still has to
  // handle the null.
  EXPECT_EQ(fileOpen(missing.c_str(), "wt"), nullptr);
  EXPECT_EQ(session.text(), "warning  | Failed to open " + missing + " due to errno 2 : No such file or directory\n");
}

}  // namespace
}  // namespace Zorvel
