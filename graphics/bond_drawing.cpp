// Bonds: single, double, triple and dashed aromatic lines between atoms,
// stopped short of the label boxes at their ends.
#include <Vyl_chemgrph.h>

#include "chemgraph_round.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vyl {

namespace {

// Half-sizes of label boxes stay far below the canvas range, so that the
// products of the shortening tests fit 64 bits.
constexpr int64_t kMaxBoxUnit = int64_t{1} << 20;

struct TSegment {
  int64_t X1, Y1, X2, Y2;
};

int32_t ToCanvas(int64_t V) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(V, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Moves the ends of S to where the segment leaves the label boxes of
// half-width w and half-height h centred on them.
void ShortenAtLabels(TSegment& S, int64_t w1, int64_t h1, int64_t w2, int64_t h2) {
  int64_t &X1 = S.X1, &Y1 = S.Y1, &X2 = S.X2, &Y2 = S.Y2;
  // Signs such that subtracting moves an end towards the other end.
  if (X2 > X1) w1 = -w1;
  else w2 = -w2;
  if (Y2 > Y1) h1 = -h1;
  else h2 = -h2;
  if (X1 == X2) {
    Y1 -= h1;
    Y2 -= h2;
    return;
  }
  if (Y1 == Y2) {
    X1 -= w1;
    X2 -= w2;
    return;
  }
  if (w1 == 0 && h1 == 0 && w2 == 0 && h2 == 0) return;

  // Through the left or right side of the box when the slope is flatter
  // than the box's diagonal, else through its top or bottom.
  if (std::llabs((X2 - X1) * h1) >= std::llabs((Y2 - Y1) * w1)) {
    const double m = double(Y2 - Y1) / double(X2 - X1);
    Y1 = RoundEven(m * double(X1 - w1) + (double(Y1) - m * double(X1)));
    X1 -= w1;
  } else {
    const double m = double(X2 - X1) / double(Y2 - Y1);
    X1 = RoundEven(m * double(Y1 - h1) + (double(X1) - m * double(Y1)));
    Y1 -= h1;
  }
  if (std::llabs((X2 - X1) * h2) >= std::llabs((Y2 - Y1) * w2)) {
    if (X2 == X1) return;
    const double m = double(Y2 - Y1) / double(X2 - X1);
    Y2 = RoundEven(m * double(X2 - w2) + (double(Y2) - m * double(X2)));
    X2 -= w2;
  } else {
    if (Y2 == Y1) return;
    const double m = double(X2 - X1) / double(Y2 - Y1);
    X2 = RoundEven(m * double(Y2 - h2) + (double(X2) - m * double(Y2)));
    Y2 -= h2;
  }
}

// Holds each end 4 pixels inside the clip rectangle, coordinate by coordinate.
void HoldInside(TSegment& S, const std::array<int32_t, 4>& Bounds) {
  const int64_t Right = int64_t{Bounds[diRight]} - 4, Bottom = int64_t{Bounds[diBottom]} - 4;
  const int64_t Left = int64_t{Bounds[diLeft]} + 4, Top = int64_t{Bounds[diTop]} + 4;
  S.X1 = std::min(S.X1, Right), S.X2 = std::min(S.X2, Right);
  S.Y1 = std::min(S.Y1, Bottom), S.Y2 = std::min(S.Y2, Bottom);
  S.X1 = std::max(S.X1, Left), S.X2 = std::max(S.X2, Left);
  S.Y1 = std::max(S.Y1, Top), S.Y2 = std::max(S.Y2, Top);
}

// The segment moved sideways by Offset (+1) or -Offset (-1).
void Line(TCanvas& C, const TSegment& S, TPoint Offset, int Side) {
  C.MoveTo(ToCanvas(S.X1 + Side * Offset.X), ToCanvas(S.Y1 + Side * Offset.Y));
  C.LineTo(ToCanvas(S.X2 + Side * Offset.X), ToCanvas(S.Y2 + Side * Offset.Y));
}

// A perpendicular of length A to the segment; (0, 0) for a point.
TPoint SideOffset(const TSegment& S, double A) {
  const double dx = double(S.X2 - S.X1), dy = double(S.Y2 - S.Y1);
  const double Len = std::sqrt(dx * dx + dy * dy);
  if (Len == 0) return {0, 0};
  return {RoundEven(A * dy / Len), RoundEven(-A * dx / Len)};
}

void DrawBond(TCanvas& C, const TSegment& S, int BondType) {
  switch (BondType) {
    case 1:
      Line(C, S, {}, 0);
      break;
    case 2: {
      const TPoint O = SideOffset(S, 1.65);
      Line(C, S, O, 1);
      Line(C, S, O, -1);
      break;
    }
    case 3: {
      const TPoint O = SideOffset(S, 3);
      Line(C, S, {}, 0);
      Line(C, S, O, 1);
      Line(C, S, O, -1);
      break;
    }
    case 4:
      C.Pen().SetWidth(1);
      C.Pen().SetStyle(psDash);
      Line(C, S, {}, 0);
      C.Pen().SetStyle(psSolid);
      C.Pen().SetWidth(1);
      break;
    default:
      break;
  }
}

}  // namespace

int32_t TChemGraph::ShortenLength(int32_t AtIx, TCGDispMode DispMode) const {
  std::string Label;
  switch (DispMode) {
    case dmSkeleton:
      return Marked(AtIx) ? ConstructElemSymb(AtIx, Label) : 0;
    case dmHeteroOnly:
      return Structure.GetAtNum(AtIx) != 6 || Marked(AtIx) ? ConstructElemSymb(AtIx, Label) : 0;
    case dmAllAtoms:
      return ConstructElemSymb(AtIx, Label);
    case dmNumbers:
      return AtIx <= 9 ? 1 : 2;
  }
  return 0;
}

void TChemGraph::DrawConnections(int32_t AtIx, bool Once, TCGDispMode DispMode, double Scale, double XOffset,
                                 double YOffset, bool Clip, TCanvas& Canvas) {
  const int64_t c = std::clamp<int64_t>(Canvas.Font().Size() / 2 + 1, -kMaxBoxUnit, kMaxBoxUnit);
  const TTransForm T{Scale, XOffset, YOffset, FTransForm.YAxisUp};
  for (int32_t k = 1; k <= MaxConn; ++k) {
    const int32_t j = Structure.GetConnTo(AtIx, k);
    // A neighbour index naming no atom leads nowhere.
    if (j == 0 || j > Structure.NAtoms()) continue;
    if (Once && AtIx >= j) continue;
    const int64_t Li = ShortenLength(AtIx, DispMode), Lj = ShortenLength(j, DispMode);
    const TPoint Pi = AtomPoint(AtIx, T), Pj = AtomPoint(j, T);
    TSegment S{Pi.X, Pi.Y, Pj.X, Pj.Y};
    if (S.X1 != S.X2 || S.Y1 != S.Y2) ShortenAtLabels(S, c * Li, Li > 0 ? c : 0, c * Lj, Lj > 0 ? c : 0);
    if (Clip) HoldInside(S, FClipBounds);
    DrawBond(Canvas, S, Structure.GetTypConn(AtIx, k));
  }
}

}  // namespace vyl
