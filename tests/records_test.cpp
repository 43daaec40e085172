// The record reader: walking files record by record, what a record keeps
// besides its table, failures and recovery, formats, random access, pieces
// and the record jobs.
#include "reader_fixtures.h"

#include <Vyl_recordjobs.h>
#include <Vyl_records.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using readertest::FixturePath;
using readertest::FixtureText;

// What a walk through a file saw of each record.
struct Seen {
  // number is the record's 1-based place in the input; line is the line its first text sits on.
  int64_t number, line;
  bool ok;
  // error holds Describe's message only for failed records, so comparing two Seen values compares
  // failures by their text.
  std::string name, error;
  // The defaulted comparison compares all five fields.
  bool operator==(const Seen&) const = default;
};

// Prints "2@19 failed caffeine <message>" in gtest failure output.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << s.number << "@" << s.line << (s.ok ? " ok " : " failed ") << s.name << " " << s.error;
}

// A failed record does not end the walk. Next runs until the input is done, and ErrorText must
// still be empty at the end.
std::vector<Seen> ReadAll(vyl::TRecordReader& reader) {
  std::vector<Seen> seen;
  vyl::TRecord rec;
  while (reader.Next(rec))
    seen.push_back({rec.Number, rec.FirstLine, rec.Ok, rec.Table.StrucName(), rec.Ok ? "" : reader.Describe(rec)});
  EXPECT_EQ(reader.ErrorText(), "");
  return seen;
}

// "t.sdf" is the name that appears in messages. rfUnknown leaves the format to the reader.
std::vector<Seen> ReadAllText(const std::string& text, vyl::TRecordFormat format = vyl::rfUnknown) {
  vyl::TRecordReader reader;
  EXPECT_TRUE(reader.OpenText(text, "t.sdf", format)) << reader.ErrorText();
  return ReadAll(reader);
}

std::string ScratchPath(const std::string& name) { return ::testing::TempDir() + "vyl_records_" + name; }

// Binary mode writes CRLF line ends exactly as they are in the text.
void WriteFile(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// records.sdf (4 records, the third without atoms) written Copies times.
std::string ManyRecords(int copies) {
  // records.sdf holds 4 records, so 250 copies give 1000 and 3000 copies give 12000.
  const std::string one = FixtureText("records.sdf");
  std::string text;
  for (int i = 0; i < copies; ++i) text += one;
  return text;
}

TEST(Records, WalkAFileWithABadRecordInTheMiddle) {
  // docked.sdf's two records around one with a malformed coordinate.
  const std::string docked = FixtureText("docked.sdf");
  // The offset just past the first "$$$$\n", where docked.sdf's second record starts.
  const size_t second = docked.find("$$$$\n") + 5;
  std::string bad = FixtureText("caffeine.mol") + "$$$$\n";
  // Ten characters are replaced by ten, so the columns stay aligned and only the number goes bad.
  bad.replace(bad.find("    1.2"), 10, "    x.5   ");
  const std::string text = docked.substr(0, second) + bad + docked.substr(second);

  // The 1-based line of a byte offset: one plus the newlines before it.
  const auto lineOf = [&text](size_t at) {
    return 1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
  };
  const int64_t badLine = lineOf(text.find("x.5"));
  const std::vector<Seen> seen = ReadAllText(text);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], (Seen{1, 1, true, "glycine pose 1", ""}));
  // The failed record still has its name from the header, and its message gives the file, the
  // record and the line of the bad token.
  EXPECT_EQ(seen[1], (Seen{2, lineOf(second), false, "caffeine",
                           "t.sdf: record 2, line " + std::to_string(badLine) + ": bad number 'x.5'"}));
  // The reader recovers at the next record, which keeps its number 3.
  EXPECT_EQ(seen[2].number, 3);
  EXPECT_TRUE(seen[2].ok);
  EXPECT_EQ(seen[2].name, "nitromethane");

  // A failed record leaves its table without atoms, never half-written.
  vyl::TRecordReader reader;
  ASSERT_TRUE(reader.OpenText(text, "t.sdf"));
  vyl::TRecord rec;
  // rec now holds the second record, the one that failed.
  ASSERT_TRUE(reader.Next(rec) && reader.Next(rec));
  EXPECT_FALSE(rec.Ok);
  EXPECT_EQ(rec.Table.NAtoms(), 0);
  EXPECT_TRUE(rec.Items.empty());
}

