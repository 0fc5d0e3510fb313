// Bit masks, modes, texture units, path data and texture parameters as text.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "info/token.h"

namespace Zorvel {
namespace {

// The mask functions share this signature, so one table can hold them all.
typedef std::string (*MaskToString)(unsigned int);

// The first two fields are filled together by the MASK macro; function serves only as a label when
// a case fails.
struct MaskCase {
  const char* function;
  MaskToString toString;
  unsigned int mask;
  const char* text;
};

// All 21 names in the order the function writes them, which is alphabetical and not by bit value.
// They cover the bits 0x200FFFFF: the low twenty and GL_MULTISAMPLE_BIT.
const char* const kAttribNames =
    "GL_ACCUM_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT | "
    "GL_EVAL_BIT | GL_FOG_BIT | GL_HINT_BIT | GL_LIGHTING_BIT | GL_LINE_BIT | GL_LIST_BIT | GL_MULTISAMPLE_BIT | "
    "GL_PIXEL_MODE_BIT | GL_POINT_BIT | GL_POLYGON_BIT | GL_POLYGON_STIPPLE_BIT | GL_SCISSOR_BIT | "
    "GL_STENCIL_BUFFER_BIT | GL_TEXTURE_BIT | GL_TRANSFORM_BIT | GL_VIEWPORT_BIT";
// Thirteen names in bit order. Bit 0x10 has no name, so a mask that includes it leaves 16 over.
const char* const kBarrierNames =
    "GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT | GL_ELEMENT_ARRAY_BARRIER_BIT | GL_UNIFORM_BARRIER_BIT | "
    "GL_TEXTURE_FETCH_BARRIER_BIT | GL_SHADER_IMAGE_ACCESS_BARRIER_BIT | GL_COMMAND_BARRIER_BIT | "
    "GL_PIXEL_BUFFER_BARRIER_BIT | GL_TEXTURE_UPDATE_BARRIER_BIT | GL_BUFFER_UPDATE_BARRIER_BIT | "
    "GL_FRAMEBUFFER_BARRIER_BIT | GL_TRANSFORM_FEEDBACK_BARRIER_BIT | GL_ATOMIC_COUNTER_BARRIER_BIT | "
    "GL_SHADER_STORAGE_BARRIER_BIT";
// The names follow the pipeline and not the bits: the fragment stage is bit 0x2 but comes after
// tessellation and geometry.
const char* const kStageNames =
    "GL_VERTEX_SHADER_BIT | GL_TESS_CONTROL_SHADER_BIT | GL_TESS_EVALUATION_SHADER_BIT | GL_GEOMETRY_SHADER_BIT | "
    "GL_FRAGMENT_SHADER_BIT | GL_COMPUTE_SHADER_BIT";
// Shared by two functions that must give the same text for 0x3F.
const char* const kMapNames =
    "GL_MAP_READ_BIT | GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | "
    "GL_MAP_FLUSH_EXPLICIT_BIT | GL_MAP_UNSYNCHRONIZED_BIT";

// Builds the text for a full tiling mask. Each group owns eight bits in ascending order, so bit 9
// is GL_DEPTH_BUFFER_BIT1_QCOM and bit 31 is GL_MULTISAMPLE_BUFFER_BIT7_QCOM.
std::string tilingNames() {
  std::string text;
  const char* groups[] = {"COLOR", "DEPTH", "STENCIL", "MULTISAMPLE"};
  for (int bit = 0; bit < 32; ++bit) {
    if (bit) text += " | ";
    text += std::string("GL_") + groups[bit / 8] + "_BUFFER_BIT" + std::to_string(bit % 8) + "_QCOM";
  }
  return text;
}

// Expands to two initialisers, the name as text and the function pointer, so a row with MASK still
// fills all four fields of MaskCase.
#define MASK(f) #f, &Token::f

// Known bits become names joined by " | ", and the rest follows as one decimal number: 0x4700
// leaves 0x200, shown as 512. An empty mask gives "0", except for the glyph styles, where it gives
// "GL_NONE". An "all bits" name needs its exact value: 0x000FFFFF is GL_ALL_ATTRIB_BITS, but with
// the multisample bit added the names are listed one by one.
TEST(MaskText, NamesInTestOrderThenLeftoverBitsAsOneNumber) {
  const std::string all21 = kAttribNames;
  const std::string tiling = tilingNames();
  // Each function knows only its own bits. 0x40 is GL_MAP_PERSISTENT_BIT for buffer storage but
  // plain 64 for a mapped range. The fence, wait and import functions name no bit at all, so their
  // masks stay numbers. Bit 31 prints as 2147483648, never as a negative number.
  const MaskCase cases[] = {
      {MASK(GLclearToString), 0, "0"},
      {MASK(GLclearToString), 0x4500, "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT"},
      {MASK(GLclearToString), 0x4700, "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | 512"},
      {MASK(GLclearToString), 0x4200, "GL_COLOR_BUFFER_BIT | 512"},
      {MASK(GLclearToString), 0x80000000, "2147483648"},
      {MASK(GLblitFramebufferToString), 0x0500, "GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT"},
      {MASK(GLblitFramebufferToString), 0x4001, "GL_COLOR_BUFFER_BIT | 1"},
      {MASK(GLpushAttribToString), 0x000FFFFF, "GL_ALL_ATTRIB_BITS"},
      {MASK(GLpushAttribToString), 0x4100, "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT"},
      {MASK(GLpushAttribToString), 0x200FFFFF, kAttribNames},
      {MASK(GLpushAttribToString), 0, "0"},
      {MASK(GLpushAttribToString), 0x00100000, "1048576"},
      {MASK(GLmemoryBarrierToString), 0xFFFFFFFF, "GL_ALL_BARRIER_BITS"},
      {MASK(GLmemoryBarrierToString), 0x10, "16"},
      {MASK(GLpushClientAttribToString), 0xFFFFFFFF, "GL_CLIENT_ALL_ATTRIB_BITS"},
      {MASK(GLpushClientAttribToString), 0x80000003,
       "GL_CLIENT_PIXEL_STORE_BIT | GL_CLIENT_VERTEX_ARRAY_BIT | 2147483648"},
      {MASK(GLuseProgramStagesToString), 0x3, "GL_VERTEX_SHADER_BIT | GL_FRAGMENT_SHADER_BIT"},
      {MASK(GLuseProgramStagesToString), 0xFFFFFFFF, "GL_ALL_SHADER_BITS"},
      {MASK(GLbufferStorageToString), 0x103, "GL_DYNAMIC_STORAGE_BIT | GL_MAP_READ_BIT | GL_MAP_WRITE_BIT"},
      {MASK(GLbufferStorageToString), 0x3C3,
       "GL_DYNAMIC_STORAGE_BIT | GL_MAP_READ_BIT | GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT | "
       "GL_CLIENT_STORAGE_BIT"},
      {MASK(GLbufferStorageToString), 0x400, "1024"},
      {MASK(GLmapBufferRangeToString), 0x3F, kMapNames},
      {MASK(GLmapBufferRangeToString), 0x41, "GL_MAP_READ_BIT | 64"},
      {MASK(GLbufferAccessToString), 0x3F, kMapNames},
      {MASK(GLclientWaitSyncToString), 1, "GL_SYNC_FLUSH_COMMANDS_BIT"},
      {MASK(GLclientWaitSyncToString), 3, "GL_SYNC_FLUSH_COMMANDS_BIT | 2"},
      {MASK(GLclientWaitSyncToString), 0, "0"},
      {MASK(GLfenceSyncToString), 0, "0"},
      {MASK(GLfenceSyncToString), 7, "7"},
      {MASK(GLwaitSyncToString), 0, "0"},
      {MASK(GLwaitSyncToString), 0xFFFFFFFF, "4294967295"},
      {MASK(GLcreateSyncFromCLeventARBToString), 7, "7"},
      {MASK(GLimportSyncEXTToString), 0, "0"},
      {MASK(GLimportSyncEXTToString), 7, "7"},
      {MASK(GLpathGlyphsNVToString), 0, "GL_NONE"},
      {MASK(GLpathGlyphsNVToString), 3, "GL_BOLD_BIT_NV | GL_ITALIC_BIT_NV"},
      {MASK(GLpathGlyphsNVToString), 4, "4"},
      {MASK(GLgetPathMetricsNVToString), 0x80000001, "GL_GLYPH_WIDTH_BIT_NV | 2147483648"},
      {MASK(GLgetPathMetricsNVToString), 0x10000200, "GL_FONT_HAS_KERNING_BIT_NV | 512"},
      {MASK(GLtexStorageSparseAMDToString), 1, "GL_TEXTURE_STORAGE_SPARSE_BIT_AMD"},
      {MASK(GLtexStorageSparseAMDToString), 2, "2"},
      {MASK(GLmapTexture2DINTELToString), 3, "GL_MAP_READ_BIT | GL_MAP_WRITE_BIT"},
      {MASK(GLmapTexture2DINTELToString), 6, "GL_MAP_WRITE_BIT | 4"},
      {MASK(GLstartTilingQCOMToString), 0, "0"},
      {MASK(GLstartTilingQCOMToString), 0x80000000, "GL_MULTISAMPLE_BUFFER_BIT7_QCOM"},
      {MASK(GLstartTilingQCOMToString), 0x101, "GL_COLOR_BUFFER_BIT0_QCOM | GL_DEPTH_BUFFER_BIT0_QCOM"},
  };
  for (const MaskCase& c : cases)
    EXPECT_EQ(c.toString(c.mask), c.text) << c.function << "(0x" << std::hex << c.mask << ")";
  // 0xFFFFFFFF without 0x200FFFFF leaves 0xDFF00000, which is 3757047808.
  EXPECT_EQ(Token::GLpushAttribToString(0xFFFFFFFF), all21 + " | 3757047808");
  EXPECT_EQ(Token::GLmemoryBarrierToString(0x3FFF), std::string(kBarrierNames) + " | 16");
  // The six stages cover 0x3F, so 0x7FFFFFFF leaves 2147483647 - 63 = 2147483584. The top bit is
  // left out because the full mask would give GL_ALL_SHADER_BITS.
  EXPECT_EQ(Token::GLuseProgramStagesToString(0x7FFFFFFF), std::string(kStageNames) + " | 2147483584");
  // The 32 tiling names use up the mask, so no number follows them.
  EXPECT_EQ(Token::GLstartTilingQCOMToString(0xFFFFFFFF), tiling);
}

// 0x1FFF01FF has nine low bits and thirteen from bit 16 up, 22 in all. If each one has a name, the
// text contains 21 separators; an unnamed bit would be merged into the leftover number at the end.
TEST(MaskText, PathMetricNamesCoverTheirTwentyTwoBits) {
  std::string all = Token::GLgetPathMetricsNVToString(0x1FFF01FF);
  std::size_t separators = 0;
  for (std::size_t at = all.find(" | "); at != std::string::npos; at = all.find(" | ", at + 1)) ++separators;
  EXPECT_EQ(separators, 21u);
  // The last name is 26 characters long. It belongs to the highest known bit, so finding it at the
  // end also shows that no number was added.
  EXPECT_EQ(all.substr(all.size() - 26), "GL_FONT_HAS_KERNING_BIT_NV");
  // 0xE000FE00 is the complement of the known bits. The u suffix keeps the expected number
  // unsigned.
  EXPECT_EQ(Token::GLgetPathMetricsNVToString(0xFFFFFFFF), all + " | " + std::to_string(0xE000FE00u));
}

// Modes have a name set of their own, apart from the general enum table. 0 is GL_POINTS here but
// GL_ZERO there, and 0x0BF1 is GL_LOGIC_OP here but GL_INDEX_LOGIC_OP there. Values outside the
// set appear as eight lower-case hex digits, even 0x8009, which the general table does name.
TEST(ModeText, ModeNamesAndHexadecimalOutsideTheSet) {
  const struct {
    unsigned int value;
    const char* text;
  } cases[] = {
      {0x0000, "GL_POINTS"},
      {0x0001, "GL_LINES"},
      {0x0007, "GL_QUADS"},
      {0x000E, "GL_PATCHES"},
      {0x0BF1, "GL_LOGIC_OP"},
      {0x0408, "GL_FRONT_AND_BACK"},
      {0x1602, "GL_AMBIENT_AND_DIFFUSE"},
      {0x1D01, "GL_SMOOTH"},
      {0x800B, "GL_FUNC_REVERSE_SUBTRACT"},
      {0x84C5, "GL_TEXTURE5"},
      {0x8CEF, "GL_COLOR_ATTACHMENT15"},
      {0x1A1F8, "GL_PREFER_DOUBLEBUFFER_HINT_PGI"},
      {0x1A203, "GL_NATIVE_GRAPHICS_BEGIN_HINT_PGI"},
      {0x000F, "0x0000000f"},
      {0x1601, "0x00001601"},
      {0x8009, "0x00008009"},
      {0x1A1FD, "0x0001a1fd"},
      {0x1A205, "0x0001a205"},
      {0xFFFFFFFF, "0xffffffff"},
  };
  for (const auto& c : cases) EXPECT_EQ(Token::GLmodeToString(c.value), c.text) << std::hex << c.value;
}

// The 32 units run from 0x84C0 to 0x84DF, and the values just outside both ends turn into
// hexadecimal. The argument is the enum and not a unit index, so 3 is not GL_TEXTURE3.
TEST(ModeText, TextureUnits) {
  EXPECT_EQ(Token::GLtextureToString(0x84C0), "GL_TEXTURE0");
  EXPECT_EQ(Token::GLtextureToString(0x84DF), "GL_TEXTURE31");
  EXPECT_EQ(Token::GLtextureToString(0x84BF), "0x000084bf");
  EXPECT_EQ(Token::GLtextureToString(0x84E0), "0x000084e0");
  EXPECT_EQ(Token::GLtextureToString(3), "0x00000003");
  EXPECT_EQ(Token::GLtextureToString(0), "0x00000000");
}

// A command byte can be a number or a letter: 0x00, 'Z' and 'z' all close the path. 0x1A and 0x7B
// come right after the named bytes 0x19 and 'z'.
TEST(PathText, CommandBytes) {
  const struct {
    unsigned char byte;
    const char* name;
  } cases[] = {
      {0x00, "GL_CLOSE_PATH_NV"}, {'Z', "GL_CLOSE_PATH_NV"},      {'z', "GL_CLOSE_PATH_NV"},
      {0xFE, "GL_ARC_TO_NV"},     {'A', "GL_ARC_TO_NV"},          {0xFF, "GL_RELATIVE_ARC_TO_NV"},
      {'a', "GL_RELATIVE_ARC_TO_NV"}, {0x19, "GL_RELATIVE_LARGE_CW_ARC_TO_NV"}, {0xF6, "GL_RECT_NV"},
      {'t', "GL_RELATIVE_SMOOTH_QUADRATIC_CURVE_TO_NV"},
      {0x01, "unknown"},          {0x1A, "unknown"},              {'B', "unknown"},
      {0xF1, "unknown"},          {0x7B, "unknown"},
  };
  // The cast prints the byte as a number; as a character it could be unreadable.
  for (const auto& c : cases) EXPECT_STREQ(Token::GLpathCommandToString(c.byte), c.name) << int(c.byte);
  // Counts bytes and not distinct names, so aliases such as 'Z' and 'z' count separately. The
  // std::string makes the comparison work on the text instead of on pointers.
  int named = 0;
  for (int b = 0; b < 256; ++b)
    named += std::string(Token::GLpathCommandToString(static_cast<unsigned char>(b))) != "unknown";
  EXPECT_EQ(named, 54);
}

// An empty list keeps both inner spaces, and with a count of 0 the null pointer does not matter.
// Only a list that would have to be read gives "NULL".
TEST(PathText, CommandLists) {
  const unsigned char commands[] = {'M', 0x04, 'z'};
  const unsigned char unknownByte[] = {0x01};
  EXPECT_EQ(Token::GLpathCommandToString(3, commands), "[ GL_MOVE_TO_NV, GL_LINE_TO_NV, GL_CLOSE_PATH_NV ]");
  EXPECT_EQ(Token::GLpathCommandToString(1, unknownByte), "[ unknown ]");
  EXPECT_EQ(Token::GLpathCommandToString(0, nullptr), "[  ]");
  // A negative GL count arrives as a huge unsigned one: no byte is read.
  EXPECT_EQ(Token::GLpathCommandToString(static_cast<unsigned int>(-1), commands), "[  ]");
  EXPECT_EQ(Token::GLpathCommandToString(2, nullptr), "NULL");
}

// Byte types print as numbers, so 65 does not become "A". Floats show six significant digits:
// 1234567 becomes 1.23457e+06 and 1000000 becomes 1e+06.
TEST(PathText, CoordinateTypesAndArrays) {
  EXPECT_STREQ(Token::GLpathCoordToString(0x1406), "GL_FLOAT");
  EXPECT_STREQ(Token::GLpathCoordToString(0x1400), "GL_BYTE");
  for (unsigned int t : {0x1404u, 0x1405u, 0u}) EXPECT_STREQ(Token::GLpathCoordToString(t), "unknown");

  const signed char bytes[] = {-1, 127};
  const signed char lowest[] = {-128};
  const unsigned char ubytes[] = {255, 65};
  const short shorts[] = {-32768};
  const unsigned short ushorts[] = {65535};
  const float floats[] = {0.5f, -2.0f, 100.0f, 1000000.0f};
  const float big[] = {1234567.0f};
  EXPECT_EQ(Token::GLpathCoordToString(2, 0x1400, bytes), "[ -1, 127 ]");
  EXPECT_EQ(Token::GLpathCoordToString(1, 0x1400, lowest), "[ -128 ]");
  EXPECT_EQ(Token::GLpathCoordToString(2, 0x1401, ubytes), "[ 255, 65 ]");
  EXPECT_EQ(Token::GLpathCoordToString(1, 0x1402, shorts), "[ -32768 ]");
  EXPECT_EQ(Token::GLpathCoordToString(1, 0x1403, ushorts), "[ 65535 ]");
  EXPECT_EQ(Token::GLpathCoordToString(4, 0x1406, floats), "[ 0.5, -2, 100, 1e+06 ]");
  EXPECT_EQ(Token::GLpathCoordToString(1, 0x1406, big), "[ 1.23457e+06 ]");
  EXPECT_EQ(Token::GLpathCoordToString(3, 0x1406, nullptr), "NULL");
  EXPECT_EQ(Token::GLpathCoordToString(0, 0x1406, floats), "[  ]");
  // An unsupported type gives an empty text, with or without data, so the type decides before the
  // null check does.
  EXPECT_EQ(Token::GLpathCoordToString(2, 0x1404, floats), "");
  EXPECT_EQ(Token::GLpathCoordToString(2, 0x1404, nullptr), "");
  EXPECT_EQ(Token::GLpathCoordToString(static_cast<unsigned int>(-5), 0x1406, floats), "[  ]");
}

// The pname decides whether a value is shown as an enum name. A float is cut to a whole number
// first: 9729.75 becomes 9729, GL_LINEAR, where rounding would give 9730.
TEST(TexParameterText, EnumNamesForEnumParametersAndNumbersOtherwise) {
  const unsigned int MIN_FILTER = 0x2801, MAG_FILTER = 0x2800, WRAP_S = 0x2802, COMPARE_MODE = 0x884C;
  const unsigned int SWIZZLE_RGBA = 0x8E46, BORDER_COLOR = 0x1004, MIN_LOD = 0x813A, MAX_LEVEL = 0x813D;
  const unsigned int MAX_ANISOTROPY = 0x84FE, DEPTH_TEXTURE_MODE = 0x884B, DEPTH_STENCIL_MODE = 0x90EA;

  EXPECT_EQ(Token::GLTexParameterToString(MIN_FILTER, 9987), "GL_LINEAR_MIPMAP_LINEAR");
  EXPECT_EQ(Token::GLTexParameterToString(MAG_FILTER, 9729.75f), "GL_LINEAR");
  EXPECT_EQ(Token::GLTexParameterToString(MAG_FILTER, 9728.9f), "GL_NEAREST");
  EXPECT_EQ(Token::GLTexParameterToString(WRAP_S, 999), "unknown_gl_enum");
  EXPECT_EQ(Token::GLTexParameterToString(COMPARE_MODE, 0x884E), "GL_COMPARE_R_TO_TEXTURE");
  // As an int, -1 is looked up as 0xFFFFFFFF. The float -1.0f stays a number, as the next test
  // shows.
  EXPECT_EQ(Token::GLTexParameterToString(MIN_FILTER, -1), "GL_INVALID_INDEX");
  // 2^31 does not fit in an int, so the float has to be converted to unsigned int.
  EXPECT_EQ(Token::GLTexParameterToString(WRAP_S, 2147483648.0f), Token::GLenumToString(0x80000000u));
  // A single swizzle value prints as a number, while the same 6403 in an array prints as GL_RED.
  EXPECT_EQ(Token::GLTexParameterToString(SWIZZLE_RGBA, 6403), "6403");
  EXPECT_EQ(Token::GLTexParameterToString(SWIZZLE_RGBA, 6403.0f), "6403");
  EXPECT_EQ(Token::GLTexParameterToString(MIN_LOD, -1000.0f), "-1000");
  EXPECT_EQ(Token::GLTexParameterToString(MAX_ANISOTROPY, 1000000.0f), "1e+06");
  EXPECT_EQ(Token::GLTexParameterToString(DEPTH_TEXTURE_MODE, 6409), "6409");

  const int swizzle[] = {0x1903, 0x1904, 0x1905, 1};
  const float swizzleF[] = {6403.0f, 6404.0f, 6405.0f, 6406.0f};
  const float border[] = {0.5f, 0.25f, 0.0f, 1.0f};
  const int level[] = {-1};
  const unsigned int ulevel[] = {4294967295u};
  const unsigned int stencil[] = {0x1901};
  const int oneUnknown[] = {0x1903, 999, 0x1905, 0x1906};
  // A swizzle array gives four names separated by spaces, without the brackets of the path lists.
  // Each element is looked up on its own, so one unknown value does not affect the others.
  EXPECT_EQ(Token::GLTexParameterToString(SWIZZLE_RGBA, swizzle), "GL_RED GL_GREEN GL_BLUE GL_ONE");
  EXPECT_EQ(Token::GLTexParameterToString(SWIZZLE_RGBA, swizzleF), "GL_RED GL_GREEN GL_BLUE GL_ALPHA");
  EXPECT_EQ(Token::GLTexParameterToString(SWIZZLE_RGBA, oneUnknown), "GL_RED unknown_gl_enum GL_BLUE GL_ALPHA");
  // Apart from the swizzle, only the first element is shown, even though a border colour has four.
  EXPECT_EQ(Token::GLTexParameterToString(BORDER_COLOR, border), "0.5");
  EXPECT_EQ(Token::GLTexParameterToString(MAX_LEVEL, level), "-1");
  // The unsigned overload keeps the value above the int range; read as an int, the same bits would
  // print as -1.
  EXPECT_EQ(Token::GLTexParameterToString(MAX_LEVEL, ulevel), "4294967295");
  EXPECT_EQ(Token::GLTexParameterToString(DEPTH_STENCIL_MODE, stencil), "GL_STENCIL_INDEX");
  EXPECT_EQ(Token::GLTexParameterToString(MIN_FILTER, swizzle), "GL_RED");
}

// A float is looked up only from 0 up to, but not including, 2^32. Converting a value beyond that
// range to unsigned int is undefined, so the range has to be checked before the cast. NaN fails
// every ordered comparison, so the check must accept what is inside the range and not merely
// reject what is outside.
TEST(TexParameterText, FloatsThatAreNoEnumShowAsNumbers) {
  const unsigned int MIN_FILTER = 0x2801, SWIZZLE_RGBA = 0x8E46;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(Token::GLTexParameterToString(MIN_FILTER, -1.0f), "-1");
  // Cutting off the fraction would turn -0.5 into 0 and show GL_ZERO, so the sign is checked
  // before the fraction is dropped.
  EXPECT_EQ(Token::GLTexParameterToString(MIN_FILTER, -0.5f), "-0.5");
  EXPECT_EQ(Token::GLTexParameterToString(MIN_FILTER, 4294967296.0f), "4.29497e+09");
  EXPECT_EQ(Token::GLTexParameterToString(MIN_FILTER, inf), "inf");
  EXPECT_EQ(Token::GLTexParameterToString(MIN_FILTER, nan), "nan");
  EXPECT_EQ(Token::GLTexParameterToString(MIN_FILTER, 0.75f), "GL_ZERO");
  // 4294967040 is 2^32 - 256, the largest float below the limit. It is still looked up, as
  // 0xFFFFFF00, which has no name.
  EXPECT_EQ(Token::GLTexParameterToString(MIN_FILTER, 4294967040.0f), "unknown_gl_enum");
  // The range check applies to each element, so names and numbers can stand side by side.
  const float mixed[] = {6403.0f, -1.0f, nan, 6406.0f};
  EXPECT_EQ(Token::GLTexParameterToString(SWIZZLE_RGBA, mixed), "GL_RED -1 nan GL_ALPHA");
}

TEST(TexParameterText, NullArraysReadNothing) {
  // One pname for each way of printing an array: a single enum, four enums and a plain number.
  for (unsigned int pname : {0x2801u, 0x8E46u, 0x1004u}) {
    // The casts select the overload; a bare nullptr would fit all three pointer types equally
    // well.
    EXPECT_EQ(Token::GLTexParameterToString(pname, static_cast<const float*>(nullptr)), "NULL");
    EXPECT_EQ(Token::GLTexParameterToString(pname, static_cast<const int*>(nullptr)), "NULL");
    EXPECT_EQ(Token::GLTexParameterToString(pname, static_cast<const unsigned int*>(nullptr)), "NULL");
  }
}

}  // namespace
}  // namespace Zorvel
