// The routes of the later GL versions and the extensions, on the recording
// emulators: where a route departs from the plain form (re-issues under
// another name, rewrites, filter drops and their warnings, the
// direct-state-access forms), the exact sequence of operations and levels,
// what goes on to the next layer, and the result.
#include "EmulationSupport.h"
#include "core/thread.h"

namespace Zorvel {
namespace {

using TestSupport::kTrue;
using TestSupport::RouteCase;
using TestSupport::writes;

// A row pairs a profile with the level at which its call enters and the emulators that are
// present, and together these decide the expected path. Two rows use this profile, and each has a
// twin in kES2. There the empty draw buffer list ends at Ppa, while here it goes on through Filt
// to the driver. glDrawArraysEXT without Quads keeps its own name here and becomes glDrawArrays
// there.
constexpr auto kCompat = TestSupport::Profile::compatibility;
// The two rows of this profile show calls passing Filt unchanged: glDrawRangeElements and
// glBufferSubDataARB arrive at the driver under the names they were issued with. The kES2 rows for
// the same slots expect glDrawElements and glBufferSubData, so a rewrite that stopped looking at
// the profile would fail one of each pair.
constexpr auto kCore = TestSupport::Profile::core;
// The rewrites and the "skipping" warnings are expected in rows of this profile. A few rows then
// give the driver back one ability, or take one away, inside their lambda before they issue the
// call.
constexpr auto kES2 = TestSupport::Profile::es2;

// Gives a reference into the current context, so a row's change to a flag is seen by the call it
// issues next. It dereferences the context unchecked and must therefore run only while one is
// current. The rows call it inside their lambdas, never in the table's own initializers, which are
// evaluated before a row runs.
ContextInfo& driver() { return *Thread::CurrentContext()->contextInfo; }
// Builds the expected text of one driver call for a row's last list, where a route has to prove
// its arguments as well as its name. Arguments are deduced by value and keep the type they are
// written with: 16 arrives as int and nullptr as std::nullptr_t. Rows therefore write at(0) for a
// null pointer and GLsizeiptr(16) for a size, to match the type of the driver's parameter.
template <class... A>
std::string call(const char* name, A... args) {
  // This runs while the tables are being initialized, so the arguments must be constants that need
  // no context. The glDrawElements text of the ES 2.0 range draw, for example, is made from
  // GL_TRIANGLES, 3, GL_UNSIGNED_SHORT and at(16), with the range 0 to 9 already gone.
  return TestSupport::callText(name, args...);
}
// Turns a number into a pointer value that is only passed along and compared, never read through.
// GL takes such a value as a byte offset when a buffer is bound, so at(16) stands for offset 16. A
// distinct non-null value shows that a route carried the pointer over rather than putting null in
// its place.
const void* at(unsigned long address) { return reinterpret_cast<const void*>(address); }

// GL 1.1 to 4.0.
const RouteCase kCoreVersions[] = {
    {"a translated texture binding meets every lower emulator once and the driver once",
     {"Iff", "So", "Dsa", "Filt"}, 15, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glBindTexture>()(GL_TEXTURE_2D, 7); return 0L; }, {},
     {"Iff.ShadowTexBinding@6", "So.BindTexture@4", "Dsa.ShadowTexture@3", "Filt.BindTexture@0", "glBindTexture"},
     {}, 0, 0},
    {"the ES 2.0 check refuses a texture target the driver lacks", {}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glBindTexture>()(GL_TEXTURE_3D, 7); return 0L; }, {}, {},
     {"glBindTexture does not support GL_TEXTURE_3D for ES 2.0."}, 0, 0},
    {"a cube map is no sub-image target, its faces are", {}, 16, kES2,
     [](DispatchTableGL& f) {
       // The target that names the whole cube map is refused: it accounts for the row's one
       // warning and adds nothing to the expected operations.
       f.call<Slot::glTexSubImage2D>()(GL_TEXTURE_CUBE_MAP, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
       // A single face is a valid image target, so this call supplies the only glTexSubImage2D the
       // row expects. Issuing both calls in one row shows that the check separates the two kinds
       // of target and that a refusal does not stop the next call.
       f.call<Slot::glTexSubImage2D>()(GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
       // GL calls without a result return 0 to match the row's expected result. The literal is a
       // long because rows that do test an answer cast it to long, and all rows share one field
       // type.
       return 0L;
     },
     {}, {"glTexSubImage2D"}, {"glTexSubImage2D does not support GL_TEXTURE_CUBE_MAP for ES 2.0."}, 0, 0},
    {"a 3D image is recorded, then dropped on ES 2.0", {"Iff", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) {
       // Iff has its step at level 6, before Filt ends the call, so the record is made even though
       // the driver never sees the image. The expected list holds ShadowTexInfo and no driver
       // name; a drop placed above level 6 would lose that entry.
       f.call<Slot::glTexImage3D>()(GL_TEXTURE_3D, 0, GL_RGBA, 1, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
       return 0L;
     },
     {}, {"Iff.ShadowTexInfo@6"}, {"Zorvel does not support glTexImage3D for ES 2.0 - skipping."}, 1, 0},
    {"a range draw is prepared without the lazy restore and goes on as glDrawElements on ES 2.0",
     {"Iff", "So", "Dsa", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glDrawRangeElements>()(GL_TRIANGLES, 0, 9, 3, GL_UNSIGNED_SHORT, at(16)); return 0L; },
     {}, {"Iff.PreDraw@6", "So.PreDraw@4", "glDrawElements"}, {}, 0, 0,
     {call("glDrawElements", GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, at(16))}},
    {"a core driver gets the range draw", {"Filt"}, 16, kCore,
     [](DispatchTableGL& f) { f.call<Slot::glDrawRangeElements>()(GL_TRIANGLES, 0, 9, 3, GL_UNSIGNED_SHORT, at(16)); return 0L; },
     {}, {"glDrawRangeElements"}, {}, 0, 0},
    {"below the client records a colour array goes straight to the fixed-function emulator",
     {"Ppca", "BaseVertex", "Iff", "Dsa", "Vao"}, 8, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glColorPointer>()(4, GL_FLOAT, 0, at(32)); return 0L; }, {},
     {"Iff.ColorPointer@6"}, {}, 0, 0},
    {"the client unit is recorded all the way down and ends on ES 2.0 without a word",
     {"Ppca", "BaseVertex", "Iff", "Dsa", "Vao", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glClientActiveTexture>()(GL_TEXTURE1); return 0L; }, {},
     {"Ppca.ClientActiveTexture@12", "BaseVertex.ClientActiveTexture@8", "Iff.ClientActiveTexture@6",
      "Dsa.ShadowClientActiveTexture@3", "Vao.ClientActiveTexture@2"},
     {}, 0, 0},
    {"a unit the sampler emulator declines is issued again, and once more by direct state access",
     {"Ppa", "Xfer", "Iff", "So", "Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glActiveTexture>()(GL_TEXTURE2); return 0L; }, {},
     {"Ppa.ActiveTexture@13", "Xfer.ShadowActiveTexture@10", "Iff.ShadowActiveTexture@6", "So.ActiveTexture@4",
      "Dsa.ShadowActiveTexture@3", "glActiveTexture"},
     {}, 0, 0},
    {"a scalar window position is the fixed-function emulator's", {"Iff", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glWindowPos2i>()(10, 20); return 0L; }, {}, {"Iff.WindowPositioni@6"},
     {}, 0, 0},
    {"a vector window position is dropped on ES 2.0 under its own name", {"Iff", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) {
       // Two elements, because glWindowPos2iv reads exactly two integers through its pointer.
       static const GLint v[2] = {1, 2};
       // The vector form does not take the path of the scalar glWindowPos2i in the row before,
       // which ends in Iff.WindowPositioni. Iff is present here too, yet no operation is expected
       // of it. The warning has to carry the name 2iv, so a route that first unpacked the vector
       // and then complained about 2i would fail.
       f.call<Slot::glWindowPos2iv>()(v);
       return 0L;
     },
     {}, {}, {"Zorvel does not support glWindowPos2iv for core or ES2 profiles - skipping."}, 1, 0},
    {"mapping is the filter's on ES 2.0, once its target's bindings are back", {"Dsa", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { return long(f.call<Slot::glMapBuffer>()(GL_ARRAY_BUFFER, GL_WRITE_ONLY) != nullptr); },
     {}, {"Dsa.RestoreBufferTarget@3", "Filt.MapBuffer@0"}, {}, 0, 0},
    {"the attribute stack records draw buffers on ES 2.0 and ends them", {"Ppa", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glDrawBuffers>()(0, nullptr); return 0L; }, {}, {"Ppa.DrawBuffers@13"}, {},
     0, 0},
    {"elsewhere it records them and issues them again, where the filter judges them", {"Ppa", "Filt"}, 16, kCompat,
     [](DispatchTableGL& f) { f.call<Slot::glDrawBuffers>()(0, nullptr); return 0L; }, {},
     {"Ppa.DrawBuffers@13", "Filt.DrawBuffers@0", "glDrawBuffers"}, {}, 0, 0},
    {"below the attribute stack, accepted draw buffers go on as the NV call where the driver has it", {"Ppa", "Filt"},
     13, kES2,
     [](DispatchTableGL& f) {
       // Has to be set before the call, since the route chooses between the names while the call
       // runs. With the flag on, an accepted list leaves as glDrawBuffersNV.
       driver().gl_nv_draw_buffers = true;
       // The row enters at level 13, so Ppa's step, which other rows show as @13, is already
       // behind the call although Ppa is present. Entered at 16 under the same profile, the call
       // would end at that step and never reach Filt. The count is 0, so the null list is not
       // read.
       f.call<Slot::glDrawBuffers>()(0, nullptr);
       return 0L;
     },
     {}, {"Filt.DrawBuffers@0", "glDrawBuffersNV"}, {}, 0, 0},
    {"a uniform of a program the emulator does not adapt goes on after the program restore", {"Iff", "Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glUniform4f>()(3, 1, 2, 3, 4); return 0L; }, {},
     {"Iff.UniformFloat4@6", "Dsa.RestoreGlslProgram@3", "glUniform4f"}, {}, 0, 0},
    {"a uniform of an adapted program is stored, with the values the scalar form lacks", {"Iff", "Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glUniform2i>()(3, 7, 8); return 0L; }, {{"Iff.UniformInt4", kTrue}},
     {"Iff.UniformInt4@6"}, {}, 0, 0},
    {"a program binding both shadows decline goes on once", {"Iff", "Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glUseProgram>()(4); return 0L; }, {},
     {"Iff.ShadowUseProgram@6", "Dsa.ShadowGlslProgram@3", "glUseProgram"}, {}, 0, 0},
    {"an indexed enable the attribute stack declines is recorded below and ends in the fixed-function emulator",
     {"Ppa", "Ppca", "BaseVertex", "Iff"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glEnablei>()(GL_PRIMITIVE_RESTART, 0); return 0L; }, {},
     {"Ppa.Enablei@13", "Ppca.Enablei@12", "BaseVertex.Enablei@8", "Iff.EnableIndexed@6"}, {}, 0, 0},
    {"the indexed enable query returns the attribute stack's answer", {"Ppa"}, 16, kES2,
     [](DispatchTableGL& f) { return long(f.call<Slot::glIsEnabledi>()(GL_SCISSOR_TEST, 3)); },
     {{"Ppa.IsEnabledi", writes(GL_TRUE)}}, {"Ppa.IsEnabledi@13"}, {}, 0, GL_TRUE},
    {"a generic attribute is recorded and still reaches the driver", {"Iff"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glVertexAttrib3f>()(2, 1, 2, 3); return 0L; }, {},
     {"Iff.Attr3f@6", "glVertexAttrib3f"}, {}, 0, 0},
    {"integer texture parameters: storage first, then sampling, then the driver", {"TexSto", "So"}, 16, kES2,
     [](DispatchTableGL& f) {
       // Somewhere for the query to write. The row does not return it, because no emulator is told
       // to answer here: the path is tested, not the value.
       GLint value = 0;
       // Both emulators are asked and decline, so the call descends from level 9 to level 4 and
       // then to the driver with its name unchanged. An emulator that answered would end the list
       // at its own entry.
       f.call<Slot::glGetTexParameterIiv>()(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
       return 0L;
     },
     {}, {"TexSto.GetTexParameterIiv@9", "So.GetTexParameterIiv@4", "glGetTexParameterIiv"}, {}, 0, 0},
};

// AMD to EXT blend: ANGLE, APPLE, ARB, ATI.
const RouteCase kArbExtensions[] = {
    {"an APPLE bind of a vertex array object the context does not hold ends before any record of it",
     {"Obj", "Iff"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glBindVertexArrayAPPLE>()(5); return 0L; },
     {{"Obj.RefuseVertexArray", kTrue}}, {"Obj.RefuseVertexArray@15"}, {}, 0, 0},
    {"and one of an object it holds is recorded and goes on", {"Obj", "Iff"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glBindVertexArrayAPPLE>()(5); return 0L; }, {},
     {"Obj.RefuseVertexArray@15", "Iff.BindVertexArray@6", "glBindVertexArrayAPPLE"}, {}, 0, 0},
    {"the ANGLE blit is dropped on ES 2.0", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glBlitFramebufferANGLE>()(0, 0, 1, 1, 0, 0, 1, 1, GL_COLOR_BUFFER_BIT, GL_NEAREST); return 0L; },
     {}, {}, {"Zorvel does not support glBlitFramebufferANGLE for ES 2.0 - skipping."}, 1, 0},
    {"a core blit goes on as the NV blit where the driver has it", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) {
       // Set before the call, because the flag decides the name under which the blit leaves Filt.
       driver().gl_nv_framebuffer_blit = true;
       // The call is issued under the core name and is expected at the driver as
       // glBlitFramebufferNV, with no warning. The ANGLE row above passes the same rectangles,
       // mask and filter but sets no flag, and is dropped.
       f.call<Slot::glBlitFramebuffer>()(0, 0, 1, 1, 0, 0, 1, 1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
       return 0L;
     },
     {}, {"glBlitFramebufferNV"}, {}, 0, 0},
    {"a base-vertex draw the emulator declines is prepared one level lower", {"BaseVertex", "Iff", "So", "Dsa"}, 16,
     kES2,
     [](DispatchTableGL& f) { f.call<Slot::glDrawElementsBaseVertex>()(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr, 2); return 0L; },
     {}, {"BaseVertex.DrawElementsBaseVertex@8", "Iff.PreDraw@6", "So.PreDraw@4", "Dsa.Restore@3", "glDrawElementsBaseVertex"},
     {}, 0, 0},
    {"without a driver function a range draw with a base vertex is dropped", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) {
       // Empties the driver's entry in the current context, so the route finds no function to
       // forward to. This must come before the call, or the draw would be looked up while the
       // entry is still filled.
       Thread::CurrentContext()->dispatcher.driver.set<Slot::glDrawRangeElementsBaseVertex>(nullptr);
       // A base vertex of 5 is added to each index before the vertex is fetched: index 2 reads
       // vertex 7. Plain glDrawElements has no argument to carry that, so forwarding would draw
       // the wrong vertices. The route drops the draw and names the missing extension.
       f.call<Slot::glDrawRangeElementsBaseVertex>()(GL_TRIANGLES, 0, 9, 3, GL_UNSIGNED_SHORT, nullptr, 5);
       return 0L;
     },
     {}, {},
     {"Zorvel does not support glDrawRangeElementsBaseVertex (GL_ARB_draw_elements_base_vertex extension not "
      "available) for basevertex!=0 - skipping."},
     0, 0},
    {"and one with base vertex 0 goes on as glDrawElements", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) {
       // The same missing function as in the row before, so that the base vertex alone decides
       // between the two outcomes.
       Thread::CurrentContext()->dispatcher.driver.set<Slot::glDrawRangeElementsBaseVertex>(nullptr);
       // Adding 0 leaves the indices as they are, and the range 0 to 9 only promises which indices
       // occur. glDrawElements with count 3 and the same type therefore draws the same triangle.
       // The pointer is at(8), not null, so that the expected text proves it was carried over.
       f.call<Slot::glDrawRangeElementsBaseVertex>()(GL_TRIANGLES, 0, 9, 3, GL_UNSIGNED_SHORT, at(8), 0);
       return 0L;
     },
     {}, {"glDrawElements"}, {}, 0, 0, {call("glDrawElements", GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, at(8))}},
    {"ARB draw buffers meet the filter's case of the core call at level 1", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glDrawBuffersARB>()(0, nullptr); return 0L; }, {},
     {"Filt.DrawBuffers@0", "glDrawBuffers"}, {}, 0, 0},
    {"the ARB unit is recorded and goes on as the core call", {"Ppa", "Xfer", "Iff", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glActiveTextureARB>()(GL_TEXTURE1); return 0L; }, {},
     {"Ppa.ActiveTexture@13", "Xfer.ShadowActiveTexture@10", "Iff.ShadowActiveTexture@6", "glActiveTexture"},
     {}, 0, 0},
    {"the ARB client unit meets the core call's filter, which drops it on ES 2.0", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glClientActiveTextureARB>()(GL_TEXTURE1); return 0L; }, {}, {},
     {"Zorvel does not support glClientActiveTexture for ES 2.0 - skipping."}, 1, 0},
    {"an ARB texture coordinate is the fixed-function emulator's", {"Iff"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glMultiTexCoord2fARB>()(GL_TEXTURE1, 0.5f, 0.25f); return 0L; }, {},
     {"Iff.FixedAttr2f@16"}, {}, 0, 0},
    {"samplers are not generated on ES 2.0 without their emulator", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) {
       // Zeroed so that reading it after a dropped call is well defined, and so that an untouched
       // array gives the expected result of 0.
       GLuint names[2] = {};
       f.call<Slot::glGenSamplers>()(2, names);
       // Returning the first name ties the warning to its effect: any non-zero name written
       // despite the drop would fail the row.
       return long(names[0]);
     },
     {}, {}, {"Zorvel does not support glGenSamplers for ES 2.0 - skipping."}, 1, 0},
    {"an ARB handle query asks whether it is a program first", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glGetInfoLogARB>()(3, 0, nullptr, nullptr); return 0L; }, {},
     {"glIsProgram", "glGetShaderInfoLog"}, {}, 0, 0},
    {"an ARB uniform of a program not adapted goes on as the core call", {"Iff", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glUniform1iARB>()(2, 5); return 0L; }, {},
     {"Iff.UniformInt4@6", "glUniform1i"}, {}, 0, 0},
    {"an assembly program binding is recorded, then dropped on ES 2.0 without the debugger hook", {"Dsa", "Filt"},
     16, kES2, [](DispatchTableGL& f) { f.call<Slot::glBindProgramARB>()(GL_VERTEX_PROGRAM_ARB, 4); return 0L; }, {},
     {"Dsa.ShadowAsmProgram@3"},
     {"Zorvel does not support glBindProgramARB (GL_ARB_vertex_program) for ES 2.0 context - skipping."}, 0, 0},
    {"the other three assembly-program calls are dropped the same way", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) {
       // Storage for the queries below to write to. None of it is returned, since the row tests
       // only the warnings and the absence of any operation.
       GLuint names[1] = {};
       GLint value = 0;
       // The array length matches the count of 1; a larger count would need a larger array should
       // a route ever forward the call.
       f.call<Slot::glGenProgramsARB>()(1, names);
       f.call<Slot::glGetProgramivARB>()(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_LENGTH_ARB, &value);
       // Two program strings with different lengths are submitted, yet the expected warnings hold
       // the glProgramStringARB text once. Four calls therefore stand against three messages, and
       // the difference is this repeated name.
       f.call<Slot::glProgramStringARB>()(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, 0, "");
       f.call<Slot::glProgramStringARB>()(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, 4, "!!AR");
       return 0L;
     },
     {}, {},
     {"Zorvel does not support glGenProgramsARB (GL_ARB_vertex_program) for ES 2.0 context - skipping.",
      "Zorvel does not support glGetProgramivARB (GL_ARB_vertex_program) for ES 2.0 context - skipping.",
      "Zorvel does not support glProgramStringARB (GL_ARB_vertex_program) for ES 2.0 context - skipping."},
     0, 0},
    {"the 64-bit query descends one emulator per step", {"So", "Vao", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) {
       // The slot writes a 64-bit integer, so a plain GLint here would be too small for it.
       GLint64 value = 0;
       // The name asked for is a vertex array binding, but with no reply set up Vao declines it
       // like the others. The levels fall 4, 2, 0 and the call then reaches the driver. Each
       // emulator must pass the query one step on, not jump past the next.
       f.call<Slot::glGetInteger64v>()(GL_VERTEX_ARRAY_BINDING, &value);
       return 0L;
     },
     {}, {"So.GetInteger64v@4", "Vao.GetInteger64v@2", "Filt.GetInteger64v@0", "glGetInteger64v"}, {}, 0, 0},
    {"texture storage of a named texture is the storage emulator's, above direct state access", {"TexSto", "Dsa"},
     16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glTextureStorage2DEXT>()(5, GL_TEXTURE_2D, 3, GL_RGBA8, 8, 8); return 0L; },
     {}, {"TexSto.TextureStorage2DEXT@9"}, {}, 0, 0},
    {"without the storage emulator a named texture's storage goes on as the plain call", {"Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glTextureStorage2DEXT>()(5, GL_TEXTURE_2D, 3, GL_RGBA8, 8, 8); return 0L; },
     {}, {"Dsa.DsaTexture@3", "glTexStorage2D"}, {}, 0, 0,
     {call("glTexStorage2D", GL_TEXTURE_2D, 3, GL_RGBA8, 8, 8)}},
    {"an ARB buffer binding the direct-state-access emulator declines goes on as the core call", {"Dsa", "Vao"}, 16,
     kES2, [](DispatchTableGL& f) { f.call<Slot::glBindBufferARB>()(GL_ARRAY_BUFFER, 4); return 0L; }, {},
     {"Dsa.ShadowBuffer@3", "Vao.ShadowBufferBinding@2", "glBindBuffer"}, {}, 0, 0},
    {"an ARB buffer update meets the core call's emulators and goes on as the core call", {"Dsa", "Vao", "Filt"}, 16,
     kES2,
     [](DispatchTableGL& f) { f.call<Slot::glBufferSubDataARB>()(GL_ELEMENT_ARRAY_BUFFER, 4, 8, nullptr); return 0L; },
     {}, {"Dsa.RestoreBufferTarget@3", "Vao.FlushBufferTarget@2", "glBufferSubData"}, {}, 0, 0,
     {call("glBufferSubData", GL_ELEMENT_ARRAY_BUFFER, 4, 8, at(0))}},
    {"a core driver gets the ARB buffer update", {"Filt"}, 16, kCore,
     [](DispatchTableGL& f) { f.call<Slot::glBufferSubDataARB>()(GL_ARRAY_BUFFER, 0, 8, nullptr); return 0L; }, {},
     {"glBufferSubDataARB"}, {}, 0, 0},
    {"the ARB buffer queries meet the filter's core query and go on as the OES call", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) {
       // Each query writes through a pointer of its own type: a GLint for the size and a void* for
       // the mapped address.
       GLint value = 0;
       void* pointer = nullptr;
       // This query ends inside Filt under its core name, and no driver call is expected for it.
       f.call<Slot::glGetBufferParameterivARB>()(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &value);
       // The pointer query leaves no entry for an emulator and goes to the driver as the OES
       // function. The two expected entries thus belong to one call each, in the order issued.
       f.call<Slot::glGetBufferPointervARB>()(GL_ARRAY_BUFFER, GL_BUFFER_MAP_POINTER, &pointer);
       return 0L;
     },
     {}, {"Filt.GetBufferParameteriv@0", "glGetBufferPointervOES"}, {}, 0, 0},
    {"without the object-name emulator the ARB names, binds and deletes go on as the core calls", {"Filt"}, 16,
     kES2,
     [](DispatchTableGL& f) {
       // Starts at 0 so that the delete at the end passes a defined value even if nothing was
       // generated. GL ignores the name 0 in a delete.
       GLuint name = 0;
       f.call<Slot::glGenBuffersARB>()(1, &name);
       // The fixed name 3 is used, not the generated one, so the route does not depend on what the
       // generate call wrote.
       f.call<Slot::glBindBufferARB>()(GL_ARRAY_BUFFER, 3);
       f.call<Slot::glIsBufferARB>()(3);
       // Of the four calls only the delete has a step of its own in Filt, which is why four calls
       // give five expected operations. The step must precede the driver's delete, as it does in
       // the list.
       f.call<Slot::glDeleteBuffersARB>()(1, &name);
       return 0L;
     },
     {}, {"glGenBuffers", "glBindBuffer", "glIsBuffer", "Filt.DeleteBuffers@0", "glDeleteBuffers"}, {}, 0, 0},
    {"an indexed query: the attribute stack, then direct state access, then the driver", {"Ppa", "Dsa"}, 16, kES2,
     [](DispatchTableGL& f) {
       // An indexed viewport query returns four doubles (x, y, width and height), so a shorter
       // array would be overrun if the query were answered.
       GLdouble value[4] = {};
       // Ppa and Dsa both decline, and the driver gets the call under its core name. The Dsa step
       // is listed under the indexed name GetDoubleIndexedv, so the levels 13 and 3 show one query
       // passing two differently named operations.
       f.call<Slot::glGetDoublei_v>()(GL_VIEWPORT, 1, value);
       return 0L;
     },
     {}, {"Ppa.GetDoublei_v@13", "Dsa.GetDoubleIndexedv@3", "glGetDoublei_v"}, {}, 0, 0},
    {"a refused attachment query answers 0", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) {
       // Starts at 9 so that an answer of 0 can only come from the route writing it. Had it
       // started at 0, a refusal that left the output alone would look the same.
       GLint value = 9;
       // No reply is set for FramebufferAttachmentSupported, and that counts as a refusal: the
       // driver is not called, and the caller still gets a defined answer. The next row sets the
       // reply to true and the call goes on.
       f.call<Slot::glGetFramebufferAttachmentParameteriv>()(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT2,
                                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &value);
       // The value travels back as the row's result, which is how the 0 is checked.
       return long(value);
     },
     {}, {"Filt.FramebufferAttachmentSupported@0"}, {}, 0, 0},
    {"an accepted attachment goes on", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) {
       // The same question is put to Filt as in the query above, this time answered with true. The
       // check has to come first in the list, since an attachment must be accepted before the
       // driver hears of it.
       f.call<Slot::glFramebufferRenderbuffer>()(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 3);
       return 0L;
     },
     {{"Filt.FramebufferAttachmentSupported", kTrue}}, {"Filt.FramebufferAttachmentSupported@0", "glFramebufferRenderbuffer"},
     {}, 0, 0},
};

