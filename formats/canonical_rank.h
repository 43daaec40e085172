// Canonical ranking of the atoms of a small labelled graph: ranks that
// depend only on the graph, not on the order in which its atoms are given.
// Atoms start in classes of their invariant; a class is split by the ranks
// and bond classes of its atoms' neighbours until nothing splits any more;
// then the lowest tie is broken by setting one of its atoms apart, and the
// refinement runs again, until every atom has a rank of its own.
#pragma once

#include <array>
#include <cstdint>

#include <Vyl_cstruct.h>

namespace vyl::canon {

struct TRankGraph {
  int N = 0;  // at most MaxAtoms
  std::array<uint64_t, MaxAtoms> Invariant{};
  std::array<uint8_t, MaxAtoms> Degree{};
  std::array<std::array<uint8_t, MaxConn>, MaxAtoms> Nbr{};
  std::array<std::array<uint8_t, MaxConn>, MaxAtoms> BondClass{};  // 0 to 7
};

// Rank[a] is 0 to N - 1, every rank used once. Atoms of lower invariant
// rank lower.
void CanonicalRanks(const TRankGraph& G, std::array<int, MaxAtoms>& Rank);

}  // namespace vyl::canon
