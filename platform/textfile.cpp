#include "Vyl_textfile.h"

#include "Vyl_sysutils.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace vyl {

namespace {

constexpr size_t kBufferSize = 1 << 16;
// Longest item text kept for parsing and for the error message.
constexpr size_t kMaxItemText = 256;

bool IsBlank(int c) { return c >= 0 && c <= ' '; }

bool ParseInteger(std::string_view s, int32_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    if (v > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool ParseReal(std::string_view s, double& value) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // Only plain decimal notation: no "inf", "nan" or hexadecimal floats.
  if (i == s.size() || !((s[i] >= '0' && s[i] <= '9') || s[i] == '.')) return false;
  if (s.size() - i > 1 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) return false;
  double v = 0.0;
  const auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v, std::chars_format::general);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  value = negative ? -v : v;
  return true;
}

}  // namespace

TTextFile::~TTextFile() { Close(); }

bool TTextFile::OpenRead(const std::string& Path) {
  Close();
  FFile = std::fopen(Path.c_str(), "rb");
  if (FFile == nullptr) return false;
  FMode = Mode::ReadFile;
  FName = Path;
  return true;
}

void TTextFile::OpenText(std::string Text, std::string Name, int FirstLine) {
  Close();
  FMode = Mode::ReadText;
  FBuf = std::move(Text);
  FName = std::move(Name);
  FLine = FirstLine;
}

bool TTextFile::OpenWrite(const std::string& Path) {
  Close();
  FFile = std::fopen(Path.c_str(), "wb");
  if (FFile == nullptr) return false;
  FMode = Mode::WriteFile;
  FName = Path;
  return true;
}

bool TTextFile::OpenAppend(const std::string& Path) {
  Close();
  FFile = std::fopen(Path.c_str(), "ab");
  if (FFile == nullptr) return false;
  FMode = Mode::WriteFile;
  FName = Path;
  return true;
}

void TTextFile::OpenWriteText(std::string Name) {
  Close();
  FMode = Mode::WriteText;
  FName = std::move(Name);
  FWritten.clear();
}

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
  FBuf.resize(kBufferSize);
  const size_t got = std::fread(FBuf.data(), 1, kBufferSize, FFile);
  FBuf.resize(got);
  FPos = 0;
  return got > 0;
}

int TTextFile::Peek() {
  if (FPos < FBuf.size()) return static_cast<unsigned char>(FBuf[FPos]);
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

bool TTextFile::Eof() { return Peek() < 0; }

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
    const size_t avail = FBuf.size() - FPos;
    const char* end = start;
    const char* stop = start + avail;
    while (end != stop && *end != '\n' && *end != '\r') ++end;
    Line.append(start, static_cast<size_t>(end - start));
    FPos += static_cast<size_t>(end - start);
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
    const char* p = start;
    while (p != end && *p != '\n' && *p != '\r') ++p;
    FPos += static_cast<size_t>(p - start);
    if (p != end) {
      ++FPos;
      ConsumeLineEnd(*p == '\r' ? '\r' : '\n');
      return;
    }
  }
}

char TTextFile::ReadChar() {
  const int c = Get();
  if (c < 0) return '\x1a';
  if (c == '\r' || c == '\n') {
    ConsumeLineEnd(c);
    return '\n';
  }
  return static_cast<char>(c);
}

bool TTextFile::ReadItem(std::string& Item, int& ItemLine) {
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
    if (p != end || !Refill()) return true;
  }
}

int32_t TTextFile::ReadInteger() {
  std::string item;
  int line = 0;
  if (!ReadItem(item, line)) return 0;
  int32_t value = 0;
  if (item.size() > kMaxItemText || !ParseInteger(item, value)) throw EInOutError(FName, line, item);
  return value;
}

double TTextFile::ReadReal() {
  std::string item;
  int line = 0;
  if (!ReadItem(item, line)) return 0.0;
  double value = 0.0;
  if (item.size() > kMaxItemText || !ParseReal(item, value)) throw EInOutError(FName, line, item);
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
  Write("\n");
}

}  // namespace vyl
