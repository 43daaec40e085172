// Job 3: substructure search over a set of molecules held in memory. The
// set is read once; then every molecule is tested against the query, PASSES
// times over. Molecule tests per second come from two timed runs, PASSES 0
// (reading only) and PASSES n: n x molecules tests in the difference.
// Usage: vylchem_job_search FILE.sdf benzene|carbonyl|acetanilide trace|notrace PASSES
// With trace the searches append to "substrct.txt" in the current directory
// through one TSearchTraceSession, which keeps the file open and writes it in
// large blocks, as a caller searching many molecules would.
#include "sd_loop.h"

#include <Vyl_cstruct.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using vyl::TCTab;

constexpr int C = 6, N = 7, O = 8;
constexpr uint8_t Single = 1, Double = 2;

void AddAtoms(TCTab& T, std::initializer_list<int> Elements) {
  for (int Z : Elements) {
    vyl::CTElem E{};
    E.AtNum = static_cast<uint8_t>(Z);
    (void)T.AddAtom(E);
  }
}

void AddBonds(TCTab& T, std::initializer_list<std::pair<int, int>> Pairs, std::initializer_list<uint8_t> Types) {
  auto Type = Types.begin();
  for (const auto& [A, B] : Pairs) (void)T.MakeConnection(A, B, *Type++);
}

// The queries in Kekulé form, as the molfiles of the corpus write rings.
bool BuildQuery(const std::string& Name, TCTab& Q) {
  if (Name == "benzene") {
    AddAtoms(Q, {C, C, C, C, C, C});
    AddBonds(Q, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}},
             {Double, Single, Double, Single, Double, Single});
  } else if (Name == "carbonyl") {
    AddAtoms(Q, {C, O});
    AddBonds(Q, {{1, 2}}, {Double});
  } else if (Name == "acetanilide") {  // CC(=O)Nc1ccccc1, ten atoms
    AddAtoms(Q, {C, C, O, N, C, C, C, C, C, C});
    AddBonds(Q, {{1, 2}, {2, 3}, {2, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 5}},
             {Single, Double, Single, Single, Double, Single, Double, Single, Double, Single});
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string Trace = argc == 5 ? argv[3] : "";
  TCTab Query;
  if (argc != 5 || !BuildQuery(argv[2], Query) || (Trace != "trace" && Trace != "notrace")) {
    std::fprintf(stderr, "usage: %s FILE.sdf benzene|carbonyl|acetanilide trace|notrace PASSES\n", argv[0]);
    return 2;
  }
  const bool WriteTrace = Trace == "trace";
  const long Passes = std::strtol(argv[4], nullptr, 10);

  std::vector<std::unique_ptr<TCTab>> Molecules;
  TCTab Tab;
  vylbench::LoopCounts Counts;
  if (!vylbench::ForEachRecord(argv[1], Tab, Counts, [&](const TCTab& T) {
        Molecules.push_back(std::make_unique<TCTab>());
        Molecules.back()->CopyFrom(T);
      }))
    return 1;

  int64_t Tests = 0, Hits = 0;
  vyl::AtFlagType Matched{};
  const auto Run = [&](auto&& Search) {
    for (long p = 0; p < Passes; ++p)
      for (const auto& M : Molecules) {
        ++Tests;
        if (Search(*M)) ++Hits;
      }
  };
  if (WriteTrace) {
    vyl::TSearchTraceSession Session;
    Run([&](const TCTab& M) { return M.SearchSubStruc(Query, Matched, true, Session); });
  } else {
    Run([&](const TCTab& M) { return M.SearchSubStruc(Query, Matched, true, false); });
  }
  vylbench::PrintCounts("search", Counts);
  std::fprintf(stderr, "search: %s, %s, tests %lld, hits %lld\n", argv[2], Trace.c_str(),
               static_cast<long long>(Tests), static_cast<long long>(Hits));
  return 0;
}