TEST(Records, KeepWhatTheTableCannotHold) {
  vyl::TRecordReader reader;
  ASSERT_TRUE(reader.Open(FixturePath("docked.sdf")));
  EXPECT_EQ(reader.Format(), vyl::rfSDFile);
  vyl::TRecord rec;
  ASSERT_TRUE(reader.Next(rec));
  ASSERT_TRUE(rec.Ok) << rec.Error.Message;
  EXPECT_EQ(rec.ProgramLine, "     RDKit          3D");
  EXPECT_EQ(rec.Dimension, "3D");
  EXPECT_EQ(rec.Comment, "docked with a grid box of 20 A");
  EXPECT_TRUE(rec.Chiral);
  // The table keeps coordinates in its own form, so the record keeps the file's values as doubles.
  ASSERT_EQ(rec.Coords.size(), 5u);
  EXPECT_DOUBLE_EQ(rec.Coords[0][0], 5.4230);
  EXPECT_DOUBLE_EQ(rec.Coords[0][1], -1.25);
  EXPECT_DOUBLE_EQ(rec.Coords[4][2], 11.9107);
  // Charges come from the "M  CHG" line.
  EXPECT_EQ(rec.Table.GetCharge(1), 1);
  EXPECT_EQ(rec.Table.GetCharge(5), -1);

  // Items come in file order. A value over two lines is joined with "\n", and an item with no
  // value has "".
  const std::vector<std::pair<std::string, std::string>> items = {
      {"minimizedAffinity", "-6.12345"}, {"minimizedRMSD", "0.000"}, {"Name", "GLY-0001"},
      {"CNNscore", "0.8123"}, {"CNNaffinity", "5.4321"}, {"pose_rank", "1"}, {"receptor", "1abc_protein.pdb"},
      {"remarks", "first line of a remark\nsecond line of a remark"}, {"MELTP", "233 dec."},
      {"vendor", "Example Chemicals"}, {"smiles", "[NH3+]CC(=O)[O-]"}, {"empty", ""}};
  ASSERT_EQ(rec.Items.size(), items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(items[i].first);
    EXPECT_EQ(rec.Items[i].Name, items[i].first);
    EXPECT_EQ(rec.Items[i].Value, items[i].second);
  }
  // Header keeps the data header line as written, trailing "(1)" included.
  EXPECT_EQ(rec.Items[3].Header, ">  <CNNscore>  (1)");
  ASSERT_NE(rec.Item("receptor"), nullptr);
  // A known numeric item is also a property, by the number its value starts with.
  EXPECT_EQ(rec.Props[1].ID, "MELTP");
  // "233 dec." counts by the number it starts with.
  EXPECT_DOUBLE_EQ(rec.Props[1].Par, 233.0);
}

