// Enum names, booleans, internal formats and error texts.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "generated/token_table.gen.h"
#include "info/token.h"

namespace Zorvel {
namespace {

// Pairs a value with its expected text. The error test stores a message in name instead of an enum
// name.
struct Named {
  unsigned int value;
  const char* name;
};

// The checks do not stop at the first mismatch, so one run lists them all. Failures are reported
// at the line inside this helper, which is why the value is added in hexadecimal.
void expectNames(const Named* cases, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    EXPECT_STREQ(Token::GLenumToString(cases[i].value), cases[i].name) << std::hex << "0x" << cases[i].value;
}

// Covers small values, both ends of the value range, and neighbours on either side of a gap:
// 0x8CEF is named and 0x8CF0 is not.
TEST(EnumNames, Examples) {
  const Named cases[] = {
      {0x0000, "GL_ZERO"},
      {0x0001, "GL_ONE"},
      {0x0002, "GL_LINE_LOOP"},
      {0x000F, "GL_RELATIVE_SMOOTH_QUADRATIC_CURVE_TO_NV"},
      {0x0010, "GL_SMOOTH_CUBIC_CURVE_TO_NV"},
      {0x001A, "unknown_gl_enum"},
      {0x0020, "GL_EIGHTH_BIT_ATI"},
      {0x0500, "GL_INVALID_ENUM"},
      {0x0507, "GL_CONTEXT_LOST"},
      {0x8000, "GL_ABGR_EXT"},
      {0x8CEF, "GL_COLOR_ATTACHMENT15"},
      {0x8CF0, "unknown_gl_enum"},
      {0x9319, "GL_LOG_ERROR_ZORVEL"},
      {0x93DD, "GL_COMPRESSED_SRGB8_ALPHA8_ASTC_12x12_KHR"},
      {0x000FFFFF, "GL_ALL_ATTRIB_BITS"},
      {0x7FFFFFFF, "unknown_gl_enum"},
      {0xFFFFFFFF, "GL_INVALID_INDEX"},
      {0x1F00, "GL_VENDOR"},
      {0x1F03, "GL_EXTENSIONS"},
  };
  expectNames(cases, sizeof cases / sizeof cases[0]);
}

// One case per rule that picks a name among the registry names of a value.
TEST(EnumNames, ChoiceAmongSeveralNames) {
  // The rules apply in the order of the groups, a later one deciding only what the earlier ones
  // leave open. 0x884E is also GL_COMPARE_REF_TO_TEXTURE, but that name came with a later version.
  // For 0x889D the rival is GL_FOG_COORD_ARRAY_BUFFER_BINDING: after "COORD" the byte 'I' sorts
  // before '_', so the longer name wins.
  const Named cases[] = {
      // Not a bit flag before a bit flag.
      {0x0100, "GL_ACCUM"},
      // No suffix before a suffix.
      {0x84C0, "GL_TEXTURE0"},
      {0x8D40, "GL_FRAMEBUFFER"},
      {0x919A, "GL_MAX_SPARSE_ARRAY_TEXTURE_LAYERS"},
      // The earliest desktop version; the imaging subset counts as GL 1.2.
      {0x8009, "GL_BLEND_EQUATION"},
      {0x8450, "GL_FOG_COORDINATE_SOURCE"},
      {0x8580, "GL_SOURCE0_RGB"},
      {0x884E, "GL_COMPARE_R_TO_TEXTURE"},
      {0x8B4B, "GL_MAX_VARYING_FLOATS"},
      {0x3000, "GL_CLIP_PLANE0"},
      {0x8F36, "GL_COPY_READ_BUFFER"},
      // Suffixes: KHR, AMD, ARB, EXT, OES, others, APPLE.
      {0x9294, "GL_MULTIPLY_KHR"},
      {0x9195, "GL_VIRTUAL_PAGE_SIZE_X_AMD"},
      {0x8740, "GL_Z400_BINARY_AMD"},
      {0x8DDA, "GL_GEOMETRY_VERTICES_OUT_ARB"},
      {0x8846, "GL_MATRIX_INDEX_ARRAY_SIZE_ARB"},
      {0x8CDA, "GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT"},
      {0x83F2, "GL_COMPRESSED_RGBA_S3TC_DXT3_EXT"},
      {0x80A1, "GL_1PASS_EXT"},
      {0x851D, "GL_VERTEX_ARRAY_RANGE_NV"},
      {0x85BA, "GL_UNSIGNED_SHORT_8_8_MESA"},
      // Ties by byte order.
      {0x8CA6, "GL_DRAW_FRAMEBUFFER_BINDING"},
      {0x889D, "GL_FOG_COORDINATE_ARRAY_BUFFER_BINDING"},
      {0x86E1, "GL_OFFSET_TEXTURE_2D_MATRIX_NV"},
  };
  expectNames(cases, sizeof cases / sizeof cases[0]);
}

// The layer's own values form two runs, 0x9319 to 0x9326 and 0x9360 to 0x9364. They share the
// lookup with the registry names, so a new one must use a value that has no entry yet.
TEST(EnumNames, OwnTokens) {
  const Named cases[] = {
      {0x9319, "GL_LOG_ERROR_ZORVEL"},   {0x931A, "GL_LOG_WARNING_ZORVEL"}, {0x931B, "GL_LOG_INFO_ZORVEL"},
      {0x931C, "GL_LOG_APP_ZORVEL"},     {0x931D, "GL_LOG_DRIVER_ZORVEL"},  {0x931E, "GL_LOG_INTERNAL_ZORVEL"},
      {0x931F, "GL_LOG_DEBUG_ZORVEL"},   {0x9320, "GL_LOG_STATUS_ZORVEL"},  {0x9321, "GL_LOG_HTTP_ZORVEL"},
      {0x9322, "GL_ERROR_ZORVEL"},       {0x9323, "GL_DEBUG_ZORVEL"},       {0x9324, "GL_LOG_ZORVEL"},
      {0x9325, "GL_EMULATION_ZORVEL"},   {0x9326, "GL_DRIVER_ZORVEL"},      {0x9360, "GL_MISSING_ZORVEL"},
      {0x9361, "GL_TRACE_ZORVEL"},       {0x9362, "GL_CACHE_ZORVEL"},       {0x9363, "GL_CODE_ZORVEL"},
      {0x9364, "GL_STATISTICS_ZORVEL"},
  };
  expectNames(cases, sizeof cases / sizeof cases[0]);
}

// The lookup takes the value as a whole and does not split it into bits, so 0x000FFFFF finds a
// single name. Where two vendor flags share a bit, byte order decides: for 0x20000000,
// GL_MULTISAMPLE_BIT_3DFX sorts before GL_MULTISAMPLE_BUFFER_BIT5_QCOM.
TEST(EnumNames, BitFlagValues) {
  const Named cases[] = {
      {0x00000020, "GL_EIGHTH_BIT_ATI"},
      {0x00000040, "GL_SATURATE_BIT_ATI"},
      {0x00000080, "GL_COLOR_BUFFER_BIT7_QCOM"},
      {0x00010000, "GL_STENCIL_BUFFER_BIT0_QCOM"},
      {0x00020000, "GL_STENCIL_BUFFER_BIT1_QCOM"},
      {0x00040000, "GL_STENCIL_BUFFER_BIT2_QCOM"},
      {0x00080000, "GL_STENCIL_BUFFER_BIT3_QCOM"},
      {0x000FFFFF, "GL_ALL_ATTRIB_BITS"},
      {0x00100000, "GL_STENCIL_BUFFER_BIT4_QCOM"},
      {0x00200000, "GL_STENCIL_BUFFER_BIT5_QCOM"},
      {0x00400000, "GL_STENCIL_BUFFER_BIT6_QCOM"},
      {0x00800000, "GL_STENCIL_BUFFER_BIT7_QCOM"},
      {0x01000000, "GL_MULTISAMPLE_BUFFER_BIT0_QCOM"},
      {0x02000000, "GL_MULTISAMPLE_BUFFER_BIT1_QCOM"},
      {0x04000000, "GL_MULTISAMPLE_BUFFER_BIT2_QCOM"},
      {0x08000000, "GL_MULTISAMPLE_BUFFER_BIT3_QCOM"},
      {0x10000000, "GL_MULTISAMPLE_BUFFER_BIT4_QCOM"},
      {0x20000000, "GL_MULTISAMPLE_BIT_3DFX"},
      {0x40000000, "GL_MULTISAMPLE_BUFFER_BIT6_QCOM"},
      {0x80000000, "GL_MULTISAMPLE_BUFFER_BIT7_QCOM"},
  };
  expectNames(cases, sizeof cases / sizeof cases[0]);
}

// These values keep a name that the ordering rules alone would not give. For example, 0x8864 keeps
// its ARB suffix although GL_QUERY_COUNTER_BITS exists without one. Regenerating the table from
// the rules alone would change such names, so the exceptions have to be carried along.
TEST(EnumNames, NamesThatDepartFromTheOrder) {
  const Named cases[] = {
      {0x0000, "GL_ZERO"},
      {0x0001, "GL_ONE"},
      {0x0BF1, "GL_INDEX_LOGIC_OP"},
      {0x1003, "GL_TEXTURE_INTERNAL_FORMAT"},
      {0x8642, "GL_PROGRAM_POINT_SIZE"},
      {0x8864, "GL_QUERY_COUNTER_BITS_ARB"},
      {0x8CD9, "GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT"},
      {0x3006, "GL_CLIP_PLANE6"},
      {0x3007, "GL_CLIP_PLANE7"},
      {0x30E0, "GL_EGL_COVERAGE_BUFFERS_NV"},
      {0x30E1, "GL_EGL_COVERAGE_SAMPLES_NV"},
      {0x30E2, "GL_EGL_DEPTH_ENCODING_NV"},
      {0x30E3, "GL_EGL_DEPTH_ENCODING_NONLINEAR_NV"},
      {0x8150, "GL_IGNORE_BORDER"},
      {0x8152, "GL_WRAP_BORDER"},
      {0x8223, "GL_DEPTH_BUFFER"},
      {0x8224, "GL_STENCIL_BUFFER"},
      {0x82EB, "GL_TEXTURE_BINDING"},
      {0x8C2E, "GL_TEXTURE_BUFFER_FORMAT"},
      {0x8F9F, "GL_MAX_PROGRAM_TEXTURE_GATHER_COMPONENTS"},
      // The fragment-lighting range carries the EXT suffix throughout.
      {0x8400, "GL_FRAGMENT_LIGHTING_EXT"},
      {0x8401, "GL_FRAGMENT_COLOR_MATERIAL_EXT"},
      {0x8402, "GL_FRAGMENT_COLOR_MATERIAL_FACE_EXT"},
      {0x8403, "GL_FRAGMENT_COLOR_MATERIAL_PARAMETER_EXT"},
      {0x8404, "GL_MAX_FRAGMENT_LIGHTS_EXT"},
      {0x8405, "GL_MAX_ACTIVE_LIGHTS_EXT"},
      {0x8406, "GL_CURRENT_RASTER_NORMAL_EXT"},
      {0x8407, "GL_LIGHT_ENV_MODE_EXT"},
      {0x8408, "GL_FRAGMENT_LIGHT_MODEL_LOCAL_VIEWER_EXT"},
      {0x8409, "GL_FRAGMENT_LIGHT_MODEL_TWO_SIDE_EXT"},
      {0x840A, "GL_FRAGMENT_LIGHT_MODEL_AMBIENT_EXT"},
      {0x840B, "GL_FRAGMENT_LIGHT_MODEL_NORMAL_INTERPOLATION_EXT"},
      {0x840C, "GL_FRAGMENT_LIGHT0_EXT"},
      {0x840D, "GL_FRAGMENT_LIGHT1_EXT"},
      {0x840E, "GL_FRAGMENT_LIGHT2_EXT"},
      {0x840F, "GL_FRAGMENT_LIGHT3_EXT"},
      {0x8410, "GL_FRAGMENT_LIGHT4_EXT"},
      {0x8411, "GL_FRAGMENT_LIGHT5_EXT"},
      {0x8412, "GL_FRAGMENT_LIGHT6_EXT"},
      {0x8413, "GL_FRAGMENT_LIGHT7_EXT"},
  };
  expectNames(cases, sizeof cases / sizeof cases[0]);
}

TEST(EnumNames, ValuesWithoutAnEntry) {
  const struct {
    // Both ends are inclusive; a range with equal ends stands for one value.
    unsigned int first, last;
  } ranges[] = {
      {0x001A, 0x001B}, {0x00E8, 0x00EF}, {0x00F7, 0x00F7}, {0x9368, 0x936D}, {0x80AD, 0x80B0}, {0x812A, 0x812C},
      {0x8130, 0x8139}, {0x8146, 0x814F}, {0x817D, 0x817E}, {0x8180, 0x8182}, {0x818B, 0x818D}, {0x8194, 0x8197},
      {0x81B5, 0x81BA}, {0x81EF, 0x81EF}, {0x832B, 0x832B}, {0x8353, 0x8356}, {0x82FB, 0x82FC}, {0x8927, 0x8940},
      {0x8949, 0x8960}, {0x8A51, 0x8A51}, {0x8CF0, 0x8CFF}, {0x8DAA, 0x8DAA}, {0x8ED4, 0x8ED4}, {0x8F44, 0x8F45},
      {0x8F4F, 0x8F4F},
      // Versions and extensions the layer does not cover.
      {0x8110, 0x8125}, {0x83F9, 0x83FB}, {0x94F0, 0x9500}, {0x9381, 0x9381},
  };
  // The inner loop ends only because each last value is below the largest unsigned int. With
  // 0xFFFFFFFF as an end, v would wrap to 0 and go on.
  for (const auto& r : ranges)
    for (unsigned int v = r.first; v <= r.last; ++v)
      EXPECT_STREQ(Token::GLenumToString(v), "unknown_gl_enum") << std::hex << "0x" << v;
  // The ATI registers and constants below the gaps are named.
  EXPECT_STREQ(Token::GLenumToString(0x8926), "GL_REG_5_ATI");
  EXPECT_STREQ(Token::GLenumToString(0x8948), "GL_CON_7_ATI");
  EXPECT_STREQ(Token::GLenumToString(0x8CE0), "GL_COLOR_ATTACHMENT0");
}

// Accepts GL_ followed by upper-case letters, digits and underscores.
// GL_COMPRESSED_SRGB8_ALPHA8_ASTC_12x12_KHR passes because its x has a 2 before it and a 1 after
// it.
bool wellFormed(const char* name) {
  // strncmp stops at a NUL, so a name shorter than the prefix is rejected without reading past its
  // end.
  if (std::strncmp(name, "GL_", 3) != 0) return false;
  for (const char* c = name + 3; *c; ++c) {
    // The casts matter because the character tests are undefined for negative values, which a
    // plain char can hold.
    bool upper = std::isupper(static_cast<unsigned char>(*c)) || std::isdigit(static_cast<unsigned char>(*c)) || *c == '_';
    // A lower-case x stands only between two digits (matrix and block sizes).
    bool times = *c == 'x' && c > name + 3 && std::isdigit(static_cast<unsigned char>(c[-1])) &&
                 std::isdigit(static_cast<unsigned char>(c[1]));
    if (!upper && !times) return false;
  }
  return true;
}

// Values must rise strictly, which rules out duplicates as well as disorder, and no name may stand
// for two values. Looking up each entry again proves that the search reaches the whole table,
// including the first and last rows.
TEST(EnumNames, TableIsSortedUniqueAndWellFormed) {
  std::set<std::string> names;
  for (unsigned int i = 0; i < Token::enumNameCount; ++i) {
    const Token::ValueText& e = Token::enumNames[i];
    // The first entry has no predecessor, and i - 1 would wrap, as i is unsigned.
    if (i) {
      EXPECT_LT(Token::enumNames[i - 1].value, e.value) << i;
    }
    EXPECT_TRUE(wellFormed(e.text)) << e.text;
    // insert reports false in second when the name is already in the set.
    EXPECT_TRUE(names.insert(e.text).second) << e.text;
    EXPECT_STREQ(Token::GLenumToString(e.value), e.text);
  }
  // The totals follow the registry; they stay near these figures.
  EXPECT_GT(Token::enumNameCount, 3250u);
  // The bounds leave room for registry updates but fail when a large part of the table is lost or
  // a large group is added.
  EXPECT_LT(Token::enumNameCount, 3450u);
}

// The argument type selects the overload: unsigned int is treated as an enum, unsigned char as a
// boolean.
TEST(EnumNames, ToStringForwards) {
  for (unsigned int v : {0u, 1u, 0x1F00u, 0x8CF0u, 0xFFFFFFFFu}) EXPECT_EQ(Token::toString(v), Token::GLenumToString(v));
  for (int b = 0; b < 256; ++b) {
    // Without this cast the int would not select the boolean overload.
    unsigned char byte = static_cast<unsigned char>(b);
    EXPECT_EQ(Token::toString(byte), Token::GLbooleanToString(byte));
    // Any non-zero byte counts as true, so 2 and 255 give "GL_TRUE" just as 1 does.
    EXPECT_STREQ(Token::GLbooleanToString(byte), b ? "GL_TRUE" : "GL_FALSE");
  }
}

// 1 to 4 are the old component counts and appear as digits, although as enums they have names,
// such as GL_ONE for 1. The neighbours 0 and 5 go back to the enum names. The parameter is signed,
// and -1 is looked up as 0xFFFFFFFF.
TEST(EnumNames, InternalFormats) {
  const struct {
    int value;
    const char* text;
  } cases[] = {
      {1, "1"},          {2, "2"}, {3, "3"}, {4, "4"}, {0, "GL_ZERO"}, {5, "GL_TRIANGLE_STRIP"}, {-1, "GL_INVALID_INDEX"},
      {0x1908, "GL_RGBA"}, {0x8058, "GL_RGBA8"},
  };
  for (const auto& c : cases) EXPECT_STREQ(Token::internalFormatToString(c.value), c.text) << c.value;
}

TEST(EnumNames, ErrorTexts) {
  const Named cases[] = {
      {0x0000, "no error"},        {0x0500, "invalid enumerant"}, {0x0501, "invalid value"},
      {0x0502, "invalid operation"}, {0x0503, "stack overflow"},  {0x0504, "stack underflow"},
      {0x0505, "out of memory"},   {0x0506, "invalid framebuffer operation"}, {0x8031, "table too large"},
  };
  for (const Named& c : cases) EXPECT_STREQ(Token::GLerrorToString(c.value), c.name);
  // Codes without a text give a null pointer and not a placeholder, so callers have to check
  // before printing. 0x0507 is one of them, even though the enum table names it GL_CONTEXT_LOST.
  for (unsigned int e : {0x0507u, 0x0001u, 0x04FFu, 0xFFFFFFFFu}) EXPECT_EQ(Token::GLerrorToString(e), nullptr);
}

}  // namespace
}  // namespace Zorvel
