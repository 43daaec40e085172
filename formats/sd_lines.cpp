#include "sd_lines.h"

#include "text_numbers.h"
#include "textfile_inplace.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vyl::sdlines {

void ReadAtomItems(TTextFile& In, AtomLine& Atom) {
  for (double& v : Atom.XYZ) v = In.ReadReal();
  for (char& c : Atom.Symbol) c = In.ReadChar();
  Atom.MassDiff = In.ReadInteger();
  Atom.ChargeCode = In.ReadInteger();
  In.SkipLine();
}

void ReadBondItems(TTextFile& In, BondLine& Bond) {
  Bond.First = In.ReadInteger();
  Bond.Second = In.ReadInteger();
  Bond.Type = In.ReadInteger();
  In.SkipLine();
}

namespace {

// Four characters as a little-endian word, and SWAR tests on its bytes.
uint32_t Word4(const char* p) {
  uint32_t w = 0;
  std::memcpy(&w, p, 4);
  return w;
}

constexpr uint32_t kLow7 = 0x7F7F7F7F;
constexpr uint32_t kHigh = 0x80808080;

// The high bit of each byte of w that equals c.
uint32_t BytesEqual(uint32_t w, char c) {
  const uint32_t t = w ^ (0x01010101u * static_cast<unsigned char>(c));
  return ~(((t & kLow7) + kLow7) | t | kLow7);
}

// The high bit of each byte of w that is a decimal digit.
uint32_t DigitBytes(uint32_t w) {
  const uint32_t AtLeast0 = (w | kHigh) - 0x30303030u;
  const uint32_t AtLeastColon = (w | kHigh) - 0x3A3A3A3Au;
  return AtLeast0 & ~AtLeastColon & ~w & kHigh;
}

// The four digits of w (a zero byte counts as a zero digit) as one number.
uint32_t FourDigits(uint32_t w) {
  w &= 0x0F0F0F0Fu;
  w = (w * 10 + (w >> 8)) & 0x00FF00FFu;
  return (w * 100 + (w >> 16)) & 0xFFFFu;
}

// Columns 1-4 of a %10.4f field: blanks, an optional minus and at least
// one digit, the last column a digit. Whole gets the digits as one number.
bool WholePart(const char* p, uint32_t& Whole, bool& Negative) {
  const uint32_t w = Word4(p);
  const uint32_t Blank = BytesEqual(w, ' ');
  const uint32_t Minus = BytesEqual(w, '-');
  const uint32_t Digit = DigitBytes(w);
  // The first byte after the leading blanks, where the minus may stand.
  const uint32_t First = ((Blank << 8) | 0x80u) & ~Blank & kHigh;
  const bool Ok = ((Blank | Minus | Digit) == kHigh) & (((Blank >> 8) & ~Blank) == 0) &
                  ((Minus == 0) | (Minus == First)) & ((Digit & 0x80000000u) != 0);
  Whole = FourDigits(w & ((Digit >> 7) * 0xFFu));
  Negative = Minus != 0;
  return Ok;
}

// A coordinate written as %10.4f in the ten columns at F, the first of them
// a blank: what the free-format read takes from it.
bool StandardCoord(const char* F, double& Value) {
  uint32_t Whole = 0;
  bool Negative = false;
  const uint32_t Fraction = Word4(F + 6);
  const bool WholeOk = WholePart(F + 1, Whole, Negative);
  const bool Ok = (F[0] == ' ') & WholeOk & (F[5] == '.') & (DigitBytes(Fraction) == kHigh);
  // As textnum::PlainDecimal computes it: all digits as one number over 10^4.
  const double v = static_cast<double>(uint64_t{Whole} * 10000 + FourDigits(Fraction)) / 1e4;
  Value = Negative ? -v : v;
  return Ok;
}

// A number in three columns at F after a blank: "  d", " -d" or " dd".
bool StandardInteger(const char* F, int32_t& Value) {
  const char c1 = F[1];
  const char c2 = F[2];
  const bool Tens = textnum::IsDigit(c1);
  const bool Ok = (F[0] == ' ') & textnum::IsDigit(c2) & ((c1 == ' ') | (c1 == '-') | Tens);
  const int32_t v = (Tens ? (c1 - '0') * 10 : 0) + (c2 - '0');
  Value = c1 == '-' ? -v : v;
  return Ok;
}

// A standard atom line, every item in the columns the writers give it:
//   xxxxx.xxxxyyyyy.yyyyzzzzz.zzzz aaaddccc...
// coordinates as %10.4f, blanks in columns 1, 11, 21, 31, 34 and 37
// (1-based) and after the charge code. Most lines of a file are such; they
// are read without looking for where the items begin and end.
bool ParseStandardAtomLine(std::string_view Line, AtomLine& Atom) {
  constexpr size_t kLength = 39;
  if (Line.size() < kLength || (Line.size() > kLength && !textnum::IsItemBlank(Line[kLength])) || Line[30] != ' ')
    return false;
  const char* L = Line.data();
  AtomLine A;
  // Every field is read before any test, so that the tests need no branch each.
  bool Ok = StandardCoord(L, A.XYZ[0]);
  Ok &= StandardCoord(L + 10, A.XYZ[1]);
  Ok &= StandardCoord(L + 20, A.XYZ[2]);
  Ok &= StandardInteger(L + 33, A.MassDiff);
  Ok &= StandardInteger(L + 36, A.ChargeCode);
  if (!Ok) return false;
  A.Symbol = {L[30], L[31], L[32]};
  Atom = A;
  return true;
}

}  // namespace

bool ParseAtomLine(std::string_view Line, AtomLine& Atom) {
  if constexpr (std::endian::native == std::endian::little)
    if (ParseStandardAtomLine(Line, Atom)) return true;
  const char* p = Line.data();
  const char* const End = p + Line.size();
  for (double& v : Atom.XYZ)
    if (!textnum::TakeRealItem(p, End, v)) return false;
  // The symbol is the three characters after z, the blank that ended z
  // first; a line end among them would be read as a character.
  if (End - p < static_cast<std::ptrdiff_t>(Atom.Symbol.size())) return false;
  for (char& c : Atom.Symbol) c = *p++;
  return textnum::TakeIntegerItem(p, End, Atom.MassDiff) && textnum::TakeIntegerItem(p, End, Atom.ChargeCode);
}

bool ParseBondLine(std::string_view Line, BondLine& Bond) {
  const char* p = Line.data();
  const char* const End = p + Line.size();
  return textnum::TakeIntegerItem(p, End, Bond.First) && textnum::TakeIntegerItem(p, End, Bond.Second) &&
         textnum::TakeIntegerItem(p, End, Bond.Type);
}

void ReadAtomLine(TTextFile& In, AtomLine& Atom) {
  std::string_view Line;
  if (TextFileInPlace::PeekLine(In, Line) && ParseAtomLine(Line, Atom))
    TextFileInPlace::SkipLine(In, Line);
  else
    ReadAtomItems(In, Atom);
}

void ReadBondLine(TTextFile& In, BondLine& Bond) {
  std::string_view Line;
  if (TextFileInPlace::PeekLine(In, Line) && ParseBondLine(Line, Bond))
    TextFileInPlace::SkipLine(In, Line);
  else
    ReadBondItems(In, Bond);
}

}  // namespace vyl::sdlines
