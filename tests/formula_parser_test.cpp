#include <Vyl_cform.h>

#include <gtest/gtest.h>

#include <string>

#include "formula_entries.h"

namespace {

using vyl::TMolForm;
using vyltest::Entries;
using vyltest::EntriesOf;

// Texts both parsers read alike.
TEST(FormulaParser, EntriesOfBothParsers) {
  const struct {
    const char* text;
    Entries entries;
  } cases[] = {
      {"H2O", {{1, 1, 2}, {8, 16, 1}}},
      {"h2o", {{1, 1, 2}, {8, 16, 1}}},
      {"CO2", {{27, 59, 2}}},  // cobalt: letters run together into one symbol
      {"C O2", {{6, 12, 1}, {8, 16, 2}}},
      {"C1O2", {{6, 12, 1}, {8, 16, 2}}},
      {"NaCl", {}},
      {"Na Cl", {{11, 23, 1}, {17, 35, 1}}},
      {"Na,Cl", {{11, 23, 1}, {17, 35, 1}}},
      {"Na.Cl", {{11, 23, 1}, {17, 35, 1}}},
      {"13C6", {{6, 13, 6}}},
      {"12 C", {{6, 12, 1}}},
      {"C 6", {{6, 12, 6}}},
      {"D2O", {{1, 2, 2}, {8, 16, 1}}},
      {"d2o", {{1, 2, 2}, {8, 16, 1}}},
      {"3D", {{1, 3, 1}}},
      {"C2H5OH", {{6, 12, 2}, {1, 1, 5}}},  // OH is no symbol: reading stops there
      {"C0", {{6, 12, 1}}},                 // a count of 0 reads as 1
      {"0C", {{6, 12, 1}}},                 // a mass number of 0 takes the default
      {"C6 H12 O6", {{6, 12, 6}, {1, 1, 12}, {8, 16, 6}}},
      {"  C6  H12", {{6, 12, 6}, {1, 1, 12}}},
      {"C-6 *H", {{6, 12, 6}, {1, 1, 1}}},  // other characters are skipped
      {"C\xC3\xA9l2", {{17, 35, 2}}},       // so are the bytes of a non-ASCII letter
      {"C6 12", {{6, 12, 6}}},              // a mass number without symbol ends the reading
      {"C 13 C", {{6, 12, 13}, {6, 12, 1}}},  // a number after a symbol is its count
      {"13 6C", {}},                        // a digit after a mass number and a blank
      {"C300", {{6, 12, 44}}},              // counts and mass numbers wrap modulo 256
      {"300C", {{6, 44, 1}}},
      {"C4294967297", {{6, 12, 1}}},        // numbers are read as 32-bit integers
      {"Fm Md Lr", {{100, 1, 1}, {101, 1, 1}, {103, 0, 1}}},  // default mass numbers 257, 257, 256
      {"NO HO SN", {{102, 255, 1}, {67, 165, 1}, {50, 120, 1}}},
      {"Xx2", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TMolForm scanned, read;
    scanned.ScanMolFormula(c.text);
    read.ReadFromString(c.text);
    EXPECT_EQ(EntriesOf(scanned), c.entries);
    EXPECT_EQ(EntriesOf(read), c.entries);
  }
}

TEST(FormulaParser, BracketsOnlyInScanMolFormula) {
  const struct {
    const char* text;
    Entries scanned;
    Entries read;
  } cases[] = {
      {"(C H3)2", {{6, 12, 2}, {1, 1, 6}}, {}},
      {"Ca(O H)2", {{20, 40, 1}, {8, 16, 2}, {1, 1, 2}}, {{20, 40, 1}}},
      {"(C H3)3N", {{6, 12, 3}, {1, 1, 9}, {7, 14, 1}}, {}},
      // A group without a number stands once; a ")" without "(" resets the
      // multiplier and its number is passed over.
      {"(C H3)", {{6, 12, 1}, {1, 1, 3}}, {}},
      {"C)5 H", {{6, 12, 1}, {1, 1, 1}}, {{6, 12, 1}}},
      // Brackets do not nest: the first ")" closes the group.
      {"((C)2 H)3", {{6, 12, 2}, {1, 1, 1}}, {}},
      // Without a ")" the multiplier stays as it was.
      {"(C H3", {{6, 12, 1}, {1, 1, 3}}, {}},
      // The product of count and multiplier is stored modulo 256.
      {"(C H3)100", {{6, 12, 100}, {1, 1, 44}}, {}},
      // A blank before "(" is read as an entry of its own, which fails.
      {"Ca2 (O H)2", {{20, 40, 2}}, {{20, 40, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TMolForm scanned, read;
    scanned.ScanMolFormula(c.text);
    read.ReadFromString(c.text);
    EXPECT_EQ(EntriesOf(scanned), c.scanned);
    EXPECT_EQ(EntriesOf(read), c.read);
  }
}

TEST(FormulaParser, MoreThanTwentyEntriesEndTheReading) {
  std::string text;
  for (int i = 1; i <= 25; ++i) text += "C" + std::to_string(i) + " ";
  TMolForm scanned, read;
  scanned.ScanMolFormula(text);
  read.ReadFromString(text);
  for (const TMolForm* form : {&scanned, &read}) {
    ASSERT_EQ(form->NumAtoms(), 20);
    EXPECT_EQ(form->GetAtCnt(20), 20);
    EXPECT_EQ(form->GetAtCnt(21), 0);
  }
}

TEST(FormulaParser, ScanNextFormPartLeavesIndexOnTheStoppingCharacter) {
  const struct {
    const char* text;
    int start;
    bool ok;
    int z, mass, count;
    int end;
  } cases[] = {
      {"C6 H12", 1, true, 6, 12, 6, 3},   // the blank that ended the count is not consumed
      {"C6 H12", 3, true, 1, 1, 12, 7},
      {"C6,H12", 1, true, 6, 12, 6, 3},
      {"C H", 1, true, 6, 12, 1, 3},      // a letter after symbol and blank ends it
      {"C(H)", 1, true, 6, 12, 1, 2},
      {"Ca)2", 1, true, 20, 40, 1, 3},
      {"13C6", 1, true, 6, 13, 6, 5},
      {"C6 12", 3, false, 0, 0, 0, 6},    // no symbol up to the end
      {"  (C", 1, false, 0, 0, 0, 3},     // skipped blanks are consumed
      {"C6", 3, false, 0, 0, 0, 3},       // nothing left
      {"C6", 99, false, 0, 0, 0, 99},
      {"C6", 0, false, 0, 0, 0, 0},       // positions start at 1
      {"C6", -5, false, 0, 0, 0, -5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.start));
    int32_t index = c.start, z = 0, mass = 0, count = 0;
    EXPECT_EQ(TMolForm::ScanNextFormPart(c.text, index, z, mass, count), c.ok);
    EXPECT_EQ(index, c.end);
    if (c.ok) {
      EXPECT_EQ(z, c.z);
      EXPECT_EQ(mass, c.mass);
      EXPECT_EQ(count, c.count);
    }
  }
}

TEST(FormulaParser, MolFormulaProperty) {
  TMolForm form;
  EXPECT_EQ(form.GetMolFormula(), "1H2 16O ");
  form.SetMolFormula("Ca(O H)2");
  EXPECT_EQ(EntriesOf(form), (Entries{{20, 40, 1}, {8, 16, 2}, {1, 1, 2}}));
  EXPECT_EQ(form.MolFormula(), "40Ca 16O2 1H2 ");
  form.SetMolFormula("NaCl");
  EXPECT_EQ(form.NumAtoms(), 0);
  EXPECT_EQ(form.GetMolFormula(), "");
}

TEST(FormulaText, ChemElem) {
  const struct {
    int z, mass, count, style;
    const char* text;
  } cases[] = {
      {6, 13, 6, 1, "13C6"}, {6, 13, 6, 0, "C6"},  {1, 2, 2, 1, "2D2"}, {1, 2, 2, 0, "D2"},
      {8, 16, 1, 1, "16O"},  {8, 16, 1, 2, "O"},   {1, 3, 1, 1, "3H"},  {17, 37, 255, 1, "37Cl255"},
      {6, 12, 0, 1, ""},     {6, 12, -1, 1, ""},   {0, 12, 1, 1, ""},   {104, 12, 1, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TMolForm::ChemElem(c.z, c.mass, c.count, static_cast<uint8_t>(c.style)), c.text);
  }
}

TEST(FormulaText, AsString) {
  TMolForm form;
  EXPECT_EQ(form.AsString(0), "H2 O ");
  EXPECT_EQ(form.AsString(1), "1H2 16O ");
  EXPECT_EQ(form.AsString(257), "1H2 16O ");  // only the low 8 bits choose the style
  form.SetAtCnt(1, 0);                          // an entry of count 0 leaves only its blank
  EXPECT_EQ(form.AsString(0), " O ");
  form.Clear();
  EXPECT_EQ(form.AsString(0), "");
  EXPECT_EQ(form.AsString(1), "");
}

TEST(FormulaStorage, SetFormulaRecTakesTheRecordsEntries) {
  vyl::TFormulaRec rec;
  rec.FLeng = 2;
  rec.AtNum = {0, 6, 1};
  rec.AtWgt = {0, 13, 2};
  rec.AtCnt = {0, 1, 4};
  TMolForm form;
  form.SetMolFormula("H2O");
  form.SetFormulaRec(rec);
  EXPECT_EQ(EntriesOf(form), (Entries{{6, 13, 1}, {1, 2, 4}}));
  EXPECT_EQ(form.MolFormula(), "13C 2D4 ");

  // Lengths beyond the record's capacity are cut to it; a negative one empties.
  rec.FLeng = 25;
  rec.AtNum.fill(6);
  rec.AtWgt.fill(12);
  rec.AtCnt.fill(1);
  form.SetFormulaRec(rec);
  EXPECT_EQ(form.NumAtoms(), 20);
  rec.FLeng = -1;
  form.SetFormulaRec(rec);
  EXPECT_EQ(form.NumAtoms(), 0);
}

TEST(FormulaStorage, IndexedAccessIgnoresBadIndicesAndValues) {
  TMolForm form;  // water: (1, 1, 2), (8, 16, 1)
  for (int n : {0, 21, -1}) {
    SCOPED_TRACE(n);
    form.SetNumAtoms(n);
    EXPECT_EQ(form.NumAtoms(), 2);
  }
  for (int idx : {0, 3, -1, 21}) {
    SCOPED_TRACE(idx);
    EXPECT_EQ(form.GetAtNum(idx), 0);
    EXPECT_EQ(form.GetAtWgt(idx), 0);
    EXPECT_EQ(form.GetAtCnt(idx), 0);
    form.SetAtNum(idx, 6);
    form.SetAtWgt(idx, 12);
    form.SetAtCnt(idx, 3);
  }
  form.SetAtNum(1, 0);
  form.SetAtNum(1, 104);
  EXPECT_EQ(vyltest::EntriesOf(form), (Entries{{1, 1, 2}, {8, 16, 1}}));

  form.SetAtNum(1, 103);
  form.SetAtWgt(1, 300);  // low 8 bits
  form.SetAtCnt(2, -1);
  EXPECT_EQ(vyltest::EntriesOf(form), (Entries{{103, 44, 2}, {8, 16, 255}}));

  // Growing the formula brings back what the slots held.
  form.SetNumAtoms(1);
  form.SetNumAtoms(2);
  EXPECT_EQ(form.GetAtCnt(2), 255);
  form.SetNumAtoms(20);
  EXPECT_EQ(form.NumAtoms(), 20);
  EXPECT_EQ(form.GetAtNum(20), 0);
}

}  // namespace
