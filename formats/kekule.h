// Double bonds of a Kekulé structure: every atom that needs one gets exactly
// one, over the bonds allowed to take it. This is a perfect matching of the
// needing atoms, found with Edmonds' blossom algorithm, so odd rings (five-
// and seven-membered) are handled as well as even ones.
#pragma once

#include <array>
#include <cstdint>

namespace vyl::kekule {

inline constexpr int MaxNodes = 64;

// Atoms are numbered 0 to NNodes - 1 (at most MaxNodes); an atom that takes
// part lists its candidate partners in Adj. The matching is deterministic:
// it depends only on the order of the atoms and of their partner lists.
struct TMatcher {
  int NNodes = 0;
  std::array<std::array<uint8_t, 16>, MaxNodes> Adj{};
  std::array<uint8_t, MaxNodes> Degree{};

  void Reset(int N);
  // Adds a candidate bond between a and b; ignored once a list is full.
  void AddEdge(int a, int b);
  // Pairs every atom that has a partner list, or some of them when no
  // perfect pairing exists. Mate[i] is the partner of i, or -1.
  void Match(std::array<int, MaxNodes>& Mate) const;
};

}  // namespace vyl::kekule
