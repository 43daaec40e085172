#include "bond_block.h"

#include <algorithm>

namespace vyl::bondblock {

namespace {

// Occupied slots of atom a, in slot order, with the slot that names a in the
// neighbour's list. Only entries 1 to Len are ever read, so the rest stays
// uninitialised.
struct SlotList {
  int Len = 0;
  std::array<uint8_t, MaxConn + 1> Atom;
  std::array<uint8_t, MaxConn + 1> Typ;
  std::array<uint8_t, MaxConn + 1> Back;
};

using SlotLists = std::array<SlotList, MaxAtoms + 1>;

// True when every list is compact, names atoms 1 to N other than its own
// atom at most once each, and every bond is listed on both sides with one type.
bool SymmetricAndCompact(const TCTab& Tab, SlotLists& Lists) {
  const int N = Tab.NAtoms();
  // Slot[a][n]: the slot of a that names n, 0 for none; rows and columns 0
  // to N are cleared.
  std::array<std::array<uint8_t, MaxAtoms + 1>, MaxAtoms + 1> Slot;
  for (int a = 0; a <= N; ++a) std::fill_n(Slot[a].begin(), N + 1, uint8_t{0});
  for (int a = 1; a <= N; ++a) {
    const CTElem AE = Tab.GetAtomEntries(a);
    SlotList& L = Lists[a];
    for (int s = 1; s <= MaxConn; ++s) {
      const int n = AE.ConnTo[s];
      if (n == 0) continue;
      if (L.Len != s - 1 || n > N || n == a || Slot[a][n] != 0) return false;
      ++L.Len;
      L.Atom[L.Len] = static_cast<uint8_t>(n);
      L.Typ[L.Len] = AE.TypConn[s];
      Slot[a][n] = static_cast<uint8_t>(L.Len);
    }
  }
  for (int a = 1; a <= N; ++a) {
    SlotList& L = Lists[a];
    for (int k = 1; k <= L.Len; ++k) {
      const int n = L.Atom[k];
      const int j = Slot[n][a];
      if (j == 0 || Lists[n].Typ[j] != L.Typ[k]) return false;
      L.Back[k] = static_cast<uint8_t>(j);
    }
  }
  return true;
}

constexpr int kMaxVars = MaxAtoms * MaxConn;
constexpr int kMaxLits = 2 * kMaxVars;

// Variable (a, k), k = 1 to Len(a), is true when the k-th bond of atom a is
// written with a as its first atom. Those bonds must form a prefix of the
// list (k implies k - 1), the rest must be ascending (so every position
// before the longest ascending tail is forced true), and each bond is
// written from exactly one side (the variables of its two slots differ).
//
// The clauses are solved by Tarjan's strongly connected components on the
// implication graph, whose edges follow from the lists and are not stored.
// Literal 2v is "v true", 2v + 1 is "v false". The edges of a literal are
// visited in the order in which the clauses would be listed atom by atom
// (prefix clauses, forcing clauses, then the bonds to higher atoms), which
// fixes the solution chosen where several rebuild the lists.
class BondSat {
public:
  BondSat(const TCTab& Tab, const SlotLists& Lists) {
    const int N = Tab.NAtoms();
    std::array<int, MaxAtoms + 2> Base{};  // first variable of each atom
    for (int a = 1; a <= N; ++a) Base[a + 1] = Base[a] + Lists[a].Len;
    FVars = Base[N + 1];
    for (int a = 1; a <= N; ++a) {
      const SlotList& L = Lists[a];
      int Tail = L.Len;  // start of the longest ascending tail
      while (Tail > 1 && L.Atom[Tail - 1] < L.Atom[Tail]) --Tail;
      for (int k = 1; k <= L.Len; ++k) {
        const int b = L.Atom[k];
        Var& V = FVar[static_cast<size_t>(Base[a] + k - 1)];
        V.Partner = static_cast<int16_t>(Base[b] + L.Back[k] - 1);
        V.PartnerLower = b < a;
        V.Forced = k < Tail;
        V.First = k == 1;
        V.Last = k == L.Len;
      }
    }
  }

  // False when unsatisfiable. Value(v) then gives a solution.
  bool Solve() {
    const int Lits = 2 * FVars;
    for (size_t l = 0; l < static_cast<size_t>(Lits); ++l) FIndex[l] = FComp[l] = -1;
    for (int l = 0; l < Lits; ++l)
      if (FIndex[static_cast<size_t>(l)] < 0) Visit(l);
    for (int l = 0; l < Lits; l += 2)
      if (FComp[static_cast<size_t>(l)] == FComp[static_cast<size_t>(l + 1)]) return false;
    return true;
  }

