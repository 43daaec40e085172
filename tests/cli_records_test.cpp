// What the tool keeps and says when it reads and converts real files:
// data items, coordinates, flags and charges survive convert; SMILES in and
// out; inputs told by content; every failure reported.
#include "cli_helpers.h"
#include "reader_fixtures.h"

#ifdef VYL_CLI

#include <Vyl_records.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Directory of test input files.
const std::string kData = VYL_TEST_DATA;

// Reads every record of path. Each record lives in keep, so the returned pointers stay valid as
// long as keep does, even when a later call adds more. The last record, on which Next failed,
// stays in keep but is not returned.
std::vector<vyl::TRecord*> ReadAll(const std::string& path, std::vector<std::unique_ptr<vyl::TRecord>>& keep) {
  vyl::TRecordReader reader;
  EXPECT_TRUE(reader.Open(path)) << reader.ErrorText();
  std::vector<vyl::TRecord*> all;
  for (;;) {
    keep.push_back(std::make_unique<vyl::TRecord>());
    if (!reader.Next(*keep.back())) break;
    all.push_back(keep.back().get());
  }
  return all;
}

TEST(CliRecords, ConvertKeepsEveryDatumOfADockingFile) {
  const std::string out = ::testing::TempDir() + "vyl_docked_out.sdf";
  // Two jobs, so the conversion also has to keep every datum when the work is split.
  const auto r = RunCli("convert -j 2 " + kData + "/docked.sdf " + out);
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::unique_ptr<vyl::TRecord>> keep;
  const auto before = ReadAll(kData + "/docked.sdf", keep);
  const auto after = ReadAll(out, keep);
  ASSERT_EQ(after.size(), before.size());
  for (size_t k = 0; k < before.size(); ++k) {
    SCOPED_TRACE(k);
    const vyl::TRecord& a = *before[k];
    const vyl::TRecord& b = *after[k];
    ASSERT_TRUE(b.Ok);
    EXPECT_EQ(b.Table.StrucName(), a.Table.StrucName());
    EXPECT_EQ(b.Comment, a.Comment);
    EXPECT_EQ(b.Dimension, a.Dimension);
    EXPECT_EQ(b.Chiral, a.Chiral);
    EXPECT_EQ(b.Coords, a.Coords);  // x 5.4230 stays 5.4230
    // A result of 0 means the connection tables compare equal.
    EXPECT_EQ(b.Table.CompareWith(a.Table), 0);
    ASSERT_EQ(b.Items.size(), a.Items.size());
    for (size_t i = 0; i < a.Items.size(); ++i) {
      EXPECT_EQ(b.Items[i].Header, a.Items[i].Header);
      EXPECT_EQ(b.Items[i].Value, a.Items[i].Value);
    }
  }
  std::remove(out.c_str());
}

TEST(CliRecords, SmilesInAndOut) {
  auto r = RunCli("info --json --smiles 'c1cc[nH]c1 pyrrole'");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto pyrrole = nlohmann::json::parse(r.out);
  EXPECT_EQ(pyrrole["name"], "pyrrole");
  EXPECT_EQ(pyrrole["formula"], "C4 H5 N");
  EXPECT_EQ(pyrrole["smiles"], "c1cc[nH]c1");

  r = RunCli("info --smiles 'C1CC'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("<smiles>: record 1, line 1: column 2: unclosed ring"), std::string::npos) << r.err;

  // A SMILES query finds acetic acid's carboxyl group, which ethanol lacks.
  r = RunCli("search --json --smiles 'C(=O)[OH]' " + kData + "/records.sdf");
  EXPECT_EQ(r.status, 1);  // record 3 of records.sdf has no atoms
  EXPECT_NE(r.out.find("\"name\":\"acetic acid\""), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\"name\":\"ethanol\""), std::string::npos);

  // SD to SMILES and back: the same molecules, now with 2-D coordinates.
  const std::string smi = ::testing::TempDir() + "vyl_samples.smi";
  const std::string sdf = ::testing::TempDir() + "vyl_samples_back.sdf";
  // SD to SMILES, and then back to SD from the .smi file.
  ASSERT_EQ(RunCli("convert " + std::string(VYL_SOURCE_DIR) + "/examples/data/samples.sdf " + smi).status, 0);
  ASSERT_EQ(RunCli("convert " + smi + " " + sdf).status, 0);
  // One job each, so the two outputs line up record by record.
  const auto original = RunCli("info --json -j 1 " + std::string(VYL_SOURCE_DIR) + "/examples/data/samples.sdf");
  const auto back = RunCli("info --json -j 1 " + sdf);
  std::istringstream a(original.out), b(back.out);
  int records = 0;
  for (std::string la, lb; std::getline(a, la) && std::getline(b, lb); ++records) {
    const auto ja = nlohmann::json::parse(la), jb = nlohmann::json::parse(lb);
    EXPECT_EQ(jb["name"], ja["name"]);
    EXPECT_EQ(jb["formula"], ja["formula"]);
    EXPECT_EQ(jb["smiles"], ja["smiles"]);
  }
  // The loop stops at the shorter output, so the count shows that all six records came through.
  EXPECT_EQ(records, 6);
  std::remove(smi.c_str());
  std::remove(sdf.c_str());
}

TEST(CliRecords, InputsByContentAndFilesWithoutRecords) {
  const std::string text = readertest::FixtureText("records.sdf");
  auto r = RunCli("info -", text);  // standard input has no extension
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("<stdin>, record 4: acetic acid"), std::string::npos);
  EXPECT_NE(r.err.find("<stdin>: record 3, line 57: no atom count of 1 to 63 in the counts line"), std::string::npos);

  const std::string empty = ::testing::TempDir() + "vyl_empty.sdf";
  { std::ofstream(empty) << "\n"; }
  r = RunCli("info " + empty);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vylchem: " + empty + ": no records\n");
  std::remove(empty.c_str());

  // Content matching no known format is a usage error.
  r = RunCli("info -", "not a structure\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("<stdin>: unknown format"), std::string::npos);
}

}  // namespace

#endif
