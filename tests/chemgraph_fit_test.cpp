// Fitting a molecule into the control or into a box of any canvas.
#include <Vyl_chemgrph.h>
#include <Vyl_forms.h>
#include <Vyl_vectorcanvas.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "chemgraph_helpers.h"

using namespace vyl;
using namespace cgtest;
using ctabtest::Atom;
using vyl_test::CountPixels;
using vyl_test::InkBounds;

namespace {

// ShowMoleculeInABox sets the view's transform and the canvas font from the box and the bond
// limit. In the capped case, fitting the width alone would give 284 / 100 = 2.84, but the limit of
// 30 pixels per bond gives 0.3. XOffset is then 150 - 0.3 * 50 = 135: the box's centre less the
// scaled centre of the molecule.
TEST(ChemGraphFit, ScaleOffsetsAndFontSizeOfTheBox) {
  const double s1 = 184.0 / 6999;  // one atom: the default box 1..10000 x 1..7000
  struct Case {
    const char* Name;
    std::vector<CTElem> Atoms;
    std::vector<ctabtest::Bond> Bonds;
    TRect Box;  // llx, lly, urx, ury
    // Zero and negative limits both leave the plain fit, as the "no limit" and "negative limit"
    // cases show.
    int32_t MaxBond;
    double Scale, XOffset, YOffset;
    int32_t FontSize;
  } Cases[] = {
      {"capped by the bond limit", {Atom(6, 0, 0), Atom(6, 100, 0)}, {{1, 2, 1}}, {8, 8, 292, 192}, 30, 0.3, 135, 100, 10},
      {"no limit", {Atom(6, 0, 0), Atom(6, 100, 0)}, {{1, 2, 1}}, {8, 8, 292, 192}, 0, 2.84, 8, 100, 20},
      {"negative limit", {Atom(6, 0, 0), Atom(6, 100, 0)}, {{1, 2, 1}}, {8, 8, 292, 192}, -5, 2.84, 8, 100, 20},
      {"one x, by the height", {Atom(6, 50, 0), Atom(6, 50, 100)}, {{1, 2, 1}}, {8, 8, 292, 192}, 0, 1.84, 58, 8, 20},
      {"one x, by the width", {Atom(6, 50, 0), Atom(6, 50, 0.5f)}, {{1, 2, 1}}, {8, 8, 292, 192}, 0, 284, -14050, 29, 20},
      {"one x, width then limit", {Atom(6, 50, 0), Atom(6, 50, 0.5f)}, {{1, 2, 1}}, {8, 8, 292, 192}, 30, 60, -2850, 85, 10},
      {"one atom", {Atom(6, 123, 456)}, {}, {8, 8, 292, 192}, 30, s1, 150 - s1 * 5000.5, 100 - s1 * 3500.5, 8},
      {"no bonds: limit per world unit", {Atom(6, 0, 0), Atom(6, 5, 0)}, {}, {8, 8, 292, 192}, 30, 30, 75, 100, 8},
      {"halving towards zero", {Atom(6, 0, 0), Atom(6, 100, 0)}, {{1, 2, 1}}, {-9, -9, 0, 0}, 0, 0.09, -8.5, -4, 8},
      {"font size rounds halves to even", {Atom(6, 0, 0), Atom(6, 10, 0), Atom(6, 20, 0)}, {{1, 2, 1}, {2, 3, 1}},
       {0, 0, 65, 100}, 0, 3.25, -0.5, 50, 10},
      {"upside down", {Atom(6, 0, 0), Atom(6, 100, 50)}, {{1, 2, 1}}, {10, 190, 290, 10}, 0, -3.6, 330, 190, 8},
      {"turned", {Atom(6, 0, 0), Atom(6, 100, 50)}, {{1, 2, 1}}, {290, 190, 10, 10}, 0, -3.6, 330, 190, 8},
  };
  // In "by the width", 284 is the box width over one world unit, below 184 / 0.5 = 368 by the
  // height, so XOffset = 150 - 284 * 50 = -14050. "width then limit" caps that at 30 / 0.5 = 60.
  // In "halving towards zero" the centre of -9..0 is -4, not -5, so XOffset = -4 - 0.09 * 50 =
  // -8.5.
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TChemGraph V(nullptr);
    for (const CTElem& A : K.Atoms) EXPECT_TRUE(V.Structure.AddAtom(A));
    for (const auto& B : K.Bonds) EXPECT_TRUE(V.Structure.MakeConnection(B.a, B.b, static_cast<uint8_t>(B.type)));
    TBitmap Bmp(300, 200);
    // Both corner orders of the last two cases give scale -3.6 and keep the centre (150, 100): 150
    // - (-3.6) * 50 = 330 and 100 - (-3.6) * 25 = 190.
    V.ShowMoleculeInABox(Bmp.Canvas(), dmSkeleton, K.Box.Left, K.Box.Top, K.Box.Right, K.Box.Bottom, K.MaxBond);
    EXPECT_NEAR(V.TransForm().Scale, K.Scale, 1e-9);
    EXPECT_NEAR(V.TransForm().XOffset, K.XOffset, 1e-9);
    EXPECT_NEAR(V.TransForm().YOffset, K.YOffset, 1e-9);
    EXPECT_EQ(Bmp.Canvas().Font().Size(), K.FontSize);
    // The face is checked in every case, so the box drawing sets the font's name as well as its
    // size.
    EXPECT_EQ(Bmp.Canvas().Font().Name(), "Courier New");
  }
}

