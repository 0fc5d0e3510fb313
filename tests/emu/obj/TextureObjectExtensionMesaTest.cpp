// GL_EXT_texture_object's forms of the texture-object calls (names, binds,
// queries, priorities and deletes) are the core calls: through Zorvel on
// Mesa's ES 2.0 driver, which has neither, they answer and draw as on
// Mesa's desktop GL, whichever form makes a texture and whichever asks of
// it.
#include <gtest/gtest.h>

#include <vector>

#include "ScenePictures.h"
#include "generated/entry_points.gen.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 16;

// One form of each call.
struct TextureObjectCalls {
  decltype(&zglGenTextures) gen;
  decltype(&zglBindTexture) bind;
  decltype(&zglIsTexture) is;
  decltype(&zglDeleteTextures) remove;
  decltype(&zglPrioritizeTextures) prioritize;
};

TextureObjectCalls extensionForms(const SceneGL& gl) {
  return {function(gl, &zglGenTexturesEXT, "glGenTexturesEXT"), function(gl, &zglBindTextureEXT, "glBindTextureEXT"),
          function(gl, &zglIsTextureEXT, "glIsTextureEXT"), function(gl, &zglDeleteTexturesEXT, "glDeleteTexturesEXT"),
          function(gl, &zglPrioritizeTexturesEXT, "glPrioritizeTexturesEXT")};
}

TextureObjectCalls coreForms(const SceneGL& gl) {
  return {function(gl, &zglGenTextures, "glGenTextures"), function(gl, &zglBindTexture, "glBindTexture"),
          function(gl, &zglIsTexture, "glIsTexture"), function(gl, &zglDeleteTextures, "glDeleteTextures"),
          function(gl, &zglPrioritizeTextures, "glPrioritizeTextures")};
}

// Two names made by one form and a red texture bound in the first by the
// other: both forms answer which name is a texture, the binding query its
// name; the texture draws, and once deleted it is no texture, the binding 0
// and the unit untextured.
void makeAndAsk(const SceneGL& gl, const TextureObjectCalls& make, const TextureObjectCalls& ask, Answers& out) {
  GLuint names[2] = {};
  make.gen(2, names);
  out.push_back(names[0] != 0 && names[1] != 0 && names[0] != names[1]);
  ask.bind(GL_TEXTURE_2D, names[0]);
  const unsigned char red[16] = {200, 40, 40, 255, 200, 40, 40, 255, 200, 40, 40, 255, 200, 40, 40, 255};
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, red);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  for (const TextureObjectCalls* form : {&make, &ask})
    for (GLuint name : names) out.push_back(form->is(name));
  out.push_back(integer(gl, GL_TEXTURE_BINDING_2D) == GLint(names[0]));
  const GLclampf priority = 0.5f;
  ask.prioritize(1, names, &priority);
  pushError(gl, out);
  gl.Enable(GL_TEXTURE_2D);
  gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  gl.Color4f(0.2f, 0.8f, 0.2f, 1);
  texturedRectangle(gl, 1, 1, 7, 15);
  make.remove(2, names);
  for (const TextureObjectCalls* form : {&make, &ask}) out.push_back(form->is(names[0]));
  out.push_back(integer(gl, GL_TEXTURE_BINDING_2D));
  texturedRectangle(gl, 9, 1, 15, 15);
  gl.Disable(GL_TEXTURE_2D);
  pushError(gl, out);
}

struct FormsCase {
  const char* name;
  TextureObjectCalls (*make)(const SceneGL& gl);
  TextureObjectCalls (*ask)(const SceneGL& gl);
};

const FormsCase kCases[] = {
    {"made, bound and asked by the extension's forms", extensionForms, extensionForms},
    {"made by the extension's forms, bound and asked by the core's", extensionForms, coreForms},
    {"made by the core forms, bound and asked by the extension's", coreForms, extensionForms},
};

TEST(TextureObjectExtensionOnMesa, ItsFormsAreTheCoreCallsAsOnDesktop) {
  for (const FormsCase& c : kCases) {
    SCOPED_TRACE(c.name);
    expectDesktopAnswers(c.name, kSize, GL_NO_ERROR,
                         [&](const SceneGL& gl, Answers& out) { makeAndAsk(gl, c.make(gl), c.ask(gl), out); });
  }
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
