/*
 * Tests fragment counting and fragment codes on connection tables. Small molecules are built by
 * hand with the moltest helpers, and CountAllFragments, which fills every kind in one call, is
 * checked against FragmentCount, which counts one kind per call. Random tables with malformed
 * bonds and the records of an SD file widen that agreement check. FragmentCode packs an atom and
 * its neighbours into an integer, and FragmentStr turns any such integer into text. Both are
 * checked on known atoms, bad indices and arbitrary codes.
 */
#include "molecules.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>

namespace {

using moltest::Add;
using moltest::El;
using vyl::FrgType;
using vyl::TCTab;

using F = FrgType;
using Builder = std::function<void(TCTab&)>;

// Carbonyl carbon 2 bonded to carbon 1, to oxygen 3 by a double bond and to
// atom 4 of element z.
void AcylWith(TCTab& t, int z) {
  // Atoms are numbered 1 to 4 in this order. The fragment-code cases below rely on it: atom 2 is
  // the carbonyl carbon and atom 4 the heteroatom.
  Add(t, {El(6), El(6), El(8), El(z)}, {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}});
}

// Each call appends two carbons and bonds the index Chain returns to at. Three calls on nitrogen 1
// give triethylamine its three N-C and three C-C single bonds.
void Ethyl(TCTab& t, int at) {
  const int c = moltest::Chain(t, 2);
  // A false result fails the test here, so a molecule that was not built as intended cannot pass
  // its counts as a different molecule.
  EXPECT_TRUE(t.MakeConnection(at, c, 1));
}

