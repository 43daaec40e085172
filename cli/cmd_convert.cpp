// vylchem convert IN OUT
#include "commands.h"
#include "output.h"
#include "records.h"

#include <Vyl_cstruct.h>
#include <Vyl_recordjobs.h>
#include <Vyl_records.h>
#include <Vyl_textfile.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

namespace vylcli {

namespace {

// RecordNumber 0 means record 1 (see ConvertOneRecord). Jobs 0 means DefaultJobs().
struct ConvertOptions {
  std::string In;
  std::string Out;
  std::string Format;
  std::string To;
  int RecordNumber = 0;
  int Jobs = 0;
  bool TwoD = false;
};

std::tm Now() {
  // localtime_r fills the caller's own struct, so no static buffer is shared.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// Every record into an SD or SMILES file, on several threads, in record order.
int ConvertEveryRecord(const ConvertOptions& Opt, vyl::TRecordFormat OutFormat, OutputFile& Out) {
  // A negative Jobs is kept out by the option's NonNegativeNumber check.
  const int jobs = Opt.Jobs > 0 ? Opt.Jobs : vyl::DefaultJobs();
  const std::tm time = Now();  // one time for all records, whatever the threads
  return ForEachRecord(Opt.In, Opt.Format, jobs, Out, [&](vyl::TRecord& Rec, const std::string&, RecordOutput& Output) {
    // A record that failed to load adds nothing to its output.
    if (!Rec.Ok) return;
    // SMILES lines take no coordinates, so --2d is ignored for them.
    if (OutFormat == vyl::rfSmiles) {
      Output.Out += vyl::RecordToSmilesLine(Rec);
      return;
    }
    if (Opt.TwoD) vyl::Give2DCoords(Rec);
    // RecordToSDRecord stamps every record with the same time, so output does not depend on which
    // thread handled a record.
    Output.Out += vyl::RecordToSDRecord(Rec, time);
  });
}

// One record into a molfile or a CONTAB table.
int ConvertOneRecord(const ConvertOptions& Opt, vyl::TRecordFormat OutFormat, OutputFile& Out) {
  vyl::TRecord rec;
  // Only one record is written. Any records after it in the input are not read.
  const int loaded = LoadRecord(Opt.In, Opt.Format, Opt.RecordNumber > 0 ? Opt.RecordNumber : 1, rec);
  if (loaded != kExitOk) return loaded;
  if (OutFormat == vyl::rfMolfile) {
    if (Opt.TwoD) vyl::Give2DCoords(rec);
    Out.Write(vyl::RecordToMolfile(rec, Now()));
  } else {
    // The CONTAB table is written into an in-memory text file, and its text is then passed to Out.
    vyl::TTextFile text;
    text.OpenWriteText();
    rec.Table.WriteToClearTextFile(text);
    Out.Write(text.WrittenText());
  }
  return kExitOk;
}

int RunConvert(const ConvertOptions& Opt) {
  // Precedence is --to first, then "-" meaning an SD file on standard output, then the extension
  // of OUT. For example, OUT "/tmp/x.smi" with no --to gives rfSmiles.
  const vyl::TRecordFormat outFormat =
      !Opt.To.empty() ? vyl::RecordFormatFromName(Opt.To)
                      : Opt.Out == "-" ? vyl::rfSDFile : vyl::RecordFormatFromPath(Opt.Out);
  // ctabg is an accepted input format but has no writer here. Both cases are rejected before any
  // file is opened.
  if (outFormat == vyl::rfUnknown || outFormat == vyl::rfCtabg) {
    PrintError(Opt.Out + ": convert writes .mol, .sdf, .sd, .smi or .contab files (or --to for standard output)");
    return kExitUsage;
  }
  OutputFile out;
  // If the output cannot be opened, the exit is a usage error and no input is read.
  if (!out.Open(Opt.Out)) return kExitUsage;
  // SD and SMILES take every record; the molfile and CONTAB formats take one.
  const int status = outFormat == vyl::rfSDFile || outFormat == vyl::rfSmiles ? ConvertEveryRecord(Opt, outFormat, out)
                                                                              : ConvertOneRecord(Opt, outFormat, out);
  if (status == kExitUsage) return status;  // nothing was read: the output file is not made
  // Other failures still commit what was written. std::max keeps the larger code when the commit
  // fails as well.
  if (!out.Commit()) return std::max(status, kExitFailed);
  return status;
}

}  // namespace

void AddConvertCommand(CLI::App& App, int& ExitCode) {
  auto* cmd = App.add_subcommand("convert", "Write structures as a molfile, an SD file or a CONTAB table");
  cmd->footer("Example: vylchem convert examples/data/samples.sdf /tmp/out.sdf\n"
              "         vylchem convert examples/data/samples.sdf /tmp/second.mol --record 2\n"
              "         vylchem convert examples/data/samples.sdf /tmp/samples.smi");
  auto opt = std::make_shared<ConvertOptions>();
  cmd->add_option("IN", opt->In, "Input file; - reads standard input")->required();
  cmd->add_option("OUT", opt->Out, "Output file: .mol and .contab take one record, .sdf and .smi every record; - "
                                   "writes standard output")->required();
  cmd->add_option("--to", opt->To,
                  "Output format: mol, sdf, smi or contab (default: by the extension of OUT; sdf for -)")
      ->check(CLI::IsMember({"mol", "sdf", "smi", "contab"}));
  cmd->add_flag("--2d", opt->TwoD, "Write clean 2-D coordinates instead of the file's own (molfiles and SD files)");
  cmd->add_option("--format", opt->Format,
                  "Input format: mol, sdf, contab, ctabg or smi (default: by extension, then by content)")
      ->check(CLI::IsMember({"mol", "sdf", "contab", "ctabg", "smi"}));
  cmd->add_option("--record", opt->RecordNumber, "Record to write to .mol or .contab (default 1)")
      ->check(CLI::PositiveNumber);
  cmd->add_option("-j,--jobs", opt->Jobs, "Threads for SD files (default 0: all cores); output keeps record order")
      ->check(CLI::NonNegativeNumber);
  // The lambda holds the shared_ptr, so the options live as long as the callback.
  cmd->callback([opt, &ExitCode] { ExitCode = RunConvert(*opt); });
}

}  // namespace vylcli
