// Every entry point that reads the application's memory by a count or an
// enum the call gives (the generated table of CountSweep.h), called with
// counts GL refuses, on Mesa's ES 2.0 driver through the whole chain, with
// both call logs off and on. GL reads nothing of a call it refuses and
// writes nothing: each pointer the call gets points at eight bytes that end
// at an unreadable page (the characters without a NUL, but where a negative
// length may mean a NUL-terminated text), so a read past them faults, and
// the memory must read as it did before the call, outputs included. A row
// whose call GL reads nothing of, whatever it holds, is called again with
// each pointer at the unreadable page itself, so that a read of a single
// element faults. The calls run in shards of the table, each a test of its
// own, so that ctest runs them side by side.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include <cstring>
#include <string>
#include <vector>

#include "CountSweep.h"
#include "DriverLineCapture.h"
#include "GuardedPages.h"
#include "ScenePictures.h"
#include "log/logging.h"

namespace Zorvel {
namespace TestSupport {
namespace {

using Sweep::Refusal;

constexpr int kShards = 4;
// The counts of a call refused by its enums or names: one past any limit,
// and one past the data but below the lengths GL takes of a label or a
// debug message.
constexpr long long kRefusedCounts[] = {1 << 20, 100};
// The negative counts: the nearest to zero, and the one whose product with a size
// overflows a GLsizei.
constexpr long long kNegativeCounts[] = {-1, -2147483647 - 1};
// The bytes before the unreadable page each pointer is given: eight, and
// none for the calls GL reads nothing of.
constexpr std::size_t kBytes[] = {8, 0};
constexpr unsigned kPointers = 16;

// Rows the sweep leaves out, and why: not called, called without comparing
// the memory after the call (GL writes or reads it, so neither is it called
// without memory), or called only with eight bytes of memory.
enum class Left { call, memory, noMemory };

struct LeftOut {
  const char* function;
  Refusal refusal;
  Left left;
  const char* why;
};

const LeftOut kLeftOut[] = {
    {"glDebugMessageCallbackARB", Refusal::none, Left::call,
     "its one length is that of the callback's user data, which GL never reads; no argument can be refused"},
    {"glShaderBinary", Refusal::refusedArgument, Left::call,
     "GL reads the shader names before it judges the format: Mesa's ES 2.0 driver reads them past the data "
     "and, for 2^20 of them, overflows its stack; only a negative count reads nothing"},
    {"glGetNamedStringivARB", Refusal::refusedArgument, Left::call,
     "GL reads the name by its length before it judges the pname; only a negative length reads nothing"},
    {"glGetVertexAttribfv", Refusal::refusedArgument, Left::memory,
     "Mesa's ES 2.0 driver writes 0 through params of an index or pname it refuses"},
    {"glGetVertexAttribiv", Refusal::refusedArgument, Left::memory,
     "Mesa's ES 2.0 driver writes 0 through params of an index or pname it refuses"},
    // The direct-state-access calls of EXT make the object of a name not yet
    // used, and the path calls below the paths they name: GL takes them.
    {"glNamedBufferDataEXT", Refusal::refusedName, Left::call, "GL makes the buffer and reads its data"},
    {"glNamedProgramStringEXT", Refusal::refusedName, Left::call, "GL makes the program and reads its string"},
    {"glTextureImage2DEXT", Refusal::refusedName, Left::call, "GL makes the texture and reads its image"},
    {"glGetNamedBufferParameterivEXT", Refusal::refusedName, Left::memory, "GL makes the buffer and answers"},
    {"glGetTextureLevelParameterfvEXT", Refusal::refusedName, Left::memory, "GL makes the texture and answers"},
    {"glGetTextureLevelParameterivEXT", Refusal::refusedName, Left::memory, "GL makes the texture and answers"},
    {"glPathCommandsNV", Refusal::refusedName, Left::call, "GL makes the path and reads its commands"},
    {"glPathGlyphsNV", Refusal::refusedName, Left::call, "GL makes the paths and reads the font name"},
    {"glPathGlyphRangeNV", Refusal::refusedName, Left::call, "GL makes the paths and reads the font name"},
};

const LeftOut* leftOut(const Sweep::Row& row) {
  for (const LeftOut& l : kLeftOut)
    if (row.function == std::string(l.function) && row.refusal == l.refusal) return &l;
  return nullptr;
}

// The memory the calls read and write: per pointer parameter, data, a list
// of one pointer to data of its own, and room to write, each the last bytes
// before an unreadable page. A region is filled when a call asks for it,
// and the whole page it ends is compared after the call.
class CallMemory {
 public:
  void start(std::size_t bytes, bool nulTerminated, const GLuint (&objects)[4]) {
    bytes_ = bytes;
    nulTerminated_ = nulTerminated && bytes > 0;
    objects_ = &objects;
    used_.clear();
  }

  // Every region the call asked for reads as it did; the names of those
  // that do not.
  std::vector<std::string> changed() const {
    std::vector<std::string> names;
    for (const Used& u : used_)
      if (std::memcmp(u.page, u.before.data(), u.before.size()) != 0) names.push_back(u.what);
    return names;
  }

