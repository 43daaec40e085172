/*
 * Tests the drawing layer: resolving colours, TCanvas shapes, lines, pen styles and modes, text,
 * copying between canvases, resizing bitmaps and writing PNG files. Each test draws on a fresh
 * bitmap that starts white, using a black pen by default. It then reads pixels back with the
 * pixel_probe helpers, so every expected count follows from the drawing coordinates. Pixels
 * outside a bitmap read as clNone, and drawing outside it is clipped.
 */
#include <Vyl_bytestreams.h>
#include <Vyl_graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "pixel_probe.h"

using namespace vyl;
using vyl_test::CountPixels;
using vyl_test::InkBounds;

namespace {

// The full pixel area of B, for the probe helpers.
TRect Whole(const TBitmap& B) { return {0, 0, B.Width(), B.Height()}; }

// System colours resolve to fixed RGB values, plain RGB values pass unchanged, and the 0x02 in the
// top byte of 0x02123456 is dropped.
TEST(PlatformColor, SystemColoursResolveToFixedRGB) {
  struct Case {
    TColor In;
    TColor Out;
  } Cases[] = {
      {clBtnFace, RGB(240, 240, 240)},  {clBtnShadow, RGB(160, 160, 160)},
      {clBtnHighlight, RGB(255, 255, 255)}, {clSystemColor | 3, clBlack},
      {RGB(12, 34, 56), RGB(12, 34, 56)}, {0x02123456, 0x123456},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.In);
    EXPECT_EQ(ColorToRGB(C.In), C.Out);
  }
  // Filling with a system colour stores the resolved RGB, not the system code.
  TBitmap B(4, 4);
  B.Canvas().Brush().SetColor(clBtnFace);
  B.Canvas().FillRect({0, 0, 4, 4});
  EXPECT_EQ(B.Pixels(2, 2), RGB(240, 240, 240));
  EXPECT_EQ(GetRValue(RGB(1, 2, 3)), 1);
  EXPECT_EQ(GetGValue(RGB(1, 2, 3)), 2);
  EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
}

// The corners are put in order first. Pixels from the smaller coordinate up to the larger minus
// one are drawn, so swapped corners give the same box.
TEST(PlatformCanvas, RectangleCoversLeftTopInclusiveRightBottomExclusive) {
  struct Case {
    const char* Name;
    int X1, Y1, X2, Y2;
  } Cases[] = {{"plain", 3, 4, 12, 10}, {"corners swapped", 12, 10, 3, 4}, {"two by two", 5, 5, 7, 7}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TBitmap B(20, 20);
    TCanvas& C = B.Canvas();
    C.Pen().SetColor(clBlue);
    C.Brush().SetColor(clRed);
    C.Rectangle(K.X1, K.Y1, K.X2, K.Y2);
    const TRect R{std::min(K.X1, K.X2), std::min(K.Y1, K.Y2), std::max(K.X1, K.X2), std::max(K.Y1, K.Y2)};
    EXPECT_EQ(InkBounds(C, Whole(B), clWhite), R);
    // The outline runs along the outermost columns and rows; the brush fills inside.
    EXPECT_EQ(C.Pixels(R.Left, R.Top), clBlue);
    EXPECT_EQ(C.Pixels(R.Right - 1, R.Bottom - 1), clBlue);
    EXPECT_EQ(C.Pixels(R.Right - 1, R.Top), clBlue);
    // For the 9 by 6 "plain" box the outline is 2 × (9 + 6) − 4 = 26 blue pixels, with 7 × 4 = 28
    // red inside.
    EXPECT_EQ(CountPixels(C, R, clBlue), 2 * (R.Width() + R.Height()) - 4);
    EXPECT_EQ(CountPixels(C, R, clRed), (R.Width() - 2) * (R.Height() - 2));
  }
}

