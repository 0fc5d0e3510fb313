/*
 * Replays the lighting state group into a GL dispatch table and prints the same state as a list of
 * GL calls. Lighting drives both jobs: it handles its own fields first, then hands each material
 * side and each light the enum it stands for, since LightingFace and LightingLight do not store
 * which side or light they are. The set methods only read the record and return it, so calls can
 * be chained. The text methods gather entries in a TextList and follow the order of the set
 * methods, so a new field needs a line in both.
 */
#include "state/lighting.h"

#include <utility>

#include "state/issue.h"

namespace Zorvel {
namespace State {

namespace {

// The caller's pname literal carries the comma and the opening bracket, as in ",GL_AMBIENT,[", and
// this helper adds the closing one. The values pointer must give at least n floats, because the
// array size is lost in the parameter.
void vectorText(TextList& out, const char* delim, const char* call, GLenum target, const char* pname,
                const GLfloat* values, unsigned n) {
  callText(out, delim, call, name(target), pname, joined(values, n, ","), "]");
}

// Counterpart of vectorText for one value: here the pname literal ends in a comma and no bracket
// is added.
void scalarText(TextList& out, const char* delim, const char* call, GLenum target, const char* pname, GLfloat value) {
  callText(out, delim, call, name(target), pname, value);
}

}  // namespace

// ---- LightingFace -----------------------------------------------------------------------

LightingFace& LightingFace::swap(LightingFace& other) {
  // The qualified std::swap exchanges the whole struct through a temporary and does not call this
  // member, so there is no recursion. A field added to the struct is exchanged without a change
  // here.
  std::swap(*this, other);
  return *this;
}

// The face is passed in because the record does not know its side: Lighting::set gives GL_FRONT to
// one record and GL_BACK to the other. Shininess is a single value and goes through the scalar
// entry point, the rest through the vector one.
const LightingFace& LightingFace::set(DispatchTableGL& table, GLenum face) const {
  table.call<Slot::glMaterialfv>()(face, GL_AMBIENT, ambient);
  table.call<Slot::glMaterialfv>()(face, GL_DIFFUSE, diffuse);
  table.call<Slot::glMaterialfv>()(face, GL_SPECULAR, specular);
  table.call<Slot::glMaterialfv>()(face, GL_EMISSION, emission);
  table.call<Slot::glMaterialf>()(face, GL_SHININESS, shininess);
  table.call<Slot::glMaterialfv>()(face, GL_COLOR_INDEXES, colorIndexes);
  return *this;
}

// Builds its own list and returns finished text, unlike LightingLight::toString, which adds to a
// list owned by the caller.
std::string LightingFace::toString(GLenum face, const char* delim) const {
  TextList out;
  vectorText(out, delim, "glMaterialfv(", face, ",GL_AMBIENT,[", ambient, 4);
  vectorText(out, delim, "glMaterialfv(", face, ",GL_DIFFUSE,[", diffuse, 4);
  vectorText(out, delim, "glMaterialfv(", face, ",GL_SPECULAR,[", specular, 4);
  vectorText(out, delim, "glMaterialfv(", face, ",GL_EMISSION,[", emission, 4);
  scalarText(out, delim, "glMaterialf(", face, ",GL_SHININESS,", shininess);
  // Three values, not four: the count must match the size of colorIndexes, or joined would read
  // past the array.
  vectorText(out, delim, "glMaterialfv(", face, ",GL_COLOR_INDEXES,[", colorIndexes, 3);
  return out.str();
}

// ---- LightingLight ----------------------------------------------------------------------

LightingLight& LightingLight::swap(LightingLight& other) {
  std::swap(*this, other);
  return *this;
}

// Issues the enable first, then every parameter whether or not the light is enabled, so a light
// that is off still gets its stored values and shows them when it is enabled later.
const LightingLight& LightingLight::set(DispatchTableGL& table, GLenum light) const {
  setEnable(table, light, enabled);
  table.call<Slot::glLightfv>()(light, GL_AMBIENT, ambient);
  table.call<Slot::glLightfv>()(light, GL_DIFFUSE, diffuse);
  table.call<Slot::glLightfv>()(light, GL_SPECULAR, specular);
  // Fixed-function GL multiplies a light position by the modelview matrix current at this call.
  // The field is already in eye coordinates, so it arrives unchanged only while that matrix is the
  // identity; the same holds for the spot direction below.
  table.call<Slot::glLightfv>()(light, GL_POSITION, position);
  table.call<Slot::glLightf>()(light, GL_CONSTANT_ATTENUATION, constantAttenuation);
  table.call<Slot::glLightf>()(light, GL_LINEAR_ATTENUATION, linearAttenuation);
  table.call<Slot::glLightf>()(light, GL_QUADRATIC_ATTENUATION, quadraticAttenuation);
  table.call<Slot::glLightfv>()(light, GL_SPOT_DIRECTION, spotDirection);
  table.call<Slot::glLightf>()(light, GL_SPOT_EXPONENT, spotExponent);
  table.call<Slot::glLightf>()(light, GL_SPOT_CUTOFF, spotCutoff);
  return *this;
}

// Appends to the caller's list, so the entries of all eight lights end up in one list with the
// rest of the Lighting text.
void LightingLight::toString(TextList& out, GLenum light, const char* delim) const {
  callText(out, delim, enabled ? "glEnable(" : "glDisable(", name(light));
  vectorText(out, delim, "glLightfv(", light, ",GL_AMBIENT,[", ambient, 4);
  vectorText(out, delim, "glLightfv(", light, ",GL_DIFFUSE,[", diffuse, 4);
  vectorText(out, delim, "glLightfv(", light, ",GL_SPECULAR,[", specular, 4);
  vectorText(out, delim, "glLightfv(", light, ",GL_POSITION,[", position, 4);
  scalarText(out, delim, "glLightf(", light, ",GL_CONSTANT_ATTENUATION,", constantAttenuation);
  scalarText(out, delim, "glLightf(", light, ",GL_LINEAR_ATTENUATION,", linearAttenuation);
  scalarText(out, delim, "glLightf(", light, ",GL_QUADRATIC_ATTENUATION,", quadraticAttenuation);
  vectorText(out, delim, "glLightfv(", light, ",GL_SPOT_DIRECTION,[", spotDirection, 3);
  scalarText(out, delim, "glLightf(", light, ",GL_SPOT_EXPONENT,", spotExponent);
  scalarText(out, delim, "glLightf(", light, ",GL_SPOT_CUTOFF,", spotCutoff);
}

// Returns a pointer into this record, so the caller writes the field directly. Null tells glLight
// that the pname is not a single-valued one, and the call is then ignored.
GLfloat* LightingLight::scalar(GLenum pname) {
  switch (pname) {
    case GL_SPOT_EXPONENT: return &spotExponent;
    case GL_SPOT_CUTOFF: return &spotCutoff;
    case GL_CONSTANT_ATTENUATION: return &constantAttenuation;
    case GL_LINEAR_ATTENUATION: return &linearAttenuation;
    case GL_QUADRATIC_ATTENUATION: return &quadraticAttenuation;
    default: return nullptr;
  }
}

// Sets count on every path: 4 for the colours and the position, 3 for the spot direction, 0
// together with null. Null is not final for glLightv, which then tries the pname as a scalar.
GLfloat* LightingLight::vector(GLenum pname, int& count) {
  count = 4;
  switch (pname) {
    case GL_AMBIENT: return ambient;
    case GL_DIFFUSE: return diffuse;
    case GL_SPECULAR: return specular;
    case GL_POSITION: return position;
    case GL_SPOT_DIRECTION: count = 3; return spotDirection;
    default: count = 0; return nullptr;
  }
}

// ---- Lighting ---------------------------------------------------------------------------

Lighting::Lighting() {
  // GL starts light 0 with white diffuse and specular and the other lights with black. Only red,
  // green and blue are written, since the field initialisers already set alpha to 1.
  for (int k = 0; k < 3; ++k) lights[0].diffuse[k] = lights[0].specular[k] = 1;
}

Lighting& Lighting::swap(Lighting& other) {
  std::swap(*this, other);
  return *this;
}

LightingLight* Lighting::selected(GLenum light) {
  // Unsigned subtraction lets one comparison reject both sides of the range: GL_LIGHT0 + 7 gives 7
  // and is accepted, GL_LIGHT0 + 8 gives 8 and is refused, and GL_LIGHT0 - 1 wraps to a huge value
  // and is refused too.
  const GLuint i = light - GL_LIGHT0;
  return i < array_size(lights) ? &lights[i] : nullptr;
}

// Sends the whole group without comparing it with what the driver holds, so the result does not
// depend on the lighting state that was current before.
const Lighting& Lighting::set(DispatchTableGL& table) const {
  table.call<Slot::glShadeModel>()(shadeModel);
  table.call<Slot::glClampColor>()(GL_CLAMP_VERTEX_COLOR, clampVertexColor);
  table.call<Slot::glProvokingVertex>()(provokingVertex);
  setEnable(table, GL_LIGHTING, lighting);
  setEnable(table, GL_COLOR_MATERIAL, colorMaterial);
  table.call<Slot::glColorMaterial>()(colorMaterialFace, colorMaterialParameter);
  front.set(table, GL_FRONT);
  back.set(table, GL_BACK);
  table.call<Slot::glLightModelfv>()(GL_LIGHT_MODEL_AMBIENT, lightModelAmbient);
  table.call<Slot::glLightModeli>()(GL_LIGHT_MODEL_LOCAL_VIEWER, lightModelLocalViewer);
  table.call<Slot::glLightModeli>()(GL_LIGHT_MODEL_TWO_SIDE, lightModelTwoSide);
  table.call<Slot::glLightModeli>()(GL_LIGHT_MODEL_COLOR_CONTROL, GLint(lightModelColorControl));
  // The light enums are consecutive, so index and enum move together: lights[7] is sent as
  // GL_LIGHT0 + 7.
  for (GLuint i = 0; i < array_size(lights); ++i) lights[i].set(table, GL_LIGHT0 + i);
  return *this;
}

std::string Lighting::toString(const char* delim) const {
  TextList out;
  callText(out, delim, "glShadeModel(", name(shadeModel));
  callText(out, delim, "glClampColor(GL_CLAMP_VERTEX_COLOR,", name(clampVertexColor));
  callText(out, delim, "glProvokingVertex(", name(provokingVertex));
  enableToString(out, lighting, "GL_LIGHTING", delim);
  enableToString(out, colorMaterial, "GL_COLOR_MATERIAL", delim);
  callText(out, delim, "glColorMaterial(", name(colorMaterialFace), ",", name(colorMaterialParameter));
  // Each side yields complete text, so both are joined and enter the list as one entry. The named
  // local is there for push_back_swap, which takes the string by swapping.
  std::string faces = front.toString(GL_FRONT, delim) + back.toString(GL_BACK, delim);
  out.push_back_swap(faces);
  callText(out, delim, "glLightModelfv(GL_LIGHT_MODEL_AMBIENT,[ ", joined(lightModelAmbient, 4, ", "), " ]");
  callText(out, delim, "glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER,", lightModelLocalViewer);
  callText(out, delim, "glLightModeli(GL_LIGHT_MODEL_TWO_SIDE,", lightModelTwoSide);
  callText(out, delim, "glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL,", name(lightModelColorControl));
  for (GLuint i = 0; i < array_size(lights); ++i) lights[i].toString(out, GL_LIGHT0 + i, delim);
  return out.str();
}

}  // namespace State
}  // namespace Zorvel
