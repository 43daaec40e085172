// Exceptions of the platform layer.
// EInOutError is raised by TTextFile::ReadInteger and ReadReal, and through
// them by the connection table readers (Vyl_cstruct.h says which); nothing
// else in the library raises an exception of its own.
#pragma once

#include <Vyl_export.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vyl {

// Input/output error raised by the text file when a free-format number is
// malformed. what() reads "<file>: line <line>: bad number '<text>'".
class VYL_API EInOutError : public std::runtime_error {
public:
  EInOutError(std::string FileName, int Line, std::string Text);

  const std::string& FileName() const { return FFileName; }
  int Line() const { return FLine; }
  // The offending characters as they stood in the file.
  const std::string& Text() const { return FText; }

private:
  std::string FFileName;
  int FLine;
  std::string FText;
};

// The one wording of a message about a place in an input file:
// "<file>: line <line>: <what>", or "<file>: record <n>, line <line>: <what>"
// when Record > 0.
VYL_API std::string DescribeInputPlace(const std::string& FileName, int64_t Line, int64_t Record,
                                       const std::string& What);

}  // namespace vyl
