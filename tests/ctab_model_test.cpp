/*
 * Pins down the plain data model of TCTab. It covers what a new table holds, how getters and
 * setters treat bad indices and wide values, which calls fire OnChange, and what Clear, CopyFrom
 * and direct NAtoms writes keep. It also checks how bonds, unconnected atoms and the
 * coordinates-present flag are counted. Notifications are counted with the helpers' ChangeCounter,
 * attached after the table is built so that only the call under test counts; records are inspected
 * with IsCleared and EntriesAboveCountCleared.
 */
#include "ctab_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

using ctabtest::Atom;
using ctabtest::Build;
using ctabtest::ChangeCounter;
using vyl::CTElem;
using vyl::TCTab;

TEST(CTabModel, NewTableIsEmptyAndCleared) {
  TCTab t;
  EXPECT_EQ(t.NAtoms(), 0);
  EXPECT_EQ(t.StrucName(), "");
  EXPECT_EQ(t.BinCASNr(), 0);
  EXPECT_EQ(t.CoordUnits(), vyl::cuUnknown);
  EXPECT_FALSE(t.OnChange());
  EXPECT_TRUE(ctabtest::EntriesAboveCountCleared(t));
}

TEST(CTabModel, OwnerFreesTable) {
  vyl::TComponent owner;
  auto* t = new TCTab(&owner);
  // t is never deleted in the test; a component count of 1 shows the owner has taken it in.
  EXPECT_EQ(t->Owner(), &owner);
  EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(CTabModel, ClearCTElemResetsEveryField) {
  CTElem e = Atom(6, 1, 2, 3);
  e.AtWeight = 13;
  e.AtFlag = 4;
  e.Attrib = 5;
  e.Charge = -2;
  e.ConnTo[10] = 7;
  e.TypConn[10] = 2;
  e.AtDispAtb = 0x123;
  vyl::ClearCTElem(e);
  EXPECT_TRUE(ctabtest::IsCleared(e));
  // AtDispAtb is the one field not reset to zero: it becomes INT32_MIN, which IsCleared accepts
  // because that matches a value-initialised CTElem.
  EXPECT_EQ(e.AtDispAtb, std::numeric_limits<int32_t>::min());
}

TEST(CTabModel, GettersOutOfRangeGiveZeroOrClearedRecord) {
  TCTab t;
  CTElem full = Atom(6, 5, 6, 7);
  full.AtWeight = 12;
  full.AtFlag = full.Attrib = 1;
  full.Charge = 1;
  full.ConnTo[1] = 2;
  full.TypConn[1] = 1;
  // Both atoms list atom 2 in slot 1, so the zero answers below come from range checks, not from
  // empty data. Valid indices here are atoms 1 to 2, dimensions 1 to 3 and slots 1 to 10.
  EXPECT_TRUE(t.AddAtom(full));
  EXPECT_TRUE(t.AddAtom(full));
  struct Case {
    const char* what;
    double value;
  };
  // Each value is read while the array is built, so every getter runs before the loop checks it.
  const Case cases[] = {
      {"GetAtNum(0)", double(t.GetAtNum(0))},
      {"GetAtNum(NAtoms + 1)", double(t.GetAtNum(3))},
      {"GetAtNum(-1)", double(t.GetAtNum(-1))},
      {"GetAtWeight(3)", double(t.GetAtWeight(3))},
      {"GetAtFlag(3)", double(t.GetAtFlag(3))},
      {"GetAttrib(3)", double(t.GetAttrib(3))},
      {"GetCharge(3)", double(t.GetCharge(3))},
      {"GetCoords(NAtoms + 1, 1)", double(t.GetCoords(3, 1))},
      {"GetCoords(1, 0)", double(t.GetCoords(1, 0))},
      {"GetCoords(1, 4)", double(t.GetCoords(1, 4))},
      {"GetConnTo(1, 0)", double(t.GetConnTo(1, 0))},
      {"GetConnTo(1, 11)", double(t.GetConnTo(1, 11))},
      {"GetTypConn(1, 11)", double(t.GetTypConn(1, 11))},
      {"GetNBonds(0)", double(t.GetNBonds(0))},
      {"GetNBonds(64)", double(t.GetNBonds(64))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.value, 0.0);
  }
  EXPECT_TRUE(ctabtest::IsCleared(t.GetAtomEntries(0)));
  EXPECT_TRUE(ctabtest::IsCleared(t.GetAtomEntries(3)));
  EXPECT_EQ(t.GetAtomEntries(1).AtNum, 6);
}

TEST(CTabModel, SettersStoreLowBitsAndNotifyEvenWhenUnchanged) {
  TCTab t;
  Build(t, {Atom(6)});
  ChangeCounter changes(t);
  // Storing the carbon's own number still counts as a change; the eight setter calls in this test
  // end with a count of eight.
  t.SetAtNum(1, 6);
  EXPECT_EQ(changes.count, 1);
  EXPECT_EQ(changes.last_sender, &t);
  t.SetAtWeight(1, 300);
  // Values keep their low byte: 300 stores 44, 255 reads back as charge -1, and neighbour 260
  // becomes 4.
  EXPECT_EQ(t.GetAtWeight(1), 300 - 256);
  t.SetCharge(1, 255);
  EXPECT_EQ(t.GetCharge(1), -1);
  t.SetAtFlag(1, 7);
  t.SetAttrib(1, 0x28);
  t.SetConnTo(1, 10, 260);
  EXPECT_EQ(t.GetConnTo(1, 10), 4);
  t.SetTypConn(1, 10, 2);
  t.SetCoords(1, 3, -1.5f);
  EXPECT_EQ(t.GetCoords(1, 3), -1.5f);
  EXPECT_EQ(t.GetAtFlag(1), 7);
  EXPECT_EQ(t.GetAttrib(1), 0x28);
  EXPECT_EQ(t.GetTypConn(1, 10), 2);
  EXPECT_EQ(changes.count, 8);
}

TEST(CTabModel, SettersIgnoreBadIndicesAndElementNumbers) {
  TCTab t;
  Build(t, {Atom(6)});
  ChangeCounter changes(t);
  // Each call fails a range check: element numbers 0, 104 and 262 (whose low byte would be 6, so
  // the check comes before any truncation), atom 2 or above in a one-atom table, atoms 0, -1 and
  // 64, slots 0 and 11, and dimensions 0 and 4.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"SetAtNum(1, 0)", [&] { t.SetAtNum(1, 0); }},
      {"SetAtNum(1, 104)", [&] { t.SetAtNum(1, 104); }},
      {"SetAtNum(1, 262)", [&] { t.SetAtNum(1, 262); }},
      {"SetAtNum(2, 7)", [&] { t.SetAtNum(2, 7); }},
      {"SetAtWeight(0, 1)", [&] { t.SetAtWeight(0, 1); }},
      {"SetAtFlag(2, 1)", [&] { t.SetAtFlag(2, 1); }},
      {"SetAttrib(-1, 1)", [&] { t.SetAttrib(-1, 1); }},
      {"SetCharge(64, 1)", [&] { t.SetCharge(64, 1); }},
      {"SetConnTo(1, 0, 1)", [&] { t.SetConnTo(1, 0, 1); }},
      {"SetConnTo(1, 11, 1)", [&] { t.SetConnTo(1, 11, 1); }},
      {"SetTypConn(2, 1, 1)", [&] { t.SetTypConn(2, 1, 1); }},
      {"SetCoords(1, 0, 1)", [&] { t.SetCoords(1, 0, 1); }},
      {"SetCoords(1, 4, 1)", [&] { t.SetCoords(1, 4, 1); }},
      {"SetAtomEntries(2, ...)", [&] { t.SetAtomEntries(2, Atom(8)); }},
  };
  for (const auto& [what, call] : cases) {
    SCOPED_TRACE(what);
    call();
    EXPECT_EQ(changes.count, 0);
    // 1 | 16 is what comparing the one-carbon table with an empty one gives; getting the same
    // value after every call shows nothing moved.
    EXPECT_EQ(t.CompareWith(TCTab()), 1 | 16);  // still the one carbon
    EXPECT_EQ(t.GetAtNum(1), 6);
  }
}

