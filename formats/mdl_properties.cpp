/*
 * Collects the property block of a V2000 CTAB and applies it to a table's atoms.
 * ClassifyPropertyLine tells a reader whether a line belongs to the block. Each such line goes to
 * PropertyBlock::Take, which keeps the charge, radical and isotope entries with their line
 * numbers. ApplyTo runs once, after the atom block is in the table, and replaces the block's
 * charges or mass numbers only when that kind of line was seen.
 */
#include "mdl_properties.h"

#include <Vyl_cdata.h>

#include <algorithm>
#include <charconv>
#include <string>

namespace vyl::mdl {

namespace {

bool StartsWith(std::string_view Line, std::string_view Prefix) { return Line.substr(0, Prefix.size()) == Prefix; }

// The blank-separated integers of Text; reading stops at the first item
// that is no integer.
std::vector<int32_t> Integers(std::string_view Text) {
  std::vector<int32_t> Values;
  size_t i = 0;
  for (;;) {
    while (i < Text.size() && static_cast<unsigned char>(Text[i]) <= ' ') ++i;
    if (i == Text.size()) break;
    size_t End = i;
    while (End < Text.size() && static_cast<unsigned char>(Text[End]) > ' ') ++End;
    const char* First = Text.data() + i;
    // from_chars takes no plus sign, so it is stepped over; a lone "+" leaves an empty range,
    // which fails and ends the list.
    if (*First == '+') ++First;
    int32_t Value = 0;
    const auto [Ptr, Ec] = std::from_chars(First, Text.data() + End, Value);
    // The whole item must be the number, so "12ab" or a value beyond the int32 range ends reading
    // there.
    if (Ec != std::errc() || Ptr != Text.data() + End) break;
    Values.push_back(Value);
    i = End;
  }
  return Values;
}

// The entries of an "M  XXX" line: a count, then that many atom-value pairs
// (fewer when the line holds fewer).
void TakeEntries(std::string_view Line, int64_t LineNumber, std::vector<AtomValue>& Into) {
  const std::vector<int32_t> Values = Integers(Line.substr(std::min<size_t>(6, Line.size())));
  if (Values.empty()) return;
  // Example: "M  CHG  2   1  -1   3   1" gives 2, 1, -1, 3, 1, so min(2, 2) pairs: atom 1 with -1
  // and atom 3 with 1. A negative count gives no pairs, and a count larger than the pairs present
  // is cut down to them.
  const size_t Pairs = std::min<size_t>(static_cast<size_t>(std::max(Values[0], 0)), (Values.size() - 1) / 2);
  for (size_t k = 0; k < Pairs; ++k) Into.push_back({Values[1 + 2 * k], Values[2 + 2 * k], LineNumber});
}

}  // namespace

PropertyLine ClassifyPropertyLine(std::string_view Line, int32_t& Following) {
  Following = 0;
  // End is tested before the general "M  " case, since "M  END" also starts with "M  ".
  if (StartsWith(Line, "M  END")) return PropertyLine::End;
  if (StartsWith(Line, "M  ") || StartsWith(Line, "V  ")) return PropertyLine::Entry;
  if (StartsWith(Line, "A  ") || StartsWith(Line, "G  ")) {
    Following = 1;
    return PropertyLine::Entry;
  }
  if (StartsWith(Line, "S  SKP")) {
    // The prefix test guarantees six characters, so substr(6) is valid. ReadPropertyBlock peeks at
    // only six characters, so the skip count is found when it passes the full line.
    const std::vector<int32_t> Count = Integers(Line.substr(6));
    Following = Count.empty() ? 0 : std::max(Count[0], 0);
    return PropertyLine::Entry;
  }
  return PropertyLine::None;
}

void PropertyBlock::Take(std::string_view Line, int64_t LineNumber) {
  if (StartsWith(Line, "M  CHG")) {
    FChargeLines = true;
    TakeEntries(Line, LineNumber, FCharges);
  } else if (StartsWith(Line, "M  RAD")) {
    FChargeLines = true;
    TakeEntries(Line, LineNumber, FRadicals);
  } else if (StartsWith(Line, "M  ISO")) {
    FIsotopeLines = true;
    TakeEntries(Line, LineNumber, FIsotopes);
  }
}

bool PropertyBlock::ApplyTo(AtomEntries& Entries, int32_t AtomCount, std::string& Problem,
                            int64_t& ProblemLine) const {
  const int32_t N = std::clamp(AtomCount, 0, MaxAtoms);
  bool Fits = true;
  const auto Refuse = [&](const AtomValue& E, const std::string& What) {
    if (Fits) {
      Problem = What;
      ProblemLine = E.Line;
    }
    Fits = false;
  };
  // Clearing first makes an atom named by no charge entry end at 0, as the supersede rule
  // requires.
  if (FChargeLines)
    for (int i = 1; i <= N; ++i) Entries[static_cast<size_t>(i)].Charge = 0;
  for (const AtomValue& E : FCharges) {
    if (E.Atom < 1 || E.Atom > N) continue;
    if (E.Value < -128 || E.Value > 127) {
      Refuse(E, "charge " + std::to_string(E.Value) + " of atom " + std::to_string(E.Atom) +
                    " does not fit a table (-128 to 127)");
      continue;
    }
    Entries[static_cast<size_t>(E.Atom)].Charge = static_cast<int8_t>(E.Value);
  }
  if (FIsotopeLines)
    for (int i = 1; i <= N; ++i) {
      CTElem& AE = Entries[static_cast<size_t>(i)];
      AE.AtWeight = static_cast<uint8_t>(IntAtWeight(AE.AtNum));
    }
  for (const AtomValue& E : FIsotopes) {
    if (E.Atom < 1 || E.Atom > N) continue;
    CTElem& AE = Entries[static_cast<size_t>(E.Atom)];
    // The byte holds the mass number modulo 256; readers of it take the value
    // nearest the element's usual mass number.
    const int32_t Usual = IntAtWeight(AE.AtNum);
    // Example: with a usual mass number of 250, the value 260 fits and stores byte 4, which
    // MassNumber reads back as 260 because 4 lies 246 below 250. The value 300 with a usual 12 is
    // 288 away and is refused.
    if (E.Value < 1 || E.Value - Usual > 127 || Usual - E.Value > 127) {
      Refuse(E, "mass number " + std::to_string(E.Value) + " of atom " + std::to_string(E.Atom) +
                    " does not fit a table");
      continue;
    }
    AE.AtWeight = static_cast<uint8_t>(E.Value & 0xff);
  }
  return Fits;
}

}  // namespace vyl::mdl
