// The GL calls the records issue: `set` and `transition` through a table of
// recorders, so that the exact calls and their order show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "FakeEmulators.h"
#include "info/context_info.h"
#include "state/client.h"
#include "state/records.h"

namespace Zorvel {
namespace {

using namespace State;
using namespace ClientState;
using TestSupport::callLog;
using TestSupport::callText;

// A table whose every slot records its call in the shared call log.
class Recorded : public ::testing::Test {
 protected:
  Recorded() {
    // Clearing has to come first, since it would wipe the enabled flag and the recorders set
    // below. The cast to void* tells the compiler that overwriting the raw bytes is intended.
    std::memset(static_cast<void*>(&table), 0, sizeof table);
    table.enabled = true;
    TestSupport::fillRecordingLayer(table);
    // The log is shared by all tests, so entries of an earlier test must not count in this one.
    callLog().clear();
  }
  // Takes the log and empties it, so each use returns just the calls made since the last one. A
  // test that looks at the same calls twice has to keep the result.
  std::vector<std::string> calls() {
    std::vector<std::string> log = callLog();
    callLog().clear();
    return log;
  }
  // Drops the arguments for tests where only the order of calls matters. It empties the log too,
  // so names() and calls() cannot both see the same calls.
  std::vector<std::string> names() { return TestSupport::withoutArguments(calls()); }
  DispatchTableGL table;
};

// Builds an expected log entry. The argument types are deduced, so callers cast constants to the
// type of the GL parameter, for example GLenum or GLuint.
template <class... A>
std::string line(const char* name, const A&... args) {
  return callText(name, args...);
}

// ---- Transform --------------------------------------------------------------------------

TEST_F(Recorded, TransformIssuesOnlyItsDifferencesInOrder) {
  // Here the object called is the state wanted and the argument is the state in force. VertexArray
  // and PixelStore below take the two the other way round.
  Transform from, to;
  to.transition(table, from);
  EXPECT_TRUE(calls().empty()) << "equal records issue nothing";

  const GLdouble plane[4] = {1, 2, 3, 4};
  to.zglClipPlane(GL_CLIP_PLANE0 + 3, plane);
  to.transition(table, from);
  EXPECT_EQ(names(), std::vector<std::string>{"glClipPlane"});

  // Only the enable is issued although the step before set an equation for plane 3. This shows
  // that a Transform transition leaves `from` as it was; had it taken over that equation, a second
  // call would be needed to undo it.
  Transform enabled;
  enabled.clipPlane[3].enabled = 1;
  enabled.transition(table, from);
  EXPECT_EQ(calls(), std::vector<std::string>{line("glEnable", GLenum(GL_CLIP_PLANE0 + 3))});

  // Each kind of difference is set once, to show the order: a plane's enable, its equation, the
  // matrix mode, normalize and depth clamp.
  Transform all;
  all.clipPlane[1].enabled = 1;
  all.zglClipPlane(GL_CLIP_PLANE1, plane);
  all.zglMatrixMode(GL_TEXTURE);
  all.normalize = 1;
  all.depthClamp = 1;
  all.transition(table, from);
  const std::vector<std::string> log = calls();
  // Stops the test if the count is wrong, since the indexes below would run past the end of the
  // log.
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[0], line("glEnable", GLenum(GL_CLIP_PLANE1)));
  // rfind from position 0 tests how the text begins. Only 17 characters are compared, the 11 of
  // the name and 6 of what follows it, so the text of the equation argument does not matter.
  EXPECT_EQ(log[1].rfind(line("glClipPlane", GLenum(GL_CLIP_PLANE1)).substr(0, 17), 0), 0u);
  EXPECT_EQ(log[2], line("glMatrixMode", GLenum(GL_TEXTURE)));
  EXPECT_EQ(log[3], line("glEnable", GLenum(GL_NORMALIZE)));
  EXPECT_EQ(log[4], line("glEnable", GLenum(GL_DEPTH_CLAMP)));
}

TEST_F(Recorded, TransformReissuesAPlaneHoldingNaNEvenAgainstTheSameNaN) {
  Transform from, to;
  // NaN is not equal to itself, so a comparison by value finds a difference even between identical
  // planes. The result is one repeated call, not a lost one.
  const GLdouble plane[4] = {NAN, 0, 0, 0};
  from.zglClipPlane(GL_CLIP_PLANE2, plane);
  to.zglClipPlane(GL_CLIP_PLANE2, plane);
  to.transition(table, from);
  EXPECT_EQ(names(), std::vector<std::string>{"glClipPlane"});
  // One index lies below the eight planes and one above them. Both calls must be dropped, not
  // written outside the array.
  Transform ignored;
  ignored.zglClipPlane(GL_CLIP_PLANE0 + 8, plane);
  ignored.zglClipPlane(GL_CLIP_PLANE0 - 1, plane);
  ignored.transition(table, from);
  EXPECT_EQ(names(), std::vector<std::string>{"glClipPlane"}) << "only plane 2 differs";
}

// ---- Client vertex arrays ---------------------------------------------------------------

std::vector<std::string> defaultVertexArrayCalls(bool clientArrays) {
  // The arrays belong to object 0, so it is bound before anything else. The whole list has 88
  // calls without client arrays and 157 with them.
  std::vector<std::string> expected{line("glBindVertexArray", GLuint(0))};
  if (clientArrays) {
    // Three calls for each of the 16 texture units, from the highest down. Buffer 0 is bound ahead
    // of the pointer call because that call captures the binding.
    for (int unit = 15; unit >= 0; --unit) {
      expected.push_back(line("glDisableClientStateiEXT", GLenum(GL_TEXTURE_COORD_ARRAY), GLuint(unit)));
      expected.push_back(line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(0)));
      expected.push_back(line("glMultiTexCoordPointerEXT", GLenum(GL_TEXTURE0 + unit), GLint(4), GLenum(GL_FLOAT),
                              GLsizei(0), static_cast<const void*>(nullptr)));
    }
    // The positions follow the numbering of VertexArray::named as other tests use it: 0 is the
    // vertex array, 1 the normals, 3 the colours. Secondary colours have three components;
    // normals, fog coordinates and indexes pass no size, and edge flags neither size nor type.
    const std::vector<std::string> fixed[7] = {
        {line("glDisableClientState", GLenum(GL_VERTEX_ARRAY)), line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(0)),
         line("glVertexPointer", GLint(4), GLenum(GL_FLOAT), GLsizei(0), static_cast<const void*>(nullptr))},
        {line("glDisableClientState", GLenum(GL_NORMAL_ARRAY)), line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(0)),
         line("glNormalPointer", GLenum(GL_FLOAT), GLsizei(0), static_cast<const void*>(nullptr))},
        {line("glDisableClientState", GLenum(GL_FOG_COORD_ARRAY)), line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(0)),
         line("glFogCoordPointer", GLenum(GL_FLOAT), GLsizei(0), static_cast<const void*>(nullptr))},
        {line("glDisableClientState", GLenum(GL_COLOR_ARRAY)), line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(0)),
         line("glColorPointer", GLint(4), GLenum(GL_FLOAT), GLsizei(0), static_cast<const void*>(nullptr))},
        {line("glDisableClientState", GLenum(GL_SECONDARY_COLOR_ARRAY)),
         line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(0)),
         line("glSecondaryColorPointer", GLint(3), GLenum(GL_FLOAT), GLsizei(0), static_cast<const void*>(nullptr))},
        {line("glDisableClientState", GLenum(GL_INDEX_ARRAY)), line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(0)),
         line("glIndexPointer", GLenum(GL_FLOAT), GLsizei(0), static_cast<const void*>(nullptr))},
        {line("glDisableClientState", GLenum(GL_EDGE_FLAG_ARRAY)), line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(0)),
         line("glEdgeFlagPointer", GLsizei(0), static_cast<const void*>(nullptr))},
    };
    // Runs downwards from 6, continuing after unit 0, whose texture coordinates are named[7].
    for (int i = 6; i >= 0; --i) expected.insert(expected.end(), fixed[i].begin(), fixed[i].end());
  }
  // Binding points run upwards, unlike the arrays. Their default stride is 16, the size of four
  // floats.
  for (GLuint i = 0; i < 16; ++i) {
    expected.push_back(line("glBindVertexBuffer", i, GLuint(0), GLintptr(0), GLsizei(16)));
    expected.push_back(line("glVertexBindingDivisor", i, GLuint(0)));
  }
  // The test reads i before lowering it, so the body sees 15 down to 0. An unsigned counter tested
  // with i >= 0 would never stop.
  for (GLuint i = 16; i-- > 0;) {
    expected.push_back(line("glDisableVertexAttribArray", i));
    expected.push_back(line("glVertexAttribFormat", i, GLint(4), GLenum(GL_FLOAT), GLboolean(0), GLuint(0)));
    expected.push_back(line("glVertexAttribBinding", i, i));
  }
  // These come last because the arrays above change the array buffer binding. The final call binds
  // the object the record names, which is again 0 here.
  for (const std::string& tail :
       {line("glBindBuffer", GLenum(GL_ELEMENT_ARRAY_BUFFER), GLuint(0)), line("glClientActiveTexture", GLenum(GL_TEXTURE0)),
        line("glDisable", GLenum(GL_PRIMITIVE_RESTART_FIXED_INDEX)), line("glDisable", GLenum(GL_PRIMITIVE_RESTART)),
        line("glPrimitiveRestartIndex", GLuint(0)), line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(0)),
        line("glBindVertexArray", GLuint(0))})
    expected.push_back(tail);
  return expected;
}

