/*
 * Exercises TTextFile, a text reader and writer that works on an in-memory string (OpenText,
 * OpenWriteText, WrittenText) or on a disk file (OpenRead, OpenWrite, Close). The reading tests
 * check how line ends are folded and counted, how free-format integers and reals are scanned
 * across blanks and line ends, and what reads return at the end. They also check the EInOutError
 * raised for a malformed number. The writing tests round-trip through both targets, and one test
 * pins the wording DescribeInputPlace gives messages about a place in a file.
 */
#include <Vyl_sysutils.h>
#include <Vyl_textfile.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using vyl::TTextFile;

TEST(TextFile, LinesEndInLfCrlfOrLoneCrAndTheLastNeedsNoLineEnd) {
  // In "mixed", the "\n\r" after "two" counts as two line ends, an LF and then a lone CR, which
  // gives the empty third line. The last line has no end of its own yet still counts, so
  // LineNumber ends at 4.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"LF", "one\ntwo\n\nlast"},
      {"CRLF", "one\r\ntwo\r\n\r\nlast"},
      {"CR", "one\rtwo\r\rlast"},
      {"mixed", "one\r\ntwo\n\rlast"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTextFile f;
    f.OpenText(c.text);
    std::vector<std::string> lines;
    while (!f.Eof()) lines.push_back(f.ReadLine());
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "last"}));
    EXPECT_EQ(f.LineNumber(), 4);
    EXPECT_EQ(f.ReadLine(), "");  // reading at the end gives nothing
  }
}

TEST(TextFile, FreeFormatNumbersSkipBlanksAndLineEnds) {
  TTextFile f;
  f.OpenText("  12\t-7\r\n\r\n 3.5 -1e2 +4\n.25 x");
  EXPECT_EQ(f.ReadInteger(), 12);
  EXPECT_EQ(f.ReadInteger(), -7);
  EXPECT_DOUBLE_EQ(f.ReadReal(), 3.5);
  EXPECT_DOUBLE_EQ(f.ReadReal(), -100.0);
  EXPECT_EQ(f.ReadInteger(), 4);
  EXPECT_EQ(f.LineNumber(), 3);
  EXPECT_DOUBLE_EQ(f.ReadReal(), 0.25);
  EXPECT_EQ(f.ReadChar(), ' ');  // a number stops at the blank after it
  EXPECT_EQ(f.ReadChar(), 'x');
  EXPECT_TRUE(f.Eof());
  EXPECT_EQ(f.ReadInteger(), 0);  // numbers read at the end give 0
  EXPECT_DOUBLE_EQ(f.ReadReal(), 0.0);
  // Past the end, ReadChar returns the byte 0x1A instead of raising an error.
  EXPECT_EQ(f.ReadChar(), '\x1a');
}

