// Ring perception: cyclomatic count, shortest rings through an atom, the ring
// set of the molecule, and stripping a molecule down to its ring systems.
#include "Vyl_cstruct.h"

#include <algorithm>
#include <bit>

namespace vyl {

namespace {

using AtomTable = std::array<CTElem, MaxAtoms + 1>;
using AtomMask = uint64_t;  // bit i stands for atom i, 1 to 63

constexpr uint8_t Unreachable = 255;
// The best ring length before any ring is found; no path holds more atoms
// than the table.
constexpr int LongestPath = 64;

AtomMask Bit(int AtIx) { return AtomMask{1} << AtIx; }

// The walk steps from a to the atoms of a's bond slots up to the first empty
// one, stepping over any that names no atom of the molecule or a itself.
bool Follows(int N, int a, int b) { return b >= 1 && b <= N && b != a; }

// What the walk can reach, found once per call. Area[x] holds every atom
// that a ring through x can hold.
struct WalkGraph {
  int N = 0;
  std::array<AtomMask, MaxAtoms + 1> Out;      // the atoms x steps to
  std::array<AtomMask, MaxAtoms + 1> Listers;  // the atoms that step to x
  std::array<AtomMask, MaxAtoms + 1> Area;
  // Every bond is walked both ways: Area[x] is then x's ring system (the
  // atoms joined to x by two paths without a shared bond), or x alone when
  // x lies on no ring. Otherwise Area is the whole molecule.
  bool TwoWay = true;
};

// Ring systems by the bridge search: an atom whose subtree reaches no atom
// above it but through the bond it came by closes a system.
class RingSystems {
public:
  explicit RingSystems(WalkGraph& G) : G(G) {}

  void Find() {
    for (int x = 1; x <= G.N; ++x)
      if (Order[x] == 0) Visit(x, 0);
  }

private:
  void Visit(int x, int From) {
    Order[x] = Low[x] = ++Counter;
    Stack[++Top] = x;
    for (AtomMask m = G.Out[x]; m != 0; m &= m - 1) {
      const int y = std::countr_zero(m);
      if (y == From) continue;
      if (Order[y] == 0) {
        Visit(y, x);
        Low[x] = std::min(Low[x], Low[y]);
      } else {
        Low[x] = std::min(Low[x], Order[y]);
      }
    }
    if (Low[x] != Order[x]) return;
    AtomMask System = 0;
    int y;
    do {
      y = Stack[Top--];
      System |= Bit(y);
    } while (y != x);
    for (AtomMask m = System; m != 0; m &= m - 1) G.Area[std::countr_zero(m)] = System;
  }