// set compares nothing: the second call issues the full list again although the state is already
// in place. The flag adds or removes just the 69 client array calls.
TEST_F(Recorded, ADefaultVertexArrayIssuesItsWholeStateAndClientArraysOnlyWhenAllowed) {
  VertexArray v;
  v.set(table, false);
  EXPECT_EQ(calls(), defaultVertexArrayCalls(false));
  v.set(table, true);
  EXPECT_EQ(calls(), defaultVertexArrayCalls(true));
}

TEST_F(Recorded, EqualVertexArraysIssueNothingButTheObjectRoundTrip) {
  VertexArray current, target;
  current.transition(table, target, true);
  EXPECT_TRUE(calls().empty());
  // With object 5 bound on both sides, object 0 has to be bound to bring its arrays in line and 5
  // bound again afterwards, even when no array turns out to differ.
  current.zglBindVertexArray(5);
  target.zglBindVertexArray(5);
  current.transition(table, target, true);
  EXPECT_EQ(calls(), (std::vector<std::string>{line("glBindVertexArray", GLuint(0)), line("glBindVertexArray", GLuint(5))}));
}

TEST_F(Recorded, AChangedStrideAloneReissuesOnlyThePointerCall) {
  VertexArray current, target;
  const void* p = reinterpret_cast<const void*>(64);
  // Strides 12 and 0 describe the same layout for three floats, but the stride is compared and
  // issued as it was given. Both arrays have buffer 0, which is already bound, so no bind is
  // needed.
  current.zglVertexPointer(3, GL_FLOAT, 12, p);
  target.zglVertexPointer(3, GL_FLOAT, 0, p);
  current.transition(table, target, true);
  EXPECT_EQ(calls(), std::vector<std::string>{line("glVertexPointer", GLint(3), GLenum(GL_FLOAT), GLsizei(0), p)});
}