// With a clear pen the brush covers the whole 6 × 6 box, all 36 pixels.
TEST(PlatformCanvas, RectangleWithoutPenOrBrush) {
  TBitmap B(20, 20);
  TCanvas& C = B.Canvas();
  C.Pen().SetStyle(psClear);
  C.Brush().SetColor(clGreen);
  C.Rectangle(2, 3, 8, 9);
  EXPECT_EQ(InkBounds(C, Whole(B), clWhite), (TRect{2, 3, 8, 9}));
  EXPECT_EQ(CountPixels(C, Whole(B), clGreen), 36);

  C.Pen().SetStyle(psSolid);
  C.Brush().SetStyle(bsClear);
  C.Rectangle(10, 10, 15, 15);
  // A clear brush leaves the inside untouched, while the default black pen still draws the edge.
  EXPECT_EQ(C.Pixels(12, 12), clWhite);
  EXPECT_EQ(C.Pixels(10, 12), clBlack);

  C.FillRect({0, 0, 20, 20});  // clear brush: nothing
  EXPECT_EQ(C.Pixels(0, 0), clWhite);
}

// LineTo colours the start but not the end. The pixel count equals the larger of the x and y
// spans: "shallow" from (1,2) to (17,7) gives 16 pixels.
TEST(PlatformCanvas, LineLeavesOutItsEndPoint) {
  struct Case {
    const char* Name;
    TPoint From, To;
  } Cases[] = {
      {"right", {2, 5}, {12, 5}},   {"left", {12, 5}, {2, 5}},     {"down", {4, 1}, {4, 15}},
      {"up", {4, 15}, {4, 1}},      {"diagonal", {1, 1}, {11, 11}}, {"shallow", {1, 2}, {17, 7}},
      {"steep back", {15, 17}, {9, 1}},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TBitmap B(20, 20);
    TCanvas& C = B.Canvas();
    C.MoveTo(K.From.X, K.From.Y);
    C.LineTo(K.To.X, K.To.Y);
    EXPECT_EQ(C.PenPos(), K.To);
    EXPECT_EQ(C.Pixels(K.From.X, K.From.Y), clBlack);
    EXPECT_EQ(C.Pixels(K.To.X, K.To.Y), clWhite);
    const int Steps = std::max(std::abs(K.To.X - K.From.X), std::abs(K.To.Y - K.From.Y));
    EXPECT_EQ(CountPixels(C, Whole(B), clBlack), Steps);
    const TRect Box{std::min(K.From.X, K.To.X), std::min(K.From.Y, K.To.Y), std::max(K.From.X, K.To.X) + 1,
                    std::max(K.From.Y, K.To.Y) + 1};
    EXPECT_EQ(CountPixels(C, Box, clBlack), Steps) << "ink outside the line's box";
  }
}

// A zero-length line draws nothing. The second line starts at the end the first left out, so the
// corner at (10,2) is drawn once: 8 + 8 = 16 pixels.
TEST(PlatformCanvas, JoinedLinesDrawTheCornerOnceAndZeroLengthNothing) {
  TBitmap B(20, 20);
  TCanvas& C = B.Canvas();
  C.MoveTo(2, 2);
  C.LineTo(2, 2);
  EXPECT_EQ(CountPixels(C, Whole(B), clBlack), 0);
  C.LineTo(10, 2);
  C.LineTo(10, 10);
  EXPECT_EQ(C.Pixels(10, 2), clBlack);
  EXPECT_EQ(C.Pixels(10, 10), clWhite);
  EXPECT_EQ(CountPixels(C, Whole(B), clBlack), 16);
}

TEST(PlatformCanvas, DashedAndDottedLinesHaveGaps) {
  struct Case {
    TPenStyle Style;
    bool Gaps;
  } Cases[] = {{psSolid, false}, {psDash, true}, {psDot, true}};
  // Previous carries the count from the case before, so the cases must stay in the order solid,
  // dash, dot.
  int Previous = 0;
  for (const Case& K : Cases) {
    SCOPED_TRACE(int(K.Style));
    TBitmap B(60, 5);
    TCanvas& C = B.Canvas();
    C.Pen().SetStyle(K.Style);
    C.MoveTo(0, 2);
    C.LineTo(50, 2);
    const int Ink = CountPixels(C, {0, 2, 50, 3}, clBlack);
    if (!K.Gaps) EXPECT_EQ(Ink, 50);
    else {
      EXPECT_GT(Ink, 10);
      EXPECT_LT(Ink, 50);
      EXPECT_LT(Ink, Previous) << "dots leave more out than dashes";
      // No gap longer than a few pixels: the line stays visible as a line.
      int Run = 0, LongestGap = 0;
      for (int x = 0; x < 50; ++x) {
        // The gap run resets on every inked pixel, so LongestGap is the widest white stretch on
        // the line.
        Run = C.Pixels(x, 2) == clWhite ? Run + 1 : 0;
        LongestGap = std::max(LongestGap, Run);
      }
      EXPECT_LE(LongestGap, 5);
    }
    Previous = Ink;
  }
}

