// Ring systems laid flat: the smallest rings through every ring bond, placed
// one after the other, each ring's free atoms on an arc of equal chords
// between the atoms already placed. For a ring fused on one bond, or on a
// run of atoms that already has the ring's regular shape, the arc is the
// regular polygon itself; for a bridge it is the flattest arc that fits.
#include "layout2d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vyl::layout {

namespace {

constexpr int kMaxRings = 64;
constexpr double kPi = std::numbers::pi;

struct TRing {
  int Size = 0;
  std::array<uint8_t, MaxAtoms> Atom{};
  uint64_t Mask = 0;
};

// The shortest cycle through ring bond b of system Sys (breadth-first from
// one end to the other without using b).
bool ShortestCycle(const TGraph& G, int b, TRing& R) {
  const int Start = G.Bond[b][0], Goal = G.Bond[b][1];
  std::array<int, MaxAtoms> From{};
  std::fill(From.begin(), From.begin() + G.N, -1);
  std::array<int, MaxAtoms> Queue{};
  int Head = 0, Tail = 0;
  Queue[Tail++] = Start;
  From[Start] = Start;
  while (Head < Tail && From[Goal] < 0) {
    const int v = Queue[Head++];
    for (int k = 0; k < G.Degree[v]; ++k) {
      const int e = G.BondOf[v][k];
      const int w = G.Nbr[v][k];
      if (e == b || !G.InRing[e] || From[w] >= 0) continue;
      From[w] = v;
      Queue[Tail++] = w;
    }
  }
  if (From[Goal] < 0) return false;
  R.Size = 0;
  R.Mask = 0;
  for (int v = Goal;; v = From[v]) {
    R.Atom[static_cast<size_t>(R.Size++)] = static_cast<uint8_t>(v);
    R.Mask |= uint64_t{1} << v;
    if (v == Start) break;
  }
  return true;
}

struct TRingSet {
  int Count = 0;
  std::array<TRing, kMaxRings> Ring{};
};

// The shortest cycles through the ring bonds of system Sys, each once.
void FindRings(const TGraph& G, int Sys, TRingSet& Set) {
  Set.Count = 0;
  for (int b = 0; b < G.NBonds && Set.Count < kMaxRings; ++b) {
    if (!G.InRing[b] || G.System[G.Bond[b][0]] != Sys) continue;
    TRing R;
    if (!ShortestCycle(G, b, R)) continue;
    bool Known = false;
    for (int k = 0; k < Set.Count && !Known; ++k) Known = Set.Ring[k].Mask == R.Mask;
    if (!Known) Set.Ring[Set.Count++] = R;
  }
}

// Regular polygon radius of an n-ring with sides of 1.
double Circumradius(int n) { return 0.5 / std::sin(kPi / n); }

// Places Count atoms on an arc from a to b (exclusive) whose Count + 1
// chords have length 1 where the distance allows, bulging towards the
// freer side.
void PlaceArc(const TGraph& G, TPositions& Pos, const TFlags& Placed, TVec a, TVec b, int Count, TVec* Out) {
  const TVec Chord = b - a;
  const double d = Length(Chord);
  const int Chords = Count + 1;
  if (d >= Chords - 1e-9) {
    for (int i = 1; i <= Count; ++i) Out[i - 1] = a + Chord * (static_cast<double>(i) / Chords);
    return;
  }
  // d(phi) = sin(phi / 2) / sin(phi / (2 Chords)) falls from Chords to 0 as
  // the arc's angle phi grows from 0 to 2 pi.
  double Lo = 1e-9, Hi = 2 * kPi - 1e-9;
  for (int it = 0; it < 60; ++it) {
    const double Mid = 0.5 * (Lo + Hi);
    const double dm = std::sin(Mid / 2) / std::sin(Mid / (2 * Chords));
    (dm > d ? Lo : Hi) = Mid;
  }
  const double Phi = 0.5 * (Lo + Hi);
  const double r = 0.5 / std::sin(Phi / (2 * Chords));
  const TVec Half = a + Chord * 0.5;
  const TVec Normal = Unit(TVec{-Chord.y, Chord.x});
  // The freer side: compare the crowding at the two possible arc tops.
  const double Rise = r * (1 - std::cos(Phi / 2));
  const double Side = Crowding(G, Pos, Placed, Half + Normal * Rise) <=
                              Crowding(G, Pos, Placed, Half - Normal * Rise) ? 1.0 : -1.0;
  const TVec n = Normal * Side;
  const TVec Centre = Half - n * (r * std::cos(Phi / 2));
  const TVec Ra = a - Centre;
  const double Step = Phi / Chords;
  // Turn from a towards the side of n.
  const double Dir = Cross(Ra, n) >= 0 ? 1.0 : -1.0;
  for (int i = 1; i <= Count; ++i) Out[i - 1] = Centre + Rotated(Ra, Dir * Step * i);
}

void ArcLayout(const TGraph& G, const TRingSet& Set, TPositions& Pos, TFlags& Placed) {
  const auto& Rings = Set.Ring;
  const int NRings = Set.Count;
  if (NRings == 0) return;

  // Start with the ring that shares atoms with the most others: the middle
  // of a fused system.
  int First = 0, BestShared = -1;
  for (int k = 0; k < NRings; ++k) {
    int Shared = 0;
    for (int j = 0; j < NRings; ++j) Shared += j != k && (Rings[j].Mask & Rings[k].Mask) != 0;
    if (Shared > BestShared || (Shared == BestShared && Rings[k].Size > Rings[First].Size)) {
      First = k;
      BestShared = Shared;
    }
  }
  std::array<bool, kMaxRings> Done{};
  {
    const TRing& R = Rings[First];
    const double Radius = Circumradius(R.Size);
    for (int i = 0; i < R.Size; ++i) {
      const double Angle = kPi / 2 + 2 * kPi * i / R.Size;
      Pos[R.Atom[i]] = TVec{Radius * std::cos(Angle), Radius * std::sin(Angle)};
      Placed[R.Atom[i]] = true;
    }
    Done[First] = true;
  }

  for (;;) {
    // The ring with the most atoms placed already.
    int Next = -1, BestPlaced = 0;
    for (int k = 0; k < NRings; ++k) {
      if (Done[k]) continue;
      int n = 0;
      for (int i = 0; i < Rings[k].Size; ++i) n += Placed[Rings[k].Atom[i]];
      if (n > BestPlaced) {
        Next = k;
        BestPlaced = n;
      }
    }
    if (Next < 0) break;
    Done[Next] = true;
    const TRing& R = Rings[Next];
    if (BestPlaced == R.Size) continue;

    if (BestPlaced == 1) {
      // Spiro: a regular polygon through the shared atom, turned away from
      // the atom's placed neighbours.
      int s = 0;
      while (!Placed[R.Atom[s]]) ++s;
      const int a = R.Atom[s];
      TVec Away{};
      for (int k = 0; k < G.Degree[a]; ++k)
        if (Placed[G.Nbr[a][k]]) Away = Away - Unit(Pos[G.Nbr[a][k]] - Pos[a]);
      const double Radius = Circumradius(R.Size);
      const TVec Centre = Pos[a] + Unit(Away) * Radius;
      const TVec Ra = Pos[a] - Centre;
      for (int i = 1; i < R.Size; ++i) {
        const int v = R.Atom[(s + i) % R.Size];
        Pos[v] = Centre + Rotated(Ra, 2 * kPi * i / R.Size);
        Placed[v] = true;
      }
      continue;
    }

    // Every run of free atoms between two placed ones goes on an arc.
    for (int s = 0; s < R.Size; ++s) {
      const int a = R.Atom[s];
      const int Following = R.Atom[(s + 1) % R.Size];
      if (!Placed[a] || Placed[Following]) continue;
      int Count = 0;
      while (!Placed[R.Atom[(s + 1 + Count) % R.Size]]) ++Count;
      const int b = R.Atom[(s + 1 + Count) % R.Size];
      std::array<TVec, MaxAtoms> Arc{};
      PlaceArc(G, Pos, Placed, Pos[a], Pos[b], Count, Arc.data());
      for (int i = 0; i < Count; ++i) {
        const int v = R.Atom[(s + 1 + i) % R.Size];
        Pos[v] = Arc[i];
        Placed[v] = true;
      }
    }
  }
}

// The longest cycle of the system that a bounded search finds: for a
// bicyclic system the ring around both bridges.
bool LongestCycle(const TGraph& G, int Sys, TRing& Best) {
  constexpr int kMaxSteps = 20000;
  int Steps = 0;
  Best.Size = 0;
  std::array<uint8_t, MaxAtoms> Path{};
  std::array<int, MaxAtoms> Slot{};
  TFlags OnPath{};
  for (int Start = 0; Start < G.N && Steps < kMaxSteps; ++Start) {
    if (G.System[Start] != Sys) continue;
    int Depth = 0;
    Path[0] = static_cast<uint8_t>(Start);
    Slot[0] = 0;
    OnPath[Start] = true;
    while (Depth >= 0 && Steps < kMaxSteps) {
      ++Steps;
      const int v = Path[Depth];
      if (Slot[Depth] >= G.Degree[v]) {
        OnPath[v] = false;
        --Depth;
        continue;
      }
      const int k = Slot[Depth]++;
      const int w = G.Nbr[v][k];
      if (!G.InRing[G.BondOf[v][k]] || w < Start) continue;
      if (w == Start && Depth >= 2 && Depth + 1 > Best.Size) {
        Best.Size = Depth + 1;
        Best.Mask = 0;
        for (int i = 0; i <= Depth; ++i) {
          Best.Atom[i] = Path[i];
          Best.Mask |= uint64_t{1} << Path[i];
        }
      }
      if (OnPath[w]) continue;
      Path[++Depth] = static_cast<uint8_t>(w);
      Slot[Depth] = 0;
      OnPath[w] = true;
    }
    for (int i = 0; i <= Depth; ++i) OnPath[Path[i]] = false;
  }
  return Best.Size > 0;
}

// Tutte's layout: the outer ring a regular polygon, every other atom of the
// system at the mean of its neighbours; a planar system whose outer ring is
// a face of it comes out without crossing bonds. Scaled so that the mean
// bond is 1.
void BarycentricLayout(const TGraph& G, int Sys, const TRing& Outer, TPositions& Pos, TFlags& Placed) {
  const double Radius = Circumradius(Outer.Size);
  TFlags Fixed{};
  for (int i = 0; i < Outer.Size; ++i) {
    const double Angle = kPi / 2 + 2 * kPi * i / Outer.Size;
    Pos[Outer.Atom[i]] = TVec{Radius * std::cos(Angle), Radius * std::sin(Angle)};
    Fixed[Outer.Atom[i]] = true;
  }
  for (int v = 0; v < G.N; ++v)
    if (G.System[v] == Sys && !Fixed[v]) Pos[v] = TVec{};
  for (int Sweep = 0; Sweep < 500; ++Sweep) {
    double Moved = 0.0;
    for (int v = 0; v < G.N; ++v) {
      if (G.System[v] != Sys || Fixed[v]) continue;
      TVec Sum{};
      int n = 0;
      for (int k = 0; k < G.Degree[v]; ++k)
        if (G.InRing[G.BondOf[v][k]]) {
          Sum = Sum + Pos[G.Nbr[v][k]];
          ++n;
        }
      const TVec Next = Sum * (1.0 / std::max(1, n));
      Moved = std::max(Moved, Length(Next - Pos[v]));
      Pos[v] = Next;
    }
    if (Moved < 1e-7) break;
  }
  double Sum = 0.0;
  int n = 0;
  for (int b = 0; b < G.NBonds; ++b)
    if (G.InRing[b] && G.System[G.Bond[b][0]] == Sys) {
      Sum += Length(Pos[G.Bond[b][0]] - Pos[G.Bond[b][1]]);
      ++n;
    }
  const double Scale = Sum > 0 ? n / Sum : 1.0;
  for (int v = 0; v < G.N; ++v)
    if (G.System[v] == Sys) {
      Pos[v] = Pos[v] * Scale;
      Placed[v] = true;
    }
}

// Lower is better: crossing bonds first, then atoms too close, then bonds
// off their length.
double LayoutScore(const TGraph& G, int Sys, const TPositions& Pos) {
  double Score = 0.0;
  for (int b = 0; b < G.NBonds; ++b) {
    if (!G.InRing[b] || G.System[G.Bond[b][0]] != Sys) continue;
    const int i = G.Bond[b][0], j = G.Bond[b][1];
    const double Off = Length(Pos[i] - Pos[j]) - 1.0;
    Score += Off * Off;
    for (int c = b + 1; c < G.NBonds; ++c) {
      if (!G.InRing[c] || G.System[G.Bond[c][0]] != Sys) continue;
      const int p = G.Bond[c][0], q = G.Bond[c][1];
      if (p == i || p == j || q == i || q == j) continue;
      if (SegmentsCross(Pos[i], Pos[j], Pos[p], Pos[q])) Score += 200.0;
    }
  }
  for (int i = 0; i < G.N; ++i)
    for (int j = i + 1; j < G.N; ++j)
      if (G.System[i] == Sys && G.System[j] == Sys && !G.Bonded(i, j) && Length(Pos[i] - Pos[j]) < 0.6)
        Score += 50.0;
  // An atom with bonds out of the system needs an open side for them: a
  // substituent with nowhere to go weighs more than two atoms a little
  // close. The side is open when it is wide and a bond's length out along
  // its middle no atom of the system is near.
  constexpr double kMinOpening = 1.75;  // radians, a little under 120 degrees
  constexpr double kMinFree = 0.7;
  for (int v = 0; v < G.N; ++v) {
    if (G.System[v] != Sys) continue;
    std::array<double, MaxConn> Angle{};
    int n = 0;
    for (int k = 0; k < G.Degree[v]; ++k)
      if (G.InRing[G.BondOf[v][k]]) {
        const TVec d = Pos[G.Nbr[v][k]] - Pos[v];
        Angle[n++] = std::atan2(d.y, d.x);
      }
    if (n == G.Degree[v] || n == 0) continue;
    std::sort(Angle.begin(), Angle.begin() + n);
    double Widest = Angle[0] + 2 * kPi - Angle[n - 1], From = Angle[n - 1];
    for (int i = 1; i < n; ++i)
      if (Angle[i] - Angle[i - 1] > Widest) {
        Widest = Angle[i] - Angle[i - 1];
        From = Angle[i - 1];
      }
    const double Middle = From + Widest / 2;
    const TVec Out = Pos[v] + TVec{std::cos(Middle), std::sin(Middle)};
    bool Free = Widest >= kMinOpening;
    for (int w = 0; w < G.N && Free; ++w)
      Free = G.System[w] != Sys || w == v || Length(Pos[w] - Out) >= kMinFree;
    if (!Free) Score += 60.0;
  }
  return Score;
}

// Stress majorization over the system: every pair of its atoms drawn
// towards a distance that grows with the bonds between them (1 for a bond,
// the 120-degree span for two), starting from Pos. Evens out the short
// inner bonds of Tutte's layout.
void RelaxStress(const TGraph& G, int Sys, TPositions& Pos) {
  std::array<int, MaxAtoms> Atom{};
  int n = 0;
  for (int v = 0; v < G.N; ++v)
    if (G.System[v] == Sys) Atom[n++] = v;
  // Graph distances along ring bonds, by breadth-first search from each atom.
  std::array<std::array<uint8_t, MaxAtoms>, MaxAtoms> Dist{};
  for (int a = 0; a < n; ++a) {
    std::array<int, MaxAtoms> Queue{};
    std::array<int, MaxAtoms> D{};
    std::fill(D.begin(), D.end(), -1);
    int Head = 0, Tail = 0;
    Queue[Tail++] = Atom[a];
    D[Atom[a]] = 0;
    while (Head < Tail) {
      const int v = Queue[Head++];
      for (int k = 0; k < G.Degree[v]; ++k) {
        const int w = G.Nbr[v][k];
        if (!G.InRing[G.BondOf[v][k]] || D[w] >= 0) continue;
        D[w] = D[v] + 1;
        Queue[Tail++] = w;
      }
    }
    for (int b = 0; b < n; ++b) Dist[a][b] = static_cast<uint8_t>(std::max(0, D[Atom[b]]));
  }
  const auto Target = [](int d) { return d == 1 ? 1.0 : d == 2 ? std::sqrt(3.0) : 0.9 * d + 0.2; };
  for (int Sweep = 0; Sweep < 60; ++Sweep)
    for (int a = 0; a < n; ++a) {
      TVec Sum{};
      double Weights = 0.0;
      for (int b = 0; b < n; ++b) {
        if (b == a || Dist[a][b] == 0) continue;
        const double t = Target(Dist[a][b]);
        const double w = 1.0 / (t * t);
        const TVec d = Pos[Atom[a]] - Pos[Atom[b]];
        const double l = std::max(1e-9, Length(d));
        Sum = Sum + (Pos[Atom[b]] + d * (t / l)) * w;
        Weights += w;
      }
      if (Weights > 0) Pos[Atom[a]] = Sum * (1.0 / Weights);
    }
}

}  // namespace

