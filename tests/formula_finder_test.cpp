/*
 * Tests the formula finder in TMolForm. InitFindFormula takes a target mass, a tolerance, and low
 * and high bound records built by MakeBounds. Each call to FindFormulaNominalMass or
 * FindFormulaExactMass writes the next fitting combination into the entries, or returns false once
 * none is left, after which the next call starts again. The fixed cases cover search order, strict
 * tolerance, the plausibility rule, rounding of the nominal target, hopeless input, clamping of
 * the bounds length and odd count ranges. The random cases require exactly the sequence of the
 * Odometer reference over two full passes.
 */
#include <Vyl_cdata.h>
#include <Vyl_cform.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "formula_entries.h"
#include "formula_odometer.h"

namespace {

using vyl::TFormulaRec;
using vyl::TMolForm;
using vyltest::Entries;
using vyltest::EntriesOf;
using vyltest::MakeBounds;
using vyltest::Odometer;
using vyltest::Slot;
using vyltest::Weigh;

// Returns the form so a test can chain a call. A failed Init is reported as a test failure but
// does not stop the test.
TMolForm& Init(TMolForm& form, double mass, double tol, const std::vector<Slot>& slots) {
  TFormulaRec low, high;
  MakeBounds(slots, low, high);
  EXPECT_TRUE(form.InitFindFormula(mass, tol, low, high));
  return form;
}

// C 0 to 1, H 0 to 4, O 0 to 1. Counting down from (1, 4, 1), the first combination weighing 16 is
// C1 H4 O0, and the last is O alone.
const std::vector<Slot> kCHO = {{6, 12, 0, 1}, {1, 1, 0, 4}, {8, 16, 0, 1}};

TEST(FormulaFinder, NominalMassStepsThroughAllSolutionsAndStartsAgain) {
  TMolForm form;
  Init(form, 16, 0.05, kCHO);
  EXPECT_TRUE(form.FindFormulaNominalMass(false));
  EXPECT_EQ(EntriesOf(form), (Entries{{6, 12, 1}, {1, 1, 4}, {8, 16, 0}}));
  EXPECT_EQ(form.AsString(0), "C H4  ");  // the O entry stays with count 0
  EXPECT_TRUE(form.FindFormulaNominalMass(false));
  EXPECT_EQ(EntriesOf(form), (Entries{{6, 12, 0}, {1, 1, 0}, {8, 16, 1}}));
  // After exhaustion the entries keep the last solution, and the next call starts the search again
  // from the top.
  EXPECT_FALSE(form.FindFormulaNominalMass(false));
  EXPECT_EQ(EntriesOf(form), (Entries{{6, 12, 0}, {1, 1, 0}, {8, 16, 1}}));  // left as it was
  EXPECT_TRUE(form.FindFormulaNominalMass(false));
  EXPECT_EQ(EntriesOf(form), (Entries{{6, 12, 1}, {1, 1, 4}, {8, 16, 0}}));
}

TEST(FormulaFinder, ExactMassWithinTolerance) {
  TMolForm form;
  // C H4 weighs about 16.0313 in exact masses, so it fits within 0.01.
  Init(form, 16.0313, 0.01, kCHO);
  EXPECT_TRUE(form.FindFormulaExactMass(false));
  EXPECT_EQ(EntriesOf(form), (Entries{{6, 12, 1}, {1, 1, 4}, {8, 16, 0}}));
  EXPECT_FALSE(form.FindFormulaExactMass(false));  // oxygen lies 0.036 away
}

TEST(FormulaFinder, ExactlyTheToleranceAwayDoesNotFit) {
  // H2 weighs 2w exactly and H1 lies exactly w away from it.
  const double w = vyl::ExactAtWeight(1);
  TMolForm form;
  // The comparison is strict: a difference exactly equal to the tolerance does not fit. H2 is met
  // first because counts go down, then H1 and H0 are rejected.
  Init(form, 2 * w, w, {{1, 1, 0, 2}});
  EXPECT_TRUE(form.FindFormulaExactMass(false));
  EXPECT_EQ(EntriesOf(form), (Entries{{1, 1, 2}}));
  EXPECT_FALSE(form.FindFormulaExactMass(false));
}

TEST(FormulaFinder, Plausibility) {
  const struct {
    const char* name;
    std::vector<Slot> slots;
    double mass;
    bool plausible;
  } cases[] = {
      {"C H6", {{6, 12, 1, 1}, {1, 1, 6, 6}}, 18, false},
      {"C H4", {{6, 12, 1, 1}, {1, 1, 4, 4}}, 16, true},
      {"C2 H6", {{6, 12, 2, 2}, {1, 1, 6, 6}}, 30, true},
      {"C N H5", {{6, 12, 1, 1}, {7, 14, 1, 1}, {1, 1, 5, 5}}, 31, true},
      {"C H3 Cl", {{6, 12, 1, 1}, {1, 1, 3, 3}, {17, 35, 1, 1}}, 50, true},
      {"C H3 F Br", {{6, 12, 1, 1}, {1, 1, 3, 3}, {9, 19, 1, 1}, {35, 79, 1, 1}}, 113, false},
      {"C I4", {{6, 12, 1, 1}, {53, 127, 4, 4}}, 520, true},
      // Elements outside the rule do not count.
      {"H2 O S", {{1, 1, 2, 2}, {8, 16, 1, 1}, {16, 32, 1, 1}}, 50, true},
      {"H5 O", {{1, 1, 5, 5}, {8, 16, 1, 1}}, 21, false},
      // Deuterium is hydrogen.
      {"C D6", {{6, 12, 1, 1}, {1, 2, 6, 6}}, 24, false},
      // Of two slots of one element the last one counts.
      {"C H6 H0", {{6, 12, 1, 1}, {1, 1, 6, 6}, {1, 2, 0, 0}}, 18, true},
      {"C H0 H6", {{6, 12, 1, 1}, {1, 1, 0, 0}, {1, 2, 6, 6}}, 24, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMolForm form;
    // Each case has a single combination. The first search proves it weighs the target, and
    // initialising again lets the second search judge that same combination by plausibility alone.
    Init(form, c.mass, 0.05, c.slots);
    EXPECT_TRUE(form.FindFormulaNominalMass(false));
    Init(form, c.mass, 0.05, c.slots);
    EXPECT_EQ(form.FindFormulaNominalMass(true), c.plausible);
  }
}

TEST(FormulaFinder, NominalTargetRoundsHalfToEven) {
  const struct {
    double mass;
    bool methane;
  } cases[] = {{15.5, true}, {16.5, true}, {16.49, true}, {15.49, false}, {16.51, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mass);
    TMolForm form;
    Init(form, c.mass, 0.05, kCHO);
    // A find counts only if its H count is 4, so a hit of another formula at another target does
    // not pass.
    EXPECT_EQ(form.FindFormulaNominalMass(false) && form.GetAtCnt(2) == 4, c.methane);
  }
}

TEST(FormulaFinder, NothingToFind) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    double mass, tol;
    std::vector<Slot> slots;
    // Tolerance cases are checked for the exact search only, because the nominal search ignores
    // tolerance.
    bool nominalToo;  // the nominal search knows no tolerance
  } cases[] = {
      {"no elements", 16, 0.05, {}, true},
      {"mass out of reach", 1e12, 0.05, kCHO, true},
      {"negative mass", -16, 0.05, kCHO, true},
      {"mass NaN", nan, 0.05, kCHO, true},
      {"mass infinite", inf, inf, kCHO, true},
      {"tolerance 0", 16.0313, 0, kCHO, false},
      {"negative tolerance", 16.0313, -1, kCHO, false},
      {"tolerance NaN", 16.0313, nan, kCHO, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TMolForm form;
    Init(form, c.mass, c.tol, c.slots);
    // Both a first call and a call after a failure have to fail.
    for (int call = 0; call < 2; ++call) {
      EXPECT_FALSE(form.FindFormulaExactMass(false));
      if (c.nominalToo) {
        EXPECT_FALSE(form.FindFormulaNominalMass(true));
      }
    }
    EXPECT_EQ(form.GetMolFormula(), "1H2 16O ");  // water, untouched
  }
}

TEST(FormulaFinder, LengthOfTheBoundsIsKeptWithinTwentySlots) {
  TFormulaRec low, high;
  MakeBounds({{1, 1, 0, 1}}, low, high);
  // Only high's length changes. low keeps length 1 from MakeBounds.
  for (int32_t length : {21, 1000, -1}) {
    SCOPED_TRACE(length);
    high.FLeng = length;
    TMolForm form;
    EXPECT_TRUE(form.InitFindFormula(1, 0.05, low, high));
    // Slots 2 to 20 are empty (Z 0, mass 0, count 0): only H1 and nothing weigh 1.
    const bool found = form.FindFormulaNominalMass(false);
    // Lengths over 20 are held to 20 slots, and a negative length finds nothing.
    EXPECT_EQ(found, length > 0);
    if (found) {
      EXPECT_EQ(form.NumAtoms(), 20);
    }
  }
}

TEST(FormulaFinder, SmallestCountAboveLargestStaysAtLargest) {
  TMolForm form;
  // The low count 5 lies above the high count 2, so carbon is only tried at 2. C2 H4 is the only
  // combination weighing 28.
  Init(form, 28, 0.05, {{6, 12, 5, 2}, {1, 1, 0, 4}});
  EXPECT_TRUE(form.FindFormulaNominalMass(false));
  EXPECT_EQ(EntriesOf(form), (Entries{{6, 12, 2}, {1, 1, 4}}));
  EXPECT_FALSE(form.FindFormulaNominalMass(false));
}

TEST(FormulaFinder, CountsAbove255WrapInTheFormula) {
  TFormulaRec low, high;
  MakeBounds({{6, 12, 0, 255}}, low, high);
  TMolForm form;
  // 255 carbon-12 atoms weigh 3060, so the top count of 255 is found first.
  form.InitFindFormula(3060, 0.05, low, high);
  EXPECT_TRUE(form.FindFormulaNominalMass(false));
  EXPECT_EQ(form.GetAtCnt(1), 255);
}

// Two full passes, so that the restart after exhaustion is covered; sets with
// thousands of solutions are compared on their first 3000 calls.
void ExpectSameAsOdometer(double mass, double tol, const std::vector<Slot>& slots, bool nominal,
                          bool plausible, int* solutions = nullptr) {
  TMolForm form;
  Init(form, mass, tol, slots);
  Odometer odometer(mass, tol, slots);
  int passes = 0, found = 0;
  // The loop stops after two failures, one per pass, or after 3000 calls. found counts only the
  // first pass.
  for (int call = 0; passes < 2 && call < 3000; ++call) {
    std::vector<int> expected;
    const bool hit = odometer.Find(nominal, plausible, expected);
    const bool got = nominal ? form.FindFormulaNominalMass(plausible) : form.FindFormulaExactMass(plausible);
    // The first difference stops this comparison. The call number shows where the sequences part.
    ASSERT_EQ(got, hit) << "call " << call;
    if (!hit) {
      ++passes;
      continue;
    }
    if (passes == 0) ++found;
    ASSERT_EQ(form.NumAtoms(), static_cast<int>(slots.size()));
    for (size_t i = 0; i < slots.size(); ++i) {
      const int slot = static_cast<int>(i) + 1;
      // Entries store counts as bytes, so only the low byte of the reference count is compared.
      ASSERT_EQ(form.GetAtCnt(slot), expected[i] & 0xFF) << "call " << call << ", slot " << slot;
      ASSERT_EQ(form.GetAtNum(slot), slots[i].z);
      ASSERT_EQ(form.GetAtWgt(slot), slots[i].mass);
    }
  }
  if (solutions != nullptr) *solutions = found;
}

TEST(FormulaFinder, SameSolutionsInTheSameOrderAsThePlainOdometer) {
  std::mt19937 random(20240611);
  // The list includes Z 0 and 104. Z 0 gets mass number 0 in the slots. Other mass numbers are at
  // least 1, kept below 256 by % 256.
  const int elements[] = {1, 6, 7, 8, 9, 16, 17, 35, 53, 15, 0, 104};
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int round = 0; round < 250; ++round) {
    std::vector<Slot> slots;
    const int n = pick(1, 5);
    for (int i = 0; i < n; ++i) {
      const int z = elements[pick(0, 11)];
      const int high = pick(0, 7);
      // One time in four, low is drawn from 0 to 10, so it can exceed high and exercise a slot
      // that holds only its high count.
      const int low = pick(0, 3) == 0 ? pick(0, 10) : pick(0, high);
      slots.push_back({z, z == 0 ? 0 : std::max(1, vyl::IntAtWeight(z)) % 256, low, high});
    }
    double mass = 0.0;
    // The target is the exact mass of one random combination, using the larger of low and high
    // where the range is reversed. One time in four, 0.5 is added to test rounding.
    for (const Slot& s : slots) mass += vyl::ExactAtWeight(s.z) * pick(s.low, std::max(s.low, s.high));
    if (pick(0, 3) == 0) mass += 0.5;
    // A tolerance of 0.0 can never be met under the strict comparison, so those exact runs must
    // fail in step with the reference.
    const double tols[] = {0.05, 0.5, 0.0, 2.0};
    const double tol = tols[pick(0, 3)];
    for (bool nominal : {true, false}) {
      for (bool plausible : {false, true}) {
        SCOPED_TRACE("round " + std::to_string(round) + (nominal ? " nominal" : " exact") +
                     (plausible ? " plausible" : ""));
        ExpectSameAsOdometer(mass, tol, slots, nominal, plausible);
      }
    }
  }
}