// A 5-pixel pen on y = 20 inks rows 18 to 22, allowing one extra row for rounding, and leaves row
// 26 white.
TEST(PlatformCanvas, WidePenDrawsABand) {
  TBitmap B(40, 40);
  TCanvas& C = B.Canvas();
  C.Pen().SetWidth(5);
  C.MoveTo(5, 20);
  C.LineTo(35, 20);
  const TRect Ink = InkBounds(C, Whole(B), clWhite);
  EXPECT_GE(Ink.Height(), 5);
  EXPECT_LE(Ink.Height(), 6);
  EXPECT_EQ(C.Pixels(20, 18), clBlack);
  EXPECT_EQ(C.Pixels(20, 22), clBlack);
  EXPECT_EQ(C.Pixels(20, 26), clWhite);
}

// Counts the distinct colours after drawing. A hard line gives only red and white, a smooth
// copy-mode line gives blended shades, and XOR gives two colours again.
TEST(PlatformCanvas, SmoothPenBlendsItsEdgesInTheCopyModeOnly) {
  // The colours of a slanted red line on white.
  auto Colours = [](bool Smooth, TPenMode Mode) {
    TBitmap B(40, 40);
    TCanvas& C = B.Canvas();
    C.Pen().SetColor(clRed);
    C.Pen().SetSmooth(Smooth);
    C.Pen().SetMode(Mode);
    C.MoveTo(5, 5);
    C.LineTo(35, 20);
    const TRect Ink = InkBounds(C, Whole(B), clWhite);
    EXPECT_TRUE(Ink.Contains({20, 12}) && Ink.Width() >= 30) << "the line is there";
    std::set<TColor> Seen;
    for (int32_t y = 0; y < 40; ++y)
      for (int32_t x = 0; x < 40; ++x) Seen.insert(C.Pixels(x, y));
    return Seen.size();
  };
  EXPECT_EQ(Colours(false, pmCopy), 2u);
  EXPECT_GT(Colours(true, pmCopy), 5u);
  EXPECT_EQ(Colours(true, pmXor), 2u) << "whole pixels combined, as without Smooth";
}

