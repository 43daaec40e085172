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
  // Atoms whose ring system is one plain cycle (every atom of it has two
  // neighbours in it): that cycle is the only ring through any of them.
  AtomMask OnCycle = 0;
};

// True when x holds one bit.
bool OneAtom(AtomMask x) { return x != 0 && (x & (x - 1)) == 0; }

// Ring systems by the bridge search: an atom whose subtree reaches no atom
// above it but through the bond it came by closes a system.
class RingSystems {
public:
  explicit RingSystems(WalkGraph& G) : G(G) {}

  // Chain ends (one neighbour or none) are systems of their own and are
  // not visited: their bond is a bridge either way.
  void Find() {
    for (int x = 1; x <= G.N; ++x)
      if ((G.Out[x] & (G.Out[x] - 1)) == 0) {
        Ends |= Bit(x);
        G.Area[x] = Bit(x);
      }
    for (int x = 1; x <= G.N; ++x)
      if (Order[x] == 0 && (Ends & Bit(x)) == 0) Visit(x, 0);
  }

private:
  void Visit(int x, int From) {
    Order[x] = Low[x] = ++Counter;
    Stack[++Top] = x;
    for (AtomMask m = G.Out[x] & ~Ends; m != 0; m &= m - 1) {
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
    bool Cycle = !OneAtom(System);
    for (AtomMask m = System; m != 0; m &= m - 1) {
      const int z = std::countr_zero(m);
      G.Area[z] = System;
      const AtomMask Inside = G.Out[z] & System;
      Cycle = Cycle && OneAtom(Inside & (Inside - 1));
    }
    if (Cycle) G.OnCycle |= System;
  }

  WalkGraph& G;
  std::array<int, MaxAtoms + 1> Order{};
  std::array<int, MaxAtoms + 1> Low{};
  std::array<int, MaxAtoms + 1> Stack{};
  int Top = 0;
  int Counter = 0;
  AtomMask Ends = 0;
};

void BuildWalkGraph(const AtomTable& Atoms, int N, WalkGraph& G) {
  G.N = N;
  for (int x = 0; x <= N; ++x) G.Out[x] = G.Listers[x] = 0;
  for (int x = 1; x <= N; ++x)
    for (int s = 1; s <= MaxConn && Atoms[x].ConnTo[s] != 0; ++s) {
      // Without a branch: an index the walk steps over adds no bit (entry 0
      // is cleared too and stands for no atom).
      const int y = Atoms[x].ConnTo[s];
      const AtomMask Valid = Follows(N, x, y);
      G.Out[x] |= Valid << (y & 63);
      G.Listers[Valid != 0 ? y : 0] |= Valid << x;
    }
  G.TwoWay = true;
  G.OnCycle = 0;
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

// The rings one search found: Size[r] atoms in At[r][1 to Size[r]], their
// atoms as a mask in Mask[r], for r from 1 to Count.
struct FoundRings {
  int Count = 0;
  std::array<uint8_t, MaxRings + 1> Size;
  std::array<std::array<uint8_t, LongestPath + 1>, MaxRings + 1> At;
  std::array<AtomMask, MaxRings + 1> Mask;

  RingType Ring(int r) const {
    RingType R;
    R.RingSize = Size[r];
    std::copy(At[r].begin() + 1, At[r].begin() + 1 + Size[r], R.AtList.begin() + 1);
    return R;
  }
};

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

  const FoundRings& Run(int Start) {
    S = Start;
    Found.Count = 0;
    Area = G.Area[S];
    if ((G.OnCycle & Bit(S)) != 0) {
      WalkCycle();
      return Found;
    }
    const int Shortest = FindRows();
    if (Shortest > LongestPath) return Found;
    Limit = Shortest;
    Best = LongestPath;
    Full = false;
    PathLen = 0;
    OnPath = 0;
    Visit(S, 0);
    return Found;
  }

private:
  // Fewest bonds to an atom that lists S, by level: Within[d] holds the atoms
  // no more than d bonds away, for d below Depth (the last one repeats).
  struct Row {
    std::array<AtomMask, LongestPath> Within;
    int Depth;
    AtomMask Seen, Frontier;
  };

  bool Follows(int a, int b) const { return vyl::Follows(G.N, a, b); }

  // The rows of S's neighbours, grown level by level together up to the
  // level at which one of them first reaches its own atom: the walk never
  // asks for more. Gives the shortest ring length, or Unreachable.
  //
  // With every bond walked both ways, a ring that leaves S by b and returns
  // by a neighbour c that the walk entered before b is one already met the
  // other way round, from c. So b's row starts only from the neighbours after
  // it, and the walk from b skips what could only repeat a ring.
  int FindRows() {
    int NRows = 0;
    AtomMask HasRow = 0;
    for (int s = 1; s <= MaxConn && Atoms[S].ConnTo[s] != 0; ++s) {
      const int b = Atoms[S].ConnTo[s];
      if (!Follows(S, b) || (Area & Bit(b)) == 0 || (HasRow & Bit(b)) != 0) continue;
      HasRow |= Bit(b);
      RowOf[b] = static_cast<uint8_t>(NRows);
      Second[NRows] = b;
      Row& R = Rows[NRows++];
      const AtomMask Closers = G.Listers[S] & Area & ~(G.TwoWay ? HasRow : Bit(b));
      R.Seen = Closers | Bit(S);
      R.Frontier = R.Seen & ~Bit(S);
      R.Depth = 0;
    }
    for (int d = 0;; ++d) {
      bool Reached = false, Growing = false;
      for (int k = 0; k < NRows; ++k) {
        Row& R = Rows[k];
        if (R.Frontier == 0) continue;
        R.Within[d] = (d == 0 ? 0 : R.Within[d - 1]) | R.Frontier;
        R.Depth = d + 1;
        Reached = Reached || (R.Frontier & Bit(Second[k])) != 0;
        AtomMask Next = 0;
        for (AtomMask m = R.Frontier & ~Bit(Second[k]); m != 0; m &= m - 1)
          Next |= G.Listers[std::countr_zero(m)];
        Next &= Area;
        R.Frontier = Next & ~R.Seen;
        R.Seen |= Next;
        Growing = Growing || R.Frontier != 0;
      }
      if (Reached) return 2 + d;
      if (!Growing) return Unreachable;
    }
  }

  // The atoms b that the path may descend into: a ring through the path and
  // b can have at most Limit atoms.
  AtomMask Candidates(int a, int f) const {
    const int Spare = Limit - PathLen - 1;
    if (Spare < 0) return 0;
    const AtomMask Open = G.Out[a] & Area & ~OnPath & ~Bit(f);
    if (PathLen >= 2) return Open & Reach(Rows[RowOf[Path[2]]], Spare);
    AtomMask c = 0;  // at S the row is the neighbour's own
    for (AtomMask m = Open; m != 0; m &= m - 1) {
      const int b = std::countr_zero(m);
      c |= Reach(Rows[RowOf[b]], Spare) & Bit(b);
    }
    return c;
  }

  static AtomMask Reach(const Row& R, int Spare) {
    return R.Depth == 0 ? 0 : R.Within[std::min(Spare, R.Depth - 1)];
  }

  void Visit(int a, int f) {
    Path[++PathLen] = a;
    OnPath |= Bit(a);
    AtomMask Next = Candidates(a, f);
    const bool Closes = f != S && (G.Out[a] & Bit(S)) != 0;
    // The walk takes the slots in order and stops at the one naming S; only
    // the candidates are entered, each once (a repeated slot walks the same
    // rings again).
    for (int s = 1; s <= MaxConn && Next != 0 && !Full; ++s) {
      const int b = Atoms[a].ConnTo[s];
      if (b == 0 || (b == S && Closes)) break;
      if (b > G.N || (Next & Bit(b)) == 0) continue;
      Next &= ~Bit(b);
      if (PathLen <= Best) Visit(b, a);
    }
    if (Closes && !Full) Record();
    OnPath &= ~Bit(a);
    --PathLen;
  }

  void Record() {
    AtomMask m = 0;
    for (int i = 1; i <= PathLen; ++i) m |= Bit(Path[i]);
    int r;
    if (PathLen < Best) {
      r = Found.Count = 1;
      Best = PathLen;
    } else if (PathLen == Best && Found.Count < MaxRings &&
               std::find(Found.Mask.begin() + 1, Found.Mask.begin() + 1 + Found.Count, m) ==
                   Found.Mask.begin() + 1 + Found.Count) {
      // Rings of one length with the same atoms: the subset test of
      // RingInRingList is equality here.
      r = ++Found.Count;
    } else {
      return;
    }
    Found.Size[r] = static_cast<uint8_t>(PathLen);
    Found.Mask[r] = m;
    for (int i = 1; i <= PathLen; ++i) Found.At[r][i] = static_cast<uint8_t>(Path[i]);
    // Every ring the walk finds has the shortest length, so a full list can
    // no longer change.
    Full = Found.Count == MaxRings;
  }

  // The walk round a plain cycle: it leaves S by the first slot into the
  // cycle and goes on by the one way forward; the walk the other way round
  // closes the same atoms.
  void WalkCycle() {
    int b = 0;
    for (int s = 1; s <= MaxConn && Atoms[S].ConnTo[s] != 0 && b == 0; ++s) {
      const int c = Atoms[S].ConnTo[s];
      if (Follows(S, c) && (Area & Bit(c)) != 0) b = c;
    }
    std::array<uint8_t, LongestPath + 1>& At = Found.At[1];
    int n = 0;
    At[++n] = static_cast<uint8_t>(S);
    for (int Prev = S, a = b; a != S;) {
      At[++n] = static_cast<uint8_t>(a);
      const int Next = std::countr_zero(G.Out[a] & Area & ~Bit(Prev));
      Prev = a;
      a = Next;
    }
    Found.Count = 1;
    Found.Size[1] = static_cast<uint8_t>(n);
    Found.Mask[1] = Area;
  }

  const AtomTable& Atoms;
  const WalkGraph& G;
  int S = 0;
  AtomMask Area = 0;
  FoundRings Found;
  // Rows of S's neighbours; RowOf[x] is read only for a neighbour x of S.
  std::array<Row, MaxConn> Rows;
  std::array<int, MaxConn> Second;
  std::array<uint8_t, MaxAtoms + 1> RowOf;
  std::array<int, LongestPath + 1> Path;  // entries 1 to PathLen are the path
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
  ShortestRingSearch Search(FAtomEntries, G);
  const FoundRings& Found = Search.Run(AtomIx);
  for (int r = 1; r <= Found.Count; ++r) RingList.RList[r] = Found.Ring(r);
  RingList.NrOfRings = Found.Count;
  return RingList.NrOfRings;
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
  AtomMask Skip = 0;  // atoms done, and cycles searched
  for (int a = 1; a <= FNumValidAtoms; ++a) {
    if ((Skip & Bit(a)) != 0 || !RingPossible(FAtomEntries, G, a)) continue;
    if ((G.OnCycle & Bit(a)) != 0) Skip |= G.Area[a];
    const FoundRings& Found = Search.Run(a);
    for (int r = 1; r <= Found.Count; ++r) {
      // Ring atoms come from the search and so lie in 1 to NAtoms, and the
      // subset test of RingInRingList is one on masks.
      const AtomMask Atoms = Found.Mask[r];
      bool Covered = false;
      for (int k = 1; k <= RingList.NrOfRings && !Covered; ++k) Covered = (Atoms & ~Listed[k]) == 0;
      if (Covered) continue;
      if (RingList.NrOfRings < MaxRings) {
        RingList.RList[++RingList.NrOfRings] = Found.Ring(r);
        Listed[RingList.NrOfRings] = Atoms;
      }
      for (int i = 1; i <= Found.Size[r]; ++i)
        if (GetNBonds(Found.At[r][i]) <= 2) Skip |= Bit(Found.At[r][i]);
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
