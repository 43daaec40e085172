// Bond drawing: where lines go, where they stop short of labels, and the
// lines of double, triple and aromatic bonds. The view draws unscaled here,
// so a world point is a pixel and the label font is the control's (size
// 10, so a label box is 6 pixels per character wide and 6 high each side).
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

struct ChemGraphBonds : ViewOnForm {
  ChemGraphBonds() {
    View->SetSuppressPaint(true);
    View->SetDrawAsIs(true);
    View->SetFrameStyle(fsNone);
  }
  // Labels in blue, so that every maroon pixel is a bond.
  void Show(std::initializer_list<CTElem> Atoms, std::initializer_list<ctabtest::Bond> Bonds,
            TCGDispMode Mode = dmSkeleton) {
    View->SetSuppressPaint(true);
    View->SetDispMode(Mode);
    View->Structure.Clear();
    ctabtest::Build(View->Structure, Atoms, Bonds);
    for (int i = 1; i <= View->Structure.NAtoms(); ++i) View->SetAtColor(i, clBlue);
    View->SetSuppressPaint(false);
  }
  bool Bond(int32_t X, int32_t Y) const { return Px(X, Y) == kMaroon; }
  // Maroon pixels of one row or column, as a string of '#' and '.'.
  std::string Row(int32_t Y, int32_t X1, int32_t X2) const {
    std::string S;
    for (int32_t X = X1; X < X2; ++X) S += Bond(X, Y) ? '#' : '.';
    return S;
  }
  std::string Column(int32_t X, int32_t Y1, int32_t Y2) const {
    std::string S;
    for (int32_t Y = Y1; Y < Y2; ++Y) S += Bond(X, Y) ? '#' : '.';
    return S;
  }
};