// Per channel, with pen FF,0F,00 over background 0F,F0,55: mask is AND giving 0F,00,00, merge is
// OR giving FF,FF,55, XOR gives F0,FF,55, and pmNot inverts the background to F0,0F,AA.
TEST(PlatformCanvas, PenModesCombineWithThePixelsBelow) {
  TBitmap B(10, 3);
  TCanvas& C = B.Canvas();
  C.Brush().SetColor(RGB(0x0F, 0xF0, 0x55));
  C.FillRect({0, 0, 10, 3});
  struct Case {
    TPenMode Mode;
    TColor Expected;
  } Cases[] = {
      {pmCopy, RGB(0xFF, 0x0F, 0x00)},      {pmNotCopy, RGB(0x00, 0xF0, 0xFF)}, {pmMask, RGB(0x0F, 0x00, 0x00)},
      {pmMerge, RGB(0xFF, 0xFF, 0x55)},     {pmXor, RGB(0xF0, 0xFF, 0x55)},     {pmNot, RGB(0xF0, 0x0F, 0xAA)},
      {pmBlack, clBlack}, {pmWhite, clWhite}, {pmNop, RGB(0x0F, 0xF0, 0x55)},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(int(K.Mode));
    // The background is refilled on every case, so each mode acts on the same pixels rather than
    // on the result of the mode before.
    C.Brush().SetColor(RGB(0x0F, 0xF0, 0x55));
    C.FillRect({0, 0, 10, 3});
    C.Pen().SetColor(RGB(0xFF, 0x0F, 0x00));
    C.Pen().SetMode(K.Mode);
    C.MoveTo(0, 1);
    C.LineTo(10, 1);
    EXPECT_EQ(C.Pixels(4, 1), K.Expected);
    EXPECT_EQ(C.Pixels(4, 0), RGB(0x0F, 0xF0, 0x55)) << "beside the line";
  }
  // Outline and fill combine once each; XOR twice gives the picture back.
  C.Pen().SetMode(pmXor);
  C.Brush().SetColor(clWhite);
  // The outline combines pen with background and the inside combines the white brush with
  // background. Drawing the same rectangle again XORs each pixel back, so all 30 pixels return to
  // the fill.
  C.Rectangle(1, 0, 9, 3);
  EXPECT_EQ(C.Pixels(1, 0), RGB(0xF0, 0xFF, 0x55)) << "outline: pen XOR background";
  EXPECT_EQ(C.Pixels(4, 1), RGB(0xF0, 0x0F, 0xAA)) << "inside: brush XOR background";
  C.Rectangle(1, 0, 9, 3);
  EXPECT_EQ(CountPixels(C, {0, 0, 10, 3}, RGB(0x0F, 0xF0, 0x55)), 30);
}

// Extreme coordinates are clipped to the bitmap: the line covers all 30 columns and the rectangle
// fills 30 × 10 = 300 pixels. TextOut and SetPixels far outside are only run, and reads outside
// give clNone.
TEST(PlatformCanvas, FarCoordinatesDrawOnlyWhatIsVisible) {
  TBitmap B(30, 30);
  TCanvas& C = B.Canvas();
  C.MoveTo(INT_MIN, 15);
  C.LineTo(INT_MAX, 15);
  EXPECT_EQ(CountPixels(C, Whole(B), clBlack), 30);
  C.Brush().SetColor(clRed);
  C.Pen().SetStyle(psClear);
  C.Rectangle(INT_MIN, INT_MIN, INT_MAX, 10);
  EXPECT_EQ(CountPixels(C, {0, 0, 30, 10}, clRed), 300);
  C.TextOut(INT_MAX, INT_MIN, "far");
  C.SetPixels(INT_MAX, 0, clBlue);
  EXPECT_EQ(C.Pixels(INT_MIN, INT_MIN), clNone);
  EXPECT_EQ(C.Pixels(30, 0), clNone);
}

// The unknown face must still produce glyphs. All ink must fall inside the cell measured from the
// text origin, width TextWidth by height TextHeight, and that height does not depend on the
// string.
TEST(PlatformCanvas, TextInkLiesInsideTheMeasuredCellInTheFontColour) {
  const char* Faces[] = {"Arial", "Courier New", "Times New Roman", "NoSuchFontAtAll"};
  for (const char* Face : Faces) {
    SCOPED_TRACE(Face);
    TBitmap B(200, 60);
    TCanvas& C = B.Canvas();
    C.Brush().SetStyle(bsClear);
    C.Font().SetName(Face);
    C.Font().SetSize(14);
    C.Font().SetColor(clRed);
    C.TextOut(10, 12, "Hxlg");
    const int32_t W = C.TextWidth("Hxlg"), H = C.TextHeight("Hxlg");
    EXPECT_GT(W, 20);
    EXPECT_GE(H, 18);  // 14 pt is 19 pixels of em
    EXPECT_EQ(H, C.TextHeight("."));
    const TRect Ink = InkBounds(C, Whole(B), clWhite);
    ASSERT_FALSE(Ink.IsEmpty());
    EXPECT_EQ(IntersectRect(Ink, {10, 12, 10 + W, 12 + H}), Ink) << "ink outside the text cell";
    EXPECT_LE(Ink.Left, 13);
    EXPECT_GT(Ink.Height(), H / 2) << "ascender to descender";
    // Hard glyph edges: every ink pixel is the font colour itself.
    EXPECT_EQ(CountPixels(C, Ink, clRed) + CountPixels(C, Ink, clWhite), Ink.Width() * Ink.Height());
    EXPECT_GT(CountPixels(C, Ink, clRed), 30);
  }
}

