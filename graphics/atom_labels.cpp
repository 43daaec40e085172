// Atom labels: mass number, symbol with attached hydrogens and charge,
// drawn centred on the atom in the atom's colour and style.
#include <Vyl_cdata.h>
#include <Vyl_chemgrph.h>

#include "chemgraph_round.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace vyl {

namespace {

// Code = 10 x charge + sum of the bond types (aromatic counting 4).
struct TSuffix {
  // Compared with the value ConstructElemSymb builds. For example, a neutral nitrogen with three
  // single bonds gives 3, whose suffix is empty.
  int Code;
  const char* Text;
};

// Used for atomic numbers 7 and 15. An ammonium nitrogen with charge +1 and one single bond gives
// 10 + 1 = 11, which selects "H3+".
constexpr TSuffix kNitrogenGroup[] = {{-9, "H-"}, {-8, "-"},   {-7, "-"},   {0, "H3"},  {1, "H2"}, {2, "H"},
                                      {3, ""},    {10, "H4+"}, {11, "H3+"}, {12, "H2+"}, {13, "H+"}, {14, "+"}};
// Used for atomic numbers 8 and 16. A hydroxyl oxygen with one single bond gives 1, which selects
// "H". Charge -1 with one single bond gives -10 + 1 = -9, which selects "-".
constexpr TSuffix kOxygenGroup[] = {{-9, "-"}, {-8, "-"}, {1, "H"}, {2, ""}, {11, "H2+"}, {12, "H+"}};

// A linear search where the first entry with a matching Code wins. A Code that is not listed gives
// an empty suffix.
template <size_t N>
std::string_view FindSuffix(const TSuffix (&Table)[N], int Code) {
  for (const TSuffix& S : Table)
    if (S.Code == Code) return S.Text;
  return "";
}

}  // namespace

// Takes coordinate columns 1 and 2, maps them through T, and rounds half to even to get canvas
// pixels.
TPoint TChemGraph::AtomPoint(int32_t AtIx, const TTransForm& T) const {
  return {RoundEven(T.CanvasX(Structure.GetCoords(AtIx, 1))), RoundEven(T.CanvasY(Structure.GetCoords(AtIx, 2)))};
}

// A mass of 0 means no isotope is recorded, so nothing shows. Under ivSpecial a mass shows only
// when it differs from the element's IntAtWeight.
bool TChemGraph::MassShown(int32_t AtIx) const {
  const int32_t Mass = Structure.GetAtomEntries(AtIx).AtWeight;
  if (Mass == 0) return false;
  return FIsotVis == ivAlways || (FIsotVis == ivSpecial && Mass != IntAtWeight(Structure.GetAtNum(AtIx)));
}

int32_t TChemGraph::ConstructElemSymb(int32_t AtIx, std::string& Label) const {
  const int32_t AtNum = Structure.GetAtNum(AtIx);
  const int32_t Charge = Structure.GetCharge(AtIx);
  // The code is charge times ten plus the bond types. For example, charge +1 with two single bonds
  // gives 12.
  int32_t Code = 10 * Charge;
  const int32_t NBonds = Structure.GetNBonds(AtIx);
  for (int32_t k = 1; k <= NBonds; ++k) Code += Structure.GetTypConn(AtIx, k);

  std::string_view Suffix;
  switch (AtNum) {
    case 7:
    case 15: Suffix = FindSuffix(kNitrogenGroup, Code); break;
    case 8:
    case 16: Suffix = FindSuffix(kOxygenGroup, Code); break;
    // Other elements get no hydrogens, only a single sign for a charge of -1 or +1.
    default: Suffix = Charge == -1 ? "-" : Charge == 1 ? "+" : ""; break;
  }
  // Without FAllCharges only the suffix carries a charge, so a +2 charge on carbon shows no mark.
  std::string ChargeMark;
  // The table's hydrogens go with charges of -1 and +1 only; any other
  // charge is written after the bare symbol.
  if (FAllCharges && Charge != 0 &&
      !(std::abs(Charge) == 1 && Suffix.find_first_of("+-") != std::string_view::npos)) {
    // For charge +2 the suffix is dropped and the mark becomes "2+". For charge -1 with an
    // unsigned suffix, the mark is just "-".
    if (std::abs(Charge) > 1) {
      Suffix = "";
      ChargeMark = std::to_string(std::abs(Charge));
    }
    ChargeMark += Charge > 0 ? '+' : '-';
  }
  Label.clear();
  if (MassShown(AtIx)) Label = std::to_string(Structure.GetAtomEntries(AtIx).AtWeight);
  Label += CElemSymb(AtNum);
  Label += Suffix;
  Label += ChargeMark;
  // The label's length in characters, which ShortenLength uses to size the label box.
  return static_cast<int32_t>(Label.size());
}

void TChemGraph::DispElemSymb(int32_t AtIx, TCGDispMode DispMode, double Scale, double XOffset, double YOffset,
                              bool Clip, TCanvas& Canvas) {
  // Takes scale and offsets from the arguments but keeps the current transform's YAxisUp.
  const TPoint P = AtomPoint(AtIx, {Scale, XOffset, YOffset, FTransForm.YAxisUp});
  const int64_t px = P.X, py = P.Y;
  // With Clip, a label whose centre is not more than 40 pixels inside every bound is skipped.
  // 64-bit sums keep a bound plus or minus 40 from overflowing.
  if (Clip && !(FClipBounds[diLeft] + int64_t{40} < px && px < FClipBounds[diRight] - int64_t{40} &&
                FClipBounds[diTop] + int64_t{40} < py && py < FClipBounds[diBottom] - int64_t{40}))
    return;

  std::string Label;
  // dmNumbers shows the atom's index instead of its symbol.
  if (DispMode == dmNumbers) Label = std::to_string(AtIx);
  else ConstructElemSymb(AtIx, Label);
  // Measured before this atom's own style is applied.
  const int32_t hw = Canvas.TextWidth(Label) / 2;
  const int32_t hh = Canvas.TextHeight(Label) / 2;

  const uint32_t Disp = static_cast<uint32_t>(Structure.GetAtomEntries(AtIx).AtDispAtb);
  // dbNoOwnColor makes the view's molecule colour override the colour bits stored on the atom.
  const TColor LabelColor = (Disp & dbNoOwnColor) ? FMolColor : (Disp & dbColorMask);
  TFontStyles Style = (Disp & dbBold) ? TFontStyles{fsBold} : TFontStyles{};
  if (Disp & dbItalic) Style.Include(fsItalic);
  Canvas.Font().SetStyle(Style);
  // Inverse draws the text in the background colour on a solid box of the label colour.
  if (Disp & dbInverse) {
    Canvas.Brush().SetColor(LabelColor);
    Canvas.Font().SetColor(FColorBakG);
    Canvas.Brush().SetStyle(bsSolid);
  } else {
    Canvas.Font().SetColor(LabelColor);
    Canvas.Brush().SetStyle(bsClear);
  }

  // The style is set even when nothing is drawn. Carbon is hidden only under dmHeteroOnly, and
  // dmSkeleton draws no text here.
  const bool Shown = DispMode == dmAllAtoms || DispMode == dmNumbers ||
                     (DispMode == dmHeteroOnly && Structure.GetAtNum(AtIx) != 6);
  // Centres the text on the atom point using the half sizes measured above.
  if (Shown) Canvas.TextOut(static_cast<int32_t>(px - hw), static_cast<int32_t>(py - hh), Label);
}

}  // namespace vyl
