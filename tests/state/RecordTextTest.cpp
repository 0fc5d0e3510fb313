// The text of every record, as the attribute stacks' internal log lines show
// it: each record at its defaults and once changed through its setters,
// against golden texts kept in golden/<record>.<default|changed>.txt.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "state/client.h"
#include "state/records.h"

namespace Zorvel {
namespace {

using namespace State;
using namespace ClientState;

// A file that can't be opened yields an empty string and no error: inserting its buffer writes
// nothing and str() returns "". The parameterised test relies on that to report a missing golden
// text. The name goes between the directory and ".txt", so "Depth.default" reads
// Depth.default.txt.
std::string golden(const std::string& name) {
  std::ifstream in(std::string(ZORVEL_STATE_GOLDEN) + "/" + name + ".txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string changedEnable() {
  Enable e;
  e.blend[2] = 1;
  // GL starts with dithering on, so the change here is to switch it off; setting 1 would leave the
  // default text as it was.
  e.dither = 0;
  e.light[3] = 1;
  e.map2Vertex4 = 1;
  e.scissorTest[15] = 1;
  e.texture2D[1] = 1;
  e.textureGenQ[3] = 1;
  e.clampFragmentColor = GL_FALSE;  // named as the enum name of 0
  return e.toString("\n");
}

// Uses the setters for all but the enable flag, which is a plain field. 0.25 is exact in binary,
// so its text doesn't depend on how a rounding error is printed.
std::string changedDepth() {
  Depth d;
  d.enable = 1;
  d.zglDepthFunc(GL_GEQUAL);
  d.zglClearDepth<float>(0.25f);
  d.zglDepthMask(GL_FALSE);
  return d.toString("\n");
}

std::string changedStencil() {
  Stencil s;
  s.enable = 1;
  s.zglClearStencil(-2);
  // The reference value is signed in GL, as the clear value above is, so both are given negative
  // numbers; printed as unsigned they would become values above four billion.
  s.zglStencilFunc(GL_EQUAL, -3, 0xFF);
  // From here the changes go to the back face alone, so the two faces differ and the text can't
  // describe them with one shared mask or operation.
  s.zglStencilMaskSeparate(GL_BACK, 0x0F);
  s.zglStencilOpSeparate(GL_BACK, GL_ZERO, GL_INCR, GL_DECR);
  s.zglStencilOpSeparate(GL_LEFT, GL_INVERT, GL_INVERT, GL_INVERT);  // selects no face
  return s.toString("\n");
}

std::string changedPolygon() {
  Polygon p;
  p.cullEnable = 1;
  p.zglCullFace(GL_FRONT_AND_BACK);
  p.zglFrontFace(GL_CW);
  // One face gets GL_LINE while the other keeps its default, so the record has to hold a mode per
  // face.
  p.zglPolygonMode(GL_FRONT, GL_LINE);
  p.offsetFill = 1;
  p.zglPolygonOffset(1.5f, -2.0f);
  return p.toString("\n");
}

std::string changedTransform() {
  Transform t;
  const GLdouble plane[4] = {1, -0.5, 0, 2};
  t.zglClipPlane(GL_CLIP_PLANE0 + 3, plane);
  t.zglClipPlane(GL_CLIP_PLANE0 + 8, plane);
  // The equation is addressed by enum and the flag by array index; both mean plane 3 and must be
  // changed together.
  t.clipPlane[3].enabled = 1;
  t.zglMatrixMode(GL_PROJECTION);
  t.normalize = 1;
  t.depthClamp = 1;
  return t.toString("\n");
}

std::string changedHint() {
  Hint h;
  h.zglHint(GL_FOG_HINT, GL_NICEST);
  h.zglHint(GL_GENERATE_MIPMAP_HINT, GL_FASTEST);
  h.zglHint(GL_TEXTURE_2D, GL_NICEST);  // no hint target
  return h.toString("\n");
}

std::string changedList() {
  List l;
  // Above the signed 32-bit maximum of 2147483647: a base that passed through a signed int would
  // print as -294967296.
  l.zglListBase(4000000000u);
  return l.toString("\n");
}

std::string changedAccum() {
  AccumBuffer a;
  // 2 and -3 lie outside the -1 to 1 range to which GL clamps accumulation clear values, so the
  // golden text also pins down how the record treats such input.
  a.zglClearAccum(2, -3, 0.5f, 1);
  return a.toString("\n");
}

std::string changedScissor() {
  Scissor s;
  s.scissorTest[0] = 1;
  // The box goes to index 3 while the test is enabled on index 0, which keeps the two kinds of
  // indexed state apart. The left edge is negative, which GL allows.
  s.zglScissorIndexed(3, -1, 2, 30, 40);
  return s.toString("\n");
}

std::string changedViewport() {
  Viewport v;
  v.zglViewport(0, 0, 640, 480);
  const GLclampd ranges[4] = {0.25, 0.75, 0.5, 1};
  // Two near/far pairs starting at viewport 14: 14 gets 0.25 to 0.75 and 15 gets 0.5 to 1. The
  // end, 14 + 2 = 16, just fits.
  v.zglDepthRangeArrayv(14, 2, ranges);
  // Past the 16 viewports: GL refuses the whole range, so nothing is recorded.
  const GLclampd refused[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  // 14 + 4 = 18 is past the end. Viewports 14 and 15 were set just above, so a setter that wrote
  // the part that fits would overwrite them and change the text.
  v.zglDepthRangeArrayv(14, 4, refused);
  return v.toString("\n");
}

std::string changedLine() {
  Line l;
  l.zglLineWidth(2.5f);
  l.smooth = 1;
  l.zglLineStipple(3, 0x00F0);
  return l.toString("\n");
}

std::string changedMultisample() {
  Multisample m;
  // Multisampling is on by default in GL, so 0 is the value that differs.
  m.multisample = 0;
  m.sampleAlphaToCoverage = 1;
  m.sampleCoverage = 1;
  m.zglSampleCoverage(0.5f, GL_TRUE);
  m.sampleShading = 1;
  m.zglMinSampleShading(0.25f);
  return m.toString("\n");
}

std::string changedEval() {
  Eval e;
  e.autoNormal = 1;
  // Map flags are indexed by the target's distance from the first one, the COLOR_4 map:
  // GL_MAP1_NORMAL is 0x0D92 and GL_MAP1_COLOR_4 is 0x0D90, which gives 2. In the same way
  // GL_MAP2_VERTEX_3 gives 0x0DB7 - 0x0DB0 = 7.
  e.map1[2] = 1;  // GL_MAP1_NORMAL
  e.map2[7] = 1;  // GL_MAP2_VERTEX_3
  e.glMapGrid1<double>(8, 0.5, 2);
  e.glMapGrid2<float>(4, 0.25f, 0.75f, 2, 0.0f, 1.0f);
  return e.toString("\n");
}

std::string changedFog() {
  Fog f;
  const GLfloat colour[4] = {0.5f, 0.25f, 1, 1};
  f.glFogv<GLfloat>(GL_FOG_COLOR, colour);
  // Start arrives as a float and end as an integer, and the mode is an enum passed as an integer,
  // so the templated setter is exercised with mixed argument types on one record.
  f.glFog<GLfloat>(GL_FOG_START, 2);
  f.glFog<GLint>(GL_FOG_END, 10);
  f.glFog<GLint>(GL_FOG_MODE, GL_LINEAR);
  f.fog = 1;
  return f.toString("\n");
}

std::string changedPoint() {
  Point p;
  p.zglPointSize(4);
  p.pointSprite = 1;
  p.glPointParameter<GLint>(GL_POINT_SIZE_MIN, 2);
  const GLfloat attenuation[3] = {1, 0.5f, 0.25f};
  p.glPointParameterv<GLfloat>(GL_POINT_DISTANCE_ATTENUATION, attenuation);
  // The enum travels as a float. Its value, 36001, is well below 2^24, so the conversion is exact
  // and the enum can be recovered.
  p.glPointParameter<GLfloat>(GL_POINT_SPRITE_COORD_ORIGIN, GLfloat(GL_LOWER_LEFT));
  p.glMultiTexEnv<GLint>(GL_TEXTURE2, GL_POINT_SPRITE, GL_COORD_REPLACE, 1);
  p.glMultiTexEnv<GLint>(GL_TEXTURE4, GL_POINT_SPRITE, GL_COORD_REPLACE, 1);  // beyond the four units
  return p.toString("\n");
}

std::string changedStipple() {
  PolygonStipple s;
  GLubyte pattern[128];
  // 37 is odd, so the products stay distinct modulo 256 and no two of the 128 bytes are equal: 0,
  // 37, 74, up to 222, then 259 wraps to 3. A repeated or misplaced byte can't pass for its
  // neighbour.
  for (int i = 0; i < 128; ++i) pattern[i] = GLubyte((i * 37) & 0xFF);
  s.zglPolygonStipple(pattern);
  return s.toString("\n");
}

std::string changedColorBuffer() {
  ColorBuffer c;
  c.alphaTest = 1;
  c.zglAlphaFunc(GL_GREATER, 0.5f);
  // Enable, blend function, blend equation and colour mask each go to a different buffer (0, 2, 5
  // and 1), so a mix-up of indices between them alters the text.
  c.blend[0] = 1;
  c.zglBlendFuncSeparatei(2, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);
  c.zglBlendEquationSeparatei(5, GL_MAX, GL_MIN);
  c.zglBlendFunci(8, GL_DST_COLOR, GL_DST_COLOR);  // beyond the eight buffers
  c.zglBlendColor(0.1f, 0.2f, 0.3f, 0.4f);
  c.zglIndexMask(0xFF);
  c.zglColorMaski(1, 1, 0, 1, 0);
  c.zglClearColor(0.1f, 0.15f, 0.2f, 1);
  c.zglClearIndex(3);
  c.zglDrawBuffer(GL_BACK);
  c.valid = true;
  return c.toString("\n");
}

std::string changedPixelMode() {
  PixelMode p;
  p.zglReadBuffer(GL_BACK);
  p.valid = true;
  p.glPixelTransfer<GLint>(GL_MAP_COLOR, 5);
  // A fraction given to an integer parameter: rounding makes it 3 and truncation 2, so the golden
  // text fixes which conversion applies.
  p.glPixelTransfer<GLfloat>(GL_INDEX_SHIFT, 2.7f);
  p.glPixelTransfer<GLint>(GL_INDEX_OFFSET, -4);
  p.glPixelTransfer<GLfloat>(GL_GREEN_BIAS, 0.5f);
  p.glPixelTransfer<GLfloat>(GL_DEPTH_SCALE, 7);  // not part of the group
  const GLfloat bias[4] = {0.1f, 0.2f, 0.3f, 0.4f};
  p.glColorTableParameterv<GLfloat>(GL_POST_CONVOLUTION_COLOR_TABLE, GL_COLOR_TABLE_BIAS, bias);
  // The target is a texture proxy, not one of GL's colour tables, and it carries the same bias as
  // the valid call above.
  p.glColorTableParameterv<GLfloat>(GL_PROXY_TEXTURE_1D, GL_COLOR_TABLE_BIAS, bias);
  p.glConvolutionParameter<GLint>(GL_CONVOLUTION_2D, GL_CONVOLUTION_BORDER_MODE, GL_CONSTANT_BORDER);
  const GLint scale[4] = {2, 2, 2, 2};
  p.glConvolutionParameterv<GLint>(GL_SEPARABLE_2D, GL_CONVOLUTION_FILTER_SCALE, scale);
  p.glPixelTransfer<GLfloat>(GL_POST_COLOR_MATRIX_ALPHA_SCALE, 0.75f);
  p.histogram = 1;
  p.zglPixelZoom(2, -1);
  return p.toString("\n");
}

std::string changedLighting() {
  Lighting l;
  l.zglShadeModel(GL_FLAT);
  l.lighting = 1;
  l.zglColorMaterial(GL_FRONT, GL_DIFFUSE);
  const GLfloat grey[4] = {0.5f, 0.5f, 0.5f, 1}, emission[4] = {0.1f, 0, 0.2f, 1}, black[4] = {0, 0, 0, 1};
  // One call sets two material properties of the front face; the back face is changed separately
  // below, in shininess and emission.
  l.glMaterialv<GLfloat>(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, grey);
  l.glMaterial<GLfloat>(GL_BACK, GL_SHININESS, 12.5f);
  l.glMaterialv<GLfloat>(GL_BACK, GL_EMISSION, emission);
  l.glLightModelv<GLfloat>(GL_LIGHT_MODEL_AMBIENT, black);
  l.glLightModel<GLint>(GL_LIGHT_MODEL_TWO_SIDE, 1);
  l.glLightModel<GLint>(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
  l.lights[2].enabled = 1;
  const GLfloat position[4] = {1, 2, 3, 1}, direction[3] = {0.2f, 0.1f, -1};
  l.glLightv<GLfloat>(GL_LIGHT2, GL_POSITION, position);
  l.glLight<GLfloat>(GL_LIGHT2, GL_LINEAR_ATTENUATION, 0.4f);
  l.glLight<GLint>(GL_LIGHT2, GL_SPOT_CUTOFF, 35);
  l.glLightv<GLfloat>(GL_LIGHT2, GL_SPOT_DIRECTION, direction);
  l.glLightv<GLfloat>(GL_LIGHT0 + 8, GL_POSITION, position);  // no such light
  return l.toString("\n");
}

std::string changedPixelStore() {
  PixelStore p;
  p.glPixelStore<GLfloat>(GL_UNPACK_SWAP_BYTES, 0.5f);
  p.glPixelStore<GLfloat>(GL_PACK_LSB_FIRST, 0.4f);  // rounds to 0: false
  // 2.9 here and -2.9 below tell rounding (3 and -3) from truncation (2 and -2), on both sides of
  // zero.
  p.glPixelStore<GLfloat>(GL_UNPACK_ROW_LENGTH, 2.9f);
  p.glPixelStore<GLint>(GL_PACK_ALIGNMENT, 1);
  p.glPixelStore<GLfloat>(GL_PACK_SKIP_ROWS, -2.9f);
  p.glPixelStore<GLint>(GL_UNPACK_COMPRESSED_BLOCK_WIDTH, 9);  // not a pixel-store parameter here
  p.zglBindBuffer(GL_PIXEL_UNPACK_BUFFER, 7);
  // The array buffer binding is vertex state in GL, not pixel-store state; the unpack buffer above
  // is the one that belongs to this group.
  p.zglBindBuffer(GL_ARRAY_BUFFER, 5);
  return p.toString("\n");
}

// The order of calls matters, because in GL a pointer call captures the array buffer bound at that
// moment. The texture coordinates are set before buffer 9 is bound, so 0x7f00 is a client address;
// the later pointers, 16 and 12, are offsets into buffer 9.
std::string changedVertexArray() {
  VertexArray v;
  // Selects the unit that both the texture coordinate pointer and its enable apply to, so it has
  // to come before them.
  v.zglClientActiveTexture(GL_TEXTURE3);
  v.zglTexCoordPointer(2, GL_SHORT, 8, reinterpret_cast<const void*>(0x7f00));
  v.zglEnableClientState(GL_TEXTURE_COORD_ARRAY);
  v.zglBindBuffer(GL_ARRAY_BUFFER, 9);
  v.zglVertexPointer(3, GL_FLOAT, 24, reinterpret_cast<const void*>(16));
  v.zglEnableClientState(GL_VERTEX_ARRAY);
  v.zglColorPointer(4, GL_UNSIGNED_BYTE, 24, reinterpret_cast<const void*>(12));
  v.zglVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(16));
  v.zglEnableVertexAttribArray(2);
  // A null pointer while buffer 9 is bound means offset 0 in that buffer. Attribute 5 is left
  // disabled, so its pointer is set without an enable, unlike attribute 2.
  v.zglVertexAttribIPointer(5, 2, GL_INT, 0, nullptr);
  v.zglBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 7);
  v.zglEnable(GL_PRIMITIVE_RESTART);
  v.zglPrimitiveRestartIndex(65535);
  return v.toString("\n");
}

// The separate attribute-format model, instancing and primitive restart
// as their own calls set them.
std::string formatsVertexArray() {
  VertexArray v;
  const GLuint buffers[2] = {3, 4};
  const GLintptr offsets[2] = {0, -8};
  const GLsizei strides[2] = {12, 16};
  // Fills bindings 0 and 1 from parallel arrays: binding 0 gets buffer 3, offset 0, stride 12;
  // binding 1 gets buffer 4, offset -8, stride 16.
  v.zglBindVertexBuffers(0, 2, buffers, offsets, strides);
  v.zglBindVertexBuffer(5, 6, 32, 8);
  v.zglVertexBindingDivisor(5, 2);
  v.zglVertexAttribFormat(1, 2, GL_SHORT, GL_TRUE, 4);
  // Links attribute 1 to binding 5, so its data comes from buffer 6 at offset 32 with stride 8 and
  // advances once per two instances. The format call above sets the layout alone.
  v.zglVertexAttribBinding(1, 5);
  v.zglVertexAttribIFormat(2, 3, GL_INT, 0);
  v.zglVertexAttribLFormat(3, 4, GL_DOUBLE, 16);
  // In GL this older call also points attribute 7 at binding 7 and sets the divisor there, so it
  // touches both halves of the model.
  v.zglVertexAttribDivisor(7, 1);
  v.zglEnableVertexArrayEXT(0, GL_COLOR_ARRAY);
  v.zglEnablei(GL_PRIMITIVE_RESTART, 0);
  v.zglEnableIndexedEXT(GL_PRIMITIVE_RESTART_FIXED_INDEX, 0);
  v.zglPrimitiveRestartIndex(7);
  return v.toString("\n");
}

// Needs a default constructor and toString(delimiter) on R. Each instantiation has the signature
// that TextCase::text expects, so its address can go straight into the table.
template <class R>
std::string defaultText() {
  return R().toString("\n");
}

// The name serves as golden file stem and, with the dot replaced, as test name, so it must be
// unique. The function pointer delays building the record until its test runs.
struct TextCase {
  const char* name;
  std::string (*text)();
};

// A new row needs a golden file of the same name, or its test fails before comparing anything.
const TextCase kCases[] = {
    {"Enable.default", &defaultText<Enable>},
    {"Enable.changed", &changedEnable},
    {"Depth.default", &defaultText<Depth>},
    {"Depth.changed", &changedDepth},
    {"Stencil.default", &defaultText<Stencil>},
    {"Stencil.changed", &changedStencil},
    {"Polygon.default", &defaultText<Polygon>},
    {"Polygon.changed", &changedPolygon},
    {"Transform.default", &defaultText<Transform>},
    {"Transform.changed", &changedTransform},
    {"Hint.default", &defaultText<Hint>},
    {"Hint.changed", &changedHint},
    {"List.default", &defaultText<List>},
    {"List.changed", &changedList},
    {"AccumBuffer.default", &defaultText<AccumBuffer>},
    {"AccumBuffer.changed", &changedAccum},
    {"Scissor.default", &defaultText<Scissor>},
    {"Scissor.changed", &changedScissor},
    {"Viewport.default", &defaultText<Viewport>},
    {"Viewport.changed", &changedViewport},
    {"Line.default", &defaultText<Line>},
    {"Line.changed", &changedLine},
    {"Multisample.default", &defaultText<Multisample>},
    {"Multisample.changed", &changedMultisample},
    {"Eval.default", &defaultText<Eval>},
    {"Eval.changed", &changedEval},
    {"Fog.default", &defaultText<Fog>},
    {"Fog.changed", &changedFog},
    {"Point.default", &defaultText<Point>},
    {"Point.changed", &changedPoint},
    {"PolygonStipple.default", &defaultText<PolygonStipple>},
    {"PolygonStipple.changed", &changedStipple},
    {"ColorBuffer.default", &defaultText<ColorBuffer>},
    {"ColorBuffer.changed", &changedColorBuffer},
    {"PixelMode.default", &defaultText<PixelMode>},
    {"PixelMode.changed", &changedPixelMode},
    {"Lighting.default", &defaultText<Lighting>},
    {"Lighting.changed", &changedLighting},
    {"PixelStore.default", &defaultText<PixelStore>},
    {"PixelStore.changed", &changedPixelStore},
    {"VertexArray.default", &defaultText<VertexArray>},
    {"VertexArray.changed", &changedVertexArray},
    {"VertexArray.formats", &formatsVertexArray},
};

class RecordText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RecordText, IsTheGoldenText) {
  const std::string expected = golden(GetParam().name);
  // Stops here on a missing file, since otherwise a record with empty text would match the empty
  // string and pass.
  ASSERT_FALSE(expected.empty()) << "no golden text for " << GetParam().name;
  EXPECT_EQ(GetParam().text(), expected);
}

// GoogleTest doesn't accept a dot in a parameter name, so "Enable.default" becomes
// "Enable_default". The change is made on a copy; the case keeps its dot for finding the golden
// file.
INSTANTIATE_TEST_SUITE_P(Records, RecordText, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (c == '.') c = '_';
  return name;
});

// The delimiter ends every call, the last included, and is all that stands
// between two calls; no delimiter runs the calls together.
TEST(RecordTextDelimiter, EndsEveryCallAndNoneRunsThemTogether) {
  Depth d;
  EXPECT_EQ(d.toString(" | "), "glDisable(GL_DEPTH_TEST); | glDepthfunc(GL_LESS); | glClearDepth(1); | glDepthMask(GL_TRUE); | ");
  EXPECT_EQ(d.toString(""), "glDisable(GL_DEPTH_TEST);glDepthfunc(GL_LESS);glClearDepth(1);glDepthMask(GL_TRUE);");
  Enable e;
  e.alphaTest = 2;  // any non-zero byte counts as enabled
  // rfind from position 0 can match at the very start or not at all, which makes this a prefix
  // check: the alpha test has to be the first call of the text.
  EXPECT_EQ(e.toString("\n").rfind("glEnable(GL_ALPHA_TEST);\n", 0), 0u);
}

}  // namespace
}  // namespace Zorvel
