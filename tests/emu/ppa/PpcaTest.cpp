// The client attribute stack on a fake ES 2.0 driver: the depth and limits,
// what a pop re-issues, and the forms a driver without the desktop calls gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttribStackSupport.h"
#include "FeatureSupport.h"
#include "emu/xfer/xfer.h"

namespace Zorvel {
namespace TestSupport {
namespace {

// Runs client-state calls through the application's dispatch table, then compares the calls a pop
// or a reset to defaults sends down with an exact list. The larger part concerns vertex arrays: a
// table of cases is run by pushChangePop() on both an ES 2.0 and a compatibility driver, so that
// one change shows its two restored forms side by side. A second fixture places the real
// pixel-transfer emulator and the filter below the stack, to check what the restored pixel-store
// values do in those layers. Buffer offsets and client addresses are written as numbers, which the
// tests compare and do not read through.
const void* at(std::uintptr_t address) { return reinterpret_cast<const void*>(address); }

class PpcaOnES2 : public AttribStackTest {
 protected:
  void SetUp() override { start(Profile::es2); }
  // Asks through the application's entry point, so the answer is what an application would get.
  // The -1 remains if nobody answers.
  GLint depth() {
    GLint value = -1;
    app().call<Slot::glGetIntegerv>()(GL_CLIENT_ATTRIB_STACK_DEPTH, &value);
    return value;
  }
};

TEST_F(PpcaOnES2, KeepsSixteenLevelsAndPassesNothingOn) {
  app().call<Slot::glPushClientAttrib>()(GL_CLIENT_ALL_ATTRIB_BITS);
  EXPECT_EQ(depth(), 1);
  EXPECT_EQ(ppca().vertexArrayStack.size(), 1u);
  EXPECT_EQ(ppca().pixelStoreStack.size(), 1u);
  // A mask of 0 names no group and still takes a level. With the first push these make 17, one
  // past the limit, so the depth stays at 16.
  for (int i = 0; i < 16; ++i) app().call<Slot::glPushClientAttrib>()(0);
  EXPECT_EQ(depth(), 16);
  GLboolean nonEmpty = GL_FALSE;
  app().call<Slot::glGetBooleanv>()(GL_CLIENT_ATTRIB_STACK_DEPTH, &nonEmpty);
  EXPECT_EQ(nonEmpty, GL_TRUE);
  GLint attributes = 0;
  app().call<Slot::glGetIntegerv>()(GL_MAX_VERTEX_ATTRIBS, &attributes);
  EXPECT_EQ(attributes, 16);
  for (int i = 0; i < 17; ++i) app().call<Slot::glPopClientAttrib>()();
  EXPECT_EQ(depth(), 0);
  for (const std::string& call : calls())
    EXPECT_EQ(call.find("ClientAttrib("), std::string::npos) << call;
}

// A vertex of three floats takes 12 bytes, so strides 12 and 0 fetch the same data. The record
// keeps the stride as given and sees a difference; the unchanged enable is not sent.
TEST_F(PpcaOnES2, APopReissuesOnlyThePointerCallThatChanged) {
  app().call<Slot::glVertexPointer>()(3, GL_FLOAT, 12, at(0x1000));
  app().call<Slot::glEnableClientState>()(GL_VERTEX_ARRAY);
  app().call<Slot::glPushClientAttrib>()(GL_CLIENT_VERTEX_ARRAY_BIT);
  app().call<Slot::glVertexPointer>()(3, GL_FLOAT, 0, at(0x1000));
  calls();
  app().call<Slot::glPopClientAttrib>()();
  EXPECT_EQ(calls(), std::vector<std::string>{line("glVertexPointer", GLint(3), GLenum(GL_FLOAT), GLsizei(12), at(0x1000))});
}

TEST_F(PpcaOnES2, ABufferArrayIsRestoredWithItsBufferAndTheBindingPutBack) {
  app().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 4);
  // The array remembers the buffer bound at this call, so 12 is an offset into buffer 4 even after
  // the binding returns to 0 below.
  app().call<Slot::glColorPointer>()(4, GL_UNSIGNED_BYTE, 16, at(12));
  app().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 0);
  app().call<Slot::glPushClientAttrib>()(GL_CLIENT_VERTEX_ARRAY_BIT);
  app().call<Slot::glColorPointer>()(4, GL_FLOAT, 0, at(0x2000));
  calls();
  app().call<Slot::glPopClientAttrib>()();
  // The pointer call takes its buffer from the current binding, so buffer 4 is bound first, and
  // the application's binding of 0 is put back after it.
  EXPECT_EQ(calls(), (std::vector<std::string>{line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(4)),
                                               line("glColorPointer", GLint(4), GLenum(GL_UNSIGNED_BYTE), GLsizei(16), at(12)),
                                               line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(0))}));
}

