// Position of an element in the periodic table.
#include <Vyl_cdata.h>

#include <array>

#include "element_table.h"

namespace vyl {

namespace {

constexpr int32_t kColumns = 18;

// The table row by row, 18 cells a row; 0 is an empty cell. No and Lr
// complete the actinide row in columns 16 and 17, as Yb and Lu do above it.
constexpr std::array<uint8_t, 162> kLayout = {
    1,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  2,
    3,  4,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  5,  6,  7,  8,  9,  10,
    11, 12, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13, 14, 15, 16, 17, 18,
    19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36,
    37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54,
    55, 56, 57, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86,
    87, 88, 89, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
    0,  0,  0,  0,  58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71,
    0,  0,  0,  0,  90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103,
};

}  // namespace

void PerSysCoord(int32_t Z, int32_t& Col, int32_t& Row) {
  Col = 0;
  Row = 0;
  // Z 0 would otherwise match the first empty cell.
  if (Z < 1 || Z > cdata_detail::kElementCount) return;
  for (size_t cell = 0; cell < kLayout.size(); ++cell) {
    if (kLayout[cell] == Z) {
      Col = static_cast<int32_t>(cell % kColumns);
      Row = static_cast<int32_t>(cell / kColumns);
      return;
    }
  }
}

}  // namespace vyl
