// The fixed-function state record: GL's defaults, a byte image that the
// program cache can hash (no byte outside a field, equal states equal
// bytes), its equality, the change counter and the texture unit records.
#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

#include "emu/engine.h"
#include "emu/iff/iff.h"
#include "emu/iff/parameter_values.h"

namespace Zorvel {
namespace {

using Iff = Emu::Iff;
using Store = Iff::State::Store;

// Update opens a new number on its first call and repeats it until Reset closes the batch. Reset
// does not change Current, so a version that has been handed out stays valid until the next
// change.
TEST(IffVersion, OneBatchOfChangesSharesOneVersion) {
  Iff::Version v;
  EXPECT_EQ(v.Update(), 1u);
  EXPECT_EQ(v.Update(), 1u);
  EXPECT_EQ(v.Current(), 1u);
  v.Reset();
  EXPECT_EQ(v.Current(), 1u);
  EXPECT_EQ(v.Update(), 2u);
  EXPECT_EQ(v.Update(), 2u);
}

TEST(IffStore, HoldsGLsDefaults) {
  const Store s;
  // The counter's first number is 1, so 0 marks a record that has never been stamped.
  EXPECT_EQ(s.version, 0u);
  EXPECT_EQ(s.hash, 0u);
  EXPECT_EQ(s.colorMaterialFront, Iff::materialAmbientAndDiffuse);
  EXPECT_EQ(s.colorMaterialBack, Iff::materialAmbientAndDiffuse);
  EXPECT_EQ(s.alphaTest.func, Iff::compareAlways);
  EXPECT_FALSE(s.alphaTest.enabled);
  EXPECT_EQ(s.fog.mode, Iff::fogExp);
  EXPECT_TRUE(s.fog.depthSource);
  for (const Iff::State::Texture& t : s.textures) {
    for (const Iff::State::Texgen& g : t.texgen) EXPECT_EQ(g.mode, Iff::texgenEyeLinear);
    EXPECT_EQ(t.unit.env.mode, Iff::texenvModulate);
    // The argument true selects the rgb form of a combiner; the loop's next line shows that the
    // alpha one is still empty in a fresh record.
    EXPECT_TRUE(t.unit.env.rgb == Emu::TexenvCombineState(true));
    EXPECT_EQ(t.unit.env.alpha.mode, 0);  // the units' own combiners arrive with processing
    EXPECT_EQ(t.unit.baseFormat, GLenum(GL_RGBA));
    EXPECT_EQ(t.enables, 0u);
  }
  EXPECT_FALSE(s.lighting || s.colorSum || s.normalize || s.flatShading || s.colorMaterial);
}

// Every byte is a field's, so a whole-record copy and a field-by-field one
// give the same image, and the default record is zero except its defaults.
TEST(IffStore, IsAByteImageWithoutGaps) {
  // Comparing and hashing raw bytes is meaningful only for a type that copies as bytes. A member
  // with a copy constructor of its own would stop the build here.
  static_assert(std::is_trivially_copyable_v<Store>);
  Store a;
  Store b;
  // Two records built separately would differ in any padding, since those bytes are not set by
  // initialising the fields. Equal states could then hash differently.
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
  Store copy;
  copy = a;
  EXPECT_EQ(std::memcmp(&copy, &a, sizeof a), 0);

  // Each field with a default other than zero is cleared by hand, and then the whole record must
  // be zero. A new field with such a default has to be added to this list or the byte loop fails.
  Store zeroed(a);
  zeroed.colorMaterialFront = zeroed.colorMaterialBack = Iff::materialNone;
  zeroed.alphaTest.func = Iff::CompareFunc(0);
  zeroed.fog.mode = Iff::FogMode(0);
  zeroed.fog.depthSource = false;
  for (Iff::State::Texture& t : zeroed.textures) {
    for (Iff::State::Texgen& g : t.texgen) g.mode = Iff::TexgenMode(0);
    std::memset(static_cast<void*>(&t.unit.env.rgb), 0, sizeof t.unit.env.rgb);
    t.unit.env.mode = Iff::TexenvMode(0);
    t.unit.baseFormat = 0;
  }
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&zeroed);
  // An ASSERT stops at the first byte that is not zero, whose offset points to the field or gap.
  for (std::size_t i = 0; i < sizeof zeroed; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;

  // The hashed range leaves out the first 12 bytes and runs to the end of the record. Fields that
  // should tell two programs apart have to stand after them.
  EXPECT_EQ(a.hashed(), reinterpret_cast<const unsigned char*>(&a) + 12);
  EXPECT_EQ(Store::hashedSize(), sizeof(Store) - 12);
}

TEST(IffStore, EqualityComparesTheStateNotTheVersion) {
  Store a, b;
  b.version = 7;
  EXPECT_TRUE(a == b);

  struct Change {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*apply)(Store&);
  };
  const Change changes[] = {
      {"alpha function", [](Store& s) { s.alphaTest.func = Iff::compareLess; }},
      {"fog mode", [](Store& s) { s.fog.mode = Iff::fogLinear; }},
      {"a light flag", [](Store& s) { s.lights[5].spot = true; }},
      {"a texgen mode", [](Store& s) { s.textures[2].texgen[3].mode = Iff::texgenSphereMap; }},
      {"a unit's alpha scale", [](Store& s) { s.textures[1].unit.env.alpha.scale = 2.0f; }},
      {"a clip plane", [](Store& s) { s.clipEnabled[7] = true; }},
      {"the enabled arrays", [](Store& s) { s.arrayEnables = 8; }},
      {"the colour material", [](Store& s) { s.colorMaterial = true; }},
      {"the hash", [](Store& s) { s.hash = 1; }},
  };
  for (const Change& c : changes) {
    // A fresh record for each row, so it differs from the default in exactly one field.
    Store changed;
    c.apply(changed);
    EXPECT_FALSE(changed == a) << c.what;
  }
}

TEST(IffUniformStore, HoldsGLsDefaults) {
  const Iff::State::StoreUniform u;
  EXPECT_EQ(u.version, 0u);
  // Texture coordinates s and t start with planes that pick out x and y, while the planes of r and
  // q are zero, as the check on texgen[3] shows.
  const Iff::State::TexgenUniform& s = u.textures[3].texgen[0];
  EXPECT_EQ(s.objectPlane.x, 1.0f);
  EXPECT_EQ(s.eyePlane.x, 1.0f);
  EXPECT_EQ(u.textures[0].texgen[1].eyePlane.y, 1.0f);
  EXPECT_EQ(u.textures[0].texgen[3].objectPlane.w, 0.0f);
  EXPECT_EQ(u.lights[0].diffuse.x, 1.0f);
  EXPECT_EQ(u.lights[0].ambient.w, 1.0f);
  // Light 0 alone starts with a white diffuse colour. The other lights are black until they are
  // set, so a loop giving all of them the same values would be wrong.
  EXPECT_EQ(u.lights[1].diffuse.x, 0.0f);
  EXPECT_EQ(u.lights[7].position.z, 1.0f);
  EXPECT_EQ(u.lights[7].position.w, 0.0f);
  EXPECT_EQ(u.lights[4].spotDirection.z, 1.0f);
  // A cutoff of 180 degrees is GL's value for a light that is not a spot. It is kept in w, where
  // the lighting text reads it.
  EXPECT_EQ(u.lights[4].spotDirection.w, 180.0f);
  EXPECT_EQ(u.lights[2].attenuation.x, 1.0f);
  EXPECT_EQ(u.materials[1].diffuse.x, 0.8f);
  EXPECT_EQ(u.materials[0].ambient.x, 0.2f);
  EXPECT_EQ(u.materials[0].emission.w, 1.0f);
  EXPECT_EQ(u.fog.params.x, 1.0f);
  EXPECT_EQ(u.fog.params.z, 1.0f);
  EXPECT_EQ(u.lightModelAmbient.y, 0.2f);
  EXPECT_EQ(u.alphaTest.enabled, 0.0f);
}

TEST(IffTextureUnit, DefaultsToGLsModulateEnvironment) {
  const Emu::TextureUnit unit;
  EXPECT_EQ(unit.env.mode, Iff::texenvModulate);
  const Emu::TexenvCombineState& rgb = unit.env.rgb;
  EXPECT_EQ(rgb.mode, Iff::combineModulate);
  EXPECT_EQ(rgb.src0, Iff::srcTexture);
  EXPECT_EQ(rgb.src1, Iff::srcPrevious);
  EXPECT_EQ(rgb.src2, Iff::srcConstant);
  EXPECT_EQ(rgb.op0, Iff::opSrcColor);
  EXPECT_EQ(rgb.op1, Iff::opSrcColor);
  // The third argument is a weight, so it defaults to alpha even in the rgb combiner. This is
  // where zglConstantColor.www in the interpolation text comes from.
  EXPECT_EQ(rgb.op2, Iff::opSrcAlpha);
  EXPECT_EQ(rgb.scale, 1.0f);
  const Emu::TexenvCombineState& alpha = unit.env.alpha;
  EXPECT_EQ(alpha.op0, Iff::opSrcAlpha);
  EXPECT_EQ(alpha.op1, Iff::opSrcAlpha);
  EXPECT_EQ(unit.boundTarget, 0u);
  EXPECT_EQ(unit.baseFormat, GLenum(GL_RGBA));

  Emu::TextureUnit other;
  other.env.alpha.scale = 2.0f;
  EXPECT_FALSE(other == unit);
  // Putting the value back must make the units equal again, which shows that the scale was the one
  // cause of the difference.
  other.env.alpha.scale = 1.0f;
  EXPECT_TRUE(other == unit);
  other.boundTarget = Iff::target2D;
  EXPECT_FALSE(other == unit);
}

TEST(IffTextureUnit, OnlyTheHighestPriorityTargetTextures) {
  // The result is a single bit even when several targets are enabled: cube map wins over 2D, and
  // 3D over 1D. No enabled target gives 0.
  EXPECT_EQ(Iff::State::HighestPriorityTextureEnable(Iff::target2D | Iff::targetCubeMap), Iff::targetCubeMap);
  EXPECT_EQ(Iff::State::HighestPriorityTextureEnable(Iff::target1D | Iff::target3D), Iff::target3D);
  EXPECT_EQ(Iff::State::HighestPriorityTextureEnable(0), 0u);
  EXPECT_EQ(Iff::State::HighestPriorityTextureEnable(32 | Iff::target1D), Iff::target1D);
  EXPECT_EQ(Emu::texenvModeGL[0], 0u);
  EXPECT_EQ(Emu::texenvCombineSrcGL[8], GLenum(GL_TEXTURE3));
}

// GL_RESCALE_NORMAL is held to desktop GL's pictures
// (ReferenceScenesOnMesa's rescaled scenes).
TEST(IffHelpers, TransformMultipliesTheMatrixByAColumn) {
  r3::Matrix4<float> m;
  m(0, 0) = 2;
  m(1, 1) = 3;
  m(2, 2) = 4;
  m(0, 3) = 5;
  m(3, 0) = 6;
  Float4 out;
  const float v[4] = {1, 1, 1, 1};
  Emu::Transform(out, m, v);
  EXPECT_EQ(out.x, 7.0f);
  EXPECT_EQ(out.w, 7.0f);
}

struct ConversionCase {
  const char* what;
  float actual;
  float expected;
};

TEST(IffHelpers, AttributeValuesConvertAsGLDefines) {
  // The results are compared exactly, not within a tolerance. Signed types divide by their largest
  // positive value, so -128 becomes -128 / 127, slightly below -1.
  const ConversionCase cases[] = {
      {"an unsigned byte, normalised", Emu::normalizedFloat(static_cast<unsigned char>(128)), 128.0f / 255.0f},
      {"the largest byte", Emu::normalizedFloat(static_cast<signed char>(127)), 1.0f},
      {"the smallest byte, not clamped", Emu::normalizedFloat(static_cast<signed char>(-128)), -128.0f / 127.0f},
      {"the largest int", Emu::normalizedFloat(2147483647), 1.0f},
      {"half the int range", Emu::normalizedFloat(1073741824), 0.5f},
      {"the largest unsigned int", Emu::normalizedFloat(4294967295u), 1.0f},
      {"the largest short", Emu::normalizedFloat(static_cast<short>(32767)), 1.0f},
      {"a fixed-point colour", Emu::ZFFToFloatN(0, 2147483647), 1.0f},
      {"a fixed-point scalar", Emu::ZFFToFloat(0, 45), 45.0f},
  };
  for (const ConversionCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
  // A null pointer still counts as a vector, so the question can be asked without any values at
  // hand.
  EXPECT_TRUE(Emu::ZFFIsVector(static_cast<const float*>(nullptr)));
  EXPECT_FALSE(Emu::ZFFIsVector(1.0f));
}

}  // namespace
}  // namespace Zorvel

