// The generated shader texts: goldens of four states, and the rules that
// decide what a text declares and computes, case by case.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "IffShaderSupport.h"

namespace Zorvel {
namespace TestSupport {
namespace {

// Compared byte for byte, so spacing, line order and the two blanks after FLAT all count. No array
// feeds the colour in this state, so zglColor is a macro for the constant zglAttrib[3] instead of
// an input. APointDrawWritesThePointSize builds its expectation by searching this text for the
// zglColor macro and the line that assigns zglFrontColor, so a change to either must be followed
// there.
const char* const kAllOffVertex = R"glsl(#version 100
// program number 1
#define in attribute
#define out varying
#define FLAT  
precision highp float;
uniform mat4 zglModelViewProjectionMatrix;
uniform vec4 zglAttrib[16];
uniform mat4 zglModelViewMatrix;
uniform mat4 zglProjectionMatrix;
in vec4 zglVertex;
#define zglColor zglAttrib[3]
FLAT out vec4 zglFrontColor;
void main() {
    gl_Position = zglModelViewProjectionMatrix * zglVertex;
    zglFrontColor = zglColor;
    zglFrontColor = clamp( zglFrontColor, 0.0, 1.0 );
}
)glsl";

// Also the expected text of a fragment stage made from a default key in
// TheFragmentStageOfAVertexShaderAlone, so it stands for two routes to the same result. The colour
// is passed on through p even with no texture, because units, when there are any, work on p
// between the two lines.
const char* const kAllOffFragment = R"glsl(#version 100
// program number 1
#define in varying
#define zglFragColor gl_FragColor
#define FLAT  
precision highp float;
FLAT in vec4 zglFrontColor;
void main() {
    vec4 p = zglFrontColor;
    zglFragColor = p;
}
)glsl";

// Light 0 keeps its default direction, so its position is used as it stands. Light 1 has w = 1 and
// takes two more steps: ep is subtracted and the result divided by its length. The colour material
// overwrites ambient and diffuse after the whole material is copied, so the order of those lines
// matters. The specular power is written as exp( shininess * log( sc ) ): sc = 0.5 with shininess
// 2 gives 0.25. The test on sc before it keeps log away from zero.
const char* const kTwoLightsVertex = R"glsl(#version 100
// program number 1
#define in attribute
#define out varying
#define FLAT  

#define ME_AMBIENT 0
#define ME_DIFFUSE 1
#define ME_SPECULAR 2
#define ME_EMISSION 3
#define ME_SHININESS 4
#define ME_ELEMENTS 5

#define LE_AMBIENT 0
#define LE_DIFFUSE 1
#define LE_SPECULAR 2
#define LE_POSITION 3
#define LE_SPOTDIR 4
#define LE_ATTEN 5
#define LE_ELEMENTS 6

precision highp float;
uniform mat4 zglModelViewProjectionMatrix;
uniform mat4 zglModelViewMatrix;
uniform mat4 zglProjectionMatrix;
in vec4 zglVertex;
uniform mat3 zglNormalMatrix;
in vec3 zglNormal;
uniform vec4 zglLightModelAmbient;
uniform vec4 zglMaterialFront[ ME_ELEMENTS ];
uniform vec4 zglLight0[ LE_ELEMENTS ];
uniform vec4 zglLight1[ LE_ELEMENTS ];
in vec4 zglColor;
FLAT out vec4 zglFrontColor;
void main() {
    gl_Position = zglModelViewProjectionMatrix * zglVertex;
    vec4 eh = zglModelViewMatrix * zglVertex;
    vec4 ep = eh / eh.w;
    vec3 ev = -normalize( ep.xyz );
    vec3 en = zglNormalMatrix * zglNormal;
    vec4 mFront[ ME_ELEMENTS ];
    mFront[ ME_AMBIENT   ] = zglMaterialFront[ ME_AMBIENT   ];
    mFront[ ME_DIFFUSE   ] = zglMaterialFront[ ME_DIFFUSE   ];
    mFront[ ME_SPECULAR  ] = zglMaterialFront[ ME_SPECULAR  ];
    mFront[ ME_EMISSION  ] = zglMaterialFront[ ME_EMISSION  ];
    mFront[ ME_SHININESS ] = zglMaterialFront[ ME_SHININESS ];
    mFront[ ME_AMBIENT ] = zglColor;
    mFront[ ME_DIFFUSE ] = zglColor;
    zglFrontColor.xyz = mFront[ ME_EMISSION ].xyz;
    zglFrontColor.w = mFront[ ME_DIFFUSE ].w;
    zglFrontColor.xyz += zglLightModelAmbient.xyz * mFront[ ME_AMBIENT ].xyz;
    {
        vec4 lvec = zglLight0[ LE_POSITION ];
        vec3 hvec = normalize( lvec.xyz + vec3( 0, 0, 1 ) );
        vec3 ambient = zglLight0[ LE_AMBIENT ].xyz * mFront[ ME_AMBIENT ].xyz;
        float dc = max( dot( en, lvec.xyz ), 0.0 );
        float sc = max( dot( en, hvec ), 0.0 );
        vec3 diffuse = dc * zglLight0[ LE_DIFFUSE ].xyz * mFront[ ME_DIFFUSE ].xyz;
        sc = ( dc > 0.0 && sc > 0.0 ) ? exp( mFront[ ME_SHININESS ].x * log( sc ) ) : 0.0;
        vec3 specular = sc * zglLight0[ LE_SPECULAR ].xyz * mFront[ ME_SPECULAR ].xyz;
        zglFrontColor.xyz +=  ( ambient + diffuse + specular );
    }
    {
        vec4 lvec = zglLight1[ LE_POSITION ];
        lvec.xyz -= ep.xyz;
        float ad = sqrt( dot( lvec.xyz, lvec.xyz ) );
        lvec.xyz /= ad;
        vec3 hvec = normalize( lvec.xyz + vec3( 0, 0, 1 ) );
        vec3 ambient = zglLight1[ LE_AMBIENT ].xyz * mFront[ ME_AMBIENT ].xyz;
        float dc = max( dot( en, lvec.xyz ), 0.0 );
        float sc = max( dot( en, hvec ), 0.0 );
        vec3 diffuse = dc * zglLight1[ LE_DIFFUSE ].xyz * mFront[ ME_DIFFUSE ].xyz;
        sc = ( dc > 0.0 && sc > 0.0 ) ? exp( mFront[ ME_SHININESS ].x * log( sc ) ) : 0.0;
        vec3 specular = sc * zglLight1[ LE_SPECULAR ].xyz * mFront[ ME_SPECULAR ].xyz;
        zglFrontColor.xyz +=  ( ambient + diffuse + specular );
    }
    zglFrontColor = clamp( zglFrontColor, 0.0, 1.0 );
}
)glsl";

