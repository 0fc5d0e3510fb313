// The uniform store of an application program and the instances that
// mirror it: the store's bounds and checks on their own, and round trips of
// every uniform type GLSL ES 1.00 has through Mesa's ES 2.0 driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include <zorvel/zorvel.h>

#include "DriverLineCapture.h"
#include "EglFixture.h"
#include "GuardedPages.h"
#include "core/context.h"
#include "core/thread.h"
#include "emu/iff/shader_instance.h"

namespace Zorvel {
namespace TestSupport {
namespace {

using ShaderInstance::CommandValues;
using ShaderInstance::Program;

const CommandValues kMatrix4{GL_FLOAT, 16, true};
const CommandValues kVec4{GL_FLOAT, 4, false};

std::vector<float> matrixValues(float first) {
  std::vector<float> v(16);
  for (int i = 0; i < 16; ++i) v[std::size_t(i)] = first + float(i);
  return v;
}

std::vector<float> storedFloats(const Program& p, GLint location, std::size_t count) {
  const ShaderInstance::Uniform* u = p.Find(location);
  std::vector<float> out(count);
  if (u) std::memcpy(out.data(), p.Values(*u), count * sizeof(float));
  return out;
}

// Two mat4 at location 4, a vec4 at 1, a vec4[2] at 2 and 3.
class UniformStore : public ::testing::Test {
 protected:
  void SetUp() override {
    p.AddUniform("m[0]", 4, 2, GL_FLOAT_MAT4);
    p.AddUniform("v", 1, 1, GL_FLOAT_VEC4);
    p.AddUniform("pair[0]", 2, 2, GL_FLOAT_VEC4);
    p.AddUniform("flag", 10, 1, GL_BOOL);
    p.AddUniform("image", 11, 1, GL_SAMPLER_2D);
    savedOnce = Logging::once;
    Logging::once = false;  // every message counts, also one seen before
  }
  void TearDown() override { Logging::once = savedOnce; }
  Program p;
  LogCapture log;
  bool savedOnce = true;
};

TEST_F(UniformStore, TheTypeTablesGiveFamilySizeAndShape) {
  using namespace ShaderInstance;
  EXPECT_EQ(GetUniformApiType(GL_BOOL_VEC3), apiInt);
  EXPECT_EQ(GetUniformApiType(GL_SAMPLER_CUBE), apiInt);
  EXPECT_EQ(GetUniformApiType(GL_FLOAT_MAT2x3), apiFloatMatrix);
  EXPECT_EQ(GetUniformApiType(GL_DOUBLE_MAT4x3), apiDoubleMatrix);
  EXPECT_EQ(GetUniformApiType(GL_UNSIGNED_INT_VEC2), apiUnsignedInt);
  EXPECT_EQ(GetUniformApiType(GL_TEXTURE_2D), apiNone);
  EXPECT_EQ(GetTypeSize(GL_FLOAT_MAT2x3), 24);
  EXPECT_EQ(GetTypeSize(GL_DOUBLE_MAT3), 72);
  EXPECT_EQ(GetTypeSize(GL_DOUBLE_VEC3), 24);
  EXPECT_EQ(GetTypeSize(GL_BOOL_VEC2), 8);
  EXPECT_EQ(GetTypeSize(GL_TEXTURE_2D), 0);
  EXPECT_EQ(GetMatrixDims(GL_FLOAT_MAT3x2).columns, 3);
  EXPECT_EQ(GetMatrixDims(GL_FLOAT_MAT3x2).rows, 2);
  EXPECT_EQ(GetMatrixDims(GL_FLOAT_VEC4).columns, 0);
  EXPECT_EQ(GetMatrixElementSize(GL_DOUBLE_MAT2), 8);
  EXPECT_EQ(GetMatrixElementSize(GL_FLOAT_MAT4), 4);
}

TEST_F(UniformStore, ArrayElementsAreWrittenWithinTheArray) {
  const std::uint64_t before = p.version;
  const std::vector<float> second = matrixValues(100), both = matrixValues(0);
  p.UpdateUniformStore(5, 1, second.data(), kMatrix4);
  EXPECT_EQ(p.version, before + 1);
  EXPECT_EQ(storedFloats(p, 4, 32)[16], 100.0f);
  EXPECT_EQ(storedFloats(p, 4, 32)[31], 115.0f);
  EXPECT_EQ(p.uniforms.at(4).version, p.version);

  // Past the end, as GL does: the elements the array holds from the
  // location, and nothing read past them (one matrix given for two).
  GuardedPages guarded;
  float* const one = guarded.last<float>(16);
  std::fill(one, one + 16, 7.0f);
  p.UpdateUniformStore(5, 2, one, kMatrix4);
  EXPECT_EQ(p.version, before + 2);
  EXPECT_EQ(storedFloats(p, 4, 32)[16], 7.0f);
  EXPECT_EQ(storedFloats(p, 4, 32)[0], 0.0f);
  std::vector<float> three(48, 9.0f);
  p.UpdateUniformStore(4, 3, three.data(), kMatrix4);
  EXPECT_EQ(storedFloats(p, 4, 32), std::vector<float>(32, 9.0f));
  EXPECT_TRUE(log.messages().empty());

  // A uniform that is no array takes no more than one element: GL refuses
  // the call whole.
  const std::uint64_t taken = p.version;
  const float pair[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  p.UpdateUniformStore(1, 2, pair, kVec4);
  EXPECT_EQ(p.version, taken);
  EXPECT_EQ(storedFloats(p, 1, 4), std::vector<float>(4, 0.0f));
  const std::vector<std::string> messages = log.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("UpdateUniformStore() trying to update past the end of allocated storage."),
            std::string::npos);
}

TEST_F(UniformStore, ALocationNoUniformCoversIsSkippedWithAWarning) {
  const std::vector<float> m = matrixValues(0);
  p.UpdateUniformStore(6, 1, m.data(), kMatrix4);  // one past the array
  p.UpdateUniformStore(-1, 1, m.data(), kMatrix4);
  EXPECT_EQ(p.version, 0u);
  const std::vector<std::string> messages = log.messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("UpdateUniformStore() skipping update to unknown uniform location 6"), std::string::npos);
}

// Nothing is read of a negative count, of a null pointer, or of values that
// do not fit the uniform: a glUniform3fv of two elements on a vec4[2] gives
// six floats, not eight.
TEST_F(UniformStore, CommandsThatDoNotFitChangeNothing) {
  const float six[6] = {1, 2, 3, 4, 5, 6};
  p.UpdateUniformStore(2, -1, six, kVec4);
  p.UpdateUniformStore(2, 2, nullptr, kVec4);
  p.UpdateUniformStore(2, 2, six, CommandValues{GL_FLOAT, 3, false});
  p.UpdateUniformStore(4, 1, six, CommandValues{GL_FLOAT, 4, false});  // a vector command on a matrix
  p.UpdateUniformStore(1, 1, six, CommandValues{GL_INT, 4, false});    // integers for floats
  p.UpdateUniformStore(11, 1, six, CommandValues{GL_FLOAT, 1, false});  // a sampler takes integers only
  EXPECT_EQ(p.version, 0u);
  EXPECT_EQ(storedFloats(p, 2, 8), std::vector<float>(8, 0.0f));
  p.UpdateUniformStore(3, 1, six, kVec4);  // the second element alone
  EXPECT_EQ(storedFloats(p, 2, 8), (std::vector<float>{0, 0, 0, 0, 1, 2, 3, 4}));
}

TEST_F(UniformStore, ABooleanTakesFloatsAndIntegers) {
  const float f = 0.25f;
  p.UpdateUniformStore(10, 1, &f, CommandValues{GL_FLOAT, 1, false});
  GLint stored = 0;
  std::memcpy(&stored, p.Values(*p.Find(10)), 4);
  EXPECT_EQ(stored, 1);
  const GLint zero = 0;
  p.UpdateUniformStore(10, 1, &zero, CommandValues{GL_INT, 1, false});
  std::memcpy(&stored, p.Values(*p.Find(10)), 4);
  EXPECT_EQ(stored, 0);
  EXPECT_EQ(p.version, 2u);
}

TEST_F(UniformStore, ARecordedLocationIsReplaced) {
  const std::size_t words = p.store.size();
  p.AddUniform("v2", 1, 1, GL_FLOAT_VEC2);
  EXPECT_EQ(p.uniforms.at(1).type, GLenum(GL_FLOAT_VEC2));
  EXPECT_EQ(p.uniforms.at(1).offset, words * 4);
  EXPECT_EQ(p.store.size(), words + 2);
}

// ---- On Mesa's ES 2.0 driver -------------------------------------------------------------------

const char* const kVertex = R"glsl(attribute vec4 position;
void main() { gl_Position = position; }
)glsl";

// A uniform of every type GLSL ES 1.00 has, each used so that the driver
// keeps it.
const char* const kFragment = R"glsl(precision mediump float;
uniform float f; uniform vec2 f2; uniform vec3 f3; uniform vec4 f4[2];
uniform int i; uniform ivec2 i2; uniform ivec3 i3; uniform ivec4 i4;
uniform bool b; uniform bvec2 b2; uniform bvec3 b3; uniform bvec4 b4;
uniform mat2 m2; uniform mat3 m3; uniform mat4 m4[2];
uniform sampler2D s2; uniform samplerCube sc;
uniform vec4 zglAlphaRef;
void main() {
  vec4 v = vec4(f) + vec4(f2, f3.xy) + f4[0] + f4[1] + vec4(float(i), vec2(i2), float(i3.x + i4.w));
  if (b || b2.y || b3.z || b4.x) v += 1.0;
  v += vec4(m2[1], m3[2].xy) + m4[0][3] + m4[1][2];
  gl_FragColor = v + texture2D(s2, v.xy) + textureCube(sc, v.xyz) + zglAlphaRef;
}
)glsl";

