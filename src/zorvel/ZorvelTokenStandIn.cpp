// Stand-in for the enum names and parameter counts; see ZorvelTokenStandIn.h.
#if !__has_include("ZorvelToken.h")
#include "ZorvelTokenStandIn.h"

#include <cmath>
#include <cstdio>

#include "ZorvelGLTypes.h"

namespace Zorvel {
namespace Token {

namespace {

struct Name {
  unsigned int value;
  const char* text;
};

// Takes number and text from the same token, so the two cannot disagree; # turns the argument into
// text before it is expanded.
#define NAME(token) {token, #token}
// GLenumToString searches this table from the top, so for a number with several names the first
// entry decides. The numbers 0 and 1 read as GL_ZERO and GL_ONE here; functions where they mean
// something else must handle them before the lookup.
const Name names[] = {
    {0, "GL_ZERO"}, {1, "GL_ONE"}, NAME(GL_LINE_LOOP), NAME(GL_LINE_STRIP), NAME(GL_TRIANGLES),
    NAME(GL_TRIANGLE_STRIP), NAME(GL_TRIANGLE_FAN), NAME(GL_QUADS), NAME(GL_ACCUM), NAME(GL_LOAD),
    NAME(GL_NEVER), NAME(GL_LESS), NAME(GL_EQUAL), NAME(GL_ALWAYS), NAME(GL_SRC_ALPHA),
    NAME(GL_ONE_MINUS_SRC_ALPHA), NAME(GL_FRONT_LEFT), NAME(GL_FRONT), NAME(GL_BACK),
    NAME(GL_FRONT_AND_BACK), NAME(GL_AUX0), NAME(GL_INVALID_ENUM), NAME(GL_INVALID_VALUE),
    NAME(GL_3D), NAME(GL_EXP), NAME(GL_CW), NAME(GL_CCW), NAME(GL_CURRENT_COLOR),
    NAME(GL_CURRENT_NORMAL), NAME(GL_LINE_WIDTH), NAME(GL_LIGHT_MODEL_TWO_SIDE),
    NAME(GL_LIGHT_MODEL_AMBIENT), NAME(GL_FOG_DENSITY), NAME(GL_FOG_MODE), NAME(GL_FOG_COLOR),
    NAME(GL_DEPTH_RANGE), NAME(GL_DEPTH_TEST), NAME(GL_VIEWPORT), NAME(GL_MODELVIEW_MATRIX),
    NAME(GL_INDEX_LOGIC_OP), NAME(GL_FOG_HINT), NAME(GL_COLOR_CLEAR_VALUE), NAME(GL_PIXEL_MAP_I_TO_R),
    NAME(GL_UNPACK_ALIGNMENT), NAME(GL_MAX_VIEWPORT_DIMS), NAME(GL_COEFF), NAME(GL_ORDER),
    NAME(GL_DOMAIN), NAME(GL_MAP1_COLOR_4), NAME(GL_MAP1_VERTEX_3), NAME(GL_MAP2_COLOR_4),
    NAME(GL_MAP2_VERTEX_3), NAME(GL_TEXTURE_2D), NAME(GL_TEXTURE_WIDTH), NAME(GL_TEXTURE_BORDER_COLOR),
    NAME(GL_DONT_CARE), NAME(GL_FASTEST), NAME(GL_NICEST), NAME(GL_AMBIENT), NAME(GL_DIFFUSE),
    NAME(GL_SPECULAR), NAME(GL_POSITION), NAME(GL_SPOT_DIRECTION), NAME(GL_SPOT_CUTOFF),
    NAME(GL_COMPILE), NAME(GL_BYTE), NAME(GL_UNSIGNED_BYTE), NAME(GL_SHORT), NAME(GL_UNSIGNED_SHORT),
    NAME(GL_INT), NAME(GL_UNSIGNED_INT), NAME(GL_FLOAT), NAME(GL_2_BYTES), NAME(GL_3_BYTES),
    NAME(GL_4_BYTES), NAME(GL_EMISSION), NAME(GL_SHININESS), NAME(GL_AMBIENT_AND_DIFFUSE),
    NAME(GL_COLOR_INDEXES), NAME(GL_MODELVIEW), NAME(GL_PROJECTION), NAME(GL_TEXTURE), NAME(GL_COLOR),
    NAME(GL_RED), NAME(GL_RGBA), NAME(GL_POINT), NAME(GL_LINE), NAME(GL_FILL), NAME(GL_FLAT),
    NAME(GL_SMOOTH), NAME(GL_VENDOR), NAME(GL_VERSION), NAME(GL_S), NAME(GL_MODULATE), NAME(GL_TEXTURE_ENV_MODE),
    NAME(GL_TEXTURE_ENV_COLOR), NAME(GL_TEXTURE_ENV), NAME(GL_TEXTURE_GEN_MODE), NAME(GL_OBJECT_PLANE),
    NAME(GL_SPHERE_MAP), NAME(GL_NEAREST), NAME(GL_LINEAR), NAME(GL_TEXTURE_MAG_FILTER),
    NAME(GL_TEXTURE_MIN_FILTER), NAME(GL_TEXTURE_WRAP_S), NAME(GL_TEXTURE_WRAP_T), NAME(GL_CLIP_PLANE0),
    NAME(GL_LIGHT0), NAME(GL_LIGHT1), NAME(GL_ABGR_EXT), NAME(GL_RGBA8), NAME(GL_CLAMP_TO_EDGE),
    NAME(GL_TEXTURE_MIN_LOD), NAME(GL_TEXTURE_MAX_LEVEL), NAME(GL_TEXTURE0),
    NAME(GL_VERTEX_ATTRIB_ARRAY_ENABLED), NAME(GL_CURRENT_VERTEX_ATTRIB), NAME(GL_POINT_SPRITE),
    NAME(GL_COORD_REPLACE), NAME(GL_VERTEX_SHADER), NAME(GL_TEXTURE_SWIZZLE_RGBA),
    NAME(GL_RENDER), NAME(GL_FEEDBACK), NAME(GL_SELECT), NAME(GL_INVALID_INDEX),
};
#undef NAME

std::string hexText(unsigned int value) {
  // Two characters of prefix, eight digits and the terminator take 11 of the 16 bytes.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08x", value);
  return buffer;
}

// The set bits of `mask` that have a name, then the others as one number.
struct Bit {
  unsigned int bit;
  const char* text;
};

// Names come out in the order of the table, not of the bits. Bits without a name stay in `rest`
// and follow as one decimal number: with the table of GLclearToString, 0x4003 gives
// "GL_COLOR_BUFFER_BIT | 3".
template <std::size_t N>
std::string bitsText(unsigned int mask, const Bit (&bits)[N]) {
  std::string out;
  unsigned int rest = mask;
  for (const Bit& b : bits) {
    if (!(mask & b.bit)) continue;
    if (!out.empty()) out += " | ";
    out += b.text;
    rest &= ~b.bit;
  }
  // An empty mask would otherwise give an empty text; it shows as "0".
  if (rest || mask == 0) {
    if (!out.empty()) out += " | ";
    out += std::to_string(rest);
  }
  return out;
}

// Tells whether a parameter's value is itself an enum, to be shown by name. For 0x2801 the value
// 9729 shows as "GL_LINEAR"; for a pname not listed it would show as "9729".
bool takesEnum(unsigned int pname) {
  switch (pname) {
    case 0x2800: case 0x2801: case 0x2802: case 0x2803: case 0x8072: case 0x884C: case 0x884D:
    case 0x8E42: case 0x8E43: case 0x8E44: case 0x8E45: case 0x90EA:
      return true;
  }
  return false;
}

std::string floatText(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return buffer;
}

// A float that no 32-bit enum can be shows as the number.
std::string enumText(float value) {
  // Converting a float outside the range of unsigned int is undefined, so the range is tested
  // first. The test is written negated so that NaN, for which both comparisons are false, also
  // takes the number path. Thus -1.0f gives "-1" and 9729.0f gives "GL_LINEAR".
  if (!(value >= 0.0f && value < 4294967296.0f)) return floatText(value);
  return GLenumToString(static_cast<unsigned int>(value));
}
// Negative values wrap to the top of the unsigned range, so -1 is looked up as 0xFFFFFFFF and
// shows as GL_INVALID_INDEX.
std::string enumText(int value) { return GLenumToString(static_cast<unsigned int>(value)); }
std::string enumText(unsigned int value) { return GLenumToString(value); }
std::string valueText(float value) { return floatText(value); }
std::string valueText(int value) { return std::to_string(value); }
std::string valueText(unsigned int value) { return std::to_string(value); }

// Reads no more elements than it shows: four for 0x8E46, one for any other pname. An array of one
// element is therefore enough except for 0x8E46.
template <class T>
std::string arrayParameterText(unsigned int pname, const T* params) {
  if (!params) return "NULL";
  if (takesEnum(pname)) return enumText(params[0]);
  if (pname == 0x8E46)
    return enumText(params[0]) + " " + enumText(params[1]) + " " + enumText(params[2]) + " " + enumText(params[3]);
  return valueText(params[0]);
}

}  // namespace

// The result is a string literal, never null and never to be freed. An unlisted number gives a
// fixed text without the number itself.
const char* GLenumToString(unsigned int value) {
  for (const Name& n : names)
    if (n.value == value) return n.text;
  return "unknown_gl_enum";
}

// Any value but zero counts as true, so 2 shows as GL_TRUE.
const char* GLbooleanToString(unsigned char value) { return value ? "GL_TRUE" : "GL_FALSE"; }

const char* internalFormatToString(int value) {
  static const char* const counts[] = {"1", "2", "3", "4"};
  // The numbers 1 to 4 are component counts here and must be caught before the lookup, which would
  // call 1 "GL_ONE" and 2 "GL_LINE_LOOP". The value 3 picks counts[2], "3".
  if (value >= 1 && value <= 4) return counts[value - 1];
  return GLenumToString(static_cast<unsigned int>(value));
}

std::string GLclearToString(unsigned int mask) {
  static const Bit bits[] = {{0x4000, "GL_COLOR_BUFFER_BIT"}, {0x0100, "GL_DEPTH_BUFFER_BIT"},
                             {0x0400, "GL_STENCIL_BUFFER_BIT"}};
  return bitsText(mask, bits);
}

std::string GLpushAttribToString(unsigned int mask) {
  static const Bit bits[] = {
      {0x200, "GL_ACCUM_BUFFER_BIT"}, {0x4000, "GL_COLOR_BUFFER_BIT"}, {0x1, "GL_CURRENT_BIT"},
      {0x100, "GL_DEPTH_BUFFER_BIT"}, {0x2000, "GL_ENABLE_BIT"}, {0x10000, "GL_EVAL_BIT"},
      {0x80, "GL_FOG_BIT"}, {0x8000, "GL_HINT_BIT"}, {0x40, "GL_LIGHTING_BIT"}, {0x4, "GL_LINE_BIT"},
      {0x20000, "GL_LIST_BIT"}, {0x20000000, "GL_MULTISAMPLE_BIT"}, {0x20, "GL_PIXEL_MODE_BIT"},
      {0x2, "GL_POINT_BIT"}, {0x8, "GL_POLYGON_BIT"}, {0x10, "GL_POLYGON_STIPPLE_BIT"},
      {0x80000, "GL_SCISSOR_BIT"}, {0x400, "GL_STENCIL_BUFFER_BIT"}, {0x40000, "GL_TEXTURE_BIT"},
      {0x1000, "GL_TRANSFORM_BIT"}, {0x800, "GL_VIEWPORT_BIT"}};
  // Tested first, since the table would otherwise spell this mask out as twenty names. With the
  // multisample bit added it no longer matches and all the names are listed.
  if (mask == 0x000FFFFF) return "GL_ALL_ATTRIB_BITS";
  return bitsText(mask, bits);
}

// Only numbers inside the listed ranges, both ends included, are looked up by name; the rest show
// in hexadecimal. So 0x0004 gives "GL_TRIANGLES", while 0x0DE1 gives "0x00000de1" although the
// name table has GL_TEXTURE_2D. A number in a range but not in the name table gives
// "unknown_gl_enum".
std::string GLmodeToString(unsigned int value) {
  struct Range {
    unsigned int first, last;
  };
  static const Range modes[] = {
      {0x0002, 0x000E}, {0x0400, 0x0408}, {0x0900, 0x0901}, {0x0D13, 0x0D13}, {0x1100, 0x1102},
      {0x1200, 0x1202}, {0x1300, 0x1301}, {0x1600, 0x1600}, {0x1602, 0x1602}, {0x1700, 0x1702},
      {0x1800, 0x1800}, {0x1B00, 0x1B02}, {0x1C00, 0x1C02}, {0x1D00, 0x1D01}, {0x8006, 0x8008},
      {0x800A, 0x800B}, {0x81D7, 0x81D7}, {0x8349, 0x834A}, {0x834C, 0x834C}, {0x84C0, 0x84DF},
      {0x85AE, 0x85AE}, {0x8614, 0x8615}, {0x8CE0, 0x8CEF}, {0x8E13, 0x8E16}, {0x8E4D, 0x8E4E},
      {0x9006, 0x9007}, {0x1A1F8, 0x1A1F8}, {0x1A1FE, 0x1A1FE}, {0x1A202, 0x1A204}};
  // These three come before the lookup because the name table has other names for the same
  // numbers: GL_ZERO, GL_ONE and GL_INDEX_LOGIC_OP.
  if (value == 0) return "GL_POINTS";
  if (value == 1) return "GL_LINES";
  if (value == 0x0BF1) return "GL_LOGIC_OP";
  for (const Range& r : modes)
    if (value >= r.first && value <= r.last) return GLenumToString(value);
  return hexText(value);
}

std::string GLTexParameterToString(unsigned int pname, float param) {
  return takesEnum(pname) ? enumText(param) : valueText(param);
}
std::string GLTexParameterToString(unsigned int pname, int param) {
  return takesEnum(pname) ? enumText(param) : valueText(param);
}
std::string GLTexParameterToString(unsigned int pname, const float* params) {
  return arrayParameterText(pname, params);
}
std::string GLTexParameterToString(unsigned int pname, const int* params) {
  return arrayParameterText(pname, params);
}
std::string GLTexParameterToString(unsigned int pname, const unsigned int* params) {
  return arrayParameterText(pname, params);
}

}  // namespace Token

namespace helper {
namespace size {

// Gives how many values a query of `pname` returns, 16 for a matrix. Here and in the functions
// below, 0 means that the number is not known, so a caller must not take it for a valid count.
unsigned int get(unsigned int pname) {
  switch (pname) {
    case GL_LINE_WIDTH: case GL_DEPTH_TEST: return 1;
    case GL_DEPTH_RANGE: case GL_MAX_VIEWPORT_DIMS: return 2;
    case GL_CURRENT_NORMAL: return 3;
    case GL_CURRENT_COLOR: case GL_VIEWPORT: case GL_COLOR_CLEAR_VALUE: return 4;
    case GL_MODELVIEW_MATRIX: return 16;
  }
  return 0;
}

unsigned int fogv(unsigned int pname) {
  if (pname == 0x0B66) return 4;
  // The range ends just below 0x0B66, the fog colour, which has four components and is answered
  // above.
  if ((pname >= 0x0B61 && pname <= 0x0B65) || pname == 0x8450 || pname == 0x855A) return 1;
  return 0;
}

unsigned int lightv(unsigned int pname) {
  if (pname >= 0x1200 && pname <= 0x1203) return 4;
  // The spot direction has three components, between the four-component parameters below it and
  // the single values above it.
  if (pname == 0x1204) return 3;
  if (pname >= 0x1205 && pname <= 0x1209) return 1;
  return 0;
}

unsigned int lightModelv(unsigned int pname) {
  if (pname == 0x0B53) return 4;
  if (pname == 0x0B51 || pname == 0x0B52 || pname == 0x81F8) return 1;
  return 0;
}

unsigned int materialv(unsigned int pname) {
  if ((pname >= 0x1200 && pname <= 0x1202) || pname == 0x1600 || pname == 0x1602) return 4;
  if (pname == 0x1601) return 1;
  if (pname == 0x1603) return 3;
  return 0;
}

// The target is decided first, because the same pname counts under one target only: 0x2201 gives 4
// with target 0x2300 and 0 with 0x8500.
unsigned int texEnvv(unsigned int target, unsigned int pname) {
  if (target == 0x8500) return pname == 0x8501 ? 1 : 0;
  if (target != 0x2300) return 0;
  if (pname == 0x2201) return 4;
  // Each range covers three consecutive numbers and the gaps between them are left out: 0x8582
  // gives 1, 0x8583 gives 0.
  const bool one = pname == 0x2200 || pname == 0x0D1C || (pname >= 0x8571 && pname <= 0x8573) ||
                   (pname >= 0x8580 && pname <= 0x8582) || (pname >= 0x8588 && pname <= 0x858A) ||
                   (pname >= 0x8590 && pname <= 0x8592) || (pname >= 0x8598 && pname <= 0x859A);
  return one ? 1 : 0;
}

unsigned int texGenv(unsigned int pname) {
  if (pname == 0x2500) return 1;
  if (pname == 0x2501 || pname == 0x2502) return 4;
  return 0;
}

// Gives the size in bytes of the array of list names, not a count of values: five names of type
// 0x1405 take 20 bytes.
unsigned int callLists(int n, unsigned int type) {
  // Must precede the conversion, which would turn -1 into 4294967295.
  if (n < 0) return 0;
  const unsigned int count = static_cast<unsigned int>(n);
  switch (type) {
    case 0x1400: case 0x1401: return count;
    // The packed type 0x1407 uses two bytes for each name, like the two short types beside it.
    case 0x1402: case 0x1403: case 0x1407: return 2 * count;
    case 0x1408: return 3 * count;
    case 0x1404: case 0x1405: case 0x1406: case 0x1409: return 4 * count;
  }
  return 0;
}

}  // namespace size
}  // namespace helper
}  // namespace Zorvel
#endif
