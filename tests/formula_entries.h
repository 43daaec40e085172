// Reading a formula component's entries as (Z, mass number, count) triples.
#pragma once

#include <Vyl_cform.h>

#include <array>
#include <vector>

namespace vyltest {

using Entry = std::array<int, 3>;
using Entries = std::vector<Entry>;

inline Entries EntriesOf(const vyl::TMolForm& form) {
  Entries entries;
  for (int i = 1; i <= form.NumAtoms(); ++i)
    entries.push_back({form.GetAtNum(i), form.GetAtWgt(i), form.GetAtCnt(i)});
  return entries;
}

// Fills a component's entries through its indexed properties.
inline void SetEntries(vyl::TMolForm& form, const Entries& entries) {
  form.Clear();
  if (entries.empty()) return;
  form.SetNumAtoms(static_cast<int>(entries.size()));
  for (int i = 1; i <= static_cast<int>(entries.size()); ++i) {
    const Entry& e = entries[static_cast<size_t>(i) - 1];
    form.SetAtNum(i, e[0]);
    form.SetAtWgt(i, e[1]);
    form.SetAtCnt(i, e[2]);
  }
}

}  // namespace vyltest
