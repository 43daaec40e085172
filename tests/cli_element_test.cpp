/*
 * Runs the element, xray, cas and name subcommands as a process and checks their statuses and
 * printed lines.
 */
#include "cli_helpers.h"

#ifdef VYL_CLI

namespace {

TEST(CliElementData, ElementByNumberOrSymbol) {
  // Elements can be given either by atomic number or by symbol in one call.
  const auto r = RunCli("element --json 26 Cl");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\"symbol\":\"Fe\",\"name\":\"iron\",\"mass_number\":56"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"symbol\":\"Cl\""), std::string::npos);
  const auto bad = RunCli("element Xx");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("'Xx' names no element"), std::string::npos) << bad.err;
}

TEST(CliElementData, XrayWindowAndElement) {
  auto r = RunCli("xray 6.3 6.45");
  EXPECT_EQ(r.status, 0);
  // The 6.3 to 6.45 keV window contains the iron K line at 6.398 keV.
  EXPECT_NE(r.out.find("6.398 keV  Fe K"), std::string::npos) << r.out;
  r = RunCli("xray --element 3");
  EXPECT_EQ(r.status, 1);
  r = RunCli("xray");
  EXPECT_EQ(r.status, 2);
}

TEST(CliElementData, CasNumbersAndNames) {
  // Both the hyphenated and the bare-digit forms are accepted. One invalid number makes the exit
  // 1, while every number is still reported.
  auto r = RunCli("cas 7732-18-5 7732185 7732-18-4");
  EXPECT_EQ(r.status, 1);  // the last one has a wrong check digit
  EXPECT_NE(r.out.find("7732185  valid CAS number 7732-18-5"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("7732-18-4  not a valid CAS number"), std::string::npos);

  r = RunCli("name compress 2-methylpropan-1-ol");
  ASSERT_EQ(r.status, 0);
  // The first output line is the compressed name, which expand must turn back into the exact
  // original.
  std::string compressed = r.out.substr(0, r.out.find('\n'));
  EXPECT_LT(compressed.size(), std::string("2-methylpropan-1-ol").size());
  r = RunCli("name expand '" + compressed + "'");
  EXPECT_EQ(r.out, "2-methylpropan-1-ol\n");
  EXPECT_EQ(RunCli("name squeeze x").status, 2);
  EXPECT_EQ(RunCli("").status, 2);
}

}  // namespace

#endif
