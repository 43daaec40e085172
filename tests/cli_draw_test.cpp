/*
 * Tests the draw, demo and help subcommands by running the tool as a separate process through
 * RunCli and then checking its exit status, its messages and the files it writes. ReadPng decodes
 * a written PNG through cairo into a Picture of 0xRRGGBB pixels, which the look test scans for
 * where ink falls and how many colours appear. Each test writes into the test temporary directory
 * and removes what it wrote. Exit statuses follow one pattern: 0 on success, 1 when a record or a
 * write fails, and 2 for bad options or inputs that cannot be used.
 */
#include "cli_helpers.h"

#ifdef VYL_CLI

#include <cairo/cairo.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace {

const std::string kData = VYL_TEST_DATA;

// Reads the file's bytes unchanged. A missing file gives an empty string, so the size checks that
// follow fail instead of crashing.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CliDraw, WritesPngSvgAndPdf) {
  const std::string base = ::testing::TempDir() + "vyl_draw";
  // The -o file name's extension chooses the output format, so the same command runs once for each
  // of the three formats.
  for (const char* ext : {".png", ".svg", ".pdf"}) {
    SCOPED_TRACE(ext);
    const std::string out = base + ext;
    // Removes any file left by an earlier run, so a stale file cannot pass the checks below.
    std::filesystem::remove(out);
    const auto r = RunCli("draw " + kData + "/caffeine.mol -o " + out + " --mode all --size 320x240 --color navy");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string text = FileText(out);
    ASSERT_GT(text.size(), 100u);
    const std::string kind = ext;
    if (kind == ".png") {
      // A PNG begins with the byte 0x89 followed by "PNG", so the text is checked from offset 1.
      EXPECT_EQ(text.substr(1, 3), "PNG");
    } else if (kind == ".svg") {
      EXPECT_NE(text.find("<svg"), std::string::npos);
    } else {
      EXPECT_EQ(text.substr(0, 4), "%PDF");
      EXPECT_NE(text.find("DejaVuSans"), std::string::npos) << "labels in the sans-serif of every picture";
    }
    std::filesystem::remove(out);
  }
}

// A PNG's pixels as 0xRRGGBB, row by row; empty when it cannot be read.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  // Row-major lookup at y * width + x. The size_t casts keep the product from overflowing int.
  // There is no bounds check, so callers stay inside width and height.
  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// On any read failure the Picture is left at zero size with no pixels, and the error surface is
// still destroyed.
Picture ReadPng(const std::string& path) {
  Picture pic;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    pic.width = cairo_image_surface_get_width(s);
    pic.height = cairo_image_surface_get_height(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < pic.height; ++y)
      for (int x = 0; x < pic.width; ++x) {
        uint32_t v;
        // Rows are addressed by the stride, which can exceed width * 4. Each pixel is one native
        // 32-bit word, so masking with 0xFFFFFF drops the alpha byte and keeps 0xRRGGBB.
        std::memcpy(&v, data + ptrdiff_t{y} * cairo_image_surface_get_stride(s) + ptrdiff_t{x} * 4, sizeof v);
        pic.pixels.push_back(v & 0xFFFFFF);
      }
  }
  cairo_surface_destroy(s);
  return pic;
}

// An oxygen 1.5 A above a carbon, as a molfile's y means it.
const char* const kUpright =
    "upright\n\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    1.5000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0  0  0  0\nM  END\n";

