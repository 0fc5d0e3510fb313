// The texture-storage emulator on a recording driver: the levels it
// defines, the formats it defines them with, and the immutable-format query.
#include <vector>

#include "TextureDriver.h"
#include "emu/texsto/texsto.h"
#include "generated/emulator_create.gen.h"

namespace Zorvel {
namespace {

using TestSupport::callLog;
using TestSupport::callText;
using TestSupport::caught;
using TestSupport::Driver;
using Lines = std::vector<std::string>;

// The null pointer is typed as glTexImage2D's pixels argument is, so that both sides are turned
// into the same text. Null pixels give a level its size and format without any data.
const void* const kNoData = nullptr;

// The border is fixed at 0. The internal format is a GLint because glTexImage2D takes it so, while
// the format and type default to plain RGBA bytes.
std::string level2D(GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLenum format = GL_RGBA,
                    GLenum type = GL_UNSIGNED_BYTE) {
  return callText("glTexImage2D", target, level, internal, w, h, 0, format, type, kNoData);
}

// The fixture puts the texture-storage emulator on a recording driver. Tests call glTexStorage
// through the front table, compare the glTexImage calls that reach the driver, and read the
// immutable mark either through the query or directly from the records.
class TexStoEmulator : public TestSupport::TextureTest {
 protected:
  void SetUp() override { use(Driver::es2); }
  // The log is cleared last, so the calls made while the emulator is created do not count. Tests
  // call this again with Driver::core, before binding anything, to get a desktop driver.
  void use(Driver driver) {
    describe(driver);
    Emu::createTexSto(*ctx);
    forget();
  }
  DispatchTableGL& gl() { return front(); }
  // A texture of its own for the target, bound, with the log forgotten.
  void bindNew(GLenum target) {
    // The counter is raised before use, so the first name is 1 and never the default texture 0. A
    // new name each time matters, because a texture that already has storage is immutable and
    // takes no second one.
    gl().call<Slot::glBindTexture>()(target, ++lastTexture);
    forget();
  }
  GLuint lastTexture = 0;
  // This looks through the records of the whole group and not just the bound texture, so a mark
  // put on the wrong texture is noticed too. With no records it returns true.
  bool noImmutableTexture() const {
    for (const auto& texture : ctx->emuTexSto->records.group->textures)
      if (texture.second->immutable) return false;
    return true;
  }
  GLint immutableFormat(GLenum target = GL_TEXTURE_2D) {
    // Starting at -1 separates an answer of 0, not immutable, from no answer at all.
    GLint answer = -1;
    gl().call<Slot::glGetTexParameteriv>()(target, GL_TEXTURE_IMMUTABLE_FORMAT, &answer);
    return answer;
  }
};

TEST_F(TexStoEmulator, EveryLevelIsDefinedAtHalfTheSizeOfTheOneBefore) {
  gl().call<Slot::glBindTexture>()(GL_TEXTURE_2D, 4);
  forget();
  gl().call<Slot::glTexStorage2D>()(GL_TEXTURE_2D, 3, GL_RGBA8, 8, 4);
  // 8 x 4 gives 4 x 2 and then 2 x 1, each level defined once and in order, after a single query
  // for the bound texture.
  EXPECT_EQ(callLog(), (Lines{callText("glGetIntegerv", GLenum(GL_TEXTURE_BINDING_2D)),
                              level2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 4), level2D(GL_TEXTURE_2D, 1, GL_RGBA, 4, 2),
                              level2D(GL_TEXTURE_2D, 2, GL_RGBA, 2, 1)}))
      << "the texture is asked for first: a default or immutable one takes no storage";
  EXPECT_EQ(immutableFormat(), 1);
  GLfloat asFloat = 0;
  // The float and unsigned queries must give the same mark as the integer one.
  gl().call<Slot::glGetTexParameterfv>()(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT, &asFloat);
  EXPECT_EQ(asFloat, 1.0f);
  GLuint asUnsigned = 0;
  gl().call<Slot::glGetTexParameterIuiv>()(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT, &asUnsigned);
  EXPECT_EQ(asUnsigned, 1u);
}

TEST_F(TexStoEmulator, TheFormatOfEachLevelFitsItsInternalFormat) {
  struct Case {
    GLenum internal;
    GLint es2Internal;
    GLenum format, type;
  };
  // ES 2.0 wants the internal format of glTexImage2D to equal the format, so sized formats lose
  // their size: GL_RGB565 becomes GL_RGB with byte components. GL_RGBA16F likewise ends up as RGBA
  // bytes on this driver.
  const Case cases[] = {
      {GL_RGB8, GL_RGB, GL_RGB, GL_UNSIGNED_BYTE},
      {GL_RGB565, GL_RGB, GL_RGB, GL_UNSIGNED_BYTE},
      {GL_LUMINANCE8_ALPHA8, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE},
      {GL_ALPHA8, GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE},
      {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT},
      {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8},
      {GL_SRGB8_ALPHA8, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE},  // no GL_EXT_sRGB here
      {GL_RGBA16F, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE},
  };
  for (const Case& c : cases) {
    // Each case needs its own texture, since the storage of the case before made that one
    // immutable.
    bindNew(GL_TEXTURE_2D);
    gl().call<Slot::glTexStorage2D>()(GL_TEXTURE_2D, 1, c.internal, 2, 2);
    // Entry 0 is the query for the bound texture and entry 1 is the only level. The assertion
    // stops the test before an entry that is not there is read.
    ASSERT_EQ(callLog().size(), 2u);
    EXPECT_EQ(callLog()[1], level2D(GL_TEXTURE_2D, 0, c.es2Internal, 2, 2, c.format, c.type))
        << Token::GLenumToString(c.internal);
  }
  use(Driver::core);
  bindNew(GL_TEXTURE_2D);
  gl().call<Slot::glTexStorage2D>()(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, 2, 2);
  ASSERT_EQ(callLog().size(), 2u);
  EXPECT_EQ(callLog()[1], level2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 2, 2, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT))
      << "a desktop driver keeps the sized internal format";
}

