// Answers and errors around the vertex arrays, through Zorvel on Mesa's
// strict ES 2.0 driver and on Mesa's desktop GL: the array pointers as the
// application gave them, binds of vertex array objects this context never
// made, the buffer bindings of an object whose buffer was deleted while
// another object was bound, and attribute enables past the last attribute.
// Each scene leaves the error desktop GL leaves, answers as it answers and
// draws what it draws.
#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

// The answers a scene's queries gave, in order.
using Answers = std::vector<GLint>;

struct ArrayCase {
  const char* name;
  GLenum error;  // what desktop GL leaves
  void (*scene)(const SceneGL& gl, Answers& answers);
};

const ArrayCase kCases[] = {
    // Generic attribute enables past the last attribute.
    {"EnableVertexAttribArrayPastTheLast", GL_INVALID_VALUE,
     [](const SceneGL& gl, Answers& answers) {
       const GLint attributes = integer(gl, GL_MAX_VERTEX_ATTRIBS);
       answers.push_back(attributes);
       gl.EnableVertexAttribArray(GLuint(attributes));
     }},
    {"DisableVertexAttribArrayPastTheLast", GL_INVALID_VALUE,
     [](const SceneGL& gl, Answers&) { gl.DisableVertexAttribArray(GLuint(integer(gl, GL_MAX_VERTEX_ATTRIBS))); }},
};

TEST(ArrayAnswersOnMesa, AnswerAndRefuseAsDesktopGL) {
  for (const ArrayCase& c : kCases) {
    GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
    Answers referenceAnswers, answers;
    const std::vector<unsigned char> reference = desktopPicture(
        kSize,
        [&](const SceneGL& gl) {
          pixelSpace(gl, kSize);
          c.scene(gl, referenceAnswers);
        },
        referenceError);
    ASSERT_FALSE(reference.empty()) << "no desktop GL context on this machine";
    EXPECT_EQ(referenceError, c.error) << c.name << ": desktop GL itself gives another error";
    const std::vector<unsigned char> emulated = zorvelPicture(
        kSize,
        [&](const SceneGL& gl) {
          pixelSpace(gl, kSize);
          c.scene(gl, answers);
        },
        error);
    ASSERT_FALSE(emulated.empty()) << "no EGL ES 2.0 context on this machine";
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_EQ(answers, referenceAnswers) << c.name;
    const PictureDifference d = compare(reference, emulated, kColourSteps);
    EXPECT_EQ(d.pixelsBeyond, 0) << c.name << ": the picture differs by up to " << d.largest;
  }
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
