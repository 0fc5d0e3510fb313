#pragma once
// The fog (GL_FOG_BIT), point (GL_POINT_BIT) and polygon-stipple
// (GL_POLYGON_STIPPLE_BIT) groups.
#include <string>

#include "generated/gl_types.gen.h"
#include "state/convert.h"

namespace Zorvel {
struct DispatchTableGL;

namespace State {

struct Fog {
  GLfloat color[4] = {0, 0, 0, 0};
  GLfloat index = 0;
  GLfloat density = 1;
  GLfloat start = 0;
  GLfloat end = 1;
  GLenum mode = GL_EXP;
  GLboolean fog = 0;
  GLenum coordSrc = GL_FRAGMENT_DEPTH;
  GLboolean colorSum = 0;

  Fog& swap(Fog& other);
  const Fog& set(DispatchTableGL& table) const;
  std::string toString(const char* delim) const;

  // The application's glFog calls, recorded so that a pop puts back what
  // the application set rather than the defaults. T is GLfloat or GLint.
  template <class T>
  void glFog(GLenum pname, T param) {
    switch (pname) {
      case GL_FOG_MODE: mode = unsignedValue(param); break;
      case GL_FOG_COORD_SRC: coordSrc = unsignedValue(param); break;
      case GL_FOG_INDEX: index = static_cast<GLfloat>(param); break;
      case GL_FOG_DENSITY: density = static_cast<GLfloat>(param); break;
      case GL_FOG_START: start = static_cast<GLfloat>(param); break;
      case GL_FOG_END: end = static_cast<GLfloat>(param); break;
      default: break;
    }
  }
  template <class T>
  void glFogv(GLenum pname, const T* params) {
    if (!params) return;
    if (pname != GL_FOG_COLOR) return glFog<T>(pname, params[0]);
    for (int k = 0; k < 4; ++k) color[k] = colorComponent(params[k]);
  }
};

struct Point {
  GLfloat size = 1;
  GLboolean pointSmooth = 0;
  GLboolean pointSprite = 0;
  GLfloat sizeMin = 0;
  GLfloat sizeMax = 1;  // learnt from the driver by getUndefined, unless set first
  GLfloat fadeThresholdSize = 1;
  GLfloat distanceAttenuation[3] = {1, 0, 0};
  GLenum spriteCoordOrigin = GL_UPPER_LEFT;
  GLboolean coordReplace[4] = {};
  bool valid = false;

  // Exchanges every field but `valid`, which stays with its record.
  Point& swap(Point& other);
  const Point& set(DispatchTableGL& table) const;
  std::string toString(const char* delim) const;
  bool fullyDefined() const { return valid; }
  // Learns the largest point size; a driver that cannot answer leaves it unknown.
  void getUndefined(DispatchTableGL& table);

  // GL refuses a size not above 0 and keeps the one it has.
  void zglPointSize(GLfloat s) {
    if (s > 0) size = s;
  }
  template <class T>
  void glPointParameter(GLenum pname, T param) {
    switch (pname) {
      case GL_POINT_SIZE_MIN: sizeMin = static_cast<GLfloat>(param); break;
      case GL_POINT_SIZE_MAX:
        // Set, it need not be learnt any more.
        sizeMax = static_cast<GLfloat>(param);
        valid = true;
        break;
      case GL_POINT_FADE_THRESHOLD_SIZE: fadeThresholdSize = static_cast<GLfloat>(param); break;
      case GL_POINT_SPRITE_COORD_ORIGIN: spriteCoordOrigin = unsignedValue(param); break;
      default: break;
    }
  }
  template <class T>
  void glPointParameterv(GLenum pname, const T* params) {
    if (!params) return;
    if (pname != GL_POINT_DISTANCE_ATTENUATION) return glPointParameter<T>(pname, params[0]);
    for (int k = 0; k < 3; ++k) distanceAttenuation[k] = static_cast<GLfloat>(params[k]);
  }
  template <class T>
  void glMultiTexEnv(GLenum texunit, GLenum target, GLenum pname, T param) {
    glMultiTexEnvv<T>(texunit, target, pname, &param);
  }
  template <class T>
  void glMultiTexEnvv(GLenum texunit, GLenum target, GLenum pname, const T* params) {
    if (target != GL_POINT_SPRITE || pname != GL_COORD_REPLACE || !params) return;
    const GLuint unit = texunit - GL_TEXTURE0;
    if (unit < 4) coordReplace[unit] = static_cast<GLboolean>(truncatedInt(params[0]));
  }
};

struct PolygonStipple {
  GLubyte pattern[128];

  PolygonStipple();
  PolygonStipple& swap(PolygonStipple& other);
  const PolygonStipple& set(DispatchTableGL& table) const;
  std::string toString(const char* delim) const;

  void zglPolygonStipple(const GLubyte* mask);
};

}  // namespace State
}  // namespace Zorvel