// A solid brush paints the whole measured cell, so the ink bounds equal the cell exactly and its
// top-left pixel is the brush colour.
TEST(PlatformCanvas, TextOnASolidBrushFillsItsCell) {
  TBitmap B(100, 40);
  TCanvas& C = B.Canvas();
  C.Brush().SetColor(clNavy);
  C.Font().SetColor(clWhite);
  C.TextOut(5, 6, "Na+");
  const int32_t W = C.TextWidth("Na+"), H = C.TextHeight("Na+");
  EXPECT_EQ(InkBounds(C, {0, 0, 100, 40}, clWhite), (TRect{5, 6, 5 + W, 6 + H}));
  EXPECT_EQ(C.Pixels(5, 6), clNavy);
  EXPECT_GT(CountPixels(C, {5, 6, 5 + W, 6 + H}, clWhite), 10) << "glyphs in the font colour";
}

// Width and height measurements must reflect face, style and size: equal widths in a monospace
// face, bold text wider, and size 20 more than half again taller. Invalid UTF-8 measures 0.
TEST(PlatformCanvas, FontNamesSizesAndStylesReachTheGlyphs) {
  TBitmap B(10, 10);
  TCanvas& C = B.Canvas();
  C.Font().SetName("Courier New");
  EXPECT_EQ(C.TextWidth("iii"), C.TextWidth("MMM")) << "a monospace face";
  C.Font().SetName("Arial");
  EXPECT_LT(C.TextWidth("iii"), C.TextWidth("MMM")) << "a proportional face";
  EXPECT_EQ(C.TextWidth(""), 0);
  const int32_t Regular = C.TextWidth("Hello");
  C.Font().SetStyle({fsBold});
  EXPECT_GT(C.TextWidth("Hello"), Regular);
  C.Font().SetStyle({});
  const int32_t Small = C.TextHeight("M");
  C.Font().SetSize(20);
  EXPECT_GT(C.TextHeight("M"), Small * 3 / 2);
  EXPECT_EQ(C.TextWidth("\xff\xfe"), 0) << "not UTF-8";

  TFont F;
  F.SetName("Times New Roman");
  F.SetSize(9);
  F.SetStyle({fsItalic, fsBold});
  F.SetColor(clTeal);
  C.SetFont(F);
  EXPECT_EQ(C.Font().Name(), "Times New Roman");
  EXPECT_EQ(C.Font().Size(), 9);
  // Styles compare as sets, so the order passed to SetStyle does not matter.
  EXPECT_EQ(C.Font().Style(), (TFontStyles{fsBold, fsItalic}));
  EXPECT_EQ(C.Font().Color(), clTeal);
}

// OnChange fires only when a value actually changes, so the repeated SetSize(12) is not counted. A
// copy takes the values but not the handler, and assigning into F fires F's handler once.
TEST(PlatformCanvas, FontChangesNotifyButCopiesDoNotTakeTheHandler) {
  int Changes = 0;
  TFont F;
  F.SetOnChange([&](TObject* Sender) {
    EXPECT_EQ(Sender, &F);
    ++Changes;
  });
  F.SetSize(12);
  F.SetSize(12);
  F.SetColor(clRed);
  EXPECT_EQ(Changes, 2);
  TFont Copy(F);
  Copy.SetSize(3);
  EXPECT_EQ(Changes, 2);
  EXPECT_EQ(Copy.Color(), clRed);
  F = Copy;
  EXPECT_EQ(Changes, 3);
}

