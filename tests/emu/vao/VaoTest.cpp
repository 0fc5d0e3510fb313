// The vertex-array-object emulator on a recording driver: what binding,
// specifying and deleting objects sends to the driver, the fixed-function
// arrays as generic attributes, and the queries it answers.
#include <algorithm>
#include <functional>
#include <ostream>
#include <utility>

#include "FeatureSupport.h"

namespace Zorvel {
namespace {

using TestSupport::callLog;
using TestSupport::callText;
using TestSupport::caught;
using TestSupport::Driver;

std::string bindBuffer(GLenum target, GLuint name) { return callText("glBindBuffer", target, name); }
std::string enable(GLuint index) { return callText("glEnableVertexAttribArray", index); }
std::string disable(GLuint index) { return callText("glDisableVertexAttribArray", index); }
// The emulator only records the client active texture: the call goes on.
std::string clientUnit(GLenum texture) { return callText("glClientActiveTexture", texture); }
std::string pointer(GLuint index, GLint size, GLenum type, bool normalized, GLsizei stride, const void* p) {
  return callText("glVertexAttribPointer", index, size, type, GLboolean(normalized), stride, p);
}
std::string defaultPointer(GLuint index) { return pointer(index, 4, GL_FLOAT, false, 0, nullptr); }

// What binding object 0 sends to a driver whose state is unknown: no
// element buffer, every attribute disabled with the default pointer, taken
// from no array buffer (bound before the first pointer).
std::vector<std::string> defaultObjectState(GLuint attributes, std::initializer_list<GLuint> disabled = {}) {
  std::vector<std::string> calls = {bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0)};
  for (GLuint j = 0; j < attributes; ++j) {
    bool off = disabled.size() == 0;
    for (GLuint d : disabled) off = off || d == j;
    if (off) calls.push_back(disable(j));
    if (j == 0) calls.push_back(bindBuffer(GL_ARRAY_BUFFER, 0));
    calls.push_back(defaultPointer(j));
  }
  return calls;
}

const void* at(unsigned long address) { return reinterpret_cast<const void*>(address); }

// A bind reaches the driver at the next call that reads its arrays: a draw.
std::string drawn() { return callText("glDrawArrays", GLenum(GL_TRIANGLES), GLint(0), GLsizei(3)); }

class VaoEmulator : public TestSupport::FeatureTest {
 protected:
  void SetUp() override {
    Emu::createVao(*ctx);
    forget();
  }
  Emu::Vao& vao() { return *ctx->emuVao; }
  GLint integer(GLenum pname) {
    GLint value = -1;
    front().call<Slot::glGetIntegerv>()(pname, &value);
    return value;
  }
  void draw() { front().call<Slot::glDrawArrays>()(GL_TRIANGLES, 0, 3); }
  GLuint genOne() {
    GLuint name = 0;
    front().call<Slot::glGenVertexArrays>()(1, &name);
    return name;
  }
  // Another context on the recording driver, an ES 2.0 one with 16
  // attributes, without the emulator yet.
  static std::unique_ptr<ZorvelContext> recordingContext() {
    auto other = std::make_unique<ZorvelContext>();
    TestSupport::fillRecordingLayer(other->dispatcher.driver);
    other->contextInfo = new ContextInfo;
    other->contextInfo->es2 = true;
    other->emuInfo = new EmuInfo;
    other->emuInfo->maxVertexAttribs = 16;
    other->interceptLevel = Emu::topLevel;
    return other;
  }
  // A second context in this context's share group, with its own emulator.
  std::unique_ptr<ZorvelContext> sharingContext() {
    auto other = recordingContext();
    other->shareGroup->remove(other.get());
    other->shareGroup = ctx->shareGroup;
    other->shareGroup.push_back(other.get());
    TestSupport::CurrentContext current(other.get());
    Emu::createVao(*other);
    return other;
  }
};

TEST_F(VaoEmulator, CreationBindsObjectZeroAndAdvertisesVertexArrayObjects) {
  auto fresh = recordingContext();
  TestSupport::CurrentContext current(fresh.get());
  callLog().clear();

  Emu::createVao(*fresh);
  EXPECT_EQ(callLog(), defaultObjectState(16));
  EXPECT_EQ(fresh->interceptLevel, Emu::topLevel);
  EXPECT_EQ(fresh->emuVao->currentName, 0u);
  EXPECT_EQ(fresh->emuVao->attribCount, 16u);
  EXPECT_EQ(fresh->emuVao->texCoordBase, 8);
  EXPECT_EQ(fresh->emuVao->texUnitCount, 8);
  EXPECT_TRUE(fresh->contextInfo->gl_arb_vertex_array_object);
  EXPECT_EQ(fresh->emuInfo->extensionSet.count("GL_ARB_vertex_array_object"), 1u);

  callLog().clear();
  Emu::destroyVao(*fresh);
  EXPECT_EQ(static_cast<Emu::Vao*>(fresh->emuVao), nullptr);
  EXPECT_TRUE(callLog().empty());
}

TEST_F(VaoEmulator, BindingTheBoundObjectAgainIssuesNothing) {
  front().call<Slot::glBindVertexArray>()(0);
  EXPECT_TRUE(callLog().empty());
}

TEST_F(VaoEmulator, EachObjectKeepsItsBuffersAndAttributes) {
  GLuint names[2] = {};
  front().call<Slot::glGenVertexArrays>()(2, names);
  EXPECT_EQ(names[0], 1u);
  EXPECT_EQ(names[1], 2u);
  EXPECT_TRUE(callLog().empty());  // handing out names needs no driver

  front().call<Slot::glBindVertexArray>()(names[0]);
  front().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 7);
  front().call<Slot::glVertexAttribPointer>()(0, 2, GL_FLOAT, GL_FALSE, 8, at(16));
  front().call<Slot::glEnableVertexAttribArray>()(0);
  front().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 0);
  front().call<Slot::glBindBuffer>()(GL_ELEMENT_ARRAY_BUFFER, 9);

  front().call<Slot::glBindVertexArray>()(names[1]);
  static const GLubyte colours[16] = {};
  front().call<Slot::glVertexAttribPointer>()(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, colours);
  front().call<Slot::glEnableVertexAttribArray>()(1);

  // Back to the first: its element buffer and its enables; attribute 0 still
  // holds the first object's pointer into buffer 7, which is not sent again.
  callLog().clear();
  front().call<Slot::glBindVertexArray>()(names[0]);
  draw();
  EXPECT_EQ(callLog(),
            (std::vector<std::string>{bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 9), enable(0), disable(1), drawn()}));
  EXPECT_EQ(integer(GL_ELEMENT_ARRAY_BUFFER_BINDING), 9);
  EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING), GLint(names[0]));

  // And the second: its client-memory colours are still the driver's.
  callLog().clear();
  front().call<Slot::glBindVertexArray>()(names[1]);
  draw();
  EXPECT_EQ(callLog(),
            (std::vector<std::string>{bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0), disable(0), enable(1), drawn()}));
}

