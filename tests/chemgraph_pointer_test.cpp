// Pointer tracking: the event with world coordinates, and the ring and the
// chain next to a point.
#include <Vyl_chemgrph.h>
#include <Vyl_forms.h>
#include <Vyl_univconst.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "chemgraph_helpers.h"

using namespace vyl;
using namespace cgtest;
using ctabtest::Atom;

namespace {

// One recorded OnMoveOverStruct call: the sender, the nearest atom index (0 for none), its
// distance, the shift state and the pointer's position in world coordinates.
struct Move {
  TObject* Sender;
  int32_t Atom;
  double Dist;
  TShiftState Shift;
  double X, Y;
};

// The view sits at (10, 5) on the form, so pointer positions are relative.
struct ChemGraphPointer : ViewOnForm {
  // Both handlers append to Log, so a test can check that the plain mouse handler runs before the
  // structure notice. Form positions are the control-relative point plus the view's (10, 5).
  ChemGraphPointer() {
    View->SetLeft(10);
    View->SetTop(5);
    View->SetOnMouseMove([this](TObject*, TShiftState, int32_t, int32_t) { Log.push_back("mouse"); });
    View->SetOnMoveOverStruct([this](TObject* S, int32_t A, double D, TShiftState Sh, double X, double Y) {
      Log.push_back("struct");
      Moves.push_back({S, A, D, Sh, X, Y});
    });
  }
  // Handler names in call order; Moves holds the structure notices in the same order.
  std::vector<std::string> Log;
  std::vector<Move> Moves;
};

// Trace: world x 100 maps to 135 + 0.3 * 100 = 165, so control (165, 100) maps back to world (100,
// 0). That is atom 2's x and y, and its distance is then its z alone, 30.
TEST_F(ChemGraphPointer, EventGivesNearestAtomInWorldCoordinates) {
  // Painted with scale 0.3 and offsets (135, 100): atom 2 is at (165, 100).
  Load(*View, {Atom(6, 0, 0), Atom(6, 100, 0, 30)}, {{1, 2, 1}});
  Form.MouseMove(10 + 165, 5 + 100, {ssShift});
  ASSERT_EQ(Moves.size(), 1u);
  EXPECT_EQ(Log, (std::vector<std::string>{"mouse", "struct"}));
  const Move& M = Moves[0];
  EXPECT_EQ(M.Sender, View);
  EXPECT_EQ(M.Atom, 2);
  EXPECT_NEAR(M.Dist, 30, 1e-9) << "the atom's z counts, the pointer's is 0";
  EXPECT_TRUE(M.Shift.Contains(ssShift));
  EXPECT_NEAR(M.X, 100, 1e-9);
  EXPECT_NEAR(M.Y, 0, 1e-9);

  // Between the two, nearer to atom 1 once atom 2's z is counted.
  Form.MouseMove(10 + 150, 5 + 103);
  EXPECT_EQ(Moves.back().Atom, 1);
  EXPECT_NEAR(Moves.back().X, 50, 1e-9);
  EXPECT_NEAR(Moves.back().Y, 10, 1e-9);
  EXPECT_NEAR(Moves.back().Dist, std::hypot(50.0, 10.0), 1e-9);
}

// With no atoms the notice still fires, with atom 0 and distance uc_MaxDouble. The untouched
// transform (scale 1, offsets 0) makes world and control coordinates equal.
TEST_F(ChemGraphPointer, EventFiresWithoutAtoms) {
  Form.ProcessPaints();
  Form.MouseMove(10 + 40, 5 + 30);
  ASSERT_EQ(Moves.size(), 1u);
  EXPECT_EQ(Moves[0].Atom, 0);
  EXPECT_EQ(Moves[0].Dist, uc_MaxDouble);
  EXPECT_EQ(Moves[0].X, 40) << "the notice leaves the transform as it was";
  EXPECT_EQ(Moves[0].Y, 30);
  // After the handler is cleared, only the plain mouse handler logs.
  View->SetOnMoveOverStruct(nullptr);
  Form.MouseMove(10 + 41, 5 + 30);
  EXPECT_EQ(Log.back(), "mouse");
}

// Drawing into the box replaces the transform used for pointer lookups. Control (100, 50) with
// scale 1 and offsets (0, 50) gives world (100, 0), which is atom 2. The repaint from SetMolColor
// restores the 0.3 / (135, 100) transform, so the same point maps to x = (100 - 135) / 0.3 ≈
// -116.7.
TEST_F(ChemGraphPointer, BoxDrawingSetsTheTransformUntilTheNextPaint) {
  Load(*View, {Atom(6, 0, 0), Atom(6, 100, 0)}, {{1, 2, 1}});
  TBitmap Thumb(100, 100);
  View->ShowMoleculeInABox(Thumb.Canvas(), dmSkeleton, 0, 0, 100, 100, 0);  // scale 1, offsets (0, 50)
  Form.MouseMove(10 + 100, 5 + 50);
  EXPECT_EQ(Moves.back().Atom, 2);
  EXPECT_NEAR(Moves.back().X, 100, 1e-9);
  EXPECT_NEAR(Moves.back().Y, 0, 1e-9);
  View->SetMolColor(clBlue);  // paints: back to the control's transform
  Form.MouseMove(10 + 100, 5 + 50);
  EXPECT_NEAR(Moves.back().X, (100 - 135) / 0.3, 1e-9);
}

// With y downward, O at world y 100 is drawn at row 115, in the band starting at row 100. With
// YAxisUp it moves to row 85, in the band starting at row 70. In dmHeteroOnly only the O carries a
// label.
TEST_F(ChemGraphPointer, YAxisUpDrawsLargerYHigherAndThePointerFollows) {
  Load(*View, {Atom(8, 0, 100), Atom(6, 0, 0)}, {{1, 2, 1}});  // a 30-pixel bond centred at (150, 100)
  View->SetDispMode(dmHeteroOnly);
  // Ink of the O beside the bond's column, in 30 rows from Top.
  auto LabelInk = [&](int32_t Top) {
    // Column 150 is left out of both rectangles so that the bond's own pixels are not counted as
    // label ink.
    return vyl_test::CountPixels(Form.Canvas(), {10 + 135, 5 + Top, 10 + 150, 5 + Top + 30}, kMaroon) +
           vyl_test::CountPixels(Form.Canvas(), {10 + 151, 5 + Top, 10 + 165, 5 + Top + 30}, kMaroon);
  };
  EXPECT_GT(LabelInk(100), 10);
  EXPECT_EQ(LabelInk(70), 0);
  View->SetYAxisUp(true);
  EXPECT_EQ(LabelInk(100), 0);
  EXPECT_GT(LabelInk(70), 10);
  // With y up, row 85 maps back to atom 1 at world (0, 100).
  Form.MouseMove(10 + 150, 5 + 85);
  EXPECT_EQ(Moves.back().Atom, 1);
  EXPECT_NEAR(Moves.back().X, 0, 1e-9);
  EXPECT_NEAR(Moves.back().Y, 100, 1e-9);
}

// An empty box (right = left, bottom = top) leaves scale 0. A pointer lookup then reports atom 0
// and a NaN world x.
TEST_F(ChemGraphPointer, PictureOfScaleZeroReportsNoAtom) {
  Load(*View, {Atom(6, 0, 0), Atom(6, 100, 0)}, {{1, 2, 1}});
  TBitmap Thumb(10, 10);
  View->ShowMoleculeInABox(Thumb.Canvas(), dmSkeleton, 5, 5, 5, 5, 0);
  EXPECT_EQ(View->TransForm().Scale, 0.0);
  Form.MouseMove(10 + 5, 5 + 5);
  ASSERT_FALSE(Moves.empty());
  EXPECT_EQ(Moves.back().Atom, 0);
  EXPECT_TRUE(std::isnan(Moves.back().X));
}

// --- the chain next to a point ---

std::vector<int32_t> Chain(TChemGraph& V, float X, float Y) {
  // NrAtoms is preset to 99 so that a call which does not write the count fails the equality check
  // below.
  AtListType L;
  L.NrAtoms = 99;
  const int32_t N = V.FindChainNexttoCursor(X, Y, L);
  EXPECT_EQ(N, L.NrAtoms);
  // AtList is 1-based; the count is clamped to 0..MaxAtoms before the entries are copied out.
  return std::vector<int32_t>(L.AtList.begin() + 1, L.AtList.begin() + 1 + std::clamp(N, 0, MaxAtoms));
}

// The chain is listed from its smaller-x end and stops at the branch atom 3. At (100, 2) atom 3 is
// nearest, but a branch atom is never the start. Atom 6 (distance 48) beats atoms 2 and 4 (about
// 50.04), so the chain is 3, 6.
TEST(ChemGraphChain, RunsFromLeftEndToRightEnd) {
  TChemGraph V(nullptr);
  // 1 - 2 - 3(- 6) - 4 - 5 along y = 0; 6 hangs below 3.
  ctabtest::Build(V.Structure,
                  {Atom(6, 0, 0), Atom(6, 50, 0), Atom(6, 100, 0), Atom(6, 150, 0), Atom(6, 200, 0), Atom(6, 100, 50)},
                  {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {3, 6, 1}});
  struct Case {
    const char* Name;
    float X, Y;
    std::vector<int32_t> Expected;
  } Cases[] = {
      {"from a right end to the branch", 210, 0, {3, 4, 5}},
      {"from a left end, reversed", -10, 0, {1, 2, 3}},
      {"from the middle", 50, 10, {1, 2, 3}},
      {"the branch atom is never a start", 100, 2, {3, 6}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    EXPECT_EQ(Chain(V, K.X, K.Y), K.Expected);
  }
}

// Atom numbers run against x here; the list still starts at the smaller-x atom 3 although atom 1
// is nearest to the pointer.
TEST(ChemGraphChain, ThreeAtomsWithTheLeftEndFarthest) {
  TChemGraph V(nullptr);
  ctabtest::Build(V.Structure, {Atom(6, 100, 0), Atom(6, 50, 0), Atom(6, 0, 0)}, {{1, 2, 1}, {2, 3, 1}});
  EXPECT_EQ(Chain(V, 110, 0), (std::vector<int32_t>{3, 2, 1}));
}

TEST(ChemGraphChain, LoneAtomsAndNoStart) {
  TChemGraph V(nullptr);
  // An empty table gives a count of 1 with entry 0, not an empty list.
  EXPECT_EQ(Chain(V, 0, 0), (std::vector<int32_t>{0})) << "empty";
  ctabtest::Build(V.Structure, {Atom(6, 0, 0), Atom(6, 100, 0)});
  EXPECT_EQ(Chain(V, 90, 0), (std::vector<int32_t>{2})) << "an atom without bonds";

  // Every atom with three bonds: no start atom.
  TChemGraph K(nullptr);
  // K4: each atom has three bonds, so no atom can start a chain and the result is again the single
  // entry 0.
  ctabtest::Build(K.Structure, {Atom(6, 0, 0), Atom(6, 10, 0), Atom(6, 0, 10), Atom(6, 10, 10)},
                  {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {2, 3, 1}, {2, 4, 1}, {3, 4, 1}});
  EXPECT_EQ(Chain(K, 0, 0), (std::vector<int32_t>{0}));
}

// The walk goes round the ring and ends back at atom 1. That gives 6 entries for 5 distinct atoms.
TEST(ChemGraphChain, RingClosedByOneBranchAtomStartsAndEndsThere) {
  TChemGraph V(nullptr);
  // Five-ring 1..5, atom 1 also bonded to 6.
  ctabtest::Build(V.Structure,
                  {Atom(6, 100, 0), Atom(6, 150, 40), Atom(6, 130, 100), Atom(6, 70, 100), Atom(6, 50, 40),
                   Atom(6, 100, -60)},
                  {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 1, 1}, {1, 6, 1}});
  const std::vector<int32_t> L = Chain(V, 130, 110);
  ASSERT_EQ(L.size(), 6u);
  EXPECT_EQ(L.front(), 1);
  EXPECT_EQ(L.back(), 1);
  EXPECT_EQ(std::set<int32_t>(L.begin(), L.end()), (std::set<int32_t>{1, 2, 3, 4, 5}));
}

TEST(ChemGraphChain, RingWithNothingAttachedIsListedOnceRound) {
  // Atoms sit on a circle of radius 500 around (1000, 1000); atom 1 is at angle 0, that is (1500,
  // 1000). Each i is bonded to i % Size + 1, which closes the ring.
  for (int Size : {3, 6, 63}) {
    SCOPED_TRACE(Size);
    TChemGraph V(nullptr);
    for (int i = 0; i < Size; ++i) {
      const double A = 2 * 3.14159265358979 * i / Size;
      EXPECT_TRUE(V.Structure.AddAtom(Atom(6, float(1000 + 500 * std::cos(A)), float(1000 + 500 * std::sin(A)))));
    }
    for (int i = 1; i <= Size; ++i) EXPECT_TRUE(V.Structure.MakeConnection(i, i % Size + 1, 1));
    const std::vector<int32_t> L = Chain(V, 1500, 1010);  // next to atom 1
    ASSERT_EQ(L.size(), size_t(Size));
    EXPECT_TRUE(L.front() == 1 || L.back() == 1);
    EXPECT_EQ(std::set<int32_t>(L.begin(), L.end()).size(), size_t(Size));
    // Every neighbouring pair in the list must be bonded, so the list is a real walk round the
    // ring.
    for (size_t k = 1; k < L.size(); ++k) EXPECT_NE(V.Structure.CheckConnect(L[k - 1], L[k]), 0) << k;
  }
}

// EnterConn writes one side of a bond only, so atom 2 never lists atom 1. The walk 1, 2, 3, 4, 2,
// ... has no way back and is cut off at MaxAtoms entries.
TEST(ChemGraphChain, WalkIntoALoopThatMissesTheStartStopsAtTheListSize) {
  // One-sided lists: 1 -> 2, and 2, 3, 4 list each other as a cycle that
  // never leads back to 1.
  TChemGraph V(nullptr);
  ctabtest::Build(V.Structure, {Atom(6, 0, 0), Atom(6, 10, 0), Atom(6, 20, 0), Atom(6, 30, 0)});
  V.Structure.EnterConn(1, 2, 1);
  for (auto [a, b, c] : {std::tuple{2, 3, 4}, std::tuple{3, 4, 2}, std::tuple{4, 2, 3}}) {
    V.Structure.EnterConn(a, b, 1);
    V.Structure.EnterConn(a, c, 1);
  }
  const std::vector<int32_t> L = Chain(V, 0, 0);
  EXPECT_EQ(L.size(), size_t(MaxAtoms));
  EXPECT_TRUE(L.front() == 1 || L.back() == 1);
}

// --- the ring next to a point ---

struct Ring {
  // The ring's atoms as a set, taken from the 1-based AtList over RingSize entries, so that order
  // and start do not matter.
  static std::set<int> Atoms(const RingType& R) {
    return std::set<int>(R.AtList.begin() + 1, R.AtList.begin() + 1 + R.RingSize);
  }
};

// Atoms 7 to 9 lie on x > 100, so the five-ring grows to the right of the shared bond 1-2, which
// runs along x = 100.
TEST(ChemGraphRing, NearestSmallestRing) {
  TChemGraph V(nullptr);
  // A six-ring 1..6 fused at 1-2 to a five-ring 1, 2, 7, 8, 9, x growing to the right.
  ctabtest::Build(V.Structure,
                  {Atom(6, 100, 0), Atom(6, 100, 100), Atom(6, 13, 150), Atom(6, -74, 100), Atom(6, -74, 0),
                   Atom(6, 13, -50), Atom(6, 195, 131), Atom(6, 254, 50), Atom(6, 195, -31)},
                  {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}, {6, 1, 1},
                   {2, 7, 1}, {7, 8, 1}, {8, 9, 1}, {9, 1, 1}});
  const std::set<int> Six{1, 2, 3, 4, 5, 6}, Five{1, 2, 7, 8, 9};
  struct Case {
    const char* Name;
    float X, Y;
    std::set<int> Expected;
  } Cases[] = {
      {"over the six-ring", 0, 50, Six},
      {"over the five-ring", 180, 50, Five},
      // Atom 1 lies in one smallest ring, the five-ring, which wins
      // although the pointer is over the six-ring.
      {"at a shared atom, six-ring side", 90, 5, Five},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    RingType R;
    // Lookup is by world coordinates; no transform is involved.
    V.FindRingNextToCursor(K.X, K.Y, R);
    EXPECT_EQ(Ring::Atoms(R), K.Expected);
  }
}

