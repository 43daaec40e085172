#include "ctab_helpers.h"
#include "reader_fixtures.h"

#include <Vyl_sysutils.h>
#include <Vyl_textfile.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using readertest::FixtureText;
using readertest::Lines;
using vyl::TCTab;
using vyl::TProps;
using vyl::TTextFile;

const char* const kAtomC = "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0";
const char* const kAtomO = "    1.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0";

// A record of one carbon atom followed by the given data lines and "$$$$".
std::string OneAtomRecord(std::initializer_list<std::string_view> data) {
  std::string text = Lines({"one atom", "", "", "  1  0  0  0  0  0  0  0  0  0999 V2000", kAtomC, "M  END"});
  for (const auto l : data) {
    text += l;
    text += '\n';
  }
  return text + "$$$$\n";
}

// The IDs of the property list, up to the last one set.
std::vector<std::string> Ids(const TProps& p) {
  std::vector<std::string> out;
  for (int k = 1; k <= vyl::MaxProps; ++k) out.push_back(p[k].ID);
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

TEST(SDReader, ReadsEveryRecordOfAFile) {
  const struct {
    bool result;
    std::string name;
    int atoms;
    int32_t cas;
    std::vector<std::pair<std::string, double>> props;
    int notifications;
  } expected[] = {
      {true, "ethanol", 3, 64175, {{"MELTP", -114.1}, {"BOILP", 78.37}, {"DENSI", 0.789}}, 3},
      {true, "benzene", 6, 71432, {{"MELTP", 5.5}, {"BOILP", 80.1}}, 3},
      // Atom count 0: skipped to its "$$$$"; the items still count and the CAS
      // number reaches the unchanged table.
      {false, "benzene", 6, 7732185, {{"MELTP", 1.5}}, 2},
      {true, "acetic acid", 4, 64197, {{"MELTP", 16.6}, {"BOILP", 118.1}}, 3},
      {false, "acetic acid", 4, 64197, {}, 1},  // at the end of the file
  };
  const std::string lf = FixtureText("records.sdf");
  for (const bool crlf : {false, true}) {
    SCOPED_TRACE(crlf ? "CRLF" : "LF");
    TTextFile f;
    f.OpenText(crlf ? readertest::WithCrlf(lf) : lf);
    TCTab t;
    TProps props;
    int record = 0;
    for (const auto& e : expected) {
      SCOPED_TRACE("call " + std::to_string(++record));
      ctabtest::ChangeCounter changes(t);
      EXPECT_EQ(t.ReadFromMDLSDFile(f, props), e.result);
      EXPECT_EQ(t.StrucName(), e.name);
      EXPECT_EQ(t.NAtoms(), e.atoms);
      EXPECT_EQ(t.BinCASNr(), e.cas);
      EXPECT_EQ(changes.count, e.notifications);
      for (int k = 1; k <= vyl::MaxProps; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        EXPECT_EQ(props[k].ID, i < e.props.size() ? e.props[i].first : "") << "entry " << k;
        if (i < e.props.size()) {
          EXPECT_DOUBLE_EQ(props[k].Par, e.props[i].second) << "entry " << k;
        }
      }
    }
    EXPECT_TRUE(f.Eof());
  }
}

// The molecule of each record is what the molfile reader makes of it.
TEST(SDReader, AgreesWithTheMolfileReader) {
  const std::string text = FixtureText("records.sdf");
  TTextFile sd;
  sd.OpenText(text);
  size_t start = 0;
  for (int record = 1; start < text.size(); ++record) {
    SCOPED_TRACE("record " + std::to_string(record));
    const size_t end = text.find("$$$$\n", start) + 5;
    TCTab fromSD;
    TProps props;
    const bool ok = fromSD.ReadFromMDLSDFile(sd, props);
    TCTab fromMol;
    TTextFile mol;
    mol.OpenText(text.substr(start, end - start));
    EXPECT_EQ(fromMol.ReadFromMDLMolFile(mol), ok);
    if (ok) {
      EXPECT_EQ(fromSD.CompareWith(fromMol) & ~8, 0);  // the CAS number is the SD file's own
    }
    start = end;
  }
}

TEST(SDReader, PropertyEntriesFillInOrderAndTheRestAreEmptied) {
  TTextFile f;
  f.OpenText(OneAtomRecord({"> <MELTP>", "123.5", "", "> <BOILP>", "250", ""}));
  TProps props;
  props[1] = {"WSOLU", 7.0};
  props[3] = {"POLAR", 42.0};
  TCTab t;
  EXPECT_TRUE(t.ReadFromMDLSDFile(f, props));
  EXPECT_EQ(Ids(props), (std::vector<std::string>{"MELTP", "BOILP"}));
  EXPECT_EQ(props[1].Par, 123.5);
  EXPECT_EQ(props[2].Par, 250.0);
  EXPECT_EQ(props[3].Par, 42.0);  // only the ID is emptied
}

TEST(SDReader, DataHeaders) {
  const struct {
    const char* header;
    bool known;
  } cases[] = {
      {"> <MELTP>", true},      {"> <meltp>", true},        {"> <MelTp>", true},
      {"> <MELTP>   ", true},   {"  > <MELTP>", true},      {"\t> <MELTP>\t", true},
      {">  <MELTP>", false},    {"> <MELTP> (1)", false},   {"> <MELTP>x", false},
      {"><MELTP>", false},      {"> <MELTPX>", false},      {"> <MELT>", false},
      {"> < MELTP>", false},    {"MELTP", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.header + "'");
    TTextFile f;
    f.OpenText(OneAtomRecord({c.header, "7.5", ""}));
    TProps props;
    TCTab t;
    EXPECT_TRUE(t.ReadFromMDLSDFile(f, props));
    EXPECT_EQ(Ids(props), c.known ? std::vector<std::string>{"MELTP"} : std::vector<std::string>{});
    EXPECT_TRUE(f.Eof());
  }
}

TEST(SDReader, EveryKnownCodeAndNoMoreThanTwentyEntries) {
  const char* const codes[] = {"MELTP", "BOILP", "DENSI", "REFRX", "LGKOC", "ACCOF", "WAALA",
                               "WAALB", "WSOLU", "DHF0",  "DFF0",  "LOGKF", "ENTR0", "LOGHY",
                               "DIPOL", "HEATV", "MOLVL", "RETIX", "CRITT", "POLAR"};
  std::string data;
  for (int k = 0; k < 20; ++k) data += std::string("> <") + codes[19 - k] + ">\n" + std::to_string(k) + "\n\n";
  data += "> <MELTP>\n99\n\n> <BOILP>\n98\n\n";  // the 21st and 22nd are dropped
  TTextFile f;
  f.OpenText(OneAtomRecord({data}));
  TProps props;
  TCTab t;
  EXPECT_TRUE(t.ReadFromMDLSDFile(f, props));
  for (int k = 1; k <= 20; ++k) {
    EXPECT_EQ(props[k].ID, codes[20 - k]);
    EXPECT_EQ(props[k].Par, k - 1);
  }
}

TEST(SDReader, BlankValueLineTakesTheNextNumber) {
  TTextFile f;
  f.OpenText(OneAtomRecord({"> <DENSI>", "", "   ", "  1.25  rest of the line", "> <BOILP>", "3", ""}));
  TProps props;
  TCTab t;
  EXPECT_TRUE(t.ReadFromMDLSDFile(f, props));
  EXPECT_EQ(Ids(props), (std::vector<std::string>{"DENSI", "BOILP"}));
  EXPECT_EQ(props[1].Par, 1.25);
}

TEST(SDReader, CASItems) {
  const struct {
    const char* header;
    const char* value;
    int32_t stored;
  } cases[] = {
      {"> <CAS_RN>", "7732-18-5", 7732185}, {"> <casregnr>", " 50-00-0 ", 50000},
      {"> <CAS_RN>", "7732-18-4", 0},       {"> <CAS_RN>", "", 0},
      {"> <CAS>", "7732-18-5", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.header) + " " + c.value);
    TTextFile f;
    f.OpenText(OneAtomRecord({c.header, c.value, ""}));
    TProps props;
    TCTab t;
    ctabtest::ChangeCounter changes(t);
    EXPECT_TRUE(t.ReadFromMDLSDFile(f, props));
    EXPECT_EQ(t.BinCASNr(), c.stored);
    // Clear, the CAS setter (valid or not) and the end of the read.
    EXPECT_EQ(changes.count, std::string(c.header) == "> <CAS>" ? 2 : 3);
  }
}

