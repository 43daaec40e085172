/*
 * Fills a formula from a table and treats a failed calculation as an empty formula.
 */
#include "structure_info.h"

namespace vylcli {

bool FormulaOfTable(const vyl::TCTab& Table, vyl::TMolForm& Formula) {
  vyl::TFormulaRec rec;
  if (!Table.CalcMolecularFormula(rec)) rec.FLeng = 0;
  Formula.SetFormulaRec(rec);
  return Formula.NumAtoms() > 0;
}

}  // namespace vylcli
