#include "cli_helpers.h"

#ifdef VYL_CLI

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const std::string kData = VYL_TEST_DATA;

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CliDraw, WritesPngSvgAndPdf) {
  const std::string base = ::testing::TempDir() + "vyl_draw";
  for (const char* ext : {".png", ".svg", ".pdf"}) {
    SCOPED_TRACE(ext);
    const std::string out = base + ext;
    std::filesystem::remove(out);
    const auto r = RunCli("draw " + kData + "/caffeine.mol -o " + out + " --mode all --size 320x240 --color navy");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string text = FileText(out);
    ASSERT_GT(text.size(), 100u);
    const std::string kind = ext;
    if (kind == ".png") {
      EXPECT_EQ(text.substr(1, 3), "PNG");
    } else if (kind == ".svg") {
      EXPECT_NE(text.find("<svg"), std::string::npos);
    } else {
      EXPECT_EQ(text.substr(0, 4), "%PDF");
    }
    std::filesystem::remove(out);
  }
}

TEST(CliDraw, RejectsBadOptionsAndMissingRecords) {
  const std::string out = ::testing::TempDir() + "vyl_draw_bad.png";
  EXPECT_EQ(RunCli("draw " + kData + "/caffeine.mol -o " + out + " --size 0x10").status, 2);
  EXPECT_EQ(RunCli("draw " + kData + "/caffeine.mol -o " + out + " --color mauve").status, 2);
  EXPECT_EQ(RunCli("draw " + kData + "/caffeine.mol -o " + ::testing::TempDir() + "x.gif").status, 2);
  EXPECT_EQ(RunCli("draw " + kData + "/records.sdf --record 3 -o " + out).status, 1);
  EXPECT_EQ(RunCli("draw " + kData + "/records.sdf --record 9 -o " + out).status, 1);
}

TEST(CliDemo, ShowsInfoAndSaysWhereThePictureIs) {
  const std::string dir = ::testing::TempDir() + "vyl_demo";
  const auto r = RunCli("demo --dir " + dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("formula    C8 H10 N4 O2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("The picture is in " + dir + "/caffeine.png"), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::exists(dir + "/caffeine.png"));
  std::filesystem::remove_all(dir);
}

TEST(CliHelp, EverySubcommandHasHelpWithAnExample) {
  for (const char* sub : {"info", "draw", "search", "formula", "find-formula", "element", "xray", "cas", "name",
                          "convert", "demo"}) {
    SCOPED_TRACE(sub);
    const auto r = RunCli(std::string(sub) + " --help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Example"), std::string::npos) << r.out;
  }
}

}  // namespace

#endif
