/*
 * Checks the element lookups against fixed values for atomic numbers 1 to 103 and against numbers
 * outside that range. Each case table is paired with SCOPED_TRACE, so a failing expectation names
 * the element it came from. For out-of-range input the tests expect an empty string, zero or the
 * cell (0, 0). Several tests walk all 103 elements to check properties across the table: symbols
 * lead back to their number, no two elements share a cell, and exact masses lie near the mass
 * number.
 */
#include <Vyl_cdata.h>

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <utility>

namespace {

// 0 and 104 lie one step outside 1..103; the int32_t extremes check that the limits fall outside
// too.
constexpr int32_t kOutOfRange[] = {0, -1, 104, INT32_MIN, INT32_MAX};

TEST(ElementTable, SymbolsAndNames) {
  const struct {
    int32_t z;
    const char* symbol;
    const char* name;
  } cases[] = {
      {1, "H", "hydrogen"},   {3, "Li", "litium"},        {6, "C", "carbon"},
      {9, "F", "flourine"},   {13, "Al", "aluminum"},     {17, "Cl", "chlorine"},
      {23, "V", "vanadin"},   {55, "Cs", "cesium"},       {61, "Pm", "prometium"},
      {89, "Ac", "actinum"},  {91, "Pa", "protactinium"}, {103, "Lr", "lawrencium"},
  };
  // Both lookups are compared as exact strings, so any change in the table's spelling fails here.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    EXPECT_EQ(vyl::CElemSymb(c.z), c.symbol);
    EXPECT_EQ(vyl::CElemName(c.z), c.name);
  }
  for (int32_t z : kOutOfRange) {
    SCOPED_TRACE(z);
    EXPECT_EQ(vyl::CElemSymb(z), "");
    EXPECT_EQ(vyl::CElemName(z), "");
  }
}

TEST(ElementTable, AtomicNumberMatchesSymbolsExactly) {
  // Every symbol leads back to its own element: no symbol is listed twice.
  for (int32_t z = 1; z <= 103; ++z) {
    SCOPED_TRACE(z);
    EXPECT_EQ(vyl::AtomicNumber(vyl::CElemSymb(z)), z);
  }
  // Matching is exact and case-sensitive: "CL", "cl", added spaces, "Cla", "D" and the empty
  // string all give 0.
  const std::pair<const char*, int32_t> cases[] = {
      {"Cl", 17}, {"Lr", 103}, {"C", 6}, {"CL", 0}, {"cl", 0}, {" Cl", 0},
      {"Cl ", 0}, {"D", 0},    {"", 0},  {"Xx", 0}, {"Cla", 0},
  };
  for (const auto& [symbol, z] : cases) {
    SCOPED_TRACE(symbol);
    EXPECT_EQ(vyl::AtomicNumber(symbol), z);
  }
}

