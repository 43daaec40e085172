/*
 * Tests editing of a TCTab. AddAtom accepts at most 63 atoms. EnterConn writes one side of a bond
 * into an atom's ten neighbour slots, replacing the type of a neighbour already listed.
 * MakeSymmetricConnections mirrors entries between atoms. MakeConnection writes both sides, or
 * removes them with type 0. DeleteAtom moves the last atom into the gap and bonds the deleted
 * atom's neighbours to each other. RemoveHydrogen deletes hydrogens that way. Slots reads an
 * atom's filled entries as neighbour and type pairs for comparison.
 */
#include "ctab_helpers.h"

#include <gtest/gtest.h>

namespace {

using ctabtest::Atom;
using ctabtest::Build;
using ctabtest::Compact;
using ctabtest::Slots;
using ctabtest::SlotList;
using vyl::CTElem;
using vyl::TCTab;

// Distinct x values keep the atoms from being identical records.
void FillAtoms(TCTab& t, int n) {
  for (int i = 0; i < n; ++i) EXPECT_TRUE(t.AddAtom(Atom(6, float(i))));
}

TEST(CTabAddAtom, RefusesTheSixtyFourthAtom) {
  TCTab t;
  FillAtoms(t, 62);
  EXPECT_TRUE(t.AddAtom(Atom(7)));
  EXPECT_EQ(t.NAtoms(), 63);
  EXPECT_EQ(t.GetAtNum(63), 7);
  TCTab before;
  before.CopyFrom(t);
  // A refused AddAtom returns false and leaves the table unchanged.
  EXPECT_FALSE(t.AddAtom(Atom(8)));
  EXPECT_EQ(t.CompareWith(before), 0);
}

TEST(CTabAddAtom, CopiesTheRecordButNotTheDisplayWordAndEntersOneSide) {
  TCTab t;
  Build(t, {Atom(6), Atom(6), Atom(6)});
  CTElem e = Atom(8, 1, 2, 3);
  e.AtWeight = 18;
  e.AtFlag = 5;
  e.Attrib = 65;
  e.Charge = -1;
  e.AtDispAtb = 0x0000FF;
  e.ConnTo = {0, 2, 0, 3, 2, 0, 0, 0, 0, 0, 0};  // 2 twice, a gap before 3
  e.TypConn = {0, 1, 0, 2, 3, 0, 0, 0, 0, 0, 0};
  // AddAtom copies the record except the display word, which falls back to the default. It enters
  // neighbours only in the new atom's list: empty slots are skipped, and the second entry for atom
  // 2 replaces the first one's type, as EnterConn does.
  ASSERT_TRUE(t.AddAtom(e));
  const CTElem got = t.GetAtomEntries(4);
  EXPECT_EQ(got.AtNum, 8);
  EXPECT_EQ(got.AtWeight, 18);
  EXPECT_EQ(got.AtFlag, 5);
  EXPECT_EQ(got.Attrib, 65);
  EXPECT_EQ(got.Charge, -1);
  EXPECT_EQ(got.Coords[3], 3.0f);
  EXPECT_EQ(got.AtDispAtb, CTElem{}.AtDispAtb);
  EXPECT_EQ(Slots(t, 4), (SlotList{{2, 3}, {3, 2}}));  // the last type of 2 wins
  EXPECT_TRUE(Slots(t, 2).empty());
  EXPECT_TRUE(Slots(t, 3).empty());
  // Mirroring afterwards gives atoms 2 and 3 their side of each bond.
  t.MakeSymmetricConnections();
  EXPECT_EQ(Slots(t, 2), (SlotList{{4, 3}}));
  EXPECT_EQ(Slots(t, 3), (SlotList{{4, 2}}));
}

TEST(CTabEnterConn, ReplacesTypeOfListedNeighbourAndIgnoresFullListsAndBadIndices) {
  TCTab t;
  FillAtoms(t, 12);
  t.EnterConn(1, 2, 1);
  t.EnterConn(1, 2, 2);
  EXPECT_EQ(Slots(t, 1), (SlotList{{2, 2}}));

  // Neighbours 2, 12 and 4 to 11 fill all ten slots of atom 3; 12 stands in for 3 so the atom is
  // not bonded to itself.
  for (int n = 2; n <= 11; ++n) t.EnterConn(3, n == 3 ? 12 : n, 1);
  const SlotList full = Slots(t, 3);
  ASSERT_EQ(full.size(), 10u);
  t.EnterConn(3, 1, 1);  // no room
  EXPECT_EQ(Slots(t, 3), full);
  t.EnterConn(3, 12, 4);  // listed: only the type changes
  EXPECT_EQ(t.CheckConnect(3, 12), 4);

  TCTab before;
  before.CopyFrom(t);
  // Atom indices outside 1 to 63, neighbour indices below 1 and neighbours beyond a byte are all
  // ignored.
  t.EnterConn(0, 1, 1);
  t.EnterConn(64, 1, 1);
  t.EnterConn(1, 0, 1);
  t.EnterConn(1, -3, 1);
  t.EnterConn(1, 256 + 5, 1);  // does not fit the byte; would name atom 5
  EXPECT_EQ(t.CompareWith(before), 0);

  t.EnterConn(1, 200, 1);  // a neighbour that names no atom is stored
  EXPECT_EQ(t.GetConnTo(1, 2), 200);
  t.EnterConn(20, 1, 1);  // so is a bond of an entry above NAtoms
  // Raising the count makes the entry already stored for atom 20 visible.
  t.SetNAtoms(20);
  EXPECT_EQ(Slots(t, 20), (SlotList{{1, 1}}));
}

TEST(CTabMakeSymmetric, LowerNumberedSideDecidesTheType) {
  TCTab t;
  FillAtoms(t, 5);
  t.EnterConn(1, 5, 2);
  t.EnterConn(5, 1, 1);
  t.EnterConn(4, 2, 3);  // one-sided from the higher atom
  // Both sides of 1-5 end with type 2 from atom 1's entry; the one-sided entry from 4 to 2 is
  // mirrored with its type 3.
  t.MakeSymmetricConnections();
  EXPECT_EQ(Slots(t, 1), (SlotList{{5, 2}}));
  EXPECT_EQ(Slots(t, 5), (SlotList{{1, 2}}));
  EXPECT_EQ(Slots(t, 2), (SlotList{{4, 3}}));
  EXPECT_EQ(Slots(t, 4), (SlotList{{2, 3}}));
}

TEST(CTabMakeSymmetric, FollowsOnlyNeighboursThatAreAtoms) {
  TCTab t;
  FillAtoms(t, 3);
  t.EnterConn(1, 2, 1);
  t.EnterConn(1, 40, 1);   // above NAtoms
  t.EnterConn(1, 63, 1);
  t.EnterConn(1, 200, 1);  // above the table
  t.SetConnTo(2, 1, 255);
  // Entries naming 40, 63 and 200 are not followed, since none is an atom of this three-atom
  // table. Atom 2's hand-set 255 entry with type 0 stays in slot 1, and the mirror of 1-2 goes
  // into slot 2.
  t.MakeSymmetricConnections();
  EXPECT_EQ(Slots(t, 2), (SlotList{{255, 0}, {1, 1}}));
  EXPECT_TRUE(ctabtest::EntriesAboveCountCleared(t));
}

TEST(CTabMakeConnection, EntersAndRemovesBothSides) {
  TCTab t;
  FillAtoms(t, 12);
  EXPECT_FALSE(t.MakeConnection(0, 1, 1));
  EXPECT_FALSE(t.MakeConnection(1, 13, 1));
  EXPECT_FALSE(t.MakeConnection(13, 1, 0));
  for (int n = 2; n <= 11; ++n) EXPECT_TRUE(t.MakeConnection(1, n, 1));
  EXPECT_TRUE(t.MakeConnection(1, 12, 2));  // true although 1's list is full
  // With atom 1 full, only atom 12's side is written, so the bond is one-sided.
  EXPECT_EQ(t.CheckConnect(1, 12), 0);
  EXPECT_EQ(t.CheckConnect(12, 1), 2);

  EXPECT_TRUE(t.MakeConnection(4, 1, 0));  // the third bond of atom 1
  EXPECT_EQ(Slots(t, 1), (SlotList{{2, 1}, {3, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1},
                                   {10, 1}, {11, 1}}));
  // Removal closes the gap, so the remaining nine neighbours stay contiguous.
  EXPECT_TRUE(Compact(t, 1));
  EXPECT_TRUE(Slots(t, 4).empty());
  // Removing a bond that neither side lists returns false.
  EXPECT_FALSE(t.MakeConnection(4, 1, 0));
  EXPECT_FALSE(t.MakeConnection(2, 3, 0));
  EXPECT_TRUE(t.MakeConnection(12, 1, 0));  // one side only is enough
  EXPECT_TRUE(Slots(t, 12).empty());
}

TEST(CTabMakeConnection, RemovesEveryCopyOfTheNeighbour) {
  TCTab t;
  FillAtoms(t, 3);
  t.EnterConn(1, 2, 1);
  t.EnterConn(1, 3, 2);
  t.SetConnTo(1, 3, 2);
  t.SetTypConn(1, 3, 3);
  // Atom 1 lists 2 twice, with types 1 and 3, the second set by hand in slot 3; type 0 removes
  // both copies.
  EXPECT_TRUE(t.MakeConnection(1, 2, 0));
  EXPECT_EQ(Slots(t, 1), (SlotList{{3, 2}}));
  EXPECT_TRUE(Compact(t, 1));
}

TEST(CTabDeleteAtom, JoinsTheNeighboursOfTheDeletedAtom) {
  struct Case {
    const char* what;
    std::initializer_list<ctabtest::Bond> bonds;
    int deleted;
    std::vector<SlotList> expected;  // lists of atoms 1.. after the deletion
  };
  // Each former neighbour of the deleted atom gains every other former neighbour, with the type of
  // that other neighbour's bond to the deleted atom. In the chain, atom 1 gains the former atom 3
  // with type 2, from B-C, and that atom gains atom 1 with type 1. In the ring, the existing A-B
  // bond keeps its type 1.
  const Case cases[] = {
      {"chain A-B-C, delete B", {{1, 2, 1}, {2, 3, 2}}, 2, {{{2, 2}}, {{1, 1}}}},
      {"ring A-B-D, delete D", {{1, 2, 1}, {2, 3, 2}, {3, 1, 2}}, 3, {{{2, 1}}, {{1, 1}}}},
      {"terminal atom", {{1, 2, 1}, {2, 3, 1}}, 3, {{{2, 1}}, {{1, 1}}}},
      {"star around atom 1", {{1, 2, 1}, {1, 3, 2}, {1, 4, 3}}, 1,
       // atom 4 moves to index 1
       {{{2, 1}, {3, 2}}, {{3, 2}, {1, 3}}, {{2, 1}, {1, 3}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TCTab t;
    // One atom more than the expected lists, since one is deleted.
    FillAtoms(t, static_cast<int>(c.expected.size()) + 1);
    for (const auto& b : c.bonds) EXPECT_TRUE(t.MakeConnection(b.a, b.b, static_cast<uint8_t>(b.type)));
    t.DeleteAtom(c.deleted);
    ASSERT_EQ(t.NAtoms(), static_cast<int>(c.expected.size()));
    for (size_t i = 0; i < c.expected.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(Slots(t, static_cast<int>(i + 1)), c.expected[i]);
      EXPECT_TRUE(Compact(t, static_cast<int>(i + 1)));
    }
    EXPECT_TRUE(ctabtest::EntriesAboveCountCleared(t));
  }
}

TEST(CTabDeleteAtom, MovesTheLastAtomIntoTheGapButKeepsTheDisplayWord) {
  TCTab t;
  FillAtoms(t, 5);
  CTElem last = t.GetAtomEntries(5);
  last.AtNum = 17;
  last.AtWeight = 37;
  last.Charge = -1;
  last.AtFlag = 3;
  last.Attrib = 65;
  last.Coords = {0, 7, 8, 9};
  last.AtDispAtb = 0x0000FF;
  t.SetAtomEntries(5, last);
  CTElem second = t.GetAtomEntries(2);
  second.AtDispAtb = 0x00FF00;
  t.SetAtomEntries(2, second);
  EXPECT_TRUE(t.MakeConnection(5, 1, 1));
  EXPECT_TRUE(t.MakeConnection(3, 4, 2));

  // The last atom, 5, fills the gap at 2 with all its fields except the display word, which stays
  // the gap's. Its bond to 1 is renumbered to 2-1.
  t.DeleteAtom(2);
  ASSERT_EQ(t.NAtoms(), 4);
  const CTElem moved = t.GetAtomEntries(2);
  EXPECT_EQ(moved.AtNum, 17);
  EXPECT_EQ(moved.AtWeight, 37);
  EXPECT_EQ(moved.Charge, -1);
  EXPECT_EQ(moved.AtFlag, 3);
  EXPECT_EQ(moved.Attrib, 65);
  EXPECT_EQ(moved.Coords, (std::array<float, 4>{0, 7, 8, 9}));
  EXPECT_EQ(moved.AtDispAtb, 0x00FF00);
  EXPECT_EQ(Slots(t, 2), (SlotList{{1, 1}}));
  EXPECT_EQ(Slots(t, 1), (SlotList{{2, 1}}));
  EXPECT_EQ(Slots(t, 3), (SlotList{{4, 2}}));

  t.DeleteAtom(4);  // the last atom: nothing is renumbered
  EXPECT_EQ(Slots(t, 3), SlotList{});
  EXPECT_EQ(t.GetAtNum(2), 17);
  EXPECT_TRUE(ctabtest::EntriesAboveCountCleared(t));
}

TEST(CTabDeleteAtom, OutOfRangeDoesNothing) {
  TCTab t;
  Build(t, {Atom(6), Atom(8)}, {{1, 2, 2}});
  TCTab before;
  before.CopyFrom(t);
  for (int d : {-1, 0, 3, 63, 64}) {
    SCOPED_TRACE(d);
    t.DeleteAtom(d);
    EXPECT_EQ(t.CompareWith(before), 0);
  }
}

TEST(CTabDeleteAtom, FullListsDropTransferredNeighbours) {
  TCTab t;
  FillAtoms(t, 13);
  for (int n = 2; n <= 10; ++n) EXPECT_TRUE(t.MakeConnection(1, n, 1));
  EXPECT_TRUE(t.MakeConnection(1, 11, 1));  // atom 1 is full
  EXPECT_TRUE(t.MakeConnection(11, 12, 2));
  EXPECT_TRUE(t.MakeConnection(11, 13, 3));
  // Atom 1 already has ten neighbours. The former atom 12 takes the slot freed by 11, with type 2
  // from bond 11-12, but the former 13, now 11, finds no room. Atoms 11 and 12 still gain atom 1
  // with type 1 from bond 1-11, leaving those bonds one-sided.
  t.DeleteAtom(11);  // atom 13 moves to 11
  EXPECT_EQ(t.GetNBonds(1), 10);
  EXPECT_EQ(t.CheckConnect(1, 12), 2);  // took the slot where 11 stood
  EXPECT_EQ(t.CheckConnect(1, 11), 0);  // no room for the former 13
  EXPECT_EQ(Slots(t, 12), (SlotList{{1, 1}, {11, 3}}));
  EXPECT_EQ(Slots(t, 11), (SlotList{{1, 1}, {12, 2}}));  // one-sided now
}

TEST(CTabDeleteAtom, NeighbourIndicesThatNameNoAtomAreNotCarriedOver) {
  TCTab t;
  FillAtoms(t, 4);
  EXPECT_TRUE(t.MakeConnection(1, 2, 1));
  EXPECT_TRUE(t.MakeConnection(2, 3, 1));
  t.EnterConn(2, 40, 1);
  t.EnterConn(2, 250, 1);
  t.EnterConn(2, 2, 1);  // a bond to itself
  t.EnterConn(4, 4, 1);
  // Atom 2's entries 40 and 250 and its bond to itself are not handed to its neighbours. Atom 4
  // moves to index 2 with its self-bond renumbered.
  t.DeleteAtom(2);
  EXPECT_EQ(Slots(t, 1), (SlotList{{3, 1}}));
  EXPECT_EQ(Slots(t, 3), (SlotList{{1, 1}}));
  EXPECT_EQ(Slots(t, 2), (SlotList{{2, 1}}));  // atom 4's self-bond moves with it
  EXPECT_TRUE(ctabtest::EntriesAboveCountCleared(t));
}

TEST(CTabRemoveHydrogen, DeletesEveryHydrogen) {
  TCTab only_h;
  Build(only_h, {Atom(1), Atom(1), Atom(1)}, {{1, 2, 1}});
  // With only hydrogens every atom goes, and entries above the new count of 0 are cleared.
  only_h.RemoveHydrogen();
  EXPECT_EQ(only_h.NAtoms(), 0);
  EXPECT_TRUE(ctabtest::EntriesAboveCountCleared(only_h));

  TCTab methane;
  Build(methane, {Atom(1), Atom(6), Atom(1), Atom(1), Atom(1)},
        {{2, 1, 1}, {2, 3, 1}, {2, 4, 1}, {2, 5, 1}});
  methane.RemoveHydrogen();
  ASSERT_EQ(methane.NAtoms(), 1);
  EXPECT_EQ(methane.GetAtNum(1), 6);
  EXPECT_EQ(methane.GetNBonds(1), 0);

  TCTab bridge;  // B-H-B: the borons end bonded to each other
  Build(bridge, {Atom(5), Atom(1), Atom(5)}, {{1, 2, 1}, {2, 3, 1}});
  // Removing the bridging hydrogen bonds its two neighbours, the same joining seen in the
  // DeleteAtom tests.
  bridge.RemoveHydrogen();
  ASSERT_EQ(bridge.NAtoms(), 2);
  EXPECT_EQ(Slots(bridge, 1), (SlotList{{2, 1}}));
  EXPECT_EQ(Slots(bridge, 2), (SlotList{{1, 1}}));
}

}  // namespace
