#include "line_raster.h"

#include "canvas_target.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vyl {

bool CutToFarBox(TPoint& A, TPoint& B) {
  const double Lim = kFarCoord;
  auto Inside = [Lim](TPoint P) { return std::abs(double(P.X)) <= Lim && std::abs(double(P.Y)) <= Lim; };
  if (Inside(A) && Inside(B)) return true;
  // Liang-Barsky on the square -Lim..Lim.
  const double X0 = A.X, Y0 = A.Y, Dx = double(B.X) - A.X, Dy = double(B.Y) - A.Y;
  double T0 = 0.0, T1 = 1.0;
  const double P[4] = {-Dx, Dx, -Dy, Dy};
  const double Q[4] = {X0 + Lim, Lim - X0, Y0 + Lim, Lim - Y0};
  for (int k = 0; k < 4; ++k) {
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

int64_t RasterizeLine(TPoint A, TPoint B, const TRect& Clip, int64_t FirstIndex,
                      const std::function<void(int32_t X, int32_t Y, int64_t Index)>& Visit) {
  if (!CutToFarBox(A, B)) return 0;
  const int64_t Dx = int64_t{B.X} - A.X;
  const int64_t Dy = int64_t{B.Y} - A.Y;
  const int64_t Adx = std::llabs(Dx);
  const int64_t Ady = std::llabs(Dy);
  const bool XMajor = Adx >= Ady;
  const int64_t Steps = XMajor ? Adx : Ady;  // pixels drawn: the end point is left out
  if (Steps == 0) return 0;
  const int64_t Minor = XMajor ? Ady : Adx;
  const int64_t SMaj = (XMajor ? Dx : Dy) >= 0 ? 1 : -1;
  const int64_t SMin = (XMajor ? Dy : Dx) >= 0 ? 1 : -1;
  const int64_t Maj0 = XMajor ? A.X : A.Y;
  const int64_t Min0 = XMajor ? A.Y : A.X;
  const int64_t Lo = XMajor ? Clip.Left : Clip.Top;
  const int64_t Hi = int64_t{XMajor ? Clip.Right : Clip.Bottom} - 1;

  // Only the steps whose major coordinate lies in the clip are walked.
  int64_t From = SMaj > 0 ? Lo - Maj0 : Maj0 - Hi;
  int64_t To = SMaj > 0 ? Hi - Maj0 : Maj0 - Lo;
  From = std::max<int64_t>(From, 0);
  To = std::min<int64_t>(To, Steps - 1);
  for (int64_t i = From; i <= To; ++i) {
    // Midpoint rule in closed form: the minor offset nearest to the ideal line.
    const int64_t MinorOff = (2 * i * Minor + Steps) / (2 * Steps);
    const int64_t Maj = Maj0 + SMaj * i;
    const int64_t Min = Min0 + SMin * MinorOff;
    const TPoint P{static_cast<int32_t>(XMajor ? Maj : Min), static_cast<int32_t>(XMajor ? Min : Maj)};
    if (Clip.Contains(P)) Visit(P.X, P.Y, FirstIndex + i);
  }
  return Steps;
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
  if (Dash.On <= 0) return true;
  const int64_t Period = int64_t{Dash.On} + Dash.Off;
  int64_t Phase = Index % Period;
  if (Phase < 0) Phase += Period;
  return Phase < Dash.On;
}

}  // namespace vyl
