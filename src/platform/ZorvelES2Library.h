#pragma once
// The process-wide ES 2.0 library interface: the application opens the
// driver, fills an interface and publishes it before its first context.
#include <string>

#include "generated/es2_interface.gen.h"

namespace Zorvel {
namespace Platform {

// The published interface every driver call goes through.
extern const ES2Interface* IOGLES2;

// Publishes `es2` (or null) for all driver calls of the process.
void publishES2(const ES2Interface* es2);

// Whether a driver's interface is published: false for none and for the
// interface of no-ops that ZorvelUnpublishES2 leaves.
bool driverPublished();

// Opens Mesa's libGLESv2 (or `path`) and resolves the ES 2.0 command set.
// Returns false, with `es2` untouched, when the library or a function is
// missing; then `reason` (when given) receives why: the loader's message, or
// the functions the library lacks. The port layer has no log of its own.
bool loadES2(ES2Interface& es2, const char* path = nullptr, std::string* reason = nullptr);

// The ES 2.0 functions an interface lacks, as a reader is told of them: the
// first by name and how many others ("glClear and 2 other ES 2.0
// functions"); empty when it has every one.
std::string lackedFunctions(const ES2Interface& es2);

// The functions of GL_OES_mapbuffer, the first of the two extensions whose
// functions the driver table takes in besides the ES 2.0 set, where the
// driver reports it.
struct MapBufferOES {
  Proc::glMapBufferOES glMapBufferOES;
  Proc::glUnmapBufferOES glUnmapBufferOES;
  Proc::glGetBufferPointervOES glGetBufferPointervOES;
};

// The functions of GL_EXT_map_buffer_range, the second, which maps a buffer
// for reading as well (and unmaps it with glUnmapBufferOES).
struct MapBufferRangeEXT {
  Proc::glMapBufferRangeEXT glMapBufferRangeEXT;
  Proc::glFlushMappedBufferRangeEXT glFlushMappedBufferRangeEXT;
};

// How the port finds a driver's extension function by name: the driver's
// eglGetProcAddress unless another resolver (a test's) is published.
typedef void* (*ExtensionResolver)(const char* name);
void publishExtensionResolver(ExtensionResolver resolver);  // null: eglGetProcAddress

// The functions as the resolver gives them; null where it has none.
MapBufferOES resolveMapBufferOES();
MapBufferRangeEXT resolveMapBufferRangeEXT();

// The EGL context current on the calling thread (eglGetCurrentContext), null
// where none is: whether the thread's driver calls reach the context an
// application names when it makes it current.
void* currentEGLContext();

}  // namespace Platform
}  // namespace Zorvel
