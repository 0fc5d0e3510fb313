/*
 * Re-issues, prints and exchanges three small state records: fog, point and polygon stipple. Each
 * `set` sends the record's fields through the given dispatch table, and `toString` writes the same
 * calls in the same order as text. The point record also has a largest size that may have to be
 * learnt from the driver; `valid` tells whether it is known. Call getUndefined before relying on
 * that size.
 */
#include "state/fog_point_stipple.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "state/issue.h"

namespace Zorvel {
namespace State {

// ---- Fog --------------------------------------------------------------------------------

Fog& Fog::swap(Fog& other) {
  // The qualified std::swap exchanges the whole record, so a field added to Fog is covered without
  // a change here.
  std::swap(*this, other);
  return *this;
}

const Fog& Fog::set(DispatchTableGL& table) const {
  table.call<Slot::glFogfv>()(GL_FOG_COLOR, color);
  table.call<Slot::glFogf>()(GL_FOG_INDEX, index);
  table.call<Slot::glFogf>()(GL_FOG_DENSITY, density);
  table.call<Slot::glFogf>()(GL_FOG_START, start);
  table.call<Slot::glFogf>()(GL_FOG_END, end);
  table.call<Slot::glFogi>()(GL_FOG_MODE, GLint(mode));
  setEnable(table, GL_FOG, fog);
  table.call<Slot::glFogi>()(GL_FOG_COORD_SRC, GLint(coordSrc));
  // GL_COLOR_SUM is an enable of its own, separate from GL_FOG, but GL saves it with the fog
  // group.
  setEnable(table, GL_COLOR_SUM, colorSum);
  return *this;
}

std::string Fog::toString(const char* delim) const {
  TextList out;
  callText(out, delim, "glFogfv(GL_FOG_COLOR,[", joined(color, 4, ","), "] ");
  callText(out, delim, "glFogf(GL_FOG_INDEX,", index);
  callText(out, delim, "glFogf(GL_FOG_DENSITY,", density);
  callText(out, delim, "glFogf(GL_FOG_START,", start);
  callText(out, delim, "glFogf(GL_FOG_END,", end);
  callText(out, delim, "glFogi(GL_FOG_MODE,", name(mode));
  enableToString(out, fog, "GL_FOG", delim);
  callText(out, delim, "glFogi(GL_FOG_COORD_SRC,", name(coordSrc));
  enableToString(out, colorSum, "GL_COLOR_SUM", delim);
  return out.str();
}

// ---- Point ------------------------------------------------------------------------------

Point& Point::swap(Point& other) {
  // std::swap exchanges `valid` along with the rest, so both values are saved first and put back
  // afterwards. If this record has true and the other false, that is still so at the end, though
  // the sizes have changed places.
  const bool mine = valid, theirs = other.valid;
  std::swap(*this, other);
  valid = mine;
  other.valid = theirs;
  return *this;
}

const Point& Point::set(DispatchTableGL& table) const {
  table.call<Slot::glPointSize>()(size);
  setEnable(table, GL_POINT_SMOOTH, pointSmooth);
  setEnable(table, GL_POINT_SPRITE, pointSprite);
  table.call<Slot::glPointParameterf>()(GL_POINT_SIZE_MIN, sizeMin);
  // Sent without a look at `valid`: the default of 1 goes out unless getUndefined or
  // glPointParameter has filled in the size.
  table.call<Slot::glPointParameterf>()(GL_POINT_SIZE_MAX, sizeMax);
  table.call<Slot::glPointParameterf>()(GL_POINT_FADE_THRESHOLD_SIZE, fadeThresholdSize);
  table.call<Slot::glPointParameterfv>()(GL_POINT_DISTANCE_ATTENUATION, distanceAttenuation);
  table.call<Slot::glPointParameteri>()(GL_POINT_SPRITE_COORD_ORIGIN, GLint(spriteCoordOrigin));
  // The EXT call names the texture unit itself, so the active unit stays as it is.
  for (GLuint u = 0; u < array_size(coordReplace); ++u)
    table.call<Slot::glMultiTexEnviEXT>()(GL_TEXTURE0 + u, GL_POINT_SPRITE, GL_COORD_REPLACE, coordReplace[u]);
  return *this;
}

std::string Point::toString(const char* delim) const {
  TextList out;
  callText(out, delim, "glPointSize(", size);
  enableToString(out, pointSmooth, "GL_POINT_SMOOTH", delim);
  enableToString(out, pointSprite, "GL_POINT_SPRITE", delim);
  callText(out, delim, "glPointParameterf(GL_POINT_SIZE_MIN", ",", sizeMin);
  callText(out, delim, "glPointParameterf(GL_POINT_SIZE_MAX", ",", sizeMax);
  callText(out, delim, "glPointParameterf(GL_POINT_FADE_THRESHOLD_SIZE", ",", fadeThresholdSize);
  callText(out, delim, "glPointParameterfv(GL_POINT_DISTANCE_ATTENUATION, [ ", joined(distanceAttenuation, 3, ", "),
           " ]");
  callText(out, delim, "glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN", ",", name(spriteCoordOrigin));
  for (GLuint u = 0; u < array_size(coordReplace); ++u)
    callText(out, delim, "glMultiTexEnviEXT(", name(GL_TEXTURE0 + u), ",GL_POINT_SPRITE,GL_COORD_REPLACE,",
             coordReplace[u]);
  return out.str();
}

// A driver without point parameters (ES 2.0, core) has no GL_POINT_SIZE_MAX;
// its largest size is the top of the aliased range, the one it draws with.
void Point::getUndefined(DispatchTableGL& table) {
  // A size already learnt or set by the application is kept, and the driver is not asked again.
  if (valid) return;
  // A GL query that fails leaves its output untouched, so a NaN still there afterwards means no
  // answer. A start value such as 0 or 1 could be mistaken for a real size.
  GLfloat learnt = NAN;
  table.call<Slot::glGetFloatv>()(GL_POINT_SIZE_MAX, &learnt);
  if (std::isnan(learnt)) {
    GLfloat range[2] = {NAN, NAN};
    table.call<Slot::glGetFloatv>()(GL_ALIASED_POINT_SIZE_RANGE, range);
    // The range is returned as smallest, then largest: {1, 64} gives 64.
    learnt = range[1];
  }
  // `valid` stays false and sizeMax keeps its value, so a later call tries again.
  if (std::isnan(learnt)) return;
  sizeMax = learnt;
  valid = true;
}

// ---- PolygonStipple ---------------------------------------------------------------------

PolygonStipple::PolygonStipple() { std::memset(pattern, 0xFF, sizeof pattern); }

PolygonStipple& PolygonStipple::swap(PolygonStipple& other) {
  // Swaps the 128 bytes element by element.
  std::swap(pattern, other.pattern);
  return *this;
}

const PolygonStipple& PolygonStipple::set(DispatchTableGL& table) const {
  table.call<Slot::glPolygonStipple>()(pattern);
  return *this;
}

std::string PolygonStipple::toString(const char* delim) const {
  std::string text = "glPolygonStipple([";
  // An entry takes up to six characters, as in " 0xFF,", hence 128 * 6; the 8 leaves room for
  // "]);" and a short delimiter. A longer delimiter only costs a reallocation.
  text.reserve(text.size() + 128 * 6 + 8);
  for (unsigned i = 0; i < array_size(pattern); ++i) {
    text += boost::print::print_string(" 0x", boost::print::hex(pattern[i]));
    // The last entry gets no comma, so the list closes directly with the bracket.
    if (i + 1 < array_size(pattern)) text += ",";
  }
  text += "]);";
  text += delimiter(delim);
  return text;
}

void PolygonStipple::zglPolygonStipple(const GLubyte* mask) {
  // The 128 bytes are 32 rows of 32 bits, copied so that the caller's memory is not needed later.
  // A null mask leaves the pattern unchanged.
  if (mask) std::memcpy(pattern, mask, sizeof pattern);
}

}  // namespace State
}  // namespace Zorvel
