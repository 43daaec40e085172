// Construction, properties and the repaint rule of the structure view.
#include <Vyl_chemgrph.h>

namespace vyl {

TChemGraph::TChemGraph(TComponent* AOwner) : TGraphicControl(AOwner) {
  // Any Paint reached while the size and change handler are being set up returns at once.
  FSuppressPaint = true;
  SetWidth(300);
  SetHeight(200);
  // Every change to the structure repaints the view through StructureHasChanged.
  Structure.SetOnChange([this](TObject* Sender) { StructureHasChanged(Sender); });
  FSuppressPaint = false;
}

// Structure, a member, goes before the control's own destructor runs.
TChemGraph::~TChemGraph() { Structure.SetOnChange(nullptr); }

void TChemGraph::StructureHasChanged(TObject*) { Paint(); }

// Like the setters that follow, an unchanged value returns without repainting, and a new value is
// stored and then repainted at once.
void TChemGraph::SetColorBakG(TColor Value) {
  if (Value == FColorBakG) return;
  FColorBakG = Value;
  Paint();
}

void TChemGraph::SetColorScheme(TColorScheme Value) {
  if (Value == FColorScheme) return;
  FColorScheme = Value;
  // Fixed colours give gray and white lines by RGB value; any other scheme takes the system button
  // colours.
  if (Value == csFixedColors) {
    FColGrayLine = RGB(128, 128, 128);
    FColWhiteLine = RGB(255, 255, 255);
  } else {
    FColGrayLine = clBtnShadow;
    FColWhiteLine = clBtnHighlight;
  }
  Paint();
}

void TChemGraph::SetMolColor(TColor Value) {
  if (Value == FMolColor) return;
  FMolColor = Value;
  Paint();
}

void TChemGraph::SetDispMode(TCGDispMode Value) {
  if (Value == FDispMode) return;
  FDispMode = Value;
  Paint();
}

void TChemGraph::SetFrameStyle(TFrameStyle Value) {
  if (Value == FFrameStyle) return;
  FFrameStyle = Value;
  Paint();
}

void TChemGraph::SetMaxbondleng(int32_t Value) {
  if (Value == FMaxBondLeng) return;
  FMaxBondLeng = Value;
  Paint();
}

void TChemGraph::SetDrawAsIs(bool Value) {
  if (Value == FDrawAsIs) return;
  FDrawAsIs = Value;
  Paint();
}

void TChemGraph::SetYAxisUp(bool Value) {
  if (Value == FYAxisUp) return;
  FYAxisUp = Value;
  Paint();
}

void TChemGraph::SetAllCharges(bool Value) {
  if (Value == FAllCharges) return;
  FAllCharges = Value;
  Paint();
}

void TChemGraph::SetIsotVis(TIsotVisib Value) {
  if (Value == FIsotVis) return;
  FIsotVis = Value;
  Paint();
}

void TChemGraph::SetSmooth(bool Value) {
  if (Value == FSmooth) return;
  FSmooth = Value;
  Paint();
}

// Turning suppression off repaints once, covering changes made while painting was suppressed.
void TChemGraph::SetSuppressPaint(bool Value) {
  if (Value == FSuppressPaint) return;
  FSuppressPaint = Value;
  if (!Value) Paint();
}

TColor TChemGraph::GetAtColor(int32_t AtIx) const {
  // An index outside 1 to NAtoms gives 0.
  if (AtIx < 1 || AtIx > Structure.NAtoms()) return 0;
  return static_cast<uint32_t>(Structure.GetAtomEntries(AtIx).AtDispAtb) & dbColorMask;
}

void TChemGraph::SetAtColor(int32_t AtIx, TColor Value) {
  if (AtIx < 1 || AtIx > Structure.NAtoms()) return;
  CTElem AE = Structure.GetAtomEntries(AtIx);
  // Only bold, inverse and italic are kept alongside the new colour bits; every other bit is
  // cleared.
  const uint32_t Kept = static_cast<uint32_t>(AE.AtDispAtb) & (dbBold | dbInverse | dbItalic);
  AE.AtDispAtb = static_cast<int32_t>(Kept | (Value & dbColorMask));
  Structure.SetAtomEntries(AtIx, AE);
  Paint();
}

uint8_t TChemGraph::GetVisAttrib(int32_t AtIx) const {
  if (AtIx < 1 || AtIx > Structure.NAtoms()) return 0;
  // Three bits starting at dbVisAttribShift.
  return static_cast<uint8_t>((static_cast<uint32_t>(Structure.GetAtomEntries(AtIx).AtDispAtb) >> dbVisAttribShift) & 7u);
}

void TChemGraph::SetVisAttrib(int32_t AtIx, uint8_t Value) {
  if (AtIx < 1 || AtIx > Structure.NAtoms()) return;
  CTElem AE = Structure.GetAtomEntries(AtIx);
  // Value is cut to its low three bits before being placed at dbVisAttribShift.
  const uint32_t Bits = (static_cast<uint32_t>(AE.AtDispAtb) & ~(dbBold | dbInverse | dbItalic)) |
                        ((uint32_t{Value} & 7u) << dbVisAttribShift);
  AE.AtDispAtb = static_cast<int32_t>(Bits);
  Structure.SetAtomEntries(AtIx, AE);
  Paint();
}

int32_t TChemGraph::GetClipBoundary(TDirection ix) const {
  // Directions past diBottom read as 0 and are ignored when written. Setting a bound does not
  // repaint.
  return ix <= diBottom ? FClipBounds[ix] : 0;
}

void TChemGraph::SetClipBoundary(TDirection ix, int32_t ClipVal) {
  if (ix <= diBottom) FClipBounds[ix] = ClipVal;
}

}  // namespace vyl
