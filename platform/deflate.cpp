/*
 * Compresses a buffer into a zlib stream: two header bytes, deflate blocks, and an Adler-32 of the
 * input. ZlibCompress finds matches greedily through a three-byte hash and collects literals and
 * matches as tokens. Head keeps the newest position for each hash, and Prev links each position to
 * the earlier one with the same hash. After every kBlockTokens tokens, and at the end,
 * TBlockWriter sizes the block as stored, fixed and dynamic and writes the smallest. It writes
 * through TBitWriter, which packs codes into the same output vector.
 */
#include "deflate.h"

#include "checksums.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace vyl {

namespace {

constexpr int kLitCodes = 286;   // literals, end of block, 29 length codes
constexpr int kFixedLitCodes = 288;  // two more that the fixed code counts in
constexpr int kDistCodes = 30;
constexpr int kLenCodes = 19;    // the alphabet of the code-length code
constexpr int kEndOfBlock = 256;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr size_t kWindow = 32768;
constexpr int kMaxHashBits = 15;
constexpr int kMaxChain = 8;       // candidates looked at per position
constexpr int kNiceMatch = 64;     // a match this long is taken at once
// Tokens per block: the loop writes a block as soon as this many have piled up, so Tokens never
// holds more.
constexpr size_t kBlockTokens = 1 << 15;
// Positions are 32-bit: longer inputs are matched in segments this long.
constexpr size_t kSegment = size_t{1} << 30;

// Length code c covers kLenBase[c] up to kLenBase[c] + 2^kLenExtra[c] - 1, with the offset sent in
// the extra bits. Code 8, base 11 with one extra bit, covers lengths 11 and 12.
constexpr std::array<uint16_t, 29> kLenBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLenExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Distance code c likewise covers kDistBase[c] plus kDistExtra[c] extra bits. Code 4 covers 5 and
// 6, and code 29 covers 24577 to 32768.
constexpr std::array<uint16_t, 30> kDistBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                                33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                                1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// This is the order in which the lengths of the code-length code are sent. HCLen cuts zeros off
// the end of this order, so trailing zero lengths cost nothing.
constexpr std::array<uint8_t, kLenCodes> kLenOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5,
                                                      11, 4,  12, 3, 13, 2, 14, 1, 15};

// Length 3..258 -> length code 0..28 (symbol 257 + code).
constexpr std::array<uint8_t, kMaxMatch + 1> MakeLenCodes() {
  std::array<uint8_t, kMaxMatch + 1> T{};
  for (int c = 0; c < 29; ++c) {
    // Code 27 would reach 227 + 31 = 258. The cap keeps the loop inside the table, and code 28,
    // filled after it, takes length 258 for itself.
    const int Hi = c == 28 ? kMaxMatch : std::min<int>(kMaxMatch, kLenBase[c] + (1 << kLenExtra[c]) - 1);
    for (int L = kLenBase[c]; L <= Hi; ++L) T[L] = static_cast<uint8_t>(c);
  }
  return T;
}
constexpr auto kLenCode = MakeLenCodes();

// Distance 1..256 by d - 1, larger ones by 256 + (d - 1) / 128.
constexpr std::array<uint8_t, 512> MakeDistCodes() {
  std::array<uint8_t, 512> T{};
  for (int c = 0; c < 30; ++c)
    for (int d = kDistBase[c]; d < kDistBase[c] + (1 << kDistExtra[c]) && d <= 32768; ++d) {
      // Every base above 256 is one more than a multiple of 128 and spans whole steps of 128, so
      // one slot per 128 distances is exact. Distances 257 to 384 all land in slot 258 and get
      // code 16.
      if (d <= 256) T[d - 1] = static_cast<uint8_t>(c);
      else T[256 + ((d - 1) >> 7)] = static_cast<uint8_t>(c);
    }
  return T;
}
constexpr auto kDistCode = MakeDistCodes();

// D must be 1..32768. For example, 300 goes to slot 256 + 299 / 128 = 258, which is code 16.
int DistCode(uint32_t D) { return D <= 256 ? kDistCode[D - 1] : kDistCode[256 + ((D - 1) >> 7)]; }

