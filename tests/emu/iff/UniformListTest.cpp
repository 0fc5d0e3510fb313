// The uniform list: the names and types the generated texts declare are the
// rows the program build locates, and the rows' forms and sources.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "IffShaderSupport.h"
#include "emu/iff/uniforms.h"

namespace Zorvel {
namespace TestSupport {
namespace {

using Emu::zorvelFFUniformInfo;

// The row whose shader name is `name`, or -1.
int rowNamed(const std::string& name) {
  // The search starts at 1 because row 0 stands for no uniform and has no source. A caller can
  // therefore test for a result above 0, which rejects both row 0 and the -1 of a failed search.
  for (int row = 1; row < Emu::zorvelFFUniformRows; ++row)
    if (name == zorvelFFUniformInfo[row].glslName) return row;
  return -1;
}

// Every `uniform <type> <name>...;` line of a text names a row of that type,
// apart from the samplers, which are bound by unit and not located.
void expectDeclaredRows(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  int declared = 0;
  while (std::getline(lines, line)) {
    // Splitting on white space expects the type right after the keyword. A precision qualifier
    // between them would be read as the type, and the lookup of the name would then fail.
    std::istringstream words(line);
    std::string keyword, type, name;
    words >> keyword >> type >> name;
    if (keyword != "uniform" || type.rfind("sampler", 0) == 0) continue;
    // The third word still carries its punctuation, so it is cut at the first bracket or
    // semicolon: `name[4];` and `name;` both give `name`.
    name = name.substr(0, name.find_first_of("[;"));
    const int row = rowNamed(name);
    // The assertion leaves this function before a row of -1 could index the table below; the
    // calling test still goes on to its next text.
    ASSERT_GT(row, 0) << line;
    EXPECT_EQ(type, zorvelFFUniformInfo[row].glslType) << line;
    EXPECT_TRUE(Emu::rowHasSource(row)) << line;
    ++declared;
  }
  // Without this count, a text with no uniform lines, or with samplers only, would pass unchecked.
  EXPECT_GT(declared, 0) << text;
}

using UniformList = IffShaderTest;

TEST_F(UniformList, TheTextsDeclareOnlyRowsOfTheList) {
  immediateArrays();
  for (GLenum cap : {GL_LIGHTING, GL_LIGHT0, GL_LIGHT5, GL_FOG, GL_CLIP_PLANE2, GL_ALPHA_TEST, GL_NORMALIZE})
    enable(cap);
  iff->LightModel<int>(GL_LIGHT_MODEL_TWO_SIDE, 1);
  iff->AlphaFunc(GL_GREATER, 0.5f);
  for (unsigned unit : {0u, 1u}) {
    bindTexture(unit, GL_TEXTURE_2D, 5 + unit, GL_RGBA);
    enableOnUnit(unit, GL_TEXTURE_2D);
  }
  for (GLenum coord : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T}) enableOnUnit(0, coord);
  // Only S is switched to object linear. T keeps GL's initial eye linear mode, so one unit yields
  // both an object plane and an eye plane uniform.
  parts(iff).state().raw.textures[0].texgen[0].mode = Emu::Iff::texgenObjectLinear;
  texEnv(0, GL_TEXTURE_ENV_MODE, GL_BLEND);
  texEnv(1, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  texEnv(1, GL_SRC1_RGB, GL_CONSTANT);
  const std::string vertexText = vertex(), fragmentText = fragment();
  // These names show that the state set above reached the texts, so the row checks that follow
  // really cover those uniforms.
  for (const char* name : {"zglTexGen0ObjS", "zglTexGen0EyeT", "zglLight5", "zglMaterialBack", "zglClipPlane2"})
    EXPECT_NE(vertexText.find(std::string(name)), std::string::npos) << name;
  for (const char* name : {"zglTexEnvColor0", "zglConstantColor", "zglAlphaRef", "zglFog"})
    EXPECT_NE(fragmentText.find(std::string(name)), std::string::npos) << name;
  expectDeclaredRows(vertexText);
  expectDeclaredRows(fragmentText);
}

TEST(UniformListRows, EachRowIsLocatedByItsShaderNameAndReadFromItsSource) {
  for (int row = 1; row < Emu::zorvelFFUniformRows; ++row) {
    const Emu::ZorvelFFUniformInfo& info = zorvelFFUniformInfo[row];
    EXPECT_EQ(info.e, row);
    // Rows of these two kinds are located through their first element, so their lookup name is the
    // shader name with `[0]` added.
    const bool byElement = info.kind == Emu::FFUniformKind::Light || info.kind == Emu::FFUniformKind::Attrib;
    EXPECT_EQ(std::string(info.name), std::string(info.glslName) + (byElement ? "[0]" : "")) << row;
  }
  // The base drops the inverse and transpose variants: texture matrix 0 has base 5, so unit 3
  // gives 5 + 3 = 8 and unit 15 gives 20. Units 3 and 4 straddle the limit past which a texture
  // matrix has no source.
  const struct {
    int row;
    int base;
    bool inverse, transpose, hasSource;
  } matrices[] = {
      {Emu::ffuModelViewMatrix, 2, false, false, true},
      {Emu::ffuTextureMatrix3, 8, false, false, true},
      {Emu::ffuTextureMatrix4, 9, false, false, false},
      {Emu::ffuModelViewProjectionMatrixInverse, 4, true, false, true},
      {Emu::ffuTextureMatrix0Transpose, 5, false, true, true},
      {Emu::ffuTextureMatrix15InverseTranspose, 20, true, true, false},
      {Emu::ffuProjectionMatrixInverseTranspose, 3, true, true, true},
  };
  for (const auto& m : matrices) {
    const Emu::MatrixRow r = Emu::matrixRow(m.row);
    EXPECT_EQ(r.base, m.base) << m.row;
    EXPECT_EQ(r.inverse, m.inverse) << m.row;
    EXPECT_EQ(r.transpose, m.transpose) << m.row;
    EXPECT_EQ(Emu::rowHasSource(m.row), m.hasSource) << m.row;
  }
  // The environment colours stop at the same unit as the texture matrices: 3 has a source, 4 has
  // none.
  EXPECT_TRUE(Emu::rowHasSource(Emu::ffuTexEnvColor3));
  EXPECT_FALSE(Emu::rowHasSource(Emu::ffuTexEnvColor4));
  EXPECT_FALSE(Emu::rowHasSource(0));
  EXPECT_TRUE(Emu::rowHasSource(Emu::ffuAlphaRef));
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
