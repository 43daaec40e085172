/*
 * Tests the two clear-text readers of TCTab, ReadFromClearTextFile for /CONTAB and
 * ReadFromClearTextFileCTABG for /CTABG, by feeding them text held in memory. The header line has
 * a line count and an atom count; the lines left over after the atom records are read as name
 * lines. The tests cover the keyword search, name lines, record layout, narrowing of out-of-range
 * values, odd counts and malformed numbers. They check what each reader leaves in the table on
 * success, on a missing keyword, on a non-positive line count and on a raised error, and how many
 * change notifications each read sends.
 */
#include "ctab_helpers.h"
#include "reader_fixtures.h"

#include <Vyl_sysutils.h>
#include <Vyl_textfile.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace {

using ctabtest::SlotList;
using ctabtest::Slots;
using readertest::FixtureText;
using vyl::TCTab;
using vyl::TTextFile;

// Two CONTAB records without bonds: a carbon and an oxygen.
const std::string kTwoAtoms = "1 6 12 0 0 0 0 0\n0\n2 8 16 0 0 1 0 0\n0\n";

// Wraps the text in an in-memory TTextFile and runs the CONTAB reader on it.
bool ReadContab(TCTab& t, const std::string& text) {
  TTextFile f;
  f.OpenText(text);
  return t.ReadFromClearTextFile(f);
}

// Same as ReadContab but for the CTABG reader.
bool ReadCtabg(TCTab& t, const std::string& text) {
  TTextFile f;
  f.OpenText(text);
  return t.ReadFromClearTextFileCTABG(f);
}

// Run with LF and CRLF line ends to show that both read the same.
TEST(ContabReader, ReadsTheFixture) {
  for (const bool crlf : {false, true}) {
    SCOPED_TRACE(crlf ? "CRLF" : "LF");
    const std::string lf = FixtureText("ethoxide.contab");
    TCTab t;
    ctabtest::ChangeCounter changes(t);
    ASSERT_TRUE(ReadContab(t, crlf ? readertest::WithCrlf(lf) : lf));
    EXPECT_EQ(changes.count, 3);  // Clear, the body's end and the reader's end
    EXPECT_EQ(t.StrucName(), "ethoxide");
    ASSERT_EQ(t.NAtoms(), 3);
    const struct {
      int atNum, atWeight, attrib, charge;
      float x, y, z;
      SlotList bonds;
    } atoms[] = {
        {6, 12, 8, 0, 0, 0, 0, {{2, 1}}},
        {6, 12, 0, 0, 1.299f, 0.75f, 0, {{1, 1}, {3, 1}}},
        {8, 16, 0, -1, 2.598f, 0, 0.5f, {{2, 1}}},
    };
    for (int i = 1; i <= 3; ++i) {
      SCOPED_TRACE("atom " + std::to_string(i));
      const auto& a = atoms[i - 1];
      EXPECT_EQ(t.GetAtNum(i), a.atNum);
      EXPECT_EQ(t.GetAtWeight(i), a.atWeight);
      EXPECT_EQ(t.GetAttrib(i), a.attrib);
      EXPECT_EQ(t.GetCharge(i), a.charge);
      EXPECT_EQ(t.GetCoords(i, 1), a.x);
      EXPECT_EQ(t.GetCoords(i, 2), a.y);
      EXPECT_EQ(t.GetCoords(i, 3), a.z);
      EXPECT_EQ(Slots(t, i), a.bonds);
    }
  }
}

// The header is "L A". There are L - 2A name lines, and each loses its first character before the
// lines are joined. Examples: "xyz" gives "yz"; "6 2" gives two lines, " ab" and " cd", joined as
// "abcd"; "1 2" gives -3 lines, so none are read.
TEST(ContabReader, NameLines) {
  const struct {
    const char* counts;
    std::string names;
    const char* name;
  } cases[] = {
      {"5 2", " nm\n", "nm"},
      {"4 2", "", ""},
      {"6 2", " ab\n cd\n", "abcd"},
      {"6 2", "xyz\n\n", "yz"},
      {"1 2", "", ""},  // L - 2A below 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.counts) + " '" + c.names + "'");
    TCTab t;
    EXPECT_TRUE(ReadContab(t, std::string("/CONTAB ") + c.counts + "\n" + c.names + kTwoAtoms));
    EXPECT_EQ(t.StrucName(), c.name);
    EXPECT_EQ(t.NAtoms(), 2);
    EXPECT_EQ(t.GetAtNum(2), 8);
  }
}