namespace Zorvel {
namespace {

// Each kind of change stamps its own versions with the batch's version: the
// program key's apart from the uniforms', a uniform group's with the
// uniforms', the current values and the enabled arrays with the current
// values' only.
TEST(StateStamps, EachChangeStampsTheVersionsOfWhatItChanged) {
  using S = Emu::IffState;
  const struct {
    const char* what;
    std::uint64_t (*stamp)(S&, Emu::IffVersion&);
    bool key, uniforms, attributes;
    // Null where a change has no version for a single group; the loop then skips that check.
    std::uint64_t (*group)(const S&);
  } cases[] = {
      {"the key", [](S& s, Emu::IffVersion& v) { return Emu::Stamp<Emu::changedKey>(s, v); }, true, false, false,
       nullptr},
      {"a matrix", [](S& s, Emu::IffVersion& v) { return Emu::Stamp<Emu::changedUniforms>(s, v); }, false, true, false,
       nullptr},
      {"a current value", [](S& s, Emu::IffVersion& v) { return Emu::Stamp<Emu::changedCurrentValues>(s, v); }, false,
       false, true, nullptr},
      {"the arrays", [](S& s, Emu::IffVersion& v) { return Emu::Stamp<Emu::changedKey | Emu::changedArrays>(s, v); },
       true, false, true, nullptr},
      {"light 5", [](S& s, Emu::IffVersion& v) { return Emu::Stamp<Emu::changedLight>(s, v, 5); }, false, true, false,
       [](const S& s) { return s.uniform.lights[5].version; }},
      {"the back material", [](S& s, Emu::IffVersion& v) { return Emu::Stamp<Emu::changedMaterial>(s, v, 1); }, false,
       true, false, [](const S& s) { return s.uniform.materials[1].version; }},
      {"the alpha test",
       [](S& s, Emu::IffVersion& v) { return Emu::Stamp<Emu::changedKey | Emu::changedAlphaTest>(s, v); }, true, true,
       false, [](const S& s) { return s.uniform.alphaTest.version; }},
      {"clip plane 7", [](S& s, Emu::IffVersion& v) { return Emu::Stamp<Emu::changedClipPlane>(s, v, 7); }, false,
       true, false, [](const S& s) { return s.uniform.clip[7].version; }},
      {"unit 3's eye plane of r",
       [](S& s, Emu::IffVersion& v) { return Emu::Stamp<Emu::changedEyePlane>(s, v, 3, 2); }, false, true, false,
       [](const S& s) { return s.uniform.textures[3].texgen[2].eyeVersion; }},
  };
  for (const auto& c : cases) {
    S state;
    Emu::IffVersion counter;
    // Uses up version 1 and closes its batch, so the stamp under test must be 2 and cannot be
    // confused with the 0 of a fresh record.
    counter.Update();
    counter.Reset();
    const std::uint64_t t = c.stamp(state, counter);
    EXPECT_EQ(t, 2u) << c.what;
    // Comparing two bools checks both directions: a version that should move has moved, and one
    // that should not has stayed behind.
    EXPECT_EQ(state.raw.version == t, c.key) << c.what;
    EXPECT_EQ(state.uniform.version == t, c.uniforms) << c.what;
    EXPECT_EQ(state.uniform.attributeVersion == t, c.attributes) << c.what;
    if (c.group) {
      EXPECT_EQ(c.group(state), t) << c.what;
    }
    // Rows for light 5 or other indexed groups would fail here if the index were ignored and the
    // first light stamped.
    EXPECT_EQ(state.uniform.lights[0].version, 0u) << c.what << ": no other group";
    // A second change of the same batch takes the same version.
    EXPECT_EQ(c.stamp(state, counter), t) << c.what;
  }
}

// The record's own calls for what other parts change stamp the same
// versions as the operations did by hand: the program key only where the
// program may change, nothing for a value GL does not take.
TEST(StateStamps, TheRecordsCallsStampWhatTheyChanged) {
  using S = Emu::IffState;
  using V = Emu::IffVersion;
  // The four values differ, so finding 0.5 in y shows that the components landed in order.
  const float ambient[4] = {0.25f, 0.5f, 0.75f, 1.0f};
  const float one[4] = {1, 0, 0, 0};
  const struct {
    const char* what;
    void (*change)(S&, V&, const float*);
    const float* values;
    bool key, uniforms, attributes;
    // Looks at what the call stored, not only at the versions. Null where there is nothing more to
    // check.
    bool (*holds)(const S&);
  } cases[] = {
      {"the light model's ambient colour",
       [](S& s, V& v, const float* c) { s.SetLightModel(v, GL_LIGHT_MODEL_AMBIENT, c); }, ambient, true, true, false,
       [](const S& s) {
         // The ambient colour is a uniform with its own version. The local viewer and separate
         // specular change the program's text instead.
         return s.uniform.lightModelVersion == s.uniform.version && s.uniform.lightModelAmbient.y == 0.5f;
       }},
      {"a local viewer", [](S& s, V& v, const float* c) { s.SetLightModel(v, GL_LIGHT_MODEL_LOCAL_VIEWER, c); }, one,
       true, true, false, [](const S& s) { return s.raw.localViewer && s.uniform.lightModelVersion == 0; }},
      {"separate specular",
       [](S& s, V& v, const float*) {
         // The enum travels as a float because all light-model values share one pointer type. It
         // is small enough for a float to hold exactly.
         const float control[4] = {float(GL_SEPARATE_SPECULAR_COLOR), 0, 0, 0};
         s.SetLightModel(v, GL_LIGHT_MODEL_COLOR_CONTROL, control);
       },
       one, true, true, false, [](const S& s) { return s.raw.separateSpecular; }},
      {"a light-model name GL does not take", [](S& s, V& v, const float* c) { s.SetLightModel(v, GL_FOG_START, c); },
       one, false, false, false, nullptr},
      {"the back face's colour material",
       [](S& s, V& v, const float*) { s.SetColorMaterial(v, GL_BACK, Emu::IffCodes::materialDiffuse); }, one, true,
       false, false,
       [](const S& s) {
         // Choosing the back face also takes the material away from the front, which had a
         // default. A face GL does not know leaves both settings and the versions alone.
         return s.raw.colorMaterialFront == Emu::IffCodes::materialNone &&
                s.raw.colorMaterialBack == Emu::IffCodes::materialDiffuse;
       }},
      {"a colour material of no face",
       [](S& s, V& v, const float*) { s.SetColorMaterial(v, GL_LEFT, Emu::IffCodes::materialDiffuse); }, one, false,
       false, false,
       [](const S& s) { return s.raw.colorMaterialBack == Emu::IffCodes::materialAmbientAndDiffuse; }},
      {"a texture bound", [](S& s, V& v, const float*) { s.NoteTextureChange(v); }, one, true, false, false, nullptr},
      {"an environment colour", [](S& s, V& v, const float*) { s.NoteEnvColourChange(v); }, one, false, true, false,
       nullptr},
      {"the modelview matrix", [](S& s, V& v, const float*) { s.NoteMatrixChange(v, false); }, one, false, true, false,
       nullptr},
      {"a texture matrix", [](S& s, V& v, const float*) { s.NoteMatrixChange(v, true); }, one, true, true, false,
       nullptr},
      {"a current value", [](S& s, V& v, const float*) { s.NoteCurrentValues(v); }, one, false, false, true, nullptr},
  };
  for (const auto& c : cases) {
    S state;
    V counter;
    // The record starts at 0 and the counter has used 1, so 2 can only come from the call under
    // test.
    counter.Update();
    counter.Reset();
    c.change(state, counter, c.values);
    EXPECT_EQ(state.raw.version == 2, c.key) << c.what;
    EXPECT_EQ(state.uniform.version == 2, c.uniforms) << c.what;
    EXPECT_EQ(state.uniform.attributeVersion == 2, c.attributes) << c.what;
    if (c.holds) {
      EXPECT_TRUE(c.holds(state)) << c.what;
    }
  }
}

}  // namespace
}  // namespace Zorvel
