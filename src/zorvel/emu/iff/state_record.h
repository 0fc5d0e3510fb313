#pragma once
// The fixed-function state record, which the emulator owns and its
// components write through their operations: `raw` (what the setters wrote),
// `processed` (its normalised, hashed copy, the program cache's key) and
// `uniform` (the values that reach the programs as uniforms), kept apart;
// the change counter that versions them; and the codes the records use. The
// emulator names them as Iff::State, Iff::Version, Iff::FogMode and so on.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "emu/iff/basics.h"
#include "emu/iff/codes.h"
#include "emu/iff/texture_records.h"
#include "generated/gl_types.gen.h"

namespace Zorvel {
namespace Emu {

class Iff;

// The change counter: every change of one batch (between two draws) gets
// the same version, the first change after a Reset a new one.
class IffVersion {
 public:
  std::uint64_t Update() {
    if (!updated_) {
      ++value_;
      updated_ = true;
    }
    return value_;
  }
  std::uint64_t Current() const { return value_; }
  // Whether this batch has already taken its version.
  bool Updated() const { return updated_; }
  void Reset() { updated_ = false; }

 private:
  std::uint64_t value_ = 0;
  bool updated_ = false;
};

// ---- The fixed-function state record ------------------------------------
// `raw` decides which program is generated and is written by the setters;
// `processed` is its normalised, hashed copy (the program cache's key);
// `uniform` holds the values that reach the programs as uniforms. The
// Store records are laid out without gaps (the reserved bytes stay zero),
// so equal states are equal byte images whichever way they are copied.
struct IffState {
  static constexpr unsigned textureUnitCount = IffLimits::textureUnitCount;

  struct Light {
    bool enabled;
    bool spot;        // processed only: the spot cutoff is not 180
    bool attenuated;  // processed only: the attenuation is not (1, 0, 0)
    bool positional;  // the last position given had a non-zero w
  };
  struct Texgen {
    IffCodes::TexgenMode mode;
    bool enabled;
    std::uint8_t reserved[3];
  };
  struct Texture {
    Texgen texgen[4];  // S, T, R, Q
    TextureUnit unit;
    std::uint32_t enables;  // TextureTargetBitfield of the enabled targets
    bool useMatrix;         // processed only
    std::uint8_t reserved[3];
  };
  struct AlphaTest {
    IffCodes::CompareFunc func;
    bool enabled;
    std::uint8_t reserved[3];
  };
  struct Fog {
    IffCodes::FogMode mode;
    bool enabled;
    bool depthSource;  // true: the fragment depth; false: the fog coordinate
    std::uint8_t reserved[2];
  };

  struct Store {
    std::uint64_t version;
    std::uint32_t hash;  // of every byte after this field; processed only
    Light lights[8];
    Texture textures[4];
    bool clipEnabled[8];
    std::uint32_t arrayEnables;  // bit i: generic array i is enabled
    IffCodes::ColorMaterialTarget colorMaterialFront;
    IffCodes::ColorMaterialTarget colorMaterialBack;
    AlphaTest alphaTest;
    Fog fog;
    bool colorSum;
    bool rescaleNormal;
    bool normalize;
    bool flatShading;
    bool lighting;
    bool localViewer;
    bool twoSided;
    bool separateSpecular;
    bool colorMaterial;
    // The draw reaches the driver as points: the vertex shader writes their
    // size, which ES leaves undefined otherwise. Set by PrepareDraw from the
    // draw's primitive and the polygon mode quads are drawn in.
    bool drawsPoints;
    // Point sprites: GL_POINT_SPRITE, the units whose coordinates are the
    // point's (GL_COORD_REPLACE, bit u for unit u) and whether t runs from
    // the bottom (GL_POINT_SPRITE_COORD_ORIGIN GL_LOWER_LEFT). `raw` keeps
    // them as set; the key only while points are drawn with a sampled unit
    // replaced, and zero otherwise, so that no other program changes.
    bool pointSprite;
    std::uint8_t spriteCoords;
    bool spriteLowerLeft;
    // glClampColor(GL_CLAMP_VERTEX_COLOR, GL_FALSE): the vertex stage hands
    // its colours on as computed. Set only while the clamp is off, so that
    // every other program keeps its key and its text.
    bool coloursUnclamped;
    std::uint8_t reserved[2];

