// Calls that an ES 2.0 driver lacks or refuses, made by an application
// through the exported entry points of a context on Mesa's ES 2.0 driver,
// with every emulator that driver needs: what they draw, what they answer,
// and that none leaves a GL error behind.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "EglFixture.h"
#include "core/context.h"
#include "generated/entry_points.gen.h"
#include "info/context_info.h"
#include "init/init.h"

namespace Zorvel {
namespace {

const char* const kVertexShader =
    "attribute vec2 position;\n"
    "attribute vec4 colour;\n"
    "varying vec4 v_colour;\n"
    "void main() { v_colour = colour; gl_Position = vec4(position, 0.0, 1.0); }\n";
const char* const kFragmentShader =
    "precision mediump float;\n"
    "varying vec4 v_colour;\n"
    "void main() { gl_FragColor = v_colour; }\n";

// A square over the middle of the surface, as a fan and as two triangles.
const GLfloat kSquare[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
const GLushort kTriangles[] = {0, 1, 2, 0, 2, 3};

typedef std::vector<unsigned char> Pixels;

class ES2CallsOnMesa : public TestSupport::EglTest {
 protected:
  void SetUp() override {
    TestSupport::EglTest::SetUp();
    if (HasFatalFailure()) return;
    ZorvelMakeCurrent(target.context);
    ctx = Thread::CurrentContext();
    ASSERT_NE(ctx, nullptr);
    ASSERT_TRUE(ctx->isES2());
    zglViewport(0, 0, kWidth, kHeight);
  }
  void TearDown() override {
    if (ctx) {
      EXPECT_EQ(es2->glGetError(), GLenum(GL_NO_ERROR));
      if (program) zglDeleteProgram(program);
      ZorvelDestroyContext(target.context);
    }
    TestSupport::EglTest::TearDown();
  }

  GLuint shader(GLenum stage, const char* source) {
    const GLuint s = zglCreateShader(stage);
    zglShaderSource(s, 1, &source, nullptr);
    zglCompileShader(s);
    return s;
  }

  // The application's own program, position at attribute 0, colour at 1,
  // in use; the position comes from client memory.
  void useProgram() {
    program = zglCreateProgram();
    const GLuint vs = shader(GL_VERTEX_SHADER, kVertexShader), fs = shader(GL_FRAGMENT_SHADER, kFragmentShader);
    zglAttachShader(program, vs);
    zglAttachShader(program, fs);
    zglBindAttribLocation(program, 0, "position");
    zglBindAttribLocation(program, 1, "colour");
    zglLinkProgram(program);
    zglDeleteShader(vs);
    zglDeleteShader(fs);
    GLint linked = 0;
    zglGetProgramiv(program, GL_LINK_STATUS, &linked);
    ASSERT_EQ(linked, GL_TRUE);
    zglUseProgram(program);
    zglDisableVertexAttribArray(1);
    zglEnableVertexAttribArray(0);
    zglVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kSquare);
  }

  void clear() {
    zglClearColor(0, 0, 0, 1);
    zglClear(GL_COLOR_BUFFER_BIT);
  }

  Pixels pixels() {
    Pixels p(kWidth * kHeight * 4);
    zglReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return p;
  }

  std::vector<int> centre() {
    unsigned char p[4] = {};
    zglReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
  }

  static unsigned lit(const Pixels& p) {
    unsigned n = 0;
    for (std::size_t i = 0; i < p.size(); i += 4) n += p[i] || p[i + 1] || p[i + 2];
    return n;
  }

  ZorvelContext* ctx = nullptr;
  GLuint program = 0;
};

// A program's constant attribute set with glVertexAttrib4f reaches the
// driver past the fixed-function emulator, which keeps its own copy.
TEST_F(ES2CallsOnMesa, AConstantAttributeColoursTheApplicationsProgram) {
  useProgram();
  clear();
  zglVertexAttrib4f(1, 0.2f, 0.6f, 1.0f, 1.0f);
  zglDrawArrays(GL_TRIANGLE_FAN, 0, 4);
  EXPECT_EQ(centre(), (std::vector<int>{51, 153, 255, 255}));
  GLfloat current[4] = {};
  zglGetVertexAttribfv(1, GL_CURRENT_VERTEX_ATTRIB, current);
  EXPECT_FLOAT_EQ(current[1], 0.6f);

  // A form the driver lacks reaches it as the float form, normalised.
  zglVertexAttrib4Nub(1, 255, 0, 255, 255);
  zglDrawArrays(GL_TRIANGLE_FAN, 0, 4);
  EXPECT_EQ(centre(), (std::vector<int>{255, 0, 255, 255}));
  const GLshort green[4] = {0, 1, 0, 1};
  zglVertexAttrib4sv(1, green);
  zglDrawArrays(GL_TRIANGLE_FAN, 0, 4);
  EXPECT_EQ(centre(), (std::vector<int>{0, 255, 0, 255}));
  EXPECT_EQ(zglGetError(), GLenum(GL_NO_ERROR));
}

// glDrawRangeElements from client arrays covers what glDrawElements covers;
// glDrawArraysEXT what glDrawArrays covers.
TEST_F(ES2CallsOnMesa, TheRangedAndTheExtensionsDrawsDrawLikeTheCoreOnes) {
  useProgram();
  zglVertexAttrib4f(1, 1, 1, 1, 1);
  clear();
  zglDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, kTriangles);
  const Pixels elements = pixels();
  clear();
  zglDrawRangeElements(GL_TRIANGLES, 0, 3, 6, GL_UNSIGNED_SHORT, kTriangles);
  const Pixels ranged = pixels();
  EXPECT_GT(lit(elements), 0u);
  EXPECT_EQ(lit(ranged), lit(elements));
  EXPECT_TRUE(ranged == elements);