TEST(CliDraw, PicturesAsPeopleExpectThem) {
  const std::string mol = ::testing::TempDir() + "vyl_draw_upright.mol";
  std::ofstream(mol) << kUpright;
  const std::string png = ::testing::TempDir() + "vyl_draw_look.png";
  struct Case {
    const char* options;
    bool smooth, frame;
  } cases[] = {{"", true, false}, {"--no-smooth", false, false}, {"--frame --no-smooth", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const auto r = RunCli("draw " + mol + " -o " + png + " --size 200x160 " + c.options);
    ASSERT_EQ(r.status, 0) << r.err;
    const Picture pic = ReadPng(png);
    ASSERT_EQ(pic.width, 200);
    std::set<uint32_t> colours;
    int upper = 0, lower = 0;  // ink off the bond's column, above and below the middle
    // A 2-pixel border is skipped so a frame never counts as colour or ink.
    for (int y = 2; y < 158; ++y)
      for (int x = 2; x < 198; ++x) {
        colours.insert(pic.at(x, y));
        // Columns 99 to 101 hold the vertical bond at the centre and are ignored. Any other
        // non-white pixel counts as upper above row 80, the middle of 160 rows, and as lower
        // otherwise.
        if (pic.at(x, y) != 0xFFFFFF && std::abs(x - 100) > 1) ++(y < 80 ? upper : lower);
      }
    // With smoothing, blended edges must give more than two distinct colours. Without it, at most
    // two may appear.
    EXPECT_EQ(colours.size() > 2, c.smooth) << "smooth lines and text blend their edges";
    EXPECT_GT(upper, 20) << "the O is drawn above the C";
    // Below the middle, only the bond's own column may carry ink.
    EXPECT_EQ(lower, 0);
    // Pixel (0,0) lies outside the scanned area: grey 0x808080 with --frame, white otherwise.
    EXPECT_EQ(pic.at(0, 0), c.frame ? 0x808080u : 0xFFFFFFu);
  }
  std::filesystem::remove(mol);
  std::filesystem::remove(png);
}

TEST(CliDraw, SmilesAndThreeDimensionalRecordsGetTwoDimensionalCoordinates) {
  const std::string png = ::testing::TempDir() + "vyl_draw_coords.png";
  // The SMILES string is followed by a space and then the molecule's name.
  const auto smiles = RunCli("draw --smiles 'OC(=O)c1ccccc1 benzoic acid' -o " + png);
  EXPECT_EQ(smiles.status, 0) << smiles.err;
  EXPECT_GT(FileText(png).size(), 100u);
  // A 3-D record: its own coordinates only when asked for, then optimised flat.
  const std::string docked = kData + "/docked.sdf -o " + png + " --optimize";
  const auto computed = RunCli("draw " + docked);
  EXPECT_EQ(computed.status, 0) << computed.err;
  // Without --keep-coords the tool computes flat coordinates itself and prints nothing to standard
  // error.
  EXPECT_EQ(computed.err, "");
  const auto kept = RunCli("draw " + docked + " --keep-coords");
  EXPECT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(kept.err, "vylchem: " + kData +
                          "/docked.sdf, record 1: 3-D coordinates; --optimize works on their flat projection (z set "
                          "aside)\n");

  const auto bad = RunCli("draw --smiles 'C1CC' -o " + png);
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "vylchem: <smiles>: record 1, line 1: column 2: unclosed ring\n");
  // Naming a file and --smiles together is a usage error, and so is naming neither.
  EXPECT_EQ(RunCli("draw " + kData + "/caffeine.mol --smiles C -o " + png).status, 2);
  EXPECT_EQ(RunCli("draw -o " + png).status, 2);
  std::filesystem::remove(png);
}

TEST(CliDraw, FailedWritesAreFailuresAndLeaveTheOldPicture) {
  const auto r = RunCli("draw " + kData + "/caffeine.mol -o /nonexistent-dir/x.png");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("/nonexistent-dir/x.png: cannot write the file"), std::string::npos) << r.err;
  const std::string png = ::testing::TempDir() + "vyl_draw_kept.png";
  // records.sdf holds four records, so asking for record 9 fails before anything is written and
  // the placeholder text must survive.
  std::ofstream(png) << "kept";
  EXPECT_EQ(RunCli("draw " + kData + "/records.sdf --record 9 -o " + png).status, 1);
  EXPECT_EQ(FileText(png), "kept");
  std::filesystem::remove(png);
}

TEST(CliDraw, RejectsBadOptionsAndMissingRecords) {
  const std::string out = ::testing::TempDir() + "vyl_draw_bad.png";
  EXPECT_EQ(RunCli("draw " + kData + "/caffeine.mol -o " + out + " --size 0x10").status, 2);
  EXPECT_EQ(RunCli("draw " + kData + "/caffeine.mol -o " + out + " --color mauve").status, 2);
  EXPECT_EQ(RunCli("draw " + kData + "/caffeine.mol -o " + ::testing::TempDir() + "x.gif").status, 2);
  // Record 3 exists but has no atoms, so it fails with 1, as does the absent record 9. The bad
  // size, colour and extension above are usage errors.
  EXPECT_EQ(RunCli("draw " + kData + "/records.sdf --record 3 -o " + out).status, 1);
  EXPECT_EQ(RunCli("draw " + kData + "/records.sdf --record 9 -o " + out).status, 1);
}

// demo writes the caffeine picture into --dir and prints that structure's information, including
// its formula line.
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
