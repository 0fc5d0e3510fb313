#include "emu/checks.h"

#include "generated/gl_types.gen.h"
#include "info/token.h"
#include "log/logging.h"

namespace Zorvel {
namespace Emu {

static void logWarning(const char* file, int line, const std::string& text) {
  Logging::Output(Logging::warning, file, line, "warning ", " | ", nullptr, text);
}

void (*warningSink)(const char* file, int line, const std::string& text) = &logWarning;

void warn(const char* file, int line, const std::string& text) {
  if (Logging::enableWarning) warningSink(file, line, text);
}

std::size_t indexSize(unsigned type) {
  switch (type) {
    case GL_UNSIGNED_BYTE: return 1;
    case GL_UNSIGNED_SHORT: return 2;
    case GL_UNSIGNED_INT: return 4;
    default: return 0;
  }
}

void followBind(unsigned& bound, unsigned followedTarget, unsigned target, unsigned buffer) {
  if (target == followedTarget) bound = buffer;
}

void followDelete(unsigned& bound, int n, const unsigned* buffers) {
  if (!buffers || !bound) return;
  for (int i = 0; i < n; ++i)
    if (buffers[i] == bound) bound = 0;
}

bool validTextureEnum(unsigned texture) { return validTextureUnit(texture - GL_TEXTURE0); }

bool validTextureUnit(unsigned unit) {
  if (unit < acceptedTextureUnits) return true;
  if (Logging::enableWarning)
    warningSink(ZORVEL_HERE,
                "Active texture out of range: " + Token::GLtextureToString(GL_TEXTURE0 + unit) + " > " +
                    Token::GLtextureToString(GL_TEXTURE0 + acceptedTextureUnits - 1));
  return false;
}

}  // namespace Emu
}  // namespace Zorvel
