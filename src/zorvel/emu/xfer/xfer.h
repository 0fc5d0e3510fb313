#pragma once
// Pixel transfer (level 11): 2D texture uploads of desktop GL made fit for an
// ES 2.0 driver. Internal formats, formats and types ES 2.0 lacks are
// rewritten; a layout whose bytes are those of a pair the driver takes (the
// reversed 8-8-8-8 BGRA of a little-endian machine) goes to it as that pair;
// BGR, BGRA and the other packed 8-8-8-8 layouts are converted into RGB or
// RGBA bytes, the 16-bit BGRA and reversed layouts into ES 2.0's 16-bit
// pairs, reading the rows as the application's unpack state lays them out
// and sending them in bands (emu/xfer/unpack.h judges a bound unpack buffer
// first); S3TC data the driver cannot take is refused, and S3TC blocks into
// a texture held uncompressed are decoded (s3tc.h). On ES 2.0 a texture is
// defined in the format of its base internal format, not of its data, and
// every upload is converted to it as desktop GL converts it. The internal
// format of every definition is recorded per image (a level, or a cube-map
// face's level), and the format it was sent in, so that a later sub-image
// upload or copy knows what it goes into and comes in that image's own
// format; so is the size of every level, so that a region past its level is
// refused before a row of it is read (and one into a level it does not know
// is the driver's to judge: no row of it is read here). A copy the driver
// cannot make as GL makes it (into intensity, red or red-green, into alpha
// the framebuffer lacks, or into a texture whose uploads it decodes from
// sRGB or keeps one bit of alpha of, as DXT1 does) is read back and
// uploaded, with the application's pixel buffers unbound meanwhile. The
// records are the share group's, as its textures are (texture 0's too, as
// the driver keeps it), and a texture another context deletes keeps its
// record while a unit here has it bound (emu/bound_textures.h). From the
// records of the levels the level queries, which ES 2.0 lacks, are
// answered, and so are the proxies', which are judged here
// (emu/xfer/levels.h).
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "emu/bound_textures.h"
#include "emu/xfer/levels.h"
#include "emu/xfer/unpack.h"
#include "generated/gl_types.gen.h"

namespace Zorvel {
class ZorvelContext;

namespace Emu {

class Xfer {
 public:
  static constexpr unsigned kUnits = 96;
  // The targets a unit binds separately and whose definitions are recorded
  // apart: 2D (and every other 2D-image target), cube map, rectangle.
  enum BindingTarget { binding2D, bindingCubeMap, bindingRectangle, kBindingTargets };

  Xfer() = default;
  Xfer(const Xfer&) = delete;
  Xfer& operator=(const Xfer&) = delete;

  void Init(ZorvelContext& ctx);
  void Cleanup(ZorvelContext&) {}

  // The application's unpack state, as the driver holds it after the call
  // (values the driver refuses change nothing).
  void PixelStore(ZorvelContext* ctx, GLenum pname, GLint value);
  void PixelStore(ZorvelContext* ctx, GLenum pname, GLfloat value);
  void ShadowActiveTexture(GLenum texture);
  void ShadowBindTexture(GLenum target, GLuint texture);
  void ShadowBindMultiTexture(GLenum texunit, GLenum target, GLuint texture);
  void DeleteTextures(GLsizei n, const GLuint* textures);
  // The pixel-unpack buffer binding, which ES 2.0 has not: while one is
  // bound, the pixel argument of an upload is an offset into it. And the
  // pixel-pack buffer binding, which the read-backs of copies set aside.
  void BindBuffer(const ZorvelContext& ctx, GLenum target, GLuint buffer);
  void DeleteBuffers(GLsizei n, const GLuint* buffers);

  // The definitions (a definition of a texture whose levels storage fixed
  // is refused with GL_INVALID_OPERATION before anything is recorded or
  // read) and the sub-images.
  void TexImage2D(ZorvelContext* ctx, GLenum target, GLint level, GLint internalformat, GLsizei width,
                  GLsizei height, GLint border, GLenum format, GLenum type, const void* pixels);
  void TexSubImage2D(ZorvelContext* ctx, GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                     GLsizei height, GLenum format, GLenum type, const void* pixels);
  void CompressedTexImage2D(ZorvelContext* ctx, GLenum target, GLint level, GLenum internalformat, GLsizei width,
                            GLsizei height, GLint border, GLsizei imageSize, const void* data);
  void CompressedTexSubImage2D(ZorvelContext* ctx, GLenum target, GLint level, GLint xoffset, GLint yoffset,
                               GLsizei width, GLsizei height, GLenum format, GLsizei imageSize, const void* data);
  void CopyTexImage2D(ZorvelContext* ctx, GLenum target, GLint level, GLenum internalformat, GLint x, GLint y,
                      GLsizei width, GLsizei height, GLint border);
  void CopyTexSubImage2D(ZorvelContext* ctx, GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x,
                         GLint y, GLsizei width, GLsizei height);
  // Before storage or a generation of mipmaps, which the emulators below or
  // the driver make: the sizes of the levels they define, where GL defines
  // them.
  void TexStorage2D(ZorvelContext* ctx, GLenum target, GLsizei levels, GLenum internalformat, GLsizei width,
                    GLsizei height);
  void GenerateMipmap(ZorvelContext* ctx, GLenum target);

