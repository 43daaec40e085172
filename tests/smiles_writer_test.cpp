#include "smiles_helpers.h"

#include <Vyl_cstruct.h>
#include <Vyl_textfile.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>
#include <string>

namespace {

using smilestest::FormulaText;
using vyl::TCTab;
using vyl::WriteSmiles;

TEST(WriteSmiles, SmallMoleculesAsExpected) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"OCC", "CCO"},
      {"C1=CC=CC=C1", "c1ccccc1"},
      {"C1=CNC=C1", "c1cc[nH]c1"},
      {"[NH4+]", "[NH4+]"},
      {"[13CH4]", "[13CH4]"},
      {"[H]C([H])([H])[H]", "C"},
      {"[Cl-].[Na+]", "[Na+].[Cl-]"},
      {"OC(=O)C", "CC(=O)O"},
      {"c1ccccc1-c1ccccc1", "c1ccc(cc1)-c1ccccc1"},
      {"[BH4-]", "[BH4-]"},
      {"C#N", "C#N"},
      {"[2H]C", "[2H]C"},
      {"C1CC1", "C1CC1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    TCTab t;
    ASSERT_TRUE(smilestest::Read(c.in, t));
    EXPECT_EQ(WriteSmiles(t), c.out);
  }
  EXPECT_EQ(WriteSmiles(TCTab{}), "");
}

// The same text whatever the order of the atoms and of their bond lists;
// and reading the text gives a molecule that writes the same text again.
TEST(WriteSmiles, CanonicalAndReadBackForRealMolecules) {
  std::mt19937 rng(20);
  std::vector<std::string> molecules = smilestest::RealMolecules();
  // Symmetry everywhere: every tie of the ranking is broken many times.
  molecules.push_back(
      "c12c3c4c5c1c1c6c7c2c2c8c3c3c9c4c4c%10c5c5c1c1c6c6c%11c7c2c2c7c8c3c3c8c9c4c4c9c%10c5c5c1c1c6c6c%11"
      "c2c2c7c3c3c8c4c4c9c5c1c1c6c2c3c41");  // C60
  // A ring carbon with five bonds: written aromatic, it would lose its
  // double bond on reading, so its ring is written as the Kekule structure.
  molecules.push_back("Cc1ccccc=1(CO)C");
  for (const auto& smiles : molecules) {
    SCOPED_TRACE(smiles);
    TCTab t;
    ASSERT_TRUE(smilestest::Read(smiles, t));
    const std::string canonical = WriteSmiles(t);
    for (int round = 0; round < 8; ++round) {
      TCTab shuffled;
      smilestest::Shuffled(t, shuffled, rng);
      EXPECT_EQ(WriteSmiles(shuffled), canonical);
    }
    TCTab back;
    ASSERT_TRUE(smilestest::Read(canonical, back));
    EXPECT_EQ(WriteSmiles(back), canonical);
    EXPECT_EQ(FormulaText(back), FormulaText(t));
    EXPECT_EQ(back.NAtoms(), t.NAtoms());
  }
}

// Molfiles draw rings in a Kekulé structure and carry hydrogens as atoms;
// their molecules give the text of the same molecule read from SMILES,
// whatever the order of their atoms.
TEST(WriteSmiles, MolfilesGiveTheTextOfTheSameSmiles) {
  struct Case {
    const char* file;
    const char* smiles;
  } cases[] = {
      {"benzene.mol", "c1ccccc1"},
      {"caffeine.mol", "Cn1cnc2c1c(=O)n(C)c(=O)n2C"},
      {"glycine_zwitterion.mol", "[NH3+]CC([O-])=O"},
      {"acetic_acid_labelled.mol", "[2H]C([2H])([2H])[13C](=O)[18OH]"},
  };
  std::mt19937 rng(4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    vyl::TTextFile f;
    ASSERT_TRUE(f.OpenRead(std::string(VYL_TEST_DATA) + "/" + c.file));
    TCTab mol;
    ASSERT_TRUE(mol.ReadFromMDLMolFile(f));
    TCTab expected;
    ASSERT_TRUE(smilestest::Read(c.smiles, expected));
    EXPECT_EQ(WriteSmiles(mol), WriteSmiles(expected));
    TCTab shuffled;
    smilestest::Shuffled(mol, shuffled, rng);
    EXPECT_EQ(WriteSmiles(shuffled), WriteSmiles(expected));
  }
}

// Aromatic rings given as type-4 bonds, or as either Kekulé structure,
// are the same molecule.
TEST(WriteSmiles, KekuleStructuresAndAromaticBondsAlike) {
  struct Case {
    const char* name;
    std::vector<const char*> forms;
    bool type4;  // also with its ring bonds as type 4
  } cases[] = {
      {"naphthalene", {"C1=CC=C2C=CC=CC2=C1", "C1=CC2=CC=CC=C2C=C1", "c1ccc2ccccc2c1"}, true},
      {"toluene", {"CC1=CC=CC=C1", "CC1C=CC=CC=1", "Cc1ccccc1"}, true},
      {"pyridine", {"C1=CC=NC=C1", "C1=CN=CC=C1", "n1ccccc1"}, true},
      {"indole", {"C1=CC=C2NC=CC2=C1", "C1=CC2=C(C=C1)NC=C2", "c1ccc2[nH]ccc2c1"}, false},
      {"azulene", {"C1=CC=C2C=CC=CC=C12", "C1=CC2=CC=CC=CC2=C1", "c1ccc2cccc2cc1"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TCTab first;
    ASSERT_TRUE(smilestest::Read(c.forms[0], first));
    const std::string expected = WriteSmiles(first);
    for (const char* form : c.forms) {
      TCTab t;
      ASSERT_TRUE(smilestest::Read(form, t));
      EXPECT_EQ(WriteSmiles(t), expected) << form;
    }
    if (!c.type4) continue;
    // The ring bonds as type 4, as aromatic molfiles have them.
    TCTab aromatic;
    aromatic.CopyFrom(first);
    aromatic.CalcAttributes();
    constexpr int RingAtom = 0x20;
    for (int i = 1; i <= aromatic.NAtoms(); ++i)
      for (int s = 1; s <= aromatic.GetNBonds(i); ++s)
        if ((aromatic.GetAttrib(i) & RingAtom) && (aromatic.GetAttrib(aromatic.GetConnTo(i, s)) & RingAtom))
          aromatic.SetTypConn(i, s, 4);
    EXPECT_EQ(WriteSmiles(aromatic), expected);
  }
}

}  // namespace