// What the driver's attributes hold decides what a bind sends: an attribute
// two objects enable with different arrays gets its pointer again, from its
// own buffer; a disabled array's pointer waits for its enable; and after a
// buffer deletion nothing that names a buffer counts as held.
TEST_F(VaoEmulator, BindingSendsWhatDiffersFromWhatTheDriverHolds) {
  GLuint names[2] = {};
  front().call<Slot::glGenVertexArrays>()(2, names);
  front().call<Slot::glBindVertexArray>()(names[0]);
  front().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 7);
  front().call<Slot::glVertexAttribPointer>()(2, 3, GL_FLOAT, GL_FALSE, 12, at(36));
  front().call<Slot::glEnableVertexAttribArray>()(2);
  front().call<Slot::glVertexAttribPointer>()(5, 1, GL_FLOAT, GL_FALSE, 0, at(8));  // stays disabled
  front().call<Slot::glBindVertexArray>()(names[1]);
  front().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 8);
  front().call<Slot::glVertexAttribPointer>()(2, 4, GL_FLOAT, GL_FALSE, 0, at(0));
  front().call<Slot::glEnableVertexAttribArray>()(2);
  front().call<Slot::glVertexAttribPointer>()(5, 2, GL_FLOAT, GL_FALSE, 0, at(4));
  front().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 0);

  forget();
  front().call<Slot::glBindVertexArray>()(names[0]);
  draw();
  // Each pointer from its own buffer; the context's binding (0) back after.
  EXPECT_EQ(callLog(), (std::vector<std::string>{bindBuffer(GL_ARRAY_BUFFER, 7),
                                                 pointer(2, 3, GL_FLOAT, false, 12, at(36)),
                                                 bindBuffer(GL_ARRAY_BUFFER, 0), drawn()}))
      << "the disabled attribute 5 keeps the second object's pointer for now";
  forget();
  front().call<Slot::glEnableVertexAttribArray>()(5);
  EXPECT_EQ(callLog(), (std::vector<std::string>{bindBuffer(GL_ARRAY_BUFFER, 7), pointer(5, 1, GL_FLOAT, false, 0, at(8)),
                                                 bindBuffer(GL_ARRAY_BUFFER, 0), enable(5)}));

  // The same arrays again: nothing is sent.
  front().call<Slot::glBindVertexArray>()(0);
  draw();
  forget();
  front().call<Slot::glBindVertexArray>()(names[0]);
  draw();
  EXPECT_EQ(callLog(), (std::vector<std::string>{enable(2), enable(5), drawn()}));

  // A deleted buffer is unbound from the driver's attributes: every pointer
  // and binding goes out again, so a new buffer of the same name is read.
  const GLuint unrelated = 30;
  front().call<Slot::glDeleteBuffers>()(1, &unrelated);
  forget();
  front().call<Slot::glBindVertexArray>()(0);
  draw();
  std::vector<std::string> expected = defaultObjectState(16, {2, 5});
  expected.push_back(drawn());
  EXPECT_EQ(callLog(), expected);
}

// Immediate mode binds its own object at glBegin and the application's at
// glEnd: a bind is sent only once the driver's arrays matter, so binding
// back what the driver still holds costs nothing.
TEST_F(VaoEmulator, BindingBackAnObjectNeverSentSendsNothing) {
  const GLuint name = genOne();
  front().call<Slot::glBindVertexArray>()(name);
  front().call<Slot::glBindBuffer>()(GL_ELEMENT_ARRAY_BUFFER, 9);
  front().call<Slot::glEnableVertexAttribArray>()(1);
  draw();
  forget();

  front().call<Slot::glBindVertexArray>()(0);
  EXPECT_EQ(integer(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0) << "the bind is recorded at once";
  GLint enabled = -1;
  front().call<Slot::glGetVertexAttribiv>()(1, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
  EXPECT_EQ(enabled, GL_FALSE);
  front().call<Slot::glBindVertexArray>()(name);
  draw();
  EXPECT_EQ(callLog(), std::vector<std::string>{drawn()});
}

// Binding back the object the driver holds skips the comparison only while
// nothing the driver holds for it has changed: an element buffer bound
// meanwhile, or a buffer deletion, sends what differs again. The
// array-buffer binding is the context's and reaches the driver at once.
TEST_F(VaoEmulator, BindingBackTheHeldObjectSendsWhatChangedMeanwhile) {
  const GLuint name = genOne();
  front().call<Slot::glBindVertexArray>()(name);
  front().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 7);
  front().call<Slot::glVertexAttribPointer>()(2, 3, GL_FLOAT, GL_FALSE, 12, at(36));
  front().call<Slot::glEnableVertexAttribArray>()(2);
  draw();
  auto bindBack = [&] {
    front().call<Slot::glBindVertexArray>()(name);
    forget();
    draw();
    return callLog();
  };

  // A bind and draw after the changes: the driver holds the object as sent.
  front().call<Slot::glBindVertexArray>()(0);
  EXPECT_EQ(bindBack(), std::vector<std::string>{drawn()});

  front().call<Slot::glBindVertexArray>()(0);
  front().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 0);
  EXPECT_EQ(bindBack(), std::vector<std::string>{drawn()}) << "the binding went on to the driver itself";

  // Object 0 is bound but never sent; its element buffer reaches the
  // driver's binding, which the held object then lacks.
  front().call<Slot::glBindVertexArray>()(0);
  front().call<Slot::glBindBuffer>()(GL_ELEMENT_ARRAY_BUFFER, 9);
  EXPECT_EQ(bindBack(), (std::vector<std::string>{bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0), drawn()}));
  front().call<Slot::glBindVertexArray>()(0);
  EXPECT_EQ(bindBack(), std::vector<std::string>{drawn()}) << "nothing changed";

  const GLuint unrelated = 30;
  front().call<Slot::glDeleteBuffers>()(1, &unrelated);
  front().call<Slot::glBindVertexArray>()(0);
  const std::vector<std::string> afterDeletion = bindBack();
  ASSERT_GE(afterDeletion.size(), 17u) << "every pointer goes out again";
  EXPECT_EQ(afterDeletion.back(), drawn());
}

