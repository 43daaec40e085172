// Atoms that came too close in a layout: parts of the molecule beyond a
// chain bond are turned about the bond's inner atom or mirrored across the
// bond, whichever lowers the clashes most, until none is left or no move
// helps; what remains is eased by a short spring relaxation.
#include "layout2d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vyl::layout {

namespace {

// Non-bonded atoms closer than this (in bond lengths) count as a clash.
constexpr double kMinDistance = 0.8;
constexpr int kMaxRounds = 12;
constexpr int kRelaxSteps = 300;

// The atoms on b's side of bond (a, b) when the bond is cut; false when
// that side reaches a again (the bond is in a ring).
bool SideOf(const TGraph& G, int a, int b, TFlags& Side) {
  Side.fill(false);
  std::array<int, MaxAtoms> Stack{};
  int Top = 0;
  Stack[Top++] = b;
  Side[b] = true;
  while (Top > 0) {
    const int v = Stack[--Top];
    for (int k = 0; k < G.Degree[v]; ++k) {
      const int w = G.Nbr[v][k];
      if (v == b && w == a) continue;
      if (w == a) return false;
      if (!Side[w]) {
        Side[w] = true;
        Stack[Top++] = w;
      }
    }
  }
  return true;
}


// Terms of the score: two atoms too close, two bonds crossing.
// Steeper than the square of the shortfall, so that one pair on top of
// each other never looks better than a few pairs a little too close.
double PairTerm(const TGraph& G, const TPositions& Pos, int i, int j) {
  const TVec d = Pos[i] - Pos[j];
  const double Sq = Dot(d, d);
  if (Sq >= kMinDistance * kMinDistance || G.Bonded(i, j)) return 0.0;
  const double Short = (kMinDistance - std::sqrt(Sq)) / kMinDistance;
  return Short * Short * (1.0 + 4.0 * Short * Short);
}

double CrossTerm(const TGraph& G, const TPositions& Pos, int b, int c) {
  const int i = G.Bond[b][0], j = G.Bond[b][1], k = G.Bond[c][0], l = G.Bond[c][1];
  if (k == i || k == j || l == i || l == j) return 0.0;
  const TVec p = Pos[i], q = Pos[j], r = Pos[k], s = Pos[l];
  if (std::max(r.x, s.x) < std::min(p.x, q.x) || std::min(r.x, s.x) > std::max(p.x, q.x) ||
      std::max(r.y, s.y) < std::min(p.y, q.y) || std::min(r.y, s.y) > std::max(p.y, q.y))
    return 0.0;
  // A pair of crossing bonds weighs as much as two atoms on one spot.
  return SegmentsCross(p, q, r, s) ? 5.0 : 0.0;
}

// The terms that change when the atoms of Moved move together: pairs of
// one moved and one other atom, and pairs of bonds not all of whose atoms
// are on the same side.
double ChangingTerms(const TGraph& G, const TFlags& Atoms, const TPositions& Pos, const TFlags& Moved) {
  double Score = 0.0;
  for (int i = 0; i < G.N; ++i) {
    if (!Moved[i]) continue;
    for (int j = 0; j < G.N; ++j)
      if (Atoms[j] && !Moved[j]) Score += PairTerm(G, Pos, i, j);
  }
  for (int b = 0; b < G.NBonds; ++b) {
    if (!Atoms[G.Bond[b][0]]) continue;
    const int mb = Moved[G.Bond[b][0]] + Moved[G.Bond[b][1]];
    for (int c = b + 1; c < G.NBonds; ++c) {
      if (!Atoms[G.Bond[c][0]]) continue;
      const int m = mb + Moved[G.Bond[c][0]] + Moved[G.Bond[c][1]];
      if (m > 0 && m < 4) Score += CrossTerm(G, Pos, b, c);
    }
  }
  return Score;
}

}  // namespace

double ClashScore(const TGraph& G, const TFlags& Atoms, const TPositions& Pos) {
  double Score = 0.0;
  for (int i = 0; i < G.N; ++i) {
    if (!Atoms[i]) continue;
    for (int j = i + 1; j < G.N; ++j)
      if (Atoms[j]) Score += PairTerm(G, Pos, i, j);
  }
  for (int b = 0; b < G.NBonds; ++b) {
    if (!Atoms[G.Bond[b][0]]) continue;
    for (int c = b + 1; c < G.NBonds; ++c)
      if (Atoms[G.Bond[c][0]]) Score += CrossTerm(G, Pos, b, c);
  }
  return Score;
}

