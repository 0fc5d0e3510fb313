#pragma once
// The enable flags of the GL_ENABLE_BIT group. Several of them are also
// fields of the group records (the depth test in Depth, the polygon enables in
// Polygon); the attribute stack writes both copies as enables pass.
#include <string>

#include "generated/gl_types.gen.h"

namespace Zorvel {
class ZorvelContext;
struct ContextInfo;
struct DispatchTableGL;

namespace State {

struct Enable {
  GLboolean alphaTest = 0;
  GLboolean autoNormal = 0;
  GLboolean blend[8] = {};
  GLboolean clipDistance[8] = {};  // GL_CLIP_DISTANCE0 + i, the same values as GL_CLIP_PLANE0 + i
  GLenum clampFragmentColor = GL_FIXED_ONLY;
  GLenum clampReadColor = GL_FIXED_ONLY;
  GLenum clampVertexColor = GL_TRUE;
  GLboolean colorLogicOp = 0;
  GLboolean colorMaterial = 0;
  GLboolean colorSum = 0;
  GLboolean colorTable = 0;
  GLboolean convolution1D = 0;
  GLboolean convolution2D = 0;
  GLboolean cullFace = 0;
  GLboolean depthClamp = 0;
  GLboolean depthTest = 0;
  GLboolean dither = 1;
  GLboolean fog = 0;
  GLboolean framebufferSRGB = 0;
  GLboolean histogram = 0;
  GLboolean indexLogicOp = 0;
  GLboolean light[8] = {};
  GLboolean lighting = 0;
  GLboolean lineSmooth = 0;
  GLboolean lineStipple = 0;
  GLboolean map1Color4 = 0;
  GLboolean map1Index = 0;
  GLboolean map1Normal = 0;
  GLboolean map1TextureCoord1 = 0;
  GLboolean map1TextureCoord2 = 0;
  GLboolean map1TextureCoord3 = 0;
  GLboolean map1TextureCoord4 = 0;
  GLboolean map1Vertex3 = 0;
  GLboolean map1Vertex4 = 0;
  GLboolean map2Color4 = 0;
  GLboolean map2Index = 0;
  GLboolean map2Normal = 0;
  GLboolean map2TextureCoord1 = 0;
  GLboolean map2TextureCoord2 = 0;
  GLboolean map2TextureCoord3 = 0;
  GLboolean map2TextureCoord4 = 0;
  GLboolean map2Vertex3 = 0;
  GLboolean map2Vertex4 = 0;
  GLboolean minmax = 0;
  GLboolean multisample = 1;
  GLboolean normalize = 0;
  GLboolean pointSmooth = 0;
  GLboolean pointSprite = 0;
  GLboolean polygonOffsetFill = 0;
  GLboolean polygonOffsetLine = 0;
  GLboolean polygonOffsetPoint = 0;
  GLboolean polygonSmooth = 0;
  GLboolean polygonStipple = 0;
  GLboolean postColorMatrixColorTable = 0;
  GLboolean postConvolutionColorTable = 0;
  GLboolean programPointSize = 0;  // GL_PROGRAM_POINT_SIZE, the value of GL_VERTEX_PROGRAM_POINT_SIZE
  GLboolean rescaleNormal = 0;
  GLboolean sampleAlphaToCoverage = 0;
  GLboolean sampleAlphaToOne = 0;
  GLboolean sampleCoverage = 0;
  GLboolean sampleShading = 0;
  GLboolean separable2D = 0;
  GLboolean scissorTest[16] = {};
  GLboolean stencilTest = 0;
  GLboolean texture1D[4] = {};
  GLboolean texture2D[4] = {};
  GLboolean texture3D[4] = {};
  GLboolean textureCubeMap[4] = {};
  GLboolean textureRectangle[4] = {};
  GLboolean textureGenS[4] = {};
  GLboolean textureGenT[4] = {};
  GLboolean textureGenR[4] = {};
  GLboolean textureGenQ[4] = {};
  GLboolean vertexProgramTwoSide = 0;

  Enable() = default;
  Enable(const Enable& other);
  Enable& operator=(const Enable& other) = default;

  Enable& swap(Enable& other);
  // Issues the whole group through the context's emulation table; the
  // sample-shading enable only where the driver has sample shading.
  const Enable& set(ZorvelContext& ctx) const;
  // The same through `table`, deciding by the driver description `info`.
  const Enable& set(const ContextInfo& info, DispatchTableGL& table) const;
  std::string toString(const char* delim) const;

  // The flag of a capability that is one plain flag of the record (not a
  // per-unit or per-buffer one), or null.
  GLboolean* flag(GLenum cap);
  const GLboolean* flag(GLenum cap) const;
};

// Whether the driver has sample shading (desktop GL 4.0 or the ARB extension).
bool hasSampleShading(const ContextInfo& info);

}  // namespace State
}  // namespace Zorvel
