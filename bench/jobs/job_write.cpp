// Job 2: stream the SD file and write every record as a molfile.
// Usage: vylchem_job_write FILE.sdf [OUT]   (OUT defaults to /dev/null, so
// the job measures formatting and the write calls, not the disk)
#include "sd_loop.h"

#include <Vyl_cstruct.h>
#include <Vyl_textfile.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s FILE.sdf [OUT]\n", argv[0]);
    return 2;
  }
  const std::string OutPath = argc == 3 ? argv[2] : "/dev/null";
  vyl::TTextFile Out;
  if (!Out.OpenWrite(OutPath)) {
    std::fprintf(stderr, "cannot write %s\n", OutPath.c_str());
    return 1;
  }
  vyl::TCTab Tab;
  vylbench::LoopCounts Counts;
  const bool Opened = vylbench::ForEachRecord(argv[1], Tab, Counts, [&](const vyl::TCTab& T) {
    T.WriteToMDLMolFile(Out, "", "vylchem", 0, "");
  });
  if (!Out.Close()) {
    std::fprintf(stderr, "writing %s failed\n", OutPath.c_str());
    return 1;
  }
  if (!Opened) return 1;
  vylbench::PrintCounts("write", Counts);
  return 0;
}
