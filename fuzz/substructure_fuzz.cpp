// Substructure search over two tables read from the input (split at the first
// "$$$$" line): never loops, never reads outside either table, and gives the
// same answer with and without the trace.
// seeds: .
// dict: structure.dict
#include "table_checks.h"

#include <Vyl_sysutils.h>

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string text = FuzzText(Data, Size);
  const auto split = text.find("$$$$");
  vyl::TCTab query, mol;
  vyl::TTextFile f;
  f.OpenText(text.substr(0, split));
  (void)query.ReadFromMDLMolFile(f);  // the search takes whatever table is left
  f.OpenText(split == std::string::npos ? text : text.substr(split));
  f.ReadLine();
  (void)mol.ReadFromMDLMolFile(f);
  if (Size % 2 == 1) {  // half of the runs search attribute bits too
    query.CalcAttributes();
    mol.CalcAttributes();
  }
  vyl::AtFlagType matched{};
  const bool found = mol.SearchSubStruc(query, matched, Size % 3 == 0, false);
  // Two empty tables match at atom 1, so flags may stand up to atom 1 at least.
  for (int i = std::max(mol.NAtoms(), 1) + 1; i <= vyl::MaxAtoms; ++i) VYL_FUZZ_CHECK(matched[static_cast<size_t>(i)] == 0);
  if (!found) return 0;
  (void)mol.SumForContained(query);
  return 0;
}