// A literal (Dist 0) or a match.
struct TToken {
  uint16_t LitOrLen;
  uint16_t Dist;
};

// Packs codes least significant bit first. Pending bits wait in FBuf until 32 are ready or until
// AlignToByte pads them out.
class TBitWriter {
public:
  explicit TBitWriter(std::vector<uint8_t>& Out) : FOut(Out) {}
  // N <= 32 bits, least significant first.
  void Put(uint32_t Bits, int N) {
    // Bits must have nothing set at or above bit N, since the value is ORed in unmasked. FCount
    // stays under 32 between calls, so the buffer never needs more than 63 bits.
    FBuf |= uint64_t{Bits} << FCount;
    FCount += N;
    if (FCount >= 32) {
      for (int k = 0; k < 4; ++k) FOut.push_back(static_cast<uint8_t>(FBuf >> (8 * k)));
      FBuf >>= 32;
      FCount -= 32;
    }
  }
  // Pads the pending bits with zeros to a whole byte. With 12 bits pending, two bytes go out, and
  // the second carries four padding bits.
  void AlignToByte() {
    while (FCount > 0) {
      FOut.push_back(static_cast<uint8_t>(FBuf));
      FBuf >>= 8;
      FCount = std::max(FCount - 8, 0);
    }
    FBuf = 0;
  }
  // Lets stored blocks append bytes straight to the output. This is only valid right after
  // AlignToByte, when no bits are pending.
  std::vector<uint8_t>& Bytes() { return FOut; }

private:
  std::vector<uint8_t>& FOut;
  uint64_t FBuf = 0;
  int FCount = 0;
};

// Code lengths (at most MaxBits) of a Huffman code for Freq; at least two
// symbols get a code so that the code is always complete.
void BuildLengths(const uint32_t* Freq, int N, int MaxBits, uint8_t* Lengths) {
  std::fill(Lengths, Lengths + N, uint8_t{0});
  std::array<uint16_t, kLitCodes> Sym{};
  int Used = 0;
  for (int s = 0; s < N; ++s)
    if (Freq[s] > 0) Sym[Used++] = static_cast<uint16_t>(s);
  // With fewer than two used symbols, the lowest unused symbols fill in. A lone symbol still gets
  // a one-bit code, and an empty alphabet gets two.
  for (int s = 0; Used < 2 && s < N; ++s)
    if (Freq[s] == 0) Sym[Used++] = static_cast<uint16_t>(s);
  // Fillers weigh 1 so the tree can hold them. Ties in weight are broken by symbol, so the order
  // is a total one and the lengths come out the same each time.
  auto F = [&](int s) { return std::max<uint32_t>(Freq[s], 1); };
  std::sort(Sym.begin(), Sym.begin() + Used, [&](uint16_t A, uint16_t B) {
    return F(A) != F(B) ? F(A) < F(B) : A < B;
  });

  // Two-queue Huffman: leaves in order of weight, inner nodes come out of
  // the merging in order of weight too.
  std::array<uint64_t, 2 * kLitCodes> Weight{};
  std::array<int16_t, 2 * kLitCodes> Parent{};
  for (int k = 0; k < Used; ++k) Weight[k] = F(Sym[k]);
  int Leaf = 0, Inner = Used, Next = Used;
  auto Take = [&]() {
    // A leaf is taken while it weighs no more than the next waiting inner node. Inner >= Next
    // means no inner node is waiting yet.
    if (Leaf < Used && (Inner >= Next || Weight[Leaf] <= Weight[Inner])) return Leaf++;
    return Inner++;
  };
  // A tree over Used leaves has Used - 1 inner nodes, so the last node made, index 2 * Used - 2,
  // is the root.
  while (Next < 2 * Used - 1) {
    const int A = Take(), B = Take();
    Weight[Next] = Weight[A] + Weight[B];
    Parent[A] = Parent[B] = static_cast<int16_t>(Next);
    ++Next;
  }
  // Depths, from the root (the last node) down.
  std::array<int, 2 * kLitCodes> Depth{};
  std::array<int, 64> Count{};
  // Each parent has a higher index than its children, so walking downwards finds the parent's
  // depth already set. The root keeps depth 0.
  for (int k = Next - 2; k >= 0; --k) Depth[k] = Depth[Parent[k]] + 1;
  // Leaves sit at indices 0..Used-1 in the sorted order of Sym. Depths past 63 only need to count
  // as too long.
  for (int k = 0; k < Used; ++k) ++Count[std::min(Depth[k], 63)];

  // Too long codes go to MaxBits; then leaves are moved down until the code
  // is complete again (each step removes one unit of excess).
  for (int L = MaxBits + 1; L < 64; ++L) {
    Count[MaxBits] += Count[L];
    Count[L] = 0;
  }
  uint64_t Total = 0;
  // Total is the Kraft sum in units of 2^-MaxBits and equals 2^MaxBits for a complete code. With
  // MaxBits 2 and depths 1, 2, 3, 3, folding gives one code of length 1 and three of length 2, so
  // Total is 5. One step then turns this into four codes of length 2, and Total is 4.
  for (int L = 1; L <= MaxBits; ++L) Total += uint64_t{static_cast<uint32_t>(Count[L])} << (MaxBits - L);
  while (Total > (uint64_t{1} << MaxBits)) {
    --Count[MaxBits];
    for (int L = MaxBits - 1; L > 0; --L)
      if (Count[L] > 0) {
        --Count[L];
        Count[L + 1] += 2;
        break;
      }
    --Total;
  }
  // The rarest symbols get the longest codes.
  int k = 0;
  for (int L = MaxBits; L >= 1; --L)
    for (int c = 0; c < Count[L]; ++c) Lengths[Sym[k++]] = static_cast<uint8_t>(L);
}

