// The README's list of what a pop does not restore, held to what a push, a
// change, a pop and a query show through Zorvel on Mesa's strict ES 2.0
// driver: for every state group an attribute push saves, the list names it
// exactly when the queries after the pop do not answer the pushed values
// again (or never answered the change).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

using Answer = std::vector<double>;

// One answer of each query form a probe asks; -7 where a query writes nothing.
Answer floats(GLenum pname, unsigned n) {
  std::vector<GLfloat> v(16, -7.0f);
  zglGetFloatv(pname, v.data());
  return Answer(v.begin(), v.begin() + n);
}
Answer integers(GLenum pname, unsigned n = 1) {
  std::vector<GLint> v(16, -7);
  zglGetIntegerv(pname, v.data());
  return Answer(v.begin(), v.begin() + n);
}
// An enable, as glIsEnabled answers it and as glGetBooleanv does.
Answer isEnabled(GLenum cap) { return {double(zglIsEnabled(cap))}; }
Answer enabled(GLenum cap) {
  GLboolean b = 7;
  zglGetBooleanv(cap, &b);
  return {double(b)};
}

// Two client arrays, and where an attribute's pointer points among them.
const GLint kArrays[2][8] = {};
Answer attributePointer(GLuint index) {
  void* pointer = reinterpret_cast<void*>(1);
  zglGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
  const char* at = static_cast<const char*>(pointer);
  const char* first = reinterpret_cast<const char*>(kArrays);
  return {at >= first && at < first + sizeof kArrays ? double(at - first) : -7.0};
}

// A state group a push saves. The README lists it by its phrase when the
// probe shows that it does not come back; the groups that do come back
// (line and polygon stipple, logic op, the draw buffer, point parameters,
// the list base, colour tables, viewports other than 0) keep the phrase
// that would list them.
struct Probe {
  const char* phrase;
  GLbitfield mask;
  bool client;
  // Sets the state to one of two sets of values (0 before the push, 1 between
  // the push and the pop), and asks for it.
  void (*set)(int which);
  std::vector<Answer> (*ask)();
};

const GLubyte* stipple(int which) {
  static GLubyte masks[2][128];
  for (int i = 0; i < 128; ++i) masks[0][i] = GLubyte(i), masks[1][i] = GLubyte(255 - i);
  return masks[which];
}

