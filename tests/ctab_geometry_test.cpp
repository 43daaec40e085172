/*
 * Exercises TCTab's geometric queries on small tables made with the helpers' Build: extents with
 * mean bond length, centre, box search, closest atom and PCA rotation. Each test builds a fresh
 * table, calls the query and compares the result with numbers worked out by hand. ExtentsOf
 * gathers the six out-parameters and the return value of CalcMolExtents into one Extents, so
 * table-driven cases can compare them field by field.
 */
#include "ctab_helpers.h"

#include <Vyl_univconst.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using ctabtest::Atom;
using ctabtest::Build;
using vyl::TCTab;

// Fields follow the out-parameter order of CalcMolExtents (minimum, maximum, centre); mean holds
// its return value.
struct Extents {
  double minx, miny, maxx, maxy, cx, cy, mean;
};

Extents ExtentsOf(const TCTab& t) {
  Extents e{};
  e.mean = t.CalcMolExtents(e.minx, e.miny, e.maxx, e.maxy, e.cx, e.cy);
  return e;
}

TEST(CTabGeometry, MolExtentsCases) {
  struct Case {
    const char* what;
    std::initializer_list<vyl::CTElem> atoms;
    std::initializer_list<ctabtest::Bond> bonds;
    Extents expected;
  };
  // Tables with fewer than two atoms return the start box (1,1)-(10000,7000), centre (5000,3500)
  // and mean 0, so the single atom at (20,30) leaves no trace. Otherwise minima start at
  // 10000,7000 and maxima at 1,1, which is why atoms at x 20000 and 30000 still give minx 10000.
  // The centre is the plain average of the atom coordinates, (25000,8500) there. In the last case,
  // bonds of length 5 and 10 in x and y only (atom 2's z of 100 is ignored) give mean 7.5 and
  // centre (6/3, 18/3) = (2,6).
  const Case cases[] = {
      {"empty", {}, {}, {1, 1, 10000, 7000, 5000, 3500, 0}},
      {"one atom", {Atom(6, 20, 30)}, {}, {1, 1, 10000, 7000, 5000, 3500, 0}},
      {"bonded pair", {Atom(6, 0, 0), Atom(6, 10, 0)}, {{1, 2, 1}}, {0, 0, 10, 0, 5, 0, 10}},
      {"beyond the start values",
       {Atom(6, 20000, 8000), Atom(6, 30000, 9000)},
       {},
       {10000, 7000, 30000, 9000, 25000, 8500, 0}},
      {"mean over two bonds",
       {Atom(6, 0, 0), Atom(6, 3, 4, 100), Atom(6, 3, 14)},
       {{1, 2, 1}, {2, 3, 1}},
       {0, 0, 3, 14, 2, 6, 7.5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TCTab t;
    Build(t, c.atoms, c.bonds);
    const Extents e = ExtentsOf(t);
    EXPECT_DOUBLE_EQ(e.minx, c.expected.minx);
    EXPECT_DOUBLE_EQ(e.miny, c.expected.miny);
    EXPECT_DOUBLE_EQ(e.maxx, c.expected.maxx);
    EXPECT_DOUBLE_EQ(e.maxy, c.expected.maxy);
    EXPECT_DOUBLE_EQ(e.cx, c.expected.cx);
    EXPECT_DOUBLE_EQ(e.cy, c.expected.cy);
    EXPECT_DOUBLE_EQ(e.mean, c.expected.mean);
  }
}

// Atom 1 names atom 40 after an empty slot, and atom 2 names 250 and 64; none of these atoms
// exists, so only the 1–2 bond of length 10 enters the mean.
TEST(CTabGeometry, MolExtentsSkipsGapsAndNeighboursThatAreNoAtoms) {
  TCTab t;
  Build(t, {Atom(6, 0, 0), Atom(6, 10, 0)}, {{1, 2, 1}});
  t.SetConnTo(1, 3, 40);  // a gap in slot 2 and an atom above NAtoms
  t.SetConnTo(2, 2, 250);
  t.SetConnTo(2, 3, 64);
  EXPECT_DOUBLE_EQ(ExtentsOf(t).mean, 10);
}

TEST(CTabGeometry, CenterBoxAndClosestAtom) {
  TCTab t;
  double sx = -1, sy = -1, sz = -1;
  t.CalcMolCenter(sx, sy, sz);
  EXPECT_EQ(sx, 0);
  EXPECT_EQ(sy, 0);
  EXPECT_EQ(sz, 0);
  EXPECT_EQ(t.FindAtomInBox(0, 0, 0, 1e9, 1e9, 1e9), -1);
  int closest = -1;
  double dist = 0;
  t.FindClosestAtom(0, 0, 0, closest, dist);
  EXPECT_EQ(closest, 0);
  EXPECT_EQ(dist, vyl::uc_MaxDouble);

  Build(t, {Atom(6, 0, 0, 1), Atom(6, 4, 0, 3), Atom(6, -4, 0, 2)});
  t.CalcMolCenter(sx, sy, sz);
  EXPECT_DOUBLE_EQ(sx, 0);
  EXPECT_DOUBLE_EQ(sz, 2);

  // The last three arguments are half-widths around the point, so a box of zero width still finds
  // atom 2 sitting exactly at (4,0,3).
  EXPECT_EQ(t.FindAtomInBox(4, 0, 3, 0, 0, 0), 2);   // ranges 0: exactly at the point
  // With x in [-4,4] and z in [1,3], all three atoms lie inside the box.
  EXPECT_EQ(t.FindAtomInBox(0, 0, 2, 4, 0, 1), 3);   // bounds inclusive, last atom wins
  EXPECT_EQ(t.FindAtomInBox(0, 0, 1.5, 4, 0, 0.4), -1);
  EXPECT_EQ(t.FindAtomInBox(0, 5, 2, 10, 1, 10), -1);

  // Atom 1 lies 1.5 away, while atoms 2 and 3 both lie sqrt(16.25) away.
  t.FindClosestAtom(0, 0, 2.5, closest, dist);  // atoms 2 and 3 at the same distance
  EXPECT_EQ(closest, 1);
  EXPECT_DOUBLE_EQ(dist, 1.5);
  // Distances are 99 to atom 1, about 97.08 to atom 2 and sqrt(16+98²) to atom 3.
  t.FindClosestAtom(0, 0, 100, closest, dist);  // z takes part
  EXPECT_EQ(closest, 2);
  EXPECT_DOUBLE_EQ(dist, std::sqrt(16.0 + 97.0 * 97.0));
  t.FindClosestAtom(-4, 0, 3, closest, dist);
  EXPECT_EQ(closest, 3);
  EXPECT_DOUBLE_EQ(dist, 1);
}

TEST(CTabGeometry, RotateWithPCALaysTheLongestSpreadAlongX) {
  TCTab t;  // a diagonal chain with a small bend, z ignored
  Build(t, {Atom(6, 100, 100, 7), Atom(6, 200, 200, 7), Atom(6, 300, 300, 7),
            Atom(6, 400, 400, 7), Atom(6, 510, 490, 7)},
        {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}});
  const double before = ExtentsOf(t).mean;
  t.RotateWithPCA();
  double spread_x = 0, spread_y = 0;
  for (int i = 1; i <= t.NAtoms(); ++i) {
    SCOPED_TRACE(i);
    // Every coordinate must come out as a whole number, and z must be set to 0.
    for (int d = 1; d <= 3; ++d) EXPECT_EQ(t.GetCoords(i, d), std::nearbyint(t.GetCoords(i, d)));
    EXPECT_EQ(t.GetCoords(i, 3), 0.0f);
    spread_x = std::max(spread_x, double(std::fabs(t.GetCoords(i, 1))));
    spread_y = std::max(spread_y, double(std::fabs(t.GetCoords(i, 2))));
  }
  EXPECT_GT(spread_x, 250);
  EXPECT_LT(spread_y, 15);
  EXPECT_NEAR(ExtentsOf(t).mean, before, 1.0);  // a rotation keeps bond lengths
}

TEST(CTabGeometry, RotateWithPCALeavesCoordinatesWhenTheAnalysisFails) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::initializer_list<vyl::CTElem> atoms;
  };
  const Case cases[] = {
      {"empty", {}},
      {"one atom", {Atom(6, 1.25f, 2.5f, 3)}},
      {"a coordinate that is not a number", {Atom(6, 1.25f, 2), Atom(6, nan, 4.5f, 9)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TCTab t;
    Build(t, c.atoms);
    TCTab before;
    before.CopyFrom(t);
    t.RotateWithPCA();
    // Coordinates compare bit for bit, except the NaN, which differs from itself.
    EXPECT_EQ(t.CompareWith(before) & ~512, 0);
    if (t.NAtoms() == 2) {
      EXPECT_TRUE(std::isnan(t.GetCoords(2, 1)));
    }
  }
}

}  // namespace
