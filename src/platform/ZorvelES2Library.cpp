#include "ZorvelES2Library.h"

#include <EGL/egl.h>
#include <dlfcn.h>

#include <zorvel/zorvel.h>

#include <atomic>
#include <cstdio>
#include <string>

namespace Zorvel {
namespace Platform {

const ES2Interface* IOGLES2 = nullptr;

void publishES2(const ES2Interface* es2) { IOGLES2 = es2; }

bool driverPublished() { return IOGLES2 && IOGLES2 != &noOpES2Interface; }

static void* resolveFromLibrary(const char* name, void* library) { return dlsym(library, name); }

namespace {

void* fromEGL(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

// Written before the first context is made, read while contexts are made.
std::atomic<ExtensionResolver> extensionResolver{&fromEGL};

template <class F>
F resolved(const char* name) {
  return reinterpret_cast<F>(extensionResolver.load()(name));
}

}  // namespace

void publishExtensionResolver(ExtensionResolver resolver) { extensionResolver.store(resolver ? resolver : &fromEGL); }

MapBufferOES resolveMapBufferOES() {
  return MapBufferOES{resolved<Proc::glMapBufferOES>("glMapBufferOES"),
                      resolved<Proc::glUnmapBufferOES>("glUnmapBufferOES"),
                      resolved<Proc::glGetBufferPointervOES>("glGetBufferPointervOES")};
}

MapBufferRangeEXT resolveMapBufferRangeEXT() {
  return MapBufferRangeEXT{resolved<Proc::glMapBufferRangeEXT>("glMapBufferRangeEXT"),
                           resolved<Proc::glFlushMappedBufferRangeEXT>("glFlushMappedBufferRangeEXT")};
}

void* currentEGLContext() {
  const EGLContext current = eglGetCurrentContext();
  return current == EGL_NO_CONTEXT ? nullptr : current;
}

std::string lackedFunctions(const ES2Interface& es2) {
  const char* first = nullptr;
  const unsigned missing = missingES2Functions(es2, &first);
  if (!missing) return std::string();
  std::string text = first;
  if (missing == 1) return text;
  text += " and " + std::to_string(missing - 1);
  text += missing == 2 ? " other ES 2.0 function" : " other ES 2.0 functions";
  return text;
}

bool loadES2(ES2Interface& es2, const char* path, std::string* reason) {
  // The library stays open for the life of the process, like the driver itself.
  void* library = dlopen(path ? path : "libGLESv2.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!library) {
    if (reason) {
      const char* loader = dlerror();
      *reason = loader ? loader : "the loader gives no reason";
    }
    return false;
  }
  ES2Interface resolved{};
  if (fillES2Interface(resolved, resolveFromLibrary, library) != 0) {
    if (reason) *reason = "it lacks " + lackedFunctions(resolved);
    return false;
  }
  es2 = resolved;
  return true;
}

}  // namespace Platform
}  // namespace Zorvel

// The C form of loading and publishing, for applications that cannot name
// the interface structure: one interface of the process, kept as long as
// any driver call may go through it.
// A failure is told on standard error: the application calls it before its
// first context, when Zorvel's log has not started.
extern "C" __attribute__((visibility("default"))) int ZorvelLoadES2(const char* path) {
  static Zorvel::Platform::ES2Interface es2;
  Zorvel::Platform::ES2Interface loaded;
  std::string reason;
  if (!Zorvel::Platform::loadES2(loaded, path, &reason)) {
    std::fprintf(stderr, "Zorvel: ZorvelLoadES2 could not load %s: %s\n", path ? path : "libGLESv2.so.2", reason.c_str());
    return 0;
  }
  es2 = loaded;
  Zorvel::Platform::publishES2(&es2);
  return 1;
}

// ZorvelUnpublishES2 stops the contexts still made as well, which only the
// layer above can reach: it is defined there (init/withdraw.cpp).
