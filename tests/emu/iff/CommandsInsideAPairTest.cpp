// GL's rule between glBegin and glEnd: a command other than those that give
// a vertex its attributes (and glArrayElement, the evaluator's, glMaterial
// and the display lists' calls) leaves GL_INVALID_OPERATION there and does
// nothing: no binding, deletion, definition, unit, capability, program or
// shader change, no map, unmap or flush, no query's answer, and glGetError
// itself answers no error there. The pair draws with the texture of its
// glBegin, the calls after it see every object as it was, and a relink
// after it links the shaders attached before. Through Zorvel on Mesa's
// strict ES 2.0 driver against Mesa's desktop GL drawing the same scene.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ClientArrayScene.h"
#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

constexpr int kSize = 64;

const Point kPoints[] = {{4, 4}, {30, 4}, {4, 30}};
const GLfloat kCoordinates[][2] = {{0, 0}, {1, 0}, {0, 1}};
const unsigned char kRed[16] = {200, 0, 0, 255, 200, 0, 0, 255, 200, 0, 0, 255, 200, 0, 0, 255};
const unsigned char kGreen[16] = {0, 200, 0, 255, 0, 200, 0, 255, 0, 200, 0, 255, 0, 200, 0, 255};

const char* const kVertexText = "void main() { gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex; }\n";
const char* const kOrangeText = "void main() { gl_FragColor = vec4(0.9, 0.5, 0.1, 1.0); }\n";
const char* const kTealText = "void main() { gl_FragColor = vec4(0.1, 0.7, 0.6, 1.0); }\n";

// What the scene made before its pair: the bound red texture and a green
// one; a buffer bound to GL_ARRAY_BUFFER and mapped for explicit flushes;
// a program of a vertex and an orange fragment shader, not in use, and a
// teal fragment shader attached to none.
struct Objects {
  GLuint texture, green, buffer, program, orange, teal;
};

struct RefusedCommand {
  const char* name;
  void (*call)(const SceneGL& gl, const Objects& o, Answers& out);
};
void PrintTo(const RefusedCommand& c, std::ostream* os) { *os << c.name; }

GLuint compiledShader(const SceneGL& gl, GLenum stage, const char* text) {
  const GLuint shader = gl.CreateShader(stage);
  gl.ShaderSource(shader, 1, &text, nullptr);
  gl.CompileShader(shader);
  return shader;
}

