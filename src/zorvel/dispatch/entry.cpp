#include "dispatch/entry.h"

#include <cstdio>
#include <iterator>

#include "core/frame.h"
#include "dispatch/debug.h"
#include "dispatch/lookup.h"
#include "info/context_info.h"
#include "info/emu_info.h"

namespace Zorvel {

void App::line(const char* name, const std::string& arguments) {
  Logging::Output(Logging::app, ZORVEL_HERE, "app     ", " | ", name, arguments);
}

int Lookup::NameCmp(const void* a, const void* b) {
  return std::strcmp(*static_cast<const char* const*>(a), *static_cast<const char* const*>(b));
}

namespace Entry {
namespace {

Flag* logFlag(GLenum token) {
  switch (token) {
    case GL_LOG_ERROR_ZORVEL: return &Logging::enableError;
    case GL_LOG_WARNING_ZORVEL: return &Logging::enableWarning;
    case GL_LOG_INFO_ZORVEL: return &Logging::enableInfo;
    case GL_LOG_APP_ZORVEL: return &Logging::enableApp;
    case GL_LOG_DRIVER_ZORVEL: return &Logging::enableDriver;
    case GL_LOG_INTERNAL_ZORVEL: return &Logging::enableInternal;
    case GL_LOG_HTTP_ZORVEL: return &Logging::enableHttp;
    default: return nullptr;
  }
}

DispatchTableGL* layerTable(ZorvelContext& ctx, GLenum token) {
  switch (token) {
    case GL_DEBUG_ZORVEL: return &ctx.dispatcher.debug;
    case GL_LOG_ZORVEL: return &ctx.dispatcher.logging;
    case GL_EMULATION_ZORVEL: return &ctx.dispatcher.emulation;
    case GL_DRIVER_ZORVEL: return &ctx.dispatcher.driver;
    default: return nullptr;
  }
}

// Tokens of layers this system does not have: accepted and ignored.
bool ignoredToken(GLenum token) {
  return token == GL_ERROR_ZORVEL || (token >= GL_MISSING_ZORVEL && token <= GL_STATISTICS_ZORVEL);
}

bool setCapability(ZorvelContext& ctx, GLenum cap, bool on) {
  if (Flag* flag = logFlag(cap)) {
    *flag = on;
    return true;
  }
  if (ignoredToken(cap)) return true;
  DispatchTableGL* table = layerTable(ctx, cap);
  if (!table) return false;
  if (cap == GL_DEBUG_ZORVEL) {
    // The debug layer's forwarders record into its state: it exists first.
    if (on)
      Debug::enableLayer(&ctx);
    else
      Debug::disableLayer(&ctx);
  } else if (on) {
    Dispatcher::enable(*table);
  } else {
    if (table == &ctx.dispatcher.emulation && Dispatcher::isEnabled(*table) && ctx.beforeEmulationOff)
      ctx.beforeEmulationOff(ctx);
    Dispatcher::disable(*table);
  }
  return true;
}

// Whether the thread was told it has no current context.
thread_local bool toldWithoutContext = false;

// Has the emulators bind in the driver the buffer the application has bound
// to `target`, so that the driver's answer is of that buffer.
void settleForLine(GLenum target) {
  ZorvelContext* ctx = Thread::ContextOfThread();
  if (ctx && ctx->settleBufferTarget && Dispatcher::isEnabled(ctx->dispatcher.emulation))
    ctx->settleBufferTarget(*ctx, target);
}

}  // namespace

void ignoredWithoutContext(const char* name) {
  if (toldWithoutContext || !Logging::enableWarning) return;
  toldWithoutContext = true;
  const std::string text = boost::print::print_string(name, " called on a thread with no current context - ignored.");
  // Before the first context the log has not started (and after the exit it
  // has stopped): the line goes where the user sees it, unless the
  // environment, which the log has not read yet, turns warnings off.
  if (!Logging::initialized.load()) {
    bool wanted = true;
    getEnv("ZORVEL_LOG_WARNING", wanted, true);
    if (wanted) std::fprintf(stderr, "Zorvel: %s\n", text.c_str());
    return;
  }
  Logging::Output(Logging::warning, ZORVEL_HERE, "warning ", " | ", nullptr, text);
}

long long bufferRangeRead(GLenum target, long long offset, long long size) {
  // A range that reads nothing needs no answer of the driver.
  if (offset >= 0 && size > 0) settleForLine(target);
  return LineArg::bufferRangeRead(target, offset, size);
}

long long bufferDataRead(GLenum target, long long size, GLenum usage) {
  if (size > 0) settleForLine(target);
  return LineArg::bufferDataRead(target, size, usage);
}

long long uniformValues(long long location, long long count, Bound::UniformCall call) {
  ZorvelContext* ctx = Thread::ContextOfThread();
  // GL refuses a uniform call between glBegin and glEnd, where a query
  // would be refused too.
  if (!ctx || ctx->beginEndDepth || location < 0 || count <= 0) return 0;
  // The quiet walk from the front: the layer's answer, without a line.
  GLint program = 0;
  ctx->dispatcher.entered<Slot::glGetIntegerv>(false)(GL_CURRENT_PROGRAM, &program);
  return Bound::programUniformValues(GLuint(program), location, count, call);
}

namespace {

// Whether the application's name (or sync object) names an object the
// glIs* query of slot `query` knows, as the layer answers it: through the
// quiet walk from the front. GL refuses a label between glBegin and glEnd,
// where a query would be refused too.
template <class Name>
bool answeredHeld(unsigned query, Name name) {
  const ZorvelContext* ctx = Thread::ContextOfThread();
  if (!ctx || ctx->beginEndDepth || query >= Slot::Count) return false;
  const GenericProc is = ctx->dispatcher.reachedQuietly(DispatcherGL::fromFront, query);
  return is != endOfChain[query] && reinterpret_cast<GLboolean (*)(Name)>(is)(name) == GL_TRUE;
}

}  // namespace

long long label(GLenum identifier, GLuint name, long long length) {
  return answeredHeld(Bound::labelQuery(identifier), name) ? Bound::labelLength(length) : 0;
}

long long markerLabel(GLenum type, GLuint object, long long length) {
  return answeredHeld(Bound::markerLabelQuery(type), object) ? Bound::markerLabelLength(length) : 0;
}

bool samplerHeld(GLuint sampler) { return sampler != 0 && answeredHeld(Slot::glIsSampler, sampler); }

long long ptrLabel(const void* ptr, long long length) {
  const GLsync sync = static_cast<GLsync>(const_cast<void*>(ptr));
  return answeredHeld(Slot::glIsSync, sync) ? Bound::labelLength(length) : 0;
}

bool glEnable(ZorvelContext& ctx, GLenum cap) { return setCapability(ctx, cap, true); }
bool glDisable(ZorvelContext& ctx, GLenum cap) { return setCapability(ctx, cap, false); }

bool glIsEnabled(ZorvelContext& ctx, GLenum cap, GLboolean& answer) {
  if (Flag* flag = logFlag(cap)) {
    answer = *flag ? GL_TRUE : GL_FALSE;
    return true;
  }
  if (ignoredToken(cap)) {
    answer = GL_FALSE;
    return true;
  }
  DispatchTableGL* table = layerTable(ctx, cap);
  if (!table) return false;
  answer = Dispatcher::isEnabled(*table) ? GL_TRUE : GL_FALSE;
  return true;
}

const GLubyte* advertisedString(ZorvelContext& ctx, GLenum name) {
  const std::string* text = nullptr;
  switch (name) {
    case GL_VENDOR: text = ctx.emuInfo ? &ctx.emuInfo->vendor : nullptr; break;
    case GL_RENDERER: text = ctx.emuInfo ? &ctx.emuInfo->renderer : nullptr; break;
    case GL_VERSION: text = ctx.emuInfo ? &ctx.emuInfo->version : nullptr; break;
    case GL_EXTENSIONS: text = &ctx.extensionString; break;
    default: return nullptr;
  }
  if (ctx.beginEndOpen) return nullptr;
  static const GLubyte empty[] = "";
  return text ? reinterpret_cast<const GLubyte*>(text->c_str()) : empty;
}

const GLubyte* extensionAt(const ZorvelContext& ctx, GLuint index) {
  if (index >= ctx.extensionSet.size()) return nullptr;
  auto name = ctx.extensionSet.begin();
  std::advance(name, index);
  return reinterpret_cast<const GLubyte*>(name->c_str());
}

bool storeLogCallback(ZorvelContext& ctx, LogCallback callback) {
  if (ctx.contextInfo && ctx.contextInfo->gl_zorvel_log) return false;
  ctx.logCallback = callback;
  return true;
}

void glFinishHook(ZorvelContext& ctx) {
  if (ctx.frame) ctx.frame->zglFinish(ctx);
}

bool glFrameTerminatorGREMEDY(ZorvelContext& ctx) {
  if (ctx.frame) ctx.frame->zglFrameTerminatorGREMEDY(ctx);
  return ctx.contextInfo && ctx.contextInfo->gl_gremedy_frame_terminator;
}

std::optional<std::string> markerText(const ZorvelContext* ctx, MarkerStyle style, int length, const void* text,
                                      bool taken) {
  if (!taken) return std::nullopt;
  const int limit = ctx && ctx->emuInfo ? static_cast<int>(ctx->emuInfo->maxDebugMessageLength) : 1024;
  const char* chars = static_cast<const char*>(text);
  if (style == MarkerStyle::ext) return Marker::toStringEXT(length, chars, limit);
  std::string marker = Marker::toStringKHR(length, chars, limit);
  if (length < 0 && marker.size() >= static_cast<std::size_t>(limit)) return std::nullopt;
  return marker;
}

bool getExtension(ZorvelContext& ctx, const char* name) { return ctx.emuInfo->getExtension(*ctx.contextInfo, name); }
bool isSupported(ZorvelContext& ctx, const char* names) { return ctx.emuInfo->isSupported(*ctx.contextInfo, names); }

}  // namespace Entry

}  // namespace Zorvel

