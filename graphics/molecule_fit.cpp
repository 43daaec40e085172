// The fit of a molecule into a box: the scale that puts its atoms into the
// box with the mean bond at most a given length, lowered where labels at
// the edges would reach beyond the box, and the offsets that centre it.
#include "molecule_fit.h"

#include "chemgraph_round.h"

#include <algorithm>
#include <vector>

namespace vyl {

namespace {

constexpr int32_t kMinFontSize = 8;
constexpr int32_t kMaxFontSize = 20;

int32_t FontSizeFor(double MeanBond, double Scale) {
  return std::clamp(RoundEven(MeanBond / 5 * Scale) + 4, kMinFontSize, kMaxFontSize);
}

// An atom along one canvas axis: its place per unit of scale, and how far
// its label cell reaches before and after its point (0 for no label).
struct TAxisItem {
  double At;
  int32_t Before, After;
};

// The largest scale up to S at which the items and their cells span at
// most Room; 0 when the cells alone need more.
double ScaleForLabels(const std::vector<TAxisItem>& Items, double Room, double S) {
  for (const TAxisItem& A : Items)
    for (const TAxisItem& B : Items)
      if (B.At > A.At) S = std::min(S, (Room - A.Before - B.After) / (B.At - A.At));
  return std::max(S, 0.0);
}

// Offset moved as little as needed to bring every cell into Lo..Hi; the
// one that centres them when they cannot all fit.
double OffsetForLabels(const std::vector<TAxisItem>& Items, double S, double Offset, double Lo, double Hi) {
  double First = Items.front().At * S - Items.front().Before, Last = Items.front().At * S + Items.front().After;
  for (const TAxisItem& I : Items) {
    First = std::min(First, I.At * S - I.Before);
    Last = std::max(Last, I.At * S + I.After);
  }
  if (Last - First > Hi - Lo) return (Lo + Hi - First - Last) / 2;
  if (Offset + First < Lo) return Lo - First;
  if (Offset + Last > Hi) return Hi - Last;
  return Offset;
}

}  // namespace

TChemGraph::TFit TChemGraph::FitMolecule(TCanvas& Canvas, TCGDispMode DispMode, int32_t x1, int32_t y1, int32_t x2,
                                         int32_t y2, int32_t M) {
  double MinX, MinY, MaxX, MaxY, CentX, CentY;
  const double L = Structure.CalcMolExtents(MinX, MinY, MaxX, MaxY, CentX, CentY);
  const double CX = (MinX + MaxX) / 2, CY = (MinY + MaxY) / 2;
  const double BoxW = double(int64_t{x2} - x1), BoxH = double(int64_t{y2} - y1);
  const double sx = MaxX == MinX ? BoxW : BoxW / (MaxX - MinX);
  const double sy = MaxY == MinY ? BoxH : BoxH / (MaxY - MinY);
  double s = sy < sx ? sy : sx;
  if (M > 0) {
    const double Limit = L > 0 ? M / L : M;
    if (s > Limit) s = Limit;
  }
  const double YSign = FYAxisUp ? -1.0 : 1.0;
  const double MidX = double((int64_t{x1} + x2) / 2), MidY = double((int64_t{y1} + y2) / 2);
  TFit F;
  F.Transform = {s, MidX - s * CX, MidY - s * YSign * CY, FYAxisUp};
  F.FontSize = FontSizeFor(L, s);
  Canvas.Font().SetSize(F.FontSize);

  const int32_t N = Structure.NAtoms();
  bool AnyLabel = false;
  for (int32_t i = 1; i <= N && !AnyLabel; ++i) {
    TCGDispMode LabelMode;
    AnyLabel = Labelled(i, DispMode, LabelMode);
  }
  if (!AnyLabel || !(s > 0) || BoxW < 1 || BoxH < 1) return F;

  // Cells measured at the fitted size; a lower scale gives no larger font,
  // so the cells then measured are no larger and still fit.
  std::vector<TAxisItem> Xs(static_cast<size_t>(N)), Ys(static_cast<size_t>(N));
  auto Measure = [&] {
    for (int32_t i = 1; i <= N; ++i) {
      TCGDispMode LabelMode;
      const TRect C = Labelled(i, DispMode, LabelMode) ? LabelCell(i, LabelMode, Canvas) : TRect{};
      Xs[size_t(i - 1)] = {double(Structure.GetCoords(i, 1)), -C.Left, C.Right};
      Ys[size_t(i - 1)] = {YSign * Structure.GetCoords(i, 2), -C.Top, C.Bottom};
    }
  };
  Measure();
  // Half a pixel on each side for the rounding of the atoms' points.
  s = std::min(ScaleForLabels(Xs, BoxW - 1, s), ScaleForLabels(Ys, BoxH - 1, s));
  if (s < F.Transform.Scale) {
    F.Transform.Scale = s;
    F.Transform.XOffset = MidX - s * CX;
    F.Transform.YOffset = MidY - s * YSign * CY;
    F.FontSize = FontSizeFor(L, s);
    Canvas.Font().SetSize(F.FontSize);
    Measure();
  }
  F.Transform.XOffset = OffsetForLabels(Xs, s, F.Transform.XOffset, x1 + 0.5, x2 - 0.5);
  F.Transform.YOffset = OffsetForLabels(Ys, s, F.Transform.YOffset, y1 + 0.5, y2 - 0.5);
  return F;
}

TRect TChemGraph::LabelCell(int32_t AtIx, TCGDispMode LabelMode, TCanvas& Canvas) const {
  std::string Label;
  if (LabelMode == dmNumbers) Label = std::to_string(AtIx);
  else ConstructElemSymb(AtIx, Label);
  // Centred by the width in the font as it stands; a bold or italic label
  // may be wider than that.
  const int32_t Plain = Canvas.TextWidth(Label), H = Canvas.TextHeight(Label);
  int32_t W = Plain;
  const uint32_t Disp = static_cast<uint32_t>(Structure.GetAtomEntries(AtIx).AtDispAtb);
  if (Disp & (dbBold | dbItalic)) {
    const TFontStyles Saved = Canvas.Font().Style();
    TFontStyles Style = (Disp & dbBold) ? TFontStyles{fsBold} : TFontStyles{};
    if (Disp & dbItalic) Style.Include(fsItalic);
    Canvas.Font().SetStyle(Style);
    W = std::max(W, Canvas.TextWidth(Label));
    Canvas.Font().SetStyle(Saved);
  }
  return {-(W / 2), -(H / 2), W - Plain / 2, H - H / 2};
}

}  // namespace vyl
