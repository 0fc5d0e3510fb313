/*
 * Replays and prints three small state groups: lines, multisampling and evaluators. Each set sends
 * every enable and parameter it holds through a dispatch table, and each toString lists the same
 * calls in the same order. Multisample differs in that it also needs the driver's capabilities, so
 * its context overload fetches them and passes them on. The groups share no state and can be
 * replayed independently.
 */
#include "state/line_multisample_eval.h"

#include <utility>

#include "core/context.h"
#include "info/context_info.h"
#include "state/enable.h"
#include "state/issue.h"

namespace Zorvel {
namespace State {

// ---- Line -------------------------------------------------------------------------------

Line& Line::swap(Line& other) {
  // Exchanges all fields by value through std::swap, which is called by its qualified name and so
  // does not re-enter this member.
  std::swap(*this, other);
  return *this;
}

const Line& Line::set(DispatchTableGL& table) const {
  table.call<Slot::glLineWidth>()(width);
  setEnable(table, GL_LINE_SMOOTH, smooth);
  setEnable(table, GL_LINE_STIPPLE, stipple);
  // Sent even when stippling is disabled, so that a later enable finds the recorded factor and
  // pattern.
  table.call<Slot::glLineStipple>()(stippleRepeat, stipplePattern);
  return *this;
}

std::string Line::toString(const char* delim) const {
  TextList out;
  callText(out, delim, "glLineWidth(", width);
  enableToString(out, smooth, "GL_LINE_SMOOTH", delim);
  enableToString(out, stipple, "GL_LINE_STIPPLE", delim);
  // The pattern is a bit mask, so it is printed in hexadecimal; the 0x prefix comes from the
  // literal before it.
  callText(out, delim, "glLineStipple(", stippleRepeat, ",0x", boost::print::hex(stipplePattern));
  return out.str();
}

// ---- Multisample ------------------------------------------------------------------------

Multisample& Multisample::swap(Multisample& other) {
  std::swap(*this, other);
  return *this;
}

const Multisample& Multisample::set(ZorvelContext& ctx) const {
  // Dereferences contextInfo without a test, so the context must already have its info when this
  // is called.
  return set(*ctx.contextInfo, ctx.dispatcher.emulation);
}

const Multisample& Multisample::set(const ContextInfo& info, DispatchTableGL& table) const {
  setEnable(table, GL_MULTISAMPLE, multisample);
  setEnable(table, GL_SAMPLE_ALPHA_TO_COVERAGE, sampleAlphaToCoverage);
  setEnable(table, GL_SAMPLE_ALPHA_TO_ONE, sampleAlphaToOne);
  setEnable(table, GL_SAMPLE_COVERAGE, sampleCoverage);
  table.call<Slot::glSampleCoverage>()(sampleCoverageValue, sampleCoverageInvert);
  // GL_SAMPLE_SHADING is an unknown enum to a driver without the feature, and enabling or
  // disabling it there would raise a GL error.
  if (hasSampleShading(info)) setEnable(table, GL_SAMPLE_SHADING, sampleShading);
  table.call<Slot::glMinSampleShading>()(minSampleShadingValue);
  return *this;
}

// Has no ContextInfo to consult, so it prints the sample-shading enable in every case, even where
// set would leave it out.
std::string Multisample::toString(const char* delim) const {
  TextList out;
  enableToString(out, multisample, "GL_MULTISAMPLE", delim);
  enableToString(out, sampleAlphaToCoverage, "GL_SAMPLE_ALPHA_TO_COVERAGE", delim);
  enableToString(out, sampleAlphaToOne, "GL_SAMPLE_ALPHA_TO_ONE", delim);
  enableToString(out, sampleCoverage, "GL_SAMPLE_COVERAGE", delim);
  callText(out, delim, "glSampleCoverage(", sampleCoverageValue, ",", sampleCoverageInvert);
  enableToString(out, sampleShading, "GL_SAMPLE_SHADING", delim);
  callText(out, delim, "glMinSampleShading(", minSampleShadingValue);
  return out.str();
}

// ---- Eval -------------------------------------------------------------------------------

Eval& Eval::swap(Eval& other) {
  std::swap(*this, other);
  return *this;
}

const Eval& Eval::set(DispatchTableGL& table) const {
  setEnable(table, GL_AUTO_NORMAL, autoNormal);
  // The nine one-dimensional map enums are consecutive, so the index selects the target: 0 is
  // GL_MAP1_COLOR_4, 2 is GL_MAP1_NORMAL and 8 is GL_MAP1_VERTEX_4. The two-dimensional maps below
  // follow the same layout.
  for (GLuint i = 0; i < array_size(map1); ++i) setEnable(table, GL_MAP1_COLOR_4 + i, map1[i]);
  for (GLuint i = 0; i < array_size(map2); ++i) setEnable(table, GL_MAP2_COLOR_4 + i, map2[i]);
  table.call<Slot::glMapGrid1d>()(map1Segments, map1Domain[0], map1Domain[1]);
  // GL wants the u segments and range first, then those of v, so the two stored arrays are
  // interleaved here.
  table.call<Slot::glMapGrid2d>()(map2Segments[0], map2Domain[0], map2Domain[1], map2Segments[1], map2Domain[2],
                                  map2Domain[3]);
  return *this;
}

std::string Eval::toString(const char* delim) const {
  TextList out;
  enableToString(out, autoNormal, "GL_AUTO_NORMAL", delim);
  for (GLuint i = 0; i < array_size(map1); ++i) enableToString(out, map1[i], name(GL_MAP1_COLOR_4 + i), delim);
  for (GLuint i = 0; i < array_size(map2); ++i) enableToString(out, map2[i], name(GL_MAP2_COLOR_4 + i), delim);
  // The segment counts are cast to unsigned for printing, so a recorded count of -1 would appear
  // as 4294967295.
  callText(out, delim, "glMapGrid1d(", GLuint(map1Segments), ",", map1Domain[0], ",", map1Domain[1]);
  callText(out, delim, "glMapGrid2d(", GLuint(map2Segments[0]), ",", map2Domain[0], ",", map2Domain[1], ",",
           GLuint(map2Segments[1]), ",", map2Domain[2], ",", map2Domain[3]);
  return out.str();
}

}  // namespace State
}  // namespace Zorvel
