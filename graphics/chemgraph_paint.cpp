// Painting: frame, notice, and the two-pass drawing of bonds and labels
// (the fit is molecule_fit.cpp's).
#include <Vyl_chemgrph.h>

#include "molecule_fit.h"

#include <algorithm>

namespace vyl {

namespace {

const char* const kNoStructureText = "no structure loaded";
// Gap in pixels between the control's edges and the fitted molecule.
constexpr int32_t kPaintMargin = 8;

}  // namespace

// Draws into a bitmap kept across calls and resized to the control, then copies it to the
// control's canvas in one step. Nothing happens while suppressed, or while hidden outside design
// time.
void TChemGraph::Paint() {
  if (FSuppressPaint) return;
  if (!Visible() && !Designing()) return;
  // Created on first use.
  if (!FPaintBuffer) FPaintBuffer = std::make_unique<TBitmap>();
  TBitmap& Buffer = *FPaintBuffer;
  Buffer.SetSize(Width(), Height());
  PaintTo(Buffer.Canvas());
  Canvas().Draw(0, 0, Buffer);
}

void TChemGraph::PaintTo(TCanvas& C) {
  const int32_t W = Width(), H = Height();
  // Every picture starts alike, on a fresh canvas or a reused one.
  C.SetPen(TPen());
  C.SetBrush(TBrush());
  C.SetCopyMode(cmSrcCopy);
  C.SetFont(Font());

  DrawFrame(C, W, H);
  // An empty table shows the notice centred, shifted two pixels to the right.
  if (Structure.NAtoms() == 0) {
    C.TextOut((W - C.TextWidth(kNoStructureText)) / 2 + 2, (H - C.TextHeight(kNoStructureText)) / 2,
              kNoStructureText);
  } else if (FDrawAsIs) {
    // FDrawAsIs uses a default transform with no fitting to the margins.
    DrawMol(FDispMode, TTransForm{}, false, C);
  } else {
    // Otherwise fits the molecule inside the margins, with bond length capped by FMaxBondLeng.
    const TFit F = FitMolecule(C, FDispMode, kPaintMargin, kPaintMargin, W - kPaintMargin, H - kPaintMargin,
                               FMaxBondLeng);
    DrawMol(FDispMode, F.Transform, false, C);
  }
}

// Fills the whole control with the background first, then draws the outline and any 3-D edges over
// it.
void TChemGraph::DrawFrame(TCanvas& C, int32_t W, int32_t H) {
  C.Brush().SetColor(FColorBakG);
  C.Pen().SetColor(FColorBakG);
  C.Rectangle(0, 0, W, H);
  C.Brush().SetColor(FColorBakG);
  C.Font().SetColor(FMolColor);

  const int Style = FFrameStyle;
  // The outline pen uses the background colour (invisible) for fsNone, white for embossed, and
  // gray otherwise.
  C.Pen().SetColor(Style == fsNone ? FColorBakG : Style == fsEmbossed ? FColWhiteLine : FColGrayLine);
  C.Brush().SetColor(FColorBakG);
  if (Style == fsNone || Style == fsSimple) {
    C.Rectangle(0, 0, W, H);
    return;
  }
  // The 3-D styles use a rectangle one pixel smaller so the outer edge lines can follow.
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
  // Top and left edges at pixel 1 take the inner colour; bottom and right edges at the far edge
  // take the outer colour. Lowered therefore puts FColBlackLine top-left.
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
  // The font is set before fitting and drawing, so both use Courier New.
  Canvas.Font().SetName("Courier New");
  const TFit F = FitMolecule(Canvas, DispMode, llx, lly, urx, ury, MaxBondLeng);
  DrawMol(DispMode, F.Transform, false, Canvas);
}

void TChemGraph::DrawMolRaw(TCGDispMode DispMode, double Scale, double XOffset, double YOffset, bool Clip,
                            TCanvas& Canvas) {
  // Uses the view's own FYAxisUp with the given scale and offsets.
  DrawMol(DispMode, TTransForm{Scale, XOffset, YOffset, FYAxisUp}, Clip, Canvas);
}

// An atom is marked when it has a charge or a mass that MassShown displays.
bool TChemGraph::Marked(int32_t AtIx) const { return Structure.GetCharge(AtIx) != 0 || MassShown(AtIx); }

bool TChemGraph::Labelled(int32_t AtIx, TCGDispMode DispMode, TCGDispMode& LabelMode) const {
  // Labels use dmAllAtoms, or dmNumbers under numbers, so DispElemSymb draws every atom chosen
  // here, carbons included. Isolated or marked atoms are labelled in every mode.
  LabelMode = DispMode == dmNumbers ? dmNumbers : dmAllAtoms;
  const bool Bare = Structure.GetNBonds(AtIx) == 0 || Marked(AtIx);
  switch (DispMode) {
    case dmSkeleton: return Bare;
    case dmHeteroOnly: return Structure.GetAtNum(AtIx) != 6 || Bare;
    default: return true;
  }
}

void TChemGraph::DrawMol(TCGDispMode DispMode, const TTransForm& T, bool Clip, TCanvas& Canvas) {
  // Stored because AtomPoint callers in DispElemSymb and DrawConnections read YAxisUp from
  // FTransForm.
  FTransForm = T;
  // These seven canvas settings are restored after drawing.
  const TBrushStyle SavedBrushStyle = Canvas.Brush().Style();
  const TColor SavedPenColor = Canvas.Pen().Color();
  const TColor SavedBrushColor = Canvas.Brush().Color();
  const TColor SavedFontColor = Canvas.Font().Color();
  const TPenMode SavedPenMode = Canvas.Pen().Mode();
  const bool SavedPenSmooth = Canvas.Pen().Smooth();
  const TFontQuality SavedQuality = Canvas.Font().Quality();

  Canvas.Pen().SetColor(FMolColor);
  Canvas.Pen().SetMode(pmCopy);
  Canvas.Brush().SetStyle(bsClear);
  Canvas.Font().SetColor(FMolColor);
  // Without FSmooth the canvas keeps its own smoothing and font quality.
  if (FSmooth) {
    Canvas.Pen().SetSmooth(true);
    Canvas.Font().SetQuality(fqAntialiased);
  }

  const int32_t N = Structure.NAtoms();
  for (int32_t i = 1; i <= N; ++i) {
    TCGDispMode BondMode = DispMode;
    // In skeleton mode, bonds from an isolated or marked atom are shortened by hetero-mode rules,
    // since that atom gets a label. Once draws each bond from its lower-indexed end only.
    if (DispMode == dmSkeleton && (Structure.GetNBonds(i) == 0 || Marked(i))) BondMode = dmHeteroOnly;
    DrawConnections(i, true, BondMode, T.Scale, T.XOffset, T.YOffset, Clip, Canvas);
  }
  // Labels come second so they are drawn over the bond ends.
  for (int32_t i = 1; i <= N; ++i) {
    TCGDispMode LabelMode;
    if (Labelled(i, DispMode, LabelMode)) DispElemSymb(i, LabelMode, T.Scale, T.XOffset, T.YOffset, Clip, Canvas);
  }

  Canvas.Brush().SetStyle(SavedBrushStyle);
  Canvas.Pen().SetColor(SavedPenColor);
  Canvas.Brush().SetColor(SavedBrushColor);
  Canvas.Font().SetColor(SavedFontColor);
  Canvas.Pen().SetMode(SavedPenMode);
  Canvas.Pen().SetSmooth(SavedPenSmooth);
  Canvas.Font().SetQuality(SavedQuality);
}

}  // namespace vyl
