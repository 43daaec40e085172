/*
 * Weighs a formula by summing each entry's count times a per-element or stored mass, compares two
 * formulas by net counts per element and mass pair, and clears the entry arrays.
 */
#include "Vyl_cform.h"

#include <Vyl_cdata.h>

namespace vyl {

double TMolForm::ChemMolWgt() const {
  double sum = 0.0;
  for (size_t i = 1; i <= static_cast<size_t>(FBFLeng); ++i) sum += ChemAtWeight(FAtNum[i]) * FAtCnt[i];
  return sum;
}

double TMolForm::ExactMolWgt() const {
  double sum = 0.0;
  for (size_t i = 1; i <= static_cast<size_t>(FBFLeng); ++i) sum += ExactAtWeight(FAtNum[i]) * FAtCnt[i];
  return sum;
}

int32_t TMolForm::NominalMolWgt() const {
  int32_t sum = 0;
  // Uses each entry's stored mass number: the default water, H mass 1 count 2 and O mass 16 count
  // 1, gives 18.
  for (size_t i = 1; i <= static_cast<size_t>(FBFLeng); ++i) sum += FAtWgt[i] * FAtCnt[i];
  return sum;
}

int32_t TMolForm::CompareTo(const TMolForm& OtherFormula) const {
  // Returns -2 if either is empty, 0 for equal nets, 1 if this holds at least the other (C2H6
  // minus CH4 nets C 1, H 2), 2 for the reverse, -1 when mixed.
  if (FBFLeng == 0 || OtherFormula.NumAtoms() == 0) return -2;
  // Room for every pair of both formulas: entries of count 0 may make
  // formulas with more than 20 distinct pairs together compare equal.
  struct Row {
    int32_t Z, mass, net;
  };
  std::array<Row, 2 * MaxFormulaEntries> table{};
  size_t rows = 0;
  const auto add = [&](int32_t Z, int32_t mass, int32_t count) {
    for (size_t r = 0; r < rows; ++r) {
      if (table[r].Z == Z && table[r].mass == mass) {
        table[r].net += count;
        return;
      }
    }
    table[rows++] = Row{Z, mass, count};
  };
  for (int32_t i = 1; i <= FBFLeng; ++i) add(GetAtNum(i), GetAtWgt(i), GetAtCnt(i));
  for (int32_t i = 1; i <= OtherFormula.NumAtoms(); ++i)
    add(OtherFormula.GetAtNum(i), OtherFormula.GetAtWgt(i), -OtherFormula.GetAtCnt(i));

  bool anyPositive = false, anyNegative = false;
  for (size_t r = 0; r < rows; ++r) {
    anyPositive = anyPositive || table[r].net > 0;
    anyNegative = anyNegative || table[r].net < 0;
  }
  if (!anyPositive && !anyNegative) return 0;
  if (!anyNegative) return 1;
  if (!anyPositive) return 2;
  return -1;
}

void TMolForm::Clear() {
  FFormulStr.clear();
  FBFLeng = 0;
  FAtNum.fill(0);
  FAtWgt.fill(0);
  // Every slot is zeroed, not just the used ones, so a later SetNumAtoms that widens the length
  // shows zeros rather than old entries.
  FAtCnt.fill(0);
  ShowIt();
}

}  // namespace vyl
