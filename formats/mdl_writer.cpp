// Writers of the MDL CTAB block and molfile (V2000), to a text file or a
// stream.
#include "Vyl_cstruct.h"
#include "bond_block.h"
#include "mdl_ctab.h"
#include "mdl_writer.h"
#include "text_out.h"

#include <Vyl_cdata.h>

#include <algorithm>
#include <array>

namespace vyl {

namespace mdl {

namespace {

// Header lines other than the program line hold at most 80 characters.
constexpr size_t kMaxHeaderLine = 80;
// Entries of one "M  CHG" or "M  ISO" line.
constexpr size_t kMaxPropEntries = 8;
// Mass differences the atom block can carry; others go to "M  ISO" only.
constexpr int kMinMassDiff = -3;
constexpr int kMaxMassDiff = 4;
// The program line's registry field has six columns; numbers outside 0 to this limit are written
// as 0.
constexpr int kMaxRegnum = 999999;
// Charges an "M  CHG" line can carry.
constexpr int kMaxPropCharge = 15;

// Factor from the table's coordinate unit to ångström: 1.5 nm becomes 15.0 and 150 pm becomes 1.5.
double ToAngstrom(CoordUnitType Unit) {
  switch (Unit) {
    case cuNanoM: return 10.0;
    case cuPicoM: return 0.01;
    default: return 1.0;  // angstrom, or a unit the table does not know
  }
}

// Example: an atom whose default mass number is 12, stored as 13, gives 1; an atom with no isotope
// (MassNumber 0) gives 0.
int MassDiff(const CTElem& AE) {
  const int Mass = MassNumber(AE);
  return Mass == 0 ? 0 : Mass - IntAtWeight(AE.AtNum);
}

// CTfile charge code of charges -3 to +3; 0 for others, which only the
// "M  CHG" lines carry.
int ChargeCode(int Charge) { return Charge >= -3 && Charge <= 3 && Charge != 0 ? 4 - Charge : 0; }

struct PropEntry {
  int Atom;
  int Value;
};

// At most one entry per atom.
struct PropEntries {
  size_t Count = 0;
  std::array<PropEntry, MaxAtoms> Entry;