TEST(ChemGraphFit, BoxDrawingLeavesCanvasAsItWas) {
  TChemGraph V(nullptr);
  ctabtest::Build(V.Structure, {Charged(Atom(8, 0, 0), -1), Atom(6, 100, 0)}, {{1, 2, 1}});
  TBitmap Bmp(300, 200);
  TCanvas& C = Bmp.Canvas();
  C.Pen().SetColor(clGreen);
  // An XOR pen or the yellow brush would leave colours other than maroon and white, which the
  // pixel count below would catch.
  C.Pen().SetMode(pmXor);
  C.Brush().SetColor(clYellow);
  C.Brush().SetStyle(bsSolid);
  C.Font().SetColor(clRed);
  V.ShowMoleculeInABox(C, dmSkeleton, 100, 50, 200, 150, 30);
  EXPECT_EQ(C.Pen().Color(), clGreen);
  EXPECT_EQ(C.Pen().Mode(), pmXor);
  EXPECT_EQ(C.Brush().Color(), clYellow);
  EXPECT_EQ(C.Brush().Style(), bsSolid);
  EXPECT_EQ(C.Font().Color(), clRed);
  // No background and no frame: only the molecule, inside its box.
  const TRect Ink = InkBounds(C, {0, 0, 300, 200}, clWhite);
  // The ink rectangle equals its intersection with the box only when it lies wholly inside the
  // box.
  EXPECT_EQ(IntersectRect(Ink, {100, 50, 200, 150}), Ink);
  EXPECT_GT(CountPixels(C, Ink, kMaroon), 20) << "bond and label in the structure colour";
  // Every ink pixel is maroon or white, so there is no yellow fill and no green or XOR stroke.
  EXPECT_EQ(CountPixels(C, Ink, kMaroon) + CountPixels(C, Ink, clWhite), Ink.Width() * Ink.Height());
}

TEST(ChemGraphFit, BondLiesWhereTheTransformPutsIt) {
  // Fitted with a margin of 8: the bond is 30 pixels long, centred at (150, 100).
  TForm F;
  F.SetColor(clWhite);
  auto* V = new TChemGraph(&F);
  V->SetParent(&F);
  // Load turns painting back on, and that paint fits the molecule into the control.
  Load(*V, {Atom(6, 0, 0), Atom(6, 100, 0)}, {{1, 2, 1}});
  EXPECT_DOUBLE_EQ(V->TransForm().Scale, 0.3);
  // Inside the control the background is its face colour, so ink is whatever differs from kFace;
  // the 30 pixels run from x 135 to 164 on row 100.
  EXPECT_EQ(InkBounds(F.Canvas(), {8, 8, 292, 192}, kFace), (TRect{135, 100, 165, 101}));
  EXPECT_EQ(CountPixels(F.Canvas(), {135, 100, 165, 101}, kMaroon), 30);

  // The control's size sets the box: W div 2 and H div 2 for odd sizes.
  V->SetBounds(0, 0, 301, 201);
  V->SetMaxbondleng(0);
  // 2.85 is 285 pixels (301 less a margin of 8 on each side) over the 100-unit bond; the zero
  // limit set just before lets this plain fit stand.
  EXPECT_DOUBLE_EQ(V->TransForm().Scale, 2.85);
  EXPECT_DOUBLE_EQ(V->TransForm().XOffset, 150 - 2.85 * 50);
  // Both atoms have y 0, so YOffset is the centre 201 div 2 = 100 with nothing subtracted.
  EXPECT_DOUBLE_EQ(V->TransForm().YOffset, 100);

  // Unscaled: identity transform, whatever the control's size.
  V->SetDrawAsIs(true);
  EXPECT_EQ(V->TransForm().Scale, 1.0);
  EXPECT_EQ(V->TransForm().XOffset, 0.0);
  EXPECT_EQ(V->TransForm().YOffset, 0.0);
}

TEST(ChemGraphFit, NoticeLeavesTheTransformAlone) {
  TChemGraph V(nullptr);
  ctabtest::Build(V.Structure, {Atom(6, 0, 0), Atom(6, 100, 0)}, {{1, 2, 1}});
  V.Structure.Changed();
  const TTransForm T = V.TransForm();
  V.Structure.Clear();
  EXPECT_EQ(V.TransForm().Scale, T.Scale);
  EXPECT_EQ(V.TransForm().XOffset, T.XOffset);
}

TEST(ChemGraphFit, SameDrawingGoesToVectorFiles) {
  TChemGraph V(nullptr);
  ctabtest::Build(V.Structure, {Atom(7, 0, 0), Atom(6, 100, 0), Atom(8, 150, 80)}, {{1, 2, 1}, {2, 3, 2}});
  const auto Dir = std::filesystem::temp_directory_path();
  for (auto [Name, Format] : {std::pair{"chemgraph_fit.svg", vfSVG}, std::pair{"chemgraph_fit.pdf", vfPDF}}) {
    SCOPED_TRACE(Name);
    const std::string Path = (Dir / Name).string();
    {
      TVectorCanvas C(Path, Format, 300, 200);
      ASSERT_TRUE(C.Ok());
      V.ShowMoleculeInABox(C, dmAllAtoms, 0, 0, 300, 200, 60);
      EXPECT_TRUE(C.Finish());
    }
    const std::string Text = vyl_test::ReadFile(Path);
    EXPECT_GT(Text.size(), 500u);
    if (Format == vfSVG) {
      EXPECT_NE(Text.find("<svg"), std::string::npos);
      // 50.196078% is 128 / 255, the red part of kMaroon.
      EXPECT_NE(Text.find("rgb(50.196078%,0%,0%)"), std::string::npos) << "strokes in the structure colour";
    } else {
      // rfind from position 0 can only match at the start, so this checks that the file begins
      // with %PDF.
      EXPECT_EQ(Text.rfind("%PDF", 0), 0u);
    }
    std::remove(Path.c_str());
  }
}

}  // namespace
