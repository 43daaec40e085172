#include "canonical_rank.h"

#include <algorithm>

namespace vyl::canon {

namespace {

// An atom's key in one round: its class and the sorted classes of its
// neighbours, each joined with the bond's class.
struct TKey {
  int Class = 0;
  uint8_t Count = 0;
  std::array<uint16_t, MaxConn> Nbr{};
};

bool KeyLess(const TKey& a, const TKey& b) {
  if (a.Class != b.Class) return a.Class < b.Class;
  if (a.Count != b.Count) return a.Count < b.Count;
  for (int i = 0; i < a.Count; ++i)
    if (a.Nbr[i] != b.Nbr[i]) return a.Nbr[i] < b.Nbr[i];
  return false;
}

bool KeyEqual(const TKey& a, const TKey& b) { return !KeyLess(a, b) && !KeyLess(b, a); }

// Class numbers from Order (atoms sorted by key): the class of an atom is
// the number of atoms whose key is less, so a class keeps its place when it
// splits. Returns the number of distinct classes.
int AssignClasses(const std::array<int, MaxAtoms>& Order, const std::array<TKey, MaxAtoms>& Key, int N,
                  std::array<int, MaxAtoms>& Class) {
  int Distinct = 0;
  for (int i = 0; i < N; ++i) {
    if (i == 0 || !KeyEqual(Key[Order[i - 1]], Key[Order[i]])) {
      ++Distinct;
      Class[Order[i]] = i;
    } else {
      Class[Order[i]] = Class[Order[i - 1]];
    }
  }
  return Distinct;
}

// Splits classes by neighbourhoods until stable; returns the number of
// distinct classes.
int Refine(const TRankGraph& G, std::array<int, MaxAtoms>& Class, int Distinct) {
  const int N = G.N;
  std::array<TKey, MaxAtoms> Key{};
  std::array<int, MaxAtoms> Order{};
  while (Distinct < N) {
    for (int a = 0; a < N; ++a) {
      TKey& K = Key[a];
      K.Class = Class[a];
      K.Count = G.Degree[a];
      for (int k = 0; k < K.Count; ++k)
        K.Nbr[k] = static_cast<uint16_t>(Class[G.Nbr[a][k]] * 8 + G.BondClass[a][k]);
      std::sort(K.Nbr.begin(), K.Nbr.begin() + K.Count);
      Order[a] = a;
    }
    std::sort(Order.begin(), Order.begin() + N, [&](int x, int y) { return KeyLess(Key[x], Key[y]); });
    const int Now = AssignClasses(Order, Key, N, Class);
    if (Now == Distinct) break;
    Distinct = Now;
  }
  return Distinct;
}

}  // namespace

void CanonicalRanks(const TRankGraph& G, std::array<int, MaxAtoms>& Rank) {
  const int N = std::min(G.N, MaxAtoms);
  std::array<int, MaxAtoms> Order{};
  for (int a = 0; a < N; ++a) Order[a] = a;
  std::sort(Order.begin(), Order.begin() + N, [&](int x, int y) { return G.Invariant[x] < G.Invariant[y]; });
  int Distinct = 0;
  for (int i = 0; i < N; ++i) {
    if (i == 0 || G.Invariant[Order[i - 1]] != G.Invariant[Order[i]]) {
      ++Distinct;
      Rank[Order[i]] = i;
    } else {
      Rank[Order[i]] = Rank[Order[i - 1]];
    }
  }
  Distinct = Refine(G, Rank, Distinct);
  while (Distinct < N) {
    // The lowest class shared by several atoms: one of them keeps the class
    // number, the others move one up. Which one does not matter for atoms
    // that the graph's symmetry exchanges.
    int Tied = -1;
    std::array<int, MaxAtoms> Count{};
    for (int a = 0; a < N; ++a) ++Count[Rank[a]];
    for (int c = 0; c < N && Tied < 0; ++c)
      if (Count[c] > 1) Tied = c;
    bool Chosen = false;
    for (int a = 0; a < N; ++a) {
      if (Rank[a] != Tied) continue;
      if (Chosen) Rank[a] = Tied + 1;
      Chosen = true;
    }
    Distinct = Refine(G, Rank, Distinct + 1);
  }
}

}  // namespace vyl::canon
