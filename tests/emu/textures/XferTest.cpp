// The pixel-transfer emulator on a recording driver: the definitions and
// uploads it sends for each format, the rows it converts and where it reads
// them from, the records it keeps per texture, and what it refuses.
#include <cstdint>
#include <limits>
#include <vector>

#include "TextureDriver.h"
#include "emu/xfer/xfer.h"
#include "generated/emulator_create.gen.h"

namespace Zorvel {
namespace {

using TestSupport::callLog;
using TestSupport::callText;
using TestSupport::caught;
using TestSupport::Driver;
using Lines = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

std::string definition(GLint internal, GLsizei w, GLsizei h, GLenum format, GLenum type, GLint level = 0,
                       const void* pixels = nullptr, GLenum target = GL_TEXTURE_2D) {
  return callText("glTexImage2D", target, level, internal, w, h, 0, format, type, pixels);
}
std::string subImage(GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type) {
  return callText("glTexSubImage2D", GLenum(GL_TEXTURE_2D), 0, 0, y, w, h, format, type);
}
std::string skipRows(GLint value) { return callText("glPixelStorei", GLenum(GL_UNPACK_SKIP_ROWS), value); }
std::string skipPixels(GLint value) { return callText("glPixelStorei", GLenum(GL_UNPACK_SKIP_PIXELS), value); }

void enableUnpackSubimage(ContextInfo& info) { info.gl_ext_unpack_subimage = true; }
void enableSRGB(ContextInfo& info) { info.gl_ext_srgb = true; }
// A driver that has pixel buffers, whose bindings the emulator follows.
void keepPixelBuffers(ContextInfo& info) { info.gl_nv_pixel_buffer_object = true; }

class XferEmulator : public TestSupport::TextureTest {
 protected:
  void SetUp() override { use(Driver::es2); }
  void use(Driver driver, void (*extend)(ContextInfo&) = nullptr) {
    describe(driver, extend);
    Emu::createXfer(*ctx);
    TestSupport::textureDriver().takesUnpackSubimage = ctx->contextInfo->gl_ext_unpack_subimage;
    forget();
    uploads().clear();
  }
  Emu::Xfer& xfer() { return *ctx->emuXfer; }
  void texImage(GLint internal, GLsizei w, GLsizei h, GLenum format, GLenum type, const void* pixels,
                GLenum target = GL_TEXTURE_2D) {
    front().call<Slot::glTexImage2D>()(target, 0, internal, w, h, 0, format, type, pixels);
  }
  void subImage2D(GLsizei w, GLsizei h, GLenum format, GLenum type, const void* pixels) {
    front().call<Slot::glTexSubImage2D>()(GL_TEXTURE_2D, 0, 0, 0, w, h, format, type, pixels);
  }
  void pixelStore(GLenum pname, GLint value) { front().call<Slot::glPixelStorei>()(pname, value); }
  void bind(GLuint texture) { front().call<Slot::glBindTexture>()(GL_TEXTURE_2D, texture); }
  // The bytes of every upload, in order.
  std::vector<Bytes> uploadedRows() {
    std::vector<Bytes> rows;
    for (const auto& u : uploads()) rows.push_back(u.bytes);
    return rows;
  }
};

// The internal format the emulator holds an image's level 0 in; 0 where it
// recorded none.
GLenum levelZeroFormat(const Emu::Xfer::Texture* t, GLenum image = GL_TEXTURE_2D) {
  const auto level = t->levels.find({image, 0});
  return level == t->levels.end() ? 0 : level->second.held.internalFormat;
}

TEST_F(XferEmulator, InitSharesNinetySixUnitsAndAsksForTheLargestTextures) {
  describe(Driver::es2);
  Emu::createXfer(*ctx);
  EXPECT_EQ(ctx->emuInfo->maxCombinedTextureImageUnits, 96u);
  EXPECT_EQ(xfer().maxTextureSize, 2048);
  EXPECT_EQ(callLog(), (Lines{callText("glGetIntegerv", GLenum(GL_MAX_TEXTURE_SIZE)),
                              callText("glGetIntegerv", GLenum(GL_MAX_CUBE_MAP_TEXTURE_SIZE))}));
}

TEST_F(XferEmulator, ADefinitionWithoutPixelsUploadsNothing) {
  texImage(3, 4, 2, GL_BGR, GL_UNSIGNED_BYTE, nullptr);
  EXPECT_EQ(callLog(), Lines{definition(GL_RGB, 4, 2, GL_RGB, GL_UNSIGNED_BYTE)});
  EXPECT_EQ(levelZeroFormat(&xfer().records.zero(Emu::Xfer::binding2D)), GLenum(GL_RGB));
}

// One pixel of each converted layout, and the bytes the driver receives.
struct Conversion {
  const char* title;
  GLenum format, type;
  Bytes source;
  GLenum sentFormat;
  Bytes sent;
};

const Conversion kConversions[] = {
    // The texture is an RGBA one, as its internal format says, whatever its data.
    {"BGR bytes", GL_BGR, GL_UNSIGNED_BYTE, {1, 2, 3}, GL_RGBA, {3, 2, 1, 0xFF}},
    {"BGRA 8888_REV: B in the low bits", GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, {1, 2, 3, 4}, GL_RGBA, {3, 2, 1, 4}},
    {"RGBA 8888: R in the high bits", GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, {1, 2, 3, 4}, GL_RGBA, {4, 3, 2, 1}},
    {"BGRA 8888: B in the high bits", GL_BGRA, GL_UNSIGNED_INT_8_8_8_8, {1, 2, 3, 4}, GL_RGBA, {2, 3, 4, 1}},
};

TEST_F(XferEmulator, ConvertedLayoutsGoAsBytesInOneBandOfRows) {
  for (const Conversion& c : kConversions) {
    SCOPED_TRACE(c.title);
    forget();
    uploads().clear();
    // Two rows of two pixels; the first row's pixels are the sample, the
    // second row's are the sample with every byte plus 16 (an alpha the
    // sample lacks stays 255).
    Bytes image;
    for (int row = 0; row < 2; ++row)
      for (int pixel = 0; pixel < 2; ++pixel)
        for (std::uint8_t b : c.source) image.push_back(std::uint8_t(b + 16 * row));
    pixelStore(GL_UNPACK_ALIGNMENT, 1);
    texImage(GL_RGBA, 2, 2, c.format, c.type, image.data());
    EXPECT_EQ(callLog(), (Lines{callText("glPixelStorei", GLenum(GL_UNPACK_ALIGNMENT), 1),
                                definition(GLint(c.sentFormat), 2, 2, c.sentFormat, GL_UNSIGNED_BYTE),
                                subImage(0, 2, 2, c.sentFormat, GL_UNSIGNED_BYTE)}));
    Bytes first, second;
    for (int pixel = 0; pixel < 2; ++pixel)
      for (std::uint8_t b : c.sent) first.push_back(b), second.push_back(b == 0xFF ? b : std::uint8_t(b + 16));
    first.insert(first.end(), second.begin(), second.end());
    EXPECT_EQ(uploadedRows(), std::vector<Bytes>{first});
  }
}

// A sub-image comes in the format its texture was defined in, the only one
// an ES 2.0 texture takes: its channels are added (a missing colour 0, a
// missing alpha 255, luminance in every colour), dropped (luminance keeps
// red) or reordered. One pixel of each, into a texture of each format.
struct IntoTexture {
  GLenum textureFormat;
  GLenum format, type;
  Bytes source;
  GLenum sentFormat;
  Bytes sent;
};

const IntoTexture kIntoTextures[] = {
    {GL_RGBA, GL_BGR, GL_UNSIGNED_BYTE, {1, 2, 3}, GL_RGBA, {3, 2, 1, 255}},
    {GL_RGBA, GL_RGB, GL_UNSIGNED_BYTE, {1, 2, 3}, GL_RGBA, {1, 2, 3, 255}},
    {GL_RGBA, GL_LUMINANCE, GL_UNSIGNED_BYTE, {7}, GL_RGBA, {7, 7, 7, 255}},
    {GL_RGBA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, {7, 9}, GL_RGBA, {7, 7, 7, 9}},
    {GL_RGBA, GL_ALPHA, GL_UNSIGNED_BYTE, {9}, GL_RGBA, {0, 0, 0, 9}},
    {GL_RGBA, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, {1, 2, 3, 4}, GL_RGBA, {3, 2, 1, 4}},
    {GL_RGB, GL_RGBA, GL_UNSIGNED_BYTE, {1, 2, 3, 4}, GL_RGB, {1, 2, 3}},
    {GL_RGB, GL_BGRA, GL_UNSIGNED_BYTE, {1, 2, 3, 4}, GL_RGB, {3, 2, 1}},
    {GL_RGB, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, {1, 2, 3, 4}, GL_RGB, {4, 3, 2}},
    {GL_RGB, GL_LUMINANCE, GL_UNSIGNED_BYTE, {7}, GL_RGB, {7, 7, 7}},
    {GL_LUMINANCE, GL_BGR, GL_UNSIGNED_BYTE, {1, 2, 3}, GL_LUMINANCE, {3}},
    {GL_LUMINANCE_ALPHA, GL_BGRA, GL_UNSIGNED_BYTE, {1, 2, 3, 4}, GL_LUMINANCE_ALPHA, {3, 4}},
    {GL_LUMINANCE_ALPHA, GL_RGB, GL_UNSIGNED_BYTE, {1, 2, 3}, GL_LUMINANCE_ALPHA, {1, 255}},
    {GL_ALPHA, GL_RGBA, GL_UNSIGNED_BYTE, {1, 2, 3, 4}, GL_ALPHA, {4}},
    {GL_ALPHA, GL_LUMINANCE, GL_UNSIGNED_BYTE, {7}, GL_ALPHA, {255}},
};

TEST_F(XferEmulator, ASubImageIsConvertedToTheFormatItsTextureWasDefinedIn) {
  pixelStore(GL_UNPACK_ALIGNMENT, 1);
  for (const IntoTexture& c : kIntoTextures) {
    SCOPED_TRACE(testing::Message() << Token::GLenumToString(c.format) << " into "
                                    << Token::GLenumToString(c.textureFormat));
    texImage(GLint(c.textureFormat), 2, 1, c.textureFormat, GL_UNSIGNED_BYTE, nullptr);
    forget();
    uploads().clear();
    const Bytes image = c.source;
    front().call<Slot::glTexSubImage2D>()(GL_TEXTURE_2D, 0, 1, 0, 1, 1, c.format, c.type, image.data());
    EXPECT_EQ(callLog(), Lines{callText("glTexSubImage2D", GLenum(GL_TEXTURE_2D), 0, 1, 0, 1, 1, c.sentFormat,
                                        GLenum(GL_UNSIGNED_BYTE))});
    EXPECT_EQ(uploadedRows(), std::vector<Bytes>{c.sent});
  }
}

void enableTextureRG(ContextInfo& info) { info.gl_ext_texture_rg = true; }

// A red or red-green texture defined from RGBA bytes: in its own format
// where the driver has GL_EXT_texture_rg, else as luminance (red) or
// luminance-alpha (red, and green as alpha); each upload into it, there from
// BGRA bytes, keeps red, and green where it has green.
struct RedGreen {
  const char* title;
  void (*extend)(ContextInfo&);
  GLint internal;
  GLenum sentFormat;
  Bytes sent;
};

const RedGreen kRedGreen[] = {
    {"GL_RED with the extension", &enableTextureRG, GL_RED, GL_RED, {1}},
    {"GL_R8 with the extension", &enableTextureRG, GL_R8, GL_RED, {1}},
    {"GL_RG with the extension", &enableTextureRG, GL_RG, GL_RG, {1, 2}},
    {"GL_RG16 with the extension", &enableTextureRG, GL_RG16, GL_RG, {1, 2}},
    {"GL_RED without it", nullptr, GL_RED, GL_LUMINANCE, {1}},
    {"GL_RG8 without it", nullptr, GL_RG8, GL_LUMINANCE_ALPHA, {1, 2}},
};

TEST_F(XferEmulator, RedAndRedGreenTexturesKeepTheirChannelsOfEveryUpload) {
  const Bytes rgba = {1, 2, 3, 4}, bgra = {3, 2, 1, 4};
  for (const RedGreen& c : kRedGreen) {
    SCOPED_TRACE(c.title);
    use(Driver::es2, c.extend);
    pixelStore(GL_UNPACK_ALIGNMENT, 1);
    forget();
    texImage(c.internal, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    subImage2D(1, 1, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
    EXPECT_EQ(callLog(), (Lines{definition(GLint(c.sentFormat), 1, 1, c.sentFormat, GL_UNSIGNED_BYTE),
                                subImage(0, 1, 1, c.sentFormat, GL_UNSIGNED_BYTE),
                                subImage(0, 1, 1, c.sentFormat, GL_UNSIGNED_BYTE)}));
    EXPECT_EQ(uploadedRows(), (std::vector<Bytes>{c.sent, c.sent}));
  }
}

TEST_F(XferEmulator, ASubImageThatFitsItsTextureOrOfAnUnknownOneGoesAsItLies) {
  const std::uint8_t pixels[4 * 4] = {1, 2, 3, 4};
  texImage(GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  subImage2D(2, 2, GL_BGRA, GL_UNSIGNED_BYTE, pixels);  // what the driver's BGRA extension takes
  texImage(GL_DEPTH_COMPONENT, 2, 2, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  subImage2D(2, 2, GL_RGB, GL_UNSIGNED_BYTE, pixels);  // a texture of other channels: the driver judges
  bind(4);
  subImage2D(2, 2, GL_LUMINANCE, GL_UNSIGNED_BYTE, pixels);  // a texture defined where the emulator did not see it
  ASSERT_EQ(uploads().size(), 3u);
  for (const auto& u : uploads()) EXPECT_EQ(u.pixels, pixels);
  std::vector<GLenum> formats;
  for (const auto& u : uploads()) formats.push_back(u.format);
  EXPECT_EQ(formats, (std::vector<GLenum>{GL_BGRA, GL_RGB, GL_LUMINANCE}));

  // An sRGB texture gets every upload under its own format, so BGRA bytes
  // are put in RGBA order first.
  use(Driver::es2, &enableSRGB);
  texImage(GL_SRGB8_ALPHA8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  forget();
  subImage2D(1, 1, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
  EXPECT_EQ(callLog(), Lines{subImage(0, 1, 1, GL_SRGB_ALPHA, GL_UNSIGNED_BYTE)});
  EXPECT_EQ(uploadedRows(), std::vector<Bytes>{Bytes({3, 2, 1, 4})});
}

// ES has no sLuminance format, so a driver with GL_EXT_sRGB holds such a
// texture as a plain one too: its luminance is decoded from sRGB as it is
// uploaded (204 to 154), its alpha never.
TEST_F(XferEmulator, SLuminanceIsDecodedOnEveryDriverItsAlphaNot) {
  const Bytes pixels = {204, 204, 51, 51};
  for (auto extend : {static_cast<void (*)(ContextInfo&)>(nullptr), &enableSRGB}) {
    SCOPED_TRACE(extend ? "with GL_EXT_sRGB" : "without GL_EXT_sRGB");
    use(Driver::es2, extend);
    pixelStore(GL_UNPACK_ALIGNMENT, 1);
    forget();
    texImage(GL_SLUMINANCE8_ALPHA8, 2, 1, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, pixels.data());
    texImage(GL_SLUMINANCE, 2, 1, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_EQ(callLog(), (Lines{definition(GL_LUMINANCE_ALPHA, 2, 1, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE),
                                subImage(0, 2, 1, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE),
                                definition(GL_LUMINANCE, 2, 1, GL_LUMINANCE, GL_UNSIGNED_BYTE),
                                subImage(0, 2, 1, GL_LUMINANCE, GL_UNSIGNED_BYTE)}));
    EXPECT_EQ(uploadedRows(), (std::vector<Bytes>{{154, 204, 8, 51}, {154, 8}}));
  }
}

// Into a level the emulator did not see defined, how much of the region GL
// reads is unknown: the region goes to the driver as it came, in one call
// with the application's pointer, and nothing of it is read here.
TEST_F(XferEmulator, AConvertedSubImageIntoALevelNotSeenDefinedGoesUnread) {
  const std::uint8_t pixels[3] = {1, 2, 3};
  bind(4);
  subImage2D(1, 1, GL_BGR, GL_UNSIGNED_BYTE, pixels);
  texImage(GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  forget();
  front().call<Slot::glTexSubImage2D>()(GL_TEXTURE_2D, 1, 0, 0, 1, 1, GL_BGR, GL_UNSIGNED_BYTE, pixels);
  const GLfloat depth[1] = {0.5f};
  front().call<Slot::glTexSubImage2D>()(GL_TEXTURE_2D, 3, 0, 0, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, depth);
  ASSERT_EQ(uploads().size(), 3u);
  EXPECT_EQ(uploads()[0].pixels, pixels);
  EXPECT_EQ(uploads()[0].format, GLenum(GL_BGR));
  EXPECT_EQ(uploads()[1].pixels, pixels) << "level 1 of the texture was not defined";
  EXPECT_EQ(uploads()[2].pixels, static_cast<const void*>(depth));
  EXPECT_EQ(uploads()[2].type, GLenum(GL_FLOAT));
}

// The 16-bit layouts desktop GL has and ES 2.0 lacks are defined and sent
// as ES 2.0's pair of the same channel widths; into a texture of other
// channels, or defined in bytes, any 16-bit pixel goes as its bytes.
struct Packed16 {
  GLenum textureFormat;  // 0: the texture is defined by the upload itself
  GLenum format, type;
  std::uint16_t pixel;
  GLenum sentFormat, sentType;
  Bytes sent;
};

const Packed16 kPacked16[] = {
    {0, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 0x801F, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, {0x3F, 0x00}},
    {0, GL_BGRA, GL_UNSIGNED_SHORT_5_5_5_1, 0x003F, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, {0x01, 0xF8}},
    {0, GL_RGBA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 0x801F, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, {0x01, 0xF8}},
    {0, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 0x1234, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, {0x41, 0x23}},
    {0, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4, 0x1234, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, {0x14, 0x32}},
    {0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 0x1234, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, {0x21, 0x43}},
    // An RGBA texture from RGB pixels is defined as one, in bytes.
    {0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5_REV, 0x001F, GL_RGBA, GL_UNSIGNED_BYTE, {0xFF, 0x00, 0x00, 0xFF}},
    // Into a texture sent bytes, 16-bit pixels go as its bytes.
    {GL_RGBA, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 0x801F, GL_RGBA, GL_UNSIGNED_BYTE, {0x00, 0x00, 0xFF, 0xFF}},
    {GL_RGB, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 0x1234, GL_RGB, GL_UNSIGNED_BYTE, {0x22, 0x33, 0x44}},
    {GL_RGBA, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0xF800, GL_RGBA, GL_UNSIGNED_BYTE, {0xFF, 0x00, 0x00, 0xFF}},
    {GL_LUMINANCE, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 0x7C00, GL_LUMINANCE, GL_UNSIGNED_BYTE, {0xFF}},
};

TEST_F(XferEmulator, SixteenBitLayoutsGoAsThePairOfES2OrAsBytesOfTheTexture) {
  for (const Packed16& c : kPacked16) {
    SCOPED_TRACE(testing::Message() << Token::GLenumToString(c.format) << ", " << Token::GLenumToString(c.type)
                                    << " into " << Token::GLenumToString(c.textureFormat));
    forget();
    uploads().clear();
    const std::uint16_t pixel[2] = {c.pixel, 0};
    Lines expected;
    if (c.textureFormat) {
      texImage(GLint(c.textureFormat), 1, 1, c.textureFormat, GL_UNSIGNED_BYTE, nullptr);
      forget();
      subImage2D(1, 1, c.format, c.type, pixel);
    } else {
      texImage(GL_RGBA, 1, 1, c.format, c.type, pixel);
      expected.push_back(definition(GLint(c.sentFormat), 1, 1, c.sentFormat, c.sentType));
    }
    expected.push_back(subImage(0, 1, 1, c.sentFormat, c.sentType));
    EXPECT_EQ(callLog(), expected);
    EXPECT_EQ(uploadedRows(), std::vector<Bytes>{c.sent});
  }
}

// A texture the driver holds sized takes only its own pairs: 16-bit pixels
// come in the pair it was defined in, others as its bytes.
TEST_F(XferEmulator, UploadsIntoASizedTextureComeInPairsItTakes) {
  use(Driver::es2, [](ContextInfo& i) { i.gl_oes_required_internalformat = true; });
  texImage(GL_RGB5_A1, 1, 1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, nullptr);
  forget();
  uploads().clear();
  const std::uint16_t pixel[2] = {0x1234, 0};  // A 1, R 2, G 3, B 4
  subImage2D(1, 1, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, pixel);
  const std::uint8_t bgr[4] = {1, 2, 3, 0};
  subImage2D(1, 1, GL_BGR, GL_UNSIGNED_BYTE, bgr);
  EXPECT_EQ(callLog(), (Lines{subImage(0, 1, 1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1),
                              subImage(0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE)}));
  EXPECT_EQ(uploadedRows(), (std::vector<Bytes>{Bytes({0x90, 0x21}), Bytes({3, 2, 1, 0xFF})}));
}

std::string rowLength(GLint value) { return callText("glPixelStorei", GLenum(GL_UNPACK_ROW_LENGTH), value); }

// Converted rows go in bands, one call for as many rows as the band holds,
// and the driver's unpack state is set once a call, only where the
// application's would misread the band: never more calls than one a row
// and the four of the skips.
struct Banded {
  const char* title;
  GLint rowLength, skipRows, skipPixels;
  GLsizei height;
  Lines calls;
};

TEST_F(XferEmulator, ConvertedRowsGoInBandsTheDriversUnpackStateSetOnceACall) {
  const std::string band4 = subImage(0, 2, 4, GL_RGB, GL_UNSIGNED_BYTE);
  const Banded cases[] = {
      {"the driver's state as the band needs it", 0, 0, 0, 4, {band4}},
      {"skipped rows", 0, 1, 0, 4, {skipRows(0), band4, skipRows(1)}},
      {"skips and a row length", 3, 1, 1, 4,
       {rowLength(0), skipRows(0), skipPixels(0), band4, skipPixels(1), skipRows(1), rowLength(3)}},
      {"a row length that costs more than bands save", 3, 1, 1, 2,
       {skipRows(0), skipPixels(0), subImage(0, 2, 1, GL_RGB, GL_UNSIGNED_BYTE),
        subImage(1, 2, 1, GL_RGB, GL_UNSIGNED_BYTE), skipPixels(1), skipRows(1)}},
      {"no rows", 3, 1, 1, 0, {}},
  };
  use(Driver::es2, &enableUnpackSubimage);
  pixelStore(GL_UNPACK_ALIGNMENT, 1);
  texImage(GL_RGB, 2, 4, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  Bytes image(3 * 6 * 4);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = std::uint8_t(i);
  for (const Banded& c : cases) {
    SCOPED_TRACE(c.title);
    pixelStore(GL_UNPACK_ROW_LENGTH, c.rowLength);
    pixelStore(GL_UNPACK_SKIP_ROWS, c.skipRows);
    pixelStore(GL_UNPACK_SKIP_PIXELS, c.skipPixels);
    forget();
    uploads().clear();
    subImage2D(2, c.height, GL_BGR, GL_UNSIGNED_BYTE, image.data());
    EXPECT_EQ(callLog(), c.calls);
    // The driver, given its state back, read each row where the
    // application's state lays it.
    Bytes read;
    for (const auto& u : uploads()) read.insert(read.end(), u.bytes.begin(), u.bytes.end());
    const std::size_t stride = 3 * std::size_t(c.rowLength ? c.rowLength : 2);
    Bytes expected;
    for (GLsizei row = 0; row < c.height; ++row)
      for (std::size_t pixel = 0; pixel < 2; ++pixel) {
        const std::size_t at = std::size_t(c.skipRows + row) * stride + (std::size_t(c.skipPixels) + pixel) * 3;
        expected.insert(expected.end(), {image[at + 2], image[at + 1], image[at]});
      }
    EXPECT_EQ(read, expected);
  }
}

// A band holds as many rows as fit in 64 KB.
TEST_F(XferEmulator, ABandHoldsAsManyRowsAsFitItsBuffer) {
  struct Case {
    GLsizei width, height;
    std::size_t calls;
  };
  const Case cases[] = {{256, 256, 4}, {1024, 40, 3}, {2048, 9, 2}, {3, 2, 1}};
  pixelStore(GL_UNPACK_ALIGNMENT, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    texImage(GL_RGBA, c.width, c.height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const Bytes image(std::size_t(c.width) * std::size_t(c.height) * 3);
    forget();
    uploads().clear();
    subImage2D(c.width, c.height, GL_BGR, GL_UNSIGNED_BYTE, image.data());
    EXPECT_EQ(uploads().size(), c.calls);
    for (const auto& u : uploads()) EXPECT_LE(std::size_t(u.width) * std::size_t(u.height) * 4, 65536u);
  }
}

TEST_F(XferEmulator, LayoutsTheDriverTakesGoInOneCallWithTheApplicationsPointer) {
  const std::uint8_t pixels[16] = {1, 2, 3, 4};
  texImage(GL_RGBA, 2, 2, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
  texImage(GL_RGBA8, 2, 2, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
  EXPECT_EQ(callLog(), (Lines{definition(GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE),
                              subImage(0, 2, 2, GL_BGRA, GL_UNSIGNED_BYTE),
                              definition(GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE),
                              subImage(0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE)}))
      << "reversed 8-8-8-8 RGBA is R, G, B, A in a little-endian machine's memory";
  ASSERT_EQ(uploads().size(), 2u);
  EXPECT_EQ(uploads()[0].pixels, pixels);
  EXPECT_EQ(uploads()[1].pixels, pixels);
}

TEST_F(XferEmulator, ConvertedRowsAreReadByTheUnpackAlignmentRowLengthAndSkips) {
  // 12 rows of 40 BGR pixels, byte i of the image holding i % 251.
  Bytes image(40 * 3 * 12 + 64);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = std::uint8_t(i % 251);
  auto firstBytes = [&](std::size_t offset) { return Bytes{image[offset + 2], image[offset + 1], image[offset]}; };

  struct Case {
    GLint alignment, rowLength, skipRows, skipPixels;
    std::size_t first, stride;
  };
  const Case cases[] = {
      {4, 0, 0, 0, 0, 16},            // 5 pixels are 15 bytes, rounded up to 16
      {1, 0, 0, 0, 0, 15},            // no rounding
      {1, 10, 2, 3, 2 * 30 + 9, 30},  // the rows of a wider image, from its third row and fourth pixel
      {4, 10, 2, 3, 2 * 32 + 9, 32},  // the same rows, each rounded up to 32 bytes
      {8, 0, 1, 0, 16, 16},
  };
  texImage(GL_RGB, 5, 3, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "alignment " << c.alignment << " row length " << c.rowLength);
    pixelStore(GL_UNPACK_ALIGNMENT, c.alignment);
    pixelStore(GL_UNPACK_ROW_LENGTH, c.rowLength);
    pixelStore(GL_UNPACK_SKIP_ROWS, c.skipRows);
    pixelStore(GL_UNPACK_SKIP_PIXELS, c.skipPixels);
    uploads().clear();
    subImage2D(5, 3, GL_BGR, GL_UNSIGNED_BYTE, image.data());
    ASSERT_EQ(uploads().size(), 1u) << "one band";
    const Bytes& sent = uploads()[0].bytes;
    ASSERT_EQ(sent.size(), 45u);
    for (std::size_t row = 0; row < 3; ++row)
      EXPECT_EQ(Bytes(sent.begin() + 15 * row, sent.begin() + 15 * row + 3), firstBytes(c.first + row * c.stride))
          << "row " << row;
  }
}

TEST_F(XferEmulator, UnpackStateTheDriverCannotTakeIsHonouredForUnconvertedRowsToo) {
  Bytes image(8 * 4 * 4);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = std::uint8_t(i);
  texImage(GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  pixelStore(GL_UNPACK_ROW_LENGTH, 8);
  pixelStore(GL_UNPACK_SKIP_PIXELS, 1);
  forget();
  subImage2D(2, 2, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
  EXPECT_EQ(callLog(), Lines{subImage(0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE)})
      << "no skip reaches a driver without GL_EXT_unpack_subimage";
  ASSERT_EQ(uploads().size(), 1u);
  Bytes rows(image.begin() + 4, image.begin() + 12);
  rows.insert(rows.end(), image.begin() + 36, image.begin() + 44);
  EXPECT_EQ(uploads()[0].bytes, rows);

  use(Driver::es2, &enableUnpackSubimage);
  pixelStore(GL_UNPACK_ROW_LENGTH, 8);
  forget();
  uploads().clear();
  subImage2D(2, 2, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
  EXPECT_EQ(callLog(), Lines{subImage(0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE)}) << "a driver that reads rows itself";
}

TEST_F(XferEmulator, SizesTheDriverRefusesGoToItUnconvertedAndUnread) {
  const std::uint8_t pixels[4] = {};
  subImage2D(-1, 2, GL_BGR, GL_UNSIGNED_BYTE, pixels);
  subImage2D(2049, 1, GL_BGR, GL_UNSIGNED_BYTE, pixels);
  EXPECT_EQ(callLog(), (Lines{subImage(0, -1, 2, GL_RGB, GL_UNSIGNED_BYTE), subImage(0, 2049, 1, GL_RGB, GL_UNSIGNED_BYTE)}));
  EXPECT_TRUE(caught().warnings.empty());

  // Sub-images that end past the largest texture, or past the integers,
  // where their rows could not even be numbered.
  const std::uint8_t rows[8 + 2 * 3] = {};  // two rows of two pixels, 8 bytes apart at alignment 4
  struct Place {
    GLint x, y;
  };
  const Place places[] = {{0, std::numeric_limits<GLint>::max()}, {0, 2047}, {2047, 0},
                          {std::numeric_limits<GLint>::max(), 0}};
  for (const Place& p : places) {
    SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
    forget();
    uploads().clear();
    front().call<Slot::glTexSubImage2D>()(GL_TEXTURE_2D, 0, p.x, p.y, 2, 2, GL_BGR, GL_UNSIGNED_BYTE, rows);
    EXPECT_EQ(callLog(), Lines{callText("glTexSubImage2D", GLenum(GL_TEXTURE_2D), 0, p.x, p.y, 2, 2, GLenum(GL_RGB),
                                        GLenum(GL_UNSIGNED_BYTE))});
  }

  // Rows beyond the address space are refused before anything is read.
  texImage(GL_RGB, 2, 2, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  pixelStore(GL_UNPACK_ROW_LENGTH, std::numeric_limits<GLint>::max());
  pixelStore(GL_UNPACK_SKIP_ROWS, std::numeric_limits<GLint>::max());
  forget();
  subImage2D(2, 2, GL_BGR, GL_UNSIGNED_BYTE, pixels);
  EXPECT_TRUE(callLog().empty());
  EXPECT_EQ(caught().warnings,
            Lines{"Zorvel does not support a 2 x 2 texture upload whose rows lie beyond the address space - skipping."});
}

// The calls of the log but the emulator's queries of the unpack buffer's size.
Lines callsBesideBufferQueries() {
  Lines calls;
  for (const std::string& line : callLog())
    if (line.rfind("glGetBufferParameteriv(", 0) != 0) calls.push_back(line);
  return calls;
}

void enableBGRA8888(ContextInfo& info) {
  info.extensionSet.insert("GL_EXT_texture_format_BGRA8888");
  keepPixelBuffers(info);
}

// Reversed 8-8-8-8 BGRA is B, G, R, A bytes in a little-endian machine's
// memory: a driver that takes BGRA bytes is given them as they lie, from
// the application's memory or from the bound unpack buffer, unread; one
// without is given them converted to RGBA.
TEST_F(XferEmulator, ReversedBGRAGoesAsTheBGRABytesItIsWhereTheDriverTakesThem) {
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the bytes of a little-endian machine");
  const std::vector<std::uint32_t> pixels(4, 0x04010203u);  // A 4, R 1, G 2, B 3
  use(Driver::es2, &enableBGRA8888);
  texImage(GL_RGBA, 2, 2, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
  EXPECT_EQ(callLog(), (Lines{definition(GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE),
                              subImage(0, 2, 2, GL_BGRA, GL_UNSIGNED_BYTE)}));
  ASSERT_EQ(uploads().size(), 1u);
  EXPECT_EQ(uploads()[0].pixels, static_cast<const void*>(pixels.data())) << "the application's pointer";

  const void* const offset = reinterpret_cast<const void*>(16);
  front().call<Slot::glBindBuffer>()(GL_PIXEL_UNPACK_BUFFER, 5);
  forget();
  uploads().clear();
  subImage2D(2, 2, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, offset);
  EXPECT_EQ(callsBesideBufferQueries(), Lines{subImage(0, 2, 2, GL_BGRA, GL_UNSIGNED_BYTE)})
      << "the buffer stays bound, and nothing of it is read back";
  ASSERT_EQ(uploads().size(), 1u);
  EXPECT_EQ(uploads()[0].unpackBuffer, 5u);
  EXPECT_EQ(uploads()[0].pixels, offset);

  front().call<Slot::glBindBuffer>()(GL_PIXEL_UNPACK_BUFFER, 0);
  use(Driver::es2, &keepPixelBuffers);
  texImage(GL_RGBA, 2, 2, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
  EXPECT_EQ(callLog(), (Lines{definition(GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE),
                              subImage(0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE)}));
  ASSERT_EQ(uploads().size(), 1u);
  EXPECT_EQ(uploads()[0].bytes, (Bytes{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}));
}

// The bytes of the buffer the driver maps for reading, 256 of them, byte i
// holding i.
std::uint8_t* mappedBufferBytes() {
  static std::uint8_t bytes[256];
  for (unsigned i = 0; i < 256; ++i) bytes[i] = std::uint8_t(i);
  return bytes;
}
void* driverMapBufferRange(GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield) {
  callLog().push_back(callText("glMapBufferRangeEXT", target, long(offset), long(length)));
  return mappedBufferBytes() + offset;
}
GLboolean driverUnmapBuffer(GLenum target) {
  callLog().push_back(callText("glUnmapBufferOES", target));
  return GL_TRUE;
}
void readPixelBuffersBack(ContextInfo& info) {
  keepPixelBuffers(info);
  info.gl_ext_map_buffer_range = true;
}

// A converted upload from an unpack buffer reads its rows where the driver
// maps them, mapped as far as GL reads (from the offset to the end of the
// last row's pixels) and unmapped only after its bands, sent with the
// buffer aside.
TEST_F(XferEmulator, AConvertedUploadFromAnUnpackBufferReadsItsRowsThroughTheMapping) {
  use(Driver::es2, &readPixelBuffersBack);
  ctx->dispatcher.driver.set<Slot::glMapBufferRangeEXT>(&driverMapBufferRange);
  ctx->dispatcher.driver.set<Slot::glUnmapBufferOES>(&driverUnmapBuffer);
  texImage(GL_RGB, 2, 2, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  pixelStore(GL_UNPACK_ALIGNMENT, 1);
  pixelStore(GL_UNPACK_ROW_LENGTH, 3);
  front().call<Slot::glBindBuffer>()(GL_PIXEL_UNPACK_BUFFER, 5);
  forget();
  uploads().clear();
  subImage2D(2, 2, GL_BGR, GL_UNSIGNED_BYTE, reinterpret_cast<const void*>(10));
  EXPECT_EQ(callsBesideBufferQueries(),
            (Lines{callText("glMapBufferRangeEXT", GLenum(GL_PIXEL_UNPACK_BUFFER), 10L, 15L),
                   callText("glBindBuffer", GLenum(GL_PIXEL_UNPACK_BUFFER), 0u),
                   subImage(0, 2, 2, GL_RGB, GL_UNSIGNED_BYTE),
                   callText("glBindBuffer", GLenum(GL_PIXEL_UNPACK_BUFFER), 5u),
                   callText("glUnmapBufferOES", GLenum(GL_PIXEL_UNPACK_BUFFER))}));
  ASSERT_EQ(uploads().size(), 1u);
  EXPECT_EQ(uploads()[0].bytes, (Bytes{12, 11, 10, 15, 14, 13, 21, 20, 19, 24, 23, 22}));
}

// While a pixel-unpack buffer is bound the pointer is an offset: an upload
// the emulator would read itself (converted, decoded, or laid out by unpack
// state the driver cannot take) is refused with GL_INVALID_OPERATION and
// nothing read; the others go on with the offset. Every form of the bind and
// the delete is followed.
TEST_F(XferEmulator, AnUnpackBufferOffsetIsNeverReadAsAPointer) {
  const void* const offset = reinterpret_cast<const void*>(64);
  const std::string refusal = callText("glTexSubImage2D", GLenum(GL_TEXTURE_2D), 0, 0, 0, 0, 0, GLenum(GL_RGB),
                                       GLenum(GL_UNSIGNED_SHORT_4_4_4_4));
  struct Case {
    const char* name;
    void (*bind)(DispatchTableGL&);
    GLenum format, type;
    GLint rowLength;
    bool refused;
  };
  const Case cases[] = {
      {"converted", [](DispatchTableGL& f) { f.call<Slot::glBindBuffer>()(GL_PIXEL_UNPACK_BUFFER, 5); }, GL_BGRA,
       GL_UNSIGNED_INT_8_8_8_8_REV, 0, true},
      {"converted, bound by the ARB form",
       [](DispatchTableGL& f) { f.call<Slot::glBindBufferARB>()(GL_PIXEL_UNPACK_BUFFER, 5); }, GL_BGR,
       GL_UNSIGNED_BYTE, 0, true},
      {"laid out by a row length the driver cannot take",
       [](DispatchTableGL& f) { f.call<Slot::glBindBuffer>()(GL_PIXEL_UNPACK_BUFFER, 5); }, GL_RGBA,
       GL_UNSIGNED_BYTE, 8, true},
      {"another buffer of it deleted",
       [](DispatchTableGL& f) {
         f.call<Slot::glBindBuffer>()(GL_PIXEL_UNPACK_BUFFER, 5);
         const GLuint other = 6;
         f.call<Slot::glDeleteBuffers>()(1, &other);
       },
       GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 0, true},
      {"as it lies", [](DispatchTableGL& f) { f.call<Slot::glBindBuffer>()(GL_PIXEL_UNPACK_BUFFER, 5); }, GL_RGBA,
       GL_UNSIGNED_BYTE, 0, false},
      {"converted, after a bind of another target",
       [](DispatchTableGL& f) { f.call<Slot::glBindBuffer>()(GL_PIXEL_PACK_BUFFER, 5); }, GL_BGRA,
       GL_UNSIGNED_INT_8_8_8_8_REV, 0, false},
      {"converted, after the buffer was deleted",
       [](DispatchTableGL& f) {
         f.call<Slot::glBindBuffer>()(GL_PIXEL_UNPACK_BUFFER, 5);
         const GLuint five = 5;
         f.call<Slot::glDeleteBuffersARB>()(1, &five);
       },
       GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    use(Driver::es2, keepPixelBuffers);
    c.bind(front());
    pixelStore(GL_UNPACK_ROW_LENGTH, c.rowLength);
    caught().warnings.clear();
    forget();
    uploads().clear();
    const std::vector<std::uint32_t> client(16, 0x01020304u);
    // The recording driver reads what it is given: only a refused upload
    // gets the bare offset.
    const void* pixels = c.refused ? offset : client.data();
    subImage2D(2, 2, c.format, c.type, pixels);
    if (c.refused) {
      EXPECT_EQ(callsBesideBufferQueries(), Lines{refusal});
      EXPECT_EQ(caught().warnings.size(), 1u);
    } else {
      EXPECT_TRUE(caught().warnings.empty());
      ASSERT_FALSE(uploads().empty());
      if (c.format == GL_RGBA) {
        EXPECT_EQ(uploads()[0].pixels, pixels) << "one call with the application's pointer";
      }
    }
  }
}

// A definition that would be converted defines nothing at all; at offset 0
// (a null pointer that still names data) one as it lies still uploads, its
// level defined with the buffer aside (no data is no offset into it).
TEST_F(XferEmulator, ADefinitionFromAnUnpackBufferIsRefusedWholeOrUploadsItsOffset) {
  use(Driver::es2, keepPixelBuffers);
  front().call<Slot::glBindBuffer>()(GL_PIXEL_UNPACK_BUFFER, 5);
  const Lines refusal{callText("glTexSubImage2D", GLenum(GL_TEXTURE_2D), 0, 0, 0, 0, 0, GLenum(GL_RGB),
                               GLenum(GL_UNSIGNED_SHORT_4_4_4_4))};
  forget();
  texImage(GL_RGBA, 2, 2, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
  EXPECT_EQ(callsBesideBufferQueries(), refusal);
  // So is one whose data is of other channels than the texture's format.
  forget();
  texImage(GL_RGB, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  EXPECT_EQ(callsBesideBufferQueries(), refusal);
  forget();
  texImage(GL_RGBA, 2, 2, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  EXPECT_EQ(callsBesideBufferQueries(),
            (Lines{callText("glBindBuffer", GLenum(GL_PIXEL_UNPACK_BUFFER), 0u),
                   definition(GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE),
                   callText("glBindBuffer", GLenum(GL_PIXEL_UNPACK_BUFFER), 5u),
                   subImage(0, 2, 2, GL_BGRA, GL_UNSIGNED_BYTE)}));
}

TEST_F(XferEmulator, PixelStoreShadowsWhatTheDriverKeeps) {
  front().call<Slot::glPixelStoref>()(GL_UNPACK_ROW_LENGTH, 3.9f);
  EXPECT_EQ(xfer().unpack.rowLength, 4) << "rounded, as GL takes a float";
  front().call<Slot::glPixelStoref>()(GL_UNPACK_ROW_LENGTH, 3.4f);
  EXPECT_EQ(xfer().unpack.rowLength, 3);
  front().call<Slot::glPixelStoref>()(GL_UNPACK_SKIP_ROWS, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(xfer().unpack.skipRows, 0);
  pixelStore(GL_UNPACK_SKIP_PIXELS, -2);
  EXPECT_EQ(xfer().unpack.skipPixels, 0) << "a value the driver refuses changes nothing";
  pixelStore(GL_UNPACK_ALIGNMENT, 3);
  EXPECT_EQ(xfer().unpack.alignment, 4);
  pixelStore(GL_UNPACK_ALIGNMENT, 2);
  EXPECT_EQ(xfer().unpack.alignment, 2);
  pixelStore(GL_PACK_ALIGNMENT, 1);
  EXPECT_EQ(xfer().unpack.alignment, 2);
}

TEST_F(XferEmulator, InternalFormatsAreRewrittenForTheProfile) {
  const std::uint8_t pixels[16] = {};
  texImage(GL_RGB5_A1, 2, 2, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, pixels);
  texImage(GL_RGB5, 2, 2, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  texImage(GL_DEPTH_COMPONENT24, 2, 2, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  texImage(GL_SRGB8_ALPHA8, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  EXPECT_EQ(callLog(), (Lines{definition(GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1),
                              subImage(0, 2, 2, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1),
                              definition(GL_RGB, 2, 2, GL_RGB, GL_UNSIGNED_BYTE),
                              definition(GL_DEPTH_COMPONENT, 2, 2, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT),
                              definition(GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE)}))
      << "sized formats the driver lacks become the format of the pixels";
  EXPECT_EQ(levelZeroFormat(&xfer().records.zero(Emu::Xfer::binding2D)), GLenum(GL_SRGB_ALPHA))
      << "a plain texture whose uploads are decoded";

  use(Driver::es2, &enableSRGB);
  texImage(GL_SRGB8_ALPHA8, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  texImage(GL_SRGB8, 2, 2, GL_BGR, GL_UNSIGNED_BYTE, nullptr);
  EXPECT_EQ(callLog(), (Lines{definition(GL_SRGB_ALPHA, 2, 2, GL_SRGB_ALPHA, GL_UNSIGNED_BYTE),
                              subImage(0, 2, 2, GL_SRGB_ALPHA, GL_UNSIGNED_BYTE),
                              definition(GL_SRGB, 2, 2, GL_SRGB, GL_UNSIGNED_BYTE)}));

  // GL_RGB5_A1 stays where the driver has it, for the RGBA pairs it takes
  // with it, converted pixels included.
  use(Driver::es2, [](ContextInfo& i) { i.gl_oes_required_internalformat = true; });
  texImage(GL_RGB5_A1, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  texImage(GL_RGB5_A1, 2, 2, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, nullptr);
  texImage(GL_RGB5_A1, 2, 2, GL_BGR, GL_UNSIGNED_BYTE, nullptr);
  texImage(GL_RGB5, 2, 2, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  EXPECT_EQ(callLog(), (Lines{definition(GL_RGB5_A1, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE),
                              definition(GL_RGB5_A1, 2, 2, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1),
                              definition(GL_RGB5_A1, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE),
                              definition(GL_RGB, 2, 2, GL_RGB, GL_UNSIGNED_BYTE)}));

  use(Driver::compatibility);
  texImage(4, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  texImage(GL_RGBA8, 2, 2, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  EXPECT_EQ(callLog(), (Lines{definition(4, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE),
                              definition(GL_RGBA8, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE)}));
}

TEST_F(XferEmulator, SRGBPixelsAreDecodedWhereTheDriverHasNoSRGBTextures) {
  // Two pixels: black, mid-grey, white with alpha 128 (never decoded).
  const std::uint8_t rgba[] = {0, 128, 255, 128, 10, 200, 64, 7};
  texImage(GL_SRGB8_ALPHA8, 2, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const std::uint8_t bgr[] = {255, 128, 0, 64, 200, 10};
  subImage2D(2, 1, GL_BGR, GL_UNSIGNED_BYTE, bgr);
  EXPECT_EQ(callLog(), (Lines{definition(GL_RGBA, 2, 1, GL_RGBA, GL_UNSIGNED_BYTE),
                              subImage(0, 2, 1, GL_RGBA, GL_UNSIGNED_BYTE), subImage(0, 2, 1, GL_RGBA, GL_UNSIGNED_BYTE)}));
  EXPECT_EQ(uploadedRows(),
            (std::vector<Bytes>{{0, 55, 255, 128, 1, 147, 13, 7}, {0, 55, 255, 255, 1, 147, 13, 255}}));

  use(Driver::es2, &enableSRGB);
  texImage(GL_SRGB8_ALPHA8, 2, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  ASSERT_EQ(uploads().size(), 1u);
  EXPECT_EQ(uploads()[0].pixels, rgba) << "a driver with sRGB textures decodes itself";
}

TEST_F(XferEmulator, EachTextureKeepsItsOwnInternalFormat) {
  use(Driver::es2, &enableSRGB);
  const std::uint8_t pixels[16] = {};
  bind(1);
  texImage(GL_SRGB8_ALPHA8, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  bind(2);
  texImage(GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  front().call<Slot::glActiveTexture>()(GL_TEXTURE3);
  front().call<Slot::glBindMultiTextureEXT>()(GL_TEXTURE3, GL_TEXTURE_2D, 1);
  forget();
  subImage2D(2, 2, GL_RGBA, GL_UNSIGNED_BYTE, pixels);  // texture 1 on unit 3
  front().call<Slot::glActiveTexture>()(GL_TEXTURE0);
  subImage2D(2, 2, GL_RGBA, GL_UNSIGNED_BYTE, pixels);  // texture 2 on unit 0
  const GLuint one = 1;
  front().call<Slot::glActiveTexture>()(GL_TEXTURE3);
  front().call<Slot::glDeleteTextures>()(1, &one);
  subImage2D(2, 2, GL_RGBA, GL_UNSIGNED_BYTE, pixels);  // texture 0 on unit 3 now
  std::vector<GLenum> formats;
  for (const auto& u : uploads()) formats.push_back(u.format);
  EXPECT_EQ(formats, (std::vector<GLenum>{GL_SRGB_ALPHA, GL_RGBA, GL_RGBA}));
  EXPECT_EQ(xfer().records.group->textures.count(1), 0u);
  EXPECT_EQ(xfer().records.names[3][Emu::Xfer::binding2D], 0u);
}

TEST_F(XferEmulator, CubeMapFacesAndTheTwoDimensionalTargetAreRecordedApart) {
  front().call<Slot::glBindTexture>()(GL_TEXTURE_CUBE_MAP, 7);
  bind(8);
  texImage(GL_LUMINANCE, 2, 2, GL_LUMINANCE, GL_UNSIGNED_BYTE, nullptr, GL_TEXTURE_CUBE_MAP_POSITIVE_Y);
  texImage(GL_RGB, 2, 2, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  EXPECT_EQ(levelZeroFormat(xfer().records.named(7), GL_TEXTURE_CUBE_MAP_POSITIVE_Y), GLenum(GL_LUMINANCE));
  EXPECT_EQ(levelZeroFormat(xfer().records.named(8)), GLenum(GL_RGB));
  texImage(GL_ALPHA, 2, 2, GL_ALPHA, GL_UNSIGNED_BYTE, nullptr, GL_PROXY_TEXTURE_2D);
  EXPECT_EQ(levelZeroFormat(xfer().records.named(8)), GLenum(GL_RGB)) << "a proxy image is no texture's";
}

TEST_F(XferEmulator, AnActiveUnitOutOfRangeChangesNothing) {
  front().call<Slot::glActiveTexture>()(GL_TEXTURE0 + 5);
  front().call<Slot::glActiveTexture>()(GL_TEXTURE0 + 96);
  EXPECT_EQ(xfer().activeTextureUnit, 5u);
  EXPECT_EQ(caught().warnings, Lines{"Active texture out of range: 0x00008520 > 0x0000851f"});
}

// ---- GL_GENERATE_MIPMAP ----

std::string generate(GLenum target = GL_TEXTURE_2D) { return callText("glGenerateMipmap", target); }

// The parameter is the texture's own and never reaches the driver; while it
// is on, each call that changes level 0 is followed by one glGenerateMipmap,
// and a change of another level by none.
TEST_F(XferEmulator, GenerateMipmapIsKeptPerTextureAndGeneratesAfterEachChangeOfLevelZero) {
  const std::uint8_t pixels[8 * 8 * 4] = {};
  bind(3);
  forget();
  front().call<Slot::glTexParameteri>()(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
  EXPECT_TRUE(callLog().empty());
  GLint answer = -1;
  GLfloat answerf = -1;
  front().call<Slot::glGetTexParameteriv>()(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, &answer);
  front().call<Slot::glGetTexParameterfv>()(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, &answerf);
  EXPECT_EQ(answer, GL_TRUE);
  EXPECT_EQ(answerf, 1.0f);
  EXPECT_TRUE(callLog().empty()) << "answered from the record";

  texImage(GL_RGBA, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  front().call<Slot::glTexImage2D>()(GL_TEXTURE_2D, 1, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  subImage2D(2, 2, GL_BGR, GL_UNSIGNED_BYTE, pixels);
  front().call<Slot::glCopyTexSubImage2D>()(GL_TEXTURE_2D, 0, 0, 0, 0, 0, 4, 4);
  front().call<Slot::glCopyTexImage2D>()(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, 16, 16, 0);
  EXPECT_EQ(callLog(),
            (Lines{definition(GL_RGBA, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE), subImage(0, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE),
                   generate(), definition(GL_RGBA, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, 1),
                   subImage(0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE), generate(),
                   callText("glCopyTexSubImage2D", GLenum(GL_TEXTURE_2D), 0, 0, 0, 0, 0, 4, 4), generate(),
                   // A copy defines its level only from a complete framebuffer.
                   callText("glCheckFramebufferStatus", GLenum(GL_FRAMEBUFFER)),
                   callText("glCopyTexImage2D", GLenum(GL_TEXTURE_2D), 0, GLenum(GL_RGB), 0, 0, 16, 16, 0),
                   generate()}));

  // Another texture has it off; switched off, nothing is generated; a
  // deleted texture forgets it.
  bind(4);
  forget();
  texImage(GL_RGBA, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  front().call<Slot::glGetTexParameteriv>()(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, &answer);
  EXPECT_EQ(answer, GL_FALSE);
  bind(3);
  front().call<Slot::glTexParameterf>()(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, 0.0f);
  texImage(GL_RGBA, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  EXPECT_EQ(callLog(), (Lines{definition(GL_RGBA, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE),
                              callText("glBindTexture", GLenum(GL_TEXTURE_2D), 3),
                              definition(GL_RGBA, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE)}));
  const GLint on = GL_TRUE;
  front().call<Slot::glTexParameteriv>()(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, &on);
  const GLuint three = 3;
  front().call<Slot::glDeleteTextures>()(1, &three);
  bind(3);
  front().call<Slot::glGetTexParameteriv>()(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, &answer);
  EXPECT_EQ(answer, GL_FALSE);
  EXPECT_TRUE(caught().warnings.empty());
}

// Where the driver would refuse glGenerateMipmap the emulator only warns, as
// it warned before it kept the parameter: a size that is no power of two
// without GL_OES_texture_npot, compressed and depth data. A cube map waits
// for level 0 of all its faces in one size.
TEST_F(XferEmulator, GenerateMipmapGeneratesWhatTheDriverTakes) {
  const std::string warning = "glTexParameter GL_GENERATE_MIPMAP not supported for ES 2.0.";
  struct Case {
    const char* name;
    void (*extend)(ContextInfo&);
    void (*define)(DispatchTableGL&);
    bool generates;
  };
  const Case cases[] = {
      {"a size that is no power of two", nullptr,
       [](DispatchTableGL& f) {
         f.call<Slot::glTexImage2D>()(GL_TEXTURE_2D, 0, GL_RGB, 6, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
       },
       false},
      {"the same with GL_OES_texture_npot", [](ContextInfo& i) { i.extensionSet.insert("GL_OES_texture_npot"); },
       [](DispatchTableGL& f) {
         f.call<Slot::glTexImage2D>()(GL_TEXTURE_2D, 0, GL_RGB, 6, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
       },
       true},
      {"compressed data", [](ContextInfo& i) { i.gl_ext_texture_compression_s3tc = true; },
       [](DispatchTableGL& f) {
         f.call<Slot::glCompressedTexImage2D>()(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 4, 4, 0, 16,
                                                nullptr);
       },
       false},
      {"depth data", nullptr,
       [](DispatchTableGL& f) {
         f.call<Slot::glTexImage2D>()(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, 4, 4, 0, GL_DEPTH_COMPONENT,
                                      GL_UNSIGNED_INT, nullptr);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    use(Driver::es2, c.extend);
    front().call<Slot::glTexParameteri>()(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    caught().warnings.clear();
    forget();
    c.define(front());
    ASSERT_FALSE(callLog().empty());
    EXPECT_EQ(callLog().back() == generate(), c.generates) << callLog().back();
    EXPECT_EQ(caught().warnings, c.generates ? Lines{} : Lines{warning});
  }

  use(Driver::es2);
  front().call<Slot::glBindTexture>()(GL_TEXTURE_CUBE_MAP, 6);
  front().call<Slot::glTexParameteri>()(GL_TEXTURE_CUBE_MAP, GL_GENERATE_MIPMAP, GL_TRUE);
  std::vector<std::string> generated;
  for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++face) {
    forget();
    texImage(GL_RGBA, face == GL_TEXTURE_CUBE_MAP_POSITIVE_X ? 2 : 4, face == GL_TEXTURE_CUBE_MAP_POSITIVE_X ? 2 : 4,
             GL_RGBA, GL_UNSIGNED_BYTE, nullptr, face);
    if (callLog().back() == generate(GL_TEXTURE_CUBE_MAP)) generated.push_back(Token::GLenumToString(face));
  }
  EXPECT_TRUE(generated.empty()) << "the first face has another size";
  texImage(GL_RGBA, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, nullptr, GL_TEXTURE_CUBE_MAP_POSITIVE_X);
  EXPECT_EQ(callLog().back(), generate(GL_TEXTURE_CUBE_MAP)) << "all six faces of one size";
  EXPECT_TRUE(caught().warnings.empty());
}

TEST_F(XferEmulator, GenerateMipmapReachesADriverThatHasIt) {
  use(Driver::compatibility);
  front().call<Slot::glTexParameteri>()(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
  texImage(GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  EXPECT_EQ(callLog(), (Lines{callText("glTexParameteri", GLenum(GL_TEXTURE_2D), GLenum(GL_GENERATE_MIPMAP), 1),
                              definition(GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE)}));
}

// ---- compressed images ----

const void* const kNoData = nullptr;

std::string compressedSub(GLenum format, GLsizei size) {
  return callText("glCompressedTexSubImage2D", GLenum(GL_TEXTURE_2D), 0, 0, 0, 4, 4, format, size, kNoData);
}

TEST_F(XferEmulator, S3TCTheDriverLacksDefinesAWhiteTextureAndRefusesTheBlocks) {
  for (GLenum format : {GLenum(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT), GLenum(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT)}) {
    forget();
    const std::uint8_t blocks[16] = {};
    definitions().clear();
    front().call<Slot::glCompressedTexImage2D>()(GL_TEXTURE_2D, 0, format, 4, 4, 0, 16, blocks);
    ASSERT_EQ(callLog().size(), 3u) << "no compressed call";
    ASSERT_EQ(definitions().size(), 3u);
    EXPECT_EQ(callLog()[0], definition(GL_RGBA, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE));
    for (GLint level : {1, 2}) {
      const TestSupport::Upload& d = definitions()[std::size_t(level)];
      EXPECT_EQ(d.level, level);
      EXPECT_EQ(d.width, 4 >> level);
      EXPECT_EQ(d.format, GLenum(GL_RGBA));
      EXPECT_EQ(d.bytes, Bytes(std::size_t(4 * d.width * d.width), 0xFF)) << "opaque white";
    }
    EXPECT_EQ(caught().warnings, Lines{std::string("Zorvel does not support ") + Token::GLenumToString(format) +
                                       " without GL_EXT_texture_compression_s3tc - skipping."});
  }
  // A later sub-image of such a texture is refused the same way.
  forget();
  front().call<Slot::glCompressedTexSubImage2D>()(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 16,
                                                  nullptr);
  EXPECT_TRUE(callLog().empty());
  EXPECT_EQ(caught().warnings.size(), 1u);
  // With no data, nothing is refused.
  forget();
  front().call<Slot::glCompressedTexImage2D>()(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 8, 8, 0, 32, nullptr);
  EXPECT_EQ(callLog(), Lines{definition(GL_RGBA, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE)});
  EXPECT_TRUE(caught().warnings.empty());
}

// The levels the emulator defines for such a texture (one without data, two
// of its own white pixels) read nothing of the application's unpack buffer,
// which is bound again after them, before the blocks are refused.
TEST_F(XferEmulator, S3TCTheDriverLacksDefinesItsLevelsWithTheUnpackBufferAside) {
  use(Driver::es2, keepPixelBuffers);
  front().call<Slot::glBindBuffer>()(GL_PIXEL_UNPACK_BUFFER, 5);
  forget();
  definitions().clear();
  const void* const offset = reinterpret_cast<const void*>(64);
  front().call<Slot::glCompressedTexImage2D>()(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 4, 4, 0, 16,
                                               offset);
  ASSERT_EQ(definitions().size(), 3u);
  for (GLint level : {0, 1, 2}) {
    const TestSupport::Upload& d = definitions()[std::size_t(level)];
    EXPECT_EQ(d.level, level);
    EXPECT_EQ(d.unpackBuffer, 0u) << "level " << level << " read from the application's buffer";
    EXPECT_EQ(d.width, 4 >> level);
    EXPECT_EQ(d.format, GLenum(GL_RGBA));
    EXPECT_EQ(d.pixels == nullptr, level == 0) << "level 0 is defined without data";
    const Bytes white(d.pixels ? std::size_t(4 * d.width * d.width) : 0, 0xFF);
    EXPECT_EQ(d.bytes, white) << "the emulator's own white pixels at level " << level;
  }
  GLint bound = -1;
  front().call<Slot::glGetIntegerv>()(GL_PIXEL_UNPACK_BUFFER_BINDING, &bound);
  EXPECT_EQ(bound, 5) << "the application's buffer bound again";
  bind(6);
  texImage(GL_RGBA, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, offset);
  ASSERT_EQ(definitions().size(), 4u);
  ASSERT_FALSE(uploads().empty());
  EXPECT_EQ(uploads().back().unpackBuffer, 5u) << "the application's next definition reads its buffer";
  EXPECT_EQ(caught().warnings, Lines{"Zorvel does not support GL_COMPRESSED_RGBA_S3TC_DXT5_EXT without "
                                     "GL_EXT_texture_compression_s3tc - skipping."});
}

TEST_F(XferEmulator, S3TCTheDriverHasGoesOnAsCompressedBlocks) {
  use(Driver::es2, [](ContextInfo& i) { i.gl_ext_texture_compression_s3tc = i.gl_ext_srgb = true; });
  front().call<Slot::glCompressedTexImage2D>()(GL_TEXTURE_2D, 0, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, 4, 4, 0, 16,
                                               nullptr);
  front().call<Slot::glCompressedTexSubImage2D>()(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 16,
                                                  nullptr);
  EXPECT_EQ(callLog(), (Lines{callText("glCompressedTexImage2D", GLenum(GL_TEXTURE_2D), 0,
                                       GLenum(GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT), 4, 4, 0, 16, kNoData),
                              compressedSub(GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, 16)}))
      << "the recorded compressed format, never an uncompressed pixel format";

  // A texture the emulator saw no definition of keeps the application's format.
  bind(5);
  forget();
  front().call<Slot::glCompressedTexSubImage2D>()(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8,
                                                  nullptr);
  EXPECT_EQ(callLog(), Lines{compressedSub(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8)});
}

// Blocks into a texture the emulator holds uncompressed (storage, or a
// definition from pixels) are decoded here; while a pixel-unpack buffer is
// bound their pointer is an offset, never read: refused with
// GL_INVALID_OPERATION and a warning, the buffer's blocks left unread.
TEST_F(XferEmulator, S3TCBlocksIntoATextureHeldUncompressedAreNeverReadFromAnUnpackBuffer) {
  use(Driver::es2, [](ContextInfo& i) { i.gl_ext_texture_compression_s3tc = i.gl_nv_pixel_buffer_object = true; });
  texImage(GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  front().call<Slot::glBindBuffer>()(GL_PIXEL_UNPACK_BUFFER, 5);
  forget();
  caught().warnings.clear();
  front().call<Slot::glCompressedTexSubImage2D>()(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 8,
                                                  reinterpret_cast<const void*>(64));
  EXPECT_EQ(callsBesideBufferQueries(), Lines{callText("glTexSubImage2D", GLenum(GL_TEXTURE_2D), 0, 0, 0, 0, 0,
                                                      GLenum(GL_RGB), GLenum(GL_UNSIGNED_SHORT_4_4_4_4))});
  EXPECT_EQ(caught().warnings, Lines{"Zorvel does not support GL_COMPRESSED_RGB_S3TC_DXT1_EXT data from a "
                                     "pixel-unpack buffer into a texture it holds uncompressed - skipping."});
}

// An S3TC level 0 from an unpack buffer while GL_GENERATE_MIPMAP is on, on a
// driver that reads no buffer back (no GL_EXT_map_buffer_range): its blocks
// are never read, the level goes on as blocks, and the warning names the
// upload, not only the generation it then lacks.
TEST_F(XferEmulator, AnS3TCLevelFromABufferTheDriverCannotReadGoesOnAsBlocksWithItsWarning) {
  use(Driver::es2, [](ContextInfo& i) { i.gl_ext_texture_compression_s3tc = i.gl_nv_pixel_buffer_object = true; });
  bind(3);
  front().call<Slot::glTexParameteri>()(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
  front().call<Slot::glBindBuffer>()(GL_PIXEL_UNPACK_BUFFER, 5);
  forget();
  caught().warnings.clear();
  front().call<Slot::glCompressedTexImage2D>()(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 4, 4, 0, 16,
                                               reinterpret_cast<const void*>(64));
  ASSERT_FALSE(callLog().empty());
  EXPECT_EQ(callLog().back(), callText("glCompressedTexImage2D", GLenum(GL_TEXTURE_2D), 0,
                                       GLenum(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT), 4, 4, 0, 16,
                                       reinterpret_cast<const void*>(64)));
  ASSERT_FALSE(caught().warnings.empty());
  EXPECT_EQ(caught().warnings.front(), "Zorvel does not support GL_COMPRESSED_RGBA_S3TC_DXT5_EXT data from a "
                                       "pixel-unpack buffer held uncompressed without GL_EXT_map_buffer_range - "
                                       "defining it as blocks.");
}

}  // namespace
}  // namespace Zorvel
