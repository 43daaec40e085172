#include "Vyl_filesys.h"

#include <cstdio>
#include <string>
#include <utility>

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

TTextAppender::TTextAppender(std::string FileName, std::size_t BlockSize)
    : FFileName(std::move(FileName)), FBlockSize(BlockSize) {}

TTextAppender::~TTextAppender() { Flush(); }

bool TTextAppender::Flush() {
  if (FText.empty()) return true;
  if (!FFile) FFile.reset(std::fopen(FFileName.c_str(), "ab"));
  bool written = false;
  if (FFile) {
    // Unbuffered block writes: the text reaches the file now, as a search
    // that appends its own trace would leave it.
    written = std::fwrite(FText.data(), 1, FText.size(), FFile.get()) == FText.size() &&
              std::fflush(FFile.get()) == 0;
    if (!written) FFile.reset();
  }
  FText.clear();
  return written;
}

}  // namespace vyl
