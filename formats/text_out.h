// Field formatting for the connection table writers. Numbers never depend
// on the caller's locale.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace vyl {
class TTextFile;
class TStream;
}  // namespace vyl

namespace vyl::textout {

// Text gathered in a fixed buffer and handed on in large pieces to a
// string, a text file or a stream, so that a writer neither allocates nor
// calls the target for every field. What is left goes on at Flush, or when
// the sink ends.
class TextSink {
public:
  explicit TextSink(std::string& Out);
  explicit TextSink(TTextFile& Out);
  explicit TextSink(TStream& Out);
  ~TextSink() { Flush(); }
  TextSink(const TextSink&) = delete;
  TextSink& operator=(const TextSink&) = delete;

  // Short fields are copied in blocks of this size; the buffer has that
  // much room beyond its capacity.
  static constexpr size_t kBlock = 32;

  void Put(char c) {
    if (FLen == kCapacity) Flush();
    FBuf[FLen++] = c;
  }

  void Put(std::string_view Text) {
    if (Text.size() <= kCapacity - FLen) {
      std::memcpy(FBuf.data() + FLen, Text.data(), Text.size());
      FLen += Text.size();
    } else {
      PutLong(Text, 0);
    }
  }

  // Text right-aligned in Width columns (wider when it needs more).
  void PutRight(std::string_view Text, int Width) {
    const size_t Pad = static_cast<int>(Text.size()) < Width ? static_cast<size_t>(Width) - Text.size() : 0;
    if (Pad + Text.size() <= kCapacity - FLen) {
      std::memset(FBuf.data() + FLen, ' ', Pad);
      std::memcpy(FBuf.data() + FLen + Pad, Text.data(), Text.size());
      FLen += Pad + Text.size();
    } else {
      PutLong(Text, Pad);
    }
  }

  // Width blank columns (at most kBlock) for the caller to fill in: the
  // first Width characters of the span returned, which stays valid until
  // the next call.
  std::span<char, kBlock> PutBlank(size_t Width) {
    Width = std::min(Width, kBlock);
    if (Width > kCapacity - FLen) Flush();
    const std::span<char, kBlock> Field(FBuf.data() + FLen, kBlock);
    std::memset(Field.data(), ' ', kBlock);
    FLen += Width;
    return Field;
  }

  void Flush();

private:
  static constexpr size_t kCapacity = 4096;

  void PutLong(std::string_view Text, size_t Pad);

  void* FTarget;
  void (*FWrite)(void* Target, std::string_view Text);
  size_t FLen = 0;
  std::array<char, kCapacity + kBlock> FBuf;
};

// Value right-aligned in Width columns (wider when it needs more).
void PutInt(TextSink& Out, int64_t Value, int Width);

// Value with Decimals decimals right-aligned in Width columns. When it does
// not fit, fewer decimals are tried; a value that fits with none, or is not
// finite, is written as 0.
void PutFixed(TextSink& Out, double Value, int Decimals, int Width);

// The shortest text that reads back as the same single (0 for a value that
// is not finite).
void PutSingle(TextSink& Out, float Value);

// Text left-aligned in exactly Width columns; only printable ASCII is kept.
void PutAsciiField(TextSink& Out, std::string_view Text, int Width);

// Text as one line: CR and LF become blanks, and it is cut to at most
// MaxBytes bytes without splitting a UTF-8 character.
void PutOneLine(TextSink& Out, std::string_view Text, size_t MaxBytes);

}  // namespace vyl::textout
