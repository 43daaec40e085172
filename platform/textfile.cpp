/*
 * Reads and writes text through a file or an in-memory string. For reading, FBuf is the buffer,
 * FPos the next character in it and FLine the current line; CR, LF and CR LF each end one line.
 * Refill replaces a used-up buffer, while TopUp keeps the unread rest and reads after it, for
 * peeks that need a whole line. Free-format numbers are blank-separated items parsed by the
 * textnum rules, a malformed one throwing EInOutError.
 */
#include "Vyl_textfile.h"

#include "Vyl_sysutils.h"
#include "text_numbers.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace vyl {

namespace {

using textnum::kMaxItemText;

// Bytes per read, and also the longest line PeekLine can give, since TopUp keeps at most this
// many.
constexpr size_t kBufferSize = 1 << 16;

// Codes 0 to 32 are blanks; a negative c is not one.
bool IsBlank(int c) { return c >= 0 && c <= ' '; }

// Sixteen characters compared at once (SSE2 on x86-64, NEON on ARM).
using Chars16 = unsigned char __attribute__((vector_size(16)));

// The first CR or LF of [Start, End), or End.
const char* LineEnd(const char* Start, const char* End) {
  const char* p = Start;
  // Getting a byte index from trailing zero bits holds only for little-endian order; other
  // machines use the plain loop.
  if constexpr (std::endian::native == std::endian::little) {
    while (End - p >= 16) {
      Chars16 v;
      std::memcpy(&v, p, 16);
      const Chars16 Hit = (v == '\n') | (v == '\r');  // 0xff where it holds
      uint64_t Half[2];
      std::memcpy(Half, &Hit, 16);
      // Each hit byte is 0xff, so trailing zeros divided by 8 give its index; e.g. an LF at offset
      // 10 leaves Half[0] zero and Half[1] with 16 trailing zeros, giving 8 + 2.
      if ((Half[0] | Half[1]) != 0)
        return p + (Half[0] != 0 ? std::countr_zero(Half[0]) / 8 : 8 + std::countr_zero(Half[1]) / 8);
      p += 16;
    }
  }
  while (p != End && *p != '\n' && *p != '\r') ++p;
  return p;
}

}  // namespace

TTextFile::~TTextFile() { CloseQuietly(); }

bool TTextFile::OpenRead(const std::string& Path) {
  CloseQuietly();
  FFile = std::fopen(Path.c_str(), "rb");
  if (FFile == nullptr) return false;
  FMode = Mode::ReadFile;
  FName = Path;
  return true;
}

void TTextFile::OpenText(std::string Text, std::string Name, int FirstLine) {
  CloseQuietly();
  FMode = Mode::ReadText;
  FBuf = std::move(Text);
  FName = std::move(Name);
  // Set after CloseQuietly, which resets FLine to 1; the whole text is the buffer, so Refill never
  // adds to it.
  FLine = FirstLine;
}

bool TTextFile::OpenWrite(const std::string& Path) {
  CloseQuietly();
  FFile = std::fopen(Path.c_str(), "wb");
  if (FFile == nullptr) return false;
  FMode = Mode::WriteFile;
  FName = Path;
  return true;
}

bool TTextFile::OpenAppend(const std::string& Path) {
  CloseQuietly();
  FFile = std::fopen(Path.c_str(), "ab");
  if (FFile == nullptr) return false;
  FMode = Mode::WriteFile;
  FName = Path;
  return true;
}

void TTextFile::OpenWriteText(std::string Name) {
  CloseQuietly();
  FMode = Mode::WriteText;
  FName = std::move(Name);
  FWritten.clear();
}

void TTextFile::CloseQuietly() { static_cast<void>(Close()); }

bool TTextFile::Close() {
  bool ok = true;
  if (FFile != nullptr) {
    ok = std::fclose(FFile) == 0;
    FFile = nullptr;
  }
  FMode = Mode::Closed;
  FBuf.clear();
  FPos = 0;
  FLine = 1;
  return ok;
}

bool TTextFile::Refill() {
  if (FMode != Mode::ReadFile) return false;
  // Sized for fread, then cut to what arrived; the old contents are gone, so FPos restarts at 0.
  FBuf.resize(kBufferSize);
  const size_t got = std::fread(FBuf.data(), 1, kBufferSize, FFile);
  FBuf.resize(got);
  FPos = 0;
  return got > 0;
}

bool TTextFile::TopUp() {
  if (FMode != Mode::ReadFile) return false;
  const size_t Kept = FBuf.size() - FPos;
  // A buffer already full of unread bytes takes no more, so a line longer than kBufferSize is
  // never found by PeekLine.
  if (Kept >= kBufferSize) return false;
  // Unread bytes move to the front, so any view taken into the buffer before this is invalid.
  FBuf.erase(0, FPos);
  FPos = 0;
  FBuf.resize(kBufferSize);
  const size_t Got = std::fread(FBuf.data() + Kept, 1, kBufferSize - Kept, FFile);
  FBuf.resize(Kept + Got);
  return Got > 0;
}

bool TTextFile::PeekLine(std::string_view& Rest) {
  // One look at the buffer as it is, and at most one more after TopUp; a last line without a line
  // end gives false.
  for (bool ToppedUp = false;; ToppedUp = true) {
    const char* Start = FBuf.data() + FPos;
    const char* End = FBuf.data() + FBuf.size();
    const char* p = LineEnd(Start, End);
    if (p != End) {
      Rest = std::string_view(Start, static_cast<size_t>(p - Start));
      return true;
    }
    if (ToppedUp || !TopUp()) return false;
  }
}

