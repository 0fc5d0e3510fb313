#include "init/init.h"

#include <cstdlib>
#include <list>
#include <mutex>
#include <set>
#include <vector>

#include <boost/print/core.hpp>

#include "emu/ppa/ppa.h"
#include "info/context_info.h"
#include "info/emu_info.h"
#include "info/token.h"
#include "log/config.h"
#include "log/json.h"
#include "log/logging.h"
#include "util/system.h"
#include "ZorvelES2Library.h"

namespace Zorvel {

Init* _init = nullptr;
std::map<void*, ZorvelContext*> sc2rc;
std::map<unsigned long, ZorvelContext*> th2rc;
Thread::Mutex* sc2rcMutex = nullptr;
Thread::Mutex* th2rcMutex = nullptr;

namespace {

void logWarning(const char* file, int line, const std::string& text) {
  if (Logging::enableWarning) Logging::Output(Logging::warning, file, line, "warning ", " | ", nullptr, text);
}

void logInternal(const char* file, int line, const char* name, const std::string& text) {
  Logging::Output(Logging::internal, file, line, "internal", " | ", name, text);
}

// A thread identity or a pointer in an internal line: left out, with the
// words around it kept, while its switch is off.
std::string threadText() {
  return Logging::thread ? boost::print::print_string(boost::print::hex(Thread::threadId())) : std::string();
}
std::string pointerText(const void* p) {
  return Logging::pointers ? boost::print::print_string(p) : std::string();
}

// The threads (by their records) whose current context each context is, and
// the destroyed contexts that some thread still has current: GL destroys a
// context current on another thread only when it is released there. Both
// under th2rcMutex; neither ever reads a context through its key alone.
std::map<ZorvelContext*, std::set<Thread::ThreadLocal*>>& currentOn() {
  static auto* threads = new std::map<ZorvelContext*, std::set<Thread::ThreadLocal*>>;
  return *threads;
}
std::set<ZorvelContext*>& destroyedWhenReleased() {
  static auto* contexts = new std::set<ZorvelContext*>;
  return *contexts;
}

// What keeps a context from being made on the published driver interface:
// none published, or one without every function of the ES 2.0 set (the
// layer calls them without looking). Empty when nothing does.
std::string driverFault() {
  if (!Platform::driverPublished())
    return "no driver interface is published: ZorvelLoadES2 (or Zorvel::Platform::publishES2) must come first";
  const std::string lacked = Platform::lackedFunctions(*Platform::IOGLES2);
  if (!lacked.empty()) return "the published driver interface lacks " + lacked;
  return std::string();
}

// What keeps the layer from driving a driver context of the kind its
// version text names: OpenGL ES 1 (EGL's default client version) and
// desktop OpenGL (an application's own EGL_OPENGL_API context, whose text
// begins with its version number) lack what the layer's calls need, and
// would fail call by call. A text that names no kind (empty, as a driver
// that tells nothing of itself answers) is taken. Empty when the kind is
// ES 2.0 or later.
std::string driverKindFault(const std::string& version) {
  const DriverVersion driver = readDriverVersion(version);
  if (driver.es2 || (!driver.es1 && driver.glMajor <= 0)) return std::string();
  if (driver.es1)
    return "the current EGL context is OpenGL ES 1 (GL_VERSION \"" + version +
           "\"): Zorvel needs OpenGL ES 2.0, EGL_CONTEXT_CLIENT_VERSION 2 among eglCreateContext's attributes";
  return "the current EGL context is desktop OpenGL (GL_VERSION \"" + version +
         "\"): Zorvel needs OpenGL ES 2.0, eglBindAPI(EGL_OPENGL_ES_API) and EGL_CONTEXT_CLIENT_VERSION 2 before "
         "eglCreateContext";
}

// What keeps the calling thread's driver calls from reaching the context:
// no EGL context current on the thread, where Mesa answers every glGetString
// with null (a context made then would keep an empty description for good;
// one made before would change its records while its driver calls go
// nowhere), which is also how a context current on another thread shows, as
// EGL makes a context current on one thread at a time; or, for a context not
// made yet, one of a kind the layer cannot drive. Empty when the driver can
// be described and driven.
std::string driverContextFault(bool made) {
  const GLubyte* version = Platform::IOGLES2->glGetString(GL_VERSION);
  if (!version)
    return "no EGL context is current on this thread (the driver answers no GL_VERSION): eglMakeCurrent must come "
           "first";
  return made ? std::string() : driverKindFault(reinterpret_cast<const char*>(version));
}

// What keeps the application from making the handle's context current: an
// EGL context other than the handle current on the calling thread, into
// which the context would draw. Empty where the handle's or none is.
std::string otherContextFault(const void* current, const void* sysCtx) {
  if (!current || current == sysCtx) return std::string();
  return "another EGL context is current on this thread (eglGetCurrentContext() names another): eglMakeCurrent of "
         "this one must come first";
}

// Whether the handle's context is made and described already: making it
// current again asks the driver nothing.
bool initializedContext(void* sysCtx) {
  Thread::ScopedLock lock(sc2rcMutex);
  auto found = sc2rc.find(sysCtx);
  return found != sc2rc.end() && found->second->initialized;
}

bool currentOnAThread(ZorvelContext* ctx) {
  auto found = currentOn().find(ctx);
  return found != currentOn().end() && !found->second.empty();
}

// A context destroyed after the application withdrew its driver cannot
// delete what it made there: the driver's objects are left to the driver
// (they go with its context), and deleting the context frees the layer's own.
void cleanUpOrLeave(ZorvelContext* ctx) {
  if (Platform::driverPublished()) return ctx->Cleanup();
  logWarning(ZORVEL_HERE,
             "ZorvelDestroyContext after ZorvelUnpublishES2: the context's objects in the driver are left to it, "
             "only Zorvel's own memory is freed.");
}

void deleteContext(ZorvelContext* ctx) {
  currentOn().erase(ctx);
  destroyedWhenReleased().erase(ctx);
  delete ctx;
}

// The calling thread ends, its current context already cleared: the registry
// forgets it as a release of its context would, since a later thread may get
// its identity and its record's address. A destroyed context it was the last
// to have current is freed now, its objects in the driver left to the driver:
// the clean-up's GL calls would need a thread with the context current, and
// none is left. Nothing is kept before the layer starts or after it ends.
void forgetThread(Thread::ThreadLocal* record) {
  if (!Init::isInitialized()) return;
  const unsigned long self = Thread::Self();
  Thread::ScopedLock lock(th2rcMutex);
  auto entry = th2rc.find(self);
  if (entry != th2rc.end()) {
    if (entry->second && entry->second->thread == self) entry->second->thread = 0;
    th2rc.erase(entry);
  }
  std::vector<ZorvelContext*> released;
  for (auto users = currentOn().begin(); users != currentOn().end();) {
    if (users->second.erase(record) && users->second.empty()) {
      released.push_back(users->first);
      users = currentOn().erase(users);
    } else {
      ++users;
    }
  }
  for (ZorvelContext* ctx : released) {
    if (!destroyedWhenReleased().count(ctx)) continue;
    if (Logging::enableInternal)
      logInternal(ZORVEL_HERE, "Init::destroyContext",
                  boost::print::print_string("context=", pointerText(ctx),
                                             " its last thread ended: destroyed now, its objects in the driver left to it"));
    deleteContext(ctx);
  }
}

// The core tells of each thread's end; the hook is set before main, before
// any thread can end.
struct ThreadEndListener {
  ThreadEndListener() { Thread::threadEnding = &forgetThread; }
} threadEndListener;

}  // namespace

Init::Init() {
  // Whatever the exit handler uses is built before the handler is registered:
  // the C library destroys an object with static storage that was built after
  // the registration before it runs the handler.
  Json::prepare();
  std::atexit(&Init::atExit);
  // Reads ZORVEL_CONFIG_FILE and applies that file before logging starts, so
  // that the environment, read next, overrides it; its warnings wait for the log.
  Logging::keepStartUpMessages();
  Config::readConfigFile();
  Logging::Init();
  Config::Init();
  if (Config::enableThreadLocking) {
    sc2rcMutex = new Thread::Mutex(Thread::MutexRecursive);
    th2rcMutex = new Thread::Mutex(Thread::MutexRecursive);
    Logging::createLocks();
  }
}

Init::~Init() {
  Config::writeConfigFile();
  Logging::Cleanup();
  delete sc2rcMutex;
  delete th2rcMutex;
  sc2rcMutex = nullptr;
  th2rcMutex = nullptr;
}

void Init::init() {
  // Exactly once, also when two threads make their first call together: the
  // second waits until the first has finished building the singleton.
  static std::once_flag once;
  std::call_once(once, [] { _init = new Init; });
}

bool Init::isInitialized() { return _init != nullptr; }

void Init::atExit() {
  if (!_init) return;
  delete _init;
  _init = nullptr;
}

void Init::makeCurrent(void* sysCtx, Caller caller) {
  if (Logging::enableInternal)
    logInternal(ZORVEL_HERE, "Init::makeCurrent",
                boost::print::print_string("thread=", threadText(), " sysCtx=", pointerText(sysCtx)));
  if (!sysCtx) {
    setContext(nullptr);
    setContextTLS(nullptr);
    return;
  }
  const bool judged = caller == Caller::application;
  const bool made = initializedContext(sysCtx);
  const void* const current = judged ? Platform::currentEGLContext() : nullptr;
  // A context made before whose own EGL context EGL names current here is
  // reached by the thread's driver calls: the driver need not be asked.
  const bool reached = made && (!judged || current == sysCtx);
  std::string fault = driverFault();
  if (fault.empty() && judged) fault = otherContextFault(current, sysCtx);
  if (fault.empty() && !reached) fault = driverContextFault(made);
  if (!fault.empty()) {
    // Refused before a context is made: a context would call the driver
    // through the interface while it initialises, and keep what it found. A
    // context made before is left as it is, current nowhere here.
    if (Logging::enableError)
      Logging::Output(Logging::error, ZORVEL_HERE, "error   ", " | ", "ZorvelMakeCurrent",
                      boost::print::print_string("refused: ", fault, "; no context is current"));
    setContext(nullptr);
    return;
  }
  ZorvelContext* ctx = getContext(sysCtx);
  if (!ctx->initialized) {
    if (!ctx->groupInitialized()) {
      ctx->shareGroup->remove(ctx);
      ctx->shareGroup->push_front(ctx);
    }
    setContextTLS(ctx);
    ctx->Init();
  }
  setContext(ctx);
}

ZorvelContext* Init::getContext(void* sysCtx) {
  Thread::ScopedLock lock(sc2rcMutex);
  auto found = sc2rc.find(sysCtx);
  if (found != sc2rc.end()) {
    if (Logging::enableInternal)
      logInternal(ZORVEL_HERE, "Init::context", boost::print::print_string("lookup for sysCtx=", pointerText(sysCtx)));
    return found->second;
  }
  if (Logging::enableInternal)
    logInternal(ZORVEL_HERE, "Init::context", boost::print::print_string("factory for sysCtx=", pointerText(sysCtx)));
  ZorvelContext* ctx = new ZorvelContext;
  sc2rc[sysCtx] = ctx;
  ctx->sysCtx = sysCtx;
  return ctx;
}

void Init::setContext(ZorvelContext* ctx) {
  const unsigned long self = Thread::Self();
  if (Logging::enableInternal) {
    const char* version = ctx && ctx->contextInfo ? ctx->contextInfo->version.c_str() : "";
    logInternal(ZORVEL_HERE, "Init::setContext",
                boost::print::print_string("thread=", threadText(), " context=", pointerText(ctx), " ", version));
  }
  Thread::ScopedLock lock(th2rcMutex);
  auto entry = th2rc.find(self);
  if (entry == th2rc.end()) {
    th2rc[self] = ctx;
  } else if (entry->second != ctx) {
    if (entry->second) entry->second->thread = 0;
    entry->second = ctx;
  }
  if (ctx && ctx->thread != self) {
    // The context moves here; the former thread's own record still names it.
    if (ctx->thread) th2rc.erase(ctx->thread);
    ctx->thread = self;
  }
  setContextTLS(ctx);
}

void Init::setContextTLS(ZorvelContext* ctx) {
  if (Logging::enableInternal)
    logInternal(ZORVEL_HERE, "Init::setContextTLS",
                boost::print::print_string("thread=", threadText(), " context=", pointerText(ctx)));
  Thread::ThreadLocal* record = Thread::ThreadLocal::instance();
  Thread::ScopedLock lock(th2rcMutex);
  ZorvelContext* previous = Thread::ContextOfThread();
  Thread::SetCurrentContext(ctx);
  if (previous == ctx) return;
  if (ctx) currentOn()[ctx].insert(record);
  if (!previous) return;
  auto released = currentOn().find(previous);
  if (released != currentOn().end()) {
    released->second.erase(record);
    if (released->second.empty()) currentOn().erase(released);
  }
  // The last thread that had a destroyed context current let it go.
  if (destroyedWhenReleased().count(previous) && !currentOnAThread(previous)) {
    if (Logging::enableInternal)
      logInternal(ZORVEL_HERE, "Init::destroyContext",
                  boost::print::print_string("context=", pointerText(previous), " released by thread=", threadText(),
                                             ": destroyed now"));
    deleteContext(previous);
  }
}

void Init::destroyContext(void* sysCtx) {
  if (!_init || !sysCtx) return;
  ZorvelContext* ctx = getContext(sysCtx);
  Thread::ScopedLock threads(th2rcMutex);
  Thread::ScopedLock contexts(sc2rcMutex);
  if (ctx->thread) th2rc.erase(ctx->thread);
  sc2rc.erase(sysCtx);
  if (Thread::CurrentContext() == ctx) {
    // The emulators' clean-up issues GL calls through the context, which only
    // this thread may do, and only while no other thread uses it.
    const std::set<Thread::ThreadLocal*> here = {Thread::ThreadLocal::instance()};
    auto users = currentOn().find(ctx);
    if (users == currentOn().end() || users->second == here || users->second.empty()) cleanUpOrLeave(ctx);
    setContextTLS(nullptr);
  }
  if (currentOnAThread(ctx)) {
    // Another thread still has it current: it lives until that thread
    // makes another context or none current.
    destroyedWhenReleased().insert(ctx);
    if (Logging::enableInternal)
      logInternal(ZORVEL_HERE, "Init::destroyContext",
                  boost::print::print_string("context=", pointerText(ctx),
                                             " is current on another thread: destroyed when released there"));
    return;
  }
  deleteContext(ctx);
}

void Init::shareContext(void* a, void* b) {
  ZorvelContext* first = getContext(a);
  ZorvelContext* second = getContext(b);
  // Already one group (a context with itself among them): nothing to join,
  // and appending the group to itself would list its members twice.
  if (&*first->shareGroup == &*second->shareGroup) return;
  if (first->groupInitialized() && second->groupInitialized()) {
    logWarning(ZORVEL_HERE, std::string("Zorvel can't share initialized context groups: ") + kShareRule + ".");
    return;
  }
  if (second->groupInitialized()) std::swap(first, second);
  std::list<ZorvelContext*> joining = *second->shareGroup;
  for (ZorvelContext* member : joining) {
    first->shareGroup.push_back(member);
    member->shareGroup = first->shareGroup;
  }
}

ZorvelErrorCallback Init::setErrorCallback(ZorvelErrorCallback callback) {
  ZorvelContext* ctx = Thread::CurrentContext();
  if (!ctx) return nullptr;
  ctx->err.callback = callback;
  return ctx->err.callback;
}

void Init::configure(const char* json) {
  if (!Json::Parser::parseString(json)) logWarning(ZORVEL_HERE, "Failed to parse configuration from ZorvelConfigure call.");
}

void Init::checkForGLErrors(ZorvelContext* ctx) {
  GLenum error = ctx->dispatcher.driver.get<Slot::glGetError>()();
  if (error && Logging::enableError)
    Logging::Output(Logging::error, ZORVEL_HERE, "error   ", " | ", nullptr,
                    boost::print::print_string("GL error = ", Token::toString(error)));
}

unsigned Init::getNumContexts() {
  Thread::ScopedLock lock(sc2rcMutex);
  return static_cast<unsigned>(sc2rc.size());
}

ZorvelContext* Init::getContextByIndex(unsigned index) {
  Thread::ScopedLock lock(sc2rcMutex);
  if (index >= sc2rc.size()) return nullptr;
  auto it = sc2rc.begin();
  std::advance(it, index);
  return it->second;
}

namespace {

// The attribute groups the attribute-stack emulator keeps, in the order of
// the GL_*_BIT names, each as the GL calls that recreate it.
std::string attributeGroupsHTML(const Emu::Ppa& ppa) {
  static const char* const kBreak = "<br/>\n";
  const struct {
    const char* title;
    std::string text;
  } groups[] = {
      {"<b>GL_ACCUM_BUFFER_BIT</b><br/>", ppa.accumBuffer.toString(kBreak)},
      {"<b>GL_COLOR_BUFFER_BIT</b><br/>", ppa.colorBuffer.toString(kBreak)},
      {"<b>GL_DEPTH_BIT</b><br/>", ppa.depth.toString(kBreak)},
      {"<b>GL_ENABLE_BIT</b><br/>", ppa.enable.toString(kBreak)},
      {"<b>GL_EVAL_BIT</b><br/>", ppa.eval.toString(kBreak)},
      {"<b>GL_FOG_BIT</b><br/>", ppa.fog.toString(kBreak)},
      {"<b>GL_HINT_BIT</b><br/>", ppa.hint.toString(kBreak)},
      {"<b>GL_LIGHTING_BIT</b><br/>", ppa.lighting.toString(kBreak)},
      {"<b>GL_LINE_BIT</b><br/>", ppa.line.toString(kBreak)},
      {"<b>GL_LIST_BIT</b><br/>", ppa.list.toString(kBreak)},
      {"<b>GL_MULTISAMPLE_BIT</b><br/>", ppa.multisample.toString(kBreak)},
      {"<b>GL_PIXEL_MODE_BIT</b><br/>", ppa.pixelMode.toString(kBreak)},
      {"<b>GL_POINT_BIT</b><br/>", ppa.point.toString(kBreak)},
      {"<b>GL_POLYGON_BIT</b><br/>", ppa.polygon.toString(kBreak)},
      {"<b>GL_POLYGON_STIPPLE_BIT</b><br/>", ppa.polygonStipple.toString(kBreak)},
      {"<b>GL_SCISSOR_BIT</b><br/>", ppa.scissor.toString(kBreak)},
      {"<b>GL_STENCIL_BUFFER_BIT</b><br/>", ppa.stencil.toString(kBreak)},
      {"<b>GL_TRANSFORM_BIT</b><br/>", ppa.transform.toString(kBreak)},
      {"<b>GL_VIEWPORT_BIT</b><br/>", ppa.viewport.toString(kBreak)},
  };
  std::string html;
  for (const auto& group : groups) html += boost::print::print_string(group.title, group.text, kBreak);
  html += kBreak;
  return html;
}

}  // namespace

void Init::getContextListingHTML(std::string& out) {
  Thread::ScopedLock lock(sc2rcMutex);
  for (const auto& entry : sc2rc) {
    ZorvelContext* ctx = entry.second;
    out += boost::print::print_string("ctx = ", static_cast<const void*>(ctx), "<br/>\n<br/>\n");
    if (ctx->contextInfo && ctx->emuInfo) {
      out += boost::print::print_string("<b>Vendor     </b>: ", ctx->emuInfo->vendor, "<br/>\n",
                                        "<b>Renderer   </b>: ", ctx->emuInfo->renderer, "<br/>\n",
                                        "<b>Version    </b>: ", ctx->emuInfo->version, "<br/>\n",
                                        "<b>Extensions </b>: ", ctx->emuInfo->extensions, "<br/>\n<br/>\n");
    }
    if (ctx->emuPpa) out += attributeGroupsHTML(*ctx->emuPpa);
  }
}

}  // namespace Zorvel

