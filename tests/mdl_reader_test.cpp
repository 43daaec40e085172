/*
 * Tests TCTab's MDL molfile and CTAB readers, reading from a TTextFile or a TMemoryStream, against
 * fixture files and hand-built text. Small helpers format counts, atom and bond lines in
 * fixed-width columns and add a three-line header, so each case can vary a single field. The tests
 * pin down how symbols, mass differences, charge codes and bond types are stored, and which bad or
 * short inputs fail or load only in part. They also check how many lines each reader consumes and
 * how coordinates are shifted to 0 and scaled into whole drawing units. A bad atom count must
 * leave the table unchanged, except for the name the molfile readers take from the first header
 * line.
 */
#include "ctab_helpers.h"
#include "reader_fixtures.h"

#include <Vyl_bytestreams.h>
#include <Vyl_streams.h>
#include <Vyl_textfile.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using readertest::FixtureText;
using readertest::Lines;
using vyl::TCTab;
using vyl::TMemoryStream;
using vyl::TTextFile;

// Each coordinate fills ten columns with four decimals, then a blank. The symbol follows,
// left-justified in three columns, so it starts at column 32. Then come the mass difference in two
// columns and the charge code in three.
std::string AtomLine(double x, double y, double z, const char* sym3, int dd = 0, int ccc = 0) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "%10.4f%10.4f%10.4f %-3s%2d%3d  0  0  0", x, y, z, sym3, dd, ccc);
  return buf;
}

std::string BondLine(int a, int b, int t) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%3d%3d%3d  0", a, b, t);
  return buf;
}

// Atom and bond counts fill the first two three-column fields of the counts line; the rest of the
// line is fixed.
std::string Counts(int atoms, int bonds) {
  char buf[60];
  std::snprintf(buf, sizeof buf, "%3d%3d  0  0  0  0  0  0  0  0999 V2000", atoms, bonds);
  return buf;
}

// A molfile of the given lines after a fixed header.
std::string Molfile(const std::vector<std::string>& body) {
  // The header holds the structure name, a second line and a blank line, so the body begins at the
  // counts line.
  std::string text = "name\n  test\n\n";
  for (const auto& l : body) text += l + "\n";
  return text;
}

bool ReadMol(TCTab& t, const std::string& text) {
  TTextFile f;
  f.OpenText(text);
  return t.ReadFromMDLMolFile(f);
}

// Every bond of atoms 1 to NAtoms as (a, b, type) from a's side.
std::vector<std::vector<int>> BondTriples(const TCTab& t) {
  // A bond stored on both ends appears twice, once from each side, and the slot count in the
  // caffeine test relies on this.
  std::vector<std::vector<int>> out;
  for (int a = 1; a <= t.NAtoms(); ++a)
    for (int s = 1; s <= vyl::MaxConn; ++s)
      if (t.GetConnTo(a, s) != 0) out.push_back({a, t.GetConnTo(a, s), t.GetTypConn(a, s)});
  return out;
}