// Canonical codes of Lengths, bit-reversed for the LSB-first bit writer.
void MakeCodes(const uint8_t* Lengths, int N, uint16_t* Codes) {
  std::array<uint16_t, 16> Count{}, Next{};
  for (int s = 0; s < N; ++s) ++Count[Lengths[s]];
  // Unused symbols must take no code space, or every longer code would shift.
  Count[0] = 0;
  uint16_t Code = 0;
  for (int L = 1; L < 16; ++L) {
    // The first code of length L follows the last code of length L - 1, doubled. Lengths 2, 1, 3,
    // 3 give first codes 0, 2 and 6 for lengths 1, 2 and 3.
    Code = static_cast<uint16_t>((Code + Count[L - 1]) << 1);
    Next[L] = Code;
  }
  for (int s = 0; s < N; ++s) {
    const int L = Lengths[s];
    if (L == 0) {
      Codes[s] = 0;
      continue;
    }
    uint16_t C = Next[L]++, R = 0;
    // The L bits are reversed because the writer emits the low bit first while a Huffman code is
    // read high bit first. Code 110 of length 3 becomes 011.
    for (int b = 0; b < L; ++b) R = static_cast<uint16_t>((R << 1) | ((C >> b) & 1));
    Codes[s] = R;
  }
}

// A Huffman code for a block.
struct TCode {
  // Sized for the fixed code's 288 literal/length symbols; dynamic codes use only the first 286.
  std::array<uint8_t, kFixedLitCodes> LitLen{};
  std::array<uint16_t, kFixedLitCodes> Lit{};
  std::array<uint8_t, kDistCodes> DistLen{};
  std::array<uint16_t, kDistCodes> Dist{};
};

