/*
 * Tests 2-D layout. Compute2DCoords fills a TCoords2D for a table read from SMILES. Measure
 * reduces the result to the shortest and longest bond, the closest unbonded pair and the number of
 * crossing bonds. The tests hold these to tight limits for planar molecules and to looser ones for
 * the bridged systems that Bridged sorts out. Further tests check exact ring and zig-zag geometry,
 * side-by-side parts, the whole-number units Set2DCoords writes into the table, and how
 * UsePictureCoords chooses among own, flattened and computed coordinates.
 */
#include "ctab_helpers.h"
#include "smiles_helpers.h"

#include <Vyl_coords2d.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using vyl::TCTab;
using vyl::TCoords2D;

// Every tolerance below is a fraction or multiple of this bond length.
constexpr double L = vyl::Coords2DBondLength;

struct Geometry {
  double min_bond = 1e9, max_bond = 0, min_nonbonded = 1e9;
  int crossings = 0;
};

// True only when segments ab and cd cross at a point inside both: each segment's endpoints must
// lie strictly on opposite sides of the other. Orientations within 1e-6 of zero count as
// collinear, so touching or overlapping segments do not count. Example: a=(0,0), b=(2,0),
// c=(1,-1), d=(1,1) give products -1·1 and 1·-1, both negative, so they cross.
bool Cross(const vyl::TPoint2D& a, const vyl::TPoint2D& b, const vyl::TPoint2D& c, const vyl::TPoint2D& d) {
  const auto orient = [](const vyl::TPoint2D& p, const vyl::TPoint2D& q, const vyl::TPoint2D& r) {
    const double v = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    return v > 1e-6 ? 1 : v < -1e-6 ? -1 : 0;
  };
  return orient(a, b, c) * orient(a, b, d) < 0 && orient(c, d, a) * orient(c, d, b) < 0;
}

// Atoms are numbered from 1, and each unordered pair is measured once. A pair counts as bonded
// when CheckConnect returns a nonzero type; otherwise it feeds the closest unbonded distance.
Geometry Measure(const TCTab& t, const TCoords2D& c) {
  Geometry g;
  std::vector<std::pair<int, int>> bonds;
  const int n = t.NAtoms();
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j) {
      const double d = std::hypot(c[i].x - c[j].x, c[i].y - c[j].y);
      if (t.CheckConnect(i, j) != 0) {
        bonds.emplace_back(i, j);
        g.min_bond = std::min(g.min_bond, d);
        g.max_bond = std::max(g.max_bond, d);
      } else {
        g.min_nonbonded = std::min(g.min_nonbonded, d);
      }
    }
  for (size_t x = 0; x < bonds.size(); ++x)
    for (size_t y = x + 1; y < bonds.size(); ++y) {
      const auto [a, b] = bonds[x];
      const auto [p, q] = bonds[y];
      // Bonds that share an atom meet there by construction, so only disjoint pairs are tested for
      // crossing.
      if (a == p || a == q || b == p || b == q) continue;
      g.crossings += Cross(c[a], c[b], c[p], c[q]);
    }
  return g;
}

// Bridged and caged ring systems (checked apart): two of the smallest
// rings share more than one bond, or there are more of them than
// independent rings.
bool Bridged(const std::string& smiles) {
  TCTab t;
  // An unreadable SMILES counts as not bridged, so it lands in the planar list, where the ASSERT
  // on reading reports it.
  if (!smilestest::Read(smiles, t)) return false;
  vyl::RingListType rings;
  const int n = t.FindSSSR(rings);
  // More smallest rings than independent rings marks a cage.
  if (n > t.RingsInMolecule()) return true;
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b) {
      int shared = 0;
      for (int i = 1; i <= rings.RList[a].RingSize; ++i)
        for (int j = 1; j <= rings.RList[b].RingSize; ++j) shared += rings.RList[a].AtList[i] == rings.RList[b].AtList[j];
      // Two rings fused along one bond share its two atoms, so a third shared atom means a second
      // shared bond. Norbornane's two five-membered rings share three atoms and count as bridged;
      // naphthalene's share two and do not.
      if (shared > 2) return true;
    }
  return false;
}

