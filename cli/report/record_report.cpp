/*
 * Builds what the info and search subcommands print for each record, either as readable text or as
 * one JSON line, always by appending to a caller's string. AppendInfoReport sends a record without
 * Ok to AppendFailedRecord. Otherwise it gathers a RecordInfo through InfoOfRecord and passes it
 * to the JSON writer or the text writer. Search hits go from MatchedAtoms to AppendSearchHit. No
 * function here writes to a stream, so a caller can collect many records in one buffer and write
 * them at once.
 */
#include "record_report.h"

#include "formula_json.h"
#include "output.h"
#include "structure_info.h"

#include <Vyl_cform.h>
#include <Vyl_smiles.h>
#include <Vyl_sysutils.h>

namespace vylcli {

namespace {

// The JSON form uses the key order of a successful record and adds "error" before "name". Every
// key after name is null, so a reader of the lines sees one shape for both outcomes.
void AppendFailedRecord(const std::string& File, const vyl::TRecord& Rec, bool AsJson, std::string& Out) {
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
  // The JSON error goes through DescribeInputPlace with the error's line, while the text form
  // prints the bare message.
  json.String(vyl::DescribeInputPlace(File, Rec.Error.Line, Rec.Number, Rec.Error.Message));
  json.Key("name");
  // An empty name becomes null here, whereas AppendInfoJson writes an empty name as an empty
  // string.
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

void AppendInfoJson(const std::string& File, int64_t Number, const RecordInfo& Info, std::string& Out) {
  JsonWriter json(Out);
  json.BeginObject();
  json.Key("file");
  json.String(File);
  json.Key("record");
  json.Integer(Number);
  json.Key("ok");
  json.Bool(true);
  json.Key("name");
  json.String(Info.Name);
  json.Key("cas");
  if (!Info.Cas.empty())
    json.String(Info.Cas);
  else
    json.Null();
  json.Key("atoms");
  json.Integer(Info.Atoms);
  json.Key("bonds");
  json.Integer(Info.Bonds);
  json.Key("formula");
  json.String(Info.Formula);
  json.Key("smiles");
  json.String(Info.Smiles);
  json.Key("mw");
  json.Real(Info.Mw);
  json.Key("exact_mw");
  json.Real(Info.ExactMw);
  json.Key("nominal_mw");
  json.Integer(Info.NominalMw);
  json.Key("rings");
  json.Integer(Info.Rings);
  json.Key("cyclomatic");
  json.Integer(Info.Cyclomatic);
  json.Key("implicit_h");
  json.Integer(Info.ImplicitH);
  json.Key("fragments");
  json.BeginObject();
  // Each index of Info.Fragments is written under the name FragmentName gives for it, so the index
  // order sets the key order. Every kind is written, zero counts included.
  for (size_t i = 0; i < Info.Fragments.size(); ++i) {
    json.Key(vyl::FragmentName(static_cast<vyl::FrgType>(i)));
    json.Integer(Info.Fragments[i]);
  }
  json.EndObject();
  json.Key("props");
  json.BeginObject();
  // Items keep the order ItemsByName gave, and each value is written as a JSON string.
  for (const auto& [name, value] : Info.Items) {
    json.Key(name);
    json.String(value);
  }
  json.EndObject();
  json.EndObject();
  json.EndLine();
}

void AppendInfoText(const std::string& File, int64_t Number, const RecordInfo& Info, std::string& Out) {
  Appendf(Out, "%s, record %lld: %s\n", File.c_str(), static_cast<long long>(Number), Info.Name.c_str());
  if (!Info.Cas.empty()) Appendf(Out, "  CAS        %s\n", Info.Cas.c_str());
  Appendf(Out, "  atoms      %d, bonds %d, rings %d (cyclomatic %d)\n", Info.Atoms, Info.Bonds, Info.Rings,
          Info.Cyclomatic);
  Appendf(Out, "  formula    %s\n", Info.Formula.c_str());
  Appendf(Out, "  SMILES     %s\n", Info.Smiles.c_str());
  Appendf(Out, "  weight     %s (exact %s, nominal %d)\n", FormatNumber(Info.Mw, 4).c_str(),
          FormatNumber(Info.ExactMw, 6).c_str(), Info.NominalMw);
  Appendf(Out, "  implicit H %d\n", Info.ImplicitH);
  Out += "  fragments ";
  // Unlike the JSON form, the text lists only the kinds whose count is above zero.
  for (size_t i = 0; i < Info.Fragments.size(); ++i)
    if (Info.Fragments[i] > 0)
      Appendf(Out, " %s=%d", std::string(vyl::FragmentName(static_cast<vyl::FrgType>(i))).c_str(), Info.Fragments[i]);
  Out += '\n';
  for (const auto& [name, value] : Info.Items) {
    std::string shown = value;
    // Continuation lines of a multi-line value are indented by 13 blanks: the 2-blank indent, the
    // 10-column name field and one separating blank, so they line up under the first line. The
    // next search starts at at + 1, the first inserted blank, and so moves past the break just
    // handled.
    for (size_t at = shown.find('\n'); at != std::string::npos; at = shown.find('\n', at + 1))
      shown.insert(at + 1, 13, ' ');
    Appendf(Out, "  %-10s %s\n", name.c_str(), shown.c_str());
  }
}

}  // namespace

// FindSSSR both returns the ring count and rewrites the table's ring data, which is why Rec is
// taken by non-const reference.
RecordInfo InfoOfRecord(vyl::TRecord& Rec) {
  vyl::TCTab& t = Rec.Table;
  RecordInfo info;
  info.Name = t.StrucName();
  // The CAS text is taken only when the binary number is nonzero. Otherwise Cas stays empty, which
  // the JSON writes as null and the text leaves out.
  if (t.BinCASNr() != 0) info.Cas = t.CASNr();
  vyl::TMolForm formula;
  FormulaOfTable(t, formula);
  info.Formula = FormulaText(formula, 0);
  info.ExactMw = formula.ExactMolWgt();
  info.NominalMw = formula.NominalMolWgt();
  vyl::RingListType rings;
  info.Rings = t.FindSSSR(rings);
  t.CountAllFragments(info.Fragments);
  info.Atoms = t.NAtoms();
  info.Bonds = vyl::CountBonds(t);
  info.Smiles = vyl::WriteSmiles(t);
  info.Mw = t.CalcChemMolWeight();
  info.Cyclomatic = t.RingsInMolecule();
  info.ImplicitH = t.CalcMissingH();
  info.Items = Rec.ItemsByName();
  return info;
}

void AppendInfoReport(const std::string& File, vyl::TRecord& Rec, bool AsJson, std::string& Out) {
  if (!Rec.Ok) {
    AppendFailedRecord(File, Rec, AsJson, Out);
    return;
  }
  const RecordInfo info = InfoOfRecord(Rec);
  if (AsJson)
    AppendInfoJson(File, Rec.Number, info, Out);
  else
    AppendInfoText(File, Rec.Number, info, Out);
}

// Atom numbers are 1-based, so index 0 of Matched is never read and the result is ascending. For
// example, flags at 2 and 5 give {2, 5}.
std::vector<int> MatchedAtoms(const vyl::TCTab& Table, const vyl::AtFlagType& Matched) {
  std::vector<int> atoms;
  for (int i = 1; i <= Table.NAtoms(); ++i)
    if (Matched[static_cast<size_t>(i)] != 0) atoms.push_back(i);
  return atoms;
}

// An empty Atoms gives "matched":[] in JSON, and in text the line ends right after "atoms".
void AppendSearchHit(const std::string& File, const vyl::TRecord& Rec, const std::vector<int>& Atoms, bool AsJson,
                     std::string& Out) {
  if (AsJson) {
    JsonWriter json(Out);
    json.BeginObject();
    json.Key("file");
    json.String(File);
    json.Key("record");
    json.Integer(Rec.Number);
    json.Key("name");
    json.String(Rec.Table.StrucName());
    json.Key("matched");
    json.BeginArray();
    for (const int atom : Atoms) json.Integer(atom);
    json.EndArray();
    json.EndObject();
    json.EndLine();
    return;
  }
  Appendf(Out, "%s, record %lld: %s; atoms", File.c_str(), static_cast<long long>(Rec.Number),
          Rec.Table.StrucName().c_str());
  for (const int atom : Atoms) Appendf(Out, " %d", atom);
  Out += '\n';
}

}  // namespace vylcli