// Both rings are six-rings sharing bond 1-2 on x = 1000. A pointer just right of it (x 1010) picks
// the right ring; one just left of it (x 990) picks the left ring.
TEST(ChemGraphRing, SharedAtomOfTwoEqualRingsTakesTheRingUnderThePointer) {
  TChemGraph V(nullptr);
  // Two six-rings sharing the bond 1-2 (x = 0); the left one 1..6, the right one 1, 2, 7..10.
  ctabtest::Build(V.Structure,
                  {Atom(6, 1000, 1000), Atom(6, 1000, 1100), Atom(6, 913, 1150), Atom(6, 826, 1100),
                   Atom(6, 826, 1000), Atom(6, 913, 950), Atom(6, 1087, 1150), Atom(6, 1174, 1100),
                   Atom(6, 1174, 1000), Atom(6, 1087, 950)},
                  {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}, {6, 1, 1},
                   {2, 7, 1}, {7, 8, 1}, {8, 9, 1}, {9, 10, 1}, {10, 1, 1}});
  for (auto [X, Expected] : {std::pair{1010.0f, std::set<int>{1, 2, 7, 8, 9, 10}},
                             std::pair{990.0f, std::set<int>{1, 2, 3, 4, 5, 6}}}) {
    SCOPED_TRACE(X);
    RingType R;
    V.FindRingNextToCursor(X, 1000, R);
    EXPECT_EQ(Ring::Atoms(R), Expected);
  }
}

