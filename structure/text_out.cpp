/*
 * Appends locale-independent text fields to a caller's string: integers and fixed-point numbers
 * right-aligned by PutRight, singles in a form that reads back unchanged, and text padded to an
 * exact width; OneLine instead returns a flattened copy.
 */
#include "text_out.h"

#include <array>
#include <charconv>
#include <cmath>

namespace vyl::textout {

namespace {

// Pads only when Text is shorter than Width; longer text is appended whole, widening the field.
void PutRight(std::string& Out, std::string_view Text, int Width) {
  if (static_cast<int>(Text.size()) < Width) Out.append(static_cast<size_t>(Width) - Text.size(), ' ');
  Out.append(Text);
}

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void PutInt(std::string& Out, int64_t Value, int Width) {
  std::array<char, 24> Buf{};
  const auto r = std::to_chars(Buf.data(), Buf.data() + Buf.size(), Value);
  PutRight(Out, std::string_view(Buf.data(), static_cast<size_t>(r.ptr - Buf.data())), Width);
}

void PutFixed(std::string& Out, double Value, int Decimals, int Width) {
  std::array<char, 400> Buf{};
  if (std::isfinite(Value)) {
    // Drops decimals until the text fits: 123.456 with 2 decimals in width 5 gives "123.46" (6
    // chars), then "123.5" (5), which is kept.
    for (int d = Decimals; d >= 0; --d) {
      // Adding 0.0 turns -0.0 into 0.0.
      const auto r = std::to_chars(Buf.data(), Buf.data() + Buf.size(), Value + 0.0, std::chars_format::fixed, d);
      const auto Len = static_cast<size_t>(r.ptr - Buf.data());
      if (r.ec == std::errc() && static_cast<int>(Len) <= Width) {
        PutRight(Out, std::string_view(Buf.data(), Len), Width);
        return;
      }
    }
  }
  // Reached for non-finite values or when no decimal count fits; prints zero with Decimals
  // decimals, e.g. "0.00".
  const auto r = std::to_chars(Buf.data(), Buf.data() + Buf.size(), 0.0, std::chars_format::fixed, Decimals);
  PutRight(Out, std::string_view(Buf.data(), static_cast<size_t>(r.ptr - Buf.data())), Width);
}

void PutSingle(std::string& Out, float Value) {
  if (!std::isfinite(Value)) {
    Out.push_back('0');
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
  Out.append(Buf.data(), static_cast<size_t>(r.ptr - Buf.data()));
}

void PutAsciiField(std::string& Out, std::string_view Text, int Width) {
  int Put = 0;
  for (const char c : Text) {
    if (Put == Width) break;
    if (c >= ' ' && c <= '~') {
      Out.push_back(c);
      ++Put;
    }
  }
  // Skipped bytes don't count toward Put, so the padding fills the field out to Width.
  Out.append(static_cast<size_t>(Width - Put), ' ');
}

std::string OneLine(std::string_view Text, size_t MaxBytes) {
  if (Text.size() > MaxBytes) {
    // Text[MaxBytes] is the first byte dropped; backing off over continuation bytes ends the cut
    // before a lead byte, so no character is split.
    size_t Cut = MaxBytes;
    while (Cut > 0 && IsUtf8Continuation(Text[Cut])) --Cut;
    Text = Text.substr(0, Cut);
  }
  std::string Line(Text);
  for (char& c : Line)
    if (c == '\r' || c == '\n') c = ' ';
  return Line;
}

}  // namespace vyl::textout
