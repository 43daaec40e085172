#include "png_writer.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace vyl {

namespace {

uint32_t PixelAt(const uint8_t* Row, int32_t X) {
  uint32_t V;
  std::memcpy(&V, Row + ptrdiff_t{X} * 4, sizeof V);
  return V & 0xFFFFFF;
}

void PutBe32(std::vector<uint8_t>& Out, uint32_t V) {
  for (int k = 3; k >= 0; --k) Out.push_back(static_cast<uint8_t>(V >> (8 * k)));
}

// Appends a chunk: length, type, data and the CRC of type and data.
void PutChunk(std::vector<uint8_t>& Out, const char* Type, const uint8_t* Data, size_t Size) {
  PutBe32(Out, static_cast<uint32_t>(Size));
  const size_t TypeAt = Out.size();
  Out.insert(Out.end(), Type, Type + 4);
  if (Size > 0) Out.insert(Out.end(), Data, Data + Size);
  PutBe32(Out, static_cast<uint32_t>(crc32_z(0, Out.data() + TypeAt, Size + 4)));
}

// The zlib stream of Size bytes at Data; empty when zlib fails (out of
// memory). The window and the hash table shrink to the data: a two-colour
// thumbnail of 300 x 200 then needs 64 KB of zlib's memory instead of
// 256 KB, which the allocator keeps between pictures instead of handing it
// back to the system each time.
std::vector<uint8_t> ZlibStream(const uint8_t* Data, size_t Size, int Strategy) {
  int WindowBits = 9;  // zlib's smallest
  while (WindowBits < 15 && (size_t{1} << WindowBits) < Size + 262) ++WindowBits;
  std::vector<uint8_t> Out;
  z_stream S{};
  if (deflateInit2(&S, 1, Z_DEFLATED, WindowBits, WindowBits - 7, Strategy) != Z_OK) return Out;
  Out.resize(deflateBound(&S, Size));
  // zlib counts in unsigned int: larger pictures go in several steps.
  constexpr size_t kMaxStep = UINT_MAX;
  size_t InAt = 0, OutAt = 0;
  int Rc = Z_OK;
  while (Rc == Z_OK) {
    if (OutAt == Out.size()) Out.resize(Out.size() + Out.size() / 2 + 64);
    const size_t InStep = std::min(Size - InAt, kMaxStep), OutStep = std::min(Out.size() - OutAt, kMaxStep);
    S.next_in = Data + InAt;
    S.avail_in = static_cast<uInt>(InStep);
    S.next_out = Out.data() + OutAt;
    S.avail_out = static_cast<uInt>(OutStep);
    Rc = deflate(&S, InAt + InStep == Size ? Z_FINISH : Z_NO_FLUSH);
    InAt += InStep - S.avail_in;
    OutAt += OutStep - S.avail_out;
  }
  deflateEnd(&S);
  if (Rc != Z_STREAM_END) return {};
  Out.resize(OutAt);
  return Out;
}

// The colours of a picture with at most 256 of them, and their indexes.
class TPalette {
public:
  // False when there are more than 256 colours.
  bool Collect(const uint8_t* Pixels, int32_t Width, int32_t Height, ptrdiff_t Stride) {
    FSlotKey.fill(kEmpty);
    for (int32_t y = 0; y < Height; ++y) {
      const uint8_t* Row = Pixels + ptrdiff_t{y} * Stride;
      for (int32_t x = 0; x < Width; x += kBlock) {
        const int32_t N = std::min(kBlock, Width - x);
        // Pixels like those above bring no new colour.
        if (y > 0 && SameAsAbove(Row, Stride, x, N)) continue;
        for (int32_t k = x; k < x + N; ++k)
          if (IndexOf(PixelAt(Row, k)) < 0) return false;
      }
    }
    return true;
  }
  const std::vector<uint32_t>& Colors() const { return FColors; }

