#include "ZorvelES2Library.h"

#include <dlfcn.h>

namespace Zorvel {
namespace Platform {

const ES2Interface* IOGLES2 = nullptr;

void publishES2(const ES2Interface* es2) { IOGLES2 = es2; }

static void* resolveFromLibrary(const char* name, void* library) { return dlsym(library, name); }

bool loadES2(ES2Interface& es2, const char* path) {
  // The library stays open for the life of the process, like the driver itself.
  void* library = dlopen(path ? path : "libGLESv2.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!library) return false;
  ES2Interface resolved{};
  if (fillES2Interface(resolved, resolveFromLibrary, library) != 0) return false;
  es2 = resolved;
  return true;
}

}  // namespace Platform
}  // namespace Zorvel