TEST(CTabModel, SetAtomEntriesStoresTheWholeRecordAsGiven) {
  TCTab t;
  Build(t, {Atom(6), Atom(6)});
  CTElem e = Atom(7, 1, 2, 3);
  e.ConnTo[3] = 200;  // a gap and an atom that does not exist
  e.TypConn[3] = 9;
  e.AtDispAtb = 0x00FF00;
  ChangeCounter changes(t);
  t.SetAtomEntries(2, e);
  EXPECT_EQ(changes.count, 1);
  const CTElem got = t.GetAtomEntries(2);
  EXPECT_EQ(got.AtNum, 7);
  EXPECT_EQ(got.ConnTo[3], 200);
  EXPECT_EQ(got.TypConn[3], 9);
  EXPECT_EQ(got.AtDispAtb, 0x00FF00);
  // GetNBonds counts occupied slots whatever they name and wherever gaps lie, so the lone entry in
  // slot 3 counts as one bond.
  EXPECT_EQ(t.GetNBonds(2), 1);
}

TEST(CTabModel, NotificationHappensExactlyWhereListed) {
  struct Case {
    const char* what;
    std::function<void(TCTab&)> call;
    int expected;
  };
  TCTab other;
  Build(other, {Atom(8), Atom(8)}, {{1, 2, 2}});
  // Only Clear, CopyFrom, SetCoordsPresent(false) and Changed notify; the editing operations and
  // property setters do not. Each case starts from a fresh three-atom chain in which atoms 1 and 3
  // are unbonded, so MakeConnection(1,3,1) succeeds.
  const Case cases[] = {
      {"Clear", [](TCTab& t) { t.Clear(); }, 1},
      {"CopyFrom", [&](TCTab& t) { t.CopyFrom(other); }, 1},
      {"SetCoordsPresent(false)", [](TCTab& t) { t.SetCoordsPresent(false); }, 1},
      {"SetCoordsPresent(true)", [](TCTab& t) { t.SetCoordsPresent(true); }, 0},
      {"Changed", [](TCTab& t) { t.Changed(); }, 1},
      {"AddAtom", [](TCTab& t) { EXPECT_TRUE(t.AddAtom(Atom(6))); }, 0},
      {"DeleteAtom", [](TCTab& t) { t.DeleteAtom(1); }, 0},
      {"EnterConn", [](TCTab& t) { t.EnterConn(1, 3, 1); }, 0},
      {"MakeConnection", [](TCTab& t) { EXPECT_TRUE(t.MakeConnection(1, 3, 1)); }, 0},
      {"MakeSymmetricConnections", [](TCTab& t) { t.MakeSymmetricConnections(); }, 0},
      {"RemoveHydrogen", [](TCTab& t) { t.RemoveHydrogen(); }, 0},
      {"SetNAtoms", [](TCTab& t) { t.SetNAtoms(1); }, 0},
      {"SetBinCASNr", [](TCTab& t) { t.SetBinCASNr(7732185); }, 0},
      {"SetCoordUnits", [](TCTab& t) { t.SetCoordUnits(vyl::cuAngstrom); }, 0},
      {"SetStrucName", [](TCTab& t) { t.SetStrucName("x"); }, 0},
      {"JoinFragment", [&](TCTab& t) { t.JoinFragment(other); }, 0},
      {"LinkFragment", [&](TCTab& t) { t.LinkFragment(other); }, 0},
      {"RotateWithPCA", [](TCTab& t) { t.RotateWithPCA(); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TCTab t;
    Build(t, {Atom(1, 0, 1), Atom(6, 2, 0), Atom(6, 4, 3)}, {{1, 2, 1}, {2, 3, 1}});
    ChangeCounter changes(t);
    c.call(t);
    EXPECT_EQ(changes.count, c.expected);
  }
}

TEST(CTabModel, ClearResetsEverythingAndNotifiesEvenWhenEmpty) {
  TCTab t;
  Build(t, {Atom(6, 1, 1), Atom(8)}, {{1, 2, 2}});
  t.SetStrucName("CO");
  t.SetBinCASNr(630080);
  t.SetCoordUnits(vyl::cuPicoM);
  ChangeCounter changes(t);
  t.Clear();
  EXPECT_EQ(changes.count, 1);
  // Equal to a fresh table means the name, CAS number and units are reset as well.
  EXPECT_EQ(t.CompareWith(TCTab()), 0);
  EXPECT_TRUE(ctabtest::EntriesAboveCountCleared(t));
  t.Clear();
  EXPECT_EQ(changes.count, 2);
}

TEST(CTabModel, CopyFromCopiesAllEntriesButKeepsDisplayWordsAndHandler) {
  TCTab src;
  Build(src, {Atom(6, 1, 2, 3), Atom(8)}, {{1, 2, 2}});
  src.SetStrucName("formaldehyde");
  src.SetBinCASNr(50000);
  src.SetCoordUnits(vyl::cuAngstrom);
  CTElem e = src.GetAtomEntries(1);
  e.AtDispAtb = 0x0000FF;
  src.SetAtomEntries(1, e);
  src.EnterConn(5, 1, 3);  // an entry above NAtoms holding a bond

  TCTab dst;
  Build(dst, {Atom(7)});
  CTElem d = dst.GetAtomEntries(1);
  d.AtDispAtb = 0x00FF00;
  dst.SetAtomEntries(1, d);
  ChangeCounter changes(dst);
  dst.CopyFrom(src);

  EXPECT_EQ(changes.count, 1);
  // This gives 0 even though atom 1's AtDispAtb differs (0x00FF00 against 0x0000FF), so
  // CompareWith does not look at that word.
  EXPECT_EQ(dst.CompareWith(src), 0);
  EXPECT_EQ(dst.GetAtomEntries(1).AtDispAtb, 0x00FF00);
  // Getters refuse atoms above NAtoms, so both counts are raised to reach entry 5, which CopyFrom
  // brought over although it lies above src's two atoms.
  dst.SetNAtoms(5);
  src.SetNAtoms(5);
  EXPECT_EQ(dst.GetConnTo(5, 1), 1);
  EXPECT_EQ(dst.GetTypConn(5, 1), 3);
  EXPECT_TRUE(dst.OnChange());
}

TEST(CTabModel, DirectWriteOfNAtomsIsClampedAndClearsNothing) {
  TCTab t;
  Build(t, {Atom(6), Atom(7), Atom(8)});
  t.SetNAtoms(1);
  // Lowering the count hides atom 2 from getters, yet raising it again shows the oxygen in atom 3
  // still stored.
  EXPECT_EQ(t.GetAtNum(2), 0);
  t.SetNAtoms(3);
  EXPECT_EQ(t.GetAtNum(3), 8);
  // Out-of-range counts are clamped to 0..MaxAtoms rather than refused.
  t.SetNAtoms(1000);
  EXPECT_EQ(t.NAtoms(), vyl::MaxAtoms);
  t.SetNAtoms(-4);
  EXPECT_EQ(t.NAtoms(), 0);
}

TEST(CTabModel, NBondsCountsEverySlotButCheckConnectStopsAtTheCount) {
  TCTab t;
  Build(t, {Atom(6), Atom(6), Atom(6), Atom(6)});
  t.SetConnTo(1, 1, 2);
  t.SetTypConn(1, 1, 1);
  t.SetConnTo(1, 3, 3);  // slot 2 left empty: two bonds, the last one hidden
  t.SetTypConn(1, 3, 2);
  EXPECT_EQ(t.GetNBonds(1), 2);
  // CheckConnect returns the bond type and scans only the first GetNBonds slots, here 1 and 2, so
  // the bond in slot 3 reads as 0.
  EXPECT_EQ(t.CheckConnect(1, 2), 1);
  EXPECT_EQ(t.CheckConnect(1, 3), 0);
  t.SetConnTo(1, 2, 2);  // 2 listed twice: the higher slot wins
  t.SetTypConn(1, 2, 3);
  EXPECT_EQ(t.CheckConnect(1, 2), 3);
  // With three occupied slots, slot 3 is now scanned and its type 2 is seen.
  EXPECT_EQ(t.CheckConnect(1, 3), 2);
  // Atom 0, or an atom above NAtoms (5 of 4), gives 0.
  EXPECT_EQ(t.CheckConnect(1, 0), 0);
  EXPECT_EQ(t.CheckConnect(0, 1), 0);
  EXPECT_EQ(t.CheckConnect(5, 1), 0);
}

TEST(CTabModel, MaxNBondsPrefersLowestIndexAndLeavesIndexAloneWhenNoBonds) {
  TCTab t;
  int at = -7;
  EXPECT_EQ(t.MaxNBonds(at), 0);
  EXPECT_EQ(at, -7);
  Build(t, {Atom(6), Atom(6), Atom(6), Atom(6), Atom(6)});
  EXPECT_EQ(t.MaxNBonds(at), 0);
  EXPECT_EQ(at, -7);
  EXPECT_TRUE(t.MakeConnection(2, 1, 1));
  EXPECT_TRUE(t.MakeConnection(2, 3, 1));
  EXPECT_TRUE(t.MakeConnection(4, 5, 1));
  EXPECT_TRUE(t.MakeConnection(4, 3, 1));
  // Atoms 2, 3 and 4 each have two bonds, and the lowest index, 2, is reported. The index argument
  // is written only when some atom has a bond, which is why it still held -7 before.
  EXPECT_EQ(t.MaxNBonds(at), 2);
  EXPECT_EQ(at, 2);
}

TEST(CTabModel, UnconnectedAtomsAndCoordinatesPresent) {
  TCTab t;
  EXPECT_FALSE(t.ContainsUnconnectedAtom());
  EXPECT_FALSE(t.GetCoordsPresent());
  ChangeCounter changes(t);
  t.SetCoordsPresent(false);  // notifies also for an empty table
  EXPECT_EQ(changes.count, 1);
  Build(t, {Atom(6), Atom(6)}, {{1, 2, 1}});
  EXPECT_FALSE(t.ContainsUnconnectedAtom());
  EXPECT_FALSE(t.GetCoordsPresent());
  EXPECT_TRUE(t.AddAtom(Atom(8)));
  EXPECT_TRUE(t.ContainsUnconnectedAtom());
  t.SetCoords(3, 3, std::numeric_limits<float>::quiet_NaN());
  // A NaN coordinate is not zero, so it makes coordinates count as present.
  EXPECT_TRUE(t.GetCoordsPresent());
  t.SetCoords(2, 1, -0.5f);
  t.SetCoordsPresent(true);
  EXPECT_EQ(t.GetCoords(2, 1), -0.5f);
  // SetCoordsPresent(true) left -0.5 alone, while false zeroes every coordinate, the NaN included.
  t.SetCoordsPresent(false);
  EXPECT_FALSE(t.GetCoordsPresent());
  EXPECT_EQ(t.GetCoords(3, 3), 0.0f);
}

}  // namespace
