// What `vylchem info` reports about one connection table.
#pragma once

#include "output.h"

#include <Vyl_cform.h>
#include <Vyl_cstruct.h>

namespace vylcli {

// Bonds counted once, also those listed on one side only.
int CountBonds(const vyl::TCTab& Table);
// The 29 fragment kinds with their counts, keyed by their names.
Json FragmentCounts(const vyl::TCTab& Table);
// Fills Formula from the table's molecular formula; false when it has none.
bool FormulaOfTable(const vyl::TCTab& Table, vyl::TMolForm& Formula);

}  // namespace vylcli