  // Entries beyond the array's capacity are dropped.
  void Add(int Atom, int Value) {
    if (Count < Entry.size()) Entry[Count++] = {Atom, Value};
  }
};

// Writes the entries eight to a line, each line with its own count: 19 charges give lines of 8, 8
// and 3, and no entries give no line.
void PutPropLines(textout::TextSink& Out, std::string_view Tag, const PropEntries& Entries) {
  for (size_t i = 0; i < Entries.Count; i += kMaxPropEntries) {
    const size_t n = std::min(kMaxPropEntries, Entries.Count - i);
    Out.Put("M  ");
    Out.Put(Tag);
    textout::PutInt(Out, static_cast<int64_t>(n), 3);
    for (size_t k = i; k < i + n; ++k) {
      Out.Put(' ');
      textout::PutInt(Out, Entries.Entry[k].Atom, 3);
      Out.Put(' ');
      textout::PutInt(Out, Entries.Entry[k].Value, 3);
    }
    Out.Put('\n');
  }
}

// Extras.Coords replaces the table's coordinates only when it holds exactly one entry per atom;
// otherwise the table's own coordinates are used.
bool UsesOwnCoords(const TCTab& Tab, const CTabExtras& Extras) {
  return Extras.Coords != nullptr && Extras.Coords->size() == static_cast<size_t>(Tab.NAtoms());
}

}  // namespace

// Looks at z in the same coordinate source that PutCTab will write, so the dimension code matches
// the written coordinates.
bool HasZ(const TCTab& Tab, const CTabExtras& Extras) {
  const bool Own = UsesOwnCoords(Tab, Extras);
  for (int i = 1; i <= Tab.NAtoms(); ++i)
    if ((Own ? (*Extras.Coords)[static_cast<size_t>(i - 1)][2] : Tab.GetCoords(i, 3)) != 0.0) return true;
  return false;
}

// Counts line: aaabbblllfffcccsssxxxrrrpppiiimmmvvvvvv
// Atom line:   xxxxx.xxxxyyyyy.yyyyzzzzz.zzzz aaaddcccssshhhbbbvvvHHHrrriiimmmnnneee
// Bond line:   111222tttsssxxxrrrccc
void PutCTab(textout::TextSink& Out, const TCTab& Tab, const CTabExtras& Extras) {
  const int N = Tab.NAtoms();
  const bondblock::BondLines Bonds = bondblock::MolfileBondLines(Tab);
  const double Scale = ToAngstrom(Tab.CoordUnits());
  const bool OwnCoords = UsesOwnCoords(Tab, Extras);

  textout::PutInt(Out, N, 3);
  textout::PutInt(Out, Bonds.Count(), 3);
  // The chiral flag lands in columns 13-15, where ChiralFlag reads it back.
  Out.Put(Extras.Chiral ? "  0  0  1  0  0  0  0  0999 V2000\n" : "  0  0  0  0  0  0  0  0999 V2000\n");

  PropEntries Charges;
  PropEntries Isotopes;
  for (int i = 1; i <= N; ++i) {
    const CTElem AE = Tab.GetAtomEntries(i);
    // Own coordinates are written as given, while the table's are converted to ångström with
    // Scale; each field is 10 wide with 4 decimals.
    for (int d = 1; d <= 3; ++d)
      textout::PutFixed(Out, OwnCoords ? (*Extras.Coords)[static_cast<size_t>(i - 1)][static_cast<size_t>(d - 1)]
                                       : AE.Coords[d] * Scale,
                        4, 10);
    Out.Put(' ');
    const std::string Symbol = CElemSymb(AE.AtNum);
    // An element with no symbol is written as "*" and gets no "M  ISO" entry below.
    textout::PutAsciiField(Out, Symbol.empty() ? "*" : Symbol, 3);
    const int Diff = MassDiff(AE);
    // Mass differences outside -3 to 4 are written as 0 here; the "M  ISO" lines carry the mass
    // number.
    textout::PutInt(Out, Diff >= kMinMassDiff && Diff <= kMaxMassDiff ? Diff : 0, 2);
    textout::PutInt(Out, ChargeCode(AE.Charge), 3);
    Out.Put("  0  0  0  0  0  0  0  0  0  0\n");
    // Every charged atom is listed, even one the atom block already codes. On reading, any "M
    // CHG" line supersedes all atom-block charges, so a partial list would zero the rest. Only
    // charges from -15 to 15 are listed.
    if (AE.Charge != 0 && AE.Charge >= -kMaxPropCharge && AE.Charge <= kMaxPropCharge) Charges.Add(i, AE.Charge);
    // For the same reason every isotope goes to "M  ISO", and it carries the full mass number
    // rather than the difference.
    if (Diff != 0 && !Symbol.empty()) Isotopes.Add(i, MassNumber(AE));
  }

  for (const bondblock::BondLine& B : Bonds) {
    textout::PutInt(Out, B.First, 3);
    textout::PutInt(Out, B.Second, 3);
    textout::PutInt(Out, B.Typ, 3);
    Out.Put("  0  0  0  0\n");
  }

  PutPropLines(Out, "CHG", Charges);
  PutPropLines(Out, "ISO", Isotopes);
  // Radical entries are optional, and those naming no atom of the table are left out.
  if (Extras.Radicals != nullptr) {
    PropEntries Radicals;
    for (const auto& [Atom, Value] : *Extras.Radicals)
      if (Atom >= 1 && Atom <= N) Radicals.Add(Atom, Value);
    PutPropLines(Out, "RAD", Radicals);
  }
  Out.Put("M  END\n");
}

std::string CTabText(const TCTab& Tab) {
  std::string Text;
  textout::TextSink Out(Text);
  // The sink is flushed before Text is returned, so the string holds the whole block.
  PutCTab(Out, Tab);
  Out.Flush();
  return Text;
}

void PutProgramLine(textout::TextSink& Out, std::string_view User, std::string_view ProgName, const std::tm& Time,
                    bool ThreeD, int32_t Regnum) {
  textout::PutAsciiField(Out, User, 2);
  textout::PutAsciiField(Out, ProgName, 8);
  // MMDDYYHHmm, each part two digits with a leading zero.
  for (const int Part : {Time.tm_mon + 1, Time.tm_mday, Time.tm_year % 100, Time.tm_hour, Time.tm_min}) {
    // Keeps two digits for any value: a tm_year of 124 gives 24, and a negative part such as -5
    // gives 95.
    const int v = ((Part % 100) + 100) % 100;
    Out.Put(static_cast<char>('0' + v / 10));
    Out.Put(static_cast<char>('0' + v % 10));
  }
  Out.Put(ThreeD ? "3D" : "2D");
  Out.Put(" 1   1.00000     0.00000");
  textout::PutInt(Out, Regnum >= 0 && Regnum <= kMaxRegnum ? Regnum : 0, 6);
}

// The program line without its line end.
std::string ProgramLine(std::string_view User, std::string_view ProgName, const std::tm& Time, bool ThreeD,
                        int32_t Regnum) {
  std::string Text;
  textout::TextSink Out(Text);
  PutProgramLine(Out, User, ProgName, Time, ThreeD, Regnum);
  Out.Flush();
  return Text;
}

void PutMolfile(textout::TextSink& Out, const TCTab& Tab, std::string_view User, std::string_view ProgName,
                int32_t Regnum, std::string_view Comment, const std::tm& Time, const CTabExtras& Extras) {
  textout::PutOneLine(Out, Tab.StrucName(), kMaxHeaderLine);
  Out.Put('\n');
  // A non-empty Extras.Dimension decides the code, with "3D" giving 3D and anything else 2D; when
  // it is empty, any non-zero z gives 3D.
  PutProgramLine(Out, User, ProgName, Time, Extras.Dimension.empty() ? HasZ(Tab, Extras) : Extras.Dimension == "3D",
                 Regnum);
  Out.Put('\n');
  textout::PutOneLine(Out, Comment, kMaxHeaderLine);
  Out.Put('\n');
  PutCTab(Out, Tab, Extras);
}

std::string MolfileText(const TCTab& Tab, std::string_view User, std::string_view ProgName, int32_t Regnum,
                        std::string_view Comment, const std::tm& Time) {
  std::string Text;
  textout::TextSink Out(Text);
  PutMolfile(Out, Tab, User, ProgName, Regnum, Comment, Time);
  Out.Flush();
  return Text;
}

}  // namespace mdl

namespace {

std::tm LocalTimeNow() {
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  // localtime_r fills the caller's struct instead of shared static storage.
  localtime_r(&Now, &Local);
  return Local;
}

}  // namespace

void TCTab::WriteToMDLCTabFile(TTextFile& OutFile) const {
  textout::TextSink Out(OutFile);
  mdl::PutCTab(Out, *this);
}

void TCTab::WriteToMDLCTabStream(TStream& OutStream) const {
  textout::TextSink Out(OutStream);
  mdl::PutCTab(Out, *this);
}

// Molfiles written through TCTab are stamped with the local time of the call.
void TCTab::WriteToMDLMolFile(TTextFile& OutFile, const std::string& User, const std::string& ProgName,
                              int32_t Regnum, const std::string& comment) const {
  textout::TextSink Out(OutFile);
  mdl::PutMolfile(Out, *this, User, ProgName, Regnum, comment, LocalTimeNow());
}

void TCTab::WriteToMDLMolStream(TStream& OutStream, const std::string& User, const std::string& ProgName,
                                int32_t Regnum, const std::string& comment) const {
  textout::TextSink Out(OutStream);
  mdl::PutMolfile(Out, *this, User, ProgName, Regnum, comment, LocalTimeNow());
}

}  // namespace vyl
