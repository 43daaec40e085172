// Atom labels: their text, which atoms get one in each mode, and how they
// are placed, coloured and styled.
#include <Vyl_cdata.h>
#include <Vyl_chemgrph.h>
#include <Vyl_forms.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chemgraph_helpers.h"

using namespace vyl;
using namespace cgtest;
using ctabtest::Atom;
using vyl_test::CountPixels;

namespace {

// ConstructElemSymb writes atom 1's label into the string and returns its length. Hydrogens fall
// as bonds are added (NH3, NH2, NH, N for zero to three single bonds), and a +1 charge adds one,
// so an unbonded N+ is NH4+.
TEST(ChemGraphLabelText, SymbolHydrogensAndCharge) {
  struct Case {
    const char* Label;
    int Z, Charge;
    // Two type-4 bonds leave a nitrogen without hydrogen, as a double and a single do.
    std::vector<int> Bonds;  // types of the bonds to carbon neighbours
  } Cases[] = {
      {"NH3", 7, 0, {}},         {"NH2", 7, 0, {1}},       {"NH", 7, 0, {1, 1}},     {"N", 7, 0, {1, 1, 1}},
      {"N", 7, 0, {4, 4}},       {"N", 7, 0, {2, 1}},      {"NH4+", 7, 1, {}},       {"NH3+", 7, 1, {1}},
      {"NH2+", 7, 1, {2}},       {"NH+", 7, 1, {2, 1}},    {"N+", 7, 1, {1, 1, 1, 1}}, {"NH-", 7, -1, {1}},
      {"N-", 7, -1, {1, 1}},     {"N-", 7, -1, {2, 1}},    {"N", 7, -1, {}},         {"P", 15, 0, {1, 1, 1}},
      {"P", 15, 0, {2, 1, 1, 1}}, {"PH2", 15, 0, {1}},     {"OH", 8, 0, {1}},        {"O", 8, 0, {2}},
      {"O", 8, 0, {}},           {"O-", 8, -1, {1}},       {"O-", 8, -1, {2}},       {"OH2+", 8, 1, {1}},
      {"OH+", 8, 1, {2}},        {"O", 8, 1, {1, 2}},      {"SH", 16, 0, {1}},       {"S", 16, 0, {1, 1}},
      {"S", 16, 0, {2, 2}},      {"Na+", 11, 1, {}},       {"Cl-", 17, -1, {}},      {"Fe", 26, 2, {}},
      {"C", 6, 0, {1, 1, 1, 1}}, {"C-", 6, -1, {1, 1, 1}}, {"C+", 6, 1, {}},         {"Cl", 17, 0, {1}},
      {"+", 0, 1, {}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Label);
    // A fresh view per case, so no atoms or label settings carry over between cases.
    TOpenView V(nullptr);
    // The labelled atom is always atom 1; each neighbour is a new carbon, bonded from atom 1 to
    // the latest atom.
    EXPECT_TRUE(V.Structure.AddAtom(Charged(Atom(K.Z), K.Charge)));
    for (int Type : K.Bonds) {
      EXPECT_TRUE(V.Structure.AddAtom(Atom(6)));
      EXPECT_TRUE(V.Structure.MakeConnection(1, V.Structure.NAtoms(), static_cast<uint8_t>(Type)));
    }
    // Starting from "old" shows that the call replaces the string and does not append to it.
    std::string Label = "old";
    EXPECT_EQ(V.ConstructElemSymb(1, Label), static_cast<int32_t>(std::string(K.Label).size()));
    EXPECT_EQ(Label, K.Label);
  }
  // With no atoms, asking for atom 1 gives length 0 and an emptied string.
  TOpenView Empty(nullptr);
  std::string Label = "old";
  EXPECT_EQ(Empty.ConstructElemSymb(1, Label), 0);
  EXPECT_EQ(Label, "");
}

// The Full label adds what the defaults leave out: hidden charges, the magnitude before the sign
// when it is above 1 (Fe2+, Fe128-), and a mass number that differs from the element's usual one
// (13C, but plain C for mass 12).
TEST(ChemGraphLabelText, EveryChargeAndMassNumberOnRequest) {
  struct Case {
    const char* Table;  // the label by default
    const char* Full;   // with AllCharges and IsotopeVis ivSpecial
    int Z, Mass, Charge;  // Mass 0: the element's usual one
    std::vector<int> Bonds;
  } Cases[] = {
      {"O", "O+", 8, 0, 1, {1, 1, 1}},         {"O", "O-", 8, 0, -1, {}},
      {"N", "N-", 7, 0, -1, {}},               {"NH4+", "NH4+", 7, 0, 1, {}},
      {"NH+", "NH+", 7, 0, 1, {2, 1}},         {"Fe", "Fe2+", 26, 0, 2, {}},
      {"S", "S2-", 16, 0, -2, {}},             {"N", "N2+", 7, 0, 2, {1, 1}},
      {"Fe", "Fe128-", 26, 0, -128, {}},       {"C", "13C", 6, 13, 0, {1, 1}},
      {"NH2", "15NH2", 7, 15, 0, {1}},         {"H", "2H", 1, 2, 0, {1}},
      {"Cl-", "37Cl-", 17, 37, -1, {}},        {"C", "C", 6, 12, 0, {}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Full);
    TOpenView V(nullptr);
    // -128 is the lowest charge an int8_t holds.
    CTElem A = Charged(Atom(K.Z), K.Charge);
    // Mass 0 takes the element's usual mass from IntAtWeight, so ivSpecial adds no number for
    // those cases.
    A.AtWeight = static_cast<uint8_t>(K.Mass != 0 ? K.Mass : IntAtWeight(K.Z));
    EXPECT_TRUE(V.Structure.AddAtom(A));
    for (int Type : K.Bonds) {
      EXPECT_TRUE(V.Structure.AddAtom(Atom(6)));
      EXPECT_TRUE(V.Structure.MakeConnection(1, V.Structure.NAtoms(), static_cast<uint8_t>(Type)));
    }
    std::string Label;
    V.ConstructElemSymb(1, Label);
    EXPECT_EQ(Label, K.Table);
    // Both settings change the same view, and the label is rebuilt into the same string.
    V.SetAllCharges(true);
    V.SetIsotVis(ivSpecial);
    EXPECT_EQ(V.ConstructElemSymb(1, Label), static_cast<int32_t>(std::string(K.Full).size()));
    EXPECT_EQ(Label, K.Full);
  }
  TOpenView V(nullptr);
  CTElem C = Atom(6);
  C.AtWeight = 12;
  EXPECT_TRUE(V.Structure.AddAtom(C));
  // ivAlways shows the mass number even when it is the usual one, so carbon 12 reads 12C where
  // ivSpecial gave C.
  V.SetIsotVis(ivAlways);
  std::string Label;
  V.ConstructElemSymb(1, Label);
  EXPECT_EQ(Label, "12C");
}

// Labels are compared with the same text written by hand in the same font
// at the place the centring rule gives.
struct ChemGraphLabels : ViewOnForm {
  // Each test draws unscaled and without a frame, so a world point is a pixel; painting stays
  // suppressed until the test turns it back on.
  ChemGraphLabels() {
    View->SetSuppressPaint(true);
    View->SetDrawAsIs(true);
    View->SetFrameStyle(fsNone);
    View->Structure.Clear();
  }
  // Pixels of Color in the box around (X, Y) that a hand-written Text would not set, and the reverse.
  int LabelMismatch(const std::string& Text, int32_t X, int32_t Y, TColor Color, TFontStyles Style = {}) {
    TBitmap Ref(300, 200);
    TCanvas& C = Ref.Canvas();
    C.SetFont(View->Font());
    // Measured before the style is set, so bold or italic text is centred by its plain width.
    const int32_t hw = C.TextWidth(Text) / 2, hh = C.TextHeight(Text) / 2;
    C.Font().SetStyle(Style);
    C.Font().SetColor(Color);
    // A clear brush leaves the cell unfilled, so only glyph pixels take Color.
    C.Brush().SetStyle(bsClear);
    C.TextOut(X - hw, Y - hh, Text);
    int Mismatch = 0;
    for (int32_t y = Y - 20; y < Y + 20; ++y)
      for (int32_t x = X - 30; x < X + 30; ++x) Mismatch += (Px(x, y) == Color) != (Ref.Pixels(x, y) == Color);
    return Mismatch;
  }
};

// Each atom has its own colour and bonds stay maroon, so pixels of an atom's colour near it belong
// to its label. Skeleton mode labels only the lone carbon 4 and the charged carbon 5. Hetero mode
// adds the oxygen and the nitrogen, which its single bond makes NH2. dmNumbers writes each atom's
// index in place of its symbol.
TEST_F(ChemGraphLabels, ModesDecideWhichAtomsAreLabelled) {
  // 1 C - 2 C - 3 O, 2 - 5 C(-1), 3 - 6 N; 4 C alone.
  ctabtest::Build(View->Structure,
                  {Atom(6, 50, 50), Atom(6, 130, 50), Atom(8, 210, 50), Atom(6, 50, 140),
                   Charged(Atom(6, 130, 140), -1), Atom(7, 250, 140)},
                  {{1, 2, 1}, {2, 3, 1}, {2, 5, 1}, {3, 6, 1}});
  const TColor Colors[] = {clRed, clLime, clBlue, clFuchsia, clAqua, clOlive};
  for (int i = 1; i <= 6; ++i) View->SetAtColor(i, Colors[i - 1]);
  const char* Symbols[] = {"C", "C", "O", "C", "C-", "NH2"};
  struct Case {
    TCGDispMode Mode;
    std::vector<bool> Labelled;
  } Cases[] = {{dmSkeleton, {false, false, false, true, true, false}},
               {dmHeteroOnly, {false, false, true, true, true, true}},
               {dmAllAtoms, {true, true, true, true, true, true}},
               {dmNumbers, {true, true, true, true, true, true}}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Mode);
    View->SetSuppressPaint(true);
    View->SetDispMode(K.Mode);
    View->SetSuppressPaint(false);
    for (int i = 1; i <= 6; ++i) {
      SCOPED_TRACE(i);
      // Coordinates 1 and 2 are x and y; unscaled, they are the label's centre in pixels.
      const int32_t X = static_cast<int32_t>(View->Structure.GetCoords(i, 1));
      const int32_t Y = static_cast<int32_t>(View->Structure.GetCoords(i, 2));
      const int Ink = CountPixels(Form.Canvas(), {X - 30, Y - 20, X + 30, Y + 20}, Colors[i - 1]);
      EXPECT_EQ(Ink > 0, K.Labelled[i - 1]);
      if (K.Labelled[i - 1]) {
        EXPECT_EQ(LabelMismatch(K.Mode == dmNumbers ? std::to_string(i) : Symbols[i - 1], X, Y, Colors[i - 1]), 0);
      }
    }
  }
}

