/*
 * Tests the SMILES reader in three ways. A table of inputs is checked for formula, total charge,
 * SSSR ring count, atom count and absent coordinates. Aromatic inputs must come back with no
 * type-4 bonds and the expected number of double bonds, and must keep their formula when written
 * and read again. Each malformed input must fail with its column and message and leave the table
 * empty. TotalCharge and DoubleBonds walk the table's 1-based atom indices and the bond slots of
 * each atom.
 */
#include "smiles_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using smilestest::FormulaText;
using vyl::TCTab;

// Sums GetCharge over atoms 1 to NAtoms, so a neutral zwitterion such as nitrobenzene's [O-][N+]
// gives 0 and N-methylpyridinium gives 1.
int TotalCharge(const TCTab& t) {
  int sum = 0;
  for (int i = 1; i <= t.NAtoms(); ++i) sum += t.GetCharge(i);
  return sum;
}

int DoubleBonds(const TCTab& t) {
  int n = 0;
  // Each bond is listed under both of its atoms, so only the entry whose partner has the higher
  // index is counted; benzene holds six type-2 entries but gives 3.
  for (int i = 1; i <= t.NAtoms(); ++i)
    for (int s = 1; s <= t.GetNBonds(i); ++s) n += t.GetTypConn(i, s) == 2 && t.GetConnTo(i, s) > i;
  return n;
}

TEST(ReadSmiles, FormulaChargeAndRings) {
  struct Case {
    const char* smiles;
    const char* formula;
    // atoms is the expected NAtoms, so it counts hydrogens only where the table stores them as
    // atoms, as in the cyanide and fluoride cases with 3 and 5.
    int charge, rings, atoms;
  } cases[] = {
      {"C", "C H4", 0, 0, 1},
      {"OCC", "C2 H6 O", 0, 0, 3},
      {"c1ccccc1", "C6 H6", 0, 1, 6},
      {"c1cc[nH]c1", "C4 H5 N", 0, 1, 5},                    // pyrrole
      {"c1ccc2[nH]ccc2c1", "C8 H7 N", 0, 2, 9},              // indole
      {"C[n+]1ccccc1", "C6 H8 N", 1, 1, 7},                  // N-methylpyridinium
      {"c1cc[nH+]cc1", "C5 H6 N", 1, 1, 7},                  // pyridinium
      {"Nc1ncnc2[nH]cnc12", "C5 H5 N5", 0, 2, 10},           // adenine
      {"o1cccc1", "C4 H4 O", 0, 1, 5},
      {"c1ccc2c(c1)sc1ccccc12", "C12 H8 S", 0, 3, 13},       // dibenzothiophene
      {"[cH-]1cccc1", "C5 H5", -1, 1, 5},                    // cyclopentadienide
      {"c1cc2cccc3c2c(c1)cc3", "C12 H8", 0, 3, 12},          // acenaphthylene
      {"[NH4+]", "H4 N", 1, 0, 1},
      {"[13CH4]", "13C H4", 0, 0, 1},
      {"[BH4-]", "H4 B", -1, 0, 5},                          // hydrogens kept as atoms
      {"C#N", "C H N", 0, 0, 3},                             // hydrogen on an atom lifts the isocyanide rule
      {"C#NF", "C H2 N F", 0, 0, 5},                         // both hydrogens as atoms: the nitrogen's too
      {"CS(C)=O", "C2 H6 O S", 0, 0, 4},
      {"OP(O)(O)=O", "H3 O4 P", 0, 0, 5},
      {"[O-][N+](=O)c1ccccc1", "C6 H5 N O2", 0, 1, 9},
      {"[Na+].[Cl-]", "Cl Na", 0, 0, 2},
      {"C1CC2CCC1C2", "C7 H12", 0, 2, 7},                    // norbornane
      {"C%10CC%10", "C3 H6", 0, 1, 3},
      {"F/C=C/F", "C2 H2 F2", 0, 0, 4},                      // stereo dropped
      {"N[C@@H](C)C(=O)O", "C3 H7 N O2", 0, 0, 6},
      {"[2H]C", "C H4", 0, 0, 2},                            // hydrogen atoms count with mass 1
      {"[Fe+2].[OH-].[OH-]", "H2 O2 Fe", 0, 0, 3},
      {"[CH3:7]C", "C2 H6", 0, 0, 2},                        // atom class dropped
      {"*C", "C H3", 0, 0, 2},
      {"CCO ethanol", "C2 H6 O", 0, 0, 3},                   // the name after a blank is not read
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.smiles);
    TCTab t;
    // ASSERT inside the loop returns from the whole test, so a read failure stops the cases after
    // it too.
    ASSERT_TRUE(smilestest::Read(c.smiles, t));
    EXPECT_EQ(FormulaText(t), c.formula);
    EXPECT_EQ(TotalCharge(t), c.charge);
    vyl::RingListType rings;
    // FindSSSR returns the number of smallest rings it puts in rings; norbornane's two bridges
    // give 2, and disconnected salts give 0.
    EXPECT_EQ(t.FindSSSR(rings), c.rings);
    EXPECT_EQ(t.NAtoms(), c.atoms);
    // A table read from SMILES carries no coordinates, which later drawing code relies on to lay
    // it out.
    EXPECT_FALSE(t.GetCoordsPresent());
  }
}

