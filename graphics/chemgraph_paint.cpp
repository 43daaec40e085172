// Painting: frame, notice, the fit of a molecule into a box, and the
// two-pass drawing of bonds and labels.
#include <Vyl_chemgrph.h>

#include "chemgraph_round.h"

#include <algorithm>

namespace vyl {

namespace {

const char* const kNoStructureText = "no structure loaded";
constexpr int32_t kPaintMargin = 8;
constexpr int32_t kMinFontSize = 8;
constexpr int32_t kMaxFontSize = 20;

struct TFit {
  TTransForm Transform;
  int32_t FontSize = kMinFontSize;
};

// Scale and offsets that centre the molecule in the box (x1, y1)-(x2, y2)
// with its mean bond at most M pixels long (M > 0), and the label size.
TFit FitMolecule(const TCTab& Mol, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t M) {
  double MinX, MinY, MaxX, MaxY, CentX, CentY;
  const double L = Mol.CalcMolExtents(MinX, MinY, MaxX, MaxY, CentX, CentY);
  const double CX = (MinX + MaxX) / 2, CY = (MinY + MaxY) / 2;
  const double BoxW = double(int64_t{x2} - x1), BoxH = double(int64_t{y2} - y1);
  const double sx = MaxX == MinX ? BoxW : BoxW / (MaxX - MinX);
  const double sy = MaxY == MinY ? BoxH : BoxH / (MaxY - MinY);
  double s = sy < sx ? sy : sx;
  if (M > 0) {
    const double Limit = L > 0 ? M / L : M;
    if (s > Limit) s = Limit;
  }
  TFit F;
  F.Transform.Scale = s;
  F.Transform.XOffset = double((int64_t{x1} + x2) / 2) - s * CX;
  F.Transform.YOffset = double((int64_t{y1} + y2) / 2) - s * CY;
  F.FontSize = std::clamp(RoundEven(L / 5 * s) + 4, kMinFontSize, kMaxFontSize);
  return F;
}

}  // namespace

void TChemGraph::Paint() {
  if (FSuppressPaint) return;
  if (!Visible() && !Designing()) return;
  const int32_t W = Width(), H = Height();
  if (!FPaintBuffer) FPaintBuffer = std::make_unique<TBitmap>();
  TBitmap& Buffer = *FPaintBuffer;
  Buffer.SetSize(W, H);
  TCanvas& C = Buffer.Canvas();
  // A reused buffer starts like a fresh one.
  C.SetPen(TPen());
  C.SetBrush(TBrush());
  C.SetCopyMode(cmSrcCopy);
  C.SetFont(Font());

  DrawFrame(C, W, H);
  if (Structure.NAtoms() == 0) {
    C.TextOut((W - C.TextWidth(kNoStructureText)) / 2 + 2, (H - C.TextHeight(kNoStructureText)) / 2,
              kNoStructureText);
  } else if (FDrawAsIs) {
    DrawMolRaw(FDispMode, 1, 0, 0, false, C);
  } else {
    const TFit F = FitMolecule(Structure, kPaintMargin, kPaintMargin, W - kPaintMargin, H - kPaintMargin,
                               FMaxBondLeng);
    C.Font().SetSize(F.FontSize);
    DrawMolRaw(FDispMode, F.Transform.Scale, F.Transform.XOffset, F.Transform.YOffset, false, C);
  }
  Canvas().Draw(0, 0, Buffer);
}

void TChemGraph::DrawFrame(TCanvas& C, int32_t W, int32_t H) {
  C.Brush().SetColor(FColorBakG);
  C.Pen().SetColor(FColorBakG);
  C.Rectangle(0, 0, W, H);
  C.Brush().SetColor(FColorBakG);
  C.Font().SetColor(FMolColor);

  const int Style = FFrameStyle;
  C.Pen().SetColor(Style == fsNone ? FColorBakG : Style == fsEmbossed ? FColWhiteLine : FColGrayLine);
  C.Brush().SetColor(FColorBakG);
  if (Style == fsNone || Style == fsSimple) {
    C.Rectangle(0, 0, W, H);
    return;
  }
  C.Rectangle(0, 0, W - 1, H - 1);
  C.Pen().SetColor(FColWhiteLine);
  TColor Inner, Outer;
  switch (Style) {
    case fsLowered: Inner = FColBlackLine, Outer = FColWhiteLine; break;
    case fsRaised: Inner = FColWhiteLine, Outer = FColBlackLine; break;
    case fsEmbossed: Inner = FColGrayLine, Outer = FColGrayLine; break;
    case fsEngraved: Inner = FColWhiteLine, Outer = FColWhiteLine; break;
    default: return;  // a plain outline
  }
  C.Pen().SetColor(Inner);
  C.MoveTo(1, H - 3);
  C.LineTo(1, 1);
  C.LineTo(W - 2, 1);
  C.Pen().SetColor(Outer);
  C.MoveTo(1, H - 1);
  C.LineTo(W - 1, H - 1);
  C.LineTo(W - 1, 0);
}

void TChemGraph::ShowMoleculeInABox(TCanvas& Canvas, TCGDispMode DispMode, int32_t llx, int32_t lly,
                                    int32_t urx, int32_t ury, int32_t MaxBondLeng) {
  const TFit F = FitMolecule(Structure, llx, lly, urx, ury, MaxBondLeng);
  Canvas.Font().SetName("Courier New");
  Canvas.Font().SetSize(F.FontSize);
  DrawMolRaw(DispMode, F.Transform.Scale, F.Transform.XOffset, F.Transform.YOffset, false, Canvas);
}

void TChemGraph::DrawMolRaw(TCGDispMode DispMode, double Scale, double XOffset, double YOffset, bool Clip,
                            TCanvas& Canvas) {
  FTransForm = {Scale, XOffset, YOffset};
  const TBrushStyle SavedBrushStyle = Canvas.Brush().Style();
  const TColor SavedPenColor = Canvas.Pen().Color();
  const TColor SavedBrushColor = Canvas.Brush().Color();
  const TColor SavedFontColor = Canvas.Font().Color();
  const TPenMode SavedPenMode = Canvas.Pen().Mode();

  Canvas.Pen().SetColor(FMolColor);
  Canvas.Pen().SetMode(pmCopy);
  Canvas.Brush().SetStyle(bsClear);
  Canvas.Font().SetColor(FMolColor);

  const int32_t N = Structure.NAtoms();
  auto Bare = [this](int32_t i) { return Structure.GetNBonds(i) == 0 || Structure.GetCharge(i) != 0; };
  for (int32_t i = 1; i <= N; ++i) {
    TCGDispMode BondMode = DispMode;
    if (DispMode == dmSkeleton && Bare(i)) BondMode = dmHeteroOnly;
    DrawConnections(i, true, BondMode, Scale, XOffset, YOffset, Clip, Canvas);
  }
  for (int32_t i = 1; i <= N; ++i) {
    bool Labelled = true;
    TCGDispMode LabelMode = dmAllAtoms;
    switch (DispMode) {
      case dmSkeleton: Labelled = Bare(i); break;
      case dmHeteroOnly: Labelled = Structure.GetAtNum(i) != 6 || Bare(i); break;
      case dmAllAtoms: break;
      case dmNumbers: LabelMode = dmNumbers; break;
    }
    if (Labelled) DispElemSymb(i, LabelMode, Scale, XOffset, YOffset, Clip, Canvas);
  }

  Canvas.Brush().SetStyle(SavedBrushStyle);
  Canvas.Pen().SetColor(SavedPenColor);
  Canvas.Brush().SetColor(SavedBrushColor);
  Canvas.Font().SetColor(SavedFontColor);
  Canvas.Pen().SetMode(SavedPenMode);
}

}  // namespace vyl