TEST(ElementTable, MassNumbersAndWeights) {
  const struct {
    int32_t z;
    int32_t massNumber;
    double exact;
    double average;
  } cases[] = {
      {1, 1, 1.007825, 1.00797},        {6, 12, 12.0, 12.01115},
      {7, 14, 14.003074, 14.0067},      {8, 16, 15.994915, 15.9994},
      {9, 19, 18.998405, 18.9984},      {15, 31, 30.973763, 30.9738},
      {16, 32, 31.972073, 32.064},      {17, 35, 34.968854, 35.453},
      {35, 79, 78.918332, 79.909},      {43, 97, 96.905, 0.0},
      {61, 145, 144.907, 0.0},          {90, 232, 232.038074, 232.038},
      {91, 230, 230.0, 0.0},            {92, 238, 238.050816, 238.03},
      {100, 257, 257.095099, 0.0},      {101, 257, 257.094, 0.0},
      {103, 256, 256.09876, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    EXPECT_EQ(vyl::IntAtWeight(c.z), c.massNumber);
    // EXPECT_DOUBLE_EQ allows only a few ulps, so the table must hold these decimals as written;
    // 0.0 marks an element with no average weight.
    EXPECT_DOUBLE_EQ(vyl::ExactAtWeight(c.z), c.exact);
    EXPECT_DOUBLE_EQ(vyl::ChemAtWeight(c.z), c.average);
  }
  for (int32_t z : kOutOfRange) {
    SCOPED_TRACE(z);
    EXPECT_EQ(vyl::IntAtWeight(z), 0);
    EXPECT_EQ(vyl::ExactAtWeight(z), 0.0);
    EXPECT_EQ(vyl::ChemAtWeight(z), 0.0);
  }
}

TEST(ElementTable, EveryElementHasPlausibleWeights) {
  // Only these symbols must have an average weight of 0.0; every other element needs one within
  // 3.0 of its exact mass. Example: sulfur 32.064 against 31.972073.
  const std::set<std::string> noAverage = {"Tc", "Pm", "Po", "At", "Rn", "Fr", "Ra",
                                           "Ac", "Pa", "Np", "Pu", "Am", "Cm", "Bk",
                                           "Cf", "Es", "Fm", "Md", "No", "Lr"};
  for (int32_t z = 1; z <= 103; ++z) {
    SCOPED_TRACE(vyl::CElemSymb(z));
    // The exact mass belongs to the isotope of the default mass number.
    EXPECT_NEAR(vyl::ExactAtWeight(z), vyl::IntAtWeight(z), 0.5);
    if (noAverage.count(vyl::CElemSymb(z)) != 0) {
      EXPECT_EQ(vyl::ChemAtWeight(z), 0.0);
    } else {
      EXPECT_NEAR(vyl::ChemAtWeight(z), vyl::ExactAtWeight(z), 3.0);
    }
  }
}

TEST(ElementTable, VanDerWaalsRadii) {
  // 0.0 stands for no radius, both for elements without one (Z 2, 26, 54, 103) and for numbers out
  // of range.
  const std::pair<int32_t, double> cases[] = {
      {1, 1.20}, {5, 0.98}, {6, 1.80}, {14, 1.38}, {53, 2.15}, {2, 0.0},
      {26, 0.0}, {54, 0.0}, {103, 0.0}, {0, 0.0}, {-1, 0.0}, {INT32_MAX, 0.0},
  };
  for (const auto& [z, radius] : cases) {
    SCOPED_TRACE(z);
    EXPECT_DOUBLE_EQ(vyl::VDWRadius(z), radius);
  }
}

// Lanthanum and actinium sit in column 2 of rows 5 and 6, while cerium to lutetium and thorium to
// lawrencium fill rows 7 and 8 from column 4 to 17.
TEST(ElementTable, PeriodicTablePositions) {
  const struct {
    int32_t z, col, row;
  } cases[] = {
      {1, 0, 0},    {2, 17, 0},   {3, 0, 1},     {5, 12, 1},   {18, 17, 2},  {19, 0, 3},
      {57, 2, 5},   {72, 3, 5},   {86, 17, 5},   {89, 2, 6},   {58, 4, 7},   {71, 17, 7},
      {90, 4, 8},   {101, 15, 8}, {102, 16, 8},  {103, 17, 8}, {0, 0, 0},    {104, 0, 0},
      {-5, 0, 0},   {INT32_MIN, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    // Starting at -1 shows that both outputs are written, also for out-of-range Z, where (0, 0) is
    // expected.
    int32_t col = -1, row = -1;
    vyl::PerSysCoord(c.z, col, row);
    EXPECT_EQ(col, c.col);
    EXPECT_EQ(row, c.row);
  }
  std::set<std::pair<int32_t, int32_t>> cells;
  for (int32_t z = 1; z <= 103; ++z) {
    int32_t col = 0, row = 0;
    vyl::PerSysCoord(z, col, row);
    // insert gives false in .second when the cell is already taken, and the message names the
    // later Z.
    EXPECT_TRUE(cells.insert({col, row}).second) << "Z " << z << " shares a cell";
  }
}

TEST(ElementTable, OuterElectronsCountSAndPElectrons) {
  // Only outer s and p electrons count, e.g. palladium (46) gives 0, chromium (24) 1 and
  // gadolinium (64) 2.
  const std::pair<int32_t, int32_t> cases[] = {
      {1, 1},  {2, 2},  {10, 8}, {24, 1}, {43, 2}, {46, 0},
      {54, 8}, {64, 2}, {82, 4}, {0, 0},  {104, 0},
  };
  for (const auto& [z, count] : cases) {
    SCOPED_TRACE(z);
    EXPECT_EQ(vyl::NumOuterElectrons(z), count);
  }
}

TEST(ElementTable, ElectronConfigurations) {
  const struct {
    int32_t z;
    const char* shortConfig;
    const char* fullConfig;
  } cases[] = {
      {1, "1s1", "1s1"},
      {2, "1s2", "1s2"},
      {3, "[He] 2s1", "1s2 2s1"},
      {11, "[Ne] 3s1", "1s2 2s2 2p6 3s1"},
      {26, "[Ar] 3d6 4s2", "1s2 2s2 2p6 3s2 3p6 3d6 4s2"},
      {43, "[Kr] 4d6 5s1", "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d6 5s1"},
      {58, "[Xe] 4f2 6s2", "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d10 5s2 5p6 4f2 6s2"},
      {92, "[Rn] 5f3 6d1 7s2",
       "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d10 5s2 5p6 4f14 5d10 6s2 6p6 5f3 6d1 7s2"},
      {0, "", ""},
      {104, "", ""},
  };
  // The short form starts from the preceding noble gas in brackets; the full form lists every
  // subshell in the table's order, e.g. 4f after 5p for cerium.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    EXPECT_EQ(vyl::ShortElectronConfig(c.z), c.shortConfig);
    EXPECT_EQ(vyl::FullElectronConfig(c.z), c.fullConfig);
  }
}

}  // namespace