  clear();
  zglDrawArrays(GL_TRIANGLE_FAN, 0, 4);
  const Pixels arrays = pixels();
  clear();
  zglDrawArraysEXT(GL_TRIANGLE_FAN, 0, 4);
  EXPECT_TRUE(pixels() == arrays);
  EXPECT_EQ(lit(arrays), lit(elements));
}

// Mesa's ES 2.0 driver reports GL_OES_mapbuffer: glMapBuffer maps for real.
TEST_F(ES2CallsOnMesa, MappingABufferWritesItsVertices) {
  ASSERT_TRUE(ctx->contextInfo->gl_oes_mapbuffer);
  EXPECT_NE(ctx->extensionSet.count("GL_OES_mapbuffer"), 0u);
  useProgram();
  zglVertexAttrib4f(1, 1, 1, 1, 1);
  GLuint buffer = 0;
  zglGenBuffers(1, &buffer);
  zglBindBuffer(GL_ARRAY_BUFFER, buffer);
  zglBufferData(GL_ARRAY_BUFFER, sizeof kSquare, nullptr, GL_STATIC_DRAW);
  void* mapped = zglMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY);
  ASSERT_NE(mapped, nullptr);
  std::memcpy(mapped, kSquare, sizeof kSquare);
  void* reported = nullptr;
  zglGetBufferPointerv(GL_ARRAY_BUFFER, GL_BUFFER_MAP_POINTER, &reported);
  EXPECT_EQ(reported, mapped);
  EXPECT_EQ(zglUnmapBuffer(GL_ARRAY_BUFFER), GL_TRUE);
  zglVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  clear();
  zglDrawArrays(GL_TRIANGLE_FAN, 0, 4);
  EXPECT_EQ(centre(), (std::vector<int>{255, 255, 255, 255}));
  zglBindBuffer(GL_ARRAY_BUFFER, 0);
  zglDeleteBuffers(1, &buffer);
}

// The framebuffer's bit depths are the driver's answers, for the context it has.
TEST_F(ES2CallsOnMesa, TheBitDepthsAreTheDriversOwn) {
  for (GLenum pname : {GL_RED_BITS, GL_GREEN_BITS, GL_BLUE_BITS, GL_ALPHA_BITS, GL_DEPTH_BITS, GL_STENCIL_BITS}) {
    GLint driver = -1, layer = -2;
    es2->glGetIntegerv(pname, &driver);
    zglGetIntegerv(pname, &layer);
    EXPECT_EQ(layer, driver) << pname;
  }
}

TEST_F(ES2CallsOnMesa, TheExtensionsActiveTextureSelectsTheDriversUnit) {
  zglActiveTextureARB(GL_TEXTURE2);
  GLint unit = 0;
  es2->glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  EXPECT_EQ(unit, GL_TEXTURE2);
  zglActiveTexture(GL_TEXTURE0);
}

// Calls an ES 2.0 driver refuses are dropped before they reach it: none of
// them leaves GL_INVALID_ENUM behind.
TEST_F(ES2CallsOnMesa, CallsTheDriverWouldRefuseLeaveNoError) {
  const GLubyte texel[4] = {1, 2, 3, 4};
  const GLint position[2] = {1, 2};
  GLuint texture = 0;
  zglGenTextures(1, &texture);
  zglBindTexture(GL_TEXTURE_RECTANGLE, texture);
  EXPECT_EQ(es2->glGetError(), GLenum(GL_NO_ERROR)) << "glBindTexture";
  zglTexSubImage2D(GL_TEXTURE_CUBE_MAP, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  EXPECT_EQ(es2->glGetError(), GLenum(GL_NO_ERROR)) << "glTexSubImage2D";
  zglTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA, 1, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  EXPECT_EQ(es2->glGetError(), GLenum(GL_NO_ERROR)) << "glTexImage3D";
  zglWindowPos2iv(position);
  zglWindowPos2i(1, 2);
  EXPECT_EQ(es2->glGetError(), GLenum(GL_NO_ERROR)) << "glWindowPos";
  zglClientActiveTexture(GL_TEXTURE1);
  EXPECT_EQ(es2->glGetError(), GLenum(GL_NO_ERROR)) << "glClientActiveTexture";
  zglDeleteTextures(1, &texture);
}

TEST_F(ES2CallsOnMesa, ExtensionNamesByIndexAnswerTheirCount) {
  GLint count = 0;
  zglGetIntegerv(GL_NUM_EXTENSIONS, &count);
  ASSERT_GT(count, 0);
  std::istringstream words(reinterpret_cast<const char*>(zglGetString(GL_EXTENSIONS)));
  std::string word;
  GLint i = 0;
  for (; words >> word; ++i) {
    const GLubyte* name = zglGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
    ASSERT_NE(name, nullptr) << i;
    EXPECT_EQ(reinterpret_cast<const char*>(name), word);
  }
  EXPECT_EQ(i, count);
  EXPECT_EQ(zglGetStringi(GL_EXTENSIONS, static_cast<GLuint>(count)), nullptr);
}

}  // namespace
}  // namespace Zorvel