TEST(Records, ProblemsNameTheirRecordAndLine) {
  // Each case changes one thing in a valid record (counts line on line 4).
  const std::string valid = FixtureText("caffeine.mol") + "$$$$\n";
  const auto edit = [&](const std::string& from, const std::string& to) {
    std::string text = valid;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string counts = " 14 15  0  0  0  0  0  0  0  0999 V2000";
  const struct {
    const char* what;
    std::string text;
    int line;
    std::string message;
  } cases[] = {
      {"V3000", edit(counts, "  0  0  0  0  0  0  0  0  0  0999 V3000"), 4, "V3000 connection tables are not read"},
      {"too many atoms", edit(counts, " 70 15  0  0  0  0  0  0  0  0999 V2000"), 4,
       "70 atoms: a connection table holds at most 63"},
      {"no count", edit(counts, "  x"), 4, "no atom count of 1 to 63 in the counts line"},
      {"bond type", edit("  1  2  1  0", "  1  2  7  0"), 19, "bond type 7: a table holds bond types 1 to 4"},
      {"charge", edit("M  END", "M  CHG  1   1 300\nM  END"), 34, "charge 300 of atom 1 does not fit a table (-128 to 127)"},
      {"truncated", valid.substr(0, valid.find("  1  2  1  0")) + "$$$$\n", 19, "bad number '$$$$'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Behind a good record, so that the line counts from the file's start.
    const std::vector<Seen> seen = ReadAllText(valid + c.text + valid, vyl::rfSDFile);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].ok);
    EXPECT_FALSE(seen[1].ok);
    const int first = static_cast<int>(seen[1].line);
    EXPECT_EQ(seen[1].error, "t.sdf: record 2, line " + std::to_string(first + c.line - 1) + ": " + c.message);
    // The record after the failure reads well and keeps its number.
    EXPECT_TRUE(seen[2].ok);
    EXPECT_EQ(seen[2].number, 3);
  }
}

TEST(Records, FormatsByNameAndByContent) {
  // Matching the extension ignores case and looks past ".gz". A dot in a directory name does not
  // count, as "dir.v2/file" shows.
  EXPECT_EQ(vyl::RecordFormatFromPath("a/b.SDF.gz"), vyl::rfSDFile);
  EXPECT_EQ(vyl::RecordFormatFromPath("x.sd"), vyl::rfSDFile);
  EXPECT_EQ(vyl::RecordFormatFromPath("x.mol"), vyl::rfMolfile);
  EXPECT_EQ(vyl::RecordFormatFromPath("dir.v2/file"), vyl::rfUnknown);
  const struct {
    const char* fixture;
    vyl::TRecordFormat format;
  } cases[] = {{"caffeine.mol", vyl::rfMolfile},
               {"records.sdf", vyl::rfSDFile},
               {"ethoxide.contab", vyl::rfContab},
               {"formaldehyde.ctabg", vyl::rfCtabg}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::string text = FixtureText(c.fixture);
    EXPECT_EQ(vyl::RecordFormatFromContent(text), c.format);
    // Standard input has no name to go by.
    std::istringstream in(text);
    vyl::TRecordReader reader;
    ASSERT_TRUE(reader.OpenStream(in, "<stdin>"));
    EXPECT_EQ(reader.Format(), c.format);
    vyl::TRecord rec;
    ASSERT_TRUE(reader.Next(rec));
    EXPECT_TRUE(rec.Ok) << reader.Describe(rec);
  }
  vyl::TRecordReader reader;
  // Neither the name nor the content tells a format, so opening fails and ErrorText says so.
  EXPECT_FALSE(reader.OpenText("just some text\n", "notes.txt"));
  EXPECT_NE(reader.ErrorText().find("notes.txt: unknown format"), std::string::npos);
  // Empty or blank input opens but yields no records.
  for (const char* empty : {"", "\n\n  \n"}) {
    ASSERT_TRUE(reader.OpenText(empty, "empty.sdf", vyl::rfSDFile));
    vyl::TRecord rec;
    EXPECT_FALSE(reader.Next(rec));
    EXPECT_EQ(reader.RecordsRead(), 0);
  }
}

