// File system services.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace vyl {

// Adds Line and a line end at the end of the text file FileName, creating the
// file when it is missing. Returns false when the file cannot be written.
bool AppendToTextFile(const std::string& FileName, std::string_view Line);

// Adds a block of text, written as it stands (it carries its own line ends),
// in one write. Returns false when the file cannot be written.
bool AppendTextToFile(const std::string& FileName, std::string_view Text);

// Appends many small pieces of text to one file through a buffer, keeping the
// file open between blocks instead of opening it for every piece. The file is
// opened (and created when missing) when the first block goes out; a block
// goes out once the buffer holds BlockSize bytes (when the writer calls
// WriteIfFull), on Flush and on destruction. A block that cannot be written is
// dropped, and the next one tries to open the file again.
class TTextAppender {
public:
  explicit TTextAppender(std::string FileName, std::size_t BlockSize = DefaultBlockSize);
  ~TTextAppender();
  TTextAppender(const TTextAppender&) = delete;
  TTextAppender& operator=(const TTextAppender&) = delete;

  // Writers append to the buffer directly, then call WriteIfFull.
  std::string& Buffer() { return FText; }
  void WriteIfFull() {
    if (FText.size() >= FBlockSize) Flush();
  }
  // Writes what the buffer holds; false when it could not be written.
  bool Flush();

  static constexpr std::size_t DefaultBlockSize = std::size_t{1} << 18;

private:
  struct FileCloser {
    void operator()(std::FILE* F) const { std::fclose(F); }
  };

  std::string FFileName;
  std::size_t FBlockSize;
  std::string FText;
  std::unique_ptr<std::FILE, FileCloser> FFile;
};

}  // namespace vyl
