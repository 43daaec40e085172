/*
 * Tests the molecule writers of TCTab (MDL molfile and CTab, CONTAB clear text, MolConnX) along
 * with the bond-line solver in vyl::bondblock and the fixed-width number output of vyl::textout.
 * Fixtures are read with the reader their extension selects. They are then written through each
 * writer to a string, a memory stream or a real file and read back. CompareWith returns a bit set
 * of differing properties, which the checks mask to what each format carries. Layout tests pin
 * exact texts, with the time fixed by FixedTime or masked out, and randomised tests check the
 * writer's solver and number formatting against plain reference versions.
 */
#include "bond_block.h"
#include "bond_lines_reference.h"
#include "ctab_helpers.h"
#include "mdl_writer.h"
#include "reader_fixtures.h"
#include "text_out.h"

#include <Vyl_bytestreams.h>
#include <Vyl_textfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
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
// These CompareWith bits are checked only for tables that the MDL readers built.
constexpr uint16_t kCoordBits = 512 | 1024 | 2048;

// Every writer call gets the same moment, so the time digits on the molfile program line can be
// predicted.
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
  // An SD fixture keeps only the records whose read succeeds, so a bad record is skipped without
  // failing the test.
  if (name.ends_with(".sdf")) {
    vyl::TProps props;
    while (!f.Eof()) {
      auto r = std::make_unique<TCTab>();
      if (r->ReadFromMDLSDFile(f, props)) out.push_back(std::move(r));
    }
    return out;
  }
  // Any other name must end in one known extension. If none matches, ok stays false and the
  // expectation fails naming the file, yet the empty table is still returned.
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

// Only pieces closed by '\n' are returned; text after the last '\n' is dropped.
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
  // The charge columns hold 3 for N and 5 for O, and the M CHG line repeats these as +1 on atom 1
  // and -1 on atom 5.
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
    // The program line starts after the first '\n'. Two user characters and eight program
    // characters come first, so the ten time digits begin ten characters into that line. They are
    // checked to be digits and then replaced with '#'.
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

  // OpenWriteText starts a fresh in-memory text, so the CTab output is compared alone. It must
  // equal the molfile from its counts line on, that is, the molfile without its three header
  // lines.
  out.OpenWriteText();
  t.WriteToMDLCTabFile(out);
  EXPECT_EQ(out.WrittenText(), vyl::mdl::CTabText(t));
  EXPECT_EQ(out.WrittenText(), expected.substr(expected.find("  5  4")));
}

TEST(MDLWriter, ProgramLineFields) {
  // As the expected lines show, the user field keeps two characters and the program field eight,
  // padded with blanks. A tab becomes a blank, and the two-byte "ü" leaves only "J" and a blank.
  // The flag picks 3D or 2D. A registry number appears only when it fits six columns and is not
  // negative, and is otherwise 0.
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
  EXPECT_TRUE(t.AddAtom(ctabtest::Atom(6)));
  const std::string umlaut = "\xC3\xBC";  // two bytes
  // Each '\n' and '\r' becomes a blank, so "two\nlines\r\n" gives "two lines" plus two blanks. The
  // cut at 80 bytes never splits the two-byte character: 79 x's plus it (81 bytes) drop it whole,
  // while 78 x's keep it and end at exactly 80.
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
  // In the expected columns, a charge the column can carry becomes a code (+1 as 3, -3 as 7, -1 as
  // 5), while +4 and 16 both give 0. Carbon 13 gives a mass difference of 1, and carbon 18 gives
  // 0.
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
    EXPECT_TRUE(t.AddAtom(e));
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
  // Atom 10, the element-0 atom with weight 255, also gets no ISO entry, although its column shows
  // -1.
  EXPECT_EQ(lines[14], "M  ISO  5   5  13   6  18   7   3   8 235  12 260");
  EXPECT_EQ(lines[15], "M  END");
  EXPECT_EQ(lines.size(), 16u);
}

