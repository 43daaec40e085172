#include "ctab_helpers.h"
#include "mdl_writer.h"
#include "reader_fixtures.h"

#include <Vyl_bytestreams.h>
#include <Vyl_textfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace {

using readertest::FixtureText;
using vyl::TCTab;
using vyl::TMemoryStream;
using vyl::TTextFile;

// CompareWith bits of what a molfile carries: count, name, elements, mass
// numbers, charges and bonds.
constexpr uint16_t kMolfileCarries = 1 | 2 | 16 | 32 | 256 | 4096 | 8192;
constexpr uint16_t kCoordBits = 512 | 1024 | 2048;

std::tm FixedTime() {
  std::tm t{};
  t.tm_year = 125;  // 2025
  t.tm_mon = 2;     // March
  t.tm_mday = 7;
  t.tm_hour = 9;
  t.tm_min = 5;
  return t;
}

// A fixture's molecule, read with the reader that fits its name; SD
// fixtures give one table per valid record.
std::vector<std::unique_ptr<TCTab>> FixtureTables(const std::string& name) {
  std::vector<std::unique_ptr<TCTab>> out;
  TTextFile f;
  f.OpenText(FixtureText(name), name);
  auto t = std::make_unique<TCTab>();
  if (name.ends_with(".sdf")) {
    vyl::TProps props;
    while (!f.Eof()) {
      auto r = std::make_unique<TCTab>();
      if (r->ReadFromMDLSDFile(f, props)) out.push_back(std::move(r));
    }
    return out;
  }
  bool ok = false;
  if (name.ends_with(".mol")) ok = t->ReadFromMDLMolFile(f);
  if (name.ends_with(".contab")) ok = t->ReadFromClearTextFile(f);
  if (name.ends_with(".ctabg")) ok = t->ReadFromClearTextFileCTABG(f);
  EXPECT_TRUE(ok) << name;
  out.push_back(std::move(t));
  return out;
}

const char* const kAllFixtures[] = {"caffeine.mol",   "benzene.mol",     "glycine_zwitterion.mol",
                                    "acetic_acid_labelled.mol", "records.sdf", "ethoxide.contab",
                                    "formaldehyde.ctabg"};

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    lines.push_back(text.substr(start, nl - start));
  return lines;
}

TEST(MDLWriter, MolfileLayout) {
  TCTab t;
  TTextFile f;
  f.OpenText(FixtureText("glycine_zwitterion.mol"));
  ASSERT_TRUE(t.ReadFromMDLMolFile(f));
  EXPECT_EQ(vyl::mdl::MolfileText(t, "HL", "vylchem", 42, "comment", FixedTime()),
            "glycine zwitterion\n"
            "HLvylchem 03072509052D 1   1.00000     0.00000    42\n"
            "comment\n"
            "  5  4  0  0  0  0  0  0  0  0999 V2000\n"
            "    0.0000  400.0000    0.0000 N   0  3  0  0  0  0  0  0  0  0  0  0\n"
            "  346.0000  600.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
            "  693.0000  400.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
            " 1039.0000  600.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
            "  693.0000    0.0000    0.0000 O   0  5  0  0  0  0  0  0  0  0  0  0\n"
            "  1  2  1  0  0  0  0\n"
            "  2  3  1  0  0  0  0\n"
            "  3  4  2  0  0  0  0\n"
            "  3  5  1  0  0  0  0\n"
            "M  CHG  2   1   1   5  -1\n"
            "M  END\n");

  // The writers put the same text around the time of the call.
  auto WithoutTime = [](std::string text) {
    const size_t when = text.find('\n') + 11;
    const std::string digits = text.substr(when, 10);
    EXPECT_TRUE(std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) << digits;
    return text.replace(when, 10, 10, '#');
  };
  const std::string expected = WithoutTime(vyl::mdl::MolfileText(t, "HL", "vylchem", 42, "comment", FixedTime()));
  TTextFile out;
  out.OpenWriteText();
  t.WriteToMDLMolFile(out, "HL", "vylchem", 42, "comment");
  EXPECT_EQ(WithoutTime(out.WrittenText()), expected);
  TMemoryStream s;
  t.WriteToMDLMolStream(s, "HL", "vylchem", 42, "comment");
  EXPECT_EQ(WithoutTime(s.DataString()), expected);

  out.OpenWriteText();
  t.WriteToMDLCTabFile(out);
  EXPECT_EQ(out.WrittenText(), vyl::mdl::CTabText(t));
  EXPECT_EQ(out.WrittenText(), expected.substr(expected.find("  5  4")));
}