// Each mode combines per channel: AND turns red over blue into black, OR and XOR make fuchsia, and
// lime XOR white also gives fuchsia.
TEST(PlatformCopy, CopyModesCombinePixelByPixel) {
  // Source row: black, white, red, green; destination row: white, black, blue, white.
  const TColor Src[4] = {clBlack, clWhite, clRed, clLime};
  const TColor Dst[4] = {clWhite, clBlack, clBlue, clWhite};
  struct Case {
    TCopyMode Mode;
    TColor Expected[4];
  } Cases[] = {
      {cmSrcCopy, {clBlack, clWhite, clRed, clLime}},
      {cmSrcAnd, {clBlack, clBlack, clBlack, clLime}},
      {cmSrcPaint, {clWhite, clWhite, clFuchsia, clWhite}},
      {cmSrcInvert, {clWhite, clWhite, clFuchsia, clFuchsia}},
  };
  TBitmap S(4, 1);
  for (int i = 0; i < 4; ++i) S.Canvas().SetPixels(i, 0, Src[i]);
  for (const Case& K : Cases) {
    SCOPED_TRACE(int(K.Mode));
    TBitmap D(6, 3);
    for (int i = 0; i < 4; ++i) D.Canvas().SetPixels(i + 1, 1, Dst[i]);
    D.Canvas().SetCopyMode(K.Mode);
    D.Canvas().Draw(1, 1, S);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(D.Pixels(i + 1, 1), K.Expected[i]) << "pixel " << i;
    // Of the 18 destination pixels, the 14 outside the copied row stay white, plus any copied
    // results that are white.
    EXPECT_EQ(CountPixels(D.Canvas(), {0, 0, 6, 3}, clWhite), 14 + int(std::count(K.Expected, K.Expected + 4, clWhite)))
        << "nothing changes around the copy";
  }
}

TEST(PlatformCopy, CopyRectScalesMirrorsAndClips) {
  TBitmap S(2, 2);
  S.Canvas().SetPixels(0, 0, clRed);
  S.Canvas().SetPixels(1, 0, clLime);
  S.Canvas().SetPixels(0, 1, clBlue);
  S.Canvas().SetPixels(1, 1, clBlack);

  TBitmap D(8, 8);
  // Doubling the 2 × 2 source turns each source pixel into a 2 × 2 block; the remaining 64 − 16 =
  // 48 pixels stay white.
  D.Canvas().CopyRect({2, 2, 6, 6}, S.Canvas(), {0, 0, 2, 2});
  EXPECT_EQ(CountPixels(D.Canvas(), {2, 2, 4, 4}, clRed), 4);
  EXPECT_EQ(CountPixels(D.Canvas(), {4, 2, 6, 4}, clLime), 4);
  EXPECT_EQ(CountPixels(D.Canvas(), {2, 4, 4, 6}, clBlue), 4);
  EXPECT_EQ(CountPixels(D.Canvas(), {4, 4, 6, 6}, clBlack), 4);
  EXPECT_EQ(CountPixels(D.Canvas(), {0, 0, 8, 8}, clWhite), 48);

  // One pixel wider than the source: every source column still shows.
  TBitmap Wide(3, 1);
  Wide.Canvas().CopyRect({0, 0, 3, 1}, S.Canvas(), {0, 0, 2, 1});
  EXPECT_EQ(Wide.Pixels(0, 0), clRed);
  EXPECT_EQ(Wide.Pixels(2, 0), clLime);

  // Reversed destination: mirrored.
  TBitmap M(2, 1);
  // A destination whose left is greater than its right mirrors the source horizontally.
  M.Canvas().CopyRect({2, 0, 0, 1}, S.Canvas(), {0, 0, 2, 1});
  EXPECT_EQ(M.Pixels(0, 0), clLime);
  EXPECT_EQ(M.Pixels(1, 0), clRed);

  // Half outside: only the visible part lands; an absurd rectangle is cut to the bitmap.
  TBitmap E(4, 4);
  // Drawn at (3,−1), only the source's lower-left blue pixel lands, at (3,0); the other 15 stay
  // white.
  E.Canvas().Draw(3, -1, S);
  EXPECT_EQ(E.Pixels(3, 0), clBlue);
  EXPECT_EQ(CountPixels(E.Canvas(), {0, 0, 4, 4}, clWhite), 15);
  // The huge destination is cut to the bitmap and the 1 × 1 red source is scaled over all 16
  // pixels.
  E.Canvas().CopyRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, S.Canvas(), {0, 0, 1, 1});
  EXPECT_EQ(CountPixels(E.Canvas(), {0, 0, 4, 4}, clRed), 16);
}