const Probe kProbes[] = {
    {"the accumulation clear value", GL_ACCUM_BUFFER_BIT, false,
     [](int w) { zglClearAccum(0.25f * float(w + 1), 0.5f, 0.75f, 1.0f); },
     [] { return std::vector<Answer>{floats(GL_ACCUM_CLEAR_VALUE, 4)}; }},
    {"pixel transfer and zoom", GL_PIXEL_MODE_BIT, false,
     [](int w) {
       zglPixelTransferf(GL_RED_SCALE, 2.0f + float(w));
       zglPixelZoom(1.0f + float(w), 2.0f);
     },
     [] { return std::vector<Answer>{floats(GL_RED_SCALE, 1), floats(GL_ZOOM_X, 1)}; }},
    {"colour tables and convolution", GL_PIXEL_MODE_BIT, false,
     [](int w) {
       const GLfloat scale[4] = {0.5f + float(w), 1, 1, 1};
       zglColorTableParameterfv(GL_COLOR_TABLE, GL_COLOR_TABLE_SCALE, scale);
       zglConvolutionParameteri(GL_CONVOLUTION_2D, GL_CONVOLUTION_BORDER_MODE, w ? GL_CONSTANT_BORDER : GL_REDUCE);
     },
     [] {
       std::vector<GLfloat> scale(4, -7.0f);
       zglGetColorTableParameterfv(GL_COLOR_TABLE, GL_COLOR_TABLE_SCALE, scale.data());
       GLint mode = -7;
       zglGetConvolutionParameteriv(GL_CONVOLUTION_2D, GL_CONVOLUTION_BORDER_MODE, &mode);
       return std::vector<Answer>{Answer(scale.begin(), scale.end()), Answer{double(mode)}};
     }},
    {"evaluators", GL_EVAL_BIT, false, [](int w) { zglMapGrid1f(4 + w, 0.0f, 1.0f); },
     [] { return std::vector<Answer>{integers(GL_MAP1_GRID_SEGMENTS)}; }},
    {"line stipple", GL_LINE_BIT | GL_ENABLE_BIT, false,
     [](int w) {
       zglLineStipple(2 + w, GLushort(w ? 0x0F0F : 0xF0F0));
       if (w)
         zglDisable(GL_LINE_STIPPLE);
       else
         zglEnable(GL_LINE_STIPPLE);
     },
     [] {
       return std::vector<Answer>{integers(GL_LINE_STIPPLE_PATTERN), integers(GL_LINE_STIPPLE_REPEAT),
                                  isEnabled(GL_LINE_STIPPLE), enabled(GL_LINE_STIPPLE)};
     }},
    {"polygon stipple", GL_POLYGON_STIPPLE_BIT, false, [](int w) { zglPolygonStipple(stipple(w)); },
     [] {
       std::vector<GLubyte> mask(128, 7);
       zglGetPolygonStipple(mask.data());
       return std::vector<Answer>{Answer(mask.begin(), mask.end())};
     }},
    {"colour-index state", GL_COLOR_BUFFER_BIT, false,
     [](int w) {
       zglClearIndex(3.0f + float(w));
       zglIndexMask(GLuint(5 + w));
     },
     [] { return std::vector<Answer>{integers(GL_INDEX_CLEAR_VALUE), integers(GL_INDEX_WRITEMASK)}; }},
    {"logic op", GL_COLOR_BUFFER_BIT, false,
     [](int w) {
       zglLogicOp(w ? GL_XOR : GL_AND);
       if (w)
         zglEnable(GL_COLOR_LOGIC_OP);
       else
         zglDisable(GL_COLOR_LOGIC_OP);
     },
     [] {
       return std::vector<Answer>{integers(GL_LOGIC_OP_MODE), isEnabled(GL_COLOR_LOGIC_OP), enabled(GL_COLOR_LOGIC_OP)};
     }},
    {"colour clamping", GL_COLOR_BUFFER_BIT | GL_LIGHTING_BIT | GL_ENABLE_BIT, false,
     [](int w) {
       zglClampColor(GL_CLAMP_VERTEX_COLOR, w ? GL_FALSE : GL_TRUE);
       zglClampColor(GL_CLAMP_FRAGMENT_COLOR, w ? GL_TRUE : GL_FALSE);
     },
     [] { return std::vector<Answer>{integers(GL_CLAMP_VERTEX_COLOR), integers(GL_CLAMP_FRAGMENT_COLOR)}; }},
    {"the read buffer", GL_PIXEL_MODE_BIT, false, [](int w) { zglReadBuffer(w ? GL_FRONT : GL_BACK); },
     [] { return std::vector<Answer>{integers(GL_READ_BUFFER)}; }},
    {"the draw buffer", GL_COLOR_BUFFER_BIT, false, [](int w) { zglDrawBuffer(w ? GL_FRONT : GL_BACK); },
     [] { return std::vector<Answer>{integers(GL_DRAW_BUFFER)}; }},
    {"point parameters", GL_POINT_BIT, false,
     [](int w) {
       zglPointParameterf(GL_POINT_SIZE_MIN, 1.0f + float(w));
       zglPointParameterf(GL_POINT_SIZE_MAX, 8.0f + float(w));
       zglPointParameterf(GL_POINT_FADE_THRESHOLD_SIZE, 2.0f + float(w));
       const GLfloat attenuation[3] = {1.0f, 0.5f + float(w), 0.25f};
       zglPointParameterfv(GL_POINT_DISTANCE_ATTENUATION, attenuation);
       zglPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, w ? GL_UPPER_LEFT : GL_LOWER_LEFT);
     },
     [] {
       return std::vector<Answer>{floats(GL_POINT_SIZE_MIN, 1), floats(GL_POINT_SIZE_MAX, 1),
                                  floats(GL_POINT_FADE_THRESHOLD_SIZE, 1), floats(GL_POINT_DISTANCE_ATTENUATION, 3),
                                  integers(GL_POINT_SPRITE_COORD_ORIGIN)};
     }},
    {"sample shading", GL_MULTISAMPLE_BIT, false, [](int w) { zglMinSampleShading(0.25f + 0.5f * float(w)); },
     [] { return std::vector<Answer>{floats(GL_MIN_SAMPLE_SHADING_VALUE, 1)}; }},
    {"the display-list base", GL_LIST_BIT, false, [](int w) { zglListBase(GLuint(3 + w)); },
     [] { return std::vector<Answer>{integers(GL_LIST_BASE)}; }},
    {"draw buffers other than 0", GL_COLOR_BUFFER_BIT, false,
     [](int w) {
       const GLenum buffers[2] = {GL_COLOR_ATTACHMENT0, GLenum(w ? GL_NONE : GL_COLOR_ATTACHMENT1)};
       zglDrawBuffers(2, buffers);
     },
     [] { return std::vector<Answer>{integers(GL_DRAW_BUFFER1)}; }},
    {"viewports other than 0", GL_VIEWPORT_BIT, false,
     [](int w) { zglViewportIndexedf(1, 1.0f + float(w), 2.0f, 3.0f, 4.0f); },
     [] {
       std::vector<GLfloat> v(4, -7.0f);
       zglGetFloati_v(GL_VIEWPORT, 1, v.data());
       return std::vector<Answer>{Answer(v.begin(), v.end())};
     }},
    {"the other pixel-store parameters", GL_CLIENT_PIXEL_STORE_BIT, true,
     [](int w) {
       zglPixelStorei(GL_UNPACK_SWAP_BYTES, w);
       zglPixelStorei(GL_UNPACK_LSB_FIRST, w);
       zglPixelStorei(GL_UNPACK_IMAGE_HEIGHT, 4 + w);
     },
     [] {
       return std::vector<Answer>{integers(GL_UNPACK_SWAP_BYTES), integers(GL_UNPACK_LSB_FIRST),
                                  integers(GL_UNPACK_IMAGE_HEIGHT)};
     }},
    {"instance divisors", GL_CLIENT_VERTEX_ARRAY_BIT, true, [](int w) { zglVertexAttribDivisor(1, GLuint(2 + w)); },
     [] {
       GLint divisor = -7;
       zglGetVertexAttribiv(1, GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &divisor);
       return std::vector<Answer>{Answer{double(divisor)}};
     }},
    {"primitive restart", GL_ENABLE_BIT | GL_CLIENT_VERTEX_ARRAY_BIT, true,
     [](int w) {
       zglPrimitiveRestartIndex(GLuint(7 + w));
       if (w)
         zglDisable(GL_PRIMITIVE_RESTART);
       else
         zglEnable(GL_PRIMITIVE_RESTART);
     },
     [] {
       return std::vector<Answer>{integers(GL_PRIMITIVE_RESTART_INDEX), isEnabled(GL_PRIMITIVE_RESTART),
                                  enabled(GL_PRIMITIVE_RESTART)};
     }},
    {"attributes of integer formats", GL_CLIENT_VERTEX_ARRAY_BIT, true,
     [](int w) { zglVertexAttribIPointer(1, 2, GL_INT, 0, kArrays[w]); },
     [] { return std::vector<Answer>{attributePointer(1)}; }},
    {"attributes of double formats", GL_CLIENT_VERTEX_ARRAY_BIT, true,
     [](int w) { zglVertexAttribLPointer(1, 2, GL_DOUBLE, 0, kArrays[w]); },
     [] { return std::vector<Answer>{attributePointer(1)}; }},
    {"attributes that read another attribute's binding point", GL_CLIENT_VERTEX_ARRAY_BIT, true,
     [](int w) {
       zglVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 0, kArrays[w]);
       zglVertexAttribBinding(1, 2);
     },
     [] {
       GLint binding = -7;
       zglGetVertexAttribiv(1, GL_VERTEX_ATTRIB_BINDING, &binding);
       return std::vector<Answer>{attributePointer(1), Answer{double(binding)}, attributePointer(2)};
     }},
    {"the current values", GL_CURRENT_BIT, false, [](int w) { zglColor4f(0.5f, 0.25f * float(w + 1), 0.0f, 1.0f); },
     [] { return std::vector<Answer>{floats(GL_CURRENT_COLOR, 4)}; }},
    {"the texture state", GL_TEXTURE_BIT, false,
     [](int w) {
       static GLuint names[2] = {};
       if (w == 0) zglGenTextures(2, names);
       zglBindTexture(GL_TEXTURE_2D, names[w]);
     },
     [] { return std::vector<Answer>{integers(GL_TEXTURE_BINDING_2D)}; }},
};

