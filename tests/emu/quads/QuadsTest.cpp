// The quads emulator on a capturing driver: the triangles and lines each
// draw sends (decoded from the uploaded or client-memory indices), the
// batches, the polygon modes, culling, the element-buffer binding and the
// index width.
#include <cstring>
#include <ostream>

#include "FeatureSupport.h"
#include "info/token.h"

namespace Zorvel {
namespace {

using TestSupport::callLog;
using TestSupport::callText;
using TestSupport::caught;
using TestSupport::Driver;

// Handed out for generated buffers. It differs from 0 and from the names 5, 7 and 9 the tests bind
// as the application's, so a logged binding shows whose buffer it is.
constexpr GLuint kOwnBuffer = 42;

// What the capturing driver saw: the element buffer bound, the last index
// upload, and the indices of every glDrawElements, read from wherever the
// driver would read them.
struct Driven {
  // 0 means no element buffer is bound, and the driver then takes the index pointer as client
  // memory.
  GLuint elementBuffer = 0;
  // Raw bytes, replaced by the next upload, so a batch has to be drawn before the following one is
  // uploaded.
  std::vector<unsigned char> uploaded;
  // One inner list per glDrawElements call that reaches the driver, so the outer size counts the
  // batches.
  std::vector<std::vector<GLuint>> drawn;
};

// The capture functions are plain function pointers and cannot carry state, so they share this one
// object. It outlives a test, which is why SetUp resets it.
Driven& driven() {
  static Driven d;
  return d;
}

// Widens 16-bit and 32-bit indices to GLuint, so one expected list serves both widths. A type
// other than these two adds nothing: a byte-index draw that goes on unchanged is recorded as an
// empty list, and the tests of such draws compare the call log instead. A negative count also
// gives an empty list.
std::vector<GLuint> decode(const void* data, GLsizei count, GLenum type) {
  std::vector<GLuint> indices;
  for (GLsizei i = 0; i < count; ++i) {
    if (type == GL_UNSIGNED_INT) indices.push_back(static_cast<const GLuint*>(data)[i]);
    if (type == GL_UNSIGNED_SHORT) indices.push_back(static_cast<const GLushort*>(data)[i]);
  }
  return indices;
}

void captureGenBuffers(GLsizei n, GLuint* names) {
  callLog().push_back(callText("glGenBuffers", n));
  // However many names are asked for, they are all the same one; the tests rely on the emulator
  // asking for a single buffer.
  for (GLsizei i = 0; i < n; ++i) names[i] = kOwnBuffer;
}
void captureBindBuffer(GLenum target, GLuint name) {
  callLog().push_back(callText("glBindBuffer", target, name));
  // Other targets are logged but leave the element binding as it is.
  if (target == GL_ELEMENT_ARRAY_BUFFER) driven().elementBuffer = name;
}
void captureBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
  callLog().push_back(callText("glBufferData", target, size, usage));
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  // Copied at the call, as glBufferData does, so the caller may reuse or free its memory before
  // the draw decodes the bytes.
  if (target == GL_ELEMENT_ARRAY_BUFFER) driven().uploaded.assign(bytes, bytes + size);
}
// "buffer" or "client": where the driver takes the indices from.
void captureDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
  // The GL rule for the index pointer: with an element buffer bound it is an offset into that
  // buffer, without one it is an address in client memory.
  const bool fromBuffer = driven().elementBuffer != 0;
  callLog().push_back(callText("glDrawElements", mode, count, type) + (fromBuffer ? " buffer" : " client"));
  if (fromBuffer) {
    // The indices are decoded from the start of the last upload, which is right only for offset 0.
    EXPECT_EQ(indices, nullptr);
    driven().drawn.push_back(decode(driven().uploaded.data(), count, type));
  } else {
    driven().drawn.push_back(decode(indices, count, type));
  }
}
void captureGetIntegerv(GLenum pname, GLint* data) {
  callLog().push_back(callText("glGetIntegerv", pname));
  // Other queries are logged and leave data untouched. The answer comes from the tracked binding,
  // so a test can change it behind the front end's back by writing driven().elementBuffer.
  if (pname == GL_ELEMENT_ARRAY_BUFFER_BINDING) data[0] = GLint(driven().elementBuffer);
}

// Builds the text captureDrawElements logs and must keep the same form. The index pointer is left
// out of both, since its address is not known to the expectation.
std::string drawElements(GLenum mode, GLsizei count, GLenum type, bool fromBuffer) {
  return callText("glDrawElements", mode, count, type) + (fromBuffer ? " buffer" : " client");
}
std::string bindElements(GLuint name) { return callText("glBindBuffer", GL_ELEMENT_ARRAY_BUFFER, name); }
std::string upload(GLsizeiptr bytes) {
  return callText("glBufferData", GL_ELEMENT_ARRAY_BUFFER, bytes, GL_STATIC_DRAW);
}
std::string polygonMode(GLenum face, GLenum mode) { return callText("glPolygonMode", face, mode); }
// The question a draw asks before it touches the element binding; the answer is what it binds
// again at the end.
const std::string kElementQuery = callText("glGetIntegerv", GL_ELEMENT_ARRAY_BUFFER_BINDING);

