// The client attribute stack on a fake ES 2.0 driver: the depth and limits,
// what a pop re-issues, and the forms a driver without the desktop calls gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttribStackSupport.h"

namespace Zorvel {
namespace TestSupport {
namespace {

const void* at(std::uintptr_t address) { return reinterpret_cast<const void*>(address); }

class PpcaOnES2 : public AttribStackTest {
 protected:
  void SetUp() override { start(Profile::es2); }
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
  app().call<Slot::glColorPointer>()(4, GL_UNSIGNED_BYTE, 16, at(12));
  app().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 0);
  app().call<Slot::glPushClientAttrib>()(GL_CLIENT_VERTEX_ARRAY_BIT);
  app().call<Slot::glColorPointer>()(4, GL_FLOAT, 0, at(0x2000));
  calls();
  app().call<Slot::glPopClientAttrib>()();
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
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         line("glClientActiveTexture", GLenum(GL_TEXTURE1)),
                         line("glTexCoordPointer", GLint(2), GLenum(GL_FLOAT), GLsizei(0), at(0x3000)),
                         line("glClientActiveTexture", GLenum(GL_TEXTURE0)),
                     }));

  // With that unit active already, no switch around the calls; the client
  // active unit itself is restored last.
  app().call<Slot::glPushClientAttrib>()(GL_CLIENT_VERTEX_ARRAY_BIT);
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

TEST_F(PpcaOnES2, ThePixelStoreDefaultsSendOnlyWhatTheDriverHas) {
  app().call<Slot::glClientAttribDefaultEXT>()(GL_CLIENT_PIXEL_STORE_BIT);
  EXPECT_EQ(calls(), (std::vector<std::string>{line("glPixelStorei", GLenum(GL_UNPACK_ALIGNMENT), GLint(4)),
                                               line("glPixelStorei", GLenum(GL_PACK_ALIGNMENT), GLint(4))}));
  app().call<Slot::glPixelStorei>()(GL_UNPACK_ALIGNMENT, 1);
  app().call<Slot::glPushClientAttrib>()(GL_CLIENT_PIXEL_STORE_BIT);
  app().call<Slot::glPixelStorei>()(GL_UNPACK_ALIGNMENT, 8);
  calls();
  app().call<Slot::glPopClientAttrib>()();
  EXPECT_EQ(calls(), std::vector<std::string>{line("glPixelStorei", GLenum(GL_UNPACK_ALIGNMENT), GLint(1))});
}

TEST_F(PpcaOnES2, PushingTheDefaultsOnAFullStackStillResetsTheState) {
  for (int i = 0; i < 16; ++i) app().call<Slot::glPushClientAttrib>()(0);
  app().call<Slot::glPixelStorei>()(GL_PACK_ALIGNMENT, 2);
  calls();
  app().call<Slot::glPushClientAttribDefaultEXT>()(GL_CLIENT_PIXEL_STORE_BIT);
  EXPECT_EQ(depth(), 16);
  EXPECT_EQ(ppca().pixelStore.packAlignment, 4);
  EXPECT_TRUE(has(calls(), line("glPixelStorei", GLenum(GL_PACK_ALIGNMENT), GLint(4))));
}

class PpcaOnCompatibility : public AttribStackTest {
 protected:
  void SetUp() override { start(Profile::compatibility); }
};

TEST_F(PpcaOnCompatibility, TheOtherBitsGoOnAndTheDefaultsAreIssuedWhole) {
  app().call<Slot::glPushClientAttrib>()(GL_CLIENT_ALL_ATTRIB_BITS);
  EXPECT_EQ(calls(), std::vector<std::string>{line("glPushClientAttrib", GLbitfield(GL_CLIENT_ALL_ATTRIB_BITS & ~3u))});
  app().call<Slot::glPopClientAttrib>()();
  EXPECT_EQ(calls(), std::vector<std::string>{line("glPopClientAttrib")});
  app().call<Slot::glClientAttribDefaultEXT>()(GL_CLIENT_PIXEL_STORE_BIT);
  const std::vector<std::string> log = calls();
  EXPECT_EQ(count(log, "glPixelStorei("), 16);
  EXPECT_EQ(count(log, "glBindBuffer("), 2);
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
