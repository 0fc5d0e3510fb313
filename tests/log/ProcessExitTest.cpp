// What a whole process leaves behind: the configuration file after the exit's
// write-back, the log of a start-up that two threads race to, the trace file
// of a process that dies without cleaning up. Each case runs the small child
// program in a process of its own, as an application would start.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "LogTestSupport.h"

extern char** environ;

namespace Zorvel {
namespace {

using namespace TestSupport;

struct ChildResult {
  int status = -1;     // the wait status
  std::string output;  // standard output and standard error together

  bool exitedWith(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

// Runs the child with the given arguments, the suite's environment without
// its ZORVEL_ variables plus `variables`, its output collected in `dir`.
ChildResult runChild(const TempDir& dir, const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& variables) {
  std::vector<std::string> environment;
  for (char** entry = environ; entry && *entry; ++entry)
    if (std::strncmp(*entry, "ZORVEL_", 7) != 0) environment.push_back(*entry);
  for (const auto& variable : variables) environment.push_back(variable.first + "=" + variable.second);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(&entry[0]);
  envp.push_back(nullptr);

  std::vector<std::string> words = {ZORVEL_CHILD};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(&word[0]);
  argv.push_back(nullptr);

  const std::string outputPath = dir.path("child-output.txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  ChildResult result;
  pid_t pid = 0;
  if (posix_spawn(&pid, ZORVEL_CHILD, &actions, nullptr, argv.data(), envp.data()) == 0)
    waitpid(pid, &result.status, 0);
  posix_spawn_file_actions_destroy(&actions);
  result.output = readWholeFile(outputPath);
  ::unlink(outputPath.c_str());
  return result;
}

// ---------------------------------------------------------------------------
// The configuration file at exit.

struct BadFile {
  const char* what;
  std::string text;
};

void PrintTo(const BadFile& c, std::ostream* out) { *out << c.what; }

const BadFile badFiles[] = {
    {"garbage", "this is not JSON at all"},
    {"truncated JSON", "{\"zorvel\":{\"logging\":{\"maxLines\":3"},
    {"trailing garbage", "{\"zorvel\":{\"logging\":{\"maxLines\":3}}} and more"},
    {"100,000 open lists", std::string(100000, '[')},
    {"a bad \\u escape", "{\"zorvel\":{\"logging\":{\"filename\":\"\\u12G4\"}}}"},
    {"invalid UTF-8", "{\"zorvel\":{\"logging\":{\"filename\":\"caf\xe9\"}}}"},
};

class UnreadConfigFile : public ::testing::TestWithParam<BadFile> {};

// A path long enough that the remembered name of the file lives on the heap.
std::string configPath(const TempDir& dir) { return dir.path("a-configuration-file-with-a-long-name.json"); }

TEST_P(UnreadConfigFile, IsLeftByteForByteAsItWas) {
  TempDir dir;
  const std::string file = configPath(dir);
  writeWholeFile(file, GetParam().text);
  const ChildResult child = runChild(dir, {"start"}, {{"ZORVEL_CONFIG_FILE", file}, {"ZORVEL_LOG_INFO", "0"}});
  EXPECT_TRUE(child.exitedWith(0)) << child.output;
  EXPECT_EQ(readWholeFile(file), GetParam().text);
  EXPECT_NE(child.output.find("Zorvel configuration not written to " + file + " because reading it failed"),
            std::string::npos)
      << child.output;
}

INSTANTIATE_TEST_SUITE_P(ProcessExit, UnreadConfigFile, ::testing::ValuesIn(badFiles));

TEST(ProcessExit, AGoodConfigFileIsWrittenBackWithItsValues) {
  TempDir dir;
  const std::string file = configPath(dir);
  writeWholeFile(file, "{\"zorvel\":{\"logging\":{\"maxLines\":3,\"filename\":\"stdout\"}}}");
  const ChildResult child = runChild(dir, {"start"}, {{"ZORVEL_CONFIG_FILE", file}, {"ZORVEL_LOG_INFO", "0"}});
  EXPECT_TRUE(child.exitedWith(0)) << child.output;
  const std::string written = readWholeFile(file);
  EXPECT_EQ(written.rfind("{\n \"zorvel\" : {\n  \"config\" : {", 0), 0u) << written;
  EXPECT_NE(written.find("\"maxLines\" : 3,"), std::string::npos) << written;
  EXPECT_EQ(runPython("import json, sys\njson.load(open(sys.argv[1]))\nprint('valid')\n", {file}), "valid\n");
  EXPECT_EQ(dir.files(), std::vector<std::string>{"a-configuration-file-with-a-long-name.json"});
}

// Only the file the environment names is ever written, whatever name a
// configuration file or string gives itself.
TEST(ProcessExit, TheConfigurationIsWrittenOnlyToTheFileTheEnvironmentNames) {
  TempDir dir;
  const std::string file = configPath(dir);
  const std::string victim = dir.path("victim.txt");
  const std::string link = dir.path("link-to-victim");
  writeWholeFile(victim, "precious");
  ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
  writeWholeFile(file, "{\"zorvel\":{\"config\":{\"configFile\":\"" + link + "\"}}}");

  ChildResult child = runChild(dir, {"start"}, {{"ZORVEL_CONFIG_FILE", file}, {"ZORVEL_LOG_INFO", "0"}});
  EXPECT_TRUE(child.exitedWith(0)) << child.output;
  EXPECT_EQ(readWholeFile(victim), "precious");
  EXPECT_NE(readWholeFile(file).find("\"zorvel\""), std::string::npos);

  child = runChild(dir, {"configure", "{\"zorvel\":{\"config\":{\"configFile\":\"" + victim + "\"}}}"},
                   {{"ZORVEL_CONFIG_FILE", file}, {"ZORVEL_LOG_INFO", "0"}});
  EXPECT_TRUE(child.exitedWith(0)) << child.output;
  EXPECT_EQ(readWholeFile(victim), "precious");

  // Without ZORVEL_CONFIG_FILE nothing is written at all.
  child = runChild(dir, {"configure", "{\"zorvel\":{\"config\":{\"configFile\":\"" + victim + "\"}}}"},
                   {{"ZORVEL_LOG_INFO", "0"}});
  EXPECT_TRUE(child.exitedWith(0)) << child.output;
  EXPECT_EQ(readWholeFile(victim), "precious");
}

// ---------------------------------------------------------------------------
// Start-up.

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The start-up reports its settings once: one singleton, one log, however
// many threads make the first call together.
TEST(ProcessExit, TwoThreadsRacingToTheFirstCallStartTheLayerOnce) {
  TempDir dir;
  for (int run = 0; run < 5; ++run) {
    const ChildResult child = runChild(dir, {"race"}, {});
    ASSERT_TRUE(child.exitedWith(0)) << child.output;
    ASSERT_EQ(count(child.output, "info     | ZORVEL_LOG_ERROR "), 1u) << "run " << run << "\n" << child.output;
  }
}

// The start-up reports its settings before a configuration string can apply:
// only the environment or the file quiets the report.
TEST(ProcessExit, OnlyTheEnvironmentOrTheFileQuietsTheStartUpReport) {
  TempDir dir;
  const std::string reportLine = "info     | ZORVEL_THREAD_LOCKING ";
  const std::string infoOff = "{\"zorvel\":{\"logging\":{\"enable\":{\"info\":false}}}}";
  ChildResult child = runChild(dir, {"configure", infoOff}, {});
  EXPECT_TRUE(child.exitedWith(0)) << child.output;
  EXPECT_EQ(count(child.output, reportLine), 1u) << child.output;

  child = runChild(dir, {"start"}, {{"ZORVEL_LOG_INFO", "0"}});
  EXPECT_EQ(count(child.output, reportLine), 0u) << child.output;

  const std::string file = configPath(dir);
  writeWholeFile(file, infoOff);
  child = runChild(dir, {"start"}, {{"ZORVEL_CONFIG_FILE", file}});
  EXPECT_EQ(count(child.output, reportLine), 0u) << child.output;
}

// The exit writes the values the environment gave into the file: one run with
// the report off keeps the next runs quiet without the variable.
TEST(ProcessExit, OneQuietRunKeepsTheNextOnesQuiet) {
  TempDir dir;
  const std::string file = configPath(dir);
  ChildResult child = runChild(dir, {"start"}, {{"ZORVEL_CONFIG_FILE", file}, {"ZORVEL_LOG_INFO", "0"}});
  EXPECT_TRUE(child.exitedWith(0)) << child.output;
  EXPECT_NE(readWholeFile(file).find("\"info\" : false"), std::string::npos) << readWholeFile(file);
  child = runChild(dir, {"start"}, {{"ZORVEL_CONFIG_FILE", file}});
  EXPECT_TRUE(child.exitedWith(0)) << child.output;
  EXPECT_EQ(count(child.output, "info     | ZORVEL_"), 0u) << child.output;
  EXPECT_EQ(count(child.output, "warning"), 0u) << child.output;
  child = runChild(dir, {"start"}, {{"ZORVEL_CONFIG_FILE", file}, {"ZORVEL_LOG_INFO", "1"}});
  EXPECT_EQ(count(child.output, "info     | ZORVEL_"), 16u + 53u) << child.output;
}

// The warnings of the start-up's read of the configuration file reach the
// log once it has started, with the settings read before the error kept.
TEST(ProcessExit, AConfigFileWithASyntaxErrorIsReported) {
  TempDir dir;
  const std::string file = configPath(dir);
  writeWholeFile(file, "{\"zorvel\":{\"logging\":{\"maxLines\":2,\"once\":maybe}}}");
  const ChildResult child = runChild(dir, {"start"}, {{"ZORVEL_CONFIG_FILE", file}, {"ZORVEL_LOG_INFO", "0"}});
  EXPECT_TRUE(child.exitedWith(0)) << child.output;
  EXPECT_NE(child.output.find("warning  | JSON parsing error in " + file + " at line 1, column 43: INVALID_LITERAL\n"),
            std::string::npos)
      << child.output;
  EXPECT_EQ(count(child.output, "JSON parsing error"), 1u) << child.output;
}

TEST(ProcessExit, AConfigurationStringWithASyntaxErrorIsReported) {
  TempDir dir;
  const ChildResult child =
      runChild(dir, {"configure", "{\"zorvel\":{\"logging\":{\"maxLines\":2}} }}"}, {{"ZORVEL_LOG_INFO", "0"}});
  EXPECT_TRUE(child.exitedWith(0)) << child.output;
  EXPECT_NE(child.output.find("warning  | JSON parsing error in the ZorvelConfigure text at line 1, column 39: "
                              "TRAILING_CHARACTERS\n"),
            std::string::npos)
      << child.output;
}

// A number the environment gives at start-up that cannot be used is
// reported once logging runs; the setting keeps its default.
TEST(ProcessExit, AnUnusableNumberInTheLoggingEnvironmentIsReported) {
  TempDir dir;
  const ChildResult child =
      runChild(dir, {"start"}, {{"ZORVEL_LOG_MAX_LINES", "12abc"}, {"ZORVEL_LOG_INFO", "0"}});
  EXPECT_TRUE(child.exitedWith(0)) << child.output;
  EXPECT_NE(child.output.find("warning  | Ignoring ZORVEL_LOG_MAX_LINES value \"12abc\""), std::string::npos)
      << child.output;
}

// ---------------------------------------------------------------------------
// A start-up without a usable driver interface.

struct UnusableDriver {
  const char* driver;   // the child's argument
  const char* missing;  // what the error line names
};

void PrintTo(const UnusableDriver& c, std::ostream* out) { *out << c.driver; }

const UnusableDriver unusableDrivers[] = {
    {"none", "no driver interface is published: ZorvelLoadES2 (or Zorvel::Platform::publishES2) must come first"},
    {"lacking-one", "the published driver interface lacks glReadPixels;"},
    {"lacking-two", "the published driver interface lacks glReadPixels and 1 other ES 2.0 function;"},
};

class MakeCurrentWithoutADriver : public ::testing::TestWithParam<UnusableDriver> {};

// The context is refused with one error line naming what is missing; the
// process goes on with no context made and none current.
TEST_P(MakeCurrentWithoutADriver, IsRefusedWithOneErrorLine) {
  TempDir dir;
  const ChildResult child = runChild(dir, {"make-current", GetParam().driver}, {{"ZORVEL_LOG_INFO", "0"}});
  EXPECT_TRUE(child.exitedWith(0)) << child.output;
  const std::string line = std::string("ZorvelMakeCurrent refused: ") + GetParam().missing;
  EXPECT_NE(child.output.find(line), std::string::npos) << child.output;
  size_t errors = 0;
  for (size_t at = child.output.find("error "); at != std::string::npos; at = child.output.find("error ", at + 1))
    ++errors;
  EXPECT_EQ(errors, 1u) << child.output;
}

INSTANTIATE_TEST_SUITE_P(ProcessExit, MakeCurrentWithoutADriver, ::testing::ValuesIn(unusableDrivers));

// ---------------------------------------------------------------------------
// The trace of a process that dies.

// What a trace viewer reads of a trace without its closing text: the events
// up to the last whole one.
const char* const kReadOpenTrace = R"(
import json, sys
text = open(sys.argv[1], encoding='utf-8').read()
if not (text.endswith('[\n') or text.endswith(',\n')):
    print('cut at ' + repr(text[-40:]))
    sys.exit(0)
events = json.loads(text + '{} ] }')['traceEvents']
print(len(events) - 1)
)";

std::map<std::string, std::string> traceVariables(const TempDir& dir) {
  return {{"ZORVEL_LOG_JSON", "1"},
          {"ZORVEL_LOG_JSON_FILE", dir.path("trace.json")},
          {"ZORVEL_LOG_APP", "1"},
          {"ZORVEL_LOG_FILE", "/dev/null"},
          {"ZORVEL_LOG_INFO", "0"}};
}

TEST(ProcessExit, TheTraceOfAProcessThatDiesEndsAtAWholeEvent) {
  TempDir dir;
  const ChildResult child = runChild(dir, {"calls-then-die", "5000"}, traceVariables(dir));
  EXPECT_TRUE(child.exitedWith(7)) << child.output;
  const std::string events = runPython(kReadOpenTrace, {dir.path("trace.json")});
  EXPECT_EQ(events.find("cut"), std::string::npos) << events;
  EXPECT_GT(std::atoi(events.c_str()), 0) << events;
}

TEST(ProcessExit, TheEndOfAFrameWritesTheTraceOut) {
  TempDir dir;
  const ChildResult child = runChild(dir, {"frame-then-die"}, traceVariables(dir));
  EXPECT_TRUE(child.exitedWith(7)) << child.output;
  const std::string trace = readWholeFile(dir.path("trace.json"));
  EXPECT_EQ(count(trace, "\"name\" : \"glClearColor\""), 3u) << trace;
  EXPECT_NE(trace.find("\"name\" : \"glFinish\""), std::string::npos) << trace;
  EXPECT_EQ(runPython(kReadOpenTrace, {dir.path("trace.json")}).find("cut"), std::string::npos);
}

}  // namespace
}  // namespace Zorvel
