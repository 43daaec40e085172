// The process-wide pseudo-random generator.
//
// One generator for the whole process, the only mutable global of the
// library. The library draws from it but never seeds it; callers (and tests)
// set the seed to make a run repeatable. The seed is the whole state: saving
// RandSeed() and setting it back later repeats the same draws. Not for use
// from several threads at once.
//
// No call declared here raises EInOutError.
#pragma once

#include <Vyl_export.h>

#include <cstdint>

namespace vyl {

// A value from 0 to N - 1; 0 when N is 0 or negative. Every call advances
// the generator, also when N is 0.
VYL_API int32_t Random(int32_t N);

VYL_API uint32_t RandSeed();
VYL_API void SetRandSeed(uint32_t Seed);

}  // namespace vyl
