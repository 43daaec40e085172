#include "text_out.h"

#include <Vyl_bytestreams.h>
#include <Vyl_textfile.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vyl::textout {

namespace {

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

constexpr size_t kBlock = TextSink::kBlock;

constexpr std::array<uint64_t, 20> kIntPow10 = {1ULL,
                                                10ULL,
                                                100ULL,
                                                1000ULL,
                                                10000ULL,
                                                100000ULL,
                                                1000000ULL,
                                                10000000ULL,
                                                100000000ULL,
                                                1000000000ULL,
                                                10000000000ULL,
                                                100000000000ULL,
                                                1000000000000ULL,
                                                10000000000000ULL,
                                                100000000000000ULL,
                                                1000000000000000ULL,
                                                10000000000000000ULL,
                                                100000000000000000ULL,
                                                1000000000000000000ULL,
                                                10000000000000000000ULL};

int CountDigits(uint64_t Value) {
  int n = 1;
  while (n < static_cast<int>(kIntPow10.size()) && Value >= kIntPow10[static_cast<size_t>(n)]) ++n;
  return n;
}

// A number of Len characters right-aligned in Width columns, written
// backwards by Put from the end of its place: into the sink directly when the
// field fits a block, else through a local buffer.
template <class Writer>
void PutNumber(TextSink& Out, int Len, int Width, Writer Put) {
  const int Field = std::max(Len, Width);
  if (Field <= static_cast<int>(kBlock)) {
    Put(Out.PutBlank(static_cast<size_t>(Field)).data() + Field);
    return;
  }
  std::array<char, kBlock> Buf;  // Len is at most 22
  Put(Buf.data() + Len);
  Out.PutRight(std::string_view(Buf.data(), static_cast<size_t>(Len)), Width);
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits of Value written backwards before p; returns their start.
char* PutDigits(char* p, uint64_t Value) {
  while (Value >= 100) {
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * (Value % 100), 2);
    Value /= 100;
  }
  if (Value >= 10) {
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * Value, 2);
  } else {
    *--p = static_cast<char>('0' + Value);
  }
  return p;
}

// Value / 10^Decimals with Decimals decimals, written backwards before p.
template <int Decimals>
char* PutScaledDigits(char* p, uint64_t Value) {
  for (int d = 0; d < Decimals; d += 2) {
    if (d + 1 < Decimals) {
      p -= 2;
      std::memcpy(p, kDigitPairs + 2 * (Value % 100), 2);
      Value /= 100;
    } else {
      *--p = static_cast<char>('0' + Value % 10);
      Value /= 10;
    }
  }
  if (Decimals > 0) *--p = '.';
  return PutDigits(p, Value);
}

char* PutScaledDigits(char* p, uint64_t Value, int Decimals) {
  switch (Decimals) {
    case 0: return PutScaledDigits<0>(p, Value);
    case 1: return PutScaledDigits<1>(p, Value);
    case 2: return PutScaledDigits<2>(p, Value);
    case 3: return PutScaledDigits<3>(p, Value);
    case 4: return PutScaledDigits<4>(p, Value);
    case 5: return PutScaledDigits<5>(p, Value);
    case 6: return PutScaledDigits<6>(p, Value);
    case 7: return PutScaledDigits<7>(p, Value);
    default: return PutScaledDigits<8>(p, Value);
  }
}

constexpr std::array<double, 9> kPow10 = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
// Scaled values stay below this (twelve digits), so that the product is off
// the exact one by far less than kTieMargin.
constexpr double kMaxScaled = 1e12;
constexpr double kTieMargin = 1e-4;

// PutFixed without to_chars for the common case. The product with the
// power of ten carries a rounding error, so values near a tie between two
// last digits are left to the exact conversion; so is a text too wide for
// Width. False when nothing was written.
bool PutFixedFast(TextSink& Out, double Value, int Decimals, int Width) {
  if (Decimals < 0 || Decimals >= static_cast<int>(kPow10.size())) return false;
  const double Scaled = std::fabs(Value) * kPow10[static_cast<size_t>(Decimals)];
  if (!(Scaled < kMaxScaled)) return false;  // NaN too
  const auto Whole = static_cast<uint64_t>(Scaled);
  const double Frac = Scaled - static_cast<double>(Whole);
  if (std::fabs(Frac - 0.5) < kTieMargin) return false;

  const uint64_t Digits = Whole + (Frac > 0.5 ? 1 : 0);
  const bool Minus = Value < 0;  // also a value that rounds to zero
  const int Len = Minus + std::max(CountDigits(Digits) - Decimals, 1) + (Decimals > 0 ? 1 + Decimals : 0);
  if (Len > Width) return false;
  PutNumber(Out, Len, Width, [&](char* End) {
    char* Start = PutScaledDigits(End, Digits, Decimals);
    if (Minus) *--Start = '-';
  });
  return true;
}

}  // namespace

