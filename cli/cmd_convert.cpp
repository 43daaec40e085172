// vylchem convert IN OUT
#include "commands.h"
#include "output.h"
#include "record_jobs.h"

#include <Vyl_cstruct.h>
#include <Vyl_textfile.h>

#include <cstdio>
#include <memory>
#include <string>

namespace vylcli {

namespace {

struct ConvertOptions {
  std::string In;
  std::string Out;
  std::string Format;
  int RecordNumber = 0;
  int Jobs = 0;
};

// The readers store coordinates in drawing units; a molfile for other
// programs wants angstrom. Scales the table so that its mean bond length in
// the drawing plane is 1.5 A, a typical bond, and marks the unit.
void ScaleToAngstrom(vyl::TCTab& Table) {
  double minX, minY, maxX, maxY, cx, cy;
  const double bond = Table.CalcMolExtents(minX, minY, maxX, maxY, cx, cy);
  if (Table.CoordUnits() != vyl::cuUnknown || !(bond > 0)) return;
  const double factor = 1.5 / bond;
  for (int i = 1; i <= Table.NAtoms(); ++i)
    for (int d = 1; d <= 3; ++d) Table.SetCoords(i, d, static_cast<float>(Table.GetCoords(i, d) * factor));
  Table.SetCoordUnits(vyl::cuAngstrom);
}

// One SD record: the molfile, its data items and CAS number, and "$$$$".
void WriteSdRecord(vyl::TTextFile& Out, Record& Rec) {
  ScaleToAngstrom(*Rec.Table);
  Rec.Table->WriteToMDLMolFile(Out, "", "vylchem", 0, "");
  for (int i = 1; i <= vyl::MaxProps; ++i) {
    const auto& p = Rec.Props[static_cast<size_t>(i)];
    if (p.ID.empty()) continue;
    Out.WriteLine("> <" + p.ID + ">");
    Out.WriteLine(FormatNumber(p.Par, 10));
    Out.WriteLine();
  }
  if (Rec.Table->BinCASNr() != 0) {
    Out.WriteLine("> <CAS_RN>");
    Out.WriteLine(Rec.Table->CASNr());
    Out.WriteLine();
  }
  Out.WriteLine("$$$$");
}

// Every record into an SD file, on several threads, in record order.
int ConvertToSdFile(const ConvertOptions& Opt, InputFormat Format) {
  std::FILE* out = std::fopen(Opt.Out.c_str(), "wb");
  if (out == nullptr) {
    PrintError(Opt.Out + ": cannot write the file");
    return kExitUsage;
  }
  const int jobs = Opt.Jobs > 0 ? Opt.Jobs : DefaultJobs();
  const int status = ForEachRecord(Opt.In, Format, jobs, out, [](Record& Rec, const std::string&, RecordOutput& Output) {
    if (!Rec.Error.empty()) return;
    vyl::TTextFile text;
    text.OpenWriteText();
    WriteSdRecord(text, Rec);
    Output.Out += text.WrittenText();
  });
  if (std::fclose(out) != 0) {
    PrintError(Opt.Out + ": writing failed");
    return kExitUsage;
  }
  return status;
}

// One record into a molfile or a CONTAB table.
int ConvertOneRecord(const ConvertOptions& Opt, InputFormat OutFormat) {
  vyl::TCTab table;
  const int loaded = LoadRecord(Opt.In, Opt.Format, Opt.RecordNumber > 0 ? Opt.RecordNumber : 1, table);
  if (loaded != kExitOk) return loaded;
  vyl::TTextFile out;
  if (!out.OpenWrite(Opt.Out)) {
    PrintError(Opt.Out + ": cannot write the file");
    return kExitUsage;
  }
  if (OutFormat == InputFormat::Mol) {
    ScaleToAngstrom(table);
    table.WriteToMDLMolFile(out, "", "vylchem", 0, "");
  } else {
    table.WriteToClearTextFile(out);
  }
  if (!out.Close()) {
    PrintError(Opt.Out + ": writing failed");
    return kExitUsage;
  }
  return kExitOk;
}

int RunConvert(const ConvertOptions& Opt) {
  const auto inFormat = DetectFormat(Opt.In, Opt.Format);
  const auto outFormat = DetectFormat(Opt.Out, "");
  if (!inFormat || !outFormat || *outFormat == InputFormat::Ctabg) {
    PrintError("convert reads .mol, .sdf, .sd, .contab, .ctabg and writes .mol, .sdf or .contab");
    return kExitUsage;
  }
  if (*outFormat == InputFormat::Sdf) return ConvertToSdFile(Opt, *inFormat);
  return ConvertOneRecord(Opt, *outFormat);
}

}  // namespace

void AddConvertCommand(CLI::App& App, int& ExitCode) {
  auto* cmd = App.add_subcommand("convert", "Write structures as a molfile, an SD file or a CONTAB table");
  cmd->footer("Example: vylchem convert examples/data/samples.sdf /tmp/out.sdf\n"
              "         vylchem convert examples/data/samples.sdf /tmp/second.mol --record 2");
  auto opt = std::make_shared<ConvertOptions>();
  cmd->add_option("IN", opt->In, "Input file; - reads standard input")->required();
  cmd->add_option("OUT", opt->Out, "Output file: .mol and .contab take one record, .sdf every record")->required();
  cmd->add_option("--format", opt->Format, "Input format: mol, sdf, contab or ctabg (default: by extension)")
      ->check(CLI::IsMember({"mol", "sdf", "contab", "ctabg"}));
  cmd->add_option("--record", opt->RecordNumber, "Record to write to .mol or .contab (default 1)");
  cmd->add_option("-j,--jobs", opt->Jobs, "Threads for SD files (default 0: all cores); output keeps record order");
  cmd->callback([opt, &ExitCode] { ExitCode = RunConvert(*opt); });
}

}  // namespace vylcli
