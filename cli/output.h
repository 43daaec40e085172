// Printing of results: one JSON object per line, or human-readable text.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace vylcli {

// Writes Object as one line of JSON on standard output.
using Json = nlohmann::ordered_json;

void PrintJsonLine(const Json& Object);
// The same line as text, line end included.
std::string JsonLine(const Json& Object);

// Writes JSON values straight into a text, the same bytes as JsonLine gives
// for the same values (no blanks, invalid UTF-8 replaced; numbers as
// AppendJsonNumber writes them), without building a Json first: the tool
// writes one object per record of large files. Commas go in by themselves
// between the members of an object or an array.
class JsonWriter {
public:
  explicit JsonWriter(std::string& Out) : FOut(Out), FStart(Out.size()) {}
  void BeginObject() { Separate(); FOut += '{'; }
  void EndObject() { FOut += '}'; }
  void BeginArray() { Separate(); FOut += '['; }
  void EndArray() { FOut += ']'; }
  void Key(std::string_view Name) { String(Name); FOut += ':'; }
  void String(std::string_view Text);
  void Integer(int64_t Value);
  void Real(double Value);
  void Bool(bool Value) { Separate(); FOut += Value ? "true" : "false"; }
  void Null() { Separate(); FOut += "null"; }
  // Ends the line of this object.
  void EndLine() { FOut += '\n'; }

private:
  void Separate() {
    if (FOut.size() > FStart && FOut.back() != '{' && FOut.back() != '[' && FOut.back() != ':') FOut += ',';
  }
  std::string& FOut;
  size_t FStart;
};

// Appends printf-style formatted text to Text.
void Appendf(std::string& Text, const char* Format, ...) __attribute__((format(printf, 2, 3)));
// Writes a message to standard error, prefixed with "vylchem: ".
void PrintError(const std::string& Message);
// A number with up to Decimals decimals, trailing zeros removed ("18.015").
std::string FormatNumber(double Value, int Decimals);

}  // namespace vylcli
