// Sorting of open (growable) arrays.
// No call declared here raises EInOutError.
#pragma once

#include <Vyl_export.h>
#include <Vyl_vylbase.h>

namespace vyl {

// Sorts Values in place (ascending when Ascending is true, else descending;
// equal values keep their order). Positions gets the same length; entry i
// holds the 1-based position, before sorting, of the value now at i.
VYL_API void SortArray(bool Ascending, TDoubleArray& Values, TIntArray& Positions);

}  // namespace vyl
