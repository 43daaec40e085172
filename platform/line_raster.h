// Private: the pixels of one-pixel lines and the dash patterns of pens.
#pragma once

#include <Vyl_graphics.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace vyl {

// Cuts the segment A-B to the square of half-width kFarCoord; false when
// nothing of it is left.
bool CutToFarBox(TPoint& A, TPoint& B);

// Calls Visit(x, y, index) for every pixel of the line from A towards B
// that lies in Clip; B itself is not part of the line. Index counts the
// pixels from the start (for dashes) and goes on from FirstIndex; the
// line's length in pixels is returned.
template <class TVisit>
int64_t RasterizeLine(TPoint A, TPoint B, const TRect& Clip, int64_t FirstIndex, TVisit&& Visit) {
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
  if (From > To) return Steps;
  // Midpoint rule: the minor offset nearest to the ideal line is
  // (2 i Minor + Steps) / (2 Steps), kept as quotient and remainder from
  // step to step (2 Minor never exceeds the divisor).
  const int64_t Div = 2 * Steps;
  int64_t MinorOff = (2 * From * Minor + Steps) / Div;
  int64_t Rem = (2 * From * Minor + Steps) % Div;
  for (int64_t i = From; i <= To; ++i) {
    const int64_t Maj = Maj0 + SMaj * i;
    const int64_t Min = Min0 + SMin * MinorOff;
    const TPoint P{static_cast<int32_t>(XMajor ? Maj : Min), static_cast<int32_t>(XMajor ? Min : Maj)};
    if (Clip.Contains(P)) Visit(P.X, P.Y, FirstIndex + i);
    Rem += 2 * Minor;
    if (Rem >= Div) {
      Rem -= Div;
      ++MinorOff;
    }
  }
  return Steps;
}

// On and off lengths in pixels of a one-pixel pen; {0, 0} for a solid pen.
struct TDashPattern {
  int32_t On = 0;
  int32_t Off = 0;
};
TDashPattern DashPattern(TPenStyle Style);
bool DashCovers(const TDashPattern& Dash, int64_t Index);

}  // namespace vyl