// Every call that reads or writes the driver's arrays or the buffers bound
// to the array and element targets finds the bound object sent before it;
// a buffer call on another target does not send it.
TEST_F(VaoEmulator, ABindIsSentBeforeWhateverReadsTheDriversArrays) {
  static GLubyte bytes[64] = {};
  static const GLint firsts[1] = {0};
  static const GLsizei counts[1] = {3};
  GLint integerOut = 0;
  GLfloat floats[4] = {};
  const std::vector<std::pair<const char*, std::function<void()>>> sending = {
      {"glDrawArrays", [&] { draw(); }},
      {"glDrawElements", [&] { front().call<Slot::glDrawElements>()(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr); }},
      {"glDrawRangeElements",
       [&] { front().call<Slot::glDrawRangeElements>()(GL_TRIANGLES, 0, 2, 3, GL_UNSIGNED_SHORT, nullptr); }},
      {"glDrawElementsBaseVertex",
       [&] { front().call<Slot::glDrawElementsBaseVertex>()(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr, 1); }},
      {"glMultiDrawArrays", [&] { front().call<Slot::glMultiDrawArrays>()(GL_TRIANGLES, firsts, counts, 1); }},
      {"glDrawArraysInstanced", [&] { front().call<Slot::glDrawArraysInstanced>()(GL_TRIANGLES, 0, 3, 2); }},
      {"glBufferData", [&] { front().call<Slot::glBufferData>()(GL_ARRAY_BUFFER, 64, bytes, GL_STATIC_DRAW); }},
      {"glBufferDataARB",
       [&] { front().call<Slot::glBufferDataARB>()(GL_ELEMENT_ARRAY_BUFFER, 64, bytes, GL_STATIC_DRAW); }},
      {"glBufferSubData", [&] { front().call<Slot::glBufferSubData>()(GL_ELEMENT_ARRAY_BUFFER, 0, 8, bytes); }},
      {"glMapBuffer", [&] { front().call<Slot::glMapBuffer>()(GL_ELEMENT_ARRAY_BUFFER, GL_WRITE_ONLY); }},
      {"glMapBufferRange",
       [&] { front().call<Slot::glMapBufferRange>()(GL_ARRAY_BUFFER, 0, 8, GL_MAP_WRITE_BIT); }},
      {"glUnmapBuffer", [&] { front().call<Slot::glUnmapBuffer>()(GL_ARRAY_BUFFER); }},
      {"glGetBufferParameteriv",
       [&] { front().call<Slot::glGetBufferParameteriv>()(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &integerOut); }},
      {"glCopyBufferSubData",
       [&] { front().call<Slot::glCopyBufferSubData>()(GL_COPY_READ_BUFFER, GL_ARRAY_BUFFER, 0, 0, 8); }},
      {"glGetVertexAttribfv",
       [&] { front().call<Slot::glGetVertexAttribfv>()(1, GL_CURRENT_VERTEX_ATTRIB, floats); }},
  };
  const GLuint name = genOne();
  front().call<Slot::glBindVertexArray>()(name);
  front().call<Slot::glBindBuffer>()(GL_ELEMENT_ARRAY_BUFFER, 9);
  draw();
  for (const auto& [what, call] : sending) {
    SCOPED_TRACE(what);
    front().call<Slot::glBindVertexArray>()(name == vao().currentName ? 0 : name);
    forget();
    call();
    ASSERT_GE(callLog().size(), 2u);
    EXPECT_EQ(callLog().front(), bindBuffer(GL_ELEMENT_ARRAY_BUFFER, vao().current().elementBuffer));
    EXPECT_EQ(callLog().back().rfind(what, 0), 0u) << callLog().back();
  }

  front().call<Slot::glBindVertexArray>()(name == vao().currentName ? 0 : name);
  forget();
  front().call<Slot::glBufferData>()(GL_PIXEL_UNPACK_BUFFER, 64, bytes, GL_STATIC_DRAW);
  EXPECT_EQ(callLog().size(), 1u) << "a pixel buffer does not depend on the bound object";
}

// GL makes no object at a bind: a name never generated, or deleted, is
// refused, and the binding and the names to come stay as they were.
TEST_F(VaoEmulator, ABindOfANameNeverGeneratedOrDeletedIsRefusedAndMakesNoObject) {
  Emu::leaveError(ctx.get(), GL_INVALID_OPERATION);
  const std::vector<std::string> refusal = callLog();
  ASSERT_EQ(refusal.size(), 1u);
  const GLuint bound = genOne();
  front().call<Slot::glBindVertexArray>()(bound);
  const GLuint deleted = genOne();
  front().call<Slot::glDeleteVertexArrays>()(1, &deleted);
  for (GLuint name : {GLuint(40), deleted}) {
    callLog().clear();
    front().call<Slot::glBindVertexArray>()(name);
    EXPECT_EQ(callLog(), refusal) << name;
    EXPECT_EQ(front().call<Slot::glIsVertexArray>()(name), GL_FALSE) << name;
    EXPECT_EQ(GLuint(integer(GL_VERTEX_ARRAY_BINDING)), bound) << name;
  }
  EXPECT_EQ(genOne(), deleted + 1);
}

