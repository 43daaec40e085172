// Which bonds of a small graph lie in a ring: those that are no bridge
// (Tarjan's lowlink, without recursion).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace vyl::graph {

inline constexpr int MaxNodes = 64;

// Edge(v, k) gives the k-th bond of atom v, k below Degree(v), as a pair of
// the other atom and the bond's index below NBonds. InRing[b] becomes true
// for every bond b that lies in a ring.
template <class DegreeFn, class EdgeFn, class Flags>
void MarkRingBonds(int NNodes, int NBonds, const DegreeFn& Degree, const EdgeFn& Edge, Flags& InRing) {
  std::array<int, MaxNodes> Order{}, Low{}, ParentBond{}, Next{}, Stack{};
  NNodes = std::min(NNodes, MaxNodes);
  std::fill(Order.begin(), Order.end(), -1);
  for (int b = 0; b < NBonds; ++b) InRing[b] = true;
  int Counter = 0;
  for (int Root = 0; Root < NNodes; ++Root) {
    if (Order[Root] >= 0) continue;
    int Top = 0;
    Stack[Top++] = Root;
    Order[Root] = Low[Root] = Counter++;
    ParentBond[Root] = -1;
    Next[Root] = 0;
    while (Top > 0) {
      const int v = Stack[Top - 1];
      if (Next[v] < Degree(v)) {
        const auto [w, b] = Edge(v, Next[v]++);
        if (b == ParentBond[v]) continue;
        if (Order[w] < 0) {
          Order[w] = Low[w] = Counter++;
          ParentBond[w] = b;
          Next[w] = 0;
          Stack[Top++] = w;
        } else {
          Low[v] = std::min(Low[v], Order[w]);
        }
      } else if (--Top > 0) {
        const int u = Stack[Top - 1];
        Low[u] = std::min(Low[u], Low[v]);
        if (Low[v] > Order[u]) InRing[ParentBond[v]] = false;
      }
    }
  }
}

}  // namespace vyl::graph
