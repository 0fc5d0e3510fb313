#pragma once
// One application program run as several GL programs, its instances, that
// behave alike as far as uniforms go: the program's uniform store keeps
// every active uniform with its type, array size and current values and a
// version that counts the changes; an instance is a GL program built from
// (possibly adapted) texts of the application's shaders, linked with the
// same attribute locations, whose uniforms are mapped to the store and
// brought up to date before a draw with it. The fixed-function emulator
// draws an application program through an instance with the alpha test
// compiled in: the application sets its uniforms once, into the store, and
// whichever instance is drawn receives them.
//
// Every GL call goes through the table the caller passes (the context's
// emulation table, with the fixed-function emulator's level left behind).
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/dispatcher.h"
#include "generated/gl_types.gen.h"

namespace Zorvel {
namespace ShaderInstance {

// ---- Type tables ------------------------------------------------------------------------
// The family of a uniform type: how its values are read and sent.
enum UniformApiType : int {
  apiNone = 0,
  apiDouble = 1,
  apiFloat = 2,
  apiInt = 3,
  apiUnsignedInt = 4,
  apiDoubleMatrix = 5,
  apiFloatMatrix = 6,
};
int GetUniformApiType(GLenum type);
// The bytes of one array element of a uniform of that type; 0 for a type
// that is none.
int GetTypeSize(GLenum type);
struct MatrixDims {
  int columns;
  int rows;
};
// The C and R of a matCxR type (float or double); (0, 0) for other types.
MatrixDims GetMatrixDims(GLenum type);
// 4 for the float matrix types, 8 for the double ones, 0 otherwise.
int GetMatrixElementSize(GLenum type);
// Booleans, which take their values from any command form.
bool IsBoolType(GLenum type);

// `count` elements of the uniform at `location` of `program` into `data`
// (each at its own location: location + j), by the type's family.
void GetUniform(DispatchTableGL& table, GLuint program, GLint location, GLint count, GLenum type, void* data);
// `count` elements to the uniform at `location` of the bound program, in one
// call chosen by the type.
void SetUniform(DispatchTableGL& table, GLint location, GLint count, GLenum type, const void* data);

// What an application's uniform command gives per array element: values of
// one type (GL_FLOAT, GL_INT, GL_UNSIGNED_INT, GL_DOUBLE), their number
// (columns × rows for a matrix command), and whether it is a matrix command.
struct CommandValues {
  GLenum type;
  std::uint32_t components;
  bool matrix;
};

// ---- The uniform store --------------------------------------------------------------------
struct Uniform {
  std::string name;           // as the driver reports it
  GLint location = -1;        // in the application's program: the store's key
  GLint count = 1;            // array elements, 1 for a uniform that is no array
  GLenum type = 0;
  std::uint32_t offset = 0;   // byte offset of its first element in the store
  std::uint64_t version = 0;  // the store version of its last change
};

// A name given an attribute index before a link.
struct AttributeBinding {
  GLuint index;
  std::string name;
};

struct Program {
  GLuint program = 0;
  std::uint64_t version = 0;  // one more on every change of a value
  std::map<GLint, Uniform> uniforms;
  std::vector<std::uint32_t> store;  // every uniform's elements back to back
  // The names the program was given indices for besides its own attributes
  // (the fixed-function emulator's): an instance may read one the program
  // did not, which must then be where the program's draws put it.
  std::vector<AttributeBinding> boundAttributes;

  void AddUniform(const std::string& name, GLint location, GLint count, GLenum type);
  // `count` elements at `location` (a uniform's own location or one of its
  // array elements), the values in the uniform's own layout; an array takes
  // the elements it holds from there.
  void UpdateUniformStore(GLint location, GLint count, const void* data);
  // The same from an application's command, whose values must match the
  // uniform as GL requires (type, size, matrix or not): the store reads no
  // more than GL would of what the command gives (ElementsWritten).
  void UpdateUniformStore(GLint location, GLint count, const void* data, const CommandValues& given);

  // The uniform that holds `location`, or null.
  const Uniform* Find(GLint location) const;
  const void* Values(const Uniform& u) const {
    return reinterpret_cast<const unsigned char*>(store.data()) + u.offset;
  }
};

// Whether a uniform is an array (the driver names an array by its element
// 0), which a command may give more elements than one.
bool IsArray(const Uniform& u);
// How many of a command's `count` elements GL writes at `location`, which
// lies in `u` (null: in no uniform of the program): at most to the array's
// end. None where GL refuses the call, with its error in `error`: a
// negative count, a location the program does not have, values that do not
// fit the uniform, more than one element for a uniform that is no array.
// Location -1 is no uniform, and GL writes nothing there, with no error.
GLsizei ElementsWritten(const Uniform* u, GLint location, GLsizei count, const CommandValues& given, GLenum& error);

// ---- Instances --------------------------------------------------------------------------------
struct UniformInstance {
  GLint programLocation = -1;              // in the application's program
  GLint location = -1;                     // in the instance's program; -1: it has none
  std::uint64_t version = ~std::uint64_t(0);  // of the store's uniform last sent
};

struct ProgramInstance {
  GLuint program = 0;
  std::uint64_t version = ~std::uint64_t(0);  // the store version last brought over
  std::vector<UniformInstance> uniforms;

  void InitializeUniforms(DispatchTableGL& table, const Program& p);
  // Sends what changed in the store since; the instance's program is bound.
  void UpdateUniforms(DispatchTableGL& table, const Program& p);
};

struct ShaderSource {
  GLenum type = 0;
  std::string source;
};

void GetShaderSource(DispatchTableGL& table, GLuint shader, ShaderSource& out);
// The texts of the first eight shaders attached to `program`.
void GetProgramSources(DispatchTableGL& table, GLuint program, std::vector<ShaderSource>& out);
// A shader of the text, compiled. When it did not compile, `compiled` (when
// given) is set false and `log` (when given) receives the driver's log.
GLuint CreateShader(DispatchTableGL& table, const ShaderSource& source, bool* compiled = nullptr,
                    std::string* log = nullptr);

// The store of a linked application program: every active uniform but the
// emulator's own (named zgl...), with its values as the driver holds them.
void InitProgram(DispatchTableGL& table, GLuint program, Program& out);
// `instanceProgram` as an instance of `p`'s program: linked with the
// program's bound names and the locations of its active attributes, its
// uniforms mapped.
// The application's own program is already all that and is not linked
// again. False when the link failed; `log` then receives the driver's log.
bool InitProgramInstance(DispatchTableGL& table, const Program& p, GLuint instanceProgram, ProgramInstance& out,
                         std::string* log = nullptr);
// A new GL program of the texts as an instance of `p`; its shaders go with
// it when it is deleted. False, with the driver's logs in `log` (when
// given), when a text did not compile or the program did not link; the
// program is then kept as built, for the caller to use or delete.
bool CreateProgramInstance(DispatchTableGL& table, const Program& p, const std::vector<ShaderSource>& sources,
                           ProgramInstance& out, std::string* log = nullptr);

}  // namespace ShaderInstance
}  // namespace Zorvel
