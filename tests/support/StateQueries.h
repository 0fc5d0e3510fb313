#pragma once
// Queries of a list of state names in every getter form, asked alike through
// Zorvel on Mesa's strict ES 2.0 driver and on Mesa's own desktop GL
// compatibility context, and compared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "ScenePictures.h"
#include "info/token.h"

namespace Zorvel {
namespace TestSupport {

struct StateQuery {
  GLenum pname;
  unsigned count;
  bool rounded;  // an integer answer may differ in its last step
};

// Every query's answers in the four forms, in the order of the list.
struct StateAnswers {
  std::vector<std::vector<GLboolean>> booleans;
  std::vector<std::vector<GLint>> integers;
  std::vector<std::vector<GLfloat>> floats;
  std::vector<std::vector<GLdouble>> doubles;
};

inline StateAnswers askAll(const SceneGL& gl, const std::vector<StateQuery>& queries) {
  StateAnswers a;
  for (const StateQuery& q : queries) {
    std::vector<GLboolean> b(16, 2);
    std::vector<GLint> i(16, -7);
    std::vector<GLfloat> f(16, -7.0f);
    std::vector<GLdouble> d(16, -7.0);
    gl.GetBooleanv(q.pname, b.data());
    gl.GetIntegerv(q.pname, i.data());
    gl.GetFloatv(q.pname, f.data());
    gl.GetDoublev(q.pname, d.data());
    a.booleans.emplace_back(b.begin(), b.begin() + q.count);
    a.integers.emplace_back(i.begin(), i.begin() + q.count);
    a.floats.emplace_back(f.begin(), f.begin() + q.count);
    a.doubles.emplace_back(d.begin(), d.begin() + q.count);
  }
  return a;
}

// After `set`, both answer alike in every form, and neither leaves an error.
inline void expectDesktopAnswers(const std::function<void(const SceneGL&)>& set,
                                 const std::vector<StateQuery>& queries) {
  StateAnswers reference, emulated;
  auto scene = [&](StateAnswers& out) {
    return [&](const SceneGL& gl) {
      set(gl);
      out = askAll(gl, queries);
    };
  };
  GLenum referenceError = GL_NO_ERROR, error = GL_NO_ERROR;
  ASSERT_FALSE(desktopPicture(4, scene(reference), referenceError).empty()) << "no desktop GL context";
  ASSERT_EQ(referenceError, GLenum(GL_NO_ERROR)) << "the reference itself is faulty";
  ASSERT_FALSE(zorvelPicture(4, scene(emulated), error).empty()) << "no EGL ES 2.0 context";
  EXPECT_EQ(error, GLenum(GL_NO_ERROR));
  for (std::size_t q = 0; q < queries.size(); ++q) {
    SCOPED_TRACE(Token::GLenumToString(queries[q].pname));
    EXPECT_EQ(emulated.booleans[q], reference.booleans[q]);
    EXPECT_EQ(emulated.floats[q], reference.floats[q]);
    EXPECT_EQ(emulated.doubles[q], reference.doubles[q]);
    ASSERT_EQ(emulated.integers[q].size(), reference.integers[q].size());
    for (std::size_t k = 0; k < reference.integers[q].size(); ++k) {
      const long long difference = (long long)emulated.integers[q][k] - reference.integers[q][k];
      EXPECT_LE(std::llabs(difference), queries[q].rounded ? 1 : 0)
          << k << ": " << emulated.integers[q][k] << " against " << reference.integers[q][k];
    }
  }
}

}  // namespace TestSupport
}  // namespace Zorvel
