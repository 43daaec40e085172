// Ring perception: cyclomatic count, shortest rings through an atom, the ring
// set of the molecule, and stripping a molecule down to its ring systems.
#include "Vyl_cstruct.h"

#include <algorithm>
#include <bit>
#include <bitset>

namespace vyl {

namespace {

using AtomTable = std::array<CTElem, MaxAtoms + 1>;
using AtomMask = uint64_t;  // bit i stands for atom i, 1 to 63

constexpr uint8_t Unreachable = 255;
// The best ring length before any ring is found; no path holds more atoms
// than the table.
constexpr int LongestPath = 64;

AtomMask Bit(int AtIx) { return AtomMask{1} << AtIx; }

// Depth-first search for all shortest rings through one start atom S.
//
// The walk is the plain one: simple paths from S in bond-slot order, AtFlag
// marking the atoms of the current path, a path descending only while it is
// not longer than the best ring so far, and a ring closed when an atom other
// than S's direct neighbour lists S. A neighbour index that names no atom of
// the molecule (above NAtoms) or the atom itself is stepped over like a
// neighbour without bonds of its own, and the walk goes on with the next slot.
//
// Enumerating simple paths is exponential on cages (a 60-atom fullerene has
// astronomically many), so two prunings are added, neither of which can
// change the result:
// - A path only descends into b when the ring it could still close is no
//   longer than a limit: its length so far, plus b, plus the fewest bonds
//   from b to an atom that lists S, avoiding S and the path's second atom
//   (which every longer path holds). Paths from a side chain that can only
//   return through the atom they came by are cut at once.
// - The limit starts at 3 and is raised to the smallest bound that was cut
//   (iterative deepening). The first limit that yields a ring is the shortest
//   ring length L, and in that round the walk meets exactly the rings of
//   length L that the plain walk ends with, in the same order and direction,
//   since every prefix of such a ring stays within the limit. A round that
//   cuts nothing ends the search without a ring.
class ShortestRingSearch {
public:
  ShortestRingSearch(AtomTable& Atoms, int NAtoms, int Start, RingListType& Rings)
      : Atoms(Atoms), N(NAtoms), S(Start), Rings(Rings) {
    for (int x = 1; x <= N; ++x)
      for (int s = 1; s <= MaxConn && Atoms[x].ConnTo[s] != 0; ++s) {
        const int y = Atoms[x].ConnTo[s];
        if (Follows(x, y)) Listers[y] |= Bit(x);
      }
  }

  int Run() {
    for (;;) {
      Rings.NrOfRings = 0;
      Best = LongestPath;
      NextLimit = Unreachable;
      Visit(S, 0);
      if (Rings.NrOfRings > 0 || NextLimit > LongestPath) return Rings.NrOfRings;
      Limit = NextLimit;
    }
  }

private:
  bool Follows(int a, int b) const { return b >= 1 && b <= N && b != a; }

  void Visit(int a, int f) {
    Path[++PathLen] = a;
    bool Closed = false;
    for (int s = 1; s <= MaxConn && !Full; ++s) {
      const int b = Atoms[a].ConnTo[s];
      if (b == 0) break;
      if (!Follows(a, b)) continue;
      if (b != f && Atoms[b].AtFlag == 0 && PathLen <= Best) {
        const int Bound = PathLen + 1 + DistanceToCloser(PathLen >= 2 ? Path[2] : b, b);
        if (Bound <= Limit) {
          Atoms[a].AtFlag = 1;
          Visit(b, a);
        } else if (Bound < NextLimit) {
          NextLimit = Bound;
        }
      }
      if (b == S && f != S) {
        Closed = true;
        break;
      }
    }
    if (Closed) Record();
    Atoms[a].AtFlag = 0;
    --PathLen;
  }

  void Record() {
    RingType Ring;
    Ring.RingSize = static_cast<uint8_t>(PathLen);
    for (int i = 1; i <= PathLen; ++i) Ring.AtList[i] = static_cast<uint8_t>(Path[i]);
    if (PathLen < Best) {
      Rings.NrOfRings = 1;
      Rings.RList[1] = Ring;
      Best = PathLen;
    } else if (PathLen == Best && !RingInRingList(Ring, Rings) && Rings.NrOfRings < MaxRings) {
      Rings.RList[++Rings.NrOfRings] = Ring;
    }
    // Every ring of the round that finds one has the shortest length, so a
    // full list can no longer change.
    Full = Rings.NrOfRings == MaxRings;
  }