TEST(MDLWriter, PropertyLinesHoldEightEntries) {
  TCTab t;
  for (int i = 0; i < 9; ++i) {
    vyl::CTElem e = ctabtest::Atom(6);
    e.Charge = 1;
    EXPECT_TRUE(t.AddAtom(e));
  }
  const auto lines = SplitLines(vyl::mdl::CTabText(t));
  // Nine charged atoms need two CHG lines: the first holds eight entries, and the second holds the
  // ninth with its own count of 1.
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
    EXPECT_TRUE(t.AddAtom(ctabtest::Atom(6, c.x, c.y, c.z)));
    t.SetCoordUnits(c.unit);
    EXPECT_EQ(SplitLines(vyl::mdl::CTabText(t))[1].substr(0, 30), c.columns);
  }
}

// Whatever the reader made of a fixture, the writers give it back: every
// molfile writer to its reader, and the CONTAB writer to its reader.
TEST(Writers, RoundTripEveryFixture) {
  for (const char* name : kAllFixtures) {
    // The .mol and .sdf fixtures are read by the MDL readers, so only for them are the coordinate
    // bits checked.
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
        // The CTab writers start at the counts line and write no name, so for them bit 2, the name
        // in the list above kMolfileCarries, is masked out.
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
      // The reader starts at the stream's current position, so the position is set back to 0 after
      // writing; the same applies to s2 below.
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
  // The process id in the directory name keeps concurrent runs from sharing files.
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
  // Through real files the tables must agree on every CompareWith bit.
  EXPECT_EQ(back.CompareWith(*t), 0);
  ASSERT_TRUE(f.OpenRead(contab));
  EXPECT_TRUE(back.ReadFromClearTextFile(f));
  EXPECT_EQ(back.CompareWith(*t), 0);
  EXPECT_TRUE(f.Close());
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
    // n is 2 to 41 atoms. A tree bond joins each atom b to an earlier atom only while that atom
    // has fewer than four bonds, so the graph may fall into pieces. Extra bonds add no self-bond
    // or duplicate and stop at six bonds per atom.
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
    // Shuffling the lines here, and swapping the ends of about half of them below, makes the
    // reader build slot orders that the writer must reproduce.
    std::shuffle(bonds.begin(), bonds.end(), rng);
    char line[80];
    std::string text = "random\n\n\n";
    std::snprintf(line, sizeof line, "%3d%3zu\n", n, bonds.size());
    text += line;
    for (int i = 1; i <= n; ++i) {
      // The coordinates are whole tenths, which four decimals hold exactly.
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
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(t.AddAtom(ctabtest::Atom(6, static_cast<float>(i))));
  const int lists[3][2] = {{3, 2}, {3, 1}, {2, 1}};
  for (int a = 1; a <= 3; ++a)
    for (int s = 1; s <= 2; ++s) {
      t.SetConnTo(a, s, lists[a - 1][s - 1]);
      t.SetTypConn(a, s, 1);
    }
  // A bond listed on one side, one to an atom that does not exist and one of
  // an atom to itself.
  EXPECT_TRUE(t.AddAtom(ctabtest::Atom(8, 5)));
  // As the expected line "4 1 2" shows, this enters the bond 4-1 of type 2 on atom 4's side only.
  // Atom 9 is past the four atoms, and 4-4 is a self-bond; neither is written.
  t.EnterConn(4, 1, 2);
  t.EnterConn(4, 9, 1);
  t.EnterConn(4, 4, 1);

  const auto lines = SplitLines(vyl::mdl::CTabText(t));
  // The counts line gives four atoms and four bonds: the three triangle bonds plus 4-1.
  EXPECT_EQ(lines[0].substr(0, 6), "  4  4");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.begin() + 9),
            (std::vector<std::string>{"  1  3  1  0  0  0  0", "  1  2  1  0  0  0  0", "  2  3  1  0  0  0  0",
                                      "  4  1  2  0  0  0  0"}));
  TTextFile f;
  f.OpenText(vyl::mdl::CTabText(t));
  TCTab back;
  ASSERT_TRUE(back.ReadFromMDLCTabFile(f));
  // Reading back finds each bond from both ends with its type, so the one-sided 4-1 becomes
  // symmetric.
  for (const auto& [a, b, type] : std::vector<std::tuple<int, int, int>>{{1, 2, 1}, {1, 3, 1}, {2, 3, 1}, {1, 4, 2}}) {
    EXPECT_EQ(back.CheckConnect(a, b), type) << a << "-" << b;
    EXPECT_EQ(back.CheckConnect(b, a), type) << b << "-" << a;
  }
}

