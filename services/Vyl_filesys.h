// File system services.
#pragma once

#include <string>
#include <string_view>

namespace vyl {

// Adds Line and a line end at the end of the text file FileName, creating the
// file when it is missing. Returns false when the file cannot be written.
bool AppendToTextFile(const std::string& FileName, std::string_view Line);

// Adds a block of text, written as it stands (it carries its own line ends),
// in one write. Returns false when the file cannot be written.
bool AppendTextToFile(const std::string& FileName, std::string_view Text);

}  // namespace vyl
