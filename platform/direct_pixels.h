// Private: painting whole pixels straight into the memory of a raster
// target. Thin lines, filled rectangles and glyph masks cover whole pixels,
// so this gives exactly the pixels Cairo would, without its cost per shape.
#pragma once

#include "canvas_target.h"
#include "raster_ops.h"

#include <cstdint>

namespace vyl {

class TDirectPixels {
public:
  // Target must be a raster one. Painting a pixel twice combines it twice,
  // which matters for XOR and NOT only.
  TDirectPixels(const TCanvasTarget& Target, TColor Color, TRasterOp Op);
  // Tells Cairo which part of the surface changed.
  ~TDirectPixels();
  TDirectPixels(const TDirectPixels&) = delete;
  TDirectPixels& operator=(const TDirectPixels&) = delete;

  // Canvas coordinates; what lies outside the target's clip is left alone.
  void Pixel(int32_t X, int32_t Y) {
    const int64_t SX = int64_t{X} + FOrigin.X, SY = int64_t{Y} + FOrigin.Y;
    if (SX < FClip.Left || SX >= FClip.Right || SY < FClip.Top || SY >= FClip.Bottom) return;
    Touch(static_cast<int32_t>(SX), static_cast<int32_t>(SY), static_cast<int32_t>(SX) + 1);
    unsigned char* P = FData + SY * FStride + SX * 4;
    StorePixel(P, FOp == TRasterOp::Copy ? FSrc : ApplyRasterOp(FOp, FSrc, LoadPixel(P)));
  }
  // Columns X1..X2-1 of row Y.
  void Span(int32_t X1, int32_t X2, int32_t Y);
  void Rect(const TRect& R);

private:
  void Touch(int32_t X1, int32_t Y, int32_t X2) {
    if (X1 < FDirty.Left) FDirty.Left = X1;
    if (X2 > FDirty.Right) FDirty.Right = X2;
    if (Y < FDirty.Top) FDirty.Top = Y;
    if (Y >= FDirty.Bottom) FDirty.Bottom = Y + 1;
  }

  cairo_surface_t* FSurface;
  unsigned char* FData;
  int64_t FStride;
  TPoint FOrigin;
  TRect FClip;   // surface coordinates
  TRect FDirty;  // surface coordinates; empty while nothing is painted
  uint32_t FSrc;
  TRasterOp FOp;
};

}  // namespace vyl
