// The PNG writer: files that decode to exactly the pixels of the bitmap in
// every colour format and size the writer chooses between.
#include <Vyl_chemgrph.h>
#include <Vyl_graphics.h>

#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "molecules.h"

using namespace vyl;

namespace {

// Saves B, decodes the file with Cairo and compares every pixel; returns
// the file size (0 on failure).
size_t RoundTrip(const TBitmap& B, const std::string& Name) {
  const std::string Path = ::testing::TempDir() + "vyl_png_" + Name + ".png";
  EXPECT_TRUE(B.SaveToPNG(Path));
  cairo_surface_t* S = cairo_image_surface_create_from_png(Path.c_str());
  size_t Size = 0;
  if (cairo_surface_status(S) != CAIRO_STATUS_SUCCESS) {
    ADD_FAILURE() << "Cairo cannot read the file";
  } else {
    EXPECT_EQ(cairo_image_surface_get_width(S), B.Width());
    EXPECT_EQ(cairo_image_surface_get_height(S), B.Height());
    EXPECT_EQ(cairo_image_surface_get_format(S), CAIRO_FORMAT_RGB24) << "no alpha channel";
    const unsigned char* Data = cairo_image_surface_get_data(S);
    const int Stride = cairo_image_surface_get_stride(S);
    int Wrong = 0;
    for (int32_t y = 0; y < B.Height() && Wrong < 5; ++y)
      for (int32_t x = 0; x < B.Width() && Wrong < 5; ++x) {
        uint32_t P;
        std::memcpy(&P, Data + ptrdiff_t{y} * Stride + ptrdiff_t{x} * 4, 4);
        const TColor Got = RGB(uint8_t(P >> 16), uint8_t(P >> 8), uint8_t(P));
        if (Got != B.Pixels(x, y)) {
          ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << Got << " for " << B.Pixels(x, y);
          ++Wrong;
        }
      }
    Size = std::filesystem::file_size(Path);
  }
  cairo_surface_destroy(S);
  std::remove(Path.c_str());
  return Size;
}

// A small generator of its own, so that the pictures do not depend on the
// process-wide one.
struct TNoise {
  uint32_t State;
  uint32_t Next() { return State = State * 1664525u + 1013904223u; }
};

TEST(PngWriter, DecodesToTheSamePixelsInEveryFormat) {
  struct Case {
    const char* Name;
    int32_t Width, Height;
    uint32_t Colours;  // 0: noise of every colour
    bool Repeat = false;  // every row a copy of the first
  } Cases[] = {
      {"one_pixel", 1, 1, 1},      {"two_colours", 13, 7, 2},  {"four", 9, 5, 4},     {"sixteen", 31, 11, 16},
      {"seventeen", 30, 10, 17},   {"palette_full", 40, 30, 256}, {"rgb_257", 40, 30, 257},
      {"noise", 300, 200, 0},      {"wide", 5000, 3, 5},        {"tall", 1, 700, 3},  {"wide_noise", 4001, 2, 0},
      // Palette rows of 32768 bytes with their filter byte, a whole deflate
      // window; and RGB rows that repeat beyond the window.
      {"window_edge", 32767, 3, 200, true}, {"beyond_window", 12000, 3, 0, true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TBitmap B(C.Width, C.Height);
    TNoise N{C.Width * 7u + C.Colours};
    for (int32_t y = 0; y < (C.Repeat ? 1 : C.Height); ++y)
      for (int32_t x = 0; x < C.Width; ++x) {
        // Runs of one colour as well as changes from pixel to pixel.
        const uint32_t Index = (N.Next() >> 8) % (C.Colours == 0 ? 1 : C.Colours);
        const uint32_t V = C.Colours == 0 ? N.Next() >> 8 : (Index * 2654435761u) >> 8;
        if (C.Colours == 0 || (x + y) % 3 != 0 || x == 0)
          B.Canvas().SetPixels(x, y, RGB(uint8_t(V), uint8_t(V >> 8), uint8_t(V >> 16)));
        else
          B.Canvas().SetPixels(x, y, B.Pixels(x - 1, y));
      }
    // Every colour present, so that the format is the one the case names.
    for (uint32_t k = 0; C.Colours > 1 && k < C.Colours && k < uint32_t(C.Width) * uint32_t(C.Height); ++k) {
      const uint32_t V = (k * 2654435761u) >> 8;
      B.Canvas().SetPixels(int32_t(k % uint32_t(C.Width)), int32_t(k / uint32_t(C.Width)),
                           RGB(uint8_t(V), uint8_t(V >> 8), uint8_t(V >> 16)));
    }
    for (int32_t y = 1; C.Repeat && y < C.Height; ++y)
      for (int32_t x = 0; x < C.Width; ++x) B.Canvas().SetPixels(x, y, B.Pixels(x, 0));
    const size_t Size = RoundTrip(B, C.Name);
    if (C.Colours == 0 && !C.Repeat) {
      EXPECT_LT(Size, size_t(C.Width) * size_t(C.Height) * 3 + 400) << "stored, not grown";
    }
    if (C.Repeat && C.Colours == 0) {
      EXPECT_LT(Size, size_t(C.Width) * 3 * 2) << "repeated RGB rows filtered to nothing";
    }
  }
}

TEST(PngWriter, StructureDrawingsAreCompactAndExact) {
  // A long molecule drawn like an application's thumbnail: few colours,
  // long white runs, repeated label glyphs.
  TChemGraph View;
  View.SetSuppressPaint(true);
  moltest::Circumcoronene(View.Structure);
  TBitmap B(300, 200);
  B.Canvas().Brush().SetColor(clWhite);
  B.Canvas().FillRect({0, 0, 300, 200});
  View.ShowMoleculeInABox(B.Canvas(), dmAllAtoms, 8, 8, 292, 192, 30);
  const size_t Size = RoundTrip(B, "structure");
  EXPECT_GT(Size, 0u);
  EXPECT_LT(Size, 6000u) << "a thumbnail of a few colours compresses well";
  // A blank picture is a handful of bytes.
  TBitmap Blank(300, 200);
  EXPECT_LT(RoundTrip(Blank, "blank"), 200u);
}

}  // namespace
