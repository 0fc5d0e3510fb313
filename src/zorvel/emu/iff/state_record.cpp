// The fixed-function state record's own calls: its defaults, its
// comparison, and the setters through which every part of the emulator
// changes it, each stamping what it changed.
#include <cmath>
#include <cstring>
#include <string>

#include "boost/print/core.hpp"
#include "emu/iff/diagnostics.h"
#include "emu/iff/parameter_values.h"
#include "emu/iff/state_record.h"
#include "info/token.h"

namespace Zorvel {
namespace Emu {

using namespace IffDetail;

// The Store is hashed byte by byte: no byte may lie outside a field.
static_assert(sizeof(TexenvCombineState) == 8 * 4, "combiner record has gaps");
// Two combiner records of 32 bytes each and a 4-byte head make 68 bytes. A field added to any of
// these records has to be added to its sum as well, and padding the compiler would insert has to
// become a named field that is kept zero.
static_assert(sizeof(TextureEnv) == 4 + 2 * sizeof(TexenvCombineState), "environment has gaps");
static_assert(sizeof(TextureUnit) == sizeof(TextureEnv) + 8, "unit record has gaps");
static_assert(sizeof(IffState::Light) == 4, "light record has gaps");
static_assert(sizeof(IffState::Texgen) == 8, "texgen record has gaps");
static_assert(sizeof(IffState::Texture) == 4 * 8 + sizeof(TextureUnit) + 8, "texture record has gaps");
static_assert(sizeof(IffState::AlphaTest) == 8 && sizeof(IffState::Fog) == 8, "records have gaps");
// The term 8 * 4 stands for the eight light records of four bytes, and 4 * sizeof(Texture) for the
// texture records. Bytes in a gap need not survive an assignment of the fields around them, so two
// records with equal fields could hash and compare as different.
static_assert(sizeof(IffState::Store) == 8 + 4 + 8 * 4 + 4 * sizeof(IffState::Texture) + 8 + 4 + 4 + 4 + 8 + 8 +
                                               14 + 2,
              "the state record has gaps");
// memset, memcmp and copying as bytes are defined only for a type like this, so no field may bring
// its own copy constructor or destructor.
static_assert(std::is_trivially_copyable_v<IffState::Store>, "the state record is copied as bytes");
// hashedSize() uses offsetof, which the language fully supports only for standard layout types.
static_assert(std::is_standard_layout_v<IffState::Store>, "the state record is hashed as bytes");

namespace {

// The length of a vector: summed in single precision, rooted in double.
float length3(float x, float y, float z) { return float(std::sqrt(double(x * x + y * y + z * z))); }

std::string enumName(GLenum value) { return Token::GLenumToString(value); }

// GL_FRONT skips the back face, GL_BACK the front; any other face is both.
bool skipsFace(GLenum face, int f) { return f == 0 ? face == GL_BACK : face == GL_FRONT; }

// The enable flag of a capability that is one flag of the raw record, or null.
template <class Store>
auto enableFlag(Store& raw, GLenum cap) -> decltype(&raw.lighting) {
  // Store is deduced as const or not, so the one switch serves both the read-only EnableFlag and
  // the writing SetEnable; the pointer returned has the constness of the record passed in.
  switch (cap) {
    case GL_LIGHTING: return &raw.lighting;
    case GL_COLOR_MATERIAL: return &raw.colorMaterial;
    case GL_FOG: return &raw.fog.enabled;
    case GL_NORMALIZE: return &raw.normalize;
    case GL_RESCALE_NORMAL: return &raw.rescaleNormal;
    case GL_COLOR_SUM: return &raw.colorSum;
    // This serves readers of the flag. SetEnable handles GL_ALPHA_TEST before it gets here,
    // because a uniform has to change along with the flag.
    case GL_ALPHA_TEST: return &raw.alphaTest.enabled;
    case GL_POINT_SPRITE: return &raw.pointSprite;
    default: break;
  }
  // The eight clip plane names are consecutive, so GL_CLIP_PLANE0 + 3 gives index 3, while
  // GL_CLIP_PLANE0 + 8 fails the range test and ends as null. The lights below work the same way.
  if (cap >= GL_CLIP_PLANE0 && cap < GL_CLIP_PLANE0 + 8) return &raw.clipEnabled[cap - GL_CLIP_PLANE0];
  if (cap >= GL_LIGHT0 && cap < GL_LIGHT0 + 8) return &raw.lights[cap - GL_LIGHT0].enabled;
  return nullptr;
}

}  // namespace

// The pointer leads into this record and so shows later changes too. Texgen and texture target
// enables give null: they are kept per unit, and SetEnable treats them separately.
const bool* IffState::EnableFlag(GLenum cap) const { return enableFlag(raw, cap); }

// ---- The records ------------------------------------------------------------------

IffState::Store::Store() {
  // Zeroing comes first so that the reserved bytes are equal in all fresh records, which the hash
  // and the byte comparison depend on. After it only the defaults that are not zero need to be
  // set; each enable flag starts out as false.
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  // Both faces have a target from the start, but it has no effect on its own: the colorMaterial
  // enable is still false.
  colorMaterialFront = colorMaterialBack = IffCodes::materialAmbientAndDiffuse;
  alphaTest.func = IffCodes::compareAlways;
  fog.mode = IffCodes::fogExp;
  fog.depthSource = true;
  // The alpha combiner stays zero: processing puts the units' own in.
  for (Texture& t : textures) {
    // Eye linear is GL's initial mode for all four coordinates. Generation itself stays off, since
    // the enabled flags were zeroed.
    for (Texgen& g : t.texgen) g.mode = IffCodes::texgenEyeLinear;
    t.unit.env.mode = IffCodes::texenvModulate;
    t.unit.env.rgb = TexenvCombineState(true);
    t.unit.baseFormat = GL_RGBA;
  }
}

// The count runs from lights to the end of the record. A field declared before lights takes no
// part in the comparison, so whatever must tell two states apart belongs after that point.
std::size_t IffState::Store::hashedSize() { return sizeof(Store) - offsetof(Store, lights); }

// Fills in GL's initial values for the numbers the programs read as uniforms. They must agree with
// the defaults in Store, which holds the flags and modes for the same state.
IffState::StoreUniform::StoreUniform() {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  const Float4 zero(0, 0, 0, 0);
  for (TextureUniform& t : textures) {
    for (int c = 0; c < 4; ++c) {
      // S starts with the plane (1, 0, 0, 0), T with (0, 1, 0, 0), R and Q with zero, the same for
      // the object and the eye plane.
      const Float4 plane = c == 0 ? Float4(1, 0, 0, 0) : c == 1 ? Float4(0, 1, 0, 0) : zero;
      t.texgen[c].objectPlane = t.texgen[c].eyePlane = plane;
    }
  }
  for (ClipUniform& c : clip) c.plane = zero;
  for (LightUniform& l : lights) {
    l.ambient = l.diffuse = l.specular = zero;
    // A w of 0 marks a directional light, which agrees with the positional flag that Store leaves
    // false.
    l.position = Float4(0, 0, 1, 0);
    // The direction is held negated, as SetLight stores it, so GL's default of (0, 0, -1) appears
    // here as +1 in z. The w component is the cutoff in degrees, and 180 means no cone.
    l.spotDirection = Float4(0, 0, 1, 180);
    // x, y and z are the constant, linear and quadratic factors, so 1, 0, 0 means no falloff; w
    // holds the spot exponent.
    l.attenuation = Float4(1, 0, 0, 0);
  }
  // GL gives light 0 alone a white diffuse and specular colour; the other seven stay black until
  // they are set.
  lights[0].ambient = Float4(0, 0, 0, 1);
  lights[0].diffuse = lights[0].specular = Float4(1, 1, 1, 1);
  for (MaterialUniform& m : materials) {
    m.ambient = Float4(0.2f, 0.2f, 0.2f, 1.0f);
    m.diffuse = Float4(0.8f, 0.8f, 0.8f, 1.0f);
    m.specular = m.emission = Float4(0, 0, 0, 1);
    m.shininess = zero;
  }
  // The order is density, start, end, as SetFog writes them; the last component is unused there.
  fog.params = Float4(1, 0, 1, 0);
  fog.color = zero;
  lightModelAmbient = Float4(0.2f, 0.2f, 0.2f, 1.0f);
  point.size = 1.0f;
  // 1 means clamping is on. Its partner in the raw record, coloursUnclamped, has the opposite
  // sense, so its zeroed default says the same.
  colourClamp.vertex = 1.0f;
}

// Comparing bytes equals comparing fields only because the assertions above rule out gaps. The
// same holds for the next two operators.
bool operator==(const IffState::Light& a, const IffState::Light& b) { return sameBytes(a, b); }

bool operator==(const IffState::Texgen& a, const IffState::Texgen& b) { return sameBytes(a, b); }

bool operator==(const IffState::Texture& a, const IffState::Texture& b) { return sameBytes(a, b); }

// The hash first; the version is no part of the state_. The hashed bytes are
// every field from the lights on, gaps there are none and the reserved bytes
// stay zero, so one comparison of them is the comparison of every field.
bool operator==(const IffState::Store& a, const IffState::Store& b) {
  // Different hashes settle the matter without touching the rest, and equal ones are still
  // confirmed byte by byte, so a collision cannot make two states equal. Both hashes must belong
  // to the bytes as they now stand, or equal records would compare as different.
  return a.hash == b.hash && std::memcmp(a.hashed(), b.hashed(), IffState::Store::hashedSize()) == 0;
}

// Reads four floats whatever the parameter is, so the caller's array must have that many.
void Copy(Float4& out, const float* v) { out = Float4(v[0], v[1], v[2], v[3]); }

void Copy(float* out, const Float4& f) {
  out[0] = f.x;
  out[1] = f.y;
  out[2] = f.z;
  out[3] = f.w;
}

// Multiplies a column vector of four components. Light positions come with the modelview itself,
// planes with its inverse transpose.
void Transform(Float4& out, const r3::Matrix4<float>& m, const float* v) {
  r3::Vec4<float> p(v);
  m.MultMatrixVec(p);
  out = Float4(p.x, p.y, p.z, p.w);
}

// GL's factor: the inverse of the length of the inverse's third row, which
// is the inverse transpose's third column. A normal of unit length in the
// object keeps it under a uniform scale; under another, the normals are
// scaled alike and keep the lengths they have relative to each other. A
// matrix whose column has no length is left as it is.
r3::Matrix4<float> RescaleNormal(const r3::Matrix4<float>& m) {
  r3::Matrix4<float> r(m);
  // For a modelview that scales by 2 the inverse transpose has the third column (0, 0, 0.5). Its
  // length is 0.5, the factor becomes 2, and the upper 3x3 part is the identity again, so unit
  // normals stay unit normals.
  const float length = std::sqrt(m(0, 2) * m(0, 2) + m(1, 2) * m(1, 2) + m(2, 2) * m(2, 2));
  // Written as a negated test so that a NaN length also returns the matrix unscaled.
  if (!(length > 0.0f)) return r;
  const float f = 1.0f / length;
  // Only the upper 3x3 part acts on normals; the fourth row and column stay as copied from m.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) r(row, column) = m(row, column) * f;
  return r;
}

// ---- The setters, each stamping what it changed -----------------------------------------

void IffState::SetLight(IffVersion& counter, const r3::Matrix4<float>& M, GLenum light, GLenum pname,
                          const float* v) {
  trace(ZORVEL_HERE, "Zorvel::IffState::SetLight",
        [&] { return boost::print::print_string(light, enumName(pname)); });
  // The subtraction is unsigned, so a name below GL_LIGHT0 wraps to a huge number and the single
  // test rejects names on both sides of the range.
  const unsigned i = light - GL_LIGHT0;
  if (i >= 8) return;
  LightUniform& L = uniform.lights[i];
  // Set for parameters whose change must also stamp the program key. Colours, the spot direction
  // and the exponent are plain uniform values and leave the key alone.
  bool program = false;
  switch (pname) {
    case GL_AMBIENT: Copy(L.ambient, v); break;
    case GL_DIFFUSE: Copy(L.diffuse, v); break;
    case GL_SPECULAR: Copy(L.specular, v); break;
    case GL_POSITION: {
      Float4 p;
      Transform(p, M, v);
      // With an identity matrix, (2, 4, 6, 2) is a point and is stored as (1, 2, 3, 1); (0, 3, 4,
      // 0) is a direction and is stored at unit length as (0, 0.6, 0.8, 0). The positional flag in
      // the raw record must follow w, hence the key stamp.
      if (p.w != 0) {
        L.position = Float4(p.x / p.w, p.y / p.w, p.z / p.w, 1.0f);
        raw.lights[i].positional = true;
      } else {
        const float scale = 1.0f / length3(p.x, p.y, p.z);
        L.position = Float4(p.x * scale, p.y * scale, p.z * scale, 0.0f);
        raw.lights[i].positional = false;
      }
      program = true;
      break;
    }
    case GL_SPOT_DIRECTION: {
      float d[3];
      // Only the upper 3x3 part of the matrix is applied, since a direction must not move with the
      // translation.
      for (int r = 0; r < 3; ++r) d[r] = M(r, 0) * v[0] + M(r, 1) * v[1] + M(r, 2) * v[2];
      // Stored pointing from the light's target back to the light.
      const float scale = -1.0f / length3(d[0], d[1], d[2]);
      L.spotDirection.x = d[0] * scale;
      L.spotDirection.y = d[1] * scale;
      L.spotDirection.z = d[2] * scale;
      break;
    }
    case GL_SPOT_EXPONENT: L.attenuation.w = v[0]; break;
    case GL_SPOT_CUTOFF:
      L.spotDirection.w = v[0];
      program = true;
      break;
    case GL_CONSTANT_ATTENUATION:
      L.attenuation.x = v[0];
      program = true;
      break;
    case GL_LINEAR_ATTENUATION:
      L.attenuation.y = v[0];
      program = true;
      break;
    case GL_QUADRATIC_ATTENUATION:
      L.attenuation.z = v[0];
      program = true;
      break;
    // Leaves before any stamp, so an unknown parameter does not make the light look changed.
    default: return;
  }
  // The change flags are template arguments, fixed at compile time, so the choice takes two calls.
  // The index says which light changed.
  if (program)
    Stamp<changedKey | changedLight>(*this, counter, i);
  else
    Stamp<changedLight>(*this, counter, i);
}

void IffState::SetLightModel(IffVersion& counter, GLenum pname, const float* v) {
  switch (pname) {
    // Switches arrive as floats here, and any value other than zero turns them on.
    case GL_LIGHT_MODEL_LOCAL_VIEWER: raw.localViewer = v[0] != 0; break;
    case GL_LIGHT_MODEL_TWO_SIDE: raw.twoSided = v[0] != 0; break;
    case GL_LIGHT_MODEL_AMBIENT:
      // The ambient colour has a change flag of its own, so it stamps and returns here instead of
      // sharing the stamp at the end.
      Copy(uniform.lightModelAmbient, v);
      Stamp<changedKey | changedLightModel>(*this, counter);
      return;
    // The enum survives the trip through float exactly, as it is far below 2^24. Any other value
    // selects the single colour.
    case GL_LIGHT_MODEL_COLOR_CONTROL: raw.separateSpecular = v[0] == float(GL_SEPARATE_SPECULAR_COLOR); break;
    default: return;
  }
  Stamp<changedKey | changedUniforms>(*this, counter);
}

void IffState::SetMaterial(IffVersion& counter, GLenum face, GLenum pname, const float* v) {
  trace(ZORVEL_HERE, "Zorvel::IffState::SetMaterial",
        [&] { return boost::print::print_string(face, enumName(pname)); });
  // Index 0 is the front material and 1 the back. GL_FRONT_AND_BACK passes through both rounds and
  // stamps each face separately.
  for (int f = 0; f < 2; ++f) {
    if (skipsFace(face, f)) continue;
    MaterialUniform& m = uniform.materials[f];
    switch (pname) {
      case GL_AMBIENT: Copy(m.ambient, v); break;
      case GL_DIFFUSE: Copy(m.diffuse, v); break;
      case GL_SPECULAR: Copy(m.specular, v); break;
      case GL_EMISSION: Copy(m.emission, v); break;
      // Only x carries the shininess; the other three components keep the zeros from the
      // constructor.
      case GL_SHININESS: m.shininess.x = v[0]; break;
      case GL_AMBIENT_AND_DIFFUSE:
        Copy(m.ambient, v);
        Copy(m.diffuse, v);
        break;
      default: return;
    }
    Stamp<changedMaterial>(*this, counter, unsigned(f));
  }
}

// True only when each selected face already holds the value, so that SetMaterial with the same
// arguments would leave the numbers as they are. If the front matches and the back does not,
// GL_FRONT_AND_BACK gives false and GL_FRONT gives true.
bool IffState::MaterialHolds(GLenum face, GLenum pname, const float* v) const {
  auto holds = [v](const Float4& field) {
    // The comparison is by float value and not by bytes: 0 and -0 count as the same, and a NaN
    // never counts as held.
    const float held[4] = {field.x, field.y, field.z, field.w};
    return std::equal(held, held + 4, v);
  };
  for (int f = 0; f < 2; ++f) {
    if (skipsFace(face, f)) continue;
    const MaterialUniform& m = uniform.materials[f];
    bool same = false;
    switch (pname) {
      case GL_AMBIENT: same = holds(m.ambient); break;
      case GL_DIFFUSE: same = holds(m.diffuse); break;
      case GL_SPECULAR: same = holds(m.specular); break;
      case GL_EMISSION: same = holds(m.emission); break;
      case GL_SHININESS: same = m.shininess.x == v[0]; break;
      case GL_AMBIENT_AND_DIFFUSE: same = holds(m.ambient) && holds(m.diffuse); break;
      // An unknown parameter leaves same false, so the answer is that the value is not held.
      default: break;
    }
    if (!same) return false;
  }
  return true;
}

// Front first, so that a face other than GL_FRONT or GL_BACK reads the back.
void IffState::GetMaterial(GLenum face, GLenum pname, float* out) const {
  trace(ZORVEL_HERE, "Zorvel::IffState::GetMaterial",
        [&] { return boost::print::print_string(face, enumName(pname)); });
  for (int f = 0; f < 2; ++f) {
    if (skipsFace(face, f)) continue;
    const MaterialUniform& m = uniform.materials[f];
    switch (pname) {
      case GL_AMBIENT: Copy(out, m.ambient); break;
      case GL_DIFFUSE: Copy(out, m.diffuse); break;
      case GL_SPECULAR: Copy(out, m.specular); break;
      case GL_EMISSION: Copy(out, m.emission); break;
      // Writes a single float, whereas the colours write four, so out must be sized for the
      // parameter asked.
      case GL_SHININESS: out[0] = m.shininess.x; break;
      // Parameters without one stored value, GL_AMBIENT_AND_DIFFUSE among them, leave out
      // untouched.
      default: return;
    }
  }
}

void IffState::SetColorMaterial(IffVersion& counter, GLenum face, IffCodes::ColorMaterialTarget target) {
  switch (face) {
    // Choosing one face switches tracking off for the other, so calls do not add up: after
    // GL_FRONT and then GL_BACK only the back follows the colour.
    case GL_FRONT:
      raw.colorMaterialFront = target;
      raw.colorMaterialBack = IffCodes::materialNone;
      break;
    case GL_BACK:
      raw.colorMaterialFront = IffCodes::materialNone;
      raw.colorMaterialBack = target;
      break;
    case GL_FRONT_AND_BACK: raw.colorMaterialFront = raw.colorMaterialBack = target; break;
    default: return;
  }
  Stamp<changedKey>(*this, counter);
}

// The reference is clamped to [0, 1] (NaN gives 0), which the queries
// answer, and the programs compare with it as GL keeps it: at the colour
// buffer's precision, a multiple of 1/255.
void IffState::SetAlphaFunc(IffVersion& counter, IffCodes::CompareFunc func, float ref) {
  raw.alphaTest.func = func;
  uniform.alphaTest.given = ref > 0.0f ? (ref < 1.0f ? ref : 1.0f) : 0.0f;
  // Adding a half before the floor rounds to the nearest step. A reference of 0.5 gives 128,
  // stored as 128/255 or about 0.502, while given still holds 0.5; a reference of 1 gives 255.5,
  // floors to 255 and stays 1.
  const float scaled = uniform.alphaTest.given * 255.0f + 0.5f;
  uniform.alphaTest.reference = float(std::floor(double(scaled)) / 255.0);
  Stamp<changedKey | changedAlphaTest>(*this, counter);
}

// Planes are kept in eye space: e * inverse(M), M the modelview of the moment.
void IffState::SetClip(IffVersion& counter, const r3::Matrix4<float>& modelView, GLenum plane, const float* e) {
  const unsigned i = plane - GL_CLIP_PLANE0;
  if (i >= 8) return;
  // The row vector product with the inverse is written as the transposed inverse times a column.
  // If M moves by -5 in z, the plane (0, 0, 1, 0) becomes (0, 0, 1, 5), which holds the same
  // points in eye space. Later modelview changes do not touch it.
  Transform(uniform.clip[i].plane, modelView.Inverse().Transpose(), e);
  Stamp<changedClipPlane>(*this, counter, i);
}

void IffState::SetTexgen(IffVersion& counter, const r3::Matrix4<float>& modelView, unsigned unit, int coord,
                           GLenum pname, const float* plane) {
  trace(ZORVEL_HERE, "Zorvel::IffState::SetTexgen", [&] {
    return boost::print::print_string(static_cast<const void*>(this), coord, enumName(pname),
                                      boost::print::array(plane, 4));
  });
  if (unit >= textureUnitCount || coord < 0 || coord > 3) return;
  TexgenUniform& G = uniform.textures[unit].texgen[coord];
  if (pname == GL_OBJECT_PLANE) {
    // The object plane is kept as given. The eye plane below is fixed with the modelview at the
    // time of the call, as clip planes are.
    Copy(G.objectPlane, plane);
    Stamp<changedObjectPlane>(*this, counter, unit, unsigned(coord));
  } else if (pname == GL_EYE_PLANE) {
    Transform(G.eyePlane, modelView.Inverse().Transpose(), plane);
    Stamp<changedEyePlane>(*this, counter, unit, unsigned(coord));
  }
}

void IffState::GetTexgen(unsigned unit, int coord, GLenum pname, float* out) const {
  trace(ZORVEL_HERE, "Zorvel::IffState::GetTexgen", [&] {
    return boost::print::print_string(boost::print::optional(static_cast<const void*>(this), Logging::pointers), " ",
                                      coord, " ", enumName(pname));
  });
  // An eye plane is answered in its transformed form, not as the application passed it. On a bad
  // unit, coordinate or parameter, out is left as it was.
  if (unit >= textureUnitCount || coord < 0 || coord > 3) return;
  const TexgenUniform& G = uniform.textures[unit].texgen[coord];
  if (pname == GL_OBJECT_PLANE)
    Copy(out, G.objectPlane);
  else if (pname == GL_EYE_PLANE)
    Copy(out, G.eyePlane);
}

// Tells whether the capability belongs to this record. Capabilities are tried in turn as the alpha
// test, single flags, texgen enables and texture targets; u matters only for the last two.
bool IffState::SetEnable(IffVersion& counter, bool enable, GLenum cap, unsigned u) {
  trace(ZORVEL_HERE, "Zorvel::IffState::SetEnable",
        [&] { return boost::print::print_string(enable ? "true" : "false", " ", enumName(cap)); });
  if (cap == GL_ALPHA_TEST) {
    // The alpha test is enabled in two places, as a float for the programs that read the uniform
    // and as a flag in the raw record, and both must agree.
    uniform.alphaTest.enabled = enable ? 1.0f : 0.0f;
    Stamp<changedKey | changedAlphaTest>(*this, counter);
    raw.alphaTest.enabled = enable;
    return true;
  }
  if (bool* flag = enableFlag(raw, cap)) {
    Stamp<changedKey>(*this, counter);
    *flag = enable;
    return true;
  }
  if (IsTexgenEnable(cap)) {
    // A unit out of range changes nothing, yet the call still returns true, because the capability
    // itself was recognised.
    if (u < textureUnitCount) {
      Stamp<changedKey>(*this, counter);
      raw.textures[u].texgen[cap - GL_TEXTURE_GEN_S].enabled = enable;
    }
    return true;
  }
  // Zero means the capability is no texture target. Each target has its own bit and several may be
  // on at once in a unit; HighestPriorityTextureEnable picks among them.
  if (const std::uint32_t bit = TargetToBitfield(cap)) {
    if (u < textureUnitCount) {
      std::uint32_t& enables = raw.textures[u].enables;
      enables = enable ? (enables | bit) : (enables & ~bit);
      trace(ZORVEL_HERE, "Zorvel::IffState::SetEnable",
            [&] { return boost::print::print_string("activeTex=", u, " enables=", enables); });
      Stamp<changedKey>(*this, counter);
    }
    return true;
  }
  return false;
}

// A mode the driver cannot draw changes nothing; the mode and its source
// pick the program, the other values are the fog's uniform.
void IffState::SetFog(IffVersion& counter, GLenum pname, const float* v) {
  switch (pname) {
    case GL_FOG_DENSITY: uniform.fog.params.x = v[0]; break;
    case GL_FOG_START: uniform.fog.params.y = v[0]; break;
    case GL_FOG_END: uniform.fog.params.z = v[0]; break;
    case GL_FOG_COLOR: uniform.fog.color = Float4(v[0], v[1], v[2], v[3]); break;
    case GL_FOG_MODE:
      // The mode comes as a float and is turned back into an enum. A value not listed returns
      // before the stamp, and the earlier mode stays in force.
      switch (truncateToUnsigned(v[0])) {
        case GL_LINEAR: raw.fog.mode = IffCodes::fogLinear; break;
        case GL_EXP: raw.fog.mode = IffCodes::fogExp; break;
        case GL_EXP2: raw.fog.mode = IffCodes::fogExp2; break;
        default: return;
      }
      Stamp<changedKey | changedUniforms>(*this, counter);
      return;
    case GL_FOG_COORD_SRC:
      switch (truncateToUnsigned(v[0])) {
        // depthSource is true when fog is computed from the fragment's depth and false when it
        // uses the fog coordinate.
        case GL_FOG_COORD: raw.fog.depthSource = false; break;
        case GL_FRAGMENT_DEPTH: raw.fog.depthSource = true; break;
        default: return;
      }
      Stamp<changedKey | changedUniforms>(*this, counter);
      return;
    default: return;
  }
  Stamp<changedKey | changedFog>(*this, counter);
}

void IffState::SetPointSize(IffVersion& counter, float size) {
  // The size is only a uniform, so changing it never asks for another program.
  uniform.point.size = size;
  Stamp<changedPointSize>(*this, counter);
}

void IffState::SetCoordReplace(IffVersion& counter, unsigned unit, bool replace) {
  if (unit >= textureUnitCount) return;
  // Each unit has one bit. With coords at 0001, turning on unit 2 gives 0101, and turning it off
  // again gives 0001. The casts are needed because the bit operators widen to int.
  const std::uint8_t bit = std::uint8_t(1u << unit);
  const std::uint8_t coords = replace ? std::uint8_t(raw.spriteCoords | bit) : std::uint8_t(raw.spriteCoords & ~bit);
  // Repeating the current setting stamps nothing, so the program key is not marked as changed for
  // no reason. The sprite origin and flat shading setters do the same.
  if (coords == raw.spriteCoords) return;
  raw.spriteCoords = coords;
  Stamp<changedKey>(*this, counter);
}

void IffState::SetSpriteOrigin(IffVersion& counter, bool lowerLeft) {
  if (raw.spriteLowerLeft == lowerLeft) return;
  raw.spriteLowerLeft = lowerLeft;
  Stamp<changedKey>(*this, counter);
}

// glClampColor(GL_CLAMP_VERTEX_COLOR): false only for GL_FALSE. The
// application's vertex shaders follow the uniform, the generated ones the
// key.
void IffState::SetVertexColourClamp(IffVersion& counter, bool clamp) {
  uniform.colourClamp.vertex = clamp ? 1.0f : 0.0f;
  // The raw flag has the opposite sense, so equality with !clamp means the key is already right
  // and only the uniform is stamped.
  if (raw.coloursUnclamped == !clamp) {
    Stamp<changedColourClamp>(*this, counter);
    return;
  }
  raw.coloursUnclamped = !clamp;
  Stamp<changedKey | changedColourClamp>(*this, counter);
}

void IffState::SetFlatShading(IffVersion& counter, bool flat) {
  if (raw.flatShading == flat) return;
  raw.flatShading = flat;
  Stamp<changedKey>(*this, counter);
}

void IffState::SetTexgenMode(IffVersion& counter, unsigned unit, int coord, IffCodes::TexgenMode mode) {
  raw.textures[unit].texgen[coord].mode = mode;
  Stamp<changedKey | changedUniforms>(*this, counter);
}

// The Note calls store nothing themselves: they stamp a change to data that is not passed in here.
void IffState::NoteTextureChange(IffVersion& counter) { Stamp<changedKey>(*this, counter); }

std::uint64_t IffState::NoteEnvColourChange(IffVersion& counter) { return Stamp<changedUniforms>(*this, counter); }

// Whether a texture matrix is the identity is part of the program key; the
// other matrices are only uniforms.
std::uint64_t IffState::NoteMatrixChange(IffVersion& counter, bool textureMatrix) {
  return textureMatrix ? Stamp<changedKey | changedUniforms>(*this, counter) : Stamp<changedUniforms>(*this, counter);
}

void IffState::SetTexInfo(IffVersion& counter, unsigned unit, const TextureUnit& textureUnit) {
  if (unit >= textureUnitCount) return;
  // Replaces the unit's whole record, its environment included, and leaves the texgen modes and
  // enables of that texture alone.
  raw.textures[unit].unit = textureUnit;
  Stamp<changedKey>(*this, counter);
}

std::uint32_t IffState::GetTextureEnable(unsigned unit) const {
  // Reads the processed record, whereas SetEnable writes the raw one, so a fresh enable appears
  // here only once it has been processed. A unit out of range has nothing enabled.
  return unit < textureUnitCount ? processed.textures[unit].enables : 0;
}

// The one target that fixed-function texturing uses of those enabled.
std::uint32_t IffState::HighestPriorityTextureEnable(std::uint32_t bits) {
  // The order of the list is the priority: with the 2D and 1D bits both set the result is the 2D
  // bit alone, and with a cube map added it is the cube map's. With no known bit set the result is
  // 0.
  for (std::uint32_t bit : {IffCodes::targetCubeMap, IffCodes::target3D, IffCodes::targetRectangle,
                            IffCodes::target2D, IffCodes::target1D})
    if (bits & bit) return bit;
  return 0;
}

}  // namespace Emu
}  // namespace Zorvel
