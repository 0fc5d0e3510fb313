// The emulation layer's protocol, case by case: which emulators see a call,
// in which order and at which level, who takes it, and what goes on.
#include "EmulationSupport.h"

namespace Zorvel {
namespace {

using TestSupport::FakeReply;

// Legacy calls survive under this profile, so it is the control for the other two: each row that
// uses it expects an empty warning list and zero noted drops. It also changes how far some calls
// travel. glShadeModel taken by Iff at level 6 is re-issued here to Quads and the driver, while on
// kES2 the same call ends at Iff.
constexpr auto kCompat = TestSupport::Profile::compatibility;
// Core sits between the other two profiles. Rows expect glShadeModel, glClearAccum, glRasterPos3d
// and glWindowPos3f to be dropped as on ES 2.0, yet glGetTexImage, glTexImage3D, glMapBuffer and
// the level-parameter query still reach the driver. Line width is the reverse case: it is dropped
// here but passes on kES2, so a filter condition that treats core and ES 2.0 alike would break one
// of those two rows.
constexpr auto kCore = TestSupport::Profile::core;
// ES 2.0 rows show three outcomes that must not be mixed up. A call may be swapped for one the
// driver has, as glClearDepth becomes glClearDepthf and glDrawRangeElements becomes
// glDrawElements. An entry point may be dropped whole, with a "Zorvel does not support" warning
// and one noted drop. Or a single capability or target may be refused, with a "does not support
// GL_..." warning and no noted drop: glEnable(GL_FOG) expects its message and a count of 0.
constexpr auto kES2 = TestSupport::Profile::es2;

using TestSupport::kTrue;
using TestSupport::RouteCase;
using TestSupport::writes;

// Ordered from the highest level to the lowest, which is the order the calls journal shows. With
// GL_CULL_FACE and no scripted reply, glEnable issued at 16 visits levels 13, 12, 8, 6, 5 and 3
// and then the driver. With GL_LIGHTING and kTrue scripted for Iff it stops after 6, so Quads, Dsa
// and the driver must be absent. glIsEnabled uses the same set but asks only Ppa, Iff and Dsa.
// Objects at namespace scope are initialised top to bottom, so keep this above kCases.
const std::vector<std::string> kEnableSet = {"Ppa", "Ppca", "BaseVertex", "Iff", "Quads", "Dsa"};
// Eight emulators, but nine emulator entries for a fully declined glGetIntegerv: Iff appears twice
// at level 6, first for RestoreVao and then for its own GetIntegerv. The restore has to come after
// Ppca at 12 and before Iff answers, and must not be repeated when So, Dsa, Vao and Filt are asked
// further down. Like kEnableSet, this must be initialised before the table that uses it.
const std::vector<std::string> kQuerySet = {"Hint", "Ppa", "Ppca", "Iff", "So", "Dsa", "Vao", "Filt"};

// Output buffer for the queries, at namespace scope so that the table's lambdas can reach it
// without a capture. Four elements, because GL_VIEWPORT returns four integers. It is shared by the
// rows and keeps what an earlier case left in it, so a row that judges its content by a value that
// could already be there has to store a different one first.
GLint queried[4];

// Each row reads, in order: description, emulators present, level the call is issued at, driver
// profile, the call, scripted replies, expected journal, expected warnings, expected number of
// noted drops, expected result. The fields are positional and several neighbours are brace lists,
// so a missing {} shifts the meaning of those after it. In the journal "Name.Method@N" is an
// emulator running at level N, and a bare gl name is the driver. The glPixelStoref row adds one
// more list with argument text, since names alone could not show that 1.8 arrives as 2.
const RouteCase kCases[] = {
    // Capability switches.
    {"a consumed capability never reaches the lower actions or the driver", kEnableSet, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glEnable>()(GL_LIGHTING); return 0L; },
     {{"Iff.ShadowEnable", kTrue}},
     {"Ppa.Enable@13", "Ppca.VertexArrayEnable@12", "BaseVertex.VertexArrayEnable@8", "Iff.ShadowEnable@6"},
     {}, 0, 0},
    {"each decline re-issues one level lower; the driver gets the call once, from the innermost pass",
     kEnableSet, 16, kES2, [](DispatchTableGL& f) { f.call<Slot::glEnable>()(GL_CULL_FACE); return 0L; }, {},
     {"Ppa.Enable@13", "Ppca.VertexArrayEnable@12", "BaseVertex.VertexArrayEnable@8", "Iff.ShadowEnable@6",
      "Quads.Enable@5", "Dsa.RestoreActiveTexture@3", "glEnable"},
     {}, 0, 0},
    {"the attribute stack consumes point smoothing", kEnableSet, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glEnable>()(GL_POINT_SMOOTH); return 0L; }, {{"Ppa.Enable", kTrue}},
     {"Ppa.Enable@13"}, {}, 0, 0},
    {"an ES 2.0 driver never sees fog once every taker declined",
     {"Ppa", "Ppca", "BaseVertex", "Quads", "Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glEnable>()(GL_FOG); return 0L; }, {},
     {"Ppa.Enable@13", "Ppca.VertexArrayEnable@12", "BaseVertex.VertexArrayEnable@8", "Quads.Enable@5",
      "Dsa.RestoreActiveTexture@3"},
     {"glEnable does not support GL_FOG for ES 2.0."}, 0, 0},
    {"at level 0 nothing is consulted, but the ES 2.0 check still drops", kEnableSet, 0, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glDisable>()(GL_LIGHTING); return 0L; }, {}, {},
     {"glDisable does not support GL_LIGHTING for ES 2.0."}, 0, 0},
    {"at level 0 a capability of the list passes", kEnableSet, 0, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glDisable>()(GL_BLEND); return 0L; }, {}, {"glDisable"}, {}, 0, 0},
    {"above the highest level nothing is consulted", kEnableSet, 17, kCompat,
     [](DispatchTableGL& f) { f.call<Slot::glEnable>()(GL_BLEND); return 0L; }, {}, {"glEnable"}, {}, 0, 0},
    {"GL_TEXTURE_2D reaches no ES 2.0 driver without the fixed-function emulator", {"Ppa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glEnable>()(GL_TEXTURE_2D); return 0L; }, {}, {"Ppa.Enable@13"},
     {"glEnable does not support GL_TEXTURE_2D for ES 2.0."}, 0, 0},
    {"GL_FRAMEBUFFER_SRGB reaches no ES 2.0 driver", {}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glEnable>()(GL_FRAMEBUFFER_SRGB); return 0L; }, {}, {},
     {"glEnable does not support GL_FRAMEBUFFER_SRGB for ES 2.0."}, 0, 0},
    {"GL_TEXTURE_2D taken by the fixed-function emulator is never checked", {"Iff"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glEnable>()(GL_TEXTURE_2D); return 0L; },
     {{"Iff.ShadowEnable", kTrue}}, {"Iff.ShadowEnable@6"}, {}, 0, 0},
    {"on a compatibility driver nothing is checked", {}, 16, kCompat,
     [](DispatchTableGL& f) { f.call<Slot::glEnable>()(GL_FOG); return 0L; }, {}, {"glEnable"}, {}, 0, 0},
    {"glIsEnabled answered by the attribute stack", kEnableSet, 16, kES2,
     [](DispatchTableGL& f) { return long(f.call<Slot::glIsEnabled>()(GL_LIGHTING)); },
     {{"Ppa.IsEnabled", writes(GL_TRUE)}}, {"Ppa.IsEnabled@13"}, {}, 0, GL_TRUE},
    {"glIsEnabled declined by the attribute stack, answered by the fixed-function emulator", kEnableSet, 16,
     kES2, [](DispatchTableGL& f) { return long(f.call<Slot::glIsEnabled>()(GL_LIGHTING)); },
     {{"Iff.IsEnabled", writes(GL_TRUE)}}, {"Ppa.IsEnabled@13", "Iff.IsEnabled@6"}, {}, 0, GL_TRUE},
    {"glIsEnabled of a capability ES 2.0 lacks answers GL_FALSE", kEnableSet, 16, kES2,
     [](DispatchTableGL& f) { return long(f.call<Slot::glIsEnabled>()(GL_FOG)); }, {},
     {"Ppa.IsEnabled@13", "Iff.IsEnabled@6", "Dsa.RestoreIsEnabled@3"},
     {"glIsEnabled does not support GL_FOG for ES 2.0."}, 0, GL_FALSE},

    // Queries.
    {"a query every emulator declines: the restore runs once, just before the lower takers", kQuerySet, 16,
     kES2, [](DispatchTableGL& f) { f.call<Slot::glGetIntegerv>()(GL_VIEWPORT, queried); return 0L; }, {},
     {"Hint.GetIntegerv@14", "Ppa.GetIntegerv@13", "Ppca.GetIntegerv@12", "Iff.RestoreVao@6",
      "Iff.GetIntegerv@6", "So.GetIntegerv@4", "Dsa.RestoreGet@3", "Vao.GetIntegerv@2", "Filt.GetIntegerv@0",
      "glGetIntegerv"},
     {}, 0, 0},
    {"glGetBooleanv never consults the sampler-object emulator", kQuerySet, 16, kES2,
     [](DispatchTableGL& f) {
       // GL_VIEWPORT writes four values in the boolean form too, so the array needs four elements
       // even though the row never looks at them.
       GLboolean b[4];
       // Same query, set, level and profile as the integer row before it, so the only difference
       // in the journal is the missing So entry at level 4: nine lines here, driver included,
       // against ten there. Keep the two rows in step when an emulator joins kQuerySet.
       f.call<Slot::glGetBooleanv>()(GL_VIEWPORT, b);
       // The row judges the route and not the values in b, so it returns the constant that its
       // last field expects.
       return 0L;
     },
     {},
     {"Hint.GetBooleanv@14", "Ppa.GetBooleanv@13", "Ppca.GetBooleanv@12", "Iff.RestoreVao@6",
      "Iff.GetBooleanv@6", "Dsa.RestoreGet@3", "Vao.GetBooleanv@2", "Filt.GetBooleanv@0", "glGetBooleanv"},
     {}, 0, 0},
    {"a hint the hints emulator keeps is answered without the driver", kQuerySet, 16, kES2,
     [](DispatchTableGL& f) {
       // No hint has the value -1, so an output nobody wrote cannot be mistaken for the answer.
       // Without this line a GL_NICEST left in the shared buffer by an earlier run could make the
       // case pass.
       queried[0] = -1;
       // The scripted writes(GL_NICEST) makes Hint fill the output and take the query at level 14.
       // The journal must end there: Ppa at 13 would be next, as the GL_VIEWPORT row shows when
       // Hint declines.
       f.call<Slot::glGetIntegerv>()(GL_FOG_HINT, queried);
       // The answer travels through the pointer, as glGetIntegerv returns nothing. Handing back
       // the first element lets the result field check that the caller's own buffer was filled,
       // here with GL_NICEST, 4354.
       return long(queried[0]);
     },
     {{"Hint.GetIntegerv", writes(GL_NICEST)}}, {"Hint.GetIntegerv@14"}, {}, 0, GL_NICEST},
    {"a filter substitute is the answer, and the filter drop is noted", {"Filt"}, 16, kCore,
     [](DispatchTableGL& f) {
       // With Filt alone the query goes straight to level 0, where the scripted reply supplies 64.
       // The driver must not be asked as well, since its answer would overwrite the substitute.
       // The substitution counts as one noted drop but gives no warning, so the two expectations
       // differ in this row.
       f.call<Slot::glGetIntegerv>()(GL_MAX_LIST_NESTING, queried);
       // The 64 in the last field is compared with what the filter stored through the pointer.
       return long(queried[0]);
     },
     {{"Filt.GetIntegerv", writes(64)}}, {"Filt.GetIntegerv@0"}, {}, 1, 64},
    {"a dropped level-parameter query answers zero rather than leave its output unset", {"Ppa", "Filt"}, 16,
     kES2,
     [](DispatchTableGL& f) {
       // The seed must not be zero. The buffer starts out zeroed and the expected answer is 0, so
       // without it a drop that left the output alone would pass unnoticed.
       queried[0] = 12345;
       // Ppa is still asked at 13, because the drop comes only after the higher takers have
       // declined. Filt adds no journal entry of its own here; its part shows in the warning and
       // in the count of 1.
       f.call<Slot::glGetTexLevelParameteriv>()(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, queried);
       // Must be 0 and not 12345: an application that reads a width after the dropped query then
       // gets a defined value instead of whatever its variable held.
       return long(queried[0]);
     },
     {}, {"Ppa.GetTexLevelParameteriv@13"},
     {"Zorvel does not support glGetTexLevelParameteriv for ES 2.0 - skipping."}, 1, 0},
    {"the level-parameter query passes on a core driver", {"Ppa", "Filt"}, 16, kCore,
     [](DispatchTableGL& f) {
       // GL_TEXTURE_WIDTH is a single value, so one element is enough.
       GLfloat v[1];
       // Same sets of emulators as the ES 2.0 row before it, but on a core driver: Ppa declines at
       // 13, the filter lets the call by without a journal entry, and the driver receives the
       // float form under its own name.
       f.call<Slot::glGetTexLevelParameterfv>()(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, v);
       // No reply is scripted for v, so its content means nothing and is not returned.
       return 0L;
     },
     {}, {"Ppa.GetTexLevelParameterfv@13", "glGetTexLevelParameterfv"}, {}, 0, 0},
    {"glGetTexParameteriv asks the filter last, the float form never", {"Ppa", "TexSto", "So", "Dsa", "Filt"},
     16, kES2,
     [](DispatchTableGL& f) {
       // The integer form yields seven journal lines. Dsa accounts for two of them at level 3, the
       // texture binding first and the active unit second, and that order is part of the
       // expectation. Filt comes last, at 0, just before the driver.
       f.call<Slot::glGetTexParameteriv>()(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, queried);
       // GL_TEXTURE_MIN_FILTER is one value, so the float form writes one element.
       GLfloat v[1];
       // Both forms run in one case and share one journal, so the second route is listed straight
       // after the first. It has six lines, the same as before without Filt. That it begins again
       // with Ppa at 13 also shows that the first call left the current level as it found it; had
       // the level stayed low, the upper emulators would be missing.
       f.call<Slot::glGetTexParameterfv>()(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, v);
       // Neither output is examined, only the difference between the two routes.
       return 0L;
     },
     {},
     {"Ppa.GetTexParameteriv@13", "TexSto.GetTexParameteriv@9", "So.GetTexParameteriv@4",
      "Dsa.RestoreTexture@3", "Dsa.RestoreActiveTexture@3", "Filt.GetTexParameteriv@0", "glGetTexParameteriv",
      "Ppa.GetTexParameterfv@13", "TexSto.GetTexParameterfv@9", "So.GetTexParameterfv@4",
      "Dsa.RestoreTexture@3", "Dsa.RestoreActiveTexture@3", "glGetTexParameterfv"},
     {}, 0, 0},
    {"glRenderMode(GL_SELECT) dropped by the filter returns 0", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) { return long(f.call<Slot::glRenderMode>()(GL_SELECT)); },
     {{"Filt.RenderMode", kTrue}}, {"Filt.RenderMode@0"}, {}, 1, 0},

    // Display lists and pixel transfer.
    {"glGenLists on an ES 2.0 driver returns 0 with its warning", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) { return long(f.call<Slot::glGenLists>()(3)); }, {}, {},
     {"Zorvel does not support glGenLists for core or ES2 profiles - skipping."}, 1, 0},
    {"the attribute stack records the accumulation clear colour even when the filter drops it",
     {"Ppa", "Filt"}, 16, kCore,
     [](DispatchTableGL& f) { f.call<Slot::glClearAccum>()(0.1f, 0.2f, 0.3f, 0.4f); return 0L; }, {},
     {"Ppa.ClearAccum@13"}, {"Zorvel does not support glClearAccum for core or ES2 profiles - skipping."}, 1, 0},
    {"glPixelStorei is recorded, passes the filter and reaches the driver", {"Ppca", "Xfer", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glPixelStorei>()(GL_UNPACK_ALIGNMENT, 1); return 0L; }, {},
     {"Ppca.PixelStorei@12", "Xfer.PixelStorei@10", "Filt.PixelStorei@0", "glPixelStorei"}, {}, 0, 0},
    {"glPixelStoref is recorded, then judged and passed on as glPixelStorei of the rounded value",
     {"Ppca", "Xfer", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glPixelStoref>()(GL_UNPACK_ALIGNMENT, 1.8f); return 0L; },
     {{"Filt.RoundedParameter", FakeReply{2}}},
     {"Ppca.PixelStoref@12", "Xfer.PixelStoref@10", "Filt.RoundedParameter@1", "Filt.PixelStorei@0",
      "glPixelStorei"},
     {}, 0, 0, {TestSupport::callText("glPixelStorei", GLenum(GL_UNPACK_ALIGNMENT), GLint(2))}},
    {"glListBase is never filtered", {"Ppa", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glListBase>()(7); return 0L; }, {}, {"Ppa.ListBase@13", "glListBase"},
     {}, 0, 0},

    // Immediate mode.
    {"glBegin taken by the fixed-function emulator skips the restore", {"Iff", "Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glBegin>()(GL_QUADS); return 0L; }, {}, {"Iff.Begin@6"}, {}, 0, 0},
    {"glBegin without the fixed-function emulator restores, then passes on", {"Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glBegin>()(GL_QUADS); return 0L; }, {}, {"Dsa.Restore@3", "glBegin"},
     {}, 0, 0},
    {"glBegin issued at level 5 restores and passes on", {"Iff", "Dsa"}, 5, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glBegin>()(GL_POLYGON); return 0L; }, {},
     {"Dsa.Restore@3", "glBegin"}, {}, 0, 0},
    {"a colour below level 7 passes on", {"Iff"}, 6, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glColor3f>()(1, 0, 0); return 0L; }, {}, {"glColor3f"}, {}, 0, 0},
    {"glEdgeFlag and its vector form are recorded, then dropped on ES 2.0", {"Iff", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) {
       // glEdgeFlagv takes a pointer, so the value needs an object that outlives the call.
       GLboolean flag = GL_FALSE;
       // Iff records the flag at level 6 before the filter drops the call. The order matters: a
       // drop made first would leave the emulator with an outdated edge flag, although the driver
       // could not have used the call anyway.
       f.call<Slot::glEdgeFlag>()(GL_FALSE);
       // The vector form is recorded through its own method and warned about under its own name,
       // so a mix-up between the two entry points shows in both lists.
       f.call<Slot::glEdgeFlagv>()(&flag);
       // Two calls, each dropped once, give the 2 in the drop count.
       return 0L;
     },
     {}, {"Iff.EdgeFlag@6", "Iff.EdgeFlagv@6"},
     {"Zorvel does not support glEdgeFlag for core or ES2 profiles - skipping.",
      "Zorvel does not support glEdgeFlagv for core or ES2 profiles - skipping."},
     2, 0},
    {"a grid is recorded before the filter drops it", {"Ppa", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glMapGrid1f>()(10, 0.0f, 1.0f); return 0L; }, {},
     {"Ppa.MapGrid1f@13"}, {"Zorvel does not support glMapGrid1f for core or ES2 profiles - skipping."}, 1, 0},
    {"with warnings off a block drops silently and still notes the drop", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) {
       // Only the message depends on this switch. The flag is global, and rows further down expect
       // warnings, so it has to be true again before they run.
       Logging::enableWarning = false;
       // The control points may be null because the call is dropped before anything reads them;
       // the journal is empty. The other arguments are consistent: three floats per point and two
       // points per row give the second stride of 3 * 2 = 6.
       f.call<Slot::glMap2f>()(GL_MAP2_VERTEX_3, 0, 1, 3, 2, 0, 1, 6, 2, nullptr);
       // An empty warning list beside a count of 1 shows that the drop is noted independently of
       // the logging. A count made inside the warning branch would give 0 here.
       return 0L;
     },
     {}, {}, {}, 1, 0},

    // Raster positions and rectangles.
    {"a rectangle is the rectangle emulator's", {"Rect", "Iff", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glRectf>()(-0.5f, -0.5f, 0.5f, 0.5f); return 0L; }, {},
     {"Rect.Rectf@7"}, {}, 0, 0},
    {"without the rectangle emulator a scalar rectangle is dropped, a vector one passes on", {"Iff", "Filt"}, 16,
     kES2,
     [](DispatchTableGL& f) {
       // Opposite corners of the same rectangle that the scalar call passes as four numbers, so
       // the two calls differ only in their form.
       const GLfloat a[2] = {0, 0}, b[2] = {1, 1};
       // Rect would take this at level 7, as in the row before. Without it the call falls to the
       // filter, which drops it with a warning and one noted drop. Iff is present but is not
       // asked.
       f.call<Slot::glRectf>()(0, 0, 1, 1);
       // The vector form goes through the same filter untouched, even on ES 2.0, and is the only
       // journal entry. The difference from the scalar form is the behaviour this row fixes.
       f.call<Slot::glRectfv>()(a, b);
       // Two calls but a drop count of 1, which belongs to the scalar one.
       return 0L;
     },
     {}, {"glRectfv"}, {"Zorvel does not support glRectf for core or ES2 profiles - skipping."}, 1, 0},
    {"only the scalar two- and three-coordinate raster positions reach the fixed-function emulator",
     {"Iff", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) {
       // Same coordinates as the scalar call below, so only the form of the call can explain the
       // different route.
       const GLfloat v[2] = {1, 2};
       // Taken by Iff at level 6, which accounts for the single journal entry; the filter is not
       // reached and nothing is noted.
       f.call<Slot::glRasterPos2f>()(1, 2);
       // Iff is not offered the vector form, so the call goes on to the filter and is dropped
       // there.
       f.call<Slot::glRasterPos2fv>()(v);
       // A scalar form alone is not enough: with four coordinates this one also bypasses Iff and
       // is dropped.
       f.call<Slot::glRasterPos4f>()(1, 2, 3, 4);
       // Three calls split into one taken and two dropped, and the warnings are expected in the
       // order of the calls.
       return 0L;
     },
     {}, {"Iff.RasterPositionf@6"},
     {"Zorvel does not support glRasterPos2fv for core or ES2 profiles - skipping.",
      "Zorvel does not support glRasterPos4f for core or ES2 profiles - skipping."},
     2, 0},
    {"without the fixed-function emulator a raster position is dropped", {"Filt"}, 16, kCore,
     [](DispatchTableGL& f) { f.call<Slot::glRasterPos3d>()(1, 2, 3); return 0L; }, {}, {},
     {"Zorvel does not support glRasterPos3d for core or ES2 profiles - skipping."}, 1, 0},

    // Fixed-function state and matrices.
    {"shading on ES 2.0: recorded, taken, never re-issued", {"Ppa", "Iff", "Quads", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glShadeModel>()(GL_FLAT); return 0L; }, {},
     {"Ppa.ShadeModel@13", "Iff.ShadeModel@6"}, {}, 0, 0},
    {"shading on a compatibility driver is re-issued to the quads emulator and the driver",
     {"Ppa", "Iff", "Quads", "Filt"}, 16, kCompat,
     [](DispatchTableGL& f) { f.call<Slot::glShadeModel>()(GL_FLAT); return 0L; }, {},
     {"Ppa.ShadeModel@13", "Iff.ShadeModel@6", "Quads.ShadeModel@5", "glShadeModel"}, {}, 0, 0},
    {"shading without the fixed-function emulator is recorded, then dropped", {"Ppa", "Quads", "Filt"}, 16, kCore,
     [](DispatchTableGL& f) { f.call<Slot::glShadeModel>()(GL_FLAT); return 0L; }, {},
     {"Ppa.ShadeModel@13", "Quads.ShadeModel@5"},
     {"Zorvel does not support glShadeModel for core or ES2 profiles - skipping."}, 1, 0},
    {"fog is recorded by the attribute stack, then the fixed-function emulator takes it", {"Ppa", "Iff"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glFogf>()(GL_FOG_DENSITY, 0.5f); return 0L; }, {},
     {"Ppa.Fogf@13", "Iff.Fogf@6"}, {}, 0, 0},
    {"a light issued at the attribute stack's level is not recorded again", {"Ppa", "Iff"}, 13, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glLightf>()(GL_LIGHT0, GL_SPOT_EXPONENT, 2); return 0L; }, {},
     {"Iff.Lightf@6"}, {}, 0, 0},
    {"the fixed-function emulator keeps the matrix mode", {"Ppa", "Iff", "Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glMatrixMode>()(GL_TEXTURE); return 0L; },
     {{"Iff.ShadowMatrixMode", kTrue}}, {"Ppa.MatrixMode@13", "Iff.ShadowMatrixMode@6"}, {}, 0, 0},
    {"no direct-state-access mode pending: the matrix mode goes on once", {"Dsa"}, 16, kCompat,
     [](DispatchTableGL& f) { f.call<Slot::glMatrixMode>()(GL_PROJECTION); return 0L; }, {},
     {"Dsa.ShadowMatrixMode@3", "glMatrixMode"}, {}, 0, 0},
    {"a pending direct-state-access mode consumes the matrix mode", {"Dsa"}, 16, kCompat,
     [](DispatchTableGL& f) { f.call<Slot::glMatrixMode>()(GL_PROJECTION); return 0L; },
     {{"Dsa.ShadowMatrixMode", kTrue}}, {"Dsa.ShadowMatrixMode@3"}, {}, 0, 0},
    {"a matrix operation without the fixed-function emulator restores the mode first", {"Dsa"}, 16, kCompat,
     [](DispatchTableGL& f) { f.call<Slot::glRotatef>()(90, 0, 0, 1); return 0L; }, {},
     {"Dsa.RestoreMatrixMode@3", "glRotatef"}, {}, 0, 0},
    {"a translation at level 3 consults nobody", {"Iff", "Dsa"}, 3, kCompat,
     [](DispatchTableGL& f) { f.call<Slot::glTranslated>()(1, 2, 3); return 0L; }, {}, {"glTranslated"}, {}, 0,
     0},

    // Rasterisation, framebuffer and attribute-stack state.
    {"the clear colour is recorded and passed on", {"Ppa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glClearColor>()(0.4f, 0.3f, 0.3f, 255.0f); return 0L; }, {},
     {"Ppa.ClearColor@13", "glClearColor"}, {}, 0, 0},
    {"on ES 2.0 the clear depth goes on in single precision", {"Ppa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glClearDepth>()(0.5); return 0L; }, {},
     {"Ppa.ClearDepth@13", "glClearDepthf"}, {}, 0, 0},
    {"the depth range is recorded twice and goes on as glDepthRangef", {"Ppa", "Iff"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glDepthRange>()(0.0, 1.0); return 0L; }, {},
     {"Ppa.DepthRange@13", "Iff.DepthRange@6", "glDepthRangef"}, {}, 0, 0},
    {"a polygon mode is recorded, then dropped by the filter", {"Ppa", "Quads", "Filt"}, 16, kCore,
     [](DispatchTableGL& f) { f.call<Slot::glPolygonMode>()(GL_FRONT, GL_LINE); return 0L; },
     {{"Filt.PolygonMode", kTrue}}, {"Ppa.PolygonMode@13", "Quads.PolygonMode@5", "Filt.PolygonMode@0"}, {}, 1, 0},
    {"the line width is dropped on core drivers only", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glLineWidth>()(2.0f); return 0L; }, {}, {"glLineWidth"}, {}, 0, 0},
    {"the line width on a core driver", {"Filt"}, 16, kCore,
     [](DispatchTableGL& f) { f.call<Slot::glLineWidth>()(2.0f); return 0L; }, {}, {},
     {"Zorvel does not support glLineWidth for core profile - skipping."}, 1, 0},
    {"the texture image query passes on a core driver", {"Filt"}, 16, kCore,
     [](DispatchTableGL& f) { f.call<Slot::glGetTexImage>()(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, queried); return 0L; },
     {}, {"glGetTexImage"}, {}, 0, 0},
    {"the texture image query is dropped on ES 2.0", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glGetTexImage>()(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, queried); return 0L; },
     {}, {}, {"Zorvel does not support glGetTexImage for ES 2.0 - skipping."}, 1, 0},
    {"a read buffer the filter accepts goes on as glReadBuffer", {"Ppa", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glReadBuffer>()(GL_BACK); return 0L; }, {},
     {"Ppa.ReadBuffer@13", "glGetIntegerv", "Filt.ReadBuffer@0", "glReadBuffer"}, {}, 0, 0},
    {"a read buffer the filter refuses is dropped", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glReadBuffer>()(GL_AUX0); return 0L; }, {{"Filt.ReadBuffer", kTrue}},
     {"glGetIntegerv", "Filt.ReadBuffer@0"}, {}, 1, 0},
    {"a hint the hints emulator keeps is not recorded by the attribute stack", {"Hint", "Ppa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glHint>()(GL_FOG_HINT, GL_NICEST); return 0L; },
     {{"Hint.Hint", kTrue}}, {"Hint.Hint@14"}, {}, 0, 0},
    {"a declined hint is recorded once, in the re-issued pass", {"Hint", "Ppa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glHint>()(GL_GENERATE_MIPMAP_HINT, GL_NICEST); return 0L; }, {},
     {"Hint.Hint@14", "Ppa.Hint@13", "glHint"}, {}, 0, 0},
    {"the draw buffer on ES 2.0 is recorded for its query and goes no further", {"Ppa", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glDrawBuffer>()(GL_BACK); return 0L; }, {}, {"Ppa.DrawBuffer@13"}, {}, 0,
     0},
    {"the draw buffer on a compatibility driver is recorded and re-issued once", {"Ppa", "Filt"}, 16, kCompat,
     [](DispatchTableGL& f) { f.call<Slot::glDrawBuffer>()(GL_BACK); return 0L; }, {},
     {"Ppa.DrawBuffer@13", "glDrawBuffer"}, {}, 0, 0},
    {"the attribute stack answers a push whole", {"Ppa", "Filt"}, 16, kCompat,
     [](DispatchTableGL& f) { f.call<Slot::glPushAttrib>()(GL_ALL_ATTRIB_BITS); return 0L; }, {},
     {"Ppa.PushAttrib@13"}, {}, 0, 0},
    {"the viewport is recorded at rest and always goes on", {"Ppa", "Iff"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glViewport>()(0, 0, 640, 480); return 0L; }, {},
     {"Ppa.Viewport@13", "Iff.Viewport@6", "glViewport"}, {}, 0, 0},
    {"the viewport at level 10 is the fixed-function emulator's only", {"Ppa", "Iff"}, 10, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glViewport>()(0, 0, 640, 480); return 0L; }, {},
     {"Iff.Viewport@6", "glViewport"}, {}, 0, 0},

    // Texture environment, generation, images and parameters.
    {"a texture environment is recorded, then taken; nothing is restored", {"Ppa", "Iff", "Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glTexEnvi>()(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE); return 0L; },
     {}, {"Ppa.TexEnvi@13", "Iff.TexEnvi@6"}, {}, 0, 0},
    {"without the fixed-function emulator the environment restores binding, then unit", {"Dsa"}, 16, kCompat,
     [](DispatchTableGL& f) { f.call<Slot::glTexEnvf>()(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE); return 0L; },
     {}, {"Dsa.RestoreTexture@3", "Dsa.RestoreActiveTexture@3", "glTexEnvf"}, {}, 0, 0},
    {"a declined integer generation restores the unit in the re-issued pass", {"Iff", "Dsa"}, 16, kCompat,
     [](DispatchTableGL& f) { f.call<Slot::glTexGeni>()(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP); return 0L; },
     {}, {"Iff.TexGeni@6", "Dsa.RestoreActiveTexture@3", "glTexGeni"}, {}, 0, 0},
    {"a declined double generation restores nothing", {"Iff", "Dsa"}, 16, kCompat,
     [](DispatchTableGL& f) { f.call<Slot::glTexGend>()(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP); return 0L; },
     {}, {"Iff.TexGend@6", "glTexGend"}, {}, 0, 0},
    {"a one-dimensional image is recorded, then dropped on ES 2.0", {"Iff", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glTexImage1D>()(GL_TEXTURE_1D, 0, GL_RGBA, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); return 0L; },
     {}, {"Iff.ShadowTexInfo@6"}, {"Zorvel does not support glTexImage1D for ES 2.0 - skipping."}, 1, 0},
    {"a two-dimensional image is the pixel-transfer emulator's", {"Xfer", "Iff", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glTexImage2D>()(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); return 0L; },
     {}, {"Xfer.TexImage2D@10"}, {}, 0, 0},
    {"an image issued at level 10 is recorded and filtered", {"Xfer", "Iff", "Filt"}, 10, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glTexImage2D>()(GL_PROXY_TEXTURE_CUBE_MAP, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); return 0L; },
     {{"Filt.TexImage2D", kTrue}}, {"Iff.ShadowTexInfo@6", "Filt.TexImageBeyondLargest@0", "Filt.TexImage2D@0"}, {}, 1, 0},
    {"a replaced texture parameter goes on as glTexParameterf", {"So", "Dsa", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glTexParameteri>()(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP); return 0L; },
     {{"Filt.FilterTexParameter", writes(GL_CLAMP_TO_EDGE)}},
     {"So.TexParameteri@4", "Dsa.RestoreTexture@3", "Dsa.RestoreActiveTexture@3", "Filt.TexParameter@0",
      "Filt.FilterTexParameter@0", "glTexParameterf"},
     {}, 0, 0},
    {"a texture parameter name the filter refuses reaches nothing", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glTexParameterf>()(GL_TEXTURE_2D, GL_TEXTURE_PRIORITY, 1); return 0L; },
     {{"Filt.TexParameter", kTrue}}, {"Filt.TexParameter@0"}, {}, 0, 0},
    {"an array parameter without values is not judged by value", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glTexParameteriv>()(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, nullptr); return 0L; },
     {}, {"Filt.TexParameter@0", "glTexParameteriv"}, {}, 0, 0},

    // The draw path.
    {"an application draw of quads: prepared, declined by the quads emulator, prepared below, passed on",
     {"Iff", "Quads", "So", "Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glDrawArrays>()(GL_QUADS, 0, 4); return 0L; }, {},
     {"Iff.PreDraw@6", "Quads.DrawArrays@5", "So.PreDraw@4", "Dsa.Restore@3", "glDrawArrays"}, {}, 0, 0},
    {"an application draw of triangles: prepared, passed over by the quads emulator in the same pass",
     {"Iff", "Quads", "So", "Dsa"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glDrawArrays>()(GL_TRIANGLES, 0, 3); return 0L; }, {},
     {"Iff.PreDraw@6", "So.PreDraw@4", "Dsa.Restore@3", "glDrawArrays"}, {}, 0, 0},
    {"the fixed-function flush of quads is drawn by the quads emulator", {"Iff", "Quads", "So", "Dsa"}, 6, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glDrawArrays>()(GL_QUADS, 0, 4); return 0L; },
     {{"Quads.DrawArrays", kTrue}}, {"Quads.DrawArrays@5"}, {}, 0, 0},
    {"binding a vertex array: recorded by the fixed-function emulator, bound by the emulated objects",
     {"Iff", "Vao"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glBindVertexArray>()(5); return 0L; }, {},
     {"Iff.BindVertexArray@6", "Vao.BindVertexArray@2"}, {}, 0, 0},
    {"with object names present the lower records wait for its second pass", {"Obj", "Ppca", "Iff", "Vao"}, 16,
     kES2, [](DispatchTableGL& f) { f.call<Slot::glBindVertexArray>()(5); return 0L; }, {},
     {"Obj.BindVertexArray@15"}, {}, 0, 0},
    {"the buffer upload restores the bindings of its target, then passes on", {"Dsa"}, 6, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glBufferData>()(GL_ARRAY_BUFFER, 16, nullptr, GL_DYNAMIC_DRAW); return 0L; },
     {}, {"Dsa.RestoreBufferTarget@3", "glBufferData"}, {}, 0, 0},
    {"the ranged element draw reaches an ES 2.0 driver as glDrawElements", {"Iff", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glDrawRangeElements>()(GL_TRIANGLES, 0, 2, 3, GL_UNSIGNED_SHORT, nullptr); return 0L; },
     {}, {"Iff.PreDraw@6", "glDrawElements"}, {}, 0, 0},
    {"the ranged element draw goes on unchanged to a compatibility driver", {"Iff", "Filt"}, 16, kCompat,
     [](DispatchTableGL& f) { f.call<Slot::glDrawRangeElements>()(GL_TRIANGLES, 0, 2, 3, GL_UNSIGNED_SHORT, nullptr); return 0L; },
     {}, {"Iff.PreDraw@6", "glDrawRangeElements"}, {}, 0, 0},
    {"the ranged element draw at level 0 consults nobody", {"Iff", "Filt"}, 0, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glDrawRangeElements>()(GL_TRIANGLES, 0, 2, 3, GL_UNSIGNED_SHORT, nullptr); return 0L; },
     {}, {"glDrawRangeElements"}, {}, 0, 0},
    {"the extension's draw of triangles reaches an ES 2.0 driver as the core draw", {"Iff", "Quads"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glDrawArraysEXT>()(GL_TRIANGLES, 0, 3); return 0L; }, {},
     {"Iff.PreDraw@6", "Quads.DrawArrays@5", "glDrawArrays"}, {}, 0, 0},

    // Generic attributes: recorded, and always passed on.
    {"a generic attribute is recorded and reaches the driver", {"Iff"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glVertexAttrib4f>()(1, 1, 0, 0, 1); return 0L; }, {},
     {"Iff.Attr4f@6", "glVertexAttrib4f"}, {}, 0, 0},
    {"a form an ES 2.0 driver lacks reaches it as the float form", {"Iff"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glVertexAttrib4Nub>()(1, 255, 0, 0, 255); return 0L; }, {},
     {"Iff.AttrN4ub@6", "glVertexAttrib4f"}, {}, 0, 0},
    {"a compatibility driver receives the form itself", {"Iff"}, 16, kCompat,
     [](DispatchTableGL& f) { f.call<Slot::glVertexAttrib4Nub>()(1, 255, 0, 0, 255); return 0L; }, {},
     {"Iff.AttrN4ub@6", "glVertexAttrib4Nub"}, {}, 0, 0},
    {"an attribute the fixed-function emulator sets goes straight on", {"Iff"}, 6, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glVertexAttrib3f>()(3, 1, 2, 3); return 0L; }, {}, {"glVertexAttrib3f"}, {},
     0, 0},

    // Texture units, targets and images on ES 2.0.
    {"the extension's active texture reaches a driver without it as the core call", {"Iff", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glActiveTextureARB>()(GL_TEXTURE1); return 0L; }, {},
     {"Iff.ShadowActiveTexture@6", "glActiveTexture"}, {}, 0, 0},
    {"the client active texture is recorded and ends on ES 2.0 without a word", {"Iff", "Vao", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glClientActiveTexture>()(GL_TEXTURE1); return 0L; }, {},
     {"Iff.ClientActiveTexture@6", "Vao.ClientActiveTexture@2"}, {}, 0, 0},
    {"without the fixed-function emulator the client active texture is dropped on ES 2.0, saying so",
     {"Vao", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glClientActiveTexture>()(GL_TEXTURE1); return 0L; }, {},
     {"Vao.ClientActiveTexture@2"}, {"Zorvel does not support glClientActiveTexture for ES 2.0 - skipping."}, 1, 0},
    {"the client active texture goes on to a compatibility driver", {"Iff", "Vao", "Filt"}, 16, kCompat,
     [](DispatchTableGL& f) { f.call<Slot::glClientActiveTexture>()(GL_TEXTURE1); return 0L; }, {},
     {"Iff.ClientActiveTexture@6", "Vao.ClientActiveTexture@2", "glClientActiveTexture"}, {}, 0, 0},
    {"a rectangle texture is refused by the ES 2.0 check after the filter", {"Iff", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glBindTexture>()(GL_TEXTURE_RECTANGLE, 4); return 0L; }, {},
     {"Iff.ShadowTexBinding@6", "Filt.BindTexture@0"},
     {"glBindTexture does not support GL_TEXTURE_RECTANGLE for ES 2.0."}, 0, 0},
    {"the ES 2.0 check of a binding holds without any emulator", {}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glBindTexture>()(GL_TEXTURE_CUBE_MAP, 4); return 0L; }, {},
     {"glBindTexture"}, {}, 0, 0},
    {"a sub-image of the cube map itself is refused, a face's goes on", {}, 0, kES2,
     [](DispatchTableGL& f) {
       // The emulator list is empty and the level is 0, so nothing but the ES 2.0 target check can
       // act. GL_TEXTURE_CUBE_MAP names the whole map, whereas an image update must name one of
       // its faces. The refusal gives a warning but leaves the drop count at 0, since it is not
       // the filter's doing.
       f.call<Slot::glTexSubImage2D>()(GL_TEXTURE_CUBE_MAP, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
       // Negative Z is the last of the six face targets, so this also covers the upper end of
       // their range; a comparison that stops one short would refuse it.
       f.call<Slot::glTexSubImage2D>()(GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
       // The journal holds one glTexSubImage2D for two calls and does not say which one it was.
       // The warning settles it by naming the refused target, so both lists are needed.
       return 0L;
     },
     {}, {"glTexSubImage2D"}, {"glTexSubImage2D does not support GL_TEXTURE_CUBE_MAP for ES 2.0."}, 0, 0},
    {"a three-dimensional image is recorded, then dropped on ES 2.0", {"Iff", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { f.call<Slot::glTexImage3D>()(GL_TEXTURE_3D, 0, GL_RGBA, 1, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); return 0L; },
     {}, {"Iff.ShadowTexInfo@6"}, {"Zorvel does not support glTexImage3D for ES 2.0 - skipping."}, 1, 0},
    {"a core driver receives the three-dimensional image", {"Iff", "Filt"}, 16, kCore,
     [](DispatchTableGL& f) { f.call<Slot::glTexImage3D>()(GL_TEXTURE_3D, 0, GL_RGBA, 1, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr); return 0L; },
     {}, {"Iff.ShadowTexInfo@6", "glTexImage3D"}, {}, 0, 0},
    {"a window position vector is dropped on ES 2.0 whatever else is present", {"Iff", "Filt"}, 16, kES2,
     [](DispatchTableGL& f) { static const GLint v[2] = {1, 2}; f.call<Slot::glWindowPos2iv>()(v); return 0L; }, {},
     {}, {"Zorvel does not support glWindowPos2iv for core or ES2 profiles - skipping."}, 1, 0},
    {"a window position without the fixed-function emulator is dropped by the filter", {"Filt"}, 16, kCore,
     [](DispatchTableGL& f) { f.call<Slot::glWindowPos3f>()(1, 2, 0); return 0L; }, {},
     {}, {"Zorvel does not support glWindowPos3f for core or ES2 profiles - skipping."}, 1, 0},
    {"a window position goes on to a compatibility driver", {"Filt"}, 16, kCompat,
     [](DispatchTableGL& f) { f.call<Slot::glWindowPos2s>()(1, 2); return 0L; }, {}, {"glWindowPos2s"}, {}, 0, 0},

    // Buffer mapping on ES 2.0 is the filter's; the pointer query and the
    // unmap are GL_OES_mapbuffer's.
    {"mapping a buffer on ES 2.0 is the filter's, the rest the extension's", {"Filt"}, 16, kES2,
     [](DispatchTableGL& f) {
       // On ES 2.0 Filt takes the mapping at level 0, and no driver map call may follow. The next
       // row is the counterpart: on a core driver glMapBuffer goes straight through and Filt
       // leaves no entry.
       f.call<Slot::glMapBuffer>()(GL_ARRAY_BUFFER, GL_WRITE_ONLY);
       // Goes on under the OES name without a Filt entry, although the filter is present. The null
       // output is acceptable because the row checks only which entry point is reached.
       f.call<Slot::glGetBufferPointerv>()(GL_ARRAY_BUFFER, GL_BUFFER_MAP_POINTER, nullptr);
       // The extension's unmap returns a GLboolean, which must come back through the dispatch
       // layer. No reply is scripted for it, so the expected result is 0. The mapping at the start
       // adds nothing to the drop count, which stays 0 as well.
       return long(f.call<Slot::glUnmapBuffer>()(GL_ARRAY_BUFFER));
     },
     {}, {"Filt.MapBuffer@0", "glGetBufferPointervOES", "glUnmapBufferOES"}, {}, 0, 0},
    {"a core driver maps for itself", {"Filt"}, 16, kCore,
     [](DispatchTableGL& f) { f.call<Slot::glMapBuffer>()(GL_ARRAY_BUFFER, GL_WRITE_ONLY); return 0L; }, {},
     {"glMapBuffer"}, {}, 0, 0},
};

// Adds nothing to the fixture; it gives this table a suite name of its own, so that the base can
// serve other tables without their cases mixing with these.
class Routing : public TestSupport::RouteTable {};

// An emulator at level N is consulted only when the call is issued above N, and it then runs at N.
// Iff, at 6, shows the boundary: glColor3f issued at 6 passes it by, while a viewport issued at 10
// skips Ppa at 13 and still reaches Iff. This keeps an emulator from seeing its own calls again:
// glDrawArrays of quads issued at 6, the flush from Iff, starts with Quads at 5. Changing a level
// therefore means revisiting each row issued near it.
TEST_P(Routing, RunsTheCasesInOrderAtTheirLevels) { run(GetParam()); }

// ValuesIn turns each element of kCases into a test of its own, so a failing row does not stop the
// rest, and a new row needs no further registration.
INSTANTIATE_TEST_SUITE_P(EmulationLayer, Routing, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RouteCase>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, which rules out the descriptions with their spaces and
                           // punctuation. The index counts from 0, so the first row is case0 and
                           // the GL_CULL_FACE row after it is case1. Inserting a row renumbers
                           // those that follow, so a filter that selects a case by number has to
                           // be adjusted; adding at the end avoids that.
                           return "case" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace Zorvel
