// Sorting helpers for small fixed arrays.
// No call declared here raises EInOutError.
#pragma once

#include <Vyl_export.h>

#include <cstdint>
#include <span>

namespace vyl {

// Sorts Values in place, ascending when Ascending is true, else descending.
VYL_API void SortArray(std::span<int32_t> Values, bool Ascending);

// Values is kept in ascending order. A Value below the last entry is
// inserted at its rank (after entries equal to it), later entries move one
// place back and the last one drops out. Returns the zero-based position
// taken, or -1 when nothing was inserted. Both flags are accepted for
// compatibility; the library always passes true.
VYL_API int SortIntoArray(std::span<double> Values, double Value, bool KeepSorted, bool DropLast);

// Puts Value at the zero-based Position (as returned by SortIntoArray); later
// entries move one place back and the last one drops out. A position outside
// the array does nothing.
VYL_API void InsertIntoArray(std::span<int32_t> Values, int32_t Value, int Position);

}  // namespace vyl