// The writer's solver against the plain one, on random tables: lists as
// the readers build them from lines in the usual order (where several
// choices of lines rebuild them), in random order (often none does), and
// slots that are not compact or not symmetric.
TEST(MDLWriter, BondLinesMatchThePlainSolver) {
  std::mt19937 rng(20251212);
  auto Below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 3000; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // n runs from 1 to MaxAtoms. The loop tries n*(1..6)/2 random bonds, skips self-bonds, repeats
    // and atoms already at MaxConn, and records each bond on both sides.
    const int n = 1 + Below(vyl::MaxAtoms);
    TCTab t;
    for (int i = 0; i < n; ++i) EXPECT_TRUE(t.AddAtom(ctabtest::Atom(6)));
    std::vector<std::vector<std::pair<int, int>>> nb(static_cast<size_t>(n) + 1);
    for (int k = n * (1 + Below(6)) / 2; k > 0; --k) {
      const int a = 1 + Below(n), b = 1 + Below(n);
      auto& la = nb[static_cast<size_t>(a)];
      auto& lb = nb[static_cast<size_t>(b)];
      if (a == b || la.size() >= vyl::MaxConn || lb.size() >= vyl::MaxConn ||
          std::any_of(la.begin(), la.end(), [b](const auto& e) { return e.first == b; }))
        continue;
      const int type = 1 + Below(4);
      la.emplace_back(b, type);
      lb.emplace_back(a, type);
    }
    // round % 4 cycles through the four list shapes, so each shape gets a quarter of the rounds.
    const int mode = round % 4;
    for (int a = 1; a <= n; ++a) {
      auto& l = nb[static_cast<size_t>(a)];
      if (mode == 0 || mode == 3) {  // higher neighbours in any order, then the lower ones ascending
        // stable_partition moves the neighbours above a to the front. Those are then shuffled, and
        // the lower ones are sorted ascending by neighbour, then by type.
        auto lower = std::stable_partition(l.begin(), l.end(), [a](const auto& e) { return e.first > a; });
        std::shuffle(l.begin(), lower, rng);
        std::sort(lower, l.end());
      } else {
        std::shuffle(l.begin(), l.end(), rng);
      }
      for (size_t s = 0; s < l.size(); ++s) {
        t.SetConnTo(a, static_cast<int>(s) + 1, l[s].first);
        t.SetTypConn(a, static_cast<int>(s) + 1, l[s].second);
      }
    }
    // Mode 2 replaces the lists set above with the ones ReadFromMDLMolFile builds. With a single
    // atom there can be no bond line.
    if (mode == 2 && n > 1) {  // the readers' lists, from lines in random order
      std::string text = "random\n\n\n";
      std::vector<std::array<int, 3>> lines;
      for (int a = 1; a <= n; ++a)
        for (const auto& [b, type] : nb[static_cast<size_t>(a)])
          if (a < b) lines.push_back(Below(2) ? std::array<int, 3>{a, b, type} : std::array<int, 3>{b, a, type});
      std::shuffle(lines.begin(), lines.end(), rng);
      char line[80];
      std::snprintf(line, sizeof line, "%3d%3zu\n", n, lines.size());
      text += line;
      for (int i = 1; i <= n; ++i) text += "    0.0000    0.0000    0.0000 C   0  0\n";
      for (const auto& l : lines) {
        std::snprintf(line, sizeof line, "%3d%3d%3d\n", l[0], l[1], l[2]);
        text += line;
      }
      TTextFile f;
      f.OpenText(text);
      ASSERT_TRUE(t.ReadFromMDLMolFile(f)) << text;
    }
    if (mode == 3 && Below(2)) {  // a gap, a dangling slot, a type that differs
      const int a = 1 + Below(n), s = 1 + Below(vyl::MaxConn);
      // 0 leaves a gap in the slots. Otherwise the neighbour may be as high as MaxAtoms+2, which
      // can lie past the table's n atoms.
      t.SetConnTo(a, s, Below(2) ? 0 : 1 + Below(vyl::MaxAtoms + 2));
      t.SetTypConn(a, s, 1 + Below(4));
    }

    std::vector<vyltest::PlainBondLine> got;
    // Both solvers must give the same lines in the same order, once for the molfile lines and once
    // for the each-bond-once list.
    for (const auto& b : vyl::bondblock::MolfileBondLines(t)) got.emplace_back(b.First, b.Second, b.Typ);
    EXPECT_EQ(got, vyltest::PlainMolfileBondLines(t));
    got.clear();
    for (const auto& b : vyl::bondblock::EachBondOnce(t)) got.emplace_back(b.First, b.Second, b.Typ);
    EXPECT_EQ(got, vyltest::PlainEachBondOnce(t));
  }
}

