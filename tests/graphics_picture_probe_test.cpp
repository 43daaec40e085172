// Whole structure pictures the way applications make them: thumbnails of
// varied molecules drawn one after the other into one bitmap, and views
// painted by their host, one reaching out of it and one lying over another.
// Each picture is probed for what it must show: ink along every bond where
// the transform puts it, every label exactly as the same text written by
// hand in its cell, only the structure colour on the background and no ink
// anywhere else, and the frames and clipping of the hosted views. A picture
// that fails is saved next to the test's output for a look.
#include <Vyl_cdata.h>
#include <Vyl_chemgrph.h>
#include <Vyl_coords2d.h>
#include <Vyl_cstruct.h>
#include <Vyl_forms.h>
#include <Vyl_graphics.h>
#include <Vyl_records.h>
#include <Vyl_textfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "chemgraph_helpers.h"

using namespace vyl;

namespace {

constexpr TColor kFace = cgtest::kFace;
constexpr TColor kMaroon = cgtest::kMaroon;
constexpr TColor kGray = RGB(128, 128, 128);

std::vector<std::unique_ptr<TCTab>> ReadRecords() {
  std::vector<std::unique_ptr<TCTab>> Tabs;
  TTextFile In;
  if (!In.OpenRead(VYL_TEST_DATA "/draw_varied.sdf")) return Tabs;
  TProps Props;
  while (!In.Eof()) {
    Tabs.push_back(std::make_unique<TCTab>());
    if (!Tabs.back()->ReadFromMDLSDFile(In, Props)) Tabs.pop_back();
  }
  for (const char* Mol : {"/caffeine.mol", "/glycine_zwitterion.mol", "/acetic_acid_labelled.mol"}) {
    TTextFile M;
    Tabs.push_back(std::make_unique<TCTab>());
    if (!M.OpenRead(std::string(VYL_TEST_DATA) + Mol) || !Tabs.back()->ReadFromMDLMolFile(M)) Tabs.pop_back();
  }
  return Tabs;
}

struct TSegment {
  double X1, Y1, X2, Y2;
  double Distance(double X, double Y) const {
    const double Dx = X2 - X1, Dy = Y2 - Y1, Len2 = Dx * Dx + Dy * Dy;
    const double T = Len2 == 0 ? 0 : std::clamp(((X - X1) * Dx + (Y - Y1) * Dy) / Len2, 0.0, 1.0);
    return std::hypot(X - (X1 + T * Dx), Y - (Y1 + T * Dy));
  }
};

// A molecule as a picture shows it, and where.
struct TDrawnMolecule {
  const cgtest::TOpenView& View;  // its Structure, transform and label texts
  TCGDispMode Mode;
  TFont LabelFont;     // name and size of the labels
  TPoint Origin;       // where the drawing's (0, 0) lies in the picture
  TRect Visible;       // the part of the picture that shows the drawing
  TColor Background;
};

// Which atoms carry a label in each mode.
bool Labelled(const TChemGraph& V, int32_t i, TCGDispMode Mode) {
  const TCTab& T = V.Structure;
  const int32_t Mass = T.GetAtomEntries(i).AtWeight;
  const bool MassShown = Mass != 0 && (V.IsotopeVis() == ivAlways ||
                                       (V.IsotopeVis() == ivSpecial && Mass != IntAtWeight(T.GetAtNum(i))));
  const bool Bare = T.GetNBonds(i) == 0 || T.GetCharge(i) != 0 || MassShown;
  switch (Mode) {
    case dmSkeleton: return Bare;
    case dmHeteroOnly: return T.GetAtNum(i) != 6 || Bare;
    default: return true;
  }
}

// What is wrong with the picture of M on Pic; empty when nothing is.
std::vector<std::string> ProbeMolecule(const TCanvas& Pic, const TDrawnMolecule& M) {
  std::vector<std::string> Faults;
  auto Fault = [&](const std::string& Text) {
    if (Faults.size() < 8) Faults.push_back(Text);
  };
  const TCTab& T = M.View.Structure;
  const TTransForm& Tr = M.View.TransForm();
  const int32_t N = T.NAtoms();
  std::vector<TPoint> At(size_t(N) + 1);
  for (int32_t i = 1; i <= N; ++i)
    At[size_t(i)] = {M.Origin.X + int32_t(std::nearbyint(Tr.CanvasX(T.GetCoords(i, 1)))),
                     M.Origin.Y + int32_t(std::nearbyint(Tr.CanvasY(T.GetCoords(i, 2))))};

  // Labels: their text cells, their boxes for the bond ends, and the ink
  // of each text written by hand.
  TBitmap Scratch(1, 1);
  TCanvas& S = Scratch.Canvas();
  S.Font().Assign(M.LabelFont);
  S.Font().SetColor(clBlack);
  S.Brush().SetStyle(bsClear);
  const int32_t C = M.LabelFont.Size() / 2 + 1;
  std::vector<TRect> Cells, Boxes;
  for (int32_t i = 1; i <= N; ++i) {
    if (!Labelled(M.View, i, M.Mode)) continue;
    std::string Label;
    M.View.ConstructElemSymb(i, Label);
    if (M.Mode == dmNumbers) Label = std::to_string(i);
    const int32_t W = S.TextWidth(Label), H = S.TextHeight(Label);
    const TPoint P = At[size_t(i)];
    const TRect Cell{P.X - W / 2, P.Y - H / 2, P.X - W / 2 + W, P.Y - H / 2 + H};
    Cells.push_back(Cell);
    const int32_t L = int32_t(Label.size());
    Boxes.push_back({P.X - C * L - 1, P.Y - C - 1, P.X + C * L + 2, P.Y + C + 2});
    TBitmap Hand(W, H);
    Hand.Canvas().Font().Assign(S.Font());
    Hand.Canvas().Brush().SetStyle(bsClear);
    Hand.Canvas().TextOut(0, 0, Label);
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x) {
        const TPoint Q{Cell.Left + x, Cell.Top + y};
        if (Hand.Pixels(x, y) != clWhite && M.Visible.Contains(Q) && Pic.Pixels(Q.X, Q.Y) != kMaroon)
          Fault("label " + Label + " of atom " + std::to_string(i) + ": no ink at (" + std::to_string(Q.X) + ", " +
                std::to_string(Q.Y) + ") where the text has some");
      }
  }
  auto InLabel = [&](TPoint Q) {
    for (size_t k = 0; k < Cells.size(); ++k)
      if (Cells[k].Contains(Q) || Boxes[k].Contains(Q)) return true;
    return false;
  };