// The factor is the share of the fragment's own colour that remains, since mix takes the fog
// colour first. With density 1 and f = 1 it is exp( -1 ), about 0.37, so about 63 percent of the
// result is fog. Alpha is left as it was because the mix writes xyz alone.
const char* const kFogExp2Fragment = R"glsl(#version 100
// program number 1
#define in varying
#define zglFragColor gl_FragColor
#define FLAT  
precision highp float;
FLAT in vec4 zglFrontColor;
uniform vec4 zglFog[2];
in vec4 zglFOG;
void main() {
    vec4 p = zglFrontColor;
    zglFragColor = p;
    float f = abs( -zglFOG.z / zglFOG.w );
    float fogFactor = exp( -( zglFog[0].x * zglFog[0].x * f * f ) );
    fogFactor = clamp( fogFactor, 0.0, 1.0 );
    zglFragColor.xyz = mix( zglFog[1].xyz, zglFragColor.xyz, fogFactor );
}
)glsl";

// With no combiner argument set, the block multiplies the sample by the previous colour, as GL's
// defaults ask. The braces give each combining unit its own scope, so csrc0 and asrc0 can be
// declared again by the next one. zglConstantColor is declared although no argument here reads it.
const char* const kDefaultCombineFragment = R"glsl(#version 100
// program number 1
#define in varying
#define zglFragColor gl_FragColor
#define FLAT  
precision highp float;
FLAT in vec4 zglFrontColor;
uniform sampler2D zglSampler0;
in vec4 zglTEXCOORD0;
uniform vec4 zglConstantColor;
void main() {
    vec4 p = zglFrontColor;
    vec4 s;
    s = texture2D( zglSampler0, zglTEXCOORD0.xy / zglTEXCOORD0.w );
    {
        vec3 csrc0 = s.xyz;
        vec3 csrc1 = p.xyz;
        p.xyz = csrc0 * csrc1;
        float asrc0 = s.w;
        float asrc1 = p.w;
        p.w = asrc0 * asrc1;
    }
    zglFragColor = p;
}
)glsl";

// Unit 1 combines unit 0's sample (GL_TEXTURE0) with its own colour.
const char* const kCrossbarFragment = R"glsl(#version 100
// program number 1
#define in varying
#define zglFragColor gl_FragColor
#define FLAT  
precision highp float;
FLAT in vec4 zglFrontColor;
uniform sampler2D zglSampler0;
in vec4 zglTEXCOORD0;
uniform sampler2D zglSampler1;
in vec4 zglTEXCOORD1;
uniform vec4 zglConstantColor;
void main() {
    vec4 p = zglFrontColor;
    vec4 s;
    vec4 s0 = texture2D( zglSampler0, zglTEXCOORD0.xy / zglTEXCOORD0.w );
    s = texture2D( zglSampler0, zglTEXCOORD0.xy / zglTEXCOORD0.w );
    p *= s;
    s = texture2D( zglSampler1, zglTEXCOORD1.xy / zglTEXCOORD1.w );
    {
        vec3 csrc0 = s0.xyz;
        vec3 csrc1 = s.xyz;
        p.xyz = csrc0 + csrc1;
        p.xyz = clamp(p.xyz, 0.0, 1.0);
        float asrc0 = s0.w;
        float asrc1 = p.w;
        p.w = asrc0 * asrc1;
    }
    zglFragColor = p;
}
)glsl";

using ShaderTexts = IffShaderTest;

// No arrays are set up here, unlike in most of the tests below, which is why the vertex golden
// takes its colour from a uniform.
TEST_F(ShaderTexts, GoldenEverythingOff) {
  EXPECT_EQ(vertex(), kAllOffVertex);
  EXPECT_EQ(fragment(), kAllOffFragment);
}

// Colour material and a colour array are both needed for the golden's zglColor input: lighting
// without colour material does not read the array, as
// TheColourIsAnAttributeOnlyWhereItsArrayFeedsIt shows.
TEST_F(ShaderTexts, GoldenTwoLightsWithColourMaterial) {
  immediateArrays();
  enable(GL_LIGHTING);
  enable(GL_LIGHT0);
  enable(GL_LIGHT1);
  enable(GL_COLOR_MATERIAL);
  // The last component, 1, makes light 1 positional while light 0 stays directional, so one golden
  // covers both forms of the light block.
  const float position[4] = {1, 2, 3, 1};
  iff->Light<const float*>(GL_LIGHT1, GL_POSITION, position);
  EXPECT_EQ(vertex(), kTwoLightsVertex);
}

TEST_F(ShaderTexts, GoldenFogExp2) {
  immediateArrays();
  enable(GL_FOG);
  iff->Fog<int>(GL_FOG_MODE, GL_EXP2);
  EXPECT_EQ(fragment(), kFogExp2Fragment);
  // Fog needs the eye-space position eh but nothing derived from it. The colour line following
  // directly shows that ep, ev and en are not computed when there is no lighting.
  EXPECT_TRUE(contains(vertex(), "    vec4 eh = zglModelViewMatrix * zglVertex;\n    zglFrontColor"));
}

