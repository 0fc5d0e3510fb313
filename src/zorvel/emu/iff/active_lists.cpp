// The active lists of application programs: the driver's lists read once at
// the link, each of the layer's names left out or answered as the built-in
// it stands for.
#include "emu/iff/active_lists.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>

#include "emu/iff/glsl_preprocess.h"
#include "emu/iff/glsl_scan.h"
#include "emu/iff/shader_text.h"

namespace Zorvel {
namespace Emu {

namespace {

// Every name of the layer's starts so; those that stand for a built-in are
// "zgl" and the built-in's name after "gl_".
const char kLayerPrefix[] = "zgl";
const char kTextureMatrix[] = "zglTextureMatrix";
const char kCombinedMatrix[] = "gl_ModelViewProjectionMatrix";

bool startsWith(const std::string& text, std::size_t at, std::size_t length, const char* prefix) {
  const std::size_t size = std::strlen(prefix);
  return length >= size && text.compare(at, size, prefix) == 0;
}
bool startsWith(const std::string& text, const char* prefix) { return startsWith(text, 0, text.size(), prefix); }

std::string builtInOf(const std::string& layerName) { return "gl_" + layerName.substr(sizeof kLayerPrefix - 1); }

// The layer's texture matrices are zglTextureMatrix<unit><form>; desktop GL
// lists the array gl_TextureMatrix<form> from its element 0 to the last unit
// the program reads.
bool textureMatrixOf(const std::string& name, std::string& form, int& unit) {
  if (!startsWith(name, kTextureMatrix)) return false;
  std::size_t at = sizeof kTextureMatrix - 1;
  const std::size_t first = at;
  unit = 0;
  for (; at < name.size() && at - first < 3 && name[at] >= '0' && name[at] <= '9'; ++at)
    unit = unit * 10 + (name[at] - '0');
  if (at == first) return false;
  form = name.substr(at);
  return true;
}

// The built-in attributes the layer maps, with the types desktop GL lists
// them by.
struct BuiltInAttribute {
  const char* name;
  GLenum type;
};
const BuiltInAttribute kBuiltInAttributes[] = {
    {"gl_Vertex", GL_FLOAT_VEC4},         {"gl_Normal", GL_FLOAT_VEC3},         {"gl_Color", GL_FLOAT_VEC4},
    {"gl_SecondaryColor", GL_FLOAT_VEC4}, {"gl_FogCoord", GL_FLOAT},            {"gl_MultiTexCoord0", GL_FLOAT_VEC4},
    {"gl_MultiTexCoord1", GL_FLOAT_VEC4}, {"gl_MultiTexCoord2", GL_FLOAT_VEC4}, {"gl_MultiTexCoord3", GL_FLOAT_VEC4},
};

// Desktop GL keeps every built-in output of a vertex shader, so that an
// attribute the text reads for one is active where no fragment shader
// reads that output; the layer's outputs are varyings of its own, which
// the driver leaves out, and the attributes that only they read with them.
// Each built-in attribute the texts read is listed, after the driver's.
void addBuiltInAttributesRead(ActiveList& list, const std::set<std::string>& named) {
  for (const BuiltInAttribute& a : kBuiltInAttributes) {
    if (!named.count(a.name)) continue;
    const auto same = [&](const ActiveVariable& v) { return v.name == a.name; };
    if (std::find_if(list.variables.begin(), list.variables.end(), same) == list.variables.end())
      list.variables.push_back({a.name, 1, a.type});
  }
}

ActiveList readDriverList(DispatchTableGL& table, GLuint program, bool uniforms) {
  GLint count = 0, longest = 0;
  table.call<Slot::glGetProgramiv>()(program, uniforms ? GL_ACTIVE_UNIFORMS : GL_ACTIVE_ATTRIBUTES, &count);
  table.call<Slot::glGetProgramiv>()(
      program, uniforms ? GL_ACTIVE_UNIFORM_MAX_LENGTH : GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &longest);
  ActiveList list;
  if (count <= 0) return list;
  list.driverCount = GLuint(count);
  std::vector<GLchar> name(std::size_t(std::max(longest, 1)) + 1, '\0');
  for (GLint i = 0; i < count; ++i) {
    GLsizei length = 0;
    ActiveVariable v{std::string(), 0, 0};
    if (uniforms)
      table.call<Slot::glGetActiveUniform>()(program, GLuint(i), GLsizei(name.size()), &length, &v.size, &v.type,
                                              name.data());
    else
      table.call<Slot::glGetActiveAttrib>()(program, GLuint(i), GLsizei(name.size()), &length, &v.size, &v.type,
                                             name.data());
    v.name.assign(name.data(), std::size_t(std::max(length, 0)));
    if (uniforms && !startsWith(v.name, kLayerPrefix))
      v.location = table.call<Slot::glGetUniformLocation>()(program, v.name.c_str());
    list.variables.push_back(std::move(v));
  }
  return list;
}

// Desktop GL's list made of the driver's.
ActiveList answeredList(const ActiveList& driver, const std::set<std::string>& named, bool ftransform,
                        bool attributes) {
  ActiveList list;
  list.driverCount = driver.driverCount;
  // ftransform() reads the combined matrix on desktop GL; the layer's
  // stand-in reads the modelview and the projection, the first of which
  // that the texts do not name is listed as the combined one, unless the
  // texts name that too.
  bool combinedListed = !ftransform || named.count(kCombinedMatrix) != 0;
  std::map<std::string, std::size_t> textureMatrices;  // a form's array, by its place in the list
  for (const ActiveVariable& v : driver.variables) {
    if (!startsWith(v.name, kLayerPrefix)) {
      list.variables.push_back(v);
      continue;
    }
    std::string form;
    int unit = 0;
    if (textureMatrixOf(v.name, form, unit)) {
      const std::string array = "gl_TextureMatrix" + form;
      if (!named.count(array)) continue;
      const auto found = textureMatrices.find(form);
      if (found == textureMatrices.end()) {
        textureMatrices[form] = list.variables.size();
        list.variables.push_back({array + "[0]", unit + 1, v.type});
      } else {
        GLint& size = list.variables[found->second].size;
        size = std::max(size, unit + 1);
      }
      continue;
    }
    const std::string builtIn = builtInOf(v.name);
    if (named.count(builtIn)) {
      list.variables.push_back({builtIn, v.size, v.type});
    } else if (!combinedListed && (v.name == "zglModelViewMatrix" || v.name == "zglProjectionMatrix")) {
      list.variables.push_back({kCombinedMatrix, v.size, v.type});
      combinedListed = true;
    }
  }
  if (attributes) addBuiltInAttributesRead(list, named);
  for (const ActiveVariable& v : list.variables) list.maxLength = std::max(list.maxLength, GLint(v.name.size() + 1));
  return list;
}

}  // namespace

namespace {

// The gl_ names of a text, and whether it calls ftransform().
void namesOf(const std::string& text, std::set<std::string>& names, bool& ftransform) {
  const Shader::Scan scan = Shader::scanGlsl(text);
  for (std::size_t i = 0; i < scan.tokens.size(); ++i) {
    const Shader::Token& t = scan.tokens[i];
    if (t.kind != Shader::TokenKind::identifier) continue;
    if (startsWith(text, t.begin, t.end - t.begin, "gl_"))
      names.insert(text.substr(t.begin, t.end - t.begin));
    else if (Shader::isToken(text, t, "ftransform") && i + 1 < scan.tokens.size() &&
             Shader::isToken(text, scan.tokens[i + 1], "("))
      ftransform = true;
  }
}

bool hasConditionals(const std::string& text) {
  for (const Shader::Directive& d : Shader::scanGlsl(text).directives)
    if (d.name == "if" || d.name == "ifdef" || d.name == "ifndef") return true;
  return false;
}

}  // namespace

// The attributes are those of the text as the driver compiles it, after
// the preprocessor where the build has glslang and the text has
// conditionals: a built-in read only in a branch left out is not listed.
void NamedBuiltIns::Add(const std::string& text, bool vertex) {
  bool calls = false;
  namesOf(text, uniforms, calls);
  if (!vertex) return;
  std::string compiled;
  if (!hasConditionals(text) || !Shader::PreprocessFragmentShader(AsGlslEsText(text), compiled)) compiled = text;
  calls = false;
  namesOf(compiled, attributes, calls);
  if (calls) attributes.insert("gl_Vertex");
  ftransform = ftransform || calls;
}

ActiveLists ReadActiveLists(DispatchTableGL& table, GLuint program, const NamedBuiltIns& named) {
  ActiveLists lists;
  lists.uniforms = answeredList(readDriverList(table, program, true), named.uniforms, named.ftransform, false);
  lists.attributes = answeredList(readDriverList(table, program, false), named.attributes, false, true);
  return lists;
}

const ActiveVariable* UniformAt(const ActiveList& uniforms, GLint location) {
  if (location < 0) return nullptr;
  for (const ActiveVariable& v : uniforms.variables)
    if (v.location >= 0 && v.location <= location && std::int64_t(location) < std::int64_t(v.location) + v.size)
      return &v;
  return nullptr;
}

void CopyString(const std::string& name, GLsizei bufSize, GLsizei* length, GLchar* out) {
  std::size_t copied = 0;
  if (bufSize > 0 && out) {
    copied = std::min(name.size(), std::size_t(bufSize) - 1);
    std::memcpy(out, name.data(), copied);
    out[copied] = '\0';
  }
  if (length) *length = GLsizei(copied);
}

}  // namespace Emu
}  // namespace Zorvel
