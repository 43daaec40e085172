// The benchmark jobs written against RDKit, as its documentation shows them.
// A peer program for comparison only: it is no part of the library.
// Usage:
//   rdkit_jobs read FILE.sdf [nosanitize]
//   rdkit_jobs write FILE.sdf [OUT]
//   rdkit_jobs search FILE.sdf benzene|carbonyl|acetanilide PASSES
//   rdkit_jobs draw FILE.sdf png|paint|none [OUTDIR]
//   rdkit_jobs smiles FILE.smi load|read|write|coords [PASSES]
#include <GraphMol/Depictor/RDDepictor.h>
#include <GraphMol/Descriptors/MolDescriptors.h>
#include <GraphMol/FileParsers/FileParsers.h>
#include <GraphMol/FileParsers/MolSupplier.h>
#include <GraphMol/MolDraw2D/MolDraw2DCairo.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/ROMol.h>
#include <GraphMol/SmilesParse/SmilesParse.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>
#include <GraphMol/Substruct/SubstructMatch.h>
#include <RDGeneral/RDLog.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Unlike the Open Babel peer, records here counts every entry the supplier yields and read only
// those it parsed.
struct Counts {
  long records = 0, read = 0;
};

// Calls job(mol) for every record that RDKit could parse.
template <class Job>
void ForEachMol(const std::string& path, bool sanitize, Counts& counts, Job&& job) {
  // removeHs follows sanitize: with nosanitize the parser neither sanitizes nor strips hydrogens,
  // so the read job times parsing alone.
  RDKit::SDMolSupplier supplier(path, sanitize, /*removeHs=*/sanitize);
  while (!supplier.atEnd()) {
    // next gives null for a record it cannot parse; the unique_ptr owns each molecule and frees it
    // before the next turn.
    std::unique_ptr<RDKit::ROMol> mol(supplier.next());
    ++counts.records;
    // A failed record counts in records only.
    if (!mol) continue;
    ++counts.read;
    job(*mol);
  }
}

void PrintCounts(const char* job, const Counts& c) {
  std::fprintf(stderr, "%s: records %ld, read %ld\n", job, c.records, c.read);
}

int Read(const std::string& path, bool sanitize) {
  Counts counts;
  double weights = 0.0;
  long rings = 0, formulaChars = 0;
  ForEachMol(path, sanitize, counts, [&](RDKit::ROMol& mol) {
    // An unsanitized molecule has no computed valences; a non-strict update fills them so the
    // formula and weight can be computed without valence checks rejecting the molecule.
    if (!sanitize) mol.updatePropertyCache(false);
    // Formula characters, not entries, as in the Open Babel peer.
    formulaChars += static_cast<long>(RDKit::Descriptors::calcMolFormula(mol).size());
    weights += RDKit::Descriptors::calcAMW(mol);
    RDKit::VECT_INT_VECT sssr;
    // findSSSR returns the ring count; the ring lists themselves are not used.
    rings += RDKit::MolOps::findSSSR(mol, sssr);
  });
  PrintCounts("read", counts);
  std::fprintf(stderr, "read: formula characters %ld, rings %ld, mean weight %.4f\n", formulaChars, rings,
               counts.read > 0 ? weights / static_cast<double>(counts.read) : 0.0);
  return 0;
}

int Write(const std::string& path, const std::string& outPath) {
  std::ofstream out(outPath, std::ios::binary);
  if (!out) return 1;
  Counts counts;
  // Write always sanitizes; each molblock is appended to the one stream, /dev/null by default.
  ForEachMol(path, true, counts, [&](const RDKit::ROMol& mol) { out << RDKit::MolToMolBlock(mol); });
  PrintCounts("write", counts);
  return out ? 0 : 1;
}

int Search(const std::string& path, const std::string& query, long passes) {
  std::string smarts;
  if (query == "benzene") smarts = "c1ccccc1";
  else if (query == "carbonyl") smarts = "C=O";
  else if (query == "acetanilide") smarts = "CC(=O)Nc1ccccc1";
  else return 2;
  // The query is built once from SMARTS and shared by every test.
  std::unique_ptr<RDKit::RWMol> pattern(RDKit::SmartsToMol(smarts));
  std::vector<std::unique_ptr<RDKit::ROMol>> mols;
  Counts counts;
  // Each molecule is copied because the supplier's molecule is freed once the job call returns.
  ForEachMol(path, true, counts, [&](const RDKit::ROMol& mol) { mols.push_back(std::make_unique<RDKit::ROMol>(mol)); });
  long tests = 0, hits = 0;
  // One match vector is reused across tests; this overload looks for a single match, as the other
  // peer's single=true does.
  RDKit::MatchVectType match;
  for (long p = 0; p < passes; ++p)
    for (const auto& mol : mols) {
      ++tests;
      if (RDKit::SubstructMatch(*mol, *pattern, match)) ++hits;
    }
  PrintCounts("search", counts);
  std::fprintf(stderr, "search: %s, tests %ld, hits %ld\n", query.c_str(), tests, hits);
  return 0;
}