// The transition binds each array's buffer for its pointer call; the array
// buffer binding is then put back from what is bound, not from the record.
TEST_F(Recorded, TheArrayBufferBindingIsRestoredAfterTheArraysRebindIt) {
  VertexArray current, target;
  const void* offset = reinterpret_cast<const void*>(16);
  // The target is recorded in the usual order of an application: bind, set the pointer, unbind. It
  // ends with binding 0 while its vertex array holds buffer 5.
  target.zglBindBuffer(GL_ARRAY_BUFFER, 5);
  target.zglVertexPointer(3, GL_FLOAT, 0, offset);
  target.zglBindBuffer(GL_ARRAY_BUFFER, 0);
  current.transition(table, target, true);
  EXPECT_EQ(calls(), (std::vector<std::string>{line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(5)),
                                               line("glVertexPointer", GLint(3), GLenum(GL_FLOAT), GLsizei(0), offset),
                                               line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(0))}));
  // The transition also brings `current` up to date, both the binding and the buffer the array
  // captured, so the next transition starts from the true state.
  EXPECT_EQ(current.arrayBufferBinding, 0u);
  EXPECT_EQ(current.named[0].buffer, 5u);
}

// Without client arrays (an ES 2.0 driver that cannot read them) an array
// that is restored into a buffer is still restored, whatever the current one.
TEST_F(Recorded, ABufferBackedArrayIsRestoredWhenTheCurrentOneIsInClientMemory) {
  VertexArray current, target;
  // The addresses are invented. They are recorded and compared but never read.
  const void* client = reinterpret_cast<const void*>(0x1000);
  const void* offset = reinterpret_cast<const void*>(8);
  current.zglColorPointer(4, GL_FLOAT, 0, client);
  target.zglBindBuffer(GL_ARRAY_BUFFER, 3);
  target.zglColorPointer(4, GL_UNSIGNED_BYTE, 0, offset);
  target.zglBindBuffer(GL_ARRAY_BUFFER, 0);
  // With client arrays not allowed, the target's buffer decides: the array goes into buffer 3, so
  // it is issued although the present one lies in client memory.
  current.transition(table, target, false);
  EXPECT_EQ(calls(), (std::vector<std::string>{line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(3)),
                                               line("glColorPointer", GLint(4), GLenum(GL_UNSIGNED_BYTE), GLsizei(0), offset),
                                               line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(0))}));
  EXPECT_EQ(current.named[3].buffer, 3u);

  // The other way round: a client-memory array is not restored when client
  // arrays are not allowed.
  VertexArray back;
  // This array has buffer 0, so its pointer would be a client address and the whole change is left
  // out.
  back.zglColorPointer(4, GL_FLOAT, 0, client);
  current.transition(table, back, false);
  EXPECT_TRUE(calls().empty());
}