using Zorvel::Init;

namespace {
void logContextCall(const char* name, const std::string& arguments) {
  Zorvel::Logging::Output(Zorvel::Logging::app, ZORVEL_HERE, "app     ", " | ", name, arguments);
}
}  // namespace

extern "C" __attribute__((visibility("default"))) ZorvelErrorCallback ZorvelSetErrorCallback(ZorvelErrorCallback callback) {
  Init::init();
  if (Zorvel::Logging::enableApp)
    logContextCall("ZorvelSetErrorCallback",
                   boost::print::print_string("(", reinterpret_cast<const void*>(callback), ")"));
  return Init::setErrorCallback(callback);
}

extern "C" __attribute__((visibility("default"))) void ZorvelConfigure(const char* json) {
  Init::init();
  if (Zorvel::Logging::enableApp)
    logContextCall("ZorvelConfigure", boost::print::print_string("(", boost::print::quote(json), ")"));
  Init::configure(json);
}

extern "C" __attribute__((visibility("default"))) void ZorvelShareContext(void* a, void* b) {
  Init::init();
  if (Zorvel::Logging::enableApp) logContextCall("ZorvelShareContext", boost::print::print_string("(", a, ",", b, ")"));
  Init::shareContext(a, b);
}

extern "C" __attribute__((visibility("default"))) void ZorvelMakeCurrent(void* sysCtx) {
  Init::init();
  if (Zorvel::Logging::enableApp) logContextCall("ZorvelMakeCurrent", boost::print::print_string("(", sysCtx, ")"));
  Init::makeCurrent(sysCtx, Init::Caller::application);
}

extern "C" __attribute__((visibility("default"))) void ZorvelDestroyContext(void* sysCtx) {
  Init::init();
  if (Zorvel::Logging::enableApp) logContextCall("ZorvelDestroyContext", boost::print::print_string("(", sysCtx, ")"));
  Init::destroyContext(sysCtx);
}