int Draw(const std::string& path, const std::string& mode, const std::string& outDir) {
  Counts counts;
  long files = 0;
  ForEachMol(path, true, counts, [&](const RDKit::ROMol& mol) {
    // none reads only; paint draws each molecule but saves nothing.
    if (mode == "none") return;
    // A fresh 300 x 200 drawer per record, the size of the other draw jobs.
    RDKit::MolDraw2DCairo drawer(300, 200);
    drawer.drawMolecule(mol);
    drawer.finishDrawing();
    if (mode == "png") {
      // Named by the running read count, so the first parsed record becomes 1.png.
      const std::string file = outDir + "/" + std::to_string(counts.read) + ".png";
      drawer.writeDrawingText(file);
      ++files;
    }
  });
  PrintCounts("draw", counts);
  std::fprintf(stderr, "draw: %s, files %ld\n", mode.c_str(), files);
  return 0;
}

// The SMILES jobs of vylchem_job_smiles: SmilesToMol of every line (the
// SMILES before the first blank), then MolToSmiles or compute2DCoords of
// every molecule read, PASSES times over the lines held in memory.
int Smiles(const std::string& path, const std::string& mode, long passes) {
  std::ifstream in(path);
  if (!in) return 1;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line.substr(0, line.find_first_of(" \t")));
  if (mode == "load") {
    std::fprintf(stderr, "load: %zu lines\n", lines.size());
    return 0;
  }
  const bool write = mode == "write", coords = mode == "coords";
  if (!write && !coords && mode != "read") return 2;
  long read = 0, failed = 0, chars = 0;
  // passes comes from main, 1 by default; 0 or less runs no work.
  for (long p = 0; p < passes; ++p)
    for (const std::string& line : lines) {
      std::unique_ptr<RDKit::RWMol> mol;
      try {
        // SmilesToMol may throw or return null on a bad line; the empty catch leaves mol null, so
        // both cases count as failed.
        mol.reset(RDKit::SmilesToMol(line));
      } catch (...) {
      }
      if (!mol) {
        ++failed;
        continue;
      }
      ++read;
      if (write) chars += static_cast<long>(RDKit::MolToSmiles(*mol).size());
      // The coordinates go into the molecule itself and are dropped with it at the end of the
      // turn.
      if (coords) RDDepict::compute2DCoords(*mol);
    }
  // Unlike vylchem_job_smiles, no spread is printed.
  std::fprintf(stderr, "%s: %ld read, %ld failed, %ld characters written\n", mode.c_str(), read, failed, chars);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  RDLog::InitLogs();
  boost::logging::disable_logs("rdApp.*");  // a warning per odd record would dominate the time
  const std::string job = argc >= 3 ? argv[1] : "";
  const std::string file = argc >= 3 ? argv[2] : "";
  // Sanitizing is off only when the third argument is exactly nosanitize.
  if (job == "read" && argc <= 4) return Read(file, !(argc == 4 && std::string(argv[3]) == "nosanitize"));
  if (job == "write" && argc <= 4) return Write(file, argc == 4 ? argv[3] : "/dev/null");
  if (job == "search" && argc == 5) return Search(file, argv[3], std::strtol(argv[4], nullptr, 10));
  if (job == "draw" && (argc == 4 || argc == 5)) return Draw(file, argv[3], argc == 5 ? argv[4] : ".");
  // PASSES is optional and defaults to 1.
  if (job == "smiles" && (argc == 4 || argc == 5))
    return Smiles(file, argv[3], argc == 5 ? std::strtol(argv[4], nullptr, 10) : 1);
  std::fprintf(stderr,
               "usage: %s read FILE [nosanitize] | write FILE [OUT] | search FILE QUERY PASSES |"
               " draw FILE png|paint|none [OUTDIR] | smiles FILE load|read|write|coords [PASSES]\n",
               argv[0]);
  return 2;
}