// An ES 2.0 driver has no calls that name a texture unit's array: they go
// through the client active unit, which is put back.
TEST_F(PpcaOnES2, ATextureUnitsArrayIsRestoredThroughTheClientActiveUnit) {
  app().call<Slot::glClientActiveTexture>()(GL_TEXTURE1);
  app().call<Slot::glTexCoordPointer>()(2, GL_FLOAT, 0, at(0x3000));
  app().call<Slot::glClientActiveTexture>()(GL_TEXTURE0);
  app().call<Slot::glPushClientAttrib>()(GL_CLIENT_VERTEX_ARRAY_BIT);
  app().call<Slot::glClientActiveTexture>()(GL_TEXTURE1);
  app().call<Slot::glTexCoordPointer>()(2, GL_FLOAT, 8, at(0x4000));
  app().call<Slot::glClientActiveTexture>()(GL_TEXTURE0);
  calls();
  app().call<Slot::glPopClientAttrib>()();
  // The switch to unit 1 has to come first: glTexCoordPointer acts on the client active unit, and
  // under unit 0 it would overwrite another array.
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         line("glClientActiveTexture", GLenum(GL_TEXTURE1)),
                         line("glTexCoordPointer", GLint(2), GLenum(GL_FLOAT), GLsizei(0), at(0x3000)),
                         line("glClientActiveTexture", GLenum(GL_TEXTURE0)),
                     }));

  // With that unit active already, no switch around the calls; the client
  // active unit itself is restored last.
  app().call<Slot::glPushClientAttrib>()(GL_CLIENT_VERTEX_ARRAY_BIT);
  // Unit 1 stays active up to the pop, unlike in the first half, so the disable can be sent
  // directly. Restoring unit 0 before it would disable the wrong unit's array.
  app().call<Slot::glClientActiveTexture>()(GL_TEXTURE1);
  app().call<Slot::glEnableClientState>()(GL_TEXTURE_COORD_ARRAY);
  calls();
  app().call<Slot::glPopClientAttrib>()();
  EXPECT_EQ(calls(), (std::vector<std::string>{line("glDisableClientState", GLenum(GL_TEXTURE_COORD_ARRAY)),
                                               line("glClientActiveTexture", GLenum(GL_TEXTURE0))}));
}

// An ES 2.0 driver has no separate attribute formats: a generic attribute
// the pop changes is re-pointed with its buffer, offset and stride.
TEST_F(PpcaOnES2, AGenericAttributeIsRepointedWithItsBufferOffsetAndStride) {
  app().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 4);
  // Stride 0 means tightly packed: two floats make 8 bytes, which is the stride the pop sends
  // below.
  app().call<Slot::glVertexAttribPointer>()(2, 2, GL_FLOAT, GL_FALSE, 0, at(8));
  app().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 0);
  app().call<Slot::glPushClientAttrib>()(GL_CLIENT_VERTEX_ARRAY_BIT);
  app().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 5);
  app().call<Slot::glVertexAttribPointer>()(2, 3, GL_FLOAT, GL_TRUE, 20, at(16));
  app().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 0);
  calls();
  app().call<Slot::glPopClientAttrib>()();
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(4)),
                         line("glVertexAttribPointer", GLuint(2), GLint(2), GLenum(GL_FLOAT), GLboolean(0), GLsizei(8), at(8)),
                         line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(0)),
                     }));

  // Pushed with another vertex array object bound: object 0's attribute is
  // re-pointed before that object is bound again.
  app().call<Slot::glBindVertexArray>()(3);
  app().call<Slot::glPushClientAttrib>()(GL_CLIENT_VERTEX_ARRAY_BIT);
  // The change is made to object 0, while the pushed state had object 3 bound. If the pop bound 3
  // first, the pointer would be written into that object.
  app().call<Slot::glBindVertexArray>()(0);
  app().call<Slot::glVertexAttribPointer>()(2, 4, GL_FLOAT, GL_FALSE, 0, at(0x5000));
  calls();
  app().call<Slot::glPopClientAttrib>()();
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(4)),
                         line("glVertexAttribPointer", GLuint(2), GLint(2), GLenum(GL_FLOAT), GLboolean(0), GLsizei(8), at(8)),
                         line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(0)),
                         line("glBindVertexArray", GLuint(3)),
                     }));
}