TEST(Records, CompressedFilesAndLineEndsReadTheSame) {
  const std::string text = FixtureText("docked.sdf") + FixtureText("records.sdf");
  const std::vector<Seen> plain = ReadAllText(text);
  // Two records from docked.sdf plus four from records.sdf.
  ASSERT_EQ(plain.size(), 6u);

  const std::string gz = ScratchPath("docked.sdf.gz");
  gzFile out = gzopen(gz.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(gzwrite(out, text.data(), static_cast<unsigned>(text.size())), static_cast<int>(text.size()));
  gzclose(out);
  vyl::TRecordReader reader;
  ASSERT_TRUE(reader.Open(gz));
  std::vector<Seen> packed = ReadAll(reader);
  // Messages from the compressed file start with its path; replacing it with "t.sdf" makes them
  // comparable to the plain walk's messages.
  for (auto& s : packed)
    if (!s.ok) s.error.replace(0, gz.size(), "t.sdf");
  EXPECT_EQ(packed, plain);
  std::remove(gz.c_str());

  // CRLF line ends must give the same records, line numbers and messages.
  EXPECT_EQ(ReadAllText(readertest::WithCrlf(text)), plain);
}

TEST(Records, MultiRecordPlainTextFiles) {
  const std::string one = FixtureText("ethoxide.contab");
  const std::vector<Seen> seen = ReadAllText(one + one + one);
  ASSERT_EQ(seen.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(seen[static_cast<size_t>(i)].ok);
    EXPECT_EQ(seen[static_cast<size_t>(i)].name, "ethoxide");
  }
  EXPECT_EQ(seen[1].line, 12);  // the line of the second keyword
}

TEST(Records, SmilesFilesAreReadLineByLine) {
  const std::string text = "CCO ethanol\n\nc1ccccc1\tbenzene\r\nC1CC broken ring\n  \nN\n";
  for (const vyl::TRecordFormat format : {vyl::rfUnknown, vyl::rfSmiles}) {
    const std::vector<Seen> seen = ReadAllText(text, format);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], (Seen{1, 1, true, "ethanol", ""}));
    EXPECT_EQ(seen[1], (Seen{2, 3, true, "benzene", ""}));
    EXPECT_EQ(seen[2], (Seen{3, 4, false, "broken ring", "t.sdf: record 3, line 4: column 2: unclosed ring"}));
    EXPECT_EQ(seen[3], (Seen{4, 6, true, "", ""}));
  }
  EXPECT_EQ(vyl::RecordFormatFromPath("set.smi.gz"), vyl::rfSmiles);
  EXPECT_EQ(vyl::RecordFormatFromContent("CCO ethanol\n"), vyl::rfSmiles);
  EXPECT_EQ(vyl::RecordFormatFromContent("ethanol\n"), vyl::rfUnknown);

  // A record read from a SMILES has no coordinates; written as an SD record
  // it gets clean 2-D ones, and written as a SMILES line it comes back.
  vyl::TRecordReader reader;
  ASSERT_TRUE(reader.OpenText("O=C(O)c1ccccc1 benzoic acid\n", "t.smi"));
  vyl::TRecord rec;
  ASSERT_TRUE(reader.Next(rec) && rec.Ok);
  EXPECT_TRUE(rec.Coords.empty());
  // A record read from a SMILES line has no coordinates, and writing it as a SMILES line gives
  // back the text it came from.
  EXPECT_EQ(vyl::RecordToSmilesLine(rec), "O=C(O)c1ccccc1 benzoic acid\n");
  vyl::TRecordReader again;
  ASSERT_TRUE(again.OpenText(vyl::RecordToSDRecord(rec), "t.sdf"));
  vyl::TRecord back;
  ASSERT_TRUE(again.Next(back) && back.Ok);
  // CompareWith returns a bit mask. Bits 512, 1024 and 2048 are cleared so that only the
  // coordinate differences are ignored.
  EXPECT_EQ(back.Table.CompareWith(rec.Table) & ~(512u | 1024u | 2048u), 0u);  // all but the coordinates
  ASSERT_EQ(back.Coords.size(), 9u);
  const auto& a = back.Coords[0];
  const auto& b = back.Coords[1];  // bonded to the first
  // The written 2-D layout puts two bonded atoms about 1.5 apart.
  EXPECT_NEAR(std::hypot(a[0] - b[0], a[1] - b[1]), 1.5, 0.01);
}

