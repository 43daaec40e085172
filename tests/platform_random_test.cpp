/*
 * Checks the seeded generator: Random(N) gives values in 0..N-1, a zero or negative N gives 0, and
 * the seed read back is the whole state, so setting it replays a run.
 */
#include <Vyl_random.h>

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

TEST(PlatformRandom, ValuesStayInRangeAndZeroGivesZero) {
  vyl::SetRandSeed(12345);
  for (int32_t N : {1, 2, 7, 1000, INT_MAX}) {
    SCOPED_TRACE(N);
    for (int i = 0; i < 200; ++i) {
      const int32_t V = vyl::Random(N);
      EXPECT_GE(V, 0);
      EXPECT_LT(V, N);
    }
  }
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(vyl::Random(0), 0);
    EXPECT_EQ(vyl::Random(-5), 0);
  }
  std::set<int32_t> Seen;
  for (int i = 0; i < 600; ++i) Seen.insert(vyl::Random(6));
  // 600 draws from six values must show every one.
  EXPECT_EQ(Seen.size(), 6u) << "every value turns up";
}

TEST(PlatformRandom, TheSeedMakesRunsRepeatable) {
  auto Draw = [] {
    std::vector<int32_t> V;
    for (int i = 0; i < 50; ++i) V.push_back(vyl::Random(i % 3 == 0 ? 0 : 1000));
    return V;
  };
  vyl::SetRandSeed(7);
  const std::vector<int32_t> First = Draw();
  const uint32_t Middle = vyl::RandSeed();
  const std::vector<int32_t> Second = Draw();
  vyl::SetRandSeed(7);
  EXPECT_EQ(Draw(), First);
  vyl::SetRandSeed(Middle);
  EXPECT_EQ(Draw(), Second) << "the seed is the whole state";
  EXPECT_NE(First, Second);

  // Random(0) advances the generator too, so draws keep their order.
  vyl::SetRandSeed(1);
  // Even Random(0) advances the seed, so the mixed draws in Draw stay in step.
  vyl::Random(0);
  EXPECT_NE(vyl::RandSeed(), 1u);
}

}  // namespace