// Client vertex data is drawn from where the application keeps it: the
// driver gets the application's pointer while no array buffer is bound, as
// ES 2.0 allows, and no buffer is made for it.
TEST_F(VaoEmulator, ClientMemoryAttributesHandTheApplicationsPointerToTheDriver) {
  static const GLfloat positions[8] = {};
  front().call<Slot::glVertexAttribPointer>()(3, 2, GL_FLOAT, GL_FALSE, 0, positions);
  EXPECT_EQ(callLog(), std::vector<std::string>{pointer(3, 2, GL_FLOAT, false, 0, positions)});

  void* read = nullptr;
  front().call<Slot::glGetVertexAttribPointerv>()(3, GL_VERTEX_ATTRIB_ARRAY_POINTER, &read);
  EXPECT_EQ(read, positions);
  GLint buffer = -1;
  front().call<Slot::glGetVertexAttribiv>()(3, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
  EXPECT_EQ(buffer, 0);

  // Without a buffer a null pointer specifies nothing.
  callLog().clear();
  front().call<Slot::glVertexAttribPointer>()(3, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
  EXPECT_TRUE(callLog().empty());
  front().call<Slot::glGetVertexAttribiv>()(3, GL_VERTEX_ATTRIB_ARRAY_SIZE, &buffer);
  EXPECT_EQ(buffer, 2);
}

struct PointerCase {
  const char* title;
  GLuint index;
  GLint size;
  GLenum type;
  GLboolean normalized;
  GLsizei stride;
  bool taken;
  bool refusedByES2 = false;  // recorded, but kept from the ES 2.0 driver
  GLenum error = GL_NO_ERROR;  // what GL refuses it with
};

void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.title; }

const PointerCase kPointerCases[] = {
    {"four floats", 0, 4, GL_FLOAT, GL_FALSE, 16, true},
    {"the last attribute", 15, 1, GL_SHORT, GL_FALSE, 0, true},
    {"an attribute past the sixteen", 16, 4, GL_FLOAT, GL_FALSE, 0, false, false, GL_INVALID_VALUE},
    {"five components", 0, 5, GL_FLOAT, GL_FALSE, 0, false, false, GL_INVALID_VALUE},
    {"no component", 0, 0, GL_FLOAT, GL_FALSE, 0, false, false, GL_INVALID_VALUE},
    {"BGRA bytes, normalized", 1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 0, true, true},
    {"BGRA bytes not normalized", 1, GL_BGRA, GL_UNSIGNED_BYTE, GL_FALSE, 0, false, false, GL_INVALID_OPERATION},
    {"BGRA floats", 1, GL_BGRA, GL_FLOAT, GL_TRUE, 0, false, false, GL_INVALID_OPERATION},
    {"a packed type with four components", 2, 4, GL_INT_2_10_10_10_REV, GL_TRUE, 0, true, true},
    {"a packed type with three", 2, 3, GL_UNSIGNED_INT_2_10_10_10_REV, GL_TRUE, 0, false, false, GL_INVALID_OPERATION},
    {"a half float", 2, 2, GL_HALF_FLOAT, GL_FALSE, 0, true, true},
    {"integers", 0, 2, GL_INT, GL_FALSE, 8, true, true},
    {"unsigned integers", 0, 3, GL_UNSIGNED_INT, GL_TRUE, 0, true, true},
    {"doubles", 0, 4, GL_DOUBLE, GL_FALSE, 0, true, true},
    {"unsigned shorts", 0, 2, GL_UNSIGNED_SHORT, GL_TRUE, 0, true},
    {"a type that is none", 2, 2, GL_FIXED, GL_FALSE, 0, false, false, GL_INVALID_ENUM},
    {"a negative stride", 2, 2, GL_FLOAT, GL_FALSE, -4, false, false, GL_INVALID_VALUE},
};

class VaoPointer : public VaoEmulator, public ::testing::WithParamInterface<PointerCase> {};

// A pointer GL refuses is neither recorded nor issued: only the driver call
// that leaves GL's error reaches the driver.
TEST_P(VaoPointer, IsTakenOnlyWhenValid) {
  const PointerCase& c = GetParam();
  front().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 3);
  callLog().clear();
  if (c.error) Emu::leaveError(ctx.get(), c.error);
  const std::vector<std::string> refusal = callLog();
  callLog().clear();
  front().call<Slot::glVertexAttribPointer>()(c.index, c.size, c.type, c.normalized, c.stride, at(64));
  if (c.refusedByES2) {
    EXPECT_TRUE(callLog().empty()) << "the attribute was not enabled: " << ::testing::PrintToString(callLog());
    EXPECT_EQ(caught().warnings.size(), 1u);
  } else if (c.taken) {
    EXPECT_EQ(callLog(), std::vector<std::string>{pointer(c.index, c.size, c.type, c.normalized, c.stride, at(64))});
  } else {
    ASSERT_EQ(refusal.size(), 1u);
    EXPECT_EQ(callLog(), refusal);
  }
  GLint buffer = -1;
  front().call<Slot::glGetVertexAttribiv>()(c.index < 16 ? c.index : 0, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
  EXPECT_EQ(buffer, c.taken ? 3 : 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, VaoPointer, ::testing::ValuesIn(kPointerCases));

// An array of a type the ES 2.0 driver refuses would leave the driver's
// attribute with the array it held before (here an offset into a buffer the
// application may have deleted), which the next draw reads: the attribute is
// disabled in the driver instead, with a warning naming the type, for as long
// as the array is of such a type, whatever the application enables.
TEST_F(VaoEmulator, AnArrayOfATypeTheDriverRefusesKeepsItsAttributeDisabled) {
  front().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 3);
  front().call<Slot::glVertexAttribPointer>()(0, 2, GL_FLOAT, GL_FALSE, 8, at(2));
  front().call<Slot::glEnableVertexAttribArray>()(0);
  front().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 0);
  static const GLint positions[8] = {};
  forget();

  front().call<Slot::glVertexPointer>()(2, GL_INT, 8, positions);
  EXPECT_EQ(callLog(), std::vector<std::string>{disable(0)});
  EXPECT_EQ(caught().warnings,
            std::vector<std::string>{"glVertexAttribPointer does not support GL_INT arrays for ES 2.0 - attribute 0 "
                                     "disabled."});
  forget();
  front().call<Slot::glEnableClientState>()(GL_VERTEX_ARRAY);
  front().call<Slot::glEnableVertexAttribArray>()(0);
  EXPECT_EQ(callLog(), (std::vector<std::string>{disable(0), disable(0)}));
  GLint value = -1;
  front().call<Slot::glGetVertexAttribiv>()(0, GL_VERTEX_ATTRIB_ARRAY_TYPE, &value);
  EXPECT_EQ(value, GL_INT) << "the application's array stays recorded";
  front().call<Slot::glGetVertexAttribiv>()(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &value);
  EXPECT_EQ(value, GL_TRUE);

  // Binding the object again keeps it disabled and sends no pointer.
  const GLuint other = genOne();
  front().call<Slot::glBindVertexArray>()(other);
  forget();
  front().call<Slot::glBindVertexArray>()(0);
  EXPECT_TRUE(callLog().empty()) << "attribute 0 stays disabled, with no pointer";

  // A type the driver takes brings the array back, enabled as recorded.
  static const GLfloat floats[8] = {};
  forget();
  front().call<Slot::glVertexPointer>()(2, GL_FLOAT, 8, floats);
  EXPECT_EQ(callLog(), (std::vector<std::string>{pointer(0, 2, GL_FLOAT, false, 8, floats), enable(0)}));
  EXPECT_TRUE(caught().warnings.empty());
}

