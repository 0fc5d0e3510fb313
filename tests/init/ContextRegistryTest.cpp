// The registry of contexts behind the five exported context functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <zorvel/zorvel.h>
#include <vector>

#include "DriverLineCapture.h"
#include "EglFixture.h"
#include "FakeES2.h"
#include "HeapCount.h"
#include "WarningCapture.h"
#include "core/context.h"
#include "generated/entry_points.gen.h"
#include "init/init.h"
#include "log/config.h"
#include "log/logging.h"

namespace Zorvel {
namespace {

// Distinct handles of their own for every test: the registry is process-wide.
class ContextRegistry : public ::testing::Test {
 protected:
  void* handle(int i) { return &handles[i]; }
  void TearDown() override {
    ZorvelMakeCurrent(nullptr);
    for (int& h : handles) ZorvelDestroyContext(&h);
  }
  ZorvelContext* registered(int i) {
    auto found = sc2rc.find(handle(i));
    return found == sc2rc.end() ? nullptr : found->second;
  }
  TestSupport::ScopedFakeDriver fake;
  int handles[4] = {};
};

TEST_F(ContextRegistry, MakeCurrentInitialisesOnceAndRecordsTheThread) {
  ZorvelMakeCurrent(handle(0));
  ZorvelContext* ctx = Thread::CurrentContext();
  ASSERT_NE(ctx, nullptr);
  EXPECT_TRUE(ctx->initialized);
  EXPECT_EQ(ctx->sysCtx, handle(0));
  EXPECT_EQ(ctx->thread, Thread::Self());
  EXPECT_EQ(th2rc[Thread::Self()], ctx);
  const ContextInfo* info = ctx->contextInfo;

  ZorvelMakeCurrent(handle(0));
  EXPECT_EQ(Thread::CurrentContext(), ctx);
  EXPECT_EQ(static_cast<const ContextInfo*>(ctx->contextInfo), info);

  ZorvelMakeCurrent(nullptr);
  EXPECT_EQ(Thread::CurrentContext(), nullptr);
  EXPECT_EQ(ctx->thread, 0u);
  ASSERT_EQ(th2rc.count(Thread::Self()), 1u);
  EXPECT_EQ(th2rc[Thread::Self()], nullptr);
}

TEST_F(ContextRegistry, TwoContextsOnOneThreadAndOneContextMovingBetweenThreads) {
  ZorvelMakeCurrent(handle(0));
  ZorvelContext* first = Thread::CurrentContext();
  ZorvelMakeCurrent(handle(1));
  ZorvelContext* second = Thread::CurrentContext();
  EXPECT_EQ(first->thread, 0u);
  EXPECT_EQ(th2rc[Thread::Self()], second);

  const unsigned long self = Thread::Self();
  unsigned long other = 0, movedTo = 0;
  ZorvelContext* seenThere = nullptr;
  ZorvelContext* entryThere = nullptr;
  std::size_t entriesHere = 1;
  std::thread([&] {
    ZorvelMakeCurrent(handle(1));
    other = Thread::Self();
    seenThere = Thread::CurrentContext();
    movedTo = second->thread;
    entryThere = th2rc[other];
    entriesHere = th2rc.count(self);
  }).join();
  EXPECT_EQ(seenThere, second);
  EXPECT_EQ(movedTo, other);
  EXPECT_EQ(entriesHere, 0u);
  EXPECT_EQ(entryThere, second);
  // The other thread's end forgets it, as its release would.
  EXPECT_EQ(second->thread, 0u);
  EXPECT_EQ(th2rc.count(other), 0u);
  // This thread's own record still names the context it had.
  EXPECT_EQ(Thread::CurrentContext(), second);
}

TEST_F(ContextRegistry, SharingJoinsGroupsInOrderAndRefusesTwoInitialisedOnes) {
  ZorvelShareContext(handle(0), handle(1));
  ZorvelContext* a = registered(0);
  ZorvelContext* b = registered(1);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(&*a->shareGroup, &*b->shareGroup);
  EXPECT_EQ(*a->shareGroup, (std::list<ZorvelContext*>{a, b}));
  // Making b current first moves it to the front of the uninitialised group.
  ZorvelMakeCurrent(handle(1));
  EXPECT_EQ(a->shareGroup->front(), b);
  EXPECT_TRUE(a->groupInitialized());

  ZorvelMakeCurrent(handle(2));
  ZorvelShareContext(handle(0), handle(2));
  ZorvelContext* c = registered(2);
  EXPECT_EQ(c->shareGroup->size(), 1u);
  EXPECT_EQ(a->shareGroup->size(), 2u);
}

TEST_F(ContextRegistry, SharingWithAnInitialisedGroupAppendsBehindIt) {
  ZorvelMakeCurrent(handle(1));
  ZorvelContext* b = Thread::CurrentContext();
  ZorvelMakeCurrent(nullptr);
  ZorvelShareContext(handle(0), handle(1));
  ZorvelContext* a = registered(0);
  EXPECT_EQ(*b->shareGroup, (std::list<ZorvelContext*>{b, a}));
  ZorvelMakeCurrent(handle(0));
  EXPECT_EQ(a->shareGroup->front(), b);
}

// A context shared with itself, or two contexts shared again (before and
// after either was made current, in either order), are one group already:
// nothing is said, where sharing two contexts already made current in
// groups of their own is refused with a warning.
TEST_F(ContextRegistry, SharingContextsOfOneGroupAgainChangesNothingAndSaysNothing) {
  const std::vector<std::string> warnings = TestSupport::warningsOf([&] {
    ZorvelShareContext(handle(0), handle(0));
    ZorvelShareContext(handle(0), handle(1));
    ZorvelShareContext(handle(1), handle(0));
    ZorvelShareContext(handle(0), handle(1));
    ZorvelMakeCurrent(handle(0));
    ZorvelMakeCurrent(handle(1));
    ZorvelShareContext(handle(0), handle(1));
    ZorvelShareContext(handle(1), handle(1));
  });
  EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
  ZorvelMakeCurrent(handle(2));
  const std::vector<std::string> refused =
      TestSupport::warningsOf([&] { ZorvelShareContext(handle(0), handle(2)); });
  ASSERT_EQ(refused.size(), 1u) << "a group of its own";
  EXPECT_NE(refused[0].find("can't share initialized context groups"), std::string::npos) << refused[0];
}

TEST_F(ContextRegistry, DestroyingTheCurrentContextCleansItUpAndClearsTheThread) {
  ZorvelMakeCurrent(handle(0));
  ZorvelDestroyContext(handle(0));
  EXPECT_EQ(Thread::CurrentContext(), nullptr);
  EXPECT_EQ(registered(0), nullptr);
  TestSupport::callLog().clear();
  EXPECT_EQ(zglGetError(), 0u);  // GL calls now do nothing
  EXPECT_TRUE(TestSupport::callLog().empty());
}

// A context current on another thread is destroyed only once that thread
// lets it go, as GL destroys it; until then that thread's calls use it safely.
TEST_F(ContextRegistry, AContextCurrentOnAnotherThreadIsDestroyedWhenReleasedThere) {
  std::mutex mutex;
  std::condition_variable changed;
  int step = 0;
  auto reach = [&](int next) {
    std::lock_guard<std::mutex> lock(mutex);
    step = next;
    changed.notify_all();
  };
  auto await = [&](int wanted) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return step >= wanted; });
  };
  ZorvelContext* theirs = nullptr;
  std::vector<std::string> callsThere;
  std::thread other([&] {
    ZorvelMakeCurrent(handle(0));
    theirs = Thread::CurrentContext();
    reach(1);
    await(2);
    TestSupport::callLog().clear();
    zglClearColor(0.5f, 0.5f, 0.5f, 1.0f);  // logged with the context's indentation
    callsThere = TestSupport::callLog();
    ZorvelMakeCurrent(nullptr);
    reach(3);
  });
  await(1);
  TestSupport::LogCapture capture;
  const bool internal = Logging::enableInternal, app = Logging::enableApp;
  Logging::enableInternal = true;
  Logging::enableApp = true;
  ZorvelDestroyContext(handle(0));
  EXPECT_EQ(registered(0), nullptr);
  const std::vector<std::string> atDestroy = capture.messages();
  reach(2);
  await(3);
  other.join();
  Logging::enableInternal = internal;
  Logging::enableApp = app;

  auto has = [](const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  };
  ASSERT_NE(theirs, nullptr);
  EXPECT_TRUE(has(atDestroy, "is current on another thread: destroyed when released there"));
  EXPECT_FALSE(has(atDestroy, "ZorvelContext::~ZorvelContext"));
  EXPECT_EQ(callsThere, std::vector<std::string>{"glClearColor"});
  const std::vector<std::string> all = capture.messages();
  EXPECT_TRUE(has(all, "released by thread=: destroyed now"));
  EXPECT_TRUE(has(all, "ZorvelContext::~ZorvelContext"));
}

