/*
 * Draws box marks for matched and hovered atoms on top of the chem-graph picture after its own
 * paint.
 */
#include "highlight_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vylview {

namespace {

constexpr int32_t kMinBoxHalf = 6;  // pixels around an atom, however small the picture

}  // namespace

THighlightView::THighlightView(vyl::TComponent* AOwner) : TChemGraph(AOwner) { vyl::UsePictureSettings(*this); }

void THighlightView::SetHovered(std::vector<int32_t> Atoms) {
  // Comparing first avoids a repaint while the pointer moves over the same atom.
  if (Atoms == FHovered) return;
  FHovered = std::move(Atoms);
  Paint();
}

void THighlightView::SetMatched(std::vector<int32_t> Atoms) {
  FMatched = std::move(Atoms);
  Paint();
}

void THighlightView::ClearMarks() {
  FHovered.clear();
  FMatched.clear();
}

vyl::TPoint THighlightView::AtomPixel(int32_t AtIx) const {
  const vyl::TTransForm& T = TransForm();
  // Clamping before lround keeps far-off canvas coordinates within int32 range.
  auto Pixel = [](double V) { return static_cast<int32_t>(std::lround(std::clamp(V, -1e9, 1e9))); };
  return {Pixel(T.CanvasX(Structure.GetCoords(AtIx, 1))), Pixel(T.CanvasY(Structure.GetCoords(AtIx, 2)))};
}

void THighlightView::Paint() {
  TChemGraph::Paint();
  // The base picture is painted first, so the marks lie over it. Paint returns early when there is
  // nothing to mark.
  if (SuppressPaint() || !Visible() || Structure.NAtoms() == 0 || (FHovered.empty() && FMatched.empty())) return;
  double MinX, MinY, MaxX, MaxY, CX, CY;
  const double Bond = Structure.CalcMolExtents(MinX, MinY, MaxX, MaxY, CX, CY) * TransForm().Scale;
  // The half-size is a quarter of the on-screen bond length, with the bond capped at 200 px and
  // the result kept at least 6. A 40 px bond gives 10, a 12 px bond gives 6, and a 1000 px bond
  // gives 50.
  const int32_t Half = std::max(kMinBoxHalf, static_cast<int32_t>(std::lround(std::min(Bond, 200.0) * 0.25)));
  // Match boxes are 3 px larger and drawn first. An atom that is both matched and hovered shows
  // the hover box inside the match box.
  MarkAtoms(FMatched, kMatchColor, Half + 3);
  MarkAtoms(FHovered, kHoverColor, Half);
}

void THighlightView::MarkAtoms(const std::vector<int32_t>& Atoms, vyl::TColor Color, int32_t Half) {
  vyl::TCanvas& C = Canvas();
  C.Pen().SetColor(Color);
  C.Pen().SetWidth(2);
  C.Pen().SetStyle(vyl::psSolid);
  C.Pen().SetMode(vyl::pmCopy);
  C.Brush().SetStyle(vyl::bsClear);
  for (int32_t At : Atoms) {
    // Atom numbers outside the current structure are skipped.
    if (At < 1 || At > Structure.NAtoms()) continue;
    const vyl::TPoint P = AtomPixel(At);
    // The +1 on the far edges makes the box 2·Half+1 pixels wide, centred on the atom pixel.
    C.Rectangle(P.X - Half, P.Y - Half, P.X + Half + 1, P.Y + Half + 1);
  }
  // Pen width and brush style are set back for later painting.
  C.Pen().SetWidth(1);
  C.Brush().SetStyle(vyl::bsSolid);
}

}  // namespace vylview