TEST(ReadSmiles, AromaticPartsBecomeKekuleStructures) {
  struct Case {
    const char* smiles;
    int doubles;
  } cases[] = {
      {"c1ccccc1", 3},
      {"c1cc[nH]c1", 2},
      {"c1ccc2[nH]ccc2c1", 4},
      {"c1ccc2ccccc2c1", 5},
      {"C[n+]1ccccc1", 3},
      {"c1ccc2c(c1)ccc1ccccc12", 7},   // phenanthrene
      {"c1ccc2c(c1)-c1ccccc1-2", 6},   // biphenylene: the linking bonds stay single
      {"c1ccccc1c1ccccc1", 6},         // a bond between two rings is single
      {"O=c1cc[nH]cc1", 3},            // pyridone: the exocyclic double bond counts
      {"c1ccc2c(c1)[nH]c1ccccc12", 6}, // carbazole
      {"c1ccc2nc3ccccc3cc2c1", 7},     // acridine
      {"n1ccn2c1cccc2", 4},            // imidazo[1,2-a]pyridine: the bridgehead nitrogen keeps its lone pair
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.smiles);
    TCTab t;
    ASSERT_TRUE(smilestest::Read(c.smiles, t));
    EXPECT_EQ(DoubleBonds(t), c.doubles);
    // No bond may be left as type 4: every aromatic part must have been resolved into single and
    // double bonds.
    for (int i = 1; i <= t.NAtoms(); ++i)
      for (int s = 1; s <= t.GetNBonds(i); ++s) EXPECT_NE(t.GetTypConn(i, s), 4);
    // Each atom's hydrogens come from the table's own rule.
    TCTab again;
    // Rereading the written text checks that the chosen double bonds leave each atom with the
    // hydrogens the formula had; a misplaced bond would change the reread formula.
    ASSERT_TRUE(smilestest::Read(vyl::WriteSmiles(t), again));
    EXPECT_EQ(FormulaText(again), FormulaText(t));
  }
}

TEST(ReadSmiles, ErrorsNameTheirColumn) {
  // Sixty-four carbons, one more than the table holds, so the error points at the 64th character.
  const std::string atoms64(64, 'C');
  struct Case {
    std::string smiles;
    int column;
    const char* message;
  } cases[] = {
      {"", 1, "empty SMILES"},
      {"CXC", 2, "unknown symbol"},
      {"C[Xy]", 3, "unknown symbol"},
      {"Na", 2, "unknown symbol"},
      {atoms64, 64, "more than 63 atoms"},
      {"C[Rf]", 3, "element above 103"},
      {"C[C", 2, "bad bracket atom"},
      {"C[CH4x]", 6, "bad bracket atom"},
      {"[13]", 4, "bad bracket atom"},
      {"[HH]", 3, "bad bracket atom"},
      {"C1CC", 2, "unclosed ring"},
      {"CC(C", 3, "unclosed branch"},
      {"CC)C", 3, "unopened branch"},
      {"C=", 2, "bond without atom"},
      {"C11", 3, "ring bond to itself"},
      {"C12CC12", 7, "atoms bonded twice"},
      {"C=1CC-1", 7, "ring bond types disagree"},
      {"C$C", 2, "quadruple bond"},
      {"C(C)(C)(C)(C)(C)(C)(C)(C)(C)(C)C", 32, "more than 10 bonds on an atom"},
      {"c1cccc1", 6, "aromatic part cannot be kekulized"},
      {"Cc1ccccc1c", 10, "aromatic part cannot be kekulized"},
      {"CC[CH2]", 3, "hydrogens the table cannot hold"},  // a carbene
      {"C[O]", 2, "hydrogens the table cannot hold"},     // a radical
      {"[cH+]1cccccc1", 1, "hydrogens the table cannot hold"},  // a carbenium ion
      {"C()C", 3, "unexpected character"},
      {"C%1", 2, "unexpected character"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.smiles);
    TCTab t;
    // The table starts with ethanol so that the NAtoms check after the failed read shows earlier
    // contents are cleared.
    ASSERT_TRUE(smilestest::Read("CCO", t));
    vyl::TSmilesError err;
    // ReadSmiles is called directly here, not through the helper, to get the TSmilesError back.
    EXPECT_FALSE(vyl::ReadSmiles(c.smiles, t, err));
    // Columns count from 1: in "CXC" the unknown X is column 2, and the empty text reports column
    // 1.
    EXPECT_EQ(err.Column, c.column);
    EXPECT_EQ(err.Message, c.message);
    EXPECT_EQ(t.NAtoms(), 0);  // cleared, not half-written
  }
}

}  // namespace