void TTextFile::SkipPeeked(size_t Length) {
  FPos += Length;
  // Get takes the CR or LF found after the line, and ConsumeLineEnd takes the LF of a CR LF pair
  // and counts the line.
  ConsumeLineEnd(Get());
}

int TTextFile::PeekRefill() {
  if (!Refill()) return -1;
  return static_cast<unsigned char>(FBuf[FPos]);
}

int TTextFile::Get() {
  const int c = Peek();
  if (c >= 0) ++FPos;
  return c;
}

void TTextFile::ConsumeLineEnd(int c) {
  // c ('\r' or '\n') has been taken; a CR may be followed by its LF.
  if (c == '\r' && Peek() == '\n') ++FPos;
  ++FLine;
}

bool TTextFile::Eoln() {
  const int c = Peek();
  return c < 0 || c == '\r' || c == '\n';
}

bool TTextFile::SeekEof() {
  for (;;) {
    if (FPos >= FBuf.size() && !Refill()) return true;
    const char* p = FBuf.data() + FPos;
    const char* end = FBuf.data() + FBuf.size();
    while (p != end && IsBlank(static_cast<unsigned char>(*p)) && *p != '\r' && *p != '\n') ++p;
    FPos = static_cast<size_t>(p - FBuf.data());
    // Blanks ran to the buffer end; the next block is read and skipping goes on.
    if (p == end) continue;
    if (*p != '\r' && *p != '\n') return false;
    ++FPos;
    ConsumeLineEnd(*p == '\r' ? '\r' : '\n');
  }
}

void TTextFile::ReadLine(std::string& Line) {
  Line.clear();
  for (;;) {
    if (FPos >= FBuf.size() && !Refill()) return;  // last line without a line end
    const char* start = FBuf.data() + FPos;
    const char* stop = FBuf.data() + FBuf.size();
    const char* end = LineEnd(start, stop);
    Line.append(start, static_cast<size_t>(end - start));
    FPos += static_cast<size_t>(end - start);
    // Otherwise the line continues past this block, and the loop refills and appends.
    if (end != stop) {
      const int c = Get();
      ConsumeLineEnd(c);
      return;
    }
  }
}

std::string TTextFile::ReadLine() {
  std::string line;
  ReadLine(line);
  return line;
}

void TTextFile::SkipLine() {
  for (;;) {
    if (FPos >= FBuf.size() && !Refill()) return;
    const char* start = FBuf.data() + FPos;
    const char* end = FBuf.data() + FBuf.size();
    const char* p = LineEnd(start, end);
    FPos += static_cast<size_t>(p - start);
    if (p != end) {
      ++FPos;
      ConsumeLineEnd(*p == '\r' ? '\r' : '\n');
      return;
    }
  }
}

std::string_view TTextFile::PeekChars(size_t Count) {
  if (FBuf.size() - FPos < Count) TopUp();
  return std::string_view(FBuf).substr(FPos, Count);
}

char TTextFile::ReadChar() {
  const int c = Get();
  // Any line end, CR LF included, reads as a single '\n'.
  if (c < 0) return '\x1a';
  if (c == '\r' || c == '\n') {
    ConsumeLineEnd(c);
    return '\n';
  }
  return static_cast<char>(c);
}

bool TTextFile::ReadItem(std::string& Item, int& ItemLine) {
  // SeekEof skips blanks and line ends first, so ItemLine is the line where the item starts.
  if (SeekEof()) return false;
  ItemLine = FLine;
  Item.clear();
  for (;;) {
    const char* start = FBuf.data() + FPos;
    const char* end = FBuf.data() + FBuf.size();
    const char* p = start;
    while (p != end && !IsBlank(static_cast<unsigned char>(*p))) ++p;
    // Keep one character more than an item may have, so that a longer one is known to be too long.
    const size_t room = kMaxItemText + 1 - std::min(Item.size(), kMaxItemText + 1);
    Item.append(start, std::min(static_cast<size_t>(p - start), room));
    FPos += static_cast<size_t>(p - start);
    // An item reaching the buffer end may continue in the next block.
    if (p != end || !Refill()) return true;
  }
}

int32_t TTextFile::ReadInteger() {
  std::string item;
  int line = 0;
  if (!ReadItem(item, line)) return 0;
  int32_t value = 0;
  // Only one character more than kMaxItemText was kept, enough to know the item is too long.
  if (item.size() > kMaxItemText || !textnum::ParseIntegerItem(item, value)) throw EInOutError(FName, line, item);
  return value;
}

double TTextFile::ReadReal() {
  std::string item;
  int line = 0;
  if (!ReadItem(item, line)) return 0.0;
  double value = 0.0;
  if (item.size() > kMaxItemText || !textnum::ParseRealItem(item, value)) throw EInOutError(FName, line, item);
  return value;
}

void TTextFile::Write(std::string_view Text) {
  if (Text.empty()) return;  // an empty view may carry no buffer at all
  if (FMode == Mode::WriteFile)
    std::fwrite(Text.data(), 1, Text.size(), FFile);
  else if (FMode == Mode::WriteText)
    FWritten.append(Text);
}

void TTextFile::WriteLine(std::string_view Text) {
  Write(Text);
  // Each line written ends in a single LF.
  Write("\n");
}

}  // namespace vyl
