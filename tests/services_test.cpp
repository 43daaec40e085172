/*
 * Checks a set of library services, each in its own test: trimming blanks and boolean text,
 * reading lines from memory and file streams, appending lines to text files, sorting arrays,
 * keeping the smallest values in a fixed array, scanning decimals, and principal components of a
 * matrix. The tests share no state. The file tests write under the temp directory and remove what
 * they made. Stream lines are read in a loop that stops on the end flag that ReadLnStream sets.
 */
#include <Vyl_bytestreams.h>
#include <Vyl_filesys.h>
#include <Vyl_math1.h>
#include <Vyl_math2.h>
#include <Vyl_matrix.h>
#include <Vyl_openarrays.h>
#include <Vyl_streams.h>
#include <Vyl_stringl.h>
#include <Vyl_univconst.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

TEST(StringServices, StripLTBlanksAndBoolToStr) {
  EXPECT_EQ(vyl::StripLTBlanks("  \t50-00-0 \r\n"), "50-00-0");
  EXPECT_EQ(vyl::StripLTBlanks("   "), "");
  EXPECT_EQ(vyl::StripLTBlanks("a b"), "a b");
  EXPECT_EQ(vyl::BoolToStr(true, 1), "TRUE");
  EXPECT_EQ(vyl::BoolToStr(false, 1), "FALSE");
}

TEST(StreamServices, ReadLnStreamAcceptsEveryLineEndAndSetsTheEndFlag) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"LF", "a\nbb\n", {"a", "bb"}},
      {"CRLF", "a\r\nbb\r\n", {"a", "bb"}},
      {"lone CR", "a\rbb\r", {"a", "bb"}},
      {"no final line end", "a\n\nlast", {"a", "", "last"}},
      {"empty", "", {""}},
      {"long line", std::string(2000, 'q') + "\r\n" + std::string(511, 'r') + "\r\nz",
       {std::string(2000, 'q'), std::string(511, 'r'), "z"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vyl::TMemoryStream s(c.bytes);
    std::vector<std::string> got;
    // The flag is only set by the read that returns the last line, so each line gives one entry,
    // the final "last" without a line end included, and empty input still gives one empty line.
    bool atEnd = false;
    while (!atEnd) got.push_back(vyl::ReadLnStream(s, atEnd, 0));
    EXPECT_EQ(got, c.lines);
  }
  // A CR that is the last byte of one internal chunk, followed by LF.
  for (size_t n = 509; n <= 513; ++n) {
    SCOPED_TRACE(n);
    vyl::TMemoryStream s(std::string(n, 'a') + "\r\nb");
    bool atEnd = false;
    EXPECT_EQ(vyl::ReadLnStream(s, atEnd, 0), std::string(n, 'a'));
    // The CR and LF read as one line end even when split between chunks; otherwise an empty line
    // would come before "b".
    EXPECT_FALSE(atEnd);
    EXPECT_EQ(vyl::ReadLnStream(s, atEnd, 0), "b");
    EXPECT_TRUE(atEnd);
  }
}

TEST(StreamServices, FileStreamReadsWhatMemoryStreamSaved) {
  const auto path = (std::filesystem::temp_directory_path() / "vyl_stream_test.bin").string();
  vyl::TMemoryStream m;
  m.WriteText("x\r\ny");
  ASSERT_TRUE(m.SaveToFile(path));
  vyl::TFileStream f(path, vyl::fmOpenRead);
  ASSERT_TRUE(f.IsOpen());
  // Four bytes, "x\r\ny": WriteText adds no line end of its own.
  EXPECT_EQ(f.Size(), 4);
  bool atEnd = false;
  EXPECT_EQ(vyl::ReadLnStream(f, atEnd, 0), "x");
  EXPECT_EQ(vyl::ReadLnStream(f, atEnd, 0), "y");
  EXPECT_TRUE(atEnd);
  std::filesystem::remove(path);
}

TEST(FileServices, AppendToTextFileCreatesAndAppends) {
  const auto path = (std::filesystem::temp_directory_path() / "vyl_append_test.txt").string();
  std::filesystem::remove(path);
  EXPECT_TRUE(vyl::AppendToTextFile(path, "first"));
  EXPECT_TRUE(vyl::AppendToTextFile(path, "second"));
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // Each call adds its text as one line ended by LF, creating the file on the first call.
  EXPECT_EQ(text.str(), "first\nsecond\n");
  std::filesystem::remove(path);
  EXPECT_FALSE(vyl::AppendToTextFile("/nonexistent-dir/x.txt", "line"));
}

TEST(NumericServices, SortArrays) {
  std::array<int32_t, 5> ints{3, -1, 7, 3, 0};
  vyl::SortArray(ints, false);
  EXPECT_EQ(ints, (std::array<int32_t, 5>{7, 3, 3, 0, -1}));
  vyl::SortArray(ints, true);
  EXPECT_EQ(ints, (std::array<int32_t, 5>{-1, 0, 3, 3, 7}));

  vyl::TDoubleArray values{5.5, 1.25, 3.0, 1.25};
  vyl::TIntArray positions{99};
  vyl::SortArray(true, values, positions);
  EXPECT_EQ(values, (vyl::TDoubleArray{1.25, 1.25, 3.0, 5.5}));
  // The positions grow from one entry to four, giving each sorted value's index counted from 1;
  // the two 1.25s keep their order, 2 then 4.
  EXPECT_EQ(positions, (vyl::TIntArray{2, 4, 3, 1}));
}