TEST_F(VaoEmulator, HalfFloatsGoOnUnderTheirES2EnumWhereTheDriverHasThem) {
  describe(Driver::es2, [](ContextInfo& i) { i.gl_oes_vertex_half_float = true; });
  static const GLushort halves[8] = {};
  front().call<Slot::glVertexAttribPointer>()(1, 2, GL_HALF_FLOAT, GL_FALSE, 0, halves);
  EXPECT_EQ(callLog(), std::vector<std::string>{pointer(1, 2, GL_HALF_FLOAT_OES, false, 0, halves)});
  EXPECT_TRUE(caught().warnings.empty());
}

TEST_F(VaoEmulator, ADesktopDriverTakesEveryType) {
  describe(Driver::core);
  static const GLint positions[8] = {};
  front().call<Slot::glVertexAttribPointer>()(0, 2, GL_INT, GL_FALSE, 0, positions);
  EXPECT_EQ(callLog(), std::vector<std::string>{pointer(0, 2, GL_INT, false, 0, positions)});
}

TEST_F(VaoEmulator, TheIntegerFormArrivesNotNormalized) {
  front().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 3);
  callLog().clear();
  front().call<Slot::glVertexAttribIPointer>()(4, 2, GL_SHORT, 8, at(4));
  EXPECT_EQ(callLog(), std::vector<std::string>{pointer(4, 2, GL_SHORT, false, 8, at(4))});
}

// The fixed-function arrays in the 16-attribute layout: position 0, normal
// 2, colour 3, secondary colour 4, fog coordinate 5, texture units from 8.
// Integer normals and colours are normalized, integer positions and texture
// coordinates are not. An array GL refuses reaches no attribute: the call
// goes on to the driver as it came, for its error.
struct FixedArrayCase {
  const char* title;
  void (*call)(DispatchTableGL& f, const void* p);
  std::vector<std::string> (*expected)(const void* p);
};

void PrintTo(const FixedArrayCase& c, std::ostream* os) { *os << c.title; }

const FixedArrayCase kFixedArrays[] = {
    {"short positions are not normalized",
     [](DispatchTableGL& f, const void* p) { f.call<Slot::glVertexPointer>()(3, GL_SHORT, 0, p); },
     [](const void* p) { return std::vector<std::string>{pointer(0, 3, GL_SHORT, false, 0, p)}; }},
    {"the extension's positions", [](DispatchTableGL& f, const void* p) { f.call<Slot::glVertexPointerEXT>()(2, GL_FLOAT, 8, 4, p); },
     [](const void* p) { return std::vector<std::string>{pointer(0, 2, GL_FLOAT, false, 8, p)}; }},
    {"one position component is no position",
     [](DispatchTableGL& f, const void* p) { f.call<Slot::glVertexPointer>()(1, GL_FLOAT, 0, p); },
     [](const void* p) { return std::vector<std::string>{callText("glVertexPointer", 1, GLenum(GL_FLOAT), 0, p)}; }},
    {"byte positions are no positions",
     [](DispatchTableGL& f, const void* p) { f.call<Slot::glVertexPointer>()(2, GL_BYTE, 0, p); },
     [](const void* p) { return std::vector<std::string>{callText("glVertexPointer", 2, GLenum(GL_BYTE), 0, p)}; }},
    {"byte normals are normalized",
     [](DispatchTableGL& f, const void* p) { f.call<Slot::glNormalPointer>()(GL_BYTE, 3, p); },
     [](const void* p) { return std::vector<std::string>{pointer(2, 3, GL_BYTE, true, 3, p)}; }},
    {"unsigned normals are no normals",
     [](DispatchTableGL& f, const void* p) { f.call<Slot::glNormalPointer>()(GL_UNSIGNED_BYTE, 0, p); },
     [](const void* p) { return std::vector<std::string>{callText("glNormalPointer", GLenum(GL_UNSIGNED_BYTE), 0, p)}; }},
    {"byte colours are normalized",
     [](DispatchTableGL& f, const void* p) { f.call<Slot::glColorPointer>()(4, GL_UNSIGNED_BYTE, 0, p); },
     [](const void* p) { return std::vector<std::string>{pointer(3, 4, GL_UNSIGNED_BYTE, true, 0, p)}; }},
    {"two colour components are no colour",
     [](DispatchTableGL& f, const void* p) { f.call<Slot::glColorPointer>()(2, GL_FLOAT, 0, p); },
     [](const void* p) { return std::vector<std::string>{callText("glColorPointer", 2, GLenum(GL_FLOAT), 0, p)}; }},
    {"secondary colours", [](DispatchTableGL& f, const void* p) { f.call<Slot::glSecondaryColorPointer>()(3, GL_SHORT, 0, p); },
     [](const void* p) { return std::vector<std::string>{pointer(4, 3, GL_SHORT, true, 0, p)}; }},
    {"fog coordinates", [](DispatchTableGL& f, const void* p) { f.call<Slot::glFogCoordPointer>()(GL_FLOAT, 4, p); },
     [](const void* p) { return std::vector<std::string>{pointer(5, 1, GL_FLOAT, false, 4, p)}; }},
    {"integer fog coordinates are none",
     [](DispatchTableGL& f, const void* p) { f.call<Slot::glFogCoordPointer>()(GL_INT, 4, p); },
     [](const void* p) { return std::vector<std::string>{callText("glFogCoordPointer", GLenum(GL_INT), 4, p)}; }},
    {"integer texture coordinates of the client active unit are not normalized",
     [](DispatchTableGL& f, const void* p) {
       f.call<Slot::glClientActiveTexture>()(GL_TEXTURE1);
       f.call<Slot::glTexCoordPointer>()(2, GL_SHORT, 0, p);
     },
     [](const void* p) {
       return std::vector<std::string>{clientUnit(GL_TEXTURE1), pointer(9, 2, GL_SHORT, false, 0, p)};
     }},
    {"a client active texture past the sixteen units is ignored",
     [](DispatchTableGL& f, const void* p) {
       f.call<Slot::glClientActiveTexture>()(GL_TEXTURE16);
       f.call<Slot::glTexCoordPointer>()(4, GL_FLOAT, 0, p);
     },
     [](const void* p) { return std::vector<std::string>{clientUnit(GL_TEXTURE16), pointer(8, 4, GL_FLOAT, false, 0, p)}; }},
    {"a negative stride specifies nothing",
     [](DispatchTableGL& f, const void* p) { f.call<Slot::glColorPointer>()(4, GL_FLOAT, -16, p); },
     [](const void* p) { return std::vector<std::string>{callText("glColorPointer", 4, GLenum(GL_FLOAT), -16, p)}; }},
    {"client states enable the arrays' attributes",
     [](DispatchTableGL& f, const void*) {
       f.call<Slot::glEnableClientState>()(GL_VERTEX_ARRAY);
       f.call<Slot::glEnableClientState>()(GL_COLOR_ARRAY);
       f.call<Slot::glDisableClientState>()(GL_NORMAL_ARRAY);
       f.call<Slot::glClientActiveTextureARB>()(GL_TEXTURE2);
       f.call<Slot::glEnableClientState>()(GL_TEXTURE_COORD_ARRAY);
       f.call<Slot::glEnableClientState>()(GL_INDEX_ARRAY);  // no attribute
     },
     [](const void*) {
       return std::vector<std::string>{enable(0), enable(3), disable(2),
                                       callText("glClientActiveTextureARB", GLenum(GL_TEXTURE2)), enable(10)};
     }},
};