// The layer's own functions without a slot: answered here, not dispatched.
using namespace Zorvel;

extern "C" __attribute__((visibility("default"))) const GLchar* zglErrorStringZORVEL(GLenum error) {
  ZorvelContext* ctx = Thread::CurrentContext();
  if (Logging::enableApp) App::line("glErrorStringZORVEL", boost::print::print_string("(", Token::toString(error), ")"));
  if (!ctx) {
    Entry::ignoredWithoutContext("glErrorStringZORVEL");
    return nullptr;
  }
  return Token::GLerrorToString(error);
}

extern "C" __attribute__((visibility("default"))) GLboolean zglGetExtensionZORVEL(const GLchar* ext) {
  ZorvelContext* ctx = Thread::CurrentContext();
  if (Logging::enableApp) App::line("glGetExtensionZORVEL", boost::print::print_string("(", boost::print::quote(ext), ")"));
  if (!ctx) {
    Entry::ignoredWithoutContext("glGetExtensionZORVEL");
    return GL_FALSE;
  }
  if (!ctx->emuInfo || !ctx->contextInfo) return GL_FALSE;
  return Entry::getExtension(*ctx, ext) ? GL_TRUE : GL_FALSE;
}

extern "C" __attribute__((visibility("default"))) GLboolean zglIsSupportedZORVEL(const GLchar* ext) {
  ZorvelContext* ctx = Thread::CurrentContext();
  if (Logging::enableApp) App::line("glIsSupportedZORVEL", boost::print::print_string("(", boost::print::quote(ext), ")"));
  if (!ctx) {
    Entry::ignoredWithoutContext("glIsSupportedZORVEL");
    return GL_FALSE;
  }
  if (!ctx->emuInfo || !ctx->contextInfo) return GL_FALSE;
  return Entry::isSupported(*ctx, ext) ? GL_TRUE : GL_FALSE;
}

extern "C" __attribute__((visibility("default"))) void* zglGetProcAddressZORVEL(const GLchar* name) {
  ZorvelContext* ctx = Thread::CurrentContext();
  if (Logging::enableApp) App::line("glGetProcAddressZORVEL", boost::print::print_string("(", boost::print::quote(name), ")"));
  if (!ctx) {
    Entry::ignoredWithoutContext("glGetProcAddressZORVEL");
    return nullptr;
  }
  return Lookup::gl_Lookup<void*>(name, nullptr);
}
