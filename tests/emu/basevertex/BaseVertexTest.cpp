// The base-vertex emulator on a recording driver: the copied indices, the
// re-pointed arrays, and the draws it cannot rebase.
#include <cstdint>
#include <vector>

#include "FeatureSupport.h"
#include "emu/basevertex/basevertex.h"

namespace Zorvel {
namespace {

using TestSupport::callLog;
using TestSupport::callText;
using TestSupport::caught;
using TestSupport::Driver;
using Lines = std::vector<std::string>;

// Runs the base-vertex emulator's draw calls against a fake driver whose two indexed draws log the
// call and copy out the indices they were given. A test writes bindings and arrays into the
// emulator's vertex-array record where it needs them, draws, and compares the return value, the
// log and the captured indices. A true result means the emulator has dealt with the call, a false
// one that the call is still to go on. Indices in client memory are expected as a rebased copy;
// with an element buffer bound, the enabled arrays move by base times stride and move back after
// the draw.
const void* at(std::uintptr_t address) { return reinterpret_cast<const void*>(address); }

// What the driver drew: the index type and the indices it read.
struct Drawn {
  GLenum type;
  std::vector<GLuint> indices;
  // Set by the range draw only; a plain draw leaves both at 0.
  GLuint start = 0, end = 0;
};
// The fake driver's entries are plain functions with no object to write to, so they share this one
// list, which outlives each test.
std::vector<Drawn>& drawn() {
  static std::vector<Drawn> d;
  return d;
}

// Small values are offsets into an element buffer, which the fake has not.
std::vector<GLuint> read(GLsizei count, GLenum type, const void* indices) {
  std::vector<GLuint> v;
  // Null falls under this bound too, so neither null nor an offset such as at(12) is ever
  // dereferenced; the draw is then recorded with no indices.
  if (reinterpret_cast<std::uintptr_t>(indices) < 0x10000) return v;
  for (GLsizei i = 0; i < count; ++i) {
    // Each value is widened to GLuint, so lists of all three types compare alike. An unknown type
    // matches none of the three tests and gives an empty list without a read from memory.
    if (type == GL_UNSIGNED_BYTE) v.push_back(static_cast<const GLubyte*>(indices)[i]);
    if (type == GL_UNSIGNED_SHORT) v.push_back(static_cast<const GLushort*>(indices)[i]);
    if (type == GL_UNSIGNED_INT) v.push_back(static_cast<const GLuint*>(indices)[i]);
  }
  return v;
}

void driverDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
  callLog().push_back(callText("glDrawElements", mode, count, type));
  // The indices are copied out during the call, since the pointer may lead to a temporary list
  // that is gone once the draw returns.
  drawn().push_back({type, read(count, type, indices)});
}
void driverDrawRangeElements(GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type,
                             const void* indices) {
  callLog().push_back(callText("glDrawRangeElements", mode, start, end, count, type));
  drawn().push_back({type, read(count, type, indices), start, end});
}

class BaseVertexEmulator : public TestSupport::FeatureTest {
 protected:
  BaseVertexEmulator() : entered(ctx.get(), Emu::levelBaseVertex) {
    // Draws left over from the test before would spoil the size checks.
    drawn().clear();
    // ES 2.0 takes 32-bit indices only with this extension. It is present by default, so that
    // widening is possible, and the widening test takes it away again.
    describe(Driver::es2, [](ContextInfo& i) { i.gl_oes_element_index_uint = true; });
    ctx->dispatcher.driver.set<Slot::glDrawElements>(&driverDrawElements);
    ctx->dispatcher.driver.set<Slot::glDrawRangeElements>(&driverDrawRangeElements);
  }
  // Tests write their state straight into the emulator's record. This leaves no line in the call
  // log, which the exact comparisons after a setup rely on.
  ClientState::VertexArray& record() { return bv.vertexArray; }
  Emu::BaseVertex bv;
  // Held for the whole test; as the last member it is built after bv and destroyed before it.
  Emu::Enter entered;
};

TEST_F(BaseVertexEmulator, BaseZeroIsThePlainDraw) {
  const GLushort indices[] = {0, 1, 2};
  EXPECT_TRUE(bv.zglDrawElementsBaseVertex(*ctx, GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, indices, 0));
  ASSERT_EQ(drawn().size(), 1u);
  EXPECT_EQ(drawn()[0].indices, (std::vector<GLuint>{0, 1, 2}));
  // The single line also shows that no array was pointed anew.
  EXPECT_EQ(callLog(), (Lines{callText("glDrawElements", GLenum(GL_TRIANGLES), 3, GLenum(GL_UNSIGNED_SHORT))}));
}

TEST_F(BaseVertexEmulator, ClientIndicesAreDrawnFromARebasedCopy) {
  const GLushort indices[] = {0, 1, 2};
  EXPECT_TRUE(bv.zglDrawElementsBaseVertex(*ctx, GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, indices, 10));
  ASSERT_EQ(drawn().size(), 1u);
  EXPECT_EQ(drawn()[0].type, GLenum(GL_UNSIGNED_SHORT));
  EXPECT_EQ(drawn()[0].indices, (std::vector<GLuint>{10, 11, 12}));
  EXPECT_EQ(indices[0], 0) << "the application's indices stay as they were";
  EXPECT_TRUE(bv.zglDrawRangeElementsBaseVertex(*ctx, GL_TRIANGLES, 0, 2, 3, GL_UNSIGNED_SHORT, indices, 10));
  EXPECT_EQ(drawn()[1].indices, (std::vector<GLuint>{10, 11, 12}));
  // 0 + 10 and 2 + 10. A range left at 0 to 2 would not cover the indices 10 to 12 that are drawn.
  EXPECT_EQ(drawn()[1].start, 10u) << "the range moves with its indices";
  EXPECT_EQ(drawn()[1].end, 12u);
}

TEST_F(BaseVertexEmulator, SmallIndicesThatPassTheirTypeAreDrawnAs32BitOnes) {
  // 250 + 10 = 260 is more than the 255 a GLubyte holds, and in a byte it would wrap to 4. One
  // such sum widens the whole list, also the 15 that would have fitted, because a draw has a
  // single index type.
  const GLubyte bytes[] = {250, 5};
  EXPECT_TRUE(bv.zglDrawElementsBaseVertex(*ctx, GL_LINES, 2, GL_UNSIGNED_BYTE, bytes, 10));
  // 240 + 10 = 250 still fits a byte, so this list keeps its type.
  const GLubyte fitting[] = {240, 5};
  EXPECT_TRUE(bv.zglDrawElementsBaseVertex(*ctx, GL_LINES, 2, GL_UNSIGNED_BYTE, fitting, 10));
  ASSERT_EQ(drawn().size(), 2u);
  EXPECT_EQ(drawn()[0].type, GLenum(GL_UNSIGNED_INT));
  EXPECT_EQ(drawn()[0].indices, (std::vector<GLuint>{260, 15})) << "not 4: no vertex is drawn in another's place";
  EXPECT_EQ(drawn()[1].type, GLenum(GL_UNSIGNED_BYTE)) << "widened only when a sum does not fit";
  EXPECT_EQ(drawn()[1].indices, (std::vector<GLuint>{250, 15}));

  describe(Driver::es2);  // without GL_OES_element_index_uint
  callLog().clear();
  // The list that was widened above now has no wider type to go to, so the method has to give up
  // before it calls the driver.
  EXPECT_FALSE(bv.zglDrawElementsBaseVertex(*ctx, GL_LINES, 2, GL_UNSIGNED_BYTE, bytes, 10));
  EXPECT_TRUE(callLog().empty()) << "left to the layers below";
}

TEST_F(BaseVertexEmulator, IndicesThatCannotBeRebasedLetTheCallGoOn) {
  const GLushort indices[] = {0, 1, 2};
  // Only index 0 falls below zero here; 1 and 2 would become 0 and 1. One index that cannot be
  // expressed refuses the whole draw.
  EXPECT_FALSE(bv.zglDrawElementsBaseVertex(*ctx, GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, indices, -1)) << "vertex -1";
  // No element buffer is bound, so null is no offset and there is no list to copy from.
  EXPECT_FALSE(bv.zglDrawElementsBaseVertex(*ctx, GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr, 1));
  record().zglBindVertexArray(4);
  // Base 0 needs no rebasing and is drawn plainly in the first test. Here the bound object alone
  // makes both the single and the multi-draw return false.
  EXPECT_FALSE(bv.zglDrawElementsBaseVertex(*ctx, GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, indices, 0))
      << "a vertex array object of its own";
  const GLsizei counts[] = {3};
  const void* lists[] = {indices};
  const GLint bases[] = {0};
  EXPECT_FALSE(bv.zglMultiDrawElementsBaseVertex(*ctx, GL_TRIANGLES, counts, GL_UNSIGNED_SHORT, lists, 1, bases));
  EXPECT_TRUE(callLog().empty());
}

// An index type no draw takes: every single draw goes on to the driver as
// the plain glDrawElements with the application's arguments, whose error the
// driver reports; the multi-draw, whose counts GL does not read then, is
// refused whole and draws nothing. No array moves, also with an element
// buffer bound.
struct BadTypeCase {
  const char* title;
  // Every form uses mode GL_TRIANGLES, count 3 and base vertex 2, so one expected line serves all
  // the single draws, and a rebase that was tried would change the log.
  bool (*draw)(Emu::BaseVertex& bv, ZorvelContext& ctx, GLenum type, const void* indices);
  bool drawsPlain = true;
};
// GoogleTest finds this by argument-dependent lookup and names a failing case by its title.
void PrintTo(const BadTypeCase& c, std::ostream* os) { *os << c.title; }

const BadTypeCase kBadTypeCases[] = {
    {"elements", [](Emu::BaseVertex& bv, ZorvelContext& c, GLenum type, const void* i) {
       return bv.zglDrawElementsBaseVertex(c, GL_TRIANGLES, 3, type, i, 2);
     }},
    {"range", [](Emu::BaseVertex& bv, ZorvelContext& c, GLenum type, const void* i) {
       return bv.zglDrawRangeElementsBaseVertex(c, GL_TRIANGLES, 0, 2, 3, type, i, 2);
     }},
    {"instanced", [](Emu::BaseVertex& bv, ZorvelContext& c, GLenum type, const void* i) {
       return bv.zglDrawElementsInstancedBaseVertex(c, GL_TRIANGLES, 3, type, i, 4, 2);
     }},
    {"instanced with a base instance", [](Emu::BaseVertex& bv, ZorvelContext& c, GLenum type, const void* i) {
       // The 4 instances and base instance 1 are not expected at the driver: with a bad type this
       // form also comes out as a plain glDrawElements.
       return bv.zglDrawElementsInstancedBaseVertexBaseInstance(c, GL_TRIANGLES, 3, type, i, 4, 2, 1);
     }},
    {"multi", [](Emu::BaseVertex& bv, ZorvelContext& c, GLenum type, const void* i) {
       const GLsizei counts[] = {3};
       const void* lists[] = {i};
       const GLint bases[] = {2};
       return bv.zglMultiDrawElementsBaseVertex(c, GL_TRIANGLES, counts, type, lists, 1, bases);
     },
     false},
};

class BaseVertexBadType : public BaseVertexEmulator, public ::testing::WithParamInterface<BadTypeCase> {};

TEST_P(BaseVertexBadType, GoesOnAsThePlainDrawOrIsRefusedWhole) {
  const GLushort indices[] = {0, 1, 2};
  for (GLenum type : {GLenum(0xBEEF), GLenum(GL_FLOAT)}) {
    // 0 leaves the indices in client memory, 3 makes them an offset into a buffer; these are the
    // two ways a rebase would go.
    for (GLuint elementBuffer : {0u, 3u}) {
      record().zglBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elementBuffer);
      // An enabled array of stride 12. If the base of 2 were applied, it would be pointed 24 bytes
      // further and show up as extra lines in the log.
      record().zglVertexPointer(3, GL_FLOAT, 0, at(16));
      record().zglEnableClientState(GL_VERTEX_ARRAY);
      forget();
      // True also for the refused multi-draw: it has been dealt with, so it must not go on to the
      // layers below.
      EXPECT_TRUE(GetParam().draw(bv, *ctx, type, indices));
      const Lines plain{callText("glDrawElements", GLenum(GL_TRIANGLES), 3, type)};
      EXPECT_EQ(drawn().size(), GetParam().drawsPlain ? 1u : 0u);
      if (GetParam().drawsPlain) {
        EXPECT_EQ(callLog(), plain) << std::hex << type << " with element buffer " << elementBuffer;
      }
      drawn().clear();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, BaseVertexBadType, ::testing::ValuesIn(kBadTypeCases));

TEST_F(BaseVertexEmulator, WithAnElementBufferEachEnabledArrayMovesForTheDrawAndBack) {
  // An array pointer remembers the array buffer bound when it is set: the vertex array gets buffer
  // 7, the colour array and attribute 5 get buffer 8.
  record().zglBindBuffer(GL_ARRAY_BUFFER, 7);
  record().zglVertexPointer(3, GL_FLOAT, 0, at(16));
  record().zglEnableClientState(GL_VERTEX_ARRAY);
  record().zglBindBuffer(GL_ARRAY_BUFFER, 8);
  record().zglColorPointer(4, GL_UNSIGNED_BYTE, 32, at(4));
  record().zglEnableClientState(GL_COLOR_ARRAY);
  record().zglNormalPointer(GL_FLOAT, 0, at(0));  // not enabled
  record().zglVertexAttribPointer(5, 2, GL_SHORT, GL_TRUE, 0, at(100));
  record().zglEnableVertexAttribArray(5);
  // No array uses buffer 9. It is only the application's current binding, which must be back after
  // each pass over the arrays.
  record().zglBindBuffer(GL_ARRAY_BUFFER, 9);
  record().zglBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 3);

  EXPECT_TRUE(bv.zglDrawElementsBaseVertex(*ctx, GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, at(12), 10));
  const std::string bind7 = callText("glBindBuffer", GLenum(GL_ARRAY_BUFFER), 7u);
  const std::string bind8 = callText("glBindBuffer", GLenum(GL_ARRAY_BUFFER), 8u);
  const std::string bind9 = callText("glBindBuffer", GLenum(GL_ARRAY_BUFFER), 9u);
  // The lines of one pass over the arrays, used once for the moved addresses and once for the
  // recorded ones. Attribute 5 shares buffer 8 with the colours, so no second bind is expected
  // before it.
  auto arrays = [&](std::uintptr_t vertex, std::uintptr_t color, std::uintptr_t attribute) {
    return Lines{bind7,
                 callText("glVertexPointer", 3, GLenum(GL_FLOAT), 0, at(vertex)),
                 bind8,
                 callText("glColorPointer", 4, GLenum(GL_UNSIGNED_BYTE), 32, at(color)),
                 callText("glVertexAttribPointer", 5u, 2, GLenum(GL_SHORT), GLboolean(GL_TRUE), 4, at(attribute)),
                 bind9};
  };
  // A recorded stride of 0 counts as the element size: 3 floats are 12 bytes, 2 shorts are 4. The
  // addresses become 16 + 120 = 136, 4 + 320 = 324 and 100 + 40 = 140.
  Lines expected = arrays(16 + 10 * 12, 4 + 10 * 32, 100 + 10 * 4);
  expected.push_back(callText("glDrawElements", GLenum(GL_TRIANGLES), 6, GLenum(GL_UNSIGNED_SHORT)));
  for (const std::string& line : arrays(16, 4, 100)) expected.push_back(line);
  EXPECT_EQ(callLog(), expected) << "ten strides further, then as recorded; the array buffer as before";
  EXPECT_EQ(drawn().size(), 1u);
}

TEST_F(BaseVertexEmulator, AnAttributeKeepsItsRelativeOffsetAndAnInstancedOneStays) {
  // Attribute 1 reads through binding 2, so its address is made of the binding's offset 64, its
  // own relative offset 8 and two strides of 16, which gives 104.
  record().zglBindVertexBuffer(2, 6, 64, 16);
  record().zglVertexAttribFormat(1, 4, GL_FLOAT, GL_FALSE, 8);
  record().zglVertexAttribBinding(1, 2);
  record().zglEnableVertexAttribArray(1);
  record().zglVertexAttribIPointer(3, 1, GL_INT, 4, at(40));
  // With a divisor the attribute advances by instance and not by index, so a base vertex must not
  // shift it: it is issued again at 40.
  record().zglVertexAttribDivisor(3, 1);
  record().zglEnableVertexAttribArray(3);
  record().zglBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 3);
  EXPECT_TRUE(bv.zglDrawElementsBaseVertex(*ctx, GL_POINTS, 1, GL_UNSIGNED_INT, at(0), 2));
  const Lines expected{callText("glBindBuffer", GLenum(GL_ARRAY_BUFFER), 6u),
                       callText("glVertexAttribPointer", 1u, 4, GLenum(GL_FLOAT), GLboolean(GL_FALSE), 16,
                                at(64 + 8 + 2 * 16)),
                       callText("glBindBuffer", GLenum(GL_ARRAY_BUFFER), 0u),
                       callText("glVertexAttribIPointer", 3u, 1, GLenum(GL_INT), 4, at(40))};
  ASSERT_GE(callLog().size(), expected.size());
  // Only the first pass is compared, the one that moves the arrays before the draw; the size check
  // above keeps begin() + 4 inside the log.
  EXPECT_EQ(Lines(callLog().begin(), callLog().begin() + 4), expected);
}