// EXT direct state access.
const RouteCase kDirectStateAccess[] = {
    {"a named texture's application name becomes the driver's before the selection", {"Obj", "Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glTextureParameteriEXT>()(42, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR); return 0L; },
     {{"Obj.NamedTexture", TestSupport::FakeReply{7}}},
     {"Obj.TextureTarget@15", "Obj.NamedTexture@15", "Dsa.DsaTexture@3", "Dsa.ParameterTarget@3", "glTexParameteri"},
     {}, 0, 0},
    {"so does a named vertex array object's", {"Obj", "Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glEnableVertexArrayAttribEXT>()(2, 3); return 0L; }, {},
     {"Obj.DriverVertexArray@15", "Dsa.DsaVao@3", "glEnableVertexAttribArray"}, {}, 0, 0},
    {"a named texture's parameter: the texture selected, the plain call issued", {"Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glTextureParameteriEXT>()(5, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR); return 0L; },
     {{"Dsa.ParameterTarget", TestSupport::FakeReply{GL_TEXTURE_2D}}},
     {"Dsa.DsaTexture@3", "Dsa.ParameterTarget@3", "glTexParameteri"}, {}, 0, 0,
     {call("glTexParameteri", GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR)}},
    {"a named matrix is the fixed-function emulator's", {"Iff", "Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glMatrixLoadIdentityEXT>()(GL_PROJECTION); return 0L; }, {},
     {"Iff.MatrixLoadIdentity@6"}, {}, 0, 0},
    {"without it the matrix mode is selected and the plain call issued", {"Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glMatrixLoadIdentityEXT>()(GL_TEXTURE2); return 0L; }, {},
     {"Dsa.DsaMatrixMode@3", "glLoadIdentity"}, {}, 0, 0},
    {"a texture unit named as a client array selects the client unit", {"Ppca", "BaseVertex", "Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glEnableVertexArrayEXT>()(2, GL_TEXTURE3); return 0L; }, {},
     {"Ppca.EnableVertexArrayEXT@12", "BaseVertex.EnableVertexArrayEXT@8", "Dsa.DsaVao@3",
      "Dsa.DsaClientActiveTexture@3", "glEnableClientState"},
     {}, 0, 0, {call("glEnableClientState", GL_TEXTURE_COORD_ARRAY)}},
    {"any other array is enabled as it is", {"Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glEnableVertexArrayEXT>()(2, GL_NORMAL_ARRAY); return 0L; }, {},
     {"Dsa.DsaVao@3", "glEnableClientState"}, {}, 0, 0, {call("glEnableClientState", GL_NORMAL_ARRAY)}},
    {"an array offset is recorded, then the object and the buffer selected and the offset issued as the pointer",
     {"Ppca", "BaseVertex", "Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glVertexArrayVertexOffsetEXT>()(2, 9, 3, GL_FLOAT, 0, 16); return 0L; }, {},
     {"Ppca.VertexArrayVertexOffsetEXT@12", "BaseVertex.VertexArrayVertexOffsetEXT@8", "Dsa.DsaVao@3",
      "Dsa.DsaBuffer@3", "glVertexPointer"},
     {}, 0, 0, {call("glVertexPointer", 3, GL_FLOAT, 0, at(16))}},
    {"an indexed query the emulator does not know is issued again and goes on", {"Dsa"}, 16, kES2,
     [](DispatchTableGL& f) {
       // The colour write mask has four components, so the query needs room for four floats.
       GLfloat value[4] = {};
       // Dsa is asked at level 3 and does not recognise the name, so the driver receives the call
       // under the same EXT name. Nothing is selected on the way, because the index is part of the
       // query itself and no named object is involved.
       f.call<Slot::glGetFloatIndexedvEXT>()(GL_COLOR_WRITEMASK, 1, value);
       return 0L;
     },
     {}, {"Dsa.GetFloatIndexedv@3", "glGetFloatIndexedvEXT"}, {}, 0, 0},
    {"a named framebuffer's status binds it for both targets and checks the given one", {"Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { return long(f.call<Slot::glCheckNamedFramebufferStatusEXT>()(6, GL_READ_FRAMEBUFFER)); },
     {}, {"Dsa.DsaFramebuffer@3", "glCheckFramebufferStatus"}, {}, 0, 0,
     {call("glCheckFramebufferStatus", GL_READ_FRAMEBUFFER)}},
    {"a texture parameter the attribute stack declines takes the direct-state-access form", {"Ppa", "Dsa"}, 16, kES2,
     [](DispatchTableGL& f) {
       // The minifying filter is a single value, so one GLint is enough.
       GLint value = 0;
       // Ppa is offered the named query first. Once it declines, texture 5 has to be selected
       // before the plain glGetTexParameteriv is issued, because the plain call has no argument
       // for a name and reads whatever is bound. The target is settled between the two steps.
       f.call<Slot::glGetTextureParameterivEXT>()(5, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
       return 0L;
     },
     {}, {"Ppa.GetTextureParameteriv@13", "Dsa.DsaTexture@3", "Dsa.ParameterTarget@3", "glGetTexParameteriv"}, {}, 0,
     0},
    {"a unit's environment: the point-sprite record, then the fixed-function emulator", {"Ppa", "Iff", "Dsa"}, 16,
     kES2,
     [](DispatchTableGL& f) { f.call<Slot::glMultiTexEnviEXT>()(GL_TEXTURE2, GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE); return 0L; },
     {}, {"Ppa.MultiTexEnvi@13", "Iff.MultiTexEnvi@6"}, {}, 0, 0},
    {"the client defaults pushed: the push issued, then the defaults", {"Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glPushClientAttribDefaultEXT>()(GL_CLIENT_VERTEX_ARRAY_BIT); return 0L; },
     {}, {"glPushClientAttrib", "Dsa.ClientAttribDefault@3"}, {}, 0, 0},
    {"the client attribute stack takes them whole", {"Ppca", "Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glPushClientAttribDefaultEXT>()(GL_CLIENT_VERTEX_ARRAY_BIT); return 0L; },
     {}, {"Ppca.PushClientAttribDefault@12"}, {}, 0, 0},
    {"a bind on a named unit is recorded as the application's binding", {"Iff", "Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glBindMultiTextureEXT>()(GL_TEXTURE0, GL_TEXTURE_2D, 7); return 0L; }, {},
     {"Iff.ShadowMultiTexBinding@6", "Dsa.DsaActiveTexture@3", "Dsa.ShadowDsaTexture@3", "glBindTexture"}, {}, 0, 0},
    {"a named copy reads the named buffer and writes the other through the copy binding", {"Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glNamedCopyBufferSubDataEXT>()(3, 4, 0, 8, 16); return 0L; }, {},
     {"Dsa.DsaBuffer@3", "Dsa.DsaCopyWriteBuffer@3", "glCopyBufferSubData", "Dsa.RestoreCopyWriteBuffer@3"}, {}, 0, 0,
     {call("glCopyBufferSubData", GL_ARRAY_BUFFER, GL_COPY_WRITE_BUFFER, GLintptr(0), GLintptr(8), GLsizeiptr(16))}},
    {"without the emulator the direct-state-access call goes on as it is", {"Iff"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glTextureParameteriEXT>()(5, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR); return 0L; },
     {}, {"Iff.NoteSamplingChange@6", "glTextureParameteriEXT"}, {}, 0, 0},
};

// The later EXT functions, NV, OES, the ES 1.x compatibility slots and SGIS.
const RouteCase kLaterExtensions[] = {
    {"an indexed blend enable past index 0 ends where the driver lacks indexed enables", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glEnableIndexedEXT>()(GL_BLEND, 1); return 0L; }, {}, {}, {}, 0, 0},
    {"index 0 goes on as the plain enable", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glEnableIndexedEXT>()(GL_BLEND, 0); return 0L; }, {}, {"glEnable"}, {}, 0,
     0, {call("glEnable", GL_BLEND)}},
    {"another capability goes on as it is", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glEnableIndexedEXT>()(GL_DEPTH_TEST, 1); return 0L; }, {},
     {"glEnableIndexedEXT"}, {}, 0, 0},
    {"an indexed blend query past index 0 answers false", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) { return long(f.call<Slot::glIsEnabledIndexedEXT>()(GL_BLEND, 2)); }, {}, {}, {}, 0, 0},
    {"with the fixed-function emulator the indexed enable names a texture unit and ends there",
     {"Ppca", "BaseVertex", "Iff", "Dsa", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glEnableIndexedEXT>()(GL_TEXTURE_2D, 1); return 0L; }, {},
     {"Ppca.EnableIndexedEXT@12", "BaseVertex.EnableIndexedEXT@8", "Iff.EnableIndexed@6"}, {}, 0, 0},
    {"a framebuffer object of the EXT names becomes the core call at level 1", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) {
       // One name is asked for below, so one element is enough.
       GLuint names[1] = {};
       // Generating has no step in Filt and goes straight on as the core call.
       f.call<Slot::glGenFramebuffersEXT>()(1, names);
       // Binding does pass Filt before the driver, so the two EXT calls give three expected
       // operations. The target is already GL_FRAMEBUFFER; the row after this one binds
       // GL_DRAW_FRAMEBUFFER and expects it to be folded to this value.
       f.call<Slot::glBindFramebufferEXT>()(GL_FRAMEBUFFER, 2);
       return 0L;
     },
     {}, {"glGenFramebuffers", "Filt.BindFramebuffer@0", "glBindFramebuffer"}, {}, 0, 0},
    {"the EXT binding the direct-state-access emulator declines meets the core call's filter", {"Dsa", "Filt"}, 16,
     kES2, [](DispatchTableGL& f) { f.call<Slot::glBindFramebufferEXT>()(GL_DRAW_FRAMEBUFFER, 2); return 0L; }, {},
     {"Dsa.ShadowFramebuffer@3", "Filt.BindFramebuffer@0", "glBindFramebuffer"}, {}, 0, 0,
     {call("glBindFramebuffer", GL_FRAMEBUFFER, 2)}},
    {"the EXT draw of a mode that is no quad goes on as the core draw, prepared below the quads emulator",
     {"Iff", "Quads", "So", "Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glDrawArraysEXT>()(GL_TRIANGLES, 0, 3); return 0L; }, {},
     {"Iff.PreDraw@6", "Quads.DrawArrays@5", "So.PreDraw@4", "Dsa.Restore@3", "glDrawArrays"}, {}, 0, 0},
    {"the EXT draw without the quads emulator goes on under its own name", {"Iff", "So", "Dsa"}, 16, kCompat,
     [](DispatchTableGL& f) { f.call<Slot::glDrawArraysEXT>()(GL_TRIANGLES, 0, 3); return 0L; }, {},
     {"Iff.PreDraw@6", "So.PreDraw@4", "Dsa.Restore@3", "glDrawArraysEXT"}, {}, 0, 0},
    {"the EXT draw reaches an ES 2.0 driver, which lacks it, as the core draw", {"Iff", "So", "Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glDrawArraysEXT>()(GL_TRIANGLES, 0, 3); return 0L; }, {},
     {"Iff.PreDraw@6", "So.PreDraw@4", "Dsa.Restore@3", "glDrawArrays"}, {}, 0, 0},
    {"an EXT array reaches the emulator without its count", {"Iff", "Vao"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glColorPointerEXT>()(4, GL_FLOAT, 0, 100, at(48)); return 0L; }, {},
     {"Iff.ColorPointer@6"}, {}, 0, 0},
    {"an EXT integer texture parameter the sampler emulator declines goes on as the core call", {"So"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glTexParameterIivEXT>()(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nullptr); return 0L; },
     {}, {"So.TexParameterIiv@4", "glTexParameterIiv"}, {}, 0, 0},
    {"the OES binding's target is folded on ES 2.0 without the blit extensions", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glBindFramebufferOES>()(GL_DRAW_FRAMEBUFFER, 5); return 0L; }, {},
     {"Filt.BindFramebuffer@0", "glBindFramebufferOES"}, {}, 0, 0, {call("glBindFramebufferOES", GL_FRAMEBUFFER, 5)}},
    {"the fixed-point light query is the attribute stack's, and goes on when it declines", {"Ppa"}, 16, kES2,
     [](DispatchTableGL& f) {
       // A light's diffuse colour has four components, here in fixed point.
       GLfixed value[4] = {};
       // Ppa gets the first chance to answer and declines, so the fixed-point call goes on under
       // its own name. The row after this one issues glLoadMatrixx, which skips even this step.
       f.call<Slot::glGetLightxv>()(GL_LIGHT0, GL_DIFFUSE, value);
       return 0L;
     },
     {}, {"Ppa.GetLightxv@13", "glGetLightxv"}, {}, 0, 0},
    {"a fixed-point slot only forwards, whatever is present", {"Ppa", "Iff", "Dsa", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glLoadMatrixx>()(nullptr); return 0L; }, {}, {"glLoadMatrixx"}, {}, 0, 0},
    {"a four-dimensional image is recorded and goes on", {"Iff"}, 16, kES2,
     [](DispatchTableGL& f) {
       // The four sizes of 1 are width, height, depth and the fourth dimension, and the 0 after
       // them is the border. Iff makes the same ShadowTexInfo record as for the 3D image in the
       // first table. Here the call then reaches the driver; the 3D row has Filt present, which
       // drops it on ES 2.0.
       f.call<Slot::glTexImage4DSGIS>()(GL_TEXTURE_4D_SGIS, 0, GL_RGBA, 1, 1, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
       return 0L;
     },
     {}, {"Iff.ShadowTexInfo@6", "glTexImage4DSGIS"}, {}, 0, 0},
};

// Each table gets a fixture class of its own, although all four are empty. Parameters are attached
// to a suite by its class name, so a shared class would run every row under each test body.
// Separate names also let one group of routes be selected on its own.
class CoreVersionRoutes : public TestSupport::RouteTable {};
// A new table needs the same three parts as this one: a class, a TEST_P and an instantiation.
// Without the last, the suite has no parameters and none of its rows run.
class ArbExtensionRoutes : public TestSupport::RouteTable {};
class DirectStateAccessRoutes : public TestSupport::RouteTable {};
class LaterExtensionRoutes : public TestSupport::RouteTable {};

// Every row becomes a separate test with a fresh fixture object, so one failing route does not
// keep the later rows from running. The body is the same in all four suites, because what differs
// between routes is held in the row.
TEST_P(CoreVersionRoutes, RunAsTheirRowsSay) { run(GetParam()); }
TEST_P(ArbExtensionRoutes, RunAsTheirRowsSay) { run(GetParam()); }
TEST_P(DirectStateAccessRoutes, RunAsTheirRowsSay) { run(GetParam()); }
// Rows that depend on a driver flag or an emptied entry set it up in their own lambda, so this
// body needs no special case for any of them.
TEST_P(LaterExtensionRoutes, RunAsTheirRowsSay) { run(GetParam()); }

// Names a test by its position in the table, counted from 0. The rows' own titles cannot serve,
// since they hold spaces and commas while a parameter name may hold only letters, digits and
// underscores and must be unique within its suite. Inserting a row shifts the number of each row
// after it, so new rows at the end keep the existing names stable.
std::string caseName(const ::testing::TestParamInfo<RouteCase>& info) { return "case" + std::to_string(info.index); }

// ValuesIn takes the whole array, so a row added to the table is run with no count to update. The
// first row is reported as EmulationLayer/CoreVersionRoutes.RunAsTheirRowsSay/case0, and the cube
// map row, third in the table, as case2.
INSTANTIATE_TEST_SUITE_P(EmulationLayer, CoreVersionRoutes, ::testing::ValuesIn(kCoreVersions), caseName);
// The prefix can be the same in all four lines because the suite names differ; two instantiations
// of one suite would need different prefixes.
INSTANTIATE_TEST_SUITE_P(EmulationLayer, ArbExtensionRoutes, ::testing::ValuesIn(kArbExtensions), caseName);
INSTANTIATE_TEST_SUITE_P(EmulationLayer, DirectStateAccessRoutes, ::testing::ValuesIn(kDirectStateAccess), caseName);
// The numbering starts again at case0 for each suite, so a case number identifies a row only
// together with its suite name.
INSTANTIATE_TEST_SUITE_P(EmulationLayer, LaterExtensionRoutes, ::testing::ValuesIn(kLaterExtensions), caseName);

}  // namespace
}  // namespace Zorvel
