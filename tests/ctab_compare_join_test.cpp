/*
 * Tests three TCTab operations on whole tables. CompareWith matches atoms by index and returns a
 * bit mask with one bit per kind of difference, where 0 means equal. JoinFragment merges each
 * fragment atom whose label matches a labelled molecule atom into it, drops labelled atoms without
 * a partner and appends the rest. LinkFragment appends every fragment atom and bonds atoms of
 * equal label. Both leave the fragment unchanged, drop neighbour indices that name no fragment
 * atom, and leave the molecule as it was if the result would pass 63 atoms.
 */
#include "ctab_helpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using ctabtest::Atom;
using ctabtest::Build;
using ctabtest::Slots;
using ctabtest::SlotList;
using vyl::CTElem;
using vyl::TCTab;

// Each atom gets distinct x and y (i, i²), so a coordinate change is visible; bonds are entered on
// both sides with type 4.
void Benzene(TCTab& t) {
  t.Clear();
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(t.AddAtom(Atom(6, float(i), float(i * i), 0)));
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(t.MakeConnection(i, i % 6 + 1, 4));
  t.SetStrucName("Benzene");
}

TEST(CTabCompare, CopyCompareEqualDespiteDisplayWordsAndNameCase) {
  TCTab a;
  Benzene(a);
  TCTab b;
  b.CopyFrom(a);
  CTElem e = b.GetAtomEntries(3);
  e.AtDispAtb = 0x0000FF;
  b.SetAtomEntries(3, e);
  b.SetStrucName("BENZENE");
  // The display word and the case of the name are ignored, in both directions.
  EXPECT_EQ(a.CompareWith(b), 0);
  EXPECT_EQ(b.CompareWith(a), 0);
}

TEST(CTabCompare, EachDifferenceSetsItsBit) {
  struct Case {
    const char* what;
    std::function<void(TCTab&)> change;
    uint16_t bits;
  };
  // Each row changes one thing in a copy of benzene and expects exactly its bits. Adding an atom
  // sets the count bit 1 and the element bit, removing a bond sets both neighbour and bond-type
  // bits, and a NaN z is still reported as different.
  const Case cases[] = {
      {"name", [](TCTab& t) { t.SetStrucName("Benzol"); }, 2},
      {"unit", [](TCTab& t) { t.SetCoordUnits(vyl::cuNanoM); }, 4},
      {"CAS", [](TCTab& t) { t.SetBinCASNr(71432); }, 8},
      {"element", [](TCTab& t) { t.SetAtNum(2, 7); }, 16},
      {"mass", [](TCTab& t) { t.SetAtWeight(2, 13); }, 32},
      {"flag", [](TCTab& t) { t.SetAtFlag(6, 1); }, 64},
      {"attrib", [](TCTab& t) { t.SetAttrib(1, 40); }, 128},
      {"charge", [](TCTab& t) { t.SetCharge(1, -1); }, 256},
      {"x", [](TCTab& t) { t.SetCoords(1, 1, 0.5f); }, 512},
      {"y", [](TCTab& t) { t.SetCoords(1, 2, 0.5f); }, 1024},
      {"z", [](TCTab& t) { t.SetCoords(1, 3, std::numeric_limits<float>::quiet_NaN()); }, 2048},
      {"neighbour", [](TCTab& t) { t.SetConnTo(1, 10, 4); }, 4096},
      {"bond type", [](TCTab& t) { t.SetTypConn(1, 1, 1); }, 8192},
      {"bond removed", [](TCTab& t) { EXPECT_TRUE(t.MakeConnection(1, 2, 0)); }, 4096 | 8192},
      {"atom added", [](TCTab& t) { EXPECT_TRUE(t.AddAtom(Atom(8))); }, 1 | 16},
  };
  TCTab a;
  Benzene(a);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TCTab b;
    b.CopyFrom(a);
    c.change(b);
    EXPECT_EQ(a.CompareWith(b), c.bits);
  }
}

TEST(CTabCompare, ComparesByIndex) {
  TCTab a, b;  // the same C-C-O, numbered two ways
  Build(a, {Atom(6), Atom(6), Atom(8)}, {{1, 2, 1}, {2, 3, 1}});
  Build(b, {Atom(6), Atom(8), Atom(6)}, {{1, 3, 1}, {3, 2, 1}});
  // Matching is by index, not by structure. Atoms 2 and 3 differ in element and in their neighbour
  // lists, so the same molecule renumbered gives 16 | 4096 | 8192.
  EXPECT_EQ(a.CompareWith(b), 16 | 4096 | 8192);
}