    Store();
    // The bytes the hash covers: from the first light to the end.
    const unsigned char* hashed() const { return reinterpret_cast<const unsigned char*>(lights); }
    static std::size_t hashedSize();
  };

  struct TexgenUniform {
    std::uint64_t objectVersion;
    std::uint64_t eyeVersion;
    Float4 objectPlane;
    Float4 eyePlane;  // in eye space
  };
  struct TextureUniform {
    TexgenUniform texgen[4];
  };
  struct AlphaTestUniform {
    std::uint64_t version;
    float reference;
    float enabled;  // 1 while the alpha test is on
    float given;    // the reference as given (clamped), which the queries answer
  };
  struct ClipUniform {
    std::uint64_t version;
    Float4 plane;  // in eye space
  };
  struct LightUniform {
    std::uint64_t version;
    Float4 ambient;
    Float4 diffuse;
    Float4 specular;
    Float4 position;       // eye space; w 1 positional (xyz divided), w 0 directional (unit xyz)
    Float4 spotDirection;  // xyz the negated unit eye-space direction, w the cutoff
    Float4 attenuation;    // constant, linear, quadratic, w the spot exponent
  };
  struct MaterialUniform {
    std::uint64_t version;
    Float4 ambient;
    Float4 diffuse;
    Float4 specular;
    Float4 emission;
    Float4 shininess;  // in x
  };
  struct FogUniform {
    std::uint64_t version;
    Float4 params;  // density, start, end
    Float4 color;
  };
  struct PointUniform {
    std::uint64_t version;
    float size;  // glPointSize
    float reserved;
  };
  // Whether the vertex colours of an application's vertex shader are
  // clamped to [0, 1] (glClampColor(GL_CLAMP_VERTEX_COLOR)): 1 or 0.
  struct ColourClampUniform {
    std::uint64_t version;
    float vertex;
    float reserved;
  };
  struct StoreUniform {
    std::uint64_t version;           // of the last change of any uniform value or matrix
    std::uint64_t attributeVersion;  // of current attributes, enabled arrays, bound object
    TextureUniform textures[4];
    AlphaTestUniform alphaTest;
    ClipUniform clip[8];
    LightUniform lights[8];
    MaterialUniform materials[2];  // front, back
    FogUniform fog;
    Float4 lightModelAmbient;
    std::uint64_t lightModelVersion;  // of the light-model ambient
    PointUniform point;
    ColourClampUniform colourClamp;
    StoreUniform();
  };

  Store raw;
  Store processed;
  StoreUniform uniform;

