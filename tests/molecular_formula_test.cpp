/*
 * Tests how TCTab builds molecular formulas, average molecular weights and element counts for
 * small tables made with the moltest builders. Each case gets a fresh table and runs
 * CalcMolecularFormula into a record. The record's 1-based entries are then compared as (element,
 * mass, count) triples. Other tests check the 20-entry limit, that a failed call leaves the record
 * unchanged, and that AtomCount sees only stored atoms.
 */
#include "molecules.h"

#include <Vyl_cdata.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using moltest::Add;
using moltest::El;
using vyl::TCTab;
using vyl::TFormulaRec;

using Entry = std::tuple<int, int, int>;  // element number, mass number, count

// Reads the record's parallel arrays from index 1 through FLeng, so slot 0 is never read and an
// FLeng of 0 gives an empty vector.
std::vector<Entry> Entries(const TFormulaRec& f) {
  std::vector<Entry> out;
  for (int i = 1; i <= f.FLeng; ++i) out.emplace_back(f.AtNum[i], f.AtWgt[i], f.AtCnt[i]);
  return out;
}

// Keeps El's element and charge but replaces the mass number; the uint8_t cast makes masses above
// 255 wrap.
vyl::CTElem Isotope(int z, int mass) {
  vyl::CTElem e = El(z);
  e.AtWeight = static_cast<uint8_t>(mass);
  return e;
}