  WalkGraph& G;
  std::array<int, MaxAtoms + 1> Order{};
  std::array<int, MaxAtoms + 1> Low{};
  std::array<int, MaxAtoms + 1> Stack{};
  int Top = 0;
  int Counter = 0;
};

void BuildWalkGraph(const AtomTable& Atoms, int N, WalkGraph& G) {
  G.N = N;
  for (int x = 0; x <= N; ++x) G.Out[x] = G.Listers[x] = 0;
  for (int x = 1; x <= N; ++x)
    for (int s = 1; s <= MaxConn && Atoms[x].ConnTo[s] != 0; ++s) {
      const int y = Atoms[x].ConnTo[s];
      if (!Follows(N, x, y)) continue;
      G.Out[x] |= Bit(y);
      G.Listers[y] |= Bit(x);
    }
  G.TwoWay = true;
  for (int x = 1; x <= N && G.TwoWay; ++x) G.TwoWay = G.Out[x] == G.Listers[x];
  if (G.TwoWay) {
    RingSystems(G).Find();
  } else {
    const AtomMask All = N == 0 ? 0 : (~AtomMask{0} >> (63 - N)) & ~AtomMask{1};
    for (int x = 1; x <= N; ++x) G.Area[x] = All;
  }
}

// False when the search from S surely closes no ring. One-way bonds: every
// atom that S leads to is the only one that leads back to S (a chain end, a
// hydrogen), or S leads nowhere; exactly then the search's first step cuts
// everything.
bool RingPossible(const AtomTable& Atoms, const WalkGraph& G, int S) {
  if (G.TwoWay) return G.Area[S] != Bit(S);
  for (int s = 1; s <= MaxConn && Atoms[S].ConnTo[s] != 0; ++s) {
    const int b = Atoms[S].ConnTo[s];
    if (Follows(G.N, S, b) && (G.Listers[S] & ~Bit(b)) != 0) return true;
  }
  return false;
}

// True when S's ring system is one plain cycle: every atom of it has two
// neighbours in it. That cycle is then the only ring through any of them.
bool SingleCycle(const WalkGraph& G, int S) {
  const AtomMask Area = G.Area[S];
  if (!G.TwoWay || Area == Bit(S)) return false;
  for (AtomMask m = Area; m != 0; m &= m - 1)
    if (std::popcount(G.Out[std::countr_zero(m)] & Area) != 2) return false;
  return true;
}

AtomMask MaskOf(const RingType& Ring) {
  AtomMask m = 0;
  for (int i = 1; i <= Ring.RingSize; ++i) m |= Bit(Ring.AtList[i]);
  return m;
}

// Depth-first search for all shortest rings through one start atom S.
//
// The walk is the plain one: simple paths from S in bond-slot order, a path
// descending only while it is not longer than the best ring so far, and a
// ring closed when an atom other than S's direct neighbour lists S. A
// neighbour index that names no atom of the molecule (above NAtoms) or the
// atom itself is stepped over like a neighbour without bonds of its own, and
// the walk goes on with the next slot. Of rings with the same atoms only the
// first walked is kept.
//
// Enumerating simple paths is exponential on cages (a 60-atom fullerene has
// astronomically many), so the walk is pruned in a way that cannot change
// the result. A path only descends into b when the ring it could still close
// is no longer than the shortest ring length L: its length so far, plus b,
// plus the fewest bonds from b to an atom that lists S, inside S's area and
// avoiding S and the path's second atom (which every longer path holds).
// That bound taken at S's neighbours is L itself: a fewest-bond path from a
// neighbour is walkable and closes a ring. Every prefix of a ring of length
// L stays within the bound, so the walk meets exactly the rings of length L
// that the plain walk ends with, in the same order and direction.
class ShortestRingSearch {
public:
  ShortestRingSearch(const AtomTable& Atoms, const WalkGraph& G) : Atoms(Atoms), G(G) {}

  int Run(int Start, RingListType& List) {
    S = Start;
    Rings = &List;
    Rings->NrOfRings = 0;
    Area = G.Area[S];
    HasRow = 0;
    NRows = 0;
    Best = LongestPath;
    Full = false;
    int Shortest = Unreachable;
    for (int s = 1; s <= MaxConn && Atoms[S].ConnTo[s] != 0; ++s) {
      const int b = Atoms[S].ConnTo[s];
      if (!Follows(S, b) || (Area & Bit(b)) == 0 || (HasRow & Bit(b)) != 0) continue;
      const Row& R = FindRow(b);
      if (R.DistSecond != Unreachable) Shortest = std::min(Shortest, 2 + R.DistSecond);
    }
    if (Shortest > LongestPath) return 0;
    Limit = Shortest;
    PathLen = 0;
    OnPath = 0;
    Visit(S, 0);
    return Rings->NrOfRings;
  }

private:
  // Fewest bonds to an atom that lists S, by level: Within[d] holds the atoms
  // no more than d bonds away, for d below Depth (the last one repeats).
  struct Row {
    std::array<AtomMask, LongestPath> Within;
    int Depth;
    int DistSecond;
  };

  bool Follows(int a, int b) const { return vyl::Follows(G.N, a, b); }

  const Row& FindRow(int Second) {
    HasRow |= Bit(Second);
    RowOf[Second] = static_cast<uint8_t>(NRows);
    Row& R = Rows[NRows++];
    R.DistSecond = Unreachable;
    AtomMask Seen = (G.Listers[S] & Area & ~Bit(Second)) | Bit(S);
    AtomMask Frontier = Seen & ~Bit(S);
    AtomMask Within = 0;
    int d = 0;
    while (Frontier != 0) {
      Within |= Frontier;
      R.Within[d] = Within;
      if ((Frontier & Bit(Second)) != 0) R.DistSecond = d;
      AtomMask Next = 0;
      for (AtomMask m = Frontier & ~Bit(Second); m != 0; m &= m - 1)
        Next |= G.Listers[std::countr_zero(m)];
      Next &= Area;
      Frontier = Next & ~Seen;
      Seen |= Next;
      ++d;
    }
    R.Depth = d;
    return R;
  }

