// Job 1: stream the SD file; per record the molecular formula, the average
// weight and the smallest set of smallest rings.
// Usage: vylchem_job_read FILE.sdf
#include "sd_loop.h"

#include <Vyl_cstruct.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.sdf\n", argv[0]);
    return 2;
  }
  vyl::TCTab Tab;
  vylbench::LoopCounts Counts;
  vyl::TFormulaRec Formula;
  vyl::RingListType Rings;
  double WeightSum = 0.0;
  int64_t RingSum = 0, FormulaEntries = 0;
  const bool Opened = vylbench::ForEachRecord(argv[1], Tab, Counts, [&](vyl::TCTab& T) {
    (void)T.CalcMolecularFormula(Formula);
    FormulaEntries += Formula.FLeng;
    WeightSum += T.CalcChemMolWeight();
    RingSum += T.FindSSSR(Rings);
  });
  if (!Opened) return 1;
  vylbench::PrintCounts("read", Counts);
  std::fprintf(stderr, "read: formula entries %lld, rings %lld, mean weight %.4f\n",
               static_cast<long long>(FormulaEntries), static_cast<long long>(RingSum),
               Counts.read > 0 ? WeightSum / static_cast<double>(Counts.read) : 0.0);
  return 0;
}