// The exact conversion the fixed-point fields must match.
std::string PlainFixed(double value, int decimals, int width) {
  // Tries the requested decimals, then fewer, until the text fits width; for example, 123456.789
  // in width 10 needs three decimals. Adding 0.0 turns -0.0 into +0.0, so it prints without a
  // sign, while small negatives that round to zero keep their minus. Non-finite values, and values
  // too wide even with no decimals, fall back to 0 with all decimals. That fallback can itself be
  // wider than width, since padding only adds blanks on the left.
  std::array<char, 400> buf{};
  auto padded = [width](std::string text) {
    return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(text.size()))), ' ') + text;
  };
  if (std::isfinite(value))
    for (int d = decimals; d >= 0; --d) {
      const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value + 0.0, std::chars_format::fixed, d);
      if (r.ec == std::errc() && r.ptr - buf.data() <= width) return padded(std::string(buf.data(), r.ptr));
    }
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), 0.0, std::chars_format::fixed, decimals);
  return padded(std::string(buf.data(), r.ptr));
}

TEST(TextOut, NumbersMatchTheExactConversion) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int i = 0; i < 400000; ++i) {
    double v = 0;
    switch (i % 8) {
      case 0: {  // any single: huge, tiny, NaN, infinities
        const auto bits = static_cast<uint32_t>(rng());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        v = f;
        break;
      }
      // Multiples of 1/32 are exact in binary, so many lie exactly halfway between two outputs;
      // 0.03125 at four decimals is one example.
      case 1: v = static_cast<double>(static_cast<int64_t>(rng() % 2000001) - 1000000) / 32.0; break;  // ties
      case 2: v = static_cast<double>(static_cast<int64_t>(rng() % 2000001) - 1000000) / 20000.0; break;
      case 3: v = unit(rng) * std::pow(10.0, static_cast<double>(rng() % 14) - 4); break;
      case 4: v = static_cast<float>(unit(rng) * 2000.0) * 0.01; break;  // picometres to angstrom
      case 5: v = static_cast<float>(unit(rng) * 200.0) * 10.0; break;    // nanometres
      // Each value is one representable step above or below an odd multiple of 2.5e-5, which is a
      // midpoint at five decimals, so the rounding turns on the last bit.
      case 6: v = std::nextafter(static_cast<double>(static_cast<int64_t>(rng() % 200001) - 100000) / 2e4 + 2.5e-5,
                                 (rng() % 2) ? 1e9 : -1e9);
        break;
      default: v = unit(rng) * 1e-5; break;  // rounds to zero, sign kept
    }
    const int decimals = static_cast<int>(rng() % 7);
    // Widths of 1 to 14 with 0 to 6 decimals make dropping decimals and falling back to zero
    // frequent.
    const int width = 1 + static_cast<int>(rng() % 14);
    std::string got;
    {
      vyl::textout::TextSink out(got);
      vyl::textout::PutFixed(out, v, decimals, width);
    }
    ASSERT_EQ(got, PlainFixed(v, decimals, width)) << v << " " << decimals << " " << width;
  }
  for (const int64_t v : {int64_t{0}, int64_t{-1}, int64_t{9}, int64_t{10}, int64_t{-99}, int64_t{100},
                          INT64_MAX, INT64_MIN, int64_t{999999}, int64_t{1000000}}) {
    // PutInt never truncates. INT64_MIN takes 20 characters, so a width up to its length gives the
    // bare digits, and wider widths pad on the left.
    for (const int width : {0, 1, 3, 6, 20, 21, 32, 33, 40}) {
      std::string got;
      {
        vyl::textout::TextSink out(got);
        vyl::textout::PutInt(out, v, width);
      }
      const std::string digits = std::to_string(v);
      EXPECT_EQ(got, std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(digits.size()))), ' ') +
                         digits)
          << v << " " << width;
    }
  }
}