// RingSize is preset to 9 so each case proves that the call resets it to 0. The "far away"
// triangle lies about 70000 units from (0, 0) and is not found.
TEST(ChemGraphRing, NoRing) {
  struct Case {
    const char* Name;
    std::vector<CTElem> Atoms;
    std::vector<ctabtest::Bond> Bonds;
  } Cases[] = {{"empty", {}, {}},
               {"chain", {Atom(6, 0, 0), Atom(6, 10, 0), Atom(6, 20, 0)}, {{1, 2, 1}, {2, 3, 1}}},
               {"far away", {Atom(6, 50000, 50000), Atom(6, 50010, 50000), Atom(6, 50000, 50010)},
                {{1, 2, 1}, {2, 3, 1}, {3, 1, 1}}}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TChemGraph V(nullptr);
    for (const CTElem& A : K.Atoms) EXPECT_TRUE(V.Structure.AddAtom(A));
    for (const auto& B : K.Bonds) EXPECT_TRUE(V.Structure.MakeConnection(B.a, B.b, static_cast<uint8_t>(B.type)));
    RingType R;
    R.RingSize = 9;
    V.FindRingNextToCursor(0, 0, R);
    EXPECT_EQ(R.RingSize, 0);
  }
}

// C(11, 3) = 165 triangles. The smallest ring found is a triangle that includes atom 1, which is
// at (0, 0) under the pointer.
TEST(ChemGraphRing, CandidateListKeepsAtMostItsCapacity) {
  // Eleven atoms, each bonded to all ten others: 165 triangles, of which
  // more than 100 run through the six atoms next to the point.
  TChemGraph V(nullptr);
  // The atoms sit on a grid of four columns spaced 100 apart: i % 4 gives the column and i / 4 the
  // row.
  for (int i = 0; i < 11; ++i) EXPECT_TRUE(V.Structure.AddAtom(Atom(6, float(100 * (i % 4)), float(100 * (i / 4)))));
  for (int i = 1; i <= 11; ++i)
    for (int j = i + 1; j <= 11; ++j) EXPECT_TRUE(V.Structure.MakeConnection(i, j, 1));
  RingType R;
  V.FindRingNextToCursor(0, 0, R);
  EXPECT_EQ(R.RingSize, 3);
  EXPECT_EQ(Ring::Atoms(R).count(1), 1u);
}

}  // namespace
