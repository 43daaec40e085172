// Formula text: both parsers take any text, never store more than 20 entries,
// and the plain text form of what they read (no mass numbers: "Ca O2 H2")
// parses back to the same elements and counts.
// seeds: fuzz_seeds/formulas
#include "fuzz_input.h"

#include <Vyl_cform.h>

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string text = FuzzText(Data, Size);
  vyl::TMolForm f;
  f.ScanMolFormula(text);
  VYL_FUZZ_CHECK(f.NumAtoms() >= 0 && f.NumAtoms() <= vyl::MaxFormulaEntries);
  const std::string printed = f.AsString(0);
  vyl::TMolForm back;
  back.ReadFromString(printed);
  // Entries with a count of 0 or an unknown element print as nothing.
  bool printable = true;
  for (int i = 1; i <= f.NumAtoms(); ++i) printable = printable && f.GetAtCnt(i) > 0 && f.GetAtWgt(i) > 0;
  if (printable) {
    VYL_FUZZ_CHECK(back.NumAtoms() == f.NumAtoms());
    for (int i = 1; i <= f.NumAtoms(); ++i) {
      VYL_FUZZ_CHECK(back.GetAtNum(i) == f.GetAtNum(i));
      VYL_FUZZ_CHECK(back.GetAtCnt(i) == f.GetAtCnt(i));
    }
  }
  f.ReadFromString(text);
  VYL_FUZZ_CHECK(f.NumAtoms() >= 0 && f.NumAtoms() <= vyl::MaxFormulaEntries);
  (void)f.ChemMolWgt();
  (void)f.ExactMolWgt();
  (void)f.CompareTo(back);
  return 0;
}
