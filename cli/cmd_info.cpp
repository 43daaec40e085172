// vylchem info FILE...
#include "commands.h"
#include "formula_json.h"
#include "output.h"
#include "record_jobs.h"
#include "structure_info.h"

#include <Vyl_cform.h>
#include <Vyl_cstruct.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace vylcli {

namespace {

struct InfoOptions {
  std::vector<std::string> Files;
  std::string Format;
  bool AsJson = false;
  int Jobs = 0;
};

void ReportRecord(const std::string& File, Record& Rec, bool AsJson, std::string& Out) {
  vyl::TCTab& t = *Rec.Table;
  vyl::TMolForm formula;
  FormulaOfTable(t, formula);
  vyl::RingListType rings;
  const int sssr = t.FindSSSR(rings);
  Json props = Json::object();
  for (int i = 1; i <= vyl::MaxProps; ++i)
    if (!Rec.Props[static_cast<size_t>(i)].ID.empty())
      props[Rec.Props[static_cast<size_t>(i)].ID] = Rec.Props[static_cast<size_t>(i)].Par;
  const Json fragments = FragmentCounts(t);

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
    out["fragments"] = fragments;
    out["props"] = props;
    Out += JsonLine(out);
    return;
  }
  Appendf(Out, "%s, record %d: %s\n", File.c_str(), Rec.Number, t.StrucName().c_str());
  if (!Rec.Error.empty()) Appendf(Out, "  error      %s\n", Rec.Error.c_str());
  if (t.BinCASNr() != 0) Appendf(Out, "  CAS        %s\n", t.CASNr().c_str());
  Appendf(Out, "  atoms      %d, bonds %d, rings %d (cyclomatic %d)\n", t.NAtoms(), CountBonds(t), sssr,
          t.RingsInMolecule());
  Appendf(Out, "  formula    %s\n", FormulaText(formula, 0).c_str());
  Appendf(Out, "  weight     %s (exact %s, nominal %d)\n", FormatNumber(t.CalcChemMolWeight(), 4).c_str(),
          FormatNumber(formula.ExactMolWgt(), 6).c_str(), formula.NominalMolWgt());
  Appendf(Out, "  implicit H %d\n", t.CalcMissingH());
  std::string groups;
  for (auto it = fragments.begin(); it != fragments.end(); ++it)
    if (it->get<int>() > 0) groups += " " + it.key() + "=" + std::to_string(it->get<int>());
  Appendf(Out, "  fragments %s\n", groups.c_str());
  for (auto it = props.begin(); it != props.end(); ++it)
    Appendf(Out, "  %-10s %s\n", it.key().c_str(), FormatNumber(it->get<double>(), 6).c_str());
}

int RunInfo(const InfoOptions& Opt) {
  int status = kExitOk;
  const int jobs = Opt.Jobs > 0 ? Opt.Jobs : DefaultJobs();
  for (const auto& file : Opt.Files) {
    const auto format = DetectFormat(file, Opt.Format);
    if (!format) {
      PrintError(file + ": unknown format (use .mol, .sdf, .sd, .contab, .ctabg or --format)");
      status = kExitUsage;
      continue;
    }
    const int result = ForEachRecord(file, *format, jobs, stdout,
                                     [&Opt](Record& Rec, const std::string& Name, RecordOutput& Output) {
                                       ReportRecord(Name, Rec, Opt.AsJson, Output.Out);
                                     });
    status = std::max(status, result);
  }
  return status;
}

}  // namespace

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
  cmd->add_option("FILE", opt->Files, "Molfile, SD file or plain-text table; - reads standard input")->required();
  cmd->add_option("--format", opt->Format, "mol, sdf, contab or ctabg (default: by extension)")
      ->check(CLI::IsMember({"mol", "sdf", "contab", "ctabg"}));
  cmd->add_flag("--json", opt->AsJson, "One JSON object per record");
  cmd->add_option("-j,--jobs", opt->Jobs, "Threads for SD files (default 0: all cores); output keeps record order");
  cmd->callback([opt, &ExitCode] { ExitCode = RunInfo(*opt); });
}

}  // namespace vylcli
