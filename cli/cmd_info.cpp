// vylchem info FILE...
#include "commands.h"
#include "output.h"
#include "record_report.h"
#include "records.h"

#include <Vyl_recordjobs.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vylcli {

namespace {

struct InfoOptions {
  std::vector<std::string> Files;
  std::string Smiles;
  std::string Format;
  bool AsJson = false;
  int Jobs = 0;
};

// The --smiles record goes first, then each file in order. All of them append to one OutputFile
// that is committed once at the end.
int RunInfo(const InfoOptions& Opt) {
  int status = kExitOk;
  // Jobs 0, the default, means vyl::DefaultJobs() threads.
  const int jobs = Opt.Jobs > 0 ? Opt.Jobs : vyl::DefaultJobs();
  OutputFile out;
  // Both sources share this reporter. It appends text to Output.Out rather than printing, so the
  // order is set by ForEachRecord and out.
  const auto report = [&Opt](vyl::TRecord& Rec, const std::string& Name, RecordOutput& Output) {
    AppendInfoReport(Name, Rec, Opt.AsJson, Output.Out);
  };
  if (!Opt.Smiles.empty()) {
    vyl::TRecordReader reader;
    // A SMILES that cannot be opened is a usage error, and the files are still reported after it.
    status = OpenSmilesText(reader, Opt.Smiles) ? ForEachRecord(reader, 1, out, report) : kExitUsage;
  }
  // Higher codes mean worse, so max keeps the worst. A 2 from --smiles stays even if every file
  // then gives 0.
  for (const auto& file : Opt.Files) status = std::max(status, ForEachRecord(file, Opt.Format, jobs, out, report));
  // Commit runs only after all records, and a failed write raises the status to at least
  // kExitFailed.
  if (!out.Commit()) status = std::max(status, kExitFailed);
  return status;
}

}  // namespace

// Format stays empty and Jobs stays 0, so format detection and thread count follow the command's
// defaults.
int ReportInfo(const std::vector<std::string>& Files, bool AsJson) {
  InfoOptions opt;
  opt.Files = Files;
  opt.AsJson = AsJson;
  return RunInfo(opt);
}

void AddInfoCommand(CLI::App& App, int& ExitCode) {
  auto* cmd = App.add_subcommand("info", "Formula, weights, rings and groups of every record of structure files");
  cmd->footer("Example: vylchem info examples/data/caffeine.mol --json");
  auto opt = std::make_shared<InfoOptions>();
  cmd->add_option("FILE", opt->Files,
                  "Molfile, SD file, plain-text table or SMILES file (also .gz); - reads standard input");
  cmd->add_option("--smiles", opt->Smiles, "A SMILES (and a name after a blank) to report on, before any FILE");
  cmd->add_option("--format", opt->Format, "mol, sdf, contab, ctabg or smi (default: by extension, then by content)")
      ->check(CLI::IsMember({"mol", "sdf", "contab", "ctabg", "smi"}));
  cmd->add_flag("--json", opt->AsJson, "One JSON object per record");
  cmd->add_option("-j,--jobs", opt->Jobs, "Threads for SD files (default 0: all cores); output keeps record order")
      ->check(CLI::NonNegativeNumber);
  cmd->callback([opt, &ExitCode] {
    // Neither FILE nor --smiles is required alone, so the "at least one" rule is checked here and
    // raised as a CLI11 usage error.
    if (opt->Files.empty() && opt->Smiles.empty()) throw CLI::RequiredError("FILE or --smiles");
    ExitCode = RunInfo(*opt);
  });
}

}  // namespace vylcli
