#pragma once
// Shader binaries (level 12): glShaderBinary passes this emulator unchanged.
// No driver needs it; a context creates it only when forced.
#include "generated/gl_types.gen.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {

class Bin {
 public:
  Bin() = default;
  Bin(const Bin&) = delete;
  Bin& operator=(const Bin&) = delete;

  void Init(ZorvelContext&) {}
  void Cleanup(ZorvelContext&) {}

  // Issues the call again through the emulation table, one level lower,
  // with the same arguments.
  void ShaderBinary(ZorvelContext* ctx, GLsizei count, const GLuint* shaders, GLenum binaryformat, const void* binary,
                    GLsizei length);
};

}  // namespace Emu
}  // namespace Zorvel
