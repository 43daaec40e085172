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

// Listers[y]: the atoms whose walk leads to y.
using ListerTable = std::array<AtomMask, MaxAtoms + 1>;

// The walk steps from a to the atoms of a's bond slots up to the first empty
// one, stepping over any that names no atom of the molecule or a itself.
bool Follows(int N, int a, int b) { return b >= 1 && b <= N && b != a; }

ListerTable FindListers(const AtomTable& Atoms, int N) {
  ListerTable Listers{};
  for (int x = 1; x <= N; ++x)
    for (int s = 1; s <= MaxConn && Atoms[x].ConnTo[s] != 0; ++s) {
      const int y = Atoms[x].ConnTo[s];
      if (Follows(N, x, y)) Listers[y] |= Bit(x);
    }
  return Listers;
}

// True when the search from S can close no ring: every atom that S leads to
// is the only one that leads back to S (a chain end, a hydrogen), or S leads
// nowhere. Exactly then the search's first round cuts nothing and ends
// without a ring.
bool NoRingFrom(const AtomTable& Atoms, int N, int S, const ListerTable& Listers) {
  for (int s = 1; s <= MaxConn && Atoms[S].ConnTo[s] != 0; ++s) {
    const int b = Atoms[S].ConnTo[s];
    if (Follows(N, S, b) && (Listers[S] & ~Bit(b)) != 0) return false;
  }
  return true;
}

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
  // Expects AtFlag 0 on every atom, and leaves it so.
  ShortestRingSearch(AtomTable& Atoms, int NAtoms, int Start, const ListerTable& Listers,
                     RingListType& Rings)
      : Atoms(Atoms), N(NAtoms), S(Start), Listers(Listers), Rings(Rings) {}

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
  bool Follows(int a, int b) const { return vyl::Follows(N, a, b); }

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
  const ListerTable& Listers;
  RingListType& Rings;
  // Row x is filled when DistKnown[x] is first set, and read only after. Not
  // cleared up front: FindSSSR builds a search per atom, and clearing 4 KB
  // each time took most of the time of a ring search on a typical molecule.
  std::array<std::array<uint8_t, MaxAtoms + 1>, MaxAtoms + 1> DistVia;
  std::array<bool, MaxAtoms + 1> DistKnown{};
  std::array<int, LongestPath + 1> Path;  // entries 1 to PathLen are the path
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
  const ListerTable Listers = FindListers(FAtomEntries, FNumValidAtoms);
  return ShortestRingSearch(FAtomEntries, FNumValidAtoms, AtomIx, Listers, RingList).Run();
}

// FindShortestRings from each atom not done, with what does not depend on
// the start atom found once, and the atoms that can close no ring (about half
// of a molecule with its hydrogens) passed over without a search.
int32_t TCTab::FindSSSR(RingListType& RingList) {
  RingList.NrOfRings = 0;
  for (int i = 1; i <= FNumValidAtoms; ++i) FAtomEntries[i].AtFlag = 0;
  const ListerTable Listers = FindListers(FAtomEntries, FNumValidAtoms);
  std::array<bool, MaxAtoms + 1> Done{};
  RingListType Local;
  for (int a = 1; a <= FNumValidAtoms; ++a) {
    if (Done[a] || NoRingFrom(FAtomEntries, FNumValidAtoms, a, Listers)) continue;
    ShortestRingSearch(FAtomEntries, FNumValidAtoms, a, Listers, Local).Run();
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