TEST(MDLReader, ReadsCaffeine) {
  TCTab t;
  ASSERT_TRUE(ReadMol(t, FixtureText("caffeine.mol")));
  EXPECT_EQ(t.StrucName(), "caffeine");
  ASSERT_EQ(t.NAtoms(), 14);
  int count[9] = {};
  for (int i = 1; i <= 14; ++i)
    if (t.GetAtNum(i) <= 8) ++count[t.GetAtNum(i)];
  EXPECT_EQ(count[6], 8);
  EXPECT_EQ(count[7], 4);
  EXPECT_EQ(count[8], 2);
  EXPECT_EQ(t.GetAtWeight(1), 14);
  EXPECT_EQ(t.GetAtWeight(10), 16);

  // Every bond on both sides with one type; the double bonds where they belong.
  int slots = 0;
  // Each stored slot must be mirrored on its partner with the same type, so 30 slots means 15
  // bonds, each held on both ends.
  for (const auto& b : BondTriples(t)) {
    ++slots;
    EXPECT_EQ(t.CheckConnect(b[1], b[0]), b[2]) << b[0] << "-" << b[1];
  }
  EXPECT_EQ(slots, 30);
  for (const auto& [a, b] : std::vector<std::pair<int, int>>{{2, 10}, {6, 11}, {4, 5}, {8, 9}})
    EXPECT_EQ(t.CheckConnect(a, b), 2) << a << "=" << b;
  EXPECT_EQ(t.CheckConnect(1, 6), 1);
  EXPECT_EQ(t.CheckConnect(13, 3), 1);
  // The bonds written from atom 1's side come first, the rest ascending.
  EXPECT_EQ(ctabtest::Slots(t, 6), (ctabtest::SlotList{{1, 1}, {5, 1}, {11, 2}}));
  EXPECT_EQ(ctabtest::Slots(t, 1), (ctabtest::SlotList{{2, 1}, {12, 1}, {6, 1}}));

  // x spans 5.7917 and y 5.6: the x factor 800 / 5.7917 is the larger.
  const int expected[14][2] = {{167, 483}, {167, 290}, {335, 193}, {502, 290}, {502, 483},
                               {335, 580}, {686, 543}, {800, 387}, {686, 230}, {0, 193},
                               {335, 774}, {0, 580},   {335, 0},   {746, 727}};
  // With the shared factor 800 / 5.7917 ≈ 138.1, the largest x (atom 8) lands on 800. The largest
  // y (atom 11) reaches 5.6 * 138.1 ≈ 774, above 600, because the larger factor is used for both
  // axes.
  for (int i = 1; i <= 14; ++i) {
    EXPECT_EQ(t.GetCoords(i, 1), expected[i - 1][0]) << "atom " << i;
    EXPECT_EQ(t.GetCoords(i, 2), expected[i - 1][1]) << "atom " << i;
    EXPECT_EQ(t.GetCoords(i, 3), 0.0f);
  }
  EXPECT_EQ(t.CoordUnits(), vyl::cuUnknown);
  EXPECT_EQ(t.BinCASNr(), 0);
}

// The molfile and CTAB readers, from a text file and from a stream, with LF
// and with CRLF line ends, load the same table and consume the same lines.
TEST(MDLReader, FileAndStreamReadersAgree) {
  // The reference is always read from the LF text through the file reader, so every other path is
  // compared with one fixed result.
  for (const auto& name : readertest::MolFixtures()) {
    for (const bool crlf : {false, true}) {
      SCOPED_TRACE(name + (crlf ? " CRLF" : " LF"));
      const std::string lf = FixtureText(name);
      const std::string text = crlf ? readertest::WithCrlf(lf) : lf;

      TCTab ref;
      ASSERT_TRUE(ReadMol(ref, lf));

      TCTab fromFile;
      TTextFile f;
      f.OpenText(text);
      EXPECT_TRUE(fromFile.ReadFromMDLMolFile(f));
      EXPECT_EQ(fromFile.CompareWith(ref), 0);
      EXPECT_TRUE(f.Eof());  // the property block is read up to "M  END", the last line

      TCTab fromStream;
      TMemoryStream s(text);
      EXPECT_TRUE(fromStream.ReadFromMDLMolStream(s));
      EXPECT_EQ(fromStream.CompareWith(ref), 0);
      // The stream reader must also stop exactly at the end of the input.
      EXPECT_EQ(s.Position(), s.Size());

      TCTab ctabFile;
      f.OpenText(text);
      // Skipping the three header lines leaves the CTAB reader at the counts line, so it never
      // sees a name line and the name stays empty.
      for (int i = 0; i < 3; ++i) f.SkipLine();
      EXPECT_TRUE(ctabFile.ReadFromMDLCTabFile(f));
      EXPECT_EQ(ctabFile.StrucName(), "");
      EXPECT_EQ(ctabFile.CompareWith(ref), 2);  // only the name differs

      TCTab ctabStream;
      TMemoryStream s2(text);
      bool atEnd = false;
      // Three ReadLnStream calls skip the same header lines on the stream side.
      for (int i = 0; i < 3; ++i) vyl::ReadLnStream(s2, atEnd, 0);
      EXPECT_TRUE(ctabStream.ReadFromMDLCTabStream(s2));
      EXPECT_EQ(ctabStream.CompareWith(ref), 2);
    }
  }
}