// The code lengths of both trees as run-length coded symbols (value + extra
// bits << 8).
std::vector<uint16_t> RunLengthLengths(const uint8_t* All, int N) {
  // The literal/length and distance lengths are one sequence here, so a run may carry on from one
  // into the other.
  std::vector<uint16_t> Out;
  for (int i = 0; i < N;) {
    const uint8_t V = All[i];
    int Run = 1;
    while (i + Run < N && All[i + Run] == V) ++Run;
    i += Run;
    if (V == 0) {
      // Zeros use symbol 18 for runs of 11 to 138 and symbol 17 for runs of 3 to 10. A run of 150
      // zeros becomes 18 with extra 127, then 18 with extra 1.
      while (Run >= 11) {
        const int R = std::min(Run, 138);
        Out.push_back(static_cast<uint16_t>(18 | ((R - 11) << 8)));
        Run -= R;
      }
      if (Run >= 3) {
        Out.push_back(static_cast<uint16_t>(17 | ((Run - 3) << 8)));
        Run = 0;
      }
    } else {
      // Other values go out once, then symbol 16 repeats the previous length 3 to 6 times. A run
      // of nine 5s becomes 5, 16 with extra 3, 5, 5.
      Out.push_back(V);
      --Run;
      while (Run >= 3) {
        const int R = std::min(Run, 6);
        Out.push_back(static_cast<uint16_t>(16 | ((R - 3) << 8)));
        Run -= R;
      }
    }
    for (; Run > 0; --Run) Out.push_back(V);
  }
  return Out;
}

constexpr int ExtraBitsOfLenSymbol(int S) { return S == 16 ? 2 : S == 17 ? 3 : S == 18 ? 7 : 0; }

class TBlockWriter {
public:
  explicit TBlockWriter(TBitWriter& Bits) : FBits(Bits) {}

