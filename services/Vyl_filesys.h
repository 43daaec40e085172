// File system services.
// No call declared here raises EInOutError.
#pragma once

#include <Vyl_export.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace vyl {

// Adds Line and a line end at the end of the text file FileName, creating the
// file when it is missing. Returns false when the file cannot be written.
[[nodiscard]] VYL_API bool AppendToTextFile(const std::string& FileName, std::string_view Line);

// Adds a block of text, written as it stands (it carries its own line ends),
// in one write. Returns false when the file cannot be written.
[[nodiscard]] VYL_API bool AppendTextToFile(const std::string& FileName, std::string_view Text);

// Appends many small pieces of text to one file through a buffer, keeping the
// file open between blocks instead of opening it for every piece. The file is
// opened (and created when missing) when the first block goes out; a block
// goes out once the buffer holds BlockSize bytes (when the writer calls
// WriteIfFull), on Flush and on destruction. A block that cannot be written is
// dropped, and the next one tries to open the file again.
class VYL_API TTextAppender {
public:
  explicit TTextAppender(std::string FileName, std::size_t BlockSize = DefaultBlockSize);
  ~TTextAppender();
  TTextAppender(const TTextAppender&) = delete;
  TTextAppender& operator=(const TTextAppender&) = delete;

  // Writers that format in place ask for room for at most Count bytes at the
  // end of the buffer, fill some of it and pass the end of what they wrote to
  // Written, then call WriteIfFull.
  char* Room(std::size_t Count) {
    if (FCapacity - FSize < Count) Grow(Count);
    return FData.get() + FSize;
  }
  void Written(const char* End) { FSize = static_cast<std::size_t>(End - FData.get()); }
  void Append(std::string_view Text);
  // A block that cannot be written is dropped here; Flush reports it.
  void WriteIfFull() {
    if (FSize >= FBlockSize) static_cast<void>(Flush());
  }
  // Writes what the buffer holds; false when it could not be written.
  [[nodiscard]] bool Flush();

  static constexpr std::size_t DefaultBlockSize = std::size_t{1} << 18;

private:
  struct FileCloser {
    void operator()(std::FILE* F) const { std::fclose(F); }
  };

  void Grow(std::size_t Count);

  std::string FFileName;
  std::size_t FBlockSize;
  std::unique_ptr<char[]> FData;
  std::size_t FSize = 0;
  std::size_t FCapacity = 0;
  std::unique_ptr<std::FILE, FileCloser> FFile;
};

}  // namespace vyl