// Shifting right by one within the same canvas must read the pixels as they were before the copy,
// so pixel 5 gets 40, not a value spread from pixel 0.
TEST(PlatformCopy, OverlappingCopyWithinOneCanvasReadsTheOldPixels) {
  TBitmap B(6, 1);
  for (int i = 0; i < 6; ++i) B.Canvas().SetPixels(i, 0, RGB(uint8_t(i * 10), 0, 0));
  B.Canvas().CopyRect({1, 0, 6, 1}, B.Canvas(), {0, 0, 5, 1});
  for (int i = 1; i < 6; ++i) EXPECT_EQ(B.Pixels(i, 0), RGB(uint8_t((i - 1) * 10), 0, 0));
}

// A default bitmap is empty, reads clNone and ignores drawing. A negative height clamps to 0 and
// empties it, so the later resize starts all white. A width of 40000 is capped at 32767.
TEST(PlatformBitmap, ResizeKeepsPixelsAndNewOnesAreWhite) {
  TBitmap B;
  EXPECT_EQ(B.Width(), 0);
  EXPECT_EQ(B.Pixels(0, 0), clNone);
  B.Canvas().LineTo(5, 5);  // nothing to draw on, nothing happens
  B.SetSize(4, 3);
  B.Canvas().SetPixels(3, 2, clRed);
  B.SetWidth(6);
  B.SetHeight(-5);
  EXPECT_EQ(B.Height(), 0);
  B.SetSize(6, 4);
  EXPECT_EQ(B.Pixels(3, 2), clWhite) << "the bitmap was empty in between";
  B.Canvas().SetPixels(3, 2, clRed);
  B.SetSize(8, 8);
  EXPECT_EQ(B.Pixels(3, 2), clRed);
  EXPECT_EQ(B.Pixels(7, 7), clWhite);
  B.SetSize(40000, 1);
  EXPECT_EQ(B.Width(), 32767);
}

TEST(PlatformBitmap, SaveToPNGWritesAPictureOfTheBitmapsSize) {
  const std::string Path = ::testing::TempDir() + "platform_bitmap.png";
  TBitmap B(37, 21);
  B.Canvas().Rectangle(2, 2, 30, 15);
  ASSERT_TRUE(B.SaveToPNG(Path));
  const std::string Png = vyl_test::ReadFile(Path);
  ASSERT_GT(Png.size(), 24u);
  // The first 8 bytes are the PNG signature, and the IHDR chunk type at offset 12 is followed by
  // the big-endian width and height at offsets 16 and 20.
  EXPECT_EQ(Png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(Png.substr(12, 4), "IHDR");
  auto Be32 = [&](size_t At) {
    return (uint32_t(uint8_t(Png[At])) << 24) | (uint32_t(uint8_t(Png[At + 1])) << 16) |
           (uint32_t(uint8_t(Png[At + 2])) << 8) | uint32_t(uint8_t(Png[At + 3]));
  };
  EXPECT_EQ(Be32(16), 37u);
  EXPECT_EQ(Be32(20), 21u);
  std::remove(Path.c_str());

  // An empty bitmap and a path that cannot be written both make SaveToPNG fail.
  EXPECT_FALSE(TBitmap().SaveToPNG(Path));
  EXPECT_FALSE(B.SaveToPNG("/nonexistent-dir/x.png"));

  // The same bytes into a stream.
  TMemoryStream Stream;
  // Saving to a stream must give the same bytes as the file, and a failed save must leave the
  // stream empty.
  ASSERT_TRUE(B.SaveToPNG(Stream));
  EXPECT_EQ(Stream.DataString(), Png);
  TMemoryStream Empty;
  EXPECT_FALSE(TBitmap().SaveToPNG(Empty));
  EXPECT_EQ(Empty.Size(), 0);
}

}  // namespace
