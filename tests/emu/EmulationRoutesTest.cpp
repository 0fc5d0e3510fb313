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

constexpr auto kCompat = TestSupport::Profile::compatibility;
constexpr auto kCore = TestSupport::Profile::core;
constexpr auto kES2 = TestSupport::Profile::es2;

ContextInfo& driver() { return *Thread::CurrentContext()->contextInfo; }
template <class... A>
std::string call(const char* name, A... args) {
  return TestSupport::callText(name, args...);
}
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
       f.call<Slot::glTexSubImage2D>()(GL_TEXTURE_CUBE_MAP, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
       f.call<Slot::glTexSubImage2D>()(GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
       return 0L;
     },
     {}, {"glTexSubImage2D"}, {"glTexSubImage2D does not support GL_TEXTURE_CUBE_MAP for ES 2.0."}, 0, 0},
    {"a 3D image is recorded, then dropped on ES 2.0", {"Iff", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) {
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
    {"the client unit is recorded all the way down and dropped on ES 2.0",
     {"Ppca", "BaseVertex", "Iff", "Dsa", "Vao", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glClientActiveTexture>()(GL_TEXTURE1); return 0L; }, {},
     {"Ppca.ClientActiveTexture@12", "BaseVertex.ClientActiveTexture@8", "Iff.ShadowClientActiveTexture@6",
      "Dsa.ShadowClientActiveTexture@3", "Vao.ClientActiveTexture@2"},
     {"Zorvel does not support glClientActiveTexture for ES 2.0 - skipping."}, 1, 0},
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
       static const GLint v[2] = {1, 2};
       f.call<Slot::glWindowPos2iv>()(v);
       return 0L;
     },
     {}, {}, {"Zorvel does not support glWindowPos2iv for core or ES2 profiles - skipping."}, 1, 0},
    {"mapping goes on as the OES function on ES 2.0, after the array buffer is put back", {"Dsa", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { return long(f.call<Slot::glMapBuffer>()(GL_ARRAY_BUFFER, GL_WRITE_ONLY) != nullptr); },
     {}, {"Dsa.RestoreBuffer@3", "glMapBufferOES"}, {}, 0, 0},
    {"the attribute stack ends draw buffers on ES 2.0", {"Ppa", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glDrawBuffers>()(0, nullptr); return 0L; }, {}, {}, {}, 0, 0},
    {"elsewhere it records them and issues them again, where the filter judges them", {"Ppa", "Filt"}, 16, kCompat,
     [](DispatchTableGL& f) { f.call<Slot::glDrawBuffers>()(0, nullptr); return 0L; }, {},
     {"Ppa.DrawBuffers@13", "Filt.DrawBuffers@0", "glDrawBuffers"}, {}, 0, 0},
    {"below the attribute stack, accepted draw buffers go on as the NV call where the driver has it", {"Ppa", "Filt"},
     13, kES2,
     [](DispatchTableGL& f) {
       driver().gl_nv_draw_buffers = true;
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
       GLint value = 0;
       f.call<Slot::glGetTexParameterIiv>()(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
       return 0L;
     },
     {}, {"TexSto.GetTexParameterIiv@9", "So.GetTexParameterIiv@4", "glGetTexParameterIiv"}, {}, 0, 0},
};

class CoreVersionRoutes : public TestSupport::RouteTable {};

TEST_P(CoreVersionRoutes, RunAsTheirRowsSay) { run(GetParam()); }

std::string caseName(const ::testing::TestParamInfo<RouteCase>& info) { return "case" + std::to_string(info.index); }

INSTANTIATE_TEST_SUITE_P(EmulationLayer, CoreVersionRoutes, ::testing::ValuesIn(kCoreVersions), caseName);

}  // namespace
}  // namespace Zorvel
