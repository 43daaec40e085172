// Numbers in text as the text readers take them: the free-format item rules
// of TTextFile and a real parser that gives what std::from_chars gives.
// Inline, because the readers call them for every number of a file.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace vyl::textnum {

// Longest item text kept for parsing and for the error message; a longer
// item is malformed.
constexpr size_t kMaxItemText = 256;

// Blanks between free-format items: the codes up to 32.
[[nodiscard]] inline bool IsItemBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

[[nodiscard]] inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline constexpr double kExactPowersOf10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                              1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

// A plain decimal at First: digits, or digits, a point and digits, that as
// one whole number fit 53 bits (19 digits at most), and after which comes
// the end or a character that cannot continue a number (no digit, point or
// exponent). Gives the end of the number, or nullptr for anything else.
// That whole number and the power of ten are both exact doubles, so their
// correctly rounded quotient is the correctly rounded value of the decimal:
// what std::from_chars gives.
[[nodiscard]] inline const char* PlainDecimal(const char* First, const char* Last, double& Value) {
  constexpr uint64_t kMaxExact = uint64_t{1} << 53;
  const char* p = First;
  uint64_t Digits = 0;
  int Count = 0;
  while (p != Last && IsDigit(*p) && Count < 19) {
    Digits = Digits * 10 + static_cast<uint64_t>(*p - '0');
    ++p;
    ++Count;
  }
  if (Count == 0) return nullptr;
  int Fraction = 0;
  if (p != Last && *p == '.') {
    const char* q = p + 1;
    while (q != Last && IsDigit(*q) && Count < 19) {
      Digits = Digits * 10 + static_cast<uint64_t>(*q - '0');
      ++q;
      ++Count;
      ++Fraction;
    }
    if (Fraction == 0) return nullptr;
    p = q;
  }
  if (Digits > kMaxExact || (p != Last && (IsDigit(*p) || *p == '.' || *p == 'e' || *p == 'E'))) return nullptr;
  Value = static_cast<double>(Digits) / kExactPowersOf10[Fraction];
  return p;
}

// std::from_chars(First, Last, Value, std::chars_format::general), the
// plain decimals taken the short way.
[[nodiscard]] inline std::from_chars_result FromCharsReal(const char* First, const char* Last, double& Value) {
  if (const char* End = PlainDecimal(First, Last, Value)) return {End, std::errc()};
  return std::from_chars(First, Last, Value, std::chars_format::general);
}

// A free-format integer item: an optional sign and decimal digits, within
// the range of int32_t. False for anything else.
[[nodiscard]] inline bool ParseIntegerItem(std::string_view s, int32_t& Value) {
  size_t i = 0;
  bool Negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) Negative = s[i++] == '-';
  if (i == s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (!IsDigit(s[i])) return false;
    v = v * 10 + (s[i] - '0');
    if (v > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
  }
  if (Negative) v = -v;
  if (v > std::numeric_limits<int32_t>::max()) return false;
  Value = static_cast<int32_t>(v);
  return true;
}

// A free-format real item: an optional sign, then plain decimal notation
// with an optional exponent; no "inf", "nan" or hexadecimal floats. False
// for anything else or a value out of the double range.
[[nodiscard]] inline bool ParseRealItem(std::string_view s, double& Value) {
  size_t i = 0;
  bool Negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) Negative = s[i++] == '-';
  if (i == s.size() || !(IsDigit(s[i]) || s[i] == '.')) return false;
  if (s.size() - i > 1 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) return false;
  double v = 0.0;
  const auto [End, Ec] = FromCharsReal(s.data() + i, s.data() + s.size(), v);
  if (Ec != std::errc() || End != s.data() + s.size()) return false;
  Value = Negative ? -v : v;
  return true;
}

// TakeIntegerItem and TakeRealItem: the next free-format item of the line
// [p, End) (no line end inside), read as ParseIntegerItem or ParseRealItem
// reads it; p moves past the item.
// False when only blanks remain or the item is overlong or malformed.
// Plain numbers followed by a blank are taken in one pass.
[[nodiscard]] inline bool TakeIntegerItem(const char*& p, const char* End, int32_t& Value) {
  while (p != End && IsItemBlank(*p)) ++p;
  if (p == End) return false;
  const char* Start = p;
  const bool Negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  // Up to 9 digits cannot overflow.
  int32_t v = 0;
  const char* Digits = p;
  while (p != End && IsDigit(*p) && p - Digits < 9) v = v * 10 + (*p++ - '0');
  if (p != Digits && (p == End || IsItemBlank(*p))) {
    Value = Negative ? -v : v;
    return true;
  }
  while (p != End && !IsItemBlank(*p)) ++p;
  const std::string_view Item(Start, static_cast<size_t>(p - Start));
  return Item.size() <= kMaxItemText && ParseIntegerItem(Item, Value);
}

[[nodiscard]] inline bool TakeRealItem(const char*& p, const char* End, double& Value) {
  while (p != End && IsItemBlank(*p)) ++p;
  if (p == End) return false;
  const char* Start = p;
  const bool Negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  double v = 0.0;
  const char* Stop = PlainDecimal(p, End, v);
  if (Stop != nullptr && (Stop == End || IsItemBlank(*Stop))) {
    p = Stop;
    Value = Negative ? -v : v;
    return true;
  }
  while (p != End && !IsItemBlank(*p)) ++p;
  const std::string_view Item(Start, static_cast<size_t>(p - Start));
  return Item.size() <= kMaxItemText && ParseRealItem(Item, Value);
}

}  // namespace vyl::textnum
