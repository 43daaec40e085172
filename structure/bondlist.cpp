/*
 * Edits one atom entry's bond list in place: slots 1 to MaxConn hold neighbour indices, 0 meaning
 * empty, and each removal shifts later slots up.
 */
#include "bondlist.h"

namespace vyl::bondlist {

int FirstEmptySlot(const CTElem& AE) {
  for (int s = 1; s <= MaxConn; ++s)
    if (AE.ConnTo[s] == 0) return s;
  return 0;
}

void RemoveSlot(CTElem& AE, int Slot) {
  for (int s = Slot; s < MaxConn; ++s) {
    AE.ConnTo[s] = AE.ConnTo[s + 1];
    AE.TypConn[s] = AE.TypConn[s + 1];
  }
  AE.ConnTo[MaxConn] = 0;
  AE.TypConn[MaxConn] = 0;
}

bool RemoveNeighbour(CTElem& AE, int Neighbour) {
  bool Removed = false;
  if (Neighbour == 0) return false;  // would match every empty slot
  for (int s = 1; s <= MaxConn;) {
    // s does not advance after a removal, because the shift has moved the next slot's neighbour
    // into slot s.
    if (AE.ConnTo[s] == Neighbour) {
      RemoveSlot(AE, s);
      Removed = true;
    } else {
      ++s;
    }
  }
  return Removed;
}

void Tidy(CTElem& AE) {
  BondListType Conn{};
  BondListType Typ{};
  int k = 0;
  // Example: neighbours 0, 5, 3, 5 become 5, 3, keeping the types of slots 2 and 3.
  for (int s = 1; s <= MaxConn; ++s) {
    const uint8_t n = AE.ConnTo[s];
    if (n == 0) continue;
    bool Seen = false;
    for (int j = 1; j <= k && !Seen; ++j) Seen = Conn[j] == n;
    if (Seen) continue;
    ++k;
    Conn[k] = n;
    Typ[k] = AE.TypConn[s];
  }
  AE.ConnTo = Conn;
  AE.TypConn = Typ;
}

}  // namespace vyl::bondlist