  static CallMemory* current;

  static GLuint object(Sweep::Object kind) { return (*current->objects_)[static_cast<int>(kind)]; }
  static void* data(unsigned index) { return current->filled(current->data_[index], "data", index, true); }
  static void* output(unsigned index) { return current->filled(current->output_[index], "output", index, false); }
  static void* list(unsigned index) {
    CallMemory& m = *current;
    // A list of no bytes holds no pointer either.
    if (!m.bytes_) return m.filled(m.list_[index], "list", index, false);
    void* element = m.filled(m.listed_[index], "listed data", index, true);
    char* at = static_cast<char*>(m.filled(m.list_[index], "list", index, false));
    std::memcpy(at, &element, sizeof element);
    m.used_.back().before.assign(m.used_.back().page, m.used_.back().page + m.pageSize());
    return at;
  }

 private:
  struct Used {
    const char* page;
    std::vector<char> before;
    std::string what;
  };

  std::size_t pageSize() const { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

  void* filled(GuardedPages& pages, const char* kind, unsigned index, bool text) {
    char* page = pages.last<char>(pageSize());
    std::memset(page, 'a', pageSize());
    if (text && nulTerminated_) page[pageSize() - 1] = '\0';
    used_.push_back({page, std::vector<char>(page, page + pageSize()), std::string(kind) + " " + std::to_string(index)});
    return pages.last<char>(bytes_);
  }

  GuardedPages data_[kPointers], listed_[kPointers], list_[kPointers], output_[kPointers];
  std::vector<Used> used_;
  std::size_t bytes_ = 0;
  bool nulTerminated_ = false;
  const GLuint (*objects_)[4] = nullptr;
};

CallMemory* CallMemory::current = nullptr;

// The row being called, named on a fault: by the address sanitizer's last
// words, or by a handler of the plain build's faults on a stack of its own
// (so that a call that overflows the stack is named too).
const char* volatile currentRow = nullptr;

void sayRow() {
  const char* row = currentRow;
  if (!row) return;
  const char head[] = "count sweep: fault in the call of ";
  (void)!write(2, head, sizeof head - 1);
  (void)!write(2, row, std::strlen(row));
  (void)!write(2, "\n", 1);
}

#if defined(__SANITIZE_ADDRESS__)
void sayRowOnFaults() { __sanitizer_set_death_callback(&sayRow); }
#else
void sayRowOnSignal(int) { sayRow(); }

void sayRowOnFaults() {
  static char stack[1 << 16];
  stack_t own = {};
  own.ss_sp = stack;
  own.ss_size = sizeof stack;
  sigaltstack(&own, nullptr);
  struct sigaction action = {};
  action.sa_handler = &sayRowOnSignal;
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigaction(SIGSEGV, &action, nullptr);
  sigaction(SIGBUS, &action, nullptr);
}
#endif

// The objects of the test's context that calls of negative counts name: a
// program in use, whose uniform v has location 0, one of its shaders, a
// texture bound to GL_TEXTURE_2D and a buffer bound to GL_ARRAY_BUFFER.
void makeObjects(const SceneGL& gl, GLuint (&objects)[4]) {
  const GLuint program = usedProgram(gl, "uniform vec4 v; void main() { gl_Position = v; }\n",
                                     "void main() { gl_FragColor = vec4(1.0); }\n", {});
  GLuint shaders[2] = {};
  GLsizei count = 0;
  function(gl, &zglGetAttachedShaders, "glGetAttachedShaders")(program, 2, &count, shaders);
  GLuint texture = 0, buffer = 0;
  gl.GenTextures(1, &texture);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  const unsigned char pixel[4] = {1, 2, 3, 4};
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  gl.GenBuffers(1, &buffer);
  gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
  gl.BufferData(GL_ARRAY_BUFFER, 16, nullptr, GL_STATIC_DRAW);
  objects[static_cast<int>(Sweep::Object::program)] = program;
  objects[static_cast<int>(Sweep::Object::shader)] = shaders[0];
  objects[static_cast<int>(Sweep::Object::texture)] = texture;
  objects[static_cast<int>(Sweep::Object::buffer)] = buffer;
  for (int n = 0; n < 16 && gl.GetError() != GL_NO_ERROR; ++n) {
  }
}

bool hasApplicationLine(const std::vector<std::string>& lines, const std::string& function) {
  for (const std::string& line : lines) {
    if (line.rfind("app", 0) != 0) continue;
    const std::size_t bar = line.find("| ");
    if (bar == std::string::npos) continue;
    const std::size_t name = line.find_first_not_of(' ', bar + 1);
    if (line.compare(name, function.size() + 2, function + " (") == 0) return true;
  }
  return false;
}

const char* refusalName(Refusal r) {
  switch (r) {
    case Refusal::negativeCount:
      return "negative count";
    case Refusal::refusedArgument:
      return "refused argument";
    case Refusal::refusedName:
      return "refused name";
    case Refusal::none:
      break;
  }
  return "none";
}

// One call of a row, with one count and the call logs on or off: what it
// changed of its memory, and whether it wrote its application line.
struct Called {
  std::vector<std::string> changed;
  bool applicationLine;
};

// The objects a call made of the refused name, which GL takes as a new one
// where a call makes objects of names not yet used (the direct-state-access
// calls of EXT): deleted, so that the name is refused again by the next.
void forgetRefusedName() {
  const GLuint name = Sweep::kRefusedName;
  zglDeleteTextures(1, &name);
  zglDeleteBuffers(1, &name);
  zglDeleteFramebuffers(1, &name);
  zglDeleteRenderbuffers(1, &name);
  zglDeleteVertexArrays(1, &name);
  zglDeleteQueries(1, &name);
  zglDeleteProgramsARB(1, &name);
}

Called call(const SceneGL& gl, const Sweep::Row& row, long long count, std::size_t bytes, bool logged,
            CallMemory& memory, const GLuint (&objects)[4], LogCapture& capture, const std::string& what) {
  Logging::enableApp = logged;
  Logging::enableDriver = logged;
  capture.clear();
  memory.start(bytes, row.refusal == Refusal::negativeCount, objects);
  currentRow = what.c_str();
  row.call(Sweep::Memory{count, &CallMemory::object, &CallMemory::data, &CallMemory::list, &CallMemory::output});
  currentRow = nullptr;
  Logging::enableApp = false;
  Logging::enableDriver = false;
  const Called called{memory.changed(), hasApplicationLine(capture.messages(), row.function)};
  forgetRefusedName();
  for (int n = 0; n < 16 && gl.GetError() != GL_NO_ERROR; ++n) {
  }
  return called;
}

class CountSweepOnMesa : public ::testing::TestWithParam<int> {};

TEST_P(CountSweepOnMesa, RefusedCallsReadAndWriteNothingPastTheirData) {
  sayRowOnFaults();
  const bool app = Logging::enableApp, driver = Logging::enableDriver;
  CallMemory memory;
  CallMemory::current = &memory;
  std::size_t calls = 0;
  ASSERT_TRUE(inZorvelContext(16, [&](const SceneGL& gl) {
    GLuint objects[4] = {};
    makeObjects(gl, objects);
    LogCapture capture;
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < Sweep::rowCount; i += kShards) {
      const Sweep::Row& row = Sweep::rows[i];
      const LeftOut* left = leftOut(row);
      if (!row.call || (left && left->left == Left::call)) continue;
      const bool negative = row.refusal == Refusal::negativeCount;
      const std::vector<long long> counts = negative ? std::vector<long long>(std::begin(kNegativeCounts), std::end(kNegativeCounts))
                                                     : std::vector<long long>(std::begin(kRefusedCounts), std::end(kRefusedCounts));
      for (const std::size_t bytes : kBytes) {
        if (bytes == 0 && (!row.readsNothing || left)) continue;
        for (const bool logged : {false, true}) {
          for (const long long count : counts) {
            const std::string what = std::string(row.function) + ", " + refusalName(row.refusal) + " " +
                                     std::to_string(count) + (logged ? ", logged" : "") +
                                     (bytes ? "" : ", no memory");
            const Called c = call(gl, row, count, bytes, logged, memory, objects, capture, what);
            ++calls;
            if (!left || left->left == Left::noMemory)
              for (const std::string& region : c.changed) ADD_FAILURE() << what << ": the call changed its " << region;
            if (logged && !c.applicationLine) ADD_FAILURE() << what << ": no application line";
          }
        }
      }
    }
  })) << "no EGL ES 2.0 context on this machine";
  Logging::enableApp = app;
  Logging::enableDriver = driver;
  CallMemory::current = nullptr;
  EXPECT_GT(calls, 0u);
}

INSTANTIATE_TEST_SUITE_P(Shards, CountSweepOnMesa, ::testing::Range(0, kShards));

TEST(CountSweep, EveryRowLeftOutIsARowOfTheTableAndEveryRowWithoutACallIsLeftOut) {
  for (const LeftOut& l : kLeftOut) {
    bool found = false;
    for (std::size_t i = 0; i < Sweep::rowCount; ++i)
      found = found || (Sweep::rows[i].function == std::string(l.function) && Sweep::rows[i].refusal == l.refusal);
    EXPECT_TRUE(found) << l.function << " is no row of the table";
    EXPECT_NE(std::string(l.why), "") << l.function;
  }
  for (std::size_t i = 0; i < Sweep::rowCount; ++i) {
    if (!Sweep::rows[i].call) {
      EXPECT_NE(leftOut(Sweep::rows[i]), nullptr) << Sweep::rows[i].function << " has no call";
    }
  }
}

TEST(CountSweep, HoldsTheCountedEntryPointsOfGLAndOfTheRenderingTable) {
  std::set<std::string> functions;
  for (std::size_t i = 0; i < Sweep::rowCount; ++i) functions.insert(Sweep::rows[i].function);
  // A length of gl.xml, one of COMPSIZE, one the rendering table alone gives.
  for (const char* f : {"glDeleteTextures", "glTexImage2D", "glLabelObjectEXT", "glGetShaderInfoLog"})
    EXPECT_EQ(functions.count(f), 1u) << f;
  EXPECT_GT(functions.size(), 900u);
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
