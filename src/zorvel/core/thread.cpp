#include "core/thread.h"

#include <climits>
#include <string>

#include "core/context.h"
#include "log/logging.h"
#include "log/marker.h"

namespace Zorvel {
namespace Thread {

pthread_key_t ThreadLocal::_instanceKey;
__thread ThreadLocal* ThreadLocal::cached __attribute__((tls_model("initial-exec"))) = nullptr;
__thread ZorvelContext* contextOfThread __attribute__((tls_model("initial-exec"))) = nullptr;
__thread const EntryWalks* walksOfThread __attribute__((tls_model("initial-exec"))) = nullptr;
bool ThreadLocal::_instanceKeyCreated = false;

static pthread_once_t keyOnce = PTHREAD_ONCE_INIT;

void (*threadEnding)(ThreadLocal* record) = nullptr;

// A thread's record goes with the thread, and its context with it, as a
// release would: the registry hears of it first. Should a later destructor
// of the ending thread make a GL call, the cleared cache makes it a new
// record, and it finds no context; the key frees that record in its next
// round.
static void releaseRecord(void* record) {
  auto* ending = static_cast<ThreadLocal*>(record);
  if (ThreadLocal::cached == ending) {
    ThreadLocal::cached = nullptr;
    contextOfThread = nullptr;
    walksOfThread = nullptr;
  }
  if (threadEnding) threadEnding(ending);
  delete ending;
}

void SetCurrentContext(ZorvelContext* ctx) {
  ThreadLocal::instance();
  contextOfThread = ctx;
  walksOfThread = ctx ? ctx->entryWalks() : nullptr;
}

static void createKey() {
  ThreadLocal::_instanceKeyCreated = pthread_key_create(&ThreadLocal::_instanceKey, &releaseRecord) == 0;
}

namespace {

constexpr unsigned kMaxIndentPerSource = 128;

unsigned capped(unsigned blanks) { return blanks < kMaxIndentPerSource ? blanks : kMaxIndentPerSource; }

// A log line of the current context is indented two blanks per level of its
// paired calls and by its markers, each source by at most 128.
unsigned currentIndent() {
  ZorvelContext* context = ContextOfThread();
  if (!context) return 0;
  unsigned blanks = 0;
  for (unsigned depth : {context->beginEndDepth, context->pushMatrixDepth, context->pushAttribDepth, context->newListDepth})
    blanks += capped(2u * depth);
  if (context->marker) blanks += capped(context->marker->indent());
  return blanks;
}

void toCurrentCallback(const std::string& message) {
  ZorvelContext* context = ContextOfThread();
  if (!context || !context->logCallback) return;
  const GLsizei length = message.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<GLsizei>(message.size());
  context->logCallback(GL_LOG_INFO_ZORVEL, length, message.c_str(), context->sysCtx);
}

}  // namespace

// The log learns here how to reach the current context: before main, and
// before any thread can have one.
ThreadLocalInit::ThreadLocalInit() {
  pthread_once(&keyOnce, createKey);
  Logging::contextHooks = {&currentIndent, &toCurrentCallback};
}

ThreadLocalInit threadLocalInit;

ThreadLocal* ThreadLocal::createInstance() {
  // Another translation unit's static initialiser may ask before ours ran.
  if (!_instanceKeyCreated) pthread_once(&keyOnce, createKey);
  if (void* record = pthread_getspecific(_instanceKey)) return cached = static_cast<ThreadLocal*>(record);
  ThreadLocal* created = new ThreadLocal;
  cached = created;
  pthread_setspecific(_instanceKey, created);
  return created;
}

}  // namespace Thread
}  // namespace Zorvel
