#include "bond_block.h"

#include <algorithm>
#include <array>

namespace vyl::bondblock {

namespace {

// Occupied slots of atom a, in slot order.
struct SlotList {
  int Len = 0;
  std::array<int, MaxConn + 1> Atom{};
  std::array<int, MaxConn + 1> Typ{};
};

// True when every list is compact, names atoms 1 to N other than its own
// atom at most once each, and every bond is listed on both sides with one type.
bool SymmetricAndCompact(const TCTab& Tab, std::array<SlotList, MaxAtoms + 1>& Lists) {
  const int N = Tab.NAtoms();
  for (int a = 1; a <= N; ++a) {
    SlotList& L = Lists[a];
    for (int s = 1; s <= MaxConn; ++s) {
      const int n = Tab.GetConnTo(a, s);
      if (n == 0) continue;
      if (L.Len != s - 1 || n > N || n == a) return false;
      for (int k = 1; k <= L.Len; ++k)
        if (L.Atom[k] == n) return false;
      ++L.Len;
      L.Atom[L.Len] = n;
      L.Typ[L.Len] = Tab.GetTypConn(a, s);
    }
  }
  for (int a = 1; a <= N; ++a)
    for (int k = 1; k <= Lists[a].Len; ++k) {
      const int n = Lists[a].Atom[k];
      const SlotList& Back = Lists[n];
      const int* End = Back.Atom.data() + Back.Len + 1;
      const int* Pos = std::find(Back.Atom.data() + 1, End, a);
      if (Pos == End || Back.Typ[static_cast<size_t>(Pos - Back.Atom.data())] != Lists[a].Typ[k]) return false;
    }
  return true;
}

// Satisfiability of two-literal clauses (implication graph, Tarjan's strongly
// connected components). Literal 2v is "v true", 2v + 1 is "v false".
class TwoSat {
public:
  explicit TwoSat(int Vars) : FEdges(static_cast<size_t>(2 * Vars)) {}

  static int Yes(int v) { return 2 * v; }
  static int No(int v) { return 2 * v + 1; }

  void AddClause(int l1, int l2) {  // l1 or l2
    FEdges[static_cast<size_t>(l1 ^ 1)].push_back(l2);
    FEdges[static_cast<size_t>(l2 ^ 1)].push_back(l1);
  }

  // Solves; false when unsatisfiable. Value(v) then gives a solution.
  bool Solve() {
    const size_t n = FEdges.size();
    FIndex.assign(n, -1);
    FLow.assign(n, 0);
    FComp.assign(n, -1);
    FOnStack.assign(n, false);
    for (size_t v = 0; v < n; ++v)
      if (FIndex[v] < 0) Visit(static_cast<int>(v));
    for (size_t v = 0; v < n; v += 2)
      if (FComp[v] == FComp[v + 1]) return false;
    return true;
  }

  // Components are numbered sinks first, so the literal whose component
  // comes first is the one that implies nothing false.
  bool Value(int v) const { return FComp[static_cast<size_t>(Yes(v))] < FComp[static_cast<size_t>(No(v))]; }

private:
  void Visit(int v) {
    const auto u = static_cast<size_t>(v);
    FIndex[u] = FLow[u] = FCounter++;
    FStack.push_back(v);
    FOnStack[u] = true;
    for (const int w : FEdges[u]) {
      const auto x = static_cast<size_t>(w);
      if (FIndex[x] < 0) {
        Visit(w);
        FLow[u] = std::min(FLow[u], FLow[x]);
      } else if (FOnStack[x]) {
        FLow[u] = std::min(FLow[u], FIndex[x]);
      }
    }
    if (FLow[u] != FIndex[u]) return;
    for (;;) {
      const int w = FStack.back();
      FStack.pop_back();
      FOnStack[static_cast<size_t>(w)] = false;
      FComp[static_cast<size_t>(w)] = FComps;
      if (w == v) break;
    }
    ++FComps;
  }

  std::vector<std::vector<int>> FEdges;
  std::vector<int> FIndex, FLow, FComp, FStack;
  std::vector<bool> FOnStack;
  int FCounter = 0;
  int FComps = 0;
};

}  // namespace

std::vector<BondLine> EachBondOnce(const TCTab& Tab) {
  const int N = Tab.NAtoms();
  std::array<std::array<bool, MaxAtoms + 1>, MaxAtoms + 1> Written{};
  std::vector<BondLine> Lines;
  for (int a = 1; a <= N; ++a)
    for (int s = 1; s <= MaxConn; ++s) {
      const int n = Tab.GetConnTo(a, s);
      if (n < 1 || n > N || n == a || Written[a][n]) continue;
      Written[a][n] = Written[n][a] = true;
      Lines.push_back({a, n, Tab.GetTypConn(a, s)});
    }
  return Lines;
}

// Variable (a, k), k = 1 to Len(a), is true when the k-th bond of atom a is
// written with a as its first atom. Those bonds must form a prefix of the
// list (k implies k - 1), the rest must be ascending (so every position
// before the longest ascending tail is forced), and each bond is written
// from exactly one side.
std::vector<BondLine> MolfileBondLines(const TCTab& Tab) {
  const int N = Tab.NAtoms();
  std::array<SlotList, MaxAtoms + 1> Lists{};
  if (!SymmetricAndCompact(Tab, Lists)) return EachBondOnce(Tab);

  std::array<int, MaxAtoms + 2> Base{};  // first variable of each atom
  for (int a = 1; a <= N; ++a) Base[a + 1] = Base[a] + Lists[a].Len;
  auto Var = [&Base](int a, int k) { return Base[a] + k - 1; };

  TwoSat Sat(Base[N + 1]);
  for (int a = 1; a <= N; ++a) {
    const SlotList& L = Lists[a];
    for (int k = 2; k <= L.Len; ++k) Sat.AddClause(TwoSat::No(Var(a, k)), TwoSat::Yes(Var(a, k - 1)));
    int Tail = L.Len;  // start of the longest ascending tail
    while (Tail > 1 && L.Atom[Tail - 1] < L.Atom[Tail]) --Tail;
    for (int k = 1; k < Tail; ++k) Sat.AddClause(TwoSat::Yes(Var(a, k)), TwoSat::Yes(Var(a, k)));
    for (int k = 1; k <= L.Len; ++k) {
      const int b = L.Atom[k];
      if (b < a) continue;  // each bond once
      const SlotList& M = Lists[b];
      const int j = static_cast<int>(std::find(M.Atom.begin() + 1, M.Atom.begin() + M.Len + 1, a) - M.Atom.begin());
      Sat.AddClause(TwoSat::Yes(Var(a, k)), TwoSat::Yes(Var(b, j)));
      Sat.AddClause(TwoSat::No(Var(a, k)), TwoSat::No(Var(b, j)));
    }
  }
  if (!Sat.Solve()) return EachBondOnce(Tab);

  std::vector<BondLine> Lines;
  for (int a = 1; a <= N; ++a)
    for (int k = 1; k <= Lists[a].Len && Sat.Value(Var(a, k)); ++k)
      Lines.push_back({a, Lists[a].Atom[k], Lists[a].Typ[k]});
  return Lines;
}

}  // namespace vyl::bondblock
