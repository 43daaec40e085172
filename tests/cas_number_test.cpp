#include <Vyl_cdata.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(CASNumber, CheckDigit) {
  for (int32_t n : {7732185, 64175, 50000, 0, 71432}) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(vyl::CheckCASNr(n));
  }
  // A single digit is checked against an empty sum, so only 0 passes.
  for (int32_t n : {7732186, 1, 2, 3, 4, 5, 6, 7, 8, 9, -7732185, INT32_MIN}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(vyl::CheckCASNr(n));
  }
}

TEST(CASNumber, TextForm) {
  const struct {
    int32_t n;
    const char* text;
  } cases[] = {
      {7732185, "7732-18-5"}, {50000, "50-00-0"},   {5, "0-00-5"},
      {0, "0-00-0"},          {1234, "1-23-4"},     {INT32_MAX, "2147483-64-7"},
      {-1, ""},               {INT32_MIN, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(vyl::FormatCASNr(c.n), c.text);
  }
}

TEST(CASNumber, ReadingTheTextForm) {
  constexpr int32_t kUntouched = 4711;
  const struct {
    const char* text;
    bool ok;
    int32_t n;
  } cases[] = {
      {"7732-18-5", true, 7732185},
      {"  7732-18-5 ", true, 7732185},
      {"50-00-0", true, 50000},
      {"0-00-0", true, 0},
      // The number is read before the check digit is tested.
      {"7732-18-6", false, 7732186},
      {"-18-5", false, 185},
      // Hyphens in the wrong places: n stays as it was.
      {"7732185", false, kUntouched},
      {"7732-185", false, kUntouched},
      {"773-2-18-5", false, kUntouched},
      {"7732-1-85", false, kUntouched},
      {"7732-18-", false, kUntouched},
      {"7732-18-55", false, kUntouched},
      {"", false, kUntouched},
      {"   ", false, kUntouched},
      // Hyphens right but no plain decimal number between them: n becomes 0.
      {"77a2-18-5", false, 0},
      {"+732-18-5", false, 0},
      {"77 2-18-5", false, 0},
      {"\t7732-18-5", false, 0},
      {"99999999999-18-5", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t n = kUntouched;
    EXPECT_EQ(vyl::ConvertStrToCASNr(c.text, n), c.ok);
    EXPECT_EQ(n, c.n);
  }
}

TEST(CASNumber, TextFormRoundTrip) {
  for (int32_t n : {7732185, 64175, 50000, 0, 71432, 2147483643}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(vyl::CheckCASNr(n));
    int32_t back = -1;
    EXPECT_TRUE(vyl::ConvertStrToCASNr(vyl::FormatCASNr(n), back));
    EXPECT_EQ(back, n);
  }
}

}  // namespace