  // Writes Tokens (which encode Raw) as one block, in the smallest of the
  // three kinds.
  void Write(const std::vector<TToken>& Tokens, const uint8_t* Raw, size_t RawSize, bool Final) {
    std::array<uint32_t, kLitCodes> LitFreq{};
    std::array<uint32_t, kDistCodes> DistFreq{};
    for (const TToken& T : Tokens)
      if (T.Dist == 0) ++LitFreq[T.LitOrLen];
      else {
        ++LitFreq[257 + kLenCode[T.LitOrLen]];
        ++DistFreq[DistCode(T.Dist)];
      }
    // The end-of-block symbol is written once per block, so it must have a code.
    LitFreq[kEndOfBlock] = 1;

    TCode Dyn;
    BuildLengths(LitFreq.data(), kLitCodes, 15, Dyn.LitLen.data());
    BuildLengths(DistFreq.data(), kDistCodes, 15, Dyn.DistLen.data());
    // Trailing unused lengths are not sent, but the header cannot describe fewer than 257
    // literal/length lengths or fewer than 1 distance length.
    int HLit = kLitCodes, HDist = kDistCodes;
    while (HLit > 257 && Dyn.LitLen[HLit - 1] == 0) --HLit;
    while (HDist > 1 && Dyn.DistLen[HDist - 1] == 0) --HDist;
    std::array<uint8_t, kLitCodes + kDistCodes> All{};
    std::copy(Dyn.LitLen.begin(), Dyn.LitLen.begin() + HLit, All.begin());
    std::copy(Dyn.DistLen.begin(), Dyn.DistLen.begin() + HDist, All.begin() + HLit);
    const std::vector<uint16_t> Rle = RunLengthLengths(All.data(), HLit + HDist);
    std::array<uint32_t, kLenCodes> LenFreq{};
    for (uint16_t R : Rle) ++LenFreq[R & 0xFF];
    std::array<uint8_t, kLenCodes> LenLen{};
    std::array<uint16_t, kLenCodes> LenCodes{};
    // Lengths of the code-length code are sent in 3 bits, hence the limit of 7.
    BuildLengths(LenFreq.data(), kLenCodes, 7, LenLen.data());
    MakeCodes(LenLen.data(), kLenCodes, LenCodes.data());
    int HCLen = kLenCodes;
    while (HCLen > 4 && LenLen[kLenOrder[HCLen - 1]] == 0) --HCLen;

    // A dynamic block's header takes 3 bits for the final flag and type, 5 + 5 + 4 bits for the
    // counts, and 3 bits per code-length length. A fixed block has only the 3.
    uint64_t DynBits = 3 + 5 + 5 + 4 + 3 * uint64_t(HCLen), FixBits = 3;
    for (uint16_t R : Rle) DynBits += LenLen[R & 0xFF] + ExtraBitsOfLenSymbol(R & 0xFF);
    for (int s = 0; s < kLitCodes; ++s) {
      const uint32_t Extra = s > 256 ? kLenExtra[s - 257] : 0;
      DynBits += uint64_t{LitFreq[s]} * (Dyn.LitLen[s] + Extra);
      FixBits += uint64_t{LitFreq[s]} * (FixedLitLength(s) + Extra);
    }
    for (int s = 0; s < kDistCodes; ++s) {
      DynBits += uint64_t{DistFreq[s]} * (Dyn.DistLen[s] + kDistExtra[s]);
      FixBits += uint64_t{DistFreq[s]} * (5 + kDistExtra[s]);
    }
    // Allows five bytes per stored piece of up to 65535 bytes, plus seven bits of alignment
    // padding.
    const uint64_t StoredBits = 8 * (RawSize + 5 * (RawSize / 65535 + 1)) + 7;

    // Stored wins only when strictly smaller than both others. A tie between fixed and dynamic
    // goes to fixed, which sends no tables.
    if (StoredBits < DynBits && StoredBits < FixBits) return WriteStored(Raw, RawSize, Final);
    if (FixBits <= DynBits) {
      FBits.Put(Final ? 1 : 0, 1);
      // Type 1 is the fixed code, 2 is dynamic, and stored blocks use 0.
      FBits.Put(1, 2);
      return WriteTokens(Tokens, FixedCode());
    }
    MakeCodes(Dyn.LitLen.data(), kLitCodes, Dyn.Lit.data());
    MakeCodes(Dyn.DistLen.data(), kDistCodes, Dyn.Dist.data());
    FBits.Put(Final ? 1 : 0, 1);
    FBits.Put(2, 2);
    // Counts are sent less their minimums, so they fit in 5, 5 and 4 bits.
    FBits.Put(static_cast<uint32_t>(HLit - 257), 5);
    FBits.Put(static_cast<uint32_t>(HDist - 1), 5);
    FBits.Put(static_cast<uint32_t>(HCLen - 4), 4);
    for (int k = 0; k < HCLen; ++k) FBits.Put(LenLen[kLenOrder[k]], 3);
    for (uint16_t R : Rle) {
      const int S = R & 0xFF;
      FBits.Put(LenCodes[S], LenLen[S]);
      // The repeat count is the high byte that RunLengthLengths put there.
      if (ExtraBitsOfLenSymbol(S) > 0) FBits.Put(R >> 8, ExtraBitsOfLenSymbol(S));
    }
    WriteTokens(Tokens, Dyn);
  }

private:
  // Fixed code lengths: 8 bits below 144, 9 up to 255, 7 up to 279, then 8.
  static int FixedLitLength(int S) { return S < 144 ? 8 : S < 256 ? 9 : S < 280 ? 7 : 8; }

  const TCode& FixedCode() {
    // Built on first use and kept for this writer's later blocks.
    if (!FFixedReady) {
      for (int s = 0; s < kFixedLitCodes; ++s) FFixed.LitLen[s] = static_cast<uint8_t>(FixedLitLength(s));
      FFixed.DistLen.fill(5);
      MakeCodes(FFixed.LitLen.data(), kFixedLitCodes, FFixed.Lit.data());
      MakeCodes(FFixed.DistLen.data(), kDistCodes, FFixed.Dist.data());
      FFixedReady = true;
    }
    return FFixed;
  }

  void WriteTokens(const std::vector<TToken>& Tokens, const TCode& C) {
    for (const TToken& T : Tokens) {
      if (T.Dist == 0) {
        FBits.Put(C.Lit[T.LitOrLen], C.LitLen[T.LitOrLen]);
        continue;
      }
      const int L = kLenCode[T.LitOrLen];
      FBits.Put(C.Lit[257 + L], C.LitLen[257 + L]);
      // Length 12 is code 8 with base 11, so one extra bit with value 1 follows its symbol.
      if (kLenExtra[L] > 0) FBits.Put(T.LitOrLen - kLenBase[L], kLenExtra[L]);
      const int D = DistCode(T.Dist);
      FBits.Put(C.Dist[D], C.DistLen[D]);
      if (kDistExtra[D] > 0) FBits.Put(T.Dist - kDistBase[D], kDistExtra[D]);
    }
    FBits.Put(C.Lit[kEndOfBlock], C.LitLen[kEndOfBlock]);
  }