// What a probe shows: whether every query answered the change and, after
// the pop, the pushed values again.
struct Shown {
  bool restored = true;
  std::string detail;
};

std::string text(const Answer& a) {
  std::ostringstream out;
  for (double v : a) out << v << " ";
  return out.str();
}

Shown tryProbe(const Probe& p) {
  p.set(0);
  const std::vector<Answer> pushed = p.ask();
  if (p.client)
    zglPushClientAttrib(p.mask);
  else
    zglPushAttrib(p.mask);
  p.set(1);
  const std::vector<Answer> changed = p.ask();
  if (p.client)
    zglPopClientAttrib();
  else
    zglPopAttrib();
  const std::vector<Answer> popped = p.ask();
  Shown shown;
  for (std::size_t q = 0; q < pushed.size(); ++q) {
    shown.detail += "[" + text(pushed[q]) + "| " + text(changed[q]) + "| " + text(popped[q]) + "] ";
    if (changed[q] == pushed[q] || popped[q] != pushed[q]) shown.restored = false;
  }
  return shown;
}

// The items of the README's "What a pop does not restore": the bullet's
// text after its colon, without remarks in parentheses (the link among
// them), split at its commas and at the "and" before its last item.
std::set<std::string> readmeItems() {
  std::ifstream file(ZORVEL_README);
  std::string line, bullet;
  while (std::getline(file, line)) {
    if (bullet.empty()) {
      if (line.rfind("- **What a pop does not restore**", 0) == 0) bullet = line;
      continue;
    }
    if (line.rfind("- ", 0) == 0 || line.empty()) break;
    bullet += " " + line.substr(line.find_first_not_of(' '));
  }
  std::string plain;
  int depth = 0;
  for (char c : bullet) {
    if (c == '(') ++depth;
    if (depth == 0) plain += c;
    if (c == ')') --depth;
  }
  plain = plain.substr(plain.find(':') + 1);
  plain = plain.substr(0, plain.find_last_not_of(" .") + 1);
  std::vector<std::string> parts;
  std::istringstream commas(plain);
  std::string part;
  while (std::getline(commas, part, ',')) {
    const std::size_t first = part.find_first_not_of(' ');
    if (first != std::string::npos) parts.push_back(part.substr(first, part.find_last_not_of(' ') + 1 - first));
  }
  if (parts.empty()) return {};
  const std::string last = parts.back();
  const std::size_t joined = last.find(" and ");
  if (joined != std::string::npos) {
    parts.back() = last.substr(0, joined);
    parts.push_back(last.substr(joined + 5));
  }
  return std::set<std::string>(parts.begin(), parts.end());
}

TEST(ReadmePopLimitsOnMesa, TheListNamesExactlyWhatAPopDoesNotBringBack) {
  std::set<std::string> notRestored;
  std::string details;
  ASSERT_TRUE(inZorvelContext(8, [&](const SceneGL&) {
    for (const Probe& p : kProbes) {
      const Shown shown = tryProbe(p);
      details += std::string(p.phrase) + (shown.restored ? ": restored " : ": not restored ") + shown.detail + "\n";
      if (!shown.restored) notRestored.insert(p.phrase);
      // The calls the driver lacks leave errors of their own; none may
      // reach the next probe.
      while (zglGetError() != GL_NO_ERROR) continue;
    }
  })) << "no EGL ES 2.0 context";
  EXPECT_EQ(readmeItems(), notRestored) << details;
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