  // Bonds: ink near the middle of each one that leaves its label boxes.
  std::vector<TSegment> Bonds;
  for (int32_t i = 1; i <= N; ++i)
    for (int32_t k = 1; k <= T.GetNBonds(i); ++k) {
      const int32_t j = T.GetConnTo(i, k), Type = T.GetTypConn(i, k);
      if (j <= i || Type < 1 || Type > 4) continue;
      const TPoint A = At[size_t(i)], B = At[size_t(j)];
      Bonds.push_back({double(A.X), double(A.Y), double(B.X), double(B.Y)});
      const TSegment& Seg = Bonds.back();
      // The middle half of the bond; a dashed one may have a gap in its centre.
      bool Inked = false, Seen = false;
      for (double t = 0.25; t <= 0.75 && !Inked; t += 0.05) {
        const TPoint Mid{int32_t(std::lround(A.X + t * (B.X - A.X))), int32_t(std::lround(A.Y + t * (B.Y - A.Y)))};
        if (InLabel(Mid) || !M.Visible.Contains(Mid) || (Type != 4 && std::abs(t - 0.5) > 0.01)) continue;
        Seen = true;
        for (int32_t dy = -2; dy <= 2 && !Inked; ++dy)
          for (int32_t dx = -2; dx <= 2 && !Inked; ++dx)
            Inked = Seg.Distance(Mid.X + dx, Mid.Y + dy) <= 3.5 && Pic.Pixels(Mid.X + dx, Mid.Y + dy) == kMaroon;
      }
      if (Seen && !Inked)
        Fault("bond " + std::to_string(i) + "-" + std::to_string(j) + ": no ink between (" + std::to_string(A.X) + ", " +
              std::to_string(A.Y) + ") and (" + std::to_string(B.X) + ", " + std::to_string(B.Y) + ")");
    }