TEST_F(PpcaOnES2, PushingTheDefaultsOnAFullStackStillResetsTheState) {
  // Fills the stack, so the push below has no room for a level. Resetting the state must not
  // depend on whether the level could be saved.
  for (int i = 0; i < 16; ++i) app().call<Slot::glPushClientAttrib>()(0);
  app().call<Slot::glPixelStorei>()(GL_PACK_ALIGNMENT, 2);
  calls();
  app().call<Slot::glPushClientAttribDefaultEXT>()(GL_CLIENT_PIXEL_STORE_BIT);
  EXPECT_EQ(depth(), 16);
  EXPECT_EQ(ppca().pixelStore.packAlignment, 4);
  EXPECT_TRUE(has(calls(), line("glPixelStorei", GLenum(GL_PACK_ALIGNMENT), GLint(4))));
}

// The separate attribute-format state, instancing, primitive restart and the
// direct-state-access enables of object 0: a push, a change, a pop. The pop
// puts the record back at the pushed state and re-issues what differs: the
// desktop calls on a compatibility driver, their ES 2.0 forms (or nothing,
// where the driver has no such state) on ES 2.0.
struct RestoreCase {
  const char* name;
  // Sets the state that the push will save and the pop must bring back. Plain function pointers
  // suffice, as the lambdas in the table capture nothing.
  void (*before)(DispatchTableGL& gl);
  void (*change)(DispatchTableGL& gl);
  // The calls expected from the pop, in order. An empty list means that ES 2.0 has no form for the
  // state, though the record is still restored.
  std::vector<std::string> onES2;
  std::vector<std::string> onCompatibility;
};

// Two entries for one glBindVertexBuffers call: buffer 3 at offset 0 with stride 12, and buffer 4
// at offset 8 with stride 16.
const GLuint kBuffers[2] = {3, 4};
const GLintptr kOffsets[2] = {0, 8};
const GLsizei kStrides[2] = {12, 16};

std::string arrayBuffer(GLuint name) { return line("glBindBuffer", GLenum(GL_ARRAY_BUFFER), name); }
std::string attribPointer(GLuint i, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                          std::uintptr_t offset) {
  return line("glVertexAttribPointer", i, size, type, normalized, stride, at(offset));
}