// Puts the capturing functions below the emulator and calls it from the front, as an application
// would. A test then checks the order of calls in callLog() and the decoded indices in driven().
class QuadsEmulator : public TestSupport::FeatureTest {
 protected:
  // The order matters. The captures go in first because creating the emulator already calls
  // glGenBuffers, and the description comes before createQuads because the index width is settled
  // at creation. The final forget() drops the creation's calls, so tests can compare the whole
  // log.
  void SetUp() override {
    driven() = Driven();
    ctx->dispatcher.driver.set<Slot::glGenBuffers>(&captureGenBuffers);
    ctx->dispatcher.driver.set<Slot::glBindBuffer>(&captureBindBuffer);
    ctx->dispatcher.driver.set<Slot::glBufferData>(&captureBufferData);
    ctx->dispatcher.driver.set<Slot::glDrawElements>(&captureDrawElements);
    ctx->dispatcher.driver.set<Slot::glGetIntegerv>(&captureGetIntegerv);
    // With this extension the emulator draws with GL_UNSIGNED_INT, the width most tests expect:
    // six indices for a quad make an upload of 24 bytes.
    describe(Driver::es2, [](ContextInfo& i) { i.gl_oes_element_index_uint = true; });
    Emu::createQuads(*ctx);
    forget();
  }
  // Goes through the front table, so the emulator sees the call before the driver does.
  void draw(GLenum mode, GLint first, GLsizei count) { front().call<Slot::glDrawArrays>()(mode, first, count); }
  Emu::Quads& quads() { return *ctx->emuQuads; }
};

TEST_F(QuadsEmulator, CreationMakesItsElementBufferPastTheEmulators) {
  // Describes the driver again without the extension SetUp turned on, then makes a second
  // emulator, so the defaults are checked on a fresh object.
  TestSupport::FeatureTest::describe(Driver::es2);
  callLog().clear();
  Emu::createQuads(*ctx);
  // Creation generates the buffer and does no more: binding and uploading wait for the first draw
  // that needs them.
  EXPECT_EQ(callLog(), std::vector<std::string>{callText("glGenBuffers", 1)});
  EXPECT_EQ(quads().ownElementBuffer, kOwnBuffer);
  EXPECT_EQ(quads().frontMode, GLenum(GL_FILL));
  EXPECT_EQ(quads().provokingVertex, GLenum(GL_LAST_VERTEX_CONVENTION));
  EXPECT_FALSE(quads().quadsFollowConvention);
  EXPECT_FALSE(quads().wideIndices);  // no GL_OES_element_index_uint in this description
  EXPECT_EQ(ctx->interceptLevel, Emu::topLevel);
}

TEST_F(QuadsEmulator, AQuadIsTwoTrianglesFromItsOwnElementBuffer) {
  draw(GL_QUADS, 0, 4);
  EXPECT_EQ(callLog(), (std::vector<std::string>{kElementQuery, bindElements(kOwnBuffer), upload(24),
                                                 drawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, true),
                                                 bindElements(0)}));
  // The triangles are 0 1 2 and 3 0 2. The second is 0 2 3 begun at its last corner, so both keep
  // the winding of the quad.
  EXPECT_EQ(driven().drawn, (std::vector<std::vector<GLuint>>{{0, 1, 2, 3, 0, 2}}));
}

TEST_F(QuadsEmulator, OtherPrimitivesAndNegativeValuesGoOnUnchanged) {
  draw(GL_TRIANGLES, 0, 3);
  // A negative count or first vertex is not treated as an empty draw: the call reaches the driver
  // with its original mode and values, and the driver answers for it.
  draw(GL_QUADS, 0, -1);
  draw(GL_QUAD_STRIP, -4, 8);
  EXPECT_EQ(callLog(), (std::vector<std::string>{callText("glDrawArrays", GL_TRIANGLES, 0, 3),
                                                 callText("glDrawArrays", GL_QUADS, 0, -1),
                                                 callText("glDrawArrays", GL_QUAD_STRIP, -4, 8)}));
}

// Quads from indices: the corners the application's indices name, in the
// patterns of quads from arrays, uploaded into the own element buffer.
TEST_F(QuadsEmulator, QuadsFromClientIndicesAreTrianglesOfTheNamedCorners) {
  // The quad pattern 0 1 2 3 0 2 picks from this list, giving 7 3 9 5 7 9.
  const GLubyte quad[] = {7, 3, 9, 5, 1};  // the fifth index makes no quad
  front().call<Slot::glDrawElements>()(GL_QUADS, 5, GL_UNSIGNED_BYTE, quad);
  const GLushort strip[] = {10, 11, 12, 13, 14, 15};
  // The range form takes the same path and ends as a plain glDrawElements. The strip pattern 1 3 0
  // 2 0 3 picks 11 13 10 12 10 13, and the second quad starts two indices further on.
  front().call<Slot::glDrawRangeElements>()(GL_QUAD_STRIP, 10, 15, 6, GL_UNSIGNED_SHORT, strip);
  EXPECT_EQ(driven().drawn, (std::vector<std::vector<GLuint>>{{7, 3, 9, 5, 7, 9},
                                                                {11, 13, 10, 12, 10, 13, 13, 15, 12, 14, 12, 15}}));
  // Entry 3 follows the binding query, the bind and the upload. The byte indices go out in the
  // emulator's own width, not the application's.
  EXPECT_EQ(callLog()[3], drawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, true));
  EXPECT_EQ(driven().elementBuffer, 0u) << "the application's binding is back";
  EXPECT_TRUE(caught().warnings.empty());
}

