/*
 * Works out how many values a GL array parameter carries and how many bytes an index, name or
 * pixel array spans, from constants and arguments alone. Most counts are switches over pname that
 * end in 0 for an unlisted one, while get searches a sorted range table. Byte sizes are multiplied
 * in 64 bits and pass through fitted, so an oversized product becomes 0. Texture and sampler
 * counts check their own pnames first and then share one switch. The two shader helpers stand
 * apart: one joins strings into a malloc'ed buffer, the other reaches GL through the function
 * pointers it is handed.
 */
#include "info/helper.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Zorvel {
namespace helper {
namespace size {

namespace {

// Consecutive pnames that carry the same number of values.
struct CountRange {
  // Both ends are inclusive, so a lone pname has first equal to last, as in {0x0B00, 0x0B00, 4}.
  unsigned int first;
  unsigned int last;
  // The count holds for each pname of the range and is not a total: {0x84E3, 0x84E6, 16} gives 16
  // for 0x84E4.
  unsigned int count;
};

// The 521 glGet pnames, sorted. The matrices carry 16 values, colours,
// rectangles and two-dimensional grids 4, normals and attenuations 3, ranges
// 2; everything else one. GL_COMPRESSED_TEXTURE_FORMATS counts one although
// the driver returns one value per format: nothing here asks the driver.
const CountRange kGetCounts[] = {
    {0x0B00, 0x0B00, 4}, {0x0B01, 0x0B01, 1}, {0x0B02, 0x0B02, 3}, {0x0B03, 0x0B04, 4}, {0x0B05, 0x0B05, 1},
    {0x0B06, 0x0B07, 4}, {0x0B08, 0x0B09, 1}, {0x0B10, 0x0B11, 1}, {0x0B12, 0x0B12, 2}, {0x0B13, 0x0B13, 1},
    {0x0B20, 0x0B21, 1}, {0x0B22, 0x0B22, 2}, {0x0B23, 0x0B26, 1}, {0x0B30, 0x0B33, 1}, {0x0B40, 0x0B40, 2},
    {0x0B41, 0x0B46, 1}, {0x0B50, 0x0B52, 1}, {0x0B53, 0x0B53, 4}, {0x0B54, 0x0B57, 1}, {0x0B60, 0x0B65, 1},
    {0x0B66, 0x0B66, 4}, {0x0B70, 0x0B70, 2}, {0x0B71, 0x0B74, 1}, {0x0B80, 0x0B80, 4}, {0x0B90, 0x0B98, 1},
    {0x0BA0, 0x0BA1, 1}, {0x0BA2, 0x0BA2, 4}, {0x0BA3, 0x0BA5, 1}, {0x0BA6, 0x0BA8, 16}, {0x0BB0, 0x0BB1, 1},
    {0x0BC0, 0x0BC2, 1}, {0x0BD0, 0x0BD0, 1}, {0x0BE0, 0x0BE2, 1}, {0x0BF0, 0x0BF2, 1}, {0x0C00, 0x0C02, 1},
    {0x0C10, 0x0C10, 4}, {0x0C11, 0x0C11, 1}, {0x0C20, 0x0C21, 1}, {0x0C22, 0x0C23, 4}, {0x0C30, 0x0C33, 1},
    {0x0C40, 0x0C40, 1}, {0x0C50, 0x0C54, 1}, {0x0C60, 0x0C63, 1}, {0x0CB0, 0x0CB9, 1}, {0x0CF0, 0x0CF5, 1},
    {0x0D00, 0x0D05, 1}, {0x0D10, 0x0D1F, 1}, {0x0D30, 0x0D39, 1}, {0x0D3A, 0x0D3A, 2}, {0x0D3B, 0x0D3B, 1},
    {0x0D50, 0x0D5B, 1}, {0x0D70, 0x0D70, 1}, {0x0D80, 0x0D80, 1}, {0x0D90, 0x0D98, 1}, {0x0DB0, 0x0DB8, 1},
    {0x0DD0, 0x0DD0, 2}, {0x0DD1, 0x0DD1, 1}, {0x0DD2, 0x0DD2, 4}, {0x0DD3, 0x0DD3, 2}, {0x0DE0, 0x0DE1, 1},
    {0x0DF1, 0x0DF2, 1}, {0x0DF4, 0x0DF4, 1}, {0x2A00, 0x2A00, 1}, {0x3000, 0x3005, 1}, {0x4000, 0x4007, 1},
    {0x8005, 0x8005, 4}, {0x8009, 0x8009, 1}, {0x8010, 0x8012, 1}, {0x801A, 0x8024, 1}, {0x802E, 0x802E, 1},
    {0x8037, 0x8038, 1}, {0x803A, 0x803A, 1}, {0x8068, 0x806F, 1}, {0x8073, 0x808D, 1}, {0x809D, 0x80A0, 1},
    {0x80A8, 0x80AB, 1}, {0x80B1, 0x80B1, 16}, {0x80B2, 0x80BB, 1}, {0x80C8, 0x80CB, 1}, {0x80D0, 0x80D2, 1},
    {0x8126, 0x8128, 1}, {0x8129, 0x8129, 3}, {0x8165, 0x8166, 1}, {0x8192, 0x8192, 1}, {0x81A8, 0x81A9, 1},
    {0x81F8, 0x81F8, 1}, {0x821B, 0x821D, 1}, {0x82E9, 0x82E9, 1}, {0x8450, 0x8450, 1}, {0x8453, 0x8455, 1},
    {0x8457, 0x8458, 1}, {0x8459, 0x8459, 4}, {0x845A, 0x845C, 1}, {0x845E, 0x845E, 1}, {0x845F, 0x845F, 4},
    {0x846D, 0x846E, 2}, {0x84E0, 0x84E2, 1}, {0x84E3, 0x84E6, 16}, {0x84E8, 0x84E8, 1}, {0x84EF, 0x84EF, 1},
    {0x84F5, 0x84F6, 1}, {0x84F8, 0x84F8, 1}, {0x84FD, 0x84FD, 1}, {0x84FF, 0x84FF, 1}, {0x8504, 0x8505, 1},
    {0x8513, 0x8514, 1}, {0x851C, 0x851C, 1}, {0x852A, 0x852B, 4}, {0x8534, 0x8535, 1}, {0x854D, 0x854F, 1},
    {0x855A, 0x855A, 1}, {0x85B5, 0x85B5, 1}, {0x8620, 0x8620, 1}, {0x862E, 0x862F, 1}, {0x8640, 0x8640, 1},
    {0x8641, 0x8641, 16}, {0x8642, 0x8643, 1}, {0x864A, 0x864B, 1}, {0x86A2, 0x86A3, 1}, {0x870E, 0x8719, 1},
    {0x8800, 0x8804, 1}, {0x8820, 0x8820, 1}, {0x8824, 0x8834, 1}, {0x883D, 0x883D, 1}, {0x8861, 0x8861, 1},
    {0x8863, 0x8865, 1}, {0x8868, 0x8869, 1}, {0x8870, 0x8873, 1}, {0x888D, 0x888D, 4}, {0x888E, 0x888E, 1},
    {0x8890, 0x8890, 1}, {0x8891, 0x8891, 2}, {0x8894, 0x889E, 1}, {0x88B7, 0x88B7, 16}, {0x88ED, 0x88ED, 1},
    {0x88EF, 0x88EF, 1}, {0x88FC, 0x88FC, 1}, {0x88FF, 0x88FF, 1}, {0x8910, 0x8911, 1}, {0x8919, 0x891C, 1},
    {0x8A28, 0x8A28, 1}, {0x8A2B, 0x8A34, 1}, {0x8B30, 0x8B31, 1}, {0x8B49, 0x8B4D, 1}, {0x8B8B, 0x8B8B, 1},
    {0x8B8D, 0x8B8D, 1}, {0x8B9A, 0x8B9B, 1}, {0x8C1C, 0x8C1D, 1}, {0x8C26, 0x8C26, 1}, {0x8C29, 0x8C2E, 1},
    {0x8C36, 0x8C37, 1}, {0x8C3C, 0x8C3C, 4}, {0x8C7E, 0x8C80, 1}, {0x8C89, 0x8C8B, 1}, {0x8C8F, 0x8C8F, 1},
    {0x8CA0, 0x8CA0, 1}, {0x8CA3, 0x8CA7, 1}, {0x8CAA, 0x8CAA, 1}, {0x8CDF, 0x8CDF, 1}, {0x8D57, 0x8D57, 1},
    {0x8D9E, 0x8D9E, 1}, {0x8DA0, 0x8DA4, 1}, {0x8DAF, 0x8DAF, 1}, {0x8DB9, 0x8DBA, 1}, {0x8DD9, 0x8DD9, 1},
    {0x8DDD, 0x8DE4, 1}, {0x8DE7, 0x8DE8, 1}, {0x8DED, 0x8DED, 1}, {0x8DEF, 0x8DEF, 1}, {0x8E11, 0x8E11, 1},
    {0x8E20, 0x8E20, 1}, {0x8E23, 0x8E25, 1}, {0x8E28, 0x8E28, 1}, {0x8E4C, 0x8E4C, 1}, {0x8E4F, 0x8E4F, 1},
    {0x8E51, 0x8E51, 1}, {0x8E53, 0x8E54, 1}, {0x8E59, 0x8E59, 1}, {0x8E5E, 0x8E5F, 1}, {0x8F9F, 0x8F9F, 1},
    {0x900A, 0x900A, 1}, {0x9111, 0x9111, 1},
};

// A binary search finds the first range whose last is not below pname; a final test then rules out
// the gap in front of that range. The ranges must ascend and must not overlap. In kGetCounts
// 0x0B0A lands on {0x0B10, 0x0B11, 1}, whose first is larger, so the result is 0.
unsigned int rangeCount(const CountRange* ranges, std::size_t size, unsigned int pname) {
  // The candidates are the half-open span from low up to but excluding high.
  std::size_t low = 0, high = size;
  while (low < high) {
    // Adding half the distance avoids the overflow that low + high could run into.
    std::size_t middle = low + (high - low) / 2;
    // The comparison is strict so that a pname equal to last keeps its range: high moves to
    // middle, which stays a possible answer.
    if (ranges[middle].last < pname)
      low = middle + 1;
    else
      high = middle;
  }
  // The bound must be tested before ranges[low] is read: a pname above the last range leaves low
  // equal to size.
  return low < size && ranges[low].first <= pname ? ranges[low].count : 0;
}

// A byte count that does not fit the 32-bit result names no array at all,
// so that a caller never prints beyond what the application can have passed.
unsigned int fitted(std::uint64_t bytes) { return bytes > 0xFFFFFFFFu ? 0 : static_cast<unsigned int>(bytes); }

// Without this step a count of -1 would convert to 4294967295 and yield a huge size instead of 0.
unsigned int notNegative(int n) { return n < 0 ? 0 : static_cast<unsigned int>(n); }

}  // namespace

unsigned int get(unsigned int pname) {
  // The division gives the number of ranges because kGetCounts is still an array here; inside
  // rangeCount it is a plain pointer, so the size has to be passed along.
  return rangeCount(kGetCounts, sizeof kGetCounts / sizeof kGetCounts[0], pname);
}

// These pnames also stand in kGetCounts with the same counts, so a change to one of them belongs
// in both places.
unsigned int fogv(unsigned int pname) {
  switch (pname) {
    case 0x0B61:  // GL_FOG_INDEX
    case 0x0B62:  // GL_FOG_DENSITY
    case 0x0B63:  // GL_FOG_START
    case 0x0B64:  // GL_FOG_END
    case 0x0B65:  // GL_FOG_MODE
    case 0x8450:  // GL_FOG_COORDINATE_SOURCE
    case 0x855A:  // GL_FOG_DISTANCE_MODE_NV
      return 1;
    case 0x0B66:  // GL_FOG_COLOR
      return 4;
  }
  return 0;
}

unsigned int lightv(unsigned int pname) {
  switch (pname) {
    case 0x1200:  // GL_AMBIENT
    case 0x1201:  // GL_DIFFUSE
    case 0x1202:  // GL_SPECULAR
    case 0x1203:  // GL_POSITION
      return 4;
    // A direction has x, y and z alone, whereas GL_POSITION carries a fourth component, w.
    case 0x1204:  // GL_SPOT_DIRECTION
      return 3;
    case 0x1205:  // GL_SPOT_EXPONENT
    case 0x1206:  // GL_SPOT_CUTOFF
    case 0x1207:  // GL_CONSTANT_ATTENUATION
    case 0x1208:  // GL_LINEAR_ATTENUATION
    case 0x1209:  // GL_QUADRATIC_ATTENUATION
      return 1;
  }
  return 0;
}

// As with the fog parameters, get answers these four pnames from its table with the same counts.
unsigned int lightModelv(unsigned int pname) {
  switch (pname) {
    case 0x0B51:  // GL_LIGHT_MODEL_LOCAL_VIEWER
    case 0x0B52:  // GL_LIGHT_MODEL_TWO_SIDE
    case 0x81F8:  // GL_LIGHT_MODEL_COLOR_CONTROL
      return 1;
    case 0x0B53:  // GL_LIGHT_MODEL_AMBIENT
      return 4;
  }
  return 0;
}

unsigned int materialv(unsigned int pname) {
  switch (pname) {
    case 0x1200:  // GL_AMBIENT
    case 0x1201:  // GL_DIFFUSE
    case 0x1202:  // GL_SPECULAR
    case 0x1600:  // GL_EMISSION
    // One colour is applied to both properties, so the array holds 4 values and not 8.
    case 0x1602:  // GL_AMBIENT_AND_DIFFUSE
      return 4;
    case 0x1601:  // GL_SHININESS
      return 1;
    // The three values are the ambient, diffuse and specular colour indices.
    case 0x1603:  // GL_COLOR_INDEXES
      return 3;
  }
  return 0;
}

namespace {

// Covers the GL_TEXTURE_ENV target alone; texEnvv picks the target first and handles the other two
// itself.
unsigned int textureEnvCount(unsigned int pname) {
  switch (pname) {
    case 0x2201:  // GL_TEXTURE_ENV_COLOR
      return 4;
    case 0x0D1C:  // GL_ALPHA_SCALE
    case 0x2200:  // GL_TEXTURE_ENV_MODE
    case 0x8571:  // GL_COMBINE_RGB
    case 0x8572:  // GL_COMBINE_ALPHA
    case 0x8573:  // GL_RGB_SCALE
    case 0x8580:  // GL_SOURCE0_RGB
    case 0x8581:  // GL_SOURCE1_RGB
    case 0x8582:  // GL_SOURCE2_RGB
    case 0x8588:  // GL_SOURCE0_ALPHA
    case 0x8589:  // GL_SOURCE1_ALPHA
    case 0x858A:  // GL_SOURCE2_ALPHA
    case 0x8590:  // GL_OPERAND0_RGB
    case 0x8591:  // GL_OPERAND1_RGB
    case 0x8592:  // GL_OPERAND2_RGB
    case 0x8598:  // GL_OPERAND0_ALPHA
    case 0x8599:  // GL_OPERAND1_ALPHA
    case 0x859A:  // GL_OPERAND2_ALPHA
      return 1;
  }
  return 0;
}

}  // namespace

// A pname counts only together with its own target: 0x8501 gives 1 under 0x8500 but 0 under
// 0x2300.
unsigned int texEnvv(unsigned int target, unsigned int pname) {
  switch (target) {
    case 0x2300:  // GL_TEXTURE_ENV
      return textureEnvCount(pname);
    case 0x8500:  // GL_TEXTURE_FILTER_CONTROL
      return pname == 0x8501 ? 1 : 0;  // GL_TEXTURE_LOD_BIAS
    case 0x8861:  // GL_POINT_SPRITE
      return pname == 0x8862 ? 1 : 0;  // GL_COORD_REPLACE
  }
  return 0;
}

unsigned int texGenv(unsigned int pname) {
  switch (pname) {
    case 0x2500:  // GL_TEXTURE_GEN_MODE
      return 1;
    // A plane is given by the four coefficients of its equation.
    case 0x2501:  // GL_OBJECT_PLANE
    case 0x2502:  // GL_EYE_PLANE
      return 4;
  }
  return 0;
}

namespace {

// The parameters that textures and sampler objects share.
unsigned int sharedParameterCount(unsigned int pname) {
  switch (pname) {
    case 0x1004:  // GL_TEXTURE_BORDER_COLOR
      return 4;
    case 0x2800:  // GL_TEXTURE_MAG_FILTER
    case 0x2801:  // GL_TEXTURE_MIN_FILTER
    case 0x2802:  // GL_TEXTURE_WRAP_S
    case 0x2803:  // GL_TEXTURE_WRAP_T
    case 0x8072:  // GL_TEXTURE_WRAP_R
    case 0x813A:  // GL_TEXTURE_MIN_LOD
    case 0x813B:  // GL_TEXTURE_MAX_LOD
    case 0x84FE:  // GL_TEXTURE_MAX_ANISOTROPY_EXT
    case 0x8501:  // GL_TEXTURE_LOD_BIAS
    case 0x884C:  // GL_TEXTURE_COMPARE_MODE
    case 0x884D:  // GL_TEXTURE_COMPARE_FUNC
      return 1;
  }
  return 0;
}

}  // namespace

// Looks at the pnames that belong to textures first and leaves the rest to sharedParameterCount.
// The texture parameter printing in token.cpp takes a non-zero result as leave to read the
// caller's array, so adding a pname here also makes that code dereference the pointer.
unsigned int texParameterv(unsigned int pname) {
  switch (pname) {
    case 0x871A:  // GL_TEXTURE_BORDER_VALUES_NV
    // The four swizzles travel in one array here, while 0x8E42 to 0x8E45 set one channel each.
    case 0x8E46:  // GL_TEXTURE_SWIZZLE_RGBA
      return 4;
    case 0x8066:  // GL_TEXTURE_PRIORITY
    case 0x813C:  // GL_TEXTURE_BASE_LEVEL
    case 0x813D:  // GL_TEXTURE_MAX_LEVEL
    case 0x8191:  // GL_GENERATE_MIPMAP
    case 0x819A:  // GL_TEXTURE_COMPARE_SGIX
    case 0x819B:  // GL_TEXTURE_COMPARE_OPERATOR_SGIX
    case 0x884B:  // GL_DEPTH_TEXTURE_MODE
    case 0x888F:  // GL_TEXTURE_UNSIGNED_REMAP_MODE_NV
    case 0x8E42:  // GL_TEXTURE_SWIZZLE_R
    case 0x8E43:  // GL_TEXTURE_SWIZZLE_G
    case 0x8E44:  // GL_TEXTURE_SWIZZLE_B
    case 0x8E45:  // GL_TEXTURE_SWIZZLE_A
    case 0x90EA:  // GL_DEPTH_STENCIL_TEXTURE_MODE
      return 1;
  }
  return sharedParameterCount(pname);
}

// Adds one pname to the shared set; texParameterv does not list it, which is why token.cpp asks
// both functions.
unsigned int samplerParameterv(unsigned int pname) {
  if (pname == 0x8A48) return 1;  // GL_TEXTURE_SRGB_DECODE_EXT
  return sharedParameterCount(pname);
}

unsigned int namedStringParams(unsigned int pname) {
  switch (pname) {
    case 0x8DE9:  // GL_NAMED_STRING_LENGTH_ARB
    case 0x8DEA:  // GL_NAMED_STRING_TYPE_ARB
      return 1;
  }
  return 0;
}

unsigned int shaderiv(unsigned int pname) {
  switch (pname) {
    case 0x8B4F:  // GL_SHADER_TYPE
    case 0x8B80:  // GL_DELETE_STATUS
    case 0x8B81:  // GL_COMPILE_STATUS
    case 0x8B84:  // GL_INFO_LOG_LENGTH
    case 0x8B88:  // GL_SHADER_SOURCE_LENGTH
    case 0x91B1:  // GL_COMPLETION_STATUS_KHR
    case 0x9552:  // GL_SPIR_V_BINARY
      return 1;
  }
  return 0;
}

unsigned int programiv(unsigned int pname) {
  switch (pname) {
    // The work group size has an x, a y and a z extent; the other listed program queries return a
    // single integer.
    case 0x8267:  // GL_COMPUTE_WORK_GROUP_SIZE
      return 3;
    case 0x8257:  // GL_PROGRAM_BINARY_RETRIEVABLE_HINT
    case 0x8258:  // GL_PROGRAM_SEPARABLE
    case 0x8741:  // GL_PROGRAM_BINARY_LENGTH
    case 0x8B80:  // GL_DELETE_STATUS
    case 0x8B82:  // GL_LINK_STATUS
    case 0x8B83:  // GL_VALIDATE_STATUS
    case 0x8B84:  // GL_INFO_LOG_LENGTH
    case 0x8B85:  // GL_ATTACHED_SHADERS
    case 0x8B86:  // GL_ACTIVE_UNIFORMS
    case 0x8B87:  // GL_ACTIVE_UNIFORM_MAX_LENGTH
    case 0x8B89:  // GL_ACTIVE_ATTRIBUTES
    case 0x8B8A:  // GL_ACTIVE_ATTRIBUTE_MAX_LENGTH
    case 0x8C76:  // GL_TRANSFORM_FEEDBACK_VARYING_MAX_LENGTH
    case 0x8C7F:  // GL_TRANSFORM_FEEDBACK_BUFFER_MODE
    case 0x8C83:  // GL_TRANSFORM_FEEDBACK_VARYINGS
    case 0x8A35:  // GL_ACTIVE_UNIFORM_BLOCK_MAX_NAME_LENGTH
    case 0x8A36:  // GL_ACTIVE_UNIFORM_BLOCKS
    case 0x8916:  // GL_GEOMETRY_VERTICES_OUT
    case 0x8917:  // GL_GEOMETRY_INPUT_TYPE
    case 0x8918:  // GL_GEOMETRY_OUTPUT_TYPE
    case 0x887F:  // GL_GEOMETRY_SHADER_INVOCATIONS
    case 0x8E75:  // GL_TESS_CONTROL_OUTPUT_VERTICES
    case 0x8E76:  // GL_TESS_GEN_MODE
    case 0x8E77:  // GL_TESS_GEN_SPACING
    case 0x8E78:  // GL_TESS_GEN_VERTEX_ORDER
    case 0x8E79:  // GL_TESS_GEN_POINT_MODE
    case 0x92D9:  // GL_ACTIVE_ATOMIC_COUNTER_BUFFERS
    case 0x91B1:  // GL_COMPLETION_STATUS_KHR
      return 1;
  }
  return 0;
}

unsigned int callLists(int n, unsigned int type) {
  // An unlisted type leaves this at 0, which makes the whole product 0 whatever n is.
  unsigned int bytes = 0;
  switch (type) {
    case 0x1400:  // GL_BYTE
    case 0x1401:  // GL_UNSIGNED_BYTE
      bytes = 1;
      break;
    case 0x1402:  // GL_SHORT
    case 0x1403:  // GL_UNSIGNED_SHORT
    case 0x1407:  // GL_2_BYTES
      bytes = 2;
      break;
    case 0x1408:  // GL_3_BYTES
      bytes = 3;
      break;
    case 0x1404:  // GL_INT
    case 0x1405:  // GL_UNSIGNED_INT
    case 0x1406:  // GL_FLOAT
    case 0x1409:  // GL_4_BYTES
      bytes = 4;
      break;
  }
  // The product needs 64 bits: 0x7FFFFFFF lists of 4 bytes make 0x1FFFFFFFC, which fitted turns
  // into 0, while a 32-bit product would wrap to 0xFFFFFFFC.
  return fitted(std::uint64_t{notNegative(n)} * bytes);
}

// Six GL_UNSIGNED_SHORT indices give 6 * 2 = 12 bytes. The mode limit is narrower than that of
// drawMode, which accepts values up to 0xE.
unsigned int drawElements(unsigned int mode, int count, unsigned int type) {
  if (mode > 9) return 0;  // beyond GL_POLYGON: adjacency and patches
  // One byte per index is the starting value and serves GL_UNSIGNED_BYTE, which has no test of its
  // own below.
  unsigned int bytes = 1;
  if (type == 0x1403) bytes = 2;  // GL_UNSIGNED_SHORT
  if (type == 0x1405) bytes = 4;  // GL_UNSIGNED_INT
  return fitted(std::uint64_t{notNegative(count)} * bytes);
}

unsigned int drawIndex(unsigned int type) {
  switch (type) {
    case 0x1401: return 1;  // GL_UNSIGNED_BYTE
    case 0x1403: return 2;  // GL_UNSIGNED_SHORT
    case 0x1405: return 4;  // GL_UNSIGNED_INT
    default: return 0;
  }
}

unsigned int namedString(int length, const char* name) {
  // A positive length is returned without touching name, so the characters need no terminating
  // NUL.
  if (length > 0) return static_cast<unsigned int>(length);
  // A length of 0 is measured just like a negative one, and the null test has to come before
  // strlen.
  return name ? fitted(std::strlen(name)) : 0;
}

unsigned int bytesPerComponent(unsigned int type) {
  switch (type) {
    case 0x1400:  // GL_BYTE
    case 0x1401:  // GL_UNSIGNED_BYTE
    // A bitmap pixel is one bit, yet the type counts as one byte here; pixelImage divides by 8 to
    // make up for it.
    case 0x1A00:  // GL_BITMAP
    case 0x8032:  // GL_UNSIGNED_BYTE_3_3_2
    case 0x8362:  // GL_UNSIGNED_BYTE_2_3_3_REV
      return 1;
    case 0x1402:  // GL_SHORT
    case 0x1403:  // GL_UNSIGNED_SHORT
    case 0x140B:  // GL_HALF_FLOAT
    case 0x8033:  // GL_UNSIGNED_SHORT_4_4_4_4
    case 0x8034:  // GL_UNSIGNED_SHORT_5_5_5_1
    case 0x8363:  // GL_UNSIGNED_SHORT_5_6_5
    case 0x8364:  // GL_UNSIGNED_SHORT_5_6_5_REV
    case 0x8365:  // GL_UNSIGNED_SHORT_4_4_4_4_REV
    case 0x8366:  // GL_UNSIGNED_SHORT_1_5_5_5_REV
      return 2;
    case 0x1404:  // GL_INT
    case 0x1405:  // GL_UNSIGNED_INT
    case 0x1406:  // GL_FLOAT
    case 0x8035:  // GL_UNSIGNED_INT_8_8_8_8
    case 0x8036:  // GL_UNSIGNED_INT_10_10_10_2
    case 0x8367:  // GL_UNSIGNED_INT_8_8_8_8_REV
    case 0x8368:  // GL_UNSIGNED_INT_2_10_10_10_REV
      return 4;
  }
  return 0;
}

// pixelImage applies this number to component types and ignores it for packed ones, whose size
// already covers the pixel.
unsigned int componentsPerPixel(unsigned int format) {
  switch (format) {
    case 0x1907:  // GL_RGB
    case 0x80E0:  // GL_BGR
      return 3;
    case 0x1908:  // GL_RGBA
    case 0x80E1:  // GL_BGRA
      return 4;
    case 0x190A:  // GL_LUMINANCE_ALPHA
    case 0x8227:  // GL_RG
    case 0x84F9:  // GL_DEPTH_STENCIL
      return 2;
  }
  // Single-channel formats such as GL_RED or GL_ALPHA need no case, as anything unlisted counts as
  // one component.
  return 1;
}

namespace {

const unsigned int kBitmap = 0x1A00;

// Types whose size is that of one component; every other known type packs
// a whole pixel.
bool isComponentType(unsigned int type) { return (type >= 0x1400 && type <= 0x1406) || type == 0x140B || type == kBitmap; }

// A proxy target merely asks GL whether an image would be accepted, so no pixels are read and
// pixelImage gives 0.
bool isProxyTarget(unsigned int target) {
  return target == 0x8063 || target == 0x8064 || target == 0x8070;  // GL_PROXY_TEXTURE_1D, 2D, 3D
}

}  // namespace

// Goes from bits per pixel to bytes per row, then rows, then layers. A 5 by 3 GL_RGB image of
// GL_UNSIGNED_BYTE has 24 bits per pixel, (5 * 24 + 7) / 8 = 15 bytes per row and 45 bytes in all.
// Pixel-store settings such as row alignment do not enter the result.
unsigned int pixelImage(int width, int height, int depth, unsigned int format, unsigned int type, int border,
                        unsigned int target) {
  // This must precede the casts below, which would turn -1 into 4294967295.
  if (width < 0 || height < 0 || depth < 0) return 0;
  // GL knows no border width but 0 and 1. The border is not added to the size because the width
  // and height given to GL already include it.
  if (border != 0 && border != 1) return 0;
  if (isProxyTarget(target)) return 0;
  // An unknown type gives 0 bits here, then 0 bytes per row, and so 0 as the result.
  std::uint64_t bitsPerPixel = 8u * bytesPerComponent(type);
  // GL_UNSIGNED_SHORT_5_5_5_1 stays at 16 bits for a whole GL_RGBA pixel, whereas
  // GL_UNSIGNED_SHORT grows to 16 * 4 = 64.
  if (isComponentType(type)) bitsPerPixel *= componentsPerPixel(format);
  if (type == kBitmap) {
    if (format != 0x1900 && format != 0x1901) return 0;  // GL_COLOR_INDEX, GL_STENCIL_INDEX
    // Both formats let through have one component, so the 8 bits of the type become exactly 1 bit
    // per pixel.
    bitsPerPixel /= 8;
  }
  // Adding 7 rounds a partial byte up: a bitmap row of 10 pixels takes (10 + 7) / 8 = 2 bytes.
  std::uint64_t rowBytes = (std::uint64_t{static_cast<unsigned int>(width)} * bitsPerPixel + 7) / 8;
  // A height or depth of 0 counts as one row or layer, while a width of 0 makes rowBytes and
  // thereby the result 0.
  std::uint64_t rows = height ? static_cast<unsigned int>(height) : 1u;
  std::uint64_t layers = depth ? static_cast<unsigned int>(depth) : 1u;
  // Every factor is below 2^32 before it is multiplied, so nothing wraps.
  if (rowBytes > 0xFFFFFFFFu) return 0;
  std::uint64_t imageBytes = rowBytes * rows;
  // Stopping here keeps the product with layers within 64 bits. Rows of 0x10000 bytes times
  // 0x10000 rows make 2^32, one more than the limit, and give 0.
  if (imageBytes > 0xFFFFFFFFu) return 0;
  return fitted(imageBytes * layers);
}

}  // namespace size

// GL_POINTS (0) to GL_PATCHES (0xE), with nothing between them.
bool drawMode(unsigned int mode) { return mode <= 0xE; }

// Runs over the strings twice, first to measure and then to copy. Both loops must choose lengths
// by the same rule, or memcpy would write past the buffer. The strings "ab" and "cd" with lengths
// 1 and -1 measure 1 + 2 = 3 and give "acd".
char* shaderSourceStrings(int count, const char** strings, const int* lengths) {
  if (count <= 0 || !strings) return nullptr;
  std::size_t total = 0;
  for (int i = 0; i < count; ++i) {
    const char* s = strings[i];
    if (!s) continue;
    // The lengths pointer is tested before it is indexed. An explicit length of 0 counts as given,
    // so it adds nothing and the string is not measured.
    total += lengths && lengths[i] >= 0 ? static_cast<std::size_t>(lengths[i]) : std::strlen(s);
  }
  // The extra byte holds the final NUL and also keeps the request above zero, so null strings
  // alone give an empty text and not a null pointer.
  char* text = static_cast<char*>(std::malloc(total + 1));
  if (!text) return nullptr;
  char* end = text;
  for (int i = 0; i < count; ++i) {
    const char* s = strings[i];
    if (!s) continue;
    std::size_t length = lengths && lengths[i] >= 0 ? static_cast<std::size_t>(lengths[i]) : std::strlen(s);
    // No terminator is copied along; end marks where the next string starts and, after the loop,
    // where the single NUL goes.
    std::memcpy(end, s, length);
    end += length;
  }
  *end = '\0';
  return text;
}

// Asks for the length first, then lets infoLog fill a string of that size. The two function
// pointers are the sole way to GL, and either may be null.
bool getInfoLog(std::string& log, void (*infoLog)(unsigned int, int, int*, char*),
                void (*query)(unsigned int, unsigned int, int*), unsigned int object) {
  const unsigned int kInfoLogLength = 0x8B84;
  // Starting at 0 means that a null query, or one that writes nothing, ends in an empty log.
  int length = 0;
  if (query) query(object, kInfoLogLength, &length);
  if (length <= 0 || !infoLog) {
    log.clear();
    return true;
  }
  // The string gets its full size before the call because infoLog writes straight into its
  // storage; length is positive here, so &log[0] refers to a real character.
  log.assign(static_cast<std::size_t>(length), '\0');
  infoLog(object, length, nullptr, &log[0]);
  return true;
}

}  // namespace helper
}  // namespace Zorvel
