/*
 * Checks how TCTab counts hydrogens for each atom with NrHAtoms and in total with CalcMissingH, on
 * small structures built with the moltest helpers Add, El and Benzene. The table-driven test
 * builds each structure in a fresh table and first checks the atom count, so the expected list can
 * be indexed safely. It then compares every atom from 1 to NAtoms, and finally the total. A
 * nitrogen triple-bonded to a carbon with no other bond is expected to give -1, and the last two
 * tests cover atom numbers outside the table and that terminal-carbon condition.
 */
#include "molecules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using moltest::Add;
using moltest::El;
using vyl::TCTab;

// Methyl isocyanide: methyl carbon 1, nitrogen 2, terminal carbon 3.
void MethylIsocyanide(TCTab& t) { Add(t, {El(6), El(7), El(6)}, {{1, 2, 1}, {2, 3, 3}}); }

TEST(NrHAtoms, HydrogensOfEachAtom) {
  // Entry k of hydrogens belongs to atom k + 1. In every case below, missing equals the sum of
  // that list with the -1 entries included, e.g. methyl isocyanide gives 3 - 1 + 1 = 3.
  struct Case {
    std::string name;
    std::function<void(TCTab&)> build;
    std::vector<int> hydrogens;  // per atom
    int missing;                 // CalcMissingH
  } cases[] = {
      {"benzene", moltest::Benzene, {1, 1, 1, 1, 1, 1}, 6},
      {"pyridine", [](TCTab& t) { moltest::Benzene(t); t.SetAtNum(1, 7); }, {0, 1, 1, 1, 1, 1}, 5},
      {"ethanol", [](TCTab& t) { Add(t, {El(6), El(6), El(8)}, {{1, 2, 1}, {2, 3, 1}}); }, {3, 2, 1}, 6},
      {"ammonium", [](TCTab& t) { Add(t, {El(7, +1)}); }, {4}, 4},
      {"hydroxide", [](TCTab& t) { Add(t, {El(8, -1)}); }, {1}, 1},
      {"nitromethane, charges separated",
       [](TCTab& t) { Add(t, {El(6), El(7, +1), El(8), El(8, -1)}, {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}}); },
       {3, 0, 0, 0}, 3},
      {"methyl isocyanide", MethylIsocyanide, {3, -1, 1}, 3},
      // The isocyanide rule cannot tell this drawing from an isocyanide end.
      {"hydrogen cyanide drawn without hydrogen", [](TCTab& t) { Add(t, {El(6), El(7)}, {{1, 2, 3}}); }, {1, -1}, 0},
      {"acetonitrile: a nitrile nitrogen", [](TCTab& t) { Add(t, {El(6), El(6), El(7)}, {{1, 2, 1}, {2, 3, 3}}); },
       {3, 0, 0}, 3},
      {"phosphorus trichloride",
       [](TCTab& t) { Add(t, {El(15), El(17), El(17), El(17)}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}}); },
       {0, 0, 0, 0}, 0},
      {"phosphorus with a double bond gains one",
       [](TCTab& t) { Add(t, {El(15), El(8), El(6), El(6)}, {{1, 2, 2}, {1, 3, 1}, {1, 4, 1}}); },
       {1, 0, 3, 3}, 7},
      {"phosphate phosphorus (five bond orders) gains none",
       [](TCTab& t) { Add(t, {El(15), El(8), El(8), El(8), El(8)}, {{1, 2, 2}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}}); },
       {0, 0, 1, 1, 1}, 3},
      {"sodium hydride: no valence, explicit hydrogen counted",
       [](TCTab& t) { Add(t, {El(11), El(1)}, {{1, 2, 1}}); }, {1, 0}, 1},
      {"sodium alone", [](TCTab& t) { Add(t, {El(11, +1)}); }, {0}, 0},
      {"methane with explicit hydrogens",
       [](TCTab& t) { Add(t, {El(6), El(1), El(1), El(1), El(1)}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}}); },
       {4, 0, 0, 0, 0}, 4},
      {"methanol with one explicit hydrogen on oxygen",
       [](TCTab& t) { Add(t, {El(6), El(8), El(1)}, {{1, 2, 1}, {2, 3, 1}}); }, {3, 1, 0}, 4},
      {"boron trifluoride", [](TCTab& t) { Add(t, {El(5), El(9), El(9), El(9)}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}}); },
       {0, 0, 0, 0}, 0},
      {"silane, germane, hydrogen sulfide",
       [](TCTab& t) { Add(t, {El(14), El(32), El(16)}); }, {4, 4, 2}, 10},
      {"an unknown bond code counts its value", [](TCTab& t) { Add(t, {El(6), El(6)}, {{1, 2, 7}}); }, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCTab t;
    c.build(t);
    ASSERT_EQ(t.NAtoms(), int(c.hydrogens.size()));
    for (int i = 1; i <= t.NAtoms(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(t.NrHAtoms(i), c.hydrogens[i - 1]);
    }
    EXPECT_EQ(t.CalcMissingH(), c.missing);
  }
}

// Atom numbers below 1 or above NAtoms (here 0, -1 and 4 for a three-atom table) give 0 instead of
// failing. An empty table reports no missing hydrogens.
TEST(NrHAtoms, IsZeroOutsideTheTable) {
  TCTab t;
  MethylIsocyanide(t);
  EXPECT_EQ(t.NrHAtoms(0), 0);
  EXPECT_EQ(t.NrHAtoms(4), 0);
  EXPECT_EQ(t.NrHAtoms(-1), 0);
  EXPECT_EQ(TCTab().CalcMissingH(), 0);
}

// Only terminal carbon makes the isocyanide case: a nitrogen triple-bonded
// to a carbon with further bonds keeps its ordinary count.
TEST(NrHAtoms, IsocyanideRuleNeedsATerminalCarbon) {
  TCTab t;
  // A positive charge on the nitrogen does not stop the rule: it still gives -1 while carbon 3 has
  // only its triple bond.
  Add(t, {El(6), El(7, +1), El(6)}, {{1, 2, 1}, {2, 3, 3}});
  EXPECT_EQ(t.NrHAtoms(2), -1);
  Add(t, {El(6)});
  // Once atom 4 is bonded to carbon 3, that carbon is no longer terminal, so the same nitrogen
  // falls back to 0.
  EXPECT_TRUE(t.MakeConnection(3, 4, 1));  // now the carbon has two bonds
  EXPECT_EQ(t.NrHAtoms(2), 0);
}

}  // namespace
