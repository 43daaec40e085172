#include "Vyl_filesys.h"

#include <cstdio>
#include <string>

namespace vyl {

bool AppendTextToFile(const std::string& FileName, std::string_view Text) {
  std::FILE* f = std::fopen(FileName.c_str(), "ab");
  if (f == nullptr) return false;
  const bool written = std::fwrite(Text.data(), 1, Text.size(), f) == Text.size();
  const bool closed = std::fclose(f) == 0;
  return written && closed;
}

bool AppendToTextFile(const std::string& FileName, std::string_view Line) {
  std::string text(Line);
  text += '\n';
  return AppendTextToFile(FileName, text);
}

}  // namespace vyl
