// Private: where a canvas draws, and the Cairo context that draws there.
#pragma once

#include <Vyl_graphics.h>

#include <cairo.h>

#include <functional>

namespace vyl {

struct TCanvasTarget {
  cairo_surface_t* Surface = nullptr;  // not owned
  TPoint Origin;                       // surface position of the canvas's (0, 0)
  TRect Clip;                          // drawable part, surface coordinates
  bool Raster = false;                 // an RGB24 image whose pixels can be read
};

bool GetCanvasTarget(const TCanvas& Canvas, TCanvasTarget& Target);

// Coordinates beyond this reach no surface; geometry is cut to it so that
// the fixed-point arithmetic of the rasteriser cannot overflow.
constexpr int32_t kFarCoord = 1 << 20;

// A Cairo context in canvas coordinates, clipped to the target, without
// anti-aliasing.
class TCairoContext {
public:
  explicit TCairoContext(const TCanvasTarget& Target);
  ~TCairoContext();
  TCairoContext(const TCairoContext&) = delete;
  TCairoContext& operator=(const TCairoContext&) = delete;
  operator cairo_t*() const { return FCr; }

private:
  cairo_t* FCr;
};

void SetSourceColor(cairo_t* Cr, TColor Color);

// Draws Shape (which fills or strokes with the current source) in Color,
// combined with the pixels below by Op on raster targets.
enum class TRasterOp : uint8_t;
void PaintShape(const TCanvasTarget& Target, TColor Color, TRasterOp Op,
                const std::function<void(cairo_t*)>& Shape);

// Fills the columns X1..X2-1 of the rows Y1..Y2-1 (canvas coordinates) in
// Color, combined by Op on raster targets.
void FillArea(const TCanvasTarget& Target, TColor Color, TRasterOp Op, int32_t X1, int32_t Y1, int32_t X2,
              int32_t Y2);

}  // namespace vyl