  // Everything else is background.
  for (int32_t y = M.Visible.Top; y < M.Visible.Bottom; ++y)
    for (int32_t x = M.Visible.Left; x < M.Visible.Right; ++x) {
      const TColor Px = Pic.Pixels(x, y);
      if (Px == M.Background) continue;
      std::ostringstream Where;
      Where << "(" << x << ", " << y << ")";
      if (Px != kMaroon) {
        Where << " has colour " << std::hex << Px;
        Fault("foreign colour at " + Where.str());
      } else if (!InLabel({x, y}) && std::none_of(Bonds.begin(), Bonds.end(), [&](const TSegment& Seg) {
                   return Seg.Distance(x, y) <= 3.5;
                 })) {
        Fault("ink away from every bond and label at " + Where.str());
      }
    }
  return Faults;
}

void ExpectShows(const std::vector<std::string>& Faults, const std::string& Name,
                 const std::function<bool(const std::string&)>& Save) {
  if (Faults.empty()) return;
  const std::string Path = ::testing::TempDir() + "vyl_picture_" + Name + ".png";
  std::string Text;
  for (const std::string& F : Faults) Text += "\n  " + F;
  ADD_FAILURE() << Name << Text << "\n  picture: " << (Save(Path) ? Path : "not saved");
}

// Thumbnails the way the drawing job makes them, reusing one bitmap: each
// display mode, boxes turned by half a turn, bond lengths capped or not.
TEST(PicturesOfMolecules, ThumbnailsShowEveryBondAndTheirLabelsOnly) {
  const std::vector<std::unique_ptr<TCTab>> Tabs = ReadRecords();
  ASSERT_EQ(Tabs.size(), 23u);
  cgtest::TOpenView View(nullptr);
  View.SetSuppressPaint(true);
  TBitmap Bitmap(300, 200);
  TCanvas& Canvas = Bitmap.Canvas();
  const TCGDispMode Modes[] = {dmHeteroOnly, dmAllAtoms, dmNumbers, dmSkeleton};
  const TRect Box{8, 8, 292, 192};
  for (size_t k = 0; k < Tabs.size(); ++k) {
    const std::string Name = "thumbnail_" + std::to_string(k);
    SCOPED_TRACE(Name);
    View.Structure.CopyFrom(*Tabs[k]);
    Canvas.Brush().SetColor(clWhite);
    Canvas.Brush().SetStyle(bsSolid);
    Canvas.FillRect({0, 0, 300, 200});
    const bool Turned = k % 7 == 3, Capped = k % 3 != 0;
    const TCGDispMode Mode = Modes[k % 4];
    if (Turned)
      View.ShowMoleculeInABox(Canvas, Mode, Box.Right, Box.Bottom, Box.Left, Box.Top, Capped ? 30 : 0);
    else
      View.ShowMoleculeInABox(Canvas, Mode, Box.Left, Box.Top, Box.Right, Box.Bottom, Capped ? 30 : 0);
    ExpectShows(ProbeMolecule(Canvas, {View, Mode, Canvas.Font(), {0, 0}, {0, 0, 300, 200}, clWhite}),
                Name, [&](const std::string& P) { return Bitmap.SaveToPNG(P); });

    EXPECT_EQ(Canvas.Font().Name(), "Courier New");
    if (Turned) {
      EXPECT_EQ(Canvas.Font().Size(), 8) << "a turned box writes its labels at size 8";
      EXPECT_LT(View.TransForm().Scale, 0);
    }
    // Labels stay inside the box (the outer lines of a multiple bond at an
    // unlabelled edge atom may lie 3 pixels out); uncapped, the molecule
    // reaches two opposite sides, within the blank part of a label's cell.
    const TRect Ink = vyl_test::InkBounds(Canvas, {0, 0, 300, 200}, clWhite);
    const auto Near = [](int32_t A, int32_t B) { return std::abs(A - B) <= 5; };
    if (!Turned) {
      EXPECT_EQ(IntersectRect(Ink, {Box.Left - 3, Box.Top - 3, Box.Right + 3, Box.Bottom + 3}), Ink)
          << "ink from " << Ink.Left << ", " << Ink.Top << " to " << Ink.Right << ", " << Ink.Bottom;
    }
    if (!Capped) {
      EXPECT_TRUE((Near(Ink.Left, Box.Left) && Near(Ink.Right, Box.Right)) ||
                  (Near(Ink.Top, Box.Top) && Near(Ink.Bottom, Box.Bottom)))
          << "ink from " << Ink.Left << ", " << Ink.Top << " to " << Ink.Right << ", " << Ink.Bottom;
    }
  }
}

