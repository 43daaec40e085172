// Private: the rounding of the structure view's picture geometry.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vyl {

// Canvas positions are held within this range, so that the integer
// arithmetic of bond shortening (64-bit) and the canvas calls stay exact.
inline constexpr double kCanvasLimit = 1 << 30;

// Round(v): the nearest integer, a half going to the even neighbour. NaN
// gives 0; values beyond kCanvasLimit are held at it.
inline int32_t RoundEven(double v) {
  if (std::isnan(v)) return 0;
  v = std::clamp(v, -kCanvasLimit, kCanvasLimit);
  double r = std::round(v);
  if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
  return static_cast<int32_t>(r);
}

}  // namespace vyl
