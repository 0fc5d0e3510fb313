/*
 * Holds the line, multisample and evaluator state as plain records with the GL defaults in their
 * field initialisers. The zgl and glMapGrid methods only store what the application passed;
 * nothing reaches the driver until set is called with a dispatch table. Values are kept without
 * range checks, so a reader of a record can meet values that GL itself would clamp or refuse.
 */
#pragma once
// The line (GL_LINE_BIT), multisample (GL_MULTISAMPLE_BIT) and evaluator
// (GL_EVAL_BIT) groups.
#include <string>

#include "generated/gl_types.gen.h"

namespace Zorvel {
class ZorvelContext;
struct ContextInfo;
struct DispatchTableGL;

namespace State {

struct Line {
  GLfloat width = 1.0f;
  GLboolean smooth = 0;
  GLboolean stipple = 0;
  GLint stippleRepeat = 1;
  // All sixteen bits set draws a solid line, so enabling stipple with the default pattern changes
  // nothing visible.
  GLushort stipplePattern = 0xFFFF;

  Line& swap(Line& other);
  const Line& set(DispatchTableGL& table) const;
  std::string toString(const char* delim) const;

  void zglLineWidth(GLfloat w) { width = w; }
  // The factor is stored as given, while GL clamps it to 1 to 256 when it receives the call. A
  // factor of 0 is therefore kept and printed as 0.
  void zglLineStipple(GLint factor, GLushort pattern) {
    stippleRepeat = factor;
    stipplePattern = pattern;
  }
};

struct Multisample {
  // The only enable in this record that starts on, as in GL.
  GLboolean multisample = 1;
  GLboolean sampleAlphaToCoverage = 0;
  GLboolean sampleAlphaToOne = 0;
  GLboolean sampleCoverage = 0;
  GLfloat sampleCoverageValue = 1.0f;
  GLboolean sampleCoverageInvert = 0;
  GLboolean sampleShading = 0;
  GLfloat minSampleShadingValue = 0.0f;

  Multisample& swap(Multisample& other);
  // Through the context's emulation table; the sample-shading enable only
  // where the driver has sample shading.
  const Multisample& set(ZorvelContext& ctx) const;
  // The overload for callers that already hold the info and a table; the context form ends up
  // here.
  const Multisample& set(const ContextInfo& info, DispatchTableGL& table) const;
  std::string toString(const char* delim) const;

  void zglSampleCoverage(GLfloat value, GLboolean invert) {
    sampleCoverageValue = value;
    sampleCoverageInvert = invert;
  }
  void zglMinSampleShading(GLfloat value) { minSampleShadingValue = value; }
};

struct Eval {
  GLboolean autoNormal = 0;
  GLboolean map1[9] = {};  // GL_MAP1_COLOR_4 + i
  GLboolean map2[9] = {};  // GL_MAP2_COLOR_4 + i
  GLdouble map1Domain[2] = {0.0, 1.0};
  // Ordered u1, u2, v1, v2: the first pair belongs to map2Segments[0] and the second to
  // map2Segments[1].
  GLdouble map2Domain[4] = {0.0, 1.0, 0.0, 1.0};
  GLint map1Segments = 1;
  GLint map2Segments[2] = {1, 1};

  Eval& swap(Eval& other);
  const Eval& set(DispatchTableGL& table) const;
  std::string toString(const char* delim) const;

  // Float and double callers share this template. The domain is widened to double, which loses
  // nothing and lets set use one entry point, glMapGrid1d.
  template <class T>
  void glMapGrid1(GLint un, T u1, T u2) {
    map1Segments = un;
    map1Domain[0] = static_cast<GLdouble>(u1);
    map1Domain[1] = static_cast<GLdouble>(u2);
  }
  // Parameters arrive in GL order, with each count before its range, and are regrouped into one
  // array of counts and one of ranges.
  template <class T>
  void glMapGrid2(GLint un, T u1, T u2, GLint vn, T v1, T v2) {
    map2Segments[0] = un;
    map2Segments[1] = vn;
    map2Domain[0] = static_cast<GLdouble>(u1);
    map2Domain[1] = static_cast<GLdouble>(u2);
    map2Domain[2] = static_cast<GLdouble>(v1);
    map2Domain[3] = static_cast<GLdouble>(v2);
  }
};

}  // namespace State
}  // namespace Zorvel
