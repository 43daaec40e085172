// Printing of results: one JSON object per line, or human-readable text.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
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

// Where a subcommand writes: standard output, or a file that is written
// under a temporary name in its folder and renamed into place by Commit, so
// that a failed run never leaves half a file where a good one was. A link
// is followed to the file it names; a device or a pipe (/dev/null,
// /dev/stdout) is written directly. Every write is checked; after the
// first failure the rest is dropped.
class OutputFile {
public:
  OutputFile() = default;  // standard output
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens Path ("-" is standard output); prints why not and returns false.
  bool Open(const std::string& Path);
  bool Write(std::string_view Text);
  void Flush();
  // Flushes, closes and renames the file into place; prints a message naming
  // the file and returns false when any write failed.
  bool Commit();
  // True when the output is a terminal.
  bool Interactive() const;
  std::FILE* Stream() const { return FFile; }
  const std::string& Name() const { return FName; }

private:
  std::FILE* FFile = stdout;
  std::string FName = "standard output";
  std::string FPath;     // the file the output becomes; empty for standard output
  std::string FTemp;     // the temporary file written meanwhile
  bool FDirect = false;  // FFile is a device or a pipe opened by name
  int FError = 0;        // errno of the first failed write
};

// Appends printf-style formatted text to Text.
void Appendf(std::string& Text, const char* Format, ...) __attribute__((format(printf, 2, 3)));
// Writes a message to standard error, prefixed with "vylchem: ".
void PrintError(const std::string& Message);
// A number with up to Decimals decimals, trailing zeros removed ("18.015").
std::string FormatNumber(double Value, int Decimals);

}  // namespace vylcli