// Planar molecules: uniform bonds, nothing closer than a bond's worth
// apart, no crossing bonds.
TEST(Compute2DCoords, PlanarMoleculesDrawnClean) {
  std::vector<std::string> molecules = {
      "CCCCCCCCCCCCCCCCCCCC",                        // a long chain
      "CC(C)(C)C(C)(C)C(C)(C)C",                     // crowded branches
      "c1ccc2c(c1)ccc1ccccc12",                      // phenanthrene
      "c1cc2ccc3ccc4ccc5ccc6ccc1c1c2c3c4c5c61",      // coronene
      "C1CCCCCCCCCCC1",                              // a macrocycle
      "C1CCC2(CC1)CCCC2",                            // spiro
      "CC(C)(C)c1cc(cc(c1O)C(C)(C)C)C",              // crowded ring
      "O=C(O)CCCCCCCC=CCCCCCCCC",                    // oleic acid
      "C#CC#CC#CC",                                  // linear atoms
      "c1ccc(cc1)C(c1ccccc1)(c1ccccc1)c1ccccc1",     // tetraphenylmethane
  };
  // Bridged molecules from the helper's list are left out here, because the looser test further
  // down covers them.
  for (const auto& s : smilestest::RealMolecules())
    if (!Bridged(s)) molecules.push_back(s);
  for (const auto& s : molecules) {
    SCOPED_TRACE(s);
    TCTab t;
    ASSERT_TRUE(smilestest::Read(s, t));
    TCoords2D c;
    vyl::Compute2DCoords(t, c);
    const Geometry g = Measure(t, c);
    EXPECT_GT(g.min_bond, 0.95 * L);
    EXPECT_LT(g.max_bond, 1.05 * L);
    EXPECT_GT(g.min_nonbonded, 0.5 * L);
    EXPECT_EQ(g.crossings, 0);
  }
}

// Bridged and caged systems: no two atoms closer than half a bond, and no
// crossing bonds where the layout manages it (morphine keeps one).
TEST(Compute2DCoords, BridgedSystemsKeepAtomsApart) {
  struct Case {
    const char* smiles;
    int crossings;
  } cases[] = {
      {"C1CC2CCC1C2", 0},                                  // norbornane
      {"C1C2CC3CC1CC(C2)C3", 0},                           // adamantane
      {"C12C3C4C1C5C2C3C45", 0},                           // cubane
      {"CN1C2CCC1C(C(=O)OC)C(OC(=O)c1ccccc1)C2", 0},       // cocaine
      {"CC1(C)C2CCC1(C)C(=O)C2", 0},                       // camphor
      {"C1CC23CCC4(CC2)CCC3(C1)C4", 0},
      {"CN1CCC23c4c5ccc(O)c4OC2C(O)C=CC3C1C5", 1},         // morphine
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.smiles);
    TCTab t;
    ASSERT_TRUE(smilestest::Read(c.smiles, t));
    TCoords2D xy;
    vyl::Compute2DCoords(t, xy);
    const Geometry g = Measure(t, xy);
    EXPECT_GT(g.min_nonbonded, 0.5 * L);
    // Bridged layouts may stretch or shrink bonds; only a bond shorter than half of L fails.
    EXPECT_GT(g.min_bond, 0.5 * L);
    // An upper bound, so a layout that also removes morphine's crossing still passes.
    EXPECT_LE(g.crossings, c.crossings);
  }
}

TEST(Compute2DCoords, RegularRingsZigZagChainsAndPartsSideBySide) {
  TCTab t;
  // Atoms 1-6 are the ring, 7-12 the chain, 13 the sodium and 14 the oxygen.
  ASSERT_TRUE(smilestest::Read("c1ccccc1CCCCCC.[Na+].O", t));
  TCoords2D c;
  vyl::Compute2DCoords(t, c);
  const auto dist = [&](int a, int b) { return std::hypot(c[a].x - c[b].x, c[a].y - c[b].y); };
  // Benzene: every atom a bond from its neighbours, two from the opposite one.
  for (int i = 1; i <= 6; ++i) {
    EXPECT_NEAR(dist(i, i % 6 + 1), L, 1e-6);
    // (i + 2) % 6 + 1 is the atom three steps round, e.g. 4 for atom 1. In a regular hexagon of
    // side L it lies 2L away.
    EXPECT_NEAR(dist(i, (i + 2) % 6 + 1), 2 * L, 1e-6);
  }
  // The chain: 120 degrees at every atom, turning left and right in turn.
  for (int i = 7; i <= 11; ++i) EXPECT_NEAR(dist(i - 1, i + 1), std::sqrt(3.0) * L, 1e-6);
  // With alternating turns, atoms 7 to 10 sit at (0,0), (√3/2, 1/2), (√3, 0) and (3√3/2, 1/2) in
  // units of L, so 7 and 10 are √(27/4 + 1/4) = √7·L apart. Two turns the same way would give 2L.
  EXPECT_NEAR(dist(7, 10), std::sqrt(7.0) * L, 1e-6);  // zig-zag, not a curl
  // Parts from left to right, without overlap.
  double ring_max_x = -1e9;
  for (int i = 1; i <= 12; ++i) ring_max_x = std::max(ring_max_x, c[i].x);
  // Each later part starts more than half a bond to the right of everything before it, the ring
  // and chain included.
  EXPECT_GT(c[13].x, ring_max_x + 0.5 * L);
  EXPECT_GT(c[14].x, c[13].x + 0.5 * L);
}

