// The texture-conversion emulator's records and its converted buffer, driven
// directly: no context creates this emulator and no call is routed to it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/context.h"
#include "emu/texc/texc.h"
#include "info/emu_info.h"

namespace Zorvel {
namespace Emu {
namespace {

// Drives a texture-conversion emulator through its Shadow calls and checks the records they leave.
// Each texture unit holds pointers into a map from names to texture states, and a state in turn
// lists the units that refer to it, so binding and deleting must change both sides together. The
// later tests join two contexts in one share group, where the order of Init decides whose map is
// used, and then convert small images by hand to check row padding, channel order and refusals.
class TexCTest : public ::testing::Test {
 protected:
  // Reads the unit's raw pointer, so an unbound target shows as null; GetBoundTextureUnit_ would
  // give the default state instead.
  TextureState* bound2D(GLuint unit = 0) { return texc.textureUnitStates[unit].GetBinding(GL_TEXTURE_2D); }
  std::pair<GLenum, GLenum> formatOf(GLenum target, GLint level) {
    // Zeros match no pair expected below, so an output left unwritten fails the comparison.
    GLenum format = 0, type = 0;
    texc.GetFormatAndType(target, level, &format, &type);
    return {format, type};
  }

  TexC texc;
};

TEST_F(TexCTest, DeletingABoundTextureLeavesEveryUnitThatHeldItWithoutABinding) {
  const GLuint five = 5;
  texc.ShadowGenTextures(1, &five);
  texc.ShadowBindTexture(GL_TEXTURE_2D, 5);
  texc.ShadowActiveTexture(GL_TEXTURE0 + 7);
  texc.ShadowBindTexture(GL_TEXTURE_2D, 5);
  texc.ShadowBindTexture(GL_TEXTURE_CUBE_MAP, 5);
  ASSERT_EQ(bound2D(0), &texc.mapTextureToTextureState[5]);
  // Unit 0 refers to the texture once and unit 7 twice, by its 2D and cube-map targets, which
  // makes three entries for two units.
  EXPECT_EQ(texc.mapTextureToTextureState[5].boundTextureUnits.size(), 3u) << "one entry per reference";

  // The bindings point into the map, so erasing the entry without clearing all three would leave
  // them dangling.
  texc.ShadowDeleteTextures(1, &five);
  EXPECT_EQ(bound2D(0), nullptr);
  EXPECT_EQ(bound2D(7), nullptr);
  EXPECT_EQ(texc.textureUnitStates[7].GetBinding(GL_TEXTURE_CUBE_MAP), nullptr);
  EXPECT_EQ(texc.GetBoundTextureUnit_(0, GL_TEXTURE_2D), &texc.defaultTextureState);
  // Looks up with count, since indexing the map would insert the missing name.
  EXPECT_EQ(texc.mapTextureToTextureState.count(5), 0u);
}

TEST_F(TexCTest, AnUnknownNameBoundGetsAStateWithoutLevels) {
  texc.ShadowBindTexture(GL_TEXTURE_2D, 42);
  ASSERT_EQ(texc.mapTextureToTextureState.count(42), 1u);
  EXPECT_TRUE(texc.mapTextureToTextureState[42].levelStates.empty());
  EXPECT_EQ(formatOf(GL_TEXTURE_2D, 3), std::make_pair(GLenum(GL_RGBA), GLenum(GL_UNSIGNED_BYTE)));
}

TEST_F(TexCTest, LevelsKeepTheirFormatsUntilMipmapsAreGenerated) {
  texc.ShadowBindTexture(GL_TEXTURE_2D, 3);
  texc.ShadowTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE);
  // Level 1 is skipped on purpose: it must answer with the default pair, not with that of a
  // neighbour.
  texc.ShadowTexImage2D(GL_TEXTURE_2D, 2, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
  EXPECT_EQ(formatOf(GL_TEXTURE_2D, 2), std::make_pair(GLenum(GL_RGB), GLenum(GL_UNSIGNED_SHORT_5_6_5)));
  EXPECT_EQ(formatOf(GL_TEXTURE_2D, 1), std::make_pair(GLenum(GL_RGBA), GLenum(GL_UNSIGNED_BYTE)));

  // From here level 0's pair answers for every level asked: level 2 loses its 5-6-5 type, and
  // level 9, which was not defined, answers too.
  texc.ShadowGenerateMipmap(GL_TEXTURE_2D);
  for (GLint level : {0, 1, 2, 9})
    EXPECT_EQ(formatOf(GL_TEXTURE_2D, level), std::make_pair(GLenum(GL_LUMINANCE), GLenum(GL_UNSIGNED_BYTE)));
}

TEST_F(TexCTest, TargetsShareTheCubeMapBindingAndOthersHaveNone) {
  // A single face's target lands in the binding of the whole cube map.
  texc.ShadowBindTexture(GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, 8);
  EXPECT_EQ(texc.textureUnitStates[0].GetBinding(GL_TEXTURE_CUBE_MAP), &texc.mapTextureToTextureState[8]);
  texc.ShadowBindTexture(GL_TEXTURE_RECTANGLE, 9);
  EXPECT_EQ(texc.textureUnitStates[0].GetBinding(GL_TEXTURE_RECTANGLE), &texc.mapTextureToTextureState[9]);
  // A target without a binding must not create a state either, so name 10 stays out of the map.
  texc.ShadowBindTexture(GL_TEXTURE_3D, 10);
  EXPECT_EQ(texc.mapTextureToTextureState.count(10), 0u);
  EXPECT_EQ(texc.GetBoundTextureUnit_(0, GL_TEXTURE_3D), &texc.defaultTextureState);
  texc.ShadowBindTexture(GL_TEXTURE_CUBE_MAP, 0);
  EXPECT_EQ(texc.textureUnitStates[0].GetBinding(GL_TEXTURE_CUBE_MAP), nullptr);
}

TEST_F(TexCTest, UnitsAndPixelStoreOutsideTheirRangeChangeNothing) {
  // Units run from 0 to 95, so 96 is the first one refused and the active unit stays at 0.
  texc.ShadowActiveTexture(GL_TEXTURE0 + 96);
  EXPECT_EQ(texc.activeTextureUnit, 0u);
  texc.ShadowActiveTexture(GL_TEXTURE0 + 95);
  EXPECT_EQ(texc.activeTextureUnit, 95u);
  // This lookup takes the GL_TEXTURE0-based enum, not an index. Out of range gives null, while a
  // valid unit with nothing bound gives the default state.
  EXPECT_EQ(texc.GetBoundTexture_(GL_TEXTURE0 + 96, GL_TEXTURE_2D), nullptr);
  EXPECT_EQ(texc.GetBoundTexture_(GL_TEXTURE0 + 95, GL_TEXTURE_2D), &texc.defaultTextureState);

  texc.ShadowPixelStore(GL_UNPACK_ROW_LENGTH, 7);
  EXPECT_EQ(texc.pixelStorageState.unpackAlignment, 4);
  texc.ShadowPixelStore(GL_UNPACK_ALIGNMENT, 1);
  EXPECT_EQ(texc.pixelStorageState.unpackAlignment, 1);

  const GLuint names[] = {1, 2};
  texc.ShadowGenTextures(-2, names);
  texc.ShadowGenTextures(2, nullptr);
  EXPECT_EQ(texc.mapTextureToTextureState->size(), 0u) << "a negative count or no names adds nothing";
}

TEST(TexCContext, InitReportsTheUnitsAndSharesTheGroupsTextures) {
  ZorvelContext first, second;
  second.shareGroup = first.shareGroup;
  second.shareGroup.push_back(&second);
  // The order matters: the first context's emulator must exist before the second's Init looks in
  // the group for a map to share.
  for (ZorvelContext* ctx : {&first, &second}) {
    ctx->emuInfo = new EmuInfo;
    ctx->emuTexC = new TexC;
    ctx->emuTexC->Init(*ctx);
  }
  EXPECT_EQ(second.emuInfo->maxCombinedTextureImageUnits, 96u);

  second.emuTexC->ShadowBindTexture(GL_TEXTURE_2D, 4);
  EXPECT_EQ(first.emuTexC->mapTextureToTextureState.count(4), 1u);
  const GLuint four = 4;
  // The binding belongs to the other context's unit, so the release has to go through the state
  // both share, not just the deleting emulator's own units.
  first.emuTexC->ShadowDeleteTextures(1, &four);
  EXPECT_EQ(second.emuTexC->textureUnitStates[0].GetBinding(GL_TEXTURE_2D), nullptr)
      << "deleting through one context releases the binding of the other";
  second.emuTexC->ShadowBindTexture(GL_TEXTURE_2D, 6);
  first.emuTexC = nullptr;  // the other context still holds the map and its binding
  EXPECT_EQ(second.emuTexC->textureUnitStates[0].GetBinding(GL_TEXTURE_2D),
            &second.emuTexC->mapTextureToTextureState[6]);
}

// The first context is left without an emulator, so Init finds no map to take over and binding
// must still work.
TEST(TexCContext, AGroupWhoseFirstContextHasNoEmulatorLeavesTheMapItsOwn) {
  ZorvelContext first, second;
  second.shareGroup = first.shareGroup;
  second.shareGroup.push_back(&second);
  second.emuInfo = new EmuInfo;
  second.emuTexC = new TexC;
  second.emuTexC->Init(second);
  second.emuTexC->ShadowBindTexture(GL_TEXTURE_2D, 2);
  EXPECT_EQ(second.emuTexC->mapTextureToTextureState.count(2), 1u);
}

// ---- the converted buffer ----

TEST(ConvertedBuffer, RowsAreReadAtTheUnpackAlignmentAndWrittenAtFourBytes) {
  PixelStorageStateGLES20 unpack;
  ConvertedBuffer rgba(unpack, GL_RGBA, GL_UNSIGNED_BYTE);
  // 3 × 2 RGB pixels, rows 9 bytes long padded to 12; the pad bytes are 0xEE.
  const std::uint8_t rgb[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE, 0xEE, 0xEE,
                              11, 12, 13, 14, 15, 16, 17, 18, 19};
  // The last row has no padding: the source is 12 + 9 = 21 bytes, and reading a full 12 for the
  // second row would run past its end.
  ASSERT_TRUE(rgba.ConvertFrom(3, 2, GL_RGB, GL_UNSIGNED_BYTE, rgb));
  const std::vector<std::uint8_t> expected = {1,  2,  3,  0, 4,  5,  6,  0, 7,  8,  9,  0,
                                              11, 12, 13, 0, 14, 15, 16, 0, 17, 18, 19, 0};
  EXPECT_EQ(rgba.buffer, expected) << "a layout without alpha unpacks alpha 0";

  // The source rows are 4 bytes and unaffected by this; the point is that the output is still
  // padded to 4.
  unpack.unpackAlignment = 1;
  ConvertedBuffer rgb565(unpack, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
  const std::uint8_t packed[] = {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0};
  ASSERT_TRUE(rgb565.ConvertFrom(1, 3, GL_RGBA, GL_UNSIGNED_BYTE, packed));
  // Full red is 31 << 11 = 0xF800, stored low byte first as 00 F8; green gives 0x07E0 and blue
  // 0x001F.
  EXPECT_EQ(rgb565.buffer, (std::vector<std::uint8_t>{0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0x00, 0, 0}))
      << "one 2-byte pixel per row, padded to 4";
}

TEST(ConvertedBuffer, RefusesWhatItCannotConvertAndKeepsItsBuffer) {
  PixelStorageStateGLES20 unpack;
  ConvertedBuffer rgba(unpack, GL_RGBA, GL_UNSIGNED_BYTE);
  // Three bytes is a size no 2 × 2 RGBA result could have, so a write by a refused call would
  // show.
  rgba.buffer.assign(3, 0x5A);
  const std::uint8_t pixels[64] = {};
  EXPECT_FALSE(rgba.ConvertFrom(2, 2, GL_RGBA, GL_UNSIGNED_BYTE, pixels)) << "its own pair goes as it is";
  EXPECT_FALSE(rgba.ConvertFrom(2, 2, GL_BGRA, GL_UNSIGNED_BYTE, pixels)) << "no converter";
  EXPECT_FALSE(rgba.ConvertFrom(-1, 2, GL_RGB, GL_UNSIGNED_BYTE, pixels));
  EXPECT_FALSE(rgba.ConvertFrom(2, -1, GL_RGB, GL_UNSIGNED_BYTE, pixels));
  EXPECT_FALSE(rgba.ConvertFrom(2, 2, GL_RGB, GL_UNSIGNED_BYTE, nullptr));
  // Not an alignment GL accepts. The converter was built before this change and still refuses, so
  // it reads the caller's pixel store at each conversion.
  unpack.unpackAlignment = 3;
  EXPECT_FALSE(rgba.ConvertFrom(2, 2, GL_RGB, GL_UNSIGNED_BYTE, pixels));
  EXPECT_EQ(rgba.buffer, std::vector<std::uint8_t>(3, 0x5A));

  unpack.unpackAlignment = 4;
  // Success replaces the old contents, so the three marker bytes go even though no pixel is
  // written.
  EXPECT_TRUE(rgba.ConvertFrom(0, 5, GL_RGB, GL_UNSIGNED_BYTE, nullptr)) << "an empty image needs no data";
  EXPECT_TRUE(rgba.buffer.empty());
}

}  // namespace
}  // namespace Emu
}  // namespace Zorvel