  // Rows of Depth-bit indexes, each after filter byte 0 (flat drawings
  // compress well without a filter); pixels fill each byte from its high
  // bits down.
  template <int Depth>
  std::vector<uint8_t> PackedRows(const uint8_t* Pixels, int32_t Width, int32_t Height, ptrdiff_t Stride) {
    const size_t RowBytes = (size_t(Width) * Depth + 7) / 8;
    std::vector<uint8_t> Out((RowBytes + 1) * size_t(Height), 0);
    for (int32_t y = 0; y < Height; ++y) {
      const uint8_t* Row = Pixels + ptrdiff_t{y} * Stride;
      uint8_t* Dst = Out.data() + size_t(y) * (RowBytes + 1) + 1;
      uint32_t Acc = 0;  // pending bits, the oldest highest
      int Bits = 0;
      for (int32_t x = 0; x < Width; x += kBlock) {
        const int32_t N = std::min(kBlock, Width - x);
        // A whole block fills whole bytes: those above serve again.
        if (y > 0 && N == kBlock && SameAsAbove(Row, Stride, x, N)) {
          std::memcpy(Dst, Dst - (RowBytes + 1), Depth);
          Dst += Depth;
          continue;
        }
        for (int32_t k = x; k < x + N; ++k) {
          // Every colour is known by now.
          Acc = (Acc << Depth) | static_cast<unsigned>(IndexOf(PixelAt(Row, k)));
          Bits += Depth;
          if (Bits == 8) {
            *Dst++ = static_cast<uint8_t>(Acc);
            Acc = 0;
            Bits = 0;
          }
        }
      }
      if (Bits > 0) *Dst = static_cast<uint8_t>(Acc << (8 - Bits));
    }
    return Out;
  }

private:
  static constexpr uint32_t kEmpty = 0xFFFFFFFF;  // no 24-bit colour
  static constexpr int32_t kBlock = 8;            // pixels compared with the row above at once

  static bool SameAsAbove(const uint8_t* Row, ptrdiff_t Stride, int32_t X, int32_t N) {
    const uint8_t* P = Row + ptrdiff_t{X} * 4;
    return N == kBlock ? std::memcmp(P, P - Stride, kBlock * 4) == 0 : std::memcmp(P, P - Stride, size_t(N) * 4) == 0;
  }
  static constexpr size_t kSlots = 1024;          // four times the colours at most

  // The index of P, entered when new; -1 when the palette is full. The two
  // colours met last are checked first: lines and letters alternate
  // between their colour and the background.
  int IndexOf(uint32_t P) {
    if (P == FRecent[0]) return FRecentIndex[0];
    if (P != FRecent[1]) {
      const int I = Lookup(P);
      if (I < 0) return I;
      FRecent[1] = P;
      FRecentIndex[1] = static_cast<uint8_t>(I);
    }
    std::swap(FRecent[0], FRecent[1]);
    std::swap(FRecentIndex[0], FRecentIndex[1]);
    return FRecentIndex[0];
  }

  int Lookup(uint32_t P) {
    size_t S = ((P * 2654435761u) >> 22) & (kSlots - 1);
    while (FSlotKey[S] != kEmpty) {
      if (FSlotKey[S] == P) return FSlotIndex[S];
      S = (S + 1) & (kSlots - 1);
    }
    if (FColors.size() == 256) return -1;
    FSlotKey[S] = P;
    FSlotIndex[S] = static_cast<uint8_t>(FColors.size());
    FColors.push_back(P);
    return FSlotIndex[S];
  }

  std::array<uint32_t, 2> FRecent{kEmpty, kEmpty};
  std::array<uint8_t, 2> FRecentIndex{};
  std::array<uint32_t, kSlots> FSlotKey{};
  std::array<uint8_t, kSlots> FSlotIndex{};
  std::vector<uint32_t> FColors;
};

uint8_t Paeth(int A, int B, int C) {
  const int P = A + B - C, Pa = std::abs(P - A), Pb = std::abs(P - B), Pc = std::abs(P - C);
  return static_cast<uint8_t>(Pa <= Pb && Pa <= Pc ? A : Pb <= Pc ? B : C);
}

// RGB rows, each with the filter whose output has the smallest sum of
// magnitudes (the usual heuristic).
std::vector<uint8_t> FilteredRgbRows(const uint8_t* Pixels, int32_t Width, int32_t Height, ptrdiff_t Stride) {
  const size_t RowBytes = size_t(Width) * 3;
  std::vector<uint8_t> Out((RowBytes + 1) * size_t(Height));
  std::vector<uint8_t> Cur(RowBytes), Up(RowBytes, 0), Trial(RowBytes);
  for (int32_t y = 0; y < Height; ++y) {
    const uint8_t* Src = Pixels + ptrdiff_t{y} * Stride;
    for (int32_t x = 0; x < Width; ++x) {
      const uint32_t P = PixelAt(Src, x);
      Cur[size_t(x) * 3] = static_cast<uint8_t>(P >> 16);
      Cur[size_t(x) * 3 + 1] = static_cast<uint8_t>(P >> 8);
      Cur[size_t(x) * 3 + 2] = static_cast<uint8_t>(P);
    }
    uint8_t* Dst = Out.data() + size_t(y) * (RowBytes + 1);
    uint64_t Best = UINT64_MAX;
    for (uint8_t F = 0; F < 5; ++F) {
      uint64_t Sum = 0;
      for (size_t i = 0; i < RowBytes; ++i) {
        const int A = i >= 3 ? Cur[i - 3] : 0, B = Up[i], C = i >= 3 ? Up[i - 3] : 0;
        const int Pred = F == 0 ? 0 : F == 1 ? A : F == 2 ? B : F == 3 ? (A + B) / 2 : Paeth(A, B, C);
        Trial[i] = static_cast<uint8_t>(Cur[i] - Pred);
        Sum += static_cast<uint64_t>(std::abs(static_cast<int8_t>(Trial[i])));
      }
      if (Sum < Best) {
        Best = Sum;
        Dst[0] = F;
        std::memcpy(Dst + 1, Trial.data(), RowBytes);
      }
    }
    Up.swap(Cur);
  }
  return Out;
}

}  // namespace