  // Fewest bonds from b to an atom that lists S, on paths that avoid S and
  // the path's second atom Second (b may be Second itself).
  int DistanceToCloser(int Second, int b) {
    std::array<uint8_t, MaxAtoms + 1>& Dist = DistVia[Second];
    if (!DistKnown[Second]) {
      DistKnown[Second] = true;
      Dist.fill(Unreachable);
      AtomMask Seen = (Listers[S] & ~Bit(Second)) | Bit(S);
      AtomMask Frontier = Seen & ~Bit(S);
      for (int d = 0; Frontier != 0; ++d) {
        AtomMask Next = 0;
        for (AtomMask m = Frontier; m != 0; m &= m - 1) {
          const int y = std::countr_zero(m);
          Dist[y] = static_cast<uint8_t>(d);
          if (y != Second) Next |= Listers[y];
        }
        Frontier = Next & ~Seen;
        Seen |= Next;
      }
    }
    return Dist[b];
  }

  AtomTable& Atoms;
  const int N;
  const int S;
  RingListType& Rings;
  std::array<AtomMask, MaxAtoms + 1> Listers{};  // Listers[y]: atoms whose walk leads to y
  std::array<std::array<uint8_t, MaxAtoms + 1>, MaxAtoms + 1> DistVia{};
  std::array<bool, MaxAtoms + 1> DistKnown{};
  std::array<int, LongestPath + 1> Path{};
  int PathLen = 0;
  int Best = LongestPath;
  int Limit = 3;
  int NextLimit = Unreachable;
  bool Full = false;
};

}  // namespace

bool RingInRingList(const RingType& Ring, const RingListType& List) {
  const int Listed = std::min<int>(List.NrOfRings, MaxRings);
  const int Size = std::min<int>(Ring.RingSize, LongestPath);
  for (int r = 1; r <= Listed; ++r) {
    const RingType& Other = List.RList[r];
    std::bitset<256> Marked;
    for (int i = 1, n = std::min<int>(Other.RingSize, LongestPath); i <= n; ++i)
      Marked.set(Other.AtList[i]);
    bool Covered = true;
    for (int i = 1; i <= Size && Covered; ++i) Covered = Marked.test(Ring.AtList[i]);
    if (Covered) return true;
  }
  return false;
}

int32_t TCTab::RingsInMolecule() const {
  int32_t Slots = 0;
  for (int i = 1; i <= FNumValidAtoms; ++i) Slots += GetNBonds(i);
  return Slots / 2 - FNumValidAtoms + 1;
}

int32_t TCTab::FindShortestRings(uint16_t AtomIx, RingListType& RingList) {
  RingList.NrOfRings = 0;
  if (!ValidAtom(AtomIx)) return 0;
  for (int i = 1; i <= FNumValidAtoms; ++i) FAtomEntries[i].AtFlag = 0;
  return ShortestRingSearch(FAtomEntries, FNumValidAtoms, AtomIx, RingList).Run();
}

int32_t TCTab::FindSSSR(RingListType& RingList) {
  RingList.NrOfRings = 0;
  std::array<bool, MaxAtoms + 1> Done{};
  RingListType Local;
  for (int a = 1; a <= FNumValidAtoms; ++a) {
    if (Done[a]) continue;
    FindShortestRings(static_cast<uint16_t>(a), Local);
    for (int r = 1; r <= Local.NrOfRings; ++r) {
      const RingType& Ring = Local.RList[r];
      if (RingInRingList(Ring, RingList)) continue;
      if (RingList.NrOfRings < MaxRings) RingList.RList[++RingList.NrOfRings] = Ring;
      // Ring atoms come from the search and so lie in 1 to NAtoms.
      for (int i = 1; i <= Ring.RingSize; ++i)
        if (GetNBonds(Ring.AtList[i]) <= 2) Done[Ring.AtList[i]] = true;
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
