// Each mistake an application can make while it starts Zorvel is told in one
// line, where the user sees it: on standard error before the log has
// started, in the log (standard output) afterwards. Each case runs the
// set-up child in a fresh process, as an application starts, and holds what
// it wrote to each stream to exactly the expected lines.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "LogTestSupport.h"

// Starts a separate set-up program once for each row of a table and compares all it wrote with the
// row's two patterns. A row's arguments and variables go through runSetUpChild, which builds the
// child's environment and argument list, sends its two output streams to files in a temporary
// directory, waits for it to end and hands back the exit status with both texts. The test body
// then asks for exit code 0 and a full match on each stream. No state passes from one row to the
// next, since each has its own process and directory.
extern char** environ;

namespace Zorvel {
namespace {

using namespace TestSupport;

struct ChildRun {
  // Stays -1 when the child could not be started. On Linux that value doesn't read as a normal
  // exit, so exitedWith(0) is false and the case fails.
  int status = -1;
  std::string out, err;
  // WEXITSTATUS means something only after a normal exit, so WIFEXITED is asked first. A child
  // ended by a signal matches no code.
  bool exitedWith(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

// Runs the child without the caller's ZORVEL_ variables and Mesa version
// override, with the start-up report off and `variables` added.
ChildRun runSetUpChild(const TempDir& dir, const std::vector<std::string>& arguments,
                       const std::map<std::string, std::string>& variables) {
  std::vector<std::string> environment;
  // The lengths are those of the prefixes: 7 for "ZORVEL_" and 27 for
  // "MESA_GLES_VERSION_OVERRIDE=" with its equals sign, so the second drops that one variable and
  // no longer name that starts alike. Without this filter, a setting in the shell that runs the
  // tests could add or remove lines in every case.
  for (char** entry = environ; entry && *entry; ++entry)
    if (std::strncmp(*entry, "ZORVEL_", 7) != 0 && std::strncmp(*entry, "MESA_GLES_VERSION_OVERRIDE=", 27) != 0)
      environment.push_back(*entry);
  // Added after the filter, which would have dropped it. The case's own variables follow and
  // mostly start with ZORVEL_ too. A case that set ZORVEL_LOG_INFO itself would put the name in
  // the list twice.
  environment.push_back("ZORVEL_LOG_INFO=0");
  for (const auto& variable : variables) environment.push_back(variable.first + "=" + variable.second);
  std::vector<char*> envp;
  // Keeps pointers into the strings, not copies, so the environment must be complete by now: a
  // later push_back could move the strings and leave envp dangling. The same holds for words and
  // argv below.
  for (std::string& entry : environment) envp.push_back(&entry[0]);
  // posix_spawn finds the end of either list by its null pointer, as neither carries a count.
  envp.push_back(nullptr);

  // The program's path comes first because argv[0] is by convention its name. The case's arguments
  // start at argv[1].
  std::vector<std::string> words = {ZORVEL_SETUP_CHILD};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(&word[0]);
  argv.push_back(nullptr);

  const std::string outPath = dir.path("stdout.txt"), errPath = dir.path("stderr.txt");
  // These actions run in the child before its program starts, so even its first output lands in
  // the files and the test's own streams stay as they are. Files also need no reader while the
  // child runs, where a full pipe would block it.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 1 is standard output and 2, below, is standard error. Each has its own file, so a
  // line told on the wrong stream shows up as a mismatch on both.
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ChildRun run;
  pid_t pid = 0;
  // posix_spawn returns 0 on success and an error number otherwise, so waitpid runs only where pid
  // names a child. The wait also has to come before the files are read, or the texts could be cut
  // short.
  if (posix_spawn(&pid, ZORVEL_SETUP_CHILD, &actions, nullptr, argv.data(), envp.data()) == 0)
    waitpid(pid, &run.status, 0);
  posix_spawn_file_actions_destroy(&actions);
  // Both texts are copied into the result here, so a ChildRun stays usable after its directory is
  // gone.
  run.out = readWholeFile(outPath);
  run.err = readWholeFile(errPath);
  return run;
}

// One case: the child's arguments and variables, and what each stream must
// hold, as a pattern of the whole text (empty: nothing).
struct SetUpCase {
  // Names the case in test output through PrintTo and has no effect on the run.
  const char* what;
  std::vector<std::string> arguments;
  // Each name has one value and the map sorts them, so the order in which a row writes its
  // variables doesn't matter.
  std::map<std::string, std::string> variables;
  // A regular expression, so characters such as the bar, dots and brackets of a message are
  // escaped, with the backslash doubled for C++. [^\n]* stands for text that may vary, such as a
  // Mesa version, and can't run on into the next line.
  const char* out;
  const char* err;
};

// GoogleTest finds this function through the namespace of SetUpCase, so the two must stay
// together. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const SetUpCase& c, std::ostream* os) { *os << c.what; }

// The immediate-mode calls of the "settings" child, each warned of where no
// emulator takes them.
#define SKIPPED_CALLS(enable, disable)                               \
  "warning  \\| Zorvel does not support glColor3f - skipping\\.\n"    \
  "warning  \\| Zorvel does not support glBegin - skipping\\.\n"      \
  "warning  \\|   Zorvel does not support glVertex2f - skipping\\.\n" \
  "warning  \\| Zorvel does not support glEnd - skipping\\.\n" enable  \
  "warning  \\|   Zorvel does not support glTexCoord2f - skipping\\.\n" disable
// What the filter says of the texture enables that reach it.
#define TEXTURE_ENABLE "warning  \\| glEnable does not support GL_TEXTURE_2D for ES 2\\.0\\.\n"
// Passed to SKIPPED_CALLS with TEXTURE_ENABLE when the fixed-function emulator is off. The pattern
// then has seven lines, with the enable after glEnd and the disable after glTexCoord2f. With two
// empty strings in their place it has five.
#define TEXTURE_DISABLE "warning  \\| glDisable does not support GL_TEXTURE_2D for ES 2\\.0\\.\n"

// The calls of a thread whose ZorvelMakeCurrent was refused (drawsAQuad in
// the child): the first says they are ignored.
#define IGNORED_AFTER_REFUSAL "warning  \\| glViewport called on a thread with no current context - ignored\\.\n"

// Neighbouring literals join into one pattern, so only the commas separate out from err, and a
// lost comma would merge them. The level is padded to nine characters before the bar: "error"
// takes four spaces, "warning" two and "app" six. Patterns list lines in the order the child
// writes them. The row with every emulator off sets 15 variables but expects 13 lines about
// emulators: ZORVEL_EMU_IFF is covered by the vertex-array-object line, and ZORVEL_EMU_BIN gets
// none.
const SetUpCase setUpCases[] = {
    {"the right order: nothing to tell", {"right-order"}, {}, "", ""},
    {"ZorvelMakeCurrent before eglMakeCurrent, then the right order draws",
     {"before-egl"},
     {},
     "error    \\| ZorvelMakeCurrent refused: no EGL context is current on this thread \\(the driver answers no "
     "GL_VERSION\\): eglMakeCurrent must come first; no context is current\n",
     ""},
    // Refused twice, told once: the second line is the first again.
    {"ZorvelMakeCurrent while another EGL context is current, new and made before, then the right order draws",
     {"another-current"},
     {},
     "error    \\| ZorvelMakeCurrent refused: another EGL context is current on this thread \\(eglGetCurrentContext\\(\\) "
     "names another\\): eglMakeCurrent of this one must come first; no context is current\n",
     ""},
    {"ZorvelMakeCurrent on a thread of a context current on another, then moved there with eglMakeCurrent",
     {"current-elsewhere"},
     {},
     "error    \\| ZorvelMakeCurrent refused: no EGL context is current on this thread \\(the driver answers no "
     "GL_VERSION\\): eglMakeCurrent must come first; no context is current\n",
     ""},
    {"GL calls with no context ever made",
     {"no-context"},
     {},
     "",
     "Zorvel: glClearColor called on a thread with no current context - ignored\\.\n"},
    {"GL calls on a thread other than the context's",
     {"other-thread"},
     {},
     "warning  \\| glClear called on a thread with no current context - ignored\\.\n",
     ""},
    {"GL calls after the context is destroyed",
     {"after-destroy"},
     {},
     "warning  \\| glIsEnabled called on a thread with no current context - ignored\\.\n",
     ""},
    {"no warnings wanted: nothing told",
     {"no-context"},
     {{"ZORVEL_LOG_WARNING", "0"}},
     "",
     ""},
    {"ZorvelLoadES2 of a library that is not there",
     {"load", "/nonexistent/libGLESv2.so.2"},
     {},
     "",
     "Zorvel: ZorvelLoadES2 could not load /nonexistent/libGLESv2.so.2: /nonexistent/libGLESv2.so.2: cannot open "
     "shared object file: No such file or directory\n"},
    {"ZorvelLoadES2 of a library without the ES 2.0 functions",
     {"load", "libc.so.6"},
     {},
     "",
     "Zorvel: ZorvelLoadES2 could not load libc.so.6: it lacks glBlendFunc and 141 other ES 2.0 functions\n"},
    {"Mesa's ES 3.2 context, ZorvelForceES2 overridden by the environment",
     {"right-order"},
     {{"MESA_GLES_VERSION_OVERRIDE", "3.2"}},
     "warning  \\| The driver reports OpenGL ES 3\\.2 Mesa [^\n]*: Zorvel uses it as OpenGL ES 2\\.0 "
     "\\(MESA_GLES_VERSION_OVERRIDE=3\\.2 in the environment asks Mesa for it, ZorvelForceES2\\(\\) or not: unset "
     "it or set 2\\.0\\)\\.\n",
     ""},
    {"Mesa's ES 2.0 context asked for by the environment: nothing to tell",
     {"right-order"},
     {{"MESA_GLES_VERSION_OVERRIDE", "2.0"}},
     "",
     ""},
    // Settings that keep a program from drawing: one line at start-up each,
    // and only the per-call warnings of the calls the program makes.
    {"the core profile forced on the ES 2.0 driver",
     {"settings"},
     {{"ZORVEL_FORCE_CORE_PROFILE", "1"}},
     "warning  \\| The core profile is forced on an OpenGL ES driver \\(ZORVEL_FORCE_CORE_PROFILE=1\\): the shaders "
     "Zorvel generates for it do not compile there, so the fixed-function pipeline draws nothing\\.\n",
     ""},
    {"the driver layer off",
     {"settings"},
     {{"ZORVEL_DRIVER", "0"}},
     "warning  \\| The driver layer is off \\(ZORVEL_DRIVER=0\\): no call reaches the driver, so nothing is drawn "
     "and queries answer 0\\.\n",
     ""},
    {"the emulation layer off",
     {"settings"},
     {{"ZORVEL_EMULATION", "0"}},
     "warning  \\| The emulation layer is off \\(ZORVEL_EMULATION=0\\): what the driver lacks \\(immediate mode, the "
     "fixed-function pipeline, quads, the attribute stacks\\) is skipped, each call with a warning\\.\n"
     SKIPPED_CALLS("", ""),
     ""},
    {"the emulation layer off by ZORVEL_NO_EMULATION, which the line names",
     {"settings"},
     {{"ZORVEL_NO_EMULATION", "1"}, {"ZORVEL_EMULATION", "1"}},
     "warning  \\| The emulation layer is off \\(ZORVEL_NO_EMULATION=1\\): what the driver lacks \\(immediate mode, "
     "the fixed-function pipeline, quads, the attribute stacks\\) is skipped, each call with a warning\\.\n"
     SKIPPED_CALLS("", ""),
     ""},
    {"an unusable ZORVEL_NO_EMULATION leaves ZORVEL_EMULATION to decide, which the line names",
     {"settings"},
     {{"ZORVEL_NO_EMULATION", "yes"}, {"ZORVEL_EMULATION", "0"}},
     "warning  \\| Ignoring ZORVEL_NO_EMULATION value \"yes\": not a whole number from -2147483648 to 2147483647\n"
     "warning  \\| The emulation layer is off \\(ZORVEL_EMULATION=0\\): what the driver lacks \\(immediate mode, the "
     "fixed-function pipeline, quads, the attribute stacks\\) is skipped, each call with a warning\\.\n"
     SKIPPED_CALLS("", ""),
     ""},
    // An emulator the driver needs, switched off: one line naming the
    // setting and what it stops, even where no call of the program says so.
    {"the fixed-function emulator off",
     {"settings"},
     {{"ZORVEL_EMU_IFF", "0"}},
     "warning  \\| The fixed-function emulator is off \\(ZORVEL_EMU_IFF=0\\) on a driver that needs it: immediate "
     "mode, client arrays and the fixed-function pipeline draw nothing, and an application's shaders that use the "
     "desktop built-ins do not compile\\.\n" SKIPPED_CALLS(TEXTURE_ENABLE, TEXTURE_DISABLE),
     ""},
    {"the quads emulator off",
     {"settings"},
     {{"ZORVEL_EMU_QUADS", "0"}},
     "warning  \\| The quads emulator is off \\(ZORVEL_EMU_QUADS=0\\) on a driver that needs it: quads, quad strips "
     "and multi-draws draw nothing\\.\n",
     ""},
    {"the quads emulator off by a configuration text, which the line names by its key",
     {"settings", "{ \"zorvel\" : { \"config\" : { \"dispatch\" : { \"emulation\" : { \"enable\" : { \"quads\" : "
                  "false } } } } } }"},
     {},
     "warning  \\| The quads emulator is off \\(config\\.dispatch\\.emulation\\.enable\\.quads false\\) on a driver "
     "that needs it: quads, quad strips and multi-draws draw nothing\\.\n",
     ""},
    {"every emulator off: a line for each the driver needs, the fixed function named with the vertex array objects",
     {"settings"},
     {{"ZORVEL_EMU_FILTER", "0"}, {"ZORVEL_EMU_VAO", "0"}, {"ZORVEL_EMU_DSA", "0"}, {"ZORVEL_EMU_SO", "0"},
      {"ZORVEL_EMU_QUADS", "0"}, {"ZORVEL_EMU_IFF", "0"}, {"ZORVEL_EMU_RECT", "0"}, {"ZORVEL_EMU_BASEVERTEX", "0"},
      {"ZORVEL_EMU_TEXSTO", "0"}, {"ZORVEL_EMU_XFER", "0"}, {"ZORVEL_EMU_BIN", "0"}, {"ZORVEL_EMU_PPCA", "0"},
      {"ZORVEL_EMU_PPA", "0"}, {"ZORVEL_EMU_HINT", "0"}, {"ZORVEL_EMU_OBJ", "0"}},
     "warning  \\| The filter emulator is off \\(ZORVEL_EMU_FILTER=0\\) on a driver that needs it: [^\n]*\n"
     "warning  \\| The vertex-array-object emulator is off \\(ZORVEL_EMU_VAO=0\\) on a driver that needs it: vertex "
     "array objects are not emulated, nor is the fixed-function pipeline, which needs them \\(immediate mode, "
     "client arrays and the fixed-function pipeline draw nothing\\)\\.\n"
     "warning  \\| The direct-state-access emulator is off \\(ZORVEL_EMU_DSA=0\\)[^\n]*\n"
     "warning  \\| The sampler-object emulator is off \\(ZORVEL_EMU_SO=0\\)[^\n]*\n"
     "warning  \\| The quads emulator is off \\(ZORVEL_EMU_QUADS=0\\)[^\n]*\n"
     "warning  \\| The rectangle emulator is off \\(ZORVEL_EMU_RECT=0\\)[^\n]*\n"
     "warning  \\| The base-vertex emulator is off \\(ZORVEL_EMU_BASEVERTEX=0\\)[^\n]*\n"
     "warning  \\| The texture-storage emulator is off \\(ZORVEL_EMU_TEXSTO=0\\)[^\n]*\n"
     "warning  \\| The pixel-transfer emulator is off \\(ZORVEL_EMU_XFER=0\\)[^\n]*\n"
     "warning  \\| The client-attribute-stack emulator is off \\(ZORVEL_EMU_PPCA=0\\)[^\n]*\n"
     "warning  \\| The attribute-stack emulator is off \\(ZORVEL_EMU_PPA=0\\)[^\n]*\n"
     "warning  \\| The hint emulator is off \\(ZORVEL_EMU_HINT=0\\)[^\n]*\n"
     "warning  \\| The object-name emulator is off \\(ZORVEL_EMU_OBJ=0\\)[^\n]*\n"
     SKIPPED_CALLS(TEXTURE_ENABLE, TEXTURE_DISABLE),
     ""},
    // Refused, and then the thread's calls, ignored: the first of them says
    // so once, as on any thread without a current context.
    {"an OpenGL ES 1 context (no client version asked of EGL), then GL calls",
     {"es1"},
     {},
     "error    \\| ZorvelMakeCurrent refused: the current EGL context is OpenGL ES 1 \\(GL_VERSION \"OpenGL ES-CM "
     "1\\.1 Mesa [^\n]*\"\\): Zorvel needs OpenGL ES 2\\.0, EGL_CONTEXT_CLIENT_VERSION 2 among eglCreateContext's "
     "attributes; no context is current\n" IGNORED_AFTER_REFUSAL,
     ""},
    {"a desktop OpenGL context, then GL calls",
     {"desktop"},
     {},
     "error    \\| ZorvelMakeCurrent refused: the current EGL context is desktop OpenGL \\(GL_VERSION \"[0-9]\\.[0-9] "
     "[^\n]*\"\\): Zorvel needs OpenGL ES 2\\.0, eglBindAPI\\(EGL_OPENGL_ES_API\\) and EGL_CONTEXT_CLIENT_VERSION 2 "
     "before eglCreateContext; no context is current\n" IGNORED_AFTER_REFUSAL,
     ""},
    {"a log file that cannot be opened: standard output instead",
     {"start"},
     {{"ZORVEL_LOG_FILE", "/nonexistent/dir/z.log"}, {"ZORVEL_LOG_APP", "1"}},
     "app      \\| ZorvelMakeCurrent \\(0000000000000000\\)\n",
     "Zorvel: warning: Failed to open /nonexistent/dir/z\\.log due to errno 2 : No such file or directory - "
     "logging to standard output instead\\.\n"},
};

// Empty, as it only ties the row type to the tests. Each row becomes a test of its own, so one
// failing case doesn't stop the others.
class SetUpMistakeOnMesa : public ::testing::TestWithParam<SetUpCase> {};

TEST_P(SetUpMistakeOnMesa, IsToldInOneLineWhereTheUserSeesIt) {
  const SetUpCase& c = GetParam();
  TempDir dir;
  const ChildRun run = runSetUpChild(dir, c.arguments, c.variables);
  // The three checks are EXPECT and not ASSERT, so a child that exits badly still has both its
  // streams compared. The message carries the raw status and both texts, often the only trace of
  // what went wrong in the child.
  EXPECT_TRUE(run.exitedWith(0)) << "status " << run.status << "\nstdout:\n" << run.out << "stderr:\n" << run.err;
  // regex_match must cover the whole text, where regex_search would accept extra lines around the
  // expected ones. That is how an empty pattern demands an empty stream, and how a warning told
  // twice fails a case that lists it once.
  EXPECT_TRUE(std::regex_match(run.out, std::regex(c.out))) << "stdout:\n" << run.out;
  EXPECT_TRUE(std::regex_match(run.err, std::regex(c.err))) << "stderr:\n" << run.err;
}

// Tests are numbered by their place in the array, from
// StartUp/SetUpMistakeOnMesa.IsToldInOneLineWhereTheUserSeesIt/0 on. A row inserted in the middle
// shifts the number of each later one, which matters to filters that pick a case by number.
INSTANTIATE_TEST_SUITE_P(StartUp, SetUpMistakeOnMesa, ::testing::ValuesIn(setUpCases));

}  // namespace
}  // namespace Zorvel