const RefusedCommand kRefusedCommands[] = {
    {"BindTexture", [](const SceneGL& gl, const Objects& o, Answers&) { gl.BindTexture(GL_TEXTURE_2D, o.green); }},
    {"DeleteTexturesOfTheBoundTexture",
     [](const SceneGL& gl, const Objects& o, Answers&) { gl.DeleteTextures(1, &o.texture); }},
    {"TexImage2D",
     [](const SceneGL& gl, const Objects&, Answers&) {
       gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, kGreen);
     }},
    {"TexSubImage2D",
     [](const SceneGL& gl, const Objects&, Answers&) {
       gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, kGreen);
     }},
    {"ActiveTexture", [](const SceneGL& gl, const Objects&, Answers&) { gl.ActiveTexture(GL_TEXTURE1); }},
    {"DisableTexturing", [](const SceneGL& gl, const Objects&, Answers&) { gl.Disable(GL_TEXTURE_2D); }},
    {"BindBuffer", [](const SceneGL& gl, const Objects&, Answers&) { gl.BindBuffer(GL_ARRAY_BUFFER, 0); }},
    {"DeleteBuffers", [](const SceneGL& gl, const Objects& o, Answers&) { gl.DeleteBuffers(1, &o.buffer); }},
    {"MapBuffer",
     [](const SceneGL& gl, const Objects&, Answers& out) {
       out.push_back(gl.MapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY) != nullptr);
     }},
    {"UnmapBuffer",
     [](const SceneGL& gl, const Objects&, Answers& out) { out.push_back(gl.UnmapBuffer(GL_ARRAY_BUFFER)); }},
    {"FlushMappedBufferRange",
     [](const SceneGL& gl, const Objects&, Answers&) {
       function(gl, &zglFlushMappedBufferRange, "glFlushMappedBufferRange")(GL_ARRAY_BUFFER, 0, 4);
     }},
    {"UseProgram", [](const SceneGL& gl, const Objects& o, Answers&) { gl.UseProgram(o.program); }},
    {"DeleteProgram", [](const SceneGL& gl, const Objects& o, Answers&) { gl.DeleteProgram(o.program); }},
    {"DetachShader",
     [](const SceneGL& gl, const Objects& o, Answers&) {
       function(gl, &zglDetachShader, "glDetachShader")(o.program, o.orange);
     }},
    {"AttachShader",
     [](const SceneGL& gl, const Objects& o, Answers&) {
       function(gl, &zglDetachShader, "glDetachShader")(o.program, o.orange);
       gl.AttachShader(o.program, o.teal);
     }},
    // Queries answer nothing, and write nothing.
    {"GetIntegerv",
     [](const SceneGL& gl, const Objects&, Answers& out) { out.push_back(integer(gl, GL_TEXTURE_BINDING_2D)); }},
    // The queries the layer answers itself, the strings and the extension
    // count, answer none either: null, and nothing written.
    {"GetStringOfTheAdvertisedNames",
     [](const SceneGL& gl, const Objects&, Answers& out) {
       const auto getString = function(gl, &zglGetString, "glGetString");
       for (const GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_EXTENSIONS})
         out.push_back(getString(name) == nullptr);
     }},
    {"GetStringiOfTheExtensions",
     [](const SceneGL& gl, const Objects&, Answers& out) {
       out.push_back(function(gl, &zglGetStringi, "glGetStringi")(GL_EXTENSIONS, 0) == nullptr);
     }},
    {"GetOfTheExtensionCount",
     [](const SceneGL& gl, const Objects&, Answers& out) {
       out.push_back(integer(gl, GL_NUM_EXTENSIONS));
       GLfloat f = -7;
       gl.GetFloatv(GL_NUM_EXTENSIONS, &f);
       out.push_back(GLint(f));
       GLdouble d = -7;
       gl.GetDoublev(GL_NUM_EXTENSIONS, &d);
       out.push_back(GLint(d));
       GLboolean b = 7;
       gl.GetBooleanv(GL_NUM_EXTENSIONS, &b);
       out.push_back(b);
       GLint64 wide = -7;
       function(gl, &zglGetInteger64v, "glGetInteger64v")(GL_NUM_EXTENSIONS, &wide);
       out.push_back(GLint(wide));
     }},
    {"IsTexture",
     [](const SceneGL& gl, const Objects& o, Answers& out) {
       out.push_back(function(gl, &zglIsTexture, "glIsTexture")(o.texture));
     }},
    {"GenTextures",
     [](const SceneGL& gl, const Objects&, Answers& out) {
       GLuint name = 0;
       gl.GenTextures(1, &name);
       out.push_back(GLint(name));
     }},
    // The error of the call before it stays, seen after glEnd.
    {"GetError",
     [](const SceneGL& gl, const Objects&, Answers& out) {
       gl.BindTexture(GL_TEXTURE_2D, 0);
       out.push_back(GLint(gl.GetError()));
     }},
    {"Clear", [](const SceneGL& gl, const Objects&, Answers&) { gl.Clear(GL_COLOR_BUFFER_BIT); }},
    {"Rectf", [](const SceneGL& gl, const Objects&, Answers&) { gl.Rectf(34, 34, 60, 60); }},
    {"Begin", [](const SceneGL& gl, const Objects&, Answers&) { gl.Begin(GL_POINTS); }},
};

