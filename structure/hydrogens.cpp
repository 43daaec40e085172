// Hydrogen count of an atom: explicit hydrogen neighbours plus implicit
// hydrogens from a small table of standard valences.
#include "Vyl_cstruct.h"

namespace vyl {

namespace {

constexpr uint8_t Hydrogen = 1;
constexpr uint8_t Carbon = 6;
constexpr uint8_t Nitrogen = 7;
constexpr uint8_t Phosphorus = 15;
constexpr uint8_t TripleBond = 3;
constexpr uint8_t AromaticBond = 4;

// Elements that are not listed never receive implicit hydrogens.
int StandardValence(uint8_t AtNum) {
  switch (AtNum) {
    case 1: case 9: case 17: case 35: case 53: return 1;  // H, F, Cl, Br, I
    case 8: case 16: return 2;                             // O, S
    case 5: case 7: case 15: return 3;                     // B, N, P
    case 6: case 14: case 32: return 4;                    // C, Si, Ge
    default: return 0;
  }
}

}  // namespace

int32_t TCTab::NrHAtoms(int32_t AtIx) const {
  if (!ValidAtom(AtIx) || FAtomEntries[AtIx].AtNum == Hydrogen) return 0;
  const CTElem& AE = FAtomEntries[AtIx];
  const int32_t NBonds = GetNBonds(AtIx);
  int32_t Explicit = 0;
  int32_t BondSum = 0;
  int32_t Aromatic = 0;
  bool TripleToTerminalCarbon = false;
  for (int s = 1; s <= NBonds; ++s) {
    const int n = AE.ConnTo[s];
    const uint8_t Typ = AE.TypConn[s];
    if (GetAtNum(n) == Hydrogen) ++Explicit;
    BondSum += Typ == AromaticBond ? 1 : Typ;
    if (Typ == AromaticBond) Aromatic = 1;
    if (Typ == TripleBond && GetAtNum(n) == Carbon && GetNBonds(n) == 1)
      TripleToTerminalCarbon = true;
  }
  const int32_t Valence = StandardValence(AE.AtNum);
  if (Valence > BondSum + Aromatic) return Valence - BondSum - Aromatic + Explicit + AE.Charge;
  // An isocyanide's terminal carbon got one hydrogen above; its nitrogen
  // takes it back, so the pair carries none.
  if (AE.AtNum == Nitrogen && TripleToTerminalCarbon) return -1;
  if (AE.AtNum == Phosphorus && BondSum == 4) return Explicit + 1;
  return Explicit;
}

int32_t TCTab::CalcMissingH() const {
  int32_t Sum = 0;
  for (int i = 1; i <= FNumValidAtoms; ++i) Sum += NrHAtoms(i);
  return Sum;
}

}  // namespace vyl
