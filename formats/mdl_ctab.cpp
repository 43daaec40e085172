// Shared pieces of the MDL CTAB readers.
#include "mdl_ctab.h"

#include "text_numbers.h"

#include <Vyl_cdata.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace vyl::mdl {

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view SkipBlanks(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  return s.substr(i);
}

// Where the rescaled coordinates may lie, and the ranges below which an axis
// counts as flat.
constexpr double kScaleX = 800.0;
constexpr double kScaleY = 600.0;
constexpr double kMaxCoord = 32767.0;
constexpr double kFlatRange = 1e-6;
constexpr double kMinStart = 1e10;
// Raw values beyond this are held at it, so that no range overflows.
constexpr double kMaxRaw = 1e15;

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// AtomicNumber of Symbol. The numbers of all symbols of a capital and an
// optional small letter are taken from it once: a file names the same few
// elements over and over, and AtomicNumber searches the element table.
int32_t SymbolNumber(std::string_view Symbol) {
  constexpr int kSmall = 27;  // no small letter, then a to z
  static const std::array<int32_t, 26 * kSmall> Numbers = [] {
    std::array<int32_t, 26 * kSmall> n{};
    for (int c = 0; c < 26; ++c)
      for (int l = 0; l < kSmall; ++l) {
        std::string s(1, static_cast<char>('A' + c));
        if (l > 0) s += static_cast<char>('a' + l - 1);
        n[static_cast<size_t>(c * kSmall + l)] = AtomicNumber(s);
      }
    return n;
  }();
  if (Symbol.size() == 1 && IsUpper(Symbol[0])) return Numbers[static_cast<size_t>((Symbol[0] - 'A') * kSmall)];
  if (Symbol.size() == 2 && IsUpper(Symbol[0]) && IsLower(Symbol[1]))
    return Numbers[static_cast<size_t>((Symbol[0] - 'A') * kSmall + Symbol[1] - 'a' + 1)];
  return AtomicNumber(std::string(Symbol));
}

}  // namespace

std::string_view Columns(std::string_view Line, size_t From, size_t To) {
  if (From < 1 || From > Line.size() || To < From) return {};
  return Line.substr(From - 1, To - From + 1);
}

int32_t IntField(std::string_view Field) {
  std::string_view s = SkipBlanks(Field);
  bool Negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    Negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || !IsDigit(s[0])) return 0;
  int32_t Value = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), Value);
  (void)ptr;
  if (ec != std::errc()) return 0;
  return Negative ? -Value : Value;
}

double RealField(std::string_view Field) {
  std::string_view s = SkipBlanks(Field);
  bool Negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    Negative = s[0] == '-';
    s.remove_prefix(1);
  }
  // Plain decimal notation only: from_chars would also take "inf" and "nan".
  if (s.empty() || !(IsDigit(s[0]) || s[0] == '.')) return 0.0;
  double Value = 0.0;
  const auto [ptr, ec] = textnum::FromCharsReal(s.data(), s.data() + s.size(), Value);
  (void)ptr;
  if (ec != std::errc()) return 0.0;
  return Negative ? -Value : Value;
}

void ParseCountsLine(std::string_view Line, int32_t& NAtoms, int32_t& NBonds) {
  NAtoms = IntField(Columns(Line, 1, 3));
  NBonds = IntField(Columns(Line, 4, 6));
}

void CTabReport::Fail(int64_t Line, std::string What) {
  if (!Problem.empty()) return;
  ProblemLine = Line;
  Problem = std::move(What);
}

std::string CountsProblem(std::string_view CountsLine, int32_t AtomCount) {
  if (TrimBlanks(Columns(CountsLine, 35, 39)) == "V3000") return "V3000 connection tables are not read";
  if (AtomCount > MaxAtoms)
    return std::to_string(AtomCount) + " atoms: a connection table holds at most " + std::to_string(MaxAtoms);
  return "no atom count of 1 to " + std::to_string(MaxAtoms) + " in the counts line";
}