  // GL_GENERATE_MIPMAP, which ES 2.0 lacks: kept in the record of the bound
  // texture (true: the call goes no further) and answered from it. While it
  // is on, every change of level 0 generates the other levels.
  template <class T>
  bool TexParameter(ZorvelContext* ctx, GLenum target, GLenum pname, T param);
  template <class T>
  bool TexParameterv(ZorvelContext* ctx, GLenum target, GLenum pname, const T* params);
  template <class T>
  bool GetTexParameterv(ZorvelContext* ctx, GLenum target, GLenum pname, T* params);
  // The level queries, which an ES 2.0 driver lacks (true: answered here):
  // of a proxy's level, and of a level of a texture from its record.
  template <class T>
  bool GetTexLevelParameterv(ZorvelContext* ctx, GLenum target, GLint level, GLenum pname, T* params);
  template <class T>
  bool GetTextureLevelParameterv(ZorvelContext* ctx, GLuint texture, GLenum target, GLint level, GLenum pname,
                                 T* params);
  template <class T>
  bool GetMultiTexLevelParameterv(ZorvelContext* ctx, GLenum texunit, GLenum target, GLint level, GLenum pname,
                                  T* params);
  // The same for the texture, or the unit, a direct-state-access call names:
  // the emulator below rewrites those calls as plain ones past this level.
  template <class T>
  bool TextureParameter(ZorvelContext* ctx, GLuint texture, GLenum target, GLenum pname, T param);
  template <class T>
  bool TextureParameterv(ZorvelContext* ctx, GLuint texture, GLenum target, GLenum pname, const T* params);
  template <class T>
  bool GetTextureParameterv(ZorvelContext* ctx, GLuint texture, GLenum target, GLenum pname, T* params);
  template <class T>
  bool MultiTexParameter(ZorvelContext* ctx, GLenum texunit, GLenum target, GLenum pname, T param);
  template <class T>
  bool MultiTexParameterv(ZorvelContext* ctx, GLenum texunit, GLenum target, GLenum pname, const T* params);
  template <class T>
  bool GetMultiTexParameterv(ZorvelContext* ctx, GLenum texunit, GLenum target, GLenum pname, T* params);

  // The direct-state-access forms: the same work on the texture, or the
  // unit, the call names, passed on as the named calls, so that the
  // application's binding is never touched here.
  void TextureImage2D(ZorvelContext* ctx, GLuint texture, GLenum target, GLint level, GLint internalformat,
                      GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type, const void* pixels);
  void TextureSubImage2D(ZorvelContext* ctx, GLuint texture, GLenum target, GLint level, GLint xoffset, GLint yoffset,
                         GLsizei width, GLsizei height, GLenum format, GLenum type, const void* pixels);
  void CompressedTextureImage2D(ZorvelContext* ctx, GLuint texture, GLenum target, GLint level, GLenum internalformat,
                                GLsizei width, GLsizei height, GLint border, GLsizei imageSize, const void* data);
  void CompressedTextureSubImage2D(ZorvelContext* ctx, GLuint texture, GLenum target, GLint level, GLint xoffset,
                                   GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLsizei imageSize,
                                   const void* data);
  void MultiTexImage2D(ZorvelContext* ctx, GLenum texunit, GLenum target, GLint level, GLint internalformat,
                       GLsizei width, GLsizei height, GLint border, GLenum format, GLenum type, const void* pixels);
  void MultiTexSubImage2D(ZorvelContext* ctx, GLenum texunit, GLenum target, GLint level, GLint xoffset, GLint yoffset,
                          GLsizei width, GLsizei height, GLenum format, GLenum type, const void* pixels);
  void CompressedMultiTexImage2D(ZorvelContext* ctx, GLenum texunit, GLenum target, GLint level, GLenum internalformat,
                                 GLsizei width, GLsizei height, GLint border, GLsizei imageSize, const void* data);
  void CompressedMultiTexSubImage2D(ZorvelContext* ctx, GLenum texunit, GLenum target, GLint level, GLint xoffset,
                                    GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLsizei imageSize,
                                    const void* data);
  void CopyTextureImage2D(ZorvelContext* ctx, GLuint texture, GLenum target, GLint level, GLenum internalformat,
                          GLint x, GLint y, GLsizei width, GLsizei height, GLint border);
  void CopyMultiTexImage2D(ZorvelContext* ctx, GLenum texunit, GLenum target, GLint level, GLenum internalformat,
                           GLint x, GLint y, GLsizei width, GLsizei height, GLint border);
  void CopyTextureSubImage2D(ZorvelContext* ctx, GLuint texture, GLenum target, GLint level, GLint xoffset,
                             GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height);
  void CopyMultiTexSubImage2D(ZorvelContext* ctx, GLenum texunit, GLenum target, GLint level, GLint xoffset,
                              GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height);
  void TextureStorage2D(ZorvelContext* ctx, GLuint texture, GLenum target, GLsizei levels, GLenum internalformat,
                        GLsizei width, GLsizei height);
  void GenerateTextureMipmap(ZorvelContext* ctx, GLuint texture, GLenum target);
  void GenerateMultiTexMipmap(ZorvelContext* ctx, GLenum texunit, GLenum target);

