/*
 * Implements the depth, stencil and polygon records: each can be exchanged with another, sent
 * whole to a driver with set(), or printed as GL calls with toString(). The setters only change
 * the record. Stencil keeps one StencilFace per side and hands each its GL_FRONT or GL_BACK when
 * sending or printing. Setters that take a face share the two selection helpers, so an unknown
 * face changes nothing.
 */
#include "state/depth_stencil_polygon.h"

#include <utility>

#include "state/issue.h"

namespace Zorvel {
namespace State {

namespace {

// The faces a face argument selects: GL_FRONT, GL_BACK or both; none for any
// other value.
bool selectsFront(GLenum face) { return face == GL_FRONT || face == GL_FRONT_AND_BACK; }
bool selectsBack(GLenum face) { return face == GL_BACK || face == GL_FRONT_AND_BACK; }

// Applies `change` to each selected side, front first. GL_FRONT_AND_BACK passes both tests and
// runs it twice; any other unknown value passes neither, so no side is touched.
template <class F>
void forFaces(Stencil& s, GLenum face, F change) {
  if (selectsFront(face)) change(s.front);
  if (selectsBack(face)) change(s.back);
}

// Any non-zero flag prints as GL_TRUE, not just 1.
const char* booleanName(GLboolean flag) { return flag ? "GL_TRUE" : "GL_FALSE"; }

}  // namespace

// ---- Depth ------------------------------------------------------------------------------

Depth& Depth::swap(Depth& other) {
  // The std:: qualifier matters: a bare swap here would find this member function instead. Every
  // field is exchanged, since this record has no flag that must stay behind.
  std::swap(*this, other);
  return *this;
}

// Sends every field without comparing it with the driver's state, so the result does not depend on
// what was set there before.
const Depth& Depth::set(DispatchTableGL& table) const {
  setEnable(table, GL_DEPTH_TEST, enable);
  table.call<Slot::glDepthFunc>()(func);
  table.call<Slot::glClearDepth>()(clear);
  table.call<Slot::glDepthMask>()(mask);
  return *this;
}

std::string Depth::toString(const char* delim) const {
  TextList out;
  enableToString(out, enable, "GL_DEPTH_TEST", delim);
  callText(out, delim, "glDepthfunc(", name(func));
  callText(out, delim, "glClearDepth(", clear);
  callText(out, delim, "glDepthMask(", booleanName(mask));
  return out.str();
}

// ---- Stencil ----------------------------------------------------------------------------

StencilFace& StencilFace::swap(StencilFace& other) {
  std::swap(*this, other);
  return *this;
}

// The record does not know which side it describes, so the caller names it. The face goes into all
// three calls; GL_FRONT_AND_BACK would give both sides this one record's values.
const StencilFace& StencilFace::set(DispatchTableGL& table, GLenum face) const {
  // GL sets function, reference and value mask in one call, so changing any of them means sending
  // all three.
  table.call<Slot::glStencilFuncSeparate>()(face, func, ref, valueMask);
  table.call<Slot::glStencilMaskSeparate>()(face, writeMask);
  table.call<Slot::glStencilOpSeparate>()(face, fail, zfail, zpass);
  return *this;
}

std::string StencilFace::toString(GLenum face, const char* delim) const {
  TextList out;
  // The masks are printed in hexadecimal, the reference value in decimal because it is signed.
  callText(out, delim, "glStencilFuncSeparate(", name(face), ",", name(func), ",", ref, ",0x",
           boost::print::hex(valueMask));
  callText(out, delim, "glStencilMaskSeparate(", name(face), ",0x", boost::print::hex(writeMask));
  callText(out, delim, "glStencilOpSeparate(", name(face), ",", name(fail), ",", name(zfail), ",", name(zpass));
  return out.str();
}

// Exchanges member by member; a field added to Stencil must be added here as well, or it would
// stay with its old record.
Stencil& Stencil::swap(Stencil& other) {
  std::swap(enable, other.enable);
  std::swap(clear, other.clear);
  front.swap(other.front);
  back.swap(other.back);
  return *this;
}

const Stencil& Stencil::set(DispatchTableGL& table) const {
  setEnable(table, GL_STENCIL_TEST, enable);
  table.call<Slot::glClearStencil>()(clear);
  // Each side is sent on its own, because the two records may differ after a call that named one
  // face.
  front.set(table, GL_FRONT);
  back.set(table, GL_BACK);
  return *this;
}

std::string Stencil::toString(const char* delim) const {
  TextList out;
  enableToString(out, enable, "GL_STENCIL_TEST", delim);
  callText(out, delim, "glClearStencil(", clear);
  // Both faces print complete calls with the same delimiter, front before back, and join the list
  // as a single entry.
  std::string faces = front.toString(GL_FRONT, delim) + back.toString(GL_BACK, delim);
  out.push_back_swap(faces);
  return out.str();
}

// The form without a face sets both sides, as do zglStencilMask and zglStencilOp.
void Stencil::zglStencilFunc(GLenum func, GLint ref, GLuint mask) { zglStencilFuncSeparate(GL_FRONT_AND_BACK, func, ref, mask); }

void Stencil::zglStencilFuncSeparate(GLenum face, GLenum func, GLint ref, GLuint mask) {
  // With GL_BACK only back.func, back.ref and back.valueMask change; the front keeps its earlier
  // values, and writeMask is separate on both sides.
  forFaces(*this, face, [&](StencilFace& f) {
    f.func = func;
    f.ref = ref;
    f.valueMask = mask;
  });
}

void Stencil::zglStencilMask(GLuint mask) { zglStencilMaskSeparate(GL_FRONT_AND_BACK, mask); }

void Stencil::zglStencilMaskSeparate(GLenum face, GLuint mask) {
  forFaces(*this, face, [&](StencilFace& f) { f.writeMask = mask; });
}

void Stencil::zglStencilOp(GLenum fail, GLenum zfail, GLenum zpass) {
  zglStencilOpSeparate(GL_FRONT_AND_BACK, fail, zfail, zpass);
}

void Stencil::zglStencilOpSeparate(GLenum face, GLenum fail, GLenum zfail, GLenum zpass) {
  // The three operations are for a failed stencil test, a failed depth test after the stencil test
  // passed, and both passed, in that order.
  forFaces(*this, face, [&](StencilFace& f) {
    f.fail = fail;
    f.zfail = zfail;
    f.zpass = zpass;
  });
}

// ---- Polygon ----------------------------------------------------------------------------

Polygon& Polygon::swap(Polygon& other) {
  std::swap(*this, other);
  return *this;
}

const Polygon& Polygon::set(DispatchTableGL& table) const {
  setEnable(table, GL_CULL_FACE, cullEnable);
  table.call<Slot::glCullFace>()(cullFaceMode);
  table.call<Slot::glFrontFace>()(frontFace);
  // The two modes are kept apart, so each face needs its own call: index 0 holds the front, index
  // 1 the back.
  table.call<Slot::glPolygonMode>()(GL_FRONT, mode[0]);
  table.call<Slot::glPolygonMode>()(GL_BACK, mode[1]);
  setEnable(table, GL_POLYGON_SMOOTH, smoothEnable);
  setEnable(table, GL_POLYGON_STIPPLE, stippleEnable);
  setEnable(table, GL_POLYGON_OFFSET_FILL, offsetFill);
  setEnable(table, GL_POLYGON_OFFSET_LINE, offsetLine);
  setEnable(table, GL_POLYGON_OFFSET_POINT, offsetPoint);
  // One factor and units pair serves fill, line and point offsets; the three switches above decide
  // where it applies.
  table.call<Slot::glPolygonOffset>()(factor, units);
  return *this;
}

std::string Polygon::toString(const char* delim) const {
  TextList out;
  enableToString(out, cullEnable, "GL_CULL_FACE", delim);
  callText(out, delim, "glCullFace(", name(cullFaceMode));
  callText(out, delim, "glFrontFace(", name(frontFace));
  callText(out, delim, "glPolygonMode(GL_FRONT,", name(mode[0]));
  callText(out, delim, "glPolygonMode(GL_BACK,", name(mode[1]));
  enableToString(out, smoothEnable, "GL_POLYGON_SMOOTH", delim);
  enableToString(out, stippleEnable, "GL_POLYGON_STIPPLE", delim);
  enableToString(out, offsetFill, "GL_POLYGON_OFFSET_FILL", delim);
  enableToString(out, offsetLine, "GL_POLYGON_OFFSET_LINE", delim);
  enableToString(out, offsetPoint, "GL_POLYGON_OFFSET_POINT", delim);
  callText(out, delim, "glPolygonOffset(", factor, ",", units);
  return out.str();
}

void Polygon::zglPolygonMode(GLenum face, GLenum m) {
  // Two independent tests, not an else: GL_FRONT_AND_BACK has to store the mode in both entries.
  if (selectsFront(face)) mode[0] = m;
  if (selectsBack(face)) mode[1] = m;
}

}  // namespace State
}  // namespace Zorvel