TEST_F(ChemGraphBonds, LineStopsShortOfLabelBoxes) {
  struct Case {
    const char* Name;
    CTElem A, B;
    TPoint First, Before;  // the first pixel of the line, and the one before it
    TPoint Last, After;    // the last pixel, and the end that is not drawn
  } Cases[] = {
      // "O-" is two characters: 12 pixels off the end of a horizontal bond.
      {"horizontal", Charged(Atom(8, 100, 100), -1), Atom(6, 200, 100), {112, 100}, {111, 100}, {199, 100}, {200, 100}},
      // "NH3+" at the lower end of a vertical bond: 6 pixels off, not moved sideways.
      {"vertical", Atom(6, 100, 50), Charged(Atom(7, 100, 150), 1), {100, 50}, {100, 49}, {100, 143}, {100, 144}},
      // Leaves the label box through its right side: (112, 106).
      {"flat", Charged(Atom(8, 100, 100), -1), Atom(6, 200, 150), {112, 106}, {110, 105}, {156, 128}, {200, 150}},
      // Leaves through its bottom side: (101, 106).
      {"steep", Charged(Atom(8, 100, 100), -1), Atom(6, 120, 200), {101, 106}, {101, 104}, {120, 199}, {120, 200}},
      // The same with the label at the far end: (188, 135) and (119, 194).
      {"flat, far end", Atom(6, 100, 100), Charged(Atom(8, 200, 140), -1), {100, 100}, {99, 100}, {187, 135}, {188, 135}},
      {"steep, far end", Atom(6, 100, 100), Charged(Atom(8, 120, 200), -1), {100, 100}, {100, 99}, {119, 193}, {119, 194}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    Show({K.A, K.B}, {{1, 2, 1}});
    EXPECT_TRUE(Bond(K.First.X, K.First.Y));
    EXPECT_FALSE(Bond(K.Before.X, K.Before.Y));
    EXPECT_TRUE(Bond(K.Last.X, K.Last.Y));
    EXPECT_FALSE(Bond(K.After.X, K.After.Y));
  }
  // The vertical one stays in its column.
  Show({Atom(6, 100, 50), Charged(Atom(7, 100, 150), 1)}, {{1, 2, 1}});
  EXPECT_EQ(CountPixels(Form.Canvas(), {0, 0, 300, 200}, kMaroon), 94);
  EXPECT_EQ(Column(100, 50, 144), std::string(94, '#'));
}

TEST_F(ChemGraphBonds, UnscaledDrawingRoundsHalvesToEven) {
  // (20.5, 30.5) is drawn at (20, 30), (12.4, 7.5) at (12, 8).
  Show({Atom(6, 20.5f, 30.5f), Atom(6, 120.5f, 30.5f), Atom(6, 12.4f, 7.5f), Atom(6, 62.4f, 7.5f)},
       {{1, 2, 1}, {3, 4, 1}});
  EXPECT_EQ(Row(30, 19, 121), "." + std::string(100, '#') + ".");
  EXPECT_EQ(Row(31, 19, 121), std::string(102, '.'));
  EXPECT_EQ(Row(8, 11, 63), "." + std::string(50, '#') + ".");
}

TEST_F(ChemGraphBonds, LabelBoxFollowsTheControlFontWhenUnscaled) {
  View->Font().SetSize(20);  // c = 11: "O-" ends 22 pixels off
  Show({Charged(Atom(8, 100, 100), -1), Atom(6, 200, 100)}, {{1, 2, 1}});
  EXPECT_FALSE(Bond(121, 100));
  EXPECT_TRUE(Bond(122, 100));
}

TEST_F(ChemGraphBonds, MultipleBondLines) {
  struct Case {
    const char* Name;
    CTElem A, B;
    int Type;
    bool Vertical;
    std::string Across;  // pixels across the middle of the bond, offsets -4 to +4
  } Cases[] = {
      {"double, horizontal", Atom(6, 100, 100), Atom(6, 200, 100), 2, false, "..#...#.."},
      {"double, vertical", Atom(6, 100, 50), Atom(6, 100, 150), 2, true, "..#...#.."},
      {"triple", Atom(6, 100, 100), Atom(6, 200, 100), 3, false, ".#..#..#."},
      {"single", Atom(6, 100, 100), Atom(6, 200, 100), 1, false, "....#...."},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    Show({K.A, K.B}, {{1, 2, K.Type}});
    EXPECT_EQ(K.Vertical ? Row(100, 96, 105) : Column(150, 96, 105), K.Across);
  }
  // Both lines of a double bond run the bond's full length.
  Show({Atom(6, 100, 100), Atom(6, 200, 100)}, {{1, 2, 2}});
  EXPECT_EQ(Row(98, 99, 201), "." + std::string(100, '#') + ".");
  EXPECT_EQ(Row(102, 99, 201), "." + std::string(100, '#') + ".");
}

TEST_F(ChemGraphBonds, AromaticBondIsDashedAndLeavesThePenSolid) {
  Show({Atom(6, 100, 100), Atom(6, 200, 100), Atom(6, 200, 180)}, {{1, 2, 4}, {2, 3, 1}});
  const std::string Dashes = Row(100, 100, 200);
  int Gaps = 0;
  for (size_t i = 1; i < Dashes.size(); ++i) Gaps += Dashes[i - 1] == '#' && Dashes[i] == '.';
  EXPECT_GE(Gaps, 3) << Dashes;
  EXPECT_EQ(Dashes[0], '#');
  EXPECT_EQ(Row(99, 100, 200) + Row(101, 100, 200), std::string(200, '.'));
  EXPECT_EQ(Column(200, 101, 180), std::string(79, '#')) << "the next bond is solid";
}

TEST_F(ChemGraphBonds, UnknownBondTypesDrawNothing) {
  for (int Type : {0, 5, 8, 255}) {
    SCOPED_TRACE(Type);
    Show({Atom(6, 100, 100), Atom(6, 200, 100)}, {});
    View->Structure.EnterConn(1, 2, Type);
    View->Structure.EnterConn(2, 1, Type);
    View->Structure.Changed();
    EXPECT_EQ(CountPixels(Form.Canvas(), {0, 0, 300, 200}, kMaroon), 0);
  }
}

TEST_F(ChemGraphBonds, EachBondIsDrawnFromItsLowerNumberedAtom) {
  // Listed only by atom 2: not drawn.
  Show({Atom(6, 100, 100), Atom(6, 200, 100)}, {});
  View->Structure.EnterConn(2, 1, 1);
  View->Structure.Changed();
  EXPECT_EQ(CountPixels(Form.Canvas(), {0, 0, 300, 200}, kMaroon), 0);
  // Without the once flag every listed bond is drawn.
  TBitmap B(300, 200);
  B.Canvas().Pen().SetColor(kMaroon);
  View->DrawConnections(2, false, dmSkeleton, 1, 0, 0, false, B.Canvas());
  EXPECT_EQ(CountPixels(B.Canvas(), {0, 0, 300, 200}, kMaroon), 100);

  // Listed only by atom 1, with its type: drawn once, as atom 1 lists it.
  Show({Atom(6, 100, 100), Atom(6, 200, 100)}, {});
  View->Structure.EnterConn(1, 2, 2);
  View->Structure.Changed();
  EXPECT_EQ(Column(150, 96, 105), "..#...#..");
}

TEST_F(ChemGraphBonds, BondToAMissingAtomIsSkipped) {
  Show({Atom(6, 100, 100), Atom(6, 200, 100)}, {{1, 2, 1}});
  View->Structure.EnterConn(1, 9, 1);  // names no atom
  View->Structure.Changed();
  EXPECT_EQ(CountPixels(Form.Canvas(), {0, 0, 300, 200}, kMaroon), 100);
}

TEST_F(ChemGraphBonds, SegmentOfOnePointIsNeitherShortenedNorVisible) {
  for (int Type : {1, 2, 3}) {
    SCOPED_TRACE(Type);
    Show({Atom(7, 100, 100), Atom(8, 100, 100)}, {{1, 2, Type}}, dmAllAtoms);
    EXPECT_EQ(CountPixels(Form.Canvas(), {0, 0, 300, 200}, kMaroon), 0);
    EXPECT_GT(CountPixels(Form.Canvas(), {80, 80, 120, 120}, clBlue), 0);
  }
}

TEST_F(ChemGraphBonds, SkeletonChargedAtomShortensAtHeteroNeighbours) {
  // Atom 1 is charged: its bonds are measured as in hetero mode, so the
  // bond stops short of the oxygen although the oxygen has no label.
  Show({Charged(Atom(6, 100, 100), 1), Atom(8, 200, 100), Atom(6, 100, 150), Atom(8, 200, 150)},
       {{1, 2, 1}, {3, 4, 1}});
  // "OH" is two characters; "C+" likewise.
  EXPECT_EQ(Row(100, 99, 201), std::string(13, '.') + std::string(76, '#') + std::string(13, '.'));
  EXPECT_EQ(Row(150, 99, 201), "." + std::string(100, '#') + ".") << "uncharged: no boxes";
  EXPECT_EQ(CountPixels(Form.Canvas(), {180, 80, 220, 120}, clBlue), 0) << "the oxygen has no label";
}

TEST_F(ChemGraphBonds, NumbersShortenByTheDigitsOfTheIndex) {
  std::vector<CTElem> Atoms;
  for (int i = 1; i <= 11; ++i) Atoms.push_back(Atom(6, 20.0f * i, 180));
  Atoms[0].Coords = {0, 100, 50, 0};
  Atoms[1].Coords = {0, 200, 50, 0};
  Atoms[9].Coords = {0, 100, 120, 0};
  Atoms[10].Coords = {0, 200, 120, 0};
  View->SetSuppressPaint(true);
  View->SetDispMode(dmNumbers);
  View->Structure.Clear();
  for (const CTElem& A : Atoms) EXPECT_TRUE(View->Structure.AddAtom(A));
  EXPECT_TRUE(View->Structure.MakeConnection(1, 2, 1));
  EXPECT_TRUE(View->Structure.MakeConnection(10, 11, 1));
  for (int i = 1; i <= 11; ++i) View->SetAtColor(i, clBlue);
  View->SetSuppressPaint(false);
  EXPECT_EQ(Row(50, 99, 201), std::string(7, '.') + std::string(88, '#') + std::string(7, '.'));
  EXPECT_EQ(Row(120, 99, 201), std::string(13, '.') + std::string(76, '#') + std::string(13, '.'));
}

TEST(ChemGraphClip, BondEndsHeldInsideAndLabelsNearTheEdgeLeftOut) {
  cgtest::TOpenView V(nullptr);
  V.SetClipBoundary(diLeft, 20);
  V.SetClipBoundary(diTop, 20);
  V.SetClipBoundary(diRight, 180);
  V.SetClipBoundary(diBottom, 180);
  ctabtest::Build(V.Structure, {Atom(6, 0, 100), Atom(6, 300, 100), Atom(6, 100, 0), Atom(6, 100, 300)},
                  {{1, 2, 1}, {3, 4, 1}});
  TBitmap B(300, 300);
  B.Canvas().Font().SetSize(10);
  V.DrawMolRaw(dmSkeleton, 1, 0, 0, true, B.Canvas());
  EXPECT_EQ(vyl_test::InkBounds(B.Canvas(), {0, 0, 300, 300}, clWhite), (TRect{24, 24, 176, 176}));
  EXPECT_EQ(CountPixels(B.Canvas(), {0, 0, 300, 300}, kMaroon), 2 * 152 - 1);

  // A label is drawn only when its centre is more than 40 pixels inside.
  struct Case {
    float X, Y;
    bool Drawn;
  } Cases[] = {{61, 100, true},  {60, 100, false}, {139, 100, true}, {140, 100, false},
               {100, 61, true},  {100, 60, false}, {100, 139, true}, {100, 140, false}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.X << ", " << K.Y);
    cgtest::TOpenView One(nullptr);
    One.SetClipBoundary(diLeft, 20);
    One.SetClipBoundary(diTop, 20);
    One.SetClipBoundary(diRight, 180);
    One.SetClipBoundary(diBottom, 180);
    EXPECT_TRUE(One.Structure.AddAtom(Atom(17, K.X, K.Y)));
    TBitmap L(200, 200);
    One.DrawMolRaw(dmAllAtoms, 1, 0, 0, true, L.Canvas());
    EXPECT_EQ(CountPixels(L.Canvas(), {0, 0, 200, 200}, clWhite, true) > 0, K.Drawn);
  }
}

}  // namespace
