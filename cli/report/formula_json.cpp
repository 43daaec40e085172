/*
 * Builds the JSON and text forms of a formula: one [GetAtNum, GetAtWgt, GetAtCnt] triple per entry
 * 1 through NumAtoms, and AsString with one trailing blank removed.
 */
#include "formula_json.h"

namespace vylcli {

Json FormulaEntries(const vyl::TMolForm& Formula) {
  Json entries = Json::array();
  for (int i = 1; i <= Formula.NumAtoms(); ++i)
    entries.push_back({Formula.GetAtNum(i), Formula.GetAtWgt(i), Formula.GetAtCnt(i)});
  return entries;
}

std::string FormulaText(const vyl::TMolForm& Formula, int Style) {
  std::string text = Formula.AsString(Style);
  if (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace vylcli