// An ES 2.0 driver cannot read a buffer back: quads from indices in a buffer
// draw nothing, with one warning however often they come.
TEST_F(QuadsEmulator, QuadsFromIndicesInABufferAreRefusedOnES2WithOneWarning) {
  // Bound through the front, so a null index pointer in the draws below means offset 0 in buffer
  // 7.
  front().call<Slot::glBindBuffer>()(GL_ELEMENT_ARRAY_BUFFER, 7);
  forget();
  for (int i = 0; i < 3; ++i) front().call<Slot::glDrawElements>()(GL_QUADS, 8, GL_UNSIGNED_SHORT, nullptr);
  // The strip shares the warning already given for the quads, so four refused draws still leave
  // one message.
  front().call<Slot::glDrawElements>()(GL_QUAD_STRIP, 8, GL_UNSIGNED_SHORT, nullptr);
  EXPECT_TRUE(driven().drawn.empty());
  EXPECT_EQ(caught().warnings, std::vector<std::string>{"Zorvel does not support GL_QUADS drawn from indices in a "
                                                        "buffer for ES 2.0 - skipping."});
  // A refused draw must leave the application's binding as it found it.
  EXPECT_EQ(driven().elementBuffer, 7u);
}

// A desktop core driver reads the buffer back.
void captureGetBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, void* data) {
  callLog().push_back(callText("glGetBufferSubData", target, offset, size));
  // Six 16-bit values, of which the first two fill bytes 0 to 3. Reading from offset 0 would give
  // zeros among the corners and fail the test.
  const GLushort held[] = {0, 0, 8, 6, 4, 2};  // the quad from byte 4 on
  // The offset counts bytes, so it is added to a byte pointer, not to a GLushort pointer, which
  // would move twice as far.
  std::memcpy(data, reinterpret_cast<const unsigned char*>(held) + offset, std::size_t(size));
}

TEST_F(QuadsEmulator, QuadsFromIndicesInABufferAreReadBackWhereTheDriverCan) {
  // No second emulator is made here: the one from SetUp has to go by the description in force when
  // the draw comes.
  describe(Driver::core);
  ctx->dispatcher.driver.set<Slot::glGetBufferSubData>(&captureGetBufferSubData);
  front().call<Slot::glBindBuffer>()(GL_ELEMENT_ARRAY_BUFFER, 7);
  forget();
  // With buffer 7 bound the pointer is a byte offset: 4 skips two 16-bit indices.
  front().call<Slot::glDrawElements>()(GL_QUADS, 4, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(4));
  // Four indices of two bytes are 8 bytes. The read comes right after the binding query, while the
  // application's buffer is still the bound one.
  EXPECT_EQ(callLog()[1], callText("glGetBufferSubData", GL_ELEMENT_ARRAY_BUFFER, GLintptr(4), GLsizeiptr(8)));
  // The quad pattern 0 1 2 3 0 2 applied to the corners 8 6 4 2 that were read back.
  EXPECT_EQ(driven().drawn, (std::vector<std::vector<GLuint>>{{8, 6, 4, 2, 8, 4}}));
  EXPECT_EQ(driven().elementBuffer, 7u);
  EXPECT_TRUE(caught().warnings.empty());
}

// A polygon is its fan, from indices anywhere; the range form goes on as a
// range draw (the filter, absent here, makes it a plain one on ES 2.0).
TEST_F(QuadsEmulator, PolygonsAreTriangleFans) {
  const GLubyte indices[] = {0, 1, 2, 3, 4};
  draw(GL_POLYGON, 2, 5);
  front().call<Slot::glDrawElements>()(GL_POLYGON, 5, GL_UNSIGNED_BYTE, indices);
  front().call<Slot::glDrawRangeElements>()(GL_POLYGON, 0, 4, 5, GL_UNSIGNED_BYTE, indices);
  // A fan uses a polygon's vertices in their own order, so just the mode changes. Indices, type
  // and range stay as given, and no element buffer is queried, bound or filled.
  EXPECT_EQ(callLog(), (std::vector<std::string>{
                           callText("glDrawArrays", GL_TRIANGLE_FAN, 2, 5),
                           drawElements(GL_TRIANGLE_FAN, 5, GL_UNSIGNED_BYTE, false),
                           callText("glDrawRangeElements", GL_TRIANGLE_FAN, 0u, 4u, 5, GL_UNSIGNED_BYTE,
                                    static_cast<const void*>(indices))}));
}

// Index types no draw takes, negative counts and other primitives are the
// driver's to judge.
TEST_F(QuadsEmulator, OtherElementDrawsGoOnUnchanged) {
  const GLubyte indices[] = {0, 1, 2, 3};
  front().call<Slot::glDrawElements>()(GL_TRIANGLES, 3, GL_UNSIGNED_BYTE, indices);
  // An unknown index type has no element size, so the corners cannot be read; the mode stays
  // GL_QUADS on its way to the driver.
  front().call<Slot::glDrawElements>()(GL_QUADS, 4, 0xBEEF, indices);
  front().call<Slot::glDrawElements>()(GL_QUADS, -4, GL_UNSIGNED_BYTE, indices);
  EXPECT_EQ(callLog(), (std::vector<std::string>{drawElements(GL_TRIANGLES, 3, GL_UNSIGNED_BYTE, false),
                                                 drawElements(GL_QUADS, 4, 0xBEEF, false),
                                                 drawElements(GL_QUADS, -4, GL_UNSIGNED_BYTE, false)}));
}

