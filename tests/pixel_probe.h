// Test helpers that read pixels of a canvas.
#pragma once

#include <Vyl_graphics.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace vyl_test {

// Pixels in R whose colour is (or, with Not, is not) Color.
inline int CountPixels(const vyl::TCanvas& C, const vyl::TRect& R, vyl::TColor Color, bool Not = false) {
  int N = 0;
  for (int32_t y = R.Top; y < R.Bottom; ++y)
    for (int32_t x = R.Left; x < R.Right; ++x)
      if ((C.Pixels(x, y) == Color) != Not) ++N;
  return N;
}

// The smallest rectangle holding every pixel of R that differs from
// Background; empty when there is none.
inline vyl::TRect InkBounds(const vyl::TCanvas& C, const vyl::TRect& R, vyl::TColor Background) {
  vyl::TRect B;
  for (int32_t y = R.Top; y < R.Bottom; ++y)
    for (int32_t x = R.Left; x < R.Right; ++x)
      if (C.Pixels(x, y) != Background) B = vyl::UnionRect(B, {x, y, x + 1, y + 1});
  return B;
}

inline std::string ReadFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

}  // namespace vyl_test
