/*
 * Keeps formula entries (element number, mass number, count) in 8-bit arrays from slot 1 to
 * FBFLeng; getters give 0 and setters do nothing for indexes outside that range.
 */
#include "Vyl_cform.h"

#include <algorithm>

namespace vyl {

TMolForm::TMolForm(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetWidth(120);
  SetHeight(28);
  // Starts as water: hydrogen of mass 1 twice and oxygen of mass 16 once, the same formula as the
  // text.
  AppendEntry(1, 1, 2);
  AppendEntry(8, 16, 1);
  FFormulStr = "H2O";
}

TMolForm::~TMolForm() = default;

void TMolForm::SetNumAtoms(int32_t n) {
  // Only moves the length; slots that come into range keep whatever values they already hold.
  if (n >= 1 && n <= MaxFormulaEntries) FBFLeng = n;
}

int32_t TMolForm::GetAtNum(int32_t idx) const {
  return idx >= 1 && idx <= FBFLeng ? FAtNum[static_cast<size_t>(idx)] : 0;
}

void TMolForm::SetAtNum(int32_t idx, int32_t value) {
  // Unlike AppendEntry, element numbers outside 1 to 103 are refused here.
  if (idx >= 1 && idx <= FBFLeng && value >= 1 && value <= 103)
    FAtNum[static_cast<size_t>(idx)] = static_cast<uint8_t>(value);
}

int32_t TMolForm::GetAtWgt(int32_t idx) const {
  return idx >= 1 && idx <= FBFLeng ? FAtWgt[static_cast<size_t>(idx)] : 0;
}

void TMolForm::SetAtWgt(int32_t idx, int32_t value) {
  if (idx >= 1 && idx <= FBFLeng) FAtWgt[static_cast<size_t>(idx)] = static_cast<uint8_t>(value);
}

int32_t TMolForm::GetAtCnt(int32_t idx) const {
  return idx >= 1 && idx <= FBFLeng ? FAtCnt[static_cast<size_t>(idx)] : 0;
}

void TMolForm::SetAtCnt(int32_t idx, int32_t value) {
  if (idx >= 1 && idx <= FBFLeng) FAtCnt[static_cast<size_t>(idx)] = static_cast<uint8_t>(value);
}

void TMolForm::SetFormulaRec(const TFormulaRec& Rec) {
  FFormulStr.clear();
  FBFLeng = 0;
  // A negative length gives an empty formula; a longer one keeps only the first MaxFormulaEntries
  // entries.
  const int32_t N = std::clamp(Rec.FLeng, 0, MaxFormulaEntries);
  for (size_t i = 1; i <= static_cast<size_t>(N); ++i) AppendEntry(Rec.AtNum[i], Rec.AtWgt[i], Rec.AtCnt[i]);
  ShowIt();
}

bool TMolForm::AppendEntry(int32_t Z, int32_t mass, int32_t count) {
  // A full formula refuses the entry and returns false, leaving everything as it was.
  if (FBFLeng >= MaxFormulaEntries) return false;
  ++FBFLeng;
  const auto i = static_cast<size_t>(FBFLeng);
  // The fields are 8 bits wide: larger values wrap around.
  FAtNum[i] = static_cast<uint8_t>(Z);
  FAtWgt[i] = static_cast<uint8_t>(mass);
  FAtCnt[i] = static_cast<uint8_t>(count);
  return true;
}

}  // namespace vyl
