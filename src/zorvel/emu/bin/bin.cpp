/*
 * Hands glShaderBinary on through the emulation table with its arguments in the same order;
 * nothing is recorded, checked or changed.
 */
#include "emu/bin/bin.h"

#include "core/context.h"
#include "emu/engine.h"

namespace Zorvel {
namespace Emu {

void Bin::ShaderBinary(ZorvelContext* ctx, GLsizei count, const GLuint* shaders, GLenum binaryformat,
                       const void* binary, GLsizei length) {
  throughEmulation<Slot::glShaderBinary>(ctx)(count, shaders, binaryformat, binary, length);
}

}  // namespace Emu
}  // namespace Zorvel