TEST(CTabJoin, MergesLabelledAtomAndAppendsTheRest) {
  TCTab mol;
  Build(mol, {Atom(6, 0, 0), Atom(6, 1, 0)}, {{1, 2, 1}});
  mol.SetAtFlag(2, 7);
  TCTab frag;
  Build(frag, {Atom(7, 50, 50), Atom(8, 60, 70, 80)}, {{1, 2, 2}});
  CTElem n = frag.GetAtomEntries(1);
  n.AtFlag = 7;
  n.AtWeight = 15;
  n.Charge = 1;
  frag.SetAtomEntries(1, n);
  TCTab frag_before;
  frag_before.CopyFrom(frag);

  // Fragment atom 1 carries label 7 like molecule atom 2, so it merges there: element, mass and
  // charge come from the fragment, while position and label stay. Fragment atom 2 is appended as
  // atom 3 with label 0 and its own coordinates, and the fragment's type-2 bond 1-2 becomes 2-3.
  mol.JoinFragment(frag);
  ASSERT_EQ(mol.NAtoms(), 3);
  EXPECT_EQ(mol.GetAtNum(2), 7);
  EXPECT_EQ(mol.GetAtWeight(2), 15);
  EXPECT_EQ(mol.GetCharge(2), 1);
  EXPECT_EQ(mol.GetAtFlag(2), 7);
  EXPECT_EQ(mol.GetCoords(2, 1), 1.0f);  // the merged atom keeps its place
  EXPECT_EQ(Slots(mol, 2), (SlotList{{1, 1}, {3, 2}}));
  EXPECT_EQ(mol.GetAtNum(3), 8);
  EXPECT_EQ(Slots(mol, 3), (SlotList{{2, 2}}));
  EXPECT_EQ(mol.GetCoords(3, 3), 80.0f);
  EXPECT_EQ(mol.GetAtFlag(3), 0);
  EXPECT_EQ(frag.CompareWith(frag_before), 0);
}

TEST(CTabJoin, DropsLabelledAtomsWithoutPartnerAndBondsThatWouldLoop) {
  TCTab mol;
  Build(mol, {Atom(6), Atom(6), Atom(6)}, {{1, 2, 1}, {2, 3, 1}});
  mol.SetAtFlag(1, 4);
  mol.SetAtFlag(3, 4);  // the highest atom with the label is the target
  TCTab frag;  // Cl(9)-O-N(4)-S(4): the two label-4 atoms merge, their bond would loop
  Build(frag, {Atom(17), Atom(8), Atom(7), Atom(16)}, {{1, 2, 1}, {2, 3, 1}, {3, 4, 2}});
  frag.SetAtFlag(1, 9);
  frag.SetAtFlag(3, 4);
  frag.SetAtFlag(4, 4);
  frag.SetConnTo(2, 3, 30);  // an index that names no fragment atom
  frag.SetTypConn(2, 3, 1);

  // Chlorine's label 9 has no partner, so it and its bond are dropped. N and S both merge into
  // atom 3, and the N-S bond, now 3-3, is dropped. Only the oxygen is appended, as atom 4 bonded
  // to 3, and the bad index 30 is not carried over.
  mol.JoinFragment(frag);
  ASSERT_EQ(mol.NAtoms(), 4);  // only the oxygen is new
  EXPECT_EQ(mol.GetAtNum(3), 16);  // merged twice: the later fragment atom wins
  EXPECT_EQ(mol.GetAtNum(4), 8);
  EXPECT_EQ(Slots(mol, 4), (SlotList{{3, 1}}));
  EXPECT_EQ(Slots(mol, 3), (SlotList{{2, 1}, {4, 1}}));
  EXPECT_EQ(mol.GetAtNum(1), 6);
}

TEST(CTabJoin, RefusesAJoinWhoseNewAtomsDoNotFit) {
  TCTab mol;
  for (int i = 0; i < 60; ++i) EXPECT_TRUE(mol.AddAtom(Atom(6)));
  mol.SetAtFlag(1, 1);
  TCTab frag;
  Build(frag, {Atom(7), Atom(8), Atom(8), Atom(8), Atom(8)},
        {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}});
  frag.SetAtFlag(1, 1);  // four new atoms: 64 in all
  TCTab before;
  before.CopyFrom(mol);
  // 60 atoms plus four new ones would make 64, one more than the table takes, so nothing changes.
  mol.JoinFragment(frag);
  EXPECT_EQ(mol.CompareWith(before), 0);

  frag.SetAtFlag(5, 1);  // three new atoms fit exactly
  mol.JoinFragment(frag);
  EXPECT_EQ(mol.NAtoms(), 63);
  // Fragment atoms 1 and 5 now both merge into atom 1, and the later one sets the element. Atoms 2
  // to 4 become 61 to 63, so the 4-5 bond becomes 63-1.
  EXPECT_EQ(mol.GetAtNum(1), 8);
  EXPECT_EQ(Slots(mol, 63), (SlotList{{62, 1}, {1, 1}}));
}

