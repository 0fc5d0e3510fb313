// The active uniforms and attributes of application programs, as the
// application reads them through Zorvel on Mesa's strict ES 2.0 driver and
// from Mesa's own desktop GL: the same names, types and sizes (compared as
// sets: GL leaves the order open), counts and longest lengths, whatever the
// layer adds to the texts or links in beside them.
#include <gtest/gtest.h>

#include <set>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "ScenePictures.h"
#include "info/token.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 16;

// One active variable as GL answers it.
struct Active {
  std::string name;
  GLint size;
  GLenum type;
  bool operator<(const Active& o) const { return std::tie(name, size, type) < std::tie(o.name, o.size, o.type); }
  bool operator==(const Active& o) const { return std::tie(name, size, type) == std::tie(o.name, o.size, o.type); }
};

std::ostream& operator<<(std::ostream& out, const Active& a) {
  return out << a.name << " " << Token::GLenumToString(a.type) << "[" << a.size << "]";
}

// What a program answers of one list: its count, its longest name (with the
// NUL), its variables, and whether each entry's length agreed with its name.
struct ActiveList {
  GLint count = -1;
  GLint maxLength = -1;
  std::set<Active> variables;
  bool lengthsAgree = true;
  GLenum pastTheEnd = GL_NO_ERROR;  // the error of the index after the last
  bool operator==(const ActiveList& o) const {
    return count == o.count && maxLength == o.maxLength && variables == o.variables &&
           lengthsAgree == o.lengthsAgree && pastTheEnd == o.pastTheEnd;
  }
};

std::ostream& operator<<(std::ostream& out, const ActiveList& l) {
  out << "count " << l.count << ", max length " << l.maxLength << ", past the end "
      << Token::GLenumToString(l.pastTheEnd) << (l.lengthsAgree ? "" : ", lengths disagree") << ":";
  for (const Active& a : l.variables) out << " " << a;
  return out;
}

using GetActive = void (*)(GLuint, GLuint, GLsizei, GLsizei*, GLint*, GLenum*, GLchar*);

ActiveList activeList(const SceneGL& gl, GLuint program, GLenum countName, GLenum lengthName, GetActive get) {
  ActiveList list;
  gl.GetProgramiv(program, countName, &list.count);
  gl.GetProgramiv(program, lengthName, &list.maxLength);
  for (GLint i = 0; i < list.count; ++i) {
    char name[128] = {};
    GLsizei length = -1;
    GLint size = -1;
    GLenum type = 0;
    get(program, GLuint(i), GLsizei(sizeof name), &length, &size, &type, name);
    list.lengthsAgree = list.lengthsAgree && length == GLsizei(std::string(name).size());
    list.variables.insert({name, size, type});
  }
  gl.GetError();
  char name[8] = "unset";
  GLint size = -7;
  GLenum type = 7;
  get(program, GLuint(list.count < 0 ? 0 : list.count), GLsizei(sizeof name), nullptr, &size, &type, name);
  list.pastTheEnd = gl.GetError();
  list.lengthsAgree = list.lengthsAgree && size == -7 && type == 7 && std::string(name) == "unset";
  return list;
}

struct Lists {
  ActiveList uniforms, attributes;
  GLint linked = -1;
};

// The lists of a program of the texts given (null: no shader of that stage).
Lists listsOf(const SceneGL& gl, const char* vertex, const char* fragment) {
  const GLuint program = linkedProgramOf(gl, vertex, fragment);
  Lists lists;
  gl.GetProgramiv(program, GL_LINK_STATUS, &lists.linked);
  lists.uniforms = activeList(gl, program, GL_ACTIVE_UNIFORMS, GL_ACTIVE_UNIFORM_MAX_LENGTH,
                              function(gl, &zglGetActiveUniform, "glGetActiveUniform"));
  lists.attributes = activeList(gl, program, GL_ACTIVE_ATTRIBUTES, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH,
                                function(gl, &zglGetActiveAttrib, "glGetActiveAttrib"));
  gl.DeleteProgram(program);
  return lists;
}

struct ProgramCase {
  const char* name;
  const char* vertex;
  const char* fragment;
};

void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.name; }

const char* const kConstantFragment = "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";

