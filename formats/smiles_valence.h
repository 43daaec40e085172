// Valence rules of SMILES, shared by the reader and the writer: the implicit
// hydrogens of organic-subset atoms, and whether an aromatic atom takes a
// double bond when the aromatic part is written as a Kekulé structure.
#pragma once

#include <cstdint>

namespace vyl::smiles {

// B C N O P S F Cl Br I: the atoms SMILES writes without brackets.
[[nodiscard]] bool InOrganicSubset(int32_t Z);

// Elements that SMILES writes in lower case when aromatic: b c n o p s
// (also without brackets) and se as te (only in brackets).
[[nodiscard]] bool HasAromaticSymbol(int32_t Z);

// Implicit hydrogens of an organic-subset atom whose bond orders sum to
// BondSum: its lowest normal valence that is at least BondSum, less BondSum;
// 0 when BondSum exceeds every normal valence or Z is not in the subset.
[[nodiscard]] int32_t ImplicitHydrogens(int32_t Z, int32_t BondSum);

// Whether an aromatic atom takes one double bond in the Kekulé structure:
// it does when its lowest allowed valence leaves room for one more bond
// beyond Used (its aromatic bonds counted once, other bonds by their order,
// its hydrogens). Organic-subset atoms use their normal valences; bracket
// atoms the valences of the isoelectronic neutral atom ([n+] as c, [cH-] as
// n, [o+] as n).
[[nodiscard]] bool TakesDoubleBond(int32_t Z, int32_t Charge, int32_t Used, bool Bracket);

}  // namespace vyl::smiles