TEST_F(BaseVertexEmulator, AMultiDrawSkipsOnlyTheDrawItCannotRebase) {
  const GLushort first[] = {0, 1}, second[] = {0, 1}, third[] = {4};
  const GLsizei counts[] = {2, 2, 1};
  const void* lists[] = {first, second, third};
  // The sums are {3, 4}, then {-1, 0}, then {4}. The middle draw is left out whole, and the one
  // after it shows that the loop goes on.
  const GLint bases[] = {3, -1, 0};
  EXPECT_TRUE(bv.zglMultiDrawElementsBaseVertex(*ctx, GL_LINES, counts, GL_UNSIGNED_SHORT, lists, 3, bases));
  ASSERT_EQ(drawn().size(), 2u);
  EXPECT_EQ(drawn()[0].indices, (std::vector<GLuint>{3, 4}));
  EXPECT_EQ(drawn()[1].indices, (std::vector<GLuint>{4}));
  // The warning counts draws from 0, so draw 1 is the second of the three.
  EXPECT_EQ(caught().warnings,
            Lines{"glMultiDrawElementsBaseVertex: draw 1 of 3 with GL_UNSIGNED_SHORT indices and base vertex -1 "
                  "cannot be rebased - skipping."});
}

}  // namespace
}  // namespace Zorvel
