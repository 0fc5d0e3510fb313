/*
 * Records the lighting state that an application sets through GL calls, so that it can be replayed
 * or printed later. The templates of Lighting take any GL parameter type, pick the light or
 * material side, and convert the values to the stored type. A pname, light or face that is not
 * recognised leaves the record unchanged, and no error is raised here. Field initialisers give the
 * GL defaults, except for light 0, whose white colours come from the Lighting constructor.
 */
#pragma once
// The GL_LIGHTING_BIT group: shading, the vertex colour clamp, the provoking
// vertex, the lighting and colour-material enables, the two materials, the
// light model and eight lights.
#include <string>

#include "boost/print/string_list.hpp"
#include "generated/gl_types.gen.h"
#include "state/convert.h"

namespace Zorvel {
struct DispatchTableGL;

namespace State {

// One material side.
struct LightingFace {
  GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1};
  GLfloat diffuse[4] = {0.8f, 0.8f, 0.8f, 1};
  GLfloat specular[4] = {0, 0, 0, 1};
  GLfloat emission[4] = {0, 0, 0, 1};
  GLfloat shininess = 0;
  // The ambient, diffuse and specular indexes of colour-index mode, in that order. They are
  // numbers, not colours, and are stored without colour conversion.
  GLfloat colorIndexes[3] = {0, 1, 1};

  LightingFace& swap(LightingFace& other);
  const LightingFace& set(DispatchTableGL& table, GLenum face) const;
  std::string toString(GLenum face, const char* delim) const;

  // Expects params to be non-null; Lighting::glMaterialv checks that before it calls this.
  template <class T>
  void glMaterialv(GLenum pname, const T* params);
};

// One light. Its position and spot direction are in eye coordinates, as GL
// keeps them.
struct LightingLight {
  GLboolean enabled = 0;
  GLfloat ambient[4] = {0, 0, 0, 1};
  GLfloat diffuse[4] = {0, 0, 0, 1};
  GLfloat specular[4] = {0, 0, 0, 1};
  // A w of 0 makes the light directional: by default it shines from the +z direction, and
  // attenuation has no effect on it.
  GLfloat position[4] = {0, 0, 1, 0};
  GLfloat constantAttenuation = 1;
  GLfloat linearAttenuation = 0;
  GLfloat quadraticAttenuation = 0;
  GLfloat spotDirection[3] = {0, 0, -1};
  GLfloat spotExponent = 0;
  // 180 is GL's special value for a light without a cone; other legal cutoffs lie in 0 to 90.
  GLfloat spotCutoff = 180;

  LightingLight& swap(LightingLight& other);
  const LightingLight& set(DispatchTableGL& table, GLenum light) const;
  void toString(boost::print::string_list<std::string>& list, GLenum light, const char* delim) const;

  // The field of a single-valued pname, or null.
  GLfloat* scalar(GLenum pname);
  // The field and count of a vector pname, or null.
  GLfloat* vector(GLenum pname, int& count);
};

// A plain value record: the lights and both material sides are held inside it, so copying or
// swapping it carries the complete group and shares nothing.
struct Lighting {
  GLenum shadeModel = GL_SMOOTH;
  GLenum clampVertexColor = GL_TRUE;
  GLenum provokingVertex = GL_LAST_VERTEX_CONVENTION;
  GLboolean lighting = 0;
  GLboolean colorMaterial = 0;
  GLenum colorMaterialParameter = GL_AMBIENT_AND_DIFFUSE;
  GLenum colorMaterialFace = GL_FRONT_AND_BACK;
  LightingFace front;
  LightingFace back;
  GLfloat lightModelAmbient[4] = {0.2f, 0.2f, 0.2f, 1};
  GLboolean lightModelLocalViewer = 0;
  GLboolean lightModelTwoSide = 0;
  GLenum lightModelColorControl = GL_SINGLE_COLOR;
  LightingLight lights[8];

  Lighting();

  Lighting& swap(Lighting& other);
  const Lighting& set(DispatchTableGL& table) const;
  std::string toString(const char* delim) const;

  void zglShadeModel(GLenum mode) { shadeModel = mode; }
  void zglProvokingVertex(GLenum mode) { provokingVertex = mode; }
  void zglColorMaterial(GLenum face, GLenum mode) {
    colorMaterialFace = face;
    colorMaterialParameter = mode;
  }