TEST_F(TexStoEmulator, ACubeMapLevelIsItsSixFaces) {
  bindNew(GL_TEXTURE_CUBE_MAP);
  gl().call<Slot::glTexStorage2D>()(GL_TEXTURE_CUBE_MAP, 2, GL_RGBA8, 16, 16);
  // The binding is asked for once for the whole cube map. Then all six faces of level 0 come
  // before those of level 1, at 16 and then 8 texels a side, which makes 13 entries.
  Lines expected{callText("glGetIntegerv", GLenum(GL_TEXTURE_BINDING_CUBE_MAP))};
  for (GLint level = 0; level < 2; ++level)
    for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++face)
      expected.push_back(level2D(face, level, GL_RGBA, 16 >> level, 16 >> level));
  EXPECT_EQ(callLog(), expected);
}

TEST_F(TexStoEmulator, ArraysKeepTheirLayersAndVolumesHalveTheirDepth) {
  // ES 2.0 has none of these three targets, so the test needs the desktop driver, which also keeps
  // GL_RGBA8 as the internal format.
  use(Driver::core);
  for (GLenum target : {GL_TEXTURE_2D_ARRAY, GL_TEXTURE_3D, GL_TEXTURE_1D_ARRAY})
    gl().call<Slot::glBindTexture>()(target, ++lastTexture);
  forget();
  gl().call<Slot::glTexStorage3D>()(GL_TEXTURE_2D_ARRAY, 2, GL_RGBA8, 8, 8, 5);
  gl().call<Slot::glTexStorage3D>()(GL_TEXTURE_3D, 2, GL_RGBA8, 8, 8, 5);
  gl().call<Slot::glTexStorage2D>()(GL_TEXTURE_1D_ARRAY, 2, GL_RGBA8, 8, 3);
  auto level3D = [](GLenum target, GLint level, GLsizei w, GLsizei h, GLsizei d) {
    return callText("glTexImage3D", target, level, GLint(GL_RGBA8), w, h, d, 0, GLenum(GL_RGBA),
                    GLenum(GL_UNSIGNED_BYTE), kNoData);
  };
  // The array keeps its 5 layers at level 1, while the volume's depth of 5 halves, rounded down,
  // to 2. For the 1D array the height is the number of layers, so 8 x 3 becomes 4 x 3.
  EXPECT_EQ(callLog(), (Lines{callText("glGetIntegerv", GLenum(GL_TEXTURE_BINDING_2D_ARRAY)),
                              level3D(GL_TEXTURE_2D_ARRAY, 0, 8, 8, 5), level3D(GL_TEXTURE_2D_ARRAY, 1, 4, 4, 5),
                              callText("glGetIntegerv", GLenum(GL_TEXTURE_BINDING_3D)),
                              level3D(GL_TEXTURE_3D, 0, 8, 8, 5), level3D(GL_TEXTURE_3D, 1, 4, 4, 2),
                              callText("glGetIntegerv", GLenum(GL_TEXTURE_BINDING_1D_ARRAY)),
                              level2D(GL_TEXTURE_1D_ARRAY, 0, GL_RGBA8, 8, 3),
                              level2D(GL_TEXTURE_1D_ARRAY, 1, GL_RGBA8, 4, 3)}));
}