  // Setters, each given the change counter that stamps what it changed and
  // what else it reads: positions, directions and planes are kept in eye
  // space, through the modelview matrix of the moment.
  void SetLight(IffVersion& counter, const r3::Matrix4<float>& modelView, GLenum light, GLenum pname,
                const float* v);
  void SetMaterial(IffVersion& counter, GLenum face, GLenum pname, const float* v);
  void GetMaterial(GLenum face, GLenum pname, float* out) const;
  // Whether every face SetMaterial would write holds the value already.
  bool MaterialHolds(GLenum face, GLenum pname, const float* v) const;
  void SetAlphaFunc(IffVersion& counter, IffCodes::CompareFunc func, float ref);
  void SetClip(IffVersion& counter, const r3::Matrix4<float>& modelView, GLenum plane, const float* equation);
  void SetTexgen(IffVersion& counter, const r3::Matrix4<float>& modelView, unsigned unit, int coord, GLenum pname,
                 const float* plane);
  void GetTexgen(unsigned unit, int coord, GLenum pname, float* out) const;
  // `unit` is the one of the texture enables.
  bool SetEnable(IffVersion& counter, bool enable, GLenum cap, unsigned unit);
  void SetTexInfo(IffVersion& counter, unsigned unit, const TextureUnit& textureUnit);
  std::uint32_t GetTextureEnable(unsigned unit) const;
  // The flag of `raw` that a capability is (lighting, a light, a clip plane,
  // ...), or null; and whether a capability is a coordinate-generation one.
  const bool* EnableFlag(GLenum cap) const;
  static bool IsTexgenEnable(GLenum cap) { return cap >= GL_TEXTURE_GEN_S && cap <= GL_TEXTURE_GEN_Q; }
  static std::uint32_t HighestPriorityTextureEnable(std::uint32_t bits);
  // The live enabled-array set of the bound vertex array object: one array
  // switched (an index from 32 on has no bit, and is stamped all the same),
  // or the whole set of an object bound.
  void SetArrayEnabled(IffVersion& counter, GLuint index, bool on);
  void SetArrayEnables(IffVersion& counter, std::uint32_t enables);
  // A fog value of glFog (the colour's four, any other's first).
  void SetFog(IffVersion& counter, GLenum pname, const float* v);
  void SetPointSize(IffVersion& counter, float size);
  void SetFlatShading(IffVersion& counter, bool flat);
  void SetTexgenMode(IffVersion& counter, unsigned unit, int coord, IffCodes::TexgenMode mode);
  // Whether the draw is of points, whose programs write the point size.
  void SetDrawsPoints(IffVersion& counter, bool points);
  // A unit's GL_COORD_REPLACE, and the origin of the sprite coordinates.
  void SetCoordReplace(IffVersion& counter, unsigned unit, bool replace);
  void SetSpriteOrigin(IffVersion& counter, bool lowerLeft);
  void SetVertexColourClamp(IffVersion& counter, bool clamp);
  // A value of glLightModel (the ambient colour's four, any other's first).
  void SetLightModel(IffVersion& counter, GLenum pname, const float* v);
  // The material properties the current colour tracks on a face or both.
  void SetColorMaterial(IffVersion& counter, GLenum face, IffCodes::ColorMaterialTarget target);
  // Changes kept by other components that the record versions all the
  // same: a texture bound or its format learned (the key), the current
  // values, and a value whose own version the component keeps (an
  // environment colour; a matrix, which picks the program when it is a
  // texture matrix), which is returned.
  void NoteTextureChange(IffVersion& counter);
  void NoteCurrentValues(IffVersion& counter);
  std::uint64_t NoteEnvColourChange(IffVersion& counter);
  std::uint64_t NoteMatrixChange(IffVersion& counter, bool textureMatrix);
};

// ---- Stamping a change ---------------------------------------------------
// What an operation changed. The program key's part (`raw`) has its own
// version apart from the uniforms' (`uniform.version`, the last change of
// any uniform value) and each uniform group's, so that what is uploaded, and
// whether a program must be chosen again, follow exactly what changed.
enum IffChange : std::uint32_t {
  changedKey = 1u << 0,            // raw: what picks the program
  changedUniforms = 1u << 1,       // a uniform value without a group (a matrix, a colour)
  changedCurrentValues = 1u << 2,  // the current attributes, which are a uniform
  changedArrays = 1u << 3,         // the enabled arrays or the bound object
  changedLight = 1u << 4,          // uniform.lights[group]
  changedMaterial = 1u << 5,       // uniform.materials[group]
  changedLightModel = 1u << 6,     // the light model's ambient colour
  changedFog = 1u << 7,
  changedClipPlane = 1u << 8,      // uniform.clip[group]
  changedAlphaTest = 1u << 9,
  changedPointSize = 1u << 10,
  changedObjectPlane = 1u << 11,   // uniform.textures[group].texgen[coord]
  changedEyePlane = 1u << 12,
  changedColourClamp = 1u << 13,
};

// Stamps what changed with the counter's version of this batch, and returns
// it (for the versions other components keep: a matrix, an environment
// colour). The one place the record's versions are written.
template <std::uint32_t changes>
inline std::uint64_t Stamp(IffState& state, IffVersion& counter, unsigned group = 0, unsigned coord = 0) {
  // The current values have a version of their own: they change at every
  // attribute call, and few programs read them as a uniform.
  constexpr std::uint32_t uniformChanges = ~std::uint32_t(changedKey | changedArrays | changedCurrentValues);
  const std::uint64_t t = counter.Update();
  IffState::StoreUniform& u = state.uniform;
  if constexpr ((changes & changedKey) != 0) state.raw.version = t;
  if constexpr ((changes & uniformChanges) != 0) u.version = t;
  if constexpr ((changes & (changedCurrentValues | changedArrays)) != 0) u.attributeVersion = t;
  if constexpr ((changes & changedLight) != 0) u.lights[group].version = t;
  if constexpr ((changes & changedMaterial) != 0) u.materials[group].version = t;
  if constexpr ((changes & changedLightModel) != 0) u.lightModelVersion = t;
  if constexpr ((changes & changedFog) != 0) u.fog.version = t;
  if constexpr ((changes & changedClipPlane) != 0) u.clip[group].version = t;
  if constexpr ((changes & changedAlphaTest) != 0) u.alphaTest.version = t;
  if constexpr ((changes & changedPointSize) != 0) u.point.version = t;
  if constexpr ((changes & changedColourClamp) != 0) u.colourClamp.version = t;
  if constexpr ((changes & changedObjectPlane) != 0) u.textures[group].texgen[coord].objectVersion = t;
  if constexpr ((changes & changedEyePlane) != 0) u.textures[group].texgen[coord].eyeVersion = t;
  (void)group;
  (void)coord;
  return t;
}

// The enabled arrays decide both the program (which inputs it reads from
// arrays) and the uniform of current values. Immediate mode binds its own
// object at every glBegin and the application's back at every glEnd, so the
// set goes back and forth between two values: it is part of the key by its
// value (the key's users compare it), and its changes stamp only the current
// values' version, so that the key's version says whether anything else of
// the key changed.
inline void IffState::SetArrayEnabled(IffVersion& counter, GLuint index, bool on) {
  const std::uint32_t bit = index < 32 ? std::uint32_t(1) << index : 0;
  SetArrayEnables(counter, on ? raw.arrayEnables | bit : raw.arrayEnables & ~bit);
}
inline void IffState::SetArrayEnables(IffVersion& counter, std::uint32_t enables) {
  if (raw.arrayEnables == enables) return;
  raw.arrayEnables = enables;
  Stamp<changedArrays>(*this, counter);
}
// Whether a key made from the record at `version` with `arrayEnables` is
// still the record's key.
inline bool KeyIsCurrent(const IffState::Store& raw, std::uint64_t version, std::uint32_t arrayEnables) {
  return raw.version == version && raw.arrayEnables == arrayEnables;
}
// The draw after an attribute call stamps the current values.
inline void IffState::NoteCurrentValues(IffVersion& counter) { Stamp<changedCurrentValues>(*this, counter); }
inline void IffState::SetDrawsPoints(IffVersion& counter, bool points) {
  if (raw.drawsPoints == points) return;
  raw.drawsPoints = points;
  Stamp<changedKey>(*this, counter);
}

// The state records are laid out without gaps (asserted where they are
// defined) and their reserved bytes stay zero: two are equal exactly when
// their bytes are.
template <class Record>
bool sameBytes(const Record& a, const Record& b) {
  static_assert(std::is_trivially_copyable_v<Record>, "a record compared as bytes");
  return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

bool operator==(const IffState::Light& a, const IffState::Light& b);
bool operator==(const IffState::Texgen& a, const IffState::Texgen& b);
bool operator==(const IffState::Texture& a, const IffState::Texture& b);
bool operator==(const IffState::Store& a, const IffState::Store& b);

}  // namespace Emu
}  // namespace Zorvel
