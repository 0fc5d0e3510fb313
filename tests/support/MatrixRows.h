#pragma once
// A 4 x 4 float matrix written row by row, as matrices read on paper.
#include <initializer_list>

#include "util/linear.h"

namespace Zorvel {
namespace TestSupport {

inline r3::Matrix4<float> rows(std::initializer_list<std::initializer_list<float>> values) {
  r3::Matrix4<float> m;
  int r = 0;
  for (auto row : values) {
    int c = 0;
    for (float v : row) m(r, c++) = v;
    ++r;
  }
  return m;
}

}  // namespace TestSupport
}  // namespace Zorvel
