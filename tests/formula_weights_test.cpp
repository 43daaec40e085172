/*
 * Checks a formula's three molecular weights, its comparison with another formula, and Clear.
 * Entries are set directly through the SetEntries helper as element, mass-number and count
 * triples, not parsed from text. Each test builds one or two TMolForm values from such triples and
 * then reads the results. The Clear test checks both what a cleared form reports and what its
 * slots hold once the length is raised again.
 */
#include <Vyl_cform.h>

#include <gtest/gtest.h>

#include "formula_entries.h"

namespace {

using vyl::TMolForm;
using vyltest::Entries;
using vyltest::SetEntries;

// The nominal weight adds each entry's mass number times its count, so the named isotope matters
// there: water gives 1*2 + 16 = 18, D2O gives 2*2 + 16 = 20, 13C H4 gives 13 + 4 = 17 and Tc O4
// gives 98 + 4*16 = 162.
TEST(FormulaWeights, ThreeWeights) {
  const struct {
    const char* name;
    Entries entries;
    double chem, exact;
    int nominal;
  } cases[] = {
      {"water", {{1, 1, 2}, {8, 16, 1}}, 18.01534, 18.010565, 18},
      // Average and exact weights ignore the mass number an entry names.
      {"D2O", {{1, 2, 2}, {8, 16, 1}}, 18.01534, 18.010565, 20},
      {"13C H4", {{6, 13, 1}, {1, 1, 4}}, 12.01115 + 4 * 1.00797, 16.0313, 17},
      // Technetium has no average atomic weight; it adds nothing there.
      {"Tc O4", {{43, 98, 1}, {8, 16, 4}}, 63.9976, 96.905 + 63.97966, 162},
      {"count 0", {{6, 12, 0}, {8, 16, 1}}, 15.9994, 15.994915, 16},
      {"empty", {}, 0.0, 0.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMolForm form;
    SetEntries(form, c.entries);
    // With a tolerance of 1e-9, the expected sums must agree with the library's weights to every
    // listed digit, so a change in any of those weights fails here.
    EXPECT_NEAR(form.ChemMolWgt(), c.chem, 1e-9);
    EXPECT_NEAR(form.ExactMolWgt(), c.exact, 1e-9);
    EXPECT_EQ(form.NominalMolWgt(), c.nominal);
  }
}

// The cases give the result codes: 0 for equal compositions, 1 when other is contained in self, 2
// when self is contained in other, -1 when neither is, and -2 when either side is empty. The
// "isotopes differ" case shows that the mass number is part of what is compared.
TEST(FormulaCompare, ByCompositionOfIsotopePairs) {
  const struct {
    const char* name;
    Entries self, other;
    int result;
  } cases[] = {
      {"equal", {{6, 12, 6}, {1, 1, 12}, {8, 16, 6}}, {{6, 12, 6}, {1, 1, 12}, {8, 16, 6}}, 0},
      {"other is a part", {{6, 12, 6}, {1, 1, 12}, {8, 16, 6}}, {{6, 12, 6}, {1, 1, 12}}, 1},
      {"self is a part", {{6, 12, 6}, {1, 1, 12}}, {{6, 12, 6}, {1, 1, 12}, {8, 16, 6}}, 2},
      {"neither", {{6, 12, 6}, {1, 1, 12}}, {{6, 12, 6}, {8, 16, 6}}, -1},
      {"isotopes differ", {{6, 13, 1}, {1, 1, 4}}, {{6, 12, 1}, {1, 1, 4}}, -1},
      {"same mass, other element", {{6, 14, 1}, {7, 14, 1}}, {{6, 14, 1}, {7, 14, 1}}, 0},
      {"entries of one pair add up", {{6, 12, 2}, {1, 1, 5}, {8, 16, 1}, {1, 1, 1}},
       {{6, 12, 2}, {1, 1, 6}, {8, 16, 1}}, 0},
      {"order does not matter", {{8, 16, 1}, {1, 1, 2}}, {{1, 1, 2}, {8, 16, 1}}, 0},
      {"count 0 entries", {{6, 12, 1}, {7, 14, 0}}, {{6, 12, 1}, {8, 16, 0}}, 0},
      {"self empty", {}, {{6, 12, 1}}, -2},
      {"other empty", {{6, 12, 1}}, {}, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMolForm self, other;
    SetEntries(self, c.self);
    SetEntries(other, c.other);
    EXPECT_EQ(self.CompareTo(other), c.result);
  }
}

// 39 distinct pairs in all, yet the same atoms: the pairs that differ all
// have count 0.
TEST(FormulaCompare, MoreThanTwentyPairsTogether) {
  // Self takes elements 1 to 19 and other takes 41 to 59, so no element is shared except the
  // calcium-40 entry added below. Each side thereby uses all 20 entries a formula holds.
  Entries self, other;
  for (int z = 1; z <= 19; ++z) {
    self.push_back({z, 1, 0});
    other.push_back({z + 40, 1, 0});
  }
  self.push_back({20, 40, 1});
  other.push_back({20, 40, 1});
  TMolForm a, b;
  SetEntries(a, self);
  SetEntries(b, other);
  EXPECT_EQ(a.CompareTo(b), 0);
  // Entry 1 is hydrogen with count 0. Giving it a count of 1 makes self contain other but not the
  // reverse, so the result becomes 1 in one direction and 2 in the other.
  a.SetAtCnt(1, 1);
  EXPECT_EQ(a.CompareTo(b), 1);
  EXPECT_EQ(b.CompareTo(a), 2);
}

TEST(FormulaClear, EmptiesEntriesAndText) {
  TMolForm form;
  // A fresh form already holds entries, so Clear has something to remove here.
  form.Clear();
  EXPECT_EQ(form.NumAtoms(), 0);
  EXPECT_EQ(form.GetMolFormula(), "");
  EXPECT_EQ(form.ChemMolWgt(), 0.0);
  // The slots are zeroed, not only hidden.
  form.SetNumAtoms(2);
  // The indexed-access test shows that growing a formula brings back old slot values. Getting zero
  // triples here therefore shows that Clear writes zeros into the slots, not only a new length.
  EXPECT_EQ(vyltest::EntriesOf(form), (Entries{{0, 0, 0}, {0, 0, 0}}));
}

}  // namespace