  void WriteStored(const uint8_t* Raw, size_t Size, bool Final) {
    // The do-while runs at least once, so Size 0 still writes one empty piece. 70000 bytes become
    // pieces of 65535 and 4465.
    do {
      const size_t N = std::min<size_t>(Size, 65535);
      Size -= N;
      // Only the last piece of a final block carries the final flag.
      FBits.Put(Final && Size == 0 ? 1 : 0, 1);
      FBits.Put(0, 2);
      FBits.AlignToByte();
      const uint32_t Len = static_cast<uint32_t>(N);
      std::vector<uint8_t>& Out = FBits.Bytes();
      // LEN, then its complement NLEN, both as little-endian 16-bit values.
      const uint8_t Head[4] = {static_cast<uint8_t>(Len), static_cast<uint8_t>(Len >> 8),
                               static_cast<uint8_t>(~Len), static_cast<uint8_t>(~Len >> 8)};
      Out.insert(Out.end(), Head, Head + 4);
      // Writing past the bit writer works only because AlignToByte has just emptied its buffer.
      Out.insert(Out.end(), Raw, Raw + N);
      Raw += N;
    } while (Size > 0);
  }

  TBitWriter& FBits;
  TCode FFixed;
  bool FFixedReady = false;
};

uint32_t Load32(const uint8_t* P) {
  uint32_t V;
  std::memcpy(&V, P, sizeof V);
  return V;
}

// Bytes from A and B that agree, at most Max.
size_t MatchLength(const uint8_t* A, const uint8_t* B, size_t Max) {
  size_t N = 0;
  // Compares eight bytes at a time; A and B must both have Max bytes readable.
  while (N + 8 <= Max) {
    uint64_t X, Y;
    std::memcpy(&X, A + N, 8);
    std::memcpy(&Y, B + N, 8);
    if (X != Y) {
      const uint64_t D = X ^ Y;
      // Little-endian loads: the first differing byte is the lowest set one.
      if constexpr (std::endian::native == std::endian::little) return N + (std::countr_zero(D) >> 3);
      break;
    }
    N += 8;
  }
  while (N < Max && A[N] == B[N]) ++N;
  return N;
}

uint32_t Hash3(const uint8_t* P, int Bits) {
  const uint32_t V = Load32(P) & 0xFFFFFF;  // three bytes, whichever the byte order
  // Keeps the top Bits bits of the product, so the result is below 2^Bits and indexes Head
  // directly.
  return (V * 2654435761u) >> (32 - Bits);
}

}  // namespace

