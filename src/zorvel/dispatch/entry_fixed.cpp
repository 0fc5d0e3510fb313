#include "dispatch/entry_fixed.h"

#include <cmath>

#include "generated/entry_points.gen.h"
#include "info/helper.h"

namespace Zorvel {
namespace Fixed {
namespace {

// The pnames whose values are enums: GL_FOG_MODE, GL_TEXTURE_ENV_MODE,
// GL_COMBINE_RGB and GL_COMBINE_ALPHA, the combiner sources and operands,
// the filters, wraps and compare modes of a texture, its depth mode and
// whether it generates mipmaps.
bool enumValued(GLenum pname) {
  switch (pname) {
    case 0x0B65:  // GL_FOG_MODE
    case 0x2200:  // GL_TEXTURE_ENV_MODE
    case 0x8571:  // GL_COMBINE_RGB
    case 0x8572:  // GL_COMBINE_ALPHA
    case 0x2800:  // GL_TEXTURE_MAG_FILTER
    case 0x2801:  // GL_TEXTURE_MIN_FILTER
    case 0x2802:  // GL_TEXTURE_WRAP_S
    case 0x2803:  // GL_TEXTURE_WRAP_T
    case 0x8072:  // GL_TEXTURE_WRAP_R
    case 0x8191:  // GL_GENERATE_MIPMAP
    case 0x884B:  // GL_DEPTH_TEXTURE_MODE
    case 0x884C:  // GL_TEXTURE_COMPARE_MODE
    case 0x884D:  // GL_TEXTURE_COMPARE_FUNC
      return true;
  }
  return (pname >= 0x8580 && pname <= 0x858B) ||  // GL_SRC0_RGB .. GL_SRC2_ALPHA
         (pname >= 0x8590 && pname <= 0x859B);    // GL_OPERAND0_RGB .. GL_OPERAND2_ALPHA
}

// An enum that a float getter answered, as the integer it is; values a
// GLfixed cannot hold are limited to its range.
GLfixed enumFromFloat(GLfloat v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0f) return 2147483647;
  if (v <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<GLfixed>(v);
}

// The query results of pname, converted into `out`; nothing when the count
// does not fit the area or the application gave no array.
void writeBack(GLenum pname, const GLfloat* area, unsigned count, unsigned capacity, GLfixed* out) {
  if (!out || count > capacity) return;
  const bool enums = enumValued(pname);
  for (unsigned i = 0; i < count; ++i) out[i] = enums ? enumFromFloat(area[i]) : floatToFixed(area[i]);
}

constexpr unsigned kArea = Floats::capacity;

}  // namespace

bool namesEnum(GLenum pname) { return enumValued(pname); }

// The parameter counts of the float functions. A target or pname GL refuses
// is refused before GL reads a value: none is read.
unsigned fogCount(GLenum pname) { return helper::size::fogv(pname); }
unsigned lightModelCount(GLenum pname) { return helper::size::lightModelv(pname); }
unsigned lightCount(GLenum pname) { return helper::size::lightv(pname); }
unsigned materialCount(GLenum pname) { return helper::size::materialv(pname); }

unsigned texEnvCount(GLenum target, GLenum pname) { return helper::size::texEnvv(target, pname); }

unsigned pointParameterCount(GLenum pname) {
  switch (pname) {
    case 0x8126:  // GL_POINT_SIZE_MIN
    case 0x8127:  // GL_POINT_SIZE_MAX
    case 0x8128:  // GL_POINT_FADE_THRESHOLD_SIZE
    case 0x8CA0:  // GL_POINT_SPRITE_COORD_ORIGIN
      return 1;
    case 0x8129:  // GL_POINT_DISTANCE_ATTENUATION
      return 3;
  }
  return 0;
}

Floats::Floats(const GLfixed* source, unsigned count) : source_(source) {
  if (source) fixedToFloat(values_, source, count < capacity ? count : capacity);
}

Floats::Floats(GLenum pname, const GLfixed* source, unsigned count) : source_(source) {
  if (!source) return;
  const unsigned n = count < capacity ? count : capacity;
  if (!enumValued(pname)) {
    fixedToFloat(values_, source, n);
    return;
  }
  for (unsigned i = 0; i < n; ++i) values_[i] = static_cast<GLfloat>(source[i]);
}

Plane::Plane(const GLfixed* equation) : given_(equation != nullptr) {
  if (equation) fixedToDouble(values_, equation, 4);
}

Plane::Plane(const GLfloat* equation) : given_(equation != nullptr) {
  if (equation) floatToDouble(values_, equation, 4);
}

void getClipPlane(GLenum plane, GLfloat* equation) {
  GLdouble area[4] = {};
  zglGetClipPlane(plane, area);
  if (equation) doubleToFloat(equation, area, 4);
}

void getClipPlane(GLenum plane, GLfixed* equation) {
  GLdouble area[4] = {};
  zglGetClipPlane(plane, area);
  if (equation) doubleToFixed(equation, area, 4);
}

// A list whose length is another query's answer does not fit any area the
// layer could size in advance: it is not asked.
static bool isList(GLenum pname) {
  return pname == 0x86A3 /* GL_COMPRESSED_TEXTURE_FORMATS */ || pname == 0x8DF8 /* GL_SHADER_BINARY_FORMATS */ ||
         pname == 0x87FF /* GL_PROGRAM_BINARY_FORMATS */;
}

void getFixedv(GLenum pname, GLfixed* params) {
  const unsigned count = helper::size::get(pname);
  if (isList(pname) || count > kArea) return;
  GLfloat area[kArea] = {};
  zglGetFloatv(pname, area);
  writeBack(pname, area, count, kArea, params);
}

void getLightxv(GLenum light, GLenum pname, GLfixed* params) {
  GLfloat area[kArea] = {};
  zglGetLightfv(light, pname, area);
  writeBack(pname, area, helper::size::lightv(pname), kArea, params);
}

void getMaterialxv(GLenum face, GLenum pname, GLfixed* params) {
  GLfloat area[kArea] = {};
  zglGetMaterialfv(face, pname, area);
  writeBack(pname, area, helper::size::materialv(pname), kArea, params);
}

void getTexEnvxv(GLenum target, GLenum pname, GLfixed* params) {
  GLfloat area[kArea] = {};
  zglGetTexEnvfv(target, pname, area);
  writeBack(pname, area, texEnvCount(target, pname), kArea, params);
}

void getTexParameterxv(GLenum target, GLenum pname, GLfixed* params) {
  GLfloat area[kArea] = {};
  zglGetTexParameterfv(target, pname, area);
  writeBack(pname, area, helper::size::texParameterv(pname), kArea, params);
}

}  // namespace Fixed
}  // namespace Zorvel
