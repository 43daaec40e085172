// Atom attribute bits: ring membership and size, branching, chain ends.
#include "Vyl_cstruct.h"

namespace vyl {

namespace {

// Bits of CTElem::Attrib; an atom gets either the chain bits or the ring bits, and Branching on
// top of either.
constexpr uint8_t ChainAtom = 0x01;
constexpr uint8_t OtherRingSize = 0x02;
constexpr uint8_t FiveRing = 0x04;
constexpr uint8_t SixRing = 0x08;
constexpr uint8_t Branching = 0x10;
constexpr uint8_t RingAtom = 0x20;
constexpr uint8_t ChainEnd = 0x40;
constexpr uint8_t SeveralRings = 0x80;

// Sizes 5 and 6 have their own bit; any other size, such as 3 or 7, sets OtherRingSize.
uint8_t RingBits(int Size) {
  if (Size == 5) return RingAtom | FiveRing;
  if (Size == 6) return RingAtom | SixRing;
  return RingAtom | OtherRingSize;
}

}  // namespace

int32_t TCTab::CalcAttributes() {
  // Every entry is cleared, slot 0 and those above NAtoms included.
  for (CTElem& AE : FAtomEntries) AE.Attrib = 0;
  RingListType Rings;
  const int32_t n = FindSSSR(Rings);
  for (int r = 1; r <= n; ++r) {
    const RingType& Ring = Rings.RList[r];
    const uint8_t Bits = RingBits(Ring.RingSize);
    for (int i = 1; i <= Ring.RingSize; ++i) {
      uint8_t& Attrib = FAtomEntries[Ring.AtList[i]].Attrib;
      // An atom already marked by an earlier SSSR ring also gets SeveralRings, as the two shared
      // atoms of two fused rings do.
      const bool InRingAlready = (Attrib & (OtherRingSize | FiveRing | SixRing | RingAtom)) != 0;
      Attrib |= InRingAlready ? Bits | SeveralRings : Bits;
    }
  }
  for (int i = 1; i <= FNumValidAtoms; ++i) {
    uint8_t& Attrib = FAtomEntries[i].Attrib;
    const int32_t NBonds = GetNBonds(i);
    // Atoms in no ring are chain atoms; ChainEnd marks those with exactly one bond.
    if (Attrib == 0) Attrib = NBonds == 1 ? ChainAtom | ChainEnd : ChainAtom;
    if (NBonds > 2) Attrib |= Branching;
  }
  // The number of SSSR rings.
  return n;
}

void TCTab::ClearAttributes() {
  for (int i = 1; i <= FNumValidAtoms; ++i) FAtomEntries[i].Attrib = 0;
}

}  // namespace vyl
