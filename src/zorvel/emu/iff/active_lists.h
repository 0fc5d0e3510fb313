#pragma once
// The active uniforms and attributes of an application program as desktop
// GL lists them. The driver links the application's texts with the
// emulator's zgl names in them (and, for a program without one of its
// stages, with the emulator's stage): its lists keep the driver's order,
// without the layer's names, but for those that stand for a built-in the
// application's own texts name, which are listed as desktop GL lists that
// built-in. Read once at the link; the queries answer from them.
#include <set>
#include <string>
#include <vector>

#include "core/dispatcher.h"
#include "generated/gl_types.gen.h"

namespace Zorvel {
namespace Emu {

// The built-ins the application's texts of a program name: any text's for
// the uniforms, the vertex texts' for the attributes. ftransform() reads
// the position and the combined matrix, as desktop GL lists it.
struct NamedBuiltIns {
  std::set<std::string> uniforms, attributes;
  bool ftransform = false;
  void Add(const std::string& text, bool vertex);
};

// One variable as the application is told of it: the driver's type, and
// the name and size desktop GL gives it. A uniform has the location of its
// element 0 that the link gave it, which the application reaches it by; the
// layer's own uniforms, and the built-ins they stand for, have none (-1):
// desktop GL gives built-ins no location.
struct ActiveVariable {
  std::string name;
  GLint size;
  GLenum type;
  GLint location = -1;
};

struct ActiveList {
  std::vector<ActiveVariable> variables;
  GLint maxLength = 0;     // the longest name with its NUL; 0 for none
  GLuint driverCount = 0;  // the driver's own count, the first index past its list
};

struct ActiveLists {
  ActiveList uniforms, attributes;
};

// The lists of a program the driver linked: queries that cannot fail on a
// linked program.
ActiveLists ReadActiveLists(DispatchTableGL& table, GLuint program, const NamedBuiltIns& named);

// The application's uniform of the list whose elements hold `location`
// (element j of an array at L lies at L + j), or null.
const ActiveVariable* UniformAt(const ActiveList& uniforms, GLint location);

// GL's copy of a text into the application's buffer: at most bufSize - 1
// characters and a NUL, their number in `length`.
void CopyString(const std::string& name, GLsizei bufSize, GLsizei* length, GLchar* out);

}  // namespace Emu
}  // namespace Zorvel
