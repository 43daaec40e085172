// vylchem search QUERY FILE...
#include "commands.h"
#include "output.h"
#include "record_jobs.h"

#include <Vyl_cstruct.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace vylcli {

namespace {

struct SearchOptions {
  std::string Query;
  std::vector<std::string> Files;
  std::string Format;
  bool Bonds = false;
  bool Attributes = false;
  bool Trace = false;
  bool AsJson = false;
  int Jobs = 0;
};

int RunSearch(const SearchOptions& Opt) {
  vyl::TCTab query;
  if (const int loaded = LoadRecord(Opt.Query, "", 1, query); loaded != kExitOk) return kExitUsage;
  if (Opt.Attributes) query.CalcAttributes();
  // The trace file takes whole searches one after the other, so it is written
  // from one thread, through one session that keeps the file open.
  const int jobs = Opt.Trace ? 1 : Opt.Jobs > 0 ? Opt.Jobs : DefaultJobs();
  std::optional<vyl::TSearchTraceSession> trace;
  if (Opt.Trace) trace.emplace();
  int status = kExitOk;
  for (const auto& file : Opt.Files) {
    const auto format = DetectFormat(file, Opt.Format);
    if (!format) {
      PrintError(file + ": unknown format (use .mol, .sdf, .sd, .contab, .ctabg or --format)");
      status = kExitUsage;
      continue;
    }
    const auto search = [&Opt, &query, &trace](Record& Rec, const std::string& Name, RecordOutput& Output) {
      if (!Rec.Error.empty()) return;
      if (Opt.Attributes) Rec.Table->CalcAttributes();
      vyl::AtFlagType matched{};
      const bool found = trace ? Rec.Table->SearchSubStruc(query, matched, Opt.Bonds, *trace)
                               : Rec.Table->SearchSubStruc(query, matched, Opt.Bonds, false);
      if (!found) return;
      Json atoms = Json::array();
      std::string list;
      for (int i = 1; i <= Rec.Table->NAtoms(); ++i)
        if (matched[static_cast<size_t>(i)] != 0) {
          atoms.push_back(i);
          list += " " + std::to_string(i);
        }
      if (Opt.AsJson)
        Output.Out += JsonLine({{"file", Name}, {"record", Rec.Number}, {"name", Rec.Table->StrucName()}, {"matched", atoms}});
      else
        Appendf(Output.Out, "%s, record %d: %s; atoms%s\n", Name.c_str(), Rec.Number,
                Rec.Table->StrucName().c_str(), list.c_str());
    };
    status = std::max(status, ForEachRecord(file, *format, jobs, stdout, search));
  }
  return status;
}

}  // namespace

void AddSearchCommand(CLI::App& App, int& ExitCode) {
  auto* cmd = App.add_subcommand("search", "Records of structure files that contain a query structure");
  cmd->footer("Example: vylchem search examples/data/benzene.mol examples/data/samples.sdf --bonds --json");
  auto opt = std::make_shared<SearchOptions>();
  cmd->add_option("QUERY", opt->Query, "Query structure (first record of a molfile, SD or plain-text file)")
      ->required();
  cmd->add_option("FILE", opt->Files, "Files to search; - reads standard input")->required();
  cmd->add_option("--format", opt->Format, "Format of the searched files: mol, sdf, contab or ctabg")
      ->check(CLI::IsMember({"mol", "sdf", "contab", "ctabg"}));
  cmd->add_flag("--bonds", opt->Bonds, "Bond types must match too");
  cmd->add_flag("--attributes", opt->Attributes, "Compute ring and chain attributes on both first; they must match");
  cmd->add_flag("--trace", opt->Trace, "Append the search trace to substrct.txt in the current directory");
  cmd->add_flag("--json", opt->AsJson, "One JSON object per matching record");
  cmd->add_option("-j,--jobs", opt->Jobs, "Threads for SD files (default 0: all cores; 1 with --trace)");
  cmd->callback([opt, &ExitCode] { ExitCode = RunSearch(*opt); });
}

}  // namespace vylcli