// The sink hands on exactly what it was given, in pieces of any size, to
// each kind of target.
TEST(TextOut, SinkPassesEverythingOn) {
  std::mt19937 rng(11);
  std::string expected;
  std::string got;
  TMemoryStream stream;
  TTextFile file;
  file.OpenWriteText();
  {
    vyl::textout::TextSink toString(got);
    vyl::textout::TextSink toStream(stream);
    vyl::textout::TextSink toFile(file);
    for (int i = 0; i < 3000; ++i) {
      const int kind = static_cast<int>(rng() % 3);
      // Most pieces are short, but about a third may reach 9000 bytes, and PutRight widths go up
      // to 9000, so long runs of padding are covered.
      const size_t len = rng() % 3 == 0 ? rng() % 9000 : rng() % 40;
      const int width = static_cast<int>(rng() % 9000);
      const std::string text(len, static_cast<char>('a' + rng() % 26));
      if (kind == 0) expected += text;
      if (kind == 1) expected += std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(len))), ' ') + text;
      if (kind == 2) expected += 'x';
      // Every sink gets the same calls, so the three results must agree with each other as well as
      // with expected.
      for (vyl::textout::TextSink* out : {&toString, &toStream, &toFile}) {
        if (kind == 0) out->Put(text);
        if (kind == 1) out->PutRight(text, width);
        if (kind == 2) out->Put('x');
      }
    }
  }  // the sinks hand on the rest as they end
  EXPECT_EQ(got, expected);
  EXPECT_EQ(stream.DataString(), expected);
  EXPECT_EQ(file.WrittenText(), expected);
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
  // An empty table still gets the header and a name line holding a single blank.
  EXPECT_EQ(f.WrittenText(), "/CONTAB 1 0\n \n");
  TTextFile in;
  in.OpenText(f.WrittenText());
  EXPECT_TRUE(t.ReadFromClearTextFile(in));
  EXPECT_EQ(t.CompareWith(empty), 0);
}

TEST(ContabWriter, EveryFieldComesBackExactly) {
  // 0.1f and 1/3 need the float's full digits to come back exactly. 16777217.0f is already
  // 16777216 as a float.
  const float odd[] = {0.1f, 1e-7f, 3.4e38f, -0.0f, 123456.79f, 16777217.0f, 1.0f / 3.0f, -7.25e-30f};
  TCTab t;
  t.SetStrucName("odd values");
  for (size_t i = 0; i + 2 < std::size(odd); ++i) {
    // Each atom takes three consecutive values as its coordinates, so the eight values make six
    // atoms. Charges alternate between 127 and -128, the int8_t extremes, and slot 0 of each
    // connection list stays empty.
    vyl::CTElem e = ctabtest::Atom(static_cast<int>(i * 37 % 256), odd[i], odd[i + 1], odd[i + 2]);
    e.AtWeight = static_cast<uint8_t>(255 - i);
    e.Attrib = static_cast<uint8_t>(i * 50);
    e.Charge = static_cast<int8_t>(i % 2 ? -128 : 127);
    e.ConnTo = {0, static_cast<uint8_t>((i + 1) % 6 + 1), static_cast<uint8_t>((i + 2) % 6 + 1)};
    e.TypConn = {0, 255, 7};
    EXPECT_TRUE(t.AddAtom(e));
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
  // An atom of element 0 is added so that it is written as "*", which makes 6 atoms against 4
  // bonds.
  EXPECT_TRUE(t.AddAtom(ctabtest::Atom(0)));
  f.OpenWriteText();
  t.WriteToMolConnXFile(17, f);
  // The identifier 17 is right-aligned in eight columns before the name. Atom lines hold index,
  // symbol and charge, and bond lines hold both atoms and the type, with each number right-aligned
  // in five columns.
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