std::string BondTypeProblem(int32_t Typ) {
  return "bond type " + std::to_string(Typ) + ": a table holds bond types 1 to 4";
}

bool ChiralFlag(std::string_view CountsLine) { return IntField(Columns(CountsLine, 13, 15)) == 1; }

std::string_view TrimBlanks(std::string_view Text) {
  Text = SkipBlanks(Text);
  while (!Text.empty() && IsBlank(Text.back())) Text.remove_suffix(1);
  return Text;
}

int MassNumber(const CTElem& AE) {
  if (AE.AtWeight == 0) return 0;
  const int Base = IntAtWeight(AE.AtNum);
  int Mass = AE.AtWeight;
  if (Mass - Base > 128) Mass -= 256;
  if (Base - Mass > 128 || (Base > 0 && Mass < 1)) Mass += 256;
  return Mass;
}

int8_t ChargeFromCode(int32_t Code) {
  if (Code >= 1 && Code <= 7) return static_cast<int8_t>(4 - Code);
  return static_cast<int8_t>(Code);
}

void SetAtomFields(CTElem& AE, std::string_view Symbol, int32_t MassDiff, int32_t ChargeCode) {
  const int32_t Z = SymbolNumber(Symbol);
  AE.AtNum = static_cast<uint8_t>(Z);
  // Unsigned, so that any difference wraps into the byte without overflow.
  AE.AtWeight = static_cast<uint8_t>(static_cast<uint32_t>(IntAtWeight(Z)) + static_cast<uint32_t>(MassDiff));
  AE.Charge = ChargeFromCode(ChargeCode);
}

void EnterBondLine(TCTab& Tab, int32_t AtomCount, int32_t First, int32_t Second, int32_t Typ,
                   bool& Result) {
  if (Typ > 4) {
    Result = false;
    Typ = 1;
  }
  // A line that names no atom of the block, or bonds an atom to itself, would
  // put a bond into the table that no molecule has.
  if (First < 1 || First > AtomCount || Second < 1 || Second > AtomCount || First == Second) return;
  Tab.EnterConn(First, Second, Typ);
}

void RescaleCoords(AtomEntries& Entries, const RawCoords& Raw, int32_t AtomCount) {
  const int32_t N = std::clamp(AtomCount, 0, MaxAtoms);
  RawCoords Value;
  for (int i = 1; i <= N; ++i)
    for (int d = 0; d < 3; ++d) Value[i][d] = std::clamp(Raw[i][d], -kMaxRaw, kMaxRaw);

  std::array<double, 3> Min{kMinStart, kMinStart, kMinStart};
  std::array<double, 3> Max{-kMinStart, -kMinStart, -kMinStart};
  for (int i = 1; i <= N; ++i)
    for (int d = 0; d < 3; ++d) {
      Min[d] = std::min(Min[d], Value[i][d]);
      Max[d] = std::max(Max[d], Value[i][d]);
    }

  // The larger of the two factors: the drawing fills at least one direction.
  double s = 0.0;
  if (Max[0] - Min[0] > kFlatRange) s = kScaleX / (Max[0] - Min[0]);
  double sy = 0.0;
  if (Max[1] - Min[1] > kFlatRange) sy = kScaleY / (Max[1] - Min[1]);
  if (s < sy) s = sy;

  for (int i = 1; i <= N; ++i)
    for (int d = 0; d < 3; ++d) {
      const double Offset = Value[i][d] - Min[d];
      if (Offset * s > kMaxCoord) s = kMaxCoord / Offset;
    }

  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  for (int i = 1; i <= N; ++i)
    for (int d = 0; d < 3; ++d)
      Entries[i].Coords[d + 1] = static_cast<float>(std::nearbyint((Value[i][d] - Min[d]) * s));
}

}  // namespace vyl::mdl
