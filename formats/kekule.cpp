// Edmonds' blossom algorithm on at most 64 atoms: a greedy start, then one
// search for an augmenting path from every atom left unpaired.
#include "kekule.h"

#include <algorithm>

namespace vyl::kekule {

void TMatcher::Reset(int N) {
  // Only the degrees of the first NNodes atoms are cleared; adjacency rows need no clearing
  // because every read is bounded by Degree.
  NNodes = std::clamp(N, 0, MaxNodes);
  std::fill(Degree.begin(), Degree.begin() + NNodes, uint8_t{0});
}

void TMatcher::AddEdge(int a, int b) {
  // Out-of-range ends, self-loops and edges past either atom's row capacity are dropped; a
  // repeated edge is stored twice.
  if (a < 0 || b < 0 || a >= NNodes || b >= NNodes || a == b) return;
  if (Degree[a] >= Adj[a].size() || Degree[b] >= Adj[b].size()) return;
  Adj[a][Degree[a]++] = static_cast<uint8_t>(b);
  Adj[b][Degree[b]++] = static_cast<uint8_t>(a);
}

namespace {

struct TSearch {
  const TMatcher& G;
  std::array<int, MaxNodes>& Mate;
  std::array<int, MaxNodes> Parent{};
  std::array<int, MaxNodes> Base{};
  std::array<bool, MaxNodes> Used{};
  std::array<bool, MaxNodes> InBlossom{};
  std::array<int, MaxNodes> Queue{};
  int Head = 0, Tail = 0;

  TSearch(const TMatcher& g, std::array<int, MaxNodes>& m) : G(g), Mate(m) {}

  // Walks from a to the root through blossom bases and mates, marking each base, then walks from b
  // until it meets a marked base: the nearest common base of the two tree paths.
  int CommonBase(int a, int b) {
    std::array<bool, MaxNodes> Seen{};
    for (;;) {
      a = Base[a];
      Seen[a] = true;
      if (Mate[a] < 0) break;
      a = Parent[Mate[a]];
    }
    for (;;) {
      b = Base[b];
      if (Seen[b]) return b;
      b = Parent[Mate[b]];
    }
  }

  // Marks the blossoms on the path from v down to base b and points each step's Parent back along
  // the odd cycle, so paths can later leave through either side.
  void MarkPath(int v, int b, int Child) {
    while (Base[v] != b) {
      InBlossom[Base[v]] = InBlossom[Base[Mate[v]]] = true;
      Parent[v] = Child;
      Child = Mate[v];
      v = Parent[Mate[v]];
    }
  }

  // The free end of an augmenting path from Root, or -1.
  int FindPath(int Root) {
    const int n = G.NNodes;
    std::fill(Used.begin(), Used.begin() + n, false);
    std::fill(Parent.begin(), Parent.begin() + n, -1);
    for (int i = 0; i < n; ++i) Base[i] = i;
    Used[Root] = true;
    Head = Tail = 0;
    Queue[Tail++] = Root;
    while (Head < Tail) {
      const int v = Queue[Head++];
      for (int k = 0; k < G.Degree[v]; ++k) {
        const int to = G.Adj[v][k];
        // Skips an edge inside one contracted blossom and the edge to v's own mate.
        if (Base[v] == Base[to] || Mate[v] == to) continue;
        // Here to is an even atom of the tree (the root, or its mate has a parent), so the edge
        // closes an odd cycle, which is contracted to base b.
        if (to == Root || (Mate[to] >= 0 && Parent[Mate[to]] >= 0)) {
          const int b = CommonBase(v, to);
          std::fill(InBlossom.begin(), InBlossom.begin() + n, false);
          MarkPath(v, b, to);
          MarkPath(to, b, v);
          for (int i = 0; i < n; ++i)
            if (InBlossom[Base[i]]) {
              Base[i] = b;
              if (!Used[i]) {
                Used[i] = true;
                Queue[Tail++] = i;
              }
            }
        } else if (Parent[to] < 0) {
          Parent[to] = v;
          // An unpaired to ends an augmenting path; otherwise its mate becomes even and is queued.
          if (Mate[to] < 0) return to;
          Used[Mate[to]] = true;
          Queue[Tail++] = Mate[to];
        }
      }
    }
    return -1;
  }
};

}  // namespace

void TMatcher::Match(std::array<int, MaxNodes>& Mate) const {
  std::fill(Mate.begin(), Mate.end(), -1);
  // Greedy start: most aromatic systems are paired completely by it.
  for (int v = 0; v < NNodes; ++v) {
    if (Mate[v] >= 0) continue;
    for (int k = 0; k < Degree[v]; ++k) {
      const int to = Adj[v][k];
      if (Mate[to] < 0) {
        Mate[v] = to;
        Mate[to] = v;
        break;
      }
    }
  }
  TSearch Search(*this, Mate);
  for (int v = 0; v < NNodes; ++v) {
    if (Mate[v] >= 0 || Degree[v] == 0) continue;
    int u = Search.FindPath(v);
    // Flips the pairs along the path back to the root; the root was unpaired, so next becomes -1
    // there and the loop stops.
    while (u >= 0) {
      const int pv = Search.Parent[u];
      const int next = Mate[pv];
      Mate[u] = pv;
      Mate[pv] = u;
      u = next;
    }
  }
}

}  // namespace vyl::kekule