// A pointer call captures the buffer bound at the time: a changed buffer
// alone re-issues it, with that buffer bound.
TEST_F(Recorded, AChangedBufferAloneReissuesThePointerCall) {
  VertexArray current, target;
  const void* offset = reinterpret_cast<const void*>(4);
  // Both normal arrays have the same type, stride and offset and differ only in the buffer bound
  // when they were set, 2 against 6. Both records end with binding 2, so buffer 6 is bound for the
  // pointer call and 2 is put back.
  current.zglBindBuffer(GL_ARRAY_BUFFER, 2);
  current.zglNormalPointer(GL_FLOAT, 0, offset);
  target.zglBindBuffer(GL_ARRAY_BUFFER, 6);
  target.zglNormalPointer(GL_FLOAT, 0, offset);
  target.zglBindBuffer(GL_ARRAY_BUFFER, 2);
  current.transition(table, target, true);
  EXPECT_EQ(calls(), (std::vector<std::string>{line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(6)),
                                               line("glNormalPointer", GLenum(GL_FLOAT), GLsizei(0), offset),
                                               line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(2))}));
}

TEST_F(Recorded, APointerCallWithAStaleBindingBindsTheArraysBufferFirst) {
  VertexArray current, target;
  current.zglBindBuffer(GL_ARRAY_BUFFER, 4);
  current.zglTexCoordPointer(2, GL_FLOAT, 0, reinterpret_cast<const void*>(0));
  current.zglBindBuffer(GL_ARRAY_BUFFER, 7);
  // Copying the record and changing one field leaves the pointer as the only difference. The array
  // holds buffer 4 while 7 is bound, so 4 is bound for the call and 7 again after it.
  target = current;
  target.named[7].pointer = reinterpret_cast<const void*>(32);
  current.transition(table, target, true);
  // The pointer call names its texture unit itself, so the client active texture need not be
  // touched.
  EXPECT_EQ(names(), (std::vector<std::string>{"glBindBuffer", "glMultiTexCoordPointerEXT", "glBindBuffer"}));
}

