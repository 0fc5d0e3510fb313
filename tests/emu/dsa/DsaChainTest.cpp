// The direct-state-access emulator in the chain of an ES 2.0 context on a
// recording driver: the calls an application's direct-state-access calls
// become, and the lazy restores of its own selection before the calls that
// depend on it.
#include <vector>

#include "FeatureSupport.h"
#include "emu/dsa/dsa.h"

namespace Zorvel {
namespace {

using TestSupport::callLog;
using TestSupport::callText;
using Lines = std::vector<std::string>;

std::string bindTexture(GLuint name) { return callText("glBindTexture", GLenum(GL_TEXTURE_2D), name); }
std::string texParameter(GLenum pname, GLint value) {
  return callText("glTexParameteri", GLenum(GL_TEXTURE_2D), pname, value);
}
std::string matrixMode(GLenum mode) { return callText("glMatrixMode", mode); }
std::string drawArrays() { return callText("glDrawArrays", GLenum(GL_TRIANGLES), GLint(0), GLsizei(3)); }

// Only the direct-state-access emulator is present: no fixed-function
// emulator takes the matrix calls, so they reach the driver as they are.
class DsaInTheChain : public TestSupport::FeatureTest {
 protected:
  void SetUp() override {
    Emu::createDsa(*ctx);
    forget();
  }
  void TearDown() override { Emu::destroyDsa(*ctx); }
  DispatchTableGL& app() { return front(); }
  Lines calls() {
    Lines log = callLog();
    callLog().clear();
    return log;
  }
  void draw() { app().call<Slot::glDrawArrays>()(GL_TRIANGLES, 0, 3); }
};

TEST_F(DsaInTheChain, ARunOfNamedTextureParametersBindsOnceAndTheDrawPutsTheBindingBack) {
  const GLuint t = 5, bound = 8;
  app().call<Slot::glBindTexture>()(GL_TEXTURE_2D, bound);
  EXPECT_EQ(calls(), Lines{bindTexture(bound)}) << "unit 0 is active: the application's bind goes on";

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
  EXPECT_EQ(calls(), (Lines{bindTexture(9), drawArrays()}));

  const std::string named = texParameter(GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  const struct {
    const char* what;
    void (*call)(DispatchTableGL&);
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
  };
  for (const auto& c : cases) {
    app().call<Slot::glTextureParameteriEXT>()(5, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    c.call(app());
    EXPECT_EQ(calls(), (Lines{bindTexture(5), named, bindTexture(9), c.line})) << c.what;
  }
}

TEST_F(DsaInTheChain, TheApplicationsAttributeCallsAfterANamedVertexArrayCallMeetItsOwnObject) {
  app().call<Slot::glBindBuffer>()(GL_ARRAY_BUFFER, 4);
  app().call<Slot::glVertexArrayVertexAttribOffsetEXT>()(3, 6, 0, 4, GL_FLOAT, GL_FALSE, 0, 8);
  calls();
  app().call<Slot::glEnableVertexAttribArray>()(1);
  app().call<Slot::glVertexAttribPointer>()(1, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  EXPECT_EQ(calls(), (Lines{callText("glBindVertexArray", GLuint(0)), callText("glEnableVertexAttribArray", GLuint(1)),
                            callText("glBindBuffer", GLenum(GL_ARRAY_BUFFER), GLuint(4)),
                            callText("glVertexAttribPointer", GLuint(1), GLint(2), GLenum(GL_FLOAT),
                                     GLboolean(GL_FALSE), GLsizei(0), static_cast<const void*>(nullptr))}))
      << "object 0 and buffer 4 are the application's";
}

TEST_F(DsaInTheChain, ANamedMatrixCallOnAnotherModePutsTheModeBackWhenTheApplicationNeedsIt) {
  app().call<Slot::glMatrixLoadIdentityEXT>()(GL_PROJECTION);
  app().call<Slot::glMatrixTranslatefEXT>()(GL_PROJECTION, 1, 2, 3);
  EXPECT_EQ(calls(), (Lines{matrixMode(GL_PROJECTION), callText("glLoadIdentity"),
                            callText("glTranslatef", 1.0f, 2.0f, 3.0f)}))
      << "the mode is selected once and stays";

  app().call<Slot::glMatrixMode>()(GL_TEXTURE);
  EXPECT_TRUE(calls().empty()) << "the application's mode is only recorded while another one is selected";
  app().call<Slot::glLoadIdentity>()();
  EXPECT_EQ(calls(), (Lines{matrixMode(GL_TEXTURE), callText("glLoadIdentity")}));

  app().call<Slot::glMatrixScalefEXT>()(GL_MODELVIEW, 2, 2, 1);
  draw();
  EXPECT_EQ(calls(), (Lines{matrixMode(GL_MODELVIEW), callText("glScalef", 2.0f, 2.0f, 1.0f),
                            matrixMode(GL_TEXTURE), drawArrays()}))
      << "a draw puts the application's mode back";
}

TEST_F(DsaInTheChain, ANamedTextureMatrixSelectsItsUnitAndBothComeBack) {
  app().call<Slot::glMatrixLoadIdentityEXT>()(GL_TEXTURE2);
  app().call<Slot::glPushMatrix>()();
  EXPECT_EQ(calls(), (Lines{callText("glActiveTexture", GLenum(GL_TEXTURE2)), matrixMode(GL_TEXTURE),
                            callText("glLoadIdentity"), matrixMode(GL_MODELVIEW),
                            callText("glActiveTexture", GLenum(GL_TEXTURE0)), callText("glPushMatrix")}));
}

}  // namespace
}  // namespace Zorvel
