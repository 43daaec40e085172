/*
 * Clipping of long segments to the far box, and the on and off lengths of dashed pens.
 */
#include "line_raster.h"

#include "canvas_target.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vyl {

bool CutToFarBox(TPoint& A, TPoint& B) {
  const double Lim = kFarCoord;
  auto Inside = [Lim](TPoint P) { return std::abs(double(P.X)) <= Lim && std::abs(double(P.Y)) <= Lim; };
  // Segments wholly inside keep their exact end points; only the others go through the clip and
  // get rounded ends.
  if (Inside(A) && Inside(B)) return true;
  // Liang-Barsky on the square -Lim..Lim.
  const double X0 = A.X, Y0 = A.Y, Dx = double(B.X) - A.X, Dy = double(B.Y) - A.Y;
  double T0 = 0.0, T1 = 1.0;
  const double P[4] = {-Dx, Dx, -Dy, Dy};
  const double Q[4] = {X0 + Lim, Lim - X0, Y0 + Lim, Lim - Y0};
  for (int k = 0; k < 4; ++k) {
    // A zero direction is parallel to that edge: the segment lies wholly outside when Q is
    // negative, otherwise that edge sets no limit.
    if (P[k] == 0.0) {
      if (Q[k] < 0.0) return false;
      continue;
    }
    const double T = Q[k] / P[k];
    if (P[k] < 0.0) T0 = std::max(T0, T);
    else T1 = std::min(T1, T);
  }
  if (T0 > T1) return false;
  TPoint NewA{static_cast<int32_t>(std::lround(X0 + T0 * Dx)), static_cast<int32_t>(std::lround(Y0 + T0 * Dy))};
  TPoint NewB{static_cast<int32_t>(std::lround(X0 + T1 * Dx)), static_cast<int32_t>(std::lround(Y0 + T1 * Dy))};
  A = NewA;
  B = NewB;
  return true;
}

TDashPattern DashPattern(TPenStyle Style) {
  switch (Style) {
    case psDash: return {6, 4};
    case psDot: return {2, 2};
    case psSolid:
    case psClear: break;
  }
  return {};
}

bool DashCovers(const TDashPattern& Dash, int64_t Index) {
  // A pattern with no on length is solid: every index is covered.
  if (Dash.On <= 0) return true;
  const int64_t Period = int64_t{Dash.On} + Dash.Off;
  // Example with {6, 4}: index -3 leaves remainder -3, moved to 7, which is off.
  int64_t Phase = Index % Period;
  if (Phase < 0) Phase += Period;
  return Phase < Dash.On;
}

}  // namespace vyl