// The keyword must lie wholly within the eight characters after a slash. "/xxCONTAB" fits exactly;
// "/xxxCONTAB" does not. The five-letter CTABG allows three filler characters. A miss leaves the
// table equal to before, but still sends 2 change notices (CONTAB) or 1 (CTABG).
TEST(ClearTextReaders, FindTheKeyword) {
  const std::string contabBody = " 4 2 rest of the line\n" + kTwoAtoms;
  const std::string ctabgBody = " 2 2\n6 12 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                                "8 16 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
  const struct {
    const char* what;
    std::string text;
    bool contab;
    bool found;
  } cases[] = {
      {"at the start", "/CONTAB" + contabBody, true, true},
      {"after text", "some text, then /CONTAB" + contabBody, true, true},
      {"after another slash", "a/b /CONTAB" + contabBody, true, true},
      {"within eight characters", "/xxCONTAB" + contabBody, true, true},
      {"beyond eight characters", "/xxxCONTAB" + contabBody, true, false},
      {"longer word", "/CONTABLE" + contabBody, true, true},
      {"ended by a line end", "/CONTAB\n" + contabBody, true, true},
      {"no slash", "CONTAB" + contabBody, true, false},
      {"other keyword", "/CTABG" + contabBody, true, false},
      {"slash at the end", "text /", true, false},
      {"empty file", "", true, false},
      {"CTABG", "/CTABG" + ctabgBody, false, true},
      {"CTABG within eight", "/xxxCTABG" + ctabgBody, false, true},
      {"CTABG beyond eight", "/xxxxCTABG" + ctabgBody, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TCTab t;
    ASSERT_TRUE(ReadContab(t, FixtureText("ethoxide.contab")));
    TCTab before;
    before.CopyFrom(t);
    ctabtest::ChangeCounter changes(t);
    EXPECT_EQ(c.contab ? ReadContab(t, c.text) : ReadCtabg(t, c.text), c.found);
    if (c.found) {
      EXPECT_EQ(t.NAtoms(), 2);
      EXPECT_EQ(t.GetAtNum(2), 8);
    } else {
      EXPECT_EQ(t.CompareWith(before), 0);
      EXPECT_EQ(changes.count, c.contab ? 2 : 1);
    }
  }
}

TEST(ContabReader, Records) {
  // Items may be spread over lines at will; a record without bonds ends at
  // its bond count; a bond listed on one side only stays so.
  TCTab t;
  // "4 2" gives no name lines. A record is: number, atomic number, weight, attribute, charge, x,
  // y, z, bond count, then the neighbours, then their bond types. Atom 1 has one bond to 2 of type
  // 2; atom 2 lists none.
  EXPECT_TRUE(ReadContab(t, "/CONTAB 4 2\n1 6 12 0 0 1.25 -3.5 0 1 2 2 2 8 16\n0 0 0 0 0 0\n"));
  EXPECT_EQ(Slots(t, 1), (SlotList{{2, 2}}));
  EXPECT_EQ(Slots(t, 2), SlotList{});
  EXPECT_EQ(t.GetCoords(1, 1), 1.25f);
  EXPECT_EQ(t.GetCoords(1, 2), -3.5f);
  EXPECT_EQ(t.GetAtNum(2), 8);

  // Integers keep their low 8 bits; reals beyond the single range are held
  // at the largest single.
  EXPECT_TRUE(ReadContab(t, "/CONTAB 4 2\n1 262 300 257 -129 1e39 -1e39 1e-50 1 258 3\n2 6 12 0 0 0 0 0 0\n"));
  EXPECT_EQ(t.GetAtNum(1), 6);
  EXPECT_EQ(t.GetAtWeight(1), 44);
  EXPECT_EQ(t.GetAttrib(1), 1);
  EXPECT_EQ(t.GetCharge(1), 127);
  EXPECT_EQ(t.GetCoords(1, 1), FLT_MAX);
  EXPECT_EQ(t.GetCoords(1, 2), -FLT_MAX);
  EXPECT_EQ(t.GetCoords(1, 3), 0.0f);
  EXPECT_EQ(Slots(t, 1), (SlotList{{2, 3}}));
}

TEST(ContabReader, MoreThanTenBondsKeepTheFirstTen) {
  TCTab t;
  // Atom 1 lists twelve neighbours with types cycling 1, 2, 3, and only the first ten are stored.
  // Atom 2 names atom 1 with type 2.
  std::string text = "/CONTAB 26 13\n1 6 12 0 0 0 0 0\n12 2 3 4 5 6 7 8 9 10 11 12 13\n"
                     "1 2 3 1 2 3 1 2 3 1 2 3\n2 8 16 0 0 0 0 0 1 1 2\n";
  for (int i = 3; i <= 13; ++i) text += std::to_string(i) + " 6 12 0 0 0 0 0 0\n";
  EXPECT_TRUE(ReadContab(t, text));
  ASSERT_EQ(t.NAtoms(), 13);
  EXPECT_EQ(Slots(t, 1), (SlotList{{2, 1}, {3, 2}, {4, 3}, {5, 1}, {6, 2}, {7, 3}, {8, 1}, {9, 2}, {10, 3}, {11, 1}}));
  EXPECT_EQ(t.GetAtNum(2), 8);
  EXPECT_EQ(Slots(t, 2), (SlotList{{1, 2}}));
}

TEST(ContabReader, CountsOutOfTheOrdinary) {
  // 131 - 2 * 65 = 1 name line, left empty here.
  std::string many = "/CONTAB 131 65\n\n";  // one name line
  for (int i = 1; i <= 65; ++i) many += std::to_string(i) + " 6 12 0 0 0 0 0 0\n";
  const struct {
    const char* what;
    std::string text;
    bool result;
    int atoms;
  } cases[] = {
      {"more than 63 records", many, false, 63},
      {"file ends inside the records", "/CONTAB 6 3\n1 8 16 0 0 0 0 0 0\n", true, 3},
      {"huge atom count", "/CONTAB 3 2000000000\n1 8 16 0 0 0 0 0 0\n", false, 63},
      {"huge bond count", "/CONTAB 2 1\n1 8 16 0 0 0 0 0 2000000000 2 3\n", true, 1},
      {"huge line count", "/CONTAB 2000000000 1\n", true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TCTab t;
    EXPECT_EQ(ReadContab(t, c.text), c.result);
    EXPECT_EQ(t.NAtoms(), c.atoms);
    EXPECT_TRUE(ctabtest::EntriesAboveCountCleared(t));
  }
  TCTab t;
  ReadContab(t, "/CONTAB 6 3\n1 8 16 0 0 0 0 0 0\n");
  EXPECT_EQ(t.GetAtNum(1), 8);
  EXPECT_EQ(t.GetAtNum(3), 0);  // numbers past the end of the file are 0
}

TEST(ClearTextReaders, LineCountsNotAboveZeroLeaveTheTable) {
  // A line count of 0 or less, or a count given alone, makes both readers fail and leave the table
  // unchanged.
  for (const std::string counts : {"0 2", "-1 0", "0"}) {
    SCOPED_TRACE("'" + counts + "'");
    TCTab t;
    ASSERT_TRUE(ReadContab(t, FixtureText("ethoxide.contab")));
    TCTab before;
    before.CopyFrom(t);
    EXPECT_FALSE(ReadContab(t, "/CONTAB " + counts + "\n" + kTwoAtoms));
    EXPECT_FALSE(ReadCtabg(t, "/CTABG " + counts + "\n" + kTwoAtoms));
    EXPECT_EQ(t.CompareWith(before), 0);
  }
}

TEST(ClearTextReaders, MalformedNumbersRaiseAndKeepTheAtomsAdded) {
  TCTab t;
  TTextFile f;
  // The comma in "1,5" is not a number. The error names the file and line, and atom 1, added
  // before the error, stays.
  f.OpenText("/CONTAB 6 3\n1 6 12 0 0 0 0 0 0\n2 8 16 0 0 0.5 1,5 0 0\n", "x.txt");
  try {
    EXPECT_TRUE(t.ReadFromClearTextFile(f));
    ADD_FAILURE() << "no error raised";
  } catch (const vyl::EInOutError& e) {
    EXPECT_STREQ(e.what(), "x.txt: line 3: bad number '1,5'");
  }
  EXPECT_EQ(t.NAtoms(), 1);
  EXPECT_EQ(t.GetAtNum(1), 6);

  // Bad counts raise before anything is cleared.
  ASSERT_TRUE(ReadContab(t, FixtureText("ethoxide.contab")));
  EXPECT_THROW(ReadContab(t, "/CONTAB 6 x\n"), vyl::EInOutError);
  EXPECT_THROW(ReadCtabg(t, "/CTABG 4x 3\n"), vyl::EInOutError);
  EXPECT_EQ(t.StrucName(), "ethoxide");
  // A lone "-" is rejected as a number too.
  EXPECT_THROW(ReadCtabg(t, "/CTABG 1 1\n6 12 0 0 0 0 2 0 0 0 0 0 0 0 1 0 0 0 0 0 0 -\n"), vyl::EInOutError);
}

TEST(CtabgReader, ReadsTheFixture) {
  TCTab t;
  ctabtest::ChangeCounter changes(t);
  ASSERT_TRUE(ReadCtabg(t, FixtureText("formaldehyde.ctabg")));
  // CTABG sends one change notice fewer than CONTAB on a good read.
  EXPECT_EQ(changes.count, 2);
  EXPECT_EQ(t.StrucName(), "formaldehyde");
  ASSERT_EQ(t.NAtoms(), 2);
  EXPECT_EQ(t.GetAtNum(1), 6);
  EXPECT_EQ(t.GetAtWeight(2), 16);
  EXPECT_EQ(t.GetCoords(2, 1), 1.2f);
  EXPECT_EQ(Slots(t, 1), (SlotList{{2, 2}}));
  EXPECT_EQ(Slots(t, 2), (SlotList{{1, 2}}));
}

TEST(CtabgReader, RecordsHaveNoZAndEightBonds) {
  TCTab t;
  // A CTABG record has atomic number, weight, attribute, charge, x and y, then eight neighbour
  // slots and eight bond types. There is no z, so z reads 0.
  EXPECT_TRUE(ReadCtabg(t, "/CTABG 4 2\n first\n second\n"
                           "6 12 3 -1 1.5 2.5 2 3 4 5 6 7 8 9 1 1 1 1 2 2 2 2\n"
                           "8 16 0 0 7 8 1 0 0 0 0 0 0 0 2 0 0 0 0 0 0 0\n"));
  EXPECT_EQ(t.StrucName(), "firstsecond");
  EXPECT_EQ(t.GetAttrib(1), 3);
  EXPECT_EQ(t.GetCharge(1), -1);
  EXPECT_EQ(t.GetCoords(1, 1), 1.5f);
  EXPECT_EQ(t.GetCoords(1, 2), 2.5f);
  EXPECT_EQ(t.GetCoords(1, 3), 0.0f);
  // Neighbours 3 to 9 name no atom of this two-atom table and are dropped.
  EXPECT_EQ(Slots(t, 1), (SlotList{{2, 1}}));
  EXPECT_EQ(t.GetCoords(2, 3), 0.0f);
  EXPECT_EQ(Slots(t, 2), (SlotList{{1, 2}}));
}

TEST(CtabgReader, EightBondsPerAtom) {
  TCTab t;
  // Atom 1 uses all eight slots: four bonds of type 1, then four of type 2.
  std::string text = "/CTABG 9 9\n6 12 0 0 0 0 2 3 4 5 6 7 8 9 1 1 1 1 2 2 2 2\n";
  for (int i = 2; i <= 9; ++i) text += "6 12 0 0 0 0 1 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0\n";
  EXPECT_TRUE(ReadCtabg(t, text));
  EXPECT_EQ(Slots(t, 1), (SlotList{{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 2}, {8, 2}, {9, 2}}));
}

TEST(ContabReader, NeighboursThatNameNoAtomAreDroppedOnceAllRecordsAreIn) {
  TCTab t;
  // Atom 1 names atom 2 (a later record), atom 7 (none) and itself.
  ASSERT_TRUE(ReadContab(t, "/CONTAB 4 2\n1 6 12 0 0 0 0 0 3 2 7 1 1 2 1\n2 8 16 0 0 1 0 0 1 1 2\n"));
  EXPECT_EQ(Slots(t, 1), (SlotList{{2, 1}}));
  EXPECT_EQ(Slots(t, 2), (SlotList{{1, 2}}));
}

}  // namespace
