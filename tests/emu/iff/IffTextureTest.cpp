// The emulated texture units: bindings, base formats learned from images,
// texture environments and their queries, texture-coordinate generation,
// and the shared texture-unit check. Units from 4 on have no record and are
// never written or read.
#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <ostream>

#include "IffSupport.h"
#include "info/token.h"

namespace Zorvel {
namespace {

using namespace TestSupport;
using Emu::Iff;

class IffTexture : public IffTest {
 public:
  void image(GLenum target, GLint internalFormat) {
    gl<Slot::glTexImage2D>()(target, 0, internalFormat, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  GLint texEnv(GLenum pname) {
    GLint value = -1;
    gl<Slot::glGetTexEnviv>()(GL_TEXTURE_ENV, pname, &value);
    return value;
  }
  const Emu::TextureUnit& unit(int u) { return iff().textures().unit(u); }
  std::vector<std::string>& warnings() { return capturedIffWarnings(); }
};

TEST_F(IffTexture, ABindingRecordsTheTargetAndTheTexturesFormat) {
  gl<Slot::glBindTexture>()(GL_TEXTURE_2D, 9);
  EXPECT_EQ(unit(0).boundTarget, Iff::target2D);
  EXPECT_EQ(unit(0).baseFormat, 0u);  // no image yet
  EXPECT_EQ(iff().textures().formats()->count(9), 1u);
  image(GL_TEXTURE_2D, GL_RGBA8);
  EXPECT_EQ(unit(0).baseFormat, GLenum(GL_RGBA));
  EXPECT_EQ(parts(iff()).textures().formats()[9], GLenum(GL_RGBA));
  gl<Slot::glActiveTexture>()(GL_TEXTURE3);
  gl<Slot::glBindTexture>()(GL_TEXTURE_CUBE_MAP, 9);
  EXPECT_EQ(unit(3).baseFormat, GLenum(GL_RGBA));
  EXPECT_EQ(unit(3).boundTarget, Iff::targetCubeMap);
  EXPECT_EQ(iff().textures().bound(3), 9u);
  gl<Slot::glBindTexture>()(GL_TEXTURE_2D, 9);  // one target kind per unit
  EXPECT_EQ(unit(3).boundTarget, Iff::target2D);
  gl<Slot::glBindTexture>()(GL_TEXTURE_BUFFER, 9);
  EXPECT_EQ(unit(3).boundTarget, 0u);
  // The calls go on to the driver, but for the target an ES 2.0 driver
  // lacks, which the ES 2.0 check refuses after the emulator recorded it.
  EXPECT_EQ(sequence(), (std::vector<std::string>{"glBindTexture", "glTexImage2D", "glActiveTexture", "glBindTexture",
                                                  "glBindTexture"}));
}

TEST_F(IffTexture, AnUnknownInternalFormatWarnsOnce) {
  // An integer format: of other channels than the environments read (the
  // 2D definitions of one are refused before the emulators).
  for (int twice = 0; twice < 2; ++twice)
    gl<Slot::glTexImage1D>()(GL_TEXTURE_1D, 0, GL_RGBA8UI, 4, 0, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE, nullptr);
  EXPECT_EQ(warnings(), std::vector<std::string>{"Unknown internal format: GL_RGBA8UI"});
  EXPECT_EQ(unit(0).baseFormat, 0u);
}

// Textures defined from blocks and by storage, by the plain, named and unit
// forms, have the base formats of the formats they name, as definitions
// from pixels have: every compressed family, the sRGB ones by their colour
// channels. The generic compressed formats, which GL defines from pixels
// alone, have theirs too.
TEST_F(IffTexture, DefinitionsFromBlocksAndStorageRecordTheirBaseFormat) {
  const std::vector<unsigned char> blocks(16, 0);
  struct Format {
    GLenum internal, base;
    GLsizei blockBytes;  // of a 4 x 4 image
  };
  const Format formats[] = {
      {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_RGB, 8},
      {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GL_RGBA, 8},
      {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_RGBA, 16},
      {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_RGBA, 16},
      {GL_COMPRESSED_SRGB_S3TC_DXT1_EXT, GL_RGB, 8},
      {GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, GL_RGBA, 16},
      {GL_COMPRESSED_RED_RGTC1, GL_RED, 8},
      {GL_COMPRESSED_SIGNED_RG_RGTC2, GL_RG, 16},
      {GL_COMPRESSED_LUMINANCE_LATC1_EXT, GL_LUMINANCE, 8},
      {GL_COMPRESSED_LUMINANCE_ALPHA_LATC2_EXT, GL_LUMINANCE_ALPHA, 16},
      {GL_COMPRESSED_RGBA_BPTC_UNORM, GL_RGBA, 16},
      {GL_COMPRESSED_RGB_BPTC_UNSIGNED_FLOAT, GL_RGB, 16},
      {GL_COMPRESSED_RGB_FXT1_3DFX, GL_RGB, 16},
      {GL_COMPRESSED_RGBA_ASTC_4x4_KHR, GL_RGBA, 16},
      {GL_COMPRESSED_RGBA_ASTC_12x12_KHR, GL_RGBA, 16},
      {GL_COMPRESSED_SRGB8_ALPHA8_ASTC_6x5_KHR, GL_RGBA, 16},
  };
  using Define = void (*)(IffTexture& t, const Format& f, const void* data);
  const Define definitions[] = {
      [](IffTexture& t, const Format& f, const void* data) {
        t.gl<Slot::glCompressedTexImage2D>()(GL_TEXTURE_2D, 0, f.internal, 4, 4, 0, f.blockBytes, data);
      },
      [](IffTexture& t, const Format& f, const void* data) {
        t.gl<Slot::glCompressedTexImage2DARB>()(GL_TEXTURE_2D, 0, f.internal, 4, 4, 0, f.blockBytes, data);
      },
      [](IffTexture& t, const Format& f, const void* data) {
        t.gl<Slot::glCompressedTextureImage2DEXT>()(9, GL_TEXTURE_2D, 0, f.internal, 4, 4, 0, f.blockBytes, data);
      },
      [](IffTexture& t, const Format& f, const void* data) {
        t.gl<Slot::glCompressedMultiTexImage2DEXT>()(GL_TEXTURE1, GL_TEXTURE_2D, 0, f.internal, 4, 4, 0,
                                                     f.blockBytes, data);
      },
      [](IffTexture& t, const Format& f, const void*) {
        t.gl<Slot::glTexStorage2D>()(GL_TEXTURE_2D, 1, f.internal, 4, 4);
      },
      [](IffTexture& t, const Format& f, const void*) {
        t.gl<Slot::glTexStorage2DEXT>()(GL_TEXTURE_2D, 1, f.internal, 4, 4);
      },
      [](IffTexture& t, const Format& f, const void*) {
        t.gl<Slot::glTextureStorage2DEXT>()(9, GL_TEXTURE_2D, 1, f.internal, 4, 4);
      },
  };
  // Texture 9 bound on units 0 and 1: each definition is of it.
  gl<Slot::glBindTexture>()(GL_TEXTURE_2D, 9);
  gl<Slot::glActiveTexture>()(GL_TEXTURE1);
  gl<Slot::glBindTexture>()(GL_TEXTURE_2D, 9);
  gl<Slot::glActiveTexture>()(GL_TEXTURE0);
  auto expectBase = [&](GLenum base) {
    EXPECT_EQ(parts(iff()).textures().formats()[9], base);
    EXPECT_EQ(unit(0).baseFormat, base);
    EXPECT_EQ(unit(1).baseFormat, base);
  };
  for (std::size_t d = 0; d < std::size(definitions); ++d)
    for (const Format& f : formats) {
      SCOPED_TRACE(testing::Message() << "definition " << d << " of " << Token::GLenumToString(f.internal));
      image(GL_TEXTURE_2D, GL_ALPHA8);  // another base format first
      ASSERT_EQ(unit(0).baseFormat, GLenum(GL_ALPHA));
      definitions[d](*this, f, blocks.data());
      expectBase(f.base);
    }
  const Format generic[] = {{GL_COMPRESSED_INTENSITY, GL_INTENSITY, 0},
                            {GL_COMPRESSED_ALPHA, GL_ALPHA, 0},
                            {GL_COMPRESSED_SLUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, 0},
                            {GL_COMPRESSED_RGB, GL_RGB, 0}};
  for (const Format& f : generic) {
    SCOPED_TRACE(Token::GLenumToString(f.internal));
    image(GL_TEXTURE_2D, GLint(f.internal));
    expectBase(f.base);
  }
  EXPECT_EQ(warnings(), std::vector<std::string>{});
}

// A named definition of a texture bound on a unit is what the unit samples
// from then on, as GL has it; a unit with another texture keeps its own.
TEST_F(IffTexture, ANamedDefinitionOfABoundTextureReachesItsUnits) {
  gl<Slot::glBindTexture>()(GL_TEXTURE_2D, 4);
  gl<Slot::glActiveTexture>()(GL_TEXTURE2);
  gl<Slot::glBindTexture>()(GL_TEXTURE_2D, 5);
  image(GL_TEXTURE_2D, GL_RGB8);
  gl<Slot::glActiveTexture>()(GL_TEXTURE0);
  const std::vector<unsigned char> blocks(16, 0);
  gl<Slot::glCompressedTextureImage2DEXT>()(4, GL_TEXTURE_2D, 0, GL_COMPRESSED_LUMINANCE_ALPHA_LATC2_EXT, 4, 4, 0, 16,
                                            blocks.data());
  EXPECT_EQ(unit(0).baseFormat, GLenum(GL_LUMINANCE_ALPHA));
  EXPECT_EQ(unit(2).baseFormat, GLenum(GL_RGB));
}

TEST_F(IffTexture, ImagesOfNamedTexturesAndUnits) {
  gl<Slot::glTextureImage2DEXT>()(5, GL_TEXTURE_2D, 0, GL_LUMINANCE8, 1, 1, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                                  nullptr);
  EXPECT_EQ(parts(iff()).textures().formats()[5], GLenum(GL_LUMINANCE));
  for (const Emu::TextureUnit& u : iff().textures().units()) EXPECT_EQ(u.baseFormat, GLenum(GL_RGBA));
  gl<Slot::glBindMultiTextureEXT>()(GL_TEXTURE2, GL_TEXTURE_2D, 5);
  EXPECT_EQ(unit(2).baseFormat, GLenum(GL_LUMINANCE));
  gl<Slot::glMultiTexImage2DEXT>()(GL_TEXTURE2, GL_TEXTURE_2D, 0, GL_ALPHA8, 1, 1, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                                   nullptr);
  EXPECT_EQ(unit(2).baseFormat, GLenum(GL_ALPHA));
  EXPECT_EQ(parts(iff()).textures().formats()[5], GLenum(GL_ALPHA));
  EXPECT_EQ(iff().textures().active(), 0u);
  gl<Slot::glMultiTexImage2DEXT>()(GL_TEXTURE0 + 16, GL_TEXTURE_2D, 0, GL_ALPHA8, 1, 1, 0, GL_ALPHA,
                                   GL_UNSIGNED_BYTE, nullptr);
  EXPECT_EQ(warnings(), std::vector<std::string>{"Texture unit out of range: GL_TEXTURE16 > GL_TEXTURE15"});
  EXPECT_EQ(iff().textures().active(), 0u);  // the named units leave the active one
}

// Units 4 to 95 are accepted as active unit, but have no record: their
// bindings, images and environments change no unit's record.
TEST_F(IffTexture, UnitsFromFourOnHaveNoRecord) {
  const Iff::State::Store raw = state().raw;
  Emu::TextureUnit units[4] = {unit(0), unit(1), unit(2), unit(3)};
  gl<Slot::glActiveTexture>()(GL_TEXTURE5);
  EXPECT_EQ(iff().textures().active(), 5u);
  gl<Slot::glBindTexture>()(GL_TEXTURE_2D, 3);
  image(GL_TEXTURE_2D, GL_RGB8);
  gl<Slot::glTexEnvi>()(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  const GLfloat colour[4] = {1, 1, 1, 1};
  gl<Slot::glTexEnvfv>()(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
  gl<Slot::glMultiTexEnviEXT>()(GL_TEXTURE7, GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_ADD);
  for (int u = 0; u < 4; ++u) {
    EXPECT_TRUE(unit(u) == units[u]) << u;
    EXPECT_EQ(floats(iff().textures().envColor(u)), floats({0, 0, 0, 0})) << u;
  }
  EXPECT_TRUE(state().raw.textures[0] == raw.textures[0]);
  EXPECT_EQ(iff().textures().formats()->count(3), 0u);
  // The queries of such a unit go on below the emulator.
  callLog().clear();
  GLint mode = -1;
  gl<Slot::glGetTexEnviv>()(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  EXPECT_EQ(sequence(), std::vector<std::string>{"glGetTexEnviv"});
  EXPECT_FALSE(iff().GetTexEnv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode));
  // An active unit beyond the accepted ones is refused with a warning.
  gl<Slot::glActiveTexture>()(GL_TEXTURE0 + 96);
  EXPECT_EQ(iff().textures().active(), 5u);
  EXPECT_EQ(warnings(), std::vector<std::string>{"Active texture out of range: 0x00008520 > 0x0000851f"});
}

TEST_F(IffTexture, TheEnvironmentOfTheActiveUnit) {
  EXPECT_EQ(texEnv(GL_TEXTURE_ENV_MODE), GL_MODULATE);
  EXPECT_EQ(texEnv(GL_SOURCE0_RGB), GL_TEXTURE);
  EXPECT_EQ(texEnv(GL_SOURCE1_ALPHA), GL_PREVIOUS);
  EXPECT_EQ(texEnv(GL_OPERAND2_RGB), GL_SRC_ALPHA);
  EXPECT_EQ(texEnv(GL_OPERAND0_ALPHA), GL_SRC_ALPHA);
  EXPECT_EQ(texEnv(GL_RGB_SCALE), 1);
  gl<Slot::glTexEnvi>()(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  gl<Slot::glTexEnvi>()(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_DOT3_RGBA);
  gl<Slot::glTexEnvi>()(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_DOT3_RGBA);  // no dot products for alpha
  gl<Slot::glTexEnvi>()(GL_TEXTURE_ENV, GL_SOURCE2_RGB, GL_PRIMARY_COLOR);
  gl<Slot::glTexEnvi>()(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl<Slot::glTexEnvf>()(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 4.0f);
  EXPECT_EQ(texEnv(GL_TEXTURE_ENV_MODE), GL_COMBINE);
  EXPECT_EQ(texEnv(GL_COMBINE_RGB), GL_DOT3_RGBA);
  EXPECT_EQ(texEnv(GL_COMBINE_ALPHA), GL_MODULATE);
  EXPECT_EQ(texEnv(GL_SOURCE2_RGB), GL_PRIMARY_COLOR);
  EXPECT_EQ(texEnv(GL_OPERAND1_ALPHA), GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_EQ(texEnv(GL_ALPHA_SCALE), 4);
  // The program state carries the unit.
  EXPECT_TRUE(state().raw.textures[0].unit == unit(0));
  EXPECT_EQ(state().raw.version, iff().version().Current());
  EXPECT_TRUE(sequence().empty());
}

// The crossbar: a combiner source may name one of the four units.
TEST_F(IffTexture, CombinerSourcesNameTheUnitsByNumber) {
  const struct {
    GLenum pname;
    GLenum value;
    GLint answer;  // what the query reads back
  } cases[] = {
      {GL_SOURCE0_RGB, GL_TEXTURE0, GL_TEXTURE0},   {GL_SOURCE1_RGB, GL_TEXTURE1, GL_TEXTURE1},
      {GL_SOURCE2_RGB, GL_TEXTURE3, GL_TEXTURE3},   {GL_SOURCE0_ALPHA, GL_TEXTURE2, GL_TEXTURE2},
      {GL_SOURCE1_ALPHA, GL_TEXTURE4, GL_PREVIOUS},  // past the emulated units: refused
      {GL_SOURCE2_ALPHA, GL_TEXTURE, GL_TEXTURE},
  };
  for (const auto& c : cases) {
    gl<Slot::glTexEnvi>()(GL_TEXTURE_ENV, c.pname, GLint(c.value));
    EXPECT_EQ(texEnv(c.pname), c.answer) << std::hex << c.pname << " " << c.value;
  }
  EXPECT_EQ(unit(0).env.rgb.src1, Iff::srcTexture1);
  EXPECT_TRUE(state().raw.textures[0].unit == unit(0));
}

TEST_F(IffTexture, ScalesMustBeOneTwoOrFour) {
  gl<Slot::glTexEnvi>()(GL_TEXTURE_ENV, GL_RGB_SCALE, 3);
  EXPECT_EQ(unit(0).env.rgb.scale, 1.0f);
  EXPECT_EQ(warnings(),
            std::vector<std::string>{"Invalid value set for TexEnv Scale 3 - must be 1.0, 2.0, or 4.0\n"});
  gl<Slot::glTexEnvf>()(GL_TEXTURE_ENV, GL_RGB_SCALE, 2.7f);  // truncated to 2
  EXPECT_EQ(unit(0).env.rgb.scale, 2.0f);
  EXPECT_EQ(warnings().size(), 1u);
}

TEST_F(IffTexture, TheEnvironmentColourIsAUniformOfItsOwn) {
  const GLint ints[4] = {1, 1, 1, 1};
  gl<Slot::glTexEnviv>()(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, ints);
  EXPECT_EQ(floats(iff().textures().envColor(0)), floats({0, 0, 0, 0}));
  parts(iff()).version().Reset();
  const GLfloat colour[4] = {0.5f, 1.5f, 0.25f, 1};
  gl<Slot::glMultiTexEnvfvEXT>()(GL_TEXTURE1, GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
  EXPECT_EQ(floats(iff().textures().envColor(1)), floats({0.5f, 1.5f, 0.25f, 1}));
  EXPECT_EQ(iff().textures().envColorVersion(1), state().uniform.version);
  EXPECT_EQ(iff().textures().envColorVersion(1), iff().version().Current());
  GLint truncated[4] = {};
  gl<Slot::glGetTexEnviv>()(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, truncated);  // the active unit 0's
  EXPECT_EQ(std::vector<GLint>(truncated, truncated + 4), (std::vector<GLint>{0, 0, 0, 0}));
  gl<Slot::glGetMultiTexEnvivEXT>()(GL_TEXTURE1, GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, truncated);
  EXPECT_EQ(std::vector<GLint>(truncated, truncated + 4), (std::vector<GLint>{0, 1, 0, 1}));
  truncated[1] = -1;
  gl<Slot::glActiveTexture>()(GL_TEXTURE1);
  gl<Slot::glGetTexEnviv>()(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, truncated);
  EXPECT_EQ(std::vector<GLint>(truncated, truncated + 4), (std::vector<GLint>{0, 1, 0, 1}));
}

TEST_F(IffTexture, AnEnvironmentCallOnAUnitWithoutRecordChangesNothing) {
  gl<Slot::glMultiTexEnvfEXT>()(GL_TEXTURE6, GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, float(GL_REPLACE));
  EXPECT_EQ(iff().textures().active(), 0u);
  EXPECT_EQ(unit(0).env.mode, Iff::texenvModulate);
}

// The named environment queries read their own unit, whatever the active
// one; a unit without a record goes on below the emulator.
TEST_F(IffTexture, TheNamedEnvironmentQueriesReadTheirUnit) {
  gl<Slot::glMultiTexEnviEXT>()(GL_TEXTURE3, GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
  gl<Slot::glMultiTexEnvfEXT>()(GL_TEXTURE3, GL_TEXTURE_ENV, GL_ALPHA_SCALE, 2.0f);
  GLint mode = 0;
  gl<Slot::glGetMultiTexEnvivEXT>()(GL_TEXTURE3, GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  EXPECT_EQ(mode, GL_BLEND);
  GLfloat scale = 0;
  gl<Slot::glGetMultiTexEnvfvEXT>()(GL_TEXTURE3, GL_TEXTURE_ENV, GL_ALPHA_SCALE, &scale);
  EXPECT_EQ(scale, 2.0f);
  EXPECT_EQ(texEnv(GL_TEXTURE_ENV_MODE), GL_MODULATE);  // the active unit 0's
  EXPECT_TRUE(sequence().empty());
  gl<Slot::glGetMultiTexEnvivEXT>()(GL_TEXTURE4, GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  EXPECT_EQ(sequence(), std::vector<std::string>{"glGetMultiTexEnvivEXT"});
}

// ---- Texture-coordinate generation --------------------------------------------

TEST_F(IffTexture, GenerationModesOfTheActiveUnit) {
  parts(iff()).version().Reset();
  gl<Slot::glTexGeni>()(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  EXPECT_EQ(state().raw.textures[0].texgen[0].mode, Iff::texgenSphereMap);
  EXPECT_EQ(state().raw.version, iff().version().Current());
  GLint mode = 0;
  gl<Slot::glGetTexGeniv>()(GL_S, GL_TEXTURE_GEN_MODE, &mode);
  EXPECT_EQ(mode, GL_SPHERE_MAP);

  // glActiveTexture alone moves the unit generation and its query address.
  gl<Slot::glActiveTexture>()(GL_TEXTURE1);
  gl<Slot::glTexGeni>()(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
  EXPECT_EQ(state().raw.textures[1].texgen[1].mode, Iff::texgenObjectLinear);
  EXPECT_EQ(state().raw.textures[0].texgen[1].mode, Iff::texgenEyeLinear);
  gl<Slot::glGetTexGeniv>()(GL_T, GL_TEXTURE_GEN_MODE, &mode);
  EXPECT_EQ(mode, GL_OBJECT_LINEAR);
  // The named form changes its own unit and leaves the active one.
  gl<Slot::glMultiTexGeniEXT>()(GL_TEXTURE2, GL_T, GL_TEXTURE_GEN_MODE, GL_NORMAL_MAP);
  EXPECT_EQ(state().raw.textures[2].texgen[1].mode, Iff::texgenNormalMap);
  gl<Slot::glTexGend>()(GL_T, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
  EXPECT_EQ(state().raw.textures[1].texgen[1].mode, Iff::texgenReflectionMap);
  EXPECT_EQ(state().raw.textures[2].texgen[1].mode, Iff::texgenNormalMap);
  EXPECT_EQ(sequence(), std::vector<std::string>{"glActiveTexture"});
}

TEST_F(IffTexture, GenerationPlanes) {
  EXPECT_FALSE(iff().TexGen(ctx.get(), GL_S, GL_OBJECT_PLANE, 1.0f));  // a plane needs an array
  const GLint object[4] = {1, 2, 3, 4};
  gl<Slot::glTexGeniv>()(GL_S, GL_OBJECT_PLANE, object);
  EXPECT_EQ(floats(state().uniform.textures[0].texgen[0].objectPlane), floats({1, 2, 3, 4}));
  gl<Slot::glTranslatef>()(0, 0, -5);
  const GLfloat eye[4] = {0, 0, 1, -1};
  gl<Slot::glTexGenfv>()(GL_S, GL_EYE_PLANE, eye);
  EXPECT_EQ(floats(state().uniform.textures[0].texgen[0].eyePlane), floats({0, 0, 1, 4}));
  EXPECT_EQ(state().uniform.textures[0].texgen[0].eyeVersion, state().uniform.version);
  GLfloat read[4] = {};
  gl<Slot::glGetTexGenfv>()(GL_S, GL_EYE_PLANE, read);
  EXPECT_EQ(std::vector<float>(read, read + 4), floats({0, 0, 1, 4}));
  EXPECT_TRUE(sequence().empty());
}

TEST_F(IffTexture, QueriesOfANamedUnit) {
  gl<Slot::glActiveTexture>()(GL_TEXTURE2);
  gl<Slot::glEnable>()(GL_TEXTURE_GEN_T);
  const GLfloat plane[4] = {1.5f, -2.5f, 0, 3};
  gl<Slot::glTexGenfv>()(GL_T, GL_EYE_PLANE, plane);
  gl<Slot::glActiveTexture>()(GL_TEXTURE0);
  GLint read[4] = {};
  gl<Slot::glGetMultiTexGenivEXT>()(GL_TEXTURE2, GL_T, GL_EYE_PLANE, read);
  EXPECT_EQ(std::vector<GLint>(read, read + 4), (std::vector<GLint>{1, -2, 0, 3}));
  // A unit past the coordinate sets is refused: nothing is written.
  GLint past[4] = {-7, -7, -7, -7};
  gl<Slot::glGetMultiTexGenivEXT>()(GL_TEXTURE4, GL_T, GL_EYE_PLANE, past);
  EXPECT_EQ(std::vector<GLint>(past, past + 4), (std::vector<GLint>{-7, -7, -7, -7}));
}

// An unknown coordinate or mode goes on below the emulator.
TEST_F(IffTexture, GenerationOutsideTheRecordsGoesOn) {
  gl<Slot::glTexGeni>()(GL_S + 4, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  gl<Slot::glTexGeni>()(GL_S, GL_TEXTURE_GEN_MODE, GL_NEAREST);
  EXPECT_EQ(sequence(), (std::vector<std::string>{"glTexGeni", "glTexGeni"}));
  EXPECT_EQ(state().raw.textures[0].texgen[0].mode, Iff::texgenEyeLinear);
}

// The error an ES 2.0 driver leaves for the calls a refusal of the layer
// makes (a packed type that does not fit its format, a negative size, no
// capability), as glGetError answers it.
GLenum drivenError = GL_NO_ERROR;

void leave(GLenum error) {
  if (drivenError == GL_NO_ERROR) drivenError = error;
}
void es2TexSubImage2D(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum format, GLenum type, const void*) {
  if (format == GL_RGB && type == GL_UNSIGNED_SHORT_4_4_4_4) leave(GL_INVALID_OPERATION);
}
void es2TexImage2D(GLenum, GLint, GLint, GLsizei width, GLsizei height, GLint, GLenum, GLenum, const void*) {
  if (width < 0 || height < 0) leave(GL_INVALID_VALUE);
}
void es2Enable(GLenum cap) {
  if (cap == 0) leave(GL_INVALID_ENUM);
}
GLenum es2GetError() {
  const GLenum error = drivenError;
  drivenError = GL_NO_ERROR;
  return error;
}

struct RefusedGeneration {
  const char* what;
  void (*call)(IffTexture& t);
};

// A unit past the coordinate sets (GL_MAX_TEXTURE_COORDS) refuses
// generation with GL_INVALID_OPERATION, as the scenes on Mesa show, also on
// a driver of fewer than 16 generic attributes, where unit 3 is past them:
// no call sets its generation, no query reads it, and the units that have a
// coordinate set keep theirs.
TEST_F(IffTexture, AUnitWithoutACoordinateSetKeepsItsGeneration) {
  create(8);
  ctx->dispatcher.driver.set<Slot::glTexSubImage2D>(&es2TexSubImage2D);
  ctx->dispatcher.driver.set<Slot::glTexImage2D>(&es2TexImage2D);
  ctx->dispatcher.driver.set<Slot::glEnable>(&es2Enable);
  ctx->dispatcher.driver.set<Slot::glGetError>(&es2GetError);
  drivenError = GL_NO_ERROR;
  GLint coordinateSets = 0;
  gl<Slot::glGetIntegerv>()(GL_MAX_TEXTURE_COORDS, &coordinateSets);
  ASSERT_EQ(coordinateSets, 3);
  const RefusedGeneration refused[] = {
      {"glEnable", [](IffTexture& t) { t.gl<Slot::glEnable>()(GL_TEXTURE_GEN_S); }},
      {"glTexGeni", [](IffTexture& t) { t.gl<Slot::glTexGeni>()(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP); }},
      {"glTexGenfv",
       [](IffTexture& t) {
         const GLfloat given[4] = {1, 2, 3, 4};
         t.gl<Slot::glTexGenfv>()(GL_S, GL_OBJECT_PLANE, given);
       }},
      {"glMultiTexGeniEXT",
       [](IffTexture& t) {
         t.gl<Slot::glMultiTexGeniEXT>()(GL_TEXTURE3, GL_T, GL_TEXTURE_GEN_MODE, GL_NORMAL_MAP);
       }},
      {"glEnableIndexedEXT", [](IffTexture& t) { t.gl<Slot::glEnableIndexedEXT>()(GL_TEXTURE_GEN_T, 3); }},
      {"glGetTexGeniv",
       [](IffTexture& t) {
         GLint mode = -7;
         t.gl<Slot::glGetTexGeniv>()(GL_S, GL_TEXTURE_GEN_MODE, &mode);
         EXPECT_EQ(mode, -7) << "nothing written";
       }},
      {"glGetMultiTexGenfvEXT",
       [](IffTexture& t) {
         GLfloat read[4] = {-7, -7, -7, -7};
         t.gl<Slot::glGetMultiTexGenfvEXT>()(GL_TEXTURE3, GL_S, GL_OBJECT_PLANE, read);
         EXPECT_EQ(std::vector<float>(read, read + 4), floats({-7, -7, -7, -7})) << "nothing written";
       }},
      {"glIsEnabled", [](IffTexture& t) { EXPECT_EQ(t.gl<Slot::glIsEnabled>()(GL_TEXTURE_GEN_S), GL_FALSE); }},
  };
  gl<Slot::glActiveTexture>()(GL_TEXTURE3);
  for (const RefusedGeneration& c : refused) {
    c.call(*this);
    EXPECT_EQ(gl<Slot::glGetError>()(), GLenum(GL_INVALID_OPERATION)) << c.what;
  }
  gl<Slot::glActiveTexture>()(GL_TEXTURE2);
  GLint mode = -7;
  gl<Slot::glGetTexGeniv>()(GL_T, GL_TEXTURE_GEN_MODE, &mode);
  EXPECT_EQ(mode, GL_EYE_LINEAR) << "the last unit with a coordinate set";
  EXPECT_EQ(gl<Slot::glIsEnabled>()(GL_TEXTURE_GEN_T), GL_FALSE);
  EXPECT_EQ(gl<Slot::glGetError>()(), GLenum(GL_NO_ERROR));
}

// ---- The unit the plain calls address ----------------------------------------

// After glActiveTexture alone, the environment, coordinate generation, the
// GL_TEXTURE matrix mode and their queries address the active unit, before
// any binding or enable on it.
TEST_F(IffTexture, ThePlainCallsAddressTheActiveUnit) {
  gl<Slot::glActiveTexture>()(GL_TEXTURE1);
  gl<Slot::glTexEnvi>()(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  gl<Slot::glActiveTexture>()(GL_TEXTURE2);
  gl<Slot::glTexGeni>()(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
  EXPECT_EQ(unit(1).env.mode, Iff::texenvReplace);
  EXPECT_EQ(state().raw.textures[2].texgen[0].mode, Iff::texgenObjectLinear);
  EXPECT_EQ(texEnv(GL_TEXTURE_ENV_MODE), GL_MODULATE);  // unit 2's
  gl<Slot::glActiveTexture>()(GL_TEXTURE1);
  EXPECT_EQ(texEnv(GL_TEXTURE_ENV_MODE), GL_REPLACE);
  GLint mode = 0;
  gl<Slot::glGetTexGeniv>()(GL_S, GL_TEXTURE_GEN_MODE, &mode);
  EXPECT_EQ(mode, GL_EYE_LINEAR);
}

struct NamedUnitCase {
  const char* what;
  void (*call)(IffTexture&);
};

void PrintTo(const NamedUnitCase& c, std::ostream* out) { *out << c.what; }

class IffNamedUnit : public IffTexture, public ::testing::WithParamInterface<NamedUnitCase> {};

// A call that names unit 2 leaves the active unit 1 to the plain calls that
// follow: environment, coordinate generation, the texture matrix and their
// queries.
TEST_P(IffNamedUnit, LeavesTheActiveUnitToThePlainCalls) {
  gl<Slot::glActiveTexture>()(GL_TEXTURE1);
  GetParam().call(*this);
  EXPECT_EQ(texEnv(GL_TEXTURE_ENV_MODE), GL_MODULATE);
  gl<Slot::glTexGeni>()(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  const GLfloat plane[4] = {1, 2, 3, 4};
  gl<Slot::glTexGenfv>()(GL_T, GL_OBJECT_PLANE, plane);
  gl<Slot::glMatrixMode>()(GL_TEXTURE);
  gl<Slot::glTranslatef>()(0, 0, 5);
  gl<Slot::glPushMatrix>()();
  GLint depth = 0;
  gl<Slot::glGetIntegerv>()(GL_TEXTURE_STACK_DEPTH, &depth);
  GLfloat m[16] = {};
  gl<Slot::glGetFloatv>()(GL_TEXTURE_MATRIX, m);
  // The environment last: it names the active unit in any case.
  gl<Slot::glTexEnvi>()(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
  EXPECT_EQ(state().raw.textures[1].texgen[1].mode, Iff::texgenSphereMap);
  EXPECT_EQ(floats(state().uniform.textures[1].texgen[1].objectPlane), floats({1, 2, 3, 4}));
  EXPECT_EQ(iff().matrices().texture(1).size(), 2u);
  EXPECT_EQ(iff().matrices().texture(1).Top()(2, 3), 5.0f);
  EXPECT_EQ(iff().matrices().texture(2).size(), 1u);
  EXPECT_EQ(depth, 2);
  EXPECT_EQ(m[14], 5.0f);
  EXPECT_EQ(unit(1).env.mode, Iff::texenvDecal);
}

const NamedUnitCase kNamedUnitCases[] = {
    {"glBindMultiTextureEXT",
     [](IffTexture& t) { t.gl<Slot::glBindMultiTextureEXT>()(GL_TEXTURE2, GL_TEXTURE_2D, 5); }},
    {"glMultiTexImage2DEXT",
     [](IffTexture& t) {
       t.gl<Slot::glMultiTexImage2DEXT>()(GL_TEXTURE2, GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                                          nullptr);
     }},
    {"glMultiTexEnviEXT",
     [](IffTexture& t) { t.gl<Slot::glMultiTexEnviEXT>()(GL_TEXTURE2, GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD); }},
    {"glMultiTexEnvfvEXT",
     [](IffTexture& t) {
       const GLfloat colour[4] = {1, 0, 0, 1};
       t.gl<Slot::glMultiTexEnvfvEXT>()(GL_TEXTURE2, GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
     }},
    {"glMultiTexGeniEXT",
     [](IffTexture& t) { t.gl<Slot::glMultiTexGeniEXT>()(GL_TEXTURE2, GL_S, GL_TEXTURE_GEN_MODE, GL_NORMAL_MAP); }},
    {"glEnableIndexedEXT", [](IffTexture& t) { t.gl<Slot::glEnableIndexedEXT>()(GL_TEXTURE_2D, 2); }},
    {"glDisableIndexedEXT", [](IffTexture& t) { t.gl<Slot::glDisableIndexedEXT>()(GL_TEXTURE_GEN_S, 2); }},
    {"glEnablei of another capability", [](IffTexture& t) { t.gl<Slot::glEnablei>()(GL_BLEND, 2); }},
    {"glMatrixLoadIdentityEXT", [](IffTexture& t) { t.gl<Slot::glMatrixLoadIdentityEXT>()(GL_TEXTURE2); }},
};

INSTANTIATE_TEST_SUITE_P(DirectStateAccess, IffNamedUnit, ::testing::ValuesIn(kNamedUnitCases),
                         [](const ::testing::TestParamInfo<NamedUnitCase>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// The named form of generation works on its own unit.
TEST_F(IffTexture, TheNamedGenerationWorksOnItsUnit) {
  gl<Slot::glMultiTexGeniEXT>()(GL_TEXTURE3, GL_R, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP);
  const GLdouble plane[4] = {0.5, 0, 0, 1};
  gl<Slot::glMultiTexGendvEXT>()(GL_TEXTURE3, GL_R, GL_OBJECT_PLANE, plane);
  EXPECT_EQ(state().raw.textures[3].texgen[2].mode, Iff::texgenReflectionMap);
  EXPECT_EQ(floats(state().uniform.textures[3].texgen[2].objectPlane), floats({0.5f, 0, 0, 1}));
  EXPECT_EQ(state().raw.textures[0].texgen[2].mode, Iff::texgenEyeLinear);
  EXPECT_TRUE(sequence().empty());
}

}  // namespace
}  // namespace Zorvel

namespace Zorvel {
namespace {

struct UnitCheckCase {
  unsigned texture;
  bool valid;
  const char* warning;  // null: none
};

// The check every emulator that shadows the active unit shares.
TEST(TextureUnitCheck, AcceptsNinetySixUnits) {
  auto saved = Emu::warningSink;
  const bool warnings = Logging::enableWarning;
  Emu::warningSink = [](const char*, int, const std::string& text) { TestSupport::capturedIffWarnings().push_back(text); };
  const UnitCheckCase cases[] = {
      {GL_TEXTURE0, true, nullptr},
      {GL_TEXTURE0 + 95, true, nullptr},
      {GL_TEXTURE0 + 96, false, "Active texture out of range: 0x00008520 > 0x0000851f"},
      {0, false, "Active texture out of range: 0x00000000 > 0x0000851f"},
  };
  for (bool on : {true, false}) {
    Logging::enableWarning = on;
    for (const UnitCheckCase& c : cases) {
      TestSupport::capturedIffWarnings().clear();
      EXPECT_EQ(Emu::validTextureEnum(c.texture), c.valid) << c.texture;
      const std::vector<std::string> expected =
          on && c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{};
      EXPECT_EQ(TestSupport::capturedIffWarnings(), expected) << c.texture;
    }
  }
  Logging::enableWarning = warnings;
  Emu::warningSink = saved;
}

}  // namespace
}  // namespace Zorvel