  // Components are numbered sinks first, so the literal whose component
  // comes first is the one that implies nothing false.
  bool Value(int v) const { return FComp[static_cast<size_t>(2 * v)] < FComp[static_cast<size_t>(2 * v + 1)]; }

private:
  struct Var {
    int16_t Partner;    // the variable of the bond's other slot
    bool PartnerLower;  // its atom comes before this one
    bool Forced;
    bool First;
    bool Last;
  };

  static int Yes(int v) { return 2 * v; }
  static int No(int v) { return 2 * v + 1; }

  // What literal l implies, in clause order; at most three literals.
  int Implied(int l, std::array<int, 3>& Out) const {
    const int v = l >> 1;
    const Var& V = FVar[static_cast<size_t>(v)];
    int n = 0;
    if ((l & 1) == 0) {  // v true: the partner is false, and so is not k - 1
      if (V.PartnerLower) Out[static_cast<size_t>(n++)] = No(V.Partner);
      if (!V.First) Out[static_cast<size_t>(n++)] = Yes(v - 1);
      if (!V.PartnerLower) Out[static_cast<size_t>(n++)] = No(V.Partner);
    } else {  // v false: the partner is true, k + 1 false, a forced v true
      if (V.PartnerLower) Out[static_cast<size_t>(n++)] = Yes(V.Partner);
      if (!V.Last) Out[static_cast<size_t>(n++)] = No(v + 1);
      if (V.Forced) Out[static_cast<size_t>(n++)] = Yes(v);
      if (!V.PartnerLower) Out[static_cast<size_t>(n++)] = Yes(V.Partner);
    }
    return n;
  }

  void Visit(int l) {
    const auto u = static_cast<size_t>(l);
    FIndex[u] = FLow[u] = FCounter++;
    FStack[static_cast<size_t>(FStackLen++)] = static_cast<int16_t>(l);
    std::array<int, 3> Next;
    const int n = Implied(l, Next);
    for (int e = 0; e < n; ++e) {
      const auto x = static_cast<size_t>(Next[static_cast<size_t>(e)]);
      if (FIndex[x] < 0) {
        Visit(static_cast<int>(x));
        FLow[u] = std::min(FLow[u], FLow[x]);
      } else if (FComp[x] < 0) {  // still on the stack
        FLow[u] = std::min(FLow[u], FIndex[x]);
      }
    }
    if (FLow[u] != FIndex[u]) return;
    for (;;) {
      const int w = FStack[static_cast<size_t>(--FStackLen)];
      FComp[static_cast<size_t>(w)] = FComps;
      if (w == l) break;
    }
    ++FComps;
  }

  // Only the first 2 * FVars literals are used, so nothing is cleared
  // beyond them.
  int FVars = 0;
  std::array<Var, kMaxVars> FVar;
  std::array<int16_t, kMaxLits> FIndex, FLow, FComp, FStack;
  int16_t FStackLen = 0;
  int16_t FCounter = 0;
  int16_t FComps = 0;
};

}  // namespace

namespace {

void AddEachBondOnce(const TCTab& Tab, BondLines& Lines) {
  const int N = Tab.NAtoms();
  std::array<std::array<bool, MaxAtoms + 1>, MaxAtoms + 1> Written{};
  for (int a = 1; a <= N; ++a) {
    const CTElem AE = Tab.GetAtomEntries(a);
    for (int s = 1; s <= MaxConn; ++s) {
      const int n = AE.ConnTo[s];
      if (n < 1 || n > N || n == a || Written[a][n]) continue;
      Written[a][n] = Written[n][a] = true;
      Lines.Add(a, n, AE.TypConn[s]);
    }
  }
}

}  // namespace

BondLines EachBondOnce(const TCTab& Tab) {
  BondLines Lines;
  AddEachBondOnce(Tab, Lines);
  return Lines;
}

BondLines MolfileBondLines(const TCTab& Tab) {
  BondLines Lines;
  SlotLists Lists;
  if (!SymmetricAndCompact(Tab, Lists)) {
    AddEachBondOnce(Tab, Lines);
    return Lines;
  }
  BondSat Sat(Tab, Lists);
  if (!Sat.Solve()) {
    AddEachBondOnce(Tab, Lines);
    return Lines;
  }
  int v = 0;  // variable of (a, 1)
  for (int a = 1; a <= Tab.NAtoms(); ++a) {
    const SlotList& L = Lists[a];
    for (int k = 1; k <= L.Len && Sat.Value(v + k - 1); ++k) Lines.Add(a, L.Atom[k], L.Typ[k]);
    v += L.Len;
  }
  return Lines;
}

}  // namespace vyl::bondblock
