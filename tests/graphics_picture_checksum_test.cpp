// Pictures that must not change by a single pixel when the drawing code is
// made faster: structure thumbnails the way applications make them, a view
// clipped by its host, and a scene of every pen mode, dash and text style.
// The checksums were taken from the plain Cairo drawing.
#include <Vyl_chemgrph.h>
#include <Vyl_cstruct.h>
#include <Vyl_forms.h>
#include <Vyl_graphics.h>
#include <Vyl_textfile.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace vyl;

namespace {

// FNV-1a over the colour of every pixel of Canvas, rows top down.
uint64_t PictureChecksum(const TCanvas& Canvas, int32_t Width, int32_t Height) {
  // This is the 64-bit FNV-1a offset basis, and 1099511628211 below is the 64-bit FNV prime. Every
  // pixel feeds its four colour bytes, low byte first, so a change to any channel or to the pixel
  // order changes the sum.
  uint64_t H = 14695981039346656037ull;
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x) {
      const TColor C = Canvas.Pixels(x, y);
      for (int k = 0; k < 4; ++k) {
        H ^= (C >> (8 * k)) & 0xFF;
        H *= 1099511628211ull;
      }
    }
  return H;
}

// The SD file's records come first, without those that fail to read, and then the three mol files.
// If the SD file cannot be opened, nothing is read and the size assertion fails. This order fixes
// which thumbnail index each molecule gets, so the expected sums depend on it.
std::vector<std::unique_ptr<TCTab>> ReadRecords() {
  std::vector<std::unique_ptr<TCTab>> Tabs;
  TTextFile In;
  if (!In.OpenRead(VYL_TEST_DATA "/draw_varied.sdf")) return Tabs;
  TProps Props;
  while (!In.Eof()) {
    // A table is pushed before each read and popped if the read fails, so only tables that were
    // read remain.
    Tabs.push_back(std::make_unique<TCTab>());
    if (!Tabs.back()->ReadFromMDLSDFile(In, Props)) Tabs.pop_back();
  }
  for (const char* Mol : {"/caffeine.mol", "/glycine_zwitterion.mol", "/acetic_acid_labelled.mol"}) {
    TTextFile M;
    Tabs.push_back(std::make_unique<TCTab>());
    if (!M.OpenRead(std::string(VYL_TEST_DATA) + Mol) || !Tabs.back()->ReadFromMDLMolFile(M)) Tabs.pop_back();
  }
  return Tabs;
}

// A control that draws lines in every pen mode and style, rectangles and
// text in several styles over a striped background.
class TScene : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;

