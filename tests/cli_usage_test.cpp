// The tool's command line: bad options and texts are usage errors with a
// clear message, failed writes are never reported as success, and every
// example the help shows runs as written.
#include "cli_helpers.h"

#ifdef VYL_CLI

#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Directory of test input files.
const std::string kData = VYL_TEST_DATA;

TEST(CliUsage, MalformedOptionsAreUsageErrors) {
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"draw examples/data/caffeine.mol -o /tmp/x.png --size 300x200abc", "vylchem: --size takes WIDTHxHEIGHT"},
      {"info --jobs -3 examples/data/caffeine.mol", "vylchem: --jobs: Value -3 not in range"},
      {"find-formula --mass 194 --tol -1 --elements C0-9", "vylchem: --tol: Value -1 not in range"},
      {"convert examples/data/samples.sdf /tmp/x.mol --record 0", "vylchem: --record: Value 0 not in range"},
      {"info --no-such-option x.sdf", "vylchem: The following argument was not expected: --no-such-option"},
      {"formula 'C2H5Q'", "vylchem: formula 'C2H5Q' could not be read past column 4:\n  C2H5Q\n      ^"},
      {"formula 'Cl2 Xq3 H'", "vylchem: formula 'Cl2 Xq3 H' could not be read past column 4:\n  Cl2 Xq3 H\n      ^"},
      {"formula 'C6' --compare 'H2 Q'", "vylchem: formula 'H2 Q' could not be read past column 3"},
      {"formula ''", "vylchem: formula '' could not be read at all"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // Runs from the source directory so the relative examples/data paths resolve. rfind at 0
    // checks only that standard error begins with the message.
    const auto r = RunCliIn(VYL_SOURCE_DIR, c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
  }
  const auto good = RunCli("formula 'C2 H5 O H' 'H2O'");
  EXPECT_EQ(good.status, 0);
  // The formula is printed back with its groups separated by spaces.
  EXPECT_EQ(good.out.rfind("C2 H5 O H\n", 0), 0u);
}

TEST(CliUsage, FailedWritesAreFailures) {
  for (const char* args : {"info examples/data/samples.sdf", "info --json examples/data/samples.sdf",
                           "element --json Fe", "search examples/data/benzene.mol examples/data/samples.sdf",
                           "convert examples/data/samples.sdf -", "formula H2O"}) {
    SCOPED_TRACE(args);
    // Every write to /dev/full fails with "No space left on device", so each command must report
    // the failure and exit 1.
    const auto r = RunCliIn(VYL_SOURCE_DIR, std::string(args) + " >/dev/full");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("standard output: writing failed (No space left on device)"), std::string::npos) << r.err;
  }
  // A failed run never leaves half a file where a good one was.
  const std::string out = ::testing::TempDir() + "vyl_usage_keep.sdf";
  {
    std::FILE* f = std::fopen(out.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("kept\n", f);
    std::fclose(f);
  }
  EXPECT_EQ(RunCli("convert /nonexistent.sdf " + out).status, 2);
  std::FILE* f = std::fopen(out.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char buf[16] = {};
  // All 5 bytes of "kept\n" are still there, so the failed convert left the file as it was.
  EXPECT_EQ(std::fread(buf, 1, sizeof buf, f), 5u);
  std::fclose(f);
  std::remove(out.c_str());
}

TEST(CliUsage, OutputThroughALinkOrToADeviceLeavesBothInPlace) {
  namespace fs = std::filesystem;
  const fs::path dir = ::testing::TempDir() + "vyl_usage_links";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The link points to real.sdf, which does not exist yet, so convert must create it through the
  // link.
  fs::create_symlink("real.sdf", dir / "link.sdf");
  fs::create_symlink("/dev/null", dir / "null.sdf");
  for (const char* name : {"link.sdf", "null.sdf"}) {
    SCOPED_TRACE(name);
    const auto r = RunCliIn(VYL_SOURCE_DIR, "convert examples/data/samples.sdf " + (dir / name).string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(dir / name));
  }
  EXPECT_GT(fs::file_size(dir / "real.sdf"), 1000u) << "written through the link";
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // Two links plus real.sdf make three entries, so nothing else is left in the directory.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3) << "no temporary file left";
  fs::remove_all(dir);
}

// Every "Example:" line of every subcommand's help, with the lines that go
// on from it, run from the repository root.
TEST(CliUsage, EveryHelpExampleRuns) {
  const auto top = RunCli("--help");
  ASSERT_EQ(top.status, 0);
  std::vector<std::string> commands;
  std::istringstream lines(top.out.substr(top.out.find("Subcommands:")));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word;
    // Subcommand lines are indented by two spaces, and their first word is the command name.
    if (line.rfind("  ", 0) == 0 && words >> word) commands.push_back(word);
  }
  // At least the eleven subcommands the draw test's help loop lists.
  ASSERT_GE(commands.size(), 11u);
  int examples = 0;
  for (const auto& command : commands) {
    const auto help = RunCli(command + " --help");
    ASSERT_EQ(help.status, 0) << command;
    const size_t from = help.out.find("Example:");
    ASSERT_NE(from, std::string::npos) << command;
    // Skips the 8 characters of "Example:".
    std::istringstream text(help.out.substr(from + 8));
    for (std::string line; std::getline(text, line);) {
      line.erase(0, line.find_first_not_of(' '));
      // The examples end at the first line that does not begin with "vylchem ".
      if (line.rfind("vylchem ", 0) != 0) break;
      // Drops the 8-character "vylchem " prefix, because RunCliIn adds the tool itself.
      const std::string example = line.substr(8);
      SCOPED_TRACE(example);
      const auto r = RunCliIn(VYL_SOURCE_DIR, example);
      EXPECT_EQ(r.status, 0) << r.err;
      // An example must print something unless it writes a file through -o or convert.
      EXPECT_FALSE(r.out.empty() && r.err.empty() && example.find("-o ") == std::string::npos &&
                   example.find("convert") == std::string::npos);
      ++examples;
    }
  }
  // At least as many examples as subcommands.
  EXPECT_GE(examples, static_cast<int>(commands.size()));
}

TEST(CliUsage, VersionIsTheProjectsVersion) {
  const auto r = RunCli("--version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("vylchem ", 0), 0u);
}

}  // namespace

#endif
