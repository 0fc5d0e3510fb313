// The filter through the emulation layer: for each rule the application's
// call, what reaches the driver (or nothing), the exact warning, whether the
// debugger hook saw a drop, and the answer of a query.
#include <cmath>
#include <ostream>

#include "FeatureSupport.h"

namespace Zorvel {
namespace {

using TestSupport::callText;
using TestSupport::caught;
using TestSupport::Driver;

// Short names for the three driver profiles, so that a table row stays readable. The rows
// themselves are described as kES2 or kCore; kCompat serves the tests further down that repeat the
// calls on a compatibility driver.
constexpr auto kCompat = Driver::compatibility;
constexpr auto kCore = Driver::core;
constexpr auto kES2 = Driver::es2;

// One row of the rule table, run twice: on its own driver with every expectation checked, and on a
// compatibility driver where only `extend` and `call` are used. The initialisers in the table are
// positional, so a new member or a changed order has to be carried through all rows.
struct FilterCase {
  const char* title;
  Driver driver;
  // Sets the extension flags or limits the case needs on top of the profile; nullptr where the
  // profile alone is enough. Like `call` it is a plain function pointer, so the lambdas in the
  // table can't capture anything.
  void (*extend)(ContextInfo&);
  // Makes the application's call through the front table and gives back what there is to check: 0
  // for a call without an answer, otherwise the value read back or a comparison turned into 0 or
  // 1.
  long (*call)(DispatchTableGL& front);
  // What reaches the driver: the whole call text, or only the name where
  // the call carries a pointer.
  std::vector<std::string> driverCalls;
  // The full texts in the order they are logged, compared exactly; an empty list demands silence.
  std::vector<std::string> warnings;
  // Counted apart from the warnings, because the two don't go together: GL_TEXTURE_WRAP_R on ES
  // 2.0 warns with 0 drops, while the uniform limits are answered with 1 drop and no warning.
  int drops;
  // For a query that goes on to the driver this is -1, the value put in beforehand and still there
  // afterwards; another number was written by the filter.
  long result;
};

// googletest finds this by argument lookup, so it has to stay in the namespace of FilterCase.
// Without it a failing case would be printed as the raw bytes of the struct instead of its title.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.title; }

// Destinations for the queries, at namespace scope because the captureless lambdas of the table
// can reach nothing else. They keep their contents from one case to the next, so a case that
// checks an answer sets the first element itself. Four elements leave room for a state such as
// GL_VIEWPORT, which has four values.
GLint integers[4];
GLfloat floats[4];
GLdouble doubles[4];
GLboolean booleans[4];
GLint64 integers64[4];

// Asks one integer state and shows who answered. The -1 written first survives when the call is
// only passed on, as for GL_VIEWPORT, and is replaced when the filter answers, as with 128 for
// GL_MAX_NAME_STACK_DEPTH.
long intQuery(DispatchTableGL& f, GLenum pname) {
  integers[0] = -1;
  f.call<Slot::glGetIntegerv>()(pname, integers);
  return integers[0];
}

// Defines an 8 x 4 renderbuffer; the two sizes differ so that an exchange of width and height
// would show in the logged call. The call answers nothing, hence the 0: which format was chosen is
// read from the driver's log.
long storage(DispatchTableGL& f, GLenum format) {
  f.call<Slot::glRenderbufferStorage>()(GL_RENDERBUFFER, format, 8, 4);
  return 0;
}

// Shared by the ES 2.0 and core rows and by the integer, float and vector forms, which all end in
// the same remapping and so in the same text.
const char* const kClampWarning =
    "Zorvel does not support GL_CLAMP wrap mode for core or ES 2.0 profiles - remapping to GL_CLAMP_TO_EDGE, "
    "which samples as GL_CLAMP does under GL_NEAREST filtering only (GL_LINEAR blends no border colour in at "
    "the edges)";
// One text for several entry points, but not one drop count: glFramebufferTexture2D reports its
// refusal to the hook (1), while glFramebufferRenderbuffer, glFramebufferTexture1D and the
// attachment query give the same warning with 0.
const char* const kAttachmentWarning =
    "GL_COLOR_ATTACHMENT1+ not supported for ES 2.0 without NV_fbo_color_attachments or EXT_draw_buffers.";

// The rules, grouped by entry point; a rule often has a refused row beside a row that passes
// thanks to an extension or a core driver, so that a filter refusing or passing too much fails one
// of the two. 33071.0f is GL_CLAMP_TO_EDGE (0x812F) as the float form carries it. A row's call
// must come out as exactly one driver call on a compatibility driver, because the second
// parameterised test runs it there too.
const FilterCase kCases[] = {
    // glBindTexture
    {"a 3D texture is bound on no ES 2.0 driver", kES2, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glBindTexture>()(GL_TEXTURE_3D, 7); return 0L; }, {},
     {"Zorvel does not support GL_TEXTURE_3D as target for glBindTexture for ES 2.0 profile - skipping."}, 1, 0},
    {"nor a 1D texture", kES2, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glBindTexture>()(GL_TEXTURE_1D, 7); return 0L; }, {},
     {"Zorvel does not support GL_TEXTURE_1D as target for glBindTexture for ES 2.0 profile - skipping."}, 1, 0},
    {"a 2D texture is bound", kES2, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glBindTexture>()(GL_TEXTURE_2D, 7); return 0L; },
     {callText("glBindTexture", GL_TEXTURE_2D, 7)}, {}, 0, 0},
    {"a core driver binds a 3D texture", kCore, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glBindTexture>()(GL_TEXTURE_3D, 7); return 0L; },
     {callText("glBindTexture", GL_TEXTURE_3D, 7)}, {}, 0, 0},

    // glDrawBuffers
    {"no draw buffers pass", kES2, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glDrawBuffers>()(0, nullptr); return 0L; }, {"glDrawBuffers"}, {}, 0, 0},
    {"colour attachments and GL_NONE pass", kES2, nullptr,
     [](DispatchTableGL& f) {
       // Neither value needs an extension here: the case sets no flag, and both still pass. Only
       // the name is expected of the driver, since the logged call carries the address of this
       // array.
       static const GLenum bufs[] = {GL_COLOR_ATTACHMENT0, GL_NONE};
       f.call<Slot::glDrawBuffers>()(2, bufs);
       return 0L;
     },
     {"glDrawBuffers"}, {}, 0, 0},
    {"the first other buffer is named and the call dropped", kES2, nullptr,
     [](DispatchTableGL& f) {
       // GL_BACK and GL_FRONT are both refusable, and the single expected warning names GL_BACK:
       // the scan stops at the first offender. The valid first entry doesn't save the call, which
       // is dropped as a whole rather than shortened.
       static const GLenum bufs[] = {GL_COLOR_ATTACHMENT0, GL_BACK, GL_FRONT};
       f.call<Slot::glDrawBuffers>()(3, bufs);
       return 0L;
     },
     {}, {"Zorvel does not support GL_BACK as target for glDrawBuffers for ES 2.0 profile - skipping."}, 1, 0},
    {"a core driver takes the back buffer", kCore, nullptr,
     [](DispatchTableGL& f) {
       // The same buffer that gets the call dropped on ES 2.0, so the rule is shown to hang on the
       // profile and not on the value.
       static const GLenum bufs[] = {GL_BACK};
       f.call<Slot::glDrawBuffers>()(1, bufs);
       return 0L;
     },
     {"glDrawBuffers"}, {}, 0, 0},

    // glTexParameter*
    {"GL_CLAMP becomes GL_CLAMP_TO_EDGE, as a float parameter", kES2, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glTexParameteri>()(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP); return 0L; },
     {callText("glTexParameterf", GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, 33071.0f)}, {kClampWarning}, 0, 0},
    {"a float just above GL_CLAMP counts as GL_CLAMP", kCore, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glTexParameterf>()(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, 10496.5f); return 0L; },
     {callText("glTexParameterf", GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, 33071.0f)}, {kClampWarning}, 0, 0},
    {"the vector form is judged by its first value", kES2, nullptr,
     [](DispatchTableGL& f) {
       // One element is enough, as a wrap mode has a single value. The integer vector leaves the
       // filter as the scalar float call, so the driver sees glTexParameterf and no
       // glTexParameteriv.
       static const GLint clamp[] = {GL_CLAMP};
       f.call<Slot::glTexParameteriv>()(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, clamp);
       return 0L;
     },
     {callText("glTexParameterf", GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, 33071.0f)}, {kClampWarning}, 0, 0},
    {"a vector form without values goes on unchanged", kES2, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glTexParameterfv>()(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, nullptr); return 0L; },
     {"glTexParameterfv"}, {}, 0, 0},
    {"GL_TEXTURE_WRAP_R is dropped on ES 2.0, silently for the hook", kES2, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glTexParameteri>()(GL_TEXTURE_2D, GL_TEXTURE_WRAP_R, GL_CLAMP); return 0L; },
     {}, {"glTexParameter GL_TEXTURE_WRAP_R not supported for ES 2.0."}, 0, 0},
    {"a core driver gets GL_TEXTURE_WRAP_R remapped", kCore, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glTexParameteri>()(GL_TEXTURE_2D, GL_TEXTURE_WRAP_R, GL_CLAMP); return 0L; },
     {callText("glTexParameterf", GL_TEXTURE_2D, GL_TEXTURE_WRAP_R, 33071.0f)}, {kClampWarning}, 0, 0},
    {"filters pass unchanged", kES2, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glTexParameteri>()(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR); return 0L; },
     {callText("glTexParameteri", GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR)}, {}, 0, 0},
    {"comparison needs GL_EXT_shadow_samplers", kES2, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glTexParameteri>()(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE); return 0L; },
     {}, {"glTexParameter GL_TEXTURE_COMPARE_MODE not supported for ES 2.0."}, 0, 0},
    {"comparison with GL_EXT_shadow_samplers", kES2, [](ContextInfo& i) { i.gl_ext_shadow_samplers = true; },
     [](DispatchTableGL& f) { f.call<Slot::glTexParameteri>()(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LESS); return 0L; },
     {callText("glTexParameteri", GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LESS)}, {}, 0, 0},
    {"sRGB decoding needs its own extension, not the shadow samplers", kES2,
     [](ContextInfo& i) { i.gl_ext_shadow_samplers = true; },
     [](DispatchTableGL& f) {
       // The shadow-sampler flag is set on purpose: it lets GL_TEXTURE_COMPARE_FUNC through in the
       // case above, and must not let this parameter through as well.
       f.call<Slot::glTexParameteri>()(GL_TEXTURE_2D, GL_TEXTURE_SRGB_DECODE_EXT, GL_DECODE_EXT);
       return 0L;
     },
     {}, {"glTexParameter GL_TEXTURE_SRGB_DECODE_EXT not supported for ES 2.0."}, 0, 0},
    {"anisotropy needs GL_EXT_texture_filter_anisotropic", kES2, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glTexParameterf>()(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 4.0f); return 0L; },
     {}, {"glTexParameter GL_TEXTURE_MAX_ANISOTROPY_EXT not supported for ES 2.0."}, 0, 0},
    {"anisotropy with GL_EXT_texture_filter_anisotropic", kES2,
     [](ContextInfo& i) { i.gl_ext_texture_filter_anisotropic = true; },
     [](DispatchTableGL& f) { f.call<Slot::glTexParameterf>()(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 4.0f); return 0L; },
     {callText("glTexParameterf", GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 4.0f)}, {}, 0, 0},

    // glGetTexParameteriv
    {"a proxy cube map query is warned of and goes on", kES2, nullptr,
     [](DispatchTableGL& f) {
       // The warning here doesn't stop the call, so the driver still gets it and the hook counts
       // nothing. `integers` is only a place to write to; its contents aren't checked, and the
       // case returns 0 whatever happens to it.
       f.call<Slot::glGetTexParameteriv>()(GL_PROXY_TEXTURE_CUBE_MAP, GL_TEXTURE_WIDTH, integers);
       return 0L;
     },
     {"glGetTexParameteriv"}, {"Zorvel does not support PROXY_TEXTURE_CUBE_MAP as target for ES 2.0 profile"}, 0, 0},

    // glFramebufferTexture2D
    {"a detach passes whatever its target", kES2, nullptr,
     [](DispatchTableGL& f) {
       // Texture 0 means detach, and that is decided before the target is looked at: with texture
       // 3 the same GL_TEXTURE_3D target is dropped in a case below.
       f.call<Slot::glFramebufferTexture2D>()(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_3D, 0, 0);
       return 0L;
     },
     {callText("glFramebufferTexture2D", GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_3D, 0, 0)}, {}, 0, 0},
    {"a mipmap level needs GL_OES_fbo_render_mipmap", kES2, nullptr,
     [](DispatchTableGL& f) {
       // The first colour attachment and a 2D target satisfy the other rules, which leaves level 1
       // as the only reason for the drop.
       f.call<Slot::glFramebufferTexture2D>()(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 3, 1);
       return 0L;
     },
     {}, {"glFramebufferTexture2D with level > 0 not supported for ES 2.0 without OES_fbo_render_mipmap."}, 1, 0},
    {"a mipmap level with GL_OES_fbo_render_mipmap", kES2, [](ContextInfo& i) { i.gl_oes_fbo_render_mipmap = true; },
     [](DispatchTableGL& f) {
       // Exactly the arguments of the case before, so the extension flag alone turns the drop into
       // a call passed on unchanged.
       f.call<Slot::glFramebufferTexture2D>()(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 3, 1);
       return 0L;
     },
     {callText("glFramebufferTexture2D", GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 3, 1)}, {}, 0, 0},
    {"a higher colour attachment gives only the attachment warning", kES2, nullptr,
     [](DispatchTableGL& f) {
       // Three reasons to refuse at once: a higher attachment, a 3D target and level 1. The one
       // expected warning fixes the order of the checks: the attachment comes first and ends the
       // matter, so a call is refused and counted once.
       f.call<Slot::glFramebufferTexture2D>()(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT2, GL_TEXTURE_3D, 3, 1);
       return 0L;
     },
     {}, {kAttachmentWarning}, 1, 0},
    {"a texture target other than 2D and the cube faces", kES2, nullptr,
     [](DispatchTableGL& f) {
       // Level 0 at the first attachment, so that the target is the only thing to object to, and
       // texture 3, so that the call isn't taken for a detach.
       f.call<Slot::glFramebufferTexture2D>()(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_3D, 3, 0);
       return 0L;
     },
     {}, {"glFramebufferTexture2D with GL_TEXTURE_3D) not supported for ES 2.0."}, 1, 0},
    {"a cube-map face", kES2, nullptr,
     [](DispatchTableGL& f) {
       // One face from the middle of the six: a filter that knew only GL_TEXTURE_2D, or only the
       // first face, would fail here.
       f.call<Slot::glFramebufferTexture2D>()(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_Y, 3, 0);
       return 0L;
     },
     {callText("glFramebufferTexture2D", GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_Y, 3, 0)},
     {}, 0, 0},

    // glGenerateMipmap
    {"2D mipmaps", kES2, nullptr, [](DispatchTableGL& f) { f.call<Slot::glGenerateMipmap>()(GL_TEXTURE_2D); return 0L; },
     {callText("glGenerateMipmap", GL_TEXTURE_2D)}, {}, 0, 0},
    {"cube-map mipmaps", kES2, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glGenerateMipmap>()(GL_TEXTURE_CUBE_MAP); return 0L; },
     {callText("glGenerateMipmap", GL_TEXTURE_CUBE_MAP)}, {}, 0, 0},
    {"array mipmaps need GL_NV_texture_array", kES2, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glGenerateMipmap>()(GL_TEXTURE_2D_ARRAY); return 0L; }, {},
     {"glGenerateMipmap(GL_TEXTURE_2D_ARRAY) not supported for ES 2.0 without NV_texture_array."}, 1, 0},
    {"array mipmaps with GL_NV_texture_array", kES2, [](ContextInfo& i) { i.gl_nv_texture_array = true; },
     [](DispatchTableGL& f) { f.call<Slot::glGenerateMipmap>()(GL_TEXTURE_2D_ARRAY); return 0L; },
     {callText("glGenerateMipmap", GL_TEXTURE_2D_ARRAY)}, {}, 0, 0},
    {"3D mipmaps", kES2, nullptr, [](DispatchTableGL& f) { f.call<Slot::glGenerateMipmap>()(GL_TEXTURE_3D); return 0L; },
     {}, {"glGenerateMipmap(GL_TEXTURE_3D) not supported for ES 2.0."}, 1, 0},
    {"a core driver builds 3D mipmaps", kCore, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glGenerateMipmap>()(GL_TEXTURE_3D); return 0L; },
     {callText("glGenerateMipmap", GL_TEXTURE_3D)}, {}, 0, 0},

    // glReadBuffer
    // Without GL_NV_read_buffer the driver reads GL_BACK of the default
    // framebuffer (the fake's binding) whatever is asked, which the route
    // asks the driver: asking for that changes nothing, and is dropped
    // without a word; another buffer is dropped with a warning naming it.
    {"without GL_NV_read_buffer the back buffer, which the driver reads anyway", kES2, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glReadBuffer>()(GL_BACK); return 0L; }, {"glGetIntegerv"}, {}, 1, 0},
    {"without GL_NV_read_buffer another buffer of the default framebuffer", kES2, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glReadBuffer>()(GL_AUX0); return 0L; }, {"glGetIntegerv"},
     {"Zorvel does not support glReadBuffer(GL_AUX0) for ES 2.0, which reads GL_BACK - skipping."}, 1, 0},
    {"without GL_NV_read_buffer no buffer of the default framebuffer", kES2, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glReadBuffer>()(GL_NONE); return 0L; }, {"glGetIntegerv"},
     {"Zorvel does not support glReadBuffer(GL_NONE) for ES 2.0, which reads GL_BACK - skipping."}, 1, 0},
    {"the front buffer may not work without GL_NV_read_buffer_front", kES2,
     [](ContextInfo& i) { i.gl_nv_read_buffer = true; },
     [](DispatchTableGL& f) { f.call<Slot::glReadBuffer>()(GL_FRONT); return 0L; },
     {callText("glReadBufferNV", GL_FRONT)},
     {"glReadBuffer(GL_FRONT) may not work on ES 2 without NV_read_buffer_front, depending on context buffering."}, 0,
     0},
    {"the front buffer with GL_NV_read_buffer_front", kES2,
     [](ContextInfo& i) { i.gl_nv_read_buffer = i.gl_nv_read_buffer_front = true; },
     [](DispatchTableGL& f) { f.call<Slot::glReadBuffer>()(GL_FRONT); return 0L; },
     {callText("glReadBufferNV", GL_FRONT)}, {}, 0, 0},
    {"a higher colour attachment needs GL_NV_draw_buffers", kES2, [](ContextInfo& i) { i.gl_nv_read_buffer = true; },
     [](DispatchTableGL& f) { f.call<Slot::glReadBuffer>()(GL_COLOR_ATTACHMENT1); return 0L; }, {},
     {"glReadBuffer(GL_COLOR_ATTACHMENT1+) not supported for ES 2 without NV_draw_buffers."}, 1, 0},
    {"a higher colour attachment with GL_NV_draw_buffers", kES2,
     [](ContextInfo& i) { i.gl_nv_read_buffer = i.gl_nv_draw_buffers = true; },
     [](DispatchTableGL& f) { f.call<Slot::glReadBuffer>()(GL_COLOR_ATTACHMENT3); return 0L; },
     {callText("glReadBufferNV", GL_COLOR_ATTACHMENT3)}, {}, 0, 0},
    {"any other read buffer, with its warning's own line feed", kES2,
     [](ContextInfo& i) { i.gl_nv_read_buffer = true; },
     [](DispatchTableGL& f) { f.call<Slot::glReadBuffer>()(GL_AUX0); return 0L; }, {},
     {"glReadBuffer(GL_AUX0) not supported for ES 2.\n"}, 1, 0},

    // glRenderMode
    {"selection is dropped on core, answering 0", kCore, nullptr,
     [](DispatchTableGL& f) { return long(f.call<Slot::glRenderMode>()(GL_SELECT)); }, {},
     {"Zorvel does not support GL_SELECT render mode for core or ES 2.0 profiles, only GL_RENDER is supported in "
      "those profiles - skipping."},
     1, 0},
    {"GL_RENDER passes", kES2, nullptr, [](DispatchTableGL& f) { return long(f.call<Slot::glRenderMode>()(GL_RENDER)); },
     {callText("glRenderMode", GL_RENDER)}, {}, 0, 0},

    // The framebuffer attachment calls
    {"a renderbuffer at a higher colour attachment is dropped without the hook", kES2, nullptr,
     [](DispatchTableGL& f) {
       // The warning is the one glFramebufferTexture2D gives, but the hook isn't told: the
       // expected count is 0 although nothing reaches the driver.
       f.call<Slot::glFramebufferRenderbuffer>()(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_RENDERBUFFER, 4);
       return 0L;
     },
     {}, {kAttachmentWarning}, 0, 0},
    {"with GL_NV_fbo_color_attachments it passes", kES2, [](ContextInfo& i) { i.gl_nv_fbo_color_attachments = true; },
     [](DispatchTableGL& f) {
       // Same arguments as before with the extension flag added; all four must arrive untouched.
       f.call<Slot::glFramebufferRenderbuffer>()(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_RENDERBUFFER, 4);
       return 0L;
     },
     {callText("glFramebufferRenderbuffer", GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_RENDERBUFFER, 4)}, {}, 0, 0},
    {"a depth renderbuffer passes", kES2, nullptr,
     [](DispatchTableGL& f) {
       // GL_DEPTH_ATTACHMENT (0x8D00) is numerically above GL_COLOR_ATTACHMENT1 (0x8CE1), so a
       // bare "greater than the first attachment" test in the filter would refuse it. This case
       // holds the upper end of that range.
       f.call<Slot::glFramebufferRenderbuffer>()(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 4);
       return 0L;
     },
     {callText("glFramebufferRenderbuffer", GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 4)}, {}, 0, 0},
    {"a 1D texture at a higher colour attachment", kES2, nullptr,
     [](DispatchTableGL& f) {
       // The 1D target draws no warning of its own here; what is judged is the attachment, and the
       // hook again stays at 0.
       f.call<Slot::glFramebufferTexture1D>()(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT3, GL_TEXTURE_1D, 2, 0);
       return 0L;
     },
     {}, {kAttachmentWarning}, 0, 0},
    {"a 3D texture at the first colour attachment goes on", kES2, nullptr,
     [](DispatchTableGL& f) {
       // The first attachment passes the attachment rule, and the filter has no further objection
       // on ES 2.0: the target, the level 0 and the layer 1 all go on as given.
       f.call<Slot::glFramebufferTexture3D>()(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_3D, 2, 0, 1);
       return 0L;
     },
     {callText("glFramebufferTexture3D", GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_3D, 2, 0, 1)}, {}, 0, 0},
    {"a refused attachment query answers 0", kES2, nullptr,
     [](DispatchTableGL& f) {
       // Set beforehand so that the expected 0 must have been written by the filter. If the
       // refused query were merely dropped, the application would read whatever its variable held,
       // and this case would return -1.
       integers[0] = -1;
       f.call<Slot::glGetFramebufferAttachmentParameteriv>()(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1,
                                                             GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, integers);
       return long(integers[0]);
     },
     {}, {kAttachmentWarning}, 0, 0},
    {"an attachment query of the first colour attachment goes on", kES2, nullptr,
     [](DispatchTableGL& f) {
       // The counterpart of the refused query: the -1 has to survive, which shows that the filter
       // wrote no answer of its own while passing the call on.
       integers[0] = -1;
       f.call<Slot::glGetFramebufferAttachmentParameteriv>()(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                                             GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, integers);
       return long(integers[0]);
     },
     {"glGetFramebufferAttachmentParameteriv"}, {}, 0, -1},

    // glPixelStorei
    {"alignment passes", kES2, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glPixelStorei>()(GL_UNPACK_ALIGNMENT, 1); return 0L; },
     {callText("glPixelStorei", GL_UNPACK_ALIGNMENT, 1)}, {}, 0, 0},
    {"the unpack row length needs GL_EXT_unpack_subimage", kES2, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glPixelStorei>()(GL_UNPACK_ROW_LENGTH, 8); return 0L; }, {},
     {"glPixelStorei GL_UNPACK_ROW_LENGTH not supported for ES 2.0 without EXT_unpack_subimage."}, 1, 0},
    {"the unpack row length with GL_EXT_unpack_subimage", kES2, [](ContextInfo& i) { i.gl_ext_unpack_subimage = true; },
     [](DispatchTableGL& f) { f.call<Slot::glPixelStorei>()(GL_UNPACK_SKIP_PIXELS, 8); return 0L; },
     {callText("glPixelStorei", GL_UNPACK_SKIP_PIXELS, 8)}, {}, 0, 0},
    {"skipped unpack images need GL_NV_texture_array as well", kES2,
     [](ContextInfo& i) { i.gl_ext_unpack_subimage = true; },
     [](DispatchTableGL& f) { f.call<Slot::glPixelStorei>()(GL_UNPACK_SKIP_IMAGES, 2); return 0L; }, {},
     {"glPixelStorei GL_UNPACK_SKIP_IMAGES not supported for ES 2.0 without EXT_unpack_subimage and NV_texture_array."},
     1, 0},
    {"the unpack image height with both", kES2,
     [](ContextInfo& i) { i.gl_ext_unpack_subimage = i.gl_nv_texture_array = true; },
     [](DispatchTableGL& f) { f.call<Slot::glPixelStorei>()(GL_UNPACK_IMAGE_HEIGHT, 2); return 0L; },
     {callText("glPixelStorei", GL_UNPACK_IMAGE_HEIGHT, 2)}, {}, 0, 0},
    {"skipped pack pixels need GL_NV_pack_subimage", kES2, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glPixelStorei>()(GL_PACK_SKIP_PIXELS, 2); return 0L; }, {},
     {"glPixelStorei GL_PACK_SKIP_PIXELS not supported for ES 2.0 without NV_pack_subimage."}, 1, 0},
    {"the pack image height needs GL_NV_texture_array as well", kES2,
     [](ContextInfo& i) { i.gl_nv_pack_subimage = true; },
     [](DispatchTableGL& f) { f.call<Slot::glPixelStorei>()(GL_PACK_IMAGE_HEIGHT, 2); return 0L; }, {},
     {"glPixelStorei GL_PACK_IMAGE_HEIGHT not supported for ES 2.0 without NV_pack_subimage and NV_texture_array."}, 1,
     0},
    {"byte swapping never reaches an ES 2.0 driver", kES2,
     [](ContextInfo& i) { i.gl_ext_unpack_subimage = i.gl_nv_pack_subimage = i.gl_nv_texture_array = true; },
     [](DispatchTableGL& f) { f.call<Slot::glPixelStorei>()(GL_UNPACK_SWAP_BYTES, 1); return 0L; }, {},
     {"glPixelStorei GL_UNPACK_SWAP_BYTES not supported for ES 2.0."}, 1, 0},
    {"a core driver takes byte swapping", kCore, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glPixelStorei>()(GL_PACK_SWAP_BYTES, 1); return 0L; },
     {callText("glPixelStorei", GL_PACK_SWAP_BYTES, 1)}, {}, 0, 0},

    // glPixelStoref: glPixelStorei of the value rounded to the nearest integer
    {"the float form goes on as the integer one, rounded", kES2, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glPixelStoref>()(GL_UNPACK_ALIGNMENT, 1.8f); return 0L; },
     {callText("glPixelStorei", GL_UNPACK_ALIGNMENT, 2)}, {}, 0, 0},
    {"a half rounds away from zero", kES2, [](ContextInfo& i) { i.gl_ext_unpack_subimage = true; },
     [](DispatchTableGL& f) { f.call<Slot::glPixelStoref>()(GL_UNPACK_SKIP_PIXELS, 2.5f); return 0L; },
     {callText("glPixelStorei", GL_UNPACK_SKIP_PIXELS, 3)}, {}, 0, 0},
    {"a negative length goes on negative, for the driver to refuse", kES2,
     [](ContextInfo& i) { i.gl_ext_unpack_subimage = true; },
     [](DispatchTableGL& f) { f.call<Slot::glPixelStoref>()(GL_UNPACK_ROW_LENGTH, -0.9f); return 0L; },
     {callText("glPixelStorei", GL_UNPACK_ROW_LENGTH, -1)}, {}, 0, 0},
    {"a parameter the driver lacks is judged as the integer form's", kES2, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glPixelStoref>()(GL_UNPACK_ROW_LENGTH, 8.2f); return 0L; }, {},
     {"glPixelStorei GL_UNPACK_ROW_LENGTH not supported for ES 2.0 without EXT_unpack_subimage."}, 1, 0},
    {"a core driver gets the integer form too", kCore, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glPixelStoref>()(GL_PACK_SWAP_BYTES, 0.6f); return 0L; },
     {callText("glPixelStorei", GL_PACK_SWAP_BYTES, 1)}, {}, 0, 0},
    {"NaN goes on as 0", kCore, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glPixelStoref>()(GL_PACK_ROW_LENGTH, std::nanf("")); return 0L; },
     {callText("glPixelStorei", GL_PACK_ROW_LENGTH, 0)}, {}, 0, 0},

    // glPolygonMode
    {"an ES 2.0 driver has no polygon mode", kES2, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glPolygonMode>()(GL_FRONT_AND_BACK, GL_LINE); return 0L; }, {},
     {"Zorvel does not support glPolygonMode for ES 2.0 - skipping."}, 1, 0},
    {"a core driver takes both faces", kCore, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glPolygonMode>()(GL_FRONT_AND_BACK, GL_LINE); return 0L; },
     {callText("glPolygonMode", GL_FRONT_AND_BACK, GL_LINE)}, {}, 0, 0},
    {"but not one face", kCore, nullptr,
     [](DispatchTableGL& f) { f.call<Slot::glPolygonMode>()(GL_FRONT, GL_FILL); return 0L; }, {},
     {"Zorvel does not support GL_FRONT in glPolygonMode for core profile, only GL_FRONT_AND_BACK is supported - "
      "skipping."},
     1, 0},

    // glTexImage2D
    {"a proxy cube-map image is dropped", kES2, nullptr,
     [](DispatchTableGL& f) {
       // The size, format and type are those of the 2D case that follows and goes on, so the drop
       // is due to the proxy target alone.
       f.call<Slot::glTexImage2D>()(GL_PROXY_TEXTURE_CUBE_MAP, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
       return 0L;
     },
     {}, {"Zorvel does not support PROXY_TEXTURE_CUBE_MAP as target for TexImage2D for ES 2.0 profile"}, 1, 0},
    {"a 2D image goes on", kES2, nullptr,
     [](DispatchTableGL& f) {
       // Only the name is compared, because the last argument is a pointer; the sizes and their
       // limits have a test of their own further down.
       f.call<Slot::glTexImage2D>()(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
       return 0L;
     },
     {"glTexImage2D"}, {}, 0, 0},

    // glGet*: the state a core or ES 2.0 driver lacks is answered
    {"the name stack depth as an integer", kES2, nullptr,
     [](DispatchTableGL& f) { return intQuery(f, GL_MAX_NAME_STACK_DEPTH); }, {},
     {"Zorvel does not support GL_MAX_NAME_STACK_DEPTH as pname for glGet for core or ES 2.0 profiles - skipping."}, 1,
     128},
    {"the name stack depth as a float", kCore, nullptr,
     [](DispatchTableGL& f) {
       // The answer has to be written as a float, not as the bits of an integer. The case returns
       // the comparison, so its expected result is 1 for "equals 128" and not the depth itself.
       floats[0] = -1;
       f.call<Slot::glGetFloatv>()(GL_MAX_NAME_STACK_DEPTH, floats);
       return long(floats[0] == 128.0f);
     },
     {}, {"Zorvel does not support GL_MAX_NAME_STACK_DEPTH as pname for glGet for core or ES 2.0 profiles - skipping."},
     1, 1},
    {"a non-zero answer as a boolean is GL_TRUE", kES2, nullptr,
     [](DispatchTableGL& f) {
       // 7 is neither GL_TRUE nor GL_FALSE, so the case can tell a written answer from an
       // untouched variable. The table size itself wouldn't fit the type's meaning: a non-zero
       // state must come back as exactly GL_TRUE.
       booleans[0] = 7;
       f.call<Slot::glGetBooleanv>()(GL_MAX_PIXEL_MAP_TABLE, booleans);
       return long(booleans[0]);
     },
     {}, {"Zorvel does not support GL_MAX_PIXEL_MAP_TABLE as pname for glGet for core or ES 2.0 profiles - skipping."},
     1, GL_TRUE},
    {"a zero answer as a boolean is GL_FALSE", kES2, nullptr,
     [](DispatchTableGL& f) {
       // Starting from 7 matters most here: had the variable begun at 0, a filter that forgot to
       // write the answer would look right.
       booleans[0] = 7;
       f.call<Slot::glGetBooleanv>()(GL_INDEX_MODE, booleans);
       return long(booleans[0]);
     },
     {}, {"Zorvel does not support GL_INDEX_MODE as pname for glGet for core or ES 2.0 profiles - skipping."}, 1,
     GL_FALSE},
    {"the depth bits of a core profile as a 64-bit integer", kCore, nullptr,
     [](DispatchTableGL& f) {
       // The 64-bit query needs its own destination type, as an answer written as 32 bits would
       // leave half of the -1 behind. The core driver is given a fixed 24, whereas the ES 2.0
       // cases below send the same question on to the driver.
       integers64[0] = -1;
       f.call<Slot::glGetInteger64v>()(GL_DEPTH_BITS, integers64);
       return long(integers64[0]);
     },
     {}, {"Zorvel does not support GL_DEPTH_BITS as pname for glGet for core or ES 2.0 profiles - skipping."}, 1, 24},
    // An ES 2.0 driver answers for the framebuffer it has (16 depth bits here).
    {"an ES 2.0 driver's depth bits are its own", kES2, nullptr,
     [](DispatchTableGL& f) { return intQuery(f, GL_DEPTH_BITS); }, {"glGetIntegerv"}, {}, 0, -1},
    {"an ES 2.0 driver's stencil bits are its own", kES2, nullptr,
     [](DispatchTableGL& f) { return intQuery(f, GL_STENCIL_BITS); }, {"glGetIntegerv"}, {}, 0, -1},
    {"an ES 2.0 driver's red bits are its own", kES2, nullptr,
     [](DispatchTableGL& f) { return intQuery(f, GL_RED_BITS); }, {"glGetIntegerv"}, {}, 0, -1},
    {"the attribute stack depth as advertised", kES2, nullptr,
     [](DispatchTableGL& f) {
       // The double form completes the set of query types; the 16 is the filter's answer, and the
       // driver is never asked.
       doubles[0] = -1;
       f.call<Slot::glGetDoublev>()(GL_MAX_ATTRIB_STACK_DEPTH, doubles);
       return long(doubles[0]);
     },
     {},
     {"Zorvel does not support GL_MAX_ATTRIB_STACK_DEPTH as pname for glGet for core or ES 2.0 profiles - skipping."},
     1, 16},
    {"the colour attachments without GL_NV_fbo_color_attachments", kES2, nullptr,
     [](DispatchTableGL& f) { return intQuery(f, GL_MAX_COLOR_ATTACHMENTS); }, {},
     {"Zorvel does not support GL_MAX_COLOR_ATTACHMENTS as pname for glGet for ES 2.0 profile - skipping."}, 1, 1},
    {"the colour attachments with it", kES2, [](ContextInfo& i) { i.gl_nv_fbo_color_attachments = true; },
     [](DispatchTableGL& f) { return intQuery(f, GL_MAX_COLOR_ATTACHMENTS); }, {"glGetIntegerv"}, {}, 0, -1},
    {"a core driver knows its colour attachments", kCore, nullptr,
     [](DispatchTableGL& f) { return intQuery(f, GL_MAX_COLOR_ATTACHMENTS); }, {"glGetIntegerv"}, {}, 0, -1},
    {"an ES 2.0 driver has no profile mask", kES2,
     [](ContextInfo& i) { i.gl_ext_unpack_subimage = i.gl_nv_pack_subimage = i.gl_nv_texture_array = true; },
     [](DispatchTableGL& f) { return intQuery(f, GL_CONTEXT_PROFILE_MASK); }, {},
     {"Zorvel does not support GL_CONTEXT_PROFILE_MASK as pname for glGet for ES 2.0 profile - skipping."}, 1, 0},
    {"a core driver has", kCore, nullptr, [](DispatchTableGL& f) { return intQuery(f, GL_CONTEXT_PROFILE_MASK); },
     {"glGetIntegerv"}, {}, 0, -1},
    {"the unpack row length without GL_EXT_unpack_subimage", kES2, nullptr,
     [](DispatchTableGL& f) { return intQuery(f, GL_UNPACK_ROW_LENGTH); }, {},
     {"Zorvel does not support GL_UNPACK_ROW_LENGTH as pname for glGet for ES 2.0 profile - skipping."}, 1, 0},
    {"the unpack row length with it", kES2, [](ContextInfo& i) { i.gl_ext_unpack_subimage = true; },
     [](DispatchTableGL& f) { return intQuery(f, GL_UNPACK_ROW_LENGTH); }, {"glGetIntegerv"}, {}, 0, -1},
    {"the pack image height needs two extensions", kES2, [](ContextInfo& i) { i.gl_nv_pack_subimage = true; },
     [](DispatchTableGL& f) { return intQuery(f, GL_PACK_IMAGE_HEIGHT); }, {},
     {"Zorvel does not support GL_PACK_IMAGE_HEIGHT as pname for glGet for ES 2.0 profile - skipping."}, 1, 0},
    {"the viewport is the driver's", kES2, nullptr, [](DispatchTableGL& f) { return intQuery(f, GL_VIEWPORT); },
     {"glGetIntegerv"}, {}, 0, -1},
    // GL 2.0's shader limits: four components to the ES 2.0 driver's vector,
    // less what the fixed-function emulator adds (the point size and the
    // colour clamp to vertex texts, the alpha-test reference to fragment texts)
    {"the varying floats", kES2, [](ContextInfo& i) { i.maxVaryings = 8; },
     [](DispatchTableGL& f) { return intQuery(f, GL_MAX_VARYING_FLOATS); }, {}, {}, 1, 32},
    {"the vertex uniform components, as a float", kES2, [](ContextInfo& i) { i.maxVertexUniformVectors = 128; },
     [](DispatchTableGL& f) {
       // Worked through: of the 128 vectors two are held back, one for the point size and one for
       // the colour clamp, which leaves (128 - 2) * 4 = 504 components. The varyings above have
       // nothing held back: 8 * 4 = 32. These limits are answered without a warning, yet the hook
       // counts each as a drop.
       floats[0] = -1;
       f.call<Slot::glGetFloatv>()(GL_MAX_VERTEX_UNIFORM_COMPONENTS, floats);
       return long(floats[0]);
     },
     {}, {}, 1, 504},
    {"the fragment uniform components, as a 64-bit integer", kES2,
     [](ContextInfo& i) { i.maxFragmentUniformVectors = 16; },
     [](DispatchTableGL& f) {
       // Here one vector is held back for the alpha-test reference: (16 - 1) * 4 = 60. The case
       // that follows has no vectors at all and expects 0, so the subtraction must not run below
       // zero and answer -4.
       integers64[0] = -1;
       f.call<Slot::glGetInteger64v>()(GL_MAX_FRAGMENT_UNIFORM_COMPONENTS, integers64);
       return long(integers64[0]);
     },
     {}, {}, 1, 60},
    {"no fragment uniform vectors answer none", kES2, nullptr,
     [](DispatchTableGL& f) { return intQuery(f, GL_MAX_FRAGMENT_UNIFORM_COMPONENTS); }, {}, {}, 1, 0},
    {"a core driver knows its uniform components", kCore, nullptr,
     [](DispatchTableGL& f) { return intQuery(f, GL_MAX_VERTEX_UNIFORM_COMPONENTS); }, {"glGetIntegerv"}, {}, 0, -1},

    // glRenderbufferStorage: the nearest format the driver has
    {"a 32-bit depth renderbuffer is 24 bits with GL_OES_depth24", kES2,
     [](ContextInfo& i) { i.extensionSet.insert("GL_OES_depth24"); },
     [](DispatchTableGL& f) { return storage(f, GL_DEPTH_COMPONENT32); },
     {callText("glRenderbufferStorage", GL_RENDERBUFFER, GL_DEPTH_COMPONENT24_OES, 8, 4)},
     {"Zorvel does not support GL_DEPTH_COMPONENT32 renderbuffers for ES 2.0 - remapping to nearest "
      "GL_DEPTH_COMPONENT24"},
     0, 0},
    {"and 16 bits without it", kES2, nullptr, [](DispatchTableGL& f) { return storage(f, GL_DEPTH_COMPONENT32); },
     {callText("glRenderbufferStorage", GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 8, 4)},
     {"Zorvel does not support GL_DEPTH_COMPONENT32 renderbuffers for ES 2.0 - remapping to nearest "
      "GL_DEPTH_COMPONENT16"},
     0, 0},
    {"a 32-bit depth renderbuffer of a driver with GL_OES_depth32", kES2,
     [](ContextInfo& i) { i.extensionSet.insert("GL_OES_depth32"); },
     [](DispatchTableGL& f) { return storage(f, GL_DEPTH_COMPONENT32); },
     {callText("glRenderbufferStorage", GL_RENDERBUFFER, GL_DEPTH_COMPONENT32, 8, 4)}, {}, 0, 0},
    {"a 24-bit one of a driver with GL_OES_depth24", kES2,
     [](ContextInfo& i) { i.extensionSet.insert("GL_OES_depth24"); },
     [](DispatchTableGL& f) { return storage(f, GL_DEPTH_COMPONENT24); },
     {callText("glRenderbufferStorage", GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 8, 4)}, {}, 0, 0},
    {"an unsized depth renderbuffer", kES2, nullptr, [](DispatchTableGL& f) { return storage(f, GL_DEPTH_COMPONENT); },
     {callText("glRenderbufferStorage", GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 8, 4)},
     {"Zorvel does not support GL_DEPTH_COMPONENT renderbuffers for ES 2.0 - remapping to nearest "
      "GL_DEPTH_COMPONENT16"},
     0, 0},
    {"an RGBA renderbuffer is 8 bits a channel with GL_OES_rgb8_rgba8", kES2,
     [](ContextInfo& i) { i.gl_oes_rgb8_rgba8 = true; }, [](DispatchTableGL& f) { return storage(f, GL_RGBA); },
     {callText("glRenderbufferStorage", GL_RENDERBUFFER, GL_RGBA8_OES, 8, 4)},
     {"Zorvel does not support GL_RGBA renderbuffers for ES 2.0 - remapping to nearest GL_RGBA8"}, 0, 0},
    {"and 4 without it", kES2, nullptr, [](DispatchTableGL& f) { return storage(f, GL_RGBA8); },
     {callText("glRenderbufferStorage", GL_RENDERBUFFER, GL_RGBA4, 8, 4)},
     {"Zorvel does not support GL_RGBA8 renderbuffers for ES 2.0 - remapping to nearest GL_RGBA4"}, 0, 0},
    {"an RGB one is 5-6-5 without it", kES2, nullptr, [](DispatchTableGL& f) { return storage(f, GL_RGB8); },
     {callText("glRenderbufferStorage", GL_RENDERBUFFER, GL_RGB565, 8, 4)},
     {"Zorvel does not support GL_RGB8 renderbuffers for ES 2.0 - remapping to nearest GL_RGB565"}, 0, 0},
    {"a format ES 2.0 has", kES2, nullptr, [](DispatchTableGL& f) { return storage(f, GL_RGB5_A1); },
     {callText("glRenderbufferStorage", GL_RENDERBUFFER, GL_RGB5_A1, 8, 4)}, {}, 0, 0},
    {"a core driver has them all", kCore, nullptr, [](DispatchTableGL& f) { return storage(f, GL_DEPTH_COMPONENT32); },
     {callText("glRenderbufferStorage", GL_RENDERBUFFER, GL_DEPTH_COMPONENT32, 8, 4)}, {}, 0, 0},
};

// Runs the table: each row becomes one test per TEST_P below. The fixture base supplies the
// context, the front table and the recording driver that the tests read.
class FilterRule : public TestSupport::FeatureTest, public ::testing::WithParamInterface<FilterCase> {
 protected:
  // The filter is created before the test body calls describe(), so the rules have to follow the
  // driver as it is described at the time of the call, not as it stood when the filter was made.
  void SetUp() override { Emu::createFilt(*ctx); }
};

// Compares a logged call with a row's expectation, whose form decides how strict it is: with a
// bracket the whole text has to match, without one only the name.
bool sameCall(const std::string& logged, const std::string& expected) {
  // Whole texts are for calls whose arguments print the same on each run; this is where a changed
  // argument, such as a remapped wrap mode, is caught.
  if (expected.find('(') != std::string::npos) return logged == expected;
  // The name is cut at the bracket and compared in full, not as a prefix: a logged
  // glTexParameterfv doesn't satisfy an expected glTexParameterf. A logged text without a bracket
  // is taken whole, since substr() accepts npos as its length.
  return logged.substr(0, logged.find('(')) == expected;
}

// Takes one row through the filter and checks each trace it can leave: the driver's log, the
// warnings, the hook's count, the answer and the intercept level.
TEST_P(FilterRule, ReachesTheDriverAsTheRuleSays) {
  const FilterCase& c = GetParam();
  // The order matters: first the driver is described, then forget() empties what has been
  // recorded, and only then is the call made, so that what is compared below comes from that one
  // call.
  describe(c.driver, c.extend);
  forget();
  const long result = c.call(front());
  const std::vector<std::string>& calls = TestSupport::callLog();
  // An assertion and not an expectation, because the loop below indexes the row's list with the
  // log's positions and would read past its end if the log were longer. The calls are printed to
  // show which one was too many or missing.
  ASSERT_EQ(calls.size(), c.driverCalls.size()) << ::testing::PrintToString(calls);
  // The predicate form prints both texts when they don't match, which a bare EXPECT_TRUE wouldn't.
  for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_PRED2(sameCall, calls[i], c.driverCalls[i]);
  // Compares the lists as a whole, so an additional warning, a missing one or a different order
  // fails as well as a changed word.
  EXPECT_EQ(caught().warnings, c.warnings);
  EXPECT_EQ(caught().filterDrops, c.drops);
  EXPECT_EQ(result, c.result);
  // Holds for each way a call can go: dropped, answered, rewritten or passed on. An early return
  // in a rule that skipped restoring the level would show up here.
  EXPECT_EQ(ctx->interceptLevel, Emu::topLevel);
}

// A compatibility driver takes everything: each call goes on unchanged,
// nothing is logged and nothing dropped.
TEST_P(FilterRule, PassesEverythingOnACompatibilityDriver) {
  // The row's own driver and expectations are left aside; only its call is borrowed. The answer
  // isn't compared either, as it is now up to the driver.
  const FilterCase& c = GetParam();
  // The extension flags are still applied, to show that they make no difference on this profile.
  describe(kCompat, c.extend);
  forget();
  c.call(front());
  const std::vector<std::string>& calls = TestSupport::callLog();
  // Exactly one call, neither swallowed nor split in two. It has to be an assertion, because
  // calls[0] is read next and an empty log has no first element.
  ASSERT_EQ(calls.size(), 1u) << ::testing::PrintToString(calls);
  // Looks for GL_CLAMP_TO_EDGE in decimal, as the log would print it after a remapping; npos means
  // the text is nowhere in the call.
  EXPECT_EQ(calls[0].find("33071"), std::string::npos) << calls[0];  // no GL_CLAMP remapped
  // find() gives 0 only when the call begins with this name. A call without it gives npos, which
  // also differs from 0, so the check passes for all the rows that have nothing to do with
  // glReadBuffer.
  EXPECT_NE(calls[0].find("glReadBufferNV"), 0u) << calls[0];
  EXPECT_TRUE(caught().warnings.empty()) << ::testing::PrintToString(caught().warnings);
  EXPECT_EQ(caught().filterDrops, 0);
}

// The tests are numbered by position in the table, so a row inserted in the middle shifts the
// numbers of those after it; the title printed with a failure is the steadier way to find a case.
INSTANTIATE_TEST_SUITE_P(Rules, FilterRule, ::testing::ValuesIn(kCases));

// For what a single table row can't express: state kept from one call to the next, limits, the
// warning switch and the filter's own lifetime. The tests that don't call describe() run on the
// driver the fixture starts with, whose expected answers are those of an ES 2.0 driver.
class Filter : public TestSupport::FeatureTest {
 protected:
  void SetUp() override { Emu::createFilt(*ctx); }
};

// Sizes the driver crashes on never reach it, on any profile: a definition
// beyond the largest texture leaves GL_INVALID_VALUE through a call the
// driver refuses unread (a proxy is answered as an empty image), and so does
// a sub-image ending past it or past the integers.
TEST_F(Filter, SizesBeyondTheLargestTextureAreRefused) {
  // Static, so that the captureless lambdas below can name it, and typed as a pointer to const
  // void, so that callText() formats the same kind of argument as the driver's entry point
  // receives.
  static const void* const kNone = nullptr;
  // The call that makes the driver itself raise the error: GL answers a negative width or height
  // with GL_INVALID_VALUE. It is always this one, a 2D definition at level 0, whatever target,
  // level or entry point the refused call used.
  const std::string invalidValue =
      callText("glTexImage2D", GL_TEXTURE_2D, 0, GL_RGBA, -1, -1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kNone);
  // A local row type: the full text of the one call the driver must see, and whether a single
  // warning goes with it. The wording of the warning isn't checked in this test.
  struct Case {
    const char* name;
    void (*call)(DispatchTableGL&);
    std::string reaches;  // what the driver receives
    bool warns;
  };
  // The limit is set to 64 in the loop below, and the cases stand on both sides of it: 65 is
  // refused and 64 passes, for whole images as for the end of a sub-image.
  const Case cases[] = {
      {"too wide",
       [](DispatchTableGL& f) {
         // One texel over in width only, so a check of the height alone, or of the area (65 * 1 is
         // far below 64 * 64), would let it through.
         f.call<Slot::glTexImage2D>()(GL_TEXTURE_2D, 0, GL_RGBA, 65, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kNone);
       },
       invalidValue, true},
      {"too high",
       [](DispatchTableGL& f) {
         // The largest 32-bit integer as height, on a cube-map face: the limit also covers the
         // faces. The refusal still reaches the driver as the 2D call, not with the face as its
         // target.
         f.call<Slot::glTexImage2D>()(GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, GL_RGBA, 1, 0x7FFFFFFF, 0, GL_RGBA,
                                      GL_UNSIGNED_BYTE, kNone);
       },
       invalidValue, true},
      {"the largest",
       [](DispatchTableGL& f) {
         // The limit itself is allowed in both directions, so the filter has to compare with
         // "greater than"; the call arrives unchanged and without a warning.
         f.call<Slot::glTexImage2D>()(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, kNone);
       },
       callText("glTexImage2D", GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, kNone), false},
      {"a proxy too wide",
       [](DispatchTableGL& f) {
         // A proxy that doesn't fit is no error in GL: its image is reported as empty. The target,
         // level 1 and format are therefore kept and only the sizes become 0, so that a later
         // query of the proxy finds an image of no size; the warning is given all the same.
         f.call<Slot::glTexImage2D>()(GL_PROXY_TEXTURE_2D, 1, GL_RGBA, 65, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kNone);
       },
       callText("glTexImage2D", GL_PROXY_TEXTURE_2D, 1, GL_RGBA, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, kNone), true},
      {"a sub-image ending past it",
       [](DispatchTableGL& f) {
         // Offset and width are each below 64, but 60 + 5 = 65 ends one texel past the limit: the
         // sum has to be judged, not the parts. The error is raised through glTexImage2D here too.
         f.call<Slot::glTexSubImage2D>()(GL_TEXTURE_2D, 0, 60, 0, 5, 1, GL_RGBA, GL_UNSIGNED_BYTE, kNone);
       },
       invalidValue, true},
      {"a sub-image at the largest y",
       [](DispatchTableGL& f) {
         // 0x7FFFFFFF + 1 doesn't fit a 32-bit int. A sum formed in that type could turn negative
         // and pass for a small one, so the filter's check must not overflow for the largest
         // offset.
         f.call<Slot::glTexSubImage2D>()(GL_TEXTURE_2D, 0, 0, 0x7FFFFFFF, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, kNone);
       },
       invalidValue, true},
      {"a sub-image ending at it",
       [](DispatchTableGL& f) {
         // The last texels that may be written: 60 + 4 = 64 in x and 63 + 1 = 64 in y. Ending
         // exactly at the limit is allowed, and the arguments arrive as they were.
         f.call<Slot::glTexSubImage2D>()(GL_TEXTURE_2D, 0, 60, 63, 4, 1, GL_RGBA, GL_UNSIGNED_BYTE, kNone);
       },
       callText("glTexSubImage2D", GL_TEXTURE_2D, 0, 60, 63, 4, 1, GL_RGBA, GL_UNSIGNED_BYTE, kNone), false},
  };
  // Unlike the rules of the table this one holds on a compatibility driver as well, so the same
  // expectations are used for both profiles.
  for (const Driver driver : {kES2, kCompat})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // Described anew for each case, so that none depends on what an earlier one left in the
      // context. The small limit keeps the numbers of the cases easy to check by hand.
      describe(driver, [](ContextInfo& i) { i.maxTextureSize = 64; });
      forget();
      caught().warnings.clear();
      c.call(front());
      // The log must consist of this one call. With the original call still in it beside the
      // refusing one, the driver would have received the very size it is to be kept from.
      EXPECT_EQ(TestSupport::callLog(), std::vector<std::string>{c.reaches});
      EXPECT_EQ(caught().warnings.size(), c.warns ? 1u : 0u);
    }
}

