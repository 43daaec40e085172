/*
 * String helpers: trimming blanks from both ends and text for a boolean.
 */
#include "Vyl_stringl.h"

namespace vyl {

namespace {
// Every byte from 0 to 32 counts as blank, so control characters are trimmed like spaces.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
}  // namespace

std::string StripLTBlanks(std::string_view Text) {
  size_t first = 0;
  size_t last = Text.size();
  while (first < last && IsBlank(Text[first])) ++first;
  while (last > first && IsBlank(Text[last - 1])) --last;
  return std::string(Text.substr(first, last - first));
}

std::string BoolToStr(bool Value, int Style) {
  // Style 1 gives TRUE or FALSE, any other style 1 or 0.
  if (Style == 1) return Value ? "TRUE" : "FALSE";
  return Value ? "1" : "0";
}

}  // namespace vyl