// Without the driver's multi-draws each draw goes on alone, through the
// quads emulation where it draws quads; with them, only quads and polygons
// are taken apart.
TEST_F(QuadsEmulator, MultiDrawsAreSingleDrawsWhereTheDriverLacksThem) {
  DispatchTableGL& driver = ctx->dispatcher.driver;
  // Kept so that the second half of the test can give the driver its multi-draw back.
  const auto multiDrawArrays = driver.get<Slot::glMultiDrawArrays>();
  // Emptied after the emulator was created, so whether the driver has the call must be looked up
  // when a multi-draw comes.
  driver.set<Slot::glMultiDrawArrays>(nullptr);
  driver.set<Slot::glMultiDrawElements>(nullptr);
  const GLint first[] = {0, 4};
  const GLsizei count[] = {3, 4};
  front().call<Slot::glMultiDrawArrays>()(GL_TRIANGLES, first, count, 2);
  // The EXT name takes the same way. Both arrays are entered at their second element, so this is
  // one draw of four vertices from vertex 4.
  front().call<Slot::glMultiDrawArraysEXT>()(GL_QUADS, first + 1, count + 1, 1);
  const GLubyte a[] = {0, 1, 2}, b[] = {3, 4, 5, 6};
  // The first list has three indices and vanishes without a draw; the second is drawn as 3 4 5 6 3
  // 5. A short list must not stop those after it.
  const void* const lists[] = {a, b};
  const GLsizei counts[] = {3, 4};
  front().call<Slot::glMultiDrawElements>()(GL_QUADS, counts, GL_UNSIGNED_BYTE, lists, 2);
  // Triangles need no emulation, so they reach the driver as glDrawArrays and leave nothing in
  // driven().drawn.
  EXPECT_EQ(callLog()[0], callText("glDrawArrays", GL_TRIANGLES, 0, 3));
  EXPECT_EQ(driven().drawn, (std::vector<std::vector<GLuint>>{{4, 5, 6, 7, 4, 6}, {3, 4, 5, 6, 3, 5}}))
      << "three indices make no quad";

  driver.set<Slot::glMultiDrawArrays>(multiDrawArrays);
  forget();
  front().call<Slot::glMultiDrawArrays>()(GL_TRIANGLES, first, count, 2);
  // With the entry back in place, the two triangle draws go down as the one call they came in.
  EXPECT_EQ(TestSupport::withoutArguments(callLog()), std::vector<std::string>{"glMultiDrawArrays"});
}

// A negative draw count refuses the whole multi-draw: the driver is given
// no draw in its place, whose mode or index type it might judge first.
TEST_F(QuadsEmulator, MultiDrawsOfANegativeDrawCountHandTheDriverNoDraw) {
  DispatchTableGL& driver = ctx->dispatcher.driver;
  driver.set<Slot::glMultiDrawArrays>(nullptr);
  driver.set<Slot::glMultiDrawElements>(nullptr);
  for (GLenum mode : {GLenum(GL_QUADS), GLenum(GL_TRIANGLES)}) {
    // The null arrays also require that the draw count is checked before first or count is read.
    front().call<Slot::glMultiDrawArrays>()(mode, nullptr, nullptr, -1);
    front().call<Slot::glMultiDrawElements>()(mode, nullptr, GL_FLOAT, nullptr, -1);
  }
  // Other calls are tolerated in the log; just the two draws are barred.
  for (const std::string& call : TestSupport::withoutArguments(callLog()))
    EXPECT_TRUE(call != "glDrawArrays" && call != "glDrawElements") << call;
  EXPECT_TRUE(driven().drawn.empty());
}

TEST_F(QuadsEmulator, FewerVerticesThanAQuadDrawNothingAndAreConsumed) {
  draw(GL_QUADS, 0, 3);
  draw(GL_QUAD_STRIP, 0, 3);
  // A count of zero is no error, so unlike a negative one it ends here. None of the three draws
  // gets as far as the binding query.
  draw(GL_QUADS, 0, 0);
  EXPECT_TRUE(callLog().empty());
}

// One row of the table below: a state to set, one glDrawArrays, and the index lists the driver
// must then be given.
struct IndexCase {
  const char* title;
  GLenum mode;
  GLint first;
  GLsizei count;
  // Null leaves the defaults: smooth shading, filled faces and the last-vertex convention.
  void (*state)(DispatchTableGL& f, Emu::Quads& q);
  std::vector<std::vector<GLuint>> drawn;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IndexCase; without it a failing case is printed as raw bytes.
void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.title; }

void flat(DispatchTableGL& f, Emu::Quads&) { f.call<Slot::glShadeModel>()(GL_FLAT); }
void flatFirstVertex(DispatchTableGL& f, Emu::Quads& q) {
  // Set directly on the emulator, where it starts out false. While it is false the first-vertex
  // setting has no effect on the split.
  q.quadsFollowConvention = true;
  f.call<Slot::glShadeModel>()(GL_FLAT);
  f.call<Slot::glProvokingVertex>()(GL_FIRST_VERTEX_CONVENTION);
}
// Both faces get the mode, so the draw has no differing face to put back.
void lines(DispatchTableGL& f, Emu::Quads&) { f.call<Slot::glPolygonMode>()(GL_FRONT_AND_BACK, GL_LINE); }
void linesFirstVertex(DispatchTableGL& f, Emu::Quads& q) {
  lines(f, q);
  flatFirstVertex(f, q);
}

