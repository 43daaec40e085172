#include "formula_text.h"

#include <vector>

namespace vylcli {

namespace {

using Entries = std::vector<int>;

Entries EntriesOf(const std::string& Text) {
  vyl::TMolForm formula;
  formula.SetMolFormula(Text);
  Entries entries;
  for (int i = 1; i <= formula.NumAtoms(); ++i)
    for (const int v : {formula.GetAtNum(i), formula.GetAtWgt(i), formula.GetAtCnt(i)}) entries.push_back(v);
  return entries;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool ReadWholeFormula(const std::string& Text, vyl::TMolForm& Formula, std::string& Problem) {
  Formula.SetMolFormula(Text);
  // Reading stopped at the end of the shortest start of the text that gives
  // the same entries; anything but blanks after it was not read.
  const Entries whole = EntriesOf(Text);
  size_t stop = 0;
  if (!whole.empty())
    while (stop < Text.size() && EntriesOf(Text.substr(0, stop)) != whole) ++stop;
  while (stop < Text.size() && IsBlank(Text[stop])) ++stop;
  if (!whole.empty() && stop == Text.size()) return true;
  Problem = "formula '" + Text + "' could not be read " +
            (whole.empty() ? std::string("at all") : "past column " + std::to_string(stop)) + ":\n  " + Text +
            "\n  " + std::string(stop, ' ') + "^";
  return false;
}

}  // namespace vylcli