// A stride other than 0 is returned as given. For 0 the result is components times component size:
// 3 shorts give 6, 4 doubles give 32. GL_BGRA in place of a size stands for four components, so
// with bytes it gives 4. A type that arrays cannot have gives 0.
TEST(VertexArrayRecord, EffectiveStrides) {
  EXPECT_EQ(VertexArray::computeEffectiveStride(0, GL_BGRA, GL_UNSIGNED_BYTE), 4);
  EXPECT_EQ(VertexArray::computeEffectiveStride(0, 3, GL_SHORT), 6);
  EXPECT_EQ(VertexArray::computeEffectiveStride(20, 3, GL_DOUBLE), 20);
  EXPECT_EQ(VertexArray::computeEffectiveStride(0, 4, GL_DOUBLE), 32);
  EXPECT_EQ(VertexArray::computeEffectiveStride(0, 3, GL_BOOL), 0);
  // Sizes GL refuses step by nothing, and overflow nothing.
  EXPECT_EQ(VertexArray::computeEffectiveStride(0, 5, GL_FLOAT), 0);
  EXPECT_EQ(VertexArray::computeEffectiveStride(0, -1, GL_FLOAT), 0);
  // The smallest int times 8 would overflow, so the size must be tested before it is multiplied.
  // It is written as a subtraction because 2147483648 does not fit an int.
  EXPECT_EQ(VertexArray::computeEffectiveStride(0, -2147483647 - 1, GL_DOUBLE), 0);
}

TEST(VertexArrayRecord, ObjectZeroStateRecordsOnlyWhileObjectZeroIsBound) {
  VertexArray v;
  // From here the ordinary array calls concern object 7 and must not reach the record of object 0.
  v.zglBindVertexArray(7);
  v.zglVertexPointer(2, GL_SHORT, 4, reinterpret_cast<const void*>(8));
  v.zglEnableClientState(GL_VERTEX_ARRAY);
  v.zglEnableVertexAttribArray(1);
  v.zglBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 4);
  v.zglBindBuffer(GL_ARRAY_BUFFER, 3);
  // The client active texture, the restart index and the array buffer binding belong to the
  // context and not to a vertex array object, so they are recorded whichever object is bound. The
  // element array buffer belongs to the object and is not.
  v.zglClientActiveTexture(GL_TEXTURE2);
  v.zglPrimitiveRestartIndex(9);
  // These two calls name object 0 themselves, so they are recorded while 7 is bound. The type
  // tells the two pointer calls apart: GL_INT comes from this one, GL_SHORT from the ordinary one
  // that was left out.
  v.zglVertexArrayVertexOffsetEXT(0, 3, 2, GL_INT, 0, 12);
  v.zglEnableVertexArrayEXT(0, GL_NORMAL_ARRAY);
  EXPECT_EQ(v.named[0].size, 2);
  EXPECT_EQ(v.named[0].type, GLenum(GL_INT));
  EXPECT_EQ(v.named[0].enabled, 0);
  EXPECT_EQ(v.named[1].enabled, 1);
  EXPECT_FALSE(v.generic[1].enabled);
  EXPECT_EQ(v.elementArrayBufferBinding, 0u);
  EXPECT_EQ(v.arrayBufferBinding, 3u);
  EXPECT_EQ(v.clientActiveTexture, GLenum(GL_TEXTURE2));
  EXPECT_EQ(v.primitiveRestartIndex, 9u);
}

TEST(VertexArrayRecord, GenericPointersBecomeAFormatABindingAndABindingPoint) {
  VertexArray v;
  v.zglBindBuffer(GL_ARRAY_BUFFER, 9);
  // The call is split up: size and type go to attribute 2, while buffer, offset and stride go to
  // binding point 2. A binding point has no stride that means "packed", so 0 is replaced by the
  // real step, 3 floats or 12 bytes.
  v.zglVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(16));
  EXPECT_EQ(v.generic[2].size, 3);
  EXPECT_EQ(v.generic[2].bindingIndex, 2u);
  EXPECT_FALSE(v.generic[2].isInteger || v.generic[2].isLong);
  EXPECT_EQ(v.bindings[2].buffer, 9u);
  EXPECT_EQ(v.bindings[2].offset, 16);
  EXPECT_EQ(v.bindings[2].stride, 12);
  // Four doubles step by 32 bytes, and the L form marks the attribute as long.
  v.zglVertexAttribLPointer(1, 4, GL_DOUBLE, 0, nullptr);
  EXPECT_EQ(v.bindings[1].stride, 32);
  EXPECT_TRUE(v.generic[1].isLong);

  // There are 16 binding points, so a range of two starting at 15 reaches past the end, and a
  // negative count is no range. Neither may write outside the array.
  v.zglBindVertexBuffers(15, 2, nullptr, nullptr, nullptr);
  v.zglBindVertexBuffers(0, -1, nullptr, nullptr, nullptr);
  EXPECT_EQ(v.bindings[15].buffer, 0u);
  // Buffers are put in first so that the reset shows. A null list of buffers returns each point of
  // the range to its defaults, buffer 0 and stride 16; 14 plus 2 just fits.
  v.bindings[14].buffer = 3;
  v.bindings[15].buffer = 3;
  v.zglBindVertexBuffers(14, 2, nullptr, nullptr, nullptr);
  EXPECT_EQ(v.bindings[14].buffer, 0u);
  EXPECT_EQ(v.bindings[15].stride, 16);

  const GLuint names[1] = {9};
  // Deleting a buffer clears it wherever the record holds it, here the array buffer binding and
  // binding point 2.
  v.zglDeleteBuffers(1, names);
  EXPECT_EQ(v.arrayBufferBinding, 0u);
  EXPECT_EQ(v.bindings[2].buffer, 0u);
}

