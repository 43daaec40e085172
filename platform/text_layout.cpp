#include "text_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vyl {

namespace {

// Em size in pixels of a size in points at 96 pixels per inch, rounded
// like the integer scaling of the platform; absurd sizes are capped so that
// glyph images stay small.
double EmPixels(int32_t Points) {
  const int64_t P = std::clamp<int64_t>(Points, 1, 1500);
  return double((P * 96 + 36) / 72);
}

}  // namespace

void SelectFont(cairo_t* Cr, const TFont& Font) {
  const TFontStyles S = Font.Style();
  cairo_select_font_face(Cr, Font.Name().c_str(),
                         S.Contains(fsItalic) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         S.Contains(fsBold) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(Cr, EmPixels(Font.Size()));
  cairo_font_options_t* O = cairo_font_options_create();
  cairo_font_options_set_antialias(
      O, Font.Quality() == fqAntialiased ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_metrics(O, CAIRO_HINT_METRICS_ON);
  cairo_set_font_options(Cr, O);
  cairo_font_options_destroy(O);
}

TTextLayout LayoutText(const TFont& Font, const std::string& Text) {
  TTextLayout L;
  // Measured on a scratch raster context, whatever surface draws later.
  cairo_surface_t* S = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* Cr = cairo_create(S);
  SelectFont(Cr, Font);
  cairo_font_extents_t FE;
  cairo_font_extents(Cr, &FE);
  L.Ascent = static_cast<int32_t>(std::ceil(FE.ascent));
  L.Descent = static_cast<int32_t>(std::ceil(FE.descent));

  cairo_scaled_font_t* SF = cairo_get_scaled_font(Cr);
  cairo_glyph_t* Glyphs = nullptr;
  int N = 0;
  if (!Text.empty() && Text.size() < size_t{INT_MAX} &&
      cairo_scaled_font_text_to_glyphs(SF, 0, 0, Text.data(), static_cast<int>(Text.size()), &Glyphs, &N,
                                       nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
    cairo_text_extents_t E;
    cairo_scaled_font_glyph_extents(SF, Glyphs, N, &E);
    L.Glyphs.assign(Glyphs, Glyphs + N);
    L.Width = static_cast<int32_t>(std::lround(E.x_advance));
  }
  cairo_glyph_free(Glyphs);
  cairo_destroy(Cr);
  cairo_surface_destroy(S);
  return L;
}

}  // namespace vyl