TEST_F(ShaderTexts, GoldenDefaultCombine) {
  immediateArrays();
  bindTexture(0, GL_TEXTURE_2D, 5, GL_RGBA);
  enableOnUnit(0, GL_TEXTURE_2D);
  // Only the mode is changed. The sources, operands and scales stay at their defaults, so the
  // golden pins those defaults as well as the block's layout.
  texEnv(0, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  EXPECT_EQ(fragment(), kDefaultCombineFragment);
}

// GL_TEXTUREn in a combiner reads unit n's sample; a combiner that reads a
// unit not in use leaves its unit out of the blending, as GL does; a source
// the function does not read is not sampled.
TEST_F(ShaderTexts, CombinersReadOtherUnitsByNumber) {
  // The steps below change one state bit by bit, and each text depends on all the settings before
  // it. Moving or dropping a step changes what the later expectations mean.
  immediateArrays();
  bindTexture(0, GL_TEXTURE_2D, 5, GL_RGBA);
  enableOnUnit(0, GL_TEXTURE_2D);
  bindTexture(1, GL_TEXTURE_2D, 6, GL_RGB);
  enableOnUnit(1, GL_TEXTURE_2D);
  texEnv(1, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  texEnv(1, GL_COMBINE_RGB, GL_ADD);
  texEnv(1, GL_SOURCE0_RGB, GL_TEXTURE0);
  texEnv(1, GL_SOURCE1_RGB, GL_TEXTURE);
  // The alpha function stays at its default, modulate, so this source changes only its first
  // argument. The golden therefore adds in rgb and multiplies in alpha, showing that the two
  // halves are generated independently.
  texEnv(1, GL_SOURCE0_ALPHA, GL_TEXTURE0);
  const std::string crossbar = fragment();
  // Unit 0 is fetched twice in this text: once into s0 before any environment runs, because unit 1
  // asks for it by number, and once into s for its own environment.
  EXPECT_EQ(crossbar, kCrossbarFragment);

  texEnv(1, GL_SOURCE2_RGB, GL_TEXTURE3);  // add reads two arguments: unit 3 is not read
  const std::string unread = fragment();
  EXPECT_TRUE(contains(unread, "        p.xyz = csrc0 + csrc1;\n")) << unread;
  // The name s3 would appear both where the early sample is declared and where it is read, so one
  // search covers both.
  EXPECT_FALSE(contains(unread, "s3")) << unread;

  // Modulate does read its second argument, so this source counts. One unusable argument in the
  // alpha half removes the whole unit, its rgb half included.
  texEnv(1, GL_SOURCE1_ALPHA, GL_TEXTURE2);  // unit 2 is not in use
  const std::string unblended = fragment();
  // Unit 0's default modulate is now followed at once by the output line, so nothing of unit 1 is
  // left between them.
  EXPECT_TRUE(contains(unblended, "    p *= s;\n    zglFragColor = p;\n")) << unblended;
  // The comma and blank make this match a fetch from the sampler and not its declaration, which
  // ends in a semicolon.
  EXPECT_FALSE(contains(unblended, "zglSampler1, ")) << unblended;
  // Unit 1 was the one reader of s0. Once it is left out, the early sample of unit 0 has to go
  // too.
  EXPECT_FALSE(contains(unblended, "vec4 s0")) << unblended;

  // Unit 0 reads unit 1, which reads a unit not in use: only unit 1 is left out.
  texEnv(0, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  texEnv(0, GL_COMBINE_RGB, GL_REPLACE);
  // Unit 0 runs before unit 1, so this works because numbered samples are taken ahead of all the
  // environments. Fetching s1 when unit 1's turn comes would be too late.
  texEnv(0, GL_SOURCE0_RGB, GL_TEXTURE1);
  const std::string backwards = fragment();
  EXPECT_TRUE(
      contains(backwards, "    vec4 s;\n    vec4 s1 = texture2D( zglSampler1, zglTEXCOORD1.xy / zglTEXCOORD1.w );\n"))
      << backwards;
  EXPECT_TRUE(contains(backwards, "        vec3 csrc0 = s1.xyz;\n        p.xyz = csrc0;\n")) << backwards;
  // The search is for an assignment to plain s, which is how a unit samples for its own
  // environment. The early fetch into s1 does not match it, so unit 1 can still serve unit 0 while
  // its own step is skipped.
  EXPECT_FALSE(contains(backwards, "    s = texture2D( zglSampler1")) << backwards;
}

// The fragment stage of an application's vertex shader alone reads only
// what such a shader can write, whatever the fixed-function state holds
// besides: the primary colour, and the secondary colour and the fog
// coordinate where its key has colour sum and fog.
TEST_F(ShaderTexts, TheFragmentStageOfAVertexShaderAlone) {
  // Lighting with two sides, a texture and a clip plane would each add lines to a fragment text
  // made from the fixed-function state. The result below has to equal the all-off golden, so a
  // line from any of them fails the test.
  immediateArrays();
  enable(GL_LIGHTING);
  iff->LightModel<int>(GL_LIGHT_MODEL_TWO_SIDE, 1);
  bindTexture(0, GL_TEXTURE_2D, 5, GL_RGBA);
  enableOnUnit(0, GL_TEXTURE_2D);
  enable(GL_CLIP_PLANE0);
  EXPECT_EQ(fragmentStage(Emu::IffUserProgramInstanceKey()), kAllOffFragment);

  // The constructor takes the alpha comparison; fog and colour sum are set on the key afterwards.
  // Greater turns up in the text as its opposite, a discard where w is less than or equal to the
  // reference.
  Emu::IffUserProgramInstanceKey key(Emu::Iff::compareGreater);
  key.fogMode = Emu::Iff::fogLinear;
  key.colorSum = true;
  // The order is part of the contract: the secondary colour is added before fog, so fog covers it
  // too, and the alpha test comes last. The fog coordinate arrives as one float, not as the vector
  // zglFOG of the fixed-function route. For the linear factor, a start of 2, an end of 10 and f =
  // 4 give ( 10 - 4 ) / ( 10 - 2 ) = 0.75.
  EXPECT_EQ(fragmentStage(key), R"glsl(#version 100
// program number 1
#define in varying
#define zglFragColor gl_FragColor
#define FLAT  
precision highp float;
FLAT in vec4 zglFrontColor;
in vec4 zglFrontSecondaryColor;
uniform vec4 zglFog[2];
in float zglFogFragCoord;
uniform vec2 zglAlphaRef;
void main() {
    vec4 p = zglFrontColor;
    zglFragColor = p;
    zglFragColor.xyz += zglFrontSecondaryColor.xyz;
    float f = abs( zglFogFragCoord );
    float fogFactor = ( zglFog[0].z - f ) / ( zglFog[0].z - zglFog[0].y );
    fogFactor = clamp( fogFactor, 0.0, 1.0 );
    zglFragColor.xyz = mix( zglFog[1].xyz, zglFragColor.xyz, fogFactor );
    if( zglFragColor.w <= zglAlphaRef.x ) discard;
}
)glsl");
}

// A draw of points writes their size (ES leaves it undefined otherwise):
// the all-off text with the size's uniform and its write, on every target;
// the fragment text and the texts of other primitives stay as they are.
TEST_F(ShaderTexts, APointDrawWritesThePointSize) {
  // Kept from before the switch to points, so the later comparison proves that the fragment text
  // does not depend on the primitive.
  const std::string fragmentOfTriangles = fragment();
  parts(iff).state().raw.drawsPoints = true;
  // The field above is written straight into the record, so the program key's version has to be
  // stamped by hand. SetDrawsPoints, used in the next test, takes the version counter itself.
  parts(iff).state().raw.version = parts(iff).version().Update();
  std::string expected = kAllOffVertex;
  // The text is put in front of the position found. If the golden no longer held the searched
  // words, find would return npos and insert would throw, so the test cannot pass by accident.
  expected.insert(expected.find("#define zglColor"), "uniform float zglPointSize;\n");
  expected.insert(expected.find("    zglFrontColor = zglColor;"), "    gl_PointSize = zglPointSize;\n");
  EXPECT_EQ(vertex(), expected);
  EXPECT_EQ(fragment(), fragmentOfTriangles);
  // The gles form is covered by the full comparison above. For the two desktop languages it is
  // enough to find the write, since their headers differ from the golden.
  for (Target t : {Target::legacy, Target::glsl140}) {
    target(t);
    EXPECT_TRUE(contains(vertex(), "\n    gl_PointSize = zglPointSize;\n")) << vertex();
  }
}

// A point sprite gives the units it replaces (GL_COORD_REPLACE) the point's
// coordinates, t turned over for GL_LOWER_LEFT, in the fragment text alone;
// sprites on while no points are drawn, on a unit not in use, or off while
// they are, leave the key and the texts as they are.
TEST_F(ShaderTexts, APointSpriteReplacesTheCoordinatesOfItsUnits) {
  immediateArrays();
  bindTexture(0, GL_TEXTURE_2D, 5, GL_RGBA);
  enableOnUnit(0, GL_TEXTURE_2D);
  bindTexture(1, GL_TEXTURE_2D, 6, GL_RGB);
  enableOnUnit(1, GL_TEXTURE_2D);
  // Taken before any sprite state is touched, as the value that sprites without points must leave
  // unchanged.
  const std::uint32_t unsprited = iff->GetFixedFunctionStateHash();
  const std::string fragmentText = fragment();
  enable(GL_POINT_SPRITE);
  // Unit 1 is in use and is the one whose coordinates change further down. Unit 3, set next, has
  // no texture and must never show up in the key or the texts.
  iff->TexEnv(GL_TEXTURE1, GL_POINT_SPRITE, GL_COORD_REPLACE, 1);
  iff->TexEnv(GL_TEXTURE3, GL_POINT_SPRITE, GL_COORD_REPLACE, 1);
  EXPECT_EQ(iff->GetFixedFunctionStateHash(), unsprited);
  EXPECT_EQ(fragment(), fragmentText);

  Emu::IffState& state = parts(iff).state();
  state.SetDrawsPoints(parts(iff).version(), true);
  // Read after points are switched on, because the point size has already changed the vertex text
  // by then. Comparing with a text from before would fail for a reason that has nothing to do with
  // sprites.
  const std::string vertexText = vertex();
  std::string expected = fragmentText;
  // The input is removed and a local variable of the same name put at the top of main, so the
  // fetch lines need no change. Its w is 1, which makes their division by w harmless. As above,
  // words that are not found make erase or insert throw.
  expected.erase(expected.find("in vec4 zglTEXCOORD1;\n"), std::strlen("in vec4 zglTEXCOORD1;\n"));
  expected.insert(expected.find("    vec4 p = zglFrontColor;"), "    vec4 zglTEXCOORD1 = vec4( gl_PointCoord, 0.0, 1.0 );\n");
  EXPECT_EQ(fragment(), expected);
  EXPECT_TRUE(contains(expected, "texture2D( zglSampler1, zglTEXCOORD1.xy / zglTEXCOORD1.w );\n")) << expected;
  state.SetSpriteOrigin(parts(iff).version(), true);
  // For a lower-left origin t is subtracted from 1, so a point coordinate of 0.25 is read as 0.75.
  // The s coordinate stays as it is.
  EXPECT_TRUE(contains(fragment(), "    vec4 zglTEXCOORD1 = vec4( gl_PointCoord.x, 1.0 - gl_PointCoord.y, 0.0, 1.0 );\n"));
  EXPECT_EQ(vertex(), vertexText);

  iff->ShadowDisable(ctx.get(), GL_POINT_SPRITE);
  // A new reference value is taken with points still drawn and sprites off. The hash from the
  // start of the test belongs to a state without points and is not the one to compare with here.
  const std::uint32_t pointsUnsprited = iff->GetFixedFunctionStateHash();
  EXPECT_EQ(fragment(), fragmentText);
  // With unit 1's replacement off and sprites on again, unit 3 is the one unit still asking for
  // it, so equal hashes show that a unit not in use is ignored.
  iff->TexEnv(GL_TEXTURE1, GL_POINT_SPRITE, GL_COORD_REPLACE, 0);
  enable(GL_POINT_SPRITE);
  EXPECT_EQ(iff->GetFixedFunctionStateHash(), pointsUnsprited);  // unit 3 is not in use
}

TEST_F(ShaderTexts, TheTargetLanguageDecidesTheHeader) {
  // Each row gives the start of both texts up to the first line that does not belong to the
  // header. Where a head ends in uniform or FLAT, that word shows that no precision line comes
  // between. Under gles and legacy FLAT is empty even with flat shading; in version 1.40 it
  // becomes flat or empty by the shade model.
  const struct {
    Target target;
    bool flat;
    const char* vertexHead;
    const char* fragmentHead;
  } cases[] = {
      {Target::gles, true, "#version 100\n// program number 1\n#define in attribute\n#define out varying\n#define FLAT  \nprecision highp float;\n",
       "#version 100\n// program number 1\n#define in varying\n#define zglFragColor gl_FragColor\n#define FLAT  \nprecision highp float;\n"},
      {Target::legacy, true, "#version 120\n// program number 1\n#define in attribute\n#define out varying\n#define FLAT  \nuniform",
       "#version 120\n// program number 1\n#define in varying\n#define zglFragColor gl_FragColor\n#define FLAT  \nFLAT"},
      {Target::glsl140, false, "#version 140\n// program number 1\n#define FLAT  \nuniform",
       "#version 140\n// program number 1\nout vec4 zglFragColor;\n#define FLAT  \nFLAT"},
      {Target::glsl140, true, "#version 140\n// program number 1\n#define FLAT flat\nuniform",
       "#version 140\n// program number 1\nout vec4 zglFragColor;\n#define FLAT flat\nFLAT"},
  };
  for (const auto& c : cases) {
    target(c.target);
    iff->ShadeModel(c.flat ? GL_FLAT : GL_SMOOTH);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: 0 means the text begins with the head, and npos means it does not.
    EXPECT_EQ(vertex().rfind(c.vertexHead, 0), 0u) << vertex();
    EXPECT_EQ(fragment().rfind(c.fragmentHead, 0), 0u) << fragment();
  }
}

TEST_F(ShaderTexts, TheColourIsAnAttributeOnlyWhereItsArrayFeedsIt) {
  immediateArrays();
  EXPECT_TRUE(contains(vertex(), "in vec4 zglColor;\n"));
  enable(GL_LIGHTING);
  const std::string lit = vertex();
  // With lighting on and colour material off the vertex colour has no effect, so the name falls
  // back to the macro even though an array feeds it.
  EXPECT_TRUE(contains(lit, "#define zglColor zglAttrib[3]\n"));
  // The macro may stand without its uniform: while nothing expands zglColor, the name zglAttrib
  // never reaches the compiler. Turning colour material on makes the colour matter again and
  // brings the input back.
  EXPECT_FALSE(contains(lit, "uniform vec4 zglAttrib"));
  enable(GL_COLOR_MATERIAL);
  EXPECT_TRUE(contains(vertex(), "in vec4 zglColor;\n"));
}

TEST_F(ShaderTexts, LightsDeclareOnlyTheTermsTheyNeed) {
  immediateArrays();
  enable(GL_LIGHTING);
  enable(GL_LIGHT2);
  // The light still has its default position with w = 0, and GL does not attenuate a directional
  // light. So att is declared and multiplied in but keeps the value 1, and no distance is
  // computed.
  iff->Light<float>(GL_LIGHT2, GL_LINEAR_ATTENUATION, 0.5f);  // attenuated, directional
  std::string text = vertex();
  EXPECT_TRUE(contains(text, "        float att = 1.0;\n"));
  EXPECT_TRUE(contains(text, "        zglFrontColor.xyz += att * ( ambient + diffuse + specular );\n"));
  EXPECT_FALSE(contains(text, "vec3 dist"));
  EXPECT_FALSE(contains(text, "lvec.xyz -= ep.xyz"));

  const float position[4] = {0, 0, 2, 1};
  // Now the light has a place, so distance counts. By GL's formula a constant factor of 1, the
  // linear factor 0.5 and a distance of 2 give 1 / ( 1 + 0.5 * 2 ) = 0.5.
  iff->Light<const float*>(GL_LIGHT2, GL_POSITION, position);
  iff->Light<float>(GL_LIGHT2, GL_SPOT_CUTOFF, 30.0f);
  text = vertex();
  EXPECT_TRUE(contains(text, "        att = 1.0 / dot( dist, zglLight2[ LE_ATTEN ].xyz );\n"));
  // The cutoff is kept in degrees beside the spot direction, in its w, and turned into a cosine in
  // the shader. For the 30 degrees set above that is about 0.866.
  EXPECT_TRUE(contains(text, "        float spcut = cos( radians( zglLight2[ LE_SPOTDIR ].w ) );\n"));
  // Light 2 is the one light enabled, so no other light may be declared. The number in the name is
  // GL's light number, not a count of the lights in use.
  EXPECT_FALSE(contains(text, "zglLight0"));
}

TEST_F(ShaderTexts, TwoSidedLightingWithAndWithoutSeparateSpecular) {
  immediateArrays();
  enable(GL_LIGHTING);
  enable(GL_LIGHT0);
  iff->LightModel<int>(GL_LIGHT_MODEL_TWO_SIDE, 1);
  std::string vs = vertex(), fs = fragment();
  EXPECT_TRUE(contains(vs, "FLAT out vec4 zglBackColor;\n"));
  // The back face is lit inside the same light block: dc is assigned again, not declared, with the
  // normal negated. That is why the line has no float in front.
  EXPECT_TRUE(contains(vs, "        dc = max( dot( -en, lvec.xyz ), 0.0 );\n"));
  EXPECT_FALSE(contains(vs, "zglSCOL1"));
  // The vertex stage cannot know which side will be seen, so it writes both colours and the
  // fragment stage picks one.
  EXPECT_TRUE(contains(fs, "    vec4 p = gl_FrontFacing ? zglFrontColor : zglBackColor;\n"));

  // Separate specular takes the specular term out of the main colour, so it can be added after
  // texturing and is not tinted by the texture.
  iff->LightModel<int>(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
  vs = vertex();
  fs = fragment();
  // The light has no attenuation, so the term stands without the att factor seen in
  // LightsDeclareOnlyTheTermsTheyNeed. zglSCOL1 is the back face's sum and zglSCOL0 the front's,
  // and each is clamped by itself.
  EXPECT_TRUE(contains(vs, "        zglSCOL1.xyz += " " specular;\n"));
  EXPECT_TRUE(contains(vs, "    zglSCOL1 = clamp( zglSCOL1, 0.0, 1.0 );\n"));
  EXPECT_TRUE(contains(fs, "    zglFragColor += gl_FrontFacing ? zglSCOL0 : zglSCOL1;\n"));
}

TEST_F(ShaderTexts, TextureUnitsAndCoordinateGeneration) {
  immediateArrays();
  // Generation on a unit that is not in use leaves no trace.
  iff->EnableIndexed(ctx.get(), GL_TEXTURE_GEN_S, 1);
  // The unit has a generation mode but no texture yet. Without that rule the vertex text would ask
  // for normals that no texture needs.
  iff->MultiTexGen<int>(ctx.get(), GL_TEXTURE1, GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  std::string text = vertex();
  EXPECT_FALSE(contains(text, "ComputeSphereMap"));
  EXPECT_FALSE(contains(text, "zglNormal"));

  bindTexture(1, GL_TEXTURE_2D, 7, GL_RGB);
  enableOnUnit(1, GL_TEXTURE_2D);
  text = vertex();
  // Sphere mapping reflects the eye vector about the normal, so the normal and its matrix are
  // declared although lighting is off.
  EXPECT_TRUE(contains(text, "uniform mat3 zglNormalMatrix;\nin vec3 zglNormal;\n"));
  // Only s is generated, so only tc.x is taken from the result and the other coordinates keep what
  // they had. ev points from the vertex to the eye, and the minus sign turns it round to the
  // direction from the eye to the vertex.
  EXPECT_TRUE(contains(text, "    vec4 smTc = ComputeSphereMap( -ev, en );\n"));
  EXPECT_TRUE(contains(text, "    tc.x = smTc.x;\n"));
  EXPECT_TRUE(contains(text, "    zglTEXCOORD1 = tc;\n"));
  // The matrix is still the identity here, so it costs neither a uniform nor a multiplication.
  EXPECT_FALSE(contains(text, "zglTextureMatrix"));

  // A texture matrix that is not the identity is applied.
  iff->ShadowActiveTexture(GL_TEXTURE1);
  iff->MatrixScale<float>(GL_TEXTURE, 2.0f, 2.0f, 1.0f);
  text = vertex();
  EXPECT_TRUE(contains(text, "uniform mat4 zglTextureMatrix1;\n"));
  EXPECT_TRUE(contains(text, "    zglTEXCOORD1 = zglTextureMatrix1 * tc;\n"));

  iff->EnableIndexed(ctx.get(), GL_TEXTURE_GEN_T, 1);
  iff->TexGen<int>(ctx.get(), GL_T, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
  text = vertex();
  EXPECT_TRUE(contains(text, "uniform vec4 zglTexGen1EyeT;\n"));
  // An eye-linear coordinate is the distance to a plane in eye space, so it needs eh and its own
  // plane uniform. s keeps its sphere map: each coordinate has its own mode.
  EXPECT_TRUE(contains(text, "    tc.y = dot( zglTexGen1EyeT, eh );\n"));
}

TEST_F(ShaderTexts, ClipPlanesByTarget) {
  immediateArrays();
  // GL numbers the clip planes in sequence, so this is plane 3, and the same 3 must appear in each
  // name below.
  enable(GL_CLIP_PLANE0 + 3);
  std::string vs = vertex(), fs = fragment();
  EXPECT_TRUE(contains(vs, "uniform vec4 zglClipPlane3;\nout float zglClipDistance3;\n"));
  EXPECT_TRUE(contains(vs, "    zglClipDistance3 = dot( eh, zglClipPlane3 );\n"));
  // GLSL ES 1.00 has no built-in clip distance, so the distance travels as an ordinary varying and
  // the fragment is dropped where it is negative. Version 1.40 clips before the fragment stage,
  // which is why nothing of it may be left there.
  EXPECT_TRUE(contains(fs, "    if( zglClipDistance3 < 0.0 ) discard;\n"));
  target(Target::glsl140);
  vs = vertex();
  fs = fragment();
  EXPECT_TRUE(contains(vs, "    gl_ClipDistance[3] = dot( eh, zglClipPlane3 );\n"));
  EXPECT_FALSE(contains(fs, "zglClipDistance"));
}

TEST_F(ShaderTexts, FogModesAndAlphaFunctions) {
  immediateArrays();
  enable(GL_FOG);
  // Squared exponential fog is missing from this table because it has a golden of its own.
  const struct {
    GLenum mode;
    const char* line;
  } fogs[] = {
      {GL_LINEAR, "    float fogFactor = ( zglFog[0].z - f ) / ( zglFog[0].z - zglFog[0].y );\n"},
      {GL_EXP, "    float fogFactor = exp( -( zglFog[0].x * f ) );\n"},
  };
  for (const auto& c : fogs) {
    iff->Fog<int>(GL_FOG_MODE, int(c.mode));
    EXPECT_TRUE(contains(fragment(), c.line)) << c.line;
  }
  iff->Fog<int>(GL_FOG_COORD_SRC, GL_FOG_COORD);
  EXPECT_TRUE(contains(vertex(), "in float zglFogCoord;\n"));
  // The coordinate is packed in the form of an eye position, so the fragment stage's abs(
  // -zglFOG.z / zglFOG.w ) gives it back: a coordinate of 3 becomes z = -3 with w = 1, and the
  // result is 3.
  EXPECT_TRUE(contains(vertex(), "    zglFOG = vec4(0, 0, -zglFogCoord, 1);\n"));

  enable(GL_ALPHA_TEST);
  // A line states when a fragment is dropped, so it holds the opposite of the function's
  // comparison: less discards on greater or equal. The row for never ends in the closing brace of
  // main, which pins its discard as the last statement.
  const struct {
    GLenum func;
    const char* line;  // null: no test line at all
    bool reference;
  } alphas[] = {
      {GL_NEVER, "    discard;\n}", false},
      {GL_LESS, "    if( zglFragColor.w >= zglAlphaRef.x ) discard;\n", true},
      {GL_EQUAL, "    if( zglFragColor.w != zglAlphaRef.x ) discard;\n", true},
      {GL_LEQUAL, "    if( zglFragColor.w > zglAlphaRef.x ) discard;\n", true},
      {GL_GREATER, "    if( zglFragColor.w <= zglAlphaRef.x ) discard;\n", true},
      {GL_NOTEQUAL, "    if( zglFragColor.w == zglAlphaRef.x ) discard;\n", true},
      {GL_GEQUAL, "    if( zglFragColor.w < zglAlphaRef.x ) discard;\n", true},
      {GL_ALWAYS, nullptr, false},
  };
  for (const auto& c : alphas) {
    iff->AlphaFunc(c.func, 0.5f);
    const std::string fs = fragment();
    // The reference is declared exactly where a comparison reads it. Never and always do not, so
    // their rows expect no uniform even though AlphaFunc was given one.
    EXPECT_EQ(contains(fs, "uniform vec2 zglAlphaRef;\n"), c.reference) << c.func;
    if (c.line) {
      EXPECT_TRUE(contains(fs, c.line)) << c.func;
    } else {
      // Always lets each fragment through. No clip plane is on, so the word would have to come
      // from the alpha test.
      EXPECT_FALSE(contains(fs, "discard")) << c.func;
    }
  }
}

// Only 2D and cube-map samplers exist in GLSL ES: a unit of another target
// is drawn untextured there, and sampled with the desktop languages' own
// sampler types elsewhere.
TEST_F(ShaderTexts, TargetsWithoutAnESSamplerAreSkippedForES) {
  immediateArrays();
  const struct {
    GLenum target;
    const char* sampler;
    const char* fetch;
  } cases[] = {
      {GL_TEXTURE_1D, "uniform sampler1D zglSampler0;", "texture1D( zglSampler0, zglTEXCOORD0.x / zglTEXCOORD0.w )"},
      {GL_TEXTURE_RECTANGLE, "uniform sampler2DRect zglSampler0;",
       "texture2DRect( zglSampler0, zglTEXCOORD0.xy / zglTEXCOORD0.w )"},
      {GL_TEXTURE_3D, "uniform sampler3D zglSampler0;", "texture3D( zglSampler0, zglTEXCOORD0.xyz / zglTEXCOORD0.w )"},
  };
  for (const auto& c : cases) {
    // Several enabled targets on one unit compete and the one of highest priority wins. An enable
    // left from the row before could hide the target being tested, so all three are cleared first.
    iff->DisableIndexed(ctx.get(), GL_TEXTURE_1D, 0);
    iff->DisableIndexed(ctx.get(), GL_TEXTURE_RECTANGLE, 0);
    iff->DisableIndexed(ctx.get(), GL_TEXTURE_3D, 0);
    bindTexture(0, c.target, 3, GL_RGBA);
    enableOnUnit(0, c.target);
    target(Target::gles);
    // The list grows over the test, and the count below is meant for this one text.
    warnings().clear();
    std::string fs = fragment();
    // For the unit to be drawn untextured, the declaration, the fetch and the variable s must all
    // be gone. A sampler type left over would not compile in ES.
    EXPECT_FALSE(contains(fs, "sampler")) << fs;
    EXPECT_FALSE(contains(fs, "vec4 s;")) << fs;
    // An ASSERT, because the lines below read element 0 and must not run on an empty list.
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_TRUE(contains(warnings()[0], "unit 0")) << warnings()[0];
    EXPECT_TRUE(contains(warnings()[0], "not supported for ES 2.0.")) << warnings()[0];
    // Only the language changes here. The texture state is the one ES just skipped, so the
    // samplers show that skipping it did not alter that state.
    target(Target::legacy);
    fs = fragment();
    EXPECT_TRUE(contains(fs, c.sampler)) << fs;
    EXPECT_TRUE(contains(fs, c.fetch)) << fs;
  }
}

TEST_F(ShaderTexts, UnitsInUseDeclareTheirSamplersAndColours) {
  immediateArrays();
  bindTexture(2, GL_TEXTURE_2D, 4, GL_RGB);
  enableOnUnit(2, GL_TEXTURE_2D);
  texEnv(2, GL_TEXTURE_ENV_MODE, GL_BLEND);
  // Blend mode is what makes a unit declare its environment colour. Giving it to an idle unit
  // shows that the mode alone is not enough.
  texEnv(3, GL_TEXTURE_ENV_MODE, GL_BLEND);  // unit 3 is not in use
  bindTexture(1, GL_TEXTURE_CUBE_MAP, 6, GL_RGBA);
  enableOnUnit(1, GL_TEXTURE_CUBE_MAP);
  const std::string fs = fragment();
  EXPECT_TRUE(contains(fs, "uniform samplerCube zglSampler1;\nin vec4 zglTEXCOORD1;\n"));
  // A cube map is looked up by direction, whose length does not matter, so there is no division by
  // w as there is for 2D.
  EXPECT_TRUE(contains(fs, "    s = textureCube( zglSampler1, zglTEXCOORD1.xyz );\n"));
  EXPECT_TRUE(contains(fs, "uniform vec4 zglTexEnvColor2;\n"));
  // The sample chooses between the two colours channel by channel: 0 keeps p and 1 gives the
  // environment colour. The texture is RGB, so alpha is left alone.
  EXPECT_TRUE(contains(fs, "    p.xyz = mix( p.xyz, zglTexEnvColor2.xyz, s.xyz );\n"));
  EXPECT_FALSE(contains(fs, "zglTexEnvColor3"));
  EXPECT_FALSE(contains(fs, "zglSampler0"));
  // First and last occurrence are the same, so s is declared once although two units use it. A
  // second declaration in the same scope would not compile.
  EXPECT_EQ(fs.find("vec4 s;"), fs.rfind("vec4 s;"));
}

// Runs the generator for one environment without a fixture or any GL state, so a wrong line can be
// traced to the function itself.
std::string texEnvText(unsigned unit, Emu::Iff::TexenvMode mode, GLenum format) {
  Emu::ShaderText out;
  Emu::AddTexEnv(unit, mode, format, out);
  return out.str();
}

// The lines of one environment of unit 2 for a base format.
struct TexEnvCase {
  Emu::Iff::TexenvMode mode;
  GLenum format;
  // The whole text is compared, not searched for, so a row also proves that nothing else is
  // written.
  const char* text;
};
void expectTexEnvText(const TexEnvCase& c) {
  EXPECT_EQ(texEnvText(2, c.mode, c.format), c.text) << c.mode << " " << c.format;
}

TEST(TexEnvText, ClassicModesByBaseFormat) {
  using I = Emu::Iff;
  // The base format decides which channels are touched: alpha formats change only p.w, while RGB
  // and luminance leave it alone. Decal with RGBA blends by the sample's alpha: p = 0.2, s = 1.0
  // and alpha 0.25 give 0.4. In add, colours are summed and clamped, so 0.75 + 0.5 becomes 1.0,
  // but alpha is multiplied. Where a mode is undefined the text is only a GLSL comment, so p
  // passes through unchanged.
  const TexEnvCase cases[] = {
      {I::texenvReplace, GL_ALPHA, "    p.w = s.w;\n"},
      {I::texenvReplace, GL_LUMINANCE, "    p.xyz = s.xyz;\n"},
      {I::texenvReplace, GL_LUMINANCE_ALPHA, "    p = s;\n"},
      {I::texenvModulate, GL_RGB, "    p.xyz *= s.xyz;\n"},
      {I::texenvModulate, GL_RGBA, "    p *= s;\n"},
      {I::texenvAdd, GL_ALPHA, "    p.w *= s.w;\n"},
      // A sum hands the next unit no value past 1.
      {I::texenvAdd, GL_RGBA, "    p.xyz = clamp( p.xyz + s.xyz, 0.0, 1.0 );\n    p.w *= s.w;\n"},
      {I::texenvAdd, GL_LUMINANCE, "    p.xyz = clamp( p.xyz + s.xyz, 0.0, 1.0 );\n"},
      {I::texenvDecal, GL_RGB, "    p.xyz = s.xyz;\n"},
      {I::texenvDecal, GL_RGBA, "    p.xyz = mix( p.xyz, s.xyz, s.w );\n"},
      {I::texenvDecal, GL_LUMINANCE, "    //ERROR: tex env mode undefined for texture format GL_LUMINANCE\n"},
      {I::texenvBlend, GL_LUMINANCE_ALPHA, "    p.xyz = mix( p.xyz, zglTexEnvColor2.xyz, s.xyz );\n    p.w *= s.w;\n"},
      {I::texenvBlend, GL_ALPHA, "    p.w *= s.w;\n"},
      // An intensity texture's value stands in all four channels.
      {I::texenvReplace, GL_INTENSITY, "    p = s;\n"},
      {I::texenvModulate, GL_INTENSITY, "    p *= s;\n"},
      {I::texenvAdd, GL_INTENSITY, "    p = clamp( p + s, 0.0, 1.0 );\n"},
      {I::texenvBlend, GL_INTENSITY, "    p = mix( p, zglTexEnvColor2, s );\n"},
      {I::texenvDecal, GL_INTENSITY, "    //ERROR: tex env mode undefined for texture format GL_INTENSITY\n"},
      // Red and red-green textures combine as RGB ones.
      {I::texenvModulate, GL_RED, "    p.xyz *= s.xyz;\n"},
      {I::texenvDecal, GL_RG, "    p.xyz = s.xyz;\n"},
      {I::TexenvMode(9), GL_RGBA, "    //ERROR: Unsupported tex env mode\n"},
  };
  for (const TexEnvCase& c : cases) expectTexEnvText(c);
}

// A base format the environments are not written for, or none the emulator
// was told (0), is combined as an RGBA texture is, with a warning: the
// fragment's colour and its lighting still reach the picture.
TEST_F(IffShaderTest, EnvironmentsOfAnUnknownBaseFormatCombineAsRGBA) {
  using I = Emu::Iff;
  // The rows cover each classic mode. Decal is the telling one: with a format of 0 it blends by
  // the sample's alpha as for RGBA, instead of giving the error comment that luminance gets.
  const TexEnvCase cases[] = {
      {I::texenvReplace, GL_RGBA_INTEGER, "    // base format GL_RGBA_INTEGER combined as GL_RGBA\n    p = s;\n"},
      {I::texenvModulate, GL_RGBA_INTEGER, "    // base format GL_RGBA_INTEGER combined as GL_RGBA\n    p *= s;\n"},
      {I::texenvModulate, 0, "    // base format unknown combined as GL_RGBA\n    p *= s;\n"},
      {I::texenvDecal, 0, "    // base format unknown combined as GL_RGBA\n    p.xyz = mix( p.xyz, s.xyz, s.w );\n"},
      {I::texenvAdd, GL_SRGB,
       "    // base format GL_SRGB combined as GL_RGBA\n"
       "    p.xyz = clamp( p.xyz + s.xyz, 0.0, 1.0 );\n    p.w *= s.w;\n"},
      {I::texenvBlend, GL_RGBA16F,
       "    // base format GL_RGBA16F combined as GL_RGBA\n"
       "    p.xyz = mix( p.xyz, zglTexEnvColor2.xyz, s.xyz );\n    p.w *= s.w;\n"},
  };
  for (const TexEnvCase& c : cases) {
    // Cleared for each row, so that one warning each is proved and not just a total at the end.
    warnings().clear();
    expectTexEnvText(c);
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_TRUE(contains(warnings()[0], "unit 2 has base format")) << warnings()[0];
  }
}

// The unit number is not passed: the block works on s, p and the numbered samples, which already
// have the right values when it runs.
std::string combineText(const Emu::TextureEnv& env) {
  Emu::ShaderText out;
  Emu::AddTexEnvCombine(env, out);
  return out.str();
}

TEST(TexEnvText, CombineBlocks) {
  using I = Emu::Iff;
  Emu::TextureEnv env;
  env.mode = I::texenvCombine;
  // Arguments that are not set keep their defaults, so src0 is still the unit's own sample.
  // Subtract reads two arguments and replace reads one, and only those are declared.
  env.rgb.mode = I::combineSubtract;
  env.rgb.src1 = I::srcTexture1;  // unit 1's sample, taken before the environments run
  // The scale is applied before the clamp: 0.75 - 0.25 = 0.5 becomes 1.0 here, and anything larger
  // is cut to 1.
  env.rgb.scale = 2.0f;
  env.alpha.mode = I::combineReplace;
  env.alpha.src0 = I::srcPrimaryColor;
  // The primary colour is the interpolated vertex colour and not p, so it reads the same in each
  // unit, whatever the units before it did.
  env.alpha.op0 = I::opOneMinusSrcAlpha;
  env.alpha.scale = 4.0f;
  EXPECT_EQ(combineText(env),
            "    {\n"
            "        vec3 csrc0 = s.xyz;\n"
            "        vec3 csrc1 = s1.xyz;\n"
            "        p.xyz = csrc0 - csrc1;\n"
            "        p.xyz = clamp(2.0 * p.xyz, 0.0, 1.0);\n"
            "        float asrc0 = 1.0 - zglFrontColor.w;\n"
            "        p.w = asrc0;\n"
            "        p.w = clamp(4.0 * p.w, 0.0, 1.0);\n"
            "    }\n");

  Emu::TextureEnv dot3;
  // This function gives its result to alpha as well, so the alpha combiner is not written at all
  // and p.w is copied from p.x after the clamp. Both arguments are first spread from 0..1 to
  // -1..1: a colour of ( 0.5, 0.5, 1 ) becomes ( 0, 0, 1 ), and its dot product with itself is 1.
  dot3.rgb.mode = I::combineDot3Rgba;
  dot3.rgb.op1 = I::opOneMinusSrcAlpha;
  EXPECT_EQ(combineText(dot3),
            "    {\n"
            "        vec3 csrc0 = s.xyz;\n"
            "        vec3 csrc1 = 1.0 - p.www;\n"
            "        p.xyz = vec3( dot( ( 2.0 * csrc0 - 1.0 ), ( 2.0 * csrc1 - 1.0 ) ) );\n"
            "        p.xyz = clamp(p.xyz, 0.0, 1.0);\n"
            "        p.w = p.x;\n"
            "    }\n");

  Emu::TextureEnv interpolate;
  interpolate.rgb.mode = I::combineInterpolate;
  interpolate.alpha.mode = I::combineInterpolate;
  const std::string text = combineText(interpolate);
  // GL's third argument is the weight of the first: arg0 * arg2 + arg1 * ( 1 - arg2 ). mix weights
  // its second parameter, so the two arguments appear in swapped order.
  EXPECT_TRUE(contains(text, "        vec3 csrc2 = zglConstantColor.www;\n        p.xyz = mix( csrc1, csrc0, csrc2);\n"));
  EXPECT_TRUE(contains(text, "        float asrc2 = zglConstantColor.w;\n        p.w = mix( asrc1, asrc0, asrc2 );\n"));
  EXPECT_FALSE(contains(text, "clamp")) << "an unscaled interpolation stays within what it reads";
}

// GLSL ES does not convert integers to floats, so a scale written as 2 would not compile beside a
// vector: whole numbers need their point and zero. 0.1f takes nine digits, enough to read the same
// float back.
TEST(TexEnvText, NumbersAreFloatLiterals) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{1.0f, "1.0"}, {2.0f, "2.0"}, {4.0f, "4.0"}, {0.5f, "0.5"}, {-3.0f, "-3.0"}, {0.1f, "0.100000001"}};
  for (const auto& c : cases) EXPECT_EQ(Emu::FloatLiteral(c.value), c.text);
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
