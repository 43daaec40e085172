// UTF-8 text as a sequence of Unicode code points.
#pragma once

#include <string>
#include <string_view>

namespace vyl::cdata_detail {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes UTF-8; each maximal ill-formed subsequence (bad lead byte, missing
// or unexpected continuation byte, overlong form, surrogate, beyond U+10FFFF)
// becomes one U+FFFD, so any byte string decodes.
std::u32string DecodeUtf8(std::string_view text);

// Encodes code points as UTF-8; values that are no Unicode scalar value
// (surrogates, beyond U+10FFFF) are written as U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

}  // namespace vyl::cdata_detail
