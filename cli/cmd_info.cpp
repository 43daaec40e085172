// vylchem info FILE...
#include "commands.h"
#include "formula_json.h"
#include "output.h"
#include "records.h"
#include "structure_info.h"

#include <Vyl_cform.h>
#include <Vyl_cstruct.h>
#include <Vyl_recordjobs.h>
#include <Vyl_smiles.h>
#include <Vyl_sysutils.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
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

// The data items by name; a name that occurs twice gets its values joined
// by a line end, in file order, so that nothing is lost.
std::vector<std::pair<std::string, std::string>> ItemsByName(const vyl::TRecord& Rec) {
  std::vector<std::pair<std::string, std::string>> items;
  for (const vyl::TDataItem& item : Rec.Items) {
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& p) { return p.first == item.Name; });
    if (it == items.end())
      items.emplace_back(item.Name, item.Value);
    else
      it->second += "\n" + item.Value;
  }
  return items;
}

void ReportFailedRecord(const std::string& File, const vyl::TRecord& Rec, bool AsJson, std::string& Out) {
  const std::string& name = Rec.Table.StrucName();
  if (!AsJson) {
    Appendf(Out, "%s, record %lld: %s\n  error      %s\n", File.c_str(), static_cast<long long>(Rec.Number),
            name.c_str(), Rec.Error.Message.c_str());
    return;
  }
  JsonWriter json(Out);
  json.BeginObject();
  json.Key("file");
  json.String(File);
  json.Key("record");
  json.Integer(Rec.Number);
  json.Key("ok");
  json.Bool(false);
  json.Key("error");
  json.String(vyl::DescribeInputPlace(File, Rec.Error.Line, Rec.Number, Rec.Error.Message));
  json.Key("name");
  if (name.empty())
    json.Null();
  else
    json.String(name);
  for (const char* key : {"cas", "atoms", "bonds", "formula", "smiles", "mw", "exact_mw", "nominal_mw", "rings", "cyclomatic",
                          "implicit_h", "fragments", "props"}) {
    json.Key(key);
    json.Null();
  }
  json.EndObject();
  json.EndLine();
}

void ReportRecord(const std::string& File, vyl::TRecord& Rec, bool AsJson, std::string& Out) {
  if (!Rec.Ok) {
    ReportFailedRecord(File, Rec, AsJson, Out);
    return;
  }
  vyl::TCTab& t = Rec.Table;
  vyl::TMolForm formula;
  FormulaOfTable(t, formula);
  vyl::RingListType rings;
  const int sssr = t.FindSSSR(rings);
  vyl::FrgCountType fragments;
  t.CountAllFragments(fragments);
  const auto items = ItemsByName(Rec);

  if (AsJson) {
    JsonWriter json(Out);
    json.BeginObject();
    json.Key("file");
    json.String(File);
    json.Key("record");
    json.Integer(Rec.Number);
    json.Key("ok");
    json.Bool(true);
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
    json.Integer(vyl::CountBonds(t));
    json.Key("formula");
    json.String(FormulaText(formula, 0));
    json.Key("smiles");
    json.String(vyl::WriteSmiles(t));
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
      json.Key(vyl::FragmentName(static_cast<vyl::FrgType>(i)));
      json.Integer(fragments[i]);
    }
    json.EndObject();
    json.Key("props");
    json.BeginObject();
    for (const auto& [name, value] : items) {
      json.Key(name);
      json.String(value);
    }
    json.EndObject();
    json.EndObject();
    json.EndLine();
    return;
  }
  Appendf(Out, "%s, record %lld: %s\n", File.c_str(), static_cast<long long>(Rec.Number), t.StrucName().c_str());
  if (t.BinCASNr() != 0) Appendf(Out, "  CAS        %s\n", t.CASNr().c_str());
  Appendf(Out, "  atoms      %d, bonds %d, rings %d (cyclomatic %d)\n", t.NAtoms(), vyl::CountBonds(t), sssr,
          t.RingsInMolecule());
  Appendf(Out, "  formula    %s\n", FormulaText(formula, 0).c_str());
  Appendf(Out, "  SMILES     %s\n", vyl::WriteSmiles(t).c_str());
  Appendf(Out, "  weight     %s (exact %s, nominal %d)\n", FormatNumber(t.CalcChemMolWeight(), 4).c_str(),
          FormatNumber(formula.ExactMolWgt(), 6).c_str(), formula.NominalMolWgt());
  Appendf(Out, "  implicit H %d\n", t.CalcMissingH());
  Out += "  fragments ";
  for (size_t i = 0; i < fragments.size(); ++i)
    if (fragments[i] > 0)
      Appendf(Out, " %s=%d", std::string(vyl::FragmentName(static_cast<vyl::FrgType>(i))).c_str(), fragments[i]);
  Out += '\n';
  for (const auto& [name, value] : items) {
    std::string shown = value;
    for (size_t at = shown.find('\n'); at != std::string::npos; at = shown.find('\n', at + 1))
      shown.insert(at + 1, 13, ' ');
    Appendf(Out, "  %-10s %s\n", name.c_str(), shown.c_str());
  }
}

int RunInfo(const InfoOptions& Opt) {
  int status = kExitOk;
  const int jobs = Opt.Jobs > 0 ? Opt.Jobs : vyl::DefaultJobs();
  OutputFile out;
  const auto report = [&Opt](vyl::TRecord& Rec, const std::string& Name, RecordOutput& Output) {
    ReportRecord(Name, Rec, Opt.AsJson, Output.Out);
  };
  if (!Opt.Smiles.empty()) {
    vyl::TRecordReader reader;
    status = OpenSmilesText(reader, Opt.Smiles) ? ForEachRecord(reader, 1, out, report) : kExitUsage;
  }
  for (const auto& file : Opt.Files) status = std::max(status, ForEachRecord(file, Opt.Format, jobs, out, report));
  if (!out.Commit()) status = std::max(status, kExitFailed);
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
  cmd->add_option("FILE", opt->Files,
                  "Molfile, SD file, plain-text table or SMILES file (also .gz); - reads standard input");
  cmd->add_option("--smiles", opt->Smiles, "A SMILES (and a name after a blank) to report on, before any FILE");
  cmd->add_option("--format", opt->Format, "mol, sdf, contab, ctabg or smi (default: by extension, then by content)")
      ->check(CLI::IsMember({"mol", "sdf", "contab", "ctabg", "smi"}));
  cmd->add_flag("--json", opt->AsJson, "One JSON object per record");
  cmd->add_option("-j,--jobs", opt->Jobs, "Threads for SD files (default 0: all cores); output keeps record order")
      ->check(CLI::NonNegativeNumber);
  cmd->callback([opt, &ExitCode] {
    if (opt->Files.empty() && opt->Smiles.empty()) throw CLI::RequiredError("FILE or --smiles");
    ExitCode = RunInfo(*opt);
  });
}

}  // namespace vylcli