// An attribute starts out at the binding point of its own number, with four floats as its format.
// So the case that touches just binding point 2 expects attribute 2 to be re-pointed on ES 2.0,
// with size 4 and GL_FLOAT.
const RestoreCase kRestoreCases[] = {
    {"a binding point and its divisor",
     [](DispatchTableGL& gl) { gl.call<Slot::glBindVertexBuffer>()(2, 7, 16, 12); },
     [](DispatchTableGL& gl) {
       gl.call<Slot::glBindVertexBuffer>()(2, 8, 0, 20);
       gl.call<Slot::glVertexBindingDivisor>()(2, 3);
     },
     {arrayBuffer(7), attribPointer(2, 4, GL_FLOAT, 0, 12, 16), arrayBuffer(0)},
     {line("glBindVertexBuffer", GLuint(2), GLuint(7), GLintptr(16), GLsizei(12)),
      line("glVertexBindingDivisor", GLuint(2), GLuint(0))}},
    {"two binding points at once",
     [](DispatchTableGL& gl) { gl.call<Slot::glBindVertexBuffers>()(0, 2, kBuffers, kOffsets, kStrides); },
     [](DispatchTableGL& gl) { gl.call<Slot::glBindVertexBuffers>()(0, 2, nullptr, nullptr, nullptr); },
     {arrayBuffer(3), attribPointer(0, 4, GL_FLOAT, 0, 12, 0), arrayBuffer(4),
      attribPointer(1, 4, GL_FLOAT, 0, 16, 8), arrayBuffer(0)},
     {line("glBindVertexBuffer", GLuint(0), GLuint(3), GLintptr(0), GLsizei(12)),
      line("glBindVertexBuffer", GLuint(1), GLuint(4), GLintptr(8), GLsizei(16))}},
    {"an attribute's format and binding point",
     [](DispatchTableGL& gl) {
       // The pointer form has one offset, so the binding's and the format's are added: 32 + 4 =
       // 36, with the binding's stride of 8.
       gl.call<Slot::glBindVertexBuffer>()(1, 6, 32, 8);
       gl.call<Slot::glVertexAttribFormat>()(5, 2, GL_SHORT, GL_TRUE, 4);
       gl.call<Slot::glVertexAttribBinding>()(5, 1);
     },
     [](DispatchTableGL& gl) {
       gl.call<Slot::glVertexAttribIFormat>()(5, 3, GL_INT, 0);
       gl.call<Slot::glVertexAttribBinding>()(5, 5);
     },
     {arrayBuffer(6), attribPointer(5, 2, GL_SHORT, 1, 8, 36), arrayBuffer(0)},
     {line("glVertexAttribFormat", GLuint(5), GLint(2), GLenum(GL_SHORT), GLboolean(1), GLuint(4)),
      line("glVertexAttribBinding", GLuint(5), GLuint(1))}},
    {"a double format, which ES 2.0 has no pointer for",
     [](DispatchTableGL& gl) { gl.call<Slot::glVertexAttribLFormat>()(4, 2, GL_DOUBLE, 0); },
     [](DispatchTableGL& gl) { gl.call<Slot::glVertexAttribFormat>()(4, 4, GL_FLOAT, GL_FALSE, 0); },
     {},
     {line("glVertexAttribLFormat", GLuint(4), GLint(2), GLenum(GL_DOUBLE), GLuint(0))}},
    {"integer and double pointers",
     [](DispatchTableGL& gl) {
       gl.call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 4);
       // The strides expected below are worked out from the formats: two shorts take 4 bytes, and
       // the four doubles of attribute 3 take 32.
       gl.call<Slot::glVertexAttribIPointer>()(1, 2, GL_SHORT, 0, at(8));
       gl.call<Slot::glVertexAttribLPointer>()(3, 4, GL_DOUBLE, 0, at(64));
       gl.call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 0);
     },
     [](DispatchTableGL& gl) {
       // These point to client memory, with no buffer bound, so the pop also has to bring back
       // buffer 4.
       gl.call<Slot::glVertexAttribIPointer>()(1, 4, GL_INT, 0, at(0x100));
       gl.call<Slot::glVertexAttribLPointer>()(3, 2, GL_DOUBLE, 48, at(0x200));
     },
     {},
     {line("glBindVertexBuffer", GLuint(1), GLuint(4), GLintptr(8), GLsizei(4)),
      line("glBindVertexBuffer", GLuint(3), GLuint(4), GLintptr(64), GLsizei(32)),
      line("glVertexAttribLFormat", GLuint(3), GLint(4), GLenum(GL_DOUBLE), GLuint(0)),
      line("glVertexAttribIFormat", GLuint(1), GLint(2), GLenum(GL_SHORT), GLuint(0))}},
    {"an attribute's instance divisor",
     [](DispatchTableGL& gl) { gl.call<Slot::glVertexAttribDivisor>()(6, 2); },
     [](DispatchTableGL& gl) { gl.call<Slot::glVertexAttribDivisor>()(6, 0); },
     {},
     {line("glVertexBindingDivisor", GLuint(6), GLuint(2))}},
    {"primitive restart",
     [](DispatchTableGL& gl) {
       // Primitive restart has no state per index, so the indexed enables with index 0 count as
       // the plain ones, and the pop sends glEnable.
       gl.call<Slot::glEnablei>()(GL_PRIMITIVE_RESTART, 0);
       gl.call<Slot::glEnableIndexedEXT>()(GL_PRIMITIVE_RESTART_FIXED_INDEX, 0);
       gl.call<Slot::glPrimitiveRestartIndex>()(0xffff);
     },
     [](DispatchTableGL& gl) {
       gl.call<Slot::glDisablei>()(GL_PRIMITIVE_RESTART, 0);
       gl.call<Slot::glDisableIndexedEXT>()(GL_PRIMITIVE_RESTART_FIXED_INDEX, 0);
       gl.call<Slot::glPrimitiveRestartIndex>()(7);
     },
     {},
     {line("glEnable", GLenum(GL_PRIMITIVE_RESTART_FIXED_INDEX)), line("glEnable", GLenum(GL_PRIMITIVE_RESTART)),
      line("glPrimitiveRestartIndex", GLuint(0xffff))}},
    {"object 0's arrays enabled by name",
     [](DispatchTableGL& gl) {
       gl.call<Slot::glEnableVertexArrayEXT>()(0, GL_COLOR_ARRAY);
       // Must not enter object 0's record. If it did, the normal array would count as enabled
       // before the push, and the pop would not disable it.
       gl.call<Slot::glEnableVertexArrayEXT>()(5, GL_NORMAL_ARRAY);  // another object's
     },
     [](DispatchTableGL& gl) {
       gl.call<Slot::glDisableVertexArrayEXT>()(0, GL_COLOR_ARRAY);
       gl.call<Slot::glEnableVertexArrayEXT>()(0, GL_NORMAL_ARRAY);
     },
     {line("glEnableClientState", GLenum(GL_COLOR_ARRAY)), line("glDisableClientState", GLenum(GL_NORMAL_ARRAY))},
     {line("glEnableClientState", GLenum(GL_COLOR_ARRAY)), line("glDisableClientState", GLenum(GL_NORMAL_ARRAY))}},
};