TEST_F(ChemGraphLabels, ShownMassNumberLabelsACarbonInEveryMode) {
  // 1 C - 2 13C - 3 C in a row: the labelled middle atom shortens both bonds.
  CTElem Labelled = Atom(6, 150, 100);
  Labelled.AtWeight = 13;
  ctabtest::Build(View->Structure, {Atom(6, 50, 100), Labelled, Atom(6, 250, 100)}, {{1, 2, 1}, {2, 3, 1}});
  View->SetAtColor(2, clBlue);
  View->SetSuppressPaint(false);
  // With no label, the bonds cross the whole 60-pixel width of the box on row 100.
  EXPECT_EQ(CountPixels(Form.Canvas(), {120, 80, 180, 120}, kMaroon), 60) << "bonds run through, no label";
  // ivSpecial shows the 13 in both modes, and the label's box now stops both bonds.
  View->SetIsotVis(ivSpecial);
  for (TCGDispMode Mode : {dmSkeleton, dmHeteroOnly}) {
    SCOPED_TRACE(Mode);
    View->SetDispMode(Mode);
    EXPECT_EQ(LabelMismatch("13C", 150, 100, clBlue), 0);
    // c is the half-width of one character, as in bond shortening; "13C" has three, so the box
    // edge lies 3c from the centre. With size 10, c = 6 and the edge is at 132: pixel 131 is bond,
    // 133 is not.
    const int32_t c = View->Font().Size() / 2 + 1;
    EXPECT_EQ(Px(150 - 3 * c - 1, 100), kMaroon);
    EXPECT_NE(Px(150 - 3 * c + 1, 100), kMaroon) << "the bond stops at the label's box";
  }
}