// Appends to Out after whatever Out already holds. Each position takes the longest of up to
// kMaxChain candidates, without looking ahead to the next position.
void ZlibCompress(const uint8_t* Data, size_t Size, std::vector<uint8_t>& Out) {
  Out.push_back(0x78);  // deflate, 32K window
  Out.push_back(0x01);  // fastest level; check bits make 0x7801 a multiple of 31
  TBitWriter Bits(Out);
  TBlockWriter Blocks(Bits);
  std::vector<TToken> Tokens;
  Tokens.reserve(kBlockTokens + 1);
  // Tables no larger than the input needs: small pictures are the common
  // case, and clearing big tables would cost more than the matching.
  int HashBits = 10;
  while (HashBits < kMaxHashBits && (size_t{1} << HashBits) < Size) ++HashBits;
  // For 3000 input bytes, HashBits becomes 12 (4096 >= 3000) and PrevSize 4096. Large inputs stop
  // at 15 bits and the 32768-byte window.
  size_t PrevSize = 1024;
  while (PrevSize < kWindow && PrevSize < Size) PrevSize *= 2;
  // PrevSize is a power of two, so masking wraps Prev as a ring over the last PrevSize positions.
  const size_t PrevMask = PrevSize - 1;
  std::vector<int32_t> Head(size_t{1} << HashBits);
  std::vector<int32_t> Prev(PrevSize);

  size_t BlockStart = 0;
  // The SegStart == 0 test lets an empty input through once, so that it still gets its final
  // block.
  for (size_t SegStart = 0; SegStart < Size || SegStart == 0; SegStart += kSegment) {
    const uint8_t* Seg = Data + SegStart;
    const size_t SegSize = std::min(Size - SegStart, kSegment);
    const bool LastSeg = SegStart + SegSize >= Size;
    // Positions restart at 0 in each segment, so Head is cleared and no match reaches back into an
    // earlier segment.
    std::fill(Head.begin(), Head.end(), -1);
    auto Insert = [&](size_t Pos) {
      const uint32_t H = Hash3(Seg + Pos, HashBits);
      Prev[Pos & PrevMask] = Head[H];
      Head[H] = static_cast<int32_t>(Pos);
    };
    size_t Pos = 0;
    while (Pos < SegSize) {
      size_t BestLen = 0, BestDist = 0;
      // Load32 in Hash3 reads four bytes.
      const bool Hashable = Pos + 4 <= SegSize;
      if (Hashable) {
        const size_t Max = std::min<size_t>(kMaxMatch, SegSize - Pos);
        int32_t Cand = Head[Hash3(Seg + Pos, HashBits)];
        for (int Chain = kMaxChain; Cand >= 0 && Chain > 0; --Chain) {
          const size_t Dist = Pos - static_cast<size_t>(Cand);
          if (Dist > PrevSize) break;  // also the chain slot may be taken
          const uint8_t* C = Seg + Cand;
          // A candidate that differs at BestLen cannot beat the best match so far, so it skips the
          // full compare.
          if (C[BestLen] == Seg[Pos + BestLen] || BestLen == 0) {
            // A match may overlap the position it copies to, which deflate allows.
            const size_t L = MatchLength(C, Seg + Pos, Max);
            if (L > BestLen) {
              BestLen = L;
              BestDist = Dist;
              if (L >= kNiceMatch || L == Max) break;
            }
          }
          Cand = Prev[static_cast<size_t>(Cand) & PrevMask];
        }
        // The position is inserted only after the search, so it never matches itself.
        Insert(Pos);
      }
      // Hash collisions can yield matches shorter than three bytes; those go out as a literal
      // instead.
      if (BestLen >= kMinMatch) {
        Tokens.push_back({static_cast<uint16_t>(BestLen), static_cast<uint16_t>(BestDist)});
        // The remaining matched positions enter the chains too, as long as four bytes remain for
        // hashing.
        for (size_t k = 1; k < BestLen && Pos + k + 4 <= SegSize; ++k) Insert(Pos + k);
        Pos += BestLen;
      } else {
        Tokens.push_back({Seg[Pos], 0});
        ++Pos;
      }
      const bool End = LastSeg && Pos >= SegSize;
      // The Raw range passed with the tokens lets the writer fall back to a stored block. Blocks
      // may span segments, since BlockStart counts from Data.
      if (Tokens.size() >= kBlockTokens || End) {
        const size_t BlockEnd = SegStart + Pos;
        Blocks.Write(Tokens, Data + BlockStart, BlockEnd - BlockStart, End);
        BlockStart = BlockEnd;
        Tokens.clear();
      }
    }
    // An empty input gives one final block of the fixed kind: 3 header bits plus the 7-bit
    // end-of-block code.
    if (Size == 0) Blocks.Write(Tokens, Data, 0, true);
    if (LastSeg) break;
  }
  // Pads the last block to a byte before the trailer.
  Bits.AlignToByte();
  const uint32_t A = Adler32(1, Data, Size);
  // The Adler-32 goes out most significant byte first.
  for (int k = 3; k >= 0; --k) Out.push_back(static_cast<uint8_t>(A >> (8 * k)));
}

}  // namespace vyl
