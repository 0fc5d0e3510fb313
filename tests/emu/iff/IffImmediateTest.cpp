// Immediate mode on a fake lower table: the calls of one glBegin/glEnd pair,
// batches of Iff::maxBatchVertices vertices that carry what each primitive needs across the
// split, a copy of every current attribute per vertex, the upload into the
// emulator's own buffer, elements against the application's arrays.
#include <gtest/gtest.h>

#include "IffSupport.h"
#include "log/logging.h"

namespace Zorvel {
namespace {

using namespace TestSupport;
using Emu::Iff;

// The recorded calls without those of the draw's program (its build and
// binding, its uniforms): what immediate mode itself issues.
std::vector<std::string> immediateCalls() {
  static const char* const programCalls[] = {"glCreateShader", "glShaderSource", "glCompileShader", "glGetShader",
                                             "glCreateProgram", "glAttachShader", "glBindAttribLocation",
                                             "glLinkProgram", "glGetProgram", "glUseProgram", "glGetUniformLocation",
                                             "glUniform", "glDeleteShader", "glDeleteProgram"};
  std::vector<std::string> calls;
  for (const std::string& line : callLog()) {
    bool program = false;
    for (const char* prefix : programCalls) program = program || line.rfind(prefix, 0) == 0;
    if (!program) calls.push_back(line);
  }
  return calls;
}

// The store's layout follows the programs' inputs; the fake driver's
// programs name none, so the first pair makes room for every attribute,
// enables their arrays in the driver and points them at it, once.
TEST_F(IffTest, TheFirstPairPointsTheArraysAtTheStoresLayoutOnce) {
  gl<Slot::glBegin>()(GL_TRIANGLES);
  gl<Slot::glEnd>()();
  std::vector<std::string> expected = {"glBindVertexArray(1)"};
  for (unsigned i = 1; i < 16; ++i) expected.push_back(callText("glEnableVertexAttribArray", i));
  expected.push_back(callText("glGetIntegerv", GL_ARRAY_BUFFER_BINDING));
  expected.push_back(callText("glBindBuffer", GL_ARRAY_BUFFER, 2));
  for (unsigned i = 0; i < 16; ++i)
    expected.push_back(callText("glVertexAttribPointer", i, 4, GL_FLOAT, GL_FALSE, 256,
                                reinterpret_cast<const void*>(std::uintptr_t(i * 16))));
  EXPECT_EQ(immediateCalls(), expected);
  callLog().clear();
  gl<Slot::glBegin>()(GL_TRIANGLES);
  gl<Slot::glEnd>()();
  EXPECT_EQ(immediateCalls(), std::vector<std::string>{});
}

class IffImmediate : public IffTest {
 protected:
  // The pairs of these tests see the store laid out already.
  IffImmediate() {
    gl<Slot::glBegin>()(GL_POINTS);
    gl<Slot::glEnd>()();
    callLog().clear();
  }
  // Vertex i at position (i, -i) with colour (i, 0.5, 0.25).
  void drawNumbered(GLenum mode, unsigned count) {
    gl<Slot::glBegin>()(mode);
    for (unsigned i = 0; i < count; ++i) {
      gl<Slot::glColor3f>()(float(i), 0.5f, 0.25f);
      gl<Slot::glVertex2f>()(float(i), -float(i));
    }
    gl<Slot::glEnd>()();
  }
  // The original numbers of the vertices of upload `u`.
  std::vector<int> numbersOf(unsigned u) {
    const FakeUpload& upload = fakeGL().uploads.at(u);
    std::vector<int> numbers;
    for (std::size_t v = 0; v < upload.bytes.size() / 256; ++v) numbers.push_back(int(uploadedVertex(upload, 16, v)[0]));
    return numbers;
  }
};

TEST_F(IffImmediate, AQuadIsUploadedAndDrawnFromTheEmulatorsOwnObject) {
  gl<Slot::glBegin>()(GL_QUADS);
  gl<Slot::glColor3f>()(0.7f, 0.8f, 0.3f);
  gl<Slot::glVertex2f>()(-0.5f, -0.5f);
  gl<Slot::glVertex2f>()(0.5f, -0.5f);
  gl<Slot::glVertex2f>()(0.5f, 0.5f);
  gl<Slot::glVertex2f>()(-0.5f, 0.5f);
  gl<Slot::glEnd>()();
  // The array-buffer binding is the context's: the application's comes back
  // after the upload. Whether quads are drawn as points is asked below, where
  // this fixture has no quads emulator to answer.
  EXPECT_EQ(immediateCalls(), (std::vector<std::string>{callText("glGetIntegerv", GL_QUADS_DRAWN_MODE_ZORVEL),
                                                 callText("glBufferData", GL_ARRAY_BUFFER, 1024, GL_DYNAMIC_DRAW),
                                                 callText("glDrawArrays", GL_QUADS, 0, 4)}));
  ASSERT_EQ(fakeGL().uploads.size(), 1u);
  EXPECT_EQ(fakeGL().uploads[0].buffer, iff().immediate().immediateVbo());
  const std::vector<float> v2 = uploadedVertex(fakeGL().uploads[0], 16, 2);
  EXPECT_EQ(std::vector<float>(v2.begin(), v2.begin() + 4), floats({0.5f, 0.5f, 0, 1}));
  EXPECT_EQ(std::vector<float>(v2.begin() + 12, v2.begin() + 16), floats({0.7f, 0.8f, 0.3f, 1}));
  // Its object stays bound for the next pair.
  EXPECT_TRUE(iff().immediate().immediateVaoBound());
}

// The store's size: the cases are worked out from it, whatever it is.
constexpr unsigned N = Iff::maxBatchVertices;

struct SplitCase {
  const char* what;
  Profile profile;
  GLenum mode;
  unsigned vertices;
  std::vector<FakeDraw> draws;  // uploads counted from 1
  std::vector<int> secondBatchStart;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.what; }

// A pair of N + `more` vertices of `mode`, drawn as `drawn`: the full store,
// then the second batch, which starts with `kept` (the numbers of the
// vertices carried over) and vertex N, and draws from `first`.
SplitCase split(const char* what, Profile profile, GLenum mode, GLenum drawn, unsigned more, std::vector<int> kept,
                GLint first = 0) {
  const GLsizei second = GLsizei(kept.size() + more);
  kept.push_back(int(N));
  return {what, profile, mode, N + more, {{drawn, 0, GLsizei(N), 0}, {drawn, first, second, 0}}, kept};
}

// The last `n` numbers of the full store.
std::vector<int> lastOfStore(unsigned n) {
  std::vector<int> numbers;
  for (unsigned i = N - n; i < N; ++i) numbers.push_back(int(i));
  return numbers;
}

class IffBatches : public IffImmediate, public ::testing::WithParamInterface<SplitCase> {};

// A primitive longer than one batch loses and repeats nothing: strips carry
// their last two vertices (a triangle strip cut after an odd count the
// first of them twice, so that its triangles keep their facing; a quad strip
// its last whole pair), triangles, lines and quads the vertices of their
// unfinished one, fans and polygons their first and last, a line loop is
// drawn as strips and closed back to its first vertex.
TEST_P(IffBatches, SplitWithoutLosingOrRepeatingAPrimitive) {
  const SplitCase& c = GetParam();
  ctx->contextInfo = describedAs(c.profile);
  drawNumbered(c.mode, c.vertices);
  ASSERT_EQ(fakeGL().draws.size(), c.draws.size());
  for (std::size_t i = 0; i < c.draws.size(); ++i) {
    EXPECT_EQ(fakeGL().draws[i].mode, c.draws[i].mode) << "draw " << i;
    EXPECT_EQ(fakeGL().draws[i].first, c.draws[i].first) << "draw " << i;
    EXPECT_EQ(fakeGL().draws[i].count, c.draws[i].count) << "draw " << i;
    EXPECT_EQ(fakeGL().draws[i].uploads, i + 1) << "draw " << i;
  }
  const std::vector<int> second = numbersOf(1);
  ASSERT_GE(second.size(), c.secondBatchStart.size());
  EXPECT_EQ(std::vector<int>(second.begin(), second.begin() + c.secondBatchStart.size()), c.secondBatchStart);
  // Then the vertices after the first batch, in order.
  const unsigned carried = unsigned(c.secondBatchStart.size()) - 1;
  for (unsigned k = 0; carried + k < second.size() && N + k < c.vertices; ++k)
    ASSERT_EQ(second[carried + k], int(N + k)) << "position " << carried + k;
  EXPECT_EQ(numbersOf(0).back(), int(N - 1));
}

const SplitCase kSplits[] = {
    split("a triangle strip", Profile::es2, GL_TRIANGLE_STRIP, GL_TRIANGLE_STRIP, 1808,
          N % 2 ? std::vector<int>{int(N - 2), int(N - 2), int(N - 1)} : lastOfStore(2)),
    split("a triangle fan", Profile::es2, GL_TRIANGLE_FAN, GL_TRIANGLE_FAN, 808, {0, int(N - 1)}),
    split("triangles: the vertices of an unfinished one", Profile::es2, GL_TRIANGLES, GL_TRIANGLES, 1808,
          lastOfStore(N % 3)),
    split("a quad strip", Profile::es2, GL_QUAD_STRIP, GL_QUAD_STRIP, 808, lastOfStore(2 + N % 2)),
    split("a line strip keeps its last vertex", Profile::es2, GL_LINE_STRIP, GL_LINE_STRIP, 808, lastOfStore(1)),
    split("lines: the vertex of an unfinished one", Profile::es2, GL_LINES, GL_LINES, 808, lastOfStore(N % 2)),
    split("quads: the vertices of an unfinished one", Profile::es2, GL_QUADS, GL_QUADS, 4, lastOfStore(N % 4)),
    split("points", Profile::es2, GL_POINTS, GL_POINTS, 1, {}),
    split("a polygon is a fan on ES 2.0", Profile::es2, GL_POLYGON, GL_TRIANGLE_FAN, 808, {0, int(N - 1)}),
    split("a polygon is a fan on a core driver", Profile::core, GL_POLYGON, GL_TRIANGLE_FAN, 808, {0, int(N - 1)}),
    split("a polygon stays one on a compatibility driver", Profile::compatibility, GL_POLYGON, GL_POLYGON, 808,
          {0, int(N - 1)}),
    // N + 1,808 segments: N - 1 in the first strip, 1,809 in the second, the
    // last of them back to vertex 0.
    split("a line loop becomes strips closed at the end", Profile::es2, GL_LINE_LOOP, GL_LINE_STRIP, 1808,
          {0, int(N - 1)}, 1),
};

INSTANTIATE_TEST_SUITE_P(Primitives, IffBatches, ::testing::ValuesIn(kSplits));

TEST_F(IffImmediate, ALineLoopsLastBatchEndsAtItsFirstVertex) {
  drawNumbered(GL_LINE_LOOP, N + 1808);
  const std::vector<int> second = numbersOf(1);
  ASSERT_EQ(second.size(), 1811u);
  EXPECT_EQ(second.back(), 0);
  EXPECT_EQ(second[1810 - 1], int(N + 1807));
  // A loop within one batch stays a loop.
  fakeGL().draws.clear();
  drawNumbered(GL_LINE_LOOP, 5);
  ASSERT_EQ(fakeGL().draws.size(), 1u);
  EXPECT_EQ(fakeGL().draws[0].mode, GLenum(GL_LINE_LOOP));
  EXPECT_EQ(fakeGL().draws[0].count, 5);
}

// Each vertex carries every current attribute as it was when the vertex was
// given, the unchanged ones too.
TEST_F(IffImmediate, EachVertexCopiesEveryCurrentAttribute) {
  gl<Slot::glBegin>()(GL_TRIANGLES);
  gl<Slot::glNormal3f>()(1, 0, 0);
  gl<Slot::glColor4f>()(1, 0, 0, 1);
  gl<Slot::glTexCoord2f>()(0.25f, 0.75f);
  gl<Slot::glVertex3f>()(1, 2, 3);
  gl<Slot::glColor4f>()(0, 1, 0, 0.5f);
  gl<Slot::glVertexAttrib4f>()(6, 6, 6, 6, 6);
  gl<Slot::glVertexAttrib4f>()(7, 7, 7, 7, 7);
  gl<Slot::glVertex3f>()(4, 5, 6);
  gl<Slot::glVertex4f>()(7, 8, 9, 2);
  gl<Slot::glEnd>()();
  ASSERT_EQ(fakeGL().uploads.size(), 1u);
  const FakeUpload& upload = fakeGL().uploads[0];
  EXPECT_EQ(upload.size, 3 * 256);
  struct Expected {
    unsigned vertex, attribute;
    std::vector<float> value;
  };
  const Expected expected[] = {
      {0, 0, {1, 2, 3, 1}},         {0, 2, {1, 0, 0, 1}},   {0, 3, {1, 0, 0, 1}},
      {0, 8, {0.25f, 0.75f, 0, 1}}, {0, 9, {0, 0, 0, 1}},   {1, 0, {4, 5, 6, 1}},
      {1, 3, {0, 1, 0, 0.5f}},      {1, 8, {0.25f, 0.75f, 0, 1}}, {2, 0, {7, 8, 9, 2}},
      {2, 3, {0, 1, 0, 0.5f}},      {2, 4, {0, 0, 0, 1}},   {2, 15, {0, 0, 0, 1}},
      {1, 6, {6, 6, 6, 6}},         {1, 7, {7, 7, 7, 7}},   {2, 6, {6, 6, 6, 6}},
  };
  for (const Expected& e : expected) {
    const std::vector<float> v = uploadedVertex(upload, 16, e.vertex);
    EXPECT_EQ(std::vector<float>(v.begin() + e.attribute * 4, v.begin() + e.attribute * 4 + 4), e.value)
        << "vertex " << e.vertex << " attribute " << e.attribute;
  }
}

TEST_F(IffImmediate, EightAttributesMakeVerticesOfEightAttributes) {
  create(8);
  gl<Slot::glBegin>()(GL_POINTS);
  gl<Slot::glColor3f>()(0.5f, 0.5f, 0.5f);
  gl<Slot::glVertex2f>()(1, 1);
  gl<Slot::glEnd>()();
  ASSERT_EQ(fakeGL().uploads.size(), 1u);
  EXPECT_EQ(fakeGL().uploads[0].size, 128);
  const std::vector<float> v = uploadedVertex(fakeGL().uploads[0], 8, 0);
  EXPECT_EQ(std::vector<float>(v.begin() + 4, v.begin() + 8), floats({0.5f, 0.5f, 0.5f, 1}));  // colour on 1
}

// The upload goes into the emulator's buffer whatever the application has
// bound. Its binding comes back before the first call that reads it, and
// the next pair queries and binds again.
TEST_F(IffImmediate, TheUploadNeverGoesIntoTheApplicationsBuffer) {
  gl<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 77);
  callLog().clear();
  drawNumbered(GL_TRIANGLES, 3);
  ASSERT_EQ(fakeGL().uploads.size(), 1u);
  EXPECT_EQ(fakeGL().uploads[0].buffer, iff().immediate().immediateVbo());
  EXPECT_EQ(withoutArguments(immediateCalls()),
            (std::vector<std::string>{"glBindVertexArray", "glGetIntegerv", "glBindBuffer", "glBufferData", "glDrawArrays"}));
  EXPECT_EQ(immediateCalls()[2], callText("glBindBuffer", GL_ARRAY_BUFFER, iff().immediate().immediateVbo()));
  drawNumbered(GL_TRIANGLES, 3);
  EXPECT_EQ(fakeGL().uploads.size(), 2u);
  EXPECT_EQ(fakeGL().uploads[1].buffer, iff().immediate().immediateVbo());
  callLog().clear();
  GLint bound = 0;
  gl<Slot::glGetIntegerv>()(GL_ARRAY_BUFFER_BINDING, &bound);
  EXPECT_EQ(bound, 77);
  EXPECT_EQ(fakeGL().arrayBuffer, 77u);
  EXPECT_EQ(callLog().front(), callText("glBindBuffer", GL_ARRAY_BUFFER, 77));
  callLog().clear();
  drawNumbered(GL_TRIANGLES, 3);
  EXPECT_EQ(withoutArguments(immediateCalls()),
            (std::vector<std::string>{"glBindVertexArray", "glGetIntegerv", "glBindBuffer", "glBufferSubData", "glDrawArrays"}));
}

// The driver's storage for the vertices is made once and only grows: a batch
// that fits refills it, a larger one makes it anew. Each draw still reads
// its own batch.
TEST_F(IffImmediate, ABatchThatFitsRefillsTheBuffersStorage) {
  struct Case {
    unsigned vertices;
    const char* upload;
  };
  const Case cases[] = {{6, "glBufferData"}, {6, "glBufferSubData"}, {3, "glBufferSubData"},
                        {12, "glBufferData"}, {9, "glBufferSubData"}};
  for (const Case& c : cases) {
    callLog().clear();
    fakeGL().uploads.clear();
    drawNumbered(GL_TRIANGLES, c.vertices);
    const std::vector<std::string> calls = withoutArguments(immediateCalls());
    EXPECT_EQ(calls, (std::vector<std::string>{c.upload, "glDrawArrays"}))
        << c.vertices << " vertices";
    ASSERT_EQ(fakeGL().uploads.size(), 1u);
    EXPECT_EQ(fakeGL().uploads[0].buffer, iff().immediate().immediateVbo());
    EXPECT_EQ(numbersOf(0).size(), c.vertices);
    EXPECT_EQ(numbersOf(0).back(), int(c.vertices) - 1);
  }
}

TEST_F(IffImmediate, AnEmptyPairIssuesNothing) {
  gl<Slot::glBegin>()(GL_TRIANGLES);
  gl<Slot::glEnd>()();
  EXPECT_EQ(immediateCalls(), std::vector<std::string>{});
}

// The elements of a pair without vertices are drawn from the emulator's
// index buffer against the application's own arrays; its element buffer is
// put back.
TEST_F(IffImmediate, ArrayElementsAreDrawnAgainstTheApplicationsArrays) {
  gl<Slot::glBindBuffer>()(GL_ELEMENT_ARRAY_BUFFER, 55);
  callLog().clear();
  gl<Slot::glBegin>()(GL_TRIANGLES);
  gl<Slot::glArrayElement>()(4);
  gl<Slot::glArrayElement>()(5);
  gl<Slot::glArrayElement>()(6);
  gl<Slot::glEnd>()();
  // The program of the batch reads the colour, whose array is off in the
  // application's object: the current colour is sent for the elements.
  EXPECT_EQ(withoutArguments(immediateCalls()),
            (std::vector<std::string>{"glBindVertexArray", "glBindVertexArray", "glVertexAttrib4fv",
                                      "glGetIntegerv", "glBindBuffer", "glBufferData", "glDrawElements",
                                      "glBindBuffer", "glBindVertexArray"}));
  ASSERT_EQ(fakeGL().uploads.size(), 1u);
  const FakeUpload& indices = fakeGL().uploads[0];
  EXPECT_EQ(indices.target, GLenum(GL_ELEMENT_ARRAY_BUFFER));
  EXPECT_EQ(indices.buffer, iff().immediate().immediateIbo());
  const std::uint32_t* values = reinterpret_cast<const std::uint32_t*>(indices.bytes.data());
  EXPECT_EQ(std::vector<std::uint32_t>(values, values + 3), (std::vector<std::uint32_t>{4, 5, 6}));
  EXPECT_EQ(immediateCalls()[6], callText("glDrawElements", GL_TRIANGLES, 3, GL_UNSIGNED_INT, static_cast<const void*>(nullptr)));
  EXPECT_EQ(fakeGL().elementBuffer, 55u);
}

TEST_F(IffImmediate, ALongListOfElementsIsSplitLikeVertices) {
  gl<Slot::glBegin>()(GL_TRIANGLE_FAN);
  constexpr int n = int(Iff::maxBatchIndices);
  for (int i = 0; i < n + 808; ++i) gl<Slot::glArrayElement>()(i);
  gl<Slot::glEnd>()();
  ASSERT_EQ(fakeGL().draws.size(), 2u);
  EXPECT_EQ(fakeGL().draws[0].count, n);
  EXPECT_EQ(fakeGL().draws[1].count, 810);
  const std::uint32_t* second = reinterpret_cast<const std::uint32_t*>(fakeGL().uploads[1].bytes.data());
  EXPECT_EQ(second[0], 0u);
  EXPECT_EQ(second[1], std::uint32_t(n - 1));
  EXPECT_EQ(second[2], std::uint32_t(n));
}

// The driver's answer for arrays in a buffer object.
void arraysInABuffer(GLuint, GLenum pname, GLint* params) {
  if (pname == GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING) params[0] = 7;
}

// Elements of arrays in a buffer, which ES 2.0 cannot read back, stay
// indices beside the vertices of their pair, drawn apart (and said so
// once): a full vertex store draws only the vertices, and the elements are
// drawn once, at the end.
TEST_F(IffImmediate, AFullStoreDrawsOnlyItself) {
  ctx->dispatcher.driver.set<Slot::glGetVertexAttribiv>(&arraysInABuffer);
  gl<Slot::glEnableClientState>()(GL_VERTEX_ARRAY);
  const bool warnings = Logging::enableWarning;
  Logging::enableWarning = true;
  for (int pair = 0; pair < 2; ++pair) {
    callLog().clear();
    gl<Slot::glBegin>()(GL_POINTS);
    gl<Slot::glArrayElement>()(1);
    for (unsigned i = 0; i < N; ++i) gl<Slot::glVertex2f>()(0, 0);
    gl<Slot::glArrayElement>()(2);
    gl<Slot::glEnd>()();
    unsigned elementDraws = 0;
    for (const std::string& line : sequence()) elementDraws += line == "glDrawElements";
    EXPECT_EQ(elementDraws, 1u);
  }
  Logging::enableWarning = warnings;
  ASSERT_EQ(capturedIffWarnings().size(), 1u);
  EXPECT_NE(capturedIffWarnings()[0].find("buffer objects"), std::string::npos) << capturedIffWarnings()[0];
}

// A material given inside a pair draws the whole primitives stored so far
// and carries the open one over: per primitive, what each draw holds (the
// numbers of its vertices, or its indices), `before` elements given before
// the change and `after` after it. A triangle strip cut after an odd count
// goes on with its first kept vertex twice, so that its triangles keep
// their facing; a loop goes on as strips, closed at glEnd.
struct MaterialCutCase {
  const char* what;
  GLenum mode;
  unsigned before, after;
  bool elements;
  std::vector<std::vector<int>> draws;
};

TEST_F(IffImmediate, AMaterialInsideAPairDrawsTheWholePrimitivesBeforeIt) {
  const MaterialCutCase cases[] = {
      {"triangles", GL_TRIANGLES, 5, 1, false, {{0, 1, 2}, {3, 4, 5}}},
      {"inside the first triangle", GL_TRIANGLES, 2, 1, false, {{0, 1, 2}}},
      {"a strip after an odd count", GL_TRIANGLE_STRIP, 3, 2, false, {{0, 1, 2}, {1, 1, 2, 3, 4}}},
      {"a strip after an even count", GL_TRIANGLE_STRIP, 4, 1, false, {{0, 1, 2, 3}, {2, 3, 4}}},
      {"a fan", GL_TRIANGLE_FAN, 4, 1, false, {{0, 1, 2, 3}, {0, 3, 4}}},
      {"a loop", GL_LINE_LOOP, 3, 1, false, {{0, 1, 2}, {2, 3, 0}}},
      {"a quad strip inside a quad", GL_QUAD_STRIP, 5, 1, false, {{0, 1, 2, 3}, {2, 3, 4, 5}}},
      {"points", GL_POINTS, 2, 1, false, {{0, 1}, {2}}},
      {"elements of triangles", GL_TRIANGLES, 5, 1, true, {{0, 1, 2}, {3, 4, 5}}},
      {"elements of a strip", GL_TRIANGLE_STRIP, 3, 2, true, {{0, 1, 2}, {1, 1, 2, 3, 4}}},
  };
  float shininess = 10;  // a new value for every case
  for (const MaterialCutCase& c : cases) {
    fakeGL().uploads.clear();
    fakeGL().draws.clear();
    shininess += 1;
    auto element = [&](unsigned i) {
      if (c.elements) return gl<Slot::glArrayElement>()(GLint(i));
      gl<Slot::glVertex2f>()(float(i), 0);
    };
    gl<Slot::glBegin>()(c.mode);
    for (unsigned i = 0; i < c.before; ++i) element(i);
    gl<Slot::glMaterialf>()(GL_FRONT, GL_SHININESS, shininess);
    for (unsigned i = c.before; i < c.before + c.after; ++i) element(i);
    gl<Slot::glEnd>()();
    EXPECT_FLOAT_EQ(state().uniform.materials[0].shininess.x, shininess) << c.what;
    std::vector<std::vector<int>> drawn;
    for (const FakeDraw& d : fakeGL().draws) {
      const FakeUpload& upload = fakeGL().uploads.at(d.uploads - 1);
      std::vector<int> numbers;
      for (GLsizei k = 0; k < d.count; ++k) {
        const std::size_t at = std::size_t(d.first + k);
        if (c.elements)
          numbers.push_back(int(reinterpret_cast<const std::uint32_t*>(upload.bytes.data())[at]));
        else
          numbers.push_back(int(uploadedVertex(upload, 16, unsigned(at))[0]));
      }
      drawn.push_back(numbers);
    }
    EXPECT_EQ(drawn, c.draws) << c.what;
    if (c.mode == GL_LINE_LOOP && fakeGL().draws.size() == 2) {
      EXPECT_EQ(fakeGL().draws[0].mode, GLenum(GL_LINE_STRIP));
      EXPECT_EQ(fakeGL().draws[1].mode, GLenum(GL_LINE_STRIP));
    }
  }
}

// The index store's size.
constexpr int kI = int(Iff::maxBatchIndices);

// A position array in client memory, element i at (i, 0), as the driver
// describes it; more elements than a full index store.
GLfloat* clientPositions() {
  static GLfloat positions[2 * (kI + 808)];
  for (int i = 0; i < kI + 808; ++i) positions[2 * i] = float(i), positions[2 * i + 1] = 0;
  return positions;
}
void describeClientPositions(GLuint index, GLenum pname, GLint* params) {
  if (index != 0) return;
  if (pname == GL_VERTEX_ATTRIB_ARRAY_SIZE) params[0] = 2;
  if (pname == GL_VERTEX_ATTRIB_ARRAY_TYPE) params[0] = GL_FLOAT;
}
void pointClientPositions(GLuint index, GLenum, void** pointer) {
  if (index == 0) *pointer = clientPositions();
}

// A strip of kI + 1 elements, the last two of another colour, and a vertex:
// the store's cut keeps the last two (after an odd count, the first of them
// twice).
std::vector<std::vector<float>> stripPastAFullBatch() {
  std::vector<std::vector<float>> kept = {{float(kI - 2), 0.1f}};
  if (kI % 2) kept.push_back({float(kI - 2), 0.1f});
  for (const std::vector<float>& v : {std::vector<float>{float(kI - 1), 0.3f}, {float(kI), 0.3f}, {100, 0.3f}})
    kept.push_back(v);
  return kept;
}

// Elements kept as indices until a vertex joins them become vertices with
// the current values of their own calls, kept at each change (and across a
// full batch of indices and a material's cut); the elements after the
// vertex set the current values as they come. Each case: the calls, and
// the x and red of each vertex of the last upload.
struct KeptValuesCase {
  const char* what;
  void (*calls)(IffTest&);
  std::vector<std::vector<float>> vertices;
};

TEST_F(IffImmediate, ElementsTurnedIntoVerticesKeepTheValuesOfTheirCalls) {
  ctx->dispatcher.driver.set<Slot::glGetVertexAttribiv>(&describeClientPositions);
  ctx->dispatcher.driver.set<Slot::glGetVertexAttribPointerv>(&pointClientPositions);
  gl<Slot::glEnableClientState>()(GL_VERTEX_ARRAY);
  const KeptValuesCase cases[] = {
      {"points",
       [](IffTest& t) {
         t.gl<Slot::glBegin>()(GL_POINTS);
         t.gl<Slot::glColor3f>()(0.1f, 0, 0);
         t.gl<Slot::glArrayElement>()(0);
         t.gl<Slot::glArrayElement>()(1);
         t.gl<Slot::glColor3f>()(0.2f, 0, 0);
         t.gl<Slot::glArrayElement>()(2);
         t.gl<Slot::glVertex2f>()(100, 0);
         t.gl<Slot::glColor3f>()(0.3f, 0, 0);
         t.gl<Slot::glArrayElement>()(3);
         t.gl<Slot::glEnd>()();
       },
       {{0, 0.1f}, {1, 0.1f}, {2, 0.2f}, {100, 0.2f}, {3, 0.3f}}},
      {"a strip past a full batch of indices",
       [](IffTest& t) {
         t.gl<Slot::glBegin>()(GL_TRIANGLE_STRIP);
         t.gl<Slot::glColor3f>()(0.1f, 0, 0);
         for (int i = 0; i <= kI - 2; ++i) t.gl<Slot::glArrayElement>()(i);
         t.gl<Slot::glColor3f>()(0.3f, 0, 0);
         t.gl<Slot::glArrayElement>()(kI - 1);
         t.gl<Slot::glArrayElement>()(kI);
         t.gl<Slot::glVertex2f>()(100, 0);
         t.gl<Slot::glEnd>()();
       },
       stripPastAFullBatch()},
      {"triangles cut by a material",
       [](IffTest& t) {
         t.gl<Slot::glBegin>()(GL_TRIANGLES);
         t.gl<Slot::glColor3f>()(0.1f, 0, 0);
         for (int i = 0; i < 4; ++i) t.gl<Slot::glArrayElement>()(i);
         t.gl<Slot::glColor3f>()(0.4f, 0, 0);
         t.gl<Slot::glMaterialf>()(GL_FRONT, GL_SHININESS, 3);
         t.gl<Slot::glArrayElement>()(4);
         t.gl<Slot::glVertex2f>()(100, 0);
         t.gl<Slot::glEnd>()();
       },
       {{3, 0.1f}, {4, 0.4f}, {100, 0.4f}}},
  };
  for (const KeptValuesCase& c : cases) {
    fakeGL().uploads.clear();
    c.calls(*this);
    ASSERT_FALSE(fakeGL().uploads.empty()) << c.what;
    const FakeUpload& upload = fakeGL().uploads.back();
    std::vector<std::vector<float>> vertices;
    for (std::size_t v = 0; v < upload.bytes.size() / 256; ++v) {
      const std::vector<float> values = uploadedVertex(upload, 16, unsigned(v));
      vertices.push_back({values[0], values[12]});
    }
    EXPECT_EQ(vertices, c.vertices) << c.what;
  }
}

TEST_F(IffImmediate, APipelineLeavesTheProgramsAndTheVersionAlone) {
  parts(iff()).version().Update();
  parts(iff()).applicationPrograms().setProgramPipeline(3);
  gl<Slot::glBegin>()(GL_POINTS);
  EXPECT_TRUE(iff().version().Updated());
  gl<Slot::glEnd>()();
  parts(iff()).applicationPrograms().setProgramPipeline(0);
  gl<Slot::glBegin>()(GL_POINTS);
  EXPECT_FALSE(iff().version().Updated());
  gl<Slot::glEnd>()();
}

// An attribute call only marks the current values changed; the draw after
// it stamps them, once, with a version of their own.
TEST_F(IffImmediate, TheDrawAfterAttributeChangesStampsThem) {
  const std::uint64_t before = state().uniform.attributeVersion;
  const std::uint64_t key = state().raw.version;
  gl<Slot::glColor3f>()(1, 0, 0);
  gl<Slot::glNormal3f>()(0, 1, 0);
  gl<Slot::glTexCoord2f>()(1, 1);
  EXPECT_EQ(state().uniform.attributeVersion, before) << "no stamp at the call";
  EXPECT_EQ(state().raw.version, key) << "they are not part of the key";
  parts(iff()).version().Reset();
  gl<Slot::glBegin>()(GL_POINTS);
  EXPECT_GT(state().uniform.attributeVersion, before) << "the draw stamps them";
  EXPECT_EQ(state().uniform.version, 0u) << "the current values have a version of their own";
  EXPECT_FALSE(parts(iff()).immediate().TakeCurrentChange()) << "taken once";
  gl<Slot::glEnd>()();
}

struct AttributeCase {
  const char* what;
  void (*enter)(IffTest&);
  int attribute;
  std::vector<float> value;
};

TEST_F(IffImmediate, AttributeCallsStoreConvertedValues) {
  const AttributeCase cases[] = {
      {"unsigned bytes normalised", [](IffTest& t) { t.gl<Slot::glColor3ub>()(255, 0, 128); }, 3,
       {1, 0, 128.0f / 255.0f, 1}},
      {"signed bytes not clamped", [](IffTest& t) { t.gl<Slot::glNormal3b>()(-128, 0, 127); }, 2,
       {-128.0f / 127.0f, 0, 1, 1}},
      {"ints normalised", [](IffTest& t) { t.gl<Slot::glColor4i>()(2147483647, 1073741824, 0, 0); }, 3,
       {1, 0.5f, 0, 0}},
      {"doubles rounded", [](IffTest& t) { t.gl<Slot::glTexCoord4d>()(0.1, 0.2, 0.3, 0.4); }, 8,
       {0.1f, 0.2f, 0.3f, 0.4f}},
      {"integer coordinates keep their value", [](IffTest& t) { t.gl<Slot::glTexCoord2i>()(2, 3); }, 8,
       {2, 3, 0, 1}},
      {"a vector form", [](IffTest& t) {
         const GLshort v[3] = {32767, 0, -32767};
         t.gl<Slot::glColor3sv>()(v);
       }, 3, {1, 0, -1, 1}},
      {"a multi-texture coordinate", [](IffTest& t) { t.gl<Slot::glMultiTexCoord2f>()(GL_TEXTURE1, 0.5f, 0.25f); }, 9,
       {0.5f, 0.25f, 0, 1}},
      {"a target below GL_TEXTURE0 is no unit, not the client active one",
       [](IffTest& t) {
         t.gl<Slot::glClientActiveTexture>()(GL_TEXTURE2);
         t.gl<Slot::glMultiTexCoord1i>()(0, 7);
       },
       10, {0, 0, 0, 1}},
      {"a target past the coordinate sets is none (unit 0 keeps its coordinates)",
       [](IffTest& t) { t.gl<Slot::glMultiTexCoord2f>()(GL_TEXTURE0 + 8, 5, 5); }, 8, {2, 3, 0, 1}},
      {"a secondary colour", [](IffTest& t) { t.gl<Slot::glSecondaryColor3ub>()(0, 255, 0); }, 4, {0, 1, 0, 1}},
      {"a fog coordinate", [](IffTest& t) { t.gl<Slot::glFogCoordf>()(3); }, 5, {3, 0, 0, 1}},
      {"a generic attribute", [](IffTest& t) { t.gl<Slot::glVertexAttrib3f>()(6, 1, 2, 3); }, 6, {1, 2, 3, 1}},
  };
  for (const AttributeCase& c : cases) {
    c.enter(*this);
    EXPECT_EQ(floats(iff().immediate().currentAttributes()[c.attribute]), c.value) << c.what;
  }
  // Only the unit, the GL_INVALID_ENUM of the two targets that are no unit
  // (glEnable(0)) and the generic attribute went on.
  EXPECT_EQ(sequence(), (std::vector<std::string>{"glClientActiveTexture", "glEnable", "glEnable", "glVertexAttrib3f"}));
  EXPECT_EQ(iff().immediate().vertexCount(), 0u);
}

TEST_F(IffImmediate, APositionOutsideAPairSetsTheCurrentValueButAddsNoVertex) {
  gl<Slot::glVertex2d>()(1.5, 2.5);
  gl<Slot::glVertexAttrib2f>()(0, 3, 4);  // generic attribute 0 is the position
  gl<Slot::glArrayElement>()(2);
  EXPECT_EQ(iff().immediate().vertexCount(), 0u);
  EXPECT_EQ(iff().immediate().indexCount(), 0u);
  EXPECT_EQ(floats(iff().immediate().currentAttribute(0)), floats({3, 4, 0, 1}));
  gl<Slot::glBegin>()(GL_POINTS);
  gl<Slot::glVertex2d>()(1.5, 2.5);
  EXPECT_EQ(iff().immediate().vertexCount(), 1u);
  gl<Slot::glEnd>()();
  gl<Slot::glVertex2d>()(1.5, 2.5);
  EXPECT_EQ(iff().immediate().vertexCount(), 1u) << "the last pair's count stays";
}

TEST_F(IffImmediate, AttributesWithoutAGenericIndexAreDropped) {
  create(8);
  const Float4 before[8] = {
      iff().immediate().currentAttributes()[0], iff().immediate().currentAttributes()[1],
      iff().immediate().currentAttributes()[2], iff().immediate().currentAttributes()[3],
      iff().immediate().currentAttributes()[4], iff().immediate().currentAttributes()[5],
      iff().immediate().currentAttributes()[6], iff().immediate().currentAttributes()[7]};
  // A fixed attribute without one writes the sink row, which nothing reads.
  gl<Slot::glSecondaryColor3f>()(1, 1, 1);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(floats(iff().immediate().currentAttributes()[i]), floats(before[i])) << i;
  // A unit or an index of the application's beyond the layout is tested.
  parts(iff()).immediate().TakeCurrentChange();
  gl<Slot::glMultiTexCoord2f>()(GL_TEXTURE3, 1, 1);
  gl<Slot::glVertexAttrib1f>()(8, 1);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(floats(iff().immediate().currentAttributes()[i]), floats(before[i])) << i;
  EXPECT_FALSE(parts(iff()).immediate().TakeCurrentChange()) << "no change to stamp";
}

// A store of fewer than four attributes is copied four rows at a time; the
// rows past each vertex are the next one's, so every vertex, the last too,
// keeps its own values and the upload holds exactly the vertices.
TEST_F(IffImmediate, ANarrowStoreKeepsEachVertexsOwnValues) {
  create(3);  // position, colour and normal: a store of three
  gl<Slot::glBegin>()(GL_POINTS);
  gl<Slot::glEnd>()();
  fakeGL().uploads.clear();
  drawNumbered(GL_TRIANGLE_STRIP, 5);
  ASSERT_EQ(fakeGL().uploads.size(), 1u);
  const FakeUpload& upload = fakeGL().uploads[0];
  ASSERT_EQ(upload.bytes.size(), 5u * 3 * 16);
  for (unsigned i = 0; i < 5; ++i) {
    const std::vector<float> v = uploadedVertex(upload, 3, i);
    EXPECT_EQ(std::vector<float>(v.begin(), v.begin() + 8), floats({float(i), -float(i), 0, 1, float(i), 0.5f, 0.25f, 1}))
        << "vertex " << i;
  }
}

}  // namespace
}  // namespace Zorvel
