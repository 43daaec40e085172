#include "record_parse.h"

#include "Vyl_smiles.h"
#include "mdl_ctab.h"
#include "mdl_properties.h"
#include "mdl_read.h"
#include "text_numbers.h"

#include <Vyl_sysutils.h>

#include <algorithm>
#include <array>
#include <string>

namespace vyl::records {

namespace {

constexpr std::string_view kRecordEnd = "$$$$";

// Known numeric data items (the codes of TProps) and the CAS number items.
constexpr std::array<std::string_view, MaxProps> kPropCodes = {
    "MELTP", "BOILP", "DENSI", "REFRX", "LGKOC", "ACCOF", "WAALA", "WAALB", "WSOLU", "DHF0",
    "DFF0",  "LOGKF", "ENTR0", "LOGHY", "DIPOL", "HEATV", "MOLVL", "RETIX", "CRITT", "POLAR"};

bool SameCode(std::string_view Name, std::string_view Code) {
  if (Name.size() != Code.size()) return false;
  for (size_t i = 0; i < Code.size(); ++i) {
    const char c = Name[i] >= 'a' && Name[i] <= 'z' ? static_cast<char>(Name[i] - 'a' + 'A') : Name[i];
    if (c != Code[i]) return false;
  }
  return true;
}

// The name of a data header: the text between its first "<" and the ">"
// after it; empty when there is none.
std::string_view ItemName(std::string_view Header) {
  const size_t Open = Header.find('<');
  if (Open == std::string_view::npos) return {};
  const size_t Close = Header.find('>', Open + 1);
  if (Close == std::string_view::npos) return {};
  return Header.substr(Open + 1, Close - Open - 1);
}

// The number a value starts with, as the free-format reader would take it.
bool LeadingNumber(std::string_view Value, double& Number) {
  Value = mdl::TrimBlanks(Value);
  const size_t Blank = Value.find_first_of(" \t\r\n");
  const std::string_view Item = Value.substr(0, Blank);
  return !Item.empty() && Item.size() <= textnum::kMaxItemText && textnum::ParseRealItem(std::string(Item), Number);
}

// The known numeric items and the CAS number, from the data items.
void TakeKnownItems(TRecord& Rec) {
  int Free = 1;
  for (const TDataItem& Item : Rec.Items) {
    const std::string_view FirstLine = std::string_view(Item.Value).substr(0, Item.Value.find('\n'));
    if (IsCASItem(Item)) {
      Rec.Table.SetCASNr(std::string(FirstLine));
      continue;
    }
    for (const std::string_view Code : kPropCodes) {
      double Value = 0.0;
      if (!SameCode(Item.Name, Code) || Free > MaxProps || !LeadingNumber(Item.Value, Value)) continue;
      Rec.Props[static_cast<size_t>(Free)].ID = Code;
      Rec.Props[static_cast<size_t>(Free)].Par = Value;
      ++Free;
    }
  }
}

// The lines after the bond block of an SD record: the property block up to
// "M  END", then data items ("> <name>", value lines, a blank line) up to
// "$$$$". Lines outside both are passed over.
void ReadDataPart(TTextFile& File, TRecord& Rec, mdl::PropertyBlock& Block) {
  std::string Line;
  bool InPropertyBlock = true;
  int32_t Following = 0;
  while (!File.Eof()) {
    const int64_t Number = File.LineNumber();
    File.ReadLine(Line);
    if (Line == kRecordEnd) return;
    if (InPropertyBlock) {
      if (Following > 0) {
        --Following;
        continue;
      }
      const mdl::PropertyLine Kind = mdl::ClassifyPropertyLine(Line, Following);
      if (Kind == mdl::PropertyLine::Entry) {
        Block.Take(Line, Number);
        continue;
      }
      InPropertyBlock = false;
      if (Kind == mdl::PropertyLine::End) continue;
    }
    if (Line.empty() || Line[0] != '>') continue;
    TDataItem Item;
    Item.Name = ItemName(Line);
    Item.Header = std::move(Line);
    bool First = true;
    while (!File.Eof()) {
      File.ReadLine(Line);
      if (mdl::TrimBlanks(Line).empty() || Line == kRecordEnd) break;
      if (!First) Item.Value += '\n';
      Item.Value += Line;
      First = false;
    }
    Rec.Items.push_back(std::move(Item));
    if (Line == kRecordEnd) return;
  }
}

void KeepReport(const mdl::CTabReport& Report, TRecord& Rec) {
  Rec.ProgramLine = Report.ProgramLine;
  Rec.Comment = Report.Comment;
  Rec.Dimension = std::string(mdl::TrimBlanks(mdl::Columns(Report.ProgramLine, 21, 22)));
  Rec.Chiral = Report.Chiral;
  const int32_t N = Rec.Table.NAtoms();
  Rec.Coords.resize(static_cast<size_t>(N));
  for (int32_t i = 1; i <= N; ++i) Rec.Coords[static_cast<size_t>(i - 1)] = Report.Raw[static_cast<size_t>(i)];
  for (const mdl::AtomValue& R : Report.Radicals)
    if (R.Atom >= 1 && R.Atom <= N) Rec.Radicals.emplace_back(R.Atom, R.Value);
}

// Returns the problem of the read, empty when there is none.
bool ParseMDL(TRecordFormat Format, TTextFile& File, TRecord& Rec, mdl::CTabReport& Report) {
  bool Result = false;
  if (Format == rfMolfile) {
    Result = mdl::ReadMolfileReporting(Rec.Table, File, Report);
  } else {
    bool AtRecordEnd = false;
    Result = mdl::ReadSDMolfileReporting(Rec.Table, File, Report, AtRecordEnd);
    if (Report.Problem.empty()) {
      mdl::PropertyBlock Block;
      ReadDataPart(File, Rec, Block);
      std::string Problem;
      int64_t ProblemLine = 0;
      if (!Block.ApplyTo(mdl::TableAccess::Entries(Rec.Table), Rec.Table.NAtoms(), Problem, ProblemLine)) {
        Result = false;
        Report.Fail(ProblemLine, Problem);
      }
      Report.Radicals = Block.Radicals();
    }
  }
  if (Report.Problem.empty() && !Result) Report.Fail(1, "not a connection table");
  if (!Report.Problem.empty()) return false;
  KeepReport(Report, Rec);
  TakeKnownItems(Rec);
  return true;
}

bool ParsePlainText(TRecordFormat Format, TTextFile& File, TRecord& Rec, mdl::CTabReport& Report) {
  const bool Result =
      Format == rfContab ? Rec.Table.ReadFromClearTextFile(File) : Rec.Table.ReadFromClearTextFileCTABG(File);
  if (!Result) {
    Report.Fail(1, std::string("not a \"") + (Format == rfContab ? "CONTAB" : "CTABG") +
                       "\" table of 1 to " + std::to_string(MaxAtoms) + " atoms");
    return false;
  }
  const int32_t N = Rec.Table.NAtoms();
  Rec.Coords.resize(static_cast<size_t>(N));
  for (int32_t i = 1; i <= N; ++i)
    for (int d = 0; d < 3; ++d) Rec.Coords[static_cast<size_t>(i - 1)][static_cast<size_t>(d)] = Rec.Table.GetCoords(i, d + 1);
  return true;
}

// A SMILES line: the SMILES, then blanks and the record's name.
std::string_view SmilesName(std::string_view Line) {
  const size_t Blank = Line.find_first_of(" \t");
  return Blank == std::string_view::npos ? std::string_view() : mdl::TrimBlanks(Line.substr(Blank));
}

bool ParseSmilesLine(std::string_view Text, TRecord& Rec, mdl::CTabReport& Report) {
  const std::string_view Line = Text.substr(0, Text.find_first_of("\r\n"));
  TSmilesError Error;
  if (!ReadSmiles(Line, Rec.Table, Error)) {
    Report.Fail(1, "column " + std::to_string(Error.Column) + ": " + Error.Message);
    return false;
  }
  Rec.Table.SetStrucName(std::string(SmilesName(Line)));
  return true;
}

// The name of a record that failed: its first line for an MDL record, the
// text after the SMILES of a SMILES line, what the plain-text reader took.
std::string FailedRecordName(TRecordFormat Format, std::string_view Text, const TCTab& Table) {
  const std::string_view FirstLine = Text.substr(0, std::min(Text.find_first_of("\r\n"), Text.size()));
  switch (Format) {
    case rfContab:
    case rfCtabg: return Table.StrucName();
    case rfSmiles: return std::string(SmilesName(FirstLine));
    default: return std::string(FirstLine);
  }
}

}  // namespace

bool IsCASItem(const TDataItem& Item) {
  return SameCode(Item.Name, "CAS_RN") || SameCode(Item.Name, "CASREGNR");
}

void ClearContent(TRecord& Rec) {
  Rec.Table.Clear();
  Rec.ProgramLine.clear();
  Rec.Comment.clear();
  Rec.Dimension.clear();
  Rec.Chiral = false;
  Rec.Coords.clear();
  Rec.Items.clear();
  for (TPropRec& P : Rec.Props) P = TPropRec{};
  Rec.Radicals.clear();
}

void ParseRecord(TRecordFormat Format, std::string_view Text, TTextFile& File, TRecord& Rec) {
  ClearContent(Rec);
  Rec.Error = TRecordError{};
  mdl::CTabReport Report;
  bool Ok = false;
  if (Format == rfSmiles) {
    Ok = ParseSmilesLine(Text, Rec, Report);
  } else {
    // Line numbers inside the record count from 1, so that no file is too
    // long for them; the record's first line is added afterwards.
    File.OpenText(std::string(Text), "", 1);
    try {
      Ok = Format == rfContab || Format == rfCtabg ? ParsePlainText(Format, File, Rec, Report)
                                                   : ParseMDL(Format, File, Rec, Report);
    } catch (const EInOutError& e) {
      Report.Fail(e.Line(), "bad number '" + e.Text() + "'");
    }
    (void)File.Close();  // a text in memory: nothing to flush
  }
  Rec.Ok = Ok;
  if (Ok) return;
  const std::string Name = FailedRecordName(Format, Text, Rec.Table);
  ClearContent(Rec);
  Rec.Table.SetStrucName(Name);
  Rec.Error.Line = Rec.FirstLine + Report.ProblemLine - 1;
  Rec.Error.Message = Report.Problem;
}

}  // namespace vyl::records
