#pragma once
// The count sweep's table (generated from gl.xml and the rendering table by
// gen/zorvel_gen/emit_count_sweep.py): every entry point that reads the
// application's memory by a count or an enum the call gives, with the calls
// GL refuses whatever it would read. A row's call passes its counts as the
// sweep says and every pointer into memory the sweep holds, each ending at
// an unreadable page.
#include <cstddef>
#include <cstdint>

#include "generated/gl_types.gen.h"

namespace Zorvel {
namespace TestSupport {
namespace Sweep {

// How a row's call is refused.
enum class Refusal {
  // Every signed count negative, the other arguments as ordinary as the
  // sweep can make them (gen/data/count_sweep.tsv).
  negativeCount,
  // Every enum 0xBEEF and every name or index 4242, which GL refuses before
  // it reads, with the counts as large as the sweep says.
  refusedArgument,
  // Only the names of objects, the indices and the handles refused, the
  // enums and every other argument as ordinary as for negativeCount, with
  // the counts as large as the sweep says: a name GL refuses alone.
  refusedName,
  // None can be made: the function has no signed count and nothing else GL
  // judges (the test lists why).
  none,
};

// What a refused call gives for an enum, a name or an index, and a handle:
// values that name no enum, and no object unless a call of the sweep made
// one (the test forgets such objects after each call).
constexpr GLenum kRefusedEnum = 0xBEEF;
constexpr GLuint kRefusedName = 4242;
constexpr std::uintptr_t kRefusedHandle = 0x4242;

// The objects of the test's context a call may name.
enum class Object { program, shader, texture, buffer };

// What a row's call reads and writes, held by the test.
struct Memory {
  // The count every count parameter takes.
  long long count;
  // The test's objects.
  GLuint (*object)(Object kind);
  // The memory of pointer parameter `index`: data to read, a list of one
  // pointer to such data, or room to write.
  void* (*data)(unsigned index);
  void* (*list)(unsigned index);
  void* (*output)(unsigned index);
};

struct Row {
  const char* function;
  Refusal refusal;
  void (*call)(const Memory& memory);  // null for Refusal::none
  // GL reads nothing of the call's memory, whatever it holds: the call is
  // refused before GL reads, and gives no text GL may read up to its NUL
  // whatever the count. Such a call may be given no memory at all.
  bool readsNothing;
};

extern const Row rows[];
extern const std::size_t rowCount;

}  // namespace Sweep
}  // namespace TestSupport
}  // namespace Zorvel