TEST(VertexArrayRecord, InterleavedArraysSetEveryArrayOfTheFormat) {
  VertexArray v;
  const char* p = reinterpret_cast<const char*>(0x100);
  // One vertex is two texture floats (8 bytes), four colour bytes and three position floats (12
  // bytes). So the colours start at 8, the positions at 12, and the given stride 0 becomes 24 for
  // the array.
  v.zglInterleavedArrays(GL_T2F_C4UB_V3F, 0, p);
  EXPECT_EQ(v.named[7].size, 2);
  EXPECT_EQ(v.named[7].stride, 24);
  EXPECT_EQ(v.named[7].pointer, p);
  EXPECT_EQ(v.named[3].type, GLenum(GL_UNSIGNED_BYTE));
  EXPECT_EQ(v.named[3].pointer, p + 8);
  EXPECT_EQ(v.named[0].size, 3);
  EXPECT_EQ(v.named[0].pointer, p + 12);
  EXPECT_TRUE(v.named[0].enabled && v.named[3].enabled && v.named[7].enabled);
  EXPECT_FALSE(v.named[1].enabled);

  VertexArray untouched;
  // GL_RGBA is no interleaved format, so nothing may change. Comparing the full texts covers all
  // that toString writes, not just a few fields.
  untouched.zglInterleavedArrays(GL_RGBA, 0, p);
  EXPECT_EQ(untouched.toString(""), VertexArray().toString(""));
}

// ---- Pixel store ------------------------------------------------------------------------

TEST_F(Recorded, PixelStoreIssuesItsWholeStateOrOnlyWhatDiffers) {
  PixelStore current, target;
  current.set(table);
  const std::vector<std::string> whole = calls();
  // Eight unpack parameters, eight pack parameters and two buffer bindings make 18. Each group of
  // eight ends with its alignment, at positions 7 and 15.
  ASSERT_EQ(whole.size(), 18u);
  EXPECT_EQ(whole[0], line("glPixelStorei", GLenum(GL_UNPACK_SWAP_BYTES), GLint(0)));
  EXPECT_EQ(whole[7], line("glPixelStorei", GLenum(GL_UNPACK_ALIGNMENT), GLint(4)));
  EXPECT_EQ(whole[15], line("glPixelStorei", GLenum(GL_PACK_ALIGNMENT), GLint(4)));
  EXPECT_EQ(whole[16], line("glBindBuffer", GLenum(GL_PIXEL_UNPACK_BUFFER), GLuint(0)));
  EXPECT_EQ(whole[17], line("glBindBuffer", GLenum(GL_PIXEL_PACK_BUFFER), GLuint(0)));

  current.transition(table, target);
  EXPECT_TRUE(calls().empty());
  // The default alignment is 4, so 2 is a real difference. Of the 18 calls only the two that
  // changed are issued, and `current` takes over the new values.
  target.glPixelStore<GLint>(GL_PACK_ALIGNMENT, 2);
  target.zglBindBuffer(GL_PIXEL_PACK_BUFFER, 6);
  current.transition(table, target);
  EXPECT_EQ(calls(), (std::vector<std::string>{line("glPixelStorei", GLenum(GL_PACK_ALIGNMENT), GLint(2)),
                                               line("glBindBuffer", GLenum(GL_PIXEL_PACK_BUFFER), GLuint(6))}));
  EXPECT_EQ(current.packAlignment, 2);

  const GLuint both[1] = {6};
  // The transition has already put buffer 6 on the pack side. With the same buffer on both sides,
  // one deletion has to clear both bindings.
  current.zglBindBuffer(GL_PIXEL_UNPACK_BUFFER, 6);
  current.zglDeleteBuffers(1, both);
  EXPECT_EQ(current.pixelPackBufferBinding, 0u);
  EXPECT_EQ(current.pixelUnpackBufferBinding, 0u);
}

