// Getters the layer answers itself (at the entry point or in an emulator),
// called with a null output pointer on Mesa's ES 2.0 driver: nothing is
// written, nothing crashes and no error is left behind.
#include <functional>
#include <string>
#include <vector>

#include "EglFixture.h"
#include "core/context.h"
#include "generated/entry_points.gen.h"
#include "init/init.h"

namespace Zorvel {
namespace {

// Adds nothing to EglTest, which supplies the `target` used below; the derived name only gives
// these tests a suite of their own.
class NullOutputsOnMesa : public TestSupport::EglTest {};

// Getters differ in signature, so each is wrapped in a lambda without arguments and one loop can
// run them all.
struct Case {
  std::string what;  // the call and who answers it
  // Names a getter needs, such as the texture or the sampler, are captured by value when the table
  // is built, so they must be generated before it.
  std::function<void()> call;
};

// A null pointer leaves no value to compare, so a stray write can show only as a crash of the test
// process; the error flag is the one thing checked after each call.
TEST_F(NullOutputsOnMesa, AnsweredGettersWriteNothing) {
  ZorvelMakeCurrent(target.context);
  // Fatal on failure, because the zgl calls below need a current context.
  ASSERT_NE(Thread::CurrentContext(), nullptr);
  GLuint texture = 0, sampler = 0;
  zglGenTextures(1, &texture);
  zglBindTexture(GL_TEXTURE_2D, texture);
  zglGenSamplers(1, &sampler);
  zglBindSampler(0, sampler);
  // Proves the setup left no error pending; otherwise the first case in the loop would be blamed
  // for it.
  ASSERT_EQ(zglGetError(), static_cast<GLenum>(GL_NO_ERROR));

  const std::vector<Case> cases = {
      {"glGetInteger64v(GL_NUM_EXTENSIONS), the entry point", [] { zglGetInteger64v(GL_NUM_EXTENSIONS, nullptr); }},
      {"glGetIntegerv(GL_NUM_EXTENSIONS), the entry point", [] { zglGetIntegerv(GL_NUM_EXTENSIONS, nullptr); }},
      {"glGetFloatv(GL_NUM_EXTENSIONS), the entry point", [] { zglGetFloatv(GL_NUM_EXTENSIONS, nullptr); }},
      {"glGetDoublev(GL_NUM_EXTENSIONS), the entry point", [] { zglGetDoublev(GL_NUM_EXTENSIONS, nullptr); }},
      {"glGetBooleanv(GL_NUM_EXTENSIONS), the entry point", [] { zglGetBooleanv(GL_NUM_EXTENSIONS, nullptr); }},
      {"glGetIntegerv(GL_MATRIX_MODE), fixed function", [] { zglGetIntegerv(GL_MATRIX_MODE, nullptr); }},
      {"glGetFloatv(GL_MODELVIEW_MATRIX), fixed function", [] { zglGetFloatv(GL_MODELVIEW_MATRIX, nullptr); }},
      {"glGetLightfv, fixed function", [] { zglGetLightfv(GL_LIGHT0, GL_DIFFUSE, nullptr); }},
      {"glGetMaterialfv, fixed function", [] { zglGetMaterialfv(GL_FRONT, GL_AMBIENT, nullptr); }},
      {"glGetTexEnvfv, fixed function", [] { zglGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, nullptr); }},
      {"glGetTexGenfv, fixed function", [] { zglGetTexGenfv(GL_S, GL_OBJECT_PLANE, nullptr); }},
      {"glGetIntegerv(GL_ATTRIB_STACK_DEPTH), attribute stack",
       [] { zglGetIntegerv(GL_ATTRIB_STACK_DEPTH, nullptr); }},
      {"glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH), client attribute stack",
       [] { zglGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, nullptr); }},
      {"glGetIntegerv(GL_PERSPECTIVE_CORRECTION_HINT), hints",
       [] { zglGetIntegerv(GL_PERSPECTIVE_CORRECTION_HINT, nullptr); }},
      {"glGetIntegerv(GL_TEXTURE_BINDING_2D), sampler objects",
       [] { zglGetIntegerv(GL_TEXTURE_BINDING_2D, nullptr); }},
      {"glGetIntegerv(GL_VERTEX_ARRAY_BINDING), vertex array objects",
       [] { zglGetIntegerv(GL_VERTEX_ARRAY_BINDING, nullptr); }},
      {"glGetTexParameteriv, sampler objects",
       [] { zglGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nullptr); }},
      {"glGetSamplerParameteriv, sampler objects",
       [sampler] { zglGetSamplerParameteriv(sampler, GL_TEXTURE_MIN_FILTER, nullptr); }},
      {"glGetVertexAttribiv, vertex array objects",
       [] { zglGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED, nullptr); }},
      {"glGetVertexAttribPointerv, vertex array objects",
       [] { zglGetVertexAttribPointerv(0, GL_VERTEX_ATTRIB_ARRAY_POINTER, nullptr); }},
      {"glGetTexLevelParameteriv, attribute stack", [] {
         // Level 0 was never given an image. The query is still legal and its width is 0, so no
         // error is expected.
         zglGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, nullptr);
       }},
      {"glGetTextureParameterivEXT, direct state access",
       [texture] { zglGetTextureParameterivEXT(texture, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nullptr); }},
      {"glGetPolygonStipple, attribute stack", [] { zglGetPolygonStipple(nullptr); }},
  };
  for (const Case& c : cases) {
    c.call();
    // Reading the error also clears it, so a failing case does not taint the next one. EXPECT lets
    // the remaining cases run, and `what` tells which call failed.
    EXPECT_EQ(zglGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.what;
  }

  // Both objects are still bound here; GL drops the current context's bindings to them on
  // deletion. This comes before the context is destroyed, since the deletions need it.
  zglDeleteSamplers(1, &sampler);
  zglDeleteTextures(1, &texture);
  ZorvelDestroyContext(target.context);
}

}  // namespace
}  // namespace Zorvel