TEST(CTabJoin, JoiningATableWithItself) {
  TCTab t;
  Build(t, {Atom(6), Atom(8)}, {{1, 2, 2}});
  t.SetAtFlag(1, 3);
  // The expected three atoms show the fragment is read as it stood before the join. Atom 1 merges
  // with itself, and the oxygen is appended as atom 3, bonded to 1 with type 2.
  t.JoinFragment(t);
  ASSERT_EQ(t.NAtoms(), 3);
  EXPECT_EQ(Slots(t, 1), (SlotList{{2, 2}, {3, 2}}));
  EXPECT_EQ(Slots(t, 3), (SlotList{{1, 2}}));
}

TEST(CTabLink, AppendsFragmentAndBondsEqualLabels) {
  TCTab mol;
  Build(mol, {Atom(6), Atom(6)}, {{1, 2, 2}});
  mol.SetAtFlag(2, 5);
  TCTab frag;
  Build(frag, {Atom(8), Atom(6)}, {{1, 2, 1}});
  CTElem o = frag.GetAtomEntries(1);
  o.AtFlag = 5;
  o.AtDispAtb = 0x0000FF;
  frag.SetAtomEntries(1, o);
  TCTab frag_before;
  frag_before.CopyFrom(frag);

  // Fragment atoms are appended as 3 and 4 with their own label and display word. Molecule atom 2
  // is bonded with type 1 to the appended atom sharing label 5, and the new bond goes to the end
  // of each list.
  mol.LinkFragment(frag);
  ASSERT_EQ(mol.NAtoms(), 4);
  EXPECT_EQ(mol.GetAtNum(3), 8);
  EXPECT_EQ(mol.GetAtNum(4), 6);
  EXPECT_EQ(Slots(mol, 1), (SlotList{{2, 2}}));
  EXPECT_EQ(Slots(mol, 2), (SlotList{{1, 2}, {3, 1}}));
  EXPECT_EQ(Slots(mol, 3), (SlotList{{4, 1}, {2, 1}}));
  EXPECT_EQ(Slots(mol, 4), (SlotList{{3, 1}}));
  EXPECT_EQ(mol.GetAtFlag(3), 5);
  EXPECT_EQ(mol.GetAtomEntries(3).AtDispAtb, 0x0000FF);
  EXPECT_EQ(frag.CompareWith(frag_before), 0);
  EXPECT_EQ(Slots(frag, 1), (SlotList{{2, 1}}));
}

TEST(CTabLink, RefusesMoreThanSixtyThreeAtoms) {
  TCTab mol, frag;
  for (int i = 0; i < 30; ++i) EXPECT_TRUE(mol.AddAtom(Atom(6)));
  for (int i = 0; i < 40; ++i) EXPECT_TRUE(frag.AddAtom(Atom(7)));
  TCTab before;
  before.CopyFrom(mol);
  // 30 + 40 = 70 atoms exceeds 63, so the molecule is left as it was.
  mol.LinkFragment(frag);
  EXPECT_EQ(mol.CompareWith(before), 0);
}

TEST(CTabLink, DropsNeighbourIndicesThatNameNoFragmentAtom) {
  TCTab mol;
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(mol.AddAtom(Atom(6)));
  TCTab frag;
  Build(frag, {Atom(8), Atom(8)}, {{1, 2, 1}});
  frag.SetConnTo(1, 2, 250);  // shifted by 10 it would wrap to atom 4
  frag.SetTypConn(1, 2, 3);
  frag.SetConnTo(1, 3, 2);
  frag.SetTypConn(1, 3, 2);
  frag.SetConnTo(2, 1, 5);
  // Fragment indices are shifted by the molecule's 10 atoms. 250 is dropped, not wrapped, and the
  // second entry for atom 2 is kept as 12 with its own type. Atom 2's only neighbour, now 5, names
  // no fragment atom, so atom 12 ends up empty.
  mol.LinkFragment(frag);
  ASSERT_EQ(mol.NAtoms(), 12);
  EXPECT_EQ(Slots(mol, 11), (SlotList{{12, 1}, {12, 2}}));
  EXPECT_TRUE(Slots(mol, 12).empty());
  EXPECT_TRUE(Slots(mol, 4).empty());
}

TEST(CTabLink, LinkingATableToItself) {
  TCTab t;
  Build(t, {Atom(6), Atom(8)}, {{1, 2, 2}});
  t.SetAtFlag(2, 1);
  // The copy is taken from the table as it was. Atoms 3 and 4 repeat the pair with its type-2
  // bond, and atoms 2 and 4, both labelled 1, are bonded with type 1.
  t.LinkFragment(t);
  ASSERT_EQ(t.NAtoms(), 4);
  EXPECT_EQ(Slots(t, 2), (SlotList{{1, 2}, {4, 1}}));
  EXPECT_EQ(Slots(t, 3), (SlotList{{4, 2}}));
  EXPECT_EQ(Slots(t, 4), (SlotList{{3, 2}, {2, 1}}));
}

}  // namespace
