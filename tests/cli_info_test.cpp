/*
 * Runs the info, formula and find-formula subcommands with --json and parses each output line with
 * nlohmann::json. JsonLines turns one line of text into one JSON value, throwing on any line that
 * is not JSON. The tests check key sets, values, null fields of failed records and whether the
 * tool's bytes equal the library's own serialisation.
 */
#include "cli_helpers.h"

#ifdef VYL_CLI

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

const std::string kData = VYL_TEST_DATA;

std::vector<nlohmann::json> JsonLines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  // Each line must be a complete JSON value. A parse error throws and fails the test.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(CliInfo, ReportsEveryRecordWithTheDocumentedKeys) {
  // The four records of records.sdf, the failed one included, plus caffeine give five lines.
  const auto r = RunCli("info --json " + kData + "/records.sdf " + kData + "/caffeine.mol");
  EXPECT_EQ(r.status, 1);  // record 3 of records.sdf has no atoms
  const auto lines = JsonLines(r.out);
  ASSERT_EQ(lines.size(), 5u);
  const auto& ethanol = lines[0];
  std::vector<std::string> keys;
  // nlohmann::json keeps object keys sorted, so this list is alphabetical whatever order the tool
  // wrote.
  for (auto it = ethanol.begin(); it != ethanol.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"atoms", "bonds", "cas", "cyclomatic", "exact_mw", "file", "formula",
                                            "fragments", "implicit_h", "mw", "name", "nominal_mw", "ok", "props",
                                            "record", "rings", "smiles"}));
  EXPECT_EQ(ethanol["smiles"], "CCO");
  EXPECT_EQ(ethanol["formula"], "C2 H6 O");
  EXPECT_EQ(ethanol["cas"], "64-17-5");
  EXPECT_EQ(ethanol["props"]["MELTP"], "-114.1");  // every data item, as its text
  EXPECT_EQ(ethanol["props"]["NAME"], "ethanol");
  EXPECT_EQ(ethanol["fragments"].size(), 29u);
  EXPECT_EQ(ethanol["fragments"]["AnyOH"], 1);
  // A failed record says so, and has no values it could not compute.
  const auto& failed = lines[2];
  EXPECT_FALSE(failed["ok"]);
  EXPECT_EQ(failed["record"], 3);
  // The message carries the file, the record number and the line number where reading stopped.
  EXPECT_EQ(failed["error"], kData + "/records.sdf: record 3, line 57: no atom count of 1 to 63 in the counts line");
  for (const char* key : {"atoms", "bonds", "formula", "mw", "cyclomatic", "fragments", "props"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(failed[key].is_null());
  }
  const auto& caffeine = lines[4];
  EXPECT_EQ(caffeine["formula"], "C8 H10 N4 O2");
  // caffeine.mol has no CAS number, so the key is present with a null value.
  EXPECT_EQ(caffeine["cas"], nullptr);
  EXPECT_EQ(caffeine["rings"], 2);
  EXPECT_EQ(caffeine["nominal_mw"], 194);
  EXPECT_NEAR(caffeine["exact_mw"].get<double>(), 194.0804, 1e-4);
}

// The lines are written field by field; they must be the bytes the Json
// library gives for the same values.
TEST(CliInfo, JsonLinesAreWhatTheJsonLibraryWrites) {
  const auto r = RunCli("info --json " + kData + "/records.sdf " + kData + "/draw_varied.sdf " + kData +
                        "/caffeine.mol");
  std::istringstream in(r.out);
  int n = 0;
  for (std::string line; std::getline(in, line); ++n)
    EXPECT_EQ(nlohmann::ordered_json::parse(line).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
              line);
  // 4 lines from records.sdf and 1 from caffeine leave 20 for draw_varied.sdf.
  EXPECT_EQ(n, 25);
}

TEST(CliInfo, ReadsStandardInputAndNamesTheLineOfABadNumber) {
  std::ifstream in(kData + "/caffeine.mol");
  std::stringstream text;
  text << in.rdbuf();
  // "-" reads standard input, here with the format stated explicitly.
  auto r = RunCli("info --json --format mol -", text.str());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(JsonLines(r.out).at(0)["atoms"], 14);

  r = RunCli("info " + kData + "/bad_number.sdf");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("bad_number.sdf: record "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(", line "), std::string::npos);
  EXPECT_NE(r.err.find(": bad number '"), std::string::npos);
  EXPECT_EQ(RunCli("info " + kData + "/caffeine.xyz").status, 2);
}

TEST(CliFormula, ParsesWeighsAndCompares) {
  const auto r = RunCli("formula --json 'C2 H5 O H' D2O --compare 'C2 H6 O'");
  ASSERT_EQ(r.status, 0);
  const auto lines = JsonLines(r.out);
  ASSERT_EQ(lines.size(), 2u);
  // Each entry is [atomic number, mass number, count] in the order written. The two H groups stay
  // separate rather than being merged.
  EXPECT_EQ(lines[0]["entries"], nlohmann::json::parse("[[6,12,2],[1,1,5],[8,16,1],[1,1,1]]"));
  EXPECT_EQ(lines[0]["as_string0"], "C2 H5 O H ");
  // A compare value of 0 means the formulas are equal, even with H split across two groups.
  EXPECT_EQ(lines[0]["compare"], 0);
  EXPECT_EQ(lines[1]["as_string0"], "D2 O ");
  // D2O weighs 2 * 2 + 16 = 20.
  EXPECT_EQ(lines[1]["nominal_mw"], 20);
}

TEST(CliFindFormula, ListsEverySolutionAndRejectsBadBounds) {
  auto r = RunCli("find-formula --json --mass 194.0804 --tol 0.001 --elements 'C0-30 H0-60 N0-5 O0-10'");
  ASSERT_EQ(r.status, 0);
  bool caffeine = false;
  for (const auto& line : JsonLines(r.out)) {
    EXPECT_NEAR(line["exact_mw"].get<double>(), 194.0804, 0.001);
    caffeine = caffeine || line["formula"] == "C8 H10 N4 O2";
  }
  EXPECT_TRUE(caffeine) << r.out;
  // Each element range is written as symbol, minimum, hyphen, maximum. --limit 1 leaves exactly
  // one line, checked by the newline count below.
  r = RunCli("find-formula --mass 18 --nominal --elements 'H0-4 O0-2' --limit 1");
  EXPECT_EQ(r.out.rfind("H2 O ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find(" 18.01056 "), std::string::npos);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
  // An unknown symbol inside the element ranges is a usage error.
  EXPECT_EQ(RunCli("find-formula --mass 18 --elements 'Xx0-2'").status, 2);
}

}  // namespace

#endif