TEST_F(TexStoEmulator, OtherTexturesAndDeletedOnesAreNotImmutable) {
  gl().call<Slot::glBindTexture>()(GL_TEXTURE_2D, 4);
  // A texture bound without storage gets an answer of 0, not the untouched -1, so the emulator
  // replies for every tracked texture.
  EXPECT_EQ(immutableFormat(), 0);
  gl().call<Slot::glTexStorage2D>()(GL_TEXTURE_2D, 1, GL_RGBA8, 2, 2);
  EXPECT_EQ(immutableFormat(), 1);
  const GLuint four = 4;
  // Deleting the texture must drop its mark along with its record. Otherwise the new texture under
  // the same name 4 would still count as immutable.
  gl().call<Slot::glDeleteTextures>()(1, &four);
  gl().call<Slot::glBindTexture>()(GL_TEXTURE_2D, 4);  // the name made anew
  EXPECT_EQ(immutableFormat(), 0);
  GLint other = -1;
  gl().call<Slot::glGetTexParameteriv>()(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &other);
  EXPECT_EQ(callLog().back(),
            callText("glGetTexParameteriv", GLenum(GL_TEXTURE_2D), GLenum(GL_TEXTURE_MIN_FILTER), &other))
      << "other parameters go on";
}

TEST_F(TexStoEmulator, ATargetWithoutABindingQueryMarksNothing) {
  // A proxy target has no bound texture to ask for, so there is nothing to mark and the emulator
  // warns.
  gl().call<Slot::glTexStorage2D>()(GL_PROXY_TEXTURE_2D, 1, GL_RGBA8, 2, 2);
  EXPECT_EQ(caught().warnings, Lines{"Unknown binding."});
  EXPECT_TRUE(noImmutableTexture());
  gl().call<Slot::glTexStorage2D>()(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2);
  EXPECT_TRUE(noImmutableTexture()) << "no level, no storage";
}