TEST(Set2DCoords, DrawingUnitsAsTheMolfileReadersStoreThem) {
  TCTab t;
  ASSERT_TRUE(smilestest::Read("CC(=O)Oc1ccccc1C(=O)O", t));
  t.SetStrucName("aspirin");
  ctabtest::ChangeCounter changes(t);
  // The counter is attached first, so it sees the single change expected from Set2DCoords; the
  // name set beforehand must survive the rewrite.
  vyl::Set2DCoords(t);
  EXPECT_EQ(changes.count, 1);
  EXPECT_EQ(t.StrucName(), "aspirin");
  double min_x = 1e9, min_y = 1e9, max_c = 0;
  for (int i = 1; i <= t.NAtoms(); ++i) {
    // Coordinates must be whole numbers with z zero, shifted so the smallest x and y are exactly
    // 0, and no value may exceed 32767, the largest signed 16-bit number.
    for (int d = 1; d <= 3; ++d) EXPECT_EQ(t.GetCoords(i, d), std::round(t.GetCoords(i, d)));
    EXPECT_EQ(t.GetCoords(i, 3), 0.0f);
    min_x = std::min<double>(min_x, t.GetCoords(i, 1));
    min_y = std::min<double>(min_y, t.GetCoords(i, 2));
    max_c = std::max<double>({max_c, t.GetCoords(i, 1), t.GetCoords(i, 2)});
  }
  EXPECT_EQ(min_x, 0.0);
  EXPECT_EQ(min_y, 0.0);
  EXPECT_LE(max_c, 32767.0);
  // The same shape as the file units: bonds of one length.
  double a, b, cx, cy, mx, my;
  // The value CalcMolExtents returns is used as the mean bond length; the 2% tolerance leaves room
  // for rounding to whole units.
  const double mean = t.CalcMolExtents(a, b, cx, cy, mx, my);
  for (int i = 1; i <= t.NAtoms(); ++i)
    for (int s = 1; s <= t.GetNBonds(i); ++s) {
      const int n = t.GetConnTo(i, s);
      EXPECT_NEAR(std::hypot(t.GetCoords(i, 1) - t.GetCoords(n, 1), t.GetCoords(i, 2) - t.GetCoords(n, 2)), mean,
                  0.02 * mean);
    }
}


TEST(UsePictureCoords, OwnFlatCoordinatesStayTheRestAreComputedOrFlattened) {
  // Propane drawn flat, and with depth (atom 3 lifted out of the plane).
  const auto propane = [](float z3) {
    auto t = std::make_unique<TCTab>();
    ctabtest::Build(*t, {ctabtest::Atom(6, 0, 0, 5), ctabtest::Atom(6, 100, 60, 5), ctabtest::Atom(6, 200, 0, z3)},
                    {{1, 2, 1}, {2, 3, 1}});
    return t;
  };
  struct Case {
    const char* name;
    std::unique_ptr<TCTab> table;
    bool keep_own;
    vyl::TPictureCoords expected;
  } cases[] = {
      {"flat", propane(5), false, vyl::pcOwn},
      {"flat, kept", propane(5), true, vyl::pcOwn},
      {"3-D", propane(80), false, vyl::pcComputed},
      {"3-D, kept", propane(80), true, vyl::pcFlattened},
      {"none", std::make_unique<TCTab>(), true, vyl::pcComputed},
      {"one atom", std::make_unique<TCTab>(), false, vyl::pcOwn},
  };
  // The array only makes empty tables for the last two cases, so they are filled here by index:
  // case 4 from SMILES, case 5 with a single atom.
  ASSERT_TRUE(smilestest::Read("CCO", *cases[4].table));
  ctabtest::Build(*cases[5].table, {ctabtest::Atom(8, 7, 7, 7)});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCTab before;
    before.CopyFrom(*c.table);
    ctabtest::ChangeCounter changes(*c.table);
    // A flat drawing is used as it is whatever keep_own says. With depth, keep_own chooses
    // flattening over recomputing. The SMILES table is recomputed even when asked to keep, and a
    // single atom is kept.
    EXPECT_EQ(vyl::UsePictureCoords(*c.table, c.keep_own), c.expected);
    // Only a result other than pcOwn rewrites coordinates, and it notifies exactly once.
    EXPECT_EQ(changes.count, c.expected == vyl::pcOwn ? 0 : 1);
    const int n = c.table->NAtoms();
    for (int i = 1; i <= n; ++i) {
      SCOPED_TRACE(i);
      // Own and flattened results keep x and y exactly; only pcOwn keeps z, and the others set it
      // to 0.
      if (c.expected != vyl::pcComputed) {
        for (int d = 1; d <= 2; ++d) EXPECT_EQ(c.table->GetCoords(i, d), before.GetCoords(i, d));
      }
      EXPECT_EQ(c.table->GetCoords(i, 3), c.expected == vyl::pcOwn ? before.GetCoords(i, 3) : 0.0f);
    }
    if (c.expected == vyl::pcComputed) {
      double a, b, cx, cy, mx, my;
      // Computed coordinates are expected at drawing scale, with a mean bond above 10 units.
      EXPECT_GT(c.table->CalcMolExtents(a, b, cx, cy, mx, my), 10.0) << "bonds of a drawing's length";
    }
  }
}

}  // namespace