TEST(MDLWriter, ProgramLineFields) {
  const struct {
    const char* user;
    const char* prog;
    int32_t regnum;
    bool threeD;
    const char* line;
  } cases[] = {
      {"", "", 0, false, "          03072509052D 1   1.00000     0.00000     0"},
      {"Hans Lohninger", "a very long program name", 999999, true,
       "Haa very l03072509053D 1   1.00000     0.00000999999"},
      {"J\xC3\xBC", "t\tab", 1234567, false, "J tab     03072509052D 1   1.00000     0.00000     0"},
      {"AB", "prog", -5, false, "ABprog    03072509052D 1   1.00000     0.00000     0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    const std::string line = vyl::mdl::ProgramLine(c.user, c.prog, FixedTime(), c.threeD, c.regnum);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(line.size(), 52u);
  }
}

TEST(MDLWriter, HeaderLinesStayOneLineOfAtMostEightyBytes) {
  TCTab t;
  t.AddAtom(ctabtest::Atom(6));
  const std::string umlaut = "\xC3\xBC";  // two bytes
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"two\nlines\r\n", "two lines  "},
      {std::string(100, 'x'), std::string(80, 'x')},
      {std::string(79, 'x') + umlaut, std::string(79, 'x')},
      {std::string(78, 'x') + umlaut + "y", std::string(78, 'x') + umlaut},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    t.SetStrucName(c.in);
    const auto lines = SplitLines(vyl::mdl::MolfileText(t, "", "", 0, c.in, FixedTime()));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], c.out);
    EXPECT_EQ(lines[2], c.out);
    EXPECT_EQ(lines[3].substr(0, 6), "  1  0");
  }
}

TEST(MDLWriter, ChargesAndIsotopes) {
  struct A {
    int z, weight, charge;
    const char* columns;  // 32-39: symbol, mass difference, charge code
  };
  const A atoms[] = {
      {6, 12, 1, "C   0  3"},    {7, 14, -3, "N   0  7"},  {8, 16, 4, "O   0  0"},
      {26, 56, 16, "Fe  0  0"},  {6, 13, 0, "C   1  0"},  {6, 18, 0, "C   0  0"},
      {1, 3, 0, "H   2  0"},    {92, 235, 0, "U  -3  0"}, {100, 1, 0, "Fm  0  0"},
      {0, 255, 0, "*  -1  0"},   {17, 0, -1, "Cl  0  5"}, {103, 4, 0, "Lr  4  0"},
  };
  TCTab t;
  for (const auto& a : atoms) {
    vyl::CTElem e = ctabtest::Atom(a.z);
    e.AtWeight = static_cast<uint8_t>(a.weight);
    e.Charge = static_cast<int8_t>(a.charge);
    t.AddAtom(e);
  }
  const auto lines = SplitLines(vyl::mdl::CTabText(t));
  for (size_t i = 0; i < std::size(atoms); ++i) {
    SCOPED_TRACE("atom " + std::to_string(i + 1));
    ASSERT_EQ(lines[i + 1].size(), 69u);
    EXPECT_EQ(lines[i + 1].substr(31, 8), atoms[i].columns);
  }
  // The property lines carry what the columns cannot: charge +4, mass 18.
  // A charge beyond 15 and a mass number of the default isotope do not
  // appear. The mass byte wraps: 1 on fermium is its 257, 4 on lawrencium 260.
  EXPECT_EQ(lines[13], "M  CHG  4   1   1   2  -3   3   4  11  -1");
  EXPECT_EQ(lines[14], "M  ISO  5   5  13   6  18   7   3   8 235  12 260");
  EXPECT_EQ(lines[15], "M  END");
  EXPECT_EQ(lines.size(), 16u);
}

TEST(MDLWriter, PropertyLinesHoldEightEntries) {
  TCTab t;
  for (int i = 0; i < 9; ++i) {
    vyl::CTElem e = ctabtest::Atom(6);
    e.Charge = 1;
    t.AddAtom(e);
  }
  const auto lines = SplitLines(vyl::mdl::CTabText(t));
  EXPECT_EQ(lines[10], "M  CHG  8   1   1   2   1   3   1   4   1   5   1   6   1   7   1   8   1");
  EXPECT_EQ(lines[11], "M  CHG  1   9   1");
}

