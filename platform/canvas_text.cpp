#include <Vyl_graphics.h>

#include "canvas_target.h"
#include "direct_pixels.h"
#include "raster_ops.h"
#include "text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace vyl {

namespace {

// Underline and strike-out are plain bars: the simple font interface of
// Cairo has no such metrics. Adds them to the path of Cr, whose origin is
// the pen at the baseline.
void AddTextBars(cairo_t* Cr, const TFont& Font, const TTextLayout& L) {
  const int32_t Bar = std::max(1, (L.Ascent + L.Descent) / 14);
  if (Font.Style().Contains(fsUnderline)) cairo_rectangle(Cr, 0, std::max(1, L.Descent / 3), L.Width, Bar);
  if (Font.Style().Contains(fsStrikeOut)) cairo_rectangle(Cr, 0, -std::lround(L.Ascent * 0.3), L.Width, Bar);
}

// Pixels of a text's ink in one row, relative to the top left of its cell.
struct TInkRun {
  int32_t Y, X1, X2;
};

// Draws the ink of a text with hard edges into a mask, as TextOut draws it
// on a surface, and lists its pixels. False when the ink is not plain
// covered-or-not pixels, or may reach beyond the mask: such texts are
// drawn by Cairo each time.
bool RenderInk(const TFont& Font, const TTextLayout& L, std::vector<TInkRun>& Ink) {
  const int32_t H = L.Ascent + L.Descent;
  // Ink may stand out of the cell (italics, accents); a margin of a whole
  // cell height is more than any glyph needs.
  const int32_t M = std::max(H, 4);
  const int64_t W = int64_t{L.Width} + 2 * M, MH = int64_t{H} + 2 * M;
  if (W > 4096 || MH > 4096) return false;
  cairo_surface_t* S = cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(W), static_cast<int>(MH));
  if (cairo_surface_status(S) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(S);
    return false;
  }
  cairo_t* Cr = cairo_create(S);
  cairo_set_antialias(Cr, CAIRO_ANTIALIAS_NONE);
  SelectFont(Cr, Font);
  cairo_set_source_rgba(Cr, 0, 0, 0, 1);
  cairo_translate(Cr, M, double(M) + L.Ascent);
  cairo_show_glyphs(Cr, L.Glyphs.data(), static_cast<int>(L.Glyphs.size()));
  AddTextBars(Cr, Font, L);
  cairo_fill(Cr);
  cairo_destroy(Cr);
  cairo_surface_flush(S);

  const unsigned char* Data = cairo_image_surface_get_data(S);
  const int Stride = cairo_image_surface_get_stride(S);
  bool Ok = true;
  Ink.clear();
  for (int64_t y = 0; y < MH && Ok; ++y) {
    const unsigned char* Row = Data + y * Stride;
    for (int64_t x = 0; x < W && Ok; ++x) {
      if (Row[x] == 0) continue;
      if (Row[x] != 255 || x == 0 || y == 0 || x == W - 1 || y == MH - 1) Ok = false;
      int64_t End = x;
      while (End < W && Row[End] == 255) ++End;
      Ink.push_back({static_cast<int32_t>(y - M), static_cast<int32_t>(x - M), static_cast<int32_t>(End - M)});
      x = End - 1;
    }
  }
  cairo_surface_destroy(S);
  return Ok;
}

}  // namespace

class TTextCache {
public:
  struct TEntry {
    TTextLayout Layout;
    enum : uint8_t { InkUnknown, InkReady, InkByCairo } InkState = InkUnknown;
    std::vector<TInkRun> Ink;
  };

  TEntry& Get(const TFont& Font, const std::string& Text) {
    std::string Key = Font.Name();
    Key += '\n';
    Key += std::to_string(Font.Size());
    Key += ' ';
    Key += std::to_string(Font.Style().Bits());
    Key += ' ';
    Key += std::to_string(int(Font.Quality()));
    Key += '\n';
    Key += Text;
    auto It = FMap.find(Key);
    if (It != FMap.end()) return It->second;
    // Bounded: a program drawing ever new texts starts over now and then.
    if (FMap.size() >= kMaxEntries) FMap.clear();
    TEntry& E = FMap[Key];
    E.Layout = LayoutText(Font, Text);
    return E;
  }

private:
  static constexpr size_t kMaxEntries = 1024;
  std::unordered_map<std::string, TEntry> FMap;
};

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text) {
  TCanvasTarget T;
  if (Text.empty() || std::abs(int64_t{X}) > kFarCoord || std::abs(int64_t{Y}) > kFarCoord || !GetTarget(T))
    return;
  if (!FTextCache) FTextCache = std::make_unique<TTextCache>();
  TTextCache::TEntry& E = FTextCache->Get(FFont, Text);
  const TTextLayout& L = E.Layout;
  const int32_t Height = L.Ascent + L.Descent;
  if (FBrush.Style() == bsSolid) FillArea(T, FBrush.Color(), TRasterOp::Copy, X, Y, X + L.Width, Y + Height);

  // Hard-edged ink is the same pixels wherever it lands, so it is drawn
  // once into a mask and copied from there afterwards.
  if (T.Raster && FFont.Quality() == fqNonAntialiased) {
    if (E.InkState == TTextCache::TEntry::InkUnknown)
      E.InkState = RenderInk(FFont, L, E.Ink) ? TTextCache::TEntry::InkReady : TTextCache::TEntry::InkByCairo;
    if (E.InkState == TTextCache::TEntry::InkReady) {
      TDirectPixels Pixels(T, FFont.Color(), TRasterOp::Copy);
      for (const TInkRun& R : E.Ink) Pixels.Span(X + R.X1, X + R.X2, Y + R.Y);
      return;
    }
  }

  TCairoContext Cr(T);
  SelectFont(Cr, FFont);
  SetSourceColor(Cr, FFont.Color());
  cairo_translate(Cr, X, double(Y) + L.Ascent);
  cairo_show_glyphs(Cr, L.Glyphs.data(), static_cast<int>(L.Glyphs.size()));
  AddTextBars(Cr, FFont, L);
  cairo_fill(Cr);
}

int32_t TCanvas::TextWidth(const std::string& Text) const {
  if (!FTextCache) FTextCache = std::make_unique<TTextCache>();
  return FTextCache->Get(FFont, Text).Layout.Width;
}

int32_t TCanvas::TextHeight(const std::string&) const {
  if (!FTextCache) FTextCache = std::make_unique<TTextCache>();
  const TTextLayout& L = FTextCache->Get(FFont, std::string()).Layout;
  return L.Ascent + L.Descent;
}

}  // namespace vyl