// The split follows from the vertex that colours a flat quad, because both triangles must end on
// it: 0 1 3 and 1 2 3 end on vertex 3, while 1 2 0 and 2 3 0 end on vertex 0. In a strip, quad k
// starts at first + 2k. From vertex 2 with five vertices there is one quad, 2 3 4 5, drawn as 3 5
// 2 4 2 5, and vertex 6 is left over. A strip's outline runs 0 1 3 2, since its vertices zigzag.
const IndexCase kIndexCases[] = {
    {"a partial quad at the end is left out", GL_QUADS, 0, 7, nullptr, {{0, 1, 2, 3, 0, 2}}},
    {"the first vertex offsets every index", GL_QUADS, 10, 8, nullptr, {{10, 11, 12, 13, 10, 12, 14, 15, 16, 17, 14, 16}}},
    {"flat quads end both triangles on the last vertex", GL_QUADS, 0, 4, &flat, {{0, 1, 3, 1, 2, 3}}},
    {"flat quads following a first-vertex convention end them on the first", GL_QUADS, 0, 4, &flatFirstVertex,
     {{1, 2, 0, 2, 3, 0}}},
    {"the extension's provoking vertex call counts too", GL_QUADS, 0, 4,
     [](DispatchTableGL& f, Emu::Quads& q) {
       q.quadsFollowConvention = true;
       f.call<Slot::glShadeModel>()(GL_FLAT);
       f.call<Slot::glProvokingVertexEXT>()(GL_FIRST_VERTEX_CONVENTION);
     },
     {{1, 2, 0, 2, 3, 0}}},
    {"without the convention a first-vertex setting changes nothing", GL_QUADS, 0, 4,
     [](DispatchTableGL& f, Emu::Quads&) {
       // quadsFollowConvention stays false here, so the triangles still end on the last vertex, as
       // in the plain flat case.
       f.call<Slot::glShadeModel>()(GL_FLAT);
       f.call<Slot::glProvokingVertex>()(GL_FIRST_VERTEX_CONVENTION);
     },
     {{0, 1, 3, 1, 2, 3}}},
    {"a quad strip", GL_QUAD_STRIP, 0, 6, nullptr, {{1, 3, 0, 2, 0, 3, 3, 5, 2, 4, 2, 5}}},
    {"an odd vertex at the end of a strip is left out", GL_QUAD_STRIP, 2, 5, nullptr, {{3, 5, 2, 4, 2, 5}}},
    {"a flat strip", GL_QUAD_STRIP, 0, 4, &flat, {{0, 1, 3, 2, 0, 3}}},
    {"a flat strip from the first vertex", GL_QUAD_STRIP, 0, 4, &flatFirstVertex, {{1, 3, 0, 3, 2, 0}}},
    {"quads as lines: each outline a loop in vertex order", GL_QUADS, 0, 8, &lines,
     {{0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 5, 6, 6, 7, 7, 4}}},
    {"flat shading from the first vertex draws the same outline", GL_QUADS, 0, 4, &linesFirstVertex,
     {{0, 1, 1, 2, 2, 3, 3, 0}}},
    {"a strip as lines: each quad's outline, the shared edge once from each side", GL_QUAD_STRIP, 0, 6, &lines,
     {{0, 1, 1, 3, 3, 2, 2, 0, 2, 3, 3, 5, 5, 4, 4, 2}}},
    {"a flat strip as lines from the first vertex", GL_QUAD_STRIP, 1, 4, &linesFirstVertex,
     {{1, 2, 2, 4, 4, 3, 3, 1}}},
};

// The base is already a fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second ::testing::Test.
class QuadsIndices : public QuadsEmulator, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(QuadsIndices, AreTheTablesOnes) {
  const IndexCase& c = GetParam();
  // The state is set through the front, since the emulator has to see the shading, convention and
  // polygon-mode calls to choose a split.
  if (c.state) c.state(front(), quads());
  draw(c.mode, c.first, c.count);
  // The whole nested list is compared, so an extra or missing batch fails as well as a wrong
  // index.
  EXPECT_EQ(driven().drawn, c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Splits, QuadsIndices, ::testing::ValuesIn(kIndexCases));

// Batches hold at most 1024 quads; a strip batch begins at the last edge of
// the one before it.
TEST_F(QuadsEmulator, LongDrawsGoInBatchesOf1024Quads) {
  // 4100 vertices are 1025 quads, one more than a batch holds. The first batch has 1024 * 6 = 6144
  // indices; its last quad starts at 4092 and so ends on index 4094. The second starts at 4096.
  draw(GL_QUADS, 0, 4100);
  ASSERT_EQ(driven().drawn.size(), 2u);
  EXPECT_EQ(driven().drawn[0].size(), 6144u);
  EXPECT_EQ(driven().drawn[0].back(), 4094u);
  EXPECT_EQ(driven().drawn[1], (std::vector<GLuint>{4096, 4097, 4098, 4099, 4096, 4098}));
  // The query and the two binds surround the whole draw; an upload and a draw repeat for each
  // batch.
  EXPECT_EQ(TestSupport::withoutArguments(callLog()),
            (std::vector<std::string>{"glGetIntegerv", "glBindBuffer", "glBufferData", "glDrawElements", "glBufferData",
                                      "glDrawElements", "glBindBuffer"}));

  driven().drawn.clear();
  // 2052 vertices give (2052 - 2) / 2 = 1025 quads. The second batch starts at 2048, so the edge
  // 2048 2049 is used by both batches; starting at 2050 would lose a quad.
  draw(GL_QUAD_STRIP, 0, 2052);
  ASSERT_EQ(driven().drawn.size(), 2u);
  EXPECT_EQ(driven().drawn[0].size(), 6144u);
  EXPECT_EQ(driven().drawn[1], (std::vector<GLuint>{2049, 2051, 2048, 2050, 2048, 2051}));

  driven().drawn.clear();
  // 2050 vertices are exactly 1024 quads. The edge 2048 2049 still begins a second batch, whose
  // draw has no indices.
  draw(GL_QUAD_STRIP, 0, 2050);
  ASSERT_EQ(driven().drawn.size(), 2u);
  EXPECT_EQ(driven().drawn[0].size(), 6144u);
  EXPECT_TRUE(driven().drawn[1].empty());
}

// Strips and lines take their indices from client memory, which the driver
// reads as such only while no element buffer is bound: the application's
// one is unbound for the draw and bound again after it.
TEST_F(QuadsEmulator, ClientIndicesAreNeverReadFromTheApplicationsElementBuffer) {
  front().call<Slot::glBindBuffer>()(GL_ELEMENT_ARRAY_BUFFER, 9);
  callLog().clear();
  draw(GL_QUAD_STRIP, 0, 4);
  // Without the bind to 0 the driver would take the client pointer as an offset into buffer 9.
  // Nothing is uploaded on this path.
  EXPECT_EQ(callLog(), (std::vector<std::string>{kElementQuery, bindElements(0),
                                                 drawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, false),
                                                 bindElements(9)}));
  EXPECT_EQ(driven().drawn, (std::vector<std::vector<GLuint>>{{1, 3, 0, 2, 0, 3}}));

