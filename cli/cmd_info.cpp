// vylchem info FILE...
#include "commands.h"
#include "formula_json.h"
#include "output.h"
#include "progress.h"
#include "records.h"
#include "structure_info.h"

#include <Vyl_cform.h>
#include <Vyl_cstruct.h>

#include <cstdio>
#include <memory>
#include <string>

namespace vylcli {

namespace {

struct InfoOptions {
  std::vector<std::string> Files;
  std::string Format;
  bool AsJson = false;
};

void ReportRecord(const std::string& File, Record& Rec, bool AsJson) {
  vyl::TCTab& t = *Rec.Table;
  vyl::TMolForm formula;
  FormulaOfTable(t, formula);
  vyl::RingListType rings;
  const int sssr = t.FindSSSR(rings);
  Json props = Json::object();
  for (int i = 1; i <= vyl::MaxProps; ++i)
    if (!Rec.Props[static_cast<size_t>(i)].ID.empty())
      props[Rec.Props[static_cast<size_t>(i)].ID] = Rec.Props[static_cast<size_t>(i)].Par;

  if (AsJson) {
    Json out = {{"file", File}, {"record", Rec.Number}, {"ok", Rec.Ok}};
    if (!Rec.Error.empty()) out["error"] = Rec.Error;
    out["name"] = t.StrucName();
    out["cas"] = t.BinCASNr() != 0 ? Json(t.CASNr()) : Json(nullptr);
    out["atoms"] = t.NAtoms();
    out["bonds"] = CountBonds(t);
    out["formula"] = FormulaText(formula, 0);
    out["mw"] = t.CalcChemMolWeight();
    out["exact_mw"] = formula.ExactMolWgt();
    out["nominal_mw"] = formula.NominalMolWgt();
    out["rings"] = sssr;
    out["cyclomatic"] = t.RingsInMolecule();
    out["implicit_h"] = t.CalcMissingH();
    out["fragments"] = FragmentCounts(t);
    out["props"] = props;
    PrintJsonLine(out);
    return;
  }
  std::printf("%s, record %d: %s\n", File.c_str(), Rec.Number, t.StrucName().c_str());
  if (!Rec.Error.empty()) std::printf("  error      %s\n", Rec.Error.c_str());
  if (t.BinCASNr() != 0) std::printf("  CAS        %s\n", t.CASNr().c_str());
  std::printf("  atoms      %d, bonds %d, rings %d (cyclomatic %d)\n", t.NAtoms(), CountBonds(t), sssr,
              t.RingsInMolecule());
  std::printf("  formula    %s\n", FormulaText(formula, 0).c_str());
  std::printf("  weight     %s (exact %s, nominal %d)\n", FormatNumber(t.CalcChemMolWeight(), 4).c_str(),
              FormatNumber(formula.ExactMolWgt(), 6).c_str(), formula.NominalMolWgt());
  std::printf("  implicit H %d\n", t.CalcMissingH());
  std::string groups;
  const Json fragments = FragmentCounts(t);
  for (auto it = fragments.begin(); it != fragments.end(); ++it)
    if (it->get<int>() > 0) groups += " " + it.key() + "=" + std::to_string(it->get<int>());
  std::printf("  fragments %s\n", groups.c_str());
  for (auto it = props.begin(); it != props.end(); ++it)
    std::printf("  %-10s %s\n", it.key().c_str(), FormatNumber(it->get<double>(), 6).c_str());
}

int RunInfo(const InfoOptions& Opt) {
  int status = kExitOk;
  for (const auto& file : Opt.Files) {
    const auto format = DetectFormat(file, Opt.Format);
    if (!format) {
      PrintError(file + ": unknown format (use .mol, .sdf, .sd, .contab, .ctabg or --format)");
      status = kExitUsage;
      continue;
    }
    RecordReader reader;
    std::string error;
    if (!reader.Open(file, *format, error)) {
      PrintError(error);
      status = kExitUsage;
      continue;
    }
    Progress progress(reader.DisplayName());
    Record rec;
    while (reader.Next(rec)) {
      if (!rec.Error.empty()) {
        PrintError(rec.Error);
        if (status == kExitOk) status = kExitRecordFailed;
      }
      ReportRecord(reader.DisplayName(), rec, Opt.AsJson);
      progress.Tick(rec.Number);
    }
  }
  return status;
}

}  // namespace

void AddInfoCommand(CLI::App& App, int& ExitCode) {
  auto* cmd = App.add_subcommand("info", "Formula, weights, rings and groups of every record of structure files");
  cmd->footer("Example: vylchem info examples/data/caffeine.mol --json");
  auto opt = std::make_shared<InfoOptions>();
  cmd->add_option("FILE", opt->Files, "Molfile, SD file or plain-text table; - reads standard input")->required();
  cmd->add_option("--format", opt->Format, "mol, sdf, contab or ctabg (default: by extension)")
      ->check(CLI::IsMember({"mol", "sdf", "contab", "ctabg"}));
  cmd->add_flag("--json", opt->AsJson, "One JSON object per record");
  cmd->callback([opt, &ExitCode] { ExitCode = RunInfo(*opt); });
}

}  // namespace vylcli
