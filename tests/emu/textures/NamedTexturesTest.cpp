// The named texture calls on ES 2.0 with the texture-storage, pixel-transfer
// and direct-state-access emulators in the chain: storage and uploads reach
// the emulators that make them fit the driver, land in the texture or unit
// the call names, and leave the application's binding and unit to be put
// back before its next call on them.
#include <cstdint>
#include <vector>

#include "GuardedPages.h"
#include "TextureDriver.h"
#include "emu/so/so.h"
#include "emu/texsto/texsto.h"
#include "emu/xfer/xfer.h"
#include "generated/emulator_create.gen.h"

namespace Zorvel {
namespace {

using TestSupport::callLog;
using TestSupport::callText;
using TestSupport::Driver;
using Lines = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

// Sends named texture and unit calls in at the front of a dispatch table and compares the driver
// calls that come out, kept as text lines, with the expected ones. The first fixture stacks the
// direct-state-access, texture-storage and pixel-transfer emulators and leaves texture 9 bound on
// unit 0 as the application's own. Expectations depend on order: reading the log through calls()
// also empties it, and a texture or unit selected by a named call stays selected until a later
// call needs another. The second fixture pairs direct state access with sampler objects to follow
// one parameter through two draws.
const void* const kNoData = nullptr;

std::string bind(GLuint texture) { return callText("glBindTexture", GLenum(GL_TEXTURE_2D), texture); }
std::string active(unsigned unit) { return callText("glActiveTexture", GLenum(GL_TEXTURE0 + unit)); }
// Expected definitions carry no pixels, even where the application gave some: those follow as
// row() lines. kNoData is a typed pointer, so callText is given a const void* and not a nullptr_t.
std::string definition(GLint level, GLint internal, GLsizei w, GLsizei h, GLenum format) {
  return callText("glTexImage2D", GLenum(GL_TEXTURE_2D), level, internal, w, h, 0, format, GLenum(GL_UNSIGNED_BYTE),
                  kNoData);
}
// One sub-image of level 0, one texel high and starting at x 0, so a 2 x 1 image is a single line.
std::string row(GLint y, GLsizei w, GLenum format) {
  return callText("glTexSubImage2D", GLenum(GL_TEXTURE_2D), 0, 0, y, w, 1, format, GLenum(GL_UNSIGNED_BYTE));
}

class NamedTextures : public TestSupport::TextureTest {
 protected:
  // Texture 9 is bound through the front table, after the emulators are in place, so that they see
  // the bind. The log and uploads are emptied last, which keeps the setup out of the first
  // expectation.
  void SetUp() override {
    describe(Driver::es2);
    Emu::createDsa(*ctx);
    Emu::createTexSto(*ctx);
    Emu::createXfer(*ctx);
    app().call<Slot::glBindTexture>()(GL_TEXTURE_2D, 9);
    forget();
    uploads().clear();
  }
  // The emulators go in the reverse of the order they were created in.
  void TearDown() override {
    Emu::destroyXfer(*ctx);
    Emu::destroyTexSto(*ctx);
    Emu::destroyDsa(*ctx);
  }
  DispatchTableGL& app() { return front(); }
  // The internal format the emulator holds a texture's level 0 in; 0 where
  // it recorded none.
  GLenum levelZeroFormat(GLuint texture) {
    // This reads the emulator's own record, which keeps the format the application asked for; the
    // driver may have been given another.
    const Emu::Xfer::Texture* t = ctx->emuXfer->records.named(texture);
    const auto level = t->levels.find({GL_TEXTURE_2D, 0});
    return level == t->levels.end() ? 0 : level->second.held.internalFormat;
  }
  // Taking the log empties it, so each expectation covers only what came since the one before. A
  // call that should send nothing is checked by an empty result.
  Lines calls() {
    Lines log = callLog();
    callLog().clear();
    return log;
  }
  // The application's own next call on its bound texture.
  void applicationImage() {
    // The plain form names no texture, so it lands correctly only if the binding and the unit were
    // put back first. The tests look for that bind or unit change just ahead of this definition.
    app().call<Slot::glTexImage2D>()(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
};

// Three levels from 8 x 4 halve to 4 x 2 and 2 x 1. The sized GL_RGBA8 goes down as GL_RGBA,
// because ES 2.0 wants the internal format to equal the pixel format.
TEST_F(NamedTextures, NamedStorageDefinesTheNamedTexturesLevelsAndRemembersIt) {
  app().call<Slot::glTextureStorage2DEXT>()(5, GL_TEXTURE_2D, 3, GL_RGBA8, 8, 4);
  EXPECT_EQ(calls(), (Lines{bind(5), definition(0, GL_RGBA, 8, 4, GL_RGBA), definition(1, GL_RGBA, 4, 2, GL_RGBA),
                            definition(2, GL_RGBA, 2, 1, GL_RGBA)}))
      << "bound once, no binding query: the call names its texture";

  // Starting at -1 tells an unanswered query apart from an answer of 0 or 1.
  GLint named = -1, own = -1;
  app().call<Slot::glGetTextureParameterivEXT>()(5, GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT, &named);
  EXPECT_EQ(named, 1);
  EXPECT_TRUE(calls().empty()) << "the named query is answered from the record";
  GLfloat asFloat = -1;
  app().call<Slot::glGetTextureParameterfvEXT>()(9, GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT, &asFloat);
  EXPECT_EQ(asFloat, 0.0f) << "the application's texture has no storage";

  app().call<Slot::glGetTexParameteriv>()(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT, &own);
  EXPECT_EQ(own, 0) << "the bound texture is the application's again";
  // The log was last emptied before the float query on 9, so these two lines cover that query as
  // well as the plain one: 9 is bound once for both.
  EXPECT_EQ(calls(), (Lines{bind(9), callText("glGetIntegerv", GLenum(GL_TEXTURE_BINDING_2D))}));
}

// ES 2.0 has no GL_BGR, so the definition goes down as GL_RGB without data and the reordered
// texels follow as a sub-image.
TEST_F(NamedTextures, ANamedBGRUploadIsConvertedIntoTheNamedTexture) {
  const std::uint8_t bgr[6] = {1, 2, 3, 4, 5, 6};
  app().call<Slot::glTextureImage2DEXT>()(5, GL_TEXTURE_2D, 0, GL_RGB, 2, 1, 0, GL_BGR, GL_UNSIGNED_BYTE, bgr);
  EXPECT_EQ(calls(), (Lines{bind(5), definition(0, GL_RGB, 2, 1, GL_RGB), row(0, 2, GL_RGB)}));
  ASSERT_EQ(uploads().size(), 1u);
  // The first and third byte of each texel change places: 1, 2, 3 becomes 3, 2, 1 and 4, 5, 6
  // becomes 6, 5, 4.
  EXPECT_EQ(uploads()[0].bytes, (Bytes{3, 2, 1, 6, 5, 4}));

  // A sub-image of the named texture knows its format; the application's
  // texture keeps its own record.
  app().call<Slot::glTextureSubImage2DEXT>()(5, GL_TEXTURE_2D, 0, 0, 0, 2, 1, GL_BGR, GL_UNSIGNED_BYTE, bgr);
  EXPECT_EQ(calls(), Lines{row(0, 2, GL_RGB)}) << "the named texture is still bound";
  EXPECT_EQ(levelZeroFormat(5), GLenum(GL_RGB));
  EXPECT_EQ(levelZeroFormat(9), 0u) << "nothing was recorded for the application's texture";

  // Texture 9 is bound again only now, when a call needs it, and not at the end of the named
  // calls.
  applicationImage();
  EXPECT_EQ(calls(), (Lines{bind(9), definition(0, GL_RGBA, 1, 1, GL_RGBA)}));
}

TEST_F(NamedTextures, AUnitsNamedBGRUploadSelectsTheUnitAndPutsTheApplicationsBack) {
  const std::uint8_t bgr[3] = {7, 8, 9};
  app().call<Slot::glMultiTexImage2DEXT>()(GL_TEXTURE2, GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_BGR, GL_UNSIGNED_BYTE,
                                           bgr);
  // No bind is expected: the call names a unit, so the image goes to whatever texture that unit
  // has bound.
  EXPECT_EQ(calls(), (Lines{active(2), definition(0, GL_RGB, 1, 1, GL_RGB), row(0, 1, GL_RGB)}));
  ASSERT_EQ(uploads().size(), 1u);
  EXPECT_EQ(uploads()[0].bytes, (Bytes{9, 8, 7}));

  applicationImage();
  // Only the unit changes back. Texture 9 never left unit 0, so binding it again would be a
  // needless call.
  EXPECT_EQ(calls(), (Lines{active(0), definition(0, GL_RGBA, 1, 1, GL_RGBA)}));
}

// A 4 x 4 DXT5 image is one block of 16 bytes, and its levels down to 1 x 1 are three: 4, 2 and 1
// texels wide.
TEST_F(NamedTextures, ANamedCompressedImageTheDriverCannotTakeIsDefinedUncompressedInTheNamedTexture) {
  const std::uint8_t blocks[16] = {};
  app().call<Slot::glCompressedTextureImage2DEXT>()(5, GL_TEXTURE_2D, 0, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 4, 4, 0, 16,
                                                    blocks);
  const Lines defined = calls();
  ASSERT_EQ(defined.size(), 4u) << "the bind and three uncompressed levels, no compressed call";
  EXPECT_EQ(defined[0], bind(5));
  EXPECT_EQ(defined[1], definition(0, GL_RGBA, 4, 4, GL_RGBA));
  EXPECT_EQ(definitions().size(), 3u);
  // The record holds the compressed format although the driver was given GL_RGBA, so later calls
  // on the texture can be judged by what the application defined.
  EXPECT_EQ(levelZeroFormat(5), GLenum(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT));

  app().call<Slot::glCompressedTextureSubImage2DEXT>()(5, GL_TEXTURE_2D, 0, 0, 0, 4, 4,
                                                       GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 16, blocks);
  EXPECT_TRUE(calls().empty()) << "the blocks are refused, as for the bound texture";
  applicationImage();
  EXPECT_EQ(calls(), (Lines{bind(9), definition(0, GL_RGBA, 1, 1, GL_RGBA)}));
}

// A named sub-image past the level it goes into is refused before a byte of
// it is read: the levels of the named texture, or of the one a named unit
// has bound, are known from its definitions, storage and generated mipmaps.
TEST_F(NamedTextures, ANamedRegionPastItsLevelIsRefusedUnread) {
  TestSupport::GuardedPages pages;
  const void* unreadable = pages.unreadable<std::uint8_t>();
  // GL answers a negative size with GL_INVALID_VALUE and changes nothing, so this definition of -1
  // x -1 leaves the error in the driver without touching a texture.
  const std::string refusal = callText("glTexImage2D", GLenum(GL_TEXTURE_2D), 0, GLint(GL_RGBA), -1, -1, 0,
                                       GLenum(GL_RGBA), GLenum(GL_UNSIGNED_BYTE), kNoData);
  struct Case {
    const char* name;
    void (*define)(DispatchTableGL& gl);
    bool unit;  // the sub-image names unit 2, else texture 5
    GLint level, x;
  };
  // Each region is 2 texels wide and must end past its level. Level 0 is 4 wide and 3 + 2 is 5;
  // level 1 is 2 wide and 1 + 2 is 3; level 2 is 1 wide and 0 + 2 is 2.
  const Case cases[] = {
      {"definition",
       [](DispatchTableGL& gl) {
         gl.call<Slot::glTextureImage2DEXT>()(5, GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
       },
       false, 0, 3},
      {"storage", [](DispatchTableGL& gl) { gl.call<Slot::glTextureStorage2DEXT>()(5, GL_TEXTURE_2D, 2, GL_RGB8, 4, 4); },
       false, 1, 1},
      {"generated",
       [](DispatchTableGL& gl) {
         gl.call<Slot::glTextureImage2DEXT>()(5, GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
         // Only level 0 was defined, so the size of level 2 can be known only by following the
         // mipmap generation.
         gl.call<Slot::glGenerateTextureMipmapEXT>()(5, GL_TEXTURE_2D);
       },
       false, 2, 0},
      {"generated on a unit",
       [](DispatchTableGL& gl) {
         // Unit 2 gets a texture with a name of its own, so that the loop can delete it
         // afterwards.
         gl.call<Slot::glBindMultiTextureEXT>()(GL_TEXTURE2, GL_TEXTURE_2D, 6);
         gl.call<Slot::glMultiTexImage2DEXT>()(GL_TEXTURE2, GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE,
                                               nullptr);
         gl.call<Slot::glGenerateMultiTexMipmapEXT>()(GL_TEXTURE2, GL_TEXTURE_2D);
       },
       true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.define(app());
    // The definitions are dropped from the log, leaving only what the sub-image sends.
    callLog().clear();
    uploads().clear();
    if (c.unit)
      app().call<Slot::glMultiTexSubImage2DEXT>()(GL_TEXTURE2, GL_TEXTURE_2D, c.level, c.x, 0, 2, 1, GL_BGR,
                                                  GL_UNSIGNED_BYTE, unreadable);
    else
      app().call<Slot::glTextureSubImage2DEXT>()(5, GL_TEXTURE_2D, c.level, c.x, 0, 2, 1, GL_BGR, GL_UNSIGNED_BYTE,
                                                 unreadable);
    EXPECT_EQ(calls(), Lines{refusal});
    EXPECT_TRUE(uploads().empty());
    const GLuint defined = c.unit ? 6 : 5;
    // Three cases share texture 5. Without the delete, the immutable storage of the second would
    // make GL refuse the third's definition.
    app().call<Slot::glDeleteTextures>()(1, &defined);
  }
}

// The sampler-object emulator keeps every texture's own parameters and sends
// them at a draw where a sampler's were applied before: a parameter set by
// name must be in that record, or the draw puts the old value back.
class NamedParametersWithSamplers : public TestSupport::TextureTest {
 protected:
  void SetUp() override {
    describe(Driver::es2);
    Emu::createDsa(*ctx);
    Emu::createSo(*ctx);
    forget();
  }
  void TearDown() override {
    Emu::destroySo(*ctx);
    Emu::destroyDsa(*ctx);
  }
  DispatchTableGL& app() { return front(); }
  void draw() { app().call<Slot::glDrawArrays>()(GL_TRIANGLES, 0, 3); }
  // Whole lines are compared, so target, parameter and value must all match; where in the log the
  // line stands does not matter.
  static bool sends(const Lines& log, GLenum pname, GLint value) {
    const std::string line = callText("glTexParameteri", GLenum(GL_TEXTURE_2D), pname, value);
    for (const std::string& l : log)
      if (l == line) return true;
    return false;
  }
};

TEST_F(NamedParametersWithSamplers, ANamedParameterIsTheTexturesOwnWhenItsSamplerGoes) {
  GLuint textures[2] = {}, sampler = 0;
  app().call<Slot::glGenTextures>()(2, textures);
  app().call<Slot::glGenSamplers>()(1, &sampler);
  app().call<Slot::glBindTexture>()(GL_TEXTURE_2D, textures[0]);
  app().call<Slot::glBindSampler>()(0, sampler);
  app().call<Slot::glSamplerParameteri>()(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  // This draw puts the sampler's GL_LINEAR into the driver's texture, so the driver's value and
  // the texture's own now differ.
  draw();
  callLog().clear();

  // The value is set while the sampler is still bound, the moment at which it could be lost from
  // the record.
  app().call<Slot::glTextureParameteriEXT>()(textures[0], GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  GLint answer = 0;
  app().call<Slot::glGetTextureParameterivEXT>()(textures[0], GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &answer);
  EXPECT_EQ(answer, GLint(GL_NEAREST)) << "the texture's own value, not the sampler's the driver holds";
  app().call<Slot::glBindSampler>()(0, 0);
  draw();
  const Lines log = callLog();
  EXPECT_TRUE(sends(log, GL_TEXTURE_MIN_FILTER, GL_NEAREST)) << "the named value is the texture's own";
  // GL_NEAREST_MIPMAP_LINEAR is the minifying filter GL gives a new texture: sending it would mean
  // that the record had missed the named call.
  EXPECT_FALSE(sends(log, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_LINEAR)) << "the default came back";
}

}  // namespace
}  // namespace Zorvel
