// The configuration document as a file: what the writer writes, reading it
// back, the order file - environment - configuration string, and writing it
// back at exit through a temporary file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "LogTestSupport.h"
#include "log/config.h"
#include "log/json.h"

namespace Zorvel {
namespace {

using namespace TestSupport;

TEST(ConfigDocument, BeginsAsDocumentedAndHoldsTheDefaults) {
  SettingsSnapshot settings;
  Config::configFile = "settings.json";
  const std::string document = Config::documentJSON();
  const std::string beginning =
      "{\n"
      " \"zorvel\" : {\n"
      "  \"config\" : {\n"
      "   \"configFile\" : \"settings.json\",\n"
      "   \"load\" : {\n"
      "    \"GL\" : \"\",\n"
      "    \"ES2\" : \"\",\n"
      "    \"EGL\" : \"\"\n"
      "   },\n"
      "   \"system\" : {\n"
      "    \"ES1\" : false,\n"
      "    \"ES2\" : true,\n"
      "    \"GL\" : true,\n"
      "    \"GLX\" : false,\n"
      "    \"EGL\" : false\n"
      "   },\n"
      "   \"force\" : {\n"
      "    \"ES1\" : false,\n"
      "    \"ES2\" : false,\n"
      "    \"Core\" : false\n"
      "   },\n"
      "   \"dispatch\" : {\n";
  EXPECT_EQ(document.substr(0, beginning.size()), beginning);
  for (const char* line : {"      \"color\" : 255,", "      \"stencil\" : 255,", "      \"depth\" : 4294967295",
                           "   \"maxLines\" : -1,", "   \"maxBytes\" : -1,", "   \"bufferLimit\" : 500",
                           "   \"filename\" : \"stdout\",", "    \"directory\" : \"./\""})
    EXPECT_NE(document.find(std::string("\n") + line + "\n"), std::string::npos) << line;
  EXPECT_EQ(document.back(), '}');
}

// A Python summary of a document: how many values it has, by branch.
const char* const kCountValues = R"(
import json, sys
def leaves(node):
    return sum(leaves(v) for v in node.values()) if isinstance(node, dict) else 1
document = json.load(open(sys.argv[1], encoding='utf-8'))
print(leaves(document['zorvel']['config']), leaves(document['zorvel']['logging']))
)";

// Every setting the reader knows gets a value other than its default:
// bools flipped, numbers changed, strings with characters JSON must escape.
std::string everyValueChanged() {
  return R"({"zorvel":{"config":{
    "configFile":"conf \"1\".json",
    "load":{"GL":"gl\\so","ES2":"es2\nlib","EGL":"egl\tlib"},
    "system":{"ES1":true,"ES2":false,"GL":false,"GLX":true,"EGL":true},
    "force":{"ES1":true,"ES2":true,"Core":true},
    "dispatch":{"enable":{"debug":true,"error":true,"code":true,"statistics":true,"emulation":false,
                          "trace":true,"http":true,"log":false,"driver":false,"missing":true},
                "force":{"emulation":true},
                "emulation":{
                  "enable":{"hint":false,"ppa":false,"ppca":false,"obj":false,"bin":false,"texsto":false,
                            "xfer":false,"dsa":false,"path":true,"rect":false,"bv":false,"iff":false,
                            "quads":false,"so":false,"vao":false,"texc":true,"filter":false},
                  "force":{"hint":true,"ppa":true,"ppca":true,"obj":true,"bin":true,"texsto":true,
                           "xfer":true,"dsa":true,"path":true,"rect":true,"bv":true,"iff":true,
                           "quads":true,"so":true,"vao":true,"texc":true,"filter":true}}},
    "frame":{"limit":-3,"md5":{"color":true,"stencil":true,"depth":true,
                               "mask":{"color":15,"stencil":7,"depth":65535}},
             "save":{"enable":{"color":true,"stencil":true,"depth":true},
                     "prefix":{"color":"c","stencil":"s","depth":"d"}}},
    "cache":{"enable":true,"shader":true,"shaderWrite":true,"shaderRead":true,"texture":true,
             "textureWrite":true,"textureRead":true,"directory":"/tmp/\u00e9"},
    "trace":{"file":"trace.txt"}},
  "logging":{"enable":{"error":false,"warning":false,"info":false,"app":true,"driver":true,"internal":true,"http":false},
             "maxLines":5,"maxBytes":16,"once":false,"frameTime":true,"frameStatistics":true,"pointers":false,
             "thread":true,"process":true,"callback":false,"log":false,"filename":"log\\file.txt","json":true,
             "jsonFile":"trace\".json","bufferLimit":4000000000}}})";
}

