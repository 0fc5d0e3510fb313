// State queries asked alike through Zorvel on Mesa's strict ES 2.0 driver
// and on Mesa's desktop GL: the point parameters the ES driver lacks, the
// texture image units the layer tracks (and glActiveTexture past them), the
// fixed-function enables while a texture unit past the four kept is active,
// the colour clamps, the texture matrices of the coordinate sets (and the
// client arrays of those sets), the point and line granularities, and the
// line stipple enable. Each answers in
// every getter form what
// desktop GL answers, or, where the two advertise different counts, what
// follows from the count each advertises, and leaves the error desktop GL
// leaves.
#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "ScenePictures.h"

namespace Zorvel {
namespace TestSupport {
namespace {

// The answers a scene's queries gave, in order, and the errors it read.
using Answers = std::vector<double>;

// A state name asked in the four getter forms, `n` values each; -7 (and 7
// for a boolean) where a query writes nothing.
void everyForm(const SceneGL& gl, GLenum pname, unsigned n, Answers& answers) {
  std::vector<GLboolean> b(16, 7);
  std::vector<GLint> i(16, -7);
  std::vector<GLfloat> f(16, -7.0f);
  std::vector<GLdouble> d(16, -7.0);
  gl.GetBooleanv(pname, b.data());
  gl.GetIntegerv(pname, i.data());
  gl.GetFloatv(pname, f.data());
  gl.GetDoublev(pname, d.data());
  for (unsigned k = 0; k < n; ++k) answers.insert(answers.end(), {double(b[k]), double(i[k]), f[k], d[k]});
  answers.push_back(double(gl.GetError()));
}

void pointParameters(const SceneGL& gl, Answers& answers) {
  everyForm(gl, GL_POINT_SIZE_MIN, 1, answers);
  everyForm(gl, GL_POINT_SIZE_MAX, 1, answers);
  everyForm(gl, GL_POINT_FADE_THRESHOLD_SIZE, 1, answers);
  everyForm(gl, GL_POINT_DISTANCE_ATTENUATION, 3, answers);
  everyForm(gl, GL_POINT_SPRITE_COORD_ORIGIN, 1, answers);
}

GLint combinedUnits(const SceneGL& gl) { return integer(gl, GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS); }

// Whether glActiveTexture of `unit` did what the advertised count says: taken
// below it, refused with GL_INVALID_ENUM at or past it, leaving unit 1.
void activeTextureFollowsTheCount(const SceneGL& gl, GLint unit, Answers& answers) {
  const GLint units = combinedUnits(gl);
  gl.ActiveTexture(GL_TEXTURE1);
  gl.ActiveTexture(GLenum(GL_TEXTURE0 + unit));
  const bool taken = unit < units;
  answers.push_back(gl.GetError() == (taken ? GLenum(GL_NO_ERROR) : GLenum(GL_INVALID_ENUM)) ? 1 : 0);
  answers.push_back(integer(gl, GL_ACTIVE_TEXTURE) == GLint(GL_TEXTURE0 + (taken ? unit : 1)));
  GLfloat asFloat = -7.0f;
  gl.GetFloatv(GL_ACTIVE_TEXTURE, &asFloat);
  answers.push_back(asFloat == GLfloat(GL_TEXTURE0 + (taken ? unit : 1)));
}

// The viewport and the scissor box of each of the 16 viewports, as
// glGetIntegeri_v and glGetFloati_v answer them.
void viewportsAndScissorBoxes(const SceneGL& gl, Answers& answers) {
  const auto integers = function(gl, &zglGetIntegeri_v, "glGetIntegeri_v");
  const auto floats = function(gl, &zglGetFloati_v, "glGetFloati_v");
  for (GLenum pname : {GL_VIEWPORT, GL_SCISSOR_BOX})
    for (GLuint index = 0; index < 16; ++index) {
      GLint i[4] = {-7, -7, -7, -7};
      GLfloat f[4] = {-7, -7, -7, -7};
      integers(pname, index, i);
      floats(pname, index, f);
      for (int k = 0; k < 4; ++k) answers.insert(answers.end(), {double(i[k]), f[k]});
    }
  answers.push_back(double(gl.GetError()));
}

struct QueryCase {
  const char* name;
  void (*scene)(const SceneGL& gl, Answers& answers);
};

const QueryCase kCases[] = {
    // Point parameters: the defaults (the largest size is the driver's), and
    // what each setter form set.
    {"PointParametersByDefault", pointParameters},
    {"PointParametersAsSet",
     [](const SceneGL& gl, Answers& answers) {
       const auto f = function(gl, &zglPointParameterf, "glPointParameterf");
       const auto fv = function(gl, &zglPointParameterfv, "glPointParameterfv");
       f(GL_POINT_SIZE_MIN, 2.0f);
       f(GL_POINT_SIZE_MAX, 10.0f);
       f(GL_POINT_FADE_THRESHOLD_SIZE, 3.0f);
       const GLfloat attenuation[3] = {1.0f, 0.25f, 0.125f};
       fv(GL_POINT_DISTANCE_ATTENUATION, attenuation);
       function(gl, &zglPointParameteri, "glPointParameteri")(GL_POINT_SPRITE_COORD_ORIGIN, GL_LOWER_LEFT);
       pointParameters(gl, answers);
     }},
    {"PointSpriteCoordOriginOfEverySetterForm",
     [](const SceneGL& gl, Answers& answers) {
       function(gl, &zglPointParameterf, "glPointParameterf")(GL_POINT_SPRITE_COORD_ORIGIN, GLfloat(GL_LOWER_LEFT));
       everyForm(gl, GL_POINT_SPRITE_COORD_ORIGIN, 1, answers);
       const GLint upper = GL_UPPER_LEFT, lower = GL_LOWER_LEFT;
       function(gl, &zglPointParameteriv, "glPointParameteriv")(GL_POINT_SPRITE_COORD_ORIGIN, &upper);
       everyForm(gl, GL_POINT_SPRITE_COORD_ORIGIN, 1, answers);
       const GLfloat lowerAsFloat = GLfloat(lower);
       function(gl, &zglPointParameterfv, "glPointParameterfv")(GL_POINT_SPRITE_COORD_ORIGIN, &lowerAsFloat);
       everyForm(gl, GL_POINT_SPRITE_COORD_ORIGIN, 1, answers);
     }},
    // Texture image units: one count in every form, glActiveTexture taken
    // below it and refused at it, and no texture parameter of that name.
    {"CombinedTextureImageUnitsInEveryForm",
     [](const SceneGL& gl, Answers& answers) {
       Answers forms;
       everyForm(gl, GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 1, forms);
       const double units = forms[1];
       answers.insert(answers.end(), {forms[0], double(forms[2] == units), double(forms[3] == units), forms[4]});
       GLint64 wide = -7;
       function(gl, &zglGetInteger64v, "glGetInteger64v")(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &wide);
       answers.push_back(double(wide) == units);
     }},
    {"ActiveTextureOfTheLastUnit",
     [](const SceneGL& gl, Answers& answers) { activeTextureFollowsTheCount(gl, combinedUnits(gl) - 1, answers); }},
    {"ActiveTexturePastTheLastUnit",
     [](const SceneGL& gl, Answers& answers) { activeTextureFollowsTheCount(gl, combinedUnits(gl), answers); }},
    {"ActiveTextureOfUnit96",
     [](const SceneGL& gl, Answers& answers) { activeTextureFollowsTheCount(gl, 96, answers); }},
    {"TexParameterOfTheCombinedUnits",
     [](const SceneGL& gl, Answers& answers) {
       GLuint name = 0;
       gl.GenTextures(1, &name);
       gl.BindTexture(GL_TEXTURE_2D, name);
       GLint value = -7;
       function(gl, &zglGetTexParameteriv, "glGetTexParameteriv")(GL_TEXTURE_2D, GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS,
                                                                  &value);
       answers.insert(answers.end(), {double(value), double(gl.GetError())});
     }},
    // Fixed-function enables have no texture unit: a unit past the four the
    // emulator keeps leaves their answers as they are.
    {"FixedFunctionEnablesWhileUnitFourIsActive",
     [](const SceneGL& gl, Answers& answers) {
       gl.Enable(GL_LIGHTING);
       gl.Enable(GL_FOG);
       gl.Enable(GL_ALPHA_TEST);
       gl.ActiveTexture(GL_TEXTURE4);
       for (GLenum cap : {GL_LIGHTING, GL_FOG, GL_ALPHA_TEST, GL_LIGHT0, GL_NORMALIZE}) {
         everyForm(gl, cap, 1, answers);
         answers.push_back(gl.IsEnabled(cap));
       }
     }},
    // The colour clamps: their defaults, and each mode set.
    {"ColourClamps",
     [](const SceneGL& gl, Answers& answers) {
       const GLenum targets[3] = {GL_CLAMP_VERTEX_COLOR, GL_CLAMP_FRAGMENT_COLOR, GL_CLAMP_READ_COLOR};
       for (GLenum target : targets) everyForm(gl, target, 1, answers);
       for (GLenum clamp : {GL_TRUE, GL_FALSE, GL_FIXED_ONLY})
         for (GLenum target : targets) {
           function(gl, &zglClampColor, "glClampColor")(target, clamp);
           everyForm(gl, target, 1, answers);
         }
     }},
    // The coordinate sets: every advertised one's texture matrix loads,
    // pushes, pops and answers; at the first unit past them the texture
    // matrix queries and glClientActiveTexture are refused.
    {"TextureMatricesOfEveryCoordinateSet",
     [](const SceneGL& gl, Answers& answers) {
       const GLint sets = integer(gl, GL_MAX_TEXTURE_COORDS);
       answers.push_back(sets >= 2 && sets <= integer(gl, GL_MAX_TEXTURE_UNITS));
       gl.MatrixMode(GL_TEXTURE);
       for (GLint u = 0; u < sets; ++u) {
         gl.ActiveTexture(GLenum(GL_TEXTURE0 + u));
         gl.LoadIdentity();
         gl.Translatef(0.5f + float(u), 0, 0);
         gl.PushMatrix();
         gl.Scalef(2, 2, 2);
         gl.PopMatrix();
       }
       bool kept = true;
       for (GLint u = 0; u < sets; ++u) {
         gl.ActiveTexture(GLenum(GL_TEXTURE0 + u));
         GLfloat m[16] = {};
         gl.GetFloatv(GL_TEXTURE_MATRIX, m);
         kept = kept && m[0] == 1 && m[12] == 0.5f + float(u) && integer(gl, GL_TEXTURE_STACK_DEPTH) == 1;
       }
       answers.insert(answers.end(), {double(kept), double(gl.GetError())});
       gl.ActiveTexture(GLenum(GL_TEXTURE0 + sets));
       everyForm(gl, GL_TEXTURE_MATRIX, 16, answers);
       everyForm(gl, GL_TEXTURE_STACK_DEPTH, 1, answers);
       everyForm(gl, GL_CURRENT_TEXTURE_COORDS, 4, answers);
       gl.ClientActiveTexture(GLenum(GL_TEXTURE0 + sets));
       answers.insert(answers.end(), {double(gl.GetError()), double(integer(gl, GL_CLIENT_ACTIVE_TEXTURE))});
       gl.ActiveTexture(GL_TEXTURE0);
       gl.MatrixMode(GL_MODELVIEW);
     }},
    // The client defaults and a client pop restore the coordinate arrays of
    // the advertised sets only, leaving no error.
    {"ClientArrayDefaultsAndPopOfEveryCoordinateSet",
     [](const SceneGL& gl, Answers& answers) {
       gl.ClientActiveTexture(GL_TEXTURE1);
       gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
       function(gl, &zglClientAttribDefaultEXT, "glClientAttribDefaultEXT")(GL_CLIENT_VERTEX_ARRAY_BIT);
       answers.insert(answers.end(), {double(gl.GetError()), double(integer(gl, GL_CLIENT_ACTIVE_TEXTURE))});
       gl.PushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
       gl.ClientActiveTexture(GL_TEXTURE1);
       gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
       gl.PopClientAttrib();
       answers.insert(answers.end(), {double(gl.GetError()), double(integer(gl, GL_CLIENT_ACTIVE_TEXTURE))});
       gl.ClientActiveTexture(GL_TEXTURE1);
       answers.push_back(gl.IsEnabled(GL_TEXTURE_COORD_ARRAY));
     }},
    // The granularities of point sizes and line widths, beside their ranges.
    {"Granularities",
     [](const SceneGL& gl, Answers& answers) {
       for (GLenum pname : {GL_POINT_SIZE_GRANULARITY, GL_LINE_WIDTH_GRANULARITY, GL_SMOOTH_LINE_WIDTH_GRANULARITY}) {
         Answers forms;
         everyForm(gl, pname, 1, forms);
         answers.insert(answers.end(), {forms[0], forms[1], double(forms[2] > 0), double(forms[3] > 0), forms[4]});
       }
     }},
    // Every viewport and scissor box starts as the window's box, and keeps
    // it until it is set: one set by its index leaves the others.
    {"ViewportsAndScissorBoxesByDefault",
     [](const SceneGL& gl, Answers& answers) {
       viewportsAndScissorBoxes(gl, answers);
       function(gl, &zglViewportIndexedf, "glViewportIndexedf")(0, 1, 2, 3, 4);
       function(gl, &zglScissorIndexed, "glScissorIndexed")(0, 1, 2, 3, 4);
       viewportsAndScissorBoxes(gl, answers);
     }},
    // The line stipple enable, which no ES 2.0 driver has.
    {"LineStippleEnable",
     [](const SceneGL& gl, Answers& answers) {
       everyForm(gl, GL_LINE_STIPPLE, 1, answers);
       gl.Enable(GL_LINE_STIPPLE);
       everyForm(gl, GL_LINE_STIPPLE, 1, answers);
       answers.push_back(gl.IsEnabled(GL_LINE_STIPPLE));
     }},
};

TEST(QueryAnswersOnMesa, AnswerWhatDesktopGLAnswersInEveryForm) {
  for (const QueryCase& c : kCases) {
    SCOPED_TRACE(c.name);
    GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
    Answers reference, answers;
    ASSERT_FALSE(desktopPicture(
                     8, [&](const SceneGL& gl) { c.scene(gl, reference); }, referenceError)
                     .empty())
        << "no desktop GL context on this machine";
    ASSERT_FALSE(zorvelPicture(
                     8, [&](const SceneGL& gl) { c.scene(gl, answers); }, error)
                     .empty())
        << "no EGL ES 2.0 context on this machine";
    EXPECT_EQ(error, referenceError);
    EXPECT_EQ(answers, reference);
  }
}

// A texture matrix operation while the active unit is past the coordinate
// sets is GL_INVALID_OPERATION and changes no matrix (desktop Mesa leaves
// these without an error); so is a direct-state-access one of GL_TEXTURE, and
// a matrix of its own mode past them is GL_INVALID_ENUM.
TEST(QueryAnswersOnMesa, TextureMatrixOperationsPastTheCoordinateSetsAreRefused) {
  GLenum error = GL_NO_ERROR;
  ASSERT_FALSE(zorvelPicture(
                   8,
                   [](const SceneGL& gl) {
                     const GLint sets = integer(gl, GL_MAX_TEXTURE_COORDS);
                     EXPECT_EQ(sets, 4);
                     gl.MatrixMode(GL_TEXTURE);
                     gl.Translatef(0.25f, 0, 0);
                     gl.ActiveTexture(GLenum(GL_TEXTURE0 + sets));
                     const GLfloat m[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
                     const std::vector<std::pair<const char*, std::function<void()>>> calls = {
                         {"glLoadIdentity", [&] { gl.LoadIdentity(); }},
                         {"glTranslatef", [&] { gl.Translatef(1, 0, 0); }},
                         {"glRotatef", [&] { gl.Rotatef(30, 0, 0, 1); }},
                         {"glScalef", [&] { gl.Scalef(2, 2, 2); }},
                         {"glOrtho", [&] { gl.Ortho(0, 1, 0, 1, -1, 1); }},
                         {"glLoadMatrixf", [&] { zglLoadMatrixf(m); }},
                         {"glMultMatrixf", [&] { zglMultMatrixf(m); }},
                         {"glPushMatrix", [&] { gl.PushMatrix(); }},
                         {"glPopMatrix", [&] { gl.PopMatrix(); }},
                         {"glMatrixLoadIdentityEXT", [&] { zglMatrixLoadIdentityEXT(GL_TEXTURE); }},
                         {"glMatrixTranslatefEXT", [&] { zglMatrixTranslatefEXT(GL_TEXTURE, 1, 0, 0); }},
                     };
                     for (const auto& [name, call] : calls) {
                       call();
                       EXPECT_EQ(gl.GetError(), GLenum(GL_INVALID_OPERATION)) << name;
                     }
                     zglMatrixLoadfEXT(GLenum(GL_TEXTURE0 + sets), m);
                     EXPECT_EQ(gl.GetError(), GLenum(GL_INVALID_ENUM));
                     gl.ActiveTexture(GL_TEXTURE0);
                     GLfloat unit0[16] = {};
                     gl.GetFloatv(GL_TEXTURE_MATRIX, unit0);
                     EXPECT_EQ(unit0[0], 1.0f);
                     EXPECT_EQ(unit0[12], 0.25f);
                     gl.MatrixMode(GL_MODELVIEW);
                     EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));
                   },
                   error)
                   .empty());
}

}  // namespace
}  // namespace TestSupport
}  // namespace Zorvel
