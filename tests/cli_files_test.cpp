#include "cli_helpers.h"

#ifdef VYL_CLI

#include <Vyl_cstruct.h>
#include <Vyl_textfile.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

const std::string kData = VYL_TEST_DATA;

TEST(CliSearch, ReportsMatchingRecordsAndGoesOnAfterABadOne) {
  // The query is the first record of records.sdf, ethanol (C-C-O).
  const auto r = RunCli("search --json " + kData + "/records.sdf " + kData + "/records.sdf");
  EXPECT_EQ(r.status, 1);  // record 3 has no atoms
  EXPECT_NE(r.out.find("\"record\":1,\"name\":\"ethanol\",\"matched\":[1,2,3]"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\"name\":\"benzene\""), std::string::npos);
  EXPECT_NE(r.err.find("records.sdf: record 3, line"), std::string::npos) << r.err;

  const auto missing = RunCli("search " + kData + "/records.sdf /nonexistent.sdf");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("/nonexistent.sdf: cannot open the file"), std::string::npos);
}

TEST(CliConvert, SdFileRoundTripKeepsStructuresDataItemsAndCasNumbers) {
  const std::string out = ::testing::TempDir() + "vyl_convert.sdf";
  const auto r = RunCli("convert " + kData + "/records.sdf " + out);
  EXPECT_EQ(r.status, 1);  // the record without atoms is reported and skipped
  vyl::TTextFile f;
  ASSERT_TRUE(f.OpenRead(out));
  vyl::TCTab t;
  vyl::TProps props;
  ASSERT_TRUE(t.ReadFromMDLSDFile(f, props));
  EXPECT_EQ(t.StrucName(), "ethanol");
  EXPECT_EQ(t.NAtoms(), 3);
  EXPECT_EQ(t.CASNr(), "64-17-5");
  EXPECT_EQ(props[1].ID, "MELTP");
  EXPECT_DOUBLE_EQ(props[1].Par, -114.1);
  ASSERT_TRUE(t.ReadFromMDLSDFile(f, props));
  EXPECT_EQ(t.StrucName(), "benzene");
  std::remove(out.c_str());
}

TEST(CliConvert, OneRecordToMolfileAndContab) {
  const std::string mol = ::testing::TempDir() + "vyl_convert.mol";
  ASSERT_EQ(RunCli("convert " + kData + "/records.sdf " + mol + " --record 2").status, 0);
  vyl::TTextFile f;
  ASSERT_TRUE(f.OpenRead(mol));
  vyl::TCTab t;
  ASSERT_TRUE(t.ReadFromMDLMolFile(f));
  EXPECT_EQ(t.StrucName(), "benzene");
  f.Close();

  const std::string contab = ::testing::TempDir() + "vyl_convert.contab";
  ASSERT_EQ(RunCli("convert " + kData + "/caffeine.mol " + contab).status, 0);
  ASSERT_TRUE(f.OpenRead(contab));
  vyl::TCTab back;
  ASSERT_TRUE(back.ReadFromClearTextFile(f));
  EXPECT_EQ(back.NAtoms(), 14);
  std::remove(mol.c_str());
  std::remove(contab.c_str());

  EXPECT_EQ(RunCli("convert " + kData + "/records.sdf " + mol + " --record 9").status, 1);
  EXPECT_EQ(RunCli("convert " + kData + "/records.sdf /tmp/x.png").status, 2);
}

}  // namespace

#endif