// A kind left out of a case's map must count 0, so each case pins down every kind up to NNH2, not
// only the kinds it names.
TEST(FragmentCount, AllKindsOnSmallMolecules) {
  struct Case {
    std::string name;
    Builder build;
    std::map<FrgType, int> counts;  // every other kind counts 0
  } cases[] = {
      {"empty table", [](TCTab&) {}, {}},
      {"acetic acid", [](TCTab& t) { AcylWith(t, 8); },
       {{F::NSglBnd, 2}, {F::NCCSgl, 1}, {F::NDblBnd, 1}, {F::NBranch, 1}, {F::COOH, 1}, {F::AnyCO, 1},
        {F::AnyOH, 1}}},
      {"methyl acetate",
       [](TCTab& t) {
         // Methyl carbon 5 on hydroxyl oxygen 4 turns the acid into an ester: COOH and AnyOH drop
         // to 0, while COO and OCH3 become 1.
         AcylWith(t, 8);
         Add(t, {El(6)});
         EXPECT_TRUE(t.MakeConnection(4, 5, 1));
       },
       {{F::NSglBnd, 3}, {F::NCCSgl, 1}, {F::NDblBnd, 1}, {F::NBranch, 1}, {F::COO, 1}, {F::AnyCO, 1},
        {F::OCH3, 1}}},
      {"nitromethane with two double bonds",
       [](TCTab& t) { Add(t, {El(6), El(7), El(8), El(8)}, {{1, 2, 1}, {2, 3, 2}, {2, 4, 2}}); },
       {{F::NSglBnd, 1}, {F::NDblBnd, 2}, {F::NBranch, 1}, {F::NO2, 1}}},
      {"nitromethane with separated charges",
       [](TCTab& t) { Add(t, {El(6), El(7, 1), El(8), El(8, -1)}, {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}}); },
       {{F::NSglBnd, 2}, {F::NDblBnd, 1}, {F::NBranch, 1}, {F::NO2, 1}, {F::AnyOH, 1}}},
      {"the same drawing without the positive charge",
       [](TCTab& t) { Add(t, {El(6), El(7), El(8), El(8, -1)}, {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}}); },
       {{F::NSglBnd, 2}, {F::NDblBnd, 1}, {F::NBranch, 1}, {F::AnyOH, 1}}},
      {"methylamine", [](TCTab& t) { Add(t, {El(6), El(7)}, {{1, 2, 1}}); }, {{F::NSglBnd, 1}, {F::NH2, 1}}},
      {"dimethylamine", [](TCTab& t) { Add(t, {El(6), El(7), El(6)}, {{1, 2, 1}, {2, 3, 1}}); },
       {{F::NSglBnd, 2}, {F::NHR, 1}}},
      {"triethylamine",
       [](TCTab& t) {
         // The nitrogen is atom 1, so each Ethyl call hangs a new chain from it.
         Add(t, {El(7)});
         for (int k = 0; k < 3; ++k) Ethyl(t, 1);
       },
       {{F::NSglBnd, 6}, {F::NCCSgl, 3}, {F::NBranch, 1}, {F::NR2, 1}}},
      {"N,N-dimethylacetamide",
       [](TCTab& t) {
         // The two methyls on amide nitrogen 4 give it three neighbours, as the carbonyl carbon
         // has, which makes NBranch 2.
         AcylWith(t, 7);
         Add(t, {El(6), El(6)});
         EXPECT_TRUE(t.MakeConnection(4, 5, 1));
         EXPECT_TRUE(t.MakeConnection(4, 6, 1));
       },
       {{F::NSglBnd, 4}, {F::NCCSgl, 1}, {F::NDblBnd, 1}, {F::NBranch, 2}, {F::AnyCO, 1}, {F::CONR2, 1}}},
      {"acetamide: the amide NH2 is no amine", [](TCTab& t) { AcylWith(t, 7); },
       {{F::NSglBnd, 2}, {F::NCCSgl, 1}, {F::NDblBnd, 1}, {F::NBranch, 1}, {F::AnyCO, 1}, {F::CONR2, 1}}},
      {"urea",
       [](TCTab& t) { Add(t, {El(7), El(6), El(8), El(7)}, {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}}); },
       {{F::NSglBnd, 2}, {F::NDblBnd, 1}, {F::NBranch, 1}, {F::AnyCO, 1}, {F::NCON, 1}}},
      {"hydrazine", [](TCTab& t) { Add(t, {El(7), El(7)}, {{1, 2, 1}}); }, {{F::NSglBnd, 1}}},
      {"methylhydrazine", [](TCTab& t) { Add(t, {El(6), El(7), El(7)}, {{1, 2, 1}, {2, 3, 1}}); },
       {{F::NSglBnd, 2}, {F::NNH2, 1}}},
      {"carbon dioxide", [](TCTab& t) { Add(t, {El(8), El(6), El(8)}, {{1, 2, 2}, {2, 3, 2}}); },
       {{F::NDblBnd, 2}, {F::AnyCO, 1}}},
      {"acetaldehyde", [](TCTab& t) { Add(t, {El(6), El(6), El(8)}, {{1, 2, 1}, {2, 3, 2}}); },
       {{F::NSglBnd, 1}, {F::NCCSgl, 1}, {F::NDblBnd, 1}, {F::AnyCO, 1}, {F::CHO, 1}}},
      {"acetyl chloride", [](TCTab& t) { AcylWith(t, 17); },
       {{F::NSglBnd, 2}, {F::NCCSgl, 1}, {F::NDblBnd, 1}, {F::NBranch, 1}, {F::XCnt, 1}, {F::AnyCO, 1},
        {F::COX, 1}}},
      {"acetyl iodide", [](TCTab& t) { AcylWith(t, 53); },
       {{F::NSglBnd, 2}, {F::NCCSgl, 1}, {F::NDblBnd, 1}, {F::NBranch, 1}, {F::AnyCO, 1}, {F::COX, 1}}},
      {"acetyl fluoride", [](TCTab& t) { AcylWith(t, 9); },
       {{F::NSglBnd, 2}, {F::NCCSgl, 1}, {F::NDblBnd, 1}, {F::NBranch, 1}, {F::AnyCO, 1}}},
      {"acetonitrile", [](TCTab& t) { Add(t, {El(6), El(6), El(7)}, {{1, 2, 1}, {2, 3, 3}}); },
       {{F::NSglBnd, 1}, {F::NCCSgl, 1}, {F::NTrplBnd, 1}, {F::CN, 1}}},
      {"ethylene and acetylene",
       [](TCTab& t) { Add(t, {El(6), El(6), El(6), El(6)}, {{1, 2, 2}, {3, 4, 3}}); },
       {{F::NDblBnd, 1}, {F::NCCDbl, 1}, {F::NTrplBnd, 1}, {F::NCCTrpl, 1}}},
      {"dimethyl sulfoxide",
       [](TCTab& t) { Add(t, {El(16), El(8), El(6), El(6)}, {{1, 2, 2}, {1, 3, 1}, {1, 4, 1}}); },
       {{F::NSglBnd, 2}, {F::NDblBnd, 1}, {F::NBranch, 1}, {F::AnySO, 1}}},
      {"nitrosomethane", [](TCTab& t) { Add(t, {El(6), El(7), El(8)}, {{1, 2, 1}, {2, 3, 2}}); },
       {{F::NSglBnd, 1}, {F::NDblBnd, 1}, {F::NO, 1}}},
      {"chlorobenzene",
       [](TCTab& t) {
         // Chlorine is atom 7, after benzene's six, and is bonded to ring atom 1. The six ring
         // bonds count as NAroBnd, and C-Cl is the only single bond.
         moltest::Benzene(t);
         Add(t, {El(17)});
         EXPECT_TRUE(t.MakeConnection(7, 1, 1));
       },
       {{F::NSglBnd, 1}, {F::NAroBnd, 6}, {F::NBranch, 1}, {F::XCnt, 1}, {F::AroCl, 1}}},
      {"bromobenzene",
       [](TCTab& t) {
         moltest::Benzene(t);
         Add(t, {El(35)});
         EXPECT_TRUE(t.MakeConnection(7, 1, 1));
       },
       {{F::NSglBnd, 1}, {F::NAroBnd, 6}, {F::NBranch, 1}, {F::XCnt, 1}, {F::AroBr, 1}}},
      {"phenol",
       [](TCTab& t) {
         moltest::Benzene(t);
         Add(t, {El(8)});
         EXPECT_TRUE(t.MakeConnection(7, 1, 1));
       },
       {{F::NSglBnd, 1}, {F::NAroBnd, 6}, {F::NBranch, 1}, {F::AnyOH, 1}, {F::PhOH, 1}}},
      {"a chlorine without bonds is not aromatic", [](TCTab& t) { Add(t, {El(17)}); }, {{F::XCnt, 1}}},
  };
  // Two checks per kind: FragmentCount against the case, and the one-pass array (indexed by the
  // kind's numeric value) against FragmentCount.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCTab t;
    c.build(t);
    vyl::FrgCountType all;
    t.CountAllFragments(all);
    for (int k = 0; k <= static_cast<int>(F::NNH2); ++k) {
      const auto kind = static_cast<FrgType>(k);
      SCOPED_TRACE(testing::Message() << "kind " << k);
      const auto it = c.counts.find(kind);
      EXPECT_EQ(t.FragmentCount(kind), it == c.counts.end() ? 0 : it->second);
      EXPECT_EQ(all[static_cast<size_t>(k)], t.FragmentCount(kind));
    }
  }
}

