// The base-vertex emulator in the chain of an ES 2.0 context: its record of
// the client arrays follows the calls that change them, also those made with
// the ARB names and the deletes, whose re-issue (if any) runs below its level.
#include <cstdint>
#include <vector>

#include "AttribStackSupport.h"
#include "emu/basevertex/basevertex.h"

namespace Zorvel {
namespace {

using TestSupport::Profile;

// Drives GL calls through app() and, after each group, compares the emulator's client-array record
// with the values those calls should leave. Every test gets its own emulator state: SetUp starts
// an ES 2.0 profile before handing *ctx to the emulator, and TearDown gives that state up again.
// record() returns a reference into the context's emulator state, so each expectation reads the
// current values, not a snapshot.
class BaseVertexInTheChain : public TestSupport::AttribStackTest {
 protected:
  void SetUp() override {
    start(Profile::es2);
    Emu::installBaseVertexOperations();
    Emu::createBaseVertex(*ctx);
  }
  void TearDown() override { Emu::destroyBaseVertex(*ctx); }
  const ClientState::VertexArray& record() { return ctx->emuBaseVertex->vertexArray; }
};

TEST_F(BaseVertexInTheChain, TheRecordFollowsTheARBNames) {
  app().call<Slot::glBindBufferARB>()(GL_ELEMENT_ARRAY_BUFFER, 5);
  // This binding has to come before the pointer call, because attribute 2 is expected to keep
  // buffer 6 as its source.
  app().call<Slot::glBindBufferARB>()(GL_ARRAY_BUFFER, 6);
  app().call<Slot::glVertexAttribPointerARB>()(2, 3, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(24));
  app().call<Slot::glEnableVertexAttribArrayARB>()(2);
  app().call<Slot::glEnableVertexAttribArrayARB>()(4);
  app().call<Slot::glDisableVertexAttribArrayARB>()(4);
  EXPECT_EQ(record().elementArrayBufferBinding, 5u);
  EXPECT_EQ(record().arrayBufferBinding, 6u);
  EXPECT_TRUE(record().generic[2].enabled);
  EXPECT_FALSE(record().generic[4].enabled);
  EXPECT_EQ(record().bindings[2].buffer, 6u);
  EXPECT_EQ(record().bindings[2].offset, 24);
  // The pointer call passed stride 0, meaning tightly packed: 3 floats of 4 bytes give 12.
  EXPECT_EQ(record().bindings[2].stride, 12);
}

TEST_F(BaseVertexInTheChain, TheRecordFollowsTheEXTArrayNames) {
  const GLfloat data[16] = {};
  app().call<Slot::glVertexPointerEXT>()(3, GL_FLOAT, 0, 4, data);
  // Each array gets a different address inside data, so a pointer recorded in the wrong slot shows
  // up as a mismatch.
  app().call<Slot::glColorPointerEXT>()(4, GL_UNSIGNED_BYTE, 8, 4, data + 2);
  app().call<Slot::glNormalPointerEXT>()(GL_FLOAT, 0, 4, data + 4);
  app().call<Slot::glTexCoordPointerEXT>()(2, GL_FLOAT, 0, 4, data + 6);
  app().call<Slot::glSecondaryColorPointerEXT>()(3, GL_FLOAT, 0, data + 8);
  app().call<Slot::glFogCoordPointerEXT>()(GL_FLOAT, 0, data + 10);
  // Listed in slot order, not call order: vertex, normal, fog coordinate, colour, secondary colour
  // for named[0] to named[4].
  const std::vector<const void*> expected{data, data + 4, data + 10, data + 2, data + 8};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(record().named[i].pointer, expected[i]) << i;
  EXPECT_EQ(record().named[3].stride, 8);
  EXPECT_EQ(record().named[7].pointer, static_cast<const void*>(data + 6)) << "texture unit 0";
}

TEST_F(BaseVertexInTheChain, DeletedBuffersAndVertexArrayObjectsAreNoLongerBound) {
  const GLuint elements = 5, arrays = 6, object = 3;
  app().call<Slot::glBindBuffer>()(GL_ELEMENT_ARRAY_BUFFER, elements);
  app().call<Slot::glDeleteBuffers>()(1, &elements);
  EXPECT_EQ(record().elementArrayBufferBinding, 0u) << "client indices are rebased, not the arrays";
  app().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, arrays);
  app().call<Slot::glDeleteBuffersARB>()(1, &arrays);
  EXPECT_EQ(record().arrayBufferBinding, 0u);
  // The name is bound without glGenVertexArrays; the record is expected to take it as given.
  app().call<Slot::glBindVertexArray>()(object);
  EXPECT_EQ(record().vertexArrayBinding, object);
  app().call<Slot::glDeleteVertexArrays>()(1, &object);
  EXPECT_EQ(record().vertexArrayBinding, 0u) << "base-vertex draws are drawn again";
}

TEST_F(BaseVertexInTheChain, BoundVertexBuffersAreRecorded) {
  const GLuint buffers[] = {7, 8};
  const GLintptr offsets[] = {32, 64};
  const GLsizei strides[] = {16, 20};
  // The range starts at binding 1, so array element 0 goes to bindings[1] and element 1 (8, 64,
  // 20) to bindings[2].
  app().call<Slot::glBindVertexBuffers>()(1, 2, buffers, offsets, strides);
  EXPECT_EQ(record().bindings[1].buffer, 7u);
  EXPECT_EQ(record().bindings[2].offset, 64);
  EXPECT_EQ(record().bindings[2].stride, 20);
}

}  // namespace
}  // namespace Zorvel