GLuint compile(DispatchTableGL& gl, GLenum type, const char* text) {
  const GLuint shader = gl.call<Slot::glCreateShader>()(type);
  gl.call<Slot::glShaderSource>()(shader, 1, &text, nullptr);
  gl.call<Slot::glCompileShader>()(shader);
  return shader;
}

GLuint linkedProgram(DispatchTableGL& gl) {
  const GLuint program = gl.call<Slot::glCreateProgram>()();
  gl.call<Slot::glAttachShader>()(program, compile(gl, GL_VERTEX_SHADER, kVertex));
  gl.call<Slot::glAttachShader>()(program, compile(gl, GL_FRAGMENT_SHADER, kFragment));
  gl.call<Slot::glLinkProgram>()(program);
  GLint linked = 0;
  gl.call<Slot::glGetProgramiv>()(program, GL_LINK_STATUS, &linked);
  EXPECT_TRUE(linked);
  return program;
}

// Distinct values of a type, in its layout in the store: floats or ints.
std::vector<std::uint32_t> valuesOf(GLenum type, GLint count, int seed) {
  const int size = ShaderInstance::GetTypeSize(type) * count / 4;
  std::vector<std::uint32_t> v(static_cast<std::size_t>(size));
  const int family = ShaderInstance::GetUniformApiType(type);
  for (int k = 0; k < size; ++k) {
    if (family == ShaderInstance::apiFloat || family == ShaderInstance::apiFloatMatrix) {
      const float f = 0.5f * float(seed + k);
      std::memcpy(&v[std::size_t(k)], &f, 4);
    } else if (ShaderInstance::IsBoolType(type)) {
      v[std::size_t(k)] = (seed + k) % 2;
    } else {
      v[std::size_t(k)] = std::uint32_t(type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE ? (seed + k) % 4 : seed + k);
    }
  }
  return v;
}

