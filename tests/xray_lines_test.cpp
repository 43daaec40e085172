/*
 * Tests both overloads of vyl::GetEDXLines. One looks up the K, L and M line energies of a single
 * element by Z and returns how many are nonzero. The other gathers every line in an inclusive
 * energy window into arrays sorted by energy, each paired with its element. The last test ties the
 * two together over the whole range.
 */
#include <Vyl_cdata.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

namespace {

TEST(EDXLines, LinesOfOneElement) {
  const struct {
    int32_t z;
    int32_t count;
    double k, l, m;
  } cases[] = {
      {4, 1, 0.11, 0, 0},       {6, 1, 0.277, 0, 0},        {26, 2, 6.398, 0.705, 0},
      {29, 2, 8.04, 0.93, 0},   {44, 2, 19.233, 2.558, 0},  {45, 1, 0, 2.696, 0},
      {49, 2, 0, 3.286, 0.368}, {79, 2, 0, 9.712, 2.12},    {89, 1, 0, 12.65, 0},
      {92, 2, 0, 13.612, 3.164}, {3, -1, 0, 0, 0},          {93, -1, 0, 0, 0},
      {0, -1, 0, 0, 0},         {INT32_MIN, -1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    // Outputs start at -1, so the expected zeros show that the call writes 0 to every missing
    // series, even when Z is out of range and the count is -1.
    double k = -1, l = -1, m = -1;
    EXPECT_EQ(vyl::GetEDXLines(c.z, k, l, m), c.count);
    EXPECT_DOUBLE_EQ(k, c.k);
    EXPECT_DOUBLE_EQ(l, c.l);
    EXPECT_DOUBLE_EQ(m, c.m);
  }
}

TEST(EDXLines, SeriesCoverage) {
  const std::set<int32_t> withM = {49, 50, 51, 52, 56, 57, 58, 59, 60, 62, 63, 64, 65, 66, 67, 68, 69,
                                   70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 90, 91, 92};
  int32_t total = 0;
  for (int32_t z = 4; z <= 92; ++z) {
    SCOPED_TRACE(z);
    double k = 0, l = 0, m = 0;
    total += vyl::GetEDXLines(z, k, l, m);
    // K lines are reported only up to Z 44 and L lines only from Z 21, so Z 21 to 44 carry both.
    EXPECT_EQ(k > 0, z <= 44);
    EXPECT_EQ(l > 0, z >= 21);
    EXPECT_EQ(m > 0, withM.count(z) != 0);
    // Within one element the series lie in the order K > L > M.
    if (k > 0 && l > 0) {
      EXPECT_GT(k, l);
    }
    if (l > 0 && m > 0) {
      EXPECT_GT(l, m);
    }
  }
  // Sum of per-element counts over Z 4 to 92; the whole-window test expects this same total.
  EXPECT_EQ(total, 147);
}

TEST(EDXLines, LinesInAWindow) {
  const struct {
    const char* name;
    double low, high;
    std::vector<double> energies;
    std::vector<int32_t> elements;
  } cases[] = {
      {"C alone", 0.2, 0.3, {0.277}, {6}},
      {"sorted by energy, not by Z", 0.5, 0.55, {0.511, 0.525}, {23, 8}},
      {"Fe K alone", 6.39, 6.41, {6.398}, {26}},
      {"bounds included", 0.277, 0.277, {0.277}, {6}},
      {"below every line", 0.0, 0.1, {}, {}},
      {"low above high", 3.0, 2.0, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Prefilled with junk of unequal sizes, so the exact comparisons below prove the call replaces
    // the contents rather than appending.
    vyl::TDoubleArray energies(5, 9.9);
    vyl::TIntArray elements(7, 99);
    EXPECT_EQ(vyl::GetEDXLines(c.low, c.high, energies, elements),
              static_cast<int32_t>(c.energies.size()));
    EXPECT_EQ(energies, c.energies);
    EXPECT_EQ(elements, c.elements);
  }
}

TEST(EDXLines, WholeRangeGivesEveryLineSortedWithItsElement) {
  vyl::TDoubleArray energies;
  vyl::TIntArray elements;
  ASSERT_EQ(vyl::GetEDXLines(0.0, 100.0, energies, elements), 147);
  ASSERT_EQ(energies.size(), 147u);
  ASSERT_EQ(elements.size(), 147u);
  EXPECT_EQ(energies.front(), 0.11);
  EXPECT_EQ(elements.front(), 4);
  EXPECT_TRUE(std::is_sorted(energies.begin(), energies.end()));
  for (size_t i = 0; i < energies.size(); ++i) {
    SCOPED_TRACE(i);
    double k = 0, l = 0, m = 0;
    ASSERT_GT(vyl::GetEDXLines(elements[i], k, l, m), 0);
    EXPECT_GT(energies[i], 0.0);
    // Each line must match one of its element's K, L or M energies exactly.
    EXPECT_TRUE(energies[i] == k || energies[i] == l || energies[i] == m);
  }
}

}  // namespace