// An atom without its own colour takes the structure colour: maroon at first, navy once
// SetMolColor sets it.
TEST_F(ChemGraphLabels, LabelTakesStructureColourUntilItHasItsOwn) {
  ctabtest::Build(View->Structure, {Atom(17, 100, 100)});
  View->SetSuppressPaint(false);
  EXPECT_EQ(LabelMismatch("Cl", 100, 100, kMaroon), 0);
  View->SetMolColor(clNavy);
  EXPECT_EQ(LabelMismatch("Cl", 100, 100, clNavy), 0);
  View->SetAtColor(1, clBtnFace);  // bits 0 to 25 only: no system colour, drawn RGB(15, 0, 0)
  EXPECT_EQ(LabelMismatch("Cl", 100, 100, RGB(15, 0, 0)), 0);
}

TEST_F(ChemGraphLabels, StylesAreCentredByTheirPlainWidth) {
  ctabtest::Build(View->Structure, {Atom(17, 100, 100)});
  View->SetAtColor(1, clBlue);
  View->SetSuppressPaint(false);
  struct Case {
    uint8_t Attrib;
    TFontStyles Style;
  } Cases[] = {{0, {}}, {1, {fsBold}}, {4, {fsItalic}}, {5, {fsBold, fsItalic}}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(int(K.Attrib));
    View->SetVisAttrib(1, K.Attrib);
    // LabelMismatch centres by the plain width, so a styled label centred by its own width would
    // not match.
    EXPECT_EQ(LabelMismatch("Cl", 100, 100, clBlue, K.Style), 0);
  }
  // The control's own underline never reaches a label.
  View->Font().SetStyle({fsUnderline});
  View->SetVisAttrib(1, 0);
  EXPECT_EQ(LabelMismatch("Cl", 100, 100, clBlue), 0);
}

