#include "direct_pixels.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace vyl {

TDirectPixels::TDirectPixels(const TCanvasTarget& Target, TColor Color, TRasterOp Op)
    : FSurface(Target.Surface),
      FOrigin(Target.Origin),
      FClip(Target.Clip),
      FDirty{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN},
      FSrc(ColorToPixel(Color)),
      FOp(Op) {
  // Whatever Cairo still holds back must land before the pixels are read.
  cairo_surface_flush(FSurface);
  FData = cairo_image_surface_get_data(FSurface);
  FStride = cairo_image_surface_get_stride(FSurface);
  // A surface Cairo could not make has no memory: nothing is painted.
  if (!FData || FOp == TRasterOp::Nop) FClip = {};
  FClip = IntersectRect(FClip, {0, 0, cairo_image_surface_get_width(FSurface),
                                cairo_image_surface_get_height(FSurface)});
}

TDirectPixels::~TDirectPixels() {
  if (FDirty.Left < FDirty.Right)
    cairo_surface_mark_dirty_rectangle(FSurface, FDirty.Left, FDirty.Top, FDirty.Width(), FDirty.Height());
}

void TDirectPixels::Span(int32_t X1, int32_t X2, int32_t Y) {
  const int64_t SY = int64_t{Y} + FOrigin.Y;
  const int64_t L = std::max<int64_t>(int64_t{X1} + FOrigin.X, FClip.Left);
  const int64_t R = std::min<int64_t>(int64_t{X2} + FOrigin.X, FClip.Right);
  if (SY < FClip.Top || SY >= FClip.Bottom || L >= R) return;
  Touch(static_cast<int32_t>(L), static_cast<int32_t>(SY), static_cast<int32_t>(R));
  unsigned char* P = FData + SY * FStride + L * 4;
  if (FOp == TRasterOp::Copy) {
    // One pixel, then copies of what is filled so far, doubling each time.
    StorePixel(P, FSrc);
    const size_t Bytes = size_t(R - L) * 4;
    for (size_t Done = 4; Done < Bytes; Done *= 2) std::memcpy(P + Done, P, std::min(Done, Bytes - Done));
    return;
  }
  for (int64_t x = L; x < R; ++x, P += 4) StorePixel(P, ApplyRasterOp(FOp, FSrc, LoadPixel(P)));
}

void TDirectPixels::Rect(const TRect& R) {
  // Cut to the clip first: the rows are then all alike.
  const int64_t L = std::max<int64_t>(int64_t{R.Left} + FOrigin.X, FClip.Left);
  const int64_t Rt = std::min<int64_t>(int64_t{R.Right} + FOrigin.X, FClip.Right);
  const int64_t T = std::max<int64_t>(int64_t{R.Top} + FOrigin.Y, FClip.Top);
  const int64_t B = std::min<int64_t>(int64_t{R.Bottom} + FOrigin.Y, FClip.Bottom);
  if (L >= Rt || T >= B) return;
  const auto CX = [&](int64_t SX) { return static_cast<int32_t>(SX - FOrigin.X); };
  const auto CY = [&](int64_t SY) { return static_cast<int32_t>(SY - FOrigin.Y); };
  if (FOp != TRasterOp::Copy) {
    for (int64_t y = T; y < B; ++y) Span(CX(L), CX(Rt), CY(y));
    return;
  }
  // A copy paints every row alike: the first one serves as the pattern.
  Span(CX(L), CX(Rt), CY(T));
  const unsigned char* First = FData + T * FStride + L * 4;
  for (int64_t y = T + 1; y < B; ++y) std::memcpy(FData + y * FStride + L * 4, First, size_t(Rt - L) * 4);
  Touch(static_cast<int32_t>(L), static_cast<int32_t>(B - 1), static_cast<int32_t>(Rt));
}

}  // namespace vyl
