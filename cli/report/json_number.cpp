/*
 * Formats a double for JSON output. std::to_chars in scientific form gives the shortest round-trip
 * digits; these are split into a digit string without the point and an integer exponent, then laid
 * out as a plain decimal or in exponent form, depending on where the decimal point falls.
 */
#include "json_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace vylcli {

void AppendJsonNumber(std::string& Out, double Value) {
  if (!std::isfinite(Value)) {
    Out += "null";
    return;
  }
  // The shortest digits that read back as Value, as d.ddde+x.
  std::array<char, 32> Text;
  const char* End = std::to_chars(Text.data(), Text.data() + Text.size(), Value, std::chars_format::scientific).ptr;
  const char* At = Text.data();
  if (*At == '-') {
    Out += '-';
    ++At;
  }
  const char* Exponent = std::find(At, End, 'e');
  std::array<char, 17> DigitBuf;  // a double never needs more
  size_t K = 0;
  for (const char* C = At; C < Exponent && K < DigitBuf.size(); ++C)
    if (*C != '.') DigitBuf[K++] = *C;
  const std::string_view Digits(DigitBuf.data(), K);
  int Exp = 0;
  std::from_chars(Exponent + (Exponent[1] == '+' ? 2 : 1), End, Exp);

  // For 18.015, to_chars gives "1.8015e+01", so Digits is "18015", Exp is 1 and Point is 2. The
  // second branch then writes "18.015".
  const int Point = Exp + 1;  // digits before the decimal point
  constexpr int kMaxPoint = 15, kMinPoint = -3;
  // For 1500, Digits is "15" and Point is 4, so this writes "1500.0".
  if (Point >= int(K) && Point <= kMaxPoint) {
    Out += Digits;
    Out.append(size_t(Point) - K, '0');
    Out += ".0";
  } else if (Point > 0 && Point <= kMaxPoint) {
    Out += Digits.substr(0, size_t(Point));
    Out += '.';
    Out += Digits.substr(size_t(Point));
  } else if (Point >= kMinPoint && Point <= 0) {
    Out += "0.";
    Out.append(size_t(-Point), '0');
    Out += Digits;
  } else {
    Out += Digits[0];
    if (K > 1) {
      Out += '.';
      Out += Digits.substr(1);
    }
    Out += Exp < 0 ? "e-" : "e+";
    if (std::abs(Exp) < 10) Out += '0';
    std::array<char, 4> ExpText;
    Out.append(ExpText.data(), std::to_chars(ExpText.data(), ExpText.data() + ExpText.size(), std::abs(Exp)).ptr);
  }
}

}  // namespace vylcli