// Runs one case from the default state; returns the calls the pop issued.
std::vector<std::string> pushChangePop(ZorvelContext& ctx, const RestoreCase& c) {
  Emu::Ppca& ppca = *ctx.emuPpca;
  DispatchTableGL& app = ctx.dispatcher.emulation;
  // The cases share one context, so the record goes back to its defaults first; otherwise a case
  // would start from what the one before it left.
  ppca.Reset(ctx);
  c.before(app);
  const std::string pushed = ppca.vertexArray.toString("\n");
  app.call<Slot::glPushClientAttrib>()(GL_CLIENT_VERTEX_ARRAY_BIT);
  c.change(app);
  // Guards against a case whose change did nothing, for which the pop would pass without any work.
  EXPECT_NE(ppca.vertexArray.toString("\n"), pushed) << c.name << ": the change is recorded";
  callLog().clear();
  app.call<Slot::glPopClientAttrib>()();
  EXPECT_EQ(ppca.vertexArray.toString("\n"), pushed) << c.name << ": the pop restores the record";
  // Copied before the clear, since callLog() gives the shared log itself and the next case must
  // find it empty.
  std::vector<std::string> issued = callLog();
  callLog().clear();
  return issued;
}

TEST_F(PpcaOnES2, APopRestoresTheAttributeFormatsBindingPointsAndRestartState) {
  for (const RestoreCase& c : kRestoreCases) EXPECT_EQ(pushChangePop(*ctx, c), c.onES2) << c.name;
}

// The pixel store with the pixel-transfer emulator and the filter below the
// stack, on ES 2.0 drivers with and without GL_EXT_unpack_subimage: what a
// pop or the defaults put back reaches the emulator, which reads rows by
// the unpack row length and skips itself where the driver cannot, and the
// driver where it has the parameter; the filter drops the rest, without a
// warning.
class PpcaOnES2WithPixelTransfer : public FeatureTest {
 protected:
  void start(bool unpackSubimage) {
    // The cast gives nullptr a function pointer type, without which the conditional could not turn
    // the lambda into a pointer.
    describe(Driver::es2, unpackSubimage ? [](ContextInfo& i) { i.gl_ext_unpack_subimage = true; }
                                         : static_cast<void (*)(ContextInfo&)>(nullptr));
    // Created from the filter up to the client stack, so a call from the application meets the
    // stack first, then the pixel-transfer emulator, and the filter last before the driver.
    Emu::createFilt(*ctx);
    Emu::createXfer(*ctx);
    Emu::createPpca(*ctx);
    forget();
  }
  void pixelStore(GLenum pname, GLint value) { front().call<Slot::glPixelStorei>()(pname, value); }
  std::vector<GLint> unpackShadows() {
    const Emu::Xfer& x = *ctx->emuXfer;
    return {x.unpack.rowLength, x.unpack.skipRows, x.unpack.skipPixels, x.unpack.alignment};
  }
  static std::string store(GLenum pname, GLint value) { return callText("glPixelStorei", pname, value); }
};

