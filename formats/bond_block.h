// The bonds of a connection table as a list of lines, each bond once, for
// the writers.
#pragma once

#include "Vyl_cstruct.h"

#include <array>
#include <cstdint>

namespace vyl::bondblock {

struct BondLine {
  uint8_t First;
  uint8_t Second;
  uint8_t Typ;
};

// Every slot gives at most one line, so the lines fit a fixed table. Lines
// past Count are never read and stay uninitialised.
class BondLines {
public:
  int Count() const { return FCount; }
  const BondLine* begin() const { return FLines.data(); }
  const BondLine* end() const { return FLines.data() + FCount; }

  void Add(int First, int Second, int Typ) {
    if (FCount >= static_cast<int>(FLines.size())) return;
    FLines[static_cast<size_t>(FCount++)] = {static_cast<uint8_t>(First), static_cast<uint8_t>(Second),
                                             static_cast<uint8_t>(Typ)};
  }

private:
  int FCount = 0;
  std::array<BondLine, MaxAtoms * MaxConn> FLines;
};

// Every bond between atoms 1 to NAtoms once, in the order first met when
// walking the atoms and their slots. Bonds to indices that name no atom, and
// bonds of an atom to itself, are left out.
[[nodiscard]] BondLines EachBondOnce(const TCTab& Tab);

// The same bonds, ordered and oriented so that the MDL readers rebuild every
// bond list slot for slot. The readers enter each line on its first atom's
// side and then complete the other sides in ascending atom order, so a list
// comes back as the bonds its atom is first of, in line order, followed by
// the others in ascending order. When no choice of lines gives the stored
// lists (or the table is not symmetric and compact), EachBondOnce is used.
[[nodiscard]] BondLines MolfileBondLines(const TCTab& Tab);

}  // namespace vyl::bondblock