TextSink::TextSink(std::string& Out)
    : FTarget(&Out), FWrite([](void* t, std::string_view Text) { static_cast<std::string*>(t)->append(Text); }) {}

TextSink::TextSink(TTextFile& Out)
    : FTarget(&Out), FWrite([](void* t, std::string_view Text) { static_cast<TTextFile*>(t)->Write(Text); }) {}

TextSink::TextSink(TStream& Out)
    : FTarget(&Out), FWrite([](void* t, std::string_view Text) { static_cast<TStream*>(t)->WriteText(Text); }) {}

void TextSink::Flush() {
  if (FLen == 0) return;
  FWrite(FTarget, std::string_view(FBuf.data(), FLen));
  FLen = 0;
}

void TextSink::PutLong(std::string_view Text, size_t Pad) {
  Flush();
  if (Pad > 0) FWrite(FTarget, std::string(Pad, ' '));
  FWrite(FTarget, Text);
}

void PutInt(TextSink& Out, int64_t Value, int Width) {
  // The magnitude of the most negative value still fits the unsigned type.
  const uint64_t Magnitude = Value < 0 ? 0 - static_cast<uint64_t>(Value) : static_cast<uint64_t>(Value);
  PutNumber(Out, (Value < 0) + CountDigits(Magnitude), Width, [&](char* End) {
    char* Start = PutDigits(End, Magnitude);
    if (Value < 0) *--Start = '-';
  });
}

void PutFixed(TextSink& Out, double Value, int Decimals, int Width) {
  if (PutFixedFast(Out, Value, Decimals, Width)) return;
  std::array<char, 400> Buf{};
  if (std::isfinite(Value)) {
    for (int d = Decimals; d >= 0; --d) {
      // Adding 0.0 turns -0.0 into 0.0.
      const auto r = std::to_chars(Buf.data(), Buf.data() + Buf.size(), Value + 0.0, std::chars_format::fixed, d);
      const auto Len = static_cast<size_t>(r.ptr - Buf.data());
      if (r.ec == std::errc() && static_cast<int>(Len) <= Width) {
        Out.PutRight(std::string_view(Buf.data(), Len), Width);
        return;
      }
    }
  }
  const auto r = std::to_chars(Buf.data(), Buf.data() + Buf.size(), 0.0, std::chars_format::fixed, Decimals);
  Out.PutRight(std::string_view(Buf.data(), static_cast<size_t>(r.ptr - Buf.data())), Width);
}

void PutSingle(TextSink& Out, float Value) {
  if (!std::isfinite(Value)) {
    Out.Put('0');
    return;
  }
  std::array<char, 64> Buf{};
  auto r = std::to_chars(Buf.data(), Buf.data() + Buf.size(), Value + 0.0f);
  // Readers parse a double and narrow it; in the rare case where that lands
  // on another single, the exact double text is written instead.
  double Back = 0.0;
  std::from_chars(Buf.data(), r.ptr, Back);
  if (static_cast<float>(Back) != Value)
    r = std::to_chars(Buf.data(), Buf.data() + Buf.size(), static_cast<double>(Value));
  Out.Put(std::string_view(Buf.data(), static_cast<size_t>(r.ptr - Buf.data())));
}

void PutAsciiField(TextSink& Out, std::string_view Text, int Width) {
  int Put = 0;
  for (const char c : Text) {
    if (Put == Width) break;
    if (c >= ' ' && c <= '~') {
      Out.Put(c);
      ++Put;
    }
  }
  for (; Put < Width; ++Put) Out.Put(' ');
}

void PutOneLine(TextSink& Out, std::string_view Text, size_t MaxBytes) {
  if (Text.size() > MaxBytes) {
    size_t Cut = MaxBytes;
    while (Cut > 0 && IsUtf8Continuation(Text[Cut])) --Cut;
    Text = Text.substr(0, Cut);
  }
  for (const char c : Text) Out.Put(c == '\r' || c == '\n' ? ' ' : c);
}

}  // namespace vyl::textout