TEST_F(PpcaOnES2WithPixelTransfer, APopPutsBackTheRowLengthAndSkipsWhereverTheyAreKept) {
  for (bool unpackSubimage : {true, false}) {
    SCOPED_TRACE(unpackSubimage ? "with GL_EXT_unpack_subimage" : "without GL_EXT_unpack_subimage");
    start(unpackSubimage);
    // Alignment 1 is set before the push, so the pop has to return to 1 and not to GL's initial 4.
    pixelStore(GL_UNPACK_ALIGNMENT, 1);
    front().call<Slot::glPushClientAttrib>()(GL_CLIENT_PIXEL_STORE_BIT);
    // Byte swapping is not an ES 2.0 parameter in either setup. The warning this call gives is
    // dropped by forget(), and the pop must restore the value without a new one.
    pixelStore(GL_UNPACK_SWAP_BYTES, 1);
    pixelStore(GL_UNPACK_ROW_LENGTH, 5);
    pixelStore(GL_UNPACK_SKIP_ROWS, 1);
    pixelStore(GL_UNPACK_SKIP_PIXELS, 2);
    pixelStore(GL_UNPACK_ALIGNMENT, 8);
    EXPECT_EQ(unpackShadows(), (std::vector<GLint>{5, 1, 2, 8}));
    forget();
    front().call<Slot::glPopClientAttrib>()();
    EXPECT_EQ(unpackShadows(), (std::vector<GLint>{0, 0, 0, 1}));
    if (unpackSubimage)
      EXPECT_EQ(callLog(), (std::vector<std::string>{store(GL_UNPACK_ROW_LENGTH, 0), store(GL_UNPACK_SKIP_ROWS, 0),
                                                     store(GL_UNPACK_SKIP_PIXELS, 0), store(GL_UNPACK_ALIGNMENT, 1)}));
    else
      EXPECT_EQ(callLog(), std::vector<std::string>{store(GL_UNPACK_ALIGNMENT, 1)});
    // The message is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(caught().warnings.empty()) << caught().warnings.front();
  }
}

TEST_F(PpcaOnES2WithPixelTransfer, TheDefaultsResetTheEmulatorAndSendTheDriverOnlyWhatItHas) {
  start(false);
  pixelStore(GL_UNPACK_ROW_LENGTH, 5);
  pixelStore(GL_UNPACK_SKIP_PIXELS, 2);
  forget();
  // Resets the group without saving a level. The emulator's values return to their defaults, while
  // ES 2.0 itself has just the two alignments to receive.
  front().call<Slot::glClientAttribDefaultEXT>()(GL_CLIENT_PIXEL_STORE_BIT);
  EXPECT_EQ(unpackShadows(), (std::vector<GLint>{0, 0, 0, 4}));
  EXPECT_EQ(callLog(), (std::vector<std::string>{store(GL_UNPACK_ALIGNMENT, 4), store(GL_PACK_ALIGNMENT, 4)}));
  EXPECT_TRUE(caught().warnings.empty()) << caught().warnings.front();

  // The application's own call of a parameter the driver lacks is still
  // warned of and dropped.
  forget();
  pixelStore(GL_UNPACK_SWAP_BYTES, 1);
  EXPECT_TRUE(callLog().empty());
  EXPECT_EQ(caught().warnings, std::vector<std::string>{"glPixelStorei GL_UNPACK_SWAP_BYTES not supported for ES 2.0."});
}

class PpcaOnCompatibility : public AttribStackTest {
 protected:
  void SetUp() override { start(Profile::compatibility); }
};

// Bits 1 and 2, the pixel store and vertex array groups, are handled here, so the mask without 3
// is what remains for the driver's own stack. The pop sends nothing else, as no state changed in
// between.
TEST_F(PpcaOnCompatibility, TheOtherBitsGoOnAndTheDefaultsAreIssuedWhole) {
  app().call<Slot::glPushClientAttrib>()(GL_CLIENT_ALL_ATTRIB_BITS);
  EXPECT_EQ(calls(), std::vector<std::string>{line("glPushClientAttrib", GLbitfield(GL_CLIENT_ALL_ATTRIB_BITS & ~3u))});
  app().call<Slot::glPopClientAttrib>()();
  EXPECT_EQ(calls(), std::vector<std::string>{line("glPopClientAttrib")});
  app().call<Slot::glClientAttribDefaultEXT>()(GL_CLIENT_PIXEL_STORE_BIT);
  const std::vector<std::string> log = calls();
  // The defaults are sent without comparing, though no value was changed before: sixteen
  // pixel-store calls and two buffer bindings.
  EXPECT_EQ(count(log, "glPixelStorei("), 16);
  EXPECT_EQ(count(log, "glBindBuffer("), 2);
}

TEST_F(PpcaOnCompatibility, APopReissuesTheAttributeFormatsBindingPointsAndRestartState) {
  // The same table as on ES 2.0; here the driver has the desktop calls, so no case expects an
  // empty list.
  for (const RestoreCase& c : kRestoreCases)
    EXPECT_EQ(pushChangePop(*ctx, c), c.onCompatibility) << c.name;
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
