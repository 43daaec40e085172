/*
 * Produces the tool's output: whole JSON objects as single lines, a JsonWriter that appends values
 * to its string FOut, printf-style appends to strings, error lines on standard error and decimal
 * numbers with their trailing zeros removed. JsonWriter::String hands any text that needs escaping
 * to the JSON library with the same replace setting as JsonLine, so both paths give the same text.
 * Output written to standard output here goes through stdio.
 */
#include "output.h"

#include "json_number.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>

namespace vylcli {

// dump(-1) gives a single line with no indentation. The added newline makes each object exactly
// one line.
std::string JsonLine(const Json& Object) {
  // Invalid UTF-8 in names read from files is replaced rather than aborting the run.
  return Object.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

void JsonWriter::String(std::string_view Text) {
  Separate();
  // Without an early exit the test runs as a vector loop.
  bool special = false;
  for (const char c : Text) {
    const auto u = static_cast<unsigned char>(c);
    // The check flags control characters, any non-ASCII byte, the quote and the backslash. Plain
    // ASCII is copied between quotes as it stands.
    special |= u < 0x20 || u >= 0x80 || c == '"' || c == '\\';
  }
  if (special) {
    // Escapes and invalid UTF-8 exactly as JsonLine treats them.
    FOut += Json(std::string(Text)).dump(-1, ' ', false, Json::error_handler_t::replace);
    return;
  }
  FOut += '"';
  FOut += Text;
  FOut += '"';
}

void JsonWriter::Integer(int64_t Value) {
  Separate();
  char buf[24];
  // 24 bytes is enough for any int64_t, which needs at most 20 characters including the sign.
  const char* end = std::to_chars(buf, buf + sizeof buf, Value).ptr;
  FOut.append(buf, static_cast<size_t>(end - buf));
}

void JsonWriter::Real(double Value) {
  Separate();
  AppendJsonNumber(FOut, Value);
}

void PrintJsonLine(const Json& Object) {
  const std::string text = JsonLine(Object);
  std::fwrite(text.data(), 1, text.size(), stdout);
}

// A first attempt uses a 1024-byte buffer, and n is the length the full text needs. If it did not
// fit, args were used up, so va_start runs again and the text is formatted into a buffer of n + 1
// bytes for the terminator; only n bytes are appended.
void Appendf(std::string& Text, const char* Format, ...) {
  char buf[1024];
  va_list args;
  va_start(args, Format);
  const int n = std::vsnprintf(buf, sizeof buf, Format, args);
  va_end(args);
  // A negative n is a formatting error, and nothing is appended.
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof buf) {
    Text.append(buf, static_cast<size_t>(n));
    return;
  }
  std::string big(static_cast<size_t>(n) + 1, '\0');
  va_start(args, Format);
  std::vsnprintf(big.data(), big.size(), Format, args);
  va_end(args);
  Text.append(big.data(), static_cast<size_t>(n));
}

void PrintError(const std::string& Message) { std::fprintf(stderr, "vylchem: %s\n", Message.c_str()); }

// For example, 12.340 at 3 decimals gives "12.34", 2.000 gives "2", and -0.0001 at 2 decimals
// gives "-0.00", then "-0", then "0".
std::string FormatNumber(double Value, int Decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", Decimals, Value);
  std::string text = buf;
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

}  // namespace vylcli
