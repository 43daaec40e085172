// The benchmark jobs written against Open Babel, as its documentation shows
// them. A peer program for comparison only: it is no part of the library.
// Usage:
//   openbabel_jobs read FILE.sdf
//   openbabel_jobs write FILE.sdf [OUT]
//   openbabel_jobs search FILE.sdf benzene|carbonyl|acetanilide PASSES
//   openbabel_jobs draw FILE.sdf png|none [OUTDIR]
#include <openbabel/mol.h>
#include <openbabel/obconversion.h>
#include <openbabel/oberror.h>
#include <openbabel/parsmart.h>
#include <openbabel/ring.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using OpenBabel::OBConversion;
using OpenBabel::OBMol;

// Tallies for the summary line, in the same wording as the vylchem jobs' first two counts so that
// the lines can be set side by side.
struct Counts {
  long records = 0, read = 0;
};

// Calls job(mol) for every record that Open Babel could parse.
template <class Job>
bool ForEachMol(const std::string& path, Counts& counts, Job&& job) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // The converter reads from the stream opened above; if the input format cannot be set, the job
  // ends as though the file could not be opened.
  OBConversion conv(&in);
  if (!conv.SetInFormat("sdf")) return false;
  OBMol mol;
  // Read returns false at the end of the input or when no further molecule can be read, and the
  // loop stops there; only parsed molecules reach the counters, so records and read rise together.
  while (conv.Read(&mol)) {
    ++counts.records;
    ++counts.read;
    job(mol);
    // The one OBMol is emptied before the next Read fills it, so each job call sees only its own
    // record.
    mol.Clear();
  }
  return true;
}

void PrintCounts(const char* job, const Counts& c) {
  std::fprintf(stderr, "%s: records %ld, read %ld\n", job, c.records, c.read);
}

int Read(const std::string& path) {
  Counts counts;
  double weights = 0.0;
  // formulaChars sums the length of each formula string, not element entries, so it cannot be
  // compared number for number with the vylchem read job.
  long rings = 0, formulaChars = 0;
  if (!ForEachMol(path, counts, [&](OBMol& mol) {
        formulaChars += static_cast<long>(mol.GetFormula().size());
        weights += mol.GetMolWt();
        rings += static_cast<long>(mol.GetSSSR().size());
      }))
    return 1;
  PrintCounts("read", counts);
  std::fprintf(stderr, "read: formula characters %ld, rings %ld, mean weight %.4f\n", formulaChars, rings,
               counts.read > 0 ? weights / static_cast<double>(counts.read) : 0.0);
  return 0;
}

// Job 2: every record goes as a molfile into one stream; main passes /dev/null when no OUT is
// given, so formatting is timed and not the disk.
int Write(const std::string& path, const std::string& outPath) {
  std::ofstream out(outPath, std::ios::binary);
  if (!out) return 1;
  OBConversion conv;
  if (!conv.SetOutFormat("mol")) return 1;
  Counts counts;
  if (!ForEachMol(path, counts, [&](OBMol& mol) { conv.Write(&mol, &out); })) return 1;
  PrintCounts("write", counts);
  // A write that failed anywhere leaves the stream failed, which becomes exit code 1.
  return out ? 0 : 1;
}

int Search(const std::string& path, const std::string& query, long passes) {
  // The three queries of vylchem_job_search, written as SMARTS; an unknown name returns 2, the
  // usage code.
  std::string smarts;
  if (query == "benzene") smarts = "c1ccccc1";
  else if (query == "carbonyl") smarts = "C=O";
  else if (query == "acetanilide") smarts = "CC(=O)Nc1ccccc1";
  else return 2;
  OpenBabel::OBSmartsPattern pattern;
  if (!pattern.Init(smarts)) return 1;
  std::vector<std::unique_ptr<OBMol>> mols;
  Counts counts;
  // Every molecule is copied into memory first; with PASSES 0 only reading and copying run, the
  // part to subtract from a timed run.
  if (!ForEachMol(path, counts, [&](OBMol& mol) { mols.push_back(std::make_unique<OBMol>(mol)); })) return 1;
  long tests = 0, hits = 0;
  for (long p = 0; p < passes; ++p)
    for (const auto& mol : mols) {
      ++tests;
      // One match is enough for a hit, so the search stops at the first.
      if (pattern.Match(*mol, /*single=*/true)) ++hits;
    }
  PrintCounts("search", counts);
  std::fprintf(stderr, "search: %s, tests %ld, hits %ld\n", query.c_str(), tests, hits);
  return 0;
}

int Draw(const std::string& path, const std::string& mode, const std::string& outDir) {
  OBConversion conv;
  // "_png2" is the depiction; "png" embeds data into a picture.
  if (!conv.SetOutFormat("_png2")) return 1;
  // 300 x 200 pixels, the size of the vylchem draw job's bitmap.
  conv.AddOption("w", OBConversion::OUTOPTIONS, "300");
  conv.AddOption("h", OBConversion::OUTOPTIONS, "200");
  Counts counts;
  long files = 0;
  if (!ForEachMol(path, counts, [&](OBMol& mol) {
        // Any mode but png writes nothing, so none measures reading only.
        if (mode != "png") return;
        // Files are named by the running read count, 1.png for the first parsed record.
        conv.WriteFile(&mol, outDir + "/" + std::to_string(counts.read) + ".png");
        ++files;
      }))
    return 1;
  conv.CloseOutFile();
  PrintCounts("draw", counts);
  std::fprintf(stderr, "draw: %s, files %ld\n", mode.c_str(), files);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  OpenBabel::obErrorLog.StopLogging();  // a message per odd record would dominate the time
  // With fewer than two arguments, job and file stay empty, match no job and fall through to the
  // usage line.
  const std::string job = argc >= 3 ? argv[1] : "";
  const std::string file = argc >= 3 ? argv[2] : "";
  if (job == "read" && argc == 3) return Read(file);
  // FILE alone, or FILE and OUT.
  if (job == "write" && argc <= 4) return Write(file, argc == 4 ? argv[3] : "/dev/null");
  if (job == "search" && argc == 5) return Search(file, argv[3], std::strtol(argv[4], nullptr, 10));
  if (job == "draw" && (argc == 4 || argc == 5)) return Draw(file, argv[3], argc == 5 ? argv[4] : ".");
  std::fprintf(stderr,
               "usage: %s read FILE | write FILE [OUT] | search FILE QUERY PASSES | draw FILE png|none [OUTDIR]\n",
               argv[0]);
  return 2;
}