TEST(MDLWriter, CoordinatesInAngstromAsFarAsTheUnitSays) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    vyl::CoordUnitType unit;
    float x, y, z;
    const char* columns;
  } cases[] = {
      {vyl::cuUnknown, 1.5f, -2.25f, 0.125f, "    1.5000   -2.2500    0.1250"},
      {vyl::cuPixel, 1.5f, -2.25f, 0.125f, "    1.5000   -2.2500    0.1250"},
      {vyl::cuAngstrom, 1.5f, -2.25f, 0.125f, "    1.5000   -2.2500    0.1250"},
      {vyl::cuNanoM, 0.15f, -0.25f, 2.0f, "    1.5000   -2.5000   20.0000"},
      {vyl::cuPicoM, 150.0f, -225.0f, 12.5f, "    1.5000   -2.2500    0.1250"},
      // Values that do not fit ten columns lose decimals, then become 0.
      {vyl::cuUnknown, 123456.79f, -99999.99f, 3276.7f, "123456.789-99999.992 3276.7000"},
      {vyl::cuUnknown, 1e12f, nan, -0.0f, "    0.0000    0.0000    0.0000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns);
    TCTab t;
    t.AddAtom(ctabtest::Atom(6, c.x, c.y, c.z));
    t.SetCoordUnits(c.unit);
    EXPECT_EQ(SplitLines(vyl::mdl::CTabText(t))[1].substr(0, 30), c.columns);
  }
}

// Whatever the reader made of a fixture, the writers give it back: every
// molfile writer to its reader, and the CONTAB writer to its reader.
TEST(Writers, RoundTripEveryFixture) {
  for (const char* name : kAllFixtures) {
    const bool fromMDL = !std::string(name).ends_with("contab") && !std::string(name).ends_with("ctabg");
    int record = 0;
    for (const auto& original : FixtureTables(name)) {
      SCOPED_TRACE(std::string(name) + " #" + std::to_string(++record));
      const TCTab& t = *original;
      // Read back from a molfile: the same molecule; the coordinates of a
      // table the MDL readers made are already rescaled and come back as
      // they are.
      auto CheckMolfile = [&](const TCTab& back, bool withName) {
        const uint16_t diff = t.CompareWith(back);
        EXPECT_EQ(diff & kMolfileCarries & (withName ? 0xFFFF : ~2), 0) << diff;
        if (fromMDL) {
          EXPECT_EQ(diff & kCoordBits, 0) << diff;
        }
      };

      TTextFile f;
      f.OpenWriteText();
      t.WriteToMDLMolFile(f, "TS", "test", 1, "round trip");
      TCTab back;
      TTextFile in;
      in.OpenText(f.WrittenText());
      EXPECT_TRUE(back.ReadFromMDLMolFile(in));
      CheckMolfile(back, true);

      TMemoryStream s;
      t.WriteToMDLMolStream(s, "TS", "test", 1, "round trip");
      s.SetPosition(0);
      EXPECT_TRUE(back.ReadFromMDLMolStream(s));
      CheckMolfile(back, true);

      f.OpenWriteText();
      t.WriteToMDLCTabFile(f);
      in.OpenText(f.WrittenText());
      EXPECT_TRUE(back.ReadFromMDLCTabFile(in));
      CheckMolfile(back, false);

      TMemoryStream s2;
      t.WriteToMDLCTabStream(s2);
      s2.SetPosition(0);
      EXPECT_TRUE(back.ReadFromMDLCTabStream(s2));
      CheckMolfile(back, false);

      // CONTAB carries everything but the markers, the unit and the CAS number.
      f.OpenWriteText();
      t.WriteToClearTextFile(f);
      in.OpenText(f.WrittenText());
      EXPECT_TRUE(back.ReadFromClearTextFile(in));
      EXPECT_EQ(t.CompareWith(back) & ~(4 | 8 | 64), 0) << f.WrittenText();
    }
  }
}

