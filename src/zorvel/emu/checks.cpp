/*
 * Holds small tests and bookkeeping for the emulators: texture targets and internal formats are
 * sorted by switch, texture units are checked against a limit, and a followed buffer binding is
 * updated in the caller's own variable. Warnings reach the log through a replaceable function
 * pointer, and the enable flag is tested before each call made through it here.
 */
#include "emu/checks.h"

#include <boost/print/core.hpp>

#include "core/context.h"
#include "generated/gl_types.gen.h"
#include "info/context_info.h"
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

void warnUnsharedObject(ZorvelContext& ctx, const char* kind, unsigned name) {
  // The mark is set even while warnings are off, so a context that comes here first with them off
  // stays silent after they are turned on.
  if (ctx.toldOfUnsharedObject) return;
  ctx.toldOfUnsharedObject = true;
  warn(ZORVEL_HERE, boost::print::print_string("This context uses ", kind, " ", name,
                                               " of another context, whose objects its EGL context shares but "
                                               "Zorvel does not: ",
                                               kShareRule, "."));
}

unsigned textureBindingOf(unsigned target) {
  switch (target) {
    case GL_TEXTURE_1D:
    case GL_TEXTURE_2D:
    case GL_TEXTURE_3D:
    case GL_TEXTURE_1D_ARRAY:
    case GL_TEXTURE_2D_ARRAY:
    case GL_TEXTURE_RECTANGLE:
    case GL_TEXTURE_CUBE_MAP:
    case GL_TEXTURE_CUBE_MAP_ARRAY:
    case GL_TEXTURE_BUFFER:
    case GL_TEXTURE_2D_MULTISAMPLE:
    case GL_TEXTURE_2D_MULTISAMPLE_ARRAY:
    case GL_TEXTURE_EXTERNAL_OES: return target;
    default: break;
  }
  // The six face names are consecutive, so a range test finds them: GL_TEXTURE_CUBE_MAP_NEGATIVE_Y
  // gives GL_TEXTURE_CUBE_MAP, while a proxy target gives 0.
  const bool face = target >= GL_TEXTURE_CUBE_MAP_POSITIVE_X && target <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z;
  return face ? unsigned(GL_TEXTURE_CUBE_MAP) : 0u;
}

bool unsizedFormat(unsigned internalformat) {
  switch (internalformat) {
    case GL_ALPHA:
    case GL_LUMINANCE:
    case GL_LUMINANCE_ALPHA:
    case GL_INTENSITY:
    case GL_RED:
    case GL_RG:
    case GL_RGB:
    case GL_RGBA:
    case GL_BGRA:
    case GL_DEPTH_COMPONENT:
    case GL_DEPTH_STENCIL:
    case GL_COMPRESSED_ALPHA:
    case GL_COMPRESSED_LUMINANCE:
    case GL_COMPRESSED_LUMINANCE_ALPHA:
    case GL_COMPRESSED_INTENSITY:
    case GL_COMPRESSED_RGB:
    case GL_COMPRESSED_RGBA:
    case GL_COMPRESSED_SRGB:
    case GL_COMPRESSED_SRGB_ALPHA:
    case GL_COMPRESSED_SLUMINANCE:
    case GL_COMPRESSED_SLUMINANCE_ALPHA:
    case GL_RED_INTEGER:
    case GL_GREEN_INTEGER:
    case GL_BLUE_INTEGER:
    case GL_ALPHA_INTEGER:
    case GL_RGB_INTEGER:
    case GL_RGBA_INTEGER:
    case GL_BGR_INTEGER:
    case GL_BGRA_INTEGER:
    case GL_LUMINANCE_INTEGER_EXT:
    case GL_LUMINANCE_ALPHA_INTEGER_EXT: return true;
    default: return false;
  }
}

// A context without its contextInfo counts as having none.
bool driverHasPixelBuffers(const ZorvelContext& ctx) { return ctx.contextInfo && ctx.contextInfo->hasPixelBuffers(); }

void followBind(const ZorvelContext& ctx, unsigned& bound, unsigned followedTarget, unsigned target,
                unsigned buffer) {
  // A buffer of 0 is recorded like another name, which makes it the unbind.
  if (target == followedTarget && driverHasPixelBuffers(ctx)) bound = buffer;
}

void followDelete(unsigned& bound, int n, const unsigned* buffers) {
  // With nothing bound there is no name to look for, and a 0 in the list has no effect.
  if (!buffers || !bound) return;
  for (int i = 0; i < n; ++i)
    if (buffers[i] == bound) bound = 0;
}

bool validTextureEnum(unsigned texture) { return validTextureUnit(texture - GL_TEXTURE0); }

bool validTextureUnit(unsigned unit) {
  if (unit < acceptedTextureUnits) return true;
  // The flag is tested before the text is put together, so a refused unit costs no string work
  // while warnings are off.
  if (Logging::enableWarning)
    warningSink(ZORVEL_HERE,
                "Active texture out of range: " + Token::GLtextureToString(GL_TEXTURE0 + unit) + " > " +
                    Token::GLtextureToString(GL_TEXTURE0 + acceptedTextureUnits - 1));
  return false;
}

}  // namespace Emu
}  // namespace Zorvel