// Pictures the way the vylchem tool makes them for people, from thumbnail to
// poster size, with bond lengths capped or not, on the molecules' own and on
// computed 2-D coordinates: no label reaches into a band along the edges,
// and every bond and label shows where the transform puts it.
TEST(PicturesOfMolecules, PicturesForPeopleKeepEveryLabelInside) {
  std::vector<std::unique_ptr<TCTab>> Tabs;
  for (const char* Path : {VYL_TEST_DATA "/draw_varied.sdf", VYL_SOURCE_DIR "/examples/data/samples.sdf"}) {
    TRecordReader Reader;
    ASSERT_TRUE(Reader.Open(Path));
    TRecord Rec;
    while (Reader.Next(Rec)) {
      ASSERT_TRUE(Rec.Ok) << Reader.Describe(Rec);
      Tabs.push_back(std::make_unique<TCTab>());
      Tabs.back()->CopyFrom(Rec.Table);
    }
  }
  ASSERT_EQ(Tabs.size(), 26u);
  const struct {
    int32_t W, H, MaxBond;
  } Sizes[] = {{90, 70, 0}, {300, 200, 30}, {600, 450, 0}, {1000, 300, 0}, {250, 600, 60}};
  const TCGDispMode Modes[] = {dmHeteroOnly, dmAllAtoms, dmNumbers, dmSkeleton};
  cgtest::TOpenView View(nullptr);
  View.SetSuppressPaint(true);
  UsePictureSettings(View, false);
  View.SetColorBakG(clWhite);
  for (size_t k = 0; k < Tabs.size(); ++k) {
    View.Structure.CopyFrom(*Tabs[k]);
    UsePictureCoords(View.Structure, k % 2 == 1);
    View.SetDispMode(Modes[k % 4]);
    for (size_t z = 0; z < std::size(Sizes); ++z) {
      const auto [W, H, MaxBond] = Sizes[z];
      const std::string Name = "people_" + std::to_string(k) + "_" + std::to_string(W) + "x" + std::to_string(H);
      SCOPED_TRACE(Name);
      View.SetBounds(0, 0, W, H);
      View.SetMaxbondleng(MaxBond);
      TBitmap Pic(W, H);
      View.PaintTo(Pic.Canvas());
      const auto Save = [&](const std::string& P) { return Pic.SaveToPNG(P); };
      if (vyl_test::CountPixels(Pic.Canvas(), {4, 4, W - 4, H - 4}, clWhite, true) !=
          vyl_test::CountPixels(Pic.Canvas(), {0, 0, W, H}, clWhite, true))
        ExpectShows({"ink within 4 pixels of the edge"}, Name, Save);
      // Probing every pixel of every size takes long; each molecule is probed at one size.
      if (z == k % std::size(Sizes))
        ExpectShows(ProbeMolecule(Pic.Canvas(), {View, Modes[k % 4], Pic.Canvas().Font(), {0, 0}, {0, 0, W, H}, clWhite}),
                    Name, Save);
    }
  }
}

