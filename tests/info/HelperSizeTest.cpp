// Parameter counts, byte sizes, shader source joining and info-log reading.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "info/helper.h"
#include "info/token.h"

namespace Zorvel {
namespace {

namespace size = helper::size;

// A count of 0 marks a query that size::get does not know. The name column still applies to such a
// row, as with GL_VENDOR.
struct PnameCount {
  unsigned int pname;
  const char* name;  // checked against the enum-name table, so that both agree
  unsigned int count;
};

// The 42 rows split into 10 queries with sixteen values, 20 with four, 2 with three and 10 with
// two. The closing sum of the next test uses the same split, so a row added here also means a
// change there.
TEST(GetCount, EveryQueryWithMoreThanOneValue) {
  const PnameCount cases[] = {
      {0x0BA6, "GL_MODELVIEW_MATRIX", 16},
      {0x0BA7, "GL_PROJECTION_MATRIX", 16},
      {0x0BA8, "GL_TEXTURE_MATRIX", 16},
      {0x80B1, "GL_COLOR_MATRIX", 16},
      {0x84E3, "GL_TRANSPOSE_MODELVIEW_MATRIX", 16},
      {0x84E4, "GL_TRANSPOSE_PROJECTION_MATRIX", 16},
      {0x84E5, "GL_TRANSPOSE_TEXTURE_MATRIX", 16},
      {0x84E6, "GL_TRANSPOSE_COLOR_MATRIX", 16},
      {0x8641, "GL_CURRENT_MATRIX_ARB", 16},
      {0x88B7, "GL_TRANSPOSE_CURRENT_MATRIX_ARB", 16},
      {0x0B00, "GL_CURRENT_COLOR", 4},
      {0x0B03, "GL_CURRENT_TEXTURE_COORDS", 4},
      {0x0B04, "GL_CURRENT_RASTER_COLOR", 4},
      {0x0B06, "GL_CURRENT_RASTER_TEXTURE_COORDS", 4},
      {0x0B07, "GL_CURRENT_RASTER_POSITION", 4},
      {0x0B53, "GL_LIGHT_MODEL_AMBIENT", 4},
      {0x0B66, "GL_FOG_COLOR", 4},
      {0x0B80, "GL_ACCUM_CLEAR_VALUE", 4},
      {0x0BA2, "GL_VIEWPORT", 4},
      {0x0C10, "GL_SCISSOR_BOX", 4},
      {0x0C22, "GL_COLOR_CLEAR_VALUE", 4},
      {0x0C23, "GL_COLOR_WRITEMASK", 4},
      {0x0DD2, "GL_MAP2_GRID_DOMAIN", 4},
      {0x8005, "GL_BLEND_COLOR", 4},
      {0x8459, "GL_CURRENT_SECONDARY_COLOR", 4},
      {0x845F, "GL_CURRENT_RASTER_SECONDARY_COLOR", 4},
      {0x852A, "GL_CONSTANT_COLOR0_NV", 4},
      {0x852B, "GL_CONSTANT_COLOR1_NV", 4},
      {0x888D, "GL_FLOAT_CLEAR_COLOR_VALUE_NV", 4},
      {0x8C3C, "GL_RGBA_SIGNED_COMPONENTS_EXT", 4},
      {0x0B02, "GL_CURRENT_NORMAL", 3},
      {0x8129, "GL_POINT_DISTANCE_ATTENUATION", 3},
      {0x0B12, "GL_POINT_SIZE_RANGE", 2},
      {0x0B22, "GL_LINE_WIDTH_RANGE", 2},
      {0x0B40, "GL_POLYGON_MODE", 2},
      {0x0B70, "GL_DEPTH_RANGE", 2},
      {0x0D3A, "GL_MAX_VIEWPORT_DIMS", 2},
      {0x0DD0, "GL_MAP1_GRID_DOMAIN", 2},
      {0x0DD3, "GL_MAP2_GRID_SEGMENTS", 2},
      {0x846D, "GL_ALIASED_POINT_SIZE_RANGE", 2},
      {0x846E, "GL_ALIASED_LINE_WIDTH_RANGE", 2},
      {0x8891, "GL_DEPTH_BOUNDS_EXT", 2},
  };
  for (const PnameCount& c : cases) {
    EXPECT_EQ(size::get(c.pname), c.count) << c.name;
    EXPECT_STREQ(Token::GLenumToString(c.pname), c.name);
  }
}

// Having a name and having a count are separate matters: GL_ZERO, GL_VENDOR and GL_INVALID_INDEX
// are named but count 0, while 0x0B0A has neither name nor count.
TEST(GetCount, SingleValuesAndUnknownQueries) {
  const PnameCount cases[] = {
      {0x0D33, "GL_MAX_TEXTURE_SIZE", 1},
      {0x0B01, "GL_CURRENT_INDEX", 1},
      {0x86A3, "GL_COMPRESSED_TEXTURE_FORMATS", 1},
      {0x8869, "GL_MAX_VERTEX_ATTRIBS", 1},
      {0x821D, "GL_NUM_EXTENSIONS", 1},
      {0x9111, "GL_MAX_SERVER_WAIT_TIMEOUT", 1},
      {0x8F9F, "GL_MAX_PROGRAM_TEXTURE_GATHER_COMPONENTS", 1},
      {0x0000, "GL_ZERO", 0},
      {0x0B0A, "unknown_gl_enum", 0},
      {0x0B14, "unknown_gl_enum", 0},
      {0x1F00, "GL_VENDOR", 0},
      {0xFFFFFFFF, "GL_INVALID_INDEX", 0},
  };
  for (const PnameCount& c : cases) {
    EXPECT_EQ(size::get(c.pname), c.count) << c.name;
    EXPECT_STREQ(Token::GLenumToString(c.pname), c.name);
  }
  unsigned int known = 0, values = 0;
  // The sweep runs past the sixteen-bit enums up to 0x1FFFF, so it also notices a count given to a
  // pname that no row lists. 0xFFFFFFFF lies outside it and therefore has a row of its own.
  for (unsigned int pname = 0; pname < 0x20000; ++pname) {
    known += size::get(pname) != 0;
    values += size::get(pname);
  }
  // 521 is the 42 multi-value queries plus 479 queries with a single value.
  EXPECT_EQ(known, 521u);
  // The sum is 479 + 160 + 80 + 6 + 20 = 745. A new single-value query raises both totals by 1,
  // while a new four-value query raises the first by 1 and this one by 4.
  EXPECT_EQ(values, 479u + 10u * 16 + 20u * 4 + 2u * 3 + 10u * 2);
}

// The same pname can have a different count in each function, so the tables cannot be merged:
// 0x1203 has 4 values for lightv and 0 for materialv, and 0x1600 has it the other way round.
TEST(ParameterCounts, PerFunctionTables) {
  const struct {
    const char* function;
    // The counting functions share this signature, which lets one loop call them all. The function
    // string beside it only labels a failure.
    unsigned int (*count)(unsigned int);
    unsigned int pname;
    unsigned int values;
  } cases[] = {
      {"fogv", &size::fogv, 0x0B60, 0},   {"fogv", &size::fogv, 0x0B61, 1},   {"fogv", &size::fogv, 0x0B62, 1},
      {"fogv", &size::fogv, 0x0B63, 1},   {"fogv", &size::fogv, 0x0B64, 1},   {"fogv", &size::fogv, 0x0B65, 1},
      {"fogv", &size::fogv, 0x0B66, 4},   {"fogv", &size::fogv, 0x8450, 1},   {"fogv", &size::fogv, 0x855A, 1},
      {"fogv", &size::fogv, 0x0B67, 0},
      {"lightv", &size::lightv, 0x1200, 4}, {"lightv", &size::lightv, 0x1201, 4}, {"lightv", &size::lightv, 0x1202, 4},
      {"lightv", &size::lightv, 0x1203, 4}, {"lightv", &size::lightv, 0x1204, 3}, {"lightv", &size::lightv, 0x1205, 1},
      {"lightv", &size::lightv, 0x1206, 1}, {"lightv", &size::lightv, 0x1207, 1}, {"lightv", &size::lightv, 0x1208, 1},
      {"lightv", &size::lightv, 0x1209, 1}, {"lightv", &size::lightv, 0x120A, 0}, {"lightv", &size::lightv, 0x1600, 0},
      {"lightModelv", &size::lightModelv, 0x0B51, 1}, {"lightModelv", &size::lightModelv, 0x0B52, 1},
      {"lightModelv", &size::lightModelv, 0x0B53, 4}, {"lightModelv", &size::lightModelv, 0x81F8, 1},
      {"lightModelv", &size::lightModelv, 0x0B50, 0},
      {"materialv", &size::materialv, 0x1200, 4}, {"materialv", &size::materialv, 0x1201, 4},
      {"materialv", &size::materialv, 0x1202, 4}, {"materialv", &size::materialv, 0x1203, 0},
      {"materialv", &size::materialv, 0x1600, 4}, {"materialv", &size::materialv, 0x1601, 1},
      {"materialv", &size::materialv, 0x1602, 4}, {"materialv", &size::materialv, 0x1603, 3},
      {"texGenv", &size::texGenv, 0x2500, 1}, {"texGenv", &size::texGenv, 0x2501, 4},
      {"texGenv", &size::texGenv, 0x2502, 4}, {"texGenv", &size::texGenv, 0x2503, 0},
      {"namedStringParams", &size::namedStringParams, 0x8DE9, 1},
      {"namedStringParams", &size::namedStringParams, 0x8DEA, 1},
      {"namedStringParams", &size::namedStringParams, 0x8DEB, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.count(c.pname), c.values) << c.function << " 0x" << std::hex << c.pname;
}

// The count depends on target and pname together. 0x8501 gives 1 under FILTER_CONTROL but 0 under
// ENV, and 0x2200 does the reverse.
TEST(ParameterCounts, TextureEnvironment) {
  const unsigned int ENV = 0x2300, FILTER_CONTROL = 0x8500, POINT_SPRITE = 0x8861;
  EXPECT_EQ(size::texEnvv(ENV, 0x2201), 4u);
  for (unsigned int pname : {0x0D1Cu, 0x2200u, 0x8571u, 0x8572u, 0x8573u, 0x8580u, 0x8581u, 0x8582u, 0x8588u, 0x8589u,
                             0x858Au, 0x8590u, 0x8591u, 0x8592u, 0x8598u, 0x8599u, 0x859Au})
    EXPECT_EQ(size::texEnvv(ENV, pname), 1u) << std::hex << pname;
  // 0x8583 is the value right after the accepted run 0x8580 to 0x8582, while 0x8501 and 0x8862
  // count only under the other two targets.
  for (unsigned int pname : {0x8583u, 0x8501u, 0x8862u, 0u}) EXPECT_EQ(size::texEnvv(ENV, pname), 0u) << std::hex << pname;
  EXPECT_EQ(size::texEnvv(FILTER_CONTROL, 0x8501), 1u);
  EXPECT_EQ(size::texEnvv(FILTER_CONTROL, 0x2200), 0u);
  EXPECT_EQ(size::texEnvv(POINT_SPRITE, 0x8862), 1u);  // GL_COORD_REPLACE
}

// Each pname goes through both functions, because the accepted sets overlap without being equal:
// 0x8066 counts only for textures, 0x8A48 only for samplers, and 0x1004 has 4 values in both.
// 0x1005, next to a known pname, has none in either.
TEST(ParameterCounts, TextureAndSamplerParameters) {
  const struct {
    unsigned int pname;
    unsigned int texture;
    unsigned int sampler;
  } cases[] = {
      {0x1004, 4, 4}, {0x2800, 1, 1}, {0x2801, 1, 1}, {0x2802, 1, 1}, {0x2803, 1, 1}, {0x8066, 1, 0}, {0x8072, 1, 1},
      {0x813A, 1, 1}, {0x813B, 1, 1}, {0x813C, 1, 0}, {0x813D, 1, 0}, {0x8191, 1, 0}, {0x819A, 1, 0}, {0x819B, 1, 0},
      {0x84FE, 1, 1}, {0x8501, 1, 1}, {0x871A, 4, 0}, {0x884B, 1, 0}, {0x884C, 1, 1}, {0x884D, 1, 1}, {0x888F, 1, 0},
      {0x8A48, 0, 1}, {0x8E42, 1, 0}, {0x8E43, 1, 0}, {0x8E44, 1, 0}, {0x8E45, 1, 0}, {0x8E46, 4, 0}, {0x90EA, 1, 0},
      {0x0000, 0, 0}, {0x1005, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(size::texParameterv(c.pname), c.texture) << std::hex << c.pname;
    EXPECT_EQ(size::samplerParameterv(c.pname), c.sampler) << std::hex << c.pname;
  }
}

// The size is n times the bytes per list name. Types 0x1407 to 0x1409 take 2, 3 and 4 bytes, so n
// = 3 gives 6, 9 and 12. A negative n or an unlisted type such as 0x140A gives 0. The last two
// rows sit on either side of the 32-bit limit: 0x3FFFFFFF * 4 is 0xFFFFFFFC and fits, while
// 0x7FFFFFFF * 4 does not and gives 0.
TEST(ByteSizes, CallListsAndDrawElements) {
  const struct {
    int n;
    unsigned int type;
    unsigned int bytes;
  } lists[] = {
      {3, 0x1400, 3},  {3, 0x1401, 3},  {3, 0x1402, 6}, {3, 0x1403, 6},          {3, 0x1404, 12},
      {3, 0x1405, 12}, {3, 0x1406, 12}, {3, 0x1407, 6}, {3, 0x1408, 9},          {3, 0x1409, 12},
      {-1, 0x1404, 0}, {5, 0x140A, 0},  {0, 0x1404, 0}, {0x7FFFFFFF, 0x1404, 0}, {0x3FFFFFFF, 0x1404, 0xFFFFFFFCu},
  };
  for (const auto& c : lists) EXPECT_EQ(size::callLists(c.n, c.type), c.bytes) << c.n << " 0x" << std::hex << c.type;

  const unsigned int TRIANGLES = 4, POLYGON = 9, LINES_ADJACENCY = 0xA, PATCHES = 0xE;
  EXPECT_EQ(size::drawElements(TRIANGLES, 6, 0x1403), 12u);
  EXPECT_EQ(size::drawElements(TRIANGLES, 6, 0x1405), 24u);
  EXPECT_EQ(size::drawElements(TRIANGLES, 6, 0x1401), 6u);
  // Type 0x1406 is no index type, yet the result is 6 and not 0: it counts as one byte per index.
  EXPECT_EQ(size::drawElements(TRIANGLES, 6, 0x1406), 6u);
  // Two indices make no polygon, but the size only follows the count: 2 * 2 = 4 bytes.
  EXPECT_EQ(size::drawElements(POLYGON, 2, 0x1403), 4u);
  // Modes 0xA and 0xE give 0 even though count and type are the ones that gave 24 bytes for
  // triangles.
  EXPECT_EQ(size::drawElements(LINES_ADJACENCY, 6, 0x1405), 0u);
  EXPECT_EQ(size::drawElements(PATCHES, 6, 0x1405), 0u);
  // Mode 0 is GL_POINTS, a real mode, so the zeros here come from the negative count and, in the
  // next check, from a product beyond 32 bits.
  EXPECT_EQ(size::drawElements(0, -4, 0x1405), 0u);
  EXPECT_EQ(size::drawElements(0, 0x7FFFFFFF, 0x1405), 0u);
}

// A positive length is taken as it stands, without looking for the end of the string. Zero and
// negative lengths both mean NUL-terminated, so "abc" gives 3, and a null string then gives 0.
TEST(ByteSizes, NamedStrings) {
  EXPECT_EQ(size::namedString(3, "abcdef"), 3u);
  EXPECT_EQ(size::namedString(0, "abc"), 3u);
  EXPECT_EQ(size::namedString(-1, "abc"), 3u);
  EXPECT_EQ(size::namedString(-1, nullptr), 0u);
  EXPECT_EQ(size::namedString(0, nullptr), 0u);
}

// The size is width * height * depth * bytes per pixel, with a height or depth of 0 counting as 1:
// 4 x 0 RGBA bytes give 16. A width of 0 still gives 0. Rows are not padded, so 3 x 2 RGB is 18. A
// bitmap rounds each row up to whole bytes: 10 bits take 2, and two rows take 4. Packed types hold
// the whole pixel, so three RGB565 pixels take 6.
TEST(ByteSizes, PixelImages) {
  const unsigned int RGB = 0x1907, RGBA = 0x1908, COLOR_INDEX = 0x1900, STENCIL_INDEX = 0x1901, LUMINANCE_ALPHA = 0x190A;
  const unsigned int UBYTE = 0x1401, FLOAT = 0x1406, HALF = 0x140B, BITMAP = 0x1A00, RGB565 = 0x8363, DOUBLE = 0x140A;
  const unsigned int UINT_24_8 = 0x84FA, TEX_1D = 0x0DE0, TEX_2D = 0x0DE1, TEX_3D = 0x806F, PROXY_2D = 0x8064;
  // A border of 1 is accepted without adding bytes, and other non-zero borders give 0. The row
  // with three maximum sizes has a product near 2^97, which overflows 64 bits too, so a plain
  // 64-bit multiplication would not be enough to detect it. The last row, 2^28 pixels of 4 bytes,
  // still fits.
  const struct {
    int width, height, depth;
    unsigned int format, type;
    int border;
    unsigned int target, bytes;
  } cases[] = {
      {3, 2, 0, RGB, UBYTE, 0, TEX_2D, 18},
      {4, 0, 0, RGBA, UBYTE, 0, TEX_1D, 16},
      {2, 2, 3, RGBA, UBYTE, 0, TEX_3D, 48},
      {10, 2, 0, COLOR_INDEX, BITMAP, 0, TEX_2D, 4},
      {10, 2, 0, STENCIL_INDEX, BITMAP, 1, TEX_2D, 4},
      {10, 2, 0, RGBA, BITMAP, 0, TEX_2D, 0},
      {3, 1, 0, RGB, RGB565, 0, TEX_2D, 6},
      {3, 1, 0, RGBA, HALF, 0, TEX_2D, 24},
      {2, 2, 0, LUMINANCE_ALPHA, FLOAT, 0, TEX_2D, 32},
      {3, 2, 0, RGB, UBYTE, 2, TEX_2D, 0},
      {3, 2, 0, RGB, UBYTE, -1, TEX_2D, 0},
      {3, 2, 0, RGB, UBYTE, 0, PROXY_2D, 0},
      {3, 2, 0, RGB, DOUBLE, 0, TEX_2D, 0},
      {3, 2, 0, RGB, UINT_24_8, 0, TEX_2D, 0},
      {-1, 2, 0, RGB, UBYTE, 0, TEX_2D, 0},
      {3, -2, 0, RGB, UBYTE, 0, TEX_2D, 0},
      {3, 2, -1, RGB, UBYTE, 0, TEX_3D, 0},
      {0, 0, 0, RGBA, UBYTE, 0, TEX_2D, 0},
      // Beyond 32 bits: no size rather than a wrapped one.
      {65536, 65536, 0, RGBA, UBYTE, 0, TEX_2D, 0},
      {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, RGBA, FLOAT, 0, TEX_3D, 0},
      {16384, 16384, 0, RGBA, UBYTE, 0, TEX_2D, 0x40000000u},
  };
  for (const auto& c : cases)
    EXPECT_EQ(size::pixelImage(c.width, c.height, c.depth, c.format, c.type, c.border, c.target), c.bytes)
        << c.width << "x" << c.height << "x" << c.depth << " format 0x" << std::hex << c.format << " type 0x"
        << c.type;
}

// For packed types the "component" is the whole pixel, as in 0x8035 with 4 bytes. The two
// functions treat unknown input differently: an unknown type has 0 bytes, but an unknown format
// has 1 component, so only the type can turn a size into 0.
TEST(ByteSizes, ComponentsAndPixels) {
  const struct {
    unsigned int type, bytes;
  } types[] = {
      {0x1400, 1}, {0x1401, 1}, {0x1A00, 1}, {0x8032, 1}, {0x8362, 1}, {0x1402, 2}, {0x1403, 2}, {0x140B, 2},
      {0x8033, 2}, {0x8034, 2}, {0x8363, 2}, {0x8364, 2}, {0x8365, 2}, {0x8366, 2}, {0x1404, 4}, {0x1405, 4},
      {0x1406, 4}, {0x8035, 4}, {0x8036, 4}, {0x8367, 4}, {0x8368, 4}, {0x140A, 0}, {0x84FA, 0}, {0, 0},
  };
  for (const auto& t : types) EXPECT_EQ(size::bytesPerComponent(t.type), t.bytes) << std::hex << t.type;
  const struct {
    unsigned int format, components;
  } formats[] = {
      {0x1907, 3}, {0x80E0, 3}, {0x1908, 4}, {0x80E1, 4}, {0x190A, 2}, {0x8227, 2}, {0x84F9, 2},
      {0x1900, 1}, {0x1901, 1}, {0x1902, 1}, {0x1903, 1}, {0x1906, 1}, {0x1909, 1}, {0x8D99, 1}, {0, 1},
  };
  for (const auto& f : formats) EXPECT_EQ(size::componentsPerPixel(f.format), f.components) << std::hex << f.format;
}

// Returns "(null)" for a null result, so that it differs from an empty string. The copy stops at
// the first NUL, so sources with embedded NUL bytes need a direct comparison instead.
std::string joined(int count, const char** strings, const int* lengths) {
  char* text = helper::shaderSourceStrings(count, strings, lengths);
  if (!text) return "(null)";
  std::string result(text);
  // The caller owns the joined text and has to release it with free, not delete[].
  std::free(text);
  return result;
}

// Each length cuts its own string: with lengths 1 and 2, "ab" and "cd" give "a" + "cd". A count of
// 0 or less, or a null array, gives a null pointer and not an empty text.
TEST(ShaderSource, JoinsTheStringsWithinTheirLengths) {
  const char* two[] = {"ab", "cd"};
  const char* withNull[] = {"ab", nullptr};
  const char* nullFirst[] = {nullptr, "cd"};
  const int lengths12[] = {1, 2};
  const int terminated[] = {-1, 1};
  const int pastNull[] = {2, 2};
  EXPECT_EQ(joined(2, two, nullptr), "abcd");
  EXPECT_EQ(joined(2, two, lengths12), "acd");
  EXPECT_EQ(joined(2, withNull, nullptr), "ab");
  EXPECT_EQ(joined(2, nullFirst, pastNull), "cd");  // a null string adds nothing, whatever its length
  EXPECT_EQ(joined(2, two, terminated), "abc");     // -1: NUL-terminated
  EXPECT_EQ(joined(0, two, nullptr), "(null)");
  EXPECT_EQ(joined(-3, two, nullptr), "(null)");
  EXPECT_EQ(joined(2, nullptr, nullptr), "(null)");

  // With lengths, the bytes are copied as they are, NUL bytes included.
  const char raw[] = {'x', '\0', 'y'};
  const char* rawStrings[] = {raw};
  const int rawLength[] = {3};
  char* text = helper::shaderSourceStrings(1, rawStrings, rawLength);
  // This one is an ASSERT because the comparison below would read through a null pointer.
  ASSERT_NE(text, nullptr);
  // Four bytes are compared: the three given ones and the terminator added after them. A string
  // comparison would stop after the x.
  EXPECT_EQ(std::memcmp(text, "x\0y\0", 4), 0);
  std::free(text);
}

// The two callbacks are plain function pointers and cannot capture anything, so the test passes
// data to and from them through these globals and sets both again for each case.
int reportedLength;
int infoLogCalls;
void queryLength(unsigned int, unsigned int pname, int* value) {
  // Only 0x8B84, GL_INFO_LOG_LENGTH, is answered. For another pname *value stays as the caller
  // left it.
  if (pname == 0x8B84) *value = reportedLength;
}
void writeLog(unsigned int, int size, int* length, char* buffer) {
  ++infoLogCalls;
  EXPECT_EQ(length, nullptr);
  const char text[] = "0:1: error";
  // Copies at most the ten characters of the text and adds no NUL, so whatever follows them in the
  // buffer is what getInfoLog put there.
  std::memcpy(buffer, text, static_cast<std::size_t>(size) < sizeof text - 1 ? size : sizeof text - 1);
}

// A reported length of 0 or less clears the string and succeeds without asking for the log. With
// 12, ten characters are written and the last two bytes must be NUL already; the result keeps the
// full reported length.
TEST(InfoLog, ReadsTheReportedLengthIntoTheString) {
  const struct {
    int length;
    int calls;
    std::string log;
  } cases[] = {
      {0, 0, ""},
      {-5, 0, ""},
      {4, 1, "0:1:"},
      {12, 1, std::string("0:1: error\0\0", 12)},
  };
  for (const auto& c : cases) {
    reportedLength = c.length;
    infoLogCalls = 0;
    // The old content shows that the log is replaced, also when there is nothing to read.
    std::string log = "old text";
    EXPECT_TRUE(helper::getInfoLog(log, &writeLog, &queryLength, 7));
    EXPECT_EQ(infoLogCalls, c.calls) << c.length;
    EXPECT_EQ(log, c.log) << c.length;
  }
}

}  // namespace
}  // namespace Zorvel