TEST_F(ChemGraphLabels, InverseLabelIsBackgroundTextOnABoxOfItsColour) {
  ctabtest::Build(View->Structure, {Atom(17, 100, 100)});
  View->SetAtColor(1, clBlue);
  View->SetVisAttrib(1, 2);
  View->SetSuppressPaint(false);
  TBitmap Probe(1, 1);
  Probe.Canvas().SetFont(View->Font());
  const int32_t tw = Probe.Canvas().TextWidth("Cl"), th = Probe.Canvas().TextHeight("Cl");
  // The cell is the text's box centred on the atom, placed the same way LabelMismatch centres
  // plain text.
  const TRect Cell{100 - tw / 2, 100 - th / 2, 100 - tw / 2 + tw, 100 - th / 2 + th};
  // In the cell, blue pixels are the box and kFace pixels are the text, drawn in the control's
  // background.
  const int Box = CountPixels(Form.Canvas(), Cell, clBlue), Text = CountPixels(Form.Canvas(), Cell, kFace);
  // The two colours fill the cell, and the box takes more of it than the text.
  EXPECT_EQ(Box + Text, Cell.Width() * Cell.Height());
  EXPECT_GT(Text, 20);
  EXPECT_GT(Box, Text);
  // No blue outside the cell shows that the box covers only the text's extent.
  EXPECT_EQ(CountPixels(Form.Canvas(), {0, 0, 300, 200}, clBlue), Box) << "nothing blue outside the cell";
}

}  // namespace