  callLog().clear();
  front().call<Slot::glPolygonMode>()(GL_FRONT_AND_BACK, GL_LINE);
  callLog().clear();
  draw(GL_QUADS, 0, 4);
  // One outline is four segments, so eight indices, sent as GL_LINES from client memory.
  EXPECT_EQ(callLog(), (std::vector<std::string>{kElementQuery, bindElements(0),
                                                 drawElements(GL_LINES, 8, GL_UNSIGNED_INT, false), bindElements(9)}));

  // GL_QUADS upload into the own buffer and put the application's back.
  front().call<Slot::glPolygonMode>()(GL_FRONT_AND_BACK, GL_FILL);
  callLog().clear();
  draw(GL_QUADS, 0, 4);
  EXPECT_EQ(callLog().front(), kElementQuery);
  EXPECT_EQ(callLog().back(), bindElements(9));
}

// The element-array binding belongs to the bound vertex array object: a
// draw puts back the binding the layers below report at the draw, not the
// application's last glBindBuffer, which binding another object replaces.
TEST_F(QuadsEmulator, TheRestoredElementBufferIsTheOneBoundAtTheDraw) {
  front().call<Slot::glBindBuffer>()(GL_ELEMENT_ARRAY_BUFFER, 9);
  // Written past the front, whose last glBindBuffer named 9. An emulator that remembered that call
  // would bind 9 at the end and fail here.
  driven().elementBuffer = 5;  // as binding a vertex array object that holds buffer 5 does
  callLog().clear();
  draw(GL_QUADS, 0, 4);
  EXPECT_EQ(callLog(), (std::vector<std::string>{kElementQuery, bindElements(kOwnBuffer), upload(24),
                                                 drawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, true),
                                                 bindElements(5)}));
  callLog().clear();
  draw(GL_QUAD_STRIP, 0, 4);
  // The strip unbinds instead of uploading, yet has to restore from the same query.
  EXPECT_EQ(callLog().back(), bindElements(5));
  EXPECT_EQ(driven().elementBuffer, 5u);
}

TEST_F(QuadsEmulator, LinesOnBothFacesLeaveThePolygonModeAlone) {
  front().call<Slot::glPolygonMode>()(GL_FRONT_AND_BACK, GL_LINE);
  callLog().clear();
  draw(GL_QUADS, 0, 4);
  // Nothing was bound, so there is nothing to unbind or restore, and both faces already have the
  // line mode. That leaves the query and the draw.
  EXPECT_EQ(TestSupport::withoutArguments(callLog()),
            (std::vector<std::string>{"glGetIntegerv", "glDrawElements"}));
}

struct ModeCase {
  const char* title;
  void (*state)(DispatchTableGL& f);
  // Seven vertices hold one whole quad and three left over, so the expected calls also show that
  // the count is cut to 4.
  std::vector<std::string> calls;  // the driver calls of glDrawArrays(GL_QUADS, 0, 7), queries left out
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.title; }

