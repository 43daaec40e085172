/*
 * Sorts a double array in place and gives in Positions the 1-based original index of each sorted
 * value.
 */
#include "Vyl_openarrays.h"

#include <algorithm>
#include <numeric>

namespace vyl {

void SortArray(bool Ascending, TDoubleArray& Values, TIntArray& Positions) {
  Positions.resize(Values.size());
  std::iota(Positions.begin(), Positions.end(), 1);
  // Stable, so equal values keep their order: {3, 1, 3} ascending gives {1, 3, 3} with positions
  // {2, 1, 3}.
  std::stable_sort(Positions.begin(), Positions.end(), [&](int32_t a, int32_t b) {
    const double va = Values[static_cast<size_t>(a - 1)];
    const double vb = Values[static_cast<size_t>(b - 1)];
    return Ascending ? va < vb : va > vb;
  });
  TDoubleArray sorted(Values.size());
  for (size_t i = 0; i < Positions.size(); ++i) sorted[i] = Values[static_cast<size_t>(Positions[i] - 1)];
  Values.swap(sorted);
}

}  // namespace vyl
