/*
 * Appends text to files. The two free functions open, write and close the file on every call.
 * TTextAppender instead gathers text in a heap buffer that grows as needed. On Flush it writes the
 * whole buffer at once and keeps the file open between flushes. It flushes once more when
 * destroyed.
 */
#include "Vyl_filesys.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace vyl {

bool AppendTextToFile(const std::string& FileName, std::string_view Text) {
  std::FILE* f = std::fopen(FileName.c_str(), "ab");
  if (f == nullptr) return false;
  // Success needs every byte written and the close to succeed, since fclose can fail while writing
  // buffered data.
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

TTextAppender::~TTextAppender() { static_cast<void>(Flush()); }

void TTextAppender::Grow(std::size_t Count) {
  // Capacity starts at the larger of the current one and 4096 and doubles until Count more bytes
  // fit: with 4096, 4000 used and 200 asked for, it becomes 8192.
  std::size_t Capacity = std::max<std::size_t>(FCapacity, 4096);
  while (Capacity - FSize < Count) Capacity *= 2;
  auto Data = std::make_unique_for_overwrite<char[]>(Capacity);
  if (FSize > 0) std::memcpy(Data.get(), FData.get(), FSize);
  FData = std::move(Data);
  FCapacity = Capacity;
}

void TTextAppender::Append(std::string_view Text) {
  char* p = Room(Text.size());
  if (!Text.empty()) std::memcpy(p, Text.data(), Text.size());
  Written(p + Text.size());
}

bool TTextAppender::Flush() {
  if (FSize == 0) return true;
  // The file is opened on the first flush that has text and stays open afterwards.
  if (!FFile) FFile.reset(std::fopen(FFileName.c_str(), "ab"));
  bool written = false;
  if (FFile) {
    // The text reaches the file now, as a search that appends its own
    // trace would leave it.
    written = std::fwrite(FData.get(), 1, FSize, FFile.get()) == FSize && std::fflush(FFile.get()) == 0;
    // After a failed write the handle is dropped, so the next Flush opens the file again.
    if (!written) FFile.reset();
  }
  // The buffer is emptied whether or not the write succeeded, so text that failed to reach the
  // file is discarded.
  FSize = 0;
  return written;
}

}  // namespace vyl
