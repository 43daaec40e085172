// Layout optimisation: a random hill climb on the 2-D coordinates.
#include <Vyl_chemgrph.h>
#include <Vyl_random.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vyl {

namespace {

// Spacing of two neighbours of one atom at a 120 degree bond angle, per bond length.
constexpr double kAngleSpacing = 1.732;
// The displacement of the first attempt, per wanted bond length.
constexpr double kFirstStep = 1.09;

double Distance(const TCTab& T, int32_t a, int32_t b) {
  const double dx = double(T.GetCoords(a, 1)) - T.GetCoords(b, 1);
  const double dy = double(T.GetCoords(a, 2)) - T.GetCoords(b, 2);
  const double dz = double(T.GetCoords(a, 3)) - T.GetCoords(b, 3);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Higher is better: distance between atoms that are not bonded counts for
// the layout, bond lengths away from L and neighbour spacings away from
// the 120 degree spacing count against it.
double LayoutScore(const TCTab& T, double L) {
  const int32_t N = T.NAtoms();
  // Penalty of the neighbours of At (other than Other) for their spacing from Other.
  auto AnglePenalty = [&T, N, L](int32_t At, int32_t Other) {
    double P = 0;
    const int32_t NBonds = T.GetNBonds(At);
    for (int32_t k = 1; k <= NBonds; ++k) {
      const int32_t n = T.GetConnTo(At, k);
      if (n == Other || n < 1 || n > N) continue;
      const double e = Distance(T, Other, n) - kAngleSpacing * L;
      P += 0.5 * e * e;
    }
    return P;
  };
  double E = 0;
  for (int32_t i = 1; i <= N; ++i)
    for (int32_t j = i + 1; j <= N; ++j) {
      const double d = Distance(T, i, j);
      if (T.CheckConnect(i, j) == 0) {
        E += d;
        continue;
      }
      E -= 0.5 * (d - L) * (d - L);
      E -= AnglePenalty(i, j);
      E -= AnglePenalty(j, i);
    }
  return E;
}

}  // namespace

void TChemGraph::OptimizeMolShape(int32_t IdealDist) {
  const int32_t N = Structure.NAtoms();
  if (IdealDist < 0 || N == 0) return;
  const double L = IdealDist;
  const int32_t Span = static_cast<int32_t>(std::min<int64_t>(2 * int64_t{IdealDist}, INT32_MAX));
  const int32_t Attempts = 100 * N;

  TCTab Kept;
  Kept.CopyFrom(Structure);
  double Best = LayoutScore(Structure, L);
  // The atom first, then its x and y displacement, in this order.
  auto MoveRandomAtom = [&](double Step) {
    const int32_t a = Random(N) + 1;
    const double dx = double(Random(Span) - IdealDist) * Step;
    const double dy = double(Random(Span) - IdealDist) * Step;
    Structure.SetCoords(a, 1, static_cast<float>(Structure.GetCoords(a, 1) + dx));
    Structure.SetCoords(a, 2, static_cast<float>(Structure.GetCoords(a, 2) + dy));
  };
  for (int32_t s = 1; s <= Attempts; ++s) {
    // Shrinks steadily from kFirstStep to nearly 0 over the whole run.
    const double Step = kFirstStep * double(Attempts + 1 - s) / Attempts;
    MoveRandomAtom(Step);
    if (s % 2 == 0) MoveRandomAtom(Step);
    const double Score = LayoutScore(Structure, L);
    if (Best <= Score) {
      Best = Score;
      Kept.CopyFrom(Structure);
    } else {
      Structure.CopyFrom(Kept);  // also when the scores cannot be compared
    }
    if (FOnOptimizeStep && !FOnOptimizeStep(this, s, Attempts)) break;
  }
}

}  // namespace vyl
