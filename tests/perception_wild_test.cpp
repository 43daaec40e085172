// Ring perception, attributes, hydrogens, formula and fragments on tables
// whose bond lists and fields hold anything a caller can store: neighbour
// indices past the table or naming the atom itself, gaps, one-sided bonds,
// unknown bond codes and elements. Run under the sanitizers, this shows that
// no index leads outside a table.
#include <Vyl_cstruct.h>

#include <gtest/gtest.h>

#include <random>

namespace {

using vyl::TCTab;

void FillWild(TCTab& t, std::mt19937& rng) {
  const int n = 1 + int(rng() % vyl::MaxAtoms);
  for (int i = 1; i <= n; ++i) {
    vyl::CTElem e{};
    e.AtNum = static_cast<uint8_t>(rng() % 4 == 0 ? rng() % 256 : 1 + rng() % 17);
    e.AtWeight = static_cast<uint8_t>(rng());
    e.AtFlag = static_cast<uint8_t>(rng());
    e.Charge = static_cast<int8_t>(rng() % 7) - 3;
    for (int s = 1, filled = int(rng() % 11); s <= filled; ++s) {
      e.ConnTo[s] = static_cast<uint8_t>(rng() % 8 == 0 ? rng() % 256 : 1 + rng() % n);
      e.TypConn[s] = static_cast<uint8_t>(rng() % 8 == 0 ? rng() % 256 : 1 + rng() % 4);
    }
    if (rng() % 4 == 0) e.ConnTo[1 + rng() % vyl::MaxConn] = 0;  // a gap
    EXPECT_TRUE(t.AddAtom(vyl::CTElem{}));
    t.SetAtomEntries(i, e);
  }
  if (rng() % 3 == 0) t.SetNAtoms(int(rng() % (n + 1)));  // stale entries above the count
}

TEST(PerceptionOnWildTables, StaysInsideTheTables) {
  std::mt19937 rng(6);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    TCTab t;
    FillWild(t, rng);
    const int n = t.NAtoms();

    vyl::RingListType rings;
    t.FindSSSR(rings);
    ASSERT_LE(rings.NrOfRings, vyl::MaxRings);
    for (int r = 1; r <= rings.NrOfRings; ++r)
      for (int i = 1; i <= rings.RList[r].RingSize; ++i) {
        EXPECT_GE(rings.RList[r].AtList[i], 1);
        EXPECT_LE(rings.RList[r].AtList[i], n);
      }
    for (int a = 0; a <= n + 1; ++a) t.FindShortestRings(static_cast<uint16_t>(a), rings);
    for (int a = 1; a <= n; ++a) EXPECT_EQ(t.GetAtFlag(a), 0);
    t.RingsInMolecule();
    t.CalcAttributes();

    for (int a = 0; a <= n + 1; ++a) t.NrHAtoms(a);
    vyl::TFormulaRec f;
    if (t.CalcMolecularFormula(f)) {
      EXPECT_LE(f.FLeng, vyl::MaxFormulaEntries);
    }
    t.CalcChemMolWeight();

    for (int k = 0; k <= 30; ++k) t.FragmentCount(static_cast<vyl::FrgType>(k));
    for (int a = 0; a <= n + 1; ++a) {
      int outer = 0;
      vyl::FragmentStr(t.FragmentCode(a, outer));
    }

    TCTab stripped;
    stripped.CopyFrom(t);
    const int left = stripped.StripfromChains();
    EXPECT_EQ(left, stripped.NAtoms());
    EXPECT_EQ(stripped.FindNextEndAtom(1), 0);
  }
}

}  // namespace
