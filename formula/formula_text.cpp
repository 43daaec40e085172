/*
 * Turns formula entries into text, one element term per entry, each term followed by a space;
 * GetMolFormula is the form with mass numbers.
 */
#include "Vyl_cform.h"

#include <Vyl_cdata.h>

namespace vyl {

std::string TMolForm::ChemElem(int32_t Z, int32_t mass, int32_t count, uint8_t style) {
  if (Z < 1 || Z > 103 || count < 1) return "";
  const std::string symbol = Z == 1 && mass == 2 ? "D" : CElemSymb(Z);
  const std::string countText = count > 1 ? std::to_string(count) : "";
  // Style 1 puts the mass number first: Z 6, mass 13, count 2 gives "13C2".
  if (style == 1) return std::to_string(mass) + symbol + countText;
  return symbol + countText;
}

std::string TMolForm::AsString(int32_t fmt) const {
  std::string text;
  const auto style = static_cast<uint8_t>(fmt);
  for (int32_t i = 1; i <= FBFLeng; ++i) {
    const auto slot = static_cast<size_t>(i);
    text += ChemElem(FAtNum[slot], FAtWgt[slot], FAtCnt[slot], style);
    // Entries that print as nothing still add a space, and the text always ends with one.
    text += ' ';
  }
  return text;
}

std::string TMolForm::GetMolFormula() const { return AsString(1); }

}  // namespace vyl