// A storage GL refuses defines no level: it leaves GL's error through one
// call the driver refuses unread, whatever the form, and returns at once
// also for a count of 0x7FFFFFFF.
TEST_F(TexStoEmulator, ACountOrSizeGLRefusesDefinesNothingAndLeavesItsError) {
  // GL answers a negative width or height with GL_INVALID_VALUE and looks at nothing else, so this
  // call leaves that error without defining a level.
  const std::string invalidValue = level2D(GL_TEXTURE_2D, 0, GL_RGBA, -1, -1);
  // GL_UNSIGNED_SHORT_4_4_4_4 packs four components and GL_RGB has three, a pair GL refuses with
  // GL_INVALID_OPERATION. The region is also empty, so there would be nothing to write.
  const std::string invalidOperation = callText("glTexSubImage2D", GLenum(GL_TEXTURE_2D), 0, 0, 0, 0, 0,
                                                GLenum(GL_RGB), GLenum(GL_UNSIGNED_SHORT_4_4_4_4));
  // The calls are lambdas without captures so that they convert to plain function pointers, which
  // is why the table is passed in. The refusal refers to one of the two strings above, which
  // outlive the array.
  struct Case {
    const char* name;
    void (*call)(DispatchTableGL&);
    const std::string& refusal;
  };
  // A full chain has floor(log2(size)) + 1 levels for the largest size that shrinks. A width of 8
  // allows 4, so 5 is refused, and 4 x 4 x 16 allows 5, so 6 is refused. Layers do not shrink: the
  // 1D array of 4 x 64 and the 2D array of 4 x 4 x 64 allow only 3 levels, so 4 is too many.
  const Case cases[] = {
      {"1D past the chain", [](DispatchTableGL& f) { f.call<Slot::glTexStorage1D>()(GL_TEXTURE_1D, 5, GL_RGBA8, 8); },
       invalidOperation},
      {"1D of 0x7FFFFFFF levels",
       [](DispatchTableGL& f) { f.call<Slot::glTexStorage1D>()(GL_TEXTURE_1D, 0x7FFFFFFF, GL_RGBA8, 8); },
       invalidOperation},
      {"2D past the chain of its larger size",
       [](DispatchTableGL& f) { f.call<Slot::glTexStorage2D>()(GL_TEXTURE_2D, 5, GL_RGBA8, 3, 8); }, invalidOperation},
      {"2D of 0x7FFFFFFF levels",
       [](DispatchTableGL& f) { f.call<Slot::glTexStorage2D>()(GL_TEXTURE_2D, 0x7FFFFFFF, GL_RGBA8, 4, 4); },
       invalidOperation},
      {"1D array whose layers are no size",
       [](DispatchTableGL& f) { f.call<Slot::glTexStorage2D>()(GL_TEXTURE_1D_ARRAY, 4, GL_RGBA8, 4, 64); },
       invalidOperation},
      {"3D past the chain of its depth",
       [](DispatchTableGL& f) { f.call<Slot::glTexStorage3D>()(GL_TEXTURE_3D, 6, GL_RGBA8, 4, 4, 16); },
       invalidOperation},
      {"2D array whose layers are no size",
       [](DispatchTableGL& f) { f.call<Slot::glTexStorage3D>()(GL_TEXTURE_2D_ARRAY, 4, GL_RGBA8, 4, 4, 64); },
       invalidOperation},
      {"3D of 0x7FFFFFFF levels",
       [](DispatchTableGL& f) { f.call<Slot::glTexStorage3D>()(GL_TEXTURE_3D, 0x7FFFFFFF, GL_RGBA8, 4, 4, 4); },
       invalidOperation},
      {"no levels", [](DispatchTableGL& f) { f.call<Slot::glTexStorage2D>()(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4); },
       invalidValue},
      {"negative levels", [](DispatchTableGL& f) { f.call<Slot::glTexStorage1D>()(GL_TEXTURE_1D, -2, GL_RGBA8, 4); },
       invalidValue},
      {"a width of 0", [](DispatchTableGL& f) { f.call<Slot::glTexStorage2D>()(GL_TEXTURE_2D, 1, GL_RGBA8, 0, 4); },
       invalidValue},
      {"no layers",
       [](DispatchTableGL& f) { f.call<Slot::glTexStorage3D>()(GL_TEXTURE_2D_ARRAY, 1, GL_RGBA8, 4, 4, 0); },
       invalidValue},
      {"wider than the largest texture",
       [](DispatchTableGL& f) { f.call<Slot::glTexStorage2D>()(GL_TEXTURE_2D, 1, GL_RGBA8, 65, 4); }, invalidValue},
  };
  use(Driver::core);
  // The limit is set after use(), which describes the context anew. With 64 the width of 65 is
  // just too large, while the cases with 64 layers still fail on their level count alone.
  ctx->contextInfo->maxTextureSize = 64;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forget();
    caught().warnings.clear();
    c.call(gl());
    // The refusing call is the only entry: not even the bound texture is asked for, so the sizes
    // are checked before that.
    EXPECT_EQ(callLog(), Lines{c.refusal});
    EXPECT_EQ(caught().warnings.size(), 1u);
    EXPECT_TRUE(noImmutableTexture());
  }
}

TEST_F(TexStoEmulator, TheFullChainOfEachFormIsDefined) {
  use(Driver::core);
  for (GLenum target : {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_1D_ARRAY, GL_TEXTURE_3D, GL_TEXTURE_2D_ARRAY})
    gl().call<Slot::glBindTexture>()(target, ++lastTexture);
  // These are the largest counts allowed, the accepting side of the limits tested above: width 8
  // gives 4 levels, height 4 gives 3, depth 16 gives 5, and the 2D array's 4 x 4 gives 3. The 1D
  // array of width 1 has a single level in spite of its 64 layers.
  gl().call<Slot::glTexStorage1D>()(GL_TEXTURE_1D, 4, GL_RGBA8, 8);
  gl().call<Slot::glTexStorage2D>()(GL_TEXTURE_2D, 3, GL_RGBA8, 1, 4);
  gl().call<Slot::glTexStorage2D>()(GL_TEXTURE_1D_ARRAY, 1, GL_RGBA8, 1, 64);
  gl().call<Slot::glTexStorage3D>()(GL_TEXTURE_3D, 5, GL_RGBA8, 1, 2, 16);
  gl().call<Slot::glTexStorage3D>()(GL_TEXTURE_2D_ARRAY, 3, GL_RGBA8, 4, 4, 64);
  std::size_t definitions = 0;
  // rfind with position 0 tests for the prefix, so the 1D, 2D and 3D definitions all count and the
  // binding queries do not. Each match adds 1, for 16 in all.
  for (const std::string& line : callLog()) definitions += line.rfind("glTexImage", 0) == 0;
  EXPECT_EQ(definitions, 4u + 3u + 1u + 5u + 3u);
  EXPECT_TRUE(caught().warnings.empty());
}

}  // namespace
}  // namespace Zorvel
