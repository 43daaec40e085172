// Atoms that fit a template of element, number of bonds and bond types.
#include "Vyl_cstruct.h"

#include <algorithm>

namespace vyl {

namespace {

// A positive value asks for that value, a negative one for anything else,
// 0 for anything at all.
bool FitsFilter(int32_t Filter, int32_t Value) {
  if (Filter > 0) return Value == Filter;
  if (Filter < 0) return Value != -Filter;
  return true;
}

}  // namespace

void TCTab::MatchAtomTemplate(int8_t An, int8_t Nb, const BondListType& TypB,
                              AtListType& AtomsMatched) const {
  std::fill(AtomsMatched.AtList.begin() + 1, AtomsMatched.AtList.end(), 0);
  int32_t Count = 0;
  for (int32_t i = 1; i <= NAtoms(); ++i) {
    if (!FitsFilter(An, GetAtNum(i)) || !FitsFilter(Nb, GetNBonds(i))) continue;
    // Every bond type the template lists must occur among the atom's bonds,
    // however often.
    BondListType Missing = TypB;
    for (int32_t s = 1; s <= MaxConn; ++s) {
      const uint8_t Typ = GetTypConn(i, s);
      if (Typ > 0) std::replace(Missing.begin() + 1, Missing.end(), Typ, uint8_t{0});
    }
    if (std::any_of(Missing.begin() + 1, Missing.end(), [](uint8_t t) { return t != 0; })) continue;
    AtomsMatched.AtList[++Count] = i;
  }
  AtomsMatched.NrAtoms = Count;
}

}  // namespace vyl
