// The bonds of a table read as MakeSymmetricConnections would settle them:
// a bond listed on either side counts once, with its type from the list of
// the lower-numbered atom where both list it. Slots naming no atom of the
// table, or the atom itself, are skipped. For algorithms that take any
// table as it stands (SMILES writing, 2-D coordinates).
#pragma once

#include "Vyl_cstruct.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vyl::bondview {

// Visit(a, b, Typ) once for every bond, a < b, both 1-based.
template <class Fn>
void ForEachBond(const TCTab& Tab, const Fn& Visit) {
  const int N = Tab.NAtoms();
  std::array<BondListType, MaxAtoms + 1> Conn{}, Typ{};
  for (int i = 1; i <= N; ++i) {
    const CTElem E = Tab.GetAtomEntries(i);
    Conn[i] = E.ConnTo;
    Typ[i] = E.TypConn;
  }
  // The slot of At's list that first names Nbr, or 0.
  const auto SlotOf = [&Conn](int At, int Nbr) {
    for (int s = 1; s <= MaxConn; ++s)
      if (Conn[At][s] == Nbr) return s;
    return 0;
  };
  for (int i = 1; i <= N; ++i)
    for (int s = 1; s <= MaxConn; ++s) {
      const int n = Conn[i][s];
      if (n < 1 || n > N || n == i || SlotOf(i, n) != s) continue;
      // A pair the lower atom lists is met there; in the higher atom's list
      // only when the lower one does not list it.
      if (n < i && SlotOf(n, i) != 0) continue;
      Visit(std::min(i, n), std::max(i, n), Typ[i][s]);
    }
}

}  // namespace vyl::bondview
