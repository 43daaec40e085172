/*
 * Runs search and convert through RunCli and reads their results back with the library's own
 * readers. The trace test replays the tool's search with library calls and compares the two trace
 * files. The jobs test checks that splitting work across processes changes no byte of output.
 */
#include "cli_helpers.h"
#include "search_helpers.h"

#ifdef VYL_CLI

#include <Vyl_cstruct.h>
#include <Vyl_sysutils.h>
#include <Vyl_textfile.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const std::string kData = VYL_TEST_DATA;

TEST(CliSearch, ReportsMatchingRecordsAndGoesOnAfterABadOne) {
  // The query is the first record of records.sdf, ethanol (C-C-O).
  const auto r = RunCli("search --json " + kData + "/records.sdf " + kData + "/records.sdf");
  EXPECT_EQ(r.status, 1);  // record 3 has no atoms
  EXPECT_NE(r.out.find("\"record\":1,\"name\":\"ethanol\",\"matched\":[1,2,3]"), std::string::npos) << r.out;
  // The ethanol query does not occur in benzene, so benzene must not be reported.
  EXPECT_EQ(r.out.find("\"name\":\"benzene\""), std::string::npos);
  EXPECT_NE(r.err.find("records.sdf: record 3, line"), std::string::npos) << r.err;

  const auto missing = RunCli("search " + kData + "/records.sdf /nonexistent.sdf");
  // One input that cannot be opened makes the whole run a usage error, even though the query file
  // opened.
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("/nonexistent.sdf: cannot open the file"), std::string::npos);
}

class CliSearchTrace : public searchtest::InTempDir {};

TEST_F(CliSearchTrace, TraceIsWhatTheSearchesOneByOneAppend) {
  const std::string file = kData + "/records.sdf";
  ASSERT_EQ(RunCli("search --trace " + file + " " + file).status, 1);
  const std::string fromTool = Trace();
  ASSERT_FALSE(fromTool.empty());
  // Removed so the library replay below writes its trace into a fresh file.
  std::filesystem::remove(searchtest::kTraceFile);

  // Reproduces the tool's run: the first record of the file is the query, and then every record of
  // the same file is searched in order.
  vyl::TTextFile in;
  ASSERT_TRUE(in.OpenRead(file));
  vyl::TCTab query, t;
  vyl::TProps props;
  ASSERT_TRUE(query.ReadFromMDLSDFile(in, props));
  // Reopening starts again from the first record, so the query record is also searched as a
  // target, just as the tool searches it.
  ASSERT_TRUE(in.OpenRead(file));
  while (!in.Eof()) {
    try {
      // A record that reads as false or throws is skipped and reading goes on, matching how the
      // tool continues past a bad record.
      if (!t.ReadFromMDLSDFile(in, props)) continue;
    } catch (const vyl::EInOutError&) {
      continue;
    }
    vyl::AtFlagType matched{};
    t.SearchSubStruc(query, matched, false);
  }
  // Equal traces show that the tool made the same substructure searches, in the same order, as
  // this loop.
  EXPECT_EQ(fromTool, Trace());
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
  // The MELTP data item of the ethanol record comes back at index 1 with its numeric value.
  EXPECT_EQ(props[1].ID, "MELTP");
  EXPECT_DOUBLE_EQ(props[1].Par, -114.1);
  // The next record read is benzene, which is record 2 of the input, so record order is kept in
  // the output.
  ASSERT_TRUE(t.ReadFromMDLSDFile(f, props));
  EXPECT_EQ(t.StrucName(), "benzene");
  std::remove(out.c_str());
}

TEST(CliConvert, OneRecordToMolfileAndContab) {
  const std::string mol = ::testing::TempDir() + "vyl_convert.mol";
  // --record 2 picks benzene, and the .mol extension makes the output a single molfile.
  ASSERT_EQ(RunCli("convert " + kData + "/records.sdf " + mol + " --record 2").status, 0);
  vyl::TTextFile f;
  ASSERT_TRUE(f.OpenRead(mol));
  vyl::TCTab t;
  ASSERT_TRUE(t.ReadFromMDLMolFile(f));
  EXPECT_EQ(t.StrucName(), "benzene");
  EXPECT_TRUE(f.Close());

  const std::string contab = ::testing::TempDir() + "vyl_convert.contab";
  // The .contab extension selects the clear-text connection table that ReadFromClearTextFile reads
  // back.
  ASSERT_EQ(RunCli("convert " + kData + "/caffeine.mol " + contab).status, 0);
  ASSERT_TRUE(f.OpenRead(contab));
  vyl::TCTab back;
  ASSERT_TRUE(back.ReadFromClearTextFile(f));
  EXPECT_EQ(back.NAtoms(), 14);
  std::remove(mol.c_str());
  std::remove(contab.c_str());

  EXPECT_EQ(RunCli("convert " + kData + "/records.sdf " + mol + " --record 9").status, 1);
  // A .png name is not a format convert can write, so it is a usage error.
  EXPECT_EQ(RunCli("convert " + kData + "/records.sdf /tmp/x.png").status, 2);
}

}  // namespace

#endif

#ifdef VYL_CLI

namespace {

TEST(CliJobs, SeveralJobsGiveTheSameOutputInRecordOrder) {
  // Large enough to be cut into several pieces, with a bad record inside.
  std::ifstream in(kData + "/records.sdf");
  std::stringstream one;
  one << in.rdbuf();
  const std::string path = ::testing::TempDir() + "vyl_jobs.sdf";
  {
    std::ofstream out(path);
    // 1200 copies of the four records in records.sdf, so the bad record recurs throughout the
    // file.
    for (int i = 0; i < 1200; ++i) out << one.str();
  }
  // Each command runs once with one job and once with three. Standard output and standard error
  // must match byte for byte, so records stay in order.
  for (const char* command : {"info --json", "search --json " VYL_TEST_DATA "/records.sdf"}) {
    SCOPED_TRACE(command);
    const auto serial = RunCli(std::string(command) + " -j 1 " + path);
    const auto parallel = RunCli(std::string(command) + " -j 3 " + path);
    EXPECT_EQ(serial.status, 1);
    EXPECT_EQ(parallel.status, 1);
    EXPECT_EQ(serial.out, parallel.out);
    EXPECT_EQ(serial.err, parallel.err);
    // 4799 = 1199 * 4 + 3 is the bad third record of the last copy, so records are numbered across
    // the whole file.
    EXPECT_NE(serial.err.find("record 4799, line"), std::string::npos);
  }
  const std::string copy1 = path + ".1.sdf", copy2 = path + ".2.sdf";
  // Their exit statuses are not checked, but the two outputs must be identical.
  RunCli("convert -j 1 " + path + " " + copy1);
  RunCli("convert -j 2 " + path + " " + copy2);
  std::ifstream a(copy1), b(copy2);
  std::stringstream ta, tb;
  ta << a.rdbuf();
  tb << b.rdbuf();
  EXPECT_EQ(ta.str(), tb.str());
  // Over a megabyte, so the conversion really was large enough to be split.
  EXPECT_GT(ta.str().size(), 1000000u);
  std::remove(path.c_str());
  std::remove(copy1.c_str());
  std::remove(copy2.c_str());
}

}  // namespace

#endif
