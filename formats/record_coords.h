// Private: the coordinates a record is written with.
#pragma once

#include "Vyl_records.h"

#include <array>
#include <vector>

namespace vyl::records {

// True when the record has its own coordinates, one set per atom.
inline bool HasOwnCoords(const TRecord& Rec) {
  return Rec.Coords.size() == static_cast<size_t>(Rec.Table.NAtoms());
}

// The 2-D generator's coordinates of Tab, z 0.
std::vector<std::array<double, 3>> Generated2DCoords(const TCTab& Tab);

// The table's coordinates scaled so that its mean bond length in the
// drawing plane is a typical bond of 1.5 angstrom; the table keeps drawing
// units, which no other program knows. Unscaled when the table names its
// units; clean 2-D coordinates when the table has none.
std::vector<std::array<double, 3>> TableFileCoords(const TCTab& Tab);

}  // namespace vyl::records