class VaoFixedArray : public VaoEmulator, public ::testing::WithParamInterface<FixedArrayCase> {};

TEST_P(VaoFixedArray, BecomesAGenericAttribute) {
  static const GLshort data[64] = {};
  GetParam().call(front(), data);
  EXPECT_EQ(callLog(), GetParam().expected(data));
  EXPECT_TRUE(caught().warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(Arrays, VaoFixedArray, ::testing::ValuesIn(kFixedArrays));

// The application's calls inside a pair the emulation layer refuses before
// any emulator; these come as the fixed-function emulator's own would, from
// below its level.
TEST_F(VaoEmulator, InsideBeginEndPointersAndClientStatesWaitButAttributeEnablesTakeEffect) {
  static const GLfloat data[4] = {};
  ctx->beginEndOpen = true;
  Emu::Enter belowTheFixedFunction(ctx.get(), Emu::levelIff);
  front().call<Slot::glVertexPointer>()(2, GL_FLOAT, 0, data);
  front().call<Slot::glVertexAttribPointer>()(1, 2, GL_FLOAT, GL_FALSE, 0, data);
  front().call<Slot::glEnableClientState>()(GL_VERTEX_ARRAY);
  front().call<Slot::glClientActiveTexture>()(GL_TEXTURE3);
  front().call<Slot::glInterleavedArrays>()(GL_V2F, 0, data);
  EXPECT_EQ(callLog(), std::vector<std::string>{clientUnit(GL_TEXTURE3)});  // recorded by none, passed on
  callLog().clear();
  front().call<Slot::glEnableVertexAttribArray>()(6);
  EXPECT_EQ(callLog(), std::vector<std::string>{enable(6)});
  ctx->beginEndOpen = false;
  EXPECT_EQ(vao().clientActiveTexture, GLenum(GL_TEXTURE0));
}

TEST_F(VaoEmulator, InterleavedArraysSetEveryArrayOfTheFormat) {
  static const GLfloat data[40] = {};
  front().call<Slot::glInterleavedArrays>()(GL_C4F_N3F_V3F, 0, data);
  const char* base = reinterpret_cast<const char*>(data);
  EXPECT_EQ(callLog(), (std::vector<std::string>{disable(4), disable(5), disable(8), enable(3),
                                                 pointer(3, 4, GL_FLOAT, true, 40, base), enable(2),
                                                 pointer(2, 3, GL_FLOAT, true, 40, base + 16), enable(0),
                                                 pointer(0, 3, GL_FLOAT, false, 40, base + 28)}));

  // Texture coordinates and unsigned-byte colours, at the given stride.
  callLog().clear();
  front().call<Slot::glInterleavedArrays>()(GL_T2F_C4UB_V3F, 32, data);
  EXPECT_EQ(callLog(), (std::vector<std::string>{disable(4), disable(5), enable(8),
                                                 pointer(8, 2, GL_FLOAT, false, 32, base), enable(3),
                                                 pointer(3, 4, GL_UNSIGNED_BYTE, true, 32, base + 8), disable(2),
                                                 enable(0), pointer(0, 3, GL_FLOAT, false, 32, base + 12)}));

  callLog().clear();
  front().call<Slot::glInterleavedArrays>()(GL_T4F_C4F_N3F_V4F + 1, 0, data);
  front().call<Slot::glInterleavedArrays>()(GL_V3F, -4, data);
  EXPECT_EQ(callLog(), (std::vector<std::string>{callText("glInterleavedArrays", GLenum(GL_T4F_C4F_N3F_V4F + 1), 0, base),
                                                 callText("glInterleavedArrays", GLenum(GL_V3F), -4, base)}));
}

TEST_F(VaoEmulator, DeletingTheBoundObjectBindsObjectZero) {
  const GLuint name = genOne();
  front().call<Slot::glBindVertexArray>()(name);
  front().call<Slot::glBindBuffer>()(GL_ELEMENT_ARRAY_BUFFER, 6);
  callLog().clear();

  front().call<Slot::glDeleteVertexArrays>()(1, &name);
  draw();
  EXPECT_EQ(callLog(), (std::vector<std::string>{bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0), drawn()}));
  EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING), 0);
  EXPECT_EQ(front().call<Slot::glIsVertexArray>()(name), GL_FALSE);
  // Binding state now goes to object 0, and the name can be bound afresh.
  front().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 2);
  EXPECT_EQ(integer(GL_ARRAY_BUFFER_BINDING), 2);
  front().call<Slot::glBindVertexArray>()(name);
  EXPECT_EQ(integer(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
}

// GL makes the object at the name's first bind: a name only generated is
// no vertex array object yet.
TEST_F(VaoEmulator, AGeneratedNameIsAVertexArrayOnlyOnceBound) {
  const GLuint name = genOne();
  EXPECT_EQ(front().call<Slot::glIsVertexArray>()(name), GL_FALSE);
  front().call<Slot::glBindVertexArray>()(name);
  EXPECT_EQ(front().call<Slot::glIsVertexArray>()(name), GL_TRUE);
  front().call<Slot::glBindVertexArray>()(0);
  EXPECT_EQ(front().call<Slot::glIsVertexArray>()(name), GL_TRUE) << "and stays one when unbound";
}

TEST_F(VaoEmulator, ObjectZeroIsNoVertexArrayAndCannotBeDeleted) {
  EXPECT_EQ(front().call<Slot::glIsVertexArray>()(0), GL_FALSE);
  front().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 5);
  const GLuint names[] = {0, 77};  // 77 was never handed out
  front().call<Slot::glDeleteVertexArrays>()(2, names);
  EXPECT_EQ(integer(GL_ARRAY_BUFFER_BINDING), 5);
  EXPECT_EQ(vao().objects.count(0), 1u);
  EXPECT_EQ(front().call<Slot::glIsVertexArray>()(1), GL_FALSE);
}