TEST(ConfigDocument, ReadBackGivesTheSameSettings) {
  SettingsSnapshot settings;
  const std::string defaults = Config::documentJSON();
  Json::Parser::parseString(everyValueChanged().c_str());
  const std::string written = Config::documentJSON();

  // Every value differs from its default.
  std::vector<std::string> a = splitLines(defaults), b = splitLines(written);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].find(" : ") != std::string::npos && a[i].back() != '{') {
      EXPECT_NE(a[i], b[i]);
    }

  // Back to the defaults, then the written text: the same document again.
  Json::Parser::parseString(defaults.c_str());
  EXPECT_EQ(Config::documentJSON(), defaults);
  Json::Parser::parseString(written.c_str());
  EXPECT_EQ(Config::documentJSON(), written);
  EXPECT_EQ(Config::configFile, "conf \"1\".json");
  EXPECT_EQ(Config::loadES2, "es2\nlib");
  EXPECT_EQ(Logging::logFilename, "log\\file.txt");

  // And the text is JSON to a parser other than ours: 79 values and 21.
  TempDir dir;
  writeWholeFile(dir.path("written.json"), written);
  EXPECT_EQ(runPython(kCountValues, {dir.path("written.json")}), "79 21\n");
}

TEST(ConfigFile, ReadingReportsWhatHappened) {
  SettingsSnapshot settings;
  TempDir dir;
  writeWholeFile(dir.path("empty.json"), "");
  writeWholeFile(dir.path("bad.json"), "{\"zorvel\":{\"logging\":{\"maxLines\":4,}}}");
  writeWholeFile(dir.path("good.json"), "{\"zorvel\":{\"logging\":{\"maxBytes\":4}}}");
  EXPECT_EQ(Json::Parser::readFile(dir.path("missing.json")), Json::ReadResult::missing);
  EXPECT_FALSE(Json::Parser::parseFile(dir.path("missing.json")));
  EXPECT_EQ(Json::Parser::readFile(dir.path("empty.json")), Json::ReadResult::applied);
  EXPECT_EQ(Json::Parser::readFile(dir.path("bad.json")), Json::ReadResult::syntaxError);
  EXPECT_TRUE(Json::Parser::parseFile(dir.path("bad.json")));
  EXPECT_EQ(Logging::maxLines, 4);
  EXPECT_EQ(Json::Parser::readFile(dir.path("good.json")), Json::ReadResult::applied);
  EXPECT_EQ(Logging::maxBytes, 4);
  EXPECT_EQ(Json::Parser::readFile(dir.dir()), Json::ReadResult::readFailed);  // a directory opens but cannot be read
}

TEST(ConfigFile, ValuesAcrossTheReadBlocksComeWhole) {
  SettingsSnapshot settings;
  TempDir dir;
  const std::string directory(10000, 'd');
  writeWholeFile(dir.path("big.json"),
                 std::string(4090, ' ') + "{\"zorvel\":{\"config\":{\"cache\":{\"directory\":\"" + directory +
                     "\"}},\"logging\":{\"maxLines\":123456}}}");
  EXPECT_EQ(Json::Parser::readFile(dir.path("big.json")), Json::ReadResult::applied);
  EXPECT_EQ(Config::cacheDirectory, directory);
  EXPECT_EQ(Logging::maxLines, 123456);
}

TEST(ConfigOrder, EnvironmentOverFileAndStringOverBoth) {
  SettingsSnapshot settings;
  TempDir dir;
  writeWholeFile(dir.path("zorvel.json"),
                 "{\"zorvel\":{\"config\":{\"dispatch\":{\"enable\":{\"debug\":true}},\"frame\":{\"limit\":5}},"
                 "\"logging\":{\"maxLines\":5,\"enable\":{\"app\":true}}}}");
  ScopedEnv env({{"ZORVEL_CONFIG_FILE", dir.path("zorvel.json")},
                 {"ZORVEL_DEBUG", "0"},
                 {"ZORVEL_LOG_MAX_LINES", "7"},
                 {"ZORVEL_LOG_FILE", dir.path("log.txt")},
                 {"ZORVEL_LOG_INFO", "0"}});
  // The start-up's order: the file, the log, the configuration's environment.
  Config::readConfigFile();
  Logging::Init();
  Config::Init();
  EXPECT_EQ(Config::configFile, dir.path("zorvel.json"));
  EXPECT_FALSE(Config::enableDebug);    // the environment wins
  EXPECT_EQ(Config::frameLimit, 5);     // the file, as no variable is set
  EXPECT_EQ(Logging::maxLines, 7);
  EXPECT_TRUE(Logging::enableApp);

  // A configuration string goes over both.
  Json::Parser::parseString("{\"zorvel\":{\"config\":{\"dispatch\":{\"enable\":{\"debug\":true}}},"
                            "\"logging\":{\"maxLines\":9}}}");
  EXPECT_TRUE(Config::enableDebug);
  EXPECT_EQ(Logging::maxLines, 9);
  Logging::Cleanup();
}

// The exit's write-back, with the log running to see its lines.
struct WriteBack : ::testing::Test {
  SettingsSnapshot settings;
  TempDir dir;
  std::string file = dir.path("zorvel.json");
  std::string written() { return readWholeFile(file); }
  // Nothing but the configuration itself is left in its directory.
  bool onlyTheFile() { return dir.files() == std::vector<std::string>{"zorvel.json"}; }
};