TEST(MDLReader, InvalidAtomCountLeavesTheTableAlone) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"no atoms", Molfile({Counts(0, 0), "M  END"})},
      {"64 atoms", Molfile({Counts(64, 0), AtomLine(0, 0, 0, "C")})},
      {"negative", Molfile({Counts(-1, 0)})},
      {"blank counts", Molfile({"", AtomLine(0, 0, 0, "C")})},
      {"letters", Molfile({"abc  1", AtomLine(0, 0, 0, "C")})},
      {"header only", "name\n"},
      {"empty input", ""},
  };
  // Counts of 0, 64 and -1, a blank or non-numeric counts line, and input that ends within the
  // header must all fail. Each case starts from a copy of a loaded benzene with a change counter
  // attached, so any change made by the failing readers shows up.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TCTab loaded;
    ASSERT_TRUE(ReadMol(loaded, FixtureText("benzene.mol")));

    TCTab t;
    t.CopyFrom(loaded);
    ctabtest::ChangeCounter changes(t);
    EXPECT_FALSE(ReadMol(t, c.text));
    // The molfile readers still take the first header line as the name.
    const std::string name = c.text.empty() ? "" : "name";
    EXPECT_EQ(t.StrucName(), name);
    // The name is restored before comparing, so the check covers everything else in the table.
    t.SetStrucName(loaded.StrucName());
    EXPECT_EQ(t.CompareWith(loaded), 0);

    TMemoryStream s(c.text);
    EXPECT_FALSE(t.ReadFromMDLMolStream(s));
    EXPECT_EQ(t.StrucName(), name);
    t.SetStrucName(loaded.StrucName());
    EXPECT_EQ(t.CompareWith(loaded), 0);

    // The CTAB readers change nothing at all.
    TTextFile f;
    f.OpenText(c.text);
    for (int i = 0; i < 3; ++i) f.SkipLine();
    EXPECT_FALSE(t.ReadFromMDLCTabFile(f));
    EXPECT_EQ(t.CompareWith(loaded), 0);
    // The counter must still read 0 after all three failed reads and both name restorations.
    EXPECT_EQ(changes.count, 0);
  }
}

TEST(MDLReader, NotifiesOnceWhileTheTableIsEmpty) {
  TCTab t;
  ASSERT_TRUE(ReadMol(t, FixtureText("caffeine.mol")));
  std::vector<int> atomsSeen;
  t.SetOnChange([&](vyl::TObject*) { atomsSeen.push_back(t.NAtoms()); });
  ASSERT_TRUE(ReadMol(t, FixtureText("benzene.mol")));
  // Reading over a loaded table notifies exactly once, at a moment when the table holds no atoms.
  EXPECT_EQ(atomsSeen, std::vector<int>{0});
}

TEST(MDLReader, AtomSymbolsMassDifferencesAndChargeCodes) {
  const struct {
    const char* sym3;  // columns 32-34
    int dd, ccc;
    int atNum, atWeight, charge;
  } cases[] = {
      {"C", 0, 0, 6, 12, 0},      {"Cl", 0, 0, 17, 35, 0},  {" Cl", 0, 0, 17, 35, 0},
      {"CL", 0, 0, 0, 0, 0},      {"cl", 0, 0, 0, 0, 0},    {"", 0, 0, 0, 0, 0},
      {"C", -1, 0, 6, 11, 0},     {"Xx", -1, 0, 0, 255, 0}, {"H", 1, 0, 1, 2, 0},
      {"C", 0, 1, 6, 12, 3},      {"C", 0, 2, 6, 12, 2},    {"C", 0, 3, 6, 12, 1},
      {"C", 0, 4, 6, 12, 0},      {"C", 0, 5, 6, 12, -1},   {"C", 0, 6, 6, 12, -2},
      {"C", 0, 7, 6, 12, -3},     {"C", 0, 8, 6, 12, 8},    {"C", 0, -1, 6, 12, -1},
  };
  // Symbols match only in exact case, and a leading blank is tolerated. Weight is the element's
  // base weight (12 for C, 35 for Cl) plus dd; an unknown symbol gives 0, and 0 plus -1 is stored
  // as 255. Charge codes 1 to 7 become 4 minus the code, so 1 gives +3 and 7 gives -3, while 0, 8
  // and -1 are kept as written.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.sym3 + "' dd " + std::to_string(c.dd) + " ccc " + std::to_string(c.ccc));
    TCTab t;
    ASSERT_TRUE(ReadMol(t, Molfile({Counts(1, 0), AtomLine(0, 0, 0, c.sym3, c.dd, c.ccc)})));
    EXPECT_EQ(t.GetAtNum(1), c.atNum);
    EXPECT_EQ(t.GetAtWeight(1), c.atWeight);
    EXPECT_EQ(t.GetCharge(1), c.charge);
  }
}

