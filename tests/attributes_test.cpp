/*
 * Checks CalcAttributes on built molecules: its return value is compared with the ring count, and
 * each atom's Attrib with a per-molecule default or a listed exception, with AtFlag expected to be
 * 0. Further tests cover an empty table, stale data beyond the atom count, and ClearAttributes
 * zeroing every atom.
 */
#include "ctab_helpers.h"
#include "molecules.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

using moltest::El;
using vyl::TCTab;

using Builder = std::function<void(TCTab&)>;

TEST(CalcAttributes, BitsOfTypicalMolecules) {
  struct Case {
    std::string name;
    Builder build;
    int rings;
    int usual;                  // Attrib of every atom not listed below
    std::map<int, int> atoms;  // atom -> Attrib
  } cases[] = {
      {"benzene", moltest::Benzene, 1, 0x28, {}},
      {"naphthalene", moltest::Naphthalene, 2, 0x28, {{5, 0xB8}, {6, 0xB8}}},
      {"toluene", moltest::Toluene, 1, 0x28, {{1, 0x38}, {7, 0x41}}},
      {"cyclopentane", [](TCTab& t) { moltest::Ring(t, 5); }, 1, 0x24, {}},
      {"cyclopropane", [](TCTab& t) { moltest::Ring(t, 3); }, 1, 0x22, {}},
      {"cyclooctane", [](TCTab& t) { moltest::Ring(t, 8); }, 1, 0x22, {}},
      {"bicyclo[2.2.2]octane: bridge atoms lie in two of the three rings",
       moltest::Bicyclooctane, 3, 0xA8, {{1, 0xB8}, {2, 0xB8}}},
      {"cubane: every atom in three of the six rings", moltest::Cubane, 6, 0xB2, {}},
      {"fullerene: every atom in one pentagon of the set", moltest::Fullerene60, 12, 0x34, {}},
      {"isobutane", [](TCTab& t) { moltest::Add(t, {El(6), El(6), El(6), El(6)}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}}); },
       0, 0x41, {{1, 0x11}}},
      {"propane", [](TCTab& t) { moltest::Chain(t, 3); }, 0, 0x41, {{2, 0x01}}},
      {"lone atom", [](TCTab& t) { moltest::Add(t, {El(11)}); }, 0, 0x01, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCTab t;
    c.build(t);
    // Every Attrib is set to 0xFF first, so any bit CalcAttributes leaves unset shows up as a
    // mismatch.
    for (int i = 1; i <= t.NAtoms(); ++i) t.SetAttrib(i, 0xFF);
    EXPECT_EQ(t.CalcAttributes(), c.rings);
    for (int i = 1; i <= t.NAtoms(); ++i) {
      SCOPED_TRACE(i);
      const auto it = c.atoms.find(i);
      EXPECT_EQ(t.GetAttrib(i), it == c.atoms.end() ? c.usual : it->second);
      EXPECT_EQ(t.GetAtFlag(i), 0);
    }
  }
}

TEST(CalcAttributes, EmptyTableHasNoRings) {
  TCTab t;
  EXPECT_EQ(t.CalcAttributes(), 0);
  // Entries above NAtoms, here all of them, must also come out cleared.
  EXPECT_TRUE(ctabtest::EntriesAboveCountCleared(t));
}

TEST(CalcAttributes, ClearsStaleBitsAboveTheAtomCount) {
  TCTab t;
  moltest::Benzene(t);
  t.SetAttrib(6, 0x55);
  t.SetNAtoms(5);  // entry 6 keeps its data, including Attrib
  // Benzene cut to five atoms is an open chain, so no ring is counted.
  EXPECT_EQ(t.CalcAttributes(), 0);
  t.SetNAtoms(6);
  // Raising the count exposes entry 6, whose 0x55 must have been cleared by CalcAttributes even
  // though it lay past the count.
  EXPECT_EQ(t.GetAttrib(6), 0);
}

TEST(ClearAttributes, ZeroesTheAtomsOfTheMolecule) {
  TCTab t;
  moltest::Naphthalene(t);
  t.CalcAttributes();
  t.ClearAttributes();
  for (int i = 1; i <= t.NAtoms(); ++i) EXPECT_EQ(t.GetAttrib(i), 0);
}

}  // namespace