TEST_F(WriteBack, CreatesAMissingFileWithTheSettingsInEffect) {
  ScopedEnv env({{"ZORVEL_CONFIG_FILE", file}});
  Config::readConfigFile();
  Logging::maxLines = 3;
  LogSession session;
  Config::writeConfigFile();
  EXPECT_EQ(written(), Config::documentJSON());
  EXPECT_NE(written().find("\"maxLines\" : 3,"), std::string::npos);
  EXPECT_TRUE(onlyTheFile());
  EXPECT_EQ(session.text(), "info     | Zorvel configuration written to " + file + "\n");
}

// What the exit writes, the next start-up reads without a word: every
// setting comes back, none is ignored.
TEST_F(WriteBack, TheNextStartUpReadsEverySettingBackWithoutAWarning) {
  ScopedEnv env({{"ZORVEL_CONFIG_FILE", file}});
  Config::readConfigFile();
  const std::string defaults = Config::documentJSON();
  Json::Parser::parseString(everyValueChanged().c_str());
  // The read-back below must be heard to the end (warnings on, the log
  // written) and say nothing else (no tracing of the reader).
  Logging::enableWarning = true;
  Logging::log = true;
  Logging::enableInternal = false;
  Config::writeConfigFile();
  const std::string written = Config::documentJSON();
  ASSERT_EQ(readWholeFile(file), written);

  Json::Parser::parseString(defaults.c_str());
  ASSERT_EQ(Config::documentJSON(), defaults);
  Logging::once = false;
  LogSession session;
  Config::readConfigFile();
  EXPECT_EQ(session.text(), "info     | Reading Zorvel configuration from " + file + "\n");
  EXPECT_EQ(Config::documentJSON(), written);
}

TEST_F(WriteBack, ReplacesAGoodFileAndKeepsItsPermissions) {
  writeWholeFile(file, "{\"zorvel\":{\"logging\":{\"maxBytes\":12}}}");
  ::chmod(file.c_str(), 0640);
  ScopedEnv env({{"ZORVEL_CONFIG_FILE", file}});
  Config::readConfigFile();
  EXPECT_EQ(Logging::maxBytes, 12);
  Config::writeConfigFile();
  EXPECT_EQ(written(), Config::documentJSON());
  struct stat info;
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_TRUE(onlyTheFile());
}

TEST_F(WriteBack, LeavesAFileAloneWhoseReadingFailed) {
  const std::string bad = "{\"zorvel\":{\"logging\":{\"maxBytes\":12,}}";
  writeWholeFile(file, bad);
  ScopedEnv env({{"ZORVEL_CONFIG_FILE", file}});
  Config::readConfigFile();
  LogSession session;
  Config::writeConfigFile();
  EXPECT_EQ(written(), bad);
  EXPECT_EQ(session.text(), "warning  | Zorvel configuration not written to " + file + " because reading it failed\n");

  // A configuration string that names another file does not move the
  // document there: only the file the environment named is ever written.
  Json::Parser::parseString(("{\"zorvel\":{\"config\":{\"configFile\":\"" + dir.path("other.json") + "\"}}}").c_str());
  Config::writeConfigFile();
  EXPECT_FALSE(pathExists(dir.path("other.json")));
  EXPECT_EQ(written(), bad);
}

TEST_F(WriteBack, WarnsWhenTheFileCannotBeWritten) {
  const std::string unwritable = dir.path("no-such-dir/zorvel.json");
  ScopedEnv env({{"ZORVEL_CONFIG_FILE", unwritable}});
  Config::readConfigFile();
  LogSession session;
  Config::writeConfigFile();
  EXPECT_EQ(session.text(), "warning  | Zorvel configuration could not be written to " + unwritable + "\n");
}

TEST_F(WriteBack, NothingWithoutAFileName) {
  ScopedEnv env;
  Config::readConfigFile();
  Json::Parser::parseString(("{\"zorvel\":{\"config\":{\"configFile\":\"" + file + "\"}}}").c_str());
  LogSession session;
  Config::writeConfigFile();
  EXPECT_EQ(session.text(), "");
  EXPECT_FALSE(pathExists(file));
}

// A value the environment gave that is not UTF-8 is written as valid JSON,
// with U+FFFD for each stray byte, and the user is told.
TEST_F(WriteBack, WritesTextThatIsNotUtf8AsValidJson) {
  ScopedEnv env({{"ZORVEL_CONFIG_FILE", file}});
  Config::readConfigFile();
  Config::cacheDirectory = "caf\xe9/";
  LogSession session;
  Config::writeConfigFile();
  EXPECT_NE(written().find("\"directory\" : \"caf\xef\xbf\xbd/\""), std::string::npos);
  EXPECT_EQ(runPython("import json, sys\njson.load(open(sys.argv[1], encoding='utf-8'))\nprint('valid')\n", {file}),
            "valid\n");
  EXPECT_EQ(session.text(),
            "warning  | Zorvel configuration value config.cache.directory is not valid UTF-8; U+FFFD is written in "
            "place of the bytes that are not\ninfo     | Zorvel configuration written to " + file + "\n");
}

}  // namespace
}  // namespace Zorvel