Objects objectsBeforeThePair(const SceneGL& gl) {
  Objects o{};
  // What a clear would clear to: not the background.
  gl.ClearColor(0.5f, 0.5f, 0.5f, 1.0f);
  o.green = nearestTexture(gl, GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, kGreen);
  o.texture = nearestTexture(gl, GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, kRed);
  gl.Enable(GL_TEXTURE_2D);
  gl.Color3f(1, 1, 1);
  gl.VertexPointer(2, GL_FLOAT, 0, kPoints);
  function(gl, &zglTexCoordPointer, "glTexCoordPointer")(2, GL_FLOAT, 0, kCoordinates);
  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
  const unsigned char bytes[16] = {};
  o.buffer = filledArrayBuffer(gl, sizeof bytes, bytes);
  gl.BindBuffer(GL_ARRAY_BUFFER, o.buffer);
  function(gl, &zglMapBufferRange, "glMapBufferRange")(GL_ARRAY_BUFFER, 0, sizeof bytes,
                                                       GL_MAP_WRITE_BIT | GL_MAP_FLUSH_EXPLICIT_BIT);
  o.program = gl.CreateProgram();
  gl.AttachShader(o.program, compiledShader(gl, GL_VERTEX_SHADER, kVertexText));
  o.orange = compiledShader(gl, GL_FRAGMENT_SHADER, kOrangeText);
  gl.AttachShader(o.program, o.orange);
  gl.LinkProgram(o.program);
  o.teal = compiledShader(gl, GL_FRAGMENT_SHADER, kTealText);
  return o;
}

GLint programValue(const SceneGL& gl, GLuint program, GLenum pname) {
  GLint value = -7;
  gl.GetProgramiv(program, pname, &value);
  return value;
}

// Every object as the calls after the pair see it.
void askObjects(const SceneGL& gl, const Objects& o, Answers& out) {
  out.push_back(integer(gl, GL_TEXTURE_BINDING_2D) == GLint(o.texture));
  out.push_back(function(gl, &zglIsTexture, "glIsTexture")(o.texture));
  out.push_back(integer(gl, GL_ACTIVE_TEXTURE));
  out.push_back(gl.IsEnabled(GL_TEXTURE_2D));
  out.push_back(integer(gl, GL_ARRAY_BUFFER_BINDING) == GLint(o.buffer));
  out.push_back(function(gl, &zglIsBuffer, "glIsBuffer")(o.buffer));
  GLint mapped = -7;
  function(gl, &zglGetBufferParameteriv, "glGetBufferParameteriv")(GL_ARRAY_BUFFER, GL_BUFFER_MAPPED, &mapped);
  out.push_back(mapped);
  out.push_back(integer(gl, GL_CURRENT_PROGRAM));
  out.push_back(gl.IsProgram(o.program));
  out.push_back(programValue(gl, o.program, GL_ATTACHED_SHADERS));
}

// A textured triangle of three elements, the command between the second
// and the third; then the objects, and the triangle drawn again from the
// arrays to the right, and with the program relinked above.
void aCommandInsideAPair(const SceneGL& gl, const RefusedCommand& c, Answers& out) {
  const Objects o = objectsBeforeThePair(gl);
  pushFirstError(gl, out);
  gl.Begin(GL_TRIANGLES);
  gl.ArrayElement(0);
  gl.ArrayElement(1);
  c.call(gl, o, out);
  gl.ArrayElement(2);
  gl.End();
  pushFirstError(gl, out);
  askObjects(gl, o, out);
  gl.Translatef(30, 0, 0);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.LinkProgram(o.program);
  out.push_back(programValue(gl, o.program, GL_LINK_STATUS));
  gl.UseProgram(o.program);
  gl.Translatef(0, 30, 0);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.UseProgram(0);
  pushFirstError(gl, out);
  gl.UnmapBuffer(GL_ARRAY_BUFFER);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);
  gl.DeleteBuffers(1, &o.buffer);
  gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.DisableClientState(GL_VERTEX_ARRAY);
  gl.Disable(GL_TEXTURE_2D);
  gl.DeleteProgram(o.program);
  const GLuint textures[] = {o.texture, o.green};
  gl.DeleteTextures(2, textures);
}

class CommandInsideAPairOnMesa : public ::testing::TestWithParam<RefusedCommand> {};

TEST_P(CommandInsideAPairOnMesa, IsRefusedAndChangesNothing) {
  const RefusedCommand& c = GetParam();
  expectDesktopAnswers(c.name, kSize, GL_NO_ERROR,
                       [&c](const SceneGL& gl, Answers& out) { aCommandInsideAPair(gl, c, out); });
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandInsideAPairOnMesa, ::testing::ValuesIn(kRefusedCommands),
                         [](const ::testing::TestParamInfo<RefusedCommand>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