// The expected lists put carbon first and hydrogen second, then the listed elements in a fixed
// order, whatever order the atoms were added in; implicit hydrogens are added to the count.
TEST(CalcMolecularFormula, EntriesInTheFixedElementOrder) {
  struct Case {
    std::string name;
    std::function<void(TCTab&)> build;
    std::vector<Entry> formula;
  } cases[] = {
      {"empty table", [](TCTab&) {}, {}},
      {"benzene", moltest::Benzene, {{6, 12, 6}, {1, 1, 6}}},
      {"ethanol", [](TCTab& t) { Add(t, {El(6), El(6), El(8)}, {{1, 2, 1}, {2, 3, 1}}); },
       {{6, 12, 2}, {1, 1, 6}, {8, 16, 1}}},
      {"sodium acetate",
       [](TCTab& t) { Add(t, {El(6), El(6), El(8), El(8, -1), El(11, +1)}, {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}}); },
       {{6, 12, 2}, {1, 1, 3}, {8, 16, 2}, {11, 23, 1}}},
      {"every listed element in order, the rest as first met",
       [](TCTab& t) {
         // The atoms are added in roughly reverse order, so the result order cannot come from
         // insertion; Na comes before Li because it is met first. The 18 hydrogens are one each on
         // I, Br, Cl and F, two each on S and O, three each on P and N, and four on C, with none
         // on Na or Li.
         for (int z : {53, 11, 35, 17, 9, 3, 15, 16, 8, 7, 6}) Add(t, {El(z)});
       },
       {{6, 12, 1}, {1, 1, 18}, {7, 14, 1}, {8, 16, 1}, {16, 32, 1}, {15, 31, 1}, {9, 19, 1},
        {17, 35, 1}, {35, 79, 1}, {53, 127, 1}, {11, 23, 1}, {3, 7, 1}}},
      {"carbon isotopes stay apart in the order first met",
       [](TCTab& t) { Add(t, {Isotope(6, 13), El(6), Isotope(6, 13)}, {{1, 2, 1}, {2, 3, 1}}); },
       {{6, 13, 2}, {6, 12, 1}, {1, 1, 8}}},
      {"a deuterium atom counts as hydrogen of mass 1",
       [](TCTab& t) { Add(t, {El(6), Isotope(1, 2)}, {{1, 2, 1}}); }, {{6, 12, 1}, {1, 1, 4}}},
      {"an isocyanide carries no extra hydrogen",
       [](TCTab& t) { Add(t, {El(6), El(7), El(6)}, {{1, 2, 1}, {2, 3, 3}}); },
       {{6, 12, 2}, {1, 1, 3}, {7, 14, 1}}},
      {"circumcoronene", moltest::Circumcoronene, {{6, 12, 54}, {1, 1, 18}}},
      {"fullerene", moltest::Fullerene60, {{6, 12, 60}}},
      {"cubane", moltest::Cubane, {{6, 12, 8}, {1, 1, 8}}},
      {"an atom without element is left out",
       [](TCTab& t) { Add(t, {El(0), El(6), El(0)}, {{1, 2, 1}, {2, 3, 1}}); }, {{6, 12, 1}, {1, 1, 2}}},
      {"hydrogen count wraps at 256",  // three lone carbons of charge +100: 3 x 104 hydrogens
       [](TCTab& t) { Add(t, {El(6, 100), El(6, 100), El(6, 100)}); }, {{6, 12, 3}, {1, 1, 312 % 256}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCTab t;
    c.build(t);
    TFormulaRec f;
    // A nonzero length set before the call shows that the call replaces it; the empty table must
    // still come back with no entries.
    f.FLeng = 7;
    // ASSERT stops the case on failure, so the entries of a failed call are never compared.
    ASSERT_TRUE(t.CalcMolecularFormula(f));
    EXPECT_EQ(Entries(f), c.formula);
  }
}

// Atoms of elements without a valence get no hydrogens, so n of them make n
// entries.
void LanthanideTable(TCTab& t, int n) {
  for (int z = 57; z < 57 + n; ++z) Add(t, {El(z)});
}

TEST(CalcMolecularFormula, TwentyEntriesAtMost) {
  TCTab t;
  LanthanideTable(t, 20);
  TFormulaRec f;
  ASSERT_TRUE(t.CalcMolecularFormula(f));
  EXPECT_EQ(f.FLeng, 20);
  EXPECT_EQ(f.AtNum[20], 76);

  // Element 77 makes 21 distinct entries, one more than the record may hold.
  Add(t, {El(77)});  // a 21st pair
  TFormulaRec kept;
  // A known record is copied into g, so the failed call can be shown to leave g exactly as it was.
  kept.FLeng = 1;
  kept.AtNum[1] = 8;
  kept.AtWgt[1] = 16;
  kept.AtCnt[1] = 2;
  TFormulaRec g = kept;
  EXPECT_FALSE(t.CalcMolecularFormula(g));
  EXPECT_EQ(Entries(g), Entries(kept));

  TCTab h;
  LanthanideTable(h, 19);
  // The charged nitrogen adds its own entry and one for its hydrogens: 19 + 2 = 21.
  Add(h, {El(7, 1)});  // hydrogen makes the 21st entry
  EXPECT_FALSE(h.CalcMolecularFormula(g));
}

// Expected weights are sums of ChemAtWeight per atom, so implicit hydrogens count and mass numbers
// do not.
TEST(CalcChemMolWeight, AverageWeightWithImplicitHydrogens) {
  const double C = vyl::ChemAtWeight(6), H = vyl::ChemAtWeight(1), O = vyl::ChemAtWeight(8),
               Na = vyl::ChemAtWeight(11);
  struct Case {
    std::string name;
    std::function<void(TCTab&)> build;
    double weight;
  } cases[] = {
      {"empty table", [](TCTab&) {}, 0.0},
      {"ethanol", [](TCTab& t) { Add(t, {El(6), El(6), El(8)}, {{1, 2, 1}, {2, 3, 1}}); }, 2 * C + 6 * H + O},
      {"sodium acetate",
       [](TCTab& t) { Add(t, {El(6), El(6), El(8), El(8, -1), El(11, +1)}, {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}}); },
       2 * C + 3 * H + 2 * O + Na},
      {"mass numbers are ignored", [](TCTab& t) { Add(t, {Isotope(6, 13), Isotope(1, 2)}, {{1, 2, 1}}); }, C + 4 * H},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCTab t;
    c.build(t);
    EXPECT_NEAR(t.CalcChemMolWeight(), c.weight, 1e-9);
  }
  // Checks that the ethanol sum itself is near the usual 46.07, so the case above is not comparing
  // two wrong numbers.
  EXPECT_NEAR(2 * C + 6 * H + O, 46.07, 0.01);
}

TEST(AtomCount, CountsStoredAtomsOfOneElement) {
  TCTab t;
  Add(t, {El(6), El(1), El(1), El(1), El(1), El(8)}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}});
  // Only the four stored hydrogens count; the oxygen's implicit hydrogens do not, so the answer is
  // 4 rather than 6.
  EXPECT_EQ(t.AtomCount(1), 4);
  EXPECT_EQ(t.AtomCount(6), 1);
  EXPECT_EQ(t.AtomCount(8), 1);
  EXPECT_EQ(t.AtomCount(7), 0);
  EXPECT_EQ(TCTab().AtomCount(0), 0);
}

}  // namespace
