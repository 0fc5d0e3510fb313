// The direct-state-access emulator in the chain of an ES 2.0 context on a
// recording driver: the calls an application's direct-state-access calls
// become, and the lazy restores of its own selection before the calls that
// depend on it.
#include <algorithm>
#include <vector>

#include "FeatureSupport.h"
#include "emu/dsa/dsa.h"

namespace Zorvel {
namespace {

using TestSupport::callLog;
using TestSupport::callText;
using Lines = std::vector<std::string>;

// Sends an application's calls through the front dispatch table of a context with the
// direct-state-access emulator and compares the lines that reach the recording driver. A named
// call selects its object there with an ordinary bind, and that selection stays. The application's
// own texture, vertex array object, array buffer, framebuffer, matrix mode or unit comes back only
// before a call that depends on it. The tests therefore let an application call follow a named one
// and check which restoring lines appear and in what order. calls() returns the log and empties
// it, so each comparison covers just the calls since the one before.
std::string bindTexture(GLuint name) { return callText("glBindTexture", GLenum(GL_TEXTURE_2D), name); }
std::string texParameter(GLenum pname, GLint value) {
  return callText("glTexParameteri", GLenum(GL_TEXTURE_2D), pname, value);
}
std::string matrixMode(GLenum mode) { return callText("glMatrixMode", mode); }
// The GL constants are plain literals; the casts give callText the parameter types the driver's
// function has.
std::string drawArrays() { return callText("glDrawArrays", GLenum(GL_TRIANGLES), GLint(0), GLsizei(3)); }

// Only the direct-state-access emulator is present: no fixed-function
// emulator takes the matrix calls, so they reach the driver as they are.
class DsaInTheChain : public TestSupport::FeatureTest {
 protected:
  void SetUp() override {
    Emu::createDsa(*ctx);
    // Comes after the emulator is created, so that a test starts with the chain complete.
    forget();
  }
  // GoogleTest runs this before the fixture's destructor, while the context can still be handed
  // over.
  void TearDown() override { Emu::destroyDsa(*ctx); }
  DispatchTableGL& app() { return front(); }
  Lines calls() {
    Lines log = callLog();
    callLog().clear();
    return log;
  }
  // A draw depends on the application's whole selection, so tests also use it to make the emulator
  // put back whatever is pending.
  void draw() { app().call<Slot::glDrawArrays>()(GL_TRIANGLES, 0, 3); }
};

TEST_F(DsaInTheChain, ARunOfNamedTextureParametersBindsOnceAndTheDrawPutsTheBindingBack) {
  const GLuint t = 5, bound = 8;
  // Gives the application a texture of its own, so that the bind that comes back is seen to be 8
  // and not merely the default 0.
  app().call<Slot::glBindTexture>()(GL_TEXTURE_2D, bound);
  EXPECT_EQ(calls(), Lines{bindTexture(bound)}) << "unit 0 is active: the application's bind goes on";

  // Three calls on one texture: the first selects it, and the other two find it selected and add
  // only their parameter.
  app().call<Slot::glTextureParameteriEXT>()(t, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  app().call<Slot::glTextureParameteriEXT>()(t, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  app().call<Slot::glTextureParameteriEXT>()(t, GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  draw();
  EXPECT_EQ(calls(), (Lines{bindTexture(t), texParameter(GL_TEXTURE_MIN_FILTER, GL_NEAREST),
                            texParameter(GL_TEXTURE_MAG_FILTER, GL_LINEAR),
                            texParameter(GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE), bindTexture(bound), drawArrays()}))
      << "no unit selection either: unit 0 was active already";

  draw();
  EXPECT_EQ(calls(), Lines{drawArrays()}) << "nothing was left to put back";
}

// The application's texture calls after a named one: each first meets the
// application's binding again, so a parameter or an upload never lands on
// the named texture.
TEST_F(DsaInTheChain, AnApplicationTextureCallAfterANamedOneMeetsTheApplicationsBinding) {
  app().call<Slot::glTextureParameteriEXT>()(5, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  app().call<Slot::glBindTexture>()(GL_TEXTURE_2D, 9);
  EXPECT_EQ(calls(), (Lines{bindTexture(5), texParameter(GL_TEXTURE_MIN_FILTER, GL_NEAREST)}))
      << "the application's bind waits: the driver still holds the named texture";
  draw();
  // The binding goes straight from 5 to 9. Texture 0, which the application had before, is never
  // bound again, because only its latest choice counts.
  EXPECT_EQ(calls(), (Lines{bindTexture(9), drawArrays()}));

  // What the named call in each round of the loop below sends after its bind.
  const std::string named = texParameter(GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  const struct {
    const char* what;
    void (*call)(DispatchTableGL&);
    // The driver line of the call itself, without the binds before it; empty for a query, whose
    // line cannot be written down beforehand.
    std::string line;
  } cases[] = {
      {"a parameter",
       [](DispatchTableGL& t) { t.call<Slot::glTexParameteri>()(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST); },
       texParameter(GL_TEXTURE_MAG_FILTER, GL_NEAREST)},
      {"an image",
       [](DispatchTableGL& t) {
         t.call<Slot::glTexImage2D>()(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
       },
       callText("glTexImage2D", GLenum(GL_TEXTURE_2D), GLint(0), GLint(GL_RGBA), GLsizei(1), GLsizei(1), GLint(0),
                GLenum(GL_RGBA), GLenum(GL_UNSIGNED_BYTE), static_cast<const void*>(nullptr))},
      {"a part of an image",
       [](DispatchTableGL& t) {
         t.call<Slot::glTexSubImage2D>()(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
       },
       callText("glTexSubImage2D", GLenum(GL_TEXTURE_2D), GLint(0), GLint(0), GLint(0), GLsizei(1), GLsizei(1),
                GLenum(GL_RGBA), GLenum(GL_UNSIGNED_BYTE), static_cast<const void*>(nullptr))},
      {"mipmaps", [](DispatchTableGL& t) { t.call<Slot::glGenerateMipmap>()(GL_TEXTURE_2D); },
       callText("glGenerateMipmap", GLenum(GL_TEXTURE_2D))},
      {"a part of a 1D image",
       [](DispatchTableGL& t) {
         // This entry keeps GL_TEXTURE_2D although the call is a 1D one, and the 3D ones do
         // likewise: it is the target whose binding the named call has taken over, so it is the
         // one that must be restored. The recording driver only logs the arguments.
         t.call<Slot::glTexSubImage1D>()(GL_TEXTURE_2D, 0, 0, 1, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
       },
       callText("glTexSubImage1D", GLenum(GL_TEXTURE_2D), GLint(0), GLint(0), GLsizei(1), GLenum(GL_RGBA),
                GLenum(GL_UNSIGNED_BYTE), static_cast<const void*>(nullptr))},
      {"a part of a 3D image",
       [](DispatchTableGL& t) {
         t.call<Slot::glTexSubImage3D>()(GL_TEXTURE_2D, 0, 0, 0, 0, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
       },
       callText("glTexSubImage3D", GLenum(GL_TEXTURE_2D), GLint(0), GLint(0), GLint(0), GLint(0), GLsizei(1),
                GLsizei(1), GLsizei(1), GLenum(GL_RGBA), GLenum(GL_UNSIGNED_BYTE), static_cast<const void*>(nullptr))},
      {"a compressed part of a 3D image",
       [](DispatchTableGL& t) {
         // One ETC1 block covers 4 by 4 texels in 8 bytes, hence the size argument.
         t.call<Slot::glCompressedTexSubImage3D>()(GL_TEXTURE_2D, 0, 0, 0, 0, 4, 4, 1, GL_ETC1_RGB8_OES, 8, nullptr);
       },
       callText("glCompressedTexSubImage3D", GLenum(GL_TEXTURE_2D), GLint(0), GLint(0), GLint(0), GLint(0), GLsizei(4),
                GLsizei(4), GLsizei(1), GLenum(GL_ETC1_RGB8_OES), GLsizei(8), static_cast<const void*>(nullptr))},
      {"a copied 1D image",
       [](DispatchTableGL& t) { t.call<Slot::glCopyTexImage1D>()(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 4, 0); },
       callText("glCopyTexImage1D", GLenum(GL_TEXTURE_2D), GLint(0), GLenum(GL_RGBA), GLint(0), GLint(0), GLsizei(4),
                GLint(0))},
      {"a copied image",
       [](DispatchTableGL& t) { t.call<Slot::glCopyTexImage2D>()(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 4, 4, 0); },
       callText("glCopyTexImage2D", GLenum(GL_TEXTURE_2D), GLint(0), GLenum(GL_RGBA), GLint(0), GLint(0), GLsizei(4),
                GLsizei(4), GLint(0))},
      {"a copied part of a 1D image",
       [](DispatchTableGL& t) { t.call<Slot::glCopyTexSubImage1D>()(GL_TEXTURE_2D, 0, 0, 0, 0, 4); },
       callText("glCopyTexSubImage1D", GLenum(GL_TEXTURE_2D), GLint(0), GLint(0), GLint(0), GLint(0), GLsizei(4))},
      {"a copied part of an image",
       [](DispatchTableGL& t) { t.call<Slot::glCopyTexSubImage2D>()(GL_TEXTURE_2D, 0, 1, 2, 3, 4, 5, 6); },
       callText("glCopyTexSubImage2D", GLenum(GL_TEXTURE_2D), GLint(0), GLint(1), GLint(2), GLint(3), GLint(4),
                GLsizei(5), GLsizei(6))},
      {"a copied part of a 3D image",
       [](DispatchTableGL& t) { t.call<Slot::glCopyTexSubImage3D>()(GL_TEXTURE_2D, 0, 0, 0, 0, 0, 0, 4, 4); },
       callText("glCopyTexSubImage3D", GLenum(GL_TEXTURE_2D), GLint(0), GLint(0), GLint(0), GLint(0), GLint(0),
                GLint(0), GLsizei(4), GLsizei(4))},
      {"storage", [](DispatchTableGL& t) { t.call<Slot::glTexStorage2D>()(GL_TEXTURE_2D, 1, GL_RGBA8, 4, 4); },
       callText("glTexStorage2D", GLenum(GL_TEXTURE_2D), GLsizei(1), GLenum(GL_RGBA8), GLsizei(4), GLsizei(4))},
      {"the binding",
       [](DispatchTableGL& t) {
         static GLint name = 0;
         t.call<Slot::glGetIntegerv>()(GL_TEXTURE_BINDING_2D, &name);
       },
       ""},
  };
  for (const auto& c : cases) {
    // The case before has put texture 9 back, so every round has to bind 5 anew. This is why the
    // expected lines start with bind 5, the named parameter and bind 9, and only then the case's
    // own call.
    app().call<Slot::glTextureParameteriEXT>()(5, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    c.call(app());
    Lines expected{bindTexture(5), named, bindTexture(9)};
    if (!c.line.empty()) expected.push_back(c.line);
    Lines issued = calls();
    // A query's line carries its output's address: only its place matters.
    if (c.line.empty() && issued.size() == expected.size() + 1) issued.pop_back();
    EXPECT_EQ(issued, expected) << c.what;
  }
}

TEST_F(DsaInTheChain, TheApplicationsAttributeCallsAfterANamedVertexArrayCallMeetItsOwnObject) {
  app().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 4);
  // Points attribute 0 of object 3 at offset 8 in buffer 6. In the driver this leaves both the
  // vertex array object and the array buffer on the named call's choice.
  app().call<Slot::glVertexArrayVertexAttribOffsetEXT>()(3, 6, 0, 4, GL_FLOAT, GL_FALSE, 0, 8);
  calls();
  app().call<Slot::glEnableVertexAttribArray>()(1);
  app().call<Slot::glVertexAttribPointer>()(1, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  // The two restores are independent. Enabling an attribute changes only the object, so object 0
  // comes back first; buffer 4 waits until the pointer call, which stores the current array buffer
  // in the object.
  EXPECT_EQ(calls(), (Lines{callText("glBindVertexArray", GLuint(0)), callText("glEnableVertexAttribArray", GLuint(1)),
                            callText("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(4)),
                            callText("glVertexAttribPointer", GLuint(1), GLint(2), GLenum(GL_FLOAT),
                                     GLboolean(GL_FALSE), GLsizei(0), static_cast<const void*>(nullptr))}))
      << "object 0 and buffer 4 are the application's";
}

// Every call on the bound vertex array object after a named vertex-array
// call meets the application's object (and its array buffer) again: the
// element-array binding, the fixed-function arrays and their enables (which
// a compatibility driver takes itself), the generic attribute state and its
// queries.
TEST_F(DsaInTheChain, TheApplicationsVertexArrayCallsAfterANamedOneMeetTheApplicationsObject) {
  // An ES 2.0 driver has no fixed-function arrays; on a compatibility one these calls are expected
  // in the log as the application made them.
  describe(TestSupport::Driver::compatibility);
  app().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 4);
  calls();
  const void* none = nullptr;
  const struct {
    const char* what;
    void (*call)(DispatchTableGL&);
    // What follows the bind of object 0, which all cases share. The pointer calls and
    // glEnableClientState also bring buffer 4 back; the element-array binding and the divisor
    // bring back the object alone and leave the array buffer as it is.
    Lines lines;
  } cases[] = {
      {"the element-array binding",
       [](DispatchTableGL& t) { t.call<Slot::glBindBuffer>()(GL_ELEMENT_ARRAY_BUFFER, 7); },
       {callText("glBindBuffer", GLenum(GL_ELEMENT_ARRAY_BUFFER), GLuint(7))}},
      {"a vertex array",
       [](DispatchTableGL& t) { t.call<Slot::glVertexPointer>()(3, GL_FLOAT, 0, nullptr); },
       {callText("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(4)),
        callText("glVertexPointer", GLint(3), GLenum(GL_FLOAT), GLsizei(0), none)}},
      {"a colour array",
       [](DispatchTableGL& t) { t.call<Slot::glColorPointer>()(4, GL_FLOAT, 0, nullptr); },
       {callText("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(4)),
        callText("glColorPointer", GLint(4), GLenum(GL_FLOAT), GLsizei(0), none)}},
      {"a fog-coordinate array",
       [](DispatchTableGL& t) { t.call<Slot::glFogCoordPointer>()(GL_FLOAT, 0, nullptr); },
       {callText("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(4)),
        callText("glFogCoordPointer", GLenum(GL_FLOAT), GLsizei(0), none)}},
      {"a texture-coordinate array",
       [](DispatchTableGL& t) { t.call<Slot::glTexCoordPointer>()(2, GL_FLOAT, 0, nullptr); },
       {callText("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(4)),
        callText("glTexCoordPointer", GLint(2), GLenum(GL_FLOAT), GLsizei(0), none)}},
      {"an array's enable",
       [](DispatchTableGL& t) { t.call<Slot::glEnableClientState>()(GL_NORMAL_ARRAY); },
       {callText("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(4)),
        callText("glEnableClientState", GLenum(GL_NORMAL_ARRAY))}},
      {"a divisor",
       [](DispatchTableGL& t) { t.call<Slot::glVertexAttribDivisor>()(1, 2); },
       {callText("glVertexAttribDivisor", GLuint(1), GLuint(2))}},
  };
  for (const auto& c : cases) {
    app().call<Slot::glVertexArrayVertexAttribOffsetEXT>()(3, 6, 0, 4, GL_FLOAT, GL_FALSE, 0, 8);
    const Lines named = calls();
    ASSERT_FALSE(named.empty());
    // Object 3 has to be selected anew in each round, because the case before has put object 0
    // back.
    EXPECT_EQ(named.front(), callText("glBindVertexArray", GLuint(3)));
    c.call(app());
    Lines expected{callText("glBindVertexArray", GLuint(0))};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(calls(), expected) << c.what;
  }
  // A query of the object's state sees the application's object.
  app().call<Slot::glVertexArrayVertexAttribOffsetEXT>()(3, 6, 0, 4, GL_FLOAT, GL_FALSE, 0, 8);
  calls();
  GLint value = 0;
  // The element-array binding belongs to the vertex array object, so an answer taken while object
  // 3 is bound would be that object's and not the application's.
  app().call<Slot::glGetIntegerv>()(GL_ELEMENT_ARRAY_BUFFER_BINDING, &value);
  const Lines query = calls();
  ASSERT_FALSE(query.empty());
  // Only the first line is compared, since a line of the query itself would hold the address of
  // value.
  EXPECT_EQ(query.front(), callText("glBindVertexArray", GLuint(0)));
}

// A buffer call on the element-array target after a named vertex-array call
// meets the application's object, which holds that binding; one on the array
// target meets the application's array buffer and leaves the named object
// bound until something needs the application's.
TEST_F(DsaInTheChain, TheApplicationsElementBufferCallsAfterANamedVertexArrayCallMeetItsOwnObject) {
  describe(TestSupport::Driver::compatibility);
  app().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 4);
  calls();
  const struct {
    const char* what;
    // The target is a parameter, so that the loop can run each call twice: on the element-array
    // target, which needs the object, and on the array target, which does not.
    void (*call)(DispatchTableGL&, GLenum target);
  } cases[] = {
      {"glBufferData",
       [](DispatchTableGL& t, GLenum target) { t.call<Slot::glBufferData>()(target, 4, nullptr, GL_STATIC_DRAW); }},
      {"glBufferSubData",
       [](DispatchTableGL& t, GLenum target) { t.call<Slot::glBufferSubData>()(target, 0, 0, nullptr); }},
      {"glBufferStorage",
       [](DispatchTableGL& t, GLenum target) { t.call<Slot::glBufferStorage>()(target, 4, nullptr, 0); }},
      {"glMapBuffer", [](DispatchTableGL& t, GLenum target) { t.call<Slot::glMapBuffer>()(target, GL_WRITE_ONLY); }},
      {"glMapBufferRange",
       [](DispatchTableGL& t, GLenum target) { t.call<Slot::glMapBufferRange>()(target, 0, 4, GL_MAP_WRITE_BIT); }},
      {"glFlushMappedBufferRange",
       [](DispatchTableGL& t, GLenum target) { t.call<Slot::glFlushMappedBufferRange>()(target, 0, 4); }},
      {"glUnmapBuffer", [](DispatchTableGL& t, GLenum target) { t.call<Slot::glUnmapBuffer>()(target); }},
      {"glGetBufferParameteriv",
       [](DispatchTableGL& t, GLenum target) {
         // The queries write to locals: only the lines before the query are compared, never the
         // result.
         GLint size = 0;
         t.call<Slot::glGetBufferParameteriv>()(target, GL_BUFFER_SIZE, &size);
       }},
      {"glGetBufferParameteri64v",
       [](DispatchTableGL& t, GLenum target) {
         GLint64 size = 0;
         t.call<Slot::glGetBufferParameteri64v>()(target, GL_BUFFER_SIZE, &size);
       }},
      {"glGetBufferPointerv",
       [](DispatchTableGL& t, GLenum target) {
         void* pointer = nullptr;
         t.call<Slot::glGetBufferPointerv>()(target, GL_BUFFER_MAP_POINTER, &pointer);
       }},
      {"glGetBufferSubData",
       [](DispatchTableGL& t, GLenum target) {
         unsigned char byte = 0;
         t.call<Slot::glGetBufferSubData>()(target, 0, 1, &byte);
       }},
      {"glBufferDataARB",
       [](DispatchTableGL& t, GLenum target) { t.call<Slot::glBufferDataARB>()(target, 4, nullptr, GL_STATIC_DRAW); }},
      {"glMapBufferARB",
       [](DispatchTableGL& t, GLenum target) { t.call<Slot::glMapBufferARB>()(target, GL_WRITE_ONLY); }},
      {"glCopyBufferSubData (read)",
       [](DispatchTableGL& t, GLenum target) {
         // A copy names two targets. This entry tries the read side and the next one the write
         // side, each with a copy target on the other side, which is tied to neither the vertex
         // array object nor the array binding.
         t.call<Slot::glCopyBufferSubData>()(target, GL_COPY_WRITE_BUFFER, 0, 0, 1);
       }},
      {"glCopyBufferSubData (write)",
       [](DispatchTableGL& t, GLenum target) {
         t.call<Slot::glCopyBufferSubData>()(GL_COPY_READ_BUFFER, target, 0, 0, 1);
       }},
  };
  const std::string named = callText("glBindVertexArray", GLuint(3));
  const std::string application = callText("glBindVertexArray", GLuint(0));
  const std::string arrayBuffer = callText("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(4));
  for (const auto& c : cases) {
    app().call<Slot::glVertexArrayVertexAttribOffsetEXT>()(3, 6, 0, 4, GL_FLOAT, GL_FALSE, 0, 8);
    const Lines before = calls();
    ASSERT_FALSE(before.empty());
    // This holds only if the driver is back on object 0 at the start of the round, which the draw
    // at the end of the loop sees to.
    EXPECT_EQ(before.front(), named);
    c.call(app(), GL_ELEMENT_ARRAY_BUFFER);
    Lines elements = calls();
    // Cuts off the call's own line, which differs from case to case and may hold an address. If
    // there were fewer than two lines, resize would fill up with empty strings, so the comparison
    // fails and nothing is read past the end.
    elements.resize(2);
    EXPECT_EQ(elements, (Lines{application, arrayBuffer})) << c.what << ": the element buffer is its object's";

    // The element-array call has just restored the object and the buffer, so the named call is
    // made again before the array target is tried.
    app().call<Slot::glVertexArrayVertexAttribOffsetEXT>()(3, 6, 0, 4, GL_FLOAT, GL_FALSE, 0, 8);
    calls();
    c.call(app(), GL_ARRAY_BUFFER);
    Lines array = calls();
    // The whole log is searched, not just its start: object 0 must not be bound at any point of
    // this call.
    EXPECT_EQ(std::count(array.begin(), array.end(), application), 0) << c.what << ": the named object may stay";
    array.resize(1);
    EXPECT_EQ(array, Lines{arrayBuffer}) << c.what << ": the application's array buffer";
    // The array-target call has left object 3 selected. The draw brings object 0 back; without it
    // the next round's named call would find its object already bound, and its first line would
    // not be the expected bind.
    draw();
    // Throws away the lines of the draw, so that the next round starts with an empty log.
    calls();
  }
}

// The application's framebuffer comes back before the calls that read or
// write it: a read, a copy and a status never meet a named framebuffer.
TEST_F(DsaInTheChain, TheApplicationsFramebufferCallsAfterANamedOneMeetItsOwnFramebuffer) {
  // The application binds no framebuffer in this test, so its own is the default 0.
  const std::string unbind = callText("glBindFramebuffer", GLenum(GL_FRAMEBUFFER), GLuint(0));
  const struct {
    const char* what;
    void (*call)(DispatchTableGL&);
    // Empty for the read, whose line holds the address of its output. The last case is a named
    // call itself, but it copies from the current framebuffer and so needs the application's too;
    // it names texture 0, which is already bound, so no texture bind is expected.
    std::string line;
  } cases[] = {
      {"a read",
       [](DispatchTableGL& t) {
         // One RGBA pixel of unsigned bytes takes exactly these 4 bytes.
         static unsigned char pixel[4];
         t.call<Slot::glReadPixels>()(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
       },
       ""},
      {"a copy", [](DispatchTableGL& t) { t.call<Slot::glCopyTexSubImage2D>()(GL_TEXTURE_2D, 0, 0, 0, 0, 0, 2, 2); },
       callText("glCopyTexSubImage2D", GLenum(GL_TEXTURE_2D), GLint(0), GLint(0), GLint(0), GLint(0), GLint(0),
                GLsizei(2), GLsizei(2))},
      {"a status", [](DispatchTableGL& t) { t.call<Slot::glCheckFramebufferStatus>()(GL_FRAMEBUFFER); },
       callText("glCheckFramebufferStatus", GLenum(GL_FRAMEBUFFER))},
      {"a named texture's copy",
       [](DispatchTableGL& t) { t.call<Slot::glCopyTextureSubImage2DEXT>()(0, GL_TEXTURE_2D, 0, 0, 0, 0, 0, 2, 2); },
       callText("glCopyTexSubImage2D", GLenum(GL_TEXTURE_2D), GLint(0), GLint(0), GLint(0), GLint(0), GLint(0),
                GLsizei(2), GLsizei(2))},
  };
  for (const auto& c : cases) {
    // Attaching texture 5 leaves framebuffer 3 bound in the driver, so each case below has
    // something to restore.
    app().call<Slot::glNamedFramebufferTexture2DEXT>()(3, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 5, 0);
    const Lines named = calls();
    ASSERT_FALSE(named.empty());
    c.call(app());
    Lines issued = calls();
    // A read's line carries its output's address: only its place matters.
    if (c.line.empty() && issued.size() == 2) issued.pop_back();
    EXPECT_EQ(issued, c.line.empty() ? Lines{unbind} : (Lines{unbind, c.line})) << c.what;
  }
}

TEST_F(DsaInTheChain, ANamedMatrixCallOnAnotherModePutsTheModeBackWhenTheApplicationNeedsIt) {
  // The application's mode is still GL_MODELVIEW, the initial one, so a named call on the
  // projection matrix has to switch.
  app().call<Slot::glMatrixLoadIdentityEXT>()(GL_PROJECTION);
  app().call<Slot::glMatrixTranslatefEXT>()(GL_PROJECTION, 1, 2, 3);
  EXPECT_EQ(calls(), (Lines{matrixMode(GL_PROJECTION), callText("glLoadIdentity"),
                            callText("glTranslatef", 1.0f, 2.0f, 3.0f)}))
      << "the mode is selected once and stays";

  app().call<Slot::glMatrixMode>()(GL_TEXTURE);
  EXPECT_TRUE(calls().empty()) << "the application's mode is only recorded while another one is selected";
  app().call<Slot::glLoadIdentity>()();
  // The recorded mode takes effect here, before the first call that works on the current matrix.
  // GL_MODELVIEW is not selected in between, as the application had already left it.
  EXPECT_EQ(calls(), (Lines{matrixMode(GL_TEXTURE), callText("glLoadIdentity")}));

  // Now the application's mode is GL_TEXTURE, so even the model-view matrix counts as another mode
  // and needs a switch.
  app().call<Slot::glMatrixScalefEXT>()(GL_MODELVIEW, 2, 2, 1);
  draw();
  EXPECT_EQ(calls(), (Lines{matrixMode(GL_MODELVIEW), callText("glScalef", 2.0f, 2.0f, 1.0f),
                            matrixMode(GL_TEXTURE), drawArrays()}))
      << "a draw puts the application's mode back";
}

TEST_F(DsaInTheChain, ANamedTextureMatrixSelectsItsUnitAndBothComeBack) {
  app().call<Slot::glMatrixLoadIdentityEXT>()(GL_TEXTURE2);
  // GL_TEXTURE2 as a matrix name means the texture matrix of unit 2. Each unit has its own, so the
  // unit must be active as well as the mode set before the matrix is loaded.
  app().call<Slot::glPushMatrix>()();
  // The push belongs on the application's matrix, so GL_MODELVIEW and unit 0, both the initial
  // values, are back before it. The mode returns first and then the unit, the reverse of the order
  // in which they were selected.
  EXPECT_EQ(calls(), (Lines{callText("glActiveTexture", GLenum(GL_TEXTURE2)), matrixMode(GL_TEXTURE),
                            callText("glLoadIdentity"), matrixMode(GL_MODELVIEW),
                            callText("glActiveTexture", GLenum(GL_TEXTURE0)), callText("glPushMatrix")}));
}

}  // namespace
}  // namespace Zorvel