// Faces that are not culled decide what is drawn: fill wins over lines and lines over points. If
// the two faces differ, the winning mode is set for both before the draw and the losing face gets
// its own back afterwards. With the front at lines and the back filled, that is FRONT_AND_BACK to
// fill, the triangles, then FRONT to lines. Equal faces need no mode call.
const ModeCase kModeCases[] = {
    {"either face filled fills, and the other face's mode is put back",
     [](DispatchTableGL& f) { f.call<Slot::glPolygonMode>()(GL_FRONT, GL_LINE); },
     {polygonMode(GL_FRONT_AND_BACK, GL_FILL), bindElements(kOwnBuffer), upload(24),
      drawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, true), bindElements(0), polygonMode(GL_FRONT, GL_LINE)}},
    {"culled back faces: their line mode does not count",
     [](DispatchTableGL& f) {
       // The culled face is GL_BACK by default, so the filled front decides alone. The faces'
       // modes still differ, which is why the mode calls remain.
       f.call<Slot::glEnable>()(GL_CULL_FACE);
       f.call<Slot::glPolygonMode>()(GL_BACK, GL_LINE);
     },
     {polygonMode(GL_FRONT_AND_BACK, GL_FILL), bindElements(kOwnBuffer), upload(24),
      drawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, true), bindElements(0), polygonMode(GL_BACK, GL_LINE)}},
    {"culled front faces: the back faces' line mode draws lines",
     [](DispatchTableGL& f) {
       // With the front culled, its fill mode no longer wins and the back's lines are drawn; the
       // front then gets its fill back.
       f.call<Slot::glEnable>()(GL_CULL_FACE);
       f.call<Slot::glCullFace>()(GL_FRONT);
       f.call<Slot::glPolygonMode>()(GL_BACK, GL_LINE);
     },
     {polygonMode(GL_FRONT_AND_BACK, GL_LINE), drawElements(GL_LINES, 8, GL_UNSIGNED_INT, false),
      polygonMode(GL_FRONT, GL_FILL)}},
    {"culling off again", [](DispatchTableGL& f) {
       f.call<Slot::glEnable>()(GL_CULL_FACE);
       f.call<Slot::glCullFace>()(GL_FRONT_AND_BACK);
       // The face chosen by glCullFace counts only while culling is enabled, so both faces are
       // considered again.
       f.call<Slot::glDisable>()(GL_CULL_FACE);
     },
     {bindElements(kOwnBuffer), upload(24), drawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, true), bindElements(0)}},
    {"both faces culled draw nothing", [](DispatchTableGL& f) {
       f.call<Slot::glEnable>()(GL_CULL_FACE);
       f.call<Slot::glCullFace>()(GL_FRONT_AND_BACK);
     },
     {}},
    {"points draw the whole quads as points",
     [](DispatchTableGL& f) { f.call<Slot::glPolygonMode>()(GL_FRONT_AND_BACK, GL_POINT); },
     {callText("glDrawArrays", GL_POINTS, 0, 4)}},
    {"lines come before points", [](DispatchTableGL& f) {
       f.call<Slot::glPolygonMode>()(GL_FRONT, GL_POINT);
       f.call<Slot::glPolygonMode>()(GL_BACK, GL_LINE);
     },
     {polygonMode(GL_FRONT_AND_BACK, GL_LINE), drawElements(GL_LINES, 8, GL_UNSIGNED_INT, false),
      polygonMode(GL_FRONT, GL_POINT)}},
    {"a mode GL refuses changes nothing: the quads fill",
     [](DispatchTableGL& f) { f.call<Slot::glPolygonMode>()(GL_FRONT_AND_BACK, GL_LINE_LOOP); },
     {bindElements(kOwnBuffer), upload(24), drawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, true), bindElements(0)}},
    {"faces and values that are none are ignored", [](DispatchTableGL& f) {
       f.call<Slot::glPolygonMode>()(GL_LEFT, GL_LINE);
       f.call<Slot::glCullFace>()(GL_LEFT);
       // Culling is on, but the cull face is still GL_BACK because GL_LEFT was ignored, so the
       // front faces remain and fill.
       f.call<Slot::glEnable>()(GL_CULL_FACE);
       f.call<Slot::glShadeModel>()(GL_LINE);
       f.call<Slot::glFrontFace>()(GL_FRONT);
     },
     {bindElements(kOwnBuffer), upload(24), drawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, true), bindElements(0)}},
};

class QuadsModes : public QuadsEmulator, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(QuadsModes, DecideWhatIsDrawn) {
  GetParam().state(front());
  // The state's own calls reach the driver too and would otherwise stand at the head of the log.
  callLog().clear();
  draw(GL_QUADS, 0, 7);
  std::vector<std::string> calls;
  for (const std::string& call : callLog())
    if (call != kElementQuery) calls.push_back(call);
  EXPECT_EQ(calls, GetParam().calls);
  // The emulators above ask the mode through the chain.
  GLint asked = 0;
  // Get has to return true to show that it answered; the value must agree with drawnMode() in the
  // state this case set.
  EXPECT_TRUE(quads().Get(GL_QUADS_DRAWN_MODE_ZORVEL, &asked));
  EXPECT_EQ(GLenum(asked), quads().drawnMode());
}

INSTANTIATE_TEST_SUITE_P(PolygonModes, QuadsModes, ::testing::ValuesIn(kModeCases));

// The same fixture on a driver without 32-bit indices, where vertices are addressed up to 65535.
class QuadsShortIndices : public QuadsEmulator {
 protected:
  void SetUp() override {
    // Has to come first: it installs the capturing functions that the second creation calls.
    QuadsEmulator::SetUp();
    describe(Driver::es2);  // no GL_OES_element_index_uint
    // The index width was fixed when the first emulator was made, so the new description needs a
    // new emulator.
    Emu::createQuads(*ctx);
    forget();
  }
};

TEST_F(QuadsShortIndices, DrawWithSixteenBitIndices) {
  // Six indices of two bytes make the upload 12 bytes instead of 24; the triangles are the same.
  draw(GL_QUADS, 0, 4);
  EXPECT_EQ(callLog(), (std::vector<std::string>{kElementQuery, bindElements(kOwnBuffer), upload(12),
                                                 drawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, true),
                                                 bindElements(0)}));
  EXPECT_EQ(driven().drawn, (std::vector<std::vector<GLuint>>{{0, 1, 2, 3, 0, 2}}));

  driven().drawn.clear();
  // The last vertex is 65530 + 5 = 65535, the largest a 16-bit index can name, so the draw is
  // complete and gives no warning.
  draw(GL_QUAD_STRIP, 65530, 6);
  EXPECT_EQ(driven().drawn, (std::vector<std::vector<GLuint>>{{65531, 65533, 65530, 65532, 65530, 65533,
                                                                65533, 65535, 65532, 65534, 65532, 65535}}));
  EXPECT_TRUE(caught().warnings.empty());
}