const ProgramCase kPrograms[] = {
    {"OwnUniformAlone", "uniform vec4 u; void main() { gl_Position = gl_Vertex + u; }\n", kConstantFragment},
    {"MatricesAndAttributes",
     "uniform float scale;\n"
     "varying vec4 coordinate;\n"
     "void main() {\n"
     "  gl_FrontColor = gl_Color;\n"
     "  coordinate = gl_TextureMatrix[0] * gl_MultiTexCoord0 + gl_TextureMatrixInverse[1] * gl_MultiTexCoord1;\n"
     "  vec3 n = gl_NormalMatrix * gl_Normal;\n"
     "  gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex * scale + vec4(n, 0.0);\n"
     "}\n",
     "varying vec4 coordinate;\n"
     "void main() { gl_FragColor = gl_Color + coordinate; }\n"},
    {"Ftransform", "void main() { gl_Position = ftransform(); }\n", kConstantFragment},
    {"FogCoordinate", "varying float f; void main() { f = gl_FogCoord; gl_Position = gl_Vertex; }\n",
     "varying float f; void main() { gl_FragColor = vec4(f); }\n"},
    {"ModelviewAndProjection",
     "void main() { gl_Position = gl_ProjectionMatrix * (gl_ModelViewMatrix * gl_Vertex); }\n", kConstantFragment},
    {"GenericAttributesAndArrays",
     "attribute vec3 position;\n"
     "attribute vec2 uv;\n"
     "uniform mat4 transform;\n"
     "uniform vec4 offsets[3];\n"
     "varying vec2 coordinate;\n"
     "void main() {\n"
     "  coordinate = uv;\n"
     "  gl_Position = transform * vec4(position, 1.0) + offsets[2];\n"
     "}\n",
     "uniform sampler2D picture;\n"
     "uniform vec4 tints[2];\n"
     "varying vec2 coordinate;\n"
     "void main() { gl_FragColor = texture2D(picture, coordinate) * tints[1]; }\n"},
    {"ColourOutputs",
     "void main() {\n"
     "  gl_FrontColor = gl_Color * 2.0;\n"
     "  gl_FrontSecondaryColor = gl_SecondaryColor;\n"
     "  gl_Position = gl_Vertex;\n"
     "}\n",
     "void main() { gl_FragColor = gl_Color + gl_SecondaryColor; }\n"},
    // Desktop GL keeps a vertex shader's built-in outputs, and so the
    // attributes read for them, where the fragment shader reads none.
    {"ColourOfAnOutputNotRead",
     "attribute vec4 position;\n"
     "attribute vec3 offset;\n"
     "attribute float weight;\n"
     "void main() {\n"
     "  gl_FrontColor = gl_Color;\n"
     "  gl_FrontSecondaryColor = gl_SecondaryColor * gl_MultiTexCoord2 + vec4(gl_Normal, gl_FogCoord);\n"
     "  gl_Position = position + vec4(offset, 0.0) * weight;\n"
     "}\n",
     kConstantFragment},
#ifdef ZORVEL_TEST_HAVE_GLSLANG
    // Not those of a branch the preprocessor leaves out.
    {"ColourOfABranchLeftOut",
     "attribute vec4 position;\n"
     "void main() {\n"
     "#ifdef COLOURED\n"
     "  gl_FrontColor = gl_Color;\n"
     "#endif\n"
     "  gl_Position = position;\n"
     "}\n",
     kConstantFragment},
#endif
    {"FragmentShaderAlone", nullptr, "uniform vec4 k; void main() { gl_FragColor = k; }\n"},
    {"FragmentShaderAloneReadingColours", nullptr,
     "uniform vec4 k; void main() { gl_FragColor = k * gl_Color + gl_TexCoord[0]; }\n"},
    {"VertexShaderAlone", "uniform vec4 u; void main() { gl_Position = gl_Vertex + u; }\n", nullptr},
    {"NoShader", nullptr, nullptr},
};

// On the strict ES 2.0 driver, asked for before the desktop reference
// starts EGL.
class ActiveListsOnMesa : public ::testing::TestWithParam<ProgramCase> {
 protected:
  void SetUp() override { ZorvelForceES2(); }
};

// Both lists of the program answer as desktop GL's do.
TEST_P(ActiveListsOnMesa, AnswerAsDesktopGL) {
  const ProgramCase& c = GetParam();
  Lists reference, emulated;
  ASSERT_TRUE(inDesktopContext(kSize, [&](const SceneGL& gl) { reference = listsOf(gl, c.vertex, c.fragment); }))
      << "no desktop GL context on this machine";
  ASSERT_TRUE(inZorvelContext(kSize, [&](const SceneGL& gl) { emulated = listsOf(gl, c.vertex, c.fragment); }))
      << "no EGL ES 2.0 context on this machine";
  ASSERT_EQ(reference.linked, GL_TRUE) << "the reference program does not link";
  EXPECT_EQ(emulated.linked, GL_TRUE);
  EXPECT_EQ(emulated.uniforms, reference.uniforms);
  EXPECT_EQ(emulated.attributes, reference.attributes);
}

INSTANTIATE_TEST_SUITE_P(Programs, ActiveListsOnMesa, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) { return info.param.name; });

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