  // True when a ring through the path and b can have at most Limit atoms.
  bool WithinLimit(int b) const {
    const int Spare = Limit - PathLen - 1;
    if (Spare < 0 || (Area & Bit(b)) == 0) return false;
    const Row& R = Rows[RowOf[PathLen >= 2 ? Path[2] : b]];
    if (R.Depth == 0) return false;
    return (R.Within[std::min(Spare, R.Depth - 1)] & Bit(b)) != 0;
  }

  void Visit(int a, int f) {
    Path[++PathLen] = a;
    OnPath |= Bit(a);
    bool Closed = false;
    for (int s = 1; s <= MaxConn && !Full; ++s) {
      const int b = Atoms[a].ConnTo[s];
      if (b == 0) break;
      if (!Follows(a, b)) continue;
      if (b != f && (OnPath & Bit(b)) == 0 && PathLen <= Best && WithinLimit(b)) Visit(b, a);
      if (b == S && f != S) {
        Closed = true;
        break;
      }
    }
    if (Closed) Record();
    OnPath &= ~Bit(a);
    --PathLen;
  }

  void Record() {
    RingType Ring;
    Ring.RingSize = static_cast<uint8_t>(PathLen);
    AtomMask m = 0;
    for (int i = 1; i <= PathLen; ++i) {
      Ring.AtList[i] = static_cast<uint8_t>(Path[i]);
      m |= Bit(Path[i]);
    }
    RingListType& L = *Rings;
    if (PathLen < Best) {
      L.NrOfRings = 1;
      L.RList[1] = Ring;
      Masks[1] = m;
      Best = PathLen;
    } else if (PathLen == Best && L.NrOfRings < MaxRings &&
               std::find(Masks.begin() + 1, Masks.begin() + 1 + L.NrOfRings, m) ==
                   Masks.begin() + 1 + L.NrOfRings) {
      // Rings of one length with the same atoms: the subset test of
      // RingInRingList is equality here.
      L.RList[++L.NrOfRings] = Ring;
      Masks[L.NrOfRings] = m;
    }
    // Every ring the walk finds has the shortest length, so a full list can
    // no longer change.
    Full = L.NrOfRings == MaxRings;
  }