TEST(Writers, RealFilesRoundTrip) {
  const auto dir = std::filesystem::temp_directory_path() / ("vylchem_writers_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto t = std::move(FixtureTables("caffeine.mol").front());
  const std::string mol = (dir / "caffeine.mol").string();
  const std::string contab = (dir / "caffeine.contab").string();
  TTextFile f;
  ASSERT_TRUE(f.OpenWrite(mol));
  t->WriteToMDLMolFile(f, "TS", "test", 7, "");
  ASSERT_TRUE(f.Close());
  ASSERT_TRUE(f.OpenWrite(contab));
  t->WriteToClearTextFile(f);
  ASSERT_TRUE(f.Close());

  TCTab back;
  ASSERT_TRUE(f.OpenRead(mol));
  EXPECT_TRUE(back.ReadFromMDLMolFile(f));
  EXPECT_EQ(back.CompareWith(*t), 0);
  ASSERT_TRUE(f.OpenRead(contab));
  EXPECT_TRUE(back.ReadFromClearTextFile(f));
  EXPECT_EQ(back.CompareWith(*t), 0);
  f.Close();
  std::filesystem::remove_all(dir);
}

// Random molecules written as molfiles with bond lines in random order and
// orientation: what the reader makes of them, the writer writes so that the
// reader makes exactly that again, bond slots included.
TEST(MDLWriter, BondLinesRebuildEveryBondList) {
  std::mt19937 rng(20250307);
  auto Below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int n = 2 + Below(40);
    std::vector<std::vector<int>> bonds;  // a, b, type
    std::vector<int> degree(static_cast<size_t>(n) + 1, 0);
    for (int b = 2; b <= n; ++b) {  // a tree, then extra bonds
      const int a = 1 + Below(b - 1);
      if (degree[static_cast<size_t>(a)] < 4) {
        bonds.push_back({a, b, 1 + Below(4)});
        ++degree[static_cast<size_t>(a)], ++degree[static_cast<size_t>(b)];
      }
    }
    for (int k = Below(n); k > 0; --k) {
      const int a = 1 + Below(n), b = 1 + Below(n);
      const bool taken = std::any_of(bonds.begin(), bonds.end(), [&](const auto& x) {
        return (x[0] == a && x[1] == b) || (x[0] == b && x[1] == a);
      });
      if (a != b && !taken && degree[static_cast<size_t>(a)] < 6 && degree[static_cast<size_t>(b)] < 6) {
        bonds.push_back({a, b, 1 + Below(3)});
        ++degree[static_cast<size_t>(a)], ++degree[static_cast<size_t>(b)];
      }
    }
    std::shuffle(bonds.begin(), bonds.end(), rng);
    char line[80];
    std::string text = "random\n\n\n";
    std::snprintf(line, sizeof line, "%3d%3zu\n", n, bonds.size());
    text += line;
    for (int i = 1; i <= n; ++i) {
      std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f C   0  0\n", Below(1000) / 10.0, Below(1000) / 10.0, 0.0);
      text += line;
    }
    for (auto& b : bonds) {
      if (Below(2)) std::swap(b[0], b[1]);
      std::snprintf(line, sizeof line, "%3d%3d%3d\n", b[0], b[1], b[2]);
      text += line;
    }
    TCTab t;
    TTextFile f;
    f.OpenText(text);
    ASSERT_TRUE(t.ReadFromMDLMolFile(f));
    f.OpenText(vyl::mdl::MolfileText(t, "", "", 0, "", FixedTime()));
    TCTab back;
    ASSERT_TRUE(back.ReadFromMDLMolFile(f));
    EXPECT_EQ(back.CompareWith(t), 0) << text;
  }
}

// Bond lists that no order of lines rebuilds, and lists that are not
// symmetric, still give every bond once.
TEST(MDLWriter, EveryBondOnceWhereNoOrderRebuildsTheLists) {
  // A triangle whose lists are [3, 2], [3, 1], [2, 1]: the bond 2-3 would
  // have to be written from both sides.
  TCTab t;
  for (int i = 0; i < 3; ++i) t.AddAtom(ctabtest::Atom(6, static_cast<float>(i)));
  const int lists[3][2] = {{3, 2}, {3, 1}, {2, 1}};
  for (int a = 1; a <= 3; ++a)
    for (int s = 1; s <= 2; ++s) {
      t.SetConnTo(a, s, lists[a - 1][s - 1]);
      t.SetTypConn(a, s, 1);
    }
  // A bond listed on one side, one to an atom that does not exist and one of
  // an atom to itself.
  t.AddAtom(ctabtest::Atom(8, 5));
  t.EnterConn(4, 1, 2);
  t.EnterConn(4, 9, 1);
  t.EnterConn(4, 4, 1);

  const auto lines = SplitLines(vyl::mdl::CTabText(t));
  EXPECT_EQ(lines[0].substr(0, 6), "  4  4");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.begin() + 9),
            (std::vector<std::string>{"  1  3  1  0  0  0  0", "  1  2  1  0  0  0  0", "  2  3  1  0  0  0  0",
                                      "  4  1  2  0  0  0  0"}));
  TTextFile f;
  f.OpenText(vyl::mdl::CTabText(t));
  TCTab back;
  ASSERT_TRUE(back.ReadFromMDLCTabFile(f));
  for (const auto& [a, b, type] : std::vector<std::tuple<int, int, int>>{{1, 2, 1}, {1, 3, 1}, {2, 3, 1}, {1, 4, 2}}) {
    EXPECT_EQ(back.CheckConnect(a, b), type) << a << "-" << b;
    EXPECT_EQ(back.CheckConnect(b, a), type) << b << "-" << a;
  }
}

