// vylchem search QUERY FILE...
#include "commands.h"
#include "output.h"
#include "record_report.h"
#include "records.h"

#include <Vyl_cstruct.h>
#include <Vyl_recordjobs.h>
#include <Vyl_smiles.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace vylcli {

namespace {

struct SearchOptions {
  std::string Query;
  std::string Smiles;
  std::vector<std::string> Files;
  std::string Format;
  bool Bonds = false;
  bool Attributes = false;
  bool Trace = false;
  bool AsJson = false;
  int Jobs = 0;
};

// Opt is taken by value because Files may gain the QUERY word below.
int RunSearch(SearchOptions Opt) {
  vyl::TRecord queryRecord;
  vyl::TCTab& query = queryRecord.Table;
  if (!Opt.Smiles.empty()) {
    // The query is given as a SMILES: every word is a file to search.
    if (!Opt.Query.empty()) Opt.Files.insert(Opt.Files.begin(), Opt.Query);
    vyl::TSmilesError error;
    if (!vyl::ReadSmiles(Opt.Smiles, query, error)) {
      // The error names the column where SMILES reading failed.
      PrintError("--smiles '" + Opt.Smiles + "': column " + std::to_string(error.Column) + ": " + error.Message);
      return kExitUsage;
    }
  } else if (LoadRecord(Opt.Query, "", 1, queryRecord) != kExitOk) {
    return kExitUsage;
  }
  // This check comes after the QUERY word may have moved into Files, so "--smiles X file" passes
  // while "--smiles X" alone fails.
  if (Opt.Files.empty()) {
    PrintError("no files to search");
    return kExitUsage;
  }
  // Attributes are computed once on the query here and on every record inside the lambda, so both
  // sides carry them when compared.
  if (Opt.Attributes) query.CalcAttributes();
  // The trace file takes whole searches one after the other, so it is written
  // from one thread, through one session that keeps the file open.
  const int jobs = Opt.Trace ? 1 : Opt.Jobs > 0 ? Opt.Jobs : vyl::DefaultJobs();
  // The session exists only with --trace. It is made before any search and flushed after all
  // files.
  std::optional<vyl::TSearchTraceSession> trace;
  if (Opt.Trace) trace.emplace();
  int status = kExitOk;
  OutputFile out;
  const auto search = [&Opt, &query, &trace](vyl::TRecord& Rec, const std::string& Name, RecordOutput& Output) {
    // Records that were not read correctly are skipped without an error and never count as hits.
    if (!Rec.Ok) return;
    if (Opt.Attributes) Rec.Table.CalcAttributes();
    // matched starts zeroed and is filled by SearchSubStruc with the record atoms that matched the
    // query.
    vyl::AtFlagType matched{};
    // The trace overload is used whenever a session exists; otherwise the call passes false.
    const bool found = trace ? Rec.Table.SearchSubStruc(query, matched, Opt.Bonds, *trace)
                             : Rec.Table.SearchSubStruc(query, matched, Opt.Bonds, false);
    if (!found) return;
    AppendSearchHit(Name, Rec, MatchedAtoms(Rec.Table, matched), Opt.AsJson, Output.Out);
  };
  // The worst status over all files is kept, as in info.
  for (const auto& file : Opt.Files) status = std::max(status, ForEachRecord(file, Opt.Format, jobs, out, search));
  // A failed trace write turns into exit status 1 even when every search succeeded.
  if (trace && !trace->Flush()) {
    PrintError("substrct.txt: writing the search trace failed");
    status = std::max(status, kExitFailed);
  }
  if (!out.Commit()) status = std::max(status, kExitFailed);
  return status;
}

}  // namespace

void AddSearchCommand(CLI::App& App, int& ExitCode) {
  auto* cmd = App.add_subcommand("search", "Records of structure files that contain a query structure");
  cmd->footer("Example: vylchem search examples/data/benzene.mol examples/data/samples.sdf --bonds --json\n"
              "         vylchem search --smiles 'C(=O)O' examples/data/samples.sdf");
  auto opt = std::make_shared<SearchOptions>();
  cmd->add_option("QUERY", opt->Query, "Query structure (the first record of a file); with --smiles, a file to search");
  cmd->add_option("FILE", opt->Files, "Files to search (also .gz); - reads standard input");
  cmd->add_option("--smiles", opt->Smiles, "The query as a SMILES instead of a file");
  cmd->add_option("--format", opt->Format, "Format of the searched files: mol, sdf, contab, ctabg or smi")
      ->check(CLI::IsMember({"mol", "sdf", "contab", "ctabg", "smi"}));
  cmd->add_flag("--bonds", opt->Bonds, "Bond types must match too");
  cmd->add_flag("--attributes", opt->Attributes, "Compute ring and chain attributes on both first; they must match");
  cmd->add_flag("--trace", opt->Trace, "Append the search trace to substrct.txt in the current directory");
  cmd->add_flag("--json", opt->AsJson, "One JSON object per matching record");
  cmd->add_option("-j,--jobs", opt->Jobs, "Threads for SD files (default 0: all cores; 1 with --trace)")
      ->check(CLI::NonNegativeNumber);
  cmd->callback([opt, &ExitCode] {
    // Neither QUERY nor --smiles is required alone, so the rule that one of them must be given is
    // enforced here.
    if (opt->Query.empty() && opt->Smiles.empty()) throw CLI::RequiredError("QUERY or --smiles");
    ExitCode = RunSearch(*opt);
  });
}

}  // namespace vylcli
