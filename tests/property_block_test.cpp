// Charges and mass numbers from the property block ("M  CHG", "M  ISO",
// "M  RAD"), read the same way by every MDL reader.
#include "ctab_helpers.h"
#include "reader_fixtures.h"

#include <Vyl_bytestreams.h>
#include <Vyl_cform.h>
#include <Vyl_records.h>
#include <Vyl_textfile.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using readertest::Lines;

// Nitromethane as older registry exports write it: the atom block has no
// charges, the "M  CHG" line has them. Read without it, the N counts as
// neutral and an O takes a hydrogen: C H4 N O2 instead of C H3 N O2.
const std::string kNitromethane = Lines({
    "nitromethane", "  test", "", "  4  3  0  0  0  0  0  0  0  0999 V2000",
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0",
    "    1.4900    0.0000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0",
    "    2.0800    1.0600    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0",
    "    2.0800   -1.0600    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0",
    "  1  2  1  0", "  2  3  2  0", "  2  4  1  0",
});

struct ReaderCase {
  const char* name;
  // Reads Text, a molfile followed by "$$$$", into Tab; the reader's result.
  std::function<bool(const std::string& Text, vyl::TCTab& Tab)> read;
};

std::vector<ReaderCase> AllReaders() {
  return {
      {"molfile from a text file",
       [](const std::string& Text, vyl::TCTab& Tab) {
         vyl::TTextFile f;
         f.OpenText(Text);
         return Tab.ReadFromMDLMolFile(f);
       }},
      {"molfile from a stream",
       [](const std::string& Text, vyl::TCTab& Tab) {
         vyl::TMemoryStream s(Text);
         return Tab.ReadFromMDLMolStream(s);
       }},
      {"CTAB from a text file",
       [](const std::string& Text, vyl::TCTab& Tab) {
         vyl::TTextFile f;
         f.OpenText(Text);
         for (int i = 0; i < 3; ++i) f.SkipLine();
         return Tab.ReadFromMDLCTabFile(f);
       }},
      {"CTAB from a stream",
       [](const std::string& Text, vyl::TCTab& Tab) {
         vyl::TMemoryStream s(Text.substr(Text.find("  4  3")));
         return Tab.ReadFromMDLCTabStream(s);
       }},
      {"SD file",
       [](const std::string& Text, vyl::TCTab& Tab) {
         vyl::TTextFile f;
         f.OpenText(Text);
         vyl::TProps props;
         return Tab.ReadFromMDLSDFile(f, props);
       }},
      {"record reader",
       [](const std::string& Text, vyl::TCTab& Tab) {
         vyl::TRecordReader reader;
         vyl::TRecord rec;
         const bool ok = reader.OpenText(Text, "<text>", vyl::rfSDFile) && reader.Next(rec) && rec.Ok;
         Tab.CopyFrom(rec.Table);
         return ok;
       }},
  };
}

std::string Formula(const vyl::TCTab& Tab) {
  vyl::TFormulaRec rec;
  if (!Tab.CalcMolecularFormula(rec)) return "";
  vyl::TMolForm form;
  form.SetNumAtoms(rec.FLeng);
  for (int i = 1; i <= rec.FLeng; ++i) {
    form.SetAtNum(i, rec.AtNum[static_cast<size_t>(i)]);
    form.SetAtWgt(i, rec.AtWgt[static_cast<size_t>(i)]);
    form.SetAtCnt(i, rec.AtCnt[static_cast<size_t>(i)]);
  }
  std::string text = form.AsString(0);
  if (!text.empty()) text.pop_back();  // the blank after the last entry
  return text;
}

TEST(PropertyBlock, EveryReaderTakesChargesAndMassNumbersFromIt) {
  const struct {
    const char* what;
    std::string properties;
    std::string formula;
    int massC, chargeN, chargeO;
    bool result;
  } cases[] = {
      {"atom block only", "", "C H4 N O2", 12, 0, 0, true},
      {"charges", "M  CHG  2   2   1   4  -1\n", "C H3 N O2", 12, 1, -1, true},
      {"charges on two lines", "M  CHG  1   2   1\nM  CHG  1   4  -1\n", "C H3 N O2", 12, 1, -1, true},
      {"isotope", "M  CHG  2   2   1   4  -1\nM  ISO  1   1  13\n", "C H3 N O2", 13, 1, -1, true},
      // Any "M  RAD" line sets the atom block's charges aside too.
      {"radical", "M  RAD  1   1   2\n", "C H4 N O2", 12, 0, 0, true},
      {"entry naming no atom", "M  CHG  2   9   1   2   1\n", "C H4 N O2", 12, 1, 0, true},
      {"charge beyond a table", "M  CHG  2   2 200   4  -1\n", "C H3 N O2", 12, 0, -1, false},
      {"mass number beyond a table", "M  ISO  1   1 400\n", "C H4 N O2", 12, 0, 0, false},
  };
  for (const auto& reader : AllReaders()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(reader.name) + ": " + c.what);
      const std::string text = kNitromethane + c.properties + "M  END\n$$$$\n";
      vyl::TCTab t;
      EXPECT_EQ(reader.read(text, t), c.result);
      if (reader.name == std::string("record reader") && !c.result) continue;  // a failed record keeps no table
      EXPECT_EQ(Formula(t), c.formula);
      EXPECT_EQ(t.GetAtWeight(1), c.massC);
      EXPECT_EQ(t.GetCharge(2), c.chargeN);
      EXPECT_EQ(t.GetCharge(4), c.chargeO);
    }
  }
}

TEST(PropertyBlock, AtomBlockChargesStandWithoutChargeLinesAndGoWithThem) {
  // Atom block: N charge code 3 (+1); the "M  CHG" line names only atom 4.
  std::string text = kNitromethane;
  text.replace(text.find(" N   0  0"), 9, " N   0  3");
  vyl::TCTab t;
  ASSERT_TRUE(AllReaders()[0].read(text + "M  ISO  1   1  13\nM  END\n", t));
  EXPECT_EQ(t.GetCharge(2), 1);  // no charge line: the atom block stands
  ASSERT_TRUE(AllReaders()[0].read(text + "M  CHG  1   4  -1\nM  END\n", t));
  EXPECT_EQ(t.GetCharge(2), 0);  // superseded
  EXPECT_EQ(t.GetCharge(4), -1);
}

TEST(PropertyBlock, LinesAfterTheBlockStayUnreadAndAliasTextIsPassedOver) {
  // An alias line carries its text on the next line, which must not end the
  // block; a line that is no property line stays for the caller.
  const std::string text = kNitromethane + "A    1\nMe\nM  CHG  1   2   1\nM  CHG  1   4  -1\nM  END\nnext\n";
  vyl::TTextFile f;
  f.OpenText(text);
  vyl::TCTab t;
  ASSERT_TRUE(t.ReadFromMDLMolFile(f));
  EXPECT_EQ(t.GetCharge(2), 1);
  EXPECT_EQ(t.GetCharge(4), -1);
  EXPECT_EQ(f.ReadLine(), "next");

  f.OpenText(kNitromethane + "> <ID>\n1\n");  // no property block at all
  ASSERT_TRUE(t.ReadFromMDLMolFile(f));
  EXPECT_EQ(f.ReadLine(), "> <ID>");
}

}  // namespace
