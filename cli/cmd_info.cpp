// vylchem info FILE...
#include "commands.h"
#include "formula_json.h"
#include "output.h"
#include "record_jobs.h"
#include "structure_info.h"

#include <Vyl_cform.h>
#include <Vyl_cstruct.h>

#include <algorithm>
#include <array>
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
  std::array<PropItem, vyl::MaxProps> props;
  const int nprops = DistinctProps(Rec.Props, props);
  vyl::FrgCountType fragments;
  t.CountAllFragments(fragments);

  if (AsJson) {
    JsonWriter json(Out);
    json.BeginObject();
    json.Key("file");
    json.String(File);
    json.Key("record");
    json.Integer(Rec.Number);
    json.Key("ok");
    json.Bool(Rec.Ok);
    if (!Rec.Error.empty()) {
      json.Key("error");
      json.String(Rec.Error);
    }
    json.Key("name");
    json.String(t.StrucName());
    json.Key("cas");
    if (t.BinCASNr() != 0)
      json.String(t.CASNr());
    else
      json.Null();
    json.Key("atoms");
    json.Integer(t.NAtoms());
    json.Key("bonds");
    json.Integer(CountBonds(t));
    json.Key("formula");
    json.String(FormulaText(formula, 0));
    json.Key("mw");
    json.Real(t.CalcChemMolWeight());
    json.Key("exact_mw");
    json.Real(formula.ExactMolWgt());
    json.Key("nominal_mw");
    json.Integer(formula.NominalMolWgt());
    json.Key("rings");
    json.Integer(sssr);
    json.Key("cyclomatic");
    json.Integer(t.RingsInMolecule());
    json.Key("implicit_h");
    json.Integer(t.CalcMissingH());
    json.Key("fragments");
    json.BeginObject();
    for (size_t i = 0; i < fragments.size(); ++i) {
      json.Key(kFragmentNames[i]);
      json.Integer(fragments[i]);
    }
    json.EndObject();
    json.Key("props");
    json.BeginObject();
    for (int i = 0; i < nprops; ++i) {
      json.Key(*props[static_cast<size_t>(i)].ID);
      json.Real(props[static_cast<size_t>(i)].Par);
    }
    json.EndObject();
    json.EndObject();
    json.EndLine();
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
  Out += "  fragments ";
  for (size_t i = 0; i < fragments.size(); ++i)
    if (fragments[i] > 0) Appendf(Out, " %s=%d", kFragmentNames[i], fragments[i]);
  Out += '\n';
  for (int i = 0; i < nprops; ++i)
    Appendf(Out, "  %-10s %s\n", props[static_cast<size_t>(i)].ID->c_str(),
            FormatNumber(props[static_cast<size_t>(i)].Par, 6).c_str());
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