std::vector<uint8_t> EncodePNG(const uint8_t* Pixels, int32_t Width, int32_t Height, ptrdiff_t Stride) {
  std::vector<uint8_t> Png;
  if (!Pixels || Width <= 0 || Height <= 0) return Png;

  TPalette Palette;
  const bool Indexed = Palette.Collect(Pixels, Width, Height, Stride);
  const size_t NColors = Palette.Colors().size();
  const int Depth = !Indexed ? 8 : NColors <= 2 ? 1 : NColors <= 4 ? 2 : NColors <= 16 ? 4 : 8;
  const std::vector<uint8_t> Rows = !Indexed     ? FilteredRgbRows(Pixels, Width, Height, Stride)
                                    : Depth == 1 ? Palette.PackedRows<1>(Pixels, Width, Height, Stride)
                                    : Depth == 2 ? Palette.PackedRows<2>(Pixels, Width, Height, Stride)
                                    : Depth == 4 ? Palette.PackedRows<4>(Pixels, Width, Height, Stride)
                                                 : Palette.PackedRows<8>(Pixels, Width, Height, Stride);

  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Png.assign(kSignature, kSignature + 8);
  std::vector<uint8_t> Data;
  PutBe32(Data, static_cast<uint32_t>(Width));
  PutBe32(Data, static_cast<uint32_t>(Height));
  // Bit depth, colour type (3 palette, 2 RGB), deflate, adaptive filters, no interlace.
  const uint8_t Tail[5] = {static_cast<uint8_t>(Depth), static_cast<uint8_t>(Indexed ? 3 : 2), 0, 0, 0};
  Data.insert(Data.end(), Tail, Tail + 5);
  PutChunk(Png, "IHDR", Data.data(), Data.size());
  if (Indexed) {
    Data.clear();
    for (uint32_t C : Palette.Colors()) {
      Data.push_back(static_cast<uint8_t>(C >> 16));
      Data.push_back(static_cast<uint8_t>(C >> 8));
      Data.push_back(static_cast<uint8_t>(C));
    }
    PutChunk(Png, "PLTE", Data.data(), Data.size());
  }
  // Palette rows of drawings are mostly runs of the background: matching
  // runs alone is the fastest and gives smaller files on them than level 1's
  // general matching. Filtered RGB rows get level 1.
  Data = ZlibStream(Rows.data(), Rows.size(), Indexed ? Z_RLE : Z_DEFAULT_STRATEGY);
  if (Data.empty()) return {};
  // A chunk holds less than 2 GiB; the stream may be split anywhere.
  constexpr size_t kMaxChunk = size_t{1} << 30;
  for (size_t At = 0; At < Data.size(); At += kMaxChunk)
    PutChunk(Png, "IDAT", Data.data() + At, std::min(kMaxChunk, Data.size() - At));
  PutChunk(Png, "IEND", nullptr, 0);
  return Png;
}

bool WritePNGFile(const std::string& FileName, const uint8_t* Pixels, int32_t Width, int32_t Height,
                  ptrdiff_t Stride) {
  const std::vector<uint8_t> Png = EncodePNG(Pixels, Width, Height, Stride);
  if (Png.empty()) return false;
  std::FILE* F = std::fopen(FileName.c_str(), "wb");
  if (!F) return false;
  const bool Written = std::fwrite(Png.data(), 1, Png.size(), F) == Png.size();
  return std::fclose(F) == 0 && Written;
}

}  // namespace vyl
