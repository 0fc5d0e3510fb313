// The fixed-function emulator's creation, initialisation and clean-up: the
// attribute layouts, the emulator's own objects, GL's current attributes,
// the texture formats and shader types of a share group, and how it hooks
// into the emulation layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "IffSupport.h"

namespace Zorvel {
namespace {

using namespace TestSupport;
using Emu::Iff;

class IffInit : public IffTest {};

TEST_F(IffInit, SixteenAttributesGiveTheIdentityLayout) {
  EXPECT_EQ(iff().clientArrays().attributeCount(), 16u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(iff().clientArrays().attributeMap(i), i);
  EXPECT_EQ(iff().clientArrays().attributeInverseMap()[7], 99);
  EXPECT_EQ(iff().clientArrays().attributeInverseMap()[15], 7);
  EXPECT_EQ(iff().clientArrays().texCoordBegin(), 8u);
  EXPECT_EQ(iff().clientArrays().texCoordEnd(), 16u);
  // The coordinate sets are those with a texture matrix: the generic
  // attributes of sets 4 to 7 stay unused.
  EXPECT_EQ(iff().clientArrays().texCoordCount(), 4u);
  EXPECT_EQ(iff().AttrIndex(ffTexCoord, 3), 11);
  EXPECT_EQ(iff().AttrIndex(ffTexCoord, 4), -1);
  EXPECT_EQ(iff().AttrIndex(ffSecondaryColor, -1), 4);
}

TEST_F(IffInit, FewerAttributesGiveTheEightAttributeLayout) {
  create(8);
  const std::int32_t map[16] = {0, 99, 2, 1, 99, 7, 99, 3, -1, -1, -1, -1, -1, -1, -1, -1};
  const std::int32_t inverse[16] = {0, 3, 2, 7, 7, 7, 4, 5, -1, -1, -1, -1, -1, -1, -1, -1};
  EXPECT_TRUE(std::equal(map, map + 16, iff().clientArrays().attributeMap()));
  EXPECT_TRUE(std::equal(inverse, inverse + 16, iff().clientArrays().attributeInverseMap()));
  EXPECT_EQ(iff().clientArrays().texCoordBegin(), 3u);
  EXPECT_EQ(iff().clientArrays().texCoordCount(), 3u);
  EXPECT_EQ(iff().AttrIndex(ffSecondaryColor, -1), 99);
  EXPECT_EQ(iff().AttrIndex(ffTexCoord, 3), -1);
  EXPECT_EQ(iff().AttrIndex(ffTexCoord, 2), 5);
  // The texture coordinates of unit 3 and the secondary colour have nowhere
  // to go; the others take GL's defaults.
  EXPECT_EQ(floats(iff().immediate().currentAttributes()[1]), floats({1, 1, 1, 1}));  // colour
  EXPECT_EQ(floats(iff().immediate().currentAttributes()[2]), floats({0, 0, 1, 1}));  // normal
  EXPECT_EQ(floats(iff().immediate().currentAttributes()[5]), floats({0, 0, 0, 1}));  // unit 2
  EXPECT_EQ(floats(iff().immediate().currentAttributes()[6]), floats({0, 0, 0, 1}));  // a generic one
  EXPECT_EQ(floats(iff().immediate().currentAttributes()[0]), floats({0, 0, 0, 0}));  // position
}

// A driver with more attributes than the stores hold is used as one with 16.
TEST_F(IffInit, TheAttributeCountStaysWithinTheStores) {
  create(32);
  EXPECT_EQ(iff().clientArrays().attributeCount(), 16u);
}

TEST_F(IffInit, StartsWithGLsCurrentAttributes) {
  const Float4* a = iff().immediate().currentAttributes();
  EXPECT_EQ(floats(a[0]), floats({0, 0, 0, 0}));
  EXPECT_EQ(floats(a[2]), floats({0, 0, 1, 1}));
  EXPECT_EQ(floats(a[3]), floats({1, 1, 1, 1}));
  EXPECT_EQ(floats(a[4]), floats({0, 0, 0, 1}));
  // Every coordinate set.
  ASSERT_EQ(iff().clientArrays().texCoordCount(), 4u);
  for (int unit = 0; unit < 4; ++unit) EXPECT_EQ(floats(a[8 + unit]), floats({0, 0, 0, 1})) << unit;
  EXPECT_EQ(iff().clientArrays().clientActiveTexture(), 0u);
  EXPECT_EQ(iff().immediate().vertexCount(), 0u);  // the defaults provoke no vertex
}

TEST_F(IffInit, BuildsItsOwnVertexArrayObjectAndBuffers) {
  ctx->emuIff.reset();
  fakeGL() = FakeGL();
  callLog().clear();
  ctx->interceptLevel = Emu::levelIff - 1;
  ctx->emuIff = new Iff;
  ctx->emuIff->Init(*ctx);

  std::vector<std::string> expected = {"glGenVertexArrays(1)", "glBindVertexArray(1)", "glGenBuffers(1)",
                                       "glBindBuffer(34962, 2)", "glGenBuffers(1)", "glBindBuffer(34963, 3)"};
  // The store starts with the position alone, the only array the driver reads.
  expected.push_back(callText("glEnableVertexAttribArray", 0u));
  expected.push_back(callText("glGetIntegerv", GL_ARRAY_BUFFER_BINDING));
  expected.push_back(callText("glVertexAttribPointer", 0u, 4, GL_FLOAT, GL_FALSE, 16, static_cast<const void*>(nullptr)));
  // The array-buffer binding is the context's, 0 for the application.
  expected.push_back(callText("glBindBuffer", GL_ARRAY_BUFFER, 0));
  expected.push_back("glBindVertexArray(0)");
  EXPECT_EQ(callLog(), expected);
  EXPECT_EQ(iff().immediate().immediateVao(), 1u);
  EXPECT_EQ(iff().immediate().immediateVbo(), 2u);
  EXPECT_EQ(iff().immediate().immediateIbo(), 3u);
  // Every array of its own object is enabled; the default object has none.
  EXPECT_EQ(parts(iff()).clientArrays().vaoArrays()[1], 0xFFFFu);
  EXPECT_EQ(parts(iff()).clientArrays().vaoArrays()[0], 0u);
  EXPECT_EQ(iff().clientArrays().currentVao(), 0u);
  EXPECT_EQ(state().raw.arrayEnables, 0u);
  EXPECT_EQ(iff().clientArrays().applicationVao(), 0u);
  EXPECT_EQ(parts(iff()).textures().baseFormats()[GL_RGBA8], GLenum(GL_RGBA));
  EXPECT_EQ(parts(iff()).textures().baseFormats()[1], GLenum(GL_LUMINANCE));
  EXPECT_EQ(parts(iff()).textures().baseFormats()[GL_RGBA32F], GLenum(GL_RGBA));
  EXPECT_EQ(parts(iff()).textures().baseFormats()[GL_RGBA16F], GLenum(GL_RGBA16F));
  EXPECT_TRUE(iff().gles());
  EXPECT_FALSE(iff().legacy());
}

// An ES 2.0 driver reports neither texture units nor coordinate sets; the
// emulator's are advertised, so that the unit queries can answer.
TEST_F(IffInit, AdvertisesTheTextureUnitsItEmulates) {
  EXPECT_EQ(ctx->emuInfo->maxTextureUnits, 4u);
  EXPECT_EQ(ctx->emuInfo->maxTextureCoords, 4u);  // the units' coordinate sets
  create(8);
  EXPECT_EQ(ctx->emuInfo->maxTextureCoords, 3u);
  GLboolean lighting = GL_TRUE;
  gl<Slot::glGetBooleanv>()(GL_LIGHTING, &lighting);
  EXPECT_EQ(lighting, GL_FALSE);
  EXPECT_EQ(sequence(), std::vector<std::string>{});  // answered, not passed on
}

TEST_F(IffInit, ACompatibilityDriverOfVersionTwoIsLegacy) {
  ctx->contextInfo = describedAs(Profile::compatibility);
  ctx->contextInfo->glVersionMajor = 2;
  create(16);
  EXPECT_FALSE(iff().gles());
  EXPECT_TRUE(iff().legacy());
  ctx->contextInfo->glVersionMajor = 3;
  create(16);
  EXPECT_FALSE(iff().legacy());
}

std::vector<std::string> cleanupExpected(bool resetPointers) {
  std::vector<std::string> expected = {"glDeleteBuffers", "glDeleteBuffers", "glDeleteVertexArrays",
                                       "glBindBuffer(34962, 0)", "glBindBuffer(34963, 0)"};
  for (unsigned i = 0; i < 16; ++i) {
    if (resetPointers)
      expected.push_back(
          callText("glVertexAttribPointer", i, 4, GL_FLOAT, GL_FALSE, 0, static_cast<const void*>(nullptr)));
    expected.push_back(callText("glDisableVertexAttribArray", i));
  }
  return expected;
}

std::vector<std::string> namesOfDeletes(std::vector<std::string> lines) {
  for (std::string& line : lines)
    if (line.rfind("glDelete", 0) == 0) line = line.substr(0, line.find('('));
  return lines;
}

TEST_F(IffInit, CleanupDeletesItsObjectsAndResetsTheBindings) {
  ctx->interceptLevel = Emu::levelIff - 1;
  iff().Cleanup(*ctx);
  EXPECT_EQ(namesOfDeletes(callLog()), cleanupExpected(true));
}

// Chromium takes no attribute pointer without a buffer.
TEST_F(IffInit, CleanupOnChromiumOnlyDisablesTheArrays) {
  ctx->contextInfo->vendor = "Chromium";
  ctx->interceptLevel = Emu::levelIff - 1;
  iff().Cleanup(*ctx);
  EXPECT_EQ(namesOfDeletes(callLog()), cleanupExpected(false));
}

TEST_F(IffInit, CleanupDeletesTheCachedProgramsAndUnbindsTheOneInUse) {
  Iff::Program& used = parts(iff()).programCache().entry(5);
  used.pg = 9, used.vs = 10, used.fs = 11;
  Iff::Program& other = parts(iff()).programCache().entry(200);
  other.pg = 12, other.vs = 13, other.fs = 14;
  parts(iff()).programCache().setCurrent(&used);
  ctx->interceptLevel = Emu::levelIff - 1;
  iff().Cleanup(*ctx);
  const std::vector<std::string> lines(callLog().begin() + 3, callLog().begin() + 10);
  EXPECT_EQ(lines, (std::vector<std::string>{"glUseProgram(0)", "glDeleteShader(10)", "glDeleteShader(11)",
                                             "glDeleteProgram(9)", "glDeleteShader(13)", "glDeleteShader(14)",
                                             "glDeleteProgram(12)"}));
  EXPECT_EQ(iff().programCache().current(), nullptr);
}

// A second context in the share group of the test's, with its emulator.
std::unique_ptr<ZorvelContext> secondOfTheGroup(ZorvelContext* first) {
  auto second = std::make_unique<ZorvelContext>();
  second->shareGroup->remove(second.get());
  second->shareGroup = first->shareGroup;
  second->shareGroup.push_back(second.get());
  fillRecordingLayer(second->dispatcher.driver);
  installFakeGL(second->dispatcher.driver);
  second->contextInfo = describedAs(Profile::es2);
  second->emuInfo = new EmuInfo;
  second->emuInfo->maxVertexAttribs = 16;
  CurrentContext secondCurrent(second.get());
  second->interceptLevel = Emu::levelIff - 1;
  second->emuIff = new Iff;
  second->emuIff->Init(*second);
  return second;
}

TEST_F(IffInit, TheTextureFormatsBelongToTheShareGroup) {
  parts(iff()).textures().formats()[7] = GL_RGB;
  const std::unique_ptr<ZorvelContext> second = secondOfTheGroup(ctx.get());
  EXPECT_EQ(parts(second->emuIff).textures().formats()[7], GLenum(GL_RGB));
  parts(second->emuIff).textures().formats()[8] = GL_ALPHA;
  EXPECT_EQ(parts(iff()).textures().formats()[8], GLenum(GL_ALPHA));
}

// The text the driver was last given for a shader.
std::string& driverText() {
  static std::string text;
  return text;
}

// So do the shaders' types: a shader one context made and the other
// deleted is gone for both, and where the driver gives its name again to a
// shader of another type, the context that made the old one hands the
// driver the new one's text as of the new type, as it does for a shader of
// that type it made itself.
TEST_F(IffInit, AShadersNameMadeAgainElsewhereIsOfItsNewTypeInEveryContext) {
  const std::unique_ptr<ZorvelContext> second = secondOfTheGroup(ctx.get());
  GLuint (*const named31)(GLenum) = [](GLenum) -> GLuint { return 31; };
  void (*const kept)(GLuint, GLsizei, const GLchar* const*, const GLint*) =
      [](GLuint, GLsizei, const GLchar* const* strings, const GLint*) { driverText() = strings[0]; };
  for (ZorvelContext* c : {ctx.get(), second.get()}) c->dispatcher.driver.set<Slot::glCreateShader>(named31);
  second->dispatcher.driver.set<Slot::glShaderSource>(kept);
  const GLchar* const text = "void main() { gl_FragColor = gl_Color; }\n";
  CurrentContext secondCurrent(second.get());
  const auto givenBySecond = [&] {
    second->emuIff->ShaderSource(second.get(), 31, 1, &text, nullptr);
    return driverText();
  };
  second->emuIff->CreateShader(second.get(), GL_VERTEX_SHADER);
  const std::string asVertex = givenBySecond();
  {
    CurrentContext firstCurrent(ctx.get());
    iff().DeleteShader(ctx.get(), 31);  // the driver no longer knows it
    iff().CreateShader(ctx.get(), GL_FRAGMENT_SHADER);
  }
  const std::string madeElsewhere = givenBySecond();
  EXPECT_NE(madeElsewhere, asVertex);
  second->emuIff->DeleteShader(second.get(), 31);
  second->emuIff->CreateShader(second.get(), GL_FRAGMENT_SHADER);
  EXPECT_EQ(madeElsewhere, givenBySecond());
}

// Created as a context creates it: initialised one level below its own, so
// that its own binding of its vertex array object is not taken for the
// application's.
TEST_F(IffInit, CreateAndDestroyRunAtTheEmulatorsLevel) {
  ctx->emuIff.reset();
  ctx->interceptLevel = Emu::topLevel;
  Emu::createIff(*ctx);
  ASSERT_NE(static_cast<Iff*>(ctx->emuIff), nullptr);
  EXPECT_EQ(iff().clientArrays().applicationVao(), 0u);
  EXPECT_NE(iff().immediate().immediateVao(), 0u);
  EXPECT_EQ(ctx->interceptLevel, Emu::topLevel);
  EXPECT_NE(Emu::iffOps.Begin, nullptr);  // filled when the program started
  callLog().clear();
  Emu::destroyIff(*ctx);
  EXPECT_EQ(static_cast<Iff*>(ctx->emuIff), nullptr);
  EXPECT_EQ(namesOfDeletes(callLog()), cleanupExpected(true));
  EXPECT_EQ(ctx->interceptLevel, Emu::topLevel);
  Emu::destroyIff(*ctx);  // nothing left to destroy
}

// An operation left out would make the emulator absent for its calls: the
// table holds every operation the routing rows give a target, and only those
// (the others are not provided yet, and their cases stay data).
TEST_F(IffInit, FillsEveryOperationOfItsTable) {
  Emu::iffOps = Emu::IffOps();
  Emu::installIffOperations();
  constexpr std::size_t count = sizeof(Emu::IffOps) / sizeof(void (*)());
  void (*entries[count])();
  std::memcpy(entries, &Emu::iffOps, sizeof entries);
  const std::vector<TestSupport::OperationEntry>& operations = TestSupport::operationsOf("Iff");
  ASSERT_EQ(operations.size(), count);
  for (std::size_t i = 0; i < count; ++i)
    EXPECT_EQ(entries[i] != nullptr, operations[i].provided) << operations[i].name;
}

}  // namespace
}  // namespace Zorvel
