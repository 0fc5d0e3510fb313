// Lights, materials, fog, shading, colour material, the alpha test and clip
// planes: stored in eye space with the modelview of the moment, stamped as
// program state or uniform values, and read back by the light and material
// queries.
#include <gtest/gtest.h>

#include "IffSupport.h"

namespace Zorvel {
namespace {

using namespace TestSupport;
using Emu::Iff;

// Drives the emulator's fixed-function calls through the dispatcher and checks what they leave
// behind. The emulator's state has two halves: raw holds what selects a program, uniform holds the
// values uploaded to it, and each carries a version. A test makes GL calls, compares the stored
// fields, then often reads them back through a GL query. Where stamping matters, it resets the
// version counter first, so that the next change takes a new number and cannot be mistaken for an
// earlier stamp.
class IffLighting : public IffTest {
 public:
  const Iff::State::LightUniform& light(int i) { return state().uniform.lights[i]; }
  // Fills four components with -1 before the query and cuts the result to count afterwards, so a
  // component the query leaves unwritten shows up as -1 in the comparison.
  std::vector<float> getLight(GLenum l, GLenum pname, int count) {
    std::vector<float> v(4, -1.0f);
    gl<Slot::glGetLightfv>()(l, pname, v.data());
    v.resize(count);
    return v;
  }
};

TEST_F(IffLighting, PositionsAreStoredInEyeSpace) {
  const GLfloat directional[4] = {1, 2, 2, 0};
  gl<Slot::glLightfv>()(GL_LIGHT0, GL_POSITION, directional);
  // With w = 0 the vector is a direction and is stored at unit length: (1, 2, 2) has length 3,
  // which gives thirds.
  EXPECT_EQ(floats(light(0).position), floats({1.0f / 3, 2.0f / 3, 2.0f / 3, 0}));
  EXPECT_FALSE(state().raw.lights[0].positional);
  const GLfloat positional[4] = {2, 4, 6, 2};
  gl<Slot::glLightfv>()(GL_LIGHT1, GL_POSITION, positional);
  // With a non-zero w the position is divided by it: (2, 4, 6, 2) becomes (1, 2, 3, 1).
  EXPECT_EQ(floats(light(1).position), floats({1, 2, 3, 1}));
  EXPECT_TRUE(state().raw.lights[1].positional);

  // Only the light set after this call sees the translation, because the position is transformed
  // when it is specified.
  gl<Slot::glTranslatef>()(0, 0, -5);
  const GLfloat origin[4] = {0, 0, 0, 1};
  gl<Slot::glLightfv>()(GL_LIGHT2, GL_POSITION, origin);
  EXPECT_EQ(floats(light(2).position), floats({0, 0, -5, 1}));
  // Reading back gives the eye-space position.
  EXPECT_EQ(getLight(GL_LIGHT2, GL_POSITION, 4), floats({0, 0, -5, 1}));
}

TEST_F(IffLighting, TheSpotDirectionIsKeptReversedAndUnaffectedByLaterMatrices) {
  const GLfloat down[3] = {0, 0, -2};
  gl<Slot::glLightfv>()(GL_LIGHT0, GL_SPOT_DIRECTION, down);
  // (0, 0, -2) is normalised to (0, 0, -1) and then negated. The fourth component carries the spot
  // cutoff, still at its default of 180.
  EXPECT_EQ(floats(light(0).spotDirection), floats({0, 0, 1, 180}));
  gl<Slot::glTranslatef>()(3, 3, 3);
  EXPECT_EQ(floats(light(0).spotDirection), floats({0, 0, 1, 180}));
  // The query undoes the reversal but not the normalisation, so -1 comes back rather than the -2
  // that was passed.
  EXPECT_EQ(getLight(GL_LIGHT0, GL_SPOT_DIRECTION, 3), floats({0, 0, -1}));
  gl<Slot::glRotatef>()(90, 1, 0, 0);  // the direction turns with the modelview of the call
  gl<Slot::glLightfv>()(GL_LIGHT0, GL_SPOT_DIRECTION, down);
  // A quarter turn about x takes (0, 0, -1) to (0, 1, 0), stored reversed as y = -1. The
  // translation still on the stack has no effect on a direction.
  EXPECT_NEAR(light(0).spotDirection.y, -1.0f, 1e-6f);
}

// One row of a table: set makes a single GL call, and the size of stored says how many components
// are read back. As set is a plain function pointer, its lambdas capture nothing and get the
// fixture as an argument.
struct LightValueCase {
  const char* what;
  void (*set)(IffTest&);
  GLenum pname;
  std::vector<float> stored;
};

TEST_F(IffLighting, ValuesTakeTheirFormsConversions) {
  const LightValueCase cases[] = {
      {"an integer cutoff at face value", [](IffTest& t) { t.gl<Slot::glLighti>()(GL_LIGHT3, GL_SPOT_CUTOFF, 45); },
       GL_SPOT_CUTOFF, {45}},
      {"integer colours normalised",
       [](IffTest& t) {
         // The largest GLint maps to 1.0 when an integer colour is normalised, whereas the integer
         // cutoff of 45 above is kept as it is.
         const GLint v[4] = {2147483647, 0, 0, 2147483647};
         t.gl<Slot::glLightiv>()(GL_LIGHT3, GL_AMBIENT, v);
       },
       GL_AMBIENT, {1, 0, 0, 1}},
      {"a scalar sets every component", [](IffTest& t) { t.gl<Slot::glLightf>()(GL_LIGHT3, GL_DIFFUSE, 0.5f); },
       GL_DIFFUSE, {0.5f, 0.5f, 0.5f, 0.5f}},
      {"an exponent", [](IffTest& t) { t.gl<Slot::glLightf>()(GL_LIGHT3, GL_SPOT_EXPONENT, 8); }, GL_SPOT_EXPONENT,
       {8}},
      {"an attenuation", [](IffTest& t) { t.gl<Slot::glLightf>()(GL_LIGHT3, GL_QUADRATIC_ATTENUATION, 0.25f); },
       GL_QUADRATIC_ATTENUATION, {0.25f}},
  };
  // All rows act on the same light, but each sets a different parameter, so no row disturbs the
  // result of another.
  for (const LightValueCase& c : cases) {
    c.set(*this);
    EXPECT_EQ(getLight(GL_LIGHT3, c.pname, int(c.stored.size())), c.stored) << c.what;
  }
  // The exponent shares a vector with the attenuation factors, and the cutoff shares one with the
  // spot direction. Writing one must leave its neighbours alone.
  EXPECT_EQ(light(3).attenuation.w, 8.0f);
  EXPECT_EQ(light(3).spotDirection.w, 45.0f);
  GLint ambient[4] = {};
  gl<Slot::glGetLightiv>()(GL_LIGHT3, GL_AMBIENT, ambient);
  EXPECT_EQ(ambient[0], 1);  // truncated, as every integer query of a stored float
  EXPECT_TRUE(sequence().empty());
}

// Values that decide the program stamp the program state; colours only the
// uniform values. A light beyond the eighth changes and stamps nothing.
TEST_F(IffLighting, StampsWhatEachChangeAffects) {
  // Without this reset a stamp could repeat the number already stored, and the check that raw
  // stays unchanged would pass even if it had been stamped.
  parts(iff()).version().Reset();
  const std::uint64_t raw = state().raw.version;
  gl<Slot::glLightf>()(GL_LIGHT0, GL_DIFFUSE, 1);
  EXPECT_EQ(state().raw.version, raw);
  EXPECT_EQ(light(0).version, state().uniform.version);
  parts(iff()).version().Reset();
  // The cutoff counts as program state, unlike the diffuse colour before it, so raw takes the
  // current version.
  gl<Slot::glLightf>()(GL_LIGHT0, GL_SPOT_CUTOFF, 30);
  EXPECT_EQ(state().raw.version, iff().version().Current());
  parts(iff()).version().Reset();
  const std::uint64_t uniform = state().uniform.version;
  gl<Slot::glLightf>()(GL_LIGHT0 + 8, GL_DIFFUSE, 1);
  gl<Slot::glLightf>()(GL_LIGHT0, 0x1234, 1);
  EXPECT_EQ(state().uniform.version, uniform);
  // The refusal is reported as false and nothing is written through the null result pointer.
  EXPECT_FALSE(iff().GetLight(GL_LIGHT0 + 8, GL_DIFFUSE, static_cast<float*>(nullptr)));
}

TEST_F(IffLighting, TheLightModel) {
  gl<Slot::glLightModeli>()(GL_LIGHT_MODEL_TWO_SIDE, 1);
  gl<Slot::glLightModelf>()(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
  gl<Slot::glLightModeli>()(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
  const GLfloat ambient[4] = {0.1f, 0.2f, 0.3f, 0.4f};
  gl<Slot::glLightModelfv>()(GL_LIGHT_MODEL_AMBIENT, ambient);
  EXPECT_TRUE(state().raw.twoSided && state().raw.localViewer && state().raw.separateSpecular);
  EXPECT_EQ(floats(state().uniform.lightModelAmbient), floats({0.1f, 0.2f, 0.3f, 0.4f}));
  // The earlier call set the flag, so this one shows that it can also be cleared again.
  gl<Slot::glLightModeli>()(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SINGLE_COLOR);
  EXPECT_FALSE(state().raw.separateSpecular);
}

TEST_F(IffLighting, MaterialsFollowTheirFaces) {
  const std::uint64_t raw = state().raw.version;
  gl<Slot::glMaterialf>()(GL_FRONT, GL_SHININESS, 20);
  // Index 0 is the front material and index 1 the back one.
  EXPECT_EQ(state().uniform.materials[0].shininess.x, 20.0f);
  EXPECT_EQ(state().uniform.materials[1].shininess.x, 0.0f);
  const GLfloat red[4] = {1, 0, 0, 1};
  gl<Slot::glMaterialfv>()(0, GL_EMISSION, red);  // a face that is none: refused, neither changes
  EXPECT_EQ(floats(state().uniform.materials[0].emission), floats({0, 0, 0, 1}));
  EXPECT_EQ(floats(state().uniform.materials[1].emission), floats({0, 0, 0, 1}));
  gl<Slot::glMaterialfv>()(GL_FRONT_AND_BACK, GL_EMISSION, red);
  EXPECT_EQ(floats(state().uniform.materials[0].emission), floats({1, 0, 0, 1}));
  EXPECT_EQ(floats(state().uniform.materials[1].emission), floats({1, 0, 0, 1}));
  const GLfloat green[4] = {0, 1, 0, 1};
  // One call fills two fields of the back material. The front diffuse checked below keeps its
  // default of 0.8 grey.
  gl<Slot::glMaterialfv>()(GL_BACK, GL_AMBIENT_AND_DIFFUSE, green);
  EXPECT_EQ(floats(state().uniform.materials[1].ambient), floats({0, 1, 0, 1}));
  EXPECT_EQ(floats(state().uniform.materials[1].diffuse), floats({0, 1, 0, 1}));
  EXPECT_EQ(floats(state().uniform.materials[0].diffuse), floats({0.8f, 0.8f, 0.8f, 1}));
  const std::uint64_t uniform = state().uniform.version;
  parts(iff()).version().Reset();
  // Colour indexes have no place in the emulated material, so the call is ignored. The reset above
  // would make a stray stamp visible as a higher number.
  gl<Slot::glMateriali>()(GL_FRONT, GL_COLOR_INDEXES, 3);
  EXPECT_EQ(state().uniform.version, uniform);
  EXPECT_EQ(state().raw.version, raw);  // materials never touch the program state
}

TEST_F(IffLighting, MaterialQueriesReadTheEmulatedMaterial) {
  GLint diffuse[4] = {-1, -1, -1, -1};
  gl<Slot::glGetMaterialiv>()(GL_FRONT, GL_DIFFUSE, diffuse);
  // The default diffuse of 0.8 is truncated to 0, not rounded to 1; the alpha of 1 stays 1.
  EXPECT_EQ(std::vector<GLint>(diffuse, diffuse + 4), (std::vector<GLint>{0, 0, 0, 1}));
  const GLfloat back[4] = {0.5f, 0.25f, 0.125f, 1};
  gl<Slot::glMaterialfv>()(GL_BACK, GL_SPECULAR, back);
  GLfloat specular[4] = {};
  // Only the back specular was set, so getting its values shows that a query for both faces reads
  // the back material.
  gl<Slot::glGetMaterialfv>()(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
  EXPECT_EQ(std::vector<float>(specular, specular + 4), floats({0.5f, 0.25f, 0.125f, 1}));
  GLfloat shininess[4] = {-1, -1, -1, -1};
  gl<Slot::glGetMaterialfv>()(GL_FRONT, GL_SHININESS, shininess);
  // Shininess is a single value: one float is written and the other three keep their -1.
  EXPECT_EQ(std::vector<float>(shininess, shininess + 4), floats({0, -1, -1, -1}));
  GLfloat untouched[4] = {-1, -1, -1, -1};
  // The combined name is accepted when setting a material but not when querying one, so the output
  // stays as it was.
  gl<Slot::glGetMaterialfv>()(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, untouched);
  EXPECT_EQ(untouched[0], -1.0f);
  EXPECT_TRUE(sequence().empty());
}

// The mode is the one expected after the call, which for a refused call is the mode left by the
// row before it.
struct FogCase {
  const char* what;
  void (*set)(IffTest&);
  Iff::FogMode mode;
};

TEST_F(IffLighting, FogModesAndValues) {
  const FogCase cases[] = {
      {"an integer mode", [](IffTest& t) { t.gl<Slot::glFogi>()(GL_FOG_MODE, GL_EXP2); }, Iff::fogExp2},
      {"a float mode", [](IffTest& t) { t.gl<Slot::glFogf>()(GL_FOG_MODE, 9729.0f); }, Iff::fogLinear},
      {"an unknown mode is ignored", [](IffTest& t) { t.gl<Slot::glFogi>()(GL_FOG_MODE, GL_NEAREST); },
       Iff::fogLinear},
  };
  // The order of the rows matters: the unknown mode is expected to leave the linear mode set by
  // the second row.
  for (const FogCase& c : cases) {
    c.set(*this);
    EXPECT_EQ(state().raw.fog.mode, c.mode) << c.what;
  }
  const GLint red[4] = {2147483647, 0, 0, 0};
  gl<Slot::glFogiv>()(GL_FOG_COLOR, red);
  EXPECT_EQ(floats(state().uniform.fog.color), floats({1, 0, 0, 0}));
  gl<Slot::glFogf>()(GL_FOG_DENSITY, 0.75f);
  gl<Slot::glFogf>()(GL_FOG_START, 2);
  gl<Slot::glFogf>()(GL_FOG_END, 9);
  // Density, start and end are packed into one vector in that order, and the last component stays
  // 0.
  EXPECT_EQ(floats(state().uniform.fog.params), floats({0.75f, 2, 9, 0}));
  EXPECT_EQ(state().uniform.fog.version, iff().version().Current());
  gl<Slot::glFogi>()(GL_FOG_COORD_SRC, GL_FOG_COORD);
  EXPECT_FALSE(state().raw.fog.depthSource);
  GLint mode = 0;
  gl<Slot::glGetIntegerv>()(GL_FOG_MODE, &mode);
  // The query answers with the GL constant, not with the emulator's own mode value.
  EXPECT_EQ(mode, GL_LINEAR);
  // An integer query rounds a float to the nearest integer, as GL does.
  GLint density = -1;
  gl<Slot::glGetIntegerv>()(GL_FOG_DENSITY, &density);
  // The density of 0.75 rounds to 1 here, while the integer material query above truncates 0.8 to
  // 0.
  EXPECT_EQ(density, 1);
  GLboolean any = GL_FALSE;
  gl<Slot::glGetBooleanv>()(GL_FOG_MODE, &any);
  EXPECT_EQ(any, GL_TRUE);
}

TEST_F(IffLighting, ShadingAndColourMaterial) {
  parts(iff()).version().Reset();
  gl<Slot::glShadeModel>()(GL_FLAT);
  EXPECT_TRUE(state().raw.flatShading);
  const std::uint64_t stamped = state().raw.version;
  // Opens a new version, so a stamp by the redundant call below would differ from the saved
  // number.
  parts(iff()).version().Reset();
  gl<Slot::glShadeModel>()(GL_FLAT);  // no change, no stamp
  EXPECT_EQ(state().raw.version, stamped);
  gl<Slot::glColorMaterial>()(GL_FRONT, GL_DIFFUSE);
  EXPECT_EQ(state().raw.colorMaterialFront, Iff::materialDiffuse);
  EXPECT_EQ(state().raw.colorMaterialBack, Iff::materialNone);
  const std::uint64_t first = state().raw.version;
  parts(iff()).version().Reset();
  gl<Slot::glColorMaterial>()(GL_FRONT, GL_DIFFUSE);  // stamps each time
  EXPECT_EQ(state().raw.version, first + 1);
  gl<Slot::glColorMaterial>()(GL_FRONT_AND_BACK, GL_SPECULAR);
  EXPECT_EQ(state().raw.colorMaterialBack, Iff::materialSpecular);
  // On an ES 2.0 driver the shade model ends in the emulator.
  EXPECT_TRUE(sequence().empty());
}

// The tracked material takes the colour where it is read or left, not at
// each colour call: a glColor while tracking changes no uniform value.
TEST_F(IffLighting, ColourMaterialWritesTheColourIntoTheMaterialWhereItIsReadOrLeft) {
  // These are references into the live state, so later checks see each change. The grey below is a
  // copy and keeps the starting colour.
  const Iff::State::MaterialUniform& front = state().uniform.materials[0];
  const Iff::State::MaterialUniform& back = state().uniform.materials[1];
  const std::vector<float> grey = floats(front.diffuse);
  gl<Slot::glColorMaterial>()(GL_FRONT, GL_DIFFUSE);
  gl<Slot::glEnable>()(GL_COLOR_MATERIAL);
  parts(iff()).version().Reset();
  // Discards any change already pending, so the true result further down can only come from the
  // glColor4f call.
  parts(iff()).immediate().TakeCurrentChange();
  gl<Slot::glColor4f>()(0.1f, 0.9f, 0.2f, 0.5f);
  EXPECT_EQ(floats(front.diffuse), grey);
  EXPECT_EQ(front.version, 0u);
  EXPECT_TRUE(parts(iff()).immediate().TakeCurrentChange()) << "the colour itself is an attribute";
  GLfloat read[4] = {};
  gl<Slot::glGetMaterialfv>()(GL_FRONT, GL_DIFFUSE, read);
  EXPECT_EQ(std::vector<float>(read, read + 4), floats({0.1f, 0.9f, 0.2f, 0.5f})) << "a query";
  // The query itself moved the colour into the material, and that write stamps the uniform values
  // like any other.
  EXPECT_EQ(front.version, state().uniform.version);

  gl<Slot::glColor4f>()(0.3f, 0.6f, 0.9f, 1);
  // The pending colour must go to the old property before tracking switches. In the other order
  // (0.3, 0.6, 0.9) would miss the front diffuse, which would keep (0.1, 0.9, 0.2).
  gl<Slot::glColorMaterial>()(GL_BACK, GL_EMISSION);
  EXPECT_EQ(floats(front.diffuse), floats({0.3f, 0.6f, 0.9f, 1})) << "a change of the tracked property";
  EXPECT_EQ(floats(back.emission), floats({0, 0, 0, 1})) << "tracked from now on";

  gl<Slot::glColor4f>()(0.9f, 0.1f, 0.1f, 1);
  // Tracking ends here, so this is the last point at which the current colour can reach the back
  // emission.
  gl<Slot::glDisable>()(GL_COLOR_MATERIAL);
  EXPECT_EQ(floats(back.emission), floats({0.9f, 0.1f, 0.1f, 1})) << "the disable";
  EXPECT_EQ(floats(front.diffuse), floats({0.3f, 0.6f, 0.9f, 1}));
  gl<Slot::glColor4f>()(0, 0, 1, 1);
  gl<Slot::glGetMaterialfv>()(GL_BACK, GL_EMISSION, read);
  EXPECT_EQ(std::vector<float>(read, read + 4), floats({0.9f, 0.1f, 0.1f, 1})) << "nothing tracked after the disable";
}

TEST_F(IffLighting, TheAlphaTestClampsItsReference) {
  gl<Slot::glAlphaFunc>()(GL_GREATER, 1.5f);
  EXPECT_EQ(state().raw.alphaTest.func, Iff::compareGreater);
  EXPECT_EQ(state().uniform.alphaTest.reference, 1.0f);
  // The call is refused as a whole. Had only the function been rejected, the reference would now
  // be -2 clamped to 0 instead of 1.
  gl<Slot::glAlphaFunc>()(0x1234, -2.0f);  // refused: nothing changes
  EXPECT_EQ(state().raw.alphaTest.func, Iff::compareGreater);
  EXPECT_EQ(state().uniform.alphaTest.reference, 1.0f);
  gl<Slot::glAlphaFunc>()(GL_ALWAYS, -2.0f);
  EXPECT_EQ(state().raw.alphaTest.func, Iff::compareAlways);
  EXPECT_EQ(state().uniform.alphaTest.reference, 0.0f);
  // NaN fails every ordered comparison, so a plain clamp could let it through; the stored
  // reference must still be 0.
  gl<Slot::glAlphaFunc>()(GL_LEQUAL, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(state().uniform.alphaTest.reference, 0.0f);
  // One call changes both halves, the function in raw and the reference in uniform, and both carry
  // the same version.
  EXPECT_EQ(state().uniform.alphaTest.version, state().raw.version);
}

TEST_F(IffLighting, ClipPlanesAreStoredInEyeSpace) {
  gl<Slot::glTranslatef>()(0, 0, -5);
  const GLdouble plane[4] = {0, 0, 1, -1};
  gl<Slot::glClipPlane>()(GL_CLIP_PLANE0, plane);
  // The plane keeps z >= 1 in object space. Eye z is object z minus 5, so z - 1 becomes z + 4 in
  // eye space, hence the 4.
  EXPECT_EQ(floats(state().uniform.clip[0].plane), floats({0, 0, 1, 4}));
  EXPECT_EQ(state().uniform.clip[0].version, state().uniform.version);
  const std::uint64_t uniform = state().uniform.version;
  parts(iff()).version().Reset();
  // The emulated planes end at index 7, so this one is ignored and leaves the uniform version
  // alone.
  gl<Slot::glClipPlane>()(GL_CLIP_PLANE0 + 8, plane);
  EXPECT_EQ(state().uniform.version, uniform);
}

}  // namespace
}  // namespace Zorvel