// Views painted by their host: A reaches out of the form on the left, B out
// of it on the right and bottom and lies over A's lower right corner.
TEST(PicturesOfMolecules, HostedViewsShowTheirFramesAndMoleculesClippedByTheHost) {
  const std::vector<std::unique_ptr<TCTab>> Tabs = ReadRecords();
  ASSERT_EQ(Tabs.size(), 23u);
  TForm Form;
  Form.SetClientSize(420, 260);
  Form.SetColor(clWhite);
  auto* A = new cgtest::TOpenView(&Form);
  A->SetParent(&Form);
  A->SetBounds(-40, 30, 300, 200);
  A->SetDispMode(dmAllAtoms);
  auto* B = new cgtest::TOpenView(&Form);
  B->SetParent(&Form);
  B->SetBounds(250, 120, 300, 200);
  B->SetFrameStyle(fsLowered);
  const TCanvas& Pic = Form.Canvas();

  // The label font of a view's picture: its own, at the size of its fit.
  auto LabelFont = [](cgtest::TOpenView& V) {
    TBitmap Scratch(V.Width(), V.Height());
    V.PaintTo(Scratch.Canvas());
    return Scratch.Canvas().Font();
  };

  for (size_t k = 0; k < Tabs.size(); k += 5) {
    const std::string Name = "form_" + std::to_string(k);
    SCOPED_TRACE(Name);
    A->Structure.CopyFrom(*Tabs[k]);
    B->Structure.CopyFrom(*Tabs[(k + 2) % Tabs.size()]);
    Form.ProcessPaints();
    auto Save = [&](const std::string& P) { return Form.SaveToPNG(P); };

    // Inside the frames: A left of B, B wherever it is on the form.
    ExpectShows(ProbeMolecule(Pic, {*A, dmAllAtoms, LabelFont(*A), {-40, 30}, {0, 32, 250, 228}, kFace}),
                Name + "_A", Save);
    ExpectShows(ProbeMolecule(Pic, {*B, dmSkeleton, LabelFont(*B), {250, 120}, {252, 122, 420, 260}, kFace}),
                Name + "_B", Save);

    // The form around the views keeps its colour.
    for (const TRect& R : {TRect{0, 0, 420, 30}, TRect{260, 30, 420, 120}, TRect{0, 230, 250, 260}})
      EXPECT_EQ(vyl_test::CountPixels(Pic, R, clWhite, true), 0) << "beside the views " << R.Left << ", " << R.Top;
    // A raised frame cut off on the left: gray top row, black right column
    // and bottom row up to where B lies over them.
    EXPECT_EQ(vyl_test::CountPixels(Pic, {0, 30, 259, 31}, kGray, true), 0);
    EXPECT_EQ(vyl_test::CountPixels(Pic, {259, 31, 260, 120}, clBlack, true), 0);
    EXPECT_EQ(vyl_test::CountPixels(Pic, {0, 229, 250, 230}, clBlack, true), 0);
    EXPECT_EQ(vyl_test::CountPixels(Pic, {0, 32, 1, 228}, kGray) + vyl_test::CountPixels(Pic, {0, 32, 1, 228}, clWhite), 0)
        << "no frame on the cut side";
    // A lowered frame cut off on the right and bottom: gray outline, black
    // inner path, both where B's top left corner is.
    EXPECT_EQ(vyl_test::CountPixels(Pic, {250, 120, 420, 121}, kGray, true), 0);
    EXPECT_EQ(vyl_test::CountPixels(Pic, {250, 120, 251, 260}, kGray, true), 0);
    EXPECT_EQ(vyl_test::CountPixels(Pic, {251, 121, 420, 122}, clBlack, true), 0);
    EXPECT_EQ(vyl_test::CountPixels(Pic, {251, 121, 252, 260}, clBlack, true), 0);
  }
}

}  // namespace