// Tables rich in the elements of the groups, with what a caller may store:
// one-sided bonds, gaps, unknown bond codes, neighbours past the table or
// naming the atom itself, unknown elements and stale entries above NAtoms.
void FillGroupRich(TCTab& t, std::mt19937& rng) {
  // Carbon, nitrogen and oxygen are listed more than once, so they are drawn more often than the
  // others.
  static constexpr uint8_t kElements[] = {6, 6, 6, 7, 7, 8, 8, 16, 17, 35, 53, 1, 9};
  // Half the tables are wild. They have up to MaxAtoms atoms and up to 10 filled slots, and about
  // one element, neighbour or bond code in eight is drawn from the whole byte range. The other
  // tables keep to 12 atoms, 4 slots, neighbours inside the table and bond codes 1 to 4.
  const bool wild = rng() % 2 == 0;
  const int n = 1 + int(rng() % (wild ? vyl::MaxAtoms : 12));
  for (int i = 1; i <= n; ++i) {
    vyl::CTElem e = moltest::El(wild && rng() % 8 == 0 ? int(rng() % 256) : kElements[rng() % std::size(kElements)],
                                int(rng() % 3) - 1);
    for (int s = 1, filled = int(rng() % (wild ? 11 : 5)); s <= filled; ++s) {
      e.ConnTo[s] = static_cast<uint8_t>(wild && rng() % 8 == 0 ? rng() % 256 : 1 + rng() % n);
      e.TypConn[s] = static_cast<uint8_t>(wild && rng() % 8 == 0 ? rng() % 256 : 1 + rng() % 4);
    }
    // In a quarter of the wild atoms one random slot's neighbour is zeroed, which can leave a gap
    // before later filled slots.
    if (wild && rng() % 4 == 0) e.ConnTo[1 + rng() % vyl::MaxConn] = 0;
    // AddAtom with an empty element only makes room for atom i. SetAtomEntries then overwrites the
    // atom with e, so bonds listed by one atom alone stay that way.
    EXPECT_TRUE(t.AddAtom(vyl::CTElem{}));
    t.SetAtomEntries(i, e);  // stored as given, unlike the bonds AddAtom enters
  }
  // Lowering NAtoms keeps the atoms above it stored, so neighbours can name stale entries. The
  // bound n + 1 lets the count drop as low as 0.
  if (wild && rng() % 3 == 0) t.SetNAtoms(int(rng() % (n + 1)));
}

