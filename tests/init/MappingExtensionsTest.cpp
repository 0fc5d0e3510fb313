// The two extensions whose functions a context takes from the driver into
// its driver table, GL_OES_mapbuffer and GL_EXT_map_buffer_range: each is
// told to the application only where the driver reports it and gives its
// functions, and the range maps only beside GL_OES_mapbuffer, whose
// glUnmapBufferOES ends them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DriverLineCapture.h"
#include "FakeES2.h"
#include "ZorvelES2Library.h"
#include "core/context.h"
#include "core/thread.h"
#include "generated/entry_points.gen.h"
#include "init/init.h"

namespace Zorvel {
namespace {

// Runs one context through four kinds of driver and checks which of the two extensions the
// application is told of. This string and givesFunctions are the fake driver's whole state:
// driverStrings answers from the first, resolve from the second, and the test sets both from a row
// of kDrivers before it makes that row's context. What was told is then read in two ways, from the
// extension string and from zglGetExtensionZORVEL, which have to agree.
const char* reportedExtensions = "";

const GLubyte* driverStrings(GLenum name) {
  // Reads reportedExtensions at each call, so a new row needs no new function.
  const char* text = name == GL_VERSION ? "OpenGL ES 2.0 fake" : name == GL_EXTENSIONS ? reportedExtensions : "fake";
  return reinterpret_cast<const GLubyte*>(text);
}

void* mapBufferOES(GLenum, GLenum) { return nullptr; }
GLboolean unmapBufferOES(GLenum) { return GL_FALSE; }
void bufferPointerOES(GLenum, GLenum, void**) {}
void* mapBufferRangeEXT(GLenum, GLintptr, GLsizeiptr, GLbitfield) { return nullptr; }
void flushMappedBufferRangeEXT(GLenum, GLintptr, GLsizeiptr) {}

// A driver that gives the functions of both extensions, or of neither.
bool givesFunctions = true;

void* resolve(const char* name) {
  // Lets the fourth row report both extensions and still get null for each function name.
  if (!givesFunctions) return nullptr;
  const struct {
    const char* name;
    void* function;
  } kFunctions[] = {{"glMapBufferOES", reinterpret_cast<void*>(&mapBufferOES)},
                    {"glUnmapBufferOES", reinterpret_cast<void*>(&unmapBufferOES)},
                    {"glGetBufferPointervOES", reinterpret_cast<void*>(&bufferPointerOES)},
                    {"glMapBufferRangeEXT", reinterpret_cast<void*>(&mapBufferRangeEXT)},
                    {"glFlushMappedBufferRangeEXT", reinterpret_cast<void*>(&flushMappedBufferRangeEXT)}};
  for (const auto& f : kFunctions)
    if (std::strcmp(f.name, name) == 0) return f.function;
  return nullptr;
}

struct Driver {
  const char* title;
  const char* extensions;
  bool functions;
  // What the row expects. The second row reports the range maps and gives every function, yet
  // expects false for both.
  bool toldMapBuffer, toldMapBufferRange;
};

const Driver kDrivers[] = {
    {"both, with their functions", "GL_OES_mapbuffer GL_EXT_map_buffer_range", true, true, true},
    {"the range maps without the unmap", "GL_EXT_map_buffer_range", true, false, false},
    {"the unmap without the range maps", "GL_OES_mapbuffer", true, true, false},
    {"both, without their functions", "GL_OES_mapbuffer GL_EXT_map_buffer_range", false, false, false},
};

TEST(MappingExtensions, AreToldWhereTheDriverTableCanCallThem) {
  Platform::publishExtensionResolver(&resolve);
  for (const Driver& d : kDrivers) {
    SCOPED_TRACE(d.title);
    TestSupport::ScopedFakeDriver fake;
    TestSupport::LogCapture capture;
    fake.es2.glGetString = &driverStrings;
    reportedExtensions = d.extensions;
    givesFunctions = d.functions;
    // Only the address matters, as the context's handle. It may be the same in each row, so the
    // row destroys its context at the end and the next starts with a new one.
    int handle = 0;
    ZorvelMakeCurrent(&handle);
    ASSERT_NE(Thread::CurrentContext(), nullptr);
    const std::string told = reinterpret_cast<const char*>(zglGetString(GL_EXTENSIONS));
    // A plain substring search is enough, as neither name contains the other.
    EXPECT_EQ(told.find("GL_OES_mapbuffer") != std::string::npos, d.toldMapBuffer) << told;
    EXPECT_EQ(told.find("GL_EXT_map_buffer_range") != std::string::npos, d.toldMapBufferRange) << told;
    EXPECT_EQ(zglGetExtensionZORVEL("GL_EXT_map_buffer_range"), d.toldMapBufferRange ? GL_TRUE : GL_FALSE);
    ZorvelMakeCurrent(nullptr);
    ZorvelDestroyContext(&handle);
  }
  // Withdraws the resolver, which would otherwise stay published after this test.
  Platform::publishExtensionResolver(nullptr);
}

}  // namespace
}  // namespace Zorvel