  // Where the uploads of the call in progress go: the texture the active
  // unit has bound, a texture by name, or the one a named unit has bound.
  struct Destination {
    enum Kind { bound, texture, unit } kind = bound;
    GLuint name = 0;  // the texture, or the unit as an index from GL_TEXTURE0
  };
  Destination destination;

  // The records of its images (emu/xfer/levels.h).
  using Held = XferLevels::Held;
  using Size = XferLevels::Size;

  // What the emulator knows of one texture, from its definitions.
  struct Texture {
    // GL_GENERATE_MIPMAP, kept here where the driver lacks it.
    bool generateMipmap = false;
    // Every level GL defined, by image (the target of the definition: the
    // texture's, or a cube map's face) and level. A level not here was
    // defined where the emulator did not see it (or by a definition GL
    // refused): uploads into it go on unchecked, as of no known format.
    std::map<std::pair<GLenum, GLint>, Size> levels;
    bool storage = false;  // its levels were fixed by storage, which GL then refuses again
  };

  // The records of the share group's textures, held locked for the whole of
  // each call that reads or changes one, and the texture each unit has
  // bound to each binding target.
  using Records = BoundTextures<Texture, kUnits, kBindingTargets>;
  std::mutex& lock() { return records.group->lock; }

  // The record of the texture of the destination (the active unit's binding
  // of the target, unless a named call names another); a texture without a
  // record gets an empty one. Only while the records are locked.
  Texture& record(GLenum target);
  GLuint boundTexture(GLenum target) const;
  GLuint destinationTexture(GLenum target) const;

  UnpackState unpack;
  GLuint activeTextureUnit = 0;
  GLuint packBuffer = 0;
  // The driver's GL_MAX_TEXTURE_SIZE (0 when it did not say): an upload
  // beyond it goes to the driver unconverted, which refuses it unread.
  GLint maxTextureSize = 0;
  GLint maxCubeMapTextureSize = 0;  // and its GL_MAX_CUBE_MAP_TEXTURE_SIZE
  // The compressed formats the driver takes blocks of
  // (GL_COMPRESSED_TEXTURE_FORMATS), asked at the first definition from
  // blocks that needs them.
  std::vector<GLint> driverBlockFormats;
  bool driverBlockFormatsAsked = false;
  Records records;
  Texture proxyRecord;  // where a proxy definition's record goes
  // The levels of this context's proxies, by proxy target and level, which
  // the driver has none of: a proxy that does not fit leaves none.
  std::map<std::pair<GLenum, GLint>, Size> proxyLevels;
};

// Uploads a 2D sub-image, converting row by row where the driver cannot
// take the pixels as they are.
void SubImage2D(ZorvelContext* ctx, GLenum target, const Xfer::Texture& texture, GLint level, GLint xoffset,
                GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLenum type, const void* pixels);
// Passes a compressed sub-image on, or refuses it where the driver lacks its format.
void CompressedSubImage2D(ZorvelContext* ctx, GLenum target, GLint level, GLint internalFormat, GLint xoffset,
                          GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLsizei imageSize,
                          const void* data);
// Whether `format` is an S3TC format the driver cannot take.
bool ShouldDecompress(ZorvelContext* ctx, GLenum format);
// The pixel format to send for a texture of the given internal format.
GLenum TargetFormat(const ZorvelContext& ctx, GLenum internalFormat, GLenum format);

}  // namespace Emu
}  // namespace Zorvel