// ---- Threads that end with a context current ----

// Steps two threads take in turn.
class Steps {
 public:
  void reach(int next) {
    std::lock_guard<std::mutex> lock(mutex_);
    step_ = next;
    changed_.notify_all();
  }
  void await(int wanted) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return step_ >= wanted; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int step_ = 0;
};

bool logged(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// The recording fake as an ES 2.0 driver, for which a context creates its
// emulators: what a context holds is then as much as it is on Mesa.
const GLubyte* es2Strings(GLenum name) {
  return reinterpret_cast<const GLubyte*>(name == GL_VERSION ? "OpenGL ES 2.0 fake" : "fake");
}

// A thread's end lets go of the context it had current, as a release there
// would: nothing is kept of the thread by its identity or its record, which
// the C library gives to later threads again.
class ContextThreadEnd : public ContextRegistry {
 protected:
  ContextThreadEnd() { fake.es2.glGetString = &es2Strings; }
  // Runs a thread that makes the context of `sysCtx` current, draws and ends
  // without releasing it; its identity.
  static unsigned long endWithCurrent(void* sysCtx) {
    unsigned long id = 0;
    std::thread([&] {
      ZorvelMakeCurrent(sysCtx);
      zglClear(GL_COLOR_BUFFER_BIT);
      id = Thread::Self();
    }).join();
    return id;
  }
  // The context the table keeps for a thread, null for none.
  static ZorvelContext* tableEntry(unsigned long thread) {
    auto found = th2rc.find(thread);
    return found == th2rc.end() ? nullptr : found->second;
  }
  static bool tableNames(const ZorvelContext* ctx) {
    return std::any_of(th2rc.begin(), th2rc.end(), [&](const auto& entry) { return entry.second == ctx; });
  }
};

// The layer's internal lines, where a context's destruction shows, for the
// scope.
class InternalLines {
 public:
  InternalLines() : saved_(Logging::enableInternal) { Logging::enableInternal = true; }
  ~InternalLines() { Logging::enableInternal = saved_; }
  InternalLines(const InternalLines&) = delete;
  InternalLines& operator=(const InternalLines&) = delete;
  bool has(const std::string& text) const { return logged(capture_.messages(), text); }
  void clear() { capture_.clear(); }

 private:
  TestSupport::LogCapture capture_;
  bool saved_;
};

// One context for each worker thread a program draws on, one per window:
// its destroy after the thread's end frees it all. The heap's bytes come
// back, in the C library's allocator as under the sanitizers: in the window
// of contexts that grew least (the heap is the process's, and what a thread
// or the registry's tables take once lands in one window; a context kept
// grows each).
TEST_F(ContextThreadEnd, AContextWhoseThreadEndedIsFreedByItsDestroy) {
  TestSupport::setCallRecording(false);
  endWithCurrent(handle(0));  // what the first context makes once for all
  ZorvelDestroyContext(handle(0));
  const long long before = TestSupport::heapBytesInUse();
  long long held = 0;
  auto round = [&] {
    std::thread([&] {
      ZorvelMakeCurrent(handle(1));
      zglClear(GL_COLOR_BUFFER_BIT);
      if (!held) held = TestSupport::heapBytesInUse() - before;
    }).join();
    ZorvelDestroyContext(handle(1));
    EXPECT_EQ(registered(1), nullptr);
  };
  const TestSupport::HeapGrowth growth = TestSupport::heapGrowthByWindow(4, 2, round);
  TestSupport::setCallRecording(true);
  ASSERT_GT(held, 64 * 1024) << "a context with its emulators";
  EXPECT_LT(growth.least(), held / 4) << growth << "; a context holds " << held << " bytes";
}

// A destroy while another thread has the context current waits for that
// thread; its end is its release. The context is freed then, leaving its
// objects in the driver to it: no thread has it current to delete them.
TEST_F(ContextThreadEnd, AContextDestroyedWhileCurrentOnAThreadIsFreedWhenThatThreadEnds) {
  Steps steps;
  unsigned long ended = 0;
  std::thread worker([&] {
    ZorvelMakeCurrent(handle(0));
    zglClear(GL_COLOR_BUFFER_BIT);
    ended = Thread::Self();
    steps.reach(1);
    steps.await(2);
  });
  steps.await(1);
  InternalLines lines;
  ZorvelDestroyContext(handle(0));
  EXPECT_TRUE(lines.has("is current on another thread: destroyed when released there"));
  EXPECT_FALSE(lines.has("ZorvelContext::~ZorvelContext"));
  lines.clear();
  TestSupport::callLog().clear();
  steps.reach(2);
  worker.join();
  EXPECT_TRUE(lines.has("its last thread ended: destroyed now"));
  EXPECT_TRUE(lines.has("ZorvelContext::~ZorvelContext"));
  EXPECT_TRUE(TestSupport::callLog().empty()) << TestSupport::callLog().front();
  EXPECT_EQ(th2rc.count(ended), 0u);
}

// A thread started after one ended is mostly given its identity, and often
// its record's address: it must meet nothing of the ended thread's context,
// which is current nowhere from the end on, and freed by its destroy at once.
TEST_F(ContextThreadEnd, ALaterThreadMeetsNothingOfAnEndedThreadsContext) {
  ZorvelMakeCurrent(handle(2));
  ZorvelContext* mine = Thread::CurrentContext();
  const unsigned long ended = endWithCurrent(handle(0));
  ZorvelContext* dead = registered(0);
  ASSERT_NE(dead, nullptr);
  EXPECT_EQ(dead->thread, 0u) << "the ended thread's identity is not kept";
  EXPECT_EQ(th2rc.count(ended), 0u);
  EXPECT_FALSE(tableNames(dead));

  Steps steps;
  unsigned long later = 0;
  ZorvelContext* theirs = nullptr;
  std::thread worker([&] {
    ZorvelMakeCurrent(handle(1));
    theirs = Thread::CurrentContext();
    later = Thread::Self();
    steps.reach(1);
    steps.await(2);
    ZorvelMakeCurrent(nullptr);
  });
  steps.await(1);
  SCOPED_TRACE(later == ended ? "the later thread has the ended one's identity" : "the later thread has a new identity");
  InternalLines lines;
  ZorvelDestroyContext(handle(0));
  EXPECT_FALSE(lines.has("destroyed when released there"));
  EXPECT_TRUE(lines.has("ZorvelContext::~ZorvelContext"));
  EXPECT_EQ(registered(0), nullptr);
  EXPECT_FALSE(tableNames(dead));
  ASSERT_NE(theirs, nullptr);
  EXPECT_EQ(theirs->thread, later);
  EXPECT_EQ(tableEntry(later), theirs);
  EXPECT_EQ(tableEntry(Thread::Self()), mine);
  steps.reach(2);
  worker.join();
  EXPECT_EQ(th2rc.count(later), 0u);
  EXPECT_EQ(theirs->thread, 0u);
  lines.clear();
  ZorvelDestroyContext(handle(1));
  EXPECT_TRUE(lines.has("ZorvelContext::~ZorvelContext"));
  EXPECT_EQ(Thread::CurrentContext(), mine);
}

TEST_F(ContextRegistry, DestroyingTheInitialisedFrontLeavesTheGroupUninitialised) {
  ZorvelShareContext(handle(0), handle(1));
  ZorvelMakeCurrent(handle(0));
  ZorvelMakeCurrent(nullptr);
  ZorvelContext* b = registered(1);
  ZorvelDestroyContext(handle(0));
  EXPECT_FALSE(b->groupInitialized());
}

TEST_F(ContextRegistry, ErrorCallbackIsStoredInTheCurrentContext) {
  auto callback = [](GLenum) {};
  ZorvelMakeCurrent(nullptr);
  EXPECT_EQ(ZorvelSetErrorCallback(callback), nullptr);
  ZorvelMakeCurrent(handle(0));
  EXPECT_EQ(ZorvelSetErrorCallback(callback), static_cast<ZorvelErrorCallback>(callback));
  EXPECT_EQ(Thread::CurrentContext()->err.callback, static_cast<ZorvelErrorCallback>(callback));
}

TEST_F(ContextRegistry, DiagnosticsCountAndListContexts) {
  unsigned before = Init::getNumContexts();
  ZorvelMakeCurrent(handle(0));
  EXPECT_EQ(Init::getNumContexts(), before + 1);
  bool found = false;
  for (unsigned i = 0; i < Init::getNumContexts(); ++i) found |= Init::getContextByIndex(i) == registered(0);
  EXPECT_TRUE(found);
  EXPECT_EQ(Init::getContextByIndex(Init::getNumContexts()), nullptr);
  std::string html;
  Init::getContextListingHTML(html);
  EXPECT_NE(html.find("<b>Vendor     </b>: "), std::string::npos);
  std::string twice = html;
  Init::getContextListingHTML(twice);
  EXPECT_EQ(twice, html + html);
}

// The listing shows the attribute-stack emulator's groups, each titled by
// its bit, in the order of the bits' names, as the calls that recreate them:
// a value the application changed appears in its group.
TEST_F(ContextRegistry, TheListingShowsTheAttributeGroupsWithTheApplicationsValues) {
  ZorvelMakeCurrent(handle(0));
  ASSERT_TRUE(registered(0)->emuPpa) << "the attribute stack is always created";
  zglLineWidth(3.5f);
  std::string html;
  Init::getContextListingHTML(html);
  const char* const titles[] = {
      "GL_ACCUM_BUFFER_BIT", "GL_COLOR_BUFFER_BIT",   "GL_DEPTH_BIT",     "GL_ENABLE_BIT",  "GL_EVAL_BIT",
      "GL_FOG_BIT",          "GL_HINT_BIT",           "GL_LIGHTING_BIT",  "GL_LINE_BIT",    "GL_LIST_BIT",
      "GL_MULTISAMPLE_BIT",  "GL_PIXEL_MODE_BIT",     "GL_POINT_BIT",     "GL_POLYGON_BIT", "GL_POLYGON_STIPPLE_BIT",
      "GL_SCISSOR_BIT",      "GL_STENCIL_BUFFER_BIT", "GL_TRANSFORM_BIT", "GL_VIEWPORT_BIT"};
  std::size_t at = html.find("<b>Extensions </b>: ");
  ASSERT_NE(at, std::string::npos);
  for (const char* title : titles) {
    const std::size_t next = html.find(std::string("<b>") + title + "</b><br/>", at);
    ASSERT_NE(next, std::string::npos) << title << " missing or out of order";
    at = next;
  }
  const std::size_t line = html.find("<b>GL_LINE_BIT</b><br/>glLineWidth(3.5);<br/>\n");
  EXPECT_NE(line, std::string::npos) << "the changed width opens its group";
  EXPECT_LT(line, html.find("<b>GL_LIST_BIT</b>"));
  EXPECT_EQ(html.substr(html.size() - 12), "<br/>\n<br/>\n") << "the last group, then one more break";
}

TEST_F(ContextRegistry, WithoutTheAttributeStackTheListingShowsNoGroups) {
  const bool saved = Config::enableEmuPpa;
  Config::enableEmuPpa = false;
  ZorvelMakeCurrent(handle(0));
  Config::enableEmuPpa = saved;
  ASSERT_FALSE(registered(0)->emuPpa);
  std::string html;
  Init::getContextListingHTML(html);
  EXPECT_NE(html.find("<b>Vendor     </b>: "), std::string::npos);
  EXPECT_EQ(html.find("_BIT</b>"), std::string::npos);
}

// ---- Calls after the driver is withdrawn ----

// One call of each kind an application may still make after
// ZorvelUnpublishES2, the order zorvel.h calls a misuse: immediate mode,
// client arrays, textures converted row by row, buffers, shaders, the
// attribute stacks, queries.
struct LateCall {
  const char* name;
  void (*issue)();
};

const LateCall kLateCalls[] = {
    {"clear", [] {
       zglClearColor(0.2f, 0.3f, 0.4f, 1.0f);
       zglClear(GL_COLOR_BUFFER_BIT);
     }},
    {"immediate mode", [] {
       zglBegin(GL_TRIANGLES);
       zglColor3f(1, 0, 0);
       zglVertex2f(-1, -1);
       zglVertex2f(1, -1);
       zglVertex2f(0, 1);
       zglEnd();
     }},
    {"client arrays", [] {
       static const GLfloat corners[] = {-1, -1, 1, -1, 0, 1};
       zglEnableClientState(GL_VERTEX_ARRAY);
       zglVertexPointer(2, GL_FLOAT, 0, corners);
       zglDrawArrays(GL_TRIANGLES, 0, 3);
       zglDisableClientState(GL_VERTEX_ARRAY);
     }},
    {"a converted texture", [] {
       static const GLubyte bgr[2 * 2 * 3] = {};
       GLuint texture = 0;
       zglGenTextures(1, &texture);
       zglBindTexture(GL_TEXTURE_2D, texture);
       zglPixelStorei(GL_UNPACK_ALIGNMENT, 1);
       zglTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_BGR, GL_UNSIGNED_BYTE, bgr);
       zglDeleteTextures(1, &texture);
     }},
    {"a buffer", [] {
       static const GLubyte data[16] = {};
       GLuint buffer = 0;
       zglGenBuffers(1, &buffer);
       zglBindBuffer(GL_ARRAY_BUFFER, buffer);
       zglBufferData(GL_ARRAY_BUFFER, sizeof data, data, GL_STATIC_DRAW);
       zglDeleteBuffers(1, &buffer);
     }},
    {"a shader", [] {
       const GLchar* text = "void main() { gl_Position = gl_Vertex; }";
       const GLuint shader = zglCreateShader(GL_VERTEX_SHADER);
       zglShaderSource(shader, 1, &text, nullptr);
       zglCompileShader(shader);
       zglDeleteShader(shader);
     }},
    {"the attribute stacks", [] {
       zglPushAttrib(GL_ALL_ATTRIB_BITS);
       zglPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
       zglEnable(GL_LIGHTING);
       zglPopClientAttrib();
       zglPopAttrib();
     }},
    {"queries", [] {
       GLint viewport[4] = {};
       zglGetIntegerv(GL_VIEWPORT, viewport);
       zglGetString(GL_VERSION);
       zglIsEnabled(GL_TEXTURE_2D);
       zglGetError();
       zglFinish();
     }},
};

