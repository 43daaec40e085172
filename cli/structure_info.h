// What `vylchem info` reports about one connection table.
#pragma once

#include <Vyl_cform.h>
#include <Vyl_cstruct.h>

#include <array>
#include <string>

namespace vylcli {

// Bonds counted once, also those listed on one side only.
int CountBonds(const vyl::TCTab& Table);
// The names of the fragment kinds, indexed by FrgType.
extern const std::array<const char*, vyl::NumFrgTypes> kFragmentNames;
// Fills Formula from the table's molecular formula; false when it has none.
bool FormulaOfTable(const vyl::TCTab& Table, vyl::TMolForm& Formula);

// One data item of a record as reported: an ID that occurs twice keeps its
// first place and takes the later value.
struct PropItem {
  const std::string* ID = nullptr;
  double Par = 0.0;
};
// The data items with an ID; returns how many of Items it filled.
int DistinctProps(const vyl::TProps& Props, std::array<PropItem, vyl::MaxProps>& Items);

}  // namespace vylcli
