// What `vylchem info` reports about one connection table.
#pragma once

#include <Vyl_cform.h>
#include <Vyl_cstruct.h>

namespace vylcli {

// Fills Formula from the table's molecular formula; false when it has none.
bool FormulaOfTable(const vyl::TCTab& Table, vyl::TMolForm& Formula);

}  // namespace vylcli