void issueLateCalls() {
  for (const LateCall& call : kLateCalls) {
    SCOPED_TRACE(call.name);
    call.issue();
  }
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The driver lines and the warnings of a destroy of the context of `sysCtx`.
struct DestroyLines {
  std::vector<std::string> driver, warnings;
};
DestroyLines destroyed(void* sysCtx) {
  TestSupport::LogCapture capture;
  const bool driverWasOn = Logging::enableDriver, warningWasOn = Logging::enableWarning, once = Logging::once;
  Logging::enableDriver = true;
  Logging::enableWarning = true;
  Logging::once = false;
  ZorvelDestroyContext(sysCtx);
  Logging::enableDriver = driverWasOn;
  Logging::enableWarning = warningWasOn;
  Logging::once = once;
  DestroyLines lines;
  for (const std::string& m : capture.messages()) {
    if (startsWith(m, "driver   | ")) lines.driver.push_back(m);
    if (startsWith(m, "warning  | ")) lines.warnings.push_back(m);
  }
  return lines;
}

const char* const kLeftToTheDriver =
    "warning  | ZorvelDestroyContext after ZorvelUnpublishES2: the context's objects in the driver are left to it, "
    "only Zorvel's own memory is freed.\n";

// Calls after the withdrawal reach no driver and crash nothing; destroying
// the context then frees it without a driver call and with one warning, and
// a context made current afterwards is refused, as before a driver is
// published.
TEST_F(ContextRegistry, AfterTheDriverIsWithdrawnCallsDoNothingAndADestroyCallsNoDriver) {
  ZorvelMakeCurrent(handle(0));
  ASSERT_NE(Thread::CurrentContext(), nullptr);
  ZorvelUnpublishES2();
  TestSupport::callLog().clear();
  issueLateCalls();
  EXPECT_TRUE(TestSupport::callLog().empty()) << TestSupport::callLog().front();

  const DestroyLines lines = destroyed(handle(0));
  EXPECT_EQ(registered(0), nullptr);
  EXPECT_EQ(Thread::CurrentContext(), nullptr);
  EXPECT_TRUE(lines.driver.empty()) << lines.driver.front();
  EXPECT_EQ(lines.warnings, std::vector<std::string>{kLeftToTheDriver});

  ZorvelMakeCurrent(handle(1));
  EXPECT_EQ(Thread::CurrentContext(), nullptr);
  EXPECT_EQ(registered(1), nullptr);
  EXPECT_TRUE(TestSupport::callLog().empty());
}

// The same on Mesa, where every emulator has made objects in the driver that
// a destroy would delete while the driver is published.
class ContextRegistryOnMesa : public TestSupport::EglTest {};

TEST_F(ContextRegistryOnMesa, AfterTheDriverIsWithdrawnCallsDoNothingAndADestroyCallsNoDriver) {
  ZorvelMakeCurrent(target.context);
  issueLateCalls();
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
  const DestroyLines published = destroyed(target.context);
  EXPECT_FALSE(published.driver.empty()) << "a destroy deletes the context's objects in the driver";
  EXPECT_TRUE(published.warnings.empty());

  ZorvelMakeCurrent(target.context);
  ASSERT_NE(Thread::CurrentContext(), nullptr);
  issueLateCalls();
  ZorvelUnpublishES2();
  issueLateCalls();
  const DestroyLines withdrawn = destroyed(target.context);
  EXPECT_EQ(Thread::CurrentContext(), nullptr);
  EXPECT_TRUE(withdrawn.driver.empty()) << withdrawn.driver.front();
  EXPECT_EQ(withdrawn.warnings, std::vector<std::string>{kLeftToTheDriver});
}

}  // namespace
}  // namespace Zorvel