void RelieveClashes(const TGraph& G, const TFlags& Movable, TPositions& Pos) {
  double Score = ClashScore(G, Movable, Pos);
  if (Score == 0.0) return;

  constexpr double kPi = std::numbers::pi;
  constexpr std::array<double, 6> Turns = {kPi / 3, -kPi / 3, 2 * kPi / 3, -2 * kPi / 3, kPi / 6, -kPi / 6};
  TPositions Trial{};
  TFlags Side{};
  for (int Round = 0; Round < kMaxRounds && Score > 1e-12; ++Round) {
    double Best = Score;
    TPositions BestPos = Pos;
    for (int b = 0; b < G.NBonds; ++b) {
      if (G.InRing[b] || !Movable[G.Bond[b][0]]) continue;
      for (int Dir = 0; Dir < 2; ++Dir) {
        const int a = G.Bond[b][Dir], c = G.Bond[b][1 - Dir];
        if (!SideOf(G, a, c, Side)) continue;
        int Count = 0;
        for (int i = 0; i < G.N; ++i) Count += Side[i];
        if (Count * 2 > G.N) continue;
        const double Before = ChangingTerms(G, Movable, Pos, Side);
        if (Before == 0.0) continue;
        // Mirror c's side across the bond, or turn it about a.
        const TVec Axis = Unit(Pos[c] - Pos[a]);
        Trial = Pos;
        for (int Move = 0; Move <= static_cast<int>(Turns.size()); ++Move) {
          for (int i = 0; i < G.N; ++i) {
            if (!Side[i]) continue;
            const TVec r = Pos[i] - Pos[a];
            if (Move == 0) {
              const TVec Along = Axis * Dot(r, Axis);
              Trial[i] = Pos[a] + Along * 2.0 - r;
            } else {
              Trial[i] = Pos[a] + Rotated(r, Turns[static_cast<size_t>(Move - 1)]);
            }
          }
          const double s = Score - Before + ChangingTerms(G, Movable, Trial, Side);
          if (s < Best - 1e-9) {
            Best = s;
            BestPos = Trial;
          }
        }
      }
    }
    if (Best >= Score) break;
    Pos = BestPos;
    Score = ClashScore(G, Movable, Pos);
  }
  if (Score <= 1e-12) return;
  // Springs: bonds pull towards length 1, close pairs push apart. Kept
  // only when they leave fewer clashes.
  const TPositions Before = Pos;
  const double ScoreBefore = Score;
  for (int Step = 0; Step < kRelaxSteps && Score > 0.0; ++Step) {
    std::array<TVec, MaxAtoms> Force{};
    for (int b = 0; b < G.NBonds; ++b) {
      const int i = G.Bond[b][0], j = G.Bond[b][1];
      const TVec d = Pos[j] - Pos[i];
      const double L = std::max(1e-6, Length(d));
      const TVec f = d * ((L - 1.0) / L * 0.5);
      Force[i] = Force[i] + f;
      Force[j] = Force[j] - f;
    }
    for (int i = 0; i < G.N; ++i) {
      if (!Movable[i]) continue;
      for (int j = i + 1; j < G.N; ++j) {
        if (!Movable[j]) continue;
        TVec d = Pos[j] - Pos[i];
        double L = Length(d);
        if (L >= 1.2 || G.Bonded(i, j)) continue;
        // Atoms on one spot part in a direction of their own.
        if (L < 1e-6) {
          d = Rotated(TVec{1e-3, 0.0}, 2.4 * (i + j));
          L = 1e-3;
        }
        const TVec f = d * ((1.2 - L) / L * 0.25);
        Force[i] = Force[i] - f;
        Force[j] = Force[j] + f;
      }
    }
    for (int i = 0; i < G.N; ++i)
      if (Movable[i]) Pos[i] = Pos[i] + Force[i];
    if (Step % 20 == 19) Score = ClashScore(G, Movable, Pos);
  }
  if (ClashScore(G, Movable, Pos) >= ScoreBefore) Pos = Before;
}

}  // namespace vyl::layout