TEST(TextFile, MalformedNumbersRaiseInOutErrorNamingTextAndLine) {
  const struct {
    const char* text;
    bool integer;
    const char* item;
    int line;
  } cases[] = {
      {"\n\n x.5", false, "x.5", 3},   {"12a", true, "12a", 1},
      {"1.5", true, "1.5", 1},          {"2147483648", true, "2147483648", 1},
      {"nan", false, "nan", 1},         {"inf", false, "inf", 1},
      {"0x10", false, "0x10", 1},       {"-", true, "-", 1},
      {"1e5x", false, "1e5x", 1},       {"--1", false, "--1", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TTextFile f;
    f.OpenText(c.text, "mol.sdf");
    try {
      if (c.integer)
        f.ReadInteger();
      else
        f.ReadReal();
      ADD_FAILURE() << "no error raised";
    } catch (const vyl::EInOutError& e) {
      EXPECT_EQ(e.Text(), c.item);
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_EQ(std::string(e.what()),
                "mol.sdf: line " + std::to_string(c.line) + ": bad number '" + c.item + "'");
    }
  }
  TTextFile f;
  f.OpenText("-2147483648");
  EXPECT_EQ(f.ReadInteger(), -2147483647 - 1);
}

TEST(TextFile, ReadCharReturnsEachLineEndAsOneNewline) {
  TTextFile f;
  f.OpenText("a\r\nb\rc");
  std::string seen;
  while (!f.Eof()) seen += f.ReadChar();
  // The CRLF and the lone CR each count as one line end, so the three lines leave LineNumber at 3.
  EXPECT_EQ(seen, "a\nb\nc");
  EXPECT_EQ(f.LineNumber(), 3);
}

TEST(TextFile, EolnSkipLineAndSeekEof) {
  TTextFile f;
  f.OpenText("ab\ncd\n  \n");
  EXPECT_FALSE(f.Eoln());
  f.SkipLine();
  EXPECT_EQ(f.ReadChar(), 'c');
  f.ReadChar();
  EXPECT_TRUE(f.Eoln());
  EXPECT_FALSE(f.Eof());
  // SeekEof skips the blank-only third line and its line end, so it reports the end although Eof
  // was false one step earlier.
  EXPECT_TRUE(f.SeekEof());
}

TEST(TextFile, WritesAndReadsBackThroughAFileLongerThanItsBuffer) {
  const auto path = std::filesystem::temp_directory_path() / "vyl_textfile_test.txt";
  TTextFile out;
  ASSERT_TRUE(out.OpenWrite(path.string()));
  std::string longLine(100000, 'x');
  out.WriteLine(longLine);
  for (int i = 0; i < 20000; ++i) out.WriteLine(std::to_string(i));
  out.Write("tail");
  ASSERT_TRUE(out.Close());

  TTextFile in;
  ASSERT_TRUE(in.OpenRead(path.string()));
  EXPECT_EQ(in.ReadLine(), longLine);
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(in.ReadInteger(), i);
  // The last ReadInteger stops before the line end after 19999, so SkipLine is needed to reach the
  // "tail" line.
  in.SkipLine();
  EXPECT_EQ(in.ReadLine(), "tail");
  EXPECT_TRUE(in.Eof());
  EXPECT_TRUE(in.Close());
  std::filesystem::remove(path);

  TTextFile missing;
  // OpenRead fails for a directory that does not exist, and the object then reports itself closed
  // and at its end.
  EXPECT_FALSE(missing.OpenRead((path.parent_path() / "no_such_dir" / "x").string()));
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_TRUE(missing.Eof());
}

TEST(TextFile, WritesIntoMemory) {
  TTextFile f;
  f.OpenWriteText();
  f.WriteLine("line");
  f.Write("a");
  f.Write("b");
  // WriteLine ends with a single LF, and Write adds no line end.
  EXPECT_EQ(f.WrittenText(), "line\nab");
}

}  // namespace

namespace {

TEST(InputPlace, OneWordingForEveryMessageAboutAFile) {
  EXPECT_EQ(vyl::DescribeInputPlace("caffeine.sdf", 340, 12, "bad number 'x.5'"),
            "caffeine.sdf: record 12, line 340: bad number 'x.5'");
  // A record number of 0 leaves out the record part.
  EXPECT_EQ(vyl::DescribeInputPlace("a.mol", 4, 0, "no atoms"), "a.mol: line 4: no atoms");
}

}  // namespace

namespace {

TEST(TextFile, EmptyLinesWriteToFiles) {
  const auto path = std::filesystem::temp_directory_path() / "vyl_textfile_empty.txt";
  vyl::TTextFile f;
  ASSERT_TRUE(f.OpenWrite(path.string()));
  f.WriteLine();
  f.Write(std::string_view{});
  ASSERT_TRUE(f.Close());
  // One byte means WriteLine() wrote only its line end and the empty Write wrote nothing.
  EXPECT_EQ(std::filesystem::file_size(path), 1u);
  std::filesystem::remove(path);
}

}  // namespace
