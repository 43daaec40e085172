/*
 * Supports the info report: counts bonds, names fragment kinds, builds a formula, and merges data
 * items that share an ID.
 */
#include "structure_info.h"

#include <Vyl_cform.h>

namespace vylcli {

int CountBonds(const vyl::TCTab& Table) {
  int bonds = 0;
  for (int i = 1; i <= Table.NAtoms(); ++i) {
    const vyl::CTElem entry = Table.GetAtomEntries(i);
    for (int k = 1; k <= vyl::MaxConn; ++k) {
      const int j = entry.ConnTo[static_cast<size_t>(k)];
      // Empty slots (0), out-of-range numbers and self-links are skipped.
      if (j < 1 || j > Table.NAtoms() || j == i) continue;
      // A bond is counted at its lower-numbered atom. From the higher end it counts only when
      // CheckConnect finds no link back, so a bond listed on both sides counts once and one listed
      // on a single side still counts.
      if (j > i || Table.CheckConnect(j, i) == 0) ++bonds;
    }
  }
  return bonds;
}

const std::array<const char*, vyl::NumFrgTypes> kFragmentNames = {
    "NSglBnd", "NCCSgl", "NDblBnd", "NCCDbl", "NTrplBnd", "NCCTrpl", "NAroBnd", "NBranch", "XCnt", "COOH",
    "COO",     "NO2",    "AnyCO",   "AroCl",  "AroBr",    "AnyOH",   "PhOH",    "NH2",     "NHR",  "NR2",
    "NCON",    "CN",     "CONR2",   "CHO",    "COX",      "AnySO",   "OCH3",    "NO",      "NNH2"};

bool FormulaOfTable(const vyl::TCTab& Table, vyl::TMolForm& Formula) {
  vyl::TFormulaRec rec;
  if (!Table.CalcMolecularFormula(rec)) rec.FLeng = 0;
  Formula.SetFormulaRec(rec);
  return Formula.NumAtoms() > 0;
}

int DistinctProps(const vyl::TProps& Props, std::array<PropItem, vyl::MaxProps>& Items) {
  int count = 0;
  for (int i = 1; i <= vyl::MaxProps; ++i) {
    const vyl::TPropRec& p = Props[static_cast<size_t>(i)];
    if (p.ID.empty()) continue;
    int at = 0;
    while (at < count && *Items[static_cast<size_t>(at)].ID != p.ID) ++at;
    if (at == count) Items[static_cast<size_t>(count++)].ID = &p.ID;
    Items[static_cast<size_t>(at)].Par = p.Par;
  }
  return count;
}

}  // namespace vylcli
