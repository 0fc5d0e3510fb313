// The generated vertex and fragment shaders of the fixed-function emulator,
// and the texture-environment code of the fragment shader.
//
// The texts declare only what the processed state uses, so that equal states
// give equal texts (apart from the program number) and the driver compiles
// nothing it does not need. Every attribute, uniform and varying is named
// `zgl…`: the program build binds and locates exactly these names.
#include "emu/iff/shaders.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "boost/print/core.hpp"
#include "boost/print/wrappers.hpp"
#include "emu/iff/client_arrays.h"
#include "emu/iff/diagnostics.h"
#include "emu/iff/instance_key.h"
#include "emu/iff/uniforms.h"
#include "info/token.h"

namespace Zorvel {
namespace Emu {

using namespace IffDetail;

namespace {

typedef IffState::Store Store;

const char kComponent[4] = {'x', 'y', 'z', 'w'};

bool inUse(const Store& s, unsigned unit) { return s.textures[unit].enables != 0; }

// A unit whose coordinates are a point sprite's (the key has the bit only
// while points are drawn with sprites on).
bool spriteCoordinates(const Store& s, unsigned unit) { return (s.spriteCoords >> unit & 1u) != 0; }

// The declaration of a fixed-function uniform: its name, type and shape
// come from the uniform list. An array with element macros is sized by
// them, so that the text reads the elements by name.
void declare(ShaderText& out, int row) {
  const ZorvelFFUniformInfo& info = zorvelFFUniformInfo[row];
  out << "uniform " << info.glslType << " " << ffUniformName(row);
  if (info.elementMacros[0])
    out << "[ " << info.elementMacros << "_ELEMENTS ]";
  else if (info.elements > 1)
    out << "[" << info.elements << "]";
  out << ";\n";
}

// A texture-generation plane's row: unit, object or eye plane, coordinate.
int texgenRow(unsigned unit, bool eye, int coord) { return ffuTexGen0ObjS + int(unit) * 8 + (eye ? 4 : 0) + coord; }
static_assert(ffuTexGen3EyeQ == ffuTexGen0ObjS + 3 * 8 + 4 + 3, "the texture-generation rows by unit, plane, coordinate");

// Bit `index` of a mask, for a generic index that may be absent (negative or
// the "no attribute" 99).
bool bitSet(std::uint32_t mask, std::int32_t index) {
  return index >= 0 && index < 32 && (mask & (std::uint32_t(1) << index)) != 0;
}

// ---- Vertex shader ----------------------------------------------------------------

// What the texture-coordinate generation of the units in use needs.
struct TexgenUse {
  bool normalMap = false, sphereMap = false, reflectionMap = false, eyeLinear = false;
  bool needsNormal() const { return normalMap || sphereMap || reflectionMap; }
};

TexgenUse texgenUse(const Store& s) {
  TexgenUse use;
  for (unsigned u = 0; u < IffLimits::textureUnitCount; ++u) {
    if (!inUse(s, u)) continue;
    for (const IffState::Texgen& g : s.textures[u].texgen) {
      if (!g.enabled) continue;
      use.normalMap |= g.mode == IffCodes::texgenNormalMap;
      use.sphereMap |= g.mode == IffCodes::texgenSphereMap;
      use.reflectionMap |= g.mode == IffCodes::texgenReflectionMap;
      use.eyeLinear |= g.mode == IffCodes::texgenEyeLinear;
    }
  }
  return use;
}

bool anyClipPlane(const Store& s) {
  for (bool enabled : s.clipEnabled)
    if (enabled) return true;
  return false;
}

// The first lines of both shaders: the language version and the number of
// the program, which tells a driver's messages apart.
void versionLines(const GeneratorInput& in, ShaderText& out) {
  out << (in.dialect.gles ? "#version 100\n" : in.dialect.legacy ? "#version 120\n" : "#version 140\n");
  out << "// program number " << in.programNumber << "\n";
}

// Flat shading reaches the colour varyings through FLAT; only the third
// target has the qualifier, the others draw smooth.
void flatLine(const GeneratorInput& in, const Store& s, ShaderText& out) {
  out << (s.flatShading && !in.dialect.gles && !in.dialect.legacy ? "#define FLAT flat\n" : "#define FLAT  \n");
}

// The names of a lit program's material and light elements, in the order of
// their records' fields; the count follows them as _ELEMENTS.
void elementMacroLines(int row, const char* const* names, int count, ShaderText& out) {
  const ZorvelFFUniformInfo& info = zorvelFFUniformInfo[row];
  for (int i = 0; i < count; ++i) out << "#define " << info.elementMacros << "_" << names[i] << " " << i << "\n";
  out << "#define " << info.elementMacros << "_ELEMENTS " << info.elements << "\n";
}

void elementMacros(ShaderText& out) {
  static const char* const material[] = {"AMBIENT", "DIFFUSE", "SPECULAR", "EMISSION", "SHININESS"};
  static const char* const light[] = {"AMBIENT", "DIFFUSE", "SPECULAR", "POSITION", "SPOTDIR", "ATTEN"};
  static_assert(std::size(material) == std::size_t(zorvelFFUniformInfo[ffuMaterialFront].elements),
                "a name for each material element");
  static_assert(std::size(light) == std::size_t(zorvelFFUniformInfo[ffuLight0].elements),
                "a name for each light element");
  out << "\n";
  elementMacroLines(ffuMaterialFront, material, int(std::size(material)), out);
  out << "\n";
  elementMacroLines(ffuLight0, light, int(std::size(light)), out);
  out << "\n";
}

void texgenDeclarations(const Store& s, unsigned u, ShaderText& out) {
  for (int c = 0; c < 4; ++c) {
    const IffState::Texgen& g = s.textures[u].texgen[c];
    if (!g.enabled) continue;
    switch (g.mode) {
      case IffCodes::texgenObjectLinear:
        declare(out, texgenRow(u, false, c));
        break;
      case IffCodes::texgenEyeLinear:
        declare(out, texgenRow(u, true, c));
        break;
      case IffCodes::texgenSphereMap:
      case IffCodes::texgenNormalMap:
      case IffCodes::texgenReflectionMap: break;
      default: assert(!"a texture-generation mode without a code"); break;
    }
  }
}

// The varyings an application's fragment text declares itself: declared
// as it declares them and written first in main, before any local of the
// stage's could hide one, with zeros (desktop GL leaves them undefined).
void declaredOutputs(const FragmentVaryings& reads, ShaderText& out) {
  for (const DeclaredVarying& v : reads.declared) {
    out << (v.invariant ? "invariant out " : "out ") << v.type << " " << v.name;
    if (v.arraySize) out << "[" << v.arraySize << "]";
    out << ";\n";
  }
}
void declaredWrites(const FragmentVaryings& reads, ShaderText& out) {
  for (const DeclaredVarying& v : reads.declared) {
    if (!v.arraySize) out << "    " << v.name << " = " << v.type << "( 0.0 );\n";
    for (int i = 0; i < v.arraySize; ++i)
      out << "    " << v.name << "[" << i << "] = " << v.type << "( 0.0 );\n";
  }
}

// The vertex shader's outputs are read by the generated fragment shader, or
// (`reads` set) by an application's fragment text: the secondary colour and
// the fog position are then the stage's own variables, and it writes what
// the text reads by the text's names (stageOutputs).
void vertexDeclarations(const GeneratorInput& in, const Store& s, const TexgenUse& use, const FragmentVaryings* reads,
                        ShaderText& out) {
  const bool gles = in.dialect.gles, legacy = in.dialect.legacy;
  const std::int32_t colorIndex = in.attributeMap[ffColor];
  const bool colorArray = bitSet(s.arrayEnables, colorIndex);
  const char* const output = reads ? "" : "out ";

  versionLines(in, out);
  if (gles || legacy) out << "#define in attribute\n" << "#define out varying\n";
  flatLine(in, s, out);
  if (s.lighting) elementMacros(out);
  if (gles) out << "precision highp float;\n";
  declare(out, ffuModelViewProjectionMatrix);
  if (!colorArray) declare(out, ffuAttrib);
  declare(out, ffuModelViewMatrix);
  declare(out, ffuProjectionMatrix);
  out << "in vec4 zglVertex;\n";
  if (s.drawsPoints) declare(out, ffuPointSize);
  for (unsigned u = 0; u < IffLimits::textureUnitCount; ++u)
    if (s.textures[u].useMatrix) declare(out, ffuTextureMatrix0 + int(u));
  for (unsigned p = 0; p < 8; ++p) {
    if (!s.clipEnabled[p]) continue;
    declare(out, ffuClipPlane0 + int(p));
    if (gles || legacy) out << "out float zglClipDistance" << p << ";\n";
  }
  if (s.lighting || use.needsNormal()) {
    declare(out, ffuNormalMatrix);
    out << "in vec3 zglNormal;\n";
  }
  if (s.lighting) {
    declare(out, ffuLightModelAmbient);
    declare(out, ffuMaterialFront);
    if (s.twoSided) declare(out, ffuMaterialBack);
    for (unsigned l = 0; l < 8; ++l)
      if (s.lights[l].enabled) declare(out, ffuLight0 + int(l));
  }
  if (colorArray && (!s.lighting || s.colorMaterial))
    out << "in vec4 zglColor;\n";
  else
    out << "#define zglColor " << ffUniformName(ffuAttrib) << "[" << colorIndex << "]\n";
  if (s.colorSum && !s.lighting) out << "in vec4 zglSecondaryColor;\n";
  if (s.fog.enabled) {
    if (!reads) declare(out, ffuFog);
    out << output << "vec4 zglFOG;\n";
    if (!s.fog.depthSource) out << "in float zglFogCoord;\n";
  }
  for (unsigned u = 0; u < IffLimits::textureUnitCount; ++u)
    if (inUse(s, u)) out << "in vec4 zglMultiTexCoord" << u << ";\n";
  out << "FLAT out vec4 zglFrontColor;\n";
  if (s.lighting) {
    if (s.twoSided) out << "FLAT out vec4 zglBackColor;\n";
    if (s.separateSpecular) {
      out << output << "vec4 zglSCOL0;\n";
      if (s.twoSided) out << "out vec4 zglSCOL1;\n";
    }
  } else if (s.colorSum) {
    out << output << "vec4 zglSCOL0;\n";
  }
  for (unsigned u = 0; u < IffLimits::textureUnitCount; ++u) {
    if (!inUse(s, u)) continue;
    texgenDeclarations(s, u, out);
    out << "out vec4 zglTEXCOORD" << u << ";\n";
  }
  if (reads && reads->builtIns.secondaryColor) out << "out vec4 zglFrontSecondaryColor;\n";
  if (reads && reads->builtIns.fogCoordinate) out << "out float zglFogFragCoord;\n";
  if (reads) declaredOutputs(*reads, out);
}

void texgenFunctions(const TexgenUse& use, ShaderText& out) {
  if (use.normalMap)
    out << "vec4 ComputeNormalMap( vec3 n ) {\n" << "    return vec4( n.x, n.y, n.z, 0.0 );\n" << "}\n";
  if (use.reflectionMap)
    out << "vec4 ComputeReflectionMap( vec3 i, vec3 n ) {\n" << "    vec3 r = reflect( i, n );\n"
        << "    return vec4( r.x, r.y, r.z, 0.0 );\n" << "}\n";
  if (use.sphereMap)
    out << "vec4 ComputeSphereMap( vec3 i, vec3 n ) {\n" << "    vec3 r = reflect( i, n );\n"
        << "    float minv = 1.0 / ( 2.0 * sqrt( r.x * r.x + r.y * r.y + (r.z + 1.0) * (r.z + 1.0) ) );\n"
        << "    return vec4( r.x * minv + 0.5 , r.y * minv + 0.5, 0.0, 0.0 );\n" << "}\n";
}

void materialCopy(bool back, ShaderText& out) {
  static const char* const elements[] = {"AMBIENT   ", "DIFFUSE   ", "SPECULAR  ", "EMISSION  ", "SHININESS "};
  const char* local = back ? "mBack " : "mFront";
  // The front's name is padded to the back's length, so that both copies line up.
  const std::string uniform = back ? std::string(ffUniformName(ffuMaterialBack)) + " " : ffUniformName(ffuMaterialFront);
  out << "    vec4 " << local << "[ ME_ELEMENTS ];\n";
  for (const char* e : elements)
    out << "    " << local << "[ ME_" << e << "] = " << uniform << "[ ME_" << e << "];\n";
}

// The colour-material lines of one face: the material elements that the
// current colour replaces.
void colorMaterialLines(IffCodes::ColorMaterialTarget target, bool back, ShaderText& out) {
  const char* local = back ? "    mBack" : "    mFront";
  auto line = [&](const char* element) { out << local << "[ ME_" << element << " ] = zglColor;\n"; };
  switch (target) {
    case IffCodes::materialNone: break;
    case IffCodes::materialEmission: line("EMISSION"); break;
    case IffCodes::materialAmbient: line("AMBIENT"); break;
    case IffCodes::materialDiffuse: line("DIFFUSE"); break;
    case IffCodes::materialSpecular: line("SPECULAR"); break;
    case IffCodes::materialAmbientAndDiffuse:
      line("AMBIENT");
      line("DIFFUSE");
      break;
    default: assert(!"a colour-material target without a code"); break;
  }
}

// The ambient, diffuse and specular terms of one light for one face, and
// their sums into the face's colours.
void lightFace(const Store& s, unsigned l, bool back, const std::string& att, ShaderText& out) {
  const char* m = back ? "mBack" : "mFront";
  const char* n = back ? "-en" : "en";
  const char* decl = back ? "        " : "        vec3 ";
  const char* values = ffUniformName(ffuLight0 + int(l));
  out << decl << "ambient = " << values << "[ LE_AMBIENT ].xyz * " << m << "[ ME_AMBIENT ].xyz;\n";
  out << (back ? "        dc" : "        float dc") << " = max( dot( " << n << ", lvec.xyz ), 0.0 );\n";
  out << (back ? "        sc" : "        float sc") << " = max( dot( " << n << ", hvec ), 0.0 );\n";
  out << decl << "diffuse = dc * " << values << "[ LE_DIFFUSE ].xyz * " << m << "[ ME_DIFFUSE ].xyz;\n";
  out << "        sc = ( dc > 0.0 && sc > 0.0 ) ? exp( " << m << "[ ME_SHININESS ].x * log( sc ) ) : 0.0;\n";
  out << decl << "specular = sc * " << values << "[ LE_SPECULAR ].xyz * " << m << "[ ME_SPECULAR ].xyz;\n";
  if (!back) {
    // The distance and the spot factor are the same for both faces.
    const IffState::Light& light = s.lights[l];
    if (light.attenuated && light.positional)
      out << "        vec3 dist = vec3( 1.0, ad, ad * ad );\n"
          << "        att = 1.0 / dot( dist, " << values << "[ LE_ATTEN ].xyz );\n";
    if (light.spot)
      out << "        float spcut = cos( radians( " << values << "[ LE_SPOTDIR ].w ) );\n"
          << "        float sd = dot( " << values << "[ LE_SPOTDIR ].xyz, lvec.xyz );\n"
          << "        att *= ( sd > spcut ) ? exp( " << values << "[ LE_ATTEN ].w * log( sd ) ) : 0.0;\n";
  }
  const char* color = back ? "        zglBackColor.xyz += " : "        zglFrontColor.xyz += ";
  const char* specular = back ? "        zglSCOL1.xyz += " : "        zglSCOL0.xyz += ";
  if (s.separateSpecular)
    out << color << att << " ( ambient + diffuse );\n" << specular << att << " specular;\n";
  else
    out << color << att << " ( ambient + diffuse + specular );\n";
}

void lightBlock(const Store& s, unsigned l, ShaderText& out) {
  const IffState::Light& light = s.lights[l];
  out << "    {\n" << "        vec4 lvec = " << ffUniformName(ffuLight0 + int(l)) << "[ LE_POSITION ];\n";
  std::string att;
  if (light.spot || light.attenuated) {
    out << "        float att = 1.0;\n";
    att = "att *";
  }
  if (light.positional)
    out << "        lvec.xyz -= ep.xyz;\n" << "        float ad = sqrt( dot( lvec.xyz, lvec.xyz ) );\n"
        << "        lvec.xyz /= ad;\n";
  out << (s.localViewer ? "        vec3 hvec = normalize( lvec.xyz + ev );\n"
                        : "        vec3 hvec = normalize( lvec.xyz + vec3( 0, 0, 1 ) );\n");
  lightFace(s, l, false, att, out);
  if (s.twoSided) lightFace(s, l, true, att, out);
  out << "    }\n";
}

void lightingColors(const Store& s, ShaderText& out) {
  materialCopy(false, out);
  if (s.twoSided) materialCopy(true, out);
  if (s.colorMaterial) {
    colorMaterialLines(s.colorMaterialFront, false, out);
    if (s.twoSided) colorMaterialLines(s.colorMaterialBack, true, out);
  }
  const char* ambient = ffUniformName(ffuLightModelAmbient);
  out << "    zglFrontColor.xyz = mFront[ ME_EMISSION ].xyz;\n" << "    zglFrontColor.w = mFront[ ME_DIFFUSE ].w;\n"
      << "    zglFrontColor.xyz += " << ambient << ".xyz * mFront[ ME_AMBIENT ].xyz;\n";
  if (s.separateSpecular) out << "    zglSCOL0 = vec4( 0, 0, 0, 0);\n";
  if (s.twoSided) {
    out << "    zglBackColor.xyz = mBack[ ME_EMISSION ].xyz;\n" << "    zglBackColor.w = mBack[ ME_DIFFUSE ].w;\n"
        << "    zglBackColor.xyz += " << ambient << ".xyz * mBack[ ME_AMBIENT ].xyz;\n";
    if (s.separateSpecular) out << "    zglSCOL1 = vec4( 0, 0, 0, 0);\n";
  }
  for (unsigned l = 0; l < 8; ++l)
    if (s.lights[l].enabled) lightBlock(s, l, out);
}

// GL clamps the colours a vertex hands on unless the application turned
// that off; GL_FIXED_ONLY clamps too, every framebuffer being of fixed point.
void colorClamps(const Store& s, ShaderText& out) {
  if (s.coloursUnclamped) return;
  out << "    zglFrontColor = clamp( zglFrontColor, 0.0, 1.0 );\n";
  if (s.lighting) {
    if (s.twoSided) out << "    zglBackColor = clamp( zglBackColor, 0.0, 1.0 );\n";
    if (s.separateSpecular) {
      out << "    zglSCOL0 = clamp( zglSCOL0, 0.0, 1.0 );\n";
      if (s.twoSided) out << "    zglSCOL1 = clamp( zglSCOL1, 0.0, 1.0 );\n";
    }
  } else if (s.colorSum) {
    out << "    zglSCOL0 = clamp( zglSCOL0, 0.0, 1.0 );\n";
  }
}

void texCoordLines(const Store& s, ShaderText& out) {
  bool first = true;
  for (unsigned u = 0; u < IffLimits::textureUnitCount; ++u) {
    if (!inUse(s, u)) continue;
    if (first) out << "    vec4 tc;\n";
    first = false;
    out << "    tc = zglMultiTexCoord" << u << ";\n";
    for (int c = 0; c < 4; ++c) {
      const IffState::Texgen& g = s.textures[u].texgen[c];
      if (!g.enabled) continue;
      const std::string comp(1, kComponent[c]);
      switch (g.mode) {
        case IffCodes::texgenObjectLinear:
          out << "    tc." << comp << " = dot( " << ffUniformName(texgenRow(u, false, c)) << ", zglVertex );\n";
          break;
        case IffCodes::texgenEyeLinear:
          out << "    tc." << comp << " = dot( " << ffUniformName(texgenRow(u, true, c)) << ", eh );\n";
          break;
        case IffCodes::texgenSphereMap: out << "    tc." << comp << " = smTc." << comp << ";\n"; break;
        case IffCodes::texgenNormalMap: out << "    tc." << comp << " = nmTc." << comp << ";\n"; break;
        case IffCodes::texgenReflectionMap: out << "    tc." << comp << " = rmTc." << comp << ";\n"; break;
        default: assert(!"a texture-generation mode without a code"); break;
      }
    }
    if (s.textures[u].useMatrix)
      out << "    zglTEXCOORD" << u << " = " << ffUniformName(ffuTextureMatrix0 + int(u)) << " * tc;\n";
    else
      out << "    zglTEXCOORD" << u << " = tc;\n";
  }
}

// The varyings an application's fragment text reads that the generated
// fragment shader reads otherwise: the secondary colour (none while lit with
// one colour), and gl_FogFragCoord, the fog coordinate's or the eye depth's
// magnitude.
void stageOutputs(const Store& s, const FragmentVaryings& reads, ShaderText& out) {
  if (reads.builtIns.secondaryColor)
    out << (s.lighting && !s.separateSpecular ? "    zglFrontSecondaryColor = vec4( 0.0, 0.0, 0.0, 0.0 );\n"
                                              : "    zglFrontSecondaryColor = zglSCOL0;\n");
  if (reads.builtIns.fogCoordinate) out << "    zglFogFragCoord = abs( zglFOG.z / zglFOG.w );\n";
}

void vertexMain(const GeneratorInput& in, const Store& s, const TexgenUse& use, const FragmentVaryings* reads,
                ShaderText& out) {
  const bool clipDistanceVaryings = in.dialect.gles || in.dialect.legacy;
  out << "void main() {\n";
  if (reads) declaredWrites(*reads, out);
  out << "    gl_Position = " << ffUniformName(ffuModelViewProjectionMatrix) << " * zglVertex;\n";
  // ES draws a point at the size its vertex shader writes, undefined where
  // it writes none.
  if (s.drawsPoints) out << "    gl_PointSize = " << ffUniformName(ffuPointSize) << ";\n";
  const bool eyeNeeded = s.lighting || use.normalMap || use.reflectionMap || use.eyeLinear || use.sphereMap ||
                         anyClipPlane(s) || (s.fog.enabled && s.fog.depthSource);
  if (eyeNeeded) out << "    vec4 eh = " << ffUniformName(ffuModelViewMatrix) << " * zglVertex;\n";
  if (s.lighting || use.needsNormal()) {
    out << "    vec4 ep = eh / eh.w;\n" << "    vec3 ev = -normalize( ep.xyz );\n"
        << "    vec3 en = " << ffUniformName(ffuNormalMatrix) << " * zglNormal;\n";
    if (s.normalize) out << "    en = normalize( en );\n";
  }
  if (s.lighting) {
    lightingColors(s, out);
  } else {
    out << "    zglFrontColor = zglColor;\n";
    if (s.colorSum) out << "    zglSCOL0 = zglSecondaryColor;\n";
  }
  colorClamps(s, out);
  if (s.fog.enabled) out << (s.fog.depthSource ? "    zglFOG = eh;\n" : "    zglFOG = vec4(0, 0, -zglFogCoord, 1);\n");
  if (use.normalMap) out << "    vec4 nmTc = ComputeNormalMap( en );\n";
  if (use.reflectionMap) out << "    vec4 rmTc = ComputeReflectionMap( -ev, en );\n";
  if (use.sphereMap) out << "    vec4 smTc = ComputeSphereMap( -ev, en );\n";
  texCoordLines(s, out);
  for (unsigned p = 0; p < 8; ++p) {
    if (!s.clipEnabled[p]) continue;
    if (clipDistanceVaryings)
      out << "    zglClipDistance" << p;
    else
      out << "    gl_ClipDistance[" << p << "]";
    out << " = dot( eh, " << ffUniformName(ffuClipPlane0 + int(p)) << " );\n";
  }
  if (reads) stageOutputs(s, *reads, out);
  out << "}\n";
}

// ---- Fragment shader -----------------------------------------------------------

// Where the fragment shader reads the secondary colour and the fog
// distance: the generated vertex shader's varyings, or those an
// application's vertex shader writes (gl_FrontSecondaryColor and
// gl_FogFragCoord).
struct FragmentInputs {
  const char* secondaryColor = "zglSCOL0";
  bool fogCoordinate = false;  // the distance is zglFogFragCoord, not the eye position zglFOG
};

// A unit the fragment shader samples: in use, and of a target the language
// can sample. GLSL ES has only 2D and cube-map samplers; a unit of another
// target is drawn as if its texture were disabled (warned when generated).
bool sampled(const GeneratorInput& in, const Store& s, unsigned u) {
  return inUse(s, u) && (!in.dialect.gles || SamplerExistsInES(s.textures[u].enables));
}

bool namesConstant(const TexenvCombineState& c) {
  return c.src0 == IffCodes::srcConstant || c.src1 == IffCodes::srcConstant || c.src2 == IffCodes::srcConstant;
}

const char* targetName(std::uint32_t bits) {
  switch (bits) {
    case IffCodes::target1D: return "GL_TEXTURE_1D";
    case IffCodes::targetRectangle: return "GL_TEXTURE_RECTANGLE";
    case IffCodes::target3D: return "GL_TEXTURE_3D";
    default: return "an unknown target";
  }
}

void warnUnsampledUnits(const GeneratorInput& in, const Store& s) {
  if (!in.dialect.gles) return;
  for (unsigned u = 0; u < IffLimits::textureUnitCount; ++u)
    if (inUse(s, u) && !sampled(in, s, u))
      warning(ZORVEL_HERE, boost::print::print_string("The fixed-function texture of unit ", u, " (",
                                                   targetName(s.textures[u].enables),
                                                   ") is drawn untextured: its target is not supported for ES 2.0."));
}

void fragmentDeclarations(const GeneratorInput& in, const Store& s, const FragmentInputs& inputs, ShaderText& out) {
  const bool gles = in.dialect.gles, legacy = in.dialect.legacy;
  versionLines(in, out);
  if (gles || legacy)
    out << "#define in varying\n" << "#define zglFragColor gl_FragColor\n";
  else
    out << "out vec4 zglFragColor;\n";
  flatLine(in, s, out);
  if (gles) out << "precision highp float;\n";
  out << "FLAT in vec4 zglFrontColor;\n";
  if (s.lighting) {
    if (s.twoSided) out << "FLAT in vec4 zglBackColor;\n";
    if (s.separateSpecular) {
      out << "in vec4 zglSCOL0;\n";
      if (s.twoSided) out << "in vec4 zglSCOL1;\n";
    }
  } else if (s.colorSum) {
    out << "in vec4 " << inputs.secondaryColor << ";\n";
  }
  if (s.fog.enabled) {
    declare(out, ffuFog);
    out << (inputs.fogCoordinate ? "in float zglFogFragCoord;\n" : "in vec4 zglFOG;\n");
  }
  bool constantColor = false;
  for (unsigned u = 0; u < IffLimits::textureUnitCount; ++u) {
    if (!sampled(in, s, u)) continue;
    const IffState::Texture& t = s.textures[u];
    out << "uniform sampler" << TargetSuffix(t.enables) << " zglSampler" << u << ";\n";
    if (!spriteCoordinates(s, u)) out << "in vec4 zglTEXCOORD" << u << ";\n";
    if (t.unit.env.mode == IffCodes::texenvBlend) declare(out, ffuTexEnvColor0 + int(u));
    if (t.unit.env.mode == IffCodes::texenvCombine)
      constantColor = constantColor || namesConstant(t.unit.env.rgb) || namesConstant(t.unit.env.alpha);
  }
  if (constantColor) declare(out, ffuConstantColor);
  if (gles || legacy)
    for (unsigned p = 0; p < 8; ++p)
      if (s.clipEnabled[p]) out << "in float zglClipDistance" << p << ";\n";
  if (s.alphaTest.enabled && s.alphaTest.func != IffCodes::compareNever && s.alphaTest.func != IffCodes::compareAlways)
    declare(out, ffuAlphaRef);
}

// The sample of unit u into `assign` ("    s = ", or a declaration).
void textureLookup(const GeneratorInput& in, unsigned u, std::uint32_t bits, const std::string& assign,
                   ShaderText& out) {
  const std::string fetch = TextureFetch(in.dialect.gles, in.dialect.legacy, bits);
  const std::string swizzle = TextureFetchSwizzle(in.dialect.gles, in.dialect.legacy, bits);
  switch (bits) {
    case IffCodes::target1D:
    case IffCodes::target2D:
    case IffCodes::targetRectangle:
    case IffCodes::target3D:
      // Projective: the coordinates divided by q.
      out << assign << fetch << "( zglSampler" << u << ", zglTEXCOORD" << u << swizzle << " / zglTEXCOORD" << u
          << ".w );\n";
      break;
    case IffCodes::targetCubeMap:
      out << assign << fetch << "( zglSampler" << u << ", zglTEXCOORD" << u << swizzle << " );\n";
      break;
    default: assert(!"a sampled unit without one target"); break;
  }
}

// The arguments a combine function reads.
int argumentCount(IffCodes::TexenvCombine function) {
  switch (function) {
    case IffCodes::combineReplace: return 1;
    case IffCodes::combineModulate:
    case IffCodes::combineAdd:
    case IffCodes::combineAddSigned:
    case IffCodes::combineSubtract:
    case IffCodes::combineDot3Rgb:
    case IffCodes::combineDot3Rgba: return 2;
    case IffCodes::combineInterpolate: return 3;
    default: return 0;
  }
}

// The unit a combiner source names by number (GL_TEXTUREn), or -1.
int crossbarUnit(IffCodes::TexenvCombineSrc src) {
  return src >= IffCodes::srcTexture0 && src <= IffCodes::srcTexture3 ? int(src - IffCodes::srcTexture0) : -1;
}

// The units named by number in the arguments a unit's combiners read (the
// function decides how many of the three are read), as bits.
std::uint32_t unitsNamedByCombiners(const TextureEnv& env) {
  if (env.mode != IffCodes::texenvCombine) return 0;
  std::uint32_t named = 0;
  auto add = [&](const TexenvCombineState& c) {
    const IffCodes::TexenvCombineSrc sources[3] = {c.src0, c.src1, c.src2};
    for (int i = 0; i < argumentCount(c.mode); ++i)
      if (crossbarUnit(sources[i]) >= 0) named |= std::uint32_t(1) << crossbarUnit(sources[i]);
  };
  add(env.rgb);
  if (env.rgb.mode != IffCodes::combineDot3Rgba) add(env.alpha);
  return named;
}

// Whether a unit's environment runs: GL blends as if a unit's texturing
// were off when its combiners read a unit that is not sampled.
bool blends(const GeneratorInput& in, const Store& s, unsigned u) {
  const std::uint32_t named = unitsNamedByCombiners(s.textures[u].unit.env);
  for (unsigned n = 0; n < IffLimits::textureUnitCount; ++n)
    if ((named >> n & 1) && !sampled(in, s, n)) return false;
  return true;
}

// The samples that combiners read by unit number, each taken once, into
// s0 to s3, before the environments run.
void crossbarSamples(const GeneratorInput& in, const Store& s, ShaderText& out) {
  std::uint32_t named = 0;
  for (unsigned u = 0; u < IffLimits::textureUnitCount; ++u)
    if (sampled(in, s, u) && blends(in, s, u)) named |= unitsNamedByCombiners(s.textures[u].unit.env);
  for (unsigned n = 0; n < IffLimits::textureUnitCount; ++n)
    if (named >> n & 1)
      textureLookup(in, n, s.textures[n].enables, boost::print::print_string("    vec4 s", n, " = "), out);
}

void textureUnits(const GeneratorInput& in, const Store& s, ShaderText& out) {
  bool first = true;
  for (unsigned u = 0; u < IffLimits::textureUnitCount; ++u) {
    if (!sampled(in, s, u)) continue;
    if (first) {
      out << "    vec4 s;\n";
      crossbarSamples(in, s, out);
    }
    first = false;
    if (!blends(in, s, u)) continue;
    const IffState::Texture& t = s.textures[u];
    textureLookup(in, u, t.enables, "    s = ", out);
    const IffCodes::TexenvMode mode = t.unit.env.mode;
    if (mode >= IffCodes::texenvReplace && mode <= IffCodes::texenvBlend)
      AddTexEnv(u, mode, t.unit.baseFormat, out);
    else if (mode == IffCodes::texenvCombine)
      AddTexEnvCombine(t.unit.env, out);
    else
      out << "//ERROR: Unsupported texture env mode\n";
  }
}

void colorSumAndFog(const Store& s, const FragmentInputs& inputs, ShaderText& out) {
  if (s.lighting && s.separateSpecular)
    out << (s.twoSided ? "    zglFragColor += gl_FrontFacing ? zglSCOL0 : zglSCOL1;\n"
                       : "    zglFragColor += zglSCOL0;\n");
  else if (!s.lighting && s.colorSum)
    out << "    zglFragColor.xyz += " << inputs.secondaryColor << ".xyz;\n";
  if (!s.fog.enabled) return;
  const std::string fog = ffUniformName(ffuFog);
  out << (inputs.fogCoordinate ? "    float f = abs( zglFogFragCoord );\n"
                                : "    float f = abs( -zglFOG.z / zglFOG.w );\n");
  switch (s.fog.mode) {
    case IffCodes::fogLinear:
      out << "    float fogFactor = ( " << fog << "[0].z - f ) / ( " << fog << "[0].z - " << fog << "[0].y );\n";
      break;
    case IffCodes::fogExp: out << "    float fogFactor = exp( -( " << fog << "[0].x * f ) );\n"; break;
    case IffCodes::fogExp2:
      out << "    float fogFactor = exp( -( " << fog << "[0].x * " << fog << "[0].x * f * f ) );\n";
      break;
    default: assert(!"a fog mode without a code"); break;
  }
  out << "    fogFactor = clamp( fogFactor, 0.0, 1.0 );\n"
      << "    zglFragColor.xyz = mix( " << fog << "[1].xyz, zglFragColor.xyz, fogFactor );\n";
}

void alphaTestLine(const Store& s, ShaderText& out) {
  if (!s.alphaTest.enabled) return;
  // The comparison that discards: the negation of the one that passes.
  const char* discards = nullptr;
  switch (s.alphaTest.func) {
    case IffCodes::compareNever: out << "    discard;\n"; break;
    case IffCodes::compareLess: discards = ">="; break;
    case IffCodes::compareEqual: discards = "!="; break;
    case IffCodes::compareLequal: discards = ">"; break;
    case IffCodes::compareGreater: discards = "<="; break;
    case IffCodes::compareNotequal: discards = "=="; break;
    case IffCodes::compareGequal: discards = "<"; break;
    case IffCodes::compareAlways: break;
    default: assert(!"an alpha function without a code"); break;
  }
  if (discards) out << "    if( zglFragColor.w " << discards << " " << ffUniformName(ffuAlphaRef) << ".x ) discard;\n";
}

// The coordinates of the units a point sprite replaces, under the names the
// lookups read.
void spriteCoordinateLines(const GeneratorInput& in, const Store& s, ShaderText& out) {
  for (unsigned u = 0; u < IffLimits::textureUnitCount; ++u)
    if (sampled(in, s, u) && spriteCoordinates(s, u))
      out << "    vec4 zglTEXCOORD" << u << " = " << SpriteCoordinates(s.spriteLowerLeft) << ";\n";
}

void fragmentMain(const GeneratorInput& in, const Store& s, const FragmentInputs& inputs, ShaderText& out) {
  out << "void main() {\n";
  if (in.dialect.gles || in.dialect.legacy)
    for (unsigned p = 0; p < 8; ++p)
      if (s.clipEnabled[p]) out << "    if( zglClipDistance" << p << " < 0.0 ) discard;\n";
  spriteCoordinateLines(in, s, out);
  out << (s.lighting && s.twoSided ? "    vec4 p = gl_FrontFacing ? zglFrontColor : zglBackColor;\n"
                                   : "    vec4 p = zglFrontColor;\n");
  textureUnits(in, s, out);
  out << "    zglFragColor = p;\n";
  colorSumAndFog(s, inputs, out);
  alphaTestLine(s, out);
  out << "}\n";
}

// ---- Texture environments ---------------------------------------------------------

std::string formatName(unsigned int format) { return Token::GLenumToString(GLenum(format)); }

// The lines of a classic mode for an intensity texture.
std::string intensityLines(unsigned unit, IffCodes::TexenvMode mode, const std::string& undefined) {
  switch (mode) {
    case IffCodes::texenvReplace: return "    p = s;\n";
    case IffCodes::texenvModulate: return "    p *= s;\n";
    case IffCodes::texenvAdd: return "    p = clamp( p + s, 0.0, 1.0 );\n";
    case IffCodes::texenvDecal: return undefined;
    case IffCodes::texenvBlend:
      return boost::print::print_string("    p = mix( p, ", ffUniformName(ffuTexEnvColor0 + int(unit)), ", s );\n");
    default: return std::string();
  }
}

// The lines of a classic mode for one base format; empty for a format
// outside the six.
std::string classicLines(unsigned unit, IffCodes::TexenvMode mode, unsigned format) {
  const std::string blend =
      boost::print::print_string("    p.xyz = mix( p.xyz, ", ffUniformName(ffuTexEnvColor0 + int(unit)), ".xyz, s.xyz );\n");
  const std::string undefined = "    //ERROR: tex env mode undefined for texture format " + formatName(format) + "\n";
  // Red and red-green textures combine as RGB ones, their missing colours
  // sampled as 0.
  const bool alpha = format == GL_ALPHA, rgb = format == GL_RGB || format == GL_RED || format == GL_RG;
  const bool rgba = format == GL_RGBA;
  const bool lum = format == GL_LUMINANCE, lumAlpha = format == GL_LUMINANCE_ALPHA;
  // An intensity texture samples its one value in all four channels, which
  // every mode applies to colour and alpha alike.
  if (format == GL_INTENSITY) return intensityLines(unit, mode, undefined);
  if (!(alpha || rgb || rgba || lum || lumAlpha)) return std::string();
  const bool colourOnly = rgb || lum, both = rgba || lumAlpha;
  switch (mode) {
    case IffCodes::texenvReplace: return alpha ? "    p.w = s.w;\n" : colourOnly ? "    p.xyz = s.xyz;\n" : "    p = s;\n";
    case IffCodes::texenvModulate: return alpha ? "    p.w *= s.w;\n" : colourOnly ? "    p.xyz *= s.xyz;\n" : "    p *= s;\n";
    case IffCodes::texenvAdd: {
      // A sum can pass 1; GL hands the next unit the result clamped.
      const char* const sum = "    p.xyz = clamp( p.xyz + s.xyz, 0.0, 1.0 );\n";
      if (alpha) return "    p.w *= s.w;\n";
      return both ? std::string(sum) + "    p.w *= s.w;\n" : sum;
    }
    case IffCodes::texenvDecal:
      if (rgb) return "    p.xyz = s.xyz;\n";
      if (rgba) return "    p.xyz = mix( p.xyz, s.xyz, s.w );\n";
      return undefined;
    case IffCodes::texenvBlend:
      if (alpha) return "    p.w *= s.w;\n";
      return both ? blend + "    p.w *= s.w;\n" : blend;
    default: return std::string();
  }
}

const char* combineSource(IffCodes::TexenvCombineSrc src) {
  switch (src) {
    case IffCodes::srcConstant: return ffUniformName(ffuConstantColor);
    case IffCodes::srcPrimaryColor: return "zglFrontColor";
    case IffCodes::srcPrevious: return "p";
    case IffCodes::srcTexture: return "s";
    // A unit's sample by number: crossbarSamples takes it beforehand.
    case IffCodes::srcTexture0: return "s0";
    case IffCodes::srcTexture1: return "s1";
    case IffCodes::srcTexture2: return "s2";
    case IffCodes::srcTexture3: return "s3";
    default: return nullptr;
  }
}

void colorArgument(int i, IffCodes::TexenvCombineSrc src, IffCodes::TexenvCombineOp op, ShaderText& out) {
  const char* text = combineSource(src);
  const char* swizzle = op == IffCodes::opSrcColor || op == IffCodes::opOneMinusSrcColor   ? ".xyz"
                        : op == IffCodes::opSrcAlpha || op == IffCodes::opOneMinusSrcAlpha ? ".www"
                                                                                 : nullptr;
  out << "        vec3 csrc" << i;
  if (!text || !swizzle) {
    out << " = vec3(0.0, 0.0, 0.0);\n";
    return;
  }
  out << " = ";
  if (op == IffCodes::opOneMinusSrcColor || op == IffCodes::opOneMinusSrcAlpha) out << "1.0 - ";
  out << text << swizzle << ";\n";
}

void alphaArgument(int j, IffCodes::TexenvCombineSrc src, IffCodes::TexenvCombineOp op, ShaderText& out) {
  const char* text = combineSource(src);
  out << "        float asrc" << j;
  if (!text) {
    out << " = 0.0;\n";
    return;
  }
  out << " = ";
  if (op == IffCodes::opOneMinusSrcAlpha) out << "1.0 - ";
  out << text << ".w;\n";
}

const char* colorFunction(IffCodes::TexenvCombine function) {
  switch (function) {
    case IffCodes::combineReplace: return "        p.xyz = csrc0;\n";
    case IffCodes::combineModulate: return "        p.xyz = csrc0 * csrc1;\n";
    case IffCodes::combineAdd: return "        p.xyz = csrc0 + csrc1;\n";
    case IffCodes::combineAddSigned: return "        p.xyz = csrc0 + csrc1 - 0.5;\n";
    case IffCodes::combineInterpolate: return "        p.xyz = mix( csrc1, csrc0, csrc2);\n";
    case IffCodes::combineSubtract: return "        p.xyz = csrc0 - csrc1;\n";
    case IffCodes::combineDot3Rgb:
    case IffCodes::combineDot3Rgba:
      return "        p.xyz = vec3( dot( ( 2.0 * csrc0 - 1.0 ), ( 2.0 * csrc1 - 1.0 ) ) );\n";
    default: assert(!"a combine function without a code"); return "";
  }
}

// Whether a combine function can leave [0, 1]: GL clamps what such a
// function hands the next unit; the others keep an unclamped vertex colour
// as it is.
bool leavesTheUnitRange(IffCodes::TexenvCombine function) {
  switch (function) {
    case IffCodes::combineAdd:
    case IffCodes::combineAddSigned:
    case IffCodes::combineSubtract:
    case IffCodes::combineDot3Rgb:
    case IffCodes::combineDot3Rgba: return true;
    default: return false;
  }
}

// The clamp of a combined result `part` ("xyz" or "w"): after its scale when
// it has one, or where the function can leave [0, 1].
void clampCombined(const TexenvCombineState& state, const char* part, ShaderText& out) {
  if (state.scale != 1.0f)
    out << "        p." << part << " = clamp(" << FloatLiteral(state.scale) << " * p." << part << ", 0.0, 1.0);\n";
  else if (leavesTheUnitRange(state.mode))
    out << "        p." << part << " = clamp(p." << part << ", 0.0, 1.0);\n";
}

const char* alphaFunction(IffCodes::TexenvCombine function) {
  switch (function) {
    case IffCodes::combineReplace: return "        p.w = asrc0;\n";
    case IffCodes::combineModulate: return "        p.w = asrc0 * asrc1;\n";
    case IffCodes::combineAdd: return "        p.w = asrc0 + asrc1;\n";
    case IffCodes::combineAddSigned: return "        p.w = asrc0 + asrc1 - 0.5;\n";
    case IffCodes::combineInterpolate: return "        p.w = mix( asrc1, asrc0, asrc2 );\n";
    case IffCodes::combineSubtract: return "        p.w = asrc0 - asrc1;\n";
    default: return "//ERROR: Unsupported tex env combine alpha mode\n";
  }
}

}  // namespace

// ---- The pieces of a lookup ---------------------------------------------------------

// A rectangle texture's sampler is sampler2DRect in desktop GLSL (there is no
// "samplerRect" in any version); ES never declares one.
std::string TargetSuffix(std::uint32_t bits) {
  switch (bits) {
    case IffCodes::target1D: return "1D";
    case IffCodes::target2D: return "2D";
    case IffCodes::targetRectangle: return "2DRect";
    case IffCodes::target3D: return "3D";
    case IffCodes::targetCubeMap: return "Cube";
    default: return std::string();
  }
}

// GLSL 1.40 has the one overloaded `texture`; the older languages name the
// target in the function.
std::string TextureFetch(bool gles, bool legacy, std::uint32_t bits) {
  if (!gles && !legacy) return "texture";
  switch (bits) {
    case IffCodes::target1D: return "texture1D";
    case IffCodes::target2D: return "texture2D";
    case IffCodes::targetRectangle: return gles ? "texture" : "texture2DRect";
    case IffCodes::target3D: return gles ? "texture" : "texture3D";
    case IffCodes::targetCubeMap: return "textureCube";
    default: return "texture";
  }
}

std::string TextureFetchSwizzle(bool, bool, std::uint32_t bits) {
  switch (bits) {
    case IffCodes::target1D: return ".x";
    case IffCodes::target2D:
    case IffCodes::targetRectangle: return ".xy";
    case IffCodes::target3D:
    case IffCodes::targetCubeMap: return ".xyz";
    default: return std::string();
  }
}

bool SamplerExistsInES(std::uint32_t bits) { return bits == IffCodes::target2D || bits == IffCodes::targetCubeMap; }

// Whole numbers (the combine scales) as "2.0"; other values with nine
// significant digits, which read back as the same float. The decimal point
// is a point whatever the application's locale.
std::string FloatLiteral(float value) {
  if (std::fabs(value) < 1e9f && value == std::floor(value))
    return boost::print::print_string(static_cast<long long>(value), ".0");
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", double(value));
  std::string s(text);
  for (char& c : s)
    if (c == ',') c = '.';
  if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
  return s;
}

// ---- The generators ---------------------------------------------------------------

void GenerateVertexShaderSource(const GeneratorInput& in, ShaderText& out) {
  trace(ZORVEL_HERE, "Zorvel::Iff::GenerateVertexShaderSource", [&] {
    return boost::print::print_string(boost::print::optional(static_cast<const void*>(&in.key), Logging::pointers));
  });
  const Store& s = in.key;
  const TexgenUse use = texgenUse(s);
  vertexDeclarations(in, s, use, nullptr, out);
  texgenFunctions(use, out);
  vertexMain(in, s, use, nullptr, out);
}

void GenerateFragmentShaderSource(const GeneratorInput& in, ShaderText& out) {
  trace(ZORVEL_HERE, "Zorvel::Iff::GenerateFragmentShaderSource", [&] {
    return boost::print::print_string(boost::print::optional(static_cast<const void*>(&in.key), Logging::pointers));
  });
  const Store& s = in.key;
  warnUnsampledUnits(in, s);
  fragmentDeclarations(in, s, FragmentInputs(), out);
  fragmentMain(in, s, FragmentInputs(), out);
}

// The state's fragment stage reduced to what an application's vertex shader
// can feed: no lighting's faces and specular colour, no texture units (the
// shader has no gl_TexCoord to write), no clip distances; colour sum, fog
// and the alpha test as the key has them.
void GenerateFragmentStageSource(const GeneratorInput& in, const IffUserProgramInstanceKey& key, ShaderText& out) {
  trace(ZORVEL_HERE, "Zorvel::Iff::GenerateFragmentStageSource");
  Store s = in.key;
  s.lighting = s.twoSided = s.separateSpecular = s.flatShading = false;
  for (IffState::Texture& t : s.textures) t.enables = 0;
  for (bool& plane : s.clipEnabled) plane = false;
  s.colorSum = key.colorSum;
  s.fog.enabled = key.fogMode != 0;
  if (s.fog.enabled) s.fog.mode = IffCodes::FogMode(key.fogMode);
  s.alphaTest.enabled = key.alphaFunc != IffCodes::compareAlways;
  s.alphaTest.func = IffCodes::CompareFunc(key.alphaFunc);
  FragmentInputs inputs;
  inputs.secondaryColor = "zglFrontSecondaryColor";
  inputs.fogCoordinate = true;
  fragmentDeclarations(in, s, inputs, out);
  fragmentMain(in, s, inputs, out);
}

// The vertex side of the state as it feeds an application's fragment text:
// lighting as the state has it, for the front face (the text reads one
// colour); the coordinates of the units the text reads, with their
// generation and their matrix (applied whether it is the identity or not:
// the key need not follow the matrix); the secondary colour and the fog
// coordinate only where the text reads them; the point size for points; the
// colours unclamped where the application turned the clamp off. No
// clip planes (the text has no distances to discard by), no flat shading
// (the text's inputs are smooth), and nothing of the fragment stage. Every
// other field keeps its default, so that states that make the same stage
// have equal keys.
IffState::Store VertexStageKey(const Store& processed, bool fogFromDepth, const FragmentVaryings& reads,
                               const std::int32_t (&attributeMap)[IffLimits::maxAttributes]) {
  Store s;
  s.lighting = processed.lighting;
  if (s.lighting) {
    std::copy(std::begin(processed.lights), std::end(processed.lights), std::begin(s.lights));
    s.localViewer = processed.localViewer;
    s.colorMaterial = processed.colorMaterial;
    if (s.colorMaterial) s.colorMaterialFront = processed.colorMaterialFront;
    s.separateSpecular = processed.separateSpecular && reads.builtIns.secondaryColor;
  } else {
    s.colorSum = reads.builtIns.secondaryColor;
  }
  s.normalize = processed.normalize;
  s.drawsPoints = processed.drawsPoints;
  s.coloursUnclamped = processed.coloursUnclamped;
  const std::int32_t colorIndex = attributeMap[ffColor];
  if (bitSet(processed.arrayEnables, colorIndex)) s.arrayEnables = std::uint32_t(1) << colorIndex;
  for (unsigned u = 0; u < IffLimits::textureUnitCount; ++u) {
    if ((reads.builtIns.texCoords >> u & 1u) == 0) continue;
    IffState::Texture& t = s.textures[u];
    t.enables = IffCodes::target2D;
    t.useMatrix = true;
    for (int c = 0; c < 4; ++c)
      if (processed.textures[u].texgen[c].enabled) t.texgen[c] = processed.textures[u].texgen[c];
  }
  s.fog.enabled = reads.builtIns.fogCoordinate;
  s.fog.depthSource = !reads.builtIns.fogCoordinate || fogFromDepth;
  return s;
}

void GenerateVertexStageSource(const GeneratorInput& in, const FragmentVaryings& reads, ShaderText& out) {
  trace(ZORVEL_HERE, "Zorvel::Iff::GenerateVertexStageSource");
  const Store& s = in.key;
  const TexgenUse use = texgenUse(s);
  vertexDeclarations(in, s, use, &reads, out);
  texgenFunctions(use, out);
  vertexMain(in, s, use, &reads, out);
}

void AddTexEnv(unsigned int unit, IffCodes::TexenvMode mode, unsigned int format, ShaderText& out) {
  trace(ZORVEL_HERE, "Zorvel::Iff::AddTexEnv");
  if (mode < IffCodes::texenvReplace || mode > IffCodes::texenvBlend) {
    out << "    //ERROR: Unsupported tex env mode\n";
    return;
  }
  const std::string lines = classicLines(unit, mode, format);
  if (!lines.empty()) {
    out << lines;
    return;
  }
  // A texture of a base format the environments are not written for (one
  // the emulator was never told, or of other channels) is combined as an
  // RGBA texture: its sample still meets the fragment's colour, where
  // taking the sample alone would drop the colour and the lighting.
  const std::string name = format ? formatName(format) : std::string("unknown");
  warning(ZORVEL_HERE, boost::print::print_string("The fixed-function texture of unit ", unit, " has base format ",
                                                  name, ", which its environment combines as GL_RGBA."));
  out << "    // base format " << name << " combined as GL_RGBA\n" << classicLines(unit, mode, GL_RGBA);
}

void AddTexEnvCombine(const TextureEnv& env, ShaderText& out) {
  trace(ZORVEL_HERE, "Zorvel::Iff::AddTexEnvCombine");
  const TexenvCombineState& rgb = env.rgb;
  const TexenvCombineState& alpha = env.alpha;
  const IffCodes::TexenvCombineSrc colorSources[3] = {rgb.src0, rgb.src1, rgb.src2};
  const IffCodes::TexenvCombineOp colorOperands[3] = {rgb.op0, rgb.op1, rgb.op2};
  out << "    {\n";
  for (int i = 0; i < argumentCount(rgb.mode); ++i) colorArgument(i, colorSources[i], colorOperands[i], out);
  out << colorFunction(rgb.mode);
  clampCombined(rgb, "xyz", out);
  if (rgb.mode == IffCodes::combineDot3Rgba) {
    // The dot product fills alpha as well; the alpha combiner has no say.
    out << "        p.w = p.x;\n" << "    }\n";
    return;
  }
  const IffCodes::TexenvCombineSrc alphaSources[3] = {alpha.src0, alpha.src1, alpha.src2};
  const IffCodes::TexenvCombineOp alphaOperands[3] = {alpha.op0, alpha.op1, alpha.op2};
  for (int j = 0; j < argumentCount(alpha.mode); ++j) alphaArgument(j, alphaSources[j], alphaOperands[j], out);
  out << alphaFunction(alpha.mode);
  clampCombined(alpha, "w", out);
  out << "    }\n";
}

}  // namespace Emu
}  // namespace Zorvel
