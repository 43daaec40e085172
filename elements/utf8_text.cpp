/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 reads the length of each sequence from
 * its lead byte, checks the second byte against the narrower ranges and later bytes as plain
 * continuation bytes, and stops at the first byte that does not fit. The bad part then becomes one
 * U+FFFD, and decoding resumes at that byte. EncodeUtf8 writes each value in the shortest of the
 * four forms.
 */
#include "utf8_text.h"

#include <cstdint>

namespace vyl::cdata_detail {

namespace {

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// Sequence length announced by a lead byte, 0 for a byte that cannot lead.
size_t SequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The second byte has a narrower range after some leads: this rules out
// overlong forms, surrogates and code points beyond U+10FFFF.
bool SecondByteFits(uint8_t lead, uint8_t second) {
  switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return IsContinuation(second);
  }
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string result;
  result.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i]);
    const size_t length = SequenceLength(lead);
    if (length == 1) {
      result.push_back(lead);
      ++i;
      continue;
    }
    if (length == 0) {
      result.push_back(kReplacementChar);
      ++i;
      continue;
    }
    // The lead byte keeps its low 7 - length bits: for a 3-byte lead of 0xE2 the mask is 0x0F,
    // which gives 2.
    char32_t code = lead & (0xFF >> (length + 1));
    size_t taken = 1;
    // Stopping at the end of the text lets a truncated sequence at the end become one U+FFFD.
    while (taken < length && i + taken < text.size()) {
      const auto b = static_cast<uint8_t>(text[i + taken]);
      if (taken == 1 ? !SecondByteFits(lead, b) : !IsContinuation(b)) break;
      code = (code << 6) | (b & 0x3F);
      ++taken;
    }
    result.push_back(taken == length ? code : kReplacementChar);
    // The index advances only by the bytes taken, so the byte that broke the sequence is read
    // again as a new lead.
    i += taken;
  }
  return result;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char32_t c : text) {
    // Invalid values are swapped first, so the branches below only see scalar values.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementChar;
    if (c < 0x80) {
      result.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      result.push_back(static_cast<char>(0xC0 | (c >> 6)));
      result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      result.push_back(static_cast<char>(0xE0 | (c >> 12)));
      result.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      result.push_back(static_cast<char>(0xF0 | (c >> 18)));
      result.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      result.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return result;
}

}  // namespace vyl::cdata_detail
