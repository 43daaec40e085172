/*
 * Draws one shared sample through the TCanvas interface into a TVectorCanvas and checks the SVG or
 * PDF it writes. The target can be a file, a memory stream, or a path or stream that cannot take
 * the whole output. WellFormedXml checks the SVG's tag structure, and the PDF is checked for its
 * header, trailer and page box. Failed opens and short writes must show up in Ok() or Finish() and
 * must not stop drawing. A last test matches text metrics against a bitmap canvas and checks how
 * copies between the two canvases behave.
 */
#include <Vyl_bytestreams.h>
#include <Vyl_graphics.h>
#include <Vyl_vectorcanvas.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "pixel_probe.h"

using namespace vyl;

namespace {

// True when Xml is one well-formed element tree: every tag closed in order,
// attributes quoted, declarations and comments skipped.
bool WellFormedXml(const std::string& Xml, std::string& Why) {
  // Open is the stack of element names still waiting for their closing tag. SeenRoot turns a
  // second top-level element into an error.
  std::vector<std::string> Open;
  bool SeenRoot = false;
  size_t i = 0;
  while ((i = Xml.find('<', i)) != std::string::npos) {
    if (Xml.compare(i, 4, "<!--") == 0 || Xml.compare(i, 2, "<?") == 0 || Xml.compare(i, 2, "<!") == 0) {
      // A comment ends at "-->", a processing instruction at "?>", and any other "<!" declaration
      // at the first ">".
      const char* End = Xml.compare(i, 4, "<!--") == 0 ? "-->" : (Xml[i + 1] == '?' ? "?>" : ">");
      const size_t E = Xml.find(End, i);
      if (E == std::string::npos) return Why = "unclosed declaration", false;
      // The search resumes one past the start of the terminator; the terminator's remaining
      // characters hold no '<'.
      i = E + 1;
      continue;
    }
    // Find the end of the tag, stepping over quoted attribute values.
    size_t j = i + 1;
    char Quote = 0;
    // A '>' inside a quoted value does not end the tag, so an attribute like a="x>y" stays part of
    // it.
    for (; j < Xml.size(); ++j) {
      if (Quote) {
        if (Xml[j] == Quote) Quote = 0;
      } else if (Xml[j] == '"' || Xml[j] == '\'') {
        Quote = Xml[j];
      } else if (Xml[j] == '>') {
        break;
      }
    }
    if (j >= Xml.size()) return Why = "unclosed tag", false;
    const std::string Tag = Xml.substr(i + 1, j - i - 1);
    const bool Closing = !Tag.empty() && Tag[0] == '/';
    const bool SelfClosing = !Tag.empty() && Tag.back() == '/';
    // The search for the name's end starts at 1, which skips a closing tag's '/'. For "path
    // d='M'/" the name is "path"; for "/svg" there is no match, substr clamps the length, and the
    // name is "svg".
    const std::string Name = Tag.substr(Closing ? 1 : 0, Tag.find_first_of(" \t\r\n/", 1) - (Closing ? 1 : 0));
    if (Name.empty()) return Why = "empty tag name", false;
    if (Closing) {
      // A closing tag must match the most recently opened element.
      if (Open.empty() || Open.back() != Name) return Why = "mismatched </" + Name + ">", false;
      Open.pop_back();
    } else if (!SelfClosing) {
      // An opening tag with nothing open and a root already seen starts a second top-level
      // element.
      if (Open.empty() && SeenRoot) return Why = "second root", false;
      Open.push_back(Name);
      SeenRoot = true;
    }
    i = j + 1;
  }
  if (!Open.empty()) return Why = "<" + Open.back() + "> not closed", false;
  if (!SeenRoot) return Why = "no root element", false;
  return true;
}

// The text holds '&', '<' and '>', so any of them written unescaped fails the XML check.
void DrawSample(TCanvas& C) {
  C.Pen().SetColor(clMaroon);
  C.MoveTo(10, 20);
  C.LineTo(50, 20);
  C.Pen().SetStyle(psDash);
  C.MoveTo(10, 30);
  C.LineTo(50, 70);
  C.Pen().SetStyle(psSolid);
  C.Brush().SetColor(clYellow);
  C.Rectangle(60, 10, 90, 40);
  C.Font().SetColor(clBlue);
  C.TextOut(10, 80, "C6H6 & <Cl>");
}

TEST(PlatformVectorCanvas, SvgIsWellFormedAndHoldsTheDrawnLines) {
  const std::string Path = ::testing::TempDir() + "platform_vector.svg";
  {
    TVectorCanvas C(Path, vfSVG, 120, 100);
    ASSERT_TRUE(C.Ok());
    DrawSample(C);
    // A vector canvas keeps no raster, so reading a pixel gives clNone.
    EXPECT_EQ(C.Pixels(10, 20), clNone) << "nothing to read back";
    EXPECT_TRUE(C.Finish());
    // Drawing after Finish must neither crash nor change the finished file.
    C.LineTo(0, 0);  // after Finish: goes nowhere
  }
  const std::string Svg = vyl_test::ReadFile(Path);
  std::string Why;
  EXPECT_TRUE(WellFormedXml(Svg, Why)) << Why;
  EXPECT_NE(Svg.find("<svg"), std::string::npos);
  EXPECT_NE(Svg.find("width=\"120px\""), std::string::npos);
  // Lines run through pixel centres, so a line from (10, 20) to (50, 20) is this path.
  EXPECT_NE(Svg.find("M 10.5 20.5 L 50.5 20.5"), std::string::npos);
  EXPECT_NE(Svg.find("M 10.5 30.5 L 50.5 70.5"), std::string::npos);
  EXPECT_NE(Svg.find("stroke-dasharray"), std::string::npos);
  // clMaroon's red channel is 128, and 128/255 = 50.196078%.
  EXPECT_NE(Svg.find("rgb(50.196078%,0%,0%)"), std::string::npos) << "the pen colour";
  EXPECT_NE(Svg.find("<use"), std::string::npos) << "glyphs of the text";
  std::remove(Path.c_str());
}

TEST(PlatformVectorCanvas, PdfFileIsWritten) {
  const std::string Path = ::testing::TempDir() + "platform_vector.pdf";
  {
    TVectorCanvas C(Path, vfPDF, 200, 150);
    ASSERT_TRUE(C.Ok());
    DrawSample(C);
    // A small bitmap drawn onto the page, so the PDF must also embed an image.
    TBitmap B(4, 4);
    B.Canvas().Brush().SetColor(clGreen);
    B.Canvas().FillRect({1, 1, 3, 3});
    C.Draw(100, 100, B);
  }  // the destructor finishes the file
  const std::string Pdf = vyl_test::ReadFile(Path);
  ASSERT_GT(Pdf.size(), 100u);
  EXPECT_EQ(Pdf.substr(0, 5), "%PDF-");
  // Looks for the trailer only in the last 32 bytes, which allows a line end after it.
  EXPECT_NE(Pdf.find("%%EOF", Pdf.size() - 32), std::string::npos);
  // At 72 points per inch, 200 px * 72/96 = 150 pt and 150 px * 0.75 = 112.5 pt.
  EXPECT_NE(Pdf.find("/MediaBox [ 0 0 150 112.5 ]"), std::string::npos) << "200 x 150 pixels at 96 per inch";
  std::remove(Path.c_str());
}

TEST(PlatformVectorCanvas, UnwritableFileIsReportedAndDrawingIsHarmless) {
  for (TVectorFormat F : {vfSVG, vfPDF}) {
    SCOPED_TRACE(int(F));
    // The directory does not exist, so the file cannot be created; drawing must still be allowed
    // afterwards.
    TVectorCanvas C("/nonexistent-dir/picture", F, 50, 50);
    EXPECT_FALSE(C.Ok());
    DrawSample(C);
    EXPECT_FALSE(C.Finish());
  }
}

// Takes only the first Room bytes written to it, as a full disk would.
class TFullStream : public TMemoryStream {
public:
  explicit TFullStream(size_t Room) : FRoom(Room) {}
  size_t Write(const void* Buffer, size_t Count) override {
    // The room left is FRoom - min(FRoom, Size()), which cannot go below zero. With FRoom 100,
    // Size 90 and Count 30, only 10 bytes are taken.
    const size_t Taken = std::min(Count, FRoom - std::min(FRoom, size_t(Size())));
    return TMemoryStream::Write(Buffer, Taken);
  }

private:
  size_t FRoom;
};

TEST(PlatformVectorCanvas, StreamsTakeTheFileAndAFailedWriteFailsIt) {
  for (TVectorFormat F : {vfSVG, vfPDF}) {
    SCOPED_TRACE(int(F));
    TMemoryStream Stream;
    {
      TVectorCanvas C(Stream, F, 200, 150);
      ASSERT_TRUE(C.Ok());
      DrawSample(C);
      EXPECT_TRUE(C.Finish());
    }
    const std::string Text = Stream.DataString();
    // rfind(x, 0) == 0 holds only when the text starts with x.
    EXPECT_EQ(Text.rfind(F == vfSVG ? "<?xml" : "%PDF-", 0), 0u);
    EXPECT_NE(Text.find(F == vfSVG ? "</svg>" : "%%EOF"), std::string::npos);

    // Half the size of the full output, so the writes come up short partway through.
    TFullStream Full(Text.size() / 2);
    TVectorCanvas C(Full, F, 200, 150);
    DrawSample(C);
    EXPECT_FALSE(C.Finish());
    // On Linux, /dev/full opens but every write to it fails for lack of space.
    TVectorCanvas Disk("/dev/full", F, 200, 150);
    DrawSample(Disk);
    EXPECT_FALSE(Disk.Finish()) << "a full disk";
  }
}

TEST(PlatformVectorCanvas, TextMeasuresAsOnABitmapAndCopiesBecomeImages) {
  const std::string Path = ::testing::TempDir() + "platform_vector_copy.svg";
  TVectorCanvas V(Path, vfSVG, 100, 100);
  TBitmap B(10, 10);
  // Both canvases get the same font before their measurements are compared.
  for (TCanvas* C : {static_cast<TCanvas*>(&V), &B.Canvas()}) {
    C->Font().SetName("Times New Roman");
    C->Font().SetSize(13);
  }
  EXPECT_EQ(V.TextWidth("Glucose C6H12O6"), B.Canvas().TextWidth("Glucose C6H12O6"));
  EXPECT_EQ(V.TextHeight("M"), B.Canvas().TextHeight("M"));

  // A vector canvas is no source; a bitmap is.
  B.Canvas().CopyRect({0, 0, 10, 10}, V, {0, 0, 10, 10});
  EXPECT_EQ(B.Pixels(5, 5), clWhite);
  B.Canvas().SetPixels(2, 2, clBlack);
  // Drawing a bitmap on the vector canvas must write an <image> element, here under the cmSrcAnd
  // copy mode.
  V.SetCopyMode(cmSrcAnd);
  V.Draw(5, 5, B);
  ASSERT_TRUE(V.Finish());
  const std::string Svg = vyl_test::ReadFile(Path);
  EXPECT_NE(Svg.find("<image"), std::string::npos);
  std::remove(Path.c_str());
}

}  // namespace
