// The property block of a V2000 CTAB: the lines between the bond block and
// "M  END". Of its lines the table can hold two kinds: "M  CHG" (charges)
// and "M  ISO" (mass numbers). As the CTfile format defines it, the presence
// of any "M  CHG" or "M  RAD" line supersedes every charge of the atom block,
// and of any "M  ISO" line every mass difference of the atom block; without
// such lines the atom block stands. The table has no radicals: "M  RAD"
// entries are kept here for a caller that writes the record back.
//
//   M  CHGnn8 aaa vvv aaa vvv ...   nn8 entries, each an atom and a value
#pragma once

#include "mdl_ctab.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vyl::mdl {

// What a line after the bond block is to the property block.
enum class PropertyLine { None, End, Entry };

// Classifies Line. For a line that belongs to the block, Following is the
// number of lines after it that belong to it too (the text line of an
// "A  " alias or a "G  " group, the lines an "S  SKP" skips).
PropertyLine ClassifyPropertyLine(std::string_view Line, int32_t& Following);

class PropertyBlock {
public:
  // Takes the entries of one property line; other kinds are passed over.
  void Take(std::string_view Line, int64_t LineNumber);
  bool Empty() const { return !FChargeLines && !FIsotopeLines; }
  const std::vector<AtomValue>& Radicals() const { return FRadicals; }

  // Applies the charges and mass numbers to atoms 1 to AtomCount. False when
  // a value does not fit the table (a charge outside -128 to 127, a mass
  // number more than 127 away from the element's usual one, which the byte
  // could not tell apart); that atom keeps charge 0 or its usual mass
  // number, Problem names the value and ProblemLine its line. Entries naming
  // no atom of the table are passed over.
  bool ApplyTo(AtomEntries& Entries, int32_t AtomCount, std::string& Problem, int64_t& ProblemLine) const;

private:
  bool FChargeLines = false;  // "M  CHG" or "M  RAD" seen
  bool FIsotopeLines = false;
  std::vector<AtomValue> FCharges;
  std::vector<AtomValue> FIsotopes;
  std::vector<AtomValue> FRadicals;
};

}  // namespace vyl::mdl