  const AtomTable& Atoms;
  const WalkGraph& G;
  int S = 0;
  RingListType* Rings = nullptr;
  AtomMask Area = 0;
  // Rows of S's neighbours; RowOf[x] is read only where HasRow has x.
  std::array<Row, MaxConn> Rows;
  std::array<uint8_t, MaxAtoms + 1> RowOf;
  AtomMask HasRow = 0;
  int NRows = 0;
  std::array<AtomMask, MaxRings + 1> Masks;  // of the rings listed
  std::array<int, LongestPath + 1> Path;     // entries 1 to PathLen are the path
  int PathLen = 0;
  AtomMask OnPath = 0;
  int Best = LongestPath;
  int Limit = 0;
  bool Full = false;
};

}  // namespace

bool RingInRingList(const RingType& Ring, const RingListType& List) {
  using Set = std::array<uint64_t, 4>;  // one bit per byte value
  const auto AtomsOf = [](const RingType& R) {
    Set m{};
    for (int i = 1, n = std::min<int>(R.RingSize, LongestPath); i <= n; ++i)
      m[R.AtList[i] >> 6] |= uint64_t{1} << (R.AtList[i] & 63);
    return m;
  };
  const Set Wanted = AtomsOf(Ring);
  const int Listed = std::min<int>(List.NrOfRings, MaxRings);
  for (int r = 1; r <= Listed; ++r) {
    const Set Held = AtomsOf(List.RList[r]);
    if ((Wanted[0] & ~Held[0]) == 0 && (Wanted[1] & ~Held[1]) == 0 &&
        (Wanted[2] & ~Held[2]) == 0 && (Wanted[3] & ~Held[3]) == 0)
      return true;
  }
  return false;
}

int32_t TCTab::RingsInMolecule() const {
  // The sum of GetNBonds over the atoms, counted in place: every search asks.
  int32_t Slots = 0;
  for (int i = 1; i <= FNumValidAtoms; ++i)
    for (int k = 1; k <= MaxConn; ++k) Slots += FAtomEntries[static_cast<size_t>(i)].ConnTo[static_cast<size_t>(k)] != 0;
  return Slots / 2 - FNumValidAtoms + 1;
}

int32_t TCTab::FindShortestRings(uint16_t AtomIx, RingListType& RingList) {
  RingList.NrOfRings = 0;
  if (!ValidAtom(AtomIx)) return 0;
  for (int i = 1; i <= FNumValidAtoms; ++i) FAtomEntries[i].AtFlag = 0;
  WalkGraph G;
  BuildWalkGraph(FAtomEntries, FNumValidAtoms, G);
  if (!RingPossible(FAtomEntries, G, AtomIx)) return 0;
  return ShortestRingSearch(FAtomEntries, G).Run(AtomIx, RingList);
}

// FindShortestRings from each atom not done, with what does not depend on
// the start atom found once. Passed over without a search: atoms on no ring,
// and atoms of a ring system that is one plain cycle once that cycle was
// searched (the search from any of its atoms gives the same ring).
int32_t TCTab::FindSSSR(RingListType& RingList) {
  RingList.NrOfRings = 0;
  for (int i = 1; i <= FNumValidAtoms; ++i) FAtomEntries[i].AtFlag = 0;
  WalkGraph G;
  BuildWalkGraph(FAtomEntries, FNumValidAtoms, G);
  ShortestRingSearch Search(FAtomEntries, G);
  std::array<AtomMask, MaxRings + 1> Listed;  // atoms of each listed ring
  AtomMask Done = 0;
  AtomMask CyclesDone = 0;
  RingListType Local;
  for (int a = 1; a <= FNumValidAtoms; ++a) {
    if ((Done & Bit(a)) != 0 || (CyclesDone & Bit(a)) != 0 || !RingPossible(FAtomEntries, G, a))
      continue;
    if (SingleCycle(G, a)) CyclesDone |= G.Area[a];
    Search.Run(a, Local);
    for (int r = 1; r <= Local.NrOfRings; ++r) {
      const RingType& Ring = Local.RList[r];
      const AtomMask Atoms = MaskOf(Ring);
      // Ring atoms come from the search and so lie in 1 to NAtoms, and the
      // subset test of RingInRingList is one on masks.
      bool Covered = false;
      for (int k = 1; k <= RingList.NrOfRings && !Covered; ++k) Covered = (Atoms & ~Listed[k]) == 0;
      if (Covered) continue;
      if (RingList.NrOfRings < MaxRings) {
        RingList.RList[++RingList.NrOfRings] = Ring;
        Listed[RingList.NrOfRings] = Atoms;
      }
      for (int i = 1; i <= Ring.RingSize; ++i)
        if (GetNBonds(Ring.AtList[i]) <= 2) Done |= Bit(Ring.AtList[i]);
    }
  }
  return RingList.NrOfRings;
}

int32_t TCTab::FindNextEndAtom(int32_t AtIx) const {
  if (AtIx < 1) return 0;
  for (int i = AtIx; i <= FNumValidAtoms; ++i)
    if (GetNBonds(i) == 1) return i;
  return 0;
}

int32_t TCTab::StripfromChains() {
  bool Deleted = true;
  while (Deleted) {
    Deleted = false;
    // The atom moved into index i by a deletion waits for the next pass.
    for (int i = 1; i <= FNumValidAtoms; ++i)
      if (GetNBonds(i) == 1) {
        DeleteAtom(i);
        Deleted = true;
      }
  }
  // A lone atom left is no ring system. Deleting it (rather than only
  // setting the count) keeps the entries above NAtoms cleared.
  if (FNumValidAtoms == 1) DeleteAtom(1);
  return FNumValidAtoms;
}

}  // namespace vyl