protected:
  void Paint() override {
    TCanvas& C = Canvas();
    // The stripes change colour with k. For k = 7 the colour is RGB(210, 115, 195), filling rows
    // 175 to 200.
    for (int32_t k = 0; k < 8; ++k) {
      C.Brush().SetColor(RGB(uint8_t(30 * k), uint8_t(255 - 20 * k), uint8_t(90 + 15 * k)));
      C.FillRect({0, 25 * k, Width(), 25 * k + 25});
    }
    // Nine modes times three styles make 27 triangles, with i running from 0 to 26. Every fifth
    // triangle (i = 4, 9, 14, ...) is drawn 3 pixels wide. Colour parts wrap in uint8_t: for i =
    // 26, 40*26 = 1040 becomes 16. The first corner at y = -10 lies above the control, so clipping
    // is exercised.
    const TPenMode Modes[] = {pmCopy, pmNotCopy, pmMask, pmMerge, pmXor, pmNot, pmBlack, pmWhite, pmNop};
    const TPenStyle Styles[] = {psSolid, psDash, psDot};
    int32_t i = 0;
    for (TPenMode M : Modes)
      for (TPenStyle S : Styles) {
        C.Pen().SetMode(M);
        C.Pen().SetStyle(S);
        C.Pen().SetWidth(i % 5 == 4 ? 3 : 1);
        C.Pen().SetColor(RGB(uint8_t(40 * i), uint8_t(200 - 7 * i), uint8_t(13 * i)));
        C.MoveTo(-15 + 9 * i, -10);
        C.LineTo(310 - 11 * i, 60 + 7 * i);
        C.LineTo(5 + 4 * i, 210);
        C.LineTo(-15 + 9 * i, -10);
        ++i;
      }
    C.Pen().SetStyle(psSolid);
    C.Pen().SetWidth(1);
    C.Brush().SetStyle(bsSolid);
    C.Brush().SetColor(clYellow);
    for (TPenMode M : {pmCopy, pmXor, pmNot}) {
      C.Pen().SetMode(M);
      // The enum's value sets the x offset, so where pmCopy, pmXor and pmNot sit in TPenMode
      // decides where the rectangles fall. The second rectangle is one pixel wide.
      C.Rectangle(20 + 60 * int32_t(M), 150, 70 + 60 * int32_t(M), 230);
      C.Rectangle(30 + 60 * int32_t(M), 160, 31 + 60 * int32_t(M), 190);
    }
    struct Text {
      TFontStyles Style;
      TFontQuality Quality;
      TBrushStyle Brush;
      const char* Name;
    } Texts[] = {
        {{}, fqNonAntialiased, bsClear, "Courier New"},
        {{fsBold}, fqNonAntialiased, bsSolid, "Courier New"},
        {{fsItalic, fsUnderline}, fqNonAntialiased, bsClear, "Arial"},
        {{fsStrikeOut}, fqAntialiased, bsClear, "Times New Roman"},
        {{fsBold, fsItalic}, fqAntialiased, bsSolid, "Arial"},
    };
    // Y runs -6, 34, 74, 114, 154. Font sizes 9 + y/10 come to 9, 12, 16, 20, 24, because -6/10
    // truncates to 0. The first text starts at x = -22, partly left of the control.
    int32_t y = -6;
    for (const Text& T : Texts) {
      C.Font().SetName(T.Name);
      C.Font().SetStyle(T.Style);
      C.Font().SetQuality(T.Quality);
      C.Font().SetColor(RGB(200, uint8_t(y + 50), 20));
      C.Font().SetSize(9 + y / 10);
      C.Brush().SetStyle(T.Brush);
      C.Brush().SetColor(clAqua);
      C.TextOut(y * 2 - 10, y, "NH4+ O- Cl Br 12");
      C.TextOut(250 - y, y + 20, "S");
      y += 40;
    }
  }
};

// Only Sum is compared with the expected values; the name labels failures.
struct Picture {
  std::string Name;
  uint64_t Sum;
};