// ---- The attribute-group records ------------------------------------------------------

TEST_F(Recorded, ScissorIssuesKnownBoxesBesideTheirEnables) {
  Scissor s;
  // Only box 0 becomes known. The other fifteen start unknown, since GL's initial box depends on
  // the window, and set passes over them: 16 enables and one box make 17 calls. The box comes
  // directly after the enable of its own index.
  s.zglScissorIndexed(0, 1, 2, 3, 4);
  s.set(table);
  const std::vector<std::string> log = names();
  ASSERT_EQ(log.size(), 17u);
  EXPECT_EQ(log[0], "glDisablei");
  EXPECT_EQ(log[1], "glScissorIndexedv");
  EXPECT_EQ(log[2], "glDisablei");
}

TEST_F(Recorded, ViewportIssuesAllDepthRangesFirst) {
  Viewport v;
  // No viewport rectangle is known yet, so only the depth ranges go out, in one call for the whole
  // array. Once rectangle 3 is set, it follows them.
  v.set(table);
  EXPECT_EQ(names(), std::vector<std::string>{"glDepthRangeArrayv"});
  v.zglViewportIndexedf(3, 0, 0, 10, 10);
  v.set(table);
  EXPECT_EQ(names(), (std::vector<std::string>{"glDepthRangeArrayv", "glViewportIndexedfv"}));
}

TEST_F(Recorded, GroupRecordsIssueTheirCallsInOrder) {
  // The front face's function, mask and operation go out before the back face's. Reading the log
  // after each record empties it for the next one.
  Stencil().set(table);
  EXPECT_EQ(names(), (std::vector<std::string>{"glDisable", "glClearStencil", "glStencilFuncSeparate",
                                               "glStencilMaskSeparate", "glStencilOpSeparate", "glStencilFuncSeparate",
                                               "glStencilMaskSeparate", "glStencilOpSeparate"}));
  Polygon().set(table);
  const std::vector<std::string> polygon = calls();
  EXPECT_EQ(polygon[3], line("glPolygonMode", GLenum(GL_FRONT), GLenum(GL_FILL)));
  EXPECT_EQ(polygon[4], line("glPolygonMode", GLenum(GL_BACK), GLenum(GL_FILL)));
  Eval().set(table);
  EXPECT_EQ(calls().size(), 21u);
  Depth d;
  // The value is given as a float but issued through the double call; 0.5 is exact in both.
  d.zglClearDepth<float>(0.5f);
  d.set(table);
  EXPECT_EQ(calls()[2], line("glClearDepth", GLdouble(0.5)));
  Hint().set(table);
  EXPECT_EQ(calls().size(), 8u);
  ColorBuffer c;
  c.set(table);
  EXPECT_EQ(names().back(), "glClearIndex") << "no draw buffers while they are unknown";
  Point p;
  p.set(table);
  const std::vector<std::string> point = calls();
  EXPECT_EQ(point[4], line("glPointParameterf", GLenum(GL_POINT_SIZE_MAX), GLfloat(1)));
}

