// The texts a browser window shows about a record, an atom, a ring and a
// chain.
#pragma once

#include <Vyl_cstruct.h>
#include <Vyl_records.h>

#include <cstdint>
#include <string>

namespace vylview {

// The record's name, or "record N" for a record without one.
std::string RecordName(const vyl::TRecord& Rec);
// "MW 194.19   exact mass 194.0804   rings 2".
std::string SummaryText(const vyl::TCTab& Table, double ExactMass, int32_t Rings);
// One line per data item, "name: value", value lines after the first
// indented below it; empty without items.
std::string DataItemsText(const vyl::TRecord& Rec);

// "atom 3: O, charge -1, 1 H, in a ring of 6, at (1.2990, -0.7500, 0.0000)":
// element (with its mass number when it is not the element's usual one),
// charge, hydrogens, the smallest rings through the atom (Rings, as
// FindSSSR gives them) and the coordinates as the file wrote them.
std::string DescribeAtom(const vyl::TRecord& Rec, const vyl::RingListType& Rings, int32_t AtIx);
// "ring of 6 atoms: 1 2 3 4 5 6", "chain of 3 atoms: 7 8 9".
std::string DescribeAtoms(const char* What, const int32_t* Atoms, int32_t Count);

}  // namespace vylview
