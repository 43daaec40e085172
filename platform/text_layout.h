// Private: fonts through Cairo, and text laid out once for every surface.
#pragma once

#include <Vyl_graphics.h>

#include <cairo.h>

#include <string>
#include <vector>

namespace vyl {

// Glyphs of a text, positioned from the pen at (0, baseline). Widths and
// positions come from hinted raster metrics, so a text measures and sits the
// same on a bitmap and in a vector file.
struct TTextLayout {
  std::vector<cairo_glyph_t> Glyphs;
  int32_t Width = 0;
  int32_t Ascent = 0;
  int32_t Descent = 0;
};

TTextLayout LayoutText(const TFont& Font, const std::string& Text);
// Face, pixel size and rendering options of Font on a context.
void SelectFont(cairo_t* Cr, const TFont& Font);

}  // namespace vyl
