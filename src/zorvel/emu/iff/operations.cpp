// How the emulation layer reaches the fixed-function emulator: its entries in
// Emu::iffOps, each reaching the context's emulator and handing on the call's
// arguments in the form the emulator takes them.
#include "emu/iff/internal.h"
#include "generated/emu_operations.gen.h"

namespace Zorvel {
namespace Emu {

namespace {

// The pointer is followed without a check, so the context must have its emulator before an entry
// that comes through here is called. The reference is fetched anew on each call and not kept.
Iff& iff(ZorvelContext* ctx) { return *ctx->emuIff; }

// N and T appear in the template list so that the address of one instance can go into the table.
// The four value parameters are there whatever N is: the entry for one float and the entry for
// four have the same signature, and N alone tells the emulator how many of them the call named.
template <int N, class T>
void attr(ZorvelContext* ctx, GLuint index, T x, T y, T z, T w) {
  iff(ctx).Attr<N, T>(ctx, index, x, y, z, w);
}
// Only the pointer is handed on, with no length. N is the one statement of how many components the
// array holds, so an instance with too large an N would let the emulator read past the caller's
// data.
template <int N, class T>
void attrv(ZorvelContext* ctx, GLuint index, const T* v) {
  iff(ctx).Attr<N, T>(ctx, index, v);
}
// Kept apart from attr because it leads to a different emulator method, AttrN. The table uses it
// with integer types only, signed and unsigned, and with three or four components.
template <int N, class T>
void attrN(ZorvelContext* ctx, GLuint index, T x, T y, T z, T w) {
  iff(ctx).AttrN<N, T>(ctx, index, x, y, z, w);
}
// The array form of attrN; as with attrv, N has to match the number of elements the caller's array
// provides.
template <int N, class T>
void attrNv(ZorvelContext* ctx, GLuint index, const T* v) {
  iff(ctx).AttrN<N, T>(ctx, index, v);
}

// A GL matrix array as the emulator's matrix; a null array is no matrix.
template <class T, class Apply>
void withMatrix(const T* m, Apply apply) {
  // With a null array `apply` is not run at all, so the call ends without reaching the emulator
  // and the matrices stay as they were. The matrix is built in float whatever T is, so doubles
  // lose precision here. It is a temporary that lives until `apply` returns, so a callback must
  // not keep a reference to it.
  if (m) apply(r3::Matrix4<float>(m));
}

// Take care with N when adding a line. A wrong T changes the function's signature, but N does not
// show in it: &attr<3, GLfloat> has the same type as &attr<4, GLfloat>, so the compiler would
// accept the wrong one for Attr4f and the fourth component would be lost.
void installAttributes(IffOps& ops) {
  // The attribute comes in as a plain int and is cast back to the enumeration without a range
  // check, so the caller has to pass one of its values. The index the emulator works out is
  // returned to the caller.
  ops.AttrIndex = [](ZorvelContext* ctx, int attrib, int unit) {
    return iff(ctx).AttrIndex(ZorvelFixedFunctionAttrib(attrib), unit);
  };
  ops.Attr1d = &attr<1, GLdouble>;
  ops.Attr1f = &attr<1, GLfloat>;
  ops.Attr1i = &attr<1, GLint>;
  ops.Attr1s = &attr<1, GLshort>;
  ops.Attr2d = &attr<2, GLdouble>;
  ops.Attr2f = &attr<2, GLfloat>;
  ops.Attr2i = &attr<2, GLint>;
  ops.Attr2s = &attr<2, GLshort>;
  ops.Attr3d = &attr<3, GLdouble>;
  ops.Attr3f = &attr<3, GLfloat>;
  ops.Attr3i = &attr<3, GLint>;
  ops.Attr3s = &attr<3, GLshort>;
  ops.Attr4d = &attr<4, GLdouble>;
  ops.Attr4f = &attr<4, GLfloat>;
  ops.Attr4i = &attr<4, GLint>;
  ops.Attr4s = &attr<4, GLshort>;
  ops.Attr1dv = &attrv<1, GLdouble>;
  ops.Attr1fv = &attrv<1, GLfloat>;
  ops.Attr1iv = &attrv<1, GLint>;
  ops.Attr1sv = &attrv<1, GLshort>;
  ops.Attr2dv = &attrv<2, GLdouble>;
  ops.Attr2fv = &attrv<2, GLfloat>;
  ops.Attr2iv = &attrv<2, GLint>;
  ops.Attr2sv = &attrv<2, GLshort>;
  ops.Attr3dv = &attrv<3, GLdouble>;
  ops.Attr3fv = &attrv<3, GLfloat>;
  ops.Attr3iv = &attrv<3, GLint>;
  ops.Attr3sv = &attrv<3, GLshort>;
  ops.Attr4dv = &attrv<4, GLdouble>;
  ops.Attr4fv = &attrv<4, GLfloat>;
  ops.Attr4iv = &attrv<4, GLint>;
  ops.Attr4sv = &attrv<4, GLshort>;
  // Bytes, unsigned bytes and unsigned shorts have just this four-component array form among the
  // entries that go through Attr. Their other entries, below, go through AttrN.
  ops.Attr4bv = &attrv<4, GLbyte>;
  ops.Attr4ubv = &attrv<4, GLubyte>;
  ops.Attr4usv = &attrv<4, GLushort>;
  // The suffix gives the component count and the type: AttrN3ub takes GLubyte values with N = 3.
  // The value forms still receive a fourth argument when N is 3, since attrN has one signature for
  // both counts.
  ops.AttrN3b = &attrN<3, GLbyte>;
  ops.AttrN3s = &attrN<3, GLshort>;
  ops.AttrN3i = &attrN<3, GLint>;
  ops.AttrN3ub = &attrN<3, GLubyte>;
  ops.AttrN3us = &attrN<3, GLushort>;
  ops.AttrN3ui = &attrN<3, GLuint>;
  ops.AttrN4b = &attrN<4, GLbyte>;
  ops.AttrN4s = &attrN<4, GLshort>;
  ops.AttrN4i = &attrN<4, GLint>;
  ops.AttrN4ub = &attrN<4, GLubyte>;
  ops.AttrN4us = &attrN<4, GLushort>;
  ops.AttrN4ui = &attrN<4, GLuint>;
  // The trailing v marks the array forms, which must use attrNv. They differ from the value forms
  // in signature, so mixing up the two templates does not fit the field.
  ops.AttrN3bv = &attrNv<3, GLbyte>;
  ops.AttrN3sv = &attrNv<3, GLshort>;
  ops.AttrN3iv = &attrNv<3, GLint>;
  ops.AttrN3ubv = &attrNv<3, GLubyte>;
  ops.AttrN3usv = &attrNv<3, GLushort>;
  ops.AttrN3uiv = &attrNv<3, GLuint>;
  ops.AttrN4bv = &attrNv<4, GLbyte>;
  ops.AttrN4sv = &attrNv<4, GLshort>;
  ops.AttrN4iv = &attrNv<4, GLint>;
  ops.AttrN4ubv = &attrNv<4, GLubyte>;
  ops.AttrN4usv = &attrNv<4, GLushort>;
  ops.AttrN4uiv = &attrNv<4, GLuint>;
}

// The entries hold no state of their own: the context comes in as the first argument and picks the
// emulator. One table can therefore serve several contexts, and nothing in it has to change when
// another context becomes current.
void installImmediate(IffOps& ops) {
  ops.Begin = [](ZorvelContext* ctx, GLenum mode) { iff(ctx).Begin(ctx, mode); };
  ops.End = [](ZorvelContext* ctx) { iff(ctx).End(ctx); };
  ops.ProvokeElement = [](ZorvelContext* ctx, GLint i) { iff(ctx).ProvokeElement(ctx, i); };
  ops.PreDraw = [](ZorvelContext* ctx) { iff(ctx).PreDraw(ctx); };
  ops.RestoreVao = [](ZorvelContext* ctx) { iff(ctx).RestoreVao(ctx); };
  // The vertex array and buffer entries whose emulator methods carry the zgl prefix are named here
  // without it. The context is passed on as well as used to find the emulator, as it is for the
  // other entries of this group.
  ops.BindVertexArray = [](ZorvelContext* ctx, GLuint array) { iff(ctx).zglBindVertexArray(ctx, array); };
  ops.EnableArray = [](ZorvelContext* ctx, GLuint index) { iff(ctx).EnableArray(ctx, index); };
  ops.DisableArray = [](ZorvelContext* ctx, GLuint index) { iff(ctx).DisableArray(ctx, index); };
  ops.DeleteBuffers = [](ZorvelContext* ctx, GLsizei n, const GLuint* buffers) {
    iff(ctx).zglDeleteBuffers(ctx, n, buffers);
  };
  ops.DeleteVertexArrays = [](ZorvelContext* ctx, GLsizei n, const GLuint* arrays) {
    iff(ctx).zglDeleteVertexArrays(ctx, n, arrays);
  };
  // This entry and CreateShader hand the emulator's result back; the `return` must stay, as the
  // caller gets its answer or shader name from it.
  ops.IsVertexArray = [](ZorvelContext* ctx, GLuint array) { return iff(ctx).IsVertexArray(ctx, array); };
  ops.CreateShader = [](ZorvelContext* ctx, GLenum type) { return iff(ctx).CreateShader(ctx, type); };
}

// The pointer entries pass on the address exactly as the application gave it. In GL that is a
// client address or, with a buffer bound to GL_ARRAY_BUFFER, an offset into the buffer, so a null
// pointer can be a valid argument and must not be filtered out here as withMatrix does with a null
// matrix.
void installClientArrays(IffOps& ops) {
  ops.EnableClientState = [](ZorvelContext* ctx, GLenum array) { iff(ctx).EnableClientState(ctx, array); };
  ops.DisableClientState = [](ZorvelContext* ctx, GLenum array) { iff(ctx).DisableClientState(ctx, array); };
  ops.VertexPointer = [](ZorvelContext* ctx, GLint size, GLenum type, GLsizei stride, const void* pointer) {
    iff(ctx).VertexPointer(ctx, size, type, stride, pointer);
  };
  // No size is passed because GL fixes it: a normal has three components. The same holds for the
  // fog coordinate, which has one, and for the edge flag, where the type is fixed too.
  ops.NormalPointer = [](ZorvelContext* ctx, GLenum type, GLsizei stride, const void* pointer) {
    iff(ctx).NormalPointer(ctx, type, stride, pointer);
  };
  ops.ColorPointer = [](ZorvelContext* ctx, GLint size, GLenum type, GLsizei stride, const void* pointer) {
    iff(ctx).ColorPointer(ctx, size, type, stride, pointer);
  };
  ops.TexCoordPointer = [](ZorvelContext* ctx, GLint size, GLenum type, GLsizei stride, const void* pointer) {
    iff(ctx).TexCoordPointer(ctx, size, type, stride, pointer);
  };
  ops.EdgeFlagPointer = [](ZorvelContext* ctx, GLsizei stride, const void* pointer) {
    iff(ctx).EdgeFlagPointer(ctx, stride, pointer);
  };
  ops.SecondaryColorPointer = [](ZorvelContext* ctx, GLint size, GLenum type, GLsizei stride, const void* pointer) {
    iff(ctx).SecondaryColorPointer(ctx, size, type, stride, pointer);
  };
  ops.FogCoordPointer = [](ZorvelContext* ctx, GLenum type, GLsizei stride, const void* pointer) {
    iff(ctx).FogCoordPointer(ctx, type, stride, pointer);
  };
  // The context serves only to find the emulator here; the method itself is not given it. In GL
  // this selector is separate from the one glActiveTexture sets, which has its own entry,
  // ShadowActiveTexture.
  ops.ShadowClientActiveTexture = [](ZorvelContext* ctx, GLenum texture) {
    iff(ctx).ShadowClientActiveTexture(texture);
  };
}

// Most queries have two results: the value written through the pointer or reference and the return
// value, which goes back to the caller unchanged. Dropping a `return` in such an entry would lose
// the second one.
void installQueries(IffOps& ops) {
  ops.IsEnabled = [](ZorvelContext* ctx, GLenum cap, GLboolean& answer) {
    return iff(ctx).IsEnabled(ctx, cap, answer);
  };
  // Booleans have a method of their own. The double, float and integer queries below share the
  // name Get, and the type of `data` decides which form is called.
  ops.GetBooleanv = [](ZorvelContext* ctx, GLenum pname, GLboolean* data) {
    return iff(ctx).zglGetBooleanv(ctx, pname, data);
  };
  ops.GetDoublev = [](ZorvelContext* ctx, GLenum pname, GLdouble* data) { return iff(ctx).Get(ctx, pname, data); };
  ops.GetFloatv = [](ZorvelContext* ctx, GLenum pname, GLfloat* data) { return iff(ctx).Get(ctx, pname, data); };
  ops.GetIntegerv = [](ZorvelContext* ctx, GLenum pname, GLint* data) { return iff(ctx).Get(ctx, pname, data); };
  ops.GetLightfv = [](ZorvelContext* ctx, GLenum light, GLenum pname, GLfloat* params) {
    return iff(ctx).GetLight(light, pname, params);
  };
  ops.GetLightiv = [](ZorvelContext* ctx, GLenum light, GLenum pname, GLint* params) {
    return iff(ctx).GetLight(light, pname, params);
  };
  // The two material queries return nothing, unlike those for lights and texture environments, so
  // their caller learns no more than what was written to `params`.
  ops.GetMaterialfv = [](ZorvelContext* ctx, GLenum face, GLenum pname, GLfloat* params) {
    iff(ctx).GetMaterial(face, pname, params);
  };
  ops.GetMaterialiv = [](ZorvelContext* ctx, GLenum face, GLenum pname, GLint* params) {
    iff(ctx).GetMaterial(face, pname, params);
  };
  ops.GetTexEnvfv = [](ZorvelContext* ctx, GLenum target, GLenum pname, GLfloat* params) {
    return iff(ctx).GetTexEnv(target, pname, params);
  };
  ops.GetTexEnviv = [](ZorvelContext* ctx, GLenum target, GLenum pname, GLint* params) {
    return iff(ctx).GetTexEnv(target, pname, params);
  };
  ops.GetTexGendv = [](ZorvelContext* ctx, GLenum coord, GLenum pname, GLdouble* params) {
    return iff(ctx).GetTexGenv(ctx, coord, pname, params);
  };
  ops.GetTexGenfv = [](ZorvelContext* ctx, GLenum coord, GLenum pname, GLfloat* params) {
    return iff(ctx).GetTexGenv(ctx, coord, pname, params);
  };
  ops.GetTexGeniv = [](ZorvelContext* ctx, GLenum coord, GLenum pname, GLint* params) {
    return iff(ctx).GetTexGenv(ctx, coord, pname, params);
  };
  // The unit comes first and is named by the call, where GetTexGendv and its siblings pass none.
  // Both unit and coordinate are GLenum, so exchanging them would still compile.
  ops.GetMultiTexGendv = [](ZorvelContext* ctx, GLenum texunit, GLenum coord, GLenum pname, GLdouble* params) {
    return iff(ctx).GetMultiTexGenv(ctx, texunit, coord, pname, params);
  };
  ops.GetMultiTexGenfv = [](ZorvelContext* ctx, GLenum texunit, GLenum coord, GLenum pname, GLfloat* params) {
    return iff(ctx).GetMultiTexGenv(ctx, texunit, coord, pname, params);
  };
  ops.GetMultiTexGeniv = [](ZorvelContext* ctx, GLenum texunit, GLenum coord, GLenum pname, GLint* params) {
    return iff(ctx).GetMultiTexGenv(ctx, texunit, coord, pname, params);
  };
}

void installEnables(IffOps& ops) {
  // The emulator's answer goes back to the caller for these two, in contrast to the indexed pair
  // below.
  ops.ShadowEnable = [](ZorvelContext* ctx, GLenum cap) { return iff(ctx).ShadowEnable(cap); };
  ops.ShadowDisable = [](ZorvelContext* ctx, GLenum cap) { return iff(ctx).ShadowDisable(cap); };
  // The answer is not consulted: an indexed enable ends here.
  ops.EnableIndexed = [](ZorvelContext* ctx, GLenum target, GLuint index) {
    iff(ctx).EnableIndexed(target, index);
  };
  ops.DisableIndexed = [](ZorvelContext* ctx, GLenum target, GLuint index) {
    iff(ctx).DisableIndexed(target, index);
  };
}

// Entries that differ only in type suffix call one emulator name, and the argument type picks the
// form: GLfloat for Lightf, GLint for Lighti, a const pointer for Lightfv and Lightiv. Changing a
// parameter's type in one of these lambdas can thus select another form without an error.
void installLighting(IffOps& ops) {
  ops.AlphaFunc = [](ZorvelContext* ctx, GLenum func, GLfloat ref) { iff(ctx).AlphaFunc(func, ref); };
  // The equation comes as a pointer with no count; in GL it is four doubles. It goes on unread, so
  // no conversion to float takes place at this point.
  ops.ClipPlane = [](ZorvelContext* ctx, GLenum plane, const GLdouble* equation) {
    iff(ctx).ClipPlane(plane, equation);
  };
  ops.ColorMaterial = [](ZorvelContext* ctx, GLenum face, GLenum mode) { iff(ctx).ColorMaterial(face, mode); };
  ops.ShadeModel = [](ZorvelContext* ctx, GLenum mode) { iff(ctx).ShadeModel(mode); };
  ops.LightModelf = [](ZorvelContext* ctx, GLenum pname, GLfloat param) { iff(ctx).LightModel(pname, param); };
  ops.LightModeli = [](ZorvelContext* ctx, GLenum pname, GLint param) { iff(ctx).LightModel(pname, param); };
  ops.LightModelfv = [](ZorvelContext* ctx, GLenum pname, const GLfloat* params) {
    iff(ctx).LightModel(pname, params);
  };
  ops.LightModeliv = [](ZorvelContext* ctx, GLenum pname, const GLint* params) { iff(ctx).LightModel(pname, params); };
  ops.Lightf = [](ZorvelContext* ctx, GLenum light, GLenum pname, GLfloat param) {
    iff(ctx).Light(light, pname, param);
  };
  ops.Lighti = [](ZorvelContext* ctx, GLenum light, GLenum pname, GLint param) { iff(ctx).Light(light, pname, param); };
  ops.Lightfv = [](ZorvelContext* ctx, GLenum light, GLenum pname, const GLfloat* params) {
    iff(ctx).Light(light, pname, params);
  };
  ops.Lightiv = [](ZorvelContext* ctx, GLenum light, GLenum pname, const GLint* params) {
    iff(ctx).Light(light, pname, params);
  };
  // The scalar and array forms keep their own paths instead of wrapping the scalar in an array. A
  // scalar has no elements behind it, so it must not be passed on as a pointer for a parameter
  // that takes four values, such as GL_DIFFUSE.
  ops.Materialf = [](ZorvelContext* ctx, GLenum face, GLenum pname, GLfloat param) {
    iff(ctx).Material(face, pname, param);
  };
  ops.Materiali = [](ZorvelContext* ctx, GLenum face, GLenum pname, GLint param) {
    iff(ctx).Material(face, pname, param);
  };
  ops.Materialfv = [](ZorvelContext* ctx, GLenum face, GLenum pname, const GLfloat* params) {
    iff(ctx).Material(face, pname, params);
  };
  ops.Materialiv = [](ZorvelContext* ctx, GLenum face, GLenum pname, const GLint* params) {
    iff(ctx).Material(face, pname, params);
  };
  // Integer fog parameters are passed as integers and not converted here. GL gives GL_FOG_MODE as
  // an enumerant, which may arrive through either the integer or the float form.
  ops.Fogf = [](ZorvelContext* ctx, GLenum pname, GLfloat param) { iff(ctx).Fog(pname, param); };
  ops.Fogi = [](ZorvelContext* ctx, GLenum pname, GLint param) { iff(ctx).Fog(pname, param); };
  ops.Fogfv = [](ZorvelContext* ctx, GLenum pname, const GLfloat* params) { iff(ctx).Fog(pname, params); };
  ops.Fogiv = [](ZorvelContext* ctx, GLenum pname, const GLint* params) { iff(ctx).Fog(pname, params); };
}

// The entries fall into two kinds: those with Shadow in their names pass on bindings, units and
// formats, and return nothing; the rest pass on texture environment and coordinate generation
// parameters.
void installTextures(IffOps& ops) {
  ops.ShadowActiveTexture = [](ZorvelContext* ctx, GLenum texture) { iff(ctx).ShadowActiveTexture(texture); };
  ops.ShadowTexBinding = [](ZorvelContext* ctx, GLenum target, GLuint texture) {
    iff(ctx).ShadowTexBinding(target, texture);
  };
  ops.ShadowMultiTexBinding = [](ZorvelContext* ctx, GLenum texunit, GLenum target, GLuint texture) {
    iff(ctx).ShadowMultiTexBinding(texunit, target, texture);
  };
  // The three format entries differ in how they name the texture: by target alone, by unit and
  // target, or by texture name and target. GLuint and GLenum are the same underlying type, so the
  // order of the leading arguments is not checked by the compiler.
  ops.ShadowTexInfo = [](ZorvelContext* ctx, GLenum target, GLint internalformat) {
    iff(ctx).ShadowTexInfo(target, internalformat);
  };
  ops.ShadowMultiTexInfo = [](ZorvelContext* ctx, GLenum texunit, GLenum target, GLint internalformat) {
    iff(ctx).ShadowMultiTexInfo(texunit, target, internalformat);
  };
  ops.ShadowTextureInfo = [](ZorvelContext* ctx, GLuint texture, GLenum target, GLint internalformat) {
    iff(ctx).ShadowTextureInfo(texture, target, internalformat);
  };
  ops.TexEnvf = [](ZorvelContext* ctx, GLenum target, GLenum pname, GLfloat param) {
    iff(ctx).TexEnv(target, pname, param);
  };
  ops.TexEnvi = [](ZorvelContext* ctx, GLenum target, GLenum pname, GLint param) {
    iff(ctx).TexEnv(target, pname, param);
  };
  ops.TexEnvfv = [](ZorvelContext* ctx, GLenum target, GLenum pname, const GLfloat* params) {
    iff(ctx).TexEnv(target, pname, params);
  };
  ops.TexEnviv = [](ZorvelContext* ctx, GLenum target, GLenum pname, const GLint* params) {
    iff(ctx).TexEnv(target, pname, params);
  };
  // The forms with a unit call the same TexEnv name with one argument more in front. The number of
  // arguments is what separates them: three go to the form without a unit, four to the one with
  // it.
  ops.MultiTexEnvf = [](ZorvelContext* ctx, GLenum texunit, GLenum target, GLenum pname, GLfloat param) {
    iff(ctx).TexEnv(texunit, target, pname, param);
  };
  ops.MultiTexEnvi = [](ZorvelContext* ctx, GLenum texunit, GLenum target, GLenum pname, GLint param) {
    iff(ctx).TexEnv(texunit, target, pname, param);
  };
  ops.MultiTexEnvfv = [](ZorvelContext* ctx, GLenum texunit, GLenum target, GLenum pname, const GLfloat* params) {
    iff(ctx).TexEnv(texunit, target, pname, params);
  };
  ops.MultiTexEnviv = [](ZorvelContext* ctx, GLenum texunit, GLenum target, GLenum pname, const GLint* params) {
    iff(ctx).TexEnv(texunit, target, pname, params);
  };
  // The TexGen entries return the emulator's answer, while the TexEnv ones above return nothing.
  // Keep the difference in mind when copying an entry from one group to the other.
  ops.TexGend = [](ZorvelContext* ctx, GLenum coord, GLenum pname, GLdouble param) {
    return iff(ctx).TexGen(coord, pname, param);
  };
  ops.TexGenf = [](ZorvelContext* ctx, GLenum coord, GLenum pname, GLfloat param) {
    return iff(ctx).TexGen(coord, pname, param);
  };
  ops.TexGeni = [](ZorvelContext* ctx, GLenum coord, GLenum pname, GLint param) {
    return iff(ctx).TexGen(coord, pname, param);
  };
  ops.TexGendv = [](ZorvelContext* ctx, GLenum coord, GLenum pname, const GLdouble* params) {
    return iff(ctx).TexGen(coord, pname, params);
  };
  ops.TexGenfv = [](ZorvelContext* ctx, GLenum coord, GLenum pname, const GLfloat* params) {
    return iff(ctx).TexGen(coord, pname, params);
  };
  ops.TexGeniv = [](ZorvelContext* ctx, GLenum coord, GLenum pname, const GLint* params) {
    return iff(ctx).TexGen(coord, pname, params);
  };
}

// Apart from ShadowMatrixMode, these entries name no stack, so which matrix they work on depends
// on state the emulator holds. The order of calls matters: a mode change has to come before the
// operations meant for the new stack.
void installMatrices(IffOps& ops) {
  ops.ShadowMatrixMode = [](ZorvelContext* ctx, GLenum mode) { return iff(ctx).ShadowMatrixMode(mode); };
  ops.PushMatrix = [](ZorvelContext* ctx) { iff(ctx).PushMatrix(); };
  ops.PopMatrix = [](ZorvelContext* ctx) { iff(ctx).PopMatrix(); };
  ops.LoadIdentity = [](ZorvelContext* ctx) { iff(ctx).LoadIdentity(); };
  // The double and float forms meet in withMatrix, which makes the same float matrix type for
  // both, so the emulator needs a single LoadMatrix. A null array leaves the current matrix as it
  // was.
  ops.LoadMatrixd = [](ZorvelContext* ctx, const GLdouble* m) {
    withMatrix(m, [ctx](const r3::Matrix4<float>& M) { iff(ctx).LoadMatrix(M); });
  };
  ops.LoadMatrixf = [](ZorvelContext* ctx, const GLfloat* m) {
    withMatrix(m, [ctx](const r3::Matrix4<float>& M) { iff(ctx).LoadMatrix(M); });
  };
  ops.MultMatrixd = [](ZorvelContext* ctx, const GLdouble* m) {
    withMatrix(m, [ctx](const r3::Matrix4<float>& M) { iff(ctx).MultMatrix(M); });
  };
  ops.MultMatrixf = [](ZorvelContext* ctx, const GLfloat* m) {
    withMatrix(m, [ctx](const r3::Matrix4<float>& M) { iff(ctx).MultMatrix(M); });
  };
  // The array is read exactly as for LoadMatrixd; the transposing is left to the emulator's
  // method. Transposing here as well would undo it.
  ops.LoadTransposeMatrixd = [](ZorvelContext* ctx, const GLdouble* m) {
    withMatrix(m, [ctx](const r3::Matrix4<float>& M) { iff(ctx).LoadTransposeMatrix(M); });
  };
  ops.LoadTransposeMatrixf = [](ZorvelContext* ctx, const GLfloat* m) {
    withMatrix(m, [ctx](const r3::Matrix4<float>& M) { iff(ctx).LoadTransposeMatrix(M); });
  };
  ops.MultTransposeMatrixd = [](ZorvelContext* ctx, const GLdouble* m) {
    withMatrix(m, [ctx](const r3::Matrix4<float>& M) { iff(ctx).MultTransposeMatrix(M); });
  };
  ops.MultTransposeMatrixf = [](ZorvelContext* ctx, const GLfloat* m) {
    withMatrix(m, [ctx](const r3::Matrix4<float>& M) { iff(ctx).MultTransposeMatrix(M); });
  };
  // The last d is the GLdouble suffix, not a past tense; Scaled and Translated read the same way.
  // The arguments keep their type up to the emulator, unlike the matrix arrays, which are already
  // float when they get there.
  ops.Rotated = [](ZorvelContext* ctx, GLdouble angle, GLdouble x, GLdouble y, GLdouble z) {
    iff(ctx).Rotate(angle, x, y, z);
  };
  ops.Rotatef = [](ZorvelContext* ctx, GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    iff(ctx).Rotate(angle, x, y, z);
  };
  ops.Scaled = [](ZorvelContext* ctx, GLdouble x, GLdouble y, GLdouble z) { iff(ctx).Scale(x, y, z); };
  ops.Scalef = [](ZorvelContext* ctx, GLfloat x, GLfloat y, GLfloat z) { iff(ctx).Scale(x, y, z); };
  ops.Translated = [](ZorvelContext* ctx, GLdouble x, GLdouble y, GLdouble z) { iff(ctx).Translate(x, y, z); };
  ops.Translatef = [](ZorvelContext* ctx, GLfloat x, GLfloat y, GLfloat z) { iff(ctx).Translate(x, y, z); };
  // There is only a double form because GL defines glFrustum and glOrtho for doubles alone.
  ops.Frustum = [](ZorvelContext* ctx, GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
    iff(ctx).Frustum(l, r, b, t, n, f);
  };
  ops.Ortho = [](ZorvelContext* ctx, GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
    iff(ctx).Ortho(l, r, b, t, n, f);
  };
}

// The direct-state-access forms name their stack and leave the mode alone.
void installNamedMatrices(IffOps& ops) {
  ops.MatrixPush = [](ZorvelContext* ctx, GLenum mode) { iff(ctx).MatrixPush(mode); };
  ops.MatrixPop = [](ZorvelContext* ctx, GLenum mode) { iff(ctx).MatrixPop(mode); };
  ops.MatrixLoadIdentity = [](ZorvelContext* ctx, GLenum mode) { iff(ctx).MatrixLoadIdentity(mode); };
  // The inner lambda captures the mode by value along with the context. It runs before withMatrix
  // returns, so neither capture outlives the call.
  ops.MatrixLoadd = [](ZorvelContext* ctx, GLenum mode, const GLdouble* m) {
    withMatrix(m, [ctx, mode](const r3::Matrix4<float>& M) { iff(ctx).MatrixLoad(mode, M); });
  };
  ops.MatrixLoadf = [](ZorvelContext* ctx, GLenum mode, const GLfloat* m) {
    withMatrix(m, [ctx, mode](const r3::Matrix4<float>& M) { iff(ctx).MatrixLoad(mode, M); });
  };
  // The name is MatrixLoadTranspose with the GLdouble suffix, and the entry ending in f is its
  // GLfloat twin. MatrixMultTransposed is formed in the same way.
  ops.MatrixLoadTransposed = [](ZorvelContext* ctx, GLenum mode, const GLdouble* m) {
    withMatrix(m, [ctx, mode](const r3::Matrix4<float>& M) { iff(ctx).MatrixLoadTranspose(mode, M); });
  };
  ops.MatrixLoadTransposef = [](ZorvelContext* ctx, GLenum mode, const GLfloat* m) {
    withMatrix(m, [ctx, mode](const r3::Matrix4<float>& M) { iff(ctx).MatrixLoadTranspose(mode, M); });
  };
  ops.MatrixMultd = [](ZorvelContext* ctx, GLenum mode, const GLdouble* m) {
    withMatrix(m, [ctx, mode](const r3::Matrix4<float>& M) { iff(ctx).MatrixMult(mode, M); });
  };
  ops.MatrixMultf = [](ZorvelContext* ctx, GLenum mode, const GLfloat* m) {
    withMatrix(m, [ctx, mode](const r3::Matrix4<float>& M) { iff(ctx).MatrixMult(mode, M); });
  };
  ops.MatrixMultTransposed = [](ZorvelContext* ctx, GLenum mode, const GLdouble* m) {
    withMatrix(m, [ctx, mode](const r3::Matrix4<float>& M) { iff(ctx).MatrixMultTranspose(mode, M); });
  };
  ops.MatrixMultTransposef = [](ZorvelContext* ctx, GLenum mode, const GLfloat* m) {
    withMatrix(m, [ctx, mode](const r3::Matrix4<float>& M) { iff(ctx).MatrixMultTranspose(mode, M); });
  };
  // Six doubles of the same type follow one another, left, right, bottom, top, near, far, so a
  // swapped pair would compile and give a wrong projection. MatrixOrtho keeps the same order.
  ops.MatrixFrustum = [](ZorvelContext* ctx, GLenum mode, GLdouble l, GLdouble r, GLdouble b, GLdouble t,
                         GLdouble n, GLdouble f) { iff(ctx).MatrixFrustum(mode, l, r, b, t, n, f); };
  ops.MatrixOrtho = [](ZorvelContext* ctx, GLenum mode, GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n,
                       GLdouble f) { iff(ctx).MatrixOrtho(mode, l, r, b, t, n, f); };
  ops.MatrixRotated = [](ZorvelContext* ctx, GLenum mode, GLdouble angle, GLdouble x, GLdouble y, GLdouble z) {
    iff(ctx).MatrixRotate(mode, angle, x, y, z);
  };
  ops.MatrixRotatef = [](ZorvelContext* ctx, GLenum mode, GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    iff(ctx).MatrixRotate(mode, angle, x, y, z);
  };
  ops.MatrixScaled = [](ZorvelContext* ctx, GLenum mode, GLdouble x, GLdouble y, GLdouble z) {
    iff(ctx).MatrixScale(mode, x, y, z);
  };
  ops.MatrixScalef = [](ZorvelContext* ctx, GLenum mode, GLfloat x, GLfloat y, GLfloat z) {
    iff(ctx).MatrixScale(mode, x, y, z);
  };
  ops.MatrixTranslated = [](ZorvelContext* ctx, GLenum mode, GLdouble x, GLdouble y, GLdouble z) {
    iff(ctx).MatrixTranslate(mode, x, y, z);
  };
  ops.MatrixTranslatef = [](ZorvelContext* ctx, GLenum mode, GLfloat x, GLfloat y, GLfloat z) {
    iff(ctx).MatrixTranslate(mode, x, y, z);
  };
}

// Viewport and depth range are the state MatrixStacks maps raster positions through, so a raster
// position set before a viewport change is not computed with the new one.
void installPositions(IffOps& ops) {
  ops.Viewport = [](ZorvelContext* ctx, GLint x, GLint y, GLsizei width, GLsizei height) {
    iff(ctx).Viewport(x, y, width, height);
  };
  // The range arrives as GLfloat, and there is no double entry; a caller holding doubles has to
  // narrow them first.
  ops.DepthRange = [](ZorvelContext* ctx, GLfloat zNear, GLfloat zFar) { iff(ctx).DepthRange(zNear, zFar); };
  ops.RasterPositiond = [](ZorvelContext* ctx, GLdouble x, GLdouble y, GLdouble z) {
    iff(ctx).RasterPosition(ctx, x, y, z);
  };
  ops.RasterPositionf = [](ZorvelContext* ctx, GLfloat x, GLfloat y, GLfloat z) {
    iff(ctx).RasterPosition(ctx, x, y, z);
  };
  ops.RasterPositioni = [](ZorvelContext* ctx, GLint x, GLint y, GLint z) { iff(ctx).RasterPosition(ctx, x, y, z); };
  // The last s is the GLshort suffix, not a plural, and the same goes for WindowPositions. These
  // entries take three coordinates, so a caller with two or four has to bring them to three
  // beforehand.
  ops.RasterPositions = [](ZorvelContext* ctx, GLshort x, GLshort y, GLshort z) {
    iff(ctx).RasterPosition(ctx, x, y, z);
  };
  // This reaches the emulator's own WindowPosition, which takes the context and no output
  // arguments. It is not the MatrixStacks method of that name, which transforms an object-space
  // point and reports the result through references.
  ops.WindowPositiond = [](ZorvelContext* ctx, GLdouble x, GLdouble y, GLdouble z) {
    iff(ctx).WindowPosition(ctx, x, y, z);
  };
  ops.WindowPositionf = [](ZorvelContext* ctx, GLfloat x, GLfloat y, GLfloat z) {
    iff(ctx).WindowPosition(ctx, x, y, z);
  };
  ops.WindowPositioni = [](ZorvelContext* ctx, GLint x, GLint y, GLint z) { iff(ctx).WindowPosition(ctx, x, y, z); };
  ops.WindowPositions = [](ZorvelContext* ctx, GLshort x, GLshort y, GLshort z) {
    iff(ctx).WindowPosition(ctx, x, y, z);
  };
}

}  // namespace

// Fills the one global table, so it has to run before the emulation layer calls an entry set here.
// The ten installers defined above write different fields, so their order among themselves does
// not matter, and running them again stores the same functions. No context is needed at this
// point, since the entries look up the emulator only when called.
void installIffOperations() {
  IffOps& ops = iffOps;
  installAttributes(ops);
  installImmediate(ops);
  installClientArrays(ops);
  installQueries(ops);
  installEnables(ops);
  installLighting(ops);
  installTextures(ops);
  installMatrices(ops);
  installNamedMatrices(ops);
  installPositions(ops);
  // Program entries have an installer of their own, which receives the same table after the others
  // have run.
  installProgramOperations(ops);
}

}  // namespace Emu
}  // namespace Zorvel
