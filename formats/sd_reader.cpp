// Reader of one SD file record: a molfile whose atom and bond lines are read
// as free-format items, then the data items up to "$$$$".
#include "Vyl_cstruct.h"
#include "mdl_ctab.h"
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

}  // namespace

// Atom and bond lines are read as free-format items (sd_lines.h).
bool TCTab::ReadFromMDLSDFile(TTextFile& InFile, TProps& properties) {
  std::string RecordName;
  InFile.ReadLine(RecordName);
  InFile.SkipLine();
  InFile.SkipLine();
  std::string Line;  // lines that are not whole in the file's buffer
  int32_t NAt = 0;
  int32_t NBd = 0;
  bool AtRecordEnd = false;
  WithNextLine(InFile, Line, [&](std::string_view Counts) {
    mdl::ParseCountsLine(Counts, NAt, NBd);
    AtRecordEnd = Counts == kRecordEnd;
  });

  bool Result = false;
  if (NAt >= 1 && NAt <= MaxAtoms) {
    Result = true;
    Clear();
    FStrucName = std::move(RecordName);
    SetNAtoms(NAt);

    mdl::RawCoords Raw{};
    sdlines::AtomLine Atom;
    int i = 0;
    do {  // the first atom line is read even at the end of the file
      ++i;
      sdlines::ReadAtomLine(InFile, Atom);
      Raw[i] = Atom.XYZ;
      mdl::SetAtomFields(FAtomEntries[i], mdl::TrimBlanks(std::string_view(Atom.Symbol.data(), Atom.Symbol.size())),
                         Atom.MassDiff, Atom.ChargeCode);
    } while (!InFile.Eof() && i < NAt);

    sdlines::BondLine Bond;
    bool Complete = NBd == 0;
    for (int64_t j = 1; !Complete && !InFile.Eof(); ++j) {
      sdlines::ReadBondLine(InFile, Bond);
      mdl::EnterBondLine(*this, NAt, Bond.First, Bond.Second, Bond.Type, Result);
      Complete = j == NBd;
    }
    // The end of the file decides here, not the completeness of the block.
    if (!InFile.Eof()) {
      MakeSymmetricConnections();
      mdl::RescaleCoords(FAtomEntries, Raw, NAt);
    }
  }

  // Data items, also after an invalid atom count, up to a last line read of
  // "$$$$" (the counts line being the first).
  for (int k = 1; k <= MaxProps; ++k) properties[k].ID.clear();
  while (!AtRecordEnd && !InFile.Eof()) {
    int Item = kNoItem;
    WithNextLine(InFile, Line, [&](std::string_view Text) {
      AtRecordEnd = Text == kRecordEnd;
      Item = KnownItem(Text);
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

  Changed();
  return Result;
}

}  // namespace vyl
