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

// The hydrogens of atom AE, not itself a hydrogen, with NBonds filled slots
// (the slots read are 1 to NBonds, gaps included). AtNumOf and NBondsOf
// answer for a neighbour index as GetAtNum and GetNBonds do. A template so
// that CalcMissingH runs it inline for every atom.
template <class AtNumFn, class NBondsFn>
int32_t HydrogenCount(const CTElem& AE, int32_t NBonds, const AtNumFn& AtNumOf,
                      const NBondsFn& NBondsOf) {
  int32_t Explicit = 0;
  int32_t BondSum = 0;
  int32_t Aromatic = 0;
  bool TripleToTerminalCarbon = false;
  for (int s = 1; s <= NBonds; ++s) {
    const int n = AE.ConnTo[s];
    const uint8_t Typ = AE.TypConn[s];
    const uint8_t z = AtNumOf(n);
    Explicit += z == Hydrogen;
    BondSum += Typ == AromaticBond ? 1 : Typ;
    Aromatic |= Typ == AromaticBond;
    if (Typ == TripleBond && z == Carbon && NBondsOf(n) == 1) TripleToTerminalCarbon = true;
  }
  const int32_t Valence = StandardValence(AE.AtNum);
  if (Valence > BondSum + Aromatic) return Valence - BondSum - Aromatic + Explicit + AE.Charge;
  // An isocyanide's terminal carbon got one hydrogen above; its nitrogen
  // takes it back, so the pair carries none.
  if (AE.AtNum == Nitrogen && TripleToTerminalCarbon) return -1;
  if (AE.AtNum == Phosphorus && BondSum == 4) return Explicit + 1;
  return Explicit;
}

}  // namespace

int32_t TCTab::NrHAtoms(int32_t AtIx) const {
  if (!ValidAtom(AtIx) || FAtomEntries[AtIx].AtNum == Hydrogen) return 0;
  const auto AtNumOf = [this](int n) { return GetAtNum(n); };
  const auto NBondsOf = [this](int n) { return GetNBonds(n); };
  return HydrogenCount(FAtomEntries[AtIx], GetNBonds(AtIx), AtNumOf, NBondsOf);
}

int32_t TCTab::CalcMissingH() const {
  // Element numbers looked up in place: the neighbour test of GetAtNum.
  const auto AtNumOf = [this](int n) -> uint8_t { return ValidAtom(n) ? FAtomEntries[n].AtNum : 0; };
  const auto NBondsOf = [this](int n) { return GetNBonds(n); };
  int32_t Sum = 0;
  for (int i = 1; i <= FNumValidAtoms; ++i)
    if (FAtomEntries[i].AtNum != Hydrogen)
      Sum += HydrogenCount(FAtomEntries[i], GetNBonds(i), AtNumOf, NBondsOf);
  return Sum;
}

}  // namespace vyl
