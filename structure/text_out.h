// Field formatting for the connection table writers. Numbers are written
// with std::to_chars, so the output never depends on the caller's locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vyl::textout {

// Value right-aligned in Width columns (wider when it needs more).
void PutInt(std::string& Out, int64_t Value, int Width);

// Value with Decimals decimals right-aligned in Width columns. When it does
// not fit, fewer decimals are tried; a value that fits with none, or is not
// finite, is written as 0.
void PutFixed(std::string& Out, double Value, int Decimals, int Width);

// The shortest text that reads back as the same single (0 for a value that
// is not finite).
void PutSingle(std::string& Out, float Value);

// Text left-aligned in exactly Width columns; only printable ASCII is kept.
void PutAsciiField(std::string& Out, std::string_view Text, int Width);

// Text as one line: CR and LF become blanks, and it is cut to at most
// MaxBytes bytes without splitting a UTF-8 character.
[[nodiscard]] std::string OneLine(std::string_view Text, size_t MaxBytes);

}  // namespace vyl::textout