TEST(ContabWriter, Layout) {
  TCTab t;
  TTextFile f;
  f.OpenText(FixtureText("ethoxide.contab"));
  ASSERT_TRUE(t.ReadFromClearTextFile(f));
  f.OpenWriteText();
  t.WriteToClearTextFile(f);
  EXPECT_EQ(f.WrittenText(),
            "/CONTAB 7 3\n"
            " ethoxide\n"
            "1 6 12 8 0 0 0 0\n"
            "1 2 1\n"
            "2 6 12 0 0 1.299 0.75 0\n"
            "2 1 3 1 1\n"
            "3 8 16 0 -1 2.598 0 0.5\n"
            "1 2 1\n");

  // An empty table reads back as an empty table.
  TCTab empty;
  f.OpenWriteText();
  empty.WriteToClearTextFile(f);
  EXPECT_EQ(f.WrittenText(), "/CONTAB 1 0\n \n");
  TTextFile in;
  in.OpenText(f.WrittenText());
  EXPECT_TRUE(t.ReadFromClearTextFile(in));
  EXPECT_EQ(t.CompareWith(empty), 0);
}

TEST(ContabWriter, EveryFieldComesBackExactly) {
  const float odd[] = {0.1f, 1e-7f, 3.4e38f, -0.0f, 123456.79f, 16777217.0f, 1.0f / 3.0f, -7.25e-30f};
  TCTab t;
  t.SetStrucName("odd values");
  for (size_t i = 0; i + 2 < std::size(odd); ++i) {
    vyl::CTElem e = ctabtest::Atom(static_cast<int>(i * 37 % 256), odd[i], odd[i + 1], odd[i + 2]);
    e.AtWeight = static_cast<uint8_t>(255 - i);
    e.Attrib = static_cast<uint8_t>(i * 50);
    e.Charge = static_cast<int8_t>(i % 2 ? -128 : 127);
    e.ConnTo = {0, static_cast<uint8_t>((i + 1) % 6 + 1), static_cast<uint8_t>((i + 2) % 6 + 1)};
    e.TypConn = {0, 255, 7};
    t.AddAtom(e);
  }
  TTextFile f;
  f.OpenWriteText();
  t.WriteToClearTextFile(f);
  TTextFile in;
  in.OpenText(f.WrittenText());
  TCTab back;
  ASSERT_TRUE(back.ReadFromClearTextFile(in));
  EXPECT_EQ(back.CompareWith(t), 0) << f.WrittenText();

  // Coordinates that are no number are written as 0.
  t.SetCoords(1, 1, std::numeric_limits<float>::infinity());
  f.OpenWriteText();
  t.WriteToClearTextFile(f);
  in.OpenText(f.WrittenText());
  ASSERT_TRUE(back.ReadFromClearTextFile(in));
  EXPECT_EQ(back.GetCoords(1, 1), 0.0f);
}

TEST(MolConnXWriter, Layout) {
  TCTab t;
  TTextFile f;
  f.OpenText(FixtureText("glycine_zwitterion.mol"));
  ASSERT_TRUE(t.ReadFromMDLMolFile(f));
  t.AddAtom(ctabtest::Atom(0));
  f.OpenWriteText();
  t.WriteToMolConnXFile(17, f);
  EXPECT_EQ(f.WrittenText(),
            "      17  glycine zwitterion\n"
            "    6    4\n"
            "    1 N    1\n"
            "    2 C    0\n"
            "    3 C    0\n"
            "    4 O    0\n"
            "    5 O   -1\n"
            "    6 *    0\n"
            "    1    2    1\n"
            "    2    3    1\n"
            "    3    4    2\n"
            "    3    5    1\n"
            "END\n");
}

}  // namespace
