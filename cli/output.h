// Printing of results: one JSON object per line, or human-readable text.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace vylcli {

// Writes Object as one line of JSON on standard output.
using Json = nlohmann::ordered_json;

void PrintJsonLine(const Json& Object);
// The same line as text, line end included.
std::string JsonLine(const Json& Object);
// Appends printf-style formatted text to Text.
void Appendf(std::string& Text, const char* Format, ...) __attribute__((format(printf, 2, 3)));
// Writes a message to standard error, prefixed with "vylchem: ".
void PrintError(const std::string& Message);
// A number with up to Decimals decimals, trailing zeros removed ("18.015").
std::string FormatNumber(double Value, int Decimals);

}  // namespace vylcli