TEST_F(VaoEmulator, PastTheSignedRangeNamesAreSearchedFromOne) {
  const GLuint taken = genOne();  // 1
  vao().highestName = 0x80000000u;
  GLuint names[2] = {};
  front().call<Slot::glGenVertexArrays>()(2, names);
  EXPECT_EQ(taken, 1u);
  EXPECT_EQ(names[0], 2u);
  EXPECT_EQ(names[1], 3u);
}

TEST_F(VaoEmulator, AnswersItsThreeBindingsInEveryTypeAndPassesTheRestOn) {
  front().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 12);
  callLog().clear();
  GLboolean b = 0;
  GLfloat f = 0;
  GLdouble d = 0;
  GLint64 l = 0;
  front().call<Slot::glGetBooleanv>()(GL_ARRAY_BUFFER_BINDING, &b);
  front().call<Slot::glGetFloatv>()(GL_ARRAY_BUFFER_BINDING, &f);
  front().call<Slot::glGetDoublev>()(GL_ARRAY_BUFFER_BINDING, &d);
  front().call<Slot::glGetInteger64v>()(GL_ARRAY_BUFFER_BINDING, &l);
  EXPECT_EQ(b, GL_TRUE);
  EXPECT_EQ(f, 12.0f);
  EXPECT_EQ(d, 12.0);
  EXPECT_EQ(l, 12);
  EXPECT_EQ(integer(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
  EXPECT_TRUE(callLog().empty());
  EXPECT_EQ(integer(GL_VIEWPORT), -1);
  EXPECT_EQ(TestSupport::withoutArguments(callLog()), std::vector<std::string>{"glGetIntegerv"});
}

TEST_F(VaoEmulator, AnswersAttributeStateFromTheBoundObjectAndPassesTheRestOn) {
  front().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 4);
  front().call<Slot::glVertexAttribPointer>()(2, 3, GL_SHORT, GL_TRUE, 6, at(12));
  front().call<Slot::glEnableVertexAttribArray>()(2);
  callLog().clear();
  const std::pair<GLenum, GLint> expected[] = {
      {GL_VERTEX_ATTRIB_ARRAY_ENABLED, 1}, {GL_VERTEX_ATTRIB_ARRAY_SIZE, 3},
      {GL_VERTEX_ATTRIB_ARRAY_STRIDE, 6},  {GL_VERTEX_ATTRIB_ARRAY_TYPE, GL_SHORT},
      {GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, 1}, {GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, 4},
      {GL_VERTEX_ATTRIB_ARRAY_DIVISOR, 0}};
  for (const auto& [pname, value] : expected) {
    GLint i = -1;
    GLfloat f = -1;
    GLdouble d = -1;
    front().call<Slot::glGetVertexAttribiv>()(2, pname, &i);
    front().call<Slot::glGetVertexAttribfvARB>()(2, pname, &f);
    front().call<Slot::glGetVertexAttribdv>()(2, pname, &d);
    EXPECT_EQ(i, value) << pname;
    EXPECT_EQ(f, GLfloat(value)) << pname;
    EXPECT_EQ(d, GLdouble(value)) << pname;
  }
  void* p = nullptr;
  front().call<Slot::glGetVertexAttribPointervARB>()(2, GL_VERTEX_ATTRIB_ARRAY_POINTER, &p);
  EXPECT_EQ(p, at(12));
  EXPECT_TRUE(callLog().empty());

  // The current attribute value and attributes past the sixteen are the driver's.
  GLfloat current[4];
  front().call<Slot::glGetVertexAttribfv>()(2, GL_CURRENT_VERTEX_ATTRIB, current);
  GLint size = 0;
  front().call<Slot::glGetVertexAttribiv>()(16, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
  front().call<Slot::glGetVertexAttribPointerv>()(16, GL_VERTEX_ATTRIB_ARRAY_POINTER, &p);
  EXPECT_EQ(TestSupport::withoutArguments(callLog()),
            (std::vector<std::string>{"glGetVertexAttribfv", "glGetVertexAttribiv", "glGetVertexAttribPointerv"}));
}

// GL shares buffers between the contexts of a share group, never vertex
// array objects: a second context has objects, names and object 0 of its
// own, and counts the uses of the group's buffers with the first.
TEST_F(VaoEmulator, ContextsOfAShareGroupHaveObjectsOfTheirOwn) {
  const GLuint first = genOne();
  front().call<Slot::glBindVertexArray>()(first);  // an object from its first bind on
  static const GLfloat data[4] = {};
  front().call<Slot::glVertexPointer>()(2, GL_FLOAT, 0, data);
  auto other = sharingContext();
  {
    TestSupport::CurrentContext current(other.get());
    Emu::Vao& second = *other->emuVao;
    EXPECT_EQ(other->dispatcher.front()->call<Slot::glIsVertexArray>()(first), GL_FALSE);
    GLuint name = 0;
    other->dispatcher.front()->call<Slot::glGenVertexArrays>()(1, &name);
    EXPECT_EQ(name, first) << "names are the context's own";
    const void* pointer = &data;
    other->dispatcher.front()->call<Slot::glGetVertexAttribPointerv>()(0, GL_VERTEX_ATTRIB_ARRAY_POINTER,
                                                                       const_cast<void**>(&pointer));
    EXPECT_EQ(pointer, nullptr) << "object 0 is the context's own";
    EXPECT_EQ(second.bufferUses, vao().bufferUses);
  }
}

// The buffers the driver was told to delete, as a line each.
std::vector<std::string>& driverDeletions() {
  static std::vector<std::string> names;
  return names;
}
void recordDeletions(ZorvelContext& context) {
  context.dispatcher.driver.set<Slot::glDeleteBuffers>([](GLsizei n, const GLuint* buffers) {
    for (GLsizei i = 0; i < n; ++i) driverDeletions().push_back(callText("glDeleteBuffers", buffers[i]));
  });
  driverDeletions().clear();
}

// A deleted buffer leaves the deleting context's binding and the bound
// object, which then answer 0; an object not bound keeps reading it, and the
// driver deletes it with the last object's use, in whichever context of the
// share group that ends.
TEST_F(VaoEmulator, ADeletedBufferLivesOnForTheObjectsThatReadIt) {
  const GLuint kept = 5, dropped = 6;
  GLuint names[2] = {};
  front().call<Slot::glGenVertexArrays>()(2, names);
  front().call<Slot::glBindVertexArray>()(names[0]);
  front().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, kept);
  front().call<Slot::glVertexAttribPointer>()(2, 3, GL_FLOAT, GL_FALSE, 12, at(0));
  front().call<Slot::glEnableVertexAttribArray>()(2);
  front().call<Slot::glBindVertexArray>()(names[1]);
  front().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, dropped);
  front().call<Slot::glBindBuffer>()(GL_ELEMENT_ARRAY_BUFFER, dropped);
  front().call<Slot::glVertexAttribPointer>()(1, 2, GL_FLOAT, GL_FALSE, 0, at(8));
  recordDeletions(*ctx);
  forget();

  // The bound object's buffers: gone from its bindings and from the driver.
  front().call<Slot::glDeleteBuffers>()(1, &dropped);
  EXPECT_EQ(driverDeletions(), std::vector<std::string>{callText("glDeleteBuffers", dropped)});
  EXPECT_EQ(integer(GL_ARRAY_BUFFER_BINDING), 0);
  EXPECT_EQ(integer(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
  GLint attribute = -1;
  front().call<Slot::glGetVertexAttribiv>()(1, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &attribute);
  EXPECT_EQ(attribute, 0);

  // Another object's buffer: its binding in this context goes, the driver
  // keeps it, and the object draws from it when bound again.
  front().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, kept);
  forget();
  front().call<Slot::glDeleteBuffers>()(1, &kept);
  EXPECT_EQ(callLog(), std::vector<std::string>{bindBuffer(GL_ARRAY_BUFFER, 0)});
  EXPECT_EQ(driverDeletions().size(), 1u);
  EXPECT_EQ(integer(GL_ARRAY_BUFFER_BINDING), 0);
  front().call<Slot::glBindVertexArray>()(names[0]);
  forget();
  draw();
  const std::vector<std::string> calls = callLog();
  EXPECT_NE(std::find(calls.begin(), calls.end(), bindBuffer(GL_ARRAY_BUFFER, kept)), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), pointer(2, 3, GL_FLOAT, false, 12, at(0))), calls.end());

  // Pointed elsewhere, the object lets go of its last use: the driver
  // deletes the buffer now.
  forget();
  front().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 8);
  front().call<Slot::glVertexAttribPointer>()(2, 3, GL_FLOAT, GL_FALSE, 12, at(0));
  EXPECT_EQ(driverDeletions().back(), callText("glDeleteBuffers", kept));
}

