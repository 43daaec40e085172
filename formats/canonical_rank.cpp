#include "canonical_rank.h"

#include <algorithm>

namespace vyl::canon {

namespace {

// Mixes a value into a hash (the finalizer of splitmix64).
uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  h ^= h >> 30;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebULL;
  return h ^ (h >> 31);
}

// Splits every class by Hash: atoms of a class with different hashes get
// different classes, each numbered by the atoms ordered before it, so a
// class keeps its place when it splits. Returns the number of classes.
int SplitClasses(const std::array<uint64_t, MaxAtoms>& Hash, int N, std::array<int, MaxAtoms>& Class) {
  // Atoms grouped by class (class numbers lie below N), then each group of
  // several ordered by hash; groups are small, insertion sort does.
  std::array<int, MaxAtoms + 1> First{};
  for (int a = 0; a < N; ++a) ++First[Class[a] + 1];
  for (int c = 0; c < N; ++c) First[c + 1] += First[c];
  std::array<int, MaxAtoms> Order{};
  std::array<int, MaxAtoms> Fill = {};
  for (int a = 0; a < N; ++a) Order[First[Class[a]] + Fill[Class[a]]++] = a;
  for (int c = 0; c < N; ++c)
    for (int i = First[c] + 1; i < First[c + 1]; ++i) {
      const int a = Order[i];
      int j = i;
      for (; j > First[c] && Hash[Order[j - 1]] > Hash[a]; --j) Order[j] = Order[j - 1];
      Order[j] = a;
    }
  std::array<int, MaxAtoms> Next{};
  int Count = 0;
  for (int i = 0; i < N; ++i) {
    const int a = Order[i], p = i > 0 ? Order[i - 1] : -1;
    if (p >= 0 && Class[p] == Class[a] && Hash[p] == Hash[a]) {
      Next[a] = Next[p];
    } else {
      Next[a] = i;
      ++Count;
    }
  }
  for (int a = 0; a < N; ++a) Class[a] = Next[a];
  return Count;
}

// Splits classes by neighbourhoods until stable; returns the number of
// distinct classes. An atom's neighbourhood is hashed from its neighbours'
// classes and bonds, sorted: the hash depends on the graph alone, so the
// ranks stay canonical even should two neighbourhoods share a hash (they
// would only split later).
int Refine(const TRankGraph& G, std::array<int, MaxAtoms>& Class, int Distinct) {
  const int N = G.N;
  std::array<uint64_t, MaxAtoms> Hash{};
  while (Distinct < N) {
    for (int a = 0; a < N; ++a) {
      std::array<uint32_t, MaxConn> Nbr{};
      const int Count = G.Degree[a];
      for (int k = 0; k < Count; ++k) {
        const uint32_t v = static_cast<uint32_t>(Class[G.Nbr[a][k]]) * 8 + G.BondClass[a][k];
        int j = k;
        for (; j > 0 && Nbr[j - 1] > v; --j) Nbr[j] = Nbr[j - 1];
        Nbr[j] = v;
      }
      uint64_t h = static_cast<uint64_t>(Count);
      for (int k = 0; k < Count; ++k) h = Mix(h, Nbr[k]);
      Hash[a] = h;
    }
    const int Now = SplitClasses(Hash, N, Class);
    if (Now == Distinct) break;
    Distinct = Now;
  }
  return Distinct;
}

// Splits tied classes by the classes of all atoms at each distance from
// their atoms: separates atoms that neighbourhoods alone leave tied although
// no symmetry of the graph exchanges them (as in some cages). The hash of an
// atom's view is a sum, so that no sorting is needed. Returns the number of
// classes.
int SplitByDistances(const TRankGraph& G, std::array<int, MaxAtoms>& Class) {
  const int N = G.N;
  std::array<int, MaxAtoms> Size{};
  for (int a = 0; a < N; ++a) ++Size[Class[a]];
  std::array<uint64_t, MaxAtoms> Hash{};
  std::array<uint8_t, MaxAtoms> Dist{};
  std::array<int, MaxAtoms> Queue{};
  for (int a = 0; a < N; ++a) {
    if (Size[Class[a]] < 2) continue;
    // Bonds from a to every atom, breadth-first; 255 for another part.
    std::fill(Dist.begin(), Dist.begin() + N, uint8_t{255});
    int Head = 0, Tail = 0;
    Queue[Tail++] = a;
    Dist[a] = 0;
    while (Head < Tail) {
      const int v = Queue[Head++];
      for (int k = 0; k < G.Degree[v]; ++k) {
        const int w = G.Nbr[v][k];
        if (Dist[w] != 255) continue;
        Dist[w] = static_cast<uint8_t>(Dist[v] + 1);
        Queue[Tail++] = w;
      }
    }
    uint64_t h = 0;
    for (int b = 0; b < N; ++b) h += Mix(0, static_cast<uint64_t>(Dist[b]) * 64 + static_cast<uint64_t>(Class[b]));
    Hash[a] = h;
  }
  return SplitClasses(Hash, N, Class);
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
  if (Distinct < N) Distinct = Refine(G, Rank, SplitByDistances(G, Rank));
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
