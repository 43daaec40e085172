#include "checksums.h"

#include <array>

namespace vyl {

namespace {

// Eight tables: table k gives the CRC of a byte followed by k zero bytes,
// so that eight bytes are folded in per step.
using TCrcTables = std::array<std::array<uint32_t, 256>, 8>;

constexpr TCrcTables MakeCrcTables() {
  TCrcTables T{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t C = n;
    for (int k = 0; k < 8; ++k) C = (C & 1) ? 0xEDB88320u ^ (C >> 1) : C >> 1;
    T[0][n] = C;
  }
  for (uint32_t n = 0; n < 256; ++n)
    for (size_t k = 1; k < 8; ++k) T[k][n] = (T[k - 1][n] >> 8) ^ T[0][T[k - 1][n] & 0xFF];
  return T;
}

constexpr TCrcTables kCrc = MakeCrcTables();

}  // namespace

uint32_t Crc32(uint32_t Crc, const uint8_t* Data, size_t Size) {
  uint32_t C = ~Crc;
  while (Size >= 8) {
    const uint32_t Lo = C ^ (uint32_t{Data[0]} | uint32_t{Data[1]} << 8 | uint32_t{Data[2]} << 16 |
                             uint32_t{Data[3]} << 24);
    C = kCrc[7][Lo & 0xFF] ^ kCrc[6][(Lo >> 8) & 0xFF] ^ kCrc[5][(Lo >> 16) & 0xFF] ^ kCrc[4][Lo >> 24] ^
        kCrc[3][Data[4]] ^ kCrc[2][Data[5]] ^ kCrc[1][Data[6]] ^ kCrc[0][Data[7]];
    Data += 8;
    Size -= 8;
  }
  while (Size-- > 0) C = kCrc[0][(C ^ *Data++) & 0xFF] ^ (C >> 8);
  return ~C;
}

uint32_t Adler32(uint32_t Adler, const uint8_t* Data, size_t Size) {
  constexpr uint32_t kMod = 65521;
  // The largest run of bytes whose sums cannot overflow 32 bits before the
  // modulo.
  constexpr size_t kRun = 5552;
  uint32_t A = Adler & 0xFFFF, B = Adler >> 16;
  while (Size > 0) {
    const size_t N = Size < kRun ? Size : kRun;
    for (size_t i = 0; i < N; ++i) {
      A += Data[i];
      B += A;
    }
    A %= kMod;
    B %= kMod;
    Data += N;
    Size -= N;
  }
  return (B << 16) | A;
}

}  // namespace vyl
