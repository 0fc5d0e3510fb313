/*
 * Turns GL arguments into readable text: enum names, bit masks, modes, path data and texture
 * parameters. Names come from sorted generated tables searched by findValue, from small bit tables
 * walked by maskText, or from a path command table filled at compile time. What has no name comes
 * out as a placeholder, a number or null, depending on the function. Texture parameter arrays are
 * read only after the size functions of helper.cpp have recognised the pname. The tables in this
 * code are constants, and no call relies on an earlier one.
 */
#include "info/token.h"

#include <boost/print/core.hpp>
#include <boost/print/wrappers.hpp>
#include <cstddef>

#include "generated/token_table.gen.h"
#include "info/helper.h"

namespace Zorvel {
namespace Token {

namespace {

// A real string and not null, so the result of GLenumToString can be appended to or turned into a
// std::string without a test.
const char* const kUnknownEnum = "unknown_gl_enum";
const char* const kUnknown = "unknown";

// Both tables are sorted by value; a value stands at most once.
const ValueText* findValue(const ValueText* table, unsigned int count, unsigned int value) {
  // Narrows the half-open span from low to high down to the first entry whose value is not below
  // the one sought.
  unsigned int low = 0, high = count;
  while (low < high) {
    unsigned int middle = low + (high - low) / 2;
    if (table[middle].value < value)
      low = middle + 1;
    else
      high = middle;
  }
  // The search yields a position even when the value is absent, so equality is checked here. The
  // bound comes first because low equals count for an empty table or a value above all entries.
  return low < count && table[low].value == value ? &table[low] : nullptr;
}

// Numbers print as "%g" and decimal in the "C" locale, whatever locale the
// application has set.
std::string floatText(float value) { return boost::print::print_string(value); }

// GLmodeToString and GLtextureToString use this for values outside their own sets, so that an
// unexpected argument shows its number.
std::string hexText(unsigned int value) { return boost::print::print_string("0x", boost::print::hex(value, false)); }

}  // namespace

const char* GLenumToString(unsigned int value) {
  const ValueText* entry = findValue(enumNames, enumNameCount, value);
  return entry ? entry->text : kUnknownEnum;
}

// Lets a caller tell a named value from the fallback without comparing the text that
// GLenumToString returns.
bool GLenumHasName(unsigned int value) { return findValue(enumNames, enumNameCount, value) != nullptr; }

// Any non-zero byte counts as true, so 2 prints as GL_TRUE as well.
const char* GLbooleanToString(unsigned char value) { return value ? "GL_TRUE" : "GL_FALSE"; }

// GL also takes the plain component counts 1 to 4 as an internal format. They have to be caught
// before the enum lookup, where such small values belong to unrelated names.
const char* internalFormatToString(int value) {
  static const char* const digits[] = {"1", "2", "3", "4"};
  // The range test guards the index: 3 reads digits[2], which is "3".
  if (value >= 1 && value <= 4) return digits[value - 1];
  return GLenumToString(static_cast<unsigned int>(value));
}

// Unlike GLenumToString this gives null for a value it does not find, so the result must be tested
// before it is used as a string.
const char* GLerrorToString(unsigned int error) {
  const ValueText* entry = findValue(errorTexts, errorTextCount, error);
  return entry ? entry->text : nullptr;
}

// ---------------------------------------------------------------------------
// Bit masks

namespace {

// One row of a mask table. maskText tests it with a bitwise and, so a row stands for a single bit.
struct NamedBit {
  unsigned int bit;
  const char* name;
};

// One bit-field argument: the bits it names in the order it writes them,
// and at most one whole value with a name of its own.
struct MaskNames {
  // Borrowed and not copied; the tables passed in are constants at namespace scope and outlive
  // each MaskNames.
  const NamedBit* bits;
  std::size_t count;
  // A flag of its own is needed because 0 can be a special value too: GLpathGlyphsNVToString names
  // it GL_NONE.
  bool hasSpecial;
  unsigned int special;
  const char* specialName;
};

// Taking the array by reference lets the compiler deduce N, so the count follows when a row is
// added to a table.
template <std::size_t N>
MaskNames maskNames(const NamedBit (&bits)[N]) {
  return MaskNames{bits, N, false, 0, nullptr};
}
// The same for an argument that also has one name for an exact whole value.
template <std::size_t N>
MaskNames maskNames(const NamedBit (&bits)[N], unsigned int special, const char* specialName) {
  return MaskNames{bits, N, true, special, specialName};
}
// For arguments without named bits: the loop in maskText has nothing to visit, and the mask comes
// out as a plain number, 0 included.
MaskNames noNames() { return MaskNames{nullptr, 0, false, 0, nullptr}; }

// The separator stands only between two items written.
void appendItem(std::string& text, const char* item) {
  // Empty text means that no item has been written yet, so the first one gets no separator.
  if (!text.empty()) text += " | ";
  text += item;
}

// Writes the names of the set bits in table order, then the unnamed rest as one decimal number.
// With kBufferBits, 0x4101 gives "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | 1".
std::string maskText(const MaskNames& names, unsigned int mask) {
  // The match is exact and comes first; otherwise a value such as 0xFFFFFFFF would be spelled out
  // bit by bit with a number at the end.
  if (names.hasSpecial && mask == names.special) return names.specialName;
  std::string text;
  unsigned int named = 0;
  for (std::size_t i = 0; i < names.count; ++i) {
    // Collects the bits of the table whether they are set or not, so that the complement below
    // leaves those without a name.
    named |= names.bits[i].bit;
    if (mask & names.bits[i].bit) appendItem(text, names.bits[i].name);
  }
  unsigned int rest = mask & ~named;
  // A mask of 0 sets no bit and would leave the text empty, so it is written as "0".
  if (rest != 0 || mask == 0) appendItem(text, boost::print::print_string(rest).c_str());
  return text;
}

// Serves both glClear and glBlitFramebuffer, so a name added here shows up for both.
const NamedBit kBufferBits[] = {
    {0x4000, "GL_COLOR_BUFFER_BIT"}, {0x100, "GL_DEPTH_BUFFER_BIT"}, {0x400, "GL_STENCIL_BUFFER_BIT"}};

// Shared by GLbufferAccessToString and GLmapBufferRangeToString.
const NamedBit kMapAccessBits[] = {
    {0x1, "GL_MAP_READ_BIT"},
    {0x2, "GL_MAP_WRITE_BIT"},
    {0x4, "GL_MAP_INVALIDATE_RANGE_BIT"},
    {0x8, "GL_MAP_INVALIDATE_BUFFER_BIT"},
    {0x10, "GL_MAP_FLUSH_EXPLICIT_BIT"},
    {0x20, "GL_MAP_UNSYNCHRONIZED_BIT"}};

// The row order decides the output order and is not numeric: 0x101 prints as
// "GL_DYNAMIC_STORAGE_BIT | GL_MAP_READ_BIT".
const NamedBit kBufferStorageBits[] = {
    {0x100, "GL_DYNAMIC_STORAGE_BIT"}, {0x1, "GL_MAP_READ_BIT"},      {0x2, "GL_MAP_WRITE_BIT"},
    {0x40, "GL_MAP_PERSISTENT_BIT"},   {0x80, "GL_MAP_COHERENT_BIT"}, {0x200, "GL_CLIENT_STORAGE_BIT"}};

const NamedBit kClientWaitSyncBits[] = {{0x1, "GL_SYNC_FLUSH_COMMANDS_BIT"}};

// Bit 0x10 has no barrier of its own.
const NamedBit kMemoryBarrierBits[] = {
    {0x1, "GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT"}, {0x2, "GL_ELEMENT_ARRAY_BARRIER_BIT"},
    {0x4, "GL_UNIFORM_BARRIER_BIT"},             {0x8, "GL_TEXTURE_FETCH_BARRIER_BIT"},
    {0x20, "GL_SHADER_IMAGE_ACCESS_BARRIER_BIT"}, {0x40, "GL_COMMAND_BARRIER_BIT"},
    {0x80, "GL_PIXEL_BUFFER_BARRIER_BIT"},       {0x100, "GL_TEXTURE_UPDATE_BARRIER_BIT"},
    {0x200, "GL_BUFFER_UPDATE_BARRIER_BIT"},     {0x400, "GL_FRAMEBUFFER_BARRIER_BIT"},
    {0x800, "GL_TRANSFORM_FEEDBACK_BARRIER_BIT"}, {0x1000, "GL_ATOMIC_COUNTER_BARRIER_BIT"},
    {0x2000, "GL_SHADER_STORAGE_BARRIER_BIT"}};

// In the alphabetical order of the names, as attribute dumps read best.
const NamedBit kAttribBits[] = {
    {0x200, "GL_ACCUM_BUFFER_BIT"},     {0x4000, "GL_COLOR_BUFFER_BIT"},   {0x1, "GL_CURRENT_BIT"},
    {0x100, "GL_DEPTH_BUFFER_BIT"},     {0x2000, "GL_ENABLE_BIT"},         {0x10000, "GL_EVAL_BIT"},
    {0x80, "GL_FOG_BIT"},               {0x8000, "GL_HINT_BIT"},           {0x40, "GL_LIGHTING_BIT"},
    {0x4, "GL_LINE_BIT"},               {0x20000, "GL_LIST_BIT"},          {0x20000000, "GL_MULTISAMPLE_BIT"},
    {0x20, "GL_PIXEL_MODE_BIT"},        {0x2, "GL_POINT_BIT"},             {0x8, "GL_POLYGON_BIT"},
    {0x10, "GL_POLYGON_STIPPLE_BIT"},   {0x80000, "GL_SCISSOR_BIT"},       {0x400, "GL_STENCIL_BUFFER_BIT"},
    {0x40000, "GL_TEXTURE_BIT"},        {0x1000, "GL_TRANSFORM_BIT"},      {0x800, "GL_VIEWPORT_BIT"}};

// Both bits together, 0x3, are written as two names; the name for all bits is kept for 0xFFFFFFFF.
const NamedBit kClientAttribBits[] = {{0x1, "GL_CLIENT_PIXEL_STORE_BIT"}, {0x2, "GL_CLIENT_VERTEX_ARRAY_BIT"}};

// In the order of the pipeline stages.
const NamedBit kShaderStageBits[] = {
    {0x1, "GL_VERTEX_SHADER_BIT"},   {0x8, "GL_TESS_CONTROL_SHADER_BIT"}, {0x10, "GL_TESS_EVALUATION_SHADER_BIT"},
    {0x4, "GL_GEOMETRY_SHADER_BIT"}, {0x2, "GL_FRAGMENT_SHADER_BIT"},     {0x20, "GL_COMPUTE_SHADER_BIT"}};

// The bits from 0x200 to 0x8000 have no row and print as a number: 0x10200 gives
// "GL_FONT_X_MIN_BOUNDS_BIT_NV | 512".
const NamedBit kPathMetricBits[] = {
    {0x1, "GL_GLYPH_WIDTH_BIT_NV"},
    {0x2, "GL_GLYPH_HEIGHT_BIT_NV"},
    {0x4, "GL_GLYPH_HORIZONTAL_BEARING_X_BIT_NV"},
    {0x8, "GL_GLYPH_HORIZONTAL_BEARING_Y_BIT_NV"},
    {0x10, "GL_GLYPH_HORIZONTAL_BEARING_ADVANCE_BIT_NV"},
    {0x20, "GL_GLYPH_VERTICAL_BEARING_X_BIT_NV"},
    {0x40, "GL_GLYPH_VERTICAL_BEARING_Y_BIT_NV"},
    {0x80, "GL_GLYPH_VERTICAL_BEARING_ADVANCE_BIT_NV"},
    {0x100, "GL_GLYPH_HAS_KERNING_BIT_NV"},
    {0x10000, "GL_FONT_X_MIN_BOUNDS_BIT_NV"},
    {0x20000, "GL_FONT_Y_MIN_BOUNDS_BIT_NV"},
    {0x40000, "GL_FONT_X_MAX_BOUNDS_BIT_NV"},
    {0x80000, "GL_FONT_Y_MAX_BOUNDS_BIT_NV"},
    {0x100000, "GL_FONT_UNITS_PER_EM_BIT_NV"},
    {0x200000, "GL_FONT_ASCENDER_BIT_NV"},
    {0x400000, "GL_FONT_DESCENDER_BIT_NV"},
    {0x800000, "GL_FONT_HEIGHT_BIT_NV"},
    {0x1000000, "GL_FONT_MAX_ADVANCE_WIDTH_BIT_NV"},
    {0x2000000, "GL_FONT_MAX_ADVANCE_HEIGHT_BIT_NV"},
    {0x4000000, "GL_FONT_UNDERLINE_POSITION_BIT_NV"},
    {0x8000000, "GL_FONT_UNDERLINE_THICKNESS_BIT_NV"},
    {0x10000000, "GL_FONT_HAS_KERNING_BIT_NV"}};

const NamedBit kPathGlyphBits[] = {{0x1, "GL_BOLD_BIT_NV"}, {0x2, "GL_ITALIC_BIT_NV"}};

const NamedBit kSparseStorageBits[] = {{0x1, "GL_TEXTURE_STORAGE_SPARSE_BIT_AMD"}};

// Holds read and write alone, so a bit that kMapAccessBits would name, such as 0x4, prints here as
// "4".
const NamedBit kMapTextureBits[] = {{0x1, "GL_MAP_READ_BIT"}, {0x2, "GL_MAP_WRITE_BIT"}};

// Eight bits each of colour, depth, stencil and multisample buffers, from bit 0 up.
const NamedBit kTilingBits[] = {
    {0x1, "GL_COLOR_BUFFER_BIT0_QCOM"},             {0x2, "GL_COLOR_BUFFER_BIT1_QCOM"},
    {0x4, "GL_COLOR_BUFFER_BIT2_QCOM"},             {0x8, "GL_COLOR_BUFFER_BIT3_QCOM"},
    {0x10, "GL_COLOR_BUFFER_BIT4_QCOM"},            {0x20, "GL_COLOR_BUFFER_BIT5_QCOM"},
    {0x40, "GL_COLOR_BUFFER_BIT6_QCOM"},            {0x80, "GL_COLOR_BUFFER_BIT7_QCOM"},
    {0x100, "GL_DEPTH_BUFFER_BIT0_QCOM"},           {0x200, "GL_DEPTH_BUFFER_BIT1_QCOM"},
    {0x400, "GL_DEPTH_BUFFER_BIT2_QCOM"},           {0x800, "GL_DEPTH_BUFFER_BIT3_QCOM"},
    {0x1000, "GL_DEPTH_BUFFER_BIT4_QCOM"},          {0x2000, "GL_DEPTH_BUFFER_BIT5_QCOM"},
    {0x4000, "GL_DEPTH_BUFFER_BIT6_QCOM"},          {0x8000, "GL_DEPTH_BUFFER_BIT7_QCOM"},
    {0x10000, "GL_STENCIL_BUFFER_BIT0_QCOM"},       {0x20000, "GL_STENCIL_BUFFER_BIT1_QCOM"},
    {0x40000, "GL_STENCIL_BUFFER_BIT2_QCOM"},       {0x80000, "GL_STENCIL_BUFFER_BIT3_QCOM"},
    {0x100000, "GL_STENCIL_BUFFER_BIT4_QCOM"},      {0x200000, "GL_STENCIL_BUFFER_BIT5_QCOM"},
    {0x400000, "GL_STENCIL_BUFFER_BIT6_QCOM"},      {0x800000, "GL_STENCIL_BUFFER_BIT7_QCOM"},
    {0x1000000, "GL_MULTISAMPLE_BUFFER_BIT0_QCOM"}, {0x2000000, "GL_MULTISAMPLE_BUFFER_BIT1_QCOM"},
    {0x4000000, "GL_MULTISAMPLE_BUFFER_BIT2_QCOM"}, {0x8000000, "GL_MULTISAMPLE_BUFFER_BIT3_QCOM"},
    {0x10000000, "GL_MULTISAMPLE_BUFFER_BIT4_QCOM"}, {0x20000000, "GL_MULTISAMPLE_BUFFER_BIT5_QCOM"},
    {0x40000000, "GL_MULTISAMPLE_BUFFER_BIT6_QCOM"}, {0x80000000, "GL_MULTISAMPLE_BUFFER_BIT7_QCOM"}};

}  // namespace

std::string GLblitFramebufferToString(unsigned int mask) { return maskText(maskNames(kBufferBits), mask); }
std::string GLbufferAccessToString(unsigned int mask) { return maskText(maskNames(kMapAccessBits), mask); }
std::string GLbufferStorageToString(unsigned int mask) { return maskText(maskNames(kBufferStorageBits), mask); }
std::string GLclearToString(unsigned int mask) { return maskText(maskNames(kBufferBits), mask); }
std::string GLclientWaitSyncToString(unsigned int mask) { return maskText(maskNames(kClientWaitSyncBits), mask); }
// GL defines no flags for a fence and expects 0, which prints as "0"; any other value shows as its
// number.
std::string GLfenceSyncToString(unsigned int mask) { return maskText(noNames(), mask); }
std::string GLmapBufferRangeToString(unsigned int mask) { return maskText(maskNames(kMapAccessBits), mask); }
std::string GLmemoryBarrierToString(unsigned int mask) {
  // The special name needs all 32 bits. The thirteen named barriers together make 0x3FEF, which is
  // still written name by name.
  return maskText(maskNames(kMemoryBarrierBits, 0xFFFFFFFFu, "GL_ALL_BARRIER_BITS"), mask);
}
std::string GLpushAttribToString(unsigned int mask) {
  // The twenty attribute groups, not all 32 bits.
  return maskText(maskNames(kAttribBits, 0x000FFFFFu, "GL_ALL_ATTRIB_BITS"), mask);
}
std::string GLpushClientAttribToString(unsigned int mask) {
  return maskText(maskNames(kClientAttribBits, 0xFFFFFFFFu, "GL_CLIENT_ALL_ATTRIB_BITS"), mask);
}
std::string GLuseProgramStagesToString(unsigned int mask) {
  return maskText(maskNames(kShaderStageBits, 0xFFFFFFFFu, "GL_ALL_SHADER_BITS"), mask);
}
std::string GLwaitSyncToString(unsigned int mask) { return maskText(noNames(), mask); }
std::string GLcreateSyncFromCLeventARBToString(unsigned int mask) { return maskText(noNames(), mask); }
std::string GLimportSyncEXTToString(unsigned int mask) { return maskText(noNames(), mask); }
std::string GLgetPathMetricsNVToString(unsigned int mask) { return maskText(maskNames(kPathMetricBits), mask); }
// A mask of 0 means a plain style here and reads GL_NONE instead of the usual "0".
std::string GLpathGlyphsNVToString(unsigned int mask) {
  return maskText(maskNames(kPathGlyphBits, 0u, "GL_NONE"), mask);
}
std::string GLtexStorageSparseAMDToString(unsigned int mask) {
  return maskText(maskNames(kSparseStorageBits), mask);
}
std::string GLmapTexture2DINTELToString(unsigned int mask) { return maskText(maskNames(kMapTextureBits), mask); }
std::string GLstartTilingQCOMToString(unsigned int mask) { return maskText(maskNames(kTilingBits), mask); }

// ---------------------------------------------------------------------------
// Modes and texture units

namespace {

// Values a mode argument takes, as ranges of consecutive values.
struct ValueRange {
  // Both ends are inclusive, so {0x0BF1, 0x0BF1} holds a single value.
  unsigned int first;
  unsigned int last;
};

const ValueRange kModes[] = {
    {0x0000, 0x000E}, {0x0400, 0x0408}, {0x0900, 0x0901}, {0x0BF1, 0x0BF1}, {0x0D13, 0x0D13},
    {0x1100, 0x1102}, {0x1200, 0x1202}, {0x1300, 0x1301}, {0x1600, 0x1600}, {0x1602, 0x1602},
    {0x1700, 0x1702}, {0x1800, 0x1800}, {0x1B00, 0x1B02}, {0x1C00, 0x1C02}, {0x1D00, 0x1D01},
    {0x8006, 0x8008}, {0x800A, 0x800B}, {0x81D7, 0x81D7}, {0x8349, 0x834A}, {0x834C, 0x834C},
    {0x84C0, 0x84DF}, {0x85AE, 0x85AE}, {0x8614, 0x8615}, {0x8CE0, 0x8CEF}, {0x8E13, 0x8E16},
    {0x8E4D, 0x8E4E}, {0x9006, 0x9007}, {0x1A1F8, 0x1A1F8}, {0x1A1FE, 0x1A1FE}, {0x1A202, 0x1A204}};

// A plain scan that does not depend on the order of kModes, so a range can be added at any place.
bool isMode(unsigned int value) {
  for (const ValueRange& range : kModes)
    if (value >= range.first && value <= range.last) return true;
  return false;
}

// The 32 texture units follow one another from here. The range check matters because the next
// value, 0x84E0, is GL_ACTIVE_TEXTURE and no unit.
const unsigned int kTexture0 = 0x84C0;
const unsigned int kTexture31 = 0x84DF;

}  // namespace

// Settles three values by hand, then names those within kModes and prints the rest in hexadecimal.
std::string GLmodeToString(unsigned int value) {
  // As modes, 0 and 1 are primitive types, and 0x0BF1 is the logic-op enable.
  switch (value) {
    // These cases come before the table lookup because a value stands there at most once, and its
    // one name need not be the one that fits a mode.
    case 0x0000: return "GL_POINTS";
    case 0x0001: return "GL_LINES";
    case 0x0BF1: return "GL_LOGIC_OP";
  }
  // A value can be a known enum and still be no mode: 0x0DE1, GL_TEXTURE_2D, lies in no range of
  // kModes and prints as a number.
  return isMode(value) ? GLenumToString(value) : hexText(value);
}

std::string GLtextureToString(unsigned int value) {
  return value >= kTexture0 && value <= kTexture31 ? GLenumToString(value) : hexText(value);
}

// ---------------------------------------------------------------------------
// Path data

namespace {

// A command with both a numeric and a character code has one row for each, with the same name and
// count.
struct PathCommand {
  // Being an unsigned char, the code always fits the 256 entries of the lookup table, so no bounds
  // check is needed.
  unsigned char code;
  const char* name;
  int coordinates;  // how many the command takes
};

// Numeric codes and the SVG-like character codes.
constexpr PathCommand kPathCommands[] = {
    {0x00, "GL_CLOSE_PATH_NV", 0},
    {'Z', "GL_CLOSE_PATH_NV", 0},
    {'z', "GL_CLOSE_PATH_NV", 0},
    {0x02, "GL_MOVE_TO_NV", 2},
    {'M', "GL_MOVE_TO_NV", 2},
    {0x03, "GL_RELATIVE_MOVE_TO_NV", 2},
    {'m', "GL_RELATIVE_MOVE_TO_NV", 2},
    {0x04, "GL_LINE_TO_NV", 2},
    {'L', "GL_LINE_TO_NV", 2},
    {0x05, "GL_RELATIVE_LINE_TO_NV", 2},
    {'l', "GL_RELATIVE_LINE_TO_NV", 2},
    {0x06, "GL_HORIZONTAL_LINE_TO_NV", 1},
    {'H', "GL_HORIZONTAL_LINE_TO_NV", 1},
    {0x07, "GL_RELATIVE_HORIZONTAL_LINE_TO_NV", 1},
    {'h', "GL_RELATIVE_HORIZONTAL_LINE_TO_NV", 1},
    {0x08, "GL_VERTICAL_LINE_TO_NV", 1},
    {'V', "GL_VERTICAL_LINE_TO_NV", 1},
    {0x09, "GL_RELATIVE_VERTICAL_LINE_TO_NV", 1},
    {'v', "GL_RELATIVE_VERTICAL_LINE_TO_NV", 1},
    {0x0A, "GL_QUADRATIC_CURVE_TO_NV", 4},
    {'Q', "GL_QUADRATIC_CURVE_TO_NV", 4},
    {0x0B, "GL_RELATIVE_QUADRATIC_CURVE_TO_NV", 4},
    {'q', "GL_RELATIVE_QUADRATIC_CURVE_TO_NV", 4},
    {0x0C, "GL_CUBIC_CURVE_TO_NV", 6},
    {'C', "GL_CUBIC_CURVE_TO_NV", 6},
    {0x0D, "GL_RELATIVE_CUBIC_CURVE_TO_NV", 6},
    {'c', "GL_RELATIVE_CUBIC_CURVE_TO_NV", 6},
    {0x0E, "GL_SMOOTH_QUADRATIC_CURVE_TO_NV", 2},
    {'T', "GL_SMOOTH_QUADRATIC_CURVE_TO_NV", 2},
    {0x0F, "GL_RELATIVE_SMOOTH_QUADRATIC_CURVE_TO_NV", 2},
    {'t', "GL_RELATIVE_SMOOTH_QUADRATIC_CURVE_TO_NV", 2},
    {0x10, "GL_SMOOTH_CUBIC_CURVE_TO_NV", 4},
    {'S', "GL_SMOOTH_CUBIC_CURVE_TO_NV", 4},
    {0x11, "GL_RELATIVE_SMOOTH_CUBIC_CURVE_TO_NV", 4},
    {'s', "GL_RELATIVE_SMOOTH_CUBIC_CURVE_TO_NV", 4},
    {0x12, "GL_SMALL_CCW_ARC_TO_NV", 5},
    {0x13, "GL_RELATIVE_SMALL_CCW_ARC_TO_NV", 5},
    {0x14, "GL_SMALL_CW_ARC_TO_NV", 5},
    {0x15, "GL_RELATIVE_SMALL_CW_ARC_TO_NV", 5},
    {0x16, "GL_LARGE_CCW_ARC_TO_NV", 5},
    {0x17, "GL_RELATIVE_LARGE_CCW_ARC_TO_NV", 5},
    {0x18, "GL_LARGE_CW_ARC_TO_NV", 5},
    {0x19, "GL_RELATIVE_LARGE_CW_ARC_TO_NV", 5},
    {0xF0, "GL_RESTART_PATH_NV", 0},
    {0xF2, "GL_DUP_FIRST_CUBIC_CURVE_TO_NV", 4},
    {0xF4, "GL_DUP_LAST_CUBIC_CURVE_TO_NV", 4},
    {0xF6, "GL_RECT_NV", 4},
    {0xF8, "GL_CIRCULAR_CCW_ARC_TO_NV", 5},
    {0xFA, "GL_CIRCULAR_CW_ARC_TO_NV", 5},
    {0xFC, "GL_CIRCULAR_TANGENT_ARC_TO_NV", 5},
    {0xFE, "GL_ARC_TO_NV", 7},
    {'A', "GL_ARC_TO_NV", 7},
    {0xFF, "GL_RELATIVE_ARC_TO_NV", 7},
    {'a', "GL_RELATIVE_ARC_TO_NV", 7}};

// Every byte indexes the table directly; it is built at compile time.
struct PathCommandTable {
  // The two arrays run in parallel: one command byte is the index into both.
  const char* name[256] = {};
  int coordinates[256] = {};
  // Fills in the defaults first and then overwrites the known codes; the other way round the names
  // would be lost. 'M' is 0x4D, so entry 0x4D gets GL_MOVE_TO_NV and 2, while 0x01 keeps "unknown"
  // and -1.
  constexpr PathCommandTable() {
    for (const char*& n : name) n = "unknown";
    // The count -1 marks an unknown command, as 0 is a valid count, for example that of
    // GL_CLOSE_PATH_NV.
    for (int& c : coordinates) c = -1;
    for (const PathCommand& command : kPathCommands) {
      name[command.code] = command.name;
      coordinates[command.code] = command.coordinates;
    }
  }
};

// As a compile-time constant the table is ready before any code runs, including the constructors
// of global objects.
constexpr PathCommandTable kPathCommandTable;

// A GL count arrives here as unsigned; a negative GL size names no element.
bool isNegativeCount(unsigned int n) { return n > 0x7FFFFFFFu; }

const unsigned int kByte = 0x1400;
const unsigned int kUnsignedByte = 0x1401;
const unsigned int kShort = 0x1402;
const unsigned int kUnsignedShort = 0x1403;
const unsigned int kFloat = 0x1406;

// T must match what the data really holds, since the cast from void is unchecked, and n counts
// elements, not bytes.
template <class T>
std::string arrayText(const void* data, unsigned int n) {
  return boost::print::print_string(boost::print::array(static_cast<const T*>(data), n));
}

}  // namespace

const char* GLpathCommandToString(unsigned char command) { return kPathCommandTable.name[command]; }

// Gives -1 for an unknown command, so a caller that adds up coordinates has to test for it first.
int pathCommandCoordinates(unsigned char command) { return kPathCommandTable.coordinates[command]; }

// Prints the names as a list: the bytes 0x02, 0x04 and 'Z' give "[ GL_MOVE_TO_NV, GL_LINE_TO_NV,
// GL_CLOSE_PATH_NV ]".
std::string GLpathCommandToString(unsigned int n, const unsigned char* commands) {
  // A GL count of -1 arrives as 0xFFFFFFFF; used as it is, the loop would run far beyond the
  // array.
  if (isNegativeCount(n)) n = 0;
  // The count is looked at before the pointer, so an empty list prints as one even when commands
  // is null.
  if (n == 0) return "[  ]";
  if (!commands) return "NULL";
  std::string text = "[ ";
  for (unsigned int i = 0; i < n; ++i) {
    if (i) text += ", ";
    text += GLpathCommandToString(commands[i]);
  }
  return text + " ]";
}

// Knows just the five types that the overload below can print; others read "unknown" and not the
// enum fallback.
const char* GLpathCoordToString(unsigned int value) {
  switch (value) {
    case kByte: return "GL_BYTE";
    case kUnsignedByte: return "GL_UNSIGNED_BYTE";
    case kShort: return "GL_SHORT";
    case kUnsignedShort: return "GL_UNSIGNED_SHORT";
    case kFloat: return "GL_FLOAT";
  }
  return kUnknown;
}

// Prints the coordinates themselves, with the element type chosen by the same five constants.
std::string GLpathCoordToString(unsigned int n, unsigned int type, const void* coords) {
  if (isNegativeCount(n)) n = 0;
  switch (type) {
    case kByte: return arrayText<signed char>(coords, n);
    case kUnsignedByte: return arrayText<unsigned char>(coords, n);
    case kShort: return arrayText<short>(coords, n);
    case kUnsignedShort: return arrayText<unsigned short>(coords, n);
    case kFloat: return arrayText<float>(coords, n);
  }
  // Without a known type the element size is unknown too, so nothing is read and the text stays
  // empty.
  return std::string();
}

// ---------------------------------------------------------------------------
// Texture parameters

namespace {

const unsigned int kSwizzleRGBA = 0x8E46;

// Tells parameters whose single value is an enum from those that hold a number.
// GL_TEXTURE_SWIZZLE_RGBA is left out because it has four enums, which arrayParameterText handles
// apart.
bool takesEnum(unsigned int pname) {
  switch (pname) {
    case 0x2800:  // GL_TEXTURE_MAG_FILTER
    case 0x2801:  // GL_TEXTURE_MIN_FILTER
    case 0x2802:  // GL_TEXTURE_WRAP_S
    case 0x2803:  // GL_TEXTURE_WRAP_T
    case 0x8072:  // GL_TEXTURE_WRAP_R
    case 0x884C:  // GL_TEXTURE_COMPARE_MODE
    case 0x884D:  // GL_TEXTURE_COMPARE_FUNC
    case 0x8E42:  // GL_TEXTURE_SWIZZLE_R
    case 0x8E43:  // GL_TEXTURE_SWIZZLE_G
    case 0x8E44:  // GL_TEXTURE_SWIZZLE_B
    case 0x8E45:  // GL_TEXTURE_SWIZZLE_A
    case 0x90EA:  // GL_DEPTH_STENCIL_TEXTURE_MODE
      return true;
  }
  return false;
}

// An enum passed as a float truncates toward zero. A value that no 32-bit
// enum can be (negative, not a number, 2^32 or more) shows as the number.
std::string enumText(float value) {
  // The negated form also catches a NaN, for which both comparisons are false. Converting a float
  // outside this range to unsigned is undefined in C++, so the test must come before the cast.
  // 9729.0 passes and becomes 0x2601, GL_LINEAR.
  if (!(value >= 0.0f && value < 4294967296.0f)) return floatText(value);
  return GLenumToString(static_cast<unsigned int>(value));
}
// A negative value wraps to a large unsigned one and is looked up as such: -1 becomes 0xFFFFFFFF.
std::string enumText(int value) { return GLenumToString(static_cast<unsigned int>(value)); }
std::string enumText(unsigned int value) { return GLenumToString(value); }

template <class T>
std::string valueText(T value) {
  return boost::print::print_string(value);
}

// The value arrives by copy, so an unknown pname needs no check here and simply prints as a
// number. The type T selects the matching enumText overload.
template <class T>
std::string scalarParameterText(unsigned int pname, T param) {
  return takesEnum(pname) ? enumText(param) : valueText(param);
}

// Whether a texture or a sampler has the parameter, so that GL reads its
// values.
bool parameterRead(unsigned int pname) {
  // Either answer is enough: 0x8A48 is known to the sampler count alone, 0x8E46 to the texture
  // count alone.
  return helper::size::texParameterv(pname) != 0 || helper::size::samplerParameterv(pname) != 0;
}

// Checks the pointer, then the pname, and reads params only after both.
template <class T>
std::string arrayParameterText(unsigned int pname, const T* params) {
  if (!params) return "NULL";
  // How many values an unknown pname has cannot be told, so an array of length 0 is printed and
  // the pointer is not followed.
  if (!parameterRead(pname)) return boost::print::print_string(boost::print::array(params, 0));
  if (takesEnum(pname)) return enumText(params[0]);
  // Reading four elements agrees with the 4 that texParameterv gives for this pname.
  if (pname == kSwizzleRGBA)
    return enumText(params[0]) + " " + enumText(params[1]) + " " + enumText(params[2]) + " " + enumText(params[3]);
  return valueText(params[0]);
}

}  // namespace

std::string GLTexParameterToString(unsigned int pname, float param) { return scalarParameterText(pname, param); }
std::string GLTexParameterToString(unsigned int pname, int param) { return scalarParameterText(pname, param); }
std::string GLTexParameterToString(unsigned int pname, const float* params) {
  return arrayParameterText(pname, params);
}
std::string GLTexParameterToString(unsigned int pname, const int* params) {
  return arrayParameterText(pname, params);
}
std::string GLTexParameterToString(unsigned int pname, const unsigned int* params) {
  return arrayParameterText(pname, params);
}
// When held is false, pname 0 is passed instead. Neither size function knows it, so params is not
// read and an empty array is printed; a null params still gives "NULL".
std::string GLSamplerParameterToString(bool held, unsigned int pname, const float* params) {
  return arrayParameterText(held ? pname : 0u, params);
}
std::string GLSamplerParameterToString(bool held, unsigned int pname, const int* params) {
  return arrayParameterText(held ? pname : 0u, params);
}
// All three sampler overloads must swap the pname in the same way, or one of them would read the
// array while held is false.
std::string GLSamplerParameterToString(bool held, unsigned int pname, const unsigned int* params) {
  return arrayParameterText(held ? pname : 0u, params);
}

}  // namespace Token
}  // namespace Zorvel