// The draw-buffer queries of an ES 2.0 driver with GL_NV_draw_buffers pass
// only while a framebuffer object is bound, whatever the binding's target or
// form.
TEST_F(Filter, DrawBufferQueriesFollowTheBoundFramebuffer) {
  // With the extension present the answer depends on the binding, which the filter has to remember
  // from earlier calls; the test walks through unbound, bound and unbound again.
  describe(kES2, [](ContextInfo& i) { i.gl_nv_draw_buffers = true; });
  const std::string answered =
      "Zorvel does not support GL_DRAW_BUFFER0 as pname for glGet for ES 2.0 profile - skipping.";
  // Nothing has been bound yet, so the filter answers 0 itself; a query passed on would have left
  // the -1 of intQuery().
  EXPECT_EQ(intQuery(front(), GL_DRAW_BUFFER0), 0);
  EXPECT_EQ(caught().warnings, std::vector<std::string>{answered});

  forget();
  // Bound through the draw target alone, which must count as well as GL_FRAMEBUFFER does.
  front().call<Slot::glBindFramebuffer>()(GL_DRAW_FRAMEBUFFER, 5);
  EXPECT_EQ(ctx->emuFilt->boundFramebuffer, 5u);
  // Now the same kind of query goes on, seen from the untouched -1. Another index is used than
  // before, so that the rule isn't tied to GL_DRAW_BUFFER0.
  EXPECT_EQ(intQuery(front(), GL_DRAW_BUFFER3), -1);
  // Remembering the binding doesn't consume it: the bind reaches the driver too, ahead of the
  // query. The arguments are stripped because the query's text contains an address.
  EXPECT_EQ(TestSupport::withoutArguments(TestSupport::callLog()),
            (std::vector<std::string>{"glBindFramebuffer", "glGetIntegerv"}));
  EXPECT_TRUE(caught().warnings.empty());

  forget();
  // Unbinding through the OES entry point. If the filter watched only the core name it would still
  // believe 5 to be bound, and the next query would go on to the driver instead of being answered.
  front().call<Slot::glBindFramebufferOES>()(GL_FRAMEBUFFER, 0);
  EXPECT_EQ(intQuery(front(), GL_DRAW_BUFFER0), 0);
  EXPECT_EQ(caught().warnings, std::vector<std::string>{answered});
}

