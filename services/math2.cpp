/*
 * Reads an unsigned decimal number at a 1-based position in a string and moves the position behind
 * its last digit.
 */
#include "Vyl_math2.h"

namespace vyl {

int32_t ScanDecimal(std::string_view Text, int& Pos) {
  uint32_t value = 0;
  if (Pos < 1) return 0;
  size_t i = static_cast<size_t>(Pos) - 1;
  while (i < Text.size() && Text[i] >= '0' && Text[i] <= '9') {
    value = value * 10u + static_cast<uint32_t>(Text[i] - '0');
    ++i;
  }
  // With no digit at Pos, Pos stays as it was and 0 is returned.
  Pos = static_cast<int>(i) + 1;
  return static_cast<int32_t>(value);
}

}  // namespace vyl
