#pragma once
// What the ES 1.x fixed-point entry points use to call their float entry
// points: 16.16 values as floats, vectors converted into a local area, and
// the getters that convert a float getter's answer back.
#include <cstdint>

#include "generated/gl_types.gen.h"
#include "util/fixed.h"

namespace Zorvel {
namespace Fixed {

inline GLfloat value(GLfixed v) { return fixedToFloat(v); }
// For the double entry points: the float value, widened.
inline GLdouble wide(GLfixed v) { return floatToDouble(fixedToFloat(v)); }

// Whether the values of pname name enums (a fog mode, a texture environment
// mode or combiner source, a filter, a wrap or compare mode): those arrive
// as plain integers, not as 16.16 numbers.
bool namesEnum(GLenum pname);

// A scalar parameter of pname: an enum as it came, any other value converted.
inline GLfloat param(GLenum pname, GLfixed v) { return namesEnum(pname) ? static_cast<GLfloat>(v) : value(v); }

// How many values the vector setters read for pname: as many as GL reads,
// none of a target or pname it refuses.
unsigned fogCount(GLenum pname);                      // 4 for the fog colour, 1 for the others
unsigned lightModelCount(GLenum pname);               // 4 for the ambient colour, 1 for the others
unsigned lightCount(GLenum pname);                    // 4 for colours and the position, 3 for the spot direction
unsigned materialCount(GLenum pname);                 // 4 for colours, 1 for the shininess, 3 for colour indexes
unsigned texEnvCount(GLenum target, GLenum pname);    // 4 for the environment colour, 1 for the others
unsigned pointParameterCount(GLenum pname);           // 3 for the distance attenuation, 1 for the others

// The values of a vector setter as floats, in an area of 16 that lives as
// long as the statement that made it. A null array stays null and is not
// read; places the count does not reach hold 0.
class Floats {
 public:
  static constexpr unsigned capacity = 16;
  Floats(const GLfixed* source, unsigned count);
  Floats(GLenum pname, const GLfixed* source, unsigned count);
  const GLfloat* data() const { return source_ ? values_ : nullptr; }

 private:
  const GLfixed* source_;
  GLfloat values_[capacity] = {};
};

// The four coefficients of a clip plane as doubles; null stays null.
class Plane {
 public:
  explicit Plane(const GLfixed* equation);
  explicit Plane(const GLfloat* equation);
  const GLdouble* data() const { return given_ ? values_ : nullptr; }

 private:
  bool given_;
  GLdouble values_[4] = {};
};

// The getters: each calls the float (or double) getter with a local area
// and converts what the query carries back into the application's array.
// A null array, a query of more values than the area holds and one of a
// list whose length the layer does not know write nothing.
void getClipPlane(GLenum plane, GLfloat* equation);
void getClipPlane(GLenum plane, GLfixed* equation);
void getFixedv(GLenum pname, GLfixed* params);
void getLightxv(GLenum light, GLenum pname, GLfixed* params);
void getMaterialxv(GLenum face, GLenum pname, GLfixed* params);
void getTexEnvxv(GLenum target, GLenum pname, GLfixed* params);
void getTexParameterxv(GLenum target, GLenum pname, GLfixed* params);

}  // namespace Fixed
}  // namespace Zorvel
