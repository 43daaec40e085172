// A Pascal-style text file: read by lines, by characters or by free-format
// numbers, or written line by line. It reads a file from a path or a text
// held in memory, and writes to a path or into memory.
//
// Line ends: LF, CRLF and a lone CR each end a line; ReadChar returns any of
// them as one '\n'. Blanks between free-format items are the characters with
// codes up to 32 (space, tab, line ends, other control characters).
//
// Free-format numbers: ReadInteger and ReadReal skip blanks and line ends,
// then take the characters up to the next blank or line end. Malformed text
// raises EInOutError naming the file, the line and the text. At the end of
// the file they return 0. Files are read through a fixed buffer, so memory
// does not grow with the file.
//
// ReadInteger and ReadReal are the only calls here that raise EInOutError.
#pragma once

#include <Vyl_export.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace vyl {

class VYL_API TTextFile {
public:
  TTextFile() = default;
  ~TTextFile();
  TTextFile(const TTextFile&) = delete;
  TTextFile& operator=(const TTextFile&) = delete;

  // Opening closes whatever was open before, without telling whether its
  // output could be written (Close first to know). Open* with a path return
  // false when the file cannot be opened; the object is then closed.
  [[nodiscard]] bool OpenRead(const std::string& Path);
  // FirstLine numbers the first line of Text, for a text cut from a larger file.
  void OpenText(std::string Text, std::string Name = "<text>", int FirstLine = 1);
  [[nodiscard]] bool OpenWrite(const std::string& Path);   // creates or truncates
  [[nodiscard]] bool OpenAppend(const std::string& Path);  // creates when missing
  void OpenWriteText(std::string Name = "<text>");  // written text kept in memory
  // Closes and flushes; false when buffered output could not be written.
  [[nodiscard]] bool Close();

  bool IsOpen() const { return FMode != Mode::Closed; }
  const std::string& Name() const { return FName; }
  // 1-based number of the line the read position stands in.
  int LineNumber() const { return FLine; }

  // Reading. On a file not open for reading every read acts as at its end.
  bool Eof() { return Peek() < 0; }
  bool Eoln();
  // Skips blanks and line ends, then tells whether the file is at its end.
  bool SeekEof();
  // The rest of the current line without its line end; moves to the next line.
  std::string ReadLine();
  void ReadLine(std::string& Line);
  // Moves to the start of the next line.
  void SkipLine();
  // Up to Count characters ahead of the read position, without moving; fewer
  // at the end of the file. Line ends appear as they stand in the file.
  std::string_view PeekChars(size_t Count);
  // The next character; a line end reads as '\n', the end of the file as '\x1a'.
  char ReadChar();
  int32_t ReadInteger();
  double ReadReal();

  // Writing; lines end in LF.
  void Write(std::string_view Text);
  void WriteLine(std::string_view Text = {});
  // What was written since OpenWriteText.
  const std::string& WrittenText() const { return FWritten; }

private:
  enum class Mode { Closed, ReadFile, ReadText, WriteFile, WriteText };

  // Close for the destructor and for opening anew, where a failure has no
  // one left to report it to.
  void CloseQuietly();

  // In-place line access for the readers that parse whole lines (through
  // TextFileInPlace in textfile_inplace.h).
  friend class TextFileInPlace;
  // The rest of the current line without its line end, when the line and
  // its line end lie in the buffer (topped up first when the line runs past
  // it). Valid until the file moves.
  bool PeekLine(std::string_view& Rest);
  // Moves past Length characters of the line PeekLine gave and its line end.
  void SkipPeeked(size_t Length);
  // Keeps the unread characters and reads more behind them; false when
  // nothing more could be read.
  bool TopUp();

  int Peek() { return FPos < FBuf.size() ? static_cast<unsigned char>(FBuf[FPos]) : PeekRefill(); }
  int PeekRefill();
  int Get();
  bool Refill();
  void ConsumeLineEnd(int c);
  // Skips blanks and line ends, then gathers the next item; false at the end.
  bool ReadItem(std::string& Item, int& ItemLine);

  Mode FMode = Mode::Closed;
  std::FILE* FFile = nullptr;
  std::string FName;
  std::string FBuf;   // read buffer (the whole text for ReadText)
  size_t FPos = 0;
  int FLine = 1;
  std::string FWritten;
};

}  // namespace vyl