class UniformStoreOnMesa : public EglTest {
 protected:
  void SetUp() override {
    EglTest::SetUp();
    ZorvelMakeCurrent(target.context);
    ctx = Thread::CurrentContext();
    ASSERT_NE(ctx, nullptr);
  }
  void TearDown() override {
    ZorvelDestroyContext(target.context);
    EglTest::TearDown();
  }
  // Behind the emulation layer: the driver, as the emulator's calls reach it.
  DispatchTableGL& gl() { return *ctx->dispatcher.emulation.next(); }
  ZorvelContext* ctx = nullptr;
};

// Each value sent with SetUniform reads back equal with GetUniform; the
// store made from the program holds the same; a store change reaches an
// instance built from the same texts, and only the changed uniform is sent.
TEST_F(UniformStoreOnMesa, EveryTypeOfGLSLES100RoundTrips) {
  DispatchTableGL& table = gl();
  const GLuint program = linkedProgram(table);
  table.call<Slot::glUseProgram>()(program);
  Program store;
  ShaderInstance::InitProgram(table, program, store);
  EXPECT_EQ(store.uniforms.size(), 17u);  // the zgl uniform is the emulator's, not the store's
  for (const auto& entry : store.uniforms) EXPECT_NE(entry.second.name.compare(0, 3, "zgl"), 0);

  int seed = 1;
  for (const auto& entry : store.uniforms) {
    const ShaderInstance::Uniform& u = entry.second;
    const std::vector<std::uint32_t> sent = valuesOf(u.type, u.count, seed++);
    ShaderInstance::SetUniform(table, u.location, u.count, u.type, sent.data());
    std::vector<std::uint32_t> read(sent.size(), 0xdeadbeef);
    ShaderInstance::GetUniform(table, program, u.location, u.count, u.type, read.data());
    EXPECT_EQ(read, sent) << u.name;
  }
  EXPECT_EQ(table.call<Slot::glGetError>()(), GLenum(GL_NO_ERROR));

  // A new store reads what the program now holds.
  ShaderInstance::InitProgram(table, program, store);
  seed = 1;
  for (const auto& entry : store.uniforms) {
    const ShaderInstance::Uniform& u = entry.second;
    const std::vector<std::uint32_t> expected = valuesOf(u.type, u.count, seed++);
    std::vector<std::uint32_t> held(expected.size());
    std::memcpy(held.data(), store.Values(u), held.size() * 4);
    EXPECT_EQ(held, expected) << u.name;
  }
  EXPECT_EQ(store.version, store.uniforms.size());

  std::vector<ShaderInstance::ShaderSource> sources;
  ShaderInstance::GetProgramSources(table, program, sources);
  ASSERT_EQ(sources.size(), 2u);
  ShaderInstance::ProgramInstance instance;
  std::string log;
  ASSERT_TRUE(ShaderInstance::CreateProgramInstance(table, store, sources, instance, &log)) << log;
  table.call<Slot::glUseProgram>()(instance.program);
  instance.UpdateUniforms(table, store);
  for (const auto& entry : store.uniforms) {
    const ShaderInstance::Uniform& u = entry.second;
    const GLint location = table.call<Slot::glGetUniformLocation>()(instance.program, u.name.c_str());
    std::vector<std::uint32_t> read(std::size_t(ShaderInstance::GetTypeSize(u.type) * u.count / 4));
    ShaderInstance::GetUniform(table, instance.program, location, u.count, u.type, read.data());
    EXPECT_EQ(std::memcmp(read.data(), store.Values(u), read.size() * 4), 0) << u.name;
  }

  // One changed element of f4 is all the next update sends.
  const GLint f4 = table.call<Slot::glGetUniformLocation>()(program, "f4[1]");
  const float value[4] = {9, 8, 7, 6};
  store.UpdateUniformStore(f4, 1, value, kVec4);
  LogCapture capture;
  const bool driverLines = Logging::enableDriver;
  Logging::enableDriver = true;
  instance.UpdateUniforms(table, store);
  instance.UpdateUniforms(table, store);
  Logging::enableDriver = driverLines;
  const std::vector<std::string> lines = capture.messages();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("glUniform4fv"), std::string::npos) << lines[0];
  float read[8] = {};
  const GLint instanceF4 = table.call<Slot::glGetUniformLocation>()(instance.program, "f4[0]");
  ShaderInstance::GetUniform(table, instance.program, instanceF4, 2, GL_FLOAT_VEC4, read);
  EXPECT_EQ(read[4], 9.0f);
  EXPECT_EQ(read[7], 6.0f);
  EXPECT_EQ(table.call<Slot::glGetError>()(), GLenum(GL_NO_ERROR));
}

