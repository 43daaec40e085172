// The formula record: a short list of (element, mass number, count) entries
// that the connection table and the formula component exchange.
//
// No call declared here raises EInOutError.
#pragma once

#include <array>
#include <cstdint>

namespace vyl {

inline constexpr int MaxFormulaEntries = 20;

// Entries 1 to FLeng are valid (index 0 is unused). Entries keep the order
// in which they were produced: the record is neither sorted nor merged.
struct TFormulaRec {
  int32_t FLeng = 0;
  std::array<uint8_t, MaxFormulaEntries + 1> AtNum{};  // atomic number Z
  std::array<uint8_t, MaxFormulaEntries + 1> AtWgt{};  // mass number of the isotope
  std::array<uint8_t, MaxFormulaEntries + 1> AtCnt{};  // number of atoms
};

}  // namespace vyl
