// Layout optimisation: a seeded hill climb on the 2-D coordinates.
#include <Vyl_chemgrph.h>
#include <Vyl_forms.h>
#include <Vyl_random.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chemgraph_helpers.h"

using namespace vyl;
using namespace cgtest;
using ctabtest::Atom;

namespace {

std::vector<float> Coords(const TCTab& T) {
  std::vector<float> C;
  for (int i = 1; i <= T.NAtoms(); ++i)
    for (int d = 1; d <= 3; ++d) C.push_back(T.GetCoords(i, d));
  return C;
}

// Root mean square difference of the bond lengths from L.
double BondLengthError(const TCTab& T, double L) {
  double Sum = 0;
  int N = 0;
  for (int i = 1; i <= T.NAtoms(); ++i)
    for (int k = 1; k <= T.GetNBonds(i); ++k) {
      const int j = T.GetConnTo(i, k);
      const double d = std::hypot(T.GetCoords(i, 1) - T.GetCoords(j, 1), T.GetCoords(i, 2) - T.GetCoords(j, 2));
      Sum += (d - L) * (d - L);
      ++N;
    }
  return std::sqrt(Sum / N);
}

// A cyclohexane with a methyl group, squashed into a bad layout.
void BadLayout(TCTab& T) {
  ctabtest::Build(T,
                  {Atom(6, 500, 500), Atom(6, 520, 505), Atom(6, 700, 480), Atom(6, 510, 700), Atom(6, 400, 510),
                   Atom(6, 505, 490), Atom(6, 300, 300)},
                  {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}, {6, 1, 1}, {1, 7, 1}});
}

TEST(ChemGraphLayout, SeededRunLowersTheBondLengthErrorAndRepeats) {
  TChemGraph V(nullptr);
  V.SetSuppressPaint(true);
  BadLayout(V.Structure);
  V.SetAtColor(3, clBlue);
  V.Structure.SetStrucName("methylcyclohexane");
  const double Before = BondLengthError(V.Structure, 100);

  SetRandSeed(1234);
  V.OptimizeMolShape(100);
  const std::vector<float> First = Coords(V.Structure);
  EXPECT_LT(BondLengthError(V.Structure, 100), Before / 4);
  EXPECT_EQ(V.GetAtColor(3), clBlue);
  EXPECT_EQ(V.Structure.StrucName(), "methylcyclohexane");
  EXPECT_EQ(V.Structure.CheckConnect(1, 7), 1);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(V.Structure.GetCoords(i, 3), 0.0f) << "z keeps its value";

  TChemGraph W(nullptr);
  W.SetSuppressPaint(true);
  BadLayout(W.Structure);
  SetRandSeed(1234);
  W.OptimizeMolShape(100);
  EXPECT_EQ(Coords(W.Structure), First) << "same seed, same run";
}

TEST(ChemGraphLayout, EdgeCases) {
  // No atoms: nothing happens, not even a draw.
  TChemGraph Empty(nullptr);
  SetRandSeed(7);
  Empty.OptimizeMolShape(100);
  EXPECT_EQ(RandSeed(), 7u);

  // Wanted length 0: displacements are all 0; a negative one changes nothing.
  for (int L : {0, -50}) {
    SCOPED_TRACE(L);
    TChemGraph V(nullptr);
    BadLayout(V.Structure);
    const std::vector<float> C = Coords(V.Structure);
    V.OptimizeMolShape(L);
    EXPECT_EQ(Coords(V.Structure), C);
  }

  // Atoms without bonds drift apart.
  TChemGraph Loose(nullptr);
  ctabtest::Build(Loose.Structure, {Atom(6, 100, 100), Atom(6, 110, 100), Atom(6, 100, 110)});
  auto Spread = [](const TCTab& T) {
    double S = 0;
    for (int i = 1; i <= 3; ++i)
      for (int j = i + 1; j <= 3; ++j)
        S += std::hypot(T.GetCoords(i, 1) - T.GetCoords(j, 1), T.GetCoords(i, 2) - T.GetCoords(j, 2));
    return S;
  };
  const double Before = Spread(Loose.Structure);
  Loose.OptimizeMolShape(50);
  EXPECT_GT(Spread(Loose.Structure), Before + 100);

  // A huge wanted length stays within the generator's range.
  TChemGraph Huge(nullptr);
  ctabtest::Build(Huge.Structure, {Atom(6, 0, 0), Atom(6, 1, 0)}, {{1, 2, 1}});
  Huge.OptimizeMolShape(INT32_MAX);
  EXPECT_TRUE(std::isfinite(Huge.Structure.GetCoords(1, 1)));
}

TEST(ChemGraphLayout, StepEventFollowsEveryAttemptAndCanEndTheRun) {
  TChemGraph V(nullptr);
  V.SetSuppressPaint(true);
  BadLayout(V.Structure);
  std::vector<int> Seen;
  std::vector<float> AtStop;
  V.SetOnOptimizeStep([&](TObject* Sender, int32_t Attempt, int32_t Attempts) {
    EXPECT_EQ(Sender, &V);
    EXPECT_EQ(Attempts, 700);
    Seen.push_back(Attempt);
    AtStop = Coords(V.Structure);
    return Attempt < 40;
  });
  SetRandSeed(99);
  V.OptimizeMolShape(100);
  ASSERT_EQ(Seen.size(), 40u);
  EXPECT_EQ(Seen.front(), 1);
  EXPECT_EQ(Seen.back(), 40);
  EXPECT_EQ(Coords(V.Structure), AtStop) << "the run ends with the layout the event saw";

  // The same seed without stopping runs all attempts the same way at first.
  TChemGraph W(nullptr);
  W.SetSuppressPaint(true);
  BadLayout(W.Structure);
  int Calls = 0;
  std::vector<float> At40;
  W.SetOnOptimizeStep([&](TObject*, int32_t Attempt, int32_t) {
    ++Calls;
    if (Attempt == 40) At40 = Coords(W.Structure);
    return true;
  });
  SetRandSeed(99);
  W.OptimizeMolShape(100);
  EXPECT_EQ(Calls, 700);
  EXPECT_EQ(At40, AtStop);
}

TEST(ChemGraphLayout, EveryMoveRepaintsUnlessSuppressed) {
  // One atom: the score is always 0, so all 100 moves are kept and the atom
  // wanders. Odd attempts set x and y once, even ones twice: 300 repaints.
  TOpenView V(nullptr);
  EXPECT_TRUE(V.Structure.AddAtom(Atom(6, 500, 500)));
  V.OptimizeMolShape(40);
  EXPECT_EQ(V.PaintCalls, 300);
  EXPECT_NE(Coords(V.Structure), (std::vector<float>{500, 500, 0}));

  // Two bonded atoms: a rejected move is undone by a copy, which repaints too.
  TOpenView W(nullptr);
  ctabtest::Build(W.Structure, {Atom(6, 500, 500), Atom(6, 540, 500)}, {{1, 2, 1}});
  W.OptimizeMolShape(40);
  EXPECT_GT(W.PaintCalls, 600);

  // Suppressed: the host's pixels stay as they were.
  TForm F;
  auto* H = new TOpenView(&F);
  H->SetParent(&F);
  ctabtest::Build(H->Structure, {Atom(6, 500, 500), Atom(6, 540, 500)}, {{1, 2, 1}});
  H->SetSuppressPaint(true);
  F.Canvas().SetPixels(50, 50, clLime);
  H->OptimizeMolShape(40);
  EXPECT_EQ(F.Pixels(50, 50), clLime);
}

}  // namespace