TEST_F(QuadsShortIndices, SkipTheBatchesTheyCannotAddressWithAWarning) {
  draw(GL_QUADS, 61436, 4104);  // batches from 61436 (1024 quads, up to 65531) and 65532 (2 quads)
  ASSERT_EQ(driven().drawn.size(), 1u);
  // The first batch ends with the quad from 65528, whose last index is 65530. The second reaches
  // vertex 65539 and is left out whole, even though its first quad, 65532 to 65535, would fit.
  EXPECT_EQ(driven().drawn[0].back(), 65530u);
  EXPECT_EQ(caught().warnings,
            std::vector<std::string>{
                "Zorvel does not support quads beyond vertex 65535 without GL_OES_element_index_uint - skipping."});
}

// The vertex-array emulator keeps the element buffer per object: a quads
// draw after another object was bound puts back that object's binding, not
// the one an earlier object had.
TEST_F(QuadsEmulator, RebindsTheElementBufferOfTheBoundVertexArrayObject) {
  describe(Driver::es2, [](ContextInfo& i) { i.gl_oes_element_index_uint = true; });
  Emu::createVao(*ctx);
  Emu::createQuads(*ctx);
  GLuint names[2] = {};
  front().call<Slot::glGenVertexArrays>()(2, names);
  // The first object is given buffer 9; the second is bound afterwards and has no element buffer,
  // so a draw with it must end on binding 0.
  front().call<Slot::glBindVertexArray>()(names[0]);
  front().call<Slot::glBindBuffer>()(GL_ELEMENT_ARRAY_BUFFER, 9);
  front().call<Slot::glBindVertexArray>()(names[1]);
  forget();

  draw(GL_QUADS, 0, 4);
  EXPECT_EQ(callLog().back(), bindElements(0));
  // Starts at -1 so that a query left unanswered cannot pass for a binding of 0.
  GLint bound = -1;
  front().call<Slot::glGetIntegerv>()(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
  EXPECT_EQ(bound, 0);
  front().call<Slot::glBindVertexArray>()(names[0]);
  // The first object must still hold 9: the draw's own binds belong to the second object and may
  // not reach this one.
  front().call<Slot::glGetIntegerv>()(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
  EXPECT_EQ(bound, 9);
}

// On ES 2.0 the filter drops the polygon-mode calls a mixed-mode draw
// issues; the draw itself is unchanged.
TEST_F(QuadsEmulator, WithTheFilterAnES2DriverNeverSeesAPolygonMode) {
  Emu::createFilt(*ctx);
  // Giving lines to the back face alone makes the modes differ, so the draw sets the polygon mode
  // and puts it back, two calls that are absent from the log below.
  front().call<Slot::glPolygonMode>()(GL_BACK, GL_LINE);
  forget();
  draw(GL_QUADS, 0, 4);
  EXPECT_EQ(TestSupport::withoutArguments(callLog()),
            (std::vector<std::string>{"glGetIntegerv", "glBindBuffer", "glBufferData", "glDrawElements",
                                      "glBindBuffer"}));
  EXPECT_EQ(caught().warnings.size(), 2u);
}

TEST_F(QuadsEmulator, TracesTheDrawItsStateAndEachBatch) {
  // Turns on the traces the expectations below read.
  Logging::enableInternal = true;
  draw(GL_QUADS, 0, 4);
  // The order is fixed: the call as it came in, then the state, then one line for the batch sent.
  // The state lines show the defaults, with fill as the chosen mode.
  EXPECT_EQ(caught().traces, (std::vector<std::string>{
                                 "Zorvel::Emu::Quads::glDrawArrays( GL_QUADS, 0, 4)",
                                 "Zorvel::Emu::Quads: shadeMode     = GL_SMOOTH",
                                 "Zorvel::Emu::Quads: windingMode   = GL_CCW",
                                 "Zorvel::Emu::Quads: provokeMode   = GL_LAST_VERTEX_CONVENTION",
                                 "Zorvel::Emu::Quads: convention    = false",
                                 "Zorvel::Emu::Quads: frontFaceMode = GL_FILL",
                                 "Zorvel::Emu::Quads: backFaceMode  = GL_FILL",
                                 "Zorvel::Emu::Quads: cullingFaces  = false",
                                 "Zorvel::Emu::Quads: cullFace      = GL_BACK",
                                 "Zorvel::Emu::Quads: drawQuads     = true",
                                 "Zorvel::Emu::Quads: drawLines     = false",
                                 "Zorvel::Emu::Quads: drawPoints    = false",
                                 "Zorvel::Emu::Quads::glDrawArrays glDrawElements(GL_TRIANGLES,6,GL_UNSIGNED_INT, [])",
                             }));
  caught().traces.clear();
  draw(GL_TRIANGLES, 0, 3);
  // A primitive that goes on unchanged leaves no trace.
  EXPECT_EQ(caught().traces, std::vector<std::string>{});
  // Two vertices make no quad, so the draw ends after the trace of the call, before the state is
  // written.
  draw(GL_QUAD_STRIP, 0, 2);
  EXPECT_EQ(caught().traces, std::vector<std::string>{"Zorvel::Emu::Quads::glDrawArrays( GL_QUAD_STRIP, 0, 2)"});
}

}  // namespace
}  // namespace Zorvel