TEST(MDLReader, FieldsAreReadLeniently) {
  // A field takes the number it starts with; anything else gives 0.
  TCTab t;
  // The counts line yields 2 atoms and 1 bond. In the first atom line, dd reads 1 from "1x",
  // giving weight 16 + 1 = 17, and ccc 3 gives charge +1.
  ASSERT_TRUE(ReadMol(t, Molfile({"  2  1xyz", "    1.5abc    0.0000    0.0000 O  1x3",
                                  "   garbage    2.0000    0.0000 C  ", "  1  2  2junk"})));
  ASSERT_EQ(t.NAtoms(), 2);
  EXPECT_EQ(t.GetAtNum(1), 8);
  EXPECT_EQ(t.GetAtWeight(1), 17);
  EXPECT_EQ(t.GetCharge(1), 1);
  EXPECT_EQ(t.GetAtNum(2), 6);
  EXPECT_EQ(t.CheckConnect(2, 1), 2);
  // x: 1.5 and 0 (garbage); y: 0 and 2. s = max(800 / 1.5, 600 / 2).
  EXPECT_EQ(t.GetCoords(1, 1), 800.0f);
  EXPECT_EQ(t.GetCoords(2, 1), 0.0f);
  EXPECT_EQ(t.GetCoords(2, 2), 1067.0f);  // 2 * 533.33
}

TEST(MDLReader, BondTypes) {
  const struct {
    int type;
    bool result;
    int stored;
  } cases[] = {{1, true, 1}, {2, true, 2}, {3, true, 3}, {4, true, 4},  {5, false, 1},
               {8, false, 1}, {0, true, 0}, {-1, true, 255}};
  // Types 1 to 4 and 0 are accepted as written. Types 5 and 8 make the read return false yet are
  // stored as 1, and -1 is stored as 255.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    TCTab t;
    EXPECT_EQ(ReadMol(t, Molfile({Counts(2, 1), AtomLine(0, 0, 0, "C"), AtomLine(1, 0, 0, "O"),
                                  BondLine(1, 2, c.type)})),
              c.result);
    // The structure is loaded in full either way: both sides, rescaled.
    EXPECT_EQ(t.CheckConnect(1, 2), c.stored);
    EXPECT_EQ(t.CheckConnect(2, 1), c.stored);
    EXPECT_EQ(t.GetCoords(2, 1), 800.0f);
  }
}

TEST(MDLReader, BondLinesNamingNoAtomOfTheBlockAreIgnored) {
  TCTab t;
  EXPECT_TRUE(ReadMol(t, Molfile({Counts(3, 10), AtomLine(0, 0, 0, "C"), AtomLine(1, 0, 0, "C"),
                                  AtomLine(2, 0, 0, "O"), BondLine(1, 4, 1), BondLine(4, 1, 1), BondLine(1, 64, 1),
                                  BondLine(64, 1, 2), BondLine(0, 2, 1), BondLine(2, 0, 1), BondLine(1, 200, 1),
                                  BondLine(-1, 2, 1), BondLine(3, 63, 1), BondLine(2, 3, 2)})));
  // Lines naming atom 0, a negative atom or an atom above the three-atom block (4, 63, 64, 200)
  // are dropped, leaving only the 2-3 double bond on both sides. The counts line asks for exactly
  // these ten lines.
  EXPECT_EQ(BondTriples(t), (std::vector<std::vector<int>>{{2, 3, 2}, {3, 2, 2}}));
  EXPECT_TRUE(ctabtest::EntriesAboveCountCleared(t));
}

