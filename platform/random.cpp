#include <Vyl_random.h>

namespace vyl {

namespace {
// Asked for by design: one generator shared by the whole process.
uint32_t GRandState = 0;
}  // namespace

int32_t Random(int32_t N) {
  // Linear congruential step (full period 2^32); the high bits scale to the range.
  GRandState = GRandState * 1664525u + 1013904223u;
  if (N <= 0) return 0;
  return static_cast<int32_t>((uint64_t{GRandState} * static_cast<uint64_t>(N)) >> 32);
}

uint32_t RandSeed() { return GRandState; }

void SetRandSeed(uint32_t Seed) { GRandState = Seed; }

}  // namespace vyl
