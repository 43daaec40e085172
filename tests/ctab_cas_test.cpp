/*
 * Tests the CAS number of a TCTab, stored as its digits run together in one integer. SetCASNr
 * trims whitespace and replaces the number only for hyphenated text whose check digit matches, yet
 * notifies once either way. SetBinCASNr stores any value unchecked and without notifying, and the
 * text form is rebuilt from the integer.
 */
#include "ctab_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vyl::TCTab;

TEST(CTabCASNr, ValidTextIsStoredAndReadBack) {
  const struct {
    std::string text;
    int32_t stored;
    std::string read;
  } cases[] = {
      {"7732-18-5", 7732185, "7732-18-5"},
      {"  7732-18-5 ", 7732185, "7732-18-5"},
      {"\t7732-18-5\n", 7732185, "7732-18-5"},
      {"50-00-0", 50000, "50-00-0"},
      {"64-17-5", 64175, "64-17-5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TCTab t;
    ctabtest::ChangeCounter changes(t);
    t.SetCASNr(c.text);
    EXPECT_EQ(t.BinCASNr(), c.stored);
    EXPECT_EQ(t.GetCASNr(), c.read);
    EXPECT_EQ(t.CASNr(), c.read);
    EXPECT_EQ(changes.count, 1);
  }
}

TEST(CTabCASNr, InvalidTextKeepsTheNumberButStillNotifies) {
  const std::string cases[] = {"7732-18-4", "773218-5", "7732-1-85", "", "   ",
                               "77a2-18-5", "-18-5", "7732-18-5-", "0-00-0x"};
  for (const auto& text : cases) {
    SCOPED_TRACE("'" + text + "'");
    TCTab t;
    t.SetBinCASNr(64175);
    ctabtest::ChangeCounter changes(t);
    t.SetCASNr(text);
    EXPECT_EQ(t.BinCASNr(), 64175);
    EXPECT_EQ(changes.count, 1);
  }
}

TEST(CTabCASNr, BinaryNumberIsReadInTextFormUnchecked) {
  TCTab t;
  EXPECT_EQ(t.CASNr(), "0-00-0");
  ctabtest::ChangeCounter changes(t);
  t.SetBinCASNr(50);
  // 50 reads as check digit 0, middle pair 05 and leading part 0, giving 0-05-0.
  EXPECT_EQ(t.CASNr(), "0-05-0");
  t.SetBinCASNr(7732184);  // wrong check digit, stored all the same
  EXPECT_EQ(t.CASNr(), "7732-18-4");
  EXPECT_EQ(changes.count, 0);
  t.Clear();
  EXPECT_EQ(t.BinCASNr(), 0);
}

TEST(CTabCASNr, CheckCASNr) {
  TCTab t;
  EXPECT_TRUE(t.CheckCASNr(0));
  EXPECT_TRUE(t.CheckCASNr(7732185));
  // The expectations agree with the usual CAS check: for 7732-18, 8·1+1·2+2·3+3·4+7·5+7·6 = 105,
  // so a last digit of 5 passes and 4 fails.
  EXPECT_FALSE(t.CheckCASNr(7732184));
}

}  // namespace
