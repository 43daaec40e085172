// Pieces of the 2-D coordinate generator (coords2d.cpp): the molecule as a
// plain graph, the placement of ring systems (ring_layout.cpp) and the
// relief of atoms that came too close (clash_relief.cpp). Lengths are in
// bond lengths here; the generator scales them at the end.
#pragma once

#include "Vyl_cstruct.h"

#include <array>
#include <cstdint>

namespace vyl::layout {

inline constexpr int kMaxBonds = MaxAtoms * MaxConn / 2 + 1;

struct TVec {
  double x = 0.0, y = 0.0;
};

inline TVec operator+(TVec a, TVec b) { return {a.x + b.x, a.y + b.y}; }
inline TVec operator-(TVec a, TVec b) { return {a.x - b.x, a.y - b.y}; }
inline TVec operator*(TVec a, double s) { return {a.x * s, a.y * s}; }
inline double Dot(TVec a, TVec b) { return a.x * b.x + a.y * b.y; }
inline double Cross(TVec a, TVec b) { return a.x * b.y - a.y * b.x; }
double Length(TVec a);
TVec Unit(TVec a);  // (1, 0) for a null vector
TVec Rotated(TVec a, double Angle);
// True when segments a-b and c-d cross inside both.
bool SegmentsCross(TVec a, TVec b, TVec c, TVec d);

// Atoms 0 to N - 1 with symmetric bond lists, as the table's lists read
// both ways; bond b joins Bond[b].
struct TGraph {
  int N = 0;
  std::array<uint8_t, MaxAtoms> Degree{};
  std::array<std::array<uint8_t, MaxConn>, MaxAtoms> Nbr{};
  std::array<std::array<uint16_t, MaxConn>, MaxAtoms> BondOf{};
  int NBonds = 0;
  std::array<std::array<uint8_t, 2>, kMaxBonds> Bond{};
  std::array<uint8_t, kMaxBonds> Order{};
  std::array<bool, kMaxBonds> InRing{};
  // Ring system of each atom (atoms joined by ring bonds), -1 for none.
  std::array<int8_t, MaxAtoms> System{};

  bool Bonded(int a, int b) const;
};

using TPositions = std::array<TVec, MaxAtoms>;
using TFlags = std::array<bool, MaxAtoms>;

// How crowded point p is by the placed atoms: the sum of their inverse
// squared distances.
double Crowding(const TGraph& G, const TPositions& Pos, const TFlags& Placed, TVec p);

// Places every atom of ring system Sys, rings as regular polygons where
// they can be: the first ring around the origin, each further ring on the
// side of the atoms it shares that is freer. Sets Placed for them.
void LayoutRingSystem(const TGraph& G, int Sys, TPositions& Pos, TFlags& Placed);

// Moves atoms apart that lie closer than allowed: first by turning or
// mirroring the parts of the molecule beyond chain bonds, then, where that
// is not enough, by a few steps of a spring relaxation.
void RelieveClashes(const TGraph& G, const TFlags& Movable, TPositions& Pos);

// Sum of the squared shortfalls of every non-bonded pair among Atoms closer
// than the allowed distance, and a penalty for every pair of crossing
// bonds; 0 when there is neither.
double ClashScore(const TGraph& G, const TFlags& Atoms, const TPositions& Pos);

}  // namespace vyl::layout