TEST_F(VaoEmulator, ABufferAnotherContextsObjectReadsIsDeletedWithThatUse) {
  const GLuint shared = 9;
  auto other = sharingContext();
  DispatchTableGL& second = *other->dispatcher.front();
  {
    TestSupport::CurrentContext current(other.get());
    second.call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, shared);
    second.call<Slot::glVertexAttribPointer>()(3, 4, GL_FLOAT, GL_FALSE, 0, at(0));
    second.call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 0);
  }
  recordDeletions(*ctx);
  recordDeletions(*other);
  front().call<Slot::glDeleteBuffers>()(1, &shared);
  EXPECT_TRUE(driverDeletions().empty()) << "the other context's object still reads it";
  {
    TestSupport::CurrentContext current(other.get());
    second.call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 10);
    second.call<Slot::glVertexAttribPointer>()(3, 4, GL_FLOAT, GL_FALSE, 0, at(0));
  }
  EXPECT_EQ(driverDeletions(), std::vector<std::string>{callText("glDeleteBuffers", shared)});
}

class VaoEightAttributes : public TestSupport::FeatureTest {
 protected:
  void SetUp() override {
    describe(Driver::es2, nullptr, 12);
    forget();
    Emu::createVao(*ctx);
  }
};

// A driver with fewer than 16 attributes gets the 8-attribute layout:
// position 0, colour 1, normal 2, texture units 0 to 2 at 3 to 5, fog 7,
// and no secondary colour.
TEST_F(VaoEightAttributes, MapsTheFixedArraysIntoEightAttributes) {
  EXPECT_EQ(TestSupport::callLog(), defaultObjectState(8));
  EXPECT_EQ(ctx->emuVao->attribCount, 8u);
  forget();

  static const GLfloat data[16] = {};
  front().call<Slot::glColorPointer>()(4, GL_FLOAT, 0, data);
  front().call<Slot::glFogCoordPointer>()(GL_FLOAT, 0, data);
  front().call<Slot::glSecondaryColorPointer>()(3, GL_FLOAT, 0, data);
  front().call<Slot::glVertexAttribPointer>()(8, 4, GL_FLOAT, GL_FALSE, 0, data);
  front().call<Slot::glEnableVertexAttribArray>()(8);
  EXPECT_EQ(TestSupport::callLog(), (std::vector<std::string>{pointer(1, 4, GL_FLOAT, true, 0, data),
                                                             pointer(7, 1, GL_FLOAT, false, 0, data)}));
  EXPECT_TRUE(caught().warnings.empty());
}

TEST_F(VaoEightAttributes, ClampsTheTextureUnitWithAWarning) {
  forget();
  static const GLfloat data[16] = {};
  front().call<Slot::glClientActiveTexture>()(GL_TEXTURE5);
  front().call<Slot::glTexCoordPointer>()(2, GL_FLOAT, 0, data);
  EXPECT_EQ(TestSupport::callLog(),
            (std::vector<std::string>{clientUnit(GL_TEXTURE5), pointer(5, 2, GL_FLOAT, false, 0, data)}));
  EXPECT_EQ(caught().warnings,
            std::vector<std::string>{"Texture unit out of range: 5 >= 3. Clamping to supported maximum."});
}

}  // namespace
}  // namespace Zorvel