TEST(MDLReader, CoordinatesAreRescaledIntoDrawingUnits) {
  struct P {
    double x, y, z;
  };
  const struct {
    const char* what;
    std::vector<P> in;
    std::vector<P> out;
  } cases[] = {
      {"single atom", {{5, 7, 9}}, {{0, 0, 0}}},
      {"one x and one y: scale 0", {{1, 1, 0}, {1, 1, 5}}, {{0, 0, 0}, {0, 0, 0}}},
      {"larger factor wins", {{-1, 0, 0}, {1, 0.5, 0}}, {{0, 0, 0}, {2400, 600, 0}}},
      {"wide and flat: capped", {{0, 0, 0}, {10, 0.1, 0}}, {{0, 0, 0}, {32767, 328, 0}}},
      {"deep z: capped", {{0, 0, 0}, {1, 1, 100}}, {{0, 0, 0}, {328, 328, 32767}}},
      {"halves to even", {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {5, 0, 0}, {1600, 0, 0}},
       {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {800, 0, 0}}},
      {"negative coordinates shift to 0", {{-3, -2, -1}, {-1, -1, -1}}, {{0, 0, 0}, {1200, 600, 0}}},
  };
  // When x and y both span 0, as in the first two cases, every output is 0, z included. In "larger
  // factor wins", the spans 2 and 0.5 give factors 400 and 1200, and 1200 is used, so atom 2
  // becomes (2400, 600).
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> body = {Counts(static_cast<int>(c.in.size()), 0)};
    for (const auto& p : c.in) body.push_back(AtomLine(p.x, p.y, p.z, "C"));
    TCTab t;
    ASSERT_TRUE(ReadMol(t, Molfile(body)));
    // If a scaled value would pass 32767, the factor shrinks so the largest fits: 32767 / 10 gives
    // y = 0.1 * 3276.7 ≈ 328. z counts toward this cap but not toward the factor. With factor 0.5,
    // both 1.5 and 2.5 round to 2.
    for (size_t i = 0; i < c.out.size(); ++i) {
      const int a = static_cast<int>(i) + 1;
      EXPECT_EQ(t.GetCoords(a, 1), c.out[i].x) << "atom " << a;
      EXPECT_EQ(t.GetCoords(a, 2), c.out[i].y) << "atom " << a;
      EXPECT_EQ(t.GetCoords(a, 3), c.out[i].z) << "atom " << a;
    }
  }
}

TEST(MDLReader, InputEndingEarly) {
  // Inside the atom block with no bonds: the missing atom is cleared and
  // counts as lying at the origin.
  TCTab t;
  // x spans 0 to 2, counting the cleared third atom at 0, so the factor is 800 / 2 = 400.
  EXPECT_TRUE(ReadMol(t, Molfile({Counts(3, 0), AtomLine(1, 0, 0, "C"), AtomLine(2, 0, 0, "O")})));
  EXPECT_EQ(t.NAtoms(), 3);
  EXPECT_EQ(t.GetAtNum(3), 0);
  EXPECT_EQ(t.GetCoords(1, 1), 400.0f);
  EXPECT_EQ(t.GetCoords(2, 1), 800.0f);
  EXPECT_EQ(t.GetCoords(3, 1), 0.0f);

  // Inside the atom block with bonds to come: no bonds, no coordinates.
  EXPECT_TRUE(ReadMol(t, Molfile({Counts(3, 1), AtomLine(1, 0, 0, "C"), AtomLine(2, 0, 0, "O")})));
  EXPECT_TRUE(BondTriples(t).empty());
  EXPECT_FALSE(t.GetCoordsPresent());

  // Inside the bond block: the bonds read are one-sided.
  EXPECT_TRUE(ReadMol(t, FixtureText("caffeine_truncated.mol")));
  // The truncated fixture stops inside the bond block. Each of the seven filled slots is held on
  // one side only, and coordinates are reported absent.
  EXPECT_EQ(t.NAtoms(), 14);
  EXPECT_EQ(t.CheckConnect(1, 2), 1);
  EXPECT_EQ(t.CheckConnect(2, 1), 0);
  EXPECT_EQ(BondTriples(t).size(), 7u);
  EXPECT_FALSE(t.GetCoordsPresent());
}