TEST(NumericServices, SortIntoArrayKeepsTheSmallestValuesWithTheirIndices) {
  std::array<double, 3> dist{2e9, 2e9, 2e9};
  std::array<int32_t, 3> atoms{0, 0, 0};
  const double d[] = {5.0, 1.0, 5.0, 9.0, 0.5, 2e9};
  for (int a = 1; a <= 6; ++a) {
    const int pos = vyl::SortIntoArray(dist, d[a - 1], true, true);
    if (pos != -1) vyl::InsertIntoArray(atoms, a, pos);
  }
  EXPECT_EQ(dist, (std::array<double, 3>{0.5, 1.0, 5.0}));
  // After atoms 1 to 3 the distances are 1, 5, 5 with atoms 2, 1, 3, since the equal 5.0 goes
  // behind the first. 9.0 gives -1, and 0.5 goes in front, pushing atom 3 out.
  EXPECT_EQ(atoms, (std::array<int32_t, 3>{5, 2, 1}));  // equal distances keep the first
  EXPECT_EQ(vyl::SortIntoArray(dist, 5.0, true, true), -1);
  vyl::InsertIntoArray(atoms, 9, 3);  // outside: ignored
  vyl::InsertIntoArray(atoms, 9, -1);
  EXPECT_EQ(atoms, (std::array<int32_t, 3>{5, 2, 1}));
}

TEST(NumericServices, ScanDecimal) {
  const struct {
    const char* text;
    int pos;
    int32_t value;
    int after;
  } cases[] = {
      {"(CH2)12x", 6, 12, 8}, {"abc", 2, 0, 2}, {"7", 1, 7, 2}, {"12", 3, 0, 3},
      {" 5", 1, 0, 1},        {"4294967297", 1, 1, 11}, {"5", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Positions count from 1, and a start on a non-digit or past the end gives 0 with the position
    // unchanged. "(CH2)12x" from 6 reads 12 and stops at the 'x', at 8. No blank is skipped, and
    // 4294967297 wraps to 1.
    int pos = c.pos;
    EXPECT_EQ(vyl::ScanDecimal(c.text, pos), c.value);
    EXPECT_EQ(pos, c.after);
  }
}

TEST(NumericServices, PrincipalComponentsOfAnElongatedCloud) {
  // Points along the direction (3, 4)/5 with a little spread across it.
  vyl::TMatrix m;
  m.Resize(3, 5);
  const double along[] = {-2, -1, 0, 1, 2};
  const double across[] = {0.1, -0.2, 0.0, 0.2, -0.1};
  for (int r = 1; r <= 5; ++r) {
    // Point r lies at (10, 20) plus along × (0.6, 0.8) plus across × (-0.8, 0.6), so the first
    // component should come out as (0.6, 0.8).
    m.SetVal(1, r, 10 + along[r - 1] * 0.6 - across[r - 1] * 0.8);
    m.SetVal(2, r, 20 + along[r - 1] * 0.8 + across[r - 1] * 0.6);
    m.SetVal(3, r, 0);
  }
  ASSERT_TRUE(m.CalcPrincComp(1, 3, 1, 5, 1));
  EXPECT_NEAR(m.GetEigenResult(1, 1), 0.6, 1e-9);
  EXPECT_NEAR(m.GetEigenResult(1, 2), 0.8, 1e-9);
  EXPECT_NEAR(std::fabs(m.GetEigenResult(3, 3)), 1.0, 1e-9);  // no spread in z
  EXPECT_GT(m.GetEigenValue(1), m.GetEigenValue(2));
  EXPECT_NEAR(m.GetVal(1, 3), 0.0, 1e-12);  // columns are centred in place
  // Centring removes the column mean 20, leaving 2 × 0.8 − 0.1 × 0.6 = 1.54.
  EXPECT_NEAR(m.GetVal(2, 5), 2 * 0.8 - 0.1 * 0.6, 1e-12);
  // Indices outside the matrix read as 0 rather than failing.
  EXPECT_EQ(m.GetEigenResult(4, 1), 0.0);
  EXPECT_EQ(m.GetVal(0, 1), 0.0);
}

TEST(NumericServices, PrincipalComponentsRefuseTooFewRowsOrBadBlocks) {
  vyl::TMatrix m;
  m.Resize(3, 2);
  m.SetVal(1, 1, 4.0);
  // One row is too few. Column 4 lies past the three columns, and column 0 lies before the first.
  EXPECT_FALSE(m.CalcPrincComp(1, 3, 1, 1, 1));
  EXPECT_FALSE(m.CalcPrincComp(1, 4, 1, 2, 1));
  EXPECT_FALSE(m.CalcPrincComp(0, 3, 1, 2, 1));
  EXPECT_EQ(m.GetVal(1, 1), 4.0);  // unchanged after a refusal
  m.SetVal(2, 2, NAN);
  // A NaN anywhere in the block is refused as well.
  EXPECT_FALSE(m.CalcPrincComp(1, 3, 1, 2, 1));
  EXPECT_GT(vyl::uc_MaxDouble, 1e308);
}

}  // namespace
