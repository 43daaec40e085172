// CAS registry numbers: check digit, text form and reading the text form.
#include <Vyl_cdata.h>

#include <algorithm>
#include <charconv>

namespace vyl {

bool CheckCASNr(int32_t n) {
  if (n < 0) return false;
  const int32_t check = n % 10;
  int32_t rest = n / 10;
  int32_t sum = 0;
  int32_t weight = 1;
  // Runs at least once, so a single digit is checked against a sum of 0.
  do {
    sum += (rest % 10) * weight;
    ++weight;
    rest /= 10;
  } while (rest != 0);
  return sum % 10 == check;
}

std::string FormatCASNr(int32_t n) {
  if (n < 0) return {};
  std::string text = std::to_string(n);
  if (text.size() < 4) text.insert(0, 4 - text.size(), '0');
  text.insert(text.size() - 3, 1, '-');
  text.insert(text.size() - 1, 1, '-');
  return text;
}

bool ConvertStrToCASNr(const std::string& Text, int32_t& n) {
  const size_t first = Text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  std::string text = Text.substr(first, Text.find_last_not_of(' ') - first + 1);

  const size_t hyphen1 = text.find('-');
  const size_t hyphen2 = hyphen1 == std::string::npos ? hyphen1 : text.find('-', hyphen1 + 1);
  if (std::count(text.begin(), text.end(), '-') != 2 || hyphen2 != hyphen1 + 3 ||
      hyphen2 + 2 != text.size())
    return false;

  text.erase(hyphen2, 1);
  text.erase(hyphen1, 1);
  // Plain decimal digits only: no sign, no blanks, nothing past int32_t.
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const bool digitsOnly = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (!digitsOnly || ec != std::errc() || ptr != end) {
    n = 0;
    return false;
  }
  n = value;
  return CheckCASNr(n);
}

}  // namespace vyl