TEST(Records, IndexReadsAnyRecordWithoutTheOthers) {
  for (const bool crlf : {false, true}) {
    SCOPED_TRACE(crlf ? "CRLF" : "LF");
    // The CRLF run checks that the index counts the extra byte on each line.
    const std::string text = crlf ? readertest::WithCrlf(ManyRecords(250)) : ManyRecords(250);
    const std::string path = ScratchPath("index.sdf");
    WriteFile(path, text);
    vyl::TRecordReader reader;
    ASSERT_TRUE(reader.Open(path));
    const std::vector<Seen> all = ReadAll(reader);
    ASSERT_EQ(all.size(), 1000u);

    vyl::TRecordIndex index;
    ASSERT_TRUE(index.Build(path));
    ASSERT_EQ(index.Count(), 1000);
    // Records 1 and 1000 are included, and 7 comes last, so the reader also has to seek backwards.
    for (const int64_t n : {1, 2, 3, 500, 999, 1000, 7}) {
      SCOPED_TRACE(n);
      ASSERT_TRUE(reader.Seek(index, n));
      vyl::TRecord rec;
      ASSERT_TRUE(reader.Next(rec));
      const Seen& want = all[static_cast<size_t>(n - 1)];
      EXPECT_EQ((Seen{rec.Number, rec.FirstLine, rec.Ok, rec.Table.StrucName(), rec.Ok ? "" : reader.Describe(rec)}),
                want);
    }
    // Only numbers 1 to Count are accepted.
    EXPECT_FALSE(reader.Seek(index, 1001));
    EXPECT_FALSE(reader.Seek(index, 0));
    std::remove(path.c_str());
  }
}

TEST(Records, PiecesHoldEveryRecordOnceWithItsNumber) {
  const struct {
    const char* what;
    std::string text;
    vyl::TRecordFormat format;
  } cases[] = {{"SD", ManyRecords(40), vyl::rfSDFile},
               {"SD with CRLF", readertest::WithCrlf(ManyRecords(40)), vyl::rfSDFile},
               {"SD without a last $$$$", ManyRecords(3) + FixtureText("caffeine.mol"), vyl::rfSDFile},
               {"CONTAB", FixtureText("ethoxide.contab") + FixtureText("ethoxide.contab") + FixtureText("ethoxide.contab"),
                vyl::rfContab},
               {"SMILES", "CCO a\r\n\nc1ccccc1 b\rC1CC\nN\n\n\nO=C=O d", vyl::rfSmiles}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = ScratchPath("pieces.txt");
    WriteFile(path, c.text);
    vyl::TRecordReader whole;
    ASSERT_TRUE(whole.Open(path, c.format));
    const std::vector<Seen> all = ReadAll(whole);

    // Piece sizes run from one byte to more than the whole file.
    for (const int64_t size : {1, 100, 777, 5000, 1 << 20}) {
      SCOPED_TRACE(size);
      std::vector<vyl::TRecordPiece> pieces;
      std::string error;
      ASSERT_TRUE(vyl::CutIntoPieces(path, c.format, size, pieces, error)) << error;
      std::vector<Seen> joined;
      int64_t record = 1, line = 1;
      // piece is a copy, so the FirstRecord and FirstLine set here stay local. The running record
      // and line totals make each piece number its records as the whole-file walk does.
      for (vyl::TRecordPiece piece : pieces) {
        int64_t records = 0, lines = 0;
        ASSERT_TRUE(vyl::CountPieceRecords(path, c.format, piece, records, lines));
        piece.FirstRecord = record;
        piece.FirstLine = line;
        vyl::TRecordReader reader;
        // The format told by content as well: that reads ahead of the piece.
        ASSERT_TRUE(reader.OpenPiece(path, size == 777 ? vyl::rfUnknown : c.format, piece));
        const std::vector<Seen> part = ReadAll(reader);
        EXPECT_EQ(static_cast<int64_t>(part.size()), records);
        joined.insert(joined.end(), part.begin(), part.end());
        record += records;
        line += lines;
      }
      // Every record appears exactly once across the pieces, with the same number, line and result
      // as in the whole-file walk.
      EXPECT_EQ(joined, all);
    }
    std::remove(path.c_str());
  }
}