  // Takes only the single-valued pnames. GL_LIGHT_MODEL_AMBIENT needs four values and falls to the
  // default branch, which ignores it.
  template <class T>
  void glLightModel(GLenum pname, T param) {
    switch (pname) {
      case GL_LIGHT_MODEL_LOCAL_VIEWER: lightModelLocalViewer = lowByte(param); break;
      case GL_LIGHT_MODEL_TWO_SIDE: lightModelTwoSide = lowByte(param); break;
      case GL_LIGHT_MODEL_COLOR_CONTROL: lightModelColorControl = unsignedValue(param); break;
      default: break;
    }
  }
  // The vector forms take the single-valued pnames too, as GL does.
  template <class T>
  void glLightModelv(GLenum pname, const T* params) {
    if (!params) return;
    // Only the ambient colour is a real vector here; for the other pnames just params[0] is read,
    // so the caller may pass a pointer to one value.
    if (pname != GL_LIGHT_MODEL_AMBIENT) return glLightModel<T>(pname, params[0]);
    for (int k = 0; k < 4; ++k) lightModelAmbient[k] = colorComponent(params[k]);
  }
  template <class T>
  void glLight(GLenum light, GLenum pname, T param) {
    // Two lookups must succeed before anything is written: the light must be in range and the
    // pname must name a scalar field.
    if (LightingLight* l = selected(light))
      if (GLfloat* field = l->scalar(pname)) *field = static_cast<GLfloat>(param);
  }
  // Tries the pname as a vector first and as a scalar second. With GL_LIGHT0 + 2, GL_SPOT_CUTOFF
  // and a params[0] of 45, vector returns null, glLight takes over, and lights[2].spotCutoff
  // becomes 45.
  template <class T>
  void glLightv(GLenum light, GLenum pname, const T* params) {
    LightingLight* l = selected(light);
    if (!l || !params) return;
    int count = 0;
    if (GLfloat* field = l->vector(pname, count)) {
      // Position and spot direction are coordinates, so they are cast as they are; putting them
      // through colorComponent would treat them as colours. No matrix is applied, so the caller
      // must pass eye coordinates.
      const bool colour = pname != GL_POSITION && pname != GL_SPOT_DIRECTION;
      for (int k = 0; k < count; ++k)
        field[k] = colour ? colorComponent(params[k]) : static_cast<GLfloat>(params[k]);
    } else {
      glLight<T>(light, pname, params[0]);
    }
  }
  // Shininess is the only material pname with a single value. The others are dropped here, because
  // the vector form would read several elements from the address of one param.
  template <class T>
  void glMaterial(GLenum face, GLenum pname, T param) {
    if (pname == GL_SHININESS) glMaterialv<T>(face, pname, &param);
  }
  template <class T>
  void glMaterialv(GLenum face, GLenum pname, const T* params) {
    if (!params) return;
    // GL_FRONT_AND_BACK passes both tests and updates both sides; an unknown face passes neither.
    if (face == GL_FRONT || face == GL_FRONT_AND_BACK) front.glMaterialv(pname, params);
    if (face == GL_BACK || face == GL_FRONT_AND_BACK) back.glMaterialv(pname, params);
  }

  // Light GL_LIGHT0 + i for i in 0..7, or null.
  LightingLight* selected(GLenum light);
};

template <class T>
void LightingFace::glMaterialv(GLenum pname, const T* params) {
  // The caller of this lambda gives the element count, which must fit both the target field and
  // the params array. Colour indexes are only cast, and all other vectors go through
  // colorComponent.
  auto copy = [&](GLfloat* to, int n) {
    for (int k = 0; k < n; ++k) to[k] = pname == GL_COLOR_INDEXES ? static_cast<GLfloat>(params[k]) : colorComponent(params[k]);
  };
  switch (pname) {
    case GL_AMBIENT: copy(ambient, 4); break;
    case GL_DIFFUSE: copy(diffuse, 4); break;
    case GL_SPECULAR: copy(specular, 4); break;
    case GL_EMISSION: copy(emission, 4); break;
    // One array of four values feeds both fields, so params is read twice from its start.
    case GL_AMBIENT_AND_DIFFUSE:
      copy(ambient, 4);
      copy(diffuse, 4);
      break;
    case GL_SHININESS: shininess = static_cast<GLfloat>(params[0]); break;
    case GL_COLOR_INDEXES: copy(colorIndexes, 3); break;
    default: break;
  }
}

}  // namespace State
}  // namespace Zorvel
