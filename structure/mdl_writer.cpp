// Writers of the MDL CTAB block and molfile (V2000), to a text file or a
// stream.
#include "Vyl_cstruct.h"
#include "bond_block.h"
#include "mdl_writer.h"
#include "text_out.h"

#include <Vyl_cdata.h>

#include <algorithm>
#include <vector>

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
constexpr int kMaxRegnum = 999999;
// Charges an "M  CHG" line can carry.
constexpr int kMaxPropCharge = 15;

double ToAngstrom(CoordUnitType Unit) {
  switch (Unit) {
    case cuNanoM: return 10.0;
    case cuPicoM: return 0.01;
    default: return 1.0;  // angstrom, or a unit the table does not know
  }
}

// The mass number that AtWeight stands for: the byte wraps, so the value
// nearest the element's default mass number is meant. 0 means no isotope.
int MassNumber(const CTElem& AE) {
  if (AE.AtWeight == 0) return 0;
  const int Base = IntAtWeight(AE.AtNum);
  int Mass = AE.AtWeight;
  if (Mass - Base > 128) Mass -= 256;
  if (Base - Mass > 128 || (Base > 0 && Mass < 1)) Mass += 256;
  return Mass;
}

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

void PutPropLines(std::string& Out, std::string_view Tag, const std::vector<PropEntry>& Entries) {
  for (size_t i = 0; i < Entries.size(); i += kMaxPropEntries) {
    const size_t n = std::min(kMaxPropEntries, Entries.size() - i);
    Out += "M  ";
    Out += Tag;
    textout::PutInt(Out, static_cast<int64_t>(n), 3);
    for (size_t k = i; k < i + n; ++k) {
      Out += ' ';
      textout::PutInt(Out, Entries[k].Atom, 3);
      Out += ' ';
      textout::PutInt(Out, Entries[k].Value, 3);
    }
    Out += '\n';
  }
}

bool HasZ(const TCTab& Tab) {
  for (int i = 1; i <= Tab.NAtoms(); ++i)
    if (Tab.GetCoords(i, 3) != 0.0f) return true;
  return false;
}

}  // namespace

// Counts line: aaabbblllfffcccsssxxxrrrpppiiimmmvvvvvv
// Atom line:   xxxxx.xxxxyyyyy.yyyyzzzzz.zzzz aaaddcccssshhhbbbvvvHHHrrriiimmmnnneee
// Bond line:   111222tttsssxxxrrrccc
std::string CTabText(const TCTab& Tab) {
  const int N = Tab.NAtoms();
  const std::vector<bondblock::BondLine> Bonds = bondblock::MolfileBondLines(Tab);
  const double Scale = ToAngstrom(Tab.CoordUnits());

  std::string Out;
  Out.reserve(static_cast<size_t>(70 * N + 22 * static_cast<int>(Bonds.size()) + 80));
  textout::PutInt(Out, N, 3);
  textout::PutInt(Out, static_cast<int64_t>(Bonds.size()), 3);
  Out += "  0  0  0  0  0  0  0  0999 V2000\n";

  std::vector<PropEntry> Charges;
  std::vector<PropEntry> Isotopes;
  for (int i = 1; i <= N; ++i) {
    const CTElem AE = Tab.GetAtomEntries(i);
    for (int d = 1; d <= 3; ++d) textout::PutFixed(Out, AE.Coords[d] * Scale, 4, 10);
    Out += ' ';
    const std::string Symbol = CElemSymb(AE.AtNum);
    textout::PutAsciiField(Out, Symbol.empty() ? "*" : Symbol, 3);
    const int Diff = MassDiff(AE);
    textout::PutInt(Out, Diff >= kMinMassDiff && Diff <= kMaxMassDiff ? Diff : 0, 2);
    textout::PutInt(Out, ChargeCode(AE.Charge), 3);
    Out += "  0  0  0  0  0  0  0  0  0  0\n";
    if (AE.Charge != 0 && AE.Charge >= -kMaxPropCharge && AE.Charge <= kMaxPropCharge)
      Charges.push_back({i, AE.Charge});
    if (Diff != 0 && !Symbol.empty()) Isotopes.push_back({i, MassNumber(AE)});
  }

  for (const bondblock::BondLine& B : Bonds) {
    textout::PutInt(Out, B.First, 3);
    textout::PutInt(Out, B.Second, 3);
    textout::PutInt(Out, B.Typ, 3);
    Out += "  0  0  0  0\n";
  }

  PutPropLines(Out, "CHG", Charges);
  PutPropLines(Out, "ISO", Isotopes);
  Out += "M  END\n";
  return Out;
}

std::string ProgramLine(std::string_view User, std::string_view ProgName, const std::tm& Time, bool ThreeD,
                        int32_t Regnum) {
  std::string Out;
  textout::PutAsciiField(Out, User, 2);
  textout::PutAsciiField(Out, ProgName, 8);
  // MMDDYYHHmm, each part two digits with a leading zero.
  for (const int Part : {Time.tm_mon + 1, Time.tm_mday, Time.tm_year % 100, Time.tm_hour, Time.tm_min}) {
    const int v = ((Part % 100) + 100) % 100;
    Out += static_cast<char>('0' + v / 10);
    Out += static_cast<char>('0' + v % 10);
  }
  Out += ThreeD ? "3D" : "2D";
  Out += " 1   1.00000     0.00000";
  textout::PutInt(Out, Regnum >= 0 && Regnum <= kMaxRegnum ? Regnum : 0, 6);
  return Out;
}

std::string MolfileText(const TCTab& Tab, std::string_view User, std::string_view ProgName, int32_t Regnum,
                        std::string_view Comment, const std::tm& Time) {
  std::string Out = textout::OneLine(Tab.StrucName(), kMaxHeaderLine);
  Out += '\n';
  Out += ProgramLine(User, ProgName, Time, HasZ(Tab), Regnum);
  Out += '\n';
  Out += textout::OneLine(Comment, kMaxHeaderLine);
  Out += '\n';
  Out += CTabText(Tab);
  return Out;
}

}  // namespace mdl

namespace {

std::tm LocalTimeNow() {
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Now, &Local);
  return Local;
}

}  // namespace

void TCTab::WriteToMDLCTabFile(TTextFile& OutFile) const { OutFile.Write(mdl::CTabText(*this)); }

void TCTab::WriteToMDLCTabStream(TStream& OutStream) const { OutStream.WriteText(mdl::CTabText(*this)); }

void TCTab::WriteToMDLMolFile(TTextFile& OutFile, const std::string& User, const std::string& ProgName,
                              int32_t Regnum, const std::string& comment) const {
  OutFile.Write(mdl::MolfileText(*this, User, ProgName, Regnum, comment, LocalTimeNow()));
}

void TCTab::WriteToMDLMolStream(TStream& OutStream, const std::string& User, const std::string& ProgName,
                                int32_t Regnum, const std::string& comment) const {
  OutStream.WriteText(mdl::MolfileText(*this, User, ProgName, Regnum, comment, LocalTimeNow()));
}

}  // namespace vyl
