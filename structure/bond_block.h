// The bonds of a connection table as a list of lines, each bond once, for
// the writers.
#pragma once

#include "Vyl_cstruct.h"

#include <vector>

namespace vyl::bondblock {

struct BondLine {
  int First;
  int Second;
  int Typ;
};

// Every bond between atoms 1 to NAtoms once, in the order first met when
// walking the atoms and their slots. Bonds to indices that name no atom, and
// bonds of an atom to itself, are left out.
[[nodiscard]] std::vector<BondLine> EachBondOnce(const TCTab& Tab);

// The same bonds, ordered and oriented so that the MDL readers rebuild every
// bond list slot for slot. The readers enter each line on its first atom's
// side and then complete the other sides in ascending atom order, so a list
// comes back as the bonds its atom is first of, in line order, followed by
// the others in ascending order. When no choice of lines gives the stored
// lists (or the table is not symmetric and compact), EachBondOnce is used.
[[nodiscard]] std::vector<BondLine> MolfileBondLines(const TCTab& Tab);

}  // namespace vyl::bondblock