TEST(MDLReader, BondCountsThatDoNotMatchTheLines) {
  const std::string atoms[] = {Counts(2, 0), AtomLine(0, 0, 0, "C"), AtomLine(1, 0, 0, "O")};
  auto With = [&](int bonds, std::vector<std::string> rest) {
    std::vector<std::string> body = {Counts(2, bonds), atoms[1], atoms[2]};
    body.insert(body.end(), rest.begin(), rest.end());
    return Molfile(body);
  };

  // The end line taken as the last bond line completes the block.
  TCTab t;
  TTextFile f;
  // With 2 bonds expected, "M  END" is consumed as the second bond line. The block still
  // completes, so bonds are mirrored, coordinates are rescaled and "after" is the next line read.
  f.OpenText(With(2, {BondLine(1, 2, 2), "M  END", "after"}));
  EXPECT_TRUE(t.ReadFromMDLMolFile(f));
  EXPECT_EQ(t.CheckConnect(2, 1), 2);
  EXPECT_EQ(t.GetCoords(2, 1), 800.0f);
  EXPECT_EQ(f.ReadLine(), "after");

  // Three lines short: the input ends first, bonds stay one-sided.
  f.OpenText(With(5, {BondLine(1, 2, 2), "M  END"}));
  EXPECT_TRUE(t.ReadFromMDLMolFile(f));
  EXPECT_EQ(t.CheckConnect(1, 2), 2);
  EXPECT_EQ(t.CheckConnect(2, 1), 0);
  EXPECT_FALSE(t.GetCoordsPresent());

  // A negative count takes every line left.
  f.OpenText(With(-1, {BondLine(1, 2, 1), "M  END", "> <DATA>", "x", "$$$$"}));
  // A bond count of -1 keeps reading bond lines to the end of input. The data-item lines are
  // consumed too, and the bond stays one-sided.
  EXPECT_TRUE(t.ReadFromMDLMolFile(f));
  EXPECT_TRUE(f.Eof());
  EXPECT_EQ(t.CheckConnect(1, 2), 1);
  EXPECT_EQ(t.CheckConnect(2, 1), 0);

  // No bonds: the line after the last atom is left unread.
  f.OpenText(With(0, {"next"}));
  // With a count of 0 no bond line is read, so "next" remains for the caller.
  EXPECT_TRUE(t.ReadFromMDLMolFile(f));
  EXPECT_EQ(f.ReadLine(), "next");
}

}  // namespace

namespace {

TEST(MdlReader, ABondLineThatBondsAnAtomToItselfIsIgnored) {
  vyl::TCTab t;
  vyl::TTextFile f;
  f.OpenText("self\n\n\n  2  2  0  0  0  0  0  0  0  0999 V2000\n"
             "    0.0000    0.0000    0.0000 C   0  0\n    1.0000    0.0000    0.0000 O   0  0\n"
             "  1  1  1  0\n  1  2  2  0\nM  END\n");
  ASSERT_TRUE(t.ReadFromMDLMolFile(f));
  // The 1-1 line is skipped, so atom 1 has one bond in total, held in its first slot and pointing
  // to atom 2.
  EXPECT_EQ(t.GetNBonds(1), 1);
  EXPECT_EQ(t.GetConnTo(1, 1), 2);
  EXPECT_EQ(t.CheckConnect(2, 1), 2);
}

}  // namespace
