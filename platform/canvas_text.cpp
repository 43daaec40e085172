#include <Vyl_graphics.h>

#include "canvas_target.h"
#include "raster_ops.h"
#include "text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vyl {

void TCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text) {
  TCanvasTarget T;
  if (Text.empty() || std::abs(int64_t{X}) > kFarCoord || std::abs(int64_t{Y}) > kFarCoord || !GetTarget(T))
    return;
  const TTextLayout L = LayoutText(FFont, Text);
  const int32_t Height = L.Ascent + L.Descent;
  if (FBrush.Style() == bsSolid)
    PaintShape(T, FBrush.Color(), TRasterOp::Copy, [&](cairo_t* Cr) {
      cairo_rectangle(Cr, X, Y, L.Width, Height);
      cairo_fill(Cr);
    });

  TCairoContext Cr(T);
  SelectFont(Cr, FFont);
  SetSourceColor(Cr, FFont.Color());
  cairo_translate(Cr, X, double(Y) + L.Ascent);
  cairo_show_glyphs(Cr, L.Glyphs.data(), static_cast<int>(L.Glyphs.size()));

  // Underline and strike-out are plain bars: the simple font interface of
  // Cairo has no such metrics.
  const int32_t Bar = std::max(1, (L.Ascent + L.Descent) / 14);
  if (FFont.Style().Contains(fsUnderline)) cairo_rectangle(Cr, 0, std::max(1, L.Descent / 3), L.Width, Bar);
  if (FFont.Style().Contains(fsStrikeOut)) cairo_rectangle(Cr, 0, -std::lround(L.Ascent * 0.3), L.Width, Bar);
  cairo_fill(Cr);
}

int32_t TCanvas::TextWidth(const std::string& Text) const { return LayoutText(FFont, Text).Width; }

int32_t TCanvas::TextHeight(const std::string&) const {
  const TTextLayout L = LayoutText(FFont, std::string());
  return L.Ascent + L.Descent;
}

}  // namespace vyl