TEST(SDReader, AtomLinesAreFreeFormat) {
  // Symbol: the three characters after z; the standard line reads " Cl".
  TTextFile f;
  f.OpenText(Lines({"", "", "", "  2  1", "    0.0000    0.0000    0.0000 Cl  0  0  0  0",
                    "1.5 2 0 N  1  3", "  1  2  2", "M  END", "$$$$"}));
  TProps props;
  TCTab t;
  EXPECT_TRUE(t.ReadFromMDLSDFile(f, props));
  EXPECT_EQ(t.GetAtNum(1), 17);
  EXPECT_EQ(t.GetAtNum(2), 7);  // "1.5 2 0 N  1  3": the symbol is " N "
  EXPECT_EQ(t.GetAtWeight(2), 15);
  EXPECT_EQ(t.GetCharge(2), 1);
  EXPECT_EQ(t.CheckConnect(2, 1), 2);
  EXPECT_EQ(t.GetCoords(2, 1), 800.0f);
}

TEST(SDReader, MalformedNumbersRaiseAndKeepWhatWasStored) {
  const std::string path = readertest::FixturePath("bad_number.sdf");
  TTextFile f;
  ASSERT_TRUE(f.OpenRead(path));
  TProps props;
  TCTab t;
  ASSERT_TRUE(t.ReadFromMDLSDFile(f, props));
  try {
    EXPECT_TRUE(t.ReadFromMDLSDFile(f, props));
    ADD_FAILURE() << "no error raised";
  } catch (const vyl::EInOutError& e) {
    EXPECT_STREQ(e.what(), (path + ": line 33: bad number 'x.5'").c_str());
  }
  // Cleared and named; the first two atoms are in; the items of the record
  // before are still there.
  EXPECT_EQ(t.StrucName(), "benzene");
  EXPECT_EQ(t.NAtoms(), 6);
  EXPECT_EQ(t.GetAtNum(2), 6);
  EXPECT_EQ(t.GetAtNum(3), 0);
  EXPECT_EQ(props[1].ID, "MELTP");

  const struct {
    const char* what;
    std::string atomLine;
    std::string text;
  } cases[] = {
      // A three-letter symbol leaves its last letter for the mass difference.
      {"three-letter symbol", "    0.0000    0.0000    0.0000 Abc 0  0", "c"},
      // Numbers that fill their columns touch and read as one item.
      {"touching numbers", "    1.0000-1234.5678    0.0000 C   0  0", "1.0000-1234.5678"},
      {"bad charge", "    0.0000    0.0000    0.0000 C   0 +-1", "+-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTextFile g;
    g.OpenText(Lines({"", "", "", "  2  0", kAtomO, c.atomLine, "M  END", "$$$$"}), "x.sdf");
    try {
      EXPECT_TRUE(t.ReadFromMDLSDFile(g, props));
      ADD_FAILURE() << "no error raised";
    } catch (const vyl::EInOutError& e) {
      EXPECT_EQ(e.Text(), c.text);
      EXPECT_EQ(e.Line(), 6);
    }
    EXPECT_EQ(t.GetAtNum(1), 8);
  }

  // A bad bond number and a bad item value raise as well.
  for (const std::string& text :
       {Lines({"", "", "", "  2  1", kAtomC, kAtomO, "  1  x  1", "$$$$"}), OneAtomRecord({"> <MELTP>", "12,5"})}) {
    TTextFile g;
    g.OpenText(text);
    EXPECT_THROW((void)t.ReadFromMDLSDFile(g, props), vyl::EInOutError);
  }
}

TEST(SDReader, EndOfFileAfterTheBondBlock) {
  // The last bond line is the last line of the file: one-sided, no rescaling.
  TTextFile f;
  f.OpenText(Lines({"", "", "", "  2  1", kAtomC, kAtomO, "  1  2  1"}));
  TProps props;
  TCTab t;
  EXPECT_TRUE(t.ReadFromMDLSDFile(f, props));
  EXPECT_EQ(t.CheckConnect(1, 2), 1);
  EXPECT_EQ(t.CheckConnect(2, 1), 0);
  EXPECT_FALSE(t.GetCoordsPresent());

  // The file ends in the atom block: the missing atoms stay cleared.
  f.OpenText(Lines({"", "", "", "  3  0", kAtomC}));
  EXPECT_TRUE(t.ReadFromMDLSDFile(f, props));
  EXPECT_EQ(t.NAtoms(), 3);
  EXPECT_EQ(t.GetAtNum(1), 6);
  EXPECT_EQ(t.GetAtNum(2), 0);

  // Even at the end of the file one atom line is read, giving an empty atom.
  f.OpenText(Lines({"", "", "", "  1  0"}));
  EXPECT_TRUE(t.ReadFromMDLSDFile(f, props));
  EXPECT_EQ(t.NAtoms(), 1);
  EXPECT_EQ(t.GetAtNum(1), 0);
}

TEST(SDReader, BondLinesNamingNoAtomAreIgnored) {
  TTextFile f;
  f.OpenText(Lines({"", "", "", "  2  5", kAtomC, kAtomO, "  1  3  1", "  3  1  1", " 64  1  1", "  1 255  1",
                    "  2  1  2", "M  END", "$$$$"}));
  TProps props;
  TCTab t;
  EXPECT_TRUE(t.ReadFromMDLSDFile(f, props));
  EXPECT_EQ(ctabtest::Slots(t, 1), (ctabtest::SlotList{{2, 2}}));
  EXPECT_EQ(ctabtest::Slots(t, 2), (ctabtest::SlotList{{1, 2}}));
  EXPECT_TRUE(ctabtest::EntriesAboveCountCleared(t));
}

}  // namespace