// The other half of the condition: a bound framebuffer doesn't help when the extension is missing.
// The last index of the range is asked, and the single drop is the query's, as the bind passes.
TEST_F(Filter, DrawBufferQueriesWithoutTheExtensionAreAlwaysAnswered) {
  front().call<Slot::glBindFramebuffer>()(GL_FRAMEBUFFER, 5);
  EXPECT_EQ(intQuery(front(), GL_DRAW_BUFFER15), 0);
  EXPECT_EQ(caught().filterDrops, 1);
}

// The decisions do not depend on the warning switch: with warnings off the
// same calls are dropped and rewritten, and nothing is logged.
TEST_F(Filter, DecidesTheSameWithWarningsOff) {
  // The switch belongs to Logging and not to the context. It is turned off before the calls, which
  // then take one path each: a drop, a rewriting and an answered query.
  Logging::enableWarning = false;
  front().call<Slot::glBindTexture>()(GL_TEXTURE_3D, 1);
  front().call<Slot::glTexParameteri>()(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  EXPECT_EQ(intQuery(front(), GL_MAX_NAME_STACK_DEPTH), 128);
  // Just one of the three calls reaches the driver, already rewritten. A filter that made its
  // decision inside the "is warning enabled" branch would send the original calls on.
  EXPECT_EQ(TestSupport::callLog(),
            std::vector<std::string>{callText("glTexParameterf", GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, 33071.0f)});
  EXPECT_TRUE(caught().warnings.empty());
  // The refused bind and the answered query count; the rewritten parameter doesn't, since a call
  // still went to the driver.
  EXPECT_EQ(caught().filterDrops, 2);
}

// Covers the filter's lifetime, then shows what an ES 2.0 driver receives once the filter is gone.
TEST_F(Filter, IsCreatedWithNoFramebufferAndDestroyedAtItsLevel) {
  // 0 is GL's default framebuffer, the binding a new context starts with, so the remembered value
  // agrees with the driver before the first bind.
  EXPECT_EQ(ctx->emuFilt->boundFramebuffer, 0u);
  // Any level that creation wouldn't leave by itself will do: the point is to find the same number
  // again after destroyFilt().
  ctx->interceptLevel = 9;
  Emu::destroyFilt(*ctx);
  // The cast turns the member into a plain pointer that the macro can compare and print. It has to
  // be null after destruction, so that nothing goes on using the destroyed filter.
  EXPECT_EQ(static_cast<Emu::Filt*>(ctx->emuFilt), nullptr);
  EXPECT_EQ(ctx->interceptLevel, 9);
  // Without the filter an ES 2.0 driver still gets only the targets it has:
  // the ES 2.0 check refuses the others with its own warning.
  front().call<Slot::glBindTexture>()(GL_TEXTURE_3D, 1);
  // A target ES 2.0 has, to show that the refusal of the 3D bind just before it concerns that
  // target and not glBindTexture as a whole.
  front().call<Slot::glBindTexture>()(GL_TEXTURE_2D, 1);
  EXPECT_EQ(TestSupport::callLog(), std::vector<std::string>{callText("glBindTexture", GL_TEXTURE_2D, 1)});
  // The wording differs from the filter's message for the same call in the table, which ends in
  // "skipping": this is how the test knows which layer refused it.
  EXPECT_EQ(caught().warnings, std::vector<std::string>{"glBindTexture does not support GL_TEXTURE_3D for ES 2.0."});
  // The hook counts what the filter drops; a call refused by the ES 2.0 check leaves the count at
  // 0 although it didn't reach the driver.
  EXPECT_EQ(caught().filterDrops, 0);
}

}  // namespace
}  // namespace Zorvel