// The ASSERT stops at the first kind that disagrees. Callers wrap this in ASSERT_NO_FATAL_FAILURE
// so that the stop also ends the whole test.
void ExpectOnePassAgrees(const TCTab& t) {
  vyl::FrgCountType all;
  t.CountAllFragments(all);
  for (int k = 0; k < vyl::NumFrgTypes; ++k)
    ASSERT_EQ(all[static_cast<size_t>(k)], t.FragmentCount(static_cast<FrgType>(k))) << "kind " << k;
}

TEST(FragmentCount, OnePassAgreesWithEachKind) {
  // The fixed seed makes the 4000 tables the same on every run, so a failure can be reproduced
  // from its round number.
  std::mt19937 rng(29);
  for (int round = 0; round < 4000; ++round) {
    SCOPED_TRACE(round);
    TCTab t;
    FillGroupRich(t, rng);
    ASSERT_NO_FATAL_FAILURE(ExpectOnePassAgrees(t));
  }
  vyl::TTextFile in;
  ASSERT_TRUE(in.OpenRead(VYL_TEST_DATA "/records.sdf"));
  // Reading goes on until end of file. The result of each read is ignored, so every table is
  // checked whatever the read returned.
  for (int record = 1; !in.Eof(); ++record) {
    SCOPED_TRACE(record);
    TCTab t;
    vyl::TProps props;
    (void)t.ReadFromMDLSDFile(in, props);  // record 3 has no atoms: the empty table is counted too
    ASSERT_NO_FATAL_FAILURE(ExpectOnePassAgrees(t));
  }
}

// Bond ends are counted from both atoms and the total is halved, so the three single-bond ends
// after the first EnterConn still give 1, and the fourth end makes 2.
TEST(FragmentCount, OneSidedBondCountsHalf) {
  TCTab t;
  Add(t, {El(6), El(6), El(6)}, {{1, 2, 1}});
  EXPECT_EQ(t.FragmentCount(F::NSglBnd), 1);
  t.EnterConn(2, 3, 1);  // only 2 lists 3
  EXPECT_EQ(t.FragmentCount(F::NSglBnd), 1);
  t.EnterConn(3, 2, 1);
  EXPECT_EQ(t.FragmentCount(F::NSglBnd), 2);
}