void LayoutRingSystem(const TGraph& G, int Sys, TPositions& Pos, TFlags& Placed) {
  TRingSet Set;
  FindRings(G, Sys, Set);
  TPositions Best = Pos;
  TFlags BestPlaced = Placed;
  ArcLayout(G, Set, Best, BestPlaced);
  double BestScore = LayoutScore(G, Sys, Best);
  // Fused systems come out of the arcs regular; bridged and caged ones may
  // not. For them Tutte's layout is tried with every ring and the longest
  // cycle as the outer ring, each as it is and evened out by stress
  // majorization, and the best of all is kept.
  constexpr double kGoodEnough = 0.01;
  if (BestScore > kGoodEnough) {
    TRing Longest;
    const bool HaveLongest = LongestCycle(G, Sys, Longest);
    for (int k = 0; k <= Set.Count; ++k) {
      if (k == Set.Count && !HaveLongest) break;
      TPositions Trial = Pos;
      TFlags TrialPlaced = Placed;
      BarycentricLayout(G, Sys, k < Set.Count ? Set.Ring[k] : Longest, Trial, TrialPlaced);
      for (int Relaxed = 0; Relaxed < 2; ++Relaxed) {
        if (Relaxed == 1) RelaxStress(G, Sys, Trial);
        const double Score = LayoutScore(G, Sys, Trial);
        if (Score < BestScore) {
          BestScore = Score;
          Best = Trial;
          BestPlaced = TrialPlaced;
        }
      }
    }
  }
  Pos = Best;
  Placed = BestPlaced;
}

}  // namespace vyl::layout
