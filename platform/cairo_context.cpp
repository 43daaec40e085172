/*
 * TCairoContext makes a Cairo context for a canvas target: hard-edged, clipped to the target's
 * clip in surface coordinates, then shifted so that canvas coordinates land at the origin.
 * PaintShape draws the path that a callback builds. Copy mode and vector targets go straight
 * through Cairo with the colour as source. Other modes on a raster render the shape's coverage
 * into an A8 mask the size of the clip, then combine each covered pixel with ApplyRasterOp.
 */
#include "canvas_target.h"
#include "raster_ops.h"

namespace vyl {

TCairoContext::TCairoContext(const TCanvasTarget& Target) : FCr(cairo_create(Target.Surface)) {
  cairo_set_antialias(FCr, CAIRO_ANTIALIAS_NONE);
  const TRect& C = Target.Clip;
  // The clip is set before the translation, so Clip stays in surface coordinates.
  cairo_rectangle(FCr, C.Left, C.Top, C.Width(), C.Height());
  cairo_clip(FCr);
  cairo_translate(FCr, Target.Origin.X, Target.Origin.Y);
}

TCairoContext::~TCairoContext() { cairo_destroy(FCr); }

void SetSourceColor(cairo_t* Cr, TColor Color) {
  const TColor C = ColorToRGB(Color);
  cairo_set_source_rgb(Cr, GetRValue(C) / 255.0, GetGValue(C) / 255.0, GetBValue(C) / 255.0);
}

void PaintShape(const TCanvasTarget& Target, TColor Color, TRasterOp Op,
                const std::function<void(cairo_t*)>& Shape) {
  if (Op == TRasterOp::Nop) return;
  if (Op == TRasterOp::Copy || !Target.Raster) {
    TCairoContext Cr(Target);
    SetSourceColor(Cr, Color);
    Shape(Cr);
    return;
  }
  // Any other mode: Cairo draws the shape's coverage into a mask, and the
  // covered pixels are then combined one by one.
  const TRect R = Target.Clip;
  if (R.IsEmpty()) return;
  cairo_surface_t* Mask = cairo_image_surface_create(CAIRO_FORMAT_A8, R.Width(), R.Height());
  if (cairo_surface_status(Mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(Mask);
    return;
  }
  cairo_t* M = cairo_create(Mask);
  cairo_set_antialias(M, CAIRO_ANTIALIAS_NONE);
  // This maps the clip's top-left to mask (0, 0). With Origin (5, 5) and Clip at (15, 25), canvas
  // (10, 20) goes to surface (15, 25), which is mask (0, 0).
  cairo_translate(M, Target.Origin.X - R.Left, Target.Origin.Y - R.Top);
  cairo_set_source_rgba(M, 0, 0, 0, 1);
  Shape(M);
  cairo_destroy(M);
  cairo_surface_flush(Mask);
  // The flush lets Cairo's pending drawing reach the raw bytes before they are read and written.
  cairo_surface_flush(Target.Surface);

  const unsigned char* MData = cairo_image_surface_get_data(Mask);
  const int MStride = cairo_image_surface_get_stride(Mask);
  unsigned char* TData = cairo_image_surface_get_data(Target.Surface);
  const int TStride = cairo_image_surface_get_stride(Target.Surface);
  const uint32_t Src = ColorToPixel(Color);
  for (int32_t y = 0; y < R.Height(); ++y) {
    const unsigned char* MRow = MData + ptrdiff_t{y} * MStride;
    unsigned char* TRow = TData + ptrdiff_t{R.Top + y} * TStride + ptrdiff_t{R.Left} * 4;
    for (int32_t x = 0; x < R.Width(); ++x) {
      // Without anti-aliasing, coverage is 0 or full, so any nonzero byte marks a covered pixel.
      if (MRow[x] == 0) continue;
      unsigned char* P = TRow + ptrdiff_t{x} * 4;
      StorePixel(P, ApplyRasterOp(Op, Src, LoadPixel(P)));
    }
  }
  // Cairo must reread the pixels changed behind its back.
  cairo_surface_mark_dirty_rectangle(Target.Surface, R.Left, R.Top, R.Width(), R.Height());
  cairo_surface_destroy(Mask);
}

}  // namespace vyl