// FragmentCount answers 0 for these two out-of-range values instead of failing.
TEST(FragmentCount, UnknownKindCountsZero) {
  TCTab t;
  moltest::Benzene(t);
  EXPECT_EQ(t.FragmentCount(static_cast<FrgType>(29)), 0);
  EXPECT_EQ(t.FragmentCount(static_cast<FrgType>(255)), 0);
}

// The expected codes follow this layout: 4 bits for the centre atom, then one 6-bit field per
// neighbour. The tin code, for example, has fields at shifts 4, 10 and 16, and neighbours appear
// in descending order. The outer value is checked alongside each code.
TEST(FragmentCode, CodesAndTextsOfAtoms) {
  struct Case {
    std::string name;
    Builder build;
    int atom;
    int code;
    int outer;
    std::string text;
  } cases[] = {
      {"carboxyl carbon of acetic acid", [](TCTab& t) { AcylWith(t, 8); }, 2, 873827, 0, "C2O1O1C"},
      {"methyl carbon of acetic acid", [](TCTab& t) { AcylWith(t, 8); }, 1, 3 + (13 << 4), 2, "C1C"},
      {"hydroxyl oxygen of acetic acid", [](TCTab& t) { AcylWith(t, 8); }, 4, 213, 2, "O1C"},
      {"benzene carbon", moltest::Benzene, 1, 12483, 2, "C4C4C"},
      {"neopentane centre",
       [](TCTab& t) { Add(t, {El(6), El(6), El(6), El(6), El(6)}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}}); },
       1, 3 + (13 << 4) + (13 << 10) + (13 << 16) + (13 << 22), 0, "C1C1C1C1C"},
      {"tin with neighbours sorted descending",
       [](TCTab& t) { Add(t, {El(50), El(1), El(35), El(9)}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 2}}); },
       1, 13 + (49 << 4) + (26 << 10) + (5 << 16), 0, "Sn1Br2F1H"},
      {"unspecified atom", [](TCTab& t) { Add(t, {El(0)}); }, 1, 15, 0, "RR"},
      {"sodium is not in the table", [](TCTab& t) { Add(t, {El(11)}); }, 1, -1, 0, "ERROR"},
      {"a neighbour of sodium", [](TCTab& t) { Add(t, {El(8), El(11), El(6)}, {{1, 2, 1}, {1, 3, 1}}); }, 1, -1, 0,
       "ERROR"},
      {"five bonds",
       [](TCTab& t) {
         // Five neighbours give -2, where other bad input gives -1, and outer still reports 5.
         Add(t, {El(15)});
         for (int k = 0; k < 5; ++k) Ethyl(t, 1);
       },
       1, -2, 5, "ERROR"},
      {"atom 0", moltest::Benzene, 0, -1, 0, "ERROR"},
      {"atom past the table", moltest::Benzene, 7, -1, 0, "ERROR"},
      {"a neighbour index past the table",
       [](TCTab& t) {
         // Atom 2's neighbour entry is set to 9, past the three atoms, so the code for atom 2
         // becomes -1.
         moltest::Chain(t, 3);
         t.SetConnTo(2, 3, 9);
       },
       2, -1, 0, "ERROR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCTab t;
    c.build(t);
    // Outer starts at 99, so each case proves that FragmentCode writes it on every path, the error
    // paths included.
    int outer = 99;
    const int code = t.FragmentCode(c.atom, outer);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(outer, c.outer);
    EXPECT_EQ(vyl::FragmentStr(code), c.text);
  }
}

// FragmentStr accepts any integer, including codes FragmentCode never returns: 0 gives the empty
// text, and negative codes give "ERROR".
TEST(FragmentStr, TextOfAnyCode) {
  struct Case {
    int code;
    std::string text;
  } cases[] = {
      {0, ""},
      {-1, "ERROR"},
      {-2, "ERROR"},
      {3, "C"},
      {14, "I"},
      {(7 << 4) | 8, "P3H"},    // a triple bond to hydrogen: any code prints
      {(63 << 4) | 15, "RR3RR"},
      {(1 << 28) | 3, "C4444"},  // fields are printed while any bit is left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(vyl::FragmentStr(c.code), c.text);
  }
}

}  // namespace
