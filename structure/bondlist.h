// Helpers on the bond list of one atom entry (slots 1 to MaxConn).
#pragma once

#include "Vyl_cstruct.h"

namespace vyl::bondlist {

// First slot whose ConnTo is 0, or 0 when the list is full.
int FirstEmptySlot(const CTElem& AE);

// Removes slot Slot; the later slots move up by one and the last becomes empty.
void RemoveSlot(CTElem& AE, int Slot);

// Removes every slot naming Neighbour; true when one was removed.
bool RemoveNeighbour(CTElem& AE, int Neighbour);

// Keeps the lowest slot of each neighbour, empties the others and closes the
// gaps, so the occupied slots become 1 to k in their previous order.
void Tidy(CTElem& AE);

}  // namespace vyl::bondlist
