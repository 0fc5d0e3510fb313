#include "emu/quads/quads.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "boost/print/core.hpp"
#include "core/context.h"
#include "emu/checks.h"
#include "emu/engine.h"
#include "info/context_info.h"
#include "info/helper.h"
#include "info/token.h"
#include "log/logging.h"

namespace Zorvel {
namespace Emu {

namespace {

// Every trace is built only while internal messages are on.
void trace(const char* file, int line, const char* name, const std::string& text) {
  Logging::Output(Logging::internal, file, line, "internal", " | ", name, text);
}

// How a quad is split into triangles. In flat shading the quad's own
// provoking vertex (its last, or its first where quads follow a first-vertex
// convention) ends both triangles, since the driver colours a flat triangle
// from its last vertex.
enum Split { kSmooth = 0, kFlat = 1, kFirstVertex = 2 };

// Triangle indices of one quad, as offsets from its first vertex.
const unsigned kQuadFill[3][6] = {{0, 1, 2, 3, 0, 2}, {0, 1, 3, 1, 2, 3}, {1, 2, 0, 2, 3, 0}};
const unsigned kStripFill[3][6] = {{1, 3, 0, 2, 0, 3}, {0, 1, 3, 2, 0, 3}, {1, 3, 0, 3, 2, 0}};
// Line indices: each quad's outline as a closed loop in its vertex order, as
// GL draws a polygon's edges, so that every corner begins one edge and its
// pixel is lit whatever the line rasteriser does with an edge's last pixel.
// A strip quad's outline runs 0, 1, 3, 2; the edge two strip quads share is
// drawn by both, once in each direction, as GL draws it.
const unsigned kQuadLoop[8] = {0, 1, 1, 2, 2, 3, 3, 0};
const unsigned kStripLoop[8] = {0, 1, 1, 3, 3, 2, 2, 0};

constexpr GLsizei kQuadsBatchVertices = 4 * Quads::kBatchQuads;
constexpr GLsizei kStripBatchVertices = 2 * Quads::kBatchQuads;

template <class Index>
constexpr GLenum indexType();
template <>
constexpr GLenum indexType<GLuint>() {
  return GL_UNSIGNED_INT;
}
template <>
constexpr GLenum indexType<GLushort>() {
  return GL_UNSIGNED_SHORT;
}

// Calls draw(first vertex, quads) for each batch of at most 1024 quads. A
// strip batch begins at the last edge of the one before it.
template <class F>
void forEachBatch(bool strip, GLuint first, GLsizei count, F&& draw) {
  GLsizei remaining = count;
  GLuint start = first;
  if (!strip) {
    for (; remaining > 3; remaining -= kQuadsBatchVertices, start += kQuadsBatchVertices)
      draw(start, remaining < kQuadsBatchVertices ? unsigned(remaining / 4) : Quads::kBatchQuads);
    return;
  }
  do {
    const unsigned quads = unsigned(remaining / 2 - 1);
    draw(start, quads < Quads::kBatchQuads ? quads : Quads::kBatchQuads);
    remaining -= kStripBatchVertices;
    start += kStripBatchVertices;
  } while (remaining > 1);
}

template <class Index>
unsigned fillIndices(Index* out, bool strip, Split split, GLuint start, unsigned quads) {
  const unsigned* pattern = strip ? kStripFill[split] : kQuadFill[split];
  const unsigned step = strip ? 2 : 4;
  unsigned n = 0;
  for (unsigned q = 0; q < quads; ++q)
    for (unsigned k = 0; k < 6; ++k) out[n++] = static_cast<Index>(start + step * q + pattern[k]);
  return n;
}

template <class Index>
unsigned lineIndices(Index* out, bool strip, GLuint start, unsigned quads) {
  const unsigned* pattern = strip ? kStripLoop : kQuadLoop;
  const unsigned step = strip ? 2 : 4;
  unsigned n = 0;
  for (unsigned q = 0; q < quads; ++q)
    for (unsigned k = 0; k < 8; ++k) out[n++] = static_cast<Index>(start + step * q + pattern[k]);
  return n;
}

// Whether every vertex of the batch has an index of the type.
template <class Index>
bool addressable(bool strip, GLuint start, unsigned quads) {
  const unsigned long long last = strip ? start + 2ull * quads + 1 : start + 4ull * quads - 1;
  return quads == 0 || last <= static_cast<Index>(~Index(0));
}

void bindElementBuffer(ZorvelContext& ctx, GLuint name) {
  throughEmulation<Slot::glBindBuffer>(&ctx)(GL_ELEMENT_ARRAY_BUFFER, name);
}

// The application's element buffer as the layers below see it; the bound
// vertex array object's when the vertex-array emulator keeps them.
GLuint boundElementBuffer(ZorvelContext& ctx) {
  GLint bound = 0;
  throughEmulation<Slot::glGetIntegerv>(&ctx)(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
  return static_cast<GLuint>(bound);
}

void traceDraw(const char* file, int line, const char* primitive, unsigned indices, GLenum type) {
  if (Logging::enableInternal)
    trace(file, line, "Zorvel::Emu::Quads::glDrawArrays",
          boost::print::print_string("glDrawElements(", primitive, ",", indices, ",", Token::toString(type), ", [])"));
}

void warnUnaddressable(bool& warned) {
  if (warned) return;
  warned = true;
  if (Logging::enableWarning)
    Logging::Output(Logging::warning, ZORVEL_HERE, "warning ", " | ", nullptr,
                    "Zorvel does not support quads beyond vertex 65535 without GL_OES_element_index_uint - skipping.");
}

// One draw of quads or a quad strip, its count already whole quads.
struct Draw {
  ZorvelContext& ctx;
  const Quads& state;
  bool strip;
  GLuint first;
  GLsizei count;
};

Split splitOf(const Quads& q) {
  if (q.shadeModel != GL_FLAT) return kSmooth;
  return q.quadsFollowConvention && q.provokingVertex != GL_LAST_VERTEX_CONVENTION ? kFirstVertex : kFlat;
}

// GL_QUADS upload their triangle indices into the own element buffer.
template <class Index>
void drawQuadsFilled(const Draw& d) {
  Index indices[Quads::kMaxIndices];
  const Split split = splitOf(d.state);
  const GLuint application = boundElementBuffer(d.ctx);
  bool warned = false;
  bindElementBuffer(d.ctx, d.state.ownElementBuffer);
  forEachBatch(false, d.first, d.count, [&](GLuint start, unsigned quads) {
    if (!addressable<Index>(false, start, quads)) return warnUnaddressable(warned);
    const unsigned n = fillIndices(indices, false, split, start, quads);
    throughEmulation<Slot::glBufferData>(&d.ctx)(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(n * sizeof(Index)), indices,
                                                  GL_STATIC_DRAW);
    traceDraw(ZORVEL_HERE, "GL_TRIANGLES", n, indexType<Index>());
    throughEmulation<Slot::glDrawElements>(&d.ctx)(GL_TRIANGLES, GLsizei(n), indexType<Index>(), nullptr);
  });
  bindElementBuffer(d.ctx, application);
}

// Quad strips and lines draw from indices in client memory, which the driver
// reads as such only while no element buffer is bound.
template <class Index, class Build>
void drawFromClientIndices(const Draw& d, GLenum primitive, const char* primitiveName, Build build) {
  Index indices[Quads::kMaxIndices];
  const GLuint application = boundElementBuffer(d.ctx);
  bool warned = false;
  if (application) bindElementBuffer(d.ctx, 0);
  forEachBatch(d.strip, d.first, d.count, [&](GLuint start, unsigned quads) {
    if (!addressable<Index>(d.strip, start, quads)) return warnUnaddressable(warned);
    const unsigned n = build(indices, start, quads);
    traceDraw(ZORVEL_HERE, primitiveName, n, indexType<Index>());
    throughEmulation<Slot::glDrawElements>(&d.ctx)(primitive, GLsizei(n), indexType<Index>(), indices);
  });
  if (application) bindElementBuffer(d.ctx, application);
}

template <class Index>
void drawFilled(const Draw& d) {
  if (!d.strip) return drawQuadsFilled<Index>(d);
  const Split split = splitOf(d.state);
  drawFromClientIndices<Index>(d, GL_TRIANGLES, "GL_TRIANGLES", [&](Index* out, GLuint start, unsigned quads) {
    return fillIndices(out, true, split, start, quads);
  });
}

template <class Index>
void drawLines(const Draw& d) {
  drawFromClientIndices<Index>(d, GL_LINES, "GL_LINES", [&](Index* out, GLuint start, unsigned quads) {
    return lineIndices(out, d.strip, start, quads);
  });
}

void drawPoints(const Draw& d) { throughEmulation<Slot::glDrawArrays>(&d.ctx)(GL_POINTS, GLint(d.first), d.count); }

void polygonMode(ZorvelContext& ctx, GLenum face, GLenum mode) {
  throughEmulation<Slot::glPolygonMode>(&ctx)(face, mode);
}

// Draws with both faces in polygon mode m for the draw, then puts back the
// faces that were in another mode.
template <class F>
void inMode(ZorvelContext& ctx, const Quads& q, GLenum m, F&& draw) {
  if (q.frontMode != m || q.backMode != m) polygonMode(ctx, GL_FRONT_AND_BACK, m);
  draw();
  if (q.frontMode != m) polygonMode(ctx, GL_FRONT, q.frontMode);
  if (q.backMode != m) polygonMode(ctx, GL_BACK, q.backMode);
}

void drawInMode(const Draw& d, GLenum m, void (*draw)(const Draw&)) {
  inMode(d.ctx, d.state, m, [&] { draw(d); });
}

// ---- Quads from indices ----------------------------------------------------------

GLuint indexAt(const unsigned char* indices, GLenum type, std::size_t i) {
  switch (type) {
    case GL_UNSIGNED_BYTE: return indices[i];
    case GL_UNSIGNED_SHORT: {
      GLushort v;
      std::memcpy(&v, indices + 2 * i, sizeof v);
      return v;
    }
    default: {
      GLuint v;
      std::memcpy(&v, indices + 4 * i, sizeof v);
      return v;
    }
  }
}

template <unsigned S>
bool driverHas(const ZorvelContext& ctx) {
  return ctx.dispatcher.driver.slots[S] != nullptr;
}

// The application's first `count` indices: from client memory, or read back
// from the bound element buffer where the driver can (an ES 2.0 driver
// cannot). False when they cannot be read.
bool readIndices(ZorvelContext& ctx, GLuint elementBuffer, GLsizei count, GLenum type, const void* indices,
                 std::vector<GLuint>& out) {
  const std::size_t size = helper::size::drawIndex(type), n = std::size_t(count);
  std::vector<unsigned char> bytes;
  const unsigned char* from = static_cast<const unsigned char*>(indices);
  if (elementBuffer) {
    if (ctx.isES2() || !driverHas<Slot::glGetBufferSubData>(ctx)) return false;
    bytes.resize(n * size);
    throughEmulation<Slot::glGetBufferSubData>(&ctx)(GL_ELEMENT_ARRAY_BUFFER,
                                                      GLintptr(reinterpret_cast<std::uintptr_t>(indices)),
                                                      GLsizeiptr(bytes.size()), bytes.data());
    from = bytes.data();
  }
  if (!from) return false;
  out.resize(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = indexAt(from, type, i);
  return true;
}

// The triangles (or outline lines) of the quads whose corners the
// application's indices name, in the same patterns as quads from arrays.
std::vector<GLuint> quadIndexList(const std::vector<GLuint>& corners, bool strip, bool lines, Split split) {
  const unsigned quads = unsigned(strip ? corners.size() / 2 - 1 : corners.size() / 4);
  std::vector<GLuint> list(std::size_t(quads) * (lines ? 8 : 6));
  if (lines)
    lineIndices(list.data(), strip, 0, quads);
  else
    fillIndices(list.data(), strip, split, 0, quads);
  for (GLuint& corner : list) corner = corners[corner];
  return list;
}

// Draws the list from the own element buffer, in the index type given, and
// binds the application's element buffer again.
template <class Index>
void drawIndexList(ZorvelContext& ctx, GLuint ownBuffer, GLuint application, GLenum primitive,
                   const std::vector<GLuint>& list) {
  const std::vector<Index> indices(list.begin(), list.end());
  bindElementBuffer(ctx, ownBuffer);
  throughEmulation<Slot::glBufferData>(&ctx)(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(Index)),
                                              indices.data(), GL_STREAM_DRAW);
  traceDraw(ZORVEL_HERE, primitive == GL_LINES ? "GL_LINES" : "GL_TRIANGLES", unsigned(indices.size()),
            indexType<Index>());
  throughEmulation<Slot::glDrawElements>(&ctx)(primitive, GLsizei(indices.size()), indexType<Index>(), nullptr);
  bindElementBuffer(ctx, application);
}

void warnBufferIndices(bool& warned, GLenum mode) {
  if (warned) return;
  warned = true;
  if (Logging::enableWarning)
    Logging::Output(Logging::warning, ZORVEL_HERE, "warning ", " | ", nullptr,
                    boost::print::print_string("Zorvel does not support ", Token::toString(mode),
                                               " drawn from indices in a buffer for ES 2.0 - skipping."));
}

void traceValue(const char* file, int line, const char* name, const char* value) {
  if (Logging::enableInternal) trace(file, line, name, value);
}
void traceFlag(const char* file, int line, const char* name, bool value) {
  if (Logging::enableInternal) trace(file, line, name, boost::print::print_string(value));
}

}  // namespace

void Quads::Init(ZorvelContext& ctx) {
  // Created past every emulator, so that only the log sees it.
  ownElementBuffer = 0;
  nextLayer<Slot::glGenBuffers>(&ctx)(1, &ownElementBuffer);
  winding = GL_CCW;
  frontMode = GL_FILL;
  backMode = GL_FILL;
  shadeModel = GL_SMOOTH;
  provokingVertex = GL_LAST_VERTEX_CONVENTION;
  cullFace = GL_BACK;
  quadsFollowConvention = ctx.contextInfo && ctx.contextInfo->quadsFollowProvokingVertex == GL_TRUE;
  culling = false;
  wideIndices = !ctx.isES2() || ctx.contextInfo->gl_oes_element_index_uint;
}

// Deleted past every emulator, as it was made.
void Quads::Cleanup(ZorvelContext& ctx) {
  nextLayer<Slot::glDeleteBuffers>(&ctx)(1, &ownElementBuffer);
  ownElementBuffer = 0;
}

GLenum Quads::drawnMode() const {
  if (culling && cullFace == GL_FRONT_AND_BACK) return GL_NONE;
  // With culling only the visible side counts.
  auto drawsIn = [&](GLenum m) {
    if (culling) return (cullFace == GL_BACK ? frontMode : backMode) == m;
    return frontMode == m || backMode == m;
  };
  for (GLenum m : {GLenum(GL_FILL), GLenum(GL_LINE), GLenum(GL_POINT)})
    if (drawsIn(m)) return m;
  return GL_NONE;
}

bool Quads::zglDrawArrays(ZorvelContext& ctx, GLenum mode, GLint first, GLsizei count) {
  // A polygon is drawn as the fan of its vertices, as immediate mode draws it.
  if (mode == GL_POLYGON) {
    throughEmulation<Slot::glDrawArrays>(&ctx)(GL_TRIANGLE_FAN, first, count);
    return true;
  }
  if (mode != GL_QUADS && mode != GL_QUAD_STRIP) return false;
  if (Logging::enableInternal)
    trace(ZORVEL_HERE, "Zorvel::Emu::Quads::glDrawArrays(",
          boost::print::print_string(Token::toString(mode), ", ", first, ", ", count, ")"));
  // Negative values are errors the driver reports.
  if (count < 0 || first < 0) return false;
  if (count < 4) return true;
  const GLenum drawn = drawnMode();
  if (drawn == GL_NONE) return true;
  const bool fill = drawn == GL_FILL, lines = drawn == GL_LINE, points = drawn == GL_POINT;

  traceValue(ZORVEL_HERE, "Zorvel::Emu::Quads: shadeMode     =", Token::toString(shadeModel));
  traceValue(ZORVEL_HERE, "Zorvel::Emu::Quads: windingMode   =", Token::toString(winding));
  traceValue(ZORVEL_HERE, "Zorvel::Emu::Quads: provokeMode   =", Token::toString(provokingVertex));
  traceFlag(ZORVEL_HERE, "Zorvel::Emu::Quads: convention    =", quadsFollowConvention);
  traceValue(ZORVEL_HERE, "Zorvel::Emu::Quads: frontFaceMode =", Token::toString(frontMode));
  traceValue(ZORVEL_HERE, "Zorvel::Emu::Quads: backFaceMode  =", Token::toString(backMode));
  traceFlag(ZORVEL_HERE, "Zorvel::Emu::Quads: cullingFaces  =", culling);
  traceValue(ZORVEL_HERE, "Zorvel::Emu::Quads: cullFace      =", Token::toString(cullFace));
  traceFlag(ZORVEL_HERE, "Zorvel::Emu::Quads: drawQuads     =", fill);
  traceFlag(ZORVEL_HERE, "Zorvel::Emu::Quads: drawLines     =", lines);
  traceFlag(ZORVEL_HERE, "Zorvel::Emu::Quads: drawPoints    =", points);

  const bool strip = mode == GL_QUAD_STRIP;
  const Draw d{ctx, *this, strip, GLuint(first), strip ? count & ~1 : count & ~3};
  if (fill)
    drawInMode(d, GL_FILL, wideIndices ? &drawFilled<GLuint> : &drawFilled<GLushort>);
  else if (lines)
    drawInMode(d, GL_LINE, wideIndices ? &drawLines<GLuint> : &drawLines<GLushort>);
  else if (points)
    drawInMode(d, GL_POINT, &drawPoints);
  return true;
}

bool Quads::zglDrawElements(ZorvelContext& ctx, GLenum mode, GLsizei count, GLenum type, const void* indices) {
  if (mode == GL_POLYGON) {
    throughEmulation<Slot::glDrawElements>(&ctx)(GL_TRIANGLE_FAN, count, type, indices);
    return true;
  }
  if (mode != GL_QUADS && mode != GL_QUAD_STRIP) return false;
  if (Logging::enableInternal)
    trace(ZORVEL_HERE, "Zorvel::Emu::Quads::glDrawElements(",
          boost::print::print_string(Token::toString(mode), ", ", count, ", ", Token::toString(type), ")"));
  // A negative count or an index type no draw takes is the driver's error.
  if (count < 0 || !helper::size::drawIndex(type)) return false;
  const bool strip = mode == GL_QUAD_STRIP;
  const GLsizei whole = strip ? count & ~1 : count & ~3;
  if (whole < 4) return true;
  const GLenum drawn = drawnMode();
  if (drawn == GL_NONE) return true;
  if (drawn == GL_POINT) {
    inMode(ctx, *this, GL_POINT,
           [&] { throughEmulation<Slot::glDrawElements>(&ctx)(GL_POINTS, whole, type, indices); });
    return true;
  }

  const GLuint buffer = boundElementBuffer(ctx);
  if (!buffer && !indices) return false;  // nothing to read: the driver's error
  std::vector<GLuint> corners;
  if (!readIndices(ctx, buffer, whole, type, indices, corners)) {
    warnBufferIndices(warnedBufferIndices, mode);
    return true;
  }
  const std::vector<GLuint> list = quadIndexList(corners, strip, drawn == GL_LINE, splitOf(*this));
  GLuint highest = 0;
  for (GLuint index : list) highest = index > highest ? index : highest;
  if (!wideIndices && highest > 0xffff) {
    bool warned = false;
    warnUnaddressable(warned);
    return true;
  }
  const GLenum primitive = drawn == GL_LINE ? GL_LINES : GL_TRIANGLES;
  inMode(ctx, *this, drawn, [&] {
    if (wideIndices)
      drawIndexList<GLuint>(ctx, ownElementBuffer, buffer, primitive, list);
    else
      drawIndexList<GLushort>(ctx, ownElementBuffer, buffer, primitive, list);
  });
  return true;
}

bool Quads::zglDrawRangeElements(ZorvelContext& ctx, GLenum mode, GLuint start, GLuint end, GLsizei count,
                                 GLenum type, const void* indices) {
  if (mode == GL_POLYGON) {
    throughEmulation<Slot::glDrawRangeElements>(&ctx)(GL_TRIANGLE_FAN, start, end, count, type, indices);
    return true;
  }
  // The range only tells which vertices the indices name.
  return zglDrawElements(ctx, mode, count, type, indices);
}

namespace {

bool ownPrimitive(GLenum mode) { return mode == GL_QUADS || mode == GL_QUAD_STRIP || mode == GL_POLYGON; }

// GL refuses a whole multi-draw for one negative count: the draws are made
// one after another, so every count is looked at before the first. A
// negative draw count, then a mode or index type GL refuses, is judged
// before: GL reads no count of such a call, which may hold none. The layer
// leaves those errors itself, since the single draws it would hand the
// driver in their place may be judged in another order (an ES 2.0 driver
// has no quads).
bool anyNegative(const GLsizei* count, GLsizei drawcount) {
  for (GLsizei j = 0; j < drawcount; ++j)
    if (count[j] < 0) return true;
  return false;
}

}  // namespace

bool Quads::zglMultiDrawArrays(ZorvelContext& ctx, GLenum mode, const GLint* first, const GLsizei* count,
                               GLsizei drawcount) {
  if (!ownPrimitive(mode) && driverHas<Slot::glMultiDrawArrays>(ctx)) return false;
  if (drawcount < 0) {
    leaveError(&ctx, GL_INVALID_VALUE);
    return true;
  }
  if (!helper::drawMode(mode)) {
    leaveError(&ctx, GL_INVALID_ENUM);
    return true;
  }
  if (drawcount > 0 && (!first || !count)) return true;
  if (anyNegative(count, drawcount)) {
    leaveError(&ctx, GL_INVALID_VALUE);
    return true;
  }
  for (GLsizei j = 0; j < drawcount; ++j)
    if (!zglDrawArrays(ctx, mode, first[j], count[j]))
      throughEmulation<Slot::glDrawArrays>(&ctx)(mode, first[j], count[j]);
  return true;
}

bool Quads::zglMultiDrawElements(ZorvelContext& ctx, GLenum mode, const GLsizei* count, GLenum type,
                                 const void* const* indices, GLsizei drawcount) {
  if (!ownPrimitive(mode) && driverHas<Slot::glMultiDrawElements>(ctx)) return false;
  if (drawcount < 0) {
    leaveError(&ctx, GL_INVALID_VALUE);
    return true;
  }
  if (!helper::drawMode(mode) || !helper::size::drawIndex(type)) {
    leaveError(&ctx, GL_INVALID_ENUM);
    return true;
  }
  if (drawcount > 0 && (!count || !indices)) return true;
  if (anyNegative(count, drawcount)) {
    leaveError(&ctx, GL_INVALID_VALUE);
    return true;
  }
  for (GLsizei j = 0; j < drawcount; ++j)
    if (!zglDrawElements(ctx, mode, count[j], type, indices[j]))
      throughEmulation<Slot::glDrawElements>(&ctx)(mode, count[j], type, indices[j]);
  return true;
}

void Quads::zglFrontFace(GLenum mode) {
  if (mode == GL_CW || mode == GL_CCW) winding = mode;
}

void Quads::zglPolygonMode(GLenum face, GLenum mode) {
  if (face == GL_FRONT || face == GL_FRONT_AND_BACK) frontMode = mode;
  if (face == GL_BACK || face == GL_FRONT_AND_BACK) backMode = mode;
}

void Quads::zglShadeModel(GLenum mode) {
  if (mode == GL_FLAT || mode == GL_SMOOTH) shadeModel = mode;
}

void Quads::zglProvokingVertex(GLenum mode) {
  if (mode == GL_FIRST_VERTEX_CONVENTION || mode == GL_LAST_VERTEX_CONVENTION) provokingVertex = mode;
}

void Quads::zglCullFace(GLenum face) {
  if (face == GL_FRONT || face == GL_BACK || face == GL_FRONT_AND_BACK) cullFace = face;
}

void Quads::zglEnable(GLenum cap) {
  if (cap != GL_CULL_FACE) return;
  culling = true;
}

void Quads::zglDisable(GLenum cap) {
  if (cap != GL_CULL_FACE) return;
  culling = false;
}

bool Quads::Get(GLenum pname, GLint* data) const {
  if (pname != GL_QUADS_DRAWN_MODE_ZORVEL) return false;
  *data = GLint(drawnMode());
  return true;
}

}  // namespace Emu
}  // namespace Zorvel