TEST(PictureChecksums, ThumbnailsViewsAndCanvasScenesStayPixelIdentical) {
  const std::vector<std::unique_ptr<TCTab>> Tabs = ReadRecords();
  ASSERT_EQ(Tabs.size(), 23u);
  std::vector<Picture> Got;

  // Thumbnails the way the drawing job makes them, reusing one bitmap.
  TChemGraph View;
  View.SetSuppressPaint(true);
  TBitmap Bitmap(300, 200);
  TCanvas& Canvas = Bitmap.Canvas();
  const TCGDispMode Modes[] = {dmHeteroOnly, dmAllAtoms, dmNumbers, dmSkeleton};
  // Mode k % 4 is used for each k. Indices 3, 10 and 17 pass the box corners swapped. Indices
  // divisible by 3 pass 0 as the last argument, and the others pass 30. The bitmap is refilled
  // white each time because it is reused.
  for (size_t k = 0; k < Tabs.size(); ++k) {
    View.Structure.CopyFrom(*Tabs[k]);
    Canvas.Brush().SetColor(clWhite);
    Canvas.Brush().SetStyle(bsSolid);
    Canvas.FillRect({0, 0, 300, 200});
    const bool Turned = k % 7 == 3;
    View.ShowMoleculeInABox(Canvas, Modes[k % 4], Turned ? 292 : 8, Turned ? 192 : 8, Turned ? 8 : 292,
                            Turned ? 8 : 192, k % 3 == 0 ? 0 : 30);
    Got.push_back({"thumbnail " + std::to_string(k), PictureChecksum(Canvas, 300, 200)});
  }

  // Views painted by their host, one of them reaching out of it.
  TForm Form;
  Form.SetClientSize(420, 260);
  Form.SetColor(clWhite);
  TChemGraph* A = new TChemGraph(&Form);
  A->SetParent(&Form);
  // A starts at x = -40, so its left part lies outside the form. B, 300 by 200 from (250, 120),
  // reaches past the 420 by 260 client area on the right and at the bottom.
  A->SetBounds(-40, 30, 300, 200);
  A->SetDispMode(dmAllAtoms);
  TChemGraph* B = new TChemGraph(&Form);
  B->SetParent(&Form);
  B->SetBounds(250, 120, 300, 200);
  B->SetFrameStyle(fsLowered);
  // K takes the values 0, 5, 10, 15, 20. B shows table (k + 2) % 23, for example table 22 when k
  // is 20. The picture is taken after ProcessPaints has painted the form.
  for (size_t k = 0; k < Tabs.size(); k += 5) {
    A->Structure.CopyFrom(*Tabs[k]);
    B->Structure.CopyFrom(*Tabs[(k + 2) % Tabs.size()]);
    Form.ProcessPaints();
    Got.push_back({"form " + std::to_string(k), PictureChecksum(Form.Canvas(), 420, 260)});
  }

  TForm SceneForm;
  SceneForm.SetClientSize(330, 220);
  TScene* Scene = new TScene(&SceneForm);
  Scene->SetParent(&SceneForm);
  Scene->SetBounds(10, 5, 300, 200);
  SceneForm.ProcessPaints();
  Got.push_back({"scene", PictureChecksum(SceneForm.Canvas(), 330, 220)});

  // The entries must stay in the order Got is filled: 23 thumbnails, five form pictures, then the
  // scene. Only positions pair them up, because names are not compared.
  const std::vector<Picture> Expected = {
      {"thumbnail 0", 0x8f2cd0602b58bcf5ull},
      {"thumbnail 1", 0xa0f0724ddc561b8cull},
      {"thumbnail 2", 0x9e3118e32ec22a0cull},
      {"thumbnail 3", 0x1e468fd083f3d485ull},
      {"thumbnail 4", 0xa4eb348ab21ac4ccull},
      {"thumbnail 5", 0xf827a2f170428355ull},
      {"thumbnail 6", 0x0eb353259e4f066cull},
      {"thumbnail 7", 0x36bb7fe215e9708cull},
      {"thumbnail 8", 0x28230e5a735b5e3cull},
      {"thumbnail 9", 0xc5f10954e8489fecull},
      {"thumbnail 10", 0x6623b2c442a280d5ull},
      {"thumbnail 11", 0xa7f5bebc67b544ccull},
      {"thumbnail 12", 0xe107459c04ac3195ull},
      {"thumbnail 13", 0x5ce8b09e0e99b09cull},
      {"thumbnail 14", 0x999ad07922850cccull},
      {"thumbnail 15", 0xc1a1c91c369f5835ull},
      {"thumbnail 16", 0x652a1c7d3e286f55ull},
      {"thumbnail 17", 0x1de059a03f2749b5ull},
      {"thumbnail 18", 0x42c7693627a36ee5ull},
      {"thumbnail 19", 0x196e6a4dcec79becull},
      {"thumbnail 20", 0xf5e9dabb817d79c5ull},
      {"thumbnail 21", 0xb88d692981e588f5ull},
      {"thumbnail 22", 0x42357714279c4f85ull},
      {"form 0", 0xd1091a8c848c2055ull},
      {"form 5", 0xfb5fb55d09594705ull},
      {"form 10", 0x71fb1dffed785275ull},
      {"form 15", 0x0db0909bb5a4fb75ull},
      {"form 20", 0x69a6025ef02625e5ull},
      {"scene", 0x7a170ff1cbd7e949ull},
  };
  // Checking the size first keeps the loop from indexing Expected past its end.
  ASSERT_EQ(Got.size(), Expected.size());
  for (size_t k = 0; k < Got.size(); ++k) {
    SCOPED_TRACE(Got[k].Name);
    EXPECT_EQ(Got[k].Sum, Expected[k].Sum);
  }
}

}  // namespace
