// Molecular formula, average molecular weight and element counts of a
// structure. Hydrogens come from NrHAtoms, so implicit ones are included.
#include "Vyl_cdata.h"
#include "Vyl_cstruct.h"

namespace vyl {

namespace {

constexpr uint8_t Hydrogen = 1;

// Elements in the order of the formula; the rest follow as first met.
constexpr std::array<uint8_t, 10> FormulaOrder{6, 1, 7, 8, 16, 15, 9, 17, 35, 53};

// An atom without a valid element (0, or above 103 through a raw record)
// adds nothing to formula or weight.
bool IsElement(uint8_t AtNum) { return AtNum >= 1 && AtNum <= 103; }

bool InFormulaOrder(uint8_t AtNum) {
  for (uint8_t z : FormulaOrder)
    if (z == AtNum) return true;
  return false;
}

struct FormulaEntry {
  uint8_t AtNum = 0;
  uint8_t AtWgt = 0;
  uint8_t AtCnt = 0;
};

}  // namespace

bool TCTab::CalcMolecularFormula(TFormulaRec& BForm) const {
  std::array<FormulaEntry, MaxFormulaEntries> Entries{};
  int NEntries = 0;
  bool Overflow = false;
  const int32_t h = CalcMissingH();
  if (h > 0) Entries[NEntries++] = {Hydrogen, 1, static_cast<uint8_t>(h)};  // count wraps at 256
  for (int i = 1; i <= FNumValidAtoms; ++i) {
    const CTElem& AE = FAtomEntries[i];
    if (AE.AtNum == Hydrogen || !IsElement(AE.AtNum)) continue;
    int e = 0;
    while (e < NEntries && (Entries[e].AtNum != AE.AtNum || Entries[e].AtWgt != AE.AtWeight)) ++e;
    if (e < NEntries)
      ++Entries[e].AtCnt;
    else if (NEntries < MaxFormulaEntries)
      Entries[NEntries++] = {AE.AtNum, AE.AtWeight, 1};
    else
      Overflow = true;
  }
  if (Overflow) return false;

  BForm.FLeng = 0;
  auto Append = [&BForm](const FormulaEntry& E) {
    const int k = ++BForm.FLeng;
    BForm.AtNum[k] = E.AtNum;
    BForm.AtWgt[k] = E.AtWgt;
    BForm.AtCnt[k] = E.AtCnt;
  };
  for (uint8_t z : FormulaOrder)
    for (int e = 0; e < NEntries; ++e)
      if (Entries[e].AtNum == z) Append(Entries[e]);
  for (int e = 0; e < NEntries; ++e)
    if (!InFormulaOrder(Entries[e].AtNum)) Append(Entries[e]);
  return true;
}

double TCTab::CalcChemMolWeight() const {
  double Weight = CalcMissingH() * ChemAtWeight(Hydrogen);
  for (int i = 1; i <= FNumValidAtoms; ++i) {
    const uint8_t z = FAtomEntries[i].AtNum;
    if (z != Hydrogen) Weight += ChemAtWeight(z);
  }
  return Weight;
}

int32_t TCTab::AtomCount(uint8_t AtNum) const {
  int32_t Count = 0;
  for (int i = 1; i <= FNumValidAtoms; ++i)
    if (FAtomEntries[i].AtNum == AtNum) ++Count;
  return Count;
}

}  // namespace vyl
