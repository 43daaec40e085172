// Reader of one SD file record: a molfile whose atom and bond lines are read
// as free-format items, then the data items up to "$$$$".
#include "Vyl_cstruct.h"
#include "mdl_ctab.h"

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

// Atom line, as free-format items:  x y z sss dd ccc ...
//   three reals, then exactly the next three characters as the symbol (the
//   blank column 31 and columns 32-33 of a standard line), then the mass
//   difference and the charge code as integers; the rest of the line is
//   skipped. Bond line: three integers (first atom, second atom, type).
// Numbers that touch without a blank between them read as one malformed
// item and raise EInOutError, as any malformed number does.
bool TCTab::ReadFromMDLSDFile(TTextFile& InFile, TProps& properties) {
  std::string RecordName;
  InFile.ReadLine(RecordName);
  InFile.SkipLine();
  InFile.SkipLine();
  std::string Line;
  InFile.ReadLine(Line);
  int32_t NAt = 0;
  int32_t NBd = 0;
  mdl::ParseCountsLine(Line, NAt, NBd);

  bool Result = false;
  if (NAt >= 1 && NAt <= MaxAtoms) {
    Result = true;
    Clear();
    FStrucName = std::move(RecordName);
    SetNAtoms(NAt);

    mdl::RawCoords Raw{};
    int i = 0;
    do {  // the first atom line is read even at the end of the file
      ++i;
      const double x = InFile.ReadReal();
      const double y = InFile.ReadReal();
      const double z = InFile.ReadReal();
      Raw[i] = {x, y, z};
      std::array<char, 3> Symbol{};
      for (char& c : Symbol) c = InFile.ReadChar();
      const int32_t MassDiff = InFile.ReadInteger();
      const int32_t ChargeCode = InFile.ReadInteger();
      InFile.SkipLine();
      mdl::SetAtomFields(FAtomEntries[i], mdl::TrimBlanks(std::string_view(Symbol.data(), Symbol.size())),
                         MassDiff, ChargeCode);
    } while (!InFile.Eof() && i < NAt);

    bool Complete = NBd == 0;
    for (int64_t j = 1; !Complete && !InFile.Eof(); ++j) {
      const int32_t First = InFile.ReadInteger();
      const int32_t Second = InFile.ReadInteger();
      const int32_t Typ = InFile.ReadInteger();
      InFile.SkipLine();
      mdl::EnterBondLine(*this, NAt, First, Second, Typ, Result);
      Complete = j == NBd;
    }
    // The end of the file decides here, not the completeness of the block.
    if (!InFile.Eof()) {
      MakeSymmetricConnections();
      mdl::RescaleCoords(FAtomEntries, Raw, NAt);
    }
  }

  // Data items, also after an invalid atom count; Line holds the last line read.
  for (int k = 1; k <= MaxProps; ++k) properties[k].ID.clear();
  while (!InFile.Eof() && Line != kRecordEnd) {
    InFile.ReadLine(Line);
    const std::string_view Item = HeaderName(Line);
    if (Item.empty()) continue;
    if (IsCode(Item, "CAS_RN") || IsCode(Item, "CASREGNR")) {
      InFile.ReadLine(Line);
      SetCASNr(Line);
      continue;
    }
    for (const std::string_view Code : kPropCodes)
      if (IsCode(Item, Code)) {
        const double Value = InFile.ReadReal();
        InFile.SkipLine();
        StoreProperty(properties, Code, Value);
        break;
      }
  }

  Changed();
  return Result;
}

}  // namespace vyl