TEST(Records, JobsKeepTheRecordOrderAndNumbers) {
  // Several chunks of a megabyte, so that several threads take part.
  const std::string text = ManyRecords(3000);
  const std::vector<Seen> serial = ReadAllText(text);
  ASSERT_EQ(serial.size(), 12000u);
  for (const int jobs : {1, 3}) {
    SCOPED_TRACE(jobs);
    vyl::TRecordReader reader;
    ASSERT_TRUE(reader.OpenText(text, "t.sdf"));
    std::vector<Seen> seen;
    // ForEachRecord runs the first function on each record, possibly on several threads, and hands
    // its results to the second in record order.
    ASSERT_TRUE(vyl::ForEachRecord<Seen>(
        reader, jobs,
        [&reader](vyl::TRecord& rec, Seen& out) {
          out = {rec.Number, rec.FirstLine, rec.Ok, rec.Table.StrucName(), rec.Ok ? "" : reader.Describe(rec)};
        },
        [&seen](Seen& s) { seen.push_back(s); }));
    EXPECT_EQ(seen, serial);
  }
}

TEST(Records, WrittenBackAnSDRecordKeepsEverything) {
  vyl::TRecordReader reader;
  ASSERT_TRUE(reader.Open(FixturePath("docked.sdf")));
  std::string written;
  vyl::TRecord rec;
  while (reader.Next(rec)) {
    ASSERT_TRUE(rec.Ok);
    written += vyl::RecordToSDRecord(rec);
  }

  vyl::TRecordReader first, again;
  ASSERT_TRUE(first.Open(FixturePath("docked.sdf")));
  ASSERT_TRUE(again.OpenText(written, "written.sdf"));
  vyl::TRecord a, b;
  int count = 0;
  while (first.Next(a)) {
    ASSERT_TRUE(again.Next(b));
    ASSERT_TRUE(b.Ok) << again.Describe(b);
    ++count;
    EXPECT_EQ(b.Table.CompareWith(a.Table), 0);
    EXPECT_EQ(b.Table.StrucName(), a.Table.StrucName());
    EXPECT_EQ(b.Comment, a.Comment);
    EXPECT_EQ(b.Dimension, a.Dimension);
    EXPECT_EQ(b.Chiral, a.Chiral);
    // Exact equality holds because coordinates are written with the four decimals they were read
    // with.
    EXPECT_EQ(b.Coords, a.Coords);  // four decimals in and out
    ASSERT_EQ(b.Items.size(), a.Items.size());
    for (size_t i = 0; i < a.Items.size(); ++i) {
      EXPECT_EQ(b.Items[i].Header, a.Items[i].Header);
      EXPECT_EQ(b.Items[i].Value, a.Items[i].Value);
    }
    for (int i = 1; i <= a.Table.NAtoms(); ++i) {
      EXPECT_EQ(b.Table.GetCharge(i), a.Table.GetCharge(i));
      EXPECT_EQ(b.Table.GetAtWeight(i), a.Table.GetAtWeight(i));
    }
  }
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(again.Next(b));
}

// The CAS number goes into the table whatever the case of its item's name;
// written back, it stays that one item.
TEST(Records, WrittenBackTheCASItemIsNotAddedTwice) {
  // The item's name is lowercase "cas_rn".
  const std::string text =
      "water\n\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
      "    0.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
      "M  END\n> <cas_rn>\n7732-18-5\n\n$$$$\n";
  vyl::TRecordReader reader, again;
  vyl::TRecord rec, back;
  ASSERT_TRUE(reader.OpenText(text, "water.sdf"));
  ASSERT_TRUE(reader.Next(rec));
  ASSERT_TRUE(rec.Ok) << reader.Describe(rec);
  EXPECT_EQ(rec.Table.CASNr(), "7732-18-5");
  ASSERT_TRUE(again.OpenText(vyl::RecordToSDRecord(rec), "again.sdf"));
  ASSERT_TRUE(again.Next(back));
  // Written back, the CAS number appears once, under the header as it was read.
  ASSERT_EQ(back.Items.size(), 1u);
  EXPECT_EQ(back.Items[0].Header, "> <cas_rn>");
}

}  // namespace