TEST_F(UniformStoreOnMesa, AnInstanceKeepsTheApplicationsAttributeLocations) {
  DispatchTableGL& table = gl();
  const GLuint program = table.call<Slot::glCreateProgram>()();
  table.call<Slot::glAttachShader>()(program, compile(table, GL_VERTEX_SHADER, kVertex));
  table.call<Slot::glAttachShader>()(program, compile(table, GL_FRAGMENT_SHADER, kFragment));
  table.call<Slot::glBindAttribLocation>()(program, 7, "position");
  table.call<Slot::glLinkProgram>()(program);
  Program store;
  ShaderInstance::InitProgram(table, program, store);
  std::vector<ShaderInstance::ShaderSource> sources;
  ShaderInstance::GetProgramSources(table, program, sources);
  ShaderInstance::ProgramInstance instance;
  ASSERT_TRUE(ShaderInstance::CreateProgramInstance(table, store, sources, instance));
  EXPECT_EQ(table.call<Slot::glGetAttribLocation>()(instance.program, "position"), 7);

  // A text that does not compile is reported with the driver's log.
  sources[1].source = "void main() { gl_FragColor = undeclared; }";
  ShaderInstance::ProgramInstance broken;
  std::string log;
  EXPECT_FALSE(ShaderInstance::CreateProgramInstance(table, store, sources, broken, &log));
  EXPECT_NE(log.find("undeclared"), std::string::npos) << log;
  table.call<Slot::glGetError>()();
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