TEST_F(Recorded, SampleShadingIsIssuedOnlyWhereTheDriverHasIt) {
  // Sample shading counts as present with either the GL version or the extension. Here the
  // extension alone is enough and adds one call, from six to seven.
  ContextInfo without;
  without.gl_version_4_0 = false;
  without.gl_arb_sample_shading = false;
  ContextInfo with;
  with.gl_version_4_0 = false;
  with.gl_arb_sample_shading = true;
  Multisample m;
  m.set(without, table);
  EXPECT_EQ(names(), (std::vector<std::string>{"glEnable", "glDisable", "glDisable", "glDisable", "glSampleCoverage",
                                               "glMinSampleShading"}));
  m.set(with, table);
  EXPECT_EQ(calls().size(), 7u);

  Enable e;
  e.set(without, table);
  const std::vector<std::string> log = calls();
  for (const std::string& call : log)
    EXPECT_EQ(call.find(std::to_string(GL_SAMPLE_SHADING)), std::string::npos) << call;
  // These look for the call anywhere in the log, so the order of the enables is not fixed by this
  // test.
  EXPECT_NE(std::find(log.begin(), log.end(), line("glDisable", GLenum(GL_CLIP_DISTANCE0 + 7))), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), line("glDisablei", GLenum(GL_TEXTURE_GEN_Q), GLuint(3))), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), line("glDisablei", GLenum(GL_BLEND), GLuint(7))), log.end());
}

// ---- Learning from the driver ---------------------------------------------------------

// A driver that cannot answer writes nothing; the entries stay unknown.
TEST_F(Recorded, AQueryTheDriverDoesNotAnswerLeavesEntriesUnknown) {
  Scissor s;
  // The recorders log a query but write no result. getUndefined has to notice that and must not
  // mark a box as known just because it asked: 16 queries go out and the record is still not fully
  // defined.
  s.getUndefined(table);
  EXPECT_FALSE(s.fullyDefined());
  EXPECT_EQ(names().size(), 16u);
  Viewport v;
  // One rectangle known in advance brings the queries down from 16 to 15, and its values survive
  // them.
  v.zglViewportIndexedf(3, 1, 2, 3, 4);
  v.getUndefined(table);
  EXPECT_EQ(names().size(), 15u) << "a known rectangle is not asked for again";
  EXPECT_TRUE(v.valid[3]);
  EXPECT_EQ(v.viewport[3][2], 3.0f);
  EXPECT_FALSE(v.valid[0]);
  Point p;
  p.getUndefined(table);
  ColorBuffer c;
  c.getUndefined(table);
  PixelMode m;
  m.getUndefined(table);
  EXPECT_FALSE(p.fullyDefined() || c.fullyDefined() || m.fullyDefined());
}

GLint answeredBox[4] = {1, 2, 30, 40};
// Stands in for the indexed query and gives the same box for each index. The table takes a plain
// function pointer, which cannot carry data along, so the box is a global.
void answerScissorBox(GLenum, GLuint, GLint* data) {
  for (int k = 0; k < 4; ++k) data[k] = answeredBox[k];
}
// Gives GL_BACK for the first draw buffer and GL_NONE for the others. GL_NONE is an answer too, so
// those entries also become known.
void answerDrawBuffer(GLenum pname, GLint* data) { *data = pname == GL_DRAW_BUFFER0 ? GL_BACK : GL_NONE; }

TEST_F(Recorded, AnsweredQueriesMarkTheirEntriesKnownOnce) {
  // Replaces two of the recorders the fixture put in, so it has to come before the first query.
  table.set<Slot::glGetIntegeri_v>(&answerScissorBox);
  table.set<Slot::glGetIntegerv>(&answerDrawBuffer);
  Scissor s;
  // Box 5 has width 1 and the answered box has width 30, so the later check shows which one was
  // kept.
  s.zglScissorIndexed(5, 0, 0, 1, 1);
  s.getUndefined(table);
  EXPECT_TRUE(s.fullyDefined());
  EXPECT_EQ(s.scissorBox[0][3], 40);
  EXPECT_EQ(s.scissorBox[5][2], 1) << "a known box is not queried";
  ColorBuffer c;
  c.getUndefined(table);
  EXPECT_TRUE(c.fullyDefined());
  EXPECT_EQ(c.drawBuffers[0], GLenum(GL_BACK));
  ColorBuffer other;
  // swap exchanges the values, so GL_BACK arrives in `other`, but not the marks that say which
  // entries are known. Code that swaps records cannot take fullyDefined as a statement about the
  // values just received.
  c.swap(other);
  EXPECT_TRUE(c.fullyDefined());
  EXPECT_FALSE(other.fullyDefined()) << "the mark stays with its record";
  EXPECT_EQ(other.drawBuffers[0], GLenum(GL_BACK));
}

}  // namespace
}  // namespace Zorvel
