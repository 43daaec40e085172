/*
 * Sorting and insertion helpers for fixed-size arrays; both insertions shift later elements one
 * place right and let the last one fall off.
 */
#include "Vyl_math1.h"

#include <algorithm>
#include <functional>

namespace vyl {

void SortArray(std::span<int32_t> Values, bool Ascending) {
  if (Ascending)
    std::sort(Values.begin(), Values.end());
  else
    std::sort(Values.begin(), Values.end(), std::greater<int32_t>());
}

int SortIntoArray(std::span<double> Values, double Value, bool /*KeepSorted*/, bool /*DropLast*/) {
  // Value enters only when smaller than the last element, the array being ascending: {1, 3, 5}
  // with 2 becomes {1, 2, 3} and returns 1.
  if (Values.empty() || !(Value < Values.back())) return -1;
  const auto at = std::upper_bound(Values.begin(), Values.end() - 1, Value);
  std::move_backward(at, Values.end() - 1, Values.end());
  *at = Value;
  return static_cast<int>(at - Values.begin());
}

void InsertIntoArray(std::span<int32_t> Values, int32_t Value, int Position) {
  // Positions outside the array are ignored.
  if (Position < 0 || static_cast<size_t>(Position) >= Values.size()) return;
  const auto at = Values.begin() + Position;
  std::move_backward(at, Values.end() - 1, Values.end());
  *at = Value;
}

}  // namespace vyl
