// Reader of one SD file record: a molfile whose atom and bond lines are read
// as free-format items, then the data items up to "$$$$".
#include "Vyl_cstruct.h"
#include "mdl_ctab.h"
#include "mdl_properties.h"
#include "mdl_read.h"
#include "sd_lines.h"
#include "textfile_inplace.h"

#include <array>
#include <string>
#include <string_view>

namespace vyl {

namespace {

// Known numeric data items, in the order they are tried.
constexpr std::array<std::string_view, MaxProps> kPropCodes = {
    "MELTP", "BOILP", "DENSI", "REFRX", "LGKOC", "ACCOF", "WAALA", "WAALB", "WSOLU", "DHF0",
    "DFF0",  "LOGKF", "ENTR0", "LOGHY", "DIPOL", "HEATV", "MOLVL", "RETIX", "CRITT", "POLAR"};

constexpr std::string_view kRecordEnd = "$$$$";

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The name of a data header "> <name>" with blanks around it, or "" when
// Line is none.
std::string_view HeaderName(std::string_view Line) {
  constexpr std::string_view Open = "> <";
  Line = mdl::TrimBlanks(Line);
  if (Line.size() <= Open.size() || Line.substr(0, Open.size()) != Open || Line.back() != '>') return {};
  return Line.substr(Open.size(), Line.size() - Open.size() - 1);
}

// True when Name in upper case is Code.
bool IsCode(std::string_view Name, std::string_view Code) {
  if (Name.size() != Code.size()) return false;
  for (size_t i = 0; i < Code.size(); ++i)
    if (UpperAscii(Name[i]) != Code[i]) return false;
  return true;
}

// What a data item line is: none of the known headers, a CAS header, or the
// header of kPropCodes[k - 1] for k >= 1.
constexpr int kNoItem = -1;
constexpr int kCASItem = 0;

int KnownItem(std::string_view Line) {
  const std::string_view Item = HeaderName(Line);
  if (Item.empty()) return kNoItem;
  if (IsCode(Item, "CAS_RN") || IsCode(Item, "CASREGNR")) return kCASItem;
  for (size_t k = 0; k < kPropCodes.size(); ++k)
    if (IsCode(Item, kPropCodes[k])) return static_cast<int>(k) + 1;
  return kNoItem;
}

// Calls Use with the next line of In and moves past it; the line is looked
// at in place in the file's buffer when it is there whole, else read into
// Spare.
template <class UseLine>
void WithNextLine(TTextFile& In, std::string& Spare, UseLine&& Use) {
  std::string_view Line;
  if (TextFileInPlace::PeekLine(In, Line)) {
    Use(Line);
    TextFileInPlace::SkipLine(In, Line);
  } else {
    In.ReadLine(Spare);
    Use(std::string_view(Spare));
  }
}

void StoreProperty(TProps& Props, std::string_view Code, double Value) {
  for (int k = 1; k <= MaxProps; ++k)
    if (Props[k].ID.empty()) {
      Props[k].ID = Code;
      Props[k].Par = Value;
      return;
    }
  // All entries taken: the value is dropped.
}

// Header, counts line, atom block and bond block of one record; the atom
// and bond lines are read as free-format items (sd_lines.h).
bool ReadSDMolfile(TCTab& Tab, TTextFile& InFile, mdl::CTabReport* Report, bool& AtRecordEnd, bool& Loaded) {
  std::string RecordName;
  std::string Skipped;
  InFile.ReadLine(RecordName);
  InFile.ReadLine(Report != nullptr ? Report->ProgramLine : Skipped);
  InFile.ReadLine(Report != nullptr ? Report->Comment : Skipped);
  std::string Line;  // lines that are not whole in the file's buffer
  int32_t NAt = 0;
  int32_t NBd = 0;
  AtRecordEnd = false;
  Loaded = false;
  const int64_t CountsLine = InFile.LineNumber();
  WithNextLine(InFile, Line, [&](std::string_view Counts) {
    mdl::ParseCountsLine(Counts, NAt, NBd);
    AtRecordEnd = Counts == kRecordEnd;
    if (Report == nullptr) return;
    Report->Chiral = mdl::ChiralFlag(Counts);
    if (NAt < 1 || NAt > MaxAtoms) Report->Fail(CountsLine, mdl::CountsProblem(Counts, NAt));
  });
  if (NAt < 1 || NAt > MaxAtoms) return false;

  bool Result = true;
  Loaded = true;
  Tab.Clear();
  mdl::TableAccess::SetName(Tab, std::move(RecordName));
  Tab.SetNAtoms(NAt);
  mdl::AtomEntries& Entries = mdl::TableAccess::Entries(Tab);

  mdl::RawCoords Raw{};
  sdlines::AtomLine Atom;
  int i = 0;
  do {  // the first atom line is read even at the end of the file
    ++i;
    sdlines::ReadAtomLine(InFile, Atom);
    Raw[i] = Atom.XYZ;
    mdl::SetAtomFields(Entries[i], mdl::TrimBlanks(std::string_view(Atom.Symbol.data(), Atom.Symbol.size())),
                       Atom.MassDiff, Atom.ChargeCode);
  } while (!InFile.Eof() && i < NAt);
  if (Report != nullptr) {
    Report->Raw = Raw;
    Report->AtomsRead = i;
    if (i < NAt)
      Report->Fail(InFile.LineNumber(),
                   "the input ends after " + std::to_string(i) + " of " + std::to_string(NAt) + " atom lines");
  }

  sdlines::BondLine Bond;
  bool Complete = NBd == 0;
  int64_t j = 1;
  for (; !Complete && !InFile.Eof(); ++j) {
    const int64_t BondLine = InFile.LineNumber();
    sdlines::ReadBondLine(InFile, Bond);
    mdl::EnterBondLine(Tab, NAt, Bond.First, Bond.Second, Bond.Type, Result);
    if (Report != nullptr && Bond.Type > 4) Report->Fail(BondLine, mdl::BondTypeProblem(Bond.Type));
    Complete = j == NBd;
  }
  // The end of the file decides here, not the completeness of the block.
  if (!InFile.Eof()) {
    Tab.MakeSymmetricConnections();
    mdl::RescaleCoords(Entries, Raw, NAt);
  } else if (Report != nullptr) {
    Report->Fail(InFile.LineNumber(), Complete ? "the record ends without a line after its bond block"
                                               : "the input ends after " + std::to_string(j - 1) + " of " +
                                                     std::to_string(NBd) + " bond lines");
  }
  return Result;
}

}  // namespace

namespace mdl {

bool ReadSDMolfileReporting(TCTab& Tab, TTextFile& InFile, CTabReport& Report, bool& AtRecordEnd) {
  bool Loaded = false;
  return ReadSDMolfile(Tab, InFile, &Report, AtRecordEnd, Loaded);
}

}  // namespace mdl

bool TCTab::ReadFromMDLSDFile(TTextFile& InFile, TProps& properties) {
  bool AtRecordEnd = false;
  bool Loaded = false;
  bool Result = ReadSDMolfile(*this, InFile, nullptr, AtRecordEnd, Loaded);

  // Data items, also after an invalid atom count, up to a last line read of
  // "$$$$" (the counts line being the first). The property block before
  // "M  END" gives charges and mass numbers.
  std::string Line;
  for (int k = 1; k <= MaxProps; ++k) properties[k].ID.clear();
  mdl::PropertyBlock Block;
  bool InPropertyBlock = Loaded;
  int32_t Following = 0;  // lines that belong to the property line before
  while (!AtRecordEnd && !InFile.Eof()) {
    int Item = kNoItem;
    const int64_t Number = InFile.LineNumber();
    WithNextLine(InFile, Line, [&](std::string_view Text) {
      AtRecordEnd = Text == kRecordEnd;
      Item = KnownItem(Text);
      if (!InPropertyBlock) return;
      if (Following > 0) {
        --Following;
        return;
      }
      const mdl::PropertyLine Kind = mdl::ClassifyPropertyLine(Text, Following);
      if (Kind == mdl::PropertyLine::Entry) Block.Take(Text, Number);
      InPropertyBlock = Kind == mdl::PropertyLine::Entry;
    });
    if (Item == kCASItem) {
      InFile.ReadLine(Line);
      SetCASNr(Line);
      AtRecordEnd = Line == kRecordEnd;
    } else if (Item != kNoItem) {
      const double Value = InFile.ReadReal();
      InFile.SkipLine();
      StoreProperty(properties, kPropCodes[static_cast<size_t>(Item - 1)], Value);
    }
  }

  std::string Problem;
  int64_t ProblemLine = 0;
  if (Loaded && !Block.ApplyTo(FAtomEntries, NAtoms(), Problem, ProblemLine)) Result = false;
  Changed();
  return Result;
}

}  // namespace vyl