// Wider bounds, so that the finder skips whole runs of counts and looks the
// last slots up in its table; the targets sit on the tolerance boundary of
// one combination, just inside or outside it, or on its sum to the last bit.
// The first two sets are made for the table: a long run of hydrogen-rich
// formulas that plausibility turns down, and a table ready as soon as a
// call reaches it.
TEST(FormulaFinder, SameSolutionsAsThePlainOdometerOnTheToleranceBoundary) {
  std::mt19937 random(7031);
  const int elements[] = {6, 1, 7, 8, 16, 15, 17, 9, 35, 53, 0};
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Slot> made[] = {{{1, 1, 0, 200}, {6, 12, 0, 10}, {8, 16, 0, 15}},
                                    {{6, 12, 0, 5}, {7, 14, 0, 3}, {1, 1, 0, 199}, {8, 16, 0, 1}, {16, 32, 2, 2}}};
  for (int round = 0; round < 30; ++round) {
    std::vector<Slot> slots;
    long combinations = 1;
    const int n = pick(2, 7);
    for (int i = 0; i < n; ++i) {
      const int z = elements[pick(0, 10)];
      const int low = pick(0, 2) == 0 ? pick(0, 5) : 0;
      int high = low + pick(0, 40);
      // Keeps the product of range sizes near 20000 at most. Example: 1000 combinations so far and
      // a range of 41 would give 41000, so high becomes low + 19, for exactly 20000.
      if (combinations * (high - low + 1) > 20000) high = low + static_cast<int>(20000 / combinations) - 1;
      combinations *= high - low + 1;
      slots.push_back({z, z == 0 ? 0 : std::max(1, vyl::IntAtWeight(z)) % 256, low, high});
    }
    // The random draws for the slots still happen, but rounds 0 and 1 use the made sets.
    if (round < 2) slots = made[round];
    std::vector<int> counts;
    for (const Slot& s : slots) counts.push_back(pick(s.low, s.high));
    const double sum = Weigh(slots, counts);
    const double off = sum + std::uniform_real_distribution<double>(-0.01, 0.01)(random);
    // The next double above the exact sum, used for the one-bit cases.
    const double ulp = std::nextafter(sum, inf);
    const struct {
      const char* name;
      double mass, tol;
      bool inside;  // the chosen combination fits
    } cases[] = {
        {"on the boundary", off, std::fabs(sum - off), false},
        {"just inside", off, std::nextafter(std::fabs(sum - off), inf), true},
        {"equal sums only", sum, std::numeric_limits<double>::denorm_min(), true},
        {"one bit away", ulp, std::fabs(sum - ulp), false},
        {"two bits wide", ulp, 2 * std::fabs(sum - ulp), true},
        {"wide", off, 0.05, true},
        {"several per lookup", off, 6.0, true},
    };
    for (const auto& c : cases) {
      for (bool plausible : {false, true}) {
        SCOPED_TRACE("round " + std::to_string(round) + ", " + c.name + (plausible ? ", plausible" : ""));
        int solutions = 0;
        ExpectSameAsOdometer(c.mass, c.tol, slots, false, plausible, &solutions);
        // A solution is required only when the chosen combination must fit and plausibility cannot
        // reject it.
        if (c.inside && !plausible) {
          EXPECT_GT(solutions, 0);
        }
      }
    }
    SCOPED_TRACE("round " + std::to_string(round) + ", nominal");
    // The nominal search is also compared for the same slots, with the sum rounded as its target.
    ExpectSameAsOdometer(sum, 0.05, slots, true, false);
  }
}

TEST(FormulaFinder, OrganicBoundsAtMass400) {
  const std::vector<Slot> slots = {
      {6, 12, 0, 30}, {1, 1, 0, 60}, {7, 14, 0, 10}, {8, 16, 0, 15}, {16, 32, 0, 3}};
  int solutions = 0;
  // A plausible exact search with tolerance 0.005 around 400.1 must find at least one formula. The
  // nominal search at 400 must find more than 100 in its first pass.
  ExpectSameAsOdometer(400.1, 0.005, slots, false, true, &solutions);
  EXPECT_GT(solutions, 0);
  ExpectSameAsOdometer(400, 0.05, slots, true, false, &solutions);
  EXPECT_GT(solutions, 100);
}

}  // namespace
