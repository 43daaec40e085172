// Pictures of a table written to a stream: the bytes are a picture of the
// requested size, and a table without coordinates is laid out first.
#include <Vyl_bytestreams.h>
#include <Vyl_coords2d.h>
#include <Vyl_picture.h>
#include <Vyl_smiles.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// ASSERT inside a void helper returns only from the helper, so the calling test goes on with
// whatever table was left; the reader's message is printed on failure.
void FromSmiles(const char* Smiles, vyl::TCTab& Table) {
  vyl::TSmilesError error;
  ASSERT_TRUE(vyl::ReadSmiles(Smiles, Table, error)) << error.Message;
}

// Writes the picture to a memory stream and returns its bytes. EXPECT rather than ASSERT lets it
// return the stream contents even when writing fails. The default size is 300 by 200.
std::string Picture(const vyl::TCTab& Table, vyl::TPictureFormat Format, int32_t Width = 300, int32_t Height = 200) {
  vyl::TPictureOptions options;
  options.Width = Width;
  options.Height = Height;
  vyl::TMemoryStream out;
  EXPECT_TRUE(vyl::WriteStructurePicture(Table, Format, options, out));
  return out.DataString();
}

// Reads four bytes from At as a big-endian unsigned number, the order PNG uses for the header's
// width and height; the cast to uint8_t stops negative chars from sign-extending. Bytes 00 00 01
// 40 give 320.
uint32_t BigEndian(const std::string& Bytes, size_t At) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(Bytes[At + i]);
  return v;
}

TEST(StructurePicture, WritesPngSvgAndPdfOfTheRequestedSize) {
  vyl::TCTab t;
  FromSmiles("c1ccccc1O", t);
  vyl::Set2DCoords(t);
  const std::string png = Picture(t, vyl::pfPNG, 320, 240);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(BigEndian(png, 16), 320u);
  EXPECT_EQ(BigEndian(png, 20), 240u);
  const std::string svg = Picture(t, vyl::pfSVG, 320, 240);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("width=\"320"), std::string::npos);
  EXPECT_EQ(Picture(t, vyl::pfPDF).substr(0, 5), "%PDF-");
}

TEST(StructurePicture, ATableWithoutCoordinatesIsDrawnWithCleanOnes) {
  vyl::TCTab bare;
  FromSmiles("CC(=O)Nc1ccccc1", bare);
  ASSERT_FALSE(bare.GetCoordsPresent());
  vyl::TCTab laid;
  laid.CopyFrom(bare);
  vyl::Set2DCoords(laid);
  // Identical bytes show that a table without coordinates is drawn as if Set2DCoords had been
  // applied.
  EXPECT_EQ(Picture(bare, vyl::pfPNG), Picture(laid, vyl::pfPNG));
  EXPECT_FALSE(bare.GetCoordsPresent());  // the caller's table is left alone
}

TEST(StructurePicture, RefusesSizesOutsideTheRange) {
  vyl::TCTab t;
  FromSmiles("CCO", t);
  vyl::TPictureOptions options;
  // Width 0, height -1 and width 32768 are each refused, and nothing reaches the stream.
  for (const auto& [w, h] : {std::pair{0, 200}, {300, -1}, {32768, 200}}) {
    options.Width = w;
    options.Height = h;
    vyl::TMemoryStream out;
    EXPECT_FALSE(vyl::WriteStructurePicture(t, vyl::pfPNG, options, out)) << w << "x" << h;
    EXPECT_EQ(out.Data().size(), 0u);
  }
}

}  // namespace
