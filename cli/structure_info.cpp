#include "structure_info.h"

#include <Vyl_cform.h>

namespace vylcli {

int CountBonds(const vyl::TCTab& Table) {
  int bonds = 0;
  for (int i = 1; i <= Table.NAtoms(); ++i) {
    for (int k = 1; k <= vyl::MaxConn; ++k) {
      const int j = Table.GetConnTo(i, k);
      if (j < 1 || j > Table.NAtoms() || j == i) continue;
      if (j > i || Table.CheckConnect(j, i) == 0) ++bonds;
    }
  }
  return bonds;
}

Json FragmentCounts(const vyl::TCTab& Table) {
  static const char* const kNames[] = {
      "NSglBnd", "NCCSgl", "NDblBnd", "NCCDbl", "NTrplBnd", "NCCTrpl", "NAroBnd", "NBranch", "XCnt", "COOH",
      "COO",     "NO2",    "AnyCO",   "AroCl",  "AroBr",    "AnyOH",   "PhOH",    "NH2",     "NHR",  "NR2",
      "NCON",    "CN",     "CONR2",   "CHO",    "COX",      "AnySO",   "OCH3",    "NO",      "NNH2"};
  Json counts = Json::object();
  for (size_t i = 0; i < std::size(kNames); ++i)
    counts[kNames[i]] = Table.FragmentCount(static_cast<vyl::FrgType>(i));
  return counts;
}

bool FormulaOfTable(const vyl::TCTab& Table, vyl::TMolForm& Formula) {
  vyl::TFormulaRec rec;
  Formula.Clear();
  if (!Table.CalcMolecularFormula(rec) || rec.FLeng < 1) return false;
  Formula.SetNumAtoms(rec.FLeng);
  for (int i = 1; i <= Formula.NumAtoms(); ++i) {
    const auto s = static_cast<size_t>(i);
    Formula.SetAtNum(i, rec.AtNum[s]);
    Formula.SetAtWgt(i, rec.AtWgt[s]);
    Formula.SetAtCnt(i, rec.AtCnt[s]);
  }
  return true;
}

}  // namespace vylcli
